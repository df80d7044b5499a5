// Convolutions, erosion, dithering, bleeding, normals, the pattern splat,
// the wave step and gray arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "image/bitmap_filters.h"

namespace {

void fillRamp(BitmapFloatGray& b, int w, int h)
{
    b.setSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixelGray(x, y, float(x + 10 * y));
}

void fillRamp(BitmapFloatRGB& b, int w, int h)
{
    b.setSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixelRGB(x, y, rgb{float(x), float(y), float(x + 10 * y)});
}

std::vector<float> kernelAt(int r, int c)
{
    std::vector<float> k(25, 0.0f);
    k[r * 5 + c] = 1.0f;
    return k;
}

bool allFinite(Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const rgba p = b.getPixelRGBA(x, y);
            if (!std::isfinite(p.r) || !std::isfinite(p.g) || !std::isfinite(p.b)) return false;
        }
    return true;
}

}  // namespace

TEST(ImageFilters, Convolution5x5Table)
{
    // (kernel row, column) of a single 1 -> the source offset it picks, edges clamped.
    struct Case {
        int r, c, ox, oy;
    } cases[] = {{2, 2, 0, 0}, {2, 3, 1, 0}, {2, 0, -2, 0}, {4, 4, 2, 2}, {0, 1, -1, -2}};
    for (const Case& k : cases) {
        BitmapFloatGray b;
        fillRamp(b, 5, 4);
        b.filter5x5(kernelAt(k.r, k.c).data());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const int sx = std::min(4, std::max(0, x + k.ox)), sy = std::min(3, std::max(0, y + k.oy));
                ASSERT_FLOAT_EQ(b.getPixelGray(x, y), float(sx + 10 * sy)) << k.r << k.c << " at " << x << "," << y;
            }
    }
    // A blur reads only inputs from before the filter: a 3-tap vertical mean of a ramp.
    BitmapFloatGray b;
    fillRamp(b, 1, 5);
    std::vector<float> k(25, 0.0f);
    k[7] = k[12] = k[17] = 1.0f / 3;
    b.filter5x5(k.data());
    EXPECT_FLOAT_EQ(b.getPixelGray(0, 2), 20.0f);
    EXPECT_FLOAT_EQ(b.getPixelGray(0, 4), (30.0f + 40 + 40) / 3);
    // An all-zero kernel gives zeros.
    b.filter5x5(std::vector<float>(25, 0.0f).data());
    EXPECT_FLOAT_EQ(b.getPixelGray(0, 3), 0.0f);
}

TEST(ImageFilters, Convolution5x5RectangleWritesOnlyInside)
{
    BitmapFloatRGB b;
    fillRamp(b, 6, 6);
    b.filter5x5(kernelAt(4, 2).data(), 1, 1, 3, 3);  // out(x, y) = in(x, y + 2)
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool in = x >= 1 && x < 3 && y >= 1 && y < 3;
            const float want = in ? float(x + 10 * std::min(5, y + 2)) : float(x + 10 * y);
            ASSERT_FLOAT_EQ(b.getPixelRGB(x, y).b, want) << x << "," << y;
        }
    b.filter5x5(kernelAt(2, 2).data(), -10, -10, 100, 100);  // clipped to the image
}

TEST(ImageFilters, SeparableFilters)
{
    BitmapFloatRGB b;
    fillRamp(b, 4, 3);
    const float right[3] = {0, 0, 1};
    b.filterRows(right, 3);
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 1).r, 1);
    EXPECT_FLOAT_EQ(b.getPixelRGB(3, 1).r, 3);  // last column repeats
    const float box[3] = {1.0f / 3, 1.0f / 3, 1.0f / 3};
    b.filterColumns(box, 3);
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 0).g, 1.0f / 3);  // (0 + 0 + 1) / 3
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 1).g, 1.0f);
}

