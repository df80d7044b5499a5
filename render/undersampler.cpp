// Progressive undersampling: a power-of-two grid of the image is sampled
// coarse to fine; at the steps not above the undersampling step, cells
// whose corners (and, with the edge flag, sides) agree within the threshold
// are filled by interpolation instead of being traced. All workers meet at
// a barrier between levels; the last to arrive interpolates, halves the
// step and resizes the grid alone.
//
// Also the irradiance prerender, which runs the simple or the undersampled
// pass on a coarse grid.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "render/antialiaser.h"
#include "render/edgedetect.h"
#include "render/maintenance.h"
#include "render/oversamplers.h"
#include "render/renderview.h"
#include "render/samplebuffer.h"
#include "render/samplerops.h"
#include "render/scene.h"

namespace {
// k with its n low bits in reverse order.
int32_t reverseBits(int32_t k, int32_t n)
{
    // With n = 3, k = 1..7 become 4, 2, 6, 1, 5, 3, 7: the middle first, then the quarters, then
    // the rest. No value repeats as long as k stays below 2^n.
    int32_t r = 0;
    for (int32_t i = 0; i < n; ++i) r |= ((k >> i) & 1) << (n - 1 - i);
    return r;
}

int32_t log2Of(int32_t s)
{
    int32_t n = 0;
    while (s > 1) s >>= 1, ++n;
    return n;
}

// A missing frame or colour plane reads as black, which spares the flatness tests their null
// checks. Coordinates are passed on untested, so callers must keep them inside the image.
rgb colourAt(bmp_multibuffers* frame, int32_t x, int32_t y)
{
    BitmapFloatRGB* c = frame ? frame->mainColour() : nullptr;
    return c ? c->getPixelRGB(x, y) : rgb{0.0f, 0.0f, 0.0f};
}
}  // namespace

// Doubles a until it reaches the smaller image side, then halves once. With a = 8 and 640 x 480 it
// climbs 8, 16 ... 512 and returns 256.
int32_t Antialiaser::undersampleStartStep(int32_t a, int32_t w, int32_t h)
{
    // Whatever is stored, the step stays within 1 .. the image size.
    const int32_t largest = std::max(1, std::max(w, h));
    if (a < 1) a = 1;
    if (a > largest) a = largest;
    // The bound of 2^29 ends the doubling at 2^30, before it could overflow. An a already past the
    // smaller side skips the loop and is just halved: 600 gives 300.
    int32_t s = a;
    while (s < w && s < h && s <= (1 << 29)) s *= 2;
    s /= 2;
    return std::max(1, s);
}

// A filled cell marks the pixels strictly inside it with 2, and the centre of a smaller cell
// within it falls on one of those, so a single byte answers for the whole cell. A step of 1 has no
// centre; there the worker goes by the pixel's own mark.
bool Antialiaser::cellInterpolated(int32_t x, int32_t y, int32_t s) const
{
    if (s / 2 == 0) return false;
    const RenderBuffers* b = view.renderBuffers();
    if (!b || !b->refinement) return false;
    const int32_t* r = view.cameraSettings.region;
    const int32_t cx = x + s / 2, cy = y + s / 2;
    if (cx < r[0] || cx >= r[1] || cy < r[2] || cy >= r[3] || cx >= b->width || cy >= b->height) return false;
    return b->refinement[size_t(cy) * size_t(b->width) + size_t(cx)] == 2;
}

// Compares all six corner pairs, since closeness to the mean is not enough: with T = 0.1, corners
// at 0.50, 0.55, 0.58 and 0.61 fail because the outer two differ by 0.11. The test is strict, so T
// = 0 accepts nothing. The mean is written even when the answer is false.
bool Antialiaser::cornersFlat(int32_t x, int32_t y, int32_t s, float mean[3]) const
{
    bmp_multibuffers* frame = view.outputBuffers();
    const float T = view.scene() ? view.scene()->edgeDetector.underSampleThreshold : 0.0f;
    const rgb c[4] = {colourAt(frame, x, y), colourAt(frame, x + s, y), colourAt(frame, x, y + s),
                      colourAt(frame, x + s, y + s)};
    mean[0] = (c[0].r + c[1].r + c[2].r + c[3].r) / 4.0f;
    mean[1] = (c[0].g + c[1].g + c[2].g + c[3].g) / 4.0f;
    mean[2] = (c[0].b + c[1].b + c[2].b + c[3].b) / 4.0f;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const float d[3] = {c[i].r - c[j].r, c[i].g - c[j].g, c[i].b - c[j].b};
            if (!(maxAbsComponent(d) < T)) return false;
        }
    return true;
}

