/*
 * Puts the toolkit's frames on an X server. A thread's PGX11Connection holds the display, the
 * frames, the armed timers and a queue of calls from other threads; the event loop runs those
 * calls, drains X events into PGX11Frame::handle and serves due timers. Resizing, titles, input
 * capture and timer changes go through call, which blocks until the loop's thread has done the
 * work. Painting ends in PGX11DrawableRaster::putPixels, which sends pixels as XImages. Windows
 * have to be destroyed while their display is still open.
 */
#include "gui/linux/x11frame.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "gui/linux/platform_linux.h"

namespace {

int ignoreXError(Display*, XErrorEvent*) { return 0; }
int quietIOError(Display*) { return 0; }

// A lost connection ends only the loop of its thread.
void connectionLost(Display*, void* user) {
    // Setting lost first makes drain, fd and the drawing code leave the display alone while the
    // loop is on its way out.
    auto* c = static_cast<PGX11Connection*>(user);
    c->lost = true;
    if (c->thread && c->thread->loop) c->thread->loop->quit();
}

std::once_flag handlersOnce;

int64_t nowMs() { return monotonicMilliseconds(); }

}  // namespace

// ---------------------------------------------------------------- PGX11Connection

// Calls are taken from the start: the connection is made on the toolkit
// thread before its loop runs, and the loop serves what waits when it starts
// (or runs it when it ends).
PGX11Connection::PGX11Connection(PGLinuxThread* t) : thread(t), taskFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // Without an eventfd the loop could not be woken for queued calls, so call then runs
    // everything directly.
    serving = taskFd >= 0;
}

PGX11Connection::~PGX11Connection() {
    closeDisplay();
    if (taskFd >= 0) close(taskFd);
}

bool PGX11Connection::open() {
    // An existing display is reused by later frames. A failed attempt is remembered in tried and
    // not repeated.
    if (display) return !lost;
    if (tried) return false;
    tried = true;
    // Xlib keeps one error handler and one I/O error handler for the whole process, so several
    // connections share a single installation.
    std::call_once(handlersOnce, [] {
        XSetErrorHandler(ignoreXError);
        XSetIOErrorHandler(quietIOError);
    });
    display = XOpenDisplay(nullptr);
    if (!display) return false;
    // Xlib's default exit handler ends the process when a connection breaks. This one is set per
    // display and returns, so only the affected loop stops.
    XSetIOErrorExitHandler(display, connectionLost, this);
    wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDelete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    utf8String = XInternAtom(display, "UTF8_STRING", False);
    Bool supported = False;
    // With detectable auto-repeat a held key sends repeated KeyPress events without a KeyRelease
    // between them, so a release means the key really went up.
    XkbSetDetectableAutoRepeat(display, True, &supported);
    int event = 0, error = 0, opcode = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        // 2.1 and later deliver raw events to the root also during grabs.
        int major = 2, minor = 2;
        // xiOpcode is set only after both queries succeed; dispatch and mouseResolution test it
        // before relying on raw input.
        if (XIQueryVersion(display, &major, &minor) == Success) xiOpcode = opcode;
    }
    return true;
}

void PGX11Connection::closeDisplay() {
    // The windows, GCs and colormaps need the display to be freed, so the frames give them up
    // first. A second call, from the destructor after the loop has ended, finds a null display and
    // nothing to close.
    for (PGX11Frame* f : frames) f->destroyWindow();
    if (display) XCloseDisplay(display);
    display = nullptr;
}

int PGX11Connection::fd() const { return display && !lost ? ConnectionNumber(display) : -1; }

// XPending also flushes the output buffer, so requests made during this round reach the server
// before the loop sleeps.
bool PGX11Connection::mayWait() { return !display || lost || XPending(display) == 0; }

bool PGX11Connection::onLoopThread() const {
    return thread && thread->loop &&
           static_cast<PGLinuxEventLoop*>(thread->loop)->threadId.load() == uint64_t(syscall(SYS_gettid));
}

