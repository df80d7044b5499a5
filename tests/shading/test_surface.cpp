// The surface interface's base behaviour, flag word, filter forwarding, light
// lobes and shared geometric rules, and the recursive trace operations.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "core/samplechannels.h"
#include "raytrace/shadow.h"
#include "shading/surfaces/surface.h"
#include "shading/surfaces/surfaces_basic.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

// Checks the surface base class, the flag arithmetic, the light lobes and the recursive trace
// calls against values worked out by hand. Many tests skip tracing: planeHit fills a hit context
// by hand, which then goes straight to a surface, lobe or rule. The others put geometry and a
// background into a TestScene, build it, bind a TraceState to it, aim a ray with primary and call
// a trace method on its context. The context carries the ray and the hit, while the TraceState
// holds what successive rays share, such as depth, default colour and random generator.
class Plain final : public Surface {};

SampleChannels allChannels()
{
    SampleChannels s{};
    s.layout.colourCount = sampleColourSlots;
    s.layout.scalarCount = sampleScalarSlots;
    for (int i = 0; i < sampleColourSlots; ++i) s.layout.colourSlot[i] = uint8_t(i);
    for (int i = 0; i < sampleScalarSlots; ++i) s.layout.scalarSlot[i] = uint8_t(i);
    // A slot that the code under test leaves alone keeps its 7, so it can't pass for a written 0
    // or 1.
    s.fill(7.0f);
    return s;
}

// A hit context on the plane z = 0 with normal +z, seen along d.
void planeHit(RayContextD& h, TraceState& ts, const Vec3f& d)
{
    h.rc.initBare(&ts);
    h.rc.direction = normalize(d);
    // Origin and distance are those of a ray straight down whatever d is, so for a slanted d only
    // direction, point and normals fit together.
    h.rc.origin = Vec3f{0, 0, 1};
    h.rc.t = 1.0f;
    h.rc.point = Vec3f{0, 0, 0};
    h.rc.geometricNormal = h.rc.shadingNormal = h.rc.workingNormal = Vec3f{0, 0, 1};
}

}  // namespace

TEST(SurfaceBase, NoOverridesShadesBlack)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    planeHit(h, ts, {0, 0, -1});
    // Both bits are set first, so the check after shade proves that the call clears them.
    h.rc.flags |= 0x104;
    Plain s;
    Vec3f c{5, 5, 5};
    s.shade(h.rc, c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
    EXPECT_EQ(h.rc.flags & 0x104u, 0u);
    SampleChannels sc = allChannels();
    s.shadeSample(h.rc, sc, nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(sc.slot(slotOther)[k], 0.0f);
        EXPECT_EQ(sc.slot(slotRGB)[k], 0.0f);
    }
    EXPECT_EQ(sc.scalar[0], 1.0f);
    EXPECT_EQ(sc.scalar[1], 1.0f);
    EXPECT_EQ(s.kind(), 11);
    EXPECT_EQ(s.capabilityFlags(), 0u);
    EXPECT_FALSE(s.isBlack());
    EXPECT_EQ(s.diffuseTexture(), nullptr);
    p_ver v{};
    EXPECT_EQ(s.selectComponent(v), 1.0f);
    EXPECT_EQ(v.element, &s);
    EXPECT_EQ(v.factors[0], 1.0f);
}

