// Octree construction: settings, init and exit, the bounds pass, the top-down
// split with builder hand-off, leaves and shape lists.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/triangles.h"
#include "core/textstream.h"
#include "raytrace/octree/octree_build.h"
#include "raytrace/scene/objectholder.h"

void octreeSettingsDefaults(OctreeSettings& s)
{
    s.dontSplitRatios[0] = 0.2f;
    s.dontSplitRatios[1] = 1.0f;
    s.dontSplitRatios[2] = 0.2f;
    for (int i = 0; i < 3; ++i) s.forceSplitRatios[i] = 100.0f * s.dontSplitRatios[i];
    s.min_leaf_weight = 16.0f;
    s.separation_threshold = 0.5f;
    s.flags = OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE;
    s.recurse_max = 40;
}

bool Octree::BuildSync::init(int threads)
{
    if (threads < 1) threads = 1;
    // Every hand-off releases `finished` once; the main thread takes them all
    // only at the end, so its count may grow to the number of hand-offs.
    return semaphore.init(0, threads) && finished.init(0, 0x3FFFFFFF);
}

size_t nodeListOffset(uint8_t kind)
{
    const size_t h = sizeof(OctreeNode);
    const size_t p = sizeof(void*);
    if (kind == NODE_LEAF || kind == NODE_UNBUILT) return h;
    if (kind == NODE_LINKED) return h + 6 * sizeof(int32_t);
    return h + p * size_t(kind & 8 ? 16 : kind & 4 ? 8 : kind & 2 ? 4 : 2);
}

static const float kEpsScale = 6.103515625e-05f;  // 2^-14

static Box4f emptyBox4()
{
    Box4f b;
    for (int i = 0; i < 4; ++i) {
        b.lo[i] = 1.0f;
        b.hi[i] = -1.0f;
    }
    return b;
}

// ---- lists ----

void UnbuiltList::append(UnbuiltLeaf* u)
{
    u->listShape.prev = tail;
    u->listShape.next = nullptr;
    if (tail) tail->listShape.next = u;
    else head = u;
    tail = u;
}

void UnbuiltList::unlink(UnbuiltLeaf* u)
{
    UnbuiltLeaf* p = u->listShape.prev;
    UnbuiltLeaf* n = u->listShape.next;
    if (p) p->listShape.next = n;
    else head = n;
    if (n) n->listShape.prev = p;
    else tail = p;
    u->listShape.prev = u->listShape.next = nullptr;
}

// ---- construction ----

Octree::Octree(const OctreeSettings* s)
    : bounds(emptyBox4()),
      bytePool(65536, 65536, 8),
      nodeHeap(65536, 8, false),  // nodes are found through the tree: no owner pointers
      unbuiltHeap(65536, 8, false),
      settings(s)
{
    resetPlaceholder();
    lazyHelp = new (std::nothrow) LazyHelp();   // without it lazy builds run alone
}

Octree::~Octree()
{
    exit(nullptr);
    delete lazyHelp;
}

bool Octree::LazyHelp::resize(int32_t n)
{
    std::lock_guard<std::mutex> g(m);
    if (n <= slotCount) return true;
    Slot* s = new (std::nothrow) Slot[size_t(n)];
    if (!s) return false;
    delete[] slots;
    slots = s;
    slotCount = n;
    return true;
}

// Regions of at least this many shapes share their lazy build's per-shape
// work with the workers that reach them meanwhile; smaller ones are built
// in about the time a helper would need to join.
static const int64_t kLazySharedRegion = 4096;

bool Octree::enterLazyRegion(UnbuiltLeaf* u, std::unique_lock<std::mutex>& lk, int32_t ti)
{
    if (!lazyHelp || u->count < kLazySharedRegion || (flags & OCT_SINGLE) || initThreads < 2) {
        lk.lock();
        return false;
    }
    LazyHelp& h = *lazyHelp;
    std::unique_lock<std::mutex> g(h.m);
    if (lk.try_lock()) {
        // Announced under m: a worker that then fails to take the region's
        // lock finds the slot.
        if (ti < 0 || ti >= h.slotCount || !builders || ti >= initThreads || !builders[ti]) return false;
        h.slots[ti].leaf = u;
        return true;
    }
    LazyHelp::Slot* s = nullptr;
    for (int32_t i = 0; i < h.slotCount && !s; ++i)
        if (h.slots[i].leaf == u) s = &h.slots[i];
    // Without a slot the builder has finished its split (or does not share):
    // the lock comes soon.
    while (s && s->leaf == u) {
        if (s->job && s->job->left()) {
            SharedRange* job = s->job;
            ++s->users;
            g.unlock();
            job->work();
            g.lock();
            if (--s->users == 0) h.cv.notify_all();
            continue;
        }
        h.cv.wait(g);
    }
    g.unlock();
    lk.lock();
    return false;
}

void Octree::leaveLazyRegion(int32_t ti)
{
    LazyHelp& h = *lazyHelp;
    {
        std::lock_guard<std::mutex> g(h.m);
        h.slots[ti].leaf = nullptr;
    }
    h.cv.notify_all();
}

void Octree::resetPlaceholder()
{
    std::memset(static_cast<void*>(&placeholder), 0, sizeof placeholder);
    for (int i = 0; i < 4; ++i) {
        placeholder.node.box.lo[i] = -RAY_FAR;
        placeholder.node.box.hi[i] = RAY_FAR;
    }
    placeholder.node.kind = 0;
    placeholder.node.level = 0;
}

void* Octree::allocNode(size_t bytes, int32_t lane)
{
    // A builder's lane is its own: most nodes fit in its current block and
    // need no lock.
    if (flags & OCT_RELOCATABLE)
        if (void* p = nodeHeap.tryAllocateInLane(size_t(lane), bytes, 8)) return p;
    // New heap blocks are faulted in before the lock, not while every other
    // builder waits for it.
    poolPrepareBlocks();
    std::lock_guard<SpinLock> g(heapLock);
    // Each builder fills blocks of its own: a subtree then lies in memory in
    // the order it was built (depth first), so the leaves a ray walks through
    // in sequence tend to share pages and cache lines.
    if (flags & OCT_RELOCATABLE) return nodeHeap.allocateInLane(size_t(lane), bytes, 8, nullptr);
    return bytePool.allocate(bytes, 8);
}

void Octree::freeNode(Node* n)
{
    if (flags & OCT_RELOCATABLE) {
        std::lock_guard<SpinLock> g(heapLock);
        nodeHeap.free(n);
    }
}

Shape** Octree::allocUnbuiltList(int64_t count)
{
    if (count < 0 || uint64_t(count) >= SIZE_MAX / sizeof(Shape*)) return nullptr;
    const size_t bytes = size_t(count > 0 ? count : 1) * sizeof(Shape*);
    Shape** l = static_cast<Shape**>(std::malloc(bytes));
    if (l) unbuiltListBytes.fetch_add(bytes, std::memory_order_relaxed);
    return l;
}

void Octree::freeUnbuiltList(UnbuiltLeaf* u)
{
    if (!u->shapeList) return;
    std::free(u->shapeList);
    u->shapeList = nullptr;
    unbuiltListBytes.fetch_sub(size_t(u->count > 0 ? u->count : 1) * sizeof(Shape*), std::memory_order_relaxed);
}

// Unbuilt leaves are allocated and freed under the node-heap lock by the caller.
UnbuiltLeaf* Octree::allocUnbuilt(int64_t count, Shape** list)
{
    void* p;
    if (spareUnbuilt) {
        p = spareUnbuilt;
        spareUnbuilt = spareUnbuilt->spareNext;
    } else {
        p = unbuiltHeap.allocate(sizeof(UnbuiltLeaf), 8, nullptr);
    }
    if (!p) return nullptr;
    ++unbuiltMade;
    std::memset(p, 0, sizeof(UnbuiltLeaf));
    UnbuiltLeaf* u = static_cast<UnbuiltLeaf*>(p);
    new (&u->listShape) ShapeOctreeIntermediateList();
    new (&u->lock) std::mutex();
    u->listShape.octree = this;
    u->listShape.intersectFn = u->listShape.intersectFunction(nullptr, 0, 0);
    u->count = count;
    u->shapeList = list;
    u->node.kind = NODE_UNBUILT;
    u->node.listOffset = uint8_t(reinterpret_cast<char*>(u->list) - reinterpret_cast<char*>(u));  // after the header
    u->writeList();
    return u;
}

void Octree::freeUnbuilt(UnbuiltLeaf* u)
{
    freeUnbuiltList(u);
    u->lock.~mutex();
    u->listShape.~ShapeOctreeIntermediateList();
    u->spareNext = spareUnbuilt;
    spareUnbuilt = u;
}

void Octree::releaseSpareUnbuilt()
{
    while (UnbuiltLeaf* u = spareUnbuilt) {
        spareUnbuilt = u->spareNext;
        unbuiltHeap.free(u);
    }
}

void Octree::freeRetired(bool all)
{
    (void)all;
    for (UnbuiltLeaf* u = retiredUnbuilt.head; u;) {
        UnbuiltLeaf* n = u->listShape.next;
        freeUnbuilt(u);
        u = n;
    }
    retiredUnbuilt.head = retiredUnbuilt.tail = nullptr;
}

uint64_t Octree::memoryUsage() const
{
    return bytePool.usedBytes() + nodeHeap.blockBytes() + unbuiltHeap.blockBytes() +
           unbuiltListBytes.load(std::memory_order_relaxed);
}

// ---- bounds pass and collection ----

static bool passesMasks(Shape* s, uint32_t include, uint32_t exclude)
{
    uint32_t k = s->kindFlags();
    return (k & include) && !(k & exclude);
}

// Asks a shape for its bounds; a box with a non-finite coordinate counts as
// empty, so no NaN reaches the octree's bounds or its cells.
static int32_t shapeBounds(Shape* s, Box3f& b)
{
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0.0f, 1.0f};
    int32_t r = s->addBoundPoints(req);
    if (r > 0 && r != 2 && !boxFinite(b)) return 0;
    return r;
}

namespace {
void* arrayAlloc(size_t bytes);
void arrayFree(void* q);

// The pieces in which the root's lists are copied on several threads.
const int64_t kRootPiece = int64_t(1) << 13;

// The bounds pass over the objects' shapes, on the threads of the group when
// the tree is built on several: what each shape answered and, per chunk of
// shapes in their order, the union of the boxes of the bounded ones (joined
// in chunk order, the union one thread makes).
enum : int8_t { SHAPE_MASKED, SHAPE_BOUNDED, SHAPE_BOXLESS, SHAPE_UNBOUNDED, SHAPE_NONE };
}  // namespace

struct Octree::BoundsPass : public ez_runable {
    static const int64_t kChunk = 4096;
    Shape** shapes = nullptr;
    int8_t* kind = nullptr;
    Box3f* chunkBoxes = nullptr;
    int64_t* chunkListed = nullptr;  // per chunk: its bounded and boxless shapes
    int64_t count = 0;
    uint32_t include = 0, exclude = 0;
    std::atomic<int64_t> next{0};
    bool done = false;  // every shape answered

