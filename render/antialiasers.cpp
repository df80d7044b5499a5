/*
 * Samples flagged pixels again after a first pass and rebuilds the frame through the pixel filter.
 * Both routes render that pass, then call antialiasWith, which detects edges, resets the weights
 * and starts the workers. The row feeder lifts first-pass vectors out of the frame and clears
 * their place, so the same frame can gather the filtered result. A worker splats an unflagged
 * pixel's vector as it is, or lets the chosen sampler trace more positions and splat them
 * weighted. A call to normalize ends the pass.
 */
#include "render/antialiasers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/filtersplatter.h"
#include "image/multibuffers.h"
#include "render/antialiaser.h"
#include "render/edgedetect.h"
#include "render/oversamplers.h"
#include "render/renderview.h"
#include "render/samplebuffer.h"
#include "render/samplerops.h"
#include "render/scene.h"


PixelAntialiaser::~PixelAntialiaser() = default;

// ---------------------------------------------------------------- grid

aa_grid::aa_grid(int32_t n, bool r) : rotated(r) { setSize(n); }

void aa_grid::setSize(int32_t n)
{
    n = std::min(std::max(n, 1), maxGridSide);
    e = n - 1;
    // An even grid has no point in the middle, so the first-pass centre sample comes on top of the
    // n * n points. A side of 3 gives 1/9 for each sample, a side of 4 gives 1/17.
    sampleWeight = 1.0f / float(n * n + (n % 2 == 0 ? 1 : 0));
    rayWeight = std::min(1.0f, sampleWeight);
    gridSpacing(n, rotated, spacing, term);
}

// Uses the same walk and formula as antialiasPixel, so the two have to change together. The
// indexes run from -e to e in steps of two: -2, 0, 2 for a side of 3 and -3, -1, 1, 3 for a side
// of 4.
void aa_grid::positions(int32_t x, int32_t y, std::vector<float>& xy) const
{
    xy.clear();
    for (int32_t i = -e; i <= e; i += 2)
        for (int32_t j = -e; j <= e; j += 2) {
            if (i == 0 && j == 0) continue;
            // The step (j, i) is turned and scaled by spacing and term; with term at zero the grid
            // stays parallel to the pixel's sides. Adding 0.5 puts its origin at the pixel centre.
            xy.push_back(insidePixel(x, spacing * float(j) - term * float(i) + 0.5f));
            xy.push_back(insidePixel(y, term * float(j) + spacing * float(i) + 0.5f));
        }
}

// The weight is fixed by the grid side, so each sample can be splatted as soon as it is traced. An
// invalid sample is left out together with its weight, and the others are not scaled up for it.
void aa_grid::antialiasPixel(int32_t x, int32_t y, const SampleChannels& first, TraceState& state)
{
    SampleChannels v;
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.layout = first.layout;
    if (validSample(first)) {
        v.copyActive(first);
        v.scaleActive(sampleWeight);
        splat(state, float(x) + 0.5f, float(y) + 0.5f, v, sampleWeight);
    }
    for (int32_t i = -e; i <= e; i += 2)
        for (int32_t j = -e; j <= e; j += 2) {
            if (i == 0 && j == 0) continue;
            if (stopped()) return;
            const float px = insidePixel(x, spacing * float(j) - term * float(i) + 0.5f);
            const float py = insidePixel(y, term * float(j) + spacing * float(i) + 0.5f);
            traceImageSample(*view, state, px, py, nullptr, rayWeight, v);
            if (!validSample(v)) continue;
            v.scaleActive(sampleWeight);
            splat(state, px, py, v, sampleWeight);
        }
}

// ---------------------------------------------------------------- adaptive

