// Mesh processing: ear clipping, the triangulating iterators, grouping and
// facing alignment, front/back merging, re-indexed vertex maps and baking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/tessbreak.h"
#include "tests/geometry/objreader.h"
#include "tests/meshbuild.h"

namespace {

using testutil::TestMesh;
using testutil::addPolygon;
using testutil::setPoints;

// Shoelace area of a planar polygon (absolute), in the plane of its normal.
double polygonArea(const std::vector<Vec3f>& p)
{
    double x = 0, y = 0, z = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const Vec3f& a = p[k];
        const Vec3f& b = p[(k + 1) % p.size()];
        x += double(a.y) * b.z - double(a.z) * b.y;
        y += double(a.z) * b.x - double(a.x) * b.z;
        z += double(a.x) * b.y - double(a.y) * b.x;
    }
    return 0.5 * std::sqrt(x * x + y * y + z * z);
}

double triangleArea3(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    Vec3f u = b - a, v = c - a;
    double x = double(u.y) * v.z - double(u.z) * v.y;
    double y = double(u.z) * v.x - double(u.x) * v.z;
    double z = double(u.x) * v.y - double(u.y) * v.x;
    return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// Triangulates polygon 0 of the mesh and sums the triangles' areas.
double clippedArea(MeshExt& m, const std::vector<Vec3f>& pts, int32_t* triangles, bool* irregular)
{
    MeshProcessor proc(m);
    const PolygonRecord& p = m.polygons[0];
    int32_t n = proc.triangulate(0);
    *triangles = n;
    *irregular = proc.lastIrregular();
    double sum = 0;
    for (int32_t t = 0; t < n; ++t) {
        const int32_t* c = proc.triangles() + 3 * t;
        sum += triangleArea3(pts[p.indices[c[0]]], pts[p.indices[c[1]]], pts[p.indices[c[2]]]);
    }
    return sum;
}

TEST(MeshProcessing, EarClippingOfRandomSimplePolygons)
{
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<float> radius(0.2f, 1.0f);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = 4 + trial % 20;
        // A star-shaped outline (sorted angles, random radii) is simple and
        // usually concave; it is tilted out of every axis plane.
        std::vector<float> angles(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            angles[size_t(k)] = (float(k) + std::uniform_real_distribution<float>(0.1f, 0.9f)(rng)) * 6.2831853f / float(n);
        const Mat3f rot = Mat3f::fromAngles(0.3f * float(trial), 0.7f, 0.2f);
        std::vector<Vec3f> pts;
        for (int k = 0; k < n; ++k) {
            float r = radius(rng);
            Vec3f p{r * std::cos(angles[size_t(k)]), r * std::sin(angles[size_t(k)]), 0};
            rot.transformRow(p);
            pts.push_back(p);
        }
        if (trial % 2)
            std::reverse(pts.begin(), pts.end());
        TestMesh t;
        setPoints(*t, pts);
        std::vector<uint64_t> idx;
        for (int k = 0; k < n; ++k)
            idx.push_back(uint64_t(k));
        addPolygon(*t, idx);
        int32_t tris;
        bool irregular;
        double sum = clippedArea(*t, pts, &tris, &irregular);
        EXPECT_EQ(tris, n - 2) << trial;
        EXPECT_FALSE(irregular) << trial;
        EXPECT_NEAR(sum, polygonArea(pts), 1e-5 * (1 + polygonArea(pts))) << trial;
    }
}

// Polygons of many corners (an OBJ face may have tens of thousands): a
// convex ring and star-shaped concave ones are cut into n - 2 triangles that
// cover the polygon once, in work that grows as n log n. The work is what
// the cutting reports to the tessellation break, asked once per 64 Ki units.
TEST(MeshProcessing, PolygonsOfManyCornersAreCutInNLogNWork)
{
    std::mt19937 rng(106);
    const struct {
        int n;
        bool convex;
    } cases[] = {{100, false}, {1000, false}, {20000, false}, {20000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.convex ? " convex" : " concave"));
        std::uniform_real_distribution<float> radius(0.2f, 1.0f);
        const Mat3f rot = Mat3f::fromAngles(0.4f, 0.7f, 0.2f);
        std::vector<Vec3f> pts;
        for (int k = 0; k < c.n; ++k) {
            const float a = float(k) * 6.2831853f / float(c.n), r = c.convex ? 1.0f : radius(rng);
            Vec3f p{r * std::cos(a), r * std::sin(a), 0};
            rot.transformRow(p);
            pts.push_back(p);
        }
        TestMesh t;
        setPoints(*t, pts);
        std::vector<uint64_t> idx;
        for (int k = 0; k < c.n; ++k) idx.push_back(uint64_t(k));
        addPolygon(*t, idx);
        int64_t asked = 0;
        TessellationBreak count([&asked] {
            ++asked;
            return false;
        });
        int32_t tris;
        bool irregular;
        const double sum = clippedArea(*t, pts, &tris, &irregular);
        EXPECT_EQ(tris, c.n - 2);
        EXPECT_FALSE(irregular);
        EXPECT_NEAR(sum, polygonArea(pts), 1e-4 * polygonArea(pts));
        const double nLogN = double(c.n) * std::log2(double(c.n));
        EXPECT_LE(double(asked), 128.0 * nLogN / 65536.0 + 2.0) << asked;
    }
}

