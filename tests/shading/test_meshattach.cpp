// Memory and answers of attached meshes: the bytes each attached triangle
// takes from its group's shape pool, one corner table for a map under two
// names, and the hits, normals, surface coordinates and samples of the slim
// triangle records against values worked out from the corners alone (areas
// of sub-triangles, the interpolated vertex normals) for flat, textured,
// smooth and given normals, both sidednesses, and motion triangles at the
// corners of the ray's time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapeobject.h"
#include "geometry/shapes/motiontriangles.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/scene/objectholder.h"
#include "shading/objects/objectsource.h"
#include "tests/geometry/shapefixture.h"
#include "tests/meshbuild.h"

namespace {

using testutil::TestMesh;
using testutil::addPolygon;
using testutil::setPoints;

// A bumpy height field of n x n quads in x, z (y up), corner (i, j) at index j (n + 1) + i.
void bumpyGrid(MeshExt& m, int n)
{
    std::vector<Vec3f> pts;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = float(i) / float(n) * 2.0f - 1.0f, z = float(j) / float(n) * 2.0f - 1.0f;
            pts.push_back(Vec3f{x, 0.2f * std::sin(3.0f * x) * std::cos(2.0f * z), z});
        }
    setPoints(m, pts);
    auto at = [&](int i, int j) { return uint64_t(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) addPolygon(m, {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
    m.flushDynamicPolygons();
}

struct Attached {
    ObjectHolder group;
    TestMesh mesh;
    ObjectRef held;
    OsMesh* source = new OsMesh();
    Attached() { held.assignCounted(source); }
};

double area(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    const Vec3f n = cross(b - a, c - a);
    return 0.5 * std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
}

// Each attached triangle takes one record from the group's shape pool and
// one object record; the records hold the corners, the plane and what the
// class adds (shape id, vertex normals), not what follows from the corners.
TEST(MeshAttachMemory, BytesPerTriangleFromTheGroupPools)
{
    const struct {
        const char* name;
        bool smooth;
        uint32_t flags;
        int32_t type;        // of every triangle built
        uint64_t shapeBytes; // at most, per triangle, from the shape pool
    } cases[] = {
        {"smooth", true, 0, sh_inttriangle_ss().typeId(), 128},
        {"smooth two-sided", true, BUILD_DOUBLE_SIDED, sh_inttriangle().typeId(), 128},
        {"flat with uv", false, BUILD_UV_DATA, sh_uvtriangle_ss().typeId(), 88},
        {"flat", false, 0, sh_triangle_ss().typeId(), 80},
    };
    const int n = 24;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Attached a;
        bumpyGrid(*a.mesh, n);
        a.mesh->tags()->at(0)->smoothingCos = c.smooth ? 0.01f : 1.0f;
        const uint64_t before = a.group.shapeStore.usedBytes();
        MeshPlacement where;
        where.flags = c.flags;
        ASSERT_TRUE(a.source->attach(a.group, *a.mesh, where));
        const uint64_t triangles = uint64_t(2 * n * n);
        ASSERT_EQ(a.group.objectCount(), triangles);
        a.group.forEachObject([&](ShapeObject* o) { ASSERT_EQ(o->shape->typeId(), c.type); });
        // The surface records of the attach take a little of the pool too.
        const uint64_t shapeBytes = a.group.shapeStore.usedBytes() - before;
        EXPECT_LE(shapeBytes, triangles * c.shapeBytes + 4096) << shapeBytes / triangles << " bytes a triangle";
        EXPECT_LE(a.group.objects.usedBytes(), triangles * sizeof(ShapeObject) + 8192);
    }
}

// A map the mesh holds under two names (a layer and the alias of the active
// layer) is bound to the triangles' corners once: both names reach one
// table, and its rows name each triangle's own corners.
TEST(MeshAttachMemory, OneMapUnderTwoNamesIsBoundOnce)
{
    Attached a;
    const int n = 3;
    bumpyGrid(*a.mesh, n);
    a.mesh->tags()->at(0)->smoothingCos = 1.0f;
    ObjectRef uv, other;
    auto* m = new VmapNDim();
    uv.assignCounted(m);
    ASSERT_TRUE(m->resize(2, uint64_t((n + 1) * (n + 1))));
    auto* o = new VmapNDim();
    other.assignCounted(o);
    ASSERT_TRUE(o->resize(1, uint64_t((n + 1) * (n + 1))));
    ASSERT_TRUE(a.mesh->vertexMaps()->set(uv, "layer"));
    ASSERT_TRUE(a.mesh->vertexMaps()->set(uv, "active"));
    ASSERT_TRUE(a.mesh->vertexMaps()->set(other, "weights"));
    ASSERT_TRUE(a.source->attach(a.group, *a.mesh, MeshPlacement()));
    ObjectRef layer = a.source->findVertexMap("layer"), active = a.source->findVertexMap("active");
    ObjectRef weights = a.source->findVertexMap("weights");
    ASSERT_FALSE(layer.empty());
    ASSERT_FALSE(weights.empty());
    EXPECT_EQ(layer.targetObject(), active.targetObject());
    EXPECT_NE(layer.targetObject(), weights.targetObject());
    auto* rows = static_cast<VertexMap*>(layer.targetObject())->asIdMap();
    auto* wrows = static_cast<VertexMap*>(weights.targetObject())->asIdMap();
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(wrows, nullptr);
    ASSERT_EQ(rows->count, uint64_t(3 * 2 * n * n));
    ASSERT_EQ(wrows->count, rows->count);
    int k = 0;
    a.group.forEachObject([&](ShapeObject* ob) {
        // The rows of triangle k are the points at its corners.
        auto* t = static_cast<sh_triangle*>(ob->shape);
        const Vec3f* cs[3] = {&t->c0, &t->c1, &t->c2};
        for (int d = 0; d < 3; ++d) {
            const uint64_t row = uint64_t(3 * k + d);
            ASSERT_EQ(rows->row(row)[0], wrows->row(row)[0]);
            const uint64_t pt = rows->row(row)[0];
            const float want[2] = {float(pt % uint64_t(n + 1)) / float(n) * 2.0f - 1.0f,
                                   float(pt / uint64_t(n + 1)) / float(n) * 2.0f - 1.0f};
            bool atCorner = false;
            for (const Vec3f* c : cs) atCorner = atCorner || (c->x == want[0] && c->z == want[1]);
            EXPECT_TRUE(atCorner) << "triangle " << k << " row " << d;
        }
        ++k;
    });
    EXPECT_EQ(k, 2 * n * n);
}

// The values of a two-component map (texture coordinates) copied to the
// triangles' corners: each corner row holds the values of the point it names
// (zeros for a point past the map's end), for dense float rows and for rows
// of doubles alike; the names of one map share one copy.
TEST(MeshAttachMemory, CornerValuesAreTheCornersPointRowsOnceForAMapsNames)
{
    Attached a;
    const int n = 3;
    const uint64_t points = uint64_t((n + 1) * (n + 1));
    bumpyGrid(*a.mesh, n);
    a.mesh->tags()->at(0)->smoothingCos = 1.0f;
    auto value = [](uint64_t p, int k) { return k == 0 ? double(p) / 7.0 + 0.1 : 1.0 - double(p) / 3.0; };
    ObjectRef dense, rows;
    auto* d = new VmapNDim();
    dense.assignCounted(d);
    // Two points past the end of the dense map.
    ASSERT_TRUE(d->resize(2, points - 2));
    auto* u = new VmapUniversal(2);
    rows.assignCounted(u);
    ASSERT_TRUE(u->resize(2, points));
    for (uint64_t p = 0; p < points; ++p) {
        const double v[2] = {value(p, 0), value(p, 1)};
        d->setValue(p, 0, v);
        u->setSamples(p, 1);
        u->setValue(p, 0, v);
    }
    ASSERT_TRUE(a.mesh->vertexMaps()->set(dense, "layer"));
    ASSERT_TRUE(a.mesh->vertexMaps()->set(dense, "active"));
    ASSERT_TRUE(a.mesh->vertexMaps()->set(rows, "rows"));
    ASSERT_TRUE(a.source->attach(a.group, *a.mesh, MeshPlacement()));
    ObjectRef layer = a.source->findCornerValues("layer"), active = a.source->findCornerValues("active");
    ObjectRef other = a.source->findCornerValues("rows");
    ASSERT_FALSE(layer.empty());
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(layer.targetObject(), active.targetObject());
    ObjectRef index = a.source->findVertexMap("layer");
    auto* at = index.empty() ? nullptr : static_cast<VertexMap*>(index.targetObject())->asIdMap();
    ASSERT_NE(at, nullptr);
    const uint64_t corners = uint64_t(3 * 2 * n * n);
    const struct {
        const char* name;
        const VertexMap* map;
        uint64_t count;  // of the source
    } cases[] = {{"dense", vertexMapOf(layer), points - 2}, {"rows of doubles", vertexMapOf(other), points}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.map, nullptr);
        ASSERT_EQ(c.map->count, corners);
        for (uint64_t r = 0; r < corners; ++r) {
            const uint64_t p = at->row(r)[0];
            double got[2] = {-1, -1};
            c.map->getValue(r, 0, got);
            // The copies keep floats.
            for (int k = 0; k < 2; ++k)
                EXPECT_EQ(got[k], p < c.count ? double(float(value(p, k))) : 0.0) << "corner " << r << " point " << p;
        }
    }
}

// Hits, normals, surface coordinates, gradients and samples of every
// triangle class the mesh builder makes, against the corners' own answer.
TEST(MeshAttachRecords, HitsNormalsAndUvsFollowFromTheCorners)
{
    const Vec3f c0{0.3f, -0.2f, 1.0f}, c1{2.1f, 0.4f, 1.3f}, c2{0.9f, 1.7f, 0.6f};
    const Vec3f face = normalize(cross(c0 - c2, c1 - c2));
    const Vec3f tilted[3] = {normalize(face + Vec3f{0.3f, 0, 0}), normalize(face + Vec3f{0, 0.4f, 0}),
                             normalize(face + Vec3f{0, 0, -0.2f})};
    const Vec3f same[3] = {face, face, face};
    const struct {
        const char* name;
        const Vec3f* normals;
        uint32_t flags;
        bool uv, interpolated;
    } cases[] = {
        {"flat", nullptr, 0, false, false},
        {"flat two-sided", nullptr, BUILD_DOUBLE_SIDED, false, false},
        {"uv", nullptr, BUILD_UV_DATA, true, false},
        {"uv two-sided", nullptr, BUILD_UV_DATA | BUILD_DOUBLE_SIDED, true, false},
        {"normals equal to the face", same, BUILD_UV_DATA, true, false},
        {"given normals", tilted, 0, true, true},
        {"given normals two-sided", tilted, BUILD_DOUBLE_SIDED, true, true},
    };
    const double whole = area(c0, c1, c2);
    const float weights[][2] = {{0.2f, 0.3f}, {0.6f, 0.1f}, {0.05f, 0.9f}, {1.0f / 3, 1.0f / 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::ShapeFixture f;
        Shape* s = OsMesh::makeTriangle(f.group, c0, c1, c2, c.normals, 41, c.flags);
        ASSERT_NE(s, nullptr);
        ShapeObject* o = f.group.addObject(s, nullptr, nullptr, 0);
        ASSERT_NE(o, nullptr);
        for (const auto& w : weights) {
            const Vec3f P = w[0] * c0 + w[1] * c1 + (1.0f - w[0] - w[1]) * c2;
            const Vec3f origin = P + 3.0f * face + Vec3f{0.1f, -0.05f, 0.02f};
            RayContext rc = f.ray(origin, normalize(P - origin));
            s->intersectFn(s, rc);
            ASSERT_EQ(rc.hitShape, s);
            EXPECT_NEAR(rc.t, length(P - origin), 1e-4f);
            rc.finishHit();
            EXPECT_EQ(rc.hitObject, o);
            EXPECT_NEAR(dot(rc.geometricNormal, face), 1.0f, 1e-6f);
            // Weights from the areas of the sub-triangles opposite each corner.
            const double b0 = area(P, c1, c2) / whole, b1 = area(c0, P, c2) / whole;
            Vec3f want = face;
            if (c.uv) {
                EXPECT_NEAR(rc.u, b0, 1e-4);
                EXPECT_NEAR(rc.v, b1, 1e-4);
                EXPECT_EQ(rc.hitAttribute, 41u);
                Vec3f g2[2];
                s->surfaceGradients(rc, g2);
                EXPECT_NEAR(dot(g2[0], c0 - c2), 1.0f, 1e-5f);
                EXPECT_NEAR(dot(g2[0], c1 - c2), 0.0f, 1e-5f);
                EXPECT_NEAR(dot(g2[1], c1 - c2), 1.0f, 1e-5f);
                EXPECT_NEAR(dot(g2[1], c0 - c2), 0.0f, 1e-5f);
            }
            if (c.interpolated)
                want = normalize(float(b0) * c.normals[0] + float(b1) * c.normals[1] +
                                 float(1.0 - b0 - b1) * c.normals[2]);
            EXPECT_NEAR(dot(rc.shadingNormal, want), 1.0f, 1e-5f);
            // A sample at the weights lands at P and reads the weights back.
            PathVertex v{};
            const float inv = s->samplePointAt(v, w[0], w[1]);
            EXPECT_NEAR(inv, float(1.0 / whole), 1e-4f);
            EXPECT_NEAR(length(v.position - P), 0.0f, 1e-5f);
            float back[2];
            s->sampleCoordinates(v, back);
            EXPECT_NEAR(back[0], w[0], 1e-4f);
            EXPECT_NEAR(back[1], w[1], 1e-4f);
            if (c.uv) {
                EXPECT_EQ(v.data, 41u);
            }
        }
    }
}

// Rows moving linearly: p(t) = p0 + t v, as four samples (the outer two only
// shape the tangents).
void setMoving(VmapMbNDim& m, uint64_t i, const Vec3f& p0, const Vec3f& v)
{
    for (int k = 0; k < m.samplesPerRow; ++k) {
        const Vec3f p = p0 + float(k - 1) * v;
        const double d[3] = {p.x, p.y, p.z};
        m.setValue(i, k, d);
    }
}

// Motion triangles read their corners (and normals) at the ray's time and
// answer as a triangle of those corners would: weights from sub-triangle
// areas, the normals of that time blended by them.
TEST(MeshAttachRecords, MotionTrianglesAnswerFromTheCornersOfTheRaysTime)
{
    VmapMbNDim points{4}, normals{4};
    ASSERT_TRUE(points.resize(3, 3));
    ASSERT_TRUE(normals.resize(3, 3));
    const Vec3f p0[3] = {{0, 0, 0}, {1, 0, 0.2f}, {0, 1, 0}}, v[3] = {{0.5f, 0, 1}, {0.5f, 0.2f, 1}, {0.3f, 0, 1.5f}};
    const Vec3f n0[3] = {{0, 0, 1}, {0.3f, 0, 1}, {0, 0.4f, 1}}, nv[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {-0.3f, 0, 0}};
    for (uint64_t i = 0; i < 3; ++i) {
        setMoving(points, i, p0[i], v[i]);
        setMoving(normals, i, n0[i], nv[i]);
    }
    testutil::ShapeFixture f;
    ShapePool& pool = f.group.shapePool();
    const struct {
        const char* name;
        sh_mbtriangle* s;
        bool uv, interpolated;
    } cases[] = {
        {"plain", newMbTriangle(pool), false, false},
        {"uv", newUvMbTriangle(pool), true, false},
        {"uv single-sided", newUvMbTriangleSs(pool), true, false},
        {"smooth", newIntMbTriangle(pool), true, true},
        {"smooth single-sided", newIntMbTriangleSs(pool), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.s, nullptr);
        c.s->map = &points;
        for (uint64_t k = 0; k < 3; ++k) c.s->index[k] = k;
        if (c.uv) static_cast<sh_uvmbtriangle*>(c.s)->shapeId = 9;
        if (c.interpolated) {
            auto* it = static_cast<sh_intmbtriangle*>(c.s);
            it->normalMap = &normals;
            for (uint64_t k = 0; k < 3; ++k) it->normalIndex[k] = k;
        }
        ASSERT_NE(f.group.addObject(c.s, nullptr, nullptr, 0), nullptr);
        for (float t : {0.0f, 0.3f, 1.0f}) {
            Vec3f cs[3];
            c.s->cornersAt(t, cs);
            const Vec3f face = normalize(cross(cs[0] - cs[2], cs[1] - cs[2]));
            const double whole = area(cs[0], cs[1], cs[2]);
            const Vec3f P = 0.3f * cs[0] + 0.25f * cs[1] + 0.45f * cs[2];
            // From the front, so the single-sided kinds are hit too.
            const Vec3f origin = P + 2.0f * face;
            f.ts.time = t;
            RayContext rc = f.ray(origin, P - origin);
            c.s->intersectFn(c.s, rc);
            ASSERT_EQ(rc.hitShape, c.s) << "time " << t;
            rc.finishHit();
            EXPECT_NEAR(dot(rc.geometricNormal, face), 1.0f, 1e-5f);
            const double b0 = area(P, cs[1], cs[2]) / whole, b1 = area(cs[0], P, cs[2]) / whole;
            if (c.uv) {
                EXPECT_NEAR(rc.u, b0, 1e-4);
                EXPECT_NEAR(rc.v, b1, 1e-4);
                EXPECT_EQ(rc.hitAttribute, 9u);
            }
            Vec3f want = face;
            if (c.interpolated) {
                Vec3f n[3];
                for (uint64_t k = 0; k < 3; ++k) {
                    float q[3];
                    normals.getPoint(t, k, q);
                    n[k] = normalize(Vec3f{q[0], q[1], q[2]});
                }
                want = normalize(float(b0) * n[0] + float(b1) * n[1] + float(1.0 - b0 - b1) * n[2]);
            }
            EXPECT_NEAR(dot(rc.shadingNormal, want), 1.0f, 1e-5f) << "time " << t;
        }
    }
}

}  // namespace
