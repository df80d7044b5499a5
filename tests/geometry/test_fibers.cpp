// Fibres: a straight fibre of equal radii against the analytic capsule, the
// quadtree walk against testing every fibre of a random pack, where fibres
// are filed, the clip planes of the shell, and the packs that hold nothing
// to hit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/shapes/fibers.h"
#include "tests/geometry/shapefixture.h"

namespace {

using testutil::ShapeFixture;

// The shell from (-1, -1, 0)..(1, 1, 0) to one unit higher: parameter u maps
// to x = 2u - 1.
const Vec3f kShell[8] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};

FiberRecord* addFibre(FiberPack& pack, float u0, float v0, float r0, float c0, float u1, float v1, float r1, float c1)
{
    FiberRecord* f = pack.newFibre();
    EXPECT_NE(f, nullptr);
    const float w[12] = {u0, v0, r0, c0, u1, v1, r1, c1, 1.0f, 0.0f, 1.0f, pack.footprintScale};
    for (int k = 0; k < 12; ++k) f->w[k] = w[k];
    EXPECT_TRUE(pack.insertFibre(f));
    return f;
}

struct Hit {
    float t;
    Vec3f n;
};

Hit trace(sh_fibers* s, RayContext rc, bool all = false)
{
    if (all)
        s->intersectAll(rc);
    else
        s->intersectFn(s, rc);
    if (rc.hitShape != s) return Hit{RAY_FAR, {0, 0, 0}};
    rc.finishHit();
    return Hit{rc.t, rc.geometricNormal};
}

struct Packed {
    ShapeFixture f;
    FiberPack pack;
    sh_fibers* shape = nullptr;
    Packed() { pack.retain(); }
    void place()
    {
        shape = f.keep(newFibers(f.group.shapePool()));
        shape->setup(&pack, kShell);
    }
};

TEST(Fibres, EqualRadiiHitLikeACapsule)
{
    Packed p;
    const float r = 0.05f;
    addFibre(p.pack, 0.5f, 0.5f, r, 0.2f, 0.5f, 0.5f, r, 0.8f);
    p.place();
    // Side rays at several offsets and heights: the cylinder.
    for (float y : {0.0f, 0.02f, -0.035f, 0.049f})
        for (float z : {0.3f, 0.5f, 0.75f}) {
            const Hit h = trace(p.shape, p.f.ray({-3, y, z}, {1, 0, 0}));
            const float x = std::sqrt(r * r - y * y);
            EXPECT_NEAR(h.t, 3.0f - x, 1e-5f) << y << " " << z;
            EXPECT_NEAR(h.n.x, -x / r, 1e-4f);
            EXPECT_NEAR(h.n.y, y / r, 1e-4f);
            EXPECT_NEAR(h.n.z, 0.0f, 1e-4f);
        }
    // Down the axis onto the tip cap, and slanted onto the root cap.
    const Hit top = trace(p.shape, p.f.ray({0.01f, 0, 0.99f}, {0, 0, -1}));
    EXPECT_NEAR(top.t, 0.99f - (0.8f + std::sqrt(r * r - 0.0001f)), 1e-5f);
    EXPECT_NEAR(top.n.z, std::sqrt(r * r - 0.0001f) / r, 1e-4f);
    const Vec3f d = normalize(Vec3f{1, 0, 1});
    const Vec3f o = Vec3f{0, 0, 0.2f} - d * 0.5f;
    const Hit low = trace(p.shape, p.f.ray(o, d));
    EXPECT_NEAR(low.t, 0.5f - r, 1e-5f);
    EXPECT_NEAR(dot(low.n, d), -1.0f, 1e-4f);
    // Beside the hull: a miss.
    EXPECT_EQ(trace(p.shape, p.f.ray({-3, 0.3f, 0.5f}, {1, 0, 0})).t, RAY_FAR);
}

