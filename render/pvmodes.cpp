/*
 * Implements three preview methods that a Previewer drives: progressive ray tracing, rasterization
 * and batched ray casting. While no worker works, update turns the collected dirty bits into new
 * buffers or a restart; the workers then share the drawing through work, and nextPass advances a
 * mode in the barrier's serial step. The ray tracer refines within pass 0 by shrinking blocks,
 * with its pixel server under the mode's lock and pixel writes ordered by atomic states. The other
 * two move through numbered passes. attach has to come before update, which fails without a view.
 */
#include "render/pvmodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "core/samplechannels.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "render/antialiaser.h"
#include "render/pixelorders.h"
#include "render/preview.h"
#include "render/rasterizedata.h"
#include "render/raytracetask.h"
#include "render/renderview.h"
#include "render/scene.h"

PvRaytrace::PvRaytrace(int32_t o, int32_t exponent) : PvMode(o), maxPixel(pixelSizeFor(exponent)) {}

PvRaytrace::~PvRaytrace() = default;

// Gives the largest block size that is drawn: exponent 3 gives 8, and zero or less gives 16.
int32_t PvRaytrace::pixelSizeFor(int32_t exponent)
{
    // Larger blocks than 2^30 are no image's.
    return exponent <= 0 ? 16 : int32_t(1) << std::min(exponent, 30);
}

// Pixels a worker takes per call of work: weight 1.0 gives 2500. Previewer::run checks for an
// interruption between such calls, so a larger weight means less locking but a slower pause.
int32_t PvRaytrace::chunkFor(float weight)
{
    const double n = double(weight) * 2500.0;
    // Written as a negation so that a NaN weight ends here too and never reaches the cast.
    if (!(n >= 1.0)) return 1;
    return n >= 1e9 ? 1000000000 : int32_t(n);
}

int32_t PvRaytrace::level()
{
    if (pass.load() != 0) return 5;
    // The indicator is -1 from a restart to the first redraw, twice the block size after a coarse
    // step and 1 once all pixels are done, hence levels 1, 2 and 5.
    const int32_t s = stepIndicator.load();
    return s < 0 ? 1 : s == 1 ? 5 : 2;
}

bool PvRaytrace::update()
{
    if (!PvMode::update()) return false;
    Scene* scene = view->scene();
    if (previewer) previewer->flags.fetch_or(Previewer::flagMaintenance);
    if (dirty & dirtySettings) {
        if (!view->renderInit(Scene::initGeometry | Scene::initLights)) return false;
        dirty |= dirtySampler;
    }
    const int32_t w = view->cameraSettings.currentWidth, h = view->cameraSettings.currentHeight;
    if ((dirty & dirtyRebuild) || !sampler || !server || server->width != w || server->height != h) {
        sampler.reset();
        server.reset();
        pixelStates.reset();
        if (w <= 0 || h <= 0) return false;
        view->createOutputBuffers(view->window() ? 3 : 1);
        if (!view->outputBuffers() || !view->cameraObject()) return false;
        server.reset(new (std::nothrow) pxs_progressive(w, h));
        sampler.reset(new (std::nothrow) SamplerSimple(*view));
        if (!server || !sampler) return false;
        server->setThreadCount(maxThreads());
        try {
            pixelStates.reset(new std::atomic<uint8_t>[size_t(w) * size_t(h)]);
        } catch (...) {
            return false;
        }
        dirty |= dirtySampler;
    }
    // Without these bits the server keeps its position, so a preview that was only paused goes on
    // with the next pixels.
    if (dirty & (dirtyRestart | dirtySampler)) {
        server->restart();
        for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) pixelStates[i].store(0, std::memory_order_relaxed);
        drawnBlock = 0;
        stepIndicator.store(-1);
        lastRedraw = previewer ? previewer->clockMs() : 0;
    } else if ((dirty & dirtyRedraw) && stepIndicator.load() > 0) {
        view->showResult();
    }
    (void)scene;
    active = true;
    dirty = 0;
    return true;
}

