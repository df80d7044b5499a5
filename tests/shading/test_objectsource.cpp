// Object sources: a UV-sphere mesh attached to a group of a scene holder and
// traced through its octrees against the analytic sphere and a brute-force
// loop; the triangle decision table, facing and side flags, tags without
// shapes, emitting tags, material updates and the function plot.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <array>
#include <set>
#include <tuple>
#include <thread>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/motiontriangles.h"
#include "geometry/shapes/planar.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/objects/meshraytester.h"
#include "shading/objects/objectsource.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"
#include "shading/textures/texture.h"
#include "shading/textures/vertexmapping.h"
#include "tests/fakeholderscene.h"
#include "tests/geometry/objreader.h"
#include "tests/capturestream.h"
#include "tests/meshbuild.h"

namespace {

using testutil::FakeHolderScene;
using testutil::TestMesh;
using testutil::addPolygon;
using testutil::setPoints;
using testutil::kObjModels;
using testutil::kObjModelsMissing;
using testutil::readObj;

// A UV sphere of nu x nv cells: poles are single points, outward faces.
void uvSphere(MeshExt& m, int nu, int nv)
{
    // Points are laid out as the north pole at index 0, then nv - 1 rings of nu points from top to
    // bottom, then the south pole last. For nu = 64 and nv = 32 that makes 1 + 31 * 64 + 1 = 1986
    // points. The polygons below depend on this order, since they find their corners by index
    // alone.
    std::vector<Vec3f> pts{{0, 0, 1}};
    for (int j = 1; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // The angles are computed in double and only the finished coordinates are rounded to
            // float, so every ring point lies on the unit sphere to float accuracy. theta runs
            // down from +z and leaves out j = 0 and j = nv, where a whole ring would collapse into
            // a pole.
            double phi = 6.283185307179586 * i / nu, theta = 3.141592653589793 * j / nv;
            pts.push_back(Vec3f{float(std::sin(theta) * std::cos(phi)), float(std::sin(theta) * std::sin(phi)),
                                float(std::cos(theta))});
        }
    pts.push_back(Vec3f{0, 0, -1});
    setPoints(m, pts);
    // Ring j starts at index 1 + (j - 1) * nu, the 1 stepping over the north pole. The modulo
    // closes the seam: with nu = 64, ring(2, 64) is 1 + 64 + 0 = 65, the same point as ring(2, 0),
    // so the last cell of a ring shares corners with the first and no crack is left.
    auto ring = [&](int j, int i) { return uint64_t(1 + (j - 1) * nu + (i % nu)); };
    const uint64_t south = pts.size() - 1;
    for (int i = 0; i < nu; ++i) addPolygon(m, {0, ring(1, i), ring(1, i + 1)});
    // The bands between the rings are quads and the two caps are triangles, so the mesh splits
    // into 2 * nu * (nv - 2) + 2 * nu triangles. All three loops wind their corners
    // counter-clockwise as seen from outside, which makes the face normals point outward.
    for (int j = 1; j < nv - 1; ++j)
        for (int i = 0; i < nu; ++i) addPolygon(m, {ring(j, i), ring(j + 1, i), ring(j + 1, i + 1), ring(j, i + 1)});
    for (int i = 0; i < nu; ++i) addPolygon(m, {ring(nv - 1, i), south, ring(nv - 1, i + 1)});
    m.flushDynamicPolygons();
}

constexpr int kGrid = 256;
const Vec3f kEye{0.0f, 0.0f, 4.0f};

Vec3f rayDirection(int x, int y)
{
    // Samples the centre of the pixel, so sx runs from -0.996 at x = 0 to +0.996 at x = 255 and
    // never reaches exactly 0. No ray therefore goes straight at the pole facing the eye, where 64
    // triangles meet. The factor 0.4 makes the view 1.6 wide to each side at the sphere's centre,
    // 4 units away.
    float sx = (float(x) + 0.5f) / kGrid * 2.0f - 1.0f, sy = (float(y) + 0.5f) / kGrid * 2.0f - 1.0f;
    return normalize(Vec3f{sx * 0.4f, sy * 0.4f, -1.0f});
}

// What one ray gives back. A null shape means a miss, in which case colour holds the background.
// Pixels from bruteForce carry only shape and t; their colour and normal are plain zeros and must
// not be compared.
struct Pixel {
    Shape* shape;
    float t;
    Vec3f colour, normal;
};

// A scene holder with one group "s" holding what an object source built.
struct SourceScene {
    // The order of the members matters: the holder is built from a pointer to fake and therefore
    // has to be destroyed before it, which the reverse order of destruction gives. The background
    // surface likewise points at the texture declared just above it.
    FakeHolderScene fake;
    std::unique_ptr<SceneHolder> holder;
    t_color backgroundColour{Rgba{0.1f, 0.2f, 0.3f, 1.0f}};
    SurfaceColored background{&backgroundColour};
    ObjectHolder* group = nullptr;

    explicit SourceScene(int octreeFlags = 0)
    {
        // The settings go in before the SceneHolder is constructed, so the holder finds them
        // whenever it reads them. Two threads are announced because trace() uses the thread
        // indices 0 and 1.
        fake.settings.flags = octreeFlags;
        fake.threads = 2;
        holder.reset(new SceneHolder(&fake));
        group = holder->createGroup("s", nullptr, false);
    }
    std::vector<ShapeObject*> objects() const
    {
        std::vector<ShapeObject*> out;
        group->forEachObject([&](ShapeObject* o) { out.push_back(o); });
        return out;
    }
    // Prepares a per-thread state for tracing in this scene. It copies the holder's present
    // groupOctree pointer, so the tests that trace call collectOctrees first; a state bound
    // earlier would keep whatever pointer was there before. The background surface set here is
    // what gives a missed ray its colour.
    void bind(TraceState& ts, int thread)
    {
        ts.init(thread, 0);
        ts.time = 0.5f;
        ts.octree = holder->groupOctree;
        ts.backgroundObject.surface = &background;
    }
    Pixel traceOne(TraceState& ts, const Vec3f& o, const Vec3f& d)
    {
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.origin = o;
        r.rc.direction = d;
        Vec3f c{0, 0, 0};
        r.rc.traceColor(c);
        // The hit is read back only after traceColor has returned, so t, the shape and the working
        // normal are those of the finished shading, and the normal is the one the surface saw.
        return Pixel{r.rc.hitShape, r.rc.t, c, r.rc.workingNormal};
    }
    void traceRows(int thread, int y0, int y1, std::vector<Pixel>& out)
    {
        // Each thread has a TraceState of its own and writes only the rows y0 to y1 - 1 of the
        // shared vector. The row ranges given by trace() do not overlap and the vector is sized
        // beforehand, so no lock is needed.
        TraceState ts;
        bind(ts, thread);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kGrid; ++x) out[size_t(y * kGrid + x)] = traceOne(ts, kEye, rayDirection(x, y));
    }
    std::vector<Pixel> trace(int threads)
    {
        std::vector<Pixel> img(size_t(kGrid) * kGrid);
        if (threads == 1) {
            traceRows(0, 0, kGrid, img);
        } else {
            // Any count other than 1 runs exactly two threads: the new one takes rows 128 to 255
            // as thread 1, the calling one rows 0 to 127 as thread 0. The join has to come before
            // the return, since the other thread writes into img.
            std::thread other([&] { traceRows(1, kGrid / 2, kGrid, img); });
            traceRows(0, 0, kGrid / 2, img);
            other.join();
        }
        return img;
    }
    // The reference answer for the octree walk: every shape of the list is intersected with the
    // same ray context, with no tree in between. The context starts at RAY_FAR with no hit, so
    // what remains in t and hitShape after the loop is the result, and an empty list leaves a
    // miss. Objects without a shape are skipped.
    Pixel bruteForce(const std::vector<ShapeObject*>& objs, const Vec3f& o, const Vec3f& d)
    {
        TraceState ts;
        bind(ts, 0);
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = o;
        rc.direction = d;
        rc.t = RAY_FAR;
        rc.hitShape = nullptr;
        for (ShapeObject* ob : objs)
            if (ob->shape) ob->shape->intersect(rc);
        return Pixel{rc.hitShape, rc.t, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}};
    }
};

