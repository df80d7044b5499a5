// Start-up and identification of a CPU-tuned core build.
//
// A core build (zorv3avx2_64.so, zorv3avx_64.so, zorv3sse4_64.so,
// zorv3fpu_64.so, zorv3fpu_64d.so) is the engine core compiled for one
// instruction-set level. The engine library loads it at start when the
// processor allows and hands it the host's init record with the engine
// library's module table. The core build makes only its core module (and the
// sky modules); the base, file-system, image-file, toolkit, thread and
// compression modules stay objects of the engine library, which the core
// adopts and, at its own shutdown, releases.
//
// Conventions:
// - The core module set is this image's own engine table (engineModuleSet()),
//   so everything in the core that looks a module up finds the adopted ones.
// - A failed archive mount leaves the engine library's modules alive: the
//   engine library goes on with its built-in core on the same table.
// - Start and shutdown run on the thread that loads and unloads the engine.
#pragma once

#include <cstdint>

struct LibraryHost;
struct ModuleSet;

// The work of the core's export zorv3_init. `platform` is the core's platform
// string ("64bit LE vAVX2 (<date> <time>)"); `selfPath` a file of the core
// build (its folder stands in for a record without a library directory).
// 0 started (table pointers written only for host versions 3000 to 3999),
// 10 x the mount's answer when the resource archive cannot be mounted (-10
// when it is missing), -1 for a record without a module table.
int8_t coreInit(LibraryHost* host, const char* platform, const char* selfPath);

// The core module set (this image's process-wide table).
ModuleSet* coreModuleSet();
