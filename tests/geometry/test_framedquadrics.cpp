// Ellipsoids, cones (tubes), paraboloids, polygons and the test shape:
// crossings at known distances, open ends and tangent rays, normals, exact
// frames for elliptic set-ups, bounds and box tests against surface samples,
// tessellation and grid coordinates (with those of the sphere, disc and
// rectangle).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "geometry/shapes/planar.h"
#include "geometry/shapes/polygon.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/quadrics2.h"
#include "raytrace/scene/objectholder.h"
#include "tests/geometry/shapefixture.h"

namespace {

// Traces single rays against each shape and compares distance, normal, bounds, box overlap,
// patches and grid coordinates with figures worked out by hand or by a numeric root finder. Shapes
// are taken from the fixture's pool, set up and handed to keep before use. The free helpers below
// take the ray context by value, so one ray can be traced several times and each trace starts from
// the same state. Distances are in multiples of the ray's direction, which is often not of unit
// length.
struct Fixture : testutil::ShapeFixture {
    sh_cone* cone(Vec3f o, const Mat3f& f, float r0, float r1, float h)
    {
        sh_cone* s = newCone(group.shapePool());
        s->set(o, f, r0, r1, h);
        return keep(s);
    }
    sh_paraboloid* paraboloid(Vec3f o, const Mat3f& f, float r0, float r1, float h)
    {
        sh_paraboloid* s = newParaboloid(group.shapePool());
        s->set(o, f, r0, r1, h);
        return keep(s);
    }
    sh_ellipsoid* ellipsoid(Vec3f c, Vec3f a, Vec3f b, Vec3f d)
    {
        sh_ellipsoid* s = newEllipsoid(group.shapePool());
        s->set(c, a, b, d);
        return keep(s);
    }
};

// The hit is judged by the shape recorded in the context and not by t, because t may hold the
// ray's own end when nothing was hit. A miss comes back as RAY_FAR.
float hitDistance(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    return rc.hitShape == s ? rc.t : RAY_FAR;
}

// A miss is recorded as a failure and gives the zero vector, which then also fails against any
// unit normal, so a caller needs no check of its own. The normal is read after finishHit, which
// has to follow the intersection.
Vec3f hitNormal(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    EXPECT_EQ(rc.hitShape, s);
    if (rc.hitShape != s) return Vec3f{0, 0, 0};
    rc.finishHit();
    return rc.geometricNormal;
}

void expectNear(const Vec3f& a, const Vec3f& b, float eps, const char* what)
{
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// With depth 0 the first points replace the zero box instead of extending it: the polygon test
// expects a low z of 1, which a box grown from the origin could not give. When a shape answers
// that it has no bounds, look at the answer and not at the box.
Box3f boundsOf(Shape* s, int32_t* answer = nullptr)
{
    Box3f b{{0, 0, 0}, {0, 0, 0}};
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0.0f, 1.0f};
    int32_t n = s->addBoundPoints(req);
    if (answer) *answer = n;
    return b;
}

// The box is widened by eps on both sides of each axis. A NaN coordinate fails its comparisons and
// so counts as outside.
bool inside(const Box3f& b, const Vec3f& p, float eps)
{
    return p.x >= b.lo.x - eps && p.x <= b.hi.x + eps && p.y >= b.lo.y - eps && p.y <= b.hi.y + eps &&
           p.z >= b.lo.z - eps && p.z <= b.hi.z + eps;
}

// Each row is divided by its scale, so a local coordinate is the world length divided by that
// scale. A local radius of 1 with sy = 2 therefore reaches 2 along that axis in the world. The
// scales must not be zero.
Mat3f scaledFrame(float h, float p, float b, float sx, float sy, float sz)
{
    Mat3f f = Mat3f::fromAngles(h, p, b);
    f.scaleRows(Vec3f{1.0f / sx, 1.0f / sy, 1.0f / sz});
    return f;
}

const Mat3f kId = Mat3f::identity();

TEST(FramedQuadrics, CrossingsAndNormalsAtKnownPoints)
{
    Fixture f;
    sh_cone* tube = f.cone({0, 0, 0}, kId, 1, 1, 4);
    sh_cone* cone = f.cone({0, 0, 0}, kId, 1, 0, 1);
    // The squared radius is 1 at height 0 and 4 at height 1 and grows with the square of the
    // height, so it is 1 + 3 z^2.
    sh_paraboloid* par = f.paraboloid({0, 0, 0}, kId, 1, 2, 1);
    sh_paraboloid* apex = f.paraboloid({0, 0, 0}, kId, 0, 2, 1);  // x^2 + y^2 = 4 z^2
    sh_ellipsoid* ell = f.ellipsoid({1, 1, 1}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3});
    const float none = RAY_FAR;
    // The cone's radius is 1 - z, a side at 45 degrees, so both parts of its unit normal are
    // sqrt(0.5).
    const float s2 = std::sqrt(0.5f);
    // At z = 0.5 the squared radius is 1 + 3 * 0.25 = 1.75, which puts the entry at x = -pr and
    // the distance from x = -3 at 3 - pr.
    const float pr = std::sqrt(1.75f);
    // The slope of the radius is 3z / r, here 1.5 / pr. The outward normal before scaling is (-1,
    // 0, -pn), and pl is its length.
    const float pn = 1.5f / pr;
    const float pl = std::sqrt(1.0f + pn * pn);
    // The wanted distance counts in lengths of d: from the axis with d = (2, 0, 0) the wall at x =
    // 1 is at 0.5. The normal is read only when a hit is wanted. Tangent rays miss the tube, cone
    // and paraboloid but touch the ellipsoid, at z = 1 and so at distance 11 from z = -10.
    struct Case {
        const char* what;
        Shape* s;
        Vec3f o, d;
        float want;
        Vec3f normal;
    } cases[] = {
        {"tube from outside", tube, {-3, 0, 1}, {1, 0, 0}, 2, {-1, 0, 0}},
        {"tube from its axis", tube, {0, 0, 1}, {2, 0, 0}, 0.5f, {1, 0, 0}},
        {"tube along its axis", tube, {0.5f, 0, -1}, {0, 0, 1}, none, {}},
        {"tube at height 0", tube, {-3, 0, 0}, {1, 0, 0}, none, {}},
        {"tube at height h", tube, {-3, 0, 4}, {1, 0, 0}, none, {}},
        {"tube above it", tube, {-3, 0, 5}, {1, 0, 0}, none, {}},
        {"tube tangent", tube, {-3, 1, 2}, {1, 0, 0}, none, {}},
        {"cone side", cone, {-3, 0, 0.5f}, {1, 0, 0}, 2.5f, {-s2, 0, s2}},
        {"cone tangent", cone, {-3, 0.5f, 0.5f}, {1, 0, 0}, none, {}},
        {"cone at height 0", cone, {-3, 0, 0}, {1, 0, 0}, none, {}},
        {"paraboloid side", par, {-3, 0, 0.5f}, {1, 0, 0}, 3.0f - pr, {-1 / pl, 0, -pn / pl}},
        {"paraboloid tangent", apex, {-3, 1, 0.5f}, {1, 0, 0}, none, {}},
        {"paraboloid through its apex", apex, {-3, 0, 0.25f}, {1, 0, 0}, 2.5f, {-1 / std::sqrt(5.0f), 0, -2 / std::sqrt(5.0f)}},
        {"paraboloid at height h", par, {-3, 0, 1}, {1, 0, 0}, none, {}},
        {"ellipsoid from below", ell, {1, 1, -10}, {0, 0, 1}, 8, {0, 0, -1}},
        {"ellipsoid from its centre", ell, {1, 1, 1}, {0, 1, 0}, 2, {0, 1, 0}},
        {"ellipsoid tangent", ell, {2, 1, -10}, {0, 0, 1}, 11, {1, 0, 0}},
        {"ellipsoid missed", ell, {2.01f, 1, -10}, {0, 0, 1}, none, {}},
    };
    for (const Case& c : cases) {
        RayContext rc = f.ray(c.o, c.d);
        // For a miss the tolerance falls to zero, so the answer has to be RAY_FAR itself and not
        // merely a large distance.
        EXPECT_NEAR(hitDistance(c.s, rc), c.want, 1e-5f * (c.want == none ? 0.0f : 1.0f)) << c.what;
        if (c.want != none) expectNear(hitNormal(c.s, rc), c.normal, 1e-5f, c.what);
    }
}