TEST(MeshProcessing, CollinearCornersStillGiveAllTriangles)
{
    TestMesh t;
    std::vector<Vec3f> pts = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}};
    setPoints(*t, pts);
    addPolygon(*t, {0, 1, 2, 3, 4, 5});
    int32_t tris;
    bool irregular;
    double sum = clippedArea(*t, pts, &tris, &irregular);
    EXPECT_EQ(tris, 4);
    EXPECT_NEAR(sum, 3.0, 1e-6);
}

// A ring that winds 500 times round a square's four points has no ear the
// even-odd test accepts: the search must stay O(n^2) (it took minutes), still
// give n - 2 triangles of the polygon's corners, and stop when the
// tessellation break asks it to.
TEST(MeshProcessing, RingWindingRoundTheSamePointsIsCutInBoundedWork)
{
    const std::vector<Vec3f> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const struct {
        int turns;
        bool broken;
    } cases[] = {{500, false}, {5000, true}};
    for (const auto& c : cases) {
        TestMesh t;
        setPoints(*t, pts);
        std::vector<uint64_t> idx;
        for (int k = 0; k < 4 * c.turns; ++k) idx.push_back(uint64_t(k % 4));
        addPolygon(*t, idx);
        int asked = 0;
        TessellationBreak stop([&asked, &c] {
            ++asked;
            return c.broken;
        });
        MeshProcessor proc(*t);
        const int32_t n = proc.triangulate(0);
        ASSERT_EQ(n, 4 * c.turns - 2) << c.turns;
        for (int32_t k = 0; k < 3 * n; ++k) {
            ASSERT_GE(proc.triangles()[k], 0);
            ASSERT_LT(proc.triangles()[k], 4 * c.turns);
        }
        EXPECT_TRUE(proc.lastIrregular()) << c.turns;
        // The work asks the break; a break answered ends it at once.
        EXPECT_GT(asked, 0) << c.turns;
        if (c.broken) {
            EXPECT_EQ(asked, 1);
        }
    }
}

TEST(MeshProcessing, EarClippingOfTheConcaveTestModel)
{
    const std::string path = std::string(testutil::kObjModels) + "concave_polygon.obj";
    std::vector<Vec3f> v;
    std::vector<std::vector<uint64_t>> f;
    ASSERT_TRUE(testutil::readObj(path, v, f)) << path << ": " << testutil::kObjModelsMissing;
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].size(), 66u);
    TestMesh t;
    setPoints(*t, v);
    addPolygon(*t, f[0]);
    std::vector<Vec3f> outline;
    for (uint64_t i : f[0])
        outline.push_back(v[i]);
    const double shoelace = polygonArea(outline);
    EXPECT_NEAR(shoelace, 0.245497, 1e-5);
    int32_t tris;
    bool irregular;
    double sum = clippedArea(*t, v, &tris, &irregular);
    EXPECT_EQ(tris, 64);
    EXPECT_FALSE(irregular);
    EXPECT_NEAR(sum, shoelace, 1e-5);
}

