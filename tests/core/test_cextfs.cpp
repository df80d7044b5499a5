// The virtual file system: name schemes, the in-memory tree, local files
// through the C-style calls, and the two directory listers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/stream.h"
#include "core/strings.h"
#include "tests/testutil.h"

namespace {

std::string readAll(cext_stream* stream)
{
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = cextRead(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, n);
    return text;
}

void writeFile(const std::string& path, const std::string& content)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

std::string readFile(const std::string& path)
{
    std::string text;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "<missing>";
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

const char kBuiltin[] = "built-in table";
const char kArchived[] = "archive copy";
const char kNested[] = "nested";
const char kScrambled[] = "\x01\x02\x03";

// A module table with the file system attached, a tree like the one the
// resource mount builds, and a scratch directory.
class CextfsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&table, 0, sizeof table);
        setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
        ASSERT_TRUE(table.init(nullptr));
        fs = static_cast<cextfsm*>(cextfsModule());
        ASSERT_NE(fs, nullptr);

        cextDir* volume = fs->root()->makeDir("zRomDisk");
        ASSERT_NE(volume, nullptr);
        volume->setFlags(cextDirEntryWithName::FLAG_HIDDEN);
        volume->addRomFile("SpectrumMatch.dat", kBuiltin, sizeof kBuiltin - 1, 0, 0);
        volume->addRomFile("SpectrumMatch.dat", kArchived, sizeof kArchived - 1, 0, 0);
        volume->addRomFile("scrambled.bin", kScrambled, 3, cextRomFileEntry::FLAG_SCRAMBLED, 7);
        cextDir* sub = volume->makeDir("sub");
        ASSERT_NE(sub, nullptr);
        sub->addRomFile("x.txt", kNested, sizeof kNested - 1, 0, 0);

        ASSERT_TRUE(scratch.make("cextfs"));
        tmp = scratch.path();
    }

    void TearDown() override
    {
        table.release();
        scratch.remove();
    }

    // Opens, reads everything and closes; "<null>" when the open failed.
    std::string slurp(const std::string& path, const char* mode = "rb")
    {
        cext_stream* stream = cextOpen(path.c_str(), mode);
        if (!stream)
            return "<null>";
        std::string text = readAll(stream);
        cextClose(stream);
        return text;
    }

    ModuleSet table;
    cextfsm* fs = nullptr;
    testutil::ScratchDir scratch;
    std::string tmp;
};

TEST_F(CextfsTest, ModuleIdentity)
{
    char buffer[moduleInfoBufferSize];
    EXPECT_STREQ(fs->name(), "cextfs");
    EXPECT_STREQ(table.moduleInfo("cextfs", buffer), "File system abstraction layer");
}

