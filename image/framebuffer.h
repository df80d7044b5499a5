// Weighted frame buffers: colour sums with their weight and coverage, read
// back normalised by the weight; the depth-tested form keeps only the
// nearest surface per pixel and is the canvas of the preview overlay
// (points, lines and circles splatted through a filter splatter).
//
// Conventions:
// - Channels are owned bitmaps held by counted references: colour
//   (`BitmapFloatRGB`, the weighted colour sum, needed by every pixel
//   operation), weight and alpha (`BitmapFloatGray`, optional) and, in the
//   depth-tested form, depth (`BitmapFloatGray`, optional, reset to far,
//   3.4028235e38, by every resize).
// - Reading a pixel whose weight is not above 0 gives black.
// - No locks: callers keep threads off each other's pixels.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/vecmath.h"
#include "image/bitmap.h"
#include "image/filtersplatter.h"

// Channel bits of the constructors.
enum : uint32_t {
    weightedColour = 1u,
    weightedWeight = 2u,
    weightedAlpha = 4u,
    weightedDepth = 8u  // depth-tested form only
};

class BitmapFloatRGBAW : public Bitmap {
public:
    BitmapFloatRGBAW(int32_t width, int32_t height, uint32_t channels);
    ~BitmapFloatRGBAW() override;

    void setSize(int32_t width, int32_t height) override;
    void clear() override;
    int32_t width() override;
    int32_t height() override;
    void getSize(int32_t& width, int32_t& height) override;
    int32_t pixelType() override;
    rgba getPixelRGBA(int32_t x, int32_t y) override;
    rgb getPixelRGB(int32_t x, int32_t y) override;
    void setPixelRGBA(int32_t x, int32_t y, const rgba& c) override;
    void setPixelRGB(int32_t x, int32_t y, const rgb& c) override;
    bool hasPixels() override;

    BitmapFloatRGB* colourChannel() const;
    BitmapFloatGray* weightChannel() const;
    BitmapFloatGray* alphaChannel() const;

    ObjectRef colour;
    ObjectRef weight;
    ObjectRef alpha;

protected:
    // Channels are created by the constructors, before any size is set.
    void createChannels(uint32_t channels);
};

class BitmapFloatRGBAWZ : public BitmapFloatRGBAW {
public:
    BitmapFloatRGBAWZ(int32_t width, int32_t height, uint32_t channels, float depthScale);

    void setSize(int32_t width, int32_t height) override;
    void clear() override;
    bool hasPixels() override;

    BitmapFloatGray* depthChannel() const;

    // Depth-tested accumulation into one pixel.
    void addSample(int32_t x, int32_t y, const rgbawzt& s);
    void splatDepthTested(const FilterSplatter& splatter, const Vec2f& p, const rgbawzt& s);
    // One sample of the given colour and weight with tolerance depthScale / n.
    void drawPoint(const FilterSplatter& splatter, const Vec2f& p, float weight, const rgba& c, float depth,
                   float n);
    void drawLine(const FilterSplatter& splatter, const Vec2f& start, float startDepth, const rgba& startColour,
                  const Vec2f& end, float endDepth, const rgba& endColour);
    void drawCircle(const FilterSplatter& splatter, const Vec2f& centre, float depth, const rgba& c,
                    float radius, float weight);
    // Mean getPixelRGBA of the pixels nearer than the limit; (0, 0, 0, 0)
    // without a depth channel or when no pixel is nearer.
    rgba averageNearer(float depthLimit);

    ObjectRef depth;
    float depthScale;
};
