// Ray batches: a large, regular grid of rays (one per pixel of a view, or
// one per texel of an origin map and a direction map) traced for the nearest
// hit of each. The grid is cut into tiles; the kernels of the configured
// compute engines (render/computeengines.h) take tiles through an atomic
// counter, one kernel control thread per kernel. CPU kernels trace with the
// scene octree; complementary CPU kernels re-trace a device's tiles against a
// complement octree for the objects the device leaves out.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/autoobject.h"
#include "core/threads.h"
#include "geometry/raycontext.h"

class Bitmap;
class BitmapFloatGray;
class BitmapFloatRGB;
class Octree;
class PGTextStream;
class RaytraceTask;
class RenderView;
class Scene;
class zinstance;
struct ShapeObject;

// One ray of a batch (machine byte order).
struct RayInput {
    float origin[3];
    float direction[3];
    float tMin;
    float tMax;
    float nearDistance;
    int8_t startSide;
    uint8_t pad[3];
};
static_assert(sizeof(RayInput) == 40, "a ray input record is 40 bytes");

// The nearest hit of a ray: t is RAY_FAR for a miss (the object is then meaningless).
struct RayHit {
    union {
        ShapeObject* object;
        uint64_t word;
    };
    float t;
    uint32_t pad;
};
static_assert(sizeof(RayHit) == 16, "a ray hit record is 16 bytes");

// A miss with the whole object word cleared (in the 32-bit build too).
inline RayHit missHit()
{
    RayHit h;
    h.word = 0;
    h.t = RAY_FAR;
    h.pad = 0;
    return h;
}

constexpr uint64_t kTileHeaderBytes = 24;

// Every ray-casting kernel. Counted: the batch holds one reference per kernel.
class raytrace_kernel : public autoobject {
public:
    enum : int32_t { modeTiles = 1, modeConsumes = 2, modeProduces = 4 };
    // > 0 ready, 0 failed (the batch fails), < 0 not usable (dropped silently).
    virtual int32_t setup(RaytraceTask& task) = 0;
    // The worker the kernel is bound to, -1 for none.
    virtual int32_t threadIndex() { return -1; }
    // Null, or the reason the tile failed.
    virtual const char* processTile(uint64_t tile) = 0;
    virtual bool processComplement(Octree* octree, uint64_t tile);
    virtual int32_t modeFlags() = 0;
    virtual void describe(std::string& out) = 0;
};

// The CPU kernel of one worker: traces whole tiles with the scene octree
// (mode 1) and/or re-traces complement tiles keeping nearer hits (mode 2).
class raytrace_cpu : public raytrace_kernel {
public:
    raytrace_cpu(int32_t worker, Octree* octree, bool complementary);
    int32_t setup(RaytraceTask& task) override;
    int32_t threadIndex() override { return worker; }
    const char* processTile(uint64_t tile) override;
    bool processComplement(Octree* octree, uint64_t tile) override;
    int32_t modeFlags() override { return mode; }
    void describe(std::string& out) override;

private:
    void traceTile(uint64_t tile, bool keepNearer);

    RaytraceTask* task = nullptr;
    TraceState traceState;
    Octree* octree;
    int32_t worker;
    int32_t mode;
};

struct TileDescriptor {
    uint64_t counts[3];
    uint64_t bytes;
    unsigned char* block;
};

struct TileGrid {
    uint64_t edge[3];
    uint64_t perAxis[3];
    uint64_t extent[3];
    uint64_t tileCount;
    unsigned char** first;   // one pointer per tile to its first record
};

class RaytraceTask : public ez_runable {
public:
    RaytraceTask(zinstance* instance, int32_t noMaintenance);
    ~RaytraceTask() override;
    RaytraceTask(const RaytraceTask&) = delete;
    RaytraceTask& operator=(const RaytraceTask&) = delete;

