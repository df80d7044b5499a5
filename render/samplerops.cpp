#include "render/samplerops.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "cameras/camera.h"
#include "core/ranmar.h"
#include "core/samplechannels.h"
#include "core/threads.h"
#include "geometry/raycontext.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

const float* firstColour(const SampleChannels& v)
{
    const int32_t first = v.layout.colourCount > 0 ? v.layout.colourSlot[0] : int32_t(slotRGB);
    return v.slot(first < sampleColourSlots ? first : int32_t(slotRGB));
}

float firstValue(const SampleChannels& v) { return firstColour(v)[0]; }

float colorMaxDifference(const float a[3], const float b[3])
{
    float m = 0.0f;
    for (int k = 0; k < 3; ++k) m = std::fmax(m, std::fabs(a[k] - b[k]));
    return m;
}

float colorRelativeDifference(const float a[3], const float b[3])
{
    float m = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float s = a[k] + b[k];
        // Two zero components do not differ.
        if (s != 0.0f) m = std::fmax(m, std::fabs(a[k] - b[k]) / s);
    }
    return m;
}

float maxAbsComponent(const float v[3]) { return std::fmax(std::fabs(v[0]), std::fmax(std::fabs(v[1]), std::fabs(v[2]))); }

float colorVariance(const float sum[3], const float sq[3], int32_t n)
{
    if (n < 2) return 3.4028235e38f;
    const float m = (sum[0] + sum[1] + sum[2]) / 3.0f / float(n);
    return std::fabs((sq[0] + sq[1] + sq[2]) / 3.0f / float(n) - m * m) / float(n - 1);
}

void traceImageSample(const RenderView& view, TraceState& state, float x, float y, const float lens[2], float weight,
                      SampleChannels& v)
{
    RayContextD rcd;
    std::memset(static_cast<void*>(&rcd), 0, sizeof rcd);
    RayContext& rc = rcd.rc;
    rc.initBare(&state);
    const CameraSample position{x, y, lens ? lens[0] : 0.0f, lens ? lens[1] : 0.0f};
    view.renderSample(position, v, rc, weight);
}

bool PassWorkers::run(RenderView& view, int32_t threads, std::atomic<bool>& stop,
                      const std::function<bool(int32_t)>& setup, const std::function<void(int32_t, int32_t)>& work,
                      const std::function<float()>& progress, int32_t pollMs)
{
    if (threads <= 0) threads = 1;
    std::atomic<int32_t> running{0};
    std::atomic<int32_t> gate{-1};   // the started count; 0: nothing to do
    // Workers sleep until the set-up is done (no spinning beside it), and the
    // last one to finish wakes the calling thread at once (no poll interval
    // left idle after the pass).
    std::mutex lock;
    std::condition_variable changed;
    // Workers run on stacks of a known size: the ray depth limit is kept
    // within it.
    std::vector<std::unique_ptr<WorkerThread>> workers;
    try {
        workers.reserve(size_t(threads));
        for (int32_t t = 0; t < threads; ++t) {
            running.fetch_add(1);
            auto w = std::make_unique<WorkerThread>([t, &work, &running, &gate, &lock, &changed] {
                int32_t n;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] { return gate.load() >= 0; });
                    n = gate.load();
                }
                if (n > 0) work(t, n);
                if (running.fetch_sub(1) == 1) {
                    std::lock_guard<std::mutex> hold(lock);
                    changed.notify_all();
                }
            });
            if (!w->started()) {
                running.fetch_sub(1);
                break;
            }
            workers.push_back(std::move(w));
        }
    } catch (...) {
        // Threads that could not start leave their work to the others.
        running.store(int32_t(workers.size()));
    }
    const int32_t started = int32_t(workers.size());
    const bool ready = started > 0 && setup(started);
    {
        std::lock_guard<std::mutex> hold(lock);
        gate.store(ready ? started : 0);
    }
    changed.notify_all();
    Preview preview(&view, nullptr, view.name.c_str());
    preview.meter.update(-1.0f);
    if (Scene* scene = view.scene()) preview.labelFrame(scene->progressFrame);
    bool interrupted = false;
    // Every wake-up (each poll interval, and the end of the pass) looks for
    // a break and shows the progress, the last one too.
    for (bool more = running.load() > 0; more;) {
        {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait_for(hold, std::chrono::milliseconds(pollMs > 0 ? pollMs : 1),
                             [&] { return running.load() == 0; });
        }
        more = running.load() > 0;
        if (interrupted || !ready) continue;
        const float done = progress ? progress() : 0.0f;
        if (!preview.checkBreakAndShowProgress(done, ProgressMeter::showRemaining | ProgressMeter::showElapsed)) {
            interrupted = true;
            stop.store(true);
            // Only a user break makes the frame "Interrupted by user".
            if (Scene* scene = view.scene()) scene->noteUserBreak();
        }
    }
    for (std::unique_ptr<WorkerThread>& t : workers) t->join();
    // The progress line ends in its finished state, also where it is
    // written once (not on a terminal).
    if (ready && !interrupted) preview.showProgress(1.0f, ProgressMeter::showRemaining | ProgressMeter::showElapsed);
    return ready && !interrupted;
}

bool makeWorkerSamples(std::vector<WorkerSample>& out, int32_t workers, const ChannelLayout& layout)
{
    try {
        out.assign(size_t(workers), WorkerSample());
    } catch (...) {
        return false;
    }
    for (WorkerSample& v : out) {
        std::memset(static_cast<void*>(&v), 0, sizeof v);
        v.layout = layout;
    }
    return true;
}
