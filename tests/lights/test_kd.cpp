// The k-d space distribution: grid counts, finishing and picking, the
// triangle domain, and the bitmap probe against its bitmap's brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ranmar.h"
#include "image/bitmap_templates.h"
#include "lights/kd.h"

namespace {

struct Constant final : KdSamplee {
    float c = 2.0f;
    float value(const float*, const float*) override { return c; }
};

// The arguments are the low corner first, then the high corner, so cell(1, 0, 2, 1) spans x from 1
// to 2 and y from 0 to 1.
KdCell cell(float x0, float y0, float x1, float y1)
{
    KdCell c;
    c.min[0] = x0;
    c.min[1] = y0;
    c.max[0] = x1;
    c.max[1] = y1;
    return c;
}

}  // namespace

TEST(KdSampleStore, GridCountsAndGridOrder)
{
    int32_t counts[2];
    // The counts follow the cell's proportions: 18 samples over 2 by 1 become 6 by 3, a spacing of
    // 1/3 on both axes.
    KdSampleStore::gridCounts(cell(0, 0, 2, 1), 18, counts);
    EXPECT_EQ(counts[0], 6);
    EXPECT_EQ(counts[1], 3);
    // The same even spacing would be 0.5 here, which leaves the 0.01 side with a fraction of a
    // sample, so its count has to be held at one.
    KdSampleStore::gridCounts(cell(0, 0, 100, 0.01f), 4, counts);
    EXPECT_EQ(counts[1], 1) << "at least one per axis";

    // The value encodes the position, x in the tens and y in the units, so the statistics below
    // show which points were sampled.
    struct Probe final : KdSamplee {
        float value(const float p[2], const float f[2]) override { return p[0] * 10 + p[1] + f[0] * 0; }
    } probe;
    KdSampleStore s;
    // Samples sit at the centres of the grid's cells: 4 by 2 split 2 by 2 gives cells of 2 by 1,
    // with x at 1 and 3 and y at 0.5 and 1.5.
    ASSERT_TRUE(s.sampleGrid(probe, cell(0, 0, 4, 2), 2, 2));
    ASSERT_EQ(s.count(), 4u);
    // i fastest: (1, 0.5), (3, 0.5), (1, 1.5), (3, 1.5).
    EXPECT_FLOAT_EQ(s.coordinate(1, 0), 3.0f);
    EXPECT_FLOAT_EQ(s.coordinate(2, 1), 1.5f);
    const KdSampleStats st = s.stats();
    EXPECT_FLOAT_EQ(st.minimum, 10.5f);
    EXPECT_FLOAT_EQ(st.maximum, 31.5f);
    EXPECT_DOUBLE_EQ(st.sum, 10.5 + 30.5 + 11.5 + 31.5);
    s.reset();
    EXPECT_EQ(s.count(), 0u);
}

TEST(KdDistribution, SortsCumulatesAndPicks)
{
    KdBuildPools pools;
    // Two leaves under one split at x = 1: weights 3 (left) and 1 (right).
    KdNode* root = pools.newSplit(0, 1.0f);
    root->lower = pools.newLeaf(cell(0, 0, 1, 1), 3.0f);
    root->upper = pools.newLeaf(cell(1, 0, 2, 1), 1.0f);
    KdDistribution d;
    EXPECT_DOUBLE_EQ(d.finish(root, pools, false), 4.0);
    ASSERT_EQ(d.rectangles.size(), 2u);
    // Weights are cumulative after finishing and the lighter leaf comes first: the right leaf ends
    // at 1/4, the left one at the total. The last weight lies just above 1, so a u close to 1
    // still finds a rectangle.
    EXPECT_FLOAT_EQ(d.rectangles[0].weight, 0.25f);
    EXPECT_FLOAT_EQ(d.rectangles[1].weight, 1.000001f);
    EXPECT_TRUE(pools.rectangles.empty());
    float p[2];
    EXPECT_FLOAT_EQ(d.pick(0.0f, 0.5f, p), 0.25f);
    EXPECT_FLOAT_EQ(p[0], 1.0f) << "u = 0 starts the first rectangle";
    // 0.9999 is past 0.25 and so falls in the second rectangle, the left leaf with x below 1. The
    // tolerance leaves room for the small surplus in the last weight.
    EXPECT_NEAR(d.pick(0.9999f, 0.5f, p), 0.75f, 1e-5);
    EXPECT_LT(p[0], 1.0f);
    const float left[2] = {0.5f, 0.5f}, right[2] = {1.5f, 0.5f};
    EXPECT_FLOAT_EQ(d.density(left), 0.75f);
    EXPECT_FLOAT_EQ(d.density(right), 0.25f);

    // A function that is zero everywhere gives no distribution.
    KdBuildPools empty;
    KdDistribution none;
    EXPECT_EQ(none.finish(empty.newLeaf(cell(0, 0, 1, 1), 0.0f), empty, false), 0.0);
    EXPECT_TRUE(none.rectangles.empty());
    // With no rectangles a pick returns density 0, which a caller must check before dividing by
    // it.
    EXPECT_EQ(none.pick(0.5f, 0.5f, p), 0.0f);
}

