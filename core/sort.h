// In-place sorting routines that allocate nothing.
//
// One algorithm serves every instance: a quicksort on a fixed stack of pending
// ranges (median-of-three pivot, ranges of at most 7 elements finished by
// straight insertion) that falls back to a heapsort of the whole array when
// that stack would overflow or when its partitions have handled more than
// 3 n log2 n elements, so the worst case stays O(n log n) comparisons. Equal
// elements do not keep their order.
#pragma once

#include <cstddef>
#include <cstdint>

// A record whose first field is a text pointer; a null text sorts as "".
struct NamedRecord {
    const char* name;
};

// A 16-byte record keyed by its first field (unsigned order).
struct KeyedRecord {
    uint64_t key;
    uint64_t value;
};

// Name sort: pointers to records that start with a text pointer, ascending by
// that text in signed-byte order, a shorter prefix first.
void sortByName(NamedRecord** records, size_t n);
void heapSortByName(NamedRecord** records, size_t n);

// Key sort: ascending by the unsigned 64-bit key.
void sortByKey(KeyedRecord* records, size_t n);
void heapSortByKey(KeyedRecord* records, size_t n);

// Pointer array sorted by a compare function (negative, zero or positive).
typedef int (*PointerCompareFn)(const void* a, const void* b);
void sortWithCompare(void** array, size_t n, PointerCompareFn compare);

// Comparator object for sortPointers.
class PointerComparator {
public:
    virtual ~PointerComparator() = default;
    virtual bool less(const void* a, const void* b) const = 0;
    virtual bool equal(const void* a, const void* b) const = 0;
};
void sortPointers(void** array, size_t n, const PointerComparator& comparator);

// Unsigned 64-bit values, ascending.
void sortU64(uint64_t* values, size_t n);

// 64-bit element indices ordered by a comparator object (mesh and vertex-map
// tables sort row and polygon numbers by what they index).
class IndexComparator {
public:
    virtual ~IndexComparator() = default;
    virtual bool less(uint64_t a, uint64_t b) const = 0;
};
void sortIndices(uint64_t* indices, size_t n, const IndexComparator& comparator);

// The key sort with a smaller limit of pending ranges, so that tests can
// reach the heapsort fallback with arrays that fit in memory.
void sortByKeyLimited(KeyedRecord* records, size_t n, unsigned maxPendingRanges);
