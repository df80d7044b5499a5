/*
 * Connects windows, their off-screen buffers and the responders that draw and handle input. A
 * frame with a buffer has its responder draw into a chain of raster filters and copies the result
 * to the window on paint; one without lets the responder draw straight to the paint target. Window
 * events are turned into responder calls, with pointer state kept in the frame to work out
 * changes. Buffers, responders and timers are reference counted, and the frame holds a reference
 * to each while it is installed.
 */
#include "gui/frame.h"

#include <new>

#include "gui/gadget.h"
#include "gui/image.h"
#include "gui/rasterfilter.h"
#include "gui/responder.h"

// ---------------------------------------------------------------- PGFrameBuffer

PGFrameBuffer::~PGFrameBuffer() { setRaster(nullptr); }

void PGFrameBuffer::setRaster(PGRaster* chain) {
    if (chain) chain->retain();
    // The new chain is retained before the old one is released, so setting the same chain again
    // cannot destroy it. The pointers below belong to the chain and have to be fetched anew
    // whenever it changes.
    if (raster) raster->release();
    raster = chain;
    lock = chain ? chain->lock() : nullptr;
    modified = chain ? chain->modifiedRect() : nullptr;
    clip = chain ? chain->clipRect() : nullptr;
    offset = chain ? chain->offset() : nullptr;
}

void PGFrameBuffer::setSize(const pgSize* s) {
    size = *s;
    // Without a raster only the size is remembered.
    if (!raster) return;
    raster->setSize(s);
    if (clip) *clip = pgRect{0, 0, s->width, s->height};
    if (PGImage* img = raster->image()) img->setSize(s);
}

void PGFrameBuffer::enter() {
    // A chain that offers no lock makes enter and leave do nothing.
    if (lock) lock->lock();
}

void PGFrameBuffer::leave() {
    if (lock) lock->unlock();
}

// ---------------------------------------------------------------- PGFrameBase

PGFrameBase::~PGFrameBase() { setFrameBuffer(nullptr); }

void PGFrameBase::setFrameBuffer(PGFrameBuffer* buffer) {
    if (buffer) buffer->retain();
    if (frameBuffer) frameBuffer->release();
    frameBuffer = buffer;
}

int32_t PGFrameBase::mouseResolution() { return 0; }

namespace {
// Wraps `chain` in a new filter of type F; null (and `chain` untouched) when
// memory ran out.
template <class F>
PGRaster* wrap(PGRaster* chain) {
    F* f = new (std::nothrow) F();
    if (!f) return nullptr;
    f->inner.setTarget(chain);
    return f;
}

// Releases a chain nobody holds yet.
void dropChain(PGRaster* chain, PGRaster* raster) {
    if (chain && chain != raster) {
        chain->retain();
        chain->release();
    }
}
}  // namespace

PGFrameBuffer* PGFrameBase::makeFrameBuffer(uint32_t flags, const pgSize* s, PGRaster* raster) {
    if (!raster) return nullptr;
    PGRaster* chain = raster;
    // With all three bits set, one combined filter does the work of three. Otherwise each set bit
    // adds a layer from the inside out: modified area (8), clip (4), lock (2). Flags 0x16 thus
    // give a clip, a lock around it and the move filter outermost.
    if ((flags & 0xE) == 0xE) {
        auto* c = new (std::nothrow) PGRasterClipSyncModified();
        if (!c) return nullptr;
        c->inner.inner.inner.setTarget(raster);
        chain = c;
    } else {
        if (flags & 8) {
            PGRaster* n = wrap<PGRasterModifiedRect<PGRasterFilter>>(chain);
            if (!n) return dropChain(chain, raster), nullptr;
            chain = n;
        }
        if (flags & 4) {
            PGRaster* n = wrap<PGRasterClip<PGRasterFilter>>(chain);
            if (!n) return dropChain(chain, raster), nullptr;
            chain = n;
        }
        if (flags & 2) {
            PGRaster* n = wrap<PGRasterSynchronized<PGRasterFilter>>(chain);
            if (!n) return dropChain(chain, raster), nullptr;
            chain = n;
        }
    }
    if (flags & 0x10) {
        PGRaster* n = wrap<PGRasterMove<PGRasterFilter>>(chain);
        if (!n) return dropChain(chain, raster), nullptr;
        chain = n;
    }
    PGFrameBuffer* fb = new (std::nothrow) PGFrameBuffer(this);
    if (!fb) return dropChain(chain, raster), nullptr;
    fb->setRaster(chain);
    // The size comes after the raster, because setSize passes it on to the chain, its clip and its
    // image, and these are known only once setRaster has run.
    fb->setSize(s);
    return fb;
}

PGFrameBuffer* PGFrameBase::frameBufferFor(PGRaster* r) { return makeFrameBuffer(bufferFlags, &size, r); }

PGFrameBuffer* PGFrameBase::newFrameBuffer() {
    PGRaster* r = newRaster();
    if (!r) return nullptr;
    PGFrameBuffer* fb = frameBufferFor(r);
    if (!fb) {
        r->retain();
        r->release();
    }
    return fb;
}

