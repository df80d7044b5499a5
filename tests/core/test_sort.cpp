#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/sort.h"

namespace {

// Key patterns that trip up naive quicksorts.
std::vector<uint64_t> pattern(const std::string& kind, size_t n)
{
    std::vector<uint64_t> v(n);
    std::mt19937_64 rng(12345 + n);
    for (size_t i = 0; i < n; ++i) {
        if (kind == "sorted")
            v[i] = i;
        else if (kind == "reversed")
            v[i] = n - i;
        else if (kind == "equal")
            v[i] = 42;
        else if (kind == "organ")
            v[i] = i < n / 2 ? i : n - i;
        else if (kind == "random")
            v[i] = rng();
        else if (kind == "few")
            v[i] = rng() % 3;
        else if (kind == "sawtooth")
            v[i] = i % 17;
        else if (kind == "high")  // above 2^63 mixed with small keys
            v[i] = (i % 2 ? 0x8000000000000000ull : 0) + (rng() % 1000);
    }
    if (kind == "median3killer") {
        // Each median of three picks a near-minimum pivot.
        for (size_t i = 0; i < n; ++i)
            v[i] = (i % 2) ? i : n + i;
    }
    return v;
}

const char* const kKinds[] = {"sorted", "reversed", "equal", "organ", "random",
                              "few", "sawtooth", "high", "median3killer"};
const size_t kSizes[] = {0, 1, 2, 3, 7, 8, 9, 31, 100, 1000, 10007};

void checkKeySort(const std::function<void(KeyedRecord*, size_t)>& sorter, const char* name)
{
    for (const char* kind : kKinds)
        for (size_t n : kSizes) {
            std::vector<uint64_t> keys = pattern(kind, n);
            std::vector<KeyedRecord> recs(n);
            for (size_t i = 0; i < n; ++i)
                recs[i] = {keys[i], i};
            sorter(recs.data(), n);
            std::vector<uint64_t> want = keys;
            std::sort(want.begin(), want.end());
            std::vector<bool> seen(n, false);
            for (size_t i = 0; i < n; ++i) {
                ASSERT_EQ(recs[i].key, want[i]) << name << " " << kind << " n=" << n << " at " << i;
                ASSERT_LT(recs[i].value, n);
                ASSERT_FALSE(seen[recs[i].value]);  // a permutation: nothing lost or doubled
                seen[recs[i].value] = true;
                ASSERT_EQ(keys[recs[i].value], recs[i].key);
            }
        }
}

TEST(Sort, KeySortAdversarialArrays)
{
    checkKeySort(sortByKey, "quick");
}

TEST(Sort, KeyHeapSortAdversarialArrays)
{
    checkKeySort(heapSortByKey, "heap");
}

TEST(Sort, FallbackToHeapSortWhenRangeStackIsFull)
{
    for (unsigned limit : {0u, 1u, 2u, 3u})
        checkKeySort([limit](KeyedRecord* r, size_t n) { sortByKeyLimited(r, n, limit); }, "limited");
}

TEST(Sort, KeysAboveTwoToThe63SortLast)
{
    KeyedRecord r[] = {{0xFFFFFFFFFFFFFFFFull, 0}, {1, 1}, {0x8000000000000000ull, 2}, {0x7FFFFFFFFFFFFFFFull, 3}};
    sortByKey(r, 4);
    EXPECT_EQ(r[0].key, 1u);
    EXPECT_EQ(r[1].key, 0x7FFFFFFFFFFFFFFFull);
    EXPECT_EQ(r[2].key, 0x8000000000000000ull);
    EXPECT_EQ(r[3].key, 0xFFFFFFFFFFFFFFFFull);
}

TEST(Sort, SevenElementsSortedByInsertionKeepEqualOrder)
{
    // Within one insertion run an equal element stops the move, so equal keys
    // keep their order.
    KeyedRecord r[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {3, 5}, {0, 6}};
    sortByKey(r, 7);
    const KeyedRecord want[] = {{0, 6}, {1, 1}, {1, 4}, {2, 3}, {3, 0}, {3, 2}, {3, 5}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(r[i].key, want[i].key);
        EXPECT_EQ(r[i].value, want[i].value);
    }
}

TEST(Sort, NameSortNullFirstThenSignedByteOrder)
{
    std::vector<NamedRecord> recs = {{"beta"}, {nullptr}, {"alpha"}, {"alp"}, {"\xC3\xA9t\xC3\xA9"},
                                     {""},     {"Zulu"},  {"alpha"}, {"b"}};
    std::vector<NamedRecord*> ptrs;
    for (NamedRecord& r : recs)
        ptrs.push_back(&r);
    sortByName(ptrs.data(), ptrs.size());
    // The null and the empty name compare equal and come before every ASCII
    // name. Bytes of 128 and above are negative as signed characters, so such
    // a name sorts even before the empty one (whose NUL counts as 0).
    std::vector<std::string> got;
    for (NamedRecord* p : ptrs)
        got.push_back(p->name ? p->name : "");
    std::vector<std::string> want = {"\xC3\xA9t\xC3\xA9", "", "", "Zulu", "alp", "alpha", "alpha", "b", "beta"};
    EXPECT_EQ(got, want);

    std::vector<NamedRecord*> heap(ptrs.rbegin(), ptrs.rend());
    heapSortByName(heap.data(), heap.size());
    got.clear();
    for (NamedRecord* p : heap)
        got.push_back(p->name ? p->name : "");
    EXPECT_EQ(got, want);
}

TEST(Sort, NameSortLargeRandom)
{
    std::mt19937 rng(7);
    std::vector<std::string> names(5000);
    for (std::string& s : names)
        s = std::to_string(rng() % 700);  // many duplicates, prefixes
    std::vector<NamedRecord> recs;
    for (const std::string& s : names)
        recs.push_back({s.c_str()});
    std::vector<NamedRecord*> ptrs;
    for (NamedRecord& r : recs)
        ptrs.push_back(&r);
    sortByName(ptrs.data(), ptrs.size());
    std::vector<std::string> want = names;
    std::sort(want.begin(), want.end());
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_STREQ(ptrs[i]->name, want[i].c_str());
}

int compareInts(const void* a, const void* b)
{
    int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    return x < y ? -1 : x > y;
}

struct IntComparator : PointerComparator {
    bool less(const void* a, const void* b) const override { return compareInts(a, b) < 0; }
    bool equal(const void* a, const void* b) const override { return compareInts(a, b) == 0; }
};

TEST(Sort, PointerSorts)
{
    for (const char* kind : kKinds)
        for (size_t n : kSizes) {
            std::vector<uint64_t> keys = pattern(kind, n);
            std::vector<int> vals(n);
            for (size_t i = 0; i < n; ++i)
                vals[i] = static_cast<int>(keys[i] % 100000);
            std::vector<void*> a, b;
            for (int& v : vals) {
                a.push_back(&v);
                b.push_back(&v);
            }
            sortWithCompare(a.data(), n, compareInts);
            sortPointers(b.data(), n, IntComparator());
            std::vector<int> want = vals;
            std::sort(want.begin(), want.end());
            for (size_t i = 0; i < n; ++i) {
                ASSERT_EQ(*static_cast<int*>(a[i]), want[i]) << kind << " " << n;
                ASSERT_EQ(*static_cast<int*>(b[i]), want[i]) << kind << " " << n;
            }
        }
    sortWithCompare(nullptr, 5, compareInts);  // no array: nothing
}

// Comparator calls of one sort, counted.
size_t gCompares = 0;

int countedCompareInts(const void* a, const void* b)
{
    ++gCompares;
    return compareInts(a, b);
}

// The bound of the O(n log n) promise, with room for the quicksort's own
// constant and a heapsort after it.
size_t compareBound(size_t n)
{
    size_t log2n = 1;
    while ((size_t(1) << log2n) < n)
        ++log2n;
    return 8 * n * log2n;
}

// McIlroy's adversary ("A Killer Adversary for Quicksort"): values are fixed
// only when a comparison needs them, always so that the pivot candidate
// comes out small, which drives any quicksort to its worst case. Its answers
// stay consistent with one order, so the result must still be sorted.
struct Adversary {
    std::vector<int> value;  // per element; `gas` while not yet fixed
    int gas = 0, solid = 0, candidate = 0;
};
Adversary* gAdversary = nullptr;

int adversaryCompare(const void* a, const void* b)
{
    ++gCompares;
    Adversary& g = *gAdversary;
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    if (g.value[size_t(x)] == g.gas && g.value[size_t(y)] == g.gas)
        g.value[size_t(x == g.candidate ? x : y)] = g.solid++;
    if (g.value[size_t(x)] == g.gas)
        g.candidate = x;
    else if (g.value[size_t(y)] == g.gas)
        g.candidate = y;
    return g.value[size_t(x)] - g.value[size_t(y)];
}

// The promise of core/sort.h: whatever the input, a sort by comparator stays
// within O(n log n) comparator calls, including inputs built against the
// pivot rule.
TEST(Sort, ComparatorCallsStayWithinNLogN)
{
    const size_t n = 20000;
    for (const char* kind : kKinds) {
        std::vector<uint64_t> keys = pattern(kind, n);
        std::vector<int> vals(n);
        std::vector<void*> ptrs;
        for (size_t i = 0; i < n; ++i)
            vals[i] = static_cast<int>(keys[i] % 100000);
        for (int& v : vals)
            ptrs.push_back(&v);
        gCompares = 0;
        sortWithCompare(ptrs.data(), n, countedCompareInts);
        EXPECT_LE(gCompares, compareBound(n)) << kind;
        for (size_t i = 1; i < n; ++i)
            ASSERT_LE(*static_cast<int*>(ptrs[i - 1]), *static_cast<int*>(ptrs[i])) << kind;
    }

    Adversary adversary;
    adversary.gas = int(n) - 1;
    adversary.value.assign(n, adversary.gas);
    gAdversary = &adversary;
    std::vector<int> index(n);
    std::vector<void*> ptrs;
    for (size_t i = 0; i < n; ++i) {
        index[i] = int(i);
        ptrs.push_back(&index[i]);
    }
    gCompares = 0;
    sortWithCompare(ptrs.data(), n, adversaryCompare);
    EXPECT_LE(gCompares, compareBound(n)) << "adversary";
    for (size_t i = 1; i < n; ++i)
        ASSERT_LE(adversary.value[size_t(*static_cast<int*>(ptrs[i - 1]))],
                  adversary.value[size_t(*static_cast<int*>(ptrs[i]))]);
    gAdversary = nullptr;

    // The values the adversary settled on, as a plain input: the same bound.
    std::vector<void*> replay;
    for (int& v : adversary.value)
        replay.push_back(&v);
    gCompares = 0;
    sortWithCompare(replay.data(), n, countedCompareInts);
    EXPECT_LE(gCompares, compareBound(n)) << "replayed adversary input";
}

} // namespace
