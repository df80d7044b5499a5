// The engine library's one static block of operation tables and texts.
//
// The tables are constant from library load on; the three texts are built by
// the built-in core start and freed by shutdown.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/strings.h"
#include "abi/libraryhost.h"

struct ModuleSet;

struct EngineEntryTable {
    const LibraryOps* libraryOps;
    const SystemOps* systemOps;
    const BitmapOps* bitmapOps;
    const RaytraceTaskOps* raytraceTaskOps;
    const InstanceOps* instanceOps;
    OwnedString title;
    OwnedString moduleList;
    OwnedString featureList;
    std::atomic<int32_t> liveInstances;
};

EngineEntryTable& engineEntryTable();

// The version label of every banner and information text.
extern const char* const zorvVersionLabel;
// "64bit LE fSSE2 (<build date and time>)"
const char* zorvPlatformString();
// A CPU-tuned core build (coremodule/) replaces the platform string with one
// that carries its own build tag; its banner then ends in " utf8" or nothing
// where the engine library's ends in " UTF8" or " Utf8". `platform` stays
// valid for as long as the library is loaded.
void setCorePlatformString(const char* platform);
// The word the information banner appends after the platform string.
const char* zorvBannerCharsetWord(bool utf8);

// The work of zorv3_init once the engine's module creators are registered
// (registerEngineModules); `selfPath` is a file of the engine library (used to
// find its folder when the record names no library directory).
int8_t engineInit(LibraryHost* host, const char* selfPath);

// Sets the table's texts (the banner title, the names of `modules`' modules,
// the feature list) and, when the host speaks a version this library serves,
// hands the host the operation tables.
void publishEntryTable(EngineEntryTable& t, const ModuleSet& modules, LibraryHost* host);

// The part of a LibraryOps shutdown that is not the texts: the archive is
// unmounted and the engine's modules released.
void releaseGlobalResources();

// Checks on host input that the operations make before they act.
// putValue: the request's kind must be the value's own type (1 string,
// 2 number, 3 vector, 4 axes); no conversion.
bool putValueKindMatches(int32_t requestKind, int32_t valueType);
// addPolygon: at least one vertex, and every index inside the mesh (any
// index that is not negative while the mesh has no points yet: pass
// UINT64_MAX).
bool polygonRecordValid(const PolygonRecord* record, uint64_t meshVertexCount);
// getTaskBuffer: a tile index inside the task's tile count.
bool taskTileValid(int64_t tile, uint64_t tileCount);
