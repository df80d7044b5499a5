/*
 * Runs the image's sampling passes on worker threads and turns the filtered sums into the finished
 * frame. A pass goes through runRecords, which prepares a source of pixel records, a record pool
 * and the sample buffer, then lets the workers trace until the records run out or the stop flag is
 * set. Samples either go straight into the frame or are splatted into the accumulation, with a
 * weight bitmap beside it. Weights must be reset or prepared before such splats, and normalize or
 * foldPass divides by them afterwards. Random streams are keyed by pixel, so an image does not
 * depend on how threads share the work.
 */
#include "render/antialiaser.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/multibuffers.h"
#include "render/maintenance.h"
#include "render/oversamplers.h"
#include "render/pixelservers.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/samplebuffer.h"
#include "render/samplerops.h"
#include "render/scene.h"


// Binds a worker's trace state to the scene. The octree and lights are borrowed pointers, so the
// scene's tree has to be in place before the workers start.
void initTraceStateForScene(TraceState& state, Scene& scene, int32_t thread)
{
    state.init(thread, scene.randomSeedBase());
    // The worker index picks the worker's sample-buffer and pool slots.
    state.threadIndex = thread;
    state.scene = &scene;
    state.octree = scene.traceTree;
    state.lights = scene.lights();
    state.backgroundObject.surface = scene.backgroundSurface();
    // A null environment surface is meaningful here: traceColor then leaves an escaped ray on the
    // background object.
    state.environmentObject.surface = scene.environmentSurface();
    state.volumeShader = scene.environmentVolume();
    // Without settings the state keeps the limits that init gave it.
    if (const RenderSettings* s = scene.settings()) applyRaySettings(state, *s);
}

// The trace state counts its depth in 16 bits.
static_assert(renderMaxRecurse <= INT16_MAX, "a depth limit the trace state's counter can reach");

// Sets the recursion limits and the answer of a ray that is refused for depth: traceColor and
// traceSample return defaultColour, and traceSample also stores defaultWeight as its first scalar.
void applyRaySettings(TraceState& state, const RenderSettings& s)
{
    for (int k = 0; k < 3; ++k) state.defaultColour[k] = s.maxRayColor[k];
    state.defaultWeight = s.maxRayColor[3];
    state.minWeight = s.aWeight;
    // No depth at all is a limit too (every ray answers the limit colour); a
    // negative one means the same. The top keeps the recursion on the stack.
    state.maxDepth = std::min(std::max(s.recurse, 0), renderMaxRecurse);
    state.cutDepth = s.recursionMaxacrays;
    state.settingsFactor = s.outsideSize;
}

// Turns a weighted sum into a displayable value. A weight of zero or less leaves the sum
// undivided, which also serves samples that were never weighted. The steps are repeated in
// normalizeColourInPlace, so a change here must be made there too.
void normalizeSample(SampleChannels& v, float weight)
{
    if (weight > 0.0f) v.scaleActive(1.0f / weight);
    const float* c = firstColour(v);
    const float mean = (c[0] + c[1] + c[2]) / 3.0f;
    // The negated comparison is what catches NaN, since a NaN fails both plain comparisons. Minus
    // infinity fails the first test and plus infinity meets the second. One bad mean clears the
    // whole sample, not just its colour.
    if (!(mean > -3.4028235e38f) || mean > 3.4028235e38f) v.clear();
    // Filters with negative lobes can leave a sum below zero, so this clamp comes after the
    // division.
    v.clampBelow(0.0f);
}

// Traces a single ray through the pixel's centre, so pixel (3, 5) is sampled at (3.5, 5.5), and
// writes the result unfiltered.
void SamplerSimple::samplePixel(int32_t x, int32_t y, SampleChannels& sample, TraceState& state) const
{
    RayContextD rcd;
    std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
    RayContext& rc = rcd.rc;
    rc.initBare(&state);
    const CameraSample position{float(x) + 0.5f, float(y) + 0.5f, 0.0f, 0.0f};
    view.renderPixelSample(position, sample, rc, x, y, view.renderBuffers());
    if (bmp_multibuffers* b = const_cast<RenderView&>(view).outputBuffers()) b->setPixel(x, y, sample);
}

namespace {
// Falls back to filter 0 with parameter 0.5 when the view has no scene or the scene no settings.
PixelFilterDescriptor filterOf(RenderView& view)
{
    RenderSettings* s = view.scene() ? view.scene()->settings() : nullptr;
    return s ? PixelFilterDescriptor{s->pixelFilter, s->pixelFilterParameter} : PixelFilterDescriptor{0, 0.5f};
}
}  // namespace

Antialiaser::Antialiaser(RenderView& v) : view(v)
{
    if (Scene* s = v.scene()) order = s->pixelOrder;
}

