// The stream classes: local files, memory blocks, text strings, read buffers and pipes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/stream.h"
#include "tests/testutil.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string fileText(const std::string& path)
{
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Local files

TEST(StreamFile, WriteAppendReadSeek)
{
    testutil::ScratchDir tmp("stream");
    ASSERT_FALSE(tmp.path().empty());
    // A UTF-8 name with characters outside ASCII.
    const std::string path = tmp / "d\xC3\xA9j\xC3\xA0_vu.bin";
    {
        cextStdioFile w(path.c_str(), CEXT_MODE_WRITE);
        ASSERT_TRUE(w.isGood());
        EXPECT_TRUE(w.writeU32(0x5A414645u));
        EXPECT_TRUE(w.writeU64(42));
        EXPECT_EQ(w.tell(), 12u);
    }
    {
        cextStdioFile a(path.c_str(), CEXT_MODE_APPEND);
        ASSERT_TRUE(a.isGood());
        EXPECT_TRUE(a.writeText("tail"));
        a.close();
        EXPECT_FALSE(a.isGood());
    }
    EXPECT_EQ(fileText(path).substr(0, 4), "ZAFE");
    cextStdioFile r(path.c_str(), CEXT_MODE_READ);
    ASSERT_TRUE(r.isGood());
    EXPECT_EQ(r.length(), 16u);
    EXPECT_EQ(r.tell(), 0u);  // length leaves the position where it was
    uint32_t tag = 0;
    uint64_t n = 0;
    EXPECT_TRUE(r.readU32(tag));
    EXPECT_TRUE(r.readU64(n));
    EXPECT_EQ(tag, 0x5A414645u);
    EXPECT_EQ(n, 42u);
    EXPECT_EQ(r.seek(-4, CEXT_SEEK_END), 0);
    EXPECT_EQ(r.getChar(), 't');
    EXPECT_EQ(r.seek(-2, CEXT_SEEK_CUR), 0);
    EXPECT_EQ(r.tell(), 11u);
    EXPECT_TRUE(r.setPosition(4));
    EXPECT_EQ(r.skip(8), 8u);
    EXPECT_EQ(r.getChar(), 't');
    EXPECT_EQ(r.seek(0, 7), -1);  // no such origin
    // Reading past the end: failure and a closed stream.
    uint64_t more = 1;
    EXPECT_FALSE(r.readU64(more));
    EXPECT_EQ(more, 0u);
    EXPECT_FALSE(r.isGood());
}

TEST(StreamFile, OpensThatFailGiveNoFile)
{
    testutil::ScratchDir tmp("stream");
    ASSERT_FALSE(tmp.path().empty());
    const std::string missing = tmp / "missing.bin";
    const std::string bad = tmp / "bad\xFF\xFEname";
    const std::string overlong = tmp / "x\xC0\xAF";
    const std::string ok = tmp / "ok.bin";
    struct Case {
        const char* name;
        const char* path;
        int mode;
    };
    const Case cases[] = {
        {"missing file", missing.c_str(), CEXT_MODE_READ},
        {"mode 0", ok.c_str(), 0},
        {"mode 3", ok.c_str(), 3},
        {"invalid UTF-8", bad.c_str(), CEXT_MODE_WRITE},
        {"overlong UTF-8", overlong.c_str(), CEXT_MODE_WRITE},
        {"null path", nullptr, CEXT_MODE_READ},
        {"empty path", "", CEXT_MODE_READ},
        {"directory", "/", CEXT_MODE_WRITE},
    };
    for (const Case& c : cases) {
        cextStdioFile f(c.path, c.mode);
        EXPECT_FALSE(f.isGood()) << c.name;
        EXPECT_EQ(f.file(), nullptr) << c.name;
        // Every operation on it fails quietly.
        uint32_t v = 3;
        EXPECT_FALSE(f.readU32(v)) << c.name;
        EXPECT_FALSE(f.writeU32(v)) << c.name;
        EXPECT_EQ(f.length(), 0u) << c.name;
        EXPECT_EQ(f.seek(0, CEXT_SEEK_SET), -1) << c.name;
        EXPECT_EQ(f.getChar(), -1) << c.name;
    }
    EXPECT_EQ(access(bad.c_str(), F_OK), -1);
    EXPECT_EQ(access(ok.c_str(), F_OK), -1);
}

TEST(StreamFile, BorrowedFileStaysOpen)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        cextStdioFile s(f, false);
        EXPECT_TRUE(s.writeText("kept"));
        s.close();
    }
    // Still usable after the stream was closed and destroyed.
    EXPECT_EQ(std::fseek(f, 0, SEEK_SET), 0);
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 4, f), 4u);
    EXPECT_STREQ(buf, "kept");
    std::fclose(f);
}

