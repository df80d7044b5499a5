// The preview modes: how the previewer keeps one view's preview current.
// "raytrace" renders the view progressively, coarse to fine, one sample at
// the centre of each pixel (the simple sampler), so that its final image is
// exactly the simple sampler's render of the view.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "render/previewer.h"

class SamplerSimple;
class bmp_multibuffers;
struct SampleChannels;
class pxs_progressive;

class PvRaytrace final : public PvMode {
public:
    // The largest block drawn is 2^exponent pixels (16 for 0 or less).
    PvRaytrace(int32_t options, int32_t maxPixelSizeExponent);
    ~PvRaytrace() override;

    // 1 before the first redraw, 2 while coarse steps are drawn, 5 final.
    int32_t level() override;
    int32_t maxLevel() const override { return 5; }
    const char* name() const override { return "raytrace"; }
    bool update() override;
    bool work(int32_t worker, TraceState& state) override;

    // Pixels a worker takes in one work call: weight x 2500, at least 1.
    static int32_t chunkFor(float weight);
    static int32_t pixelSizeFor(int32_t exponent);
    int32_t maxPixelSize() const { return maxPixel; }
    // -1 before the first redraw, 2m after the redraw of step m, 1 final.
    int32_t step() const { return stepIndicator.load(); }

private:
    void redraw(int32_t newStep, bool force);
    void claim(size_t index);
    void fillBlock(bmp_multibuffers& frame, const SampleChannels& sample, int32_t x, int32_t y, int32_t block);

    std::unique_ptr<SamplerSimple> sampler;
    std::unique_ptr<pxs_progressive> server;
    // Per pixel: whether its own sample or a block's fill is in it.
    std::unique_ptr<std::atomic<uint8_t>[]> pixelStates;
    int32_t maxPixel;
    std::atomic<bool> active{false};
    std::atomic<int32_t> stepIndicator{-1};
    std::atomic<int32_t> inFlight{0};
    int32_t drawnBlock = 0;   // the block size of the pixels handed out last
    uint32_t lastRedraw = 0;
};

class RasterizeData;

// Pass 0 rasterises the scene's shapes into per-worker first-hit buffers,
// pass 1 shades the image from them tile by tile; pass 2: done.
class PvRasterize final : public PvMode {
public:
    explicit PvRasterize(int32_t options);
    ~PvRasterize() override;
    int32_t level() override { return pass.load() < 2 ? 1 : 3; }
    int32_t maxLevel() const override { return 3; }
    const char* name() const override { return "rasterize"; }
    void attach(RenderView* view, Previewer* previewer) override;
    bool update() override;
    bool work(int32_t worker, TraceState& state) override;
    bool nextPass() override;
    RasterizeData* data() const { return rasterizer.get(); }

private:
    std::unique_ptr<RasterizeData> rasterizer;
};

class RaytraceTask;

// Pass 0 fills the ray batch with the view's primary rays (workers take
// tiles), pass 1 runs the batch's kernels on the workers, then the depth
// (option bit 0 clear) or the hit positions are shown; pass 2: done.
class PvRayCast final : public PvMode {
public:
    explicit PvRayCast(int32_t options);
    ~PvRayCast() override;
    int32_t level() override { return pass.load() < 2 ? 1 : 3; }
    int32_t maxLevel() const override { return 3; }
    const char* name() const override { return "raycast"; }
    void attach(RenderView* view, Previewer* previewer) override;
    int32_t maxThreads() override;
    bool update() override;
    bool work(int32_t worker, TraceState& state) override;
    bool nextPass() override;

private:
    void show();
    std::unique_ptr<RaytraceTask> task;
    std::atomic<int64_t> nextTile{0};
    bool tilesReady = false;
};

// The mode of a view's preview-mode record (kind 1 raytrace; the other
// kinds are not built here): null for none.
PvMode* makePreviewMode(int32_t kind, int32_t options, int32_t maxPixelSizeExponent);
