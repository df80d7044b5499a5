/*
 * Checks how weighted samples are splatted into small float bitmaps and read back. A splatter
 * pairs a filter footprint with a filterer whose strategy depends on the filter's support; the
 * footprint also carries the factors that correct the image border. Weighted buffers keep colour
 * and weight sums in separate channels and divide on reading, so the same splat goes into both.
 * Depth-tested buffers add a comparison that drops, adds or replaces a sample, and their line,
 * circle and point drawing goes through a splatter made for depth testing. Expected values are
 * mostly worked out by hand and often compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/framebuffer.h"

namespace {

// Weight 1 at every offset: a splat then marks exactly the pixels its
// strategy visits.
class FlatFilter final : public PixelFilter {
public:
    // Virtual calls made from this body reach the overrides below, and supportWidth is already set
    // by then, so buildTable() can rely on both.
    explicit FlatFilter(int32_t s) : supportWidth(s) { buildTable(); }
    float weight(float, float) const override { return 1.0f; }
    int32_t support() const override { return supportWidth; }
    int32_t supportWidth;
};

using Cells = std::set<std::pair<int, int>>;

// A pixel counts as touched when its value is not zero, so this needs a bitmap that starts at zero
// and splats whose contributions cannot cancel out.
Cells touched(BitmapFloatGray& b)
{
    Cells out;
    for (int y = 0; y < b.bmHeight; ++y)
        for (int x = 0; x < b.bmWidth; ++x)
            if (b.getPixelGray(x, y) != 0.0f) out.insert({x, y});
    return out;
}

// Both ends are inclusive: block(1, 2, 1, 2) is four cells. A range whose end lies below its start
// gives an empty set.
Cells block(int x0, int x1, int y0, int y1)
{
    Cells out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

// Takes ownership of the raw pointer from the factory. Tests that check the result with
// ASSERT_TRUE do so before they dereference it.
std::unique_ptr<FilterSplatter> splatter(int32_t code, float parameter, bool depth = false)
{
    return std::unique_ptr<FilterSplatter>(depth ? FilterSplatter::createDepthTested({code, parameter})
                                                 : FilterSplatter::create({code, parameter}));
}

}  // namespace

TEST(FilterSplatter, StrategyCoverageBySupport)
{
    // For support 2 the expected cells are those whose centres surround the position: 2.2 and 1.8
    // both lie between centres 1.5 and 2.5, hence columns and rows 1 to 2. At 0.2 the pair would
    // be -1 and 0, and clipping leaves 0. Odd supports are centred on the pixel that holds the
    // position: support 5 at 7.5 spans 5 to 9, cut to 5 to 7.
    struct Case {
        int32_t support;
        float px, py;
        Cells expected;
    } cases[] = {
        {1, 2.7f, 1.2f, {{2, 1}}},
        {1, 7.9f, 7.9f, {{7, 7}}},
        {2, 2.2f, 1.8f, block(1, 2, 1, 2)},
        {2, 0.2f, 0.2f, {{0, 0}}},
        {2, 7.9f, 7.9f, {{7, 7}}},
        {5, 0.5f, 0.5f, block(0, 2, 0, 2)},
        {5, 4.5f, 3.5f, block(2, 6, 1, 5)},
        {5, 7.5f, 6.5f, block(5, 7, 4, 7)},
        {3, 4.5f, 4.5f, block(3, 5, 3, 5)},
    };
    for (const Case& c : cases) {
        FilterFootprint fp;
        fp.filter = new FlatFilter(c.support);
        fp.init();
        std::unique_ptr<ImageFilterer<BitmapFloatGray, float>> f(createGrayFilterer(c.support));
        BitmapFloatGray b;
        b.setSize(8, 8);
        f->splat(b, fp, {c.px, c.py}, 1.0f);
        EXPECT_EQ(touched(b), c.expected) << "support " << c.support << " at " << c.px << "," << c.py;
        // The table splat covers the N x N footprint, whatever the support.
        BitmapFloatGray t;
        t.setSize(8, 8);
        addSplat(t, fp, {c.px, c.py}, 1.0f);
        // Integer division gives a half-width of 0, 1, 1 and 2 for supports 1, 2, 3 and 5. Support
        // 2 is where the two paths differ: at (2.2, 1.8) the table splat covers columns 1 to 3 and
        // rows 0 to 2, nine cells against the four of the strategy.
        const int h = c.support / 2, x0 = static_cast<int>(c.px), y0 = static_cast<int>(c.py);
        EXPECT_EQ(touched(t), block(std::max(0, x0 - h), std::min(7, x0 + h), std::max(0, y0 - h), std::min(7, y0 + h)));
    }
    // Positions that fit no pixel index are dropped.
    FilterFootprint fp;
    fp.filter = new FlatFilter(5);
    fp.init();
    BitmapFloatGray b;
    b.setSize(4, 4);
    // All nine splats go into one bitmap, so a single stray write fails the check after the loop.
    // Converting NaN or 1e30 to an int is undefined in C++, which is why such positions must be
    // rejected before any index is formed.
    for (int32_t s : {1, 2, 5}) {
        std::unique_ptr<ImageFilterer<BitmapFloatGray, float>> f(createGrayFilterer(s));
        f->splat(b, fp, {NAN, 1.0f}, 1.0f);
        f->splat(b, fp, {1.0f, 1e30f}, 1.0f);
        f->splat(b, fp, {-1e30f, 1.0f}, 1.0f);
    }
    EXPECT_TRUE(touched(b).empty());
}

TEST(FilterSplatter, SplatWeightsFollowTheFilter)
{
    auto s = splatter(1, 0.4f);  // support 1: the single-pixel strategy
    ASSERT_TRUE(s);
    EXPECT_EQ(s->support(), 1);
    BitmapFloatRGB b;
    b.setSize(4, 4);
    b.fill({0, 0, 0, 1});
    s->rgbFilterer->splat(b, *s->footprint, {2.7f, 1.2f}, rgb{3.0f, 1.0f, 0.0f});
    // The filter is evaluated at the pixel centre relative to the sample: 2.5 - 2.7 = -0.2 and 1.5
    // - 1.2 = 0.3. Both are within the half-width 0.4, so the box has its full weight there.
    const float w = s->filter().weight(2 - 2.7f + 0.5f, 1 - 1.2f + 0.5f);
    EXPECT_EQ(w, 1.0f / (4 * 0.4f * 0.4f));
    EXPECT_EQ(b.getPixelRGB(2, 1).r, 3.0f * w);
    EXPECT_EQ(b.getPixelRGB(2, 1).g, w);
    // With the one expected pixel cleared, a red sum of zero shows that no other pixel received
    // red.
    b.setPixelRGB(2, 1, rgb{0, 0, 0});
    EXPECT_EQ(b.sumRGB().r, 0.0f);

    // Mitchell (support 5): table splat ignores the sub-pixel position.
    auto m = splatter(4, 0);
    BitmapFloatGray g;
    g.setSize(8, 8);
    // The position is close to the right edge of pixel (3, 3), yet the expected values are the
    // weights at whole offsets 0 and 1, each times the splatted 2.0.
    addSplat(g, *m->footprint, {3.9f, 3.1f}, 2.0f);
    EXPECT_FLOAT_EQ(g.getPixelGray(3, 3), 2.0f * 14.0f / 21.991148f);
    EXPECT_FLOAT_EQ(g.getPixelGray(4, 3), 2.0f * 2.0f / 21.991148f);

    auto d = splatter(6, 0, true);
    ASSERT_TRUE(d);
    // Only the depth-testing factory supplies depthFilterer here; a splatter from the plain one
    // has a null pointer there.
    EXPECT_NE(d->depthFilterer, nullptr);
    EXPECT_EQ(splatter(6, 0)->depthFilterer, nullptr);
}

TEST(FilterSplatter, ZeroWidthBoxNeverMakesNaN)
{
    // The box weight is 1 / (4 * half * half), which would be infinite for 0 and not a number for
    // NaN. Such widths must still give a usable filter.
    for (float half : {0.0f, -2.0f, NAN}) {
        auto s = splatter(1, half);
        ASSERT_TRUE(s);
        BitmapFloatRGBAW buf(4, 4, weightedColour | weightedWeight);
        BitmapFloatRGB& colour = *buf.colourChannel();
        BitmapFloatGray& weight = *buf.weightChannel();
        s->rgbFilterer->splat(colour, *s->footprint, {1.3f, 2.6f}, rgb{0.5f, 0.25f, 1.0f});
        s->grayFilterer->splat(weight, *s->footprint, {1.3f, 2.6f}, 1.0f);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Pixels the splat missed have weight 0, so this also covers the read that would
                // otherwise be 0 / 0. One bad channel is enough to make the sum non-finite.
                const rgb c = buf.getPixelRGB(x, y);
                EXPECT_TRUE(std::isfinite(c.r + c.g + c.b)) << half;
            }
        // The filter weight is in both the colour and the weight channel and cancels out on
        // reading, so the splatted green comes back unchanged.
        EXPECT_EQ(buf.getPixelRGB(1, 2).g, 0.25f);
        EXPECT_EQ(s->footprint->cornerFactor, 1.0f);
    }
}

TEST(FilterSplatter, BorderFactors)
{
    auto s = splatter(1, 1.0f);
    // A box of half-width 1 puts 1/8 of a pixel's weight on a side and 1/16
    // on a diagonal neighbour.
    EXPECT_NEAR(s->footprint->cornerFactor, 1.0f - 3.0f / 16 - 2.0f / 8, 1e-5f);
    // An edge pixel lacks three neighbours, one at its side and two diagonal: 1 - 2/16 - 1/8 =
    // 0.75. A corner lacks five, two at its sides and three diagonal, which leaves 0.5625.
    EXPECT_NEAR(s->footprint->edgeFactor, 1.0f - 2.0f / 16 - 1.0f / 8, 1e-5f);
    EXPECT_EQ(splatter(1, 0.5f)->footprint->edgeFactor, 1.0f);

    BitmapFloatRGB img;
    img.setSize(4, 3);
    img.fill({1, 1, 1, 1});
    normaliseBorder(img, *s->footprint);
    const float corner = 1.0f / s->footprint->cornerFactor, edge = 1.0f / s->footprint->edgeFactor;
    EXPECT_EQ(img.getPixelRGB(0, 0).r, corner);
    EXPECT_EQ(img.getPixelRGB(3, 2).b, corner);
    EXPECT_EQ(img.getPixelRGB(1, 0).r, edge);
    EXPECT_EQ(img.getPixelRGB(0, 1).r, edge);
    EXPECT_EQ(img.getPixelRGB(3, 1).r, edge);
    EXPECT_EQ(img.getPixelRGB(1, 1).r, 1.0f);

    // One pixel wide: every pixel is divided once.
    BitmapFloatRGB line;
    // Left and right border are the same column here. Dividing once for each side would turn (0,
    // 1) into 1 / (0.75 * 0.75), about 1.78, instead of 1.33.
    line.setSize(1, 3);
    line.fill({1, 1, 1, 1});
    normaliseBorder(line, *s->footprint);
    EXPECT_EQ(line.getPixelRGB(0, 0).r, corner);
    EXPECT_EQ(line.getPixelRGB(0, 1).r, edge);
    EXPECT_EQ(line.getPixelRGB(0, 2).r, corner);
}

TEST(WeightedBuffer, ReadsNormalisedByWeight)
{
    BitmapFloatRGBAW b(3, 2, weightedColour | weightedWeight | weightedAlpha);
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.pixelType(), 0);
    EXPECT_TRUE(b.hasPixels());
    b.colourChannel()->setPixelRGB(1, 1, rgb{2, 4, 6});
    b.weightChannel()->setPixelGray(1, 1, 2.0f);
    b.alphaChannel()->setPixelGray(1, 1, 3.0f);
    const rgb c = b.getPixelRGB(1, 1);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 2.0f);
    EXPECT_EQ(c.b, 3.0f);
    const rgba a = b.getPixelRGBA(1, 1);
    EXPECT_EQ(a.b, 3.0f);
    EXPECT_EQ(a.a, 1.0f);  // coverage held at 1

    // No weight: black, alpha 0 from an empty coverage.
    const rgba z = b.getPixelRGBA(0, 0);
    EXPECT_EQ(z.r + z.g + z.b + z.a, 0.0f);
    EXPECT_EQ(b.getPixelRGB(0, 0).r, 0.0f);

    // Writing a pixel also sets its weight to 1, so the next read divides by 1 and returns the
    // colour as written.
    b.setPixelRGBA(0, 1, rgba{0.5f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(b.weightChannel()->getPixelGray(0, 1), 1.0f);
    EXPECT_EQ(b.getPixelRGBA(0, 1).a, 0.25f);

    // Without a weight channel values are read as stored, and without an alpha channel a pixel
    // reads as opaque.
    BitmapFloatRGBAW plain(2, 2, weightedColour);
    plain.setPixelRGB(0, 0, rgb{0.25f, 0, 0});
    EXPECT_EQ(plain.getPixelRGBA(0, 0).a, 1.0f);
    EXPECT_EQ(plain.getPixelRGB(0, 0).r, 0.25f);

    // The colour channel decides whether the buffer has pixels at all: with a weight channel alone
    // the width is 0 and reads give black.
    BitmapFloatRGBAW none(2, 2, weightedWeight);
    EXPECT_FALSE(none.hasPixels());
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.getPixelRGB(0, 0).r, 0.0f);
    b.clear();
    EXPECT_FALSE(b.hasPixels());
}

TEST(DepthTestedBuffer, AddSampleKeepsTheNearestSurface)
{
    BitmapFloatRGBAWZ b(4, 4, weightedColour | weightedWeight | weightedAlpha | weightedDepth, 0.1f);
    EXPECT_EQ(b.depthChannel()->getPixelGray(3, 3), 3.4028235e38f);
    b.addSample(1, 1, rgbawzt{1, 1, 1, 1, 1, 10.0f, 0.1f});  // far pixel: replaced
    EXPECT_EQ(b.depthChannel()->getPixelGray(1, 1), 10.0f);
    EXPECT_EQ(b.alphaChannel()->getPixelGray(1, 1), 0.0f);  // alpha keeps its value

    // The tolerance is relative to the stored depth: 10 with 0.1 reaches to 11, so 12 is dropped
    // while 10.5 below is added, although it lies 0.5 behind.
    b.addSample(1, 1, rgbawzt{5, 5, 5, 1, 1, 12.0f, 0.1f});  // behind: dropped
    EXPECT_EQ(b.colourChannel()->getPixelRGB(1, 1).r, 1.0f);
    b.addSample(1, 1, rgbawzt{2, 2, 2, 0.5f, 1, 10.5f, 0.1f});  // within tolerance: added
    EXPECT_EQ(b.colourChannel()->getPixelRGB(1, 1).r, 3.0f);
    EXPECT_EQ(b.weightChannel()->getPixelGray(1, 1), 2.0f);
    EXPECT_EQ(b.alphaChannel()->getPixelGray(1, 1), 0.5f);
    // Replacing discards the sums so far: colour becomes 7, not 3 + 7, and the weight becomes the
    // sample's own 3.
    b.addSample(1, 1, rgbawzt{7, 7, 7, 1, 3, 8.0f, 0.1f});  // in front: replaces
    EXPECT_EQ(b.colourChannel()->getPixelRGB(1, 1).r, 7.0f);
    EXPECT_EQ(b.weightChannel()->getPixelGray(1, 1), 3.0f);
    EXPECT_EQ(b.depthChannel()->getPixelGray(1, 1), 8.0f);
    // A tolerance of 0 switches the comparison off, so even depth 100 behind a stored 8 is added:
    // 7 + 1 = 8.
    b.addSample(1, 1, rgbawzt{1, 1, 1, 1, 1, 100.0f, 0.0f});  // no test: added
    EXPECT_EQ(b.colourChannel()->getPixelRGB(1, 1).r, 8.0f);
    b.addSample(9, 1, rgbawzt{1, 1, 1, 1, 1, 1.0f, 0.0f});  // outside: ignored

    b.setSize(4, 4);  // resize resets depth to far
    EXPECT_EQ(b.depthChannel()->getPixelGray(1, 1), 3.4028235e38f);
}

TEST(DepthTestedBuffer, OverlayDrawing)
{
    auto s = splatter(1, 0.4f, true);  // single-pixel strategy, weight 1.5625
    const float fw = 1.0f / (4 * 0.4f * 0.4f);
    BitmapFloatRGBAWZ b(16, 4, weightedColour | weightedWeight | weightedDepth, 0.1f);
    b.drawLine(*s, {0.5f, 0.5f}, 5.0f, rgba{1, 0, 0, 1}, {10.5f, 0.5f}, 5.0f, rgba{1, 0, 0, 1});
    // The exact comparison with fw shows that pixels 0 to 9 get one splat each. Pixel 10, which
    // holds the end point, gets none.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(b.weightChannel()->getPixelGray(x, 0), x < 10 ? fw : 0.0f) << x;
    EXPECT_FLOAT_EQ(b.getPixelRGB(4, 0).r, 1.0f);

    // A line wholly outside draws nothing; one that leaves the canvas is clipped.
    BitmapFloatRGBAWZ c(16, 4, weightedColour | weightedWeight | weightedDepth, 0.1f);
    c.drawLine(*s, {-5.0f, -1.0f}, 1.0f, rgba{1, 1, 1, 1}, {-1.0f, -3.0f}, 1.0f, rgba{1, 1, 1, 1});
    // Start and end coincide, so this line has no length to step along and must draw nothing
    // either.
    c.drawLine(*s, {2.5f, 2.5f}, 1.0f, rgba{1, 1, 1, 1}, {2.5f, 2.5f}, 1.0f, rgba{1, 1, 1, 1});
    EXPECT_EQ(c.weightChannel()->sumRGB().r, 0.0f);
    // Clipped at x = 0, the samples fall on whole positions 0 ... 15: the
    // point filter gives each to the pixel starting there (x = 0 is dropped).
    auto point = splatter(1, 0.0f, true);
    c.drawLine(*point, {-4.5f, 2.5f}, 1.0f, rgba{1, 1, 1, 1}, {40.5f, 2.5f}, 1.0f, rgba{1, 1, 1, 1});
    for (int x = 0; x < 16; ++x) EXPECT_EQ(c.weightChannel()->getPixelGray(x, 2), x ? 1.0f : 0.0f) << x;

    // Circle of radius 4: 3 steps of 8 points, all at one depth, so they add up.
    BitmapFloatRGBAWZ d(16, 16, weightedColour | weightedWeight | weightedDepth, 0.1f);
    d.drawCircle(*point, {8.0f, 8.0f}, 2.0f, rgba{1, 1, 1, 1}, 4.0f, 0.5f);
    EXPECT_FLOAT_EQ(d.weightChannel()->sumRGB().r, 24 * 0.5f);
    // The rightmost point falls at x = 8 + 4 = 12, right on a pixel boundary, so rounding may put
    // it in column 11 or 12; either is accepted.
    EXPECT_GT(d.weightChannel()->getPixelGray(12, 8) + d.weightChannel()->getPixelGray(11, 8), 0.0f);
    EXPECT_EQ(d.weightChannel()->getPixelGray(8, 8), 0.0f);
    BitmapFloatRGBAWZ e(16, 16, weightedColour | weightedWeight | weightedDepth, 0.1f);
    e.drawCircle(*s, {40.0f, 8.0f}, 2.0f, rgba{1, 1, 1, 1}, 4.0f, 0.5f);
    // A radius that is not a number must draw nothing, even with the centre inside the canvas.
    e.drawCircle(*s, {8.0f, 8.0f}, 2.0f, rgba{1, 1, 1, 1}, NAN, 0.5f);
    EXPECT_EQ(e.weightChannel()->sumRGB().r, 0.0f);

    // A point without depth test goes only where the stored depth is farther.
    e.drawPoint(*s, {3.5f, 3.5f}, 1.0f, rgba{1, 1, 1, 1}, 4.0f, 1.0f);
    EXPECT_EQ(e.weightChannel()->getPixelGray(3, 3), fw);
    BitmapFloatRGBAWZ f(8, 8, weightedColour | weightedWeight | weightedDepth, 0.0f);
    // The same point was accepted above, where the stored depth was still the far default; this
    // nearer stored depth has to reject it.
    f.depthChannel()->setPixelGray(3, 3, 1.0f);
    f.drawPoint(*s, {3.5f, 3.5f}, 1.0f, rgba{1, 1, 1, 1}, 4.0f, 1.0f);
    EXPECT_EQ(f.weightChannel()->getPixelGray(3, 3), 0.0f);
    // Pixel (0, 3) still holds the far depth, so it is the position and not the depth that drops
    // this point.
    f.drawPoint(*s, {0.0f, 3.5f}, 1.0f, rgba{1, 1, 1, 1}, 0.5f, 1.0f);  // x not above 0
    EXPECT_EQ(f.weightChannel()->sumRGB().r, 0.0f);
}

TEST(DepthTestedBuffer, AverageNearer)
{
    BitmapFloatRGBAWZ b(2, 2, weightedColour | weightedDepth, 0.1f);
    const rgba none = b.averageNearer(5.0f);  // nothing nearer: no colour, not 0 / 0
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0.0f);
    b.addSample(0, 0, rgbawzt{1, 0, 0, 1, 1, 1.0f, 0.1f});
    b.addSample(1, 1, rgbawzt{0, 1, 0, 1, 1, 2.0f, 0.1f});
    // Both samples are nearer than 5, so red is (1 + 0) / 2. The two pixels still at far depth
    // must not count, or the mean would be 0.25.
    const rgba avg = b.averageNearer(5.0f);
    EXPECT_EQ(avg.r, 0.5f);
    EXPECT_EQ(avg.g, 0.5f);
    EXPECT_EQ(avg.a, 1.0f);
    // Without a depth channel nothing can be compared, and the result is the same empty colour.
    BitmapFloatRGBAWZ flat(2, 2, weightedColour, 0.1f);
    EXPECT_EQ(flat.averageNearer(5.0f).a, 0.0f);
}