    ~BoundsPass() override
    {
        arrayFree(shapes);
        arrayFree(kind);
        arrayFree(chunkBoxes);
        arrayFree(chunkListed);
    }
    int64_t chunks() const { return (count + kChunk - 1) / kChunk; }
    // The objects' shapes in order; false without memory.
    bool gather(const ObjectHolderList& groups)
    {
        int64_t n = 0;
        for (int32_t g = 0; g < groups.count; ++g)
            groups.groups[g]->forEachObject([&](ShapeObject* o) { n += o->shape != nullptr; });
        shapes = static_cast<Shape**>(arrayAlloc(size_t(n > 0 ? n : 1) * sizeof(Shape*)));
        kind = static_cast<int8_t*>(arrayAlloc(size_t(n > 0 ? n : 1)));
        chunkBoxes = static_cast<Box3f*>(arrayAlloc(size_t((n + kChunk - 1) / kChunk + 1) * sizeof(Box3f)));
        chunkListed = static_cast<int64_t*>(arrayAlloc(size_t((n + kChunk - 1) / kChunk + 1) * sizeof(int64_t)));
        if (!shapes || !kind || !chunkBoxes || !chunkListed) return false;
        for (int32_t g = 0; g < groups.count; ++g)
            groups.groups[g]->forEachObject([&](ShapeObject* o) {
                if (o->shape && count < n) shapes[count++] = o->shape;
            });
        return true;
    }
    void run(int) override { work(); }
    void work() override
    {
        for (;;) {
            const int64_t c = next.fetch_add(1, std::memory_order_relaxed);
            const int64_t first = c * kChunk;
            if (first >= count) return;
            const int64_t end = std::min(count, first + kChunk);
            Box3f acc{{RAY_FAR, RAY_FAR, RAY_FAR}, {-RAY_FAR, -RAY_FAR, -RAY_FAR}};
            int64_t listed = 0;
            for (int64_t i = first; i < end; ++i) {
                Shape* s = shapes[i];
                if (!passesMasks(s, include, exclude)) {
                    kind[i] = SHAPE_MASKED;
                    continue;
                }
                Box3f b;
                const int32_t r = shapeBounds(s, b);
                if (r > 0) {
                    kind[i] = r != 2 ? SHAPE_BOUNDED : SHAPE_BOXLESS;
                    ++listed;
                    if (r != 2) acc.extendBox(b);
                } else {
                    kind[i] = r == BOUNDS_UNBOUNDED ? SHAPE_UNBOUNDED : SHAPE_NONE;
                }
            }
            chunkBoxes[c] = acc;
            chunkListed[c] = listed;
        }
    }
};

namespace {
// A shared range as a job of the thread group.
struct PieceRun : public ez_runable {
    SharedRange range;
    void run(int) override { range.work(); }
    void work() override { range.work(); }
};
}  // namespace

void Octree::runPieces(int64_t n, int64_t piece, const std::function<void(int64_t, int64_t)>& fn)
{
    if (n <= 0) return;
    const int workers = threadGroup && initThreads > 1 && !(flags & OCT_SINGLE) ? initThreads : 1;
    if (workers < 2 || n < 4 * piece) {
        fn(0, n);
        return;
    }
    PieceRun job;
    job.range.fn = &fn;
    job.range.n = n;
    job.range.chunk = piece;
    if (!threadGroup->run(&job, workers)) job.work();
}

bool Octree::boundsPass(const ObjectHolderList& groups, uint32_t include, uint32_t exclude, bool parallel,
                        BoundsPass& pass)
{
    pass.include = include;
    pass.exclude = exclude;
    if (!pass.gather(groups)) return false;
    const int workers = parallel && threadGroup && initThreads > 1 && !(flags & OCT_SINGLE) ? initThreads : 1;
    // Threads are worth starting for many shapes only.
    if (workers < 2 || pass.count < 4 * BoundsPass::kChunk || !threadGroup->run(&pass, workers)) pass.work();
    pass.done = true;
    return true;
}

bool Octree::measure(const ObjectHolderList& groups, uint32_t include, uint32_t exclude, Box4f& box, int64_t c[3],
                     bool parallel, BoundsPass* keep)
{
    Box3f acc{{RAY_FAR, RAY_FAR, RAY_FAR}, {-RAY_FAR, -RAY_FAR, -RAY_FAR}};
    c[0] = c[1] = c[2] = 0;
    BoundsPass local;
    BoundsPass& pass = keep ? *keep : local;
    if (boundsPass(groups, include, exclude, parallel, pass)) {
        for (int64_t i = 0; i < pass.count; ++i) {
            const int8_t k = pass.kind[i];
            c[0] += k == SHAPE_BOUNDED || k == SHAPE_BOXLESS;
            c[1] += k == SHAPE_UNBOUNDED;
            c[2] += k == SHAPE_MASKED;
        }
        for (int64_t i = 0; i < pass.chunks(); ++i) acc.extendBox(pass.chunkBoxes[i]);
    } else {
        // Without memory for the pass: one shape at a time.
        for (int32_t g = 0; g < groups.count; ++g) {
            groups.groups[g]->forEachObject([&](ShapeObject* o) {
                Shape* s = o->shape;
                if (!s) return;
                if (!passesMasks(s, include, exclude)) {
                    ++c[2];
                    return;
                }
                Box3f b;
                int32_t r = shapeBounds(s, b);
                if (r > 0) {
                    ++c[0];
                    if (r != 2) acc.extendBox(b);
                } else if (r == BOUNDS_UNBOUNDED) {
                    ++c[1];
                }
            });
        }
    }
    box.lo[3] = 0.0f;
    box.hi[3] = 1.0f;
    if (acc.lo.x > acc.hi.x || acc.lo.y > acc.hi.y || acc.lo.z > acc.hi.z) {
        box = emptyBox4();
        return true;
    }
    acc.widenUlps(2);
    Vec3f centre = (acc.lo + acc.hi) * 0.5f;
    float eps = std::fmax(std::fabs(centre.x), std::fmax(std::fabs(centre.y), std::fabs(centre.z))) * kEpsScale;
    for (int i = 0; i < 3; ++i) {
        if (acc.hi[i] - acc.lo[i] < eps) {
            acc.lo[i] = centre[i] - eps;
            acc.hi[i] = centre[i] + eps;
        }
        box.lo[i] = acc.lo[i];
        box.hi[i] = acc.hi[i];
    }
    return true;
}

void Octree::countShapes(const ObjectHolderList& groups, uint32_t include, uint32_t exclude)
{
    if (counts[0] != -1) return;
    measure(groups, include, exclude, bounds, counts, false);
}

bool Octree::collectShapes(const ObjectHolderList& groups, uint32_t include, uint32_t exclude, BoundsPass* measured)
{
    int64_t nUnbounded = counts[1];
    unboundedShapes = static_cast<Shape**>(allocNode(size_t(nUnbounded + 1) * sizeof(Shape*)));
    freeEntries(rootEntries);
    rootEntries = static_cast<ShapeEntry*>(arrayAlloc(size_t(counts[0] > 0 ? counts[0] : 1) * sizeof(ShapeEntry)));
    if (!unboundedShapes || !rootEntries) return false;
    int64_t nb = 0, nu = 0;
    BoundsPass local;
    BoundsPass& pass = measured && measured->done ? *measured : local;
    if (pass.done || boundsPass(groups, include, exclude, true, pass)) {
        // Where each chunk's shapes go in the root's entries, in the objects'
        // order; each chunk writes its own part (on the init's threads: the
        // entries' fresh pages are faulted in by all of them).
        const int64_t chunks = pass.chunks();
        std::vector<int64_t> at(size_t(chunks) + 1, 0);
        for (int64_t c = 0; c < chunks; ++c) at[size_t(c) + 1] = at[size_t(c)] + pass.chunkListed[c];
        if (at[size_t(chunks)] == counts[0]) {
            runPieces(chunks, 1, [&](int64_t first, int64_t end) {
                for (int64_t c = first; c < end; ++c) {
                    ShapeEntry* out = rootEntries + at[size_t(c)];
                    const int64_t last = std::min(pass.count, (c + 1) * BoundsPass::kChunk);
                    for (int64_t i = c * BoundsPass::kChunk; i < last; ++i) {
                        const int8_t k = pass.kind[i];
                        if (k == SHAPE_BOUNDED || k == SHAPE_BOXLESS) *out++ = ShapeEntry{pass.shapes[i], 0, 0, 0.0f};
                    }
                }
            });
            nb = counts[0];
            for (int64_t i = 0; nu < nUnbounded && i < pass.count; ++i)
                if (pass.kind[i] == SHAPE_UNBOUNDED) unboundedShapes[nu++] = pass.shapes[i];
        } else {
            for (int64_t i = 0; i < pass.count; ++i) {
                const int8_t k = pass.kind[i];
                if (k == SHAPE_UNBOUNDED && nu < nUnbounded) unboundedShapes[nu++] = pass.shapes[i];
                else if ((k == SHAPE_BOUNDED || k == SHAPE_BOXLESS) && nb < counts[0])
                    rootEntries[nb++] = ShapeEntry{pass.shapes[i], 0, 0, 0.0f};
            }
        }
    } else {
        for (int32_t g = 0; g < groups.count; ++g) {
            groups.groups[g]->forEachObject([&](ShapeObject* o) {
                Shape* s = o->shape;
                if (!s || !passesMasks(s, include, exclude)) return;
                Box3f b;
                int32_t r = shapeBounds(s, b);
                if (r == BOUNDS_UNBOUNDED && nu < nUnbounded) unboundedShapes[nu++] = s;
                else if (r > 0 && nb < counts[0]) rootEntries[nb++] = ShapeEntry{s, 0, 0, 0.0f};
            });
        }
    }
    unboundedShapes[nu] = nullptr;
    rootCount = nb;
    return true;
}

// ---- builders ----

namespace {
// The builders' entry arrays. Big ones (from 1 MB) are mapped in whole huge
// pages: a build writes tens of megabytes of them at once, and page by page
// the kernel's faults would cost about as much as the work (the lazy builds
// of a render's regions map and drop such arrays all the time). A 64-byte
// header before the block keeps its mapped size (0 for a block from malloc).
const size_t kArrayHeader = 64;
const size_t kHugePage = size_t(2) << 20;
const size_t kMappedArray = size_t(1) << 20;

void* arrayAlloc(size_t bytes)
{
    const size_t total = bytes + kArrayHeader;
    if (total < kMappedArray) {
        char* p = static_cast<char*>(std::malloc(total));
        if (!p) return nullptr;
        *reinterpret_cast<size_t*>(p) = 0;
        return p + kArrayHeader;
    }
    const size_t mapped = (total + kHugePage - 1) / kHugePage * kHugePage;
    const size_t span = mapped + kHugePage;
    void* m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(m);
    const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    if (aligned > start) munmap(m, aligned - start);
    const uintptr_t end = start + span, used = aligned + mapped;
    if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
#endif
    char* p = reinterpret_cast<char*>(aligned);
    *reinterpret_cast<size_t*>(p) = mapped;
    return p + kArrayHeader;
}

// Whether an array has pages of its own (a mapping) rather than malloc's.
bool arrayMapped(const void* q)
{
    return q && *reinterpret_cast<const size_t*>(static_cast<const char*>(q) - kArrayHeader) != 0;
}

void arrayFree(void* q)
{
    if (!q) return;
    char* p = static_cast<char*>(q) - kArrayHeader;
    const size_t mapped = *reinterpret_cast<size_t*>(p);
    if (mapped) munmap(p, mapped);
    else std::free(p);
}

template <class T>
T* newArray(int64_t n)
{
    return static_cast<T*>(arrayAlloc(size_t(n > 0 ? n : 1) * sizeof(T)));
}
}  // namespace

void Octree::freeEntries(ShapeEntry* e)
{
    arrayFree(e);
}

Octree::Builder::Builder(Octree* o, int32_t slot, bool main) : octree(o), index(slot), isMain(main ? 1 : 0)
{
    group = o->threadGroup;
    levelCount = o->settings->recurse_max + 2;
    levelArrays = new (std::nothrow) LevelArray[size_t(levelCount)];
    if (!levelArrays) levelCount = 0;
    totalShapes = o->rootCount;
}

Octree::Builder::~Builder()
{
    for (int32_t i = 0; i < levelCount; ++i) {
        arrayFree(levelArrays[i].data);
        arrayFree(levelArrays[i].info);
        arrayFree(levelArrays[i].order);
    }
    delete[] levelArrays;
    arrayFree(pendingBuffer);
}

bool Octree::Builder::ensureLevel(int depth, int64_t n)
{
    if (depth >= levelCount) return false;
    LevelArray& a = levelArrays[depth];
    a.infoKnown = 0;
    if (a.capacity >= n) return true;
    // 20 % spare when first sized, capped at the total shape count.
    int64_t cap = a.capacity == 0 ? n + n / 5 : n;
    if (cap > totalShapes && totalShapes >= n) cap = totalShapes;
    if (cap < n) cap = n;
    // The old contents need not survive: whoever sizes a depth fills it.
    arrayFree(a.data);
    arrayFree(a.info);
    a.data = newArray<ShapeEntry>(cap);
    a.info = newArray<EntryInfo>(cap);
    if (!a.data || !a.info) {
        arrayFree(a.data);
        arrayFree(a.info);
        a.data = nullptr;
        a.info = nullptr;
        a.capacity = 0;
        return false;
    }
    a.capacity = cap;
    return true;
}

