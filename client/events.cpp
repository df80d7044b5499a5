/*
 * Carries engine events to an instance's listener and, for the default listener, back into the
 * engine. dispatchEvent reads the listener from the event's instance, turns the event's type into
 * one virtual call and writes the answer into the same event. BounceBackListener does the reverse:
 * bounce packs the arguments of a call into a fresh event, gives it to the library's handleEvent
 * and reads the answer out of it. Both directions therefore have to agree on which word holds the
 * handle, the pointer and the answer. setListener and setEventFunction switch an instance between
 * these routes and keep its listener and event function in step.
 */
#include "client/events.h"

#include <stdlib.h>

#include <new>

namespace Zorv {

// The step through intptr_t brings the 64-bit word to pointer width before the cast. It undoes
// pointerWord, so a pointer sent through an event comes back equal.
template <class T>
static T* wordPointer(int64_t word) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(word));
}

// Pointers travel in the event's 64-bit words. A null pointer becomes 0 and wordPointer turns it
// back into null.
static int64_t pointerWord(const void* p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); }

// ---------------------------------------------------------------------------
// EventListener defaults

EventListener::~EventListener() = default;
void EventListener::attach(HostInstance*) {}
void EventListener::detach(HostInstance*) {}
intptr_t EventListener::textStreamOpen() { return 0; }
void EventListener::textStreamClose(intptr_t) {}
void EventListener::textLine(intptr_t, const char*) {}
void EventListener::textNewLine(intptr_t) {}
// Null data is the end-of-input answer, so it has to be written; otherwise the caller would see
// whatever pointer the buffer held before.
void EventListener::textReadLine(intptr_t, const char*, HostBuffer* buffer) {
    if (buffer) buffer->data = nullptr;
}
int32_t EventListener::textFlags(intptr_t) { return 0; }

void EventListener::bufferAlloc(HostBuffer* buffer) {
    if (!buffer) return;
    // A block handed out earlier for this buffer would otherwise be lost.
    free(buffer->hostBlock);
    // Guards the cast where size_t is 32 bits: a capacity of 4294967297 would be cut to 1 there,
    // giving a block far smaller than the buffer claims. Such a request becomes size 0 and fails.
    size_t size = buffer->capacity > SIZE_MAX ? 0 : size_t(buffer->capacity);
    // Size 0 skips malloc, which may return a non-null pointer for it. An empty request thus ends
    // the same way as a failed one, with null pointers and capacity 0.
    void* block = size ? malloc(size) : nullptr;
    buffer->hostBlock = block;
    buffer->data = static_cast<char*>(block);
    if (!block) buffer->capacity = 0;
}

// Frees only the block recorded in hostBlock. data is cleared just when it still points there, so
// a pointer to other memory survives. Nulling hostBlock makes a second call do nothing.
void EventListener::bufferFree(HostBuffer* buffer) {
    if (!buffer || !buffer->hostBlock) return;
    if (buffer->data == buffer->hostBlock) buffer->data = nullptr;
    free(buffer->hostBlock);
    buffer->hostBlock = nullptr;
}

intptr_t EventListener::windowOpen() { return 0; }
void EventListener::windowClose(intptr_t) {}
bool EventListener::windowShow(intptr_t, EngineShowRecord*) { return false; }
void EventListener::pixelList(intptr_t, const EnginePixelList*) {}
void EventListener::pixelBlock(intptr_t, const EnginePixelBlock*) {}
int32_t EventListener::windowState(intptr_t) { return 0; }
void EventListener::windowSetInputCapture(intptr_t, int32_t) {}
void EventListener::windowSetTitle(intptr_t, const char*) {}
void EventListener::windowRawPosition(intptr_t, int32_t*) {}
void EventListener::windowMousePosition(intptr_t, int32_t*) {}
void EventListener::windowNextEvent(intptr_t, EngineInputRecord* event) {
    if (event) event->c = 0;
}
int32_t EventListener::windowMouseResolution(intptr_t) { return 0; }

void InstanceLinkedListener::attach(HostInstance* instance) { instance_ = instance; }
// After this bounce finds no instance and sends nothing, until attach is called again.
void InstanceLinkedListener::detach(HostInstance*) { instance_ = nullptr; }

