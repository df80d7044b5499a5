// The irradiance cache through the render passes: initialisation from the
// render settings, the prerender only when a surface reads the cache, and
// the exit that frees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "gi/gisurfaces.h"
#include "gi/sss.h"
#include "render/gipasses.h"
#include "render/imagesampler.h"
#include "render/photonscene.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/capturestream.h"
#include "tests/gi/photonfixture.h"
#include "tests/render/renderscenetest.h"

namespace {

int prerenders = 0;

class CountingSampler : public ImageSampler {
public:
    bool prerenderPasses(float, int32_t, float, PrerenderCache*) override { return ++prerenders, true; }
    bool antialiasPass() override { return true; }
    bool undersampledAntialiasPass(int32_t) override { return true; }
    bool subframePasses(void*, int32_t) override { return true; }
    bool multiPass(void*, int32_t) override { return true; }
    bool oversamplePass() override { return true; }
    bool undersampledOversamplePass(int32_t) override { return true; }
    bool refineEdges() override { return true; }
    bool resolve() override { return true; }
    void finish() override {}
};

ImageSampler* makeCounting(RenderView&) { return new CountingSampler(); }

class GiPasses : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        prerenders = 0;
        ASSERT_NO_FATAL_FAILURE(startInstance(2, &makeCounting));
    }
    void TearDown() override
    {
        if (scene) giForgetScene(*scene);
        RenderSceneTest::TearDown();
    }
};

}  // namespace

TEST_F(GiPasses, InitialisationReadsTheFinalGatheringSettings)
{
    zi->settings()->finalGather.irrSpatialDens = 0.25f;
    zi->settings()->finalGather.gradientMinDistance = 0.5f;
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    IllumTree* t = giTreeOf(*scene);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->root(), nullptr);
    EXPECT_EQ(t->settings->irrSpatialDens, 0.25f);
    EXPECT_EQ(t->settings->gradientMinDistance, 0.5f);
    // The scene's GI models serve the shader builds that follow, and learn
    // that a surface reads the cache.
    MultiAllocator<char> pool(1 << 14, 1 << 10);
    DiffuseCreator dc(pool, SF_DEFAULT);
    DiffuseSettings ds;
    ds.model = 41100;
    ds.giModels = giModelsOf(*scene);
    std::string error;
    EXPECT_NE(dc.createDiffuse(nullptr, ds, &error), nullptr) << error;
    EXPECT_TRUE(giPartsOf(*scene)->collected & 0x100);
}

TEST_F(GiPasses, PrerenderRunsOnlyForSurfacesThatReadTheCache)
{
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    RenderView* view = scene->defaultView();
    EXPECT_EQ(scene->passes.irradiancePrerender(*scene, view), 1);
    EXPECT_EQ(prerenders, 0);
    giPartsOf(*scene)->collected |= 0x100;
    EXPECT_EQ(scene->passes.irradiancePrerender(*scene, view), 1);
    EXPECT_EQ(prerenders, 1);
    // Once per render: the flag stays until the exit.
    EXPECT_EQ(scene->passes.irradiancePrerender(*scene, view), 1);
    EXPECT_EQ(prerenders, 1);
    scene->passes.exitPasses(*scene, 0, 0);
    EXPECT_EQ(giTreeOf(*scene)->root(), nullptr);
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    EXPECT_EQ(scene->passes.irradiancePrerender(*scene, view), 1);
    EXPECT_EQ(prerenders, 2);
}

TEST_F(GiPasses, PhotonStepFollowsTheSurfacesNeeds)
{
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    EXPECT_EQ(scene->passes.photonsInit(*scene, scene->defaultView(), nullptr, 0x1F), 1);
    // A photon-map surface needs the "Global" map; this scene has no light
    // to trace it from, which is worth a warning, not a failed render.
    MultiAllocator<char> pool(1 << 14, 1 << 10);
    DiffuseCreator dc(pool, SF_DEFAULT);
    DiffuseSettings ds;
    ds.model = 10000;
    ds.giModels = giModelsOf(*scene);
    std::string error;
    ASSERT_NE(dc.createDiffuse(nullptr, ds, &error), nullptr) << error;
    EXPECT_EQ(scene->passes.photonsInit(*scene, scene->defaultView(), nullptr, 0x1F), 1);
    EXPECT_NE(log->text().find("**! No global traceable lights\n"), std::string::npos);
}

// Between the passes of a multi-pass frame only what the sub-frame flags
// name is released (1 caustics, 2 global, 4 the irradiance cache); a full
// exit releases every map and the cache.
TEST_F(GiPasses, RenderExitReleasesWhatTheSubframeFlagsName)
{
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    PhotonMaps* maps = giPhotonMapsOf(*scene);
    ASSERT_NE(maps, nullptr);
    phtest::fill(maps->caustics, {{0, 0, 0}});
    phtest::fill(maps->global, {{0, 0, 0}});
    SssCache* sss = giSssCacheOf(*scene);
    ASSERT_NE(sss, nullptr);
    auto fillSss = [sss] {
        SssSample one;
        one.position = Vec3f{0, 0, 0};
        one.normal = Vec3f{0, 0, 1};
        one.area = 1.0f;
        std::vector<SssSample> v{one};
        sss->build(v, 8, 20);
    };
    fillSss();
    scene->passes.exitPasses(*scene, 0, 1);
    EXPECT_NE(giTreeOf(*scene)->root(), nullptr);
    EXPECT_TRUE(sss->hasData());
    scene->passes.exitPasses(*scene, 0x10, 1);
    EXPECT_FALSE(sss->hasData());
    fillSss();
    EXPECT_GT(maps->caustics.photonCount, 0u);
    EXPECT_GT(maps->global.photonCount, 0u);
    scene->passes.exitPasses(*scene, 0x1 | 0x4, 1);
    EXPECT_EQ(giTreeOf(*scene)->root(), nullptr);
    EXPECT_EQ(maps->caustics.photonCount, 0u);
    EXPECT_GT(maps->global.photonCount, 0u);
    scene->passes.exitPasses(*scene, 0, 0);
    EXPECT_EQ(maps->global.photonCount, 0u);
    EXPECT_FALSE(sss->hasData());
}