// The passes hand out pointers to this object's stop flag and lambdas that capture this, so the
// oversamplers are deleted here, before the members they refer to go.
Antialiaser::~Antialiaser()
{
    finish();
    dropOversamplers(pixelOversamplers);
    dropOversamplers(passOversamplers);
}

// Returns null when memory runs out, so the caller has to test the result.
ImageSampler* Antialiaser::make(RenderView& view) { return new (std::nothrow) Antialiaser(view); }

// The settings are copied, so the pointer need not outlive the call. Null means the scene's own
// order, and without a scene the present order stays.
void Antialiaser::takePixelOrder(const void* s)
{
    if (s) order = *static_cast<const PixelOrderSettings*>(s);
    else if (Scene* sc = view.scene()) order = sc->pixelOrder;
}

RenderSettings* Antialiaser::settings() const { return view.scene() ? view.scene()->settings() : nullptr; }

// At least 1, because the count sizes per-thread tables and worker pools.
int32_t Antialiaser::threads() const
{
    const int32_t n = view.scene() ? view.scene()->threadCount() : 1;
    return n > 0 ? n : 1;
}

// Logs the line, marks the sampler as refused and returns false, so that a caller can leave with
// "return fail(...)".
bool Antialiaser::fail(const char* line)
{
    refused = true;
    if (PGTextStream* l = view.log()) l->print(line).endl(1);
    return false;
}

bool Antialiaser::refuse(const char* what, int32_t mode)
{
    refused = true;
    if (PGTextStream* l = view.log())
        l->print("!!! Image sampler ").print(what).print(" ").printInt32(mode).print(" is not available in this build")
            .endl(1);
    return false;
}

// The allocation does not throw, so samples may still be null afterwards and runRecords tests it.
// An existing buffer is kept along with the filter it was made with.
void Antialiaser::ensureSampleBuffer()
{
    if (!samples) samples.reset(new (std::nothrow) SampleBuffer(nullptr, filterOf(view)));
}

// Splats go to the accumulation while one exists and otherwise straight into the frame. normalize
// and foldPass choose their source by the same rule, so the sums are read from where they were
// written.
bmp_multibuffers* Antialiaser::target() const { return accumulation ? accumulation : view.outputBuffers(); }

// Expects the pixel order to be settled, since the server is built from it. A server from an
// earlier pass is replaced.
bool Antialiaser::makeServer(int32_t n, int32_t w, int32_t h)
{
    server.reset(createPixelServer(order, w, h, n, &view));
    if (server) server->restart();
    return server != nullptr;
}

// Runs one pass: work is called once for each record a worker takes. Records come from source or,
// when that is null, from a pixel server made for the frame. setup sees the number of threads
// really started, so per-thread tables belong there and not before the call. splats says whether
// the pass needs room in the sample buffer.
bool Antialiaser::runRecords(Farmable* source, int64_t records, int32_t n, const PixelWork& work,
                             const std::function<bool(int32_t)>& setup, bool splats)
{
    Scene* scene = view.scene();
    if (!scene || !view.outputBuffers() || !view.cameraObject()) return false;
    if (n <= 0) n = threads();
    ensureSampleBuffer();
    if (!samples) return fail("!!! Not enough memory for the sampler");
    // A break left over from the previous pass would otherwise end this one at its first record.
    stop.store(false);
    SampleRecordPool pool;
    RenderSettings* s = settings();
    // Tells a failed preparation from a failed or interrupted pass once the workers have returned.
    bool configured = false;
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    auto prepare = [&](int32_t started) {
        // A caller's source is used as it is, while our own server is made anew with the started
        // thread count.
        if (!source && !makeServer(started, w, h)) return false;
        Farmable* from = source ? source : server.get();
        const int32_t kPool = s ? levelForSize(*s, started, double(records))
                                : SampleRecordPool::levelForSize(8, started, records);
        // A pass that writes pixels directly asks for level 0, as nothing will be buffered.
        const int32_t kBuffer = !splats ? 0
                                : s ? levelForSizeAlt(*s, started, double(records))
                                    : SampleRecordPool::levelForSize(15, started, records);
        if (!samples->configure(started, kBuffer, 1000) || !pool.init(from, started, kPool)) return false;
        // Comes after the pool is tied to its source, because a setup may still resize the server.
        // The pool is reset afterwards, so records are taken from the source in its final size.
        if (setup && !setup(started)) return false;
        pool.reset();
        configured = true;
        return true;
    };
    // Body of one thread. The trace state is built once and kept across records, so work has to
    // reseed whatever must not depend on the records traced before.
    auto worker = [&](int32_t t, int32_t started) {
        SceneMaintenanceLock maintenance;
        maintenance.acquire(t, scene->maintenanceService(), started);
        TraceState state;
        initTraceStateForScene(state, *scene, t);
        // Long work inside one sample (a cache record's gather) sees the break too.
        state.stop = &stop;
        // The stop flag is read before a record is taken, so a break lets the current record
        // finish and claims no further one.
        for (const void* r; !stop.load(std::memory_order_relaxed) && (r = pool.take(t)) != nullptr;) {
            work(t, state, static_cast<const unsigned char*>(r));
            // Maintenance runs between two records, when this thread is not in the middle of
            // tracing a sample.
            if (maintenance.check()) maintenance.runCycle();
        }
        // Also reached after a break, so what the thread has buffered is still handed on.
        samples->flushThread(t);
    };
    auto progress = [&]() -> float {
        // A foreign source offers no total here, so its progress stays 0. With a total of 200 and
        // 50 remaining the result is 0.75.
        if (source || !server || server->total() <= 0) return 0.0f;
        return float(1.0 - double(server->remaining()) / double(server->total()));
    };
    const bool ok = PassWorkers::run(view, n, stop, prepare, worker, progress, pollMs);
    // The preparation did not complete and nobody asked for a stop, so the failure is reported. A
    // break during preparation returns without this message.
    if (!configured && !stop.load()) return fail("!!! Not enough memory for the sampler");
    return ok;
}

