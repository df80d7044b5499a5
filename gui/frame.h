// Frames and frame buffers.
//
// A frame is a top-level drawing area (on screen, a window) with a size, a
// position, flags, an optional frame buffer and one responder that receives
// its events. `PGFrameBase` is shared by the toolkit's own frames and the
// preview frames (gui/pxframe.h); `PGFrame` adds the responder, the timers,
// the input state and the paint logic a platform frame builds on. A
// `PGFrameBuffer` is the filter chain through which everything draws into the
// frame's back buffer, with the chain's lock, modified rectangle, clip
// rectangle and offset cached.
//
// Conventions:
// - Window flags: 1 never asks to be closed, 2 borderless, 4 layered
//   (per-pixel alpha), 8 resizable by the user, 0x10 default preview frame.
// - Buffer flags: 1 buffered, 2 synchronized, 4 clipped, 8 modified-rectangle
//   tracking, 0x10 moved; 2, 4, 8 and 0x10 choose the filters.
// - State bits: 1 open, 2 input captured, 4 active.
// - Frames are driven on their toolkit thread; other threads draw only
//   through a synchronized frame buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/raster.h"

class PGFrame;
class PGFrameBase;
class PGResponder;
class PGTimer;
class PGThread;
class PGGadget;
struct pgMouseEvent;

class PGFrameBuffer : public PGObject {
public:
    explicit PGFrameBuffer(PGFrameBase* frame) : frame(frame) {}
    PGFrameBuffer(const PGFrameBuffer&) = delete;
    PGFrameBuffer& operator=(const PGFrameBuffer&) = delete;
    ~PGFrameBuffer() override;

    // Retains the chain, releases the old one, refreshes the cached pointers.
    void setRaster(PGRaster* chain);
    // Sizes the chain, its clip rectangle and the image behind it.
    void setSize(const pgSize* size);
    void enter();
    void leave();

    PGLock* lock = nullptr;
    pgModifiedRect* modified = nullptr;
    pgRect* clip = nullptr;
    pgPoint* offset = nullptr;
    pgSize size{0, 0};
    PGFrameBase* frame;        // not counted
    PGRaster* raster = nullptr;  // counted, the outermost link
};

// The record a responder paints with.
class PGFramePaintRaster : public PGObject {
public:
    PGFramePaintRaster(PGFrame* frame, PGRaster* target, pgRect rect) : frame(frame), target(target), rect(rect) {}
    PGFrame* frame;
    PGRaster* target;
    pgRect rect;
};

class PGFrameBase : public PGObject {
public:
    PGFrameBase() = default;
    PGFrameBase(const PGFrameBase&) = delete;
    PGFrameBase& operator=(const PGFrameBase&) = delete;
    ~PGFrameBase() override;

    virtual int32_t mouseResolution();
    virtual PGFrameBuffer* makeFrameBuffer(uint32_t flags, const pgSize* size, PGRaster* raster);
    virtual PGFrameBuffer* frameBufferFor(PGRaster* raster);
    virtual PGFrameBuffer* newFrameBuffer();
    virtual PGRaster* newRaster();
    virtual bool isAvailable();
    virtual bool setSize(const pgSize* size);
    virtual bool setPosition(const pgPoint* point);
    virtual PGRaster* raster();
    virtual bool open() = 0;
    virtual void close();
    virtual void resize(const pgSize* size);
    virtual void move(const pgPoint* point);
    virtual void setTitle(const char* text);

    // Retains the buffer (null allowed) and releases the old one.
    void setFrameBuffer(PGFrameBuffer* buffer);
    bool isOpen() const { return (state & 1) != 0; }

    PGFrameBuffer* frameBuffer = nullptr;  // counted
    pgSize size{0, 0};
    pgPoint position{40, 40};
    uint32_t windowFlags = 0;
    uint32_t bufferFlags = 0;
    uint32_t state = 4;
};

// Pointer or raw state: position and three button bytes.
struct pgPointerState {
    int32_t x, y;
    uint8_t buttons[3];
};

// Raw change: motion and three button change bytes (+1, -1, 0).
struct pgRawChange {
    int32_t dx, dy;
    int8_t buttons[3];
};

class PGFrame : public PGFrameBase {
public:
    explicit PGFrame(PGThread* thread);
    ~PGFrame() override;

    bool setSize(const pgSize* size) override;
    bool open() override;
    void close() override;

    virtual void paint(PGFramePaintRaster* paint);
    virtual void refresh(const pgRect* rect);
    virtual void drawDecorations();
    virtual void copyToWindow(PGFrameBuffer* buffer, PGFramePaintRaster* paint, const pgPoint* source,
                              const pgRect* rect);
    virtual PGTimer* newTimer();
    virtual void setInputCapture(bool on);
    virtual bool isActive();

    // Event entry points, called by the platform frame on the frame's thread.
    void mouseEvent(const pgPointerState* now);
    void rawMouseEvent(const pgRawChange* change);
    void keyEvent(int32_t code, bool pressed);
    void timerEvent(PGTimer* timer);
    void paintEvent(PGFramePaintRaster* paint, PGRaster* target);
    void closeEvent();
    void resizeEvent(const pgSize* size);

    void setResponder(PGResponder* responder);
    // Shows the gadget tree through a new PGGadgetResponder (gui/gadget.h).
    void setGadget(PGGadget* gadget);
    void redraw(const pgRect* rect);
    void addTimer(PGTimer* timer);
    void removeTimer(PGTimer* timer);
    void stopTimers();

    uint64_t timerCapacity() const { return timers.size(); }
    bool timerSlotUsed(uint64_t i) const { return i < used.size() && used[i]; }

    PGResponder* responder = nullptr;  // counted, never null after construction
    PGThread* thread;                  // not counted
    pgPointerState pointer{0, 0, {0, 0, 0}};
    pgPointerState raw{0, 0, {0, 0, 0}};

protected:
    std::vector<bool> used;
    std::vector<PGTimer*> timers;  // counted
    uint64_t hint = 0;
};
