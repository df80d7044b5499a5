/*
 * Runs a toolkit window on its own thread and lets the render logic use it from another.
 * PXPgFrame::open starts a PXFrameThread, waits until its `run` has built the window, then adopts
 * the window's frame buffer. From then on responder callbacks record input and close requests
 * under `lock`, and the polling methods read them under the same lock. A timer on the window's
 * thread calls flush to show what was drawn. Closing goes the other way: end the loop, join the
 * thread, drop the buffer, release the thread object.
 */
#include "gui/pxpgframe.h"

#include <atomic>
#include <new>

#include "gui/platform.h"

// ---------------------------------------------------------------- PXFrameThread

PXFrameThread::PXFrameThread(PXPgFrame* o) : owner(o) {}

PXFrameThread::~PXFrameThread() {
    // The frame goes before the thread it was made on: ~pgRunnable, which releases that thread,
    // runs after this body.
    if (frame) frame->release();
    frame = nullptr;
}

void PXFrameThread::run() {
    {
        std::lock_guard<std::mutex> g(lock);
        closeRequested = false;
    }
    PGFrame* f = thread ? thread->newFrame() : nullptr;
    if (!f) return;
    f->retain();
    frame = f;
    // The owner's fields are read without a lock because the caller of PXPgFrame::open is blocked
    // in startRunnable until this method returns.
    f->size = owner->size;
    f->position = owner->position;
    f->windowFlags = owner->windowFlags;
    if (!f->isOpen()) {
        // Only bit 4 is taken from the owner; the other three are fixed. Owner flags 6 give 15,
        // and owner flags 3 give 11.
        f->bufferFlags = 1 | 2 | 8 | (owner->bufferFlags & 4);
        if (owner->windowFlags & 4) f->windowFlags |= 4;
    }
    PXFrameResponder* r = new (std::nothrow) PXFrameResponder(this);
    if (r) f->setResponder(r);
    // A failed open leaves `frame` set, so PXPgFrame::isAvailable can still ask it. startRunnable
    // reports success all the same, since it only waits for the return.
    if (!f->open()) return;
    resetClip();
    PGTimer* t = f->newTimer();
    if (t) t->start(20, true);
}

void PXFrameThread::loop() {
    // With no loop this returns at once and the worker ends.
    if (thread && thread->loop) thread->loop->run();
}

void PXFrameThread::keyEvent(int32_t code, bool pressed) {
    std::lock_guard<std::mutex> g(lock);
    queue.push(PXInputEvent{1, code, 0, uint8_t(pressed ? 1 : 0)});
}

void PXFrameThread::pointerEvent(const pgMouseEvent* e) {
    std::lock_guard<std::mutex> g(lock);
    pointer[0] = e->x;
    pointer[1] = e->y;
    // A change of 0 means the button did not move, a positive one is a press and a negative one a
    // release. Changes {0, 0, 1} queue a single record: kind 2, code 2, pressed 1.
    for (int b = 0; b < 3; ++b)
        if (e->changes[b]) queue.push(PXInputEvent{2, b, 0, uint8_t(e->changes[b] > 0 ? 1 : 0)});
}

void PXFrameThread::rawEvent(const pgMouseEvent* e) {
    std::lock_guard<std::mutex> g(lock);
    raw[0] = e->x;
    raw[1] = e->y;
    for (int b = 0; b < 3; ++b)
        if (e->changes[b]) queue.push(PXInputEvent{3, b, 0, uint8_t(e->changes[b] > 0 ? 1 : 0)});
}

void PXFrameThread::requestClose() {
    std::lock_guard<std::mutex> g(lock);
    closeRequested = true;
}

void PXFrameThread::resetClip() {
    PGFrameBuffer* fb = frame ? frame->frameBuffer : nullptr;
    if (!fb) return;
    fb->enter();
    if (fb->clip) {
        *fb->clip = pgRect{0, 0, frame->size.width, frame->size.height};
        // The clip starts at the buffer's offset: a 640 by 480 frame with offset (10, 5) gets the
        // clip {10, 5, 640, 480}.
        if (fb->offset) {
            fb->clip->x = fb->offset->x;
            fb->clip->y = fb->offset->y;
        }
    }
    fb->leave();
}

void PXFrameThread::flush() {
    PGFrameBuffer* fb = frame ? frame->frameBuffer : nullptr;
    if (!fb || !fb->modified) return;
    // Render threads write the rectangle under the lock; this first look
    // only decides whether the lock is worth taking.
    const int32_t left = __atomic_load_n(&fb->modified->minX, __ATOMIC_RELAXED);
    const int32_t right = __atomic_load_n(&fb->modified->maxX, __ATOMIC_RELAXED);
    if (left > right) return;
    pgRect r{0, 0, 0, 0};
    bool any = false;
    fb->enter();
    pgModifiedRect& m = *fb->modified;
    // Tested again under the lock, because the first look took no lock and saw only the X edges.
    if (m.minX <= m.maxX && m.minY <= m.maxY) {
        // Both edges are inclusive: minX 10 and maxX 19 make a width of 10. The subtraction is
        // done in 64 bits so that far-apart edges do not overflow.
        r = pgRect{m.minX, m.minY, int32_t(int64_t(m.maxX) - m.minX + 1), int32_t(int64_t(m.maxY) - m.minY + 1)};
        // Emptied under the same lock hold that copied it, so anything drawn later starts a new
        // rectangle and is shown by a later flush.
        __atomic_store_n(&m.minX, pgModifiedEmptyMin, __ATOMIC_RELAXED);
        m.minY = pgModifiedEmptyMin;
        __atomic_store_n(&m.maxX, pgModifiedEmptyMax, __ATOMIC_RELAXED);
        m.maxY = pgModifiedEmptyMax;
        any = true;
    }
    fb->leave();
    // Refreshed after leaving the buffer's lock, so render threads are not held up by the copy to
    // the screen.
    if (any && frame->responder) frame->responder->refresh(&r);
}