void PGX11Connection::drain() {
    // XNextEvent blocks on an empty queue, hence the XPending test before each fetch. The test of
    // lost ends the walk when the connection breaks inside a handler.
    while (display && !lost && XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        dispatch(e);
    }
}

void PGX11Connection::dispatch(XEvent& e) {
    if (e.type == GenericEvent && xiOpcode >= 0 && e.xcookie.extension == xiOpcode) {
        // The event's data is fetched separately and has to be released with XFreeEventData; what
        // is needed is copied into change before that.
        if (!XGetEventData(display, &e.xcookie)) return;
        const auto* raw = static_cast<const XIRawEvent*>(e.xcookie.data);
        pgRawChange change{0, 0, {0, 0, 0}};
        if (e.xcookie.evtype == XI_RawMotion) {
            const double* v = raw->raw_values;
            // raw_values is packed: it has an entry only for valuators whose mask bit is set, so v
            // advances only on those. With just bit 1 set, the first value is the vertical
            // movement.
            for (int i = 0; i < raw->valuators.mask_len * 8 && i < 2; ++i)
                if (XIMaskIsSet(raw->valuators.mask, i)) {
                    if (i == 0) change.dx = int32_t(*v);
                    if (i == 1) change.dy = int32_t(*v);
                    ++v;
                }
        } else if (raw->detail >= 1 && raw->detail <= 3) {
            static const int order[3] = {0, 1, 2};
            // Buttons are reported as changes, not as states: +1 for a press, -1 for a release.
            // Details 1 to 3 land in buttons[0] to buttons[2].
            change.buttons[order[raw->detail - 1]] = e.xcookie.evtype == XI_RawButtonPress ? 1 : -1;
        }
        XFreeEventData(display, &e.xcookie);
        // Events that leave no change, such as those of buttons above 3, are not passed on.
        if (change.dx == 0 && change.dy == 0 && !change.buttons[0] && !change.buttons[1] && !change.buttons[2])
            return;
        // The loop walks a copy, so a handler that adds or removes frames does not invalidate the
        // iteration. Only frames with input capture on (bit 2 of state) receive the change.
        for (PGX11Frame* f : std::vector<PGX11Frame*>(frames))
            if (f->window && (f->state & 2)) f->rawMouseEvent(&change);
        return;
    }
    for (PGX11Frame* f : frames)
        if (f->window && f->window == e.xany.window) {
            // The handler may alter the frame list, so the walk ends right after it.
            f->handle(e);
            return;
        }
}

// Runs the due timers, earliest first, and answers the poll timeout in milliseconds: -1 with no
// armed timer, 0 when one is already due. The limit of 64 ticks per call lets X events and queued
// calls have their turn even if timers keep falling due.
int PGX11Connection::serveTimers() {
    int64_t now = nowMs();
    // A tick may stop or start timers: pick one due timer at a time.
    for (int guard = 0; guard < 64; ++guard) {
        PGX11Timer* due = nullptr;
        for (PGX11Timer* t : timers)
            if (t->armed && t->due <= now && (!due || t->due < due->due)) due = t;
        if (!due) break;
        if (due->repeat)
            due->due = now + std::max<int32_t>(due->interval, 1);
        else
            due->stop();
        // The timer is rescheduled or stopped before its tick, so the handler may restart, stop or
        // delete it; due is not used again afterwards.
        due->frame->timerEvent(due);
        now = nowMs();
    }
    int64_t next = -1;
    for (PGX11Timer* t : timers)
        if (t->armed && (next < 0 || t->due < next)) next = t->due;
    if (next < 0) return -1;
    return int(std::max<int64_t>(0, next - nowMs()));
}

