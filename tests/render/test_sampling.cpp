// The threaded sampling core: pixel servers hand out every pixel once, a
// frame traces through the render driver on every worker, frames do not
// depend on the thread count, and routes not built refuse with a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/multibuffers.h"
#include "core/samplechannels.h"
#include "image/imageio.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "render/antialiaser.h"
#include "render/pixelservers.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/capturestream.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/render/renderscenetest.h"

namespace {

// Each worker drains the same pool until takePixel answers false, and a counter per pixel records
// the visits. A skipped pixel ends at 0 and one handed out twice at 2, so the single check for 1
// catches both.
TEST(PixelServers, EveryPixelComesExactlyOnceThroughThePool)
{
    // 1 x 1 has fewer pixels than most of the thread counts, so some workers must end without one.
    // 0 x 3 has no pixels: the counters are empty and any coordinate handed out would count as
    // outside.
    const int32_t sizes[][2] = {{1, 1}, {7, 5}, {640, 400}, {0, 3}};
    for (int32_t order : {1, 2})
        for (int32_t split : {4, 5})
            for (const auto& size : sizes)
                for (int32_t threads : {1, 2, 3, 8})
                    for (int32_t k : {0, 1, 8}) {
                        SCOPED_TRACE(testing::Message() << "order " << order << " split " << split << " " << size[0]
                                                        << "x" << size[1] << " threads " << threads << " k " << k);
                        std::unique_ptr<pixelserver> s(createPixelServer(order, split, size[0], size[1], threads));
                        ASSERT_TRUE(s);
                        SampleRecordPool pool;
                        ASSERT_TRUE(pool.init(s.get(), threads, k));
                        pool.reset();
                        std::vector<std::atomic<int32_t>> seen(size_t(size[0]) * size_t(size[1]));
                        for (auto& c : seen) c.store(0);
                        std::atomic<int32_t> outside{0};
                        std::vector<std::thread> workers;
                        for (int32_t t = 0; t < threads; ++t)
                            workers.emplace_back([&, t] {
                                int32_t x, y;
                                while (pool.takePixel(t, x, y)) {
                                    // The range check comes before the index, so a wrong
                                    // coordinate is counted rather than written past the end of
                                    // the counters.
                                    if (x < 0 || y < 0 || x >= size[0] || y >= size[1]) ++outside;
                                    else seen[size_t(y) * size_t(size[0]) + size_t(x)]++;
                                }
                            });
                        for (auto& t : workers) t.join();
                        EXPECT_EQ(outside.load(), 0);
                        for (auto& c : seen) ASSERT_EQ(c.load(), 1);
                        EXPECT_EQ(s->remaining(), 0);
                    }
}

TEST(PixelServers, ScanOrdersAndTheThreadSplitter)
{
    // Width 3, height 2: y runs fastest, so a column is finished before x moves on.
    pxs_scanrow columns(3, 2);
    int32_t x, y;
    std::vector<std::pair<int32_t, int32_t>> got;
    while (columns.hasWork()) columns.nextPixel(x, y), got.emplace_back(x, y);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));

    // Ten pixels for three threads are cut at 10 * 1 / 3 = 3 and 10 * 2 / 3 = 6. The ranges are
    // half open, and the last one takes the remainder: [0, 3), [3, 6), [6, 10).
    std::unique_ptr<pxs_thread_spliter> s(pxs_thread_spliter::create(new pxs_scanline(10, 1), 3));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->range(0).start, 0);
    EXPECT_EQ(s->range(0).end, 3);
    EXPECT_EQ(s->range(1).end, 6);
    EXPECT_EQ(s->range(2).end, 10);
    // Three calls use up [0, 3), so the last x is 2 and the next call for thread 0 finds its own
    // range empty.
    for (int i = 0; i < 3; ++i) s->nextPixelFor(x, y, 0);
    EXPECT_EQ(x, 2);
    s->nextPixelFor(x, y, 0);   // thread 0 ran out: it takes [8, 10) of thread 2's [6, 10)
    EXPECT_EQ(x, 8);
    // The four pixels of [6, 10) are halved at 8. Thread 2 keeps [6, 8) and thread 0 goes on to
    // 10, so the two ranges never overlap and no pixel comes twice.
    EXPECT_EQ(s->range(2).end, 8);
    EXPECT_EQ(s->range(0).end, 10);
}

