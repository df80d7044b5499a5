// PCX reading (8 bits per pixel, one plane with a 256-colour palette or three
// planes of R, G and B).
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/codecs.h"

namespace corona {

namespace {

inline uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// One run-length coded plane row of `count` bytes.  Runs stop at the row's end.
bool decodeRow(ByteReader& in, uint8_t* out, int32_t count)
{
    int32_t i = 0;
    while (i < count) {
        uint8_t b;
        if (!in.next(b))
            return false;
        if (b >= 192) {
            int32_t run = b & 0x3F;
            uint8_t v;
            if (!in.next(v))
                return false;
            while (run-- > 0 && i < count)
                out[i++] = v;
        } else {
            out[i++] = b;
        }
    }
    return true;
}

}  // namespace

bool readPCXRows(File* file, RowSink& sink)
{
    uint8_t h[128];
    if (file->read(h, 128) != 128)
        return false;
    if (h[0] != 10 || h[2] != 1 || h[3] != 8)
        return false;
    const int32_t xmin = le16(h + 4), ymin = le16(h + 6), xmax = le16(h + 8), ymax = le16(h + 10);
    const int32_t planes = h[65];
    const int32_t bytesPerLine = le16(h + 66);
    if (xmax < xmin || ymax < ymin || (planes != 1 && planes != 3))
        return false;
    const int32_t w = xmax - xmin + 1, hgt = ymax - ymin + 1;
    // Each plane row must hold the whole width, else the row copies below
    // would read past the decoded bytes.
    if (bytesPerLine < w || !acceptedSize(w, hgt))
        return false;
    // A one-plane file's palette is its last 769 bytes, starting with 12:
    // read before the rows, so that each row can go to the sink as it is
    // decoded.
    uint8_t tail[769];
    if (planes == 1 &&
        (!file->seek(-769, File::END) || file->read(tail, 769) != 769 || tail[0] != 12 || !file->seek(128, File::BEGIN)))
        return false;
    if (!sink.begin(w, hgt, planes == 3 ? PF_R8G8B8 : PF_I8, planes == 1 ? tail + 1 : nullptr, planes == 1 ? 256 : 0,
                    PF_R8G8B8))
        return false;

    uint8_t* line = static_cast<uint8_t*>(std::malloc(size_t(bytesPerLine) * size_t(planes)));
    uint8_t* row = planes == 3 ? static_cast<uint8_t*>(std::malloc(size_t(w) * 3)) : nullptr;
    ByteReader* in = new (std::nothrow) ByteReader(file);
    bool ok = line && in && (planes == 1 || row);
    for (int32_t y = 0; ok && y < hgt; ++y) {
        for (int32_t p = 0; ok && p < planes; ++p)
            ok = decodeRow(*in, line + size_t(p) * size_t(bytesPerLine), bytesPerLine);
        if (!ok)
            break;
        if (planes == 3) {
            for (int32_t x = 0; x < w; ++x) {
                row[x * 3] = line[x];
                row[x * 3 + 1] = line[bytesPerLine + x];
                row[x * 3 + 2] = line[2 * bytesPerLine + x];
            }
        }
        sink.pixels(y, 0, 1, w, planes == 3 ? row : line);
    }
    delete in;
    std::free(line);
    std::free(row);
    return ok;
}

}  // namespace corona