// Measures the side pixels against the corner mean, not against each other; the corners themselves
// are left out. All four sides must already hold colours: the worker traces the top and left side
// of a cell, and its neighbours supply the other two.
bool Antialiaser::sidesFlat(int32_t x, int32_t y, int32_t s, const float m[3]) const
{
    bmp_multibuffers* frame = view.outputBuffers();
    const float T = view.scene() ? view.scene()->edgeDetector.underSampleThreshold : 0.0f;
    auto near = [&](int32_t px, int32_t py) {
        const rgb c = colourAt(frame, px, py);
        const float d[3] = {c.r - m[0], c.g - m[1], c.b - m[2]};
        return maxAbsComponent(d) < T;
    };
    for (int32_t k = 1; k < s; ++k)
        if (!near(x + k, y) || !near(x, y + k) || !near(x + k, y + s) || !near(x + s, y + k)) return false;
    return true;
}

// Reads the corners before any write. Along an edge the weights depend on its two end corners
// alone, so neighbouring cells arrive at the same values there.
void Antialiaser::interpolateCellBilinear(int32_t x, int32_t y, int32_t s)
{
    bmp_multibuffers* frame = view.outputBuffers();
    RenderBuffers* b = view.renderBuffers();
    if (!frame || !b || !b->refinement) return;
    const int32_t* r = view.cameraSettings.region;
    SampleChannels c[4], v;
    for (SampleChannels& k : c) {
        std::memset(static_cast<void*>(&k), 0, sizeof k);
        k.layout = frame->layout;
    }
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.layout = frame->layout;
    frame->getPixel(x, y, c[0]);
    frame->getPixel(x + s, y, c[1]);
    frame->getPixel(x, y + s, c[2]);
    frame->getPixel(x + s, y + s, c[3]);
    auto inside = [&](int32_t px, int32_t py) { return px >= r[0] && px < r[1] && py >= r[2] && py < r[3]; };
    SampleChannels part;
    part.layout = frame->layout;
    for (int32_t py = y; py <= y + s; ++py)
        for (int32_t px = x; px <= x + s; ++px) {
            if (!inside(px, py) || b->refinement[size_t(py) * size_t(b->width) + size_t(px)] != 0) continue;
            // o runs across and f down. With s = 4, the pixel one right and two down has o = 0.25
            // and f = 0.5, which gives the weights 0.375, 0.125, 0.375 and 0.125, adding up to 1.
            const float o = float(px - x) / float(s), f = float(py - y) / float(s);
            const float k[4] = {(1 - f) * (1 - o), (1 - f) * o, f * (1 - o), f * o};
            v.clear();
            for (int i = 0; i < 4; ++i) {
                part.copyActive(c[i]);
                part.scaleActive(k[i]);
                v.addActive(part);
            }
            writeInterpolated(px, py, v);
        }
    // The edges received a colour above but are not marked here, because they also belong to
    // neighbouring cells and may still be traced at a finer level.
    for (int32_t py = y + 1; py < y + s; ++py)
        for (int32_t px = x + 1; px < x + s; ++px)
            if (inside(px, py)) b->refinement[size_t(py) * size_t(b->width) + size_t(px)] = 2;
}

