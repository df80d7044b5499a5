// The preview modes on a real render scene without a window: the raytrace
// mode's final image is the simple sampler's render of the view, whatever
// the thread count and the largest drawn block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "gui/image.h"
#include "gui/pxframe.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "raytrace/scene/objectholder.h"
#include "render/antialiaser.h"
#include "render/previewer.h"
#include "render/pvmodes.h"
#include "render/rasterizedata.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/render/renderscenetest.h"

namespace {

// Checks the preview modes by comparing what they draw with a reference computed on the test's own
// thread. The fixture builds a small scene. Most tests give a mode to a view, let the previewer
// run until a condition or the mode ends it, then read the level and the pixels. The reference
// comes from the simple sampler or from primary rays traced one pixel at a time. The simple
// sampler writes into the view's own buffers, so a preview's pixels have to be copied out before
// it runs. The last two tests leave the previewer out and drive the rasterizer's data directly.
TEST(PvRaytraceNumbers, ChunkAndLargestBlock)
{
    // The chunk is the weight times 2500, but at least 1: 0.5 gives 1250, while 0.0001 would give
    // 0.25 and is raised to 1, as are zero and negative weights.
    const struct {
        float weight;
        int32_t chunk;
    } chunks[] = {{0.0001f, 1}, {0.0f, 1}, {-3.0f, 1}, {1.0f, 2500}, {2.0f, 5000}, {0.5f, 1250}};
    for (const auto& c : chunks) EXPECT_EQ(PvRaytrace::chunkFor(c.weight), c.chunk) << c.weight;
    // The largest block is two to the exponent, so 3 gives 8 and 5 gives 32. Zero or less selects
    // 16, so the modes below made with exponent 0 start from blocks of 16, not 1.
    const int32_t sizes[][2] = {{0, 16}, {-2, 16}, {1, 2}, {3, 8}, {5, 32}};
    for (const auto& s : sizes) EXPECT_EQ(PvRaytrace(0, s[0]).maxPixelSize(), s[1]) << s[0];
}

// Two coloured triangles 10 units in front of the default pinhole.
class PreviewScene : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        // An ASSERT in a called function only leaves that function; the wrapper makes a failed
        // start end SetUp too, before the scene is used.
        ASSERT_NO_FATAL_FAILURE(startInstance(3));
        ObjectHolder* group = scene->defaultObjectGroup();
        ASSERT_NE(group, nullptr);
        auto add = [&](Vec3f a, Vec3f b, Vec3f c, SurfaceColored* s) {
            sh_triangle* t = newTriangle(false, group->shapePool());
            ASSERT_NE(t, nullptr);
            t->setPoints(a, b, c);
            ASSERT_NE(group->addObject(t, s, nullptr, 0), nullptr);
        };
        // The triangles share the edge from (-1, -1, 10) to (1, 1, 10). The second leans back to z
        // 12, which gives the depth test below a real spread of distances.
        add({-1, -1, 10}, {1, -1, 10}, {1, 1, 10}, &surfaceA);
        add({-1, -1, 10}, {1, 1, 10}, {-1, 1.5f, 12}, &surfaceB);
        // Neither side is a multiple of 16 or 8 (70 is 4 * 16 + 6), so large blocks overhang the
        // right and bottom borders. Other tests repeat 70 and 45 as literals and must change along
        // with this line.
        scene->defaultView()->setSize(70, 45);
    }
    // Copies the display buffer row by row, three floats a pixel, so pixel (x, y) starts at (y *
    // width + x) * 3. The copy outlives later renders into the buffer; without a display buffer
    // the result is empty.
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
        // ASSERT macros need a void function, so a missing frame is reported here and an empty
        // image returned by hand.
        EXPECT_NE(frame, nullptr);
        if (!frame) return {};
        TraceState state;
        initTraceStateForScene(state, *scene, 0);
        SampleChannels sample;
        // The cast to void* keeps compilers from warning about clearing a class type with memset.
        // The layout has to be set after this, or it would be wiped.
        std::memset(static_cast<void*>(&sample), 0, sizeof sample);
        sample.layout = frame->layout;
        SamplerSimple simple(*v);
        for (int32_t y = 0; y < v->cameraSettings.currentHeight; ++y)
            for (int32_t x = 0; x < v->cameraSettings.currentWidth; ++x) simple.samplePixel(x, y, sample, state);
        return pixels();
    }

    // The colours stand before the surfaces because members are initialised in declaration order
    // and each surface takes the address of its colour.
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
    // Blocks of 16 and 8 are combined with chunks of 1 and 2500, the latter most of the view's
    // 3150 pixels.
    for (int32_t exponent : {0, 3}) {
        for (float weight : {0.0001f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "exponent " << exponent << " weight " << weight);
            PvRaytrace* mode = new PvRaytrace(0, exponent);
            mode->weight = weight;
            v->setPvMode(mode);
            EXPECT_EQ(mode->level(), 1);   // nothing drawn yet
            // The 9 lies above level 5, where the mode is expected to end, so reaching a level is
            // not what stops this run: the mode has to come to its own end.
            Previewer::InterruptLevelTimeCondition five(mode, 9, 0, [pv] { return pv->clockMs(); });
            ASSERT_TRUE(pv->runSynchronously(&five)) << log->text();
            EXPECT_EQ(mode->level(), 5);
            EXPECT_EQ(mode->step(), 1);
            const std::vector<float> preview = pixels();
            ASSERT_FALSE(preview.empty());
            // The square and the background both show.
            bool lit = false, dark = false;
            // The conditional yields one of the two flags as an lvalue, which is then set. Red
            // alone is enough, as both surface colours have a red part above zero.
            for (size_t i = 0; i < preview.size(); i += 3) (preview[i] > 0 ? lit : dark) = true;
            EXPECT_TRUE(lit && dark);
            // Overwrites the view's buffers, which is why the preview was copied first. The
            // comparison is exact, with no tolerance for rounding.
            const std::vector<float> reference = simpleRender();
            EXPECT_TRUE(preview == reference);
        }
    }
    // Workers on their own threads (not the caller) give the same image.
    v->setPvMode(new PvRaytrace(0, 2));
    ASSERT_TRUE(pv->start());
    Previewer::InterruptLevelTimeCondition five(v->pvMode, 5, 0, [pv] { return pv->clockMs(); });
    // The level is checked right after this call, so the call has to wait for the workers until
    // the condition is met.
    pv->notifyChange(0, 0, &five);
    EXPECT_EQ(v->pvMode->level(), 5);
    const std::vector<float> threaded = pixels();
    // The workers must be gone before simpleRender() writes into the same buffers.
    pv->stop();
    EXPECT_TRUE(threaded == simpleRender());
}

