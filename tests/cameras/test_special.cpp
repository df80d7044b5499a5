// The parallel, sphere and angular-map cameras against their analytic rays:
// where each image position looks, projections back onto the image, the
// differentials against finite differences, mirrored images.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "cameras/cameras_special.h"
#include "geometry/raycontext.h"

namespace {

// A turned, right-handed frame, so that no test passes on identity axes alone.
Mat3f turnedAxes() { return Mat3f::fromAngles(0.4f, -0.3f, 0.2f); }

struct Ray {
    float density;
    Vec3f origin, direction;
    RayDifferentials d;
};

Ray shoot(camera& cam, float x, float y)
{
    RayContextD r;
    TraceState ts;
    r.rc.initBare(&ts);
    r.rc.flags |= RC_DIFFERENTIALS;
    Ray out;
    out.density = cam.generateRay(CameraSample{x, y, 0, 0}, r.rc);
    out.origin = r.rc.origin;
    out.direction = r.rc.direction;
    out.d = *r.rc.differentials();
    return out;
}

void expectNear(const Vec3f& a, const Vec3f& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The ray's differentials against central differences of origin and direction.
void expectDifferentials(camera& cam, float x, float y)
{
    const float h = 1.0f / 64;
    const Ray r = shoot(cam, x, y);
    const Ray px = shoot(cam, x + h, y), mx = shoot(cam, x - h, y);
    const Ray py = shoot(cam, x, y + h), my = shoot(cam, x, y - h);
    expectNear(r.d.dPdx, (px.origin - mx.origin) / (2 * h), 2e-3f, "dPdx");
    expectNear(r.d.dPdy, (py.origin - my.origin) / (2 * h), 2e-3f, "dPdy");
    expectNear(r.d.dDdx, (px.direction - mx.direction) / (2 * h), 2e-3f, "dDdx");
    expectNear(r.d.dDdy, (py.direction - my.direction) / (2 * h), 2e-3f, "dDdy");
}

// A point on the ray for (x, y) projects back to (x, y).
void expectRoundTrip(camera& cam, float x, float y, float along)
{
    const Ray r = shoot(cam, x, y);
    ASSERT_GT(r.density, 0.0f) << x << ", " << y;
    ProjectionResult p;
    cam.projectPoint(r.origin + r.direction * along, p);
    EXPECT_NEAR(p.x, x, 1e-3f) << x << ", " << y;
    EXPECT_NEAR(p.y, y, 1e-3f) << x << ", " << y;
}

}  // namespace

TEST(ParallelCamera, RectangleOfRays)
{
    // 640 x 400 pixels, 10 units high, pixel aspect 1: 16 units wide.
    const Mat3f axes = turnedAxes();
    const Vec3f eye{1, 2, 3};
    c_parallel cam(eye, axes, 640, 400, 10.0f, 1.0f);
    EXPECT_EQ(cam.scaleX, 16.0f);
    EXPECT_EQ(cam.scaleY, 10.0f);
    const Ray centre = shoot(cam, 320, 200);
    expectNear(centre.origin, eye, 1e-5f, "the image centre starts at the eye");
    expectNear(centre.direction, axes.row(2), 1e-6f, "every ray has the viewing direction");
    EXPECT_FLOAT_EQ(centre.density, 1.0f / 100.0f);
    const Ray right = shoot(cam, 321, 200), down = shoot(cam, 320, 201);
    expectNear(right.origin - centre.origin, axes.row(0) * (16.0f / 640), 1e-5f, "a pixel right");
    expectNear(down.origin - centre.origin, axes.row(1) * (10.0f / 400), 1e-5f, "a pixel down");
    expectNear(right.direction, centre.direction, 0, "same direction");
    expectDifferentials(cam, 100.5f, 37.25f);
    // The projection needs no visibility: points behind the eye project too.
    for (float along : {5.0f, -5.0f}) {
        expectRoundTrip(cam, 0.5f, 0.5f, along);
        expectRoundTrip(cam, 639.5f, 123.25f, along);
    }
    ProjectionResult p;
    cam.projectPoint(eye - axes.row(2) * 2.0f, p);
    EXPECT_NEAR(p.distance, -2.0f, 1e-6f);
    expectNear(p.vector, -axes.row(2), 1e-6f, "towards the camera");
}

TEST(ParallelCamera, MirroredSizesAndUnnormalisedAxes)
{
    Mat3f axes = turnedAxes();
    axes.scaleRows(Vec3f{2, 3, 0.5f});  // normalised by the camera
    c_parallel cam(Vec3f{0, 0, 0}, axes, -64, -48, 4.0f, 1.5f);
    EXPECT_EQ(cam.width, 64);
    EXPECT_EQ(cam.scaleX, -8.0f);
    EXPECT_EQ(cam.scaleY, -4.0f);
    Mat3f unit = turnedAxes();
    // Mirrored: the first column starts on the +x side.
    const Ray left = shoot(cam, 0, 24);
    EXPECT_GT(dot(left.origin, unit.row(0)), 0.0f);
    expectRoundTrip(cam, 3.5f, 40.5f, 2.0f);
    expectDifferentials(cam, 10.0f, 10.0f);
}

TEST(SphereCamera, LongitudeAndPolarAngle)
{
    const Mat3f axes = turnedAxes();
    const Vec3f eye{0.5f, -1, 2};
    const int32_t w = 360, h = 180;
    c_envmap cam(w, h, eye, axes);
    // Every pixel centre against d(phi, theta) in camera space.
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 11) {
            const float px = x + 0.5f, py = y + 0.5f;
            const double phi = 2 * M_PI * px / w, theta = M_PI * py / h;
            const Vec3f d{float(-std::cos(phi) * std::sin(theta)), float(-std::cos(theta)),
                          float(std::sin(phi) * std::sin(theta))};
            const Ray r = shoot(cam, px, py);
            Vec3f world = d;
            axes.transformRow(world);
            expectNear(r.direction, world, 1e-6f, "direction");
            EXPECT_NEAR(r.density, std::sin(theta), 1e-6);
            expectNear(r.origin, eye, 0, "origin");
        }
    // The middle row lies in the plane of rows 0 and 2: x = 0 looks along
    // minus row 0, a quarter turn along row 2.
    expectNear(shoot(cam, 0, h / 2).direction, -axes.row(0), 1e-6f, "x = 0");
    expectNear(shoot(cam, w / 4, h / 2).direction, axes.row(2), 1e-6f, "x = w / 4");
    // No ray at the exact pole.
    EXPECT_EQ(shoot(cam, 10, 0).density, 0.0f);
    for (float x : {0.5f, 100.25f, 270.0f, 359.5f})
        for (float y : {0.5f, 45.0f, 90.0f, 179.5f}) expectRoundTrip(cam, x, y, 3.0f);
    expectDifferentials(cam, 37.5f, 61.25f);
}

