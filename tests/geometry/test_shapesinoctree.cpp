// Spheres, discs, rectangles and planes inside the octree: nearest hits,
// secondary rays from the surfaces, visibility and shadow walks agree with
// testing every shape, eager and lazy, on one and eight threads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "geometry/shapes/planar.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/shadow.h"
#include "tests/geometry/octreeoracle.h"

namespace {

using testutil::aloneT;
using testutil::bruteForce;
using testutil::Hit;

struct Scene {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    std::vector<Shape*> shapes;

    void keep(Shape* s, void* data = nullptr)
    {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(group->addObject(s, nullptr, data, 0), nullptr);
        shapes.push_back(s);
    }
    void sphere(Vec3f c, float r)
    {
        sh_sphere* s = newSphere(group->shapePool());
        s->set(c, r);
        keep(s);
    }
    void disc(Vec3f c, Vec3f n, float r)
    {
        sh_circle* s = newCircle(group->shapePool());
        s->set(c, n, r);
        keep(s);
    }
    void rect(Vec3f o, Vec3f a, Vec3f b, bool frontOnly)
    {
        sh_rectangle* s = frontOnly ? newRectangleSs(group->shapePool()) : newRectangle(group->shapePool());
        s->set(o, a, b, 0);
        keep(s);
    }
    void plane(Vec3f n, Vec3f p)
    {
        sh_flatsurface* s = newFlatSurface(group->shapePool());
        s->set(n, p);
        keep(s);
    }
};

// Spheres of many sizes (some overlapping, some nested), discs and rectangles
// at random orientations, a few triangles, two planes below and behind, and
// degenerate shapes that must stay out of the tree.
void makeScene(Scene& s, unsigned seed, bool withPlanes)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f), pos(0.0f, 1.0f);
    const float nan = std::nanf("");
    for (int i = 0; i < 120; ++i) {
        Vec3f c{u(rng), u(rng), u(rng)};
        float r = i % 20 == 0 ? 0.5f : 0.02f + 0.1f * pos(rng);
        s.sphere(c, r);
        if (i % 10 == 0) s.sphere(c, 0.5f * r);  // nested
    }
    for (int i = 0; i < 120; ++i) {
        Vec3f c{u(rng), u(rng), u(rng)};
        Vec3f n{u(rng), u(rng), u(rng)};
        if (i % 9 == 0) n = Vec3f{0, 1, 0};  // axis-aligned, on cell planes by chance
        s.disc(c, n, 0.03f + 0.1f * pos(rng));
    }
    for (int i = 0; i < 120; ++i) {
        Vec3f o{u(rng), u(rng), u(rng)};
        Vec3f a{u(rng), u(rng), u(rng)};
        Vec3f b = cross(a, Vec3f{u(rng), u(rng), u(rng)});
        a = 0.2f * pos(rng) * normalize(a);
        b = 0.2f * pos(rng) * normalize(b);
        if (i % 9 == 0) {
            a = Vec3f{0.25f, 0, 0};
            b = Vec3f{0, 0, 0.25f};
            o.y = 0.0f;
        }
        s.rect(o, a, b, i % 3 == 1);
    }
    for (int i = 0; i < 60; ++i) {
        Vec3f c{u(rng), u(rng), u(rng)};
        sh_triangle* t = newTriangle(false, s.group->shapePool());
        t->setPoints(c, c + 0.1f * Vec3f{u(rng), u(rng), u(rng)}, c + 0.1f * Vec3f{u(rng), u(rng), u(rng)});
        s.keep(t);
    }
    if (withPlanes) {
        s.plane({0, 1, 0}, {0, -1.5f, 0});
        s.plane({0.1f, 0.2f, -1}, {0, 0, 3});
    }
    s.sphere({0.1f, 0.1f, 0.1f}, 0.0f);
    s.sphere({0.2f, 0.1f, 0.1f}, nan);
    s.disc({0.1f, 0.1f, 0.1f}, {0, 0, 0}, 1);
    s.disc({0.1f, 0.1f, 0.1f}, {0, 0, 1}, -1);
    s.rect({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, false);
    s.rect({0, 0, 0}, {nan, 0, 0}, {0, 1, 0}, true);
    s.plane({0, 0, 0}, {0, 0, 0});
}

struct Ray {
    Vec3f o, d;
};

std::vector<Ray> makeRays(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < n; ++i) {
        Ray r;
        if (i % 3 == 0) {
            r.o = Vec3f{u(rng) * 0.5f, u(rng) * 0.5f, -4.0f};
            r.d = Vec3f{u(rng) * 0.3f, u(rng) * 0.3f, 1.0f};
            if (i % 9 == 0) r.d = Vec3f{0, 0, 1};
        } else {
            r.o = Vec3f{u(rng) * 1.2f, u(rng) * 1.2f, u(rng) * 1.2f};
            r.d = Vec3f{u(rng), u(rng), u(rng)};
            if (i % 11 == 0) r.d = Vec3f{0, -1, 0};
            if (i % 13 == 0) r.d = Vec3f{1, 0, 0};  // parallel to the planes of the axis-aligned shapes
        }
        rays.push_back(r);
    }
    return rays;
}

