// The render path through the scene's own holder: objects and lights put
// into the default object group are built into the trace tree and lit by
// the surfaces' direct lighting, and every parser of the instance starts in
// that group, also after the scene is made anew.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/rendersettings.h"
#include "engine/scripthost.h"
#include "engine/script/scriptparser.h"
#include "engine/zinstance.h"
#include "geometry/shapes/quadrics.h"
#include "image/bitmap_templates.h"
#include "lights/lights_create.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/sceneholder.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/capturestream.h"
#include "tests/render/renderscenetest.h"

namespace {

// A unit sphere 5 units in front of the default pinhole (640 x 400), focal 400.
class HolderRender : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance());
        group = scene->defaultObjectGroup();
        ASSERT_NE(group, nullptr);
        scene->defaultView()->cameraSettings.focal = 400.0f;
    }
    void addSphere(Surface* s)
    {
        sh_sphere* sh = newSphere(group->shapePool());
        ASSERT_NE(sh, nullptr);
        sh->set(Vec3f{0, 0, 5}, 1.0f);
        ASSERT_NE(group->addObject(sh, s, nullptr), nullptr);
    }
    void addPointLight(const Vec3f& p, const Vec3f& c)
    {
        l_point* l = newPointLight(&group->shapeStore, nullptr);
        ASSERT_NE(l, nullptr);
        l->initPoint(p, c);
        ASSERT_NE(group->addLight(l), nullptr);
    }
    std::vector<rgb> render(int32_t threads)
    {
        zi->setThreads(threads);
        EXPECT_EQ(scene->defaultView()->render(nullptr), 1) << log->text();
        std::vector<rgb> out;
        if (BitmapFloatRGB* b = scene->defaultView()->displayBuffer())
            for (int32_t y = 0; y < b->height(); ++y)
                for (int32_t x = 0; x < b->width(); ++x) out.push_back(b->getPixelRGB(x, y));
        return out;
    }
    bool logged(const char* line) const
    {
        for (const std::string& l : log->lines)
            if (l == line) return true;
        return false;
    }

    ObjectHolder* group = nullptr;
};

// Pixel centres whose ray meets the sphere, counted analytically.
int32_t analyticCoverage()
{
    int32_t n = 0;
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            const double dx = x + 0.5 - 320.0, dy = y + 0.5 - 200.0, dz = 400.0;
            const double len2 = dx * dx + dy * dy + dz * dz;
            // Distance of the centre (0, 0, 5) from the ray, squared, against 1.
            const double along = 5.0 * dz / std::sqrt(len2);
            if (25.0 - along * along < 1.0) ++n;
        }
    return n;
}

TEST_F(HolderRender, SphereInTheDefaultGroupCoversItsSilhouette)
{
    t_color colour{Rgba{0.5f, 0.25f, 1.0f, 1.0f}};
    SurfaceColored surface{&colour};
    addSphere(&surface);
    const int32_t want = analyticCoverage();
    EXPECT_NEAR(want, 20944, 40);   // pi (400 / sqrt 24)^2
    for (int32_t threads : {1, 3}) {
        SCOPED_TRACE(threads);
        log->lines.clear();
        const std::vector<rgb> px = render(threads);
        ASSERT_EQ(px.size(), size_t(640 * 400));
        int32_t coloured = 0, black = 0;
        for (const rgb& p : px) {
            if (p.r == 0.5f && p.g == 0.25f && p.b == 1.0f) ++coloured;
            else if (p.r == 0.0f && p.g == 0.0f && p.b == 0.0f) ++black;
        }
        EXPECT_NEAR(coloured, want, 3);
        EXPECT_EQ(coloured + black, 640 * 400);
        EXPECT_FALSE(logged("**! No objects in scene.")) << log->text();
        EXPECT_TRUE(logged("**! No direct lights in scene.")) << log->text();
    }
}