// ---------------------------------------------------------------------------
// Memory streams

TEST(StreamMemory, BorrowedBlockGrowsIntoOwnedCopy)
{
    uint8_t block[10];
    std::memset(block, 'b', sizeof block);
    cext_ram s(block, sizeof block);
    EXPECT_FALSE(s.ownsBlock());
    uint8_t twenty[20];
    std::memset(twenty, 'x', sizeof twenty);
    EXPECT_EQ(s.write(twenty, sizeof twenty), 20u);
    EXPECT_EQ(s.capacity(), 22u);
    EXPECT_TRUE(s.ownsBlock());
    EXPECT_NE(s.data(), block);
    EXPECT_EQ(s.length(), 20u);
    for (uint8_t c : block)
        EXPECT_EQ(c, 'b');  // the borrowed block is untouched (and not freed: ASan would say)
}

TEST(StreamMemory, WritesInPlaceSeekAndGap)
{
    uint8_t block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    cext_ram s(block, sizeof block);
    s.setPosition(2);
    EXPECT_EQ(s.write("XY", 2), 2u);
    EXPECT_EQ(s.data(), block);  // fits: written into the borrowed block
    EXPECT_EQ(std::memcmp(block, "abXYefgh", 8), 0);
    // C runtime origins.
    EXPECT_EQ(s.seek(-3, CEXT_SEEK_END), 0);
    EXPECT_EQ(s.tell(), 5u);
    EXPECT_EQ(s.seek(2, CEXT_SEEK_CUR), 0);
    EXPECT_EQ(s.tell(), 7u);
    EXPECT_EQ(s.seek(-8, CEXT_SEEK_CUR), -1);  // before the start: refused, position kept
    EXPECT_EQ(s.tell(), 7u);
    EXPECT_EQ(s.seek(-1, CEXT_SEEK_SET), -1);
    EXPECT_EQ(s.seek(0, 9), -1);
    // A write beyond the end fills the gap with zeros.
    cext_ram g;
    g.setPosition(5);
    EXPECT_TRUE(g.writeU8(7));
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(std::memcmp(g.data(), "\0\0\0\0\0\7", 6), 0);
    // Reading past the end and from far beyond it.
    g.setPosition(100);
    uint8_t b;
    EXPECT_EQ(g.read(&b, 1), 0u);
}

TEST(StreamMemory, OwnedBlockIsFreed)
{
    void* block = std::malloc(4);
    std::memcpy(block, "abcd", 4);
    cext_ram s(block, 4, true);
    EXPECT_TRUE(s.ownsBlock());
    s.setPosition(4);
    EXPECT_TRUE(s.writeText("ef"));  // grows: the old owned block is freed (ASan checks)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data()), s.size()), "abcdef");
}

TEST(StreamMemory, TextStringUsesTextForms)
{
    const char* const text = "7 -1 2.5 ignored";
    cext_text_string s(text);
    uint64_t a = 0;
    uint32_t b = 0;
    float c = 0;
    EXPECT_TRUE(s.readU64(a));
    EXPECT_TRUE(s.readU32(b));
    EXPECT_TRUE(s.readFloat(c));
    EXPECT_EQ(a, 7u);
    EXPECT_EQ(b, 0xFFFFFFFFu);
    EXPECT_EQ(c, 2.5f);

    // Writing never touches the borrowed text, even where it would fit.
    char buf[] = "0123456789";
    cext_text_string w(buf);
    EXPECT_TRUE(w.writeU32(0xFFFFFFFFu));
    EXPECT_TRUE(w.writeSeparator());
    EXPECT_TRUE(w.writeU64(12));
    EXPECT_TRUE(w.writeSeparator());
    EXPECT_TRUE(w.writeFloat(1500.0f));
    EXPECT_STREQ(buf, "0123456789");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.data()), w.size()), "-1 12 1.5e3");
}

// ---------------------------------------------------------------------------
// Read buffers

namespace {
// A memory stream that counts its primitive reads.
struct CountingRam : cext_ram {
    CountingRam(void* b, size_t n) : cext_ram(b, n) {}
    size_t read(void* b, size_t n) override
    {
        ++reads;
        return cext_ram::read(b, n);
    }
    int reads = 0;
};
}  // namespace

