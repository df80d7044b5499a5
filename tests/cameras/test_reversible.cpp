// Cameras projected numerically through their ray pyramid: a pinhole made
// reversible finds the image position of points on its rays and refuses
// points behind it; the cast-map camera reads its rays from bitmaps.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/cameras_picture.h"
#include "cameras/cameras_reversible.h"
#include "cameras/cameras_special.h"
#include "cameras/metacamera.h"
#include "core/pool.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "tests/meshbuild.h"

namespace {

// A pinhole whose projection is left to the pyramid.
class ReversiblePinhole : public c_Reversible {
public:
    ReversiblePinhole(const Vec3f& eye, const Mat3f& axes, float focal, int32_t w, int32_t h)
        : c_Reversible(w, h), pinhole(eye, axes, focal, w, h, 1.0f)
    {
    }
    float generateRay(const CameraSample& s, RayContext& rc) override { return pinhole.generateRay(s, rc); }
    c_picture pinhole;
};

Vec3f rayPoint(camera& cam, float x, float y, float along)
{
    RayContextD r;
    TraceState ts;
    r.rc.initBare(&ts);
    r.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    EXPECT_GT(cam.generateRay(CameraSample{x, y, 0, 0}, r.rc), 0.0f);
    return r.rc.origin + r.rc.direction * along;
}

}  // namespace

TEST(TriangleShape, EquilateralIsOneAndFlatIsZero)
{
    EXPECT_NEAR(triangleShape(Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0.5f, std::sqrt(0.75f), 0}), 1.0f, 1e-6f);
    EXPECT_EQ(triangleShape(Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{2, 0, 0}), 0.0f);
    EXPECT_EQ(triangleShape(Vec3f{1, 1, 1}, Vec3f{1, 1, 1}, Vec3f{1, 1, 1}), 0.0f);
}

TEST(ReversibleCamera, PinholeProjectsItsOwnRaysBack)
{
    const Mat3f axes = Mat3f::fromAngles(0.3f, -0.2f, 0.1f);
    ReversiblePinhole cam(Vec3f{1, 2, 3}, axes, 60.0f, 64, 48);
    ProjectionResult untouched{{0, 0, 0}, 7, 7, 7, 7};
    cam.projectPoint(Vec3f{0, 0, 0}, untouched);
    EXPECT_EQ(untouched.weight, 7.0f);  // no pyramid before prepare
    ASSERT_TRUE(cam.prepare());
    for (float x : {0.5f, 10.25f, 31.5f, 63.5f})
        for (float y : {0.5f, 23.75f, 47.5f}) {
            const Vec3f p = rayPoint(cam.pinhole, x, y, 7.0f);
            ProjectionResult r;
            cam.projectPoint(p, r);
            ASSERT_EQ(r.weight, 1.0f) << x << "," << y;
            EXPECT_NEAR(r.x, x, 0.5f) << x << "," << y;
            EXPECT_NEAR(r.y, y, 0.5f) << x << "," << y;
            EXPECT_NEAR(r.distance, 7.0f, 0.05f);
        }
    // Behind the eye: no ray reaches it.
    ProjectionResult behind;
    cam.projectPoint(Vec3f{1, 2, 3} - axes.row(2) * 5.0f, behind);
    EXPECT_EQ(behind.weight, 0.0f);
    EXPECT_EQ(behind.distance, -1.0f);
    cam.release();
    EXPECT_EQ(cam.projector, nullptr);
}

