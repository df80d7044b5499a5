// CompactingHeap: the pool whose items can be freed one by one. Every item
// records the address of the pointer that refers to it, and compaction slides
// live items toward the first blocks and patches those pointers.
//
// The heap takes no locks; users that share one between threads lock around it.
#pragma once

#include <cstddef>
#include <cstdint>

// Compaction callback: told before and after each item move.
class MemRelocListener {
public:
    virtual ~MemRelocListener() = default;
    virtual void beforeMove(void* oldPayload, void* newPayload);
    virtual void afterMove(void* oldPayload, void* newPayload);
};

struct CompactingHeapStats {
    uint64_t blockCount;
    uint64_t totalBytes;       // capacity + block header, over all blocks
    uint64_t freeBytes;        // capacity minus used, over all blocks
    uint64_t liveItems;
    uint64_t liveBytes;
    uint64_t garbageItems;
    uint64_t garbageBytes;
    uint64_t lastBlockFree;
};

class CompactingHeap {
public:
    static constexpr size_t kBlockHeader = 48;
    static constexpr size_t kItemHeader = 32;
    // The item header of a heap without owners: no owner pointer, the block
    // as a distance and the size in 8-byte units.
    static constexpr size_t kSmallItemHeader = 16;

    // Blocks of blockSize bytes (header included); alignment is rounded up to
    // a power of two between 8 and 128. A heap made without owners takes no
    // owner pointers (allocations that give one fail) and keeps items of up
    // to 32 GiB behind 16-byte headers instead of 32-byte ones: the heap of
    // many small records whose users find them themselves.
    explicit CompactingHeap(size_t blockSize = 65536, unsigned alignment = 8, bool owners = true);
    ~CompactingHeap();

    CompactingHeap(const CompactingHeap&) = delete;
    CompactingHeap& operator=(const CompactingHeap&) = delete;

    // Sets the default block payload from a block size (header included).
    void blockSizeFor(size_t size);

    // An item of `size` bytes; *owner (when given) is set to it and kept up to
    // date by compact. Null for size 0 or when no block could be made.
    void* allocate(size_t size, unsigned alignment = 0, void** owner = nullptr);
    // Allocation lanes: items allocated through one lane fill blocks of their
    // own, so that what one builder thread makes in sequence stays together
    // in memory instead of interleaving with the other threads' items. A lane
    // outside the count allocates as allocate does.
    bool setLanes(size_t count);
    size_t laneTotal() const { return laneCount; }
    void* allocateInLane(size_t lane, size_t size, unsigned alignment = 0, void** owner = nullptr);
    // The same without the caller's lock, for the one thread that allocates
    // through the lane: an item in the lane's current block, or null when it
    // has none or no room (then allocateInLane under the lock). Frees and the
    // other lanes' allocations, under the lock, may run meanwhile; a lane's
    // current block is never freed, and items go to the lanes' current blocks
    // only through their lanes.
    void* tryAllocateInLane(size_t lane, size_t size, unsigned alignment = 0);
    // Frees an item; a block whose last live item goes is freed at once,
    // unless it is a lane's current block: that one goes when its lane moves
    // on to a new block or the lanes are set anew.
    void free(void* payload);
    // Slides live items toward the first blocks; returns the blocks freed.
    size_t compact(MemRelocListener* listener = nullptr);
    // Frees every block.
    void clear();

    void stats(CompactingHeapStats& out) const;
    // True when the freed bytes exceed a tenth of the bytes of its blocks.
    bool needsCompaction() const;

    uint64_t garbageBytes() const { return garbage; }
    uint64_t itemBytes() const { return __atomic_load_n(&items, __ATOMIC_RELAXED); }
    uint64_t blockBytes() const;
    size_t defaultPayload() const { return defPayload; }
    unsigned alignment() const { return align; }
    // Bytes of an item's header (before rounding to the alignment).
    size_t itemHeader() const { return owners_ ? kItemHeader : kSmallItemHeader; }

    struct Block;

private:
    Block* addBlock(size_t size, unsigned alignment);
    void freeBlock(Block* b);
    void unlink(Block* b);
    bool isLaneBlock(const Block* b) const;
    // Frees a block without live items that no lane holds any more.
    void retire(Block* b);

    size_t defPayload = 0;
    uint64_t garbage = 0;
    uint64_t items = 0;
    Block* last = nullptr;
    Block* firstBlock = nullptr;
    Block** lanes = nullptr;   // each lane's current block (null: none yet)
    size_t laneCount = 0;
    uint32_t align = 8;
    bool owners_ = true;
};