// Rays from outside through the hull (half width 0.1 about a body of radius
// 0.05) that miss the body pass: through a side beside the body, across a
// corner, and down onto the tip face beside the cap. The fibre shows as
// its round body, not its box.
TEST(Fibres, RaysThroughTheHullBesideTheBodyPass)
{
    Packed p;
    const float r = 0.05f;
    addFibre(p.pack, 0.5f, 0.5f, r, 0.2f, 0.5f, 0.5f, r, 0.8f);
    p.place();
    const struct {
        Vec3f o, d;
    } rays[] = {{{-3, 0.07f, 0.5f}, {1, 0, 0}},
                {{-3, -0.09f, 0.5f}, {1, 0, 0}},
                {Vec3f{0.0f, 0.0f, 0.5f} - normalize(Vec3f{1, 1, 0}) * 3.0f + Vec3f{0.06f, -0.06f, 0}, {1, 1, 0}},
                {{0.08f, 0.08f, 2.0f}, {0, 0, -1}}};
    for (const auto& ray : rays) {
        SCOPED_TRACE(testing::Message() << ray.o.x << " " << ray.o.y << " " << ray.o.z);
        EXPECT_EQ(trace(p.shape, p.f.ray(ray.o, normalize(ray.d))).t, RAY_FAR);
        EXPECT_EQ(trace(p.shape, p.f.ray(ray.o, normalize(ray.d)), true).t, RAY_FAR);
    }
    // Just inside the body's silhouette: a hit on its wall.
    const Hit h = trace(p.shape, p.f.ray({-3, 0.049f, 0.5f}, {1, 0, 0}));
    EXPECT_NEAR(h.t, 3.0f - std::sqrt(r * r - 0.049f * 0.049f), 1e-4f);
}

// Rays that start on the body and leave it (shadow rays towards a light in
// front of the surface), or start in the hull beside the body, pass the
// fibre's hull; rays into the body and rays from deep inside it still meet
// the body where the capsule's geometry says.
TEST(Fibres, RaysLeavingTheBodyPassItsHull)
{
    Packed p;
    const float r = 0.05f;
    addFibre(p.pack, 0.5f, 0.5f, r, 0.2f, 0.5f, 0.5f, r, 0.8f);
    p.place();
    const float y = 0.02f, x = std::sqrt(r * r - y * y);
    const Hit front = trace(p.shape, p.f.ray({-3, y, 0.5f}, {1, 0, 0}));
    ASSERT_NEAR(front.t, 3.0f - x, 1e-5f);
    const Vec3f at{-x, y, 0.5f};
    // A secondary ray from the hit, set up as every shadow ray is.
    RayContext parent = p.f.ray({-3, y, 0.5f}, {1, 0, 0});
    p.shape->intersectFn(p.shape, parent);
    ASSERT_EQ(parent.hitShape, p.shape);
    parent.finishHit();
    const auto from = [&](const Vec3f& o, const Vec3f& d) {
        RayContext rc = p.f.ray(o, normalize(d));
        RayContext::initSecondary(rc, parent);
        return rc;
    };
    for (const Vec3f& d : {front.n, front.n + Vec3f{0, 0.8f, 0}, front.n + Vec3f{0, 0, 0.9f}, Vec3f{-1, 0, 0},
                           front.n + Vec3f{0, -0.3f, -0.5f}}) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        ASSERT_GT(dot(d, front.n), 0.0f);
        EXPECT_EQ(trace(p.shape, from(at, d)).t, RAY_FAR);
    }
    // Into the body: out through its far side.
    EXPECT_NEAR(trace(p.shape, from(at, {1, 0, 0})).t, 2.0f * x, 1e-4f);
    // Beside the body inside the hull (half width 0.1): away passes, towards
    // meets the body.
    EXPECT_EQ(trace(p.shape, p.f.ray({0.07f, 0, 0.5f}, {1, 0, 0})).t, RAY_FAR);
    EXPECT_NEAR(trace(p.shape, p.f.ray({0.07f, 0, 0.5f}, {-1, 0, 0})).t, 0.02f, 1e-5f);
    // From the axis: the body's wall.
    EXPECT_NEAR(trace(p.shape, p.f.ray({0, 0, 0.5f}, {1, 0, 0})).t, r, 1e-5f);
}

