// Light tracing of the photon maps: workers emit photons from the scene's
// lights in proportion to their power, follow them through the scene and let
// the surfaces they meet deposit, scatter or absorb them.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "gi/mapbuilder.h"
#include "gi/photoncontext.h"

class LightPowerTable;
struct LightList;
struct LightPhoton;
struct LightInfo;

struct ShapeObject;
struct RayContextD;

// An entry of a cumulative pick table: the object and the running sum of the
// weights up to and including it (summed in double precision, kept as float).
struct PhotonPickerElement {
    ShapeObject* object;
    float value;
};

// With u uniform in [0, 1): the first entry whose running sum is not below u
// times the last sum; null for an empty table.
const PhotonPickerElement* pickPhotonElement(const PhotonPickerElement* table, size_t count, float u);

// The scene's shapes picked in proportion to their area: the shape-sampled
// emission draws receiving points from it. Building it sets every object's
// pick weight to its share of the total area.
class PhotonShapePicker {
public:
    // False when no object has an area.
    bool build(ShapeObject* const* objects, size_t count);
    // The object for u uniform in [0, 1); null when empty.
    ShapeObject* pick(float u) const;
    size_t count() const { return elements_.size(); }

private:
    std::vector<PhotonPickerElement> elements_;
};

// What tracing needs of the scene: trace states bound to it, its lights and
// the seed base of its random numbers.
class PhotonScene {
public:
    virtual ~PhotonScene();
    // Before a family is traced: the scene readies its cross links (the
    // lights' portal lists for that family) and its light picking; false
    // when it cannot, and then nothing is traced. release undoes it after
    // the trace, whatever its outcome.
    virtual bool prepare(uint32_t mode) { return (void)mode, true; }
    virtual void release() {}
    // Binds a fresh state of the worker to the scene (tree, lights, background).
    virtual void bindState(TraceState& state, int worker) = 0;
    // Lights with positive power, picked in proportion to it.
    virtual const LightPowerTable& lightTable() = 0;
    // Every light of the scene (for the power sums).
    virtual const LightList* lights() = 0;
    virtual int32_t randomSeedBase() { return 0; }
    // The area picker of the shape-sampled emission; null: photons are
    // emitted by the light-sampled strategy alone.
    virtual const PhotonShapePicker* shapePicker() { return nullptr; }
    // The render setting that makes every light-sampled photon pass a shadow
    // walk back to the light unattenuated.
    virtual bool photonShadowTest() { return false; }
    // Camera tracing: the image region rays are spread over (x = sx h + ox,
    // y = sy h' + oy); false when the scene has no camera.
    virtual bool cameraRegion(float& sx, float& sy, float& ox, float& oy) { return (void)sx, (void)sy, (void)ox, (void)oy, false; }
    // The camera's primary ray through image position (x, y), in the state
    // given; answers its weight (0 or less: no ray).
    virtual float cameraRay(float x, float y, TraceState& state, RayContextD& ray)
    {
        return (void)x, (void)y, (void)state, (void)ray, 0.0f;
    }
};

// The sample sink of a build whose holder has none of its own: each worker
// gathers its stores and deposits in a batch of its own and applies the
// batch under the one lock when it is full or the worker is done, so the
// lock is taken once per batch, not once per photon. Thread indexes outside
// the workers' range apply at once under the lock.
class LockedPhotonSink final : public PhotonSampleSink {
public:
    explicit LockedPhotonSink(int threads = 1);
    ~LockedPhotonSink() override;
    LockedPhotonSink(const LockedPhotonSink&) = delete;
    LockedPhotonSink& operator=(const LockedPhotonSink&) = delete;

    void addPhoton(int thread, PhotonMap* map, const PhotonRecord& photon) override;
    void addDeposit(int thread, PhotonMap* map, PhotonRecord* cell, const Vec3f& power) override;
    void flushThread(int thread) override;
    void flushAll();
    // Photons plus deposits of the maps, read under the lock, with the
    // records the workers still hold.
    uint64_t storedAndDeposits(PhotonMap* const* maps, int count) const;

