/*
 * Picks the sub-samples of a pixel, has each one traced through the render view and hands the
 * weighted result to a splat callback. Three of the strategies step: after setPixel, begin resets
 * the counters, then sample and next alternate until next returns false. The adaptive one runs its
 * whole loop inside a single sample call, since its weight depends on how many samples it ends up
 * taking. attachCamera has to come before sample, because tracing dereferences the view it stores.
 */
#include "render/oversamplers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/multibuffers.h"
#include "render/renderview.h"
#include "render/samplerops.h"

namespace {
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float meanOf(const float c[3]) { return (c[0] + c[1] + c[2]) / 3.0f; }
}  // namespace

// Grid steps run from -(n - 1) to n - 1 in twos, so spacing is half the distance between
// neighbours. Straight with n = 2, c is 0.25 and the steps -1 and 1 land at 0.25 and 0.75. When
// rotated, (spacing, term) is a vector of length c, which turns the grid but keeps its pitch.
void gridSpacing(int32_t n, bool rotated, float& spacing, float& term)
{
    if (n < 1) n = 1;
    const float c = 0.5f / float(n);
    spacing = c, term = 0.0f;
    if (!rotated) return;
    const int32_t e = n - 1;
    // The left side is the distance from the pixel centre to a grid corner. Up to n = 3 (0.471)
    // the grid fits at any angle; from n = 4 (0.530) a turn can push corners outside. The test
    // also keeps the root below real and n = 1 away from 1 / 0.
    if (float(e) * c * 1.4142135f > 0.5f) {
        const float ie = 1.0f / float(e);
        // Finds the angle at which the corners just touch the pixel edge: e * (spacing + term) is
        // 0.5 while the vector keeps length c. For n = 4 this gives about 0.054 and 0.113.
        spacing = (ie - std::sqrt(8.0f * c * c - ie * ie)) * 0.25f;
        term = 0.5f * ie - spacing;
    } else {
        spacing = c * std::cos(3.14159265f / 6.0f);
        term = c * std::sin(3.14159265f / 6.0f);
    }
}

image_oversampler::~image_oversampler() = default;

void image_oversampler::attachCamera(RenderView& v)
{
    view = &v;
    camera* c = v.cameraObject();
    lens = c ? c->lens() : pinholeLens();
    if (!lens) lens = pinholeLens();
}

void image_oversampler::traceAndSplat(TraceState& state, SampleChannels& v, float x, float y, const float lensPos[2],
                                      const float lensColour[3], float rayWeight)
{
    // The lens colour dims the ray weight by its mean: weight 1/9 with colour (1, 0.5, 0) traces
    // at 1/18.
    traceImageSample(*view, state, x, y, lensPos, rayWeight * meanOf(lensColour), v);
    if (!validSample(v)) return;
    v.multiplyColour(Vec3f{lensColour[0], lensColour[1], lensColour[2]});
    if (!splat) return;
    // Weighting a copy leaves v at full value for the caller, with the lens colour applied.
    SampleChannels scaled;
    scaled.layout = v.layout;
    scaled.copyActive(v);
    scaled.scaleActive(sampleWeight);
    splat(state, x, y, scaled, sampleWeight);
}

// ---------------------------------------------------------------- grid

iovs_grid::iovs_grid(int32_t n, bool rotated)
{
    // Clamping comes first because everything below derives from n: a side of 4 means 16
    // sub-samples of weight 1/16.
    n = std::min(std::max(n, 1), maxGridSide);
    e = n - 1;
    total = n * n;
    sampleWeight = 1.0f / float(total);
    rayWeight = std::min(1.0f, sampleWeight);
    gridSpacing(n, rotated, spacing, term);
}

void iovs_grid::place()
{
    // The clamp catches rounding at rotated corners that lie on the pixel edge, and the place()
    // call after the last sub-sample, when gy is already e + 2.
    offset[0] = clamp01(spacing * float(gx) - term * float(gy) + 0.5f);
    offset[1] = clamp01(spacing * float(gy) + term * float(gx) + 0.5f);
}

void iovs_grid::lensSample(TraceState& state)
{
    if (lens) lens->sampleLensSequence(state.generator, sequence, lensPos, lensColour);
}

void iovs_grid::begin(TraceState& state)
{
    sequence = LensSequenceState{0.5f, 0.5f, 0};
    gx = gy = -e;
    index = 0;
    place();
    lensSample(state);
}

