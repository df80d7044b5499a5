/*
 * Traces a grid of rays for their nearest hits by cutting it into tiles that kernels claim from
 * one shared counter. The kernels are set up first, because tile size and the complement queue
 * depend on them; then input tiles are filled from a view or two maps, the batch is executed, and
 * depths or positions are read from the output tiles. Kernels may queue tiles as complements,
 * which CPU kernels trace again in another octree, keeping the nearer hit. The first error, held
 * in errorIndex, makes the kernel loops end. The functions at the end offer the batch through
 * untyped handles.
 */
#include "render/raytracetask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/textstream.h"
#include "engine/zinstance.h"
#include "image/bitmap_templates.h"
#include "cameras/camera.h"
#include "render/antialiaser.h"
#include "render/computeengines.h"
#include "render/maintenance.h"
#include "render/renderview.h"
#include "render/scene.h"

// ---------------------------------------------------------------- kernels

bool raytrace_kernel::processComplement(Octree*, uint64_t) { return false; }

// The arguments decide the mode: an octree lets the kernel take tiles, the complementary flag lets
// it take queued complements, and both together allow the two.
raytrace_cpu::raytrace_cpu(int32_t w, Octree* o, bool complementary)
    : octree(o), worker(w), mode((complementary ? modeConsumes : 0) | (o ? modeTiles : 0))
{
    traceState.init(w, 0);
    traceState.threadIndex = w;
    traceState.scene = nullptr;
    traceState.octree = nullptr;
}

int32_t raytrace_cpu::setup(RaytraceTask& t)
{
    task = &t;
    if (Scene* sc = t.scene()) {
        initTraceStateForScene(traceState, *sc, worker);
    }
    return 1;
}

// Hits are written at the index of their ray. With keepNearer the stored hits are the limits: a
// stored t of 5 gives way to a new hit at 3 but stays against one at 7. Such a pass therefore
// needs an output tile that already holds results, while a first pass ignores the old contents.
void raytrace_cpu::traceTile(uint64_t tile, bool keepNearer)
{
    const RayInput* in = task->inputRays(tile);
    RayHit* out = task->outputHits(tile);
    const uint64_t n = task->cellsOf(tile);
    for (uint64_t i = 0; i < n; ++i) {
        const RayInput& r = in[i];
        RayContext rc;
        rc.initBare(&traceState);
        rc.origin = Vec3f{r.origin[0], r.origin[1], r.origin[2]};
        rc.direction = Vec3f{r.direction[0], r.direction[1], r.direction[2]};
        rc.tMin = r.tMin;
        rc.nearDistance = r.nearDistance;
        rc.startSide = r.startSide;
        const float limit = keepNearer ? out[i].t : RAY_FAR;
        const float t = rc.traceDistance(limit);
        // The negated comparison keeps the stored hit on a tie and also when t is not a number.
        if (keepNearer && !(t < out[i].t)) continue;
        // Clearing the whole word first leaves no old bits beside a 32-bit pointer.
        out[i].word = 0;
        out[i].object = t < RAY_FAR ? rc.hitObject : nullptr;
        out[i].t = t;
        out[i].pad = 0;
    }
}

const char* raytrace_cpu::processTile(uint64_t tile)
{
    traceState.octree = octree;
    traceTile(tile, false);
    return nullptr;
}

bool raytrace_cpu::processComplement(Octree* o, uint64_t tile)
{
    // The trace state is shared by both kinds of work, so each sets its own octree before tracing;
    // this lets one kernel alternate between them.
    traceState.octree = o;
    traceTile(tile, true);
    return true;
}

void raytrace_cpu::describe(std::string& out) { out = "CPU core=" + std::to_string(worker); }

// ---------------------------------------------------------------- task

RaytraceTask::RaytraceTask(zinstance* instance, int32_t noMaint) : owner(instance), noMaintenance(noMaint)
{
    // Without an instance the batch has one worker, no thread group, no scene and no printed
    // messages.
    if (owner) {
        threadGroup = owner->threadGroup();
        workers = std::max(owner->threadCount(), 1);
    }
}

