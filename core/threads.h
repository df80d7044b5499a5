// Thread groups, job splitting and the small synchronisation objects shared by
// render workers.
//
// A thread group runs one job N ways: the calling thread is worker 0 and N-1
// short-lived threads are workers 1..N-1, each pinned to one logical processor of
// the process's allowed CPU set (logical processor i is the i-th allowed CPU).
// Worker threads are never joined; completion is observed through counters and
// semaphores. A job splitter cuts a three-dimensional extent into buckets taken
// from a shared cursor. Nothing here throws.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/module.h"

class EasyThreadsGroup;

// ---------------------------------------------------------------- worker stacks

// Stack of every thread the groups and the render passes start. A ray's
// recursion (a surface tracing a ray whose surface traces the next) runs on
// it, a few kilobytes a level; the renderer keeps its depth limit within it.
constexpr size_t workerStackBytes = sizeof(void*) >= 8 ? size_t(64) << 20 : size_t(16) << 20;

// A joinable thread on a stack of workerStackBytes; the destructor joins it.
class WorkerThread {
public:
    explicit WorkerThread(std::function<void()> body);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // False when the thread could not be started (the body never runs).
    bool started() const { return started_; }
    void join();

private:
    static void* entry(void* self);
    std::function<void()> body_;
    pthread_t thread_{};
    bool started_ = false;
};

// Whether the calling thread's stack has less than `reserve` bytes (at most
// a quarter of its size) left below the caller's frame: deep recursion stops
// there instead of overflowing, whatever thread it runs on. False when the
// thread's stack bounds cannot be read.
bool stackNearlyFull(size_t reserve);

// Number of logical processors the process may run on (its affinity set), at least 1.
int processorCount();
// Linux has one processor group.
int processorGroupCount();
int processorsInGroup(int group);
// Upper bound of worker counts.
int maxThreads();
// A requested worker count made usable: 0 or less means processorCount(), and the
// result is at most maxThreads().
int resolveThreadCount(int requested);

struct ez_object {
    virtual ~ez_object();
};

// A job: run (worker index) forwards to work by default.
class ez_runable {
public:
    virtual ~ez_runable();
    virtual void run(int workerIndex);
    virtual void work();
};

// Host thread callbacks. The defaults keep the group's own behaviour, so a host
// overrides only what it wants to observe or replace. A replacement of
// startThreads must start threads that call EasyThreadsGroup::workerEntry().
class c_thread_base_overloads {
public:
    virtual ~c_thread_base_overloads();
    virtual int threadBegins(EasyThreadsGroup* group);
    virtual void workerIndexKnown(int index, EasyThreadsGroup* group);
    virtual int threadEnds(int index, EasyThreadsGroup* group);  // the worker's result
    virtual bool startThreads(EasyThreadsGroup* group, int n);
    virtual bool startThread(EasyThreadsGroup* group);
    virtual void runFinished(EasyThreadsGroup* group);
    virtual void setCallerAffinity(EasyThreadsGroup* group, bool on);
};

// The logical processors of the process: one group on Linux, with the allowed CPU
// ids in ascending order.
struct ProcessorGroupTable {
    int groupCount = 0;
    std::vector<uint32_t> cumulative;       // processors up to and including each group
    std::vector<int> cpus;                  // logical processor i runs on CPU cpus[i]
    std::vector<unsigned long> allowedMask; // the affinity set as a cpu_set_t bit array

    void build();
    int count() const { return cumulative.empty() ? 0 : static_cast<int>(cumulative.back()); }
    // The group holding logical processor i, or -1 beyond the last one.
    int groupOf(int i) const;
};

class LightSemaphore;

class EasyThreadsGroup : public ez_object {
public:
    virtual const ProcessorGroupTable& processorTable() const = 0;
    virtual void setThreadCallbacks(c_thread_base_overloads* callbacks) = 0;
    // Workers of the job that runs now; 0 when idle.
    virtual int workerCount() const = 0;
    // Binds the calling thread to logical processor 0, saving its affinity.
    virtual void pinCaller() = 0;
    virtual void restoreCaller() = 0;
    // Starts n threads that run the job with indexes 0..n-1 and does not wait for them.
    virtual bool startWorkers(ez_runable* job, int n) = 0;
    // Starts n threads running the job with indexes first..first+n-1 and returns once
    // all have started; each releases done (when not null) when its run returns.
    // False, with the job not run, when they could not all be started.
    virtual bool startDetached(ez_runable* job, LightSemaphore* done, int first, int n) = 0;
    // Runs the job n ways, the caller as worker 0, and returns when all have
    // returned. False, with the job not run at all, when the workers could not start.
    virtual bool run(ez_runable* job, int n) = 0;
    virtual bool isCallerThread() const = 0;
    // Body of a worker thread started through host callbacks.
    virtual int workerEntry() = 0;

