// What photon-map work needs of the render that runs it: the thread group,
// the log, the debug flags, progress and the user's break. The render view
// implements it; tests use small stand-ins.
#pragma once

#include <cstdint>

class EasyThreadsGroup;
class PGTextStream;
class PhotonMap;
struct PhotonRecord;
struct RayContext;
struct Vec3f;

class PhotonContext {
public:
    virtual ~PhotonContext();
    // The group that runs builder workers (null: everything on the caller).
    virtual EasyThreadsGroup* threadGroup() = 0;
    virtual int threadCount() = 0;
    // Where messages go (null: nowhere).
    virtual PGTextStream* log() = 0;
    virtual uint32_t debugFlags() = 0;
    // True to go on, false when the user asked to stop.
    virtual bool checkBreak() = 0;
    // Progress of a long pass, 0 to 1 (shown by worker 0 only).
    virtual void progress(double fraction);
    // A build starts or has finished on the group.
    virtual void buildStarts();
    virtual void buildEnds();
};

// Debug flag bit that turns on the "DBG " lines of the photon maps.
constexpr uint32_t kPhotonDebugLines = 1;
// Debug flag bit of the automatic filter report.
constexpr uint32_t kPhotonDebugAutophotons = 0x20;

// Where photon stores and deposits go while workers trace: the per-thread
// sample buffers, which apply them under their lock (PhotonMap::acceptPhoton,
// PhotonMap::acceptDeposit).
class PhotonSampleSink {
public:
    virtual ~PhotonSampleSink();
    virtual void addPhoton(int thread, PhotonMap* map, const PhotonRecord& photon) = 0;
    virtual void addDeposit(int thread, PhotonMap* map, PhotonRecord* cell, const Vec3f& power) = 0;
    // Projects a deposit onto the preview; true when a point was added.
    virtual bool addPreviewPoint(int thread, RayContext& rc, const Vec3f& position, const float colour[4]);
    // A worker is done: whatever it still holds reaches the maps.
    virtual void flushThread(int thread) { (void)thread; }
};
