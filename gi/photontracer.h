// Light tracing of the photon maps: workers emit photons from the scene's
// lights in proportion to their power, follow them through the scene and let
// the surfaces they meet deposit, scatter or absorb them.
#pragma once

#include <cstdint>
#include <mutex>

#include "gi/mapbuilder.h"
#include "gi/photoncontext.h"

class LightPowerTable;
struct LightList;

// What tracing needs of the scene: trace states bound to it, its lights and
// the seed base of its random numbers.
class PhotonScene {
public:
    virtual ~PhotonScene();
    // Binds a fresh state of the worker to the scene (tree, lights, background).
    virtual void bindState(TraceState& state, int worker) = 0;
    // Lights with positive power, picked in proportion to it.
    virtual const LightPowerTable& lightTable() = 0;
    // Every light of the scene (for the power sums).
    virtual const LightList* lights() = 0;
    virtual int32_t randomSeedBase() { return 0; }
};

// Stores and deposits applied at once under one lock: the sample sink of a
// build whose holder has none of its own.
class LockedPhotonSink final : public PhotonSampleSink {
public:
    void addPhoton(int thread, PhotonMap* map, const PhotonRecord& photon) override;
    void addDeposit(int thread, PhotonMap* map, PhotonRecord* cell, const Vec3f& power) override;
    // Photons plus deposits of the maps, read under the lock.
    uint64_t storedAndDeposits(PhotonMap* const* maps, int count) const;

private:
    mutable std::mutex lock_;
};

class PhotonMapBuilder final : public MapBuilder {
public:
    PhotonMapBuilder(PhotonMaps* holder, PhotonScene* scene, PhotonContext* context, uint32_t mode);
    ~PhotonMapBuilder() override;

    // Both passes, tree builds, analysis and scaling; 1 done, 0 failed.
    int tracePasses(const char* name);
    // One pass; answers the run state (0: stopped by the user).
    int tracePass(const char* name);
    void run(int worker) override;
    // Photons plus deposits, read under the lock the workers store under.
    uint64_t storedAndDeposits() const override;

    PhotonScene* scene;
    float traceablePower = 0;
    float simplifiedPower = 0;

private:
    // One photon from a light, by the light-sampled strategy.
    void emitLightSampled(TraceState& state, uint32_t flags);

    LockedPhotonSink ownSink_;
    PhotonSampleSink* previousSink_ = nullptr;
};
