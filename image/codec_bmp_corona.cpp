// BMP reading for the corona-derived set: 1, 4 and 8 bits with a palette
// (4 and 8 bits also run-length coded), 16 and 32 bits with default or
// bit-field masks, 24 bits.
//
// Run-length decoding is bounded: every pixel it stores lies inside the
// image.  Pixels a row codes past its end are dropped (encoders code rows to
// their padded stride), an end-of-line escape moves to the start of the next
// row whether the row was coded short or full, and a delta escape that
// leaves the image ends it.
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/codecs.h"

namespace corona {

namespace {

inline uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

struct MaskShift {
    uint32_t mask;
    int down;   // lowest set bit
    int bits;   // number of set bits
};

MaskShift maskShift(uint32_t mask)
{
    MaskShift m{mask, 0, 0};
    if (mask == 0)
        return m;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++m.down;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++m.bits;
    }
    return m;
}

// 16-bit pixels: scaled to eight bits by the mask's width.
inline uint8_t channel16(uint32_t v, const MaskShift& m)
{
    uint32_t c = (v & m.mask) >> m.down;
    if (m.bits < 8)
        c <<= (8 - m.bits);
    else
        c >>= (m.bits - 8);
    return uint8_t(c);
}

// Decoder state of a run-length coded image (indices, rows bottom-up).
struct RleTarget {
    uint8_t* pixels;   // top-down output
    int32_t width, height;
    int32_t x = 0, y = 0;   // y counts from the bottom row
    void put(uint8_t index)
    {
        if (x < width && y < height)
            pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)] = index;
        if (x < width)
            ++x;
    }
    bool done() const { return y >= height; }
};

