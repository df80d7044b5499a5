// Growable arrays of pointers, plain and sorted: the container helpers of the
// mesh tables, the object sources and the shader compile cache.
//
// The arrays own their slot storage (malloc), never the pointees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

template <class T>
class PtrArray {
public:
    PtrArray() = default;
    ~PtrArray() { std::free(items); }
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;

    // Doubles the capacity (to at least 2) when the count has reached it;
    // false only when the storage could not grow.
    bool growIfFull()
    {
        if (count < capacity)
            return true;
        size_t n = capacity * 2 < 2 ? 2 : capacity * 2;
        if (n > SIZE_MAX / sizeof(T*))
            return false;
        T** p = static_cast<T**>(std::realloc(items, n * sizeof(T*)));
        if (!p)
            return false;
        items = p;
        capacity = n;
        return true;
    }
    bool append(T* item) { return insertAt(count, item); }
    bool insertAt(size_t pos, T* item)
    {
        if (pos > count || !growIfFull())
            return false;
        std::memmove(items + pos + 1, items + pos, (count - pos) * sizeof(T*));
        items[pos] = item;
        ++count;
        return true;
    }
    void removeAt(size_t pos)
    {
        if (pos >= count)
            return;
        std::memmove(items + pos, items + pos + 1, (count - pos - 1) * sizeof(T*));
        --count;
    }
    void clear() { count = 0; }
    T* operator[](size_t i) const { return items[i]; }

    T** items = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};

// Pointers kept in ascending order of Compare (a functor answering negative,
// zero or positive for two elements).
template <class T, class Compare>
class SortedPtrArray : public PtrArray<T> {
public:
    // Position of an element equal to e, or -1.
    int64_t find(const T* e) const
    {
        size_t lo = 0, hi = this->count;
        Compare cmp;
        while (lo < hi) {
            size_t mid = lo + (hi - lo) / 2;
            int c = cmp(this->items[mid], e);
            if (c == 0)
                return int64_t(mid);
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return -1;
    }
    // The first position whose element is not below e.
    size_t lowerBound(const T* e) const
    {
        size_t lo = 0, hi = this->count;
        Compare cmp;
        while (lo < hi) {
            size_t mid = lo + (hi - lo) / 2;
            if (cmp(this->items[mid], e) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    bool insertSorted(T* e) { return this->insertAt(lowerBound(e), e); }
};
