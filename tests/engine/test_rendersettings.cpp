#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/seams.h"
#include "engine/zinstance.h"

namespace {

// Collects the dump's lines by name.
class DumpCapture : public PGTextStream {
public:
    DumpCapture() : PGTextStream(nullptr) {}
    void write(const char* text) override { line += text ? text : ""; }
    void endLine(int) override
    {
        size_t eq = line.find(" = ");
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 3);
        line.clear();
    }
    std::string line;
    std::map<std::string, std::string> values;
};

TEST(RenderSettings, NewRecordDumpsTheDefaults)
{
    RenderSettings s;
    DumpCapture dump;
    dumpRenderSettings(dump, s);
    const struct {
        const char* name;
        const char* value;
    } expected[] = {
        {"settings.bitmapPixelCompression", "1, 1, 1, 0"},
        {"settings.energetic", "10"},
        {"settings.recurse", "10"},
        {"settings.maxRayColor", "0, 0, 0, 1"},
        {"settings.renderMode", "0, 1000, 0"},
        {"settings.outsideSize", "1"},
        {"settings.aRecurse", "134217727"},
        {"settings.sssOct", "8, 20"},
        {"settings.sssErr", "0.1, 1, 1, 1"},
        {"settings.underSample", "1"},
        {"settings.aWeight", "0.005"},
        {"settings.imageSamplerMultiPass", "off"},
        {"settings.subframeRecomputeFlags", "0"},
        {"settings.vrPrerender", "0"},
        {"settings.instanceOctreeWeight", "4"},
        {"settings.undersamplePrerender", "off"},
        {"settings.pixelBufOrder", "8"},
        {"settings.miscBufOrder", "15"},
        {"settings.threadMinSplit", "4"},
        {"settings.semaphoreFileTryDelete", "on"},
        {"settings.lightRaysShadowCheck", "on"},
        {"settings.instanceRecurse", "1"},
        {"settings.outputTo", "\"\""},
        {"settings.outputFormat", "8, 2, 95"},
        {"settings.renderInfo", "\"\""},
        {"settings.renderInfoSize", "0.66, 22"},
        {"settings.imageSampler", "0, 3, 1000, 0.01"},
        {"settings.dither", "0"},
        {"settings.buffersMask", "1"},
        {"settings.ditherAmplitude", "1"},
        {"settings.pixelFilter", "1, 0.5"},
        {"settings.mipMap", "0, 30"},
        {"lightOptions.rectangleQuality", "0, 4, 0.01, 3"},
        {"lightOptions.lineQuality", "1, 6, 0.01"},
        {"lightOptions.lemQuality", "100, 100, 0"},
        {"lightOptions.presample", "0, 0.3, 0.03, 7"},
        {"finalGather.gradients", "100, 0.1"},
        {"finalGather.gradients2", "0, 0"},
        {"finalGather.gradients3", "0.5, 0.2"},
        {"finalGather.gradients4", "3.4028235e+38, 3"},
        {"finalGather.gradReload", "on"},
        {"finalGather.gradSidethreshold", "0"},
        {"finalGather.gradientsNeighbour", "0.5"},
        {"finalGather.gradientsFlags", "7"},
        {"finalGather.irradianceBlur", "1, 1"},
        {"finalGather.irradianceBlurGamma", "0"},
        {"finalGather.irrMissingBlur", "0.9"},
        {"finalGather.showSamples", "off, 1, 0, 0"},
        {"finalGather.showCornerSamples", "off"},
        {"finalGather.raysNMultiplier", "1"},
        {"finalGather.pixels", "1, 2, 2, 3.4641016, 16"},
        {"finalGather.rays", "100, 100, 0"},
        {"finalGather.raysPresampled", "0, 0, 0"},
        {"finalGather.presample", "0, 0.3, 0.03, 7"},
        {"finalGather.pmCorner", "0, 0"},
        {"finalGather.scale", "0, 1"},
        {"finalGather.prerender", "0, 0, 0"},
        {"photonMap.causticsBuild", "1000000, 0"},
        {"photonMap.globalBuild", "0, 1000000, 0"},
        {"photonMap.causticsSearch", "100, 0, 0, 0, 0, 0"},
        {"photonMap.globalSearch", "100, 0, 0, 0, 0, 0"},
        {"photonMap.precachedSearch", "0, 0, 0, 0, 0, 0"},
        {"photonMap.photonNormal", "3"},
        {"photonMap.removeUnused", "off"},
        {"photonMap.precachedBuild", "1, 0.9"},
        {"photonMap.receivedMinHitRatio", "0.01"},
        {"photonMap.smoothPrecacheScale", "1.2"},
        {"photonMap.globalMultiplier", "1"},
        {"photonMap.causticsMultiplier", "1"},
        {"photonMap.precacheLimitdr", "0"},
        {"photonMap.precachedBlur", "0"},
        {"photonMap.precachedCorner", "0.25"},
        {"photonMap.causticsRrValue", "0.5"},
        {"photonMap.lmAnim", "off"},
        {"photonMap.showPreview", "on"},
        {"photonMap.kdBalance", "100000, 0.1"},
        {"photonMap.kdOptimize", "on"},
        {"autoPhoton.global", "100, 0.5, 0.5, 1, 0.5, 1"},
        {"autoPhoton.caustics", "100, 0.1, 0.9, 10, 0.1, 1"},
        {"autoPhoton.gScaleCaustics", "0, 1"},
        {"autoPhoton.gScalePrecached", "0.5, 1"},
    };
    for (const auto& e : expected) {
        auto it = dump.values.find(e.name);
        ASSERT_NE(it, dump.values.end()) << e.name;
        EXPECT_EQ(it->second, e.value) << e.name;
    }
    EXPECT_EQ(dump.values.size(), sizeof expected / sizeof expected[0]);
    EXPECT_EQ(s.lights.useCount(), 0);
    EXPECT_EQ(s.photonMap.subdivisionValue, 0.01f);
    for (uint32_t w : s.meshTransform) EXPECT_EQ(w, 0u);
}

