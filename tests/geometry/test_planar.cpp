// Disc, plane and rectangle: plane crossings at known distances, parallel
// rays, the outline rules (the disc's rim outside, the rectangle's edges
// inside), the front-only rectangle, hit completion, sampling, bounds and
// degenerate set-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "geometry/shapes/planar.h"
#include "geometry/shapes/tessbreak.h"
#include "raytrace/scene/objectholder.h"
#include "tests/geometry/shapefixture.h"

namespace {

struct Fixture : testutil::ShapeFixture {
    sh_circle* disc(Vec3f c, Vec3f n, float r)
    {
        sh_circle* s = newCircle(group.shapePool());
        s->set(c, n, r);
        return keep(s);
    }
    sh_flatsurface* plane(Vec3f n, Vec3f p)
    {
        sh_flatsurface* s = newFlatSurface(group.shapePool());
        s->set(n, p);
        return keep(s);
    }
    template <class T = sh_rectangle>
    T* rect(Vec3f o, Vec3f e1, Vec3f e2, uint64_t id = 0)
    {
        T* s = std::is_same<T, sh_rectangle>::value ? static_cast<T*>(newRectangle(group.shapePool()))
                                                    : static_cast<T*>(newRectangleSs(group.shapePool()));
        s->set(o, e1, e2, id);
        return keep(s);
    }
};

float hitDistance(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    return rc.hitShape == s ? rc.t : RAY_FAR;
}

int32_t boundsOf(Shape* s, Box3f& b)
{
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0, 1};
    return s->addBoundPoints(req);
}

TEST(Plane, CrossingsFromBothSidesAndParallelRays)
{
    Fixture f;
    sh_flatsurface* p = f.plane({0, 0, 2}, {5, 5, 3});  // z = 3, normal given unnormalised
    EXPECT_EQ(p->N, (Vec3f{0, 0, 1}));
    EXPECT_EQ(p->d, 3.0f);
    struct Case {
        const char* what;
        Vec3f o, d;
        float want;
    } cases[] = {
        {"from below", {1, 1, 0}, {0, 0, 1}, 3},
        {"from above", {1, 1, 10}, {0, 0, -2}, 3.5f},
        {"oblique", {0, 0, 0}, {3, 4, 1}, 3},
        {"away", {0, 0, 0}, {0, 0, -1}, RAY_FAR},
        {"parallel", {0, 0, 0}, {1, 0, 0}, RAY_FAR},
        {"parallel in the plane", {0, 0, 3}, {1, 1, 0}, RAY_FAR},
    };
    for (const Case& c : cases) EXPECT_EQ(hitDistance(p, f.ray(c.o, c.d)), c.want) << c.what;

    // The near-side rule with the face normal: leaving the front (startSide 2)
    // along the normal drops a near crossing; startSide 0 keeps it.
    RayContext rc = f.ray({0, 0, 2.9999f}, {0, 0, 1});
    rc.startSide = 2;
    rc.nearDistance = 0.01f;
    EXPECT_EQ(hitDistance(p, rc), RAY_FAR);
    rc.startSide = -2;
    EXPECT_NE(hitDistance(p, rc), RAY_FAR);
    rc.startSide = 0;
    EXPECT_NE(hitDistance(p, rc), RAY_FAR);

    RayContext hit = f.ray({1, 1, 10}, {0, 0, -1});
    p->intersectFn(p, hit);
    hit.finishHit();
    EXPECT_EQ(hit.hitObject, p->owner);
    EXPECT_EQ(hit.geometricNormal, (Vec3f{0, 0, 1}));
    EXPECT_EQ(hit.shadingNormal, (Vec3f{0, 0, 1}));

    Vec3f c;
    EXPECT_EQ(*p->centre(&c), (Vec3f{0, 0, 3}));
    Box3f b;
    EXPECT_EQ(boundsOf(p, b), BOUNDS_UNBOUNDED);
    int32_t depth = 0;
    EXPECT_TRUE(p->overlapsBox(&depth, Box4f{{100, 100, 100, 0}, {101, 101, 101, 1}}));
    EXPECT_EQ(p->typeId(), TYPE_FLATSURFACE);
    EXPECT_EQ(p->area(), 0.0f);
}

