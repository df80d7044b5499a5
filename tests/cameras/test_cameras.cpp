// The picture cameras: rays through the image, their projection back onto it,
// ray differentials against finite differences, the thin lens, the stereo
// split, and the camera end of a light path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "cameras/cameras_picture.h"
#include "cameras/lensfilters.h"
#include "core/ranmar.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"

namespace {

// A context with its differential block behind it, as the render view keeps one.
struct Ray {
    // Member order matters: generateRay is handed only rc, yet the differential tests read its
    // results out of d, so d has to stay directly behind rc.
    RayContext rc;
    RayDifferentials d;

    explicit Ray(uint32_t flags = RC_INITIAL_FLAGS)
    {
        rc.initBare(nullptr);
        // Assigned after initBare, so the flags the caller asked for stand whatever initBare
        // leaves there.
        rc.flags = flags;
        d = RayDifferentials{};
    }
};

// Uses a fresh context with the default flags for each call, so nothing carries over between rays
// and no differentials are requested. The lens position defaults to the centre, which makes the
// result the pinhole direction for a thin lens too.
Vec3f rayDirection(camera& cam, float x, float y, float lx = 0.0f, float ly = 0.0f)
{
    Ray r;
    cam.generateRay(CameraSample{x, y, lx, ly}, r.rc);
    return r.rc.direction;
}

// The tolerance is absolute and applies to each component separately, so callers comparing long
// vectors scale it themselves. The label tells apart several comparisons made inside one loop.
void expectNear(const Vec3f& a, const Vec3f& b, float tol, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The rows are the camera's axes in world space: row 0 runs along the image's x, row 1 along its y
// and row 2 is the view direction. All three angles differ from zero, so swapped axes or a
// transposed matrix would show up in the results.
const Mat3f kRotated = Mat3f::fromAngles(0.4f, -0.25f, 0.7f);
const Vec3f kEye{1.5f, -2.0f, 3.25f};

struct SizeCase {
    int32_t width, height;
    float aspect;
};

// A negative width or height mirrors that axis, but the image coordinates passed in still run from
// 0 up to the absolute size. The sizes share one magnitude, so a single set of sample points fits
// all the cases.
const SizeCase kSizes[] = {
    {640, 400, 1.0f}, {-640, 400, 1.0f}, {640, -400, 1.0f}, {-640, -400, 1.0f}, {640, 400, 1.5f},
};

}  // namespace

TEST(PictureCamera, PixelCentreRaysHitTheirPointOnTheImagePlane)
{
    // The focal length is in pixel units, the same as the offsets from the image centre, so it can
    // be mixed with them directly below.
    const float f = 200.0f;
    c_picture cam(kEye, kRotated, f, 640, 400, 1.0f);
    const Vec3f X = kRotated.row(0), Y = kRotated.row(1), Z = kRotated.row(2);
    // The strides thin the image out to 58 rows of 128 columns, which still covers it from edge to
    // edge.
    for (int32_t y = 0; y < 400; y += 7) {
        for (int32_t x = 0; x < 640; x += 5) {
            Ray r;
            const float density = cam.generateRay(CameraSample{x + 0.5f, y + 0.5f, 0, 0}, r.rc);
            ASSERT_GT(density, 0.0f);
            EXPECT_EQ(r.rc.origin, kEye);
            EXPECT_NEAR(length(r.rc.direction), 1.0f, 1e-6f);
            // Where the ray crosses the image plane at distance f along the view axis.
            const float t = f / dot(Z, r.rc.direction);
            const Vec3f hit = r.rc.origin + r.rc.direction * t;
            // Offsets count from the image centre at (320, 200): pixel (0, 0) has its centre at
            // -319.5 along X and -199.5 along Y, 200 in front of the eye.
            const Vec3f expected = kEye + X * (x + 0.5f - 320.0f) + Y * (y + 0.5f - 200.0f) + Z * f;
            expectNear(hit, expected, 2e-3f, "image plane point");
        }
    }
}

TEST(PictureCamera, ProjectionReturnsThePixelTheRayCameFrom)
{
    // Away from the origin, point - eye loses a few bits of the offset.
    struct EyeCase {
        Vec3f eye;
        float tolerance;
    } eyes[] = {{{0, 0, 0}, 1e-4f}, {kEye, 4e-4f}};
    for (const EyeCase& e : eyes) {
        for (const SizeCase& c : kSizes) {
            c_picture cam(e.eye, kRotated, 200.0f, c.width, c.height, c.aspect);
            // Includes the border at 0, the exact centre and positions that are not pixel centres,
            // since the projection has to return fractions as well.
            for (float y : {0.0f, 0.5f, 17.25f, 200.0f, 399.5f}) {
                for (float x : {0.0f, 0.5f, 123.75f, 320.0f, 639.5f}) {
                    Ray r;
                    const float density = cam.generateRay(CameraSample{x, y, 0, 0}, r.rc);
                    for (float t : {0.5f, 10.0f, 1000.0f}) {
                        ProjectionResult p{};
                        cam.projectPoint(r.rc.origin + r.rc.direction * t, p);
                        EXPECT_NEAR(p.x, x, e.tolerance) << c.width << "x" << c.height << " t " << t;
                        EXPECT_NEAR(p.y, y, e.tolerance) << c.width << "x" << c.height << " t " << t;
                        // The ray direction has unit length, so the parameter t is itself the
                        // distance from the eye. The tolerance grows with t because float rounding
                        // does.
                        EXPECT_NEAR(p.distance, t, 1e-4f * t);
                        // The projection's weight is the density the ray came with.
                        EXPECT_NEAR(p.weight, density, 1e-4f * density);
                    }
                }
            }
        }
    }
}

TEST(PictureCamera, CentreRayFollowsTheViewAxis)
{
    c_picture cam(kEye, kRotated, 250.0f, 640, 400, 1.0f);
    Ray r;
    const float density = cam.generateRay(CameraSample{320.0f, 200.0f, 0, 0}, r.rc);
    expectNear(r.rc.direction, kRotated.row(2), 1e-6f, "centre");
    // On the axis the image point is as near to the eye as it can be, so the general L * L * L / f
    // / pixels reduces to f * f / pixels: 62500 / 256000, about 0.244.
    EXPECT_FLOAT_EQ(density, 250.0f * 250.0f / (640.0f * 400.0f));
}

TEST(PictureCamera, NegativeWidthMirrorsAboutTheVerticalViewPlane)
{
    const Mat3f I = Mat3f::identity();
    c_picture plain(kEye, I, 200.0f, 640, 400, 1.0f);
    c_picture mirrored(kEye, I, 200.0f, -640, 400, 1.0f);
    for (float x : {0.0f, 100.5f, 320.0f, 511.25f}) {
        const Vec3f a = rayDirection(mirrored, x, 77.0f);
        // Mirroring maps x to width - x: column position 100.5 of the mirrored image looks where
        // 539.5 looks in the plain one, and the centre at 320 maps to itself.
        const Vec3f b = rayDirection(plain, 640.0f - x, 77.0f);
        const Vec3f c = rayDirection(plain, x, 77.0f);
        expectNear(a, b, 1e-6f, "mirrored ray");
        EXPECT_NEAR(a.x, -c.x, 1e-6f);
        EXPECT_NEAR(a.y, c.y, 1e-6f);
    }
}

TEST(PictureCamera, PointsBehindOrBesideTheEyeAreNotSeen)
{
    // Beside: exactly in the eye's plane, where no finite image position exists.
    c_picture cam(kEye, Mat3f::identity(), 200.0f, 640, 400, 1.0f);
    // One point lies behind the eye and two have no depth at all. A point needs depth greater than
    // zero to be seen, but its distance is reported in either case.
    for (const Vec3f& offset : {Vec3f{0.5f, -1, -3}, Vec3f{5, 2, 0}, Vec3f{-5, 2, -0.0f}}) {
        ProjectionResult p{};
        // Marker values that no projection here would produce, so a write to the image position is
        // noticed.
        p.x = 12.0f;
        p.y = 34.0f;
        cam.projectPoint(kEye + offset, p);
        EXPECT_EQ(p.weight, 0.0f);
        EXPECT_EQ(p.x, 12.0f);  // the image position is left alone
        EXPECT_EQ(p.y, 34.0f);
        EXPECT_NEAR(p.distance, length(offset), 1e-5f);
    }
}

TEST(PictureCamera, PixelCountDoesNotOverflow)
{
    // 100000 * 100000 is 1e10, beyond the 2147483647 a 32-bit integer can hold, so the product has
    // to be formed in floating point. The signs only mean mirroring and must not reach the count.
    c_picture cam(kEye, kRotated, 200.0f, 100000, -100000, 1.0f);
    EXPECT_FLOAT_EQ(cam.pixelCount, 1e10f);
    c_picture tiny(kEye, kRotated, 200.0f, -1, 3, 1.0f);
    EXPECT_FLOAT_EQ(tiny.pixelCount, 3.0f);
}

TEST(PictureCamera, DifferentialsMatchNeighbouringRays)
{
    // Half a pixel to each side gives a central difference over one whole pixel; its error falls
    // with the square of h, which the relative tolerance below allows for.
    const float h = 0.5f;
    for (float aperture : {0.0f, 0.3f}) {
        c_picture pin(kEye, kRotated, 200.0f, 640, 400, 1.0f);
        c_picture_dof dof(kEye, kRotated, 200.0f, 640, 400, 1.0f, aperture, 35.0f, pinholeLens());
        camera* cams[] = {&pin, &dof};
        for (camera* cam : cams) {
            for (float y : {3.0f, 200.0f, 390.0f}) {
                for (float x : {5.0f, 320.0f, 600.0f}) {
                    // A lens position away from the centre, so that with the 0.3 aperture the ray
                    // starts beside the eye and the thin lens derivative differs from the pinhole
                    // one.
                    const float lx = 0.4f, ly = -0.7f;
                    Ray r(RC_INITIAL_FLAGS | RC_DIFFERENTIALS);
                    cam->generateRay(CameraSample{x, y, lx, ly}, r.rc);
                    const Vec3f ddx = (rayDirection(*cam, x + h, y, lx, ly) - rayDirection(*cam, x - h, y, lx, ly)) /
                                      (2.0f * h);
                    const Vec3f ddy = (rayDirection(*cam, x, y + h, lx, ly) - rayDirection(*cam, x, y - h, lx, ly)) /
                                      (2.0f * h);
                    expectNear(r.d.dDdx, ddx, 1e-3f * length(ddx), "dD/dx");
                    expectNear(r.d.dDdy, ddy, 1e-3f * length(ddy), "dD/dy");
                    // The origin depends on the lens position alone, and that is held fixed while
                    // x and y move, so its derivatives are exactly zero for both cameras.
                    EXPECT_EQ(r.d.dPdx, (Vec3f{0, 0, 0}));
                    EXPECT_EQ(r.d.dPdy, (Vec3f{0, 0, 0}));
                }
            }
        }
    }
}

TEST(PictureCamera, DifferentialsOnlyWhenAskedFor)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    Ray r;
    // A marker in the block: the context keeps its default flags, without RC_DIFFERENTIALS, so
    // generateRay has to leave these values untouched.
    r.d.dDdx = Vec3f{7, 7, 7};
    cam.generateRay(CameraSample{10, 10, 0, 0}, r.rc);
    EXPECT_EQ(r.d.dDdx, (Vec3f{7, 7, 7}));
}