// Called with the lock held, which guards lastRedraw. The step is recorded even when the picture
// is held back, so the level does not depend on the refresh delay.
void PvRaytrace::redraw(int32_t newStep, bool force)
{
    const uint32_t now = previewer ? previewer->clockMs() : 0;
    const uint32_t delay = previewer ? uint32_t(std::max(previewer->refreshDelay.load(), 0)) : 0;
    // The first picture after a restart is always shown: a flight holds the
    // workers once it is reached, so a throttled one would leave the window
    // showing an old camera for as long as the restarts come quickly.
    const bool first = stepIndicator.exchange(newStep) < 0;
    // The unsigned difference survives a wrap of the clock. With a delay of 20, a call 20 ms after
    // the last picture is skipped and one after 21 ms is shown.
    if (force || first || now - lastRedraw > delay) {
        lastRedraw = now;
        view->showResult();
    }
}

// Takes a batch under the lock, samples it unlocked, then locks again to see whether it was the
// last. False sends a worker with nothing else to do to the barrier, where it waits for those
// still sampling.
bool PvRaytrace::work(int32_t, TraceState& state)
{
    if (pass.load() != 0 || !active || !server || !sampler) return false;
    bmp_multibuffers* frame = view->outputBuffers();
    if (!frame) return false;
    const int32_t n = chunkFor(weight);
    // x, y and block size of each pixel taken.
    std::vector<int32_t> batch;
    {
        std::lock_guard<std::mutex> g(lock);
        if (!server->hasWork()) return false;
        const int64_t take = std::min<int64_t>(n, server->remaining());
        // Memory comes before any pixel is taken, so a failed allocation loses none.
        try {
            batch.resize(size_t(take) * 3);
        } catch (...) {
            return false;
        }
        for (int64_t i = 0; i < take; ++i) {
            server->nextPixel(batch[size_t(i) * 3], batch[size_t(i) * 3 + 1]);
            batch[size_t(i) * 3 + 2] = server->blockSize();
        }
        // Counted under the same lock as the hand-out, so whoever later brings it to zero with no
        // work left knows that every batch is done.
        inFlight.fetch_add(1);
        // A coarse step has been handed out whole once finer blocks come:
        // it is drawn when its blocks are no larger than the largest drawn size.
        const int32_t now = server->blockSize();
        // With drawnBlock 8 and now 4 the step becomes 16. A doubled size is even, so it never
        // equals 1, the mark of a finished picture.
        if (drawnBlock != 0 && now < drawnBlock && drawnBlock <= maxPixel) redraw(2 * drawnBlock, false);
        drawnBlock = now;
    }
    SampleChannels sample;
    std::memset(static_cast<void*>(&sample), 0, sizeof sample);
    sample.layout = frame->layout;
    const int32_t w = server->width, h = server->height;
    for (size_t i = 0; i < batch.size(); i += 3) {
        const int32_t x = batch[i], y = batch[i + 1], block = batch[i + 2];
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        claim(size_t(y) * size_t(w) + size_t(x));
        sampler->samplePixel(x, y, sample, state);
        // Blocks larger than the largest drawn size are drawn at that size.
        const int32_t drawn = std::min(block, maxPixel);
        if (drawn > 1) fillBlock(*frame, sample, x, y, drawn);
    }
    std::lock_guard<std::mutex> g(lock);
    if (inFlight.fetch_sub(1) == 1 && !server->hasWork() && stepIndicator.load() != 1) {
        active = false;
        redraw(1, true);
    }
    return true;
}

// Pixel states: 0 empty, 1 being filled, 2 sampled, 3 + k filled from a
// block of 2^k. A sample's own pixel is claimed before it is written, so a
// fill never lands over a sample, whichever thread comes first.
void PvRaytrace::claim(size_t index)
{
    std::atomic<uint8_t>& s = pixelStates[index];
    for (;;) {
        uint8_t v = s.load(std::memory_order_acquire);
        // A fill is writing this pixel; waiting keeps its value from landing on top of the sample.
        if (v == 1) {
            std::this_thread::yield();
            continue;
        }
        if (s.compare_exchange_weak(v, 2, std::memory_order_acq_rel)) return;
    }
}