    // The group's own thread creation and caller pinning, which the default host
    // callbacks use. ownStartThreads returns how many threads it started.
    virtual int ownStartThreads(int n) = 0;
    virtual void ownSetCallerAffinity(bool on) = 0;
};

// A new idle group without host callbacks; delete it when done (after every thread it
// started has finished).
EasyThreadsGroup* newThreadGroup();

// ---------------------------------------------------------------- job splitting

struct JobExtent {
    uint64_t x, y, z;
    uint64_t cellCount() const;  // product of the counts, 0 counting as 1
};
JobExtent makeJobExtent(uint64_t x, uint64_t y, uint64_t z);
// Per axis ceil(extent / edge); an edge of 0 counts as 1.
JobExtent bucketCountsFor(const JobExtent& extent, const JobExtent& edge);
// Odometer step of idx within [reset, limit), x fastest; false after the last cell
// (idx has then wrapped to reset).
bool advanceCellIndex(JobExtent& idx, const JobExtent& limit, const JobExtent& reset);

// What process receives as its argument.
struct JobThreadArg {
    int workerIndex;
    void* context;  // the per-thread context a job's run handed to runLoop, or null
};

// One cell of a bucket: the current cell, and the bucket's start and (exclusive) end.
struct JobCell {
    JobExtent cur, start, end;
};

class ez_jobsplitbuckets;

// A job over a grid of buckets; each worker takes the next bucket from a shared cursor.
class ez_jobsplit : public ez_runable {
public:
    explicit ez_jobsplit(EasyThreadsGroup* group);
    ~ez_jobsplit() override;

    void run(int workerIndex) override;  // runLoop
    virtual void process(const JobExtent& bucket, JobThreadArg* arg);

    // Takes buckets until none are left, calling process for each.
    void runLoop(int workerIndex, void* context = nullptr);
    // Resets the cursor to the given bucket counts and runs on the group with n
    // workers, or on the calling thread alone without a group.
    bool runOn(const JobExtent& bucketCounts, int threads);

    // Splits the extent into buckets of about cells / max(32, 32 n) cells (capped at
    // maxCells when it is not 0; minBuckets when not 0 replaces 32 n, never below 32)
    // and runs the job's cells n ways.
    static bool split(ez_jobsplitbuckets& job, int threads, const JobExtent& extent, uint64_t maxCells,
                      uint64_t minBuckets);

    // The bucket counts of the last runOn.
    const JobExtent& bucketCounts() const { return initialCounts_; }

protected:
    friend class ez_jobsplitbuckets;
    EasyThreadsGroup* group_;
    ez_runable* entry_;  // what the group runs: this split, or the job that owns it
    std::mutex lock_;
    JobExtent counts_{0, 0, 0};
    JobExtent cursor_{0, 0, 0};
    JobExtent initialCounts_{0, 0, 0};
};

// A job that wants one call per cell. Its run (worker index) may set up per-thread
// state and then call runBuckets; the default does only the latter.
class ez_jobsplitbuckets : public ez_runable {
public:
    explicit ez_jobsplitbuckets(EasyThreadsGroup* group);
    ~ez_jobsplitbuckets() override;

    virtual void processCell(const JobCell& cell, JobThreadArg* arg) = 0;
    void run(int workerIndex) override;
    void runBuckets(int workerIndex, void* context = nullptr);

    class looper : public ez_jobsplit {
    public:
        explicit looper(ez_jobsplitbuckets* owner, EasyThreadsGroup* group);
        void process(const JobExtent& bucket, JobThreadArg* arg) override;

        ez_jobsplitbuckets* owner;
        JobExtent edge{1, 1, 1};
        JobExtent extent{1, 1, 1};
    };
    looper& loop() { return looper_; }

private:
    looper looper_;
};

// ---------------------------------------------------------------- synchronisation

// A counting semaphore that stays out of the kernel while permits are free. The
// count never exceeds its maximum: a release beyond it is refused (signal answers
// false), as an over-released kernel semaphore would refuse it.
class LightSemaphore {
public:
    LightSemaphore() = default;
    ~LightSemaphore();
    LightSemaphore(const LightSemaphore&) = delete;
    LightSemaphore& operator=(const LightSemaphore&) = delete;