// Pixels where the images differ, leaving out those next to an edge of the
// reference (a pixel with a differently coloured neighbour).
int32_t differencesInside(const std::vector<float>& a, const std::vector<float>& ref, int32_t w, int32_t h)
{
    auto at = [&](const std::vector<float>& v, int32_t x, int32_t y, int k) {
        return v[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(k)];
    };
    auto same = [&](const std::vector<float>& v, int32_t x, int32_t y, int32_t u, int32_t t) {
        for (int k = 0; k < 3; ++k)
            if (at(v, x, y, k) != at(v, u, t, k)) return false;
        return true;
    };
    int32_t n = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            bool edge = false;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t u = x + dx, t = y + dy;
                    // Neighbours outside the image are skipped, and the pixel compared with itself
                    // never counts as an edge. Only the reference decides what an edge is, so a
                    // stray pixel in the tested image cannot excuse itself.
                    if (u >= 0 && t >= 0 && u < w && t < h && !same(ref, x, y, u, t)) edge = true;
                }
            bool equal = true;
            for (int k = 0; k < 3; ++k) equal = equal && at(a, x, y, k) == at(ref, x, y, k);
            if (!equal && !edge) ++n;
        }
    return n;
}

TEST_F(PreviewScene, SceneEditsPauseThePreviewAndAnIdleInterpreterRestartsIt)
{
    RenderView* v = scene->defaultView();
    Previewer* pv = scene->previewer();
    v->setPvMode(new PvRaytrace(0, 0));
    ASSERT_TRUE(pv->start()) << log->text();
    EXPECT_EQ(pv->state(), Previewer::stateRunning);
    scene->notifyChange(0x11);   // objects change: the workers park first
    EXPECT_EQ(pv->state(), Previewer::statePaused);
    // The change bits stay recorded while the preview is paused and are cleared when it resumes.
    EXPECT_EQ(pv->dirtyBits(), 0x11u);
    scene->previewIdle();
    EXPECT_EQ(pv->state(), Previewer::stateRunning);
    EXPECT_EQ(pv->dirtyBits(), 0u);
    // Without automatic restart the preview stays paused.
    pv->flags.fetch_and(~Previewer::flagAutoRestart);
    scene->notifyChange(0x11);
    scene->previewIdle();
    EXPECT_EQ(pv->state(), Previewer::statePaused);
    v->setPvMode(nullptr);   // a paused previewer lets the view drop its mode
    pv->stop();
    EXPECT_EQ(pv->state(), Previewer::stateStopped);
}

