// Sample buffers: the flush schedule of small capacities, splats from many
// threads equal to the serial sum, flushes side by side on other rows,
// discarding, photon records.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/samplechannels.h"
#include "gui/image.h"
#include "gui/pxframe.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/multibuffers.h"
#include "image/pixelfilter.h"
#include "render/preview.h"
#include "render/samplebuffer.h"

namespace {

SampleChannels grey(const ChannelLayout& layout, float v)
{
    SampleChannels s;
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    s.layout = layout;
    s.fill(v);
    return s;
}

// A grey target of w x h pixels, cleared, and its filter weights at 0.
bool emptyGreyTarget(bmp_multibuffers& target, BitmapFloatGray& weights, int32_t w, int32_t h)
{
    if (!target.setChannelMask(1))
        return false;
    target.setSize(w, h);
    target.clearAll();
    if (!weights.ensureSize(w, h))
        return false;
    weights.fill(rgba{0, 0, 0, 0});
    return true;
}

TEST(SampleBuffer, FlushScheduleOfSmallCapacities)
{
    bmp_multibuffers target;
    ASSERT_TRUE(target.setChannelMask(1));
    target.setSize(8, 8);
    const SampleChannels s = grey(target.layout, 1.0f);
    const struct {
        int32_t k, adds;
        int64_t flushes;
        int32_t pending;
    } cases[] = {
        {2, 3, 0, 3},   // capacity 4: nothing yet
        {2, 4, 1, 1},   // one early flush, with one record left free
        {1, 2, 0, 2},   // capacity 2: never early
        {1, 3, 1, 1},   // full: flushed
        {0, 1, 0, 1},   // capacity 1: the first stays
        {0, 4, 3, 1},   // then every reservation flushes
        {10, 384, 0, 384},
        {10, 641, 1, 1},   // first early flush with 384 free
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " adds " << c.adds);
        SampleBuffer b(nullptr, PixelFilterDescriptor{1, 0.5f});
        ASSERT_TRUE(b.configure(1, c.k, 0));
        for (int32_t i = 0; i < c.adds; ++i) b.addTargetedPixel(0, 1, 1, s, &target, nullptr);
        EXPECT_EQ(b.flushCount(), c.flushes);
        EXPECT_EQ(b.pending(0), c.pending);
    }
}

TEST(SampleBuffer, DiscardedAndEdgeSamplesReachNothing)
{
    bmp_multibuffers target;
    BitmapFloatGray weights;
    ASSERT_TRUE(emptyGreyTarget(target, weights, 4, 4));
    SampleBuffer b(nullptr, PixelFilterDescriptor{1, 0.5f});
    ASSERT_TRUE(b.configure(2, 4, 0));
    const SampleChannels s = grey(target.layout, 2.0f);
    b.addTargeted(0, 1.5f, 1.5f, s, 1.0f, &target, &weights);
    b.discardAll();
    b.addTargeted(1, 0.0f, 2.5f, s, 1.0f, &target, &weights);    // x = 0: dropped
    b.addTargeted(1, 2.5f, -1.0f, s, 1.0f, &target, &weights);   // y < 0: dropped
    b.flushAll();
    EXPECT_EQ(b.pending(0), 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(weights.getPixelGray(x, y), 0.0f);
            EXPECT_EQ(target.mainColour()->getPixelRGB(x, y).r, 0.0f);
        }
    b.addTargeted(0, 1.5f, 2.5f, s, 0.5f, &target, &weights);
    b.flushThread(0);
    EXPECT_EQ(target.mainColour()->getPixelRGB(1, 2).r, 2.0f);
    EXPECT_EQ(weights.getPixelGray(1, 2), 0.5f);
}

