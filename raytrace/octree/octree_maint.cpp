// Octree maintenance: face-neighbour links, region rebuilds and relocation of
// nodes on the compacting heaps.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "raytrace/octree/octree_build.h"
#include "raytrace/scene/objectholder.h"

// ---- neighbour links ----

static bool overlaps4(const Box4f& a, const Box4f& b)
{
    for (int i = 0; i < 4; ++i)
        if (a.hi[i] < b.lo[i] || b.hi[i] < a.lo[i]) return false;
    return true;
}

// The smallest node that covers the whole face of the leaf, or null outside the
// tree. A link never leads to an unbuilt leaf: a lazy build replaces such a
// leaf and frees it once no walk can hold it, while a link made by a build
// running beside that one may never be revisited. Where the neighbour across
// the face is itself unbuilt the link is the leaf itself, which tells the walk
// to climb to it through the tree as an unlinked leaf does; where the descent
// would enter an unbuilt leaf it stops at the inner node above.
static OctreeNode* faceLink(OctreeNode* leaf, int face, const float centre[4])
{
    using Node = OctreeNode;
    int axis = face >> 1;
    bool up = face & 1;
    float coord = up ? leaf->box.hi[axis] : leaf->box.lo[axis];
    Node* n = leaf;
    Node* p = n->parent;
    while (p && (up ? p->box.hi[axis] : p->box.lo[axis]) == coord) {
        n = p;
        p = p->parent;
    }
    Node* cand = p ? loadSlot(&p->slots()[(n->childIndex ^ (1 << axis)) & p->kind]) : nullptr;
    if (cand && cand->kind == NODE_UNBUILT) return leaf;
    while (cand && cand->kind < NODE_LEAF) {
        Node* c0 = loadSlot(&cand->slots()[0]);
        if (!c0) break;
        int idx = 0;
        for (int a = 0; a < 4; ++a)
            if (centre[a] > c0->box.hi[a]) idx |= 1 << a;
        Node* child = loadSlot(&cand->slots()[idx & cand->kind]);
        if (!child || child->kind == NODE_UNBUILT) break;
        bool covers = true;
        for (int a = 0; a < 3 && covers; ++a) {
            if (a == axis) continue;
            covers = leaf->box.lo[a] >= child->box.lo[a] && leaf->box.lo[a] <= child->box.hi[a] &&
                     leaf->box.hi[a] >= child->box.lo[a] && leaf->box.hi[a] <= child->box.hi[a];
        }
        if (!covers) break;
        cand = child;
    }
    return cand;
}

int64_t octreeLinkReach = INT32_MAX;

// A link as a distance in 8-byte units; one that would not reach (or a target
// off the 8-byte grid, which no node is) links the leaf to itself.
static void storeLink(OctreeNode* leaf, int face, OctreeNode* target)
{
    int32_t d = OCTREE_NO_LINK;
    if (target) {
        const intptr_t bytes = reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(leaf);
        const intptr_t units = bytes / 8;
        const int64_t reach = octreeLinkReach < INT32_MAX ? octreeLinkReach : INT32_MAX;
        d = bytes % 8 == 0 && units >= -reach && units <= reach ? int32_t(units) : 0;
    }
    __atomic_store_n(&leafLinks(leaf)[face], d, __ATOMIC_RELEASE);
}

static void boxCentre(const OctreeNode* leaf, float centre[4])
{
    for (int i = 0; i < 4; ++i) centre[i] = (leaf->box.lo[i] + leaf->box.hi[i]) * 0.5f;
}

void Octree::linkLeaf(Node* leaf)
{
    float centre[4];
    boxCentre(leaf, centre);
    for (int face = 0; face < 6; ++face) storeLink(leaf, face, faceLink(leaf, face, centre));
}

