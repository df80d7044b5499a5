// What every sampling route shares: running a pass on the workers, tracing
// one sub-sample, the colour measures of the adaptive samplers and the
// low-discrepancy steps.
//
// Conventions:
// - A pass runs on threads the pass starts itself; the calling thread only
//   watches: it shows progress and turns a user break into the stop flag.
// - The set-up of a pass runs once the number of started workers is known,
//   so pools, sample buffers and barriers are made for exactly them; a
//   set-up that fails runs no worker and fails the pass.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/samplechannels.h"

struct TraceState;
class RenderView;

// The marker of a sample without a valid result.
constexpr float kNoSample = -3.4028235e38f;

// The first value of the sample's first colour channel.
float firstValue(const SampleChannels& v);
inline bool validSample(const SampleChannels& v) { return firstValue(v) != kNoSample; }

// The position of a sample at `offset` (clamped to [0, 1]) in pixel `p`,
// kept strictly inside the pixel: above p and below p + 1, even where
// p + offset would round to either. A sample then splats into its own pixel
// alone (with the default one-pixel box), whose sum is made by the one
// thread that samples the pixel, in its order: the picture is the same on
// any number of threads. A sample on a border (the box takes both ends)
// would add to the neighbour's sum too, in an order the timing decides.
inline float insidePixel(int32_t p, float offset)
{
    const float base = float(p);
    const float v = base + (offset > 0.0f ? (offset < 1.0f ? offset : 1.0f) : 0.0f);
    const float low = std::nextafter(base, base + 1.0f), top = std::nextafter(base + 1.0f, base);
    return v < low ? low : (v < top ? v : top);
}
// The first colour triple (the frame's first colour channel).
const float* firstColour(const SampleChannels& v);

float colorMaxDifference(const float a[3], const float b[3]);
float colorRelativeDifference(const float a[3], const float b[3]);
float maxAbsComponent(const float v[3]);
// 3.4028235e38 below two samples, else the pooled variance of the mean.
float colorVariance(const float sum[3], const float squares[3], int32_t n);

// The Halton steps are core's (core/samplechannels.h).

// A worker's sample record, written at every sample, on cache lines of its
// own: records side by side in one array would share lines between workers.
struct alignas(64) WorkerSample : SampleChannels {};

// One cleared sample record of the layout per worker; false without memory.
bool makeWorkerSamples(std::vector<WorkerSample>& out, int32_t workers, const ChannelLayout& layout);

// Traces one camera sample at an image position with a lens position and
// ray weight into v (the view's tone mapping applied).
void traceImageSample(const RenderView& view, TraceState& state, float x, float y, const float lens[2], float weight,
                      SampleChannels& v);

struct PassWorkers {
    // Runs work(thread, started) on up to `threads` workers. setup(started)
    // runs before any work; false stops the pass. progress() is polled by
    // the calling thread; a user break sets stop. Answers true when the
    // set-up succeeded and no break came.
    static bool run(RenderView& view, int32_t threads, std::atomic<bool>& stop,
                    const std::function<bool(int32_t)>& setup,
                    const std::function<void(int32_t, int32_t)>& work, const std::function<float()>& progress,
                    int32_t pollMs = 20);
};
