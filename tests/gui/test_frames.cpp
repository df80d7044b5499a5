// Frames, frame buffers, responders, timers, key time counters and the
// preview-frame interface, without a window system.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "gui/frame.h"
#include "gui/linux/platform_linux.h"
#include "gui/linux/x11frame.h"
#include "gui/pxframe.h"
#include "gui/pxpgframe.h"
#include "gui/rasterfilter.h"
#include "gui/responder.h"

namespace {

// A platform whose clock the test sets.
struct TestClock : MultLinux {
    int32_t clock() override { return now; }
    int32_t now = 0;
};

// A frame with the toolkit's generic behaviour and nothing on screen.
struct PlainFrame : PGFrame {
    explicit PlainFrame(PGThread* t = nullptr) : PGFrame(t) {}
};

struct CountingResponder : PGResponder {
    void timer(PGTimer*) override { ++ticks; }
    void closeRequest() override { ++closes; }
    void key(int32_t code, bool pressed) override { keys.push_back(pressed ? code : -code); }
    std::atomic<int> ticks{0};
    int closes = 0;
    std::vector<int32_t> keys;
};

// A preview frame whose events the test queues.
struct ScriptedFrame : PXFrame {
    using PXFrame::PXFrame;
    void nextEvent(PXInputEvent* e) override {
        if (next < events.size())
            *e = events[next++];
        else
            e->kind = 0;
    }
    std::vector<PXInputEvent> events;
    size_t next = 0;
};

}  // namespace

TEST(FrameBase, StartsEmptyAt40_40) {
    PlainFrame f;
    EXPECT_EQ(f.size.width, 0);
    EXPECT_EQ(f.size.height, 0);
    EXPECT_EQ(f.position.x, 40);
    EXPECT_EQ(f.position.y, 40);
    EXPECT_EQ(f.windowFlags, 0u);
    EXPECT_EQ(f.bufferFlags, 0u);
    EXPECT_EQ(f.state, 4u);
    const pgSize same{0, 0};
    EXPECT_FALSE(f.setSize(&same));
}