RaytraceTask::~RaytraceTask()
{
    releaseKernels();
    freeTiles();
}

Scene* RaytraceTask::scene() const { return owner ? dynamic_cast<Scene*>(owner->scene()) : nullptr; }

void RaytraceTask::print(const char* line) const
{
    if (PGTextStream* out = owner ? owner->log() : nullptr) out->print(line).endl(1);
}

// Gives back the one reference held per kernel. kernelArray holds the same pointers uncounted, so
// it must be emptied together with the list.
void RaytraceTask::releaseKernels()
{
    for (raytrace_kernel* k : kernels) k->release();
    kernels.clear();
    kernelArray.clear();
    kernelCount = 0;
}

// Works in two stages: the engines add their kernels, then CPU kernels are made as the counts
// require. errorIndex starts at -1 and rises with each failed set-up, so 0 or more after a stage
// means failure. Success with an empty list is possible when no kernels are added or asked for;
// execute then reports misses.
bool RaytraceTask::setupKernels()
{
    errorIndex = -1;
    errorText.clear();
    const int32_t n = workers;
    semaphore.destroy();
    if (!semaphore.init(0, n)) return false;
    releaseKernels();
    cpuk = cpucmpl = nmk = ncmpl = 0;
    // The scene is prepared before the engines set their kernels up: a
    // changed scene drops the engine trees, which the kernels then rebuild.
    Scene* sc = scene();
    if (sc && !sc->prepare(0x100)) return false;
    if (ComputeEngineList* list = computeEnginesOf(owner)) {
        KernelRequest request{this, n, false};
        list->addKernelsAll(request);
    }
    if (errorIndex >= 0) return false;
    cpuk = std::min(cpuk, n);
    // A count outside 1 to n stands for all workers. It matters only when some kernel produces
    // complements.
    if (cpucmpl <= 0 || cpucmpl > n) cpucmpl = n;
    if (kernels.empty() || cpuk > 0 || ncmpl > 0) {
        if (!sc) return false;
        const int32_t c = ncmpl > 0 ? cpucmpl : 0;
        // The first cpuk workers trace tiles and the last c take complements; the two ranges may
        // overlap, and workers in neither get no kernel. With n = 8, cpuk = 2 and c = 3, workers 0
        // and 1 trace, 2 to 4 are skipped and 5 to 7 take complements.
        for (int32_t i = 0; i < n; ++i) {
            Octree* o = i < cpuk ? sc->traceTree : nullptr;
            if (!o && n - i > c) continue;
            raytrace_cpu* k = new (std::nothrow) raytrace_cpu(i, o, c >= n - i);
            if (!k) return false;
            addKernel(k);
        }
        if (errorIndex >= 0) return false;
    }
    return rebuildKernelArray();
}

void RaytraceTask::addKernel(raytrace_kernel* k)
{
    if (!k) return;
    // The reference is taken before set-up, so every path that rejects the kernel has to give it
    // back.
    k->retain();
    const int32_t r = k->setup(*this);
    if (r <= 0) {
        if (r == 0) ++errorIndex;
        k->release();
        return;
    }
    try {
        kernels.push_back(k);
    } catch (...) {
        k->release();
        ++errorIndex;
        return;
    }
    // Only accepted kernels are counted. setupKernels reads ncmpl after the engines are done to
    // decide whether CPU consumers are needed, and run hands nmk to the maintenance lock.
    if (k->threadIndex() >= 0) ++nmk;
    if (k->modeFlags() & raytrace_kernel::modeProduces) ++ncmpl;
}

