#include "render/antialiaser.h"

#include <chrono>
#include <memory>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/filtersplatter.h"
#include "image/multibuffers.h"
#include "lights/camera.h"
#include "render/maintenance.h"
#include "render/pixelservers.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

void initTraceStateForScene(TraceState& state, Scene& scene, int32_t thread)
{
    state.init(thread, scene.randomSeedBase());
    state.scene = &scene;
    state.octree = scene.traceTree;
    state.lights = scene.lights();
    if (RenderSettings* s = scene.settings()) {
        if (s->recurse > 0) state.maxDepth = s->recurse;
    }
}

void normalizeSample(SampleChannels& v, float weight)
{
    if (weight > 0.0f) v.scaleActive(1.0f / weight);
    const int32_t first = v.layout.colourCount > 0 ? v.layout.colourSlot[0] : int32_t(slotRGB);
    const float* c = v.slot(first < sampleColourSlots ? first : int32_t(slotRGB));
    const float mean = (c[0] + c[1] + c[2]) / 3.0f;
    if (!(mean > -3.4028235e38f) || mean > 3.4028235e38f) v.clear();
    v.clampBelow(0.0f);
}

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

Antialiaser::Antialiaser(RenderView& v) : view(v) {}
Antialiaser::~Antialiaser() = default;

ImageSampler* Antialiaser::make(RenderView& view) { return new (std::nothrow) Antialiaser(view); }

bool Antialiaser::refuse(const char* what, int32_t mode)
{
    refused = true;
    if (PGTextStream* l = view.log())
        l->print("!!! Image sampler ").print(what).print(" ").printInt32(mode).print(" is not available in this build")
            .endl(1);
    return false;
}

void Antialiaser::worker(SampleRecordPool& pool, int32_t thread, int32_t started)
{
    Scene* scene = view.scene();
    SceneMaintenanceLock maintenance;
    maintenance.acquire(thread, scene->maintenanceService(), started);
    TraceState state;
    initTraceStateForScene(state, *scene, thread);
    SampleChannels sample;
    std::memset(static_cast<void*>(&sample), 0, sizeof sample);
    bmp_multibuffers* buffers = view.outputBuffers();
    sample.layout = buffers ? buffers->layout : ChannelLayout::empty();
    SamplerSimple simple(view);
    int32_t x, y;
    while (!stop.load(std::memory_order_relaxed) && pool.takePixel(thread, x, y)) {
        simple.samplePixel(x, y, sample, state);
        if (maintenance.check()) maintenance.runCycle();
    }
}

bool Antialiaser::runPass(int32_t threads)
{
    Scene* scene = view.scene();
    if (!scene || !view.outputBuffers() || !view.cameraObject()) return false;
    if (threads <= 0) threads = scene->threadCount();
    if (threads <= 0) threads = 1;
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    stop.store(false);
    // Workers wait at the gate until the number really started is known:
    // the pixel server, the record pool and the maintenance barrier are all
    // made for exactly them.
    std::unique_ptr<pixelserver> server;
    SampleRecordPool pool;
    std::atomic<int32_t> running{0};
    std::atomic<int32_t> gate{-1};   // the started count; 0: nothing to do
    std::vector<std::thread> workers;
    try {
        workers.reserve(size_t(threads));
        for (int32_t t = 0; t < threads; ++t) {
            running.fetch_add(1);
            workers.emplace_back([this, t, &pool, &running, &gate] {
                int32_t n;
                while ((n = gate.load()) < 0) std::this_thread::yield();
                if (n > 0) worker(pool, t, n);
                running.fetch_sub(1);
            });
        }
    } catch (...) {
        // Threads that could not start leave their pixels to the others.
        running.store(int32_t(workers.size()));
    }
    const int32_t started = int32_t(workers.size());
    bool ready = started > 0;
    if (ready) {
        bool fallback = false;
        server.reset(createPixelServer(orderCode, splitMode, w, h, started, fallback));
        if (fallback) {
            if (PGTextStream* l = view.log()) l->print("**! Split mode not available, using scanlines").endl(1);
        }
        // A pass whose server or pool cannot be made is not run.
        ready = server && pool.init(server.get(), started,
                                    SampleRecordPool::levelForSize(8, started, int64_t(w) * h));
        if (ready) pool.reset();
        else if (PGTextStream* l = view.log()) l->print("!!! Not enough memory for the sampler").endl(1);
    }
    gate.store(ready ? started : 0);
    // The starting thread waits: it reports progress and watches for a break.
    Preview preview(&view, nullptr, view.name.c_str());
    preview.meter.update(-1.0f);
    const double total = server ? double(server->total()) : 0.0;
    bool interrupted = false;
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
        if (interrupted || !ready) continue;
        const float done = total > 0 ? float(1.0 - double(server->remaining()) / total) : 1.0f;
        if (!preview.checkBreakAndShowProgress(done, ProgressMeter::showRemaining | ProgressMeter::showElapsed)) {
            interrupted = true;
            stop.store(true);
            if (Scene* sc = view.scene()) sc->noteUserBreak();
        }
    }
    for (std::thread& t : workers) t.join();
    return ready && !interrupted && server->remaining() == 0;
}

