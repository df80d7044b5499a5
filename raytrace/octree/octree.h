// The four-dimensional octree every CPU ray walks.
//
// Nodes are boxes in x, y, z and time; an inner node splits along any subset of
// the four axes (2, 4, 8 or 16 child slots). Nodes are packed variable-size
// records: a 48-byte header (box, parent, kind, level, child index, list
// offset), then child slots or neighbour links, then an inline null-terminated
// shape list. Static shapes span the whole time range and never split in time.
//
// Walks need no node stack: the start leaf is found by descent, each next leaf
// through the exit face (a neighbour link, or a climb by equal face coordinate
// where the leaf has none or links to itself) and a descent; each node's list is tested once per walk, and the walk stops in
// the first leaf whose exit lies at or beyond the nearest hit.
//
// Lazy mode (OCT_LAZY) starts as one unbuilt leaf; rays build the tree where they
// go, each unbuilt leaf under its own lock.
//
// Reclaiming the records of unbuilt leaves that a build replaced. The rule: a
// retired record is freed only once every thread that walks has begun a walk
// after the one generation in which the record left the tree.
// - What a walk may hold: the nodes it reached through the tree since its
//   thread's latest walk began (the leaf, the previous leaf, the nodes it
//   climbs through), until the thread begins its next walk. A nested walk
//   (a shape that traces into the same tree) is part of the walk around it.
//   Between walks a ray context keeps only built nodes: a walk that ends on an
//   unbuilt record leaves its context without a leaf. Built nodes are never
//   freed while rays walk.
// - Why a freed record cannot be held: an unbuilt record is reachable only
//   through its parent's slot (no neighbour link leads to one). A build stores
//   the new subtree in that slot, then stamps the record with the current
//   generation G and publishes G + 1 (release, under the heap lock). A walk
//   begins by reading G (acquire) and publishing it in its thread's record
//   (release). A thread whose published value is past the stamp read G after
//   the slot changed, so its walk cannot reach the record; the reclaimer reads
//   every thread's value (acquire), so what a thread read in earlier walks
//   happens before the record is freed. A thread that has never walked holds
//   nothing and publishes its first walk under the heap lock, so the reclaimer
//   sees it either before or after.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sched.h>
#include <string>

#include "core/compactingheap.h"
#include "core/pool.h"
#include "core/vecmath.h"
#include "geometry/shapes/shape.h"
#include "geometry/raycontext.h"

class ObjectHolder;
class EasyThreadsGroup;
class Preview;
class PGTextStream;

struct OctreeSettings {
    float dontSplitRatios[3];
    float forceSplitRatios[3];
    float min_leaf_weight;
    float separation_threshold;
    int32_t flags;
    int32_t recurse_max;

    // Every field equal (floats exactly: a NaN never matches).
    static bool equals(const OctreeSettings& a, const OctreeSettings& b);
};

void octreeSettingsDefaults(OctreeSettings& s);

// Octree flag bits.
enum : uint8_t {
    OCT_LINKS = 1,        // leaves carry six face-neighbour links
    OCT_LAZY = 2,         // rays build the tree ("Raycache")
    OCT_RELOCATABLE = 4,  // nodes in the compacting heap; regions can be rebuilt
    OCT_SINGLE = 8,       // build on the calling thread only
    OCT_COPY = 0x10,      // copy shapes next to the nodes
};

// Init-state bits.
enum : uint8_t { OCT_REBOUND = 1, OCT_COMPACT = 2, OCT_RELINK = 4 };

// Node kinds: below 16 an inner node whose low four bits are its split mask.
enum : uint8_t { NODE_LEAF = 16, NODE_UNBUILT = 17, NODE_LINKED = 18 };

class SerializableController;