TEST(FramedQuadrics, NearSideRuleSkipsTheStartAndFindsTheFarSide)
{
    Fixture f;
    sh_cone* tube = f.cone({0, 0, 0}, kId, 1, 1, 4);
    RayContext rc = f.ray({-1, 0, 1}, {1, 0, 0});
    rc.nearDistance = 1e-3f;
    rc.startSide = -2;  // leaving the outside inwards: the start root is its own surface
    // A limit just below zero keeps the root at the start within range, so the two traces differ
    // only in startSide.
    rc.tMin = -1e-4f;
    EXPECT_NEAR(hitDistance(tube, rc), 2.0f, 1e-6f);
    // Without a start side the same root at distance 0 is accepted, which shows that it was the
    // side rule that skipped it above.
    rc.startSide = 0;
    EXPECT_NEAR(hitDistance(tube, rc), 0.0f, 1e-6f);
}

// The numeric root of the implicit form along the ray: the first sign change
// inside the height range, refined by bisection.
template <class F>
float numericRoot(F f, float tEnd, int steps)
{
    double prevT = 0.0;
    double prev = f(0.0);
    for (int i = 1; i <= steps; ++i) {
        const double t = tEnd * double(i) / steps;
        const double v = f(t);
        // Both samples must be finite. The implicit forms give NaN beyond the height range, so a
        // step across an open end is not taken for a crossing. Zero counts as positive.
        if (std::isfinite(prev) && std::isfinite(v) && (prev < 0) != (v < 0)) {
            double a = prevT, b = t, fa = prev;
            // Eighty halvings shrink the step below what a double can resolve. Only the sign at a
            // is needed, since b is known to have the other one.
            for (int k = 0; k < 80; ++k) {
                const double m = 0.5 * (a + b), fm = f(m);
                if ((fa < 0) == (fm < 0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            return float(0.5 * (a + b));
        }
        prevT = t;
        prev = v;
    }
    return RAY_FAR;
}

// Random rays against cones, paraboloids and ellipsoids in rotated, scaled
// and skewed frames: the solver's nearest root is the numeric one.
TEST(FramedQuadrics, AgreeWithNumericRootsInEllipticFrames)
{
    Fixture f;
    // A fixed seed gives the same shapes in each run of one build. The order in which function
    // arguments draw their numbers is unspecified in C++, so another compiler may test other
    // shapes.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1), pos(0.3f, 2.0f);
    int compared = 0, hits = 0;
    for (int shape = 0; shape < 30; ++shape) {
        Mat3f fr = scaledFrame(3 * u(rng), 3 * u(rng), 3 * u(rng), pos(rng), pos(rng), 1.0f);
        // This remainder selects the ellipsoids below, whose half axes are scaled rows of the
        // frame, so they stop being perpendicular to each other.
        if (shape % 3 == 2) fr.m[0][2] += 0.3f;  // skewed rows
        // A zero radius at height 0 gives a true apex. It falls on shapes 0 and 15, which are
        // cones, and on 10 and 25, which are paraboloids; the ellipsoids ignore it.
        const float r0 = shape % 5 == 0 ? 0.0f : pos(rng), r1 = pos(rng), h = pos(rng);
        Shape* s;
        // Negative inside, positive outside and NaN beyond the ends. The lambdas hold a plain
        // pointer to the shape, so they may be called only while the fixture keeps it.
        std::function<double(const Vec3f&)> implicit;
        if (shape % 3 == 0) {
            sh_cone* c = f.cone({u(rng), u(rng), u(rng)}, fr, r0, r1, h);
            s = c;
            implicit = [c](const Vec3f& p) {
                const Vec3f l = c->toLocal(p);
                // The range is strict at both ends, in step with the rays at height 0 and at
                // height h that are expected to miss.
                if (!(l.z > 0 && l.z < c->h)) return std::nan("");
                const double r = c->r0 + double(c->r1 - c->r0) / c->h * l.z;
                return double(l.x) * l.x + double(l.y) * l.y - r * r;
            };
        } else if (shape % 3 == 1) {
            sh_paraboloid* c = f.paraboloid({u(rng), u(rng), u(rng)}, fr, r0, r1, h);
            s = c;
            implicit = [c](const Vec3f& p) {
                const Vec3f l = c->toLocal(p);
                if (!(l.z > 0 && l.z < c->h)) return std::nan("");
                // The squared radius is cc + k z^2. Radii 1 and 2 over height 1 need cc = 1 and k
                // = 3.
                return double(l.x) * l.x + double(l.y) * l.y - c->cc - double(c->k) * l.z * l.z;
            };
        } else {
            sh_ellipsoid* e = f.ellipsoid({u(rng), u(rng), u(rng)}, pos(rng) * fr.row(0), pos(rng) * fr.row(1),
                                          pos(rng) * fr.row(2));
            s = e;
            implicit = [e](const Vec3f& p) { return double(lengthSquared(e->toUnit(p))) - 1.0; };
        }
        Vec3f c;
        s->centre(&c);
        for (int i = 0; i < 60; ++i) {
            const Vec3f o = c + 6.0f * Vec3f{u(rng), u(rng), u(rng)};
            const Vec3f target = c + 1.0f * Vec3f{u(rng), u(rng), u(rng)};
            // The direction is left at full length, so t = 1 is the target point near the centre
            // and the search up to t = 4 runs well past it.
            const Vec3f d = target - o;
            const float got = hitDistance(s, f.ray(o, d));
            // The steps are 4 / 20000 = 0.0002 long, so two crossings show as separate sign
            // changes when they lie further apart than that. The point is rounded to float, as it
            // is for the solver.
            const float want = numericRoot([&](double t) { return implicit(o + float(t) * d); }, 4.0f, 20000);
            if (got == RAY_FAR && want == RAY_FAR) continue;
            ++compared;
            hits += got != RAY_FAR;
            if (got == RAY_FAR || want == RAY_FAR) {
                // Only a crossing within a hair of an open end may differ.
                const Vec3f p = o + (got == RAY_FAR ? want : got) * d;
                // The allowance needs a height, so it applies only to shapes derived from
                // ShFramedQuadric; any other disagreement is a failure.
                if (auto* q = dynamic_cast<ShFramedQuadric*>(s)) {
                    const float z = q->toLocal(p).z;
                    if (std::fabs(z) < 1e-3f || std::fabs(z - q->h) < 1e-3f) continue;
                }
                ADD_FAILURE() << "shape " << shape << " ray " << i << " got " << got << " want " << want;
                continue;
            }
            // The tolerance is relative for long distances, with a small fixed part so that roots
            // close to zero can still pass.
            EXPECT_NEAR(got, want, 1e-4f * std::fabs(want) + 1e-6f) << "shape " << shape << " ray " << i;
            // The hit lies in the bounds.
            EXPECT_TRUE(inside(boundsOf(s), o + got * d, 1e-4f)) << "shape " << shape;
        }
    }
    // There are 30 * 60 = 1800 rays. Without a lower limit on the hits the test would also pass if
    // both methods found nothing.
    EXPECT_GT(hits, 300);
    EXPECT_GT(compared, hits - 5);
}

// Points of the surface lie in the bounds, and every small box around one
// overlaps the shape; normals are the unit gradient there.
TEST(FramedQuadrics, BoundsAndBoxTestsHoldEverySurfacePoint)
{
    Fixture f;
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(0, 1);
    // The second row is halved, so the local radius 1 becomes 2 along y while x keeps its reach of
    // 1. The limits checked below follow from this.
    sh_cone* ellipticTube = f.cone({0, 0, 0}, scaledFrame(0, 0, 0, 1, 2, 1), 1, 1, 3);
    const Box3f tb = boundsOf(ellipticTube);
    EXPECT_NEAR(tb.lo.x, -1, 1e-6f);
    EXPECT_NEAR(tb.hi.y, 2, 1e-6f);
    EXPECT_NEAR(tb.hi.z, 3, 1e-6f);
    std::vector<Shape*> shapes = {
        ellipticTube,
        f.cone({1, 2, 3}, scaledFrame(0.3f, 1.1f, -0.4f, 0.5f, 1.5f, 2.0f), 0.5f, 1.5f, 2),
        f.paraboloid({-1, 0, 2}, scaledFrame(-0.7f, 0.2f, 2.1f, 2.0f, 0.7f, 1.0f), 0.2f, 1.0f, 1.5f),
        f.paraboloid({0, 0, 0}, kId, 2.0f, 0.5f, 1.0f),  // narrowing: bulges past the straight sides
        f.ellipsoid({0, 1, 0}, {1, 1, 0}, {-1, 1, 0.2f}, {0, 0.3f, 2}),
    };
    for (size_t si = 0; si < shapes.size(); ++si) {
        Shape* s = shapes[si];
        const Box3f b = boundsOf(s);
        for (int i = 0; i < 400; ++i) {
            // A surface point: shoot from the centre outwards.
            Vec3f c;
            s->centre(&c);
            Vec3f dir{2 * u(rng) - 1, 2 * u(rng) - 1, 2 * u(rng) - 1};
            Vec3f o = c;
            // A framed shape is left from a random point of its axis, between 5 and 95 percent of
            // the height, so the samples spread along the whole side and start clear of the open
            // ends.
            if (auto* q = dynamic_cast<ShFramedQuadric*>(s)) o = q->toWorld(Vec3f{0, 0, q->h * (0.05f + 0.9f * u(rng))});
            RayContext rc = f.ray(o, dir);
            const float t = hitDistance(s, rc);
            // A ray that leaves through an open end meets no surface and gives no sample.
            if (t == RAY_FAR) continue;
            const Vec3f p = o + t * dir;
            EXPECT_TRUE(inside(b, p, 1e-5f)) << "shape " << si;
            const float e = 0.02f * u(rng);
            const Vec3f off{e * u(rng), e * u(rng), e * u(rng)};
            // The box has side e and holds the point at a random place, since each offset is at
            // most e. With e = 0.02 and offsets of 0.005, x runs from p - 0.005 to p + 0.015 and y
            // from p - 0.015 to p + 0.005.
            Box4f box{{p.x - off.x, p.y - e + off.y, p.z - off.z, 0}, {p.x + e - off.x, p.y + off.y, p.z + e - off.z, 1}};
            int32_t depth = 0;
            EXPECT_TRUE(s->overlapsBox(&depth, box)) << "shape " << si << " point " << i;
        }
    }
    // An ellipsoid box test is exact enough to drop a box at its centre's
    // far side that its bounds still reach.
    sh_ellipsoid* e = f.ellipsoid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    int32_t depth = 0;
    // The nearest corner is sqrt(3 * 0.64), about 1.39, from the centre and so outside the unit
    // sphere, though each coordinate alone is within the bounds of 1.
    Box4f corner{{0.8f, 0.8f, 0.8f, 0}, {1, 1, 1, 1}};
    EXPECT_FALSE(e->overlapsBox(&depth, corner));
    // This box lies wholly inside and touches no surface, yet it has to count as overlapping.
    Box4f holdsCentre{{-0.1f, -0.1f, -0.1f, 0}, {0.1f, 0.1f, 0.1f, 1}};
    EXPECT_TRUE(e->overlapsBox(&depth, holdsCentre));
}

TEST(FramedQuadrics, DegenerateSetUpsAreNeverHitAndHaveNoBounds)
{
    Fixture f;
    Mat3f singular = kId;
    // A zero on the diagonal makes the frame impossible to invert, so no world position can be
    // derived from a local one.
    singular.m[2][2] = 0;
    std::vector<Shape*> shapes = {
        f.cone({0, 0, 0}, kId, 0, 0, 1), f.cone({0, 0, 0}, kId, 1, 1, 0), f.cone({0, 0, 0}, singular, 1, 1, 1),
        f.paraboloid({0, 0, 0}, kId, 1, 1, -1), f.ellipsoid({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}),
        f.cone({0, 0, 0}, kId, std::nanf(""), 1, 1),
    };
    for (Shape* s : shapes) {
        int32_t n;
        boundsOf(s, &n);
        EXPECT_EQ(n, BOUNDS_EMPTY) << s->typeId();
        // The ray runs at half height just beside the axis, where a proper tube of radius 1 would
        // be hit, so the miss comes from the set-up and not from the aim.
        EXPECT_EQ(hitDistance(s, f.ray({-3, 0.01f, 0.5f}, {1, 0, 0})), RAY_FAR);
        EXPECT_EQ(s->area(), 0.0f);
    }
}

TEST(Tessellation, PatchesAndAreas)
{
    Fixture f;
    int32_t dims[2];
    // The sphere of radius 1 at size 0.5.
    sh_sphere* sp = newSphere(f.group.shapePool());
    sp->set({0, 0, 0}, 1);
    // Tessellation takes two calls: with a null pointer it answers the number of patches, and then
    // it fills an array of that size. Both calls must use the same size, or the array does not
    // fit.
    std::vector<TessPatch> p(size_t(sp->tessellate(nullptr, dims, 0.5f)));
    sp->tessellate(p.data(), dims, 0.5f);
    EXPECT_EQ(dims[0], 14);
    EXPECT_EQ(dims[1], 8);
    double sum = 0;
    for (const TessPatch& q : p) sum += q.area;
    // The patches add up to more than the true 4 pi, about 12.566, so this figure belongs to the
    // tessellation and not to the exact sphere.
    EXPECT_NEAR(sum, 13.9041, 1e-3);

    // Disc and cone patches sum to their areas; the base area is the coarsest tessellation.
    sh_circle* disc = newCircle(f.group.shapePool());
    disc->set({1, 2, 3}, {0, 1, 1}, 2);
    sh_cone* cone = f.cone({0, 0, 0}, kId, 1, 2, 4);
    for (float size : {0.1f, 0.5f, 1e30f}) {
        for (Shape* s : {static_cast<Shape*>(disc), static_cast<Shape*>(cone)}) {
            p.assign(size_t(s->tessellate(nullptr, dims, size)), TessPatch{});
            EXPECT_EQ(int64_t(p.size()), int64_t(dims[0]) * dims[1]);
            s->tessellate(p.data(), dims, size);
            sum = 0;
            for (const TessPatch& q : p) {
                sum += q.area;
                EXPECT_NEAR(length(q.normal), 1.0f, 1e-5f);
            }
            // The disc has pi * 2^2. The cone's figure is its mean radius 1.5 times 2 pi times the
            // height 4, so the height counts here and not the slanted length of the side.
            const double want = s == disc ? M_PI * 4 : 12 * M_PI;
            EXPECT_NEAR(sum, want, 1e-4 * want) << s->typeId() << " size " << size;
        }
    }
    EXPECT_NEAR(disc->area(), 4 * M_PI, 1e-5);
    EXPECT_NEAR(cone->area(), 12 * M_PI, 1e-4);
    // The paraboloid's coarsest patch: the radius at mid-height times 2 pi h.
    sh_paraboloid* par = f.paraboloid({0, 0, 0}, kId, 1, 2, 1);
    EXPECT_NEAR(par->area(), std::sqrt(1.75) * 2 * M_PI, 1e-4);

    // Patches of elliptic and tilted set-ups lie on the surface with the surface's normal.
    sh_cone* ell = f.cone({1, 0, 0}, scaledFrame(0.4f, 0.2f, 0, 1, 2, 1), 1, 0.5f, 2);
    p.assign(size_t(ell->tessellate(nullptr, dims, 0.3f)), TessPatch{});
    ell->tessellate(p.data(), dims, 0.3f);
    for (const TessPatch& q : p) {
        // The ray starts 0.01 off the patch and goes straight back along the unit normal, so a
        // patch on the surface is met at distance 0.01.
        RayContext rc = f.ray(q.position + 0.01f * q.normal, -1.0f * q.normal);
        EXPECT_NEAR(hitDistance(ell, rc), 0.01f, 1e-4f);
        expectNear(ell->normalAt(q.position), q.normal, 1e-5f, "patch normal");
    }
}

TEST(GridCoordinates, SphereDiscRectangleAndTube)
{
    Fixture f;
    ShapeGrid grid{20, 10, 0};
    GridPosition g{};
    sh_sphere* sp = newSphere(f.group.shapePool());
    sp->set({1, 2, 3}, 2);
    sp->gridCoordinates({1, 2, 5}, grid, g);
    EXPECT_NEAR(g.u, 0.75f * 20, 1e-4f);
    EXPECT_NEAR(g.v, 0.5f * 10, 1e-4f);
    EXPECT_EQ(g.wrapU, 1);
    EXPECT_EQ(g.wrapV, 0);
    // This is the top of the sphere in y, where v reaches its full 10 rows. Only v is checked,
    // because the angle around the axis has no meaning at a pole.
    sp->gridCoordinates({1, 4, 3}, grid, g);
    EXPECT_NEAR(g.v, 10, 1e-4f);

    sh_circle* disc = newCircle(f.group.shapePool());
    disc->set({0, 0, 0}, {0, 0, 1}, 2);
    // The centre is the origin, so the disc's own in-plane axis can serve directly as a position
    // at distance 1.
    const Vec3f onU = 1.0f * disc->u;
    disc->gridCoordinates(onU, grid, g);
    EXPECT_NEAR(g.u, 0.5f * 20, 1e-4f);
    EXPECT_NEAR(g.v, 5.0f, 1e-4f);  // distance 1 of radius 2 in 10 rows

    sh_rectangle* rect = newRectangle(f.group.shapePool());
    rect->set({0, 0, 0}, {2, 0, 0}, {0, 4, 0}, 0);
    rect->gridCoordinates({2, 4, 0}, grid, g);
    // The point is the origin plus both edge vectors. It gives 19.5 and 9.5, half a cell short of
    // the full 20 and 10.
    EXPECT_NEAR(g.u, 19.5f, 1e-4f);
    EXPECT_NEAR(g.v, 9.5f, 1e-4f);
    EXPECT_EQ(g.wrapU, 0);

    sh_cone* tube = f.cone({0, 0, 1}, kId, 1, 1, 4);
    tube->gridCoordinates({-1, 0, 3}, grid, g);  // angle pi, half the height
    EXPECT_NEAR(g.u, 0.0f, 1e-4f);
    EXPECT_NEAR(g.v, 5.0f, 1e-4f);
    tube->gridCoordinates({1, 0, 1}, grid, g);  // angle 0
    // The tube's u starts at angle pi, so angle 0 lies half way round, at 10 of 20. That is also
    // why the point at -x gave 0.
    EXPECT_NEAR(g.u, 10.0f, 1e-4f);
    EXPECT_NEAR(g.v, 0.0f, 1e-4f);
    EXPECT_EQ(g.wrapU, 1);
}

TEST(Polygon, PlaneFromTheFirstNonCollinearTriple)
{
    Fixture f;
    // A square listed with a mid-edge point second.
    const Vec3f square[] = {{0, 0, 1}, {0.5f, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    ShPolygon* p = f.keep(newPolygon(f.group.shapePool(), square, 5));
    EXPECT_EQ(p->typeId(), TYPE_POLYGON);
    expectNear(p->N, {0, 0, 1}, 0, "normal");
    EXPECT_FLOAT_EQ(hitDistance(p, f.ray({0.5f, 0.5f, 0}, {0, 0, 1})), 1.0f);
    // Hit from the other side with a direction of length 2, so one unit of height is half a step.
    EXPECT_FLOAT_EQ(hitDistance(p, f.ray({0.5f, 0.5f, 2}, {0, 0, -2})), 0.5f);
    EXPECT_EQ(hitDistance(p, f.ray({1.5f, 0.5f, 0}, {0, 0, 1})), RAY_FAR);
    // The ray travels along +z and the normal still points along +z: it is the polygon's own
    // normal and is not turned towards the ray.
    expectNear(hitNormal(p, f.ray({0.2f, 0.7f, 0}, {0, 0, 1})), {0, 0, 1}, 0, "hit normal");
    const Box3f b = boundsOf(p);
    expectNear(b.lo, {0, 0, 1}, 1e-6f, "lo");
    expectNear(b.hi, {1, 1, 1}, 1e-6f, "hi");
    // Each corner adds two floats behind the structure, which suits points that are kept in the
    // polygon's plane.
    EXPECT_EQ(p->byteSize(), int64_t(sizeof(ShPolygon) + 5 * 2 * sizeof(float)));

    // A concave L in a tilted plane: crossing parity.
    const Vec3f L[] = {{0, 0, 0}, {2, 0, 2}, {2, 1, 2}, {1, 1, 1}, {1, 2, 1}, {0, 2, 0}};
    ShPolygon* l = f.keep(newPolygon(f.group.shapePool(), L, 6));
    // The plane is z = x, so at x = 0.5 the ray from z = 5 travels 4.5. The next ray passes
    // through the notch, and the last meets the other arm at z = 1.5.
    EXPECT_NEAR(hitDistance(l, f.ray({0.5f, 1.5f, 5}, {0, 0, -1})), 4.5f, 1e-5f);
    EXPECT_EQ(hitDistance(l, f.ray({1.5f, 1.5f, 5}, {0, 0, -1})), RAY_FAR);
    EXPECT_NEAR(hitDistance(l, f.ray({1.5f, 0.5f, 5}, {0, 0, -1})), 3.5f, 1e-5f);

    // Box tests: a box through the middle, one in the notch, one on a vertex.
    int32_t depth = 0;
    EXPECT_TRUE(l->overlapsBox(&depth, Box4f{{0.4f, 0.4f, -1, 0}, {0.6f, 0.6f, 3, 1}}));
    EXPECT_FALSE(l->overlapsBox(&depth, Box4f{{1.4f, 1.4f, -1, 0}, {1.9f, 1.9f, 3, 1}}));
    EXPECT_TRUE(l->overlapsBox(&depth, Box4f{{1.9f, 0.9f, 1.9f, 0}, {2.1f, 1.1f, 2.1f, 1}}));
    // Same column as the first box, but it starts at z = 1 while the plane reaches only 0.6 there,
    // so the height has to be tested too.
    EXPECT_FALSE(l->overlapsBox(&depth, Box4f{{0.4f, 0.4f, 1, 0}, {0.6f, 0.6f, 3, 1}}));

    // Without area: never hit, no bounds.
    const Vec3f line[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const Vec3f twice[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    // The three cases are points on one line, a path that returns to its first point, and a list
    // of only two points.
    for (ShPolygon* d : {f.keep(newPolygon(f.group.shapePool(), line, 4)), f.keep(newPolygon(f.group.shapePool(), twice, 3)),
                         f.keep(newPolygon(f.group.shapePool(), square, 2))}) {
        int32_t n;
        boundsOf(d, &n);
        EXPECT_EQ(n, BOUNDS_EMPTY);
        EXPECT_EQ(hitDistance(d, f.ray({0.5f, 0, -1}, {0, 0, 1})), RAY_FAR);
    }
}

TEST(TestShape, NeverHitAndUnbounded)
{
    Fixture f;
    ShTest* t = f.keep(newTestShape(f.group.shapePool()));
    EXPECT_EQ(hitDistance(t, f.ray({0, 0, 0}, {0, 0, 1})), RAY_FAR);
    int32_t n;
    boundsOf(t, &n);
    // Never being hit does not make the shape empty: it reports no limits, and the box test below
    // accepts it accordingly.
    EXPECT_EQ(n, BOUNDS_UNBOUNDED);
    EXPECT_EQ(t->typeId(), TYPE_TESTSHAPE);
    int32_t depth = 0;
    EXPECT_TRUE(t->overlapsBox(&depth, Box4f{{0, 0, 0, 0}, {1, 1, 1, 1}}));
}

}  // namespace
