// The sampling context of a view's frame and its simplest route: one sample
// through the centre of every pixel, traced by every worker thread.
//
// Conventions:
// - Every worker has its own trace state (seeded from the thread index and
//   the scene's random-stream base) and its own sample record; workers write
//   distinct pixels of the frame buffers, so no pixel is locked.
// - The value of a pixel depends only on the pixel, never on which worker
//   traced it: frames are the same for any thread count.
// - Routes not built in this sampler refuse before sampling with a line that
//   names the mode; a refusal is a failure, not an interruption.
#pragma once

#include <atomic>
#include <cstdint>

#include "render/imagesampler.h"

class SampleRecordPool;
class RenderView;
struct SampleChannels;
struct TraceState;
class Scene;

// A trace state bound to the render scene for one worker.
void initTraceStateForScene(TraceState& state, Scene& scene, int32_t thread);

// The weighted sum of a pixel turned into its value: divided by the weight
// when that is positive, cleared when its first colour is not finite,
// negative values raised to 0.
void normalizeSample(SampleChannels& v, float weight);

// One sample at the centre of each pixel (no antialiasing).
class SamplerSimple {
public:
    explicit SamplerSimple(RenderView& view) : view(view) {}
    // Traces the pixel (x, y) into the view's frame buffers.
    void samplePixel(int32_t x, int32_t y, SampleChannels& sample, TraceState& state) const;

private:
    RenderView& view;
};

class Antialiaser : public ImageSampler {
public:
    explicit Antialiaser(RenderView& view);
    ~Antialiaser() override;

    bool antialiasPass() override;
    bool undersampledAntialiasPass(int32_t step) override;
    bool subframePasses(void* animationSource, int32_t step) override;
    bool multiPass(void* animationSource, int32_t step) override;
    bool oversamplePass() override;
    bool undersampledOversamplePass(int32_t step) override;
    bool refineEdges() override;
    bool resolve() override;
    void finish() override;

    // Traces every pixel of the frame once on `threads` workers (the scene's
    // count when 0); false when it was interrupted or could not start.
    bool runPass(int32_t threads);

    // The pixel filter over the first pass (no rays): each pixel re-splatted
    // through the filter's table around its centre, then normalised. Nothing
    // happens (and nothing is said) for a filter that covers one pixel.
    bool applyPixelFilter(int32_t threads);

    // The pixel order (1 scanline, 2 scanrow) and split mode (4 thread
    // splitter, 5 one shared order) of the pass's pixel server.
    int32_t orderCode = 1;
    int32_t splitMode = 4;
    // How often the waiting thread polls for a user break (milliseconds).
    int32_t pollMs = 20;

    // The installed maker of samplers for views.
    static ImageSampler* make(RenderView& view);

private:
    RenderView& view;
    std::atomic<bool> stop{false};

    bool refuse(const char* what, int32_t mode);
    void worker(SampleRecordPool& pool, int32_t thread, int32_t started);
};
