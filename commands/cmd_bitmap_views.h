// Bitmaps that present another bitmap: the views "bitmap ..., alphaMap" and
// "bitmap ..., bumpMap" create.
//
// A view keeps a counted reference to its source and answers the size,
// storage and alpha queries from it; reads go through the source, so a view
// follows later edits of its source. Views hold no pixels of their own.
#pragma once

#include <cstdint>

#include "image/bitmap.h"

class BitmapFilter : public Bitmap {
public:
    explicit BitmapFilter(Bitmap* source);   // counted
    ~BitmapFilter() override;

    int32_t width() override;
    int32_t height() override;
    void getSize(int32_t& width, int32_t& height) override;
    BitmapVec2d* bumpCompanion() override;
    int32_t buildMipLevels() override;
    bool hasPixels() override;
    bool hasAlpha() override;
    // The view's own cached data and the source's: an edit through the view
    // changes the source.
    void invalidate() override;

    Bitmap* source() const { return src; }

protected:
    Bitmap* src;
};

// The source's alpha channel as gray: alpha × scale + offset in all three
// colour components. Writing a gray (or the mean of an RGB) replaces the
// source pixel's alpha by that value.
class BitmapViewAlpha : public BitmapFilter {
public:
    BitmapViewAlpha(Bitmap* source, float scale, float offset);

    rgb sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams& m) override;
    rgb sampleRGB(float u, float v) override;
    rgb getPixelRGB(int32_t x, int32_t y) override;
    void setPixelRGB(int32_t x, int32_t y, const rgb& c) override;
    void setPixelGray(int32_t x, int32_t y, float v) override;

    float scale;
    float offset;

private:
    rgb present(float alpha) const;
};

// The source's bump map (its two gradient values, third component 0), each
// value × a + b. The bump map is built from the source on first use.
class BitmapViewBump : public BitmapFilter {
public:
    BitmapViewBump(Bitmap* source, float a, float b);

    int32_t raytraceInit(int32_t flags) override;
    rgb sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams& m) override;
    rgb sampleRGB(float u, float v) override;
    rgb getPixelRGB(int32_t x, int32_t y) override;

    float a;
    float b;

private:
    Bitmap* bumpMap();
    rgb present(const rgb& c) const;
};