TEST_F(PreviewScene, RasterizeShowsTheTracedImageAndItsCellsHoldThePrimaryHits)
{
    RenderView* v = scene->defaultView();
    Previewer* pv = scene->previewer();
    for (int32_t options : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "options " << options);
        PvRasterize* mode = new PvRasterize(options);
        v->setPvMode(mode);
        EXPECT_EQ(mode->level(), 1);
        Previewer::InterruptLevelTimeCondition three(mode, 3, 0, [pv] { return pv->clockMs(); });
        ASSERT_TRUE(pv->runSynchronously(&three)) << log->text();
        EXPECT_EQ(mode->level(), 3);
        EXPECT_EQ(mode->pass.load(), 2);
        // Taken before simpleRender() draws over the same buffer.
        const std::vector<float> raster = pixels();
        ASSERT_EQ(scene->renderInit(v, Scene::initGeometry | Scene::initLights), 1);
        const std::vector<float> traced = simpleRender();
        ASSERT_EQ(raster.size(), traced.size());
        // Edge pixels are left out because the rasterizer and the ray tracer may give a pixel on
        // an outline to different shapes.
        EXPECT_EQ(differencesInside(raster, traced, 70, 45), 0);

        // Every covered cell is the primary ray's hit; the rays that hit
        // something and no cell took lie on the triangles' outline.
        RasterizeData* data = mode->data();
        ASSERT_NE(data, nullptr);
        TraceState state;
        initTraceStateForScene(state, *scene, 0);
        int32_t covered = 0, uncovered = 0;
        for (int32_t y = 0; y < 45; ++y)
            for (int32_t x = 0; x < 70; ++x) {
                // Each thread has its own cells, so the visible hit at a pixel is the nearest over
                // all threads. A background pixel must still have a cell, one whose hitShape is
                // null.
                const RayHitPart* best = nullptr;
                for (int32_t t = 0; t < data->threads(); ++t) {
                    const RayHitPart* c = data->cell(t, x, y);
                    if (c && (!best || c->t < best->t)) best = c;
                }
                ASSERT_NE(best, nullptr);
                RayContextD rcd;
                std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
                rcd.rc.initBare(&state);
                // The ray goes through the pixel's centre, hence the added 0.5.
                ASSERT_EQ(v->primaryRay(CameraSample{float(x) + 0.5f, float(y) + 0.5f, 0, 0}, rcd.rc), 1);
                const float t = rcd.rc.traceDistance(RAY_FAR);
                Shape* hit = rcd.rc.hitShape;
                if (best->hitShape) {
                    ++covered;
                    // The tolerance grows with distance: at 10 units it is 0.0001.
                    EXPECT_NEAR(best->t, t, 1e-5f * t) << x << "," << y;
                    if (hit) {
                        EXPECT_EQ(best->hitShape, hit) << x << "," << y;
                    }
                } else if (hit) {
                    ++uncovered;
                }
            }
        // Guards against a pass with next to nothing drawn: over 300 of the 3150 pixels must be
        // covered, and fewer than 30 may be hit by a ray yet have no covered cell.
        EXPECT_GT(covered, 300);
        EXPECT_LT(uncovered, 30);
    }
}

// The ray-cast mode shows its results in the view's window (an off-screen
// one here, from the instance's window factory).
// Windows that draw into memory only.
class MemoryWindows : public PXBase {
public:
    MemoryWindows() : PXBase(nullptr) {}
    PXFrame* newFrame() override { return new PXFrame(this); }
};