// Walks row by row; n = 2 visits (-1,-1), (1,-1), (-1,1), (1,1). The lens is sampled before the
// end is known, so the call that returns false samples it too.
bool iovs_grid::next(TraceState& state)
{
    lensSample(state);
    gx += 2;
    if (gx > e) gy += 2, gx = -e;
    ++index;
    place();
    return index < total;
}

void iovs_grid::sample(TraceState& state, SampleChannels& v)
{
    traceAndSplat(state, v, insidePixel(px, offset[0]), insidePixel(py, offset[1]), lensPos, lensColour, rayWeight);
}

float iovs_grid::sampleTime() const
{
    // One sub-sample has time 0 (no 0 / 0).
    return motionBlur && total > 1 ? float(index) / float(total - 1) : 0.0f;
}

// Copies the progress but not the pixel, grid size or weights, so both samplers need the same n.
// Another sampler type leaves this one unchanged.
void iovs_grid::copyState(const image_oversampler& other)
{
    const iovs_grid* o = dynamic_cast<const iovs_grid*>(&other);
    if (!o) return;
    sequence = o->sequence;
    std::memcpy(lensPos, o->lensPos, sizeof lensPos);
    std::memcpy(lensColour, o->lensColour, sizeof lensColour);
    gx = o->gx, gy = o->gy, index = o->index;
    offset[0] = o->offset[0], offset[1] = o->offset[1];
}

// ---------------------------------------------------------------- quasi-random

iovs_quasimc::iovs_quasimc(int32_t count) : n(std::min(std::max(count, 1), maxPixelSamples))
{
    sampleWeight = 1.0f / float(n);
    rayWeight = std::min(1.0f, sampleWeight);
}

void iovs_quasimc::begin(TraceState& state)
{
    remaining = n;
    // A draw in [0, 1) becomes a start index from 0 to 32767; 0.5 gives 16384.
    sequence.index = uint16_t(int32_t(32768.0f * state.generator.next()));
    sequence.first = state.generator.next();
    sequence.second = state.generator.next();
    if (lens) lens->sampleLensSequence(state.generator, sequence, lensPos, lensColour);
}

bool iovs_quasimc::next(TraceState& state)
{
    if (lens) lens->sampleLensSequence(state.generator, sequence, lensPos, lensColour);
    --remaining;
    return remaining > 0;
}

void iovs_quasimc::sample(TraceState& state, SampleChannels& v)
{
    // Separate statements fix the order of the draws, y before x; as call arguments their order
    // would be unspecified.
    const float oy = state.generator.next();
    const float ox = state.generator.next();
    traceAndSplat(state, v, insidePixel(px, ox), insidePixel(py, oy), lensPos, lensColour, rayWeight);
}

float iovs_quasimc::sampleTime() const
{
    // With n = 4, remaining runs 4, 3, 2, 1 and the time 0, 1/3, 2/3, 1.
    return motionBlur && n > 1 ? float(n - remaining) / float(n - 1) : 0.0f;
}

void iovs_quasimc::copyState(const image_oversampler& other)
{
    const iovs_quasimc* o = dynamic_cast<const iovs_quasimc*>(&other);
    if (!o) return;
    sequence = o->sequence;
    std::memcpy(lensPos, o->lensPos, sizeof lensPos);
    std::memcpy(lensColour, o->lensColour, sizeof lensColour);
    remaining = o->remaining;
}

// ---------------------------------------------------------------- random

iovs_random::iovs_random(int32_t count) : n(std::min(std::max(count, 1), maxPixelSamples))
{
    sampleWeight = 1.0f / float(n);
    rayWeight = std::min(1.0f, sampleWeight);
}

void iovs_random::begin(TraceState&) { remaining = n; }

bool iovs_random::next(TraceState&)
{
    --remaining;
    return remaining > 0;
}

void iovs_random::sample(TraceState& state, SampleChannels& v)
{
    const float oy = state.generator.next();
    const float ox = state.generator.next();
    float lensPos[2] = {0, 0}, lensColour[3] = {1, 1, 1};
    if (lens) lens->sampleLens(state.generator, lensPos, lensColour);
    traceAndSplat(state, v, insidePixel(px, ox), insidePixel(py, oy), lensPos, lensColour, rayWeight);
}

float iovs_random::sampleTime() const
{
    return motionBlur && n > 1 ? float(n - remaining) / float(n - 1) : 0.0f;
}

