/*
 * Checks the arithmetic done for each sample: RGBE packing, the record of colour and scalar slots,
 * id colours, adaptive sample counts and small sampling functions. A record's layout lists its
 * active slots, and recordWithSlots builds such a layout by hand over zeroed memory. Tests that
 * need random values bring their own RanmarGenerator, so their sequences repeat from run to run.
 * The adaptive statistics only point at the generator, which has to be set before offsets are
 * drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/idcolour.h"
#include "core/ranmar.h"
#include "core/samplechannels.h"

namespace {

SampleChannels recordWithSlots(std::initializer_list<int> colours, std::initializer_list<int> scalars)
{
    SampleChannels s;
    // Clears the whole record, layout included, so the layout has to be set after it.
    std::memset(&s, 0, sizeof s);
    s.layout = ChannelLayout::empty();
    // Nothing checks the count here; a caller must not list more slots than the layout has room
    // for.
    for (int c : colours) s.layout.colourSlot[s.layout.colourCount++] = static_cast<uint8_t>(c);
    for (int c : scalars) s.layout.scalarSlot[s.layout.scalarCount++] = static_cast<uint8_t>(c);
    return s;
}

}  // namespace

TEST(Rgbe, EncodesAndDecodesTheRadiancePacking)
{
    uint8_t e[4];
    // The largest component sets the exponent: 1.0 is 0.5 * 2^1, stored as 1 + 128 = 129. The
    // mantissas are 0.5 * 256 = 128, then 64 and 32.
    rgbeEncode(1.0f, 0.5f, 0.25f, e);
    EXPECT_EQ(e[0], 128);
    EXPECT_EQ(e[1], 64);
    EXPECT_EQ(e[2], 32);
    EXPECT_EQ(e[3], 129);
    float r, g, b;
    rgbeDecode(e, r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 0.25f);

    // Black, tiny values and negative components.
    struct { float r, g, b; } zeros[] = {{0, 0, 0}, {1e-33f, 0, 0}, {-1.0f, -2.0f, 0.0f}, {NAN, 0, 0}};
    for (const auto& z : zeros) {
        rgbeEncode(z.r, z.g, z.b, e);
        // The OR is 0 only when all four bytes are 0.
        EXPECT_EQ(e[0] | e[1] | e[2] | e[3], 0);
    }
    // A negative component becomes 0 beside a positive one; 2.0 is 0.5 * 2^2, so its mantissa is
    // 128 again.
    rgbeEncode(-1.0f, 2.0f, 0.0f, e);
    EXPECT_EQ(e[0], 0);
    EXPECT_EQ(e[1], 128);

    // Every mantissa stays a byte, whatever the largest component.
    for (float v = 1e-30f; v < 1e38f; v *= 1.37f) {
        rgbeEncode(v, v * 0.999f, 0.0f, e);
        // The largest component is scaled into 0.5 to 1, so its byte is at least 128 and one lost
        // step is at most 1/128 of the value.
        EXPECT_GE(e[0], 128) << v;
        rgbeDecodeChecked(e, r, g, b);
        EXPECT_NEAR(r / v, 1.0f, 1.0f / 128) << v;
    }
    rgbeEncode(INFINITY, 1.0f, 0.0f, e);
    EXPECT_EQ(e[3], 255);

    // Exponent byte 0 is black only for the checked form.
    const uint8_t z[4] = {10, 20, 30, 0};
    rgbeDecodeChecked(z, r, g, b);
    EXPECT_EQ(r + g + b, 0.0f);
    rgbeDecode(z, r, g, b);
    // The unchecked form applies 2^(0 - 128 - 8) to the mantissa 10, a tiny value but not zero.
    EXPECT_EQ(r, std::ldexp(10.0f, -136));
}

TEST(SampleChannels, ActiveOperationsTouchOnlyTheLayoutsSlots)
{
    SampleChannels s = recordWithSlots({0, 1, 12}, {1});
    for (float& v : s.colour) v = 7.0f;
    s.scalar[0] = s.scalar[1] = 7.0f;
    s.fill(2.0f);
    EXPECT_EQ(s.slot(12)[2], 2.0f);
    EXPECT_EQ(s.slot(2)[0], 7.0f);   // not active
    EXPECT_EQ(s.scalar[0], 7.0f);    // not active
    EXPECT_EQ(s.scalar[1], 2.0f);
    s.scaleActive(3.0f);
    EXPECT_EQ(s.slot(1)[1], 6.0f);
    EXPECT_EQ(s.slot(3)[1], 7.0f);

    SampleChannels t = recordWithSlots({}, {});
    for (float& v : t.colour) v = -1.0f;
    // Takes over the layout as well, hence the three colour slots, while slots outside it keep
    // their -1.
    t.copyActive(s);
    EXPECT_EQ(t.layout.colourCount, 3);
    EXPECT_EQ(t.slot(12)[0], 6.0f);
    EXPECT_EQ(t.slot(2)[0], -1.0f);
    t.addActive(s);
    // The copied 6 plus the 6 added from s.
    EXPECT_EQ(t.slot(0)[0], 12.0f);
    EXPECT_EQ(t.scalar[1], 12.0f);

    s.reset(0.5f);
    // Scalar 0 is not in the layout, so reset, unlike fill, is not limited to active slots.
    EXPECT_EQ(s.scalar[0], 0.5f);
    EXPECT_EQ(s.slot(0)[0], 0.0f);

    // A damaged layout never reaches past the record.
    SampleChannels d = recordWithSlots({200}, {9});
    // The count is far above the one slot listed, and slot 200 and scalar 9 lie outside the
    // record. No value is compared; the calls only have to stay within the record.
    d.layout.colourCount = 99;
    d.fill(1.0f);
    d.scaleActive(2.0f);
}

TEST(SampleChannels, LightingAndGeometry)
{
    SampleChannels s = recordWithSlots({0}, {0, 1});
    s.resetLighting();
    // Texture multiplies the light, so its neutral value is 1 and not 0.
    EXPECT_EQ(s.slot(slotTexture)[0], 1.0f);
    s.slot(slotTexture)[1] = 0.5f;
    for (int k = 0; k < 3; ++k) {
        s.slot(slotDirect)[k] = 1.0f;
        s.slot(slotIndirect)[k] = 2.0f;
        s.slot(slotCaustics)[k] = 3.0f;
    }
    SampleHitData hit{4.0f, {1, 2, 3}, {0, 0, -1}};
    s.sumComponents(hit);
    // Direct, indirect and caustics add up to 6 and are multiplied by the texture: 6 * 1 here and
    // 6 * 0.5 = 3 in the next component.
    EXPECT_EQ(s.slot(slotRGB)[0], 6.0f);
    EXPECT_EQ(s.slot(slotRGB)[1], 3.0f);
    // Normals are stored as n * 0.5 + 0.5, so -1 becomes 0 and 0 becomes 0.5.
    EXPECT_EQ(s.slot(slotNormal)[2], 0.0f);
    EXPECT_EQ(s.slot(slotNormal)[0], 0.5f);
    EXPECT_EQ(s.scalar[1], 4.0f);
    EXPECT_EQ(s.slot(slotHitPosition)[1], 2.0f);
    s.addDepth(1.0f);
    EXPECT_EQ(s.scalar[1], 5.0f);

    SampleHitData miss{kSampleMissDistance, {1, 2, 3}, {0, 1, 0}};
    s.setHitPosition(miss);
    EXPECT_EQ(s.slot(slotHitPosition)[0] + s.slot(slotHitPosition)[1] + s.slot(slotHitPosition)[2], 0.0f);
    s.setGeometry(miss);
    s.addDepth(1.0f);
    // The miss distance is a marker, so addDepth leaves it as it is.
    EXPECT_EQ(s.scalar[1], kSampleMissDistance);

    s.setSingle(hit, {0.1f, 0.2f, 0.3f}, slotLuminosity, 0.25f);
    EXPECT_EQ(s.slot(slotLuminosity)[2], 0.3f);
    EXPECT_EQ(s.slot(slotRGB)[1], 0.2f);
    EXPECT_EQ(s.scalar[0], 0.25f);

    s.multiplyColour({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(s.slot(slotLuminosity)[2], 0.6f);
    EXPECT_EQ(s.slot(slotDirect)[0], 1.0f);  // lighting slots stay

    s.slot(slotObjectId)[0] = -5.0f;
    s.scalar[0] = -1.0f;
    // Colour slots are raised to the given -2, but scalar 0 stops at 0.
    s.clampBelow(-2.0f);
    EXPECT_EQ(s.slot(slotObjectId)[0], -2.0f);
    EXPECT_EQ(s.scalar[0], 0.0f);

    SampleChannels layer = recordWithSlots({}, {});
    for (float& v : layer.colour) v = 1.0f;
    layer.scalar[0] = 0.5f;
    const float before8 = s.slot(8)[0], before9 = s.slot(9)[0];
    s.scalar[0] = 0.5f;
    s.accumulateLayer(layer);
    EXPECT_EQ(s.slot(8)[0], before8 + 1.0f);
    EXPECT_EQ(s.slot(9)[0], before9);
    // Scalar 0 is multiplied, 0.5 * 0.5, while slot 8 is summed and slot 9 is left alone.
    EXPECT_EQ(s.scalar[0], 0.25f);

    SampleChannels* arr = SampleChannels::allocArray(3, s);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr[2].layout.scalarCount, 2);
    // The array is released with free, so records from allocArray must not be deleted.
    std::free(arr);
    // This count times the record size does not fit in size_t; the result has to be null and not a
    // block that is too small.
    EXPECT_EQ(SampleChannels::allocArray(static_cast<size_t>(-1) / 8, s), nullptr);
}

TEST(ColourHelpers, SpectralWeightsTextAndRandomColours)
{
    const Vec3f w = spectralWeights(0.5f);
    EXPECT_EQ(w.y, 3.1594615f);
    EXPECT_NEAR(w.x, 1.32f, 0.01f);
    EXPECT_NEAR(w.z, 1.32f, 0.01f);
    EXPECT_GT(spectralWeights(0.3333f).x, spectralWeights(0.3333f).y);

    char buf[64];
    EXPECT_STREQ(vec3ToString({1.5f, -2.0f, 0.125f}, buf, sizeof buf), "(1.5,-2,0.125)");
    char tiny[4];
    // Three characters and the terminator fill the four bytes.
    EXPECT_STREQ(vec3ToString({1.5f, 2.0f, 3.0f}, tiny, sizeof tiny), "(1.");

    const Vec3f a = randomColourFor(1234), b = randomColourFor(1234), c = randomColourFor(1235);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    uint8_t list[4] = {};
    int32_t n = 0;
    // The return value is the index of the byte in the list; adding 7 again finds index 0 and
    // leaves n at 2.
    EXPECT_EQ(addUniqueByte(list, n, 7), 0);
    EXPECT_EQ(addUniqueByte(list, n, 9), 1);
    EXPECT_EQ(addUniqueByte(list, n, 7), 0);
    EXPECT_EQ(n, 2);
}

// Id buffers: a name gives the same id in every run (FNV-1a's published
// values), an id one colour that an 8-bit file keeps exactly, and no two of
// the first 4096 ids the same colour.
TEST(SampleHelpers, IdColours)
{
    // With no bytes to hash, the result is the FNV-1a start value.
    EXPECT_EQ(idOfName(""), 0x811c9dc5u);
    EXPECT_EQ(idOfName("a"), 0xe40c292cu);
    EXPECT_EQ(idOfName("foobar"), 0xbf9cf968u);
    // The second argument is the hash to continue from, so hashing in pieces equals hashing the
    // joined name.
    EXPECT_EQ(idOfName("bar", idOfName("foo")), idOfName("foobar"));
    EXPECT_EQ(idColour(0), (Vec3f{0, 0, 0}));
    std::set<uint32_t> seen;
    for (uint32_t id = 1; id <= 4096; ++id) {
        const Vec3f c = idColour(id);
        EXPECT_EQ(c, idColour(id));
        uint32_t packed = 0;
        for (int k = 0; k < 3; ++k) {
            const float byte = c[k] * 255.0f;
            // Times 255 every component has to be a whole number, and dividing that byte by 255
            // has to give the same float back.
            ASSERT_EQ(byte, std::round(byte)) << id;
            ASSERT_EQ(float(uint8_t(byte)) / 255.0f, c[k]) << id;
            packed = packed << 8 | uint32_t(byte);
        }
        // Black belongs to id 0.
        EXPECT_NE(packed, 0u) << id;
        seen.insert(packed);
    }
    EXPECT_EQ(seen.size(), 4096u);
}

TEST(AdaptiveSampleStats, CountsFromSettings)
{
    struct Case {
        AdaptiveSampleSettings s;
        float q, b;
        bool boost;
        int32_t minCount, maxCount;
    } cases[] = {
        {{4, 16, 0.01f}, 1.0f, 0.0f, false, 4, 16},
        {{4, 16, 0.01f}, 0.5f, 0.0f, false, 2, 8},
        {{4, 4, 0.01f}, 1.0f, 0.0f, false, 4, 4},
        {{8, 4, 0.01f}, 1.0f, 0.0f, false, 8, 8},   // maximum below minimum: the minimum
        {{0, 0, 0.01f}, 1.0f, 0.0f, false, 1, 1},   // at least one sample
        {{4, 16, 0.01f}, 1.0f, 0.0f, true, 5, 16},  // 4 * (1 + 4/12) = 5.33
        {{1, 16, 0.01f}, 1.0f, 0.0f, true, 2, 16},  // 1 * (1 + 0.75/0.75*1.5) = 2.5
        {{4, 16, 0.01f}, 1.0f, 0.9f, false, 4, 16},
        {{2000000000, 2100000000, 0.01f}, 1.0f, 0.99f, false, 2000000000, 2100000000},
    };
    for (const Case& c : cases) {
        AdaptiveSampleStats st;
        // Quality scales both counts, so 0.5 turns 4 and 16 into 2 and 8. The last row sits close
        // to the int32 limit of 2147483647, where the counts have to come through unchanged.
        st.init(c.s, c.q, c.b, c.boost);
        EXPECT_EQ(st.minCount, c.minCount) << c.s.minimum << " " << c.q << " " << c.boost;
        EXPECT_EQ(st.maxCount, c.maxCount) << c.s.minimum << " " << c.q;
    }
    AdaptiveSampleStats st;
    st.init({4, 16, 0.01f}, 0.5f, 0.0f, false);
    // The threshold is divided by the squared quality, 0.01 / 0.25 = 0.04, and the jitter is
    // scaled by its cube.
    EXPECT_FLOAT_EQ(st.threshold, 0.04f);
    EXPECT_FLOAT_EQ(st.jitterScale, 0.5f * 0.5f * 0.5f);
}

TEST(AdaptiveSampleStats, StopsOnLowVariance)
{
    RanmarGenerator gen(99);
    AdaptiveSampleStats st;
    st.init({2, 8, 0.001f}, 1.0f, 0.0f, false);
    st.generator = &gen;
    st.drawOffsets();
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    EXPECT_TRUE(st.needsMore());
    st.addSample(grey);
    // One sample is below the minimum of 2, so the variance does not matter yet.
    EXPECT_TRUE(st.needsMore());
    st.addSample(grey);
    EXPECT_FALSE(st.needsMore());  // no variance at all
    float m[3];
    st.mean(m);
    EXPECT_EQ(m[0], 0.5f);

    // Noisy samples run up to the maximum.
    st.init({2, 8, 0.001f}, 1.0f, 0.0f, false);
    int n = 0;
    while (st.needsMore()) {
        // Alternates 0 and 1, so the variance stays far above the threshold and only the maximum
        // ends the loop.
        const float v = (n++ & 1) ? 1.0f : 0.0f;
        const float s[3] = {v, v, v};
        st.addSample(s);
    }
    EXPECT_EQ(st.count, 8);
    // A single sample gives no variance estimate, and the huge value returned for it cannot pass
    // as low variance.
    EXPECT_EQ(sampleVariance(st.sum, st.sumSquares, 1), kSampleMissDistance);
}

TEST(AdaptiveSampleStats, StratifiedOffsets)
{
    RanmarGenerator gen(7);
    AdaptiveSampleStats st;
    st.init({4, 4, 0.0f}, 1.0f, 0.0f, false);
    st.stratified = true;
    st.generator = &gen;
    st.drawOffsets();
    // Drawn once and shared by all strata: sample i lands at (i + j) / 4, one in each quarter.
    const float j = st.stratumOffset;
    EXPECT_FLOAT_EQ(st.offset[1], j / 4.0f);
    const float s[3] = {0, 0, 0};
    for (int i = 1; i < 4; ++i) {
        st.addSample(s);
        EXPECT_FLOAT_EQ(st.offset[1], (i + j) / 4.0f);
        EXPECT_GE(st.offset[0], 0.0f);
        EXPECT_LT(st.offset[0], 1.0f);
    }
}

TEST(Halton, IncrementalRadicalInverse)
{
    RanmarGenerator gen;
    // The binary digits of 1, 2, 3 and so on, mirrored at the point: 3 is 11 and gives 0.75, 4 is
    // 100 and gives 0.125. The previous value is the only state passed along.
    const float base2[] = {0.5f, 0.25f, 0.75f, 0.125f, 0.625f, 0.375f, 0.875f};
    float x = 0.0f;
    for (float expect : base2) {
        x = haltonNextBase2(gen, x);
        EXPECT_FLOAT_EQ(x, expect);
    }
    const float base3[] = {1.0f / 3, 2.0f / 3, 1.0f / 9, 4.0f / 9, 7.0f / 9, 2.0f / 9};
    x = 0.0f;
    for (float expect : base3) {
        x = haltonNextBase3(gen, x);
        EXPECT_NEAR(x, expect, 1e-6f);
    }
    // A start at 1 cannot step: a generator value in [0, 1) comes back.
    const float y = haltonNextBase2(gen, 1.0f);
    EXPECT_GE(y, 0.0f);
    EXPECT_LT(y, 1.0f);
}

TEST(SurvivalAndFresnel, Values)
{
    RanmarGenerator gen(3);
    // A weight above the limit always survives and comes back capped at 1.
    EXPECT_EQ(survivalWeight(2.0f, 1.0f, gen), 1.0f);
    int kept = 0;
    for (int i = 0; i < 1000; ++i) {
        const float w = survivalWeight(0.25f, 1.0f, gen);
        EXPECT_TRUE(w == 0.0f || w == 0.25f);
        kept += w > 0.0f;
    }
    // About 250 of 1000 should survive with a deviation near 14, so the limits lie about five
    // deviations away.
    EXPECT_GT(kept, 180);
    EXPECT_LT(kept, 320);

    Vec3f out{};
    EXPECT_TRUE(survivalScaleColour({1, 2, 3}, 2.0f, 0.5f, out, 1.0f, gen));
    // Survival is certain at 2.0, so the colour is only scaled by 0.5.
    EXPECT_EQ(out, (Vec3f{0.5f, 1.0f, 1.5f}));
    bool any = false;
    for (int i = 0; i < 100 && !any; ++i)
        any = survivalScaleColour({1, 2, 3}, 0.5f, 1.0f, out, 1.0f, gen);
    EXPECT_TRUE(any);
    // The loop stops at the first survivor, whose colour is divided by its chance of 0.5 to make
    // up for the dropped ones.
    EXPECT_EQ(out, (Vec3f{2.0f, 4.0f, 6.0f}));

    // Head-on the reflectance is ((1.5 - 1) / (1.5 + 1))^2 = 0.04.
    EXPECT_NEAR(fresnelDielectric(1.0f, 1.5f), 0.04f, 1e-6f);
    // The term under the root, 0.444 - 1 + 0.04, is negative, and the function returns 0 for that
    // case.
    EXPECT_EQ(fresnelDielectric(0.2f, 1.0f / 1.5f), 0.0f);
    EXPECT_EQ(fresnelDielectric(0.5f, 0.0f), 0.0f);
    // With cosine 1 and ratio 0 the root is 0 and the usual formula reaches 0 / 0, so this input
    // needs its own handling.
    EXPECT_FALSE(std::isnan(fresnelDielectric(1.0f, 0.0f)));
    EXPECT_NEAR(fresnelDielectric(0.0f, 1.5f), 1.0f, 1e-6f);  // grazing
}
