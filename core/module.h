// Modules and the module table.
//
// The engine is assembled from modules: every service that exists once per
// process (base services, the core that makes instances, the file system,
// image files, the window toolkit, two sky models, threads, compression) is an
// object derived from `module`, and all of them sit in one `ModuleSet` of ten
// slots whose order every caller relies on (the file system is always slot 2,
// the toolkit slot 4, ...).
//
// Conventions:
// - Modules are not reference counted. Each is released exactly once, by the
//   table that created or received it (`ModuleSet::release`).
// - `ModuleSet` is a plain record (ten pointers and a flag) that crosses
//   between images: a host may hand one in, and a CPU-tuned core receives the
//   engine library's table. Its member functions are non-virtual.
// - The modules of slots 2 to 8 live in libraries above core. Those libraries
//   register a creator per slot (`setModuleCreator`); the table builders create
//   whatever is registered and leave the other slots empty. Core itself
//   supplies the base (slot 0), core (slot 1) and file system (slot 2) modules.
// - A module's `info` text is at most 1023 characters; the caller's buffer
//   holds at least `moduleInfoBufferSize` bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct ModuleSet;
class PGTextStream;
class PTBase;
class PXBase;
class MultBase;
class ZorvLibraryInstance;
class zinstance;
class ZorvScriptParser;
class SceneSeam;
class Bitmap;
class LwCoreTools;
class OwnedString;
class autoobject;

constexpr size_t moduleInfoBufferSize = 1024;

// Root of every module. Holds only the table it was attached to.
class module {
public:
    module();
    module(const module&) = delete;
    module& operator=(const module&) = delete;

    // Stores the table; answers 1.
    virtual int32_t attach(ModuleSet* table);
    // Called by every instance after its reset; no effect unless a module needs it.
    virtual void hook();
    // Deletes the module. Every module supplies it.
    virtual void release() = 0;
    // The module's name in the table ("base", "core", "cextfs", ...); null here.
    virtual const char* name();
    // One information line; here the name. `buffer` holds moduleInfoBufferSize bytes.
    virtual const char* info(char* buffer);

    ModuleSet* table() const { return attachedTo; }

protected:
    virtual ~module();

private:
    ModuleSet* attachedTo;
};

// Slot numbers of the module table.
enum ModuleSlot : int {
    moduleSlotBase = 0,
    moduleSlotCore = 1,
    moduleSlotCextfs = 2,
    moduleSlotImageio = 3,
    moduleSlotPgui = 4,
    moduleSlotPhysky = 5,
    moduleSlotPhysky2 = 6,
    moduleSlotThreads = 7,
    moduleSlotZlib = 8,
    moduleSlotIntegration = 9,  // only a host fills it; the engine never creates one
    moduleSlotCount = 10
};

// The module table: ten module pointers (null = empty) and the initialised flag.
struct ModuleSet {
    module* slots[moduleSlotCount];
    uint8_t initialised;

    // Completes this table: empty slots take the previous table's modules, the
    // built-in modules are created where their slot is still empty (core, base,
    // threads, pgui, cextfs, imageio, zlib, physky, physky2), every module is
    // attached from slot 0 to 9, and the flag is set. Nothing happens when the
    // flag is already set. Answers true.
    bool init(ModuleSet* previous);
    // Releases every module from slot 9 down to 0, empties the slots and
    // clears the flag. When this is the table the base module was attached to,
    // the process-wide attached table is forgotten, so later file calls find
    // no module instead of a released one.
    void release();
    // The info text of the first module (slot 0 to 9) whose name equals `name`
    // (case-sensitive); null when none has it. `buffer`: moduleInfoBufferSize bytes.
    const char* moduleInfo(const char* name, char* buffer) const;
};

static_assert(offsetof(ModuleSet, initialised) == moduleSlotCount * sizeof(void*),
              "the flag follows the ten slots");

// Creates the modules of slots 0 (base), 7 (threads), 4 (pgui), 2 (cextfs),
// 3 (imageio) and 8 (zlib), in that order, each only where its slot is empty.
// Creates neither the core nor the sky models, and attaches nothing.
void buildDefaultModules(ModuleSet* table);