void iovs_random::copyState(const image_oversampler& other)
{
    // The count is enough here, as offsets and lens samples are drawn afresh in sample.
    if (const iovs_random* o = dynamic_cast<const iovs_random*>(&other)) remaining = o->remaining;
}

// ---------------------------------------------------------------- adaptive

iovs_quasimcadaptive::iovs_quasimcadaptive(int32_t mn, int32_t mx, float t)
    : minimum(std::min(std::max(mn, 1), maxPixelSamples)),
      maximum(std::max(minimum, std::min(mx, maxPixelSamples))), threshold(t)
{
    // The final count is unknown while rays are traced, so the minimum sets their weight: a
    // minimum of 4 gives 1/4 even if 10 samples follow.
    rayWeight = std::min(1.0f, 1.0f / float(minimum));
    records = static_cast<SampleChannels*>(std::calloc(size_t(maximum), sizeof(SampleChannels)));
    positions = static_cast<float*>(std::calloc(size_t(maximum) * 2, sizeof(float)));
}

iovs_quasimcadaptive::~iovs_quasimcadaptive()
{
    std::free(records);
    std::free(positions);
}

void iovs_quasimcadaptive::sample(TraceState& state, SampleChannels& v)
{
    lastCount = 0;
    // A failed allocation in the constructor ends here, with cleared channels, lastCount 0 and no
    // splat.
    if (!records || !positions) {
        v.clear();
        return;
    }
    sequence.index = uint16_t(int32_t(32768.0f * state.generator.next()));
    sequence.first = state.generator.next();
    sequence.second = state.generator.next();
    SampleChannels sum;
    std::memset(static_cast<void*>(&sum), 0, sizeof sum);
    sum.layout = v.layout;
    float s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    int32_t count = 0;
    auto one = [&] {
        const float oy = state.generator.next();
        const float ox = state.generator.next();
        float lensPos[2] = {0, 0}, lensColour[3] = {1, 1, 1};
        if (lens) lens->sampleLensSequence(state.generator, sequence, lensPos, lensColour);
        // Both loops test count against a limit no higher than maximum, which keeps this index
        // inside the buffers.
        SampleChannels& r = records[count];
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        r.layout = v.layout;
        traceImageSample(*view, state, insidePixel(px, ox), insidePixel(py, oy), lensPos, rayWeight * meanOf(lensColour), r);
        positions[2 * count] = insidePixel(px, ox), positions[2 * count + 1] = insidePixel(py, oy);
        // An invalid result still uses up a slot and counts: with one invalid in four, three are
        // summed and scaled by 1/4.
        if (validSample(r)) {
            r.multiplyColour(Vec3f{lensColour[0], lensColour[1], lensColour[2]});
            sum.addActive(r);
            const float* c = firstColour(r);
            for (int k = 0; k < 3; ++k) s[k] += c[k], q[k] += c[k] * c[k];
        }
        ++count;
    };
    while (count < minimum && (count == 0 || !stopped())) one();
    while (count < maximum && !stopped() && colorVariance(s, q, count) > threshold) one();
    lastCount = count;
    // The first sample is taken even when a stop is pending, so count is at least 1 here.
    const float inv = 1.0f / float(count);
    sum.scaleActive(inv);
    v.copyActive(sum);
    if (!splat) return;
    // Splatting waits until now because each record's weight is 1 / count; six samples taken means
    // 1/6 each.
    for (int32_t j = 0; j < count; ++j) {
        if (!validSample(records[j])) continue;
        records[j].scaleActive(inv);
        splat(state, positions[2 * j], positions[2 * j + 1], records[j], inv);
    }
}

// The caller owns the result. For the grids mn is the side, not the count, and mx and threshold
// matter to the adaptive mode alone.
image_oversampler* createImageOversampler(int32_t mode, int32_t mn, int32_t mx, float threshold, bool motionBlur)
{
    image_oversampler* o = nullptr;
    switch (mode) {
    case 102: o = new (std::nothrow) iovs_quasimcadaptive(mn, mx, threshold); break;
    case 103: o = new (std::nothrow) iovs_quasimc(mn); break;
    case 104: o = new (std::nothrow) iovs_random(mn); break;
    case 105: o = new (std::nothrow) iovs_grid(mn, true); break;
    case 106: return nullptr;
    default: o = new (std::nothrow) iovs_grid(mn, false); break;
    }
    if (o) o->motionBlur = motionBlur;
    return o;
}