// The wave in which a grid point is traced, given by the lowest set bit of its column and row
// together, capped at top. With top 2, point (3, 4) gives bits 7 and level 0, point (2, 4) gives
// bits 6 and level 1, and point (4, 8) gives bits 12 and level 2. Point (0, 0) has no set bit and
// lands on top. Tracing the levels from top down to 0 refines a coarse grid without repeating a
// point.
int32_t Antialiaser::waveLevelOf(int32_t column, int32_t row, int32_t top)
{
    const uint32_t bits = uint32_t(column) | uint32_t(row);
    int32_t level = 0;
    while (level < top && !((bits >> level) & 1u)) ++level;
    return level;
}

// Traces one sample at each point of a grid with the given spacing. A waveLevel of 0 or more
// restricts the pass to that wave, and a negative one traces the whole grid. With frameWrites off
// the samples are traced without being stored in the frame.
bool Antialiaser::runSimple(int32_t step, bool jitter, bool prerenderFlag, bool frameWrites, int32_t n,
                            int32_t waveLevel, int32_t waveTop)
{
    if (step < 1) step = 1;
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    // Rounds up so that the last partial cell has a point too: a width of 10 with step 4 gives (10
    // - 1) / 4 + 1 = 3 columns, at 0, 4 and 8. An empty frame gives 0.
    const int32_t gw = w > 0 ? (w - 1) / step + 1 : 0, gh = h > 0 ? (h - 1) / step + 1 : 0;
    bmp_multibuffers* frame = view.outputBuffers();
    const int32_t* region = view.cameraSettings.region;
    // Workers keep their sample vector across pixels and count their traces
    // apart (no shared counter in the loop).
    std::vector<WorkerSample> vectors;
    std::vector<int64_t> traced;
    auto setup = [&](int32_t started) {
        if (server && (server->width != gw || server->height != gh)) server->setSize(gw, gh);
        try {
            // Eight 64-bit counters per thread put the ones in use 64 bytes apart, which keeps
            // threads from contending for a cache line of that size.
            traced.assign(size_t(started) * 8, 0);
        } catch (...) {
            return false;
        }
        return makeWorkerSamples(vectors, started, frame ? frame->layout : ChannelLayout::empty());
    };
    auto work = [&](int32_t t, TraceState& state, const unsigned char* record) {
        int32_t xy[2];
        std::memcpy(xy, record, sizeof xy);
        // Records carry grid coordinates, so with step 4 the point (2, 1) is pixel (8, 4).
        const int32_t x = xy[0] * step, y = xy[1] * step;
        // The region is half open: its lower bounds are traced and its upper bounds are not.
        if (x < region[0] || x >= region[1] || y < region[2] || y >= region[3]) return;
        // The level is taken from grid coordinates, not pixels, as a step of 4 would leave pixel
        // coordinates with their two lowest bits clear.
        if (waveLevel >= 0 && waveLevelOf(xy[0], xy[1], waveTop) != waveLevel) return;
        // The stream is seeded before the first draw below. Jitter takes its two numbers ahead of
        // the time, so changing that order changes the image.
        if (prerenderFlag) beginPrerenderSample(state, x, y);
        else beginPixelStream(state, x, y, streamFirstPass);
        float ox = 0.5f, oy = 0.5f;
        // The offset spans the whole cell, from 0 up to step, so a jittered sample may fall in a
        // pixel other than (x, y).
        if (jitter) ox = float(step) * state.generator.next(), oy = float(step) * state.generator.next();
        state.time = state.generator.next();
        RayContextD rcd;
        std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
        rcd.rc.initBare(&state);
        // Prerender rays ask the irradiance cache to refine itself.
        if (prerenderFlag) rcd.rc.flags |= kPrerenderRayFlag;
        SampleChannels& v = vectors[size_t(t)];
        view.renderPixelSample(CameraSample{float(x) + ox, float(y) + oy, 0.0f, 0.0f}, v, rcd.rc, x, y,
                               view.renderBuffers());
        // Points skipped by the region or the wave have returned already and are not counted.
        ++traced[size_t(t) * 8];
        if (frameWrites && frame) frame->setPixel(x, y, v);
    };
    // The server is made for the full frame, then sized to the grid.
    const bool ok = runRecords(nullptr, int64_t(gw) * gh, n, work, setup, false);
    // The unused counters between the threads' own are zero, so adding the whole table gives the
    // exact total.
    for (int64_t c : traced) tracedPixels.fetch_add(c);
    return ok;
}

