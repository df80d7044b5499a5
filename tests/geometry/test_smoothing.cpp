// Smoothing and displacement maps: smoothing angles and groups on a cube and
// on folded quads, motion samples of the normal builder, and the offset
// directions of a displaced grid.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/smoothing.h"
#include "geometry/mesh/vertexmap.h"
#include "tests/geometry/objreader.h"
#include "tests/meshbuild.h"

namespace {

using testutil::TestMesh;
using testutil::addPolygon;
using testutil::setPoints;

struct Held {
    ObjectRef ref;
    template <class T>
    explicit Held(T* p)
    {
        ref.assignCounted(p);
    }
};

std::vector<Vec3f> cubePoints()
{
    std::vector<Vec3f> pts;
    for (int i = 0; i < 8; ++i)
        pts.push_back(Vec3f{float(i & 1) - 0.5f, float((i >> 1) & 1) - 0.5f, float((i >> 2) & 1) - 0.5f});
    return pts;
}

// Six outward-facing quads over shared corners.
void addCubeFaces(MeshExt& m)
{
    const uint64_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        addPolygon(m, {f[0], f[1], f[2], f[3]});
}

// The corner normals at t = 0.5, corner by corner.
std::vector<Vec3f> cornerNormals(const CornerValueMap& cv, uint64_t corners)
{
    std::vector<Vec3f> out;
    const VertexMap* vm = cv.valueMap();
    for (uint64_t c = 0; c < corners; ++c) {
        float p[3] = {0, 0, 0};
        vm->getFloats(0.5f, cv.rowOf(c), p);
        out.push_back(Vec3f{p[0], p[1], p[2]});
    }
    return out;
}

TEST(Smoothing, CubeAtTheDefaultAnglePiAndZero)
{
    struct Case {
        float angle;  // < 0: the default tag
        uint64_t rows;
        bool smooth;
    } cases[] = {{-1.0f, 6, false}, {3.14159265f, 8, true}, {0.0f, 6, false}};
    for (const Case& c : cases) {
        TestMesh t;
        setPoints(*t, cubePoints());
        addCubeFaces(*t);
        if (c.angle >= 0.0f)
            t->tags()->at(0)->setSmoothing(0, c.angle);
        MeshProcessor proc(*t);
        CornerValueMap* cv = proc.smoothNormals(1);
        ASSERT_NE(cv, nullptr);
        Held hold(cv);
        EXPECT_EQ(cv->valueMap()->count, c.rows) << c.angle;
        ASSERT_EQ(cv->length, 24u);
        std::vector<Vec3f> n = cornerNormals(*cv, 24);
        const std::vector<Vec3f> pts = cubePoints();
        for (uint64_t k = 0; k < 24; ++k) {
            const PolygonRecord& p = t->polygons[k / 4];
            const Vec3f corner = pts[p.indices[k % 4]];
            if (c.smooth) {
                // Along the cube's diagonal through the corner: (+-1, +-1, +-1) / sqrt 3.
                Vec3f want = normalize(corner);
                EXPECT_NEAR(n[k].x, want.x, 1e-6f);
                EXPECT_NEAR(n[k].y, want.y, 1e-6f);
                EXPECT_NEAR(n[k].z, want.z, 1e-6f);
            }
            else {
                Vec3f face = p.normal(proc, 0.5f);
                EXPECT_NEAR(dot(n[k], face), 1.0f, 1e-6f) << k;
                EXPECT_GT(dot(face, corner), 0.0f);  // the faces look outward
            }
        }
    }
}

TEST(Smoothing, GroupsAndFlipsDecideTheNeighbours)
{
    // Two quads folded by 10 degrees along a shared edge, both with a wide
    // smoothing angle.
    const float a = 0.17453292f;
    std::vector<Vec3f> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {-std::cos(a), 0, std::sin(a)}, {-std::cos(a), 1, std::sin(a)}};
    struct Case {
        int32_t groupB;
        uint32_t flagsB;
        bool smoothed;
    } cases[] = {
        {0, 0, true},
        {1, 0, false},  // another smoothing group
        {0, PolygonRecord::GeometricFlip, false},  // its normal faces the other way
        {0, PolygonRecord::GeometricFlip | PolygonRecord::ShadingFlip, true},
    };
    for (const Case& c : cases) {
        TestMesh t;
        setPoints(*t, pts);
        t->tags()->at(0)->setSmoothing(0, 1.0f);
        t->tags()->at(1)->setSmoothing(c.groupB, 1.0f);
        addPolygon(*t, {0, 1, 2, 3}, 0);
        addPolygon(*t, {4, 0, 3, 5}, 1, c.flagsB);
        MeshProcessor proc(*t);
        CornerValueMap* cv = proc.smoothNormals(1);
        ASSERT_NE(cv, nullptr);
        Held hold(cv);
        std::vector<Vec3f> n = cornerNormals(*cv, 8);
        // Corner 0 of the first quad lies on the shared edge.
        const bool tilted = std::fabs(n[0].x) > 1e-3f;
        EXPECT_EQ(tilted, c.smoothed) << c.groupB << " " << c.flagsB;
        EXPECT_NEAR(n[1].z, 1.0f, 1e-6f);  // off the edge: the face normal
    }
}