TEST(FrameBuffer, FlagsChooseTheFilters) {
    struct Case {
        uint32_t flags;
        bool lock, modified, clip, offset;
    };
    const Case cases[] = {
        {0x1E, true, true, true, true},    // move(clip(sync(modified)))
        {0x0C, false, true, true, false},  // clip(modified), no lock
        {0x02, true, false, false, false},
        {0x00, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        PlainFrame f;
        PGImageRGBA* img = new PGImageRGBA();
        img->retain();
        const pgSize s{300, 200};
        PGFrameBuffer* fb = f.makeFrameBuffer(c.flags, &s, img);
        ASSERT_NE(fb, nullptr);
        fb->retain();
        EXPECT_EQ(fb->lock != nullptr, c.lock);
        EXPECT_EQ(fb->modified != nullptr, c.modified);
        EXPECT_EQ(fb->clip != nullptr, c.clip);
        EXPECT_EQ(fb->offset != nullptr, c.offset);
        if (c.clip) {
            EXPECT_EQ(fb->clip->width, 300);
            EXPECT_EQ(fb->clip->height, 200);
        }
        EXPECT_EQ(img->width, 300);
        if (c.flags == 0x1E) {
            // The move filter is outermost, the combined chain inside it.
            auto* move = dynamic_cast<PGRasterMove<PGRasterFilter>*>(fb->raster);
            ASSERT_NE(move, nullptr);
            EXPECT_NE(dynamic_cast<PGRasterClipSyncModified*>(move->inner.target()), nullptr);
        }
        fb->release();
        img->release();
    }
}

TEST(FrameTimers, TableGrowsOneTwoFourAndStopSkipsFreeSlots) {
    PlainFrame f;
    std::vector<PGTimer*> timers;
    const uint64_t capacities[] = {1, 2, 4};
    for (uint64_t cap : capacities) {
        PGTimer* t = f.newTimer();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(f.timerCapacity(), cap);
        timers.push_back(t);
    }
    EXPECT_FALSE(f.timerSlotUsed(3));
    f.stopTimers();  // a free fourth slot is skipped, not dereferenced

    // A timer whose index names no used slot is dropped and nothing else goes.
    PGThreadTimer stray(&f);
    stray.refCount = int64_t(0xC000000000000000ull);
    stray.index = 3;
    f.removeTimer(&stray);
    stray.index = 1000;
    f.removeTimer(&stray);
    stray.index = -1;
    EXPECT_TRUE(f.timerSlotUsed(0) && f.timerSlotUsed(1) && f.timerSlotUsed(2));
}

TEST(FrameEvents, CloseRequestOnlyWithoutFlag1AndResizeOnlyWithFlag8) {
    PlainFrame f;
    auto* r = new CountingResponder();
    f.setResponder(r);
    f.closeEvent();
    EXPECT_EQ(r->closes, 1);
    f.windowFlags = 1;
    f.closeEvent();
    EXPECT_EQ(r->closes, 1);

    const pgSize s{120, 80};
    f.resizeEvent(&s);
    EXPECT_EQ(f.size.width, 0);
    f.windowFlags = 8;
    f.resizeEvent(&s);
    EXPECT_EQ(f.size.width, 120);
}

TEST(FrameEvents, DefaultCloseRequestEndsTheThreadsLoop) {
    MultLinux lx;
    PGLinuxThread thread(lx.pgBase());
    thread.refCount = int64_t(0xC000000000000000ull);
    PlainFrame f(&thread);
    f.closeEvent();  // the default responder quits the loop of the frame's thread
    // The loop ends by itself: the join returns. A loop the request did not
    // end would hang here, and ctest's time-out reports that.
    std::thread loop([&] { thread.loop->run(); });
    loop.join();
}

TEST(FrameEvents, MouseRecordsCarryChangesAndRawSumsClamp) {
    struct Recorder : PGResponder {
        void mouse(const pgMouseEvent* e) override { last = *e; }
        void rawMouse(const pgMouseEvent* e) override { raw = *e; }
        pgMouseEvent last{}, raw{};
    };
    PlainFrame f;
    auto* r = new Recorder();
    f.setResponder(r);
    const pgPointerState a{10, 5, {1, 0, 0}};
    f.mouseEvent(&a);
    EXPECT_EQ(r->last.dx, 10);
    EXPECT_EQ(r->last.changes[0], 1);
    const pgRawChange up{3, -2, {-1, 0, 1}};
    f.rawMouseEvent(&up);  // left released while up: stays 0
    EXPECT_EQ(r->raw.x, 3);
    EXPECT_EQ(r->raw.y, -2);
    EXPECT_EQ(r->raw.buttons[0], 0);
    EXPECT_EQ(r->raw.buttons[2], 1);
}

TEST(KeyTimeCounter, TimesUpAndDownOnTheTestClock) {
    TestClock p;
    PGKeyTimeCounter c(&p, 256);
    p.now = 1000;
    c.setKey(65, true);
    c.setKey(65, true);  // same state: nothing changes
    EXPECT_EQ(c.entries[65].since, 1000);
    p.now = 1600;
    c.setKey(65, false);
    EXPECT_EQ(c.entries[65].up, 1000);
    EXPECT_EQ(c.entries[65].down, 600);

    const uint32_t keys[] = {65, 0};
    PGKeyTimeInfo info(keys);
    ASSERT_EQ(info.count, 1);
    p.now = 2000;
    info.fill(&c);
    EXPECT_EQ(info.results[0].currentUp, 1400);
    EXPECT_EQ(info.results[0].currentDown, 600);
    EXPECT_EQ(info.results[0].previousUp, 1400);
    EXPECT_EQ(info.results[0].previousDown, 600);

    // Codes outside the counter are ignored, not written.
    c.setKey(256, true);
    c.setKey(-1, true);
    c.setKey(100000, true);
}

TEST(ThreadTimer, OneShotFiresOnceAndNothingAfterStop) {
    MultLinux lx;
    PGLinuxThread thread(lx.pgBase());
    thread.refCount = int64_t(0xC000000000000000ull);
    PlainFrame f(&thread);
    auto* r = new CountingResponder();
    f.setResponder(r);

    // The timer's own thread, kept past the timer's stop.
    auto timerThread = [](PGTimer* t) {
        PGThread* th = static_cast<PGThreadTimer*>(t)->job->thread;
        th->retain();
        return th;
    };
    // Polls for an event that must come, without a limit: one that never
    // comes hangs, and ctest's time-out reports it.
    auto waitUntil = [](const std::function<bool()>& happened) {
        while (!happened()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };

    // A one-shot's thread ends by itself after its tick: once it has, no
    // second tick can come, so the count is final.
    PGTimer* once = f.newTimer();
    ASSERT_TRUE(once->start(50, false));
    PGThread* onceThread = timerThread(once);
    waitUntil([&] { return onceThread->finished.count() > 0; });   // a one-shot that kept ticking hangs here
    EXPECT_EQ(r->ticks.load(), 1);
    once->stop();
    EXPECT_FALSE(onceThread->workerRunning());
    onceThread->release();

    // Stopping a repeating timer joins its thread: nothing can tick after.
    PGTimer* rep = f.newTimer();
    ASSERT_TRUE(rep->start(5, true));
    PGThread* repThread = timerThread(rep);
    waitUntil([&] { return r->ticks.load() >= 4; });
    rep->stop();
    EXPECT_FALSE(repThread->workerRunning()) << "stop returned before the timer's thread had ended";
    repThread->release();
    const int after = r->ticks.load();

    // Stop right after start, while the thread still sleeps before its
    // first tick, waits for that thread as well.
    ASSERT_TRUE(rep->start(200, true));
    repThread = timerThread(rep);
    rep->stop();
    EXPECT_FALSE(repThread->workerRunning()) << "stop returned before the timer's thread had ended";
    repThread->release();
    EXPECT_EQ(r->ticks.load(), after);
}

TEST(PreviewBase, DefaultFrameIsHeldUntilReleased) {
    MultLinux lx;
    PXBase* base = lx.pxBase();
    ASSERT_NE(base, nullptr);
    PXFrame* a = base->defaultFrame();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(base->defaultFrame(), a);
    EXPECT_EQ(a->windowFlags & 0x10, 0x10u);
    base->releaseDefaultFrame();
    PXFrame* b = base->defaultFrame();
    EXPECT_NE(b, nullptr);
}

TEST(PreviewFrame, GenericBehaviourAndOpenTwice) {
    MultLinux lx;
    PXBase base(&lx);
    PXFrame f(&base);
    int32_t pos[2] = {7, 7};
    f.pointerPosition(pos);
    EXPECT_EQ(pos[0], 0);
    EXPECT_TRUE(f.isActive());
    EXPECT_FALSE(f.takeCloseRequest());
    PXInputEvent e{5, 5, 5, 5};
    f.nextEvent(&e);
    EXPECT_EQ(e.kind, 0);

    f.resize(32, 16);
    ASSERT_TRUE(f.open());
    PGFrameBuffer* fb = f.frameBuffer;
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.frameBuffer, fb);
    ASSERT_NE(f.raster(), nullptr);
    f.close();
    EXPECT_FALSE(f.isOpen());
}

TEST(InputCounters, QueueKeepsTheNewestAndReopenZeroes) {
    TestClock p;
    PXBase base(&p);
    ScriptedFrame f(&base);
    ASSERT_TRUE(f.open());
    PXInputCounters* c = f.inputCounters();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nextKey(), 0);

    // 128 presses: the newest 127 are kept, the oldest dropped.
    for (int i = 0; i < 128; ++i) f.events.push_back(PXInputEvent{1, i, 0, 1});
    f.events.push_back(PXInputEvent{1, 200, 0, 0});  // a release is counted, not queued
    f.events.push_back(PXInputEvent{2, 7, 0, 1});    // a button outside the counter is ignored
    p.now = 100;
    f.inputCounters();
    EXPECT_EQ(c->heldKey, 0);
    std::vector<int32_t> got;
    for (int32_t k; (k = c->nextKey()) != 0;) got.push_back(k);
    ASSERT_EQ(got.size(), 127u);
    EXPECT_EQ(got.front(), 1);
    EXPECT_EQ(got.back(), 127);
    EXPECT_EQ(c->keys->entries[5].state, 1);

    f.events.push_back(PXInputEvent{1, 9, 0, 1});
    f.inputCounters();
    p.now = 500;
    f.close();
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.inputCounters(), c);
    EXPECT_EQ(c->nextKey(), 0);
    EXPECT_EQ(c->keys->entries[5].state, 0);
    EXPECT_EQ(c->keys->entries[5].down, 0);
    EXPECT_EQ(c->keys->entries[5].since, 500);
}

