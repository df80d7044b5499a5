// Antialiasing routes over a scene with one sharp edge: a white half-plane
// (an unlit surface of value exactly 1) over an empty background. The grid
// modes give each pixel the mean of its documented sample positions, frames
// do not depend on the thread count, pixel order or split, undersampling
// reproduces the full image, edge detection flags what it must, and the
// multi-pass and subframe routes move an animated scene at the documented
// sample times.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/samplechannels.h"
#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "render/antialiaser.h"
#include "render/antialiasers.h"
#include "render/edgedetect.h"
#include "render/oversamplers.h"
#include "render/renderview.h"
#include "render/samplerops.h"
#include "render/scene.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/capturestream.h"
#include "tests/render/renderscenetest.h"

namespace {

using Image = std::vector<float>;

// A log that answers a user break from its `after`-th poll on (never when negative).
class BreakingStream : public testutil::CaptureStream {
public:
    bool testInterrupt() override
    {
        const bool now = after >= 0 && polls.fetch_add(1) >= after;
        if (now) broke.store(true);
        return now;
    }
    std::atomic<int32_t> polls{0};
    std::atomic<int32_t> after{-1};
    std::atomic<bool> broke{false};   // a break was answered
};

class HalfPlane : public RenderSceneTest<BreakingStream> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance());
        // The edge runs through the image centre at a slope of 0.3 (x = 0.3 y
        // at depth 10); the plane lies to its right.
        add(white, {-30, -100, 10}, {30, 100, 10}, {1000, 0, 10});
        attach(2);
        // The driver draws its information bar over the bottom 22 rows:
        // the checks read the 48 rows above it.
        scene->defaultView()->setSize(64, 70);
    }
    void add(Surface& s, Vec3f a, Vec3f b, Vec3f c)
    {
        sh_triangle* t = newTriangle(false, group().shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints(a, b, c);
        ASSERT_NE(group().addObject(t, &s, nullptr, 0), nullptr);
    }
    // The scene's default group: the render start builds its tree.
    ObjectHolder& group() { return *static_cast<Scene*>(zi->scene())->defaultObjectGroup(); }
    void attach(int32_t threads)
    {
        zi->setThreads(threads);
        scene = static_cast<Scene*>(zi->scene());
    }
    RenderView* view() { return scene->defaultView(); }
    // The colours of the top 48 rows.
    static Image pixels(RenderView* v)
    {
        Image out;
        if (BitmapFloatRGB* b = v->displayBuffer())
            for (int32_t y = 0; y < b->height() - 22; ++y)
                for (int32_t x = 0; x < b->width(); ++x) {
                    const rgb p = b->getPixelRGB(x, y);
                    out.insert(out.end(), {p.r, p.g, p.b});
                }
        return out;
    }
    // Renders the default view through the driver on n threads.
    Image render(int32_t threads, int32_t expect = 1)
    {
        attach(threads);
        EXPECT_EQ(view()->render(nullptr), expect) << log->text();
        return pixels(view());
    }
    // The traced value (red) of one image position, as the view traces it.
    float valueAt(float x, float y)
    {
        TraceState state;
        initTraceStateForScene(state, *scene, 0);
        SampleChannels v;
        std::memset(static_cast<void*>(&v), 0, sizeof v);
        v.layout = bmp_multibuffers::layoutFromMask(1);
        traceImageSample(*view(), state, x, y, nullptr, 1.0f, v);
        return firstColour(v)[0];
    }
    int32_t countLines(const std::string& prefix) const
    {
        int32_t n = 0;
        for (const std::string& l : log->lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    t_color whiteColour{Rgba{1.0f, 1.0f, 1.0f, 1.0f}};
    SurfaceColored white{&whiteColour};
};

TEST_F(HalfPlane, UniformModesGiveTheMeanOfTheGridPositions)
{
    RenderSettings* s = zi->settings();
    s->imageSamplerMinSamples = 3;
    // Offsets 1/6, 1/2 and 5/6 in both directions, the view's fixed offset
    // added by the camera ray.
    auto expected = [&](int32_t x, int32_t y) {
        double sum = 0;
        for (float oy : {1.0f / 6, 0.5f, 5.0f / 6})
            for (float ox : {1.0f / 6, 0.5f, 5.0f / 6}) sum += valueAt(float(x) + ox, float(y) + oy);
        return sum / 9.0;
    };
    for (int32_t mode : {1, 101}) {
        SCOPED_TRACE(mode);
        s->imageSampler = mode;
        attach(3);
        scene->edgeDetector.growthPasses = 0;   // every pixel is antialiased
        const Image px = render(3);
        ASSERT_EQ(px.size(), size_t(64 * 48 * 3));
        int32_t partial = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const double e = expected(x, y);
                ASSERT_NEAR(px[size_t(3 * (y * 64 + x))], e, 1e-6) << x << "," << y;
                partial += e > 0.0 && e < 1.0;
            }
        EXPECT_GT(partial, 30);   // the edge crosses every row
    }
}

TEST_F(HalfPlane, AdaptiveModesRefineOnlyTheEdge)
{
    RenderSettings* s = zi->settings();
    const Image plain = render(2);
    for (int32_t mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        s->imageSampler = mode;
        s->imageSamplerMinSamples = 4;
        s->imageSamplerMaxSamples = 16;
        log->lines.clear();
        const Image px = render(4);
        ASSERT_EQ(px.size(), plain.size());
        EXPECT_EQ(countLines("*** Resampling edges."), 1);
        int32_t changed = 0;
        for (size_t i = 0; i < px.size(); i += 3) {
            ASSERT_TRUE(px[i] >= 0.0f && px[i] <= 1.0f + 1e-6f) << px[i] << " at " << (i / 3) % 64 << "," << (i / 3) / 64;
            if (px[i] != plain[i]) {
                ++changed;
                // Only pixels next to the edge change: a neighbour differs in the first pass.
                const int32_t p = int32_t(i / 3), x = p % 64, y = p / 64;
                bool nearEdge = false;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        const int32_t qx = x + dx, qy = y + dy;
                        if (qx >= 0 && qy >= 0 && qx < 64 && qy < 48 && plain[size_t(3 * (qy * 64 + qx))] != plain[i])
                            nearEdge = true;
                    }
                EXPECT_TRUE(nearEdge) << x << "," << y;
            }
        }
        EXPECT_GT(changed, 20);
    }
}

