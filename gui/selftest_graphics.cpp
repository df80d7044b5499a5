// The graphical self-tests (50, 55, 60, 165) and the graphics-mode wrapper.
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "core/textstream.h"
#include "gui/frame.h"
#include "gui/linux/platform_linux.h"
#include "gui/pgstring.h"
#include "gui/platform.h"
#include "gui/pxframe.h"
#include "gui/selftest.h"

// ---------------------------------------------------------------- wrapper

PGMultipWrapper& multipWrapper() {
    static PGMultipWrapper wrapper;
    return wrapper;
}

// The first binding wins: once bound is set, later calls return at once until forget clears it. A
// null p means the process's platform object, created here if there is none yet. The stream and
// the frame are fetched through null checks, so either may stay null, and the methods that use
// them test for that.
void PGMultipWrapper::bind(MultBase* p) {
    if (bound) return;
    if (!p) {
        if (!platformObject()) createPlatform();
        p = platformObject();
    }
    platform = p;
    bound = true;
    PTBase* pt = p ? p->ptBase() : nullptr;
    messages = pt ? pt->currentStream() : nullptr;
    PXBase* px = p ? p->pxBase() : nullptr;
    frame = px ? px->defaultFrame() : nullptr;
}

// Only the platform that is actually bound can clear the wrapper, so the end of some other
// platform leaves the pointers alone. Clearing bound lets a later bind take a new platform.
void PGMultipWrapper::forget(MultBase* p) {
    if (!bound || platform != p) return;
    frame = nullptr;
    raster = nullptr;
    messages = nullptr;
    platform = nullptr;
    bound = false;
}

// Modes 0, 2 and 4 give 320 x 200, modes 1, 3 and 5 give 640 x 480, and 0 to 3 also set
// paletteMode. A number outside 0 to 5 returns false before the frame is touched and without the
// message below.
bool PGMultipWrapper::openMode(int32_t mode) {
    paletteMode = false;
    pgSize size{320, 200};
    switch (mode) {
        case 0:
        case 2: paletteMode = true; break;
        case 4: break;
        case 1:
        case 3:
            paletteMode = true;
            size = pgSize{640, 480};
            break;
        case 5: size = pgSize{640, 480}; break;
        default: return false;
    }
    bool opened = false;
    if (frame) {
        frame->resize(&size);
        // The font is made by the first mode that needs it and kept across mode changes; setMode
        // gives up this reference on mode 6 or when a mode fails.
        if (!font) {
            font = newBuiltinFont();
            if (font) font->retain();
        }
        if (frame->isOpen()) {
            opened = true;
        } else {
            frame->bufferFlags |= 4;
            opened = frame->open();
            // Without a display nobody could ever see or close the frame.
            if (opened && !frame->isAvailable()) {
                frame->close();
                opened = false;
            }
        }
    }
    // Reached both when there is no frame at all and when the frame would not open or is not
    // available.
    if (!opened && messages)
        messages->print("PGMultipWrapper: Graphics not supported on this platform").endl(1);
    return opened;
}

bool PGMultipWrapper::setMode(int32_t mode) {
    // Does nothing when the caller has already bound a platform, as testPlotCopyTextAnim does;
    // otherwise the default platform is used.
    bind(nullptr);
    bool answer;
    if (mode == 6) {
        if (frame) frame->close();
        if (font) font->release();
        font = nullptr;
        answer = true;
    } else {
        answer = openMode(mode);
        if (!answer && font) {
            font->release();
            font = nullptr;
        }
    }
    // Fetched again after every mode change, including the closing one, so that drawText and the
    // tests do not go on with a raster from before the change.
    raster = frame ? frame->raster() : nullptr;
    return answer;
}

void PGMultipWrapper::drawText(int32_t x, int32_t y, pgColor color, const char* text, PGFont* f) {
    // A null font means the wrapper's own. With no raster or no font at all the call draws nothing
    // and reports nothing.
    if (!f) f = font;
    if (!raster || !f) return;
    const pgPoint at{x, y};
    drawTextAt(raster, text, &at, color, f);
}

// ---------------------------------------------------------------- test 50

