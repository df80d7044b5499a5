// The one export of a CPU-tuned core build. Compiled once per core, with its
// build tag (ZORV_CORE_TAG: "vAVX2", "vAVX", "vSSE4", "vFPU", "vFPUd").
#include <dlfcn.h>

#include "abi/libraryhost.h"
#include "coremodule/coremodule.h"

#ifndef ZORV_CORE_TAG
#error "each core build names its tag"
#endif

#if defined(__LP64__)
#define ZORV_CORE_BITS "64bit"
#else
#define ZORV_CORE_BITS "32bit"
#endif

namespace {
const char kPlatform[] = ZORV_CORE_BITS " LE " ZORV_CORE_TAG " (" __DATE__ " " __TIME__ ")";
}

extern "C" __attribute__((visibility("default"))) int8_t zorv3_init(LibraryHost* host) {
    Dl_info info{};
    const char* self = dladdr(reinterpret_cast<void*>(&zorv3_init), &info) ? info.dli_fname : nullptr;
    return coreInit(host, kPlatform, self);
}
