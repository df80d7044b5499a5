// The vector kernels against their scalar forms: the four-triangle run and
// the octree descent must answer exactly what the one-at-a-time code answers,
// on every machine (the scalar form is built everywhere, the vector form
// wherever the compiler offers it).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"

namespace {

struct Soup {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    std::vector<Shape*> shapes;

    Shape* add(const Vec3f& a, const Vec3f& b, const Vec3f& c, bool frontOnly)
    {
        sh_triangle* t = frontOnly ? newTriangleSs(false, group->shapePool()) : newTriangle(false, group->shapePool());
        if (!t) return nullptr;
        t->setPoints(a, b, c);
        if (!group->addObject(t, nullptr, nullptr, 0)) return nullptr;
        shapes.push_back(t);
        return t;
    }
};

// Triangles around the origin that share corners (so rays aimed at a corner
// or an edge meet several at once), one in five of the other kind than the
// runs tested, so that runs end inside a group of four.
std::vector<Shape*> fan(Soup& s, std::mt19937& rng, int n, bool frontOnlyRuns = false)
{
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<Vec3f> corners;
    for (int i = 0; i < 6; ++i) corners.push_back({u(rng), u(rng), 2.0f + 0.5f * u(rng)});
    std::vector<Shape*> list;
    for (int i = 0; i < n; ++i) {
        const Vec3f& a = corners[rng() % corners.size()];
        const Vec3f& b = corners[rng() % corners.size()];
        const Vec3f c{u(rng), u(rng), 2.0f + 0.5f * u(rng)};
        Shape* t = s.add(a, b, c, (rng() % 5 == 0) != frontOnlyRuns);
        if (t) list.push_back(t);
    }
    list.push_back(nullptr);
    return list;
}

// Both kinds of run: two-sided triangles, and front-only ones (the mesh
// triangles), whose rays come from both sides so that facing decides too.
TEST(VectorKernels, TriangleRunMatchesScalarForm)
{
    struct Kind {
        const char* name;
        bool frontOnly;
        ShapeIntersectFn entry;
        int64_t (*vector)(Shape* const*, RayContext&);
        int64_t (*scalar)(Shape* const*, RayContext&);
    };
    const Kind kinds[] = {
        {"two-sided", false, sh_triangle::intersectTwoSided, sh_triangle::intersectRunTwoSided,
         sh_triangle::intersectRunTwoSidedScalar},
        {"front-only", true, sh_triangle::intersectFrontOnly, sh_triangle::intersectRunFrontOnly,
         sh_triangle::intersectRunFrontOnlyScalar},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        TraceState ts;
        ts.init(0, 0);
        int runs = 0, hits = 0, mismatches = 0;
        for (int scene = 0; scene < 40; ++scene) {
            Soup s;
            const std::vector<Shape*> list = fan(s, rng, 1 + scene % 11, kind.frontOnly);
            ASSERT_EQ(list.size(), size_t(1 + scene % 11) + 1);
            for (int r = 0; r < 200; ++r) {
                RayContext a;
                a.initBare(&ts);
                a.origin = {0.3f * u(rng), 0.3f * u(rng), -1.0f + 4.0f * float(r % 2)};
                // Every fourth ray aims exactly at a corner of the first triangle.
                Vec3f target{u(rng), u(rng), 2.0f};
                if (r % 4 == 0) target = static_cast<sh_triangle*>(list[0])->c0;
                a.direction = target - a.origin;
                a.tMin = r % 3 == 0 ? 0.5f : 0.0f;
                a.t = r % 5 == 0 ? 0.9f : RAY_FAR;
                a.nearDistance = r % 7 == 0 ? 1.0f : 0.0f;
                a.startSide = int8_t(r % 3 - 1);
                RayContext b = a;
                // Every start position along the list, so each run ends in every lane.
                for (size_t start = 0; start + 1 < list.size(); ++start) {
                    if (list[start]->intersectFn != kind.entry) continue;
                    const int64_t nv = kind.vector(list.data() + start, a);
                    const int64_t ns = kind.scalar(list.data() + start, b);
                    ++runs;
                    mismatches += nv != ns || a.t != b.t || a.hitShape != b.hitShape;
                }
                hits += a.hitShape != nullptr;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(runs, 10000);
        EXPECT_GT(hits, 1000);
    }
}

// Every point tried from the root: random points inside and outside the box,
// and points on the split planes (the corners of the leaves they lead to),
// where the comparisons' ">=" decides.
TEST(VectorKernels, OctreeDescentMatchesScalarForm)
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> u(-1.2f, 1.2f);
    std::uniform_real_distribution<float> time(0.0f, 1.0f);
    Soup s;
    for (int i = 0; i < 2000; ++i) {
        const Vec3f c{u(rng), u(rng), u(rng)};
        const float size = i % 40 == 0 ? 0.8f : 0.06f;
        s.add(c + size * Vec3f{u(rng), u(rng), u(rng)}, c + size * Vec3f{u(rng), u(rng), u(rng)},
              c + size * Vec3f{u(rng), u(rng), u(rng)}, false);
    }
    for (int flags : {0, int(OCT_LINKS), OCT_LINKS | OCT_RELOCATABLE, OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE}) {
        SCOPED_TRACE(flags);
        OctreeSettings st;
        octreeSettingsDefaults(st);
        st.flags = flags;
        Octree o(&st);
        ObjectHolder* g[1] = {s.group.get()};
        ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        OctreeNode* root = o.rootNode();
        ASSERT_NE(root, nullptr);
        int mismatches = 0, leaves = 0;
        for (int i = 0; i < 20000; ++i) {
            float p[4] = {u(rng), u(rng), u(rng), time(rng)};
            OctreeNode* leaf = root->find(p);
            mismatches += leaf != root->findScalar(p);
            if (!leaf) continue;
            ++leaves;
            // The leaf's corners lie on split planes of the levels above it.
            const float corner[4] = {i & 1 ? leaf->box.hi[0] : leaf->box.lo[0],
                                     i & 2 ? leaf->box.hi[1] : leaf->box.lo[1],
                                     i & 4 ? leaf->box.hi[2] : leaf->box.lo[2], p[3]};
            mismatches += root->find(corner) != root->findScalar(corner);
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(leaves, 10000);
    }
}

}  // namespace
