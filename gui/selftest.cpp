/*
 * Runs numbered checks of the platform layer's streams, clock, threads and input, and reports
 * through the context's text stream. runSelfTestNumber is the way in: it fills in a null platform,
 * finds the number in a table, prints the header and calls the test, while number 0 goes to
 * runAllSelfTests, which calls back in for 1 to 200. The thread test works in steps around one
 * shared counter: a step starts its jobs, polls until the counter reaches a target, and joins the
 * threads before the next step begins.
 */
#include "gui/selftest.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <string>

#include "core/strings.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "gui/linux/platform_linux.h"
#include "gui/platform.h"

void printTestHeader(PGTextStream* out, int32_t number, const char* title) {
    out->print("### t=").printInt32(number).print(" ").print(title).endl(1);
}

int32_t runSelfTestNumber(pgTestContext* c, int32_t number) {
    if (!c) return 0;
    if (!c->platform) c->platform = platformObject();
    if (number == 0) return c->out ? runAllSelfTests(c) : 0;
    struct Entry {
        int32_t number;
        const char* title;
        int32_t (*test)(pgTestContext*);
    };
    static const Entry table[] = {
        {10, "Output stream test.", testOutputStream},
        {20, "Clock and wait test.", testClockAndWait},
        {30, "Threads creation and synchronization.", testThreads},
        {50, "Plot/Copy/Text/Anim test. Close window to continue.", testPlotCopyTextAnim},
        {55, "Open/close stress test.", testOpenCloseStress},
        {60, "Frames and events test. Close any window to continue.", testFramesAndEvents},
        {140, "Input stream test.", testInputStream},
        {165, "Gadgets test. Close any window to continue.", testGadgets},
    };
    for (const Entry& e : table) {
        if (e.number != number) continue;
        if (!c->out) return 0;
        printTestHeader(c->out, number, e.title);
        return e.test(c);
    }
    // A number with no test counts as passed. runAllSelfTests depends on this, since it tries 1 to
    // 200 and a 0 from a gap would spoil the combined answer.
    return 1;
}

int32_t runAllSelfTests(pgTestContext* c) {
    c->out->print("--- Multiplatform implementation tests").endl(1);
    int32_t all = 1;
    // The &= keeps calling the remaining tests after one answers 0, where && would stop; a single
    // 0 still makes the whole answer 0.
    for (int32_t i = 1; i <= 200; ++i) all &= runSelfTestNumber(c, i);
    return all;
}

// ---------------------------------------------------------------- test 10

int32_t testOutputStream(pgTestContext* c) {
    PGTextStream& out = *c->out;
    out.print("    i=").printInt32(4).print(" f=").printFloat(16.0f / 17.0f).print(" d=").printDouble(18.0 / 19.0);
    out.print(" s=").print(c->platform ? c->platform->platformName() : "").endl(1);
    for (double x = 1e10; x > 1; x *= 0.8) out.print("   line=").printDouble(x).endl(0);
    out.print("    done").endl(1);
    return 1;
}

// ---------------------------------------------------------------- test 20

int32_t testClockAndWait(pgTestContext* c) {
    PGTextStream& out = *c->out;
    MultBase* p = c->platform;
    if (!p) return 0;
    const int32_t start = p->clock();
    if (start == -1) {
        out.print("!!! Clock not implemented").endl(1);
    } else {
        for (;;) {
            const uint32_t passed = uint32_t(p->clock()) - uint32_t(start);
            if (passed > 2999) break;
            out.print("    clock=").printFloat(float(passed) / 1000.0f).endl(0);
        }
    }
    const int32_t a = p->clock();
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            p->sleep(100);
            out.print("    wait a=").printInt32(i).print(" b=").printInt32(j).endl(0);
        }
    // Thirty sleeps of 100 ms should take 3000 ms. Up to 2999 is reported as too fast, 3000 to
    // 3300 as OK, and 3301 or more as doubtful; the answer is 1 in each case.
    const int32_t waited = int32_t(uint32_t(p->clock()) - uint32_t(a));
    if (waited <= 2999)
        out.print("!!! Wait too fast! waited=").printInt32(waited).print(" shouldWait=").printInt32(3000);
    else if (waited > 3300)
        out.print("**! Wait too slow? waited=").printInt32(waited).print(" shouldWait=").printInt32(3000);
    else
        out.print("    Wait OK.");
    out.endl(1);
    return 1;
}

// ---------------------------------------------------------------- test 30

