// Camera tracing of the global maps: camera rays in deposit mode store the
// light the photon-map surfaces gather, averaged over the refinement pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "gi/photonmap.h"
#include "gi/photonsinit.h"
#include "gi/photontracer.h"
#include "gi/surfacepm.h"
#include "lights/lights_base.h"
#include "raytrace/lights.h"
#include "tests/gi/photonfixture.h"
#include "tests/shading/shadingscene.h"

namespace {

// A 4 x 4 floor under a far light, seen straight down by a parallel camera.
class FloorScene final : public PhotonScene {
public:
    explicit FloorScene(Surface* floor, bool camera = true) : withCamera(camera)
    {
        scene.squareZ(0.0f, 2.0f, floor, true);
        scene.addLight(&light);
        scene.build(1);
    }
    void bindState(TraceState& state, int worker) override { scene.bind(state, worker); }
    // Nothing here fills the table; the scene's light is reached through lights().
    const LightPowerTable& lightTable() override { return table; }
    const LightList* lights() override { return &scene.lights; }
    bool cameraRegion(float& sx, float& sy, float& ox, float& oy) override
    {
        // The region runs from -1.5 to 1.5 on both axes, inside the floor's -2 to 2, so no camera
        // ray misses the floor.
        sx = sy = 3.0f;
        ox = oy = -1.5f;
        return withCamera;
    }
    float cameraRay(float x, float y, TraceState& state, RayContextD& ray) override
    {
        shadingtest::primary(ray, state, {x, y, 1.0f}, {0, 0, -1});
        return 1.0f;
    }
    shadingtest::TestScene scene;
    // At height 1000 the squared distance to the light varies by less than 5 parts in a million
    // over the camera region, so one reference point can stand for every stored photon.
    shadingtest::PointLight light{{0, 0, 1000}, {1.5f, 1.5f, 1.5f}};
    LightPowerTable table;
    bool withCamera;
};

// The floor keeps pointers to maps and grey, so both are declared before it. A test's Holder must
// likewise outlive the scene built on its floor.
struct Holder {
    PhotonMapRecord settings;
    PhotonMaps maps;
    phtest::Context context;
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfacePmDirect floor{&maps, &grey};
    Holder()
    {
        settings.globalBuild.photons = 3000;
        settings.globalBuild.extraSamples = 1.0f;
        settings.showPhotonPreview = 0;
        maps.settings = &settings;
    }
};

}  // namespace

TEST(CameraTracing, GlobalMapHoldsTheGatheredDirectLight)
{
    Holder h;
    FloorScene scene(&h.floor);
    // What a hit on the floor gathers from the light.
    TraceState ts;
    scene.bindState(ts, 0);
    RayContextD r;
    shadingtest::primary(r, ts, {0.3f, 0.2f, 1}, {0, 0, -1});
    ASSERT_LT(r.rc.traceDistance(RAY_FAR), RAY_FAR);
    r.rc.finishHit();
    // The floor's shading does not run here, so the normal it would set is set by hand before the
    // light is gathered.
    r.rc.workingNormal = r.rc.shadingNormal;
    Vec3f direct{0, 0, 0};
    r.rc.directDiffuse(direct);
    // With no light the tolerances below would be zero and a black map would pass.
    ASSERT_GT(direct.x, 0.0f);

    ASSERT_EQ(h.maps.tracePhotonsFromCamera(scene, &h.context), 1);
    EXPECT_GT(h.maps.global.photonCount, 100u);
    EXPECT_EQ(h.maps.globalIndirect.photonCount, 0u);  // the floor keeps out of the indirect map
    EXPECT_NE(h.context.out.text().find("*** Reverse tracing global photons \n"), std::string::npos);
    EXPECT_NE(h.context.out.text().find("*** Refining global photons  (m="), std::string::npos) << h.context.out.text();
    PhotonProcessorStats st;
    h.maps.global.forEachPhoton(st);
    // Minimum and maximum both within 0.1 % of the reference mean that every photon holds it. The
    // stored value is the light as gathered, without the floor's grey of 0.5.
    EXPECT_NEAR(st.minimum[0], direct.x, 1e-3f * direct.x);
    EXPECT_NEAR(st.maximum[0], direct.x, 1e-3f * direct.x);
    EXPECT_TRUE(h.maps.global.flags & kPhotonMapPrecomputed);
}

TEST(CameraTracing, WithoutACameraNothingIsTraced)
{
    Holder h;
    FloorScene scene(&h.floor, false);
    // The region is filled in even here; it is the false from cameraRegion that ends the pass,
    // with 0 and a log line.
    EXPECT_EQ(h.maps.tracePhotonsFromCamera(scene, &h.context), 0);
    EXPECT_EQ(h.maps.global.photonCount, 0u);
    EXPECT_NE(h.context.out.text().find("!!! No camera to trace global photons from\n"), std::string::npos);
}

TEST(CameraTracing, PhotonsInitUsesItInCameraMode)
{
    Holder h;
    // Must be set before photonsInit, which reads the mode to choose camera tracing.
    h.settings.globalBuildMode = 1;
    FloorScene scene(&h.floor);
    struct Steps : PhotonInitSteps {
        using PhotonInitSteps::PhotonInitSteps;
        uint32_t needMask() override { return 0x1; }
    } steps(h.maps, &scene, &h.context);
    EXPECT_EQ(photonsInit(steps, nullptr, 0x1f), 1);
    EXPECT_GT(h.maps.global.photonCount, 100u);
}
