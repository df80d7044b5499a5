// The GI model table: each model's surface class, gatherer or approximator,
// flags and capability flags; the DiffuseCreator reaching them once installed.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "gi/gisurfaces.h"
#include "gi/photonmap.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "tests/gi/gibox.h"
#include "tests/gi/photonfixture.h"

namespace {

enum Cls { Black, PmDirect, PmUnfiltered, PmAprox, PmSmooth, PmFg, FgPath, FinalGathered };
enum Gat { NoG, GridG, QstatG, GradG, OccG };
enum Apx { NoA, PreA, BakedA, BakedIndA };

struct Row {
    int32_t model;
    Cls cls;
    Gat gatherer;
    Apx aprox;
    uint32_t flags;       // after the build's defaults 0xc000
    uint32_t capability;  // capabilityFlags()
};

Cls classOf(Surface* s)
{
    if (dynamic_cast<s_fgpath*>(s)) return FgPath;
    if (dynamic_cast<SurfaceFinalGathered*>(s)) return FinalGathered;
    if (dynamic_cast<SurfacePmFg*>(s)) return PmFg;
    if (dynamic_cast<SurfacePmAprox*>(s)) return PmAprox;
    if (dynamic_cast<SurfacePmIndirectPrecachedSmoothWithLights*>(s)) return PmSmooth;
    if (dynamic_cast<SurfacePmDirectUnfiltered*>(s)) return PmUnfiltered;
    if (dynamic_cast<SurfacePmDirect*>(s)) return PmDirect;
    return Black;
}

Gat gathererOf(FinalGatherer* g)
{
    if (dynamic_cast<FgGridSampler*>(g)) return GridG;
    if (dynamic_cast<FgQstat*>(g)) return QstatG;
    if (dynamic_cast<FgIrradianceGradients*>(g)) return GradG;
    if (dynamic_cast<OcclusionGatherer*>(g)) return OccG;
    return NoG;
}

Apx aproxOf(GiAproxer* a)
{
    if (dynamic_cast<GiAproxerBaked*>(a)) return BakedA;
    if (dynamic_cast<GiAproxerPrecomputed*>(a)) return PreA;
    if (dynamic_cast<GiAproxerBakedIndirect*>(a)) return BakedIndA;
    return NoA;
}

uint32_t flagsOf(Surface* s)
{
    SurfaceFlagged* f = dynamic_cast<SurfaceFlagged*>(s);
    return f ? f->flags : 0u;
}

}  // namespace

