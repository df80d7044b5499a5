// Octree traversal without a node stack, the closest-hit trace with
// pass-through hits, the shadow walk, and the lazy build that rays trigger
// in unbuilt leaves.
#include <cstddef>
#include <cstring>
#include <sys/mman.h>

#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree_build.h"
#include "raytrace/shadow.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static const size_t kListShapeOffset = offsetof(UnbuiltLeaf, listShape);
#pragma GCC diagnostic pop

static inline UnbuiltLeaf* leafOfListShape(ShapeOctreeIntermediateList* l)
{
    return reinterpret_cast<UnbuiltLeaf*>(reinterpret_cast<char*>(l) - kListShapeOffset);
}

// ---- shape lists ----

// The origin of the lists' entries: a page reserved (never accessible) where
// the process maps memory, among the pools' big blocks; no shape lies there.
// Without it, an object of the engine itself.
alignas(8) static const char shapeListAnchor = 0;
static uintptr_t shapeListOrigin()
{
    void* m = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return reinterpret_cast<uintptr_t>(&shapeListAnchor);
    return reinterpret_cast<uintptr_t>(m);
}
const uintptr_t shapeListBase = shapeListOrigin();
int64_t octreeListReach = INT32_MAX;

size_t shapeListBytes(Shape* const* s, int64_t n, bool* wide)
{
    *wide = false;
    for (int64_t i = 0; i < n; ++i)
        if (!shapeListEntry(s[i])) {
            *wide = true;
            break;
        }
    return *wide ? 8 + sizeof(Shape*) * size_t(n + 1) : sizeof(uint32_t) * size_t(n + 1);
}

void writeShapeList(void* dst, Shape* const* s, int64_t n, bool wide)
{
    uint32_t* w = static_cast<uint32_t*>(dst);
    if (!wide) {
        for (int64_t i = 0; i < n; ++i) w[i] = shapeListEntry(s[i]);
        w[n] = 0;
        return;
    }
    w[0] = SHAPE_LIST_WIDE;
    w[1] = 0;
    Shape** p = reinterpret_cast<Shape**>(w + 2);
    for (int64_t i = 0; i < n; ++i) p[i] = s[i];
    p[n] = nullptr;
}

namespace {

// A level of the descent: bit a set when p lies at or above the split plane
// of axis a; -1 when the plane is child 0's upper bound and child 0 is not
// there. One axis at a time.
inline int sideBitsScalar(OctreeNode* n, const float p[4])
{
    const uint8_t k = n->kind;
    if ((n->splitHint & k) == k) {
        // Every split plane is the centre of this box: no read of child 0.
        const Box4f& b = n->box;
        return (p[0] >= (b.lo[0] + b.hi[0]) * 0.5f) | (p[1] >= (b.lo[1] + b.hi[1]) * 0.5f) << 1 |
               (p[2] >= (b.lo[2] + b.hi[2]) * 0.5f) << 2 | (p[3] >= (b.lo[3] + b.hi[3]) * 0.5f) << 3;
    }
    OctreeNode* c0 = loadSlot(&n->slots()[0]);
    if (!c0) return -1;
    const float* h = c0->box.hi;
    return (p[0] >= h[0]) | (p[1] >= h[1]) << 1 | (p[2] >= h[2]) << 2 | (p[3] >= h[3]) << 3;
}

#if defined(__SSE2__)
// The four comparisons of a level at once; each lane compares exactly the
// value the scalar form compares.
inline int sideBitsVector(OctreeNode* n, __m128 pv)
{
    const uint8_t k = n->kind;
    __m128 plane;
    if ((n->splitHint & k) == k) {
        plane = _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(n->box.lo), _mm_loadu_ps(n->box.hi)), _mm_set1_ps(0.5f));
    } else {
        OctreeNode* c0 = loadSlot(&n->slots()[0]);
        if (!c0) return -1;
        plane = _mm_loadu_ps(c0->box.hi);
    }
    return _mm_movemask_ps(_mm_cmpge_ps(pv, plane));
}
#endif

