// The irradiance cache of final gathering: irradiance records with their
// validity radius and rotation and translation gradients, kept in an octree
// over the scene's bounding cube. Shading asks for an interpolated value at a
// point and normal; where no record covers the point the gradient gatherer
// computes a new one and inserts it.
//
// Conventions:
// - Irradiance is kept in radiance units (irradiance / pi), like the
//   gatherers' results.
// - A record's depth follows from its radius alone; the tree is never
//   rebalanced, and records and nodes are freed only all at once.
// - Readers take their thread's slot of the tree lock (a thread index below
//   0 reads without it); insertions and blends take the writer side.
// - The lock-free rule: readers go without the lock only while no other
//   thread can write. `fg gradientsFlags` value 8 (the single-threaded tree)
//   drops the reader lock only for a render of one thread; `init` decides it
//   from the render's thread count, and a render of several threads keeps the
//   lock whatever the flag says (unlocked readers would walk lists and nodes
//   that another worker's insertion is linking). Settings changed after
//   `init` do not turn the lock off.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/gisettings.h"
#include "core/pool.h"
#include "core/threads.h"
#include "core/vecmath.h"

class cext_stream;
class PGTextStream;
struct RayContext;
struct RayDifferentials;

constexpr float kIllumLargest = giSettingsLargestFloat;

enum : int32_t {
    kIllumGradients = 1, kIllumComputeOrdinary = 2, kIllumComputeRefine = 4, kIllumSingleThreaded = 8
};

struct illumdata {
    Vec3f position;
    Vec3f normal;
    Vec3f rot[3];    // rotation gradients of red, green, blue
    Vec3f trans[3];  // translation gradients of red, green, blue
    Vec3f irradiance;
    illumdata* next;
    float R;
    float Rpow;
    float blendWeight;
};

struct ioctreenode {
    Vec3f centre;
    float side;  // the full edge of the cube
    ioctreenode* child[8];
    illumdata* records;
};

class IllumTree;

// What a staged pass keeps for its end: a new record with the query it was
// made at, or a contrast measurement; key and sequence give the order in
// which they are applied (the sample that made them, then its order within
// that sample).
struct IllumStaged {
    uint64_t key = 0;
    uint32_t sequence = 0;
    bool isRecord = false;
    float contrast = 0.0f;
    illumdata record{};
    Vec3f point{0, 0, 0}, normal{0, 0, 1}, working{0, 0, 1};
};

// The four distances of the settings as the tree uses them (scaled at prerender).
struct IllumLimits {
    float backgroundHit = kIllumLargest;
    float maxRadius = 100.0f;
    float minRadius = 0.0f;
    float corner = 0.0f;
    bool write(cext_stream& s) const;
    bool read(cext_stream& s);
};

// A query of the tree: what every policy shares. The point and normals are
// copies, so that a search needs no ray context.
class ioctree_search_base {
public:
    virtual ~ioctree_search_base() = default;
    virtual void search(int thread) = 0;
    virtual void reset() = 0;

    void setQuery(const Vec3f& p, const Vec3f& shadingNormal, const Vec3f& workingNormal)
    {
        point = p, normal = shadingNormal, working = workingNormal;
    }
    void setQuery(const RayContext& rc);
    void resetBase()
    {
        W = C = 0.0f;
        sizeLimit = kIllumLargest;
    }
    // How far a record of radius R reaches. A tolerance above 1 widens the
    // reach (the blur), but not past the tolerance times `scale`, the size
    // of the detail at the query: a record from a slowly changing region
    // would otherwise carry its value deep into a quickly changing one (a
    // shadow, a corner), where the records are small, and brighten or darken
    // it. Between two records (`pairwise`) the reach is the tolerance times
    // the smaller radius, the same both ways.
    float reach(float R) const
    {
        if (!(scale > 0.0f)) return R * tolerance;
        const float widened = tolerance * std::min(R, scale);
        return pairwise ? widened : std::max(R, widened);
    }
    // The record test: false when the record does not reach the query; else
    // its offset d (query minus record), reduced distance and angle weight.
    bool test(const illumdata& r, float Rt, float maxAngle, float& dist, float& a, Vec3f& d) const;

