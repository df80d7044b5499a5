// The zlib module and the deflate filters, checked against Debian's zlib directly and against
// Python's zlib module (a second, independent implementation of the format).
#include <gtest/gtest.h>

#include "tests/testutil.h"
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/module.h"
#include "core/stream.h"
#include "core/zipstream.h"
#include "tests/core/module_suite.h"
#include "tests/toolcheck.h"

namespace {

using testutil::readFile;
using testutil::writeFile;

// The tests push generated data through the one-call zlib module and through two stream filters:
// cext_szip, which carries a bare zlib stream, and cext_sozip, which puts an 8-byte big-endian
// length in front of it. Written bytes are collected in a memory stream or file and decoded by
// inflateAll or Python, while streams to be read are made by compress2 or Python and drained with
// readAll. A test that inspects a memory stream after its filter is gone takes its own reference
// first; otherwise the source is left to the filter. The filter must be closed or released before
// the length and stream end are checked.
class ZipTest : public testutil::ModuleSuite {
protected:
    static zlibm* zlib() { return attachedZlib(); }
};

// Data that compresses, but not to nothing: text-like runs mixed with a pseudo-random walk.
std::vector<uint8_t> sampleData(size_t n, uint32_t seed = 1)
{
    // The generator steps on every index, even where a letter is stored, so the noise depends only
    // on seed and position. In each 97-byte cycle 60 bytes are letters and 37 are noise, so two
    // seeds differ only in the noise.
    std::vector<uint8_t> v(n);
    uint32_t x = seed;
    for (size_t k = 0; k < n; ++k) {
        x = x * 1103515245u + 12345u;
        v[k] = (k % 97 < 60) ? uint8_t('a' + (k % 23)) : uint8_t(x >> 24);
    }
    return v;
}

// Decodes one zlib stream without reporting errors: on bad or unfinished input it returns what
// came out so far, and the caller's comparison shows the loss. Bytes after the end of the stream
// are ignored.
std::vector<uint8_t> inflateAll(const uint8_t* data, size_t n)
{
    std::vector<uint8_t> out;
    z_stream s{};
    if (inflateInit(&s) != Z_OK) return out;
    s.next_in = const_cast<Bytef*>(data);
    s.avail_in = uInt(n);
    uint8_t buf[4096];
    int rc;
    // A full output buffer may hide pending output, so the loop goes on even when the input is
    // used up. With input gone and room left it stops, which lets a flushed but unfinished stream
    // be decoded.
    do {
        s.next_out = buf;
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - s.avail_out));
    } while (rc == Z_OK && (s.avail_in > 0 || s.avail_out == 0));
    inflateEnd(&s);
    return out;
}

uint64_t be64(const uint8_t* p)
{
    uint64_t v = 0;
    // The most significant byte comes first, so a block ending in 03 E8 gives 0x03E8 = 1000.
    for (int k = 0; k < 8; ++k) v = (v << 8) | p[k];
    return v;
}

// Everything a sozip writer leaves in a memory stream.
std::vector<uint8_t> ramBytes(cext_ram& ram) { return std::vector<uint8_t>(ram.data(), ram.data() + ram.size()); }

// Short reads are accepted and the first zero ends the loop. The end of data and a failure look
// the same here, so callers that care must check isGood() afterwards.
std::vector<uint8_t> readAll(cext_stream* s, size_t piece)
{
    std::vector<uint8_t> out;
    std::vector<uint8_t> buf(piece);
    for (;;) {
        const size_t got = s->read(buf.data(), piece);
        if (got == 0) break;
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    return out;
}

}  // namespace

TEST_F(ZipTest, ModuleNameAndInfo)
{
    ASSERT_NE(zlib(), nullptr);
    EXPECT_STREQ(zlib()->name(), "zlib");
    char buf[moduleInfoBufferSize];
    EXPECT_NE(std::string(zlib()->info(buf)).find(zlibVersion()), std::string::npos);
}