// The work of the engine library's export `zorv3_module_init`: fills the empty
// slots of the caller's table with the built-in modules (`buildDefaultModules`).
// A null table is ignored.
void zorvModuleInit(ModuleSet* table);

// Creator of one slot's module: answers a new module, or null when it cannot
// be made (memory exhausted). Libraries above core register theirs before the
// table is built. Slots 0, 1 and 2 default to core's base, core and file
// system modules;
// registering null for a slot leaves it without a built-in module.
typedef module* (*ModuleCreator)();
void setModuleCreator(int slot, ModuleCreator create);
ModuleCreator moduleCreator(int slot);

// The engine library's own process-wide table (zeroed at load).
ModuleSet* engineModuleSet();

// The table the base module was last attached to (null when none, or after
// that table was released).
ModuleSet* attachedModuleSet();
// Slot 2 / slot 8 of the attached table; null while no base module is attached.
module* cextfsModule();
module* zlibModule();
// Slot 3 / slot 9 of the engine library's own table.
module* imageioModule();
module* integrationModule();

// The build stamp shared by the information lines and banners:
// "compiled='<date> <time>' compiler='<name and version>'".
const char* moduleBuildStamp();
// The engine's feature list, with its trailing blank.
extern const char* const zorvFeatureList;

// Module report of an instance: for a loaded module "*** Module '<name>'" and
// "     <info>" as two lines, else "**! Module '<name>' not loaded".
void printModuleReport(PGTextStream& log, const ModuleSet* table, const char* name);

// The sky models' modules (slot 5 "physky", slot 6 "physky2") live above core;
// through this interface the engine reaches what they offer without naming
// them: the unit direction towards the sun (zenith (0, -1, 0)) at a latitude
// and longitude in degrees, day of the year, local time in hours and time zone.
class ZorvSkyModule : public module {
public:
    virtual void sunPosition(float latitude, float longitude, int32_t day, float time, int32_t zone,
                             float out[3]) = 0;
};

// The engine library's base services (slot 0, "base"). Attaching it also makes
// its table the process-wide attached table. Operations 5 to 9 need the engine
// and the remote services; in core they answer null/false, and the engine
// library registers a derived module that supplies them.
class ZorvBaseModule : public module {
public:
    int32_t attach(ModuleSet* table) override;
    void release() override;
    const char* name() override;
    // "platform='<platform>' <build stamp> sockets='<socket layer>'"
    const char* info(char* buffer) override;

    virtual PTBase* newHostTextFactory(MultBase* platform, ZorvLibraryInstance* instance);
    virtual PXBase* newHostWindowFactory(MultBase* platform, ZorvLibraryInstance* instance);
    virtual bool writePrototypes(PGTextStream* output, int32_t type, int32_t flags, int32_t option);
    virtual bool startTelnetServer(zinstance* instance, PGTextStream* log, int32_t port, intptr_t a,
                                   intptr_t b);
    virtual bool startFtpServer(zinstance* instance, PGTextStream* log, int32_t port, intptr_t a);
};

// The core (slot 1, "core"): the heap, and the factories of instances,
// bitmaps, parsers and LightWave tools. The factories live above core; here
// they answer null, and the engine library registers a derived module.
class ZorvCoreModule : public module {
public:
    void release() override;
    const char* name() override;
    // "features='<feature list without its trailing blank>' <build stamp>"
    const char* info(char* buffer) override;

    virtual void* allocate(size_t size);
    virtual void free(void* block);
    virtual zinstance* newInstance(MultBase* platform, PTBase* textFactory, PGTextStream* output,
                                   PXBase* windowFactory, void* frame, zinstance* parent);
    virtual Bitmap* newBitmap(uint32_t capabilities);
    virtual ZorvScriptParser* newScriptParser(SceneSeam* scene);
    virtual LwCoreTools* newLightWaveTools();
    // Length 0 assigns `text`; any other length resizes the string to that
    // many uninitialised characters.
    virtual void setString(OwnedString& string, const char* text, size_t length);
    virtual void deleteInstance(zinstance* instance);
    // Deletes an engine object through its virtual destructor; nothing for null.
    virtual void deleteObject(autoobject* object);
};
