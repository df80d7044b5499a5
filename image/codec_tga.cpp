// TGA reading (uncompressed true colour, 24 or 32 bits) and writing (32-bit
// BGRA, top-left origin).
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/codecs.h"

namespace corona {

Image* readTGA(File* file)
{
    uint8_t h[18];
    if (file->read(h, 18) != 18)
        return nullptr;
    const int32_t idLength = h[0];
    const int32_t colourMapType = h[1];
    const int32_t imageType = h[2];
    const int32_t mapLength = h[5] | (h[6] << 8);
    const int32_t mapEntryBits = h[7];
    const int32_t w = h[12] | (h[13] << 8);
    const int32_t hgt = h[14] | (h[15] << 8);
    const int32_t depth = h[16];
    const int32_t descriptor = h[17];
    if (imageType != 2 || (depth != 24 && depth != 32) || colourMapType > 1)
        return nullptr;
    int32_t skip = idLength;
    if (colourMapType == 1)
        skip += mapLength * ((mapEntryBits + 7) / 8);
    if (skip > 0 && !file->seek(skip, File::CURRENT))
        return nullptr;
    const int32_t bpp = depth / 8;
    uint8_t* pixels = allocPixels(w, hgt, bpp);
    if (!pixels)
        return nullptr;
    const size_t rowBytes = size_t(w) * size_t(bpp);
    const bool bottomUp = (descriptor & 0x20) == 0;
    const bool mirrored = (descriptor & 0x10) != 0;
    bool ok = true;
    for (int32_t y = 0; ok && y < hgt; ++y) {
        uint8_t* row = pixels + size_t(bottomUp ? hgt - 1 - y : y) * rowBytes;
        ok = file->read(row, int32_t(rowBytes)) == int32_t(rowBytes);
        if (ok && mirrored) {
            for (int32_t a = 0, b = w - 1; a < b; ++a, --b) {
                uint8_t t[4];
                std::memcpy(t, row + a * bpp, size_t(bpp));
                std::memcpy(row + a * bpp, row + b * bpp, size_t(bpp));
                std::memcpy(row + b * bpp, t, size_t(bpp));
            }
        }
    }
    Image* result = ok ? new (std::nothrow) SimpleImage(w, hgt, depth == 24 ? PF_B8G8R8 : PF_B8G8R8A8, pixels)
                       : nullptr;
    if (!result)
        std::free(pixels);
    return result;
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
