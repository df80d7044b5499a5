// Positions by pointer, as the surface binding of an object source finds
// the record that a shape's surface came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Positions by pointer: pairs added in order, found again through buckets
// of the pointer's value after a rebuild.
class PointerIndex {
public:
    struct Pair {
        uint64_t pointer;
        uint64_t position;
    };
    // Appends a pair; the buckets drop until the next rebuild.
    void add(const void* pointer, uint64_t position);
    // Buckets of the pairs in order, a quarter as many as pairs (at least
    // one); each bucket with more than one pair sorted by pointer.
    void rebuild();
    void clearBuckets();
    // The position of the first pair of the pointer; -1 when it has none
    // or the index is not built.
    int64_t find(const void* pointer) const;
    size_t total() const { return totalCount; }
    size_t bucketCount() const { return buckets.size(); }

private:
    size_t bucketOf(uint64_t pointer) const { return size_t((pointer / 8 / divisor) % buckets.size()); }
    std::vector<Pair> pairs;
    std::vector<std::vector<uint32_t>> buckets;  // indices into pairs
    uint64_t divisor = 16;
    size_t totalCount = 0;
};