// A linear search, used to turn a hit shape back into the object that carries it. The result is
// null if no object in the list has that shape, and bruteForce reads through each entry it gets,
// so callers pass shapes that come from the same list.
ShapeObject* shapeObjectOf(const std::vector<ShapeObject*>& objs, Shape* shape)
{
    for (ShapeObject* o : objs)
        if (o->shape == shape) return o;
    return nullptr;
}

class MeshSphereTrace : public testing::TestWithParam<int> {};

// Checks one image in three ways: two threads must repeat one thread exactly, a quarter of the
// pixels must match the brute-force distance exactly, and pixels clear of the silhouette must
// agree with the analytic unit sphere. The first two find errors in the tree walk, the last finds
// errors in the mesh or its normals.
TEST_P(MeshSphereTrace, MatchesTheSphereAndABruteForceLoop)
{
    SourceScene s(GetParam());
    TestMesh m;
    uvSphere(*m, 64, 32);
    SurfaceNormalColored normals;
    m->tags()->at(0)->surface = &normals;
    ObjectRef src;
    OsMesh* mesh = new OsMesh();
    src.assignCounted(mesh);
    ASSERT_TRUE(mesh->attach(*s.group, *m, MeshPlacement()));
    std::vector<ShapeObject*> objs = s.objects();
    // 64 * 32 * 2 would be two triangles for every cell; the cells of the two polar rows have one
    // each, which takes off 2 * 64. That leaves 4096 - 128 = 3968 objects.
    ASSERT_EQ(objs.size(), size_t(64 * 32 * 2 - 2 * 64));
    // The call with a null array only returns the number of octrees. Asserting 1 here is what
    // makes the one-element array enough for the second call.
    ASSERT_EQ(s.holder->collectOctrees(nullptr), 1u);
    Octree* trees[1];
    ASSERT_EQ(s.holder->collectOctrees(trees), 1u);

    std::vector<Pixel> one = s.trace(1), two = s.trace(2);
    int hits = 0;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            const Pixel& p = one[size_t(y * kGrid + x)];
            const Pixel& q = two[size_t(y * kGrid + x)];
            ASSERT_EQ(p.shape, q.shape) << x << "," << y;
            ASSERT_EQ(p.t, q.t);
            ASSERT_EQ(p.colour, q.colour);
            Vec3f d = rayDirection(x, y);
            // The brute-force loop on a quarter of the pixels, spread over the whole grid.
            if ((x + y) % 4 == 0) {
                // A quarter of 65536 pixels against 3968 shapes is already about 65 million
                // intersections, which is why the loop does not run for every pixel. Distances are
                // compared exactly, because the tree must end up at the very same shape test as
                // the loop and not just near it.
                Pixel b = s.bruteForce(objs, kEye, d);
                ASSERT_EQ(p.t, b.t) << x << "," << y;
                if (p.shape != b.shape) {
                    // Two faces meeting at the hit: the walk may take the other one, at the same distance.
                    ASSERT_EQ(s.bruteForce({shapeObjectOf(objs, p.shape)}, kEye, d).t, b.t);
                }
            }
            // along is how far down the ray the point closest to the sphere's centre lies, and
            // miss is the distance of that point from the centre. As the radius is 1, miss below 1
            // means that the ray meets the sphere and miss above 1 that it passes by.
            float along = dot(Vec3f{0, 0, 0} - kEye, d);
            float miss = length((Vec3f{0, 0, 0} - kEye) - d * along);
            // One pixel of the silhouette may go either way.
            const float band = 0.4f * 2.0f / kGrid * 4.0f;
            // The band is one pixel's width at distance 4: 0.8 / 256 * 4 = 0.0125. It also covers
            // the flat facets, whose middles lie about 0.002 inside the true sphere, so a ray that
            // just touches the sphere may still miss the mesh.
            if (miss > 1.0f + band) {
                ASSERT_EQ(p.shape, nullptr) << x << "," << y;
                ASSERT_EQ(p.colour, (Vec3f{0.1f, 0.2f, 0.3f}));
            } else if (miss < 1.0f - band) {
                ASSERT_NE(p.shape, nullptr) << x << "," << y;
                ++hits;
                // The sphere is centred on the origin with radius 1, so the normalized hit point
                // is its own outward normal. The interpolated mesh normal has to stay within 0.1
                // degrees of it; flat face normals on cells several degrees wide would not.
                Vec3f radial = normalize(kEye + d * p.t);
                EXPECT_GT(dot(normalize(p.normal), radial), std::cos(0.1 * 3.141592653589793 / 180.0))
                    << x << "," << y;
                // The surface shows its normal as a colour, mapping each component from [-1, 1] to
                // [0, 1]: a normal of (0, 0, 1) gives (0.5, 0.5, 1). Comparing with p.normal ties
                // the colour to the normal of the same hit.
                Vec3f expect = p.normal * 0.5f + Vec3f{0.5f, 0.5f, 0.5f};
                EXPECT_NEAR(p.colour.x, expect.x, 1e-6f);
                EXPECT_NEAR(p.colour.z, expect.z, 1e-6f);
            }
        }
    // Guards against a run where nearly everything misses and the checks above are skipped. The
    // sphere's outline has a radius of about 83 pixels, so some 21000 pixels are expected against
    // the 16384 asked for.
    EXPECT_GT(hits, kGrid * kGrid / 4);
}

// The whole test runs once for each value, which reaches fake.settings.flags through the
// SourceScene constructor. The expectations are the same for both, so a tree setting must not
// change the image.
INSTANTIATE_TEST_SUITE_P(OctreeFlags, MeshSphereTrace, testing::Values(0, 7));

// Builds a mesh of the model's triangles (fans of larger faces) and checks
// the object count and a grid of rays against a brute-force loop.
void modelCase(const char* name, size_t expectObjects, bool trace)
{
    std::vector<Vec3f> v;
    std::vector<std::vector<uint64_t>> f;
    // GTEST_SKIP returns from this function only, as a failed ASSERT does too. The caller goes on,
    // so a missing first model does not keep the second from being tried.
    if (!readObj(std::string(kObjModels) + name, v, f)) GTEST_SKIP() << kObjModelsMissing;
    SourceScene s;
    TestMesh m;
    setPoints(*m, v);
    for (auto& face : f) addPolygon(*m, face);
    m->flushDynamicPolygons();
    m->tags()->at(0)->smoothingCos = 1.0f;  // flat: plain triangles
    ObjectRef src;
    OsMesh* mesh = new OsMesh();
    src.assignCounted(mesh);
    MeshPlacement where;
    where.flags = BUILD_UV_DATA;  // id-carrying triangles
    ASSERT_TRUE(mesh->attach(*s.group, *m, where));
    std::vector<ShapeObject*> objs = s.objects();
    EXPECT_EQ(objs.size(), expectObjects);
    // Ids are triangle indices: rising, below the triangle count, and the
    // triangle of each id has the shape's corners.
    uint64_t triangles = 0;
    // Lists the triangles in polygon order, each face cut as a fan from its first corner: a quad
    // (a, b, c, d) gives (a, b, c) and (a, c, d). The position in this list is the number that
    // shapeId must carry. A face of n corners uses n - 2 ids.
    std::vector<std::array<uint64_t, 3>> corners;
    for (auto& face : f)
        for (size_t k = 2; k < face.size(); ++k, ++triangles) corners.push_back({face[0], face[k - 1], face[k]});
    uint64_t last = 0;
    // Without this flag the first id could not be checked, since 0 is a valid id and would not be
    // greater than the starting value of last. Gaps between ids are accepted, because a triangle
    // that makes no shape still uses up its number.
    bool first = true;
    for (ShapeObject* o : objs) {
        uint64_t id = static_cast<sh_uvtriangle*>(o->shape)->shapeId;
        ASSERT_LT(id, triangles);
        EXPECT_TRUE(first || id > last);
        first = false;
        last = id;
        // A fan is only one way to cut a larger face, so corners are compared only when every face
        // is a triangle. Sets leave the order of the corners open, and exact float comparison
        // holds because the coordinates are carried over without arithmetic.
        if (f.size() == triangles) {
            // All triangles: the id names the face itself.
            const auto* t = static_cast<sh_uvtriangle*>(o->shape);
            std::set<std::tuple<float, float, float>> want, got;
            for (uint64_t c : corners[id]) want.insert({v[c].x, v[c].y, v[c].z});
            for (const Vec3f* p : {&t->c0, &t->c1, &t->c2}) got.insert({p->x, p->y, p->z});
            EXPECT_EQ(want, got) << id;
        }
    }
    if (!trace) return;
    Octree* trees[1];
    ASSERT_EQ(s.holder->collectOctrees(trees), 1u);
    Box3f box{v[0], v[0]};
    for (const Vec3f& p : v) box.extend(p);
    // c is the centre of the bounding box, e its size and r its longest side. The ray origins lie
    // 2r above the centre, and since the top is at most r / 2 above it, all rays start outside the
    // model.
    Vec3f c = (box.lo + box.hi) * 0.5f, e = box.hi - box.lo;
    float r = std::max(e.x, std::max(e.y, e.z));
    TraceState ts;
    s.bind(ts, 0);
    int hits = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Dividing by 47 makes the 48 samples reach both edges of the box, from -0.5 to +0.5
            // of its size. The direction leans slightly off the z axis, so rays do not run exactly
            // parallel to upright faces.
            Vec3f o = c + Vec3f{(x / 47.0f - 0.5f) * e.x, (y / 47.0f - 0.5f) * e.y, 2.0f * r};
            Vec3f d = normalize(Vec3f{0.01f, -0.02f, -1.0f});
            Pixel p = s.traceOne(ts, o, d);
            Pixel b = s.bruteForce(objs, o, d);
            // Only the distance is compared. Where two triangles share an edge, the tree and the
            // loop may each name a different one at the same t.
            ASSERT_EQ(p.t, b.t) << x << "," << y;
            hits += p.shape != nullptr;
        }
    EXPECT_GT(hits, 48 * 48 / 10);
}