TEST(Smoothing, MotionSamplesAtTheirTimes)
{
    // A cube that turns about z by 10 degrees per sample.
    const int32_t n = 5;
    VmapMb3Dim* moving = new VmapMb3Dim(8);
    ObjectRef movingRef;
    movingRef.assignCounted(moving);
    const std::vector<Vec3f> pts = cubePoints();
    for (uint64_t i = 0; i < 8; ++i) {
        moving->setSamples(i, n);
        for (int32_t s = 0; s < n; ++s) {
            const float r = 0.17453292f * float(s);
            const Vec3f p = pts[i];
            const double v[3] = {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r), p.z};
            moving->setValue(i, s, v);
        }
    }
    for (int32_t samples : {2, 3, 5}) {
        TestMesh t;
        t->setPoints(movingRef);
        addCubeFaces(*t);
        MeshProcessor proc(*t);
        CornerValueMap* cv = proc.smoothNormals(samples);
        ASSERT_NE(cv, nullptr);
        Held hold(cv);
        const VertexMap* vm = cv->valueMap();
        ASSERT_NE(vm, nullptr);
        // Face 2 is (0, 1, 5, 4): the -y face, normal (0, -1, 0) turned.
        const uint64_t row = cv->rowOf(8);
        if (samples < 5) {
            // Every sample is taken at t = 0.5: one static sample per row.
            EXPECT_EQ(vm->samples(row), 1) << samples;
            EXPECT_FALSE(vm->isElementMoving(row));
            continue;
        }
        ASSERT_EQ(vm->samples(row), 5);
        // Sample d is taken at t = (d - 1) / 2: -0.5, 0, 0.5, 1, 1.5, which
        // are the points' samples 0..4.
        for (int32_t d = 0; d < 5; ++d) {
            double v[3];
            vm->getValue(row, d, v);
            const float r = 0.17453292f * float(d);
            EXPECT_NEAR(v[0], std::sin(r), 1e-5) << d;
            EXPECT_NEAR(v[1], -std::cos(r), 1e-5) << d;
        }
        float mid[3];
        static_cast<const VertexVecMap*>(vm)->getPoint(0.5f, row, mid);
        double v2[3];
        vm->getValue(row, 2, v2);
        EXPECT_NEAR(mid[0], v2[0], 1e-6);
        EXPECT_NEAR(mid[1], v2[1], 1e-6);
    }
}

TEST(Smoothing, GivenNormalsAreWelded)
{
    TestMesh t;
    setPoints(*t, cubePoints());
    addCubeFaces(*t);
    // Per-point normals: the welded table ends with one row per point.
    VertexMap3Dim* nm = new VertexMap3Dim();
    nm->resize(3, 8);
    const std::vector<Vec3f> pts = cubePoints();
    for (uint64_t i = 0; i < 8; ++i) {
        const float p[3] = {pts[i].x * 2, pts[i].y * 2, pts[i].z * 2};
        nm->setPoint(i, 0, p);
    }
    ObjectRef r;
    r.assignCounted(nm);
    t->setNormals(r, false);
    MeshProcessor proc(*t);
    CornerValueMap* cv = proc.smoothNormals(1);
    ASSERT_NE(cv, nullptr);
    Held hold(cv);
    EXPECT_EQ(cv->valueMap()->count, 8u);
    std::vector<Vec3f> n = cornerNormals(*cv, 24);
    EXPECT_NEAR(length(n[5]), 1.0f, 1e-6f);  // normalised
}

