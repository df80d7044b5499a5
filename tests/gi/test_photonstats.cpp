// Automatic filter sizing and the printed statistics of the photon maps.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>

#include "tests/gi/photonfixture.h"

using namespace phtest;

namespace {


void grid(PhotonMap& m, int n, float spacing, const Vec3f& power = {1, 1, 1})
{
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) m.acceptPhoton(photon({x * spacing, y * spacing, 0}, power));
    m.tree = nullptr;
}

std::vector<PhotonDensitySample> neededRadii(std::initializer_list<float> radii)
{
    std::vector<PhotonDensitySample> v;
    for (float r : radii) v.push_back({r, r, 1});
    return v;
}

}  // namespace

// A field of known spacing s (density 1 / s^2): the radius that holds w
// photons is about sqrt(w / (pi rho)), at every scale.
TEST(PhotonDensity, NeededRadiiFollowTheSpacing)
{
    for (float s : {1.0f, 0.01f, 30.0f}) {
        PhotonMaps maps;
        grid(maps.global, 100, s);
        Context ctx;
        std::vector<PhotonDensitySample> samples;
        ASSERT_EQ(maps.global.sampleDensity(&ctx, samples, 200, 50), 1);
        EXPECT_EQ(samples.size(), 200u);  // 10000 / 200 = every 50th photon
        PhotonDensityStats stats;
        stats.set(samples);
        const float expected = std::sqrt(50.0f * s * s / kPi);
        // The field's inside (most samples) gives the expected radius; its
        // edges need more.
        EXPECT_NEAR(stats.percentile(0.25f), expected, 0.1f * expected) << "spacing " << s;
        EXPECT_NEAR(stats.median, expected, 0.15f * expected) << "spacing " << s;
        EXPECT_GE(stats.maximum, expected);
    }
    // One photon far out (as a glass sends one across an endless floor)
    // does not move the searches at the others beyond the field's density.
    {
        PhotonMaps maps;
        grid(maps.global, 100, 0.01f);
        maps.global.acceptPhoton(photon({1e6f, 0, 0}, {1, 1, 1}));
        maps.global.tree = nullptr;
        Context ctx;
        std::vector<PhotonDensitySample> samples;
        ASSERT_EQ(maps.global.sampleDensity(&ctx, samples, 200, 50), 1);
        PhotonDensityStats stats;
        stats.set(samples);
        const float expected = std::sqrt(50.0f * 0.01f * 0.01f / kPi);
        EXPECT_NEAR(stats.percentile(0.25f), expected, 0.1f * expected);
        EXPECT_NEAR(stats.median, expected, 0.15f * expected);
    }
    // More samples than photons: every photon is measured.
    PhotonMaps maps;
    grid(maps.global, 5, 1);
    Context ctx;
    std::vector<PhotonDensitySample> samples;
    ASSERT_EQ(maps.global.sampleDensity(&ctx, samples, 1000, 4), 1);
    EXPECT_EQ(samples.size(), 25u);
    // An empty map, and a break.
    PhotonMaps empty;
    EXPECT_EQ(empty.global.sampleDensity(&ctx, samples, 10, 4), -1);
    ctx.stop = true;
    EXPECT_EQ(maps.global.sampleDensity(&ctx, samples, 10, 4), 0);
}