// projectPair returns how fast the image position of p moves, in pixels per unit step along q. The
// reference moves the point a little both ways, projects each end and divides by the distance
// between them.
TEST(PictureCamera, ProjectPairMatchesCentralDifferences)
{
    // Both points lie well in front of the eye, at depths 10 and 4, so the small steps along q
    // cannot carry either one behind it.
    const Vec3f points[] = {kEye + kRotated.row(2) * 10.0f + kRotated.row(0) * 3.0f,
                            kEye + kRotated.row(2) * 4.0f - kRotated.row(1) * 1.5f + kRotated.row(0) * 0.5f};
    // Two world axes and one slanted vector that is not of unit length, so a projection that
    // normalised q first would give the wrong scale.
    const Vec3f vectors[] = {{1, 0, 0}, {0, 1, 0}, {0.3f, -0.2f, 0.9f}};
    for (const SizeCase& c : kSizes) {
        c_picture cam(kEye, kRotated, 200.0f, c.width, c.height, c.aspect);
        for (const Vec3f& p : points) {
            for (const Vec3f& q : vectors) {
                const float h = 1e-2f;
                ProjectionResult a{}, b{};
                cam.projectPoint(p + q * h, a);
                cam.projectPoint(p - q * h, b);
                float out[2];
                cam.projectPair(p, q, out);
                const float fx = (a.x - b.x) / (2.0f * h), fy = (a.y - b.y) / (2.0f * h);
                // Relative to the derivative, but never tighter than 1e-3 pixels per unit, because
                // a derivative near zero would otherwise leave no room for rounding in the
                // differences.
                EXPECT_NEAR(out[0], fx, 1e-3f * std::fmax(1.0f, std::fabs(fx))) << c.width << "x" << c.height;
                EXPECT_NEAR(out[1], fy, 1e-3f * std::fmax(1.0f, std::fabs(fy))) << c.width << "x" << c.height;
            }
        }
    }
}