TEST_F(PreviewScene, RaycastShowsTheDepthNearestWhiteInTheWindow)
{
    MemoryWindows windows;
    // The factory lives on the stack, so the test holds a reference of its own while the instance
    // uses it.
    windows.retain();
    // Has to come before the view is created, since the view's window is made by this factory.
    zi->setFactories(nullptr, &windows);
    RenderView* v = scene->findOrCreateView("w", true);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->window(), nullptr);
    Previewer* pv = scene->previewer();
    PvRayCast* mode = new PvRayCast(0);
    v->setPvMode(mode);
    Previewer::InterruptLevelTimeCondition three(mode, 3, 0, [pv] { return pv->clockMs(); });
    ASSERT_TRUE(pv->runSynchronously(&three)) << log->text();
    EXPECT_EQ(mode->level(), 3);
    // Reads a window pixel without its top byte. A missing raster or image reads as black, which
    // the depth comparison then reports as a mismatch at the bright pixels.
    auto shown = [&](int32_t x, int32_t y) -> uint32_t {
        PGImage* img = v->window()->raster() ? v->window()->raster()->image() : nullptr;
        pgColor c = 0;
        const pgPoint p{x, y};
        if (img) img->getPixel(&c, &p);
        return c & 0xFFFFFF;
    };
    // No size is set in this test; the window is expected to have the 70 by 45 that the fixture
    // gave the default view.
    ASSERT_EQ(v->window()->size.width, 70);
    ASSERT_EQ(v->window()->size.height, 45);
    // The traced depths, mapped as the depth display maps them: nearest
    // white, farthest black, misses black (bytes truncated).
    TraceState state;
    initTraceStateForScene(state, *scene, 0);
    std::vector<float> depth;
    // Starting from these opposite extremes, the first hit sets both bounds. Misses are kept out
    // of them, as a distance of RAY_FAR would squeeze all real depths towards white.
    float lo = RAY_FAR, hi = 0;
    for (int32_t y = 0; y < 45; ++y)
        for (int32_t x = 0; x < 70; ++x) {
            RayContextD rcd;
            std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
            rcd.rc.initBare(&state);
            ASSERT_EQ(v->primaryRay(CameraSample{float(x) + 0.5f, float(y) + 0.5f, 0, 0}, rcd.rc), 1);
            const float t = rcd.rc.traceDistance(RAY_FAR);
            depth.push_back(t);
            if (t < RAY_FAR) lo = std::min(lo, t), hi = std::max(hi, t);
        }
    // Also keeps the division by hi - lo below from being one by zero.
    ASSERT_LT(lo, hi);
    int32_t near = 0;
    for (int32_t i = 0; i < 70 * 45; ++i) {
        // With lo 10 and hi 12, a depth of 11 gives 0.5, or 127.5 of 255, which is shown as 127.
        // Truncation can lose almost a whole step, hence the tolerance of 1.01.
        const float expected = depth[size_t(i)] < RAY_FAR ? (hi - depth[size_t(i)]) / (hi - lo) : 0.0f;
        const uint32_t c = shown(i % 70, i / 70);
        ASSERT_NEAR(double(c & 0xFF), expected * 255.0, 1.01) << i;
        // Multiplying a byte by 0x010101 copies it into all three channels, so 0x7F must show as
        // the grey 0x7F7F7F.
        EXPECT_EQ(c, (c & 0xFF) * 0x010101u) << i;
        if (expected > 0.5f) ++near;
    }
    EXPECT_GT(near, 10);

    // With option bit 0 the hit positions show: misses black, some channel bright.
    PvRayCast* positions = new PvRayCast(1);
    v->setPvMode(positions);
    Previewer::InterruptLevelTimeCondition done(positions, 3, 0, [pv] { return pv->clockMs(); });
    ASSERT_TRUE(pv->runSynchronously(&done)) << log->text();
    uint32_t brightest = 0;
    for (int32_t i = 0; i < 70 * 45; ++i) {
        const uint32_t c = shown(i % 70, i / 70);
        if (depth[size_t(i)] >= RAY_FAR) {
            EXPECT_EQ(c, 0u) << i;
        }
        // The last shift needs no mask because shown() has already cut the value to 24 bits.
        brightest = std::max({brightest, c & 0xFF, (c >> 8) & 0xFF, c >> 16});
    }
    EXPECT_EQ(brightest, 255u);
    // The mode, the views with their windows, and the instance's pointer to the factory are let go
    // in this order, before the local factory goes out of scope.
    v->setPvMode(nullptr);
    scene->resetViews();
    zi->setFactories(nullptr, nullptr);
}