TEST(SurfaceBase, SetFlagsModes)
{
    // Mode 0 clears the mask's bits; modes 1 and 7 set them. Mode 2 drops the user group first and
    // then sets the mask: 0xc03f loses 0xc000, keeps 0x3f and gains 0x10000, which makes 0x1003f.
    struct Case {
        uint32_t start, mask;
        uint8_t mode;
        uint32_t expected;
    } cases[] = {
        {0xc03fu, 0x10000u | 0x1u, 2, 0x003fu | 0x10000u},    // user group replaced, low bits kept
        {0xffffffffu, 0x39c000u, 2, 0xffffffffu},
        {0xc0ffu, 0x4001u, 0, 0x80feu},                      // exactly the mask's bits cleared
        {0xc000u, 0x200001u, 1, 0x20c001u},
        {0xc000u, 0x2u, 7, 0xc002u},
    };
    for (const Case& c : cases) {
        SurfaceFlagged s(c.start);
        s.setFlags(c.mask, c.mode);
        // The mode is cast to int because a uint8_t would print as a character.
        EXPECT_EQ(s.flags, c.expected) << std::hex << c.start << " " << c.mask << " " << int(c.mode);
    }
    // Bits 0 and 1 of the global word take away 0x4000 and 0x8000 from the default 0xc000, and bit
    // 2 adds 0x100000.
    EXPECT_EQ(surfaceFlagsFromGlobal(0), 0xc000u);
    EXPECT_EQ(surfaceFlagsFromGlobal(1), 0x8000u);
    EXPECT_EQ(surfaceFlagsFromGlobal(2), 0x4000u);
    EXPECT_EQ(surfaceFlagsFromGlobal(3), 0u);
    EXPECT_EQ(surfaceFlagsFromGlobal(4), 0x10c000u);
    // Caustics are asked for only when something reflects or refracts specularly.
    EXPECT_EQ(sceneCapabilityFlags(0x2u | 0x1000u), 0x1000u);
    // Either 0x800, the mirror's own capability, or 0x400 is enough to keep bit 0x2. The remaining
    // bits pass through unchanged.
    EXPECT_EQ(sceneCapabilityFlags(0x2u | 0x800u), 0x802u);
    EXPECT_EQ(sceneCapabilityFlags(0x2u | 0x400u | 0x1u), 0x403u);
}

TEST(SurfaceBase, FilterForwardsToInner)
{
    s_black black;
    SurfaceMirror mirror;
    // The inner surfaces are locals, so the filters must neither outlive nor delete them.
    SurfaceFilter onBlack(&black), onMirror(&mirror);
    EXPECT_TRUE(onBlack.isBlack());
    EXPECT_EQ(onMirror.capabilityFlags(), 0x800u);
    onMirror.setFlags(0x10000u, 1);
    // The new bit lands in the mirror's own flag word: 0xc000 | 0x10000 = 0x1c000.
    EXPECT_EQ(mirror.flags, 0x1c000u);
    p_ver v{};
    onMirror.selectComponent(v);
    // The path vertex must name the surface that really shades, not the filter around it.
    EXPECT_EQ(v.element, &mirror);

    // Operation 21 hands a private copy of the record pointer on.
    struct Changer final : Surface {
        void emissionAt(RayContext&, void** record, Vec3f&) override { *record = nullptr; }
    } changer;
    SurfaceFilter f(&changer);
    int x = 0;
    void* rec = &x;
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    planeHit(h, ts, {0, 0, -1});
    Vec3f c{0, 0, 0};
    f.emissionAt(h.rc, &rec, c);
    // Changer nulls the pointer it is given, so rec survives only because the filter passed a
    // copy.
    EXPECT_EQ(rec, &x);
}

TEST(SurfaceRules, GrazingReflectionLeavesOnTheRightSide)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    // From the front: a direction in the plane is lifted to cosine 0.05 above.
    planeHit(h, ts, {0.6f, 0, -0.8f});
    Vec3f up = sideCorrectReflected(Vec3f{1, 0, 0}, h.rc);
    EXPECT_NEAR(up.z, 0.05f, 2e-4f);
    EXPECT_GT(up.z, 0.0f);
    EXPECT_NEAR(length(up), 1.0f, 1e-6f);
    // From the back: pushed below.
    planeHit(h, ts, {0.6f, 0, 0.8f});
    Vec3f down = sideCorrectReflected(Vec3f{1, 0, 0}, h.rc);
    EXPECT_NEAR(down.z, -0.05f, 2e-4f);
    EXPECT_LT(down.z, 0.0f);
    // Transmitted rays go the other way; directions well clear stay as they are.
    EXPECT_LT(sideCorrectTransmitted(Vec3f{1, 0, 0}, h.rc).z, 0.0f + 0.06f);
    Vec3f clear = normalize(Vec3f{0.3f, 0, -0.9f});
    // Exact equality: a direction that needs no correction must come back untouched, without even
    // a new normalisation.
    EXPECT_EQ(sideCorrectReflected(clear, h.rc), clear);
}

