/* The engine library's interface as a host sees it: the init record handed
 * to zorv3_init, the host's instance record, the event record the engine
 * sends back, and the five operation tables the engine writes into the init
 * record. Conventions as in zorvvalues.h.
 *
 * Ownership: LibraryHost and HostInstance belong to the host for as long as
 * the engine is loaded; the engine writes table pointers and handles into
 * them and never frees them. Every operation table is a plain array of
 * function pointers; entry k sits at k pointer widths from its start.
 *
 * Compatibility: no record carries a version field. A host version in
 * 3000..3999 receives the tables; getInfoInt(0) answers the interface
 * version 3000. */
#ifndef ZORV_ABI_LIBRARYHOST_H
#define ZORV_ABI_LIBRARYHOST_H

#include <stdbool.h>

#include "abi/hostrecords.h"
#include "abi/zorvvalues.h"

#ifdef __cplusplus
extern "C" {
#endif

struct ModuleSet;
struct LibraryHost;
struct HostInstance;
struct EngineEvent;

#define ZORV_HOST_VERSION 3000
#define ZORV_HOST_VERSION_MIN 3000
#define ZORV_HOST_VERSION_MAX 3999
#define ZORV_LIBRARY_VERSION 3000
/* getInfoInt id: the exit status of the last command line the engine ran on
 * its own console (the launcher's "zorv" command with flag 0x100); 0 when it
 * succeeded or none ran. The statuses are those of the launcher's -h. */
#define ZORV_INFO_EXIT_STATUS 1

/* InstanceOps asyncControl code: widens the instance's I/O policy. The
 * argument points to a ZorvAllowIoRequest; the answer is 1 when taken.
 * Modes: 0 read under path, 1 write (and read) under path, 2 unrestricted,
 * 3 scene files may run the scripts they carry (path ignored for 2 and 3). */
#define ZORV_ASYNC_ALLOW_IO 0x7A10
typedef struct ZorvAllowIoRequest { int32_t mode; const char* path; } ZorvAllowIoRequest;

/* Result of zorv3_init. */
#define ZORV_INIT_CORE_FILE 1     /* a CPU-tuned core file took over */
#define ZORV_INIT_BUILT_IN 0      /* the built-in core started */
#define ZORV_INIT_NO_ARCHIVE (-10) /* the resource archive could not be mounted */

typedef int8_t (*ZorvInitFunction)(struct LibraryHost* host);
typedef void (*ZorvModuleInitFunction)(struct ModuleSet* table);
typedef void (*ZorvEventFunction)(struct EngineEvent* event);

/* Event types. A, B and C are the event's three 64-bit words. */
enum EngineEventType {
    EngineEventPixelList = 0,     /* A window, B {pixels, count}; pixel = {x, y, 0xAARRGGBB} */
    EngineEventPixelBlock = 1,    /* A window, B {data, pitch, x0, y0, x1, y1} */
    EngineEventOpenStream = 2,    /* answer A: the host's stream handle, 0 = none */
    EngineEventCloseStream = 3,   /* A stream */
    EngineEventText = 4,          /* A stream, C text */
    EngineEventEndLine = 5,       /* A stream */
    EngineEventReadLine = 6,      /* A stream, B HostBuffer*, C prompt */
    EngineEventStreamFlags = 7,   /* A stream; answer B: bit 0 interrupt, bit 1 UTF-8 */
    EngineEventOpenWindow = 8,    /* answer A: the host's window handle */
    EngineEventCloseWindow = 9,   /* A window */
    EngineEventShowWindow = 10,   /* A window, B {x, y, width, height, flags}; answer A */
    EngineEventTitle = 11,        /* A window, C title */
    EngineEventCapture = 12,      /* A window, B 4 capture / 0 release */
    EngineEventWindowState = 13,  /* A window, C sub-operation; answer B */
    EngineEventFirstPair = 14,    /* A window, B int32[2] */
    EngineEventSecondPair = 15,   /* A window, B int32[2] */
    EngineEventNextInput = 16,    /* A window, B EngineInputRecord* */
    EngineEventAllocBuffer = 17,  /* B HostBuffer* {0, size needed, 0} */
    EngineEventFreeBuffer = 18    /* B HostBuffer* whose host block is set */
};

/* The record the engine fills and passes to the host's event function. */
typedef struct EngineEvent {
    int32_t type;
    struct HostInstance* instance;   /* written by the engine's send */
    void* userData;                  /* written by the engine's send */
    int64_t a ZORV_ALIGN8;
    int64_t b ZORV_ALIGN8;
    int64_t c ZORV_ALIGN8;
} EngineEvent;

/* Buffer record of events 6, 17 and 18. */
typedef struct HostBuffer {
    char* data;
    uint64_t capacity ZORV_ALIGN8;
    void* hostBlock;   /* non-null: the data is the host's, given back with event 18 */
} HostBuffer;

/* Payload records of the pixel and window events. */
typedef struct EnginePixel { int32_t x, y; uint32_t color; } EnginePixel;
typedef struct EnginePixelList { const EnginePixel* pixels; uint64_t count ZORV_ALIGN8; } EnginePixelList;
typedef struct EnginePixelBlock {
    const void* data;
    int32_t pitch;
    int32_t x0, y0, x1, y1;   /* x1 and y1 exclusive */
} EnginePixelBlock;
typedef struct EngineShowRecord { int32_t x, y, width, height, flags; } EngineShowRecord;
typedef struct EngineInputRecord { int32_t a, b; int8_t c; uint8_t d; } EngineInputRecord;

/* LibraryOps: 10 entries. Engine instance handles are opaque. */
typedef struct LibraryOps {
    void (*shutdown)(void);
    void* (*createInstance)(struct HostInstance* instance);
    void (*releaseInstance)(void* engineInstance);
    int32_t (*getInfoInt)(int32_t id);
    const char* (*getInfoString)(int32_t id);
    void (*handleEvent)(void* engineInstance, EngineEvent* event);
    void* (*addTriangle)(const TriangleRecord* record);
    int32_t (*addPolygon)(const PolygonRecord* record);
    void (*getSceneStats)(void* engineInstance, SceneStats* stats);
    int32_t (*setNamedPointer)(const char* name, int32_t flags, void* pointer);
} LibraryOps;

/* Job-split bucket handed to a host function of SystemOps runJobSplit:
 * the cell range of one bucket, ends exclusive. */
typedef struct JobBucket {
    uint64_t start[3] ZORV_ALIGN8;
    uint64_t end[3] ZORV_ALIGN8;
} JobBucket;
typedef void (*ZorvBucketFunction)(const JobBucket* bucket, int32_t worker, void* user);
typedef intptr_t (*ZorvThreadStartHook)(void* user, void* group, intptr_t a, intptr_t b);
typedef intptr_t (*ZorvThreadEndHook)(void* user, int32_t worker, void* group, intptr_t a);

/* SystemOps: 8 entries, services a host borrows from the engine. */
typedef struct SystemOps {
    int32_t (*processorCount)(void);
    void (*runJobSplit)(void* group, const uint64_t extent[3], int32_t minCells,
                        ZorvBucketFunction function, void* user);
    void* (*newThreadGroup)(intptr_t unused1, intptr_t unused2);
    void (*deleteThreadGroup)(void* group);
    void* (*newMutex)(int32_t flags);
    bool (*syncOp)(void* mutex, int32_t op, int32_t reserved);
    void (*deleteObject)(void* object);
    void (*setThreadCallbacks)(void* engineInstance, ZorvThreadStartHook start,
                               ZorvThreadEndHook end, void* user);
} SystemOps;

/* BitmapOps: 2 entries. */
typedef struct BitmapOps {
    void (*describeBitmap)(void* bitmap, BitmapDescription* description);
    void (*attachPixels)(void* bitmap, void* pixels, int32_t width, int32_t height);
} BitmapOps;

/* RaytraceTaskOps: 6 entries. */
typedef struct RaytraceTaskOps {
    void* (*createRaytraceTask)(void* engineInstance);
    void (*deleteRaytraceTask)(void* task);
    bool (*prepareRaytraceTask)(void* task, const uint64_t requested[3]);
    void (*getTaskLayout)(void* task, TaskLayout* layout);
    void* (*getTaskBuffer)(void* task, int64_t tile, int32_t which);
    bool (*executeRaytraceTask)(void* task, const uint64_t requested[3]);
} RaytraceTaskOps;

/* Object kinds of InstanceOps getObjectByName. */
enum ObjectKind {
    ObjectKindSurface = 0, ObjectKindBlend = 1, ObjectKindShaderNode = 2, ObjectKindVertexMap = 3,
    ObjectKindTexture = 4, ObjectKindBitmap = 5, ObjectKindMesh = 6, ObjectKindGroup = 7,
    ObjectKindValue = 8, ObjectKindValueAndSymbol = 9
};

/* Parse modes of InstanceOps parse. */
enum ParseMode { ParseModeText = 0, ParseModeQuickText = 1, ParseModeBinary = 2 };

/* InstanceOps: 7 entries; the handle is the parser written at offset 32 of
 * the HostInstance. */
typedef struct InstanceOps {
    void* (*getObjectByName)(void* parser, const char* name, void** symbol, int32_t kind,
                             const char* group);
    int32_t (*parse)(void* parser, const void* data, const char* source, int32_t mode);
    void (*reportError)(void* parser, const void* data, const char* source);
    intptr_t (*asyncControl)(void* parser, int32_t code, intptr_t argument);
    void (*getValue)(void* parser, void* value, ZorvValueRequest* request);
    void (*putValue)(void* parser, void* value, ZorvValueRequest* request);
    int64_t (*evaluate)(void* parser, const char* text, ZorvValueRequest* request);
} InstanceOps;

/* The init record a host passes to zorv3_init. */
typedef struct LibraryHost {
    struct ModuleSet* moduleSet;        /* null: the engine uses a table of its own */
    void* reserved;                     /* not touched by the engine */
    const char* libraryDir;             /* with trailing separator; null/empty: the engine's folder */
    const LibraryOps* libraryOps;
    const SystemOps* systemOps;
    const BitmapOps* bitmapOps;
    const RaytraceTaskOps* raytraceTaskOps;
    const InstanceOps* instanceOps;
    void* libraryHandle;                /* the host's handle of the loaded engine */
    struct HostInstance* instances;     /* head of the host's instance list */
    const SystemOps* lockOps;           /* instance-list lock: its table and mutex */
    void* lockMutex;
    int32_t hostVersion;
    uint32_t flags;
} LibraryHost;

/* The host's record of one engine instance. */
typedef struct HostInstance {
    LibraryHost* host;
    struct HostInstance* next;
    const LibraryOps* libraryOps;
    void* engineInstance;               /* written by createInstance */
    void* parser;                       /* written by createInstance */
    void* ownedListener;
    ZorvEventFunction eventFunction;
    void* listener;
    void* userData;
} HostInstance;

ZORV_STATIC_ASSERT(sizeof(LibraryOps) == 10 * ZORV_P, "LibraryOps has 10 entries");
ZORV_STATIC_ASSERT(sizeof(SystemOps) == 8 * ZORV_P, "SystemOps has 8 entries");
ZORV_STATIC_ASSERT(sizeof(BitmapOps) == 2 * ZORV_P, "BitmapOps has 2 entries");
ZORV_STATIC_ASSERT(sizeof(RaytraceTaskOps) == 6 * ZORV_P, "RaytraceTaskOps has 6 entries");
ZORV_STATIC_ASSERT(sizeof(InstanceOps) == 7 * ZORV_P, "InstanceOps has 7 entries");

ZORV_STATIC_ASSERT(offsetof(LibraryHost, libraryDir) == 2 * ZORV_P, "library directory");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, libraryOps) == 3 * ZORV_P, "LibraryOps pointer");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, systemOps) == 4 * ZORV_P, "SystemOps pointer");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, bitmapOps) == 5 * ZORV_P, "BitmapOps pointer");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, raytraceTaskOps) == 6 * ZORV_P, "RaytraceTaskOps pointer");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, instanceOps) == 7 * ZORV_P, "InstanceOps pointer");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, libraryHandle) == 8 * ZORV_P, "library handle");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, instances) == 9 * ZORV_P, "instance list");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, lockOps) == 10 * ZORV_P, "instance-list lock");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, hostVersion) == 12 * ZORV_P, "host version");
ZORV_STATIC_ASSERT(offsetof(LibraryHost, flags) == 12 * ZORV_P + 4, "flags");
ZORV_STATIC_ASSERT(sizeof(LibraryHost) == 12 * ZORV_P + 8, "LibraryHost is 104 bytes in the 64-bit build");

