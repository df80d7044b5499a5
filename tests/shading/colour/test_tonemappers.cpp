// Tone mappers: curves at known values, forward-inverse round trips, the
// settings compile with its neutrality test, and the depth range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "image/bitmap_templates.h"
#include "shading/colour/tonemappers.h"

namespace {

// Exercises the tone mappers both as buildToneMapper compiles them from settings and as objects
// constructed directly with chosen parameters. Mapping works in place, so a test fills an array,
// maps it and reads the result from the same array. Built owns the pool handed to the builder, and
// its mappers are used only while it is in scope; the tests delete none of them. Wrappers such as
// tables, mixes and reversals hold pointers to mappers that the test keeps alive beside them.
struct Built {
    MultiAllocator<char> pool{65536, 256};
    ToneMapper* build(float a, float b, int32_t kind)
    {
        ToneMapperSettings s;
        s.a = a;
        s.b = b;
        s.kind = kind;
        ToneMapper* t = buildToneMapper(s, pool);
        EXPECT_NE(t, nullptr);
        return t;
    }
};

}  // namespace

TEST(ToneMappers, CompileAndNeutrality)
{
    Built b;
    EXPECT_TRUE(b.build(1, 1, 2)->isLinear());
    EXPECT_TRUE(b.build(5, 7, 1)->isLinear());
    EXPECT_TRUE(b.build(3, 3, 8)->isLinear());   // empty keyword slot
    EXPECT_TRUE(b.build(3, 3, 99)->isLinear());
    EXPECT_FALSE(b.build(1, 1, 6)->isLinear());  // limitDr is never neutral
    for (int k : {2, 4, 12, 13}) EXPECT_TRUE(isNeutralToneMapper(ToneMapperSettings{1, 1, k})) << k;
    // The exponential curves bend at parameter 1 too: 1 - e^-c is not c.
    for (int k : {3, 5, 6, 7, 10}) EXPECT_FALSE(isNeutralToneMapper(ToneMapperSettings{1, 1, k})) << k;
    // A gain of 2 doubles every value even with the exponent at 1, so one parameter away from 1 is
    // enough to lose neutrality.
    EXPECT_FALSE(isNeutralToneMapper(ToneMapperSettings{2, 1, 2}));
    // Parameters that would divide by zero give the linear mapper.
    for (int k : {2, 3, 4, 5, 12, 13}) EXPECT_TRUE(b.build(2, 0, k)->isLinear()) << k;
    for (int k : {12, 13}) EXPECT_TRUE(b.build(0, 2, k)->isLinear()) << k;

    // The gain comes before the root: 0.5 x 2 = 1 stays 1, and 0.25 x 2 = 0.5 is raised to 1 /
    // 2.2. A negative input must come out as 0, since a fractional power of it would be NaN.
    ToneMapper* g = b.build(2, 2.2f, 2);
    float c[3] = {0.5f, 0.25f, -1.0f};
    g->mapRgb(c);
    EXPECT_NEAR(c[0], 1.0f, 1e-6f);
    EXPECT_NEAR(c[1], std::pow(0.5f, 1 / 2.2f), 1e-6f);
    EXPECT_EQ(c[2], 0.0f);
    auto* ge = dynamic_cast<tm_gamma_exposure*>(g);
    ASSERT_NE(ge, nullptr);
    EXPECT_NEAR(ge->p, 1 / 2.2f, 1e-7f);
    auto* ex = dynamic_cast<tm_exp_exposure*>(b.build(3, 0.5f, 3));
    ASSERT_NE(ex, nullptr);
    // The compiled mapper holds the rate negated, the same sign the direct construction in the
    // next test uses.
    EXPECT_EQ(ex->k, -0.5f);
    // Gamma 2 takes the root, as "gamma" does; alpha gamma 0.5 squares.
    auto* ga = dynamic_cast<tm_gamma_alpha*>(b.build(0.5f, 2.0f, 12));
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(ga->g, 0.5f);
    EXPECT_EQ(ga->h, 2.0f);
}

