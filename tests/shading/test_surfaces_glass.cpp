// Glass: Snell's law and total internal reflection at the boundary, absorbing
// slabs, textured absorption with bounded steps, and the dispersive split.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "core/samplechannels.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_glass.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Answers white and counts how often it was asked.
class CountingWhite final : public Surface {
public:
    void shadeColor(RayContext&, Vec3f& c, void*) override
    {
        ++calls;
        c = Vec3f{1, 1, 1};
    }
    std::atomic<int> calls{0};
};

// Answers the direction it is seen along as a colour.
class DirColour final : public Surface {
public:
    void shadeColor(RayContext& rc, Vec3f& c, void*) override
    {
        ++calls;
        c = normalToColour(rc.direction);
    }
    std::atomic<int> calls{0};
};

// A hit at the origin of the plane z = 0 with normal +z, the ray along d.
void hitAt(RayContextD& r, TraceState& ts, const Vec3f& d)
{
    r.rc.initBare(&ts);
    r.rc.direction = normalize(d);
    r.rc.point = Vec3f{0, 0, 0};
    r.rc.origin = r.rc.point - r.rc.direction;
    r.rc.t = 1.0f;
    r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
}

// A direction at angle a from the normal axis: entering comes down, leaving goes up.
Vec3f atAngle(double a, bool entering)
{
    const float s = float(std::sin(a * kDeg)), c = float(std::cos(a * kDeg));
    return entering ? Vec3f{s, 0, -c} : Vec3f{s, 0, c};
}

double angleFromAxis(const Vec3f& d) { return std::acos(std::fabs(double(d.z)) / double(length(d))) / kDeg; }

Vec3f traced(TraceState& ts, const Vec3f& o, const Vec3f& d, float weight = 1.0f, uint32_t flags = 0)
{
    RayContextD r;
    primary(r, ts, o, d);
    r.rc.weight = weight;
    r.rc.flags |= flags;
    Vec3f c{-1, -1, -1};
    r.rc.traceColor(c);
    return c;
}

// A wide square of the surface at z = 0 over the background, bound to ts.
void slabOver(TestScene& s, TraceState& ts, Surface* slab, Surface* background)
{
    s.squareZ(0.0f, 50.0f, slab, true);
    s.background = background;
    s.build();
    s.bind(ts);
}

}  // namespace

TEST(GlassSurfaces, SnellsLawAndTotalInternalReflection)
{
    TraceState ts;
    ts.init(0, 0);
    s_glass2 glass(SF_DEFAULT, nullptr, 1.5f);
    struct Row {
        double incidence;
        bool entering;
        GlassStep step;
        double expected;  // angle of the child from the normal axis
        int8_t side;
    } rows[] = {
        {30.0, true, GlassStep::EnterRefract, 19.4712206, -2},
        {60.0, true, GlassStep::EnterRefract, 35.2643897, -2},
        {30.0, false, GlassStep::LeaveRefract, 48.5903779, 2},
        {41.0, false, GlassStep::LeaveRefract, std::asin(1.5 * std::sin(41.0 * kDeg)) / kDeg, 2},
        {42.0, false, GlassStep::LeaveReflect, 42.0, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.incidence);
        RayContextD hit, child;
        hitAt(hit, ts, atAngle(row.incidence, row.entering));
        EXPECT_EQ(glass.refractionStep(child, hit.rc, 1.5f), row.step);
        const Vec3f& t = child.rc.direction;
        EXPECT_NEAR(length(t), 1.0f, 1e-6f);
        EXPECT_NEAR(angleFromAxis(t), row.expected, 1e-3);
        const double si = std::sin(row.incidence * kDeg);
        const double st = std::sqrt(double(t.x) * t.x + double(t.y) * t.y);
        if (row.step == GlassStep::EnterRefract) {
            EXPECT_NEAR(si, 1.5 * st, 1e-6);
        } else if (row.step == GlassStep::LeaveRefract) {
            EXPECT_NEAR(1.5 * si, st, 1e-6);
        }
        // Entering and internally reflected rays go on inside (below the
        // plane), leaving ones outside; the offset side follows.
        EXPECT_EQ(t.z < 0.0f, continuesInside(row.step));
        EXPECT_EQ(child.rc.startSide, row.side);
        EXPECT_EQ(child.rc.origin, hit.rc.point);
    }
    // The critical angle lies between the last two rows.
    EXPECT_NEAR(std::asin(1.0 / 1.5) / kDeg, 41.8103149, 1e-6);
    EXPECT_EQ(glass.kind(), 3);
    EXPECT_EQ(glass.capabilityFlags(), 0x400u);
}

