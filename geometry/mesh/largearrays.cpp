#include "geometry/mesh/largearrays.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

void* callocLarge(size_t count, size_t size)
{
    void* p = std::calloc(count, size);
#ifdef MADV_HUGEPAGE
    // Arrays below a few huge pages gain nothing worth the call.
    constexpr uintptr_t huge = uintptr_t(1) << 21;
    if (p && size && count >= (huge * 2) / size) {
        const uintptr_t start = (reinterpret_cast<uintptr_t>(p) + huge - 1) & ~(huge - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + count * size) & ~(huge - 1);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
#endif
    return p;
}
