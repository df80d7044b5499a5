// Final gatherers: the indirect light reaching a diffuse hit, estimated by
// tracing rays over the hemisphere above it (or towards luminous geometry)
// and averaging what they see. Every gatherer answers in radiance units (the
// irradiance divided by pi).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "core/vecmath.h"

class IllumTree;
struct illumdata;
class ioctree_search_base;
struct RayContext;
struct ShapeObject;

// Samples, maximum samples and variance threshold of one gatherer.
using FgSampling = AdaptiveSampleSettings;

// The final-gathering values the shader build hands to the GI surfaces.
struct FgSettingsBlock {
    FgSampling hemisphere{256, 256, 0.0f};
    FgSampling forward{0, 0, 0.0f};
    float gradientBackgroundHitDistance = 3.40282347e38f;
    float gradSidethreshold = 0.0f;
    int32_t raysPerCell = 1;  // "globalRayAvgN"
};

// Gather flag bits (of the calling surface's flags) the gatherers read.
enum : uint32_t {
    FG_NO_BOOST = 0x10000,
    FG_LIGHTS_SAMPLED = 0x4000,
    FG_EMITTER_BALANCE = 0x80000,
    FG_WORKING_NORMAL = 0x100000,
};

class FinalGatherer {
public:
    virtual ~FinalGatherer() = default;
    virtual void gather(RayContext& rc, Vec3f& out, uint32_t flags) = 0;
    virtual uint32_t capabilityFlags() = 0;
};

// Where the forward gatherer finds luminous geometry: a table of entries
// picked in proportion to their weights, each able to place a point.
class FgEmitterTable {
public:
    virtual ~FgEmitterTable() = default;
    virtual uint32_t count() const = 0;
    virtual float weight(uint32_t i) const = 0;
    // A point on entry i with its normal; answers its area density (0: none).
    // The entry's sampling takes its first two numbers from `numbers` (in
    // [0, 1)), any further ones from g.
    virtual float place(uint32_t i, const float numbers[2], RanmarGenerator& g, Vec3f& point,
                        Vec3f& normal) const = 0;
    // The density with which the table would have chosen a hit on object o at
    // rc's hit (solid-angle measure seen from rc's origin); 0 when it has none.
    virtual float densityOf(const RayContext& rc) const = 0;
};

// ---------------------------------------------------------------- cell grids

struct FgCellLeaf {
    int32_t parent;
    float value, square;
    Vec3f colour;
    float distance;
    int32_t count;
};

struct FgCellNode {
    int32_t parent;
    float value, square;
    int32_t left, right;  // >= 0 a node index, < 0 a leaf as -(index + 1)
};

// One hemisphere grid of M rows and N columns (column-major cells) with a
// balanced sum tree over its cells.
class FgCellGrid {
public:
    void build(int32_t rows, int32_t columns);
    int32_t rows = 1, columns = 1;
    std::vector<FgCellLeaf> cells;
    std::vector<FgCellNode> nodes;  // [0] the root when there is more than one cell
    void resum();
    float rootValue() const;
    float rootSquare() const;
    // The cell whose running value sum reaches x.
    int32_t descend(float x) const;
    void updateAncestors(int32_t cell, float dValue, float dSquare);

private:
    int32_t buildRange(int32_t lo, int32_t hi, int32_t parent);
    void resumNode(int32_t n);
};

// Per-thread grids of every level up to the top one.
class IllumGMesh {
public:
    // Once per scene; a second call keeps the existing grids. False, with
    // no grid made, when the grids would take more memory than the machine
    // has (the reason is kept as the thread's memory refusal) or when
    // `mayContinue` says stop.
    bool build(int32_t samples, int32_t perCell, int32_t threads, const std::function<bool()>& mayContinue = {});
    void exit();
    bool built() const { return !grids_.empty(); }
    int32_t topLevel() const { return top_; }
    int32_t perCell() const { return perCell_; }
    // The grid of level j for a thread; null for a thread outside the set.
    FgCellGrid* grid(int32_t thread, int32_t level);

private:
    int32_t perCell_ = 1, top_ = 0, threads_ = 0;
    std::vector<std::vector<FgCellGrid>> grids_;
};

// Sample counts of one gather, with the boost of small counts when asked.
void fgCounts(AdaptiveSampleStats& st, const FgSampling& block, RayContext& rc, bool boost);

// A child context of rc's trace state leaving origin along d, with rc's
// octree leaf and the self-intersection offset on rc's side of the surface.
void fgStartChild(RayContext& k, const RayContext& rc, const Vec3f& origin, const Vec3f& d);

// The balance weight p / (p + e) of a gather ray of cosine c that hit k: p
// its hemisphere density at the hit, e the emitter table's; 1 when the table
// could not have picked the hit.
float fgEmitterBalance(const RayContext& k, const Vec3f& d, float c, const FgEmitterTable& emitters);

// One gather ray at azimuth phi and cosine c in the frame (U, V from the
// geometric normal, W); colour is what it saw. Answers the ray's distance,
// at most `limit`; the hit distance found goes to *hitDistance when given.
float fgGatherRay(RayContext& rc, const Vec3f& U, const Vec3f& V, const Vec3f& W, float phi, float c,
                  uint32_t childFlags, float childWeight, uint32_t flags, float limit, Vec3f& colour,
                  const FgEmitterTable* emitters);

