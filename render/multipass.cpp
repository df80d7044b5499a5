// The total oversampling routes: every pixel's sub-samples in one pass,
// pass by pass (one sub-sample of every pixel per pass, all workers'
// oversamplers in the same state, the animated scene moved between sample
// times), and the subframes of the motion-blur mode.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cameras/camera.h"
#include "cameras/lensfilters.h"
#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "render/antialiaser.h"
#include "render/oversamplers.h"
#include "render/pixelorders.h"
#include "render/renderview.h"
#include "render/samplebuffer.h"
#include "render/samplerops.h"
#include "render/scene.h"

// Traces records over the whole frame on the workers. In the single-pass mode a worker runs a
// pixel's whole sub-sample loop before it takes the next record. In the multi-pass mode it traces
// only the one sub-sample the oversamplers currently stand at, and renderMultipass moves them on
// between calls.
bool Antialiaser::runOversamplePass(std::vector<image_oversampler*>& perThread, bool multiPassMode)
{
    bmp_multibuffers* frame = view.outputBuffers();
    if (!frame) return false;
    const int32_t* r = view.cameraSettings.region;
    std::vector<WorkerSample> vectors;
    const int32_t n = int32_t(perThread.size());
    // Refuses to start more workers than there are oversamplers, because work indexes perThread by
    // worker number. Each worker also gets its own sample storage, so filling it needs no lock.
    auto setup = [&](int32_t started) {
        if (started > n) return false;
        return makeWorkerSamples(vectors, started, frame->layout);
    };
    auto work = [&](int32_t t, TraceState& state, const unsigned char* record) {
        int32_t xy[2];
        std::memcpy(xy, record, sizeof xy);
        // The records cover the whole frame, so pixels outside the region are dropped here. The
        // upper bounds are exclusive: a region of 10, 20, 0, 5 keeps x from 10 to 19 and y from 0
        // to 4.
        if (xy[0] < r[0] || xy[0] >= r[1] || xy[1] < r[2] || xy[1] >= r[3]) return;
        image_oversampler& o = *perThread[size_t(t)];
        SampleChannels& v = vectors[size_t(t)];
        o.setPixel(xy[0], xy[1]);
        // The stream is named by the pixel and, in the multi-pass mode, by the pass number, so
        // that pass 3 does not draw pass 2's numbers again. The worker has no part in the name.
        beginPixelStream(state, xy[0], xy[1], multiPassMode ? streamPasses + streamPass : streamOversample);
        if (multiPassMode) {
            state.time = o.sampleTime();
            o.sample(state, v);
            return;
        }
        // The sample time has to be copied into the trace state before each sample, as next may
        // change it. The stop flag is read only after a sample, so a pixel once begun gets at
        // least one sub-sample.
        o.begin(state);
        do {
            state.time = o.sampleTime();
            o.sample(state, v);
        } while (o.next(state) && !stop.load(std::memory_order_relaxed));
    };
    // The width is widened before the product: 50000 by 50000 pixels would not fit 32 bits.
    return runRecords(nullptr, int64_t(frame->width()) * frame->height(), n, work, setup);
}

// The oversamplers live only for this call. They are dropped before the result of making them is
// looked at, so a set that was only partly made is released too.
bool Antialiaser::renderOversampled()
{
    resetWeights(true);
    std::vector<image_oversampler*> perThread;
    const bool made = makeOversamplers(perThread, threads());
    const bool ok = made && runOversamplePass(perThread, false);
    dropOversamplers(perThread);
    if (!made) return fail("!!! Not enough memory for the oversamplers");
    return ok;
}

// The undersampled form of the single pass. The oversamplers go into the member list and not a
// local one, since runUndersampler is handed no list.
bool Antialiaser::renderOversampledUndersampled(int32_t step)
{
    dropOversamplers(passOversamplers);
    if (!makeOversamplers(pixelOversamplers, threads())) {
        dropOversamplers(pixelOversamplers);
        return fail("!!! Not enough memory for the oversamplers");
    }
    view.createRenderBuffers(RenderBuffers::wantRefinement);
    prepareAccumulation();
    const bool ok = runUndersampler(step, true, false, false, true);
    dropOversamplers(pixelOversamplers);
    return ok;
}

