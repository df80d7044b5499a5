// The engine library's entry: zorv3_init's work and the five operation tables.
#include <dlfcn.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "core/module.h"
#include "core/rsrcarchive.h"
#include "core/threads.h"
#include "engine/coreloader.h"
#include "engine/enginemodules.h"
#include "engine/entrytable.h"
#include "engine/farmjob.h"
#include "engine/hostgeometry.h"
#include "engine/libraryinstance.h"
#include "engine/script/datatype.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "gui/pgmodule.h"
#include "gui/platform.h"
#include "image/bitmap.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"

const char* const zorvVersionLabel = "3.0 OB7";

namespace {
// Set by a CPU-tuned core build, which names its own instruction-set level.
const char* gCorePlatformString = nullptr;
}  // namespace

const char* zorvPlatformString() {
    if (gCorePlatformString) return gCorePlatformString;
    return sizeof(void*) == 8 ? "64bit LE fSSE2 (" __DATE__ " " __TIME__ ")"
                              : "32bit LE fSSE2 (" __DATE__ " " __TIME__ ")";
}

void setCorePlatformString(const char* platform) { gCorePlatformString = platform; }

const char* zorvBannerCharsetWord(bool utf8) {
    if (gCorePlatformString) return utf8 ? " utf8" : "";
    return utf8 ? " UTF8" : " Utf8";
}

bool putValueKindMatches(int32_t requestKind, int32_t valueType) {
    return requestKind >= ZorvValueString && requestKind <= ZorvValueAxes && requestKind == valueType;
}

bool polygonRecordValid(const PolygonRecord* r, uint64_t meshVertexCount) {
    if (!r || !r->mesh || r->count < 1 || !r->indices) return false;
    for (int32_t i = 0; i < r->count; ++i)
        if (r->indices[i] < 0 || static_cast<uint64_t>(r->indices[i]) >= meshVertexCount) return false;
    return true;
}

bool taskTileValid(int64_t tile, uint64_t tileCount) {
    return tile >= 0 && static_cast<uint64_t>(tile) < tileCount;
}

namespace {

ZorvLibraryInstance* libraryInstance(void* handle) { return static_cast<ZorvLibraryInstance*>(handle); }
ZorvScriptParser* scriptParser(void* handle) { return static_cast<ZorvScriptParser*>(handle); }

// ---------------------------------------------------------------- LibraryOps

void opShutdown() {
    EngineEntryTable& t = engineEntryTable();
    t.title.clear();
    t.moduleList.clear();
    t.featureList.clear();
    releaseGlobalResources();
}

void* opCreateInstance(HostInstance* hi) {
    if (!hi) return nullptr;
    ZorvLibraryInstance* li = ZorvLibraryInstance::create(hi, &engineEntryTable());
    if (!li) return nullptr;
    hi->engineInstance = li;
    hi->parser = li->parser();
    return li;
}

void opReleaseInstance(void* handle) { delete libraryInstance(handle); }

int32_t opGetInfoInt(int32_t id)
{
    if (id == ZORV_INFO_EXIT_STATUS) return farm::lastExitStatus();
    return id == 0 ? ZORV_LIBRARY_VERSION : 0;
}

const char* opGetInfoString(int32_t id) {
    EngineEntryTable& t = engineEntryTable();
    switch (id) {
    case 0: return zorvVersionLabel;
    case 1: return t.title.text;
    case 2: return t.moduleList.text;
    case 3: return t.featureList.text;
    case 4: return "Zorv production renderer";
    case 5: return "Global illumination renderer for 3D scenes";
    case 6: {
        MultBase* platform = pguiPlatform(engineModuleSet());
        return platform ? platform->platformName() : nullptr;
    }
    case 7: return "Zorv 3.0 engine library";
    case 100: return "*** Done ";
    case 101: return "*** Frame rendering done.";
    case 102: return "**! Rendering interrupted.";
    default: return nullptr;
    }
}

void opHandleEvent(void* handle, EngineEvent* event) {
    if (handle && event) libraryInstance(handle)->handleEvent(*event);
}

std::atomic<const HostGeometryOps*> gGeometryOps{nullptr};

// Copies three floats, false when one is not finite.
bool finiteCopy(const float* from, float* to) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(from[i])) return false;
        to[i] = from[i];
    }
    return true;
}

