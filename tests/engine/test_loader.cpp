// Processor level, the CPU-tuned core file order and the binding of a core file.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/cpulevel.h"
#include "core/module.h"
#include "engine/coreloader.h"
#include "abi/libraryhost.h"

namespace {

// Builds a register set by hand so that levels can be tested without the matching processor.
// Whatever is not passed in stays zero, including maxExtendedLeaf, which is why these sets offer
// no brand string. The vendor text is exactly 12 characters and is copied without a terminator.
CpuidRegisters regs(uint32_t edx, uint32_t ecx, uint32_t ebx7, bool ymm) {
    CpuidRegisters r{};
    r.leaf1Edx = edx;
    r.leaf1Ecx = ecx;
    r.leaf7Ebx = ebx7;
    r.osSavesYmm = ymm;
    std::memcpy(r.vendor, "GenuFakeCPU!", 12);
    return r;
}

TEST(CpuLevel, LastFeaturePresentWinsAndAvxNeedsOsState) {
    // CPUID leaf 1 EDX bits: 23 is MMX, 25 is SSE and 26 is SSE2. In the cases below, ECX bits 19,
    // 20 and 28 are SSE4.1, SSE4.2 and AVX, and EBX bit 5 of leaf 7 is AVX2.
    const uint32_t sse2 = (1u << 23) | (1u << 25) | (1u << 26);
    const struct {
        CpuidRegisters r;
        int32_t level;
    } cases[] = {
        {regs(0, 0, 0, false), 0},
        {regs(1u << 23, 0, 0, false), 500},
        {regs(sse2, 0, 0, false), 2000},
        {regs(sse2, 1u << 19, 0, false), 4100},                       // SSE4.1 alone
        {regs(sse2, (1u << 19) | (1u << 20), 0, false), 4200},
        {regs(sse2, (1u << 20) | (1u << 28), 0, true), 5000},
        {regs(sse2, (1u << 20) | (1u << 28), 0, false), 4200},        // AVX state not enabled
        {regs(sse2, 1u << 19, 1u << 5, true), 6000},                  // AVX2 without SSE4.2
        {regs(sse2, (1u << 20) | (1u << 28), 1u << 5, false), 4200},  // no OS support: no AVX2
    };
    // The highest feature found decides, even when a lower one is missing: SSE4.1 with AVX2 and no
    // SSE4.2 gives 6000. Without the OS saving the YMM registers, AVX and AVX2 are both passed
    // over, so the last case drops to 4200.
    for (const auto& c : cases) {
        ProcessorInfo info{};
        cpuLevelFrom(c.r, &info);
        EXPECT_EQ(info.level, c.level);
        EXPECT_STREQ(info.name, "GenuFakeCPU!");   // no brand string leaves
    }
}

TEST(CpuLevel, BrandStringWhenExtendedLeavesReachIt) {
    CpuidRegisters r = regs(0, 0, 0, false);
    // The brand string takes three leaves, 0x80000002 to 0x80000004, of 16 bytes each, so the last
    // of them must be within reach.
    r.maxExtendedLeaf = 0x80000004u;
    const char brand[49] = "Test Processor Model 9000 @ 4.00GHz             ";
    // Copies the 48 characters without the terminator, as the registers would deliver them; the
    // result must still end correctly and keep its trailing blanks.
    std::memcpy(r.brand, brand, 48);
    ProcessorInfo info{};
    cpuLevelFrom(r, &info);
    EXPECT_EQ(std::string(info.name), std::string(brand));
}

// The level of this machine agrees with the flags the kernel reports.
TEST(CpuLevel, AgreesWithProcCpuinfo) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    std::set<std::string> flags;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line. The flags of the first
        // processor listed are enough, hence the break below.
        if (line.rfind("flags", 0) != 0) continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        for (std::string w; words >> w;) flags.insert(w);
        break;
    }
    // Some architectures have no line of this name, and then there is nothing to compare with.
    if (flags.empty()) GTEST_SKIP() << "no /proc/cpuinfo flags";
    // Must stay in ascending order, because the loop below keeps the last match. "pni" is the
    // kernel's name for SSE3.
    const std::pair<const char*, int32_t> order[] = {{"mmx", 500},    {"sse", 1000},    {"sse2", 2000},
                                                     {"pni", 3000},   {"ssse3", 3100},  {"sse4_1", 4100},
                                                     {"sse4_2", 4200}, {"avx", 5000},   {"avx2", 6000}};
    int32_t expected = 0;
    for (const auto& o : order)
        if (flags.count(o.first)) expected = o.second;
    ProcessorInfo info{};
    cpuLevel(&info);
    EXPECT_EQ(info.level, expected);
    EXPECT_GT(std::strlen(info.name), 0u);
    std::printf("processor level %d: %s\n", info.level, info.name);
}

