// Scene maintenance: the cycle barrier, the requests of worker 0, and
// workers leaving while others still request cycles. A lost participant
// shows as a hang, which ctest's own time-out reports: no fixed wall-time
// bound holds on a loaded machine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "render/maintenance.h"

namespace {

// Runs f on a thread of its own and joins it.
template <class F>
void onOwnThread(F f)
{
    std::thread t(f);
    t.join();
}

struct FakeTree {
    std::atomic<bool> dirty{false};
    std::atomic<int32_t> maintained{0};
};
bool needs(void* t) { return static_cast<FakeTree*>(t)->dirty.load(); }
void maintain(void* t, int32_t)
{
    auto* tree = static_cast<FakeTree*>(t);
    tree->dirty.store(false);
    tree->maintained.fetch_add(1);
}

TEST(ThreadBarrier, TheStepRunsAloneAndAllSeeItsResult)
{
    onOwnThread([] {
        for (int32_t n : {1, 2, 5}) {
            ThreadBarrier b(n);
            std::atomic<int32_t> inside{0};
            std::atomic<bool> overlap{false};
            std::vector<std::thread> pool;
            std::atomic<int32_t> wrong{0};
            for (int32_t t = 0; t < n; ++t)
                pool.emplace_back([&] {
                    for (int32_t round = 0; round < 200; ++round) {
                        inside.fetch_add(1);
                        const int32_t r = b.arrive([&] {
                            if (inside.load() != n) overlap.store(true);
                            inside.store(0);
                            return round;
                        });
                        if (r != round) wrong.fetch_add(1);
                    }
                });
            for (auto& t : pool) t.join();
            EXPECT_FALSE(overlap.load()) << n;
            EXPECT_EQ(wrong.load(), 0) << n;
        }
    });
}

TEST(SceneMaintenance, UnboundWithoutItemsAndRequestsOnlyFromWorkerZero)
{
    SceneMaintenance empty;
    {
        SceneMaintenanceLock lock;
        lock.acquire(0, &empty, 4);
        EXPECT_FALSE(lock.bound());
        EXPECT_FALSE(lock.check());
    }   // leaving an unbound lock never waits

    FakeTree clean;
    SceneMaintenance s;
    s.setItems({MaintenanceItem{&clean, needs, maintain}});
    s.checkInterval = 3;
    onOwnThread([&] {
        SceneMaintenanceLock lock3;
        lock3.acquire(3, &s, 1);
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(lock3.check());
        EXPECT_EQ(s.requestCounter.load(), 0);   // index 3 never counts
    });
    EXPECT_EQ(s.participants.load(), 0);
    onOwnThread([&] {
        SceneMaintenanceLock lock;
        lock.acquire(0, &s, 1);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(lock.check());
        EXPECT_EQ(s.requestCounter.load(), 3);
        EXPECT_FALSE(lock.check());               // the scan: nothing to compact
        EXPECT_EQ(s.requestCounter.load(), 0);
        clean.dirty.store(true);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(lock.check());
        EXPECT_EQ(s.requestCounter.load(), -1);
        EXPECT_TRUE(lock.check());
        lock.runCycle();                          // one worker: completes at once
        EXPECT_EQ(clean.maintained.load(), 1);
        EXPECT_EQ(s.requestCounter.load(), 0);
    });
}

// Workers of different lengths check after every unit; cycles come often.
void runWorkers(int32_t workers, bool forceLeaveRace)
{
    FakeTree trees[3];
    SceneMaintenance s;
    s.setItems({MaintenanceItem{&trees[0], needs, maintain}, MaintenanceItem{&trees[1], needs, maintain},
                MaintenanceItem{&trees[2], needs, maintain}});
    s.checkInterval = 2;
    // The leaver dawdles after each cycle it joined, so that the others can
    // finish and leave meanwhile.
    if (forceLeaveRace) s.afterLeaveCycle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    std::vector<std::thread> pool;
    for (int32_t t = 0; t < workers; ++t)
        pool.emplace_back([&, t] {
            SceneMaintenanceLock lock;
            lock.acquire(t, &s, workers);
            // Worker 0 leaves first (right after a cycle it requested);
            // the others work longer.
            const int32_t units = t == 0 ? 20 : 200 + 37 * t;
            for (int32_t u = 0; u < units; ++u) {
                if (u % 5 == 0) trees[u % 3].dirty.store(true);
                if (lock.check()) lock.runCycle();
            }
            if (t == 0) {
                trees[0].dirty.store(true);
                s.requestCounter.store(-1);
                lock.runCycle();
            }
        });
    for (auto& t : pool) t.join();
    EXPECT_EQ(s.participants.load(), 0);
    EXPECT_GT(s.cycles.load(), 0);
}

TEST(SceneMaintenance, WorkersLeavingWhileCyclesAreRequestedAllEnd)
{
    for (bool race : {false, true})
        for (int32_t workers = 1; workers <= 8; ++workers) {
            SCOPED_TRACE(testing::Message() << workers << " workers, race " << race);
            onOwnThread([&] { runWorkers(workers, race); });
        }
}

}  // namespace
