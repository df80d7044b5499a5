#include "engine/coreloader.h"

#include <dlfcn.h>

#include "abi/libraryhost.h"
#include "core/cpulevel.h"
#include "core/module.h"

std::vector<std::string> coreVariantFiles(int32_t level, const char* directory) {
    const std::string dir = directory ? directory : "";
    const char* const bits = sizeof(void*) == 8 ? "_64" : "_32";
    std::vector<std::string> files;
    auto add = [&](const char* word, const char* suffix) {
        files.push_back(dir + "zorv3" + word + bits + suffix + ".so");
    };
    if (level >= 6000) add("avx2", "");
    if (level >= 5000) add("avx", "");
    if (level >= 4100) add("sse4", "");
    add("fpu", "");
    add("fpu", "d");
    return files;
}

bool bindCoreVariant(LibraryHost* host, void* handle) {
    if (!host || !handle) return false;
    auto init = reinterpret_cast<ZorvInitFunction>(dlsym(handle, "zorv3_init"));
    if (!init) {
        // Its code never ran: nothing of it can be referenced, so it may go.
        dlclose(handle);
        return false;
    }
    // What zorv3_init may write, kept so that a core that does not answer
    // leaves the record as the engine filled it.
    LibraryHost saved = *host;
    ModuleSet savedTable{};
    if (host->moduleSet) savedTable = *host->moduleSet;
    ModuleSet* savedTablePtr = host->moduleSet;

    init(host);
    if (host->libraryOps && host->libraryOps->getInfoInt && host->libraryOps->getInfoInt(0) != 0)
        return true;

    // Not bound. The core's zorv3_init ran, so its code may still be
    // referenced (handlers, module objects it made): it stays loaded. The
    // pre-filled modules stay the engine's, and the host's instances are not
    // the failed core's to release.
    if (savedTablePtr) *savedTablePtr = savedTable;
    *host = saved;
    return false;
}

bool loadCoreVariant(LibraryHost* host, const char* directory) {
    ProcessorInfo info;
    info.level = 0;
    cpuLevel(&info);
    for (const std::string& file : coreVariantFiles(info.level, directory)) {
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) continue;
        return bindCoreVariant(host, handle);
    }
    return false;
}
