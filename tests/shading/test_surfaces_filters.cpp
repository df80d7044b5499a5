// Surface filters: one row per filter over a recording inner surface, then
// the behaviours a row cannot show (stochastic choices, photons, records,
// bump normals, hidden surfaces in a traced scene).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <new>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "shading/colour/tonemappers.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/textures/texture.h"
#include "tests/shading/probesurface.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

// A constant colour that records what it was asked.
class Probe final : public ProbeSurface {
public:
    explicit Probe(const Vec3f& c, uint32_t caps = 0) : ProbeSurface(c, caps) {}
    void setFlags(uint32_t mask, uint8_t mode) override
    {
        lastMask = mask;
        lastMode = mode;
    }
    float seenWeight = 0;
    uint32_t seenFlags = 0, lastMask = 0;
    uint8_t lastMode = 9;
    Vec3f seenDirection, seenPoint;

private:
    void record(RayContext& rc) override
    {
        seenWeight = rc.weight;
        seenFlags = rc.flags;
        seenDirection = rc.direction;
        seenPoint = rc.point;
    }
};

struct Hit {
    TraceState ts;
    RayContextD r;
    explicit Hit(const Vec3f& d, float weight = 1.0f)
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = normalize(d);
        r.rc.point = Vec3f{0, 0, 0};
        r.rc.origin = -r.rc.direction;
        r.rc.t = 1.0f;
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
        r.rc.weight = weight;
    }
    RayContext& rc() { return r.rc; }
};

// The record with colour slots 0, 2, 8, 9, 10, 12 and both scalars active.
SampleChannels record()
{
    SampleChannels s{};
    const uint8_t slots[] = {slotRGB, slotDirect, slotOther, slotSurfaceId, slotObjectId, slotShadowDensity};
    s.layout.colourCount = sizeof(slots);
    for (size_t i = 0; i < sizeof(slots); ++i) s.layout.colourSlot[i] = slots[i];
    s.layout.scalarCount = 2;
    s.layout.scalarSlot[0] = 0;
    s.layout.scalarSlot[1] = 1;
    return s;
}

// Gradient texture: a fixed perturbation vector.
class Gradient final : public Texture {
public:
    explicit Gradient(const Vec3f& g) : v(g) {}
    float evaluateGradient(float out[4], RayContext&) override
    {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = 0.0f;
        return 1.0f;
    }
    Vec3f v;
};

// Doubles on the way back.
class Halving final : public ToneMapperRgb {
public:
    void mapRgb(float c[3]) override
    {
        for (int k = 0; k < 3; ++k) c[k] *= 0.5f;
    }
    void inverseRgb(float c[3]) override
    {
        for (int k = 0; k < 3; ++k) c[k] *= 2.0f;
    }
};

template <class T, class... A>
T* make(MultiAllocator<char>& pool, A&&... args)
{
    return poolConstruct<T>(pool, static_cast<A&&>(args)...);
}

