/* Stand-ins for CPU-tuned core files, built twice: with ZORV_TESTCORE_INIT a
 * core that takes over the record (its own LibraryOps answering version
 * 3000), without it a file that lacks zorv3_init. */
#include <string.h>

#include "abi/libraryhost.h"

#ifdef ZORV_TESTCORE_INIT
static void coreShutdown(void) {}
static int32_t coreInfoInt(int32_t id) { return id == 0 ? 3000 : 0; }
static const char* coreInfoString(int32_t id) { return id == 1 ? "test core" : NULL; }

static const LibraryOps kOps = {coreShutdown, NULL, NULL, coreInfoInt, coreInfoString, NULL, NULL, NULL, NULL, NULL};

__attribute__((visibility("default"))) int8_t zorv3_init(LibraryHost* host) {
    host->libraryOps = &kOps;
    return 0;
}
#elif defined(ZORV_TESTCORE_BAD)
/* Runs, scribbles over the record and answers nothing. */
__attribute__((visibility("default"))) int8_t zorv3_init(LibraryHost* host) {
    host->moduleSet = (struct ModuleSet*)(intptr_t)0x10;
    host->systemOps = (const SystemOps*)(intptr_t)0x20;
    host->instances = NULL;
    return 0;
}
#else
__attribute__((visibility("default"))) int zorv3_something_else(void) { return 0; }
#endif