// Spreads a sample over the rest of its block, clipped at the right and bottom edges. It never
// waits: a pixel another thread is changing is left alone.
void PvRaytrace::fillBlock(bmp_multibuffers& frame, const SampleChannels& sample, int32_t x, int32_t y, int32_t block)
{
    const int32_t w = server->width, h = server->height;
    uint8_t mine = 3;
    // Block 8 counts 8, 4 and 2 and gives 6. A fill from block 16 is marked 7 and may be replaced,
    // while states 1 and 2 are lower and stay.
    for (int32_t b = block; b > 1; b >>= 1) ++mine;
    for (int32_t v = y; v < std::min(h, y + block); ++v)
        for (int32_t u = x; u < std::min(w, x + block); ++u) {
            if (u == x && v == y) continue;
            std::atomic<uint8_t>& s = pixelStates[size_t(v) * size_t(w) + size_t(u)];
            uint8_t was = s.load(std::memory_order_acquire);
            // Only over nothing, or over a fill from a larger block.
            if (!(was == 0 || was > mine)) continue;
            if (!s.compare_exchange_strong(was, 1, std::memory_order_acq_rel)) continue;
            frame.setPixel(u, v, sample);
            // The release pairs with the acquiring exchange in claim, so this pixel write is
            // complete before a sample replaces it.
            s.store(mine, std::memory_order_release);
        }
}

// ---------------------------------------------------------------- rasterize

PvRasterize::PvRasterize(int32_t o) : PvMode(o) {}

PvRasterize::~PvRasterize() = default;

void PvRasterize::attach(RenderView* v, Previewer* p)
{
    // Comes first because maxThreads reads the scene through the view set here.
    PvMode::attach(v, p);
    rasterizer.reset(new (std::nothrow) RasterizeData(v, maxThreads()));
}

bool PvRasterize::update()
{
    if (!PvMode::update() || !rasterizer) return false;
    if (dirty & dirtyRebuild) {
        const int32_t* r = view->cameraSettings.region;
        rasterizer->x0 = r[0], rasterizer->x1 = r[1], rasterizer->y0 = r[2], rasterizer->y1 = r[3];
        if (!rasterizer->allocateBuffers()) return false;
        view->createOutputBuffers(view->window() ? 3 : 1);
        if (!view->outputBuffers()) return false;
    }
    if (dirty & (dirtySettings | dirtyRebuild | dirtyRestart | dirtySampler)) pass.store(0);
    if ((dirty & dirtyRedraw) && pass.load() == 2) view->showResult();
    if (dirty & dirtySettings) {
        // The shapes need their objects and lights; the trees of traced
        // rays only when secondary rays or the initial-ray flag are kept.
        const uint32_t flags = options & 3 ? Scene::initGeometry | Scene::initLights : Scene::initLights;
        if (!view->renderInit(flags)) return false;
    }
    if (!view->cameraObject()) return false;
    dirty = 0;
    rasterizer->restartShapes();
    return true;
}

// Returns false even after working, so the worker goes to the barrier unless another mode keeps it
// busy. After an interruption passEnd skips nextPass, and the pass number stays as it was.
bool PvRasterize::work(int32_t worker, TraceState& state)
{
    if (!rasterizer) return false;
    if (pass.load() == 0) rasterizer->rasterizeShapes(worker, state);
    else if (pass.load() == 1) rasterizer->shadeTiles(worker, state, options);
    return false;
}

bool PvRasterize::nextPass()
{
    const int32_t p = pass.load();
    if (p >= 2 || !rasterizer) return false;
    if (p == 0) rasterizer->startTiles();
    // passEnd raises the previewer's counter by one as well, and workers serve only modes whose
    // pass equals it, so a mode must not skip a number.
    pass.store(p + 1);
    if (p + 1 == 2) view->showResult();
    // Also true on reaching pass 2, so the workers make one empty round before the next call
    // returns false.
    return true;
}

// ---------------------------------------------------------------- raycast

PvRayCast::PvRayCast(int32_t o) : PvMode(o) {}

PvRayCast::~PvRayCast() = default;