bool RaytraceTask::rebuildKernelArray()
{
    // One entry per kernel, and at least one per worker index in use, so a
    // kernel bound to a high worker index has its own entry.
    size_t size = kernels.size();
    for (raytrace_kernel* k : kernels) size = std::max(size, size_t(std::max(k->threadIndex(), -1) + 1));
    try {
        kernelArray.assign(size, nullptr);
    } catch (...) {
        kernelArray.clear();
        kernelCount = 0;
        return false;
    }
    std::vector<raytrace_kernel*> loose;
    // The first kernel bound to a worker gets that worker's entry; unbound kernels and later
    // claimants of a taken entry are placed afterwards.
    for (raytrace_kernel* k : kernels) {
        const int32_t t = k->threadIndex();
        if (t >= 0 && !kernelArray[size_t(t)]) kernelArray[size_t(t)] = k;
        else loose.push_back(k);
    }
    // The remaining kernels fill the gaps from the front, and the search stays in range because
    // there are at least as many entries as kernels. With kernels bound to 0, 1, 5, 6 and 7 and
    // one unbound, there are 8 entries: the unbound kernel lands at 2, and 3 and 4 stay null, for
    // which run returns at once.
    size_t next = 0;
    for (raytrace_kernel* k : loose) {
        while (kernelArray[next]) ++next;
        kernelArray[next] = k;
    }
    kernelCount = int32_t(size);
    return true;
}

// Works on partly allocated tiles too, since free and delete[] accept null, and resetting the
// grids prevents a second delete. Ray and hit pointers obtained earlier are invalid afterwards.
void RaytraceTask::freeTiles()
{
    for (Tile& t : tiles) {
        std::free(t.in.block);
        std::free(t.out.block);
    }
    tiles.clear();
    delete[] inputGrid.first;
    delete[] outputGrid.first;
    inputGrid = TileGrid{};
    outputGrid = TileGrid{};
    complementQueue.clear();
}

namespace {

// The largest e with e^d <= c (at least 1).
uint64_t integerRoot(uint64_t c, int d)
{
    if (d <= 1) return std::max<uint64_t>(c, 1);
    // pow is inexact and may miss the true root, so the estimate is corrected in integers below.
    // For c = 1251 and d = 2 the result is 35, as 35 x 35 = 1225 fits and 36 x 36 = 1296 does not.
    uint64_t e = uint64_t(std::floor(std::pow(double(c), 1.0 / d)));
    auto power = [d](uint64_t v) {
        uint64_t p = 1;
        for (int i = 0; i < d; ++i) p *= v;
        return p;
    };
    while (power(e + 1) <= c) ++e;
    while (e > 1 && power(e) > c) --e;
    return std::max<uint64_t>(e, 1);
}

bool mul(uint64_t a, uint64_t b, uint64_t& out) { return !__builtin_mul_overflow(a, b, &out); }

}  // namespace