namespace {
// Moves the animated scene to a new sample time; false ends the route.
bool moveScene(Scene& scene, AnimSceneSeam* anim, float t)
{
    // Without an animated scene nothing can be moved, so a caller that needs a new time gives up.
    if (!anim) return false;
    // Sample times are fractions of the blur length: time 0.5 with a length of 0.4 sets an offset
    // of 0.2.
    anim->setSubframeOffset(t * scene.motionBlurLength);
    return anim->updateFrame(&scene, 0) != 0;
}
}  // namespace

// Each round prepares the scene, traces one sub-sample of every pixel, folds the pass in with its
// weight, advances the first oversampler and moves the scene if the time changed. On this path the
// result is true only when the oversampler reports that no sub-sample is left; every other way out
// of the loop leaves it false.
bool Antialiaser::renderMultipass(AnimSceneSeam* anim)
{
    Scene* scene = view.scene();
    bmp_multibuffers* frame = view.outputBuffers();
    if (!scene || !frame) return false;
    dropOversamplers(passOversamplers);
    if (!makeOversamplers(passOversamplers, threads())) {
        dropOversamplers(passOversamplers);
        return fail("!!! Not enough memory for the oversamplers");
    }
    // An oversampler that cannot work pass by pass falls back to the single pass.
    // renderOversampled makes its own set, so this one is released first, and the frame is
    // normalised here whether or not the render succeeded.
    if (!passOversamplers[0]->supportsPasses()) {
        dropOversamplers(passOversamplers);
        const bool r = renderOversampled();
        normalize();
        return r;
    }
    prepareAccumulation();
    delete accumulationB;
    accumulationB = nullptr;
    frame->clearAll();
    // This state serves only the first oversampler's begin and next. The workers trace with states
    // of their own.
    TraceState first;
    initTraceStateForScene(first, *scene, 0);
    passOversamplers[0]->begin(first);
    // Every worker must stand at the same sub-sample, or the pixels of one pass would differ in
    // sample position and time. Only the first oversampler is advanced; the others copy it, here
    // and after every next.
    for (size_t t = 1; t < passOversamplers.size(); ++t) passOversamplers[t]->copyState(*passOversamplers[0]);
    // The scene counts as standing at time 0 on entry, so passes that stay at 0 cause no move.
    float lastTime = 0.0f;
    bool result = false;
    for (streamPass = 0;; ++streamPass) {
        if (!scene->renderInit(&view, Scene::initAll)) break;
        if (!runOversamplePass(passOversamplers, true)) break;
        // The weight belongs to the sub-sample just traced, so it has to be read before next moves
        // the oversampler on.
        foldPass(passOversamplers[0]->sampleWeight);
        if (!passOversamplers[0]->next(first)) {
            result = true;
            break;
        }
        for (size_t t = 1; t < passOversamplers.size(); ++t) passOversamplers[t]->copyState(*passOversamplers[0]);
        // Reached only when another pass follows, which then runs renderInit again.
        scene->exitRender(1);
        const float t = passOversamplers[0]->sampleTime();
        // An unchanged time skips both the move and the new camera, so oversamplers that never
        // vary the time run without an animated scene.
        if (t == lastTime) continue;
        if (!moveScene(*scene, anim, t)) break;
        // The update may have rebuilt the camera, so every oversampler is attached again before
        // the next pass.
        for (image_oversampler* o : passOversamplers) o->attachCamera(view);
        lastTime = t;
    }
    dropOversamplers(passOversamplers);
    return result;
}

