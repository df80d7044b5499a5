// The stand-alone preview frame and its frame thread.
//
// `PXPgFrame` runs a toolkit window on a thread of its own (`PXFrameThread`).
// The thread's responder records keys, buttons, pointer and raw positions and
// close requests under a lock and flushes what the render threads drew into
// the window's buffer every 20 ms; the render logic reads that state through
// the `PXFrame` operations on its own thread. Render threads draw straight
// into the window's frame buffer, which is synchronized and tracks the
// modified rectangle.
#pragma once

#include <cstdint>
#include <mutex>

#include "gui/pxframe.h"

class PXPgFrame;

class PXFrameThread : public PGObject, public pgRunnable {
public:
    class PXFrameResponder : public PGResponder {
    public:
        explicit PXFrameResponder(PXFrameThread* thread) : owner(thread) {}
        void timer(PGTimer* timer) override;
        void key(int32_t code, bool pressed) override;
        void mouse(const pgMouseEvent* event) override;
        void rawMouse(const pgMouseEvent* event) override;
        void closeRequest() override;

        PXFrameThread* owner;  // not counted
    };

    explicit PXFrameThread(PXPgFrame* owner);
    ~PXFrameThread() override;

    void run() override;
    void loop() override;

    void keyEvent(int32_t code, bool pressed);
    void pointerEvent(const pgMouseEvent* event);
    void rawEvent(const pgMouseEvent* event);
    void requestClose();
    // Copies the modified rectangle to the screen (on the toolkit thread).
    void flush();
    // The clip rectangle back to the whole frame.
    void resetClip();

    PXPgFrame* owner;          // not counted
    PGFrame* frame = nullptr;  // counted, made on the toolkit thread
    std::mutex lock;
    PXEventBuffer queue{128};
    int32_t pointer[2] = {0, 0};
    int32_t raw[2] = {0, 0};
    bool closeRequested = false;
};

class PXPgFrame : public PXFrame {
public:
    explicit PXPgFrame(PXBase* base) : PXFrame(base) {}
    ~PXPgFrame() override;

    int32_t mouseResolution() override;
    bool isAvailable() override;
    bool open() override;
    void close() override;
    void resize(const pgSize* size) override;
    void setTitle(const char* text) override;
    void pointerPosition(int32_t pair[2]) override;
    void rawPosition(int32_t pair[2]) override;
    void setInputCapture(bool on) override;
    bool isActive() override;
    bool takeCloseRequest() override;
    void nextEvent(PXInputEvent* event) override;
    using PXFrame::resize;

    PXFrameThread* frameThread = nullptr;  // counted
};
