// The preview modes on a real render scene without a window: the raytrace
// mode's final image is the simple sampler's render of the view, whatever
// the thread count and the largest drawn block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/samplechannels.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "raytrace/scene/objectholder.h"
#include "render/antialiaser.h"
#include "render/previewer.h"
#include "render/pvmodes.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/render/renderscenetest.h"

namespace {

TEST(PvRaytraceNumbers, ChunkAndLargestBlock)
{
    const struct {
        float weight;
        int32_t chunk;
    } chunks[] = {{0.0001f, 1}, {0.0f, 1}, {-3.0f, 1}, {1.0f, 2500}, {2.0f, 5000}, {0.5f, 1250}};
    for (const auto& c : chunks) EXPECT_EQ(PvRaytrace::chunkFor(c.weight), c.chunk) << c.weight;
    const int32_t sizes[][2] = {{0, 16}, {-2, 16}, {1, 2}, {3, 8}, {5, 32}};
    for (const auto& s : sizes) EXPECT_EQ(PvRaytrace(0, s[0]).maxPixelSize(), s[1]) << s[0];
}

// Two coloured triangles 10 units in front of the default pinhole.
class PreviewScene : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance(3));
        ObjectHolder* group = scene->defaultObjectGroup();
        ASSERT_NE(group, nullptr);
        auto add = [&](Vec3f a, Vec3f b, Vec3f c, SurfaceColored* s) {
            sh_triangle* t = newTriangle(false, group->shapePool());
            ASSERT_NE(t, nullptr);
            t->setPoints(a, b, c);
            ASSERT_NE(group->addObject(t, s, nullptr, 0), nullptr);
        };
        add({-1, -1, 10}, {1, -1, 10}, {1, 1, 10}, &surfaceA);
        add({-1, -1, 10}, {1, 1, 10}, {-1, 1.5f, 12}, &surfaceB);
        scene->defaultView()->setSize(70, 45);
    }
    std::vector<float> pixels()
    {
        std::vector<float> out;
        if (BitmapFloatRGB* b = scene->defaultView()->displayBuffer())
            for (int32_t y = 0; y < b->height(); ++y)
                for (int32_t x = 0; x < b->width(); ++x) {
                    const rgb p = b->getPixelRGB(x, y);
                    out.insert(out.end(), {p.r, p.g, p.b});
                }
        return out;
    }
    // The simple sampler over every pixel of the view, on this thread.
    std::vector<float> simpleRender()
    {
        RenderView* v = scene->defaultView();
        bmp_multibuffers* frame = v->outputBuffers();
        EXPECT_NE(frame, nullptr);
        if (!frame) return {};
        TraceState state;
        initTraceStateForScene(state, *scene, 0);
        SampleChannels sample;
        std::memset(static_cast<void*>(&sample), 0, sizeof sample);
        sample.layout = frame->layout;
        SamplerSimple simple(*v);
        for (int32_t y = 0; y < v->cameraSettings.currentHeight; ++y)
            for (int32_t x = 0; x < v->cameraSettings.currentWidth; ++x) simple.samplePixel(x, y, sample, state);
        return pixels();
    }

    t_color colourA{Rgba{0.25f, 0.5f, 0.75f, 1.0f}};
    t_color colourB{Rgba{0.9f, 0.1f, 0.3f, 1.0f}};
    SurfaceColored surfaceA{&colourA};
    SurfaceColored surfaceB{&colourB};
};

TEST_F(PreviewScene, RaytraceAtLevelFiveIsTheSimpleSamplersRender)
{
    RenderView* v = scene->defaultView();
    Previewer* pv = scene->previewer();
    ASSERT_NE(pv, nullptr);
    for (int32_t exponent : {0, 3}) {
        for (float weight : {0.0001f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "exponent " << exponent << " weight " << weight);
            PvRaytrace* mode = new PvRaytrace(0, exponent);
            mode->weight = weight;
            v->setPvMode(mode);
            EXPECT_EQ(mode->level(), 1);   // nothing drawn yet
            Previewer::InterruptLevelTimeCondition five(mode, 9, 0, [pv] { return pv->clockMs(); });
            ASSERT_TRUE(pv->runSynchronously(&five)) << log->text();
            EXPECT_EQ(mode->level(), 5);
            EXPECT_EQ(mode->step(), 1);
            const std::vector<float> preview = pixels();
            ASSERT_FALSE(preview.empty());
            // The square and the background both show.
            bool lit = false, dark = false;
            for (size_t i = 0; i < preview.size(); i += 3) (preview[i] > 0 ? lit : dark) = true;
            EXPECT_TRUE(lit && dark);
            const std::vector<float> reference = simpleRender();
            EXPECT_TRUE(preview == reference);
        }
    }
    // Workers on their own threads (not the caller) give the same image.
    v->setPvMode(new PvRaytrace(0, 2));
    ASSERT_TRUE(pv->start());
    Previewer::InterruptLevelTimeCondition five(v->pvMode, 5, 0, [pv] { return pv->clockMs(); });
    pv->notifyChange(0, 0, &five);
    EXPECT_EQ(v->pvMode->level(), 5);
    const std::vector<float> threaded = pixels();
    pv->stop();
    EXPECT_TRUE(threaded == simpleRender());
}

}  // namespace