TEST_F(CextfsTest, ModeFromString)
{
    const std::vector<std::pair<const char*, uint32_t>> cases = {
        {"rb", 1}, {"r", 1}, {"", 1}, {nullptr, 1}, {"x", 1}, {"Wb", 1}, {"Ab", 1}, {"r+", 1},
        {"wb", 2}, {"w", 2}, {"wt+", 2}, {"ab", 6}, {"a", 6}, {"a+", 6}, {"sb", 10}, {"s", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs->modeFromString(c.first), c.second) << (c.first ? c.first : "(null)");
}

// Tree names are exact: every prefix and component is compared byte-wise.
TEST_F(CextfsTest, TreeNames)
{
    struct Case
    {
        const char* path;
        const char* mode;
        const char* expected;
    };
    const Case cases[] = {
        {"cextfs:zRomDisk/SpectrumMatch.dat", "rb", kBuiltin},       // first entry of a name wins
        {"cextfs:zRomDisk/SpectrumMatch.dat", "", kBuiltin},
        {"cextfs:zRomDisk/SpectrumMatch.dat", "wb", "<null>"},       // read-only entries
        {"cextfs:zRomDisk/SpectrumMatch.dat", "ab", "<null>"},
        {"cextfs:zRomDisk/SpectrumMatch.dat/more", "rb", kBuiltin},  // a file ignores the rest
        {"cextfs:zRomDisk/sub/x.txt", "rb", kNested},
        {"cextfs:zRomDisk", "rb", "<null>"},                         // directories do not open
        {"cextfs:zRomDisk/", "rb", "<null>"},
        {"cextfs:zRomDisk/sub/", "rb", "<null>"},
        {"cextfs:", "rb", "<null>"},
        {"cextfs:zromdisk/SpectrumMatch.dat", "rb", "<null>"},       // case matters
        {"cextfs:zRomDisk/spectrummatch.dat", "rb", "<null>"},
        {"CEXTFS:zRomDisk/SpectrumMatch.dat", "rb", "<null>"},       // a local name, not found
        {"cextfs:/zRomDisk/SpectrumMatch.dat", "rb", "<null>"},      // empty first component
        {"cextfs:zRomDisk//SpectrumMatch.dat", "rb", "<null>"},
        {"cextfs:zRomDisk/./SpectrumMatch.dat", "rb", "<null>"},     // no "." or ".." handling
        {"cextfs:zRomDisk/sub/../SpectrumMatch.dat", "rb", "<null>"},
        {"cextfs:../zRomDisk/SpectrumMatch.dat", "rb", "<null>"},
        {"cextfs: zRomDisk/SpectrumMatch.dat", "rb", "<null>"},      // no trimming
        {"cextfs:zRomDisk/missing", "rb", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slurp(c.path, c.mode), c.expected) << c.path << " mode " << c.mode;
}

TEST_F(CextfsTest, TreeSizesAndExists)
{
    cextDir* volume = findDir(fs->root(), "zRomDisk");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->findEntry("SpectrumMatch.dat")->size(), sizeof kBuiltin - 1);
    EXPECT_EQ(volume->findEntry("scrambled.bin")->size(), 3u);   // opens through the descrambler
    EXPECT_EQ(volume->size(), 0u);

    EXPECT_TRUE(fs->exists("cextfs:zRomDisk/sub/x.txt"));
    EXPECT_FALSE(fs->exists("cextfs:zRomDisk/sub"));
    EXPECT_FALSE(fs->exists(nullptr));

    EXPECT_EQ(findDir(fs->root(), ""), fs->root());
    EXPECT_EQ(findDir(fs->root(), "zRomDisk/sub"), volume->findEntry("sub"));
    EXPECT_EQ(findDir(fs->root(), "zRomDisk/sub/"), volume->findEntry("sub"));
    EXPECT_EQ(findDir(fs->root(), "zRomDisk/SpectrumMatch.dat"), nullptr);   // not a directory
    EXPECT_EQ(findDir(fs->root(), "zromdisk"), nullptr);

    // Removing an entry that another directory lists changes nothing.
    EXPECT_EQ(fs->root()->removeEntry(volume->findEntry("sub")), -1);
    EXPECT_EQ(slurp("cextfs:zRomDisk/sub/x.txt"), kNested);
    EXPECT_EQ(fs->createMemoryStream(nullptr, 5), nullptr);
}

TEST_F(CextfsTest, CheckNameAndMakeDir)
{
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"ok", 0},
        {" spaced name ", 0},
        {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", 0},   // two-, three- and four-byte UTF-8
        {"..", 0},                                       // an ordinary name in the tree
        {"", 1},
        {nullptr, 1},
        {"a/b", 1},
        {"a\\b", 1},
        {"a\"b", 1},
        {"a\nb", 1},
        {"a\rb", 1},
        {"\xC3\x28", 1},           // invalid continuation
        {"\xC0\xAF", 1},           // overlong '/'
        {"\xE0\x80\xAF", 1},       // overlong, three bytes
        {"\xED\xA0\x80", 1},       // a surrogate
        {"\xF4\x90\x80\x80", 1},   // beyond U+10FFFF
        {"abc\xE2\x82", 1},        // cut short at the end
        {"\x80", 1},               // stray continuation byte
    };
    cextDir* root = fs->root();
    for (const auto& c : cases) {
        const char* shown = c.first ? c.first : "(null)";
        EXPECT_EQ(fs->checkName(c.first), c.second) << shown;
        cextDir* dir = root->makeDir(c.first);
        EXPECT_EQ(dir != nullptr, c.second == 0) << shown;
    }
}

