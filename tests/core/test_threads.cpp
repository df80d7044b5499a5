#include "core/threads.h"

#include <alloca.h>
#include <atomic>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct GroupDeleter {
    void operator()(EasyThreadsGroup* g) const { delete g; }
};
using GroupPtr = std::unique_ptr<EasyThreadsGroup, GroupDeleter>;

// Records which worker indexes ran, on which thread and processor.
class RecordingJob : public ez_runable {
public:
    RecordingJob(EasyThreadsGroup* g, int n) : group(g), hits(size_t(n)), cpu(size_t(n), -1), caller(size_t(n), 0) {}
    void run(int index) override
    {
        if (index < 0 || size_t(index) >= hits.size()) {
            bad.fetch_add(1);
            return;
        }
        hits[size_t(index)].fetch_add(1);
        cpu[size_t(index)] = sched_getcpu();
        caller[size_t(index)] = group && group->isCallerThread();
        seenCount[0] = group ? group->workerCount() : 0;
        std::this_thread::sleep_for(2ms);  // so a run that returned early would be caught
        finished.fetch_add(1);
    }
    EasyThreadsGroup* group;
    std::vector<std::atomic<int>> hits;
    std::vector<int> cpu;
    std::vector<char> caller;
    std::atomic<int> seenCount[1] = {};
    std::atomic<int> finished{0};
    std::atomic<int> bad{0};
};

std::vector<unsigned long> currentMask()
{
    std::vector<unsigned long> m(16384 / (8 * sizeof(unsigned long)), 0);
    pthread_getaffinity_np(pthread_self(), m.size() * sizeof(unsigned long), reinterpret_cast<cpu_set_t*>(m.data()));
    return m;
}

}  // namespace

TEST(ThreadGroup, RunSeesEachIndexOnce)
{
    GroupPtr g(newThreadGroup());
    ASSERT_TRUE(g);
    const std::vector<unsigned long> before = currentMask();
    for (int n : {1, 2, 4, 8, 13}) {
        RecordingJob job(g.get(), n);
        ASSERT_TRUE(g->run(&job, n));
        EXPECT_EQ(job.finished.load(), n) << "run returned before every worker returned";
        EXPECT_EQ(job.bad.load(), 0);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(job.hits[size_t(i)].load(), 1) << "n=" << n << " index " << i;
            EXPECT_EQ(bool(job.caller[size_t(i)]), i == 0) << "worker 0 is the calling thread";
        }
        EXPECT_EQ(job.seenCount[0].load(), n);
        EXPECT_EQ(g->workerCount(), 0);
    }
    // The caller's affinity is given back after the run.
    EXPECT_EQ(currentMask(), before);
}

TEST(ThreadGroup, WorkersArePinnedWithinTheAllowedSet)
{
    GroupPtr g(newThreadGroup());
    const ProcessorGroupTable& t = g->processorTable();
    ASSERT_EQ(t.groupCount, 1);
    ASSERT_EQ(t.count(), processorCount());
    EXPECT_EQ(t.groupOf(0), 0);
    EXPECT_EQ(t.groupOf(t.count()), -1);
    if (t.cpus.empty()) GTEST_SKIP() << "no affinity set readable";

    // More workers than processors: the extra ones keep the whole allowed set.
    const int n = t.count() + 2;
    RecordingJob job(g.get(), n);
    ASSERT_TRUE(g->run(&job, n));
    for (int i = 0; i < t.count(); ++i) EXPECT_EQ(job.cpu[size_t(i)], t.cpus[size_t(i)]) << "worker " << i;
    for (int i = t.count(); i < n; ++i) {
        int c = job.cpu[size_t(i)];
        EXPECT_NE(std::find(t.cpus.begin(), t.cpus.end(), c), t.cpus.end()) << "worker " << i << " on " << c;
    }
}