void expectVec(const Vec3f& a, const Vec3f& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(SurfaceFilters, OneRowPerFilter)
{
    MultiAllocator<char> pool(1 << 16, 0);
    t_color tint{Rgba{0.5f, 1.0f, 0.25f, 1}};
    t_color black{Rgba{0, 0, 0, 1}};
    Gradient flat{Vec3f{0, 0, 0}};
    Halving halving;
    const Vec3f in{0.8f, 0.4f, 0.2f};
    const float m = (0.8f + 0.4f + 0.2f) / 3.0f;
    struct Row {
        const char* name;
        std::function<Surface*(Surface*)> make;
        Vec3f expected;
        int innerShades;
        uint32_t seenFlags;  // bits the inner surface must see
    } rows[] = {
        {"s_filter", [&](Surface* s) { return make<s_filter>(pool, s, &tint, 0.0f, false, false); },
         Vec3f{0.4f, 0.4f, 0.05f}, 1, 0},
        {"s_filter black", [&](Surface* s) { return make<s_filter>(pool, s, &black, 0.0f, false, false); },
         Vec3f{0, 0, 0}, 0, 0},
        {"s_filter_p", [&](Surface* s) { return make<s_filter_p>(pool, s, &tint, 0.0f, false, false); },
         Vec3f{0.4f, 0.4f, 0.05f}, 1, 0},
        {"SurfaceColorFilter",
         [&](Surface* s) { return make<SurfaceColorFilter>(pool, s, Vec3f{0.5f, 0.5f, 0.5f}, 0.0f, false); },
         Vec3f{0.4f, 0.2f, 0.1f}, 1, 0},
        {"SurfaceFresnel", [&](Surface* s) { return make<SurfaceFresnel>(pool, s, 0.25f, 0.5f, 2.0f); },
         in * 0.75f, 1, 0},
        {"SurfaceGiDesaturate", [&](Surface* s) { return make<SurfaceGiDesaturate>(pool, s, 1.0f, 2.0f, 10.0f); },
         Vec3f{2 * m, 2 * m, 2 * m}, 1, 0},
        {"SurfaceGiDesaturate off", [&](Surface* s) { return make<SurfaceGiDesaturate>(pool, s, 1.0f, 0.0f, 10.0f); },
         Vec3f{0, 0, 0}, 0, 0},
        {"SurfacePhotonMultiplier", [&](Surface* s) { return make<SurfacePhotonMultiplier>(pool, s, 2.5f, 1.0f); },
         in, 1, 0},
        {"SurfaceSideFlip", [&](Surface* s) { return make<SurfaceSideFlip>(pool, s); }, in, 1, 0x104},
        {"s_sside_dark", [&](Surface* s) { return make<s_sside_dark>(pool, s); }, in, 1, 0},
        {"s_fg_dark", [&](Surface* s) { return make<s_fg_dark>(pool, s); }, in, 1, 0},
        {"s_ph_direct_flag", [&](Surface* s) { return make<s_ph_direct_flag>(pool, s); }, in, 1, 0x18},
        {"SurfaceCausticsCauseDisable", [&](Surface* s) { return make<SurfaceCausticsCauseDisable>(pool, s); }, in,
         1, 0},
        {"s_photontransparent2", [&](Surface* s) { return make<s_photontransparent2>(pool, s, 0xc000u); }, in, 1, 0},
        {"SurfaceVisibilityFlags",
         [&](Surface* s) { return make<SurfaceVisibilityFlags>(pool, s, 0xc000u, true, true, true, false); }, in, 1,
         0},
        {"SurfaceBumpMap", [&](Surface* s) { return make<SurfaceBumpMap>(pool, s, &flat, 1.0f); }, in, 1, 0},
        {"SurfaceExtraBuffersData",
         [&](Surface* s) {
             return make<SurfaceExtraBuffersData>(pool, s, 0u, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, 0, 0.0f, 0u, 3);
         },
         in, 1, 0},
        {"BackgroundFromSurfaceFilter", [&](Surface* s) { return make<BackgroundFromSurfaceFilter>(pool, s); }, in,
         1, 0},
        {"BackgroundToneMap", [&](Surface* s) { return make<BackgroundToneMap>(pool, s, &halving); }, in * 2.0f, 1,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe inner(in);
        Surface* f = row.make(&inner);
        Hit hit({0, 0, -1}, 0.5f);
        hit.rc().flags |= 0x400u;
        hit.rc().sideWeight = 0.0f;
        Vec3f c{-1, -1, -1};
        f->shade(hit.rc(), c, nullptr);
        expectVec(c, row.expected, 1e-6f);
        EXPECT_EQ(inner.shades, row.innerShades);
        if (row.innerShades) {
            EXPECT_EQ(inner.seenFlags & row.seenFlags, row.seenFlags);
        }
        // The context comes back as the prologue left it.
        if (std::string(row.name) != "BackgroundFromSurfaceFilter") {
            EXPECT_EQ(hit.rc().direction, (Vec3f{0, 0, -1}));
            EXPECT_EQ(hit.rc().geometricNormal, (Vec3f{0, 0, 1}));
            EXPECT_EQ(hit.rc().workingNormal, (Vec3f{0, 0, 1}));
        }
        EXPECT_EQ(hit.rc().weight, 0.5f);
        EXPECT_EQ(hit.rc().flags, RC_INITIAL_FLAGS | 0x400u);
    }
}

TEST(SurfaceFilters, ColourFilterStochasticAndSamples)
{
    Probe inner({0.8f, 0.4f, 0.2f});
    t_color black{Rgba{0, 0, 0, 1}};
    s_filter dark(&inner, &black, 0.0f, true, false);
    Hit hit({0, 0, -1}, 0.0f);
    Vec3f c;
    for (int i = 0; i < 100; ++i) dark.shadeColor(hit.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
    EXPECT_EQ(inner.shades, 0);

    // Brightness 0.5: half the rays pass, with the colour over its brightness.
    t_color grey{Rgba{0.25f, 0.5f, 0.75f, 1}};
    s_filter half(&inner, &grey, 0.0f, true, false);
    int passed = 0;
    for (int i = 0; i < 10000; ++i) {
        half.shadeColor(hit.rc(), c, nullptr);
        if (c != Vec3f{0, 0, 0}) {
            ++passed;
            expectVec(c, Vec3f{0.4f, 0.4f, 0.3f}, 1e-6f);
        }
    }
    EXPECT_NEAR(passed / 10000.0, 0.5, 0.02);
    // A cut-off ray with the cut-off switch is shaded as a weighted one.
    s_filter cut(&inner, &grey, 0.0f, false, true);
    hit.rc().flags |= RC_CUTOFF;
    cut.shadeColor(hit.rc(), c, nullptr);
    expectVec(c, Vec3f{0.2f, 0.2f, 0.15f}, 1e-6f);

    // Records: multiplied colour and, with the coverage switch, coverage 1 - e.
    hit.rc().weight = 1.0f;
    SampleChannels s = record();
    half.fillSample(hit.rc(), s, nullptr);
    const float e = importance(Vec3f{0.25f, 0.5f, 0.75f});
    EXPECT_NEAR(s.scalar[0], 1.0f - e, 1e-6f);
    EXPECT_NEAR(s.slot(slotOther)[2], 0.2f * 0.75f, 1e-6f);
    s = record();
    dark.fillSample(hit.rc(), s, nullptr);
    EXPECT_EQ(s.scalar[0], 0.0f);
}

TEST(SurfaceFilters, PhotonBehaviour)
{
    Probe inner({1, 1, 1});
    SurfacePhotonMultiplier mult(&inner, 2.5f, 1.0f);
    EXPECT_FLOAT_EQ(mult.gatherWeightFactor, 2.5f);
    EXPECT_FLOAT_EQ(SurfacePhotonMultiplier(&inner, 40.0f, 1.0f).gatherWeightFactor, 10.0f);
    Hit hit({0, 0, -1});
    hit.rc().flags |= RC_GLOBAL_PASS;
    const int n = 10000;
    for (int i = 0; i < n; ++i) mult.photonScatter(hit.rc(), Vec3f{1, 1, 1});
    EXPECT_NEAR(inner.scatters / double(n), 2.5, 0.02);
    EXPECT_GE(inner.scatters, 2 * n);
    expectVec(inner.lastPower, Vec3f{0.4f, 0.4f, 0.4f}, 1e-7f);
    // Photon-pass rays see the inner colour with a raised weight, times g.
    hit.rc().weight = 0.2f;
    Vec3f c;
    mult.shadeColor(hit.rc(), c, nullptr);
    EXPECT_FLOAT_EQ(inner.seenWeight, 0.5f);
    // Outside the global pass the photon goes on unchanged.
    inner.scatters = 0;
    hit.rc().flags &= ~uint32_t(RC_GLOBAL_PASS);
    mult.photonScatter(hit.rc(), Vec3f{1, 2, 3});
    EXPECT_EQ(inner.scatters, 1);
    EXPECT_EQ(inner.lastPower, (Vec3f{1, 2, 3}));

    // The one-sided filter absorbs photons and leaves no values from behind.
    s_sside_dark oneSided(&inner);
    Hit back({0, 0, 1});
    inner.scatters = 0;
    oneSided.photonScatter(back.rc(), Vec3f{1, 1, 1});
    EXPECT_EQ(inner.scatters, 0);
    SampleChannels s = record();
    s.fill(7.0f);
    oneSided.fillSample(back.rc(), s, nullptr);
    EXPECT_EQ(s.slot(slotRGB)[0], 0.0f);
    EXPECT_EQ(s.scalar[0], 0.0f);
    oneSided.shadeColor(back.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));

    // A colour filter in the global pass: a dim colour continues by chance
    // with its power raised to the threshold.
    SurfaceColorFilter dim(&inner, Vec3f{0.25f, 0.25f, 0.25f}, 0.0f, false);
    hit.rc().flags |= RC_GLOBAL_PASS;
    hit.rc().weight = 0.5f;
    inner.scatters = 0;
    for (int i = 0; i < n; ++i) dim.photonScatter(hit.rc(), Vec3f{1, 1, 1});
    EXPECT_NEAR(inner.scatters / double(n), 0.5, 0.02);
    expectVec(inner.lastPower, Vec3f{0.5f, 0.5f, 0.5f}, 1e-6f);
}

TEST(SurfaceFilters, FlagsAndCapabilities)
{
    Probe mirror({1, 1, 1}, CAP_REFLECTS | CAP_CAUSTICS);
    EXPECT_EQ(SurfaceCausticsCauseDisable(&mirror).capabilityFlags(), uint32_t(CAP_CAUSTICS));
    s_photontransparent2 through(&mirror, 0x12345678u);
    EXPECT_EQ(through.capabilityFlags(), uint32_t(CAP_REFLECTS | CAP_CAUSTICS | CAP_TRANSPARENT));
    through.setFlags(0x4000u, 2);
    EXPECT_EQ(through.flags, (0x12345678u & ~0x39c000u) | 0x4000u);
    EXPECT_EQ(mirror.lastMask, 0x4000u);
    EXPECT_EQ(mirror.lastMode, 2);
    SurfaceVisibilityFlags hidden(&mirror, 0xc000u, false, false, false, true);
    hidden.setFlags(0x8000u, 0);
    EXPECT_EQ(hidden.flags, 0x4000u);
    uint8_t index = 0;
    SurfaceExtraBuffersData buffers(&mirror, 0, Vec3f{}, Vec3f{}, 0, 0.0f, 0, 5);
    buffers.bufferIndex(index);
    EXPECT_EQ(index, 5);
}

TEST(SurfaceFilters, BumpNormals)
{
    Probe inner({1, 1, 1});
    // A perturbation that cancels the shading normal keeps it.
    Gradient cancel{Vec3f{0, 0, -0.5f}};
    SurfaceBumpMap cancelling(&inner, &cancel, 2.0f);
    Hit hit({0, 0, -1});
    cancelling.prepareHit(hit.rc(), nullptr, nullptr);
    EXPECT_EQ(hit.rc().workingNormal, (Vec3f{0, 0, 1}));
    // A sideways one tilts it, normalised.
    Gradient tilt{Vec3f{0.5f, 0, 0}};
    SurfaceBumpMap tilting(&inner, &tilt, 2.0f);
    Vec3f c;
    tilting.shade(hit.rc(), c, nullptr);
    expectVec(hit.rc().workingNormal, normalize(Vec3f{1, 0, 1}), 1e-6f);
    EXPECT_EQ(hit.rc().shadingNormal, (Vec3f{0, 0, 1}));
}

TEST(SurfaceFilters, BumpedNormalBelowTheSurfaceTurnsUntilItsMirrorLeavesIt)
{
    // A normal map's normal below the surface (its mirror direction of the
    // viewer would point into it): the working normal keeps its lean (+x)
    // and turns towards the geometric normal until the mirror direction
    // lies just above the surface, whatever side the viewer looks from.
    Probe inner({1, 1, 1});
    Gradient below{Vec3f{1.0f, 0, -1.5f}};
    SurfaceBumpMap bumped(&inner, &below, 1.0f);
    for (const Vec3f& d : {Vec3f{0, 0, -1}, normalize(Vec3f{0.3f, 0.2f, -1}), normalize(Vec3f{-0.5f, 0, -1})}) {
        Hit hit(d);
        bumped.prepareHit(hit.rc(), nullptr, nullptr);
        const Vec3f N = hit.rc().workingNormal;
        const Vec3f I = d * -1.0f;
        const Vec3f R = N * (2.0f * dot(N, I)) - I;
        EXPECT_NEAR(length(N), 1.0f, 1e-5f);
        EXPECT_GT(N.x, 0.0f) << "the lean kept";
        EXPECT_GT(R.z, 0.0f) << "the mirror direction above the surface";
        EXPECT_LT(R.z, 0.02f) << "turned no further than needed";
    }
    // A normal whose mirror direction stays above the surface is kept.
    Gradient tilt{Vec3f{0.5f, 0, 0}};
    SurfaceBumpMap tilting(&inner, &tilt, 1.0f);
    Hit hit({0, 0, -1});
    tilting.prepareHit(hit.rc(), nullptr, nullptr);
    expectVec(hit.rc().workingNormal, normalize(Vec3f{0.5f, 0, 1}), 1e-6f);
}

TEST(SurfaceFilters, ExtraBufferChannels)
{
    Probe inner({0.5f, 0.5f, 0.5f});
    SurfaceExtraBuffersData buffers(&inner, 0, Vec3f{1, 0, 0}, Vec3f{0, 0, 1}, 1, 0.25f, 0, 2);
    Hit hit({0, 0, -1});
    SampleChannels s = record();
    buffers.fillSample(hit.rc(), s, nullptr);
    EXPECT_EQ(s.slot(slotSurfaceId)[0], 1.0f);
    EXPECT_EQ(s.slot(slotObjectId)[2], 1.0f);
    EXPECT_EQ(s.slot(slotOther)[1], 0.5f);
    EXPECT_EQ(s.scalar[0], 0.25f);
    EXPECT_FLOAT_EQ(s.scalar[1], 1.0f);
    // The caller's active lists stay its own.
    EXPECT_EQ(s.layout.colourCount, 6);
}

TEST(SurfaceFilters, StackedInvisiblePlanesStopAtThePassThroughLimit)
{
    TestScene s;
    Probe inner({1, 0, 0});
    SurfaceVisibilityFlags hidden(&inner, 0xc000u, false, true, true, true);
    t_color white{Rgba{1, 1, 1, 1}};
    SurfaceColored bg(&white);
    const int planes = 10000;
    for (int i = 0; i < planes; ++i) s.squareZ(-0.001f * float(i), 1.0f, &hidden, true);
    s.background = &bg;
    s.build();
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    primary(r, ts, {0, 0, 1}, {0, 0, -1});
    Vec3f c{-1, -1, -1};
    r.rc.traceColor(c);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
    EXPECT_EQ(inner.shades, 0);
    EXPECT_EQ(ts.depth, 0);
    EXPECT_EQ(ts.passThrough, 0);

    SampleChannels sample = record();
    primary(r, ts, {0, 0, 1}, {0, 0, -1});
    r.rc.traceSample(sample);
    EXPECT_EQ(sample.slot(slotRGB)[0], 0.0f);
    EXPECT_EQ(ts.passThrough, 0);

    // A few hidden planes: the background shows through, and they do not
    // count as bounces (more of them than the recursion limit).
    TestScene few;
    for (int i = 0; i < 20; ++i) few.squareZ(-0.01f * float(i), 1.0f, &hidden, true);
    few.background = &bg;
    few.build();
    few.bind(ts);
    ASSERT_LT(ts.maxDepth, 20);
    primary(r, ts, {0, 0, 1}, {0, 0, -1});
    r.rc.traceColor(c);
    EXPECT_EQ(c, (Vec3f{1, 1, 1}));
    EXPECT_EQ(ts.depth, 0);

    // The limit and counter start afresh for every path.
    ts.passThrough = 5;
    ts.passThroughLimit = 1;
    ts.reset();
    EXPECT_EQ(ts.passThrough, 0);
    EXPECT_EQ(ts.passThroughLimit, kPassThroughLimit);
    EXPECT_EQ(ts.causticScale, 0.0f);
}

TEST(SurfaceFilters, ARayPassingAHiddenSurfaceGoesOnAsWhatItWas)
{
    // A hidden plane at z = 0 before a recording plane at z = -1. The ray
    // past the hidden one must reach the surface behind as the same kind of
    // ray: a gathering ray keeps its cut-off flag (made a first ray, it
    // gathered again at the next hit, and with photons without end), and
    // only a first ray stays first.
    Probe behind({0, 1, 0});
    Probe hiddenInner({1, 0, 0});
    SurfaceVisibilityFlags unseenByGather(&hiddenInner, 0xc000u, true, false, false, false);
    SurfaceVisibilityFlags unseenByOthers(&hiddenInner, 0xc000u, false, false, false, true);
    const uint32_t gathering = uint32_t(RC_CUTOFF) | 0x200u | uint32_t(RC_GATHER);
    struct Case {
        const char* name;
        Surface* hidden;
        uint32_t set, cleared;
        bool cutoff, gather, first;
    } cases[] = {
        {"gathering ray from a first hit", &unseenByGather, gathering, 0, true, true, true},
        {"gathering ray from a later hit", &unseenByGather, gathering | RC_SECONDARY, RC_INITIAL, true, true, false},
        {"first ray", &unseenByOthers, 0, 0, false, false, true},
        {"reflected ray", &unseenByOthers, RC_SECONDARY, RC_INITIAL, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene s;
        s.squareZ(0.0f, 1.0f, k.hidden, true);
        s.squareZ(-1.0f, 1.0f, &behind, true);
        s.build();
        TraceState ts;
        s.bind(ts);
        RayContextD r;
        primary(r, ts, {0.1f, 0.2f, 1}, {0, 0, -1});
        r.rc.flags = (r.rc.flags | k.set) & ~k.cleared;
        behind.shades = hiddenInner.shades = 0;
        Vec3f c{-1, -1, -1};
        r.rc.traceColor(c);
        EXPECT_EQ(c, (Vec3f{0, 1, 0}));
        EXPECT_EQ(hiddenInner.shades, 0);
        ASSERT_EQ(behind.shades, 1);
        EXPECT_EQ((behind.seenFlags & RC_CUTOFF) != 0, k.cutoff);
        EXPECT_EQ((behind.seenFlags & RC_GATHER) != 0, k.gather);
        EXPECT_EQ((behind.seenFlags & RC_INITIAL) != 0, k.first);
        EXPECT_EQ(ts.passThrough, 0);
    }
}