// A volume is a directory under the root: made, replaced by a new one of the
// same name, removed, or dropped with the whole root.
TEST_F(CextfsTest, VolumeMountAndUnmount)
{
    static const char first[] = "first";
    static const char second[] = "second";
    cextDir* root = fs->root();

    cextDir* vol = root->makeDir("vol");
    ASSERT_NE(vol, nullptr);
    vol->addRomFile("f", first, 5, 0, 0);
    EXPECT_EQ(slurp("cextfs:vol/f"), "first");

    // A stream opened before the volume goes away keeps working: it reads
    // the bytes, not the entry.
    cext_stream* early = cextOpen("cextfs:vol/f", "rb");
    ASSERT_NE(early, nullptr);

    cextDir* again = root->makeDir("vol");   // replaces the old volume
    ASSERT_NE(again, nullptr);
    again->addRomFile("f", second, 6, 0, 0);
    EXPECT_EQ(slurp("cextfs:vol/f"), "second");
    cextDirEntry* cursor = nullptr;
    int count = 0;
    for (cextDirEntry* e = root->firstEntry(cursor); e; e = root->nextEntry(cursor))
        count += std::strcmp(e->name(), "vol") == 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(readAll(early), "first");
    cextClose(early);

    EXPECT_EQ(root->removeEntry(again), 0);
    EXPECT_EQ(root->findEntry("vol"), nullptr);
    EXPECT_EQ(slurp("cextfs:vol/f"), "<null>");
    EXPECT_EQ(slurp("cextfs:zRomDisk/sub/x.txt"), kNested);

    // A new root replaces the whole tree; the old one goes with its volumes.
    cextDir* fresh = new cextDir("", nullptr, fs);
    fs->setRoot(fresh);
    EXPECT_EQ(fs->root(), fresh);
    EXPECT_EQ(slurp("cextfs:zRomDisk/sub/x.txt"), "<null>");
    fs->setRoot(fresh);   // the same root again keeps it alive
    EXPECT_EQ(fs->root(), fresh);
    fs->setRoot(nullptr);
    EXPECT_NE(fs->root(), nullptr);   // made anew on demand
    EXPECT_EQ(fs->root()->findEntry("zRomDisk"), nullptr);
}

TEST_F(CextfsTest, TreeListerShowsEntriesInOrder)
{
    cextDir* root = fs->root();
    root->makeDir("visible")->addRomFile("r", kNested, sizeof kNested - 1, 0, 0);
    cextDirListerCext lister(root);
    std::vector<std::tuple<std::string, bool, bool>> seen;
    for (; lister.valid(); lister.next())
        seen.emplace_back(lister.name(), lister.isHidden(), lister.isDir());
    const std::vector<std::tuple<std::string, bool, bool>> expected = {
        {"zRomDisk", true, true}, {"visible", false, true}};
    EXPECT_EQ(seen, expected);

    cextDirListerCext files(findDir(root, "zRomDisk/sub"));
    ASSERT_TRUE(files.valid());
    EXPECT_STREQ(files.name(), "x.txt");
    EXPECT_FALSE(files.isDir());
    EXPECT_EQ(files.size(), sizeof kNested - 1);
    files.next();
    EXPECT_FALSE(files.valid());

    cextDirListerCext none(nullptr);
    EXPECT_FALSE(none.valid());
}