TEST(PhotonDensity, FilterFromSamples)
{
    std::vector<PhotonDensitySample> v;
    for (int i = 0; i < 100; ++i) v.push_back({float(i + 1), float(i + 1), 1});
    PhotonDensityStats stats;
    stats.set(v);
    EXPECT_EQ(stats.percentile(0.1f), 11);  // element 10
    EXPECT_EQ(stats.percentile(0.9f), 91);  // element 90
    EXPECT_EQ(stats.percentile(2), 100);    // clamped
    EXPECT_EQ(stats.median, 51);
    AutoPhotonSettings autos{0.1f, 100, 0.9f, 10, 0.1f, 2};
    PhotonFilterSettings f;
    PhotonFilterSettings::fromSamples(f, 77, stats, autos, true);
    EXPECT_EQ(f.minPhotons, 77);
    EXPECT_EQ(f.minFilterSize, 22);
    EXPECT_EQ(f.maxFilterSize, 182);
    const float steps = (91.0f - 11.0f) / 91.0f * 10;
    EXPECT_FLOAT_EQ(f.growth, std::pow(91.0f / 11.0f, 1 / steps));
    EXPECT_EQ(f.giveUpRadius, 11);
    autos.giveUpSearchIfZeroFound = 0;
    PhotonFilterSettings::fromSamples(f, 77, stats, autos, true);
    EXPECT_EQ(f.giveUpRadius, kPhotonFloatMax);

    // Every sample alike: no steps, a fixed radius at the median.
    PhotonDensityStats same;
    same.set(neededRadii({3, 3, 3, 3}));
    PhotonFilterSettings g;
    PhotonFilterSettings::fromSamples(g, 10, same, AutoPhotonSettings{0.1f, 4, 0.9f, 10, 0, 1}, false);
    EXPECT_EQ(g.maxFilterSize, 0);
    EXPECT_EQ(g.growth, 0);
    EXPECT_EQ(g.minFilterSize, 3);
    EXPECT_EQ(g.jitter, 1);
}

TEST(PhotonDensity, AnalysisSetsTheFilters)
{
    PhotonMapRecord s;
    s.globalSearch.minPhotons = 30;
    s.precachedFromAutoGlobalScale = 2;  // the precached radius then differs from the global filter's
    PhotonMaps maps;
    maps.settings = &s;
    grid(maps.global, 60, 0.5f);
    Context ctx;
    ctx.debug = kPhotonDebugAutophotons;
    ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
    maps.analysis.flags = 3;
    ASSERT_TRUE(maps.analyseGlobal(&ctx));
    EXPECT_EQ(maps.analysis.flags, 2u);
    const float expected = std::sqrt(30.0f * 0.25f / kPi);
    EXPECT_NEAR(maps.analysis.global.minFilterSize, expected, 0.2f * expected);
    EXPECT_EQ(maps.analysis.global.maxFilterSize, 0);  // bounds 0.5 and 0.5: fixed radius
    // The precached radius comes from the reference samples at the multiplier 0.5.
    EXPECT_GT(maps.analysis.precached.radius, 0);
    EXPECT_FLOAT_EQ(maps.analysis.precachedSmooth.radius, maps.analysis.precached.radius * 1.2f);
    // Nothing was sampled for the indirect map: its radius falls back to the filter's.
    EXPECT_EQ(maps.analysis.precachedIndirect.radius, maps.analysis.globalIndirect.minFilterSize);
    // A second call (initialisation derives again after the trace did)
    // keeps what the samples gave and warns of nothing.
    const float precached = maps.analysis.precached.radius;
    ASSERT_TRUE(maps.analyseGlobal(&ctx));
    EXPECT_EQ(maps.analysis.precached.radius, precached);
    const std::string text = ctx.out.text();
    EXPECT_NE(text.find("*** Analysing global photon map\n"), std::string::npos);
    EXPECT_NE(text.find("DBG Autophotons\n     Global filter(auto)\n      Radius    : "), std::string::npos);
    EXPECT_EQ(text.find("autophotons not updated"), std::string::npos);

    // Caustics without photons keep their flag; with autophotons off they copy the settings.
    ASSERT_TRUE(maps.analyseCaustics(&ctx));
    EXPECT_EQ(maps.analysis.flags, 2u);
    s.autoCaustics.samples = 0;
    s.causticsSearch.minFilterSize = 0.125f;
    ASSERT_TRUE(maps.analyseCaustics(&ctx));
    EXPECT_EQ(maps.analysis.flags, 0u);
    EXPECT_EQ(maps.analysis.caustics.minFilterSize, 0.125f);
}

