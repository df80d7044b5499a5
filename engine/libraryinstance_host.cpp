// The host bridges: the text-stream factory, text stream, window factory,
// frame and raster that turn engine output into events for the host. Made
// only by the engine library's base module (engine/enginemodules_base.cpp),
// so a CPU-tuned core, which adopts that module, links none of them.
#include "engine/libraryinstance.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "core/module.h"
#include "core/strings.h"
#include "engine/entrytable.h"
#include "engine/enginemodules.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "gui/pgmodule.h"
#include "gui/platform.h"

namespace {

int64_t eventWord(const void* p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); }

}  // namespace

// ---------------------------------------------------------------- text bridges

PTBaseDLL::PTBaseDLL(MultBase* platform, ZorvLibraryInstance* instance) : PTBase(platform), owner(instance) {}

// A host that does not answer leaves e.a at 0, and the caller gets a null stream, so printing
// needs no special case.
PGTextStream* PTBaseDLL::createStandardStream() {
    EngineEvent e{};
    e.type = EngineEventOpenStream;
    owner->sendEvent(e);
    if (e.a) {
        PGTextStream* s = new (std::nothrow) PGDllTextStream(this, owner, e.a);
        if (s) return s;
    }
    return createNullStream();
}

PGDllTextStream::PGDllTextStream(PTBase* factory, ZorvLibraryInstance* instance, int64_t h)
    : PGTextStreamBuffer(factory), owner(instance), handle(h) {}

// Sends through owner, so the stream has to be destroyed while the library instance still exists.
PGDllTextStream::~PGDllTextStream() {
    // Text without a final line end still reaches the host before the close.
    flushPending();
    EngineEvent e{};
    e.type = EngineEventCloseStream;
    e.a = handle;
    owner->sendEvent(e);
}

// Asks the host anew on each call and keeps nothing. Bit 0 is an interrupt and bit 1 is UTF-8, as
// handleEvent fills them; no answer reads as neither.
uint32_t PGDllTextStream::flags() {
    EngineEvent e{};
    e.type = EngineEventStreamFlags;
    e.a = handle;
    owner->sendEvent(e);
    return static_cast<uint32_t>(e.b);
}

bool PGDllTextStream::isUtf8() { return (flags() & 2) != 0; }
// The host's interrupt comes first; the base class is asked when the host reports none.
bool PGDllTextStream::testInterrupt() { return (flags() & 1) != 0 || PGTextStreamBuffer::testInterrupt(); }

// The host may fill the local buffer, put a block of its own in its place, or set data to null
// when there is no line. The buffer lives on this stack frame, so its address is of no use to the
// host after the event returns.
bool PGDllTextStream::readLine(OwnedString& out, const char* prompt) {
    char local[lineBufferSize];
    // A host that ignores the event leaves an empty string here, which is returned as an empty
    // line with true.
    local[0] = 0;
    HostBuffer buffer{local, lineBufferSize, nullptr};
    EngineEvent e{};
    e.type = EngineEventReadLine;
    e.a = handle;
    e.b = eventWord(&buffer);
    e.c = eventWord(prompt);
    owner->sendEvent(e);
    if (!buffer.data) return false;
    // The text never runs past the capacity the host answered, nor past this
    // buffer when the host kept it (its capacity answer is not trusted there).
    uint64_t limit = buffer.capacity;
    if (buffer.data == local && limit > lineBufferSize) limit = lineBufferSize;
    // Stops at the limit when there is no terminating zero: 1024 filled bytes in the local buffer
    // give 1024 characters, with no read beyond them.
    const size_t n = strnlen(buffer.data, static_cast<size_t>(limit));
    out.assignRange(buffer.data, buffer.data + n);
    // The block goes back to the host after its text has been taken; freeing it earlier would
    // leave assignRange reading released memory.
    if (buffer.hostBlock) {
        EngineEvent f{};
        f.type = EngineEventFreeBuffer;
        f.b = eventWord(&buffer);
        owner->sendEvent(f);
    }
    return true;
}

// The text is passed by address, so the host must be done with it or have copied it when the event
// returns.
void PGDllTextStream::lineOut(char* text, int) {
    EngineEvent e{};
    e.type = EngineEventText;
    e.a = handle;
    e.c = eventWord(text);
    owner->sendEvent(e);
}

// The event carries no text; it marks the end of the line whose text went out through lineOut.
void PGDllTextStream::newLineOut(const char*) {
    EngineEvent e{};
    e.type = EngineEventEndLine;
    e.a = handle;
    owner->sendEvent(e);
}

// ---------------------------------------------------------------- window bridges

PXBaseDLL::PXBaseDLL(ZorvLibraryInstance* instance) : PXBase(nullptr), owner(instance) {}

// Makes a frame even when the host gave no window. Its handle is then 0, isAvailable says false
// and open sends no event.
PXFrame* PXBaseDLL::newFrame() {
    EngineEvent e{};
    e.type = EngineEventOpenWindow;
    owner->sendEvent(e);
    return new (std::nothrow) PXFrameDLL(this, owner, e.a);
}

PXFrameDLL::PXFrameDLL(PXBase* base, ZorvLibraryInstance* instance, int64_t h)
    : PXFrame(base), owner(instance), handle(h) {}

