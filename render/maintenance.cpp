/*
 * Brings render workers together to compact trees while a pass runs. acquire binds a worker, and
 * the first one makes the barrier; check says when a cycle is due; runCycle meets at the barrier,
 * shares out the items and meets again. The destructor takes the worker out of the count but keeps
 * joining cycles, as the barrier's size is fixed for the pass.
 */
#include "render/maintenance.h"

#include <utility>

int32_t ThreadBarrier::arrive(const std::function<int32_t()>& step)
{
    std::unique_lock<std::mutex> guard(lock);
    const uint64_t mine = generation;
    if (++arrived == count) {
        // Everybody else waits until the step is done: it runs alone.
        arrived = 0;
        result = step ? step() : 0;
        ++generation;
        const int32_t r = result;
        released.notify_all();
        return r;
    }
    // Comparing generations rather than arrivals copes with spurious wake-ups and with a late
    // waker, for whom arrived may already count towards the next meeting.
    released.wait(guard, [&] { return generation != mine; });
    // The result of this generation stays until every waiter has read it:
    // the next generation cannot complete without this participant.
    return result;
}

void SceneMaintenance::setItems(std::vector<MaintenanceItem> list)
{
    items = std::move(list);
    requestCounter.store(0);
}

bool SceneMaintenance::anyNeedsCompaction() const
{
    for (const MaintenanceItem& i : items)
        if (i.needsCompaction && i.needsCompaction(i.tree)) return true;
    return false;
}

int32_t SceneMaintenance::runCycle(int32_t thread, uint32_t debugFlags, void (*debugLine)(const char*))
{
    const bool say = (debugFlags & 0x10) && thread == 0 && debugLine;
    if (say) debugLine("DBG scene maintenance init 0");
    ThreadBarrier& b = *barrier;
    b.arrive([this] {
        std::lock_guard<std::mutex> g(work);
        nextItem = 0;
        return 0;
    });
    if (say) debugLine("DBG scene maintenance start 0");
    for (;;) {
        MaintenanceItem item{};
        {
            std::lock_guard<std::mutex> g(work);
            while (nextItem < items.size() &&
                   !(items[nextItem].needsCompaction && items[nextItem].needsCompaction(items[nextItem].tree)))
                ++nextItem;
            if (nextItem >= items.size()) break;
            // Advancing the index under the lock gives an item to one worker; maintain runs
            // outside it, so several trees can be compacted at once.
            item = items[nextItem++];
        }
        if (item.maintain) item.maintain(item.tree, thread);
    }
    const int32_t left = b.arrive([this] {
        requestCounter.store(0);
        cycles.fetch_add(1);
        return participants.load();
    });
    if (say) debugLine("DBG scene maintenance exit 0");
    return left;
}

void SceneMaintenanceLock::acquire(int32_t t, SceneMaintenance* s, int32_t participantCount)
{
    thread = t;
    service = nullptr;
    if (!s || s->items.empty()) return;
    if (participantCount <= 0) participantCount = 1;
    std::lock_guard<std::mutex> g(s->work);
    int32_t none = 0;
    // Only the change from 0 makes a barrier, so later workers' counts are ignored; work stays
    // locked so that none binds before the barrier exists.
    if (s->participants.compare_exchange_strong(none, participantCount))
        s->barrier.reset(new ThreadBarrier(participantCount));
    service = s;
}

bool SceneMaintenanceLock::check()
{
    if (!service) return false;
    if (service->requestCounter.load(std::memory_order_relaxed) < 0) return true;
    if (thread != 0) return false;
    const int32_t n = service->requestCounter.load(std::memory_order_relaxed) + 1;
    // With an interval of 20000, the 20001st check asks the items; worker 0 still answers false
    // here and joins at its next check.
    if (n > service->checkInterval)
        service->requestCounter.store(service->anyNeedsCompaction() ? -1 : 0);
    else
        service->requestCounter.store(n);
    return false;
}

void SceneMaintenanceLock::runCycle()
{
    if (service) service->runCycle(thread);
}

SceneMaintenanceLock::~SceneMaintenanceLock()
{
    if (!service) return;
    // Of two workers, the first to leave sees 1 and meets again; once the second leaves, their
    // shared cycle answers 0 to both.
    service->participants.fetch_sub(1);
    // Keep arriving until the cycle that the last leaver joins says nobody
    // is left; the count is read inside each cycle, never after it.
    for (;;) {
        const int32_t left = service->runCycle(thread);
        if (service->afterLeaveCycle) service->afterLeaveCycle();
        if (left <= 0) break;
    }
}