TEST(DepthOfField, ZeroApertureGivesThePinholeRays)
{
    c_picture pin(kEye, kRotated, 200.0f, 640, -400, 1.25f);
    c_picture_dof dof(kEye, kRotated, 200.0f, 640, -400, 1.25f, 0.0f, 12.0f, pinholeLens());
    for (float y : {0.0f, 133.5f, 399.0f}) {
        for (float x : {0.0f, 320.0f, 639.5f}) {
            Ray a, b;
            // The lens position is deliberately not the centre: with an aperture of zero it is
            // scaled away, so both cameras must still agree.
            const float da = pin.generateRay(CameraSample{x, y, 0.7f, -0.2f}, a.rc);
            const float db = dof.generateRay(CameraSample{x, y, 0.7f, -0.2f}, b.rc);
            expectNear(b.rc.direction, a.rc.direction, 1e-6f, "direction");
            expectNear(b.rc.origin, kEye, 1e-6f, "origin");
            EXPECT_NEAR(db, da, 1e-5f * da);
        }
    }
}

// Every lens position's ray for one image point meets the plane in focus in the
// point the pinhole ray meets it; the origins fill the lens disc.
TEST(DepthOfField, RaysMeetInThePlaneInFocus)
{
    // A is the radius of the lens and F the depth of the plane in focus, measured along the view
    // axis and not along each ray.
    const float A = 0.25f, F = 8.0f;
    lens_circle lens;
    c_picture pin(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    c_picture_dof dof(kEye, kRotated, 200.0f, 640, 400, 1.0f, A, F, &lens);
    EXPECT_EQ(dof.lens(), &lens);
    EXPECT_EQ(pin.lens(), pinholeLens());
    const Vec3f Z = kRotated.row(2);
    // A fixed seed keeps the lens positions, and with them the outcome, the same from run to run.
    RanmarGenerator g(12345u);
    float largest = 0.0f;
    for (float y : {0.5f, 200.0f, 311.0f}) {
        for (float x : {0.5f, 320.0f, 555.5f}) {
            const Vec3f D = rayDirection(pin, x, y);
            // Dividing by the cosine to the view axis puts the point on a plane instead of a
            // sphere. The centre ray travels 8 units, while the one at (0.5, 0.5) has a cosine of
            // about 0.469 and travels about 17.1.
            const Vec3f focusPoint = kEye + D * (F / dot(Z, D));
            for (int i = 0; i < 200; ++i) {
                float pos[2], w[3];
                lens.sampleLens(g, pos, w);
                Ray r;
                ASSERT_GT(dof.generateRay(CameraSample{x, y, pos[0], pos[1]}, r.rc), 0.0f);
                // The origin lies in the lens disc around the eye, in the eye's plane.
                Vec3f o = r.rc.origin - kEye;
                // Turns the world offset into camera axes, so x and y can be compared with the
                // lens position and z with the eye's plane.
                kRotated.mulVector(o);
                EXPECT_NEAR(o.x, A * pos[0], 1e-6f);
                EXPECT_NEAR(o.y, A * pos[1], 1e-6f);
                EXPECT_NEAR(o.z, 0.0f, 1e-6f);
                const float radius = std::sqrt(o.x * o.x + o.y * o.y);
                EXPECT_LE(radius, A * 1.000001f);
                largest = std::fmax(largest, radius);
                // The depth still missing to the plane, divided by the depth gained per unit of
                // ray. It starts from the ray's own origin, which is not the eye.
                const float t = (F - dot(Z, r.rc.origin - kEye)) / dot(Z, r.rc.direction);
                expectNear(r.rc.origin + r.rc.direction * t, focusPoint, 2e-4f * F, "focus point");
            }
        }
    }
    // Guards against a lens that is only partly used. The ring beyond 0.98 of the radius holds
    // about 4 % of the disc's area, so some 71 of the 1800 draws should land there.
    EXPECT_GT(largest, 0.98f * A);
}

TEST(DepthOfField, CentreLensRaysStartAtTheEye)
{
    c_picture_dof dof(kEye, kRotated, 200.0f, 640, 400, 1.0f, 0.5f, 3.0f, pinholeLens());
    for (float x : {0.0f, 222.0f, 640.0f}) {
        Ray r;
        dof.generateRay(CameraSample{x, 17.0f, 0, 0}, r.rc);
        // Exact equality, because a lens position of zero adds no offset however large the
        // aperture is.
        EXPECT_EQ(r.rc.origin, kEye);
    }
}

TEST(Stereo, ViewsSplitTheImageWithTheirOwnEyes)
{
    const Mat3f I = Mat3f::identity();
    const float sep = 0.065f;
    c_stereo cam(kEye, I, 200.0f, 800, 400, 1.0f, 1.0f, 0.0f, pinholeLens(), sep, 2, 0.0f);
    // The eyes sit symmetrically about the camera position: two views put the first at -0.0325 and
    // the second at +0.0325 along the image's x axis.
    EXPECT_FLOAT_EQ(cam.firstOffset, -sep * 0.5f);

    Ray left, right, leftEdge;
    // Each view is 800 / 2 = 400 wide, so 399 is the last whole column of the left view and 400
    // the first of the right one.
    cam.generateRay(CameraSample{399.0f, 100.0f, 0, 0}, left.rc);
    cam.generateRay(CameraSample{400.0f, 100.0f, 0, 0}, right.rc);
    cam.generateRay(CameraSample{0.0f, 100.0f, 0, 0}, leftEdge.rc);
    expectNear(left.rc.origin, kEye + Vec3f{-sep * 0.5f, 0, 0}, 1e-6f, "left eye");
    expectNear(right.rc.origin, kEye + Vec3f{sep * 0.5f, 0, 0}, 1e-6f, "right eye");
    EXPECT_NEAR(length(right.rc.origin - left.rc.origin), sep, 1e-6f);
    // x = 400 is the right view's first column: it looks where x = 0 looks in the left view.
    expectNear(right.rc.direction, leftEdge.rc.direction, 1e-6f, "local x 0");

    // Each view centres on halfWidth / count.
    for (float x : {200.0f, 600.0f}) {
        // Position 600 is 200 within the second view, so both samples are at the middle of their
        // own view and look straight ahead in parallel.
        Ray r;
        cam.generateRay(CameraSample{x, 200.0f, 0, 0}, r.rc);
        expectNear(r.rc.direction, Vec3f{0, 0, 1}, 1e-6f, "view centre");
    }
}

TEST(Stereo, EyesOfThreeViewsAndAMirroredImage)
{
    const float sep = 0.5f;
    const Vec3f X = kRotated.row(0);
    c_stereo cam(kEye, kRotated, 200.0f, 900, 300, 1.0f, 1.0f, 0.0f, pinholeLens(), sep, 3, 0.0f);
    c_stereo mirrored(kEye, kRotated, 200.0f, -900, 300, 1.0f, 1.0f, 0.0f, pinholeLens(), sep, 3, 0.0f);
    for (int view = 0; view < 3; ++view) {
        // With three views the eyes are at -0.5, 0 and +0.5 along X, the middle one being the
        // camera position itself.
        const Vec3f expected = kEye + X * (sep * (view - 1));
        // Mirroring leaves the assignment of image thirds to eyes as it is, and the middle of a
        // view stays on the axis, so both cameras share the same expectations.
        for (c_stereo* c : {&cam, &mirrored}) {
            Ray r;
            c->generateRay(CameraSample{300.0f * view + 150.0f, 150.0f, 0, 0}, r.rc);
            expectNear(r.rc.origin, expected, 1e-5f, "eye");
            expectNear(r.rc.direction, kRotated.row(2), 1e-6f, "view centre");
        }
    }
    // The sub-pixel offset past the last column stays with the last view.
    Ray r;
    // 900.003 / 300 is just above 3, which would name a fourth view. The index has to be held at
    // 2, the last one, whose eye is at +0.5.
    cam.generateRay(CameraSample{900.003f, 150.0f, 0, 0}, r.rc);
    expectNear(r.rc.origin, kEye + X * sep, 1e-5f, "last eye");
}

// ---------------------------------------------------------------- the camera end of a path

namespace {

// The smallest path the camera methods can work on: a camera vertex at the end and one neighbour
// before it. Both rays share one trace state, which supplies the random numbers and the octree and
// receives the image position.
struct PathFixture {
    TraceState ts;
    p_ver camVertex{};
    p_ver other{};

    PathFixture()
    {
        ts.init(0, 0);
        camVertex.ray.initBare(&ts);
        other.ray.initBare(&ts);
        // The two links have to agree, since evaluate reaches the neighbour through previous while
        // directionToNext goes the other way through next. They point into this object, so a
        // copied fixture would still refer to the original.
        camVertex.previous = &other;
        other.next = &camVertex;
    }
};

}  // namespace

TEST(PictureCameraPath, BeginsAtTheEye)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    PathFixture f;
    // A pinhole leaves a single possible starting point, so there is nothing to weigh and the
    // result is exactly one.
    EXPECT_EQ(cam.beginSubpath(f.camVertex), 1.0f);
    EXPECT_EQ(f.camVertex.position(), kEye);
    EXPECT_EQ(f.camVertex.element, &cam);
    EXPECT_EQ(f.camVertex.ray.geometricNormal, kRotated.row(2));
    EXPECT_EQ(f.camVertex.ray.shadingNormal, kRotated.row(2));
    EXPECT_EQ(f.camVertex.ray.workingNormal, kRotated.row(2));
    EXPECT_EQ(f.camVertex.ray.flags, 0u);
    EXPECT_EQ(cam.kind(), 45);
    EXPECT_EQ(cam.endDensity(f.camVertex), 1.0f);
    EXPECT_EQ(cam.beginSubpathAlt(f.camVertex), 1.0f);
}