bool Octree::Builder::adoptLevel0(ShapeEntry* e, int64_t n)
{
    if (levelCount == 0) return false;
    LevelArray& a = levelArrays[0];
    EntryInfo* info = newArray<EntryInfo>(n);
    if (!info) return false;
    arrayFree(a.data);
    arrayFree(a.info);
    a.data = e;
    a.info = info;
    a.capacity = n;
    a.infoKnown = 0;
    return true;
}

uint32_t* Octree::Builder::orderList(int depth, int64_t n)
{
    if (depth >= levelCount) return nullptr;
    LevelArray& a = levelArrays[depth];
    if (a.orderCapacity < n) {
        arrayFree(a.order);
        const int64_t cap = n + n / 4;
        a.order = newArray<uint32_t>(cap);
        a.orderCapacity = a.order ? cap : 0;
    }
    return a.order;
}

void Octree::Builder::releaseLevel(int depth)
{
    LevelArray& a = levelArrays[depth];
    arrayFree(a.data);
    arrayFree(a.info);
    arrayFree(a.order);
    a = LevelArray{};
}

void Octree::Builder::releaseLarge(int64_t entries)
{
    // Mapped arrays go too: a huge page each would stay with the thread for
    // a few entries' sake.
    for (int32_t i = 0; i < levelCount; ++i) {
        LevelArray& a = levelArrays[i];
        if (a.orderCapacity > entries || arrayMapped(a.order)) {
            arrayFree(a.order);
            a.order = nullptr;
            a.orderCapacity = 0;
        }
        if (a.capacity <= entries && !arrayMapped(a.data) && !arrayMapped(a.info)) continue;
        arrayFree(a.data);
        arrayFree(a.info);
        a.data = nullptr;
        a.info = nullptr;
        a.capacity = 0;
        a.infoKnown = 0;
    }
    if (pendingCapacity > entries || arrayMapped(pendingBuffer)) {
        arrayFree(pendingBuffer);
        pendingBuffer = nullptr;
        pendingCapacity = 0;
    }
}

namespace {
// Chunks of a range for the builder and its helpers.
struct RangeJob : public ez_runable {
    SharedRange range;
    Octree::BuildSync* sync = nullptr;

    void work() override { range.work(); }
    void run(int) override
    {
        work();
        // The job's last touch: the builder waits for this, then goes on.
        std::lock_guard<std::mutex> g(sync->helpLock);
        if (--sync->helpersRunning == 0) sync->helpDone.notify_all();
    }
};

// Cells of at least this many shapes share their per-shape work.
const int64_t kSharedCell = int64_t(1) << 16;

// The blocks of a cell's entries whose children are gathered in parallel:
// per block the count of its entries in each child, and where the block's
// entries of the child being gathered start.
struct GatherBlocks {
    static const int64_t kSize = 16384;
    int64_t count = 0;
    int64_t* perChild = nullptr;
    int64_t* start = nullptr;
    ~GatherBlocks()
    {
        arrayFree(perChild);
        arrayFree(start);
    }
};
// In a lazy build the helpers are already waiting: smaller cells share too,
// in chunks of at least kLazyChunk entries.
const int64_t kLazySharedCell = 2048;
// The largest task arrays kept for later tasks (about 4 MB with their info).
const int64_t kSpareEntries = int64_t(1) << 16;
const int64_t kLazyChunk = 512;
}  // namespace

// A thread of a full build's pool: serves tasks with the builder of its index.
struct Octree::PoolWorker : public ez_runable {
    explicit PoolWorker(Octree* o) : octree(o) {}
    void run(int workerIndex) override { octree->builders[workerIndex]->serveTasks(); }
    void work() override {}
    Octree* octree;
};

void Octree::Builder::shareRange(int64_t n, const std::function<void(int64_t, int64_t)>& fn)
{
    if (n >= kLazySharedCell && shareLazy(n, std::max<int64_t>(kLazyChunk, n / (int64_t(octree->initThreads) * 8)), fn))
        return;
    BuildSync* bs = octree->buildSync;
    if (bs && bs->pooled && !rayPoint) {
        // Builders waiting for cells take chunks meanwhile; one range at a time.
        if (n < kSharedCell) {
            fn(0, n);
            return;
        }
        sharePooled(n, std::max<int64_t>(4096, n / (int64_t(octree->initThreads) * 16)), fn);
        return;
    }
    int32_t helpers = 0;
    if (n >= kSharedCell && isMain && bs && group && !rayPoint && !(octree->flags & OCT_SINGLE)) {
        std::lock_guard<std::mutex> g(bs->tableLock);
        // Only while no other builder runs: the helpers take the free
        // processors, which later hand-offs will want.
        if (bs->activeBuilders == 1) {
            helpers = octree->initThreads - 1;
            bs->activeBuilders += helpers;
        }
    }
    if (helpers <= 0) {
        fn(0, n);
        return;
    }
    RangeJob job;
    job.range.fn = &fn;
    job.sync = bs;
    job.range.n = n;
    job.range.chunk = std::max<int64_t>(4096, n / (int64_t(helpers + 1) * 16));
    {
        std::lock_guard<std::mutex> g(bs->helpLock);
        bs->helpersRunning = helpers;
    }
    {
        std::lock_guard<std::mutex> g(bs->tableLock);
        bs->handOffs += helpers;
    }
    // Helpers run as the logical processors after this builder's.
    if (!group->startDetached(&job, &bs->finished, index + 1, helpers)) {
        {
            std::lock_guard<std::mutex> g(bs->tableLock);
            bs->handOffs -= helpers;
        }
        std::lock_guard<std::mutex> g(bs->helpLock);
        bs->helpersRunning = 0;
    }
    job.work();
    {
        std::unique_lock<std::mutex> g(bs->helpLock);
        bs->helpDone.wait(g, [bs] { return bs->helpersRunning == 0; });
    }
    std::lock_guard<std::mutex> g(bs->tableLock);
    bs->activeBuilders -= helpers;
}

void Octree::Builder::sharePooled(int64_t n, int64_t chunk, const std::function<void(int64_t, int64_t)>& fn)
{
    BuildSync* bs = octree->buildSync;
    if (!bs || !bs->pooled || rayPoint) {
        fn(0, n);
        return;
    }
    SharedRange job;
    job.fn = &fn;
    job.n = n;
    job.chunk = chunk;
    // Published even when no builder waits yet: at the start of the build
    // the others are still on their way to the pool, and any that finishes
    // its cell meanwhile joins in.
    bool published = false;
    {
        std::lock_guard<std::mutex> g(bs->queueLock);
        if (!bs->range) {
            bs->range = &job;
            published = true;
        }
    }
    if (published) bs->queueWake.notify_all();
    job.work();
    if (published) {
        std::unique_lock<std::mutex> g(bs->queueLock);
        bs->range = nullptr;
        bs->rangeDone.wait(g, [bs] { return bs->rangeUsers == 0; });
    }
}

bool Octree::Builder::shareLazy(int64_t n, int64_t chunk, const std::function<void(int64_t, int64_t)>& fn)
{
    if (!rayPoint || !octree->lazyHelp) return false;
    LazyHelp& h = *octree->lazyHelp;
    // Only this builder's thread writes its slot's region.
    if (index >= h.slotCount || !h.slots[index].leaf) return false;
    LazyHelp::Slot& s = h.slots[index];
    SharedRange job;
    job.fn = &fn;
    job.n = n;
    job.chunk = chunk;
    {
        std::lock_guard<std::mutex> g(h.m);
        s.job = &job;
    }
    h.cv.notify_all();
    job.work();
    std::unique_lock<std::mutex> g(h.m);
    s.job = nullptr;
    h.cv.wait(g, [&s] { return s.users == 0; });
    return true;
}

bool Octree::Builder::offerTask(const BuildCell& child, const ShapeEntry* e, const EntryInfo* info)
{
    BuildSync* bs = octree->buildSync;
    if (bs->queued.load(std::memory_order_relaxed) >= octree->initThreads) return false;
    {
        std::lock_guard<std::mutex> g(bs->queueLock);
        if (int32_t(bs->queue.size()) >= bs->idle) return false;
    }
    // Spare arrays that hold the cell (the smallest such), else new ones.
    TaskArrays arrays{nullptr, nullptr, 0};
    {
        std::lock_guard<std::mutex> g(bs->queueLock);
        int32_t best = -1;
        for (int32_t k = 0; k < bs->spareCount; ++k)
            if (bs->spare[k].capacity >= child.count && (best < 0 || bs->spare[k].capacity < bs->spare[best].capacity))
                best = k;
        if (best >= 0) {
            arrays = bs->spare[best];
            bs->spare[best] = bs->spare[--bs->spareCount];
        }
    }
    if (!arrays.entries) {
        arrays.entries = newArray<ShapeEntry>(child.count);
        arrays.info = newArray<EntryInfo>(child.count);
        arrays.capacity = child.count;
        if (!arrays.entries || !arrays.info) {
            arrayFree(arrays.entries);
            arrayFree(arrays.info);
            return false;
        }
    }
    ShapeEntry* copy = arrays.entries;
    EntryInfo* infoCopy = arrays.info;
    std::memcpy(copy, e, size_t(child.count) * sizeof(ShapeEntry));
    std::memcpy(infoCopy, info, size_t(child.count) * sizeof(EntryInfo));
    {
        std::lock_guard<std::mutex> g(bs->queueLock);
        bs->queue.push_back(BuildTask{child, level, copy, infoCopy, arrays.capacity});
        bs->queued.store(int32_t(bs->queue.size()), std::memory_order_relaxed);
        ++bs->outstanding;
    }
    bs->queueWake.notify_one();
    return true;
}

void Octree::Builder::serveTasks()
{
    BuildSync* bs = octree->buildSync;
    std::unique_lock<std::mutex> lk(bs->queueLock);
    for (;;) {
        if (bs->range && bs->range->left()) {
            SharedRange* r = bs->range;
            ++bs->rangeUsers;
            lk.unlock();
            r->work();
            lk.lock();
            if (--bs->rangeUsers == 0) bs->rangeDone.notify_all();
            continue;
        }
        if (!bs->queue.empty()) {
            BuildTask t = bs->queue.front();
            bs->queue.pop_front();
            bs->queued.store(int32_t(bs->queue.size()), std::memory_order_relaxed);
            lk.unlock();
            const int depth = octree->settings->recurse_max - t.level;
            if (__atomic_load_n(&bs->progress, __ATOMIC_RELAXED) >= 0 && depth >= 0 && depth < levelCount) {
                // The task's arrays become the level's, and the level's go
                // to the spares: nothing copied, allocated or able to fail.
                LevelArray& a = levelArrays[depth];
                const TaskArrays old{a.data, a.info, a.capacity};
                a.data = t.entries;
                a.info = t.info;
                a.capacity = t.capacity;
                a.infoKnown = 1;
                t.entries = old.entries;
                t.info = old.info;
                t.capacity = old.capacity;
                level = t.level;
                split(t.cell);
            }
            lk.lock();
            // Only arrays of a modest size wait for the next task: the big
            // ones of the first cells handed out would otherwise stay
            // resident to the end of the build, for smaller cells' sake.
            if (t.entries && t.info && bs->spareCount < BuildSync::kSpareArrays && t.capacity <= kSpareEntries) {
                bs->spare[bs->spareCount++] = TaskArrays{t.entries, t.info, t.capacity};
            } else {
                arrayFree(t.entries);
                arrayFree(t.info);
            }
            if (--bs->outstanding == 0) bs->queueWake.notify_all();
            continue;
        }
        if (bs->outstanding == 0) return;
        ++bs->idle;
        bs->queueWake.wait(lk);
        --bs->idle;
    }
}