TEST_F(ZipTest, CompressClampsLevels)
{
    const std::vector<uint8_t> src = sampleData(50000);
    struct Case {
        int32_t asked;
        // Levels above 9 are expected to act as 9 and those below -1 as the default, while 0 must
        // stay 0 (stored) and not be taken for "unset".
        int reference;
    } cases[] = {{12, 9}, {9, 9}, {-5, Z_DEFAULT_COMPRESSION}, {-1, Z_DEFAULT_COMPRESSION}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        std::vector<uint8_t> got(compressBound(src.size())), want(compressBound(src.size()));
        // The length goes in as the buffer's capacity and comes back as the bytes used, which is
        // why both vectors are cut to size before they are compared.
        uint32_t gotLen = uint32_t(got.size());
        uLongf wantLen = want.size();
        ASSERT_EQ(zlib()->compress(got.data(), &gotLen, src.data(), uint32_t(src.size()), c.asked), Z_OK);
        ASSERT_EQ(compress2(want.data(), &wantLen, src.data(), src.size(), c.reference), Z_OK);
        got.resize(gotLen);
        want.resize(wantLen);
        // Comparing compressed bytes, not just the round trip, is what proves the level: any level
        // would decompress to the same data.
        EXPECT_EQ(got, want) << "level " << c.asked;

        std::vector<uint8_t> back(src.size());
        uint32_t backLen = uint32_t(back.size());
        ASSERT_EQ(zlib()->uncompress(back.data(), &backLen, got.data(), gotLen), Z_OK);
        EXPECT_EQ(backLen, src.size());
        EXPECT_EQ(back, src);
    }
}

TEST_F(ZipTest, OneCallResultCodesPassThrough)
{
    // A zlib header's first two bytes must form a multiple of 31. Here 0x0102 = 258 leaves 10, so
    // decoding fails at the header.
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t out[64];
    uint32_t len = sizeof out;
    EXPECT_EQ(zlib()->uncompress(out, &len, garbage, sizeof garbage), Z_DATA_ERROR);

    const std::vector<uint8_t> src = sampleData(10000);
    // The call above uses len for its result too, so the capacity has to be set again.
    len = 10;  // far too small
    EXPECT_EQ(zlib()->compress(out, &len, src.data(), uint32_t(src.size()), 6), Z_BUF_ERROR);
}

TEST_F(ZipTest, SozipWriterLeavesLengthAndOneZlibStream)
{
    const std::vector<uint8_t> data = sampleData(70000);
    cext_ram* ram = new cext_ram();
    // This reference keeps the memory stream alive past z->release(), so its bytes can be examined
    // below.
    ram->retain();
    {
        cext_sozip* z = new cext_sozip(ram, cext_szip::MODE_WRITE, -1);
        z->retain();
        ASSERT_TRUE(z->isGood());
        EXPECT_EQ(z->write(data.data(), data.size()), data.size());
        z->close();
        z->release();
    }
    const std::vector<uint8_t> bytes = ramBytes(*ram);
    ASSERT_GT(bytes.size(), 8u);
    // The prefix counts uncompressed bytes: 70000 is 0x11170, stored as 00 00 00 00 00 01 11 70.
    EXPECT_EQ(be64(bytes.data()), 70000u);
    EXPECT_EQ(inflateAll(bytes.data() + 8, bytes.size() - 8), data);
    ram->release();
}

// A writer dropped without close() still leaves a complete, length-prefixed stream.
TEST_F(ZipTest, DestructorFinishesAnUnclosedWriter)
{
    const std::vector<uint8_t> data = sampleData(40000, 4);
    cext_ram* ram = new cext_ram();
    ram->retain();
    cext_sozip* z = new cext_sozip(ram, cext_szip::MODE_WRITE, -1);
    z->retain();
    z->write(data.data(), data.size());
    // With no close() before it, this release has to finish the zlib stream and fill in the
    // length.
    z->release();
    const std::vector<uint8_t> bytes = ramBytes(*ram);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(be64(bytes.data()), data.size());
    EXPECT_EQ(inflateAll(bytes.data() + 8, bytes.size() - 8), data);
    ram->release();
}

// flush() must not end the zlib stream: what is written after it belongs to the same stream,
// and what was flushed is already decodable from the bytes in the source.
TEST_F(ZipTest, FlushKeepsLaterWrites)
{
    // Different seeds keep the two parts distinct, so a repeated or swapped part would not pass
    // for the right one.
    const std::vector<uint8_t> a = sampleData(5000, 2), b = sampleData(7000, 3);
    cext_ram* ram = new cext_ram();
    ram->retain();
    cext_sozip* z = new cext_sozip(ram, cext_szip::MODE_WRITE, 6);
    z->retain();
    z->write(a.data(), a.size());
    z->flush();
    {
        const std::vector<uint8_t> partial = ramBytes(*ram);
        // Only the data behind the 8-byte prefix is checked at this point; the length is checked
        // once the writer is closed.
        EXPECT_EQ(inflateAll(partial.data() + 8, partial.size() - 8), a);
    }
    z->write(b.data(), b.size());
    z->close();
    z->release();

    std::vector<uint8_t> both = a;
    both.insert(both.end(), b.begin(), b.end());
    const std::vector<uint8_t> bytes = ramBytes(*ram);
    EXPECT_EQ(be64(bytes.data()), both.size());
    // inflateAll stops at the first stream end, so had flush() ended the stream, only the 5000
    // bytes of the first part would come back.
    EXPECT_EQ(inflateAll(bytes.data() + 8, bytes.size() - 8), both);
    ram->release();
}