aa_quasimcadaptive::aa_quasimcadaptive(int32_t mn, int32_t mx, float t, int32_t threads)
    : minimum(std::min(std::max(mn, 1), maxPixelSamples)), maximum(std::min(mx, maxPixelSamples)), threshold(t)
{
    // The minimum wins when the limits cross: 8 and 4 give 8 for both. The buffers below are sized
    // by maximum, so this has to come first.
    if (maximum < minimum) maximum = minimum;
    if (threads < 1) threads = 1;
    // One buffer per thread is allocated here for the whole pass, so no pixel needs its own. A
    // failed allocation clears ok, which createPixelAntialiaser turns into null.
    try {
        vectors.resize(size_t(threads));
        places.resize(size_t(threads));
        for (int32_t k = 0; k < threads; ++k) {
            vectors[size_t(k)].resize(size_t(maximum));
            places[size_t(k)].resize(size_t(maximum));
        }
        ok = true;
    } catch (...) {
        ok = false;
    }
}

// Takes the first-pass sample as number 0, traces up to the minimum, then goes on while the colour
// variance is above the threshold and the maximum is not reached. Samples wait in the thread's
// buffer because their common weight is known only at the end.
void aa_quasimcadaptive::antialiasPixel(int32_t x, int32_t y, const SampleChannels& first, TraceState& state)
{
    const size_t t = size_t(state.threadIndex) < vectors.size() ? size_t(state.threadIndex) : 0;
    std::vector<SampleChannels>& rec = vectors[t];
    std::vector<Record>& at = places[t];
    rec[0].layout = first.layout;
    rec[0].copyActive(first);
    at[0] = Record{float(x) + 0.5f, float(y) + 0.5f};
    float s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    int32_t i = 1;
    float u = state.generator.next();
    float w = state.generator.next();
    // The final count is not known while tracing, so rays carry the share a sample has at the
    // minimum count; further samples only make the real share smaller.
    const float rayWeight = std::min(1.0f, 1.0f / float(minimum));
    auto one = [&] {
        SampleChannels& r = rec[size_t(i)];
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        r.layout = first.layout;
        at[size_t(i)] = Record{insidePixel(x, u), insidePixel(y, w)};
        traceImageSample(*view, state, at[size_t(i)].x, at[size_t(i)].y, nullptr, rayWeight, r);
        if (validSample(r)) {
            const float* c = firstColour(r);
            for (int k = 0; k < 3; ++k) s[k] += c[k], q[k] += c[k] * c[k];
        }
        u = haltonNextBase2(state.generator, u);
        w = haltonNextBase3(state.generator, w);
        ++i;
    };
    while (i < minimum && !stopped()) one();
    while (i < maximum && !stopped() && colorVariance(s, q, i) > threshold) one();
    // i is at least 1 even after an immediate stop, when the first-pass sample goes out at full
    // weight. With 8 samples each weighs 0.125; invalid ones count in i but are not splatted.
    const float inv = 1.0f / float(i);
    for (int32_t j = 0; j < i; ++j) {
        if (!validSample(rec[size_t(j)])) continue;
        rec[size_t(j)].scaleActive(inv);
        splat(state, at[size_t(j)].x, at[size_t(j)].y, rec[size_t(j)], inv);
    }
}

// The caller owns the result. In the grid modes mn is the side, so 3 means 9 samples in a pixel;
// in the adaptive mode it is the number of samples itself.
PixelAntialiaser* createPixelAntialiaser(int32_t mode, int32_t mn, int32_t mx, float threshold, int32_t threads)
{
    switch (mode) {
    case 1: return new (std::nothrow) aa_grid(mn, false);
    case 3: return new (std::nothrow) aa_grid(mn, true);
    case 2: {
        aa_quasimcadaptive* a = new (std::nothrow) aa_quasimcadaptive(mn, mx, threshold, threads);
        if (a && !a->valid()) delete a, a = nullptr;
        return a;
    }
    default: return new (std::nothrow) aa_none();
    }
}

// ---------------------------------------------------------------- the row feeder

