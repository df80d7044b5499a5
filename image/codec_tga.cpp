// TGA reading (colour-mapped, true-colour and grey, uncompressed or
// run-length encoded: types 1, 2, 3, 9, 10 and 11, every origin) and writing
// (32-bit BGRA, top-left origin).
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/codecs.h"

namespace corona {

namespace {

// A 15- or 16-bit pixel (little-endian, x RRRRR GGGGG BBBBB) as B8G8R8; each
// 5-bit level is widened by repeating its top bits.
void widen555(const uint8_t* in, uint8_t* out)
{
    const uint32_t v = uint32_t(in[0]) | uint32_t(in[1]) << 8;
    const uint32_t levels[3] = {v & 31, (v >> 5) & 31, (v >> 10) & 31};
    for (int k = 0; k < 3; ++k) out[k] = uint8_t(levels[k] << 3 | levels[k] >> 2);
}

struct TgaLayout {
    int32_t type = 0;          // 1, 2 or 3 (the run-length types as their plain one)
    bool runLength = false;
    int32_t fileBytes = 0;     // bytes of one pixel in the file
    int32_t outBytes = 0;      // bytes of one pixel in the image
    int32_t format = 0;        // the image's pixel format
};

// The image's format for the header's type and depth; false for one this
// reader does not take.
bool layoutOf(int32_t imageType, int32_t depth, int32_t colourMapType, TgaLayout& l)
{
    l.runLength = imageType >= 9;
    l.type = l.runLength ? imageType - 8 : imageType;
    switch (l.type) {
    case 1:  // colour-mapped: 8-bit indices
        if (colourMapType != 1 || depth != 8)
            return false;
        l.fileBytes = l.outBytes = 1;
        l.format = PF_I8;
        return true;
    case 2:
        if (depth == 15 || depth == 16) {
            l.fileBytes = 2;
            l.outBytes = 3;
            l.format = PF_B8G8R8;
        }
        else if (depth == 24 || depth == 32) {
            l.fileBytes = l.outBytes = depth / 8;
            l.format = depth == 24 ? PF_B8G8R8 : PF_B8G8R8A8;
        }
        else
            return false;
        return true;
    case 3:  // grey, or grey and alpha
        if (depth == 8) {
            l.fileBytes = l.outBytes = 1;
            l.format = PF_I8;
        }
        else if (depth == 16) {
            l.fileBytes = 2;
            l.outBytes = 4;
            l.format = PF_B8G8R8A8;
        }
        else
            return false;
        return true;
    default: return false;
    }
}

// One pixel from its file bytes into the image's format.
void storePixel(const TgaLayout& l, const uint8_t* in, uint8_t* out)
{
    if (l.type == 2 && l.fileBytes == 2)
        widen555(in, out);
    else if (l.type == 3 && l.fileBytes == 2) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = in[1];
    }
    else
        std::memcpy(out, in, size_t(l.outBytes));
}

// The colour map as a palette of 256 entries (indices the map does not
// cover read as black); null when it cannot be read.
uint8_t* readColourMap(ByteReader& in, int32_t first, int32_t length, int32_t entryBits, int32_t& paletteFormat)
{
    const int32_t fileBytes = (entryBits + 7) / 8;
    if (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32)
        return nullptr;
    paletteFormat = entryBits == 32 ? PF_B8G8R8A8 : PF_B8G8R8;
    const int32_t outBytes = entryBits == 32 ? 4 : 3;
    uint8_t* palette = static_cast<uint8_t*>(std::calloc(256, size_t(outBytes)));
    if (!palette)
        return nullptr;
    for (int32_t i = 0; i < length; ++i) {
        uint8_t entry[4];
        for (int32_t k = 0; k < fileBytes; ++k)
            if (!in.next(entry[k])) {
                std::free(palette);
                return nullptr;
            }
        const int32_t index = first + i;
        if (index >= 256)
            continue;
        uint8_t* out = palette + size_t(index) * size_t(outBytes);
        if (fileBytes == 2)
            widen555(entry, out);
        else
            std::memcpy(out, entry, size_t(outBytes));
    }
    return palette;
}

}  // namespace