// Shape lists. A node's list is a run of 32-bit entries ended by 0: each the
// distance of a shape from shapeListBase in 8-byte units (signed), which
// halves the lists of a 64-bit build. A list with a shape no entry reaches
// (more than 16 GiB away, or not 8-byte aligned) is written wide instead: the
// word SHAPE_LIST_WIDE, a pad word, then the shape pointers ended by null.
extern const uintptr_t shapeListBase;
enum : uint32_t { SHAPE_LIST_WIDE = 0x80000000u };
// The farthest an entry reaches, in 8-byte units: INT32_MAX; tests lower it
// to make wide lists.
extern int64_t octreeListReach;

// The entry of s, or 0 when no entry reaches it.
inline uint32_t shapeListEntry(const Shape* s)
{
    const intptr_t d = intptr_t(reinterpret_cast<uintptr_t>(s) - shapeListBase);
    if (!s || (d & 7) != 0) return 0;
    const int64_t u = int64_t(d / 8);
    const int64_t reach = octreeListReach < INT32_MAX ? octreeListReach : INT32_MAX;
    if (u == 0 || u < -reach || u > reach) return 0;
    return uint32_t(int32_t(u));
}
inline Shape* shapeListShape(uint32_t e, uintptr_t base = shapeListBase)
{
    return reinterpret_cast<Shape*>(base + uintptr_t(intptr_t(int32_t(e))) * 8u);
}

// Reads a node's list (or none), as a cursor over its shapes: *l is the
// shape at the cursor (null at the end), ++l moves on, l[i] is i further on.
class ShapeListView {
public:
    ShapeListView() = default;
    explicit ShapeListView(const void* words) : w_(static_cast<const uint32_t*>(words)) {}
    explicit operator bool() const { return w_ != nullptr; }
    bool operator==(std::nullptr_t) const { return w_ == nullptr; }
    bool operator!=(std::nullptr_t) const { return w_ != nullptr; }
    bool wide() const { return w_[0] == SHAPE_LIST_WIDE; }
    Shape* operator[](size_t i) const
    {
        i += at_;
        if (wide()) return pointers()[i];
        return w_[i] ? shapeListShape(w_[i]) : nullptr;
    }
    Shape* operator*() const { return (*this)[0]; }
    ShapeListView& operator++()
    {
        ++at_;
        return *this;
    }
    // The shapes from the cursor on.
    size_t size() const
    {
        size_t n = 0;
        while ((*this)[n]) ++n;
        return n;
    }
    // The whole list's bytes, its terminator (and a wide list's first two
    // words) included.
    size_t bytes() const
    {
        const size_t n = at_ + size() + 1;
        return wide() ? 8 + sizeof(Shape*) * n : sizeof(uint32_t) * n;
    }
    const uint32_t* words() const { return w_; }
    Shape* const* pointers() const { return reinterpret_cast<Shape* const*>(w_ + 2); }

private:
    const uint32_t* w_ = nullptr;
    size_t at_ = 0;
};

// The bytes of a list of the n shapes s (terminator included); *wide tells
// which form it takes.
size_t shapeListBytes(Shape* const* s, int64_t n, bool* wide);
// Writes that list at dst.
void writeShapeList(void* dst, Shape* const* s, int64_t n, bool wide);
// An empty list (the terminator alone).
inline void writeEmptyShapeList(void* dst) { *static_cast<uint32_t*>(dst) = 0; }

struct OctreeNode {
    Box4f box;
    OctreeNode* parent;
    uint8_t kind;
    uint8_t level;
    uint8_t childIndex;
    uint8_t listOffset;
    // Walk aids in the header's spare bytes; neither changes what a walk finds.
    // Inner nodes: bit a set when the split plane of axis a is the centre of
    // this box, so the descent need not read child 0. Leaves: LEAF_* bits.
    uint8_t splitHint;
    uint8_t leafFlags;

