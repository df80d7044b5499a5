// Triangle shapes and the intersection helpers: the ray contract, the
// watertight edge rule, hit completion, sampling and the box-overlap tests.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/scene/objectholder.h"
#include "tests/geometry/shapefixture.h"

namespace {

struct Fixture : testutil::ShapeFixture {
    template <class T>
    T* bound(T* t)
    {
        group.addObject(t, nullptr, nullptr, 0);
        return t;
    }
};

TEST(Triangles, RayContract)
{
    Fixture f;
    sh_triangle* t = f.bound(newTriangle(false, f.group.shapePool()));
    t->setPoints({0, 0, 5}, {1, 0, 5}, {0, 1, 5});
    struct Case {
        float tMin, t;
        bool hit;
    } cases[] = {{0, RAY_FAR, true}, {5, RAY_FAR, false}, {0, 5, false}, {4.999f, 5.001f, true}};
    for (const Case& c : cases) {
        RayContext rc = f.ray({0.2f, 0.2f, 0}, {0, 0, 1});
        rc.tMin = c.tMin;
        rc.t = c.t;
        t->intersectFn(t, rc);
        EXPECT_EQ(rc.hitShape == t, c.hit) << c.tMin << " " << c.t;
        if (c.hit) {
            EXPECT_EQ(rc.t, 5.0f);
        }
    }
    // A ray in the triangle's plane never hits it.
    RayContext inPlane = f.ray({-1, 0.2f, 5}, {1, 0, 0});
    t->intersectFn(t, inPlane);
    EXPECT_EQ(inPlane.hitShape, nullptr);
}

TEST(Triangles, SidesAndNearRule)
{
    Fixture f;
    sh_triangle* two = f.bound(newTriangle(false, f.group.shapePool()));
    sh_triangle_ss* one = f.bound(newTriangleSs(false, f.group.shapePool()));
    // Counter-clockwise seen from -z: the front faces -z.
    for (sh_triangle* t : {static_cast<sh_triangle*>(two), static_cast<sh_triangle*>(one)})
        t->setPoints({0, 0, 1}, {0, 1, 1}, {1, 0, 1});
    EXPECT_FLOAT_EQ(two->N.z, -1.0f);
    for (float dir : {1.0f, -1.0f}) {
        RayContext a = f.ray({0.2f, 0.2f, 1 - dir}, {0, 0, dir});
        two->intersectFn(two, a);
        EXPECT_EQ(a.hitShape, two);
        RayContext b = f.ray({0.2f, 0.2f, 1 - dir}, {0, 0, dir});
        one->intersectFn(one, b);
        EXPECT_EQ(b.hitShape == one, dir > 0) << "front-only from the back";
    }
    // startSide 2 rejects a near hit on a face turned along the ray; 0 accepts it.
    for (int8_t side : {int8_t(2), int8_t(0)}) {
        RayContext rc = f.ray({0.2f, 0.2f, 1.5f}, {0, 0, -1});  // denominator N.d > 0
        rc.nearDistance = 1.0f;
        rc.startSide = side;
        two->intersectFn(two, rc);
        EXPECT_EQ(rc.hitShape == two, side == 0);
    }
}

// The four-at-a-time run gives exactly what calling each triangle's entry in
// list order gives: nearest t, the first of equal hits, the near rule, and it
// stops at the first shape of another kind.
TEST(Triangles, RunOfFourMatchesOneByOne)
{
    Fixture f;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<sh_triangle*> pool;
    for (int i = 0; i < 40; ++i) {
        sh_triangle* t = f.bound(newTriangle(false, f.group.shapePool()));
        Vec3f c{u(rng) * 0.3f, u(rng) * 0.3f, 2.0f + u(rng)};
        if (i % 7 == 3) {
            t->setPoints(pool.back()->c0, pool.back()->c1, pool.back()->c2);  // an exact tie
        } else {
            t->setPoints(c + Vec3f{u(rng), u(rng), u(rng) * 0.2f}, c + Vec3f{u(rng), u(rng), u(rng) * 0.2f},
                         c + Vec3f{u(rng), u(rng), u(rng) * 0.2f});
        }
        pool.push_back(t);
    }
    sh_triangle_ss* other = f.bound(newTriangleSs(false, f.group.shapePool()));
    other->setPoints({-5, -5, 0.5f}, {5, -5, 0.5f}, {0, 5, 0.5f});
    int hits = 0, runs = 0;
    for (int r = 0; r < 3000; ++r) {
        // Lists of 1 to 9 triangles, some ending in a shape of another kind.
        std::vector<Shape*> list;
        int n = 1 + r % 9;
        for (int i = 0; i < n; ++i) list.push_back(pool[size_t(rng() % pool.size())]);
        if (r % 3 == 0) list.push_back(other);
        list.push_back(nullptr);
        Vec3f o{u(rng) * 0.5f, u(rng) * 0.5f, u(rng) * 0.5f};
        Vec3f d{u(rng) * 0.3f, u(rng) * 0.3f, r % 5 == 0 ? -1.0f : 1.0f};
        RayContext a = f.ray(o, d), b = f.ray(o, d);
        for (RayContext* rc : {&a, &b}) {
            rc->tMin = r % 4 == 0 ? 1.5f : 0.0f;
            rc->t = r % 6 == 0 ? 2.2f : RAY_FAR;
            rc->nearDistance = r % 8 == 0 ? 2.0f : 0.0f;
            rc->startSide = int8_t(r % 8 == 0 ? 1 : 0);
        }
        int64_t want = 0;
        for (; list[size_t(want)] && list[size_t(want)]->intersectFn == sh_triangle::intersectTwoSided; ++want)
            list[size_t(want)]->intersectFn(list[size_t(want)], a);
        EXPECT_EQ(sh_triangle::intersectRunTwoSided(list.data(), b), want);
        EXPECT_EQ(a.hitShape, b.hitShape) << r;
        EXPECT_EQ(a.t, b.t) << r;
        hits += a.hitShape != nullptr;
        runs += want >= 4;
    }
    EXPECT_GT(hits, 300);
    EXPECT_GT(runs, 300);
}

// A triangulated grid with both diagonals: rays through every vertex, every
// edge and every interior point are never lost between neighbours.
TEST(Triangles, WatertightGrid)
{
    Fixture f;
    const int n = 6;
    std::vector<sh_triangle*> tris;
    auto P = [](int i, int j) { return Vec3f{0.37f * float(i) - 1.1f, 0.29f * float(j) - 0.9f, 2.0f + 0.01f * float(i * j)}; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            sh_triangle* a = f.bound(newTriangle(false, f.group.shapePool()));
            sh_triangle* b = f.bound(newTriangle(false, f.group.shapePool()));
            if ((i + j) & 1) {
                a->setPoints(P(i, j), P(i + 1, j), P(i + 1, j + 1));
                b->setPoints(P(i, j), P(i + 1, j + 1), P(i, j + 1));
            } else {
                a->setPoints(P(i, j), P(i + 1, j), P(i, j + 1));
                b->setPoints(P(i + 1, j), P(i + 1, j + 1), P(i, j + 1));
            }
            tris.push_back(a);
            tris.push_back(b);
        }
    std::vector<Vec3f> origins = {{0.1f, 0.05f, -3}, {-2, 1, -1}, {0, 0, 8}};
    int lost = 0, probes = 0;
    for (const Vec3f& o : origins)
        for (int i = 1; i < n; ++i)
            for (int j = 1; j < n; ++j)
                for (int k = 0; k < 4; ++k) {
                    // Vertex, edge midpoints along both grid lines, and a diagonal point.
                    Vec3f target = k == 0   ? P(i, j)
                                   : k == 1 ? (P(i, j) + P(i + 1, j)) * 0.5f
                                   : k == 2 ? (P(i, j) + P(i, j + 1)) * 0.5f
                                            : (P(i, j) + P(i + 1, j + 1)) * 0.5f;
                    if (k && (i == n - 1 || j == n - 1)) continue;
                    RayContext rc = f.ray(o, target - o);
                    for (sh_triangle* t : tris) t->intersectFn(t, rc);
                    ++probes;
                    lost += rc.hitShape == nullptr;
                }
    EXPECT_GT(probes, 100);
    EXPECT_EQ(lost, 0);
}

TEST(Triangles, HitCompletionAndPhongFlag)
{
    Fixture f;
    sh_uvtriangle* uv = f.bound(newUvTriangle(false, f.group.shapePool()));
    uv->setup({0, 0, 3}, {1, 0, 3}, {0, 1, 3}, 77);
    sh_inttriangle* it = f.bound(newIntTriangle(true, f.group.shapePool()));
    it->setup({0, 0, 3}, {1, 0, 3}, {0, 1, 3}, 78);
    it->vn0 = {0, 0, 1};
    it->vn1 = {1, 0, 1};
    it->vn2 = {0, 0, 0};
    it->normalizeNormals();
    EXPECT_EQ(it->vn2.x, 1.0f);  // a zero normal becomes (1, 0, 0)

    RayContext rc = f.ray({0.25f, 0.25f, 0}, {0, 0, 1});
    uv->intersectFn(uv, rc);
    ASSERT_EQ(rc.hitShape, uv);
    rc.finishHit();
    EXPECT_EQ(rc.hitObject, uv->owner);
    EXPECT_NEAR(rc.u, 0.5f, 1e-6f);   // weight of c0
    EXPECT_NEAR(rc.v, 0.25f, 1e-6f);  // weight of c1
    EXPECT_EQ(rc.hitAttribute, 77u);
    EXPECT_TRUE(rc.flags & RC_FLAT_NORMAL);

    RayContext rp = f.ray({0.25f, 0.25f, 0}, {0, 0, 1});
    it->intersectFn(it, rp);
    ASSERT_EQ(rp.hitShape, it);
    rp.finishHit();
    EXPECT_FALSE(rp.flags & RC_FLAT_NORMAL);
    EXPECT_EQ(it->typeId(), TYPE_INTTRIANGLE);
    EXPECT_NEAR(length(rp.shadingNormal), 1.0f, 1e-6f);
}

// Vertex normals that cancel at the hit point: the shading normal falls back
// to the face normal and its derivatives stay finite.
TEST(Triangles, CancellingVertexNormalsKeepDifferentialsFinite)
{
    Fixture f;
    sh_inttriangle* it = f.bound(newIntTriangle(false, f.group.shapePool()));
    it->setup({1, 0, 3}, {0, 1, 3}, {0, 0, 3}, 5);
    it->vn0 = {0, 0, 1};
    it->vn1 = {0, 0, -1};
    it->vn2 = {0, 0, 1};
    struct {
        RayContext rc;
        RayDifferentials d;
    } r;
    r.rc = f.ray({0.25f, 0.5f, 0}, {0, 0, 1});
    r.rc.flags |= RC_DIFFERENTIALS;
    r.d = RayDifferentials{};
    r.d.dPdx = {0.01f, 0, 0};
    r.d.dPdy = {0, 0.01f, 0};
    it->intersectFn(it, r.rc);
    ASSERT_EQ(r.rc.hitShape, it);
    r.rc.finishHit();
    EXPECT_EQ(r.rc.shadingNormal, it->N);
    for (const Vec3f& v : {r.d.dNdx, r.d.dNdy})
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(Triangles, MeasuresAndOrder)
{
    Fixture f;
    sh_triangle* t = f.bound(newTriangle(false, f.group.shapePool()));
    t->setPoints({0, 0, 0}, {3, 0, 0}, {0, 4, 0});
    EXPECT_FLOAT_EQ(t->area(), 6.0f);
    float e[3];
    t->boundExtents(e);
    EXPECT_FLOAT_EQ(e[0], 5.0f);
    EXPECT_FLOAT_EQ(e[1], 2.4f);
    EXPECT_EQ(e[2], 0.0f);
    EXPECT_EQ(t->kindFlags(), 15u);
    EXPECT_EQ(triangleCornerOrder({0, 0, 0}, {10, 0, 0}, {0, 1, 0}) & 0xff, 1u);

    PathVertex v{};
    float density = t->samplePointAt(v, 0.75f, 0.75f);
    EXPECT_FLOAT_EQ(density, 1.0f / 6.0f);
    Vec3f want = 0.25f * Vec3f{0, 0, 0} + 0.25f * Vec3f{3, 0, 0} + 0.5f * Vec3f{0, 4, 0};
    EXPECT_EQ(v.position, want);

    int32_t dims[2];
    int64_t np = t->tessellate(nullptr, dims, 1.0f);
    ASSERT_GT(np, 0);
    std::vector<TessPatch> patches(static_cast<size_t>(np));
    t->tessellate(patches.data(), dims, 1.0f);
    float sum = 0;
    for (const TessPatch& p : patches) sum += p.area;
    EXPECT_NEAR(std::fabs(sum), 6.0f, 1e-3f);

    sh_triangle copy;
    EXPECT_EQ(t->copyTo(&copy), int64_t(sizeof(sh_triangle)));
    EXPECT_EQ(copy.c1, t->c1);
}

// The uv classes keep their 64-bit shape id in two halves placed after the
// base record's floats, and the area is worked out when asked: every path
// that hands the id on gives back all 64 bits (a copy of the record too), the
// interpolated normals after the id stay intact, and the sampling density and
// the extents use the area of the corners.
TEST(Triangles, WideShapeIdsAndAreasSurviveTheCompactRecord)
{
    Fixture f;
    ShapePool& pool = f.group.shapePool();
    const uint64_t id = 0x89ABCDEF01234567ull;
    struct Case {
        const char* name;
        sh_uvtriangle* t;
        bool interpolated;
    } cases[] = {{"uv", newUvTriangle(false, pool), false},
                 {"uv single-sided", newUvTriangleSs(true, pool), false},
                 {"interpolated", newIntTriangle(false, pool), true},
                 {"interpolated single-sided phong", newIntTriangleSs(true, pool), true}};
    const Vec3f vn[3] = {normalize(Vec3f{0.2f, 0.1f, -1}), normalize(Vec3f{-0.3f, 0, -1}), normalize(Vec3f{0, 0.4f, -1})};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.t, nullptr);
        f.bound(c.t);
        // Corners seen from the ray's origin counter-clockwise: the front faces it.
        c.t->setup({0, 0, 3}, {0, 2, 3}, {2, 0, 3}, id);
        if (c.interpolated) {
            auto* it = static_cast<sh_inttriangle*>(c.t);
            it->vn0 = vn[0];
            it->vn1 = vn[1];
            it->vn2 = vn[2];
        }
        EXPECT_EQ(uint64_t(c.t->shapeId), id);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(c.t->shapeData()), uintptr_t(id));

