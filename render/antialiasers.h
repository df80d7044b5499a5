// The antialiasers: how a pixel that edge detection flagged is sampled
// again after the first pass. Not at all (`aa_none`: the first pass is only
// re-splatted through the pixel filter), on an n x n grid, straight or
// rotated (`aa_grid`), or adaptively with low-discrepancy offsets until the
// colour variance falls below a threshold (`aa_quasimcadaptive`).
//
// Conventions:
// - The first-pass centre sample counts as one of the pixel's samples.
// - Every traced sample goes out through `splat`, already weighted; samples
//   without a valid result are never splatted.
// - Each worker uses only its own record buffer and generator.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

struct SampleChannels;
struct TraceState;
class RenderView;

class PixelAntialiaser {
public:
    using Splat = std::function<void(TraceState&, float, float, const SampleChannels&, float)>;
    virtual ~PixelAntialiaser();
    virtual bool isNone() const { return false; }
    virtual void antialiasPixel(int32_t x, int32_t y, const SampleChannels& first, TraceState& state) = 0;

    // Whether the pass was asked to stop: a pixel's samples end at once, so
    // a break is seen however many samples one pixel takes.
    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }

    RenderView* view = nullptr;
    Splat splat;
    const std::atomic<bool>* stop = nullptr;
};

class aa_none final : public PixelAntialiaser {
public:
    bool isNone() const override { return true; }
    void antialiasPixel(int32_t, int32_t, const SampleChannels&, TraceState&) override {}
};

class aa_grid final : public PixelAntialiaser {
public:
    aa_grid(int32_t n, bool rotated);
    void setSize(int32_t n);
    void antialiasPixel(int32_t x, int32_t y, const SampleChannels& first, TraceState& state) override;
    // The grid positions of a pixel (x, y) other than the centre.
    void positions(int32_t x, int32_t y, std::vector<float>& xy) const;

    int32_t e = 0;
    float rayWeight = 1.0f, spacing = 0.5f, term = 0.0f, sampleWeight = 1.0f;
    bool rotated;
};

class aa_quasimcadaptive final : public PixelAntialiaser {
public:
    aa_quasimcadaptive(int32_t minimum, int32_t maximum, float threshold, int32_t threads);
    void antialiasPixel(int32_t x, int32_t y, const SampleChannels& first, TraceState& state) override;
    bool valid() const { return ok; }

    int32_t minimum, maximum;
    float threshold;

private:
    struct Record {
        float x, y;
    };
    std::vector<std::vector<SampleChannels>> vectors;
    std::vector<std::vector<Record>> places;
    bool ok = false;
};

// The antialiaser of a mode (1 grid, 2 adaptive, 3 rotated grid, any other
// none); null without memory.
PixelAntialiaser* createPixelAntialiaser(int32_t mode, int32_t minSamples, int32_t maxSamples, float threshold,
                                         int32_t threads);