    // False when the kernel semaphore cannot be made or the counts make no sense.
    bool init(int32_t count, int32_t maximum, int spinCount = 600);
    void destroy();
    bool valid() const { return ready_; }

    void wait();
    // Waits at most ms milliseconds; true when a permit was taken.
    bool waitFor(int ms);
    bool signal();
    void waitN(int n);
    // Releases up to n permits (fewer when the maximum is reached); returns how many.
    int signalN(int n);
    int32_t count() const { return count_.load(); }

private:
    bool trySpin();
    std::atomic<int32_t> count_{0};  // negative: number of blocked waiters
    int32_t maximum_ = 0;
    int spin_ = 0;
    bool ready_ = false;
    sem_t sem_;
};

// Many readers or one writer; each reader can learn whether a writer came by since
// its last visit.
class ReadWriteGate {
public:
    ReadWriteGate() = default;
    ~ReadWriteGate();
    ReadWriteGate(const ReadWriteGate&) = delete;
    ReadWriteGate& operator=(const ReadWriteGate&) = delete;

    bool init(int readers, bool withFlags);
    // Takes a reader permit; true when a writer changed the data since reader i's last visit.
    bool readLock(int reader);
    void readUnlock();
    void writeLock();
    void writeUnlock();
    void release();

private:
    LightSemaphore readers_, writer_;
    int n_ = 0;
    std::unique_ptr<std::atomic<uint8_t>[]> flags_;
};

// ---------------------------------------------------------------- parallel tree builds

// Receives the debug lines of EzTreeBuilderRoot::waitAll.
class EzDebugSink {
public:
    virtual ~EzDebugSink();
    virtual void debugLine(const char* text) = 0;
};

// A worker of a parallel tree build; the root deletes it when it reports done.
class EzTreeBuilder {
public:
    virtual ~EzTreeBuilder();
    int slot = -1;
    bool isRoot = false;
};

class EzTreeBuilderRoot {
public:
    explicit EzTreeBuilderRoot(int workerLimit);
    virtual ~EzTreeBuilderRoot();
    EzTreeBuilderRoot(const EzTreeBuilderRoot&) = delete;
    EzTreeBuilderRoot& operator=(const EzTreeBuilderRoot&) = delete;

    // Makes the worker for a slot; null when it cannot.
    virtual EzTreeBuilder* createWorker(int slot, intptr_t argument) = 0;
    virtual bool shouldStop();

    // Fresh slots and the root worker (slot 0), which the caller runs itself; null
    // when the worker or the semaphore cannot be made.
    EzTreeBuilder* startRoot();
    // A new worker in the first free slot, counted as running; null when the limit is
    // reached (the caller then builds inline).
    EzTreeBuilder* spawn(intptr_t argument);
    // Called by each worker when its work ends; deletes the worker, so the worker
    // touches nothing of itself afterwards.
    void workerDone(int slot);
    // Waits until no worker runs, polling shouldStop (which sets the abort flag).
    void waitAll(EzDebugSink* debug);
    bool allocWorkers();
    void clearWorkers();

    int workerLimit() const { return limit_; }
    int running() const { return running_.load(); }
    bool started() const { return started_.load(); }
    bool aborted() const { return aborted_.load(); }

private:
    std::mutex slotLock_;
    LightSemaphore sem_;
    std::unique_ptr<EzTreeBuilder*[]> slots_;
    int limit_;
    std::atomic<int> running_{0};
    std::atomic<bool> started_{false};
    std::atomic<bool> aborted_{false};
};

// ---------------------------------------------------------------- the "threads" module

// Slot 7 of the module table: makes thread groups. Register it with
// setModuleCreator(moduleSlotThreads, createThreadsModule) (core does so by default).
class EasyThreadsModule : public module {
public:
    void release() override;
    const char* name() override;
    // "API='Posix' semaphore mutex atomics groups(8)": the processor count of every
    // processor group, separated by ",".
    const char* info(char* buffer) override;
    virtual EasyThreadsGroup* newGroup();
    virtual void deleteGroup(ez_object* group);
    // Accepts a named pointer from a host; this build takes none and answers 0.
    virtual int32_t acceptNamedPointer(const char* name, void* pointer);

protected:
    ~EasyThreadsModule() override = default;
};

module* createThreadsModule();