TEST(ImageFilters, ErodeKeepsFlatAreasAndShrinksPeaks)
{
    BitmapFloatGray b;
    b.setSize(5, 5);
    b.fillGray(0.5f);
    b.erode(3);
    EXPECT_NEAR(b.getPixelGray(2, 2), 0.5f, 1e-6f);  // the kernel sums to 1
    b.setPixelGray(2, 2, 1.0f);
    b.erode(1);
    EXPECT_LT(b.getPixelGray(2, 2), 1.0f);
    EXPECT_GT(b.getPixelGray(2, 2), 0.5f);
    EXPECT_NEAR(b.getPixelGray(0, 0), 0.5f, 1e-6f);  // min never raises a pixel
}

TEST(ImageFilters, DitherQuantise)
{
    BitmapFloatRGB b;
    b.setSize(1, 1);
    b.setPixelRGB(0, 0, rgb{0.3f, 0.6f, -0.3f});
    b.dither(0, 64.0f);
    const float e = 64.0f / 255.0f;
    EXPECT_NEAR(b.getPixelRGB(0, 0).r, 0.25098f, 1e-5f);
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 0).g, 2 * e);
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 0).b, -e);  // toward zero
    b.dither(7, 0.0f);  // no step: nothing to snap to, and no not-a-number
    EXPECT_NEAR(b.getPixelRGB(0, 0).r, 0.25098f, 1e-5f);
}

TEST(ImageFilters, DitherNoiseAndSequenceAreDeterministic)
{
    for (int mode : {1, 3}) {
        BitmapFloatRGB a, b;
        a.setSize(8, 5);
        a.fill(rgba{0.5f, 0.5f, 0.5f, 1});
        b.setSize(8, 5);
        b.fill(rgba{0.5f, 0.5f, 0.5f, 1});
        a.dither(mode, 4.0f);
        b.dither(mode, 4.0f);
        ASSERT_EQ(std::memcmp(a.typedPixels(), b.typedPixels(), 40 * sizeof(rgb)), 0) << mode;
        bool varied = false;
        for (int i = 0; i < 40; ++i) {
            const rgb p = a.typedPixels()[i];
            EXPECT_EQ(p.r, p.g);  // one offset per pixel for all channels
            EXPECT_GE(p.r, 0.5f);
            EXPECT_LT(p.r, 0.5f + 4.0f / 255.0f);
            varied |= p.r != a.typedPixels()[0].r;
        }
        EXPECT_TRUE(varied) << mode;
    }
}

TEST(ImageFilters, ErrorDiffusion)
{
    // Values on the 1/255 grid without starting noise (below 3 x 3) stay.
    BitmapFloatRGB b;
    b.setSize(2, 2);
    const float v[4] = {0, 10 / 255.0f, 128 / 255.0f, 1};
    for (int i = 0; i < 4; ++i) b.setPixelRGB(i % 2, i / 2, rgb{v[i], v[3 - i], v[i]});
    b.dither(2, 1.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b.getPixelRGB(i % 2, i / 2).r, v[i]);
        EXPECT_FLOAT_EQ(b.getPixelRGB(i % 2, i / 2).g, v[3 - i]);
    }
    // A flat gray between two levels of step 64 ends on those levels, with a
    // mean close to the original.
    BitmapFloatRGB g;
    g.setSize(32, 32);
    g.fill(rgba{0.4f, 0.4f, 0.4f, 1});
    g.dither(2, 64.0f);
    double sum = 0;
    for (int i = 0; i < 32 * 32; ++i) {
        const float p = g.typedPixels()[i].r * 255.0f;
        ASSERT_TRUE(std::fabs(p - 64) < 1e-3f || std::fabs(p - 128) < 1e-3f || std::fabs(p) < 1e-3f) << p;
        sum += g.typedPixels()[i].r;
    }
    EXPECT_NEAR(sum / (32 * 32), 0.4, 0.02);
}

