// The basic surfaces in small traced scenes: mirrors, transparency, highlight
// and glossy reflection, toon and diagnostic shaders.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>

#include "core/samplechannels.h"
#include "image/bitmap_templates.h"
#include "shading/surfaces/surfaces_basic.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

// Answers the direction it is seen along as a colour (a varying background).
class DirColour final : public Surface {
public:
    void shadeColor(RayContext& rc, Vec3f& c, void*) override
    {
        ++calls;
        c = normalToColour(rc.direction);
    }
    std::atomic<int> calls{0};
};

struct Constant {
    t_color texture;
    SurfaceColored surface{&texture};
    explicit Constant(const Vec3f& c) : texture(Rgba{c.x, c.y, c.z, 1}) {}
};

Vec3f traced(TestScene& s, TraceState& ts, const Vec3f& o, const Vec3f& d, float weight = 1.0f)
{
    RayContextD r;
    primary(r, ts, o, d);
    r.rc.weight = weight;
    Vec3f c{-1, -1, -1};
    r.rc.traceColor(c);
    (void)s;
    return c;
}

void expectVec(const Vec3f& a, const Vec3f& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(BasicSurfaces, MirrorShowsTheBackground)
{
    TestScene s;
    SurfaceMirror mirror;
    Constant bg({0.2f, 0.4f, 0.6f});
    s.squareZ(0.0f, 5.0f, &mirror, true);
    s.background = &bg.surface;
    s.build();
    TraceState ts;
    s.bind(ts);
    EXPECT_EQ(traced(s, ts, {0, 0, 2}, {0.3f, 0.1f, -1}), (Vec3f{0.2f, 0.4f, 0.6f}));
    // The sample record keeps it as reflection.
    SampleChannels sc{};
    sc.layout.colourCount = 3;
    sc.layout.colourSlot[0] = slotRGB;
    sc.layout.colourSlot[1] = slotReflection;
    sc.layout.colourSlot[2] = slotNormal;
    sc.layout.scalarCount = 2;
    sc.layout.scalarSlot[0] = 0;
    sc.layout.scalarSlot[1] = 1;
    RayContextD r;
    primary(r, ts, {0, 0, 2}, {0, 0, -1});
    r.rc.traceSample(sc);
    EXPECT_EQ(sc.slot(slotReflection)[1], 0.4f);
    EXPECT_EQ(sc.slot(slotRGB)[2], 0.6f);
    EXPECT_EQ(sc.scalar[0], 1.0f);
    EXPECT_FLOAT_EQ(sc.scalar[1], 2.0f);
    EXPECT_EQ(mirror.kind(), 3);
    EXPECT_EQ(mirror.capabilityFlags(), 0x800u);
}

TEST(BasicSurfaces, MirrorPathElement)
{
    SurfaceMirror mirror;
    p_ver prev{}, v{};
    v.previous = &prev;
    v.ray.origin = Vec3f{0, 0, 0};
    v.ray.geometricNormal = Vec3f{0, 0, 1};
    prev.ray.origin = Vec3f{-1, 0, 1};
    mirror.evaluate(v);
    EXPECT_EQ(v.colour, (Vec3f{1, 1, 1}));
    float w = mirror.sampleNext(v);
    expectVec(v.direction(), normalize(Vec3f{1, 0, 1}), 1e-6f);
    EXPECT_NEAR(w, std::sqrt(0.5f), 1e-6f);
    v.ray.direction = normalize(Vec3f{0, 0.6f, 0.8f});
    EXPECT_NEAR(mirror.directionDensity(v), 0.8f, 1e-6f);
}

TEST(BasicSurfaces, MetalTintsItsReflection)
{
    TestScene s;
    t_color tint{Rgba{0.5f, 1.0f, 0.25f, 1}};
    s_smetalic metal(0xc000, &tint);
    Constant bg({0.8f, 0.8f, 0.8f});
    s.squareZ(0.0f, 5.0f, &metal, true);
    s.background = &bg.surface;
    s.build();
    TraceState ts;
    s.bind(ts);
    expectVec(traced(s, ts, {0, 0, 2}, {0.1f, 0, -1}), Vec3f{0.4f, 0.8f, 0.2f}, 1e-6f);
}

TEST(BasicSurfaces, TransparentSlabAbsorbs)
{
    TestScene s;
    const float L = 0.8f, d = 1.0f;
    s_transparent glass(Vec3f{L, L, L});
    Constant bg({0.5f, 1.0f, 0.25f});
    s.squareZ(0.0f, 5.0f, &glass, true);
    s.squareZ(-d, 5.0f, &glass, false);
    s.background = &bg.surface;
    s.build();
    TraceState ts;
    s.bind(ts);
    ts.generator.seed(2024);
    const int n = 100000;
    Vec3f sum{0, 0, 0};
    for (int i = 0; i < n; ++i) sum += traced(s, ts, {0, 0, 1}, {0, 0, -1});
    const float T = std::exp(-d / L);
    EXPECT_NEAR(sum.x / n, 0.5f * T, 0.02f * 0.5f * T);
    EXPECT_NEAR(sum.y / n, 1.0f * T, 0.02f * T);
    EXPECT_EQ(ts.depth, 0);
    EXPECT_EQ(glass.capabilityFlags(), 0x1000u);

    // With nothing behind it the background comes through unattenuated.
    TestScene single;
    single.squareZ(0.0f, 5.0f, &glass, true);
    single.background = &bg.surface;
    single.build();
    single.bind(ts);
    EXPECT_EQ(traced(single, ts, {0, 0, 1}, {0, 0, -1}), (Vec3f{0.5f, 1.0f, 0.25f}));
}

TEST(BasicSurfaces, FilterTransparency)
{
    DirColour bg;
    TestScene s;
    t_color black{Rgba{0, 0, 0, 1}};
    s_stransparent blocked(&black);
    s.squareZ(0.0f, 5.0f, &blocked, true);
    s.background = &bg;
    s.build();
    TraceState ts;
    s.bind(ts);
    EXPECT_EQ(traced(s, ts, {0, 0, 1}, {0, 0, -1}), (Vec3f{0, 0, 0}));
    EXPECT_EQ(bg.calls, 0);  // nothing was traced behind the black filter

    // A bright filter passes always, with the filter's colour.
    t_color bright{Rgba{2.0f, 2.0f, 1.0f, 1}};
    s_stransparent passes(&bright);
    TestScene s2;
    s2.squareZ(0.0f, 5.0f, &passes, true);
    s2.background = &bg;
    s2.build();
    s2.bind(ts);
    expectVec(traced(s2, ts, {0, 0, 1}, {0, 0, -1}), Vec3f{2 * 0.5f, 2 * 0.5f, 0.0f}, 1e-6f);

    // Fully transparent: what lies behind, unchanged, its sample as refraction.
    SurfaceZeroTransparent clear;
    TestScene s3;
    s3.squareZ(0.0f, 5.0f, &clear, true);
    s3.background = &bg;
    s3.build();
    s3.bind(ts);
    expectVec(traced(s3, ts, {0, 0, 1}, {0, 0, -1}), Vec3f{0.5f, 0.5f, 0.0f}, 1e-6f);
}

TEST(BasicSurfaces, DistanceColours)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.direction = Vec3f{0, 0, -1};
    r.rc.workingNormal = r.rc.shadingNormal = r.rc.geometricNormal = Vec3f{0, 0, 1};
    s_dist2 d2;
    Vec3f c;
    r.rc.t = 2.0f;
    d2.shadeColor(r.rc, c, nullptr);
    expectVec(c, Vec3f{0.41849f, 1.0f, 0.41849f}, 1e-5f);
    r.rc.t = 0.0f;
    d2.shadeColor(r.rc, c, nullptr);
    expectVec(c, Vec3f{1, 1, 1}, 0.0f);
    r.rc.t = 1.0f;
    d2.shadeColor(r.rc, c, nullptr);
    expectVec(c, d2.colour, 1e-7f);
    s_dist3 d3(0.5f, 0.25f);
    r.rc.t = 3.0f;
    d3.shadeColor(r.rc, c, nullptr);
    EXPECT_EQ(c, (Vec3f{1.75f, 1.75f, 1.75f}));
    SurfaceNormalColored nc;
    nc.shade(r.rc, c, nullptr);
    EXPECT_EQ(c, (Vec3f{0.5f, 0.5f, 1.0f}));
    SurfaceUvColors uv;
    r.rc.u = 0.25f;
    r.rc.v = 0.5f;
    uv.shadeColor(r.rc, c, nullptr);
    EXPECT_EQ(c, (Vec3f{0.25f, 0.5f, 0.25f}));
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    s_coscolor cc(&grey);
    r.rc.direction = normalize(Vec3f{0, 0.6f, -0.8f});
    cc.shadeColor(r.rc, c, nullptr);
    EXPECT_NEAR(c.x, 0.4f, 1e-6f);
    struct Wire final : WireFunction {
        void wireAt(RayContext&, Vec3f& c, float& w) override
        {
            c = Vec3f{1, 0, 0};
            w = 0.25f;
        }
    } wire;
    SurfaceWireFrame wf(&wire);
    wf.shadeColor(r.rc, c, nullptr);
    expectVec(c, Vec3f{0.5f * 0.75f + 0.25f, 0.5f * 0.75f, 0.75f}, 1e-6f);
}