    // Before each batch: the engines add their kernels. False when a kernel's
    // set-up failed or the scene could not be prepared for tracing.
    bool setupKernels();
    // Sets a kernel up and keeps it (one reference) when it is usable.
    void addKernel(raytrace_kernel* kernel);
    // The kernels by kernel index: bound kernels at their worker index, the
    // others in the free entries in list order.
    bool rebuildKernelArray();
    // Cuts the extent into tiles and allocates their blocks; false (with
    // nothing allocated) when the sizes overflow or memory runs out.
    bool allocTiles(const uint64_t extent[3]);
    void freeTiles();
    bool begin(const uint64_t* extent);
    // Traces the tiles; without kernels every result is a miss.
    bool execute(const uint64_t* extent);
    bool runKernels();
    void addComplement(Octree* octree, uint64_t tile);
    void printStats(PGTextStream& out) const;

    // Inputs.
    bool initFromView(RenderView& view, float s0, float s1);
    // The view's primary rays of one tile of its region (tiles allocated).
    void fillViewTile(RenderView& view, uint64_t tile, TraceState& state, float s0, float s1);
    // Origins and directions from two float RGB bitmaps of the same size.
    bool initFromCastMaps(BitmapFloatRGB& origins, BitmapFloatRGB& directions);
    // Outputs.
    void grabDepth(BitmapFloatGray& out);
    void grabHits(BitmapFloatRGB& out);

    void run(int workerIndex) override;

    // Tile addressing.
    uint64_t tileCount() const { return tiles.size(); }
    const TileDescriptor& inputTile(uint64_t i) const { return tiles[i].in; }
    const TileDescriptor& outputTile(uint64_t i) const { return tiles[i].out; }
    RayInput* inputRays(uint64_t i) const { return reinterpret_cast<RayInput*>(tiles[i].in.block + kTileHeaderBytes); }
    RayHit* outputHits(uint64_t i) const { return reinterpret_cast<RayHit*>(tiles[i].out.block); }
    uint64_t cellsOf(uint64_t i) const { return tiles[i].in.counts[0] * tiles[i].in.counts[1] * tiles[i].in.counts[2]; }
    // The tile and the index inside it of cell (x, y, z).
    void locate(uint64_t x, uint64_t y, uint64_t z, uint64_t& tile, uint64_t& index) const;
    // Calls f(tile) for every tile, on the instance's workers when there are several.
    template <class F>
    void forEachTile(F f);

    zinstance* instance() const { return owner; }
    Scene* scene() const;
    int32_t workerCount() const { return workers; }
    size_t listedKernels() const { return kernels.size(); }

    // Counts the engines ask for (render/computeengines.h).
    int32_t cpuk = 0, cpucmpl = 0, nmk = 0, ncmpl = 0;
    uint64_t tileEdge[3] = {1, 1, 1}, tilesPerAxis[3] = {0, 0, 0}, extent[3] = {0, 0, 0};
    uint64_t currentExtent[3] = {0, 0, 0};
    TileGrid inputGrid{}, outputGrid{};
    std::vector<raytrace_kernel*> kernels;       // one reference each
    std::vector<raytrace_kernel*> kernelArray;   // by kernel index, not counted
    int32_t kernelCount = 0;
    std::mutex errorLock;
    std::string errorText;
    std::atomic<int32_t> errorIndex{-1};
    std::atomic<int32_t> tileCounter{0};
    std::atomic<int32_t> producers{0};
    LightSemaphore semaphore;

private:
    struct Tile {
        TileDescriptor in, out;
    };
    struct ComplementItem {
        Octree* octree;
        uint64_t tile;
    };
    void releaseKernels();
    void recordError(int32_t w, const char* text);
    bool takeComplement(ComplementItem& item);
    void fillGrid(TileGrid& g, bool input);
    void print(const char* line) const;

    zinstance* owner;
    EasyThreadsGroup* threadGroup = nullptr;
    int32_t workers = 1;
    int32_t noMaintenance;
    std::vector<Tile> tiles;
    std::vector<ComplementItem> complementQueue;
    std::mutex complementLock;
};

// The previewer's cell cursor: cells x fastest, then y, then z.
class CellDispenser {
public:
    CellDispenser(uint64_t x, uint64_t y, uint64_t z) : extent{x, y, z} {}
    bool next(uint64_t cell[3]);

private:
    uint64_t extent[3];
    uint64_t cur[3] = {0, 0, 0};
    bool done = false;
    std::mutex lock;
};

// Hands the batch operations to the engine entry table (installed with the scene).
void installRaytraceTaskOps();