// After a lazy build replaced an unbuilt leaf by a subtree: only a link that
// stopped short of the replaced leaf (the leaf itself, or the replaced leaf's
// parent) can lead deeper now. Any other link's climb and descent never reach
// the new subtree, so recomputing it would give it again. A link this misses
// (made by a build running beside this one) stays where it stopped: as right,
// one descent slower.
//
// faceLink's descent from a face stays in nodes on the far side of the face's
// plane that hold the leaf's centre (on the other axes), so it reaches the
// replaced region only across a face the region lies against and when the
// centre lies within the region's extent: other faces are not recomputed.
static bool faceMayReach(const OctreeNode* leaf, int face, const float centre[4], const Box4f& region)
{
    const int axis = face >> 1;
    if ((face & 1) ? region.lo[axis] != leaf->box.hi[axis] : region.hi[axis] != leaf->box.lo[axis]) return false;
    for (int a = 0; a < 4; ++a)
        if (a != axis && !(centre[a] >= region.lo[a] && centre[a] <= region.hi[a])) return false;
    return true;
}

void Octree::relinkReplaced(Node* n, const Box4f& region, Node* skip, const Node* replacedParent)
{
    if (!n || n == skip || !overlaps4(n->box, region)) return;
    if (n->kind == NODE_LINKED) {
        float centre[4];
        bool made = false;
        for (int face = 0; face < 6; ++face) {
            Node* l = loadLink(n, face);
            if (l != n && l != replacedParent) continue;
            if (!made) {
                boxCentre(n, centre);
                made = true;
            }
            if (!faceMayReach(n, face, centre, region)) continue;
            storeLink(n, face, faceLink(n, face, centre));
        }
        return;
    }
    if (n->isLeaf()) return;
    // The children tile the node at its split planes (those the descent
    // reads): a child whose side of a plane the region does not touch is
    // passed over without reading its box.
    const uint8_t k = n->kind;
    float plane[4];
    if ((n->splitHint & k) == k) {
        for (int a = 0; a < 4; ++a) plane[a] = (n->box.lo[a] + n->box.hi[a]) * 0.5f;
    } else {
        Node* c0 = loadSlot(&n->slots()[0]);
        if (!c0) {
            for (int i = 0; i < n->slotCount(); ++i)
                relinkReplaced(loadSlot(&n->slots()[i]), region, skip, replacedParent);
            return;
        }
        for (int a = 0; a < 4; ++a) plane[a] = c0->box.hi[a];
    }
    int lowOk = 0, highOk = 0;
    for (int a = 0; a < 4; ++a) {
        lowOk |= (region.lo[a] <= plane[a]) << a;
        highOk |= (region.hi[a] >= plane[a]) << a;
    }
    for (int i = 0; i < n->slotCount(); ++i) {
        // Slot i holds the child above the planes of the axes of its set bits
        // (bits of axes not split: a slot the descent never reads).
        if (!(i & ~k) && ((~i & k & ~lowOk) || (i & ~highOk))) continue;
        relinkReplaced(loadSlot(&n->slots()[i]), region, skip, replacedParent);
    }
}

OctreeNode* Octree::relinkStart(Node* from, const Box4f& region)
{
    Node* r = rootNode();
    if (!r) return nullptr;
    // Nodes tile the tree's box, so a node outside an ancestor can touch the
    // region only where the region lies against one of the ancestor's faces
    // that is not on the tree's bounds: climb while there is such a face.
    Node* a = from;
    while (a && a != &placeholder.node && a->parent && a != r) {
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i)
            inside = (region.lo[i] != a->box.lo[i] || a->box.lo[i] == r->box.lo[i]) &&
                     (region.hi[i] != a->box.hi[i] || a->box.hi[i] == r->box.hi[i]);
        if (inside) return a;
        a = a->parent;
    }
    return r;
}

void Octree::linkSubtree(Node* n, const Box4f* region, Node* skip)
{
    if (!n || n == skip) return;
    if (region && !overlaps4(n->box, *region)) return;
    if (n->kind == NODE_LINKED) {
        linkLeaf(n);
        return;
    }
    if (n->isLeaf()) return;
    for (int i = 0; i < n->slotCount(); ++i) linkSubtree(loadSlot(&n->slots()[i]), region, skip);
}

