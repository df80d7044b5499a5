// The resource archive: the archive tool's output mounted through the file system, damaged
// archives, hand-made blocks at the parser's edges, and the scrambler's keystream.
#include <gtest/gtest.h>

#include "tests/testutil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/rsrcarchive.h"
#include "core/rsrcformat.h"
#include "core/stream.h"
#include "core/zipstream.h"
#include "tests/core/module_suite.h"

namespace {

using testutil::readFile;
using testutil::writeFile;

// Repeatable test bytes: the same seed gives the same data. In compressible data 40 of every 50
// bytes follow a repeating run of seven letters, which deflate shortens well, and the other 10
// stay noise.
std::vector<uint8_t> sampleData(size_t n, uint32_t seed, bool compressible)
{
    std::vector<uint8_t> v(n);
    uint32_t x = seed;
    for (size_t k = 0; k < n; ++k) {
        // Unsigned arithmetic wraps at 2^32 as the generator needs. The top byte is used because
        // the low bits of such a generator repeat after short periods.
        x = x * 1664525u + 1013904223u;
        v[k] = (compressible && k % 50 < 40) ? uint8_t('A' + k % 7) : uint8_t(x >> 24);
    }
    return v;
}

// Reads until a call returns 0, which does not tell the end of the data from an error, so
// readEntry asks isGood afterwards.
std::vector<uint8_t> readAll(cext_stream* s)
{
    std::vector<uint8_t> out;
    uint8_t buf[1000];  // uneven against every internal piece size
    size_t got;
    while ((got = s->read(buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + got);
    return out;
}

// Opens "cextfs:zRomDisk/<name>"; false when it does not open.
bool readEntry(const std::string& name, std::vector<uint8_t>& out)
{
    cext_stream* s = cextOpen(("cextfs:zRomDisk/" + name).c_str(), "rb");
    if (!s) return false;
    out = readAll(s);
    // Asked before the close, because s must not be used after it. When this is false, out may
    // hold only part of the entry.
    const bool good = s->isGood();
    cextClose(s);
    return good;
}

// Entries laid out by hand, independent of the archive tool.
void putU32(std::vector<uint8_t>& b, uint32_t v)
{
    // Highest byte first: 0x01020304 is stored as 01 02 03 04.
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
void putU64(std::vector<uint8_t>& b, uint64_t v)
{
    for (int s = 56; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
// Lays out one entry: tag, flags, key if scrambled, 64-bit size, name, then the data exactly as
// given, with no scrambling applied even when a key is written. The all-ones default of sizeField
// means the real data size; any other value is written as it stands, so a test can lie about the
// length.
void putEntry(std::vector<uint8_t>& b, const std::string& name, const std::vector<uint8_t>& data,
              uint32_t flags = 0, uint32_t key = 0, uint64_t sizeField = ~uint64_t(0))
{
    putU32(b, kArchiveEntryTag);
    putU32(b, flags);
    if (flags & kArchiveFlagScrambled) putU32(b, key);
    putU64(b, sizeField != ~uint64_t(0) ? sizeField : data.size());
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(0);
    // The name with its 0 byte is brought to an even length: "a" takes 2 bytes, "ab" takes 3 and a
    // second 0 makes 4.
    if (name.size() % 2 == 0) b.push_back(0);
    b.insert(b.end(), data.begin(), data.end());
}

std::string binDir()
{
    const char* d = std::getenv("ZORV_BIN_DIR");
    // Building a std::string from a null pointer is undefined, so an unset variable becomes an
    // empty string, which the tests that need the directory check for.
    return d ? std::string(d) : std::string();
}

// Gives each test a scratch directory of its own to pack into and mount from, and undoes the mount
// afterwards.
class ArchiveTest : public testutil::ModuleSuite {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body but still run TearDown.
        ASSERT_TRUE(scratch.make("rsrc"));
        // The trailing slash lets file names be appended directly.
        dir = scratch.path() + "/";
    }
    void TearDown() override
    {
        // The mount is not tied to the fixture object, so it has to be undone here or the next
        // test would start with this one's archive.
        unmountResourceArchive();
        scratch.remove();
    }
    static cextDir* root() { return static_cast<cextfsm*>(cextfsModule())->root(); }

    // Packs `files` with the archive tool into dir/zorv3_rsrc.za.
    bool pack(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files, const std::string& config)
    {
        const std::string in = dir + "in/";
        if (std::system(("mkdir -p " + in).c_str()) != 0) return false;
        for (const auto& f : files)
            if (!writeFile(in + f.first, f.second)) return false;
        // The configuration goes into the input folder with the files. It has one line per file,
        // the name followed by its options; files it does not list are stored plain.
        if (!writeFile(in + "zorvpack.cfg", std::vector<uint8_t>(config.begin(), config.end()))) return false;
        const std::string cmd = binDir() + "/zorvpack -o " + dir + "zorv3_rsrc.za " + in;
        return std::system(cmd.c_str()) == 0;
    }

    testutil::ScratchDir scratch;
    std::string dir;
};

// Relative to the working directory, so the tests have to run two levels below the folder that
// contains resources.
const std::string kSpectrumMatchFile = "../../resources/SpectrumMatch.dat";

}  // namespace

// ---------------------------------------------------------------------------
// Format pieces

TEST(ArchiveFormat, HeaderLengths)
{
    // Tag 4, flags 4 and size 8 make 16 bytes, plus 2 for the name and its 0 byte. A key adds 4
    // more, as the scrambled cases below show; the deflate flag adds none.
    EXPECT_EQ(archiveHeaderLength(1, 0), 18u);  // "a" + 0
    EXPECT_EQ(archiveHeaderLength(2, 0), 20u);  // "ab" + 0 + 0
    EXPECT_EQ(archiveHeaderLength(3, 0), 20u);  // "abc" + 0
    EXPECT_EQ(archiveHeaderLength(3, kArchiveFlagScrambled), 24u);
    EXPECT_EQ(archiveHeaderLength(3, kArchiveFlagScrambled | kArchiveFlagDeflated), 24u);
}

TEST(ArchiveFormat, PaddingReachesTheGuard)
{
    uint32_t state = archiveChecksumStart();
    for (int k = 0; k < 200; ++k) {
        uint8_t pad[kArchiveTailBytes];
        // From whatever state the checksum is in, between 1 and kArchiveTailBytes padding bytes
        // must bring it to the guard value.
        const size_t n = archiveChecksumPadding(state, pad);
        ASSERT_GT(n, 0u);
        ASSERT_LE(n, kArchiveTailBytes);
        EXPECT_EQ(archiveChecksum(state, pad, n), archiveChecksumGuard());
        // Jumps to an unrelated state for the next round, wrapping at 2^32, so the padding is
        // tried from scattered states.
        state = state * 2654435761u + uint32_t(k);
    }
}

TEST(ArchiveFormat, ChecksumSeesEverySingleByteChange)
{
    std::vector<uint8_t> data = sampleData(4096, 3, false);
    const uint32_t base = archiveChecksum(archiveChecksumStart(), data.data(), data.size());
    // The step of 101 samples 41 of the 4096 positions.
    for (size_t k = 0; k < data.size(); k += 101) {
        data[k] ^= 0x10;
        EXPECT_NE(archiveChecksum(archiveChecksumStart(), data.data(), data.size()), base);
        // Undoes the flip so that each comparison sees a single changed byte.
        data[k] ^= 0x10;
    }
}

// Byte p of the keystream is the same however the generator got there.
TEST(ArchiveFormat, KeystreamPositionsAgree)
{
    ScrambleKeystream fromStart;
    std::vector<uint8_t> stream(3000);
    // This plain walk from the start is the reference that the jumps below are compared with.
    for (auto& b : stream) b = fromStart.next();
    int nonZero = 0;
    for (uint8_t b : stream) nonZero += b != 0;
    // An all-zero stream would pass every comparison below. Evenly spread bytes would give about
    // 12 zeros in 3000, so the limit is loose.
    EXPECT_GT(nonZero, 2900);
    for (uint64_t p : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 1000u, 1001u, 2047u, 2900u}) {
        ScrambleKeystream ks;
        ks.reset(p);
        EXPECT_EQ(ks.position(), p);
        for (uint64_t q = p; q < p + 64 && q < stream.size(); ++q) ASSERT_EQ(ks.next(), stream[q]) << p << " " << q;
        ScrambleKeystream skipped;
        skipped.next();
        // One byte is already used, so the stream stands at p + 1 afterwards, which is where the
        // comparison starts.
        skipped.discard(p);  // discard from a part-used word
        for (uint64_t q = p + 1; q < p + 64 && q < stream.size(); ++q) ASSERT_EQ(skipped.next(), stream[q]);
    }
}

// ---------------------------------------------------------------------------
// Blocks parsed by hand

TEST_F(ArchiveTest, BlockEdges)
{
    cextDir* vol = root()->makeDir("blocks");
    ASSERT_NE(vol, nullptr);
    cextDirEntry* cursor = nullptr;
    // Walks the volume from its first entry on each call, so the shared cursor carries nothing
    // over from one count to the next.
    auto count = [&] {
        int n = 0;
        for (cextDirEntry* e = vol->firstEntry(cursor); e; e = vol->nextEntry(cursor)) ++n;
        return n;
    };

    // A block of 16 bytes or less holds no entry.
    std::vector<uint8_t> tiny(16, 0xEE);
    // Accepted as an empty archive, although its bytes form no valid tag.
    EXPECT_TRUE(vol->addArchive(tiny.data(), tiny.size()));
    EXPECT_EQ(count(), 0);

    // Names of odd and even length, an empty entry, and a key.
    std::vector<uint8_t> good;
    putEntry(good, "a", {1, 2, 3});
    putEntry(good, "ab", {4, 5});
    putEntry(good, "abc", {});
    // Only counted, not read back: putEntry stored the 9 unscrambled, so reading it with the key
    // would not return it.
    putEntry(good, "k", {9}, kArchiveFlagScrambled, 77);
    // Five bytes are too few for another entry, so they pass as the tail and not as damage.
    good.insert(good.end(), 5, 0);  // tail
    ASSERT_TRUE(vol->addArchive(good.data(), good.size()));
    EXPECT_EQ(count(), 4);
    // Opens through the entry itself and not through a path. A missing entry and an empty one both
    // come back as an empty vector, hence the separate findEntry check for "abc" below.
    auto content = [&](const char* name) {
        cextFileOpMetaData meta;
        cextDirEntry* e = vol->findEntry(name);
        cext_stream* s = e ? e->open("", CEXT_MODE_READ, meta) : nullptr;
        std::vector<uint8_t> out;
        if (s) {
            out = readAll(s);
            cextDisposeStream(s);
        }
        return out;
    };
    EXPECT_EQ(content("a"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(content("ab"), (std::vector<uint8_t>{4, 5}));
    EXPECT_TRUE(content("abc").empty());
    EXPECT_NE(vol->findEntry("abc"), nullptr);
    cextFileOpMetaData meta;
    EXPECT_EQ(vol->findEntry("ab")->open("", CEXT_MODE_WRITE, meta), nullptr);
    // Empties the volume so that the counts after the damaged blocks can be compared with 0.
    vol->clear();

    // Damaged blocks: each is rejected whole, and the good entry in front of the damage is
    // taken off the volume again.
    struct Case {
        const char* what;
        std::vector<uint8_t> tail;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> t;
        // The size field is 2^64 - 3. Behind "first", which takes 23 bytes, and this 22-byte
        // header the data starts at 45, and 45 plus the size wraps to 42, inside the 49-byte
        // block. A check on the plain sum would let it through.
        putEntry(t, "huge", {1, 2, 3, 4}, 0, 0, ~uint64_t(0) - 2);  // pos + size would wrap
        cases.push_back({"size near 2^64", t});
    }
    {
        std::vector<uint8_t> t;
        putEntry(t, "long", {1, 2, 3, 4}, 0, 0, 5);
        cases.push_back({"size one past the end", t});
    }
    {
        std::vector<uint8_t> t;
        putU32(t, kArchiveEntryTag);
        putU32(t, 0);
        putU64(t, 0);
        // The tail is 21 bytes, long enough to be read as an entry, so the search for the end of
        // the name has to stop at the end of the block.
        t.insert(t.end(), {'n', 'o', 'e', 'n', 'd'});
        cases.push_back({"name without its 0 byte", t});
    }
    {
        std::vector<uint8_t> t;
        putU32(t, kArchiveEntryTag);
        putU32(t, kArchiveFlagScrambled);
        putU32(t, 5);
        putU32(t, 0);
        // One byte more than the length that counts as a tail, yet short of the 20 bytes that tag,
        // flags, key and size need.
        t.push_back(0);  // 17 bytes: the size field is cut
        cases.push_back({"scrambled header cut short", t});
    }
    {
        std::vector<uint8_t> t;
        putU32(t, kArchiveEntryTag);
        putU32(t, 0);
        putU64(t, 0);
        // An even name needs a pad byte: the header would be 16 + 4 + 1 + 1 = 22 bytes and only 21
        // are there.
        t.insert(t.end(), {'n', 'a', 'm', 'e', 0});  // its pad byte would lie behind the block
        cases.push_back({"padding byte outside the block", t});
    }
    {
        std::vector<uint8_t> t;
        putEntry(t, "x", {1});
        // Changes the highest byte of the tag; at 19 bytes the rest is too long to pass as a tail.
        t[0] = 'Y';
        cases.push_back({"wrong tag", t});
    }
    {
        std::vector<uint8_t> t;
        // The entry is well formed apart from this bit, so an unknown flag has to be refused and
        // not ignored.
        putEntry(t, "x", {1}, 4);
        cases.push_back({"unknown flag", t});
    }
    for (const Case& c : cases) {
        std::vector<uint8_t> block;
        // Valid on its own, so a parser that added entries as it went would leave it behind; the
        // count of 0 shows it does not stay.
        putEntry(block, "first", {42});
        block.insert(block.end(), c.tail.begin(), c.tail.end());
        EXPECT_FALSE(vol->addArchive(block.data(), block.size())) << c.what;
        EXPECT_EQ(count(), 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// The archive tool and the mount

TEST_F(ArchiveTest, ToolOutputReadsBackThroughTheVolume)
{
    ASSERT_FALSE(binDir().empty());
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"plain.bin", sampleData(2000, 1, false)},
        {"a", {'x'}},
        {"ab", {'x', 'y'}},
        {"abc", {'x', 'y', 'z'}},
        {"empty", {}},
        {"deflated.bin", sampleData(100000, 2, true)},
        {"scrambled.bin", sampleData(5000, 3, false)},
        {"both.bin", sampleData(80000, 4, true)},
        {"SpectrumMatch.dat", std::vector<uint8_t>(972, 0x55)},  // the built-in one must win
    };
    ASSERT_TRUE(pack(files, "deflated.bin deflate\nscrambled.bin scramble\nboth.bin deflate scramble\n"));
    ASSERT_EQ(mountResourceArchive(dir.c_str()), 1);

    for (const auto& f : files) {
        // Reading this name gives the built-in data, which is compared with the resource file
        // further down.
        if (f.first == "SpectrumMatch.dat") continue;
        std::vector<uint8_t> got;
        ASSERT_TRUE(readEntry(f.first, got)) << f.first;
        EXPECT_EQ(got, f.second) << f.first;
    }
    // The stored bytes really are scrambled and deflated.
    const std::vector<uint8_t> archive = readFile(dir + "zorv3_rsrc.za");
    // The four large files come to 187000 bytes; an archive that had stored them without deflating
    // would be at least that long.
    EXPECT_LT(archive.size(), 2000u + 100000u + 5000u + 80000u);
    const std::vector<uint8_t>& scr = files[6].second;
    // The first 64 bytes of the scrambled file must not occur anywhere in the archive.
    EXPECT_EQ(std::search(archive.begin(), archive.end(), scr.begin(), scr.begin() + 64), archive.end());

    std::vector<uint8_t> sm;
    ASSERT_TRUE(readEntry("SpectrumMatch.dat", sm));
    EXPECT_EQ(sm, readFile(kSpectrumMatchFile));

    EXPECT_EQ(cextOpen("cextfs:zRomDisk/scrambled.bin", "w"), nullptr);
    EXPECT_EQ(cextOpen("cextfs:zRomDisk/both.bin", "wb"), nullptr);
    // The volume is a directory and cannot be opened as a stream.
    EXPECT_EQ(cextOpen("cextfs:zRomDisk", "rb"), nullptr);
    EXPECT_TRUE(root()->findEntry("zRomDisk")->isHidden());

    // A deflated entry's length comes from its header.
    cext_stream* s = cextOpen("cextfs:zRomDisk/both.bin", "rb");
    ASSERT_NE(s, nullptr);
    // The length before packing, not the number of bytes stored.
    EXPECT_EQ(cextLength(s), 80000);
    cextClose(s);

    // After the unmount the archive's entries are gone, the built-in one stays.
    unmountResourceArchive();
    EXPECT_EQ(cextOpen("cextfs:zRomDisk/plain.bin", "rb"), nullptr);
    ASSERT_TRUE(readEntry("SpectrumMatch.dat", sm));
    EXPECT_EQ(sm.size(), 972u);
}

TEST_F(ArchiveTest, ScrambledEntryReadsAtAnyPosition)
{
    const std::vector<uint8_t> data = sampleData(3000, 11, false);
    // The same data stored in two ways, so every seek below is tried both on plain scrambled bytes
    // and on scrambled bytes that also have to be inflated.
    ASSERT_TRUE(pack({{"s.bin", data}, {"sz.bin", data}}, "s.bin scramble\nsz.bin scramble deflate\n"));
    ASSERT_EQ(mountResourceArchive(dir.c_str()), 1);
    for (const char* name : {"s.bin", "sz.bin"}) {
        const std::string path = std::string("cextfs:zRomDisk/") + name;
        std::vector<uint8_t> buf(200);

        // Straight from 100.
        cext_stream* a = cextOpen(path.c_str(), "rb");
        ASSERT_NE(a, nullptr);
        // The seek comes before any read, so the keystream has to be placed at 100 without having
        // been run up to it by reading.
        ASSERT_EQ(cextSeek(a, 100, CEXT_SEEK_SET), 0);
        ASSERT_EQ(a->read(buf.data(), 100), 100u);
        const std::vector<uint8_t> direct(buf.begin(), buf.begin() + 100);
        cextClose(a);

        // From 0 to 200, then back to 100.
        cext_stream* b = cextOpen(path.c_str(), "rb");
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->read(buf.data(), 200), 200u);
        // A step back from 200: the keystream, and for sz.bin the inflater too, has to return to
        // an earlier position.
        ASSERT_EQ(cextSeek(b, 100, CEXT_SEEK_SET), 0);
        ASSERT_EQ(b->read(buf.data(), 100), 100u);
        const std::vector<uint8_t> again(buf.begin(), buf.begin() + 100);
        // Forward past unread bytes.
        ASSERT_EQ(cextSeek(b, 2500, CEXT_SEEK_SET), 0);
        ASSERT_EQ(b->read(buf.data(), 200), 200u);
        EXPECT_TRUE(std::equal(buf.begin(), buf.end(), data.begin() + 2500)) << name;
        // Far beyond the end: nothing, and quickly (an inflater cannot get there at all).
        cextSeek(b, int64_t(1) << 62, CEXT_SEEK_SET);
        EXPECT_EQ(b->read(buf.data(), 10), 0u);
        cextClose(b);

        EXPECT_EQ(direct, again) << name;
        EXPECT_TRUE(std::equal(direct.begin(), direct.end(), data.begin() + 100)) << name;
    }
}

TEST_F(ArchiveTest, DamagedArchiveIsRejectedButBuiltinStays)
{
    ASSERT_TRUE(pack({{"one.bin", sampleData(500, 5, false)}, {"two.bin", sampleData(900, 6, true)}},
                     "two.bin deflate\n"));
    const std::vector<uint8_t> good = readFile(dir + "zorv3_rsrc.za");
    // Keeps the cut of 40 bytes and the change at index 30 below inside the archive.
    ASSERT_GT(good.size(), 100u);
    const std::vector<uint8_t> builtin = readFile(kSpectrumMatchFile);
    ASSERT_EQ(builtin.size(), 972u);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 40)},
        {"one byte changed", good},
        {"empty", {}},
    };
    // Flips one bit of the "one byte changed" row, which has to stay second in the table. The
    // length is unchanged, so only the content can give the damage away.
    cases[1].bytes[30] ^= 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile(dir + "zorv3_rsrc.za", c.bytes));
        EXPECT_EQ(mountResourceArchive(dir.c_str()), -1) << c.what;
        std::vector<uint8_t> got;
        EXPECT_FALSE(readEntry("one.bin", got)) << c.what;
        // A failed mount still has to provide the built-in entry, which is why the case goes on
        // after the -1.
        ASSERT_TRUE(readEntry("SpectrumMatch.dat", got)) << c.what;
        EXPECT_EQ(got, builtin) << c.what;
        // Each case starts unmounted, so an entry from the turn before cannot satisfy the checks.
        unmountResourceArchive();
    }
    // No archive file at all gives the same -1. The next mount follows without an unmount between
    // them, so a failed mount must not block a later one.
    EXPECT_EQ(mountResourceArchive((dir + "missing/").c_str()), -1);