ZORV_STATIC_ASSERT(offsetof(HostInstance, engineInstance) == 3 * ZORV_P, "engine instance handle");
ZORV_STATIC_ASSERT(offsetof(HostInstance, parser) == 4 * ZORV_P, "parser handle");
ZORV_STATIC_ASSERT(offsetof(HostInstance, eventFunction) == 6 * ZORV_P, "event function");
ZORV_STATIC_ASSERT(offsetof(HostInstance, userData) == 8 * ZORV_P, "user data");
ZORV_STATIC_ASSERT(sizeof(HostInstance) == 9 * ZORV_P, "HostInstance is 72 bytes in the 64-bit build");

ZORV_STATIC_ASSERT(offsetof(EngineEvent, instance) == ZORV_P, "event instance");
ZORV_STATIC_ASSERT(offsetof(EngineEvent, userData) == 2 * ZORV_P, "event user data");
ZORV_STATIC_ASSERT(offsetof(EngineEvent, a) == (ZORV_P == 8 ? 24 : 16), "event word A");
ZORV_STATIC_ASSERT(offsetof(EngineEvent, c) == offsetof(EngineEvent, a) + 16, "event word C");
ZORV_STATIC_ASSERT(sizeof(EngineEvent) == (ZORV_P == 8 ? 48 : 40), "EngineEvent is 48 bytes in the 64-bit build");

ZORV_STATIC_ASSERT(offsetof(HostBuffer, capacity) == 8, "buffer capacity");
ZORV_STATIC_ASSERT(offsetof(HostBuffer, hostBlock) == 16, "buffer host block");
ZORV_STATIC_ASSERT(sizeof(EnginePixel) == 12, "a pixel of event 0 is 12 bytes");
ZORV_STATIC_ASSERT(offsetof(EnginePixelList, count) == 8, "pixel count");
ZORV_STATIC_ASSERT(offsetof(EnginePixelBlock, pitch) == ZORV_P, "pixel block pitch");
ZORV_STATIC_ASSERT(sizeof(EngineShowRecord) == 20, "show record");
ZORV_STATIC_ASSERT(offsetof(EngineInputRecord, d) == 9, "input record");

#ifdef __cplusplus
}
#endif

#endif
