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

// Divides the border pixels of a finished image by the footprint's border
// factors: corners by cornerFactor, the rest of the outer rows and columns
// by edgeFactor. A factor that is not positive leaves its pixels alone.
void normaliseBorder(BitmapFloatRGB& image, const FilterFootprint& footprint);

// Table splat into a gray bitmap: the N x N footprint with weights read from
// the filter's table at whole-pixel offsets (the sub-pixel position does not
// enter).
void addSplat(BitmapFloatGray& target, const FilterFootprint& footprint, const Vec2f& p, float value);

// The pixel index of a sample coordinate, truncated toward zero; false when it
// does not fit (not a number, or far outside any image).
bool samplePixelIndex(float v, int32_t& index);