TEST(ToneMappers, CurvesAtKnownValues)
{
    tm_exp_exposure e(1.0f, -1.0f);
    float c[3] = {1, 1, 1};
    e.mapRgb(c);
    // 1 - e^-1 = 0.6321206.
    EXPECT_NEAR(c[0], 0.6321206f, 1e-6f);
    float d[3] = {1, 0, 2};
    e.inverseRgb(d);
    // The curve approaches 1 without reaching it, so inverting 1 or more has no finite answer. The
    // result is a large finite cap, which keeps infinities and NaNs out of later arithmetic.
    EXPECT_EQ(d[0], 3.4028233e32f);
    EXPECT_EQ(d[1], 0.0f);
    EXPECT_EQ(d[2], 3.4028233e32f);

    tm_limitdr l(1.0f);
    float a[3] = {0.5f, 3, 1};
    l.mapRgb(a);
    EXPECT_EQ(a[0], 0.5f);
    EXPECT_EQ(a[1], 1.0f);
    float id[3] = {7, 8, 9};
    // A clamp discards what lay above the limit, so its inverse passes values through, even 9 with
    // a limit of 1.
    l.inverseRgb(id);
    EXPECT_EQ(id[2], 9.0f);

    tm_v_limitdr vl(1.0f);
    float v[3] = {3, 3, 0};
    vl.mapRgb(v);
    // One factor scales the whole colour: the mean of 3, 3, 0 is 2, so a limit of 1 halves it.
    // Channel ratios survive, and a single channel may still exceed the limit.
    EXPECT_EQ(v[0], 1.5f);
    EXPECT_EQ(v[1], 1.5f);
    EXPECT_EQ(v[2], 0.0f);

    tm_desaturate full(1.0f);
    float r[4] = {1, 0, 0, 0.25f};
    full.mapRgba(r);
    EXPECT_FLOAT_EQ(r[0], 1 / 3.0f);
    EXPECT_FLOAT_EQ(r[2], 1 / 3.0f);
    EXPECT_EQ(r[3], 0.25f);
    // Full desaturation has no inverse: the colour comes back unchanged.
    float back[3] = {0.2f, 0.4f, 0.9f};
    full.inverseRgb(back);
    EXPECT_EQ(back[0], 0.2f);
    EXPECT_EQ(back[2], 0.9f);

    // Here the exponents are given directly, colour first: 0.5^2 = 0.25, while alpha 0.25 becomes
    // its square root, 0.5.
    tm_gamma_alpha gal(2.0f, 0.5f);
    float ga[4] = {0.5f, -1, 1, 0.25f};
    gal.mapRgba(ga);
    EXPECT_EQ(ga[0], 0.25f);
    EXPECT_EQ(ga[1], 0.0f);
    EXPECT_EQ(ga[3], 0.5f);
    float rgb[3] = {0.5f, 0.5f, 0.5f};
    gal.mapRgb(rgb);  // through RGBA with alpha 1
    EXPECT_EQ(rgb[0], 0.25f);

    tm_linear lin;
    float la[4] = {2, 3, 4, 5};
    lin.mapRgba(la);
    EXPECT_EQ(la[3], 5.0f);
}