void PvRayCast::attach(RenderView* v, Previewer* p)
{
    PvMode::attach(v, p);
    zinstance* zi = v && v->scene() ? v->scene()->instance() : nullptr;
    task.reset(zi ? new (std::nothrow) RaytraceTask(zi, 1) : nullptr);
}

// Previewer::start asks for this after update, so kernels set up there already count.
int32_t PvRayCast::maxThreads() { return task && task->kernelCount > 0 ? task->kernelCount : PvMode::maxThreads(); }

bool PvRayCast::update()
{
    if (!PvMode::update() || !task) return false;
    if (dirty & (dirtySettings | dirtyRebuild | dirtyRestart | dirtySampler)) pass.store(0);
    if (dirty & dirtySettings) {
        if (!task->setupKernels()) return false;
        // Kernels are bound to worker indexes: a paused pool too small for
        // them cannot run this mode.
        if (previewer && previewer->workers() != 0 && previewer->workers() < maxThreads()) return false;
    }
    if (dirty & (dirtyRebuild | dirtyRestart)) {
        const int32_t* r = view->cameraSettings.region;
        // A region of 10 to 110 by 5 to 55 gives 100 x 50 x 1; a reversed one gives 0 instead of a
        // huge unsigned value.
        const uint64_t ext[3] = {uint64_t(std::max(r[1] - r[0], 0)), uint64_t(std::max(r[3] - r[2], 0)), 1};
        tilesReady = (dirty & dirtyRebuild) ? task->allocTiles(ext) : task->tileCount() > 0;
        if (!tilesReady) return false;
        if (dirty & dirtyRebuild) {
            view->createOutputBuffers(view->window() ? 3 : 1);
            if (!view->outputBuffers()) return false;
        }
        nextTile.store(0);
    } else {
        dirty = 0;
        // No tile is filled again here. After a settings change pass has just become 0, and
        // nextPass moves it to 1 before any worker runs, so the kernels trace the tiles already in
        // the task.
        return nextPass();
    }
    dirty = 0;
    return true;
}

bool PvRayCast::work(int32_t worker, TraceState& state)
{
    if (!task) return false;
    if (pass.load() == 0) {
        if (!tilesReady) return false;
        // The shared counter gives each tile to one worker; indexes past the last tile just end
        // that worker's share.
        const int64_t i = nextTile.fetch_add(1);
        if (i >= int64_t(task->tileCount())) return false;
        task->fillViewTile(*view, uint64_t(i), state, 0.0f, 0.0f);
        return true;
    }
    if (pass.load() == 1 && worker < task->kernelCount) task->run(worker);
    return false;
}

// Starts the kernels on leaving pass 0 and shows their results on leaving pass 1. As no worker
// works meanwhile, begin comes before every run and show after the last one.
bool PvRayCast::nextPass()
{
    if (!task) return false;
    if (pass.load() == 0) {
        pass.store(1);
        if (task->begin(nullptr)) return true;
        // Without kernels every ray misses (and the batch says why).
        task->execute(nullptr);
        return true;
    }
    if (pass.load() == 1) {
        show();
        pass.store(2);
    }
    return false;
}

void PvRayCast::show()
{
    // The window shows the results through the preview's debugging displays,
    // as "rayCast" without a bitmap does; a view without a window keeps
    // nothing to show.
    Preview* preview = view->preview();
    if (!preview) return;
    if (options & 1) {
        BitmapFloatRGB points;
        task->grabHits(points);
        preview->displayDirections(points, 0);
    } else {
        BitmapFloatGray depth;
        task->grabDepth(depth);
        float range[2];
        preview->depthRange(depth, range);
    }
}

// The caller owns the result and has to attach it to a view before use. Null means an unknown kind
// or failed allocation; only kind 1 uses the exponent.
PvMode* makePreviewMode(int32_t kind, int32_t options, int32_t exponent)
{
    switch (kind) {
    case 1: return new (std::nothrow) PvRaytrace(options, exponent);
    case 2: return new (std::nothrow) PvRasterize(options);
    case 3: return new (std::nothrow) PvRayCast(options);
    default: return nullptr;
    }
}
