// BMP reading and writing. Every read is checked: a file that ends before
// its last pixel row, or whose header promises more pixel data than the file
// holds, gives no pixels rather than a partly black image.
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"

namespace {

const cextFileOpMetaDataDescription kImageIoMeta(0, "ImageIO");

uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

bool readExact(cext_stream* s, void* buffer, size_t n)
{
    return n == 0 || cextRead(buffer, 1, n, s) == n;
}

// Decodes one row of `bpp` bits into RGBA bytes.
void decodeRow(const uint8_t* row, int32_t width, int32_t bpp, const CharRGBA* palette, CharRGBA* out)
{
    for (int32_t x = 0; x < width; ++x) {
        switch (bpp) {
        case 32: out[x] = CharRGBA{row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]}; break;
        case 24: out[x] = CharRGBA{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255}; break;
        case 8: out[x] = palette[row[x]]; break;
        case 4: out[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
        case 1: out[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        default: break;
        }
    }
}

bool readBmpInto(BitmapCharRGBA& bitmap, cext_stream* s)
{
    uint8_t h[31];
    if (!readExact(s, h, sizeof h) || h[0] != 'B' || h[1] != 'M') return false;
    const uint32_t dataOffset = le32(h + 10);
    const uint32_t headerSize = le32(h + 14);
    int64_t width, height;
    int32_t bpp;
    if (headerSize == 12) {
        width = le16(h + 18);
        height = le16(h + 20);
        bpp = h[24];
    } else {
        width = static_cast<int32_t>(le32(h + 18));
        height = static_cast<int32_t>(le32(h + 22));
        bpp = le16(h + 28);
    }
    if (headerSize >= 30 && h[30] != 0) return false;  // compressed
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    // Top-down (negative height) and empty images are not read here.
    if (width <= 0 || height <= 0) return false;

    const uint64_t used = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bpp) + 7) / 8;
    const uint64_t stride = (used + 3) & ~uint64_t{3};
    const uint64_t needed = dataOffset + stride * static_cast<uint64_t>(height - 1) + used;
    // The header cannot make us allocate more than the file can fill.
    const int64_t length = cextLength(s);
    if (length >= 0 && needed > static_cast<uint64_t>(length)) return false;

    CharRGBA palette[256];
    for (CharRGBA& p : palette) p = CharRGBA{0, 0, 0, 255};
    if (bpp <= 8) {
        // The palette follows the information header: four-byte entries
        // (B, G, R, unused), three-byte ones after the short 12-byte header.
        // A file may carry fewer entries than the depth allows, and indices
        // beyond them have no colour in the file: they stay black.
        const size_t entrySize = headerSize == 12 ? 3 : 4;
        const uint64_t paletteStart = 14 + static_cast<uint64_t>(headerSize);
        int32_t entries = 1 << bpp;
        if (dataOffset >= paletteStart && (dataOffset - paletteStart) / entrySize < static_cast<uint64_t>(entries))
            entries = static_cast<int32_t>((dataOffset - paletteStart) / entrySize);
        if (headerSize > 0xFFFF || cextSeek(s, 14 + static_cast<int64_t>(headerSize), SEEK_SET) != 0)
            return false;
        for (int32_t i = 0; i < entries; ++i) {
            uint8_t e[4];
            if (!readExact(s, e, entrySize)) break;
            palette[i] = CharRGBA{e[2], e[1], e[0], 255};
        }
    }
    if (cextSeek(s, dataOffset, SEEK_SET) != 0) return false;

    bitmap.setSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!bitmap.hasPixels()) return false;
    uint8_t* row = new (std::nothrow) uint8_t[static_cast<size_t>(stride)];
    if (!row) return false;
    CharRGBA* px = bitmap.typedPixels();
    bool ok = true;
    for (int64_t y = height - 1; y >= 0 && ok; --y) {
        // The top row (read last) may come without its padding.
        ok = readExact(s, row, static_cast<size_t>(y == 0 ? used : stride));
        if (ok) decodeRow(row, static_cast<int32_t>(width), bpp, palette, px + static_cast<size_t>(y) * static_cast<size_t>(width));
    }
    delete[] row;
    return ok;
}

}  // namespace

void readBmp(BitmapCharRGBA& bitmap, const char* path)
{
    bitmap.clear();
    cextStreamHolder in{cextOpen(path, "rb", kImageIoMeta)};
    if (!in.s) return;
    if (!readBmpInto(bitmap, in.s)) bitmap.clear();
    bitmap.invalidate();
}

int32_t writeBmp(Bitmap& bitmap, const char* path, bool alpha)
{
    if (!bitmap.hasPixels()) return 0;
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0) return 0;
    const uint32_t bytesPerPixel = alpha ? 4 : 3;
    const uint64_t stride = (static_cast<uint64_t>(w) * bytesPerPixel + 3) & ~uint64_t{3};
    const uint64_t imageSize = stride * static_cast<uint64_t>(h);
    if (imageSize + 54 > 0xFFFFFFFFu) return 0;  // does not fit the format's size fields
    cextStreamHolder out{cextOpen(path, "sb", kImageIoMeta)};
    if (!out.s) return 0;

    uint8_t header[54] = {'B', 'M'};
    put32(header + 2, static_cast<uint32_t>(54 + imageSize));
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, static_cast<uint32_t>(w));
    put32(header + 22, static_cast<uint32_t>(h));
    header[26] = 1;
    header[28] = static_cast<uint8_t>(bytesPerPixel * 8);
    put32(header + 34, static_cast<uint32_t>(imageSize));
    put32(header + 38, 76200);
    put32(header + 42, 76200);
    if (cextWrite(header, 1, sizeof header, out.s) != sizeof header) return 0;

    uint8_t* row = new (std::nothrow) uint8_t[static_cast<size_t>(stride)];
    if (!row) return 0;
    std::memset(row, 0, static_cast<size_t>(stride));
    bool ok = true;
    for (int32_t y = h - 1; y >= 0 && ok; --y) {
        for (int32_t x = 0; x < w; ++x) {
            rgba c = bitmap.getPixelRGBA(x, y);
            uint8_t* p = row + static_cast<size_t>(x) * bytesPerPixel;
            p[0] = floatToByte(c.b);
            p[1] = floatToByte(c.g);
            p[2] = floatToByte(c.r);
            if (alpha) p[3] = floatToByte(c.a);
        }
        ok = cextWrite(row, 1, static_cast<size_t>(stride), out.s) == stride;
    }
    delete[] row;
    return ok && out.finish() ? 1 : 0;
}