// evaluate projects the previous vertex into the image and writes the resulting density to all
// three channels of the camera vertex's colour. The image position goes to the first two entries
// of imageSample and the lens position, zero for a pinhole, to the last two.
TEST(PictureCameraPath, EvaluateWeighsTheNeighbourSeenInTheImage)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    PathFixture f;
    cam.beginSubpath(f.camVertex);

    // A neighbour on the ray of (100.25, 50.5) gets that ray's density.
    Ray r;
    const float density = cam.generateRay(CameraSample{100.25f, 50.5f, 0, 0}, r.rc);
    // The distance of 6 is arbitrary: the density depends on the direction to the neighbour alone.
    f.other.ray.origin = r.rc.origin + r.rc.direction * 6.0f;
    cam.evaluate(f.camVertex);
    EXPECT_NEAR(f.camVertex.colour.x, density, 1e-4f * density);
    EXPECT_EQ(f.camVertex.colour.x, f.camVertex.colour.y);
    EXPECT_EQ(f.camVertex.colour.x, f.camVertex.colour.z);
    EXPECT_NEAR(f.ts.imageSample[0], 100.25f, 1e-3f);
    EXPECT_NEAR(f.ts.imageSample[1], 50.5f, 1e-3f);
    EXPECT_EQ(f.ts.imageSample[2], 0.0f);
    EXPECT_EQ(f.ts.imageSample[3], 0.0f);

    // Exactly on the image's edge, outside it, or behind the eye: black.
    const Mat3f I = Mat3f::identity();
    // With the eye at the origin, no rotation and f = 200, a point at z = 200 projects to (x +
    // 320, y + 200), so the expected positions can be read off the table.
    c_picture flat(Vec3f{0, 0, 0}, I, 200.0f, 640, 400, 1.0f);
    struct Case {
        Vec3f point;
        float x, y;
    } cases[] = {
        {{-320.0f, 0.0f, 200.0f}, 0.0f, 200.0f},     // left edge
        {{0.0f, 200.0f, 200.0f}, 320.0f, 400.0f},    // bottom edge
        {{400.0f, 0.0f, 200.0f}, 720.0f, 200.0f},    // right of the image
        {{0.0f, 0.0f, -5.0f}, -1.0f, -1.0f},         // behind: no image position
    };
    for (const Case& c : cases) {
        f.other.ray.origin = c.point;
        // Marks the colour before each case, so black has to be written and cannot be left over
        // from the previous one.
        f.camVertex.colour = Vec3f{9, 9, 9};
        flat.evaluate(f.camVertex);
        EXPECT_EQ(f.camVertex.colour, (Vec3f{0, 0, 0}));
        // The position is recorded even when the colour is black: the third case still reports 400
        // + 320 = 720. Only a point behind the eye replaces it with -1.
        EXPECT_NEAR(f.ts.imageSample[0], c.x, 1e-4f);
        EXPECT_NEAR(f.ts.imageSample[1], c.y, 1e-4f);
    }
}