// Without samples the given normals are used as they are: kept per point,
// each triangle corner reads its point's row, kept per corner its own row.
// A quad (two triangles) and a triangle, so corner and point numbers differ.
TEST(Smoothing, UnsampledGivenNormalsReachEveryCornerAtItsPoint)
{
    for (const bool perCorner : {false, true}) {
        SCOPED_TRACE(perCorner ? "per corner" : "per point");
        TestMesh t;
        setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}});
        addPolygon(*t, {0, 1, 2, 3});
        addPolygon(*t, {1, 4, 2});
        t->flushDynamicPolygons();
        // Point i's normal is (i, 1, 0), distinct and unnormalised.
        const std::vector<uint64_t> cornerPoints{0, 1, 2, 3, 1, 4, 2};
        VertexMap3Dim* nm = new VertexMap3Dim();
        nm->resize(3, perCorner ? cornerPoints.size() : 5);
        for (uint64_t i = 0; i < nm->count; ++i) {
            const float v[3] = {float(perCorner ? cornerPoints[i] : i), 1, 0};
            nm->setPoint(i, 0, v);
        }
        ObjectRef r;
        r.assignCounted(nm);
        t->setNormals(r, perCorner);
        MeshProcessor proc(*t);
        CornerValueMap* cv = proc.smoothNormals(0);
        ASSERT_NE(cv, nullptr);
        Held hold(cv);
        MeshCachedTriterator* it = proc.triterator();
        ASSERT_NE(it, nullptr);
        int triangles = 0;
        for (it->rewind(); !it->atEnd(); it->advance(), ++triangles)
            for (int32_t d = 0; d < 3; ++d) {
                float v[3];
                cv->valueMap()->getFloats(0.5f, cv->rowOf(it->cornerIndex(d)), v);
                EXPECT_EQ(v[0], float(it->cornerPoint(d))) << "triangle " << triangles << " corner " << d;
                EXPECT_EQ(v[1], 1.0f);
            }
        EXPECT_EQ(triangles, 3);
    }
}

TEST(Smoothing, DisplacedFlatGridMovesAlongTheFaceNormal)
{
    TestMesh t;
    std::vector<Vec3f> pts;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pts.push_back(Vec3f{float(x), float(y), 2.0f});
    setPoints(*t, pts);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            uint64_t a = uint64_t(4 * y + x);
            addPolygon(*t, {a, a + 1, a + 5, a + 4});
        }
    t->flushDynamicPolygons();
    MeshProcessor proc(*t);
    VertexDisplaceMap* dm = proc.displacementMap();
    ASSERT_NE(dm, nullptr);
    Held hold(dm);
    ASSERT_EQ(dm->count, 36u);
    for (uint64_t c = 0; c < 36; ++c) {
        float x[3];
        dm->getPoint(0.5f, c, x);
        EXPECT_NEAR(x[0], 0.0f, 1e-6f) << c;
        EXPECT_NEAR(x[1], 0.0f, 1e-6f) << c;
        EXPECT_NEAR(x[2], 1.0f, 1e-6f) << c;
    }

    // A straight corner has no single solution: it takes the face normal.
    TestMesh s;
    setPoints(*s, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    addPolygon(*s, {0, 1, 2, 3, 4});
    MeshProcessor sp(*s);
    VertexDisplaceMap* sm = sp.displacementMap();
    ASSERT_NE(sm, nullptr);
    Held hold2(sm);
    float x[3];
    sm->getPoint(0.5f, 1, x);
    EXPECT_EQ(x[2], 1.0f);
    EXPECT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]));
}

TEST(Smoothing, DegenerateFacesAddNothing)
{
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    t->tags()->at(0)->setSmoothing(0, 3.0f);
    addPolygon(*t, {0, 1, 2, 3});
    addPolygon(*t, {0, 4, 4});  // no area
    MeshProcessor proc(*t);
    CornerValueMap* cv = proc.smoothNormals(1);
    ASSERT_NE(cv, nullptr);
    Held hold(cv);
    std::vector<Vec3f> n = cornerNormals(*cv, 7);
    EXPECT_NEAR(n[0].z, 1.0f, 1e-6f);
    for (const Vec3f& v : n)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));

    TestMesh empty;
    MeshProcessor ep(*empty);
    EXPECT_EQ(ep.smoothNormals(1), nullptr);
}