// The multi-pass route with the undersampler as the tracer of each pass. It keeps a second buffer
// set for the length of the loop, and the frame takes its final content from there.
bool Antialiaser::renderMultipassUndersampled(AnimSceneSeam* anim, int32_t step)
{
    Scene* scene = view.scene();
    bmp_multibuffers* frame = view.outputBuffers();
    if (!scene || !frame) return false;
    dropOversamplers(pixelOversamplers);
    dropOversamplers(passOversamplers);
    if (!makeOversamplers(passOversamplers, threads())) {
        dropOversamplers(passOversamplers);
        return fail("!!! Not enough memory for the oversamplers");
    }
    if (!passOversamplers[0]->supportsPasses()) {
        dropOversamplers(passOversamplers);
        const bool ok = renderOversampledUndersampled(step);
        // The driver's fixed order for this route ends here: interpolated
        // pixels are added and the frame normalised as for the single pass.
        if (ok) addInterpolatedPixels();
        normalize();
        return ok;
    }
    TraceState first;
    initTraceStateForScene(first, *scene, 0);
    passOversamplers[0]->begin(first);
    for (size_t t = 1; t < passOversamplers.size(); ++t) passOversamplers[t]->copyState(*passOversamplers[0]);
    view.createRenderBuffers(RenderBuffers::wantRefinement);
    prepareAccumulation();
    delete accumulationB;
    accumulationB = new (std::nothrow) bmp_multibuffers();
    // The allocation does not throw, so a null pointer has to be tested before the layout is set
    // on it.
    if (!accumulationB || !accumulationB->setLayout(frame->layout)) {
        dropOversamplers(passOversamplers);
        return fail("!!! Not enough memory for the sampler");
    }
    accumulationB->setSize(frame->width(), frame->height());
    accumulationB->clearAll();
    // The flag must hold for the loop only. The loop is left by break alone, so the reset below is
    // always reached; a return added inside would leave the flag set.
    multipassUndersampling = true;
    bool firstPass = true, result = false;
    float lastTime = 0.0f;
    for (streamPass = 0;; ++streamPass) {
        // Kept in a member, where the undersampler can read it during the pass, and used again for
        // the fold. It is taken before next changes the oversampler's weight.
        passWeight = passOversamplers[0]->sampleWeight;
        if (!runUndersampler(step, firstPass, false, false, true)) break;
        foldPass(passWeight);
        if (!passOversamplers[0]->next(first)) {
            result = true;
            break;
        }
        for (size_t t = 1; t < passOversamplers.size(); ++t) passOversamplers[t]->copyState(*passOversamplers[0]);
        scene->exitRender(1);
        // Clears the refinement marks of the finished pass, so that the next one does not start
        // from them.
        if (RenderBuffers* b = view.renderBuffers()) b->fillRefinement(0);
        const float t = passOversamplers[0]->sampleTime();
        // Must come before the test of the time: a second pass at the same time would otherwise
        // run as a first pass again.
        firstPass = false;
        if (t == lastTime) continue;
        if (!moveScene(*scene, anim, t)) break;
        for (image_oversampler* o : passOversamplers) o->attachCamera(view);
        lastTime = t;
    }
    multipassUndersampling = false;
    dropOversamplers(passOversamplers);
    // Also runs after a pass failed, so the frame then still receives what the second buffer
    // holds.
    frame->takeFrom(*accumulationB);
    delete accumulationB;
    accumulationB = nullptr;
    return result;
}

namespace {
// The subframe's random order as a source whose rewind keeps the cursor:
// the pixels of one subframe are served in runs of the same permutation.
class ChunkSource final : public Farmable {
public:
    // Holds only a reference, so the order must outlive the source. In renderSubframes the order
    // is declared first and thus destroyed last.
    explicit ChunkSource(pxs_random& r) : order(r) {}
    bool hasWork() override { return order.hasWork(); }
    int32_t grain() override { return order.grain(); }
    void next(void* record, int32_t thread) override { order.next(record, thread); }
    void rewind() override {}

private:
    pxs_random& order;
};
}  // namespace