void Octree::relinkNeighbours(const Box4f* region, Node* skip)
{
    Node* r = rootNode();
    if (!(flags & OCT_LINKS) || !r) return;
    linkSubtree(r, region, skip);
}

namespace {
// Links the leaves of a list of disjoint subtrees, each worker taking the next
// subtree. A leaf's links are written by its own linkLeaf only, and the tree
// itself is not changed, so workers need no lock.
struct RelinkJob : public ez_runable {
    Octree* octree = nullptr;
    OctreeNode** units = nullptr;
    size_t count = 0;
    std::atomic<size_t> next{0};

    void run(int) override
    {
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            octree->linkSubtree(units[i], nullptr, nullptr);
    }
};
}  // namespace

void Octree::relinkAll()
{
    Node* r = rootNode();
    if (!(flags & OCT_LINKS) || !r) return;
    const int workers = threadGroup && !(flags & OCT_SINGLE) ? initThreads : 1;
    // A few subtrees per worker, taken level by level below the root.
    const size_t want = size_t(workers) * 16;
    size_t cap = want * 16 + 16, count = 1;
    Node** units = workers > 1 ? static_cast<Node**>(std::malloc(cap * sizeof(Node*))) : nullptr;
    Node** spare = units ? static_cast<Node**>(std::malloc(cap * sizeof(Node*))) : nullptr;
    if (!spare) {
        std::free(units);
        linkSubtree(r, nullptr, nullptr);
        return;
    }
    units[0] = r;
    for (int depth = 0; depth < 8 && count < want; ++depth) {
        size_t n = 0;
        bool inner = false;
        for (size_t i = 0; i < count && n + 16 <= cap; ++i) {
            Node* u = units[i];
            if (u->isLeaf()) {
                spare[n++] = u;
                continue;
            }
            inner = true;
            for (int k = 0; k < u->slotCount(); ++k)
                if (Node* c = loadSlot(&u->slots()[k])) spare[n++] = c;
        }
        if (!inner || n + 16 > cap) break;
        std::swap(units, spare);
        count = n;
    }
    RelinkJob job;
    job.octree = this;
    job.units = units;
    job.count = count;
    if (!threadGroup->run(&job, workers)) job.run(0);
    std::free(units);
    std::free(spare);
}

// ---- relocation ----

class Octree::Relocator : public MemRelocListener {
public:
    Relocator(Octree* o, bool unbuilt) : oct(o), unbuiltItems(unbuilt) {}

    void beforeMove(void* oldP, void* newP) override
    {
        if (!unbuiltItems) return;
        UnbuiltLeaf* u = static_cast<UnbuiltLeaf*>(oldP);
        UnbuiltLeaf* nu = static_cast<UnbuiltLeaf*>(newP);
        for (UnbuiltList* l : {&oct->liveUnbuilt, &oct->retiredUnbuilt}) {
            if (l->head == u) l->head = nu;
            if (l->tail == u) l->tail = nu;
        }
        if (u->listShape.prev) u->listShape.prev->listShape.next = nu;
        if (u->listShape.next) u->listShape.next->listShape.prev = nu;
    }

    void afterMove(void* oldP, void* newP) override
    {
        if (!unbuiltItems && oldP == oct->unboundedShapes) {
            oct->unboundedShapes = static_cast<Shape**>(newP);
            return;
        }
        Node* n = static_cast<Node*>(newP);
        Node* old = static_cast<Node*>(oldP);
        if (!n->parent) return;
        if (n->parent == &oct->placeholder.node) {
            if (oct->root == old) oct->root = n;
            if (oct->placeholder.slots[0] == old) oct->placeholder.slots[0] = n;
        } else {
            Node** s = &n->parent->slots()[n->childIndex];
            if (*s == old) *s = n;
        }
        if (n->kind < NODE_LEAF) {
            for (int i = 0; i < n->slotCount(); ++i)
                if (Node* c = n->slots()[i]) c->parent = n;
        } else if (n->kind == NODE_UNBUILT) {
            UnbuiltLeaf* u = reinterpret_cast<UnbuiltLeaf*>(n);
            u->writeList();
        }
    }

private:
    Octree* oct;
    bool unbuiltItems;
};

