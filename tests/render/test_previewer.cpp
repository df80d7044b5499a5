// The previewer's worker machine on mock modes, without a scene or window:
// state transitions, change notification, level and time conditions on a
// test clock, failed starts, asynchronous renders and a stress of cycles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/threads.h"
#include "geometry/raycontext.h"
#include "render/previewer.h"

namespace {

// A mode of `passes` passes, each `units` work calls long (shared by all
// workers); its level is its pass (capped by `top`). units < 0: endless.
class MockMode final : public PvMode {
public:
    MockMode(int32_t passes, int32_t units, int32_t threads, int32_t top = 3)
        : passes(passes), units(units), threads(threads), top(top)
    {
    }
    int32_t level() override { return std::min(pass.load(), top); }
    int32_t maxLevel() const override { return top; }
    const char* name() const override { return "mock"; }
    int32_t maxThreads() override { return threads; }
    bool update() override
    {
        updatedWith = dirty;
        dirty = 0;
        ++updates;
        if (failUpdate) return false;
        if (updatedWith & dirtyRestart) {
            pass.store(0);
            left.store(units);
        }
        return true;
    }
    bool work(int32_t, TraceState&) override
    {
        ++calls;
        if (units < 0) return true;
        return left.fetch_sub(1) > 0;
    }
    bool nextPass() override
    {
        if (pass.load() + 1 >= passes) return false;
        pass.fetch_add(1);
        left.store(units);
        return true;
    }

    int32_t passes, units, threads, top;
    std::atomic<int32_t> left{0};
    std::atomic<int64_t> calls{0};
    uint32_t updatedWith = 0;
    int32_t updates = 0;
    bool failUpdate = false;
};

class MockHost final : public PreviewerHost {
public:
    explicit MockHost(EasyThreadsGroup* group) : group(group) {}
    void collectModes(std::vector<PvMode*>& out) override { out = modes; }
    int32_t threadCount() override { return 4; }
    uint32_t clockMs() override { return now.load(); }
    bool startThreads(ez_runable* job, LightSemaphore* done, int32_t first, int32_t n) override
    {
        if (refuse) return false;
        started += n;
        return group->startDetached(job, done, first, n);
    }
    void bindTraceState(TraceState& state, int32_t worker) override { state.threadIndex = worker; }
    void updateAnimation() override { ++animations; }

    EasyThreadsGroup* group;
    std::vector<PvMode*> modes;
    std::atomic<uint32_t> now{1000};
    std::atomic<int32_t> started{0};
    int32_t animations = 0;
    bool refuse = false;
};

class PreviewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = newThreadGroup();
        auto h = std::make_unique<MockHost>(group);
        host = h.get();
        previewer = std::make_unique<Previewer>(std::move(h));
    }
    void TearDown() override
    {
        previewer.reset();   // stops and waits for every worker
        delete group;
    }
    MockMode* addMode(int32_t passes, int32_t units, int32_t threads, int32_t top = 3)
    {
        modes.push_back(std::make_unique<MockMode>(passes, units, threads, top));
        modes.back()->attach(nullptr, previewer.get());
        host->modes.push_back(modes.back().get());
        return modes.back().get();
    }
    // Pauses with a condition that holds once the mode reached a level.
    void waitForLevel(MockMode* m, int32_t level)
    {
        Previewer::InterruptLevelTimeCondition c(m, level, 0, [this] { return host->clockMs(); });
        previewer->notifyChange(0, 0, &c);
    }

    EasyThreadsGroup* group = nullptr;
    MockHost* host = nullptr;
    std::unique_ptr<Previewer> previewer;
    std::vector<std::unique_ptr<MockMode>> modes;
};

TEST_F(PreviewerTest, StatesFollowStartPauseResumeAndStop)
{
    MockMode* m = addMode(3, -1, 3);   // never finishes on its own
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    ASSERT_TRUE(previewer->start());
    EXPECT_EQ(previewer->state(), Previewer::stateRunning);
    EXPECT_EQ(previewer->workers(), 3);
    EXPECT_EQ(previewer->modeCount(), 1);

    previewer->pause(nullptr, true);
    EXPECT_EQ(previewer->state(), Previewer::statePaused);
    EXPECT_EQ(previewer->modeCount(), 0);   // collected again at the next start
    const int64_t callsWhilePaused = m->calls.load();
    EXPECT_EQ(m->calls.load(), callsWhilePaused);

    ASSERT_TRUE(previewer->start());   // resumes the same workers
    EXPECT_EQ(previewer->state(), Previewer::stateRunning);
    EXPECT_EQ(host->started.load(), 3);
    EXPECT_EQ(m->updates, 2);

    previewer->stop();
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(previewer->workers(), 0);

    // Stop from paused; a pause signal completes at the next start.
    ASSERT_TRUE(previewer->start());
    previewer->pauseSignal();
    EXPECT_EQ(previewer->state(), Previewer::stateRunning);
    ASSERT_TRUE(previewer->start());
    EXPECT_EQ(previewer->state(), Previewer::stateRunning);
    previewer->notifyChange(0, 0);
    EXPECT_EQ(previewer->state(), Previewer::statePaused);
    previewer->stop();
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(host->started.load(), 6);
}

