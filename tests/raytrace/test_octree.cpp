// Octree traversal against a brute-force oracle, build determinism across
// thread counts, lazy builds from many threads, and maintenance.
#include <gtest/gtest.h>

#include "tests/capturestream.h"
#include "tests/geometry/octreeoracle.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <memory>
#include <random>
#include <thread>
#include <map>
#include <set>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/octree/octree_build.h"
#include "raytrace/scene/objectholder.h"

namespace {

using testutil::CaptureStream;

// One thread group for every build of this file; builds wait for their workers.
EasyThreadsGroup* testGroup()
{
    static std::unique_ptr<EasyThreadsGroup> g{newThreadGroup()};
    return g.get();
}

// Collects the text of a log stream, one "\n" per finished line.
struct Scene {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    std::vector<Shape*> shapes;

    void add(const Vec3f& a, const Vec3f& b, const Vec3f& c, bool frontOnly = false)
    {
        sh_triangle* t = frontOnly ? newTriangleSs(false, group->shapePool()) : newTriangle(false, group->shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints(a, b, c);
        ASSERT_NE(group->addObject(t, nullptr, nullptr, 0), nullptr);
        shapes.push_back(t);
    }
};

// Random triangles of mixed sizes in a unit cube, a few of them big.
void makeSoup(Scene& s, int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        Vec3f c{u(rng), u(rng), u(rng)};
        float size = i % 50 == 0 ? 1.0f : 0.08f;
        Vec3f a = c + size * Vec3f{u(rng), u(rng), u(rng)};
        Vec3f b = c + size * Vec3f{u(rng), u(rng), u(rng)};
        Vec3f d = c + size * Vec3f{u(rng), u(rng), u(rng)};
        s.add(a, b, d, i % 7 == 3);
    }
}

// Large triangles through the middle of the soup: cells small against them
// keep them in their own list, so inner nodes carry lists.
void addCrossing(Scene& s, int n)
{
    for (int i = 0; i < n; ++i) {
        float a = 0.7f * float(i);
        Vec3f u{std::cos(a), 0.3f * float(i % 3) - 0.3f, std::sin(a)};
        s.add(Vec3f{-2.0f * u.x, -1.5f, -2.0f * u.z}, Vec3f{2.0f * u.x, -1.5f, 2.0f * u.z},
              Vec3f{0.1f * u.y, 1.5f, 0.1f * u.x}, i % 2 == 1);
    }
}

// A bumpy closed sphere (poles included) over a ground quad.
void makeMesh(Scene& s, int n)
{
    std::vector<Vec3f> v;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= 2 * n; ++j) {
            float th = float(M_PI) * float(i) / float(n), ph = float(M_PI) * float(j) / float(n);
            float r = 1.0f + 0.05f * std::sin(13 * th) * std::sin(17 * ph);
            v.push_back({r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph)});
        }
    int w = 2 * n + 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            int a = i * w + j, b = a + 1, c = a + w, d = c + 1;
            for (auto tri : {std::array<int, 3>{a, c, b}, std::array<int, 3>{b, c, d}}) {
                Vec3f n0 = cross(v[tri[0]] - v[tri[2]], v[tri[1]] - v[tri[2]]);
                if (n0 == Vec3f{0, 0, 0}) continue;  // collapsed at a pole
                s.add(v[tri[0]], v[tri[1]], v[tri[2]]);
            }
        }
    s.add({-5, -1.2f, -5}, {5, -1.2f, -5}, {5, -1.2f, 5});
    s.add({-5, -1.2f, -5}, {5, -1.2f, 5}, {-5, -1.2f, 5});
}

struct Ray {
    Vec3f o, d;
};

std::vector<Ray> makeRays(int n, unsigned seed, float spread)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < n; ++i) {
        Ray r;
        if (i % 3 == 0) {
            // From outside towards the scene, some along the axes (exit ties).
            r.o = Vec3f{u(rng) * 0.3f, 0.5f, -4.0f};
            r.d = Vec3f{u(rng) * 0.4f, u(rng) * 0.4f, 1.0f};
            if (i % 9 == 0) r.d = Vec3f{0, 0, 1};
        } else {
            r.o = Vec3f{u(rng) * spread, u(rng) * spread, u(rng) * spread};
            r.d = Vec3f{u(rng), u(rng), u(rng)};
            if (i % 11 == 0) r.d = Vec3f{0, -1, 0};
        }
        rays.push_back(r);
    }
    return rays;
}

struct Hit {
    float t;
    Shape* shape;
};

Hit oracle(const Scene& s, const Ray& r)
{
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = r.o;
    rc.direction = r.d;
    for (Shape* sh : s.shapes) sh->intersectFn(sh, rc);
    return {rc.t, rc.hitShape};
}

float aloneT(Shape* sh, const Ray& r)
{
    TraceState ts;
    ts.init(0, 0);
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = r.o;
    rc.direction = r.d;
    sh->intersectFn(sh, rc);
    return rc.t;
}

int tieCount(const Scene& s, const Ray& r, float t)
{
    int n = 0;
    for (Shape* sh : s.shapes) n += aloneT(sh, r) == t;
    return n;
}

void traceAll(Octree& oct, const std::vector<Ray>& rays, int threads, std::vector<Hit>& out)
{
    out.assign(rays.size(), Hit{0, nullptr});
    auto worker = [&](int id) {
        TraceState ts;
        ts.init(id, 0);
        ts.time = 0.5f;
        ts.octree = &oct;
        for (size_t i = size_t(id); i < rays.size(); i += size_t(threads)) {
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = rays[i].o;
            rc.direction = rays[i].d;
            Octree::trace(&oct, rc, RAY_FAR);
            out[i] = Hit{rc.hitShape ? rc.t : RAY_FAR, rc.hitShape};
        }
    };
    std::vector<std::thread> ts;
    for (int i = 1; i < threads; ++i) ts.emplace_back(worker, i);
    worker(0);
    for (auto& t : ts) t.join();
}

OctreeSettings settingsWith(int flags)
{
    OctreeSettings s;
    octreeSettingsDefaults(s);
    s.flags = flags;
    return s;
}

// Builds the tree over the scene on the given threads; a lazy tree is then
// walked by a batch of rays, so that they build the parts they cross.
bool initAndWalk(Octree& o, Scene& scene, int threads, int rays, uint32_t seed)
{
    ObjectHolder* g[1] = {scene.group.get()};
    if (o.init(testGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr) != 1) return false;
    if (o.settings->flags & OCT_LAZY) {
        std::vector<Hit> got;
        traceAll(o, makeRays(rays, seed, 1.2f), threads, got);
    }
    return true;
}

class OctreeOracle : public ::testing::TestWithParam<int> {};

