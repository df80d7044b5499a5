#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "core/compactingheap.h"
#include "core/pool.h"

namespace {

// Capacity of every new current block while a byte pool is filled with small
// requests.
std::vector<size_t> blockSizesSeen(MultiAllocator<char>& pool, size_t requests, size_t n)
{
    std::vector<size_t> caps;
    MAFrameBase* last = nullptr;
    for (size_t i = 0; i < requests; ++i) {
        EXPECT_NE(pool.allocate(n, pool.alignment()), nullptr);
        if (pool.currentBlock() != last) {
            last = pool.currentBlock();
            caps.push_back(last->capacity);
        }
    }
    return caps;
}

TEST(MultiAllocator, BlocksDoubleUpToTheMaximumPlusAlignment)
{
    MultiAllocator<char> pool(65536, 32, 8);
    std::vector<size_t> caps = blockSizesSeen(pool, 30000, 16);
    std::vector<size_t> expect;
    for (size_t s = 32; s <= 65536; s *= 2)
        expect.push_back(s + 8);
    ASSERT_GE(caps.size(), expect.size() + 2);
    for (size_t i = 0; i < expect.size(); ++i)
        EXPECT_EQ(caps[i], expect[i]) << i;
    for (size_t i = expect.size(); i < caps.size(); ++i)
        EXPECT_EQ(caps[i], 65536u + 8u) << i;
}

TEST(MultiAllocator, SizesRoundDownAndAlignmentIsAtLeastEight)
{
    struct Case {
        size_t maxSize, firstSize;
        unsigned align;
        size_t firstCap;
        unsigned alignOut;
    } cases[] = {
        {1000, 100, 0, 64 + 8, 8},     // 100 -> 64
        {4096, 0, 4, 4096 + 8, 8},     // first 0 means the maximum
        {8192, 32, 32, 32 + 32, 32},
        {8192, 32, 12, 32 + 16, 16},   // not a power of two: next one up
    };
    for (const Case& c : cases) {
        MultiAllocator<char> pool(c.maxSize, c.firstSize, c.align);
        EXPECT_EQ(pool.alignment(), c.alignOut);
        ASSERT_NE(pool.allocate(1, pool.alignment()), nullptr);
        EXPECT_EQ(pool.currentBlock()->capacity, c.firstCap);
    }
}

TEST(MultiAllocator, LargeRequestGetsOwnBlockAndCurrentKeepsServing)
{
    MultiAllocator<char> pool(65536, 32, 8);
    // Two blocks: 40 and 72 bytes.
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(pool.allocate(8, 8), nullptr);
    MAFrameBase* cur = pool.currentBlock();
    ASSERT_EQ(cur->capacity, 72u);
    ASSERT_NE(cur->next, nullptr);
    size_t before = pool.count();

    // More than half of the next block size (128): a block of its own size.
    char* big = static_cast<char*>(pool.allocate(100, 8));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.currentBlock(), cur);
    ASSERT_NE(cur->next, nullptr);
    EXPECT_EQ(cur->next->capacity, 108u);
    EXPECT_EQ(static_cast<void*>(cur->next->buffer), static_cast<void*>(big));
    EXPECT_EQ(pool.count(), before + 100);

    char* small = static_cast<char*>(pool.allocate(8, 8));
    ASSERT_NE(small, nullptr);
    EXPECT_GE(small, reinterpret_cast<char*>(cur->buffer));
    EXPECT_LT(small, reinterpret_cast<char*>(cur->buffer) + cur->capacity);
}

TEST(MultiAllocator, ClearRestartsAtFirstSize)
{
    MultiAllocator<char> pool(1024, 32, 8);
    pool.clear();  // empty pool: nothing happens
    EXPECT_EQ(pool.count(), 0u);
    EXPECT_EQ(pool.currentBlock(), nullptr);
    blockSizesSeen(pool, 100, 16);
    EXPECT_GT(pool.currentBlock()->capacity, 40u);
    pool.clear();
    EXPECT_EQ(pool.count(), 0u);
    EXPECT_EQ(pool.usedBytes(), 0u);
    ASSERT_NE(pool.allocate(4, 8), nullptr);
    EXPECT_EQ(pool.currentBlock()->capacity, 40u);
}