void PGX11Connection::runTasks() {
    if (taskFd >= 0) {
        uint64_t n;
        // Each read takes the whole count and resets it to zero. The descriptor is non-blocking,
        // so the next read fails and ends the loop.
        while (read(taskFd, &n, sizeof n) == sizeof n) {
        }
    }
    std::unique_lock<std::mutex> g(taskLock);
    while (!tasks.empty()) {
        Task* t = tasks.front();
        tasks.pop_front();
        // The lock is released while the call runs, so other threads can queue more work and the
        // call itself may use the connection.
        g.unlock();
        t->fn();
        g.lock();
        // The task lives on the stack of the thread waiting in call. Once done is set and the lock
        // released, that thread may return, so the task must not be touched after this step.
        t->done = true;
        taskDone.notify_all();
    }
}

// Runs fn where frames and timers may be touched and returns after it has finished, which lets
// callers capture locals and pointers. On the loop's own thread fn runs at once; queueing it there
// would wait for a loop that cannot proceed.
void PGX11Connection::call(const std::function<void()>& fn) {
    if (onLoopThread() || taskFd < 0) {
        fn();
        return;
    }
    Task task;
    task.fn = fn;
    std::unique_lock<std::mutex> g(taskLock);
    // serving is tested under the lock that guards the queue. A task is therefore either queued
    // before stopServing clears the flag, and run by its final runTasks, or it sees the flag
    // cleared and runs here.
    if (!serving) {
        g.unlock();
        fn();  // no loop runs: nobody else touches the frame now
        return;
    }
    tasks.push_back(&task);
    const uint64_t one = 1;
    if (write(taskFd, &one, sizeof one) < 0) {
    }
    // The wait tests done, so a wake-up meant for another task, or a spurious one, just waits
    // again.
    taskDone.wait(g, [&] { return task.done; });
}

void PGX11Connection::stopServing() {
    {
        std::lock_guard<std::mutex> g(taskLock);
        serving = false;
    }
    runTasks();
}

// ---------------------------------------------------------------- images and blits

void PGX11ImageRGBA::setSize(const pgSize* size) {
    // An unchanged size keeps the array and its contents; the base class would reallocate and
    // clear to black.
    if (pixels && size->width == width && size->height == height) return;
    PGImageRGBA::setSize(size);
}

int32_t PGX11ImageRGBA::strideFor(int32_t w) const {
    constexpr int64_t perRow = rowAlignment / int32_t(sizeof(uint32_t));
    // Rounds the width up to a full multiple of perRow pixels. If perRow were 16, a width of 100
    // would give 115 / 16 * 16 = 112. The sum is made in 64 bits so that widths near the 32-bit
    // limit do not wrap.
    const int64_t padded = (int64_t(w) + perRow - 1) / perRow * perRow;
    return padded > INT32_MAX ? -1 : int32_t(padded);  // -1: setSize refuses the width
}

// Answers the pixel as opaque, both through out and as the result, whatever alpha is stored. out
// must point to a pixel.
pgColor PGX11ImageRGB::getPixel(pgColor* out, const pgPoint* point) {
    PGImageRGBA::getPixel(out, point);
    *out |= 0xFF000000;
    return *out;
}

void PGX11DrawableRaster::plotList(pgPlot* plots, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        // Each point becomes a blit of one pixel in list order, so the last of several plots at
        // one position remains.
        const pgRect r{plots[i].x, plots[i].y, 1, 1};
        putPixels(&plots[i].color, 1, &r);
    }
}

