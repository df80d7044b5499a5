// The parallel k-d tree build of a photon map and its storage modes.
//
// Large ranges are split at the coordinate mean (linear time) as long as the
// split is not lopsided; ranges at or below the balance limit are split at
// the median after a sort, which a range already sorted along the split axis
// skips. Only pointers move during the build; afterwards the pointer array
// lists the leaves in tree order, which the memory-order step uses.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "core/sort.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"

class PhotonMap::KdBuilderRoot : public PhotonMap::KdBuilderBase, public EzTreeBuilderRoot {
public:
    KdBuilderRoot(int threads, PhotonMap* m, PhotonContext* c, EasyThreadsGroup* g)
        : EzTreeBuilderRoot(threads), map(m), context(c), group(g) {}
    EzTreeBuilder* createWorker(int slot, intptr_t argument) override;
    bool shouldStop() override
    {
        const bool stop = context && !context->checkBreak();
        if (stop) interrupted.store(true);
        else showProgress();
        return stop;
    }
    // The share of the photons placed in leaves; on the calling thread only
    // (the root worker while it builds, then the wait for the others).
    void showProgress()
    {
        if (context && total > 0) context->progress(double(placed.load(std::memory_order_relaxed)) / double(total));
    }
    // One more leaf; the calling thread reports every so many and polls the break.
    void leafPlaced()
    {
        constexpr uint64_t kReportEvery = 65536;
        const uint64_t n = placed.fetch_add(1, std::memory_order_relaxed) + 1;
        if (n % kReportEvery == 0 && context && std::this_thread::get_id() == caller) {
            if (!context->checkBreak()) interrupted.store(true);
            else showProgress();
        }
    }
    bool stopped() const { return interrupted.load(std::memory_order_relaxed) || failed.load(std::memory_order_relaxed); }

    // Node-pool memory for the workers, one at a time.
    void* allocate(size_t bytes)
    {
        std::lock_guard<std::mutex> lk(lock);
        void* p = map->alloc(bytes);
        if (!p) failed.store(true);
        return p;
    }

    PhotonMap* map;
    PhotonRecord** pointers = nullptr;
    PhotonContext* context;
    EasyThreadsGroup* group;
    std::mutex lock;
    // Set by the waiting thread and read by every worker.
    std::atomic<bool> interrupted{false};
    std::atomic<bool> failed{false};
    std::atomic<uint64_t> placed{0};
    uint64_t total = 0;
    const std::thread::id caller = std::this_thread::get_id();
};

class PhotonMap::KdBuilder : public EzTreeBuilder, public ez_runable {
public:
    KdBuilder(KdBuilderRoot* r, int index) : root(r), worker(index) {}
    void work() override
    {
        build(first, count, out, hint);
        KdBuilderRoot* r = root;
        r->workerDone(slot);  // deletes this worker
    }
    void build(PhotonRecord** P, uint64_t n, PhotonKdNode** S, int h);

    KdBuilderRoot* root;
    int worker;
    PhotonRecord** first = nullptr;
    uint64_t count = 0;
    PhotonKdNode** out = nullptr;
    int hint = -1;
    uint64_t balanceLimit = 100000;
    float tolerance = 0.1f;
    uint8_t storageMode = 1;
};

EzTreeBuilder* PhotonMap::KdBuilderRoot::createWorker(int slot, intptr_t) { return new (std::nothrow) KdBuilder(this, slot); }

namespace {

// Median sort: by the coordinate, ties by record address.
template <int A>
int compareAxis(const void* a, const void* b)
{
    auto* p = static_cast<const PhotonRecord*>(a);
    auto* q = static_cast<const PhotonRecord*>(b);
    const float x = p->position[A], y = q->position[A];
    if (x < y) return -1;
    if (x > y) return 1;
    return p < q ? -1 : (p > q ? 1 : 0);
}

const PointerCompareFn kCompareAxis[3] = {compareAxis<0>, compareAxis<1>, compareAxis<2>};

}  // namespace

void PhotonMap::KdBuilder::build(PhotonRecord** P, uint64_t n, PhotonKdNode** S, int h)
{
    if (root->stopped()) return;
    if (n < 2) {
        PhotonRecord* leaf = P[0];
        if (storageMode == 2) {
            auto* copy = static_cast<PhotonRecord*>(root->allocate(sizeof(PhotonRecord)));
            if (!copy) return;
            *copy = *leaf;
            leaf = copy;
        }
        leaf->link = uint64_t(reinterpret_cast<uintptr_t>(S));
        *S = photonNode(leaf);
        root->leafPlaced();
        return;
    }
    Vec3f lo = P[0]->position, hi = lo;
    for (uint64_t i = 1; i < n; ++i) {
        const Vec3f& p = P[i]->position;
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], p[c]);
            hi[c] = std::max(hi[c], p[c]);
        }
    }
    const Vec3f side = hi - lo;
    int a = 0;
    if (side.y > side[a]) a = 1;
    if (side.z > side[a]) a = 2;

    uint64_t c = 0;
    float split = 0;
    int newHint = -1;
    bool median = true;
    if (n > balanceLimit && a != h) {
        double sum = 0;
        for (uint64_t i = 0; i < n; ++i) sum += double(P[i]->position[a]);
        const float m = float(sum / double(n));
        uint64_t back = n;
        while (c < back) {
            if (P[c]->position[a] < m) ++c;
            else std::swap(P[c], P[--back]);
        }
        const uint64_t t = uint64_t(double(n) * double(tolerance));
        // An empty side is always bad, whatever the tolerance: a range of no
        // photons has no leaf to make.
        const bool bad = c < t || c + t >= n || c == 0 || c == n;
        if (!bad) {
            median = false;
            split = m;
            newHint = -1;
        }
    }
    if (median) {
        if (a != h) sortWithCompare(reinterpret_cast<void**>(P), size_t(n), kCompareAxis[a]);
        c = n / 2;
        split = P[c]->position[a];
        newHint = a;
    }
    auto* node = static_cast<PhotonKdNode*>(root->allocate(sizeof(PhotonKdNode)));
    if (!node) return;
    node->axis = uint8_t(a);
    node->split = split;
    node->left = node->right = nullptr;
    *S = node;

    KdBuilder* spawned = nullptr;
    if (c > 512 && root->group) spawned = static_cast<KdBuilder*>(root->spawn(0));
    if (spawned) {
        spawned->first = P;
        spawned->count = c;
        spawned->out = &node->left;
        spawned->hint = newHint;
        spawned->balanceLimit = balanceLimit;
        spawned->tolerance = tolerance;
        spawned->storageMode = storageMode;
        // Without a thread the worker runs here; it reports itself done either way.
        if (!root->group->startDetached(spawned, nullptr, spawned->slot, 1)) spawned->work();
    } else {
        build(P, c, &node->left, newHint);
    }
    build(P + c, n - c, &node->right, newHint);
}

