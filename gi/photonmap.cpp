// Photon storage: blocks, the map and its holder, processors, deposits and copies.
#include "gi/photonmap.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/memorylimit.h"
#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "gi/photoncontext.h"

// Keeps photons in a linked list of blocks and lets visitors, copies and the tree build walk them.
// Deposits go through the holder's sample sink, and acceptPhoton and acceptDeposit make the actual
// change to the map. After a copy-mode build the leaves live in the node pool instead, tracked by
// poolTree_ and poolLeaves_, while photonCount covers both places. The tree pointer is null when a
// build is needed, the holder's sentinel when the map is empty, and otherwise a real tree that
// dies with the pool.
PhotonContext::~PhotonContext() = default;
void PhotonContext::progress(double) {}
void PhotonContext::buildStarts() {}
void PhotonContext::buildEnds() {}

PhotonSampleSink::~PhotonSampleSink() = default;
// Answering false makes deposit report that no preview point was added.
bool PhotonSampleSink::addPreviewPoint(int, RayContext&, const Vec3f&, const float[4]) { return false; }

PhotonMap::KdBuilderBase::~KdBuilderBase() = default;

// ---------------------------------------------------------------- settings

const PhotonMapRecord& defaultPhotonSettings()
{
    static const PhotonMapRecord s;
    return s;
}

void PhotonFilterSettings::setSteps(float steps)
{
    // The factor that leads from the smallest to the largest size in the given steps: sizes 0.1
    // and 1.6 with 4 steps give 16^(1/4) = 2.
    growth = steps > 1.0f ? std::pow(maxFilterSize / minFilterSize, 1.0f / steps) : 0.0f;
    // Written as a negation so that NaN also lands here. Growth 0 with maximum 0 marks a filter
    // that does not grow, as for steps of 1 or less.
    if (!(growth >= 1.0f)) {
        growth = 0;
        maxFilterSize = 0;
    }
    updateJitter();
}

// Sizes scale with the square root of c and the photon count with c itself, so the count per disc
// area stays the same. With c = 4 the radii double, 10 photons become 40 and the result is 2.
// Growth stays valid because both sizes change by one factor.
float PhotonFilterSettings::scaled(float c, PhotonFilterSettings& out) const
{
    const float s = std::sqrt(c);
    out = *this;
    out.minFilterSize = minFilterSize * s;
    out.maxFilterSize = maxFilterSize * s;
    out.giveUpRadius = giveUpRadius * s;
    out.minPhotons = int32_t(float(minPhotons) * c);
    return s;
}

// ---------------------------------------------------------------- blocks

PhotonBlock* PhotonBlock::create()
{
    auto* b = static_cast<PhotonBlock*>(::operator new(sizeof(PhotonBlock), std::nothrow));
    if (!b) return nullptr;
    // Zeroing also sets used to 0 and next to null, so the block can be linked in at once.
    std::memset(static_cast<void*>(b), 0, sizeof(PhotonBlock));
    for (auto& r : b->records) r.kind = kPhotonLeaf;
    return b;
}

// ---------------------------------------------------------------- processors

PhotonProcessor::~PhotonProcessor() = default;

void PhotonProcessScaler::process(PhotonRecord& p) { p.power *= factor; }

PhotonProcessBoundingBox::PhotonProcessBoundingBox()
{
    // An inverted box: the first photon sets both corners, and a map without photons leaves lo
    // above hi.
    box.lo = {kPhotonFloatMax, kPhotonFloatMax, kPhotonFloatMax};
    box.hi = {-kPhotonFloatMax, -kPhotonFloatMax, -kPhotonFloatMax};
}

void PhotonProcessBoundingBox::process(PhotonRecord& p) { box.extend(p.position); }

void PhotonProcessLimitDr::process(PhotonRecord& p)
{
    // Each channel is cut on its own, so the hue can shift: (10, 2, 1) with limit 4 becomes (4, 2,
    // 1).
    for (int c = 0; c < 3; ++c) p.power[c] = std::min(p.power[c], limit);
}

PhotonProcessorStats::PhotonProcessorStats()
{
    for (int c = 0; c < 3; ++c) {
        sum[c] = 0;
        minimum[c] = kPhotonFloatMax;
        maximum[c] = -kPhotonFloatMax;
    }
}