int32_t testPlotCopyTextAnim(pgTestContext* c) {
    PGTextStream& out = *c->out;
    if (!c->platform || !c->platform->pxBase()) {
        out.print("!!! PX Base not implemented").endl(1);
        return 0;
    }
    PGMultipWrapper& w = multipWrapper();
    w.bind(c->platform);
    if (!w.setMode(4)) return 0;
    std::unique_ptr<pgColor[]> block(new (std::nothrow) pgColor[320 * 200]);
    // The mode is already open at this point, so it has to be closed again before leaving.
    if (!block) {
        w.setMode(6);
        return 0;
    }
    // Squares of 4 x 4 pixels over a constant red of 0x80: bit 2 of x switches green on, bit 2 of
    // y switches blue on. Pixel (5, 2) becomes 0xFF80FF00 and pixel (4, 4) becomes 0xFF80FFFF.
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 320; ++x)
            block[y * 320 + x] = 0xFF800000u + ((x & 4) ? 0xFF00u : 0u) + ((y & 4) ? 0xFFu : 0u);
    uint32_t h = 0;
    int32_t px = 123, py = 54, dx = 1, dy = 1;
    bool ended = false;
    for (int32_t frameNo = 0; frameNo < 1001; ++frameNo) {
        PXInputCounters* counters = w.frame->inputCounters();
        if (w.frame->takeCloseRequest() || (counters && counters->heldKey != 0)) {
            out.print("    Done (close/key)").endl(1);
            ended = true;
            break;
        }
        PGRaster* r = w.raster;
        if (!r) break;
        for (uint32_t k = 1; k <= 1000; ++k) {
            // A cheap repeatable scatter. Since h lives outside the frame loop, each frame goes on
            // from the last one's value. From h = 0, k = 1 gives 1; k = 2 then gives 2 ^ 130 =
            // 128, which is plotted at (0, 128) in grey 0xFF808080.
            h = k ^ ((((h << 6) ^ h) << 1) | (h >> 31));
            const pgPoint at{int32_t((h / 200) % 320), int32_t(h % 200)};
            // The grey lies in 0 to 254, so multiplying by 0x010101 copies it into the three
            // colour bytes without a carry between them.
            const uint32_t g = h % 255;
            r->plot(&at, 0xFF000000u + g * 0x010101u);
        }
        // The square travels past the picture's edges: at px = -50 it lies wholly to the left of
        // it, and at py = 190 only its top 10 rows are inside.
        const pgRect dest{px, py, 40, 40};
        if (w.paletteMode)
            r->putBytePixels(reinterpret_cast<const uint8_t*>(block.get()), w.palette, 320, &dest);
        else
            r->putPixels(block.get(), 320, &dest);
        // The label's place keeps the test's historical (py - 30, px - 9).
        w.drawText(py - 30, px - 9, 0xFFFF2800, "PGUI test", nullptr);
        // The turning points are tested by equality, which works because the square starts between
        // them and moves one pixel a frame. From px = 123 it reaches 270 after 147 steps, turns,
        // and is at 269 in the next frame.
        if (px == -50 || px == 270) dx = -dx;
        if (py == -50 || py == 190) dy = -dy;
        px += dx;
        py += dy;
        c->platform->waitFrame();
    }
    if (!ended) out.print("    Done (timeout)").endl(1);
    w.setMode(6);
    return 1;
}

// ---------------------------------------------------------------- test 55