// The hemisphere cell sampler: the mean colour; with `track` the cells'
// harmonic mean distances and the sampler's (answered), dmin the smallest hit.
// A break (the trace state's stop flag) ends the rays where they are:
// `stopped` is then set and the rest means nothing.
struct FgCellResult {
    bool stopped = false;
    Vec3f colour{0, 0, 0};
    float harmonic = 0.0f;
    float dmin = 3.40282347e38f;
    Vec3f U, V, W;
};
FgCellResult fgSampleCells(RayContext& rc, FgCellGrid& grid, int32_t k, float limit, const AdaptiveSampleStats& counts,
                           bool track, uint32_t childFlags, uint32_t flags, const FgEmitterTable* emitters);
// Rotation and translation gradients from a tracked grid.
void fgGradients(const FgCellGrid& grid, const Vec3f& U, const Vec3f& V, Vec3f rot[3], Vec3f trans[3]);

// ---------------------------------------------------------------- gatherers

class FgGridSampler : public FinalGatherer {
public:
    FgGridSampler(const FgSampling& s, IllumGMesh* m) : sampling(s), mesh(m) {}
    void gather(RayContext& rc, Vec3f& out, uint32_t flags) override;
    uint32_t capabilityFlags() override { return 0; }
    FgSampling sampling;
    IllumGMesh* mesh;
    // Mixed with the forward gatherer, its rays leave it the light of what
    // the table would have chosen, as every gather ray does.
    const FgEmitterTable* emitters = nullptr;
};

class FgQstat : public FinalGatherer {
public:
    explicit FgQstat(const FgSampling& s) : sampling(s) {}
    void gather(RayContext& rc, Vec3f& out, uint32_t flags) override;
    uint32_t capabilityFlags() override { return 0; }
    FgSampling sampling;
    const FgEmitterTable* emitters = nullptr;
};

class FgForward : public FinalGatherer {
public:
    FgForward(const FgSampling& s, const FgEmitterTable* t) : sampling(s), table(t) {}
    void gather(RayContext& rc, Vec3f& out, uint32_t flags) override;
    uint32_t capabilityFlags() override { return 0x400000; }
    FgSampling sampling;
    const FgEmitterTable* table;
};

class FgForwardMix : public FgForward {
public:
    FgForwardMix(const FgSampling& s, const FgEmitterTable* t, FinalGatherer* in) : FgForward(s, t), inner(in) {}
    void gather(RayContext& rc, Vec3f& out, uint32_t flags) override;
    uint32_t capabilityFlags() override { return inner->capabilityFlags() | 0x400000; }
    FinalGatherer* inner;
};

class FgIrradianceGradients : public FinalGatherer {
public:
    FgIrradianceGradients(const FgSettingsBlock& b, IllumTree* t, IllumGMesh* m)
        : sampling(b.hemisphere), limit(b.gradientBackgroundHitDistance), sideThreshold(b.gradSidethreshold),
          perCell(b.raysPerCell), tree(t), mesh(m)
    {
    }
    void gather(RayContext& rc, Vec3f& out, uint32_t flags) override;
    uint32_t capabilityFlags() override { return 0x100; }
    FgSampling sampling;
    float limit;
    float sideThreshold;  // kept with the settings; no gather reads it
    int32_t perCell;
    IllumTree* tree;
    IllumGMesh* mesh;
    const FgEmitterTable* emitters = nullptr;

private:
    // A new record at the hit; answers the output colour.
    Vec3f computeRecord(RayContext& rc, uint32_t flags, int thread);
};

// Stores a new record made at the query's point and normals: blended with
// the second tree and into its neighbours when the offline blur asks for it,
// then inserted under the writer side. thread: the worker's reader slot (below
// 0 when no other thread runs). output becomes the blended irradiance when
// there was a blend. False when no record could be allocated (nothing is
// stored).
bool fgStoreRecord(IllumTree& tree, const illumdata& made, const ioctree_search_base& query, int thread,
                   Vec3f& output);
// Ends a staged pass of the tree: its contrast measurements and records in
// the order of the samples that made them. Answers the records stored;
// `ok` (when given) is false when memory ran out (the refusal says how much
// was asked for), which fails the pass instead of losing its records.
size_t fgCommitStaged(IllumTree& tree, bool* ok = nullptr);

enum class FgFamily { grid, statistical, gradients };

// What the gatherers of a scene share: the pool they come from, the grids,
// the irradiance cache and the emitter table.
struct FgBuildContext {
    MultiAllocator<char>* pool = nullptr;
    FgSettingsBlock block;
    IllumGMesh* mesh = nullptr;
    IllumTree* tree = nullptr;
    const FgEmitterTable* emitters = nullptr;
};

// The family's gatherer, alone or with the forward gatherer; null when the
// pool is exhausted.
FinalGatherer* makeFinalGatherer(FgBuildContext& ctx, FgFamily family);