namespace {

class DebugLines : public EzDebugSink {
public:
    explicit DebugLines(PGTextStream* s) : log(s) {}
    void debugLine(const char* text) override { log->print(text).endl(1); }
    PGTextStream* log;
};

}  // namespace

PhotonKdNode* PhotonMap::kdTree(PhotonContext* context)
{
    if (tree) return tree;
    if (photonCount == 0) {
        emptyNodePool();
        tree = photonNode(&holder->sentinel);
        return tree;
    }
    // A copy-mode tree whose photons are still wanted gives its leaves back
    // to the blocks, so the new build sees them beside the appended ones.
    if (!adoptPoolLeaves()) return nullptr;
    EasyThreadsGroup* group = context ? context->threadGroup() : nullptr;
    const int threads = context ? std::max(1, context->threadCount()) : 1;
    KdBuilderRoot root(group ? threads : 1, this, context, group);
    if (context) context->buildStarts();
    struct EndNotice {
        PhotonContext* c;
        ~EndNotice()
        {
            if (c) c->buildEnds();
        }
    } endNotice{context};

    freePointers();
    if (pointerArray() == 0) {
        freePointers();
        return nullptr;
    }
    root.pointers = pointers_;
    root.total = photonCount;
    if (context) context->progress(-1);
    auto* w0 = static_cast<KdBuilder*>(root.startRoot());
    if (!w0) {
        freePointers();
        return nullptr;
    }
    const PhotonMapRecord& s = settings();
    w0->first = pointers_;
    w0->count = photonCount;
    w0->out = &tree;
    w0->hint = -1;
    w0->balanceLimit = s.kdBalanceMaxPhotons < 0 ? ~uint64_t(0) : uint64_t(s.kdBalanceMaxPhotons);  // -1: no limit
    w0->tolerance = s.kdBalanceBadSplitTolerance;
    w0->storageMode = s.kdStorageMode;
    const uint8_t mode = s.kdStorageMode;
    w0->work();
    PGTextStream* log = context ? context->log() : nullptr;
    const bool debug = log && (context->debugFlags() & kPhotonDebugLines);
    if (debug) log->print("DBG kd build main thread done").endl(1);
    DebugLines lines(log);
    root.waitAll(debug ? &lines : nullptr);
    root.clearWorkers();
    if (root.stopped() || root.aborted()) {
        freePointers();
        MultiAllocator<char>::clear();
        tree = photonNode(&holder->sentinel);
        return nullptr;
    }
    if (debug && mode == 1) {
        uint64_t blocks = 0;
        for (PhotonBlock* b = firstBlock; b; b = b->next) ++blocks;
        log->print("DBG optimizing photonmap ").printUInt64(blocks).print("/").printUInt64(photonCount).endl(1);
    }
    root.showProgress();
    applyStorageMode(mode);
    freePointers();
    return tree;
}

void PhotonMap::applyStorageMode(uint8_t mode)
{
    if (!tree || !pointers_) return;
    if (mode == 1) {
        orderMemoryLikeTree();
    } else if (mode == 2) {
        // Every leaf was copied into the node pool: the blocks can go.
        freeBlocks();
        poolTree_ = tree;
        poolLeaves_ = photonCount;
    }
}

void PhotonMap::orderMemoryLikeTree()
{
    const uint64_t n = pointerCount_;
    std::vector<PhotonBlock*> blocks;
    std::unique_ptr<uint64_t[]> slots(new (std::nothrow) uint64_t[n]);
    if (!slots) return;
    try {
        for (PhotonBlock* b = firstBlock; b; b = b->next) blocks.push_back(b);
    } catch (...) {
        return;
    }
    std::sort(blocks.begin(), blocks.end(), std::less<PhotonBlock*>());
    for (uint64_t j = 0; j < n; ++j) {
        slots[j] = pointers_[j]->link;
        pointers_[j]->link = j;
    }
    uint64_t k = 0;
    for (PhotonBlock* b : blocks)
        for (uint32_t i = 0; i < b->used && k < n; ++i) pointers_[k++] = &b->records[i];
    for (k = 0; k < n; ++k) {
        while (pointers_[k]->link != k) {
            PhotonRecord* other = pointers_[pointers_[k]->link];
            std::swap(*pointers_[k], *other);
        }
    }
    for (k = 0; k < n; ++k) {
        pointers_[k]->link = slots[k];
        *reinterpret_cast<PhotonKdNode**>(uintptr_t(slots[k])) = photonNode(pointers_[k]);
    }
}