TEST(ThreadGroup, ThreadCounts)
{
    EXPECT_GE(processorCount(), 1);
    EXPECT_EQ(maxThreads(), 512);
    EXPECT_EQ(resolveThreadCount(0), std::min(processorCount(), 512));
    EXPECT_EQ(resolveThreadCount(3), 3);
    EXPECT_EQ(resolveThreadCount(5000), 512);
    EXPECT_EQ(processorGroupCount(), 1);
    EXPECT_EQ(processorsInGroup(0), processorCount());
}

namespace {

// Host callbacks that count what the group reports and can make a start fail after
// some threads did start.
class CountingCallbacks : public c_thread_base_overloads {
public:
    int threadBegins(EasyThreadsGroup*) override { return begins.fetch_add(1), 0; }
    void workerIndexKnown(int index, EasyThreadsGroup*) override { indexSum.fetch_add(index); }
    int threadEnds(int, EasyThreadsGroup*) override
    {
        std::this_thread::sleep_for(1ms);
        ends.fetch_add(1);
        return 7;
    }
    bool startThreads(EasyThreadsGroup* g, int n) override
    {
        if (failAfter < 0) return c_thread_base_overloads::startThreads(g, n);
        g->ownStartThreads(std::min(n, failAfter));
        return false;
    }
    void runFinished(EasyThreadsGroup*) override { finished.fetch_add(1); }
    void setCallerAffinity(EasyThreadsGroup* g, bool on) override
    {
        (on ? pins : restores).fetch_add(1);
        c_thread_base_overloads::setCallerAffinity(g, on);
    }
    int failAfter = -1;
    std::atomic<int> begins{0}, ends{0}, indexSum{0}, finished{0}, pins{0}, restores{0};
};

}  // namespace

TEST(ThreadGroup, HostCallbacks)
{
    GroupPtr g(newThreadGroup());
    CountingCallbacks cb;
    g->setThreadCallbacks(&cb);
    RecordingJob job(g.get(), 5);
    ASSERT_TRUE(g->run(&job, 5));
    EXPECT_EQ(cb.begins.load(), 4);
    EXPECT_EQ(cb.ends.load(), 4);  // before run returns: the end comes before completion
    EXPECT_EQ(cb.indexSum.load(), 1 + 2 + 3 + 4);
    EXPECT_EQ(cb.finished.load(), 1);
    EXPECT_EQ(cb.pins.load(), 1);
    EXPECT_EQ(cb.restores.load(), 1);
    g->setThreadCallbacks(nullptr);
}

// When only some workers start, the run fails, nobody runs the job, and the workers
// that did start have ended before run returns.
TEST(ThreadGroup, PartialStartFailsCleanly)
{
    GroupPtr g(newThreadGroup());
    CountingCallbacks cb;
    cb.failAfter = 3;
    g->setThreadCallbacks(&cb);
    RecordingJob job(g.get(), 8);
    EXPECT_FALSE(g->run(&job, 8));
    EXPECT_EQ(job.finished.load(), 0);
    EXPECT_EQ(cb.begins.load(), 3);
    EXPECT_EQ(cb.ends.load(), 3);
    EXPECT_EQ(cb.indexSum.load(), 0);
    EXPECT_EQ(cb.restores.load(), 1);
    EXPECT_EQ(g->workerCount(), 0);

    LightSemaphore done;
    ASSERT_TRUE(done.init(0, 8));
    EXPECT_FALSE(g->startDetached(&job, &done, 0, 8));
    EXPECT_EQ(job.finished.load(), 0);
    EXPECT_EQ(cb.ends.load(), 6);
    EXPECT_EQ(done.count(), 0);

    // The group stays usable.
    cb.failAfter = -1;
    RecordingJob ok(g.get(), 4);
    EXPECT_TRUE(g->run(&ok, 4));
    EXPECT_EQ(ok.finished.load(), 4);
    g->setThreadCallbacks(nullptr);
}

namespace {

// Host callbacks that release a semaphore as each worker ends.
class EndSignal : public c_thread_base_overloads {
public:
    int threadEnds(int, EasyThreadsGroup*) override { return ended.signal(), 0; }
    LightSemaphore ended;
};

}  // namespace

