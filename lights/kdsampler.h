// The light importance sampler: builds, once before rendering, a k-d space
// distribution over an emitter's two-dimensional sample domain by evaluating
// the emitter on adaptive grids, on several worker threads.
//
// The emitter is a light whose path-element operation 4 makes a vertex from
// two numbers in [0, 1) (read from the vertex context's u and v) and whose
// operation 0 gives the emission at that vertex; the value at a domain point
// is the mean of the emission's three channels.
//
// Order of use: construct with a LockedBlockList of the worker count, `setup`,
// `runBuild`, `sampleCell` on the root worker, then (when it answers true and
// a distribution is wanted) `build`; read the root statistics and counts.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/threads.h"
#include "lights/kd.h"

class Light;
struct TraceState;

// One trace state per worker slot, made on first use.
class LockedBlockList {
public:
    LockedBlockList() = default;
    ~LockedBlockList();
    LockedBlockList(const LockedBlockList&) = delete;
    LockedBlockList& operator=(const LockedBlockList&) = delete;

    bool init(int32_t count);
    // The slot's trace state, created for thread `index` when the slot is
    // empty; null outside the slots or without memory.
    TraceState* block(int32_t index);
    void destroy();

    std::mutex lock;
    int32_t count = 0;

private:
    std::vector<TraceState*> blocks;
};

struct KdSamplerSettings {
    int32_t reserved = 0;
    float energyPerSample = 0.3f;
    float splitThreshold = 0.03f;
    int32_t minimumGrid = 7;
};

// A grid of samples that the children of a cell read instead of evaluating
// again; counted under the sampler's grid lock.
class KdGrid {
public:
    KdGrid(std::mutex* l, const KdCell& b, int32_t c, int32_t r) : lock(l), box(b), columns(c), rows(r) {}
    void retain();
    // Deletes the grid when the count falls to 0 or below.
    void release();

    std::mutex* lock;
    KdCell box;
    int32_t refCount = 0;
    int32_t columns, rows;
    std::vector<float> values;  // row-major
};

class KdSamplerLight;

class KdSamplerLightThread : public EzTreeBuilder, public ez_runable, public KdSamplee {
public:
    KdSamplerLightThread(KdSamplerLight* root, int32_t depthBudget, bool triangle, KdGrid* grid);
    ~KdSamplerLightThread() override;

    // The emitter's mean at p; without single evaluation the mean of six
    // evaluations spread over the footprint (widened by 1.1).
    float value(const float p[2], const float footprint[2]) override;
    // Builds the node of the pending cell into the result slot, then reports done.
    void work() override;

    KdNode* buildNode(KdCell cell);
    KdNode* split(const KdCell& cell);

    KdSampleStore store;
    KdSamplerLight* root;
    TraceState* traceState = nullptr;
    KdGrid* grid;
    KdCell cell;
    KdNode** result = nullptr;
    int32_t depthBudget;
    bool triangle;

private:
    // The emitter's value at (u, v). The vertex's context carries a
    // differential block: with a footprint, its position and direction
    // differentials along each axis are measured over the footprint (the
    // edges of the patch the value stands for), else they are zero.
    float evaluate(float u, float v, const float* footprint = nullptr);
    // The grid's records over the cell; false when the cell spans 1.5 grid
    // cells or less on an axis.
    bool copyFromGrid(const KdCell& c, int32_t counts[2]);
};

class KdSamplerLight : public EzTreeBuilderRoot {
public:
    // The resample grids never hold more points than this, however bright
    // the emitter or small the energy per sample.
    static constexpr double kMaxGridPoints = 4194304.0;

    KdSamplerLight(LockedBlockList& list, EasyThreadsGroup* group, int32_t workers);
    ~KdSamplerLight() override;

    // The root worker for argument 0; otherwise a worker under the parent
    // worker the argument points at.
    EzTreeBuilder* createWorker(int slot, intptr_t parent) override;

    void setup(Light* samplee, const KdSamplerSettings& s, float measure, float aspect, int32_t rootWorkerIndex);
    // Starts the root worker; null when it cannot be made.
    KdSamplerLightThread* runBuild();
    // Samples the whole domain with about n points: whether it varies enough
    // to be worth a distribution.
    bool sampleCell(KdSamplerLightThread* worker, double n);
    // Builds the tree on the workers and finishes the distribution; true when
    // the total weight is positive.
    bool build(KdDistribution& out, bool immediate);

    // (n x aspect)^(1/2) and that / aspect, truncated, at least 1 each.
    void aspectCounts(double n, int32_t counts[2]) const;
    bool needResample(uint64_t k, double estimate, int32_t counts[2]) const;
    bool splitTest(const KdSampleStats& s, const KdCell& c) const;
    // The root grid's mean value (the power factor's mean).
    double rootMean() const;

    // Node and rectangle allocation under the trace-state list's lock.
    KdNode* newSplit(int32_t axis, float at);
    KdNode* newLeaf(const KdCell& c, float weight);

    LockedBlockList& traceStates;
    EasyThreadsGroup* group;
    KdSamplerSettings settings;
    KdBuildPools pools;
    std::mutex gridLock;
    Light* samplee = nullptr;
    int32_t rootCounts[2] = {1, 1};
    KdSampleStats rootStats;
    float measure = 1.0f;
    float aspect = 1.0f;
    int32_t rootWorkerIndex = 0;
    bool triangle = false;
    bool singleEvaluation = true;
};

// A sampler with its own one-slot trace-state list: every split is built inline.
struct KdOwnBlockList {
    LockedBlockList ownList;
};

class KdSamplerLightWithRoot : private KdOwnBlockList, public KdSamplerLight {
public:
    KdSamplerLightWithRoot();
};
