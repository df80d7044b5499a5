// The counting side of a photon-map build: how many photons a pass traces,
// how far it has got, when it stops, and how its workers are seeded.
//
// Workers add their emitted photons in batches (progress); the run state is
// shared by every worker and the waiting thread: 1 running, 0 stopped by the
// user, -1 target reached. Work goes on while it is above 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/threads.h"
#include "gi/photonsettings.h"

class PhotonMap;
class PhotonMaps;
class PhotonContext;
struct TraceState;

// Mode flag bits of a build.
enum : uint32_t {
    kBuildCaustics = 1,
    kBuildGlobal = 2,
    kBuildRefine = 0x100,
};

class MapBuilder : public ez_runable {
public:
    MapBuilder(EasyThreadsGroup* group, PhotonMaps* holder, PhotonContext* context, uint32_t mode);
    ~MapBuilder() override;
    MapBuilder(const MapBuilder&) = delete;
    MapBuilder& operator=(const MapBuilder&) = delete;

    // The build record of the family being built: a negative photon count
    // counts photons received by the maps instead of emitted ones; the extra
    // samples size the refinement pass.
    const PhotonBuildSettings& countRecord() const;
    // The power multiplier of the family being built.
    float powerMultiplier() const;
    // Photons plus deposits of every target.
    virtual uint64_t storedAndDeposits() const;
    // Empties every target's node pool and drops its tree.
    void prepareTargets();
    // Counts for the next pass.
    void setupCounts();
    // Adds a worker's local count (which it zeroes); answers the pass's
    // progress, 1 or more once the target is reached.
    float progress(uint64_t& local);
    // The bookkeeping before a worker's photon n (counted in local): every
    // so many photons the pass's progress (done), and from worker 0 the
    // user's break and the progress line. False: the worker stops, because
    // the target is reached or the user broke off.
    bool beginPhoton(int worker, uint64_t n, uint64_t& local, float& done);
    // Every worker draws its own numbers, different again in a refinement pass.
    void seedWorker(TraceState& state, int32_t seedBase, int32_t worker, int32_t threads) const;
    // Map flags of a pass: bit 2 cleared, bit 1 the photon preview, bit 3 the refinement.
    void setTargetFlags();
    // The stored photons a pass asked for, which the tree build's line sets
    // its count against; 0 when the pass counted emitted photons (each may
    // be stored at several bounces, so no share of them means anything).
    double requestedStored() const { return receivedMode ? double(target) : 0.0; }
    // Scales every target by the power multiplier over all emitted photons.
    float scaleTargets(uint64_t firstPassEmitted);

    int8_t runState() const { return runState_.load(); }
    void setRunState(int8_t s) { runState_.store(s); }
    // Target reached: ends a running pass, never undoes a user's stop.
    void reachTarget()
    {
        int8_t running = 1;
        runState_.compare_exchange_strong(running, -1);
    }

    EasyThreadsGroup* group;
    PhotonMaps* holder;
    PhotonContext* context;
    std::mutex lock;
    uint64_t target = 0;
    uint64_t start = 0;
    uint64_t emitted = 0;
    PhotonMap* targets[2] = {nullptr, nullptr};
    int targetCount = 0;
    uint32_t mode;
    float ratio = 0;
    bool receivedMode = false;

private:
    std::atomic<int8_t> runState_{1};
};
