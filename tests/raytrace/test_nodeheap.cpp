// Placement of the octree's node storage: allocation lanes of the compacting
// heap (a lane never reuses a block that was freed under it; its own thread
// allocates in its current block without the lock) and the large
// blocks that pools carve from huge-page chunks (zero-filled, reusable, every
// byte writable). Freed chunk memory is poisoned under AddressSanitizer, so a
// stale block pointer fails these tests there.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "core/compactingheap.h"
#include "core/pool.h"

namespace {

TEST(NodeHeapLanes, EachLaneFillsBlocksOfItsOwn)
{
    CompactingHeap h(65536, 8);
    ASSERT_TRUE(h.setLanes(2));
    std::vector<char*> a, b;
    for (int i = 0; i < 3000; ++i) {
        a.push_back(static_cast<char*>(h.allocateInLane(0, 100)));
        b.push_back(static_cast<char*>(h.allocateInLane(1, 100)));
        ASSERT_NE(a.back(), nullptr);
        ASSERT_NE(b.back(), nullptr);
        std::memset(a.back(), 0x11, 100);
        std::memset(b.back(), 0x22, 100);
    }
    // Consecutive items of one lane follow each other except where a lane
    // moved on to a new block: about one break per 64 KB of items.
    for (const auto* v : {&a, &b}) {
        int breaks = 0;
        for (size_t i = 1; i < v->size(); ++i) {
            intptr_t d = (*v)[i] - (*v)[i - 1];
            breaks += !(d > 0 && d <= 100 + int(CompactingHeap::kItemHeader) + 8);
        }
        EXPECT_LE(breaks, 3000 * 140 / 65000 + 1);
    }
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i][99], 0x11);
        EXPECT_EQ(b[i][0], 0x22);
    }
}

TEST(NodeHeapLanes, FreedAndCompactedBlocksLeaveTheLane)
{
    CompactingHeap h(4096, 8);
    ASSERT_TRUE(h.setLanes(3));
    // Lane 2's items all go: the lane keeps its block (its thread may be
    // placing an item there) and fills it on.
    std::vector<void*> items;
    for (int i = 0; i < 10; ++i) items.push_back(h.allocateInLane(2, 64));
    for (void* p : items) h.free(p);
    void* again = h.tryAllocateInLane(2, 64);
    ASSERT_NE(again, nullptr);
    std::memset(again, 1, 64);

    // Compaction frees blocks; the lanes go on allocating in live blocks.
    std::vector<void*> keep(200, nullptr);
    for (int i = 0; i < 200; ++i) {
        void* p = h.allocateInLane(size_t(i % 3), 48, 8, &keep[size_t(i)]);
        ASSERT_NE(p, nullptr);
        std::memset(p, i & 0xFF, 48);
    }
    for (int i = 0; i < 200; i += 2) {
        h.free(keep[size_t(i)]);
        keep[size_t(i)] = nullptr;
    }
    EXPECT_GT(h.compact(), 0u);
    for (int i = 1; i < 200; i += 2)
        EXPECT_EQ(static_cast<unsigned char*>(keep[size_t(i)])[47], i & 0xFF) << i;
    for (size_t lane = 0; lane < 4; ++lane) {
        void* p = h.allocateInLane(lane, 48);
        ASSERT_NE(p, nullptr);
        std::memset(p, 7, 48);
    }
    h.clear();
    void* p = h.allocateInLane(1, 48);
    ASSERT_NE(p, nullptr);
    std::memset(p, 7, 48);
    // Lanes can be dropped; allocation goes on as before.
    ASSERT_TRUE(h.setLanes(0));
    EXPECT_NE(h.allocateInLane(1, 48), nullptr);
}