// Filters sized from the global map's autophotons: without those samples a
// map that is there says so and what to change; a map that is not there (a
// render of caustics alone) needs no size, and nothing is said.
TEST(PhotonDensity, FiltersLeftUnsizedSayWhatToChangeOnlyWhenAMapReadsThem)
{
    const std::string precached = "**! Precached autophotons not updated (no global map autos)\n"
                                  "**! Give the global map autophotons ('pm auto, global, 100'), or set "
                                  "'pm auto, gScalePrecached, 0' to keep the precached search radius\n";
    const std::string caustics = "**! Caustics autophotons not updated (no global map autos)\n"
                                 "**! Give the global map autophotons ('pm auto, global, 100') or the caustics map "
                                 "its own ('pm auto, caustics, 100'), or set 'pm auto, gScaleCaustics, 0'\n";
    const struct {
        const char* what;
        bool globalPhotons, causticPhotons, globalAutos;
        std::string said;
    } cases[] = {
        {"caustics alone, as the defaults render them", false, true, true, ""},
        {"no map at all", false, false, false, ""},
        {"global photons sized by their autophotons", true, true, true, ""},
        {"global photons without autophotons", true, false, false, precached},
        {"caustics from the global filter, without its autophotons", true, true, false, caustics + precached},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhotonMapRecord s;
        s.globalSearch.minPhotons = 30;
        s.globalSearch.minFilterSize = 0.5f;
        if (!c.globalAutos) s.autoGlobal.samples = 0;
        if (c.causticPhotons && !c.globalAutos) {
            s.gScaleCaustics = 0.5f;
            s.autoCaustics.samples = 0;
        }
        PhotonMaps maps;
        maps.settings = &s;
        Context ctx;
        if (c.globalPhotons) {
            grid(maps.global, 20, 0.5f);
            ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
        }
        if (c.causticPhotons) grid(maps.caustics, 20, 0.1f);
        maps.analysis.flags = 3;
        ASSERT_TRUE(maps.analyseGlobal(&ctx));
        const std::string text = ctx.out.text();
        const size_t at = text.find("**! ");
        EXPECT_EQ(at == std::string::npos ? std::string() : text.substr(at), c.said) << text;
        // The precached radius is never left 0: it falls back to the global filter's.
        if (c.globalPhotons) { EXPECT_GT(maps.analysis.precached.radius, 0); }
    }
}

TEST(PhotonStats, PrintStatsLines)
{
    PhotonMaps maps;
    maps.global.acceptPhoton(photon({0, 0, 0}, {1, 2, 3}));
    maps.global.acceptPhoton(photon({1, 0, 0}, {3, 4, 5}));
    maps.global.depositCount = 5;
    maps.caustics.acceptPhoton(photon({0, 0, 0}, {NAN, 0, 0}));
    maps.analysis.global.minFilterSize = 0.5f;
    maps.analysis.global.maxFilterSize = 2;
    maps.analysis.global.growth = 2;
    maps.analysis.global.minPhotons = 40;
    testutil::CaptureStream out;
    maps.printStats(out);
    const std::vector<std::string> want = {
        "      Global photons",
        "       Photons           : 2",
        "       Samples           : 7",
        "       Min Avg Max       : 2 3 4",
        "       Min/Max Avg/Max   : 0.5 0.75",
        "       Total             : 6",
        "      Caustics photons",
        "       Photons           : 1",
        "       Samples           : 1",
    };
    ASSERT_GE(out.lines.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(out.lines[i], want[i]);
    const std::string text = out.text();
    EXPECT_NE(text.find("  !    Has NaN           : 1\n"), std::string::npos);
    EXPECT_NE(text.find("     Global filter(auto)\n      N         : 40\n      Min radius: 0.5\n      Max radius: 2\n"
                        "      Steps     : 2\n"),
              std::string::npos);
}