int32_t testOpenCloseStress(pgTestContext* c) {
    PGTextStream& out = *c->out;
    PXBase* px = c->platform ? c->platform->pxBase() : nullptr;
    if (!px) {
        out.print("!!! PX Base not implemented").endl(1);
        return 0;
    }
    for (uint32_t i = 0; i < 200; ++i) {
        // Sizes that jump about but repeat on each run: widths 100 to 599, heights 100 to 399. For
        // i = 10, a is 1000, giving 100 x 200. The largest cube, 199 * 199 * 199, still fits in 32
        // bits.
        const uint32_t a = i * i * i;
        const int32_t width = int32_t(a % 500 + 100), height = int32_t(a % 300 + 100);
        PXFrame* f = px->newFrame();
        if (!f) {
            out.print("!!! Failed to open frame").endl(1);
            return 0;
        }
        // This reference keeps the frame alive until the matching release, which follows close on
        // both ways out.
        f->retain();
        const pgSize size{width, height};
        f->setSize(&size);
        f->open();
        PGRaster* r = f->raster();
        if (!r) {
            out.print("!!! Failed to create frame raster").endl(1);
            f->close();
            f->release();
            return 0;
        }
        for (uint32_t j = 0; j < 200; ++j) {
            const pgPoint at{int32_t((j * j * (j + 7)) % uint32_t(width)), int32_t((j * (j + 11)) % uint32_t(height))};
            // As j stays below 200, each remainder is j itself and all four bytes, the top one
            // included, get the same value: j = 10 gives 0x0A0A0A0A.
            r->plot(&at, (j % 249) * 0x1000000u + (j % 255) * 0x10000u + (j % 253) * 0x100u + (j % 251));
        }
        f->close();
        f->release();
    }
    return 1;
}

// ---------------------------------------------------------------- responders

PGCopyPixelsTestResponder::PGCopyPixelsTestResponder(PGTextStream* out) : out(out) {
    // Red grows with x and green with y, while blue is on in alternate squares of 16 pixels. Pixel
    // (16, 0) is 0xFF1000FF.
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            block[y * 256 + x] = 0xFF000000u + x * 0x10000u + y * 0x100u + (((x ^ y) & 16) ? 0xFFu : 0u);
}

void PGCopyPixelsTestResponder::draw(PGFramePaintRaster*, PGRaster* target) {
    const pgRect all{0, 0, 256, 256};
    if (target) target->putPixels(block, 256, &all);
}

void PGCopyPixelsTestResponder::key(int32_t code, bool pressed) {
    if (!out) return;
    out->print(pressed ? " keyPressed" : "keyReleased").print(" ").printInt32(code);
    // Only codes from 16 to 127 are also shown as a character; the others appear as a number
    // alone.
    if (code >= 16 && code < 128) out->print(" ").printChar(char(code));
    out->endl(1);
}

// Shared by mouse and rawMouse, which differ only in their labels. A button is printed when its
// change is not zero. The movement test looks at dx and dy, but the line shows the position x, y.
void PGCopyPixelsTestResponder::report(const pgMouseEvent* e, const char* button, const char* move) {
    if (!out) return;
    for (int i = 0; i < 3; ++i)
        if (e->changes[i]) out->print(button).printInt32(i).print("=").printInt32(e->changes[i]).endl(1);
    if (e->dx || e->dy) out->print(move).printInt32(e->x).print(" ").printInt32(e->y).endl(1);
}

void PGCopyPixelsTestResponder::mouse(const pgMouseEvent* e) { report(e, "mouseButton ", "mouseMove "); }
void PGCopyPixelsTestResponder::rawMouse(const pgMouseEvent* e) { report(e, "rawMouseButton ", "rawMouseMove "); }

void PGLineTestResponder::draw(PGFramePaintRaster* paint, PGRaster* target) {
    if (!target) return;
    if (paint) target->fillRect(&paint->rect, 0xFFC8C8C8);
    const pgPoint centre{50, 50};
    const int32_t radii[5] = {40, 35, 30, 25, 20};
    const pgColor colours[5] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
    // Drawn from the largest to the smallest, so each circle leaves a ring 5 pixels wide of the
    // one before; the other order would hide all but the last.
    for (int i = 0; i < 5; ++i) target->fillCircle(&centre, radii[i], colours[i]);
    const pgPoint from[8] = {{10, 30}, {30, 10}, {10, 70}, {30, 90}, {90, 30}, {70, 10}, {90, 70}, {70, 90}};
    for (const pgPoint& f : from) target->lineOpen(&f, &centre, 0xFF000000);
}

void PGBufferedTest::attach(PGFrame* f) {
    // The flag is changed only while the frame is still closed; openFrame accordingly sets the
    // responder before it opens the frame.
    if (f && !f->isOpen()) f->bufferFlags |= 1;
}

void PGBufferedTest::fill() {
    PGRaster* r = frame ? frame->raster() : nullptr;
    if (!r) return;
    const pgRect all{0, 0, frame->size.width, frame->size.height};
    r->fillRectGradient(&all, corners);
}