// A tapered fibre's end sphere bulges out of the cone beside its cap centre
// where the cone narrows away from that end. A ray leaving the cone's
// surface there (towards a light at the eye) passes, at the root of a fibre
// that narrows upwards and at the tip of one that widens.
TEST(Fibres, RaysLeavingATaperedConeBesideItsEndSpherePass)
{
    const struct {
        float r0, r1, z;  // radii at the root (0.1) and tip (0.9), height of the ray
    } cases[] = {{0.15f, 0.05f, 0.108f}, {0.05f, 0.15f, 0.892f}, {0.15f, 0.05f, 0.101f}, {0.05f, 0.15f, 0.899f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r0 << " " << c.r1 << " " << c.z);
        Packed p;
        addFibre(p.pack, 0.5f, 0.5f, c.r0, 0.1f, 0.5f, 0.5f, c.r1, 0.9f);
        p.place();
        const float r = c.r0 + (c.r1 - c.r0) * (c.z - 0.1f) / 0.8f;
        RayContext parent = p.f.ray({-3, 0, c.z}, {1, 0, 0});
        p.shape->intersectFn(p.shape, parent);
        ASSERT_EQ(parent.hitShape, p.shape);
        ASSERT_NEAR(parent.t, 3.0f - r, 1e-5f);
        parent.finishHit();
        for (const Vec3f& d : {Vec3f{-1, 0, 0}, Vec3f{-1, 0.3f, 0.1f}, Vec3f{-1, -0.2f, -0.05f}}) {
            RayContext rc = p.f.ray({-r, 0, c.z}, normalize(d));
            RayContext::initSecondary(rc, parent);
            EXPECT_EQ(trace(p.shape, rc).t, RAY_FAR) << d.x << " " << d.y << " " << d.z;
        }
    }
}

TEST(Fibres, QuadtreeFindsWhatTestingEveryFibreFinds)
{
    Packed p;
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 1000; ++i) {
        // Inside the shell: parts beyond the parameter square lie outside
        // every cell's hull, where only the exhaustive test would look.
        const float u = 0.1f + 0.8f * unit(random), v = 0.1f + 0.8f * unit(random);
        const float r = 0.002f + 0.03f * unit(random) * unit(random);
        addFibre(p.pack, u, v, r, 0.05f, u + 0.1f * (unit(random) - 0.5f), v + 0.1f * (unit(random) - 0.5f),
                 r * unit(random), 0.95f);
    }
    EXPECT_GT(p.pack.maxDepth, 2);
    p.place();
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3f o{2.4f * unit(random) - 1.2f, 2.4f * unit(random) - 1.2f, 2.0f};
        const Vec3f d = normalize(Vec3f{0.4f * (unit(random) - 0.5f), 0.4f * (unit(random) - 0.5f), -1.0f});
        const Hit a = trace(p.shape, p.f.ray(o, d)), b = trace(p.shape, p.f.ray(o, d), true);
        ASSERT_EQ(a.t, b.t) << i;
        ASSERT_EQ(a.n, b.n) << i;
        hits += a.t < RAY_FAR;
    }
    EXPECT_GT(hits, 40);
}

