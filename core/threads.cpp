#include "core/threads.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <new>
#include <utility>

namespace {

const int kMaxThreads = 512;

// The calling process's affinity set as a cpu_set_t bit array, grown until the
// kernel accepts its size. Empty when it cannot be read.
std::vector<unsigned long> readAffinityMask()
{
    for (size_t words = 1024 / (8 * sizeof(unsigned long)); words <= (1u << 16); words *= 2) {
        std::vector<unsigned long> mask(words, 0);
        if (sched_getaffinity(0, words * sizeof(unsigned long), reinterpret_cast<cpu_set_t*>(mask.data())) == 0)
            return mask;
        if (errno != EINVAL) break;
    }
    return {};
}

int countBits(const std::vector<unsigned long>& mask)
{
    int n = 0;
    for (unsigned long w : mask) n += __builtin_popcountl(w);
    return n;
}

bool setThreadMask(pthread_t t, const std::vector<unsigned long>& mask)
{
    if (mask.empty()) return false;
    return pthread_setaffinity_np(t, mask.size() * sizeof(unsigned long),
                                  reinterpret_cast<const cpu_set_t*>(mask.data())) == 0;
}

std::vector<unsigned long> singleCpuMask(int cpu, size_t words)
{
    std::vector<unsigned long> mask(words, 0);
    const size_t bits = 8 * sizeof(unsigned long);
    if (cpu >= 0 && size_t(cpu) / bits < words) mask[size_t(cpu) / bits] |= 1ul << (size_t(cpu) % bits);
    return mask;
}

// Everything the workers of one start need. Heap-allocated and counted, so a worker
// that is slow to arrive never reaches into a caller's stack or a finished run.
struct Launch {
    enum State { kPending, kGo, kAbort };

    ez_runable* job = nullptr;
    LightSemaphore* done = nullptr;  // released by each worker whose run returned
    c_thread_base_overloads* callbacks = nullptr;
    EasyThreadsGroup* group = nullptr;
    std::vector<int> cpus;
    size_t maskWords = 0;

    std::mutex m;
    std::condition_variable cv;
    State state = kPending;
    int nextIndex = 0;
    int arrived = 0;   // workers that took an index
    int finished = 0;  // workers that are through (ran, or gave up on an abort)
    int ran = 0;       // workers whose run returned
    int created = 0;   // threads the group itself created for this start
    std::vector<pthread_t> threads;  // those threads, to be joined
    std::atomic<int> refs{1};

    void release()
    {
        if (refs.fetch_sub(1) == 1) delete this;
    }
};

void pinToLogical(const Launch& l, int index)
{
    // An index beyond the last processor names none: the thread keeps its affinity.
    if (index < 0 || size_t(index) >= l.cpus.size()) return;
    setThreadMask(pthread_self(), singleCpuMask(l.cpus[size_t(index)], l.maskWords));
}

int workerBody(Launch* l)
{
    c_thread_base_overloads* cb = l->callbacks;
    EasyThreadsGroup* group = l->group;
    if (cb) cb->threadBegins(group);

    int index;
    bool go;
    {
        std::unique_lock<std::mutex> lk(l->m);
        index = l->nextIndex++;
        ++l->arrived;
        l->cv.notify_all();
        l->cv.wait(lk, [l] { return l->state != Launch::kPending; });
        go = l->state == Launch::kGo;
    }

    int result = 0;
    if (go) {
        pinToLogical(*l, index);
        if (cb) cb->workerIndexKnown(index, group);
        l->job->run(index);
    }
    // The end callback comes before the completion is published: once the caller
    // sees this worker done it may delete the group.
    if (cb) result = cb->threadEnds(index, group);
    if (go && l->done) l->done->signal();
    {
        std::lock_guard<std::mutex> lk(l->m);
        ++l->finished;
        if (go) ++l->ran;
        l->cv.notify_all();
    }
    l->release();
    return result;
}

void* threadProc(void* arg)
{
    workerBody(static_cast<Launch*>(arg));
    return nullptr;
}

// Waits for each thread to be gone, its exit path and thread-local
// destructors included.
void joinThreads(const std::vector<pthread_t>& threads)
{
    for (pthread_t t : threads) pthread_join(t, nullptr);
}

class ez_group_implementation final : public EasyThreadsGroup {
public:
    ez_group_implementation() { table_.build(); }

