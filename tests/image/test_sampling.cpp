// Bilinear sampling, the mip chain, filtered (anisotropic) sampling and the
// bump companion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "image/bitmap_templates.h"

namespace {

// 2 x 2 float gray with rows 0, 1 / 2, 3.
void makeQuad(BitmapFloatGray& b)
{
    b.setSize(2, 2);
    b.setPixelGray(0, 0, 0);
    b.setPixelGray(1, 0, 1);
    b.setPixelGray(0, 1, 2);
    b.setPixelGray(1, 1, 3);
}

// Pixel (x, y) of a w x h float RGBA bitmap gets a value unique to it.
void makeRamp(BitmapFloatRGBA& b, int32_t w, int32_t h)
{
    b.setSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b.setPixelRGBA(x, y, rgba{float(x), float(y), float(x * y), 1.0f - 0.01f * float(x + y)});
}

}  // namespace

TEST(Sampling, BilinearWrapsAroundBothEdges)
{
    BitmapFloatGray b;
    makeQuad(b);
    EXPECT_FLOAT_EQ(b.sampleGray(0.5f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(b.sampleGray(0.0f, 0.0f), 1.5f);  // all four blended equally
    EXPECT_FLOAT_EQ(b.sampleGray(0.25f, 0.25f), 0.0f);  // a pixel centre
    EXPECT_FLOAT_EQ(b.sampleGray(1.25f, -0.75f), 0.0f);  // the same centre one tile away
    EXPECT_FLOAT_EQ(b.sampleGray(0.75f, 0.5f), 2.0f);  // between 1 and 3
    rgba c = b.sampleRGBA(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 1.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);

    // Colour classes: RGB lookups of an RGBA class leave alpha out, gray
    // lookups interpolate each tap's gray; byte gray is byte sum / 765.
    BitmapCharRGBA cb;
    cb.setSize(2, 1);
    cb.setPixelRGBA(0, 0, rgba{1, 0, 0, 0});
    cb.setPixelRGBA(1, 0, rgba{0, 0, 1, 1});
    rgba m = cb.sampleRGBA(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(m.r, 0.5f);
    EXPECT_FLOAT_EQ(m.a, 0.5f);
    EXPECT_FLOAT_EQ(cb.sampleGray(0.5f, 0.5f), 255.0f / 765.0f);

    // The two-component class: gray is the length of the interpolated vector.
    BitmapVec2d v;
    v.setSize(2, 1);
    v.setPixelRGB(0, 0, rgb{1, 0, 0});
    v.setPixelRGB(1, 0, rgb{-1, 0, 0});
    EXPECT_FLOAT_EQ(v.sampleGray(0.5f, 0.5f), 0.0f);
}

// Lookups whose coordinates come from scripts or bad derivatives stay
// inside the array.
TEST(Sampling, BilinearSurvivesAnyCoordinate)
{
    BitmapFloatGray b;
    makeQuad(b);
    const float odd[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f, 1.0e12f};
    for (float u : odd) {
        float g = b.sampleGray(u, 0.25f);
        EXPECT_TRUE(g >= 0.0f && g <= 3.0f) << u << " -> " << g;
    }
    BitmapFloatGray empty;
    EXPECT_EQ(empty.sampleGray(0.5f, 0.5f), 0.0f);
}

TEST(Sampling, MipChainOfFiveByThree)
{
    BitmapFloatRGBA b;
    makeRamp(b, 5, 3);
    ASSERT_EQ(b.buildMipLevels(), 1);
    ASSERT_EQ(b.levelCount, 3);
    EXPECT_EQ(b.levels[0], &b);
    EXPECT_EQ(b.levels[1]->width(), 2);
    EXPECT_EQ(b.levels[1]->height(), 1);
    EXPECT_EQ(b.levels[2]->width(), 1);
    EXPECT_EQ(b.levels[2]->height(), 1);
    rgba p = b.levels[1]->getPixelRGBA(1, 0);
    rgba s[4] = {b.getPixelRGBA(2, 0), b.getPixelRGBA(3, 0), b.getPixelRGBA(3, 1), b.getPixelRGBA(2, 1)};
    EXPECT_FLOAT_EQ(p.r, (s[0].r + s[1].r + s[2].r + s[3].r) / 4);
    EXPECT_FLOAT_EQ(p.g, 0.5f);
    EXPECT_FLOAT_EQ(p.b, (0 + 0 + 3 + 2) / 4.0f);
    EXPECT_FLOAT_EQ(p.a, (s[0].a + s[1].a + s[2].a + s[3].a) / 4);
    // Level 2 from the 2 x 1 level (height 1: pairs along the row).
    rgba q = b.levels[2]->getPixelRGBA(0, 0);
    EXPECT_FLOAT_EQ(q.r, (b.levels[1]->getPixelRGBA(0, 0).r + p.r) / 2);

    Bitmap** before = b.levels;
    EXPECT_EQ(b.buildMipLevels(), 1);  // built once per change
    EXPECT_EQ(b.levels, before);
    b.invalidate();
    EXPECT_EQ(b.levels, nullptr);

    BitmapCharGray one;
    one.setSize(1, 1);
    one.setPixelGray(0, 0, 0.6f);
    BitmapCharGray copy;
    copy.downsampleFrom(one);
    EXPECT_EQ(copy.width(), 1);
    EXPECT_EQ(copy.typedPixels()[0].v, one.typedPixels()[0].v);
}

TEST(Sampling, FilteredWithoutFootprintIsBilinear)
{
    BitmapFloatRGBA b;
    makeRamp(b, 8, 4);
    ASSERT_EQ(b.buildMipLevels(), 1);
    const TexCoordDeriv c{0.3f, 0.6f, 0, 0, 0, 0};
    const MipSampleParams m{0.0f, 8};
    rgba f = b.sampleRGBAFiltered(c, m), s = b.sampleRGBA(0.3f, 0.6f);
    EXPECT_FLOAT_EQ(f.r, s.r);
    EXPECT_FLOAT_EQ(f.g, s.g);
    EXPECT_FLOAT_EQ(f.b, s.b);
    EXPECT_FLOAT_EQ(f.a, s.a);
    EXPECT_FLOAT_EQ(b.sampleGrayFiltered(c, m), b.sampleGray(0.3f, 0.6f));
}

// A footprint 2 pixels wide and 8 long, shifted half a level: level 1 with
// fraction 0.5, taps along v weighted 1.3 - |e|.
TEST(Sampling, AnisotropicTapsAlongTheMajorAxis)
{
    BitmapFloatRGBA b;
    makeRamp(b, 16, 16);
    ASSERT_EQ(b.buildMipLevels(), 1);
    const TexCoordDeriv c{0.4f, 0.3f, 2.0f / 16, 0.0f, 0.0f, 8.0f / 16};
    for (int32_t maxAniso : {8, 2, 1}) {
        const MipSampleParams m{0.5f, maxAniso};
        MipLevelChoice ch = chooseMipLevel(c, m, 16, 16);
        EXPECT_EQ(ch.level, 1);
        EXPECT_NEAR(ch.fraction, 0.5f, 1e-5f);
        const int32_t n = anisoTapCount(ch, m);
        EXPECT_EQ(n, maxAniso < 4 ? maxAniso : 4);  // 8 / 2 + 0.8 -> 4, at most maxAniso
        const int32_t t = n < 2 ? 0 : n - 1;
        double sum = 0, wsum = 0;
        for (int32_t i = 0; i <= t; ++i) {
            const float e = t == 0 ? 0.0f : float(i) / float(t) - 0.5f;
            const float v = c.v + e * 0.5f;
            const float value = (1 - ch.fraction) * b.levels[1]->sampleRGBA(c.u, v).g +
                                ch.fraction * b.levels[2]->sampleRGBA(c.u, v).g;
            sum += (1.3f - std::fabs(e)) * value;
            wsum += 1.3f - std::fabs(e);
        }
        EXPECT_NEAR(b.sampleRGBAFiltered(c, m).g, sum / wsum, 1e-5) << maxAniso;
        EXPECT_NEAR(b.sampleRGBFiltered(c, m).g, sum / wsum, 1e-5) << maxAniso;
    }
    // A footprint beyond the chain samples the 1 x 1 level.
    const TexCoordDeriv huge{0.4f, 0.3f, 64, 0, 0, 64};
    const MipSampleParams m{0.0f, 8};
    EXPECT_FLOAT_EQ(b.sampleRGBAFiltered(huge, m).r, b.levels[b.levelCount - 1]->getPixelRGBA(0, 0).r);
}

// Parallel derivatives leave no footprint width: level 0, one tap, and no
// not-a-number tap count.
TEST(Sampling, ParallelAndBrokenDerivatives)
{
    BitmapFloatRGBA b;
    makeRamp(b, 16, 16);
    ASSERT_EQ(b.buildMipLevels(), 1);
    const MipSampleParams m{0.0f, 8};
    const TexCoordDeriv parallel{0.4f, 0.3f, 4.0f / 16, 0, 8.0f / 16, 0};
    MipLevelChoice ch = chooseMipLevel(parallel, m, 16, 16);
    EXPECT_EQ(ch.level, 0);
    EXPECT_EQ(ch.fraction, 0.0f);
    EXPECT_EQ(anisoTapCount(ch, m), 1);
    EXPECT_FLOAT_EQ(b.sampleRGBAFiltered(parallel, m).r, b.sampleRGBA(0.4f, 0.3f).r);

    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const TexCoordDeriv broken[] = {
        {0.4f, 0.3f, inf, 0, 0, 1}, {0.4f, 0.3f, nan, 0, 0, 0.5f}, {0.4f, 0.3f, nan, nan, nan, nan},
        {0.4f, 0.3f, 1e30f, 1e30f, 1e30f, -1e30f}, {0.4f, 0.3f, 0.5f, 0, 0, 0.25f}};
    const MipSampleParams shifts[] = {{0.0f, 8}, {nan, 8}, {1e30f, 8}, {-1e30f, 8}, {0.0f, 0}};
    for (const TexCoordDeriv& c : broken)
        for (const MipSampleParams& s : shifts) {
            MipLevelChoice k = chooseMipLevel(c, s, 16, 16);
            EXPECT_GE(k.level, 0);
            int32_t n = anisoTapCount(k, s);
            EXPECT_GE(n, 1);
            EXPECT_LE(n, s.maxAniso < 1 ? 1 : s.maxAniso);
            rgba r = b.sampleRGBAFiltered(c, s);
            EXPECT_TRUE(std::isfinite(r.r) && std::isfinite(r.a));
        }
}

TEST(Sampling, FilteredWithoutLevelsFallsBackToBilinear)
{
    BitmapFloatGray b;
    makeQuad(b);
    const TexCoordDeriv c{0.5f, 0.5f, 1, 0, 0, 1};
    EXPECT_FLOAT_EQ(b.sampleGrayFiltered(c, MipSampleParams{0, 4}), 1.5f);
}

TEST(Sampling, BumpCompanion)
{
    BitmapFloatRGB b;
    b.setSize(3, 1);
    for (int32_t x = 0; x < 3; ++x) b.setPixelRGB(x, 0, rgb{3.0f * x, 3.0f * x, 9.0f});
    ASSERT_EQ(b.raytraceInit(bitmapInitMipLevels | bitmapInitBump | bitmapInitBumpMipLevels), 1);
    BitmapVec2d* bump = b.bumpCompanion();
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->useCount(), 1);
    const float first[] = {-4, 2, 2};
    for (int32_t x = 0; x < 3; ++x) {
        rgba d = bump->getPixelRGBA(x, 0);
        EXPECT_FLOAT_EQ(d.r, first[x]) << x;
        EXPECT_FLOAT_EQ(d.g, 0.0f) << x;
    }
    EXPECT_NE(bump->levels, nullptr);
    EXPECT_EQ(b.buildBump(), 1);  // already built

    b.invalidate();  // the companion survives, emptied
    EXPECT_EQ(b.bumpCompanion(), bump);
    EXPECT_FALSE(bump->hasPixels());
    EXPECT_EQ(b.buildBump(), 1);
    EXPECT_FLOAT_EQ(bump->getPixelRGBA(0, 0).r, -4.0f);

    BitmapFloatRGB empty;
    EXPECT_EQ(empty.buildBump(), 0);
}
