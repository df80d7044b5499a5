// The one-bit bitmap of the script commands: one bit per pixel, row by row,
// packed into 64-bit words (bit i mod 64 of word i / 64 for i = width * y + x).
#pragma once

#include "image/bitmap.h"

class BitmapBitplane : public Bitmap {
public:
    BitmapBitplane() = default;
    ~BitmapBitplane() override;

    void setSize(int32_t width, int32_t height) override;
    // The caller's words (at least ceil(width * height / 64)) stay its own.
    bool attachExternal(void* pixels, int32_t width, int32_t height) override;
    void clear() override;
    int32_t pixelType() override;
    void* pixelData() override;
    bool hasPixels() override;
    // 1 in all three components when the bit is set and lies inside, else 0.
    rgb getPixelRGB(int32_t x, int32_t y) override;
    float getPixelGray(int32_t x, int32_t y) override;
    // The bit is set when the gray (r + g + b) / 3 exceeds 0.5.
    void setPixelRGB(int32_t x, int32_t y, const rgb& c) override;
    void setPixelGray(int32_t x, int32_t y, float v) override;

    uint64_t bitCount = 0;

private:
    bool bitIndex(int32_t x, int32_t y, uint64_t& index) const;
    void releaseBits();
};