TEST(GiModels, EveryRowOfTheTable)
{
    // Hemisphere samples below the maximum: the grid family where a row offers it.
    const Row rows[] = {
        {1000, FinalGathered, OccG, NoA, 0xc000, 0},
        {1001, FinalGathered, OccG, NoA, 0x20c000, 2},
        {10000, PmDirect, NoG, NoA, 0xc001, 0xc001},
        {10002, PmUnfiltered, NoG, NoA, 0xc001, 0xc001},
        {11000, PmAprox, NoG, PreA, 0xc004, 0x4},
        {11010, PmAprox, NoG, PreA, 0x8c004, 0x4},
        {11110, PmSmooth, NoG, NoA, 0xc048, 0x48},
        {11111, PmSmooth, NoG, NoA, 0x20c00a, 0xa},
        {12000, PmAprox, NoG, BakedA, 0xc014, 0x14},
        {12010, PmAprox, NoG, BakedA, 0x8c014, 0x14},
        {12100, PmAprox, NoG, BakedIndA, 0xc068, 0x68},
        {12110, PmAprox, NoG, BakedIndA, 0x8c068, 0x68},
        {20000, PmFg, GridG, PreA, 0xc004, 0x4},
        {20001, PmFg, GridG, PreA, 0x20c006, 0x6},
        {20100, PmFg, GridG, BakedA, 0xc014, 0x14},
        {21000, PmFg, GradG, PreA, 0xc104, 0x104},
        {21101, PmFg, GradG, BakedA, 0x20c116, 0x116},
        {22000, PmFg, GridG, BakedIndA, 0xc068, 0x68},
        {22200, PmFg, QstatG, BakedIndA, 0xc068, 0x68},
        {23001, PmFg, GradG, BakedIndA, 0x20c16a, 0x16a},
        {30000, FgPath, QstatG, NoA, 0x18000, 0},
        {30100, FgPath, QstatG, NoA, 0x1c000, 0},
        {30101, FgPath, QstatG, NoA, 0x21c000, 0},
        {40000, FgPath, GridG, NoA, 0x8000, 0},
        {40100, FgPath, GridG, NoA, 0xc000, 0},
        {40101, FgPath, GridG, NoA, 0x20c000, 0},
        {40200, FgPath, QstatG, NoA, 0xc000, 0},
        {40301, FgPath, QstatG, NoA, 0x20c000, 0},
        {41100, FgPath, GradG, NoA, 0xc000, 0x100},
        {41101, FgPath, GradG, NoA, 0x20c000, 0x100},
        {2, Black, NoG, NoA, 0, 0},
        {41102, Black, NoG, NoA, 0, 0},
        {-5, Black, NoG, NoA, 0, 0},
    };
    gitest::GiBox box;
    PhotonMaps maps;
    GiModelParts parts = box.parts(64, 128);
    parts.maps = &maps;
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    for (const Row& r : rows) {
        DiffuseSettings ds;
        ds.model = r.model;
        std::string error;
        Surface* s = createGiDiffuse(box.pool, &grey, ds, SF_DEFAULT, parts, &error);
        ASSERT_NE(s, nullptr) << r.model << error;
        EXPECT_EQ(classOf(s), r.cls) << r.model;
        if (r.cls == Black) {
            EXPECT_TRUE(s->isBlack()) << r.model;
        }
        EXPECT_EQ(flagsOf(s), r.flags) << r.model << std::hex << " " << flagsOf(s);
        EXPECT_EQ(s->capabilityFlags(), r.capability) << r.model << std::hex << " " << s->capabilityFlags();
        FinalGatherer* g = nullptr;
        GiAproxer* a = nullptr;
        if (auto* fg = dynamic_cast<SurfaceFinalGathered*>(s)) g = fg->gatherer;
        if (auto* pf = dynamic_cast<SurfacePmFg*>(s)) g = pf->gatherer;
        if (auto* pa = dynamic_cast<SurfacePmAprox*>(s)) a = pa->aproxer;
        EXPECT_EQ(gathererOf(g), r.gatherer) << r.model;
        EXPECT_EQ(aproxOf(a), r.aprox) << r.model;
    }
}

TEST(GiModels, TheCreatorReachesThemOnceInstalled)
{
    gitest::GiBox box;
    GiModelParts parts = box.parts(16, 16);
    DiffuseCreator dc(box.pool, SF_DEFAULT);
    DiffuseSettings ds;
    ds.model = 41100;
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    std::string error;
    EXPECT_EQ(dc.createDiffuse(&grey, ds, &error), nullptr);
    EXPECT_NE(error.find("not available"), std::string::npos);
    installGiModels(&parts);
    Surface* s = dc.createDiffuse(&grey, ds, &error);
    installGiModels(nullptr);
    ASSERT_NE(dynamic_cast<s_fgpath*>(s), nullptr);
    EXPECT_NE(dynamic_cast<FgIrradianceGradients*>(static_cast<s_fgpath*>(s)->gatherer), nullptr);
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
    PhotonSettings settings;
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
    // The indirect approximator reads the indirect map; without lights nothing is added.
    GiAproxerBakedIndirect ind(&maps);
    ind.approximateIndirect(a, r.rc);
    EXPECT_GT(a.x, 0.0f);
    r.rc.flags |= RC_BACKSIDE;
    ind.approximate(b, r.rc);
    EXPECT_EQ(b, (Vec3f{3, 3, 3}));
}