// Blends, for each interior pixel, the four side pixels in its row and column. It reads sides and
// writes interior pixels, so the loop order has no effect on the result. The test for s < 2 also
// keeps a from being zero.
void Antialiaser::interpolateCellWeighted(int32_t x, int32_t y, int32_t s)
{
    bmp_multibuffers* frame = view.outputBuffers();
    RenderBuffers* b = view.renderBuffers();
    if (!frame || !b || !b->refinement || s < 2) return;
    const int32_t* r = view.cameraSettings.region;
    const float a = float(s / 2);
    SampleChannels side[4], v, part;
    for (SampleChannels& k : side) {
        std::memset(static_cast<void*>(&k), 0, sizeof k);
        k.layout = frame->layout;
    }
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.layout = part.layout = frame->layout;
    for (int32_t py = y + 1; py < y + s; ++py)
        for (int32_t px = x + 1; px < x + s; ++px) {
            if (px < r[0] || px >= r[1] || py < r[2] || py >= r[3]) continue;
            // g and m fall from 1 on the middle line towards 0 at the ends. With s = 4, one right
            // and two down: g = 1, m = 0.75, l = 0.25, f = 0.5, so k is 0.75, 0.25, 0.375, 0.375
            // and total is 1.75.
            const float e = std::fabs(float(py - y) - a) / a, g = 1.0f - e * e, f = float(py - y) / float(s);
            const float h = std::fabs(float(px - x) - a) / a, m = 1.0f - h * h, l = float(px - x) / float(s);
            frame->getPixel(x, py, side[0]);
            frame->getPixel(x + s, py, side[1]);
            frame->getPixel(px, y, side[2]);
            frame->getPixel(px, y + s, side[3]);
            const float k[4] = {(1 - l) * g, l * g, (1 - f) * m, f * m};
            const float total = k[0] + k[1] + k[2] + k[3];
            v.clear();
            for (int i = 0; i < 4; ++i) {
                part.copyActive(side[i]);
                // The weights add up to g + m, hence the division. Both can vanish for an odd s:
                // with s = 3, a is 1 and the pixel at offset 2, 2 has g = m = 0, so the sides
                // count equally.
                part.scaleActive(total > 0.0f ? k[i] / total : 0.25f);
                v.addActive(part);
            }
            writeInterpolated(px, py, v);
            b->refinement[size_t(py) * size_t(b->width) + size_t(px)] = 2;
        }
}

// Prefers the thread's pixel oversampler, then its pass oversampler, then one plain camera sample.
// The refinement mark is left to the caller, which must set it afterwards or the pixel is traced
// again at a later level.
void Antialiaser::samplePixel(int32_t x, int32_t y, TraceState& state, float jitter, bool prerenderFlag,
                              SampleChannels& v)
{
    const int32_t t = state.threadIndex;
    if (prerenderFlag) beginPrerenderSample(state, x, y);
    else beginPixelStream(state, x, y, streamUndersample + (multipassUndersampling ? streamPasses + streamPass : 0));
    if (size_t(t) < pixelOversamplers.size()) {
        image_oversampler& o = *pixelOversamplers[size_t(t)];
        SampleChannels sum, one;
        std::memset(static_cast<void*>(&sum), 0, sizeof sum);
        std::memset(static_cast<void*>(&one), 0, sizeof one);
        sum.layout = one.layout = v.layout;
        o.setPixel(x, y);
        o.begin(state);
        int32_t count = 0;
        do {
            o.sample(state, one);
            if (validSample(one)) sum.addActive(one);
            ++count;
        } while (o.next(state) && !stop.load(std::memory_order_relaxed));
        // The loop body runs before its test, so count is at least 1 even when stop was already
        // set.
        sum.scaleActive(1.0f / float(count));
        v.copyActive(sum);
    } else if (size_t(t) < passOversamplers.size()) {
        image_oversampler& o = *passOversamplers[size_t(t)];
        o.setPixel(x, y);
        o.sample(state, v);
    } else {
        const float ox = jitter > 0.0f ? jitter * state.generator.next() : 0.5f;
        const float oy = jitter > 0.0f ? jitter * state.generator.next() : 0.5f;
        RayContextD rcd;
        std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
        rcd.rc.initBare(&state);
        if (prerenderFlag) rcd.rc.flags |= kPrerenderRayFlag;
        view.renderPixelSample(CameraSample{float(x) + ox, float(y) + oy, 0.0f, 0.0f}, v, rcd.rc, x, y,
                               view.renderBuffers());
    }
    tracedPixels.fetch_add(1, std::memory_order_relaxed);
    if (bmp_multibuffers* frame = view.outputBuffers()) {
        if (undersampleFrameWrites) frame->setPixel(x, y, v);
    }
}