void PhotonProcessorStats::process(PhotonRecord& p)
{
    for (int c = 0; c < 3; ++c) {
        sum[c] += p.power[c];
        minimum[c] = std::min(minimum[c], p.power[c]);
        maximum[c] = std::max(maximum[c], p.power[c]);
    }
    const float mean = (p.power.x + p.power.y + p.power.z) / 3.0f;
    // NaN fails both comparisons and infinity one of them, so the negated range test counts both.
    // A NaN channel leaves minimum and maximum alone but spoils the sum.
    if (!(mean >= -kPhotonFloatMax && mean <= kPhotonFloatMax)) ++nonFinite;
}

// Overwrites the parent slot address a build left in link, so leaves can't be moved by their links
// afterwards.
void PPSetAccumulateCount::process(PhotonRecord& p) { p.link = value; }

// Turns summed power into a mean. The link must hold a non-zero deposit count here, not a slot
// address.
void PPAccumulateNormalize::process(PhotonRecord& p) { p.power = p.power / float(p.link); }

// ---------------------------------------------------------------- the map

PhotonMap::PhotonMap(PhotonMaps* h) : MultiAllocator<char>(32768, 80, 8), holder(h), tree(h ? photonNode(&h->sentinel) : nullptr) {}

PhotonMap::~PhotonMap()
{
    freePointers();
    freeBlocks();
}

const PhotonMapRecord& PhotonMap::settings() const { return holder ? holder->photonSettings() : defaultPhotonSettings(); }

void PhotonMap::freeBlocks()
{
    for (PhotonBlock* b = firstBlock; b;) {
        PhotonBlock* n = b->next;
        ::operator delete(b);
        b = n;
    }
    firstBlock = lastBlock = nullptr;
}

void PhotonMap::freePointers()
{
    delete[] pointers_;
    pointers_ = nullptr;
    pointerCount_ = 0;
}

// Leaves the tree pointer as it is, so callers must reset it: its nodes are gone after this.
void PhotonMap::emptyNodePool()
{
    MultiAllocator<char>::clear();
    // Copy-mode leaves lived in the pool: they are gone with it.
    if (poolTree_) photonCount -= poolLeaves_;
    poolTree_ = nullptr;
    poolLeaves_ = 0;
}

PhotonRecord* PhotonMap::allocatePhoton()
{
    if (!lastBlock || lastBlock->used == kPhotonBlockSize) {
        // A map never grows past the machine's memory: beyond it photons are
        // dropped (and reported) instead of the system running out.
        const uint64_t blocks = photonCount / kPhotonBlockSize + 1;
        // Checked only when a new block is due: with 131072 photons in two full blocks, room for
        // three is asked for.
        if (!memlimit::within(memlimit::bytesOf(blocks, sizeof(PhotonBlock)))) return nullptr;
        PhotonBlock* b = PhotonBlock::create();
        if (!b) return nullptr;
        if (lastBlock) lastBlock->next = b;
        else firstBlock = b;
        lastBlock = b;
    }
    // The record counts from here on, so the caller must fill it.
    ++photonCount;
    return &lastBlock->records[lastBlock->used++];
}

bool PhotonMap::acceptPhoton(const PhotonRecord& photon)
{
    PhotonRecord* r = allocatePhoton();
    if (!r) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    *r = photon;
    return true;
}

// While refining, link is a counter, which PPAccumulateNormalize later divides the summed power
// by.
void PhotonMap::acceptDeposit(PhotonRecord* cell, const Vec3f& power)
{
    ++depositCount;
    cell->power += power;
    cell->link += 1;
}

// Reading and resetting in one atomic step loses no drop counted at the same moment by another
// thread.
uint64_t PhotonMap::takeDropped() { return dropped_.exchange(0); }

bool PhotonMap::storePhoton(int thread, const Vec3f& position, const Vec3f& power, const Vec3f* direction)
{
    PhotonRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = kPhotonLeaf;
    r.position = position;
    r.power = power;
    // Truncates toward zero, so 0.5 gives 63 and -1 gives -127. Components must stay within -1 to
    // 1 to fit the byte.
    if (direction)
        for (int c = 0; c < 3; ++c) r.direction[c] = int8_t((*direction)[c] * 127.0f);
    PhotonSampleSink* sink = holder ? holder->sampleBuffer : nullptr;
    if (!sink) return false;
    sink->addPhoton(thread, this, r);
    return true;
}