TEST(SurfaceRules, MirrorAtGrazingAngleSeesAboveTheSurface)
{
    // A mirror floor; the background answers the direction it is looked at.
    struct DirColour final : Surface {
        void shadeColor(RayContext& rc, Vec3f& c, void*) override { c = rc.direction; }
    } dirColour;
    TestScene s;
    SurfaceMirror mirror;
    s.squareZ(0.0f, 10.0f, &mirror, true);
    s.background = &dirColour;
    s.build();
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    // Along the floor almost exactly: the reflection is pushed up to cosine 0.05.
    primary(r, ts, {-5, 0, 0.001f}, {1, 0, -0.0002f});
    Vec3f c;
    r.rc.traceColor(c);
    // The background returns the direction as a colour, so c.z is the reflected ray's cosine.
    // Without the lift it would be about 0.0002.
    EXPECT_NEAR(c.z, 0.05f, 2e-4f);
}

TEST(SurfaceRules, LongDifferentialsSwitchOff)
{
    TraceState ts;
    ts.init(0, 0);
    // The two lengths lie on either side of 65536. The shorter one must keep the child's
    // differentials and the longer one must switch them off.
    for (float scale : {1.0f, 70000.0f}) {
        RayContextD h;
        planeHit(h, ts, {0.6f, 0, -0.8f});
        h.rc.flags |= RC_DIFFERENTIALS;
        h.d = RayDifferentials{};
        h.d.dDdx = Vec3f{scale, 0, 0};
        h.d.dDdy = Vec3f{0, 0.001f, 0};
        RayContextD child;
        initChildRay(child, h.rc, 0xc000);
        reflectChildDifferentials(child, h.rc);
        EXPECT_EQ((child.rc.flags & RC_DIFFERENTIALS) != 0, scale < 65536.0f) << scale;
    }
}

TEST(SurfaceRules, ChildRayInheritsAndOffsets)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    planeHit(h, ts, {0, 0, -1});
    h.rc.point = Vec3f{1000, 0, 0};
    h.rc.weight = 0.25f;
    h.rc.flags = RC_INITIAL_FLAGS | 0x40u | 0x200u | RC_GATHER | RC_BACKSIDE;
    RayContextD c;
    initChildRay(c, h.rc, 0xc000);
    EXPECT_EQ(c.rc.weight, 0.25f);
    EXPECT_EQ(c.rc.traceState, &ts);
    // The parent had both of these bits set, so this shows that they are not inherited.
    EXPECT_EQ(c.rc.flags & 0x240u, 0u);
    EXPECT_TRUE(c.rc.flags & RC_CAUSTIC_PATH);
    EXPECT_EQ(c.rc.startSide, -2);
    EXPECT_EQ(c.rc.origin, h.rc.point);
    // The offset grows with the size of the hit point's coordinates: 8 * 1000 * 2^-14 is about
    // 0.488.
    EXPECT_FLOAT_EQ(c.rc.nearDistance, 8.0f * 1000.0f * 6.103515625e-05f);
}

