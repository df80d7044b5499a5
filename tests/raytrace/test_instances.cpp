// Instances of node groups against the same triangles placed in world space,
// nesting limits, instance areas and bounds, and CSG of two spheres against
// their analytic intervals.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/samplechannels.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/planar.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/pathelement.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/geometry/octreeoracle.h"

namespace {

OctreeSettings settingsWith(int32_t flags)
{
    OctreeSettings s;
    octreeSettingsDefaults(s);
    s.flags = flags;
    return s;
}

// A group with its own node octree, as the scene holder makes them.
struct NodeGroup {
    OctreeSettings settings;
    ObjectHolder group;
    NodeOctree node;
    NodeGroup(int32_t flags, int32_t limit, int32_t threads)
        : settings(settingsWith(flags)), node(&settings, limit, 1.0f, threads)
    {
        node.groups.append(&group);
        group.octree = &node;
        group.groupTree = &node;
        group.ownOctree = &node;
    }
    ~NodeGroup()
    {
        node.exit(nullptr);
        if (dlistel* c = node.groups.find(&group)) node.groups.remove(c);
    }
    bool build(int threads)
    {
        ObjectHolder* g = &group;
        return node.init(testutil::octreeTestGroup(), threads, ObjectHolderList{&g, 1}, 0xFFFFFFFFu, 0, nullptr,
                         nullptr) != 0;
    }
};

struct World {
    OctreeSettings settings;
    ObjectHolder group;
    Octree tree;
    explicit World(int32_t flags) : settings(settingsWith(flags)), tree(&settings) { group.octree = &tree; }
    ~World() { tree.exit(nullptr); }
    bool build(int threads)
    {
        ObjectHolder* g = &group;
        return tree.init(testutil::octreeTestGroup(), threads, ObjectHolderList{&g, 1}, 0xFFFFFFFFu, 0, nullptr,
                         nullptr) != 0;
    }
};

Mat3f scaledRotation(const Vec3f& scale)
{
    Mat3f m = Mat3f::fromAngles(0.4f, -0.7f, 1.1f);
    m.scaleRows(scale);
    return m;
}

// p M + position, as an instance places node space.
Vec3f place(const Mat3f& m, const Vec3f& pos, const Vec3f& p)
{
    Vec3f out;
    m.rowTimes(p, out);
    return out + pos;
}

struct Ray {
    Vec3f o, d;
};

std::vector<Ray> randomRays(uint32_t seed, size_t n, const Vec3f& centre, float spread)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Ray> out;
    while (out.size() < n) {
        Vec3f o{u(rng), u(rng), u(rng)};
        if (lengthSquared(o) < 1e-4f) continue;
        o = centre + normalize(o) * (4.0f * spread);
        Vec3f target = centre + Vec3f{u(rng), u(rng), u(rng)} * spread;
        out.push_back({o, normalize(target - o)});
    }
    return out;
}

struct BruteHit {
    float t = RAY_FAR;
    int index = -1;
    float secondT = RAY_FAR;
};

BruteHit bruteForce(const std::vector<sh_triangle*>& tris, const Ray& r, TraceState* ts)
{
    BruteHit b;
    for (size_t i = 0; i < tris.size(); ++i) {
        RayContext rc;
        rc.initBare(ts);
        rc.origin = r.o;
        rc.direction = r.d;
        tris[i]->intersectFn(tris[i], rc);
        if (!rc.hitShape) continue;
        if (rc.t < b.t) {
            b.secondT = b.t;
            b.t = rc.t;
            b.index = int(i);
        } else if (rc.t < b.secondT) {
            b.secondT = rc.t;
        }
    }
    return b;
}

