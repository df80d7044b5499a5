// Photon maps: photon records in blocks, the k-d tree over them, and the
// lookups and estimates shading asks of them.
//
// A photon record doubles as a leaf of the tree; inner nodes come from the
// map's node pool. Both start with one byte, and bit 3 of it tells a leaf (8)
// from an inner node (its split axis 0..2). After a build every leaf's link
// holds the address of the parent's slot that points at it, so a leaf can be
// moved and its parent re-pointed.
//
// Photons are appended only under the sample-buffer lock; the tree is read by
// many threads at once and never changes while lookups run.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pool.h"
#include "core/vecmath.h"
#include "gi/emittertable.h"
#include "gi/photonsettings.h"
#include "raytrace/photondeposits.h"

class PhotonMaps;
class ObjectHolder;
struct KdSamplerSettings;
class PhotonContext;
class PhotonScene;
class PhotonSampleSink;
class PGTextStream;
class cext_stream;
class cext_object;
struct RayContext;
struct RanmarGenerator;
struct PhotonPickerElement;

// Shows photon deposits while workers trace them; called from every worker.
class PhotonPreviewPoints {
public:
    virtual ~PhotonPreviewPoints() = default;
    // True when the point was shown.
    virtual bool addPoint(const Vec3f& position, const float colour[4]) = 0;
};

constexpr uint8_t kPhotonLeaf = 8;
constexpr uint32_t kPhotonBlockSize = 65536;

struct PhotonRecord {
    uint8_t kind;  // 8: a photon (leaf)
    int8_t direction[3];  // unit direction x 127, truncated
    float split;
    uint64_t link;  // parent slot after a build; a deposit counter while refining
    Vec3f position;
    Vec3f power;
};
static_assert(sizeof(PhotonRecord) == 40, "photon record layout");

struct PhotonKdNode {
    uint8_t axis;
    float split;
    PhotonKdNode* left;   // coordinates below the split
    PhotonKdNode* right;  // coordinates at or above it
};

inline bool photonIsLeaf(const PhotonKdNode* n) { return (*reinterpret_cast<const uint8_t*>(n) & kPhotonLeaf) != 0; }
inline PhotonRecord* photonLeaf(PhotonKdNode* n) { return reinterpret_cast<PhotonRecord*>(n); }
inline const PhotonRecord* photonLeaf(const PhotonKdNode* n) { return reinterpret_cast<const PhotonRecord*>(n); }
inline PhotonKdNode* photonNode(PhotonRecord* r) { return reinterpret_cast<PhotonKdNode*>(r); }

struct PhotonBlock {
    PhotonRecord records[kPhotonBlockSize];
    uint32_t used;
    PhotonBlock* next;

    // A new block with every kind 8, or null when memory runs out.
    static PhotonBlock* create();
};

// Visitor of every photon of a map.
class PhotonProcessor {
public:
    virtual void process(PhotonRecord& photon) = 0;
    virtual ~PhotonProcessor();
};

class PhotonProcessScaler : public PhotonProcessor {
public:
    explicit PhotonProcessScaler(float f) : factor(f) {}
    void process(PhotonRecord& photon) override;
    float factor;
};

class PhotonProcessBoundingBox : public PhotonProcessor {
public:
    PhotonProcessBoundingBox();
    void process(PhotonRecord& photon) override;
    Box3f box;
};

class PhotonProcessLimitDr : public PhotonProcessor {
public:
    explicit PhotonProcessLimitDr(float l) : limit(l) {}
    void process(PhotonRecord& photon) override;
    float limit;
};

class PhotonProcessorStats : public PhotonProcessor {
public:
    PhotonProcessorStats();
    void process(PhotonRecord& photon) override;
    float sum[3], minimum[3], maximum[3];
    uint64_t nonFinite = 0;
};

class PPSetAccumulateCount : public PhotonProcessor {
public:
    explicit PPSetAccumulateCount(uint64_t v) : value(v) {}
    void process(PhotonRecord& photon) override;
    uint64_t value;
};

class PPAccumulateNormalize : public PhotonProcessor {
public:
    void process(PhotonRecord& photon) override;
};

// One measurement of the automatic filter sizing.
struct PhotonDensitySample {
    float needed;  // radius expected to hold the wanted count
    float found;
    int32_t count;
};

// Samples sorted by needed radius, with their statistics.
struct PhotonDensityStats {
    std::vector<PhotonDensitySample> sorted;
    double mean = 0, variance = 0;
    float minimum = 0, maximum = 0, median = 0;