TEST(GlassSurfaces, ParallelSlabKeepsTheDirection)
{
    TestScene s;
    s_glass2 glass(SF_DEFAULT, nullptr, 1.5f);
    DirColour bg;
    s.squareZ(0.0f, 50.0f, &glass, true);
    s.squareZ(-1.0f, 50.0f, &glass, false);
    s.background = &bg;
    s.build();
    TraceState ts;
    s.bind(ts);
    const Vec3f d = normalize(Vec3f{0.5f, 0.2f, -1.0f});
    const Vec3f c = traced(ts, {0, 0, 1}, d);
    const Vec3f expected = normalToColour(d);
    EXPECT_NEAR(c.x, expected.x, 1e-5f);
    EXPECT_NEAR(c.y, expected.y, 1e-5f);
    EXPECT_NEAR(c.z, expected.z, 1e-5f);
    EXPECT_EQ(ts.depth, 0);
}

// A ray of a surface that receives caustics (a glossy floor's reflection)
// that glass bends sees no lamp beyond it, whose light the caustics map
// brings: a lamp face (an emitter visible on caustic paths) under a slab
// shows through it to a plain ray, not to such a ray; met without glass
// between, it shows to both.
TEST(GlassSurfaces, CausticReceiverRaysSeeNoLampThroughGlass)
{
    t_color white(Rgba{2, 2, 2, 1});
    SurfaceLightEmission lamp(SF_DEFAULT | SurfaceLightEmission::OnCausticPaths, &white);
    s_glass2 glass(SF_DEFAULT, nullptr, 1.5f);
    TestScene s;
    s.squareZ(0.0f, 5.0f, &glass, true);
    s.squareZ(-1.0f, 5.0f, &glass, false);
    s.squareZ(-2.0f, 50.0f, &lamp, true);
    s.build();
    TraceState ts;
    s.bind(ts);
    const Vec3f down = normalize(Vec3f{0.2f, 0.1f, -1.0f});
    struct Row {
        Vec3f origin;
        uint32_t flags;
        float expected;
    } rows[] = {
        {{0, 0, 1}, 0, 2.0f},                        // through the slab, a plain ray
        {{0, 0, 1}, RC_CAUSTIC_RECEIVER, 0.0f},      // through the slab, a receiver's ray
        {{20, 0, 1}, 0, 2.0f},                       // beside the slab
        {{20, 0, 1}, RC_CAUSTIC_RECEIVER, 2.0f},
    };
    for (const Row& r : rows) {
        const Vec3f c = traced(ts, r.origin, down, 1.0f, r.flags);
        EXPECT_NEAR(c.x, r.expected, 1e-5f) << "from x " << r.origin.x << ", flags " << r.flags;
        EXPECT_NEAR(c.z, r.expected, 1e-5f);
    }
}