    // The group's threads are joinable and every one is joined: none is left
    // half-way out (running its exit path inside this library, or past it
    // while the process ends) once the group is gone.
    ~ez_group_implementation() override
    {
        for (;;) {
            pthread_t t;
            {
                std::lock_guard<std::mutex> lk(threadsLock_);
                if (outliving_.empty()) break;
                t = outliving_.back();
                outliving_.pop_back();
            }
            if (!pthread_equal(t, pthread_self())) pthread_join(t, nullptr);
        }
    }

    const ProcessorGroupTable& processorTable() const override { return table_; }
    void setThreadCallbacks(c_thread_base_overloads* callbacks) override { callbacks_ = callbacks; }
    int workerCount() const override { return workerCount_.load(); }

    void pinCaller() override
    {
        if (callbacks_)
            callbacks_->setCallerAffinity(this, true);
        else
            ownSetCallerAffinity(true);
    }

    void restoreCaller() override
    {
        if (callbacks_)
            callbacks_->setCallerAffinity(this, false);
        else
            ownSetCallerAffinity(false);
    }

    bool startWorkers(ez_runable* job, int n) override
    {
        Launch* l = launch(job, nullptr, 0, n);
        if (!l) return false;
        keepOutliving(l);
        l->release();
        return true;
    }

    bool startDetached(ez_runable* job, LightSemaphore* done, int first, int n) override
    {
        Launch* l = launch(job, done, first, n);
        if (!l) return false;
        {
            std::unique_lock<std::mutex> lk(l->m);
            l->cv.wait(lk, [l, n] { return l->arrived >= n; });
        }
        keepOutliving(l);
        l->release();
        return true;
    }

    bool run(ez_runable* job, int n) override
    {
        if (n < 1) n = 1;
        callerId_.store(std::this_thread::get_id());
        workerCount_.store(n);
        if (n == 1) {
            job->run(0);
            workerCount_.store(0);
            return true;
        }
        pinCaller();
        Launch* l = launch(job, nullptr, 1, n - 1);
        if (!l) {
            workerCount_.store(0);
            restoreCaller();
            return false;
        }
        job->run(0);
        {
            std::unique_lock<std::mutex> lk(l->m);
            l->cv.wait(lk, [l, n] { return l->ran >= n - 1; });
        }
        // The workers are through their runs; wait for them to be gone too, so
        // that none is still on its way out when the caller goes on (and
        // perhaps unloads the library or ends the process).
        joinThreads(l->threads);
        l->release();
        workerCount_.store(0);
        restoreCaller();
        if (callbacks_) callbacks_->runFinished(this);
        return true;
    }

    bool isCallerThread() const override { return callerId_.load() == std::this_thread::get_id(); }

    int workerEntry() override
    {
        Launch* l;
        {
            std::lock_guard<std::mutex> lk(publishLock_);
            l = published_;
            if (l) l->refs.fetch_add(1);
        }
        // A thread that arrives when no start is under way has nothing to do.
        if (!l) return 0;
        return workerBody(l);
    }

    int ownStartThreads(int n) override
    {
        Launch* l = creating_;
        if (!l) return 0;
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) != 0) return 0;
        pthread_attr_setstacksize(&attr, workerStackBytes);
        // Threads inherit their creator's affinity, and the caller of a run is pinned
        // to one processor: start every worker on the whole allowed set instead.
        if (!table_.allowedMask.empty())
            pthread_attr_setaffinity_np(&attr, table_.allowedMask.size() * sizeof(unsigned long),
                                        reinterpret_cast<const cpu_set_t*>(table_.allowedMask.data()));
        int started = 0;
        for (; started < n; ++started) {
            l->refs.fetch_add(1);
            pthread_t t;
            if (pthread_create(&t, &attr, threadProc, l) != 0) {
                l->refs.fetch_sub(1);
                break;
            }
            std::lock_guard<std::mutex> lk(l->m);
            ++l->created;
            l->threads.push_back(t);
        }
        pthread_attr_destroy(&attr);
        return started;
    }

    void ownSetCallerAffinity(bool on) override
    {
        if (on) {
            std::vector<unsigned long> saved(table_.allowedMask.size(), 0);
            savedValid_ = !saved.empty() &&
                          pthread_getaffinity_np(pthread_self(), saved.size() * sizeof(unsigned long),
                                                 reinterpret_cast<cpu_set_t*>(saved.data())) == 0;
            if (savedValid_) saved_ = std::move(saved);
            if (!table_.cpus.empty())
                setThreadMask(pthread_self(), singleCpuMask(table_.cpus[0], table_.allowedMask.size()));
        } else if (savedValid_) {
            setThreadMask(pthread_self(), saved_);
            savedValid_ = false;
        }
    }