TEST(Lobes, SpecularCosineValues)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    planeHit(h, ts, normalize(Vec3f{0.6f, 0, -0.8f}));
    const float w = 0.2f;
    BLDFSpecularCosine lobe(h.rc, w);
    EXPECT_NEAR(lobe.R.z, 0.8f, 1e-6f);
    // The density peaks along the mirror direction R = (0.6, 0, 0.8), at 0.25 / 0.2 = 1.25.
    EXPECT_NEAR(lobe.density(h.rc, lobe.R), 0.25f / w, 1e-5f);
    // At a = w (R.L = 1 - w) the lobe ends, and past it stays 0.
    Vec3f L = normalize(Vec3f{0.6f, 0, 0.8f});
    Mat3f unused;
    (void)unused;
    // Turn R about y until R.L = 1 - w.
    const float ang = std::acos(1.0f - w);
    // R is itself tilted by 0.6435 rad, and ang = acos(0.8) has the same size, so L ends up at
    // 1.287 rad from the normal.
    const float a0 = std::atan2(lobe.R.x, lobe.R.z);
    L = Vec3f{std::sin(a0 + ang), 0, std::cos(a0 + ang)};
    float dL = 1.0f - dot(lobe.R, L);
    EXPECT_NEAR(dL, w, 1e-6f);
    EXPECT_NEAR(lobe.density(h.rc, L), 0.0f, 1e-5f);
    EXPECT_GE(lobe.density(h.rc, L), 0.0f);
    // Twice the angle gives R.L = cos(1.287) = 0.28, so a = 0.72 is far past w and the density
    // must be exactly 0.
    Vec3f far = Vec3f{std::sin(a0 + 2 * ang), 0, std::cos(a0 + 2 * ang)};
    EXPECT_EQ(lobe.density(h.rc, far), 0.0f);
    Vec3f wt;
    lobe.weight(h.rc, lobe.R, wt);
    // The weight is the density times pi, here 1.25 * pi, or about 3.93.
    EXPECT_NEAR(wt.x, 0.25f / w * 3.1415927f, 1e-4f);
    // Below the surface the weight is 0 whatever the density.
    lobe.weight(h.rc, Vec3f{0, 0, -1}, wt);
    EXPECT_EQ(wt, (Vec3f{0, 0, 0}));
}

TEST(Lobes, DiffuseNormalAndPhong)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    planeHit(h, ts, {0, 0, -1});
    l_w_diffuse d;
    Vec3f L = normalize(Vec3f{0, 0.6f, 0.8f});
    Vec3f w;
    d.weight(h.rc, L, w);
    EXPECT_NEAR(w.y, 0.8f, 1e-6f);
    // The weight is the plain cosine 0.8; the density divides it by pi so that it integrates to 1.
    EXPECT_NEAR(d.density(h.rc, L), 0.8f / 3.1415927f, 1e-6f);
    EXPECT_EQ(d.diffuseLobe(), &d);
    d.weight(h.rc, Vec3f{0, 0, -1}, w);
    EXPECT_EQ(w.x, 0.0f);
    l_w_lwnormal ln;
    ln.weight(h.rc, L, w);
    EXPECT_EQ(w, (Vec3f{1, 1, 1}));
    ln.weight(h.rc, -L, w);
    EXPECT_EQ(w, (Vec3f{0, 0, 0}));
    WeightSamplerNeutral neutral;
    EXPECT_EQ(neutral.diffuseLobe(), nullptr);
    EXPECT_EQ(neutral.density(h.rc, L), 1.0f);
    // Eye vector equal to L: H is zero and the lobe gives 0.
    l_w_specular_lw lw(&L, 8.0f);
    lw.weight(h.rc, L, w);
    EXPECT_EQ(w.x, 0.0f);
    Vec3f eye{0, 0, -1};
    l_w_specular_lw up(&eye, 8.0f);
    up.weight(h.rc, Vec3f{0, 0, 1}, w);
    // H is L minus the eye vector, here (0, 0, 2) along the normal. Its cosine is 1, which the
    // exponent 8 leaves at 1.
    EXPECT_NEAR(w.x, 1.0f, 1e-6f);
    l_w_specular sp(h.rc, 2.0f);
    sp.weight(h.rc, L, w);
    // R is +z, so R.L = 0.8 is squared by the exponent 2 and multiplied by the cosine N.L = 0.8,
    // giving 0.512.
    EXPECT_NEAR(w.x, 0.8f * 0.8f * 0.8f, 1e-6f);
}