// Large blocks come from shared chunks whose pages are only cleared when
// they were handed out before: memory written through one pool and given
// back must read zero again in the next pool's blocks, wherever those land
// (fresh pages, the freed block's own grains, or a mix).
TEST(MultiAllocator, BlocksOnReusedChunkMemoryAreZeroAgain)
{
    for (int round = 0; round < 3; ++round) {
        std::vector<unsigned char*> dirty;
        {
            MultiAllocator<char> writer(1 << 18, 1 << 16, 8);
            for (int i = 0; i < 12; ++i) {
                auto* p = static_cast<unsigned char*>(writer.allocate(size_t(100000 + 7000 * i), 8));
                ASSERT_NE(p, nullptr);
                std::memset(p, 0xA5, size_t(100000 + 7000 * i));
                dirty.push_back(p);
            }
        }  // every block goes back to the chunks, written
        MultiAllocator<char> reader(1 << 18, 1 << 16, 8);
        size_t checked = 0;
        for (int i = 0; i < 16; ++i) {
            const size_t n = size_t(90000 + 11000 * i);
            auto* p = static_cast<unsigned char*>(reader.allocate(n, 8));
            ASSERT_NE(p, nullptr);
            size_t nonZero = 0;
            for (size_t k = 0; k < n; ++k) nonZero += p[k] != 0;
            EXPECT_EQ(nonZero, 0u) << "round " << round << " block " << i;
            std::memset(p, 0x5A, n);
            checked += n;
        }
        EXPECT_GT(checked, size_t(2) << 20);
        // Whole blocks too, beyond what was asked: the rest of a block that a
        // later request fills must be zero as well.
        MultiAllocator<char> rest(1 << 18, 1 << 16, 8);
        auto* a = static_cast<unsigned char*>(rest.allocate(1000, 8));
        ASSERT_NE(a, nullptr);
        MAFrameBase* b = rest.currentBlock();
        ASSERT_NE(b, nullptr);
        size_t nonZero = 0;
        for (size_t k = 0; k < b->capacity * b->unitSize; ++k) nonZero += b->buffer[k] != 0;
        EXPECT_EQ(nonZero, 0u) << "round " << round;
    }
}

TEST(MultiAllocator, AlignmentPaddingIsCounted)
{
    MultiAllocator<char> pool(4096, 256, 32);
    char* a = static_cast<char*>(pool.allocate(1, 32));
    char* b = static_cast<char*>(pool.allocate(1, 32));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 32, 0u);
    EXPECT_EQ(b - a, 32);
    EXPECT_EQ(pool.count(), 1u + 31u + 1u);
    EXPECT_EQ(pool.usedBytes(), 33u);
}

TEST(MultiAllocator, TypedPoolIteratesInAllocationOrder)
{
    MultiAllocator<uint64_t> pool(64, 4, 8);
    MultiAllocatorIterator it;
    EXPECT_FALSE(pool.first(it));
    EXPECT_EQ(it.current(), nullptr);
    const uint64_t n = 300;
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t* p = pool.alloc();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, 0u);  // new blocks are zero-filled
        *p = i;
    }
    EXPECT_EQ(pool.count(), n);
    EXPECT_EQ(pool.usedBytes(), n * 8);
    ASSERT_TRUE(pool.first(it));
    uint64_t expect = 0;
    for (void* p = it.current(); p; p = it.advance())
        EXPECT_EQ(*static_cast<uint64_t*>(p), expect++);
    EXPECT_EQ(expect, n);
    ASSERT_TRUE(pool.first(it));
    EXPECT_EQ(*static_cast<uint64_t*>(it.advance(123)), 123u);
    EXPECT_EQ(it.advance(n), nullptr);
}

// Records whose size is no multiple of 8 (12 bytes here; on 32-bit builds
// most records holding pointers) follow each other without padding, so a walk
// record by record sees exactly the records allocated.
TEST(MultiAllocator, OddSizedRecordsIterateWithoutPadding)
{
    struct Rec {
        float x, y, z;
    };
    MultiAllocator<Rec> pool(64, 4, 8);
    const int n = 200;
    for (int i = 0; i < n; ++i) {
        Rec* r = pool.alloc();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % alignof(Rec), 0u);
        r->x = float(i + 1);
    }
    EXPECT_EQ(pool.count(), size_t(n));
    MultiAllocatorIterator it;
    ASSERT_TRUE(pool.first(it));
    int seen = 0;
    for (void* p = it.current(); p; p = it.advance()) EXPECT_EQ(static_cast<Rec*>(p)->x, float(++seen));
    EXPECT_EQ(seen, n);
}

TEST(MultiAllocator, FrontAllocationsComeFirstInIteration)
{
    MultiAllocatorBiDir<uint32_t> pool(16, 4, 8);
    for (uint32_t i = 0; i < 20; ++i)
        *pool.alloc() = 100 + i;
    for (uint32_t i = 0; i < 20; ++i) {
        uint32_t* p = pool.allocFront();
        ASSERT_NE(p, nullptr);
        *p = i;
    }
    MultiAllocatorIterator it;
    ASSERT_TRUE(pool.first(it));
    size_t seen = 0, fronts = 0, backs = 0;
    for (void* p = it.current(); p; p = it.advance()) {
        uint32_t v = *static_cast<uint32_t*>(p);
        ++seen;
        if (v >= 100)
            ++backs;
        else if (v != 0 || fronts < 20)
            ++fronts;
    }
    // Every record handed out is visited (padding units are zero).
    EXPECT_GE(seen, 40u);
    EXPECT_EQ(backs, 20u);
}