void* opAddTriangle(const TriangleRecord* record) {
    const HostGeometryOps* ops = gGeometryOps.load();
    if (!record || !record->group || !record->vertices || !ops) return nullptr;
    HostTriangle t;
    for (int k = 0; k < 3; ++k) {
        if (!finiteCopy(record->vertices + 3 * k, t.corners + 3 * k)) return nullptr;
        if (record->normals && !finiteCopy(record->normals + 3 * k, t.normals + 3 * k)) return nullptr;
    }
    t.hasNormals = record->normals != nullptr;
    if (t.hasNormals && record->facing) {
        float facing[3];
        if (!finiteCopy(record->facing, facing)) return nullptr;
        // The normals' average points away from the facing direction: turn
        // the triangle over by swapping corners 1 and 2 with their normals.
        double d = 0.0;
        for (int i = 0; i < 3; ++i) d += double(t.normals[i] + t.normals[3 + i] + t.normals[6 + i]) * facing[i];
        if (d < 0.0)
            for (int i = 0; i < 3; ++i) {
                std::swap(t.corners[3 + i], t.corners[6 + i]);
                std::swap(t.normals[3 + i], t.normals[6 + i]);
            }
    }
    t.group = record->group;
    t.surface = record->surface;
    t.userValue = record->userValue;
    t.clip = record->clip;
    t.builder = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record->builder));
    t.buildFlags = record->buildFlags;
    return ops->addTriangle(t);
}

int32_t opAddPolygon(const PolygonRecord* record) {
    const HostGeometryOps* ops = gGeometryOps.load();
    uint64_t points = 0;
    if (!record || !ops || !ops->meshPointCount(record->mesh, points)) return 0;
    if (!polygonRecordValid(record, points) || record->group > uint32_t(INT32_MAX) ||
        record->surface > uint32_t(INT32_MAX))
        return 0;
    return ops->appendPolygon(record->mesh, record->indices, record->count, int32_t(record->group),
                              int32_t(record->surface))
               ? 1
               : 0;
}

void opGetSceneStats(void* handle, SceneStats* stats) {
    if (!stats) return;
    std::memset(stats, 0, sizeof *stats);
    if (!handle) return;
    zinstance* zi = libraryInstance(handle)->instance();
    if (!zi) return;
    stats->threads = static_cast<uint64_t>(zi->threadCount());
    if (SceneSeam* s = zi->scene()) {
        uint64_t c[4];
        s->countStats(c);
        stats->objects = c[0];
        stats->lights = c[1];
        stats->selections = c[2];
        stats->links = c[3];
    }
}

int32_t opSetNamedPointer(const char*, int32_t, void*) { return 0; }

const LibraryOps kLibraryOps = {opShutdown,   opCreateInstance, opReleaseInstance, opGetInfoInt,
                                opGetInfoString, opHandleEvent, opAddTriangle,     opAddPolygon,
                                opGetSceneStats, opSetNamedPointer};

// ---------------------------------------------------------------- SystemOps

class dllSyncObject {
public:
    virtual ~dllSyncObject() = default;
    virtual bool sync(int32_t op) = 0;
};

class dllMutex : public dllSyncObject {
public:
    bool sync(int32_t op) override {
        if (op > 0) {
            lock.lock();
            return true;
        }
        if (op == 0) return lock.try_lock();
        lock.unlock();
        return true;
    }

private:
    std::mutex lock;
};

// Calls the host function once per bucket: on the bucket's first cell.
class dllJobSplitter : public ez_jobsplitbuckets {
public:
    dllJobSplitter(EasyThreadsGroup* g, ZorvBucketFunction f, void* u) : ez_jobsplitbuckets(g), fn(f), user(u) {}
    void processCell(const JobCell& cell, JobThreadArg* arg) override {
        if (cell.cur.x != cell.start.x || cell.cur.y != cell.start.y || cell.cur.z != cell.start.z) return;
        JobBucket b{{cell.start.x, cell.start.y, cell.start.z}, {cell.end.x, cell.end.y, cell.end.z}};
        fn(&b, arg ? arg->workerIndex : 0, user);
    }

private:
    ZorvBucketFunction fn;
    void* user;
};

int32_t opProcessorCount() { return processorCount(); }

void opRunJobSplit(void* group, const uint64_t extent[3], int32_t, ZorvBucketFunction fn, void* user) {
    if (!fn || !extent) return;
    EasyThreadsGroup* g = static_cast<EasyThreadsGroup*>(group);
    dllJobSplitter job(g, fn, user);
    ez_jobsplit::split(job, g ? processorCount() : 1, makeJobExtent(extent[0], extent[1], extent[2]), 0, 0);
}