// Sends a block whose first pixel is pixels[0] and whose rows are stride pixels apart. Matching
// visuals read the caller's array directly, layered windows get a premultiplied copy, and other
// visuals get a converted image. Without a live window the call does nothing.
void PGX11DrawableRaster::putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) {
    PGX11Frame* f = frame;
    PGX11Connection* c = f->connection();
    if (!c || !c->display || c->lost || !f->window || !f->gc) return;
    if (rect->width <= 0 || rect->height <= 0 || !pixels) return;
    const bool layered = (f->windowFlags & 4) != 0;
    const int32_t w = rect->width, h = rect->height;
    const uint32_t* data = pixels;
    int32_t rowWords = stride;
    if (layered || !f->directBlit) {
        f->scratch.resize(size_t(w) * size_t(h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                pgColor p = pixels[int64_t(y) * stride + x];
                // Layered pixels carry colour already scaled by alpha: 0x80FF0000 becomes
                // 0x80800000, since 255 * 129 >> 8 is 128. Otherwise alpha is forced to opaque.
                f->scratch[size_t(y) * w + x] = layered ? PixelLoaderPremultiplyAlpha::premultiply(p) : (p | 0xFF000000);
            }
        data = f->scratch.data();
        // The copy is packed, so its rows are w pixels apart and the caller's stride no longer
        // applies.
        rowWords = w;
    }
    XImage* img = XCreateImage(c->display, f->visual, unsigned(f->depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(data)), unsigned(w), unsigned(h), 32,
                               rowWords * 4);
    if (!img) return;
    if (!f->directBlit && !layered) {
        // A visual with another layout: convert pixel by pixel into its own buffer.
        img->data = nullptr;
        XDestroyImage(img);
        img = XCreateImage(c->display, f->visual, unsigned(f->depth), ZPixmap, 0, nullptr, unsigned(w), unsigned(h),
                           32, 0);
        if (!img) return;
        // XDestroyImage frees this buffer with free, so it has to come from malloc. Its size uses
        // bytes_per_line because Xlib chose the row length for this visual.
        img->data = static_cast<char*>(malloc(size_t(img->bytes_per_line) * size_t(h)));
        if (!img->data) {
            XDestroyImage(img);
            return;
        }
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const pgColor p = data[size_t(y) * w + x];
                XColor xc;
                // Multiplying by 257 spreads 8 bits over 16 so that full intensity stays full:
                // 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
                xc.red = uint16_t(((p >> 16) & 0xFF) * 257);
                xc.green = uint16_t(((p >> 8) & 0xFF) * 257);
                xc.blue = uint16_t((p & 0xFF) * 257);
                const Visual* v = f->visual;
                // Moves the top bits of a 16-bit channel into its mask. For mask 0xF800 the shift
                // is 11 and the width 5 bits, so 0x8080 gives 16, placed as 0x8000.
                auto place = [](unsigned long mask, uint16_t value) -> unsigned long {
                    // An empty mask has no lowest bit, and the search below would not end.
                    if (!mask) return 0;
                    int shift = 0;
                    while (!((mask >> shift) & 1)) ++shift;
                    int bits = 0;
                    while ((mask >> (shift + bits)) & 1) ++bits;
                    return (unsigned long)(value >> (16 - bits)) << shift;
                };
                XPutPixel(img, x, y, place(v->red_mask, xc.red) | place(v->green_mask, xc.green) |
                                         place(v->blue_mask, xc.blue));
            }
        XPutImage(c->display, f->window, f->gc, img, 0, 0, rect->x, rect->y, unsigned(w), unsigned(h));
        XDestroyImage(img);
        return;
    }
    img->byte_order = LSBFirst;
    XPutImage(c->display, f->window, f->gc, img, 0, 0, rect->x, rect->y, unsigned(w), unsigned(h));
    img->data = nullptr;  // the pixels are not Xlib's to free
    XDestroyImage(img);
}

// ---------------------------------------------------------------- timers

PGX11Timer::~PGX11Timer() { stop(); }

bool PGX11Timer::start(int32_t ms, bool rep) {
    auto* f = static_cast<PGX11Frame*>(frame);
    PGX11Connection* c = f ? f->connection() : nullptr;
    if (!c) return false;
    bool ok = false;
    // The timer list is walked on the loop's thread without a lock, so changes are made there too.
    // Queueing the call also wakes poll, after which the loop computes its timeout anew with this
    // timer included.
    c->call([&] {
        interval = ms;
        repeat = rep;
        due = nowMs() + std::max<int32_t>(ms, 0);
        // An armed timer is already listed; starting it again only changes its interval and due
        // time, so it does not appear twice.
        if (!armed) c->timers.push_back(this);
        armed = true;
        ok = true;
    });
    return ok;
}