    bool isLeaf() const { return kind >= NODE_LEAF; }
    // Child slots (inner nodes) follow the header; neighbour links (kind 18):
    // leafLinks, loadLink.
    OctreeNode** slots() { return reinterpret_cast<OctreeNode**>(this + 1); }
    // The list's words, or null when the node has no list.
    uint32_t* listWords() { return listOffset ? reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(this) + listOffset) : nullptr; }
    ShapeListView list() { return ShapeListView(listWords()); }
    int slotCount() const { return kind & 8 ? 16 : kind & 4 ? 8 : kind & 2 ? 4 : 2; }

    // The leaf below this node that holds p, or null where a slot on the way
    // is empty.
    OctreeNode* find(const float p[4]);
    // The same descent one axis at a time: the form used where the vector path
    // is absent, built everywhere so that the tests hold the two to one answer.
    OctreeNode* findScalar(const float p[4]);
    // Calls the cached intersect entry of every shape of a list.
    static void intersectList(ShapeListView list, RayContext& rc);
    // The node's record of the compiled image (raytrace/scene/rebiner.h).
    void serialize(SerializableController& c);
};

#if UINTPTR_MAX > 0xffffffffu
static_assert(sizeof(OctreeNode) == 48, "node header is 48 bytes");
#endif

enum : uint8_t {
    // The parent has no list, so neither has any ancestor: entering this leaf
    // tests its own list only, without reading the ancestors.
    LEAF_PARENT_BARE = 1,
};

// Reads a child slot that lazy builds may replace while rays walk.
inline OctreeNode* loadSlot(OctreeNode* const* p) { return __atomic_load_n(p, __ATOMIC_ACQUIRE); }
inline void storeSlot(OctreeNode** p, OctreeNode* v) { __atomic_store_n(p, v, __ATOMIC_RELEASE); }

// A linked leaf's six neighbour links follow its header, one per face (2 x
// axis + 1 for the upper face), each 32 bits: the distance from the leaf to
// the node across the face in 8-byte units (every node is 8-byte aligned).
// 0 links the leaf to itself, which makes the walk climb to its neighbour
// through the tree; OCTREE_NO_LINK stands for no neighbour (the face is on
// the tree's bounds). A neighbour farther away than a link reaches is linked
// as the leaf itself: the walk finds the same leaf, one climb slower.
enum : int32_t { OCTREE_NO_LINK = INT32_MIN };
inline int32_t* leafLinks(OctreeNode* leaf) { return reinterpret_cast<int32_t*>(leaf + 1); }
// Reads a link that lazy builds may replace while rays walk.
inline OctreeNode* loadLink(OctreeNode* leaf, int face)
{
    const int32_t d = __atomic_load_n(&leafLinks(leaf)[face], __ATOMIC_ACQUIRE);
    if (d == OCTREE_NO_LINK) return nullptr;
    return reinterpret_cast<OctreeNode*>(reinterpret_cast<char*>(leaf) + int64_t(d) * 8);
}
// The farthest a link reaches, in 8-byte units: INT32_MAX (16 GiB either
// way); tests lower it to show the walk past links that do not reach.
extern int64_t octreeLinkReach;

class Octree;
struct UnbuiltLeaf;

// The node-heap lock: held for a few hundred instructions per allocation by
// every builder, where sleeping in the kernel would cost more than spinning.
class SpinLock {
public:
    void lock()
    {
        while (busy_.exchange(true, std::memory_order_acquire)) {
            int spins = 0;
            while (busy_.load(std::memory_order_relaxed)) {
                // A holder that is faulting in a fresh block (or was
                // preempted on a busy machine) holds for far longer: stop
                // burning the processor it may need.
                if (++spins > 256) {
                    sched_yield();
                    spins = 0;
                }
#if defined(__i386__) || defined(__x86_64__)
                __builtin_ia32_pause();
#endif
            }
        }
    }
    void unlock() { busy_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> busy_{false};
};

// The shape an unbuilt leaf lists: testing it builds the leaf's subtree.
class ShapeOctreeIntermediateList : public Shape {
public:
    UnbuiltLeaf* prev = nullptr;
    UnbuiltLeaf* next = nullptr;
    Octree* octree = nullptr;

