// The raster filter chain: clipping, moving, modified-rect tracking and
// locking, checked through a recording target.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <random>
#include <thread>
#include <vector>

#include "gui/image.h"
#include "gui/rasterfilter.h"
#include "recordingraster.h"

namespace {

// A recording target that outlives the chains in these tests.
struct Target {
    RecordingRaster raster;
    // The test holds one reference of its own, so a chain giving up its reference never brings the
    // count to zero. Declare the Target before the chain: the chain is then destroyed first, and
    // the count is back at 1 when the destructor checks it.
    Target() { raster.retain(); }
    ~Target() { EXPECT_EQ(raster.useCount(), 1); }
};

void expectRect(const pgRect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

}  // namespace

TEST(ClipFilter, PassesOnlyWhatLiesInside) {
    Target t;
    PGRasterClip<PGRasterFilter> clip;
    clip.inner.setTarget(&t.raster);
    // One reference from Target, one taken by the filter in setTarget.
    EXPECT_EQ(t.raster.useCount(), 2);

    // Edges are half-open: x = 9 is the last column of a clip ten wide, x = 10 the first one
    // outside.
    const pgPoint in{9, 5}, out{10, 5};
    clip.plot(&in, 1);  // a fresh clip (0, 0, 0, 0) passes nothing
    const pgPoint a{0, 0}, b{5, 5};
    clip.line(&a, &b, 1);
    EXPECT_TRUE(t.raster.calls.empty());

    *clip.clipRect() = pgRect{0, 0, 10, 10};
    clip.plot(&out, 1);
    clip.plot(&in, 1);
    ASSERT_EQ(t.raster.batches.size(), 1u);
    // The recorder does not override plot, so a single point shows up as a plotList batch of one.
    EXPECT_EQ(t.raster.batches[0][0].x, 9);
    // A chain with no move filter in it answers null for the offset.
    EXPECT_EQ(clip.offset(), nullptr);

    // Columns -1 and 10 fall outside, so colours 2 and 4 remain, and they arrive as one batch of
    // two.
    pgPlot list[4] = {{-1, 0, 1}, {3, 3, 2}, {10, 0, 3}, {4, 9, 4}};
    clip.plotList(list, 4);
    ASSERT_EQ(t.raster.batches.size(), 2u);
    ASSERT_EQ(t.raster.batches[1].size(), 2u);
    EXPECT_EQ(t.raster.batches[1][0].color, 2u);
    EXPECT_EQ(t.raster.batches[1][1].color, 4u);
    EXPECT_EQ(list[0].color, 2u);  // passing records moved to the front in place
}

TEST(ClipFilter, LinesAreClippedInSixtyFourBits) {
    // With open set the line goes through lineOpen, which leaves out the end point. cf and ct are
    // the ends expected at the target and count only when drawn is set.
    struct Case {
        pgPoint from, to;
        bool open;
        bool drawn;
        pgPoint cf, ct;
    } cases[] = {
        {{-5, 5}, {15, 5}, false, true, {0, 5}, {9, 5}},
        {{-5, 0}, {-1, 9}, false, false, {}, {}},  // completely left: rejected
        {{-(1 << 30), -(1 << 30)}, {1 << 30, 1 << 30}, false, true, {0, 0}, {9, 9}},
        {{-(1 << 30), 5}, {1 << 30, 5}, false, true, {0, 5}, {9, 5}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, false, true, {0, 0}, {9, 9}},
        {{0, 0}, {5, 0}, true, true, {0, 0}, {4, 0}},   // end stepped back
        {{0, 0}, {5, 2}, true, true, {0, 0}, {4, 2}},   // 2|dy| - |dx| <= 0: x only
        {{0, 0}, {5, 3}, true, true, {0, 0}, {4, 2}},   // and one in y as well
        {{3, 3}, {3, 3}, true, false, {}, {}},          // zero length
    };
    // A new target and chain for each row keep the call counts apart.
    for (const auto& c : cases) {
        Target t;
        PGRasterClip<PGRasterFilter> clip;
        clip.inner.setTarget(&t.raster);
        *clip.clipRect() = pgRect{0, 0, 10, 10};
        if (c.open)
            clip.lineOpen(&c.from, &c.to, 1);
        else
            clip.line(&c.from, &c.to, 1);
        if (!c.drawn) {
            EXPECT_TRUE(t.raster.calls.empty()) << c.from.x << "," << c.from.y;
            continue;
        }
        ASSERT_EQ(t.raster.calls.size(), 1u) << c.from.x << "," << c.from.y;
        EXPECT_EQ(t.raster.calls[0].op, "line");
        EXPECT_EQ(t.raster.calls[0].a.x, c.cf.x);
        EXPECT_EQ(t.raster.calls[0].a.y, c.cf.y);
        EXPECT_EQ(t.raster.calls[0].b.x, c.ct.x);
        EXPECT_EQ(t.raster.calls[0].b.y, c.ct.y);
    }
}

// Near the top of the int32 range the products of the clipping moves need
// more than 64 bits.
TEST(ClipFilter, LinesNearTheInt32Limits) {
    // The last column of the first clip is INT_MAX - 10 + 10 - 1 = INT_MAX - 1. The second line
    // runs along x + y = -1, so it enters at (-10, 9) and leaves at (9, -10). The third runs from
    // right to left and must keep that direction: its start moves to INT_MIN + 9, its end stays.
    struct Case {
        pgRect clip;
        pgPoint from, to, cf, ct;
    } cases[] = {
        {{INT_MAX - 10, INT_MAX - 10, 10, 10}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
         {INT_MAX - 10, INT_MAX - 10}, {INT_MAX - 1, INT_MAX - 1}},
        {{-10, -10, 20, 20}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {-10, 9}, {9, -10}},
        {{INT_MIN, 0, 10, 10}, {INT_MAX, 3}, {INT_MIN, 3}, {INT_MIN + 9, 3}, {INT_MIN, 3}},
    };
    for (const auto& c : cases) {
        // clipLine moves the ends in place, so the constant table entries are copied first.
        pgPoint from = c.from, to = c.to;
        ASSERT_TRUE(clipLine(c.clip, from, to));
        EXPECT_EQ(from.x, c.cf.x);
        EXPECT_EQ(from.y, c.cf.y);
        EXPECT_EQ(to.x, c.ct.x);
        EXPECT_EQ(to.y, c.ct.y);
    }
}

TEST(ClipFilter, RectanglesBlocksAndGradients) {
    Target t;
    PGRasterClip<PGRasterFilter> clip;
    clip.inner.setTarget(&t.raster);
    *clip.clipRect() = pgRect{0, 0, 10, 10};

    pgColor data[25];
    // The block covers columns -2 to 2 and rows -3 to 1, of which 0 to 2 and 0 to 1 are visible: 3
    // x 2. Three rows and two columns are skipped, so the data starts at 3 * 5 + 2 = 17, while the
    // stride stays that of the whole block.
    const pgRect block{-2, -3, 5, 5};
    clip.putPixels(data, 5, &block);
    ASSERT_EQ(t.raster.calls.size(), 1u);
    expectRect(t.raster.calls[0].rect, 0, 0, 3, 2);
    EXPECT_EQ(t.raster.calls[0].data, data + 17);
    EXPECT_EQ(t.raster.calls[0].stride, 5);

    const pgRect far{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX};
    clip.fillRect(&far, 1);  // no overflow, nothing inside
    // The right edge is -2^30 + 2^31 - 1 = 2^30 - 1, so this one covers the whole clip.
    const pgRect huge{-(1 << 30), -(1 << 30), INT_MAX, INT_MAX};
    clip.fillRect(&huge, 1);
    ASSERT_EQ(t.raster.calls.size(), 2u);
    expectRect(t.raster.calls[1].rect, 0, 0, 10, 10);
    // INT_MIN + INT_MAX - 1 = -2 < 0: nothing of the first rectangle is inside.
    const pgRect before{INT_MIN, 0, INT_MAX, 4};
    clip.fillRect(&before, 1);
    EXPECT_EQ(t.raster.calls.size(), 2u);

    const pgColor c[4] = {0x00000000, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF};
    // Columns 0 to 9 of the clip are steps 10 to 19 of a gradient 20 wide, so the new corner
    // colours are blended at 10 * 255 / 20 = 127 and 19 * 255 / 20 = 242. Handing on the old
    // corners would squeeze the whole gradient into the visible half.
    const pgRect wide{-10, 0, 20, 1};
    clip.fillRectGradient(&wide, c);
    ASSERT_EQ(t.raster.calls.size(), 3u);
    const auto& g = t.raster.calls[2];
    expectRect(g.rect, 0, 0, 10, 1);
    EXPECT_EQ(g.colors[0], blendColor(0, 0xFFFFFFFF, (10 * 255) / 20));
    EXPECT_EQ(g.colors[1], blendColor(0, 0xFFFFFFFF, (19 * 255) / 20));

    // A given text clip is cut to the filter's own: 5 to 24 against 0 to 9 leaves 5 to 9. For a
    // null clip the filter puts in its own rectangle, without which the text would go out
    // unclipped.
    const pgRect textClip{5, 5, 20, 20};
    const pgPoint pen{5, 5};
    clip.drawText("x", &pen, &textClip, 1, nullptr);
    clip.drawText("x", &pen, nullptr, 1, nullptr);
    ASSERT_EQ(t.raster.calls.size(), 5u);
    expectRect(t.raster.calls[3].rect, 5, 5, 5, 5);
    expectRect(t.raster.calls[4].rect, 0, 0, 10, 10);
}

TEST(MoveFilter, TranslatesAndIgnoresSize) {
    Target t;
    PGRasterMove<PGRasterFilter> move;
    move.inner.setTarget(&t.raster);
    *move.offset() = pgPoint{5, 7};
    const pgRect r{0, 0, 2, 2};
    move.fillRect(&r, 1);
    ASSERT_EQ(t.raster.calls.size(), 1u);
    expectRect(t.raster.calls[0].rect, 5, 7, 2, 2);

    PGImageRGBA img;
    // The image lives on the stack; this reference keeps the chain's release from being the last
    // one.
    img.retain();
    PGRasterMoveFilter onImage;
    onImage.inner.setTarget(&img);
    const pgSize s{4, 4};
    onImage.setSize(&s);
    EXPECT_EQ(img.width, 0);

    pgPlot list[1] = {{1, 1, 9}};
    move.plotList(list, 1);
    EXPECT_EQ(list[0].x, 6);  // translated in place
    EXPECT_EQ(t.raster.batches.back()[0].y, 8);
}

TEST(ModifiedRectFilter, GrowsAndIsReadOnce) {
    Target t;
    PGRasterModifiedRect<PGRasterFilter> mod;
    mod.inner.setTarget(&t.raster);
    pgRect out{};
    EXPECT_FALSE(takeModifiedRect(&mod, out));
    const pgPoint p{3, 4};
    mod.plot(&p, 1);
    const pgRect r{10, 10, 2, 2};
    mod.fillRect(&r, 1);
    // The bounds are inclusive: the point gives the minimum (3, 4), the rectangle the maximum 10 +
    // 2 - 1 = 11. Read out, that is 11 - 3 + 1 = 9 wide and 11 - 4 + 1 = 8 high.
    EXPECT_EQ(mod.modifiedRect()->minX, 3);
    EXPECT_EQ(mod.modifiedRect()->minY, 4);
    EXPECT_EQ(mod.modifiedRect()->maxX, 11);
    EXPECT_EQ(mod.modifiedRect()->maxY, 11);
    ASSERT_TRUE(takeModifiedRect(&mod, out));
    expectRect(out, 3, 4, 9, 8);
    EXPECT_FALSE(takeModifiedRect(&mod, out));
    // Reading puts the maximum back far below zero, so the next drawing sets its own bounds
    // instead of growing the old ones.
    EXPECT_EQ(mod.modifiedRect()->maxX, -2147483646);

    const pgPoint c{20, 20};
    // The bounds are the centre minus and plus the radius: 17 to 23, or 2 * 3 + 1 = 7 pixels each
    // way.
    mod.circle(&c, 3, 1);
    ASSERT_TRUE(takeModifiedRect(&mod, out));
    expectRect(out, 17, 17, 7, 7);

    // Text grows the rectangle by its clip rectangle; without one by nothing.
    const pgRect textClip{1, 2, 30, 18};
    mod.drawText("abc", &p, &textClip, 1, nullptr);
    mod.drawText("abc", &p, nullptr, 1, nullptr);
    ASSERT_TRUE(takeModifiedRect(&mod, out));
    expectRect(out, 1, 2, 30, 18);
    EXPECT_EQ(t.raster.calls.back().op, "drawText");
}

TEST(SynchronizedChain, LockIsReentrantAndSharedByTheChain) {
    Target t;
    PGRasterClipSyncModified chain;
    // Lock and modified rectangle sit behind the clip, yet both can be asked for at the outermost
    // filter.
    chain.inner.inner.inner.setTarget(&t.raster);
    *chain.clipRect() = pgRect{0, 0, 100, 100};
    ASSERT_NE(chain.lock(), nullptr);
    ASSERT_NE(chain.modifiedRect(), nullptr);
    // plot takes the same lock again on this thread; one that is not reentrant would hang the test
    // here.
    chain.lock()->lock();
    const pgPoint p{1, 2};
    chain.plot(&p, 1);  // the holder of the lock may draw
    chain.lock()->unlock();
    pgRect out;
    ASSERT_TRUE(takeModifiedRect(&chain, out));
    expectRect(out, 1, 2, 1, 1);
}

// Eight threads draw through clip(sync(modified rect)) while a reader drains
// the modified rectangle: every pixel that reached the image lies in one of
// the rectangles read.
TEST(SynchronizedChain, ReaderSeesEveryDrawnPixel) {
    constexpr int W = 96, H = 64;
    PGImageRGBA img;
    img.retain();
    const pgSize s{W, H};
    img.setSize(&s);
    PGRasterClipSyncModified chain;
    chain.inner.inner.inner.setTarget(&img);
    *chain.clipRect() = pgRect{0, 0, W, H};

    // Written by the reader thread alone until it is joined, then by the last drain on this
    // thread, so it needs no lock.
    std::vector<uint8_t> covered(W * H, 0);
    std::atomic<bool> done{false};
    // Taking the rectangle also empties it, so it must be marked at once: the same area is not
    // reported again.
    auto drain = [&] {
        pgRect r;
        if (!takeModifiedRect(&chain, r)) return;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (x >= 0 && y >= 0 && x < W && y < H) covered[y * W + x] = 1;
    };
    std::thread reader([&] {
        while (!done.load()) drain();
    });
    std::vector<std::thread> painters;
    for (int i = 0; i < 8; ++i) {
        painters.emplace_back([&chain, i] {
            std::mt19937 rng(1234 + i);
            // The range overshoots the 96 x 64 image on all sides, so clipping is at work too.
            std::uniform_int_distribution<int> coord(-20, 110);
            for (int n = 0; n < 300; ++n) {
                // The colours 0xFF000001 to 0xFF000008 differ from the opaque black that the final
                // check takes for an untouched pixel.
                const pgColor c = 0xFF000001u + uint32_t(i);
                const pgPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
                switch (n % 4) {
                case 0: chain.plot(&a, c); break;
                case 1: chain.line(&a, &b, c); break;
                case 2: {
                    // The remainders run from -8 to 8 and from -6 to 6, so empty and negative
                    // sizes go through the chain as well.
                    const pgRect r{a.x, a.y, b.x % 9, b.y % 7};
                    chain.fillRect(&r, c);
                    break;
                }
                default: chain.circle(&a, n % 6, c); break;
                }
            }
        });
    }
    // Keep this order: the reader may stop only after the last painter, and the final drain
    // collects what was drawn since its last look. Draining before the join would have two threads
    // writing covered.
    for (auto& p : painters) p.join();
    done.store(true);
    reader.join();
    drain();
    int drawn = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            pgColor c;
            const pgPoint p{x, y};
            if (img.getPixel(&c, &p) != 0xFF000000u) {
                ++drawn;
                ASSERT_TRUE(covered[y * W + x]) << x << "," << y;
            }
        }
    // Without this, a chain that drew nothing would pass, as the loop above would have nothing to
    // check.
    EXPECT_GT(drawn, 100);
}