TEST_F(CextfsTest, HostListerSkipsDotEntriesAndMarksHidden)
{
    writeFile(tmp + "/a.txt", "abc");
    writeFile(tmp + "/.hidden", "x");
    ASSERT_EQ(mkdir((tmp + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(symlink("nowhere", (tmp + "/dangling").c_str()), 0);

    cextDirLister* lister = fs->createHostLister(tmp.c_str());
    ASSERT_NE(lister, nullptr);
    std::set<std::tuple<std::string, bool, bool, uint64_t>> seen;
    for (; lister->valid(); lister->next())
        seen.emplace(lister->name(), lister->isHidden(), lister->isDir(), lister->size());
    const std::set<std::tuple<std::string, bool, bool, uint64_t>> expected = {
        {"a.txt", false, false, 3},
        {".hidden", true, false, 1},
        {"sub", false, true, 0},
        {"dangling", false, false, 7},   // the link itself: its target text
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(static_cast<cextDirListerSysFs*>(lister)->flags() & cextDirListerSysFs::FLAG_SAW_PARENT,
              cextDirListerSysFs::FLAG_SAW_PARENT);
    fs->deleteObject(lister);

    // A trailing separator and Windows separators name the same directory.
    std::string windows = tmp + "\\sub\\";
    cextDirListerSysFs empty(windows.c_str());
    EXPECT_FALSE(empty.valid());   // opened, nothing but "." and ".."
    EXPECT_EQ(empty.flags() & cextDirListerSysFs::FLAG_SAW_PARENT, cextDirListerSysFs::FLAG_SAW_PARENT);

    cextDirListerSysFs missing((tmp + "/missing").c_str());
    EXPECT_FALSE(missing.valid());
    EXPECT_STREQ(missing.name(), "");

    cextDirListerSysFs current("");   // the working directory
    EXPECT_TRUE(current.valid());
}

TEST_F(CextfsTest, LocalFileModes)
{
    const std::string path = tmp + "/f.bin";
    EXPECT_EQ(cextOpen(path.c_str(), "rb"), nullptr);   // missing file
    EXPECT_FALSE(fs->exists(path.c_str()));

    cext_stream* out = cextOpen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(cextWrite("hello", 1, 5, out), 5u);
    cextClose(out);
    EXPECT_EQ(readFile(path), "hello");

    out = cextOpen(path.c_str(), "ab");
    ASSERT_NE(out, nullptr);
    cextPutString(" wor", out);
    EXPECT_EQ(cextPutChar('l', out), 0);
    EXPECT_EQ(fs->writeString(out, "d\n"), 2u);
    cextClose(out);
    EXPECT_EQ(readFile(path), "hello world\n");

    cext_stream* in = cextOpen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(cextLength(in), 12);
    EXPECT_EQ(cextSeek(in, 6, 0), 0);
    EXPECT_EQ(cextTell(in), 6);
    EXPECT_EQ(cextGetChar(in), 'w');
    char line[32];
    EXPECT_STREQ(cextGetLine(line, sizeof line, in), "orld\n");
    EXPECT_STREQ(cextGetLine(line, sizeof line, in), "");   // end of the stream
    EXPECT_EQ(cextGetChar(in), -1);
    cextClose(in);

    out = cextOpen(path.c_str(), "w");   // truncates
    ASSERT_NE(out, nullptr);
    cextClose(out);
    EXPECT_EQ(readFile(path), "");
    EXPECT_TRUE(fs->exists(path.c_str()));

    // Modes other than 1, 2 and 6 open nothing.
    cextFileOpMetaData meta;
    EXPECT_EQ(fs->openWithMode(path.c_str(), 4, meta), nullptr);
    EXPECT_EQ(fs->openWithMode(path.c_str(), 3, meta), nullptr);
    EXPECT_EQ(fs->openWithMode(path.c_str(), 0, meta), nullptr);

    EXPECT_EQ(cextOpen((tmp + "/no/such/dir/f").c_str(), "wb"), nullptr);
    EXPECT_EQ(cextOpen(tmp.c_str(), "wb"), nullptr);   // a directory
    EXPECT_EQ(cextOpen(tmp.c_str(), "rb"), nullptr);   // the C library would open it
    EXPECT_FALSE(fs->exists((tmp + "/").c_str()));
    EXPECT_EQ(cextOpen("", "rb"), nullptr);
    EXPECT_EQ(cextOpen(nullptr, "rb"), nullptr);

    cextFileOpMetaDataDescription described(3, "ImageIO");
    EXPECT_EQ(described.flags(), 3u);
    EXPECT_STREQ(described.description(), "ImageIO");
    cext_stream* withMeta = cextOpen(path.c_str(), "rb", described);
    EXPECT_NE(withMeta, nullptr);
    cextClose(withMeta);
}

// The names in a folder, sorted.
std::vector<std::string> folderNames(const std::string& dir)
{
    std::vector<std::string> names;
    cextDirListerSysFs list(dir.c_str());
    for (; list.valid(); list.next())
        names.push_back(list.name());
    std::sort(names.begin(), names.end());
    return names;
}

// A replacing save ("sb") writes beside the target: the old file stays whole
// A file written over, by a replacing save or from its start, keeps who may
// read and write it but never an exec bit (nor set-user or set-group): a
// picture saved over a program is no program.
TEST_F(CextfsTest, AFileWrittenOverIsNoProgram)
{
    for (const char* mode : {"sb", "wb"}) {
        SCOPED_TRACE(mode);
        const std::string path = tmp + "/run.sh";
        writeFile(path, "#!/bin/sh\necho hi\n");
        ASSERT_EQ(chmod(path.c_str(), 06751), 0);
        cext_stream* out = cextOpen(path.c_str(), mode);
        ASSERT_NE(out, nullptr);
        cextPutString("picture", out);
        EXPECT_TRUE(cextFinish(out));
        EXPECT_EQ(readFile(path), "picture");
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        ASSERT_EQ(unlink(path.c_str()), 0);
    }
}

// until finish() puts the new one in its place, and an abandoned or failed
// save leaves no file of its own behind.
TEST_F(CextfsTest, ReplacingSaveTakesEffectOnlyWhenFinished)
{
    const std::string path = tmp + "/pic.png";
    writeFile(path, "old picture");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    cext_stream* out = cextOpen(path.c_str(), "sb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(cextWrite("new", 1, 3, out), 3u);
    cextPutString(" picture", out);
    EXPECT_EQ(readFile(path), "old picture");
    EXPECT_EQ(folderNames(tmp).size(), 2u);   // the pending file sits in the same folder
    EXPECT_TRUE(cextFinish(out));
    EXPECT_EQ(readFile(path), "new picture");
    EXPECT_EQ(folderNames(tmp), std::vector<std::string>{"pic.png"});
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);   // who may read it is kept

    // Given up: closed unfinished, the old bytes stay and nothing else.
    out = cextOpen(path.c_str(), "sb");
    ASSERT_NE(out, nullptr);
    cextPutString("half", out);
    cextClose(out);
    EXPECT_EQ(readFile(path), "new picture");
    EXPECT_EQ(folderNames(tmp), std::vector<std::string>{"pic.png"});
    EXPECT_FALSE(cextEndWrite(cextOpen(path.c_str(), "sb"), false));
    EXPECT_EQ(readFile(path), "new picture");

    // A new name appears only when finished; through a link the linked file
    // is replaced and the link stays.
    const std::string fresh = tmp + "/fresh.bmp";
    out = cextOpen(fresh.c_str(), "sb");
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(fs->exists(fresh.c_str()));
    cextPutString("BM", out);
    EXPECT_TRUE(cextFinish(out));
    EXPECT_EQ(readFile(fresh), "BM");
    ASSERT_EQ(symlink("pic.png", (tmp + "/link.png").c_str()), 0);
    out = cextOpen((tmp + "/link.png").c_str(), "sb");
    ASSERT_NE(out, nullptr);
    cextPutString("via link", out);
    EXPECT_TRUE(cextFinish(out));
    EXPECT_EQ(readFile(path), "via link");
    struct stat link;
    ASSERT_EQ(lstat((tmp + "/link.png").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(folderNames(tmp), (std::vector<std::string>{"fresh.bmp", "link.png", "pic.png"}));

    // Folders and missing folders open nothing.
    EXPECT_EQ(cextOpen(tmp.c_str(), "sb"), nullptr);
    EXPECT_EQ(cextOpen((tmp + "/no/dir/x.png").c_str(), "sb"), nullptr);
}

// The file beside the target gets a longer name than the target: a target
// whose name is as long as the folder allows is still saved.
TEST_F(CextfsTest, ReplacingSaveTakesTheLongestNames)
{
    const std::string path = tmp + "/" + std::string(250, 'n') + ".png";
    writeFile(path, "old");
    cext_stream* out = cextOpen(path.c_str(), "sb");
    ASSERT_NE(out, nullptr) << std::strerror(errno);
    cextPutString("new", out);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_TRUE(cextFinish(out)) << std::strerror(errno);
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(folderNames(tmp).size(), 1u);
}

// What a user may not write stays as it was: a file without write permission
// is not replaced, even in a folder that takes new files. A folder that takes
// none still lets a writable file be saved (in place). Run as an unprivileged
// user, for whom permissions count.
TEST_F(CextfsTest, ReplacingSaveKeepsFilesTheUserMayNotWrite)
{
    const uid_t nobody = 65534;
    struct Case {
        mode_t folder, file;
        bool saved;
    } cases[] = {{0777, 0444, false}, {0555, 0666, true}, {0777, 0644, true}};
    for (const Case& c : cases) {
        const std::string folder = tmp + "/f" + std::to_string(&c - cases);
        const std::string path = folder + "/pic.png";
        ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
        writeFile(path, "old");
        if (getuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
        }
        ASSERT_EQ(chmod(path.c_str(), c.file), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);
        ASSERT_EQ(chmod(tmp.c_str(), 0755), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
            if (access(folder.c_str(), X_OK) != 0) _exit(3);
            cext_stream* out = cextOpen(path.c_str(), "sb");
            if (!out) _exit(0);
            cextPutString("new", out);
            _exit(cextFinish(out) ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "cannot become an unprivileged user who reaches " << folder;
        EXPECT_EQ(WEXITSTATUS(status), c.saved ? 1 : 0) << std::oct << c.folder << " " << c.file;
        EXPECT_EQ(readFile(path), c.saved ? "new" : "old") << std::oct << c.folder << " " << c.file;
        EXPECT_EQ(folderNames(folder), std::vector<std::string>{"pic.png"});
        chmod(folder.c_str(), 0777);
    }
}

// A device is written in place, and a full one fails the finish with the
// reason, also when every byte fit the C library's buffer; so does a plain
// write stream.
TEST_F(CextfsTest, FinishReportsBytesTheDiskRefused)
{
    for (const char* mode : {"sb", "wb"}) {
        cext_stream* out = cextOpen("/dev/full", mode);
        ASSERT_NE(out, nullptr) << mode;
        EXPECT_EQ(cextWrite("tiny", 1, 4, out), 4u) << mode;   // buffered: no error yet
        errno = 0;
        EXPECT_FALSE(cextFinish(out)) << mode;
        EXPECT_EQ(errno, ENOSPC) << mode;
    }
    EXPECT_FALSE(cextFinish(nullptr));
}

// Names that are not local files take a replacing save as a plain write.
TEST_F(CextfsTest, ReplacingSaveOfTreeEntriesIsAWrite)
{
    struct Recorder : cextDirEntryWithName {
        Recorder() : cextDirEntryWithName("sink") {}
        cext_stream* open(const char*, uint32_t m, const cextFileOpMetaData&) override
        {
            mode = m;
            return new cext_ram();
        }
        uint32_t mode = 0;
    };
    auto* entry = new Recorder;
    fs->root()->addEntry(entry);
    cext_stream* out = cextOpen("cextfs:sink", "sb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(entry->mode, uint32_t(CEXT_MODE_WRITE));
    cextPutString("x", out);
    EXPECT_TRUE(cextFinish(out));
}

TEST_F(CextfsTest, WindowsPathsAreNormalisedForLocalFiles)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a\\b\\c.png", "a/b/c.png"},
        {"C:\\scenes\\a.png", "/scenes/a.png"},
        {"c:/scenes/a.png", "/scenes/a.png"},
        {"D:a.png", "a.png"},                 // drive-relative
        {"\\\\server\\share\\f", "//server/share/f"},
        {"dir/f.png", "dir/f.png"},
        {"1:x", "1:x"},                       // not a drive letter
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        OwnedString out;
        cextNormaliseHostPath(c.first, out);
        EXPECT_STREQ(out.c_str(), c.second) << (c.first ? c.first : "(null)");
    }

    ASSERT_EQ(mkdir((tmp + "/tex").c_str(), 0700), 0);
    writeFile(tmp + "/tex/w.png", "pixels");
    std::string windows = "C:" + tmp + "\\tex\\w.png";
    for (char& ch : windows)
        if (ch == '/')
            ch = '\\';
    EXPECT_EQ(slurp(windows), "pixels");
}

// "ftp:" and "http:" names never fall through to local files, even when a
// local file of that name exists; the upper-case forms are local names.
TEST_F(CextfsTest, NetworkNamesAreNotLocalFiles)
{
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(tmp.c_str()), 0);
    writeFile("http:x", "local");
    writeFile("ftp:x", "local");
    writeFile("HTTP:x", "upper");
    EXPECT_EQ(slurp("http:x"), "<null>");
    EXPECT_EQ(slurp("ftp:x"), "<null>");
    EXPECT_EQ(slurp("HTTP:x"), "upper");
    EXPECT_EQ(slurp("http://127.0.0.1:1/a.png"), "<null>");
    EXPECT_EQ(slurp("ftp://user:pw@127.0.0.1:1/a.png"), "<null>");
    ASSERT_EQ(chdir(saved), 0);
}

TEST_F(CextfsTest, ItemReadsCountWholeItems)
{
    char block[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    cext_stream* stream = fs->createMemoryStream(block, sizeof block);
    uint32_t items[3];
    EXPECT_EQ(cextRead(items, 4, 3, stream), 2u);   // 10 bytes make two whole items
    EXPECT_EQ(cextRead(items, 4, 0, stream), 0u);
    EXPECT_EQ(cextRead(items, 0, 3, stream), 0u);
    EXPECT_EQ(cextRead(items, SIZE_MAX / 2, 3, stream), 0u);   // byte count would wrap
    cextClose(stream);

    EXPECT_EQ(cextRead(items, 4, 3, nullptr), 0u);
    EXPECT_EQ(cextWrite(items, 4, 3, nullptr), 0u);
    EXPECT_EQ(cextGetChar(nullptr), -1);
    EXPECT_EQ(cextSeek(nullptr, 0, 0), -1);
    cextClose(nullptr);
}

TEST_F(CextfsTest, GetLine)
{
    struct Case
    {
        const char* text;
        int32_t size;
        std::vector<std::string> lines;   // successive calls
    };
    const Case cases[] = {
        {"ab\ncd", 10, {"ab\n", "cd", ""}},
        {"a\r\nb", 10, {"a\r", "\n", "b", ""}},   // CR and LF each end a line
        {"abcdef", 3, {"ab", "cd", "ef", ""}},     // size - 1 characters at most
        {"abc", 1, {"", ""}},
        {"", 10, {""}},
    };
    for (const Case& c : cases) {
        cext_stream* stream = fs->createStringStream(c.text);
        char buffer[16];
        for (const std::string& expected : c.lines) {
            std::memset(buffer, 'Z', sizeof buffer);
            EXPECT_EQ(cextGetLine(buffer, c.size, stream), buffer);
            EXPECT_EQ(std::string(buffer), expected) << c.text << " size " << c.size;
        }
        cextClose(stream);
    }
    char untouched = 'Z';
    EXPECT_EQ(fs->getLine(&untouched, 0, nullptr), &untouched);
    EXPECT_EQ(untouched, 'Z');
}

TEST_F(CextfsTest, BufferedStreamOverTreeEntry)
{
    cext_stream* raw = cextOpen("cextfs:zRomDisk/SpectrumMatch.dat", "rb");
    ASSERT_NE(raw, nullptr);
    cext_stream* buffered = fs->createBufferedStream(raw, 4);
    EXPECT_EQ(readAll(buffered), kBuiltin);
    cextClose(buffered);   // gives back its count on the source, which goes with it
}

TEST_F(CextfsTest, OddNamesNeverCrash)
{
    std::string longName(100000, 'a');
    EXPECT_EQ(slurp("cextfs:" + longName), "<null>");
    EXPECT_EQ(slurp(tmp + "/" + longName), "<null>");
    EXPECT_EQ(slurp(std::string("cextfs:") + std::string(5000, '/')), "<null>");
    EXPECT_EQ(slurp("\xC3\x28"), "<null>");   // not UTF-8
    EXPECT_EQ(fs->root()->makeDir(longName.c_str()) != nullptr, true);
    EXPECT_EQ(slurp(tmp + "/../../../../../../../../nonexistent_zorv"), "<null>");
}

TEST(CextfsNames, RedactsPasswords)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ftp://user:secret@host/dir/f.png", "ftp://user:***@host/dir/f.png"},
        {"ftp://user:s:e:c@host:21/f", "ftp://user:***@host:21/f"},
        {"http://a:b@h:80/p?q=x@y", "http://a:***@h:80/p?q=x@y"},
        {"ftp://us@er:pw@host/f", "ftp://us@er:***@host/f"},   // the last '@' ends the user-info
        {"ftp://u:p@", "ftp://u:***@"},
        {"ftp://user@host/f", "ftp://user@host/f"},            // no password
        {"ftp://host/a:b@c", "ftp://host/a:b@c"},              // '@' in the path
        {"ftp://host:21/f", "ftp://host:21/f"},
        {"textures/a.png", "textures/a.png"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        OwnedString out;
        cextRedactName(c.first, out);
        EXPECT_STREQ(out.c_str(), c.second) << (c.first ? c.first : "(null)");
    }
}

// Without an attached module table the file calls fail instead of crashing.
TEST(CextfsDetached, CallsFailCleanly)
{
    ASSERT_EQ(cextfsModule(), nullptr);
    EXPECT_EQ(cextOpen("cextfs:zRomDisk/SpectrumMatch.dat", "rb"), nullptr);
    char block[4] = {'a', 'b', 'c', 'd'};
    cext_stream* stream = new cext_ram(block, sizeof block);
    char buffer[8] = "xxxx";
    EXPECT_EQ(cextRead(buffer, 1, 4, stream), 0u);
    EXPECT_EQ(cextGetChar(stream), -1);
    EXPECT_STREQ(cextGetLine(buffer, sizeof buffer, stream), "");
    EXPECT_EQ(cextLength(stream), -1);
    cextClose(stream);   // still freed
}

} // namespace
