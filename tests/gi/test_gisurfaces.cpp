// The GI models by family: what each family shades inside a glowing box, the
// photon maps and cache it asks the render for; the DiffuseCreator reaching
// them through a scene's parts.
#include <gtest/gtest.h>

#include <string>

#include "gi/gisurfaces.h"
#include "gi/photonmap.h"
#include "gi/photonsinit.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "tests/gi/gibox.h"
#include "tests/gi/photonfixture.h"

namespace {

// Every model number the table knows, and a few it does not.
const int32_t kKnownModels[] = {1000,  1001,  10000, 10002, 11000, 11010, 11100, 11101, 11110, 11111,
                                12000, 12010, 12100, 12110, 20000, 20001, 20100, 20101, 21000, 21001,
                                21100, 21101, 22000, 22001, 22200, 22201, 23000, 23001, 30000, 30001,
                                30100, 30101, 40000, 40100, 40101, 40200, 40300, 40301, 41100, 41101};

// What a family of models does with a floor inside a box whose walls glow
// with kLe and whose photon maps are empty.
enum class Seen {
    glow,     // gathers the walls' light: the colour times kLe
    nothing,  // reads only the photon maps: black
};

struct Family {
    const char* name;
    int32_t from, to;  // model numbers in [from, to]
    Seen seen;
    uint32_t needs;    // photon-map need bits every member reports (at least one of them)
    bool readsCache;   // the irradiance cache: the prerender runs, the gather stores records
};

const Family kFamilies[] = {
    {"photon map alone", 10000, 10999, Seen::nothing, kNeedGlobal, false},
    {"approximated photon maps", 11000, 12999, Seen::nothing,
     kNeedPrecomputed | kNeedPrecomputedIndirect | kNeedGlobalPhotons, false},
    {"photon maps under final gathering", 20000, 20999, Seen::glow, kNeedPrecomputed | kNeedGlobalPhotons, false},
    {"photon maps under the irradiance cache", 21000, 21999, Seen::glow, kNeedPrecomputed | kNeedGlobalPhotons,
     true},
    {"indirect photon maps under final gathering", 22000, 22999, Seen::glow, kNeedGlobalIndirectPhotons, false},
    {"indirect photon maps under the irradiance cache", 23000, 23999, Seen::glow, kNeedGlobalIndirectPhotons, true},
    {"path gathering", 30000, 40999, Seen::glow, 0, false},
    {"path gathering through the irradiance cache", 41000, 41999, Seen::glow, 0, true},
};

const Vec3f kLe{0.7f, 0.7f, 0.7f};

uint32_t flagsOf(Surface* s)
{
    SurfaceFlagged* f = dynamic_cast<SurfaceFlagged*>(s);
    return f ? f->flags : 0u;
}
constexpr uint32_t kPhotonNeeds = kNeedGlobal | kNeedCaustics | kNeedPrecomputed | kNeedPrecomputedIndirect |
                                  kNeedGlobalPhotons | kNeedGlobalIndirectPhotons | kNeedDepositMask;

struct GlowingBox : gitest::GiBox {
    s_black black;
    gitest::Hybrid walls{kLe, &black};
    PhotonMapRecord settings;
    PhotonMaps maps;
    GlowingBox()
    {
        build(&walls);
        maps.settings = &settings;
    }
};

}  // namespace

