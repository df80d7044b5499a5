// The sphere: crossings at known distances, the range and near-side rules,
// hit completion, sampling, bounds and the exact surface-versus-box test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/quadrics.h"
#include "raytrace/scene/objectholder.h"
#include "tests/geometry/shapefixture.h"

namespace {

struct Fixture : testutil::ShapeFixture {
    sh_sphere* sphere(Vec3f c, float r)
    {
        sh_sphere* s = newSphere(group.shapePool());
        EXPECT_NE(s, nullptr);
        s->set(c, r);
        EXPECT_NE(group.addObject(s, nullptr, nullptr, 0), nullptr);
        return s;
    }
};

float hitDistance(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    return rc.hitShape == s ? rc.t : RAY_FAR;
}

TEST(Sphere, CrossingsAtKnownDistances)
{
    Fixture f;
    sh_sphere* s = f.sphere({1, 2, 3}, 2);
    const float none = RAY_FAR;
    struct Case {
        const char* what;
        Vec3f o, d;
        float want;
    } cases[] = {
        {"from outside", {1, 2, -7}, {0, 0, 1}, 8},
        {"direction not unit", {1, 2, -7}, {0, 0, 4}, 2},
        {"from the centre", {1, 2, 3}, {0, -1, 0}, 2},
        {"from inside, off centre", {1, 2, 4}, {0, 0, -1}, 3},
        {"pointing away", {1, 2, -7}, {0, 0, -1}, none},
        {"passing by", {3.5f, 2, -7}, {0, 0, 1}, none},
        {"tangent", {3, 2, -7}, {0, 0, 1}, 10},
        {"tangent, direction not unit", {-1, 2, -7}, {0, 0, 2}, 5},
        {"oblique", {1, -8, 3}, {0, 0.6f, 0.8f}, none},
        {"zero direction", {1, 2, -7}, {0, 0, 0}, none},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(hitDistance(s, f.ray(c.o, c.d)), c.want) << c.what;
    }
    // The oblique ray that hits: from (1, 2 - 10, 3) straight up hits at 8.
    EXPECT_FLOAT_EQ(hitDistance(s, f.ray({1, -8, 3}, {0, 1, 0})), 8.0f);
}

TEST(Sphere, RangeTakesTheNearestCrossingInside)
{
    Fixture f;
    sh_sphere* s = f.sphere({0, 0, 0}, 1);
    struct Case {
        float tMin, t, want;
    } cases[] = {
        {0, RAY_FAR, 4},   // near crossing
        {4, RAY_FAR, 6},   // exactly at tMin: the far one
        {4.5f, RAY_FAR, 6},
        {0, 4, RAY_FAR},   // exactly at t: rejected, far one beyond t
        {0, 6, 4},
        {6, RAY_FAR, RAY_FAR},
        {-10, 3.9f, RAY_FAR},
    };
    for (const Case& c : cases) {
        RayContext rc = f.ray({0, 0, -5}, {0, 0, 1});
        rc.tMin = c.tMin;
        rc.t = c.t;
        s->intersectFn(s, rc);
        if (c.want == RAY_FAR) {
            EXPECT_EQ(rc.hitShape, nullptr) << c.tMin << " " << c.t;
            EXPECT_EQ(rc.t, c.t);
        } else {
            EXPECT_EQ(rc.hitShape, s);
            EXPECT_EQ(rc.t, c.want) << c.tMin << " " << c.t;
        }
    }
}

// A ray that starts on the surface: the side rule decides whether the crossing
// at its start counts.
TEST(Sphere, RaysStartingOnTheSurface)
{
    Fixture f;
    sh_sphere* s = f.sphere({0, 0, 0}, 1);
    auto run = [&](Vec3f o, Vec3f d, int8_t side, float tMin, float nearD) {
        RayContext rc = f.ray(o, d);
        rc.startSide = side;
        rc.tMin = tMin;
        rc.nearDistance = nearD;
        s->intersectFn(s, rc);
        return rc.hitShape ? rc.t : RAY_FAR;
    };
    // Inwards, leaving the back face: the root at the start is dropped.
    EXPECT_EQ(run({0, 0, -1}, {0, 0, 1}, -2, -1e-4f, 8e-4f), 2.0f);
    // With no side test the first root above tMin counts, however near.
    EXPECT_EQ(run({0, 0, -1}, {0, 0, 1}, 0, -1e-4f, 8e-4f), 0.0f);
    // Leaving the front face outwards: nothing (the other root is behind).
    EXPECT_EQ(run({0, 0, -1}, {0, 0, -1}, 2, -1e-4f, 8e-4f), RAY_FAR);
    // Beyond nearDistance the side rule no longer applies.
    EXPECT_EQ(run({0, 0, -1}, {0, 0, 1}, 2, -1e-4f, 8e-4f), 0.0f);
    EXPECT_EQ(run({0, 0, -3}, {0, 0, 1}, -2, 0.0f, 1.0f), 2.0f);

    // Secondary rays as the ray context sets them up, from a hit far from the
    // origin (so the margins are not tiny): a reflection leaves the front
    // without hitting the sphere again; a refraction into it reaches the far
    // side.
    sh_sphere* big = f.sphere({100, 0, 0}, 10);
    RayContext parent = f.ray({100, 5, -50}, {0, 0, 1});
    big->intersectFn(big, parent);
    ASSERT_EQ(parent.hitShape, big);
    parent.finishHit();
    const Vec3f n = parent.geometricNormal, d = parent.direction;
    RayContext refl;
    refl.origin = parent.point;
    refl.direction = d - 2.0f * dot(d, n) * n;
    RayContext::initSecondary(refl, parent);
    refl.t = RAY_FAR;
    refl.hitShape = nullptr;
    big->intersectFn(big, refl);
    EXPECT_EQ(refl.hitShape, nullptr);
    RayContext into;
    into.origin = parent.point;
    into.direction = d;
    parent.flags |= RC_BACKSIDE;
    RayContext::initSecondary(into, parent);
    into.t = RAY_FAR;
    into.hitShape = nullptr;
    big->intersectFn(big, into);
    ASSERT_EQ(into.hitShape, big);
    const Vec3f w = parent.point - big->c;
    EXPECT_NEAR(into.t, -2.0f * dot(w, d), 1e-3f);
}

TEST(Sphere, NormalsAndDifferentials)
{
    Fixture f;
    sh_sphere* s = f.sphere({1, 2, 3}, 2);
    struct Case {
        Vec3f o, d, n;
    } cases[] = {
        {{1, 2, -7}, {0, 0, 1}, {0, 0, -1}},
        {{1, 2, 3}, {1, 0, 0}, {1, 0, 0}},  // from inside: still the outward normal
        {{1, 12, 3}, {0, -1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RayContext rc = f.ray(c.o, c.d);
        s->intersectFn(s, rc);
        ASSERT_EQ(rc.hitShape, s);
        rc.finishHit();
        EXPECT_EQ(rc.hitObject, s->owner);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(rc.geometricNormal[i], c.n[i]);
            EXPECT_FLOAT_EQ(rc.shadingNormal[i], c.n[i]);
        }
    }
    // With differentials: the normal turns with the point, dN = dP / r.
    struct Ext {
        RayContext rc;
        RayDifferentials dif;
    } e;
    e.rc = f.ray({1, 2, -7}, {0, 0, 1});
    e.rc.flags |= RC_DIFFERENTIALS;
    e.dif.dDdx = {0.01f, 0, 0};
    e.dif.dDdy = {0, 0.02f, 0};
    e.dif.dPdx = e.dif.dPdy = {0, 0, 0};
    s->intersectFn(s, e.rc);
    e.rc.finishHit();
    EXPECT_FLOAT_EQ(e.dif.dPdx.x, 0.08f);
    EXPECT_FLOAT_EQ(e.dif.dPdy.y, 0.16f);
    EXPECT_FLOAT_EQ(e.dif.dNdx.x, 0.04f);
    EXPECT_FLOAT_EQ(e.dif.dNdy.y, 0.08f);
}

// Spheres small against their distance, and coordinates whose squares leave
// the float range.
TEST(Sphere, FarAndHugeCoordinates)
{
    Fixture f;
    sh_sphere* small = f.sphere({0, 0, 5000}, 1);
    EXPECT_NEAR(hitDistance(small, f.ray({0.6f, 0, 0}, {0, 0, 1})), 4999.2f, 1e-3f);
    EXPECT_NEAR(hitDistance(small, f.ray({0.999f, 0, 0}, {0, 0, 1})), 5000.0f - std::sqrt(1.0f - 0.999f * 0.999f),
                1e-3f);
    EXPECT_EQ(hitDistance(small, f.ray({1.001f, 0, 0}, {0, 0, 1})), RAY_FAR);

    sh_sphere* huge = f.sphere({1e30f, 0, 0}, 1e29f);
    EXPECT_FLOAT_EQ(hitDistance(huge, f.ray({0, 0, 0}, {1, 0, 0})), 9e29f);
    // A crossing beyond the float range is no crossing.
    EXPECT_EQ(hitDistance(huge, f.ray({0, 0, 0}, {1e-20f, 0, 0})), RAY_FAR);
    sh_sphere* wide = f.sphere({0, 0, 0}, 3e38f);
    EXPECT_FLOAT_EQ(hitDistance(wide, f.ray({0, 0, 0}, {0, 1, 0})), 3e38f);
    Box3f b;
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0, 1};
    ASSERT_EQ(huge->addBoundPoints(req), 1);
    EXPECT_EQ(b.lo.x, 9e29f);
    EXPECT_EQ(b.hi.x, 1.1e30f);
}

// A radius that is not a positive finite number: no hit (a zero radius used
// to give a NaN normal), no bounds, no area, no sample density.
TEST(Sphere, DegenerateRadiusIsNothing)
{
    Fixture f;
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    for (float r : {0.0f, -1.0f, nan, inf}) {
        sh_sphere* s = f.sphere({0, 0, 0}, r);
        EXPECT_EQ(hitDistance(s, f.ray({0, 0, -5}, {0, 0, 1})), RAY_FAR) << r;
        EXPECT_EQ(hitDistance(s, f.ray({0, 0, 0}, {0, 0, 1})), RAY_FAR) << r;
        Box3f b;
        int32_t depth = 0;
        BoundRequest req{&b, &depth, 0, 1};
        EXPECT_EQ(s->addBoundPoints(req), BOUNDS_EMPTY) << r;
        EXPECT_EQ(s->area(), 0.0f);
        EXPECT_EQ(s->inverseArea(nullptr), 0.0f);
        Box4f cell{{-1, -1, -1, 0}, {1, 1, 1, 1}};
        EXPECT_FALSE(s->overlapsBox(&depth, cell));
        int32_t dims[2];
        EXPECT_EQ(s->tessellate(nullptr, dims, 0.1f), 0);
    }
    sh_sphere* nanCentre = f.sphere({nan, 0, 0}, 1);
    EXPECT_EQ(hitDistance(nanCentre, f.ray({0, 0, -5}, {0, 0, 1})), RAY_FAR);
}

// Validity is decided when a sphere is set up: setting one up again with a
// degenerate radius or centre takes its hits, bounds and area away, and a
// proper set-up after that gives them back. A zeroed record is nothing.
TEST(Sphere, SettingUpAgainDecidesValidityAgain)
{
    Fixture f;
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    sh_sphere* s = f.sphere({0, 0, 0}, 1);
    auto present = [&] {
        Box3f b;
        int32_t depth = 0;
        BoundRequest req{&b, &depth, 0, 1};
        const bool hit = hitDistance(s, f.ray({0, 0, -5}, {0, 0, 1})) == 4.0f;
        const bool bounded = s->addBoundPoints(req) == 1;
        const bool area = s->area() > 0.0f;
        EXPECT_EQ(hit, bounded);
        EXPECT_EQ(hit, area);
        return hit;
    };
    EXPECT_TRUE(present());
    const struct {
        Vec3f c;
        float r;
    } degenerate[] = {{{0, 0, 0}, 0}, {{0, 0, 0}, -1}, {{0, 0, 0}, inf}, {{0, 0, 0}, nan}, {{nan, 0, 0}, 1},
                      {{0, inf, 0}, 1}};
    for (const auto& d : degenerate) {
        SCOPED_TRACE(testing::Message() << d.c.x << " " << d.c.y << " r " << d.r);
        s->set(d.c, d.r);
        EXPECT_FALSE(present());
        s->set({0, 0, 0}, 1);
        EXPECT_TRUE(present());
    }
    sh_sphere* zeroed = newSphere(f.group.shapePool());
    ASSERT_NE(zeroed, nullptr);
    EXPECT_FALSE(zeroed->isProper());
}

TEST(Sphere, SamplingRoundTripsAndStaysInTheBounds)
{
    Fixture f;
    sh_sphere* s = f.sphere({1, -2, 0.5f}, 3);
    EXPECT_EQ(s->sampleDimensions(), 2);
    const float density = float(1.0 / (4.0 * M_PI * 9.0));
    EXPECT_FLOAT_EQ(s->area(), float(4.0 * M_PI * 9.0));
    EXPECT_FLOAT_EQ(s->inverseArea(nullptr), density);
    Vec3f c;
    EXPECT_EQ(*s->centre(&c), (Vec3f{1, -2, 0.5f}));

    PathVertex v{};
    for (int i = 0; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const float u = float(i) / 16.0f + 0.01f, w = float(j) / 16.0f;
            EXPECT_FLOAT_EQ(s->samplePointAt(v, u, w), density);
            EXPECT_EQ(v.shape, s);
            EXPECT_EQ(v.object, s->owner);
            EXPECT_NEAR(length(v.geometricNormal), 1.0f, 1e-6f);
            EXPECT_EQ(v.normalPad, 0.0f);
            float back[2];
            EXPECT_FLOAT_EQ(s->sampleCoordinates(v, back), density);
            EXPECT_NEAR(back[0], u, 2e-6f) << u << " " << w;
            EXPECT_NEAR(back[1], w, 2e-6f) << u << " " << w;
        }

    Box3f b;
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0, 1};
    ASSERT_EQ(s->addBoundPoints(req), 1);
    RanmarGenerator gen;
    gen.seed(12345);
    v.generator = &gen;
    v.nextUniform = [](void* g) { return static_cast<RanmarGenerator*>(g)->next(); };
    int outside = 0;
    for (int i = 0; i < 100000; ++i) {
        s->samplePoint(v);
        const Vec3f& p = v.position;
        outside += !(p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z &&
                     p.z <= b.hi.z);
    }
    EXPECT_EQ(outside, 0);
}