TEST(BasicSurfaces, ToonBands)
{
    TestScene s;
    SurfaceToonShader toon;
    toon.band1 = Vec3f{1, 0, 0};
    toon.band2 = Vec3f{0, 1, 0};
    toon.band3 = Vec3f{0, 0, 1};
    toon.unlit = Vec3f{0.1f, 0.1f, 0.1f};
    toon.outline = Vec3f{0, 0, 0};
    toon.bandThreshold1 = 0.9f;
    toon.bandThreshold2 = 0.4f;
    toon.litThreshold = 0.01f;
    toon.outlineThreshold = 0.2f;
    toon.highlightThreshold = 0.999f;
    s.squareZ(0.0f, 5.0f, &toon, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    // No lights: the unlit colour, and the outline at grazing angles.
    EXPECT_EQ(traced(s, ts, {0, 0, 1}, {0, 0, -1}), toon.unlit);
    EXPECT_EQ(traced(s, ts, {0, 0, 1}, {1, 0, -0.1f}), toon.outline);
    // A light at 60 degrees off the normal: band 2, times the light's colour.
    PointLight light(Vec3f{0, -std::sqrt(3.0f) * 100, 100}, Vec3f{0.5f, 0.5f, 0.5f});
    s.addLight(&light);
    s.bind(ts);
    Vec3f c = traced(s, ts, {0, 0, 1}, {0, 0, -1});
    EXPECT_NEAR(c.y, 0.5f, 1e-6f);
    EXPECT_EQ(c.x, 0.0f);
}

TEST(BasicSurfaces, DirectLightAndHighlights)
{
    TestScene s;
    s_default diffuse;
    s.squareZ(0.0f, 5.0f, &diffuse, true);
    s.build();
    PointLight light(Vec3f{0, 0, 1000}, Vec3f{1, 0.5f, 0.25f});
    s.addLight(&light);
    TraceState ts;
    s.bind(ts);
    expectVec(traced(s, ts, {0, 0, 1}, {0, 0, -1}), Vec3f{1, 0.5f, 0.25f}, 1e-5f);
    diffuse.setFlags(0x4000, 0);
    EXPECT_EQ(traced(s, ts, {0, 0, 1}, {0, 0, -1}), (Vec3f{0, 0, 0}));

    // Glossiness 0 is a zero-width cone: s_dreflect shows no highlight.
    s_dreflect sharp(0xc000, nullptr, 0.0f);
    EXPECT_EQ(sharp.width, 0.0f);
    TestScene s2;
    s2.squareZ(0.0f, 5.0f, &sharp, true);
    s2.build();
    s2.addLight(&light);
    s2.bind(ts);
    EXPECT_EQ(traced(s2, ts, {0, 0, 1}, {0, 0, -1}), (Vec3f{0, 0, 0}));
    // A wide cone sees the light straight above in the mirror direction.
    s_dreflect wide(0xc000, nullptr, 2.0f);
    TestScene s3;
    s3.squareZ(0.0f, 5.0f, &wide, true);
    s3.build();
    s3.addLight(&light);
    s3.bind(ts);
    Vec3f c = traced(s3, ts, {0, 0, 1}, {0, 0, -1});
    EXPECT_NEAR(c.x, 0.25f / wide.width * 3.1415927f, 1e-3f);
    s_reflect r(0.3f);
    TestScene s4;
    s4.squareZ(0.0f, 5.0f, &r, true);
    s4.build();
    s4.addLight(&light);
    s4.bind(ts);
    EXPECT_GT(traced(s4, ts, {0, 0, 1}, {0, 0, -1}).x, 0.0f);
    // The plain highlight shows in weighted mode only.
    EXPECT_EQ(traced(s4, ts, {0, 0, 1}, {0, 0, -1}, 0.0f), (Vec3f{0, 0, 0}));
}

namespace {

// Mean and its standard error of n shadings of one primary ray.
struct Estimate {
    Vec3f mean{0, 0, 0};
    float sigma = 0;
};

Estimate estimate(TestScene& s, TraceState& ts, float weight, int n)
{
    double sum = 0, sum2 = 0;
    Vec3f m{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        Vec3f c = traced(s, ts, {0, 0, 1}, {0.2f, 0.1f, -1}, weight);
        m += c;
        sum += c.x;
        sum2 += double(c.x) * c.x;
    }
    Estimate e;
    e.mean = m / float(n);
    double var = sum2 / n - (sum / n) * (sum / n);
    e.sigma = float(std::sqrt(std::fmax(var, 0.0) / n));
    return e;
}

// The stochastic mean (weight 0 draws one lobe) agrees with the weighted one
// within three standard errors, which must be small enough to mean something.
void expectStochasticMatchesWeighted(TestScene& s, TraceState& ts)
{
    Estimate weighted = estimate(s, ts, 1.0f, 4000);
    Estimate stochastic = estimate(s, ts, 0.0f, 40000);
    const float sigma = std::sqrt(weighted.sigma * weighted.sigma + stochastic.sigma * stochastic.sigma);
    EXPECT_GT(sigma, 0.0f);
    EXPECT_LT(sigma, 0.005f);
    EXPECT_NEAR(weighted.mean.x, stochastic.mean.x, 3 * sigma);
}

}  // namespace

TEST(BasicSurfaces, GlossyReflectionStochasticMatchesWeighted)
{
    DirColour sky;
    TestScene s;
    s_astatreflect glossy(0xc000, nullptr, 0.6f, AdaptiveSampleSettings{4, 16, 0.0001f});
    s.openFloor(&glossy, &sky);
    TraceState ts;
    s.bind(ts);
    ts.generator.seed(11);
    expectStochasticMatchesWeighted(s, ts);
    EXPECT_EQ(glossy.capabilityFlags(), 0x400u);

    // Glossiness 0: one perfect mirror ray.
    s_astatreflect sharp(0xc000, nullptr, 0.0f, AdaptiveSampleSettings{4, 16, 0.0001f});
    TestScene s2;
    s2.squareZ(0.0f, 5.0f, &sharp, true);
    s2.background = &sky;
    s2.build();
    s2.bind(ts);
    sky.calls = 0;
    Vec3f c = traced(s2, ts, {0, 0, 1}, {0.2f, 0.1f, -1});
    EXPECT_EQ(sky.calls, 1);
    expectVec(c, normalToColour(normalize(Vec3f{0.2f, 0.1f, 1})), 1e-5f);
}

TEST(BasicSurfaces, BlurredMirrorStochasticMatchesWeighted)
{
    DirColour sky;
    TestScene s;
    SurfaceMirror mirror;
    s_blur2 blurred(&mirror, AdaptiveSampleSettings{4, 16, 0.0001f}, nullptr, 0.5f);
    s.squareZ(0.0f, 5.0f, &blurred, true);
    s.background = &sky;
    s.build();
    TraceState ts;
    s.bind(ts);
    ts.generator.seed(12);
    expectStochasticMatchesWeighted(s, ts);
    EXPECT_EQ(blurred.capabilityFlags(), 0x800u);  // the inner mirror's

    // The context comes back as it was.
    RayContextD r;
    primary(r, ts, {0, 0, 1}, {0.2f, 0.1f, -1});
    Octree::trace(ts.octree, r.rc, RAY_FAR);
    const Vec3f d = r.rc.direction;
    const float w = r.rc.weight;
    Vec3f c;
    blurred.shade(r.rc, c, nullptr);
    EXPECT_EQ(r.rc.direction, d);
    EXPECT_EQ(r.rc.weight, w);
}

namespace {

// The sky of the filter tests: the direction as a colour, and how many of
// the rays that met it came on a blurred path.
class PathProbe final : public Surface {
public:
    void shadeColor(RayContext& rc, Vec3f& c, void*) override
    {
        ++calls;
        if (rc.flags & RC_BLURRED_PATH) ++blurred;
        c = normalToColour(rc.direction);
    }
    std::atomic<int> calls{0}, blurred{0};
};

// n shadings of one ray of the given path flags: the mean of the red
// channel, its standard error, and whether every one saw exactly `sharp`.
struct PathEstimate {
    float mean = 0, sigma = 0;
    bool allSharp = true;
};

PathEstimate pathEstimate(TraceState& ts, uint32_t pathFlags, const Vec3f& sharp, int n)
{
    PathEstimate e;
    double sum = 0, sum2 = 0;
    for (int i = 0; i < n; ++i) {
        RayContextD r;
        primary(r, ts, {0, 0, 1}, {0.2f, 0.1f, -1});
        r.rc.flags |= pathFlags;
        Vec3f c{-1, -1, -1};
        r.rc.traceColor(c);
        if (!(c == sharp)) e.allSharp = false;
        sum += c.x;
        sum2 += double(c.x) * c.x;
    }
    e.mean = float(sum / n);
    e.sigma = float(std::sqrt(std::fmax(sum2 / n - (sum / n) * (sum / n), 0.0) / n));
    return e;
}

// The open floor's hit that primary() aims at, its mirror direction, and a
// far lamp 15 degrees off it: inside a cone of width 0.6, far outside a
// sharp one's.
const Vec3f kHit{0.2f, 0.1f, 0.0f};
const Vec3f kMirrored = normalize(Vec3f{0.2f, 0.1f, 1});
PointLight offMirrorLamp()
{
    return PointLight(kHit + 100.0f * normalize(kMirrored + Vec3f{0.27f, 0, 0}), Vec3f{1, 1, 1});
}

// The oracle: the lamp's highlight of a cone of the given width on the
// open floor (ts is left bound to a scene that is gone: rebind it).
float highlightOf(PointLight& lamp, float blur, TraceState& ts)
{
    s_dreflect highlight(0xc000, nullptr, blur);
    TestScene hs;
    hs.openFloor(&highlight);
    hs.addLight(&lamp);
    hs.bind(ts);
    return pathEstimate(ts, 0, Vec3f{0, 0, 0}, 1).mean;
}

}  // namespace

// A reflection's filter: for rays that come from a gather or a blurred
// reflection a sharp reflection sums the lights over the filter's lobe (a
// lamp off the mirror direction lights it exactly as a highlight of that
// width), while its rays still see the exact mirror image; camera rays, and
// every ray without a filter, see no such highlight.
TEST(BasicSurfaces, ReflectionFilterWidensTheLightsOnGatheredAndBlurredPaths)
{
    const float filterBlur = 0.6f;
    const AdaptiveSampleSettings sampling{4, 16, 0.0001f};
    const Vec3f mirrored = kMirrored;
    PointLight lamp = offMirrorLamp();
    TraceState ts;
    const float expected = highlightOf(lamp, filterBlur, ts);
    ASSERT_GT(expected, 0.01f);

    s_astatreflect nearlySharp(0xc000, nullptr, 0.0f, sampling);
    nearlySharp.setFlags(SF_DIRECT_LIGHTS, 1);
    nearlySharp.filterWidth = coneWidthFromGlossiness(filterBlur);
    SurfaceMirror mirror;
    s_astatreflect mirrorFiltered(0xc000, nullptr, 0.0f, sampling);
    mirrorFiltered.setFlags(SF_DIRECT_LIGHTS, 1);
    mirrorFiltered.filterWidth = nearlySharp.filterWidth;
    SurfaceFilteredMirror filteredMirror(&mirror, &mirrorFiltered);
    s_astatreflect unfiltered(0xc000, nullptr, 0.0f, sampling);
    unfiltered.setFlags(SF_DIRECT_LIGHTS, 1);
    const struct {
        const char* name;
        Surface* surface;
        uint32_t pathFlags;
        bool lit;
    } cases[] = {
        {"filtered, camera ray", &nearlySharp, 0, false},
        {"filtered, blurred path", &nearlySharp, RC_BLURRED_PATH, true},
        {"filtered, gathered path", &nearlySharp, RC_GATHER, true},
        {"filtered mirror, camera ray", &filteredMirror, 0, false},
        {"filtered mirror, blurred path", &filteredMirror, RC_BLURRED_PATH, true},
        {"filtered mirror, gathered path", &filteredMirror, RC_GATHER, true},
        {"no filter, blurred path", &unfiltered, RC_BLURRED_PATH, false},
        {"no filter, gathered path", &unfiltered, RC_GATHER, false},
    };
    PathProbe sky;
    const Vec3f image = normalToColour(mirrored);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The lamp alone over a black background: its highlight.
        TestScene lit;
        lit.openFloor(k.surface);
        lit.addLight(&lamp);
        lit.bind(ts);
        EXPECT_NEAR(pathEstimate(ts, k.pathFlags, Vec3f{0, 0, 0}, 1).mean, k.lit ? expected : 0.0f, 1e-4f);
        // The sky alone: every ray sees the exact mirror image.
        TestScene seen;
        seen.openFloor(k.surface, &sky);
        seen.bind(ts);
        EXPECT_TRUE(pathEstimate(ts, k.pathFlags, image, 10).allSharp);
    }
}