        RayContext rc = f.ray({0.5f, 0.5f, 0}, {0, 0, 1});
        c.t->intersectFn(c.t, rc);
        ASSERT_EQ(rc.hitShape, c.t);
        rc.finishHit();
        EXPECT_EQ(rc.hitAttribute, id);
        if (c.interpolated) {
            // b0 = 0.5, b1 = 0.25 at (0.5, 0.5): the normals' blend.
            const Vec3f n = rc.u * vn[0] + rc.v * vn[1] + (1.0f - rc.u - rc.v) * vn[2];
            EXPECT_EQ(rc.shadingNormal, n * (1.0f / length(n)));
        }

        PathVertex v{};
        EXPECT_FLOAT_EQ(c.t->samplePointAt(v, 0.25f, 0.25f), 0.5f);  // area 2
        EXPECT_EQ(v.data, id);

        // A byte copy of the record is the same shape.
        alignas(16) unsigned char copy[sizeof(sh_inttriangle)];
        ASSERT_LE(c.t->byteSize(), int64_t(sizeof copy));
        EXPECT_EQ(c.t->copyTo(copy), c.t->byteSize());
        auto* k = reinterpret_cast<sh_uvtriangle*>(copy);
        EXPECT_EQ(uint64_t(k->shapeId), id);
        EXPECT_EQ(k->d, c.t->d);
        if (c.interpolated) {
            EXPECT_EQ(reinterpret_cast<sh_inttriangle*>(copy)->vn2, vn[2]);
        }
    }

    // Areas from the corners: a right triangle, a flat one and one without area.
    struct AreaCase {
        Vec3f a, b, c;
        float area, inverse, height;
    } areas[] = {{{0, 0, 0}, {3, 0, 0}, {0, 4, 0}, 6.0f, 1.0f / 6.0f, 2.4f},
                 {{0, 0, 0}, {10, 0, 0}, {5, 0.5f, 0}, 2.5f, 0.4f, 0.5f},
                 {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, 0.0f, 0.0f, 0.0f}};
    for (const AreaCase& c : areas) {
        sh_triangle* t = f.bound(newTriangle(false, pool));
        t->setPoints(c.a, c.b, c.c);
        EXPECT_NEAR(t->area(), c.area, c.area * 2e-3f);
        EXPECT_EQ(t->inverseArea(nullptr), t->area() != 0.0f ? 1.0f / t->area() : 0.0f);
        if (c.inverse > 0.0f) {
            EXPECT_NEAR(t->inverseArea(nullptr), c.inverse, c.inverse * 2e-3f);
        }
        float e[3];
        t->boundExtents(e);
        EXPECT_NEAR(e[1], c.height, c.height * 2e-3f + 1e-6f);
    }
}

