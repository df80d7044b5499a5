// The engine library's two exports. Compiled into zorv3_64.so only; the
// static libraries hold everything they call.
#include <dlfcn.h>

#include "core/module.h"
#include "engine/entrytable.h"
#include "library/hooks.h"

#define ZORV_EXPORT extern "C" __attribute__((visibility("default")))

ZORV_EXPORT int8_t zorv3_init(LibraryHost* host) {
    installLibraryHooks();
    Dl_info info{};
    const char* self = dladdr(reinterpret_cast<void*>(&zorv3_init), &info) ? info.dli_fname : nullptr;
    return engineInit(host, self);
}

ZORV_EXPORT void zorv3_module_init(ModuleSet* table) {
    installLibraryHooks();
    zorvModuleInit(table);
}
