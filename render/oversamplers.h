// Image oversamplers: the sub-samples of one pixel (sub-pixel offset, lens
// position and colour weight, sample time) for the total oversampling
// modes. Each traced sub-sample is splatted through the sampler's splat
// callback, already weighted.
//
// Conventions:
// - Sample weights: grid 1 / n^2, quasi-random and random 1 / n; sample
//   counts below 1 count as 1.
// - A result without a valid value is never splatted.
// - Random draws come from the calling worker's trace state.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "cameras/lensfilters.h"

struct SampleChannels;
struct TraceState;
class RenderView;

// Each worker has its own oversampler, written at every sub-sample: each one
// starts a cache line of its own so that neighbours in memory do not share one.
class alignas(64) image_oversampler {
public:
    // Position (image pixels), weighted vector, weight.
    using Splat = std::function<void(TraceState&, float, float, const SampleChannels&, float)>;

    virtual ~image_oversampler();
    virtual void setPixel(int32_t x, int32_t y) { px = x, py = y; }
    // Advances to the next sub-sample; false when none remains.
    virtual bool next(TraceState& state) = 0;
    // Traces the current sub-sample of the pixel into v and splats it.
    virtual void sample(TraceState& state, SampleChannels& v) = 0;
    virtual void begin(TraceState& state) = 0;
    virtual bool supportsPasses() const { return true; }
    virtual float sampleTime() const { return 0.0f; }
    virtual void copyState(const image_oversampler& other) = 0;
    // The current sub-sample (from 1) and the count.
    virtual void passInfo(int32_t& current, int32_t& count) const = 0;

    // The lens of the view's camera (the pinhole without a camera).
    void attachCamera(RenderView& view);
    // Whether the pass was asked to stop: a pixel's samples end at once.
    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }

    RenderView* view = nullptr;
    const std::atomic<bool>* stop = nullptr;
    Splat splat;
    const lens_filter* lens = nullptr;
    float sampleWeight = 1.0f;
    bool motionBlur = false;

protected:
    // Traces at (x, y) with the lens sample, multiplies by the lens colour,
    // splats with the sample weight unless invalid.
    void traceAndSplat(TraceState& state, SampleChannels& v, float x, float y, const float lensPos[2],
                       const float lensColour[3], float rayWeight);
    int32_t px = 0, py = 0;
};

// n x n grid positions, straight or rotated.
class iovs_grid final : public image_oversampler {
public:
    iovs_grid(int32_t n, bool rotated);
    bool next(TraceState& state) override;
    void sample(TraceState& state, SampleChannels& v) override;
    void begin(TraceState& state) override;
    float sampleTime() const override;
    void copyState(const image_oversampler& other) override;
    void passInfo(int32_t& current, int32_t& count) const override { current = index + 1, count = total; }
    // The current sub-pixel offset.
    float offsetX() const { return offset[0]; }
    float offsetY() const { return offset[1]; }

private:
    void place();
    void lensSample(TraceState& state);
    LensSequenceState sequence{};
    float lensPos[2] = {0, 0}, lensColour[3] = {1, 1, 1};
    int32_t gx = 0, gy = 0;
    float offset[2] = {0.5f, 0.5f};
    int32_t index = 0, e = 0, total = 1;
    float rayWeight = 1.0f, spacing = 0.5f, term = 0.0f;
};

// n sub-samples at random offsets, lens samples from the lens sequence.
class iovs_quasimc final : public image_oversampler {
public:
    explicit iovs_quasimc(int32_t n);
    bool next(TraceState& state) override;
    void sample(TraceState& state, SampleChannels& v) override;
    void begin(TraceState& state) override;
    float sampleTime() const override;
    void copyState(const image_oversampler& other) override;
    void passInfo(int32_t& current, int32_t& count) const override { current = n - remaining + 1, count = n; }

private:
    LensSequenceState sequence{};
    float lensPos[2] = {0, 0}, lensColour[3] = {1, 1, 1};
    int32_t remaining = 0, n = 1;
    float rayWeight = 1.0f;
};

// n sub-samples at random offsets with random lens samples.
class iovs_random final : public image_oversampler {
public:
    explicit iovs_random(int32_t n);
    bool next(TraceState& state) override;
    void sample(TraceState& state, SampleChannels& v) override;
    void begin(TraceState& state) override;
    float sampleTime() const override;
    void copyState(const image_oversampler& other) override;
    void passInfo(int32_t& current, int32_t& count) const override { current = n - remaining + 1, count = n; }

private:
    int32_t n = 1, remaining = 0;
    float rayWeight = 1.0f;
};

// Minimum to maximum samples until the colour variance falls below the
// threshold, all in one `sample` call.
class iovs_quasimcadaptive final : public image_oversampler {
public:
    iovs_quasimcadaptive(int32_t minimum, int32_t maximum, float threshold);
    ~iovs_quasimcadaptive() override;
    bool next(TraceState&) override { return false; }
    void sample(TraceState& state, SampleChannels& v) override;
    void begin(TraceState&) override {}
    bool supportsPasses() const override { return false; }
    void copyState(const image_oversampler&) override {}
    void passInfo(int32_t& current, int32_t& count) const override { current = 1, count = 1; }
    // Samples the last pixel took.
    int32_t lastCount = 0;

private:
    LensSequenceState sequence{};
    int32_t minimum, maximum;
    float threshold, rayWeight;
    SampleChannels* records = nullptr;
    float* positions = nullptr;
};

// The oversampler of an antialiasing mode (102 adaptive, 103 quasi-random,
// 104 random, 105 rotated grid, 106 none, others straight grid). Null for
// 106 or without memory.
image_oversampler* createImageOversampler(int32_t mode, int32_t minSamples, int32_t maxSamples, float threshold,
                                          bool motionBlur);

// The aa_grid / iovs_grid spacing and rotation term for n.
void gridSpacing(int32_t n, bool rotated, float& spacing, float& term);