void PGBufferedTest::opened() {
    // The corners must be set before fill, which reads them. They stay stored, so refreshAll can
    // repeat the gradient at the frame's current size.
    corners[0] = 0;
    corners[1] = 0xFFFF0000;
    corners[2] = 0xFFFF00FF;
    corners[3] = 0xFFFFFF00;
    fill();
}

void PGBufferedTest::refreshAll() { fill(); }

namespace {
float seconds(MultBase* p) { return p ? float(p->clock()) / 1000.0f : 0.0f; }
MultBase* platformOf(PGResponder* r) {
    PGBase* b = r->toolkitBase();
    return b ? b->platform() : nullptr;
}
}  // namespace

PGTimerTest::~PGTimerTest() {
    PGTimer* t = ticker;
    // The member is cleared before the timer is stopped and released, so nothing that looks at
    // ticker meanwhile finds a timer on its way out.
    ticker = nullptr;
    if (t) {
        t->stop();
        t->release();
    }
}

void PGTimerTest::opened() {
    start = seconds(platformOf(this));
    // The second test keeps a repeated opened from making another timer; start has been set anew
    // by then.
    if (!frame || ticker) return;
    ticker = frame->newTimer();
    if (!ticker) return;
    ticker->retain();
    ticker->start(40, true);
}

// Each tick puts the seconds since opened into the title and asks for a repaint, which makes draw
// compute new colours. After 20 seconds the window asks to be closed, so it ends without a user.
void PGTimerTest::timer(PGTimer*) {
    if (!frame) return;
    const float x = seconds(platformOf(this)) - start;
    pgString title("Timer ");
    title.appendFloat(x);
    frame->setTitle(title.c_str());
    refresh(nullptr);
    if (x > 20) closeRequest();
}

void PGTimerTest::draw(PGFramePaintRaster*, PGRaster* target) {
    if (!target || !frame) return;
    const double s = double(seconds(platformOf(this)));
    // Maps the sine to 0 to 254: a sine of 1 gives 127 + 127 = 254, 0 gives 127 and -1 gives 0. It
    // thus fits a byte, and the shifts below cannot overlap. A period of 34 repeats about every
    // 2.14 seconds.
    auto channel = [s](double period) { return uint32_t(127 - int32_t(std::trunc(-127.0 * std::sin(s * 100.0 / period)))); };
    const double periods[4][3] = {{34, 30, 50}, {54, 34, 50}, {62, 52, 64}, {75, 49, 51}};
    pgColor colours[4];
    for (int i = 0; i < 4; ++i)
        colours[i] = 0xFF000000u | (channel(periods[i][2]) << 16) | (channel(periods[i][1]) << 8) | channel(periods[i][0]);
    const pgRect all{0, 0, frame->size.width, frame->size.height};
    target->fillRectGradient(&all, colours);
}

void PGTestXGadget::paint(pgGadgetContext* c) {
    PGGadget::paint(c);
    if (!crossed) return;
    const int32_t w = c->width, h = c->height;
    const pgPoint a{0, 0}, b{w - 1, h - 1}, d{w - 1, 0}, e{0, h - 1};
    c->raster->line(&a, &b, 0xFF000000);
    c->raster->line(&d, &e, 0xFF000000);
}

void PGTestXGadget::mouse(pgMouseEvent* e) {
    // Only a press of button 0 has a positive change, so the release does not toggle the cross
    // back. paint shows the new state once invalidate has brought a redraw.
    if (e->changes[0] > 0) {
        crossed = !crossed;
        invalidate(nullptr);
    }
}

// ---------------------------------------------------------------- tests 60, 165

