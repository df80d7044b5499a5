// The search path list: candidate order in each mode, list editing, the
// listing, and the debug lines of an open.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/pathlist.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "tests/testutil.h"

namespace {

using testutil::CaptureStream;

// Collects finished lines.
class Owner : public PathListOwner
{
public:
    uint32_t pathListDebugFlags() const override { return debugFlags; }
    PGTextStream* pathListLog() override { return &log; }
    uint32_t debugFlags = 0;
    CaptureStream log;
};

std::vector<std::string> candidates(const PathList& list, const char* name)
{
    std::vector<std::string> out;
    PathList::Cursor cursor;
    PathList::startSearch(cursor, &list, name);
    while (const char* candidate = PathList::next(cursor))
        out.push_back(candidate);
    return out;
}

TEST(PathList, CandidateOrder)
{
    const uint8_t LW = PathList::FLAG_LIGHTWAVE;
    const uint8_t CUT = PathList::FLAG_CUT_SLASH;
    const uint8_t SKIP = PathList::FLAG_SKIP_CURRENT;
    struct Case
    {
        uint8_t flags;
        std::vector<const char*> dirs;
        const char* name;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {}, "a.png", {"a.png"}},
        {0, {"t/", "u/"}, "a.png", {"a.png", "t/a.png", "u/a.png"}},
        {CUT, {"textures/"}, "a.png", {"a.png", "textures/a.png"}},
        {CUT, {"textures/"}, "old/dir/a.png",
         {"old/dir/a.png", "a.png", "textures/old/dir/a.png", "textures/a.png"}},
        {CUT, {}, "old\\a.png", {"old\\a.png", "a.png"}},
        {CUT, {"t/"}, "dir/", {"dir/", "", "t/dir/", "t/"}},   // an empty base name is still one
        {SKIP, {}, "a.png", {}},
        {SKIP, {"t/"}, "a.png", {"t/a.png"}},
        {SKIP | CUT, {"t/", "u/"}, "d\\a.png", {"a.png", "t/d\\a.png", "t/a.png", "u/d\\a.png", "u/a.png"}},
        {LW, {}, "C:Images/a.tga", {"C:/Images/a.tga"}},
        {LW, {}, ":Images/a.tga", {"/Images/a.tga"}},
        {LW, {}, "C:/a.tga", {"C:/a.tga"}},
        {LW, {}, "C:\\a.tga", {"C:\\a.tga"}},
        {LW, {}, "_:ab", {"_:/ab"}},
        {LW, {}, "C:a", {"C:a"}},   // shorter than 4 characters
        {LW, {}, "1:abc", {"1:abc"}},
        {LW, {}, ":", {":"}},
        {LW, {}, ":a", {"/a"}},
        {LW, {"t/"}, "C:x/y", {"C:/x/y", "t/C:x/y"}},   // the prefixes take the name as given
        // An absolute name is not put under the folders; its base name is.
        {0, {"t/"}, "/abs/a.png", {"/abs/a.png"}},
        {CUT, {"t/", "u/"}, "/abs/a.png", {"/abs/a.png", "a.png", "t/a.png", "u/a.png"}},
        {0, {}, "C:Images/a.tga", {"C:Images/a.tga"}},
        {0, {}, "", {""}},
        {0, {}, nullptr, {""}},
    };
    for (const Case& c : cases) {
        PathList list;
        list.setFlags(c.flags);
        for (const char* dir : c.dirs)
            list.addUnique(dir);
        EXPECT_EQ(candidates(list, c.name), c.expected)
            << "flags " << int(c.flags) << " name " << (c.name ? c.name : "(null)");
    }
}

TEST(PathList, AddUniqueAndRemove)
{
    PathList list;
    list.addUnique("a/");
    list.addUnique("b/");
    list.addUnique("a/");
    EXPECT_EQ(candidates(list, "x"), (std::vector<std::string>{"x", "a/x", "b/x"}));

    list.remove("missing/");
    list.remove("b/");   // the last node
    list.addUnique("c/");
    EXPECT_EQ(candidates(list, "x"), (std::vector<std::string>{"x", "a/x", "c/x"}));
    list.remove("a/");   // the first node
    list.remove("c/");
    EXPECT_EQ(list.first(), nullptr);
    list.addUnique("d/");
    EXPECT_EQ(candidates(list, "x"), (std::vector<std::string>{"x", "d/x"}));
}