bool PhotonMap::deposit(RayContext& rc, const Vec3f& position, const Vec3f& power, const Vec3f& direction, float)
{
    const int thread = rc.traceState ? rc.traceState->threadIndex : 0;
    PhotonSampleSink* sink = holder ? holder->sampleBuffer : nullptr;
    if (flags & kPhotonMapRefine) {
        PhotonNeighbour nearest;
        // The nearest cell takes the power however far away it is. The sentinel is excluded
        // because it is shared by the holder's maps and is no real photon.
        if (nearestK(position, 1, &nearest, kUnlimitedRadius) == 1 && sink && nearest.photon != &holder->sentinel)
            sink->addDeposit(thread, this, const_cast<PhotonRecord*>(nearest.photon), power);
    } else {
        storePhoton(thread, position, power, &direction);
    }
    // The result speaks only of the preview; false doesn't mean the photon was lost.
    if (!(flags & kPhotonMapPreview)) return false;
    const float colour[4] = {power.x, power.y, power.z, 1.0f};
    if (holder && holder->preview) return holder->preview->addPoint(position, colour);
    return sink && sink->addPreviewPoint(thread, rc, position, colour);
}

void PhotonMap::prepareForTracing()
{
    // pointerArray reuses an existing array without checking its size, so one made for an older
    // photon count must not survive into tracing.
    freePointers();
    emptyNodePool();
    tree = nullptr;
}

// Needs a holder, whose sentinel becomes the tree. The flags and the dropped count are kept.
void PhotonMap::clear()
{
    freePointers();
    emptyNodePool();
    freeBlocks();
    tree = photonNode(&holder->sentinel);
    // Must follow emptyNodePool, which subtracts the pool leaves: with the count already at zero
    // the unsigned value would wrap.
    photonCount = 0;
    depositCount = 0;
}

namespace {

void visitLeaves(PhotonKdNode* n, PhotonProcessor& p)
{
    // Recurses to the left and loops to the right, so leaves come in tree order and only left
    // turns use stack.
    while (!photonIsLeaf(n)) {
        visitLeaves(n->left, p);
        n = n->right;
    }
    p.process(*photonLeaf(n));
}

}  // namespace

void PhotonMap::forEachPhoton(PhotonProcessor& processor)
{
    if (photonCount == 0) return;
    // Leaves a copy-mode build moved into the tree come first, then whatever
    // was appended to blocks since.
    if (poolTree_) visitLeaves(poolTree_, processor);
    for (PhotonBlock* b = firstBlock; b; b = b->next)
        for (uint32_t i = 0; i < b->used; ++i) processor.process(b->records[i]);
}

void PhotonMap::scalePower(float factor)
{
    if (factor == 1.0f) return;
    PhotonProcessScaler s(factor);
    forEachPhoton(s);
}

// Answers 0 when there are no photons, no memory, or fewer block records than photonCount, as when
// leaves sit in the pool. 70000 photons filling one block and part of a second give 2.
uint64_t PhotonMap::pointerArray()
{
    if (photonCount == 0) return 0;
    if (!pointers_) {
        pointers_ = new (std::nothrow) PhotonRecord*[photonCount];
        if (!pointers_) return 0;
    }
    uint64_t n = 0, blocks = 0;
    for (PhotonBlock* b = firstBlock; b && n < photonCount; b = b->next, ++blocks)
        for (uint32_t i = 0; i < b->used && n < photonCount; ++i) pointers_[n++] = &b->records[i];
    pointerCount_ = n;
    return n == photonCount ? blocks : 0;
}

bool PhotonMap::adoptPoolLeaves()
{
    if (!poolTree_) return true;
    struct Adopt : PhotonProcessor {
        PhotonMap* m;
        bool ok = true;
        void process(PhotonRecord& p) override
        {
            PhotonRecord* r = m->allocatePhoton();
            if (!r) {
                ok = false;
                return;
            }
            // allocatePhoton has just counted this photon a second time.
            --m->photonCount;  // already counted as a tree-held photon
            *r = p;
        }
    } adopt;
    adopt.m = this;
    visitLeaves(poolTree_, adopt);
    if (!adopt.ok) return false;
    // The leaves are now in blocks; the pool copies go with the old tree.
    poolTree_ = nullptr;
    // With the pool fields reset, emptyNodePool no longer subtracts these photons and
    // forEachPhoton meets them only in the blocks.
    poolLeaves_ = 0;
    return true;
}

PhotonKdNode* PhotonMap::copyNode(const PhotonKdNode* node, PhotonKdNode** slot, std::vector<PhotonRecord*>& order)
{
    if (photonIsLeaf(node)) {
        PhotonRecord* r = allocatePhoton();
        if (!r) return nullptr;
        *r = *photonLeaf(node);
        // The slot is the parent's child pointer, or the map's own tree member when the whole tree
        // is one leaf.
        r->link = uint64_t(reinterpret_cast<uintptr_t>(slot));
        order.push_back(r);
        *slot = photonNode(r);
        return *slot;
    }
    auto* n = reinterpret_cast<PhotonKdNode*>(alloc(sizeof(PhotonKdNode)));
    if (!n) return nullptr;
    n->axis = node->axis;
    n->split = node->split;
    n->left = n->right = nullptr;
    *slot = n;
    // Left before right keeps order in tree order. A null from either side travels up to copyFrom,
    // which clears the half-built copy.
    if (!copyNode(node->left, &n->left, order) || !copyNode(node->right, &n->right, order)) return nullptr;
    return n;
}