TEST(ImageFilters, Bleed)
{
    BitmapFloatRGBA b;
    b.setSize(3, 1);
    b.setPixelRGBA(0, 0, rgba{1, 0, 0, 1});
    b.setPixelRGBA(1, 0, rgba{0, 0, 1, 0});
    b.setPixelRGBA(2, 0, rgba{0, 1, 0, 0});
    b.bleed(0.5f, 1, nullptr);
    const rgba m = b.getPixelRGBA(1, 0), r = b.getPixelRGBA(2, 0);
    EXPECT_FLOAT_EQ(m.r, 1);
    EXPECT_FLOAT_EQ(m.b, 0);
    EXPECT_FLOAT_EQ(m.a, 0);
    EXPECT_FLOAT_EQ(r.g, 1);  // not reached in one pass
    b.bleed(0.5f, 5, nullptr);
    EXPECT_FLOAT_EQ(b.getPixelRGBA(2, 0).r, 1);

    // A separate alpha bitmap; partly transparent pixels blend.
    BitmapFloatRGB c;
    c.setSize(2, 1);
    c.setPixelRGB(0, 0, rgb{0, 1, 0});
    c.setPixelRGB(1, 0, rgb{1, 1, 1});
    BitmapFloatGray a;
    a.setSize(2, 1);
    a.setPixelGray(0, 0, 1);
    a.setPixelGray(1, 0, 0.25f);
    c.bleed(0.5f, 1, &a);
    const rgb p = c.getPixelRGB(1, 0);
    EXPECT_FLOAT_EQ(p.r, 0.5f);  // e = 0.5: half neighbour, half own
    EXPECT_FLOAT_EQ(p.g, 1);
    EXPECT_FLOAT_EQ(a.getPixelGray(1, 0), 0.25f);
}

TEST(ImageFilters, NormalsFromPositions)
{
    BitmapFloatRGB pos;
    pos.setSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) pos.setPixelRGB(x, y, rgb{float(x), float(y), 0});
    pos.setPixelRGB(3, 2, rgb{3.4028235e38f, 0, 0});  // empty
    BitmapFloatRGBA n;
    n.normalsFromPositions(pos);
    ASSERT_EQ(n.width(), 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const rgba v = n.getPixelRGBA(x, y);
            // The empty pixel, and corners where no pair of neighbours is complete, get no normal.
            if ((x == 3 && y == 2) || (x == 3 && y == 0) || (x == 0 && y == 2)) {
                EXPECT_EQ(v.b, 0.0f) << x << "," << y;
                continue;
            }
            EXPECT_FLOAT_EQ(v.r, 0);
            EXPECT_FLOAT_EQ(v.g, 0);
            EXPECT_FLOAT_EQ(v.b, 1) << x << "," << y;
            EXPECT_FLOAT_EQ(v.a, 0);
        }
    // Positions given as the target itself survive the resize.
    BitmapFloatRGB self;
    self.copyFrom(pos);
    self.normalsFromPositions(self);
    EXPECT_FLOAT_EQ(self.getPixelRGB(1, 1).b, 1);
}

TEST(ImageFilters, SplatPatternAddsExactlyTheTotal)
{
    BitmapFloatGray pattern;
    pattern.setSize(4, 4);
    for (int i = 0; i < 16; ++i) pattern.setPixelGray(i % 4, i / 4, 0.1f + i);
    pattern.buildMipLevels();
    const MipSampleParams m{0, 1};
    BitmapFloatRGB b;
    b.setSize(9, 9);
    std::vector<rgb> scratch(2);  // too small: the splat uses its own
    b.splatPattern(pattern, m, 4, 4, 2.2f, 1.7f, rgb{1, 2, 3}, scratch.data(), scratch.size(), 0, 1);
    rgb s = b.sumRGB();
    EXPECT_NEAR(s.r, 1, 1e-5);
    EXPECT_NEAR(s.g, 2, 1e-5);
    EXPECT_NEAR(s.b, 3, 1e-5);
    // Cut by the image edge, still the whole total.
    b.setSize(9, 9);
    b.splatPattern(pattern, m, 0, 8, 2.2f, 2.2f, rgb{1, 1, 1}, nullptr, 0, 0, 1);
    EXPECT_NEAR(b.sumRGB().r, 1, 1e-5);
}

