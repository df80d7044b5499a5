// Splatting samples through a pixel filter: the footprint (the filter with
// its border-correction factors), the per-target splat strategies and the
// splatter that a render builds once from the filter setting.
//
// Conventions:
// - Sample positions are in pixels; pixel (x, y) has its centre at
//   (x + 0.5, y + 0.5) and takes the weight w(x - px + 0.5, y - py + 0.5) of
//   a sample at (px, py).
// - The strategy follows the filter's support: 1 splats into the pixel under
//   the sample, 2 into the 2 x 2 pixels around it, any other support into
//   the pixels within support / 2 of the sample's pixel. Every strategy clips
//   to the target; positions that do not fit a pixel index are dropped.
// - A splatter is only read while splatting, so render threads may share
//   one; they must not splat into the same pixels at the same time.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/vecmath.h"
#include "image/bitmap.h"
#include "image/pixelfilter.h"

class BitmapFloatGray;
class BitmapFloatRGB;
class BitmapFloatRGBAWZ;

// The sample of the depth-tested splat: colour (already weighted where the
// caller wants that), weight, depth and depth tolerance (a fraction of z; 0
// or less turns the depth test off).
struct rgbawzt {
    float r, g, b, a;
    float w;
    float z;
    float t;
};

struct FilterFootprint {
    PixelFilter* filter = nullptr;  // owned
    float cornerFactor = 1.0f;      // weight share a corner pixel keeps
    float edgeFactor = 1.0f;        // the same for an edge pixel
    int32_t support = 0;

    FilterFootprint() = default;
    FilterFootprint(const FilterFootprint&) = delete;
    FilterFootprint& operator=(const FilterFootprint&) = delete;
    ~FilterFootprint();

    // Replaces the filter by the descriptor's; false (and no filter) without memory.
    bool setFilter(const PixelFilterDescriptor& descriptor);
    // Support and border factors of the current filter; answers the support.
    int32_t init();
};

// One splat strategy for one target type. Stateless.
template <class Target, class Value>
class ImageFilterer {
public:
    virtual void splat(Target& target, const FilterFootprint& footprint, const Vec2f& p,
                       const Value& value) const = 0;
    virtual ~ImageFilterer() = default;
};

// The strategy for a support (1: single pixel, 2: 2 x 2, else N x N); null without memory.
ImageFilterer<BitmapFloatGray, float>* createGrayFilterer(int32_t support);
ImageFilterer<BitmapFloatRGB, rgb>* createRGBFilterer(int32_t support);
ImageFilterer<BitmapFloatRGBAWZ, rgbawzt>* createDepthTestedFilterer(int32_t support);

class FilterSplatter {
public:
    // Null when the filter or a strategy cannot be made.
    static FilterSplatter* create(const PixelFilterDescriptor& descriptor);
    // As create, plus the depth-tested strategy for the overlay canvas.
    static FilterSplatter* createDepthTested(const PixelFilterDescriptor& descriptor);
    ~FilterSplatter();

    FilterSplatter(const FilterSplatter&) = delete;
    FilterSplatter& operator=(const FilterSplatter&) = delete;

    int32_t support() const { return footprint->support; }
    const PixelFilter& filter() const { return *footprint->filter; }

    FilterFootprint* footprint = nullptr;
    ImageFilterer<BitmapFloatGray, float>* grayFilterer = nullptr;
    ImageFilterer<BitmapFloatRGB, rgb>* rgbFilterer = nullptr;
    ImageFilterer<BitmapFloatRGBAWZ, rgbawzt>* depthFilterer = nullptr;  // depth-tested form only

private:
    FilterSplatter() = default;
};

// The pixel index of a sample coordinate, truncated toward zero; false when it
// does not fit (not a number, or far outside any image).
bool samplePixelIndex(float v, int32_t& index);

// The pixels a sample at p reaches through the splat strategy made for
// `shape` (1, 2, else N x N with the footprint's support), clipped to a
// width x height target, with their weights: calls at(x, y, w) for each, w
// never 0, in rows top to bottom. Every strategy splats through it.
template <class At>
void forEachSplatPixel(const FilterFootprint& fp, int32_t shape, const Vec2f& p, int32_t width, int32_t height,
                       At&& at)
{
    if (!fp.filter) return;
    auto one = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const float w = fp.filter->weight(static_cast<float>(x) - p.x + 0.5f, static_cast<float>(y) - p.y + 0.5f);
        if (w != 0.0f) at(x, y, w);
    };
    int32_t x0, y0;
    if (shape == 2) {
        // The pixel whose centre lies at or left of (above) the sample, and the next one.
        if (!samplePixelIndex(std::floor(p.x - 0.5f), x0) || !samplePixelIndex(std::floor(p.y - 0.5f), y0)) return;
        for (int32_t y = y0; y <= y0 + 1; ++y)
            for (int32_t x = x0; x <= x0 + 1; ++x) one(x, y);
        return;
    }
    if (!samplePixelIndex(p.x, x0) || !samplePixelIndex(p.y, y0)) return;
    if (shape == 1) {
        one(x0, y0);
        return;
    }
    const int32_t h = fp.support / 2;
    const int32_t xa = x0 - h < 0 ? 0 : x0 - h, ya = y0 - h < 0 ? 0 : y0 - h;
    const int32_t xb = x0 + h >= width ? width - 1 : x0 + h;
    const int32_t yb = y0 + h >= height ? height - 1 : y0 + h;
    for (int32_t y = ya; y <= yb; ++y)
        for (int32_t x = xa; x <= xb; ++x) one(x, y);
}

// The pixels of the table splat (addSplat) of a sample at p, clipped to a
// width x height target, with their table weights: at(x, y, w), w never 0.
template <class At>
void forEachTablePixel(const FilterFootprint& fp, const Vec2f& p, int32_t width, int32_t height, At&& at)
{
    int32_t x0, y0;
    if (!fp.filter || !samplePixelIndex(p.x, x0) || !samplePixelIndex(p.y, y0)) return;
    const int32_t c = fp.support / 2;
    const int32_t xa = x0 - c < 0 ? 0 : x0 - c, ya = y0 - c < 0 ? 0 : y0 - c;
    const int32_t xb = x0 + c >= width ? width - 1 : x0 + c;
    const int32_t yb = y0 + c >= height ? height - 1 : y0 + c;
    for (int32_t y = ya; y <= yb; ++y)
        for (int32_t x = xa; x <= xb; ++x) {
            const float w = fp.filter->tableWeight(x - x0, y - y0);
            if (w != 0.0f) at(x, y, w);
        }
}

// Divides the border pixels of a finished image by the footprint's border
// factors: corners by cornerFactor, the rest of the outer rows and columns
// by edgeFactor. A factor that is not positive leaves its pixels alone.
void normaliseBorder(BitmapFloatRGB& image, const FilterFootprint& footprint);

// Table splat into a gray bitmap: the N x N footprint with weights read from
// the filter's table at whole-pixel offsets (the sub-pixel position does not
// enter).
void addSplat(BitmapFloatGray& target, const FilterFootprint& footprint, const Vec2f& p, float value);