TEST(PreviewFrameThread, RawButtonsQueueLeftMiddleRight) {
    PXFrameThread t(nullptr);
    pgMouseEvent e{};
    e.x = 3;
    e.y = 4;
    e.changes[0] = e.changes[1] = e.changes[2] = 1;
    t.rawEvent(&e);
    e.changes[0] = e.changes[2] = 0;
    e.changes[1] = -1;
    t.pointerEvent(&e);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (PXInputEvent ev{}; t.queue.pop(ev);) got.emplace_back(ev.kind * 10 + ev.code, ev.pressed);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{30, 1}, {31, 1}, {32, 1}, {21, 0}}));
    EXPECT_EQ(t.raw[0], 3);
    EXPECT_EQ(t.pointer[1], 4);
}

TEST(X11Images, SameSizeKeepsPixelsAndRgbReadsOpaque) {
    PGX11ImageRGBA img;
    const pgSize s{4, 3};
    img.setSize(&s);
    const pgPoint at{2, 1};
    img.plot(&at, 0x80112233);
    img.setSize(&s);
    pgColor c = 0;
    EXPECT_EQ(img.getPixel(&c, &at), 0x80112233u);
    const pgSize other{5, 3};
    img.setSize(&other);
    EXPECT_EQ(img.getPixel(&c, &at), 0xFF000000u);

    PGX11ImageRGB rgb;
    rgb.setSize(&s);
    rgb.plot(&at, 0x00112233);
    EXPECT_EQ(rgb.getPixel(&c, &at), 0xFF112233u);
}