TEST_F(HalfPlane, DeterministicModesDoNotDependOnThreadsOrderOrSplit)
{
    RenderSettings* s = zi->settings();
    s->imageSamplerMinSamples = 2;
    for (int32_t mode : {0, 1, 3, 101, 105}) {
        SCOPED_TRACE(mode);
        s->imageSampler = mode;
        const Image one = render(1);
        ASSERT_FALSE(one.empty());
        const struct {
            int32_t order, split;
        } passes[] = {{1, 4}, {3, 5}, {4, 4}, {2, 1}, {1, 3}, {4, 2}, {5, 5}, {6, 5}, {7, 5}, {7, 2}, {5, 1}};
        for (const auto& p : passes) {
            SCOPED_TRACE(testing::Message() << "order " << p.order << " split " << p.split);
            scene->pixelOrder.setOrder(p.order, p.order == 4 || p.order == 7 ? 1.0f : 0.0f,
                                       p.order == 7 ? 0.5f : 0.0f);
            scene->pixelOrder.splitMode = p.split;
            scene->pixelOrder.a = 5, scene->pixelOrder.b = 3;
            EXPECT_TRUE(render(8) == one);
        }
        scene->pixelOrder = PixelOrderSettings();
    }
    // A wide filter sums neighbours' splats in any order: close, not equal.
    s->imageSampler = 1;
    s->pixelFilter = 1;
    s->pixelFilterParameter = 1.5f;
    const Image one = render(1);
    const Image eight = render(8);
    ASSERT_EQ(one.size(), eight.size());
    for (size_t i = 0; i < one.size(); ++i) ASSERT_NEAR(eight[i], one[i], 1e-5 * std::max(1.0f, one[i]));
    // The random modes finish and stay in range.
    s->pixelFilter = 1, s->pixelFilterParameter = 0.5f;
    for (int32_t mode : {2, 102, 103, 104, 106}) {
        SCOPED_TRACE(mode);
        s->imageSampler = mode;
        s->imageSamplerMaxSamples = 3;
        for (float v : render(8)) ASSERT_TRUE(v >= 0.0f && v <= 1.0f + 1e-5f) << v;
    }
}

TEST_F(HalfPlane, UndersamplingReproducesTheFullImage)
{
    RenderSettings* s = zi->settings();
    const Image full = render(3);
    // Threshold 0: no cell is flat; every pixel is traced once, coarse to fine.
    s->undersample = 8;
    attach(3);
    const Image coarse = render(3);
    EXPECT_TRUE(coarse == full);
    auto* a = static_cast<Antialiaser*>(view()->sampler());
    ASSERT_NE(a, nullptr);
    // With a threshold, flat cells are interpolated: far fewer traces.
    attach(1);
    scene->edgeDetector.underSampleThreshold = 0.01f;
    for (uint8_t edge : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(int(edge));
        scene->edgeDetector.underSampleEdge = edge;
        RenderView* v = view();
        ASSERT_EQ(scene->beginRender(v), 1);
        auto* b = static_cast<Antialiaser*>(v->sampler());
        ASSERT_TRUE(b->undersampledAntialiasPass(8));
        EXPECT_LT(b->tracedPixels.load(), 64 * 70 / 2);
        if (edge) {
            ASSERT_GE(b->lastSideOrder.size(), 7u);
            EXPECT_TRUE((std::vector<int32_t>(b->lastSideOrder.begin(), b->lastSideOrder.begin() + 7) ==
                         std::vector<int32_t>{4, 2, 6, 1, 5, 3, 7}));
        }
        const Image px = pixels(v);
        for (size_t i = 0; i < px.size(); ++i) ASSERT_NEAR(px[i], full[i], 1e-6) << i / 3;
        scene->renderExit(v);
    }
}

