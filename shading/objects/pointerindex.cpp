/*
 * Collects pointer/position pairs and looks them up through hashed buckets; add drops the buckets,
 * so rebuild must run after the last add or find answers -1 for every pointer.
 */
#include "shading/objects/pointerindex.h"

#include <algorithm>

void PointerIndex::add(const void* pointer, uint64_t position)
{
    pairs.push_back(Pair{uint64_t(uintptr_t(pointer)), position});
    clearBuckets();
}

void PointerIndex::clearBuckets()
{
    buckets.clear();
    totalCount = 0;
}

void PointerIndex::rebuild()
{
    clearBuckets();
    // Buckets hold 32-bit indices, so a larger set stays unbuilt.
    if (pairs.empty() || pairs.size() > UINT32_MAX) return;
    // Ten pairs give 10 / 4 = 2 buckets; three still give one, which keeps bucketOf from dividing
    // by zero.
    buckets.resize(std::max<size_t>(pairs.size() / 4, 1));
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::vector<uint32_t>& b = buckets[bucketOf(pairs[i].pointer)];
        if (b.size() == b.capacity()) b.reserve(std::max<size_t>(2, b.capacity() * 2));
        b.push_back(uint32_t(i));
        ++totalCount;
    }
    // Stable: of equal pointers the first added stays first.
    for (std::vector<uint32_t>& b : buckets)
        if (b.size() > 1)
            std::stable_sort(b.begin(), b.end(),
                             [&](uint32_t x, uint32_t y) { return pairs[x].pointer < pairs[y].pointer; });
}

int64_t PointerIndex::find(const void* pointer) const
{
    if (buckets.empty()) return -1;
    const uint64_t key = uint64_t(uintptr_t(pointer));
    const std::vector<uint32_t>& b = buckets[bucketOf(key)];
    // The first entry not below the key is the earliest added of equal pointers.
    auto it = std::lower_bound(b.begin(), b.end(), key, [&](uint32_t i, uint64_t k) { return pairs[i].pointer < k; });
    return it != b.end() && pairs[*it].pointer == key ? int64_t(pairs[*it].position) : -1;
}