// ---- walk-friendly layout ----

static size_t nodeBytes(OctreeNode* n)
{
    if (!n->listOffset) return nodeListOffset(n->kind);
    return n->listOffset + n->list().bytes();
}

namespace {
// Copies a tree's nodes into fresh heap blocks in walk order and frees the old
// copies as it goes, so the old blocks empty and go while the new ones fill:
// the result is also compact. Unbuilt leaves stay where they are (their own
// heap); only their parent pointers follow.
struct Relayout {
    CompactingHeap& heap;
    OctreeNode* placeholder;
    OctreeNode** rootSlot;
    bool failed = false;

    // A moved node: its parent's slot (or the root) and its children's parent
    // pointers follow it.
    OctreeNode* move(OctreeNode* old)
    {
        size_t bytes = nodeBytes(old);
        auto* n = static_cast<OctreeNode*>(heap.allocateInLane(0, bytes, 8, nullptr));
        if (!n) {
            failed = true;
            return old;
        }
        std::memcpy(static_cast<void*>(n), old, bytes);
        if (n->parent == placeholder) *rootSlot = n;
        else n->parent->slots()[n->childIndex] = n;
        if (n->kind < NODE_LEAF)
            for (int i = 0; i < n->slotCount(); ++i)
                if (OctreeNode* c = n->slots()[i]) c->parent = n;
        heap.free(old);
        return n;
    }

    // Depth first, children in slot order (the Morton order of the cells):
    // the leaves a ray walks through in sequence are mostly close in this
    // order, so they share cache lines, pages and the prefetchers' streams.
    void preorder(OctreeNode* n)
    {
        if (n->kind >= NODE_LEAF) return;
        const int k = n->slotCount();
        for (int i = 0; i < k && !failed; ++i) {
            OctreeNode* c = n->slots()[i];
            if (c && c->kind != NODE_UNBUILT) preorder(move(c));
        }
    }
};
}  // namespace

bool Octree::relayoutNodes()
{
    Node* r = root;
    if (!(flags & OCT_RELOCATABLE) || !r || r->kind == NODE_UNBUILT) return true;
    std::lock_guard<SpinLock> g(heapLock);
    // Lane 0 alone: the copies go to new blocks only, never into the tails
    // of the blocks being emptied.
    const size_t builderLanes = nodeHeap.laneTotal();
    if (!nodeHeap.setLanes(1)) return false;
    Relayout rl{nodeHeap, &placeholder.node, &root};
    rl.preorder(rl.move(r));
    if (!rl.failed && unboundedShapes) {
        size_t n = 0;
        while (unboundedShapes[n]) ++n;
        size_t bytes = (n + 1) * sizeof(Shape*);
        if (void* p = nodeHeap.allocateInLane(0, bytes, 8, nullptr)) {
            std::memcpy(p, unboundedShapes, bytes);
            nodeHeap.free(unboundedShapes);
            unboundedShapes = static_cast<Shape**>(p);
        }
    }
    nodeHeap.setLanes(builderLanes);
    // On failure the tree is whole, partly in the old order.
    return !rl.failed;
}

void Octree::compactNodes()
{
    // Rewriting the tree in walk order compacts the heap as well (the old
    // blocks go as they empty); sliding the items in place is the fallback
    // that needs no spare memory.
    if (relayoutNodes()) return;
    Relocator r(this, false);
    nodeHeap.compact(&r);
}

void Octree::compactUnbuilt()
{
    bool lazy = (flags & OCT_LAZY) && builders;
    deleteBuilders();
    freeRetired(true);
    releaseSpareUnbuilt();
    Relocator r(this, true);
    unbuiltHeap.compact(&r);
    relinkAll();
    if (lazy) createBuilders();
}

// ---- region update ----