namespace {

// The calling thread's toolkit thread, made once and kept by the toolkit
// base; its loop is bound to the caller, who runs it.
PGThread* testThread(MultBase* p) {
    PGBase* base = p ? p->pgBase() : nullptr;
    if (!base) return nullptr;
    if (!base->extra) {
        PGThread* t = base->newThread();
        if (!t) return nullptr;
        t->retain();
        base->extra = t;
    }
    auto* t = static_cast<PGThread*>(base->extra);
    if (!t->loop) return nullptr;
    // Done on every call, not just when the thread is made, because a later test may be started
    // from another thread.
    t->loop->bindToCurrentThread();
    return t;
}

// Holds one reference to each frame and closes and releases them all when the test returns, by
// whichever way. add does not check the array's bound, so a test may add at most five frames;
// testFramesAndEvents uses all five.
struct FrameList {
    PGFrame* frames[5] = {};
    int count = 0;
    ~FrameList() {
        for (int i = 0; i < count; ++i) {
            frames[i]->close();
            frames[i]->release();
        }
    }
    PGFrame* add(PGThread* t) {
        PGFrame* f = t->newFrame();
        if (!f) return nullptr;
        f->retain();
        frames[count++] = f;
        return f;
    }
    bool anyVisible() const {
        for (int i = 0; i < count; ++i)
            if (frames[i]->isAvailable()) return true;
        return false;
    }
};

// Responder, size, position and flags are set before open, the title after it. A null r is allowed
// and leaves the frame without a responder; a null title leaves it to the caller or the responder.
PGFrame* openFrame(FrameList& list, PGThread* t, PGResponder* r, pgSize size, pgPoint at, uint32_t flags,
                   const char* title) {
    PGFrame* f = list.add(t);
    if (!f) return nullptr;
    if (r) f->setResponder(r);
    f->setSize(&size);
    f->setPosition(&at);
    if (!f->isOpen()) f->windowFlags |= flags;
    f->open();
    if (title) f->setTitle(title);
    return f;
}

}  // namespace

int32_t testFramesAndEvents(pgTestContext* c) {
    PGThread* t = testThread(c->platform);
    if (!t) return 0;
    FrameList list;
    PTBase* pt = c->platform->ptBase();
    PGTextStream* stream = pt ? pt->currentStream() : nullptr;
    // The first window exists to print its events, so it is left out when there is no stream to
    // print to.
    if (stream) {
        auto* r = new (std::nothrow) PGCopyPixelsTestResponder(stream);
        if (PGFrame* f = openFrame(list, t, r, {256, 256}, {10, 30}, 0, nullptr)) {
            f->setInputCapture(true);
            f->setTitle("CopyPixels/Mouse/Keys");
        }
    }
    openFrame(list, t, new (std::nothrow) PGLineTestResponder(), {100, 100}, {300, 30}, 0, "Primitives");
    openFrame(list, t, new (std::nothrow) PGBufferedTest(), {400, 200}, {600, 30}, 8 | 4, "Buffered/Scalable/Alpha");
    openFrame(list, t, new (std::nothrow) PGBufferedTest(), {400, 200}, {600, 330}, 8, "Buffered/Scalable");
    // No title is given because PGTimerTest writes its own on each tick.
    openFrame(list, t, new (std::nothrow) PGTimerTest(), {200, 200}, {300, 400}, 0, nullptr);
    // Without a display no window could ever ask to be closed.
    if (!list.anyVisible()) return 0;
    t->loop->run();
    return 1;
}

int32_t testGadgets(pgTestContext* c) {
    PGThread* t = testThread(c->platform);
    if (!t) return 0;
    FrameList list;
    PGFrame* f = list.add(t);
    auto* grid = new (std::nothrow) PGGridLayout();
    if (!f || !grid) {
        // Either of the two may be the one that failed. The grid has not been retained yet, so it
        // is deleted directly; the frame, if made, is left to the list.
        delete grid;
        return 0;
    }
    grid->retain();
    const pgSize gridSize{3, 3};
    grid->setGridSize(&gridSize);
    const pgPoint c01{0, 1}, c00{0, 0};
    grid->setCell(&c01, new (std::nothrow) PGTestXGadget());
    grid->setCell(&c00, new (std::nothrow) PGTestXGadget());
    f->setGadget(grid);
    // Gives back the reference taken above, but only after setGadget; until then it is what keeps
    // the grid alive during the set-up.
    grid->release();
    const pgSize size{400, 400};
    const pgPoint at{10, 30};
    f->setSize(&size);
    f->setPosition(&at);
    if (!f->isOpen()) f->windowFlags |= 8;
    f->open();
    f->setTitle("Gadgets");
    if (!list.anyVisible()) return 0;
    t->loop->run();
    return 1;
}