    void set(const std::vector<PhotonDensitySample>& samples);
    size_t count() const { return sorted.size(); }
    // Needed radius at index trunc(n p), clamped to the list.
    float percentile(float p) const;
};

// The k nearest photons of a query, nearest first.
struct PhotonNeighbour {
    float distanceSq;
    const PhotonRecord* photon;
};

// Map flag bits.
enum : uint32_t {
    kPhotonMapFromCache = 1,
    kPhotonMapPreview = 2,
    kPhotonMapPrecomputed = 4,
    kPhotonMapRefine = 8,
};

class PhotonMap : public MultiAllocator<char> {
public:
    explicit PhotonMap(PhotonMaps* holder);
    ~PhotonMap() override;
    PhotonMap(const PhotonMap&) = delete;
    PhotonMap& operator=(const PhotonMap&) = delete;

    class KdBuilderBase {
    public:
        virtual ~KdBuilderBase();
    };
    class KdBuilderRoot;
    class KdBuilder;

    // ---- storage
    // Builds a leaf and hands it to the thread's sample buffer; false when no
    // buffer is set. Without a direction the direction bytes are zero.
    bool storePhoton(int thread, const Vec3f& position, const Vec3f& power, const Vec3f* direction);
    // The next free record (photon count + 1), or null when no block can be made.
    PhotonRecord* allocatePhoton();
    // What a buffer flush does with a stored photon: copies it into a new
    // record; a photon that finds no memory is counted as dropped.
    bool acceptPhoton(const PhotonRecord& photon);
    // What a buffer flush does with a deposit into an existing record.
    void acceptDeposit(PhotonRecord* cell, const Vec3f& power);
    // Stores or (refining) accumulates one deposit; true when a preview point was added.
    bool deposit(RayContext& rc, const Vec3f& position, const Vec3f& power, const Vec3f& direction, float weight);
    void clear();
    void forEachPhoton(PhotonProcessor& processor);
    void scalePower(float factor);
    // Fills the pointer array with every stored record; answers the blocks visited.
    uint64_t pointerArray();
    // The tree, built when it is not there; null when the build was stopped or failed.
    PhotonKdNode* kdTree(PhotonContext* context);
    // The tree must be built again before the next lookup (photons were added).
    void invalidateTree() { tree = nullptr; }
    // Before tracing into the map: no nodes, no tree (the photons stay).
    void prepareForTracing();
    void copyFrom(const PhotonMap& other);
    // Photons dropped for want of memory since the last call; resets the count.
    uint64_t takeDropped();
    // One map's section of the photon payload: counts, photons in tree
    // order, the tree flag and (withTree) the split planes. The reader stays
    // inside the stream's length and leaves the map empty on failure; a map
    // without its stored structure is built again with the rebuild line.
    bool writeSection(cext_stream& s, bool withTree, PhotonContext* context);
    // `damage`, when given, receives why values read made no sense (a
    // photon's position or power not finite, a deposit count past any run's).
    bool readSection(cext_object& s, PhotonContext* context, PGTextStream* log, std::string* damage = nullptr);

    // ---- precomputed irradiance (gi/photonprecompute.cpp)
    // Thins this map into `dest`: every step-th photon becomes a cell unless
    // a cell within minDistance already faces its way; each cell then holds
    // the irradiance the filter's search estimates there (all workers). With
    // a prefix the progress lines are written with it. With a scene, a
    // filter that asks for raytraced filtering counts only the photons each
    // cell sees (the workers trace in the scene). The corner avoidance of the
    // settings is taken and does not change the cells. False when stopped.
    bool precomputeIrradiance(PhotonContext* context, int32_t step, const PhotonFilterSettings& filter,
                              PhotonMap& dest, float minDistance, float dynamicRangeLimit, const char* prefix,
                              PhotonScene* scene = nullptr, float cornerAvoidance = 0.0f);
    // Every photon's power becomes the weighted mean of the powers around it
    // within radius x level; with a scene and raytraced filtering in
    // `filterFlags`, of the powers it sees. False when stopped or out of
    // memory (the map then keeps its powers).
    bool blur(PhotonContext* context, int32_t level, float radius, uint32_t filterFlags = 0,
              PhotonScene* scene = nullptr);