PGRaster* PGFrameBase::newRaster() { return new (std::nothrow) PGImageRGBA(); }
bool PGFrameBase::isAvailable() { return true; }

bool PGFrameBase::setSize(const pgSize* s) {
    if (s->width == size.width && s->height == size.height) return false;
    size = *s;
    return true;
}

bool PGFrameBase::setPosition(const pgPoint* p) {
    if (p->x == position.x && p->y == position.y) return false;
    position = *p;
    return true;
}

PGRaster* PGFrameBase::raster() { return frameBuffer ? frameBuffer->raster : nullptr; }

void PGFrameBase::close() { setFrameBuffer(nullptr); }

void PGFrameBase::resize(const pgSize* s) {
    if (s->width == size.width && s->height == size.height) return;
    // An open frame is closed and opened again around the change, so everything open() sets up is
    // made for the new size; an unchanged size returns earlier and causes no flicker.
    if (isOpen()) {
        close();
        setSize(s);
        open();
    } else {
        setSize(s);
    }
}

void PGFrameBase::move(const pgPoint* p) {
    if (p->x == position.x && p->y == position.y) return;
    if (isOpen()) {
        close();
        setPosition(p);
        open();
    } else {
        setPosition(p);
    }
}

void PGFrameBase::setTitle(const char*) {}

// ---------------------------------------------------------------- PGFrame

PGFrame::PGFrame(PGThread* t) : thread(t) { setResponder(nullptr); }

PGFrame::~PGFrame() {
    if (responder) {
        // Others may still hold the responder, so its links to this frame are cut before the
        // reference is given up.
        responder->attach(nullptr);
        responder->frame = nullptr;
        responder->release();
        responder = nullptr;
    }
    std::vector<PGTimer*> old;
    // The table is emptied before any timer is released, so code run by a release finds no
    // half-cleared slots.
    old.swap(timers);
    used.clear();
    for (PGTimer* t : old) {
        if (!t) continue;
        t->index = -1;  // the table is gone: its destructor must not look for it
        t->release();
    }
    setFrameBuffer(nullptr);
}

bool PGFrame::setSize(const pgSize* s) {
    if (s->width == size.width && s->height == size.height) return false;
    size = *s;
    if (frameBuffer) frameBuffer->setSize(s);
    if (isOpen()) {
        drawDecorations();
        responder->refreshAll();
    }
    return true;
}

bool PGFrame::open() {
    if ((bufferFlags & 1) && !raster()) {
        PGFrameBuffer* fb = newFrameBuffer();
        // If no buffer could be made the frame opens all the same, and paintEvent then has the
        // responder draw directly.
        setFrameBuffer(fb);
    }
    // The open bit is set first, so that the responder's opened() already sees an open frame.
    state |= 1;
    responder->opened();
    if (bufferFlags & 1) redraw(nullptr);
    return true;
}

void PGFrame::close() {
    PGFrameBase::close();
    // Timers are stopped but keep their slots and references, so they remain with the frame after
    // it closes.
    stopTimers();
    state &= ~1u;
}

void PGFrame::paint(PGFramePaintRaster* p) {
    if (!frameBuffer) return;
    const pgPoint origin{p->rect.x, p->rect.y};
    copyToWindow(frameBuffer, p, &origin, &p->rect);
}

void PGFrame::refresh(const pgRect*) {}
void PGFrame::drawDecorations() {}

void PGFrame::copyToWindow(PGFrameBuffer* fb, PGFramePaintRaster* p, const pgPoint* src, const pgRect* r) {
    if (!fb || !fb->raster || !p->target) return;
    PGImage* img = fb->raster->image();
    const pgColor* pixels = img ? img->pixelArray() : nullptr;
    if (!pixels) return;
    // Only the part of the rectangle the image covers is read.
    pgRect within;
    const pgRect imageRect{0, 0, img->width, img->height};
    const pgRect asked{src->x, src->y, r->width, r->height};
    if (!pgIntersect(asked, imageRect, within)) return;
    // The target moves by the amount cut from the source. A source starting at x = -5, copied to x
    // = 10 and 50 wide from an image 40 wide, reads columns 0 to 39 and lands at x = 15.
    const pgRect dest{r->x + (within.x - src->x), r->y + (within.y - src->y), within.width, within.height};
    const int32_t stride = img->pixelStride();
    p->target->putPixels(pixels + int64_t(within.y) * stride + within.x, stride, &dest);
}

PGTimer* PGFrame::newTimer() {
    PGThreadTimer* t = new (std::nothrow) PGThreadTimer(this);
    if (t) addTimer(t);
    return t;
}

void PGFrame::setInputCapture(bool on) {
    if (on)
        state |= 2;
    else
        state &= ~2u;
}

bool PGFrame::isActive() { return (state & 4) != 0; }