bool RaytraceTask::allocTiles(const uint64_t ext[3])
{
    freeTiles();
    uint64_t cells = 0, xy = 0;
    if (!mul(ext[0], ext[1], xy) || !mul(xy, ext[2], cells)) return false;
    const uint64_t k = kernels.size();
    // Small grids get smaller tiles so that the work can be shared among the kernels. For 100 x
    // 100 x 1 cells and 8 kernels, c = 10000 / 8 + 1 = 1251 and the edge is 35, giving 3 x 3 tiles
    // of which the last column and row are 30 cells across.
    const uint64_t c = k ? std::min<uint64_t>(0x4000, cells / k + 1) : 0x4000;
    // Only axes longer than one cell share the cell budget, so an image gets the square root as
    // its edge and not the cube root. An axis of extent 0 gives no tiles, and the call still
    // succeeds.
    int d = 0;
    for (int a = 0; a < 3; ++a)
        if (ext[a] > 1) ++d;
    const uint64_t e = integerRoot(c, std::max(d, 1));
    uint64_t count = 1;
    for (int a = 0; a < 3; ++a) {
        tileEdge[a] = ext[a] > 1 ? e : 1;
        tilesPerAxis[a] = (ext[a] + tileEdge[a] - 1) / tileEdge[a];
        extent[a] = ext[a];
        if (!mul(count, tilesPerAxis[a], count)) return false;
    }
    // Cells x 40 + 24 bytes per input tile: computed in 64 bits and refused
    // before anything is allocated when it cannot be addressed.
    uint64_t inBytes = 0;
    if (!mul(std::min(c, cells), sizeof(RayInput), inBytes) || inBytes > SIZE_MAX - kTileHeaderBytes) return false;
    if (count > SIZE_MAX / sizeof(Tile) || count > uint64_t(INT64_MAX)) return false;
    try {
        // Null blocks let freeTiles clean up when an allocation in the loop below fails part-way.
        tiles.resize(size_t(count), Tile{{{0, 0, 0}, 0, nullptr}, {{0, 0, 0}, 0, nullptr}});
        inputGrid.first = new unsigned char*[size_t(count) + 1];
        outputGrid.first = new unsigned char*[size_t(count) + 1];
        // With room for one complement per tile, queueing that many during the run does not
        // reallocate.
        if (ncmpl > 0) complementQueue.reserve(size_t(count));
    } catch (...) {
        freeTiles();
        return false;
    }
    uint64_t i = 0;
    for (uint64_t z = 0; z < tilesPerAxis[2]; ++z)
        for (uint64_t y = 0; y < tilesPerAxis[1]; ++y)
            for (uint64_t x = 0; x < tilesPerAxis[0]; ++x, ++i) {
                const uint64_t idx[3] = {x, y, z};
                uint64_t counts[3];
                for (int a = 0; a < 3; ++a) {
                    const uint64_t start = tileEdge[a] * idx[a];
                    counts[a] = std::min(start + tileEdge[a], ext[a]) - start;
                }
                const uint64_t n = counts[0] * counts[1] * counts[2];
                Tile& t = tiles[size_t(i)];
                std::memcpy(t.in.counts, counts, sizeof counts);
                std::memcpy(t.out.counts, counts, sizeof counts);
                t.in.bytes = n * sizeof(RayInput) + kTileHeaderBytes;
                t.out.bytes = n * sizeof(RayHit);
                t.in.block = static_cast<unsigned char*>(std::calloc(size_t(t.in.bytes), 1));
                t.out.block = static_cast<unsigned char*>(std::calloc(size_t(std::max<uint64_t>(t.out.bytes, 1)), 1));
                if (!t.in.block || !t.out.block) {
                    freeTiles();
                    return false;
                }
                // The three cell counts also stand in the header before the rays, which inputRays
                // and fillGrid step over. Output blocks have no header.
                std::memcpy(t.in.block, counts, sizeof counts);
            }
    fillGrid(inputGrid, true);
    fillGrid(outputGrid, false);
    return true;
}

void RaytraceTask::fillGrid(TileGrid& g, bool input)
{
    for (int a = 0; a < 3; ++a) {
        g.edge[a] = tileEdge[a];
        g.perAxis[a] = tilesPerAxis[a];
        g.extent[a] = extent[a];
    }
    g.tileCount = tiles.size();
    for (size_t i = 0; i < tiles.size(); ++i)
        g.first[i] = input ? tiles[i].in.block + kTileHeaderBytes : tiles[i].out.block;
}

// The row length inside a tile is the tile's own count, not the edge, because border tiles are
// narrower. With 100 x 100 cells and edge 35, cell (90, 50) lies in tile 1 x 3 + 2 = 5, which is
// 30 wide, at index (50 - 35) x 30 + (90 - 70) = 470.
void RaytraceTask::locate(uint64_t x, uint64_t y, uint64_t z, uint64_t& tile, uint64_t& index) const
{
    const uint64_t tx = x / tileEdge[0], ty = y / tileEdge[1], tz = z / tileEdge[2];
    tile = (tz * tilesPerAxis[1] + ty) * tilesPerAxis[0] + tx;
    const uint64_t* c = tiles[size_t(tile)].in.counts;
    index = ((z - tz * tileEdge[2]) * c[1] + (y - ty * tileEdge[1])) * c[0] + (x - tx * tileEdge[0]);
}