// Loads an OBJ model of the test-model package into a mesh.
void loadModel(MeshExt& m, const char* name)
{
    std::vector<Vec3f> v;
    std::vector<std::vector<uint64_t>> f;
    const std::string path = std::string(testutil::kObjModels) + name;
    ASSERT_TRUE(testutil::readObj(path, v, f)) << path << ": " << testutil::kObjModelsMissing;
    ASSERT_FALSE(f.empty());
    setPoints(m, v);
    for (const auto& face : f)
        addPolygon(m, face);
    m.flushDynamicPolygons();
}

TEST(Smoothing, BoxModelAtTheDefaultAngleAndAtPi)
{
    for (bool smooth : {false, true}) {
        TestMesh t;
        loadModel(*t, "box.obj");
        if (smooth)
            t->tags()->at(0)->setSmoothing(0, 3.14159265f);
        MeshProcessor proc(*t);
        CornerValueMap* cv = proc.smoothNormals(1);
        ASSERT_NE(cv, nullptr);
        Held hold(cv);
        EXPECT_EQ(cv->valueMap()->count, smooth ? 8u : 6u);
        std::vector<Vec3f> n = cornerNormals(*cv, 24);
        float sign = 0.0f;
        for (uint64_t k = 0; k < 24; ++k) {
            const PolygonRecord& p = t->polygons[k / 4];
            const Vec3f corner = proc.getPoint(p.indices[k % 4], 0.5f);
            const Vec3f want = smooth ? normalize(corner) : p.normal(proc, 0.5f);
            const float d = dot(n[k], want);
            EXPECT_NEAR(std::fabs(d), 1.0f, 1e-6f) << k;
            // The model's faces are wound one way: every normal takes the same side.
            if (sign == 0.0f)
                sign = d;
            EXPECT_GT(d * sign, 0.0f) << k;
        }
    }
}

// Edges shared by exactly two polygons that run the same way after the
// GeometricFlip bits are applied.
size_t misalignedEdges(MeshExt& m)
{
    MeshProcessor proc(m, true);
    if (!proc.buildEdgeTable())
        return SIZE_MAX;
    size_t bad = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        const int sp = (p.flags & PolygonRecord::GeometricFlip) ? -1 : 1;
        for (int32_t k = 0; k < p.count; ++k) {
            const uint64_t a = p.indices[k], b = p.indices[(k + 1) % p.count];
            size_t n;
            const uint64_t* list = proc.polygonsOfEdge(a, b, n);
            if (n != 2)
                continue;
            const uint64_t j = list[0] == i ? list[1] : list[0];
            const PolygonRecord& o = m.polygons[j];
            const int so = (o.flags & PolygonRecord::GeometricFlip) ? -1 : 1;
            for (int32_t q = 0; q < o.count; ++q)
                if (o.indices[q] == a && o.indices[(q + 1) % o.count] == b && sp == so)
                    ++bad;
        }
    }
    return bad;
}

TEST(Smoothing, RealTriangleModels)
{
    for (const char* name : {"spider.obj", "WusonOBJ.obj", "regr01.obj"}) {
        TestMesh t;
        loadModel(*t, name);
        t->tags()->at(0)->setSmoothing(0, 1.0f);
        MeshProcessor proc(*t);
        const MeshStatistics st = proc.statistics();
        CornerValueMap* cv = proc.smoothNormals(1);
        ASSERT_NE(cv, nullptr) << name;
        Held hold(cv);
        ASSERT_EQ(cv->length, st.polygonCorners);
        // Welding shares rows between corners of a point: far fewer rows
        // than corners, at least one per used point.
        EXPECT_LT(cv->valueMap()->count, st.polygonCorners) << name;
        EXPECT_GE(cv->valueMap()->count, uint64_t(proc.pointCount()) / 2) << name;
        for (const Vec3f& v : cornerNormals(*cv, st.polygonCorners)) {
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << name;
            const float l = length(v);
            EXPECT_TRUE(l == 0.0f || std::fabs(l - 1.0f) < 1e-5f) << name;
        }
        VertexDisplaceMap* dm = proc.displacementMap();
        ASSERT_NE(dm, nullptr);
        Held holdDm(dm);
        for (uint64_t c = 0; c < dm->count; c += 7) {
            float x[3];
            dm->getPoint(0.5f, c, x);
            ASSERT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2])) << name << " " << c;
        }
        // The models are orientable: after the alignment every edge shared
        // by two polygons runs opposite ways (the spider has mis-wound
        // faces to begin with).
        ASSERT_TRUE(proc.alignFacing(*t, nullptr, -1.0f, false));
        EXPECT_EQ(misalignedEdges(*t), 0u) << name;
    }
}

}  // namespace