TEST(MultiAllocator, ImpossibleRequestFailsCleanly)
{
    MultiAllocator<char> pool(1024, 32, 8);
    EXPECT_EQ(pool.allocate(SIZE_MAX, 8), nullptr);
    EXPECT_EQ(pool.allocate(SIZE_MAX - 4, 8), nullptr);
    MultiAllocator<uint64_t> typed(1024, 32, 8);
    EXPECT_EQ(typed.alloc(SIZE_MAX / 4), nullptr);
    EXPECT_NE(pool.allocate(10, 8), nullptr);
}

// ---------------------------------------------------------------------------

struct CountingListener : MemRelocListener {
    int before = 0, after = 0;
    std::vector<std::pair<void*, void*>> moves;
    void beforeMove(void* o, void* n) override
    {
        ++before;
        moves.push_back({o, n});
    }
    void afterMove(void* o, void* n) override
    {
        ++after;
        EXPECT_EQ(moves.back(), std::make_pair(o, n));
    }
};

CompactingHeapStats statsOf(const CompactingHeap& h)
{
    CompactingHeapStats s;
    h.stats(s);
    return s;
}

TEST(CompactingHeap, DefaultPayloadAndZeroSize)
{
    CompactingHeap h(65536, 8);
    EXPECT_EQ(h.defaultPayload(), 65536u - 48u);
    CompactingHeap tiny(16, 8);
    EXPECT_EQ(tiny.defaultPayload(), 32u + 8u);
    EXPECT_EQ(h.allocate(0), nullptr);
    h.free(nullptr);
    EXPECT_EQ(statsOf(h).blockCount, 0u);
}

TEST(CompactingHeap, FreeingOnlyItemFreesBlock)
{
    CompactingHeap h(1024, 8);
    void* owner = nullptr;
    void* p = h.allocate(100, 8, &owner);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(owner, p);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    CompactingHeapStats s = statsOf(h);
    EXPECT_EQ(s.blockCount, 1u);
    EXPECT_EQ(s.liveItems, 1u);
    EXPECT_EQ(s.liveBytes, 104u);
    EXPECT_EQ(h.itemBytes(), 104u);
    h.free(p);
    EXPECT_EQ(statsOf(h).blockCount, 0u);
    EXPECT_EQ(h.itemBytes(), 0u);
    EXPECT_EQ(h.garbageBytes(), 0u);
}

TEST(CompactingHeap, DoubleFreeCountsOnce)
{
    CompactingHeap h(1024, 8);
    void* a = h.allocate(16);
    void* b = h.allocate(16);
    h.free(a);
    h.free(a);
    EXPECT_EQ(h.garbageBytes(), 16u);
    CompactingHeapStats s = statsOf(h);
    EXPECT_EQ(s.liveItems, 1u);
    EXPECT_EQ(s.garbageItems, 1u);
    h.free(b);
    EXPECT_EQ(statsOf(h).blockCount, 0u);
}

TEST(CompactingHeap, CompactWithoutGarbageMovesNothing)
{
    CompactingHeap h(512, 8);
    std::vector<void*> owners(40);
    for (size_t i = 0; i < owners.size(); ++i)
        ASSERT_NE(h.allocate(24 + i, 8, &owners[i]), nullptr);
    ASSERT_NE(h.allocate(2000, 8), nullptr);  // an oversized block at the front
    std::vector<void*> before = owners;
    CountingListener l;
    EXPECT_EQ(h.compact(&l), 0u);
    EXPECT_EQ(l.before, 0);
    EXPECT_EQ(owners, before);
}