// Resets the counters so that the same tiles can be traced again. The extent, clamped to the
// allocated one, limits what grabDepth and grabHits read; run still goes through all tiles.
bool RaytraceTask::begin(const uint64_t* ext)
{
    for (int a = 0; a < 3; ++a) currentExtent[a] = ext ? std::min(ext[a], extent[a]) : extent[a];
    tileCounter = 0;
    errorIndex = -1;
    producers = ncmpl;
    return !kernels.empty();
}

bool RaytraceTask::execute(const uint64_t* ext)
{
    if (begin(ext)) return runKernels();
    // Every result becomes a miss, and the user is told why.
    print("**! No ray-casting kernels configured: every ray reports a miss");
    for (size_t i = 0; i < tiles.size(); ++i) {
        RayHit* h = outputHits(i);
        for (uint64_t c = 0, n = cellsOf(i); c < n; ++c) h[c] = missHit();
    }
    return true;
}

bool RaytraceTask::runKernels()
{
    if (kernels.empty() || kernelCount <= 0) {
        print("!!! Kernels not configured");
        return false;
    }
    if (threadGroup) {
        if (!threadGroup->run(this, kernelCount)) {
            print("!!! Failed to start kernel control threads");
            return false;
        }
    } else {
        for (int32_t w = 0; w < kernelCount; ++w) run(w);
    }
    const int32_t e = errorIndex.load();
    if (e < 0) return true;
    std::string d;
    // While running, errorIndex holds the failing kernel's place in kernelArray, so it can be used
    // to look the kernel up.
    if (e < kernelCount && kernelArray[size_t(e)]) kernelArray[size_t(e)]->describe(d);
    std::string line = "!!! Kernel " + std::to_string(e) + ":'" + d + "' failed to execute (" + errorText + ")";
    print(line.c_str());
    return false;
}

// Keeps the first error only, so the message and the index belong to the same kernel. Setting the
// index is also the stop sign that the loops in run test.
void RaytraceTask::recordError(int32_t w, const char* text)
{
    std::lock_guard<std::mutex> g(errorLock);
    if (errorIndex.load() >= 0) return;
    errorText = text ? text : "";
    errorIndex = w;
}

void RaytraceTask::addComplement(Octree* octree, uint64_t tile)
{
    {
        std::lock_guard<std::mutex> g(complementLock);
        complementQueue.push_back(ComplementItem{octree, tile});
    }
    // Signalling after the push means that the item is already queued when a consumer wakes.
    // Another consumer may still take it first, so run looks again after each wait.
    semaphore.signal();
}

// Takes the newest item first, so complements are not handled in queueing order. False only means
// that the queue is empty at this moment.
bool RaytraceTask::takeComplement(ComplementItem& item)
{
    std::lock_guard<std::mutex> g(complementLock);
    if (complementQueue.empty()) return false;
    item = complementQueue.back();
    complementQueue.pop_back();
    return true;
}