void* opNewThreadGroup(intptr_t, intptr_t) {
    // The group the threads module (slot 7) would make: its newGroup is newThreadGroup.
    return newThreadGroup();
}

void opDeleteThreadGroup(void* group) { delete static_cast<EasyThreadsGroup*>(group); }

void* opNewMutex(int32_t flags) {
    if (flags != 0) return nullptr;
    return static_cast<dllSyncObject*>(new (std::nothrow) dllMutex());
}

bool opSyncOp(void* mutex, int32_t op, int32_t) {
    return mutex ? static_cast<dllSyncObject*>(mutex)->sync(op) : false;
}

void opDeleteObject(void* object) { delete static_cast<dllSyncObject*>(object); }

void opSetThreadCallbacks(void* handle, ZorvThreadStartHook start, ZorvThreadEndHook end, void* user) {
    if (handle) libraryInstance(handle)->setThreadCallbacks(start, end, user);
}

const SystemOps kSystemOps = {opProcessorCount, opRunJobSplit,  opNewThreadGroup, opDeleteThreadGroup,
                              opNewMutex,       opSyncOp,       opDeleteObject,   opSetThreadCallbacks};

// ---------------------------------------------------------------- BitmapOps

// A host names a bitmap by what getObjectByName (kind 5) handed out.
Bitmap* bitmapOf(void* handle) {
    return handle ? dynamic_cast<Bitmap*>(static_cast<autoobject*>(handle)) : nullptr;
}

void opDescribeBitmap(void* bitmap, BitmapDescription* d) {
    if (!d) return;
    std::memset(d, 0, sizeof *d);
    Bitmap* b = bitmapOf(bitmap);
    if (!b) return;
    d->pixels = b->pixelData();
    d->width = b->width();
    d->height = b->height();
    d->pixelType = b->pixelType();
}

void opAttachPixels(void* bitmap, void* pixels, int32_t width, int32_t height) {
    Bitmap* b = bitmapOf(bitmap);
    if (!b) return;
    // Pixel offsets are computed in 32 bits: a larger array cannot be
    // addressed, and the bitmap lets go of the external array instead.
    const bool usable = pixels && width > 0 && height > 0 && int64_t(width) * height <= INT32_MAX;
    if (!usable) pixels = nullptr, width = height = 0;
    b->attachExternal(pixels, width, height);
}

const BitmapOps kBitmapOps = {opDescribeBitmap, opAttachPixels};

// ---------------------------------------------------------------- RaytraceTaskOps

// The batch operations come from the render pipeline (RaytraceTaskSeam).
void* opCreateRaytraceTask(void* handle) {
    const RaytraceTaskSeam* ops = raytraceTaskSeam();
    zinstance* zi = handle ? libraryInstance(handle)->instance() : nullptr;
    return ops && zi ? ops->create(zi) : nullptr;
}
void opDeleteRaytraceTask(void* task) {
    if (const RaytraceTaskSeam* ops = raytraceTaskSeam(); ops && task) ops->destroy(task);
}
bool opPrepareRaytraceTask(void* task, const uint64_t* requested) {
    const RaytraceTaskSeam* ops = raytraceTaskSeam();
    return ops && task && requested && ops->prepare(task, requested);
}
void opGetTaskLayout(void* task, TaskLayout* layout) {
    if (!layout) return;
    std::memset(layout, 0, sizeof *layout);
    const RaytraceTaskSeam* ops = raytraceTaskSeam();
    if (!ops || !task) return;
    uint64_t v[9];
    ops->layout(task, v);
    std::memcpy(layout->tileSize, v, sizeof layout->tileSize);
    std::memcpy(layout->tileCount, v + 3, sizeof layout->tileCount);
    std::memcpy(layout->requested, v + 6, sizeof layout->requested);
}
void* opGetTaskBuffer(void* task, int64_t tile, int32_t which) {
    // A task's buffers are reached only for a tile it has and for which 0 or 1.
    const RaytraceTaskSeam* ops = raytraceTaskSeam();
    if (!ops || !task || (which != 0 && which != 1) || !taskTileValid(tile, ops->tileCount(task))) return nullptr;
    return ops->buffer(task, uint64_t(tile), which);
}
bool opExecuteRaytraceTask(void* task, const uint64_t* requested) {
    const RaytraceTaskSeam* ops = raytraceTaskSeam();
    return ops && task && ops->execute(task, requested);
}