void PhotonMap::copyFrom(const PhotonMap& other)
{
    if (&other == this) return;
    clear();
    if (other.photonCount == 0) return;
    const PhotonKdNode* src = other.tree;
    if (!src || src == photonNode(&other.holder->sentinel)) {
        // No tree to copy: the photons alone, built again when needed.
        struct Copy : PhotonProcessor {
            PhotonMap* m;
            void process(PhotonRecord& p) override { m->acceptPhoton(p); }
        } copy;
        copy.m = this;
        // The cast is needed because processors may change photons; this one only reads them.
        const_cast<PhotonMap&>(other).forEachPhoton(copy);
        tree = nullptr;
        return;
    }
    // The copy keeps the other tree's exact shape, leaves in tree order, so
    // that every split still separates the same photons.
    std::vector<PhotonRecord*> order;
    order.reserve(size_t(other.photonCount));
    tree = nullptr;
    if (!copyNode(src, &tree, order)) {
        clear();
        // clear keeps the dropped count, so the next takeDropped reports the whole source map as
        // lost.
        dropped_.fetch_add(other.photonCount, std::memory_order_relaxed);
        return;
    }
    pointers_ = new (std::nothrow) PhotonRecord*[order.size()];
    // The copy is already usable with its leaves in blocks; only the storage-mode step is skipped.
    if (!pointers_) return;
    std::memcpy(pointers_, order.data(), order.size() * sizeof(PhotonRecord*));
    pointerCount_ = order.size();
    storeTreeLeaves();
}

void PhotonMap::storeTreeLeaves()
{
    uint8_t mode = settings().kdStorageMode;
    if (mode == 2) {
        // Copy mode keeps its leaves in the node pool.
        for (uint64_t i = 0; i < pointerCount_; ++i) {
            auto* r = reinterpret_cast<PhotonRecord*>(alloc(sizeof(PhotonRecord)));
            if (!r) {
                mode = 0;
                break;
            }
            *r = *pointers_[i];
            // The link copied along with the leaf names the pointer that must now lead to the pool
            // copy instead of the block record.
            auto** slot = reinterpret_cast<PhotonKdNode**>(uintptr_t(r->link));
            *slot = photonNode(r);
            pointers_[i] = r;
        }
    }
    applyStorageMode(mode);
    freePointers();
}

// ---------------------------------------------------------------- the holder

PhotonMaps::PhotonMaps()
    : volume(this), caustics(this), global(this), globalIndirect(this), precomputed(this), precomputedIndirect(this)
{
    // The maps took only this record's address while they were constructed, so filling it now is
    // early enough. Kind 8 makes a descent stop at it as at any leaf.
    std::memset(&sentinel, 0, sizeof sentinel);
    sentinel.kind = kPhotonLeaf;
}

// Frees only the pointer array; maps held in levelStore are destroyed by their unique_ptr.
PhotonMaps::~PhotonMaps() { delete[] levelMaps; }

const PhotonMapRecord& PhotonMaps::photonSettings() const { return settings ? *settings : defaultPhotonSettings(); }

bool PhotonMaps::buildTree(PhotonMap& map, double requested, const char* name, PhotonContext* context)
{
    PGTextStream* log = context ? context->log() : nullptr;
    // The count is taken, and so reset, even when there is no log to report it.
    if (const uint64_t dropped = map.takeDropped(); dropped && log) {
        log->print("!!! Not enough memory for ").print(name).print(" photons: ").printUInt64(dropped)
            .print(" dropped").endl(1);
    }
    if (map.photonCount && log) {
        log->print("*** Building ").print(name).print(" KD ").printUInt64(map.photonCount);
        if (requested != 0) {
            const uint64_t req = uint64_t(requested);
            log->print("/").printUInt64(req);
            // A request below 1 truncates to 0 and would divide by zero. The percentage is rounded
            // down: 1999 of 2000 prints 99%.
            if (req) log->print(" (").printUInt64(map.photonCount * 100 / req).print("%)");
        }
        log->endl(1);
    }
    return map.kdTree(context) != nullptr;
}