// A 2 x 2 square of two coloured triangles 10 units in front of the default
// pinhole (640 x 400, focal 200).
class Frame : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance());
        // The square goes into the scene's own default group: the render's
        // geometry step builds the tree primary rays are traced in.
        ObjectHolder* group = scene->defaultObjectGroup();
        ASSERT_NE(group, nullptr);
        auto add = [&](Vec3f a, Vec3f b, Vec3f c) {
            sh_triangle* t = newTriangle(false, group->shapePool());
            ASSERT_NE(t, nullptr);
            t->setPoints(a, b, c);
            ASSERT_NE(group->addObject(t, &surface, nullptr, 0), nullptr);
        };
        // The two triangles share the diagonal from (-1, -1) to (1, 1). A gap along it would show
        // up as missing pixels in the count of the square.
        add({-1, -1, 10}, {1, -1, 10}, {1, 1, 10});
        add({-1, -1, 10}, {1, 1, 10}, {-1, 1, 10});
    }
    // Renders the default view on n threads; answers the display buffer's pixels.
    std::vector<float> render(int32_t threads, int32_t expect = 1)
    {
        // The scene pointer is fetched again after the thread count is set, so the render below
        // goes to the scene the instance holds now.
        zi->setThreads(threads);
        scene = static_cast<Scene*>(zi->scene());
        EXPECT_EQ(scene->defaultView()->render(nullptr), expect) << log->text();
        std::vector<float> out;
        // Without a display buffer the result stays empty, so callers check the size or emptiness
        // before they rely on it. Otherwise pixels follow row by row, three floats each: pixel (x,
        // y) starts at 3 * (y * width + x).
        if (BitmapFloatRGB* b = scene->defaultView()->displayBuffer())
            for (int32_t y = 0; y < b->height(); ++y)
                for (int32_t x = 0; x < b->width(); ++x) {
                    const rgb p = b->getPixelRGB(x, y);
                    out.insert(out.end(), {p.r, p.g, p.b});
                }
        return out;
    }

    // Declared before the surface, which is built from its address. The three components are exact
    // in binary, so a test can compare them with ==.
    t_color colour{Rgba{0.25f, 0.5f, 0.75f, 1.0f}};
    SurfaceColored surface{&colour};
};

// At distance 10 with focal length 200, a side of 2 units covers 2 * 200 / 10 = 40 pixels, and 40
// * 40 = 1600.
TEST_F(Frame, SquareCoversExactlySixteenHundredPixels)
{
    // ZORV_SAMPLING_PNG names a file to write the frame to, for a look by eye.
    if (const char* file = std::getenv("ZORV_SAMPLING_PNG")) {
        zi->settings()->outputTo.assign(file);
        zi->settings()->outputFormat.code = imageFormatPng;
    }
    const std::vector<float> px = render(1);
    ASSERT_EQ(px.size(), size_t(640 * 400 * 3));
    // A pixel that is neither the exact colour nor exact black goes into neither counter. A
    // blended edge would therefore make the two counts fall short of 256000.
    int32_t coloured = 0, empty = 0;
    for (size_t i = 0; i < px.size(); i += 3) {
        if (px[i] == 0.25f && px[i + 1] == 0.5f && px[i + 2] == 0.75f) ++coloured;
        else if (px[i] == 0.0f && px[i + 1] == 0.0f && px[i + 2] == 0.0f) ++empty;
    }
    EXPECT_EQ(coloured, 1600);
    EXPECT_EQ(empty, 640 * 400 - 1600);
}

TEST_F(Frame, FramesAreTheSameForAnyThreadCountAndSplitMode)
{
    const std::vector<float> one = render(1);
    // Two failed renders would give equal empty vectors, so the reference must hold pixels before
    // it is compared.
    ASSERT_FALSE(one.empty());
    for (int32_t threads : {2, 8}) {
        SCOPED_TRACE(threads);
        // Compared as a plain bool: a mismatch then does not print two vectors of 768000 floats.
        EXPECT_TRUE(render(threads) == one);
    }
    for (int32_t mode : {4, 5}) {
        for (int32_t threads : {1, 2, 8}) {
          for (int32_t order : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "split " << mode << " threads " << threads << " order " << order);
            zi->setThreads(threads);
            scene = static_cast<Scene*>(zi->scene());
            RenderView* v = scene->defaultView();
            // The render is taken apart here because order and split mode are set on the view's
            // sampler, between beginRender and the pass.
            ASSERT_EQ(scene->beginRender(v), 1);
            auto* a = static_cast<Antialiaser*>(v->sampler());
            a->order.setOrder(order);
            a->order.splitMode = mode;
            ASSERT_TRUE(a->runPass(threads));
            // The pixels are copied out before renderExit closes this render; the next round
            // begins a new one.
            BitmapFloatRGB* b = v->displayBuffer();
            std::vector<float> px;
            for (int32_t y = 0; y < b->height(); ++y)
                for (int32_t x = 0; x < b->width(); ++x) {
                    const rgb p = b->getPixelRGB(x, y);
                    px.insert(px.end(), {p.r, p.g, p.b});
                }
            EXPECT_TRUE(px == one);
            scene->renderExit(v);
          }
        }
    }
}

