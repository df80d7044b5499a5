// The host plug-in camera over a fake host adaptor whose plug-in is a
// pinhole: film positions, the item's place, differentials, the colour
// matrix, and the answers without a host.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cameras/metacamera.h"
#include "core/pool.h"
#include "core/samplechannels.h"
#include "engine/lightwavehost.h"
#include "geometry/raycontext.h"
#include "render/lwcamera.h"

namespace {

// A pinhole plug-in at `position` looking along +z with focal length 50 in
// film units; it has no ray where film x exceeds `edge`. Its colour matrix
// swaps red and blue.
class FakeAdaptor : public LightWaveCameraAdaptor {
public:
    double position[3] = {1, 2, 3};
    double rotation[9] = {0, 2, 0, -2, 0, 0, 0, 0, 2};  // a quarter turn, rows of length 2
    double edge = 1e30;
    double lastFilm[2] = {0, 0}, lastLens[2] = {0, 0}, lastTime = -1;
    double askedFilm[2] = {0, 0};
    int32_t askedFrame = -1, instances = 0, released = 0;

    void transform(double, double p[3], double second[3], double r[9]) override
    {
        for (int i = 0; i < 3; ++i) p[i] = position[i], second[i] = 0;
        for (int i = 0; i < 9; ++i) r[i] = rotation[i];
    }
    void prepare(double, void*) override {}
    void* createInstance(int32_t frame, float, double& w, double& h, double) override
    {
        askedFrame = frame;
        askedFilm[0] = w;
        askedFilm[1] = h;
        w = 36;
        h = 24;
        ++instances;
        return this;
    }
    void releaseInstance(void* i) override { released += i == this; }
    int32_t evaluate(void*, double fx, double fy, double lx, double ly, double time, double* ray) override
    {
        lastFilm[0] = fx, lastFilm[1] = fy, lastLens[0] = lx, lastLens[1] = ly, lastTime = time;
        if (fx > edge) return 0;
        const double l = std::sqrt(fx * fx + fy * fy + 2500.0);
        for (int i = 0; i < 3; ++i) ray[i] = position[i];
        ray[3] = fx / l, ray[4] = fy / l, ray[5] = 50.0 / l;
        for (int i = 9; i < 18; ++i) ray[i] = 0;
        ray[11] = ray[13] = ray[15] = 1;  // red <-> blue
        return 1;
    }
};

struct Ray {
    RayContext rc;
    RayDifferentials d;
    explicit Ray(TraceState* ts, uint32_t flags = RC_INITIAL_FLAGS)
    {
        rc.initBare(ts);
        rc.flags = flags;
        d = RayDifferentials{};
    }
};

const Vec3f kEye{-4, 5, 0.5f};

void expectNear(const Vec3f& a, const Vec3f& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The plug-in's own direction at film (fx, fy), turned a quarter about z.
Vec3f expectedDirection(double fx, double fy)
{
    const double l = std::sqrt(fx * fx + fy * fy + 2500.0);
    return Vec3f{float(-fy / l), float(fx / l), float(50.0 / l)};
}

}  // namespace

TEST(HostCamera, FilmPositionsPlaceAndTurn)
{
    struct Case {
        int32_t width, height;
        float x, y;
        double fx, fy;  // film position the plug-in must be asked for
    };
    const Case cases[] = {
        {100, 50, 25, 10, (0.25 - 0.5) * 36, ((50 - 10) / 50.0 - 0.5) * 24},  // positive height flips y
        {100, -50, 25, 10, (0.25 - 0.5) * 36, (10 / 50.0 - 0.5) * 24},
        {-100, 50, 25, 10, (0.75 - 0.5) * 36, ((50 - 10) / 50.0 - 0.5) * 24},  // negative width mirrors x
        {100, 50, 50, 25, 0, 0},
    };
    for (const Case& c : cases) {
        FakeAdaptor host;
        c_lightwave_act cam(c.width, c.height, &host, nullptr);
        cam.setup(kEye, Mat3f::identity(), 7, 0.25, 1.0);
        EXPECT_EQ(host.askedFrame, 7);
        EXPECT_EQ(host.askedFilm[0], 100);
        EXPECT_EQ(host.askedFilm[1], 50);
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.125f;
        Ray r(&ts);
        ASSERT_EQ(cam.generateRay(CameraSample{c.x, c.y, 0.25f, -0.5f}, r.rc), 1.0f);
        EXPECT_NEAR(host.lastFilm[0], c.fx, 1e-4);
        EXPECT_NEAR(host.lastFilm[1], c.fy, 1e-4);
        EXPECT_EQ(host.lastLens[0], 0.25);
        EXPECT_EQ(host.lastLens[1], -0.5);
        EXPECT_EQ(host.lastTime, 0.125);
        // The plug-in's position is the item's; the view's eye replaces it.
        expectNear(r.rc.origin, kEye, 1e-5f);
        expectNear(r.rc.direction, expectedDirection(c.fx, c.fy), 1e-5f);
        cam.release();
        EXPECT_EQ(host.released, 1);
    }
}

// Differentials are one pixel's change of the ray; at the film's edge, where
// the plug-in has no ray beyond, the step back is taken.
TEST(HostCamera, DifferentialsAreOnePixelSteps)
{
    FakeAdaptor host;
    host.edge = (99.5 / 100 - 0.5) * 36;  // no ray right of pixel x = 99.5
    c_lightwave_act cam(100, 50, &host, nullptr);
    cam.setup(kEye, Mat3f::identity(), 0, 0, 1);
    for (float x : {40.0f, 99.5f}) {
        Ray r(nullptr, RC_INITIAL_FLAGS | RC_DIFFERENTIALS);
        ASSERT_EQ(cam.generateRay(CameraSample{x, 20, 0, 0}, r.rc), 1.0f);
        Ray left(nullptr), down(nullptr);
        cam.generateRay(CameraSample{x - 1, 20, 0, 0}, left.rc);
        cam.generateRay(CameraSample{x, 21, 0, 0}, down.rc);
        const Vec3f dx = x < 99 ? expectedDirection((x + 1) / 100.0 * 36 - 18, (30 / 50.0 - 0.5) * 24) - r.rc.direction
                                : r.rc.direction - left.rc.direction;
        expectNear(r.d.dDdx, dx, 1e-5f);
        expectNear(r.d.dDdy, down.rc.direction - r.rc.direction, 1e-5f);
        expectNear(r.d.dPdx, Vec3f{0, 0, 0}, 1e-6f);
    }
    Ray none(nullptr);
    EXPECT_EQ(cam.generateRay(CameraSample{100, 20, 0, 0}, none.rc), 0.0f);
    cam.release();
}

TEST(HostCamera, ColourMatrixAndNoHost)
{
    FakeAdaptor host;
    host.edge = 0;  // rays only on the left half
    c_lightwave_act cam(100, 50, &host, nullptr);
    cam.setup(kEye, Mat3f::identity(), 0, 0, 1);
    TraceState ts;
    ts.init(0, 0);
    Ray r(&ts);
    SampleChannels s{};
    const float left[4] = {10, 10, 0, 0}, right[4] = {90, 10, 0, 0};
    ts.setImageSample(left);
    s.colour[0] = 0.25f, s.colour[1] = 0.5f, s.colour[2] = 1.0f;
    cam.filterSample(s, r.rc);
    EXPECT_EQ(s.colour[0], 1.0f);
    EXPECT_EQ(s.colour[1], 0.5f);
    EXPECT_EQ(s.colour[2], 0.25f);
    ts.setImageSample(right);  // no ray there: the colour stays
    cam.filterSample(s, r.rc);
    EXPECT_EQ(s.colour[0], 1.0f);
    cam.release();

    // Without a host there is never a ray and the colour stays.
    c_lightwave_act orphan(100, 50, nullptr, nullptr);
    orphan.setup(kEye, Mat3f::identity(), 0, 0, 1);
    EXPECT_EQ(orphan.generateRay(CameraSample{50, 25, 0, 0}, r.rc), 0.0f);
    ts.setImageSample(left);
    orphan.filterSample(s, r.rc);
    EXPECT_EQ(s.colour[0], 1.0f);
    EXPECT_NE(orphan.lens(), nullptr);
    orphan.release();
}

// The camera node of the view's settings builds the host camera.
TEST(HostCamera, CameraNodeBuildsIt)
{
    FakeAdaptor host;
    MetaCamera settings;
    settings.setResolution(64, 48);
    settings.eye = kEye;
    settings.cameraType = CAMERA_NODE;
    settings.cameraNode.assignCounted(new MCameraLW(&host, 3, 0.5));
    MultiAllocator<char> pool(0, 4096);
    camera* built = settings.createCamera(CameraBuildContext{&pool, nullptr});
    auto* cam = dynamic_cast<c_lightwave_act*>(built);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(host.askedFrame, 3);
    EXPECT_EQ(host.askedFilm[0], 64);
    Ray r(nullptr);
    EXPECT_EQ(cam->generateRay(CameraSample{32, 24, 0, 0}, r.rc), 1.0f);
    expectNear(r.rc.direction, Vec3f{0, 0, 1}, 1e-6f);
    cam->release();
    cam->~c_lightwave_act();
    EXPECT_EQ(host.released, 1);
}
