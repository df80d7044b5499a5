/*
 * Checks the render settings record: its defaults, the helpers that derive working values from it,
 * and the copy an instance owns after reset. The defaults are tested by dumping a record as text,
 * collecting the lines into a map by name, and comparing the maps of a new record and of one
 * overwritten and then reset. Fields that the dump leaves out are compared directly. The other
 * tests change a few fields of a fresh record and look at what the helpers return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"

namespace {

// Collects the dump's lines by name.
class DumpCapture : public PGTextStream {
public:
    DumpCapture() : PGTextStream(nullptr) {}
    // Text is gathered until endLine, since one line may arrive in several pieces.
    void write(const char* text) override { line += text ? text : ""; }
    void endLine(int) override
    {
        // Splits at the first " = ", so a value may itself contain one. Lines without it are
        // dropped, and a repeated name keeps its last value.
        size_t eq = line.find(" = ");
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 3);
        line.clear();
    }
    std::string line;
    std::map<std::string, std::string> values;
};

// Overwrites every byte of a plain run of members, [from, to).
template <class A, class B>
void scribble(A* from, B* to, uint8_t pattern)
{
    char* begin = reinterpret_cast<char*>(from);
    char* end = reinterpret_cast<char*>(to);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_LT(begin, end);
    std::memset(begin, pattern, size_t(end - begin));
}

// Every field scribbled over, then `setDefaults`: the record dumps exactly
// as a new one does, and the fields no keyword shows are back as well. Two
// patterns, so that a field left alone shows whatever its default.
TEST(RenderSettings, SetDefaultsRewritesEveryField)
{
    RenderSettings fresh;
    DumpCapture want;
    dumpRenderSettings(want, fresh);
    // Guards against a dump that yields little or nothing, which would make the comparisons below
    // pass without meaning.
    ASSERT_GT(want.values.size(), 50u);
    for (const uint8_t pattern : {uint8_t(0x5A), uint8_t(0xA5)}) {
        SCOPED_TRACE(int(pattern));
        RenderSettings s;
        // The raw runs stop short of the text members outputTo and renderInfo, whose inner state
        // must not be overwritten bytewise; those are changed through assign.
        scribble(&s.bitmapPixelCompression, &s.outputTo, pattern);
        s.outputTo.assign("out_%frame%");
        // Repeats the pattern in all four bytes: 0x5A becomes 0x5A5A5A5A.
        s.outputFormat.flags = pattern * 0x01010101u;
        s.outputFormat.code = pattern;
        s.outputFormat.quality = pattern;
        s.renderInfo.assign("scribbled");
        scribble(&s.renderInfoPercent, &s.meshTransform + 1, pattern);
        scribble(&s.lights.rectangleQuality, &s.lights.presample + 1, pattern);
        scribble(&s.finalGather, &s.finalGather + 1, pattern);
        scribble(&s.photonMap, &s.photonMap + 1, pattern);
        DumpCapture scribbled;
        dumpRenderSettings(scribbled, s);
        // Proves that the scribbling reaches the dump, so the equality after setDefaults means
        // something.
        ASSERT_NE(scribbled.values, want.values);

        s.setDefaults();
        DumpCapture got;
        dumpRenderSettings(got, s);
        EXPECT_EQ(got.values, want.values);
        EXPECT_EQ(s.photonMap.subdivisionValue, fresh.photonMap.subdivisionValue);
        for (size_t i = 0; i < sizeof s.meshTransform / sizeof s.meshTransform[0]; ++i)
            EXPECT_EQ(s.meshTransform[i], fresh.meshTransform[i]) << i;
        EXPECT_EQ(s.lights.useCount(), 0);
    }
}

TEST(RenderSettings, PhotonSamples)
{
    const struct {
        float samples;
        double photons;
        float extra;
    } cases[] = {
        {1, 1000, 0}, {0.5f, 500, 0}, {-0.25f, 250, 0}, {0, 0, 0}, {3, 1000, 2}, {-4, 1000, 3},
    };
    // The sign is ignored. Up to 1 the value scales the photon count; above 1 the count stays and
    // the excess goes to extraSamples, so -4 gives 1000 and 3. Starting extraSamples at 7 shows
    // that it is rewritten even when the result is 0.
    for (const auto& c : cases) {
        PhotonBuildSettings b{1000, 7};
        applyPhotonSamples(b, c.samples);
        EXPECT_EQ(b.photons, c.photons) << c.samples;
        EXPECT_EQ(b.extraSamples, c.extra) << c.samples;
    }
    PhotonBuildSettings b{1000, 0};
    // NaN ends like a value above 1: the count is kept and the NaN passes into extraSamples.
    applyPhotonSamples(b, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(b.photons, 1000);
    EXPECT_TRUE(std::isnan(b.extraSamples));
}

TEST(RenderSettings, Helpers)
{
    RenderSettings s;
    // The steps build on one record: the defaults are not valid, raising minSamples makes them so,
    // and a dynamicMax of 0 undoes it.
    EXPECT_FALSE(presampleSettingsValid(s));
    s.finalGather.raysPresampled.minSamples = 4;
    EXPECT_TRUE(presampleSettingsValid(s));
    s.finalGather.presample.dynamicMax = 0;
    EXPECT_FALSE(presampleSettingsValid(s));

    // Addresses are compared because the helper must return the record inside the settings, not a
    // copy.
    EXPECT_EQ(&photonBuildRecord(s.photonMap, 2), &s.photonMap.globalBuild);
    EXPECT_EQ(&photonBuildRecord(s.photonMap, 1), &s.photonMap.causticsBuild);

    s.finalGather.scaleFactor = 2;
    // The default mode returns the factor alone; mode 1 multiplies it by the first argument (2 *
    // 3) and mode 2 by the second (2 * 5).
    EXPECT_EQ(finalGatherScale(s.finalGather, 3, 5), 2);
    s.finalGather.scaleMode = 1;
    EXPECT_EQ(finalGatherScale(s.finalGather, 3, 5), 6);
    s.finalGather.scaleMode = 2;
    EXPECT_EQ(finalGatherScale(s.finalGather, 3, 5), 10);

    SubdivisionOptions sub{};
    s.finalGather.finalGatherCornerSamples = 12;
    initSubdivisionOptions(sub, s);
    EXPECT_EQ(sub.causticsRrValue, 0.5f);
    EXPECT_EQ(sub.subdivisionValue, 0.01f);
    EXPECT_EQ(sub.cornerSamples, 12);
    // With this flag set, the 12 from above is replaced by -1.
    s.finalGather.showFinalGatherCornerSamples = 1;
    initSubdivisionOptions(sub, s);
    EXPECT_EQ(sub.cornerSamples, -1);

    MeshSamplingOptions mesh{};
    initMeshOptions(mesh, s);
    EXPECT_EQ(mesh.rays.minSamples, 100);
    // The 4 was set earlier in this test; it is not a default.
    EXPECT_EQ(mesh.raysPresampled.minSamples, 4);
    EXPECT_EQ(mesh.gradientBackgroundHitDistance, renderSettingsLargestFloat);
    EXPECT_EQ(mesh.globalRayAvgN, 1);
}

TEST(RenderSettings, BufferOrderLevels)
{
    RenderSettings s;  // threadMinSplit 4, pixelBufOrder 8, miscBufOrder 15
    const struct {
        int32_t threads;
        double pixels;
        int32_t level, alt;
    } cases[] = {
        {1, 64, 4, 4},          // log2(64 / 4)
        {2, 64, 3, 3},
        {1, 4, 1, 1},           // raised to 1
        {1, 1 << 30, 8, 15},    // capped by each order
        {1, 100, 4, 4},         // log2(25) truncated
        {0, 64, 8, 15},         // x / 0 is infinite: the cap
        {-1, 64, 1, 1},         // a negative ratio has no logarithm: 1
        {1, std::nan(""), 1, 1},
    };
    // The level is log2(pixels / (threads * threadMinSplit)), truncated and kept between 1 and the
    // order: 2 threads and 64 pixels give log2(8) = 3. For 1 << 30 pixels the logarithm is 28, so
    // the two functions differ only in their caps, 8 and 15.
    for (const auto& c : cases) {
        EXPECT_EQ(levelForSize(s, c.threads, c.pixels), c.level) << c.threads << " " << c.pixels;
        EXPECT_EQ(levelForSizeAlt(s, c.threads, c.pixels), c.alt) << c.threads << " " << c.pixels;
    }
}

TEST(RenderSettings, InstanceResetMakesTheDefaults)
{
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(1);
    // The settings are read only after reset, and the checks below would dereference a null
    // pointer without this assertion.
    ASSERT_NE(zi.settings(), nullptr);
    EXPECT_EQ(zi.settings()->outputFormat.flags, 8u);
    EXPECT_EQ(zi.settings()->outputFormat.code, 2);
    EXPECT_EQ(zi.settings()->outputFormat.quality, 95);
    EXPECT_TRUE(zi.settings()->outputTo.isEmpty());
    EXPECT_EQ(zi.settings()->recurse, 10);
    EXPECT_EQ(zi.settings()->undersample, 1);
    EXPECT_EQ(zi.settings()->dither, 0);
}

}  // namespace