void RaytraceTask::run(int w)
{
    if (w < 0 || w >= kernelCount) return;
    raytrace_kernel* k = kernelArray[size_t(w)];
    if (!k) return;
    const int32_t t = k->threadIndex();
    SceneMaintenanceLock maintenance;
    Scene* sc = scene();
    // Only a kernel bound to a worker takes part in scene maintenance, and only when the batch was
    // made with noMaintenance 0 and has a scene.
    if (t >= 0 && noMaintenance == 0 && sc) maintenance.acquire(t, sc->maintenanceService(), nmk);
    const int32_t flags = k->modeFlags();
    bool takesTiles = (flags & raytrace_kernel::modeTiles) != 0;
    const int64_t count = int64_t(tiles.size());
    for (;;) {
        if (takesTiles) {
            // The atomic increment gives each tile number to a single kernel. A number past the
            // end only ends tile work; a consumer stays in the loop for complements.
            const int64_t i = tileCounter.fetch_add(1);
            if (i >= count) {
                takesTiles = false;
            } else if (const char* e = k->processTile(uint64_t(i))) {
                recordError(w, e);
            }
        }
        if (flags & raytrace_kernel::modeConsumes) {
            ComplementItem item;
            // A failed complement leaves just this inner loop; the recorded error then ends the
            // outer one at the tests below.
            while (errorIndex.load() < 0 && takeComplement(item))
                if (!k->processComplement(item.octree, item.tile)) {
                    recordError(w, "Complement failed");
                    break;
                }
            if (!takesTiles) {
                bool empty;
                {
                    std::lock_guard<std::mutex> g(complementLock);
                    empty = complementQueue.empty();
                }
                if ((producers.load() < 1 && empty) || errorIndex.load() >= 0) break;
                // A wake-up can come from a new item, a kernel that ended or due maintenance, so
                // the loop tests everything again afterwards.
                semaphore.wait();
            }
        }
        if ((!takesTiles && !(flags & raytrace_kernel::modeConsumes)) || errorIndex.load() >= 0) break;
        if (t >= 0 && maintenance.bound() && maintenance.check()) {
            // Consumers asleep in the wait above would not reach this check by themselves, so they
            // are woken before the cycle starts.
            if (ncmpl > 0) semaphore.signalN(workers);
            maintenance.runCycle();
        }
    }
    // The count drops before the signal so that a woken consumer sees the new value. Every kernel
    // that ran the loop signals on leaving, consumers included: one signal wakes one sleeper,
    // which wakes the next when it leaves in turn.
    if (flags & raytrace_kernel::modeProduces) producers.fetch_sub(1);
    semaphore.signal();
}

void RaytraceTask::printStats(PGTextStream& out) const
{
    out.print("DBG kernels stats mt=").printInt32(kernelCount).print(" k=").printUInt64(kernels.size());
    out.print(" cpuk=").printInt32(cpuk).print(" nmk=").printInt32(nmk).print(" ncmpl=").printInt32(ncmpl);
    out.print(" cpucmpl=").printInt32(cpucmpl).endl(1);
}

// ---------------------------------------------------------------- processors

namespace {

// Runs a function once per tile of the task's grid.
template <class F>
class TileJob : public ez_jobsplit {
public:
    // Keeps a pointer to the axis counts and a reference to the function, so both must outlive the
    // job.
    TileJob(EasyThreadsGroup* group, const uint64_t perAxis[3], F& f) : ez_jobsplit(group), perAxis(perAxis), f(f) {}
    void process(const JobExtent& b, JobThreadArg* arg) override
    {
        // Numbers tiles with x fastest, the same order as allocTiles and locate.
        f((b.z * perAxis[1] + b.y) * perAxis[0] + b.x, arg->workerIndex);
    }

private:
    const uint64_t* perAxis;
    F& f;
};

}  // namespace

// The function gets the tile and the worker index. It can run on several workers at once, so it
// should write only to its own tile. If the run over the workers returns false, the job is run
// again with one.
template <class F>
void RaytraceTask::forEachTile(F f)
{
    if (tiles.empty()) return;
    const bool many = workers > 1 && threadGroup;
    TileJob<F> job(many ? threadGroup : nullptr, tilesPerAxis, f);
    if (!job.runOn(JobExtent{tilesPerAxis[0], tilesPerAxis[1], tilesPerAxis[2]}, workers))
        job.runOn(JobExtent{tilesPerAxis[0], tilesPerAxis[1], tilesPerAxis[2]}, 1);
}

namespace {

// Clears the record first so that the padding bytes are zero. The direction is stored without
// normalising, and grabHits later multiplies this same vector by t.
void setRay(RayInput& r, const float o[3], const float d[3])
{
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.origin, o, sizeof r.origin);
    std::memcpy(r.direction, d, sizeof r.direction);
    r.tMin = 0.0f;
    r.tMax = RAY_FAR;
    r.nearDistance = 0.0f;
    r.startSide = 0;
}

}  // namespace