void Octree::Builder::run(int) { work(); }

void Octree::Builder::work()
{
    split(job);
    octree->builderDone(this);
}

Octree::Builder* Octree::acquireBuilder()
{
    BuildSync* bs = buildSync;
    std::lock_guard<std::mutex> g(bs->tableLock);
    if (bs->activeBuilders >= initThreads) return nullptr;
    for (int32_t i = 0; i < initThreads; ++i) {
        if (builders[i]) continue;
        Builder* b = new (std::nothrow) Builder(this, i, false);
        if (!b) return nullptr;
        if (b->levelCount == 0) {
            delete b;
            return nullptr;
        }
        builders[i] = b;
        ++bs->activeBuilders;
        return b;
    }
    return nullptr;
}

void Octree::builderDone(Builder* b)
{
    BuildSync* bs = buildSync;
    bool none;
    {
        std::lock_guard<std::mutex> g(bs->tableLock);
        --bs->activeBuilders;
        builders[b->index] = nullptr;
        none = bs->activeBuilders == 0;
    }
    delete b;
    if (none) bs->semaphore.signal();
}

void Octree::waitBuild()
{
    BuildSync* bs = buildSync;
    __atomic_store_n(&bs->mainWaiting, uint8_t(0), __ATOMIC_RELAXED);
    for (;;) {
        bs->semaphore.wait();
        std::lock_guard<std::mutex> g(bs->tableLock);
        if (bs->activeBuilders == 0) break;
    }
    // A worker still touches the semaphores after its builder retired; the
    // thread group's release of `finished` is its last touch of the build.
    int32_t n;
    {
        std::lock_guard<std::mutex> g(bs->tableLock);
        n = bs->handOffs;
    }
    bs->finished.waitN(n);
}

void Octree::reportProgress(Builder* b)
{
    BuildSync* bs = buildSync;
    // Without a preview there is nothing to poll; other builders wake the main
    // thread so that it can poll while it waits.
    if (!b->isMain && __atomic_load_n(&bs->mainWaiting, __ATOMIC_RELAXED) == 0) bs->semaphore.signal();
}

void Octree::useBuilderLanes()
{
    // Without lanes the nodes of all builders interleave: slower walks only.
    std::lock_guard<SpinLock> g(heapLock);
    nodeHeap.setLanes(size_t(initThreads > 0 ? initThreads : 1));
}

bool Octree::createBuilders()
{
    deleteBuilders();
    useBuilderLanes();
    builders = new (std::nothrow) Builder*[size_t(initThreads)]();
    if (!builders) return false;
    for (int32_t i = 0; i < initThreads; ++i) {
        builders[i] = new (std::nothrow) Builder(this, i, i == 0);
        if (!builders[i] || builders[i]->levelCount == 0) return false;
    }
    // Without slots the lazy builds run alone.
    if (lazyHelp && !lazyHelp->resize(initThreads)) {
        delete lazyHelp;
        lazyHelp = nullptr;
    }
    return true;
}

void Octree::deleteBuilders()
{
    if (!builders) return;
    for (int32_t i = 0; i < initThreads; ++i) delete builders[i];
    delete[] builders;
    builders = nullptr;
}

// ---- split ----

static void splitSizes(Shape* s, const OctreeSettings& st, float& dontSize, float& forceSize)
{
    float e[3];
    s->boundExtents(e);
    const float* d = st.dontSplitRatios;
    const float* f = st.forceSplitRatios;
    dontSize = std::fmax(e[2] * d[2], std::fmin(e[0] * d[0], e[1] * d[1]));
    forceSize = std::fmax(e[2] * f[2], std::fmin(e[0] * f[0], e[1] * f[1]));
}

static float maxExtent3(const Box4f& b)
{
    float v = b.hi[0] - b.lo[0];
    if (b.hi[1] - b.lo[1] > v) v = b.hi[1] - b.lo[1];
    if (b.hi[2] - b.lo[2] > v) v = b.hi[2] - b.lo[2];
    return v;
}

// Volume in x, y, z; not positive for an empty or inverted box.
static float volume3(const Box4f& b)
{
    float v = 1.0f;
    for (int a = 0; a < 3; ++a) {
        float e = b.hi[a] - b.lo[a];
        if (!(e > 0.0f)) return 0.0f;
        v *= e;
    }
    return v;
}

// "(x y z t)-(x y z t)": the minimum then the maximum corner.
static void printBox(PGTextStream& out, const Box4f& b)
{
    for (int c = 0; c < 2; ++c) {
        const float* v = c ? b.hi : b.lo;
        out.print(c ? ")-(" : "(");
        for (int a = 0; a < 4; ++a) {
            if (a) out.print(" ");
            out.printFloat(v[a]);
        }
    }
    out.print(")");
}

static const uint16_t kLowHalf[4] = {0x5555, 0x3333, 0x0F0F, 0x00FF};

// The box of an entry's shape: a triangle's from its corners as the triangle
// makes it, any other's as it was asked.
static inline void entryBox(const Octree::ShapeEntry& e, const EntryInfo& f, Box3f& b)
{
    if (!(e.entryFlags & ENTRY_TRIANGLE)) {
        b.lo = f.point[0];
        b.hi = f.point[1];
        return;
    }
    b.lo = b.hi = f.point[0];
    for (int k = 1; k < 3; ++k)
        for (int a = 0; a < 3; ++a) {
            const float x = f.point[k][a];
            if (x < b.lo[a]) b.lo[a] = x;
            if (x > b.hi[a]) b.hi[a] = x;
        }
}

namespace {
// Whether shapes are triangles (of the plain, uv or interpolated classes and
// their variants, which share one bounds and one overlap test over the three
// corners), remembered
// for the last class seen: a mesh asks about one class again and again.
struct TriangleClassCache {
    const std::type_info* type = nullptr;
    bool answer = false;
    bool ownTest = false;

    bool isTriangle(Shape* s)
    {
        const std::type_info& t = typeid(*s);
        if (&t != type) {
            type = &t;
            answer = dynamic_cast<sh_triangle*>(s) != nullptr;
            ownTest = answer && hasTriangleTest(t);
        }
        return answer;
    }
    // Whether the class last asked about runs sh_triangle::overlapsBox: the
    // mesh classes do; a class made elsewhere may not.
    bool triangleTest() const { return ownTest; }

    static bool hasTriangleTest(const std::type_info& t)
    {
        return t == typeid(sh_triangle) || t == typeid(sh_triangle_ss) || t == typeid(sh_uvtriangle) ||
               t == typeid(sh_uvtriangle_ss) || t == typeid(sh_inttriangle) || t == typeid(sh_inttriangle_ss) ||
               t == typeid(ShpTrianglePhongFlag<sh_triangle>) || t == typeid(ShpTrianglePhongFlag<sh_triangle_ss>) ||
               t == typeid(ShpTrianglePhongFlag<sh_uvtriangle>) ||
               t == typeid(ShpTrianglePhongFlag<sh_uvtriangle_ss>) ||
               t == typeid(ShpTrianglePhongFlag<sh_inttriangle>) ||
               t == typeid(ShpTrianglePhongFlag<sh_inttriangle_ss>);
    }
};

// Four floats or lanes of comparison answers (all bits set for true): the
// same IEEE comparisons as one at a time, several per instruction.
typedef float V4f __attribute__((vector_size(16)));
typedef int32_t V4i __attribute__((vector_size(16)));
inline V4f load4(const Vec3f& p) { return V4f{p.x, p.y, p.z, 0.0f}; }

// Shape::boundsOverlap of a box from addBoundPoints (a triangle's is entryBox).
inline bool boundsOverlapBox(const Box3f& b, const Box4f& box)
{
    for (int i = 0; i < 3; ++i) {
        float smin = b.lo[i], smax = b.hi[i], gmin = box.lo[i], gmax = box.hi[i];
        bool ok = (smin >= gmin && smin <= gmax) || (smax >= gmin && smax <= gmax) || (gmin >= smin && gmin <= smax);
        if (!ok) return false;
    }
    return true;
}
}  // namespace

// Introsort of a shape list by type number: median-of-three quicksort
// down to runs of 7, insertion sort below, heap sort past the depth budget.
namespace {
struct Keyed {
    int32_t key;
    Shape* s;
};

void insertionSort(Keyed* a, int64_t n)
{
    for (int64_t i = 1; i < n; ++i) {
        Keyed v = a[i];
        int64_t j = i;
        while (j > 0 && a[j - 1].key > v.key) {
            a[j] = a[j - 1];
            --j;
        }
        a[j] = v;
    }
}

void siftDown(Keyed* a, int64_t root, int64_t n)
{
    for (;;) {
        int64_t c = 2 * root + 1;
        if (c >= n) return;
        if (c + 1 < n && a[c + 1].key > a[c].key) ++c;
        if (a[root].key >= a[c].key) return;
        Keyed t = a[root];
        a[root] = a[c];
        a[c] = t;
        root = c;
    }
}

void heapSort(Keyed* a, int64_t n)
{
    for (int64_t i = n / 2 - 1; i >= 0; --i) siftDown(a, i, n);
    for (int64_t i = n - 1; i > 0; --i) {
        Keyed t = a[0];
        a[0] = a[i];
        a[i] = t;
        siftDown(a, 0, i);
    }
}

void introSort(Keyed* a, int64_t n, int budget)
{
    while (n > 7) {
        if (budget-- <= 0) {
            heapSort(a, n);
            return;
        }
        int64_t m = n / 2;
        // Median of three to the middle.
        if (a[m].key < a[0].key) std::swap(a[m], a[0]);
        if (a[n - 1].key < a[0].key) std::swap(a[n - 1], a[0]);
        if (a[n - 1].key < a[m].key) std::swap(a[n - 1], a[m]);
        int32_t pivot = a[m].key;
        int64_t i = 0, j = n - 1;
        while (i <= j) {
            while (a[i].key < pivot) ++i;
            while (a[j].key > pivot) --j;
            if (i <= j) {
                std::swap(a[i], a[j]);
                ++i;
                --j;
            }
        }
        if (j + 1 < n - i) {
            introSort(a, j + 1, budget);
            a += i;
            n -= i;
        } else {
            introSort(a + i, n - i, budget);
            n = j + 1;
        }
    }
    insertionSort(a, n);
}
}  // namespace

static void sortShapeList(Shape** list, int64_t n)
{
    if (n < 2) return;
    // Most lists hold one class: nothing to do.
    int32_t first = list[0]->typeId();
    bool mixed = false;
    Keyed local[64];
    Keyed* k = n <= 64 ? local : static_cast<Keyed*>(std::malloc(size_t(n) * sizeof(Keyed)));
    if (!k) return;
    for (int64_t i = 0; i < n; ++i) {
        k[i] = Keyed{list[i]->typeId(), list[i]};
        mixed |= k[i].key != first;
    }
    if (mixed) {
        int budget = 0;
        for (int64_t m = n; m > 1; m >>= 1) budget += 2;
        introSort(k, n, budget);
        for (int64_t i = 0; i < n; ++i) list[i] = k[i].s;
    }
    if (k != local) std::free(k);
}

bool Octree::Builder::fillShapeList(Shape** list, const ShapeEntry* e, int64_t n, bool bigOnly)
{
    int64_t m = 0;
    for (int64_t i = 0; i < n; ++i)
        if (!bigOnly || (e[i].entryFlags & 1)) list[m++] = e[i].shape;
    list[m] = nullptr;
    if (octree->flags & OCT_COPY) octree->copyListShapes(list, m, index);
    sortShapeList(list, m);
    return true;
}

namespace {
// The shapes of a node's list, gathered before the node is allocated: the
// list's size (its form) depends on them.
struct ListScratch {
    Shape* local[64];
    Shape** s = local;
    ~ListScratch()
    {
        if (s != local) std::free(s);
    }
    // Room for n shapes and the terminator; false without memory.
    bool reserve(int64_t n)
    {
        if (n < 0 || uint64_t(n) >= SIZE_MAX / sizeof(Shape*) - 1) return false;
        if (n < 64) return true;
        s = static_cast<Shape**>(std::malloc(size_t(n + 1) * sizeof(Shape*)));
        if (!s) s = local;
        return s != local;
    }
};
}  // namespace