bool Antialiaser::runPass(int32_t n) { return runSimple(1, false, false, true, n); }

// ---------------------------------------------------------------- accumulation

void Antialiaser::prepareAccumulation()
{
    // Gets the weights and a cleared accumulation ready for a multi-pass render. Existing weights
    // are resized, not emptied, whereas the accumulation is replaced.
    bmp_multibuffers* frame = view.outputBuffers();
    if (!frame) return;
    const int32_t w = frame->width(), h = frame->height();
    // A bitmap sized afresh is all zero already.
    if (!weights) weights = new (std::nothrow) BitmapFloatGray();
    if (weights) weights->ensureSize(w, h);
    delete accumulation;
    accumulation = new (std::nothrow) bmp_multibuffers();
    if (accumulation) {
        if (!accumulation->setLayout(frame->layout)) {
            // With accumulation back at null, target() leads splats to the frame instead of to a
            // half-made buffer.
            delete accumulation;
            accumulation = nullptr;
            return;
        }
        accumulation->setSize(w, h);
        accumulation->clearAll();
    }
}

// Starts a pass with zero weights and without an accumulation, so that splats go to the frame.
// With clearFrame off the frame's pixels stay and become the base of the new sums.
void Antialiaser::resetWeights(bool clearFrame)
{
    // A frame made for this render that nothing has had yet is black as a
    // clear leaves it: its pages are then first written by the workers
    // instead of being zeroed here and again by the clear.
    const bool untouched = view.takeUntouchedFrame();
    bmp_multibuffers* frame = view.outputBuffers();
    delete weights;
    weights = new (std::nothrow) BitmapFloatGray();
    // All zero when sized (its pages are written first by the workers' splats).
    if (weights && frame) weights->ensureSize(frame->width(), frame->height());
    delete accumulation;
    accumulation = nullptr;
    if (clearFrame && frame) {
        if (untouched) markCleared(*frame);
        else clearInBands(*frame, threads());
    }
}

// Invalidates the channels without touching their pixels, so it suits a frame that is known to be
// black already.
void markCleared(bmp_multibuffers& frame)
{
    for (int32_t i = 0; i < frame.layout.colourCount; ++i)
        if (frame.colourChannels[i]) frame.colourChannels[i]->invalidate();
    for (int32_t i = 0; i < frame.layout.scalarCount; ++i)
        if (frame.scalarChannels[i]) frame.scalarChannels[i]->invalidate();
}

void clearInBands(bmp_multibuffers& frame, int32_t threads)
{
    // Float channels are black as zero bytes: bands of rows are cleared on
    // the render's threads (a fresh frame's pages are first touched here,
    // side by side). Any other channel is filled as clearAll fills it.
    std::vector<Bitmap*> channels;
    for (int32_t i = 0; i < frame.layout.colourCount; ++i) channels.push_back(frame.colourChannels[i]);
    for (int32_t i = 0; i < frame.layout.scalarCount; ++i) channels.push_back(frame.scalarChannels[i]);
    std::vector<std::pair<unsigned char*, size_t>> rows;   // first byte, bytes a row
    for (Bitmap* b : channels) {
        if (!b) continue;
        const int32_t type = b->pixelType();
        // Bytes per pixel: 12 for float RGB, 4 for float gray, and 0 for other types, which sends
        // the channel to fill below.
        const size_t cell = type == pixelTypeFloatRGB ? 3 * sizeof(float) : type == pixelTypeFloatGray ? sizeof(float) : 0;
        // The bands are computed from the frame's size, so a channel of another size would be
        // cleared past its end or in part. It is filled on its own instead.
        if (cell && b->pixelData() && b->width() == frame.width() && b->height() == frame.height()) {
            rows.emplace_back(static_cast<unsigned char*>(b->pixelData()), cell * size_t(b->width()));
        } else {
            b->fill(rgba{0, 0, 0, 1});
        }
    }
    if (!rows.empty())
        forRowBands(frame.height(), threads, [&](int32_t y0, int32_t y1) {
            // Bands do not overlap, so threads write separate bytes. For a 100 pixel wide RGB
            // channel the band from row 8 to 16 starts at byte 9600 and covers 9600 bytes.
            for (const auto& r : rows) std::memset(r.first + r.second * size_t(y0), 0, r.second * size_t(y1 - y0));
        });
    markCleared(frame);
}