void PGFrame::mouseEvent(const pgPointerState* now) {
    pgMouseEvent e{};
    e.x = now->x;
    e.y = now->y;
    e.dx = now->x - pointer.x;
    e.dy = now->y - pointer.y;
    for (int i = 0; i < 3; ++i) {
        e.buttons[i] = now->buttons[i];
        // The difference is +1 for a press, -1 for a release and 0 for no change. The stored state
        // is replaced before the responder runs, so a nested event compares with the new one.
        e.changes[i] = int8_t(int(now->buttons[i]) - int(pointer.buttons[i]));
    }
    pointer = *now;
    responder->mouse(&e);
    // With a mouse resolution of 0, ordinary events also stand in for raw ones while input capture
    // is on.
    if (mouseResolution() == 0 && (state & 2)) responder->rawMouse(&e);
}

void PGFrame::rawMouseEvent(const pgRawChange* c) {
    raw.x += c->dx;
    raw.y += c->dy;
    pgMouseEvent e{};
    for (int i = 0; i < 3; ++i) {
        int b = int(raw.buttons[i]) + c->buttons[i];
        // The held state stays at 0 or 1 even if a change repeats: a release while already at 0
        // stays 0. The event still reports the change as it came.
        raw.buttons[i] = uint8_t(b < 0 ? 0 : b > 1 ? 1 : b);
        e.buttons[i] = raw.buttons[i];
        e.changes[i] = c->buttons[i];
    }
    e.x = raw.x;
    e.y = raw.y;
    e.dx = c->dx;
    e.dy = c->dy;
    responder->rawMouse(&e);
}

void PGFrame::keyEvent(int32_t code, bool pressed) { responder->key(code, pressed); }
void PGFrame::timerEvent(PGTimer* t) { responder->timer(t); }

void PGFrame::paintEvent(PGFramePaintRaster* p, PGRaster* target) {
    if (frameBuffer)
        paint(p);
    else
        responder->draw(p, target);
}

void PGFrame::closeEvent() {
    if (!(windowFlags & 1)) responder->closeRequest();
}

void PGFrame::resizeEvent(const pgSize* s) {
    if (windowFlags & 8) setSize(s);
}

void PGFrame::setResponder(PGResponder* r) {
    PGResponder* old = responder;
    if (old) {
        old->attach(nullptr);
        old->frame = nullptr;
    }
    if (!r) r = new (std::nothrow) PGResponder();
    if (!r) return;  // keeps the old one rather than none
    // Retaining before the old one is released keeps the responder alive when the installed one is
    // passed in again.
    r->retain();
    if (old) old->release();
    responder = r;
    r->attach(this);
    r->frame = this;
}

void PGFrame::setGadget(PGGadget* gadget) {
    PGGadgetResponder* r = new (std::nothrow) PGGadgetResponder(gadget);
    if (r) setResponder(r);
}

void PGFrame::redraw(const pgRect* rect) {
    if ((bufferFlags & 1) && raster()) {
        PGFramePaintRaster p(this, raster(), pgRect{0, 0, size.width, size.height});
        // The paint raster lives on the stack, so its count starts far from zero, where paired
        // retain and release calls in the responder cannot end in a delete. The whole frame is
        // drawn; rect only limits the refresh.
        p.refCount = int64_t(0xC000000000000000ull);
        responder->draw(&p, raster());
    }
    refresh(rect);
}

void PGFrame::addTimer(PGTimer* t) {
    if (!t) return;
    // The first pass looks for a free slot from hint onwards and then before it. If there is none
    // the table doubles and the second pass finds the new space: four used slots grow to eight and
    // the timer gets slot 4.
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t cap = timers.size();
        uint64_t found = cap;
        for (uint64_t i = hint; i < cap && found == cap; ++i)
            if (!used[i]) found = i;
        for (uint64_t i = 0; i < hint && i < cap && found == cap; ++i)
            if (!used[i]) found = i;
        if (found == cap) {
            const uint64_t grown = cap ? cap * 2 : 1;
            timers.resize(grown, nullptr);
            used.resize(grown, false);
            continue;
        }
        used[found] = true;
        hint = found;
        t->index = int64_t(found);
        t->retain();
        if (timers[found]) timers[found]->release();
        timers[found] = t;
        return;
    }
}

void PGFrame::removeTimer(PGTimer* t) {
    if (!t || t->index < 0) return;
    const uint64_t i = uint64_t(t->index);
    // A slot that is not in use, or holds another timer, is left alone.
    if (i >= timers.size() || !used[i] || timers[i] != t) return;
    used[i] = false;
    timers[i] = nullptr;
    t->index = -1;
    // Slot and index are cleared first, so a removal repeated during the release finds nothing to
    // do. A timer whose count has already run out is not released again.
    if (t->refCount > 0) t->release();
}

void PGFrame::stopTimers() {
    // The size is read afresh on every turn and slots are reached by index, so the loop copes with
    // a stop() that changes the table.
    for (uint64_t i = 0; i < timers.size(); ++i)
        if (used[i] && timers[i]) timers[i]->stop();
}