TEST(GiModels, EachFamilyShadesAsItsKindOfGlobalIllumination)
{
    const t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    for (int32_t model : kKnownModels) {
        const Family* family = nullptr;
        for (const Family& f : kFamilies)
            if (model >= f.from && model <= f.to) family = &f;
        if (!family) continue;  // ambient occlusion: its own test below
        SCOPED_TRACE(std::string(family->name) + ", model " + std::to_string(model));
        // Samples below the maximum, so the families that may choose the cell
        // grid do; every gather ray sees the same glow, so any gatherer is exact.
        GlowingBox box;
        GiModelParts parts = box.parts(32, 64);
        parts.maps = &box.maps;
        DiffuseSettings ds;
        ds.model = model;
        std::string error;
        Surface* s = createGiDiffuse(box.pool, const_cast<t_color*>(&grey), ds, SF_DEFAULT, parts, &error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_FALSE(s->isBlack());

        const uint32_t needs = s->capabilityFlags();
        if (family->needs) EXPECT_NE(needs & family->needs, 0u) << std::hex << needs;
        else EXPECT_EQ(needs & kPhotonNeeds & ~uint32_t(kNeedCaustics), 0u) << std::hex << needs;
        // A model ending in 1 adds the caustics map to its direct light, so
        // it asks for that map, path gathering too.
        EXPECT_EQ((needs & kNeedCaustics) != 0, model % 10 == 1) << std::hex << needs;
        EXPECT_EQ((needs & 0x100) != 0, family->readsCache) << std::hex << needs;
        // The scene learns what its surfaces need from the parts they came from.
        EXPECT_EQ(parts.collected & needs, needs);
        // A model ending in 1 receives caustics.
        EXPECT_EQ((flagsOf(s) & SF_CAUSTICS) != 0, model % 10 == 1);

        RayContextD r;
        ASSERT_NO_FATAL_FAILURE(box.hitFloor(r, {0.1f, 0.3f, 0}));
        r.rc.weight = 1.0f;
        Vec3f c{-1, -1, -1};
        s->shadeColor(r.rc, c, nullptr);
        const float expect = family->seen == Seen::glow ? 0.5f * kLe.x : 0.0f;
        EXPECT_NEAR(c.x, expect, 1e-5f);
        EXPECT_NEAR(c.z, expect, 1e-5f);
        EXPECT_EQ(box.tree.recordCount() > 0, family->readsCache);
    }
}

TEST(GiModels, NumbersOutsideTheTableGiveBlack)
{
    gitest::GiBox box;
    GiModelParts parts = box.parts(8, 8);
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    for (int32_t model : {2, 999, 10001, 41102, 50000, -5}) {
        DiffuseSettings ds;
        ds.model = model;
        std::string error;
        Surface* s = createGiDiffuse(box.pool, &grey, ds, SF_DEFAULT, parts, &error);
        ASSERT_NE(s, nullptr) << model << error;
        EXPECT_TRUE(s->isBlack()) << model;
        EXPECT_EQ(s->capabilityFlags(), 0u) << model;
    }
}

// The creator builds GI models only with the parts of the scene its settings
// name: two scenes' builds never see each other's parts.
TEST(GiModels, TheCreatorBuildsWithTheScenesOwnParts)
{
    gitest::GiBox box;
    GiModelParts first = box.parts(16, 16), second = box.parts(16, 16);
    DiffuseCreator dc(box.pool, SF_DEFAULT);
    DiffuseSettings ds;
    ds.model = 41100;
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    std::string error;
    EXPECT_EQ(dc.createDiffuse(&grey, ds, &error), nullptr);
    EXPECT_EQ(error, "!!! Diffuse model 41100 is not available without a render scene");
    ds.giModels = &second;
    Surface* s = dc.createDiffuse(&grey, ds, &error);
    ASSERT_NE(dynamic_cast<s_fgpath*>(s), nullptr);
    EXPECT_NE(dynamic_cast<FgIrradianceGradients*>(static_cast<s_fgpath*>(s)->gatherer), nullptr);
    EXPECT_EQ(first.collected, 0u);
    EXPECT_EQ(second.collected, 0x100u);
}

// A surface's own gather rays replace the scene's in its gatherer, and the
// choice between the cell grid and the statistical gatherer follows them.
TEST(GiModels, ASurfacesOwnGatherRaysReplaceTheScenes)
{
    gitest::GiBox box;
    GiModelParts parts = box.parts(16, 64);
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    std::string error;
    DiffuseSettings ds;
    ds.model = 40000;
    auto* scenes = dynamic_cast<s_fgpath*>(createGiDiffuse(box.pool, &grey, ds, SF_DEFAULT, parts, &error));
    ASSERT_NE(scenes, nullptr) << error;
    auto* grid = dynamic_cast<FgGridSampler*>(scenes->gatherer);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->sampling.minimum, 16);
    EXPECT_EQ(grid->sampling.maximum, 64);
    ds.ownGatherRays = true;
    ds.gatherRays = AdaptiveSampleSettings{200, 200, 0.25f};
    auto* own = dynamic_cast<s_fgpath*>(createGiDiffuse(box.pool, &grey, ds, SF_DEFAULT, parts, &error));
    ASSERT_NE(own, nullptr) << error;
    auto* stat = dynamic_cast<FgQstat*>(own->gatherer);
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->sampling.minimum, 200);
    EXPECT_EQ(stat->sampling.maximum, 200);
    EXPECT_EQ(stat->sampling.threshold, 0.25f);
    EXPECT_EQ(parts.gather.block.hemisphere.minimum, 16);  // the scene's stay
}

TEST(GiModels, NormalisedOcclusionOfAnOpenPlaneIsItsColour)
{
    // A floor alone under an empty sky: nothing within the occlusion distance.
    gitest::GiBox box;
    GiModelParts parts = box.parts(32, 32);
    DiffuseSettings ds;
    ds.model = 1000;
    ds.occlusionColour = Vec3f{0.2f, 0.4f, 0.6f};
    ds.occlusionDistance = 2.0f;
    std::string error;
    Surface* s = createGiDiffuse(box.pool, &box.white, ds, SF_DEFAULT, parts, &error);
    ASSERT_NE(s, nullptr);
    box.scene.squareZ(0.0f, 5.0f, s, true);
    box.scene.build(1);
    box.scene.bind(box.ts, 0);
    RayContextD r;
    shadingtest::primary(r, box.ts, {0, 0, 1}, {0, 0, -1});
    Vec3f c;
    r.rc.traceColor(c);
    EXPECT_NEAR(c.x, 0.2f, 1e-5f);
    EXPECT_NEAR(c.y, 0.4f, 1e-5f);
    EXPECT_NEAR(c.z, 0.6f, 1e-5f);
}