// A blurred reflection at least as wide as its filter puts its rays on a
// blurred path (the sharp reflections they meet blur in turn); a narrower
// one, or one without a filter, does not, and the flag carries on through
// reflections of a ray already on such a path.
TEST(BasicSurfaces, BlurredReflectionMarksItsRays)
{
    const AdaptiveSampleSettings sampling{4, 16, 0.0001f};
    const struct {
        float blur, filter;
        uint32_t pathFlags;
        bool marked;
    } cases[] = {
        {0.6f, 0.3f, 0, true},
        {0.6f, 0.6f, 0, true},
        {0.2f, 0.6f, 0, false},               // narrower than its filter
        {0.6f, 0.0f, 0, false},               // no filter
        {0.2f, 0.6f, RC_BLURRED_PATH, true},  // widened on the path, its rays stay on it
        {0.0f, 0.0f, RC_BLURRED_PATH, true},  // inherited by a mirror ray
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "blur " << k.blur << " filter " << k.filter << " flags " << k.pathFlags);
        PathProbe sky;
        s_astatreflect glossy(0xc000, nullptr, k.blur, sampling);
        if (k.filter > 0.0f) glossy.filterWidth = coneWidthFromGlossiness(k.filter);
        TestScene s;
        s.openFloor(&glossy, &sky);
        TraceState ts;
        s.bind(ts);
        ts.generator.seed(22);
        pathEstimate(ts, k.pathFlags, Vec3f{0, 0, 0}, 20);
        EXPECT_GT(sky.calls.load(), 0);
        EXPECT_EQ(sky.blurred.load(), k.marked ? sky.calls.load() : 0);
    }
}

