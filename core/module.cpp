/*
 * Builds, attaches and releases the table of engine modules and answers lookups in it. Creators
 * registered per slot are consulted only while a table is being filled, so they have to be set
 * before that. Completing a table borrows from a previous one, creates what is still empty, then
 * attaches every module; attaching the base module publishes that table in an atomic pointer,
 * through which the file system and compression modules are found. Releasing the table withdraws
 * the pointer again, if it still names that table.
 */
#include "core/module.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/autoobject.h"
#include "core/cextfs.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "core/zipstream.h"

namespace {

// The table the base module was last attached to. Written on the thread that
// starts and shuts down the engine, read by file and compression calls on any
// thread.
std::atomic<ModuleSet*> gAttachedTable{nullptr};

// The engine library's own table; static storage, so zeroed at load.
ModuleSet gEngineTable;

// Memory exhaustion gives null here instead of an exception, and createInto then simply leaves the
// slot empty.
module* createBaseModule() { return new (std::nothrow) ZorvBaseModule(); }
module* createCoreModule() { return new (std::nothrow) ZorvCoreModule(); }

// The modules that live in core have their creators from the start; the
// libraries above core register theirs.
ModuleCreator gCreators[moduleSlotCount] = {createBaseModule, createCoreModule, cextfsCreateModule,
                                            nullptr, nullptr, nullptr, nullptr,
                                            createThreadsModule, createZlibModule};

// Creates the module of `slot` when the slot is empty and a creator is known.
// A creator that fails leaves the slot empty.
void createInto(ModuleSet* table, int slot) {
    // An occupied slot is never replaced, so a module supplied by a host or a previous table wins
    // over the built-in one.
    if (table->slots[slot]) return;
    ModuleCreator create = gCreators[slot];
    if (create) table->slots[slot] = create();
}

// The platform and socket words of this build's own texts.
const char* const kPlatformName = "Linux";
const char* const kSocketLayer = "Posix";

}  // namespace

const char* const zorvFeatureList = "RayTrace PhotonMaps OpenCL Anim LWSC ";

const char* moduleBuildStamp() {
#if defined(__clang__)
// clang is tested first because it defines __GNUC__ as well. The trailing blank separates the name
// from the version in the joined literal.
#define ZORV_COMPILER_NAME "clang "
#elif defined(__GNUC__)
#define ZORV_COMPILER_NAME "g++ "
#else
#define ZORV_COMPILER_NAME ""
#endif
    return "compiled='" __DATE__ " " __TIME__ "' compiler='" ZORV_COMPILER_NAME __VERSION__ "'";
}

// ---------------------------------------------------------------- module

module::module() : attachedTo(nullptr) {}
module::~module() = default;

int32_t module::attach(ModuleSet* table) {
    attachedTo = table;
    return 1;
}

void module::hook() {}
const char* module::name() { return nullptr; }
const char* module::info(char*) { return name(); }

// ---------------------------------------------------------------- table

bool ModuleSet::init(ModuleSet* previous) {
    // A second call must not attach the modules again; only release clears the flag.
    if (initialised) return true;
    if (previous && previous != this) {
        // Borrowing comes before creation, so a creator runs only for slots that the previous
        // table could not fill. The self check skips a pointless copy.
        for (int i = 0; i < moduleSlotCount; ++i)
            if (!slots[i]) slots[i] = previous->slots[i];
    }
    // Creation order differs from slot order: the core module is made before the base module. Slot
    // 9 is absent, so it stays empty unless the table already had a module there or the previous
    // one lends it.
    static const int order[] = {moduleSlotCore,    moduleSlotBase,   moduleSlotThreads,
                                moduleSlotPgui,    moduleSlotCextfs, moduleSlotImageio,
                                moduleSlotZlib,    moduleSlotPhysky, moduleSlotPhysky2};
    for (int slot : order) createInto(this, slot);
    // Attach only once every slot is final, in slot order: the base module
    // (slot 0) publishes the table before the file system and image modules
    // attach.
    for (int i = 0; i < moduleSlotCount; ++i)
        if (slots[i]) slots[i]->attach(this);
    initialised = 1;
    return true;
}

void ModuleSet::release() {
    for (int i = moduleSlotCount - 1; i >= 0; --i) {
        module* m = slots[i];
        // The slot is emptied before its module goes, so a lookup made during the release finds
        // null rather than a module being destroyed. Going downwards releases the base module
        // last.
        slots[i] = nullptr;
        if (m) m->release();
    }
    initialised = 0;
    // A failed exchange writes the current value into its first argument, hence the local copy. If
    // another table has been attached since, the pointer is left alone.
    ModuleSet* self = this;
    gAttachedTable.compare_exchange_strong(self, nullptr);
}

const char* ModuleSet::moduleInfo(const char* name, char* buffer) const {
    if (!name) return nullptr;
    for (int i = 0; i < moduleSlotCount; ++i) {
        module* m = slots[i];
        if (!m) continue;
        const char* n = m->name();
        // The answer may be the buffer or, for a module that keeps the root's info, its name;
        // callers must use the returned pointer and not assume the buffer was written.
        if (n && std::strcmp(n, name) == 0) return m->info(buffer);
    }
    return nullptr;
}

void buildDefaultModules(ModuleSet* table) {
    if (!table) return;
    // Leaves out the core and sky slots and attaches nothing, so the flag stays clear and a later
    // init can still complete the table.
    static const int order[] = {moduleSlotBase,   moduleSlotThreads, moduleSlotPgui,
                                moduleSlotCextfs, moduleSlotImageio, moduleSlotZlib};
    for (int slot : order) createInto(table, slot);
}