TEST(PathList, Listing)
{
    struct Case
    {
        uint8_t flags;
        std::string header;
    };
    const Case cases[] = {
        {0, " (./)"},
        {PathList::FLAG_SKIP_CURRENT, " (skip current)"},
        {PathList::FLAG_LIGHTWAVE | PathList::FLAG_CUT_SLASH, " (./) (LightWave mode) (cut slash mode)"},
        {7, " (skip current) (LightWave mode) (cut slash mode)"},
    };
    for (const Case& c : cases) {
        PathList list;
        list.setFlags(c.flags);
        list.addUnique("textures/");
        list.addUnique("/abs/maps/");
        CaptureStream out;
        list.print(out);
        const std::vector<std::string> expected = {c.header, "           textures/", "           /abs/maps/"};
        EXPECT_EQ(out.lines, expected);
    }
}

class PathListOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&table, 0, sizeof table);
        setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
        ASSERT_TRUE(table.init(nullptr));
        ASSERT_TRUE(scratch.make("pathlist"));
        tmp = scratch.path();
        ASSERT_EQ(mkdir((tmp + "/tex").c_str(), 0700), 0);
        FILE* file = std::fopen((tmp + "/tex/a.png").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("png", file);
        std::fclose(file);
    }
    void TearDown() override
    {
        scratch.remove();
        table.release();
    }
    ModuleSet table;
    testutil::ScratchDir scratch;
    std::string tmp;
};

TEST_F(PathListOpen, DebugLinesForEveryTry)
{
    Owner owner;
    owner.debugFlags = PathList::DEBUG_FILE_OPEN;
    PathList list(&owner);
    list.setFlags(PathList::FLAG_CUT_SLASH);
    list.addUnique((tmp + "/none/").c_str());
    list.addUnique((tmp + "/tex/").c_str());
    list.addUnique((tmp + "/never/").c_str());

    cext_stream* stream = list.open("old/a.png");
    ASSERT_NE(stream, nullptr);
    char text[8] = {0};
    EXPECT_EQ(cextRead(text, 1, 7, stream), 3u);
    EXPECT_STREQ(text, "png");
    cextClose(stream);

    const std::vector<std::string> expected = {
        "DBG file open 'old/a.png' failed",
        "DBG file open 'a.png' failed",
        "DBG file open '" + tmp + "/none/old/a.png' failed",
        "DBG file open '" + tmp + "/none/a.png' failed",
        "DBG file open '" + tmp + "/tex/old/a.png' failed",
        "DBG file open '" + tmp + "/tex/a.png' ok",
    };
    EXPECT_EQ(owner.log.lines, expected);

    owner.log.lines.clear();
    EXPECT_EQ(list.open("missing.png"), nullptr);
    EXPECT_EQ(owner.log.lines.size(), 4u);   // the name and one try per directory

    // Without the debug bit nothing is written.
    owner.debugFlags = 0x7F;
    owner.log.lines.clear();
    stream = list.open("a.png");
    EXPECT_NE(stream, nullptr);
    cextClose(stream);
    EXPECT_TRUE(owner.log.lines.empty());
}

TEST_F(PathListOpen, DebugLinesNeverShowPasswords)
{
    Owner owner;
    owner.debugFlags = 0xFF;
    PathList list(&owner);
    EXPECT_EQ(list.open("ftp://user:secret@127.0.0.1:1/a.png"), nullptr);
    const std::vector<std::string> expected = {"DBG file open 'ftp://user:***@127.0.0.1:1/a.png' failed"};
    EXPECT_EQ(owner.log.lines, expected);
}

TEST_F(PathListOpen, SkipCurrentWithEmptyListOpensNothing)
{
    Owner owner;
    owner.debugFlags = PathList::DEBUG_FILE_OPEN;
    PathList list(&owner);
    list.setFlags(PathList::FLAG_SKIP_CURRENT);
    EXPECT_EQ(list.open((tmp + "/tex/a.png").c_str()), nullptr);
    EXPECT_TRUE(owner.log.lines.empty());
}

TEST_F(PathListOpen, OpenWithOrWithoutList)
{
    const std::string path = tmp + "/tex/a.png";
    cext_stream* plain = openWithPathList(path.c_str(), nullptr);
    EXPECT_NE(plain, nullptr);
    cextClose(plain);

    PathList list;   // no owner: no debug lines, no crash
    list.addUnique((tmp + "/tex/").c_str());
    cext_stream* found = openWithPathList("a.png", &list);
    EXPECT_NE(found, nullptr);
    cextClose(found);
    EXPECT_EQ(openWithPathList("a.png", nullptr), nullptr);
}

} // namespace
