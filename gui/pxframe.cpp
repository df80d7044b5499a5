/*
 * Carries input from a preview frame to the code that polls it and supplies a frame's defaults.
 * PXInputCounters::update pulls records through the frame's nextEvent until kind 0 comes back,
 * passes them to the time counters and queues key presses for nextKey. PXFrame::inputCounters runs
 * that drain, so callers should fetch the counters through it before reading times or state. A
 * plain PXFrame reports no events and a zero position; a windowed frame overrides these.
 */
#include "gui/pxframe.h"

#include <new>

#include "gui/platform.h"
#include "gui/pxpgframe.h"

// ---------------------------------------------------------------- PXEventBuffer

PXEventBuffer::PXEventBuffer(int32_t n) {
    // One slot of the ring stays unused to tell full from empty, so fewer than two slots could
    // hold nothing. Without an array the capacity is 0, push ignores its record and pop reports
    // empty.
    if (n > 1) events = new (std::nothrow) PXInputEvent[size_t(n)]();
    capacity = events ? n : 0;
}

PXEventBuffer::~PXEventBuffer() { delete[] events; }

void PXEventBuffer::push(const PXInputEvent& e) {
    if (capacity < 2) return;
    // writeIndex names the last slot written, so it steps before the store. With capacity 4, three
    // pushes fill slots 1, 2 and 3; the fourth lands in slot 0, meets readIndex 0 and moves it to
    // 1, which drops the record in slot 1.
    writeIndex = writeIndex + 1 == capacity ? 0 : writeIndex + 1;
    // Lapping the reader would lose every unread record (and leave keys held
    // for ever); drop the oldest one instead.
    if (writeIndex == readIndex) readIndex = readIndex + 1 == capacity ? 0 : readIndex + 1;
    events[writeIndex] = e;
}

bool PXEventBuffer::pop(PXInputEvent& out) {
    if (readIndex == writeIndex) return false;
    readIndex = readIndex + 1 == capacity ? 0 : readIndex + 1;
    out = events[readIndex];
    return true;
}

// ---------------------------------------------------------------- PXInputCounters

PXInputCounters::PXInputCounters(PXFrame* f) : frame(f) {
    MultBase* p = f ? f->platform() : nullptr;
    // Any of these allocations may fail. PXFrame::open checks valid() and throws an incomplete set
    // away, so the other methods use the pointers untested.
    keys = new (std::nothrow) PGKeyTimeCounter(p, 256);
    pointerButtons = new (std::nothrow) PGKeyTimeCounter(p, 3);
    rawButtons = new (std::nothrow) PGKeyTimeCounter(p, 3);
    queue = new (std::nothrow) PXEventBuffer(128);
}

PXInputCounters::~PXInputCounters() {
    delete keys;
    delete pointerButtons;
    delete rawButtons;
    delete queue;
}

void PXInputCounters::pointerInfo(pgMouseTimeInfo* info) {
    // The zeros are the answer when the frame leaves the pair alone, as PXPgFrame does without a
    // thread.
    int32_t pos[2] = {0, 0};
    frame->pointerPosition(pos);
    if (info) info->fill(pos, pointerButtons);
}

void PXInputCounters::rawInfo(pgMouseTimeInfo* info) {
    int32_t pos[2] = {0, 0};
    frame->rawPosition(pos);
    if (info) info->fill(pos, rawButtons);
}

void PXInputCounters::keyInfo(pgKeyTimeInfo* info) {
    if (info) info->fill(keys);
}

// Hands out the oldest unread press; 0 means the queue is empty.
int32_t PXInputCounters::nextKey() {
    PXInputEvent e{};
    return queue->pop(e) ? e.code : 0;
}

void PXInputCounters::clearKeys() { queue->clear(); }

void PXInputCounters::reset() {
    keys->reset();
    pointerButtons->reset();
    rawButtons->reset();
    queue->clear();
}

