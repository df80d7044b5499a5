// Chunked files: golden bytes of tags and sizes, nesting, and readers that meet damaged data.
#include <gtest/gtest.h>

#include <vector>

#include "core/chunks.h"
#include "core/stream.h"

namespace {

std::vector<uint8_t> bytesOf(cext_ram& ram) { return std::vector<uint8_t>(ram.data(), ram.data() + ram.size()); }

}  // namespace

TEST(Chunks, TagIsFourCharactersBigEndian) { EXPECT_EQ(chunkTag("IRGR"), 0x49524752u); }

TEST(Chunks, GoldenHeaders)
{
    const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        uint32_t tag;
        int32_t width;
        std::vector<uint8_t> header;
    } cases[] = {
        {chunkTag("IRGR"), 8, {'I', 'R', 'G', 'R', 0, 0, 0, 0, 0, 0, 0, 10}},
        {chunkTag("IRGR"), 0, {'I', 'R', 'G', 'R', 0, 0, 0, 0, 0, 0, 0, 10}},  // 0 means 8
        {0, 8, {0, 0, 0, 0, 0, 0, 0, 10}},                                      // no tag bytes
        {chunkTag("ABCD"), 4, {'A', 'B', 'C', 'D', 0, 0, 0, 10}},
        {0, 2, {0, 10}},
        {0, 1, {10}},
    };
    for (const Case& c : cases) {
        cext_ram ram;
        ChunkWriter w;
        ASSERT_TRUE(w.begin(&ram, c.tag, c.width));
        ram.write(data, sizeof data);
        ASSERT_TRUE(w.end());
        std::vector<uint8_t> want = c.header;
        want.insert(want.end(), data, data + sizeof data);
        EXPECT_EQ(bytesOf(ram), want) << "width " << c.width;
        EXPECT_EQ(ram.tell(), want.size());  // back at the end

        ram.setPosition(0);
        ChunkReader r;
        ASSERT_TRUE(r.open(&ram, c.tag != 0, c.width));
        EXPECT_EQ(r.tag(), c.tag);
        EXPECT_EQ(r.size(), 10u);
        EXPECT_EQ(r.dataPosition(), c.header.size());
        EXPECT_TRUE(r.hasMore());
        EXPECT_TRUE(r.skip());
        EXPECT_FALSE(r.hasMore());
    }
}

TEST(Chunks, EmptyChunkHasNothingMore)
{
    cext_ram ram;
    ChunkWriter w;
    w.begin(&ram, chunkTag("NONE"), 0);
    ASSERT_TRUE(w.end());
    ram.setPosition(0);
    ChunkReader r;
    ASSERT_TRUE(r.open(&ram, true, 0));
    EXPECT_EQ(r.size(), 0u);
    EXPECT_FALSE(r.hasMore());
}

// A size that does not fit the chosen width is refused instead of losing its high bytes.
TEST(Chunks, SizeTooLargeForWidthIsRefused)
{
    std::vector<uint8_t> data(256, 7);
    cext_ram ram;
    ChunkWriter w;
    ASSERT_TRUE(w.begin(&ram, 0, 1));
    ram.write(data.data(), data.size());
    EXPECT_FALSE(w.end());
    EXPECT_FALSE(ram.isGood());

    cext_ram ok;
    ASSERT_TRUE(w.begin(&ok, 0, 1));
    ok.write(data.data(), 255);
    EXPECT_TRUE(w.end());
    EXPECT_EQ(ok.data()[0], 255);

    cext_ram wide;
    EXPECT_FALSE(w.begin(&wide, 0, 9));
    EXPECT_FALSE(wide.isGood());
}