// A patch size too small for the triangle (zero, denormal, or huge corners)
// still gives positive dimensions and a count that matches them; only a
// triangle without area gives no patches (and leaves the dimensions alone).
TEST(Triangles, TessellationCountsStayInRange)
{
    struct Case {
        Vec3f a, b, c;
        float size;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}, 0.0f},
        {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}, 1e-38f},
        {{0, 0, 0}, {3e38f, 0, 0}, {0, 3e38f, 0}, 1.0f},
        {{-1e30f, 0, 0}, {1e30f, 0, 0}, {0, 1e30f, 0}, 1e-30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        sh_triangle t;
        t.setPoints(c.a, c.b, c.c);
        int32_t dims[2] = {-7, -7};
        int64_t n = t.tessellate(nullptr, dims, c.size);
        EXPECT_GT(dims[0], 1);
        EXPECT_GT(dims[1], 1);
        EXPECT_EQ(n, int64_t(dims[0]) * dims[1]);
    }
    sh_triangle flat;
    flat.setPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    int32_t dims[2] = {-7, -7};
    EXPECT_EQ(flat.tessellate(nullptr, dims, 0.1f), 0);
    EXPECT_EQ(dims[0], -7);
    EXPECT_EQ(dims[1], -7);
}

// Leaves non-zero bytes in the stack below the caller's frame, where the
// frames of the caller's next calls (and their locals) will lie. Without the
// address sanitizer's guard zones the array reaches up to the frame's top.
__attribute__((noinline, no_sanitize_address)) void scribbleStack()
{
    volatile float junk[4096];
    for (int i = 0; i < 4096; ++i) junk[i] = 1000.0f + 7.0f * float(i);  // no two alike
    (void)junk[0];
}

