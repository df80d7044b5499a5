// CompactingHeap: items freed one by one, compaction that slides live items
// toward the first blocks and patches their owners' pointers.
#include "core/compactingheap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/poolblocks.h"

// Block: a 48-byte header followed by the payload area. Items follow each
// other in the payload area: an item header at p, the payload at the first
// multiple of the item's alignment that leaves the rounded header before it,
// the byte just before the payload repeating the header-to-payload offset.

struct CompactingHeap::Block {
    Block* next;
    Block* prev;
    uint64_t liveCount;
    uint64_t used;       // payload bytes taken by items, live or garbage
    uint64_t capacity;   // payload bytes
    uint64_t garbage;    // bytes of freed items
};

namespace {

struct ItemHeader {
    void** owner;
    CompactingHeap::Block* block;
    uint64_t size;       // payload size, rounded up to the alignment
    uint8_t live;        // bit 0
    uint8_t align;
    uint8_t offset;      // header start to payload
};

// The header of a heap without owners. Items start 8-byte aligned (block
// payloads are, and items take multiples of their alignment), so the
// distance back to the block and the size count 8-byte units.
struct SmallItemHeader {
    uint32_t blockUnits;  // header start back to the block
    uint32_t sizeUnits;   // payload size, rounded up to the alignment
    uint8_t live;         // bit 0
    uint8_t align;
    uint8_t offset;       // header start to payload
};

static_assert(sizeof(CompactingHeap::Block) <= CompactingHeap::kBlockHeader, "block header");
// The byte before the payload (at least a header past the header start) must
// not overlap a header field.
static_assert(offsetof(ItemHeader, offset) + 1 < CompactingHeap::kItemHeader, "item header");
static_assert(offsetof(SmallItemHeader, offset) + 1 < CompactingHeap::kSmallItemHeader, "small item header");

// An item's header fields, in either form.
struct Item {
    void** owner;
    CompactingHeap::Block* block;
    uint64_t size;
    uint8_t live;
    uint8_t align;
    uint8_t offset;
};

inline Item readItem(const unsigned char* p, bool small)
{
    if (!small) {
        const ItemHeader* h = reinterpret_cast<const ItemHeader*>(p);
        return Item{h->owner, h->block, h->size, h->live, h->align, h->offset};
    }
    const SmallItemHeader* h = reinterpret_cast<const SmallItemHeader*>(p);
    auto* b = reinterpret_cast<CompactingHeap::Block*>(const_cast<unsigned char*>(p) - size_t(h->blockUnits) * 8);
    return Item{nullptr, b, uint64_t(h->sizeUnits) * 8, h->live, h->align, h->offset};
}

inline void writeItem(unsigned char* p, bool small, const Item& it)
{
    if (!small) {
        ItemHeader* h = reinterpret_cast<ItemHeader*>(p);
        h->owner = it.owner;
        h->block = it.block;
        h->size = it.size;
        h->live = it.live;
        h->align = it.align;
        h->offset = it.offset;
        return;
    }
    SmallItemHeader* h = reinterpret_cast<SmallItemHeader*>(p);
    h->blockUnits = uint32_t(size_t(p - reinterpret_cast<unsigned char*>(it.block)) / 8);
    h->sizeUnits = uint32_t(it.size / 8);
    h->live = it.live;
    h->align = it.align;
    h->offset = it.offset;
}

inline void clearLive(unsigned char* p, bool small)
{
    if (small) reinterpret_cast<SmallItemHeader*>(p)->live &= ~1u;
    else reinterpret_cast<ItemHeader*>(p)->live &= ~1u;
}

inline size_t roundUp(size_t v, size_t a)
{
    return (v + a - 1) & ~(a - 1);
}

inline size_t headerFor(size_t a, bool small)
{
    return roundUp(small ? CompactingHeap::kSmallItemHeader : CompactingHeap::kItemHeader, a);
}

inline unsigned char* payloadStart(CompactingHeap::Block* b)
{
    return reinterpret_cast<unsigned char*>(b) + CompactingHeap::kBlockHeader;
}

inline size_t placementOffset(const unsigned char* p, size_t a, bool small)
{
    uintptr_t u = reinterpret_cast<uintptr_t>(p);
    return roundUp(u + headerFor(a, small), a) - u;
}

// The largest block, or item, whose distances and sizes a small header counts.
constexpr uint64_t kSmallLimit = uint64_t(UINT32_MAX) * 8;

inline unsigned clampAlign(unsigned a)
{
    if (a < 8)
        a = 8;
    if (a > 128)
        a = 128;
    return static_cast<unsigned>(poolRoundPow2(a));
}

inline unsigned char* headerOf(void* payload)
{
    unsigned char* p = static_cast<unsigned char*>(payload);
    return p - p[-1];
}

// Writes an item at the block's cursor when it fits; returns the payload.
unsigned char* placeItem(CompactingHeap::Block* b, size_t size, size_t a, void** owner, bool small)
{
    unsigned char* p = payloadStart(b) + b->used;
    size_t off = placementOffset(p, a, small);
    if (b->used + off + size > b->capacity)
        return nullptr;
    writeItem(p, small, Item{owner, b, size, 1, static_cast<uint8_t>(a), static_cast<uint8_t>(off)});
    unsigned char* payload = p + off;
    payload[-1] = static_cast<uint8_t>(off);
    b->used += off + size;
    // A lock-free lane allocation and a free under the lock may meet here.
    __atomic_add_fetch(&b->liveCount, 1, __ATOMIC_RELAXED);
    return payload;
}

} // namespace

