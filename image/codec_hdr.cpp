// Radiance HDR reading and writing. A file that ends before its last pixel
// gives no pixels: a short file is damaged, not a darker image.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "core/cextfs.h"
#include "core/samplechannels.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"

namespace {

const cextFileOpMetaDataDescription kImageIoMeta(0, "ImageIO");

// The decimal number after `key` in `line`; false when the key is missing or
// no number in 1..INT32_MAX follows it.
bool numberAfter(const char* line, const char* key, bool& seen, int32_t& value)
{
    const char* p = std::strstr(line, key);
    if (!p) return true;
    p += std::strlen(key);
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    seen = true;
    if (end == p || v < 1 || v > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Reads the header up to the size line. False for anything that is not a
// complete "-Y height +X width" RGBE header.
bool readHeader(cext_stream* s, int32_t& width, int32_t& height)
{
    char line[256];
    cextGetLine(line, sizeof line, s);
    if (line[0] != '#' || line[1] != '?') return false;
    bool format = false, seenY = false, seenX = false;
    while (!(format && seenY && seenX)) {
        cextGetLine(line, sizeof line, s);
        if (!line[0]) return false;  // end of file
        if (std::strncmp(line, "FORMAT=32-bit_rle_rgbe", 22) == 0) format = true;
        if (!numberAfter(line, "-Y ", seenY, height)) return false;
        if (!numberAfter(line, "+X ", seenX, width)) return false;
    }
    return true;
}

void storeRow(const uint8_t* rgbe, int32_t count, rgb* out)
{
    for (int32_t i = 0; i < count; ++i) rgbeDecodeChecked(rgbe + 4 * i, out[i].r, out[i].g, out[i].b);
}

// One run-length row: four components, each as (count, value) pairs.
bool readRleRow(cext_stream* s, int32_t width, uint8_t* components)
{
    for (int32_t c = 0; c < 4; ++c) {
        uint8_t* dst = components + static_cast<size_t>(c) * width;
        int32_t x = 0;
        while (x < width) {
            uint8_t pair[2];
            if (cextRead(pair, 1, 2, s) != 2) return false;
            int32_t count = pair[0];
            if (count > 128) {
                count -= 128;
                if (count > width - x) return false;
                std::memset(dst + x, pair[1], static_cast<size_t>(count));
            } else {
                if (count == 0 || count > width - x) return false;
                dst[x] = pair[1];
                if (count > 1 && cextRead(dst + x + 1, 1, static_cast<size_t>(count - 1), s) !=
                                     static_cast<size_t>(count - 1))
                    return false;
            }
            x += count;
        }
    }
    return true;
}

bool readPixels(cext_stream* s, int32_t width, int32_t height, rgb* px)
{
    const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Flat data from pixel `start` (whose four bytes may already be in `first`).
    auto readFlat = [&](size_t start, const uint8_t* first) {
        uint8_t buffer[4 * 1024];
        size_t i = start;
        if (first) {
            rgbeDecodeChecked(first, px[i].r, px[i].g, px[i].b);
            ++i;
        }
        while (i < total) {
            const size_t n = total - i < 1024 ? total - i : 1024;
            if (cextRead(buffer, 4, n, s) != n) return false;
            for (size_t k = 0; k < n; ++k, ++i) rgbeDecodeChecked(buffer + 4 * k, px[i].r, px[i].g, px[i].b);
        }
        return true;
    };
    if (width < 8 || width > 32767) return readFlat(0, nullptr);

    uint8_t* components = new (std::nothrow) uint8_t[static_cast<size_t>(width) * 8];
    if (!components) return false;
    uint8_t* rowRgbe = components + static_cast<size_t>(width) * 4;
    bool ok = true;
    for (int32_t y = 0; y < height && ok; ++y) {
        uint8_t sig[4];
        if (cextRead(sig, 1, 4, s) != 4) {
            ok = false;
            break;
        }
        if (sig[0] != 2 || sig[1] != 2 || sig[2] >= 128) {
            // Not a run-length row: this and everything after is flat data.
            ok = readFlat(static_cast<size_t>(y) * width, sig);
            break;
        }
        if ((sig[2] << 8 | sig[3]) != width || !readRleRow(s, width, components)) {
            ok = false;
            break;
        }
        for (int32_t x = 0; x < width; ++x)
            for (int32_t c = 0; c < 4; ++c) rowRgbe[4 * x + c] = components[static_cast<size_t>(c) * width + x];
        storeRow(rowRgbe, width, px + static_cast<size_t>(y) * width);
    }
    delete[] components;
    return ok;
}

bool readHdrInto(BitmapFloatRGB& bitmap, cext_stream* s)
{
    uint8_t magic[10];
    if (cextRead(magic, 1, sizeof magic, s) != sizeof magic || cextSeek(s, 0, SEEK_SET) != 0)
        return false;
    if (magic[0] != '#' || magic[1] != '?') return false;
    int32_t width = 0, height = 0;
    if (!readHeader(s, width, height)) return false;
    // The smallest encoding of the promised image (run-length rows of the
    // longest runs) must fit in what is left of the file; this keeps a tiny
    // file from asking for a huge bitmap.
    const int64_t length = cextLength(s), position = cextTell(s);
    if (length >= 0 && position >= 0) {
        if (position > length) return false;
        const uint64_t left = static_cast<uint64_t>(length - position);
        const uint64_t w = static_cast<uint64_t>(width);
        const uint64_t minRow = (w < 8 || w > 32767) ? 4 * w : 4 + 8 * ((w + 126) / 127);
        if (minRow > left || static_cast<uint64_t>(height) > left / minRow) return false;
    }
    bitmap.setSize(width, height);
    if (!bitmap.hasPixels()) return false;
    return readPixels(s, width, height, bitmap.typedPixels());
}

}  // namespace

void readRadianceHdr(BitmapFloatRGB& bitmap, const char* path)
{
    bitmap.clear();
    cextStreamHolder in{cextOpen(path, "rb", kImageIoMeta)};
    if (!in.s) return;
    if (!readHdrInto(bitmap, in.s)) bitmap.clear();
    bitmap.invalidate();
}

int32_t writeRadianceHdr(Bitmap& bitmap, const char* path)
{
    // A bitmap without pixels would give a "-Y 0 +X 0" file that no reader takes.
    if (!bitmap.hasPixels() || bitmap.width() <= 0 || bitmap.height() <= 0) return 0;
    cextStreamHolder out{cextOpen(path, "sb", kImageIoMeta)};
    if (!out.s) return 0;
    const int32_t w = bitmap.width(), h = bitmap.height();
    char header[160];
    std::snprintf(header, sizeof header,
                  "#?RADIANCE\nGAMMA=%.5f\nEXPOSURE=%.5f\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n", 2.2,
                  1.0, static_cast<int>(h), static_cast<int>(w));
    const size_t headerLength = std::strlen(header);
    if (cextWrite(header, 1, headerLength, out.s) != headerLength) return 0;
    uint8_t buffer[4 * 256];
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x0 = 0; x0 < w; x0 += 256) {
            const int32_t n = w - x0 < 256 ? w - x0 : 256;
            for (int32_t k = 0; k < n; ++k) {
                rgb c = bitmap.getPixelRGB(x0 + k, y);
                rgbeEncode(c.r, c.g, c.b, buffer + 4 * k);
            }
            if (cextWrite(buffer, 4, static_cast<size_t>(n), out.s) != static_cast<size_t>(n)) return 0;
        }
    }
    return out.finish() ? 1 : 0;
}