TEST(ToneMappers, TablesMixesAndReverse)
{
    // The constructor takes the exponent first and the gain second, the reverse of the settings
    // order, so this mapper is sqrt(2c).
    tm_gamma_exposure a(0.5f, 2.0f);
    tm_limitdr b(1.0f);
    ToneMapper* list[2] = {&a, &b};
    tm_table t(2, list);
    float c[3] = {0.125f, 2.0f, 0.0f};
    t.mapRgb(c);
    EXPECT_NEAR(c[0], 0.5f, 1e-6f);  // B(A(0.125)) = min(1, sqrt(0.25))
    EXPECT_EQ(c[1], 1.0f);           // sqrt(4) = 2, then limited
    float d[3] = {0.5f, 1.0f, 0.0f};
    t.inverseRgb(d);                 // A^-1(B^-1(c))
    EXPECT_NEAR(d[0], 0.125f, 1e-6f);
    EXPECT_NEAR(d[1], 0.5f, 1e-6f);

    tm_linear l1, l2;
    tone_mapper_ptr_weight entries[2];
    // A default entry has full weight, so an entry that sets only its mapper contributes
    // undiminished.
    for (auto& e : entries) EXPECT_EQ(e.weight[1], 1.0f);
    entries[0] = tone_mapper_ptr_weight{{0.5f, 0.5f, 0.5f}, &l1};
    entries[1] = tone_mapper_ptr_weight{{0.5f, 0.5f, 0.5f}, &l2};
    tm_mix m(2, entries);
    float x[4] = {0.2f, 0.4f, 0.8f, 0.3f};
    m.mapRgba(x);
    EXPECT_FLOAT_EQ(x[0], 0.2f);
    EXPECT_FLOAT_EQ(x[2], 0.8f);
    // The weights apply to the colour channels only. Colour gives 0.5 x 0.2 twice, or 0.2, but the
    // alphas are summed unweighted: 0.3 + 0.3 = 0.6.
    EXPECT_FLOAT_EQ(x[3], 0.6f);

    tm_reverse rev(&a);
    float y[3] = {1, 1, 1};
    rev.mapRgb(y);  // A's inverse: 1^2 / 2
    EXPECT_FLOAT_EQ(y[0], 0.5f);
    rev.inverseRgb(y);
    EXPECT_FLOAT_EQ(y[0], 1.0f);
}

TEST(ToneMappers, ForwardThenInverseRoundTrips)
{
    Built b;
    struct Kind {
        float a, b;
        int32_t kind;
    } kinds[] = {{1, 1, 1}, {2, 2.2f, 2}, {1.5f, 1.3f, 3}, {0.7f, 1.8f, 4}, {2.0f, 0.6f, 5},
                 {0, 0.4f, 10}, {0.5f, 2.2f, 12}, {1.7f, 0.45f, 13}};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0.01f, 1.5f);
    for (const Kind& k : kinds) {
        ToneMapper* t = b.build(k.a, k.b, k.kind);
        tm_reverse rev(t);
        for (ToneMapper* m : {t, static_cast<ToneMapper*>(&rev)}) {
            // Reversed, the inverse runs first. An input above a curve's ceiling, such as 1.5
            // against a ceiling of 1, would hit the cap and could not come back.
            if (m == &rev && k.kind != 2 && k.kind != 12) continue;  // reversed curves with a bounded range
            for (int i = 0; i < 1000; ++i) {
                // Alpha stays at or below 0.9, while colours reach 1.5 to cover values above 1.
                float c[4] = {u(rng), u(rng), u(rng), u(rng) * 0.6f};
                float x[4] = {c[0], c[1], c[2], c[3]};
                m->mapRgba(x);
                m->inverseRgba(x);
                // The tolerance grows with the value: about 2e-4 near 0 and 5e-4 at 1.5.
                for (int j = 0; j < 4; ++j) ASSERT_NEAR(x[j], c[j], 2e-4f * (1 + c[j])) << k.kind << " " << j;
            }
        }
    }
}