// A ray as traced: its context fields before the walk.
struct Query {
    Vec3f o, d;
    float tMin, nearDistance, t;
    int8_t startSide;
};

// The ray of a query at time 0.5.
RayContext contextOf(const Query& q, TraceState* ts)
{
    ts->time = 0.5f;
    RayContext rc;
    rc.initBare(ts);
    rc.origin = q.o;
    rc.direction = q.d;
    rc.tMin = q.tMin;
    rc.nearDistance = q.nearDistance;
    rc.startSide = q.startSide;
    rc.t = q.t;
    return rc;
}

// Primary rays, and from each primary hit a secondary ray as the ray context
// sets it up (leaving the hit face, reflected or passing on): the surfaces
// must not find themselves again at their start.
std::vector<Query> makeQueries(const Scene& s, const std::vector<Ray>& rays)
{
    std::vector<Query> qs;
    TraceState ts;
    ts.init(0, 0);
    for (size_t i = 0; i < rays.size(); ++i) {
        Query q{rays[i].o, rays[i].d, 0.0f, -RAY_FAR, RAY_FAR, 0};
        qs.push_back(q);
        Hit h = bruteForce(s, q);
        if (!h.shape) continue;
        RayContext parent = contextOf(q, &ts);
        parent.t = h.t;
        parent.hitShape = h.shape;
        parent.finishHit();
        if (dot(parent.geometricNormal, parent.direction) > 0) parent.flipHitSide();
        RayContext child;
        child.origin = parent.point;
        const Vec3f n = parent.geometricNormal, d = parent.direction;
        const bool through = i % 2 == 1;
        child.direction = through ? d : d - 2.0f * dot(d, n) * n;
        if (through) parent.flags ^= RC_BACKSIDE;
        RayContext::initSecondary(child, parent);
        Query cq{child.origin, child.direction, child.tMin, child.nearDistance, RAY_FAR, child.startSide};
        const float self = aloneT(h.shape, cq);
        EXPECT_FALSE(self < child.nearDistance) << "shape type " << h.shape->typeId() << " found itself at " << self;
        qs.push_back(cq);
    }
    return qs;
}

OctreeSettings settingsWith(int flags)
{
    OctreeSettings s;
    octreeSettingsDefaults(s);
    s.flags = flags;
    return s;
}

void checkAgainstBruteForce(Scene& scene, const std::vector<Query>& qs)
{
    std::vector<Hit> want;
    int hits = 0;
    for (const Query& q : qs) {
        want.push_back(bruteForce(scene, q));
        hits += want.back().shape != nullptr;
    }
    ASSERT_GT(hits, int(qs.size()) / 4);
    testutil::expectOctreeAgrees(scene, qs, want,
                                 {0, OCT_LAZY, OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE,
                                  OCT_LINKS | OCT_COPY});
}

TEST(ShapesInOctree, NearestHitsMatchBruteForce)
{
    Scene scene;
    makeScene(scene, 7, true);
    checkAgainstBruteForce(scene, makeQueries(scene, makeRays(1500, 11)));
}

TEST(ShapesInOctree, WithoutUnboundedShapes)
{
    Scene scene;
    makeScene(scene, 29, false);
    checkAgainstBruteForce(scene, makeQueries(scene, makeRays(1500, 31)));
}

// A sphere spanning the whole scene with small shapes inside and outside it,
// and shapes far out: cells deep inside the ball hold no part of its surface.
TEST(ShapesInOctree, LargeSphereAndFarShapes)
{
    Scene scene;
    scene.sphere({0, 0, 0}, 1.0f);
    makeScene(scene, 41, false);
    scene.sphere({1e6f, 2e6f, -3e6f}, 5e5f);
    scene.rect({-1e6f, -1e6f, 1e6f}, {2e6f, 0, 0}, {0, 2e6f, 0}, false);
    std::vector<Ray> rays = makeRays(1200, 43);
    rays.push_back(Ray{{0, 0, 0}, {1, 2, -3}});
    rays.push_back(Ray{{0, 0, 0}, {0, 0, 1}});
    checkAgainstBruteForce(scene, makeQueries(scene, rays));
}

// Spheres, discs and rectangles (none a triangle), unbounded planes and
// shapes without bounds: the cells of the full tree are the recorded ones.
TEST(ShapesInOctree, FullTreeIsTheRecordedOne)
{
    Scene scene;
    makeScene(scene, 7, true);
    testutil::expectRecordedTree(scene, 0xb42ea64302c02bbaull);
}

