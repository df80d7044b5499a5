// The bound on memory one request may take: the machine's memory, the
// address-space limit and the environment's cap, the arithmetic that sizes a
// request without overflowing, and the refusal's text.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/memorylimit.h"

namespace {

// Sets ZORV_MEMORY_LIMIT_MB for one scope.
struct CapScope {
    explicit CapScope(const char* mb) { setenv("ZORV_MEMORY_LIMIT_MB", mb, 1); }
    ~CapScope() { unsetenv("ZORV_MEMORY_LIMIT_MB"); }
};

uint64_t physicalBytes() { return uint64_t(sysconf(_SC_PHYS_PAGES)) * uint64_t(sysconf(_SC_PAGESIZE)); }

}  // namespace

TEST(MemoryLimit, SizesSaturateInsteadOfWrapping)
{
    EXPECT_EQ(memlimit::bytesOf(3, 7), 21u);
    EXPECT_EQ(memlimit::bytesOf(0, UINT64_MAX), 0u);
    EXPECT_EQ(memlimit::bytesOf(uint64_t(1) << 33, uint64_t(1) << 31), UINT64_MAX);
    EXPECT_EQ(memlimit::addBytes(UINT64_MAX - 1, 2), UINT64_MAX);
    EXPECT_EQ(memlimit::addBytes(5, 6), 11u);
}

TEST(MemoryLimit, SizesReadAsUnits)
{
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {800, "800 bytes"},
        {1024, "1.00 KiB"},
        {uint64_t(3) << 19, "1.50 MiB"},
        // An image of 200000 x 200000 pixels at 16 bytes.
        {uint64_t(200000) * 200000 * 16, "596.05 GiB"},
        {UINT64_MAX, "more than 16 EiB"},
    };
    for (const auto& c : cases) EXPECT_EQ(memlimit::formatBytes(c.bytes), c.text) << c.bytes;
}

TEST(MemoryLimit, TheMachinesMemoryAndTheEnvironmentsCapBoundARequest)
{
    unsetenv("ZORV_MEMORY_LIMIT_MB");
    const uint64_t machine = physicalBytes(), uncapped = memlimit::limitBytes();
    EXPECT_LE(uncapped, machine);
    EXPECT_TRUE(memlimit::within(1 << 20));
    EXPECT_FALSE(memlimit::within(machine + 1));
    {
        CapScope cap("256");
        EXPECT_EQ(memlimit::limitBytes(), uint64_t(256) << 20);
    }
    // Nonsense caps are no caps.
    for (const char* text : {"0", "-5", "12x", ""}) {
        CapScope cap(text);
        EXPECT_EQ(memlimit::limitBytes(), uncapped) << text;
    }
}

TEST(MemoryLimit, ARefusalNamesTheRequestItsSizeAndTheLimit)
{
    CapScope cap("1024");
    memlimit::takeRefusal();
    std::string message;
    EXPECT_TRUE(memlimit::fitsPixels(1000, 1000, 16, "an image", &message));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(memlimit::takeRefusal(), "");

    EXPECT_FALSE(memlimit::fitsPixels(200000, 200000, 16, "an image", &message));
    const std::string expected =
        "Not enough memory: an image of 200000 x 200000 pixels needs 596.05 GiB, the limit is 1.00 GiB";
    EXPECT_EQ(message, expected);
    // Kept for whoever reports the failure, once.
    EXPECT_EQ(memlimit::takeRefusal(), expected);
    EXPECT_EQ(memlimit::takeRefusal(), "");
}

// What is held (a bitmap's pixels, noted as held) counts against the limit:
// a request that alone would fit is refused once the held bytes leave too
// little, and the refusal says how much is held; released, it fits again.
TEST(MemoryLimit, WhatIsHeldCountsAgainstTheLimit)
{
    CapScope cap("1024");
    memlimit::takeRefusal();
    const uint64_t mib = uint64_t(1) << 20;
    const uint64_t before = memlimit::heldBytes();
    ASSERT_LT(before, 200 * mib);   // the test program's own heap
    EXPECT_TRUE(memlimit::fits(600 * mib, "a bitmap"));
    memlimit::noteHeld(int64_t(600 * mib));
    EXPECT_GE(memlimit::heldBytes(), 600 * mib);
    EXPECT_LE(memlimit::availableBytes(), 424 * mib);
    std::string message;
    EXPECT_FALSE(memlimit::fits(600 * mib, "a bitmap", &message));
    EXPECT_EQ(message.rfind("Not enough memory: a bitmap needs 600.00 MiB, the limit is 1.00 GiB, of which ", 0), 0u)
        << message;
    EXPECT_NE(message.find(" is held already"), std::string::npos) << message;
    EXPECT_FALSE(memlimit::within(600 * mib));
    memlimit::noteHeld(-int64_t(600 * mib));
    EXPECT_TRUE(memlimit::fits(600 * mib, "a bitmap"));
}

// ulimit -v: what the process maps already counts against it. Checked in a
// child, whose limit goes with it.
TEST(MemoryLimit, TheAddressSpaceLimitLowersIt)
{
    unsetenv("ZORV_MEMORY_LIMIT_MB");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        uint64_t mapped = 0;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            unsigned long long kb = 0;
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "VmSize: %llu kB", &kb) == 1) mapped = uint64_t(kb) * 1024;
            std::fclose(f);
        }
        const uint64_t headroom = uint64_t(512) << 20;
        struct rlimit r;
        r.rlim_cur = rlim_t(mapped + headroom);
        r.rlim_max = RLIM_INFINITY;
        if (mapped == 0 || setrlimit(RLIMIT_AS, &r) != 0) _exit(2);
        const uint64_t limit = memlimit::limitBytes();
        // About the headroom: a little of it went on the reading itself.
        _exit(limit <= headroom && limit > headroom / 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