TEST(ToneMappers, DepthRange)
{
    tm_z z;
    // The ends arrive in descending order, so they are swapped together with their output values:
    // depth 2 still gives 1 and depth 5 gives 0. Depths outside the range clamp to the nearer
    // end's value.
    z.setRange(0, 5.0f, 2.0f, 0.0f, 1.0f);
    EXPECT_EQ(z.near, 2.0f);
    EXPECT_EQ(z.far, 5.0f);
    EXPECT_EQ(z.start, 1.0f);
    EXPECT_EQ(z.end, 0.0f);
    EXPECT_FLOAT_EQ(z.mapDepth(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(z.mapDepth(3.5f), 0.5f);
    EXPECT_FLOAT_EQ(z.mapDepth(9.0f), 0.0f);
    EXPECT_FLOAT_EQ(z.mapDepth(0.0f), 1.0f);
    // An empty range at zero is widened to 0..1 with equal outputs, which avoids dividing by zero
    // and yields the constant 0.3.
    z.setRange(0, 0.0f, 0.0f, 0.3f, 0.9f);
    EXPECT_EQ(z.near, 0.0f);
    EXPECT_EQ(z.far, 1.0f);
    EXPECT_EQ(z.start, 0.3f);
    EXPECT_EQ(z.end, 0.3f);
    z.setRange(0, 4.0f, 4.0f, 0.3f, 0.9f);  // equal non-zero ends: start takes the end value
    EXPECT_EQ(z.start, 0.9f);
    EXPECT_EQ(z.far, 1.0f);
    // Inverse depth: 1/x, with the far end at 1/far.
    z.setRange(1, 1.0f, 4.0f, 0.0f, 1.0f);
    // Reciprocals reverse the order: distance 4 becomes the near end 0.25 with output 1, and
    // distance 1 the far end with output 0. Distance 2 gives 1 - 0.25 / 0.75 = 2/3.
    EXPECT_FLOAT_EQ(z.near, 0.25f);
    EXPECT_FLOAT_EQ(z.far, 1.0f);
    EXPECT_FLOAT_EQ(z.mapDepth(2.0f), 1.0f - (0.5f - 0.25f) / 0.75f);
    // The reciprocal of a huge distance is almost 0, below the near end, so it clamps to that
    // end's output.
    EXPECT_EQ(z.mapDepth(3.4028235e38f), 1.0f);
    // Logarithmic: log(x + 1).
    z.setRange(2, 0.0f, std::exp(1.0f) - 1.0f, 0.0f, 2.0f);
    // log(e^0.5) = 0.5 is halfway along the range 0..1, hence half of the output span of 2.
    EXPECT_NEAR(z.mapDepth(std::exp(0.5f) - 1.0f), 1.0f, 1e-5f);
    // An unbounded far end leaves the distance unscaled, capped.
    z.setRange(0, 1.0f, 3.4028235e38f, 0.0f, 1.0f);
    EXPECT_EQ(z.mapDepth(11.0f), 10.0f);
    EXPECT_EQ(z.mapDepth(3.4028235e38f), 3.4028233e32f);
    float c[4] = {2, 3, 4, 0.5f};
    z.mapRgba(c);
    // Colour channels are treated as depths, 2 - 1 = 1, and alpha passes through.
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[3], 0.5f);
}

TEST(ToneMappers, BitmapsAndPixels)
{
    tm_limitdr limit(0.5f);
    BitmapFloatRGBA b;
    b.setSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) b.setPixelRGBA(x, y, rgba{0.25f * float(x), 1.0f, 0.1f, 0.75f});
    limit.mapBitmap(b);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            rgba p = b.getPixelRGBA(x, y);
            EXPECT_EQ(p.r, std::fmin(0.25f * float(x), 0.5f));
            EXPECT_EQ(p.g, 0.5f);
            // Alpha 0.75 exceeds the limit of 0.5 and must still survive, as only colour is
            // limited.
            EXPECT_EQ(p.a, 0.75f);
        }
    const float c[4] = {2.0f, 0.5f, 0.25f, 1.0f};
    tm_linear lin;
    // The packing is alpha, red, green, blue from the top byte down. Red 2 saturates to ff, and
    // fractions truncate: 0.5 x 255 = 127.5 gives 7f, and 0.25 x 255 = 63.75 gives 3f.
    EXPECT_EQ(lin.mapToPixel(c), 0xffff7f3fu);
    EXPECT_EQ(limit.mapToPixel(c), 0xff7f7f3fu);
}