TEST(MeshProcessing, IteratorCountersMatchStatistics)
{
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0.5f, 0}});
    addPolygon(*t, {0, 1});                                // degenerate
    addPolygon(*t, {0, 1, 2, 3});                          // quad
    addPolygon(*t, {1, 4, 5, 2}, 0, PolygonRecord::Removed);  // removed
    addPolygon(*t, {4, 6, 5});                             // triangle
    addPolygon(*t, {0, 1, 4, 6, 5, 2, 3});                 // heptagon
    MeshProcessor proc(*t);
    MeshStatistics st = proc.statistics();
    for (int cached = 0; cached < 2; ++cached) {
        MeshTriteratorBase* it = cached ? static_cast<MeshTriteratorBase*>(proc.triterator()) : proc.plainTriterator();
        ASSERT_NE(it, nullptr);
        uint64_t triangles = 0;
        std::vector<uint64_t> cornerIdx;
        for (it->rewind(); !it->atEnd(); it->advance()) {
            ++triangles;
            cornerIdx.push_back(it->cornerIndex(0));
        }
        EXPECT_EQ(triangles, st.triangles);
        EXPECT_EQ(it->allCorners, st.allCorners);
        EXPECT_EQ(it->cornerBase, st.polygonCorners);
        EXPECT_EQ(it->trianglesBefore, st.triangles);
        // Corner indices of the triangle after the quad start at the quad's 4.
        EXPECT_GE(cornerIdx[2], 4u);
    }
}

// The triangle table of a mesh of quads (200 x 200, 80,000 triangles) asks
// the tessellation break as it triangulates: a break that answers yes stops
// it, and no table is made, where before the whole table was made
// whatever the break said. A break that never answers yes is asked along
// the way and changes nothing (the control).
TEST(MeshProcessing, TheBreakStopsTheTriangleTable)
{
    const int n = 200;
    TestMesh t;
    std::vector<Vec3f> pts;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) pts.push_back(Vec3f{float(x), float(y), 0});
    setPoints(*t, pts);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint64_t a = uint64_t(y * (n + 1) + x);
            addPolygon(*t, {a, a + 1, a + n + 2, a + n + 1});
        }
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "a break that stops" : "a break that never does");
        int asked = 0;
        TessellationBreak check([&asked, stop] {
            ++asked;
            return stop;
        });
        MeshProcessor proc(*t);
        MeshCachedTriterator* table = proc.triterator();
        EXPECT_GE(asked, 1);
        EXPECT_EQ(table == nullptr, stop);
    }
}

TEST(MeshProcessing, FlipsCancelOnAPolygon)
{
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    addPolygon(*t, {0, 1, 2}, 0, PolygonRecord::GeometricFlip);
    MeshProcessor proc(*t);
    MeshTriterator it(proc);
    int32_t c[3];
    it.rewind();
    it.corners(c);
    EXPECT_EQ((std::vector<int32_t>{c[0], c[1], c[2]}), (std::vector<int32_t>{2, 1, 0}));
    proc.flip = true;
    it.rewind();
    it.corners(c);
    EXPECT_EQ((std::vector<int32_t>{c[0], c[1], c[2]}), (std::vector<int32_t>{0, 1, 2}));
}

// A strip of n quads sharing edges, every other one wound the other way.
void buildStrip(MeshExt& m, int n)
{
    std::vector<Vec3f> pts;
    for (int k = 0; k <= n; ++k) {
        pts.push_back(Vec3f{float(k), 0, 0});
        pts.push_back(Vec3f{float(k), 1, 0});
    }
    setPoints(m, pts);
    for (int k = 0; k < n; ++k) {
        uint64_t a = uint64_t(2 * k), b = a + 2, c = a + 3, d = a + 1;
        if (k % 3 == 1)
            addPolygon(m, {a, d, c, b});
        else
            addPolygon(m, {a, b, c, d});
    }
}

TEST(MeshProcessing, ChainedQuadsFormOneGroup)
{
    TestMesh t;
    buildStrip(*t, 150);
    addPolygon(*t, {0, 1, 3});  // a triangle with a shared edge joins too
    MeshProcessor proc(*t);
    ASSERT_TRUE(proc.assignGroups(1 | 4, nullptr, 0.5f));
    for (uint64_t i = 0; i < t->polygonCount; ++i)
        EXPECT_EQ(t->polygons[i].group, 1) << i;
}

// Whether every edge shared by two polygons runs opposite ways once the
// GeometricFlip bits are applied.
bool consistentlyFaced(MeshExt& m)
{
    MeshProcessor proc(m);
    if (!proc.buildEdgeTable())
        return false;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        for (int32_t k = 0; k < p.count; ++k) {
            uint64_t a = p.indices[k], b = p.indices[(k + 1) % p.count];
            size_t n;
            const uint64_t* list = proc.polygonsOfEdge(a, b, n);
            for (size_t q = 0; q < n; ++q) {
                const PolygonRecord& o = m.polygons[list[q]];
                if (list[q] == i)
                    continue;
                int dir = 0;
                for (int32_t j = 0; j < o.count; ++j) {
                    if (o.indices[j] == a && o.indices[(j + 1) % o.count] == b)
                        dir = 1;
                    if (o.indices[j] == b && o.indices[(j + 1) % o.count] == a)
                        dir = -1;
                }
                int sp = (p.flags & PolygonRecord::GeometricFlip) ? -1 : 1;
                int so = (o.flags & PolygonRecord::GeometricFlip) ? -1 : 1;
                if (dir * so == sp)
                    return false;
            }
        }
    }
    return true;
}

