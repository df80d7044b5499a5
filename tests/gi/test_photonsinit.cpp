// photonsInit with fake tracers: which maps a need mask and the
// initialisation flags build, derive, remove and reuse; failures and breaks
// clear every map; the clearing operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gi/photonsettings.h"
#include "gi/photonsinit.h"
#include "lights/kdsampler.h"
#include "tests/gi/photonfixture.h"

namespace {

// Runs photonsInit with a step object that does no real tracing: each overridden stage adds its
// name to a log, and the trace and precompute stages also put one photon into the maps they would
// fill. The tests set a need mask and flags, then compare the order of the logged calls with the
// maps left behind. Holder owns the settings, maps and context; the steps work on those same maps,
// so a Holder must be created before its steps and outlive them. Some tests run photonsInit twice
// on one Holder, because what the first run left decides what the second does.
class FakeSteps : public PhotonInitSteps {
public:
    FakeSteps(PhotonMaps& m, PhotonContext* c) : PhotonInitSteps(m, nullptr, c) {}
    uint32_t needMask() override { return need; }
    int traceCaustics() override
    {
        calls.push_back("caustics");
        phtest::fill(maps.caustics, {{0, 0, 0}});
        // The photon is stored before the failure is reported, so a failing trace leaves something
        // that photonsInit has to clear.
        return failTrace ? 0 : 1;
    }
    int traceGlobal() override
    {
        calls.push_back("global");
        phtest::fill(maps.global, {{0, 0, 0}});
        phtest::fill(maps.globalIndirect, {{0, 0, 0}});
        return failTrace ? 0 : 1;
    }
    // push_back returns nothing, so the comma operator supplies the result 1. Unlike traceGlobal,
    // no map is filled here; only the log shows that this stage ran.
    int traceFromCamera(void*) override { return calls.push_back("camera"), 1; }
    bool deriveCaustics() override { return calls.push_back("derive caustics"), true; }
    bool deriveGlobal() override { return calls.push_back("derive global"), true; }
    bool precompute(bool indirect) override
    {
        calls.push_back(indirect ? "precompute indirect" : "precompute");
        phtest::fill(indirect ? maps.precomputedIndirect : maps.precomputed, {{0, 0, 0}});
        return true;
    }
    bool presample(float) override { return calls.push_back("presample"), true; }
    // True means carry on. With breakAfter at 0 the first check after one logged call returns
    // false; the default -1 never breaks.
    bool checkBreak() override { return !(breakAfter >= 0 && int(calls.size()) > breakAfter); }
    std::string joined() const
    {
        std::string s;
        for (const std::string& c : calls) s += (s.empty() ? "" : ", ") + c;
        return s;
    }
    uint32_t need = 0;
    bool failTrace = false;
    int breakAfter = -1;
    std::vector<std::string> calls;
};

struct Holder {
    PhotonMapRecord settings;
    PhotonMaps maps;
    phtest::Context context;
    // The maps point at the settings inside this same object. Settings is declared before maps, so
    // it is destroyed after them.
    Holder() { maps.settings = &settings; }
    // Names the maps that hold photons, in the fixed order C, G, GI, P, PI whatever order they
    // were filled in, so expected strings must list them that way.
    std::string filledMaps()
    {
        std::string s;
        auto add = [&](const PhotonMap& m, const char* n) {
            if (m.photonCount) s += std::string(s.empty() ? "" : " ") + n;
        };
        add(maps.caustics, "C");
        add(maps.global, "G");
        add(maps.globalIndirect, "GI");
        add(maps.precomputed, "P");
        add(maps.precomputedIndirect, "PI");
        return s;
    }
};

}  // namespace

TEST(PhotonsInit, NeedMaskAndFlags)
{
    struct Case {
        uint32_t need, flags;
        const char* calls;
        const char* maps;
    };
    // Need 0x2 with all five low flags traces only caustics, yet "derive global" still runs. Needs
    // 0x4, 0x8 and 0x10 trace the global maps first and precompute after. Adding 0x400000 puts
    // presample last; on its own it traces nothing, so the maps stay empty.
    const Case cases[] = {
        {0x0, 0x1f, "", ""},
        {0x1, 0x1f, "global, derive global", "G GI"},
        {0x1, 0x1, "", ""},  // the global need is dropped without flag 2
        {0x2, 0x1f, "caustics, derive caustics, derive global", "C"},
        {0x2, 0x2, "", ""},  // the caustics need is dropped without flag 1
        {0x3, 0x1f, "caustics, derive caustics, global, derive global", "C G GI"},
        {0x4, 0x1f, "global, derive global, precompute", "G GI P"},
        {0x4, 0x3, "", ""},  // precomputed needs are dropped without flag 4
        {0x8, 0x1f, "global, derive global, precompute indirect", "G GI PI"},
        {0x10, 0x1f, "global, derive global, precompute", "G GI P"},
        {0x400010, 0x1f, "global, derive global, precompute, presample", "G GI P"},
        {0x400000, 0x1f, "derive global, presample", ""},
        {0x400000, 0x100, "", ""},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh Holder: maps filled by an earlier case would be reused and
        // shorten the call list.
        Holder h;
        FakeSteps steps(h.maps, &h.context);
        steps.need = c.need;
        EXPECT_EQ(photonsInit(steps, nullptr, c.flags), 1) << std::hex << c.need;
        EXPECT_EQ(steps.joined(), c.calls) << std::hex << c.need << " " << c.flags;
        EXPECT_EQ(h.filledMaps(), c.maps) << std::hex << c.need << " " << c.flags;
    }
}