namespace {
struct Collector : ShapeCollector {
    MultiAllocator<Shape*> pool{8192, 32};
    static bool add(ShapeCollector* self, Shape* s)
    {
        Shape** slot = static_cast<Collector*>(self)->pool.alloc(1);
        if (!slot) return false;
        *slot = s;
        return true;
    }
    Collector() { append = add; }
};

enum { MODE_VISIT = 0, MODE_COLLECT = 1, MODE_SKIP = 2 };
}  // namespace

struct UpdateJob {
    Box4f region;
    const Octree::ShapeEntry* inserts;
    int64_t insertCount;
    int mode;
};

static void collectNode(OctreeNode* n, Collector& c)
{
    if (!n) return;
    if (const ShapeListView l = n->list())
        for (size_t i = 0; Shape* s = l[i]; ++i) s->collect(c);
    if (!n->isLeaf())
        for (int i = 0; i < n->slotCount(); ++i) collectNode(n->slots()[i], c);
}

static bool listHasRemoved(OctreeNode* n)
{
    const ShapeListView l = n->list();
    if (!l || n->kind == NODE_UNBUILT) return false;
    for (size_t i = 0; Shape* s = l[i]; ++i)
        if (s->owner && s->owner->shape != s) return true;
    return false;
}

static void freeSubtree(Octree* o, OctreeNode* n)
{
    if (!n) return;
    if (n->kind == NODE_UNBUILT) {
        std::lock_guard<SpinLock> g(o->heapLock);
        UnbuiltLeaf* u = reinterpret_cast<UnbuiltLeaf*>(n);
        o->liveUnbuilt.unlink(u);
        o->freeUnbuilt(u);
        return;
    }
    if (!n->isLeaf())
        for (int i = 0; i < n->slotCount(); ++i) freeSubtree(o, n->slots()[i]);
    o->freeNode(n);
}

static void updateNode(Octree* o, Octree::Builder* b, OctreeNode* node, const UpdateJob& job)
{
    if (job.mode == MODE_SKIP || !node || !overlaps4(node->box, job.region)) return;
    --b->level;
    bool containsAll = true;
    for (int i = 0; i < 4; ++i)
        containsAll &= job.region.lo[i] <= node->box.lo[i] && job.region.hi[i] >= node->box.hi[i];
    bool rebuild = node->isLeaf() || containsAll || listHasRemoved(node);

    // Inserted shapes that reach this node.
    Octree::ShapeEntry* mine = nullptr;
    int64_t mineCount = 0;
    if (job.insertCount > 0) {
        mine = static_cast<Octree::ShapeEntry*>(std::malloc(size_t(job.insertCount) * sizeof(Octree::ShapeEntry)));
        if (mine)
            for (int64_t i = 0; i < job.insertCount; ++i) {
                int32_t dd = 0;
                if (job.inserts[i].shape->overlapsBox(&dd, node->box)) mine[mineCount++] = job.inserts[i];
            }
    }

    if (rebuild) {
        Collector c;
        collectNode(node, c);
        int64_t total = int64_t(c.pool.count()) + mineCount;
        int depth = node->level - 1;
        OctreeNode* parent = node->parent;
        uint8_t ci = node->childIndex;
        Box4f box = node->box;
        if (b->ensureLevel(depth, total)) {
            Octree::ShapeEntry* e = b->entries(depth);
            int64_t k = 0;
            MultiAllocatorIterator it;
            if (c.pool.first(it))
                for (void* p = it.current(); p; p = it.advance()) {
                    Shape* s = *static_cast<Shape**>(p);
                    s->owner->shape = s;  // taken: the object names its shape again
                    e[k++] = Octree::ShapeEntry{s, 0, 0, 0.0f};
                }
            for (int64_t i = 0; i < mineCount; ++i) e[k++] = mine[i];
            freeSubtree(o, node);
            BuildCell cell{box, k, parent, ci};
            int saved = b->level;
            b->level = o->settings->recurse_max - (parent->level + 1) + 1;
            if (o->flags & OCT_LAZY) b->makeUnbuiltLeaf(cell, depth);
            else b->split(cell);
            b->level = saved;
            if (parent == &o->placeholder.node) {
                o->root = o->placeholder.slots[ci];
                o->placeholder.slots[ci] = nullptr;
                if (o->root) o->root->parent = parent;
            }
        } else {
            // No room: restore the objects and leave the node as it is.
            MultiAllocatorIterator it;
            if (c.pool.first(it))
                for (void* p = it.current(); p; p = it.advance()) {
                    Shape* s = *static_cast<Shape**>(p);
                    s->owner->shape = s;
                }
        }
    } else if (!node->isLeaf()) {
        UpdateJob sub{job.region, mine, mineCount, MODE_VISIT};
        for (int i = 0; i < node->slotCount(); ++i) updateNode(o, b, node->slots()[i], sub);
    }
    std::free(mine);
    ++b->level;
}