const RaytraceTaskOps kRaytraceTaskOps = {opCreateRaytraceTask, opDeleteRaytraceTask, opPrepareRaytraceTask,
                                          opGetTaskLayout,      opGetTaskBuffer,      opExecuteRaytraceTask};

// ---------------------------------------------------------------- InstanceOps

// Operations that read or change script state first wait for the parser's
// asynchronous queue (when it has one): a value read after a queued parse
// sees that parse's effects, and the host thread never uses the parser while
// the queue's thread does.

void* opGetObjectByName(void* parser, const char* name, void** symbolOut, int32_t kind, const char* groupName) {
    // The scene's groups by name: no symbol stands for a group here, and the
    // symbol out is left as it is.
    if (symbolOut && kind != ObjectKindGroup) *symbolOut = nullptr;
    ZorvScriptParser* p = scriptParser(parser);
    if (p) p->asyncWait();
    zinstance* zi = parserInstance(p);
    if (!zi || !name) return nullptr;
    SceneSeam* scene = zi->scene();
    if (kind == ObjectKindGroup) return scene ? scene->findGroup(name) : nullptr;
    ObjectLookupScope scope;
    scope.globals = zi->symbols();
    scope.currentGroup = p->currentObjectHolder();
    scope.currentGroupTable = p->groupSymbolTable();
    if (kind == ObjectKindSurface || kind == ObjectKindBlend || kind == ObjectKindTexture) {
        scope.namedGroup = scene ? scene->findGroup(groupName) : nullptr;
        if (!scope.namedGroup) return nullptr;
        scope.namedGroupTable = scope.currentGroupTable;
    }
    if (kind == ObjectKindValue || kind == ObjectKindValueAndSymbol) {
        ScriptSymbol* s = findSymbolByName(scope, name, kind);
        if (symbolOut) *symbolOut = s;
        // The value object is the symbol's counted core (see valueOf).
        return s ? s->core() : nullptr;
    }
    ScriptSymbol* s = nullptr;
    void* object = getObjectByName(scope, name, kind, &s);
    if (symbolOut) *symbolOut = s;
    return object;
}

// A value object handed out by getObjectByName is a symbol core; only cores
// that are script values can be read or written.
datatype* valueOf(void* value) {
    return value ? dynamic_cast<datatype*>(static_cast<autoobject*>(value)) : nullptr;
}

int32_t opParse(void* parser, const void* data, const char* source, int32_t mode) {
    ZorvScriptParser* p = scriptParser(parser);
    return p ? p->parse(data, source, mode) : 1;
}

void opReportError(void* parser, const void* data, const char* source) {
    ZorvScriptParser* p = scriptParser(parser);
    if (!p) return;
    p->asyncWait();
    p->reportParseError(static_cast<const char*>(data), source, 0);
}

intptr_t opAsyncControl(void* parser, int32_t code, intptr_t argument) {
    ZorvScriptParser* p = scriptParser(parser);
    if (code == ZORV_ASYNC_ALLOW_IO) {
        // The host widens the policy: no queued script may run meanwhile.
        const auto* request = reinterpret_cast<const ZorvAllowIoRequest*>(argument);
        if (p) p->asyncWait();
        zinstance* zi = parserInstance(p);
        return zi && request && zi->ioPolicy().allow(request->mode, request->path) ? 1 : 0;
    }
    return p ? p->asyncControl(code, argument) : 0;
}

void opGetValue(void* parser, void* value, ZorvValueRequest* request) {
    if (!request) return;
    if (ZorvScriptParser* p = scriptParser(parser)) p->asyncWait();
    datatype* v = valueOf(value);
    zinstance* zi = parserInstance(scriptParser(parser));
    if (!v || !zi || !zi->parserHost()) return;
    fillValueRequest(*v, *request, zi->parserHost()->requestText);
}

void opPutValue(void* parser, void* value, ZorvValueRequest* request) {
    if (!request || !parser) return;
    scriptParser(parser)->asyncWait();
    if (datatype* v = valueOf(value)) storeValueRequest(*v, *request);
}