// The octree's builders: each thread allocates through its own lane without
// the lock and falls back to the locked path when its block is full, while
// another thread frees their items under the lock, blocks that are some
// lane's current one among them. No item overlaps another or loses its
// bytes, and once every item is freed and the lanes are dropped, the heap
// holds no block and counts no item bytes.
TEST(NodeHeapLanes, LockFreeLaneAllocationsMeetLockedFrees)
{
    CompactingHeap h(4096, 8);
    const int kThreads = 4, kItems = 4000;
    ASSERT_TRUE(h.setLanes(kThreads));
    std::mutex heapLock, queueLock;
    struct Item {
        unsigned char* p;
        size_t size;
        unsigned char mark;
    };
    std::deque<Item> toFree;
    std::vector<std::vector<Item>> kept(kThreads);
    std::atomic<int> running{kThreads};
    std::atomic<int> failures{0};
    auto intact = [](const Item& it) {
        for (size_t k = 0; k < it.size; ++k)
            if (it.p[k] != it.mark) return false;
        return true;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 rng(unsigned(t + 1));
            for (int i = 0; i < kItems; ++i) {
                const size_t size = 8 + rng() % 240;
                void* p = h.tryAllocateInLane(size_t(t), size, 8);
                if (!p) {
                    std::lock_guard<std::mutex> g(heapLock);
                    p = h.allocateInLane(size_t(t), size, 8);
                }
                if (!p) {
                    ++failures;
                    break;
                }
                const Item it{static_cast<unsigned char*>(p), size, static_cast<unsigned char>(t * 50 + i % 50 + 1)};
                std::memset(it.p, it.mark, size);
                if (i % 3 == 0) {
                    kept[size_t(t)].push_back(it);
                } else {
                    std::lock_guard<std::mutex> g(queueLock);
                    toFree.push_back(it);
                }
            }
            --running;
        });
    std::thread freer([&] {
        for (;;) {
            const bool last = running.load() == 0;
            std::deque<Item> batch;
            {
                std::lock_guard<std::mutex> g(queueLock);
                batch.swap(toFree);
            }
            for (const Item& it : batch) {
                if (!intact(it)) ++failures;
                std::lock_guard<std::mutex> g(heapLock);
                h.free(it.p);
            }
            if (last && batch.empty()) return;
            std::this_thread::yield();
        }
    });
    for (auto& th : threads) th.join();
    freer.join();
    EXPECT_EQ(failures.load(), 0);
    for (const auto& v : kept)
        for (const Item& it : v) {
            EXPECT_TRUE(intact(it));
            h.free(it.p);
        }
    ASSERT_TRUE(h.setLanes(0));
    EXPECT_EQ(h.blockBytes(), 0u);
    EXPECT_EQ(h.itemBytes(), 0u);
    EXPECT_EQ(h.garbageBytes(), 0u);
}

TEST(NodeHeapLanes, OversizedItemsKeepTheLaneBlock)
{
    CompactingHeap h(4096, 8);
    ASSERT_TRUE(h.setLanes(1));
    char* small = static_cast<char*>(h.allocateInLane(0, 64));
    // Larger than a block, and larger than a huge-page chunk.
    for (size_t big : {size_t(100000), size_t(3) << 20}) {
        char* p = static_cast<char*>(h.allocateInLane(0, big));
        ASSERT_NE(p, nullptr);
        p[0] = 1;
        p[big - 1] = 2;
        char* next = static_cast<char*>(h.allocateInLane(0, 64));
        EXPECT_EQ(next - small, 64 + intptr_t(CompactingHeap::kItemHeader)) << big;
        small = next;
        h.free(p);
    }
}

// Pools with 64 KB blocks and more take them from the chunks: each block is
// zero at first and again after the pool was cleared and refilled.
TEST(NodeHeapBlocks, LargePoolBlocksAreZeroAndReused)
{
    MultiAllocator<char> pool(65536, 65536, 8);
    for (int round = 0; round < 3; ++round) {
        std::vector<char*> blocks;
        for (int i = 0; i < 70; ++i) {  // past two chunks
            char* p = pool.alloc(65536);
            ASSERT_NE(p, nullptr);
            for (size_t k = 0; k < 65536; k += 4096) ASSERT_EQ(p[k], 0);
            ASSERT_EQ(p[65535], 0);
            std::memset(p, 0x5A, 65536);
            blocks.push_back(p);
        }
        EXPECT_GE(pool.usedBytes(), 70u * 65536u);
        pool.clear();
    }
    // Typed pools with large blocks too.
    struct Rec {
        double a[4];
    };
    MultiAllocator<Rec> recs(8192, 8192, 8);
    Rec* r = recs.alloc(8192);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[8191].a[3], 0.0);
    r[8191].a[3] = 1.0;
}

// Blocks of many heaps interleave in the chunks; freeing one heap's blocks
// leaves the others' intact.
TEST(NodeHeapBlocks, HeapsShareChunksSafely)
{
    std::vector<CompactingHeap*> heaps;
    std::vector<std::vector<unsigned char*>> items(6);
    for (int i = 0; i < 6; ++i) heaps.push_back(new CompactingHeap(65536, 8));
    for (int k = 0; k < 400; ++k)
        for (int i = 0; i < 6; ++i) {
            auto* p = static_cast<unsigned char*>(heaps[size_t(i)]->allocate(1000));
            ASSERT_NE(p, nullptr);
            std::memset(p, i + 1, 1000);
            items[size_t(i)].push_back(p);
        }
    for (int i = 0; i < 6; i += 2) {
        delete heaps[size_t(i)];
        heaps[size_t(i)] = nullptr;
    }
    // New blocks go into the freed room; the survivors keep their bytes.
    CompactingHeap fresh(65536, 8);
    for (int k = 0; k < 1200; ++k) {
        auto* p = static_cast<unsigned char*>(fresh.allocate(1000));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xEE, 1000);
    }
    for (int i = 1; i < 6; i += 2)
        for (unsigned char* p : items[size_t(i)]) {
            ASSERT_EQ(p[0], i + 1);
            ASSERT_EQ(p[999], i + 1);
        }
    for (CompactingHeap* h : heaps) delete h;
}

}  // namespace