private:
    // Starts n workers numbered from first; on success the workers are released to run
    // and the launch is returned with a reference for the caller. On failure the
    // workers that did start are told to stop, waited for, and null is returned.
    Launch* launch(ez_runable* job, LightSemaphore* done, int first, int n)
    {
        if (n < 1) return nullptr;
        Launch* l = new (std::nothrow) Launch;
        if (!l) return nullptr;
        l->job = job;
        l->done = done;
        l->callbacks = callbacks_;
        l->group = this;
        l->cpus = table_.cpus;
        l->maskWords = table_.allowedMask.size();
        l->nextIndex = first;

        std::lock_guard<std::mutex> start(startLock_);
        creating_ = l;
        {
            std::lock_guard<std::mutex> lk(publishLock_);
            published_ = l;
        }
        bool ok;
        if (callbacks_)
            ok = n == 1 ? callbacks_->startThread(this) : callbacks_->startThreads(this, n);
        else
            ok = ownStartThreads(n) == n;
        creating_ = nullptr;

        std::unique_lock<std::mutex> lk(l->m);
        // Threads a host started find the launch through published_: keep it there
        // until they have all picked it up.
        bool ownThreads = l->created > 0 || !callbacks_;
        if (ok) {
            l->state = Launch::kGo;
            l->cv.notify_all();
            if (!ownThreads) l->cv.wait(lk, [l, n] { return l->arrived >= n; });
        } else {
            l->state = Launch::kAbort;
            l->cv.notify_all();
            // Wait for the workers that did start: they end without running the job.
            int expected = ownThreads ? l->created : l->arrived;
            l->cv.wait(lk, [l, expected] { return l->finished >= expected; });
        }
        lk.unlock();
        if (!ok) joinThreads(l->threads);
        {
            std::lock_guard<std::mutex> plk(publishLock_);
            published_ = nullptr;
        }
        if (ok) return l;
        l->release();
        return nullptr;
    }

    // Threads of a start that outlive the call: joined once they are done
    // (at the next start, which keeps their number small) or with the group.
    void keepOutliving(Launch* l)
    {
        std::lock_guard<std::mutex> lk(threadsLock_);
        for (size_t i = 0; i < outliving_.size();) {
            if (!pthread_equal(outliving_[i], pthread_self()) && pthread_tryjoin_np(outliving_[i], nullptr) == 0) {
                outliving_[i] = outliving_.back();
                outliving_.pop_back();
            } else {
                ++i;
            }
        }
        outliving_.insert(outliving_.end(), l->threads.begin(), l->threads.end());
    }

    ProcessorGroupTable table_;
    c_thread_base_overloads* callbacks_ = nullptr;
    std::atomic<int> workerCount_{0};
    std::atomic<std::thread::id> callerId_{};
    std::vector<unsigned long> saved_;
    bool savedValid_ = false;

    std::mutex startLock_;    // one start at a time
    Launch* creating_ = nullptr;
    std::mutex publishLock_;
    Launch* published_ = nullptr;
    std::mutex threadsLock_;
    std::vector<pthread_t> outliving_;
};

}  // namespace

// ---------------------------------------------------------------- processors

int processorCount()
{
    int n = countBits(readAffinityMask());
    if (n < 1) {
        long online = sysconf(_SC_NPROCESSORS_ONLN);
        n = online > 0 ? int(std::min<long>(online, INT_MAX)) : 1;
    }
    return n;
}