bool readTGARows(File* file, RowSink& sink)
{
    uint8_t h[18];
    if (file->read(h, 18) != 18)
        return false;
    const int32_t idLength = h[0];
    const int32_t colourMapType = h[1];
    const int32_t imageType = h[2];
    const int32_t mapFirst = h[3] | (h[4] << 8);
    const int32_t mapLength = h[5] | (h[6] << 8);
    const int32_t mapEntryBits = h[7];
    const int32_t w = h[12] | (h[13] << 8);
    const int32_t hgt = h[14] | (h[15] << 8);
    const int32_t depth = h[16];
    const int32_t descriptor = h[17];
    TgaLayout layout;
    if (colourMapType > 1 || !layoutOf(imageType, depth, colourMapType, layout))
        return false;
    ByteReader in(file);
    for (int32_t i = 0; i < idLength; ++i) {
        uint8_t skipped;
        if (!in.next(skipped))
            return false;
    }
    uint8_t* palette = nullptr;
    int32_t paletteFormat = PF_DONTCARE;
    if (layout.type == 1) {
        palette = readColourMap(in, mapFirst, mapLength, mapEntryBits, paletteFormat);
        if (!palette)
            return false;
    }
    else if (colourMapType == 1) {
        // A map beside direct colours is not used.
        const int64_t bytes = int64_t(mapLength) * ((mapEntryBits + 7) / 8);
        for (int64_t i = 0; i < bytes; ++i) {
            uint8_t skipped;
            if (!in.next(skipped))
                return false;
        }
    }
    if (layout.type == 3 && layout.format == PF_I8) {
        // Grey levels as a palette of themselves.
        paletteFormat = PF_B8G8R8;
        palette = static_cast<uint8_t*>(std::malloc(768));
        if (!palette)
            return false;
        for (int32_t i = 0; i < 256; ++i) std::memset(palette + i * 3, i, 3);
    }
    // The palette (at most 256 entries of 4 bytes) is the sink's to copy.
    struct FreeLater {
        uint8_t* p;
        ~FreeLater() { std::free(p); }
    } paletteOwner{palette};
    if (!acceptedSize(w, hgt) ||
        !sink.begin(w, hgt, layout.format, palette, palette ? 256 : 0, paletteFormat))
        return false;
    // One row at a time: the file's pixels come in rows from the origin the
    // descriptor names (bit 5 clear, bottom row first; bit 4 set, each row
    // right to left), each row goes to the sink in its place. A run may go
    // on into the next row.
    uint8_t* row = static_cast<uint8_t*>(std::calloc(size_t(w), size_t(layout.outBytes)));
    if (!row)
        return false;
    const bool bottomUp = (descriptor & 0x20) == 0;
    const bool mirrored = (descriptor & 0x10) != 0;
    const int32_t fileBytes = layout.fileBytes, outBytes = layout.outBytes;
    uint8_t value[4] = {0, 0, 0, 0};
    uint32_t runLeft = 0;   // pixels of the current packet still to place
    bool repeat = false;    // whether the packet repeats one pixel
    bool ok = true;
    for (int32_t y = 0; ok && y < hgt; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (layout.runLength && runLeft == 0) {
                uint8_t packet;
                if (!in.next(packet)) {
                    ok = false;
                    break;
                }
                repeat = (packet & 0x80) != 0;
                runLeft = uint32_t(packet & 0x7F) + 1;
                if (repeat)
                    for (int32_t k = 0; ok && k < fileBytes; ++k) ok = in.next(value[k]);
            }
            if (!layout.runLength || !repeat)
                for (int32_t k = 0; ok && k < fileBytes; ++k) ok = in.next(value[k]);
            if (!ok)
                break;
            if (runLeft > 0)
                --runLeft;
            storePixel(layout, value, row + size_t(mirrored ? w - 1 - x : x) * size_t(outBytes));
        }
        if (ok)
            sink.pixels(bottomUp ? hgt - 1 - y : y, 0, 1, w, row);
    }
    std::free(row);
    return ok;
}

bool saveTGA(File* file, Image* image)
{
    if (!file || !image)
        return false;
    const int32_t w = image->getWidth(), h = image->getHeight();
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF)
        return false;   // the header holds 16-bit sizes
    Image* bgra = cloneImage(image, PF_B8G8R8A8);
    if (!bgra)
        return false;
    uint8_t header[18] = {};
    header[2] = 2;
    header[12] = uint8_t(w);
    header[13] = uint8_t(w >> 8);
    header[14] = uint8_t(h);
    header[15] = uint8_t(h >> 8);
    header[16] = 32;
    header[17] = 0x28;
    bool ok = file->write(header, 18) == 18;
    const int32_t rowBytes = w * 4;
    const uint8_t* p = static_cast<const uint8_t*>(bgra->getPixels());
    for (int32_t y = 0; ok && y < h; ++y)
        ok = file->write(p + size_t(y) * size_t(rowBytes), rowBytes) == rowBytes;
    bgra->destroy();
    return ok;
}

}  // namespace corona