TEST_F(PreviewerTest, ModesRunTheirPassesInLockStepThenIdle)
{
    MockMode* a = addMode(3, 50, 4);
    MockMode* b = addMode(2, 10, 2);
    ASSERT_TRUE(previewer->start());
    waitForLevel(a, 2);   // a's last pass is 2; it pauses there
    EXPECT_EQ(a->pass.load(), 2);
    EXPECT_EQ(b->pass.load(), 1);
    EXPECT_EQ(previewer->state(), Previewer::statePaused);
    previewer->stop();
}

TEST_F(PreviewerTest, ChangesWhileStoppedAreOnlyRecorded)
{
    MockMode* m = addMode(1, 1, 1);
    previewer->notifyChange(0x11, 0);
    previewer->notifyChange(0x4, 1);
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(previewer->dirtyBits(), 0x15u);
    EXPECT_EQ(m->updates, 0);
    m->dirty = 0;
    ASSERT_TRUE(previewer->start());
    EXPECT_EQ(m->updatedWith, 0x15u);
    EXPECT_EQ(previewer->dirtyBits(), 0u);
    previewer->stop();
}

TEST_F(PreviewerTest, StopRequestStopsAPausedPreviewer)
{
    addMode(2, -1, 2);
    ASSERT_TRUE(previewer->start());
    previewer->notifyChange(0, 0);
    ASSERT_EQ(previewer->state(), Previewer::statePaused);
    previewer->notifyChange(0, 1);
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    // A stop for good ends automatic restarts until an explicit start.
    ASSERT_TRUE(previewer->start());
    previewer->notifyChange(0, 2);
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_TRUE(previewer->autoRestart());
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    ASSERT_TRUE(previewer->start());
    EXPECT_EQ(previewer->state(), Previewer::stateRunning);
    previewer->stop();
}

TEST_F(PreviewerTest, LevelConditionsCapAtFiveAndHoldAtTheLevelOrTheDeadline)
{
    MockMode m(1, 0, 1, 5);
    auto clock = [this] { return host->clockMs(); };
    Previewer::InterruptLevelTimeCondition nine(&m, 9, 0, clock);
    EXPECT_EQ(nine.level, 5);
    EXPECT_FALSE(nine.shouldInterrupt());
    m.pass.store(5);
    EXPECT_TRUE(nine.shouldInterrupt());

    // With a time limit, whichever comes first: the level (here reached
    // long before the 2 s are up) or the limit (level 2 is not reached).
    m.pass.store(1);
    Previewer::InterruptLevelTimeCondition timed(&m, 1, 2000, clock);
    EXPECT_TRUE(timed.shouldInterrupt());
    Previewer::InterruptLevelTimeCondition higher(&m, 2, 2000, clock);
    EXPECT_FALSE(higher.shouldInterrupt());
    host->now += 1999;
    EXPECT_FALSE(higher.shouldInterrupt());
    m.pass.store(2);
    EXPECT_TRUE(higher.shouldInterrupt());
    m.pass.store(1);
    host->now += 1;
    EXPECT_TRUE(higher.shouldInterrupt());

    // Across the clock's wrap.
    host->now = 0xFFFFFF00u;
    Previewer::InterruptLevelTimeCondition wrapping(&m, 2, 0x200, clock);
    EXPECT_FALSE(wrapping.shouldInterrupt());
    host->now = 0x100u;
    EXPECT_TRUE(wrapping.shouldInterrupt());

    // A level out of the mode's reach holds at the deadline, never before.
    MockMode low(1, 0, 1, 3);
    low.pass.store(3);
    Previewer::InterruptLevelTimeCondition unreachable(&low, 5, 500, clock);
    EXPECT_FALSE(unreachable.shouldInterrupt());
    host->now += 500;
    EXPECT_TRUE(unreachable.shouldInterrupt());
}