int processorGroupCount() { return 1; }

int processorsInGroup(int group) { return group == 0 ? processorCount() : 0; }

int maxThreads() { return kMaxThreads; }

int resolveThreadCount(int requested)
{
    int n = requested > 0 ? requested : processorCount();
    return std::min(n, kMaxThreads);
}

void ProcessorGroupTable::build()
{
    allowedMask = readAffinityMask();
    cpus.clear();
    const size_t bits = 8 * sizeof(unsigned long);
    for (size_t w = 0; w < allowedMask.size(); ++w)
        for (size_t b = 0; b < bits; ++b)
            if (allowedMask[w] & (1ul << b)) cpus.push_back(int(w * bits + b));
    groupCount = 1;
    // Without an affinity set the processors are counted but never pinned.
    cumulative.assign(1, uint32_t(cpus.empty() ? processorCount() : int(cpus.size())));
}

int ProcessorGroupTable::groupOf(int i) const
{
    if (i < 0) return -1;
    // First group whose cumulative count exceeds i.
    auto it = std::upper_bound(cumulative.begin(), cumulative.end(), uint32_t(i));
    return it == cumulative.end() ? -1 : int(it - cumulative.begin());
}

// ---------------------------------------------------------------- worker stacks

WorkerThread::WorkerThread(std::function<void()> body) : body_(std::move(body))
{
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    pthread_attr_setstacksize(&attr, workerStackBytes);
    started_ = pthread_create(&thread_, &attr, entry, this) == 0;
    pthread_attr_destroy(&attr);
}

WorkerThread::~WorkerThread() { join(); }

void WorkerThread::join()
{
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

void* WorkerThread::entry(void* self)
{
    static_cast<WorkerThread*>(self)->body_();
    return nullptr;
}

namespace {
// The calling thread's stack: its lowest address and size; size 0 when the
// bounds could not be read, `known` once they were asked for.
struct StackBounds {
    bool known = false;
    uintptr_t low = 0;
    size_t size = 0;
};
thread_local StackBounds tStack;

const StackBounds& stackOfThisThread()
{
    StackBounds& b = tStack;
    if (b.known) return b;
    b.known = true;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return b;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &low, &size) == 0 && low && size > 0) {
        b.low = reinterpret_cast<uintptr_t>(low);
        b.size = size;
    }
    pthread_attr_destroy(&attr);
    return b;
}
}  // namespace

bool stackNearlyFull(size_t reserve)
{
    const StackBounds& b = stackOfThisThread();
    if (b.size == 0) return false;
    // The frame itself, not a local: a sanitizer may keep locals off the stack.
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return here < b.low + std::min(reserve, b.size / 4);
}

EasyThreadsGroup* newThreadGroup() { return new (std::nothrow) ez_group_implementation; }

// ---------------------------------------------------------------- small bases

ez_object::~ez_object() = default;

ez_runable::~ez_runable() = default;
void ez_runable::run(int) { work(); }
void ez_runable::work() {}

c_thread_base_overloads::~c_thread_base_overloads() = default;
int c_thread_base_overloads::threadBegins(EasyThreadsGroup*) { return 0; }
void c_thread_base_overloads::workerIndexKnown(int, EasyThreadsGroup*) {}
int c_thread_base_overloads::threadEnds(int, EasyThreadsGroup*) { return 0; }
bool c_thread_base_overloads::startThreads(EasyThreadsGroup* group, int n)
{
    return group->ownStartThreads(n) == n;
}
bool c_thread_base_overloads::startThread(EasyThreadsGroup* group) { return group->ownStartThreads(1) == 1; }
void c_thread_base_overloads::runFinished(EasyThreadsGroup*) {}
void c_thread_base_overloads::setCallerAffinity(EasyThreadsGroup* group, bool on)
{
    group->ownSetCallerAffinity(on);
}

// ---------------------------------------------------------------- job splitting

uint64_t JobExtent::cellCount() const
{
    return (x ? x : 1) * (y ? y : 1) * (z ? z : 1);
}

JobExtent makeJobExtent(uint64_t x, uint64_t y, uint64_t z) { return {x, y, z}; }