TEST(ThreadGroup, StartDetached)
{
    GroupPtr g(newThreadGroup());
    RecordingJob job(g.get(), 8);
    LightSemaphore done;
    ASSERT_TRUE(done.init(0, 3));
    ASSERT_TRUE(g->startDetached(&job, &done, 5, 3));
    done.waitN(3);
    EXPECT_EQ(job.finished.load(), 3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(job.hits[size_t(i)].load(), i >= 5 ? 1 : 0) << i;

    // startWorkers numbers from 0 and does not wait. Its workers tell their
    // end through the end callback, after which they touch neither the job
    // nor the group: both may go once every worker has ended.
    EndSignal ends;
    ASSERT_TRUE(ends.ended.init(0, 2));
    g->setThreadCallbacks(&ends);
    RecordingJob job2(g.get(), 2);
    ASSERT_TRUE(g->startWorkers(&job2, 2));
    ends.ended.waitN(2);
    g->setThreadCallbacks(nullptr);
    EXPECT_EQ(job2.finished.load(), 2);
    EXPECT_EQ(job2.hits[0].load(), 1);
    EXPECT_EQ(job2.hits[1].load(), 1);
}

namespace {

// Counts the cells each call sees and the buckets' shapes.
class CellCounter : public ez_jobsplitbuckets {
public:
    CellCounter(EasyThreadsGroup* g, const JobExtent& e)
        : ez_jobsplitbuckets(g), ext(e), seen(size_t(e.cellCount()), 0)
    {
    }
    void processCell(const JobCell& c, JobThreadArg* arg) override
    {
        seen[size_t((c.cur.z * ext.y + c.cur.y) * ext.x + c.cur.x)]++;
        if (c.end.x > maxEndX.load()) maxEndX.store(c.end.x);  // only grows; races only lose equal values
        if (arg->workerIndex < 0) badIndex = true;
    }
    JobExtent ext;
    std::vector<uint8_t> seen;
    std::atomic<uint64_t> maxEndX{0};
    std::atomic<bool> badIndex{false};
};

void expectEveryCellOnce(const CellCounter& c)
{
    size_t wrong = 0;
    for (uint8_t v : c.seen) wrong += v != 1;
    EXPECT_EQ(wrong, 0u);
}

}  // namespace

TEST(JobSplit, BucketSizes)
{
    GroupPtr g(newThreadGroup());
    struct Case {
        int threads;
        JobExtent extent;
        uint64_t maxCells, minBuckets;
        JobExtent edge, buckets;
    };
    const Case cases[] = {
        {8, {1000, 1000, 1}, 0, 0, {62, 62, 1}, {17, 17, 1}},  // c = 3907
        {1, {10, 10, 1}, 0, 0, {2, 2, 1}, {5, 5, 1}},          // b = 32, c = 4
        {4, {1, 1, 1}, 0, 0, {1, 1, 1}, {1, 1, 1}},
        {2, {100, 1, 1}, 0, 0, {2, 1, 1}, {50, 1, 1}},        // c = 100 / 64 + 1
        {1, {1000, 1000, 1}, 100, 0, {10, 10, 1}, {100, 100, 1}},  // capped at 100 cells
        {1, {1000, 1, 1}, 0, 4, {32, 1, 1}, {32, 1, 1}},       // at least 32 buckets
        {3, {20, 30, 40}, 0, 0, {6, 6, 6}, {4, 5, 7}},         // c = 24000 / 96 + 1 = 251
        {2, {7, 0, 0}, 0, 0, {1, 1, 1}, {7, 1, 1}},            // empty axes are one cell thick
    };
    for (const Case& c : cases) {
        CellCounter job(g.get(), makeJobExtent(c.extent.x ? c.extent.x : 1, c.extent.y ? c.extent.y : 1,
                                               c.extent.z ? c.extent.z : 1));
        ASSERT_TRUE(ez_jobsplit::split(job, c.threads, c.extent, c.maxCells, c.minBuckets));
        const auto& lp = job.loop();
        EXPECT_EQ(lp.edge.x, c.edge.x) << c.extent.x;
        EXPECT_EQ(lp.edge.y, c.edge.y) << c.extent.x;
        EXPECT_EQ(lp.edge.z, c.edge.z) << c.extent.x;
        EXPECT_EQ(lp.bucketCounts().x, c.buckets.x) << c.extent.x;
        EXPECT_EQ(lp.bucketCounts().y, c.buckets.y) << c.extent.x;
        EXPECT_EQ(lp.bucketCounts().z, c.buckets.z) << c.extent.x;
        expectEveryCellOnce(job);
        EXPECT_EQ(job.maxEndX.load(), job.ext.x);  // the last bucket is cut at the extent
        EXPECT_FALSE(job.badIndex.load());
    }
}

TEST(JobSplit, WithoutGroupRunsOnCaller)
{
    CellCounter job(nullptr, makeJobExtent(33, 17, 2));
    ASSERT_TRUE(ez_jobsplit::split(job, 8, job.ext, 0, 0));
    expectEveryCellOnce(job);

    EXPECT_EQ(makeJobExtent(0, 5, 0).cellCount(), 5u);
    JobExtent b = bucketCountsFor(makeJobExtent(10, 9, 1), makeJobExtent(3, 0, 1));
    EXPECT_EQ(b.x, 4u);
    EXPECT_EQ(b.y, 9u);
    EXPECT_EQ(b.z, 1u);

    JobExtent idx{1, 1, 0};
    const JobExtent lim{2, 2, 1}, zero{0, 0, 0};
    EXPECT_FALSE(advanceCellIndex(idx, lim, zero));
    EXPECT_EQ(idx.x + idx.y + idx.z, 0u);
}

// A job whose run sets up a per-thread context before taking buckets.
TEST(JobSplit, PerThreadContext)
{
    class Ctx : public ez_jobsplitbuckets {
    public:
        explicit Ctx(EasyThreadsGroup* g) : ez_jobsplitbuckets(g) {}
        void run(int index) override
        {
            int local = index;
            runBuckets(index, &local);
        }
        void processCell(const JobCell&, JobThreadArg* arg) override
        {
            if (!arg->context || *static_cast<int*>(arg->context) != arg->workerIndex) bad.store(true);
            cells.fetch_add(1);
        }
        std::atomic<bool> bad{false};
        std::atomic<int> cells{0};
    };
    GroupPtr g(newThreadGroup());
    Ctx job(g.get());
    ASSERT_TRUE(ez_jobsplit::split(job, 4, makeJobExtent(50, 40, 1), 0, 0));
    EXPECT_EQ(job.cells.load(), 2000);
    EXPECT_FALSE(job.bad.load());
}

TEST(LightSemaphore, CountsBlocksAndSaturates)
{
    LightSemaphore s;
    EXPECT_FALSE(s.init(3, 2));
    EXPECT_FALSE(s.init(0, 0));
    EXPECT_FALSE(s.init(-1, 4));
    ASSERT_TRUE(s.init(2, 4, 600));
    s.wait();
    s.wait();
    std::atomic<bool> passed{false};
    std::thread t([&] {
        s.wait();
        passed.store(true);
    });
    // Once the thread waits (the count says so) nothing but a signal lets it on.
    while (s.count() > -1) std::this_thread::yield();
    EXPECT_FALSE(passed.load());
    EXPECT_EQ(s.count(), -1);  // one waiter
    EXPECT_TRUE(s.signal());
    t.join();
    EXPECT_TRUE(passed.load());
    EXPECT_EQ(s.count(), 0);

    // Over-release stops at the maximum.
    EXPECT_EQ(s.signalN(3), 3);
    EXPECT_TRUE(s.signal());
    EXPECT_FALSE(s.signal());
    EXPECT_EQ(s.signalN(10), 0);
    EXPECT_EQ(s.count(), 4);
    s.waitN(4);
    EXPECT_EQ(s.count(), 0);

    // A timed wait that expires leaves the count as it was.
    EXPECT_FALSE(s.waitFor(5));
    EXPECT_EQ(s.count(), 0);
    s.signal();
    EXPECT_TRUE(s.waitFor(5));

    // signalN wakes every waiter it covers.
    std::vector<std::thread> waiters;
    std::atomic<int> woke{0};
    for (int i = 0; i < 3; ++i) waiters.emplace_back([&] {
        s.wait();
        woke.fetch_add(1);
    });
    while (s.count() > -3) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(s.signalN(3), 3);
    for (auto& w : waiters) w.join();
    EXPECT_EQ(woke.load(), 3);
}

TEST(LightSemaphore, ManyThreadsBalance)
{
    LightSemaphore s;
    ASSERT_TRUE(s.init(0, 1000, 10));
    std::atomic<int> consumed{0};
    std::vector<std::thread> ts;
    for (int i = 0; i < 4; ++i) ts.emplace_back([&] {
        for (int k = 0; k < 500; ++k) {
            s.wait();
            consumed.fetch_add(1);
        }
    });
    for (int i = 0; i < 4; ++i) ts.emplace_back([&] {
        for (int k = 0; k < 500; ++k)
            while (!s.signal()) std::this_thread::yield();
    });
    for (auto& t : ts) t.join();
    EXPECT_EQ(consumed.load(), 2000);
    EXPECT_EQ(s.count(), 0);
}

TEST(ReadWriteGate, ExcludesWritersAndFlagsChanges)
{
    ReadWriteGate gate;
    EXPECT_FALSE(gate.init(0, true));
    ASSERT_TRUE(gate.init(4, true));
    EXPECT_FALSE(gate.readLock(1));
    gate.readUnlock();
    gate.writeLock();
    gate.writeUnlock();
    EXPECT_TRUE(gate.readLock(1));  // a writer came by
    gate.readUnlock();
    EXPECT_FALSE(gate.readLock(1));
    gate.readUnlock();
    EXPECT_TRUE(gate.readLock(2));
    gate.readUnlock();

    // Two fields written together are always read together.
    int a = 0, b = 0;
    std::atomic<int> torn{0};
    std::vector<std::thread> ts;
    for (int r = 0; r < 4; ++r) ts.emplace_back([&, r] {
        for (int k = 0; k < 2000; ++k) {
            gate.readLock(r);
            if (a != b) torn.fetch_add(1);
            gate.readUnlock();
        }
    });
    for (int w = 0; w < 2; ++w) ts.emplace_back([&] {
        for (int k = 0; k < 300; ++k) {
            gate.writeLock();
            ++a;
            ++b;
            gate.writeUnlock();
        }
    });
    for (auto& t : ts) t.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(a, 600);
}

namespace {

// A parallel sum over a range: each worker halves its range, hands the lower half to
// a new worker on its own thread when the root has a free slot, and adds the rest.
class SumRoot;

class SumWorker : public EzTreeBuilder, public ez_runable {
public:
    SumWorker(SumRoot* r, intptr_t range);
    void run(int) override;
    SumRoot* root;
    int lo, hi;
};

class SumRoot : public EzTreeBuilderRoot {
public:
    SumRoot(int limit, EasyThreadsGroup* g) : EzTreeBuilderRoot(limit), group(g) {}
    EzTreeBuilder* createWorker(int, intptr_t arg) override
    {
        created.fetch_add(1);
        return new SumWorker(this, arg);
    }
    bool shouldStop() override { return stop.load(); }
    // A worker's range as its spawn argument: a number that fits a 32-bit
    // word too (1-based; 0 is the root's empty range).
    intptr_t pack(int lo, int hi)
    {
        std::lock_guard<std::mutex> lk(rangesLock);
        ranges.emplace_back(lo, hi);
        return intptr_t(ranges.size());
    }
    std::pair<int, int> unpack(intptr_t range)
    {
        std::lock_guard<std::mutex> lk(rangesLock);
        return range > 0 ? ranges[size_t(range) - 1] : std::pair<int, int>(0, 0);
    }
    std::mutex rangesLock;
    std::deque<std::pair<int, int>> ranges;
    EasyThreadsGroup* group;
    std::atomic<long long> sum{0};
    std::atomic<int> created{0};
    std::atomic<bool> stop{false};
};

SumWorker::SumWorker(SumRoot* r, intptr_t range) : root(r), lo(r->unpack(range).first), hi(r->unpack(range).second) {}

void SumWorker::run(int)
{
    int a = lo, b = hi;
    while (b - a > 64) {
        int mid = a + (b - a) / 2;
        auto* w = static_cast<SumWorker*>(root->spawn(root->pack(a, mid)));
        if (!w) break;
        if (!root->group->startDetached(w, nullptr, 1, 1)) {
            w->run(0);  // could not start a thread: build inline
        }
        a = mid;
    }
    long long s = 0;
    for (int i = a; i < b; ++i) s += i;
    root->sum.fetch_add(s);
    SumRoot* r = root;
    int mySlot = slot;
    r->workerDone(mySlot);  // deletes this worker
}

class Lines : public EzDebugSink {
public:
    void debugLine(const char* t) override { last = t; }
    std::string last;
};

}  // namespace

TEST(EzTreeBuilderRoot, ParallelBuild)
{
    GroupPtr g(newThreadGroup());
    for (int limit : {1, 4, 16}) {
        SumRoot root(limit, g.get());
        const int n = 100000;
        auto* w = static_cast<SumWorker*>(root.startRoot());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isRoot);
        EXPECT_EQ(w->slot, 0);
        EXPECT_TRUE(root.started());
        w->lo = 0;
        w->hi = n;
        w->run(0);
        Lines lines;
        root.waitAll(&lines);
        EXPECT_EQ(root.running(), 0);
        EXPECT_EQ(lines.last, "DBG running=0");
        EXPECT_EQ(root.sum.load(), (long long)n * (n - 1) / 2) << "limit " << limit;
        EXPECT_LE(root.created.load(), 1 + 100000 / 64);
        EXPECT_FALSE(root.aborted());
        EXPECT_FALSE(root.started());
    }
}

