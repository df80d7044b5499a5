/*
 * Maps real files in the test temp directory through MappedFile: read-only, refused, writable and
 * larger than 4 GiB. The bytes are checked through the mapping and, for writable files, again by a
 * new mapping, with stat for the length. Writable mappings are made in an inner scope, so the
 * destructor has to finish the file before the test looks at it again.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/mappedfile.h"

namespace {

// The process id keeps test runs that share a temp directory off each other's files; the name
// argument separates the tests within one run.
std::string tempPath(const char* name)
{
    return ::testing::TempDir() + "/zorv_mapped_" + std::to_string(getpid()) + "_" + name;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(MappedFile, ReadOnlyMapsWholeFile)
{
    std::string path = tempPath("ro");
    writeFile(path, "hello mapped world");
    MappedFile m;
    ASSERT_TRUE(m.open(path.c_str(), false));
    EXPECT_EQ(m.size(), 18u);
    EXPECT_FALSE(m.isWritable());
    EXPECT_EQ(std::memcmp(m.data(), "hello mapped world", 18), 0);
    m.close();
    EXPECT_EQ(m.data(), nullptr);
    m.close();  // closing twice is harmless

    // A given size maps that prefix.
    ASSERT_TRUE(m.open(path.c_str(), false, 5));
    // The object is reused after close, and size() reports the 5 mapped bytes, not the file's 18.
    EXPECT_EQ(m.size(), 5u);
    std::remove(path.c_str());
}

TEST(MappedFile, FailuresLeaveNothingOpen)
{
    std::string empty = tempPath("empty");
    writeFile(empty, "");
    std::string shortFile = tempPath("short");
    writeFile(shortFile, "abc");
    struct Case {
        std::string path;
        bool writable;
        uint64_t size;
    } cases[] = {
        {tempPath("missing"), false, 0},   // must exist
        {tempPath("missing"), true, 0},    // size 0 writable opens, must exist
        {empty, false, 0},                 // nothing to map
        {shortFile, false, 4096},          // past the end of the file
        {"", false, 0},
        {::testing::TempDir(), false, 0},  // a directory
    };
    // A new object per case means the null pointer and zero size come from the failed open itself.
    for (const Case& c : cases) {
        MappedFile m;
        EXPECT_FALSE(m.open(c.path.c_str(), c.writable, c.size)) << c.path;
        EXPECT_EQ(m.data(), nullptr);
        EXPECT_EQ(m.size(), 0u);
    }
    MappedFile m;
    // Null stays out of the table because a std::string cannot be built from it.
    EXPECT_FALSE(m.open(nullptr, false));
    std::remove(empty.c_str());
    std::remove(shortFile.c_str());
}

TEST(MappedFile, WritableCreatesReplacesAndReopens)
{
    std::string path = tempPath("rw");
    // The old 10000 bytes would show if creation kept them: p[0] would be 'x' instead of 0, and
    // the length would not come out as 100.
    writeFile(path, std::string(10000, 'x'));  // replaced by the create
    {
        MappedFile m;
        ASSERT_TRUE(m.open(path.c_str(), true, 100));
        EXPECT_TRUE(m.isWritable());
        unsigned char* p = static_cast<unsigned char*>(m.data());
        EXPECT_EQ(p[0], 0);
        std::memcpy(p, "written", 7);
        p[99] = 'Z';
    }
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 100);
    MappedFile m;
    // Size 0 takes the length from the existing file and keeps its contents.
    ASSERT_TRUE(m.open(path.c_str(), true, 0));
    EXPECT_EQ(m.size(), 100u);
    EXPECT_EQ(std::memcmp(m.data(), "written", 7), 0);
    EXPECT_EQ(static_cast<unsigned char*>(m.data())[99], 'Z');
    m.close();
    std::remove(path.c_str());
}

// Sizes past 4 GiB are mapped whole, not cut to their low 32 bits.
TEST(MappedFile, SizesBeyond32BitsAreMappedWhole)
{
    if (sizeof(void*) < 8)
        GTEST_SKIP() << "needs a 64-bit address space";
    std::string path = tempPath("big");
    // The low 32 bits of this size are just 8192, so a cut size would map two 4 KiB pages.
    const uint64_t size = (uint64_t(1) << 32) + 8192;
    {
        MappedFile m;
        if (!m.open(path.c_str(), true, size)) {
            std::remove(path.c_str());
            GTEST_SKIP() << "file system refused a sparse 4 GiB file";
        }
        EXPECT_EQ(m.size(), size);
        unsigned char* p = static_cast<unsigned char*>(m.data());
        p[size - 1] = 0xA5;
        p[(uint64_t(1) << 32) + 1] = 0x5A;  // an address the 32-bit cut would lose
        // Written last on purpose: if the address 4 GiB + 1 wrapped to offset 1, this would
        // overwrite 0x5A and the read there would find 0x11.
        p[1] = 0x11;
    }
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(static_cast<uint64_t>(st.st_size), size);
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    unsigned char b = 0;
    EXPECT_EQ(pread(fd, &b, 1, static_cast<off_t>(size - 1)), 1);
    EXPECT_EQ(b, 0xA5);
    EXPECT_EQ(pread(fd, &b, 1, static_cast<off_t>((uint64_t(1) << 32) + 1)), 1);
    EXPECT_EQ(b, 0x5A);
    EXPECT_EQ(pread(fd, &b, 1, 1), 1);
    EXPECT_EQ(b, 0x11);
    ::close(fd);

    MappedFile r;
    ASSERT_TRUE(r.open(path.c_str(), false));
    EXPECT_EQ(r.size(), size);
    EXPECT_EQ(static_cast<const unsigned char*>(r.data())[size - 1], 0xA5);
    r.close();
    std::remove(path.c_str());
}

} // namespace