TEST(Disc, RimIsOutsideAndHitsCompleteWithTheNormal)
{
    Fixture f;
    sh_circle* d = f.disc({0, 0, 4}, {0, 0, -3}, 1);
    EXPECT_EQ(d->N, (Vec3f{0, 0, -1}));
    struct Case {
        Vec3f o;
        float want;
    } cases[] = {
        {{0, 0, 0}, 4},
        {{0.5f, 0.5f, 0}, 4},
        {{0.999f, 0, 0}, 4},
        {{1, 0, 0}, RAY_FAR},  // exactly on the rim
        {{0, -1, 0}, RAY_FAR},
        {{0.8f, 0.6f, 1}, RAY_FAR},  // |p|^2 rounds to 1 or beyond
        {{0.8f, 0.61f, 0}, RAY_FAR},
    };
    for (const Case& c : cases) EXPECT_EQ(hitDistance(d, f.ray(c.o, {0, 0, 1})), c.want) << c.o.x << " " << c.o.y;
    EXPECT_EQ(hitDistance(d, f.ray({0, 0, 10}, {0, 0, -1})), 6.0f);
    EXPECT_EQ(hitDistance(d, f.ray({-5, 0, 4}, {1, 0, 0})), RAY_FAR);  // in its plane

    RayContext rc = f.ray({0.2f, 0, 0}, {0, 0, 1});
    d->intersectFn(d, rc);
    rc.finishHit();
    EXPECT_EQ(rc.geometricNormal, (Vec3f{0, 0, -1}));
    EXPECT_EQ(rc.hitObject, d->owner);

    // Frame, bounds, centre, area (pi r^2 from the single coarsest patch).
    EXPECT_NEAR(dot(d->u, d->N), 0.0f, 1e-7f);
    EXPECT_NEAR(dot(d->v, d->N), 0.0f, 1e-7f);
    EXPECT_NEAR(dot(d->u, d->v), 0.0f, 1e-7f);
    Box3f b;
    ASSERT_EQ(boundsOf(d, b), 1);
    EXPECT_EQ(b.lo, (Vec3f{-1, -1, 4}));
    EXPECT_EQ(b.hi, (Vec3f{1, 1, 4}));
    Vec3f c;
    EXPECT_EQ(*d->centre(&c), (Vec3f{0, 0, 4}));
    EXPECT_FLOAT_EQ(d->area(), float(M_PI));
    EXPECT_EQ(d->typeId(), TYPE_CIRCLE);

    // Patches of a finer tessellation: areas sum to pi r^2, all in the disc.
    int32_t dims[2];
    int64_t n = d->tessellate(nullptr, dims, 0.25f);
    EXPECT_EQ(dims[0], 26);
    EXPECT_EQ(dims[1], 4);
    std::vector<TessPatch> patches(static_cast<size_t>(n));
    d->tessellate(patches.data(), dims, 0.25f);
    double sum = 0;
    for (const TessPatch& p : patches) {
        sum += p.area;
        EXPECT_LT(lengthSquared(p.position - Vec3f{0, 0, 4}), 1.0f);
        EXPECT_EQ(p.position.z, 4.0f);
    }
    EXPECT_NEAR(sum, M_PI, 1e-5);
}

