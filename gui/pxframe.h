// The preview-frame interface: the frame factory `PXBase`, preview frames
// `PXFrame`, the input-event record and the input counters.
//
// The render logic opens a preview frame, draws into its frame buffer, sizes
// and titles it and polls it for input and for the user's request to close.
// `PXPgFrame` (gui/pxpgframe.h) runs a toolkit window on a thread of its own;
// the engine's library mode makes frames that travel to the host as events.
// `PXInputCounters` turn a frame's events into per-key and per-button time
// counters and a queue of key presses.
#pragma once

#include <cstdint>

#include "gui/frame.h"
#include "gui/responder.h"

class MultBase;
class PXFrame;

// One input event: kind 0 none, 1 key, 2 pointer button, 3 raw-input button;
// code a key code or the button (0 left, 1 middle, 2 right); a third word the
// producers leave alone; pressed 1 or 0.
struct PXInputEvent {
    int32_t kind;
    int32_t code;
    int32_t third;
    uint8_t pressed;
};

// A ring of events. A full ring drops its oldest record when a new one comes,
// so the newest capacity - 1 records are always kept.
class PXEventBuffer : public PGObject {
public:
    explicit PXEventBuffer(int32_t capacity);
    ~PXEventBuffer() override;
    PXEventBuffer(const PXEventBuffer&) = delete;
    PXEventBuffer& operator=(const PXEventBuffer&) = delete;

    void push(const PXInputEvent& event);
    // False when empty.
    bool pop(PXInputEvent& out);
    void clear() { writeIndex = readIndex = 0; }

    PXInputEvent* events = nullptr;
    int32_t capacity = 0;
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
};

class PXInputCounters : public PGObject {
public:
    explicit PXInputCounters(PXFrame* frame);
    ~PXInputCounters() override;
    PXInputCounters(const PXInputCounters&) = delete;
    PXInputCounters& operator=(const PXInputCounters&) = delete;

    virtual void pointerInfo(pgMouseTimeInfo* info);
    virtual void rawInfo(pgMouseTimeInfo* info);
    virtual void keyInfo(pgKeyTimeInfo* info);
    virtual int32_t nextKey();
    virtual void clearKeys();
    virtual void reset();
    // The stop key (Esc, toolkit code 2) held: 2; another key held: 1; none: 0.
    int32_t state() const { return heldKey == 2 ? 2 : heldKey != 0 ? 1 : 0; }

    // Drains the frame's events into the counters.
    void update();
    bool valid() const { return keys && pointerButtons && rawButtons && queue && queue->events; }

    PXFrame* frame;
    PGKeyTimeCounter* keys = nullptr;            // owned
    PGKeyTimeCounter* pointerButtons = nullptr;  // owned
    PGKeyTimeCounter* rawButtons = nullptr;      // owned
    PXEventBuffer* queue = nullptr;              // owned
    int32_t heldKey = 0;
};

class PXBase : public PGObject {
public:
    explicit PXBase(MultBase* platform) : platform(platform) {}
    ~PXBase() override;
    PXBase(const PXBase&) = delete;
    PXBase& operator=(const PXBase&) = delete;

    // The factory's one default frame (not counted for the caller).
    virtual PXFrame* defaultFrame();
    // A new stand-alone preview frame with count 0.
    virtual PXFrame* newFrame();
    virtual void releaseDefaultFrame();
    virtual PGKeyTimeInfo* newKeyTimeInfo(const uint32_t* keys);
    virtual PGKeyTimeInfo* newKeyTimeInfo(int32_t count);
    virtual PGMouseTimeInfo* newMouseTimeInfo();

    MultBase* platform;
    PXFrame* held = nullptr;  // counted
};

class PXFrame : public PGFrameBase {
public:
    explicit PXFrame(PXBase* base) : base(base) {}
    ~PXFrame() override;

    bool open() override;
    void close() override;

    virtual PXInputCounters* newInputCounters();
    // Drains the events into the counters; null before the first open.
    virtual PXInputCounters* inputCounters();
    virtual void pointerPosition(int32_t pair[2]);
    virtual void rawPosition(int32_t pair[2]);
    virtual void setInputCapture(bool on);
    virtual bool isActive();
    virtual bool takeCloseRequest();
    virtual void nextEvent(PXInputEvent* event);
    // Returns after a close request was taken; at once when the frame can
    // never ask (no display).
    virtual void waitClosed();

    // Convenience forms of the size and position operations.
    void resize(int32_t w, int32_t h) {
        const pgSize s{w, h};
        PGFrameBase* self = this;
        self->resize(&s);
    }
    void move(int32_t x, int32_t y) {
        const pgPoint p{x, y};
        PGFrameBase* self = this;
        self->move(&p);
    }
    using PGFrameBase::move;
    using PGFrameBase::resize;
    MultBase* platform() const { return base ? base->platform : nullptr; }

    PXBase* base;                       // not counted
    PXInputCounters* counters = nullptr;  // owned
};