void buildCube(MeshExt& m, bool scrambleFacing, bool splitPoints)
{
    std::vector<Vec3f> pts;
    for (int i = 0; i < 8; ++i)
        pts.push_back(Vec3f{float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
    const uint64_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<std::vector<uint64_t>> f;
    for (int k = 0; k < 6; ++k) {
        std::vector<uint64_t> q(faces[k], faces[k] + 4);
        if (scrambleFacing && (k == 1 || k == 4))
            std::reverse(q.begin(), q.end());
        f.push_back(q);
    }
    if (splitPoints) {
        // Every face gets its own copies of its corners.
        std::vector<Vec3f> split;
        for (auto& q : f)
            for (auto& i : q) {
                split.push_back(pts[i]);
                i = split.size() - 1;
            }
        pts = split;
    }
    setPoints(m, pts);
    for (auto& q : f)
        addPolygon(m, q);
}

TEST(MeshProcessing, AlignFacingMakesSharedEdgesRunOpposite)
{
    TestMesh t;
    buildCube(*t, true, false);
    t->flushDynamicPolygons();
    t->polygons[2].group = 42;
    EXPECT_FALSE(consistentlyFaced(*t));
    {
        MeshProcessor proc(*t);
        ASSERT_TRUE(proc.alignFacing(*t, nullptr, -1.0f, false));
    }
    EXPECT_TRUE(consistentlyFaced(*t));
    EXPECT_EQ(t->polygons[2].group, 42);  // group numbers are kept

    // With split corners only welding connects the faces.
    TestMesh s;
    buildCube(*s, true, true);
    s->flushDynamicPolygons();
    {
        MeshProcessor proc(*s);
        ASSERT_TRUE(proc.alignFacing(*s, nullptr, 1e-4f, false));
    }
    const uint32_t f0 = s->polygons[0].flags & PolygonRecord::GeometricFlip;
    EXPECT_NE(s->polygons[1].flags & PolygonRecord::GeometricFlip, f0);
    EXPECT_NE(s->polygons[4].flags & PolygonRecord::GeometricFlip, f0);
    EXPECT_EQ(s->polygons[3].flags & PolygonRecord::GeometricFlip, f0);
    // The welded indices were put back.
    EXPECT_EQ(s->polygons[5].indices[3], 23u);
}

TEST(MeshProcessing, FrontBackPairsMergeIntoDoubleSidedPolygons)
{
    TestMesh t;
    std::vector<Vec3f> pts;
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c)
            pts.push_back(Vec3f{float(k * 3 + (c == 1 || c == 2)), float(c >= 2), 0});
    setPoints(*t, pts);
    for (int k = 0; k < 4; ++k) {
        uint64_t b = uint64_t(4 * k);
        addPolygon(*t, {b, b + 1, b + 2, b + 3}, 10 + k);
    }
    for (int k = 0; k < 4; ++k) {
        uint64_t b = uint64_t(4 * k);
        addPolygon(*t, {b + 2, b + 1, b, b + 3}, 20 + k);  // the back, starting elsewhere
    }
    addPolygon(*t, {1, 2, 3, 0}, 30);  // a duplicate of the first front
    MeshProcessor proc(*t);
    ASSERT_TRUE(proc.mergeFrontBackPairs(*t, false, false, 0.0f));
    ASSERT_EQ(t->polygonCount, 4u);
    VertexMap* tm = t->tagsMapObject();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->dim, 4);
    ASSERT_NE(t->backPolygons, nullptr);
    for (uint64_t i = 0; i < 4; ++i) {
        EXPECT_NE(t->polygons[i].flags & PolygonRecord::DoubleSided, 0u);
        uint64_t row[4];
        tm->getIds(i, row);
        EXPECT_EQ(row[0], 10 + i);
        EXPECT_EQ(row[1], 20 + i);
        EXPECT_EQ(t->backPolygons[i].tag, int32_t(20 + i));
    }
}