TEST(EzTreeBuilderRoot, LimitAndStop)
{
    SumRoot root(2, nullptr);
    EzTreeBuilder* w0 = root.startRoot();
    ASSERT_NE(w0, nullptr);
    EzTreeBuilder* w1 = root.spawn(0);
    ASSERT_NE(w1, nullptr);
    EXPECT_EQ(w1->slot, 1);
    EXPECT_EQ(root.spawn(0), nullptr);  // limit reached
    EXPECT_EQ(root.running(), 2);
    root.workerDone(1);
    root.workerDone(1);  // already done: ignored
    EXPECT_EQ(root.running(), 1);
    root.stop.store(true);
    root.workerDone(0);
    root.waitAll(nullptr);
    EXPECT_TRUE(root.aborted());

    // Started again, the earlier release does not end the new wait early: the
    // worker ends only after the wait has looked once and found it running.
    root.stop.store(false);
    EzTreeBuilder* again = root.startRoot();
    ASSERT_NE(again, nullptr);
    struct FirstLook : EzDebugSink {
        void debugLine(const char* text) override
        {
            if (first.empty()) {
                first = text;
                looked.signal();
            }
        }
        std::string first;
        LightSemaphore looked;
    } sink;
    ASSERT_TRUE(sink.looked.init(0, 1));
    std::thread t([&] {
        sink.looked.wait();
        root.workerDone(0);
    });
    root.waitAll(&sink);
    t.join();
    EXPECT_EQ(sink.first, "DBG running=1");
    EXPECT_EQ(root.running(), 0);
    EXPECT_FALSE(root.aborted());
}