TEST(Rectangle, EdgesBelongAndCoordinatesRunAlongTheEdges)
{
    Fixture f;
    sh_rectangle* r = f.rect({0, 0, 0}, {2, 0, 0}, {0, 4, 0}, 77);
    EXPECT_EQ(r->N, (Vec3f{0, 0, -1}));  // unit(e2 x e1)
    Vec3f c;
    EXPECT_EQ(*r->centre(&c), (Vec3f{1, 2, 0}));
    struct Case {
        Vec3f o;
        bool hit;
    } cases[] = {
        {{1, 2, -5}, true},   {{0, 0, -5}, true},    {{2, 4, -5}, true},  {{2, 1, -5}, true},
        {{0, 3, -5}, true},   {{2.0001f, 1, -5}, false}, {{-0.0001f, 1, -5}, false},
        {{1, 4.0001f, -5}, false}, {{1, -0.0001f, -5}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(hitDistance(r, f.ray(k.o, {0, 0, 1})), k.hit ? 5.0f : RAY_FAR) << k.o.x << " " << k.o.y;
        EXPECT_EQ(hitDistance(r, f.ray(k.o + Vec3f{0, 0, 10}, {0, 0, -1})), k.hit ? 5.0f : RAY_FAR);
    }
    EXPECT_EQ(hitDistance(r, f.ray({-1, 1, 0}, {1, 0, 0})), RAY_FAR);  // in its plane

    RayContext rc = f.ray({0.5f, 3, -5}, {0, 0, 1});
    r->intersectFn(r, rc);
    rc.finishHit();
    EXPECT_FLOAT_EQ(rc.u, 0.25f);
    EXPECT_FLOAT_EQ(rc.v, 0.75f);
    EXPECT_EQ(rc.geometricNormal, r->N);
    EXPECT_EQ(rc.shadingNormal, r->N);
    EXPECT_EQ(rc.hitObject, r->owner);
    Vec3f g[2];
    r->surfaceGradients(rc, g);
    EXPECT_EQ(g[0], (Vec3f{0.5f, 0, 0}));
    EXPECT_EQ(g[1], (Vec3f{0, 0.25f, 0}));

    EXPECT_EQ(r->area(), 8.0f);
    EXPECT_EQ(r->inverseArea(nullptr), 0.125f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r->shapeData()), 77u);
    Box3f b;
    ASSERT_EQ(boundsOf(r, b), 1);
    EXPECT_EQ(b.lo, (Vec3f{0, 0, 0}));
    EXPECT_EQ(b.hi, (Vec3f{2, 4, 0}));
    EXPECT_EQ(r->typeId(), TYPE_RECTANGLE);

    // Sampling: the point at (u, v) of the edges, with the face normal.
    EXPECT_EQ(r->sampleDimensions(), 2);
    PathVertex v{};
    EXPECT_EQ(r->samplePointAt(v, 0.25f, 0.5f), 0.125f);
    EXPECT_EQ(v.position, (Vec3f{0.5f, 2, 0}));
    EXPECT_EQ(v.geometricNormal, r->N);
    EXPECT_EQ(v.shadingNormal, r->N);
    EXPECT_EQ(v.normal3, r->N);
    EXPECT_EQ(v.shape, r);
    EXPECT_EQ(v.object, r->owner);
}

TEST(Rectangle, FrontOnlyIgnoresBackAndGrazingRays)
{
    Fixture f;
    auto* r = f.rect<sh_rectangle_ss>({0, 0, 0}, {2, 0, 0}, {0, 4, 0});
    EXPECT_EQ(r->typeId(), TYPE_RECTANGLE_SS);
    // The front faces -z: rays going +z meet it.
    EXPECT_EQ(hitDistance(r, f.ray({1, 1, -5}, {0, 0, 1})), 5.0f);
    EXPECT_EQ(hitDistance(r, f.ray({1, 1, 5}, {0, 0, -1})), RAY_FAR);
    EXPECT_EQ(hitDistance(r, f.ray({-1, 1, 0}, {1, 0, 0})), RAY_FAR);
    EXPECT_EQ(hitDistance(r, f.ray({-1, 1, 1e-3f}, {1, 0, 0})), RAY_FAR);
}

