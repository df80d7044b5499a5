// The sampling context of a view's frame (the image sampler the render
// driver calls) and its routes: antialiasing after a first pass, total
// oversampling in one pass or pass by pass, subframes, progressive
// undersampling and the irradiance prerender.
//
// Conventions:
// - Every worker has its own trace state (seeded from the thread index and
//   the scene's random-stream base) and its own sample record; workers write
//   shared images only through the sample buffer (or distinct pixels of the
//   frame in the one-sample passes).
// - The value of a pixel depends only on the pixel, never on which worker
//   traced it, for the deterministic modes: frames are the same for any
//   thread count where the pixel filter covers one pixel.
// - A pass whose pool, server or sample buffer cannot be set up is not run:
//   the route says so in a "!!! " line and fails without counting as an
//   interruption.
// - Sample counts below 1 count as 1.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "render/imagesampler.h"
#include "render/pixelorders.h"

class AnimSceneSeam;
class BitmapFloatGray;
class PixelAntialiaser;
class RenderView;
class SampleBuffer;
class Scene;
class bmp_multibuffers;
class image_oversampler;
struct RenderSettings;
struct SampleChannels;
struct TraceState;

// A trace state bound to the render scene for one worker.
void initTraceStateForScene(TraceState& state, Scene& scene, int32_t thread);
// Copies the render settings' ray limits into a trace state: the limit
// colour and weight ("maxRayColor"), the cut-off weight ("aWeight"), the
// depth limit ("recurse", at most renderMaxRecurse), the cut-off depth
// ("aRecurse") and the re-intersection factor ("outsideSize").
void applyRaySettings(TraceState& state, const RenderSettings& settings);

// The weighted sum of a pixel turned into its value: divided by the weight
// when that is positive, cleared when its first colour is not finite,
// negative values raised to 0.
void normalizeSample(SampleChannels& v, float weight);

// normalizeSample over every pixel of a frame of one float colour channel
// (and no other), in place, with the weights (none: weight 0), in bands of
// rows on up to `threads` threads; the same values as the per-pixel route.
// False (nothing done) for any other frame or weights.
bool normalizeColourInPlace(bmp_multibuffers& frame, BitmapFloatGray* weights, int32_t threads);

// Clears every channel of the frame to black (as clearAll), float channels
// in bands of rows on up to `threads` threads.
void clearInBands(bmp_multibuffers& frame, int32_t threads);

// Marks every channel of the frame changed, as a clear does.
void markCleared(bmp_multibuffers& frame);

// Runs band(first row, end row) over bands of a few rows on up to `threads`
// threads, the calling one included; returns when every band is done.
void forRowBands(int32_t rows, int32_t threads, const std::function<void(int32_t, int32_t)>& band);

// One sample at the centre of each pixel (no antialiasing).
class SamplerSimple {
public:
    explicit SamplerSimple(RenderView& view) : view(view) {}
    // Traces the pixel (x, y) into the view's frame buffers.
    void samplePixel(int32_t x, int32_t y, SampleChannels& sample, TraceState& state) const;

private:
    RenderView& view;
};

// The ray flag of prerender samples: the irradiance cache refines itself
// instead of answering (other gatherers answer black).
constexpr uint32_t kPrerenderRayFlag = 0x2;

class Antialiaser : public ImageSampler {
public:
    explicit Antialiaser(RenderView& view);
    ~Antialiaser() override;

    // --- the driver's routes
    bool antialiasPass() override;
    bool undersampledAntialiasPass(int32_t step) override;
    bool subframePasses(void* animationSource, int32_t step) override;
    bool multiPass(void* animationSource, int32_t step) override;
    bool oversamplePass() override;
    bool undersampledOversamplePass(int32_t step) override;
    bool refineEdges() override;
    bool resolve() override;
    void finish() override;
    bool prerenderPasses(float density, int32_t passes, float growth, PrerenderCache* cache) override;
    void takePixelOrder(const void* settings) override;

    bool renderAntialiased();
    bool renderAntialiasedUndersampled(int32_t step);
    bool antialiasWith(PixelAntialiaser& aa);
    bool renderOversampled();
    bool renderOversampledUndersampled(int32_t step);
    bool renderMultipass(AnimSceneSeam* anim);
    bool renderMultipassUndersampled(AnimSceneSeam* anim, int32_t step);
    bool renderSubframes(AnimSceneSeam* anim);
    // Density above 0: prerender on a grid of ceil(sqrt(1 / density)).
    bool prerender(float density, int32_t passes, float growth, PrerenderCache* cache);
    bool prerenderGrid(int32_t divisor, int32_t passes, float growth, PrerenderCache* cache);
    bool prerenderPass(int32_t divisor, bool jitter);
    // Before a prerender sample at (x, y): its own random stream, and its
    // place announced to the cache.
    void beginPrerenderSample(TraceState& state, int32_t x, int32_t y);
    // Before the samples of pixel (x, y) in a pass of the frame: a random
    // stream of the pixel's own, from its place, the frame, the scene's seed
    // base and the pass. What a pixel's samples draw then depends neither on
    // the worker that traced it nor on the pixels traced before it, so a
    // region renders as the same pixels of the whole picture do.
    void beginPixelStream(TraceState& state, int32_t x, int32_t y, uint32_t pass) const;
    // The passes of pixel streams (the multi-pass routes add their pass).
    static constexpr uint32_t streamFirstPass = 1, streamAntialias = 2, streamOversample = 3,
                              streamUndersample = 4, streamPasses = 0x100, streamSubframes = 0x10000000;