TEST(MeshProcessing, TriangulatedCopyAndCornerIndexMaps)
{
    TestMesh src;
    setPoints(*src, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}});
    addPolygon(*src, {0, 1, 2, 3}, 1);
    addPolygon(*src, {1, 4, 2}, 2);
    VmapNDim* uv = new VmapNDim();
    uv->resize(2, 7);
    uv->setIndexMode(VertexMap::ModeCorner);
    ObjectRef uvRef;
    uvRef.assignCounted(uv);
    src->vertexMaps()->set(uvRef, "uv");
    src->flushDynamicPolygons();
    TestMesh copy;
    ASSERT_TRUE(copy->triangulatedCopy(*src));
    ASSERT_EQ(copy->polygonCount, 3u);
    EXPECT_EQ(copy->polygons[2].tag, 2);
    EXPECT_EQ(copy->pointsMap(), src->pointsMap());
    VertexMap* idx = copy->vertexMapByName("uv");
    ASSERT_NE(idx, nullptr);
    ASSERT_EQ(idx->count, 9u);
    uint64_t ids[1];
    // The third triangle's corners are the running corners 4, 5, 6.
    for (int d = 0; d < 3; ++d) {
        idx->getIds(uint64_t(6 + d), ids);
        EXPECT_EQ(ids[0], uint64_t(4 + d));
    }
    EXPECT_TRUE(src->expandVertexMap("uv"));
    EXPECT_EQ(src->vertexMapByName("uv")->count, 9u);
    EXPECT_FALSE(src->expandVertexMap("none"));
}

TEST(MeshProcessing, BakedMapsSampleTheShutter)
{
    VmapMb3Dim m(1);
    m.setSamples(0, 4);
    for (int s = 0; s < 4; ++s) {
        double p[3] = {double(s), 0, 0};
        m.setValue(0, s, p);
    }
    VertexMap* one = bakeVertexMap(1, m);
    ASSERT_NE(one, nullptr);
    float p[3];
    one->getFloats(0.0f, 0, p);
    EXPECT_FLOAT_EQ(p[0], 1.5f);
    delete one;
    VertexMap* five = bakeVertexMap(5, m);
    ASSERT_NE(five, nullptr);
    double v[3];
    five->getValue(0, 1, v);  // t = 0
    EXPECT_FLOAT_EQ(float(v[0]), 1.0f);
    five->getValue(0, 3, v);  // t = 1
    EXPECT_FLOAT_EQ(float(v[0]), 2.0f);
    delete five;
}

TEST(MeshProcessing, PointInfosOrderByGroupAndCorners)
{
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}});
    addPolygon(*t, {0, 1, 2, 3});
    addPolygon(*t, {4, 5, 6});
    MeshProcessor proc(*t);
    ASSERT_TRUE(proc.buildPointInfos());
    const MeshProcessor::PointInfo* const* s = proc.sortedPointInfos();
    // The triangle is group 2, so its points come first.
    EXPECT_EQ(s[0], &proc.pointInfos()[4]);
    EXPECT_FLOAT_EQ(proc.pointInfos()[0].normal.z, 1.0f);
}

TEST(MeshProcessing, FlipsByNormalsAndShadingNormals)
{
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}});
    addPolygon(*t, {0, 1, 2, 3});  // faces +z
    addPolygon(*t, {1, 2, 5, 4});  // faces -z
    t->flushDynamicPolygons();
    // Without a normals map and without a given map the pass fails.
    {
        MeshProcessor proc(*t);
        EXPECT_FALSE(proc.flipByNormals(nullptr));
        EXPECT_FALSE(proc.flipShadingNormals());
    }
    // Per-point normals that all point to +z flip the second quad only.
    VertexMap3Dim* nm = new VertexMap3Dim();
    nm->resize(3, 6);
    for (uint64_t i = 0; i < 6; ++i) {
        const float up[3] = {0, 0, 1};
        nm->setPoint(i, 0, up);
    }
    ObjectRef r;
    r.assignCounted(nm);
    t->setNormals(r, false);
    MeshProcessor proc(*t);
    ASSERT_TRUE(proc.flipByNormals(nullptr));
    EXPECT_EQ(t->polygons[0].flags & PolygonRecord::GeometricFlip, 0u);
    EXPECT_NE(t->polygons[1].flags & PolygonRecord::GeometricFlip, 0u);
    // Running it again changes nothing.
    ASSERT_TRUE(proc.flipByNormals(nullptr));
    EXPECT_NE(t->polygons[1].flags & PolygonRecord::GeometricFlip, 0u);
    // The flipped quad's points get their normals negated once each.
    ASSERT_TRUE(proc.flipShadingNormals());
    float v[3];
    nm->getFloats(0.5f, 4, v);
    EXPECT_EQ(v[2], -1.0f);
    nm->getFloats(0.5f, 0, v);
    EXPECT_EQ(v[2], 1.0f);

    VertexMap3Dim* per = new VertexMap3Dim();
    per->resize(3, 2);
    const float down[3] = {0, 0, -1};
    per->setPoint(0, 0, down);
    per->setPoint(1, 0, down);
    ObjectRef pr;
    pr.assignCounted(per);
    // Both now face -z: the first quad flips, the second (which faced +z
    // through its flip) drops its flip.
    ASSERT_TRUE(proc.flipByNormals(per));
    EXPECT_NE(t->polygons[0].flags & PolygonRecord::GeometricFlip, 0u);
    EXPECT_EQ(t->polygons[1].flags & PolygonRecord::GeometricFlip, 0u);
}