TEST(StreamBuffered, ReadsThroughTheBufferAndTracksPosition)
{
    Bytes data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    CountingRam* src = new CountingRam(data.data(), data.size());
    cextBuffered* b = new cextBuffered(static_cast<cext_object*>(src), 16);
    b->retain();
    EXPECT_EQ(src->useCount(), 1);
    EXPECT_TRUE(b->isGood());
    EXPECT_EQ(b->length(), 100u);

    uint8_t out[64];
    EXPECT_EQ(b->read(out, 3), 3u);
    EXPECT_EQ(src->reads, 1);  // one refill of 16
    EXPECT_EQ(b->tell(), 3u);
    EXPECT_EQ(b->read(out, 10), 10u);
    EXPECT_EQ(src->reads, 1);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(b->read(out, 40), 40u);  // 3 buffered, the rest straight from the source
    EXPECT_EQ(out[0], 13);
    EXPECT_EQ(out[39], 52);
    EXPECT_EQ(b->tell(), 53u);

    EXPECT_EQ(b->seek(-3, CEXT_SEEK_CUR), 0);
    EXPECT_EQ(b->tell(), 50u);
    EXPECT_EQ(b->getChar(), 50);
    EXPECT_EQ(b->seek(-1, CEXT_SEEK_END), 0);
    EXPECT_EQ(b->getChar(), 99);
    EXPECT_TRUE(b->setPosition(10));
    uint32_t v = 0;
    EXPECT_TRUE(b->readU32(v));
    EXPECT_EQ(v, 0x0A0B0C0Du);
    EXPECT_EQ(b->write("x", 1), 0u);

    // A read past the end closes the buffer stream once its source is no longer good.
    b->setPosition(98);
    EXPECT_EQ(b->read(out, 10), 2u);
    uint64_t big;
    EXPECT_FALSE(b->readU64(big));
    EXPECT_FALSE(b->isGood());
    b->release();  // releases the source as well (ASan reports a leak otherwise)
}

TEST(StreamBuffered, WithoutSourceOrSeekableSource)
{
    cextBuffered none(static_cast<cext_stream*>(nullptr), 64);
    EXPECT_FALSE(none.isGood());
    uint8_t b;
    EXPECT_EQ(none.read(&b, 1), 0u);
    EXPECT_EQ(none.tell(), 0u);

    // An object held through the plain stream interface is still positioned.
    uint8_t data[4] = {1, 2, 3, 4};
    cext_stream* src = new cext_ram(data, 4);
    cextBuffered viaStream(src, 0);  // buffer of at least one byte
    EXPECT_EQ(viaStream.getChar(), 1);
    EXPECT_EQ(viaStream.getChar(), 2);
    EXPECT_EQ(viaStream.seek(0, CEXT_SEEK_SET), 0);
    EXPECT_EQ(viaStream.getChar(), 1);
    EXPECT_EQ(viaStream.length(), 4u);

    // A source that cannot be positioned: reads only.
    struct Ones : cext_stream {
        size_t read(void* b, size_t n) override
        {
            std::memset(b, 1, n);
            return n;
        }
    };
    cextBuffered plain(new Ones, 8);
    EXPECT_EQ(plain.getChar(), 1);
    EXPECT_EQ(plain.seek(0, CEXT_SEEK_SET), -1);
    EXPECT_FALSE(plain.setPosition(0));
    EXPECT_EQ(plain.tell(), 0u);
    EXPECT_EQ(plain.length(), 0u);
}

// ---------------------------------------------------------------------------
// Pipes

TEST(StreamPipe, ForwardsToTheSource)
{
    cext_ram* src = new cext_ram();
    {
        cext_opipe_n<cext_object> pipe(src);
        EXPECT_EQ(src->useCount(), 1);
        EXPECT_TRUE(pipe.isGood());
        EXPECT_TRUE(pipe.writeU32(0x01020304u));
        EXPECT_TRUE(pipe.writeText("abc"));
        EXPECT_EQ(pipe.length(), 7u);
        EXPECT_EQ(pipe.tell(), 7u);  // length restores the position
        EXPECT_TRUE(pipe.setPosition(4));
        EXPECT_EQ(pipe.getChar(), 'a');
        EXPECT_EQ(pipe.seek(-1, CEXT_SEEK_END), 0);
        EXPECT_EQ(pipe.getChar(), 'c');
        src->close();
        EXPECT_FALSE(pipe.isGood());  // the source's state shows through
    }
    // The pipe held the only count: the source went with it (ASan checks).

    cext_opipe_n<cext_object> empty(nullptr);
    EXPECT_FALSE(empty.isGood());
    EXPECT_EQ(empty.seek(0, CEXT_SEEK_SET), -1);
    EXPECT_EQ(empty.length(), 0u);
}