JobExtent bucketCountsFor(const JobExtent& extent, const JobExtent& edge)
{
    auto ceilDiv = [](uint64_t a, uint64_t e) {
        if (e == 0) e = 1;
        return a / e + (a % e != 0);
    };
    return {ceilDiv(extent.x, edge.x), ceilDiv(extent.y, edge.y), ceilDiv(extent.z, edge.z)};
}

bool advanceCellIndex(JobExtent& idx, const JobExtent& limit, const JobExtent& reset)
{
    if (++idx.x < limit.x) return true;
    idx.x = reset.x;
    if (++idx.y < limit.y) return true;
    idx.y = reset.y;
    if (++idx.z < limit.z) return true;
    idx.z = reset.z;
    return false;
}

ez_jobsplit::ez_jobsplit(EasyThreadsGroup* group) : group_(group), entry_(this) {}
ez_jobsplit::~ez_jobsplit() = default;

void ez_jobsplit::run(int workerIndex) { runLoop(workerIndex); }

void ez_jobsplit::process(const JobExtent&, JobThreadArg*) {}

void ez_jobsplit::runLoop(int workerIndex, void* context)
{
    JobThreadArg arg{workerIndex, context};
    const JobExtent zero{0, 0, 0};
    for (;;) {
        JobExtent bucket;
        {
            std::unique_lock<std::mutex> lk(lock_, std::defer_lock);
            if (group_) lk.lock();
            if (counts_.x == 0) return;
            bucket = cursor_;
            if (!advanceCellIndex(cursor_, counts_, zero)) counts_.x = 0;  // no buckets left
        }
        process(bucket, &arg);
    }
}

bool ez_jobsplit::runOn(const JobExtent& bucketCounts, int threads)
{
    counts_ = {std::max<uint64_t>(bucketCounts.x, 1), std::max<uint64_t>(bucketCounts.y, 1),
               std::max<uint64_t>(bucketCounts.z, 1)};
    initialCounts_ = counts_;
    cursor_ = {0, 0, 0};
    if (group_) return group_->run(entry_, threads);
    entry_->run(0);
    return true;
}

bool ez_jobsplit::split(ez_jobsplitbuckets& job, int threads, const JobExtent& extent, uint64_t maxCells,
                        uint64_t minBuckets)
{
    if (threads < 1) threads = 1;
    uint64_t b = minBuckets;
    if (maxCells == 0 && b == 0) b = uint64_t(threads) * 32;
    if (b < 32) b = 32;
    // An axis of 0 cells is one cell thick.
    JobExtent ext{extent.x ? extent.x : 1, extent.y ? extent.y : 1, extent.z ? extent.z : 1};
    uint64_t c = ext.cellCount() / b + 1;
    if (maxCells != 0 && maxCells < c) c = maxCells;
    int d = (ext.x > 1) + (ext.y > 1) + (ext.z > 1);
    if (d < 1) d = 1;
    uint64_t e = uint64_t(std::pow(double(c), 1.0 / d));
    if (e < 1) e = 1;
    ez_jobsplitbuckets::looper& lp = job.loop();
    lp.edge = {ext.x > 1 ? e : 1, ext.y > 1 ? e : 1, ext.z > 1 ? e : 1};
    lp.extent = ext;
    return lp.runOn(bucketCountsFor(ext, lp.edge), threads);
}

ez_jobsplitbuckets::ez_jobsplitbuckets(EasyThreadsGroup* group) : looper_(this, group) {}
ez_jobsplitbuckets::~ez_jobsplitbuckets() = default;

void ez_jobsplitbuckets::run(int workerIndex) { runBuckets(workerIndex); }

void ez_jobsplitbuckets::runBuckets(int workerIndex, void* context) { looper_.runLoop(workerIndex, context); }

ez_jobsplitbuckets::looper::looper(ez_jobsplitbuckets* o, EasyThreadsGroup* group) : ez_jobsplit(group), owner(o)
{
    entry_ = o;
}