namespace {

// What the thread jobs share. The waiting thread reads n without the lock,
// so n is atomic; the jobs change it under the lock.
struct MultipShared {
    std::atomic<int32_t> n{0};
    volatile int32_t work = 0;
    std::mutex lock;
    LightSemaphore semaphore;
};

class MultipTest {};

class MultipBasicTest : public MultipTest, public ez_runable {
public:
    explicit MultipBasicTest(MultipShared* s) : shared(s) {}
    void run(int) override {
        std::lock_guard<std::mutex> g(shared->lock);
        shared->n.store(1);
    }
    MultipShared* shared;
};

// Each pass raises work from 0 to 1000 and lowers it again under one lock, so it must find 0 at
// the start and read 1 before the last decrement. Another thread slipping in would disturb these
// values. Only a job whose passes were all clean adds to n, so n reaching the thread count means
// that every job passed.
class MultipBasicMutexTest : public MultipTest, public ez_runable {
public:
    explicit MultipBasicMutexTest(MultipShared* s) : shared(s) {}
    void run(int) override {
        bool failed = false;
        for (int pass = 0; pass < 1000; ++pass) {
            std::lock_guard<std::mutex> g(shared->lock);
            const int32_t remembered = shared->work;
            for (int i = 0; i < 1000; ++i) shared->work = shared->work + 1;
            int32_t kept = 0;
            for (int i = 0; i < 1000; ++i) {
                kept = shared->work;
                shared->work = shared->work - 1;
            }
            if (remembered != 0 || kept != 1) failed = true;
        }
        if (!failed) {
            std::lock_guard<std::mutex> g(shared->lock);
            shared->n.store(shared->n.load() + 1);
        }
    }
    MultipShared* shared;
};

// n rises by one for each job that arrives and falls by one for each that gets past the semaphore,
// so k jobs take it to k and a full release brings it back to 0.
class MultipBasicSemaphoreTest : public MultipTest, public ez_runable {
public:
    explicit MultipBasicSemaphoreTest(MultipShared* s) : shared(s) {}
    void run(int) override {
        {
            // The lock must be dropped before the wait: a job waiting with it held would keep the
            // others from counting themselves in, and n would not reach k.
            std::lock_guard<std::mutex> g(shared->lock);
            shared->n.store(shared->n.load() + 1);
        }
        shared->semaphore.wait();
        std::lock_guard<std::mutex> g(shared->lock);
        shared->n.store(shared->n.load() - 1);
    }
    MultipShared* shared;
};

class MultipEZTest : public ez_runable {
public:
    explicit MultipEZTest(PGTextStream* out) : out(out) {}
    // A negative index is clamped to 0 because as a size_t it would ask for an enormous string.
    // Index 3 prints three dashes and a star. The lock keeps each thread's line in one piece.
    void run(int index) override {
        std::lock_guard<std::mutex> g(lock);
        out->print("    ").print(std::string(size_t(std::max(index, 0)), '-').c_str()).print("*").endl(1);
    }
    PGTextStream* out;
    std::mutex lock;
};

// Starts `count` threads one by one on the job; each signals `done` when
// its run returns. Answers how many started.
int32_t startOneByOne(EasyThreadsGroup* group, ez_runable* job, LightSemaphore* done, int32_t count) {
    int32_t started = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Stops at the first refusal, so the answer may be less than count, and callers join just
        // that many.
        if (!group->startDetached(job, done, 0, 1)) break;
        ++started;
    }
    return started;
}

// Joins the threads of one step before its job goes away; answers false
// when one did not end in time (the job is then kept alive).
bool joinStarted(LightSemaphore& done, int32_t started) {
    for (int32_t i = 0; i < started; ++i)
        if (!done.waitFor(60000)) return false;
    return true;
}

}  // namespace

// Looks at n only after a tick, so a target already reached still costs one tick, and a value held
// only between two looks is missed. A change of n restarts the poll count; with no change it gives
// up after 320 ticks, about 32 seconds.
bool waitForCount(pgTestContext* c, std::atomic<int32_t>& n, int32_t target) {
    int32_t last = n.load();
    for (int32_t poll = 0; poll < 320; ++poll) {
        c->platform->waitTick(100);
        const int32_t now = n.load();
        if (now == target) return true;
        if (now != last) {
            poll = 0;
            last = now;
        }
        c->out->print("    waiting=").printInt32(poll).print(" n=").printInt32(now).endl(0);
    }
    return false;
}