// After close the source stands behind the compressed data, so writing on appends.
TEST_F(ZipTest, SozipCloseLeavesSourceAtEnd)
{
    const std::vector<uint8_t> data = sampleData(3000);
    cext_ram* ram = new cext_ram();
    ram->retain();
    // These four bytes make the filter start at offset 4, which shows that the length belongs at
    // the writer's starting position and not at offset 0 of the source.
    ram->writeU32(0xCAFEF00Du);
    cext_sozip* z = new cext_sozip(ram, cext_szip::MODE_WRITE, -1);
    z->retain();
    z->write(data.data(), data.size());
    z->close();
    z->release();
    // Were the position left just behind the length, the next writeU32 would overwrite compressed
    // data.
    EXPECT_EQ(ram->tell(), ram->length());
    ram->writeU32(0x600DF00Du);

    const std::vector<uint8_t> bytes = ramBytes(*ram);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(be64(bytes.data() + 4), data.size());
    // The layout is 4 marker bytes, 8 length bytes, the zlib stream and 4 trailing bytes, so the
    // stream starts at 12 and is 16 bytes shorter than the whole.
    EXPECT_EQ(inflateAll(bytes.data() + 12, bytes.size() - 16), data);
    EXPECT_EQ(bytes[bytes.size() - 4], 0x60);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x0D);
    ram->release();
}

TEST_F(ZipTest, SozipReaderTakesLengthFromHeader)
{
    uint8_t block[8 + 16] = {0, 0, 0, 0, 0, 0, 0x03, 0xE8};  // 1000, then no valid zlib data
    cext_ram* ram = new cext_ram(block, sizeof block);
    cext_sozip* z = new cext_sozip(ram, cext_szip::MODE_READ, -1);
    z->retain();
    // The length has to come from the header alone, since inflating the zero bytes behind it would
    // fail.
    EXPECT_EQ(z->length(), 1000u);
    EXPECT_EQ(ram->tell(), 8u);  // nothing behind the header was read
    z->release();
}

// Highly compressible data inflates far beyond each input piece: zlib keeps output pending
// after it has taken all input, and a reader must collect it before concluding anything.
TEST_F(ZipTest, InflaterDrainsPendingOutput)
{
    std::vector<uint8_t> data(1 << 20, 0);
    // Each 64 KiB block starts with its own number, 0 to 15, so a lost or repeated block shows up
    // among the zeros.
    for (size_t k = 0; k < data.size(); k += 65536) data[k] = uint8_t(k >> 16);
    std::vector<uint8_t> z(compressBound(data.size()));
    uLongf zlen = z.size();
    ASSERT_EQ(compress2(z.data(), &zlen, data.data(), data.size(), 9), Z_OK);
    // The sizes cover many small reads, medium ones, and a single read that asks for the whole 1
    // MiB at once.
    for (size_t piece : {size_t(777), size_t(4096), size_t(1) << 20}) {
        cext_ram* ram = new cext_ram(z.data(), zlen);
        cext_szip* s = new cext_szip(ram, cext_szip::MODE_READ, -1);
        s->retain();
        EXPECT_EQ(readAll(s, piece), data) << "piece " << piece;
        EXPECT_TRUE(s->isGood());
        // A bare zlib stream does not store its uncompressed size, so this checks the length known
        // after a full read.
        EXPECT_EQ(s->length(), data.size());
        s->release();
    }
}

// Stored (level 0) blocks give one output byte per input byte, so a read can fill its buffer
// exactly as zlib takes the last byte of a source piece. The next read must fetch more input
// instead of taking the empty round for a stalled stream.
TEST_F(ZipTest, OutputFullAtEndOfInputPieceKeepsReading)
{
    const std::vector<uint8_t> data = sampleData(200000, 3);
    std::vector<uint8_t> z(compressBound(data.size()));
    uLongf zlen = z.size();
    ASSERT_EQ(compress2(z.data(), &zlen, data.data(), data.size(), 0), Z_OK);
    // A source piece holds the 2-byte zlib header and a 5-byte stored-block header before data.
    for (size_t piece : {cext_szip::BUFFER_SIZE - 7, cext_szip::BUFFER_SIZE - 5, size_t(1000)}) {
        cext_ram* ram = new cext_ram(z.data(), zlen);
        cext_szip* s = new cext_szip(ram, cext_szip::MODE_READ, -1);
        s->retain();
        // With the first size, 7 header bytes plus BUFFER_SIZE - 7 data bytes make up one source
        // piece, so the first read fills its buffer just as the input runs out. The size of 1000
        // is unrelated to the piece boundary.
        EXPECT_EQ(readAll(s, piece), data) << "piece " << piece;
        EXPECT_TRUE(s->isGood()) << "piece " << piece;
        s->release();
    }
}

