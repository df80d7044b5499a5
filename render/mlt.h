// Metropolis light transport: the whole frame rendered by chains of light
// paths that mutate by deleting a run of vertices and growing new ones from
// both ends, each proposal splatted into the image with its acceptance.
//
// Conventions:
// - A path's vertex list runs from its light end (index 0) to its camera end.
// - The colour factor of a vertex holds its element's answer for the
//   directions to its neighbours; the geometry term sits on the vertex that
//   has the successor. A path's contribution is the product of both.
// - A camera's importance is already a density per solid angle: paths take
//   no cosine at the camera vertex, and the density of a direction sampled
//   from the camera is the importance towards it. A vertex without a normal
//   (a point light) takes no cosine either.
// - Luminance everywhere: (r + g + b) / 3.
// - The initial paths weigh every split that can make a path by the density
//   it makes the path with (the balance heuristic), so that the brightness
//   estimate sums each path once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/pool.h"
#include "core/ranmar.h"
#include "core/threads.h"
#include "geometry/raycontext.h"
#include "raytrace/pathelement.h"

class BitmapFloatRGB;
class FilterSplatter;
class PGTextStream;
class RenderView;
class Scene;
class camera;
class mlt_engine;

// One entry of a discrete distribution over whole numbers.
struct drv_disc_entry {
    int32_t value;
    float weight;
    float cumulative;
};

// A discrete distribution: entries with running weights; sampling by key
// returns the first entry whose running weight is not below the key.
struct DiscreteTable {
    std::vector<drv_disc_entry> entries;
    float total = 0.0f;

    void add(int32_t value, float weight);
    // Divides every weight by the sum, so that the running weights end at 1.
    void normalise();
    // Index of the first entry whose running weight is not below key (the
    // last entry when none is); bisection.
    size_t lowerBound(float key) const;
    // The running weight before entry i (0 before the first).
    float before(size_t i) const { return i == 0 ? 0.0f : entries[i - 1].cumulative; }
};

// Deleted lengths 0 .. maxLength: 0.25, 0.5, 0.25, 0.125, ... normalised.
void buildDeletionTable(DiscreteTable& t, int32_t maxLength);
// Length changes -c .. c, c = maxLength - 2 (2 maxLength - 3 entries): 0.5
// for none, 0.25, 0.125, 0.0625 for one to three, 0.0625 beyond; normalised.
// Empty when maxLength is below 2.
void buildLengthChangeTable(DiscreteTable& t, int32_t maxLength);

// One sub-path or stored path: its vertices from the light end on.
struct MltSubpath {
    std::vector<p_ver*> vertices;
    int32_t usable = 0;   // count, less one for a closed sub-path
    bool closed = false;  // first vertex ends paths and the last is a camera
};

struct MltChain {
    std::vector<p_ver> vertices;  // own storage, linked in order
    Vec3f colour{0, 0, 0};        // contribution over its luminance
    float luminance = 0.0f;       // of the contribution
    float weight = 0.0f;          // rejections held since the last splat
    float x = 0.0f, y = 0.0f;     // image position
};

struct MltThreadContext;

// Chains each context mutates (see the worker loop).
constexpr size_t kMutatedChains = 64;

class MltSplatBuffer {
public:
    struct Record {
        float x, y;
        Vec3f colour;
    };
    MltSplatBuffer(MltThreadContext& owner, int32_t capacity, int32_t threshold, int32_t retry);
    void reset();
    void add(float x, float y, const Vec3f& colour);
    // Under the engine lock (waiting for it only when blocking); false when
    // the lock was busy.
    bool flush(bool blocking);

    uint32_t accepted = 0, proposed = 0;  // since the last flush

private:
    MltThreadContext& owner_;
    int32_t capacity_, threshold_, retry_;
    std::vector<Record> records_;
    int32_t countDown_;
};

struct MltThreadContext {
    MltThreadContext(mlt_engine& engine, int32_t index);