// A filtered sample reaches every channel of its target with the value of
// the slot that channel reads, whatever the sample's own layout says is
// active: the record keeps what the target splats. Targets of few channels
// (short records) and of many (full records) take turns in one buffer, with
// records of other kinds between them.
// Every channel of a target takes the sample, through the single-pixel box
// (float sums) and through Mitchell (exact sums, their floats rewritten when
// the flush ends): two samples at a pixel's centre give twice the centre
// weight times the value, to the bit.
TEST(SampleBuffer, FilteredSamplesReachEveryChannelOfTheTarget)
{
    const uint32_t masks[] = {0x1u, 0x3u, 0xffu, 0xffffu};
    for (const PixelFilterDescriptor filter : {PixelFilterDescriptor{1, 0.5f}, PixelFilterDescriptor{4, 0.0f}}) {
        SCOPED_TRACE(filter.code);
        std::vector<std::unique_ptr<bmp_multibuffers>> targets;
        for (uint32_t mask : masks) {
            targets.emplace_back(new bmp_multibuffers);
            ASSERT_TRUE(targets.back()->setChannelMask(mask)) << mask;
            targets.back()->setSize(4, 4);
            targets.back()->clearAll();
        }
        SampleChannels s;
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        s.layout = ChannelLayout::empty();   // nothing active of its own
        for (int32_t k = 0; k < 3 * sampleColourSlots; ++k) s.colour[k] = 1.0f + float(k);
        for (int32_t k = 0; k < sampleScalarSlots; ++k) s.scalar[k] = 100.0f + float(k);
        SampleBuffer b(nullptr, filter);
        ASSERT_TRUE(b.configure(1, 5, 0));
        const float w = b.filterSet()->filter().weight(0.0f, 0.0f);
        ASSERT_GT(w, 0.0f);
        bmp_multibuffers other;
        ASSERT_TRUE(other.setChannelMask(1));
        other.setSize(4, 4);
        other.clearAll();
        const SampleChannels g = grey(other.layout, 0.5f);
        for (int32_t round = 0; round < 2; ++round)
            for (auto& t : targets) {
                b.addTargeted(0, 1.5f, 2.5f, s, 1.0f, t.get(), nullptr);
                b.addTargetedPixel(0, 3, 0, g, &other, nullptr);
            }
        // Both record forms are in the buffer: the first target's few values, the last one's many.
        EXPECT_LE(3 * targets.front()->layout.colourCount + targets.front()->layout.scalarCount, 6);
        EXPECT_GT(3 * targets.back()->layout.colourCount + targets.back()->layout.scalarCount, 6);
        EXPECT_EQ(b.pending(0), 16);
        b.flushAll();
        const float tableCentre = b.filterSet()->filter().tableWeight(0, 0);
        EXPECT_EQ(other.mainColour()->getPixelRGB(3, 0).r, 8.0f * (0.5f * tableCentre));
        for (size_t m = 0; m < targets.size(); ++m) {
            SCOPED_TRACE(masks[m]);
            const bmp_multibuffers& target = *targets[m];
            const ChannelLayout& l = target.layout;
            ASSERT_GT(l.colourCount + l.scalarCount, 0);
            for (int32_t i = 0; i < l.colourCount; ++i) {
                if (!target.colourChannels[i]) continue;
                const rgb v = target.colourChannels[i]->getPixelRGB(1, 2);
                const float* want = s.slot(l.colourSlot[i]);
                EXPECT_EQ(v.r, 2 * (want[0] * w)) << "colour channel " << i;
                EXPECT_EQ(v.g, 2 * (want[1] * w)) << "colour channel " << i;
                EXPECT_EQ(v.b, 2 * (want[2] * w)) << "colour channel " << i;
            }
            for (int32_t i = 0; i < l.scalarCount; ++i) {
                if (!target.scalarChannels[i]) continue;
                EXPECT_EQ(target.scalarChannels[i]->getPixelGray(1, 2), 2 * (s.scalar[l.scalarSlot[i]] * w))
                    << "scalar " << i;
            }
        }
    }
}

TEST(SampleBuffer, ThreadsOfFilteredSplatsEqualTheSerialSum)
{
    const int32_t W = 32, H = 24, perThread = 100000, threads = 8;
    auto run = [&](int32_t workers, bmp_multibuffers& target, BitmapFloatGray& weights) {
        ASSERT_TRUE(emptyGreyTarget(target, weights, W, H));
        SampleBuffer b(nullptr, PixelFilterDescriptor{3, 2.0f});   // Lanczos 2
        ASSERT_TRUE(b.configure(workers, 10, 250));
        std::vector<std::thread> pool;
        for (int32_t w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                // The same samples in total, however they are shared out.
                for (int32_t i = w; i < perThread * threads; i += workers) {
                    const float x = 0.5f + float((int64_t(i) * 7919) % (W * 100)) / 100.0f;
                    const float y = 0.5f + float((int64_t(i) * 104729) % (H * 100)) / 100.0f;
                    // Now and then a value whose splats need a sum's high word.
                    const SampleChannels v = grey(target.layout, i % 11 == 0 ? 2500.0f : float(i % 5) * 0.25f);
                    // Filtered and table splats, over rows of several stripes.
                    if (i % 3 == 0) b.addTargetedPixel(w, int32_t(x), int32_t(y), v, &target, &weights);
                    else b.addTargeted(w, x, y, v, 1.0f, &target, &weights);
                }
                b.flushThread(w);
            });
        for (auto& t : pool) t.join();
    };
    bmp_multibuffers serial, parallel;
    BitmapFloatGray ws, wp;
    run(1, serial, ws);
    run(threads, parallel, wp);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            // The wide filter's sums are exact: the same bits in any order.
            const float a = serial.mainColour()->getPixelRGB(x, y).g, b = parallel.mainColour()->getPixelRGB(x, y).g;
            EXPECT_EQ(a, b) << x << "," << y;
            EXPECT_EQ(ws.getPixelGray(x, y), wp.getPixelGray(x, y)) << x << "," << y;
        }
    EXPECT_GT(ws.getPixelGray(W / 2, H / 2), 0.0f);
}