template <class SideBits>
inline OctreeNode* descend(OctreeNode* n, SideBits sideBits)
{
    while (n->kind < NODE_LEAF) {
        const int idx = sideBits(n);
        if (idx < 0) return nullptr;
        n = loadSlot(&n->slots()[idx & n->kind]);
        if (!n) return nullptr;
        // Nodes are 8-byte aligned: the header and the slot this loop reads
        // next often lie in two cache lines. Ask for the second one together
        // with the first instead of after it.
        __builtin_prefetch(reinterpret_cast<const char*>(n) + 64);
    }
    return n;
}

}  // namespace

OctreeNode* OctreeNode::find(const float p[4])
{
#if defined(__SSE2__)
    const __m128 pv = _mm_loadu_ps(p);
    return descend(this, [pv](OctreeNode* n) { return sideBitsVector(n, pv); });
#else
    return findScalar(p);
#endif
}

OctreeNode* OctreeNode::findScalar(const float p[4])
{
    return descend(this, [p](OctreeNode* n) { return sideBitsScalar(n, p); });
}

Octree::Node* Octree::findLeaf(const float p[4])
{
    Node* r = rootNode();
    return r ? r->find(p) : nullptr;
}

// Tests a null-terminated run of shapes whose records were asked for.
static inline void testShapes(Shape* const* l, RayContext& rc)
{
    for (Shape* s; (s = *l) != nullptr;) {
        // Runs of plain triangles (lists are sorted by type) are tested four
        // at a time; the result is that of calling each one's entry in turn.
        if (s->intersectFn == sh_triangle::intersectTwoSided) {
            l += sh_triangle::intersectRunTwoSided(l, rc);
            continue;
        }
        if (s->intersectFn == sh_triangle::intersectFrontOnly) {
            l += sh_triangle::intersectRunFrontOnly(l, rc);
            continue;
        }
        s->intersectFn(s, rc);
        ++l;
    }
}

// Shapes decoded from a list at a time (a longer list goes in pieces; a run
// of triangles cut in two gives the same answer, each tested in turn).
static const int kListPiece = 32;

// A null-terminated array of shape pointers.
static inline void testPointers(Shape* const* q, RayContext& rc)
{
    for (Shape* const* r = q; *r; ++r) {
        __builtin_prefetch(*r);
        __builtin_prefetch(reinterpret_cast<const char*>(*r) + 64);
    }
    testShapes(q, rc);
}

static inline void testList(const uint32_t* l, RayContext& rc)
{
    if (l[0] == SHAPE_LIST_WIDE) {
        testPointers(reinterpret_cast<Shape* const*>(l + 2), rc);
        return;
    }
    const uintptr_t base = shapeListBase;
    Shape* piece[kListPiece + 1];
    for (;;) {
        // Incoherent rays are bound by memory latency: ask for every shape of
        // the piece at once, so the misses overlap instead of queueing behind
        // each test.
        int k = 0;
        for (; k < kListPiece && l[k]; ++k) {
            Shape* s = shapeListShape(l[k], base);
            piece[k] = s;
            __builtin_prefetch(s);
            __builtin_prefetch(reinterpret_cast<const char*>(s) + 64);
        }
        piece[k] = nullptr;
        testShapes(piece, rc);
        if (k < kListPiece || !l[k]) return;
        l += k;
    }
}

static inline bool inside3(const Box4f& b, const float p[3])
{
    return p[0] >= b.lo[0] && p[0] <= b.hi[0] && p[1] >= b.lo[1] && p[1] <= b.hi[1] && p[2] >= b.lo[2] &&
           p[2] <= b.hi[2];
}

// The leaf across a face: a link, or a climb while the parent shares the face
// coordinate, then the sibling across the face. A leaf linked to itself climbs
// (its neighbour is an unbuilt leaf, which only the tree leads to safely).
static inline OctreeNode* neighbourLeaf(OctreeNode* leaf, int face)
{
    if (leaf->kind == NODE_LINKED) {
        OctreeNode* l = loadLink(leaf, face);
        if (l != leaf) return l;
    }
    int axis = face >> 1;
    float coord = (face & 1) ? leaf->box.hi[axis] : leaf->box.lo[axis];
    OctreeNode* n = leaf;
    OctreeNode* p = n->parent;
    while (p && ((face & 1) ? p->box.hi[axis] : p->box.lo[axis]) == coord) {
        n = p;
        p = n->parent;
    }
    if (!p) return nullptr;
    return loadSlot(&p->slots()[(n->childIndex ^ (1 << axis)) & p->kind]);
}

