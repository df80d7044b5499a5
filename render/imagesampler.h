// The image sampler of a view: the sampling context that runs the passes of
// one frame. The samplers themselves (antialiasers, oversamplers, pixel
// orders) live with the sampler framework; the driver only chooses a route
// and calls it. Until a sampler maker is installed, views cannot be prepared
// for a frame and say so.
#pragma once

#include <cstdint>

class RenderView;

// What the prerender passes read and reset of the irradiance cache. Each
// stage of a pass runs between beginPass and endPass; each traced sample is
// announced with its place in the frame, so that what the stage adds can be
// applied in frame order whatever the thread that traced it.
class PrerenderCache {
public:
    virtual ~PrerenderCache();
    virtual int64_t sampleCount() = 0;
    virtual void setPassStatistic(float value) = 0;
    virtual void resetPassCounters() = 0;
    virtual void updatePassStatistic() = 0;
    virtual void beginPass(int32_t threads);
    virtual void beginSample(int32_t thread, uint64_t key);
    // False when the pass's results could not be kept (memory ran out).
    virtual bool endPass();
};

class ImageSampler {
public:
    virtual ~ImageSampler();
    // Every pass answers true on success, false when it failed or was interrupted.
    virtual bool antialiasPass() = 0;                                    // codes below 100, step 1
    virtual bool undersampledAntialiasPass(int32_t step) = 0;            // codes below 100, step n
    virtual bool subframePasses(void* animationSource, int32_t step) = 0;  // code 106
    virtual bool multiPass(void* animationSource, int32_t step) = 0;     // oversampling, several passes
    virtual bool oversamplePass() = 0;                                   // one oversampling pass
    virtual bool undersampledOversamplePass(int32_t step) = 0;
    virtual bool refineEdges() = 0;
    virtual bool resolve() = 0;                                          // resolve of the accumulation
    virtual void finish() = 0;
    // Irradiance prerender passes (pixel fraction, pass count, third value)
    // filling the cache (null: none).
    virtual bool prerenderPasses(float fraction, int32_t passes, float third, PrerenderCache* cache);
    // The scene's pixel-order settings.
    virtual void takePixelOrder(const void* settings);

    using Factory = ImageSampler* (*)(RenderView& view);
    static void setFactory(Factory factory);
    static ImageSampler* create(RenderView& view);

    // Set when a route refused to run before sampling (it said why): the
    // frame failed, it was not interrupted.
    bool refused = false;
};