// Returns false when the data ends before the end-of-image escape.
bool decodeRle(ByteReader& in, RleTarget& t, int bits)
{
    while (!t.done()) {
        uint8_t count, value;
        if (!in.next(count) || !in.next(value))
            return false;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                t.put(bits == 8 ? value : uint8_t((i & 1) ? (value & 0x0F) : (value >> 4)));
            continue;
        }
        if (value == 0) {   // end of line
            t.x = 0;
            ++t.y;
        } else if (value == 1) {   // end of image
            return true;
        } else if (value == 2) {   // delta
            uint8_t dx, dy;
            if (!in.next(dx) || !in.next(dy))
                return false;
            t.x += dx;
            t.y += dy;
            if (t.x > t.width || t.y >= t.height)
                return true;   // moved off the image: nothing more can be stored
        } else {   // literal group, padded to an even byte count
            const int n = value;
            const int bytes = bits == 8 ? n : (n + 1) / 2;
            uint8_t b = 0;
            for (int i = 0; i < n; ++i) {
                if (bits == 8) {
                    if (!in.next(b))
                        return false;
                    t.put(b);
                } else {
                    if (!(i & 1) && !in.next(b))
                        return false;
                    t.put(uint8_t((i & 1) ? (b & 0x0F) : (b >> 4)));
                }
            }
            if (bytes & 1) {
                uint8_t pad;
                if (!in.next(pad))
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

Image* readBMP(File* file)
{
    uint8_t fh[14];
    if (file->read(fh, 14) != 14 || fh[0] != 'B' || fh[1] != 'M')
        return nullptr;
    const uint32_t dataOffset = le32(fh + 10);
    uint8_t ih[64] = {};
    if (file->read(ih, 4) != 4)
        return nullptr;
    const uint32_t headerSize = le32(ih);
    if (headerSize < 12)
        return nullptr;
    const uint32_t headRead = headerSize < 40 ? headerSize : 40;
    if (file->read(ih + 4, int32_t(headRead - 4)) != int32_t(headRead - 4))
        return nullptr;
    const bool oldHeader = headerSize < 40;
    int32_t w, h, planes, bits;
    uint32_t compression = 0, coloursUsed = 0;
    if (oldHeader) {
        w = le16(ih + 4);
        h = le16(ih + 6);
        planes = le16(ih + 8);
        bits = le16(ih + 10);
    } else {
        w = int32_t(le32(ih + 4));
        h = int32_t(le32(ih + 8));
        planes = le16(ih + 12);
        bits = le16(ih + 14);
        compression = le32(ih + 16);
        coloursUsed = le32(ih + 32);
    }
    if (planes != 1 || w <= 0 || h <= 0)
        return nullptr;

    // Bit-field masks follow the 40-byte header (inside the larger headers).
    uint32_t masks[3] = {0, 0, 0};
    if (compression == 3) {
        if (bits != 16 && bits != 32)
            return nullptr;
        uint8_t m[12];
        if (!file->seek(14 + 40, File::BEGIN) || file->read(m, 12) != 12)
            return nullptr;
        for (int i = 0; i < 3; ++i)
            masks[i] = le32(m + 4 * i);
    } else if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    const bool rle = compression == 1 || compression == 2;
    if (!(compression == 0 || (compression == 3) || (compression == 1 && bits == 8) ||
          (compression == 2 && bits == 4)))
        return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;

    uint8_t* palette = nullptr;
    if (bits <= 8) {
        int32_t entries = 1 << bits;
        if (!oldHeader && coloursUsed > 0 && coloursUsed < uint32_t(entries))
            entries = int32_t(coloursUsed);
        const int32_t entrySize = oldHeader ? 3 : 4;
        uint8_t raw[256 * 4];
        if (!file->seek(int32_t(14 + headerSize), File::BEGIN) ||
            file->read(raw, entries * entrySize) != entries * entrySize)
            return nullptr;
        palette = static_cast<uint8_t*>(std::calloc(256, 3));
        if (!palette)
            return nullptr;
        for (int32_t i = 0; i < entries; ++i)
            std::memcpy(palette + i * 3, raw + i * entrySize, 3);
    }
    const int32_t outBpp = bits <= 8 ? 1 : 3;
    uint8_t* pixels = allocPixels(w, h, outBpp);
    uint8_t* row = nullptr;
    ByteReader* in = nullptr;
    Image* result = nullptr;
    do {
        if (!pixels || dataOffset > uint32_t(INT32_MAX) || !file->seek(int32_t(dataOffset), File::BEGIN))
            break;
        if (rle) {
            in = new (std::nothrow) ByteReader(file);
            if (!in)
                break;
            RleTarget t{pixels, w, h};
            if (!decodeRle(*in, t, bits))
                break;
        } else {
            const uint64_t stride = ((uint64_t(w) * uint64_t(bits) + 31) / 32) * 4;
            if (stride > uint64_t(INT32_MAX))
                break;
            row = static_cast<uint8_t*>(std::malloc(size_t(stride)));
            if (!row)
                break;
            const MaskShift ms[3] = {maskShift(masks[0]), maskShift(masks[1]), maskShift(masks[2])};
            bool ok = true;
            for (int32_t y = 0; ok && y < h; ++y) {
                if (file->read(row, int32_t(stride)) != int32_t(stride)) {
                    ok = false;
                    break;
                }
                uint8_t* out = pixels + size_t(h - 1 - y) * size_t(w) * size_t(outBpp);
                for (int32_t x = 0; x < w; ++x) {
                    switch (bits) {
                    case 1: out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
                    case 4: out[x] = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4); break;
                    case 8: out[x] = row[x]; break;
                    case 24: std::memcpy(out + x * 3, row + x * 3, 3); break;
                    case 16: {
                        const uint32_t v = le16(row + x * 2);
                        for (int c = 0; c < 3; ++c)
                            out[x * 3 + c] = channel16(v, ms[c]);
                        break;
                    }
                    case 32: {
                        const uint32_t v = le32(row + x * 4);
                        for (int c = 0; c < 3; ++c)
                            out[x * 3 + c] = uint8_t((v & ms[c].mask) >> ms[c].down);
                        break;
                    }
                    }
                }
            }
            if (!ok)
                break;
        }
        if (bits <= 8)
            result = new (std::nothrow) SimpleImage(w, h, PF_I8, pixels, palette, 256, PF_B8G8R8);
        else
            result = new (std::nothrow) SimpleImage(w, h, bits == 24 ? PF_B8G8R8 : PF_R8G8B8, pixels);
    } while (false);
    delete in;
    std::free(row);
    if (!result) {
        std::free(pixels);
        std::free(palette);
    }
    return result;
}

}  // namespace corona