namespace {

// A folded, wavy triangle grid of n x n quads with tags of two smoothing
// groups and two smoothing angles; a few points repeat inside one polygon
// and one polygon is removed.
void taggedGrid(MeshExt& m, int n)
{
    std::vector<Vec3f> pts;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = float(i) / float(n), y = float(j) / float(n);
            // A sharp fold along x = 0.5 and gentle waves elsewhere.
            const float fold = x < 0.5f ? 0.0f : (x - 0.5f) * 1.5f;
            pts.push_back(Vec3f{x, y, fold + 0.05f * std::sin(9.0f * x + 5.0f * y)});
        }
    setPoints(m, pts);
    auto at = [&](int i, int j) { return uint64_t(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int32_t tag = (i + 2 * j) % 3;
            addPolygon(m, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}, tag,
                       (i == 1 && j == 2) ? uint32_t(PolygonRecord::Removed) : 0u);
            addPolygon(m, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}, tag);
        }
    m.flushDynamicPolygons();
    Mesh::TagsHolder* t = m.tags();
    t->at(0)->smoothingCos = std::cos(0.5f);  // about 29 degrees
    t->at(0)->smoothingGroup = 0;
    t->at(1)->smoothingCos = std::cos(1.2f);
    t->at(1)->smoothingGroup = 0;
    t->at(2)->smoothingCos = std::cos(0.5f);
    t->at(2)->smoothingGroup = 1;
}

}  // namespace

// Every corner's smoothed normal against a brute-force sum over all polygons
// of the mesh (same point, same smoothing group, within the corner's angle),
// and the map's own tables: a few words a corner, not a list each.
TEST(Smoothing, CornerNormalsMatchABruteForceSumInFewBytesACorner)
{
    const int n = 12;
    TestMesh t;
    taggedGrid(*t, n);
    MeshProcessor proc(*t);
    ObjectRef pointsRef;
    pointsRef.assign(t->points);
    auto* s = new VertexSmoothingMap(pointsRef);
    Held hold(s);
    ASSERT_TRUE(s->build(proc));
    const Mesh& m = *t;
    std::vector<Vec3f> faceNormal(size_t(m.polygonCount));
    for (uint64_t i = 0; i < m.polygonCount; ++i) faceNormal[size_t(i)] = m.polygons[i].normal(proc, 0.5f);
    uint64_t c = 0;
    int smoothed = 0, kept = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface()) continue;
        const Mesh::TagInfo& tag = m.tagAt(p.tag);
        for (int32_t k = 0; k < p.count; ++k, ++c) {
            Vec3f want = faceNormal[size_t(i)];
            int added = 0;
            for (uint64_t q = 0; q < m.polygonCount; ++q) {
                const PolygonRecord& o = m.polygons[q];
                if (q == i || !o.hasSurface() || o.indexOf(p.indices[k]) < 0) continue;
                if (m.tagAt(o.tag).smoothingGroup != tag.smoothingGroup) continue;
                if (dot(faceNormal[size_t(i)], faceNormal[size_t(q)]) < tag.smoothingCos) continue;
                want += faceNormal[size_t(q)];
                ++added;
            }
            (added ? smoothed : kept) += 1;
            float got[3];
            s->getPoint(0.5f, c, got);
            EXPECT_NEAR(got[0], want.x, 1e-5f) << "polygon " << i << " corner " << k;
            EXPECT_NEAR(got[1], want.y, 1e-5f) << "polygon " << i << " corner " << k;
            EXPECT_NEAR(got[2], want.z, 1e-5f) << "polygon " << i << " corner " << k;
            EXPECT_FALSE(s->isElementMoving(c));
        }
    }
    EXPECT_EQ(c, s->corners());
    EXPECT_GT(smoothed, 100);
    EXPECT_GT(kept, 0);
    // A corner holds its polygon and point, and one entry in the shared
    // point table; polygons their record, surface flag and normal.
    EXPECT_LE(double(s->heldBytes()) / double(c), 48.0) << s->heldBytes() << " bytes";
}