TEST_F(PreviewerTest, AWaitForAnUnreachableLevelEndsAtItsTimeLimit)
{
    MockMode* m = addMode(1, -1, 2, 3);   // works forever, never above level 3
    ASSERT_TRUE(previewer->start());
    Previewer::InterruptLevelTimeCondition c(m, 5, 3000, [this] { return host->clockMs(); });
    std::thread clockHand([&] {
        // Move time on once the workers have been at it.
        while (m->calls.load() < 100) std::this_thread::yield();
        host->now += 3000;
    });
    previewer->notifyChange(0, 0, &c);
    clockHand.join();
    EXPECT_EQ(previewer->state(), Previewer::statePaused);
    previewer->stop();
}

// A level condition that counts how often it was asked.
class CountedCondition final : public Previewer::InterruptLevelTimeCondition {
public:
    using InterruptLevelTimeCondition::InterruptLevelTimeCondition;
    bool shouldInterrupt() override
    {
        ++asked;
        return InterruptLevelTimeCondition::shouldInterrupt();
    }
    std::atomic<int64_t> asked{0};
};

// Runs the wait for c (on the workers, or on the calling thread) while
// another thread moves the clock on by `advance` once the preview is
// finished and the held wait has asked its condition three more times.
void waitWhileTheClockPasses(Previewer& previewer, MockHost& host, MockMode& m, CountedCondition& c,
                             uint32_t advance, bool synchronous)
{
    std::atomic<bool> returned{false};
    std::thread clockHand([&] {
        // The preview is finished once the pass counter went past the
        // mode's last pass; a held wait keeps asking its condition after that.
        while (!returned.load() && (m.pass.load() < 1 || previewer.passCounter() < 2)) std::this_thread::yield();
        const int64_t base = c.asked.load();
        while (!returned.load() && c.asked.load() < base + 3) std::this_thread::yield();
        if (!returned.load()) host.now += advance;
    });
    if (synchronous) {
        EXPECT_TRUE(previewer.runSynchronously(&c));
    } else {
        previewer.notifyChange(0, 0, &c);
    }
    returned = true;
    clockHand.join();
}

// Level 1 is reached after the first pass, long before the time limit: the
// wait (on the workers, or on the calling thread) ends there, on a clock that
// does not move. The clock hand moves time past the limit only for a wait
// that is still held after its condition was asked a thousand times, far
// more than the few asks of the workers' passes.
TEST_F(PreviewerTest, AWaitWithATimeLimitEndsOnceTheLevelIsReached)
{
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "on the workers");
        modes.clear();
        host->modes.clear();
        MockMode* m = addMode(2, 5, 2, 1);
        if (!synchronous) {
            ASSERT_TRUE(previewer->start());
        }
        const uint32_t limitAt = host->clockMs() + 100000;
        CountedCondition c(m, 1, 100000, [this] { return host->clockMs(); });
        std::atomic<bool> returned{false};
        std::thread clockHand([&] {
            while (!returned.load() && c.asked.load() < 1000) std::this_thread::yield();
            if (!returned.load()) host->now += 100000;
        });
        if (synchronous) EXPECT_TRUE(previewer->runSynchronously(&c));
        else previewer->notifyChange(0, 0, &c);
        returned = true;
        clockHand.join();
        EXPECT_LT(host->clockMs(), limitAt) << "the wait held on after the level was reached";
        EXPECT_GE(m->level(), 1);
        EXPECT_EQ(previewer->state(), synchronous ? Previewer::stateStopped : Previewer::statePaused);
        previewer->stop();
    }
}

// The mode ends its passes at level 1 though it could show 3: once the time
// limit has passed, nothing can turn the wait any more, and it ends.
TEST_F(PreviewerTest, AWaitForALevelTheFinishedModeMissedEndsAtItsTimeLimit)
{
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "on the workers");
        modes.clear();
        host->modes.clear();
        MockMode* m = addMode(2, 5, 2, 3);
        if (!synchronous) {
            ASSERT_TRUE(previewer->start());
        }
        CountedCondition c(m, 3, 1000, [this] { return host->clockMs(); });
        waitWhileTheClockPasses(*previewer, *host, *m, c, 1000, synchronous);
        EXPECT_EQ(m->level(), 1);
        EXPECT_EQ(previewer->state(), synchronous ? Previewer::stateStopped : Previewer::statePaused);
        previewer->stop();
    }
}

TEST_F(PreviewerTest, SynchronousRunEndsStoppedAtItsLevel)
{
    MockMode* m = addMode(4, 20, 3);
    Previewer::InterruptLevelTimeCondition c(m, 2, 0, [this] { return host->clockMs(); });
    ASSERT_TRUE(previewer->runSynchronously(&c));
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_GE(m->level(), 2);
    EXPECT_EQ(host->started.load(), 2);   // the caller was worker 0
    // The run asked for no automatic restart.
    EXPECT_TRUE(previewer->autoRestart());
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
}