void ez_jobsplitbuckets::looper::process(const JobExtent& b, JobThreadArg* arg)
{
    JobCell cell;
    cell.start = {b.x * edge.x, b.y * edge.y, b.z * edge.z};
    cell.end = {std::min(cell.start.x + edge.x, extent.x), std::min(cell.start.y + edge.y, extent.y),
                std::min(cell.start.z + edge.z, extent.z)};
    if (cell.start.x >= cell.end.x || cell.start.y >= cell.end.y || cell.start.z >= cell.end.z) return;
    cell.cur = cell.start;
    do {
        owner->processCell(cell, arg);
    } while (advanceCellIndex(cell.cur, cell.end, cell.start));
}

// ---------------------------------------------------------------- LightSemaphore

LightSemaphore::~LightSemaphore() { destroy(); }

bool LightSemaphore::init(int32_t count, int32_t maximum, int spinCount)
{
    destroy();
    if (maximum < 1 || count < 0 || count > maximum) return false;
    if (sem_init(&sem_, 0, 0) != 0) return false;
    count_.store(count);
    maximum_ = maximum;
    spin_ = spinCount < 0 ? 0 : spinCount;
    ready_ = true;
    return true;
}

void LightSemaphore::destroy()
{
    if (!ready_) return;
    sem_destroy(&sem_);
    ready_ = false;
}

bool LightSemaphore::trySpin()
{
    for (int i = 0; i <= spin_; ++i) {
        int32_t c = count_.load(std::memory_order_relaxed);
        if (c > 0 && count_.compare_exchange_weak(c, c - 1, std::memory_order_acquire)) return true;
    }
    return false;
}

void LightSemaphore::wait()
{
    if (!ready_ || trySpin()) return;
    if (count_.fetch_sub(1, std::memory_order_acquire) < 1) {
        while (sem_wait(&sem_) != 0 && errno == EINTR) {
        }
    }
}

bool LightSemaphore::waitFor(int ms)
{
    if (!ready_) return false;
    if (trySpin()) return true;
    if (count_.fetch_sub(1, std::memory_order_acquire) >= 1) return true;
    timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    int64_t ns = int64_t(until.tv_nsec) + int64_t(ms < 0 ? 0 : ms) * 1000000;
    until.tv_sec += time_t(ns / 1000000000);
    until.tv_nsec = long(ns % 1000000000);
    for (;;) {
        if (sem_clockwait(&sem_, CLOCK_MONOTONIC, &until) == 0) return true;
        if (errno != EINTR) break;
    }
    // Timed out: withdraw as a waiter, unless a signaller already counted on us, in
    // which case its kernel release is on the way and is taken.
    for (;;) {
        int32_t c = count_.load();
        if (c < 0) {
            if (count_.compare_exchange_weak(c, c + 1)) return false;
        } else {
            while (sem_wait(&sem_) != 0 && errno == EINTR) {
            }
            return true;
        }
    }
}

bool LightSemaphore::signal() { return signalN(1) == 1; }

void LightSemaphore::waitN(int n)
{
    for (int i = 0; i < n; ++i) wait();
}

int LightSemaphore::signalN(int n)
{
    if (!ready_ || n < 1) return 0;
    int32_t c = count_.load(std::memory_order_relaxed);
    int32_t add;
    do {
        add = c >= maximum_ ? 0 : int32_t(std::min<int64_t>(n, int64_t(maximum_) - c));
        if (add == 0) return 0;
    } while (!count_.compare_exchange_weak(c, c + add, std::memory_order_release, std::memory_order_relaxed));
    // Waiters are counted below zero; wake as many as the release covers.
    int wake = c < 0 ? std::min<int32_t>(add, -c) : 0;
    for (int i = 0; i < wake; ++i) sem_post(&sem_);
    return add;
}

// ---------------------------------------------------------------- ReadWriteGate

ReadWriteGate::~ReadWriteGate() { release(); }

bool ReadWriteGate::init(int readers, bool withFlags)
{
    release();
    if (readers < 1) return false;
    if (!readers_.init(readers, readers) || !writer_.init(1, 1)) {
        release();
        return false;
    }
    n_ = readers;
    if (withFlags) {
        flags_.reset(new (std::nothrow) std::atomic<uint8_t>[size_t(readers)]);
        if (!flags_) {
            release();
            return false;
        }
        for (int i = 0; i < readers; ++i) flags_[size_t(i)].store(0);
    }
    return true;
}