// Renders S subframes, each with one sample for every pixel of the region. A subframe's pixels are
// dealt in random order over K time steps, so neighbouring pixels show different moments, and each
// subframe is folded in with weight 1/S.
bool Antialiaser::renderSubframes(AnimSceneSeam* anim)
{
    Scene* scene = view.scene();
    bmp_multibuffers* frame = view.outputBuffers();
    RenderSettings* s = settings();
    if (!scene || !frame) return false;
    // Counts below 1 count as 1: one subframe, one time step.
    const int32_t S = std::min(std::max(1, s ? s->imageSamplerMinSamples : 1), maxPixelSamples);
    // Keeps S times K within maxPixelSamples: with a limit of 1000 and S = 16, K is at most 62.
    const int32_t K = std::min(std::max(1, s ? s->imageSamplerMaxSamples : 1), std::max(1, maxPixelSamples / S));
    prepareAccumulation();
    delete accumulationB;
    accumulationB = nullptr;
    frame->clearAll();
    const int32_t w = frame->width(), h = frame->height();
    std::unique_ptr<pxs_random> order(new (std::nothrow) pxs_random(w, h, 1.0f, 0, nullptr));
    if (!order || !order->valid()) return fail("!!! Not enough memory for the sampler");
    ChunkSource source(*order);
    const lens_filter* lens = view.cameraObject() ? view.cameraObject()->lens() : pinholeLens();
    if (!lens) lens = pinholeLens();
    const int64_t total = int64_t(w) * h;
    const int64_t E = int64_t(S) * K;
    // Rounded down; the last step takes the remainder. With 10 pixels and K = 4 the steps take 2,
    // 2, 2 and 4. With 3 pixels they take 0, 0, 0 and 3.
    const int64_t chunk = total / K;
    const int32_t* r = view.cameraSettings.region;
    std::vector<WorkerSample> vectors;
    auto setup = [&](int32_t started) {
        return makeWorkerSamples(vectors, started, frame->layout);
    };
    // The time step the samples of a chunk are taken at: what the moved scene
    // shows, and what everything keyed over the shutter (a light's motion
    // keys, motion-blurred triangles) reads from the trace state.
    float stepTime = 0.0f;
    auto work = [&](int32_t t, TraceState& state, const unsigned char* record) {
        int32_t xy[2];
        std::memcpy(xy, record, sizeof xy);
        if (xy[0] < r[0] || xy[0] >= r[1] || xy[1] < r[2] || xy[1] >= r[3]) return;
        // A pixel is sampled once per subframe, so the subframe number is enough to tell its
        // streams apart; the time step is not needed.
        beginPixelStream(state, xy[0], xy[1], streamSubframes + streamPass);
        state.time = stepTime;
        // The first number drawn places the sample in y and the second in x. Changing the order
        // changes the picture's noise.
        const float u1 = state.generator.next(), u2 = state.generator.next();
        const float px = insidePixel(xy[0], u2), py = insidePixel(xy[1], u1);
        float lensPos[2] = {0, 0}, lensColour[3] = {1, 1, 1};
        lens->sampleLens(state.generator, lensPos, lensColour);
        SampleChannels& v = vectors[size_t(t)];
        // The trace gets the mean lens colour over S as its weight: a colour of 1, 0.5, 0 with S =
        // 4 gives 0.125. The colour itself is multiplied in only after the trace.
        traceImageSample(view, state, px, py, lensPos, (lensColour[0] + lensColour[1] + lensColour[2]) / 3.0f / float(S),
                         v);
        // A sample that fails the test adds nothing, neither colour nor weight, to the frame.
        if (!validSample(v)) return;
        v.multiplyColour(Vec3f{lensColour[0], lensColour[1], lensColour[2]});
        splatTraced(state, px, py, v, 1.0f);
    };
    float previous = 0.0f;
    for (int32_t sub = 0; sub < S; ++sub) {
        streamPass = uint32_t(sub);
        int64_t served = 0;
        for (int32_t i = 0; i < K; ++i) {
            const int64_t index = i + int64_t(sub) * K;
            // Steps are numbered on through the subframes and spread from 0 to 1 inclusive. S = 2
            // and K = 3 give 0, 0.2, 0.4 in the first subframe and 0.6, 0.8, 1 in the second. A
            // single step stays at 0, which avoids dividing by zero.
            const float time = E > 1 ? float(index) / float(E - 1) : 0.0f;
            stepTime = time;
            // The first step has time 0 and equals previous, so it renders the scene as the caller
            // prepared it.
            if (time != previous) {
                if (PGTextStream* l = view.log())
                    l->print("*** Subframe ").printInt32(int32_t(index + 1)).print("/").printInt32(int32_t(E)).endl(1);
                // Without an animated scene only a frame without motion blur
                // can go on: nothing in it moves.
                if (anim || scene->motionBlurLength > 0.0f) {
                    if (!moveScene(*scene, anim, time)) return false;
                    // The update rebuilds what moved (objects, lights, the
                    // camera): the octrees and the light lists are made
                    // again from them, and the samples look through the
                    // new camera. The GI structures stay.
                    if (!scene->prepare(Scene::initGeometry | Scene::initLights)) return false;
                    view.prepareShaderNode();
                    // The worker function captures lens by reference, so setting it here is enough
                    // for the next chunk; the pointer from before the update may belong to a
                    // camera that is gone.
                    lens = view.cameraObject() ? view.cameraObject()->lens() : nullptr;
                    if (!lens) lens = pinholeLens();
                }
                previous = time;
            }
            const int64_t left = total - served;
            const int64_t take = i == K - 1 ? left : std::min(chunk, left);
            order->setRemaining(take);
            served += take;
            if (take > 0 && !runRecords(&source, take, 0, work, setup)) return false;
        }
        // S folds of 1/S add up to a full weight of 1.
        foldPass(1.0f / float(S));
        // The source's rewind does nothing, so the order is restarted here, once all its pixels
        // were served.
        order->restart();
    }
    return true;
}

