/*
 * Spreads samples over the pixels around them, weighted by a pixel filter, and corrects the image
 * border afterwards. A splatter is built in order: filter, then footprint support, then the
 * strategies chosen by that support. Each strategy leaves the choice of pixels and weights to
 * forEachSplatPixel and supplies only the way a weighted value enters its bitmap type. Border
 * pixels miss the share that samples outside the image would have given, so normaliseBorder
 * divides it back out with factors the footprint computed.
 */
#include "image/filtersplatter.h"

#include <cmath>
#include <new>

#include "image/bitmap_templates.h"
#include "image/framebuffer.h"

// ---------------------------------------------------------------- footprint

FilterFootprint::~FilterFootprint() { delete filter; }

// The old filter is deleted first, so a failed create leaves a null pointer. Support and border
// factors stay those of the previous filter until init runs.
bool FilterFootprint::setFilter(const PixelFilterDescriptor& descriptor)
{
    delete filter;
    filter = PixelFilter::create(descriptor);
    return filter != nullptr;
}

int32_t FilterFootprint::init()
{
    if (!filter) {
        support = 0;
        cornerFactor = edgeFactor = 1.0f;
        return 0;
    }
    support = filter->support();
    // Share of the weight that falls on a side and on a diagonal neighbour of
    // the sample's pixel, averaged over 100 x 100 sample positions in it.
    const int32_t n = 100;
    double side = 0.0, diagonal = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const float sy = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        for (int32_t j = 0; j < n; ++j) {
            const float sx = (static_cast<float>(j) + 0.5f) / static_cast<float>(n);
            // The offsets run from -1.495 to -0.505 across the neighbour and from -0.495 to 0.495
            // along it. One side and one diagonal stand for all four, which presumes a symmetric
            // filter.
            side += filter->weight(sx - 1.5f, sy - 0.5f);
            diagonal += filter->weight(sx - 1.5f, sy - 1.5f);
        }
    }
    const float sSide = static_cast<float>(side / (n * n));
    const float sDiagonal = static_cast<float>(diagonal / (n * n));
    // A corner pixel lacks three diagonal and two side neighbours, an edge pixel two diagonal and
    // one side. With a side share of 0.1 and a diagonal share of 0.01 the corner keeps 0.77 and
    // the edge 0.88.
    cornerFactor = 1.0f - 3.0f * sDiagonal - 2.0f * sSide;
    edgeFactor = 1.0f - 2.0f * sDiagonal - sSide;
    return support;
}

bool samplePixelIndex(float v, int32_t& index)
{
    // Written as a negated range test so that not-a-number fails too. The limit stays below 2^31,
    // which keeps the cast defined and leaves room to add the support. Truncation puts -0.3 into
    // pixel 0.
    if (!(v > -1.0e9f && v < 1.0e9f)) return false;
    index = static_cast<int32_t>(v);
    return true;
}

// ---------------------------------------------------------------- strategies

namespace {

// How a weighted value enters one pixel of each target type. Zero weights
// add nothing (and so never turn an infinite value into not-a-number or
// replace a depth-tested pixel with an empty one).
struct GrayTarget {
    static void add(BitmapFloatGray& t, int32_t x, int32_t y, float v, float w)
    {
        if (FloatGray* p = t.pixelAt(x, y)) p->v += v * w;
    }
};

struct RGBTarget {
    static void add(BitmapFloatRGB& t, int32_t x, int32_t y, const rgb& v, float w)
    {
        if (rgb* p = t.pixelAt(x, y)) {
            p->r += v.r * w;
            p->g += v.g * w;
            p->b += v.b * w;
        }
    }
};

struct DepthTarget {
    static void add(BitmapFloatRGBAWZ& t, int32_t x, int32_t y, const rgbawzt& s, float w)
    {
        // Works on a copy because the same sample goes to several pixels. Depth and tolerance stay
        // unscaled, as they are compared rather than summed.
        rgbawzt weighted = s;
        weighted.r *= w;
        weighted.g *= w;
        weighted.b *= w;
        weighted.a *= w;
        weighted.w *= w;
        t.addSample(x, y, weighted);
    }
};

// Every strategy: the pixels forEachSplatPixel gives for the support it was made for.
template <class Target, class Value, class Policy>
class ImageFiltererOf final : public ImageFilterer<Target, Value> {
public:
    explicit ImageFiltererOf(int32_t s) : shape(s) {}
    void splat(Target& target, const FilterFootprint& fp, const Vec2f& p, const Value& value) const override
    {
        // The shape is fixed at creation, while the reach of the N x N form comes from the
        // footprint passed in. After a filter change with another support, the strategy must be
        // made anew.
        forEachSplatPixel(fp, shape, p, target.width(), target.height(),
                          [&](int32_t x, int32_t y, float w) { Policy::add(target, x, y, value, w); });
    }
    int32_t shape;
};

template <class Target, class Value, class Policy>
ImageFilterer<Target, Value>* createFilterer(int32_t support)
{
    return new (std::nothrow) ImageFiltererOf<Target, Value, Policy>(support);
}

}  // namespace