TEST(PhotonsInit, SecondFrameReusesTheMaps)
{
    Holder h;
    FakeSteps steps(h.maps, &h.context);
    steps.need = 0x7;
    ASSERT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    // Only the log is emptied. The maps keep their photons, so whatever is logged next was done by
    // the second run alone.
    steps.calls.clear();
    ASSERT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    // Nothing traced or precomputed again; the filter steps decide themselves.
    EXPECT_EQ(steps.joined(), "derive caustics, derive global");
}

TEST(PhotonsInit, CausticCountZeroStillDerives)
{
    Holder h;
    // A count of 0 skips the caustics trace but is not a failure: the result is still 1 and both
    // derive steps run.
    h.settings.causticsBuild.photons = 0;
    FakeSteps steps(h.maps, &h.context);
    steps.need = 0x2;
    ASSERT_EQ(photonsInit(steps, nullptr, 0x1), 1);
    EXPECT_EQ(steps.joined(), "derive caustics, derive global");
}

// A need of the global maps with a global photon count of 0 traces nothing
// and says so: the surfaces that read those maps would render black without a
// word. Other needs, or maps already there, say nothing.
TEST(PhotonsInit, GlobalCountZeroSaysWhyTheMapsAreEmpty)
{
    struct Case {
        uint32_t need;
        bool precomputedThere;
        bool warned;
    };
    for (const Case c : {Case{0x4, false, true}, Case{0x1, false, true}, Case{0x10, false, true},
                         Case{0x2, false, false}, Case{0x4, true, false}}) {
        Holder h;
        h.settings.globalBuild.photons = 0;
        if (c.precomputedThere) phtest::fill(h.maps.precomputed, {{0, 0, 0}});
        FakeSteps steps(h.maps, &h.context);
        steps.need = c.need;
        ASSERT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
        // std::count compares whole strings, so "derive global" does not count as a trace. The
        // full list is not compared because it differs between cases; need 0x2, for one, still
        // traces caustics.
        EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "global"), 0) << steps.joined();
        const bool warned = h.context.out.text().find("'pm globalBuild' is 0") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << std::hex << c.need << " " << h.context.out.text();
    }
}

TEST(PhotonsInit, PrecomputedPresentSkipsTheGlobalTrace)
{
    Holder h;
    // At scale 0 the precached search radius is kept rather than sized from the global map's
    // samples. The filled precomputed map then meets need 0x4 without a global trace, though the
    // derive step still runs.
    h.settings.gScalePrecached = 0.0f;
    phtest::fill(h.maps.precomputed, {{0, 0, 0}});
    FakeSteps steps(h.maps, &h.context);
    steps.need = 0x4;
    ASSERT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    EXPECT_EQ(steps.joined(), "derive global");
}

TEST(PhotonsInit, MapsUsedForInitOnlyAreRemoved)
{
    Holder h;
    h.settings.removePhotonMapsUsedForInitOnly = 1;
    FakeSteps steps(h.maps, &h.context);
    // The same need without the removal setting leaves "G GI P". With it, the precomputed map goes
    // as well as the global maps it was made from.
    steps.need = 0x10;
    ASSERT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    EXPECT_EQ(steps.joined(), "global, derive global, precompute");
    EXPECT_EQ(h.filledMaps(), "");
}

TEST(PhotonsInit, CameraTracingMode)
{
    Holder h;
    h.settings.globalBuildMode = 1;
    FakeSteps steps(h.maps, &h.context);
    steps.need = 0x1;
    ASSERT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    EXPECT_EQ(steps.joined(), "camera, derive global");
}

TEST(PhotonsInit, FailureAndBreakClearEveryMap)
{
    {
        Holder h;
        FakeSteps steps(h.maps, &h.context);
        steps.need = 0x3;
        steps.failTrace = true;
        EXPECT_EQ(photonsInit(steps, nullptr, 0x1f), 0);
        EXPECT_EQ(h.filledMaps(), "");
    }
    // The break comes once more than `after` calls are logged, so limits 0 to 3 move it from the
    // first stage to the fourth, with more maps filled each time.
    for (int after = 0; after < 4; ++after) {
        Holder h;
        FakeSteps steps(h.maps, &h.context);
        steps.need = 0x7;
        steps.breakAfter = after;
        EXPECT_EQ(photonsInit(steps, nullptr, 0x1f), 0) << after;
        EXPECT_EQ(h.filledMaps(), "") << after;
    }
}