// A glossy reflection that sums the lights does so for every ray, a cut-off
// one (weight below the cut-off, or 0) included: a lamp inside its lobe over a
// black sky lights it exactly as its highlight of that width, on camera and
// on gathered paths alike. Without the sum the cut-off ray's one reflection
// ray met no lamp and the reflection was black.
TEST(BasicSurfaces, GlossyReflectionSumsTheLightsForCutOffRays)
{
    const float blur = 0.6f;
    PointLight lamp = offMirrorLamp();
    TraceState ts;
    const float expected = highlightOf(lamp, blur, ts);
    ASSERT_GT(expected, 0.01f);

    s_astatreflect glossy(0xc000, nullptr, blur, AdaptiveSampleSettings{4, 16, 0.0001f});
    glossy.setFlags(SF_DIRECT_LIGHTS, 1);
    TestScene s;
    s.openFloor(&glossy);
    s.addLight(&lamp);
    s.bind(ts);
    const struct {
        float weight;
        uint32_t pathFlags;
    } cases[] = {
        {1.0f, 0}, {0.004f, 0}, {0.0f, 0}, {1.0f, RC_GATHER}, {0.004f, RC_GATHER}, {0.0f, RC_GATHER},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << k.weight << " flags " << k.pathFlags);
        for (int i = 0; i < 4; ++i) {
            RayContextD r;
            primary(r, ts, {0, 0, 1}, {0.2f, 0.1f, -1});
            r.rc.weight = k.weight;
            r.rc.flags |= k.pathFlags;
            Vec3f c{-1, -1, -1};
            r.rc.traceColor(c);
            EXPECT_NEAR(c.x, expected, 1e-4f);
        }
    }
}