// The density per steradian is f * f / (cos^3 * pixels), with the cosine taken to the view axis.
// That gives 40000 / 256000 = 0.15625 straight ahead and about 0.442 at 45 degrees; directions
// without forward depth get zero.
TEST(PictureCameraPath, DirectionDensity)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    PathFixture f;
    const float N = 640.0f * 400.0f;
    f.camVertex.ray.direction = kRotated.row(2);
    EXPECT_FLOAT_EQ(cam.directionDensity(f.camVertex), 200.0f * 200.0f / N);
    f.camVertex.ray.direction = normalize(kRotated.row(2) + kRotated.row(0));
    const float c = std::sqrt(0.5f);
    EXPECT_FLOAT_EQ(cam.directionDensity(f.camVertex), 200.0f * 200.0f / (c * c * c) / N);
    f.camVertex.ray.direction = kRotated.row(2) * -1.0f;
    EXPECT_EQ(cam.directionDensity(f.camVertex), 0.0f);
    f.camVertex.ray.direction = kRotated.row(0);
    EXPECT_EQ(cam.directionDensity(f.camVertex), 0.0f);
}

TEST(PictureCameraPath, SampledDirectionsPassThroughTheImage)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    PathFixture f;
    cam.beginSubpath(f.camVertex);
    for (int i = 0; i < 500; ++i) {
        // A copy of the generator foretells the two numbers sampleNext will draw without advancing
        // the real one. It is taken anew for each sample, and the order counts: the first number
        // picks the row, the second the column.
        RanmarGenerator expect = f.ts.generator;
        const float u1 = expect.next(), u2 = expect.next();
        const float density = cam.sampleNext(f.camVertex);
        EXPECT_NEAR(length(f.camVertex.direction()), 1.0f, 1e-6f);
        ProjectionResult p{};
        cam.projectPoint(kEye + f.camVertex.direction() * 3.0f, p);
        EXPECT_NEAR(p.x, 640.0f * u2, 1e-3f);
        EXPECT_NEAR(p.y, 400.0f * u1, 1e-3f);
        const float dx = p.x - 320.0f, dy = p.y - 200.0f;
        // L is the distance from the eye to the image point. As the cosine is f / L, the
        // expression below is the same density as f * f / (cos^3 * pixels).
        const float L = std::sqrt(dx * dx + dy * dy + 200.0f * 200.0f);
        EXPECT_NEAR(density, L * L * L / 200.0f / (640.0f * 400.0f), 1e-3f * density);
        // The direction's density and the projection weight are the same measure.
        EXPECT_NEAR(cam.directionDensity(f.camVertex), density, 1e-3f * density);
        EXPECT_NEAR(p.weight, density, 1e-3f * density);
    }
    EXPECT_EQ(cam.sampleNextAlt(f.camVertex) > 0.0f, true);
}