void PXFrameThread::PXFrameResponder::timer(PGTimer*) { owner->flush(); }
void PXFrameThread::PXFrameResponder::key(int32_t code, bool pressed) { owner->keyEvent(code, pressed); }
void PXFrameThread::PXFrameResponder::mouse(const pgMouseEvent* e) { owner->pointerEvent(e); }
void PXFrameThread::PXFrameResponder::rawMouse(const pgMouseEvent* e) { owner->rawEvent(e); }
void PXFrameThread::PXFrameResponder::closeRequest() { owner->requestClose(); }

// ---------------------------------------------------------------- PXPgFrame

PXPgFrame::~PXPgFrame() {
    // Has to happen in this destructor: it joins the window's thread, which works through `owner`,
    // while the object is still whole.
    close();
    if (frameThread) frameThread->release();
    frameThread = nullptr;
}

int32_t PXPgFrame::mouseResolution() {
    if (!frameThread || !frameThread->frame) return 0;
    const int32_t r = frameThread->frame->mouseResolution();
    // A window that reports 0 is given 200; a plain 0 is returned only when there is no window.
    return r ? r : 200;
}

bool PXPgFrame::isAvailable() {
    if (frameThread && frameThread->frame) return frameThread->frame->isAvailable();
    return true;
}

bool PXPgFrame::open() {
    if (!PXFrame::open()) return false;
    PXFrameThread* t = new (std::nothrow) PXFrameThread(this);
    if (t) t->retain();
    if (frameThread) frameThread->release();
    frameThread = t;
    MultBase* p = platform();
    PGBase* tk = p ? p->pgBase() : nullptr;
    if (t && tk && tk->startRunnable(t)) {
        PGFrameBuffer* fb = t->frame ? t->frame->frameBuffer : nullptr;
        // Replaces the buffer that PXFrame::open made with the window's own. Reading t->frame here
        // is in order because `run` has already returned.
        setFrameBuffer(fb);
        return true;
    }
    if (frameThread) {
        // A thread that was made but never started holds no loop to end.
        frameThread->release();
        frameThread = nullptr;
    }
    // Undoes what PXFrame::open set up, so a later open can start over.
    PXFrame::close();
    return false;
}

void PXPgFrame::close() {
    if (PXFrameThread* t = frameThread) {
        if (t->thread) {
            // quit may come from another thread and even before the loop runs, so closing right
            // after opening still ends it. The window's own thread must not call close, as it
            // would wait for itself.
            if (t->thread->loop) t->thread->loop->quit();
            t->thread->waitFinished();
        }
        // The buffer belongs to the window, which goes with its thread: it
        // is let go once that thread no longer runs.
        setFrameBuffer(nullptr);
        frameThread = nullptr;
        t->release();
    }
    PXFrame::close();
}

void PXPgFrame::resize(const pgSize* s) {
    if (!PGFrameBase::setSize(s)) return;
    PXFrameThread* t = frameThread;
    if (!t) return;
    if (t->frame) t->frame->resize(s);
    {
        std::lock_guard<std::mutex> g(t->lock);
        // The stored pointer moves to the middle of the new size: 640 by 480 gives (320, 240).
        t->pointer[0] = s->width / 2;
        t->pointer[1] = s->height / 2;
    }
    t->resetClip();
    // Taken again after the resize, so this frame refers to the buffer the window has now.
    if (t->frame) setFrameBuffer(t->frame->frameBuffer);
}

void PXPgFrame::setTitle(const char* text) {
    if (frameThread && frameThread->frame) frameThread->frame->setTitle(text);
}

void PXPgFrame::pointerPosition(int32_t pair[2]) {
    if (!frameThread) return;
    std::lock_guard<std::mutex> g(frameThread->lock);
    pair[0] = frameThread->pointer[0];
    pair[1] = frameThread->pointer[1];
}

void PXPgFrame::rawPosition(int32_t pair[2]) {
    if (!frameThread) return;
    std::lock_guard<std::mutex> g(frameThread->lock);
    pair[0] = frameThread->raw[0];
    pair[1] = frameThread->raw[1];
}

void PXPgFrame::setInputCapture(bool on) {
    if (frameThread && frameThread->frame) frameThread->frame->setInputCapture(on);
}

bool PXPgFrame::isActive() { return frameThread && frameThread->frame && frameThread->frame->isActive(); }

bool PXPgFrame::takeCloseRequest() {
    if (!frameThread) return false;
    std::lock_guard<std::mutex> g(frameThread->lock);
    // Read and cleared under one lock hold, so each recorded request is reported once and one
    // arriving meanwhile is kept for the next call.
    const bool r = frameThread->closeRequested;
    frameThread->closeRequested = false;
    return r;
}

void PXPgFrame::nextEvent(PXInputEvent* e) {
    if (!e) return;
    // pop leaves the record alone when the queue is empty, so this 0 is what ends the drain in
    // PXInputCounters::update.
    e->kind = 0;
    if (!frameThread) return;
    std::lock_guard<std::mutex> g(frameThread->lock);
    frameThread->queue.pop(*e);
}
