// Cones, paraboloids, ellipsoids, polygons, moving triangles and displaced
// shapes inside the octree: nearest hits at random ray times agree with
// testing every shape, eager and lazy, on one and eight threads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/motiontriangles.h"
#include "geometry/shapes/polygon.h"
#include "geometry/shapes/quadrics2.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "tests/geometry/octreeoracle.h"

namespace {

using testutil::bruteForce;
using testutil::Hit;

// The moving triangles hold a plain pointer to motion, so a filled Scene has to stay at one
// address for as long as its shapes are traced. Displacement maps sit behind unique_ptr because
// the vector grows while earlier shapes already point at their maps.
struct Scene {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    std::vector<Shape*> shapes;
    VmapMbNDim motion{4};
    std::vector<std::unique_ptr<DisplaceMap>> maps;

    // Records a shape for the brute-force side and adds it to the holder for the octree side, so
    // both see the same set. The ASSERTs return from keep alone; the caller carries on with its
    // next shape.
    void keep(Shape* s)
    {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(group->addObject(s, nullptr, nullptr, 0), nullptr);
        shapes.push_back(s);
    }
};

Mat3f randomFrame(std::mt19937& rng, bool elliptic)
{
    std::uniform_real_distribution<float> a(-3, 3), s(0.5f, 2.0f);
    Mat3f f = Mat3f::fromAngles(a(rng), a(rng), a(rng));
    // The first two rows get independent factors from 0.5 to 2 while the third keeps factor 1,
    // which makes the cross-section elliptic without altering the axis.
    if (elliptic) f.scaleRows(Vec3f{s(rng), s(rng), 1.0f});
    return f;
}

// The contents follow entirely from the seed and the sequence of draws. Adding, dropping or
// reordering a draw changes the shapes after it, and with them the tree whose recorded value
// FullTreeIsTheRecordedOne checks for seed 17.
void makeScene(Scene& s, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f), pos(0.0f, 1.0f);
    ShapePool& pool = s.group->shapePool();
    for (int i = 0; i < 60; ++i) {
        const Vec3f o{u(rng), u(rng), u(rng)};
        // Equal radii come up when i is a multiple of 4. Such an i is even, so these 15
        // straight-sided cases all go to cones and none to paraboloids.
        const float r0 = 0.02f + 0.1f * pos(rng), r1 = i % 4 == 0 ? r0 : 0.1f * pos(rng), h = 0.05f + 0.3f * pos(rng);
        if (i % 2 == 0) {
            sh_cone* c = newCone(pool);
            c->set(o, randomFrame(rng, i % 3 == 0), r0, r1, h);
            s.keep(c);
        } else {
            sh_paraboloid* p = newParaboloid(pool);
            p->set(o, randomFrame(rng, i % 3 == 0), r0, r1, h);
            s.keep(p);
        }
        const Mat3f f = randomFrame(rng, false);
        sh_ellipsoid* e = newEllipsoid(pool);
        // The half-axes are rows of an unscaled rotation, so they stay perpendicular while their
        // lengths vary separately between 0.02 and 0.12.
        e->set(Vec3f{u(rng), u(rng), u(rng)}, (0.02f + 0.1f * pos(rng)) * f.row(0), (0.02f + 0.1f * pos(rng)) * f.row(1),
               (0.02f + 0.1f * pos(rng)) * f.row(2));
        s.keep(e);
    }
    for (int i = 0; i < 60; ++i) {
        const Vec3f c{u(rng), u(rng), u(rng)};
        const Mat3f f = randomFrame(rng, false);
        const int n = 3 + i % 5;
        std::vector<Vec3f> pts;
        for (int k = 0; k < n; ++k) {
            const float a = float(k) * 6.2831853f / float(n);
            // Odd corners lie at 0.025 to 0.075 from the centre and even ones at 0.075 to 0.225,
            // so outlines with more than three corners can be concave. The angle grows by less
            // than half a turn per corner, which keeps them from crossing themselves.
            const float r = (k % 2 ? 0.05f : 0.15f) * (0.5f + pos(rng));
            pts.push_back(c + (r * std::cos(a)) * f.row(0) + (r * std::sin(a)) * f.row(1));
        }
        // The midpoint of the first edge becomes the second point, so the first three points give
        // a zero cross product. A normal taken from those alone would fail.
        if (i % 7 == 0) pts.insert(pts.begin() + 1, 0.5f * (pts[0] + pts[1]));  // collinear second point
        s.keep(newPolygon(pool, pts.data(), int32_t(pts.size())));
    }
    // Moving triangles, linear over the shutter.
    const int moving = 60;
    // Triangle i owns rows 3i to 3i+2, for example rows 15, 16 and 17 for i = 5.
    s.motion.resize(3, uint64_t(3 * moving));
    for (int i = 0; i < moving; ++i) {
        const Vec3f c{u(rng), u(rng), u(rng)};
        // Every fifth triangle stands still. Its velocity is still drawn and then multiplied by
        // zero, so the random sequence does not depend on the choice.
        const Vec3f v = (i % 5 == 0 ? 0.0f : 0.3f) * Vec3f{u(rng), u(rng), u(rng)};
        for (int k = 0; k < 3; ++k) {
            const Vec3f p0 = c + 0.15f * Vec3f{u(rng), u(rng), u(rng)};
            for (int smp = 0; smp < 4; ++smp) {
                // Samples 0 to 3 stand for times -1, 0, 1 and 2. With v.x = 0.3 the offsets in x
                // are -0.3, 0, 0.3 and 0.6, and the shutter covers the middle two.
                const Vec3f p = p0 + float(smp - 1) * v;
                const double d[3] = {p.x, p.y, p.z};
                s.motion.setValue(uint64_t(3 * i + k), smp, d);
            }
        }
        sh_mbtriangle* t;
        // Sixty triangles give ten of each kind, two of them still, because the cycles of 6 and 5
        // share no factor.
        switch (i % 6) {
        case 0: t = newMbTriangle(pool); break;
        case 1: t = newMbTriangleSs(pool); break;
        case 2: t = newUvMbTriangle(pool); break;
        case 3: t = newUvMbTriangleSs(pool); break;
        case 4: t = newIntMbTriangle(pool); break;
        default: t = newIntMbTriangleSs(pool); break;
        }
        ASSERT_NE(t, nullptr);
        t->map = &s.motion;
        for (int k = 0; k < 3; ++k) t->index[k] = uint64_t(3 * i + k);
        s.keep(t);
    }
    // Displaced quads and triangles over maps of several sizes.
    for (int i = 0; i < 24; ++i) {
        // Widths run from 2 to 8. (i * 3) % 6 is 0 for even i and 3 for odd i, so quads get height
        // 2 and triangles height 5.
        const int w = 2 + i % 7, h = 2 + (i * 3) % 6;
        s.maps.emplace_back(new DisplaceMap);
        DisplaceMap* m = s.maps.back().get();
        m->setSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m->setPixelGray(x, y, pos(rng));
        const Vec3f c{u(rng), u(rng), u(rng)};
        const Mat3f f = randomFrame(rng, false);
        const Vec3f a = 0.3f * f.row(0), b = 0.3f * f.row(1), off = (0.05f + 0.1f * pos(rng)) * f.row(2);
        if (i % 2 == 0) {
            // Base corners go round the quad first, then the same corners in the same order moved
            // by off.
            const Vec3f p[8] = {c, c + a, c + a + b, c + b, c + off, c + a + off, c + a + b + off, c + b + off};
            ShpDisplaceQuad* q = newDisplaceQuad(pool);
            ASSERT_NE(q, nullptr);
            ASSERT_TRUE(q->setup(m, p, i % 4 == 0, i % 3 != 0));
            s.keep(q);
        } else {
            const Vec3f p[6] = {c, c + a, c + b, c + off, c + a + off, c + b + off};
            // The three ranges keep the triangle open in texture space: twice its signed area is
            // at least 0.4 * 0.5 - 0.3 * 0.2 = 0.14, whatever is drawn.
            const float uv[3][2] = {{0.1f * pos(rng), 0.1f * pos(rng)}, {0.5f + 0.5f * pos(rng), 0.2f * pos(rng)},
                                    {0.3f * pos(rng), 0.6f + 0.4f * pos(rng)}};
            ShpDisplaceTriangle* t = newDisplaceTriangle(pool);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->setup(m, p, uv, i % 4 == 1, i % 3 != 0));
            s.keep(t);
        }
    }
    // Degenerate shapes stay out of the tree.
    sh_cone* flat = newCone(pool);
    flat->set({0, 0, 0}, Mat3f::identity(), 1, 1, 0);
    s.keep(flat);
    const Vec3f line[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    s.keep(newPolygon(pool, line, 3));
    s.keep(newTestShape(pool));
}