// A shape without bounds has no extents: the base answers zeros, never
// whatever lay on the stack where its box is made.
TEST(ShapeBase, ExtentsOfAnUnboundedShapeAreZero)
{
    struct Unbounded : Shape {
        void intersect(RayContext&) override {}
    };
    Unbounded u;
    float e[3] = {-1, -1, -1};
    // A first call lets the sanitizer runtime's checks of the call settle,
    // so nothing but the scribble runs below this frame before the second.
    u.boundExtents(e);
    scribbleStack();
    u.boundExtents(e);
    EXPECT_EQ(e[0], 0.0f);
    EXPECT_EQ(e[1], 0.0f);
    EXPECT_EQ(e[2], 0.0f);
}

TEST(IntersectHelpers, BoxOverlap)
{
    PrismFace f{{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {0, 0, 0}, 0};
    facePlane(f);
    Box3f below{{0, 0, 0}, {1, 1, 1}};      // the face lies in the box's top side
    Box3f above{{0.2f, 0.2f, 1.5f}, {2, 2, 2}};
    Box3f pierced{{0.1f, 0.1f, 0.5f}, {0.2f, 0.2f, 1.5f}};  // no corner inside, face crosses it
    Box3f beside{{0.8f, 0.8f, 0.5f}, {2, 2, 1.5f}};         // beyond the hypotenuse
    EXPECT_TRUE(triangleOverlapsBox(f, below));
    EXPECT_FALSE(triangleOverlapsBox(f, above));
    EXPECT_TRUE(triangleOverlapsBox(f, pierced));
    EXPECT_FALSE(triangleOverlapsBox(f, beside));

    PrismFace bad{{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 0};
    EXPECT_FALSE(faceIsUsable(bad));
}

// The prepared test must give the unprepared one's answer for every pair,
// the close calls included: corners on a coarse lattice against boxes on the
// same lattice (faces, edges and corners that touch), octree-like halvings,
// degenerate faces (repeated or collinear corners, so a NaN normal), faces
// that take no part (offset RAY_FAR), faces in axis planes (normals with
// zero components) and boxes too long for a float edge length.
TEST(IntersectHelpers, PreparedBoxOverlapAnswersAsTheTest)
{
    std::mt19937 rng(7);
    auto lattice = [&](int steps) { return float(int(rng() % uint32_t(2 * steps + 1)) - steps) / 8.0f; };
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(rng() % 1000003u) / 1000003.0f; };
    std::vector<PrismFace> faces;
    for (int i = 0; i < 400; ++i) {
        PrismFace f{};
        const int kind = i % 8;
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a) f.c[k][a] = kind < 4 ? lattice(12) : uniform(-1.5f, 1.5f);
        if (kind == 1) f.c[2] = f.c[0];                                   // repeated corner
        if (kind == 2) f.c[2] = f.c[0] + 2.0f * (f.c[1] - f.c[0]);        // collinear
        if (kind == 3 || kind == 5) f.c[0].z = f.c[1].z = f.c[2].z;       // in an axis plane
        facePlane(f);
        if (kind == 6) f.offset = RAY_FAR;
        faces.push_back(f);
    }
    std::vector<Box3f> boxes;
    for (int i = 0; i < 300; ++i) {
        Box3f b;
        for (int a = 0; a < 3; ++a) {
            float x = i % 2 ? lattice(12) : uniform(-1.5f, 1.5f), y = i % 2 ? lattice(12) : uniform(-1.5f, 1.5f);
            if (x > y) std::swap(x, y);
            if (i % 7 == 0) y = x;  // flat box
            b.lo[a] = x;
            b.hi[a] = y;
        }
        boxes.push_back(b);
    }
    // The children of a cell, halved again and again, as the build asks.
    Box3f cell{{-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}};
    for (int level = 0; level < 6; ++level) {
        for (int c = 0; c < 8; ++c) {
            Box3f k;
            for (int a = 0; a < 3; ++a) {
                const float mid = (cell.lo[a] + cell.hi[a]) * 0.5f;
                k.lo[a] = (c >> a) & 1 ? mid : cell.lo[a];
                k.hi[a] = (c >> a) & 1 ? cell.hi[a] : mid;
            }
            boxes.push_back(k);
            if (c == 5) cell = k;
        }
    }
    // Boxes that end a few float steps short of a face's corner: the test
    // grows every box by two steps, and these find where that ends.
    for (int i = 0; i < 120; ++i) {
        const Vec3f& c = faces[size_t(i) * 3].c[i % 3];
        Box3f b{c - Vec3f{0.25f, 0.25f, 0.25f}, c + Vec3f{0.25f, 0.25f, 0.25f}};
        const int a = i % 3, steps = 1 + (i / 3) % 4;
        if (i % 2) b.hi[a] = nudgeFloat(c[a], steps, -1);
        else b.lo[a] = nudgeFloat(c[a], steps, 1);
        boxes.push_back(b);
    }
    boxes.push_back(Box3f{{-RAY_FAR, -1, -1}, {RAY_FAR, 1, 1}});
    boxes.push_back(Box3f{{-RAY_FAR, -RAY_FAR, -RAY_FAR}, {RAY_FAR, RAY_FAR, RAY_FAR}});

    int mismatches = 0, yes = 0, no = 0;
    for (const Box3f& b : boxes) {
        OverlapBox pb;
        pb.prepare(b);
        for (const PrismFace& f : faces) {
            OverlapTriangle pt;
            pt.prepare(f);
            const bool want = triangleOverlapsBox(f, b);
            if (triangleOverlapsBox(pt, pb) != want) ++mismatches;
            (want ? yes : no) += 1;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Both answers are common, so neither side of the test goes unchecked.
    EXPECT_GT(yes, 10000);
    EXPECT_GT(no, 10000);
}

TEST(IntersectHelpers, EdgeValueIsAntisymmetric)
{
    Vec3f a{0.1f, 0.7f, 3}, b{-0.4f, 0.2f, 2.5f}, o{0.3f, -0.1f, 0}, d{0.01f, 0.3f, 1};
    EXPECT_EQ(edgeValue(a, b, o, d), -edgeValue(b, a, o, d));
    Vec3f c[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    Ray3 onEdge{{0.5f, 0, 0}, {0, 0, 1}};
    EXPECT_TRUE(pointInConvexPolygon(onEdge, 1.0f, c, 3));
    float s = dot(Vec3f{0, 0, 1}, onEdge.d);
    EXPECT_FALSE(triangleContainsCrossingTwoSided(c, s, onEdge));
}

TEST(IntersectHelpers, ThreePlanes)
{
    Vec3f x;
    Plane3 a{{1, 0, 0}, 1}, b{{0, 1, 0}, 2}, c{{0, 0, 1}, 3};
    ASSERT_TRUE(threePlaneIntersection(a, b, c, x));
    EXPECT_EQ(x, (Vec3f{1, 2, 3}));
    // Two parallel planes: singular, the output is left alone and nothing NaN escapes.
    Vec3f keep{7, 7, 7};
    Plane3 a2{{1, 0, 0}, 5};
    EXPECT_FALSE(threePlaneIntersection(a, a2, c, keep));
    EXPECT_EQ(keep, (Vec3f{7, 7, 7}));
    Plane3 nan{{NAN, 0, 0}, 1};
    EXPECT_FALSE(threePlaneIntersection(nan, b, c, keep));
}

TEST(RayContextRules, SecondaryRaysAndCutOff)
{
    TraceState ts;
    ts.init(0, 0);
    RayContext parent;
    parent.initBare(&ts);
    parent.flags |= RC_DIFFERENTIALS;
    parent.weight = 0.5f;
    RayContext child;
    child.origin = {1000, 0, 0};
    child.direction = {0, 1, 0};
    RayContext::initSecondary(child, parent);
    EXPECT_EQ(child.tMin, -0.06103515625f);
    EXPECT_EQ(child.nearDistance, 0.48828125f);
    EXPECT_EQ(child.startSide, 2);
    EXPECT_EQ(child.weight, 0.5f);
    EXPECT_TRUE(child.flags & RC_SECONDARY);
    EXPECT_FALSE(child.flags & RC_DIFFERENTIALS);
    parent.flags |= RC_START_OFFSET;
    RayContext::initSecondary(child, parent);
    EXPECT_EQ(child.tMin, 0.06103515625f);

    RayContext s;
    s.initBare(&ts);
    s.origin = {0, 0, 0};
    s.setShadowDistance(100.0f);
    EXPECT_EQ(s.t, 100.0f - 0.006103515625f);

    RayContext w;
    w.initBare(&ts);
    w.weight = 0.004f;
    w.cutOff();
    EXPECT_EQ(w.weight, 0.0f);
    EXPECT_TRUE(w.flags & RC_CUTOFF);
    RayContext z;
    z.initBare(&ts);
    z.weight = 0.0f;
    z.cutOff();
    EXPECT_FALSE(z.flags & RC_CUTOFF);

    RayContext fr;
    fr.initBare(&ts);
    fr.geometricNormal = fr.shadingNormal = fr.workingNormal = {0, 0, 1};
    fr.sideWeight = 0.25f;
    fr.flipHitSide();
    fr.flipHitSide();
    EXPECT_EQ(fr.geometricNormal, (Vec3f{0, 0, 1}));
    EXPECT_EQ(fr.sideWeight, 0.25f);
    EXPECT_FALSE(fr.flags & RC_BACKSIDE);
}

TEST(RayContextRules, RecordBuffersAligned)
{
    ThreadRecordBuffers b;
    ASSERT_TRUE(b.allocate(5, 10));
    EXPECT_GE(b.stride(), size_t(10 * 48 + 1));
    // Each thread's block starts on its own 64-byte line.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reinterpret_cast<uintptr_t>(b.forThread(i)) % 64, 0u) << i;
    EXPECT_EQ(b.stride() % 64, 0u);
}

}  // namespace