TEST_F(HalfPlane, UndersampledAndMultiPassOversamplingMatchTheSinglePass)
{
    RenderSettings* s = zi->settings();
    s->imageSampler = 101;
    s->imageSamplerMinSamples = 2;
    const Image single = render(3);
    const struct {
        int32_t step;
        uint8_t multi;
    } routes[] = {{4, 0}, {1, 1}, {4, 1}};
    for (const auto& r : routes) {
        SCOPED_TRACE(testing::Message() << "step " << r.step << " multi " << int(r.multi));
        s->undersample = r.step;
        s->imageSamplerMultiPass = r.multi;
        const Image px = render(3);
        ASSERT_EQ(px.size(), single.size());
        for (size_t i = 0; i < px.size(); ++i) ASSERT_NEAR(px[i], single[i], 1e-6) << i / 3;
    }
    // With a threshold the flat cells are interpolated, and the frame stays the same.
    scene->edgeDetector.underSampleThreshold = 0.01f;
    for (uint8_t multi : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(multi));
        s->undersample = 8;
        s->imageSamplerMultiPass = multi;
        const Image px = render(2);
        for (size_t i = 0; i < px.size(); ++i) ASSERT_NEAR(px[i], single[i], 1e-6) << i / 3;
    }
}

TEST_F(HalfPlane, ABreakEndsEveryPassWithoutHanging)
{
    RenderSettings* s = zi->settings();
    scene->defaultView()->setSize(640, 400);
    s->imageSampler = 1;
    log->after = 0;   // the first poll of every pass breaks
    render(4, -1);   // a user break: the frame answers negative
    EXPECT_EQ(countLines("**! Rendering interrupted."), 1) << log->text();
    // The passes whose workers meet at barriers end too.
    attach(4);
    RenderView* v = view();
    log->after = -1;
    ASSERT_EQ(scene->beginRender(v), 1);
    auto* a = static_cast<Antialiaser*>(v->sampler());
    log->after = 0;
    EXPECT_FALSE(a->undersampledAntialiasPass(8));
    scene->edgeDetector.upsampleCount = 2;
    scene->edgeDetector.limits[0].zBuffer = 0.1f;
    scene->edgeDetector.limits[0].normalize();
    v->createRenderBuffers(RenderBuffers::wantDepth | RenderBuffers::wantNormal | RenderBuffers::wantRefinement);
    std::atomic<bool> stop{false};
    // The watcher of the upsampling pass sees the break and stops it.
    EXPECT_EQ(scene->edgeDetector.upsample(*v, stop), 0);
    scene->renderExit(v);
}

// A pass ends when its workers do, not at the calling thread's next poll,
// and that last wake-up may still see a break: with a poll interval far
// longer than the test may run, the pass returns at once, done, or stopped
// by a break that the log answered.
TEST_F(HalfPlane, APassEndsWithItsWorkersAndStillSeesABreak)
{
    for (int32_t threads : {1, 4}) {
        for (const bool breaks : {false, true}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, break " << breaks);
            attach(threads);
            RenderView* v = view();
            log->after = -1;
            ASSERT_EQ(scene->beginRender(v), 1);
            auto* a = static_cast<Antialiaser*>(v->sampler());
            a->pollMs = 24 * 3600 * 1000;
            log->polls = 0;
            log->broke = false;
            log->after = breaks ? 0 : -1;
            // The progress line may skip a look at the log right after its
            // last one: a pass that saw no break is done, one that saw it stops.
            const bool done = a->runPass(threads);
            EXPECT_EQ(done, !log->broke.load());
            if (!breaks) {
                EXPECT_TRUE(done);
            }
            log->after = -1;
            if (!breaks) {
                EXPECT_FALSE(pixels(v).empty());
            }
            scene->renderExit(v);
        }
    }
}

