// Internal records of the octree build, shared by the build, lazy build and
// maintenance files. Not part of the octree's interface.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "core/threads.h"
#include "raytrace/octree/octree.h"

struct BuildCell {
    Box4f box;
    int64_t count;
    OctreeNode* parent;
    uint8_t childIndex;
};

struct SharedRange;

// What a build needs to know of a shape in every cell, asked of the shape
// once per build and carried beside its entry from a cell to its children:
// a triangle's corners (its box is theirs), any other shape's box in the
// first two points (unbounded and nesting-limited shapes fill all space, an
// empty one is inverted), its weight and its no-split size. Which cell holds
// a shape changes none of them.
struct EntryInfo {
    Vec3f point[3];
    float weight;
    float dontSize;
};

// Entry flags that hold for the shape wherever it lies (set with its info).
enum : uint16_t {
    ENTRY_MOVING = 8,     // the shape moves in time
    ENTRY_TRIANGLE = 16,  // a bounded triangle: a corner in a box means overlap
    // A triangle of a class whose overlap test is the triangle's own, which
    // the build then runs in its prepared form (the same answers).
    ENTRY_TRIANGLE_TEST = 32,
    ENTRY_SHAPE_FLAGS = ENTRY_MOVING | ENTRY_TRIANGLE | ENTRY_TRIANGLE_TEST,
};

// A cell of a full build waiting for a builder: its shapes are a copy of the
// entries (and their infos) the parent's builder gathered, owned by the task.
struct BuildTask {
    BuildCell cell;
    int32_t level;
    Octree::ShapeEntry* entries;
    EntryInfo* info;
    int64_t capacity;  // entries the two arrays hold (at least the cell's count)
};

// Entry arrays of a full build's tasks kept for the next tasks: a builder
// that takes a task keeps its arrays and gives back those it had, so the
// build copies each task's entries once and reuses memory it has touched.
struct TaskArrays {
    Octree::ShapeEntry* entries;
    EntryInfo* info;
    int64_t capacity;
};

struct Octree::BuildSync {
    // False when a semaphore cannot be made.
    bool init(int threads);
    // Wakes the main thread: the last builder finished, or a builder reported progress.
    LightSemaphore semaphore;
    // Released by the thread group after each handed-off builder's run has
    // returned: the build's records outlive every worker's last touch.
    LightSemaphore finished;
    std::mutex tableLock;
    // Helpers of a big cell's per-shape work (Builder::shareRange): the
    // count still running, under helpLock, and the wake when it falls to 0.
    std::mutex helpLock;
    std::condition_variable helpDone;
    int32_t helpersRunning = 0;
    std::mutex progressLock;
    Preview* preview = nullptr;
    int32_t progress = 0;
    int32_t activeBuilders = 0;
    int32_t handOffs = 0;  // builders started on worker threads (under the table lock)
    uint8_t mainWaiting = 0;

    // The task pool of a full build on several threads: every builder of the
    // group takes cells from the queue until none is queued or being split.
    // Which thread splits a cell changes nothing in the tree: a cell's subtree
    // depends only on its box, level and entries. All under queueLock.
    bool pooled = false;
    std::mutex queueLock;
    std::condition_variable queueWake;  // a task or range came, or the work ended
    std::condition_variable rangeDone;  // the last user left a shared range
    std::deque<BuildTask> queue;
    // Arrays for tasks to come (under queueLock); freed when the build ends.
    static const int kSpareArrays = 16;
    TaskArrays spare[kSpareArrays];
    int32_t spareCount = 0;
    std::atomic<int32_t> queued{0};     // queue.size(), read without the lock
    int32_t outstanding = 0;            // cells queued or being split, the root's included
    int32_t idle = 0;                   // builders waiting for work
    SharedRange* range = nullptr;       // per-shape work any waiting builder may join
    int32_t rangeUsers = 0;
    uint8_t cancelled = 0;
};

// Per-entry work over [0, n) in chunks: whoever calls work() takes chunks
// until none is left.
struct SharedRange {
    const std::function<void(int64_t, int64_t)>* fn = nullptr;
    int64_t n = 0, chunk = 1;
    std::atomic<int64_t> next{0};

    void work()
    {
        for (;;) {
            const int64_t b = next.fetch_add(chunk, std::memory_order_relaxed);
            if (b >= n) return;
            (*fn)(b, b + chunk < n ? b + chunk : n);
        }
    }
    bool left() const { return next.load(std::memory_order_relaxed) < n; }
};

// Lazy builds of big regions: each builder that builds one announces it in
// the slot of its index, and render workers that reach the region while it
// is being built take chunks of the builder's per-shape work
// (Builder::shareRange) instead of waiting idle. Several regions may be built
// (and helped) at once. All under m; the builder takes a region's lock under
// m, so a worker that fails to take it under m finds the slot announced.
struct Octree::LazyHelp {
    struct Slot {
        const UnbuiltLeaf* leaf = nullptr;  // the region being built, or null
        SharedRange* job = nullptr;         // its builder's current shared work
        int32_t users = 0;                  // helpers inside job->work()
    };
    std::mutex m;
    std::condition_variable cv;  // a job or region changed, or the last helper of a job left
    Slot* slots = nullptr;       // one per builder index
    int32_t slotCount = 0;