// ---------------------------------------------------------------------------
// BounceBackListener

EngineEvent BounceBackListener::bounce(int32_t type, int64_t a, int64_t b, int64_t c) {
    // Starts zeroed, so fields not set below reach the engine as 0. Without an instance the event
    // returns as it was sent: textStreamOpen then answers 0, since it sent 0 in that word.
    EngineEvent event = {};
    event.type = type;
    event.a = a;
    event.b = b;
    event.c = c;
    HostInstance* instance = instance_;
    if (instance) {
        event.instance = instance;
        event.userData = instance->userData;
        if (instance->libraryOps && instance->libraryOps->handleEvent)
            instance->libraryOps->handleEvent(instance->engineInstance, &event);
    }
    return event;
}

intptr_t BounceBackListener::textStreamOpen() { return intptr_t(bounce(EngineEventOpenStream, 0, 0, 0).a); }
// From here on the first word is the stream or window handle. Text goes in the third word and
// records go in the second, the places dispatchEvent reads them from.
void BounceBackListener::textStreamClose(intptr_t s) { bounce(EngineEventCloseStream, s, 0, 0); }
void BounceBackListener::textLine(intptr_t s, const char* text) { bounce(EngineEventText, s, 0, pointerWord(text)); }
void BounceBackListener::textNewLine(intptr_t s) { bounce(EngineEventEndLine, s, 0, 0); }
void BounceBackListener::textReadLine(intptr_t s, const char* prompt, HostBuffer* buffer) {
    bounce(EngineEventReadLine, s, pointerWord(buffer), pointerWord(prompt));
}
int32_t BounceBackListener::textFlags(intptr_t s) { return int32_t(bounce(EngineEventStreamFlags, s, 0, 0).b); }
intptr_t BounceBackListener::windowOpen() { return intptr_t(bounce(EngineEventOpenWindow, 0, 0, 0).a); }
void BounceBackListener::windowClose(intptr_t w) { bounce(EngineEventCloseWindow, w, 0, 0); }
// The first word does double duty: it goes out as the window handle and comes back as the answer,
// where 0 means not shown.
bool BounceBackListener::windowShow(intptr_t w, EngineShowRecord* request) {
    return bounce(EngineEventShowWindow, w, pointerWord(request), 0).a != 0;
}
void BounceBackListener::pixelList(intptr_t w, const EnginePixelList* p) {
    bounce(EngineEventPixelList, w, pointerWord(p), 0);
}
void BounceBackListener::pixelBlock(intptr_t w, const EnginePixelBlock* p) {
    bounce(EngineEventPixelBlock, w, pointerWord(p), 0);
}
int32_t BounceBackListener::windowState(intptr_t w) { return int32_t(bounce(EngineEventWindowState, w, 0, 0).b); }
void BounceBackListener::windowSetInputCapture(intptr_t w, int32_t capture) {
    bounce(EngineEventCapture, w, int64_t(capture), 0);
}
void BounceBackListener::windowSetTitle(intptr_t w, const char* title) {
    bounce(EngineEventTitle, w, 0, pointerWord(title));
}
void BounceBackListener::windowRawPosition(intptr_t w, int32_t* xy) {
    bounce(EngineEventSecondPair, w, pointerWord(xy), 0);
}
void BounceBackListener::windowMousePosition(intptr_t w, int32_t* xy) {
    bounce(EngineEventFirstPair, w, pointerWord(xy), 0);
}
void BounceBackListener::windowNextEvent(intptr_t w, EngineInputRecord* event) {
    bounce(EngineEventNextInput, w, pointerWord(event), 0);
}
// Shares its event type with windowState. The third word tells them apart: 0 asks for the state, 1
// for the mouse resolution.
int32_t BounceBackListener::windowMouseResolution(intptr_t w) {
    return int32_t(bounce(EngineEventWindowState, w, 0, 1).b);
}

// ---------------------------------------------------------------------------
// Dispatch

