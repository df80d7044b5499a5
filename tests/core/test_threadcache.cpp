// The shared per-thread cache: block size, per-thread parts, entry callbacks
// and list upkeep.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/threadcache.h"

namespace {

// Stands in for a real cache user: it reports a size the test can change between allocations and
// logs the index of each callback in call order, so a test can compare both which threads were
// visited and in what sequence.
struct Entry : sst_cache_entry {
    explicit Entry(size_t n) : need(n) {}
    size_t bytesPerThread() override { return need; }
    void prepareThreadSlot(int32_t i) override { prepared.push_back(i); }
    void resetThreadSlot(int32_t i) override { resets.push_back(i); }
    size_t need;
    std::vector<int32_t> prepared, resets;
};

// Follows only the next links from the head, so a wrong tail would go unnoticed here; tests that
// care about the tail check it directly.
std::vector<const dlistable*> order(const SharedThreadCache& c, int32_t list)
{
    std::vector<const dlistable*> v;
    for (const dlistable* e = c.entries(list).head; e; e = e->next) v.push_back(e);
    return v;
}

TEST(SharedThreadCache, NoBlockWithoutBytes)
{
    SharedThreadCache cache;
    EXPECT_TRUE(cache.allocate(8));
    EXPECT_EQ(nullptr, cache.block());
    Entry none(0);
    cache.add(&none);
    // With a largest request of 0 there is nothing to allocate, which counts as success: the block
    // stays null, threadSlot gives null and prepareThreadSlot is not called.
    EXPECT_TRUE(cache.allocate(8));
    EXPECT_EQ(nullptr, cache.block());
    EXPECT_EQ(nullptr, none.threadSlot(0));
    EXPECT_TRUE(none.prepared.empty());
}

TEST(SharedThreadCache, BlockHoldsThreadsTimesLargestAndCallsEntries)
{
    SharedThreadCache cache;
    Entry small(16), wide1(64), wide2(64), zero(0);
    for (Entry* e : {&small, &wide1, &wide2}) ASSERT_TRUE(cache.add(e));
    ASSERT_TRUE(cache.add(&zero, 1));
    // Valid list indexes end at listCount - 1, so listCount itself is the first one refused.
    EXPECT_FALSE(cache.add(&zero, SharedThreadCache::listCount));
    EXPECT_FALSE(cache.add(nullptr));

    ASSERT_TRUE(cache.allocate(3));
    ASSERT_NE(nullptr, cache.block());
    // Sizes are not summed, because all entries overlay the same bytes: 3 threads times the
    // largest request, 64, gives 192.
    EXPECT_EQ(192u, cache.blockSize());
    EXPECT_EQ(16u, small.slotSize());
    for (Entry* e : {&small, &wide1, &wide2}) {
        EXPECT_EQ(cache.block(), e->block);
        EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), e->prepared);
        // The stride is the largest size for every entry, so small's part for thread 2 starts at
        // 128 although its own slotSize is 16.
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(cache.block() + 64 * i, e->threadSlot(i)) << i;
        EXPECT_EQ(nullptr, e->threadSlot(3));
        EXPECT_EQ(nullptr, e->threadSlot(-1));
    }
    // Only the last entry of the largest size is reset.
    EXPECT_TRUE(small.resets.empty());
    EXPECT_TRUE(wide1.resets.empty());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), wide2.resets);
}

TEST(SharedThreadCache, ReallocateReplacesAndReleaseClears)
{
    SharedThreadCache cache;
    Entry a(24), b(40);
    cache.add(&a);
    cache.add(&b);
    ASSERT_TRUE(cache.allocate(2));
    EXPECT_EQ(80u, cache.blockSize());
    b.need = 8;  // sizes are asked again at every allocation
    ASSERT_TRUE(cache.allocate(5));
    // With b down to 8, a's 24 is now the largest: 5 * 24 = 120.
    EXPECT_EQ(120u, cache.blockSize());
    EXPECT_EQ(cache.block(), b.block);
    EXPECT_EQ(cache.block() + 4 * 24, b.threadSlot(4));
    // These come from the second allocation alone; in the first, b was the largest and took the
    // resets.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4}), a.resets);

    cache.release();
    EXPECT_EQ(nullptr, cache.block());
    EXPECT_EQ(nullptr, a.block);
    EXPECT_EQ(nullptr, b.threadSlot(0));
}