TEST(KdDistribution, TriangleDomain)
{
    // Only the part of a cell with x + y at most 1 counts. This cell's area is 0.25 and the
    // diagonal runs through two of its corners, so half of it remains.
    EXPECT_DOUBLE_EQ(KdTriangle::cellMeasure(cell(0.25f, 0.25f, 0.75f, 0.75f)), 0.125);
    EXPECT_DOUBLE_EQ(KdTriangle::cellMeasure(cell(0, 0, 1, 1)), 0.5);
    KdCell c = cell(0.25f, 0.5f, 1, 1);
    // Each upper bound shrinks to where the diagonal meets the opposite lower bound: x to 1 - 0.5
    // and y to 1 - 0.25.
    KdTriangle::clamp(c);
    EXPECT_FLOAT_EQ(c.max[0], 0.5f);
    EXPECT_FLOAT_EQ(c.max[1], 0.75f);
    // Leaves straddling the diagonal.
    KdBuildPools pools;
    KdNode* root = pools.newSplit(0, 0.5f);
    root->lower = pools.newLeaf(cell(0, 0, 0.5f, 1), 1.0f);
    root->upper = pools.newLeaf(cell(0.5f, 0, 1, 0.5f), 1.0f);
    KdDistribution d;
    ASSERT_GT(d.finish(root, pools, true), 0.0);
    RanmarGenerator g;
    // A fixed seed repeats the same picks on each run, so the statistical bound below cannot pass
    // one time and fail the next.
    g.seed(180315475);
    double inside = 0;
    for (int i = 0; i < 200000; ++i) {
        float p[2];
        const float dens = d.pick(g.next(), g.next(), p);
        ASSERT_LE(p[0] + p[1], 1.0f) << i;
        ASSERT_GE(p[0], 0.0f);
        ASSERT_GE(p[1], 0.0f);
        EXPECT_NEAR(dens, d.density(p), 1e-4f);
        inside += p[0] < 0.5f ? 1 : 0;
    }
    // A leaf's weight is its whole mass, not a density: the equal weights share the picks evenly,
    // although the left leaf covers 0.375 of the triangle's area and the right one 0.125.
    EXPECT_NEAR(inside / 200000, 0.5, 0.005);
}

TEST(MSSBitmap, ConstantBitmapIsOneRectangle)
{
    BitmapFloatRGB b;
    b.setSize(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) b.setPixelRGB(x, y, rgb{0.5f, 0.5f, 0.5f});
    MSSBitmap probe(&b);
    // The result is the brightness summed over the domain in pixel units, and the densities below
    // are per pixel area, 1/128 for 16 by 8 pixels.
    EXPECT_NEAR(probe.build(1.0f, 0.001f, 20), 16 * 8 * 0.5, 1e-3);
    ASSERT_EQ(probe.distribution.rectangles.size(), 1u);
    EXPECT_FLOAT_EQ(probe.distribution.rectangles[0].weight, 1.000001f);
    float p[2];
    EXPECT_NEAR(probe.distribution.pick(0.3f, 0.7f, p), 1.0f / 128, 1e-6);
    EXPECT_NEAR(probe.distribution.density(p), 1.0f / 128, 1e-6);
    EXPECT_EQ(probe.build(1.0f, 0.001f, 0), 0.0) << "no depth budget, no distribution";
}