void MemRelocListener::beforeMove(void*, void*) {}
void MemRelocListener::afterMove(void*, void*) {}

CompactingHeap::CompactingHeap(size_t blockSize, unsigned alignment, bool owners)
    : align(clampAlign(alignment)), owners_(owners)
{
    blockSizeFor(blockSize);
}

CompactingHeap::~CompactingHeap()
{
    clear();
    std::free(lanes);
}

void CompactingHeap::blockSizeFor(size_t size)
{
    size_t minimum = headerFor(align, !owners_) + align + kBlockHeader;
    size_t rounded = size > SIZE_MAX - align ? minimum : roundUp(size, align);
    defPayload = (rounded > minimum ? rounded : minimum) - kBlockHeader;
}

CompactingHeap::Block* CompactingHeap::addBlock(size_t size, unsigned alignment)
{
    size_t hdr = headerFor(alignment, !owners_);
    if (size > SIZE_MAX - alignment - hdr - kBlockHeader)
        return nullptr;
    size_t needed = size + alignment + hdr;
    size_t payload = needed < defPayload ? defPayload : needed;
    if (!owners_ && uint64_t(payload) + kBlockHeader > kSmallLimit)
        return nullptr;
    Block* b = static_cast<Block*>(poolBlockAlloc(kBlockHeader + payload, 16));
    if (!b)
        return nullptr;
    b->liveCount = 0;
    b->used = 0;
    b->capacity = payload;
    b->garbage = 0;
    if (!firstBlock) {
        b->next = b->prev = nullptr;
        firstBlock = last = b;
    }
    else if (needed < defPayload) {
        // A default block becomes the last block, where later items go.
        b->prev = last;
        b->next = nullptr;
        last->next = b;
        last = b;
    }
    else {
        // An oversized block holds just its item; keep it out of the way.
        b->prev = nullptr;
        b->next = firstBlock;
        firstBlock->prev = b;
        firstBlock = b;
    }
    return b;
}

void* CompactingHeap::allocate(size_t size, unsigned alignment, void** owner)
{
    if (size == 0 || (owner && !owners_))
        return nullptr;
    size_t a = clampAlign(alignment > align ? alignment : align);
    if (size > SIZE_MAX - a)
        return nullptr;
    size_t rsize = roundUp(size, a);
    // A lane's current block takes items only through its lane.
    unsigned char* payload = last && !isLaneBlock(last) ? placeItem(last, rsize, a, owner, !owners_) : nullptr;
    if (!payload) {
        Block* b = addBlock(rsize, static_cast<unsigned>(a));
        if (!b)
            return nullptr;
        payload = placeItem(b, rsize, a, owner, !owners_);
        if (!payload)
            return nullptr;
    }
    if (owner)
        *owner = payload;
    __atomic_add_fetch(&items, rsize, __ATOMIC_RELAXED);
    return payload;
}