TEST(GlassSurfaces, PathElementRefractsTowardsTheNeighbour)
{
    s_glass2 glass(SF_DEFAULT, nullptr, 1.5f);
    p_ver prev{}, v{};
    v.previous = &prev;
    v.ray.origin = Vec3f{0, 0, 0};
    v.ray.geometricNormal = Vec3f{0, 0, 1};
    prev.ray.origin = Vec3f{-std::tan(float(30.0 * kDeg)), 0, 1};
    glass.evaluate(v);
    EXPECT_EQ(v.colour, (Vec3f{1, 1, 1}));
    const float w = glass.sampleNext(v);
    EXPECT_NEAR(angleFromAxis(v.direction()), 19.4712206, 1e-3);
    EXPECT_LT(v.direction().z, 0.0f);
    EXPECT_NEAR(w, std::fabs(v.direction().z), 1e-6f);
}

TEST(GlassSurfaces, AbsorbingSlabTransmission)
{
    TestScene s;
    s_glasstransparent2 glass(SF_DEFAULT, Vec3f{1, 2, 4}, 1.0f / 1.5f, 1.5f);
    CountingWhite bg;
    s.squareZ(0.0f, 50.0f, &glass, true);
    s.squareZ(-1.0f, 50.0f, &glass, false);
    s.background = &bg;
    s.build();
    TraceState ts;
    s.bind(ts);
    const Vec3f c = traced(ts, {0, 0, 1}, {0, 0, -1});
    EXPECT_NEAR(c.x, 0.3679f, 1e-4f);
    EXPECT_NEAR(c.y, 0.6065f, 1e-4f);
    EXPECT_NEAR(c.z, 0.7788f, 1e-4f);

    // A ray leaving the medium is never attenuated, whatever it crossed before.
    EXPECT_EQ(traced(ts, {0, 0, -0.5f}, {0, 0, -1}), (Vec3f{1, 1, 1}));
    EXPECT_EQ(traced(ts, {0, 0, -0.5f}, {0.3f, 0, -1}), (Vec3f{1, 1, 1}));

    // Nor is one reflected on the outside: an entering ratio above 1 turns a
    // grazing ray back before it enters.
    s_glasstransparent2 mirrorLike(SF_DEFAULT, Vec3f{0.01f, 0.01f, 0.01f}, 1.5f, 1.0f / 1.5f);
    TestScene s2;
    s2.squareZ(0.0f, 50.0f, &mirrorLike, true);
    s2.background = &bg;
    s2.build();
    s2.bind(ts);
    EXPECT_EQ(traced(ts, {0, 0, 1}, atAngle(60.0, true)), (Vec3f{1, 1, 1}));
    EXPECT_EQ(ts.depth, 0);
}