    void intersect(RayContext& rc) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    void collect(ShapeCollector& c) override;
    ShapeIntersectFn intersectFunction(ShapeObject* o, uintptr_t a, uintptr_t b) override;
};

struct UnbuiltLeaf {
    OctreeNode node;
    // The node's list: listShape alone, in either form.
    alignas(8) uint32_t list[2 + 2 * sizeof(Shape*) / sizeof(uint32_t)];
    ShapeOctreeIntermediateList listShape;
    int64_t count;
    // The region's count shapes, in storage of their own: only the build of
    // the region reads them, so they go as soon as it is in the tree, while
    // the record waits until no walk can still be in it.
    Shape** shapeList;
    // The next record kept for reuse, once this one is freed.
    UnbuiltLeaf* spareNext;
    std::mutex lock;
    int32_t generation;
    Shape** shapes() { return shapeList; }
    // (Re)writes the list for listShape at its current address.
    void writeList()
    {
        Shape* s = &listShape;
        bool wide;
        shapeListBytes(&s, 1, &wide);
        writeShapeList(list, &s, 1, wide);
    }
};

struct UnbuiltList {
    UnbuiltLeaf* head = nullptr;
    UnbuiltLeaf* tail = nullptr;
    void append(UnbuiltLeaf* u);
    void unlink(UnbuiltLeaf* u);
};

// The groups an octree is built over.
struct ObjectHolderList {
    ObjectHolder* const* groups;
    int32_t count;
};

// Per-thread walk record (see the top of this file). Each record has a cache
// line of its own: its thread writes it on every walk, and records side by side
// would make the threads fight over one line.
struct alignas(64) RayCacheEntry {
    // Never published: the thread has not walked yet.
    static constexpr int32_t kNoWalkYet = INT32_MAX;
    int32_t walkCount = 0;
    // Walks of this thread under way in the tree (a nested one counts too).
    int32_t depth = 0;
    // The generation at which the thread's latest outermost walk began; only
    // the thread writes it, the reclaimer reads it.
    std::atomic<int32_t> walkGeneration{kNoWalkYet};
};

class Octree {
public:
    using Node = OctreeNode;
    struct Builder;
    struct BuildSync;
    struct LazyHelp;
    struct PoolWorker;
    struct BoundsPass;
    class Relocator;

    explicit Octree(const OctreeSettings* settings);
    ~Octree();
    Octree(const Octree&) = delete;
    Octree& operator=(const Octree&) = delete;

    // 0 failure, 1 built, 2 already built.
    int init(EasyThreadsGroup* group, int32_t threads, const ObjectHolderList& groups, uint32_t include,
             uint32_t exclude, Preview* preview, PGTextStream* log);
    void exit(PGTextStream* log);
    void invalidate(PGTextStream* log);
    void countShapes(const ObjectHolderList& groups, uint32_t include, uint32_t exclude);
    void boundingBox(Box4f& out) const { out = bounds; }
    void printStats(PGTextStream& out, bool detail, const char* label);
    uint64_t memoryUsage() const;
    // Where the tree's bytes go, by structure (ZORV_OCTREE_MEM=1 prints it
    // when the tree is dropped).
    void printMemory(FILE* out);
    void setName(const char* n) { name = n ? n : ""; }
    // The image header: bounds, the unbounded-shape array and the root node.
    void serializeHeader(SerializableController& c);
    bool isBuilt() const { return rayCache != nullptr; }
    Node* rootNode() const { return __atomic_load_n(&root, __ATOMIC_ACQUIRE); }

