// Scene maintenance: while a render runs, the lazily grown octrees collect
// dead space in their node heaps. Every render worker holds a
// `SceneMaintenanceLock`; when a cycle is due all workers of the pass meet at
// a barrier, compact the trees that need it together, and go on.
//
// Conventions:
// - Worker 0 counts its checks and, every `checkInterval` checks, asks the
//   items whether one needs compaction; the request is then seen by every
//   worker at its next check.
// - A worker that finished keeps joining cycles until every participant has
//   left, so a barrier always counts all participants. Whether another cycle
//   follows is decided from the participant count taken inside the cycle,
//   while every participant is between its barriers.
// - The participant count is the number of workers the pass really started.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Scene;

// One maintainable tree, as its owner describes it.
struct MaintenanceItem {
    void* tree;
    // More than a tenth of the node heap is reclaimable.
    bool (*needsCompaction)(void* tree);
    // Drops the ray caches, compacts the heap, rebuilds the links.
    void (*maintain)(void* tree, int32_t thread);
};

// All n participants meet; the last to arrive runs the step alone, then all
// go on together. `arrive` answers the value the step returned.
class ThreadBarrier {
public:
    explicit ThreadBarrier(int32_t count = 1) : count(count > 0 ? count : 1) {}
    int32_t participants() const { return count; }
    int32_t arrive(const std::function<int32_t()>& step);

private:
    std::mutex lock;
    std::condition_variable released;
    int32_t count;
    int32_t arrived = 0;
    uint64_t generation = 0;
    int32_t result = 0;
};

class SceneMaintenance {
public:
    SceneMaintenance() = default;
    // Replaces the items; the request counter starts again from 0.
    void setItems(std::vector<MaintenanceItem> items);
    size_t itemCount() const { return items.size(); }

    // One cycle, run by every participant; answers the number of workers
    // still taking part, as counted inside the cycle.
    int32_t runCycle(int32_t thread, uint32_t debugFlags = 0, void (*debugLine)(const char*) = nullptr);
    bool anyNeedsCompaction() const;

    std::atomic<int32_t> requestCounter{0};   // checks of worker 0; -1 a cycle is requested
    int32_t checkInterval = 20000;
    std::atomic<int32_t> participants{0};
    std::atomic<int64_t> cycles{0};            // completed cycles
    // Test hook: runs in a leaving worker after each cycle it joined.
    void (*afterLeaveCycle)() = nullptr;

private:
    friend class SceneMaintenanceLock;
    std::vector<MaintenanceItem> items;
    std::mutex work;
    size_t nextItem = 0;
    std::unique_ptr<ThreadBarrier> barrier;
};

class SceneMaintenanceLock {
public:
    SceneMaintenanceLock() = default;
    ~SceneMaintenanceLock();
    SceneMaintenanceLock(const SceneMaintenanceLock&) = delete;
    SceneMaintenanceLock& operator=(const SceneMaintenanceLock&) = delete;

    // Binds the lock for a worker; the first worker of a pass sets the
    // participant count (which must be the number of workers started). A
    // service without items leaves the lock unbound.
    void acquire(int32_t thread, SceneMaintenance* service, int32_t participantCount);
    // True when this worker must join a cycle now.
    bool check();
    void runCycle();
    bool bound() const { return service != nullptr; }

private:
    SceneMaintenance* service = nullptr;
    int32_t thread = 0;
};