// What a walk needs of its ray, worked out once instead of at every leaf: the
// axes the ray moves along (in axis order, so ties go to the lower axis) with
// the exit face and the box bound (lo or hi) on each.
struct WalkRay {
    float o[3], d[3];
    float time;
    int n;             // axes with a non-zero direction
    int axis[3];
    int face[3];       // 2 * axis + 1 when the ray moves up the axis
    int bound[3];      // index into the box's floats: lo[a] or hi[a]
    const float* t;    // the ray's current nearest hit

    explicit WalkRay(const RayContext& rc)
    {
        n = 0;
        for (int a = 0; a < 3; ++a) {
            o[a] = rc.origin[a];
            d[a] = rc.direction[a];
            if (d[a] == 0.0f) continue;
            const bool pos = d[a] > 0.0f;
            axis[n] = a;
            face[n] = 2 * a + (pos ? 1 : 0);
            bound[n] = pos ? 4 + a : a;
            ++n;
        }
        time = rc.traceState->time;
        t = &rc.t;
    }
};

static_assert(sizeof(Box4f) == 8 * sizeof(float), "box bounds are lo[4] then hi[4]");

// The leaf's exit: the nearest of the moving axes' exit planes, the lower axis
// on equal distances; face -1 when none lies below RAY_FAR.
static inline float leafExit(const WalkRay& w, const OctreeNode* leaf, int& face)
{
    const float* bounds = reinterpret_cast<const float*>(&leaf->box);
    float best = RAY_FAR;
    face = -1;
    if (w.n == 3) {
        // The usual case, written out: three independent divisions.
        const float d0 = (bounds[w.bound[0]] - w.o[0]) / w.d[0];
        const float d1 = (bounds[w.bound[1]] - w.o[1]) / w.d[1];
        const float d2 = (bounds[w.bound[2]] - w.o[2]) / w.d[2];
        if (d0 < best) {
            best = d0;
            face = w.face[0];
        }
        if (d1 < best) {
            best = d1;
            face = w.face[1];
        }
        if (d2 < best) {
            best = d2;
            face = w.face[2];
        }
        return best;
    }
    for (int k = 0; k < w.n; ++k) {
        const int a = w.axis[k];
        float dist = (bounds[w.bound[k]] - w.o[a]) / w.d[a];
        if (dist < best) {
            best = dist;
            face = w.face[k];
        }
    }
    return best;
}

static OctreeNode* nextLeaf(const WalkRay& w, OctreeNode* leaf)
{
    int face;
    const float best = leafExit(w, leaf, face);
    if (face < 0 || best >= *w.t) return nullptr;
    OctreeNode* nb = neighbourLeaf(leaf, face);
    if (!nb || nb->isLeaf()) return nb;
    float p[4] = {w.o[0] + best * w.d[0], w.o[1] + best * w.d[1], w.o[2] + best * w.d[2], w.time};
    p[face >> 1] = (face & 1) ? -RAY_FAR : RAY_FAR;
    return nb->find(p);
}

Octree::LeafExit Octree::leafExit(const RayContext& rc)
{
    LeafExit e{RAY_FAR, -1};
    if (!rc.leaf) return e;
    const WalkRay w(rc);
    int face;
    e.distance = ::leafExit(w, rc.leaf, face);
    e.face = face;
    return e;
}

OctreeNode* Octree::nextLeaf(const RayContext& rc)
{
    if (!rc.leaf) return nullptr;
    const WalkRay w(rc);
    return ::nextLeaf(w, rc.leaf);
}

void OctreeNode::intersectList(ShapeListView list, RayContext& rc)
{
    if (list) testList(list.words(), rc);
}