bool CompactingHeap::isLaneBlock(const Block* b) const
{
    for (size_t i = 0; i < laneCount; ++i)
        if (lanes[i] == b)
            return true;
    return false;
}

void CompactingHeap::retire(Block* b)
{
    unlink(b);
    garbage -= b->garbage;
    __atomic_sub_fetch(&items, b->garbage, __ATOMIC_RELAXED);
    freeBlock(b);
}

bool CompactingHeap::setLanes(size_t n)
{
    if (n == laneCount)
        return true;
    Block** l = nullptr;
    if (n) {
        l = static_cast<Block**>(std::calloc(n, sizeof(Block*)));
        if (!l)
            return false;
    }
    // Blocks the old lanes kept after their last item went.
    for (size_t i = 0; i < laneCount; ++i) {
        Block* b = lanes[i];
        lanes[i] = nullptr;
        if (b && b->liveCount == 0)
            retire(b);
    }
    std::free(lanes);
    lanes = l;
    laneCount = n;
    return true;
}

void* CompactingHeap::allocateInLane(size_t lane, size_t size, unsigned alignment, void** owner)
{
    if (lane >= laneCount)
        return allocate(size, alignment, owner);
    if (size == 0 || (owner && !owners_))
        return nullptr;
    size_t a = clampAlign(alignment > align ? alignment : align);
    if (size > SIZE_MAX - a)
        return nullptr;
    size_t rsize = roundUp(size, a);
    unsigned char* payload = lanes[lane] ? placeItem(lanes[lane], rsize, a, owner, !owners_) : nullptr;
    if (!payload) {
        Block* b = addBlock(rsize, static_cast<unsigned>(a));
        if (!b)
            return nullptr;
        payload = placeItem(b, rsize, a, owner, !owners_);
        if (!payload)
            return nullptr;
        // An oversized block holds just this item; the lane keeps its block.
        if (b->capacity == defPayload) {
            Block* old = lanes[lane];
            lanes[lane] = b;
            // Frees of its items while it was the lane's left it to this.
            if (old && __atomic_load_n(&old->liveCount, __ATOMIC_ACQUIRE) == 0)
                retire(old);
        }
    }
    if (owner)
        *owner = payload;
    __atomic_add_fetch(&items, rsize, __ATOMIC_RELAXED);
    return payload;
}

void* CompactingHeap::tryAllocateInLane(size_t lane, size_t size, unsigned alignment)
{
    if (lane >= laneCount || size == 0)
        return nullptr;
    Block* b = lanes[lane];
    if (!b)
        return nullptr;
    size_t a = clampAlign(alignment > align ? alignment : align);
    if (size > SIZE_MAX - a)
        return nullptr;
    size_t rsize = roundUp(size, a);
    unsigned char* payload = placeItem(b, rsize, a, nullptr, !owners_);
    if (payload)
        __atomic_add_fetch(&items, rsize, __ATOMIC_RELAXED);
    return payload;
}

void CompactingHeap::unlink(Block* b)
{
    if (b->prev)
        b->prev->next = b->next;
    else
        firstBlock = b->next;
    if (b->next)
        b->next->prev = b->prev;
    else
        last = b->prev;
    b->next = b->prev = nullptr;
}

void CompactingHeap::freeBlock(Block* b)
{
    for (size_t i = 0; i < laneCount; ++i)
        if (lanes[i] == b)
            lanes[i] = nullptr;
    poolBlockFree(b, kBlockHeader + b->capacity, 16);
}

void CompactingHeap::free(void* payload)
{
    if (!payload)
        return;
    unsigned char* hp = headerOf(payload);
    const Item h = readItem(hp, !owners_);
    // A second free of the same item must not count its bytes twice.
    if (!(h.live & 1))
        return;
    clearLive(hp, !owners_);
    Block* b = h.block;
    b->garbage += h.size;
    garbage += h.size;
    // A lane's current block stays (its lane may be placing an item in it
    // now); the lane retires it when it moves on.
    if (__atomic_sub_fetch(&b->liveCount, 1, __ATOMIC_ACQ_REL) == 0 && !isLaneBlock(b))
        retire(b);
}

