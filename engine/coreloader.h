// The CPU-tuned core loader.
//
// The engine core also ships in builds tuned for instruction-set levels
// (zorv3avx2_64.so, zorv3avx_64.so, zorv3sse4_64.so, zorv3fpu_64.so and the
// plain build's debug name zorv3fpu_64d.so). At start the engine library asks
// the processor which level it reaches (core/cpulevel.h) and hands the host's
// init record to the first of those files that loads and answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LibraryHost;

// The CPU-tuned core files to try for `level`, in order, each composed as
// directory + "zorv3" + level word + "_64" + optional "d" + ".so".
std::vector<std::string> coreVariantFiles(int32_t level, const char* directory);

// Calls the file's zorv3_init with the record and tells whether the core took
// over: the export exists, and afterwards the record's LibraryOps is set and
// answers getInfoInt(0) with a non-zero value. On failure the record's fields
// that zorv3_init may write (module table pointer and slots, operation tables)
// are put back as they were, the file is closed only when its zorv3_init never
// ran, and the host's instances are left alone.
bool bindCoreVariant(LibraryHost* host, void* handle);

// Tries the files of coreVariantFiles in order (directory: `directory`, the
// resolved library directory); the first one that loads is bound and its
// binding is the answer. False when none loads.
bool loadCoreVariant(LibraryHost* host, const char* directory);