TEST(CastMapsCamera, RaysFromTheMaps)
{
    auto* normals = new BitmapFloatRGB;
    normals->setSize(4, 3);
    normals->fill(rgba{0.5f, 0.5f, 1.0f, 1});        // (0, 0, 1) colour-encoded
    normals->setPixelRGB(3, 2, rgb{0.5f, 0.5f, 0.5f});  // the zero vector
    auto* positions = new BitmapFloatRGB;
    positions->setSize(4, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x) positions->setPixelRGB(x, y, rgb{float(x), float(y), 0});
    auto* weights = new BitmapFloatRGB;
    weights->setSize(4, 3);
    weights->fill(rgba{0.25f, 0, 0, 1});
    c_CastMaps cam(Vec3f{10, 0, 0}, Mat3f::identity(), 0, 0, normals, positions, weights);
    EXPECT_EQ(cam.width, 4);
    EXPECT_EQ(cam.height, 3);
    EXPECT_FALSE(cam.rawNormals);
    EXPECT_EQ(cam.eyePosition(), nullptr);
    float out[6];
    const float first[2] = {0.5f, 0.5f};
    EXPECT_EQ(cam.surfaceSample(first, out), 0.25f);
    EXPECT_EQ(out[0], 10.0f);  // map pixel (0, 0) plus the eye
    EXPECT_EQ(out[5], 1.0f);
    const float other[2] = {2.5f, 1.5f};
    EXPECT_EQ(cam.surfaceSample(other, out), 0.25f);
    EXPECT_EQ(out[0], 12.0f);
    EXPECT_EQ(out[1], 1.0f);
    const float zero[2] = {3.5f, 2.5f}, right[2] = {6.0f, 1.0f}, below[2] = {1.0f, 5.0f};
    EXPECT_EQ(cam.surfaceSample(zero, out), 0.0f);
    EXPECT_EQ(cam.surfaceSample(right, out), 0.0f);
    EXPECT_EQ(cam.surfaceSample(below, out), 0.0f);

    // Unit vectors stored as they are are read raw.
    auto* raw = new BitmapFloatRGB;
    raw->setSize(2, 2);
    raw->fill(rgba{0, 0, -1, 1});
    c_CastMaps straight(Vec3f{0, 0, 0}, Mat3f::identity(), 2, 2, raw, nullptr, nullptr);
    EXPECT_TRUE(straight.rawNormals);
    EXPECT_EQ(straight.surfaceSample(first, out), 1.0f);
    EXPECT_EQ(out[5], -1.0f);
    EXPECT_NE(straight.eyePosition(), nullptr);
    // Raw unit vectors with no negative part, which the general map test also
    // takes for colours, are raw too; a colour map of unit encodings is not.
    const struct {
        rgba pixel;
        bool raw;
    } forms[] = {{{0, 0, 1, 1}, true}, {{0, -0.0995f, 0.995f, 1}, true}, {{0.5f, 0.5f, 1, 1}, false},
                 {{1, 0.5f, 0.5f, 1}, false}};
    for (const auto& f : forms) {
        BitmapFloatRGB map;
        map.setSize(2, 2);
        map.fill(f.pixel);
        c_CastMaps c(Vec3f{0, 0, 0}, Mat3f::identity(), 2, 2, &map, nullptr, nullptr);
        EXPECT_EQ(c.rawNormals, f.raw) << f.pixel.r << "," << f.pixel.g << "," << f.pixel.b;
        EXPECT_EQ(c.surfaceSample(first, out), 1.0f);
        EXPECT_NEAR(out[5], f.raw ? f.pixel.b : 2 * f.pixel.b - 1, 1e-4f);
    }

    // Parallel rays from a grid of origins project back by the origin test.
    ASSERT_TRUE(cam.prepare());
    ProjectionResult r;
    cam.projectPoint(Vec3f{11.5f, 0.5f, 4.0f}, r);
    // Map pixel k gives the rays of image positions k + 0.5 ... k + 1.5; the
    // pyramid interpolates between whole positions: origin x 11.5 lies
    // halfway between the rays of positions 2 (pixel 1) and 3 (pixel 2).
    ASSERT_EQ(r.weight, 1.0f);
    EXPECT_NEAR(r.x, 2.5f, 1e-4f);
    EXPECT_NEAR(r.y, 1.5f, 1e-4f);
    EXPECT_NEAR(r.distance, 4.0f, 1e-4f);
    cam.release();
    delete normals;
    delete positions;
    delete weights;
    delete raw;
}

// ---------------------------------------------------------------------------
// The mesh camera over a unit square whose UV map is its own x and y: each
// pixel's surface point is (u, v, 0).