bool RaytraceTask::initFromView(RenderView& view, float s0, float s1)
{
    const int32_t* region = view.cameraSettings.region;
    // The region is stored as x start, x end, y start, y end, with the ends exclusive.
    const int32_t w = region[1] - region[0], h = region[3] - region[2];
    if (w <= 0 || h <= 0) return false;
    const uint64_t ext[3] = {uint64_t(w), uint64_t(h), 1};
    if (!allocTiles(ext)) return false;
    view.prepareObjects(0x100);
    Scene* sc = scene();
    if (!sc || !view.cameraObject()) return false;
    forEachTile([&](uint64_t tile, int worker) {
        // Each tile gets a trace state of its own on the worker's stack, so the threads share
        // none.
        TraceState state;
        initTraceStateForScene(state, *sc, worker);
        fillViewTile(view, tile, state, s0, s1);
    });
    return true;
}

void RaytraceTask::fillViewTile(RenderView& view, uint64_t tile, TraceState& state, float s0, float s1)
{
    const int32_t x0 = view.cameraSettings.region[0], y0 = view.cameraSettings.region[2];
    const uint64_t* c = tiles[size_t(tile)].in.counts;
    const uint64_t tx = tile % tilesPerAxis[0], ty = (tile / tilesPerAxis[0]) % tilesPerAxis[1];
    RayInput* in = inputRays(tile);
    for (uint64_t y = 0; y < c[1]; ++y)
        for (uint64_t x = 0; x < c[0]; ++x) {
            // The tile's place in the grid gives its first pixel. With 3 tiles per row, edge 35
            // and a region starting at (10, 20), tile 5 is at column 2, row 1 and starts at pixel
            // (80, 55), sampled at its centre (80.5, 55.5).
            const int32_t px = x0 + int32_t(tx * tileEdge[0] + x), py = y0 + int32_t(ty * tileEdge[1] + y);
            RayContextD rcd;   // cameras write the ray's differentials
            RayContext& rc = rcd.rc;
            rc.initBare(&state);
            const CameraSample s{float(px) + 0.5f, float(py) + 0.5f, s0, s1};
            // A pixel for which the camera gives no ray keeps a zero origin and direction, so
            // every cell still holds a record.
            float o[3] = {0, 0, 0}, d[3] = {0, 0, 0};
            if (view.primaryRay(s, rc)) {
                o[0] = rc.origin.x, o[1] = rc.origin.y, o[2] = rc.origin.z;
                d[0] = rc.direction.x, d[1] = rc.direction.y, d[2] = rc.direction.z;
            }
            setRay(in[y * c[0] + x], o, d);
        }
}

bool RaytraceTask::initFromCastMaps(BitmapFloatRGB& origins, BitmapFloatRGB& directions)
{
    const int32_t w = origins.width(), h = origins.height();
    if (w <= 0 || h <= 0 || directions.width() != w || directions.height() != h) return false;
    const uint64_t ext[3] = {uint64_t(w), uint64_t(h), 1};
    if (!allocTiles(ext)) return false;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The maps are stored by rows and the rays by tiles, so each pixel has to be located;
            // grabDepth and grabHits do the reverse.
            uint64_t tile, index;
            locate(uint64_t(x), uint64_t(y), 0, tile, index);
            const rgb* o = origins.pixelAt(x, y);
            const rgb* d = directions.pixelAt(x, y);
            if (!o || !d) return false;
            const float of[3] = {o->r, o->g, o->b}, df[3] = {d->r, d->g, d->b};
            setRay(inputRays(tile)[index], of, df);
        }
    return true;
}

void RaytraceTask::grabDepth(BitmapFloatGray& out)
{
    // The size comes from currentExtent, which begin sets, so the batch must have been executed
    // first. The stored t is copied as it is, misses included.
    const int32_t w = int32_t(currentExtent[0]), h = int32_t(currentExtent[1]);
    if (out.width() != w || out.height() != h) out.setSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint64_t tile, index;
            locate(uint64_t(x), uint64_t(y), 0, tile, index);
            if (FloatGray* p = out.pixelAt(x, y)) p->v = outputHits(tile)[index].t;
        }
}