TEST(BasicSurfaces, RampAndEnvironmentLookups)
{
    // A ramp of four pixels: the lookup at (cosine / 2, 0.5) on pixel centres.
    BitmapFloatRGB ramp;
    ramp.setSize(4, 1);
    for (int x = 0; x < 4; ++x) ramp.setPixelRGB(x, 0, rgb{float(x) / 4, 1, 0});
    t_color white{Rgba{1, 1, 1, 1}};
    s_shademap shade(&ramp, &white);
    s_reflectmap refl(&ramp, &white);
    TestScene s;
    s.squareZ(0.0f, 5.0f, &shade, true);
    s.build();
    // Light straight above: cosine 1 picks u = 0.5, the centre between pixels 1 and 2.
    PointLight light(Vec3f{0, 0, 1000}, Vec3f{2, 2, 2});
    s.addLight(&light);
    TraceState ts;
    s.bind(ts);
    Vec3f c = traced(s, ts, {0, 0, 1}, {0, 0, -1});
    EXPECT_NEAR(c.x, 2 * (0.25f + 0.5f) / 2, 1e-5f);
    EXPECT_NEAR(c.y, 2.0f, 1e-5f);
    TestScene s2;
    s2.squareZ(0.0f, 5.0f, &refl, true);
    s2.build();
    s2.addLight(&light);
    s2.bind(ts);
    // Looking down the normal, the reflected view meets the light: the same lookup.
    expectVec(traced(s2, ts, {0, 0, 1}, {0, 0, -1}), c, 1e-5f);
    // A light below the surface adds nothing.
    PointLight below(Vec3f{0, 0, -1000}, Vec3f{2, 2, 2});
    TestScene s3;
    s3.squareZ(0.0f, 5.0f, &shade, true);
    s3.build();
    s3.addLight(&below);
    s3.bind(ts);
    EXPECT_EQ(traced(s3, ts, {0, 0, 1}, {0, 0, -1}), (Vec3f{0, 0, 0}));

    // The environment image at the normal's longitude and latitude about the
    // pole z: u = 0.5 - atan2(y, x) / 2 pi, v = 0.5 + asin(z) / pi. A 4 x 2
    // image has its pixel centres at u = 1/8, 3/8, 5/8, 7/8 (longitudes 135,
    // 45, -45, -135 degrees) and v = 1/4, 3/4 (latitudes -45 and 45 degrees).
    BitmapFloatRGB env;
    env.setSize(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) env.setPixelRGB(x, y, rgb{float(x) / 4, float(y), 0.5f});
    m_sphere sphere;
    sphere.A0 = {1, 0, 0};
    sphere.A1 = {0, 0, 1};
    sphere.A2 = {0, 1, 0};
    sphere.k = -0.15915494f;
    sphere.O = {0, 0, 0};
    s_envmap em(sphere, &env);
    const float h = std::sqrt(0.5f);
    const struct {
        Vec3f normal;
        int x, y;
    } pixels[] = {{{-0.5f, 0.5f, h}, 0, 1},  {{0.5f, 0.5f, h}, 1, 1},   {{0.5f, -0.5f, h}, 2, 1},
                  {{-0.5f, -0.5f, h}, 3, 1}, {{-0.5f, 0.5f, -h}, 0, 0}, {{0.5f, -0.5f, -h}, 2, 0}};
    for (const auto& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.workingNormal = p.normal;
        em.shadeColor(r.rc, c, nullptr);
        expectVec(c, Vec3f{float(p.x) / 4, float(p.y), 0.5f}, 1e-5f);
    }
}