    // ---- lookups (the tree must be built)
    void irradianceAt(Vec3f& colour, RayContext& rc, const PhotonFilterSettings& filter) const;
    void lookup(Vec3f& colour, RayContext& rc, const PhotonFilterSettings& filter) const;
    void nearestPhoton(Vec3f& colour, RayContext& rc, const PhotonFilterSettings& filter) const;
    float weightedMean(Vec3f& colour, RayContext& rc, float radius, uint32_t filterFlags = 0) const;
    float weightedMean(Vec3f& colour, const Vec3f& position, const Vec3f& normal, float radius) const;
    void beamEstimate(const Vec3f& origin, const Vec3f& direction, float length, float radius, Vec3f& colour,
                      const Vec3f& extinction) const;
    bool anyPhotonWithin(const Vec3f& position, const Vec3f& normal, float radius) const;
    // Up to k nearest photons within radius by plain distance, nearest first.
    int nearestK(const Vec3f& position, int k, PhotonNeighbour* out, float radius = kUnlimitedRadius) const;
    // The growing-radius search at a point; true with the radius found.
    bool search(const PhotonFilterSettings& filter, const Vec3f& position, const Vec3f& normal, RanmarGenerator* g,
                float& radius) const;
    // The cone-filtered density at a point with a fixed radius (no leak test).
    Vec3f coneDensityAt(const Vec3f& position, const Vec3f& normal, float radius) const;
    // Photons passing the distance and direction tests.
    int32_t countWithin(const Vec3f& position, const Vec3f& normal, float radius) const;

    // ---- filter sizing and statistics
    int sampleDensity(PhotonContext* context, std::vector<PhotonDensitySample>& samples, uint32_t count,
                      int32_t wanted);
    void printStats(PGTextStream& out, const char* name);

    static constexpr float kUnlimitedRadius = 1.8446743e19f * 1.00001f;

    const PhotonMapRecord& settings() const;
    float normalDist() const { return settings().photonNormalDist; }

    PhotonBlock* firstBlock = nullptr;
    PhotonBlock* lastBlock = nullptr;
    uint64_t photonCount = 0;
    uint64_t depositCount = 0;
    PhotonMaps* holder;
    PhotonKdNode* tree;
    uint32_t flags = 0;

private:
    friend class KdBuilderRoot;
    friend class KdBuilder;
    void freeBlocks();
    void freePointers();
    void emptyNodePool();
    // Storage-mode step after a build over pointers_ (tree order).
    void applyStorageMode(uint8_t mode);
    // The storage-mode step after a tree was made over pointers_ (tree
    // order, every leaf's link set); frees the pointers.
    void storeTreeLeaves();
    void orderMemoryLikeTree();
    // Copies the tree-held leaves of a copy-mode build back into blocks.
    bool adoptPoolLeaves();
    PhotonKdNode* copyNode(const PhotonKdNode* node, PhotonKdNode** slot, std::vector<PhotonRecord*>& order);

    PhotonRecord** pointers_ = nullptr;
    uint64_t pointerCount_ = 0;
    // The tree of a copy-mode build, whose leaves live in the node pool, and
    // how many photons it holds.
    PhotonKdNode* poolTree_ = nullptr;
    uint64_t poolLeaves_ = 0;
    std::atomic<uint64_t> dropped_{0};
};

// The filters the lookups use, derived after tracing.
struct PhotonFilterAnalysis {
    PhotonFilterSettings caustics, global, globalIndirect;
    PhotonRadiusFilter precached, precachedIndirect, precachedSmooth, precachedIndirectSmooth;
    // Bit 0: derive the global filters again; bit 1: the caustics filter.
    // A new holder has derived nothing yet: its first traces must derive
    // both, or the lookups would search with empty filters.
    uint32_t flags = 3;
};

class PhotonMaps final : public PhotonDepositTarget {
public:
    PhotonMaps();
    ~PhotonMaps();
    PhotonMaps(const PhotonMaps&) = delete;
    PhotonMaps& operator=(const PhotonMaps&) = delete;

    // Writes the build line and builds the tree; false when no tree came back.
    bool buildTree(PhotonMap& map, double requested, const char* name, PhotonContext* context);
    // The emitter table over the holder's world groups; answers its size.
    size_t buildEmitterTable(SceneHolder& holder) { return emitterTable.buildFrom(holder); }
    // The density with which the emitter table picks the hit (0: not in it).
    float emitterWeight(const RayContext& rc) const { return emitterTable.densityOf(rc); }
    bool analyseCaustics(PhotonContext* context);
    bool analyseGlobal(PhotonContext* context);
    // The "DBG Autophotons" report of the filters (debug flag 0x20).
    void debugFilters(PhotonContext* context);
    void printFilters(PGTextStream& out);
    void printStats(PGTextStream& out);
    const PhotonMapRecord& photonSettings() const;