// May be called repeatedly, as the pointers are null after the first call.
void Antialiaser::finish()
{
    delete weights;
    weights = nullptr;
    delete accumulation;
    accumulation = nullptr;
    delete accumulationB;
    accumulationB = nullptr;
}

// Calls band with half-open row ranges of up to 8 rows, from several threads at once, and returns
// when the last is done. With 20 rows there are 3 bands, the last being 16 to 20, and at most 3
// threads work. The calling thread takes part, so a thread count of 1 or less starts no helper.
void forRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t, int32_t)>& band)
{
    constexpr int32_t kBand = 8;
    if (rows <= 0) return;
    const int32_t bands = (rows + kBand - 1) / kBand;
    if (threads > bands) threads = bands;
    std::atomic<int32_t> next{0};
    auto run = [&] {
        // The counter hands out a band number once. Relaxed order is enough, because the results
        // are read after the joins, which do the synchronising.
        for (int32_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < bands;)
            band(b * kBand, std::min(rows, (b + 1) * kBand));
    };
    std::vector<std::thread> helpers;
    try {
        for (int32_t t = 1; t < threads; ++t) helpers.emplace_back(run);
    } catch (...) {
        // Threads that could not start leave their bands to the others.
    }
    run();
    for (std::thread& t : helpers) t.join();
}

// A shortcut for normalize. False means that the frame does not qualify and nothing has been
// changed, since the tests all come before the first write. The weights remain the caller's to
// delete.
bool normalizeColourInPlace(bmp_multibuffers& frame, BitmapFloatGray* weights, int32_t threads)
{
    // One colour channel and nothing else, in float memory of the frame's
    // size: each pixel as getPixel, normalizeSample and setPixel give it,
    // read and written in place. Any other frame takes the general route.
    const int32_t w = frame.width(), h = frame.height();
    if (frame.layout.colourCount != 1 || frame.layout.scalarCount != 0 ||
        frame.layout.colourSlot[0] >= sampleColourSlots)
        return false;
    Bitmap* colour = frame.colourChannels ? frame.colourChannels[0] : nullptr;
    if (!colour || colour->pixelType() != pixelTypeFloatRGB || !colour->pixelData() || colour->width() != w ||
        colour->height() != h)
        return false;
    // Without a weight bitmap the weight counts as 0, so the colours are checked and clamped but
    // not divided.
    const float* weight = nullptr;
    if (weights) {
        if (weights->pixelType() != pixelTypeFloatGray || !weights->pixelData() || weights->width() != w ||
            weights->height() != h)
            return false;
        weight = static_cast<const float*>(weights->pixelData());
    }
    float* const pixels = static_cast<float*>(colour->pixelData());
    forRowBands(h, threads, [&](int32_t y0, int32_t y1) {
        const size_t first = size_t(y0) * size_t(w), end = size_t(y1) * size_t(w);
        for (size_t i = first; i < end; ++i) {
            float* p = pixels + 3 * i;
            float r = p[0], g = p[1], b = p[2];
            // The same operations in the same order as normalizeSample.
            const float wt = weight ? weight[i] : 0.0f;
            if (wt > 0.0f) {
                const float scale = 1.0f / wt;
                r *= scale;
                g *= scale;
                b *= scale;
            }
            const float mean = (r + g + b) / 3.0f;
            // As in normalizeSample, the negated test also catches NaN and turns the pixel black.
            if (!(mean > -3.4028235e38f) || mean > 3.4028235e38f) r = g = b = 0.0f;
            if (r < 0.0f) r = 0.0f;
            if (g < 0.0f) g = 0.0f;
            if (b < 0.0f) b = 0.0f;
            p[0] = r, p[1] = g, p[2] = b;
        }
    });
    return true;
}