namespace {

// A cone of n sides round the tip (point 0) over a ring, one triangle a
// side, every other side in a second smoothing group and a few sides
// repeated: the tip is shared by n + 8 polygons of n different normals.
void coneAroundATip(MeshExt& m, int n, float smoothingAngle)
{
    std::vector<Vec3f> pts{Vec3f{0, 0, 1}};
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * double(i) / double(n);
        pts.push_back(Vec3f{float(std::cos(a)), float(std::sin(a)), 0.0f});
    }
    setPoints(m, pts);
    for (int i = 0; i < n; ++i)
        addPolygon(m, {0, uint64_t(1 + i), uint64_t(1 + (i + 1) % n)}, (i % 7 == 3) ? 1 : 0);
    for (int i = 0; i < 8; ++i)
        addPolygon(m, {0, uint64_t(1 + i * 5), uint64_t(1 + (i * 5 + 1) % n)}, 0);
    m.flushDynamicPolygons();
    Mesh::TagsHolder* t = m.tags();
    t->at(0)->smoothingCos = std::cos(smoothingAngle);
    t->at(0)->smoothingGroup = 0;
    t->at(1)->smoothingCos = std::cos(smoothingAngle);
    t->at(1)->smoothingGroup = 1;
}

}  // namespace

// The corners at a cone's tip: each sums the polygons there within its
// smoothing angle (checked against a brute-force sum over every polygon),
// and the work of all the tip's corners, counted in classes and tree nodes
// looked at, grows about as n log n: testing each polygon's class at each
// corner grows as n^2 (16 times the work for 4 times the sides).
TEST(Smoothing, AConesTipIsSummedInLessThanSquareWork)
{
    uint64_t work[2] = {0, 0};
    const int sides[2] = {1500, 6000};
    for (int r = 0; r < 2; ++r) {
        const int n = sides[r];
        TestMesh t;
        coneAroundATip(*t, n, 0.7f);
        MeshProcessor proc(*t);
        ObjectRef pointsRef;
        pointsRef.assign(t->points);
        auto* s = new VertexSmoothingMap(pointsRef);
        Held hold(s);
        const uint64_t before = SmoothingWork::neighbourLooks();
        ASSERT_TRUE(s->build(proc));
        const Mesh& m = *t;
        std::vector<Vec3f> faceNormal(size_t(m.polygonCount));
        for (uint64_t i = 0; i < m.polygonCount; ++i) faceNormal[size_t(i)] = m.polygons[i].normal(proc, 0.5f);
        std::vector<Vec3f> got(size_t(s->corners()));
        for (uint64_t c = 0; c < s->corners(); ++c) {
            float g[3];
            s->getPoint(0.5f, c, g);
            got[size_t(c)] = Vec3f{g[0], g[1], g[2]};
        }
        work[r] = SmoothingWork::neighbourLooks() - before;
        if (r == 1) break;   // the brute force is n^2 itself: once is enough
        uint64_t c = 0;
        int checked = 0;
        for (uint64_t i = 0; i < m.polygonCount; ++i) {
            const PolygonRecord& p = m.polygons[i];
            const Mesh::TagInfo& tag = m.tagAt(p.tag);
            for (int32_t k = 0; k < p.count; ++k, ++c) {
                if (p.indices[k] != 0) continue;   // the ring's points have few polygons
                Vec3f want = faceNormal[size_t(i)];
                for (uint64_t q = 0; q < m.polygonCount; ++q) {
                    if (q == i || m.tagAt(m.polygons[q].tag).smoothingGroup != tag.smoothingGroup) continue;
                    if (dot(faceNormal[size_t(i)], faceNormal[size_t(q)]) < tag.smoothingCos) continue;
                    want += faceNormal[size_t(q)];
                }
                const Vec3f d = got[size_t(c)] - want;
                ASSERT_LE(length(d), 1e-4f * length(want)) << "polygon " << i;   // sums in other orders
                ++checked;
            }
        }
        EXPECT_EQ(checked, n + 8);
    }
    // The tip has n + 8 corners; each looked at about log n nodes.
    EXPECT_LE(work[0], uint64_t(sides[0]) * 200);
    EXPECT_LE(work[1], 6 * work[0]) << work[0] << " then " << work[1];
}
