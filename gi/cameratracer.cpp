// Camera tracing of the global maps: camera rays through the image in
// deposit mode; the photon-map surfaces they meet deposit what they gather.
#include <algorithm>
#include <cmath>

#include "core/samplechannels.h"
#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "gi/photonmap.h"
#include "gi/photontracer.h"

namespace {

// Photon indices 0, 10000, 20000 and so on draw a fresh random pair; the indices between step on
// from the pair before.
constexpr uint64_t kRestartEvery = 10000;

}  // namespace

LightMapBuilder::LightMapBuilder(PhotonMaps* h, PhotonScene* s, PhotonContext* c)
    : SinkedMapBuilder(h, c, kBuildGlobal), scene(s)
{
}

LightMapBuilder::~LightMapBuilder() = default;

// One worker's share of a pass. It sets up its own trace state and generator, then shoots camera
// rays until the run state drops to zero or below, or beginPhoton declines.
void LightMapBuilder::run(int worker)
{
    const int threads = context ? std::max(1, context->threadCount()) : 1;
    TraceState state;
    state.init(worker, 0);
    scene->bindState(state, worker);
    state.photonDeposits = holder;
    seedWorker(state, scene->randomSeedBase(), worker, threads);
    float sx = 1, sy = 1, ox = 0, oy = 0;
    if (!scene->cameraRegion(sx, sy, ox, oy)) return;
    const PhotonMapRecord& s = holder->photonSettings();
    uint32_t extra = 8u | 0x80u;
    if (s.globalBuildMode == 2) extra |= 0x80000u;

    uint64_t local = 0;
    float done = 0;
    float hx = 0, hy = 0;
    for (uint64_t n = 0; runState() > 0; ++n) {
        if (!beginPhoton(worker, n, local, done)) break;
        // Index 0 takes this branch, so the Halton steps never read the zeros hx and hy start
        // with.
        if (n % kRestartEvery == 0) {
            hx = state.generator.next();
            hy = state.generator.next();
        } else {
            hx = haltonNextBase2(state.generator, hx);
            hy = haltonNextBase3(state.generator, hy);
        }
        RayContextD ray;
        // A result that is not positive, NaN included, skips the index. The Halton pair has
        // already advanced, so the next index gets a new image position.
        if (!(scene->cameraRay(sx * hx + ox, sy * hy + oy, state, ray) > 0.0f)) continue;
        ray.rc.weight = s.cameraRayWeight;
        // The differentials flag is cleared last, so it is off even when cameraRay set it.
        ray.rc.flags = (ray.rc.flags | extra) & ~uint32_t(RC_DIFFERENTIALS);
        // The colour is not read afterwards; the ray is traced for the deposits made on the way,
        // which reach the maps through state.photonDeposits.
        Vec3f colour{0, 0, 0};
        ray.rc.traceColor(colour);
    }
    if (holder->sampleBuffer) holder->sampleBuffer->flushThread(state.threadIndex);
    progress(local);
}

int LightMapBuilder::tracePass()
{
    setupCounts();
    setTargetFlags();
    // The maps hold gathered irradiance and are read by their normalised mean.
    for (int i = 0; i < targetCount; ++i) targets[i]->flags |= kPhotonMapPrecomputed;
    const bool refine = (mode & kBuildRefine) != 0;
    if (PGTextStream* log = context ? context->log() : nullptr) {
        log->print("*** ").print(refine ? "Refining" : "Reverse tracing").print(" global photons ");
        if (refine) log->print(" (m=").printFloat(countRecord().extraSamples).print(")");
        log->endl(1);
    }
    const int threads = context ? std::max(1, context->threadCount()) : 1;
    // The calling thread does the whole pass as worker 0 when there is no group, just one thread,
    // or the group's run reports failure.
    if (!group || threads <= 1 || !group->run(this, threads)) run(0);
    if (context && runState() != 0) context->progress(1.0);
    // Zero makes tracePasses give up. A negative state would end the loop in run but still count
    // as a completed pass.
    return runState();
}

// Traces once to store photons, builds both trees, then traces again in refine mode to add to
// them. An early return of 0 leaves partly built maps for tracePhotonsFromCamera to clear.
int LightMapBuilder::tracePasses()
{
    float sx, sy, ox, oy;
    if (!scene->cameraRegion(sx, sy, ox, oy)) {
        if (PGTextStream* log = context ? context->log() : nullptr)
            log->print("!!! No camera to trace global photons from").endl(1);
        return 0;
    }
    prepareTargets();
    if (tracePass() == 0) return 0;
    if (!holder->buildTree(holder->global, requestedStored(), "global", context)) return 0;
    if (!holder->buildTree(holder->globalIndirect, requestedStored(), "indirect global", context)) return 0;
    // Every stored photon counts as one deposit before the refinement adds more.
    PPSetAccumulateCount one(1);
    holder->global.forEachPhoton(one);
    holder->globalIndirect.forEachPhoton(one);
    const uint64_t stored = storedAndDeposits();
    const uint64_t firstEmitted = emitted;
    if (stored > 0 && firstEmitted > 0) {
        // With 5000 stored from 20000 emitted the ratio is 0.25. If either count is zero the
        // refinement is skipped, yet the power is still scaled and the result is 1.
        ratio = float(double(stored) / double(firstEmitted));
        mode |= kBuildRefine;
        if (tracePass() == 0) return 0;
        if (emitted > 0) {
            PPAccumulateNormalize normalise;
            holder->global.forEachPhoton(normalise);
            holder->globalIndirect.forEachPhoton(normalise);
        }
    }
    const float power = holder->photonSettings().globalMultiplier;
    holder->global.scalePower(power);
    holder->globalIndirect.scalePower(power);
    return 1;
}

int PhotonMaps::tracePhotonsFromCamera(PhotonScene& scene, PhotonContext* context)
{
    int result;
    {
        LightMapBuilder builder(this, &scene, context);
        result = builder.tracePasses();
    }
    // A missing camera also ends here, so both maps are emptied in that case too.
    if (result == 0) {
        global.clear();
        globalIndirect.clear();
    }
    return result;
}