// ---------------------------------------------------------------- prerender

bool Antialiaser::prerender(float density, int32_t passes, float growth, PrerenderCache* cache)
{
    // Written as a negated comparison so that a NaN density, like zero or a negative one, means
    // there is nothing to do.
    if (!(density > 0.0f)) return true;
    // Density is samples per pixel and the divisor the grid spacing, rounded up: 0.25 gives 2, 0.1
    // gives 4 (from 3.16), and 1 or more gives 1.
    const int32_t divisor = int32_t(std::ceil(std::sqrt(1.0 / double(density))));
    return prerenderGrid(std::max(1, divisor), passes, growth, cache);
}

// Runs up to the given number of passes over a grid of spacing a, and stops early, still with
// success, when a pass adds too few new cache samples.
bool Antialiaser::prerenderGrid(int32_t a, int32_t passes, float growth, PrerenderCache* cache)
{
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    // Counts the grid points including the one at 0: a width of 10 with spacing 4 has the points
    // 0, 4 and 8, so 3 columns.
    const int32_t cols = w > 0 ? (w - 1) / a + 1 : 0, rows = h > 0 ? (h - 1) / a + 1 : 0;
    if (PGTextStream* l = view.log())
        l->print("*** Prerendering in progress div=").printInt32(a).print(" (").printInt32(cols).print("x")
            .printInt32(rows).print(")").endl(1);
    // The prerender runs before the frame is prepared: the passes need the
    // view's buffers (the frame preparation makes them anew).
    if (!view.outputBuffers()) {
        RenderSettings* s = settings();
        view.createOutputBuffers(RenderView::frameBufferMask(s));
        if (!view.outputBuffers()) return fail("!!! Not enough memory for the sampler");
    }
    // Clears the member on every return below, so the cache pointer does not stay behind after the
    // call.
    struct Active {
        Antialiaser& a;
        ~Active() { a.prerenderCache = nullptr; }
    } active{*this};
    prerenderCache = cache;
    const int64_t f = cache ? cache->sampleCount() : 0;
    if (cache) cache->setPassStatistic(3.4028235e38f);
    // At spacing 1 the first pass is not jittered; from the second pass on jitter is always on.
    bool jitter = a > 1;
    for (int32_t i = 1; i <= passes; ++i) {
        if (cache) cache->resetPassCounters();
        const int64_t before = cache ? cache->sampleCount() : 0;
        prerenderPassNumber = i;
        if (!prerenderPass(a, jitter)) return false;
        bool stopHere = false;
        if (passes > 1) {
            const int64_t after = cache ? cache->sampleCount() : 0;
            std::string line = "*** FG pass " + std::to_string(i) + "/" + std::to_string(passes) +
                               " samples=" + std::to_string(after) + " frame=" + std::to_string(after - f) +
                               " new=" + std::to_string(after - before);
            // Compares this pass with all the earlier ones together. Starting at 100 samples, with
            // 300 after the first pass and 350 after the second, the growth is 50 / 200 = 0.25.
            // The first pass has nothing to compare with, and the test also keeps the divisor from
            // being zero.
            if (before != f) {
                const double g = double(after - before) / double(before - f);
                line += " growth=" + std::to_string(int64_t(g * 100.0)) + "%";
                stopHere = g < double(growth);
            }
            if (PGTextStream* l = view.log()) l->print(line.c_str()).endl(1);
        }
        if (stopHere) break;
        jitter = true;
        if (cache) cache->updatePassStatistic();
    }
    return true;
}