    // The directory separator may be missing; the intact archive mounts.
    ASSERT_TRUE(writeFile(dir + "zorv3_rsrc.za", good));
    std::string noSlash = dir;
    noSlash.pop_back();
    EXPECT_EQ(mountResourceArchive(noSlash.c_str()), 1);
    std::vector<uint8_t> got;
    EXPECT_TRUE(readEntry("two.bin", got));
}

TEST_F(ArchiveTest, DeflatedEntryNeedsTheZlibModule)
{
    const std::vector<uint8_t> data = sampleData(700, 8, true);
    ASSERT_TRUE(pack({{"p.bin", data}, {"z.bin", data}}, "z.bin deflate\n"));
    ASSERT_EQ(mountResourceArchive(dir.c_str()), 1);
    module* zl = table->slots[moduleSlotZlib];
    // Taken away after the mount and put back before the last reads. The checks in between are
    // EXPECT and not ASSERT, so a failure there still reaches the line that restores the module.
    table->slots[moduleSlotZlib] = nullptr;
    std::vector<uint8_t> got;
    EXPECT_FALSE(readEntry("z.bin", got));
    EXPECT_TRUE(readEntry("p.bin", got));
    table->slots[moduleSlotZlib] = zl;
    // Works without mounting again, so the module is needed when the entry is opened and not when
    // the archive is mounted.
    EXPECT_TRUE(readEntry("z.bin", got));
    EXPECT_EQ(got, data);
}

// The archive the build packed from resources/ holds every file of that folder unchanged.
TEST_F(ArchiveTest, BuiltArchiveMatchesResources)
{
    ASSERT_FALSE(binDir().empty());
    ASSERT_EQ(mountResourceArchive((binDir() + "/").c_str()), 1);
    // A fixed list: a file added to resources is covered only once its name is added here.
    const char* names[] = {"SpectrumMatch.dat", "ArHosekXYZ.dat", "ArHosekSpectrum.dat", "ArHosekSolar.dat",
                           "ArHosekLimb.dat", "RiSun.dat"};
    for (const char* name : names) {
        const std::vector<uint8_t> want = readFile(std::string("../../resources/") + name);
        // An empty expectation would match an entry that reads as nothing, so it is refused first.
        ASSERT_FALSE(want.empty()) << name;
        std::vector<uint8_t> got;
        ASSERT_TRUE(readEntry(name, got)) << name;
        EXPECT_EQ(got, want) << name;
    }
}