// Tests the lists of the nodes the walk enters with this leaf: from the leaf up
// to the common ancestor with the previous node. A node without a list ends it.
static inline void testLists(OctreeNode* leaf, OctreeNode* prev, RayContext& rc)
{
    if (leaf->leafFlags & LEAF_PARENT_BARE) {
        // The common case: the leaf's own list is all there is to test.
        testList(leaf->listWords(), rc);
        return;
    }
    OctreeNode* n = leaf;
    while (n->level > prev->level) {
        const uint32_t* l = n->listWords();
        if (!l) return;
        testList(l, rc);
        n = n->parent;
    }
    OctreeNode* p = prev;
    while (p->level > n->level) p = p->parent;
    while (n != p) {
        const uint32_t* l = n->listWords();
        if (!l) return;
        testList(l, rc);
        n = n->parent;
        p = p->parent;
    }
}

static void walkLeaves(RayContext& rc, OctreeNode* leaf, RayCacheEntry& e)
{
    ++e.depth;
    const WalkRay w(rc);
    OctreeNode* prev = leaf;
    while (prev->listOffset) prev = prev->parent;
    for (;;) {
        rc.leaf = leaf;
        if (leaf->kind == NODE_LINKED) {
            // The next leaf is most likely across the nearest exit face: start
            // loading it while this leaf's shapes are tested.
#pragma GCC unroll 3
            for (int k = 0; k < w.n; ++k) {
                // Header, links and list start span up to three lines. A
                // prefetch never faults, so a missing link needs no test.
                const uintptr_t nb = reinterpret_cast<uintptr_t>(loadLink(leaf, w.face[k]));
                __builtin_prefetch(reinterpret_cast<const void*>(nb));
                __builtin_prefetch(reinterpret_cast<const void*>(nb + 64));
                __builtin_prefetch(reinterpret_cast<const void*>(nb + 128));
            }
        }
        testLists(leaf, prev, rc);
        leaf = rc.leaf;  // a lazy build may have moved the walk into a new subtree
        prev = leaf;
        OctreeNode* next = nextLeaf(w, leaf);
        if (!next) break;
        leaf = next;
    }
    // Only this walk may hold an unbuilt record: one it ends in (its build
    // found no memory) is no place for a later walk to start from.
    if (leaf->kind == NODE_UNBUILT) rc.leaf = nullptr;
    --e.depth;
}

static OctreeNode* startLeaf(Octree* o, RayContext& rc)
{
    OctreeNode* root = o->rootNode();
    if (!root) return nullptr;
    OctreeNode* leaf = rc.leaf;
    const Vec3f& org = rc.origin;
    const Vec3f& d = rc.direction;
    float p[4] = {org.x + rc.tMin * d.x, org.y + rc.tMin * d.y, org.z + rc.tMin * d.z, rc.traceState->time};
    if (leaf) {
        if (rc.tMin == 0.0f) return leaf;
        OctreeNode* n = leaf;
        while (n->parent && !inside3(n->box, p)) n = n->parent;
        if (n->parent) return root->find(p);
    }
    const Box4f& b = o->bounds;
    if (inside3(b, p)) return root->find(p);
    for (int a = 0; a < 3; ++a) {
        float da = d[a];
        if (da == 0.0f) continue;
        float plane = da > 0.0f ? b.lo[a] : b.hi[a];
        float dist = (plane - org[a]) / da;
        // An entry beyond the nearest hit so far holds nothing nearer: no
        // descent (an instance's tree behind a nearer hit is passed over).
        if (!(dist >= rc.tMin) || dist > rc.t) continue;
        int a1 = a == 0 ? 1 : 0, a2 = a == 2 ? 1 : 2;
        float q1 = org[a1] + dist * d[a1], q2 = org[a2] + dist * d[a2];
        if (!(q1 >= b.lo[a1] && q1 <= b.hi[a1] && q2 >= b.lo[a2] && q2 <= b.hi[a2])) continue;
        float e[4] = {org.x + dist * d.x, org.y + dist * d.y, org.z + dist * d.z, rc.traceState->time};
        e[a] = da > 0.0f ? -RAY_FAR : RAY_FAR;
        return root->find(e);
    }
    return nullptr;
}

