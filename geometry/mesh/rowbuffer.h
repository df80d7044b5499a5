// Scratch storage for one row of a vertex map: on the stack for the usual
// dimensions, on the heap for wider rows, so no dimension is too large.
#pragma once

#include <cstddef>
#include <new>

template <class T>
class RowBuffer {
public:
    explicit RowBuffer(size_t n)
    {
        if (n > kLocal) {
            heap = new (std::nothrow) T[n]();
            ptr = heap;
        }
        else {
            for (size_t i = 0; i < kLocal; ++i)
                local[i] = T();
            ptr = local;
        }
        size = ptr ? n : 0;
    }
    ~RowBuffer() { delete[] heap; }
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;

    // False only when a wide row could not be allocated.
    bool ok() const { return ptr != nullptr; }
    T* data() { return ptr; }
    T& operator[](size_t i) { return ptr[i]; }
    void clear()
    {
        for (size_t i = 0; i < size; ++i)
            ptr[i] = T();
    }

private:
    static constexpr size_t kLocal = 32;
    T local[kLocal];
    T* heap = nullptr;
    T* ptr = nullptr;
    size_t size = 0;
};
