/*
 * Supplies a responder's default reactions, the thread behind a timer, and the record of how long
 * keys stay up or down. A timer's start hands a runnable to the toolkit base; its loop sleeps,
 * takes the runnable's lock and passes the tick to the frame, while stop clears a flag under that
 * lock and then joins. Key times flow from setKey, which books finished stretches in the counter,
 * to fill, which adds the open stretch and writes the sums into a result table.
 */
#include "gui/responder.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <new>

#include "gui/frame.h"

// ---------------------------------------------------------------- PGResponder

void PGResponder::attach(PGFrame*) {}

void PGResponder::refresh(const pgRect* rect) {
    if (frame) frame->redraw(rect);
}

void PGResponder::draw(PGFramePaintRaster*, PGRaster*) {}
void PGResponder::refreshAll() { refresh(nullptr); }
void PGResponder::timer(PGTimer*) {}
void PGResponder::key(int32_t, bool) {}
void PGResponder::mouse(const pgMouseEvent*) {}
void PGResponder::rawMouse(const pgMouseEvent*) {}
void PGResponder::opened() {}

void PGResponder::closeRequest() {
    if (frame && frame->thread && frame->thread->loop) frame->thread->loop->quit();
}

PGBase* PGResponder::toolkitBase() const { return frame && frame->thread ? frame->thread->base : nullptr; }

// ---------------------------------------------------------------- timers

PGTimer::~PGTimer() {
    if (frame) frame->removeTimer(this);
}

void pgThreadTimerRunnable::run() {}

void pgThreadTimerRunnable::loop() {
    MultBase* platform = nullptr;
    {
        std::lock_guard<std::mutex> g(lock);
        if (!running) return;
        PGFrame* f = timer->frame;
        if (f && f->thread && f->thread->base) platform = f->thread->base->platform();
    }
    // The sleep is outside the lock so that stop can clear the flag meanwhile, and the flag is
    // read again afterwards. Without repeat there is one sleep and one tick.
    do {
        if (platform)
            platform->sleep(interval);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(interval));
        std::lock_guard<std::mutex> g(lock);
        if (!running) return;
        // A handler must not call start or stop on this timer: both take the lock this thread
        // already holds.
        timer->frame->timerEvent(timer);
    } while (repeat);
}

// The thread is joined here, before the base destructor leaves the frame's table, because the loop
// still uses the timer.
PGThreadTimer::~PGThreadTimer() { stop(); }

bool PGThreadTimer::start(int32_t interval, bool repeat) {
    stop();
    PGBase* base = frame && frame->thread ? frame->thread->base : nullptr;
    if (!base) return false;
    pgThreadTimerRunnable* r = new (std::nothrow) pgThreadTimerRunnable();
    if (!r) return false;
    r->timer = this;
    r->interval = interval;
    r->repeat = repeat;
    job = r;
    if (base->startRunnable(r)) return true;
    // Never ran: nothing to wait for.
    job = nullptr;
    delete r;
    return false;
}

void PGThreadTimer::stop() {
    pgThreadTimerRunnable* r = job;
    if (!r) return;
    {
        std::lock_guard<std::mutex> g(r->lock);
        r->running = false;
    }
    // Waited for with the lock released, since the loop needs it to see the cleared flag. A
    // sleeping thread finishes its sleep first, so this can block for about one interval.
    if (r->thread) r->thread->waitFinished();
    job = nullptr;
    delete r;  // releases its thread reference
}

// ---------------------------------------------------------------- key time counters

PGKeyTimeCounter::PGKeyTimeCounter(MultBase* p, int32_t n) : platform(p) {
    // If n is not positive or memory runs out, count becomes 0, and setKey and fill then skip
    // every index.
    if (n > 0) entries = new (std::nothrow) Entry[size_t(n)];
    count = entries ? n : 0;
    reset();
}

PGKeyTimeCounter::~PGKeyTimeCounter() { delete[] entries; }

int32_t PGKeyTimeCounter::now() const { return platform ? platform->clock() : monotonicMilliseconds(); }

void PGKeyTimeCounter::reset() {
    const int32_t t = now();
    for (int32_t i = 0; i < count; ++i) entries[i] = Entry{0, 0, t, 0};
}

int32_t PGKeyTimeCounter::setKey(int32_t index, bool pressed) {
    const int32_t t = now();
    if (index < 0 || index >= count) return t;  // a code outside the counter
    Entry& e = entries[index];
    const uint8_t s = pressed ? 1 : 0;
    if (e.state != s) {
        // Unsigned subtraction survives the clock's wrap: from 2147483000 to -2147483296 gives
        // 1000.
        const int32_t spent = int32_t(uint32_t(t) - uint32_t(e.since));
        if (e.state)
            e.down += spent;
        else
            e.up += spent;
        e.since = t;
        e.state = s;
    }
    return t;
}

pgKeyTimeInfo::~pgKeyTimeInfo() {
    delete[] results;
    delete[] keys;
}

bool pgKeyTimeInfo::resize(int32_t n) {
    delete[] results;
    delete[] keys;
    results = nullptr;
    keys = nullptr;
    count = 0;
    if (n <= 0) return true;
    results = new (std::nothrow) pgKeyTimeResult[size_t(n)]();
    keys = new (std::nothrow) int32_t[size_t(n)]();
    // Both tables exist with n entries or neither does; a half success is undone and count stays
    // 0.
    if (!results || !keys) {
        delete[] results;
        delete[] keys;
        results = nullptr;
        keys = nullptr;
        return false;
    }
    count = n;
    return true;
}

bool pgKeyTimeInfo::setKeys(const uint32_t* list) {
    int32_t n = 0;
    while (list && list[n]) ++n;
    if (!resize(n)) return false;
    for (int32_t i = 0; i < n; ++i) keys[i] = int32_t(list[i]);
    return true;
}

void pgKeyTimeInfo::fill(PGKeyTimeCounter* counter) {
    if (!counter) return;
    const int32_t t = counter->now();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = keys[i];
        if (k < 0 || k >= counter->count) continue;
        const PGKeyTimeCounter::Entry& e = counter->entries[k];
        pgKeyTimeResult& r = results[i];
        r.currentUp = e.up;
        r.currentDown = e.down;
        // Adds the stretch not yet booked without changing the counter. With down at 300 and a key
        // held since 1000, a fill at 1200 reports 500.
        const int32_t spent = int32_t(uint32_t(t) - uint32_t(e.since));
        if (e.state)
            r.currentDown += spent;
        else
            r.currentUp += spent;
        // Results start zeroed, so the first fill also sets the previous pair; it then stays once
        // previousUp is not zero.
        if (r.previousUp == 0) {
            r.previousUp = r.currentUp;
            r.previousDown = r.currentDown;
        }
    }
}

PGKeyTimeInfo::PGKeyTimeInfo(int32_t n) {
    if (resize(n))
        for (int32_t i = 0; i < count; ++i) keys[i] = i;
}

PGKeyTimeInfo::PGKeyTimeInfo(const uint32_t* list) { setKeys(list); }

pgMouseTimeInfo::pgMouseTimeInfo() {
    if (buttons.resize(3))
        for (int32_t i = 0; i < 3; ++i) buttons.keys[i] = i;
}

void pgMouseTimeInfo::fill(const int32_t position[2], PGKeyTimeCounter* counter) {
    x = position[0];
    y = position[1];
    buttons.fill(counter);
}