int Octree::update(const Box4f& regionIn, const ObjectHolderList* groups, uint32_t include, uint32_t exclude,
                   bool compactNow)
{
    if (!(flags & OCT_RELOCATABLE)) return 0;
    if (!root) return 1;
    Box4f region = regionIn;
    region.lo[3] = 0.0f;
    region.hi[3] = 1.0f;
    if (unboundedShapes) {
        std::lock_guard<SpinLock> g(heapLock);
        nodeHeap.free(unboundedShapes);
        unboundedShapes = nullptr;
    }
    ShapeEntry* inserts = nullptr;
    int64_t insertCount = 0;
    if (groups) {
        Box4f mb;
        int64_t c[3];
        // Every shape of a group is bound to its object, so the bound flag
        // must not exclude: the shapes to insert are exactly those.
        uint32_t ex = exclude;
        measure(*groups, include, ex, mb, c);
        bool fits = mb.lo[0] > mb.hi[0];  // nothing measured fits anywhere
        if (!fits) {
            fits = true;
            for (int i = 0; i < 3; ++i) fits &= mb.lo[i] >= bounds.lo[i] && mb.hi[i] <= bounds.hi[i];
        }
        if (!fits) {
            exit(nullptr);
            return 1;
        }
        if (mb.lo[0] <= mb.hi[0])
            for (int i = 0; i < 4; ++i) {
                if (mb.lo[i] < region.lo[i]) region.lo[i] = mb.lo[i];
                if (mb.hi[i] > region.hi[i]) region.hi[i] = mb.hi[i];
            }
        int64_t saved[3] = {counts[0], counts[1], counts[2]};
        counts[0] = c[0];
        counts[1] = c[1];
        if (!collectShapes(*groups, include, ex)) {
            // The tree is unchanged: keep the counts that describe it.
            counts[0] = saved[0];
            counts[1] = saved[1];
            return 0;
        }
        inserts = rootEntries;
        insertCount = rootCount;
        rootEntries = nullptr;
        rootCount = 0;
        counts[0] = saved[0] + c[0];
        counts[1] = c[1];
        counts[2] = saved[2];
    } else {
        initState |= OCT_REBOUND;
    }

    BuildSync sync;
    if (!sync.init(initThreads)) {
        freeEntries(inserts);
        return 0;
    }
    sync.activeBuilders = 1;
    sync.mainWaiting = 1;
    buildSync = &sync;
    bool lazy = builders != nullptr;
    deleteBuilders();
    useBuilderLanes();
    builders = new (std::nothrow) Builder*[size_t(initThreads > 0 ? initThreads : 1)]();
    Builder* main = builders ? new (std::nothrow) Builder(this, 0, true) : nullptr;
    if (main && main->levelCount > 0) {
        builders[0] = main;
        main->totalShapes = counts[0] + insertCount;
        main->level = settings->recurse_max;
        UpdateJob job{region, inserts, insertCount, MODE_VISIT};
        updateNode(this, main, root, job);
        builderDone(main);
        waitBuild();
    } else {
        delete main;
    }
    buildSync = nullptr;
    delete[] builders;
    builders = nullptr;
    freeEntries(inserts);

    if (compactNow) {
        compactNodes();
        relinkAll();
    } else {
        initState |= OCT_COMPACT | OCT_RELINK;
    }
    if (lazy || (flags & OCT_LAZY)) createBuilders();
    return 1;
}