void PXInputCounters::update() {
    for (;;) {
        PXInputEvent e{0, 0, 0, 0};
        frame->nextEvent(&e);
        if (e.kind == 0) return;
        switch (e.kind) {
        case 1:
            // Only presses are queued. heldKey follows the latest key event, and a release sets it
            // to 0 whichever key it was, while `keys` is told about each code separately.
            if (e.pressed) {
                queue->push(e);
                heldKey = e.code;
            } else {
                heldKey = 0;
            }
            keys->setKey(e.code, e.pressed != 0);
            break;
        case 2: pointerButtons->setKey(e.code, e.pressed != 0); break;
        case 3: rawButtons->setKey(e.code, e.pressed != 0); break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------- PXBase

PXBase::~PXBase() { releaseDefaultFrame(); }

PXFrame* PXBase::defaultFrame() {
    if (!held) {
        PXFrame* f = newFrame();
        if (!f) return nullptr;
        // newFrame returns a frame with count 0; this reference is the factory's own and lasts
        // until releaseDefaultFrame.
        f->retain();
        if (held) held->release();
        held = f;
        if (!f->isOpen()) f->windowFlags |= 0x10;
    }
    return held;
}

PXFrame* PXBase::newFrame() { return new (std::nothrow) PXPgFrame(this); }

void PXBase::releaseDefaultFrame() {
    PXFrame* f = held;
    // Cleared before the release, so code run by the frame's destructor does not find a dying
    // default frame.
    held = nullptr;
    if (f) f->release();
}

PGKeyTimeInfo* PXBase::newKeyTimeInfo(const uint32_t* list) { return new (std::nothrow) PGKeyTimeInfo(list); }
PGKeyTimeInfo* PXBase::newKeyTimeInfo(int32_t count) { return new (std::nothrow) PGKeyTimeInfo(count); }
PGMouseTimeInfo* PXBase::newMouseTimeInfo() { return new (std::nothrow) PGMouseTimeInfo(); }

// ---------------------------------------------------------------- PXFrame

PXFrame::~PXFrame() {
    delete counters;
    counters = nullptr;
    PGFrameBase::close();
}

bool PXFrame::open() {
    if (isOpen()) return false;
    if (!counters) {
        counters = newInputCounters();
        // A partly built set is dropped here, and the next open tries to make a new one.
        if (counters && !counters->valid()) {
            delete counters;
            counters = nullptr;
        }
    }
    PGFrameBuffer* fb = newFrameBuffer();
    setFrameBuffer(fb);
    if (!counters || !fb) return false;
    state |= 1;
    return true;
}

void PXFrame::close() {
    PGFrameBase::close();
    state &= ~1u;
    // The counters are reset and not deleted, so a pointer from inputCounters stays good until the
    // frame is destroyed.
    if (counters) counters->reset();
}

PXInputCounters* PXFrame::newInputCounters() { return new (std::nothrow) PXInputCounters(this); }

PXInputCounters* PXFrame::inputCounters() {
    if (counters) counters->update();
    return counters;
}

void PXFrame::pointerPosition(int32_t pair[2]) { pair[0] = pair[1] = 0; }
void PXFrame::rawPosition(int32_t pair[2]) { pair[0] = pair[1] = 0; }
void PXFrame::setInputCapture(bool) {}
bool PXFrame::isActive() { return true; }
bool PXFrame::takeCloseRequest() { return false; }

void PXFrame::nextEvent(PXInputEvent* e) {
    if (e) e->kind = 0;
}

void PXFrame::waitClosed() {
    MultBase* p = platform();
    for (;;) {
        if (takeCloseRequest()) return;
        // A frame with no window (no display) can never be asked to close.
        if (!isAvailable()) return;
        // The sleep sets the polling step, so a request is noticed within about 100 ms. With no
        // platform to sleep on, the wait ends instead of spinning.
        if (p)
            p->sleep(100);
        else
            return;
    }
}
