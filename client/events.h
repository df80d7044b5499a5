// Events from the engine to the host. In library mode the engine sends what
// would reach its own console and preview window (text, input-line requests,
// windows and their pixels, host-buffer requests) to the instance's event
// function as EngineEvent records. dispatchEvent turns each into a call on
// the instance's Zorv::EventListener; BounceBackListener hands every event
// back to the engine's default handling.
//
// Events arrive on whichever engine thread produced them (a render worker can
// print): listeners take no lock here and must accept calls from several
// threads.
#ifndef ZORV_CLIENT_EVENTS_H
#define ZORV_CLIENT_EVENTS_H

#include <stdint.h>

#include "abi/libraryhost.h"

namespace Zorv {

class Allocator {};
class Object : public Allocator {};

// Handles of streams and windows are the host's own words, opaque to the
// engine. The defaults answer "not handled" (0), so the engine falls back to
// its own stream and window where it can; the host-buffer pair allocates and
// frees on the host side.
class EventListener : public Object {
public:
    virtual ~EventListener();
    virtual void attach(HostInstance* instance);
    virtual void detach(HostInstance* instance);
    virtual intptr_t textStreamOpen();
    virtual void textStreamClose(intptr_t stream);
    virtual void textLine(intptr_t stream, const char* text);
    virtual void textNewLine(intptr_t stream);
    // Copies a line into buffer->data (at most buffer->capacity bytes with
    // the NUL), or a longer one into a block from bufferAlloc, or sets data
    // to null at the end of input. The default answers end of input.
    virtual void textReadLine(intptr_t stream, const char* prompt, HostBuffer* buffer);
    virtual int32_t textFlags(intptr_t stream);
    // Allocates buffer->capacity bytes; data and host block both point at the
    // block (both null, capacity 0, when it cannot be had).
    virtual void bufferAlloc(HostBuffer* buffer);
    virtual void bufferFree(HostBuffer* buffer);
    virtual intptr_t windowOpen();
    virtual void windowClose(intptr_t window);
    // Answers false when the window could not be shown (the engine then
    // treats it as closed).
    virtual bool windowShow(intptr_t window, EngineShowRecord* request);
    virtual void pixelList(intptr_t window, const EnginePixelList* pixels);
    virtual void pixelBlock(intptr_t window, const EnginePixelBlock* block);
    // Bit 0: a close request was taken; bit 1: the window is active.
    virtual int32_t windowState(intptr_t window);
    virtual void windowSetInputCapture(intptr_t window, int32_t capture);
    virtual void windowSetTitle(intptr_t window, const char* title);
    virtual void windowRawPosition(intptr_t window, int32_t* xy);
    virtual void windowMousePosition(intptr_t window, int32_t* xy);
    virtual void windowNextEvent(intptr_t window, EngineInputRecord* event);
    virtual int32_t windowMouseResolution(intptr_t window);
};

class InstanceLinkedListener : public EventListener {
public:
    void attach(HostInstance* instance) override;
    void detach(HostInstance* instance) override;
    HostInstance* instance() const { return instance_; }

protected:
    HostInstance* instance_ = nullptr;
};

// Hands every event back to the engine's own console and window layer,
// except the host-buffer pair, which is done here.
class BounceBackListener : public InstanceLinkedListener {
public:
    intptr_t textStreamOpen() override;
    void textStreamClose(intptr_t stream) override;
    void textLine(intptr_t stream, const char* text) override;
    void textNewLine(intptr_t stream) override;
    void textReadLine(intptr_t stream, const char* prompt, HostBuffer* buffer) override;
    int32_t textFlags(intptr_t stream) override;
    intptr_t windowOpen() override;
    void windowClose(intptr_t window) override;
    bool windowShow(intptr_t window, EngineShowRecord* request) override;
    void pixelList(intptr_t window, const EnginePixelList* pixels) override;
    void pixelBlock(intptr_t window, const EnginePixelBlock* block) override;
    int32_t windowState(intptr_t window) override;
    void windowSetInputCapture(intptr_t window, int32_t capture) override;
    void windowSetTitle(intptr_t window, const char* title) override;
    void windowRawPosition(intptr_t window, int32_t* xy) override;
    void windowMousePosition(intptr_t window, int32_t* xy) override;
    void windowNextEvent(intptr_t window, EngineInputRecord* event) override;
    int32_t windowMouseResolution(intptr_t window) override;

private:
    // Sends type with the words a, b, c to the engine; the event comes back
    // with the engine's answers.
    EngineEvent bounce(int32_t type, int64_t a, int64_t b, int64_t c);
};

// The event function installed for an instance with a listener.
void dispatchEvent(EngineEvent* event);
// The event function of an instance with neither listener nor host function.
void emptyEventFunction(EngineEvent* event);

// Detaches the current listener; with a listener, installs dispatchEvent and
// attaches it, with null installs the empty function.
void setListener(HostInstance* instance, EventListener* listener);
// Gives the instance its own BounceBackListener (made on first need).
bool attachDefaultListener(HostInstance* instance);
// Installs a host event function and user data; no listener.
void setEventFunction(HostInstance* instance, ZorvEventFunction function, void* userData);

}  // namespace Zorv

#endif