TEST_F(Frame, PixelFilterPassResplatsTheFirstPassWithoutRays)
{
    // Box 0.5 covers one pixel: no second pass and no line.
    const std::vector<float> plain = render(2);
    for (const std::string& l : log->lines) EXPECT_EQ(l.find("pixel filter"), std::string::npos) << l;
    // Box 1.0: the first pass (the plain frame) re-splatted through the
    // filter's table and divided by the weights, computed here by splats.
    zi->settings()->pixelFilter = 1;
    zi->settings()->pixelFilterParameter = 1.0f;
    // Emptied so that the line searched for below can only come from the filtered render.
    log->lines.clear();
    const std::vector<float> filtered = render(3);
    EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), std::string("*** Applying pixel filter.")),
              log->lines.end());
    std::unique_ptr<FilterSplatter> splatter(FilterSplatter::create(PixelFilterDescriptor{1, 1.0f}));
    ASSERT_TRUE(splatter);
    const int32_t W = 640, H = 400;
    // Kept in doubles, apart from the float frame under test, which is why the comparison below
    // allows 1e-6 instead of asking for equal bits.
    std::vector<double> sum(size_t(W * H * 3), 0.0), weight(size_t(W * H), 0.0);
    const int32_t c = splatter->support() / 2;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            for (int32_t dy = -c; dy <= c; ++dy)
                for (int32_t dx = -c; dx <= c; ++dx) {
                    const int32_t tx = x + dx, ty = y + dy;
                    // Splats past the frame are dropped together with their weight. A corner pixel
                    // collects less of both, and the division makes up for it.
                    if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
                    const float k = splatter->filter().tableWeight(dx, dy);
                    // q is the source pixel in the plain frame and t the pixel its splat lands on.
                    const size_t t = size_t(ty * W + tx), q = size_t(y * W + x);
                    for (int ch = 0; ch < 3; ++ch) sum[3 * t + ch] += double(plain[3 * q + ch]) * k;
                    weight[t] += k;
                }
    int32_t changed = 0;
    for (size_t i = 0; i < weight.size(); ++i)
        for (int ch = 0; ch < 3; ++ch) {
            const double expect = weight[i] > 0 ? sum[3 * i + ch] / weight[i] : sum[3 * i + ch];
            ASSERT_NEAR(filtered[3 * i + ch], expect, 1e-6) << i;
            if (filtered[3 * i + ch] != plain[3 * i + ch]) ++changed;
        }
    EXPECT_GT(changed, 0);   // the square's border is softened
    // The same frame on one thread.
    EXPECT_TRUE(render(1) == filtered);
}

TEST_F(Frame, WideFilterOnAFrameLowerThanItsSupport)
{
    // With only 3 rows the filter reaches past the top and the bottom at once. The size check
    // below also shows that this size is still in force when the frame is rendered.
    scene->defaultView()->setSize(20, 3);
    zi->settings()->pixelFilter = 3;   // Lanczos, 10 lobes
    zi->settings()->pixelFilterParameter = 10.0f;
    const std::vector<float> px = render(8);
    ASSERT_EQ(px.size(), size_t(20 * 3 * 3));
    // Lanczos has negative lobes, so negative sums must not reach the display buffer. A
    // not-a-number fails both comparisons, and the upper bound rules out infinity.
    for (float v : px) EXPECT_TRUE(v >= 0.0f && v < 1e30f) << v;
}

TEST(Normalize, ClearsNotANumberRaisesNegativesKeepsWeightZero)
{
    SampleChannels v;
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    // Set after the memset, which would otherwise wipe the layout and leave no active colour slot
    // to normalize.
    v.layout = bmp_multibuffers::layoutFromMask(1);
    ASSERT_GT(v.layout.colourCount, 0);
    float* c = v.slot(v.layout.colourSlot[0]);
    c[0] = 2.0f, c[1] = -4.0f, c[2] = 6.0f;
    // Divided by 2 the values are 1, -2 and 3, and the negative one is raised to 0.
    normalizeSample(v, 2.0f);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[1], 0.0f);
    EXPECT_EQ(c[2], 3.0f);
    c[0] = 2.0f, c[1] = 5.0f, c[2] = 6.0f;
    normalizeSample(v, 0.0f);   // weight 0: left unscaled
    EXPECT_EQ(c[0], 2.0f);
    EXPECT_EQ(c[1], 5.0f);
    // One bad component clears the whole colour: the valid 2 and 6 beside it become 0 as well.
    c[1] = std::nanf("");
    normalizeSample(v, 1.0f);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 0.0f);
    EXPECT_EQ(c[2], 0.0f);
    // The largest finite float: dividing by 0.5 doubles it past the float range.
    c[0] = 3.4028235e38f, c[1] = 3.4028235e38f, c[2] = 3.4028235e38f;
    normalizeSample(v, 0.5f);   // overflows to infinity: cleared
    EXPECT_EQ(c[0], 0.0f);
}

}  // namespace