void expectNear3(const Vec3f& a, const Vec3f& b, float tol, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Random triangles in a node, placed once by an instance and once as world
// triangles: every ray finds the same inner triangle at the same distance
// with the same normals, eager and lazy, on one and on eight threads.
class InstanceOracle : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(InstanceOracle, InstancedGroupTracesAsTheFlattenedTriangles)
{
    const int32_t flags = std::get<0>(GetParam());
    const Vec3f scales[] = {{2, 2, 2}, {1, 2, 3}};
    for (const Vec3f& scale : scales) {
        NodeGroup n(flags, 4, 8);
        World world(flags), flat(flags);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        const Mat3f m = scaledRotation(scale);
        const Vec3f pos{0.5f, -1.0f, 2.0f};
        std::vector<sh_triangle*> inner, placed;
        for (int i = 0; i < 120; ++i) {
            Vec3f c = Vec3f{u(rng), u(rng), u(rng)};
            Vec3f p[3];
            for (Vec3f& q : p) q = c + Vec3f{u(rng), u(rng), u(rng)} * 0.3f;
            sh_triangle* a = newTriangle(false, n.group.shapePool());
            sh_triangle* b = newTriangle(false, flat.group.shapePool());
            ASSERT_TRUE(a && b);
            a->setPoints(p[0], p[1], p[2]);
            b->setPoints(place(m, pos, p[0]), place(m, pos, p[1]), place(m, pos, p[2]));
            ASSERT_NE(n.group.addObject(a, nullptr, nullptr, 0), nullptr);
            ASSERT_NE(flat.group.addObject(b, nullptr, nullptr, 0), nullptr);
            inner.push_back(a);
            placed.push_back(b);
        }
        sh_node* s = world.group.addInstance(&n.node, pos, m, nullptr, 0, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(n.node.instanceCount, 1u);
        ASSERT_TRUE(n.build(8));
        ASSERT_TRUE(world.build(8));

        const std::vector<Ray> rays = randomRays(11, 3000, pos, 2.0f * std::max(scale.x, std::max(scale.y, scale.z)));
        const int threads = std::get<1>(GetParam());
        std::vector<int> failures(size_t(threads), 0);
        auto worker = [&](int id) {
            TraceState ts;
            ts.init(id, 0);
            ts.time = 0.5f;
            ts.octree = &world.tree;
            int bad = 0;
            for (size_t i = size_t(id); i < rays.size(); i += size_t(threads)) {
                const BruteHit want = bruteForce(placed, rays[i], &ts);
                RayContextD r;
                r.rc.initBare(&ts);
                r.rc.origin = rays[i].o;
                r.rc.direction = rays[i].d;
                Octree::trace(&world.tree, r.rc, RAY_FAR);
                // Every return puts the thread's state back.
                if (ts.octree != &world.tree || ts.instanceDepth != 0) ++bad;
                if (want.index < 0) {
                    if (r.rc.hitShape) ++bad;
                    continue;
                }
                if (r.rc.hitShape != s) {
                    ++bad;
                    continue;
                }
                if (std::fabs(r.rc.t - want.t) > 1e-5f * want.t) ++bad;
                // Two triangles at nearly the same distance may trade places.
                const bool clear = want.secondT - want.t > 1e-4f * want.t;
                if (clear && r.rc.attachedPlacement != inner[size_t(want.index)]) ++bad;
                r.rc.point = r.rc.origin + r.rc.t * r.rc.direction;
                r.rc.hitShape->fillHit(r.rc);
                if (clear) {
                    RayContext w;
                    w.initBare(&ts);
                    w.origin = rays[i].o;
                    w.direction = rays[i].d;
                    placed[size_t(want.index)]->intersectFn(placed[size_t(want.index)], w);
                    w.point = w.origin + w.t * w.direction;
                    w.hitShape->fillHit(w);
                    if (length(w.geometricNormal - r.rc.geometricNormal) > 1e-5f) ++bad;
                    if (length(w.shadingNormal - r.rc.shadingNormal) > 1e-5f) ++bad;
                    if (r.rc.hitObject != inner[size_t(want.index)]->owner) ++bad;
                }
                if (length(r.rc.origin - rays[i].o) != 0.0f || length(r.rc.direction - rays[i].d) != 0.0f) ++bad;
            }
            failures[size_t(id)] = bad;
        };
        std::vector<std::thread> pool;
        for (int i = 1; i < threads; ++i) pool.emplace_back(worker, i);
        worker(0);
        for (auto& t : pool) t.join();
        int total = 0;
        for (int f : failures) total += f;
        EXPECT_EQ(total, 0) << "scale " << scale.x << "," << scale.y << "," << scale.z;
        world.group.clearObjects(false);
        EXPECT_EQ(n.node.instanceCount, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EagerLazyThreads, InstanceOracle,
                         testing::Combine(testing::Values(int(OCT_LINKS), int(OCT_LINKS | OCT_LAZY)),
                                          testing::Values(1, 8)));

// A node holding a unit square and an instance of itself two units along x:
// with nesting limit k, exactly k squares are seen, in rays, shadows, area
// and bounds.
TEST(InstanceNesting, ASelfPlacingNodeShowsItsLimitInCopies)
{
    for (int32_t k : {1, 3, 5}) {
        NodeGroup n(OCT_LINKS, k, 1);
        World world(OCT_LINKS);
        sh_rectangle* sq = newRectangle(n.group.shapePool());
        ASSERT_NE(sq, nullptr);
        sq->set(Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, 0);
        ASSERT_NE(n.group.addObject(sq, nullptr, nullptr, 0), nullptr);
        ASSERT_NE(n.group.addInstance(&n.node, Vec3f{2, 0, 0}, Mat3f::identity(), nullptr, 0, nullptr), nullptr);
        sh_node* top = world.group.addInstance(&n.node, Vec3f{0, 0, 0}, Mat3f::identity(), nullptr, 0, nullptr);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(n.build(1));
        ASSERT_TRUE(world.build(1));

        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        ts.octree = &world.tree;
        int seen = 0;
        for (int c = 0; c < k + 3; ++c) {
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = Vec3f{2.0f * float(c) + 0.5f, 0.5f, 5.0f};
            rc.direction = Vec3f{0, 0, -1};
            Octree::trace(&world.tree, rc, RAY_FAR);
            if (rc.hitShape) {
                ++seen;
                EXPECT_FLOAT_EQ(rc.t, 5.0f);
            }
            EXPECT_EQ(ts.instanceDepth, 0);
            EXPECT_EQ(ts.octree, &world.tree);

            // The shadow walk through the instance stops at the same limit.
            RayContext sr;
            sr.initBare(&ts);
            sr.origin = rc.origin;
            sr.direction = rc.direction;
            sr.t = 10.0f;
            Vec3f colour{1, 1, 1};
            top->traceShadow(sr, colour);
            EXPECT_EQ(colour.x, rc.hitShape ? 0.0f : 1.0f) << "copy " << c;
            EXPECT_EQ(ts.instanceDepth, 0);
        }
        EXPECT_EQ(seen, k);
        EXPECT_FLOAT_EQ(top->area(), float(k));
        Box3f b;
        int32_t depth = 0;
        BoundRequest req{&b, &depth, 0.0f, 1.0f};
        ASSERT_EQ(top->addBoundPoints(req), 1);
        EXPECT_EQ(depth, 0);
        EXPECT_NEAR(b.hi.x, 2.0f * float(k - 1) + 1.0f, 1e-5f);
        EXPECT_NEAR(b.lo.x, 0.0f, 1e-5f);
    }
}

TEST(InstanceArea, AreaGrowsWithTheSquareOfTheScaleAndBadPlacementsAreRefused)
{
    NodeGroup n(OCT_LINKS, 4, 1);
    ObjectHolder world;
    sh_rectangle* sq = newRectangle(n.group.shapePool());
    ASSERT_NE(sq, nullptr);
    sq->set(Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, 0);
    ASSERT_NE(n.group.addObject(sq, nullptr, nullptr, 0), nullptr);
    Mat3f two = Mat3f::identity();
    two.scale(2.0f);
    sh_node* s = world.addInstance(&n.node, Vec3f{1, 1, 1}, two, nullptr, 0, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->area(), 4.0f);
    EXPECT_EQ(s->typeId(), int32_t(TYPE_NODE));
    EXPECT_EQ(s->asInstance(), s);

    Mat3f flat = Mat3f::identity();
    flat.m[2][2] = 0.0f;
    Mat3f nan = Mat3f::identity();
    nan.m[1][1] = std::nanf("");
    EXPECT_EQ(world.addInstance(&n.node, Vec3f{0, 0, 0}, flat, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(world.addInstance(&n.node, Vec3f{0, 0, 0}, nan, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(world.addInstance(nullptr, Vec3f{0, 0, 0}, two, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(world.addInstance(&n.node, Vec3f{std::nanf(""), 0, 0}, two, nullptr, 0, nullptr), nullptr);
    // Without the light library's maker (it is not linked here) an instance
    // asking for a light group is refused rather than placed without it.
    AdaptiveSampleSettings lightOptions{100, 100, 0.0f};
    EXPECT_EQ(world.addInstance(&n.node, Vec3f{0, 0, 0}, two, nullptr, 1, &lightOptions), nullptr);
    EXPECT_EQ(n.node.instanceCount, 1u);
    EXPECT_EQ(world.objectCount(), 1u);
}

// A node group that is still placed cannot be removed.
TEST(InstanceNesting, AnInstancedNodeGroupStaysUntilItsInstancesGo)
{
    SceneHolder holder(nullptr);
    ObjectHolder* nodeGroup = holder.createGroup("n", nullptr, true);
    ObjectHolder* placing = holder.createGroup("p", nullptr, false);
    auto* node = static_cast<NodeOctree*>(nodeGroup->ownOctree);
    ASSERT_NE(placing->addInstance(node, Vec3f{0, 0, 0}, Mat3f::identity(), nullptr, 0, nullptr), nullptr);
    EXPECT_FALSE(holder.removeGroup(holder.nodeOf(nodeGroup)));
    placing->clear();
    EXPECT_EQ(node->instanceCount, 0u);
    EXPECT_TRUE(holder.removeGroup(holder.nodeOf(nodeGroup)));
}

// ---- CSG ----

struct Interval {
    double t0, t1;
    bool hit;
};

Interval sphereInterval(const Vec3f& c, const Ray& r)
{
    double ox = r.o.x - c.x, oy = r.o.y - c.y, oz = r.o.z - c.z;
    double b = ox * r.d.x + oy * r.d.y + oz * r.d.z;
    double cc = ox * ox + oy * oy + oz * oz - 1.0;
    double disc = b * b - cc;
    if (disc <= 0.0) return {0, 0, false};
    double s = std::sqrt(disc);
    return {-b - s, -b + s, true};
}

// Unit spheres at (0, 0, 0) and (1, 0, 0), once for each CSG shape (an
// operand belongs to the object of the shape that binds it).
struct CsgScene {
    ObjectHolder group;
    sh_sphere* a;
    sh_sphere* b;
    sh_and* both = nullptr;
    sh_sub* diff = nullptr;
    CsgScene()
    {
        a = sphere(Vec3f{0, 0, 0});
        b = sphere(Vec3f{1, 0, 0});
        both = newAnd(group.shapePool(), a, b);
        diff = newSub(group.shapePool(), sphere(Vec3f{0, 0, 0}), sphere(Vec3f{1, 0, 0}));
        EXPECT_TRUE(both && diff);
        EXPECT_NE(group.addObject(both, nullptr, nullptr, 0), nullptr);
        EXPECT_NE(group.addObject(diff, nullptr, nullptr, 0), nullptr);
    }
    sh_sphere* sphere(const Vec3f& c)
    {
        sh_sphere* s = newSphere(group.shapePool());
        EXPECT_NE(s, nullptr);
        s->set(c, 1.0f);
        return s;
    }
};

struct CsgHit {
    float t;
    Vec3f n;
    bool hit;
};

CsgHit traceCsg(Shape* s, const Vec3f& o, const Vec3f& d)
{
    TraceState ts;
    ts.init(0, 0);
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = o;
    rc.direction = d;
    s->intersectFn(s, rc);
    if (!rc.hitShape) return {RAY_FAR, {0, 0, 0}, false};
    EXPECT_EQ(rc.hitShape, s);
    EXPECT_EQ(rc.tMin, 0.0f);
    rc.finishHit();
    EXPECT_EQ(rc.hitObject, s->owner);
    return {rc.t, rc.geometricNormal, true};
}

TEST(Csg, TwoUnitSpheres)
{
    CsgScene sc;
    sh_and* both = sc.both;
    sh_sub* diff = sc.diff;
    ASSERT_TRUE(both && diff);
    EXPECT_EQ(both->typeId(), int32_t(TYPE_AND));
    EXPECT_EQ(diff->typeId(), int32_t(TYPE_SUB));

    CsgHit h = traceCsg(both, Vec3f{-5, 0, 0}, Vec3f{1, 0, 0});
    ASSERT_TRUE(h.hit);
    EXPECT_FLOAT_EQ(h.t, 5.0f);
    expectNear3(h.n, Vec3f{-1, 0, 0}, 1e-6f, "entry into the second sphere");

    h = traceCsg(diff, Vec3f{5, 0, 0}, Vec3f{-1, 0, 0});
    ASSERT_TRUE(h.hit);
    EXPECT_FLOAT_EQ(h.t, 5.0f);
    expectNear3(h.n, Vec3f{1, 0, 0}, 1e-6f, "the hole's inside faces out");

    // Missing the second operand keeps the first's hit.
    h = traceCsg(diff, Vec3f{-0.5f, 0, -5}, Vec3f{0, 0, 1});
    ASSERT_TRUE(h.hit);
    EXPECT_NEAR(h.t, 4.1340f, 1e-4f);

    // The intersection misses where only one sphere lies.
    EXPECT_FALSE(traceCsg(both, Vec3f{-0.5f, 0, -5}, Vec3f{0, 0, 1}).hit);

    Box3f box;
    int32_t depth = 0;
    BoundRequest req{&box, &depth, 0.0f, 1.0f};
    ASSERT_EQ(both->addBoundPoints(req), 1);
    EXPECT_FLOAT_EQ(box.lo.x, 0.0f);
    EXPECT_FLOAT_EQ(box.hi.x, 1.0f);
    ASSERT_EQ(diff->addBoundPoints(req), 1);
    EXPECT_FLOAT_EQ(box.lo.x, -1.0f);
    EXPECT_FLOAT_EQ(box.hi.x, 1.0f);
}

// A ray that leaves a curved surface may meet it again right at its start;
// there only the side test keeps it off: near its start a ray that goes on
// in front of its surface (side 2) takes only the fronts of surfaces, one
// that goes on behind it (side -2, as a refracted ray) only their backs.
// The hollow that the second sphere carves faces out of the difference,
// into the hollow: a light or shadow ray leaving the hollow's surface into
// it passes that surface, and a ray going on into the material meets the
// far side of the first sphere.
TEST(Csg, RaysLeavingTheHollowSeeItsTurnedFacing)
{
    CsgScene sc;
    // On the second sphere, inside the first.
    const Vec3f p{1.0f - std::sqrt(3.0f) / 2.0f, 0.5f, 0.0f};
    auto leave = [&](const Vec3f& d, int8_t side) {
        TraceState ts;
        ts.init(0, 0);
        RayContext hit;
        hit.initBare(&ts);
        hit.flags = RC_FLAT_NORMAL;  // as a sphere's hit leaves it
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = p;
        RayContext::initSecondary(rc, hit);
        rc.startSide = side;
        rc.direction = d;
        rc.t = RAY_FAR;
        sc.diff->intersectFn(sc.diff, rc);
        return rc.hitShape ? rc.t : -1.0f;
    };
    const Vec3f intoHollow = normalize(Vec3f{1, 0, 0} - p);
    EXPECT_EQ(leave(intoHollow, 2), -1.0f);
    EXPECT_EQ(leave(normalize(intoHollow + Vec3f{0, 0, 0.5f}), 2), -1.0f);
    // Into the material: out through the first sphere, |p + t d| = 1.
    const Vec3f d = -intoHollow;
    const float pd = dot(p, d);
    EXPECT_NEAR(leave(d, -2), -pd + std::sqrt(pd * pd - dot(p, p) + 1.0f), 1e-5f);
}

// Random rays against the spheres' analytic intervals.
TEST(Csg, RandomRaysMatchTheIntervalsOfTheSpheres)
{
    CsgScene sc;
    sh_and* both = sc.both;
    sh_sub* diff = sc.diff;
    ASSERT_TRUE(both && diff);
    const std::vector<Ray> rays = randomRays(3, 4000, Vec3f{0.5f, 0, 0}, 1.6f);
    int checkedAnd = 0, checkedSub = 0;
    for (const Ray& r : rays) {
        Interval ia = sphereInterval(sc.a->c, r), ib = sphereInterval(sc.b->c, r);
        // Rays that graze a sphere or meet two surfaces at nearly one
        // distance are left out: float and double may order them apart.
        auto close = [](double x, double y) { return std::fabs(x - y) < 1e-3; };
        if ((ia.hit && close(ia.t0, ia.t1)) || (ib.hit && close(ib.t0, ib.t1))) continue;
        if (ia.hit && ib.hit &&
            (close(ia.t0, ib.t0) || close(ia.t0, ib.t1) || close(ia.t1, ib.t0) || close(ia.t1, ib.t1)))
            continue;
        // Intersection: the later entry, when it comes before the earlier exit.
        bool wantAnd = ia.hit && ib.hit && std::max(ia.t0, ib.t0) < std::min(ia.t1, ib.t1);
        double tAnd = wantAnd ? std::max(ia.t0, ib.t0) : 0.0;
        CsgHit h = traceCsg(both, r.o, r.d);
        EXPECT_EQ(h.hit, wantAnd);
        if (h.hit && wantAnd) {
            EXPECT_NEAR(h.t, tAnd, 1e-4 * tAnd);
            Vec3f c = ia.t0 > ib.t0 ? sc.a->c : sc.b->c;
            expectNear3(h.n, normalize(r.o + float(tAnd) * r.d - c), 1e-3f, "and");
            ++checkedAnd;
        }
        // Difference: the first point of the first interval outside the second.
        bool wantSub = false;
        double tSub = 0.0;
        Vec3f nSub{0, 0, 0};
        if (ia.hit) {
            if (!ib.hit || ib.t1 <= ia.t0 || ib.t0 >= ia.t0) {
                wantSub = true;
                tSub = ia.t0;
                nSub = normalize(r.o + float(tSub) * r.d - sc.a->c);
            } else if (ib.t1 < ia.t1) {
                wantSub = true;
                tSub = ib.t1;
                nSub = -normalize(r.o + float(tSub) * r.d - sc.b->c);
            }
        }
        h = traceCsg(diff, r.o, r.d);
        EXPECT_EQ(h.hit, wantSub);
        if (h.hit && wantSub) {
            EXPECT_NEAR(h.t, tSub, 1e-4 * tSub);
            expectNear3(h.n, nSub, 1e-3f, "sub");
            ++checkedSub;
        }
    }
    EXPECT_GT(checkedAnd, 200);
    EXPECT_GT(checkedSub, 500);
}

// The box tests may answer true too often, never too rarely: every box that
// holds a surface point of the result overlaps.
TEST(Csg, BoxTestsKeepEverySurfacePoint)
{
    CsgScene sc;
    sh_and* both = sc.both;
    sh_sub* diff = sc.diff;
    ASSERT_TRUE(both && diff);
    const std::vector<Ray> rays = randomRays(5, 2000, Vec3f{0.5f, 0, 0}, 1.6f);
    int tested = 0;
    for (const Ray& r : rays)
        for (Shape* s : {static_cast<Shape*>(both), static_cast<Shape*>(diff)}) {
            CsgHit h = traceCsg(s, r.o, r.d);
            if (!h.hit) continue;
            Vec3f p = r.o + h.t * r.d;
            Box4f box{{p.x - 0.01f, p.y - 0.01f, p.z - 0.01f, 0.0f}, {p.x + 0.01f, p.y + 0.01f, p.z + 0.01f, 1.0f}};
            int32_t depth = 0;
            EXPECT_TRUE(s->overlapsBox(&depth, box)) << p.x << " " << p.y << " " << p.z;
            ++tested;
        }
    EXPECT_GT(tested, 500);
    // Far from both spheres nothing overlaps.
    int32_t depth = 0;
    Box4f far{{5, 5, 5, 0}, {6, 6, 6, 1}};
    EXPECT_FALSE(both->overlapsBox(&depth, far));
    EXPECT_FALSE(diff->overlapsBox(&depth, far));
}

// ---- presampled wrappers ----

// Answers the vertex's own (u, v) as its sampling coordinates, density 1.
class CoordinateProbe final : public Shape {
public:
    void intersect(RayContext&) override {}
    float sampleCoordinates(PathVertex& v, float out[2]) override
    {
        out[0] = v.u;
        out[1] = v.v;
        return 1.0f;
    }
};

// Over a triangle's parameter square only u + v <= 1 is the triangle: a
// cell's density divides its probability by its share of that half.
TEST(Presampled, TriangleDensityOfATreeCell)
{
    ObjectHolder g;
    CoordinateProbe probe;
    // Left half u < 0.5 (probability 0.75), right half (0.25).
    const PresampledCell cells[2] = {{0.75f, 0.0f, 0.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.5f, 1.0f}};
    const PresampledTreeNode tree[3] = {{0.5f, 0, 1, 2}, {0.75f, -1, -1, 0}, {0.25f, -1, -1, 1}};
    ShpPresampled<0>* p = newPresampledTree(g.shapePool(), &probe, cells, 2, tree, 3);
    ASSERT_NE(p, nullptr);
    // The left strip holds 3/4 of the triangle, the right one 1/4: both
    // densities are 1, as for an even spread (computed from the areas).
    EXPECT_FLOAT_EQ(p->densityAt(0.2f, 0.3f), 0.75f / 0.75f);
    EXPECT_FLOAT_EQ(p->densityAt(0.8f, 0.1f), 0.25f / 0.25f);
    // A cell wholly inside the triangle: twice its area.
    const PresampledCell inner[1] = {{1.0f, 0.0f, 0.0f, 0.25f, 0.5f}};
    const PresampledTreeNode leaf[1] = {{0.5f, -1, -1, 0}};
    ShpPresampled<0>* q = newPresampledTree(g.shapePool(), &probe, inner, 1, leaf, 1);
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q->densityAt(0.1f, 0.1f), 0.5f / (2 * 0.25f * 0.5f));
}

TEST(Presampled, ATableReweightsTheInnerDensities)
{
    ObjectHolder g;
    sh_rectangle* sq = newRectangle(g.shapePool());
    ASSERT_NE(sq, nullptr);
    sq->set(Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, 0);
    // Two halves of u with probabilities 0.25 and 0.75.
    const PresampledCell cells[2] = {{0.25f, 0.0f, 0.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.5f, 1.0f}};
    const PresampledTreeNode tree[3] = {{0.5f, 0, 1, 2}, {0.25f, -1, -1, 0}, {0.75f, -1, -1, 1}};
    ShpPresampled<0>* p = newPresampledTree(g.shapePool(), sq, cells, 2, tree, 3);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(g.addObject(p, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(p->typeId(), int32_t(TYPE_PRESAMPLED));
    PathVertex v{};
    // u below 0.25 lands in the first half at density 0.5, above it in the
    // second at 1.5; the sampled point follows the cell.
    EXPECT_FLOAT_EQ(p->samplePointAt(v, 0.125f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(v.position.x, 0.25f);
    EXPECT_FLOAT_EQ(v.position.y, 0.5f);
    EXPECT_FLOAT_EQ(p->samplePointAt(v, 0.625f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(v.position.x, 0.75f);
    // A ray hit reports the wrapper as the hit shape.
    TraceState ts;
    ts.init(0, 0);
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = Vec3f{0.5f, 0.5f, 1};
    rc.direction = Vec3f{0, 0, -1};
    p->intersectFn(p, rc);
    EXPECT_EQ(rc.hitShape, p);

    // The tree's lookup for the inverse density of a point.
    CoordinateProbe probe;
    ShpPresampled<0>* q = newPresampledTree(g.shapePool(), &probe, cells, 2, tree, 3);
    ASSERT_NE(q, nullptr);
    v.u = 0.3f;
    v.v = 0.9f;
    EXPECT_FLOAT_EQ(q->inverseArea(&v), 0.5f);
    v.u = 0.7f;
    EXPECT_FLOAT_EQ(q->inverseArea(&v), 1.5f);
}

// A rectangle wrapped by a table answers, for any point its sampling
// placed, the density that sampling gave: gather rays that hit it weigh
// themselves against that density, and a 0 would count its light twice.
TEST(Presampled, AWrappedRectangleAnswersTheDensityItsSamplingGave)
{
    ObjectHolder g;
    sh_rectangle* r = newRectangle(g.shapePool());
    ASSERT_NE(r, nullptr);
    r->set(Vec3f{1, 2, 3}, Vec3f{0, 0, 2}, Vec3f{0.6f, 0.8f, 0}, 0);  // 2 x 1, tilted
    const PresampledCell cells[2] = {{0.25f, 0.0f, 0.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.5f, 1.0f}};
    const PresampledTreeNode tree[3] = {{0.5f, 0, 1, 2}, {0.25f, -1, -1, 0}, {0.75f, -1, -1, 1}};
    ShpPresampled<0>* p = newPresampledTree(g.shapePool(), r, cells, 2, tree, 3);
    ASSERT_NE(p, nullptr);
    const float picks[4][2] = {{0.1f, 0.2f}, {0.2f, 0.9f}, {0.5f, 0.5f}, {0.95f, 0.05f}};
    for (const auto& at : picks) {
        PathVertex v{};
        const float density = p->samplePointAt(v, at[0], at[1]);
        ASSERT_GT(density, 0.0f);
        PathVertex hit{};
        hit.position = v.position;
        EXPECT_NEAR(p->inverseArea(&hit), density, 1e-5f * density) << at[0] << " " << at[1];
        // The coordinates are those a ray hit at the point reports.
        float uv[2] = {-1, -1};
        EXPECT_FLOAT_EQ(r->sampleCoordinates(hit, uv), 0.5f);
        TraceState ts;
        ts.init(0, 0);
        RayContext rc;
        rc.initBare(&ts);
        rc.point = v.position;
        r->fillHit(rc);
        EXPECT_NEAR(uv[0], rc.u, 1e-6f);
        EXPECT_NEAR(uv[1], rc.v, 1e-6f);
    }
}

// A displaced shape, bare or inside a wrapper, registers its map for the
// pyramid build before a render; a changed map gets its pyramid back there.
TEST(ShapeMaps, DisplacedShapesRegisterTheirMap)
{
    ObjectHolder g;
    ObjectRef mapRef;
    DisplaceMap* map = new DisplaceMap();
    mapRef.assignCounted(map);
    map->setSize(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) map->setPixelGray(x, y, 0.5f);
    const Vec3f pts[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    ShpDisplaceQuad* q = newDisplaceQuad(g.shapePool());
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->setup(map, pts, false, true));
    sh_sphere* ball = newSphere(g.shapePool());
    ASSERT_NE(ball, nullptr);
    ball->set(Vec3f{0.5f, 0.5f, 0.5f}, 0.25f);
    sh_sub* cut = newSub(g.shapePool(), q, ball);
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(g.registerShapeMaps(ball));
    EXPECT_EQ(g.shapeInitables.count(), 0u);
    EXPECT_TRUE(g.registerShapeMaps(cut));
    EXPECT_TRUE(g.registerShapeMaps(q));
    EXPECT_EQ(g.shapeInitables.count(), 1u);
    map->setPixelGray(1, 1, 0.75f);
    map->invalidate();
    EXPECT_FALSE(map->hasPyramid());
    EXPECT_EQ(g.raytraceInit(GROUP_INIT_SHAPES), 1);
    EXPECT_TRUE(map->hasPyramid());
}

// A hit with ray differentials: the instance's fill moves them to the hit
// as the same triangle in world space does, and hands them back in world
// space.
TEST(InstanceFill, DifferentialsMatchTheWorldTriangle)
{
    NodeGroup n(OCT_LINKS, 4, 1);
    World world(OCT_LINKS);
    ObjectHolder flat;
    const Mat3f m = scaledRotation(Vec3f{1, 2, 3});
    const Vec3f pos{0.5f, -1.0f, 2.0f};
    const Vec3f p[3] = {{-1, -1, 0.2f}, {1, -0.8f, 0}, {0.1f, 1, -0.3f}};
    sh_triangle* a = newTriangle(false, n.group.shapePool());
    sh_triangle* b = newTriangle(false, flat.shapePool());
    ASSERT_TRUE(a && b);
    a->setPoints(p[0], p[1], p[2]);
    b->setPoints(place(m, pos, p[0]), place(m, pos, p[1]), place(m, pos, p[2]));
    ASSERT_NE(n.group.addObject(a, nullptr, nullptr, 0), nullptr);
    ASSERT_NE(flat.addObject(b, nullptr, nullptr, 0), nullptr);
    ASSERT_NE(world.group.addInstance(&n.node, pos, m, nullptr, 0, nullptr), nullptr);
    ASSERT_TRUE(n.build(1));
    ASSERT_TRUE(world.build(1));

    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = &world.tree;
    const Vec3f centre = place(m, pos, (p[0] + p[1] + p[2]) * (1.0f / 3.0f));
    auto start = [&](RayContextD& r) {
        r.rc.initBare(&ts);
        r.rc.origin = centre + Vec3f{3, 4, 12};
        r.rc.direction = normalize(centre - r.rc.origin);
        r.rc.flags |= RC_DIFFERENTIALS;
        r.d.initCamera(Vec3f{0.01f, 0, 0}, Vec3f{0, 0.01f, 0}, r.rc.direction, 1.0f);
        r.d.dPdx = Vec3f{0.001f, 0, 0};
        r.d.dPdy = Vec3f{0, 0.002f, 0.001f};
    };
    RayContextD viaInstance, direct;
    start(viaInstance);
    Octree::trace(&world.tree, viaInstance.rc, RAY_FAR);
    // The trace has filled the hit already.
    ASSERT_NE(viaInstance.rc.hitShape, nullptr);
    start(direct);
    b->intersectFn(b, direct.rc);
    ASSERT_EQ(direct.rc.hitShape, b);
    direct.rc.finishHit();
    EXPECT_NEAR(viaInstance.rc.t, direct.rc.t, 1e-5f * direct.rc.t);
    expectNear3(viaInstance.d.dPdx, direct.d.dPdx, 1e-5f, "dPdx");
    expectNear3(viaInstance.d.dPdy, direct.d.dPdy, 1e-5f, "dPdy");
    expectNear3(viaInstance.d.dDdx, direct.d.dDdx, 1e-6f, "dDdx");
    expectNear3(viaInstance.d.dDdy, direct.d.dDdy, 1e-6f, "dDdy");
    expectNear3(viaInstance.rc.point, direct.rc.point, 1e-4f, "point");
    expectNear3(viaInstance.rc.origin, direct.rc.origin, 0.0f, "origin");
}

}  // namespace

// The placement functions against hand-worked answers: a placement scaled
// (2, 3, 4) and turned a quarter about z (x to y, y to -x).
TEST(PlacementFunctions, DirectionsAreasAndFrames)
{
    Placement p;
    p.position = Vec3f{1, 2, 3};
    p.scale = Vec3f{2, 3, 4};
    p.rotation[0] = Vec3f{0, 1, 0};
    p.rotation[1] = Vec3f{-1, 0, 0};
    p.rotation[2] = Vec3f{0, 0, 1};
    auto near = [](const Vec3f& a, const Vec3f& b) {
        EXPECT_NEAR(a.x, b.x, 1e-6f);
        EXPECT_NEAR(a.y, b.y, 1e-6f);
        EXPECT_NEAR(a.z, b.z, 1e-6f);
    };
    // A normal is divided by the scale: (1, 1, 0) / (2, 3) = (0.5, 1/3),
    // turned to (-1/3, 0.5), unit.
    const float l = std::sqrt(0.25f + 1.0f / 9.0f);
    near(p.transformDirection(Vec3f{1, 1, 0}), Vec3f{-1.0f / 3.0f / l, 0.5f / l, 0});
    // It stays perpendicular to the placed surface: the plane x + y = 0
    // holds (1, -1, 0) and (0, 0, 1), placed by toWorld's linear part.
    const Vec3f n = p.transformDirection(Vec3f{1, 1, 0});
    const Vec3f t1 = p.toWorld(Vec3f{1, -1, 0}) - p.position, t2 = p.toWorld(Vec3f{0, 0, 1}) - p.position;
    EXPECT_NEAR(dot(n, t1), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(n, t2), 0.0f, 1e-5f);

    // Area growth of a patch facing each axis: the product of the other two scales.
    const struct {
        Vec3f d;
        float grow;
    } areas[] = {{{1, 0, 0}, 12.0f}, {{0, 2, 0}, 8.0f}, {{0, 0, -1}, 6.0f}};
    for (const auto& a : areas) EXPECT_NEAR(p.areaScale(a.d), a.grow, 1e-5f) << a.d.x << a.d.y << a.d.z;
    // A tilted patch: the product of the placed tangents' lengths bounds the
    // placed patch's true area (their cross product) from above, and a
    // uniform scale s grows every patch by s^2.
    const Vec3f d = normalize(Vec3f{1, 2, 2});
    const Vec3f u = normalize(cross(d, Vec3f{0, 0, 1})), v = cross(d, u);
    const Vec3f pu = p.toWorld(u) - p.position, pv = p.toWorld(v) - p.position;
    EXPECT_GE(p.areaScale(d), length(cross(pu, pv)) * (1.0f - 1e-5f));
    EXPECT_LE(p.areaScale(d), length(cross(pu, pv)) * 1.05f);
    Placement uniform = p;
    uniform.scale = Vec3f{3, 3, 3};
    EXPECT_NEAR(uniform.areaScale(d), 9.0f, 1e-5f);

    LightFrame f{Vec3f{1, 0, 0}, {Vec3f{0, 0, 1}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}}};
    EXPECT_NEAR(f.transform(p), 1.0f / 6.0f, 1e-6f);
    near(f.origin, Vec3f{1, 4, 3});
    near(f.axes[0], Vec3f{0, 0, 1});
    near(f.axes[1], Vec3f{0, 1, 0});
    near(f.axes[2], Vec3f{-1, 0, 0});
}

// The ray-context advance carries a hit and leaves a miss alone.
TEST(PlacementFunctions, AdvanceCarriesOnlyAHit)
{
    RayContext from, to;
    from.initBare(nullptr);
    to.initBare(nullptr);
    to.origin = Vec3f{9, 9, 9};
    to.geometricNormal = Vec3f{0, 1, 0};
    from.t = RAY_FAR;
    from.point = Vec3f{1, 2, 3};
    EXPECT_EQ(advanceContext(from, to), RAY_FAR);
    EXPECT_EQ(to.origin, (Vec3f{9, 9, 9}));
    EXPECT_EQ(to.geometricNormal, (Vec3f{0, 1, 0}));

    from.t = 2.5f;
    from.geometricNormal = Vec3f{0, 0, 1};
    from.shadingNormal = Vec3f{1, 0, 0};
    from.workingNormal = Vec3f{0, 0, -1};
    from.u = 0.25f;
    EXPECT_EQ(advanceContext(from, to), 2.5f);
    EXPECT_EQ(to.origin, (Vec3f{1, 2, 3}));
    EXPECT_EQ(to.point, (Vec3f{1, 2, 3}));
    EXPECT_EQ(to.t, 2.5f);
    EXPECT_EQ(to.u, 0.25f);
    EXPECT_EQ(to.geometricNormal, (Vec3f{0, 0, 1}));
    EXPECT_EQ(to.shadingNormal, (Vec3f{1, 0, 0}));
    EXPECT_EQ(to.workingNormal, (Vec3f{0, 0, -1}));
}

// ---- walks into instances ----

namespace {

std::atomic<int> innerTests{0};
ShapeIntersectFn innerOriginal = nullptr;
void countedIntersect(Shape* s, RayContext& rc)
{
    ++innerTests;
    innerOriginal(s, rc);
}

// An instance whose box lies wholly beyond the ray's nearest hit so far is
// passed over without a walk of its tree: its shapes are never tested (among
// thousands of instances on a floor, a gathering ray tested every instance it
// crossed behind the first thing it met). Nearer, the shapes are tested and
// the hit found.
TEST(InstanceWalk, AnInstanceBeyondTheNearestHitTestsNoShape)
{
    NodeGroup n(OCT_LINKS, 4, 1);
    World world(OCT_LINKS);
    sh_triangle* tri = newTriangle(false, n.group.shapePool());
    ASSERT_NE(tri, nullptr);
    tri->setPoints(Vec3f{-1, -1, 0}, Vec3f{1, -1, 0}, Vec3f{0, 1, 0});
    ASSERT_NE(n.group.addObject(tri, nullptr, nullptr, 0), nullptr);
    sh_node* s = world.group.addInstance(&n.node, Vec3f{0, 0, 5}, Mat3f::identity(), nullptr, 0, nullptr);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(n.build(1));
    ASSERT_TRUE(world.build(1));
    innerOriginal = tri->intersectFn;
    tri->intersectFn = countedIntersect;
    TraceState ts;
    ts.init(0, 0);
    ts.octree = &world.tree;
    struct Case {
        float nearest;  // the ray's nearest hit before the instance is tested
        int tests;
        bool hit;
    };
    for (const Case& c : {Case{2.0f, 0, false}, Case{3.0f, 0, false}, Case{RAY_FAR, 1, true}, Case{6.0f, 1, true}}) {
        innerTests = 0;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.origin = Vec3f{0, 0, 0};
        r.rc.direction = Vec3f{0, 0, 1};
        r.rc.t = c.nearest;
        s->intersect(r.rc);
        EXPECT_EQ(innerTests.load(), c.tests) << "nearest hit " << c.nearest;
        EXPECT_EQ(r.rc.hitShape != nullptr, c.hit) << "nearest hit " << c.nearest;
        if (c.hit) {
            EXPECT_NEAR(r.rc.t, 5.0f, 1e-5f);
        }
        EXPECT_EQ(ts.octree, &world.tree);
    }
    tri->intersectFn = innerOriginal;
}

// A unit box that counts the bounds asked of it.
class CountedBounds final : public Shape {
public:
    int calls = 0;
    void intersect(RayContext&) override {}
    int32_t addBoundPoints(BoundRequest& req) override
    {
        ++calls;
        *req.box = Box3f{{-1, -1, -1}, {1, 1, 1}};
        return 1;
    }
};

// Once the node's bounds are cached, an instance's bounds (asked for every
// instance and leaf while the scene's tree is built) read the cache: the
// node's shapes are not measured again, at the top and at every depth the
// nesting limit allows. Before, the level a top-level instance reads was
// never cached, and 10,000 instances of a rock measured its triangles for
// every question.
TEST(InstanceWalk, CachedNodeBoundsAnswerEveryInstanceDepth)
{
    for (int32_t limit : {1, 3}) {
        NodeGroup n(OCT_LINKS, limit, 1);
        World world(OCT_LINKS);
        CountedBounds* shape = newShapeInPool<CountedBounds>(n.group.shapePool());
        ASSERT_NE(shape, nullptr);
        CountedBounds& counted = *shape;
        ASSERT_NE(n.group.addObject(shape, nullptr, nullptr, 0), nullptr);
        sh_node* s = world.group.addInstance(&n.node, Vec3f{0, 0, 5}, Mat3f::identity(), nullptr, 0, nullptr);
        ASSERT_NE(s, nullptr);
        n.node.cacheInstanceBounds();
        const int measured = counted.calls;
        for (int32_t depth = 0; depth < limit; ++depth) {
            Box3f b;
            int32_t d = depth;
            BoundRequest r{&b, &d, 0.0f, 1.0f};
            EXPECT_EQ(s->addBoundPoints(r), 1) << "limit " << limit << ", depth " << depth;
            EXPECT_NEAR(b.lo.z, 4.0f, 1e-5f);
            EXPECT_NEAR(b.hi.z, 6.0f, 1e-5f);
            EXPECT_EQ(d, depth);
        }
        EXPECT_EQ(counted.calls, measured) << "limit " << limit;
        n.group.clearObjects(false);
        world.group.clearObjects(false);
    }
}

}  // namespace
