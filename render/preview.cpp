/*
 * Runs the preview window of a render view and prints progress on the view's log. fitImage chooses
 * a whole-number zoom and an origin, and imageToWindow uses both to place image pixels, so the fit
 * has to come first. Long work calls checkBreak repeatedly: it gathers close, stop and interrupt
 * requests, answers false to end the work and usually leaves the cause in flags. pause is a
 * waiting loop over the same check. Time comes from the instance reached through the owner's
 * scene, and counts as 0 when there is none.
 */
#include "render/preview.h"

#include <cstdio>

#include "core/textstream.h"
#include "engine/zinstance.h"
#include "gui/pxframe.h"
#include "render/renderview.h"
#include "render/scene.h"

// Whole days are split off first, so the hours stay below 24: 93784 s gives "1 days 02:03:04".
std::string formatProgressTime(uint32_t s)
{
    char buffer[64];
    const uint32_t days = s / 86400;
    s %= 86400;
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%u days %02u:%02u:%02u", days, s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

// Answers whether more than 100 ms have passed since the last progress print. A negative fraction,
// or one below the previous call's, starts a new sequence: the clock restarts and nothing is
// printed until the next call.
bool ProgressMeter::update(float fraction, int32_t pass, int32_t passes, uint32_t options, const char* text)
{
    const uint32_t now = clock ? clock() : 0;
    const bool late = now - lastPrint > 100;
    if (fraction < 0.0f || fraction < last) {
        last = -1.0f;
        printed = -1;
        start = lastPrint = now;
        return late;
    }
    // Truncated, so 0.999 still shows 99 and 100 is kept for the real end.
    int32_t percent = int32_t(fraction * 100.0f);
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    // The frame line has its own pace: at once the first time, then every 2 s at most, with 100 %
    // let through early.
    if (frameLabel >= 0 && out &&
        (frameLinePercent < 0 || now - lastFrameLine >= 2000 || (percent == 100 && frameLinePercent != 100))) {
        lastFrameLine = now;
        frameLinePercent = percent;
        out->print("*** Frame ").printInt32(frameLabel).print(" ").printInt32(percent).print("%").endl(1);
    }
    // A finished sequence always shows its end.
    const bool finishing = percent == 100 && printed != 100;
    if ((late || last < 0.0f || finishing) && out) {
        lastPrint = now;
        printed = percent;
        out->print("*** Done ").printInt32(percent).print("%");
        if (passes != 0) out->print(" Pass ").printInt32(pass).print("/").printInt32(passes).print(" ");
        if (text) out->print(text).print(" ");
        const uint32_t elapsed = now - start;
        if (elapsed > 3000) {
            if (options & showElapsed) out->print(" elapsed: ").print(formatProgressTime(elapsed / 1000).c_str());
            // last is still the previous call's fraction here and fraction is not below it, so a
            // positive last also keeps the division off zero. With 6000 ms elapsed at 0.25, 24000
            // - 6000 leaves 18 s.
            if ((options & showRemaining) && last > 0.0f && last < 1.0f) {
                const float remaining = float(elapsed) / fraction - float(elapsed);
                if (remaining > 0.0f)
                    out->print(" remaining: ").print(formatProgressTime(uint32_t(remaining / 1000.0f)).c_str());
            }
        }
        out->endl(0);
    }
    // Capped at 1 so that a 1.0 following an overshoot is not taken for a new sequence.
    last = fraction > 1.0f ? 1.0f : fraction;
    return late;
}

namespace {
zinstance* instanceOf(RenderView* v) { return v && v->scene() ? v->scene()->instance() : nullptr; }
}  // namespace

// The clock and sleep callbacks hold the owner's plain pointer and look the instance up at each
// call, so the owner must outlive their use. The window is counted.
Preview::Preview(RenderView* o, PXFrame* w, const char* n)
    : meter(o ? o->log() : nullptr,
            [o] {
                zinstance* i = instanceOf(o);
                return i ? i->clockMs() : 0u;
            }),
      owner(o), window(w), name(n ? n : "")
{
    if (window) window->retain();
    sleep = [o](uint32_t ms) {
        if (zinstance* i = instanceOf(o)) i->waitMs(ms);
    };
}

Preview::~Preview()
{
    close();
    if (cursorRecord) cursorRecord->release();
    if (window) window->release();
}

uint32_t Preview::refreshStamp() const
{
    zinstance* i = instanceOf(owner);
    return i ? i->clockMs() : 0;
}

PGTextStream* Preview::log() const { return owner ? owner->log() : nullptr; }

// A width of 0 or less switches fitting off: fitImage then only sets zoom to 1.
void Preview::setMaximumSize(int32_t w, int32_t h)
{
    maximumWidth = w > 0 ? w : 0;
    maximumHeight = h > 0 ? h : 1;
}

void Preview::fitImage(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    zoom = 1;
    if (maximumWidth <= 0 || maximumHeight <= 0) return;
    origin[0] = x0, origin[1] = y0;
    // In 64 bits: a region near the int32 limit must not wrap.
    const int64_t w = int64_t(x1) - x0, h = int64_t(y1) - y0;
    // Rounded up, so the larger quotient fits both sides: 1920 x 1080 within 800 x 600 gives 3 and
    // 2, hence zoom 3 and a 640 x 360 window.
    const int64_t zx = (w + maximumWidth - 1) / maximumWidth, zy = (h + maximumHeight - 1) / maximumHeight;
    const int64_t z = zx > zy ? zx : zy;
    zoom = z <= 0 ? 1 : z > INT32_MAX ? INT32_MAX : int32_t(z);
    resizeWindow(int32_t(w / zoom), int32_t(h / zoom));
}

void Preview::resizeWindow(int32_t w, int32_t h)
{
    if (w == windowWidth && h == windowHeight) return;
    windowWidth = w, windowHeight = h;
    releaseBuffers();
    if (window) window->resize(w, h);
}

// Converts p in place and answers true only for the pixel on the zoom grid that stands for its
// block. At zoom 3 and origin 0, (6, 9) and (7, 9) both become (2, 3), but only the first answers
// true.
bool Preview::imageToWindow(int32_t p[2]) const
{
    const int32_t dx = p[0] - origin[0], dy = p[1] - origin[1];
    p[0] = dx / zoom, p[1] = dy / zoom;
    return dx % zoom == 0 && dy % zoom == 0;
}

bool Preview::isOpen() const { return window && window->isOpen(); }

void Preview::setTitle(const char* status)
{
    if (!isOpen()) return;
    std::string title = "Zorv3";
    if (!name.empty()) title += " - " + name;
    if (status) title += std::string(" ") + status;
    window->setTitle(title.c_str());
}

void Preview::close()
{
    if (isOpen()) window->close();
    releaseBuffers();
    // Zeroed so that the next fit does not mistake the old size for the current one and skip the
    // resize.
    windowWidth = windowHeight = 0;
}

// Hands out one request per call, a close before bit 2 before bit 4. Reading a bit clears it; the
// others wait for the next call.
int32_t Preview::pollEvents()
{
    if (window && window->takeCloseRequest()) return 1;
    if (flags & 2) return flags &= ~2u, 2;
    if (flags & 4) return flags &= ~4u, 4;
    return 0;
}

bool Preview::checkBreak()
{
    if (owner && owner->asyncStopRequested()) return false;
    // The stop key held in the window counts as a stop request.
    if (window && window->isOpen())
        if (PXInputCounters* c = window->inputCounters())
            if (c->state() == 2) flags |= 4u;
    // Every view of the scene is polled: a window closed meanwhile stops
    // its own preview. A redraw request alone does not stop the work.
    Scene* scene = owner ? owner->scene() : nullptr;
    int32_t poll = scene ? scene->pollViews(owner) : 0;
    // A preview that is not its owner's current one, or has no scene, polls itself.
    if (!scene || owner->preview() != this) poll |= pollEvents();
    if (poll & 5) {
        // Drops the cause of an earlier stop before recording this one: 0x20 for a stop request,
        // 0x40 for a closed window, 8 for an interrupt.
        flags &= ~0x78u;
        if (poll & 4) flags |= 0x20;
        if (poll & 1) flags |= 0x40;
        return false;
    }
    PGTextStream* l = log();
    if (l && l->testInterrupt()) {
        flags &= ~0x78u;
        flags |= 8;
        return false;
    }
    return true;
}

bool Preview::checkBreakAndShowProgress(float fraction, uint32_t options)
{
    if (!checkBreak()) return false;
    showProgress(fraction, options);
    return true;
}

// Answers true when the time ran out, false when a break ended the wait. 0 waits for a break
// alone; a negative ms waits as long without title or messages, so -500 is a silent half second.
bool Preview::pause(int32_t ms, const char* status)
{
    const bool silent = ms < 0;
    const uint32_t duration = uint32_t(silent ? -int64_t(ms) : ms);
    PGTextStream* l = silent ? nullptr : log();
    zinstance* i = instanceOf(owner);
    if (!silent) setTitle(status ? status : "(waiting)");
    if (l && ms == 0) l->print("--- Close preview window or press Ctrl+C to continue.").endl(0);
    // The whole wait, said once as it starts (a count-down drawn over itself
    // would leave its last figure, a few milliseconds, in a log or a pipe).
    if (l && duration > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", double(duration) / 1000.0);
        l->print("--- Waiting ").print(seconds).print(" seconds ...").endl(1);
    }
    const uint32_t begin = i ? i->clockMs() : 0;
    bool timedOut = false;
    for (;;) {
        const uint32_t elapsed = (i ? i->clockMs() : 0) - begin;
        if (duration > 0 && elapsed > duration) {
            timedOut = true;
            break;
        }
        if (sleep) sleep(23);
        if (!checkBreak()) break;
    }
    if (!silent) {
        setTitle(nullptr);
        if (l) l->print("*** Continuing after pause ...").endl(1);
    }
    // Takes one request still pending, so that it does not stop the work that follows.
    pollEvents();
    return timedOut;
}