TEST_F(PreviewerTest, AnimationModeMovesTheSceneBeforeEachStartWithModes)
{
    previewer->flags.fetch_or(Previewer::flagAnimation);
    EXPECT_TRUE(previewer->start());
    EXPECT_EQ(host->animations, 0);   // no modes: nothing to show it in
    addMode(1, 1, 1);
    ASSERT_TRUE(previewer->start());
    EXPECT_EQ(host->animations, 1);
    previewer->stop();
    previewer->flags.fetch_and(~Previewer::flagAnimation);
    ASSERT_TRUE(previewer->start());
    EXPECT_EQ(host->animations, 1);
    previewer->stop();
}

TEST_F(PreviewerTest, WithoutModesNothingRuns)
{
    EXPECT_TRUE(previewer->start());
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(host->started.load(), 0);
    previewer->notifyChange(0x1f, 0);
    previewer->stop();
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
}

TEST_F(PreviewerTest, FailedStartsLeaveTheStateStoppedAndTheModesFreed)
{
    MockMode* m = addMode(1, 1, 2);
    host->refuse = true;
    EXPECT_FALSE(previewer->start());
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(previewer->modeCount(), 0);
    EXPECT_EQ(previewer->workers(), 0);
    previewer->stop();   // nothing to wait for

    host->refuse = false;
    m->failUpdate = true;
    EXPECT_FALSE(previewer->start());
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(previewer->modeCount(), 0);
    m->failUpdate = false;
    ASSERT_TRUE(previewer->start());
    previewer->stop();
}

// A render that runs until the previewer asks it to stop.
class WaitingRender final : public Previewer::Process {
public:
    explicit WaitingRender(std::atomic<int32_t>& events) : events(events) {}
    void run() override
    {
        events += 1;
        while (!previewer->shouldInterrupt()) std::this_thread::yield();
    }
    bool requestStop() override { return previewer->setCommand(Previewer::cmdStop, nullptr), false; }
    void begin() override { events += 10; }
    void finish() override { events += 100; }
    std::atomic<int32_t>& events;
};

TEST_F(PreviewerTest, AsynchronousRenderRunsOnItsOwnThreadUntilStopped)
{
    std::atomic<int32_t> events{0};
    ASSERT_TRUE(previewer->attachAsyncRenderer(new WaitingRender(events)));
    EXPECT_TRUE(previewer->asyncRunning());
    EXPECT_TRUE(previewer->start());   // the render keeps the thread
    while (events.load() < 11) std::this_thread::yield();
    previewer->notifyChange(0x11, 0);   // any change stops the render
    EXPECT_EQ(events.load(), 111);
    EXPECT_FALSE(previewer->asyncRunning());
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);

    host->refuse = true;
    EXPECT_FALSE(previewer->attachAsyncRenderer(new WaitingRender(events)));
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_EQ(events.load(), 221);   // begun and finished, never run
}

// A render that changes the scene on its own thread (an animated scene
// moving its objects) while it runs.
class EditingRender final : public Previewer::Process {
public:
    void run() override { previewer->notifyChange(0x11, 0); }
    bool requestStop() override { return previewer->setCommand(Previewer::cmdStop, nullptr), false; }
};

TEST_F(PreviewerTest, ARenderChangingTheSceneOnItsThreadDoesNotWaitForItself)
{
    ASSERT_TRUE(previewer->attachAsyncRenderer(new EditingRender));
    previewer->stop();   // returns once the render has ended by itself
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
    EXPECT_FALSE(previewer->asyncRunning());
}

// A thousand start, change, pause and restart cycles end with the previewer
// stopped. A lost wake-up would hang here; ctest's own time-out reports that,
// since no fixed wall-time bound holds on a loaded machine.
TEST_F(PreviewerTest, ThousandCyclesEndStopped)
{
    addMode(3, 30, 3);
    addMode(2, -1, 2);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(previewer->start());
        switch (i % 4) {
        case 0: previewer->notifyChange(0x11, 0); break;
        case 1: previewer->pauseSignal(); break;
        case 2: previewer->notifyChange(0x4, 1); break;
        default: previewer->pause(nullptr, true); break;
        }
        ASSERT_TRUE(previewer->autoRestart());
        if (i % 3 == 0) previewer->stop();
    }
    previewer->stop();
    EXPECT_EQ(previewer->state(), Previewer::stateStopped);
}

}  // namespace