void zorvModuleInit(ModuleSet* table) { buildDefaultModules(table); }

void setModuleCreator(int slot, ModuleCreator create) {
    // Slot 9 belongs to a host's integration module; the engine never makes one.
    if (slot < 0 || slot >= moduleSlotIntegration) return;
    // Takes effect for tables filled afterwards; a module already sitting in a slot is not
    // exchanged.
    gCreators[slot] = create;
}

ModuleCreator moduleCreator(int slot) {
    if (slot < 0 || slot >= moduleSlotCount) return nullptr;
    return gCreators[slot];
}

ModuleSet* engineModuleSet() { return &gEngineTable; }

// The acquire load pairs with the release store in the base module's attach, so a thread that sees
// the table also sees the slots filled before it was published.
ModuleSet* attachedModuleSet() { return gAttachedTable.load(std::memory_order_acquire); }

module* cextfsModule() {
    // The pointer is loaded once and tested, so a change between the test and the use cannot turn
    // it into null.
    ModuleSet* t = attachedModuleSet();
    return t ? t->slots[moduleSlotCextfs] : nullptr;
}

module* zlibModule() {
    ModuleSet* t = attachedModuleSet();
    return t ? t->slots[moduleSlotZlib] : nullptr;
}

// These two read the engine's own table, not the attached one, so they stay null while that
// table's slots are empty, even if another table is attached.
module* imageioModule() { return gEngineTable.slots[moduleSlotImageio]; }
module* integrationModule() { return gEngineTable.slots[moduleSlotIntegration]; }

void printModuleReport(PGTextStream& log, const ModuleSet* table, const char* name) {
    // The info text may point into this local buffer, so it has to be printed before the function
    // returns.
    char buffer[moduleInfoBufferSize];
    const char* info = table ? table->moduleInfo(name, buffer) : nullptr;
    if (info) {
        log.print("*** Module '").print(name).print("'").endl(1);
        log.print("     ").print(info).endl(1);
    } else {
        log.print("**! Module '").print(name).print("' not loaded").endl(1);
    }
}

// ---------------------------------------------------------------- base module

int32_t ZorvBaseModule::attach(ModuleSet* table) {
    // The module's own table is stored first, so table() is already right when other threads can
    // find the table.
    module::attach(table);
    gAttachedTable.store(table, std::memory_order_release);
    return 1;
}

// Requires an object made with new, as its creator does; nothing may touch the module after this
// call.
void ZorvBaseModule::release() { delete this; }
const char* ZorvBaseModule::name() { return "base"; }

const char* ZorvBaseModule::info(char* buffer) {
    // snprintf bounds the text to the buffer size, cutting a longer one at 1023 characters plus
    // the NUL.
    std::snprintf(buffer, moduleInfoBufferSize, "platform='%s' %s sockets='%s'", kPlatformName,
                  moduleBuildStamp(), kSocketLayer);
    return buffer;
}

PTBase* ZorvBaseModule::newHostTextFactory(MultBase*, ZorvLibraryInstance*) { return nullptr; }
PXBase* ZorvBaseModule::newHostWindowFactory(MultBase*, ZorvLibraryInstance*) { return nullptr; }
bool ZorvBaseModule::writePrototypes(PGTextStream*, int32_t, int32_t, int32_t) { return false; }
bool ZorvBaseModule::startTelnetServer(zinstance*, PGTextStream*, int32_t, intptr_t, intptr_t) {
    return false;
}
bool ZorvBaseModule::startFtpServer(zinstance*, PGTextStream*, int32_t, intptr_t) { return false; }

// ---------------------------------------------------------------- core module

void ZorvCoreModule::release() { delete this; }
const char* ZorvCoreModule::name() { return "core"; }

const char* ZorvCoreModule::info(char* buffer) {
    size_t n = std::strlen(zorvFeatureList);
    // Drops a single trailing blank by shortening the length, since the shared literal cannot be
    // changed: 37 characters become 36. The precision argument of %.*s must be an int, hence the
    // cast below.
    if (n && zorvFeatureList[n - 1] == ' ') --n;
    std::snprintf(buffer, moduleInfoBufferSize, "features='%.*s' %s", static_cast<int>(n),
                  zorvFeatureList, moduleBuildStamp());
    return buffer;
}

// Blocks come from malloc, so they are to be given back through free of this module and not with
// delete; null means the memory was not there.
void* ZorvCoreModule::allocate(size_t size) { return std::malloc(size); }
void ZorvCoreModule::free(void* block) { std::free(block); }
zinstance* ZorvCoreModule::newInstance(MultBase*, PTBase*, PGTextStream*, PXBase*, void*,
                                       zinstance*) {
    return nullptr;
}
Bitmap* ZorvCoreModule::newBitmap(uint32_t) { return nullptr; }
ZorvScriptParser* ZorvCoreModule::newScriptParser(SceneSeam*) { return nullptr; }
LwCoreTools* ZorvCoreModule::newLightWaveTools() { return nullptr; }
void ZorvCoreModule::deleteInstance(zinstance*) {}

// With a nonzero length the text is not read at all; the caller fills in the characters
// afterwards.
void ZorvCoreModule::setString(OwnedString& string, const char* text, size_t length) {
    if (length == 0)
        string.assign(text);
    else
        string.resize(length);
}

void ZorvCoreModule::deleteObject(autoobject* object) { delete object; }