static inline void testUnbounded(Octree* o, RayContext& rc)
{
    if (o->unboundedShapes) testPointers(o->unboundedShapes, rc);
}

void Octree::walk(Octree* o, RayContext& rc)
{
    int32_t ti = rc.traceState->threadIndex;
    // Each thread index has its own walk record; an index outside the table
    // has no place in the lazy build's bookkeeping and walks nothing.
    if (!o->rayCache || ti < 0 || ti >= o->initThreads) return;
    RayCacheEntry& e = o->rayCache[ti];
    ++e.walkCount;
    if (e.depth == 0) o->beginWalk(e);
    OctreeNode* leaf = startLeaf(o, rc);
    rc.leaf = leaf;
    if (leaf) walkLeaves(rc, leaf, e);
    testUnbounded(o, rc);
}

void Octree::beginWalk(RayCacheEntry& e)
{
    if (e.walkGeneration.load(std::memory_order_relaxed) == RayCacheEntry::kNoWalkYet) {
        std::lock_guard<SpinLock> g(heapLock);
        e.walkGeneration.store(generation.load(std::memory_order_relaxed), std::memory_order_release);
        return;
    }
    e.walkGeneration.store(generation.load(std::memory_order_acquire), std::memory_order_release);
}

// The rest of a walk past a pass-through hit (after walk, whose checks hold):
// from the current leaf, or from the start when the walk ended without one.
static void continueWalk(Octree* o, RayContext& rc)
{
    OctreeNode* leaf = rc.leaf ? rc.leaf : startLeaf(o, rc);
    rc.leaf = leaf;
    if (leaf) walkLeaves(rc, leaf, o->rayCache[rc.traceState->threadIndex]);
    testUnbounded(o, rc);
}

void Octree::trace(Octree* o, RayContext& rc, float maxDistance)
{
    rc.hitShape = nullptr;
    rc.t = maxDistance;
    traceClosest(o, rc);
}

void Octree::traceClosest(Octree* o, RayContext& rc)
{
    float maxT = rc.t;
    ShapeObject* bg = &rc.traceState->backgroundObject;
    rc.hitObject = bg;
    walk(o, rc);
    while (rc.hitShape) {
        rc.finishHit();
        if (rc.hitObject != bg) return;
        // A pass-through hit: look beyond it from the current leaf.
        float d = rc.t;
        rc.hitShape = nullptr;
        rc.flags |= RC_CONTINUATION;
        rc.t = maxT;
        rc.tMin = d;
        continueWalk(o, rc);
    }
    rc.t = maxT;
}

bool Octree::isVisible(Octree* o, RayContext& rc, float distance)
{
    rc.hitShape = nullptr;
    rc.t = distance;
    traceClosest(o, rc);
    return rc.t >= distance;
}

// The thread's walk count in o; 0 for a thread without a walk record (such a
// thread walks nothing).
static int32_t walkCountOf(Octree* o, const RayContext& rc)
{
    const int32_t ti = rc.traceState->threadIndex;
    if (!o->rayCache || ti < 0 || ti >= o->initThreads) return 0;
    return o->rayCache[ti].walkCount;
}

void Octree::traceShadow(Octree* o, RayContext& rc, Vec3f& colour)
{
    VolumeShader* volume = rc.traceState->volumeShader;
    rc.hitShape = nullptr;
    float segmentStart = rc.tMin;
    const float maxT = rc.t;
    walk(o, rc);
    // Taken after the walk began, so it is this walk's own number.
    ShadowRecord rec{&rc, &colour, walkCountOf(o, rc)};
    // A hit is always nearer than the maximum; testing the hit shape instead of
    // t != maximum also ends the walk when the maximum is not a number. Each
    // round moves tMin up to the hit, and a shape takes only hits strictly
    // beyond tMin, so no hit is found twice.
    while (rc.hitShape) {
        rc.finishHit();
        if (volume) volume->attenuateShadow(rec, segmentStart);
        const float d = rc.t;
        rc.flags |= RC_CONTINUATION;
        rc.t = maxT;
        rc.tMin = d;
        ShapeObject* obj = rc.hitObject;
        void* data = obj ? obj->data : nullptr;
        if (!data) {
            // Nothing to ask: the object blocks the light entirely.
            colour = Vec3f{0.0f, 0.0f, 0.0f};
            return;
        }
        if (!static_cast<ShadowTransmitter*>(data)->transmit(rec, segmentStart)) return;
        segmentStart = d;
        rc.hitShape = nullptr;
        continueWalk(o, rc);
    }
    rc.t = maxT;
    if (volume) volume->attenuateShadow(rec, segmentStart);
}