// A stopped pass ends a pixel after the samples already under way, however
// many the sampler would take: one grid of 256 x 256, an adaptive sampler
// of up to 65536 samples and the whole-image adaptive one.
TEST_F(HalfPlane, AStopEndsAPixelsSamplesAtOnce)
{
    render(1);   // the view's camera and buffers
    TraceState state;
    initTraceStateForScene(state, *scene, 0);
    SampleChannels first;
    std::memset(static_cast<void*>(&first), 0, sizeof first);
    first.layout = bmp_multibuffers::layoutFromMask(1);
    traceImageSample(*view(), state, 32.5f, 20.5f, nullptr, 1.0f, first);
    std::atomic<bool> stop{false};
    int32_t splats = 0;
    auto count = [&splats](TraceState&, float, float, const SampleChannels&, float) { ++splats; };

    aa_grid grid(100000, true);   // the side is capped to what a pixel can use
    EXPECT_EQ(grid.e, maxGridSide - 1);
    aa_quasimcadaptive adaptive(1000, 1 << 30, 0.0f, 1);
    ASSERT_TRUE(adaptive.valid());
    EXPECT_EQ(adaptive.maximum, maxPixelSamples);
    for (PixelAntialiaser* aa : {static_cast<PixelAntialiaser*>(&grid), static_cast<PixelAntialiaser*>(&adaptive)}) {
        aa->view = view();
        aa->splat = count;
        aa->stop = &stop;
        // Running, the grid traces every position but the centre.
        splats = 0;
        stop.store(false);
        if (aa == &grid) {
            grid.setSize(9);
            aa->antialiasPixel(32, 20, first, state);
            EXPECT_EQ(splats, 81);
            grid.setSize(256);
        }
        // Stopped, only the first-pass sample is splatted again.
        splats = 0;
        stop.store(true);
        aa->antialiasPixel(32, 20, first, state);
        EXPECT_EQ(splats, 1);
    }

    iovs_quasimcadaptive whole(1000, 1 << 30, 0.0f);
    whole.attachCamera(*view());
    whole.splat = count;
    whole.stop = &stop;
    whole.setPixel(32, 20);
    splats = 0;
    SampleChannels v = first;
    whole.sample(state, v);
    EXPECT_EQ(whole.lastCount, 1);   // one sample, so the pixel has a value
    EXPECT_EQ(splats, 1);
}

// The same half-plane through a surface that counts its samples and, at a
// chosen one, asks for a break and waits until the render has taken it.
class CountingPlane : public Surface {
public:
    explicit CountingPlane(BreakingStream& l) : log(l) {}
    void shadeColor(RayContext&, Vec3f& c, void*) override
    {
        c = Vec3f{1, 1, 1};
        if (calls.fetch_add(1) != breakAt) return;
        log.after = log.polls.load();
        while (!log.broke.load()) std::this_thread::yield();
        atBreak.store(calls.load());
    }
    BreakingStream& log;
    std::atomic<int64_t> calls{0}, atBreak{-1};
    int64_t breakAt = -1;
};

TEST_F(HalfPlane, ABreakInsideAPixelIsSeenBeforeThePixelEnds)
{
    CountingPlane plane(*log);
    group().clearObjects(false);
    add(plane, {-30, -100, 10}, {30, 100, 10}, {1000, 0, 10});
    // The first pass alone: one sample per pixel the plane covers.
    render(2);
    const int64_t firstPass = plane.calls.exchange(0);
    ASSERT_GT(firstPass, 0);
    // A grid of 256 x 256 samples a pixel; the break comes at the tenth
    // sample of the resampling pass.
    RenderSettings* s = zi->settings();
    s->imageSampler = 3;
    s->imageSamplerMinSamples = maxGridSide;
    plane.breakAt = firstPass + 10;
    render(2, -1);
    ASSERT_GE(plane.atBreak.load(), 0) << log->text();
    // The workers stop within a sample or two of the break; finishing their
    // pixels would take tens of thousands more. A sixteenth of a pixel's
    // samples leaves room for a waiting thread the machine is slow to run.
    EXPECT_LT(plane.calls.load() - plane.atBreak.load(), int64_t(maxGridSide) * maxGridSide / 16);
}

TEST(Undersampler, StartStepStaysInsideTheImage)
{
    EXPECT_EQ(Antialiaser::undersampleStartStep(8, 64, 48), 32);
    EXPECT_EQ(Antialiaser::undersampleStartStep(1, 1, 1), 1);
    EXPECT_EQ(Antialiaser::undersampleStartStep(-4, 64, 48), 32);
    EXPECT_LE(Antialiaser::undersampleStartStep(1 << 30, 64, 48), 64);
    EXPECT_GE(Antialiaser::undersampleStartStep(1 << 30, 64, 48), 1);
}

TEST_F(HalfPlane, BothInterpolationsReproduceAPlane)
{
    attach(1);
    RenderView* v = view();
    ASSERT_EQ(scene->beginRender(v), 1);
    auto* a = static_cast<Antialiaser*>(v->sampler());
    v->createRenderBuffers(RenderBuffers::wantRefinement);
    bmp_multibuffers* frame = v->outputBuffers();
    auto plane = [](int32_t x, int32_t y) { return 0.25f * float(x) - 0.125f * float(y) + 3.0f; };
    SampleChannels c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.layout = frame->layout;
    for (bool weighted : {false, true}) {
        SCOPED_TRACE(weighted);
        frame->clearAll();
        v->renderBuffers()->fillRefinement(0);
        // Corners and sides of the cell at (8, 8), size 8.
        for (int32_t y = 8; y <= 16; ++y)
            for (int32_t x = 8; x <= 16; ++x)
                if (x == 8 || y == 8 || x == 16 || y == 16) {
                    c.clear();
                    float* p = c.slot(c.layout.colourSlot[0]);
                    p[0] = p[1] = p[2] = plane(x, y);
                    frame->setPixel(x, y, c);
                }
        if (weighted) a->interpolateCellWeighted(8, 8, 8);
        else a->interpolateCellBilinear(8, 8, 8);
        for (int32_t y = 9; y < 16; ++y)
            for (int32_t x = 9; x < 16; ++x) {
                EXPECT_NEAR(frame->mainColour()->getPixelRGB(x, y).g, plane(x, y), 2e-6) << x << "," << y;
                EXPECT_EQ(v->renderBuffers()->refinementAt(v->cameraSettings.region, x, y), 2);
            }
        EXPECT_TRUE(a->cellInterpolated(8, 8, 8));
        EXPECT_FALSE(a->cellInterpolated(8, 8, 1));
    }
    scene->renderExit(v);
}