int64_t opEvaluate(void* parser, const char* text, ZorvValueRequest* request) {
    ZorvScriptParser* p = scriptParser(parser);
    if (!p) return 0;
    // The evaluation uses the parser's expression reader, which the queue's
    // thread may be using.
    p->asyncWait();
    return evaluateExpression(*p, text, request);
}

const InstanceOps kInstanceOps = {opGetObjectByName, opParse,    opReportError, opAsyncControl,
                                  opGetValue,        opPutValue, opEvaluate};

EngineEntryTable gEntryTable{&kLibraryOps, &kSystemOps, &kBitmapOps, &kRaytraceTaskOps, &kInstanceOps,
                             OwnedString(), OwnedString(), OwnedString(), {0}};

// The table a record without one is pointed at; engine-owned for as long as
// the library is loaded.
ModuleSet gHostDefaultTable;

// The record's table the engine's took its modules from, and what it held
// then: releasing the engine's modules empties those slots there as well, so
// a host that starts the engine again with the same table never hands back a
// released module.
ModuleSet* gLenderTable = nullptr;
ModuleSet gLentModules;

void forgetLentModules() {
    if (gLenderTable)
        for (int i = 0; i < moduleSlotCount; ++i)
            if (gLentModules.slots[i] && gLenderTable->slots[i] == gLentModules.slots[i])
                gLenderTable->slots[i] = nullptr;
    gLenderTable = nullptr;
    std::memset(&gLentModules, 0, sizeof gLentModules);
}

std::string directoryOf(const char* path) {
    if (!path) return std::string();
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, slash + 1) : std::string();
}

}  // namespace

EngineEntryTable& engineEntryTable() { return gEntryTable; }

void setHostGeometryOps(const HostGeometryOps* ops) { gGeometryOps.store(ops); }

void releaseGlobalResources() {
    unmountResourceArchive();
    forgetLentModules();
    engineModuleSet()->release();
    // The default table lent its modules to the engine's, which released them.
    std::memset(&gHostDefaultTable, 0, sizeof gHostDefaultTable);
}

int8_t engineInit(LibraryHost* host, const char* selfPath) {
    if (!host) return ZORV_INIT_BUILT_IN;
    if (!host->moduleSet) host->moduleSet = &gHostDefaultTable;
    buildDefaultModules(host->moduleSet);

    const std::string dir = host->libraryDir && *host->libraryDir ? std::string(host->libraryDir)
                                                                   : directoryOf(selfPath);
    ModuleSet* given = host->moduleSet;
    if (loadCoreVariant(host, dir.c_str())) {
        // The core holds the modules it adopted and releases them at its own
        // shutdown: the table they came from forgets them, so no later start
        // of this library hands them out or releases them again.
        if (host->moduleSet && host->moduleSet != given)
            for (int i = 0; i < moduleSlotCount; ++i)
                if (given->slots[i] && given->slots[i] == host->moduleSet->slots[i]) given->slots[i] = nullptr;
        return ZORV_INIT_CORE_FILE;
    }

    // The built-in core.
    ModuleSet* previous = host->moduleSet;
    ModuleSet* engine = engineModuleSet();
    if (previous != engine) {
        gLenderTable = previous;
        gLentModules = *previous;
    }
    engine->init(previous);
    host->moduleSet = engine;

    const int32_t mounted = mountResourceArchive(dir.c_str());
    if (mounted < 0) {
        releaseGlobalResources();
        return static_cast<int8_t>(mounted * 10);
    }

    publishEntryTable(engineEntryTable(), *engine, host);
    return ZORV_INIT_BUILT_IN;
}

void publishEntryTable(EngineEntryTable& t, const ModuleSet& modules, LibraryHost* host)
{
    const std::string title = std::string("Zorv ") + zorvVersionLabel + " " + zorvPlatformString();
    t.title.assign(title.c_str());
    std::string names;
    for (module* m : modules.slots) {
        const char* n = m ? m->name() : nullptr;
        if (!n) continue;
        if (!names.empty()) names += ' ';
        names += n;
    }
    t.moduleList.assign(names.c_str());
    t.featureList.assign(zorvFeatureList);

    if (host->hostVersion >= ZORV_HOST_VERSION_MIN && host->hostVersion <= ZORV_HOST_VERSION_MAX) {
        host->libraryOps = t.libraryOps;
        host->systemOps = t.systemOps;
        host->bitmapOps = t.bitmapOps;
        host->raytraceTaskOps = t.raytraceTaskOps;
        host->instanceOps = t.instanceOps;
    }
}