TEST(Lobes, DiffuseLobeIntegratesToAlbedo)
{
    // A white diffuse surface under uniform light from every direction of the
    // hemisphere reflects all of it: the integral of N.L / pi over the
    // hemisphere is 1 (Monte Carlo over uniform hemisphere directions).
    TraceState ts;
    ts.init(0, 0);
    RayContextD h;
    planeHit(h, ts, {0, 0, -1});
    l_w_diffuse d;
    RanmarGenerator g(12345);
    double sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        // A height drawn evenly from 0 to 1 spreads directions evenly over the hemisphere's area,
        // which the constant pdf below relies on.
        float z = g.next(), phi = 6.2831855f * g.next();
        float s = std::sqrt(1 - z * z);
        Vec3f L{s * std::cos(phi), s * std::sin(phi), z};
        sum += d.density(h.rc, L) * 2.0 * M_PI;  // uniform hemisphere pdf 1 / (2 pi)
    }
    // Each sample is worth 2z, with a deviation of about 0.577, so the standard error is about
    // 0.0013 and the tolerance is nearly four of them.
    EXPECT_NEAR(sum / n, 1.0, 0.005);
}

TEST(SharedRules, ColourMeasuresAndRainbow)
{
    EXPECT_FLOAT_EQ(mean3(Vec3f{0.3f, 0.6f, 0.9f}), 0.6f);
    // Halfway between the mean 0.6 and the largest channel 0.9.
    EXPECT_FLOAT_EQ(importance(Vec3f{0.3f, 0.6f, 0.9f}), 0.75f);
    Vec3f r = rainbowColour(0.5f);
    EXPECT_NEAR(r.y, 3.1594615f, 1e-5f);
    EXPECT_NEAR(r.x, r.z, 1e-5f);
    // Each channel integrates to 1 over x.
    double s = 0;
    // Midpoint rule in 10000 steps from -1 to 2, so parts of the red curve outside 0 to 1 count
    // too.
    for (int i = 0; i < 10000; ++i) s += rainbowColour(-1.0f + 3.0f * (i + 0.5f) / 10000.0f).x * 3.0 / 10000.0;
    EXPECT_NEAR(s, 1.0, 1e-3);
    EXPECT_EQ(coneWidthFromGlossiness(0.0f), 0.0f);
    EXPECT_NEAR(coneWidthFromGlossiness(1.0f), 1.0f - std::sin(std::atan2(1.0f, 1.0203839540481567f)), 1e-7f);
    // A small exponent gives a spread near 0, a difference from 1 that float
    // arithmetic gets wrong by a few percent.
    EXPECT_EQ(coneWidthFromGlossiness(0.001f),
              float(1.0 - std::sin(std::atan2(1.0, 1.0203839540481567 * double(0.001f)))));
}

// ---------------------------------------------------------------- tracing