TEST(MeshModels, ObjectCountsAndBruteForceTraces)
{
    modelCase("WusonOBJ.obj", 3732, true);
    modelCase("spider.obj", 1312, true);
}

// The shape ids of id-carrying triangles are triangle indices, also after
// triangles that make no shape.
TEST(OsMeshBuild, DecisionTableAndFlags)
{
    const Vec3f p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
    const Vec3f up{0, 0, 1}, tilted = normalize(Vec3f{0.1f, 0, 1});
    struct Case {
        bool normals, equal;
        uint32_t flags;
        int32_t typeOfTwoSided;
    };
    ObjectHolder g;
    sh_triangle plain;
    sh_uvtriangle uv;
    sh_inttriangle it;
    sh_triangle_ss plainSs;
    sh_uvtriangle_ss uvSs;
    sh_inttriangle_ss itSs;
    const struct {
        bool normals, equal;
        uint32_t flags;
        Shape* two;
        Shape* one;
    } cases[] = {{false, false, 0, &plain, &plainSs},
                 {false, false, 2, &uv, &uvSs},
                 {true, true, 0, &plain, &plainSs},
                 {true, true, 2, &uv, &uvSs},
                 {true, false, 0, &it, &itSs},
                 {true, false, 2, &it, &itSs}};
    for (const auto& c : cases)
        for (int sided = 0; sided < 2; ++sided) {
            Vec3f n[3] = {up, up, c.equal ? up : tilted};
            uint32_t flags = c.flags | (sided ? uint32_t(BUILD_DOUBLE_SIDED) : 0u);
            Shape* s = OsMesh::makeTriangle(g, p0, p1, p2, c.normals ? n : nullptr, 7, flags);
            ASSERT_NE(s, nullptr);
            Shape* want = sided ? c.two : c.one;
            EXPECT_EQ(s->typeId(), want->typeId()) << c.normals << c.equal << c.flags << sided;
        }
    // The third corner is (2, 0, 0), on one line with (0, 0, 0) and (1, 0, 0). Such a triangle has
    // no area and no plane, and the builder reports it with null instead of a shape.
    EXPECT_EQ(OsMesh::makeTriangle(g, p0, p1, p1 * 2.0f, nullptr, 0, 0), nullptr);
}

// A scene, a mesh and a source for tests that attach by themselves. The counted reference keeps
// the OsMesh alive and mesh is only a plain pointer to it. s is declared first and so outlives
// both, which keeps the group in place while the source is released.
struct BuiltQuad {
    SourceScene s;
    TestMesh m;
    ObjectRef src;
    OsMesh* mesh = new OsMesh();
    BuiltQuad() { src.assignCounted(mesh); }
    // Plane normals in object order, which follows polygon order. The cast is valid only if every
    // object holds a triangle class built on sh_triangle, so this must not be used on meshes that
    // make rectangles or motion triangles.
    std::vector<Vec3f> normals()
    {
        std::vector<Vec3f> out;
        for (ShapeObject* o : s.objects()) out.push_back(static_cast<sh_triangle*>(o->shape)->N);
        return out;
    }
};

TEST(OsMeshBuild, GeometryDebuggingTracesEveryTriangle)
{
    // Bit 1 traces each built triangle; bit 14 quietens it.
    for (uint32_t debug : {0x0u, 0x2u, 0x4002u}) {
        BuiltQuad b;
        testutil::CaptureStream log;
        // The mask and the log are set after the holder exists but before attach, where the trace
        // lines are written. The holder must therefore look them up in the scene when it needs
        // them.
        b.s.fake.debug = debug;
        b.s.fake.out = &log;
        setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2}});
        addPolygon(*b.m, {0, 1, 2}, 0);
        addPolygon(*b.m, {0, 2, 3}, 0);
        b.m->flushDynamicPolygons();
        ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement()));
        size_t traced = 0;
        // rfind with start position 0 can match only at the beginning of the line, so this counts
        // lines that start with the prefix and not lines that merely contain it.
        for (const std::string& l : log.lines) traced += l.rfind("DBG tri p=", 0) == 0;
        EXPECT_EQ(traced, debug == 0x2u ? 2u : 0u) << std::hex << debug << "\n" << log.text();
        if (debug == 0x2u) {
            EXPECT_NE(log.text().find("DBG tri p=(0.000, 0.000, 0.000) (1.000, 1.000, 0.000) (0.000, 1.000, 2.000)"), std::string::npos) << log.text();
        }
    }
}

TEST(OsMeshBuild, FlipAndSingleSided)
{
    for (uint32_t flip : {0u, uint32_t(MESH_FLIP_NORMALSIDE)}) {
        BuiltQuad b;
        setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        addPolygon(*b.m, {0, 1, 2, 3}, 0, PolygonRecord::DoubleSided);
        // Carries both side flags to settle which one wins: the object comes out as the
        // single-sided class. The quad above gives objects 0 and 1 and this triangle gives object
        // 2. Flipping reverses the normal from +1 to -1 in z but changes neither class.
        addPolygon(*b.m, {0, 1, 2}, 0, PolygonRecord::DoubleSided | PolygonRecord::SingleSided);
        b.m->flushDynamicPolygons();
        b.m->tags()->at(0)->smoothingCos = 1.0f;
        MeshPlacement where;
        where.flags = flip;
        ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, where));
        std::vector<ShapeObject*> objs = b.s.objects();
        ASSERT_EQ(objs.size(), 3u);
        for (Vec3f n : b.normals()) EXPECT_EQ(n.z, flip ? -1.0f : 1.0f);
        sh_triangle two;
        sh_triangle_ss one;
        EXPECT_EQ(objs[0]->shape->typeId(), two.typeId());
        EXPECT_EQ(objs[2]->shape->typeId(), one.typeId());
    }
}

