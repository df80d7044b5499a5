// Pixel orders and split modes: every pixel comes exactly once for every
// order, split mode, size and thread count; the pyramid's first levels, the
// bucket grids and the random permutation as documented.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "image/bitmap_templates.h"
#include "render/pixelorders.h"

namespace {

using Pixels = std::vector<std::pair<int32_t, int32_t>>;
using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// Takes every record through the pool on n threads; answers how often each
// pixel came (and counts pixels outside the image).
std::vector<int32_t> drain(pixelserver& s, int32_t w, int32_t h, int32_t threads, int32_t k, int32_t& outside)
{
    SampleRecordPool pool;
    EXPECT_TRUE(pool.init(&s, threads, k));
    pool.reset();
    std::vector<std::atomic<int32_t>> seen(size_t(w) * size_t(h));
    for (auto& c : seen) c.store(0);
    std::atomic<int32_t> out{0};
    std::vector<std::thread> workers;
    for (int32_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            int32_t x, y;
            while (pool.takePixel(t, x, y)) {
                if (x < 0 || y < 0 || x >= w || y >= h) ++out;
                else seen[size_t(y) * size_t(w) + size_t(x)]++;
            }
        });
    for (auto& t : workers) t.join();
    outside = out.load();
    std::vector<int32_t> r;
    for (auto& c : seen) r.push_back(c.load());
    return r;
}

TEST(PixelOrders, EveryOrderAndSplitDeliversEveryPixelOnce)
{
    const int32_t sizes[][2] = {{1, 1}, {7, 5}, {64, 48}, {1920, 1080}};
    for (int32_t order : {1, 2, 3, 4, 5, 6, 7, 8})
        for (int32_t split : {0, 1, 2, 3, 4, 5})
            for (const auto& size : sizes)
                for (int32_t threads : {1, 3, 8}) {
                    // The full-HD frame on the slow paths only once per order.
                    if (size[0] == 1920 && (threads != 8 || (split != 1 && split != 4))) continue;
#if defined(__SANITIZE_THREAD__)
                    // Under ThreadSanitizer its two million pixels take minutes and
                    // meet no interleaving the smaller frames do not; the other
                    // trees check that large frames are covered.
                    if (size[0] == 1920) continue;
#endif
                    SCOPED_TRACE(testing::Message() << "order " << order << " split " << split << " " << size[0]
                                                    << "x" << size[1] << " threads " << threads);
                    PixelOrderSettings s;
                    s.setOrder(order, order == 4 || order == 7 ? 1.0f : 0.0f, order == 7 ? 0.3f : 0.0f);
                    s.splitMode = split;
                    s.a = split == 3 ? 16 : 3;
                    s.b = split == 3 ? 8 : 2;
                    std::unique_ptr<pixelserver> server(createPixelServer(s, size[0], size[1], threads, nullptr));
                    ASSERT_TRUE(server);
                    int32_t outside = 0;
                    const std::vector<int32_t> seen = drain(*server, size[0], size[1], threads, 4, outside);
                    EXPECT_EQ(outside, 0);
                    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 1) << i;
                    EXPECT_EQ(server->remaining(), 0);
                }
}