// ---------------------------------------------------------------- edge detection

class Edges : public HalfPlane {
protected:
    // A view with frame and auxiliary buffers, its colours set by hand.
    RenderView* prepare(uint32_t flags)
    {
        attach(2);
        RenderView* v = view();
        EXPECT_EQ(scene->beginRender(v), 1);
        v->createRenderBuffers(flags | RenderBuffers::wantRefinement);
        v->outputBuffers()->clearAll();
        return v;
    }
    void setColour(RenderView* v, int32_t x, int32_t y, float value)
    {
        v->outputBuffers()->mainColour()->setPixelRGB(x, y, rgb{value, value, value});
    }
    std::vector<int32_t> flaggedColumns(RenderView* v)
    {
        std::vector<int32_t> cols;
        RenderBuffers* b = v->renderBuffers();
        for (int32_t x = 0; x < b->width; ++x)
            if (b->refinement[size_t(20) * size_t(b->width) + size_t(x)] != 0) cols.push_back(x);
        return cols;
    }
    std::atomic<bool> stop{false};
};

TEST_F(Edges, ColourLimitsLinesGrowthAndSlots)
{
    RenderView* v = prepare(RenderBuffers::wantFlags);
    EdgeDetector& d = scene->edgeDetector;
    // Defaults: only differences above 0.1 flag.
    for (int32_t y = 0; y < 48; ++y) setColour(v, 10, y, 0.1f), setColour(v, 30, y, 0.11f);
    ASSERT_EQ(d.detect(*v, stop), 1);
    EXPECT_EQ(flaggedColumns(v), (std::vector<int32_t>{29, 30, 31}));
    // A one-pixel line flags three columns; growth 3 makes seven.
    for (int32_t y = 0; y < 48; ++y) setColour(v, 10, y, 0.0f);
    d.growthPasses = 3;
    ASSERT_EQ(d.detect(*v, stop), 1);
    EXPECT_EQ(flaggedColumns(v), (std::vector<int32_t>{27, 28, 29, 30, 31, 32, 33}));
    d.growthPasses = 1;
    // A pair in two slots is an edge under either slot's limits.
    for (int32_t y = 0; y < 48; ++y) setColour(v, 30, y, 0.05f);
    ASSERT_EQ(d.detect(*v, stop), 1);
    EXPECT_TRUE(flaggedColumns(v).empty());
    d.limits[3] = LimitRecord();
    d.limits[3].absolutePixel = 0.01f;
    d.limits[3].normalize();
    RenderBuffers* b = v->renderBuffers();
    for (int32_t y = 0; y < 48; ++y) b->surfaceFlags[size_t(y) * 64 + 31] = 3;
    ASSERT_EQ(d.detect(*v, stop), 1);
    EXPECT_EQ(flaggedColumns(v), (std::vector<int32_t>{30, 31}));
    // Growth 0: everything is antialiased.
    d.growthPasses = 0;
    ASSERT_EQ(d.detect(*v, stop), 1);
    EXPECT_EQ(flaggedColumns(v).size(), 64u);
    // A surface byte past the last slot reads the last slot.
    b->surfaceFlags[0] = 200;
    EXPECT_EQ(&d.limitsAt(b, 0, 0), &d.limits[15]);
    EXPECT_EQ(&d.limitsAt(nullptr, 0, 0), &d.limits[0]);
    scene->renderExit(v);
}

