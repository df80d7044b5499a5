#include "core/sort.h"

#include "core/strings.h"

namespace {

const unsigned kNameKeyRanges = 32;  // the name and key sorts
const unsigned kPointerRanges = 31;  // sortWithCompare and sortPointers
const unsigned kMaxRanges = 32;

// 1-based view of an array, so the routines read as their description
// without forming a pointer before the array.
template <class T>
struct OneBased {
    T* p;
    T& operator[](size_t i) const { return p[i - 1]; }
};

template <class T>
inline void swapElems(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}

// Heapsort of a[1..n].
template <class T, class Less>
void heapSort1(OneBased<T> a, size_t n, const Less& less)
{
    if (n < 2)
        return;
    size_t l = (n >> 1) + 1;
    size_t ir = n;
    for (;;) {
        T rra;
        if (l > 1) {
            rra = a[--l];
        }
        else {
            rra = a[ir];
            a[ir] = a[1];
            if (--ir == 1) {
                a[1] = rra;
                break;
            }
        }
        size_t i = l;
        size_t j = l + l;
        while (j <= ir) {
            if (j < ir && less(a[j], a[j + 1]))
                ++j;
            if (less(rra, a[j])) {
                a[i] = a[j];
                i = j;
                j <<= 1;
            }
            else {
                break;
            }
        }
        a[i] = rra;
    }
}

template <class T, class Less>
void heapSort(T* arr, size_t n, const Less& less)
{
    if (n < 2)
        return;
    heapSort1(OneBased<T>{arr}, n, less);
}

// Quicksort of arr[0..n-1], described with 1-based positions l..r.
template <class T, class Less>
void quickSort(T* arr, size_t n, const Less& less, unsigned maxRanges)
{
    if (n < 2)
        return;
    if (maxRanges > kMaxRanges)
        maxRanges = kMaxRanges;
    OneBased<T> a{arr};
    size_t stack[2 * kMaxRanges];
    unsigned pending = 0;
    size_t l = 1, r = n;
    // The smaller part is always sorted first, so the stack of pending ranges
    // stays shallow even when every pivot lands at the end of its range and
    // the work grows with n squared. A budget of elements partitioned, a few
    // times n log n, hands such a run to the heapsort as well.
    size_t log2n = 1;
    while (log2n < 63 && (size_t(1) << log2n) < n)
        ++log2n;
    const size_t budget = 3 * n * log2n;
    size_t partitioned = 0;
    for (;;) {
        if (r - l < 7) {
            for (size_t j = l + 1; j <= r; ++j) {
                T v = a[j];
                size_t i = j;
                while (i > l && less(v, a[i - 1])) {
                    a[i] = a[i - 1];
                    --i;
                }
                a[i] = v;
            }
            if (pending == 0)
                return;
            --pending;
            l = stack[2 * pending];
            r = stack[2 * pending + 1];
            continue;
        }
        partitioned += r - l + 1;
        if (partitioned > budget) {
            heapSort(arr, n, less);
            return;
        }
        size_t k = (l + r) >> 1;
        swapElems(a[k], a[l + 1]);
        if (less(a[r], a[l]))
            swapElems(a[l], a[r]);
        if (less(a[r], a[l + 1]))
            swapElems(a[l + 1], a[r]);
        if (less(a[l + 1], a[l]))
            swapElems(a[l], a[l + 1]);
        // a[l] <= pivot <= a[r] now bound both scans.
        size_t i = l + 1, j = r;
        T pivot = a[l + 1];
        for (;;) {
            do
                ++i;
            while (less(a[i], pivot));
            do
                --j;
            while (less(pivot, a[j]));
            if (j < i)
                break;
            swapElems(a[i], a[j]);
        }
        a[l + 1] = a[j];
        a[j] = pivot;
        if (pending >= maxRanges) {
            heapSort(arr, n, less);
            return;
        }
        // Push the larger part, go on with the smaller one.
        if (r - i + 1 >= j - l) {
            stack[2 * pending] = i;
            stack[2 * pending + 1] = r;
            r = j - 1;
        }
        else {
            stack[2 * pending] = l;
            stack[2 * pending + 1] = j - 1;
            l = i;
        }
        ++pending;
    }
}

struct NameLess {
    bool operator()(const NamedRecord* a, const NamedRecord* b) const
    {
        return compareStrings(a->name, b->name) < 0;
    }
};

struct KeyLess {
    bool operator()(const KeyedRecord& a, const KeyedRecord& b) const { return a.key < b.key; }
};

struct FnLess {
    PointerCompareFn fn;
    bool operator()(void* a, void* b) const { return fn(a, b) < 0; }
};

struct U64Less {
    bool operator()(uint64_t a, uint64_t b) const { return a < b; }
};

struct IndexLess {
    const IndexComparator* c;
    bool operator()(uint64_t a, uint64_t b) const { return c->less(a, b); }
};

struct ObjLess {
    const PointerComparator* c;
    bool operator()(void* a, void* b) const { return c->less(a, b); }
};

} // namespace

void sortByName(NamedRecord** records, size_t n)
{
    if (records)
        quickSort(records, n, NameLess(), kNameKeyRanges);
}

void heapSortByName(NamedRecord** records, size_t n)
{
    if (records)
        heapSort(records, n, NameLess());
}

void sortByKey(KeyedRecord* records, size_t n)
{
    if (records)
        quickSort(records, n, KeyLess(), kNameKeyRanges);
}

void heapSortByKey(KeyedRecord* records, size_t n)
{
    if (records)
        heapSort(records, n, KeyLess());
}

void sortByKeyLimited(KeyedRecord* records, size_t n, unsigned maxPendingRanges)
{
    if (records)
        quickSort(records, n, KeyLess(), maxPendingRanges);
}

void sortWithCompare(void** array, size_t n, PointerCompareFn compare)
{
    if (array && compare)
        quickSort(array, n, FnLess{compare}, kPointerRanges);
}

void sortPointers(void** array, size_t n, const PointerComparator& comparator)
{
    if (array)
        quickSort(array, n, ObjLess{&comparator}, kPointerRanges);
}

void sortU64(uint64_t* values, size_t n)
{
    if (values)
        quickSort(values, n, U64Less(), kPointerRanges);
}

void sortIndices(uint64_t* indices, size_t n, const IndexComparator& comparator)
{
    if (indices)
        quickSort(indices, n, IndexLess{&comparator}, kPointerRanges);
}