// Only the tree's bounds: degenerate shapes add nothing to them.
TEST(ShapesInOctree, DegenerateShapesAddNoBounds)
{
    Scene scene;
    scene.sphere({0, 0, 0}, 1.0f);
    scene.sphere({100, 100, 100}, 0.0f);
    scene.disc({-100, 0, 0}, {0, 0, 0}, 5.0f);
    scene.rect({0, -100, 0}, {0, 0, 0}, {1, 0, 0}, false);
    scene.plane({0, 0, 0}, {0, 0, 0});
    OctreeSettings st = settingsWith(0);
    Octree oct(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(oct.init(testutil::octreeTestGroup(), 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    Box4f b;
    oct.boundingBox(b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(b.lo[i], -1.01f);
        EXPECT_LE(b.hi[i], 1.01f);
    }
    EXPECT_EQ(oct.unboundedShapes[0], nullptr);
}

class Transmitter : public ShadowTransmitter {
public:
    explicit Transmitter(float f) : factor(f) {}
    bool transmit(ShadowRecord& rec, float) override
    {
        *rec.colour = *rec.colour * factor;
        ++calls;
        return factor > 0.0f;
    }
    float factor;
    int calls = 0;
};

void* asData(ShadowTransmitter* t) { return static_cast<void*>(t); }

class ShapeWalks : public ::testing::TestWithParam<int> {};

// Visibility and shadow walks: a sphere is met twice (in and out), a disc
// and a plane once; a target in front of a shape sees nothing of it.
TEST_P(ShapeWalks, VisibilityAndShadows)
{
    Scene scene;
    Transmitter half(0.5f);
    sh_sphere* s = newSphere(scene.group->shapePool());
    s->set({0, 0, 5}, 1);
    scene.keep(s, asData(&half));
    sh_circle* d = newCircle(scene.group->shapePool());
    d->set({0, 0, 8}, {0, 0, 1}, 2);
    scene.keep(d, asData(&half));
    sh_flatsurface* p = newFlatSurface(scene.group->shapePool());
    p->set({0, 0, -1}, {0, 0, 12});
    scene.keep(p, asData(&half));
    sh_rectangle* r = newRectangle(scene.group->shapePool());
    r->set({3, -1, 0}, {2, 0, 0}, {0, 2, 0}, 0);
    scene.keep(r);  // no creator data: opaque
    OctreeSettings st = settingsWith(GetParam());
    Octree oct(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(oct.init(testutil::octreeTestGroup(), 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = &oct;
    auto ctx = [&](Vec3f o, Vec3f dir) {
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = o;
        rc.direction = dir;
        return rc;
    };
    struct Case {
        float distance;
        float colour;
        bool visible;
    } cases[] = {
        {3.9f, 1.0f, true},     // before the sphere
        {5.0f, 0.5f, false},    // inside it
        {7.0f, 0.25f, false},   // past it
        {9.0f, 0.125f, false},  // past the disc
        {20.0f, 0.0625f, false},  // past the plane
    };
    for (const Case& c : cases) {
        RayContext rc = ctx({0, 0, 0}, {0, 0, 1});
        EXPECT_EQ(Octree::isVisible(&oct, rc, c.distance), c.visible) << c.distance;
        rc = ctx({0, 0, 0}, {0, 0, 1});
        rc.t = c.distance;
        Vec3f colour{1, 1, 1};
        Octree::traceShadow(&oct, rc, colour);
        EXPECT_EQ(colour.x, c.colour) << c.distance;
    }
    // Grazing the sphere exactly (one double crossing): one transmission.
    RayContext graze = ctx({1, 0, 0}, {0, 0, 1});
    graze.t = 7.0f;
    Vec3f colour{1, 1, 1};
    Octree::traceShadow(&oct, graze, colour);
    EXPECT_EQ(colour.x, 0.5f);
    // Along the plane of the disc and parallel to the plane: nothing.
    RayContext along = ctx({-5, 0.5f, 8}, {1, 0, 0});
    along.t = 2.5f;  // stops short of the rectangle's slab
    colour = Vec3f{1, 1, 1};
    Octree::traceShadow(&oct, along, colour);
    EXPECT_EQ(colour.x, 1.0f);
    // Through the opaque rectangle: black.
    RayContext block = ctx({4, 0, -5}, {0, 0, 1});
    block.t = 10.0f;
    colour = Vec3f{1, 1, 1};
    Octree::traceShadow(&oct, block, colour);
    EXPECT_EQ(colour.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Flags, ShapeWalks, ::testing::Values(0, 2, 5, 7));

}  // namespace
