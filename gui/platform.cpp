/*
 * Supplies the generic platform's defaults, the process clock, and the start and join of toolkit
 * threads. A platform object builds its factories on first request and keeps them until
 * clearCache. startRunnable gets a thread from newThread, hands it to the runnable and blocks
 * until the worker signals `started`; waitFinished later takes `finished` and joins. The generic
 * newThread returns null, so threads run only where a derived toolkit base makes them.
 */
#include "gui/platform.h"

#include <cstring>
#include <ctime>
#include <new>

#include "core/textstream.h"
#include "gui/image.h"
#include "gui/image_clip.h"
#include "gui/pgstring.h"
#include "gui/selftest.h"

// ---------------------------------------------------------------- clock and options

namespace {

int64_t monotonicNow() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

const int64_t gProcessStart = monotonicNow();

}  // namespace

// The count is cut to 32 bits and turns negative after 2^31 ms, about 24.8 days. Compare two
// readings by unsigned subtraction, as MultBase::sleep does, not with a plain less-than.
int32_t monotonicMilliseconds() { return int32_t(uint32_t(uint64_t(monotonicNow() - gProcessStart))); }

// `value` is written only on a match. Just the prefix is compared: for the word "grid", "grid0"
// gives off, while "grid" and "gridlines" give on.
bool matchOptionWord(const char* option, const char* word, bool& value) {
    if (!option) return false;
    const size_t n = std::strlen(word);
    if (std::strncmp(option, word, n) != 0) return false;
    value = option[n] != '0';
    return true;
}

// ---------------------------------------------------------------- MultBase

MultBase::MultBase() = default;

// While this destructor runs, deletePXBase resolves to the empty version here. A derived platform
// that makes frame factories has to clear its cache in its own destructor.
MultBase::~MultBase() { MultBase::clearCache(); }

PXBase* MultBase::newPXBase() { return nullptr; }
PTBase* MultBase::newPTBase() { return new (std::nothrow) PTBase(this); }
PGBase* MultBase::newPGBase() { return new (std::nothrow) PGBase(this); }
const char* MultBase::platformName() { return "Generic"; }
void MultBase::nameTo(pgString& s) { s.assignText(platformName()); }

void MultBase::deletePXBase(PXBase*) {}

void MultBase::clearCache() {
    // The graphics-mode wrapper may hold the frame and stream of these
    // factories.
    multipWrapper().forget(this);
    if (cachedPX) deletePXBase(cachedPX);
    delete cachedPT;
    delete cachedPG;
    delete cachedGroup;
    // With the fields null, a second clearCache deletes nothing and the next request builds a new
    // factory.
    cachedPX = nullptr;
    cachedPT = nullptr;
    cachedPG = nullptr;
    cachedGroup = nullptr;
}

// A failed creation is not remembered: while the cache is null, each call tries again.
PXBase* MultBase::pxBase() {
    if (!cachedPX) cachedPX = newPXBase();
    return cachedPX;
}

PTBase* MultBase::ptBase() {
    if (!cachedPT) cachedPT = newPTBase();
    return cachedPT;
}

PGBase* MultBase::pgBase() {
    if (!cachedPG) cachedPG = newPGBase();
    return cachedPG;
}

EasyThreadsGroup* MultBase::threadGroup() {
    if (!cachedGroup) cachedGroup = newThreadGroup();
    return cachedGroup;
}

bool MultBase::isAvailable() { return true; }
void MultBase::waitFrame() { waitTick(20); }

void MultBase::waitTick(uint32_t period) {
    if (period == 0) return;
    // With period 20 and the clock at 47 the quotient is 2, so the wait ends once the clock reads
    // 60 or more, after 13 ms and not 20.
    const uint32_t q = uint32_t(clock()) / period;
    while (uint32_t(clock()) / period == q) sleep(4);
}

bool MultBase::sleep(int32_t ms) {
    const int32_t start = clock();
    // Unsigned subtraction keeps the elapsed time right across the wrap: from 2147483640 to
    // -2147483640 is 16 ms.
    while (int32_t(uint32_t(clock()) - uint32_t(start)) < ms) {
    }
    return true;
}

int32_t MultBase::clock() { return monotonicMilliseconds(); }
bool MultBase::openDocument(const char*) { return false; }
bool MultBase::setOption(const char*) { return false; }
PGImageRGBA* MultBase::newImage() { return new (std::nothrow) PGImageRGBA(); }
PGImageRGBAWithClipping* MultBase::newClippedImage() { return new (std::nothrow) PGImageRGBAWithClipping(); }
PGString* MultBase::newString() { return new (std::nothrow) PGString(); }

// ---------------------------------------------------------------- PGBase

PGBase::PGBase(MultBase* platform) : multBase(platform) {}

PGBase::~PGBase() {
    if (extra) extra->release();
}

PGThread* PGBase::newThread() { return nullptr; }

bool PGBase::startRunnable(pgRunnable* runnable) {
    if (!runnable) return false;
    PGThread* t = newThread();
    if (!t) return false;
    t->retain();
    // The new thread is already retained, and that reference now passes to the runnable, whose
    // destructor gives it back.
    if (runnable->thread) runnable->thread->release();
    runnable->thread = t;
    if (!t->startWorker(runnable)) return false;
    // Blocks until `run` has returned on the worker. The true that follows says that `run` ended,
    // not that it succeeded.
    t->started.wait();
    return true;
}

// ---------------------------------------------------------------- PGThread

PGThread::PGThread(PGBase* b) : base(b) {
    started.init(0, 1);
    finished.init(0, 1);
}

PGThread::~PGThread() {
    {
        std::lock_guard<std::mutex> g(workerLock);
        if (worker.joinable()) {
            // The last reference went without a wait: the worker must not
            // outlive the object it signals, so its loop is ended and waited
            // for. Only the worker itself cannot wait for its own end.
            if (worker.get_id() == std::this_thread::get_id()) {
                worker.detach();
            } else {
                if (loop) loop->quit();
                worker.join();
            }
        }
    }
    // After the join nothing signals these semaphores or uses the loop. Taken down earlier, they
    // would vanish under a running worker.
    started.destroy();
    finished.destroy();
    setLoop(nullptr);
}

bool PGThread::startWorker(pgRunnable* runnable) {
    std::lock_guard<std::mutex> g(workerLock);
    // Assigning over a joinable std::thread ends the process, so a second start is refused until
    // the first worker is joined.
    if (worker.joinable()) return false;
    try {
        // The order matters: the loop is bound on the thread that will serve it, and `started`
        // comes after `run`, so the starter sees everything `run` set up.
        worker = std::thread([this, runnable] {
            prepareLoop();
            runnable->run();
            started.signal();
            runnable->loop();
            finished.signal();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool PGThread::workerRunning() {
    std::lock_guard<std::mutex> g(workerLock);
    return worker.joinable();
}

void PGThread::prepareLoop() {
    if (loop) loop->bindToCurrentThread();
}

void PGThread::waitFinished() {
    // Waited for before the lock is taken, so workerRunning can still answer while the loop runs.
    finished.wait();
    // The signal comes before the worker has left this library's code: the
    // join waits for the rest of its way out.
    std::lock_guard<std::mutex> g(workerLock);
    if (worker.joinable()) worker.join();
}

void PGThread::setLoop(PGEventLoop* l) {
    // Retaining first keeps the loop alive when the same one is set again.
    if (l) l->retain();
    if (loop) loop->release();
    loop = l;
}

pgRunnable::~pgRunnable() {
    if (thread) thread->release();
}
