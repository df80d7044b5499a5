/*
 * Keeps one bit per pixel in an array that is either allocated here, zeroed, or lent by the
 * caller. Both ways of getting an array go through clear() first, and bitmapExternal decides
 * whether releasing the array also frees it. Pixel reads and writes look up their bit with
 * bitIndex, so coordinates outside the bitmap read as 0 and are not written.
 */
#include "image/bitmap_bitplane.h"

#include <cstdlib>
#include <string>

#include "core/memorylimit.h"

BitmapBitplane::~BitmapBitplane() { releaseBits(); }

void BitmapBitplane::releaseBits()
{
    if (pixels && !(flags & bitmapExternal)) std::free(pixels);
    pixels = nullptr;
    // Reset together with the pointer; otherwise the next array allocated by setSize would count
    // as borrowed and would not be freed.
    flags &= ~bitmapExternal;
    bitCount = 0;
    bmWidth = bmHeight = 0;
}

void BitmapBitplane::clear()
{
    invalidate();
    releaseBits();
}

void BitmapBitplane::setSize(int32_t w, int32_t h)
{
    clear();
    if (w <= 0 || h <= 0) return;
    const uint64_t bits = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    // Rounds up to whole words: 10 x 10 pixels are 100 bits and take 2 words.
    const uint64_t words = (bits + 63) / 64;
    if (words > SIZE_MAX / sizeof(uint64_t)) return;
    if (!memlimit::fits(memlimit::bytesOf(words, sizeof(uint64_t)),
                        "a bitmap of " + std::to_string(w) + " x " + std::to_string(h) + " pixels"))
        return;
    void* array = std::calloc(static_cast<size_t>(words), sizeof(uint64_t));
    if (!array) return;
    pixels = array;
    bmWidth = w;
    bmHeight = h;
    bitCount = bits;
}

bool BitmapBitplane::attachExternal(void* array, int32_t w, int32_t h)
{
    clear();
    if (!array || w <= 0 || h <= 0) return true;
    pixels = array;
    bmWidth = w;
    bmHeight = h;
    flags |= bitmapExternal;
    bitCount = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    return true;
}

int32_t BitmapBitplane::pixelType() { return pixelTypeBitplane; }
void* BitmapBitplane::pixelData() { return pixels; }
bool BitmapBitplane::hasPixels() { return pixels != nullptr; }

bool BitmapBitplane::bitIndex(int32_t x, int32_t y, uint64_t& index) const
{
    // The unsigned casts turn a negative coordinate into a huge one, so one comparison catches
    // both ends.
    if (!pixels || static_cast<uint32_t>(x) >= static_cast<uint32_t>(bmWidth) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(bmHeight))
        return false;
    index = static_cast<uint64_t>(bmWidth) * static_cast<uint64_t>(y) + static_cast<uint64_t>(x);
    return index < bitCount;
}

rgb BitmapBitplane::getPixelRGB(int32_t x, int32_t y)
{
    float v = getPixelGray(x, y);
    return rgb{v, v, v};
}

float BitmapBitplane::getPixelGray(int32_t x, int32_t y)
{
    uint64_t i;
    if (!bitIndex(x, y, i)) return 0.0f;
    const uint64_t* words = static_cast<const uint64_t*>(pixels);
    return (words[i / 64] >> (i % 64)) & 1u ? 1.0f : 0.0f;
}

void BitmapBitplane::setPixelRGB(int32_t x, int32_t y, const rgb& c)
{
    setPixelGray(x, y, (c.r + c.g + c.b) / 3.0f);
}

void BitmapBitplane::setPixelGray(int32_t x, int32_t y, float v)
{
    uint64_t i;
    if (!bitIndex(x, y, i)) return;
    uint64_t* words = static_cast<uint64_t*>(pixels);
    const uint64_t bit = uint64_t{1} << (i % 64);
    // Exactly 0.5 clears the bit, and so does not-a-number, since the comparison is then false.
    if (v > 0.5f)
        words[i / 64] |= bit;
    else
        words[i / 64] &= ~bit;
}