TEST(EdgeTests, LimitsAndPairTests)
{
    EdgeDetector d;
    EXPECT_FLOAT_EQ(d.limits[0].absolutePixel, 0.1f);
    EXPECT_EQ(d.limits[0].relativePixel, 3.4028235e38f);
    EXPECT_EQ(d.limits[0].geometry, 0);
    EXPECT_EQ(d.bufferFlags(), 3u);
    LimitRecord l;
    l.normal = 0.1f;
    l.maxPixelBrightness = -2.0f;
    l.normalize();
    EXPECT_EQ(l.geometry, 1);
    EXPECT_EQ(l.maxPixelBrightness, 2.0f);
    const float bright1[3] = {3, 3, 3}, bright2[3] = {9, 9, 9}, dark[3] = {0, 0, 0};
    EXPECT_FALSE(EdgeDetector::colourEdge(l, bright1, bright2));   // both above the cap
    EXPECT_TRUE(EdgeDetector::colourEdge(d.limits[0], bright1, dark));
    const float up[3] = {0, 0, 1}, side[3] = {1, 0, 0}, none[3] = {0, 0, 0};
    EXPECT_TRUE(EdgeDetector::normalEdge(l, up, none));
    EXPECT_FALSE(EdgeDetector::normalEdge(l, none, none));
    EXPECT_TRUE(EdgeDetector::normalEdge(l, up, side));
    EXPECT_FALSE(EdgeDetector::normalEdge(l, up, up));
    l.zBuffer = 0.1f;
    EXPECT_TRUE(EdgeDetector::depthEdge(l, 10.0f, 20.0f));
    EXPECT_FALSE(EdgeDetector::depthEdge(l, -1.0f, 20.0f));

    // The keywords' storage: unset limits become unlimited, slots clamp.
    const float values[7] = {0.2f, 0.0f, 0.3f, 0.0f, 2.0f, 5.0f, 1.0f};
    d.setDefaultSlot(values, 7);
    EXPECT_FLOAT_EQ(d.limits[0].absolutePixel, 0.2f);
    EXPECT_EQ(d.limits[0].relativePixel, 3.4028235e38f);
    EXPECT_EQ(d.limits[0].geometry, 1);
    EXPECT_EQ(d.growthPasses, 2);
    EXPECT_EQ(d.upsampleCount, 1);
    d.setDefaultSlot(values, 1);
    EXPECT_EQ(d.growthPasses, 1);
    EXPECT_EQ(d.limits[0].geometry, 0);
    d.setSlot(40, values, 2);
    EXPECT_FLOAT_EQ(d.limits[15].absolutePixel, 0.2f);
    EXPECT_EQ(d.limits[15].relativePixel, 3.4028235e38f);
}

TEST(PixelOrderKeywords, OrderAndSplitStorage)
{
    PixelOrderSettings s;
    s.bucketOrder.code = 3;
    s.setOrder(2);
    EXPECT_EQ(s.splitMode, 4);
    EXPECT_EQ(s.bucketOrder.code, 0);   // every order resets the bucket order
    s.setOrder(4, 0.5f);
    EXPECT_EQ(s.splitMode, 5);
    EXPECT_EQ(s.order.parameters[0], 0.5f);
    s.setSplit(3, 64, 32);
    EXPECT_EQ(s.splitMode, 3);
    EXPECT_EQ(s.a, 64);
    EXPECT_EQ(s.b, 32);
    s.setSplit(1, 0, 0, 4);
    EXPECT_EQ(s.splitsPerThread, 4);
}

TEST_F(Edges, UpsamplingFindsAGapTheFirstPassMisses)
{
    // A sliver 0.3 pixels wide between two pixel centres in front of the
    // plane (40 pixels per unit at depth 5, image centre at x = 320 of the
    // default 640 x 400): image x 420.12 to 420.4.
    add(white, {2.503f, -1, 5}, {2.51f, -1, 5}, {2.51f, 1, 5});
    add(white, {2.503f, -1, 5}, {2.51f, 1, 5}, {2.503f, 1, 5});
    scene->defaultView()->setSize(640, 400);
    int32_t* r = scene->defaultView()->cameraSettings.region;
    r[0] = 400, r[1] = 440, r[2] = 190, r[3] = 210;
    EdgeDetector& d = scene->edgeDetector;
    d.limits[0].absolutePixel = 10.0f;   // colours never differ enough
    d.limits[0].zBuffer = 0.1f;
    d.limits[0].normalize();
    for (int32_t up : {0, 1}) {
        SCOPED_TRACE(up);
        d.upsampleCount = up;
        attach(3);
        RenderView* v = view();
        ASSERT_EQ(scene->beginRender(v), 1);
        v->createRenderBuffers(d.bufferFlags() | RenderBuffers::wantFlags | RenderBuffers::wantRefinement);
        auto* a = static_cast<Antialiaser*>(v->sampler());
        ASSERT_TRUE(a->runPass(3));
        ASSERT_EQ(d.detect(*v, stop), 1);
        RenderBuffers* b = v->renderBuffers();
        int32_t flagged = 0;
        for (int32_t y = 190; y < 210; ++y)
            for (int32_t x = 400; x < 440; ++x) flagged += b->refinement[size_t(y) * 640 + size_t(x)] != 0;
        if (up == 0) EXPECT_EQ(flagged, 0);
        else EXPECT_GE(flagged, 20);
        scene->renderExit(v);
    }
}

// ---------------------------------------------------------------- oversamplers