TEST(OsMeshBuild, NoShapeTagsAdvanceIdsAndLightGroupsHoldTheEmitters)
{
    BuiltQuad b;
    // Point 4 repeats point 0, so the triangle (0, 1, 4) is degenerate although its three indices
    // differ.
    setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    addPolygon(*b.m, {0, 1, 2, 3}, 1);                                // tag 1: no shapes (2 ids)
    addPolygon(*b.m, {0, 1, 4}, 0);                                   // degenerate (1 id)
    addPolygon(*b.m, {0, 1, 2}, 2);                                   // emitting
    addPolygon(*b.m, {0, 2, 3}, 9);                                   // out of range: tag 0
    addPolygon(*b.m, {0, 1, 2, 3}, 2, PolygonRecord::Removed);        // removed: no ids
    addPolygon(*b.m, {0, 1, 2, 3}, 2, PolygonRecord::Invisible);      // emits, no objects
    b.m->flushDynamicPolygons();
    Mesh::TagsHolder* t = b.m->tags();
    for (int i = 0; i < 3; ++i) t->at(i)->smoothingCos = 1.0f;
    t->at(1)->tagFlags = TAG_NO_SHAPES;
    t->at(2)->ownEmitter.strength = 2.0f;
    MeshPlacement where;
    where.flags = BUILD_UV_DATA;  // id-carrying triangles
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, where));
    std::vector<ShapeObject*> objs = b.s.objects();
    ASSERT_EQ(objs.size(), 2u);
    // Ids count triangles and not objects. The quad without shapes uses 0 and 1 and the degenerate
    // triangle uses 2, so the first object built has id 3 and the next one 4. A removed polygon
    // takes no number at all.
    EXPECT_EQ(static_cast<sh_uvtriangle*>(objs[0]->shape)->shapeId, 3u);
    EXPECT_EQ(static_cast<sh_uvtriangle*>(objs[1]->shape)->shapeId, 4u);
    // There is one slot per tag, and a tag that emits nothing leaves its slot null. Tag 2 has
    // three members: one for the visible triangle and two for the invisible quad, which lights the
    // scene although it has no objects.
    ASSERT_EQ(b.mesh->lightGroups.size(), 3u);
    EXPECT_EQ(b.mesh->lightGroups[0], nullptr);
    EXPECT_EQ(b.mesh->lightGroups[1], nullptr);
    EmitterShapeList* lg = b.mesh->lightGroups[2];
    ASSERT_NE(lg, nullptr);
    ASSERT_EQ(lg->memberCount(), 3u);
    EXPECT_EQ(lg->member(0).shape, objs[0]->shape);
    EXPECT_TRUE(lg->finished());
    // The light weighs the members; each carries what its tag emits (strength 2 as grey).
    EXPECT_EQ(lg->member(0).weight, -1.0f);
    for (size_t k = 0; k < 3; ++k) {
        Vec3f c{0, 0, 0};
        ASSERT_NE(lg->member(k).texture, nullptr);
        EXPECT_TRUE(lg->member(k).texture->constantColor(c));
        EXPECT_EQ(c.x, 2.0f);
    }
}

// A material wraps its emission layer (a side switch, a filter): the light
// group still carries the layer's coloured texture, not a grey of the
// tag's strength, so the emitter lights its surroundings in its colour.
TEST(OsMeshBuild, LightGroupsCarryTheWrappedEmissionColour)
{
    // Texture and surfaces live outside the loop and each BuiltQuad inside it, so every mesh that
    // points at them is gone before they are. The final check compares addresses: the light group
    // has to carry this very texture, not one with an equal colour.
    t_color red(Rgba{0.9f, 0.2f, 0.1f, 1.0f});
    SurfaceLightEmission emission(SF_DEFAULT, &red);
    SurfaceSideFlip flipped(&emission);
    s_dside twoSided(&emission, &emission);
    const struct {
        const char* name;
        Surface* surface;
    } cases[] = {{"bare", &emission}, {"filter", &flipped}, {"two-sided switch", &twoSided}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltQuad b;
        setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        addPolygon(*b.m, {0, 1, 2, 3}, 0);
        b.m->flushDynamicPolygons();
        Mesh::TagsHolder* t = b.m->tags();
        t->at(0)->smoothingCos = 1.0f;
        t->at(0)->surface = c.surface;
        t->at(0)->ownEmitter.strength = 1.0f;
        ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement{}));
        ASSERT_EQ(b.mesh->lightGroups.size(), 1u);
        EmitterShapeList* lg = b.mesh->lightGroups[0];
        ASSERT_NE(lg, nullptr);
        ASSERT_GE(lg->memberCount(), 1u);
        for (size_t k = 0; k < lg->memberCount(); ++k) EXPECT_EQ(lg->member(k).texture, &red);
    }
}

TEST(OsMeshBuild, UpdateSwapsSurfacesAndKeepsShapes)
{
    for (uint32_t flags : {0u, uint32_t(MESH_USE_SURFACE_MAP)}) {
        BuiltQuad b;
        setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        addPolygon(*b.m, {0, 1, 2});
        b.m->flushDynamicPolygons();
        SurfaceNormalColored first, second;
        b.m->tags()->at(0)->surface = &first;
        MeshPlacement where;
        where.flags = flags;
        ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, where));
        Shape* shape = b.s.objects()[0]->shape;
        // Fetched once, before the update. The comparison in answering() then also checks that an
        // update keeps the same switch object and does not put a new one on the shapes.
        OsSurfaceSwitch* sw = b.mesh->surfaceSwitch;
        // The surface that answers a hit on the shape (through the switch when it carries it).
        auto answering = [&]() -> Surface* {
            Surface* carried = b.s.objects()[0]->surface;
            if (!sw) return carried;
            // With the surface map on, the object carries the switch and the tag's surface can be
            // reached only by asking for the record of a hit. The context is filled by hand for
            // that: triangle 0, normal +z and a ray going down, which is a front hit.
            EXPECT_EQ(carried, static_cast<Surface*>(sw));
            RayContext rc;
            rc.initBare(nullptr);
            rc.hitAttribute = 0;
            rc.geometricNormal = Vec3f{0, 0, 1};
            rc.direction = Vec3f{0, 0, -1};
            const OsMeshSurfaceRecord* r = sw->recordAt(rc);
            return r ? r->surface : nullptr;
        };
        EXPECT_EQ(answering(), &first);
        b.m->tags()->at(0)->surface = &second;
        b.s.group->updateSource(1);
        EXPECT_EQ(b.s.objects()[0]->shape, shape);
        EXPECT_EQ(answering(), &second);
        EXPECT_EQ(b.mesh->surfaceSwitch != nullptr, flags != 0);
        // The update read the tags kept at attach time, not the mesh.
        auto* data = static_cast<OsMesh::MaterialUpdateData*>(b.mesh->materialUpdate.targetObject());
        ASSERT_NE(data, nullptr);
        // The stored holder is the same object as the mesh's own and not a copy. This is why
        // setting the surface through b.m->tags() reaches the update, even though the update does
        // not read the mesh.
        EXPECT_EQ(data->tags.targetObject(), static_cast<autoobject*>(b.m->tags()));
        EXPECT_EQ(data->placement.flags, flags);
    }
}

// A material with fixed results that counts its builds and asks for uvs
// (shading flag 0x20000) and both sides.
class RecordingNode final : public MShaderNode {
public:
    // The build methods return addresses of the node's own members, so tests can recognize the
    // results by pointer. The node therefore has to outlive the shapes and records that use them.
    // Surface and blend builds are counted to make caching visible; texture builds are not.
    Surface* buildSurface(ShaderBuildContext&) override
    {
        ++surfaceBuilds;
        return &surface;
    }
    Blend* buildBlend(ShaderBuildContext&) override
    {
        ++blendBuilds;
        return &blend;
    }
    Texture* buildTexture(ShaderBuildContext&) override { return &texture; }
    uint32_t shadingFlags() override { return 0x20000; }
    uint32_t sideFlags() override { return MShaderNode::SideTwoSided; }

    SurfaceNormalColored surface;
    b_total blend;
    t_color texture{Rgba{0.2f, 0.2f, 0.2f, 1.0f}};
    int surfaceBuilds = 0, blendBuilds = 0;
};