struct Query {
    Vec3f o, d;
    float time;
};

// The time is written into the caller's TraceState, so a state shared by two contexts holds the
// time of the later query only.
RayContext contextOf(const Query& q, TraceState* ts)
{
    ts->time = q.time;
    RayContext rc;
    rc.initBare(ts);
    rc.origin = q.o;
    rc.direction = q.d;
    // The interval is set after initBare, so these limits stand whatever that call stored.
    rc.tMin = 0.0f;
    rc.t = RAY_FAR;
    return rc;
}

std::vector<Query> makeQueries(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f), t(0.0f, 1.0f);
    std::vector<Query> qs;
    for (int i = 0; i < n; ++i) {
        Query q;
        // A third of the rays start outside the cloud of shapes and look along +z; the others
        // start in or near it, where a ray may begin inside a shape.
        if (i % 3 == 0) {
            q.o = Vec3f{u(rng) * 0.5f, u(rng) * 0.5f, -4.0f};
            q.d = Vec3f{u(rng) * 0.3f, u(rng) * 0.3f, 1.0f};
        } else {
            q.o = Vec3f{u(rng) * 1.2f, u(rng) * 1.2f, u(rng) * 1.2f};
            q.d = Vec3f{u(rng), u(rng), u(rng)};
            // Two zero components exercise axis-parallel traversal. The random direction is drawn
            // first and then replaced, so later queries do not shift.
            if (i % 13 == 0) q.d = Vec3f{1, 0, 0};
        }
        // A fifth of the rays sit exactly on the ends of the shutter, which random draws would
        // hardly ever hit.
        q.time = i % 10 == 0 ? 0.0f : (i % 10 == 1 ? 1.0f : t(rng));
        qs.push_back(q);
    }
    return qs;
}