void PGX11Timer::stop() {
    if (!armed) return;
    auto* f = static_cast<PGX11Frame*>(frame);
    PGX11Connection* c = f ? f->connection() : nullptr;
    // Called from another thread, this waits for its turn in the loop, so the timer is out of the
    // list once stop returns and can be destroyed. Without a connection only the flag is cleared.
    auto drop = [this, c] {
        armed = false;
        if (c) c->timers.erase(std::remove(c->timers.begin(), c->timers.end(), this), c->timers.end());
    };
    if (c)
        c->call(drop);
    else
        drop();
}

// ---------------------------------------------------------------- keys

int32_t pgX11KeyCode(Display* display, XKeyEvent* event) {
    // The symbol is read from the first group without modifiers, so Shift or a switched layout
    // does not change a key's code.
    KeySym ks = XkbKeycodeToKeysym(display, KeyCode(event->keycode), 0, 0);
    const KeySym shifted = XkbKeycodeToKeysym(display, KeyCode(event->keycode), 0, 1);
    // Keypad keys read their digit only with Num Lock on.
    if (IsKeypadKey(shifted) && (event->state & Mod2Mask)) ks = shifted;
    // Letters answer their upper-case code: the key for a gives 65.
    if (ks >= XK_a && ks <= XK_z) return int32_t(ks - XK_a + 'A');
    if (ks >= XK_A && ks <= XK_Z) return int32_t(ks);
    if (ks >= XK_0 && ks <= XK_9) return int32_t(ks);
    // Keypad digits get codes of their own, 176 to 185, so keypad 5 is 181 while the 5 of the main
    // row is 53.
    if (ks >= XK_KP_0 && ks <= XK_KP_9) return int32_t(176 + (ks - XK_KP_0));
    switch (ks) {
    case XK_BackSpace: return 7;
    case XK_Return:
    case XK_KP_Enter: return 1;
    case XK_Escape: return 2;
    case XK_space: return 32;
    case XK_Left:
    case XK_KP_Left: return 3;
    case XK_Right:
    case XK_KP_Right: return 4;
    case XK_Up:
    case XK_KP_Up: return 5;
    case XK_Down:
    case XK_KP_Down: return 6;
    case XK_KP_Multiply: return 170;
    case XK_KP_Add: return 171;
    case XK_KP_Subtract: return 173;
    case XK_KP_Divide: return 175;
    case XK_semicolon: return 59;
    case XK_equal: return 61;
    case XK_comma: return 44;
    case XK_minus: return 45;
    case XK_period: return 46;
    case XK_slash: return 47;
    case XK_grave: return 96;
    case XK_bracketleft: return 91;
    case XK_backslash: return 92;
    case XK_bracketright: return 93;
    case XK_apostrophe: return 39;
    default: return 0;
    }
}

// ---------------------------------------------------------------- PGX11Frame

PGX11Frame::PGX11Frame(PGLinuxThread* t) : PGFrame(t), linuxThread(t) {}

PGX11Frame::~PGX11Frame() {
    // Timers first: they unregister through the connection.
    stopTimers();
    destroyWindow();
    // From here on dispatch and closeDisplay can no longer reach this frame.
    if (PGX11Connection* c = connection())
        c->frames.erase(std::remove(c->frames.begin(), c->frames.end(), this), c->frames.end());
}

// Gives up the server objects and then clears the handles, so the repeated calls from close,
// closeDisplay and the destructor find nothing left to free.
void PGX11Frame::destroyWindow() {
    PGX11Connection* c = linuxThread ? linuxThread->x11 : nullptr;
    if (c && c->display && !c->lost) {
        if (gc) XFreeGC(c->display, gc);
        if (window) XDestroyWindow(c->display, window);
        if (colormap) XFreeColormap(c->display, colormap);
        // Xlib only buffers requests; the flush makes the window disappear now instead of at the
        // loop's next round.
        XFlush(c->display);
    } else if (c && c->display && gc) {
        // A dead connection sends nothing more; the GC's memory is still
        // the client's to free.
        XFreeGC(c->display, gc);
    }
    forgetWindow();
}