TEST(OsMeshBuild, TagRecordsCompileTheirMaterials)
{
    BuiltQuad b;
    setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    addPolygon(*b.m, {0, 1, 2}, 0);
    addPolygon(*b.m, {0, 2, 3}, 2);
    addPolygon(*b.m, {0, 1, 3}, 4);
    b.m->flushDynamicPolygons();
    auto* node = new RecordingNode;
    ObjectRef held;
    held.assignCounted(node);
    SurfaceNormalColored prebuilt;
    Mesh::TagsHolder& tags = *b.m->tags();
    // Tag 0: the material; tag 2: a surface of its own beside the material;
    // tag 4: neither, with a clip node; tags 1 and 3 missing.
    tags.at(0)->setMaterial(node);
    tags.at(2)->setMaterial(node);
    tags.at(2)->surface = &prebuilt;
    tags.at(4)->setClipNode(node);
    // get() only looks a tag up, while at() creates it when it is missing. This confirms that
    // setting up tags 0, 2 and 4 has not filled the gaps between them, on which the checks of
    // records 1 and 3 rest.
    ASSERT_EQ(tags.get(1), nullptr);
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement{}));

    const std::vector<OsMeshSurfaceRecord>& r = b.mesh->surfaceRecords;
    // The record list is indexed by tag and runs up to the highest one, 4, so the missing tags 1
    // and 3 have entries as well. A surface set on the tag itself comes before the material's, but
    // the material still supplies the blend.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].surface, &node->surface);
    EXPECT_EQ(r[0].blend, &node->blend);
    EXPECT_EQ(r[0].nodeFlags, 0x20000u);
    EXPECT_EQ(r[0].sideFlags, uint32_t(MShaderNode::SideTwoSided));
    EXPECT_EQ(r[0].clipMap, nullptr);
    EXPECT_EQ(r[2].surface, &prebuilt);
    EXPECT_EQ(r[2].blend, &node->blend);
    // One compile cache serves every tag: the shared material's blend is built once.
    EXPECT_EQ(node->surfaceBuilds, 1);
    EXPECT_EQ(node->blendBuilds, 1);
    // Missing tags share one plain record; a tag without shading gets its
    // own. The plain surface is the default one on both sides (a polygon
    // double-sided by its own flag is shaded from behind as from the front).
    const auto plainDefault = [](Surface* s) {
        auto* d = dynamic_cast<s_dside*>(s);
        return d && dynamic_cast<s_default*>(d->front()) && d->back() == d->front();
    };
    EXPECT_TRUE(plainDefault(r[1].surface));
    EXPECT_NE(dynamic_cast<b_total*>(r[1].blend), nullptr);
    EXPECT_EQ(r[3].surface, r[1].surface);
    EXPECT_TRUE(plainDefault(r[4].surface));
    EXPECT_NE(r[4].surface, r[1].surface);
    EXPECT_EQ(r[4].clipMap, &node->texture);

    // The shapes carry the records: the material's triangle with uvs on both
    // sides, the clip node's shape cut by its texture.
    std::vector<ShapeObject*> objs = b.s.objects();
    ASSERT_EQ(objs.size(), 3u);
    sh_uvtriangle uv;
    // The placement asks for neither uvs nor two sides, so both come from the flags the node
    // returns. Surface and blend travel with the object, the blend in its data pointer.
    EXPECT_EQ(objs[0]->shape->typeId(), uv.typeId());
    EXPECT_EQ(objs[0]->surface, &node->surface);
    EXPECT_EQ(objs[0]->data, static_cast<void*>(&node->blend));
    EXPECT_EQ(objs[1]->surface, &prebuilt);
    EXPECT_EQ(objs[2]->shape->typeId(), int32_t(TYPE_CLIPMAP));

    // An update compiles the material again and the shapes take the result.
    b.s.group->updateSource(1);
    // The cache lasts for one compile only: the second build shows that an update does not reuse
    // the surface of the attach.
    EXPECT_EQ(node->surfaceBuilds, 2);
    EXPECT_EQ(b.s.objects()[0]->surface, &node->surface);
    EXPECT_TRUE(plainDefault(b.s.objects()[2]->surface));
}

TEST(OsLightWave, ShellsAreReadyWhenLoaded)
{
    ObjectRef r;
    OsLwob* lw = new OsLwob();
    r.assignCounted(lw);
    EXPECT_FALSE(lw->isReady());
    lw->loaded = true;
    EXPECT_TRUE(lw->isReady());
    EXPECT_EQ(lw->normalSamples, 1);
    OsBase plain;
    EXPECT_FALSE(plain.isReady());
    EXPECT_EQ(plain.textureToneMapper(), nullptr);
}

TEST(OsMeshBuild, MovingPointsMakeMotionTriangles)
{
    // Two triangles side by side; only point 4 moves (along z).
    const Vec3f pts[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
    struct Case {
        uint32_t flags;
        int32_t firstType, secondType;  // -1: a static triangle class
    };
    // These two objects only supply type ids. The cases cover a moving point map as it is, the
    // expansion that turns resting triangles into static ones, motion turned off, and the
    // two-sided and uv variants. The first type is left unchecked where it is -1.
    sh_mbtriangle mb;
    sh_triangle_ss flat;
    const Case cases[] = {{0, TYPE_MBTRIANGLE_SS, TYPE_MBTRIANGLE_SS},
                          {MESH_EXPAND_MB_STATIC, flat.typeId(), TYPE_MBTRIANGLE_SS},
                          {MESH_NO_MB, flat.typeId(), flat.typeId()},
                          {MESH_EXPAND_MB_STATIC | BUILD_DOUBLE_SIDED, -1, mb.typeId()},
                          {BUILD_UV_DATA, TYPE_UVMBTRIANGLE_SS, TYPE_UVMBTRIANGLE_SS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BuiltQuad b;
        VmapMb3Dim* moving = new VmapMb3Dim(5);
        ObjectRef movingRef;
        movingRef.assignCounted(moving);
        for (uint64_t i = 0; i < 5; ++i) {
            // Each point gets two samples before they are written. Both are equal for points 0 to
            // 3; point 4 goes from z = 0 to z = 0.5. So triangle (0, 1, 2) rests and (1, 4, 2)
            // moves, yet without the expansion flag both become motion triangles, because they
            // read the same moving map.
            moving->setSamples(i, 2);
            for (int32_t k = 0; k < 2; ++k) {
                const double v[3] = {pts[i].x, pts[i].y, i == 4 ? 0.5 * k : 0.0};
                moving->setValue(i, k, v);
            }
        }
        b.m->setPoints(movingRef);
        addPolygon(*b.m, {0, 1, 2});
        addPolygon(*b.m, {1, 4, 2});
        b.m->flushDynamicPolygons();
        b.m->tags()->at(0)->smoothingCos = 1.0f;
        MeshPlacement where;
        where.flags = c.flags;
        ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, where));
        std::vector<ShapeObject*> objs = b.s.objects();
        ASSERT_EQ(objs.size(), 2u);
        if (c.firstType >= 0) {
            EXPECT_EQ(objs[0]->shape->typeId(), c.firstType);
        }
        EXPECT_EQ(objs[1]->shape->typeId(), c.secondType);
        if (c.flags & BUILD_UV_DATA) {
            EXPECT_EQ(static_cast<sh_uvmbtriangle*>(objs[1]->shape)->shapeId, 1u);
        }
        // Moving shapes read the points map: it is prepared with the group.
        const bool moves = c.secondType != flat.typeId();
        // The map is registered once although two triangles may use it, and not at all when no
        // motion triangle is built.
        EXPECT_EQ(b.s.group->shapeInitables.count(), moves ? 1u : 0u);
        if (moves) {
            EXPECT_NE(b.s.group->shapeInitables.find(moving), nullptr);
        }
    }
}

TEST(OsMeshBuild, RectanglesKeepLaterIdsAndCountOneMember)
{
    BuiltQuad b;
    setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {2, 0, 0}, {3, 1, 0}});
    addPolygon(*b.m, {0, 1, 2, 3});  // a rectangle: ids 0 and 1
    addPolygon(*b.m, {1, 4, 5});     // id 2
    addPolygon(*b.m, {0, 1, 5, 3});  // not a rectangle: ids 3 and 4
    b.m->flushDynamicPolygons();
    Mesh::TagInfo* t = b.m->tags()->at(0);
    t->smoothingCos = 1.0f;
    t->tagFlags = TAG_RECTANGLES;
    t->ownEmitter.strength = 1.0f;
    MeshPlacement where;
    where.flags = BUILD_UV_DATA;
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, where));
    std::vector<ShapeObject*> objs = b.s.objects();
    // The first quad becomes one rectangle of area 1 * 2 = 2, though it still uses ids 0 and 1, so
    // a shape's id stays equal to its triangle index. The last quad has no right angles at its far
    // corners and is split in two: 1 + 1 + 2 = 4 objects, and the light group has one member for
    // each.
    ASSERT_EQ(objs.size(), 4u);
    sh_rectangle rect;
    EXPECT_EQ(objs[0]->shape->typeId(), rect.typeId());
    EXPECT_FLOAT_EQ(objs[0]->shape->area(), 2.0f);
    EXPECT_EQ(static_cast<sh_uvtriangle*>(objs[1]->shape)->shapeId, 2u);
    EXPECT_EQ(static_cast<sh_uvtriangle*>(objs[2]->shape)->shapeId, 3u);
    EXPECT_EQ(static_cast<sh_uvtriangle*>(objs[3]->shape)->shapeId, 4u);
    ASSERT_EQ(b.mesh->lightGroups.size(), 1u);
    EmitterShapeList* lg = b.mesh->lightGroups[0];
    ASSERT_NE(lg, nullptr);
    EXPECT_EQ(lg->capacity(), 4u);
    EXPECT_EQ(lg->memberCount(), 4u);
}

