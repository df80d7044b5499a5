#include "coremodule/coremodule.h"

#include <cstring>
#include <new>
#include <string>

#include "abi/libraryhost.h"
#include "core/module.h"
#include "core/rsrcarchive.h"
#include "engine/enginemodules.h"
#include "engine/entrytable.h"
#include "engine/script/builtins.h"
#include "engine/scripthost.h"
#include "library/hooks.h"

namespace {

// Slots whose module this core made itself (bit per slot); the others were
// adopted from the table the engine library handed over.
uint32_t gOwnSlots = 0;

// The core's LibraryOps: the engine core's, with the core's own shutdown.
LibraryOps gCoreLibraryOps;

module* createCoreModule() { return new (std::nothrow) EngineCoreModule(); }

// Creates a module for an empty slot; one made while the slot was filled
// meanwhile goes again at once.
void createOwn(ModuleSet* set, int slot, module* (*create)()) {
    if (set->slots[slot]) return;
    module* m = create();
    if (!m) return;
    if (set->slots[slot]) {
        m->release();
        return;
    }
    set->slots[slot] = m;
    gOwnSlots |= 1u << slot;
}

// Step one of the start: adopt, create, attach.
void initModuleSet(ModuleSet* set, const ModuleSet* given) {
    if (set->initialised) return;
    gOwnSlots = 0;
    for (int i = 0; i < moduleSlotCount; ++i)
        if (!set->slots[i]) set->slots[i] = given->slots[i];
    createOwn(set, moduleSlotCore, createCoreModule);
    // The sky models (slots 5 and 6) are the core's own, from the creators
    // its sky library registered; a slot the host filled is kept.
    for (int slot : {int(moduleSlotPhysky), int(moduleSlotPhysky2)})
        if (ModuleCreator create = moduleCreator(slot)) createOwn(set, slot, create);
    for (int i = 0; i < moduleSlotCount; ++i)
        if (set->slots[i]) set->slots[i]->attach(set);
    // Each image has its own copy of the table that file and compression
    // calls look their modules up in. The adopted base module's attach runs
    // the engine library's code and publishes the set there only; the core's
    // own file calls need it published in this image too.
    if (module* base = set->slots[moduleSlotBase]) static_cast<ZorvBaseModule*>(base)->ZorvBaseModule::attach(set);
    set->initialised = 1;
}

// After a failed mount: the engine library goes on with its built-in core
// and the modules it lent, so only the core's own ones are released.
void dropModuleSet(ModuleSet* set) {
    for (int i = 0; i < moduleSlotCount; ++i)
        if (!(gOwnSlots & (1u << i))) set->slots[i] = nullptr;
    gOwnSlots = 0;
    set->release();
}

void coreShutdown() {
    EngineEntryTable& t = engineEntryTable();
    t.title.clear();
    t.moduleList.clear();
    t.featureList.clear();
    unmountResourceArchive();
    // The adopted modules go with the core's own: the core held them since
    // its start, and the engine library has forgotten them.
    gOwnSlots = 0;
    coreModuleSet()->release();
}

std::string directoryOf(const char* path) {
    if (!path) return std::string();
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, slash + 1) : std::string();
}

}  // namespace

ModuleSet* coreModuleSet() { return engineModuleSet(); }

int8_t coreInit(LibraryHost* host, const char* platform, const char* selfPath) {
    // The resource mount needs the engine library's file system: a record
    // without a table is not one the engine library hands over.
    if (!host || !host->moduleSet) return -1;
    installHooks();
    setCorePlatformString(platform);
    // The built-in functions reach their instance's services through the
    // parser's host, as in the engine library.
    setBuiltinServicesLookup(builtinServicesFromHost);

    ModuleSet* set = coreModuleSet();
    initModuleSet(set, host->moduleSet);
    host->moduleSet = set;

    const std::string dir = host->libraryDir && *host->libraryDir ? std::string(host->libraryDir)
                                                                   : directoryOf(selfPath);
    const int32_t mounted = mountResourceArchive(dir.c_str());
    if (mounted < 0) {
        unmountResourceArchive();
        dropModuleSet(set);
        return static_cast<int8_t>(mounted * 10);
    }

    EngineEntryTable& t = engineEntryTable();
    gCoreLibraryOps = *t.libraryOps;
    gCoreLibraryOps.shutdown = coreShutdown;
    t.libraryOps = &gCoreLibraryOps;
    publishEntryTable(t, *set, host);
    return 0;
}
