// Block memory shared by the pools (core/pool.cpp) and the compacting heap
// (core/compactingheap.cpp). Private to those two files.
#pragma once

#include <cstddef>

// Block memory of `bytes`, aligned to `alignment` (a power of two): blocks of
// 64 KB and more from the huge-page chunks, smaller ones from malloc. Null
// when out of memory. When zero is given, *zero tells whether the block is
// known to hold only zero bytes (fresh pages nobody wrote); else the caller
// clears what it needs.
void* poolBlockAlloc(size_t bytes, size_t alignment, bool* zero = nullptr);
// Gives back a block with the size and alignment it was asked with.
void poolBlockFree(void* p, size_t bytes, size_t alignment);

// The smallest power of two not below v (1 for 0).
inline size_t poolRoundPow2(size_t v)
{
    size_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