TEST_F(ZipTest, BackwardRepositionRestarts)
{
    const std::vector<uint8_t> data = sampleData(100000);
    std::vector<uint8_t> z(compressBound(data.size()));
    uLongf zlen = z.size();
    ASSERT_EQ(compress2(z.data(), &zlen, data.data(), data.size(), 6), Z_OK);
    cext_ram* ram = new cext_ram(z.data(), zlen);
    cext_szip* s = new cext_szip(ram, cext_szip::MODE_READ, -1);
    s->retain();
    std::vector<uint8_t> buf(5000);
    ASSERT_EQ(s->read(buf.data(), 5000), 5000u);
    ASSERT_EQ(s->read(buf.data(), 5000), 5000u);
    // The reader stands at 10000 here. Deflate data cannot be decoded backwards, so reaching 2000
    // means inflating again from the start and discarding 2000 bytes.
    EXPECT_TRUE(s->setPosition(2000));
    EXPECT_EQ(s->tell(), 2000u);
    ASSERT_EQ(s->read(buf.data(), 5000), 5000u);
    EXPECT_TRUE(std::equal(buf.begin(), buf.end(), data.begin() + 2000));
    // A forward move from 7000 only has to inflate and drop the 83000 bytes in between. Unlike
    // setPosition(), seek() reports success as 0.
    EXPECT_EQ(s->seek(90000, CEXT_SEEK_SET), 0);
    ASSERT_EQ(s->read(buf.data(), 5000), 5000u);
    EXPECT_TRUE(std::equal(buf.begin(), buf.end(), data.begin() + 90000));
    // Only 95000 of the 100000 bytes are behind the reader, so length() must find the full size
    // and still leave the position where it was, as the tell() below confirms.
    EXPECT_EQ(s->length(), data.size());
    EXPECT_EQ(s->tell(), 95000u);
    s->release();
}

TEST_F(ZipTest, TruncatedOrDamagedSourceFails)
{
    const std::vector<uint8_t> data = sampleData(60000, 9);
    std::vector<uint8_t> z(compressBound(data.size()));
    uLongf zlen = z.size();
    ASSERT_EQ(compress2(z.data(), &zlen, data.data(), data.size(), 6), Z_OK);

    cext_ram* cut = new cext_ram(z.data(), zlen / 2);
    cext_szip* s = new cext_szip(cut, cext_szip::MODE_READ, -1);
    s->retain();
    const std::vector<uint8_t> got = readAll(s, 4096);
    // A cut stream may still deliver a correct beginning, so isGood() is what tells it apart from
    // a shorter but complete one.
    EXPECT_LT(got.size(), data.size());
    EXPECT_FALSE(s->isGood());
    s->release();

    std::vector<uint8_t> bad(z.begin(), z.begin() + zlen);
    // Starting at byte 20 leaves the zlib header intact, so the damage is met inside the data. XOR
    // with a nonzero value changes every byte it touches.
    for (size_t k = 20; k < bad.size(); k += 37) bad[k] ^= 0x5A;
    cext_ram* ram = new cext_ram(bad.data(), bad.size());
    s = new cext_szip(ram, cext_szip::MODE_READ, -1);
    s->retain();
    readAll(s, 4096);
    EXPECT_FALSE(s->isGood());
    s->release();
}

// A length header that disagrees with the data marks the stream damaged.
TEST_F(ZipTest, SozipLengthMismatchFails)
{
    const std::vector<uint8_t> data = sampleData(1000);
    // The vector starts zeroed, so once bytes 6 and 7 are set below the header reads 0x0100 = 256.
    // The zlib data itself stays valid, leaving the length as the sole disagreement.
    std::vector<uint8_t> bytes(8 + compressBound(data.size()));
    uLongf zlen = bytes.size() - 8;
    ASSERT_EQ(compress2(bytes.data() + 8, &zlen, data.data(), data.size(), 6), Z_OK);
    bytes.resize(8 + zlen);
    bytes[6] = 0x01;  // claims 256 + ... bytes instead of 1000
    bytes[7] = 0x00;
    cext_ram* ram = new cext_ram(bytes.data(), bytes.size());
    cext_sozip* s = new cext_sozip(ram, cext_szip::MODE_READ, -1);
    s->retain();
    readAll(s, 4096);
    EXPECT_FALSE(s->isGood());
    s->release();
}