    // Traces every pixel of the frame once on `threads` workers (the scene's
    // count when 0); false when it was interrupted or could not start.
    bool runPass(int32_t threads);
    // One sample per grid point of the given step (jittered inside the
    // cell, flagged as prerender, written into the frame or not). With a
    // wave level of 0 or more, only the grid points of that level: those
    // whose column and row indexes are both multiples of 2^level but not
    // both of 2^(level + 1) (all multiples of 2^top for level top).
    bool runSimple(int32_t step, bool jitter, bool prerenderFlag, bool frameWrites, int32_t threads,
                   int32_t waveLevel = -1, int32_t waveTop = 0);
    // The level of a grid point in waves up to top.
    static int32_t waveLevelOf(int32_t column, int32_t row, int32_t top);

    // The pixel filter over the first pass (no rays): each pixel re-splatted
    // through the filter's table around its centre, then normalised. Nothing
    // happens (and nothing is said) for a filter that covers one pixel.
    bool applyPixelFilter(int32_t threads);

    // --- accumulation
    void prepareAccumulation();
    void resetWeights(bool clearFrame);
    bool normalize();
    void foldPass(float scale);
    void addInterpolatedPixels();
    void splatTraced(TraceState& state, float x, float y, const SampleChannels& v, float weight);
    void writeInterpolated(int32_t x, int32_t y, const SampleChannels& v);

    // --- progressive undersampling
    bool runUndersampler(int32_t step, bool refresh, bool prerenderFlag, bool jitter, bool frameWrites);
    void samplePixel(int32_t x, int32_t y, TraceState& state, float jitter, bool prerenderFlag, SampleChannels& v);
    bool cellInterpolated(int32_t x, int32_t y, int32_t s) const;
    bool cornersFlat(int32_t x, int32_t y, int32_t s, float mean[3]) const;
    bool sidesFlat(int32_t x, int32_t y, int32_t s, const float mean[3]) const;
    void interpolateCellBilinear(int32_t x, int32_t y, int32_t s);
    void interpolateCellWeighted(int32_t x, int32_t y, int32_t s);
    // The start step of an undersampling pass: the largest step x 2^k
    // below both sides (at least 1, at most the larger side).
    static int32_t undersampleStartStep(int32_t step, int32_t width, int32_t height);

    // The pixel order settings of the passes (the scene's at creation).
    PixelOrderSettings order;
    // How often the waiting thread polls for a user break (milliseconds).
    int32_t pollMs = 20;
    // Pixels traced by the one-sample passes (for the undersampler's callers).
    std::atomic<int64_t> tracedPixels{0};
    // The irradiance cache of the prerender under way (null: none), and the
    // number of the pass (it seeds each sample's random stream).
    PrerenderCache* prerenderCache = nullptr;
    int32_t prerenderPassNumber = 0;
    // The pass of the multi-pass routes (pass by pass, subframes).
    uint32_t streamPass = 0;
    // The edge sides of the last undersampling level, in the order sampled
    // (kept for the bit-reversal check; only for one-thread runs).
    std::vector<int32_t> lastSideOrder;

    // The installed maker of samplers for views.
    static ImageSampler* make(RenderView& view);

private:
    friend class RowFeeder;
    using PixelWork = std::function<void(int32_t thread, TraceState& state, const unsigned char* record)>;
    // Runs a pass over the records of `source` (the pass's pixel server when
    // null): the server is made for the started workers, the sample buffer
    // and the pool are configured for them; setup runs after that.
    // Passes that splat nothing (`splats` false) get the smallest buffers.
    bool runRecords(Farmable* source, int64_t records, int32_t threads, const PixelWork& work,
                    const std::function<bool(int32_t)>& setup = {}, bool splats = true);
    bool makeServer(int32_t threads, int32_t width, int32_t height);
    void ensureSampleBuffer();
    bool fail(const char* line);
    bool refuse(const char* what, int32_t mode);
    RenderSettings* settings() const;
    int32_t threads() const;
    bmp_multibuffers* target() const;
    bool makeOversamplers(std::vector<image_oversampler*>& into, int32_t count);
    static void dropOversamplers(std::vector<image_oversampler*>& list);
    bool runOversamplePass(std::vector<image_oversampler*>& perThread, bool firstPass);

    RenderView& view;
    std::atomic<bool> stop{false};
    std::unique_ptr<SampleBuffer> samples;
    std::unique_ptr<pixelserver> server;
    bmp_multibuffers* accumulation = nullptr;    // A: filtered samples of the current pass
    bmp_multibuffers* accumulationB = nullptr;   // B: finished passes
    BitmapFloatGray* weights = nullptr;
    std::vector<image_oversampler*> pixelOversamplers;   // single-pass undersampling
    std::vector<image_oversampler*> passOversamplers;    // multi-pass
    bool multipassUndersampling = false;
    float passWeight = 0.0f;
    int32_t undersampleLimit = 0;
    bool undersampleFrameWrites = true;
};
