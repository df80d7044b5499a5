/*
 * Reads the processor's CPUID registers into a plain record, then derives a level and a name from
 * that record alone. The level comes from a table walked to its end, so the last entry that passes
 * decides. When none passes, the caller's level stays as it was.
 */
#include "core/cpulevel.h"

#include <cpuid.h>

#include <cstring>

namespace {

uint64_t readXcr0() {
    uint32_t lo, hi;
    // xgetbv with ECX = 0; only executed when OSXSAVE says it is allowed.
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

struct LevelBit {
    int32_t level;
    int reg;   // 0 leaf 1 EDX, 1 leaf 1 ECX, 2 leaf 7 EBX
    int bit;
    bool needsYmm;
};

// In test order: a later hit overwrites an earlier one.
const LevelBit kLevels[] = {
    {500, 0, 23, false},  {1000, 0, 25, false}, {2000, 0, 26, false},
    {3000, 1, 0, false},  {3100, 1, 9, false},  {4100, 1, 19, false},
    {4200, 1, 20, false}, {5000, 1, 28, true},  {6000, 2, 5, true},
};

}  // namespace

CpuidRegisters readCpuid() {
    CpuidRegisters r;
    // Absent leaves stay zero and so count as having no features.
    std::memset(&r, 0, sizeof r);
    unsigned a, b, c, d;
    if (!__get_cpuid(0, &a, &b, &c, &d)) return r;
    unsigned maxLeaf = a;
    // EBX, EDX, ECX order makes the twelve bytes spell the vendor text in memory.
    r.vendor[0] = b;
    r.vendor[1] = d;
    r.vendor[2] = c;
    if (maxLeaf >= 1 && __get_cpuid(1, &a, &b, &c, &d)) {
        r.leaf1Ecx = c;
        r.leaf1Edx = d;
        const bool osxsave = (c >> 27) & 1;
        // The short circuit matters: without OSXSAVE, xgetbv raises an invalid-opcode fault.
        r.osSavesYmm = osxsave && (readXcr0() & 6) == 6;
    }
    if (maxLeaf >= 7 && __get_cpuid_count(7, 0, &a, &b, &c, &d)) r.leaf7Ebx = b;
    r.maxExtendedLeaf = __get_cpuid_max(0x80000000u, nullptr);
    if (r.maxExtendedLeaf >= 0x80000004u) {
        for (unsigned i = 0; i < 3; ++i) {
            __get_cpuid(0x80000002u + i, &a, &b, &c, &d);
            r.brand[4 * i + 0] = a;
            r.brand[4 * i + 1] = b;
            r.brand[4 * i + 2] = c;
            r.brand[4 * i + 3] = d;
        }
    }
    return r;
}

void cpuLevelFrom(const CpuidRegisters& r, ProcessorInfo* info) {
    // The order must match the numbering of LevelBit::reg.
    const uint32_t regs[3] = {r.leaf1Edx, r.leaf1Ecx, r.leaf7Ebx};
    for (const LevelBit& l : kLevels) {
        if (!((regs[l.reg] >> l.bit) & 1)) continue;
        // With SSE4.2 and AVX2 present but YMM state unsaved, 5000 and 6000 are skipped and 4200
        // stands.
        if (l.needsYmm && !r.osSavesYmm) continue;
        info->level = l.level;
    }
    if (r.maxExtendedLeaf >= 0x80000004u) {
        std::memcpy(info->name, r.brand, 48);
        info->name[48] = 0;
    } else {
        std::memcpy(info->name, r.vendor, 12);
        info->name[12] = 0;
    }
}

void cpuLevel(ProcessorInfo* info) { cpuLevelFrom(readCpuid(), info); }