class Product final : public ExpressionContext {
public:
    bool evaluate(double x, double y, double& out) override
    {
        out = x * y + 2.0;
        return true;
    }
};

TEST(FunctionPlot, ObjectsWallsAndNormals)
{
    Product f;
    s_default surface(0xc000);
    {
        ObjectHolder g;
        OsFunctionPloter* plot = new OsFunctionPloter(&f, 8, 8, 1.0f, 1.0f);
        g.setObjectSource(plot);
        ASSERT_TRUE(plot->build(g, &surface, nullptr, MeshPlacement()));
        // The 8 x 8 cells alone make 128 triangles, so this plot has 66 objects beyond its grid.
        // The 16 x 16 plot below has exactly 16 * 16 * 2 = 512, the grid and nothing else. Here
        // the group holds the source through setObjectSource; below, a counted reference does.
        EXPECT_EQ(g.objectCount(), 194u);
        EXPECT_EQ(g.objectSource(), plot);
        EXPECT_EQ(plot->group, &g);
    }
    {
        ObjectHolder g;
        ObjectRef held;
        OsFunctionPloter* plot = new OsFunctionPloter(&f, 16, 16, 1.0f, 1.0f);
        held.assignCounted(plot);
        ASSERT_TRUE(plot->build(g, nullptr, nullptr, MeshPlacement()));
        ASSERT_EQ(g.objectCount(), 512u);
        int checked = 0;
        g.forEachObject([&](ShapeObject* o) {
            auto* t = static_cast<sh_inttriangle*>(o->shape);
            const Vec3f* ps[3] = {&t->c0, &t->c1, &t->c2};
            const Vec3f ns[3] = {t->vn0, t->vn1, t->vn2};
            for (int k = 0; k < 3; ++k) {
                const Vec3f& p = *ps[k];
                // Corners on the border are left out of the comparison. The 512 triangles have
                // 1536 corners together, and the count at the end makes sure that most of them
                // were really compared.
                if (std::fabs(p.x) > 0.99f || std::fabs(p.y) > 0.99f) continue;
                // For z = x * y + 2 the slopes are y along x and x along y, so the upward normal
                // is (-y, -x, 1) normalized. At (0.5, 0) that is the direction (0, -0.5, 1).
                // Vertex normals may differ from it by at most 0.2 degrees.
                Vec3f want = normalize(Vec3f{-p.y, -p.x, 1.0f});
                EXPECT_GT(dot(ns[k], want), std::cos(0.2 * 3.141592653589793 / 180.0));
                EXPECT_GT(ns[k].z, 0.0f);
                ++checked;
            }
        });
        EXPECT_GT(checked, 1000);
    }
    ObjectHolder g;
    // Zero and negative cell counts are refused on either axis. The shared group has to be empty
    // after all four attempts, so a failed build must not leave objects behind.
    for (int bad : {0, -1}) {
        ObjectRef a, b;
        OsFunctionPloter* plot = new OsFunctionPloter(&f, bad, 8, 1.0f, 1.0f);
        a.assignCounted(plot);
        EXPECT_FALSE(plot->build(g, nullptr, nullptr, MeshPlacement()));
        OsFunctionPloter* plot2 = new OsFunctionPloter(&f, 8, bad, 1.0f, 1.0f);
        b.assignCounted(plot2);
        EXPECT_FALSE(plot2->build(g, nullptr, nullptr, MeshPlacement()));
    }
    EXPECT_EQ(g.objectCount(), 0u);
}

}  // namespace

namespace {

// Faces that an alignment with rays turns outward: each face stands alone
// (its own corners), so only the ray test can tell its facing.
TEST(AlignFacing, RaysTurnEveryCubeFaceOut)
{
    TestMesh t;
    const uint64_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Vec3f> pts;
    for (int f = 0; f < 6; ++f) {
        for (int k = 0; k < 4; ++k) {
            uint64_t i = faces[f][k];
            // The three bits of a corner number choose the sides of a cube centred on the origin:
            // corner 5 is binary 101, giving (0.5, -0.5, 0.5). Each face gets four points of its
            // own, so neighbouring faces share no index that could reveal their facing.
            pts.push_back(Vec3f{float(i & 1) - 0.5f, float((i >> 1) & 1) - 0.5f, float((i >> 2) & 1) - 0.5f});
        }
    }
    setPoints(*t, pts);
    for (uint64_t f = 0; f < 6; ++f) {
        uint64_t b = 4 * f;
        if (f % 2)
            addPolygon(*t, {b + 3, b + 2, b + 1, b});  // inward
        else
            addPolygon(*t, {b, b + 1, b + 2, b + 3});
    }
    t->flushDynamicPolygons();
    t->tags()->at(0)->smoothingCos = 1.0f;
    // Counts outward triangles by attaching the mesh afresh to a group of its own, so it reports
    // the mesh's present state. The cube is centred on the origin, so the centroid of a triangle
    // points outward and a positive dot product with the normal means outward. With three of six
    // faces reversed, 6 of the 12 triangles pass at first.
    auto outward = [&](MeshExt& m) {
        ObjectHolder g;
        OsMesh* mesh = new OsMesh();
        ObjectRef src;
        src.assignCounted(mesh);
        EXPECT_TRUE(mesh->attach(g, m, MeshPlacement()));
        int n = 0;
        g.forEachObject([&](ShapeObject* o) {
            auto* tri = static_cast<sh_triangle*>(o->shape);
            Vec3f c = (tri->c0 + tri->c1 + tri->c2) * (1.0f / 3.0f);
            n += dot(tri->N, c) > 0.0f;
        });
        EXPECT_EQ(g.objectCount(), 12u);
        return n;
    };
    EXPECT_EQ(outward(*t), 6);
    {
        // The same through the mesh options of an attach: facing by rays.
        ObjectHolder g;
        OsMesh* mesh = new OsMesh();
        ObjectRef src;
        src.assignCounted(mesh);
        mesh->config.assignCounted(OsMeshConfig::fromRenderSettings(0x3));
        ASSERT_TRUE(mesh->attach(g, *t, MeshPlacement()));
        // outward() attaches through a new OsMesh without any options and still finds all 12, so
        // the alignment has changed the mesh itself and not only the shapes of that one attach.
        EXPECT_EQ(outward(*t), 12);
        // The alignment marks the faces it turned with this flag. Clearing it brings back the
        // three inward faces, so the second half starts from the same mesh and tests the ray
        // tester and the processor directly.
        for (uint64_t i = 0; i < 6; ++i) t->polygons[i].flags &= ~uint32_t(PolygonRecord::GeometricFlip);
    }
    EXPECT_EQ(outward(*t), 6);
    OsMeshRayTester tester;
    ASSERT_TRUE(tester.build(*t));
    {
        MeshProcessor proc(*t);
        ASSERT_TRUE(proc.alignFacing(*t, &tester, -1.0f, false));
    }
    EXPECT_EQ(outward(*t), 12);
}

}  // namespace