// Runs one pass either through the undersampler as a single stage or as a series of grids from
// coarse to fine. Each stage stands between beginPass and endPass.
bool Antialiaser::prerenderPass(int32_t a, bool jitter)
{
    // Each stage of the pass is staged in the cache: what its samples add is
    // stored at its end, in frame order.
    PrerenderCache* cache = prerenderCache;
    const int32_t workers = std::max(1, threads());
    RenderSettings* s = settings();
    if (s && s->undersamplePrerender) {
        view.createRenderBuffers(RenderBuffers::wantRefinement);
        if (cache) cache->beginPass(workers);
        const bool ok = runUndersampler(a, true, true, jitter, false);
        // The stage is closed even when the undersampler failed, and failing to store its entries
        // is reported ahead of that.
        const bool kept = !cache || cache->endPass();
        view.createRenderBuffers(0);
        if (!kept) return fail("!!! Not enough memory for the irradiance cache's new entries");
        return ok;
    }
    // Coarse to fine: a stage sees the records of the stages before it, so
    // the finer grid points compute records only where the coarser ones left
    // the cache without cover. The coarsest stage keeps 8 points a side.
    const int32_t w = view.cameraSettings.currentWidth, h = view.cameraSettings.currentHeight;
    // The shorter side of the grid decides the number of stages. With 100 points the halvings give
    // 50, 25, 12 and then 6, which is below 8, so top is 3 and four stages run. Below 16 points
    // only the full grid runs.
    const int32_t side = std::min(w > 0 ? (w - 1) / a + 1 : 0, h > 0 ? (h - 1) / a + 1 : 0);
    int32_t top = 0;
    while (top < 16 && (side >> (top + 1)) >= 8) ++top;
    for (int32_t level = top; level >= 0; --level) {
        if (cache) cache->beginPass(workers);
        const bool ok = runSimple(a, jitter, true, false, 0, level, top);
        // Ends the stage before the result of the run is tested, so a failed or stopped run does
        // not leave it open.
        if (cache && !cache->endPass()) return fail("!!! Not enough memory for the irradiance cache's new entries");
        if (!ok) return false;
    }
    return true;
}