TEST(RenderSettings, SetDefaultsRestoresAChangedRecord)
{
    RenderSettings s;
    s.recurse = 3;
    s.outputTo.assign("out_%frame%");
    s.outputFormat.code = 3;
    s.photonMap.globalSearch.minFilterSize = 2;
    s.setDefaults();
    EXPECT_EQ(s.recurse, 10);
    EXPECT_TRUE(s.outputTo.isEmpty());
    EXPECT_EQ(s.outputFormat.code, 2);
    EXPECT_EQ(s.photonMap.globalSearch.minFilterSize, 0);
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
    for (const auto& c : cases) {
        PhotonBuildSettings b{1000, 7};
        applyPhotonSamples(b, c.samples);
        EXPECT_EQ(b.photons, c.photons) << c.samples;
        EXPECT_EQ(b.extraSamples, c.extra) << c.samples;
    }
    PhotonBuildSettings b{1000, 0};
    applyPhotonSamples(b, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(b.photons, 1000);
    EXPECT_TRUE(std::isnan(b.extraSamples));
}

TEST(RenderSettings, Helpers)
{
    RenderSettings s;
    EXPECT_FALSE(presampleSettingsValid(s));
    s.finalGather.raysPresampled.minSamples = 4;
    EXPECT_TRUE(presampleSettingsValid(s));
    s.finalGather.presample.dynamicMax = 0;
    EXPECT_FALSE(presampleSettingsValid(s));

    EXPECT_EQ(&photonBuildRecord(s.photonMap, 2), &s.photonMap.globalBuild);
    EXPECT_EQ(&photonBuildRecord(s.photonMap, 1), &s.photonMap.causticsBuild);

    s.finalGather.scaleFactor = 2;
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
    s.finalGather.showFinalGatherCornerSamples = 1;
    initSubdivisionOptions(sub, s);
    EXPECT_EQ(sub.cornerSamples, -1);

    MeshSamplingOptions mesh{};
    initMeshOptions(mesh, s);
    EXPECT_EQ(mesh.rays.minSamples, 100);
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
    for (const auto& c : cases) {
        EXPECT_EQ(levelForSize(s, c.threads, c.pixels), c.level) << c.threads << " " << c.pixels;
        EXPECT_EQ(levelForSizeAlt(s, c.threads, c.pixels), c.alt) << c.threads << " " << c.pixels;
    }
}

TEST(RenderSettings, InstanceResetMakesTheDefaults)
{
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(1);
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