TEST(SphereCamera, NegativeHeightRunsFromTheBottomPole)
{
    const Mat3f axes = turnedAxes();
    c_envmap cam(-120, -60, Vec3f{0, 0, 0}, axes);
    // theta = pi y / height + pi: from pi at the top row down to 0.
    Vec3f bottom{0, 1, 0}, top{0, -1, 0};
    axes.transformRow(bottom);
    axes.transformRow(top);
    expectNear(shoot(cam, 30, 0.0001f).direction, bottom, 1e-3f, "first row");
    expectNear(shoot(cam, 30, 59.9999f).direction, top, 1e-3f, "last row");
    for (float x : {0.5f, 59.5f, 119.5f})
        for (float y : {1.5f, 30.0f, 58.5f}) expectRoundTrip(cam, x, y, 1.0f);
}

TEST(AngularMapCamera, DiscOfTheWholeSphere)
{
    const Mat3f axes = turnedAxes();
    const int32_t size = 200;
    c_lightmap cam(size, size, Vec3f{0, 0, 0}, axes);
    // The centre looks along row 0 (and is a number, not NaN).
    const Ray centre = shoot(cam, 100, 100);
    expectNear(centre.direction, axes.row(0), 1e-6f, "centre");
    EXPECT_EQ(centre.density, 1.0f);
    expectDifferentials(cam, 100, 100);
    // A quarter of the image size from the centre: 90 degrees off row 0.
    for (const auto& p : {std::make_pair(150.0f, 100.0f), std::make_pair(100.0f, 50.0f)}) {
        const Ray r = shoot(cam, p.first, p.second);
        EXPECT_NEAR(dot(r.direction, axes.row(0)), 0.0f, 1e-6f);
    }
    // Right of the centre is minus row 2, below it row 1.
    expectNear(shoot(cam, 150, 100).direction, -axes.row(2), 1e-6f, "right");
    expectNear(shoot(cam, 100, 150).direction, axes.row(1), 1e-6f, "below");
    // The corners are outside the disc.
    for (float c : {0.5f, 199.5f}) EXPECT_EQ(shoot(cam, c, c).density, 0.0f);
    for (float x : {20.0f, 100.5f, 150.0f, 170.0f})
        for (float y : {60.0f, 99.0f, 130.25f}) {
            expectRoundTrip(cam, x, y, 2.0f);
            expectDifferentials(cam, x, y);
        }
    // Exactly behind (on exact axes: no perpendicular part at all): the
    // centre, not the rim; slightly off that line: near the rim.
    c_lightmap square(size, size, Vec3f{0, 0, 0}, Mat3f::identity());
    ProjectionResult p;
    square.projectPoint(Vec3f{-1, 0, 0}, p);
    EXPECT_EQ(p.x, 100.0f);
    EXPECT_EQ(p.y, 100.0f);
    cam.projectPoint(-axes.row(0) + axes.row(1) * 1e-3f, p);
    EXPECT_NEAR(std::hypot(p.x - 100.0f, p.y - 100.0f), 100.0f, 0.2f);
    // At the eye: nothing seen.
    cam.projectPoint(Vec3f{0, 0, 0}, p);
    EXPECT_EQ(p.weight, 0.0f);
}

TEST(AngularMapCamera, MirroredImageStillProjectsBack)
{
    c_lightmap cam(-80, -60, Vec3f{1, 1, 1}, turnedAxes());
    for (float x : {10.0f, 40.0f, 61.5f})
        for (float y : {12.0f, 30.0f, 47.0f}) {
            expectRoundTrip(cam, x, y, 1.5f);
            expectDifferentials(cam, x, y);
        }
}