// Hands out the pixels of the frame row by row with their first-pass
// vectors. The frame is cleared half a filter width ahead of the row being
// handed out, while the window keeps the first-pass rows still needed.
class RowFeeder final : public Farmable {
public:
    RowFeeder(bmp_multibuffers& frame, int32_t windowHeight) : frame(frame)
    {
        width = frame.width(), height = width > 0 ? frame.height() : 0;
        rows = std::max(1, std::min(windowHeight, height));
        std::memset(static_cast<void*>(&zero), 0, sizeof zero);
        zero.layout = frame.layout;
    }
    bool init(int32_t threads)
    {
        try {
            window.assign(size_t(rows), std::vector<SampleChannels>(size_t(width), zero));
        } catch (...) {
            return false;
        }
        // The splitter shares out the columns of a single row and is restarted for each row. Its y
        // is ignored, since current gives the row.
        splitter.reset(pxs_thread_spliter::create(new (std::nothrow) pxs_scanline(width, 1), threads));
        if (!splitter) return false;
        for (int32_t r = 0; r < rows && r < height; ++r) load(r, r);
        first = 0;
        return true;
    }
    bool hasWork() override { return current < height; }
    int32_t grain() override { return int32_t(8 + sizeof(SampleChannels)); }
    void rewind() override
    {
        current = 0;
        splitter->restart();
    }
    void next(void* record, int32_t thread) override
    {
        int32_t x = 0, y = 0;
        if (splitter->hasWork()) splitter->nextPixelFor(x, y, thread);
        const int32_t xy[2] = {x, current};
        unsigned char* r = static_cast<unsigned char*>(record);
        std::memcpy(r, xy, sizeof xy);
        std::memcpy(r + 8, &window[size_t(current - first)][size_t(x)], sizeof(SampleChannels));
        if (splitter->hasWork()) return;
        ++current;
        if (current < height) {
            // The oldest row becomes the newest; rows past the last are never loaded.
            if (first + rows < height) {
                // With 10 rows and a window of 4, finishing row 0 loads row 4 into slot 3, leaving
                // rows 1 to 4. Once first reaches 6 the window stays put, and current - first
                // walks through slots 0 to 3.
                std::rotate(window.begin(), window.begin() + 1, window.end());
                load(rows - 1, first + rows);
                ++first;
            }
            splitter->restart();
        }
        rowsDone.store(current, std::memory_order_relaxed);
    }
    std::atomic<int32_t> rowsDone{0};
    int32_t height = 0;

private:
    // Moves a row from the frame into the window. The cleared pixels then gather splats, so a row
    // must be loaded before any splat reaches it, and loading it twice would lose its first-pass
    // vectors.
    void load(int32_t slot, int32_t row)
    {
        std::vector<SampleChannels>& w = window[size_t(slot)];
        for (int32_t x = 0; x < width; ++x) {
            w[size_t(x)].layout = frame.layout;
            frame.getPixel(x, row, w[size_t(x)]);
            frame.setPixel(x, row, zero);
        }
    }
    bmp_multibuffers& frame;
    std::vector<std::vector<SampleChannels>> window;
    std::unique_ptr<pxs_thread_spliter> splitter;
    SampleChannels zero;
    int32_t width = 0, rows = 1, first = 0, current = 0;
};

// ---------------------------------------------------------------- routes

bool Antialiaser::renderAntialiased()
{
    RenderSettings* s = settings();
    Scene* scene = view.scene();
    if (!scene) return false;
    const int32_t mode = s ? s->imageSampler : 0;
    std::unique_ptr<PixelAntialiaser> aa(createPixelAntialiaser(
        mode, s ? s->imageSamplerMinSamples : 3, s ? s->imageSamplerMaxSamples : 1000,
        s ? s->imageSamplerDeviation : 0.01f, threads()));
    if (!aa) return fail("!!! Not enough memory for the antialiaser");
    // The antialiasers read the refinement bytes, the edge limits the
    // geometry of the first pass.
    if (!aa->isNone())
        view.createRenderBuffers(scene->edgeDetector.bufferFlags() | RenderBuffers::wantFlags |
                                 RenderBuffers::wantRefinement);
    if (!runPass(0)) return false;
    return antialiasWith(*aa);
}