    float radius = 0.0f, radiusPow = 0.0f;
    Vec3f footprint{0, 0, 0};
    float offset = 0.0f;
    float margin = 0.0f;
    float sizeLimit = kIllumLargest;
    float maxAngle = 0.0f;
    float tolerance = 1.0f;
    // The detail size that bounds a widened reach (0: none); see reach().
    float scale = 0.0f;
    bool pairwise = false;
    float W = 0.0f, C = 0.0f;
    Vec3f point{0, 0, 0}, normal{0, 0, 1}, working{0, 0, 1};
    IllumTree* tree = nullptr;
};

// Per accepted record with weight w: what each policy accumulates.
struct ioctree_fast {
    Vec3f sum{0, 0, 0};
    void clear() { sum = Vec3f{0, 0, 0}; }
    void accept(const ioctree_search_base&, const illumdata& r, float w, const Vec3f&) { sum += w * r.irradiance; }
};

struct ioctree_gradint {
    Vec3f sum{0, 0, 0};
    void clear() { sum = Vec3f{0, 0, 0}; }
    void accept(const ioctree_search_base& s, const illumdata& r, float w, const Vec3f& d);
};

struct ioctree_gradint_gradient {
    Vec3f sum{0, 0, 0};
    Vec3f rot[3]{}, trans[3]{};   // zero: a search adds to them without clearing first
    void clear()
    {
        sum = Vec3f{0, 0, 0};
        for (int c = 0; c < 3; ++c) rot[c] = trans[c] = Vec3f{0, 0, 0};
    }
    void accept(const ioctree_search_base&, const illumdata& r, float w, const Vec3f&)
    {
        sum += w * r.irradiance;
        for (int c = 0; c < 3; ++c) rot[c] += w * r.rot[c], trans[c] += w * r.trans[c];
    }
};

// The accumulator holds the new record; accepted records are blended towards it.
struct ioctree_updt_gradint_gradient : ioctree_gradint_gradient {};

struct ioctree_best2 {
    Vec3f lo{kIllumLargest, kIllumLargest, kIllumLargest}, hi{0, 0, 0}, best{0, 0, 0};
    float bestWeight = 0.0f;
    void clear()
    {
        lo = Vec3f{kIllumLargest, kIllumLargest, kIllumLargest};
        hi = best = Vec3f{0, 0, 0};
        bestWeight = 0.0f;
    }
    void accept(const ioctree_search_base&, const illumdata& r, float w, const Vec3f&);
};

template <class Policy>
class ioctree_search : public ioctree_search_base, public Policy {
public:
    explicit ioctree_search(IllumTree* t) { tree = t; }
    void search(int thread) override;
    void reset() override
    {
        resetBase();
        Policy::clear();
    }
    // The per-node visit with the record test; the caller holds what lock it needs.
    void visit(const ioctreenode* node);
};

// The update search: blends the new record held in the accumulator into its neighbours.
class ioctree_update_search : public ioctree_search<ioctree_updt_gradint_gradient> {
public:
    using ioctree_search<ioctree_updt_gradint_gradient>::ioctree_search;
    // Runs from the root; the caller holds the writer side.
    void blendFromRoot();

private:
    void blendVisit(ioctreenode* node);
};

class IllumTree {
public:
    explicit IllumTree(const FinalGatherSettings* settings);
    IllumTree(const IllumTree& other);
    ~IllumTree();
    IllumTree& operator=(const IllumTree&) = delete;

    // Render initialisation: the cube from the scene's bounding box, the lock
    // for `threads` readers (made again when a render has more threads than
    // it has slots), then a rebuild when the cube moved or a reset without a
    // root. Returns 0.
    int init(const Box3f& sceneBox, int threads, PGTextStream* debugLog = nullptr);
    // The limits from the settings, scaled by the scale mode: g is the global
    // map's filter size and p the precached map's.
    void scaleLimits(float globalFilter, float precachedFilter);
    void exit();
    void reset();
    void rebuild();

    illumdata* allocateRecord();
    // The caller holds the writer side.
    void insert(illumdata* record);
    // Allocates a copy and inserts it under the writer side.
    bool insertCopy(const illumdata& record);
    std::unique_ptr<IllumTree> clone() const;
    void ensureSecondTree();