// The photon-guided sampling step with no groups: without sampler settings
// nothing happens; with them only the state loses its clean bit, and the
// drop before the next tracing makes it clean again.
TEST(PhotonsInit, PresamplingWithoutGroupsOnlyChangesTheState)
{
    Holder h;
    struct Real : FakeSteps {
        using FakeSteps::FakeSteps;
        // Goes past the logging override to the base class, so the real step changes
        // presampleState.
        bool presample(float radius) override { return PhotonInitSteps::presample(radius); }
    } steps(h.maps, &h.context);
    steps.need = kNeedPresampling | kNeedGlobalPhotons;
    EXPECT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    EXPECT_EQ(h.maps.presampleState, 3u);
    const KdSamplerSettings sampling;
    steps.sampling = &sampling;
    EXPECT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    // The state drops from 3 to 1, so the clean bit is the one worth 2.
    EXPECT_EQ(h.maps.presampleState, 1u);
    EXPECT_EQ(h.context.out.text().find("Optimizing"), std::string::npos) << h.context.out.text();
    steps.PhotonInitSteps::dropPresampling();
    EXPECT_EQ(h.maps.presampleState, 3u);
}

TEST(PhotonsInit, Clearing)
{
    auto fillAll = [](PhotonMaps& m) {
        for (PhotonMap* p : {&m.caustics, &m.global, &m.globalIndirect, &m.precomputed, &m.precomputedIndirect})
            phtest::fill(*p, {{0, 0, 0}});
    };
    struct Case {
        uint32_t mask;
        const char* left;
        uint32_t analysis;
    };
    // Mask 1 empties the caustics map, 2 both global maps, 4 both precomputed maps, and 16 none of
    // the five. The analysis bits are crossed against the mask: clearing caustics sets bit 2,
    // clearing the global maps sets bit 1, and clearing the precomputed maps sets neither.
    const Case byMask[] = {{1, "G GI P PI", 2}, {2, "C P PI", 1}, {4, "C G GI", 0}, {16, "C G GI P PI", 0}};
    for (const Case& c : byMask) {
        Holder h;
        fillAll(h.maps);
        // Starting from 0 shows exactly which bits the clearing sets.
        h.maps.analysis.flags = 0;
        photonsClearByMask(h.maps, c.mask);
        EXPECT_EQ(h.filledMaps(), c.left) << c.mask;
        EXPECT_EQ(h.maps.analysis.flags, c.analysis) << c.mask;
    }
    Holder h;
    fillAll(h.maps);
    photonsClearAtExit(h.maps, 1, true);
    EXPECT_EQ(h.filledMaps(), "G GI P PI");
    // Works on what the call above left, so it has to empty the four remaining maps.
    photonsClearAtExit(h.maps, 0, false);
    EXPECT_EQ(h.filledMaps(), "");
}

// The photon-guided sampling builds its level maps for the smaller cell
// distance (0.9, the default ratio, times a precached filter radius) of the
// precomputed maps in use: a map the scene does not use has radius 0 and
// must not make that distance 0.
TEST(PhotonsInit, PresampleRadiusIsTheSmallerOfTheMapsInUse)
{
    // In the first row the unused indirect radius 0 is passed over and 0.9 x 0.2 gives 0.18. In
    // the last row 0.1 is smaller than 0.3, giving 0.09.
    const struct {
        float precached, indirect, expected;
    } cases[] = {{0.2f, 0.0f, 0.18f}, {0.2f, 0.1f, 0.09f}, {0.0f, 0.1f, 0.09f}, {0.1f, 0.3f, 0.09f}};
    for (const auto& c : cases) {
        Holder h;
        struct Radius : FakeSteps {
            using FakeSteps::FakeSteps;
            // The radii are written in this step because it runs before presample, so they are in
            // place when the distance is worked out.
            bool deriveGlobal() override
            {
                maps.analysis.precached.radius = precached;
                maps.analysis.precachedIndirect.radius = indirect;
                return true;
            }
            bool presample(float r) override { return radius = r, true; }
            // The radius starts at -1, which no case expects, so the check fails if presample is
            // never called.
            float precached = 0, indirect = 0, radius = -1;
        } steps(h.maps, &h.context);
        steps.precached = c.precached;
        steps.indirect = c.indirect;
        steps.need = kNeedPresampling | kNeedGlobalPhotons;
        EXPECT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
        EXPECT_NEAR(steps.radius, c.expected, 1e-6f) << c.precached << " " << c.indirect;
    }
}