TEST_F(ZipTest, NoZlibModuleMeansNoFilter)
{
    ModuleSet* saved = attachedModuleSet();
    module* zl = table->slots[moduleSlotZlib];
    // The slot stays empty until the filter is released, so construction, writing and destruction
    // all run without the module.
    table->slots[moduleSlotZlib] = nullptr;
    cext_ram* ram = new cext_ram();
    cext_szip* s = new cext_szip(ram, cext_szip::MODE_WRITE, -1);
    s->retain();
    const char text[] = "hello";
    // With nothing to compress with, the write must report zero bytes taken instead of passing the
    // text through uncompressed.
    EXPECT_EQ(s->write(text, 5), 0u);
    s->release();
    // The module goes back into its slot so that code running after this test finds it again.
    table->slots[moduleSlotZlib] = zl;
    EXPECT_EQ(attachedModuleSet(), saved);
}

// ---------------------------------------------------------------------------
// Python's zlib as the independent reader and writer.

TEST_F(ZipTest, SozipOutputInflatesInPython)
{
    ASSERT_TRUE(toolcheck::pythonImports("zlib", "python3"));
    testutil::ScratchDir scratch("zip");
    const std::string dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    const std::vector<uint8_t> data = sampleData(200000, 5);
    {
        // No reference is kept here: the file passes to the filter, and it must be closed before
        // Python opens it.
        cextStdioFile* f = new cextStdioFile((dir + "/data.z").c_str(), CEXT_MODE_WRITE);
        ASSERT_TRUE(f->isGood());
        cext_sozip* z = new cext_sozip(f, cext_szip::MODE_WRITE, 9);
        z->retain();
        // Uneven pieces with a sync flush in the middle.
        z->write(data.data(), 12345);
        z->flush();
        z->write(data.data() + 12345, data.size() - 12345);
        z->close();
        z->release();  // releases and closes the file
    }
    // zlib.decompress raises on an incomplete stream or a wrong checksum, and the assert compares
    // the prefix with the decoded size. Either failure gives a nonzero exit status.
    const std::string cmd = "/usr/bin/python3 -c \"import sys, zlib; b = open(sys.argv[1], 'rb').read(); "
                            "n = int.from_bytes(b[:8], 'big'); d = zlib.decompress(b[8:]); "
                            "assert len(d) == n, (len(d), n); open(sys.argv[2], 'wb').write(d)\" " +
                            dir + "/data.z " + dir + "/data.out";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Python checks only the length, so the content is compared here.
    EXPECT_EQ(readFile(dir + "/data.out"), data);
}

TEST_F(ZipTest, PythonStreamInflatesThroughSzip)
{
    ASSERT_TRUE(toolcheck::pythonImports("zlib", "python3"));
    testutil::ScratchDir scratch("zip");
    const std::string dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    // The flush falls after 50000 of the 150000 bytes. A full flush resets the compression history
    // but does not end the stream, so the reader must carry on across it.
    const std::vector<uint8_t> data = sampleData(150000, 7);
    ASSERT_TRUE(writeFile(dir + "/plain", data));
    // A stream made in several compressobj pieces with a full flush, as other writers do.
    const std::string cmd = "/usr/bin/python3 -c \"import sys, zlib; d = open(sys.argv[1], 'rb').read(); "
                            "c = zlib.compressobj(7); z = c.compress(d[:50000]) + c.flush(zlib.Z_FULL_FLUSH) + "
                            "c.compress(d[50000:]) + c.flush(); open(sys.argv[2], 'wb').write(z)\" " +
                            dir + "/plain " + dir + "/plain.z";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    cextStdioFile* f = new cextStdioFile((dir + "/plain.z").c_str(), CEXT_MODE_READ);
    ASSERT_TRUE(f->isGood());
    // Python writes no length prefix, so the plain filter is the one to use; the other would take
    // the first 8 stream bytes for a length.
    cext_szip* s = new cext_szip(f, cext_szip::MODE_READ, -1);
    s->retain();
    EXPECT_EQ(readAll(s, 3000), data);
    EXPECT_TRUE(s->isGood());
    s->release();
}