    TraceState state;
    mlt_engine& engine;
    DiscreteTable positions;  // deletion positions of the current mutation
    std::vector<MltChain> chains;
    size_t nextChain = 0;
    // Scratch of a proposal: the light side, the camera side (camera end
    // first) and the joined path.
    std::vector<p_ver> lightSide, cameraSide, joined;
    MltSplatBuffer splats;
};

class mlt_engine {
public:
    // The starter of the mutation workers.
    class mlt_mutation_starter : public ez_runable {
    public:
        explicit mlt_mutation_starter(mlt_engine& e) : engine(e) {}
        void run(int workerIndex) override;
        void work() override {}
        mlt_engine& engine;
        std::atomic<bool> running{true};
    };

    mlt_engine(RenderView& view, int32_t maxLength, int32_t threads);
    ~mlt_engine();
    mlt_engine(const mlt_engine&) = delete;
    mlt_engine& operator=(const mlt_engine&) = delete;

    // False, with a "**! " line, when the engine cannot render the view.
    bool init();
    void generateInitialPaths(uint64_t count, int32_t thread);
    // 1 when it rendered, 0 when there was nothing to mutate.
    int32_t mutate();
    // One proposal for the chain; true when it was accepted.
    bool mutationStep(MltThreadContext& c, MltChain& chain);

    // --- path machinery (also used by the tests)
    // The deletion-position weights of a path of n vertices for kd deleted
    // vertices into the table (n - kd + 1 entries when kd > 0, else n - 1).
    static void fillDeletionPositions(DiscreteTable& t, const p_ver* path, int32_t n, int32_t kd);
    static Vec3f contribution(const p_ver* path, int32_t n);
    static float luminance(const Vec3f& c) { return (c.x + c.y + c.z) / 3.0f; }

    float averageBrightness() const { return brightness_; }
    // Whether the user broke off the initial phase (no chain then starts).
    bool initialPhaseBroken() const { return startBroken_.load(); }
    uint64_t acceptedMutations() const { return accepted_; }
    uint64_t allMutations() const { return all_; }
    const DiscreteTable& deletionTable() const { return deletion_; }
    const DiscreteTable& lengthChangeTable() const { return lengthChange_; }

    friend class MltSplatBuffer;
    friend struct MltThreadContext;

private:
    // The initial phase runs every worker's share of the samples (share i
    // with context i's trace state); without a thread group the shares run
    // one after the other on the calling thread, to the same result.
    struct InitialShare;
    struct StartPick;
    void runShares(const std::function<void(int32_t share)>& work);
    // Runs `each` (sample index, samples of the share done so far, the
    // share's samples) over a share's samples of count: the samples are cut
    // into a fixed number of blocks, dealt to the shares in turn, and with a
    // phase other than 0 the share's generator starts every block on a
    // stream of the block's and the phase's own. The initial paths, and so
    // the brightness that scales the picture, are then the same on any
    // number of threads. Stops when `each` answers false.
    void forShareSamples(uint64_t count, int32_t share, uint32_t phase,
                         const std::function<bool(uint64_t i, uint64_t done, uint64_t total)>& each);
    void traceSubpaths(uint64_t count, bool cameraSide);
    void finishCache(std::vector<MltSubpath>& cache, uint64_t count);
    void printStatistics(const std::vector<MltSubpath>& cache, const char* name);
    // The initial samples per length that fit the memory: count, or fewer
    // with a "**! " line.
    uint64_t boundSampleCount(uint64_t count);
    void trySplit(InitialShare& share, int32_t s, int32_t t, int32_t length);
    // Whether a share of the initial phase goes on after `done` samples: the
    // first share asks the scene every 4096, and a break stops every share.
    bool startGoesOn(int32_t share, uint64_t done);
    // The initial path a chain's start slot names, made from the caches.
    void makeStart(const StartPick& pick, std::vector<p_ver>& out);
    void workerLoop(MltThreadContext& c, mlt_mutation_starter& starter);
    void progressDisplay();
    double progress() const;