TEST(Oversamplers, GridPositionsWeightsAndTimes)
{
    TraceState state;
    state.init(0, 0);
    iovs_grid one(1, false);
    one.begin(state);
    EXPECT_EQ(one.offsetX(), 0.5f);
    EXPECT_EQ(one.offsetY(), 0.5f);
    EXPECT_EQ(one.sampleWeight, 1.0f);
    EXPECT_FALSE(one.next(state));
    EXPECT_EQ(one.sampleTime(), 0.0f);   // one sub-sample: time 0, not 0 / 0

    iovs_grid two(2, false);
    two.motionBlur = true;
    two.begin(state);
    std::vector<float> times, xs, ys;
    do {
        times.push_back(two.sampleTime());
        xs.push_back(two.offsetX());
        ys.push_back(two.offsetY());
    } while (two.next(state));
    EXPECT_EQ(times, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.75f, 0.25f, 0.75f}));
    EXPECT_EQ(ys, (std::vector<float>{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_EQ(two.sampleWeight, 0.25f);

    std::unique_ptr<image_oversampler> zero(createImageOversampler(104, 0, 0, 0.0f, true));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->sampleWeight, 1.0f);   // counts below 1 count as 1
    EXPECT_EQ(createImageOversampler(106, 3, 3, 0.0f, false), nullptr);
    std::unique_ptr<image_oversampler> adaptive(createImageOversampler(102, 2, 8, 0.0f, false));
    EXPECT_FALSE(adaptive->supportsPasses());
}

// What each worker writes at every sample (its sample record and its
// oversampler) starts a cache line of its own and shares none with another
// worker's: records side by side made the workers of a pass write one line.
TEST(Oversamplers, WorkerRecordsKeepToTheirOwnCacheLines)
{
    auto line = [](const void* p) { return reinterpret_cast<uintptr_t>(p) / 64; };
    auto starts = [](const void* p) { return reinterpret_cast<uintptr_t>(p) % 64 == 0; };
    std::vector<WorkerSample> samples;
    ASSERT_TRUE(makeWorkerSamples(samples, 5, ChannelLayout::empty()));
    for (size_t t = 0; t < samples.size(); ++t) {
        SCOPED_TRACE(t);
        const SampleChannels& v = samples[t];
        EXPECT_TRUE(starts(&v));
        if (t + 1 < samples.size()) {
            EXPECT_LT(line(reinterpret_cast<const char*>(&v) + sizeof v - 1), line(&samples[t + 1]));
        }
    }
    for (int32_t mode : {101, 102, 103, 104, 105}) {
        SCOPED_TRACE(mode);
        std::vector<std::unique_ptr<image_oversampler>> workers;
        for (int32_t t = 0; t < 4; ++t) {
            workers.emplace_back(createImageOversampler(mode, 2, 4, 0.01f, false));
            ASSERT_TRUE(workers.back());
            EXPECT_TRUE(starts(workers.back().get()));
        }
    }
}

TEST(Antialiasers, GridPositionsAndWeights)
{
    aa_grid two(2, false);
    EXPECT_FLOAT_EQ(two.sampleWeight, 0.2f);
    std::vector<float> xy;
    two.positions(0, 0, xy);
    EXPECT_EQ(xy, (std::vector<float>{0.25f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f}));
    aa_grid one(1, false);
    one.positions(0, 0, xy);
    EXPECT_TRUE(xy.empty());
    EXPECT_EQ(one.sampleWeight, 1.0f);
    // Rotated n = 4: e c sqrt(2) > 1/2, so the closed form.
    aa_grid rot(4, true);
    const float c = 0.125f, ie = 1.0f / 3.0f;
    EXPECT_FLOAT_EQ(rot.spacing, (ie - std::sqrt(8 * c * c - ie * ie)) * 0.25f);
    EXPECT_FLOAT_EQ(rot.term, 0.5f * ie - rot.spacing);
    aa_grid rot2(2, true);   // the small case: c cos 30, c sin 30
    EXPECT_FLOAT_EQ(rot2.spacing, 0.25f * std::cos(3.14159265f / 6));
    EXPECT_FLOAT_EQ(rot2.term, 0.125f);
}

TEST(SampleMeasures, VarianceAndDifferences)
{
    const float a[3] = {1, 2, 3}, b[3] = {1, 4, 1};
    EXPECT_EQ(colorMaxDifference(a, b), 2.0f);
    EXPECT_FLOAT_EQ(colorRelativeDifference(a, b), 0.5f);
    const float v[3] = {-5, 2, 4};
    EXPECT_EQ(maxAbsComponent(v), 5.0f);
    const float sum[3] = {2, 2, 2}, sq[3] = {2, 2, 2};
    EXPECT_EQ(colorVariance(sum, sq, 1), 3.4028235e38f);
    EXPECT_EQ(colorVariance(sum, sq, 2), 0.0f);
}

// ---------------------------------------------------------------- animated routes

class MockAnim : public AnimSceneSeam {
public:
    void setSubframeOffset(float offset) override { offsets.push_back(offset); }
    MockAnim() : AnimSceneSeam(nullptr) {}
    int32_t updateFrame(SceneSeam*, int32_t) override
    {
        ++updates;
        return fail ? 0 : 1;
    }
    std::vector<float> offsets;
    int32_t updates = 0;
    bool fail = false;
};

TEST_F(HalfPlane, MultiPassMovesTheSceneBetweenPasses)
{
    RenderSettings* s = zi->settings();
    s->imageSampler = 101;
    s->imageSamplerMinSamples = 2;
    attach(3);
    scene->motionBlurLength = 2.0f;
    RenderView* v = view();
    ASSERT_EQ(scene->beginRender(v), 1);
    auto* a = static_cast<Antialiaser*>(v->sampler());
    MockAnim anim;
    ASSERT_TRUE(a->multiPass(&anim, 1));
    EXPECT_EQ(anim.updates, 3);
    ASSERT_EQ(anim.offsets.size(), 3u);
    EXPECT_FLOAT_EQ(anim.offsets[0], 2.0f / 3);
    EXPECT_FLOAT_EQ(anim.offsets[2], 2.0f);
    a->finish();
    // Four passes of the static scene average to the single-pass image.
    const Image multi = pixels(v);
    scene->renderExit(v);
    scene->motionBlurLength = 0.0f;
    const Image single = render(3);
    ASSERT_EQ(multi.size(), single.size());
    for (size_t i = 0; i < multi.size(); ++i) ASSERT_NEAR(multi[i], single[i], 1e-6);
    // Without an animated scene a new sample time ends the route.
    scene->motionBlurLength = 2.0f;
    ASSERT_EQ(scene->beginRender(v), 1);
    EXPECT_FALSE(static_cast<Antialiaser*>(v->sampler())->multiPass(nullptr, 1));
    scene->renderExit(v);
}

TEST_F(HalfPlane, SubframesLogTheirTimesAndUpdateTheScene)
{
    RenderSettings* s = zi->settings();
    s->imageSampler = 106;
    s->imageSamplerMinSamples = 2;
    s->imageSamplerMaxSamples = 3;
    attach(3);
    scene->motionBlurLength = 1.0f;
    RenderView* v = view();
    ASSERT_EQ(scene->beginRender(v), 1);
    MockAnim anim;
    ASSERT_TRUE(static_cast<Antialiaser*>(v->sampler())->subframePasses(&anim, 1));
    EXPECT_EQ(anim.updates, 5);
    std::vector<std::string> lines;
    for (const std::string& l : log->lines)
        if (l.rfind("*** Subframe", 0) == 0) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"*** Subframe 2/6", "*** Subframe 3/6", "*** Subframe 4/6",
                                               "*** Subframe 5/6", "*** Subframe 6/6"}));
    for (float p : pixels(v)) ASSERT_TRUE(p >= 0.0f && p <= 1.0f + 1e-5f);
    scene->renderExit(v);
    // No animated scene and no motion blur: nothing can move, the frame renders.
    scene->motionBlurLength = 0.0f;
    s->imageSamplerMinSamples = 0;   // counts below 1 count as 1
    s->imageSamplerMaxSamples = -3;
    const Image px = render(2);
    ASSERT_EQ(px.size(), size_t(64 * 48 * 3));
    EXPECT_EQ(countLines("**! Rendering interrupted."), 0);
    float total = 0;
    for (float p : px) total += p;
    EXPECT_GT(total, 0.0f);   // not an empty image
}