// ---- lazy build ----

int32_t ShapeOctreeIntermediateList::typeId() { return TYPE_OCTREE_LIST; }

static void lazyEntry(Shape* s, RayContext& rc)
{
    auto* l = static_cast<ShapeOctreeIntermediateList*>(s);
    l->octree->lazyBuild(leafOfListShape(l), rc);
}

void ShapeOctreeIntermediateList::intersect(RayContext& rc) { lazyEntry(this, rc); }

ShapeIntersectFn ShapeOctreeIntermediateList::intersectFunction(ShapeObject*, uintptr_t, uintptr_t)
{
    return lazyEntry;
}

int32_t ShapeOctreeIntermediateList::addBoundPoints(BoundRequest& req)
{
    UnbuiltLeaf* u = leafOfListShape(this);
    req.box->lo = Vec3f{u->node.box.lo[0], u->node.box.lo[1], u->node.box.lo[2]};
    req.box->hi = Vec3f{u->node.box.hi[0], u->node.box.hi[1], u->node.box.hi[2]};
    return 1;
}

void ShapeOctreeIntermediateList::collect(ShapeCollector& c)
{
    UnbuiltLeaf* u = leafOfListShape(this);
    for (int64_t i = 0; i < u->count; ++i) u->shapes()[i]->collect(c);
}

void Octree::reclaimRetired()
{
    int32_t limit = RayCacheEntry::kNoWalkYet;
    for (int32_t i = 0; i < initThreads; ++i) {
        const int32_t g = rayCache[i].walkGeneration.load(std::memory_order_acquire);
        if (g < limit) limit = g;
    }
    // The list is in the order of retirement, so of the records' generations.
    while (UnbuiltLeaf* r = retiredUnbuilt.head) {
        if (r->generation >= limit) break;
        retiredUnbuilt.unlink(r);
        freeUnbuilt(r);
    }
}

// Builds between two looks at the walks for retired records to free: a look
// reads every thread's line.
static const int32_t kReclaimPeriod = 32;

namespace {
// Stands in for the real parent while a subtree is built, so that nothing is
// visible before it is complete.
struct TempParent {
    OctreeNode node;
    OctreeNode* slots[16];
    uint32_t emptyList[1];
};
}  // namespace

// Entries a lazy builder keeps in each of its arrays between builds.
static const int64_t kLazyKeptEntries = int64_t(1) << 15;