    // Vertex helpers.
    // A cleared vertex from the pool; null when memory ran out.
    p_ver* newVertex(MultiAllocator<p_ver>& pool, TraceState& ts);
    bool startCamera(p_ver& v, TraceState& ts);
    bool startLight(p_ver& v, TraceState& ts);
    bool extend(p_ver& end, p_ver& out, TraceState& ts);
    float pickProbability(const mlt_el* light) const;
    float areaDensity(p_ver& from, const p_ver& to) const;
    double transitionOnce(p_ver* from, int32_t nf, p_ver* to, int32_t nt, int32_t lk, int32_t kdel, int32_t kadd);
    double transition(p_ver* from, int32_t nf, p_ver* to, int32_t nt, int32_t lk, int32_t kdel, int32_t kadd);
    float forwardDensity(p_ver* path, int32_t n, int32_t i);
    float reverseDensity(p_ver* path, int32_t n, int32_t i);
    float runProbability(p_ver* path, int32_t n, int32_t first, int32_t k);
    bool junctionValid(const p_ver* path, int32_t n, int32_t lightCount) const;
    int32_t techniqueCount(const p_ver* path, int32_t n) const;
    // The sum over the splits that can join the path of the densities each
    // generates it with.
    double splitDensitySum(p_ver* path, int32_t n);
    bool project(const Vec3f& p, float& x, float& y, float& weight) const;
    void evaluatePath(p_ver* path, int32_t n);
    void splat(float x, float y, const Vec3f& colour);
    void clearImage();
    float scale() const;

    RenderView& view_;
    Scene* scene_;
    camera* camera_ = nullptr;
    BitmapFloatRGB* image_ = nullptr;
    std::unique_ptr<FilterSplatter> filters_;
    PGTextStream* log_ = nullptr;
    int32_t width_ = 0, height_ = 0;
    int32_t minLength_ = 2, maxLength_;
    int32_t threads_;
    int32_t displayInterval_ = 1000;
    int32_t target_ = 0;  // mutations per pixel: > 0 all, < 0 accepted, 0 until broken off
    std::mutex lock_;
    std::vector<std::unique_ptr<MltThreadContext>> contexts_;
    // The cached sub-paths' vertices, one pool a share, freed at once after
    // the initial paths. At the record's own alignment: a wider one would pad
    // each vertex to the next aligned record (four records a vertex at 32
    // bytes).
    std::vector<std::unique_ptr<MultiAllocator<p_ver>>> cachePools_;
    std::vector<MltSubpath> lightCache_, cameraCache_;
    // The chains' starting paths: of the initial paths, each slot keeps one
    // drawn in proportion to its contribution's luminance (every slot on its
    // own, so a path may start several chains). Only the chains the workers
    // mutate need a start, so the memory does not grow with the sample count.
    std::vector<std::vector<p_ver>> starts_;
    RanmarGenerator startDraws_{0x5eed1u};
    std::vector<uint64_t> stored_;    // initial paths by length - 2
    std::vector<uint32_t> attempts_;
    std::unordered_map<const mlt_el*, float> lightPick_;
    double sum_[3] = {0, 0, 0};
    uint64_t initialCount_ = 0;
    float brightness_ = 0.0f;
    uint64_t accepted_ = 0, all_ = 0;
    // What the target allows the workers, claimed as they mutate: proposals
    // handed out (T > 0) or accepted proposals made (T < 0). The counters the
    // splat flushes add up lag by a buffer each and cannot stop a small image
    // at its target.
    std::atomic<uint64_t> claimed_{0}, acceptedSoFar_{0};
    std::atomic<bool> startBroken_{false};
    uint64_t targetCount() const;
    DiscreteTable deletion_, lengthChange_;
};