TEST(ThreadsModule, NameInfoAndGroups)
{
    module* m = createThreadsModule();
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->name(), "threads");
    char buffer[moduleInfoBufferSize];
    const std::string info = m->info(buffer);
    const std::string expect = "API='Posix' semaphore mutex atomics groups(" + std::to_string(processorCount()) + ")";
    EXPECT_EQ(info, expect);
    auto* tm = static_cast<EasyThreadsModule*>(m);
    EasyThreadsGroup* g = tm->newGroup();
    ASSERT_NE(g, nullptr);
    tm->deleteGroup(g);
    m->release();
}

namespace {

// Recurses, 4 KiB of machine stack a level, until the guard answers; the
// lowest frame address reached.
uintptr_t recurseUntilFull(size_t reserve)
{
    volatile char* level = static_cast<volatile char*>(alloca(4096));
    level[0] = 1;
    if (stackNearlyFull(reserve)) return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const uintptr_t lowest = recurseUntilFull(reserve);
    return lowest + uintptr_t(level[0] - 1);  // not a tail call: this level stays on the stack
}

struct StackRun {
    uintptr_t top = 0, lowest = 0;
    void operator()(size_t reserve)
    {
        top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        lowest = recurseUntilFull(reserve);
    }
    size_t used() const { return size_t(top - lowest); }
};

void* runOnSmallStack(void* arg)
{
    (*static_cast<StackRun*>(arg))(size_t(1) << 20);
    return nullptr;
}

}  // namespace