    // Records a worker holds before it takes the lock.
    static constexpr uint32_t kBatch = 256;

private:
    struct Pending;
    struct Batch;
    Batch* batchOf(int thread) const;
    void applyLocked(Batch& b);
    void add(int thread, const Pending& p);

    mutable std::mutex lock_;
    Batch* batches_ = nullptr;
    int threads_ = 0;
};

// A build whose stores and deposits go to the holder's current sample sink
// while the builder lives; a holder without one gets the builder's own.
class SinkedMapBuilder : public MapBuilder {
public:
    SinkedMapBuilder(PhotonMaps* holder, PhotonContext* context, uint32_t mode);
    ~SinkedMapBuilder() override;
    // Photons plus deposits, read under the lock the workers store under.
    uint64_t storedAndDeposits() const override;

private:
    LockedPhotonSink ownSink_;
    PhotonSampleSink* previousSink_ = nullptr;
};

// The simplified light model: lights whose emission cannot be traced hand out
// ready-made photons, which the workers share out in a shuffled order.
class photonmap_cripled_builder final : public ez_runable {
public:
    photonmap_cripled_builder(MapBuilder* owner, PhotonScene* scene, PhotonContext* context, uint32_t rayFlags);
    ~photonmap_cripled_builder() override;
    photonmap_cripled_builder(const photonmap_cripled_builder&) = delete;
    photonmap_cripled_builder& operator=(const photonmap_cripled_builder&) = delete;

    // Asks every light for its share of count photons (simplified power the
    // sum of the shares) and shuffles them; false when no memory was found.
    bool collect(uint64_t count, float simplifiedPower);
    void run(int worker) override;

    MapBuilder* owner;
    PhotonScene* scene;
    PhotonContext* context;
    int threads = 1;
    uint32_t rayFlags;
    LightPhoton* records = nullptr;
    LightPhoton** order = nullptr;
    uint64_t written = 0;
    std::atomic<bool> running{true};
};

// Camera tracing of the global maps: camera rays in deposit mode, whose
// photon-map surfaces deposit the light they gather at the visible hits.
class LightMapBuilder final : public SinkedMapBuilder {
public:
    LightMapBuilder(PhotonMaps* holder, PhotonScene* scene, PhotonContext* context);
    ~LightMapBuilder() override;

    // Both passes, tree builds, normalisation and scaling; 1 done, 0 failed.
    int tracePasses();
    int tracePass();
    void run(int worker) override;

    PhotonScene* scene;
};

class PhotonMapBuilder final : public SinkedMapBuilder {
public:
    PhotonMapBuilder(PhotonMaps* holder, PhotonScene* scene, PhotonContext* context, uint32_t mode);
    ~PhotonMapBuilder() override;

    // Both passes, tree builds, analysis and scaling; 1 done, 0 failed.
    int tracePasses(const char* name);
    // One pass; answers the run state (0: stopped by the user).
    int tracePass(const char* name);
    void run(int worker) override;
    // Context flags of an emitted photon: the global pass adds its deposit flag.
    uint32_t rayFlags() const;

    PhotonScene* scene;
    float traceablePower = 0;
    float simplifiedPower = 0;

private:
    // One photon from a light by each strategy; both weigh their colour by
    // the balance of the two ways of reaching the receiving point.
    void emitShapeSampled(TraceState& state, const LightInfo& info, uint32_t flags);
    void emitLightSampled(TraceState& state, const LightInfo& info, uint32_t flags);
    // The portal strategy of a light with sky portals: a point on a portal
    // picked by the portals' weights and their shapes' areas, the photon
    // carried from the light through it into the scene.
    void emitThroughPortal(TraceState& state, const LightInfo& info, uint32_t flags);
};
