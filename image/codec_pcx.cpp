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

Image* readPCX(File* file)
{
    uint8_t h[128];
    if (file->read(h, 128) != 128)
        return nullptr;
    if (h[0] != 10 || h[2] != 1 || h[3] != 8)
        return nullptr;
    const int32_t xmin = le16(h + 4), ymin = le16(h + 6), xmax = le16(h + 8), ymax = le16(h + 10);
    const int32_t planes = h[65];
    const int32_t bytesPerLine = le16(h + 66);
    if (xmax < xmin || ymax < ymin || (planes != 1 && planes != 3))
        return nullptr;
    const int32_t w = xmax - xmin + 1, hgt = ymax - ymin + 1;
    // Each plane row must hold the whole width, else the row copies below
    // would read past the decoded bytes.
    if (bytesPerLine < w)
        return nullptr;

    uint8_t* line = static_cast<uint8_t*>(std::malloc(size_t(bytesPerLine) * size_t(planes)));
    uint8_t* pixels = allocPixels(w, hgt, planes);
    uint8_t* palette = nullptr;
    ByteReader* in = new (std::nothrow) ByteReader(file);
    Image* result = nullptr;
    do {
        if (!line || !pixels || !in)
            break;
        bool ok = true;
        for (int32_t y = 0; ok && y < hgt; ++y) {
            for (int32_t p = 0; ok && p < planes; ++p)
                ok = decodeRow(*in, line + size_t(p) * size_t(bytesPerLine), bytesPerLine);
            if (!ok)
                break;
            uint8_t* out = pixels + size_t(y) * size_t(w) * size_t(planes);
            if (planes == 1) {
                std::memcpy(out, line, size_t(w));
            } else {
                for (int32_t x = 0; x < w; ++x) {
                    out[x * 3] = line[x];
                    out[x * 3 + 1] = line[bytesPerLine + x];
                    out[x * 3 + 2] = line[2 * bytesPerLine + x];
                }
            }
        }
        if (!ok)
            break;
        if (planes == 3) {
            result = new (std::nothrow) SimpleImage(w, hgt, PF_R8G8B8, pixels);
            break;
        }
        // The palette: the last 769 bytes of the file, starting with 12.
        uint8_t tail[769];
        if (!file->seek(-769, File::END) || file->read(tail, 769) != 769 || tail[0] != 12)
            break;
        palette = static_cast<uint8_t*>(std::malloc(768));
        if (!palette)
            break;
        std::memcpy(palette, tail + 1, 768);
        result = new (std::nothrow) SimpleImage(w, hgt, PF_I8, pixels, palette, 256, PF_R8G8B8);
    } while (false);
    delete in;
    std::free(line);
    if (!result) {
        std::free(pixels);
        std::free(palette);
    }
    return result;
}

}  // namespace corona