void Octree::storeInParent(Node* parent, uint8_t childIndex, Node* n)
{
    storeSlot(&parent->slots()[childIndex], n);
}

void Octree::Builder::makeLeaf(const BuildCell& cell, int depth)
{
    uint8_t kind = (octree->flags & OCT_LINKS) ? NODE_LINKED : NODE_LEAF;
    size_t off = nodeListOffset(kind);
    ListScratch shapes;
    if (!shapes.reserve(cell.count)) return;
    fillShapeList(shapes.s, entries(depth), cell.count, false);
    bool wide;
    size_t bytes = off + shapeListBytes(shapes.s, cell.count, &wide);
    Node* n = static_cast<Node*>(octree->allocNode(bytes, index));
    if (!n) return;
    std::memset(static_cast<void*>(n), 0, off);
    n->box = cell.box;
    n->parent = cell.parent;
    n->kind = kind;
    n->level = uint8_t(cell.parent->level + 1);
    n->childIndex = cell.childIndex;
    n->listOffset = uint8_t(off);
    writeShapeList(n->listWords(), shapes.s, cell.count, wide);
    if (cell.parent->listOffset == 0) n->leafFlags |= LEAF_PARENT_BARE;
    octree->storeInParent(cell.parent, cell.childIndex, n);
    BuildSync* bs = octree->buildSync;
    int d = n->level - 1;
    if (bs && !rayPoint && d <= 4) {
        std::lock_guard<std::mutex> g(bs->progressLock);
        __atomic_add_fetch(&bs->progress, 1 << (3 * (4 - d)), __ATOMIC_RELAXED);
    }
}

UnbuiltLeaf* Octree::Builder::makeUnbuiltShell(const BuildCell& cell)
{
    Shape** list = octree->allocUnbuiltList(cell.count);
    if (!list) return nullptr;
    UnbuiltLeaf* u;
    {
        std::lock_guard<SpinLock> g(octree->heapLock);
        u = octree->allocUnbuilt(cell.count, list);
        if (u) octree->liveUnbuilt.append(u);
    }
    if (!u) {
        std::free(list);
        octree->unbuiltListBytes.fetch_sub(size_t(cell.count > 0 ? cell.count : 1) * sizeof(Shape*));
        return nullptr;
    }
    u->node.box = cell.box;
    u->node.parent = cell.parent;
    u->node.level = uint8_t(cell.parent->level + 1);
    u->node.childIndex = cell.childIndex;
    if (cell.parent->listOffset == 0) u->node.leafFlags = LEAF_PARENT_BARE;
    octree->storeInParent(cell.parent, cell.childIndex, &u->node);
    return u;
}

void Octree::Builder::makeUnbuiltLeaf(const BuildCell& cell, int depth)
{
    UnbuiltLeaf* u = makeUnbuiltShell(cell);
    if (!u) return;
    const ShapeEntry* e = entries(depth);
    Shape** out = u->shapes();
    for (int64_t i = 0; i < cell.count; ++i) out[i] = e[i].shape;
}

void Octree::Builder::makeUnbuiltRoot(const BuildCell& cell, const ShapeEntry* e)
{
    UnbuiltLeaf* u = makeUnbuiltShell(cell);
    if (!u) return;
    Shape** out = u->shapes();
    octree->runPieces(cell.count, kRootPiece, [e, out](int64_t first, int64_t end) {
        for (int64_t i = first; i < end; ++i) out[i] = e[i].shape;
    });
}

Octree::Node* Octree::Builder::allocInner(uint8_t mask, const BuildCell& cell, const ShapeEntry* e, int64_t n,
                                           int64_t keptCount, bool emptyList)
{
    size_t off = nodeListOffset(mask);
    bool hasList = keptCount > 0 || emptyList;
    ListScratch shapes;
    bool wide = false;
    size_t listBytes = 0;
    if (keptCount > 0) {
        if (!shapes.reserve(keptCount)) return nullptr;
        fillShapeList(shapes.s, e, n, true);
        listBytes = shapeListBytes(shapes.s, keptCount, &wide);
    } else if (hasList) {
        listBytes = sizeof(uint32_t);
    }
    size_t bytes = off + listBytes;
    Node* node = static_cast<Node*>(octree->allocNode(bytes, index));
    if (!node) return nullptr;
    Node* nn = node;
    std::memset(static_cast<void*>(nn), 0, off);
    nn->box = cell.box;
    nn->parent = cell.parent;
    nn->kind = mask;
    nn->level = uint8_t(cell.parent->level + 1);
    nn->childIndex = cell.childIndex;
    nn->listOffset = hasList ? uint8_t(off) : 0;
    if (keptCount > 0) writeShapeList(nn->listWords(), shapes.s, keptCount, wide);
    else if (hasList) writeEmptyShapeList(nn->listWords());
    return nn;
}

bool Octree::Builder::lazyChildren(Node* node, const ShapeEntry* e, const EntryInfo* info, int64_t n,
                                   const Box4f* kids, uint8_t unsplit, int rayChild, int cdepth)
{
    // The children of a lazy split, each from passes over the cell's entries
    // in their order (the same lists and sums as the one pass per child in
    // turn of the serial loop): first the counts and weights, which decide
    // what each child becomes, then the lists of the unbuilt children and of
    // the ray's child. The workers waiting for the region take children.
    const int slots = node->slotCount();
    const float mlw = octree->settings->min_leaf_weight;
    int64_t count[16] = {};
    float weight[16] = {}, gain[16] = {};
    const std::function<void(int64_t, int64_t)> measure = [&](int64_t first, int64_t end) {
        for (int64_t i = first; i < end; ++i) {
            if (i & unsplit) continue;
            const uint32_t bit = 1u << i;
            const float cv = maxExtent3(kids[i]);
            int64_t cn = 0;
            float wsum = 0.0f, cgain = 0.0f;
            for (int64_t k = 0; k < n; ++k) {
                if (!(e[k].childMask & bit)) continue;
                ++cn;
                float w = info[k].weight;
                wsum += w;
                float fs = e[k].forceSize;
                if (cv > fs && fs > 0.0f) cgain += (cv / fs) * w;
            }
            count[i] = cn;
            weight[i] = wsum;
            gain[i] = cgain;
        }
    };
    if (!shareLazy(slots, 1, measure)) return false;

    UnbuiltLeaf* shells[16] = {};
    bool rayBuilt = false;
    for (int i = 0; i < slots; ++i) {
        if (i & unsplit) continue;
        BuildCell child{kids[i], count[i], node, uint8_t(i)};
        if (count[i] == 0 || (weight[i] < mlw && gain[i] < mlw)) {
            ShapeEntry* ce = entries(cdepth);
            int64_t cn = 0;
            for (int64_t k = 0; k < n; ++k)
                if (e[k].childMask & (1u << i)) ce[cn++] = e[k];
            levelArrays[cdepth].infoKnown = 0;
            makeLeaf(child, cdepth);
        } else if (i == rayChild) {
            rayBuilt = true;
        } else {
            shells[i] = makeUnbuiltShell(child);
        }
    }
    const std::function<void(int64_t, int64_t)> fill = [&](int64_t first, int64_t end) {
        for (int64_t i = first; i < end; ++i) {
            ShapeEntry* ce = i == rayChild && rayBuilt ? entries(cdepth) : nullptr;
            EntryInfo* ci = ce ? infos(cdepth) : nullptr;
            Shape** list = shells[i] ? shells[i]->shapes() : nullptr;
            if (!ce && !list) continue;
            const uint32_t bit = 1u << i;
            int64_t cn = 0;
            for (int64_t k = 0; k < n; ++k) {
                if (!(e[k].childMask & bit)) continue;
                if (ce) {
                    ce[cn] = e[k];
                    ci[cn] = info[k];
                } else {
                    list[cn] = e[k].shape;
                }
                ++cn;
            }
        }
    };
    if (!shareLazy(slots, 1, fill)) fill(0, slots);
    if (rayBuilt) {
        setInfoKnown(cdepth);
        split(BuildCell{kids[rayChild], count[rayChild], node, uint8_t(rayChild)});
    }
    return true;
}