// A ray leaving a face as the ray context sets up secondary rays (flat
// normal: the start may lie slightly behind): the face is not hit again,
// whether the ray leaves its front or, passing through, its back.
TEST(Planar, SecondaryRaysLeaveTheirOwnFace)
{
    Fixture f;
    sh_circle* d = f.disc({300, 200, 100}, {0.3f, -0.4f, 0.5f}, 50);
    sh_rectangle* r = f.rect({300, 200, 100}, {40, 0, 3}, {0, 30, -7});
    sh_flatsurface* p = f.plane({1, 2, 3}, {300, 200, 100});
    for (Shape* s : std::vector<Shape*>{d, r, p}) {
        Vec3f c;
        s->centre(&c);
        const Vec3f dirs[] = {{0.01f, 0.02f, 1}, {-1, 0.3f, 0.2f}, {0.2f, 1, -0.5f}};
        for (const Vec3f& dir : dirs) {
            RayContext parent = f.ray(c - 100.0f * dir, dir);
            s->intersectFn(s, parent);
            ASSERT_EQ(parent.hitShape, s);
            parent.finishHit();
            // The side the ray met: the context turns the frame to face it.
            if (dot(parent.geometricNormal, dir) > 0) parent.flipHitSide();
            const Vec3f n = parent.geometricNormal;
            RayContext refl;
            refl.origin = parent.point;
            refl.direction = dir - 2.0f * dot(dir, n) * n;
            RayContext::initSecondary(refl, parent);
            refl.t = RAY_FAR;
            refl.hitShape = nullptr;
            ASSERT_LT(refl.tMin, 0.0f);  // flat faces take hits slightly behind
            s->intersectFn(s, refl);
            EXPECT_EQ(refl.hitShape, nullptr) << s->typeId();
            RayContext through;
            through.origin = parent.point;
            through.direction = dir;
            parent.flags ^= RC_BACKSIDE;
            RayContext::initSecondary(through, parent);
            through.t = RAY_FAR;
            through.hitShape = nullptr;
            s->intersectFn(s, through);
            EXPECT_EQ(through.hitShape, nullptr) << s->typeId();
        }
    }
}