void RaytraceTask::grabHits(BitmapFloatRGB& out)
{
    const int32_t w = int32_t(currentExtent[0]), h = int32_t(currentExtent[1]);
    if (out.width() != w || out.height() != h) out.setSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint64_t tile, index;
            locate(uint64_t(x), uint64_t(y), 0, tile, index);
            rgb* p = out.pixelAt(x, y);
            if (!p) continue;
            // The input rays are read again here, so they must still be those that were traced.
            // Origin (0, 0, 5), direction (0, 0, -1) and t = 3 give (0, 0, 2).
            const RayInput& r = inputRays(tile)[index];
            const float t = outputHits(tile)[index].t;
            if (t < RAY_FAR) {
                p->r = r.origin[0] + r.direction[0] * t;
                p->g = r.origin[1] + r.direction[1] * t;
                p->b = r.origin[2] + r.direction[2] * t;
            } else {
                p->r = p->g = p->b = RAY_FAR;
            }
        }
}

// ---------------------------------------------------------------- cell dispenser

bool CellDispenser::next(uint64_t cell[3])
{
    std::lock_guard<std::mutex> g(lock);
    if (done || extent[0] == 0 || extent[1] == 0 || extent[2] == 0) return false;
    // The current cell is handed out before the cursor moves, so the last cell still returns true
    // and only the call after it returns false. An extent of 2 x 2 x 1 gives (0,0,0), (1,0,0),
    // (0,1,0), (1,1,0). The lock lets several threads draw from one cursor.
    std::memcpy(cell, cur, sizeof cur);
    if (++cur[0] < extent[0]) return true;
    cur[0] = 0;
    if (++cur[1] < extent[1]) return true;
    cur[1] = 0;
    if (++cur[2] < extent[2]) return true;
    done = true;
    return true;
}

// ---------------------------------------------------------------- host operations

namespace {

RaytraceTask* asTask(void* t) { return static_cast<RaytraceTask*>(t); }

// Returns a batch with its kernels already set up, as hostPrepare needs them for the tile size, or
// null on failure. The caller owns the handle and ends it with hostDestroy.
void* hostCreate(zinstance* zi)
{
    RaytraceTask* t = new (std::nothrow) RaytraceTask(zi, 0);
    if (t && !t->setupKernels()) {
        delete t;
        return nullptr;
    }
    return t;
}
void hostDestroy(void* t) { delete asTask(t); }
bool hostPrepare(void* t, const uint64_t requested[3]) { return asTask(t)->allocTiles(requested); }
// Writes three triples: tile edges, tiles per axis, extent. The 100 x 100 example gives 35, 35, 1,
// then 3, 3, 1, then 100, 100, 1.
void hostLayout(void* t, uint64_t out[9])
{
    RaytraceTask* k = asTask(t);
    for (int a = 0; a < 3; ++a) {
        out[a] = k->tileEdge[a];
        out[3 + a] = k->tilesPerAxis[a];
        out[6 + a] = k->extent[a];
    }
}
uint64_t hostTileCount(void* t) { return asTask(t)->tileCount(); }
// Selector 0 gives the rays, past the header, and any other value the hits. The tile must be below
// hostTileCount, and the pointer lasts until the next hostPrepare or hostDestroy.
void* hostBuffer(void* t, uint64_t tile, int32_t which)
{
    RaytraceTask* k = asTask(t);
    return which == 0 ? static_cast<void*>(k->inputRays(tile)) : static_cast<void*>(k->outputHits(tile));
}
bool hostExecute(void* t, const uint64_t requested[3]) { return asTask(t)->execute(requested); }

// The entries are matched by position, so their order must follow the members of RaytraceTaskSeam.
const RaytraceTaskSeam kHostOps = {hostCreate, hostDestroy, hostPrepare, hostLayout,
                                   hostTileCount, hostBuffer, hostExecute};

}  // namespace

// Passes the address of a table with static lifetime, so it stays valid while the program runs.
void installRaytraceTaskOps() { setRaytraceTaskSeam(&kHostOps); }