TEST(Fibres, FilingDepthFollowsTheFootprint)
{
    FiberPack pack;
    pack.retain();
    // Footprint 0.1 + 0.02 + 0.02 = 0.14: the root holds it.
    FiberRecord* big = addFibre(pack, 0.2f, 0.2f, 0.02f, 0.0f, 0.3f, 0.2f, 0.02f, 1.0f);
    EXPECT_NEAR(fiberFootprintSize(*big), 0.14f, 1e-6f);
    ASSERT_NE(pack.root, nullptr);
    ASSERT_NE(pack.root->list, nullptr);
    EXPECT_EQ(pack.root->list->fibre, big);
    EXPECT_EQ(pack.maxDepth, 1);
    // Footprint 0.02: three levels down (cells of 1/8 reach 0.0125), in
    // the cell (0, 0).
    FiberRecord* small = addFibre(pack, 0.1f, 0.1f, 0.01f, 0.0f, 0.1f, 0.1f, 0.01f, 1.0f);
    EXPECT_NEAR(fiberFootprintSize(*small), 0.02f, 1e-6f);
    EXPECT_EQ(pack.root->list->fibre, big);
    EXPECT_EQ(pack.root->list->next, nullptr);
    FiberNode* quarter = pack.root->child[0];
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->list, nullptr);
    ASSERT_NE(quarter->child[0], nullptr);
    EXPECT_EQ(quarter->child[0]->list, nullptr);
    ASSERT_NE(quarter->child[0]->child[0], nullptr);
    ASSERT_NE(quarter->child[0]->child[0]->list, nullptr);
    EXPECT_EQ(quarter->child[0]->child[0]->list->fibre, small);
    EXPECT_EQ(pack.maxDepth, 4);
    // A fibre of no footprint stops at the depth cap.
    addFibre(pack, 0.7f, 0.7f, 0.0f, 0.0f, 0.7f, 0.7f, 0.0f, 1.0f);
    EXPECT_EQ(pack.maxDepth, FiberPack::kMaxDepth);
    EXPECT_EQ(pack.fibreCount(), 3u);
}

TEST(Fibres, ClipPlanesAndEmptyPacks)
{
    Packed p;
    // The tip sphere is centred on the upper shell: its upper half is cut.
    addFibre(p.pack, 0.5f, 0.5f, 0.05f, 0.2f, 0.5f, 0.5f, 0.05f, 1.0f);
    p.place();
    EXPECT_NEAR(trace(p.shape, p.f.ray({-3, 0, 0.98f}, {1, 0, 0})).t, 2.95f, 1e-5f);
    EXPECT_EQ(trace(p.shape, p.f.ray({-3, 0, 1.02f}, {1, 0, 0})).t, RAY_FAR);
    // Either winding of the shell corners clips to the space between.
    Packed q;
    addFibre(q.pack, 0.5f, 0.5f, 0.05f, 0.2f, 0.5f, 0.5f, 0.05f, 1.0f);
    q.shape = q.f.keep(newFibers(q.f.group.shapePool()));
    const Vec3f reversed[8] = {kShell[3], kShell[2], kShell[1], kShell[0], kShell[7], kShell[6], kShell[5], kShell[4]};
    q.shape->setup(&q.pack, reversed);
    EXPECT_LT(trace(q.shape, q.f.ray({-3, 0, 0.98f}, {1, 0, 0})).t, RAY_FAR);
    EXPECT_EQ(trace(q.shape, q.f.ray({-3, 0, 1.02f}, {1, 0, 0})).t, RAY_FAR);

    // A shape set up on an empty pack never hits, also after fibres arrive.
    Packed e;
    e.place();
    EXPECT_EQ(trace(e.shape, e.f.ray({0, 0, 2}, {0, 0, -1})).t, RAY_FAR);
    addFibre(e.pack, 0.5f, 0.5f, 0.05f, 0.2f, 0.5f, 0.5f, 0.05f, 0.8f);
    EXPECT_EQ(trace(e.shape, e.f.ray({0, 0, 2}, {0, 0, -1})).t, RAY_FAR);
    // A fibre of no size is filed deep and never hit.
    Packed z;
    addFibre(z.pack, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f);
    z.place();
    EXPECT_EQ(trace(z.shape, z.f.ray({0, 0, 2}, {0, 0, -1})).t, RAY_FAR);
}

}  // namespace