namespace {

// A per-corner table of three rows per triangle, filled by a function of
// (triangle, corner).
template <class F>
VertexMap* triangleRows(int32_t dim, uint64_t triangles, F value)
{
    VmapNDim* v = new VmapNDim();
    v->resize(dim, 3 * triangles);
    // Row i belongs to corner i % 3 of triangle i / 3: row 7 is corner 1 of triangle 2. The values
    // are made as floats and widened because setValue takes doubles. The caller receives a plain
    // pointer and puts it into a counted reference.
    for (uint64_t i = 0; i < 3 * triangles; ++i) {
        std::vector<float> row(static_cast<size_t>(dim));
        value(i / 3, i % 3, row.data());
        std::vector<double> d(row.begin(), row.end());
        v->setValue(i, 0, d.data());
    }
    return v;
}

// A tag with sky portals gathers its shapes into one selection of the group,
// with one portal link per entry (kind 2 + which, the entry's weight); tags
// without portals add nothing.
TEST(OsMeshBuild, SkyPortalTagsMakeSelectionsAndLinks)
{
    BuiltQuad b;
    setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}});
    addPolygon(*b.m, {0, 1, 2, 3}, 0);
    addPolygon(*b.m, {1, 4, 2}, 1);
    b.m->flushDynamicPolygons();
    Mesh::TagsHolder* t = b.m->tags();
    for (int i = 0; i < 2; ++i) t->at(i)->smoothingCos = 1.0f;
    auto* portals = new Mesh::SurfaceSkyportals;
    ASSERT_TRUE(portals->add("window", 0, 2.0f));
    ASSERT_TRUE(portals->add("lamp", 1, 0.5f));
    t->at(0)->setSkyPortals(portals);
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement()));
    std::vector<ShapeObject*> objs = b.s.objects();
    ASSERT_EQ(objs.size(), 3u);

    std::vector<SkyportalGeometry*> sels;
    b.s.group->forEachSelection([&](SkyportalGeometry* g) { sels.push_back(g); });
    ASSERT_EQ(sels.size(), 1u);
    std::vector<Shape*> members;
    MultiAllocatorIterator it;
    // first() answers false when there are no entries, and advance() returns null after the last
    // one, which ends the loop. The members are the two halves of the quad; the triangle of tag 1,
    // which has no portals, must not appear.
    ASSERT_TRUE(sels[0]->entries.first(it));
    for (void* p = it.current(); p; p = it.advance()) members.push_back(static_cast<SkyportalEntry*>(p)->shape);
    EXPECT_EQ(members, (std::vector<Shape*>{objs[0]->shape, objs[1]->shape}));

    std::vector<CrossLink*> links;
    b.s.group->forEachLink([&](CrossLink* l) { links.push_back(l); });
    ASSERT_EQ(links.size(), 2u);
    EXPECT_STREQ(links[0]->id.c_str(), "window");
    EXPECT_EQ(links[0]->kind, LINK_GLOBAL_PORTAL);
    EXPECT_EQ(links[0]->weight, 2.0f);
    EXPECT_EQ(links[0]->selection, sels[0]);
    EXPECT_STREQ(links[1]->id.c_str(), "lamp");
    EXPECT_EQ(links[1]->kind, LINK_CAUSTICS_PORTAL);
    EXPECT_EQ(links[1]->weight, 0.5f);
}

// The mesh's named maps reach the source's own table, re-indexed with three
// rows per triangle, each the corner's row in the mesh's map.
TEST(OsMeshBuild, NamedMapsReachTheSourceTable)
{
    BuiltQuad b;
    setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}});
    addPolygon(*b.m, {0, 1, 2, 3});
    addPolygon(*b.m, {1, 4, 2});
    b.m->flushDynamicPolygons();
    b.m->tags()->at(0)->smoothingCos = 1.0f;
    ObjectRef weights;
    auto* w = new VmapNDim();
    weights.assignCounted(w);
    ASSERT_TRUE(w->resize(1, 5));
    for (uint64_t i = 0; i < 5; ++i) {
        const double v = double(i) * 10.0;
        w->setValue(i, 0, &v);
    }
    ASSERT_TRUE(b.m->vertexMaps()->set(weights, "weight"));
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement()));
    EXPECT_TRUE(b.mesh->findVertexMap("missing").empty());
    ObjectRef found = b.mesh->findVertexMap("weight");
    ASSERT_FALSE(found.empty());
    auto* rows = static_cast<VertexMap*>(found.targetObject())->asIdMap();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count, 9u);  // three triangles
    std::vector<uint64_t> points;
    for (uint64_t k = 0; k < rows->count; ++k) points.push_back(rows->row(k)[0]);
    // Every row names one of its triangle's corners; the last triangle's are 1, 4, 2.
    std::vector<uint64_t> last(points.end() - 3, points.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::vector<uint64_t>{1, 2, 4}));
}

// Polygons whose two sides carry tags of their own (the processor's side-tag
// map) get the two-sided switch: front hits answer the front tag, back hits
// the back tag; a polygon whose sides both are its own tag keeps its surface.
TEST(OsMeshBuild, SideTagsMakeATwoSidedSwitch)
{
    BuiltQuad b;
    setPoints(*b.m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}});
    addPolygon(*b.m, {0, 1, 2}, 0);
    addPolygon(*b.m, {1, 3, 4}, 1);
    b.m->flushDynamicPolygons();
    SurfaceNormalColored front, back;
    b.m->tags()->at(0)->surface = &front;
    b.m->tags()->at(1)->surface = &back;
    ObjectRef sidesRef;
    auto* sides = new VertexIdMap();
    sidesRef.assignCounted(sides);
    ASSERT_TRUE(sides->resize(2, 2));
    // One row per polygon, the front tag first and then the back tag. Polygon 0 shows tag 0 in
    // front and tag 1 behind, so it needs the switch; polygon 1 has its own tag on both sides and
    // keeps its plain surface.
    const uint64_t rows[2][2] = {{0, 1}, {1, 1}};
    for (uint64_t i = 0; i < 2; ++i) sides->setIds(i, rows[i]);
    b.m->setTagsMap(sidesRef);
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement()));
    OsSurfaceSwitch* sw = b.mesh->surfaceSwitch;
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->twoSided());
    std::vector<ShapeObject*> objs = b.s.objects();
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(objs[0]->surface, static_cast<Surface*>(sw));
    EXPECT_EQ(objs[1]->surface, &back);
    // The switch finds its row by the id that a hit reports, so the shape has to carry one
    // although the placement asks for no uvs.
    EXPECT_EQ(static_cast<sh_uvtriangle*>(objs[0]->shape)->shapeId, 0u);
    EXPECT_EQ(sw->entry(0, 0), 0);
    EXPECT_EQ(sw->entry(0, 1), 1);
    EXPECT_EQ(sw->entry(1, 0), 1);
    auto answer = [&](float towardsZ) {
        RayContext rc;
        rc.initBare(nullptr);
        rc.hitAttribute = 0;
        rc.geometricNormal = Vec3f{0, 0, 1};
        rc.direction = Vec3f{0, 0, towardsZ};
        const OsMeshSurfaceRecord* r = sw->recordAt(rc);
        return r ? r->surface : nullptr;
    };
    EXPECT_EQ(answer(-1.0f), &front);  // meets the front
    EXPECT_EQ(answer(1.0f), &back);    // meets the back

    // Shading through the switch: a back hit reaches the back surface turned
    // to face the ray, flagged as a back side, its id raised by the offset;
    // a grazing ray (dot 0) counts as the front and is left as it is.
    struct Seen final : public Surface {
        void shadeColor(RayContext& rc, Vec3f& colour, void*) override
        {
            // Records the context as it is at the moment of shading, since the switch may change
            // it just for this call. The white colour proves that the surface was reached.
            normal = rc.geometricNormal, flags = rc.flags, id = rc.hitAttribute, colour = Vec3f{1, 1, 1};
        }
        Vec3f normal{0, 0, 0};
        uint32_t flags = 0;
        uint64_t id = 0;
    } seenFront, seenBack;
    b.m->tags()->at(0)->surface = &seenFront;
    b.m->tags()->at(1)->surface = &seenBack;
    // Surfaces are taken from the tags at attach time, so the mesh is attached again for the new
    // ones to count. The switch has to be fetched again as well, because the old pointer belongs
    // to the first attach.
    ASSERT_TRUE(b.mesh->attach(*b.s.group, *b.m, MeshPlacement()));
    sw = b.mesh->surfaceSwitch;
    ASSERT_NE(sw, nullptr);
    sw->backOffset = 100;
    const struct {
        float towardsZ;
        Seen* shaded;
        float normalZ;
        bool backFlag;
        uint64_t id;
    } cases[] = {{1.0f, &seenBack, -1.0f, true, 100}, {0.0f, &seenFront, 1.0f, false, 0}, {-1.0f, &seenFront, 1.0f, false, 0}};
    for (const auto& c : cases) {
        RayContext rc;
        rc.initBare(nullptr);
        rc.hitAttribute = 0;
        rc.geometricNormal = Vec3f{0, 0, 1};
        rc.direction = Vec3f{c.towardsZ == 0.0f ? 1.0f : 0.0f, 0, c.towardsZ};
        // Shading may alter the context, so both passes begin from this copy. The flags are
        // compared by exclusive or with their value before the call, which shows whether bit 0x4
        // was changed and ignores what it was at the start.
        const RayContext start = rc;
        // The plain shading step, and the whole operation whose start (the
        // surface's hit preparation) comes before the turn and keeps its flag.
        for (bool whole : {false, true}) {
            rc = start;
            const uint32_t before = rc.flags;
            Vec3f colour{0, 0, 0};
            *c.shaded = Seen();
            if (whole) sw->shade(rc, colour, nullptr);
            else sw->shadeColor(rc, colour, nullptr);
            EXPECT_EQ(colour.x, 1.0f) << c.towardsZ;
            EXPECT_EQ(c.shaded->normal.z, c.normalZ) << c.towardsZ << whole;
            EXPECT_EQ((c.shaded->flags ^ before) & 0x4, c.backFlag ? 0x4u : 0u) << c.towardsZ << whole;
            EXPECT_EQ(c.shaded->id, c.id) << c.towardsZ << whole;
        }
    }
}

