#include "engine/script/stackguard.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>

namespace {

// The lowest usable stack address of this thread plus the reserve; 0 until
// asked, 1 when the bounds cannot be read (then no check is made).
thread_local uintptr_t stackFloor = 0;

uintptr_t findFloor()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 1;
    void* low = nullptr;
    size_t size = 0;
    int r = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (r != 0 || !low || size == 0) return 1;
    // Room for one more level and for the error report that follows; a
    // quarter of a small stack.
    size_t reserve = 512 * 1024;
    if (reserve > size / 4) reserve = size / 4;
    return reinterpret_cast<uintptr_t>(low) + reserve;
}

}  // namespace

bool scriptStackLow()
{
    if (stackFloor == 0) stackFloor = findFloor();
    if (stackFloor == 1) return false;
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < stackFloor;
}