void dispatchEvent(EngineEvent* e) {
    // An event without an instance or listener is left untouched, so its sender reads back its own
    // values.
    if (!e || !e->instance) return;
    EventListener* l = static_cast<EventListener*>(e->instance->listener);
    if (!l) return;
    intptr_t h = intptr_t(e->a);
    switch (e->type) {
    case EngineEventPixelList: l->pixelList(h, wordPointer<const EnginePixelList>(e->b)); break;
    case EngineEventPixelBlock: l->pixelBlock(h, wordPointer<const EnginePixelBlock>(e->b)); break;
    case EngineEventOpenStream: e->a = l->textStreamOpen(); break;
    case EngineEventCloseStream: l->textStreamClose(h); break;
    case EngineEventText: l->textLine(h, wordPointer<const char>(e->c)); break;
    case EngineEventEndLine: l->textNewLine(h); break;
    case EngineEventReadLine: l->textReadLine(h, wordPointer<const char>(e->c), wordPointer<HostBuffer>(e->b)); break;
    case EngineEventStreamFlags: e->b = int64_t(l->textFlags(h)); break;
    case EngineEventOpenWindow: e->a = l->windowOpen(); break;
    case EngineEventCloseWindow: l->windowClose(h); break;
    // Success leaves the handle in place as the nonzero answer: handle 5 stays 5 when shown and
    // becomes 0 when not.
    case EngineEventShowWindow:
        if (!l->windowShow(h, wordPointer<EngineShowRecord>(e->b))) e->a = 0;
        break;
    case EngineEventTitle: l->windowSetTitle(h, wordPointer<const char>(e->c)); break;
    // Requests with a nonzero third word are dropped without a call.
    case EngineEventCapture:
        if (int32_t(e->c) == 0) l->windowSetInputCapture(h, int32_t(e->b));
        break;
    case EngineEventWindowState:
        // The mask keeps the two documented bits, so a listener answering 7 is reported as 3.
        if (int32_t(e->c) == 0) e->b = l->windowState(h) & 3;
        else if (int32_t(e->c) == 1) e->b = int64_t(l->windowMouseResolution(h));
        break;
    case EngineEventFirstPair: l->windowMousePosition(h, wordPointer<int32_t>(e->b)); break;
    case EngineEventSecondPair: l->windowRawPosition(h, wordPointer<int32_t>(e->b)); break;
    case EngineEventNextInput: l->windowNextEvent(h, wordPointer<EngineInputRecord>(e->b)); break;
    // BounceBackListener does not override the buffer pair, so these two requests end in malloc
    // and free here even with the default listener.
    case EngineEventAllocBuffer: l->bufferAlloc(wordPointer<HostBuffer>(e->b)); break;
    case EngineEventFreeBuffer: l->bufferFree(wordPointer<HostBuffer>(e->b)); break;
    default: break;
    }
}

void emptyEventFunction(EngineEvent*) {}

void setListener(HostInstance* instance, EventListener* listener) {
    if (!instance) return;
    // Detaching comes before attaching because both may be the same object. In the other order,
    // setting an InstanceLinkedListener again would leave it with a null instance.
    if (instance->listener) static_cast<EventListener*>(instance->listener)->detach(instance);
    if (listener) {
        instance->listener = listener;
        instance->eventFunction = dispatchEvent;
        listener->attach(instance);
    } else {
        instance->listener = nullptr;
        instance->eventFunction = emptyEventFunction;
    }
}

bool attachDefaultListener(HostInstance* instance) {
    // Made once and reused by later calls. It is stored as an EventListener pointer because that
    // is the type it is cast back to. On failure the instance keeps its current event function.
    if (!instance->ownedListener) instance->ownedListener = static_cast<EventListener*>(new (std::nothrow) BounceBackListener);
    if (!instance->ownedListener) return false;
    setListener(instance, static_cast<EventListener*>(instance->ownedListener));
    return true;
}

void setEventFunction(HostInstance* instance, ZorvEventFunction function, void* userData) {
    if (!instance) return;
    if (instance->listener) static_cast<EventListener*>(instance->listener)->detach(instance);
    // Clears only the active listener. ownedListener stays, so attachDefaultListener can install
    // it again later.
    instance->listener = nullptr;
    // A null function is replaced by the empty one, so eventFunction stays callable.
    instance->eventFunction = function ? function : emptyEventFunction;
    instance->userData = userData;
}

}  // namespace Zorv
