// Emitting surfaces, the caustics-receiving diffuse surface and ambient
// occlusion, alone and as the standard surface compiles them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/standardsurface.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

// A hit at the origin on a surface facing +z, seen along d from distance t.
struct Hit {
    TraceState ts;
    RayContextD r;
    Hit(const Vec3f& d, float t)
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = normalize(d);
        r.rc.t = t;
        r.rc.point = Vec3f{0, 0, 0};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
        r.rc.hitObject = nullptr;
    }
    Vec3f shade(Surface& s)
    {
        Vec3f c{-1, -1, -1};
        s.shadeColor(r.rc, c, nullptr);
        return c;
    }
};

struct FakeEmitter final : EmitterRecord {
    float selectionWeight() const override { return 0.25f; }
    float densityAt(const RayContext&) override { return 2.0f; }
};

FakeEmitter fake;
EmitterRecord* fakeLookup(const ShapeObject*) { return &fake; }

// Installs the fake emitter lookup for one test.
struct LookupScope {
    LookupScope() { emitterRecordLookup = &fakeLookup; }
    ~LookupScope() { emitterRecordLookup = nullptr; }
};

}  // namespace

TEST(EmittingSurfaces, SidesAndPathWeight)
{
    t_color c(Rgba{0.5f, 1.0f, 2.0f, 1});
    SurfaceLightEmission one(SF_DEFAULT, &c);
    SurfaceLightEmission two(SF_DEFAULT | SurfaceLightEmission::TwoSided, &c);
    Hit front({0, 0, -1}, 1.0f), back({0, 0, 1}, 1.0f);
    EXPECT_EQ(front.shade(one), (Vec3f{0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(back.shade(one), (Vec3f{0, 0, 0}));
    EXPECT_EQ(back.shade(two), (Vec3f{0.5f, 1.0f, 2.0f}));

    p_ver v{};
    v.ray.geometricNormal = Vec3f{0, 0, 1};
    v.ray.direction = Vec3f{0, 0.6f, 0.8f};
    EXPECT_FLOAT_EQ(one.directionDensity(v), 0.8f / 3.1415927f);
    EXPECT_FLOAT_EQ(two.directionDensity(v), 0.4f / 3.1415927f);
    EXPECT_EQ(one.kind(), 27);

    // Caustic paths see only emitters that stay visible on them.
    front.r.rc.flags |= RC_CAUSTIC_PATH;
    EXPECT_EQ(front.shade(one), (Vec3f{0, 0, 0}));
    SurfaceLightEmission visible(SF_DEFAULT | SurfaceLightEmission::OnCausticPaths, &c);
    EXPECT_EQ(front.shade(visible), (Vec3f{0.5f, 1.0f, 2.0f}));
}

TEST(EmittingSurfaces, BalanceHeuristic)
{
    LookupScope scope;
    t_color c(Rgba{1, 1, 1, 1});
    SurfaceLightEmission s(SF_DEFAULT, &c);
    // Seen at 60 degrees from distance 2, sampled with density 3.
    Hit h({0, std::sqrt(3.0f) / 2, -0.5f}, 2.0f);
    h.r.rc.carriedValue = 3.0f;
    EXPECT_EQ(h.shade(s), (Vec3f{1, 1, 1}));  // a camera ray is not weighted
    h.r.rc.flags |= RC_LIGHT_SAMPLED;
    const float e = 3.0f * 0.5f / 4.0f, q = 0.25f * 2.0f;
    Vec3f w = h.shade(s);
    EXPECT_NEAR(w.x, e / (e + q), 1e-6f);
    EXPECT_NEAR(w.z, e / (e + q), 1e-6f);
    // Without a record the ray is not weighted either.
    emitterRecordLookup = nullptr;
    EXPECT_EQ(h.shade(s), (Vec3f{1, 1, 1}));
}

TEST(DiffuseSurfaces, IndirectOnlyIsBlack)
{
    t_color c(Rgba{0.5f, 0.5f, 0.5f, 1});
    SurfaceDiffuseShaded plain(&c);
    SurfaceDiffuseShadedCaustics caustics(&c);
    for (Surface* s : {static_cast<Surface*>(&plain), static_cast<Surface*>(&caustics)}) {
        Hit h({0, 0, -1}, 1.0f);
        h.r.rc.flags |= RC_INDIRECT_ONLY;
        h.r.rc.weight = 1.0f;
        EXPECT_EQ(h.shade(*s), (Vec3f{0, 0, 0}));
    }
}

TEST(DiffuseSurfaces, CausticsThroughTheSeam)
{
    t_color c(Rgba{0.5f, 0.5f, 0.5f, 1});
    SurfaceDiffuseShadedCaustics s(&c);
    Hit h({0, 0, -1}, 1.0f);
    EXPECT_EQ(h.shade(s), (Vec3f{0, 0, 0}));  // no lights, no photon maps
    causticsPhotons.irradiance = [](RayContext&, Vec3f& out) { out += Vec3f{2, 4, 8}; };
    Vec3f got = h.shade(s);
    causticsPhotons.irradiance = nullptr;
    EXPECT_EQ(got, (Vec3f{1, 2, 4}));
}

// Rays of the global photon pass are shaded by the photon maps' deposit
// shading, handed the surface's colour and flags; without it they see black.
TEST(DiffuseSurfaces, GlobalPassGoesToTheDepositShading)
{
    t_color c(Rgba{0.5f, 0.5f, 0.5f, 1});
    SurfaceDiffuseShadedCaustics s(&c);
    Hit h({0, 0, -1}, 1.0f);
    h.r.rc.flags |= RC_GLOBAL_PASS;
    causticsPhotons.irradiance = [](RayContext&, Vec3f& out) { out += Vec3f{2, 4, 8}; };
    EXPECT_EQ(h.shade(s), (Vec3f{0, 0, 0}));
    static Texture* seen;
    static uint32_t seenFlags;
    causticsPhotons.depositShading = [](RayContext&, Texture* t, uint32_t f, Vec3f& out) {
        seen = t;
        seenFlags = f;
        out = Vec3f{3, 2, 1};
    };
    const Vec3f got = h.shade(s);
    causticsPhotons.depositShading = nullptr;
    causticsPhotons.irradiance = nullptr;
    EXPECT_EQ(got, (Vec3f{3, 2, 1}));
    EXPECT_EQ(seen, &c);
    EXPECT_EQ(seenFlags, s.flags);
}

// The emission at a point a light sampler chose is read with a fresh
// context: the asking ray's flags and weight do not reach the texture.
TEST(EmittingSurfaces, EmissionAtAChosenPointUsesAFreshContext)
{
    class FlagProbe final : public Texture {
    public:
        void evaluate(Rgba& out, const Vec3f&) override { out = Rgba{1, 1, 1, 1}; }
        void evaluateAtHit(Rgba& out, RayContext& rc) override
        {
            flags = rc.flags;
            weight = rc.weight;
            out = Rgba{2, 3, 4, 1};
        }
        uint32_t flags = 0;
        float weight = 0.0f;
    } probe;
    SurfaceLightEmission e(0xc000, &probe);
    Hit h({0, 0, -1}, 1.0f);
    h.r.rc.flags |= RC_GLOBAL_PASS | RC_INDIRECT_ONLY;
    h.r.rc.weight = 0.25f;
    Vec3f colour{1, 0.5f, 2};
    e.emissionAt(h.r.rc, nullptr, colour);
    EXPECT_EQ(colour, (Vec3f{2, 1.5f, 8}));
    EXPECT_EQ(probe.flags, uint32_t(RC_INITIAL_FLAGS));
    EXPECT_EQ(probe.weight, 1.0f);
    EXPECT_NE(h.r.rc.flags & RC_GLOBAL_PASS, 0u);  // the caller's context is untouched
}

TEST(Occlusion, HarmonicMeanUnderAPlane)
{
    const float h = 2.0f;
    TestScene s;
    SurfaceOcclusionMap occlusion(SF_DEFAULT, AdaptiveSampleSettings{20000, 20000, 0.0f}, Vec3f{1, 1, 1}, 0.0f);
    t_color black(Rgba{0, 0, 0, 1});
    SurfaceColored ceiling(&black);
    s.squareZ(0.0f, 10.0f, &occlusion, true);
    s.squareZ(h, 1e4f, &ceiling, false);
    s.build();
    TraceState ts;
    s.bind(ts);
    ts.generator.seed(12345);
    RayContextD r;
    primary(r, ts, Vec3f{0.1f, 0.2f, 1.0f}, Vec3f{0, 0, -1});
    r.rc.weight = 1.0f;
    Vec3f c{-1, -1, -1};
    r.rc.traceColor(c);
    EXPECT_NEAR(c.x, 1.5f * h, 0.02f * 1.5f * h);

    // Normalised, an open point shows exactly its colour.
    TestScene open;
    SurfaceOcclusionMapNormalized normalized(SF_DEFAULT, AdaptiveSampleSettings{64, 64, 0.0f},
                                             Vec3f{0.25f, 0.5f, 1.0f}, 3.0f);
    open.squareZ(0.0f, 10.0f, &normalized, true);
    open.build();
    open.bind(ts);
    primary(r, ts, Vec3f{0.1f, 0.2f, 1.0f}, Vec3f{0, 0, -1});
    r.rc.weight = 1.0f;
    c = Vec3f{-1, -1, -1};
    r.rc.traceColor(c);
    EXPECT_NEAR(c.x, 0.25f, 1e-6f);
    EXPECT_NEAR(c.y, 0.5f, 1e-6f);
    EXPECT_NEAR(c.z, 1.0f, 1e-6f);
}

TEST(EmittingSurfaces, EmissionOnlyStandardSurfaceShowsItsColour)
{
    MultiAllocator<char> pool(65536, 256);
    ShaderBuildSettings settings;
    ShaderBuildContext ctx(0, &pool, settings);
    auto* node = new MStandardSurface;
    node->retain();
    node->param(MStandardSurface::P_DIFFUSE_FRONT) = 0.0;
    node->param(MStandardSurface::P_LUMINOSITY) = 1.0;
    node->param(MStandardSurface::P_COLOR) = 0.3;
    node->param(MStandardSurface::P_COLOR + 1) = 0.6;
    node->param(MStandardSurface::P_COLOR + 2) = 0.9;
    Surface* surface = node->buildSurface(ctx);
    ASSERT_NE(dynamic_cast<SurfaceLightEmission*>(surface), nullptr);

    TestScene s;
    s.squareZ(0.0f, 5.0f, surface, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    primary(r, ts, Vec3f{0.1f, 0.2f, 1.0f}, Vec3f{0, 0, -1});
    r.rc.weight = 1.0f;
    Vec3f c{-1, -1, -1};
    r.rc.traceColor(c);
    EXPECT_EQ(c, (Vec3f{0.3f, 0.6f, 0.9f}));
    releaseCounted(node);
}

TEST(Occlusion, NoDirectionAboveTheSurfaceIsOpen)
{
    // The shading normal points away from the geometric one: no sample can
    // leave above the surface, so nothing occludes it (and nothing divides by 0).
    Hit h({0, 0, -1}, 1.0f);
    h.r.rc.geometricNormal = Vec3f{0, 0, -1};
    h.ts.generator.seed(7);
    SurfaceOcclusionMap plain(SF_DEFAULT, AdaptiveSampleSettings{16, 16, 0.0f}, Vec3f{1, 1, 1}, 0.0f);
    SurfaceOcclusionMapNormalized normalized(SF_DEFAULT, AdaptiveSampleSettings{16, 16, 0.0f},
                                             Vec3f{0.5f, 0.25f, 1.0f}, 4.0f);
    Vec3f c = h.shade(plain);
    EXPECT_EQ(c.x, FLT_MAX);
    c = h.shade(normalized);
    EXPECT_EQ(c, (Vec3f{0.5f, 0.25f, 1.0f}));
}