void Octree::lazyBuild(UnbuiltLeaf* u, RayContext& rc)
{
    const Vec3f& o = rc.origin;
    const Vec3f& d = rc.direction;
    const float time = rc.traceState->time;
    Box3f b{{u->node.box.lo[0], u->node.box.lo[1], u->node.box.lo[2]},
            {u->node.box.hi[0], u->node.box.hi[1], u->node.box.hi[2]}};
    int axis;
    float dist = b.intersectRay(o, d, BoxFaceEntry, rc.tMin, RAY_FAR, axis);
    float p[4];
    if (axis >= 0) {
        p[0] = o.x + dist * d.x;
        p[1] = o.y + dist * d.y;
        p[2] = o.z + dist * d.z;
        p[axis] = d[axis] > 0.0f ? -RAY_FAR : RAY_FAR;
    } else {
        p[0] = o.x + rc.tMin * d.x;
        p[1] = o.y + rc.tMin * d.y;
        p[2] = o.z + rc.tMin * d.z;
    }
    p[3] = time;

    const int32_t ti = rc.traceState->threadIndex;
    Node* target = nullptr;
    std::unique_lock<std::mutex> lk(u->lock, std::defer_lock);
    // Where another worker builds this region, help it meanwhile.
    const bool shared = enterLazyRegion(u, lk, ti);
    Node* parent = u->node.parent;
    const uint8_t ci = u->node.childIndex;
    Node* occupant = parent == &placeholder.node ? rootNode() : loadSlot(&parent->slots()[ci]);
    if (occupant != &u->node) {
        if (shared) leaveLazyRegion(ti);
        lk.unlock();
        target = occupant;
    } else {
        Builder* bl = builders && ti >= 0 && ti < initThreads ? builders[ti] : nullptr;
        int depth = u->node.level - 1;
        Node* sub = nullptr;
        if (bl && bl->ensureLevel(depth, u->count)) {
            ShapeEntry* e = bl->entries(depth);
            Shape* const* from = u->shapes();
            bl->level = settings->recurse_max - u->node.level + 1;
            std::memcpy(bl->rayPointStore, p, sizeof p);
            bl->rayPoint = bl->rayPointStore;
            // Workers waiting for a big region help with its copy as with
            // the rest of its per-shape work.
            bl->shareRange(u->count, [e, from](int64_t first, int64_t end) {
                for (int64_t i = first; i < end; ++i) e[i] = ShapeEntry{from[i], 0, 0, 0.0f};
            });
            TempParent tmp;
            std::memset(static_cast<void*>(&tmp), 0, sizeof tmp);
            tmp.node.kind = 0xF;
            tmp.node.level = parent->level;
            tmp.node.listOffset = parent->listOffset ? uint8_t(offsetof(TempParent, emptyList)) : 0;
            BuildCell cell{u->node.box, u->count, &tmp.node, ci};
            bl->split(cell);
            bl->rayPoint = nullptr;
            // The arrays of a big region would stay with this thread for the
            // rest of the render; most later builds are small.
            bl->releaseLarge(kLazyKeptEntries);
            sub = tmp.slots[ci];
        }
        if (shared) leaveLazyRegion(ti);
        if (!sub) {
            // Nothing built (no memory): test the leaf's shapes directly,
            // under its lock, since another thread's build of the region
            // frees them.
            for (int64_t i = 0; i < u->count; ++i) {
                Shape* s = u->shapes()[i];
                s->intersectFn(s, rc);
            }
            lk.unlock();
            return;
        }
        sub->parent = parent;
        if (!sub->isLeaf())
            for (int i = 0; i < sub->slotCount(); ++i) {
                Node* c = sub->slots()[i];
                if (c) c->parent = sub;
            }
        if (flags & OCT_LINKS) linkSubtree(sub, nullptr, nullptr);
        if (parent == &placeholder.node) __atomic_store_n(&root, sub, __ATOMIC_RELEASE);
        else storeSlot(&parent->slots()[ci], sub);
        if (flags & OCT_LINKS) relinkReplaced(relinkStart(parent, u->node.box), u->node.box, sub, parent);
        // Walks that reach the record now find the new subtree; the shapes
        // were read by this build only.
        freeUnbuiltList(u);
        lk.unlock();
        {
            // The record left the tree above: walks that begin from the next
            // generation cannot reach it.
            std::lock_guard<SpinLock> g(heapLock);
            const int32_t gen = generation.load(std::memory_order_relaxed);
            u->generation = gen;
            generation.store(gen + 1, std::memory_order_release);
            liveUnbuilt.unlink(u);
            retiredUnbuilt.append(u);
            if (++buildsSinceReclaim >= kReclaimPeriod) {
                buildsSinceReclaim = 0;
                reclaimRetired();
            }
        }
        target = sub;
    }

    // Continue in the new subtree: its leaf at the entry point, then the lists
    // of its nodes above that leaf.
    Node* leaf = target->isLeaf() ? target : target->find(p);
    if (!leaf) return;
    rc.leaf = leaf;
    Node* stop = target->parent;
    for (Node* n = leaf; n && n != stop; n = n->parent) {
        const uint32_t* l = n->listWords();
        if (!l) break;
        testList(l, rc);
    }
}