int32_t testThreads(pgTestContext* c) {
    PGTextStream& out = *c->out;
    MultBase* p = c->platform;
    if (!p) return 0;
    const int32_t limit = maxThreads();
    out.print("    Cores       = ").printInt32(processorCount()).endl(1);
    out.print("    Max threads = ").printInt32(limit).endl(1);
    if (limit < 2) {
        out.print("!!! Max threads == 1").endl(1);
        return 0;
    }
    // The context's group, or the platform's own for the single threads.
    EasyThreadsGroup* group = c->group ? c->group : p->threadGroup();
    auto* shared = new (std::nothrow) MultipShared();
    if (!shared || !group) {
        delete shared;
        out.print("!!! Thread failed to create").endl(1);
        return 1;
    }
    // ok records whether the checks passed, joined whether all started threads ended. A failed
    // check still lets the next step run, but an unjoined thread bars it, since it could change n
    // or work under the new jobs. The last step needs both.
    bool ok = true;
    bool joined = true;

    // Start.
    {
        LightSemaphore done;
        done.init(0, 1);
        MultipBasicTest job(shared);
        shared->n.store(0);
        const int32_t started = startOneByOne(group, &job, &done, 1);
        if (started < 1) {
            out.print("!!! Thread failed to create").endl(1);
            ok = false;
        } else if (waitForCount(c, shared->n, 1)) {
            out.print("    Thread creation and start test passed.").endl(1);
        } else {
            out.print("!!! Thread failed to start (").printInt32(shared->n.load()).print(")").endl(1);
            ok = false;
        }
        // Joined inside the block that holds job and done, because the threads use both and the
        // end of the block destroys them.
        joined = joinStarted(done, started) && joined;
    }
    // Mutex.
    if (joined) {
        const int32_t t = std::min(limit, 100);
        LightSemaphore done;
        done.init(0, t);
        MultipBasicMutexTest job(shared);
        shared->n.store(0);
        const int32_t started = startOneByOne(group, &job, &done, t);
        // The started count is compared first, so a short start fails at once instead of polling
        // for a total that cannot be reached.
        if (started == t && waitForCount(c, shared->n, t)) {
            out.print("    Basic mutex test passed.").endl(1);
        } else {
            out.print("!!! Mutex test failed.").endl(1);
            ok = false;
        }
        joined = joinStarted(done, started) && joined;
    }
    // Semaphore.
    if (joined) {
        const int32_t k = std::min(limit, 10);
        LightSemaphore done;
        done.init(0, k);
        MultipBasicSemaphoreTest job(shared);
        shared->n.store(0);
        // Tells whether the k signals were already sent, so that each path after a successful init
        // sends them exactly once and no job is left waiting at the join.
        bool released = false;
        if (!shared->semaphore.init(0, k)) {
            out.print("!!! Semaphore test failed (1).").endl(1);
            ok = false;
        } else {
            const int32_t started = startOneByOne(group, &job, &done, k);
            if (started != k || !waitForCount(c, shared->n, k)) {
                out.print("!!! Semaphore test failed (1).").endl(1);
                ok = false;
            } else {
                out.print("    Semaphore wait test ...").endl(1);
                const int32_t t0 = p->clock();
                p->sleep(1000);
                const int32_t d = int32_t(uint32_t(p->clock()) - uint32_t(t0));
                if (d >= 1000 && d < 1100)
                    out.print("    Semaphore unlocked.").endl(1);
                else
                    out.print("!!! Semaphore unlocked, but wait difference is ")
                        .printInt32(d)
                        .print(" [ms], while it should be ~")
                        .printInt32(1000)
                        .print("[ms]")
                        .endl(1);
                // n must still be k after the pause: a job that got past the semaphore without a
                // signal would have lowered it. When all is well this takes a single tick.
                if (!waitForCount(c, shared->n, k)) {
                    out.print("!!! Semaphore test failed (2).").endl(1);
                    ok = false;
                } else {
                    shared->semaphore.signalN(k);
                    released = true;
                    if (waitForCount(c, shared->n, 0)) {
                        out.print("    Basic semaphore test passed.").endl(1);
                    } else {
                        out.print("!!! Semaphore test failed (3).").endl(1);
                        ok = false;
                    }
                }
            }
            // Threads still waiting are let go, so that every one ends.
            if (!released) shared->semaphore.signalN(k);
            joined = joinStarted(done, started) && joined;
        }
    }
    if (ok && joined) {
        const int32_t m = limit <= 15 ? limit : 16;
        out.print("    Testing EZ threads call threads=").printInt32(m).endl(1);
        MultipEZTest job(&out);
        // The joint call uses only the context's own group, not the platform's fallback. Without
        // one the job runs once on this thread with index 0 and prints a lone star.
        if (c->group)
            c->group->run(&job, m);
        else
            job.run(0);
    } else {
        out.print("    Not all tests were made because of previous fail(s).").endl(1);
    }
    out.print("    Done.").endl(1);
    // A thread that never ended still holds the shared state.
    if (joined) delete shared;
    // Answers 1 even after failed checks, which show only as lines beginning with "!!!". The 0 is
    // kept for a missing platform or a limit below two threads.
    return 1;
}

// ---------------------------------------------------------------- test 140

int32_t testInputStream(pgTestContext* c) {
    OwnedString line;
    // A false answer from the read is reported as missing input support and gives 0. A successful
    // read with null text prints as an empty value and still gives 1.
    if (c->out->readLine(line, ">>> enter some text>")) {
        c->out->print("    line=").print(line.text ? line.text : "").endl(1);
        return 1;
    }
    c->out->print("!!! Input stream not implemented").endl(1);
    return 0;
}