    // Tracing.
    static void trace(Octree* o, RayContext& rc, float maxDistance);
    static void traceClosest(Octree* o, RayContext& rc);
    static bool isVisible(Octree* o, RayContext& rc, float distance);
    // Carries a colour from tMin to the context's t through the objects on the
    // way (their creator data's ShadowTransmitter) and the trace state's volume
    // shader; an opaque hit ends it early.
    static void traceShadow(Octree* o, RayContext& rc, Vec3f& colour);
    static void walk(Octree* o, RayContext& rc);
    Node* findLeaf(const float p[4]);

    // Walk steps from the context's current leaf (rc.leaf). Where the ray
    // leaves it: the nearest exit plane of the axes it moves along (the lower
    // axis on equal distances); face 2 x axis + 1 when it moves up the axis;
    // distance RAY_FAR and face -1 when none (or no current leaf).
    struct LeafExit {
        float distance;
        int32_t face;
    };
    static LeafExit leafExit(const RayContext& rc);
    // The leaf after the current one along the ray, or null when the nearest
    // hit so far lies in the current leaf or the ray leaves the tree.
    static Node* nextLeaf(const RayContext& rc);

    // Maintenance.
    void relinkNeighbours(const Box4f* region, Node* skip);
    // The links of the leaves in region (outside skip) that stopped short of
    // an unbuilt leaf, after a lazy build put skip in its place.
    void relinkReplaced(Node* n, const Box4f& region, Node* skip, const Node* replacedParent);
    // Where relinkReplaced may start for a region replaced below `from`: the
    // lowest ancestor (from itself included) outside which no node touches
    // the region; the root when none is.
    Node* relinkStart(Node* from, const Box4f& region);
    // All links, on the init's thread group when there is one (no rays walk).
    void relinkAll();
    int update(const Box4f& region, const ObjectHolderList* groups, uint32_t include, uint32_t exclude,
               bool compactNow);
    void compactUnbuilt();

    // Fields.
    Box4f bounds;
    Shape** unboundedShapes = nullptr;
    Node* root = nullptr;
    MultiAllocator<char> bytePool;
    CompactingHeap nodeHeap;
    SpinLock heapLock;
    CompactingHeap unbuiltHeap;
    UnbuiltList liveUnbuilt, retiredUnbuilt;
    // Freed unbuilt records kept for reuse, chained through spareNext.
    UnbuiltLeaf* spareUnbuilt = nullptr;
    // Unbuilt leaves made since the tree was started (under the heap lock).
    uint64_t unbuiltMade = 0;
    // Bytes of the unbuilt leaves' shape lists.
    std::atomic<uint64_t> unbuiltListBytes{0};
    RayCacheEntry* rayCache = nullptr;
    EasyThreadsGroup* threadGroup = nullptr;
    Builder** builders = nullptr;
    BuildSync* buildSync = nullptr;
    // The lazy builds of big regions that other workers may help with.
    LazyHelp* lazyHelp = nullptr;
    // OCT_COPY: each shape's copy in node storage, by the shape's address.
    struct ShapeCopies;
    ShapeCopies* shapeCopies = nullptr;
    int64_t counts[3] = {-1, 0, 0};
    const OctreeSettings* settings;
    std::string name;
    // Advanced by one for each record retired (under the heap lock); read by
    // every walk as it begins. 2^31 builds would not fit in any memory.
    std::atomic<int32_t> generation{1};
    int32_t buildsSinceReclaim = 0;
    int32_t initThreads = 0;
    uint8_t flags = 0;
    uint8_t initState = 0;

    // The stand-in parent of the root: kind 0, level 0, infinite box, empty slots.
    struct Placeholder {
        Node node;
        Node* slots[2];
    } placeholder;