TEST(Chunks, NestedChunksPatchOnlyTheirOwnSize)
{
    cext_ram ram;
    ChunkWriter outer;
    outer.begin(&ram, chunkTag("OUTR"), 0);
    ram.writeU32(0x11223344u);
    const uint32_t innerTags[] = {chunkTag("AAAA"), chunkTag("BBBB"), chunkTag("CCCC")};
    for (int k = 0; k < 3; ++k) {
        ChunkWriter inner;
        inner.begin(&ram, innerTags[k], 4);
        for (int n = 0; n <= k; ++n) ram.writeU16(uint16_t(0x100 * k + n));
        ASSERT_TRUE(inner.end());
    }
    ASSERT_TRUE(outer.end());
    // 4 + 8 outer header; 4 fixed; inner chunks of 8 + 2, 8 + 4, 8 + 6 bytes.
    EXPECT_EQ(ram.size(), 12u + 4u + 10u + 12u + 14u);
    EXPECT_EQ(ram.data()[11], 4 + 10 + 12 + 14);

    ram.setPosition(0);
    ChunkReader r;
    ASSERT_TRUE(r.open(&ram, true, 0));
    EXPECT_EQ(r.tag(), chunkTag("OUTR"));
    uint32_t fixed = 0;
    ram.readU32(fixed);
    EXPECT_EQ(fixed, 0x11223344u);
    std::vector<uint32_t> tags;
    while (r.hasMore()) {
        ChunkReader in;
        ASSERT_TRUE(in.open(&ram, true, 4));
        tags.push_back(in.tag());
        if (in.tag() == chunkTag("BBBB")) {
            uint16_t a = 0, b = 0;
            ram.readU16(a);
            ram.readU16(b);
            EXPECT_EQ(a, 0x100);
            EXPECT_EQ(b, 0x101);
            EXPECT_FALSE(in.hasMore());
        } else {
            in.skip();  // a chunk this reader does not know
        }
    }
    EXPECT_EQ(tags, (std::vector<uint32_t>{chunkTag("AAAA"), chunkTag("BBBB"), chunkTag("CCCC")}));
    EXPECT_EQ(ram.tell(), ram.size());
}

TEST(Chunks, TruncatedHeaderClosesTheStream)
{
    uint8_t bytes[] = {'T', 'A', 'G', '1', 0, 0, 0};
    cext_ram ram(bytes, sizeof bytes);
    ChunkReader r;
    EXPECT_FALSE(r.open(&ram, true, 0));
    EXPECT_EQ(r.dataPosition(), 0u);
    EXPECT_FALSE(ram.isGood());
    EXPECT_FALSE(r.hasMore());
}

// Damaged sizes: an inner chunk that claims more than its outer chunk holds, one whose end
// would wrap around to its own start, and an outer size beyond the stream. The outer loop must
// end every time.
TEST(Chunks, DamagedSizesCannotLoopForever)
{
    cext_ram ram;
    ChunkWriter outer;
    outer.begin(&ram, 0, 0);
    ChunkWriter inner;
    inner.begin(&ram, 0, 0);
    ram.writeU32(1);
    inner.end();
    outer.end();
    ram.writeU64(0);  // room to read past the outer chunk
    // Inner size 4 becomes 5: reading it to its end goes one byte past the outer chunk.
    std::vector<uint8_t> bytes(ram.data(), ram.data() + ram.size());
    bytes[15] = 5;
    cext_ram damaged(bytes.data(), bytes.size());
    ChunkReader r;
    ASSERT_TRUE(r.open(&damaged, false, 0));
    int rounds = 0;
    while (r.hasMore() && rounds < 10) {
        ChunkReader in;
        in.open(&damaged, false, 0);
        in.skip();
        ++rounds;
    }
    EXPECT_EQ(rounds, 1);
    EXPECT_FALSE(r.hasMore());

    // Inner size 2^64 - 8: data position + size wraps to the inner chunk's own start.
    for (int k = 8; k < 15; ++k) bytes[k] = 0xFF;
    bytes[15] = 0xF8;
    cext_ram wrapping(bytes.data(), bytes.size());
    ASSERT_TRUE(r.open(&wrapping, false, 0));
    rounds = 0;
    while (r.hasMore() && rounds < 10) {
        ChunkReader in;
        in.open(&wrapping, false, 0);
        in.skip();
        ++rounds;
    }
    EXPECT_EQ(rounds, 1);

    // A size of 2^64 - 1 neither wraps around nor spins.
    uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    cext_ram h(huge, sizeof huge);
    ChunkReader hr;
    ASSERT_TRUE(hr.open(&h, false, 0));
    EXPECT_EQ(hr.endPosition(), ~uint64_t(0));
    rounds = 0;
    while (hr.hasMore() && rounds < 10) {
        ChunkReader in;
        in.open(&h, false, 0);
        ++rounds;
    }
    EXPECT_LT(rounds, 10);
}
