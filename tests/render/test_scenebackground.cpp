// The scene's background build: a background that casts a light is built for
// importance sampling, so a host backdrop (known only by direction) is
// presampled into a bitmap the scene keeps through the render; otherwise, and
// without a host, the background is built as it always was.
#include <gtest/gtest.h>

#include <atomic>

#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/lwbackground.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/bitmappresampled.h"
#include "shading/textures/textures_bitmap.h"
#include "tests/render/renderscenetest.h"

namespace {

// The host's backdrop: red the direction's y, green 0.25.
class BackdropLink final : public LwHostLink {
public:
    std::atomic<int> calls{0};
    bool backdrop(const Vec3f& d, Vec3f& c) override
    {
        ++calls;
        c = Vec3f{d.y, 0.25f, 0};
        return true;
    }
    bool environmentActive(ShaderBuildContext&) override { return false; }
    LwFogEnvironment* fog() override { return nullptr; }
    void environmentValues(int32_t& a, int32_t& b) override { a = b = 0; }
};

class SceneBackground : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        installShadingHooks();
        ASSERT_NO_FATAL_FAILURE(startInstance(1));
        LightMotionSource motion;
        light = newPointLight(&lightPool, &motion);
        ASSERT_NE(light, nullptr);
    }
    // The texture the built background shows; null without one.
    Texture* builtTexture() const
    {
        auto* b = dynamic_cast<BackgroundTexture*>(scene->backgroundSurface());
        return b ? b->texture : nullptr;
    }

    MultiAllocator<char> lightPool{1 << 12, 0};
    Light* light = nullptr;
};

}  // namespace

TEST_F(SceneBackground, AHostBackdropThatCastsALightIsPresampledByTheScene)
{
    BackdropLink link;
    auto* node = new MLWBackground(&link);
    ObjectRef hold;
    hold.assignCounted(node);

    // Without a light the backdrop is looked up by direction.
    scene->setBackground(node, nullptr);
    scene->buildBackgroundSurface();
    EXPECT_NE(dynamic_cast<BackgroundLw*>(builtTexture()), nullptr);
    EXPECT_EQ(scene->backgroundInitables().count(), 0u);
    EXPECT_EQ(node->presampled, nullptr);

    // With one the scene asks for a sampled environment, and keeps the bitmap.
    scene->setBackground(node, light);
    scene->buildBackgroundSurface();
    auto* lod = dynamic_cast<TextureBitmapLod*>(builtTexture());
    ASSERT_NE(lod, nullptr);
    ASSERT_NE(node->presampled, nullptr);
    EXPECT_TRUE(node->presampled->hasPixels());
    EXPECT_EQ(scene->backgroundInitables().count(), 1u);
    const int calls = link.calls.load();

    // The next preparation builds again: one registration, no new sampling.
    scene->buildBackgroundSurface();
    EXPECT_EQ(scene->backgroundInitables().count(), 1u);
    EXPECT_EQ(link.calls.load(), calls);
    ASSERT_NE(dynamic_cast<TextureBitmapLod*>(builtTexture()), nullptr);

    // The scene's use keeps the bitmap the built lookup reads after the node
    // is replaced and gone.
    BitmapPresampledTexture* bitmap = node->presampled;
    bitmap->retain();
    const int64_t uses = bitmap->useCount();
    scene->setBackground(nullptr, nullptr);
    hold.release();
    EXPECT_EQ(bitmap->useCount(), uses - 1);  // the node's use went, the scene's stays
    scene->buildBackgroundSurface();
    EXPECT_EQ(scene->backgroundInitables().count(), 0u);
    EXPECT_EQ(bitmap->useCount(), 1);
    bitmap->release();
}

// No host link: the node builds the ordinary background whatever the scene
// asks, and nothing is registered.
TEST_F(SceneBackground, WithoutAHostNothingChanges)
{
    auto* sky = new MBackgroundSky(Rgba{0.2f, 0.4f, 0.6f, 1.0f});
    ObjectRef hold;
    hold.assignCounted(sky);
    for (Light* l : {static_cast<Light*>(nullptr), light}) {
        scene->setBackground(sky, l);
        scene->buildBackgroundSurface();
        Texture* t = builtTexture();
        ASSERT_NE(t, nullptr);
        Vec3f c;
        ASSERT_TRUE(t->constantColor(c));
        EXPECT_EQ(c, (Vec3f{0.2f, 0.4f, 0.6f}));
        EXPECT_EQ(scene->backgroundInitables().count(), 0u);
    }
    auto* orphan = new MLWBackground(nullptr);
    ObjectRef holdOrphan;
    holdOrphan.assignCounted(orphan);
    scene->setBackground(orphan, light);
    scene->buildBackgroundSurface();
    EXPECT_EQ(dynamic_cast<TextureBitmapLod*>(builtTexture()), nullptr);
    EXPECT_EQ(orphan->presampled, nullptr);
    EXPECT_EQ(scene->backgroundInitables().count(), 0u);
}