    // The lookup with footprint widening; true when the coverage passed the
    // minimum weight (else C is 0). contextFlags: 0x8000 differentials, 0x20
    // further passes; d the differentials (may be null without 0x8000).
    bool lookup(ioctree_search_base& search, int thread, uint32_t contextFlags, const RayDifferentials* d);
    bool lookup(RayContext& rc, ioctree_search_base& search, int thread);
    // The missing-record blur: the nearest record decides how far to look.
    void fallbackSearch(ioctree_search<ioctree_gradint>& search, int thread);

    void readLock(int thread);
    void readUnlock(int thread);
    void writeLock();
    void writeUnlock();
    // Readers take no lock: value 8 of the flags and a render of one thread
    // at the last `init` (the lock-free rule above).
    bool singleThreaded() const { return lockFree_; }
    // Test hook: runs in every search, under the reader's lock, after the
    // search has taken the root it walks.
    void (*afterSearchStart)(IllumTree& tree) = nullptr;

    // Contrast statistics of a final-gathering pass. While staging, a
    // measurement of a worker thread waits for the end of the pass.
    void addContrast(float d, int thread = -1);
    void clearContrasts();
    void updateThreshold();

    // Staged passes: the tree stays as it is while `threads` workers run a
    // pass; what they would add waits in per-thread lists, keyed by the
    // sample each worker announces, and is handed back in key order at the
    // end, so that the records a pass adds and their order do not depend on
    // how the samples were spread over the threads.
    void beginStaging(int threads);
    bool staging() const { return staging_; }
    void stageKey(int thread, uint64_t key);
    // False when the thread has no list (the caller stores at once).
    bool stageRecord(int thread, const illumdata& record, const Vec3f& point, const Vec3f& normal,
                     const Vec3f& working);
    // Ends staging: everything staged, in key and sequence order. False
    // when memory for the list ran out: the refusal (memlimit) says how much
    // was asked for, and nothing staged is kept.
    bool endStaging(std::vector<IllumStaged>& all);

    bool writeHunk(cext_stream& s) const;
    // Reads at most `size` bytes of payload; false (with an empty tree) on
    // any breach of the payload or the stream.
    bool readHunk(cext_stream& s, uint64_t size);
    bool writeTrees(cext_stream& s) const;
    bool readTrees(cext_stream& s, uint64_t size);
    void printStatistics(PGTextStream& out) const;

    size_t recordCount() const { return records_.count(); }
    ioctreenode* root() const { return root_; }
    IllumTree* second() const { return second_.get(); }
    const Box3f& cube() const { return cube_; }
    // Sets the cube (made cubic) without resetting.
    void setCube(const Box3f& box);

    float rootHalf = 0.0f;
    const FinalGatherSettings* settings;
    IllumLimits limits;
    uint32_t flags = 0;  // 1: prerender has run
    float threshold = kIllumLargest;
    int32_t contrastCount = 0;
    float contrastMax = 0.0f, contrastSum = 0.0f;
    void* frameWindow = nullptr;

private:
    ioctreenode* newNode(const Vec3f& centre, float side);
    // The reader lock with at least `threads` slots (none in single-threaded mode).
    void makeGate(int threads);
    bool writeNode(cext_stream& s, const ioctreenode* n) const;
    bool readNode(cext_stream& s, ioctreenode* n, uint64_t& left, int depth);

    MultiAllocator<ioctreenode> nodes_{4096, 32, 8};
    MultiAllocator<illumdata> records_{4096, 32, 8};
    std::unique_ptr<IllumTree> second_;
    Box3f cube_{};
    std::unique_ptr<ReadWriteGate> gate_;
    int gateSlots_ = 0;
    bool lockFree_ = false;
    std::mutex writer_, allocate_, stats_;
    ioctreenode* root_ = nullptr;
    // One list per worker, written only by its worker during a pass.
    struct StageList {
        std::vector<IllumStaged> items;
        uint64_t key = 0;
        uint32_t sequence = 0;
    };
    std::vector<StageList> staged_;
    bool staging_ = false;
    bool stageEntry(int thread, IllumStaged& item);
};

// The policies' searches instantiated in illumtree.cpp.
extern template class ioctree_search<ioctree_fast>;
extern template class ioctree_search<ioctree_gradint>;
extern template class ioctree_search<ioctree_gradint_gradient>;
extern template class ioctree_search<ioctree_updt_gradint_gradient>;
extern template class ioctree_search<ioctree_best2>;