PGX11Connection* PGX11Frame::connection() { return linuxThread ? linuxThread->x11 : nullptr; }

void PGX11Frame::forgetWindow() {
    // The preview's thread asks whether there is a window (isAvailable).
    __atomic_store_n(&window, Window(0), __ATOMIC_RELAXED);
    gc = nullptr;
    colormap = 0;
}

// A result of 0 means that no raw motion can be had; setInputCapture then skips the selection of
// raw events.
int32_t PGX11Frame::mouseResolution() {
    PGX11Connection* c = connection();
    return isAvailable() && c && c->xiOpcode >= 0 ? 500 : 0;
}

PGRaster* PGX11Frame::newRaster() { return new (std::nothrow) PGX11ImageRGBA(); }

bool PGX11Frame::isAvailable() { return __atomic_load_n(&window, __ATOMIC_RELAXED) != 0; }
bool PGX11Frame::isActive() { return (__atomic_load_n(&state, __ATOMIC_RELAXED) & 4) != 0; }

bool PGX11Frame::setSize(const pgSize* s) {
    // The pointer is kept so that leave goes to the buffer that was entered, whatever the base
    // class does with the member in between.
    PGFrameBuffer* fb = frameBuffer;
    if (fb) fb->enter();
    const bool changed = PGFrame::setSize(s);
    if (fb) fb->leave();
    return changed;
}

bool PGX11Frame::open() {
    // The thread's connection is made by its first frame, on that thread.
    if (linuxThread && !linuxThread->x11) linuxThread->x11 = new (std::nothrow) PGX11Connection(linuxThread);
    PGX11Connection* c = connection();
    // A frame opened again is already listed, and a second entry would deliver raw input to it
    // twice.
    if (c && std::find(c->frames.begin(), c->frames.end(), this) == c->frames.end()) c->frames.push_back(this);
    // Without a display the frame opens without a window; the drawing and title code checks for
    // that and returns.
    if (c && c->open()) createWindow();
    return PGFrame::open();
}

void PGX11Frame::createWindow() {
    PGX11Connection* c = connection();
    Display* d = c->display;
    const int screen = DefaultScreen(d);
    XSetWindowAttributes attrs{};
    unsigned long mask = CWEventMask | CWBackPixmap;
    // With no background the server does not fill exposed areas before the Expose handler repaints
    // them, which avoids flicker.
    attrs.background_pixmap = None;
    attrs.event_mask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask |
                       ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    visual = DefaultVisual(d, screen);
    depth = DefaultDepth(d, screen);
    XVisualInfo vi;
    if ((windowFlags & 4) && XMatchVisualInfo(d, screen, 32, TrueColor, &vi)) {
        visual = vi.visual;
        depth = 32;
        // A window whose visual differs from its parent's needs its own colormap and an explicit
        // border pixel; inheriting them makes the server refuse the window with BadMatch.
        colormap = XCreateColormap(d, RootWindow(d, screen), visual, AllocNone);
        attrs.colormap = colormap;
        attrs.border_pixel = 0;
        mask |= CWColormap | CWBorderPixel;
    }
    // True when a pgColor word already has the visual's channel positions, so putPixels can send
    // it without conversion.
    directBlit = visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
                 (depth == 24 || depth == 32);
    // X rejects windows of zero width or height, so an empty frame still gets one pixel.
    const unsigned w = unsigned(std::max(size.width, 1)), h = unsigned(std::max(size.height, 1));
    __atomic_store_n(&window,
                     XCreateWindow(d, RootWindow(d, screen), position.x, position.y, w, h, 0, depth, InputOutput,
                                   visual, mask, &attrs),
                     __ATOMIC_RELAXED);
    if (!window) return;
    gc = XCreateGC(d, window, 0, nullptr);

    XClassHint cls;
    cls.res_name = const_cast<char*>("PGSc");
    cls.res_class = const_cast<char*>("PGSc");
    XSetClassHint(d, window, &cls);
    // Announcing WM_DELETE_WINDOW makes the window manager send a message for its close button,
    // which handle turns into closeEvent, instead of cutting the connection.
    Atom protocols[1] = {c->wmDelete};
    XSetWMProtocols(d, window, protocols, 1);

    XSizeHints* hints = XAllocSizeHints();
    if (hints) {
        hints->flags = PPosition | USPosition;
        hints->x = position.x;
        hints->y = position.y;
        // Equal minimum and maximum sizes tell the window manager that the user may not resize the
        // window; bit 8 of the flags lifts this.
        if (!(windowFlags & 8)) {
            hints->flags |= PMinSize | PMaxSize;
            hints->min_width = hints->max_width = int(w);
            hints->min_height = hints->max_height = int(h);
        }
        XSetWMNormalHints(d, window, hints);
        XFree(hints);
    }
    if (windowFlags & 3) {
        // flags, functions, decorations, input mode, status
        long motif[5] = {0, 0, 0, 0, 0};
        motif[0] = 1 | 2;  // functions and decorations are given
        // Every function, or resize, move, minimize and maximize without close.
        motif[1] = (windowFlags & 1) ? (2 | 4 | 8 | 16) : 1;
        motif[2] = (windowFlags & 2) ? 0 : 1;
        // Xlib takes format 32 data as an array of long even where long has 64 bits, which is why
        // motif has that type.
        XChangeProperty(d, window, c->motifHints, c->motifHints, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(motif), 5);
    }
    applyTitle("");
    XMapWindow(d, window);
    XFlush(d);
}