// Ends the accumulation: divides the sums by their weights, writes the frame and deletes both
// buffers. A second call would find no weights and leave the values undivided.
bool Antialiaser::normalize()
{
    bmp_multibuffers* frame = view.outputBuffers();
    if (!frame) return false;
    bmp_multibuffers* from = accumulation ? accumulation : frame;
    const int32_t w = frame->width();
    // The shortcut reads and writes the same memory, so it applies just when no separate
    // accumulation exists.
    if (from == frame && normalizeColourInPlace(*frame, weights, threads())) {
        delete weights;
        weights = nullptr;
        delete accumulation;
        accumulation = nullptr;
        return true;
    }
    // Each pixel depends only on its own sums and weight: bands of rows go
    // to the render's threads.
    forRowBands(frame->height(), threads(), [&](int32_t y0, int32_t y1) {
        // One sample vector per band, because threads must not share it. Zeroed memory has to come
        // before the layout is set.
        SampleChannels v;
        std::memset(static_cast<void*>(&v), 0, sizeof v);
        v.layout = frame->layout;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < w; ++x) {
                from->getPixel(x, y, v);
                normalizeSample(v, weights ? weights->getPixelGray(x, y) : 0.0f);
                frame->setPixel(x, y, v);
            }
    });
    delete weights;
    weights = nullptr;
    delete accumulation;
    accumulation = nullptr;
    return true;
}

// Adds one finished pass to the running result and empties the pass buffers for the next. With a
// summed value of 6, a weight of 3 and a scale of 0.25 the pixel gains 6 * (0.25 / 3) = 0.5. Where
// the weight is 0, the value is added unscaled.
void Antialiaser::foldPass(float scale)
{
    bmp_multibuffers* frame = view.outputBuffers();
    if (!frame) return;
    bmp_multibuffers* from = accumulation ? accumulation : frame;
    bmp_multibuffers* into = accumulationB ? accumulationB : frame;
    SampleChannels v;
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.layout = frame->layout;
    for (int32_t y = 0; y < frame->height(); ++y)
        for (int32_t x = 0; x < frame->width(); ++x) {
            from->getPixel(x, y, v);
            const float w = weights ? weights->getPixelGray(x, y) : 0.0f;
            if (w > 0.0f) v.scaleActive(scale / w);
            v.clampBelow(0.0f);
            into->addPixel(x, y, v);
        }
    // The weights are emptied together with the sums, as leftover weight would darken the next
    // pass.
    if (weights) weights->fillGray(0.0f);
    if (accumulation) accumulation->clearAll();
}

// Splats the pixels marked 2 in the refinement map into the target, taking their values from the
// frame. Does nothing if the map, the frame or the filter set is absent.
void Antialiaser::addInterpolatedPixels()
{
    RenderBuffers* b = view.renderBuffers();
    bmp_multibuffers* frame = view.outputBuffers();
    if (!b || !b->refinement || !frame || !samples || !samples->filterSet()) return;
    SampleChannels v;
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.layout = frame->layout;
    bmp_multibuffers* into = target();
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) {
            if (b->refinement[size_t(y) * size_t(b->width) + size_t(x)] != 2) continue;
            frame->getPixel(x, y, v);
            // An invalid value would spread over the whole filter footprint, so it is left out,
            // and its weight with it.
            if (!validSample(v)) continue;
            const Vec2f p{float(x), float(y)};
            into->addSplat(*samples->filterSet(), p, v);
            // The same footprint goes into the weights with factor 1, so that normalize divides
            // the colour by what was really added.
            if (weights) addSplat(*weights, *samples->filterSet()->footprint, p, 1.0f);
        }
}

// The sink the oversamplers call for a traced sample. threadIndex picks the thread's own slot, and
// the sample buffer must exist, which runRecords sees to before the workers start.
void Antialiaser::splatTraced(TraceState& state, float x, float y, const SampleChannels& v, float weight)
{
    samples->addTargeted(state.threadIndex, x, y, v, weight, target(), weights);
}

// Stores an interpolated pixel in the frame and, in an undersampled multi-pass render, also splats
// it into the accumulation.
void Antialiaser::writeInterpolated(int32_t x, int32_t y, const SampleChannels& v)
{
    bmp_multibuffers* frame = view.outputBuffers();
    if (multipassUndersampling && accumulation && samples && samples->filterSet()) {
        SampleChannels scaled;
        scaled.layout = v.layout;
        scaled.copyActive(v);
        // Colour and weight carry the same factor, so the division restores the value: with
        // passWeight 0.25 a value of 0.8 adds 0.2 and 0.25 at full filter weight, and 0.2 / 0.25
        // is 0.8 again.
        scaled.scaleActive(passWeight);
        const Vec2f p{float(x) + 0.5f, float(y) + 0.5f};
        accumulation->splatSample(*samples->filterSet(), p, scaled);
        if (weights) samples->filterSet()->grayFilterer->splat(*weights, *samples->filterSet()->footprint, p, passWeight);
    }
    if (frame) frame->setPixel(x, y, v);
}