// Distances from a point to the nearest and farthest points of a box.
void boxDistances(const Vec3f& c, const Box3f& b, double& dmin, double& dmax)
{
    double lo = 0, hi = 0;
    for (int i = 0; i < 3; ++i) {
        double a = double(b.lo[i]) - c[i], e = double(b.hi[i]) - c[i];
        double near = a > 0 ? a : (e < 0 ? -e : 0);
        double far = std::fmax(std::fabs(a), std::fabs(e));
        lo += near * near;
        hi += far * far;
    }
    dmin = std::sqrt(lo);
    dmax = std::sqrt(hi);
}

// The surface meets a closed box exactly when the box's nearest point lies
// within the radius and its farthest point beyond it; a box holding the
// centre counts as met as well.
TEST(Sphere, SurfaceBoxTestAgainstDistances)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f), sz(0.01f, 4.0f);
    const Vec3f c{0.25f, -0.5f, 0.75f};
    const float r = 1.5f;
    int met = 0, missed = 0;
    for (int i = 0; i < 200000; ++i) {
        Vec3f lo{u(rng), u(rng), u(rng)};
        Box3f b{lo, lo + Vec3f{sz(rng), sz(rng), sz(rng)}};
        double dmin, dmax;
        boxDistances(c, b, dmin, dmax);
        const bool centreIn = c.x >= b.lo.x && c.x <= b.hi.x && c.y >= b.lo.y && c.y <= b.hi.y && c.z >= b.lo.z &&
                              c.z <= b.hi.z;
        const bool got = sphereSurfaceOverlapsBox(c, r, b);
        if (centreIn) {
            EXPECT_TRUE(got);
            continue;
        }
        if (dmin < r * (1 - 1e-5) && dmax > r * (1 + 1e-5)) {
            ++met;
            EXPECT_TRUE(got) << i;
        } else if (dmin > r * (1 + 1e-5) || dmax < r * (1 - 1e-5)) {
            ++missed;
            EXPECT_FALSE(got) << i;
        }
    }
    EXPECT_GT(met, 1000);
    EXPECT_GT(missed, 1000);

    // Cases by hand: inside the ball away from the centre, holding the centre
    // inside the ball, touching at one point of a face, beyond the sphere.
    const Vec3f o{0, 0, 0};
    struct Case {
        Box3f b;
        bool want;
    } cases[] = {
        {{{0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}}, false},
        {{{-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}}, true},
        {{{-5, -5, 1}, {5, 5, 2}}, false},  // touches the face z = 1 at one point
        {{{-5, -5, 0.9f}, {5, 5, 2}}, true},
        {{{-0.5f, -0.5f, 0.9f}, {0.5f, 0.5f, 2}}, true},  // circle inside the face
        {{{2, 2, 2}, {3, 3, 3}}, false},
        {{{0.1f, -0.1f, -0.1f}, {0.2f, 0.1f, 0.1f}}, false},  // the face's projection of o inside, circle around it
    };
    for (const Case& k : cases) EXPECT_EQ(sphereSurfaceOverlapsBox(o, 1.0f, k.b), k.want) << k.b.lo.x << " " << k.b.lo.z;
}

// A cell overlaps the shape whenever it holds a point of the surface.
TEST(Sphere, CellsHoldingSamplesOverlap)
{
    Fixture f;
    sh_sphere* s = f.sphere({10, 20, -30}, 7);
    RanmarGenerator gen;
    gen.seed(99);
    PathVertex v{};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> sz(0.001f, 5.0f), frac(0.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        s->samplePointAt(v, gen.next(), gen.next());
        const Vec3f p = v.position;
        Vec3f ext{sz(rng), sz(rng), sz(rng)};
        Vec3f lo = p - Vec3f{ext.x * frac(rng), ext.y * frac(rng), ext.z * frac(rng)};
        Box4f cell{{lo.x, lo.y, lo.z, 0}, {lo.x + ext.x, lo.y + ext.y, lo.z + ext.z, 1}};
        for (int k = 0; k < 3; ++k) {
            if (cell.lo[k] > p[k]) cell.lo[k] = p[k];
            if (cell.hi[k] < p[k]) cell.hi[k] = p[k];
        }
        int32_t depth = 0;
        ASSERT_TRUE(s->overlapsBox(&depth, cell)) << i;
    }
}

}  // namespace