bool Antialiaser::renderAntialiasedUndersampled(int32_t step)
{
    RenderSettings* s = settings();
    Scene* scene = view.scene();
    if (!scene) return false;
    dropOversamplers(pixelOversamplers);
    dropOversamplers(passOversamplers);
    const EdgeDetector& edges = scene->edgeDetector;
    const uint32_t flags = edges.underSampleThreshold > 0.0f
                               ? uint32_t(RenderBuffers::wantRefinement)
                               : edges.bufferFlags() | RenderBuffers::wantFlags | RenderBuffers::wantRefinement;
    const int32_t mode = s ? s->imageSampler : 0;
    std::unique_ptr<PixelAntialiaser> aa(createPixelAntialiaser(
        mode, s ? s->imageSamplerMinSamples : 3, s ? s->imageSamplerMaxSamples : 1000,
        s ? s->imageSamplerDeviation : 0.01f, threads()));
    if (!aa) return fail("!!! Not enough memory for the antialiaser");
    view.createRenderBuffers(flags);
    resetWeights(true);
    if (!runUndersampler(step, true, false, false, true)) return false;
    return antialiasWith(*aa);
}

bool Antialiaser::antialiasWith(PixelAntialiaser& aa)
{
    bmp_multibuffers* frame = view.outputBuffers();
    Scene* scene = view.scene();
    if (!frame || !scene) return false;
    if (aa.isNone()) return applyPixelFilter(0);
    stop.store(false);
    // Detection has to run before the feeder is initialised, while the frame still holds the whole
    // first pass.
    if (!scene->edgeDetector.detect(view, stop)) return false;
    if (PGTextStream* l = view.log()) l->print("*** Resampling edges.").endl(1);
    resetWeights(false);
    ensureSampleBuffer();
    if (!samples || !samples->filterSet()) return fail("!!! Cannot build the pixel filter");
    // Half the filter's support ahead, and one row more: a sample on its
    // pixel's lower border splats into the next row.
    const int32_t support = samples->filterSet()->support();
    // A support of 4 gives 4 rows: the current one, two for half the filter and one for the border
    // case.
    RowFeeder feeder(*frame, support / 2 + 2);
    aa.view = &view;
    aa.stop = &stop;
    aa.splat = [this](TraceState& st, float x, float y, const SampleChannels& v, float w) {
        splatTraced(st, x, y, v, w);
    };
    RenderBuffers* buffers = view.renderBuffers();
    std::vector<WorkerSample> vectors;
    auto setup = [&](int32_t started) {
        // The column splitter and the scratch vectors are both sized by the number of workers
        // started.
        if (!feeder.init(started)) return false;
        return makeWorkerSamples(vectors, started, frame->layout);
    };
    auto work = [&](int32_t t, TraceState& state, const unsigned char* record) {
        int32_t xy[2];
        std::memcpy(xy, record, sizeof xy);
        SampleChannels& v = vectors[size_t(t)];
        std::memcpy(static_cast<void*>(&v), record + 8, sizeof v);
        // Without a refinement buffer each pixel counts as unflagged and is splatted from its
        // first-pass vector.
        const uint8_t flag = buffers && buffers->refinement
                                 ? buffers->refinement[size_t(xy[1]) * size_t(buffers->width) + size_t(xy[0])]
                                 : 0;
        if (flag == 0) {
            if (validSample(v)) samples->addTargetedPixel(t, xy[0], xy[1], v, frame, weights);
            return;
        }
        beginPixelStream(state, xy[0], xy[1], streamAntialias);
        aa.antialiasPixel(xy[0], xy[1], v, state);
    };
    // Widened before multiplying, since 50000 x 50000 pixels would overflow 32 bits.
    const int64_t n = int64_t(frame->width()) * frame->height();
    if (!runRecords(&feeder, n, 0, work, setup)) return false;
    return normalize();
}