PXFrameDLL::~PXFrameDLL() {
    EngineEvent e{};
    e.type = EngineEventCloseWindow;
    e.a = handle;
    owner->sendEvent(e);
}

// The base class opens first; then the host is shown position, size and style and may answer with
// another handle.
bool PXFrameDLL::open() {
    if (!PXFrame::open()) return false;
    if (handle) {
        EngineShowRecord show{position.x, position.y, size.width, size.height, frameStyleToEventFlags(windowFlags)};
        EngineEvent e{};
        e.type = EngineEventShowWindow;
        e.a = handle;
        e.b = eventWord(&show);
        owner->sendEvent(e);
        // The host's answer replaces the handle. Zero means that showing failed: the base class is
        // closed again and the frame counts as unavailable from here on.
        handle = e.a;
        if (!handle) PXFrame::close();
    }
    return handle != 0;
}

// Width 0 in the record asks for closing. The host's window handle lives on until the destructor
// sends the close-window event.
void PXFrameDLL::close() {
    EngineShowRecord show{0, 0, 0, 0, 0};
    EngineEvent e{};
    e.type = EngineEventShowWindow;
    e.a = handle;
    e.b = eventWord(&show);
    owner->sendEvent(e);
    PXFrame::close();
}

void PXFrameDLL::setTitle(const char* title) {
    EngineEvent e{};
    e.type = EngineEventTitle;
    e.a = handle;
    e.c = eventWord(title);
    owner->sendEvent(e);
}

void PXFrameDLL::setInputCapture(bool on) {
    EngineEvent e{};
    e.type = EngineEventCapture;
    e.a = handle;
    e.b = on ? 4 : 0;
    owner->sendEvent(e);
}

// e.c stays 0, which selects the state bits; 1 would ask for the mouse resolution.
int64_t PXFrameDLL::state(int bit) {
    EngineEvent e{};
    e.type = EngineEventWindowState;
    e.a = handle;
    owner->sendEvent(e);
    return (e.b >> bit) & 1;
}

bool PXFrameDLL::isAvailable() { return handle != 0; }
bool PXFrameDLL::isActive() { return state(1) != 0; }
bool PXFrameDLL::takeCloseRequest() { return state(0) != 0; }

void PXFrameDLL::pair(int32_t type, int32_t out[2]) {
    // The host writes into this zeroed copy, so an unanswered event gives 0, 0 and not leftovers
    // from the caller's array.
    int32_t values[2] = {0, 0};
    EngineEvent e{};
    e.type = type;
    e.a = handle;
    e.b = eventWord(values);
    owner->sendEvent(e);
    out[0] = values[0];
    out[1] = values[1];
}

void PXFrameDLL::pointerPosition(int32_t p[2]) { pair(EngineEventFirstPair, p); }
void PXFrameDLL::rawPosition(int32_t p[2]) { pair(EngineEventSecondPair, p); }

void PXFrameDLL::nextEvent(PXInputEvent* event) {
    // The fields travel under other names: a is the code, b the third value, c the kind and d the
    // pressed state. frameEvent fills them by the same pairing, so both places must change
    // together.
    EngineInputRecord rec{0, 0, 0, 0};
    EngineEvent e{};
    e.type = EngineEventNextInput;
    e.a = handle;
    e.b = eventWord(&rec);
    owner->sendEvent(e);
    // The event is sent before this test, so a null pointer takes the next input from the host and
    // drops it.
    if (!event) return;
    event->kind = rec.c;
    event->code = rec.a;
    event->third = rec.b;
    event->pressed = rec.d;
}

// The raster gets its own copy of the handle; a later change of the frame's handle does not reach
// it.
PGRaster* PXFrameDLL::newRaster() { return new (std::nothrow) PGRasterDLL(owner, handle); }

PGRasterDLL::PGRasterDLL(ZorvLibraryInstance* instance, int64_t h) : owner(instance), handle(h) {}

// plotList casts the array and does not convert it point by point, so both types must keep the
// same layout. The check covers the size and the place of the color.
static_assert(sizeof(EnginePixel) == sizeof(pgPlot) && offsetof(EnginePixel, color) == offsetof(pgPlot, color),
              "a batch of plot records travels to the host as it is");

// The points still belong to the caller and are lent to the host for the length of the event.
void PGRasterDLL::plotList(pgPlot* plots, uint64_t count) {
    EnginePixelList list{reinterpret_cast<const EnginePixel*>(plots), count};
    EngineEvent e{};
    e.type = EngineEventPixelList;
    e.a = handle;
    e.b = eventWord(&list);
    owner->sendEvent(e);
}

void PGRasterDLL::putPixels(const pgColor* pixels, int32_t stride, const pgRect* r) {
    // Turns position and size into edges, the right and lower ones exclusive: x = 10 and width 64
    // give x1 = 74. The sum is made in 64 bits so that it cannot overflow before it is narrowed.
    // The rectangle must not be null.
    EnginePixelBlock block{pixels, stride, r->x, r->y, int32_t(int64_t(r->x) + r->width),
                           int32_t(int64_t(r->y) + r->height)};
    EngineEvent e{};
    e.type = EngineEventPixelBlock;
    e.a = handle;
    e.b = eventWord(&block);
    owner->sendEvent(e);
}