// Samples of a tilted rectangle stay in its bounds, and every cell that holds
// one overlaps the shape.
TEST(Rectangle, SamplesStayInTheBounds)
{
    Fixture f;
    sh_rectangle* r = f.rect({0.3f, -7, 2}, {-3, 1, 0.5f}, {0.2f, 0.6f, -1.1f});
    Box3f b;
    ASSERT_EQ(boundsOf(r, b), 1);
    RanmarGenerator gen;
    gen.seed(7);
    PathVertex v{};
    v.generator = &gen;
    v.nextUniform = [](void* g) { return static_cast<RanmarGenerator*>(g)->next(); };
    int outside = 0, missed = 0;
    for (int i = 0; i < 100000; ++i) {
        EXPECT_EQ(r->samplePoint(v), r->inverseArea(nullptr));
        const Vec3f& p = v.position;
        outside += !(p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z &&
                     p.z <= b.hi.z);
        Box4f cell{{p.x - 0.01f, p.y, p.z - 0.3f, 0}, {p.x, p.y + 0.2f, p.z, 1}};
        int32_t depth = 0;
        missed += !r->overlapsBox(&depth, cell);
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(missed, 0);
}

TEST(Rectangle, TessellationOfTheUnitSquare)
{
    Fixture f;
    sh_rectangle* r = f.rect({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    int32_t dims[2];
    ASSERT_EQ(r->tessellate(nullptr, dims, 0.5f), 9);
    EXPECT_EQ(dims[0], 3);
    EXPECT_EQ(dims[1], 3);
    TessPatch p[9];
    r->tessellate(p, dims, 0.5f);
    const float want[9] = {1 / 16.f, 1 / 8.f, 1 / 16.f, 1 / 8.f, 1 / 4.f, 1 / 8.f, 1 / 16.f, 1 / 8.f, 1 / 16.f};
    float sum = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(p[i].area, want[i]) << i;
        EXPECT_EQ(p[i].position, (Vec3f{0.5f * float(i % 3), 0.5f * float(i / 3), 0}));
        sum += p[i].area;
    }
    EXPECT_EQ(sum, 1.0f);
}

// Degenerate set-ups are never hit and have no bounds: the octree leaves them
// out (a NaN edge or normal used to reach its boxes).
TEST(Planar, DegenerateSetUpsAreNothing)
{
    Fixture f;
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    std::vector<Shape*> shapes = {
        f.disc({0, 0, 1}, {0, 0, 1}, 0),
        f.disc({0, 0, 1}, {0, 0, 1}, -1),
        f.disc({0, 0, 1}, {0, 0, 1}, nan),
        f.disc({0, 0, 1}, {0, 0, 0}, 1),
        f.disc({0, 0, 1}, {nan, 0, 1}, 1),
        f.plane({0, 0, 0}, {0, 0, 1}),
        f.plane({0, 0, 1}, {0, 0, inf}),
        f.rect({-1, -1, 1}, {0, 0, 0}, {0, 2, 0}),
        f.rect({-1, -1, 1}, {2, 0, 0}, {4, 0, 0}),  // parallel edges
        f.rect({-1, -1, 1}, {2, 0, 0}, {nan, 2, 0}),
        f.rect({-1, -1, 1}, {2, 0, 0}, {0, inf, 0}),
        f.rect<sh_rectangle_ss>({-1, -1, 1}, {0, 2, 0}, {0, 0, 0}),
        newCircle(f.group.shapePool()),  // never set up
    };
    f.keep(shapes.back());
    for (size_t i = 0; i < shapes.size(); ++i) {
        Shape* s = shapes[i];
        for (Vec3f d : {Vec3f{0, 0, 1}, Vec3f{0, 0, -1}, Vec3f{0.1f, 0.2f, 1}}) {
            EXPECT_EQ(hitDistance(s, f.ray(Vec3f{0.1f, 0.1f, 1} - 3.0f * d, d)), RAY_FAR) << i;
        }
        Box3f b;
        EXPECT_EQ(boundsOf(s, b), BOUNDS_EMPTY) << i;
        EXPECT_EQ(s->area(), 0.0f) << i;
        EXPECT_EQ(s->inverseArea(nullptr), 0.0f) << i;
        int32_t dims[2];
        EXPECT_EQ(s->tessellate(nullptr, dims, 0.5f), 0) << i;
    }
}

// Far from the origin the crossings keep their relative accuracy.
TEST(Planar, HugeCoordinates)
{
    Fixture f;
    sh_rectangle* r = f.rect({1e20f, 1e20f, 5e20f}, {2e19f, 0, 0}, {0, 2e19f, 0});
    EXPECT_FLOAT_EQ(hitDistance(r, f.ray({1.01e20f, 1.01e20f, 0}, {0, 0, 1})), 5e20f);
    sh_circle* d = f.disc({0, 0, 1e30f}, {0, 0, 1}, 1e29f);
    EXPECT_FLOAT_EQ(hitDistance(d, f.ray({5e28f, 0, 0}, {0, 0, 1})), 1e30f);
    EXPECT_EQ(hitDistance(d, f.ray({2e29f, 0, 0}, {0, 0, 1})), RAY_FAR);
    Box3f b;
    ASSERT_EQ(boundsOf(d, b), 1);
    EXPECT_LE(b.lo.x, -1e29f);
    EXPECT_GE(b.hi.x, 1e29f);
    // Normals given very long or very short still come out unit.
    for (float scale : {1e30f, 1e-30f}) {
        sh_flatsurface* p = f.plane({0, 3 * scale, 4 * scale}, {0, 0, 0});
        EXPECT_FLOAT_EQ(length(p->N), 1.0f) << scale;
        EXPECT_FLOAT_EQ(hitDistance(p, f.ray({0, 0, -5}, {0, 0, 1})), 5.0f);
    }
}

}  // namespace

// Validity is decided when a shape is set up: setting a record up again with
// a degenerate set-up takes its hits, bounds and area away, and a proper one
// after that gives them back.
TEST(Planar, SettingUpAgainDecidesValidityAgain)
{
    Fixture f;
    const float nan = std::nanf("");
    sh_circle* d = f.disc({0, 0, 1}, {0, 0, 1}, 1);
    sh_flatsurface* p = f.plane({0, 0, 1}, {0, 0, 1});
    sh_rectangle* r = f.rect({-1, -1, 1}, {2, 0, 0}, {0, 2, 0});
    sh_rectangle_ss* rs = f.rect<sh_rectangle_ss>({-1, -1, 1}, {0, 2, 0}, {2, 0, 0});
    struct Case {
        Shape* shape;
        std::function<void()> degenerate, proper;
        int32_t bounds;
    };
    const Case cases[] = {
        {d, [&] { d->set({0, 0, 1}, {0, 0, 0}, 1); }, [&] { d->set({0, 0, 1}, {0, 0, 1}, 1); }, 1},
        {p, [&] { p->set({0, 0, 0}, {0, 0, 1}); }, [&] { p->set({0, 0, 1}, {0, 0, 1}); }, BOUNDS_UNBOUNDED},
        {r, [&] { r->set({-1, -1, 1}, {2, 0, 0}, {4, 0, 0}, 0); },
         [&] { r->set({-1, -1, 1}, {2, 0, 0}, {0, 2, 0}, 0); }, 1},
        {rs, [&] { rs->set({-1, -1, 1}, {0, 2, 0}, {0, nan, 0}, 0); },
         [&] { rs->set({-1, -1, 1}, {0, 2, 0}, {2, 0, 0}, 0); }, 1},
    };
    const Vec3f down{0, 0, -1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (int round = 0; round < 2; ++round) {
            Box3f b;
            EXPECT_EQ(hitDistance(c.shape, f.ray({0.1f, 0.1f, 3}, down)), 2.0f) << i << " " << round;
            EXPECT_EQ(boundsOf(c.shape, b), c.bounds) << i;
            if (c.bounds == 1) {
                EXPECT_GT(c.shape->area(), 0.0f) << i;
            }
            c.degenerate();
            EXPECT_EQ(hitDistance(c.shape, f.ray({0.1f, 0.1f, 3}, down)), RAY_FAR) << i << " " << round;
            EXPECT_EQ(boundsOf(c.shape, b), BOUNDS_EMPTY) << i;
            EXPECT_EQ(c.shape->area(), 0.0f) << i;
            c.proper();
        }
    }
}

// A tessellation of a million patches asks a break set on its thread after
// every 64 Ki of them: answered true, the shape stops and makes nothing; not
// set, or answered false, it makes every patch.
TEST(PlanarTessellation, ALongTessellationAsksTheBreakBetweenRows)
{
    Fixture f;
    Shape* shapes[] = {f.rect({0, 0, 0}, {10, 0, 0}, {0, 10, 0}), f.disc({0, 0, 0}, {0, 0, 1}, 5)};
    for (Shape* s : shapes) {
        int32_t dims[2] = {0, 0};
        const int64_t count = s->tessellate(nullptr, dims, 0.01f);
        ASSERT_GT(count, 700000);
        std::vector<TessPatch> patches(static_cast<size_t>(count));
        {
            int32_t asked = 0;
            TessellationBreak stop([&asked] { return ++asked > 0; });
            EXPECT_EQ(s->tessellate(patches.data(), dims, 0.01f), 0);
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(stop.stopped());
        }
        {
            int32_t asked = 0;
            TessellationBreak go([&asked] { return ++asked < 0; });
            EXPECT_EQ(s->tessellate(patches.data(), dims, 0.01f), count);
            EXPECT_GE(asked, int32_t(count / 65536) - 1);
            EXPECT_FALSE(go.stopped());
        }
        EXPECT_EQ(s->tessellate(patches.data(), dims, 0.01f), count);
    }
}