TEST_F(PreviewScene, RasterizeTilesCoverARegionAwayFromTheOrigin)
{
    RenderView* v = scene->defaultView();
    v->setSize(400, 200);
    v->prepareShaderNode();
    v->createOutputBuffers(1);
    ASSERT_NE(v->displayBuffer(), nullptr);
    // The upper bounds are exclusive. Tile counts follow the region's size, not its position: 300
    // pixels need 3 tiles across from x 0 as well as from x 50. The last region is the single
    // pixel in the bottom right corner.
    const struct {
        int32_t x0, x1, y0, y1, across, down;
    } regions[] = {{0, 300, 0, 130, 3, 2}, {50, 350, 20, 150, 3, 2}, {399, 400, 199, 200, 1, 1}};
    for (const auto& r : regions) {
        SCOPED_TRACE(testing::Message() << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1);
        BitmapFloatRGB* b = v->displayBuffer();
        // Seven marks a pixel as untouched; the check below takes any other red value as written
        // by the tiles.
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 400; ++x) b->setPixelRGB(x, y, rgb{7, 7, 7});
        RasterizeData data(v, 1);
        // The region has to be set before the buffers are allocated and the tiles started.
        data.x0 = r.x0, data.x1 = r.x1, data.y0 = r.y0, data.y1 = r.y1;
        ASSERT_TRUE(data.allocateBuffers());
        ASSERT_TRUE(data.startTiles());
        EXPECT_EQ(data.tilesAcross(), r.across);
        EXPECT_EQ(data.tilesDown(), r.down);
        TraceState state;
        initTraceStateForScene(state, *scene, 0);
        data.rasterizeShapes(0, state);   // no shapes taken: every cell is a miss
        data.shadeTiles(0, state, 0);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 400; ++x) {
                const bool inside = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                // Tests both ways at once: each pixel inside the region was written and none
                // outside it was.
                ASSERT_EQ(b->getPixelRGB(x, y).r != 7.0f, inside) << x << "," << y;
            }
    }
}

TEST_F(PreviewScene, ShapesAreTakenTwoHundredFiftySixAtATime)
{
    ObjectHolder* group = scene->defaultObjectGroup();
    // Counting starts at 2 because the fixture has already added two triangles, which makes 600 in
    // all.
    for (int32_t i = 2; i < 600; ++i) {
        sh_triangle* t = newTriangle(false, group->shapePool());
        ASSERT_NE(t, nullptr);
        // Lays the triangles out 30 to a row, 0.1 apart: i = 35 gives x = -1.0 and y = -0.9. Their
        // sides of 0.05 keep them from overlapping.
        const float x = float(i % 30) * 0.1f - 1.5f, y = float(i / 30) * 0.1f - 1.0f;
        t->setPoints({x, y, 20}, {x + 0.05f, y, 20}, {x, y + 0.05f, 20});
        ASSERT_NE(group->addObject(t, &surfaceA, nullptr, 0), nullptr);
    }
    RenderView* v = scene->defaultView();
    v->prepareShaderNode();
    RasterizeData data(v, 3);
    data.x0 = 0, data.x1 = 70, data.y0 = 0, data.y1 = 45;
    ASSERT_TRUE(data.allocateBuffers());
    ASSERT_TRUE(data.restartShapes());
    TraceState state;
    initTraceStateForScene(state, *scene, 0);
    // The three thread numbers are run in turn on this one thread, so the order of the takes is
    // fixed. The 600 shapes split into 256, 256 and the remaining 88.
    for (int32_t t = 0; t < 3; ++t) data.rasterizeShapes(t, state);
    EXPECT_EQ(data.takes, (std::vector<int32_t>{256, 256, 88}));
}

}  // namespace