// 10^6 picks binned per pixel: chi-square at 99 % with 2047 degrees of
// freedom (critical value 2199) against the mass the distribution gives each
// pixel. That mass follows the bitmap's brightness only roughly: leaves at
// block borders, where the filtered look-up blends, weigh the mean and the
// maximum of their samples.
TEST(MSSBitmap, PicksFollowTheBrightness)
{
    const int W = 64, H = 32;
    BitmapFloatRGB b;
    b.setSize(W, H);
    std::vector<double> bright(W * H);
    double total = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // A frame of one brightness: the look-up wraps at the edges.
            const bool frame = x == 0 || y == 0 || x == W - 1 || y == H - 1;
            // Blocks of 8 by 8 pixels take one of seven levels from 0.1 to 1.0. Pixel (9, 17) is
            // in block (1, 2): (3 + 10) % 7 = 6 gives 1.0.
            const float v = frame ? 0.4f : 0.1f + float(((x / 8) * 3 + (y / 8) * 5) % 7) * 0.15f;
            b.setPixelRGB(x, y, rgb{v, v, v});
            bright[y * W + x] = v;
            total += v;
        }
    MSSBitmap probe(&b);
    ASSERT_GT(probe.build(1.0f, 1e-4f, 16), 0.0);
    const KdDistribution& d = probe.distribution;
    // Each pixel's mass: the overlap of every rectangle with it.
    std::vector<double> mass(W * H, 0);
    double prev = 0;
    for (const KdRectangle& r : d.rectangles) {
        // Subtracting the previous cumulative weight gives the rectangle's own probability; the
        // cap at 1 removes the last one's surplus.
        const double p = std::min(1.0, double(r.weight)) - prev;
        prev = r.weight;
        const double area = double(r.extent[0]) * r.extent[1];
        for (int y = std::max(0, int(r.origin[1])); y < std::min(H, int(std::ceil(r.origin[1] + r.extent[1]))); ++y)
            for (int x = std::max(0, int(r.origin[0])); x < std::min(W, int(std::ceil(r.origin[0] + r.extent[0])));
                 ++x) {
                // A rectangle spreads its probability evenly over its area. One from x = 7.5 to
                // 9.5 overlaps pixels 7, 8 and 9 by 0.5, 1 and 0.5, so they take 1/4, 1/2 and 1/4
                // of it.
                const double ox = std::min<double>(x + 1, r.origin[0] + r.extent[0]) - std::max<double>(x, r.origin[0]);
                const double oy = std::min<double>(y + 1, r.origin[1] + r.extent[1]) - std::max<double>(y, r.origin[1]);
                if (ox > 0 && oy > 0) mass[y * W + x] += p * ox * oy / area;
            }
    }
    // Half the picks' mass difference against the brightness (total
    // variation distance).
    double tv = 0;
    for (int i = 0; i < W * H; ++i) tv += std::fabs(mass[i] - bright[i] / total);
    EXPECT_LT(tv / 2, 0.15) << "mass against brightness";
    RanmarGenerator g;
    g.seed(180315475);
    std::vector<double> hits(W * H, 0);
    const int N = 1000000;
    for (int i = 0; i < N; ++i) {
        float p[2];
        d.pick(g.next(), g.next(), p);
        // A pick exactly on the far edge, x = 64, would index past its row, so it counts towards
        // the last pixel.
        const int x = std::min(W - 1, int(p[0])), y = std::min(H - 1, int(p[1]));
        hits[y * W + x] += 1;
    }
    double chi = 0;
    for (int i = 0; i < W * H; ++i) {
        // The division below needs mass in each pixel. On average a pixel expects 1000000 / 2048,
        // about 488 hits.
        const double e = N * mass[i];
        chi += (hits[i] - e) * (hits[i] - e) / e;
    }
    EXPECT_LT(chi, 2199.0) << d.rectangles.size() << " rectangles";
}

TEST(KdUtility, MaskBitCount)
{
    EXPECT_EQ(kdMaskBitCount(255), 8);
    EXPECT_EQ(kdMaskBitCount(0), 0);
    // All 64 bits set shows that the upper half is counted too; a 32-bit count would give 32.
    EXPECT_EQ(kdMaskBitCount(~uint64_t(0)), 64);
}