bool Antialiaser::runUndersampler(int32_t a, bool, bool prerenderFlag, bool jitter, bool frameWrites)
{
    Scene* scene = view.scene();
    bmp_multibuffers* frame = view.outputBuffers();
    RenderBuffers* b = view.renderBuffers();
    if (!scene || !frame || !b || !b->refinement) return fail("!!! Not enough memory for the undersampler");
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    if (a < 1) a = 1;
    const int32_t start = undersampleStartStep(a, w, h);
    // A limit of 0 turns off side tracing and interpolation for the prerender. With a = 8 and
    // start = 256 the full pass goes from 256 down to 1 and interpolates at 8, 4 and 2, while the
    // prerender ends after 8.
    undersampleLimit = prerenderFlag ? 0 : a;
    const int32_t minimumStep = prerenderFlag ? std::min(a, start) : 1;
    const EdgeDetector& edges = scene->edgeDetector;
    const int32_t* r = view.cameraSettings.region;
    RenderSettings* s = settings();
    // Level state: changed only in the barrier's serial step.
    int32_t step = start;
    std::atomic<int32_t> shownStep{start};   // for the watcher's progress
    std::atomic<int32_t> running{1};
    std::unique_ptr<ThreadBarrier> barrier;
    // The serial step is defined before the pool exists and reaches it through this pointer, which
    // is set before the workers run.
    SampleRecordPool* poolOf = nullptr;
    std::vector<WorkerSample> vectors;
    int32_t started = 1;
    lastSideOrder.clear();
    auto grid = [&](int32_t st, int32_t& gw, int32_t& gh) {
        // Rounds up so that the grid covers the whole width: 640 at step 256 gives 639 / 256 + 1 =
        // 3 points, at 0, 256 and 512.
        gw = w > 0 ? (w - 1) / st + 1 : 0;
        gh = h > 0 ? (h - 1) / st + 1 : 0;
    };
    auto poolOrder = [&](int32_t st, int64_t cells) {
        int32_t k = s ? levelForSize(*s, started, double(cells)) : SampleRecordPool::levelForSize(8, started, cells);
        // Doubling the step quarters the number of points, so each doubling takes two off: 9 at
        // step 8 becomes 3.
        k -= 2 * log2Of(st);
        return std::max(0, k);
    };
    auto inside = [&](int32_t x, int32_t y) { return x >= r[0] && x < r[1] && y >= r[2] && y < r[3]; };
    auto byteAt = [&](int32_t x, int32_t y) -> uint8_t& { return b->refinement[size_t(y) * size_t(b->width) + size_t(x)]; };
    // The serial step between levels.
    auto serial = [&]() -> int32_t {
        // stop can change at any moment, so it is turned into running here, while every worker
        // waits; all of them then read the same verdict.
        if (stop.load()) running.store(0);
        if (step > 1 && step <= undersampleLimit && running.load() > 0) {
            int32_t gw, gh;
            grid(step, gw, gh);
            for (int32_t j = 0; j < gh; ++j)
                for (int32_t i = 0; i < gw; ++i) {
                    const int32_t x = step * i, y = step * j;
                    // All four corners must lie in the region, since only there were they traced
                    // or filled as the edge of an earlier cell. Cells cut by the border are left
                    // to finer levels.
                    if (!(x >= r[0] && x + step < r[1] && y >= r[2] && y + step < r[3])) continue;
                    if (cellInterpolated(x, y, step)) continue;
                    float mean[3];
                    if (!cornersFlat(x, y, step, mean)) continue;
                    if (edges.underSampleEdge) {
                        if (!sidesFlat(x, y, step, mean)) continue;
                        interpolateCellWeighted(x, y, step);
                    } else {
                        interpolateCellBilinear(x, y, step);
                    }
                }
        }
        // Must come after the interpolation, which works on the cells just traced. Step 1 becomes
        // 0, which ends the pass.
        step /= 2;
        shownStep.store(step);
        if (step > 0 && step >= minimumStep && running.load() > 0) {
            int32_t gw, gh;
            grid(step, gw, gh);
            server->setSize(gw, gh);
            if (!poolOf->setOrder(poolOrder(step, int64_t(gw) * gh))) running.store(0);
            else poolOf->reset();
        }
        return 0;
    };
    SampleRecordPool pool;
    poolOf = &pool;
    bool configured = false;
    auto prepare = [&](int32_t n) {
        // Set first because poolOrder reads it.
        started = n;
        int32_t gw, gh;
        grid(start, gw, gh);
        if (!makeServer(n, w, h)) return false;
        server->setSize(gw, gh);
        ensureSampleBuffer();
        const int64_t cells = int64_t(w) * h;
        if (!samples ||
            !samples->configure(n, s ? levelForSizeAlt(*s, n, double(cells)) : 10, 1000) ||
            !pool.init(server.get(), n, poolOrder(start, int64_t(gw) * gh)))
            return false;
        barrier.reset(new (std::nothrow) ThreadBarrier(n));
        if (!makeWorkerSamples(vectors, n, frame->layout)) return false;
        pool.reset();
        // Set last, so that after the run it tells a failed setup from a pass that was stopped.
        configured = barrier != nullptr;
        return configured;
    };
    // A width in pixels, not a flag: a prerender ending at step 4 spreads its samples over 4
    // pixels each way. With 0, samplePixel takes the pixel centre.
    const float jitterAmount = jitter ? float(minimumStep) : 0.0f;
    auto worker = [&](int32_t t, int32_t n) {
        TraceState state;
        initTraceStateForScene(state, *scene, t);
        SampleChannels& v = vectors[size_t(t)];
        for (;;) {
            {
                // Maintenance cycles count every participant: the lock is
                // given up before the barrier, where the others wait.
                SceneMaintenanceLock maintenance;
                maintenance.acquire(t, scene->maintenanceService(), n);
                // One reading lasts the whole level, as step cannot change until this worker too
                // has reached the barrier.
                const int32_t s0 = step, bits = log2Of(s0);
                int32_t xy[2];
                while (running.load() >= 1 && !stop.load(std::memory_order_relaxed) && pool.takePixel(t, xy[0], xy[1])) {
                    const int32_t x = s0 * xy[0], y = s0 * xy[1];
                    if (!inside(x, y) || cellInterpolated(x, y, s0)) continue;
                    // Marks outlive the level, so points shared with a coarser grid are not traced
                    // twice.
                    if (byteAt(x, y) == 0) {
                        samplePixel(x, y, state, jitterAmount, prerenderFlag, v);
                        byteAt(x, y) = 1;
                    }
                    // A cell owns its origin, top side and left side, so no two workers trace the
                    // same pixel within a level. Sides are visited even if the origin was traced
                    // earlier, because coarser levels above the limit left them out.
                    if (edges.underSampleEdge && s0 <= undersampleLimit && s0 > 1) {
                        for (int32_t k = 1; k < s0; ++k) {
                            const int32_t g = reverseBits(k, bits);
                            // Limited to one worker and one cell, so nothing else appends
                            // meanwhile. The list grows across levels: 4, 2, 6, 1, 5, 3, 7 for
                            // step 8, then 2, 1, 3 for step 4.
                            if (n == 1 && x == 0 && y == 0) lastSideOrder.push_back(g);
                            if (inside(x + g, y) && byteAt(x + g, y) == 0) {
                                samplePixel(x + g, y, state, jitterAmount, prerenderFlag, v);
                                byteAt(x + g, y) = 1;
                            }
                            if (inside(x, y + g) && byteAt(x, y + g) == 0) {
                                samplePixel(x, y + g, state, jitterAmount, prerenderFlag, v);
                                byteAt(x, y + g) = 1;
                            }
                        }
                    }
                    if (maintenance.check()) maintenance.runCycle();
                }
                samples->flushThread(t);
            }
            barrier->arrive(serial);
            // Both values change only in the serial step, so all workers decide alike. Testing
            // stop here could let one leave while the rest wait for it at the next barrier.
            if (step < minimumStep || step <= 0 || running.load() <= 0) break;
        }
    };
    auto progress = [&]() -> float {
        // step ends at 0, hence the floor of 1. From a start of 256, step 64 shows as 0.75.
        const int32_t st = std::max(1, shownStep.load());
        return float(1.0 - double(st) / double(start > 0 ? start : 1));
    };
    undersampleFrameWrites = frameWrites;
    stop.store(false);
    const bool ok = PassWorkers::run(view, threads(), stop, prepare, worker, progress, pollMs);
    if (!configured && !stop.load()) return fail("!!! Not enough memory for the undersampler");
    undersampleFrameWrites = true;
    return ok && running.load() > 0;
}