TEST(SharedThreadCache, ImpossibleBlockFailsWithoutOne)
{
    SharedThreadCache cache;
    // Four times this size exceeds what size_t can hold, so the total cannot be represented.
    Entry huge(SIZE_MAX / 2);
    cache.add(&huge);
    EXPECT_FALSE(cache.allocate(4));
    EXPECT_EQ(nullptr, cache.block());
    EXPECT_EQ(nullptr, huge.block);
    EXPECT_FALSE(cache.allocate(-1));
}

TEST(SharedThreadCache, DestroyedEntriesLeaveTheirList)
{
    SharedThreadCache cache;
    Entry first(8), last(8);
    // Held on the heap so it can be destroyed while both neighbours are still linked.
    auto middle = std::make_unique<Entry>(4);
    cache.add(&first);
    cache.add(middle.get());
    cache.add(&last);
    middle.reset();
    EXPECT_EQ((std::vector<const dlistable*>{&first, &last}), order(cache, 0));
    last.unlink();
    first.unlink();
    EXPECT_EQ(nullptr, cache.entries(0).head);
    EXPECT_EQ(nullptr, cache.entries(0).tail);
    // Adding again moves an entry between lists instead of linking it twice.
    cache.add(&first, 0);
    cache.add(&first, 2);
    EXPECT_TRUE(order(cache, 0).empty());
    EXPECT_EQ((std::vector<const dlistable*>{&first}), order(cache, 2));
    ASSERT_TRUE(cache.allocate(2));
    // Only first is still linked, and on list 2, so sizing looks beyond list 0: 2 * 8 = 16.
    EXPECT_EQ(16u, cache.blockSize());
}

// Each render thread writes and reads back every entry's part for its own
// index; a part reaching into another thread's bytes shows up as a wrong
// value here and as a data race under the thread sanitizer.
TEST(SharedThreadCache, ThreadsNeverShareBytes)
{
    SharedThreadCache cache;
    std::vector<std::unique_ptr<Entry>> entries;
    for (size_t n : {size_t(24), size_t(200), size_t(8), size_t(96)}) {
        entries.push_back(std::make_unique<Entry>(n));
        cache.add(entries.back().get());
    }
    const int32_t threads = 6;
    ASSERT_TRUE(cache.allocate(threads));
    std::vector<std::thread> workers;
    // One counter per worker, so counting needs no lock; they are read only after the joins.
    std::vector<int> bad(threads, 0);
    for (int32_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round)
                for (auto& e : entries) {
                    uint8_t* p = e->threadSlot(t);
                    // Entries overlay each other within one thread's part, so each is checked
                    // before the next overwrites it. Values 1 to 6 differ per thread and are never
                    // zero.
                    std::memset(p, t + 1, e->slotSize());
                    for (size_t i = 0; i < e->slotSize(); ++i) bad[t] += p[i] != t + 1;
                }
        });
    for (auto& w : workers) w.join();
    for (int32_t t = 0; t < threads; ++t) EXPECT_EQ(0, bad[t]) << t;
    for (auto& e : entries)
        for (int32_t t = 0; t < threads; ++t) {
            EXPECT_GE(e->threadSlot(t), cache.block());
            // Equality is allowed: for the 200-byte entry, thread 5 ends at 5 * 200 + 200 = 1200,
            // exactly the block size.
            EXPECT_LE(e->threadSlot(t) + e->slotSize(), cache.block() + cache.blockSize());
        }
}

}  // namespace
