// Internal records of the octree build, shared by the build, lazy build and
// maintenance files. Not part of the octree's interface.
#pragma once

#include <condition_variable>
#include <cstdint>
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
};

// Builds subtrees: the main builder on the calling thread, others on workers.
// Each builder owns one growable shape array per depth and a bounds buffer.
struct Octree::Builder : public ez_runable {
    Builder(Octree* o, int32_t slot, bool main);
    ~Builder() override;
    void run(int workerIndex) override;
    void work() override;

    bool ensureLevel(int depth, int64_t n);
    // Frees the arrays (and bounds buffer) of more than `entries` entries:
    // a lazy builder keeps only what its next small build needs.
    void releaseLarge(int64_t entries);
    ShapeEntry* entries(int depth) { return levelArrays[depth].data; }

    // Runs fn over [0, n) in chunks. While this is the only builder of a full
    // build, idle threads of the group take chunks too; each entry's work
    // depends on that entry only, so the answer is the same on any number of
    // threads.
    void shareRange(int64_t n, const std::function<void(int64_t, int64_t)>& fn);

    // Splits a cell whose shapes are the first count entries of the array of its depth.
    void split(const BuildCell& cell);
    void makeLeaf(const BuildCell& cell, int depth);
    void makeUnbuiltLeaf(const BuildCell& cell, int depth);
    OctreeNode* allocInner(uint8_t mask, const BuildCell& cell, const ShapeEntry* e, int64_t n, int64_t keptCount,
                           bool emptyList);
    bool fillShapeList(Shape** list, const ShapeEntry* e, int64_t n, bool bigOnly);

    struct LevelArray {
        ShapeEntry* data = nullptr;
        int64_t capacity = 0;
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
    Box3f* boundsBuffer = nullptr;
    int64_t boundsCapacity = 0;
};

// Node header sizes: the list follows the header and the slots or links.
size_t nodeListOffset(uint8_t kind);