bool ReadWriteGate::readLock(int reader)
{
    readers_.wait();
    if (!flags_ || reader < 0 || reader >= n_) return false;
    // A sequentially consistent exchange: the full barrier before the flag is cleared.
    return flags_[size_t(reader)].exchange(0) != 0;
}

void ReadWriteGate::readUnlock() { readers_.signal(); }

void ReadWriteGate::writeLock()
{
    writer_.wait();
    readers_.waitN(n_);
    writer_.signal();
}

void ReadWriteGate::writeUnlock()
{
    if (flags_)
        for (int i = 0; i < n_; ++i) flags_[size_t(i)].store(1);  // sequentially consistent
    readers_.signalN(n_);
}

void ReadWriteGate::release()
{
    readers_.destroy();
    writer_.destroy();
    flags_.reset();
    n_ = 0;
}

// ---------------------------------------------------------------- EzTreeBuilderRoot

EzDebugSink::~EzDebugSink() = default;
EzTreeBuilder::~EzTreeBuilder() = default;

EzTreeBuilderRoot::EzTreeBuilderRoot(int workerLimit) : limit_(workerLimit < 1 ? 1 : workerLimit) {}

EzTreeBuilderRoot::~EzTreeBuilderRoot() { clearWorkers(); }

bool EzTreeBuilderRoot::shouldStop() { return false; }

bool EzTreeBuilderRoot::allocWorkers()
{
    clearWorkers();
    std::lock_guard<std::mutex> lk(slotLock_);
    slots_.reset(new (std::nothrow) EzTreeBuilder*[size_t(limit_)]());
    return slots_ != nullptr;
}

void EzTreeBuilderRoot::clearWorkers()
{
    std::lock_guard<std::mutex> lk(slotLock_);
    if (slots_)
        for (int i = 0; i < limit_; ++i) {
            delete slots_[size_t(i)];
            slots_[size_t(i)] = nullptr;
        }
    slots_.reset();
    running_.store(0);
}

EzTreeBuilder* EzTreeBuilderRoot::startRoot()
{
    started_.store(false);
    aborted_.store(false);
    if (!allocWorkers()) return nullptr;
    // A fresh semaphore: a release left from an earlier build must not end this one's wait.
    if (!sem_.init(0, limit_)) return nullptr;
    EzTreeBuilder* root = spawn(0);
    if (!root) return nullptr;
    root->isRoot = true;
    started_.store(true);
    return root;
}

EzTreeBuilder* EzTreeBuilderRoot::spawn(intptr_t argument)
{
    if (running_.load() >= limit_) return nullptr;
    std::lock_guard<std::mutex> lk(slotLock_);
    if (!slots_ || running_.load() >= limit_) return nullptr;
    for (int i = 0; i < limit_; ++i) {
        if (slots_[size_t(i)]) continue;
        EzTreeBuilder* w = createWorker(i, argument);
        if (!w) return nullptr;
        w->slot = i;
        slots_[size_t(i)] = w;
        running_.fetch_add(1);
        return w;
    }
    return nullptr;
}

void EzTreeBuilderRoot::workerDone(int slot)
{
    std::lock_guard<std::mutex> lk(slotLock_);
    // An unknown or already emptied slot is ignored, so the count cannot go wrong.
    if (!slots_ || slot < 0 || slot >= limit_ || !slots_[size_t(slot)]) return;
    delete slots_[size_t(slot)];
    slots_[size_t(slot)] = nullptr;
    if (running_.fetch_sub(1) == 1) sem_.signal();
}

void EzTreeBuilderRoot::waitAll(EzDebugSink* debug)
{
    started_.store(false);
    for (;;) {
        sem_.waitFor(100);
        if (shouldStop()) aborted_.store(true);
        int running;
        {
            std::lock_guard<std::mutex> lk(slotLock_);
            running = running_.load();
            if (debug) {
                char line[48];
                std::snprintf(line, sizeof line, "DBG running=%d", running);
                debug->debugLine(line);
            }
        }
        if (running == 0) return;
    }
}
