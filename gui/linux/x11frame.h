// The X11 back end: the connection of a toolkit thread, the frame as an X11
// top-level window, its timers, and the raster that blits into the window.
//
// - One `Display` per toolkit thread, opened by its first frame and closed
//   when the thread's loop ends; the loop waits on its fd as well. X errors
//   never end the process; a lost connection ends only that thread's loop.
// - Without a display a frame opens off-screen: its buffer works, it has no
//   window and `isAvailable` answers false.
// - Pixels live client-side; painting is one `XPutImage` per rectangle and
//   makes no X resource per call. Layered windows use a 32-bit ARGB visual
//   and receive premultiplied pixels.
// - `resize`, `setTitle` and `setInputCapture` called from another thread
//   are handed to the toolkit thread and waited for.
#pragma once

#include <X11/Xlib.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "gui/frame.h"
#include "gui/image.h"
#include "gui/responder.h"

class PGLinuxThread;
class PGX11Frame;
class PGX11Timer;

// The X11 state of one toolkit thread.
class PGX11Connection {
public:
    explicit PGX11Connection(PGLinuxThread* thread);
    ~PGX11Connection();

    // Opens the display once; false when there is none.
    bool open();
    void closeDisplay();
    // Handles every queued event.
    void drain();
    // Fires due timers; answers the poll timeout until the next (-1: none).
    int serveTimers();
    // Runs the calls other threads handed over.
    void runTasks();
    // Runs `call` on the toolkit thread and waits; runs it here when the
    // caller is that thread or the loop no longer serves calls.
    void call(const std::function<void()>& fn);
    bool onLoopThread() const;
    // Calls are taken from the connection's making until stopServing,
    // which runs what is left.
    void stopServing();
    int fd() const;
    // Sends what was asked and answers whether the loop may sleep on the
    // fd: not while Xlib holds events. A flush may move events Xlib has
    // already read from the socket into its queue, where poll no longer
    // sees them.
    bool mayWait();

    PGLinuxThread* thread;
    Display* display = nullptr;
    bool tried = false;
    bool lost = false;
    bool serving = false;  // the loop is running and takes calls
    int taskFd = -1;
    int xiOpcode = -1;     // XInput2, -1 when missing
    Atom wmProtocols = 0, wmDelete = 0, motifHints = 0, netWmName = 0, utf8String = 0;
    std::vector<PGX11Frame*> frames;  // not counted
    std::vector<PGX11Timer*> timers;  // armed, not counted

private:
    struct Task {
        std::function<void()> fn;
        bool done = false;
    };
    void dispatch(XEvent& event);
    std::mutex taskLock;
    std::condition_variable taskDone;
    std::deque<Task*> tasks;
};

// The raster that a window paints through: blits pixel blocks.
class PGX11DrawableRaster : public PGRaster {
public:
    explicit PGX11DrawableRaster(PGX11Frame* frame) : frame(frame) {}
    void plotList(pgPlot* plots, uint64_t count) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

    PGX11Frame* frame;  // not counted
};

// Client-side images of the back end; writes outside the image are dropped.
// RGBA rows are padded to a multiple of 16 bytes (4 pixels): the blit hands
// the stride to XPutImage as the X image's bytes_per_line, which is thereby a
// multiple of 16. The padding is never drawn or read.
class PGX11ImageRGBA : public PGImageRGBA {
public:
    // Bytes a row is padded to.
    static constexpr int32_t rowAlignment = 16;
    // The same size keeps the pixels: a window resized to its own size
    // keeps what was drawn.
    void setSize(const pgSize* size) override;

protected:
    int32_t strideFor(int32_t w) const override;
};
class PGX11ImageRGB : public PGImageRGBA {
public:
    // Opaque whatever was stored.
    pgColor getPixel(pgColor* out, const pgPoint* point) override;
};

class PGX11Timer : public PGTimer {
public:
    explicit PGX11Timer(PGFrame* frame) : PGTimer(frame) {}
    ~PGX11Timer() override;
    bool start(int32_t interval, bool repeat) override;
    void stop() override;

    int32_t interval = 0;
    int64_t due = 0;
    bool repeat = false;
    bool armed = false;
};

class PGX11Frame : public PGFrame {
public:
    explicit PGX11Frame(PGLinuxThread* thread);
    ~PGX11Frame() override;

    int32_t mouseResolution() override;
    PGRaster* newRaster() override;
    bool isAvailable() override;
    // Under the buffer's lock: render threads may be drawing into it.
    bool setSize(const pgSize* size) override;
    bool open() override;
    void close() override;
    void resize(const pgSize* size) override;
    void setTitle(const char* text) override;
    void paint(PGFramePaintRaster* paint) override;
    void refresh(const pgRect* rect) override;
    PGTimer* newTimer() override;
    void setInputCapture(bool on) override;
    // Any thread: the focus bit is written atomically.
    bool isActive() override;

    void handle(XEvent& event);
    // Frees the window, its GC and colormap while the display is there.
    void destroyWindow();
    void forgetWindow();

    // The thread's connection; null until a frame of the thread opened.
    PGX11Connection* connection();
    PGLinuxThread* linuxThread;  // not counted
    Window window = 0;
    GC gc = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    Visual* visual = nullptr;
    bool directBlit = false;  // the visual takes pgColor words as they are
    PGX11DrawableRaster drawable{this};
    std::vector<uint32_t> scratch;

private:
    void createWindow();
    void applyTitle(const char* text);
};

// The toolkit key code of an X11 key event.
int32_t pgX11KeyCode(Display* display, XKeyEvent* event);
