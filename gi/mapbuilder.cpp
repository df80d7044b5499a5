// The counting side of photon-map builds.
#include "gi/mapbuilder.h"

#include <cmath>

#include "geometry/raycontext.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"

// Runs the bookkeeping of a photon build: which maps receive photons, how many are wanted, when to
// stop and how stored power is normalised. The mode bits choose the global pair of maps or the
// single caustics map, and the other methods loop over that choice. setupCounts must run before
// workers call beginPhoton, since it resets the shared emitted count that progress adds to under
// the lock; scaleTargets divides by that count afterwards.
MapBuilder::MapBuilder(EasyThreadsGroup* g, PhotonMaps* h, PhotonContext* c, uint32_t m)
    : group(g), holder(h), context(c), mode(m)
{
    if (mode & kBuildGlobal) {
        targets[0] = &holder->global;
        targets[1] = &holder->globalIndirect;
        targetCount = 2;
    } else {
        targets[0] = &holder->caustics;
        targetCount = 1;
    }
}

MapBuilder::~MapBuilder() = default;

const PhotonBuildSettings& MapBuilder::countRecord() const
{
    const PhotonMapRecord& s = holder->photonSettings();
    return (mode & kBuildGlobal) ? s.globalBuild : s.causticsBuild;
}

float MapBuilder::powerMultiplier() const
{
    const PhotonMapRecord& s = holder->photonSettings();
    return (mode & kBuildGlobal) ? s.globalMultiplier : s.causticsMultiplier;
}

uint64_t MapBuilder::storedAndDeposits() const
{
    uint64_t n = 0;
    for (int i = 0; i < targetCount; ++i) n += targets[i]->photonCount + targets[i]->depositCount;
    return n;
}

void MapBuilder::prepareTargets()
{
    for (int i = 0; i < targetCount; ++i) targets[i]->prepareForTracing();
}

void MapBuilder::setupCounts()
{
    const PhotonBuildSettings& c = countRecord();
    // The sign selects what is counted: -5000 aims for 5000 stored photons and deposits, 5000 for
    // emitted photons.
    receivedMode = c.photons < 0;
    const double total = std::fabs(c.photons);
    if ((mode & kBuildRefine) && ratio > 0) {
        target = uint64_t(double(c.extraSamples) * total);
        start = receivedMode ? storedAndDeposits() : uint64_t(total);
    } else {
        start = 0;
        target = uint64_t(total);
    }
    emitted = 0;
    runState_.store(1);
    if (context) context->progress(-1);
}

float MapBuilder::progress(uint64_t& local)
{
    uint64_t count;
    {
        std::lock_guard<std::mutex> lk(lock);
        emitted += local;
        local = 0;
        count = emitted;
    }
    // Handles an empty goal before the unsigned subtraction below, which would otherwise divide by
    // zero or wrap.
    if (start >= target) return 1;
    double done = double(count);
    // Received mode also ends a pass whose photons are emitted but rarely stored.
    if (receivedMode) done = double(count) * double(holder->photonSettings().receivedMinHitRatio) + double(storedAndDeposits());
    // With start 0, target 1000 and a hit ratio of 0.01, 20000 emitted and 300 stored give (200 +
    // 300) / 1000 = 0.5.
    return float((done - double(start)) / double(target - start));
}

bool MapBuilder::beginPhoton(int worker, uint64_t n, uint64_t& local, float& done)
{
    constexpr uint64_t kProgressEvery = 257;
    constexpr uint64_t kBreakEvery = 101;
    // Batching keeps workers off the lock for most photons. Since n = 0 also passes, a zero target
    // stops before anything is emitted.
    if (n % kProgressEvery == 0) {
        done = progress(local);
        if (done >= 1) {
            reachTarget();
            return false;
        }
    }
    ++local;
    // Only worker 0 talks to the context, and it reports the value of its last progress call.
    if (worker == 0 && n % kBreakEvery == 0 && context) {
        if (!context->checkBreak()) {
            setRunState(0);
            return false;
        }
        context->progress(done);
    }
    return true;
}

void MapBuilder::seedWorker(TraceState& state, int32_t seedBase, int32_t worker, int32_t threads) const
{
    int32_t n = seedBase + worker;
    // Shifts refinement past the first pass's seeds: base 10 with 4 threads uses 10 to 13, then 14
    // to 17.
    if (mode & kBuildRefine) n += threads;
    seedGenerator(state.generator, n);
}

void MapBuilder::setTargetFlags()
{
    const bool preview = holder->photonSettings().showPhotonPreview != 0;
    for (int i = 0; i < targetCount; ++i) {
        uint32_t& f = targets[i]->flags;
        // Clears these bits first so that none survives from an earlier build; other flags stay.
        f &= ~uint32_t(kPhotonMapPrecomputed | kPhotonMapPreview | kPhotonMapRefine);
        if (preview) f |= kPhotonMapPreview;
        if (mode & kBuildRefine) f |= kPhotonMapRefine;
    }
}

float MapBuilder::scaleTargets(uint64_t firstPassEmitted)
{
    const uint64_t all = emitted + firstPassEmitted;
    // Nothing emitted means no divisor, so the maps stay unscaled.
    if (all == 0) return 0;
    const float s = powerMultiplier() / float(all);
    for (int i = 0; i < targetCount; ++i) targets[i]->scalePower(s);
    return s;
}