// Nearest hit and hit shape equal the brute-force oracle's, for every flag set,
// eager and lazy, on 1 and 8 threads.
void checkAgainstOracle(Scene& scene, const std::vector<Ray>& rays)
{
    std::vector<Hit> want;
    for (const Ray& r : rays) want.push_back(oracle(scene, r));
    // OCT_COPY copies the shapes next to the nodes (eager and lazy); with
    // OCT_RELOCATABLE it asks for copies in a relocatable tree, where they are
    // not made.
    for (int flags : {0, int(OCT_LAZY), OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE,
                      OCT_LINKS | OCT_COPY, OCT_LINKS | OCT_LAZY | OCT_COPY, OCT_LINKS | OCT_RELOCATABLE | OCT_COPY}) {
        for (int threads : {1, 8}) {
            OctreeSettings st = settingsWith(flags);
            Octree oct(&st);
            ObjectHolder* g[1] = {scene.group.get()};
            ASSERT_EQ(oct.init(testGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
            std::vector<Hit> got;
            traceAll(oct, rays, threads, got);
            int copies = 0, hits = 0;
            for (Hit& h : got) {
                if (!h.shape) continue;
                ++hits;
                // A copy answers for its object's shape.
                ASSERT_NE(h.shape->owner, nullptr);
                if (h.shape != h.shape->owner->shape) {
                    ++copies;
                    EXPECT_EQ(h.shape->owner->shape->typeId(), h.shape->typeId());
                    h.shape = h.shape->owner->shape;
                }
            }
            if (flags != (OCT_LINKS | OCT_COPY) && flags != (OCT_LINKS | OCT_LAZY | OCT_COPY)) {
                EXPECT_EQ(copies, 0) << "flags " << flags;
            } else if (hits > 0) {
                EXPECT_GT(copies, 0) << "flags " << flags;
            }
            int mismatches = 0;
            for (size_t i = 0; i < rays.size(); ++i) {
                const Hit& w = want[i];
                const Hit& h = got[i];
                if (w.shape == nullptr) {
                    mismatches += h.shape != nullptr;
                    continue;
                }
                if (h.t != w.t || !h.shape) {
                    ++mismatches;
                    continue;
                }
                // Same shape, or another shape at exactly the same distance.
                if (h.shape != w.shape && (aloneT(h.shape, rays[i]) != w.t || tieCount(scene, rays[i], w.t) < 2))
                    ++mismatches;
            }
            EXPECT_EQ(mismatches, 0) << "flags " << flags << " threads " << threads;
        }
    }
}

TEST(OctreeOracleTest, TriangleSoup)
{
    Scene scene;
    makeSoup(scene, 1500, 7);
    checkAgainstOracle(scene, makeRays(600, 11, 1.2f));
}

TEST(OctreeOracleTest, SoupWithListsOnInnerNodes)
{
    Scene scene;
    makeSoup(scene, 1500, 7);
    addCrossing(scene, 12);
    checkAgainstOracle(scene, makeRays(600, 17, 1.2f));
}

// Lists hold 32-bit entries, or pointers where a shape lies beyond an entry's
// reach: both forms read back the shapes written, and trees of either (or
// both) find the oracle's hits.
TEST(OctreeOracleTest, ShapeListsOfEitherForm)
{
    struct ReachGuard {
        ~ReachGuard() { octreeListReach = INT32_MAX; }
    } guard;
    auto at = [](intptr_t units, intptr_t extra) {
        return reinterpret_cast<Shape*>(shapeListBase + uintptr_t(units * 8 + extra));
    };
    std::vector<std::vector<Shape*>> cases = {
        {},
        {at(1, 0), at(-1, 0), at(1000, 0)},
        {at(5, 0), at(7, 4), at(9, 0)},  // one not 8-byte aligned
    };
    if (sizeof(void*) == 8) cases.push_back({at(3, 0), at(intptr_t(1) << 33, 0)});  // 64 GiB away
    for (size_t c = 0; c < cases.size(); ++c) {
        const std::vector<Shape*>& in = cases[c];
        bool wide = true;
        const size_t bytes = shapeListBytes(in.data(), int64_t(in.size()), &wide);
        EXPECT_EQ(wide, c >= 2) << c;
        std::vector<uint64_t> store(bytes / 8 + 2, ~uint64_t(0));
        writeShapeList(store.data(), in.data(), int64_t(in.size()), wide);
        ShapeListView l(store.data());
        EXPECT_EQ(l.wide(), wide) << c;
        EXPECT_EQ(l.size(), in.size()) << c;
        EXPECT_EQ(l.bytes(), bytes) << c;
        for (size_t i = 0; i <= in.size(); ++i) EXPECT_EQ(l[i], i < in.size() ? in[i] : nullptr) << c << " " << i;
    }

    Scene scene;
    makeSoup(scene, 1500, 7);
    addCrossing(scene, 12);
    // The median distance from the lists' origin of the shapes an entry
    // reaches: about half the lists then hold a shape beyond it.
    std::vector<int64_t> dist;
    for (Shape* sh : scene.shapes) {
        const int64_t d = int64_t(intptr_t(reinterpret_cast<uintptr_t>(sh) - shapeListBase) / 8);
        if (shapeListEntry(sh)) dist.push_back(d < 0 ? -d : d);
    }
    std::sort(dist.begin(), dist.end());
    // (The pools' big blocks lie near it; their first, small ones may not.)
    ASSERT_GT(dist.size(), scene.shapes.size() / 4) << "the shapes' blocks lie far from the lists' origin";
    for (int64_t reach : {int64_t(0), dist[dist.size() / 2]}) {
        octreeListReach = reach;
        OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
        Octree oct(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(oct.init(testGroup(), 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        int wideLists = 0, narrowLists = 0;
        std::vector<OctreeNode*> stack{oct.root};
        while (!stack.empty()) {
            OctreeNode* n = stack.back();
            stack.pop_back();
            if (!n) continue;
            if (ShapeListView l = n->list())
                if (l.size() > 0) ++(l.wide() ? wideLists : narrowLists);
            if (!n->isLeaf())
                for (int i = 0; i < n->slotCount(); ++i) stack.push_back(n->slots()[i]);
        }
        EXPECT_GT(wideLists, 0) << reach;
        if (reach > 0) EXPECT_GT(narrowLists, 0) << reach;
        else EXPECT_EQ(narrowLists, 0);
        checkAgainstOracle(scene, makeRays(300, 17, 1.2f));
    }
}

TEST(OctreeOracleTest, MeshWithPoles)
{
    Scene scene;
    makeMesh(scene, 24);
    checkAgainstOracle(scene, makeRays(600, 13, 1.1f));
}

// Compares two trees node by node.
bool sameTree(OctreeNode* a, OctreeNode* b, std::string& why)
{
    if (!a || !b) {
        if (a != b) why = "null mismatch";
        return a == b;
    }
    if (a->kind != b->kind || a->level != b->level || a->childIndex != b->childIndex ||
        (a->listOffset != 0) != (b->listOffset != 0) || std::memcmp(&a->box, &b->box, sizeof a->box) != 0) {
        why = "header mismatch at level " + std::to_string(a->level);
        return false;
    }
    ShapeListView la = a->list();
    ShapeListView lb = b->list();
    if (la) {
        for (; *la || *lb; ++la, ++lb)
            if (*la != *lb) {
                why = "list mismatch";
                return false;
            }
    }
    if (!a->isLeaf())
        for (int i = 0; i < a->slotCount(); ++i)
            if (!sameTree(a->slots()[i], b->slots()[i], why)) return false;
    return true;
}

// Degenerate scenes: one triangle, a single plane, everything at one point,
// zero-area and non-finite triangles among good ones, huge coordinates.
TEST(OctreeOracleTest, DegenerateScenes)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void(Scene&)> make;
    };
    const Case cases[] = {
        {"single", [](Scene& s) { s.add({-0.5f, -0.5f, 0.2f}, {0.5f, -0.5f, 0.2f}, {0, 0.6f, 0.2f}); }},
        {"one plane",
         [](Scene& s) {
             std::mt19937 rng(3);
             std::uniform_real_distribution<float> u(-1.0f, 1.0f);
             for (int i = 0; i < 400; ++i) {
                 Vec3f c{u(rng), 0.25f, u(rng)};
                 s.add(c, c + Vec3f{0.1f * u(rng), 0, 0.1f}, c + Vec3f{0.1f, 0, 0.1f * u(rng)});
             }
         }},
        {"one point",
         [](Scene& s) {
             for (int i = 0; i < 300; ++i) s.add({0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f});
         }},
        {"zero area and non-finite among good",
         [&](Scene& s) {
             makeSoup(s, 300, 13);
             for (int i = 0; i < 40; ++i) {
                 float f = 0.02f * float(i) - 0.4f;
                 s.add({f, f, f}, {f + 0.1f, f, f}, {f + 0.2f, f, f});
                 s.add({f, f, f}, {f, f, f}, {f, f + 0.1f, f});
             }
             s.add({nan, 0, 0}, {1, 0, 0}, {0, 1, 0});
             s.add({0, 0, 0}, {inf, 0, 0}, {0, 1, 0});
             s.add({0, -inf, 0}, {0, inf, 0}, {0, 0, 1});
         }},
        {"huge coordinates",
         [](Scene& s) {
             makeSoup(s, 200, 17);
             s.add({-1e30f, -1e30f, 0.5f}, {1e30f, -1e30f, 0.5f}, {0, 1e30f, 0.5f});
             s.add({3e38f, 3e38f, 3e38f}, {-3e38f, 3e38f, -3e38f}, {0, -3e38f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.make(scene);
        checkAgainstOracle(scene, makeRays(300, 23, 1.2f));
    }
}

TEST(OctreeBuild, SameTreeOnOneAndEightThreads)
{
    Scene scene;
    makeMesh(scene, 40);
    makeSoup(scene, 3000, 3);
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    Octree a(&st), b(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(a.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    CaptureStream log;
    ASSERT_EQ(b.init(testGroup(), 8, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, &log), 1);
    std::string why;
    EXPECT_TRUE(sameTree(a.root, b.root, why)) << why;
    EXPECT_EQ(b.init(testGroup(), 8, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 2);
    for (const char* line : {"DBG octree init '<global>'\n", "DBG create()\n", "DBG oct build main thread done\n",
                             "DBG cleaning up\n", "DBG bBox=(", "DBG initializing octree 2\n", "--- Octree G=0 L=",
                             " RM=40 F=0x5\n"})
        EXPECT_NE(log.text().find(line), std::string::npos) << line << " in\n" << log.text();
    b.exit(&log);
    EXPECT_NE(log.text().find("DBG octree exit '<global>'\nDBG octree exited '<global>'\n"), std::string::npos);
}

// A height field of 2 (n - 1)^2 small triangles over [-1, 1]^2 with a few
// big ones across it (kept in inner-node lists).
void makeTerrain(Scene& s, int n)
{
    auto at = [n](int r, int c) {
        float x = -1.0f + 2.0f * float(c) / float(n - 1), z = -1.0f + 2.0f * float(r) / float(n - 1);
        return Vec3f{x, 0.2f * std::sin(3.1f * x + 1.3f * z) + 0.05f * std::sin(17.0f * x * z), z};
    };
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            s.add(at(r, c), at(r + 1, c + 1), at(r, c + 1));
            s.add(at(r, c), at(r + 1, c), at(r + 1, c + 1), (r + c) % 5 == 0);
        }
    addCrossing(s, 6);
}

// A root cell big enough that its per-shape work is shared with helper
// threads: the tree is the one a single thread builds, and a lazy tree over the
// same shapes, built by rays on many threads (whose builders drop their big
// arrays between builds), finds the same hits.
TEST(OctreeBuild, BigCellsGiveTheSameTreeOnAnyThreads)
{
    Scene scene;
    makeTerrain(scene, 184);  // 66,978 triangles with the crossing ones
    ASSERT_GE(scene.shapes.size(), size_t(1) << 16);
    OctreeSettings full = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    OctreeSettings lazy = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    ObjectHolder* g[1] = {scene.group.get()};
    Octree one(&full);
    ASSERT_EQ(one.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    for (int threads : {3, 8}) {
        SCOPED_TRACE(threads);
        Octree many(&full);
        ASSERT_EQ(many.init(testGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        std::string why;
        EXPECT_TRUE(sameTree(one.root, many.root, why)) << why;
    }

    std::vector<Ray> rays = makeRays(3000, 41, 1.1f);
    std::vector<Hit> want, got;
    traceAll(one, rays, 1, want);
    Octree walked(&lazy);
    ASSERT_TRUE(initAndWalk(walked, scene, 8, 0, 0));
    traceAll(walked, rays, 8, got);
    int hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        hits += want[i].shape != nullptr;
        EXPECT_EQ(got[i].shape, want[i].shape) << "ray " << i;
        EXPECT_EQ(got[i].t, want[i].t) << "ray " << i;
    }
    EXPECT_GT(hits, 1000);
}

// Compares what a lazy tree has built with the full tree over the same
// shapes: every built node is the full tree's node (box, kind, level, list in
// order), and an unbuilt leaf stands where the full tree has a node of its box.
bool lazyMatchesFull(OctreeNode* lazy, OctreeNode* full, int64_t& built, std::string& why)
{
    if (!lazy || !full) {
        if (lazy != full) why = "null mismatch";
        return lazy == full;
    }
    if (std::memcmp(&lazy->box, &full->box, sizeof lazy->box) != 0 || lazy->level != full->level ||
        lazy->childIndex != full->childIndex) {
        why = "cell mismatch at level " + std::to_string(full->level);
        return false;
    }
    if (lazy->kind == NODE_UNBUILT) return true;
    ++built;
    std::string at = " at level " + std::to_string(full->level);
    if (lazy->kind != full->kind || (lazy->listOffset != 0) != (full->listOffset != 0)) {
        why = "kind mismatch" + at;
        return false;
    }
    if (ShapeListView la = lazy->list()) {
        ShapeListView lb = full->list();
        for (; *la || *lb; ++la, ++lb)
            if (*la != *lb) {
                why = "list mismatch" + at;
                return false;
            }
    }
    if (!lazy->isLeaf())
        for (int i = 0; i < lazy->slotCount(); ++i)
            if (!lazyMatchesFull(lazy->slots()[i], full->slots()[i], built, why)) return false;
    return true;
}

// The same nearest hit (shape and distance) for every ray.
::testing::AssertionResult sameHits(const std::vector<Hit>& got, const std::vector<Hit>& want)
{
    if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " hits for " << want.size();
    for (size_t i = 0; i < want.size(); ++i)
        if (got[i].shape != want[i].shape || got[i].t != want[i].t)
            return ::testing::AssertionFailure() << "ray " << i << ": shape " << got[i].shape << " at " << got[i].t
                                                 << ", the full tree's " << want[i].shape << " at " << want[i].t;
    return ::testing::AssertionSuccess();
}

// What a lazy tree has built so far is the full tree's, and is more than a few
// cells.
void expectBuiltAsFull(OctreeNode* lazy, OctreeNode* full)
{
    int64_t built = 0;
    std::string why;
    EXPECT_TRUE(lazyMatchesFull(lazy, full, built, why)) << why;
    EXPECT_GT(built, 100);
}

// Workers that reach a region while another builds it take chunks of its
// per-shape work (every region here is big enough to share, and all threads
// start at the unbuilt root at once). Whoever does the work, each built cell
// is the full tree's, and the hits are the full tree's.
TEST(OctreeBuild, LazyRegionsBuiltWithHelpersHaveTheFullTreesCells)
{
    Scene scene;
    makeTerrain(scene, 120);  // 28,328 triangles
    makeSoup(scene, 400, 17);
    OctreeSettings full = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    OctreeSettings lazy = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    ObjectHolder* g[1] = {scene.group.get()};
    Octree one(&full);
    ASSERT_EQ(one.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    std::vector<Ray> rays = makeRays(1200, 77, 1.1f);
    std::vector<Hit> want;
    traceAll(one, rays, 1, want);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Octree walked(&lazy);
        ASSERT_EQ(walked.init(testGroup(), 6, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        std::vector<Hit> got;
        traceAll(walked, rays, 6, got);
        ASSERT_TRUE(sameHits(got, want));
        expectBuiltAsFull(walked.root, one.root);
    }
}

// A lazy build frees the shape list of the leaf it replaces at once, and the
// leaf's record, once no walk can still be in it, becomes the record of a
// later unbuilt leaf. Rays on eight threads build the tree in batches: after
// each, the unbuilt leaves' heap holds no dead item, only the leaves still
// unbuilt keep lists, records were reused, and the hits and the built cells
// are the full tree's.
TEST(OctreeBuild, LazyBuildsReuseTheStorageOfTheLeavesTheyReplace)
{
    Scene scene;
    makeTerrain(scene, 120);
    makeSoup(scene, 400, 29);
    OctreeSettings full = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    OctreeSettings lazy = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    ObjectHolder* g[1] = {scene.group.get()};
    Octree one(&full);
    ASSERT_EQ(one.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    Octree o(&lazy);
    ASSERT_EQ(o.init(testGroup(), 8, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    for (int batch = 0; batch < 4; ++batch) {
        SCOPED_TRACE(batch);
        const std::vector<Ray> rays = makeRays(1500, 300u + uint32_t(batch), 1.2f);
        std::vector<Hit> want, got;
        traceAll(one, rays, 1, want);
        traceAll(o, rays, 8, got);
        ASSERT_TRUE(sameHits(got, want));
        CompactingHeapStats hs;
        o.unbuiltHeap.stats(hs);
        EXPECT_EQ(hs.garbageItems, 0u);
        uint64_t records = 0, listBytes = 0;
        for (UnbuiltLeaf* u = o.liveUnbuilt.head; u; u = u->listShape.next, ++records) {
            ASSERT_NE(u->shapeList, nullptr);
            listBytes += uint64_t(u->count) * sizeof(Shape*);
        }
        for (UnbuiltLeaf* u = o.retiredUnbuilt.head; u; u = u->listShape.next, ++records)
            EXPECT_EQ(u->shapeList, nullptr);
        for (UnbuiltLeaf* u = o.spareUnbuilt; u; u = u->spareNext) ++records;
        EXPECT_EQ(hs.liveItems, records);
        EXPECT_EQ(o.unbuiltListBytes.load(), listBytes);
    }
    // Fewer records than leaves made: records were taken again.
    CompactingHeapStats hs;
    o.unbuiltHeap.stats(hs);
    EXPECT_LT(hs.liveItems, o.unbuiltMade);
    expectBuiltAsFull(o.root, one.root);
}

// The unbuilt leaves of a tree, in tree order.
void unbuiltLeaves(OctreeNode* n, std::vector<UnbuiltLeaf*>& out)
{
    if (!n) return;
    if (n->kind == NODE_UNBUILT) {
        out.push_back(reinterpret_cast<UnbuiltLeaf*>(n));
        return;
    }
    if (n->isLeaf()) return;
    for (int i = 0; i < n->slotCount(); ++i) unbuiltLeaves(n->slots()[i], out);
}

bool isRetired(const Octree& o, const UnbuiltLeaf* u)
{
    for (const UnbuiltLeaf* r = o.retiredUnbuilt.head; r; r = r->listShape.next)
        if (r == u) return true;
    return false;
}

// One thread's rays in a lazy tree, each its own walk, started inside an
// unbuilt leaf so that it builds that leaf.
struct LazyThread {
    Octree& o;
    TraceState ts;
    LazyThread(Octree& tree, int index) : o(tree)
    {
        ts.init(index, 0);
        ts.time = 0.5f;
        ts.octree = &o;
    }
    void context(RayContext& rc, const Vec3f& from)
    {
        rc.initBare(&ts);
        rc.origin = from;
        rc.direction = Vec3f{0.3f, -1.0f, 0.2f};
    }
    static Vec3f centre(const UnbuiltLeaf* u)
    {
        const Box4f& b = u->node.box;
        return Vec3f{0.5f * (b.lo[0] + b.hi[0]), 0.5f * (b.lo[1] + b.hi[1]), 0.5f * (b.lo[2] + b.hi[2])};
    }
    // A short ray builds only the leaf it starts in.
    void traceFrom(const Vec3f& p, float length = 1e-5f)
    {
        RayContext rc;
        context(rc, p);
        Octree::trace(&o, rc, length);
    }
    // Builds n unbuilt leaves, skipping the ones given.
    void build(int n, const std::set<const UnbuiltLeaf*>& keep = {})
    {
        while (n > 0) {
            std::vector<UnbuiltLeaf*> open;
            unbuiltLeaves(o.rootNode(), open);
            int before = n;
            for (size_t i = 0; i < open.size() && n > 0; i += 7) {
                if (keep.count(open[i])) continue;
                traceFrom(centre(open[i]));
                --n;
            }
            ASSERT_LT(n, before) << "no unbuilt leaf left to build";
        }
    }
};

// A walk may hold the record of an unbuilt leaf it reached until its thread
// begins another walk. Thread A begins a walk and reaches leaf u; thread B's
// build replaces u; A builds another leaf later in the same walk; B and C build
// on and look for records to free. u's record must still be retired, neither
// freed nor made the record of a new leaf, until A begins its next walk; then
// it is freed. A thread that has never walked holds nothing back.
TEST(OctreeLazy, ARetiredLeafOutlivesTheWalksThatReachedIt)
{
    Scene scene;
    makeTerrain(scene, 120);
    OctreeSettings lazy = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    ObjectHolder* g[1] = {scene.group.get()};
    for (int threads : {3, 4}) {
        SCOPED_TRACE(threads);  // with 4, thread 3 never walks
        Octree o(&lazy);
        ASSERT_EQ(o.init(testGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        LazyThread a(o, 0), b(o, 1), c(o, 2);
        a.traceFrom(Vec3f{0.0f, 0.5f, 0.0f}, RAY_FAR);
        b.build(1);
        c.build(1);

        // A's walk begins (along its first ray, where nothing is left to
        // build) and reaches u and v.
        RayContext ra;
        a.context(ra, Vec3f{0.0f, 0.5f, 0.0f});
        ra.t = RAY_FAR;
        Octree::walk(&o, ra);
        std::vector<UnbuiltLeaf*> open;
        unbuiltLeaves(o.rootNode(), open);
        ASSERT_GE(open.size(), 2u);
        UnbuiltLeaf* u = open.front();
        UnbuiltLeaf* v = open.back();
        const Box4f uBox = u->node.box;

        b.traceFrom(LazyThread::centre(u));
        ASSERT_TRUE(isRetired(o, u));
        c.build(150, {v});
        b.build(1, {v});
        // A builds v within the walk that reached u.
        RayContext rv;
        a.context(rv, LazyThread::centre(v));
        v->listShape.intersect(rv);
        ASSERT_TRUE(isRetired(o, v)) << "A did not build v";
        c.build(150);
        EXPECT_TRUE(isRetired(o, u)) << "the record of a leaf that a walk reached was freed under that walk";
        EXPECT_EQ(std::memcmp(&u->node.box, &uBox, sizeof uBox), 0) << "and made the record of another leaf";

        // Once A begins another walk, nothing holds u.
        a.traceFrom(Vec3f{0.0f, 0.5f, 0.0f});
        c.build(150);
        EXPECT_FALSE(isRetired(o, u));
    }
}

// Many threads build lazy trees of small leaves while they walk them, so that
// records are retired, freed and reused all the time: each round a fresh tree
// (big triangles across it give its inner nodes lists), the threads let go at
// once on the same rays from one eye, each a little turned by its thread, so
// that they meet in the same unbuilt leaves, wait for each other's builds and
// then build on below them apart; each ray is followed by one from its hit
// that starts from the leaf the first ended in. Every hit is the full tree's.
// Under ThreadSanitizer (repeated, on a busy machine) this is where a record
// freed under a walk would show.
TEST(OctreeLazy, ManyThreadsBuildAndReclaimSmallLeaves)
{
    Scene scene;
    makeTerrain(scene, 48);
    addCrossing(scene, 24);
    makeSoup(scene, 100, 17);
    OctreeSettings full = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    OctreeSettings lazy = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    full.min_leaf_weight = lazy.min_leaf_weight = 2.0f;
    ObjectHolder* g[1] = {scene.group.get()};
    Octree one(&full);
    ASSERT_EQ(one.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    const int threads = 8, perThread = 160;
    // Thread id's ray k: the same for every thread but for a small turn.
    std::vector<Ray> rays;
    {
        std::mt19937 rng(71);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        std::vector<Vec3f> dirs;
        for (int k = 0; k < perThread; ++k) dirs.push_back(Vec3f{0.5f * u(rng), -0.6f + 0.3f * u(rng), 1.0f});
        for (int id = 0; id < threads; ++id)
            for (int k = 0; k < perThread; ++k)
                rays.push_back(Ray{Vec3f{0.0f, 1.5f, -2.5f}, dirs[size_t(k)] + Vec3f{0.004f * float(id), 0.0f, 0.0f}});
    }
    // The ray from a ray's hit (or from where it was aimed) onwards.
    auto second = [](const Ray& r, const Hit& h) {
        const float t = h.shape ? h.t : 2.0f;
        return Ray{r.o + t * r.d, Vec3f{r.d.z, -r.d.y, -r.d.x}};
    };
    auto traceOne = [](Octree& o, TraceState& ts, const Ray& r, float tMin, OctreeNode* from, RayContext& rc) {
        rc.initBare(&ts);
        rc.origin = r.o;
        rc.direction = r.d;
        rc.tMin = tMin;
        rc.leaf = from;
        Octree::trace(&o, rc, RAY_FAR);
        return Hit{rc.hitShape ? rc.t : RAY_FAR, rc.hitShape};
    };
    std::vector<Hit> want(2 * rays.size());
    {
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        for (size_t i = 0; i < rays.size(); ++i) {
            RayContext rc, rc2;
            want[2 * i] = traceOne(one, ts, rays[i], 0.0f, nullptr, rc);
            want[2 * i + 1] = traceOne(one, ts, second(rays[i], want[2 * i]), 1e-3f, nullptr, rc2);
        }
    }
    uint64_t made = 0, kept = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Octree o(&lazy);
        ASSERT_EQ(o.init(testGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        std::vector<Hit> got(want.size());
        std::atomic<int> ready{0};
        auto worker = [&](int id) {
            TraceState ts;
            ts.init(id, 0);
            ts.time = 0.5f;
            ts.octree = &o;
            ready.fetch_add(1);
            while (ready.load() < threads) std::this_thread::yield();
            for (int k = 0; k < perThread; ++k) {
                const size_t i = size_t(id * perThread + (k + round * 53) % perThread);
                RayContext rc, rc2;
                got[2 * i] = traceOne(o, ts, rays[i], 0.0f, nullptr, rc);
                // Starts where the first ray ended, as a secondary ray does.
                got[2 * i + 1] = traceOne(o, ts, second(rays[i], got[2 * i]), 1e-3f, rc.leaf, rc2);
            }
        };
        std::vector<std::thread> ts;
        for (int i = 1; i < threads; ++i) ts.emplace_back(worker, i);
        worker(0);
        for (auto& t : ts) t.join();
        ASSERT_TRUE(sameHits(got, want));
        CompactingHeapStats hs;
        o.unbuiltHeap.stats(hs);
        made += o.unbuiltMade;
        kept += hs.liveItems;
    }
    // Records of replaced leaves were freed and taken again while rays walked.
    EXPECT_LT(kept, made);
}

// Links are 32-bit distances. A neighbour beyond a link's reach is linked as
// the leaf itself, and the walk climbs to it through the tree: with the reach
// lowered to nothing and to a few records, every link is none, the leaf
// itself or a node within the reach, while links of the full reach lead
// farther; the hits are the oracle's in every case, eager and lazy, on one
// thread and on eight.
TEST(OctreeWalk, NeighboursBeyondALinksReachAreFoundByClimbing)
{
    Scene scene;
    makeTerrain(scene, 60);
    makeSoup(scene, 800, 12);
    const std::vector<Ray> rays = makeRays(1500, 61, 1.2f);
    std::vector<Hit> want;
    for (const Ray& r : rays) want.push_back(oracle(scene, r));
    struct ReachGuard {
        ~ReachGuard() { octreeLinkReach = INT32_MAX; }
    } guard;
    const int64_t shortReach = 40;
    for (int64_t reach : {int64_t(0), shortReach, int64_t(INT32_MAX)}) {
        octreeLinkReach = reach;
        for (int flags : {OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE, OCT_LINKS | OCT_COPY}) {
            for (int threads : {1, 8}) {
                SCOPED_TRACE("reach " + std::to_string(reach) + " flags " + std::to_string(flags) + " threads " +
                             std::to_string(threads));
                OctreeSettings st = settingsWith(flags);
                Octree o(&st);
                ObjectHolder* g[1] = {scene.group.get()};
                ASSERT_EQ(o.init(testGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
                std::vector<Hit> got;
                traceAll(o, rays, threads, got);
                int mismatches = 0;
                for (size_t i = 0; i < rays.size(); ++i) {
                    Shape* h = got[i].shape ? got[i].shape->owner->shape : nullptr;  // a copy answers for its shape
                    if (!want[i].shape) {
                        mismatches += h != nullptr;
                        continue;
                    }
                    if (!h || got[i].t != want[i].t ||
                        (h != want[i].shape &&
                         (aloneT(h, rays[i]) != want[i].t || tieCount(scene, rays[i], want[i].t) < 2)))
                        ++mismatches;
                }
                EXPECT_EQ(mismatches, 0);
                int64_t self = 0, nearLinks = 0, farLinks = 0;
                std::function<void(OctreeNode*)> visit = [&](OctreeNode* n) {
                    if (!n) return;
                    if (n->kind == NODE_LINKED) {
                        for (int f = 0; f < 6; ++f) {
                            const int32_t d = leafLinks(n)[f];
                            if (d == OCTREE_NO_LINK) continue;
                            if (d == 0) {
                                ++self;
                                continue;
                            }
                            EXPECT_LE(std::llabs(int64_t(d)), reach);
                            ++(std::llabs(int64_t(d)) > shortReach ? farLinks : nearLinks);
                        }
                        return;
                    }
                    if (!n->isLeaf())
                        for (int i = 0; i < n->slotCount(); ++i) visit(n->slots()[i]);
                };
                visit(o.rootNode());
                EXPECT_GT(self + nearLinks + farLinks, 1000);
                if (reach == 0) {
                    EXPECT_EQ(nearLinks + farLinks, 0);
                }
                if (reach == shortReach) {
                    EXPECT_GT(nearLinks, 0);
                    EXPECT_GT(self, 0);
                }
                if (reach == INT32_MAX) {
                    EXPECT_GT(farLinks, 0);
                }
            }
        }
    }
}

// A shape that answers every build question through a triangle it wraps, so
// the build knows nothing of its class and asks the exact overlap test each
// time.
class TriangleProxy : public Shape {
public:
    explicit TriangleProxy(sh_triangle* t) : inner(t) {}
    sh_triangle* inner;

    void intersect(RayContext& rc) override { inner->intersect(rc); }
    int32_t typeId() override { return inner->typeId(); }
    uint32_t kindFlags() override { return inner->kindFlags(); }
    int32_t addBoundPoints(BoundRequest& req) override { return inner->addBoundPoints(req); }
    bool overlapsBox(int32_t* depth, const Box4f& box) override { return inner->overlapsBox(depth, box); }
    void boundExtents(float out[3]) override { inner->boundExtents(out); }
};

// Compares a tree over triangles with one over their proxies, node by node.
bool sameCells(OctreeNode* a, OctreeNode* b, std::string& why)
{
    if (!a || !b) {
        if (a != b) why = "null mismatch";
        return a == b;
    }
    if (a->kind != b->kind || a->level != b->level || a->childIndex != b->childIndex ||
        (a->listOffset != 0) != (b->listOffset != 0) || std::memcmp(&a->box, &b->box, sizeof a->box) != 0) {
        why = "header mismatch at level " + std::to_string(a->level);
        return false;
    }
    if (ShapeListView la = a->list()) {
        ShapeListView lb = b->list();
        for (; *la || *lb; ++la, ++lb)
            if (!*la || !*lb || *la != static_cast<TriangleProxy*>(*lb)->inner) {
                why = "list mismatch at level " + std::to_string(a->level);
                return false;
            }
    }
    if (!a->isLeaf())
        for (int i = 0; i < a->slotCount(); ++i)
            if (!sameCells(a->slots()[i], b->slots()[i], why)) return false;
    return true;
}

// The build settles most triangle-cell questions from the triangle's corners;
// the cells and lists are exactly those the shapes' own overlap test gives,
// on one thread and on several (grazing corners on split planes included:
// the terrain's grid lines fall on the planes).
TEST(OctreeBuild, TrianglesTakeTheCellsOfTheExactOverlapTest)
{
    Scene tris;
    makeTerrain(tris, 65);
    makeSoup(tris, 600, 29);
    tris.add({-1, -1, -1}, {1, -1, -1}, {1, 1, -1});  // corners on the root's faces
    tris.add({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});  // corners on the central planes
    Scene proxies;
    std::vector<std::unique_ptr<TriangleProxy>> keep;
    for (Shape* s : tris.shapes) {
        keep.emplace_back(new TriangleProxy(static_cast<sh_triangle*>(s)));
        ASSERT_NE(proxies.group->addObject(keep.back().get(), nullptr, nullptr, 0), nullptr);
    }
    ObjectHolder* gt[1] = {tris.group.get()};
    ObjectHolder* gp[1] = {proxies.group.get()};
    for (int flags : {OCT_LINKS | OCT_RELOCATABLE, int(OCT_LINKS)}) {
        OctreeSettings st = settingsWith(flags);
        Octree exact(&st);
        ASSERT_EQ(exact.init(nullptr, 1, ObjectHolderList{gp, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(threads);
            Octree fast(&st);
            ASSERT_EQ(fast.init(testGroup(), threads, ObjectHolderList{gt, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
            std::string why;
            EXPECT_TRUE(sameCells(fast.root, exact.root, why)) << why << " flags " << flags;
        }
    }
}

// Big triangles kept in inner nodes' lists, a terrain whose triangles share
// corners with the cell planes, and a soup: the cells of the full tree are
// the recorded ones.
TEST(OctreeBuild, FullTreeIsTheRecordedOne)
{
    Scene scene;
    makeTerrain(scene, 97);
    makeSoup(scene, 2000, 31);
    scene.add({-1, -1, -1}, {1, -1, -1}, {1, 1, -1});
    scene.add({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
    testutil::expectRecordedTree(scene, 0x51324058dc6cab1eull);
}

// OCT_COPY: every listed shape is a copy in the octree's storage, one copy per
// shape however many leaves list it, and the copies go with the tree.
TEST(OctreeBuild, ShapeCopiesOnePerShape)
{
    Scene scene;
    makeMesh(scene, 30);
    makeSoup(scene, 800, 5);
    for (int flags : {OCT_LINKS | OCT_COPY, OCT_LINKS | OCT_LAZY | OCT_COPY}) {
        SCOPED_TRACE(flags);
        OctreeSettings st = settingsWith(flags);
        Octree oct(&st);
        ASSERT_TRUE(initAndWalk(oct, scene, 8, 2000, 3));
        std::map<Shape*, std::set<Shape*>> copiesOf;
        int64_t listed = 0;
        std::vector<OctreeNode*> stack{oct.root};
        while (!stack.empty()) {
            OctreeNode* n = stack.back();
            stack.pop_back();
            if (n->kind == NODE_UNBUILT) continue;
            if (ShapeListView l = n->list())
                for (; *l; ++l) {
                    ++listed;
                    Shape* orig = (*l)->owner->shape;
                    EXPECT_NE(*l, orig);
                    copiesOf[orig].insert(*l);
                }
            if (!n->isLeaf())
                for (int i = 0; i < n->slotCount(); ++i)
                    if (OctreeNode* c = n->slots()[i]) stack.push_back(c);
        }
        EXPECT_GT(listed, int64_t(copiesOf.size()));  // shapes listed in several leaves
        for (auto& kv : copiesOf) EXPECT_EQ(kv.second.size(), 1u);
        if (!(flags & OCT_LAZY)) {
            EXPECT_EQ(copiesOf.size(), scene.shapes.size());
        }
        EXPECT_GT(oct.memoryUsage(), uint64_t(copiesOf.size() * sizeof(sh_triangle)));
        oct.exit(nullptr);
    }
    // The originals are untouched and still hit alone.
    for (Shape* sh : scene.shapes) EXPECT_EQ(sh->owner->shape, sh);
}

// The walk aids in the node headers agree with the tree: a centred-plane bit
// only where child 0's box ends at this box's centre, and the bare-parent mark
// exactly on leaves whose parent has no list. The soup has both kinds of
// leaves, so the oracle test above runs both ways of testing lists.
TEST(OctreeBuild, WalkAidsMatchTheTree)
{
    Scene scene;
    makeSoup(scene, 1500, 7);
    addCrossing(scene, 12);
    for (int flags : {OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE}) {
        OctreeSettings st = settingsWith(flags);
        Octree o(&st);
        ASSERT_TRUE(initAndWalk(o, scene, 4, 300, 11));
        int hinted = 0, bare = 0, listed = 0, bad = 0;
        std::function<void(OctreeNode*)> visit = [&](OctreeNode* n) {
            if (!n) return;
            if (n->isLeaf()) {
                bool b = (n->leafFlags & LEAF_PARENT_BARE) != 0;
                bad += b != (n->parent->listOffset == 0);
                (b ? bare : listed) += 1;
                return;
            }
            OctreeNode* c0 = n->slots()[0];
            for (int a = 0; a < 4; ++a)
                if (n->splitHint & n->kind & (1 << a)) {
                    ++hinted;
                    if (c0) bad += c0->box.hi[a] != (n->box.lo[a] + n->box.hi[a]) * 0.5f;
                }
            for (int i = 0; i < n->slotCount(); ++i) visit(n->slots()[i]);
        };
        visit(o.rootNode());
        EXPECT_EQ(bad, 0) << "flags " << flags;
        EXPECT_GT(hinted, 0) << "flags " << flags;
        EXPECT_GT(bare, 0) << "flags " << flags;
        EXPECT_GT(listed, 0) << "flags " << flags;
    }
}

TEST(OctreeBuild, EmptySceneAndDepthZero)
{
    ObjectHolder empty;
    ObjectHolder* g[1] = {&empty};
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    Octree o(&st);
    ASSERT_EQ(o.init(nullptr, 2, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    ASSERT_NE(o.root, nullptr);
    EXPECT_TRUE(o.root->isLeaf());
    EXPECT_EQ(o.root->list()[0], nullptr);
    CaptureStream stats;
    o.printStats(stats, true, "label");
    EXPECT_NE(stats.text().find("--- Octree label G=0 L=0 RM=40 F=0x5\n"), std::string::npos) << stats.text();
    EXPECT_NE(stats.text().find("     Leafs      : 1\n     Empty leafs: 1 (100.000%)\n"), std::string::npos)
        << stats.text();

    Scene scene;
    makeSoup(scene, 200, 5);
    st.recurse_max = 0;
    Octree z(&st);
    ObjectHolder* g2[1] = {scene.group.get()};
    ASSERT_EQ(z.init(nullptr, 1, ObjectHolderList{g2, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    ASSERT_TRUE(z.root->isLeaf());
    int n = 0;
    while (z.root->list()[n]) ++n;
    EXPECT_EQ(n, 200);
}

TEST(OctreeBuild, HeaderSizes)
{
    if (sizeof(void*) != 8) GTEST_SKIP();
    EXPECT_EQ(nodeListOffset(NODE_LEAF), 48u);
    EXPECT_EQ(nodeListOffset(NODE_LINKED), 72u);  // six 32-bit links
    EXPECT_EQ(nodeListOffset(NODE_UNBUILT), 48u);
    EXPECT_EQ(nodeListOffset(0xF), 176u);
    EXPECT_EQ(nodeListOffset(0x7), 112u);
    EXPECT_EQ(nodeListOffset(0x3), 80u);
    EXPECT_EQ(nodeListOffset(0x1), 64u);
}

// A point exactly on a split plane belongs to the upper child.
TEST(OctreeWalk, SplitPlaneGoesUp)
{
    Scene scene;
    makeSoup(scene, 800, 9);
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    Octree o(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    ASSERT_FALSE(o.root->isLeaf());
    OctreeNode* c0 = o.root->slots()[0];
    float p[4] = {c0->box.hi[0], c0->box.lo[1], c0->box.lo[2], 0.25f};
    OctreeNode* leaf = o.findLeaf(p);
    ASSERT_NE(leaf, nullptr);
    EXPECT_GE(p[0], leaf->box.lo[0]);
    EXPECT_LT(p[0], leaf->box.hi[0]);
}

// Stepping by hand with leafExit and nextLeaf: each next leaf starts at the
// current leaf's exit plane and holds the exit point on the other two axes,
// exit distances never decrease, the last step leaves the tree's box, and a
// hit nearer than the exit stops the stepping.
TEST(OctreeWalk, LeafExitAndNextLeaf)
{
    Scene scene;
    makeSoup(scene, 1500, 13);
    for (int flags : {0, OCT_LINKS | OCT_RELOCATABLE}) {
        SCOPED_TRACE(flags);
        OctreeSettings st = settingsWith(flags);
        Octree o(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        int steps = 0, bad = 0;
        for (const Ray& r : makeRays(200, 31, 0.9f)) {
            const Box4f& ob = o.bounds;
            if (!(r.o.x > ob.lo[0] && r.o.x < ob.hi[0] && r.o.y > ob.lo[1] && r.o.y < ob.hi[1] && r.o.z > ob.lo[2] &&
                  r.o.z < ob.hi[2]))
                continue;  // stepping starts in the leaf that holds the origin
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = r.o;
            rc.direction = r.d;
            float p[4] = {r.o.x, r.o.y, r.o.z, 0.5f};
            rc.leaf = o.findLeaf(p);
            ASSERT_NE(rc.leaf, nullptr);
            float last = -RAY_FAR;
            for (;;) {
                const Octree::LeafExit e = Octree::leafExit(rc);
                ASSERT_GE(e.face, 0);
                bad += e.distance < last;
                last = e.distance;
                OctreeNode* next = Octree::nextLeaf(rc);
                const int a = e.face >> 1;
                if (!next) {
                    // Out through the tree's own face.
                    bad += rc.leaf->box.lo[a] != o.bounds.lo[a] && rc.leaf->box.hi[a] != o.bounds.hi[a];
                    break;
                }
                ++steps;
                bad += (e.face & 1) ? next->box.lo[a] != rc.leaf->box.hi[a] : next->box.hi[a] != rc.leaf->box.lo[a];
                for (int b = 0; b < 3; ++b) {
                    if (b == a) continue;
                    const float x = rc.origin[b] + e.distance * rc.direction[b];
                    bad += !(x >= next->box.lo[b] && x <= next->box.hi[b]);
                }
                rc.leaf = next;
            }
            // A nearest hit inside the start leaf ends the stepping there.
            rc.leaf = o.findLeaf(p);
            rc.t = Octree::leafExit(rc).distance;
            EXPECT_EQ(Octree::nextLeaf(rc), nullptr);
        }
        EXPECT_EQ(bad, 0);
        EXPECT_GT(steps, 1000);
    }
}

// A triangle that writes itself into the current log each time a walk tests it.
struct RecordingTriangle : sh_triangle {
    static std::vector<const Shape*>* log;
    static void record(Shape* s, RayContext& rc)
    {
        if (log) log->push_back(s);
        intersectTwoSided(s, rc);
    }
    ShapeIntersectFn intersectFunction(ShapeObject*, uintptr_t, uintptr_t) override { return record; }
};
std::vector<const Shape*>* RecordingTriangle::log = nullptr;

struct LeafSpan {
    OctreeNode* leaf;
    float enter, exit;
};

void collectLeaves(OctreeNode* n, std::vector<OctreeNode*>& out)
{
    if (!n) return;
    if (n->isLeaf()) {
        out.push_back(n);
        return;
    }
    for (int i = 0; i < n->slotCount(); ++i) collectLeaves(n->slots()[i], out);
}

// What a walk must test, worked out from the tree's leaves alone: every leaf
// the ray crosses, in the order it enters them (slab distances), each with its
// own list and then the lists of those of its ancestors the ray had not yet
// entered, bottom up; the walk ends with the leaf whose exit lies at or beyond
// the nearest hit so far.
std::vector<const Shape*> expectedTests(const std::vector<OctreeNode*>& leaves, const Ray& r)
{
    std::vector<LeafSpan> spans;
    for (OctreeNode* l : leaves) {
        float enter = -RAY_FAR, exit = RAY_FAR;
        for (int a = 0; a < 3; ++a) {
            const float t0 = (l->box.lo[a] - r.o[a]) / r.d[a], t1 = (l->box.hi[a] - r.o[a]) / r.d[a];
            enter = std::max(enter, std::min(t0, t1));
            exit = std::min(exit, std::max(t0, t1));
        }
        if (exit > enter && exit > 0.0f) spans.push_back({l, enter, exit});
    }
    std::sort(spans.begin(), spans.end(), [](const LeafSpan& a, const LeafSpan& b) { return a.enter < b.enter; });
    std::vector<const Shape*> want;
    std::set<OctreeNode*> entered;
    float t = RAY_FAR;
    for (const LeafSpan& sp : spans) {
        for (OctreeNode* n = sp.leaf; n && entered.insert(n).second; n = n->parent) {
            ShapeListView l = n->list();
            if (!l) break;
            for (; *l; ++l) {
                want.push_back(*l);
                t = std::min(t, aloneT(*l, r));
            }
        }
        if (sp.exit >= t) break;
    }
    return want;
}

// The walk tests the same shapes in the same order as the leaf-by-leaf answer
// above, on trees with and without neighbour links, eager and lazy, with lists
// on inner nodes; rays start inside the tree so that every walk covers several
// leaves.
TEST(OctreeWalk, TestsTheShapesOfEachLeafInRayOrder)
{
    std::vector<std::unique_ptr<RecordingTriangle>> owned;  // outlives the group
    Scene scene;
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto add = [&](const Vec3f& a, const Vec3f& b, const Vec3f& c) {
        owned.emplace_back(new RecordingTriangle);
        owned.back()->setPoints(a, b, c);
        ASSERT_NE(scene.group->addObject(owned.back().get(), nullptr, nullptr, 0), nullptr);
        scene.shapes.push_back(owned.back().get());
    };
    for (int i = 0; i < 1200; ++i) {
        const Vec3f c{u(rng), u(rng), u(rng)};
        const float size = i % 40 == 0 ? 0.6f : 0.06f;
        add(c + size * Vec3f{u(rng), u(rng), u(rng)}, c + size * Vec3f{u(rng), u(rng), u(rng)},
            c + size * Vec3f{u(rng), u(rng), u(rng)});
    }
    // Big triangles across the middle keep lists on inner nodes.
    for (int i = 0; i < 6; ++i) {
        const float a = 0.9f * float(i);
        add(Vec3f{-1.5f * std::cos(a), -1.0f, -1.5f * std::sin(a)},
            Vec3f{1.5f * std::cos(a), -1.0f, 1.5f * std::sin(a)}, Vec3f{0.0f, 1.0f, 0.1f * float(i)});
    }
    std::vector<Ray> rays;
    for (int i = 0; i < 160; ++i)
        rays.push_back({Vec3f{0.9f * u(rng), 0.9f * u(rng), 0.9f * u(rng)}, Vec3f{u(rng), u(rng), u(rng)}});
    for (int flags : {0, OCT_LINKS | OCT_RELOCATABLE, int(OCT_LAZY), OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE}) {
        SCOPED_TRACE(flags);
        OctreeSettings st = settingsWith(flags);
        Octree o(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(o.init(testGroup(), 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        ts.octree = &o;
        std::vector<const Shape*> got;
        auto walk = [&](const Ray& r) {
            got.clear();
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = r.o;
            rc.direction = r.d;
            RecordingTriangle::log = &got;
            Octree::trace(&o, rc, RAY_FAR);
            RecordingTriangle::log = nullptr;
        };
        // A lazy tree is built where the rays go by a first pass.
        if (flags & OCT_LAZY)
            for (const Ray& r : rays) walk(r);
        std::vector<OctreeNode*> leaves;
        collectLeaves(o.rootNode(), leaves);
        int innerLists = 0, bad = 0;
        size_t tests = 0;
        for (OctreeNode* l : leaves)
            for (OctreeNode* n = l->parent; n && n != &o.placeholder.node; n = n->parent)
                innerLists += n->list() != nullptr;
        for (const Ray& r : rays) {
            walk(r);
            const std::vector<const Shape*> want = expectedTests(leaves, r);
            bad += got != want;
            tests += got.size();
        }
        EXPECT_EQ(bad, 0);
        EXPECT_GT(innerLists, 0);
        EXPECT_GT(tests, 10 * rays.size());
    }
}

// Flat-normal secondary rays take hits behind their origin; pass-through and
// visibility follow the closest-hit rules.
TEST(OctreeWalk, VisibilityDistances)
{
    Scene scene;
    scene.add({-1, -1, 9.999f}, {1, -1, 9.999f}, {0, 1, 9.999f});
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    Octree o(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = {0, 0, 0};
    rc.direction = {0, 0, 1};
    EXPECT_FALSE(Octree::isVisible(&o, rc, 10.0f));
    rc.initBare(&ts);
    rc.origin = {0, 0, 0};
    rc.direction = {0, 0, 1};
    EXPECT_TRUE(Octree::isVisible(&o, rc, 9.999f));
    // Pointing away from the box: nothing.
    rc.initBare(&ts);
    rc.origin = {0, 0, 20};
    rc.direction = {0, 0, 1};
    Octree::trace(&o, rc, RAY_FAR);
    EXPECT_EQ(rc.hitShape, nullptr);
    EXPECT_EQ(rc.hitObject, &ts.backgroundObject);
    EXPECT_EQ(rc.t, RAY_FAR);
}

// A start-leaf hint: the leaf that holds the origin (as a locate or a parent
// ray leaves it) gives the hits of an unhinted trace; with a start distance the
// hint is only a place to climb from, so even a leaf far from the ray changes
// nothing. Eager and lazy trees.
TEST(OctreeWalk, StartLeafHintKeepsHits)
{
    Scene scene;
    makeSoup(scene, 1500, 7);
    std::vector<Ray> rays = makeRays(400, 23, 1.2f);
    for (int flags : {0, int(OCT_LAZY), OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE}) {
        OctreeSettings st = settingsWith(flags);
        Octree o(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(o.init(testGroup(), 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        ts.octree = &o;
        auto trace = [&](const Ray& r, float tMin, bool locate, const float* other) {
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = r.o;
            rc.direction = r.d;
            rc.tMin = tMin;
            if (locate) {
                const float p[4] = {r.o.x, r.o.y, r.o.z, ts.time};
                rc.leaf = o.findLeaf(p);
            } else if (other) {
                rc.leaf = o.findLeaf(other);
            }
            Octree::trace(&o, rc, RAY_FAR);
            return Hit{rc.hitShape ? rc.t : RAY_FAR, rc.hitShape};
        };
        const float corner[4] = {-1.1f, -1.1f, -1.1f, 0.5f};
        const float farCorner[4] = {1.1f, 1.1f, 1.1f, 0.5f};
        int located = 0, bad = 0;
        for (size_t i = 0; i < rays.size(); ++i) {
            const Ray& r = rays[i];
            const Hit plain = trace(r, 0.0f, false, nullptr);
            const Box4f& b = o.bounds;
            const bool inside = r.o.x >= b.lo[0] && r.o.x <= b.hi[0] && r.o.y >= b.lo[1] && r.o.y <= b.hi[1] &&
                                r.o.z >= b.lo[2] && r.o.z <= b.hi[2];
            if (inside) {
                const Hit h = trace(r, 0.0f, true, nullptr);
                bad += h.t != plain.t || h.shape != plain.shape;
                ++located;
            }
            const Hit from = trace(r, 0.01f, false, nullptr);
            for (const float* c : {corner, farCorner}) {
                const Hit h = trace(r, 0.01f, false, c);
                bad += h.t != from.t || h.shape != from.shape;
            }
        }
        EXPECT_GT(located, 100) << "flags " << flags;
        EXPECT_EQ(bad, 0) << "flags " << flags;
    }
}

// Region updates, compaction and relinking keep the tree equivalent.
TEST(OctreeMaintenance, UpdateAndCompactKeepHits)
{
    Scene scene;
    makeSoup(scene, 1200, 21);
    std::vector<Ray> rays = makeRays(300, 5, 1.2f);
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    Octree o(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(o.init(nullptr, 4, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    std::vector<Hit> before, after;
    traceAll(o, rays, 1, before);

    // Invalidate a region in the middle, compacting at once.
    Box4f region{{-0.3f, -0.3f, -0.3f, 0.0f}, {0.3f, 0.3f, 0.3f, 1.0f}};
    ASSERT_EQ(o.update(region, nullptr, 0xFFFFFFFFu, 0, true), 1);
    traceAll(o, rays, 1, after);
    for (size_t i = 0; i < rays.size(); ++i) EXPECT_EQ(before[i].t, after[i].t) << i;

    // The whole bounds: the root is rebuilt from its collected shapes.
    Box4f all{{-RAY_FAR, -RAY_FAR, -RAY_FAR, 0.0f}, {RAY_FAR, RAY_FAR, RAY_FAR, 1.0f}};
    ASSERT_EQ(o.update(all, nullptr, 0xFFFFFFFFu, 0, false), 1);
    ASSERT_EQ(o.init(nullptr, 4, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 2);
    traceAll(o, rays, 2, after);
    for (size_t i = 0; i < rays.size(); ++i) EXPECT_EQ(before[i].t, after[i].t) << i;

    // Without a relocatable heap the tree cannot be updated.
    OctreeSettings st2 = settingsWith(OCT_LINKS);
    Octree fixed(&st2);
    ASSERT_EQ(fixed.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    EXPECT_EQ(fixed.update(region, nullptr, 0xFFFFFFFFu, 0, true), 0);
}

// Shapes added by a region update are found afterwards, eager and lazy.
TEST(OctreeMaintenance, UpdateInsertsShapes)
{
    for (int flags : {OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE}) {
        SCOPED_TRACE(flags);
        Scene scene;
        makeSoup(scene, 800, 29);
        std::vector<Ray> rays = makeRays(300, 9, 1.2f);
        OctreeSettings st = settingsWith(flags);
        Octree o(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(o.init(testGroup(), 4, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        std::vector<Hit> got;
        traceAll(o, rays, 2, got);

        Scene added;
        makeSoup(added, 150, 31);
        ObjectHolder* g2[1] = {added.group.get()};
        ObjectHolderList list{g2, 1};
        Box4f region{{-0.1f, -0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 0.1f, 1.0f}};
        ASSERT_EQ(o.update(region, &list, 0xFFFFFFFFu, 0, true), 1);

        Scene both;
        both.shapes = scene.shapes;
        both.shapes.insert(both.shapes.end(), added.shapes.begin(), added.shapes.end());
        traceAll(o, rays, 2, got);
        int mismatches = 0;
        for (size_t i = 0; i < rays.size(); ++i) {
            Hit w = oracle(both, rays[i]);
            mismatches += got[i].t != (w.shape ? w.t : RAY_FAR);
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A leaf on the outer face of the tree has a null link on that face; every
// link covers the leaf's face. Links are made on the calling thread, or by the
// thread group's workers subtree by subtree.
// A lazy build relinks only the leaves whose links led to the replaced
// unbuilt leaf: after rays have built much of the tree piece by piece, every
// leaf's links are those a full relink computes. Leaves of up to 16 shapes
// (the default), 2 (many small regions) and 32.
TEST(OctreeMaintenance, LazyBuildsLeaveTheLinksOfAFullRelink)
{
    Scene scene;
    makeTerrain(scene, 60);
    makeSoup(scene, 800, 8);
    for (float weight : {16.0f, 2.0f, 32.0f}) {
        SCOPED_TRACE(weight);
        OctreeSettings st = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
        st.min_leaf_weight = weight;
        Octree o(&st);
        ASSERT_TRUE(initAndWalk(o, scene, 1, 0, 0));
        std::vector<Ray> rays = makeRays(1500, 5, 1.2f);
        std::vector<Hit> hits;
        traceAll(o, rays, 1, hits);
        std::vector<std::pair<OctreeNode*, std::array<OctreeNode*, 6>>> links;
        int unbuilt = 0;
        std::function<void(OctreeNode*)> visit = [&](OctreeNode* n) {
            if (!n) return;
            unbuilt += n->kind == NODE_UNBUILT;
            if (n->kind == NODE_LINKED) {
                std::array<OctreeNode*, 6> l;
                for (int f = 0; f < 6; ++f) l[size_t(f)] = loadLink(n, f);
                links.emplace_back(n, l);
            }
            if (!n->isLeaf())
                for (int i = 0; i < n->slotCount(); ++i) visit(n->slots()[i]);
        };
        visit(o.root);
        ASSERT_GT(links.size(), size_t(200));
        EXPECT_GT(unbuilt, 0);  // built piece by piece, not all at once
        o.relinkAll();
        int differing = 0;
        for (auto& [leaf, before] : links)
            for (int f = 0; f < 6; ++f) differing += loadLink(leaf, f) != before[size_t(f)];
        EXPECT_EQ(differing, 0);
    }
}

// Rays on eight threads build neighbouring regions of a lazy tree at once, and
// each build links its new leaves while the others replace unbuilt leaves.
// Every link is null (outer face), the leaf itself (climb), or a built node of
// the tree as it stands: never an unbuilt leaf, which a build may replace and
// free while a link made beside it still leads there.
TEST(OctreeMaintenance, LinksOfALazyTreeBuiltOnManyThreadsLeadIntoTheTree)
{
    Scene scene;
    makeTerrain(scene, 120);
    makeSoup(scene, 400, 23);
    OctreeSettings lazy = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    ObjectHolder* g[1] = {scene.group.get()};
    const std::vector<Ray> rays = makeRays(4000, 91, 1.3f);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Octree o(&lazy);
        ASSERT_EQ(o.init(testGroup(), 8, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        std::vector<Hit> got;
        traceAll(o, rays, 8, got);
        std::set<OctreeNode*> inTree;
        std::vector<OctreeNode*> linked;
        std::function<void(OctreeNode*)> visit = [&](OctreeNode* n) {
            if (!n) return;
            inTree.insert(n);
            if (n->kind == NODE_LINKED) linked.push_back(n);
            if (!n->isLeaf())
                for (int i = 0; i < n->slotCount(); ++i) visit(n->slots()[i]);
        };
        visit(o.root);
        ASSERT_GT(linked.size(), size_t(500));
        int outside = 0, unbuilt = 0, climbs = 0;
        for (OctreeNode* leaf : linked)
            for (int f = 0; f < 6; ++f) {
                OctreeNode* l = loadLink(leaf, f);
                if (!l) continue;
                if (l == leaf) {
                    ++climbs;
                    continue;
                }
                if (!inTree.count(l)) ++outside;
                else if (l->kind == NODE_UNBUILT) ++unbuilt;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(unbuilt, 0);
        EXPECT_GT(climbs, 0);  // some neighbours are still unbuilt
    }
}

TEST(OctreeMaintenance, LinksCoverFaces)
{
    Scene scene;
    makeSoup(scene, 600, 4);
    for (EasyThreadsGroup* group : {static_cast<EasyThreadsGroup*>(nullptr), testGroup()}) {
        OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
        Octree o(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(o.init(group, group ? 8 : 2, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        int checked = 0;
        std::function<void(OctreeNode*)> visit = [&](OctreeNode* n) {
            if (!n) return;
            if (n->kind == NODE_LINKED) {
                for (int f = 0; f < 6; ++f) {
                    int a = f >> 1;
                    float coord = (f & 1) ? n->box.hi[a] : n->box.lo[a];
                    bool outer = coord == ((f & 1) ? o.bounds.hi[a] : o.bounds.lo[a]);
                    OctreeNode* l = loadLink(n, f);
                    EXPECT_EQ(outer, l == nullptr);
                    if (l) {
                        EXPECT_EQ((f & 1) ? l->box.lo[a] : l->box.hi[a], coord);
                        ++checked;
                    }
                }
                return;
            }
            if (!n->isLeaf())
                for (int i = 0; i < n->slotCount(); ++i) visit(n->slots()[i]);
        };
        visit(o.root);
        EXPECT_GT(checked, 0);
    }
}

// Bytes of a node record: header, slots or links, list.
size_t recordBytes(OctreeNode* n)
{
    if (!n->listOffset) return nodeListOffset(n->kind);
    return n->listOffset + n->list().bytes();
}

// Every child names its parent and its slot; counts the nodes.
int checkLinks(OctreeNode* n, int& bad)
{
    int count = 1;
    if (n->isLeaf()) return count;
    for (int i = 0; i < n->slotCount(); ++i)
        if (OctreeNode* c = n->slots()[i]) {
            bad += c->parent != n || (c->childIndex & n->kind) != i;
            count += checkLinks(c, bad);
        }
    return count;
}

// Records that follow each other in a depth-first walk of the tree but not in
// memory (a gap or a step back).
int layoutBreaks(OctreeNode* root, size_t* nodes)
{
    std::vector<OctreeNode*> order;
    std::function<void(OctreeNode*)> visit = [&](OctreeNode* n) {
        order.push_back(n);
        if (!n->isLeaf())
            for (int i = 0; i < n->slotCount(); ++i)
                if (OctreeNode* c = n->slots()[i]) visit(c);
    };
    visit(root);
    int breaks = 0;
    for (size_t i = 1; i < order.size(); ++i) {
        intptr_t d = reinterpret_cast<char*>(order[i]) - reinterpret_cast<char*>(order[i - 1]);
        breaks += !(d > 0 && size_t(d) <= recordBytes(order[i - 1]) + CompactingHeap::kItemHeader + 8);
    }
    *nodes = order.size();
    return breaks;
}

// Eight builders each fill heap blocks of their own, so each one's subtrees
// lie depth first in memory; compaction rewrites the whole tree depth first
// (children in slot order), each record right after the one before except
// where a new heap block starts, and leaves no garbage.
TEST(OctreeLayout, TreesLieDepthFirst)
{
    Scene scene;
    makeMesh(scene, 40);
    makeSoup(scene, 3000, 3);
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_RELOCATABLE);
    Octree o(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(o.init(testGroup(), 8, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    size_t nodes = 0;
    int built = layoutBreaks(o.root, &nodes);
    EXPECT_LT(size_t(built), nodes / 20) << nodes;
    std::vector<Ray> rays = makeRays(400, 23, 1.1f);
    std::vector<Hit> before, after;
    traceAll(o, rays, 2, before);

    o.compactNodes();
    o.relinkNeighbours(nullptr, nullptr);
    CompactingHeapStats hs;
    o.nodeHeap.stats(hs);
    EXPECT_LT(uint64_t(layoutBreaks(o.root, &nodes)), hs.blockCount);
    EXPECT_EQ(hs.garbageItems, 0u);
    EXPECT_EQ(hs.liveItems, nodes + 1);  // the nodes and the unbounded-shape list
    int bad = 0;
    checkLinks(o.root, bad);
    EXPECT_EQ(bad, 0);
    traceAll(o, rays, 2, after);
    for (size_t i = 0; i < rays.size(); ++i) {
        EXPECT_EQ(after[i].t, before[i].t) << i;
        EXPECT_EQ(after[i].shape, before[i].shape) << i;
    }
}

// Compacting a partly built lazy tree rewrites it in walk order around its
// unbuilt leaves; rays then finish building it and find the same hits.
TEST(OctreeLayout, CompactingALazyTreeKeepsItWhole)
{
    Scene scene;
    makeSoup(scene, 1500, 31);
    addCrossing(scene, 8);
    std::vector<Ray> first = makeRays(200, 3, 1.2f), more = makeRays(500, 41, 1.2f);
    std::vector<Hit> want;
    for (const Ray& r : more) want.push_back(oracle(scene, r));
    OctreeSettings st = settingsWith(OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE);
    Octree o(&st);
    ObjectHolder* g[1] = {scene.group.get()};
    ASSERT_EQ(o.init(testGroup(), 4, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    std::vector<Hit> got;
    traceAll(o, first, 4, got);
    Box4f region{{-0.2f, -0.2f, -0.2f, 0.0f}, {0.2f, 0.2f, 0.2f, 1.0f}};
    ASSERT_EQ(o.update(region, nullptr, 0xFFFFFFFFu, 0, true), 1);
    int bad = 0, unbuilt = 0;
    std::function<void(OctreeNode*)> count = [&](OctreeNode* n) {
        unbuilt += n->kind == NODE_UNBUILT;
        if (!n->isLeaf())
            for (int i = 0; i < n->slotCount(); ++i)
                if (OctreeNode* c = n->slots()[i]) count(c);
    };
    checkLinks(o.rootNode(), bad);
    count(o.rootNode());
    EXPECT_EQ(bad, 0);
    EXPECT_GT(unbuilt, 0);
    CompactingHeapStats hs;
    o.nodeHeap.stats(hs);
    EXPECT_EQ(hs.garbageItems, 0u);
    traceAll(o, more, 4, got);
    int mismatches = 0;
    for (size_t i = 0; i < more.size(); ++i)
        mismatches += got[i].t != (want[i].shape ? want[i].t : RAY_FAR);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