namespace {

struct UvSquare {
    testutil::TestMesh mesh;
    explicit UvSquare(uint32_t mode, int32_t dimension = 2)
    {
        testutil::setPoints(*mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        testutil::addPolygon(*mesh, {0, 1, 2, 3});
        mesh->flushDynamicPolygons();
        const double st[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        auto* uv = new VmapNDim();
        uv->resize(dimension, 4);
        uv->setIndexMode(mode);
        // Per corner, the corners run in the polygon's order: the same values.
        for (uint64_t i = 0; i < 4; ++i) uv->setValue(i, 0, st[i]);
        ObjectRef ref;
        ref.assignCounted(uv);
        mesh->vertexMaps()->set(ref, "uv");
    }
};

struct MeshRay {
    bool hit;
    Vec3f origin, direction;
    float tMin;
};

MeshRay meshRay(c_mesh& cam, float x, float y)
{
    RayContextD r;
    r.rc.initBare(nullptr);
    r.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    const bool hit = cam.generateRay(CameraSample{x, y, 0, 0}, r.rc) > 0.0f;
    return MeshRay{hit, r.rc.origin, r.rc.direction, r.rc.tMin};
}

}  // namespace

TEST(MeshCamera, RaysStartJustOutsideTheUvPoint)
{
    for (uint32_t mode : {uint32_t(VertexMap::ModePoint), uint32_t(VertexMap::ModeCorner)}) {
        SCOPED_TRACE(mode);
        UvSquare square(mode);
        const Vec3f eye{10, -20, 0};  // z 0 keeps the lift exact in float
        c_mesh cam(eye, Mat3f::identity(), 64, 32);
        ASSERT_TRUE(cam.build(*square.mesh, "uv"));
        EXPECT_EQ(cam.triangles.size(), 2u);
        for (float y = 0.5f; y < 32; y += 3.0f)
            for (float x = 0.5f; x < 64; x += 5.0f) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                const MeshRay r = meshRay(cam, x, y);
                ASSERT_TRUE(r.hit);
                const Vec3f P{x / 64, y / 32, 0};
                const float lift = 2 * std::ldexp(1.0f, -14) * std::max(P.x, P.y);
                const Vec3f local = r.origin - eye;
                EXPECT_NEAR(local.x, P.x, 4e-6f);
                EXPECT_NEAR(local.y, P.y, 4e-6f);
                EXPECT_NEAR(std::fabs(local.z), lift, 1e-9f);
                // It looks straight back at the point: the ray's first surface.
                EXPECT_EQ(r.direction.x, 0.0f);
                EXPECT_EQ(r.direction.y, 0.0f);
                EXPECT_EQ(r.direction.z, local.z > 0 ? -1.0f : 1.0f);
                EXPECT_LT(r.tMin, 0.0f);
            }
        cam.release();
    }
}

TEST(MeshCamera, EdgesMirrorsAndMisses)
{
    UvSquare square(VertexMap::ModePoint);
    c_mesh cam(Vec3f{0, 0, 0}, Mat3f::identity(), 64, 64);
    ASSERT_TRUE(cam.build(*square.mesh, "uv"));
    // On the diagonal both triangles fail strictly; the next try (one pixel
    // right) finds one. On the square's left edge the same.
    const MeshRay diagonal = meshRay(cam, 32, 32);
    ASSERT_TRUE(diagonal.hit);
    EXPECT_NEAR(diagonal.origin.x, 33.0f / 64, 1e-6f);
    EXPECT_NEAR(diagonal.origin.y, 0.5f, 1e-6f);
    const MeshRay left = meshRay(cam, 0, 20);
    ASSERT_TRUE(left.hit);
    EXPECT_NEAR(left.origin.x, 1.0f / 64, 1e-6f);
    // More than a pixel outside every UV triangle: no ray.
    EXPECT_FALSE(meshRay(cam, 66, 20).hit);
    EXPECT_FALSE(meshRay(cam, 20, -3).hit);

    // A negative width mirrors x.
    c_mesh mirrored(Vec3f{0, 0, 0}, Mat3f::identity(), -64, 64);
    ASSERT_TRUE(mirrored.build(*square.mesh, "uv"));
    const MeshRay m = meshRay(mirrored, 10.5f, 20.5f);
    ASSERT_TRUE(m.hit);
    EXPECT_NEAR(m.origin.x, 53.5f / 64, 1e-6f);

    // The projection finds the pixel of a surface point.
    ASSERT_TRUE(cam.prepare());
    ProjectionResult p{};
    cam.projectPoint(Vec3f{0.25f, 0.625f, 0}, p);
    EXPECT_EQ(p.weight, 1.0f);
    EXPECT_NEAR(p.x, 16.0f, 0.5f);
    EXPECT_NEAR(p.y, 40.0f, 0.5f);
    cam.release();
    mirrored.release();
}

TEST(MeshCamera, NeedsATwoDimensionalMap)
{
    UvSquare three(VertexMap::ModePoint, 3);
    c_mesh cam(Vec3f{0, 0, 0}, Mat3f::identity(), 16, 16);
    EXPECT_FALSE(cam.build(*three.mesh, "uv"));
    UvSquare two(VertexMap::ModePoint);
    EXPECT_FALSE(cam.build(*two.mesh, "other"));
    EXPECT_FALSE(meshRay(cam, 8, 8).hit);
    cam.release();
}

// The factory builds the mesh camera for a UV map and the sphere camera
// when the map is not two-dimensional.
TEST(MeshCamera, FactoryFallsBackToTheSphereCamera)
{
    for (int32_t dimension : {2, 3}) {
        UvSquare square(VertexMap::ModePoint, dimension);
        MetaCamera settings;
        settings.setResolution(16, 16);
        settings.cameraType = CAMERA_MESH;
        settings.meshObject = square.mesh.ref;
        settings.uvMapName = OwnedString("uv");
        MultiAllocator<char> pool(0, 4096);
        camera* cam = settings.createCamera(CameraBuildContext{&pool, nullptr});
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(typeid(*cam), dimension == 2 ? typeid(c_mesh) : typeid(c_envmap));
        cam->release();
    }
}
