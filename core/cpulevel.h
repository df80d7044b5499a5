// Processor level and the CPU-tuned core loader.
//
// The engine core also ships in builds tuned for instruction-set levels
// (zorv3avx2_64.so, zorv3avx_64.so, zorv3sse4_64.so, zorv3fpu_64.so and the
// plain build's debug name zorv3fpu_64d.so). At start the engine library asks
// the processor which level it reaches and hands the host's init record to
// the first of those files that loads and answers.
//
// A level counts only when the operating system saves its register state:
// AVX and AVX2 need OSXSAVE and the YMM bits of XCR0, so an AVX core is never
// loaded where its first instruction would fault.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LibraryHost;

// Processor description; the caller zeroes the level first.
struct ProcessorInfo {
    int32_t level;
    char name[49];   // brand string (48 characters) or the 12-character vendor
};

// The registers the level and the name are made from.
struct CpuidRegisters {
    uint32_t leaf1Ecx, leaf1Edx;
    uint32_t leaf7Ebx;         // sub-leaf 0; 0 when leaf 7 is absent
    bool osSavesYmm;           // OSXSAVE set and XCR0 bits 1 and 2 set
    uint32_t maxExtendedLeaf;  // leaf 0x80000000 EAX
    uint32_t vendor[3];        // leaf 0 EBX, EDX, ECX
    uint32_t brand[12];        // leaves 0x80000002..4, EAX EBX ECX EDX each
};

// Fills level and name from the running processor.
void cpuLevel(ProcessorInfo* info);
// The same from given registers (the tests feed processors they do not have).
void cpuLevelFrom(const CpuidRegisters& regs, ProcessorInfo* info);
// Reads the registers of the running processor.
CpuidRegisters readCpuid();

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