TEST(WorkerStacks, RecursionStopsAtTheGuardWithMostOfTheStackUsed)
{
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer lays thread stacks out itself (its interceptor reserves
    // part of each one), so the measured use says nothing about the guard.
    GTEST_SKIP() << "thread stacks are laid out by ThreadSanitizer";
#endif
    // A worker's stack is the size it was given: the guard lets a recursion
    // use all of it but the reserve.
    StackRun worker;
    {
        WorkerThread t([&] { worker(256 * 1024); });
        ASSERT_TRUE(t.started());
    }
    EXPECT_GT(worker.used(), workerStackBytes - 2 * 256 * 1024);
    EXPECT_LT(worker.used(), workerStackBytes);

    // On a thread of 1 MiB the reserve asked for (1 MiB) shrinks to a quarter
    // of it: the recursion still stops before the end instead of faulting.
    StackRun small;
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, size_t(1) << 20), 0);
    pthread_t t;
    ASSERT_EQ(pthread_create(&t, &attr, runOnSmallStack, &small), 0);
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_GT(small.used(), size_t(1) << 19);
    EXPECT_LT(small.used(), (size_t(3) << 20) / 4);
}

namespace {

// Counts worker threads that have run their thread-local destructors, the
// last of their exit path that user code sees. The destructor takes its time
// (yields), so a thread still on its way out is not missed.
std::atomic<int> exitedWorkers{0};
struct ExitMark {
    bool armed = false;
    ~ExitMark()
    {
        if (!armed) return;
        for (int i = 0; i < 2000; ++i) sched_yield();
        exitedWorkers.fetch_add(1);
    }
};
thread_local ExitMark exitMark;

class MarkingJob : public ez_runable {
public:
    void run(int index) override
    {
        if (index > 0) exitMark.armed = true;
    }
};

}  // namespace

// No worker is left running (its exit path included) once a run has
// returned or the group is gone: the caller may unload the library or end the
// process right away.
TEST(ThreadGroup, WorkersAreGoneWhenTheCallReturns)
{
    for (int n : {2, 3, 8}) {
        exitedWorkers.store(0);
        GroupPtr g(newThreadGroup());
        MarkingJob job;
        ASSERT_TRUE(g->run(&job, n));
        EXPECT_EQ(exitedWorkers.load(), n - 1) << n << " ways";
    }
    // Threads that outlive the start are waited for by the group's end.
    exitedWorkers.store(0);
    GroupPtr g(newThreadGroup());
    MarkingJob job;
    LightSemaphore done;
    ASSERT_TRUE(done.init(0, 4));
    ASSERT_TRUE(g->startDetached(&job, &done, 1, 4));
    done.waitN(4);
    g.reset();
    EXPECT_EQ(exitedWorkers.load(), 4);
}