// ---------------------------------------------------------------- prerender

class CountingCache : public PrerenderCache {
public:
    int64_t sampleCount() override
    {
        // Each pass adds its scripted count between the reads around it.
        const int32_t i = reads++;
        if (i > 0 && i % 2 == 0 && pass < int32_t(added.size())) count += added[size_t(pass++)];
        return count;
    }
    void setPassStatistic(float) override {}
    void resetPassCounters() override { ++resets; }
    void updatePassStatistic() override { ++updates; }
    std::vector<int64_t> added;
    int64_t count = 0;
    int32_t reads = 0, pass = 0, resets = 0, updates = 0;
};

TEST_F(HalfPlane, PrerenderGridAndGrowthStop)
{
    attach(2);
    RenderView* v = view();
    ASSERT_EQ(scene->beginRender(v), 1);
    auto* a = static_cast<Antialiaser*>(v->sampler());
    EXPECT_TRUE(a->prerender(0.0f, 3, 0.5f, nullptr));
    EXPECT_EQ(countLines("*** Prerendering"), 0);
    CountingCache cache;
    cache.added = {100, 10, 1000};
    a->tracedPixels = 0;
    ASSERT_TRUE(a->prerender(0.25f, 3, 0.5f, &cache));
    EXPECT_EQ(countLines("*** Prerendering in progress div=2 (32x35)"), 1) << log->text();
    // The second pass adds 10 after 100: growth 10 % is below 50 %, stop.
    EXPECT_EQ(cache.resets, 2);
    EXPECT_EQ(countLines("*** FG pass 2/3 samples=110 frame=110 new=10 growth=10%"), 1) << log->text();
    EXPECT_EQ(a->tracedPixels.load(), 2 * 32 * 35);
    scene->renderExit(v);
}

}  // namespace