TEST(MoreShapesInOctree, NearestHitsMatchBruteForce)
{
    Scene scene;
    makeScene(scene, 17);
    const std::vector<Query> qs = makeQueries(3000, 19);
    std::vector<Hit> want;
    int hits = 0;
    for (const Query& q : qs) {
        want.push_back(bruteForce(scene, q));
        hits += want.back().shape != nullptr;
    }
    // More than 600 of the 3000 rays have to hit; otherwise agreement would mostly mean that both
    // sides found nothing.
    ASSERT_GT(hits, int(qs.size()) / 5);
    // Every family takes part in the answers.
    std::map<int, int> byType;
    for (const Hit& h : want)
        if (h.shape) ++byType[h.shape->typeId()];
    for (int type : {11, 12, 16, 42, 28, 29, 32, 33, 34, 35, 36, 37}) EXPECT_GT(byType[type], 0) << "type " << type;
    testutil::expectOctreeAgrees(scene, qs, want,
                                 {0, int(OCT_LAZY), int(OCT_LINKS | OCT_RELOCATABLE), int(OCT_LINKS | OCT_COPY)});
}

// Fast moving small triangles, so many that cells split in time too.
void makeMovingScene(Scene& s, int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    s.motion.resize(3, uint64_t(3 * n));
    for (int i = 0; i < n; ++i) {
        const Vec3f c{u(rng), u(rng), u(rng)};
        // The path can reach 0.4 along an axis while corners lie within 0.03 of the centre, so the
        // box of a full sweep is mostly empty and splitting time pays off.
        const Vec3f v = 0.4f * Vec3f{u(rng), u(rng), u(rng)};
        for (int k = 0; k < 3; ++k) {
            const Vec3f p0 = c + 0.03f * Vec3f{u(rng), u(rng), u(rng)};
            for (int smp = 0; smp < 4; ++smp) {
                const Vec3f p = p0 + float(smp - 1) * v;
                const double d[3] = {p.x, p.y, p.z};
                s.motion.setValue(uint64_t(3 * i + k), smp, d);
            }
        }
        sh_mbtriangle* t = i % 2 ? newMbTriangle(s.group->shapePool()) : newUvMbTriangle(s.group->shapePool());
        ASSERT_NE(t, nullptr);
        t->map = &s.motion;
        for (int k = 0; k < 3; ++k) t->index[k] = uint64_t(3 * i + k);
        s.keep(t);
    }
}

// Searches depth first and stops at the first node with bit 8 in its kind. Empty slots are passed
// down as null and answered by the first check.
bool splitsInTime(OctreeNode* n)
{
    if (!n || n->isLeaf()) return false;
    if (n->kind & 8) return true;
    for (int i = 0; i < n->slotCount(); ++i)
        if (splitsInTime(n->slots()[i])) return true;
    return false;
}

// Moving triangles (children in time), displaced shapes, quadrics and
// polygons: the cells of the full tree are the recorded ones; and so are
// those of a tree whose cells split in time.
TEST(MoreShapesInOctree, FullTreeIsTheRecordedOne)
{
    Scene scene;
    makeScene(scene, 17);
    testutil::expectRecordedTree(scene, 0xd4489aefec1aa63cull);

    Scene moving;
    makeMovingScene(moving, 800, 23);
    OctreeSettings st;
    octreeSettingsDefaults(st);
    st.flags = OCT_LINKS | OCT_RELOCATABLE;
    Octree oct(&st);
    ObjectHolder* g[1] = {moving.group.get()};
    ASSERT_EQ(oct.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    // Without this check the recorded value below could match a tree that never split in time, and
    // that case would go untested.
    EXPECT_TRUE(splitsInTime(oct.rootNode()));
    testutil::expectRecordedTree(moving, 0x54b602b6c92d26d5ull);
}

}  // namespace