TEST(GiModels, BakedIndirectKeepsItsCausticsFlag)
{
    GiAproxerBakedIndirect a(nullptr);
    EXPECT_EQ(a.flags, 0xc000u);
    a.setFlags(SF_CAUSTICS, 0);
    EXPECT_TRUE(a.flags & SF_CAUSTICS);
    a.setFlags(0x4000, 2);
    EXPECT_EQ(a.flags, 0x204000u);
}

namespace {

// Writes nothing: the surface must fall back to its approximator.
class SilentGatherer final : public FinalGatherer {
public:
    void gather(RayContext&, Vec3f&, uint32_t) override { ++calls; }
    uint32_t capabilityFlags() override { return 0; }
    int calls = 0;
};

// A constant answer for either estimate.
class ConstantAproxer final : public GiAproxer {
public:
    void approximate(Vec3f& out, RayContext&) override { out = Vec3f{1, 2, 3}; }
    void approximateIndirect(Vec3f& out, RayContext&) override { out = Vec3f{4, 5, 6}; }
    uint32_t capabilityFlags() override { return 0; }
};

}  // namespace

TEST(GiModels, SilentGatherFallsBackToTheApproximator)
{
    gitest::GiBox box;
    box.parts(8, 8);
    SilentGatherer g;
    ConstantAproxer a;
    t_color half{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfacePmFg s(nullptr, &half, &a, &g, &box.tree, 0);
    box.scene.squareZ(0.0f, 5.0f, &s, true);
    box.scene.build(1);
    box.scene.bind(box.ts, 0);
    RayContextD r;
    shadingtest::primary(r, box.ts, {0, 0, 1}, {0, 0, -1});
    Vec3f c;
    r.rc.traceColor(c);
    EXPECT_EQ(g.calls, 1);
    EXPECT_EQ(c, (Vec3f{2.0f, 2.5f, 3.0f}));  // the smoothed estimate times the colour
    // Rays of a final gather take the approximation straight away.
    shadingtest::primary(r, box.ts, {0, 0, 1}, {0, 0, -1});
    r.rc.flags |= RC_CUTOFF;
    r.rc.traceColor(c);
    EXPECT_EQ(g.calls, 1);
    EXPECT_EQ(c, (Vec3f{0.5f, 1.0f, 1.5f}));
}

TEST(GiModels, ApproximatorsReadThePrecomputedMaps)
{
    PhotonMaps maps;
    PhotonMapRecord settings;
    maps.settings = &settings;
    phtest::fill(maps.precomputed, {{0, 0, 0}, {0.05f, 0, 0}}, {3, 3, 3});
    phtest::fill(maps.precomputedIndirect, {{0, 0, 0}}, {5, 5, 5});
    maps.precomputed.invalidateTree();
    maps.precomputedIndirect.invalidateTree();
    ASSERT_NE(maps.precomputed.kdTree(nullptr), nullptr);
    ASSERT_NE(maps.precomputedIndirect.kdTree(nullptr), nullptr);
    maps.analysis.precached.radius = 0.5f;
    maps.analysis.precachedSmooth.radius = 0.5f;
    maps.analysis.precachedIndirectSmooth.radius = 0.5f;
    maps.analysis.precachedIndirect.radius = 0.5f;
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.point = Vec3f{0.01f, 0, 0};
    r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
    r.rc.hitObject = nullptr;
    GiAproxerPrecomputed pre(&maps);
    GiAproxerBaked baked(&maps);
    Vec3f a, b;
    pre.approximate(a, r.rc);
    EXPECT_EQ(a, (Vec3f{3, 3, 3}));
    baked.approximate(b, r.rc);  // no baked grid: the precomputed map
    EXPECT_EQ(b, a);
    pre.approximateIndirect(a, r.rc);
    baked.approximateIndirect(b, r.rc);
    EXPECT_GT(a.x, 0.0f);
    EXPECT_EQ(a, b);
    // The indirect approximator reads the indirect map, smoothed or its
    // nearest record, never the total one: it adds the lights itself
    // (without lights nothing is added).
    GiAproxerBakedIndirect ind(&maps);
    ind.approximateIndirect(a, r.rc);
    EXPECT_GT(a.x, 0.0f);
    r.rc.flags |= RC_BACKSIDE;
    ind.approximate(b, r.rc);
    EXPECT_EQ(b, (Vec3f{5, 5, 5}));
}