void Octree::Builder::split(const BuildCell& cell)
{
    const OctreeSettings& st = *octree->settings;
    const int depth = st.recurse_max - level;
    if (level <= 0 || cell.count == 0) {
        makeLeaf(cell, depth);
        return;
    }
    BuildSync* bs = octree->buildSync;
    if (bs) {
        progressTotal += cell.count;
        if (cell.count > 1024) {
            progressTotal = 0;
            octree->reportProgress(this);
        }
    }

    ShapeEntry* e = entries(depth);
    EntryInfo* info = infos(depth);
    const int64_t n = cell.count;
    const Box4f& box = cell.box;
    const float v = maxExtent3(box);
    float total = 0.0f, bigWeight = 0.0f;
    int64_t bigCount = 0;
    if (!levelArrays[depth].infoKnown) {
        // The shapes are asked once per build; their children inherit the answers.
        shareRange(n, [&](int64_t b, int64_t end) {
            TriangleClassCache triangles;
            for (int64_t i = b; i < end; ++i) {
                Shape* s = e[i].shape;
                EntryInfo& f = info[i];
                int32_t dd = 0;
                Box3f b{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
                BoundRequest req{&b, &dd, 0.0f, 1.0f};
                const int32_t br = s->addBoundPoints(req);
                // Unbounded and nesting-limited answers: the shape decides every box.
                if (br < 0 || br == 2) {
                    b.lo = Vec3f{-RAY_FAR, -RAY_FAR, -RAY_FAR};
                    b.hi = Vec3f{RAY_FAR, RAY_FAR, RAY_FAR};
                } else if (br == 0) {
                    b.lo = Vec3f{RAY_FAR, RAY_FAR, RAY_FAR};  // empty: overlaps nothing
                    b.hi = Vec3f{-RAY_FAR, -RAY_FAR, -RAY_FAR};
                }
                float forceSize;
                splitSizes(s, st, f.dontSize, forceSize);
                e[i].forceSize = forceSize;
                f.weight = s->groupFactor();
                uint16_t flags = 0;
                if (s->isMoving()) flags |= ENTRY_MOVING;
                if (br == 1 && triangles.isTriangle(s)) {
                    flags |= ENTRY_TRIANGLE;
                    if (triangles.triangleTest()) flags |= ENTRY_TRIANGLE_TEST;
                    const sh_triangle* t = static_cast<const sh_triangle*>(s);
                    f.point[0] = t->c0;
                    f.point[1] = t->c1;
                    f.point[2] = t->c2;
                } else {
                    f.point[0] = b.lo;
                    f.point[1] = b.hi;
                    f.point[2] = b.hi;
                }
                e[i].entryFlags = flags;
            }
        });
        setInfoKnown(depth);
    }
    // The sums in entry order, as one thread would add them. (A cell's own
    // split gain decides nothing: only its children's, when they are made.)
    for (int64_t i = 0; i < n; ++i) {
        const float w = info[i].weight;
        e[i].entryFlags = uint16_t((e[i].entryFlags & ENTRY_SHAPE_FLAGS) | (info[i].dontSize > v ? 1 : 0));
        if (e[i].entryFlags & 1) {
            ++bigCount;
            bigWeight += w;
        }
        total += w;
    }
    if (st.min_leaf_weight > total - bigWeight || bigCount == n) {
        makeLeaf(cell, depth);
        return;
    }
    const bool keepBig = bigWeight > st.min_leaf_weight * 0.125f;

    // Split planes at the centre; children are the 16 half boxes.
    float plane[4];
    for (int a = 0; a < 4; ++a) plane[a] = (box.lo[a] + box.hi[a]) * 0.5f;
    auto childBox = [&](int i, Box4f& out) {
        for (int a = 0; a < 4; ++a) {
            bool up = (i >> a) & 1;
            out.lo[a] = up ? plane[a] : box.lo[a];
            out.hi[a] = up ? box.hi[a] : plane[a];
        }
    };
    Box4f kids[16];
    for (int i = 0; i < 16; ++i) childBox(i, kids[i]);

    // Child masks. Every overlap test starts with the shape's box against the
    // child's, so children a box misses are known without asking the shape.
    // Children run in the outer loop so consecutive tests share one box.
    if (pendingCapacity < n) {
        arrayFree(pendingBuffer);
        pendingBuffer = newArray<uint16_t>(n);
        pendingCapacity = pendingBuffer ? n : 0;
        if (!pendingBuffer) {
            makeLeaf(cell, depth);
            return;
        }
    }
    uint16_t* pending = pendingBuffer;
    // The children of each axis's halves, as masks over the 8 space children.
    uint32_t halfMask[3][2];
    for (int a = 0; a < 3; ++a) {
        halfMask[a][0] = kLowHalf[a] & 0xFFu;
        halfMask[a][1] = ~uint32_t(kLowHalf[a]) & 0xFFu;
    }
    std::atomic<uint32_t> unionBits{0};
    std::atomic<int64_t> oneSidedSum[4] = {{0}, {0}, {0}, {0}};
    // The cell's bounds and planes, and the half masks, four lanes wide for
    // the tests of the corners and boxes below (the fourth lane holds 0
    // against 0 and a neutral mask).
    const V4f cellLo = {box.lo[0], box.lo[1], box.lo[2], 0.0f};
    const V4f cellMid = {plane[0], plane[1], plane[2], 0.0f};
    const V4f cellHi = {box.hi[0], box.hi[1], box.hi[2], 0.0f};
    const V4i lowMask = {int32_t(halfMask[0][0]), int32_t(halfMask[1][0]), int32_t(halfMask[2][0]), 0xFF};
    const V4i highMask = {int32_t(halfMask[0][1]), int32_t(halfMask[1][1]), int32_t(halfMask[2][1]), 0xFF};
    shareRange(n, [&](int64_t first, int64_t end) {
        // First the children each box meets (a box misses the others) and,
        // of those, the ones a triangle has a corner in (the exact test's
        // first answer, without its set-up); then the exact test for the
        // rest: a mesh triangle's at once, in its prepared form, any other
        // shape's after the loop, child by child so that consecutive tests
        // share one box. Time children are asked about moving shapes only.
        // A static shape fills both time halves. The union and the counts of
        // shapes on one side of each axis's mid-plane do not depend on the
        // order they are gathered in.
        uint32_t anyPending = 0;
        uint32_t uni = 0;
        int64_t oneSided[4] = {0, 0, 0, 0};
        auto finish = [&](ShapeEntry& x) {
            if (!(x.entryFlags & 2)) x.childMask |= uint16_t(x.childMask << 8);
            x.entryFlags &= uint16_t(~2u);
            const uint16_t m = x.childMask;
            uni |= m;
            for (int a = 0; a < 4; ++a) {
                const uint16_t lo = kLowHalf[a], hi = uint16_t(~lo);
                oneSided[a] += (!(m & lo) || !(m & hi)) ? 1 : 0;
            }
        };
        // Children's boxes prepared for the triangle test, as first needed,
        // from the cell's two halves grown once on each axis.
        OverlapBox prepared[16];
        uint32_t preparedMask = 0;
        Box3f grownHalf[2];
        bool grownMade = false;
        for (int64_t i = first; i < end; ++i) {
            ShapeEntry& x = e[i];
            x.childMask = 0;
            pending[i] = 0;
            if (keepBig && (x.entryFlags & 1)) {
                finish(x);
                continue;
            }
            const bool moving = x.entryFlags & ENTRY_MOVING;
            if (moving) x.entryFlags |= 2;
            // The shape's box (entryBox) and the children it meets.
            const EntryInfo& f = info[i];
            const V4f p0 = load4(f.point[0]), p1 = load4(f.point[1]);
            V4f sLo = p0, sHi = p1;
            V4f p2 = p1;
            if (x.entryFlags & ENTRY_TRIANGLE) {
                p2 = load4(f.point[2]);
                sHi = p0;
                sLo = p1 < sLo ? p1 : sLo;
                sHi = p1 > sHi ? p1 : sHi;
                sLo = p2 < sLo ? p2 : sLo;
                sHi = p2 > sHi ? p2 : sHi;
            }
            // Without branches: which way the comparisons go is unpredictable.
            const V4i low = ~(sHi < cellLo) & ~(sLo > cellMid), high = ~(sHi < cellMid) & ~(sLo > cellHi);
            const V4i side = (lowMask & low) | (highMask & high);
            uint32_t meets = uint32_t(side[0] & side[1] & side[2]);
            uint32_t known = 0;
            if (meets && (x.entryFlags & ENTRY_TRIANGLE)) {
                for (const V4f& q : {p0, p1, p2}) {
                    const V4i in = (lowMask & ((q >= cellLo) & (q <= cellMid))) |
                                   (highMask & ((q >= cellMid) & (q <= cellHi)));
                    known |= uint32_t(in[0] & in[1] & in[2]);
                }
                known &= meets;
            }
            if (moving) {
                meets |= meets << 8;
                known |= known << 8;
            }
            uint32_t left = meets & ~known;
            if (left && (x.entryFlags & ENTRY_TRIANGLE_TEST)) {
                // sh_triangle::overlapsBox, child by child, with the
                // triangle's part worked out once.
                const Box3f sb{{sLo[0], sLo[1], sLo[2]}, {sHi[0], sHi[1], sHi[2]}};
                const sh_triangle* t = static_cast<const sh_triangle*>(x.shape);
                OverlapTriangle tri;
                tri.prepare(PrismFace{{f.point[0], f.point[1], f.point[2]}, t->N, t->d});
                for (uint32_t m = left; m; m &= m - 1) {
                    const int c = __builtin_ctz(m);
                    if (!boundsOverlapBox(sb, kids[c])) continue;
                    if (!(preparedMask & (1u << c))) {
                        if (!grownMade) {
                            for (int h = 0; h < 2; ++h) {
                                const Box4f& k = kids[h ? 7 : 0];
                                grownHalf[h] = Box3f{{k.lo[0], k.lo[1], k.lo[2]}, {k.hi[0], k.hi[1], k.hi[2]}};
                                grownHalf[h].inflateUlps(2);
                            }
                            grownMade = true;
                        }
                        Box3f g;
                        for (int a = 0; a < 3; ++a) {
                            const Box3f& half = grownHalf[(c >> a) & 1];
                            g.lo[a] = half.lo[a];
                            g.hi[a] = half.hi[a];
                        }
                        prepared[c].prepareGrown(g);
                        preparedMask |= 1u << c;
                    }
                    if (triangleOverlapsBox(tri, prepared[c])) known |= 1u << c;
                }
                left = 0;
            }
            x.childMask = uint16_t(known);
            if (left) {
                // Finished after the other shapes' tests below.
                pending[i] = uint16_t(left);
                anyPending |= left;
            } else {
                finish(x);
            }
        }
        if (anyPending) {
            for (int c = 0; c < 16; ++c) {
                if (!(anyPending & (1u << c))) continue;
                const Box4f& k = kids[c];
                for (int64_t i = first; i < end; ++i) {
                    if (!(pending[i] & (1u << c))) continue;
                    int32_t dcount = 0;
                    if (e[i].shape->overlapsBox(&dcount, k)) e[i].childMask |= uint16_t(1u << c);
                }
            }
            for (int64_t i = first; i < end; ++i)
                if (pending[i]) finish(e[i]);
        }
        unionBits.fetch_or(uni, std::memory_order_relaxed);
        for (int a = 0; a < 4; ++a) oneSidedSum[a].fetch_add(oneSided[a], std::memory_order_relaxed);
    });
    const uint16_t unionMask = uint16_t(unionBits.load());

    // Axes whose mid-plane separates too few shapes are not split.
    uint8_t unsplit = 0, tooThin = 0;
    for (int a = 0; a < 4; ++a) {
        const int64_t oneSided = oneSidedSum[a].load();
        if (float(oneSided) / float(n) < st.separation_threshold) unsplit |= uint8_t(1 << a);
    }
    {
        float cx = std::fabs(plane[0]), cy = std::fabs(plane[1]), cz = std::fabs(plane[2]);
        float eps = std::fmax(cx, std::fmax(cy, cz)) * kEpsScale;
        for (int a = 0; a < 3; ++a) {
            float ext = box.hi[a] - box.lo[a];
            if (v > 100.0f * ext || ext < eps) unsplit |= uint8_t(1 << a);
            if (ext < eps) tooThin |= uint8_t(1 << a);
        }
    }
    if (unsplit == 0xF && st.min_leaf_weight * 8.0f > total) {
        makeLeaf(cell, depth);
        return;
    }

    // Empty-space cut: along axes where every shape lies in one half, move the
    // plane to the shapes' extreme.
    if (unionMask != 0xFFFF) {
        for (int a = 0; a < 3; ++a) {
            uint16_t lo = kLowHalf[a], hi = uint16_t(~lo);
            bool allLow = !(unionMask & hi), allHigh = !(unionMask & lo);
            if (!allLow && !allHigh) continue;
            // An inverted (empty) box counts as all space here: it must not
            // move a plane.
            float centre = plane[a];
            float p;
            if (allLow) {
                float mx = -RAY_FAR;
                for (int64_t i = 0; i < n; ++i) {
                    Box3f b;
                    entryBox(e[i], info[i], b);
                    mx = std::fmax(mx, b.lo.x > b.hi.x ? RAY_FAR : b.hi[a]);
                }
                p = mx > centre ? centre : mx;
            } else {
                float mn = RAY_FAR;
                for (int64_t i = 0; i < n; ++i) {
                    Box3f b;
                    entryBox(e[i], info[i], b);
                    mn = std::fmin(mn, b.lo.x > b.hi.x ? -RAY_FAR : b.lo[a]);
                }
                p = mn < centre ? centre : mn;
            }
            if (p == box.lo[a]) p = nudgeFloat(p, 2, 1);
            else if (p == box.hi[a]) p = nudgeFloat(p, 2, -1);
            if (!(p > box.lo[a] && p < box.hi[a])) p = centre;
            plane[a] = p;
        }
        for (int i = 0; i < 16; ++i) childBox(i, kids[i]);
    }

    // A heavy cell is still split in space, but never along an axis thinner
    // than the coordinates' precision: below it the overlap tests cannot tell
    // the halves apart, and every shape at a mesh pole would be copied into
    // every cell down to the depth limit.
    if (unsplit == 0xF) unsplit = uint8_t(8 | tooThin);
    for (int a = 0; a < 4; ++a)
        if (plane[a] == box.lo[a] || plane[a] == box.hi[a]) unsplit |= uint8_t(1 << a);
    if (unsplit == 0xF) {
        makeLeaf(cell, depth);
        return;
    }

    // Merge along the unsplit axes.
    for (int a = 0; a < 4; ++a) {
        if (!(unsplit & (1 << a))) continue;
        int step = 1 << a;
        for (int i = 0; i < 16; ++i) {
            if (i & step) continue;
            kids[i].lo[a] = box.lo[a];
            kids[i].hi[a] = box.hi[a];
        }
    }
    auto mergeMask = [unsplit](uint16_t m) {
        for (int a = 0; a < 4; ++a)
            if (unsplit & (1 << a)) m = uint16_t(((m >> (1 << a)) | m) & kLowHalf[a]);
        return m;
    };

    --level;
    const int cdepth = depth + 1;
    // A big cell of a pooled build gathers its children on all threads, in
    // blocks of entries: each block's entries per child are counted first,
    // so that each block knows where in a child's list its entries go.
    GatherBlocks blocks;
    if (bs && bs->pooled && !rayPoint && n >= kSharedCell) {
        blocks.count = (n + GatherBlocks::kSize - 1) / GatherBlocks::kSize;
        blocks.perChild = newArray<int64_t>(blocks.count * 16);
        blocks.start = newArray<int64_t>(blocks.count);
        if (!blocks.perChild || !blocks.start) blocks.count = 0;
    }
    // The children's array holds the largest child, not the whole cell.
    int64_t childCounts[16] = {};
    if (blocks.count > 0) {
        sharePooled(blocks.count, 1, [&](int64_t first, int64_t end) {
            for (int64_t b = first; b < end; ++b) {
                int64_t* c = blocks.perChild + b * 16;
                for (int j = 0; j < 16; ++j) c[j] = 0;
                const int64_t last = std::min(n, (b + 1) * GatherBlocks::kSize);
                for (int64_t i = b * GatherBlocks::kSize; i < last; ++i) {
                    if (unsplit) e[i].childMask = mergeMask(e[i].childMask);
                    for (uint32_t m = e[i].childMask; m; m &= m - 1) ++c[__builtin_ctz(m)];
                }
            }
        });
        for (int64_t b = 0; b < blocks.count; ++b)
            for (int j = 0; j < 16; ++j) childCounts[j] += blocks.perChild[b * 16 + j];
    } else {
        for (int64_t i = 0; i < n; ++i) {
            if (unsplit) e[i].childMask = mergeMask(e[i].childMask);
            for (uint32_t m = e[i].childMask; m; m &= m - 1) ++childCounts[__builtin_ctz(m)];
        }
    }
    int64_t largestChild = 0;
    for (int i = 0; i < 16; ++i)
        if (!(i & unsplit) && childCounts[i] > largestChild) largestChild = childCounts[i];
    if (!ensureLevel(cdepth, largestChild)) {
        ++level;
        makeLeaf(cell, depth);
        return;
    }
    // Where each child's entries lie in the cell, listed child by child in
    // one pass, so that gathering a child reads its own entries only (not
    // the whole cell once per child). Without memory for the lists each
    // child's gather passes over the cell.
    const uint32_t* order = nullptr;
    int64_t orderStart[16];
    if (blocks.count == 0 && n <= int64_t(UINT32_MAX)) {
        int64_t total = 0;
        for (int i = 0; i < 16; ++i) {
            orderStart[i] = total;
            total += childCounts[i];
        }
        if (uint32_t* list = orderList(depth, total)) {
            int64_t fill[16];
            for (int i = 0; i < 16; ++i) fill[i] = orderStart[i];
            for (int64_t k = 0; k < n; ++k)
                for (uint32_t m = e[k].childMask; m; m &= m - 1) list[fill[__builtin_ctz(m)]++] = uint32_t(k);
            order = list;
        }
    }

    const uint8_t mask = uint8_t(~unsplit & 0xF);
    int rayChild = -1;
    if (rayPoint) {
        const Box4f& k0 = kids[0];
        rayChild = ((rayPoint[0] >= k0.hi[0]) | (rayPoint[1] >= k0.hi[1]) << 1 | (rayPoint[2] >= k0.hi[2]) << 2 |
                    (rayPoint[3] >= k0.hi[3]) << 3) &
                   mask;
    }

    bool parentHasList = cell.parent->listOffset != 0;
    Node* node = allocInner(mask, cell, e, n, keepBig ? bigCount : 0, parentHasList);
    if (!node) {
        ++level;
        return;
    }
    // Axes whose plane is this box's centre: the descent computes those
    // planes from the node itself, as above, instead of reading child 0.
    for (int a = 0; a < 4; ++a)
        if (plane[a] == (box.lo[a] + box.hi[a]) * 0.5f) node->splitHint |= uint8_t(1 << a);

    const int slots = node->slotCount();
    const float mlw = st.min_leaf_weight;
    if (rayPoint && n >= kLazySharedCell && lazyChildren(node, e, info, n, kids, unsplit, rayChild, cdepth)) {
        octree->storeInParent(cell.parent, cell.childIndex, node);
        ++level;
        return;
    }
    // The root of a full build lets its arrays (every shape's entry and
    // info) go once its last child is gathered: nothing reads them after
    // that. Only the root: a cell deeper down shares its depth's arrays with
    // its siblings, which its parent gathers into them in turn.
    int lastSlot = -1;
    if (!rayPoint && depth == 0)
        for (int i = 0; i < slots; ++i)
            if (!(i & unsplit)) lastSlot = i;
    for (int i = 0; i < slots; ++i) {
        if (i & unsplit) continue;  // merged slot stays null
        if (bs && __atomic_load_n(&bs->progress, __ATOMIC_RELAXED) < 0) break;
        ShapeEntry* ce = entries(cdepth);
        EntryInfo* ci = infos(cdepth);
        int64_t cn = 0;
        float wsum = 0.0f, cgain = 0.0f;
        float cv = maxExtent3(kids[i]);
        if (blocks.count > 0) {
            for (int64_t b = 0; b < blocks.count; ++b) {
                blocks.start[b] = cn;
                cn += blocks.perChild[b * 16 + i];
            }
            const uint32_t bit = 1u << i;
            sharePooled(blocks.count, 1, [&](int64_t first, int64_t end) {
                for (int64_t b = first; b < end; ++b) {
                    int64_t o = blocks.start[b];
                    const int64_t last = std::min(n, (b + 1) * GatherBlocks::kSize);
                    for (int64_t k = b * GatherBlocks::kSize; k < last; ++k) {
                        if (!(e[k].childMask & bit)) continue;
                        ce[o] = e[k];
                        ci[o] = info[k];
                        ++o;
                    }
                }
            });
            // The sums in entry order, as the loop below adds them.
            for (int64_t k = 0; k < cn; ++k) {
                float w = ci[k].weight;
                wsum += w;
                float fs = ce[k].forceSize;
                if (cv > fs && fs > 0.0f) cgain += (cv / fs) * w;
            }
        } else {
            // Entry k joins the child, its weight and gain summed in entry order.
            auto take = [&](int64_t k) {
                ce[cn] = e[k];
                ci[cn] = info[k];
                ++cn;
                float w = info[k].weight;
                wsum += w;
                float fs = e[k].forceSize;
                if (cv > fs && fs > 0.0f) cgain += (cv / fs) * w;
            };
            if (order) {
                // The child's entries from its list of their places, in order.
                const uint32_t* o = order + orderStart[i];
                const int64_t count = childCounts[i];
                for (int64_t j = 0; j < count; ++j) take(o[j]);
            } else {
                for (int64_t k = 0; k < n; ++k)
                    if (e[k].childMask & (1u << i)) take(k);
            }
        }
        setInfoKnown(cdepth);
        if (i == lastSlot) releaseLevel(depth);
        BuildCell child{kids[i], cn, node, uint8_t(i)};
        if (cn == 0 || (wsum < mlw && cgain < mlw)) {
            makeLeaf(child, cdepth);
            continue;
        }
        if (rayPoint) {
            if (i == rayChild) split(child);
            else makeUnbuiltLeaf(child, cdepth);
            continue;
        }
        if (cn > 1024 && bs && bs->pooled) {
            if (offerTask(child, ce, ci)) continue;
        } else if (cn > 1024 && bs && group && !(octree->flags & OCT_SINGLE)) {
            Builder* b = octree->acquireBuilder();
            if (b) {
                if (b->ensureLevel(cdepth, cn)) {
                    std::memcpy(b->entries(cdepth), ce, size_t(cn) * sizeof(ShapeEntry));
                    std::memcpy(b->infos(cdepth), ci, size_t(cn) * sizeof(EntryInfo));
                    b->setInfoKnown(cdepth);
                    b->job = child;
                    b->level = level;
                    // Counted before the start: a quick worker may finish
                    // before startDetached returns.
                    {
                        std::lock_guard<std::mutex> g(bs->tableLock);
                        ++bs->handOffs;
                    }
                    bool started = group->startDetached(b, &bs->finished, b->index, 1);
                    if (!started) {
                        std::lock_guard<std::mutex> g(bs->tableLock);
                        --bs->handOffs;
                    }
                    if (started) continue;
                }
                // Could not hand off: retire the spare builder and split here.
                octree->builderDone(b);
            }
        }
        split(child);
    }

    octree->storeInParent(cell.parent, cell.childIndex, node);
    ++level;
    if (bs && st.recurse_max - level == 4) {
        std::lock_guard<std::mutex> g(bs->progressLock);
        __atomic_add_fetch(&bs->progress, 1, __ATOMIC_RELAXED);
    }
}

// ---- create, init, exit ----

bool Octree::create(Preview* preview, PGTextStream* log)
{
    if (log) log->print("DBG create()").endl(1);
    resetPlaceholder();
    BuildCell rootCell{bounds, rootCount, &placeholder.node, 0};
    bool ok = true;
    if (flags & OCT_LAZY) {
        if (!createBuilders()) {
            deleteBuilders();
            return false;
        }
        // The root's list straight from the collected entries: the first
        // region's build copies them into its builder's arrays.
        builders[0]->makeUnbuiltRoot(rootCell, rootEntries);
    } else {
        BuildSync sync;
        if (!sync.init(initThreads)) return false;
        sync.preview = preview;
        sync.activeBuilders = 1;
        sync.mainWaiting = 1;
        buildSync = &sync;
        useBuilderLanes();
        builders = new (std::nothrow) Builder*[size_t(initThreads)]();
        Builder* main = builders ? new (std::nothrow) Builder(this, 0, true) : nullptr;
        if (!main || main->levelCount == 0 || !main->adoptLevel0(rootEntries, rootCount)) {
            delete main;
            delete[] builders;
            builders = nullptr;
            buildSync = nullptr;
            return false;
        }
        rootEntries = nullptr;
        builders[0] = main;
        main->level = settings->recurse_max;
        // The calling thread builds the root as logical processor 0 of the group.
        if (threadGroup) threadGroup->pinCaller();
        // On several threads every builder lives for the whole build (its
        // arrays are reused from cell to cell) and serves the task pool.
        PoolWorker worker(this);
        sync.outstanding = 1;
        if (threadGroup && initThreads > 1 && !(flags & OCT_SINGLE)) {
            bool made = true;
            for (int32_t i = 1; i < initThreads && made; ++i) {
                builders[i] = new (std::nothrow) Builder(this, i, false);
                made = builders[i] && builders[i]->levelCount > 0;
            }
            sync.pooled = made;
            if (made) {
                sync.handOffs = initThreads - 1;
                if (!threadGroup->startDetached(&worker, &sync.finished, 1, initThreads - 1)) {
                    sync.handOffs = 0;
                    sync.pooled = false;
                }
            }
            if (!sync.pooled)
                for (int32_t i = 1; i < initThreads; ++i) {
                    delete builders[i];
                    builders[i] = nullptr;
                }
        }
        main->split(rootCell);
        if (log) log->print("DBG oct build main thread done").endl(1);
        if (sync.pooled) {
            {
                std::lock_guard<std::mutex> g(sync.queueLock);
                if (--sync.outstanding == 0) sync.queueWake.notify_all();
            }
            main->serveTasks();
            // Every worker has left the pool; the thread group's release of
            // `finished` is its last touch of the build.
            sync.finished.waitN(sync.handOffs);
            for (int32_t k = 0; k < sync.spareCount; ++k) {
                arrayFree(sync.spare[k].entries);
                arrayFree(sync.spare[k].info);
            }
            sync.spareCount = 0;
            for (int32_t i = 0; i < initThreads; ++i) {
                delete builders[i];
                builders[i] = nullptr;
            }
        } else {
            // The main builder retires before the wait, so the wait ends when the
            // last helper does (or at once when there was none).
            builderDone(main);
            waitBuild();
        }
        if (threadGroup) threadGroup->restoreCaller();
        ok = sync.progress > 0;
        buildSync = nullptr;
        delete[] builders;
        builders = nullptr;
        deleteShapeCopies();
    }
    root = placeholder.slots[0];
    placeholder.slots[0] = nullptr;
    freeEntries(rootEntries);
    rootEntries = nullptr;
    return ok && root;
}

int Octree::init(EasyThreadsGroup* group, int32_t threads, const ObjectHolderList& groups, uint32_t include,
                 uint32_t exclude, Preview* preview, PGTextStream* log)
{
    {
        std::lock_guard<SpinLock> g(heapLock);
        freeRetired(true);
    }
    if (initState & OCT_REBOUND) {
        // Bounds are measured again; a tree whose root no longer matches them
        // is dropped and built anew below (a walk needs the two to agree).
        initState &= uint8_t(~OCT_REBOUND);
        Box4f nb;
        int64_t c[3];
        measure(groups, include, exclude, nb, c);
        if (root && (std::memcmp(&nb, &root->box, sizeof nb) != 0 || (c[1] > 0 && !unboundedShapes))) {
            exit(log);
        } else {
            bounds = nb;
            counts[0] = c[0];
            counts[1] = c[1];
            counts[2] = c[2];
        }
    }
    if (initState & OCT_COMPACT) {
        compactNodes();
        initState = uint8_t((initState & ~OCT_COMPACT) | OCT_RELINK);
    }
    if (initState & OCT_RELINK) {
        relinkAll();
        initState &= uint8_t(~OCT_RELINK);
    }
    if (rayCache) return 2;

    flags = uint8_t(settings->flags);
    if (flags & OCT_RELOCATABLE) flags &= uint8_t(~OCT_COPY);
    if (flags & OCT_COPY) {
        if (!createShapeCopies()) flags &= uint8_t(~OCT_COPY);
    }
    initThreads = threads > 0 ? threads : 1;
    threadGroup = group;
    rayCache = new (std::nothrow) RayCacheEntry[size_t(initThreads)];
    if (!rayCache) return 0;
    generation.store(1, std::memory_order_relaxed);
    buildsSinceReclaim = 0;
    const char* nm = name.empty() ? "<global>" : name.c_str();
    if (log) log->print("DBG octree init '").print(nm).print("'").endl(1);

    // The shapes are asked for their bounds once: the measure's answers
    // serve the collection.
    bool collected;
    {
        BoundsPass pass;
        const bool measured = counts[0] == -1;
        if (measured) measure(groups, include, exclude, bounds, counts, true, &pass);
        collected = collectShapes(groups, include, exclude, measured ? &pass : nullptr);
    }
    if (!collected) {
        exit(log);
        return 0;
    }
    if (log) {
        float ext = maxExtent3(bounds);
        log->print("DBG global=").printFloat(ext > 0 ? ext : 0.0f).endl(1);
    }
    if (!create(preview, log)) {
        exit(log);
        return 0;
    }

    if (log) {
        if (!(flags & OCT_LAZY)) log->print("DBG cleaning up").endl(1);
        log->print("DBG bBox=");
        if (volume3(bounds) > 0.0f) printBox(*log, bounds);
        else log->print("><");
        log->endl(1);
        log->print("DBG initializing octree 2").endl(1);
    }
    relinkAll();
    if (log) printStats(*log, false, nullptr);
    return 1;
}

void Octree::exit(PGTextStream* log)
{
    if (rayCache) {
        const char* nm = name.empty() ? "<global>" : name.c_str();
        if (log) log->print("DBG octree exit '").print(nm).print("'").endl(1);
        static const bool memReport = std::getenv("ZORV_OCTREE_MEM") != nullptr;
        if (memReport) printMemory(stderr);
        delete[] rayCache;
        rayCache = nullptr;
        deleteBuilders();
        for (UnbuiltList* l : {&liveUnbuilt, &retiredUnbuilt}) {
            for (UnbuiltLeaf* u = l->head; u;) {
                UnbuiltLeaf* nx = u->listShape.next;
                freeUnbuiltList(u);
                u->lock.~mutex();
                u->listShape.~ShapeOctreeIntermediateList();
                u = nx;
            }
            l->head = l->tail = nullptr;
        }
        if (log) log->print("DBG octree exited '").print(nm).print("'").endl(1);
    }
    deleteShapeCopies();
    bytePool.clear();
    nodeHeap.clear();
    spareUnbuilt = nullptr;
    unbuiltMade = 0;
    unbuiltHeap.clear();
    freeEntries(rootEntries);
    rootEntries = nullptr;
    rootCount = 0;
    unboundedShapes = nullptr;
    root = nullptr;
    resetPlaceholder();
    counts[0] = -1;
    counts[1] = counts[2] = 0;
    initThreads = 0;
    threadGroup = nullptr;
    flags = 0;
    initState = 0;
}

void Octree::invalidate(PGTextStream* log)
{
    if (flags & OCT_RELOCATABLE) initState |= OCT_REBOUND;
    else exit(log);
}

// ---- statistics ----

void Octree::printMemory(FILE* out)
{
    // Bytes by what they hold, from the live tree and the heaps' own records.
    struct Sum {
        uint64_t innerN = 0, innerHdr = 0, slotBytes = 0, innerList = 0;
        uint64_t leafN = 0, emptyLeafN = 0, leafHdr = 0, linkBytes = 0, emptyLinkBytes = 0, leafList = 0;
        uint64_t unbuiltInTree = 0;
    } s;
    struct Rec {
        static void go(Node* n, Sum& s)
        {
            if (!n) return;
            const ShapeListView l = n->list();
            const uint64_t c = l ? l.size() : 0;
            const uint64_t listBytes = l ? l.bytes() : 0;
            if (n->kind == NODE_UNBUILT) {
                ++s.unbuiltInTree;
                return;
            }
            if (n->isLeaf()) {
                ++s.leafN;
                s.leafHdr += sizeof(OctreeNode);
                const uint64_t lb = n->kind == NODE_LINKED ? 6 * sizeof(int32_t) : 0;
                s.linkBytes += lb;
                if (c == 0) {
                    ++s.emptyLeafN;
                    s.emptyLinkBytes += lb;
                }
                s.leafList += listBytes;
                return;
            }
            ++s.innerN;
            s.innerHdr += sizeof(OctreeNode);
            s.slotBytes += size_t(n->slotCount()) * sizeof(void*);
            s.innerList += listBytes;
            for (int i = 0; i < n->slotCount(); ++i) go(loadSlot(&n->slots()[i]), s);
        }
    };
    Rec::go(rootNode(), s);
    uint64_t liveU = 0, liveUList = 0, retU = 0, retUList = 0;
    for (UnbuiltLeaf* u = liveUnbuilt.head; u; u = u->listShape.next) {
        ++liveU;
        liveUList += uint64_t(u->count) * sizeof(Shape*);
    }
    for (UnbuiltLeaf* u = retiredUnbuilt.head; u; u = u->listShape.next) {
        ++retU;
        retUList += uint64_t(u->count) * sizeof(Shape*);
    }
    uint64_t spareU = 0;
    for (UnbuiltLeaf* u = spareUnbuilt; u; u = u->spareNext) ++spareU;
    CompactingHeapStats nh, uh;
    nodeHeap.stats(nh);
    unbuiltHeap.stats(uh);
    const double M = 1.0 / (1024.0 * 1024.0);
    std::fprintf(out, "octree memory '%s' (MiB):\n", name.empty() ? "<global>" : name.c_str());
    std::fprintf(out, "  inner nodes %llu: headers %.1f, child slots %.1f, lists %.1f\n",
                 (unsigned long long)s.innerN, s.innerHdr * M, s.slotBytes * M, s.innerList * M);
    std::fprintf(out, "  leaves %llu (%llu empty): headers %.1f, links %.1f (on empty leaves %.1f), lists %.1f\n",
                 (unsigned long long)s.leafN, (unsigned long long)s.emptyLeafN, s.leafHdr * M, s.linkBytes * M,
                 s.emptyLinkBytes * M, s.leafList * M);
    std::fprintf(out, "  unbuilt leaves live %llu: records %.1f, lists %.1f; retired %llu: records %.1f, lists %.1f\n",
                 (unsigned long long)liveU, liveU * sizeof(UnbuiltLeaf) * M, liveUList * M,
                 (unsigned long long)retU, retU * sizeof(UnbuiltLeaf) * M, retUList * M);
    std::fprintf(out, "  node heap: blocks %.1f, live items %llu (%.1f), item headers %.1f, garbage %.1f, free %.1f\n",
                 nh.totalBytes * M, (unsigned long long)nh.liveItems, nh.liveBytes * M,
                 (nh.liveItems + nh.garbageItems) * double(nodeHeap.itemHeader()) * M, nh.garbageBytes * M,
                 nh.freeBytes * M);
    std::fprintf(out, "  unbuilt heap: blocks %.1f, live items %llu (%.1f), garbage %llu items (%.1f), free %.1f\n",
                 uh.totalBytes * M, (unsigned long long)uh.liveItems, uh.liveBytes * M,
                 (unsigned long long)uh.garbageItems, uh.garbageBytes * M, uh.freeBytes * M);
    std::fprintf(out, "  unbuilt leaves made %llu, records kept for reuse %llu (%.1f), unbuilt lists %.1f\n",
                 (unsigned long long)unbuiltMade, (unsigned long long)spareU, spareU * sizeof(UnbuiltLeaf) * M,
                 unbuiltListBytes.load() * M);
    std::fprintf(out, "  byte pool %.1f, total %.1f\n", bytePool.usedBytes() * M, memoryUsage() * M);
}


void Octree::printStats(PGTextStream& out, bool detail, const char* label)
{
    out.print("--- ").print((flags & OCT_LAZY) ? "Raycache" : "Octree");
    if (label) out.print(" ").print(label);
    if (!name.empty()) out.print(" '").print(name.c_str()).print("'");
    if (rayCache) {
        out.print(" G=").printUInt64(uint64_t(counts[1])).print(" L=").printUInt64(uint64_t(counts[0]));
        out.print(" RM=").printInt32(settings->recurse_max).print(" F=0x").printHex(flags);
    } else {
        out.print(" is empty");
    }
    out.endl(1);
    if (!detail || !root) return;
    int64_t leaves = 0, emptyLeaves = 0, nodes = 0, emptyNodes = 0, maxObj = 0, totalObj = 0;
    int minLevel = 255, depthMax = 0;
    struct Rec {
        static void go(Node* n, int64_t& lv, int64_t& el, int64_t& nd, int64_t& en, int64_t& mo, int64_t& to,
                       int& ml, int& dm)
        {
            if (!n) return;
            if (n->level > dm) dm = n->level;
            const ShapeListView l = n->list();
            const int64_t c = l ? int64_t(l.size()) : 0;
            if (n->isLeaf()) {
                ++lv;
                if (c == 0) ++el;
            } else {
                ++nd;
                if (l) ++en;
                for (int i = 0; i < n->slotCount(); ++i)
                    go(loadSlot(&n->slots()[i]), lv, el, nd, en, mo, to, ml, dm);
            }
            if (c > mo) mo = c;
            to += c;
            if (c > 0 && n->level < ml) ml = n->level;
        }
    };
    Rec::go(root, leaves, emptyLeaves, nodes, emptyNodes, maxObj, totalObj, minLevel, depthMax);
    auto percent = [](int64_t part, int64_t whole) { return whole ? float(100.0 * double(part) / double(whole)) : 0.0f; };
    out.print("    Statistics:").endl(1);
    out.print("     Leafs      : ").printUInt64(uint64_t(leaves)).endl(1);
    out.print("     Empty leafs: ").printUInt64(uint64_t(emptyLeaves)).print(" (");
    out.printFloat(percent(emptyLeaves, leaves)).print("%)").endl(1);
    out.print("     Nodes      : ").printUInt64(uint64_t(nodes)).endl(1);
    out.print("     Empty nodes: ").printUInt64(uint64_t(emptyNodes)).print(" (");
    out.printFloat(percent(emptyNodes, nodes)).print("%)").endl(1);
    out.print("     MaxObj     : ").printUInt64(uint64_t(maxObj)).endl(1);
    if (leaves > emptyLeaves) {
        out.print("     AvgObj     : ").printFloat(float(double(totalObj) / double(leaves))).endl(1);
        out.print("     AvgObj     : ").printFloat(float(double(totalObj) / double(leaves - emptyLeaves)));
        out.print(" (without empty leafs)").endl(1);
    }
    out.print("     MinLeafLvl : ").printInt32(minLevel).endl(1);
    out.print("     Depth      : ").printInt32(depthMax).endl(1);
    out.print("     Mem        : ").printUInt64(memoryUsage()).endl(1);
    if (!(volume3(bounds) > 0.0f)) {
        out.print("    BoundBox    : ");
        printBox(out, bounds);
        out.endl(1);
    }
}