// The trace tree is built on the render's threads (the instance's thread
// group), and the picture is the one-thread build's, pixel for pixel.
TEST_F(HolderRender, TheTraceTreeIsBuiltOnTheRendersThreads)
{
    t_color colour{Rgba{0.5f, 0.25f, 1.0f, 1.0f}};
    SurfaceColored surface{&colour};
    for (int32_t i = 0; i < 1600; ++i) {
        sh_sphere* sh = newSphere(group->shapePool());
        ASSERT_NE(sh, nullptr);
        sh->set(Vec3f{float(i % 40) * 0.1f - 2.0f, float(i / 40) * 0.1f - 2.0f, 5.0f + float(i % 7) * 0.05f}, 0.04f);
        ASSERT_NE(group->addObject(sh, &surface, nullptr), nullptr);
    }
    const std::vector<rgb> one = render(1);
    const std::vector<rgb> four = render(4);
    Octree* tree = scene->holder()->groupOctree;
    EXPECT_EQ(tree->threadGroup, zi->threadGroup());
    EXPECT_NE(tree->threadGroup, nullptr);
    EXPECT_EQ(tree->initThreads, 4);
    ASSERT_EQ(one.size(), four.size());
    int32_t differing = 0, coloured = 0;
    for (size_t i = 0; i < one.size(); ++i) {
        differing += one[i].r != four[i].r || one[i].g != four[i].g || one[i].b != four[i].b;
        coloured += one[i].r == 0.5f;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 10000);
}

TEST_F(HolderRender, PointLightInTheGroupLightsTheDiffuseSphere)
{
    t_color grey{Rgba{0.8f, 0.8f, 0.8f, 1.0f}};
    SurfaceDiffuseShaded matte{&grey};
    addSphere(&matte);
    // Seen from the eye the sphere's nearest point is (0, 0, 4) with normal
    // (0, 0, -1); the light at (0, 4, 2) stands at cos = 2 / sqrt 20 to it.
    addPointLight(Vec3f{0, 4, 2}, Vec3f{1, 1, 1});
    const std::vector<rgb> px = render(2);
    ASSERT_EQ(px.size(), size_t(640 * 400));
    EXPECT_FALSE(logged("**! No direct lights in scene.")) << log->text();
    // The four pixels around the image centre straddle that point.
    const float want = 0.8f * 2.0f / std::sqrt(20.0f);
    float mean = 0.0f;
    for (int32_t x : {319, 320})
        for (int32_t y : {199, 200}) mean += 0.25f * px[size_t(y * 640 + x)].r;
    EXPECT_NEAR(mean, want, 2e-4f);
    EXPECT_NEAR(px[size_t(200 * 640 + 320)].r, want, 5e-3f);
    // The half turned from the light is black, the lit half is not.
    EXPECT_EQ(px[size_t(150 * 640 + 320)].r, 0.0f);   // upper rim faces -y, away from the light
    EXPECT_GT(px[size_t(250 * 640 + 320)].r, 0.0f);
    uint64_t counts[4];
    scene->countStats(counts);
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[1], 1u);
}

TEST_F(HolderRender, ObjectsAddedAfterARenderAreInTheNextOne)
{
    render(1);
    EXPECT_TRUE(logged("**! No objects in scene."));
    t_color colour{Rgba{1, 1, 1, 1}};
    SurfaceColored surface{&colour};
    addSphere(&surface);
    log->lines.clear();
    const std::vector<rgb> px = render(1);
    ASSERT_EQ(px.size(), size_t(640 * 400));
    EXPECT_EQ(px[size_t(200 * 640 + 320)].r, 1.0f);
}

TEST_F(HolderRender, ParsersStartInTheDefaultGroupOfTheCurrentScene)
{
    ZorvScriptParser* p = newInstanceParser(zi);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->currentObjectHolder(), group);
    p->setCurrentObjectHolder(nullptr);
    EXPECT_EQ(p->currentObjectHolder(), nullptr);
    // A reset makes the scene anew: the parser forgets the old scene's group.
    zi->reset(1);
    Scene* fresh = static_cast<Scene*>(zi->scene());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(p->currentObjectHolder(), fresh->defaultObjectGroup());
    EXPECT_NE(fresh->defaultObjectGroup(), nullptr);
    delete p;
}

}  // namespace