void PGX11Frame::applyTitle(const char* text) {
    PGX11Connection* c = connection();
    if (!c || !c->display || c->lost || !window) return;
    const char* t = text ? text : "";
    // The title is stored twice: as UTF-8 for window managers that read _NET_WM_NAME, and through
    // XStoreName for those that know only the older property.
    XChangeProperty(c->display, window, c->netWmName, c->utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t), int(strlen(t)));
    XStoreName(c->display, window, t);
    XFlush(c->display);
}

void PGX11Frame::close() {
    PGFrame::close();
    // The frame stays in the connection's list after closing; only its destructor takes it out.
    destroyWindow();
}

void PGX11Frame::resize(const pgSize* s) {
    PGX11Connection* c = connection();
    auto work = [this, s, c] {
        // The new size is stored before the server is asked, so the ConfigureNotify that answers
        // the request matches it and handle raises no second resize event.
        if (!setSize(s)) return;
        if (c && c->display && !c->lost && window) {
            XSizeHints* hints = XAllocSizeHints();
            if (hints && !(windowFlags & 8)) {
                hints->flags = PMinSize | PMaxSize;
                hints->min_width = hints->max_width = std::max(s->width, 1);
                hints->min_height = hints->max_height = std::max(s->height, 1);
                // The fixed-size hints are changed before the resize request; with the old limits
                // still in force a window manager could hold the window at its former size.
                XSetWMNormalHints(c->display, window, hints);
            }
            if (hints) XFree(hints);
            XResizeWindow(c->display, window, unsigned(std::max(s->width, 1)), unsigned(std::max(s->height, 1)));
            XFlush(c->display);
        }
    };
    if (c)
        c->call(work);
    else
        work();
}

void PGX11Frame::setTitle(const char* text) {
    PGX11Connection* c = connection();
    // text needs to stay valid only during this call, because call waits for applyTitle. Without a
    // connection the title is dropped.
    if (c)
        c->call([this, text] { applyTitle(text); });
}