// Counts one surface for rays that start below z = 0.5: the polygons there
// lie inside a closed shape.
class HalfSpaceTester : public MeshRayTester {
public:
    int32_t countSurfaces(const Vec3f& o, const Vec3f&, float) override
    {
        ++calls;
        return o.z < 0.5f ? 1 : 0;
    }
    int calls = 0;
};

TEST(MeshProcessing, GroupsTakeTheirFacingFromTheRayTester)
{
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
    addPolygon(*t, {0, 1, 2});
    addPolygon(*t, {3, 4, 5}, 0, PolygonRecord::GeometricFlip);
    MeshProcessor proc(*t);
    HalfSpaceTester tester;
    ASSERT_TRUE(proc.assignGroups(1, &tester, 0.5f));
    EXPECT_EQ(tester.calls, 2);
    EXPECT_NE(t->polygons[0].flags & PolygonRecord::GeometricFlip, 0u);
    EXPECT_EQ(t->polygons[1].flags & PolygonRecord::GeometricFlip, 0u);
    EXPECT_EQ(t->polygons[0].group, 1);
    EXPECT_EQ(t->polygons[1].group, 2);
    // Without flag 4 numbering goes on after the largest number in use.
    t->polygons[1].group = 0;
    ASSERT_TRUE(proc.assignGroups(0, nullptr, 0.5f));
    EXPECT_EQ(t->polygons[1].group, 2);
}

TEST(MeshProcessing, HostCornerEntriesFollowTheTriangles)
{
    // A quad and a triangle: the host fills one entry per polygon corner,
    // polygon p's corner c as (row 10p + c, polygon 100 + p, vertex point).
    TestMesh t;
    setPoints(*t, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}});
    addPolygon(*t, {0, 1, 2, 3});
    addPolygon(*t, {1, 4, 2});
    const std::vector<std::vector<uint64_t>> polys = {{0, 1, 2, 3}, {1, 4, 2}};
    ObjectRef none;
    VertexLwSpecialMap host(none);
    host.hostValue = 42;
    host.setIndexMode(VertexMap::ModeCorner);
    ASSERT_TRUE(host.resize(3, 7));
    uint64_t corner = 0;
    for (size_t p = 0; p < polys.size(); ++p)
        for (size_t c = 0; c < polys[p].size(); ++c) host.setRecord(corner++, 10 * p + c, 100 + p, polys[p][c]);
    MeshProcessor proc(*t);
    MeshTriteratorBase* it = proc.plainTriterator();
    ASSERT_NE(it, nullptr);
    std::unique_ptr<VertexLwSpecialMap> byTriangle(it->fillCornerIndices(host, 0));
    ASSERT_NE(byTriangle, nullptr);
    EXPECT_EQ(byTriangle->hostValue, 42u);
    ASSERT_EQ(byTriangle->count, 9u);  // three triangles
    uint64_t k = 0;
    for (it->rewind(); !it->atEnd(); it->advance(), ++k)
        for (int32_t d = 0; d < 3; ++d) {
            const uint64_t e = 3 * k + uint64_t(d);
            // Each entry names its triangle's polygon and the corner's point.
            EXPECT_EQ(byTriangle->word(e, 1), k < 2 ? 100u : 101u) << e;
            EXPECT_EQ(byTriangle->word(e, 2), it->cornerPoint(d)) << e;
            EXPECT_EQ(byTriangle->word(e, 0) / 10, byTriangle->word(e, 1) - 100) << e;
        }
}

}  // namespace