size_t CompactingHeap::compact(MemRelocListener* listener)
{
    MemRelocListener base;
    if (!listener)
        listener = &base;
    garbage = 0;
    items = 0;
    Block* dst = firstBlock;
    uint64_t dstUsed = 0;
    uint64_t dstLive = 0;
    for (Block* b = firstBlock; b && dst; b = b->next) {
        unsigned char* p = payloadStart(b);
        unsigned char* end = p + b->used;
        while (p < end) {
            const Item h = readItem(p, !owners_);
            const size_t off = h.offset;
            const size_t size = static_cast<size_t>(h.size);
            const size_t a = h.align;
            void** owner = h.owner;
            const bool live = (h.live & 1) != 0;
            unsigned char* payload = p + off;
            unsigned char* nextItem = payload + size;
            if (live) {
                items += size;
                // Find room at the destination; it never passes the item's
                // own block, where the item fits at or before its old place.
                unsigned char* dp = nullptr;
                size_t doff = 0;
                while (dst) {
                    dp = payloadStart(dst) + dstUsed;
                    doff = placementOffset(dp, a, !owners_);
                    if (dst == b || dstUsed + doff + size <= dst->capacity)
                        break;
                    dst->used = dstUsed;
                    dst->liveCount = dstLive;
                    dst = dst->next;
                    dstUsed = 0;
                    dstLive = 0;
                }
                unsigned char* dpay = dp + doff;
                const bool moved = dpay != payload;
                if (moved) {
                    listener->beforeMove(payload, dpay);
                    std::memmove(dpay, payload, size);
                }
                writeItem(dp, !owners_,
                          Item{owner, dst, size, 1, static_cast<uint8_t>(a), static_cast<uint8_t>(doff)});
                dpay[-1] = static_cast<uint8_t>(doff);
                if (moved) {
                    if (owner)
                        *owner = dpay;
                    listener->afterMove(payload, dpay);
                }
                dstUsed += doff + size;
                dstLive += 1;
            }
            p = nextItem;
        }
    }
    size_t freed = 0;
    if (!dst)
        return freed;
    dst->used = dstUsed;
    dst->liveCount = dstLive;
    while (dst->next) {
        Block* b = dst->next;
        unlink(b);
        freeBlock(b);
        ++freed;
    }
    for (Block* b = firstBlock; b;) {
        Block* nx = b->next;
        if (b->liveCount == 0) {
            unlink(b);
            freeBlock(b);
            ++freed;
        }
        else {
            b->garbage = 0;
        }
        b = nx;
    }
    return freed;
}

void CompactingHeap::clear()
{
    Block* b = firstBlock;
    while (b) {
        Block* nx = b->next;
        freeBlock(b);
        b = nx;
    }
    firstBlock = last = nullptr;
    garbage = 0;
    items = 0;
}

uint64_t CompactingHeap::blockBytes() const
{
    uint64_t t = 0;
    for (Block* b = firstBlock; b; b = b->next)
        t += b->capacity + kBlockHeader;
    return t;
}

bool CompactingHeap::needsCompaction() const
{
    return garbage > blockBytes() / 10;
}

void CompactingHeap::stats(CompactingHeapStats& s) const
{
    s = CompactingHeapStats{};
    for (Block* b = firstBlock; b; b = b->next) {
        s.blockCount += 1;
        s.totalBytes += b->capacity + kBlockHeader;
        s.freeBytes += b->capacity - b->used;
        unsigned char* p = payloadStart(b);
        unsigned char* end = p + b->used;
        while (p < end) {
            const Item h = readItem(p, !owners_);
            if (h.live & 1) {
                s.liveItems += 1;
                s.liveBytes += h.size;
            }
            else {
                s.garbageItems += 1;
                s.garbageBytes += h.size;
            }
            p += h.offset + h.size;
        }
    }
    if (last)
        s.lastBlockFree = last->capacity - last->used;
}