TEST(PixelOrders, ProgressiveFirstLevels)
{
    pxs_progressive p(8, 8);
    Pixels got;
    std::vector<int32_t> blocks;
    int32_t x, y;
    while (p.hasWork()) {
        p.nextPixel(x, y);
        got.emplace_back(x, y);
        blocks.push_back(p.blockSize());
    }
    ASSERT_EQ(got.size(), 64u);
    const Pixels first{{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    const Pixels second{{2, 0}, {6, 0}, {0, 2}, {2, 2}, {4, 2}, {6, 2},
                                                          {2, 4}, {6, 4}, {0, 6}, {2, 6}, {4, 6}, {6, 6}};
    EXPECT_TRUE(Pixels(got.begin(), got.begin() + 4) == first);
    EXPECT_TRUE(Pixels(got.begin() + 4, got.begin() + 16) == second);
    EXPECT_EQ(blocks[0], 4);
    EXPECT_EQ(blocks[4], 2);
    EXPECT_EQ(blocks[16], 1);
    EXPECT_EQ(PixelSet(got.begin(), got.end()).size(), 64u);

    pxs_progressive one(1, 1);   // block size 1, one pixel
    ASSERT_TRUE(one.hasWork());
    one.nextPixel(x, y);
    EXPECT_EQ(one.blockSize(), 1);
    EXPECT_FALSE(one.hasWork());
    // The record carries the block size.
    pxs_progressive rec(8, 8);
    int32_t r[3];
    rec.next(r, 0);
    EXPECT_EQ(r[2], 4);
}

TEST(PixelOrders, ProgressiveLevelReachedWaitsForEveryThread)
{
    pxs_progressive p(8, 8);
    p.setThreadCount(3);
    EXPECT_FALSE(p.levelReached(4, 0));
    EXPECT_FALSE(p.levelReached(4, 0));   // not below its own level: no news
    EXPECT_FALSE(p.levelReached(4, 2));
    EXPECT_TRUE(p.levelReached(4, 1));
    EXPECT_FALSE(p.levelReached(2, 1));
}

TEST(PixelOrders, BucketGrids)
{
    const struct {
        int32_t mode, a, b, w, h, cols, rows;
    } cases[] = {
        {1, 12, 0, 1920, 1080, 4, 3}, {1, -12, 0, 1920, 1080, 3, 4}, {1, 12, 0, 500, 500, 3, 4},
        {1, 0, 0, 100, 80, 1, 1},     {2, 0, -3, 100, 80, 1, 1},     {3, 64, 64, 100, 100, 2, 2},
        {3, 0, 0, 5, 4, 5, 4},        {2, 10, 10, 3, 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " a " << c.a << " " << c.w << "x" << c.h);
        PixelOrderSettings s;
        std::unique_ptr<pxs_buckets> b(pxs_buckets::create(s, c.mode, c.a, c.b, c.w, c.h, 3, nullptr));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->columns(), c.cols);
        EXPECT_EQ(b->rows(), c.rows);
    }
    PixelOrderSettings s;
    std::unique_ptr<pxs_buckets> b(pxs_buckets::create(s, 3, 64, 64, 100, 100, 2, nullptr));
    const int32_t expect[4][4] = {{0, 0, 64, 64}, {64, 0, 36, 64}, {0, 64, 64, 36}, {64, 64, 36, 36}};
    for (int32_t i = 0; i < 4; ++i) {
        int32_t r[4];
        b->bucketRect(i, r);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(r[k], expect[i][k]) << i;
    }
    // Each thread starts in a bucket of its own and stays inside it.
    int32_t x, y;
    b->nextPixelFor(x, y, 0);
    EXPECT_TRUE(x < 64 && y < 64);
    b->nextPixelFor(x, y, 1);
    EXPECT_TRUE(x >= 64 && y < 64);
}

TEST(PixelOrders, RandomIsAFixedPermutationRebuiltForANewSize)
{
    auto order = [](pxs_random& r) {
        Pixels v;
        int32_t x, y;
        while (r.hasWork()) r.nextPixel(x, y), v.emplace_back(x, y);
        return v;
    };
    pxs_random a(13, 7, 1.0f, 0, nullptr), b(13, 7, 1.0f, 0, nullptr);
    const auto first = order(a);
    EXPECT_EQ(first, order(b));
    EXPECT_EQ(PixelSet(first.begin(), first.end()).size(), size_t(13 * 7));
    Pixels rows;
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 13; ++x) rows.emplace_back(x, y);
    EXPECT_NE(first, rows);
    a.restart();
    EXPECT_EQ(order(a), first);   // restarts replay it
    // A resized grid is a permutation of its own cells.
    a.setSize(4, 3);
    const auto small = order(a);
    ASSERT_EQ(small.size(), 12u);
    for (const auto& p : small) EXPECT_TRUE(p.first < 4 && p.second < 3);
    EXPECT_EQ(PixelSet(small.begin(), small.end()).size(), 12u);
}

TEST(PixelOrders, FloodFollowsTheBitmap)
{
    BitmapFloatRGB* b = new BitmapFloatRGB();
    b->retain();
    ASSERT_TRUE(b->ensureSize(4, 1));
    const float values[4] = {0.5f, 0.1f, 0.9f, 0.3f};
    for (int32_t x = 0; x < 4; ++x) b->setPixelRGB(x, 0, rgb{values[x], values[x], values[x]});
    auto order = [&](int32_t flags) {
        PixelOrderRecord r;
        r.code = 8;
        r.flags = flags;
        r.parameters[0] = 0.0f;   // no jitter
        r.setBitmap(b);
        std::unique_ptr<pixelserver> s(createOrderServer(r, 4, 1, 1, nullptr));
        std::vector<int32_t> xs;
        int32_t x, y;
        while (s->hasWork()) s->nextPixel(x, y), xs.push_back(x);
        return xs;
    };
    EXPECT_EQ(order(2), (std::vector<int32_t>{1, 3, 0, 2}));   // brightness ascending
    EXPECT_EQ(order(3), (std::vector<int32_t>{2, 0, 3, 1}));   // flag 1: the darkest last
    b->release();
}

TEST(PixelOrders, EveryCodeMakesAServer)
{
    for (int32_t code = 0; code <= 8; ++code) {
        std::unique_ptr<pixelserver> s(createPixelServer(code, 5, 4, 4, 2));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->asProgressive() != nullptr, code == 3) << code;
    }
}

// Takes every pixel of a server on one thread, in order.
Pixels sequence(pixelserver& s)
{
    Pixels v;
    int32_t x, y;
    while (s.hasWork()) s.nextPixel(x, y), v.emplace_back(x, y);
    return v;
}

