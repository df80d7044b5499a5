// Zeroed arrays of mesh data (vertex map rows, polygon records): calloc'ed,
// and when an array spans whole 2 MiB pages the kernel is asked to back those
// pages with huge pages before anything touches them, so the first writes
// fault the array in 2 MiB at a time instead of 4 KiB (a mesh of a million
// triangles fills arrays of tens of megabytes at once). Only a hint: where the
// system declines, nothing changes. Freed with std::free.
#pragma once

#include <cstddef>

// count x size zeroed bytes, or null (out of memory, or the product overflows).
void* callocLarge(size_t count, size_t size);