TEST(GlassSurfaces, TexturedAbsorptionTakesBoundedClampedSteps)
{
    CountingWhite bg;
    t_color half{Rgba{0.5f, 0.9f, 0.0f, 1}};
    struct Row {
        float step, reference;
        Vec3f expected;
        float tol;
    } rows[] = {
        // Segment 1, step 0.3: four steps of 1 - (1 - a) x 0.3.
        {0.3f, 1.0f, Vec3f{0.85f * 0.85f * 0.85f * 0.85f, 0.97f * 0.97f * 0.97f * 0.97f, 0.7f * 0.7f * 0.7f * 0.7f},
         1e-5f},
        // Longer than the segment: one sample still; a black texture's factor
        // 1 - 5 clamps to 0.
        {5.0f, 10.0f, Vec3f{0.75f, 0.95f, 0.5f}, 1e-6f},
        {5.0f, 1.0f, Vec3f{0, 0.5f, 0}, 1e-6f},
        // Step length 0, negative, or tiny: the bounded count of longer steps.
        {0.0f, 1.0f, Vec3f{std::exp(-0.5f), std::exp(-0.1f), std::exp(-1.0f)}, 1e-3f},
        {-1.0f, 1.0f, Vec3f{std::exp(-0.5f), std::exp(-0.1f), std::exp(-1.0f)}, 1e-3f},
        {1e-30f, 1.0f, Vec3f{std::exp(-0.5f), std::exp(-0.1f), std::exp(-1.0f)}, 1e-3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        s_glasstransparenttext2 glass(SF_DEFAULT, 1.0f, 1.0f, row.step, &half, row.reference);
        TestScene s;
        s.squareZ(0.0f, 50.0f, &glass, true);
        s.squareZ(-1.0f, 50.0f, &glass, false);
        s.background = &bg;
        s.build();
        TraceState ts;
        s.bind(ts);
        const Vec3f c = traced(ts, {0, 0, 1}, {0, 0, -1});
        EXPECT_NEAR(c.x, row.expected.x, row.tol);
        EXPECT_NEAR(c.y, row.expected.y, row.tol);
        EXPECT_NEAR(c.z, row.expected.z, row.tol);
    }
}

TEST(GlassSurfaces, DispersiveSplit)
{
    TestScene s;
    SurfaceGlassDispersive glass(1.5f, 0.1f, 4.0f);
    DirColour bg;
    TraceState ts;
    slabOver(s, ts, &glass, &bg);
    const Vec3f d = normalize(Vec3f{0.5f, 0, -1});

    // A chosen wavelength: one ray, untinted, refracted with n(lambda).
    ts.wavelength = 0.3f;
    bg.calls = 0;
    const Vec3f c = traced(ts, {0, 0, 1}, d);
    EXPECT_EQ(bg.calls, 1);
    s_glass2 plain(SF_DEFAULT, nullptr, 1.53f);
    TestScene s2;
    TraceState ts2;
    slabOver(s2, ts2, &plain, &bg);
    EXPECT_EQ(c, traced(ts2, {0, 0, 1}, d));
    EXPECT_EQ(ts.wavelength, 0.3f);

    // Unchosen, weighted initial ray: samples x weight rays (plus a dithered
    // one), the wavelength back to unchosen afterwards.
    ts.wavelength = -1.0f;
    bg.calls = 0;
    traced(ts, {0, 0, 1}, d);
    EXPECT_GE(bg.calls, 4);
    EXPECT_LE(bg.calls, 5);
    EXPECT_LT(ts.wavelength, 0.0f);

    // Unchosen, stochastic: one ray, and the wavelength stays chosen for the path.
    bg.calls = 0;
    traced(ts, {0, 0, 1}, d, 0.0f);
    EXPECT_EQ(bg.calls, 1);
    EXPECT_GE(ts.wavelength, 0.0f);
    EXPECT_LT(ts.wavelength, 1.0f);
}

// The split of an initial ray weights each wavelength by its rainbow colour:
// a white background seen straight through (no wavelength bends) stays white
// whatever the number of wavelengths and the spread. Dividing by the count
// showed it 1.23 times as bright with 4 wavelengths, 1.11 with 8.
TEST(GlassSurfaces, DispersiveSplitKeepsWhiteWhite)
{
    struct Row {
        float spread, samples;
    };
    for (const Row row : {Row{0.0f, 1.0f}, Row{0.0f, 4.0f}, Row{0.05f, 8.0f}, Row{0.1f, 3.0f}, Row{0.05f, 16.0f}}) {
        SCOPED_TRACE(testing::Message() << "spread " << row.spread << ", samples " << row.samples);
        TestScene s;
        SurfaceGlassDispersive glass(1.5f, row.spread, row.samples);
        CountingWhite bg;
        TraceState ts;
        slabOver(s, ts, &glass, &bg);
        ts.wavelength = -1.0f;
        for (int i = 0; i < 4; ++i) {  // the count is dithered: several rays
            const Vec3f c = traced(ts, {0, 0, 1}, {0, 0, -1});
            EXPECT_NEAR(c.x, 1.0f, 1e-5f);
            EXPECT_NEAR(c.y, 1.0f, 1e-5f);
            EXPECT_NEAR(c.z, 1.0f, 1e-5f);
        }
        EXPECT_GE(bg.calls, 4 * int(row.samples));
    }
}