TEST(CoreVariants, OrderByLevel) {
    const struct {
        int32_t level;
        const char* files;
    } cases[] = {
        {6000, "d/zorv3avx2_64.so d/zorv3avx_64.so d/zorv3sse4_64.so d/zorv3fpu_64.so d/zorv3fpu_64d.so"},
        {5000, "d/zorv3avx_64.so d/zorv3sse4_64.so d/zorv3fpu_64.so d/zorv3fpu_64d.so"},
        {4200, "d/zorv3sse4_64.so d/zorv3fpu_64.so d/zorv3fpu_64d.so"},
        {4100, "d/zorv3sse4_64.so d/zorv3fpu_64.so d/zorv3fpu_64d.so"},
        {2000, "d/zorv3fpu_64.so d/zorv3fpu_64d.so"},
    };
    // Each list starts with the best file for the level and falls back to the plainer ones; 4100
    // and 4200 share the same list.
    for (const auto& c : cases) {
        std::string joined;
        // Joined into one text, so a single comparison checks the names, their number and their
        // order.
        for (const auto& f : coreVariantFiles(c.level, "d/")) joined += (joined.empty() ? "" : " ") + f;
        // A 32-bit engine composes the names with "_32" (and finds no such core).
        std::string expected = c.files;
        // The replacement has the same length and holds no "_64", so searching again from the same
        // position moves on to the next name and the loop ends.
        if (sizeof(void*) == 4)
            for (size_t at = expected.find("_64"); at != std::string::npos; at = expected.find("_64", at))
                expected.replace(at, 3, "_32");
        EXPECT_EQ(joined, expected) << c.level;
    }
}

// Test cores are looked for under the directory in ZORV_TEST_BUILD, or under the current directory
// when it is unset.
std::string testCore(const char* name) {
    const char* build = std::getenv("ZORV_TEST_BUILD");
    return std::string(build ? build : ".") + "/tests/" + name;
}

// A core whose zorv3_init ran but did not answer leaves the record as the
// engine filled it: the module table and its slots, the table fields and the
// host's instance list.
TEST(BindCore, UnansweredCoreLeavesRecordAndInstances) {
    void* handle = dlopen(testCore("zorv_testcore_bad.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    ModuleSet table{};
    // Only an address to recognise later: the slot must still hold it after the failed bind.
    module* marker = reinterpret_cast<module*>(&table);   // never called
    table.slots[moduleSlotBase] = marker;
    HostInstance instance{};
    LibraryHost host{};
    host.moduleSet = &table;
    host.instances = &instance;
    host.hostVersion = 3000;
    EXPECT_FALSE(bindCoreVariant(&host, handle));
    EXPECT_EQ(host.moduleSet, &table);
    EXPECT_EQ(table.slots[moduleSlotBase], marker);
    EXPECT_EQ(host.systemOps, nullptr);
    EXPECT_EQ(host.instances, &instance);
    // Its code ran, so it stays loaded.
    void* again = dlopen(testCore("zorv_testcore_bad.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so non-null proves
    // that the failed bind did not unload it. The call also adds a reference, which the dlclose
    // below gives back.
    EXPECT_NE(again, nullptr);
    if (again) dlclose(again);
}

TEST(BindCore, FileWithoutEntryIsClosed) {
    void* handle = dlopen(testCore("zorv_testcore_noinit.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    LibraryHost host{};
    EXPECT_FALSE(bindCoreVariant(&host, handle));
    // Null here shows that bindCoreVariant closed the handle itself, so the caller must not close
    // it again after this failure.
    EXPECT_EQ(dlopen(testCore("zorv_testcore_noinit.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    // A null handle, as a failed dlopen returns, is refused as well.
    EXPECT_FALSE(bindCoreVariant(&host, nullptr));
}

TEST(BindCore, AnsweringCoreIsBound) {
    void* handle = dlopen(testCore("zorv_testcore_good.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    LibraryHost host{};
    host.hostVersion = 3000;
    EXPECT_TRUE(bindCoreVariant(&host, handle));
    ASSERT_NE(host.libraryOps, nullptr);
    // The expected answer equals the hostVersion set before the bind.
    EXPECT_EQ(host.libraryOps->getInfoInt(0), 3000);
}

}  // namespace