// ---------------------------------------------------------------- routes of the driver

bool Antialiaser::antialiasPass() { return renderAntialiased(); }
bool Antialiaser::undersampledAntialiasPass(int32_t step) { return renderAntialiasedUndersampled(step); }
bool Antialiaser::subframePasses(void* anim, int32_t) { return renderSubframes(static_cast<AnimSceneSeam*>(anim)); }
// A step of 1 or less takes the full-resolution route. The void pointer must really be an
// AnimSceneSeam, as the cast does not check it.
bool Antialiaser::multiPass(void* anim, int32_t step)
{
    AnimSceneSeam* a = static_cast<AnimSceneSeam*>(anim);
    return step <= 1 ? renderMultipass(a) : renderMultipassUndersampled(a, step);
}
bool Antialiaser::oversamplePass() { return renderOversampled(); }
bool Antialiaser::undersampledOversamplePass(int32_t step) { return renderOversampledUndersampled(step); }
// Reports success even when there was nothing to add.
bool Antialiaser::refineEdges()
{
    addInterpolatedPixels();
    return true;
}
bool Antialiaser::resolve() { return normalize(); }
bool Antialiaser::prerenderPasses(float density, int32_t passes, float growth, PrerenderCache* cache)
{
    return prerender(density, passes, growth, cache);
}

// Seeds the thread's generator from the pixel and the pass number, and tells the cache which
// sample is starting. The key is the row-major pixel index: with a width of 640, pixel (5, 2) has
// key 1285.
void Antialiaser::beginPrerenderSample(TraceState& state, int32_t x, int32_t y)
{
    // A width of at least 1 keeps rows from collapsing onto the same keys.
    const int32_t w = std::max(1, view.cameraSettings.currentWidth);
    const uint64_t key = uint64_t(uint32_t(y)) * uint64_t(w) + uint64_t(uint32_t(x));
    // Each sample draws from a stream of its own, so what it computes does
    // not depend on the thread that traced it or on what that thread traced
    // before.
    uint32_t h = uint32_t(key) * 2654435761u ^ (uint32_t(prerenderPassNumber) + 1u) * 0x85EBCA6Bu;
    // Spreads the high bits down, so that neighbouring keys do not give similar seeds.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The mask drops the sign bit, so the seed is not negative.
    seedGenerator(state.generator, int32_t(h & 0x7fffffffu));
    if (prerenderCache) prerenderCache->beginSample(state.threadIndex, key);
}

