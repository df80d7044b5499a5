/* The client library's library-level C interface (zorv3c_64.so).
 *
 * A host optionally calls ZorvLibraryLoad with the folder of the engine
 * library, creates instances, sends script text with ZorvInstanceParse (or
 * command wrappers through a proto handle from ZorvCreateDirectProto),
 * releases its instances and optionally calls ZorvLibraryUnload. Without
 * ZorvLibraryLoad the first instance loads the engine from the folder of
 * this library and the last one released unloads it again.
 *
 * Events (text lines, input requests, preview windows) reach the instance's
 * event function on the engine thread that produced them.
 *
 * Handles are not checked: pass only handles this library returned and that
 * were not released. Only ZorvLibraryReleaseInstance and
 * ZorvCreateDirectProto accept null. */
#ifndef ZORV_CLIENT_ZORVCLIENT_H
#define ZORV_CLIENT_ZORVCLIENT_H

#include <stdint.h>

#include "abi/libraryhost.h"

#ifdef __cplusplus
namespace Zorv { class Protos; }
typedef Zorv::Protos* ZorvProtoHandle;
#define ZORVCEXPORT(type) extern "C" __attribute__((visibility("default"))) type
#else
typedef struct ZorvProtos* ZorvProtoHandle;
#define ZORVCEXPORT(type) __attribute__((visibility("default"))) type
#endif

typedef HostInstance* ZorvInstanceHandle;

/* 1 when the engine is loaded (the directory then holds zorv3_64.so or its
 * debug build zorv3_64d.so; null or empty: the folder of this library). The
 * engine stays loaded until ZorvLibraryUnload. */
ZORVCEXPORT(int) ZorvLibraryLoad(const char* libraryDir);
/* Releases every instance and unloads the engine. */
ZORVCEXPORT(void) ZorvLibraryUnload(void);
/* An instance whose events go back to the engine's own console and windows. */
ZORVCEXPORT(ZorvInstanceHandle) ZorvLibraryCreateInstance(void);
/* An instance whose events go to eventFunction, with userData in each event. */
ZORVCEXPORT(ZorvInstanceHandle) ZorvLibraryCreateInstanceWithEventHandler(ZorvEventFunction eventFunction,
                                                                           void* userData);
ZORVCEXPORT(void) ZorvLibraryReleaseInstance(ZorvInstanceHandle instance);
/* Parses expression text: 0 success, 1 an error was reported on the
 * instance's text output, 4 the asynchronous parse buffer refused it. */
ZORVCEXPORT(int) ZorvInstanceParse(ZorvInstanceHandle instance, const char* text, const char* sourceName);
/* Hands an event to the engine's default handling. */
ZORVCEXPORT(void) ZorvInstanceSendBackEvent(EngineEvent* event);
ZORVCEXPORT(void*) ZorvInstanceGetObjectByName(ZorvInstanceHandle instance, const char* name, int32_t kind);
ZORVCEXPORT(void) ZorvInstanceGetSymbolValue(ZorvInstanceHandle instance, void* value, ZorvValueRequest* request);
/* The engine's own text of the value, valid while the value lives. */
ZORVCEXPORT(const char*) ZorvInstanceGetStringSymbolValue(ZorvInstanceHandle instance, void* value);
ZORVCEXPORT(int32_t) ZorvGetHostVersion(void);
ZORVCEXPORT(int32_t) ZorvGetLibApiVersion(void);
ZORVCEXPORT(int32_t) ZorvGetInfoInt(int32_t id);
ZORVCEXPORT(const char*) ZorvGetInfoString(int32_t id);
/* Widens what the instance's scripts may touch (they read under the current
 * folder and write there by default): mode 0 lets them read under path, 1
 * write and read under path, 2 lifts every limit (path ignored), 3 lets scene
 * files run the scripts they carry, 4 lets them reach the network: the hosts
 * of path (names separated by ','; null, empty or "*" for every host), 5 lets
 * them write under path as under the current folder (new files, and their
 * own kinds of output replaced), 6 sets what they may write to files in all
 * to the size path gives ("500M", "20G", bytes without a unit, "unlimited";
 * 4G by default). 1 when taken, 0 otherwise. */
ZORVCEXPORT(int) ZorvInstanceAllowIo(void* instance, int mode, const char* path);
ZORVCEXPORT(ZorvProtoHandle) ZorvCreateDirectProto(ZorvInstanceHandle instance);
ZORVCEXPORT(void) ZorvReleaseProto(ZorvProtoHandle proto);

#endif