// A wide filter's sums start from the floats the pass finds (small, large
// enough for a sum's high word, not finite) and take contributions of every
// size, one flush each; a value that is not finite or reaches 2^50 leaves an
// infinity or not-a-number that later splats keep.
TEST(SampleBuffer, ExactSumsStartFromTheFloatsAndKeepWhatIsNotFinite)
{
    const float inf = INFINITY, nan = NAN;
    const struct {
        const char* what;
        float start;
        std::vector<float> values;   // samples on the pixel's centre
        bool givenUp = false;        // the sum becomes an infinity of its sign
    } cases[] = {
        {"a small start", 1.5f, {2.0f, 2.0f}},
        {"a start in the high word", 5000.0f, {0.5f, -3000.0f}},
        {"contributions in the high word", 0.0f, {3000.0f, 3000.0f, 0.25f}},
        {"a sum past the low word and back", 0.0f, {1000.0f, 1000.0f, -1000.0f, -1000.0f, 0.1f}},
        {"a negative sum past the low word", -700.0f, {-1000.0f, 3.0f}},
        {"an infinite start", inf, {1.0f}},
        {"a start that is not a number", nan, {1.0f}},
        {"an infinite contribution", 1.0f, {inf, 1.0f}},
        {"infinities of both signs", 0.0f, {inf, 1.0f, -inf}},
        {"a contribution past 2^50", 0.0f, {0x1p52f, 1.0f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bmp_multibuffers target;
        BitmapFloatGray weights;
        ASSERT_TRUE(emptyGreyTarget(target, weights, 8, 8));
        target.mainColour()->typedPixels()[3 * 8 + 3] = rgb{c.start, c.start, c.start};
        SampleBuffer b(nullptr, PixelFilterDescriptor{4, 0.0f});   // Mitchell
        ASSERT_TRUE(b.configure(1, 4, 0));
        const float w = b.filterSet()->filter().weight(0.0f, 0.0f);
        // Independently: each splat is v * w in floats, summed in doubles
        // (few terms, exact) and rounded once.
        double sum = c.start;
        for (float v : c.values) {
            b.addTargeted(0, 3.5f, 3.5f, grey(target.layout, v), 1.0f, &target, &weights);
            b.flushAll();
            sum += double(v * w);
        }
        const float want = c.givenUp ? std::copysign(inf, float(sum)) : float(sum);
        const float got = target.mainColour()->getPixelRGB(3, 3).g;
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            EXPECT_EQ(got, want);
        }
        // The neighbours took their share as well.
        EXPECT_NE(target.mainColour()->getPixelRGB(4, 3).g, 0.0f);
    }
    // A float finer than the sums' steps, on a row the splats reach but off
    // their footprints, reads the same whether one flush's span of the row
    // covers it (both samples in one flush) or none does.
    float gap[2];
    for (int32_t together = 0; together < 2; ++together) {
        bmp_multibuffers target;
        BitmapFloatGray weights;
        ASSERT_TRUE(emptyGreyTarget(target, weights, 32, 8));
        const float fine = 0x1.000002p-40f;
        target.mainColour()->typedPixels()[3 * 32 + 16] = rgb{fine, fine, fine};
        SampleBuffer b(nullptr, PixelFilterDescriptor{4, 0.0f});
        ASSERT_TRUE(b.configure(1, 4, 0));
        b.addTargeted(0, 2.5f, 3.5f, grey(target.layout, 1.0f), 1.0f, &target, &weights);
        if (!together) b.flushAll();
        b.addTargeted(0, 29.5f, 3.5f, grey(target.layout, 1.0f), 1.0f, &target, &weights);
        b.flushAll();
        gap[together] = target.mainColour()->getPixelRGB(16, 3).g;
    }
    EXPECT_EQ(gap[0], gap[1]);
    EXPECT_NEAR(gap[0], 0x1p-40f, 0x1p-52f);
}

struct FakeMap {
    std::vector<int32_t> stored;
    float sum[3] = {0, 0, 0};
    int64_t hits = 0;
};

TEST(SampleBuffer, PhotonRecordsGoThroughTheInstalledSinks)
{
    SampleBuffer::photonSinks.store = [](void* map, const void* photon) {
        int32_t v;
        std::memcpy(&v, photon, sizeof v);
        static_cast<FakeMap*>(map)->stored.push_back(v);
    };
    SampleBuffer::photonSinks.deposit = [](void* map, void*, const float p[3]) {
        auto* m = static_cast<FakeMap*>(map);
        for (int k = 0; k < 3; ++k) m->sum[k] += p[k];
        ++m->hits;
    };
    FakeMap map;
    SampleBuffer b(nullptr, PixelFilterDescriptor{1, 0.5f});
    ASSERT_TRUE(b.configure(1, 3, 0));
    for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(b.addPhoton(0, &map, &i, sizeof i));
    const float power[3] = {1, 2, 3};
    b.addDeposit(0, &map, nullptr, power);
    unsigned char big[kSamplePhotonBytes + 1] = {};
    EXPECT_FALSE(b.addPhoton(0, &map, big, sizeof big));
    b.flushThread(0);
    EXPECT_EQ(map.stored, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(map.hits, 1);
    EXPECT_EQ(map.sum[2], 3.0f);
    SampleBuffer::photonSinks = PhotonSinks{};
}

// While one thread's flush holds the set's lock and a row stripe (here
// inside a deposit of its buffer), another thread's early flush goes through
// when its splats lie on other rows, and waits for a later turn when they
// share the rows or need the set's lock themselves.
struct BusyFlush {
    bmp_multibuffers* target = nullptr;
    BitmapFloatGray* weights = nullptr;
    SampleBuffer* buffer = nullptr;
    int32_t row = 0;
    bool photon = false;
    int32_t pendingAfter = -1;
    float reached = -1.0f;
};
BusyFlush* busy = nullptr;

TEST(SampleBuffer, SplatsOnOtherRowsFlushBesideABusyFlush)
{
    const struct {
        const char* what;
        int32_t row;
        bool photon;
        int32_t pending;   // records of the second thread left after its four adds
    } cases[] = {
        {"other rows", 40, false, 1},
        {"the busy flush's rows", 3, false, 4},
        {"a photon record", 40, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bmp_multibuffers target;
        BitmapFloatGray weights;
        ASSERT_TRUE(emptyGreyTarget(target, weights, 16, 48));
        SampleBuffer b(nullptr, PixelFilterDescriptor{1, 0.5f});
        ASSERT_TRUE(b.configure(2, 2, 0));   // capacity 4: an early flush with one record free
        BusyFlush state{&target, &weights, &b, c.row, c.photon};
        busy = &state;
        SampleBuffer::photonSinks.store = [](void*, const void*) {};
        SampleBuffer::photonSinks.deposit = [](void*, void*, const float*) {
            // The second thread's adds never wait: an early flush only tries.
            std::thread([] {
                const SampleChannels s = grey(busy->target->layout, 1.0f);
                if (busy->photon) {
                    const int32_t v = 7;
                    busy->buffer->addPhoton(1, nullptr, &v, sizeof v);
                }
                while (busy->buffer->pending(1) < 3)
                    busy->buffer->addTargeted(1, 4.5f, float(busy->row) + 0.5f, s, 1.0f, busy->target,
                                              busy->weights);
                busy->buffer->addTargeted(1, 4.5f, float(busy->row) + 0.5f, s, 1.0f, busy->target, busy->weights);
                busy->pendingAfter = busy->buffer->pending(1);
                busy->reached = busy->weights->getPixelGray(4, busy->row);
            }).join();
        };
        const float power[3] = {1, 1, 1};
        b.addTargeted(0, 2.5f, 2.5f, grey(target.layout, 1.0f), 1.0f, &target, &weights);
        b.addDeposit(0, nullptr, nullptr, power);
        b.flushThread(0);
        EXPECT_EQ(state.pendingAfter, c.pending);
        // Flushed splats are in the image at once; pending ones not yet.
        EXPECT_EQ(state.reached > 0.0f, c.pending == 1) << state.reached;
        b.flushAll();
        EXPECT_GT(weights.getPixelGray(4, c.row), 0.0f);
        EXPECT_GT(weights.getPixelGray(2, 2), 0.0f);
        SampleBuffer::photonSinks = PhotonSinks{};
        busy = nullptr;
    }
}

}  // namespace

// Preview records reach the window: single pixels through the plot batch
// (only exact window cells), blocks through the raster, and a redraw record
// replaces everything before it in the same flush.
namespace {

class MemoryFrame {
public:
    MemoryFrame() : base(nullptr), frame(new PXFrame(&base))
    {
        base.retain();
        frame->retain();
    }
    ~MemoryFrame() { frame->release(); }
    uint32_t at(int32_t x, int32_t y) const
    {
        PGImage* img = frame->raster() ? frame->raster()->image() : nullptr;
        pgColor c = 0;
        const pgPoint p{x, y};
        if (img) img->getPixel(&c, &p);
        return c;
    }
    PXBase base;
    PXFrame* frame;
};

}  // namespace

TEST(SampleBuffer, PreviewRecordsDrawIntoTheWindow)
{
    MemoryFrame w;
    Preview preview(nullptr, w.frame, "v");
    preview.setMaximumSize(4, 4);
    preview.fitImage(0, 8, 0, 8);   // zoom 2: a 4 x 4 window
    preview.show(true);
    ASSERT_TRUE(preview.isOpen());
    SampleBuffer b(&preview, PixelFilterDescriptor{1, 0.5f});
    ASSERT_TRUE(b.configure(1, 4, 0));
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    b.addPixel(0, 2, 2, red, 1);    // exact: window (1, 1)
    b.addPixel(0, 3, 2, green, 1);  // not the top-left pixel of its cell: dropped
    b.addPixel(0, 4, 4, green, 4);  // a block of 4 image pixels: window (2, 2) to (3, 3)
    b.flushThread(0);
    EXPECT_EQ(w.at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(w.at(2, 2), 0xFF00FF00u);
    EXPECT_EQ(w.at(3, 3), 0xFF00FF00u);
    EXPECT_EQ(w.at(3, 1), 0xFF000000u);   // untouched

    // A redraw from a colour bitmap at step 1 shows the bitmap, not the block.
    BitmapFloatRGB* colour = new BitmapFloatRGB();
    colour->retain();
    colour->setSize(8, 8);
    colour->fill(rgba{0.0f, 0.0f, 1.0f, 1.0f});
    b.addPixel(0, 0, 0, red, 2);
    b.addPreviewRedraw(0, 1, colour, nullptr);
    b.flushThread(0);
    EXPECT_EQ(w.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(w.at(2, 2), 0xFF0000FFu);
    colour->release();
}

// A wide filter's splats are summed exactly and their floats rewritten once
// a flush: a preview pixel read in the same flush as the splats before it
// shows them, as the same pixel read by a later flush does.
TEST(SampleBuffer, PreviewPixelsSeeTheExactSumsOfTheirFlush)
{
    MemoryFrame w;
    Preview preview(nullptr, w.frame, "v");
    preview.setMaximumSize(4, 4);
    preview.fitImage(0, 8, 0, 8);   // zoom 2: image (2, 2) is window (1, 1)
    preview.show(true);
    ASSERT_TRUE(preview.isOpen());
    bmp_multibuffers target;
    BitmapFloatGray weights;
    ASSERT_TRUE(emptyGreyTarget(target, weights, 8, 8));
    SampleBuffer b(&preview, PixelFilterDescriptor{4, 0.0f});   // Mitchell
    ASSERT_TRUE(b.configure(1, 6, 0));
    SampleChannels v = grey(target.layout, 0.0f);
    const float c[3] = {0.8f, 0.4f, 0.2f};
    copyVec3(v.slot(target.layout.colourSlot[0]), c);
    b.addTargeted(0, 2.5f, 2.5f, v, 1.0f, &target, &weights);
    b.addTargeted(0, 2.8f, 2.2f, v, 1.0f, &target, &weights);
    b.addPreviewRefresh(0, 2, 2, &target, &weights, true);
    b.flushThread(0);
    const uint32_t sameFlush = w.at(1, 1);
    EXPECT_NE(sameFlush, 0xFF000000u);
    // Cleared, then drawn again from the finished floats.
    b.addPixel(0, 2, 2, std::array<float, 4>{0, 0, 0, 1}.data(), 1);
    b.flushThread(0);
    ASSERT_EQ(w.at(1, 1), 0xFF000000u);
    b.addPreviewRefresh(0, 2, 2, &target, &weights, true);
    b.flushThread(0);
    EXPECT_EQ(w.at(1, 1), sameFlush);
    EXPECT_GT(weights.getPixelGray(2, 2), 0.0f);
}