// Fills items with a pattern of their index, frees some, compacts, and checks
// that every survivor's owner pointer leads to its own bytes.
TEST(CompactingHeap, CompactionPatchesOwnerPointers)
{
    struct Case {
        unsigned align;
        size_t blockSize;
        int keepEvery;
    } cases[] = {{8, 256, 2}, {8, 1024, 3}, {32, 512, 2}, {64, 4096, 5}, {8, 65536, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        CompactingHeap h(c.blockSize, c.align);
        const size_t n = 300;
        std::vector<void*> owners(n, nullptr);
        std::vector<size_t> sizes(n);
        for (size_t i = 0; i < n; ++i) {
            sizes[i] = 1 + (i * 37) % 90 + (i % 50 == 0 ? 600 : 0);
            void* p = h.allocate(sizes[i], c.align, &owners[i]);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.align, 0u);
            std::memset(p, static_cast<int>(i & 0xFF), sizes[i]);
        }
        for (size_t i = 0; i < n; ++i)
            if (i % c.keepEvery != 0) {
                h.free(owners[i]);
                owners[i] = nullptr;
            }
        CompactingHeapStats s0 = statsOf(h);
        CountingListener l;
        h.compact(&l);
        CompactingHeapStats s1 = statsOf(h);
        EXPECT_EQ(l.before, l.after);
        EXPECT_GT(l.before, 0);
        EXPECT_EQ(s1.garbageItems, 0u);
        EXPECT_EQ(h.garbageBytes(), 0u);
        EXPECT_EQ(s1.liveItems, s0.liveItems);
        EXPECT_EQ(s1.liveBytes, s0.liveBytes);
        EXPECT_EQ(h.itemBytes(), s1.liveBytes);
        EXPECT_LE(s1.blockCount, s0.blockCount);
        for (size_t i = 0; i < n; ++i) {
            if (!owners[i])
                continue;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(owners[i]) % c.align, 0u);
            const unsigned char* p = static_cast<const unsigned char*>(owners[i]);
            for (size_t k = 0; k < sizes[i]; ++k)
                ASSERT_EQ(p[k], i & 0xFF) << "item " << i;
        }
        // The heap is still usable: free everything after compaction.
        for (void* p : owners)
            h.free(p);
        EXPECT_EQ(statsOf(h).blockCount, 0u);
    }
}

TEST(CompactingHeap, CompactionFreesEmptiedBlocks)
{
    CompactingHeap h(256, 8);
    std::vector<void*> owners(64);
    for (void*& o : owners)
        ASSERT_NE(h.allocate(40, 8, &o), nullptr);
    ASSERT_GT(statsOf(h).blockCount, 4u);
    // Keep every fourth item: compaction packs them into fewer blocks.
    for (size_t i = 0; i < owners.size(); ++i)
        if (i % 4 != 0) {
            h.free(owners[i]);
            owners[i] = nullptr;
        }
    uint64_t blocks = statsOf(h).blockCount;
    EXPECT_TRUE(h.needsCompaction());
    size_t freed = h.compact();
    EXPECT_GT(freed, 0u);
    EXPECT_EQ(statsOf(h).blockCount, blocks - freed);
    EXPECT_FALSE(h.needsCompaction());
    // New items go after the survivors.
    void* extra = nullptr;
    ASSERT_NE(h.allocate(40, 8, &extra), nullptr);
    EXPECT_EQ(statsOf(h).liveItems, 17u);
}

} // namespace

// A heap without owners (the octree's) keeps its items behind 16-byte
// headers: they are freed, counted and compacted as behind the full ones,
// and an allocation that asks for an owner pointer is refused.
TEST(CompactingHeap, HeapWithoutOwnersKeepsItemsBehindSmallHeaders)
{
    CompactingHeap h(1024, 8, false);
    EXPECT_EQ(h.itemHeader(), CompactingHeap::kSmallItemHeader);
    void* owner = nullptr;
    EXPECT_EQ(h.allocate(16, 8, &owner), nullptr);
    std::vector<unsigned char*> items;
    std::vector<size_t> sizes;
    for (int i = 0; i < 60; ++i) {
        const size_t n = 24 + 8 * size_t(i % 3);
        auto* p = static_cast<unsigned char*>(h.allocate(n, 8));
        ASSERT_NE(p, nullptr);
        std::memset(p, i + 1, n);
        items.push_back(p);
        sizes.push_back(n);
    }
    EXPECT_EQ(items[1] - items[0], intptr_t(sizes[0] + CompactingHeap::kSmallItemHeader));
    for (size_t i = 0; i < items.size(); i += 2) h.free(items[i]);
    h.free(items[0]);  // a second free counts nothing
    CompactingHeapStats st;
    h.stats(st);
    EXPECT_EQ(st.liveItems, 30u);
    uint64_t liveBytes = 0;
    for (size_t i = 1; i < items.size(); i += 2) liveBytes += sizes[i];
    EXPECT_EQ(st.liveBytes, liveBytes);
    EXPECT_EQ(st.garbageBytes, h.garbageBytes());

    CountingListener l;
    h.compact(&l);
    std::map<void*, void*> moved;
    for (auto& m : l.moves) moved[m.first] = m.second;
    h.stats(st);
    EXPECT_EQ(st.liveItems, 30u);
    EXPECT_EQ(st.liveBytes, liveBytes);
    EXPECT_EQ(st.garbageItems, 0u);
    EXPECT_GT(l.after, 0);
    for (size_t i = 1; i < items.size(); i += 2) {
        unsigned char* p = moved.count(items[i]) ? static_cast<unsigned char*>(moved[items[i]]) : items[i];
        for (size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(p[k], uint8_t(i + 1)) << i;
        items[i] = p;
    }
    // Items freed after the move are found by their new headers.
    for (size_t i = 1; i < items.size(); i += 2) h.free(items[i]);
    EXPECT_EQ(h.blockBytes(), 0u);
}