TEST(PixelOrders, WormsGrowFromOneSeedWithoutRepeats)
{
    for (int32_t flags : {0, 2}) {
        for (const auto& size : {std::pair<int32_t, int32_t>{1, 1}, {9, 1}, {31, 17}}) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << " " << size.first << "x" << size.second);
            pxs_worm w(size.first, size.second, 1, flags, nullptr);
            const Pixels got = sequence(w);
            ASSERT_EQ(got.size(), size_t(size.first) * size_t(size.second));
            ASSERT_EQ(PixelSet(got.begin(), got.end()).size(), got.size());
            // One walk: every pixel after the seed borders one delivered before.
            PixelSet done{got[0]};
            for (size_t i = 1; i < got.size(); ++i) {
                const auto& p = got[i];
                const bool borders = done.count({p.first - 1, p.second}) || done.count({p.first + 1, p.second}) ||
                                     done.count({p.first, p.second - 1}) || done.count({p.first, p.second + 1});
                ASSERT_TRUE(borders) << i;
                done.insert(p);
            }
        }
    }
    // The same seed gives the same walk; a restart continues the stream.
    pxs_worm a(20, 10, 1, 0, nullptr), b(20, 10, 1, 0, nullptr), frost(20, 10, 1, 2, nullptr);
    const Pixels first = sequence(a);
    EXPECT_EQ(first, sequence(b));
    EXPECT_NE(first, sequence(frost));
    a.restart();
    const Pixels second = sequence(a);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
}

// A resized worm or ripple order serves every pixel of its new size once,
// bigger or smaller than before (their visited-pixel sets are rebuilt).
TEST(PixelOrders, ResizedWormsAndRipplesServeTheirNewSize)
{
    pxs_worm worm(20, 10, 1, 0, nullptr), frost(20, 10, 1, 2, nullptr);
    pxs_mouseTrail ripples(20, 10, nullptr, 10, 5);
    for (pixelserver* s : std::initializer_list<pixelserver*>{&worm, &frost, &ripples}) {
        for (const auto& size : {std::pair<int32_t, int32_t>{64, 48}, {5, 3}}) {
            SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
            s->setSize(size.first, size.second);
            const Pixels got = sequence(*s);
            ASSERT_EQ(got.size(), size_t(size.first) * size_t(size.second));
            ASSERT_EQ(PixelSet(got.begin(), got.end()).size(), got.size());
            for (const auto& p : got)
                ASSERT_TRUE(p.first >= 0 && p.second >= 0 && p.first < size.first && p.second < size.second);
        }
    }
}

TEST(PixelOrders, WormThreadsStayNearTheirOwnWalks)
{
    // Threads whose walk ran dry take over from the longest one: every
    // thread gets pixels and the whole image comes once.
    pxs_worm w(40, 30, 4, 0, nullptr);
    std::vector<int32_t> perThread(4, 0);
    PixelSet got;
    int32_t x, y;
    for (int32_t k = 0; w.hasWork(); ++k) {
        const int32_t t = k % 4;
        w.nextPixelFor(x, y, t);
        ++perThread[size_t(t)];
        ASSERT_TRUE(got.insert({x, y}).second) << x << "," << y;
    }
    EXPECT_EQ(got.size(), 1200u);
    for (int32_t n : perThread) EXPECT_EQ(n, 300);
}

TEST(PixelOrders, RipplesGrowOutwardFromTheCentre)
{
    const struct {
        int32_t w, h, cx, cy;
    } cases[] = {{1, 1, 0, 0}, {7, 5, 0, 0}, {40, 30, 20, 15}, {64, 48, 63, 47}, {100, 3, 10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " centre " << c.cx << "," << c.cy);
        pxs_mouseTrail m(c.w, c.h, nullptr, c.cx, c.cy);
        const Pixels got = sequence(m);
        ASSERT_EQ(got.size(), size_t(c.w) * size_t(c.h));
        ASSERT_EQ(PixelSet(got.begin(), got.end()).size(), got.size());
        // Rings are drawn outward: no pixel comes after one more than two
        // pixels farther out (a ring's neighbours reach one pixel beyond).
        std::vector<double> d;
        for (const auto& p : got) d.push_back(std::hypot(p.first - c.cx, p.second - c.cy));
        double laterMin = 1e30;
        for (size_t i = d.size(); i-- > 0;) {
            ASSERT_LE(d[i], laterMin + 2.0) << i;
            laterMin = std::min(laterMin, d[i]);
        }
        EXPECT_LE(d[0], 1.0);
    }
    // A moved centre starts its rings at radius 0 around the new point once
    // the pending ring is used up.
    pxs_mouseTrail m(50, 50, nullptr, 0, 0);
    int32_t x, y;
    m.nextPixel(x, y);
    m.moveCentre(40, 40);
    EXPECT_EQ(m.radius(), 0);
    bool near = false;
    for (int32_t k = 0; k < 8 && !near; ++k) {
        m.nextPixel(x, y);
        near = std::abs(x - 40) <= 1 && std::abs(y - 40) <= 1;
    }
    EXPECT_TRUE(near);
    // A ring larger than the pending stack comes whole over several refills.
    pxs_mouseTrail big(2000, 2000, nullptr, 1000, 1000);
    PixelSet seen;
    for (int32_t k = 0; k < 200000; ++k) {
        big.nextPixel(x, y);
        ASSERT_TRUE(seen.insert({x, y}).second);
    }
    EXPECT_LT(big.radius(), 260);
}

}  // namespace