TEST(SurfaceRules, FlipAndRoulette)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.direction = Vec3f{0, 0.6f, -0.8f};
    r.rc.geometricNormal = Vec3f{0, 0, 1};
    r.rc.shadingNormal = r.rc.workingNormal = normalize(Vec3f{0.1f, 0, 1});
    r.rc.sideWeight = 0.25f;
    const RayContext before = r.rc;
    flipContextSide(r.rc);
    EXPECT_EQ(r.rc.direction, -before.direction);
    EXPECT_EQ(r.rc.workingNormal, -before.workingNormal);
    EXPECT_EQ(r.rc.sideWeight, 0.75f);
    EXPECT_EQ(r.rc.flags ^ before.flags, 0x104u);
    flipContextSide(r.rc);
    EXPECT_EQ(r.rc.direction, before.direction);
    EXPECT_EQ(r.rc.geometricNormal, before.geometricNormal);
    EXPECT_EQ(r.rc.flags, before.flags);
    EXPECT_EQ(r.rc.sideWeight, 0.25f);

    // Survivors carry power x colour / p: the mean power is kept.
    RanmarGenerator g(3);
    double sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        Vec3f out;
        if (photonRoulette(g, 0.3f, Vec3f{1, 1, 1}, Vec3f{0.3f, 0.3f, 0.3f}, out)) sum += out.x;
    }
    EXPECT_NEAR(sum / n, 0.3, 0.005);
}