// Counted, not computed: the share of sampled directions that fall in a small
// cone, over the cone's solid angle, is the density per steradian there. On
// the axis and towards a corner, where the pixels crowd into less solid angle.
TEST(PictureCameraPath, SampledDirectionsFollowTheirDensity)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    PathFixture f;
    cam.beginSubpath(f.camVertex);
    // A compromise: a wider cone would blur the change of density across it, a narrower one would
    // collect too few hits. On the axis about 490 of the 400000 samples fall inside, a spread of
    // roughly 4.5 %, hence the 8 % tolerance.
    const float halfAngle = 0.05f;
    const float cone = 2.0f * 3.14159265f * (1.0f - std::cos(halfAngle));
    std::vector<Vec3f> centres;
    // Camera coordinates on the image plane: the second centre is pixel position (550, 320), far
    // enough from the border for its whole cone to stay inside the image.
    for (const Vec3f& local : {Vec3f{0, 0, 200}, Vec3f{230, 120, 200}}) {
        Vec3f w = normalize(local);
        // Takes the camera-space direction into world space, where the sampled directions are
        // given.
        kRotated.transformRow(w);
        centres.push_back(w);
    }
    std::vector<int> hits(centres.size(), 0);
    const int n = 400000;
    for (int i = 0; i < n; ++i) {
        cam.sampleNext(f.camVertex);
        for (size_t k = 0; k < centres.size(); ++k)
            if (dot(f.camVertex.direction(), centres[k]) > std::cos(halfAngle)) ++hits[k];
    }
    for (size_t k = 0; k < centres.size(); ++k) {
        f.camVertex.ray.direction = centres[k];
        const float expected = cam.directionDensity(f.camVertex);
        const float counted = static_cast<float>(hits[k]) / static_cast<float>(n) / cone;
        EXPECT_NEAR(counted, expected, 0.08f * expected) << "cone " << k;
    }
}