    // The "PHOT" payload of the GI cache file: the filters in use, then each
    // map's photons in tree order and, with withTree, its tree's split
    // planes. A map holding photons without a tree gets its tree first.
    // Writing answers the stream's state. Reading bounds every count by the
    // bytes the stream has left (its length is the payload's end); a
    // malformed payload empties every map and answers false. Values are
    // checked for sense: filter sizes and radii finite and not negative, a
    // growing filter that reaches its largest size in a bounded number of
    // steps, a radius not below the precision of the photons' positions
    // (the precompute's cells would hold every photon), photons finite;
    // `damage`, when given, then receives why.
    bool writeHunk(cext_stream& s, bool withTree, PhotonContext* context);
    bool readHunk(cext_object& s, PhotonContext* context, PGTextStream* log, std::string* damage = nullptr);

    // Light tracing of one map family (mode kBuildCaustics or kBuildGlobal,
    // name "caustic" or "global"): 1 done, 0 failed or stopped by the user,
    // and then the family's maps are cleared.
    int tracePhotons(PhotonScene& scene, PhotonContext* context, uint32_t mode, const char* name);
    // Camera tracing of "Global" and "Global indirect": 1 done, 0 failed or
    // stopped (both maps cleared).
    int tracePhotonsFromCamera(PhotonScene& scene, PhotonContext* context);
    // Routes a photon at a front-facing hit by the context's flags and the
    // surface's deposit mask.
    void depositHit(RayContext& rc, const Vec3f& colour, const Vec3f& normal, uint32_t mask) override;
    void depositInto(bool indirect, RayContext& rc, const Vec3f& colour) override;

    // Every empty map's tree: a leaf of zero direction, which never passes the
    // direction test.
    PhotonRecord sentinel;
    void* frameFiles = nullptr;
    PhotonSampleSink* sampleBuffer = nullptr;
    // Where deposits are shown while they are traced (the render's preview
    // window), or none.
    PhotonPreviewPoints* preview = nullptr;
    const PhotonMapRecord* settings = nullptr;
    uint32_t presampleState = 3;
    PhotonFilterAnalysis analysis;
    PhotonMap volume, caustics, global, globalIndirect, precomputed;
    // The level maps of the light presampling: level 0 is "Precomputed",
    // each further level a thinner copy of the one below (owned here).
    PhotonMap** levelMaps = nullptr;
    int32_t levelCount = 0;
    std::vector<std::unique_ptr<PhotonMap>> levelStore;
    // Builds the levels over the precomputed map for cells x apart at level
    // 0; false when the map is empty or a level failed.
    bool buildLevelMaps(PhotonContext* context, PhotonMap& precomputed, float x);
    PhotonMap precomputedIndirect;

    // ---- photon-guided sampling (gi/photonpresample.cpp)
    // Gives every object of the groups whose surface uses photon maps a
    // shape to sample by the photon light arriving on it and a pick weight
    // (its area times the mean of that light); groups already presampled
    // are skipped and every group is then marked. Builds the level maps
    // over "Precomputed" (cells r apart) when they are missing. Nothing
    // happens without sampler settings; otherwise the state is no longer
    // clean. False when the level maps could not be built.
    bool presampleLights(PhotonContext* context, float r, ObjectHolder* const* groups, size_t count,
                         const KdSamplerSettings* sampling);
    // Undoes presampleLights when the state is not clean: every group loses
    // its marks and every object its pick weight and shape to sample.
    void dropPresampling(ObjectHolder* const* groups, size_t count);
    // The photon light the level maps hold at p (normal n) over a footprint
    // with edge vectors e1 and e2 (zero vectors: a point).
    Vec3f photonLightAt(const Vec3f& p, const Vec3f& n, const Vec3f& e1, const Vec3f& e2) const;

    // The emitter table final gathering aims at (empty until photon-guided
    // sampling gives objects their weights).
    PhotonEmitterTable emitterTable;
    // The ray weight direct light is computed with where the maps stand in
    // for indirect light (approximators, deposit mode).
    float directWeight = 1.0f;
};

