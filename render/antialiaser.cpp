#include "render/antialiaser.h"

#include <chrono>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/multibuffers.h"
#include "lights/camera.h"
#include "render/pixelservers.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

void initTraceStateForScene(TraceState& state, Scene& scene, int32_t thread)
{
    state.init(thread, scene.randomSeedBase());
    state.scene = &scene;
    state.octree = scene.traceTree;
    if (RenderSettings* s = scene.settings()) {
        if (s->recurse > 0) state.maxDepth = s->recurse;
    }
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

void Antialiaser::worker(PixelServer& server, int32_t thread)
{
    Scene* scene = view.scene();
    TraceState state;
    initTraceStateForScene(state, *scene, thread);
    SampleChannels sample;
    std::memset(static_cast<void*>(&sample), 0, sizeof sample);
    bmp_multibuffers* buffers = view.outputBuffers();
    sample.layout = buffers ? buffers->layout : ChannelLayout::empty();
    SamplerSimple simple(view);
    PixelRun run;
    while (!stop.load(std::memory_order_relaxed) && server.next(run))
        for (int32_t x = run.x0; x < run.x1; ++x) simple.samplePixel(x, run.y, sample, state);
}

bool Antialiaser::runPass(int32_t threads)
{
    Scene* scene = view.scene();
    if (!scene || !view.outputBuffers() || !view.cameraObject()) return false;
    if (threads <= 0) threads = scene->threadCount();
    if (threads <= 0) threads = 1;
    bool fallback = false;
    PixelServer* server =
        PixelServer::create(splitMode, view.cameraSettings.currentWidth, view.cameraSettings.currentHeight, fallback);
    if (!server) return false;
    if (fallback) {
        if (PGTextStream* l = view.log()) l->print("**! Split mode not available, using scanlines").endl(1);
    }
    stop.store(false);
    std::atomic<int32_t> running{threads};
    std::vector<std::thread> pool;
    bool started = true;
    try {
        pool.reserve(size_t(threads));
        for (int32_t t = 0; t < threads; ++t)
            pool.emplace_back([this, server, t, &running] {
                worker(*server, t);
                running.fetch_sub(1);
            });
    } catch (...) {
        // Workers that could not start leave their pixels to the others; the
        // pass only fails when none started.
        started = !pool.empty();
        running.fetch_sub(threads - int32_t(pool.size()));
    }
    // The starting thread waits: it reports progress and watches for a break.
    Preview preview(&view, nullptr, view.name.c_str());
    preview.meter.update(-1.0f);
    const double total = double(server->total());
    bool interrupted = false;
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
        if (interrupted) continue;
        const float done = total > 0 ? float(1.0 - double(server->remaining()) / total) : 1.0f;
        if (!preview.checkBreakAndShowProgress(done, ProgressMeter::showRemaining | ProgressMeter::showElapsed)) {
            interrupted = true;
            stop.store(true);
        }
    }
    for (std::thread& t : pool) t.join();
    const bool complete = server->remaining() == 0;
    delete server;
    return started && !interrupted && complete;
}

bool Antialiaser::antialiasPass()
{
    RenderSettings* s = view.scene() ? view.scene()->settings() : nullptr;
    const int32_t mode = s ? s->imageSampler : 0;
    if (mode != 0) return refuse("mode", mode);
    return runPass(0);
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