TEST(ImageFilters, SplatPatternWithZeroPatternStaysFinite)
{
    BitmapFloatGray pattern;
    pattern.setSize(2, 2);  // all zero
    pattern.buildMipLevels();
    const MipSampleParams m{0, 1};
    BitmapFloatRGB b;
    b.setSize(5, 5);
    std::vector<rgb> scratch(25);
    b.splatPattern(pattern, m, 2, 2, 1.0f, 1.0f, rgb{1, 0, 2}, scratch.data(), scratch.size(), 0, 1);
    EXPECT_TRUE(allFinite(b));
    const rgb s = b.sumRGB();
    EXPECT_NEAR(s.r, 1, 1e-5);
    EXPECT_NEAR(s.g, 0, 1e-6);
    EXPECT_NEAR(s.b, 2, 1e-5);
    // The smallest footprint (edge coverage 0 on its border rows) too.
    b.setSize(5, 5);
    b.splatPattern(pattern, m, 2, 0, 0.0f, 0.0f, rgb{1, 1, 1}, nullptr, 0, 0, 1);
    EXPECT_TRUE(allFinite(b));
    EXPECT_NEAR(b.sumRGB().r, 1, 1e-5);
}

TEST(ImageFilters, WaveStep)
{
    BitmapFloatGray c, p, out;
    c.setSize(3, 3);
    c.fillGray(1);
    p.setSize(3, 3);
    p.fillGray(1);
    out.waveStep(c, p, 0.9f);
    ASSERT_EQ(out.width(), 3);
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(out.getPixelGray(i % 3, i / 3), 0.9f);

    // A single bump spreads to its wrapped neighbours; writing into the
    // previous field (the usual ping-pong) and into the current one agree.
    BitmapFloatGray cur, prev, ref;
    cur.setSize(4, 4);
    cur.setPixelGray(0, 0, 1);
    prev.setSize(4, 4);
    ref.waveStep(cur, prev, 1.0f);
    EXPECT_FLOAT_EQ(ref.getPixelGray(3, 0), 0.4f);
    EXPECT_FLOAT_EQ(ref.getPixelGray(3, 3), 0.1f);
    EXPECT_FLOAT_EQ(ref.getPixelGray(0, 0), 0.0f);
    prev.waveStep(cur, prev, 1.0f);
    BitmapFloatGray prev2;
    prev2.setSize(4, 4);
    cur.waveStep(cur, prev2, 1.0f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(prev.getPixelGray(i % 4, i / 4), ref.getPixelGray(i % 4, i / 4));
        EXPECT_FLOAT_EQ(cur.getPixelGray(i % 4, i / 4), ref.getPixelGray(i % 4, i / 4));
    }
}

TEST(ImageFilters, GrayArithmeticOnCommonSize)
{
    BitmapFloatGray a, b, mask, t;
    a.setSize(3, 2);
    a.fillGray(2);
    b.setSize(2, 3);
    b.fillGray(4);
    mask.setSize(2, 2);
    mask.fillGray(0.5f);
    a.maskPair(b, mask);
    EXPECT_FLOAT_EQ(a.getPixelGray(1, 1), 1);
    EXPECT_FLOAT_EQ(a.getPixelGray(2, 1), 2);
    EXPECT_FLOAT_EQ(b.getPixelGray(1, 1), 2);
    EXPECT_FLOAT_EQ(b.getPixelGray(1, 2), 4);

    a.addScaled(b, 0.5f);
    EXPECT_FLOAT_EQ(a.getPixelGray(0, 0), 2);
    EXPECT_FLOAT_EQ(a.getPixelGray(2, 0), 2);

    t.lerpFrom(a, b, 0.25f);
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 2);
    EXPECT_FLOAT_EQ(t.getPixelGray(0, 0), 0.75f * 2 + 0.25f * 2);
    // Into one of its own operands that must shrink.
    a.lerpFrom(a, b, 1.0f);
    ASSERT_EQ(a.width(), 2);
    EXPECT_FLOAT_EQ(a.getPixelGray(1, 1), 2);
}