    ~LazyHelp() { delete[] slots; }
    // Sized while no ray walks (the builders are made); false without memory.
    bool resize(int32_t n);
};

// Builds subtrees: the main builder on the calling thread, others on workers.
// Each builder owns one growable shape array per depth and a bounds buffer.
struct Octree::Builder : public ez_runable {
    Builder(Octree* o, int32_t slot, bool main);
    ~Builder() override;
    void run(int workerIndex) override;
    void work() override;

    // Sizes the arrays of a depth for n entries. The entries' infos count as
    // unknown until the caller fills them in too (setInfoKnown); split asks
    // the shapes for them where they are unknown.
    bool ensureLevel(int depth, int64_t n);
    // The entries (from the builders' arrays) become the array of depth 0,
    // which then owns them; false (nothing taken) without memory.
    bool adoptLevel0(Octree::ShapeEntry* e, int64_t n);
    // Frees the arrays of a depth (they are sized anew when next needed).
    void releaseLevel(int depth);
    void setInfoKnown(int depth) { levelArrays[depth].infoKnown = 1; }
    // Frees the arrays (and bounds buffer) of more than `entries` entries and
    // those mapped in pages of their own: a lazy builder keeps only what its
    // next small build needs.
    void releaseLarge(int64_t entries);
    ShapeEntry* entries(int depth) { return levelArrays[depth].data; }
    // Room for n places in the lists of a cell of this depth; null without memory.
    uint32_t* orderList(int depth, int64_t n);
    EntryInfo* infos(int depth) { return levelArrays[depth].info; }

    // Runs fn over [0, n) in chunks. While this is the only builder of a full
    // build, idle threads of the group take chunks too, and in a lazy build
    // of a region the workers waiting for it; each entry's work depends on
    // that entry only, so the answer is the same on any number of threads.
    void shareRange(int64_t n, const std::function<void(int64_t, int64_t)>& fn);

    // Splits a cell whose shapes are the first count entries of the array of its depth.
    void split(const BuildCell& cell);
    void makeLeaf(const BuildCell& cell, int depth);
    void makeUnbuiltLeaf(const BuildCell& cell, int depth);
    // The root of a lazy tree, made before any build runs: its list copied
    // from the given entries on the init's threads.
    void makeUnbuiltRoot(const BuildCell& cell, const Octree::ShapeEntry* e);
    // The unbuilt leaf of a cell, stored in its parent, its shapes not yet filled in.
    UnbuiltLeaf* makeUnbuiltShell(const BuildCell& cell);
    // In a lazy build that waiting workers help: runs fn over [0, n) in
    // chunks with them; false (nothing run) when no worker can help.
    bool shareLazy(int64_t n, int64_t chunk, const std::function<void(int64_t, int64_t)>& fn);
    // In a full build on several threads: runs fn over [0, n) in chunks of
    // the given size with the builders waiting for cells (all of it here
    // when another range is shared already); elsewhere fn(0, n).
    void sharePooled(int64_t n, int64_t chunk, const std::function<void(int64_t, int64_t)>& fn);
    // The children of a split node in a lazy build that waiting workers
    // help (false, nothing made, otherwise): leaves, unbuilt leaves and the
    // ray's child, as the serial loop of split makes them.
    bool lazyChildren(OctreeNode* node, const ShapeEntry* e, const EntryInfo* info, int64_t n, const Box4f* kids,
                      uint8_t unsplit, int rayChild, int cdepth);
    OctreeNode* allocInner(uint8_t mask, const BuildCell& cell, const ShapeEntry* e, int64_t n, int64_t keptCount,
                           bool emptyList);
    bool fillShapeList(Shape** list, const ShapeEntry* e, int64_t n, bool bigOnly);
    // Full build on several threads: queues a child cell for any builder,
    // when builders are waiting for work. False: split it here.
    bool offerTask(const BuildCell& child, const ShapeEntry* e, const EntryInfo* info);
    // Takes queued cells and shared ranges until the build's work is done.
    void serveTasks();

    struct LevelArray {
        ShapeEntry* data = nullptr;
        EntryInfo* info = nullptr;
        int64_t capacity = 0;
        uint8_t infoKnown = 0;
        // The places of a split cell's entries, child by child (orderList).
        uint32_t* order = nullptr;
        int64_t orderCapacity = 0;
    };

    EasyThreadsGroup* group = nullptr;
    BuildCell job{};
    Octree* octree;
    const float* rayPoint = nullptr;
    float rayPointStore[4] = {0, 0, 0, 0};
    int64_t progressTotal = 0;
    int32_t level = 0;
    int32_t index;
    uint8_t isMain;
    LevelArray* levelArrays = nullptr;
    int32_t levelCount = 0;
    int64_t totalShapes = 0;
    // Per entry of the cell being split: children still to ask the shape about.
    uint16_t* pendingBuffer = nullptr;
    int64_t pendingCapacity = 0;
};

// Node header sizes: the list follows the header and the slots or links.
size_t nodeListOffset(uint8_t kind);