TEST(PictureCameraPath, DirectionToNextAndNoSceneToSee)
{
    c_picture cam(kEye, kRotated, 200.0f, 640, 400, 1.0f);
    PathFixture f;
    f.other.ray.origin = Vec3f{0, 0, 0};
    f.camVertex.ray.origin = Vec3f{0, 0, 4};
    // The direction comes from the two vertices' positions alone, from (0, 0, 0) to (0, 0, 4); the
    // camera's own eye plays no part.
    cam.directionToNext(f.other);
    EXPECT_EQ(f.other.direction(), (Vec3f{0, 0, 1}));
    // Without an octree in the trace state nothing can be seen.
    EXPECT_EQ(cam.visibleDistance(f.other, f.camVertex), 0.0f);
}

// Visibility between two vertices through a scene: one wall across the z axis.
TEST(PictureCameraPath, VisibleDistanceStopsAtAWall)
{
    // Declared before the octree that is built over it, so it is destroyed after it.
    ObjectHolder group;
    sh_triangle* wall = newTriangle(false, group.shapePool());
    ASSERT_NE(wall, nullptr);
    wall->setPoints({-1, -1, 2}, {1, -1, 2}, {0, 1, 2});
    ASSERT_NE(group.addObject(wall, nullptr, nullptr, 0), nullptr);
    OctreeSettings st;
    octreeSettingsDefaults(st);
    Octree o(&st);
    ObjectHolder* g[1] = {&group};
    ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);

    c_picture cam(Vec3f{0, 0, 0}, Mat3f::identity(), 200.0f, 640, 400, 1.0f);
    PathFixture f;
    f.ts.time = 0.5f;
    f.ts.octree = &o;
    cam.beginSubpath(f.camVertex);
    // Half a unit short of the wall at z = 2, so the view is free and the result is the distance
    // itself. Zero stands for a blocked view.
    f.other.ray.origin = Vec3f{0, 0, 1.5f};
    EXPECT_FLOAT_EQ(cam.visibleDistance(f.camVertex, f.other), 1.5f);
    f.other.ray.origin = Vec3f{0, 0, 4.0f};
    EXPECT_EQ(cam.visibleDistance(f.camVertex, f.other), 0.0f);
    // The segment crosses z = 2 at x = 1.5, while the triangle reaches no further than x = 1. The
    // distance is sqrt(9 + 16) = 5.
    f.other.ray.origin = Vec3f{3, 0, 4.0f};  // beside the wall
    EXPECT_FLOAT_EQ(cam.visibleDistance(f.camVertex, f.other), 5.0f);
}