namespace {
// A bit mixer whose steps can be undone, being xor-shifts and products with odd constants, so
// different inputs give different outputs. Zero maps to zero.
uint64_t mix64(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// Seeds the generator from pixel, frame number, scene seed and pass. The thread has no part in the
// key, so a pixel draws the same numbers whichever worker traces it.
void Antialiaser::beginPixelStream(TraceState& state, int32_t x, int32_t y, uint32_t pass) const
{
    const Scene* scene = const_cast<RenderView&>(view).scene();
    const uint32_t frame = scene ? uint32_t(scene->frameNumber()) : 0u;
    const uint32_t base = scene ? uint32_t(scene->randomSeedBase()) : 0u;
    // Row and column fill separate halves of the word, so two pixels cannot share a key. The added
    // constant keeps pixel (0, 0) away from the mixer's fixed point at zero.
    uint64_t key = mix64((uint64_t(uint32_t(y)) << 32 | uint32_t(x)) + 0x9E3779B97F4A7C15ull);
    key = mix64(key ^ (uint64_t(frame) << 32 | base));
    // Mixed in last and on its own, so that passes over the same pixel get streams of their own.
    key = mix64(key ^ pass);
    state.generator.seedKey(key);
}

// ---------------------------------------------------------------- pixel filter over the first pass

bool Antialiaser::applyPixelFilter(int32_t n)
{
    // Filters the finished first pass in place. Returns true without touching the frame when the
    // filter covers a single pixel, and false on a failure or a break.
    Scene* scene = view.scene();
    RenderSettings* s = scene ? scene->settings() : nullptr;
    bmp_multibuffers* frame = view.outputBuffers();
    if (!s || !frame) return false;
    const PixelFilterDescriptor descriptor{s->pixelFilter, s->pixelFilterParameter};
    std::unique_ptr<FilterSplatter> splatter(FilterSplatter::create(descriptor));
    if (!splatter) {
        if (PGTextStream* l = view.log()) l->print("!!! Cannot build the pixel filter").endl(1);
        return false;
    }
    if (splatter->filter().isSinglePixel() || splatter->support() <= 1) return true;
    if (PGTextStream* l = view.log()) l->print("*** Applying pixel filter.").endl(1);
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    if (w <= 0 || h <= 0) return true;
    // The first pass, read once; the frame is then rewritten row by row.
    std::vector<SampleChannels> first;
    try {
        // Holds a full sample vector per pixel, which can be large, hence the handler for a failed
        // allocation. The copy is needed because rows are overwritten while other rows still
        // gather from them.
        first.resize(size_t(w) * size_t(h));
    } catch (...) {
        if (PGTextStream* l = view.log()) l->print("!!! Not enough memory for the pixel filter").endl(1);
        return false;
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            SampleChannels& v = first[size_t(y) * size_t(w) + size_t(x)];
            std::memset(static_cast<void*>(&v), 0, sizeof v);
            v.layout = frame->layout;
            frame->getPixel(x, y, v);
        }
    // Each output pixel gathers what the splats of its neighbours would have
    // added to it; rows go to the workers, so no pixel is shared. Neighbours
    // past the frame's edges are never read, however wide the filter.
    const PixelFilter& filter = splatter->filter();
    // The reach to either side: a support of 5 gives 2 neighbours each way.
    const int32_t c = splatter->support() / 2;
    std::atomic<int32_t> nextRow{0};
    stop.store(false);
    auto work = [&](int32_t, int32_t) {
        SampleChannels sum, scaled;
        std::memset(static_cast<void*>(&sum), 0, sizeof sum);
        sum.layout = scaled.layout = frame->layout;
        for (int32_t y; (y = nextRow.fetch_add(1)) < h && !stop.load(std::memory_order_relaxed);)
            for (int32_t x = 0; x < w; ++x) {
                sum.clear();
                float weight = 0.0f;
                // Clamps the window to the frame: with c 2 and h 100, row 1 gathers rows 0 to 3
                // and row 99 gathers rows 97 to 99.
                const int32_t ya = y - c < 0 ? 0 : y - c, yb = y + c >= h ? h - 1 : y + c;
                const int32_t xa = x - c < 0 ? 0 : x - c, xb = x + c >= w ? w - 1 : x + c;
                for (int32_t qy = ya; qy <= yb; ++qy)
                    for (int32_t qx = xa; qx <= xb; ++qx) {
                        // The offset runs from the neighbour to this pixel, as it would if the
                        // neighbour were splatted.
                        const float k = filter.tableWeight(x - qx, y - qy);
                        if (k == 0.0f) continue;
                        scaled.copyActive(first[size_t(qy) * size_t(w) + size_t(qx)]);
                        scaled.scaleActive(k);
                        sum.addActive(scaled);
                        weight += k;
                    }
                // Divides by the weight actually gathered, so pixels at the border, which have
                // fewer neighbours, do not turn darker.
                normalizeSample(sum, weight);
                frame->setPixel(x, y, sum);
            }
    };
    if (n <= 0) n = threads();
    const bool ok = PassWorkers::run(view, n, stop, [](int32_t) { return true; }, work,
                                     [&] { return float(nextRow.load()) / float(h); }, pollMs);
    // Rows are counted when they are taken, so the pass succeeds only if the workers ended well
    // and the last row was handed out.
    return ok && nextRow.load() >= h;
}

// ---------------------------------------------------------------- oversamplers

bool Antialiaser::makeOversamplers(std::vector<image_oversampler*>& into, int32_t count)
{
    // Makes one oversampler per thread, since they are not shared between workers. The old ones go
    // first, so the list can be refilled for another count.
    dropOversamplers(into);
    RenderSettings* s = settings();
    const int32_t mode = s ? s->imageSampler : 101;
    const bool blur = view.scene() && view.scene()->motionBlurLength > 0.0f;
    for (int32_t t = 0; t < count; ++t) {
        image_oversampler* o = createImageOversampler(mode, s ? s->imageSamplerMinSamples : 3,
                                                      s ? s->imageSamplerMaxSamples : 1000,
                                                      s ? s->imageSamplerDeviation : 0.01f, blur);
        // Those made so far stay in the list, where dropOversamplers finds them later.
        if (!o) return false;
        o->attachCamera(view);
        // The pointer and the lambda below refer to this object, so an oversampler must not
        // outlive it.
        o->stop = &stop;
        o->splat = [this](TraceState& st, float x, float y, const SampleChannels& v, float w) {
            splatTraced(st, x, y, v, w);
        };
        into.push_back(o);
    }
    return true;
}

// The list owns its entries. Clearing it after the deletes makes a second call harmless.
void Antialiaser::dropOversamplers(std::vector<image_oversampler*>& list)
{
    for (image_oversampler* o : list) delete o;
    list.clear();
}