namespace {

// Records the photons that arrive.
class PhotonCatcher final : public Surface {
public:
    void photonDeposit(RayContext& rc, const Vec3f& power) override
    {
        ++count;
        last = power;
        flags = rc.flags;
    }
    int count = 0;
    Vec3f last{0, 0, 0};
    uint32_t flags = 0;
};

}  // namespace

TEST(BasicSurfaces, PhotonsScatterOnMirrorsMetalAndTransparency)
{
    PhotonCatcher catcher;
    t_color tint{Rgba{0.5f, 0.25f, 1.0f, 1}};
    SurfaceMirror mirror;
    s_smetalic metal(0xc000, &tint);
    SurfaceZeroTransparent clear;
    for (Surface* floor : {static_cast<Surface*>(&mirror), static_cast<Surface*>(&metal)}) {
        TestScene s;
        s.squareZ(0.0f, 5.0f, floor, true);
        s.squareZ(3.0f, 5.0f, &catcher, false);  // a ceiling catches the bounce
        s.build();
        TraceState ts;
        s.bind(ts);
        catcher.count = 0;
        RayContextD r;
        primary(r, ts, {0, 0, 1}, {0.1f, 0, -1});
        r.rc.tracePhoton(Vec3f{1, 1, 1});
        ASSERT_EQ(catcher.count, 1);
        EXPECT_TRUE(catcher.flags & 0x40000u);  // a caustic path after the specular bounce
        if (floor == &metal)
            EXPECT_EQ(catcher.last, (Vec3f{0.5f, 0.25f, 1.0f}));
        else
            EXPECT_EQ(catcher.last, (Vec3f{1, 1, 1}));
        EXPECT_EQ(ts.depth, 0);
    }
    TestScene s;
    s.squareZ(0.0f, 5.0f, &clear, true);
    s.squareZ(-2.0f, 5.0f, &catcher, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    catcher.count = 0;
    RayContextD r;
    primary(r, ts, {0, 0, 1}, {0, 0, -1});
    r.rc.tracePhoton(Vec3f{0.5f, 0.5f, 0.5f});
    EXPECT_EQ(catcher.count, 1);
    EXPECT_EQ(catcher.last, (Vec3f{0.5f, 0.5f, 0.5f}));
}

TEST(BasicSurfaces, PathVertexVisibility)
{
    TestScene s;
    s_black wall;
    s.squareZ(0.0f, 1.0f, &wall, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    SurfaceMirror mirror;
    p_ver a{}, b{}, c{};
    a.ray.traceState = &ts;
    a.ray.origin = Vec3f{0, 0, 1};
    b.ray.origin = Vec3f{0, 0, -1};  // behind the wall
    c.ray.origin = Vec3f{3, 0, 1};   // beside it
    EXPECT_EQ(mirror.visibleDistance(a, b), 0.0f);
    EXPECT_FLOAT_EQ(mirror.visibleDistance(a, c), 3.0f);
    a.previous = &c;
    mirror.directionToNext(a);  // the last vertex looks back at its predecessor
    EXPECT_EQ(a.direction(), (Vec3f{1, 0, 0}));
    a.next = &b;  // a successor takes precedence
    mirror.directionToNext(a);
    EXPECT_EQ(a.direction(), (Vec3f{0, 0, -1}));
    p_ver lost{};
    EXPECT_EQ(mirror.visibleDistance(lost, c), 0.0f);  // no tracing state: not visible
    lost.ray.direction = Vec3f{0, 1, 0};
    mirror.directionToNext(lost);  // no neighbour: the direction stays
    EXPECT_EQ(lost.direction(), (Vec3f{0, 1, 0}));
}