    // Internal steps shared by the build, walk and maintenance files.
    // lane: the builder's index (its own heap blocks), or -1.
    void* allocNode(size_t bytes, int32_t lane = -1);
    void freeNode(Node* n);
    // A record for an unbuilt leaf of count shapes, with list (from
    // allocUnbuiltList, before the lock) as its shapes; under the heap lock.
    UnbuiltLeaf* allocUnbuilt(int64_t count, Shape** list);
    // Records are reused once freed: their blocks never empty while the tree
    // grows, so freeing them to the heap would leave them dead until a compaction.
    void freeUnbuilt(UnbuiltLeaf* u);
    // Gives the records kept for reuse back to the heap (before a compaction).
    void releaseSpareUnbuilt();
    Shape** allocUnbuiltList(int64_t count);
    // Frees the shapes of a leaf that was built; thread-safe, no lock needed.
    void freeUnbuiltList(UnbuiltLeaf* u);
    void freeRetired(bool all);
    // Publishes the generation at which a thread's outermost walk begins.
    void beginWalk(RayCacheEntry& e);
    // Frees the retired records no thread can hold (under the heap lock).
    void reclaimRetired();
    void resetPlaceholder();
    bool create(Preview* preview, PGTextStream* log);
    Builder* acquireBuilder();
    void builderDone(Builder* b);
    void waitBuild();
    // Takes the lock of unbuilt region u for a lazy build by thread ti. When
    // another thread builds u, takes chunks of that builder's per-shape work
    // while it shares any, then waits for the lock. True when the region is
    // big enough to share and the caller announced it in its own slot (it
    // then calls leaveLazyRegion once its split is done).
    bool enterLazyRegion(UnbuiltLeaf* u, std::unique_lock<std::mutex>& lk, int32_t ti);
    void leaveLazyRegion(int32_t ti);
    void reportProgress(Builder* b);
    void deleteBuilders();
    bool createBuilders();
    // One node-heap lane per builder index.
    void useBuilderLanes();
    // OCT_COPY: replaces the n shapes of a list by their copies next to the
    // nodes, copying those not yet copied. Shapes stay themselves when no
    // memory is left (the tree is as right, only slower).
    void copyListShapes(Shape** list, int64_t n, int32_t lane);
    // False without memory.
    bool createShapeCopies();
    void deleteShapeCopies();
    void linkLeaf(Node* leaf);
    void linkSubtree(Node* n, const Box4f* region, Node* skip);
    void storeInParent(Node* parent, uint8_t childIndex, Node* n);
    // parallel: on the init's thread group (no rays walk).
    // keep (when given) takes the shapes' answers, for collectShapes.
    bool measure(const ObjectHolderList& groups, uint32_t include, uint32_t exclude, Box4f& box, int64_t c[3],
                 bool parallel = false, BoundsPass* keep = nullptr);
    bool boundsPass(const ObjectHolderList& groups, uint32_t include, uint32_t exclude, bool parallel,
                    BoundsPass& pass);
    // From the answers of a measure just made (pass), or asking the shapes.
    // Runs fn over [0, n) in pieces of `piece` on the init's threads, the
    // caller among them (on the caller alone for one thread or few pieces).
    // Only outside a build's workers: it starts the thread group.
    void runPieces(int64_t n, int64_t piece, const std::function<void(int64_t, int64_t)>& fn);
    bool collectShapes(const ObjectHolderList& groups, uint32_t include, uint32_t exclude,
                       BoundsPass* pass = nullptr);
    void lazyBuild(UnbuiltLeaf* u, RayContext& rc);
    void compactNodes();
    // Moves the nodes into walk order (OCT_RELOCATABLE only); false when memory ran out
    // part way (the tree stays valid).
    bool relayoutNodes();

    // The shapes gathered for the root build (level 0 of the main builder).
    struct ShapeEntry {
        Shape* shape;
        uint16_t childMask;
        uint16_t entryFlags;
        float forceSize;  // cached split size of the shape in its parent cell
    };
    // In the builders' arrays (whole huge pages when big): freed with freeEntries.
    ShapeEntry* rootEntries = nullptr;
    int64_t rootCount = 0;
    static void freeEntries(ShapeEntry* e);
};
