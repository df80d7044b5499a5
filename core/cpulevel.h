// Processor level: which instruction-set level the running processor reaches
// (the engine library picks its CPU-tuned core by it, engine/coreloader.h).
//
// A level counts only when the operating system saves its register state:
// AVX and AVX2 need OSXSAVE and the YMM bits of XCR0, so an AVX core is never
// loaded where its first instruction would fault.
#pragma once

#include <cstdint>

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