ImageFilterer<BitmapFloatGray, float>* createGrayFilterer(int32_t support)
{
    return createFilterer<BitmapFloatGray, float, GrayTarget>(support);
}

ImageFilterer<BitmapFloatRGB, rgb>* createRGBFilterer(int32_t support)
{
    return createFilterer<BitmapFloatRGB, rgb, RGBTarget>(support);
}

ImageFilterer<BitmapFloatRGBAWZ, rgbawzt>* createDepthTestedFilterer(int32_t support)
{
    return createFilterer<BitmapFloatRGBAWZ, rgbawzt, DepthTarget>(support);
}

// ---------------------------------------------------------------- splatter

FilterSplatter* FilterSplatter::create(const PixelFilterDescriptor& descriptor)
{
    FilterSplatter* s = new (std::nothrow) FilterSplatter();
    if (!s) return nullptr;
    s->footprint = new (std::nothrow) FilterFootprint();
    if (!s->footprint || !s->footprint->setFilter(descriptor)) {
        delete s;
        return nullptr;
    }
    // Must follow setFilter, since init reads the support from the filter and the strategies
    // depend on it.
    const int32_t support = s->footprint->init();
    s->grayFilterer = createGrayFilterer(support);
    s->rgbFilterer = createRGBFilterer(support);
    if (!s->grayFilterer || !s->rgbFilterer) {
        delete s;
        return nullptr;
    }
    return s;
}

FilterSplatter* FilterSplatter::createDepthTested(const PixelFilterDescriptor& descriptor)
{
    FilterSplatter* s = create(descriptor);
    if (!s) return nullptr;
    s->depthFilterer = createDepthTestedFilterer(s->support());
    if (!s->depthFilterer) {
        delete s;
        return nullptr;
    }
    return s;
}

// Also frees half-built splatters from the create functions: pointers not yet set are null, and
// deleting null does nothing.
FilterSplatter::~FilterSplatter()
{
    delete depthFilterer;
    delete rgbFilterer;
    delete grayFilterer;
    delete footprint;
}

// ---------------------------------------------------------------- border and table splat

void normaliseBorder(BitmapFloatRGB& image, const FilterFootprint& footprint)
{
    const int32_t w = image.bmWidth, h = image.bmHeight;
    if (w <= 0 || h <= 0 || !image.pixels) return;
    auto divide = [&](int32_t x, int32_t y) {
        // In an image one pixel wide or high, the end pixels count as corners and those between as
        // edges.
        const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
        const float f = corner ? footprint.cornerFactor : footprint.edgeFactor;
        if (!(f > 0.0f)) return;
        rgb* p = image.pixelAt(x, y);
        p->r /= f;
        p->g /= f;
        p->b /= f;
    };
    // Each border pixel once, also in images one pixel wide or high.
    for (int32_t x = 0; x < w; ++x) {
        divide(x, 0);
        if (h > 1) divide(x, h - 1);
    }
    // Rows 0 and h - 1 are already done, corners included, so a 4 x 3 image gets 8 divisions above
    // and 2 here. A second call on the same image would divide again.
    for (int32_t y = 1; y < h - 1; ++y) {
        divide(0, y);
        if (w > 1) divide(w - 1, y);
    }
}

void addSplat(BitmapFloatGray& target, const FilterFootprint& footprint, const Vec2f& p, float value)
{
    // Samples at 3.2 and 3.9 both fall in pixel 3 and so add with identical weights.
    forEachTablePixel(footprint, p, target.width(), target.height(), [&](int32_t x, int32_t y, float w) {
        if (FloatGray* px = target.pixelAt(x, y)) px->v += value * w;
    });
}