TEST(OsSurfaceSwitch, TextureOfTheFrontRecord)
{
    // Shape 0 shows record 1 in front and record 0 behind; record 0 has no
    // texture. The texture is always the front one, whichever side is hit.
    t_color tex(Rgba{0.25f, 0.5f, 0.75f, 1});
    std::vector<OsMeshSurfaceRecord> records(2, OsMeshSurfaceRecord{});
    records[1].clipMap = &tex;
    // The switch is given a pointer to the record list, so the list must outlive it. setSides
    // takes the shape, then the front record, then the back one: shape 1 has record 0 in front,
    // which carries no texture.
    OsSurfaceSwitch sw(&records, 2);
    ASSERT_TRUE(sw.setSides(0, 1, 0));
    ASSERT_TRUE(sw.setSides(1, 0, 1));
    for (float towardsZ : {-1.0f, 1.0f}) {
        RayContext rc;
        rc.initBare(nullptr);
        rc.geometricNormal = Vec3f{0, 0, 1};
        rc.direction = Vec3f{0, 0, towardsZ};
        rc.hitAttribute = 0;
        // The nines cannot come out of a correct lookup, so each result shows that the output was
        // really written. Without a front texture the colour is black with alpha 1, and the
        // gradient is all zeros with a return value of 0.
        Rgba out{9, 9, 9, 9};
        sw.evaluateAtHit(out, rc);
        EXPECT_EQ(out.g, 0.5f) << towardsZ;
        rc.hitAttribute = 1;
        sw.evaluateAtHit(out, rc);
        EXPECT_EQ(out.r, 0.0f);
        EXPECT_EQ(out.a, 1.0f);
        float g[4] = {9, 9, 9, 9};
        EXPECT_EQ(sw.evaluateGradient(g, rc), 0.0f);
        EXPECT_EQ(g[0] + g[1] + g[2] + g[3], 0.0f);
    }
}

TEST(VertexMapCoordinates, EachTriangleReadsItsOwnRows)
{
    SourceScene s;
    TestMesh m;
    // A quad (triangles 0, 1) and a triangle (2) side by side in z = 0.
    setPoints(*m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}});
    addPolygon(*m, {0, 1, 2, 3});
    addPolygon(*m, {1, 4, 5});
    m->flushDynamicPolygons();
    m->tags()->at(0)->smoothingCos = 1.0f;
    ObjectRef src;
    OsMesh* mesh = new OsMesh();
    src.assignCounted(mesh);
    MeshPlacement where;
    where.flags = BUILD_UV_DATA | BUILD_DOUBLE_SIDED;
    ASSERT_TRUE(mesh->attach(*s.group, *m, where));
    ASSERT_EQ(s.objects().size(), 3u);
    Octree* trees[1];
    ASSERT_EQ(s.holder->collectOctrees(trees), 1u);

    // Each corner gets a value that tells where it came from: corner 1 of triangle 2 holds (21,
    // 201). A lookup that lands in the wrong triangle is off by at least 8 in the first component,
    // far beyond rounding.
    auto uvRow = [](uint64_t tri, uint64_t corner, float* out) {
        out[0] = float(tri * 10 + corner);
        out[1] = float(tri * 100 + corner);
    };
    ObjectRef r2, r6, rc4;
    VertexMap* uv2 = triangleRows(2, 3, uvRow);
    r2.assignCounted(uv2);
    VmapNDim* six = new VmapNDim();
    r6.assignCounted(six);
    // The same data in the other layout: one row of six values per triangle, where the
    // two-component map has three rows of two. Both mappings must therefore give identical results
    // for a hit.
    six->resize(6, 3);
    for (uint64_t i = 0; i < 3; ++i) {
        float row[6];
        for (uint64_t c = 0; c < 3; ++c) uvRow(i, c, row + 2 * c);
        const double d[6] = {row[0], row[1], row[2], row[3], row[4], row[5]};
        six->setValue(i, 0, d);
    }
    // All three corners of a triangle have the same colour, so interpolation returns it for any
    // weights. Red is the triangle's index and names the row that was read.
    VertexMap* colours = triangleRows(4, 3, [](uint64_t tri, uint64_t, float* out) {
        out[0] = float(tri);
        out[1] = 0.5f;
        out[2] = 0.25f;
        out[3] = 0.75f;
    });
    rc4.assignCounted(colours);
    m_uv2 map2(uv2);
    m_uv6 map6(six);
    t_vertex_map texture(colours);

    // Rays down onto a point inside each triangle.
    const Vec3f targets[3] = {{0.7f, 0.2f, 0}, {0.2f, 0.7f, 0}, {1.6f, 0.5f, 0}};
    std::set<uint64_t> seen;
    TraceState ts;
    s.bind(ts, 0);
    for (const Vec3f& p : targets) {
        RayContextD d;
        RayContext& rc = d.rc;
        rc.initBare(&ts);
        rc.origin = p + Vec3f{0, 0, 2};
        rc.direction = Vec3f{0, 0, -1};
        rc.traceDistance(RAY_FAR);
        ASSERT_NE(rc.hitShape, nullptr);
        // u, v and the attribute are read only after this call, which completes the hit that
        // traceDistance found.
        rc.finishHit();
        const uint64_t i = rc.hitAttribute;
        ASSERT_LT(i, 3u);
        seen.insert(i);
        // u weighs corner 0, v weighs corner 1 and the remainder weighs corner 2, which is why b0
        // goes with t[4] and t[5] below. For triangle 0 with u = v = 0.25 the first component is
        // 0.25 * 0 + 0.25 * 1 + 0.5 * 2 = 1.25.
        const float b1 = rc.u, b2 = rc.v, b0 = 1.0f - b1 - b2;
        float t[6];
        for (uint64_t c = 0; c < 3; ++c) uvRow(i, c, t + 2 * c);
        float out2[6], out6[6];
        map2.map(out2, rc);
        map6.map(out6, rc);
        EXPECT_FLOAT_EQ(out2[0], b0 * t[4] + b1 * t[0] + b2 * t[2]);
        EXPECT_FLOAT_EQ(out2[1], b0 * t[5] + b1 * t[1] + b2 * t[3]);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(out2[k], out6[k]);
        // The triangle's own rows: the value lies within its own range.
        EXPECT_GE(out2[0], float(i * 10) - 1e-4f);
        EXPECT_LE(out2[0], float(i * 10 + 2) + 1e-4f);
        Rgba c;
        texture.evaluateAtHit(c, rc);
        EXPECT_NEAR(c.r, float(i), 1e-5f);
        EXPECT_NEAR(c.g, 0.5f, 1e-6f);
        EXPECT_NEAR(c.a, 0.75f, 1e-6f);
    }
    EXPECT_EQ(seen.size(), 3u);

    // Beyond the data: m_uv2 answers zeros, m_uv6 wraps.
    RayContext far;
    far.initBare(&ts);
    // The data ends at triangle 2. For index 4 the two-component map would need rows 12 to 14 of 9
    // and gives zeros, while the six-component one takes 4 % 3 = 1 and reads the values 10, 11 and
    // 12: 2.5 + 2.75 + 6 = 11.25.
    far.hitAttribute = 4;
    far.u = 0.25f;
    far.v = 0.25f;
    float o2[6], o6[6];
    map2.map(o2, far);
    map6.map(o6, far);
    EXPECT_EQ(o2[0], 0.0f);
    EXPECT_FLOAT_EQ(o6[0], 0.25f * 10 + 0.25f * 11 + 0.5f * 12);
}

}  // namespace