namespace {

// Counts the surfaces called and forwards to the inner surface.
class Counting final : public SurfaceFilter {
public:
    explicit Counting(Surface* s) : SurfaceFilter(s) {}
    void shadeColor(RayContext& rc, Vec3f& c, void* extra) override
    {
        // Counted before forwarding, so shadings nested inside the inner call, as between facing
        // mirrors, are counted as well.
        ++shades;
        inner->shadeColor(rc, c, extra);
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override
    {
        ++samples;
        inner->fillSample(rc, out, extra);
    }
    void photonScatter(RayContext& rc, const Vec3f& p) override
    {
        ++photons;
        inner->photonScatter(rc, p);
    }
    // Atomic, so that one wrapper can be shaded from several threads without losing counts.
    std::atomic<int> shades{0}, samples{0}, photons{0};
};

class CountingVolume final : public VolumeShader {
public:
    void attenuateShadow(ShadowRecord&, float) override {}
    void filterColor(RayContext&, Vec3f& c) override
    {
        ++colours;
        // Halving makes each application visible in the result: one pass turns 1 into 0.5, two
        // would leave 0.25.
        c *= 0.5f;
    }
    void filterPhoton(RayContext&, Vec3f&) override { ++photons; }
    int colours = 0, photons = 0;
};

}  // namespace

TEST(Tracing, DepthLimitRefusesWithDefaults)
{
    TestScene s;
    t_color redTex{Rgba{1, 0, 0, 1}};
    SurfaceColored red{&redTex};
    Counting counted(&red);
    s.squareZ(0.0f, 5.0f, &counted, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    ts.defaultColour[0] = 0.1f;
    ts.defaultColour[1] = 0.2f;
    ts.defaultColour[2] = 0.3f;
    ts.defaultWeight = 0.75f;
    // Starting at the limit makes the very next colour, sample or photon trace a refused one.
    ts.depth = int16_t(ts.maxDepth);
    RayContextD r;
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    Vec3f c;
    r.rc.traceColor(c);
    EXPECT_EQ(c, (Vec3f{0.1f, 0.2f, 0.3f}));
    // A refused trace leaves the largest float as distance, as if the ray had met nothing.
    EXPECT_EQ(r.rc.t, 3.4028235e38f);
    // A refusal must leave the depth counter as it found it, or later rays of the same state would
    // start at a wrong depth.
    EXPECT_EQ(ts.depth, ts.maxDepth);
    SampleChannels sc = allChannels();
    r.rc.traceSample(sc);
    // The default colour goes to both the RGB and the other slot, the direct light becomes 0 and
    // the default weight goes to scalar 0.
    EXPECT_EQ(sc.slot(slotRGB)[2], 0.3f);
    EXPECT_EQ(sc.slot(slotOther)[0], 0.1f);
    EXPECT_EQ(sc.slot(slotDirect)[0], 0.0f);
    EXPECT_EQ(sc.scalar[0], 0.75f);
    r.rc.tracePhoton(Vec3f{1, 1, 1});
    EXPECT_EQ(counted.shades + counted.samples + counted.photons, 0);
    EXPECT_EQ(ts.depth, ts.maxDepth);
    // The distance trace has no depth check.
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    EXPECT_FLOAT_EQ(r.rc.traceDistance(RAY_FAR), 3.0f);
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    // The square lies 3 away, beyond the limit of 2, so the limit itself comes back.
    EXPECT_EQ(r.rc.traceDistance(2.0f), 2.0f);
    EXPECT_EQ(ts.depth, ts.maxDepth);
}

TEST(Tracing, ColourSampleAndPhotonReachTheSurfaceAndVolume)
{
    TestScene s;
    t_color redTex{Rgba{1, 0, 0, 1}};
    SurfaceColored red{&redTex};
    Counting counted(&red);
    s.squareZ(0.0f, 5.0f, &counted, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    CountingVolume vol;
    ts.volumeShader = &vol;
    RayContextD r;
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    Vec3f c;
    r.rc.traceColor(c);
    // The surface's red 1 is halved once by the volume.
    EXPECT_EQ(c, (Vec3f{0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(r.rc.t, 3.0f);
    EXPECT_EQ(ts.depth, 0);
    EXPECT_EQ(vol.colours, 1);
    SampleChannels sc = allChannels();
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    r.rc.traceSample(sc);
    // The same ray gave 0.5 as a colour; the sample keeps the surface's own 1.
    EXPECT_EQ(sc.slot(slotRGB)[0], 1.0f);
    EXPECT_EQ(sc.slot(slotOther)[0], 1.0f);
    EXPECT_FLOAT_EQ(sc.scalar[1], 3.0f);
    EXPECT_EQ(counted.samples, 1);
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    r.rc.tracePhoton(Vec3f{1, 1, 1});
    EXPECT_EQ(counted.photons, 1);
    EXPECT_EQ(vol.photons, 1);
    // Visibility: the square blocks, a shorter distance does not reach it.
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    EXPECT_FALSE(r.rc.traceVisibleTo(5.0f));
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    EXPECT_TRUE(r.rc.traceVisibleTo(2.5f));
    primary(r, ts, {0, 0, 3}, {0, 0, -1});
    EXPECT_NE(r.rc.locateLeaf(), nullptr);
    r.rc.setWavelength(550.0f);
    // The wavelength is stored in the trace state, so every context that uses this state sees it.
    EXPECT_EQ(ts.wavelength, 550.0f);
    EXPECT_EQ(r.rc.wavelength(), 550.0f);
}

TEST(Tracing, FacingMirrorsStopAtTheDepthLimit)
{
    TestScene s;
    SurfaceMirror mirror;
    Counting counted(&mirror);
    s.squareZ(0.0f, 50.0f, &counted, true);
    s.squareZ(1.0f, 50.0f, &counted, false);
    // The grey differs from the default colour set below, so a ray that escaped between the
    // mirrors would show in the result.
    t_color bg{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfaceColored bgSurface(&bg);
    s.background = &bgSurface;
    s.build();
    TraceState ts;
    s.bind(ts);
    ts.defaultColour[0] = 0.25f;
    ts.defaultColour[1] = 0.5f;
    ts.defaultColour[2] = 0.75f;
    RayContextD r;
    primary(r, ts, {0, 0, 0.5f}, {0.01f, 0, -1});
    Vec3f c;
    r.rc.traceColor(c);
    // Each trace goes one level deeper. Ten are shaded, the next is refused, and the mirrors hand
    // its default colour back unchanged.
    EXPECT_EQ(counted.shades, 10);
    EXPECT_EQ(c, (Vec3f{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(ts.depth, 0);
}

TEST(Tracing, ThreadsWithTheirOwnStatesAgree)
{
    TestScene s;
    t_color redTex{Rgba{0.9f, 0.3f, 0.1f, 1}};
    SurfaceColored red{&redTex};
    s_astatreflect glossy(0xc000, nullptr, 0.3f, AdaptiveSampleSettings{4, 16, 0.001f});
    SurfaceMirror mirror;
    s.squareZ(0.0f, 5.0f, &glossy, true);
    s.triangle({-3, -3, 2}, {3, -3, 2}, {0, 3, 3}, &red);
    s.triangle({-3, 3, 1}, {3, 3, 1}, {0, -3, 1.5f}, &mirror);
    struct DirColour final : Surface {
        void shadeColor(RayContext& rc, Vec3f& c, void*) override { c = normalToColour(rc.direction); }
    } sky;
    s.background = &sky;
    s.build(4);
    auto render = [&](int thread, std::vector<Vec3f>& out) {
        TraceState ts;
        s.bind(ts, thread);
        // Glossy reflection draws random numbers, so every run needs the same seed and the same
        // pixel order to give the same colours.
        ts.generator.seed(99);
        for (int i = 0; i < 64; ++i) {
            RayContextD r;
            // An 8 by 8 grid of origins, from -0.4 to 0.3 in x and y, all with one slanted
            // direction.
            primary(r, ts, {0.1f * float(i % 8) - 0.4f, 0.1f * float(i / 8) - 0.4f, 4}, {0.05f, 0.02f, -1});
            Vec3f c;
            r.rc.traceColor(c);
            out.push_back(c);
        }
    };
    std::vector<Vec3f> single;
    render(0, single);
    // Each thread appends to a vector of its own, so no lock is needed.
    std::vector<Vec3f> results[4];
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing t. The scene and the
    // results are captured by reference and must live until the joins below.
    for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { render(t, results[t]); });
    for (auto& t : threads) t.join();
    // Compared exactly, without a tolerance: any influence of one thread on another's random
    // sequence or hits would show.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(results[t], single) << t;
}