bool Antialiaser::antialiasPass()
{
    RenderSettings* s = view.scene() ? view.scene()->settings() : nullptr;
    const int32_t mode = s ? s->imageSampler : 0;
    if (mode != 0) return refuse("mode", mode);
    return runPass(0) && applyPixelFilter(0);
}

bool Antialiaser::applyPixelFilter(int32_t threads)
{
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
    const int32_t c = splatter->support() / 2;
    std::atomic<int32_t> nextRow{0};
    auto work = [&] {
        SampleChannels sum, scaled;
        std::memset(static_cast<void*>(&sum), 0, sizeof sum);
        sum.layout = scaled.layout = frame->layout;
        for (int32_t y; (y = nextRow.fetch_add(1)) < h && !stop.load(std::memory_order_relaxed);)
            for (int32_t x = 0; x < w; ++x) {
                sum.clear();
                float weight = 0.0f;
                const int32_t ya = y - c < 0 ? 0 : y - c, yb = y + c >= h ? h - 1 : y + c;
                const int32_t xa = x - c < 0 ? 0 : x - c, xb = x + c >= w ? w - 1 : x + c;
                for (int32_t qy = ya; qy <= yb; ++qy)
                    for (int32_t qx = xa; qx <= xb; ++qx) {
                        const float k = filter.tableWeight(x - qx, y - qy);
                        if (k == 0.0f) continue;
                        scaled.copyActive(first[size_t(qy) * size_t(w) + size_t(qx)]);
                        scaled.scaleActive(k);
                        sum.addActive(scaled);
                        weight += k;
                    }
                normalizeSample(sum, weight);
                frame->setPixel(x, y, sum);
            }
    };
    if (threads <= 0) threads = scene->threadCount();
    if (threads <= 0) threads = 1;
    std::vector<std::thread> pool;
    try {
        for (int32_t t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (...) {
        // Fewer helpers: the calling thread takes their rows.
    }
    work();
    for (std::thread& t : pool) t.join();
    return nextRow.load() >= h;
}

bool Antialiaser::undersampledAntialiasPass(int32_t step) { return refuse("undersampling step", step); }
bool Antialiaser::subframePasses(void*, int32_t) { return refuse("mode", 106); }
bool Antialiaser::multiPass(void*, int32_t)
{
    RenderSettings* s = view.scene() ? view.scene()->settings() : nullptr;
    return refuse("mode", s ? s->imageSampler : 0);
}
bool Antialiaser::oversamplePass() { return multiPass(nullptr, 1); }
bool Antialiaser::undersampledOversamplePass(int32_t) { return multiPass(nullptr, 1); }
bool Antialiaser::refineEdges() { return true; }
bool Antialiaser::resolve() { return true; }
void Antialiaser::finish() {}