void PGX11Frame::setInputCapture(bool on) {
    PGX11Connection* c = connection();
    auto work = [this, on, c] {
        if (on == ((state & 2) != 0)) return;
        if (!on) {
            // Turning capture off clears only the bit. The root window's event selection stays,
            // and dispatch passes over frames without the bit.
            __atomic_fetch_and(&state, ~2u, __ATOMIC_RELAXED);
            return;
        }
        if (mouseResolution() == 0) {
            // Without raw input the capture state is still recorded, so a later request to turn it
            // off works the same way.
            __atomic_fetch_or(&state, 2u, __ATOMIC_RELAXED);
            return;
        }
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {0};
        XISetMask(bits, XI_RawMotion);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        XIEventMask m;
        m.deviceid = XIAllMasterDevices;
        m.mask_len = sizeof bits;
        m.mask = bits;
        // Raw events are delivered only to root windows, so the selection is made there and not on
        // the frame's window. If it fails, capture stays off.
        if (XISelectEvents(c->display, DefaultRootWindow(c->display), &m, 1) != Success) return;
        XFlush(c->display);
        __atomic_fetch_or(&state, 2u, __ATOMIC_RELAXED);
    };
    if (c)
        c->call(work);
    else
        work();
}

void PGX11Frame::paint(PGFramePaintRaster* p) {
    if (!frameBuffer) return;
    // The buffer is held for the whole paint, and setSize enters it too. The flush waits until
    // after leave, so sending does not keep others out.
    frameBuffer->enter();
    PGFrame::paint(p);
    frameBuffer->leave();
    PGX11Connection* c = connection();
    if (c && c->display && !c->lost) XFlush(c->display);
}

void PGX11Frame::refresh(const pgRect* rect) {
    if (!window) return;
    const pgRect all{0, 0, size.width, size.height};
    pgRect r = all;
    // A null rectangle repaints the whole frame; one that lies entirely outside draws nothing.
    if (rect && !pgIntersect(*rect, all, r)) return;
    // The raster lives on this stack frame, so nobody may keep a pointer to it after paintEvent
    // returns.
    PGFramePaintRaster p(this, &drawable, r);
    p.refCount = int64_t(0xC000000000000000ull);
    paintEvent(&p, &drawable);
}

PGTimer* PGX11Frame::newTimer() {
    PGX11Timer* t = new (std::nothrow) PGX11Timer(this);
    // The timer is registered with the frame but idle; it joins the connection's list when start
    // is called.
    if (t) addTimer(t);
    return t;
}

void PGX11Frame::handle(XEvent& e) {
    PGX11Connection* c = connection();
    switch (e.type) {
    case Expose: {
        const pgRect r{e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height};
        refresh(&r);
        break;
    }
    case ConfigureNotify: {
        const pgSize s{e.xconfigure.width, e.xconfigure.height};
        // Moving a window sends this event as well, so only a real difference in size goes on to
        // resizeEvent.
        if (s.width != size.width || s.height != size.height) resizeEvent(&s);
        break;
    }
    // The preview's thread reads the active bit: the focus bits are atomic.
    case FocusIn: __atomic_fetch_or(&state, 4u, __ATOMIC_RELAXED); break;
    case FocusOut: __atomic_fetch_and(&state, ~4u, __ATOMIC_RELAXED); break;
    case ClientMessage:
        if (Atom(e.xclient.message_type) == c->wmProtocols && Atom(e.xclient.data.l[0]) == c->wmDelete) closeEvent();
        break;
    case KeyPress:
    case KeyRelease: keyEvent(pgX11KeyCode(c->display, &e.xkey), e.type == KeyPress); break;
    case ButtonPress:
    case ButtonRelease: {
        const unsigned b = e.xbutton.button;
        // Higher buttons, such as 4 and 5 for the wheel, are ignored and would not fit the three
        // button places used here.
        if (b < 1 || b > 3) break;
        // Starting from the recorded pointer state keeps the other buttons as they were; only the
        // position and this button change.
        pgPointerState s = pointer;
        s.x = e.xbutton.x;
        s.y = e.xbutton.y;
        s.buttons[b - 1] = e.type == ButtonPress ? 1 : 0;
        mouseEvent(&s);
        break;
    }
    case MotionNotify: {
        // The buttons are carried over from the recorded state, so a drag still shows them as
        // held.
        pgPointerState s = pointer;
        s.x = e.xmotion.x;
        s.y = e.xmotion.y;
        mouseEvent(&s);
        break;
    }
    default: break;
    }
}
