// The typed operations of cext_stream, driven through memory streams.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/halffloat.h"
#include "core/stream.h"
#include "core/strings.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies everything stored, wherever the read position is. Bits still being collected are not part
// of it, so tests of partial bytes call flushBits first.
Bytes contents(const cext_ram& s) { return Bytes(s.data(), s.data() + s.size()); }

// A read stream over a copy of the given bytes.
struct Source {
    // The member order matters: bytes is declared before ram and so is initialised first, which
    // lets ram be built from it. An empty vector passes null with size 0.
    explicit Source(const Bytes& b) : bytes(b), ram(bytes.empty() ? nullptr : bytes.data(), bytes.size()) {}
    // Takes the string by its length, so embedded NUL characters reach the stream too.
    explicit Source(const std::string& s) : Source(Bytes(s.begin(), s.end())) {}
    Bytes bytes;
    cext_ram ram;
};

// Reads the buffer as a C string, so it relies on the terminator the readers store and would stop
// at an embedded NUL. A buffer of size 0 gives the empty string.
std::string text(const ByteBuffer& b) { return b.size() ? std::string(reinterpret_cast<const char*>(b.data())) : ""; }

}  // namespace

// ---------------------------------------------------------------------------
// Golden bytes of the binary writers, and the readers bring every value back.

TEST(StreamBinary, WritersGiveGoldenBytes)
{
    struct Case {
        const char* name;
        std::function<bool(cext_stream&)> write;
        Bytes bytes;
    };
    // The second argument of writeString is an alignment: "ab" with its NUL takes 3 bytes and is
    // padded to 4, "abc" already fills 4, and 0 adds no padding. Bits fill a byte from the top: 5
    // in three bits is 101 and 1 in five bits is 00001, together 10100001 or 0xA1.
    const Case cases[] = {
        {"tag ZAFE", [](cext_stream& s) { return s.writeU32(0x5A414645u); }, {0x5A, 0x41, 0x46, 0x45}},
        {"float BE 1", [](cext_stream& s) { return s.writeFloat(1.0f); }, {0x3F, 0x80, 0x00, 0x00}},
        {"float LE 1", [](cext_stream& s) { return s.writeFloatLE(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double BE -2", [](cext_stream& s) { return s.writeDouble(-2.0); }, {0xC0, 0, 0, 0, 0, 0, 0, 0}},
        {"double LE 1", [](cext_stream& s) { return s.writeDoubleLE(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"u64 BE", [](cext_stream& s) { return s.writeU64(0x0102030405060708ull); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"u64 LE", [](cext_stream& s) { return s.writeU64LE(0x0102030405060708ull); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"u32 LE", [](cext_stream& s) { return s.writeU32LE(0x01020304u); }, {4, 3, 2, 1}},
        {"i32 LE -2", [](cext_stream& s) { return s.writeI32LE(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"u16 BE", [](cext_stream& s) { return s.writeU16(0xBEEF); }, {0xBE, 0xEF}},
        {"u16 LE", [](cext_stream& s) { return s.writeU16LE(0xBEEF); }, {0xEF, 0xBE}},
        {"u8", [](cext_stream& s) { return s.writeU8(0x7F) && s.writeU8LE(0x80); }, {0x7F, 0x80}},
        {"string ab /2", [](cext_stream& s) { return s.writeString("ab", 2); }, {'a', 'b', 0, 0}},
        {"string abc /2", [](cext_stream& s) { return s.writeString("abc", 2); }, {'a', 'b', 'c', 0}},
        {"string empty /4", [](cext_stream& s) { return s.writeString("", 4); }, {0, 0, 0, 0}},
        {"string a /0", [](cext_stream& s) { return s.writeString("a", 0); }, {'a', 0}},
        {"bits 5/3 1/5", [](cext_stream& s) { return s.writeBits({5, 3}) && s.writeBits({1, 5}); }, {0xA1}},
        {"bits 12 over two bytes", [](cext_stream& s) { return s.writeBits({0xABC, 12}) && s.writeBits({0xD, 4}); },
         {0xAB, 0xCD}},
    };
    for (const Case& c : cases) {
        // A new stream for each case keeps bytes and collected bits of one case out of the next.
        cext_ram s;
        EXPECT_TRUE(c.write(s)) << c.name;
        EXPECT_EQ(contents(s), c.bytes) << c.name;
        EXPECT_TRUE(s.isGood()) << c.name;
    }
}

TEST(StreamBinary, ReadersBringValuesBack)
{
    // The stream carries no type marks, so the reads below must follow the order and widths of
    // these writes exactly. Big-endian and little-endian calls are mixed to show that neither form
    // affects its neighbours.
    cext_ram s;
    s.writeU32(0x5A414645u);
    s.writeU64(0xFEDCBA9876543210ull);
    s.writeU16(0x1234);
    s.writeU8(0xAB);
    s.writeFloat(-1.5f);
    s.writeDouble(3.25);
    s.writeU64LE(0x0123456789ABCDEFull);
    s.writeU32LE(0xCAFEBABEu);
    s.writeU16LE(0x4321);
    s.writeI32LE(-123456);
    s.writeFloatLE(1.0f);
    s.writeDoubleLE(-0.125);
    s.writeString("hello", 4);
    // Reading and writing share one position, which stands at the end after the writes.
    s.setPosition(0);

    uint64_t u64 = 0, u64le = 0;
    uint32_t u32 = 0, u32le = 0;
    uint16_t u16 = 0, u16le = 0;
    uint8_t u8 = 0;
    int32_t i32 = 0;
    float f = 0, fle = 0;
    double d = 0, dle = 0;
    char str[16];
    EXPECT_TRUE(s.readU32(u32));
    EXPECT_TRUE(s.readU64(u64));
    EXPECT_TRUE(s.readU16(u16));
    EXPECT_TRUE(s.readByte(u8));
    EXPECT_TRUE(s.readFloat(f));
    EXPECT_TRUE(s.readDouble(d));
    EXPECT_TRUE(s.readU64LE(u64le));
    EXPECT_TRUE(s.readU32LE(u32le));
    EXPECT_TRUE(s.readU16LE(u16le));
    EXPECT_TRUE(s.readI32LE(i32));
    EXPECT_TRUE(s.readFloatLE(fle));
    EXPECT_TRUE(s.readDoubleLE(dle));
    // The limit 15 leaves room for the terminator in the 16-byte array. Alignment 4 must match the
    // one given to writeString, or the padding would be left unread.
    EXPECT_TRUE(s.readString(str, 15, nullptr, 4));
    EXPECT_EQ(u32, 0x5A414645u);
    EXPECT_EQ(u64, 0xFEDCBA9876543210ull);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(f, -1.5f);
    EXPECT_EQ(d, 3.25);
    EXPECT_EQ(u64le, 0x0123456789ABCDEFull);
    EXPECT_EQ(u32le, 0xCAFEBABEu);
    EXPECT_EQ(u16le, 0x4321);
    EXPECT_EQ(i32, -123456);
    EXPECT_EQ(fle, 1.0f);
    EXPECT_EQ(dle, -0.125);
    EXPECT_STREQ(str, "hello");
    EXPECT_EQ(s.tell(), s.length());  // the padding was consumed too
    EXPECT_TRUE(s.isGood());
}

// Every fixed-width reader over too few bytes: failure, good flag cleared, output 0.
TEST(StreamBinary, TruncatedReadsFailWithoutCrashing)
{
    // Each case sees only the first few bytes of the array below. The lambdas start their locals
    // at 9 and copy them out as uint64_t, so an output of 0 proves that the failing reader cleared
    // it. The string and bits cases have no such number and set the output to 0 themselves.
    struct Case {
        const char* name;
        size_t available;
        std::function<bool(cext_stream&, uint64_t&)> read;
    };
    const Case cases[] = {
        {"u64", 7, [](cext_stream& s, uint64_t& o) { return s.readU64(o); }},
        {"u64le", 3, [](cext_stream& s, uint64_t& o) { return s.readU64LE(o); }},
        {"u32", 3, [](cext_stream& s, uint64_t& o) { uint32_t v = 9; bool r = s.readU32(v); o = v; return r; }},
        {"u32le", 0, [](cext_stream& s, uint64_t& o) { uint32_t v = 9; bool r = s.readU32LE(v); o = v; return r; }},
        {"i32le", 2, [](cext_stream& s, uint64_t& o) { int32_t v = 9; bool r = s.readI32LE(v); o = uint64_t(v); return r; }},
        {"u16", 1, [](cext_stream& s, uint64_t& o) { uint16_t v = 9; bool r = s.readU16(v); o = v; return r; }},
        {"u16le", 1, [](cext_stream& s, uint64_t& o) { uint16_t v = 9; bool r = s.readU16LE(v); o = v; return r; }},
        {"u8", 0, [](cext_stream& s, uint64_t& o) { uint8_t v = 9; bool r = s.readU8(v); o = v; return r; }},
        {"float", 3, [](cext_stream& s, uint64_t& o) { float v = 9; bool r = s.readFloat(v); o = uint64_t(v); return r; }},
        {"doublele", 5, [](cext_stream& s, uint64_t& o) { double v = 9; bool r = s.readDoubleLE(v); o = uint64_t(v); return r; }},
        {"string", 1, [](cext_stream& s, uint64_t& o) { char b[8]; o = 0; return s.readString(b, 7, nullptr, 1); }},
        {"string padding", 3, [](cext_stream& s, uint64_t& o) { char b[8]; o = 0; return s.readString(b, 7, nullptr, 8); }},
        {"bits", 1, [](cext_stream& s, uint64_t& o) { CextBits b{0, 12}; bool r = s.readBits(b); o = 0; return r; }},
    };
    // The 0 in second place serves the padding case: "A" and its NUL are read whole from three
    // bytes, but alignment 8 asks for six more and only one is left. With one byte available the
    // string never finds its terminator.
    const Bytes full = {0x41, 0, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    for (const Case& c : cases) {
        Source src(Bytes(full.begin(), full.begin() + c.available));
        // Starts at a value other than 0, so the check below cannot pass by accident.
        uint64_t out = 77;
        EXPECT_FALSE(c.read(src.ram, out)) << c.name;
        EXPECT_FALSE(src.ram.isGood()) << c.name;
        EXPECT_EQ(out, 0u) << c.name;
        // Further reads keep failing quietly.
        uint32_t more = 5;
        EXPECT_FALSE(src.ram.readU32(more)) << c.name;
        EXPECT_EQ(src.ram.getChar(), -1) << c.name;
    }
}

// The limit given to readString counts characters without the terminator, so an array of 4 goes
// with a limit of 3.
TEST(StreamBinary, ReadStringLimitsAlignmentAndGrowableBuffer)
{
    Source src(Bytes{'a', 'b', 0, 0, 'a', 'b', 'c', 0, 'l', 'o', 'n', 'g', 'e', 'r', 0, 'Z'});
    char small[4];
    EXPECT_TRUE(src.ram.readString(small, 3, nullptr, 2));
    // The two strings show both sides of alignment 2: "ab" and its NUL end at offset 3 and one
    // padding byte is skipped to reach 4, while "abc" ends at 8 and skips nothing.
    EXPECT_STREQ(small, "ab");
    EXPECT_EQ(src.ram.tell(), 4u);
    EXPECT_TRUE(src.ram.readString(small, 3, nullptr, 2));
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(src.ram.tell(), 8u);
    // Characters beyond the maximum are consumed and dropped.
    EXPECT_TRUE(src.ram.readString(small, 3, nullptr, 1));
    EXPECT_STREQ(small, "lon");
    uint8_t z = 0;
    // Reading 'Z' next proves that "ger" and the terminator were consumed although only "lon" was
    // stored.
    EXPECT_TRUE(src.ram.readU8(z));
    EXPECT_EQ(z, 'Z');

    // The explicit length 28 is 27 characters plus the NUL. Without it the string constructor
    // would stop before the terminator that readString needs.
    Source src2(std::string("a long string without limit\0", 28));
    ByteBuffer grow;
    // With a ByteBuffer and no plain array, the maximum of 0 does not cut the text: all 27
    // characters arrive.
    EXPECT_TRUE(src2.ram.readString(nullptr, 0, &grow, 1));
    EXPECT_EQ(text(grow), "a long string without limit");
}

// ---------------------------------------------------------------------------
// Bits

TEST(StreamBits, PartialBytesRoundTrip)
{
    // 3 + 5 + 2 + 7 = 17 bits: the last byte holds one bit only.
    const CextBits in[] = {{5, 3}, {17, 5}, {2, 2}, {0x55, 7}};
    // The groups cross byte borders on purpose. In order they are 101 10001 10 1010101, which
    // gives the bytes 0xB1, 0xAA and a last single 1.
    cext_ram s;
    for (const CextBits& b : in)
        EXPECT_TRUE(s.writeBits(b));
    s.flushBits();
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.data()[2], 0x80);  // the flushed bit sits at the top
    s.setPosition(0);
    for (const CextBits& b : in) {
        // The count goes in as the number of bits wanted and the value comes back in the same
        // object.
        CextBits out{0, b.count};
        EXPECT_TRUE(s.readBits(out));
        EXPECT_EQ(out.value, b.value);
        EXPECT_EQ(out.count, b.count);
    }
    // Nothing is left: the next bit read meets the end.
    CextBits over{0, 8};
    EXPECT_FALSE(s.readBits(over));  // 7 padding bits of the last byte remain, the eighth is missing
    EXPECT_FALSE(s.isGood());
    // After a short read the count tells how many bits were really delivered, here 7 of the 8
    // asked for.
    EXPECT_EQ(over.count, 7);
}

TEST(StreamBits, SixtyFourBitsAndEmptyFlush)
{
    cext_ram s;
    s.flushBits();  // nothing collected: writes nothing
    EXPECT_EQ(s.size(), 0u);
    // The highest and the lowest bit are both set, so losing either end of a full-width shift
    // would show. 64 bits are eight whole bytes and need no flush.
    EXPECT_TRUE(s.writeBits({0x8000000000000001ull, 64}));
    EXPECT_EQ(s.size(), 8u);
    s.setPosition(0);
    CextBits out{0, 64};
    EXPECT_TRUE(s.readBits(out));
    EXPECT_EQ(out.value, 0x8000000000000001ull);
}

// ---------------------------------------------------------------------------
// Lines

TEST(StreamText, ReadLineOverMixedLineEnds)
{
    // Two different end characters in a row, CR LF or LF CR, make one line end, while the same
    // character twice makes two. So "a\r\n\r\nb" has one blank line, and "\r\r" also leaves one
    // between its neighbours.
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF then LF", "a\r\nb\n\nc\n", {"a", "b", "", "c"}},
        {"CR only", "a\rb\r\rc\r", {"a", "b", "", "c"}},
        {"LF CR pairs", "a\n\rb\n\r", {"a", "b"}},
        {"CR LF blank lines", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"last line without end", "a\nlast", {"a", "last"}},
        {"only a line without end", "x", {"x"}},
        {"blank first line", "\nb\n", {"", "b"}},
        {"blank first line CR LF", "\r\nb", {"", "b"}},
        {"mixed", "one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
        {"empty stream", "", {}},
    };
    for (const Case& c : cases) {
        Source src(c.input);
        ByteBuffer buf;
        std::vector<std::string> got;
        // The result is 0 only when there is no further line. A last line without an end character
        // still reports a CR or LF, so the loop does not lose it.
        while (uint8_t t = src.ram.readLine(buf, 100)) {
            EXPECT_TRUE(t == '\r' || t == '\n') << c.name;
            got.push_back(text(buf));
            // Stops the test if readLine never reports the end, instead of looping for ever.
            ASSERT_LT(got.size(), 20u) << c.name;
        }
        EXPECT_EQ(got, c.lines) << c.name;
        EXPECT_FALSE(src.ram.isGood()) << c.name;
    }
}

TEST(StreamText, ReadLineLimitAndLineString)
{
    Source src(std::string("abcdefg\nxy\nz"));
    ByteBuffer buf;
    EXPECT_EQ(src.ram.readLine(buf, 3), 'd');  // three stored, the fourth read and dropped
    EXPECT_EQ(text(buf), "abc");
    // The dropped 'd' is gone for good, so this line starts at 'e'. Exactly three characters fit,
    // and the fourth one read is the line feed, so this call ends as a normal line.
    EXPECT_EQ(src.ram.readLine(buf, 3), '\n');
    EXPECT_EQ(text(buf), "efg");
    OwnedString line;
    EXPECT_TRUE(src.ram.readLineString(line));
    EXPECT_STREQ(line.c_str(), "xy");
    // The last line has no line feed and still counts as a success. Only the call after it fails.
    EXPECT_TRUE(src.ram.readLineString(line));
    EXPECT_STREQ(line.c_str(), "z");
    EXPECT_FALSE(src.ram.readLineString(line));
}

TEST(StreamText, ReadUntilAnyCutsTheDelimiter)
{
    // The expected result is the index of the delimiter that was found, or CEXT_UNTIL_END when the
    // stream or the maximum ended the read first. The text is what was stored before the
    // delimiter.
    struct Case {
        const char* name;
        std::string input;
        std::vector<const char*> delimiters;
        size_t maximum;
        uint8_t result;
        std::string text;
    };
    // In "xaab" the second 'a' breaks a match begun by the first, and must itself start a new one,
    // leaving "xa". In "xyz" both delimiters are complete at the 'z'; the earlier in the list
    // wins, so only "z" is cut and "xy" remains.
    const Case cases[] = {
        {"single", "key=value", {"="}, 100, 0, "key"},
        {"multi-char", "abc--def", {"--"}, 100, 0, "abc"},
        {"restart inside a partial match", "xaab", {"ab"}, 100, 0, "xa"},
        {"second delimiter", "head\r\n\r\nbody", {"\n\n", "\r\n\r\n"}, 100, 1, "head"},
        {"delimiters sharing a prefix", "1ac", {"ab", "ac"}, 100, 1, "1"},
        {"first in order wins", "xyz", {"z", "yz"}, 100, 0, "xy"},
        {"stream ends", "no delimiter", {";"}, 100, CEXT_UNTIL_END, "no delimiter"},
        {"maximum", "abcdef;", {";"}, 3, CEXT_UNTIL_END, "abc"},
        {"maximum 0", "abc;", {";"}, 0, CEXT_UNTIL_END, ""},
        {"no delimiters", "abc", {}, 100, CEXT_UNTIL_END, "abc"},
    };
    for (const Case& c : cases) {
        Source src(c.input);
        ByteBuffer buf;
        EXPECT_EQ(src.ram.readUntilAny(buf, c.delimiters.data(), int(c.delimiters.size()), c.maximum), c.result)
            << c.name;
        EXPECT_EQ(text(buf), c.text) << c.name;
    }
    Source src(std::string("a;b;"));
    ByteBuffer buf;
    // The delimiter is consumed as well, so the next call starts right behind it.
    EXPECT_TRUE(src.ram.readUntil(buf, ";", 10));
    EXPECT_EQ(text(buf), "a");
    EXPECT_TRUE(src.ram.readUntil(buf, ";", 10));
    EXPECT_EQ(text(buf), "b");
    // Both semicolons are used up, so nothing is left to find and the call answers false.
    EXPECT_FALSE(src.ram.readUntil(buf, ";", 10));
}

// ---------------------------------------------------------------------------
// Number text

TEST(StreamText, NumberWriters)
{
    struct Case {
        const char* name;
        std::function<bool(cext_stream&)> write;
        const char* text;
    };
    // The last argument of printDouble is the number of decimals. 3.14159265 with three gives
    // 3.141 and not 3.142, yet 0.129999 with five gives 0.13, so neither simple cutting nor simple
    // rounding would satisfy both cases. The flag before it permits an exponent, which 0.0000015
    // gets and 123.25 does not. The smallest int32_t is written as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {
        {"count", [](cext_stream& s) { return s.printCount(18446744073709551615ull); }, "18446744073709551615"},
        {"u32", [](cext_stream& s) { return s.printU32(4294967295u); }, "4294967295"},
        {"i32", [](cext_stream& s) { return s.printI32(-2147483647 - 1); }, "-2147483648"},
        {"double plain", [](cext_stream& s) { return s.printDouble(2.5, false, 5); }, "2.5"},
        {"double rounded", [](cext_stream& s) { return s.printDouble(0.129999, false, 5); }, "0.13"},
        {"double cut", [](cext_stream& s) { return s.printDouble(3.14159265, false, 3); }, "3.141"},
        {"double exponent", [](cext_stream& s) { return s.printDouble(0.0000015, true, 2); }, "1.5e-6"},
        {"double plain range", [](cext_stream& s) { return s.printDouble(123.25, true, 2); }, "123.25"},
        {"float", [](cext_stream& s) { return s.printFloat(-0.5f, false, 5); }, "-0.5"},
        {"vector", [](cext_stream& s) { return s.printVector(1.0f, 0.25f, -2.0f, false); }, "1 0.25 -2"},
        {"separator and line end", [](cext_stream& s) { return s.writeSeparator() && s.writeLineEnd(); }, " \n"},
        {"bits", [](cext_stream& s) { return s.printBits({300, 9}); }, "300"},
    };
    for (const Case& c : cases) {
        cext_ram s;
        EXPECT_TRUE(c.write(s)) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data()), s.size()), c.text) << c.name;
    }
    cext_ram s;
    // Writing an empty text answers false, so a caller cannot take that result alone as a broken
    // stream. The next write still works.
    EXPECT_FALSE(s.writeText(""));
    EXPECT_TRUE(s.writeText("x"));
}

TEST(StreamText, NumberReaders)
{
    // The readers pass over words, spaces, tabs and punctuation until a number starts, so "count:
    // 42" yields 42 and ";x 3.5e2" yields 350. A number may also begin with a sign and a decimal
    // point, as in "-.25".
    Source src(std::string("  count: 42, -17;x 3.5e2\t-.25 1 2 3 65535 300 99999999999 -1"));
    uint64_t count = 0;
    int32_t i = 0;
    double d = 0, d2 = 0;
    float v[3] = {};
    uint16_t u16 = 0;
    uint8_t u8 = 0;
    CextBits bits{0, 0};
    uint32_t u32 = 0;
    EXPECT_TRUE(src.ram.readCountText(count));
    EXPECT_TRUE(src.ram.readI32Text(i));
    EXPECT_TRUE(src.ram.readDoubleText(d));
    EXPECT_TRUE(src.ram.readDoubleText(d2));
    EXPECT_TRUE(src.ram.readVectorText(v));
    EXPECT_TRUE(src.ram.readU16Text(u16));
    // 300 does not fit eight bits: the call still succeeds and keeps the low byte, 44.
    EXPECT_TRUE(src.ram.readU8Text(u8));
    EXPECT_TRUE(src.ram.readBitsText(bits));
    EXPECT_TRUE(src.ram.readU32Text(u32));  // the last number, ended by the stream's end
    EXPECT_EQ(count, 42u);
    EXPECT_EQ(i, -17);
    EXPECT_EQ(d, 350.0);
    EXPECT_EQ(d2, -0.25);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(u8, 300 & 0xFF);
    EXPECT_EQ(bits.value, 99999999999ull);  // the whole number is kept
    // Text holds no bit width, so the count of 0 passed in is replaced by the full 64.
    EXPECT_EQ(bits.count, 64);
    EXPECT_EQ(u32, 0u);  // "-1" read unsigned: the minus is part of the text, no digits follow it
    // Nothing left: the next number fails and the stream is closed.
    EXPECT_FALSE(src.ram.readI32Text(i));
    // The variable held -17 from the earlier read, so 0 here shows that a failed read clears its
    // output.
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(src.ram.isGood());
}

// ---------------------------------------------------------------------------
// Serialisation

namespace {

// Writes with the flags, reads back with the write bit cleared; answers the value read.
template <class T, class F>
T roundTrip(T value, uint32_t flags, F op, Bytes* written = nullptr)
{
    cext_ram s;
    // The operation takes its value by reference and may change it while writing, as the quantised
    // forms do, so it works on a copy.
    T w = value;
    EXPECT_TRUE((s.*op)(w, flags | CextSerialize::Write));
    // The bytes are copied before flushBits, so a storage narrower than a byte would not appear
    // here. The callers that ask for them use whole-byte or text forms.
    if (written)
        *written = contents(s);
    // Pushes out a partial byte before the rewind, so that the read below finds every bit that was
    // written.
    s.flushBits();
    s.setPosition(0);
    // Starts from zero, so a read that leaves the variable untouched fails against the nonzero
    // values used by the callers.
    T r{};
    EXPECT_TRUE((s.*op)(r, flags & ~CextSerialize::Write));
    return r;
}

// Big-endian binary, little-endian binary and, with no flag set, text.
const uint32_t kForms[] = {CextSerialize::Binary, CextSerialize::Binary | CextSerialize::LittleEndian, 0};

}  // namespace

TEST(StreamSerialize, IntegersAndNativeRealsRoundTrip)
{
    for (uint32_t form : kForms) {
        EXPECT_EQ(roundTrip<uint64_t>(0xFEDCBA9876543210ull, form, &cext_stream::serializeU64), 0xFEDCBA9876543210ull);
        EXPECT_EQ(roundTrip<uint32_t>(4000000000u, form, &cext_stream::serializeU32), 4000000000u);
        EXPECT_EQ(roundTrip<int32_t>(-123456789, form, &cext_stream::serializeI32), -123456789);
        EXPECT_EQ(roundTrip<uint16_t>(54321, form, &cext_stream::serializeU16), 54321);
        EXPECT_EQ(roundTrip<uint8_t>(200, form, &cext_stream::serializeU8), 200);
        EXPECT_EQ(roundTrip<float>(-1.25f, form, &cext_stream::serializeFloat), -1.25f);
        EXPECT_EQ(roundTrip<double>(0.5, form, &cext_stream::serializeDouble), 0.5);
    }
    // Binary forms are exact for every bit pattern; text keeps 8 decimals of a double.
    const double third = 1.0 / 3.0;
    // One third has no finite binary or decimal form, so it shows the difference: binary brings
    // back the same bits, while text is only near.
    EXPECT_EQ(roundTrip<double>(third, CextSerialize::Binary, &cext_stream::serializeDouble), third);
    EXPECT_NEAR(roundTrip<double>(third, 0, &cext_stream::serializeDouble), third, 1e-8);
    EXPECT_NEAR(roundTrip<double>(-12345.678, 0, &cext_stream::serializeDouble), -12345.678, 1e-3);

    Bytes bytes;
    roundTrip<uint32_t>(7, CextSerialize::Binary | CextSerialize::LittleEndian, &cext_stream::serializeU32, &bytes);
    EXPECT_EQ(bytes, (Bytes{7, 0, 0, 0}));
    roundTrip<int32_t>(-7, 0, &cext_stream::serializeI32, &bytes);
    // The text form puts a separator after each number, so the next one written cannot run into
    // it.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "-7 ");
}

TEST(StreamSerialize, QuantisedRealStorage)
{
    using namespace CextSerialize;
    // A real between 0 and 1 is scaled to the largest integer of its width and rounded: 0.5 in 8
    // bits is 127.5, stored as 128 and decoded as 128/255. Input outside the range is clamped
    // first, so 1.7 is stored as 0xFFFF and -3 as 0.
    struct Case {
        const char* name;
        uint32_t code;
        float in;
        Bytes stored;    // binary big-endian
        float decoded;   // what the variable holds afterwards
    };
    // Widths below a byte sit at the top after the flush: 0.5 in four bits is 7.5, rounded to 8
    // and seen as 0x80, and 1.0 in two bits is 11, seen as 0xC0. The decoded 32-bit quotient is so
    // close to one that it becomes exactly 1 as a float. NaN is stored as 0 when quantised.
    const Case cases[] = {
        {"8-bit 0.5", Unorm8, 0.5f, {128}, 128.0f / 255.0f},
        {"16-bit clamped", Unorm16, 1.7f, {0xFF, 0xFF}, 1.0f},
        {"16-bit negative", Unorm16, -3.0f, {0, 0}, 0.0f},
        {"32-bit one", Unorm32, 1.0f, {0xFF, 0xFF, 0xFF, 0xFF}, float(4294967295.0 / 4294967296.0)},
        {"4-bit", Unorm4, 0.5f, {0x80}, 8.0f / 15.0f},
        {"2-bit", Unorm2, 1.0f, {0xC0}, 1.0f},
        {"1-bit", Unorm1, 0.6f, {0x80}, 1.0f},
        {"half", Half, 1.0f, {0x3C, 0x00}, 1.0f},
        {"half rounds", Half, 0.1f, {0x2E, 0x66}, halfToFloat(0x2E66)},
        {"native float", Float, 0.1f, {0x3D, 0xCC, 0xCC, 0xCD}, 0.1f},
        {"NaN quantised", Unorm8, std::nanf(""), {0}, 0.0f},
    };
    for (const Case& c : cases) {
        cext_ram s;
        float v = c.in;
        EXPECT_TRUE(s.serializeFloat(v, Write | Binary | storage(c.code))) << c.name;
        s.flushBits();
        EXPECT_EQ(contents(s), c.stored) << c.name;
        // Writing also changes the caller's variable to the decoded value, so writer and reader go
        // on with the same number and not with the unrounded input.
        EXPECT_EQ(v, c.decoded) << c.name;
        s.setPosition(0);
        // No case decodes to -9, so a read that does nothing cannot pass.
        float r = -9.0f;
        EXPECT_TRUE(s.serializeFloat(r, Binary | storage(c.code))) << c.name;
        EXPECT_EQ(r, c.decoded) << c.name;
    }
    // The text form of a quantised value carries the stored integer.
    cext_ram t;
    float v = 0.5f;
    t.serializeFloat(v, Write | storage(Unorm8));
    // 128 is the rounded 0.5 * 255, followed by the usual separator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.data()), t.size()), "128 ");
    // Bit fields of several values pack into bytes and come back.
    cext_ram b;
    // These are the four values two bits can hold. They are stored as 00 01 10 11, which is the
    // single byte 0x1B.
    float q[4] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (float& x : q)
        b.serializeFloat(x, Write | Binary | storage(Unorm2));
    b.flushBits();
    EXPECT_EQ(contents(b), (Bytes{0x1B}));
    b.setPosition(0);
    for (int i = 0; i < 4; ++i) {
        float r = 0;
        // Each call takes the next two bits of the same byte, so the stream keeps its place inside
        // the byte between calls.
        b.serializeFloat(r, Binary | storage(Unorm2));
        EXPECT_FLOAT_EQ(r, float(i) / 3.0f);
    }
}

TEST(StreamSerialize, DoubleStorage)
{
    using namespace CextSerialize;
    // Storage 1 narrows a double to a 4-byte float.
    Bytes bytes;
    // 0.1 as a float is not the same number as 0.1 as a double, so the value that returns equals
    // double(0.1f) and the lost digits stay lost.
    const double back = roundTrip<double>(0.1, Binary | storage(Float), &cext_stream::serializeDouble, &bytes);
    EXPECT_EQ(bytes.size(), 4u);
    EXPECT_EQ(back, double(0.1f));
    // Storage 0 keeps all 8 bytes.
    roundTrip<double>(0.1, Binary, &cext_stream::serializeDouble, &bytes);
    EXPECT_EQ(bytes.size(), 8u);
    // 0.5 is a power of two and survives even the half format without loss. Its sign is 0, its
    // exponent field 14 and its fraction 0, which gives 0x3800.
    EXPECT_EQ(roundTrip<double>(0.5, Binary | storage(Half), &cext_stream::serializeDouble, &bytes), 0.5);
    EXPECT_EQ(bytes, (Bytes{0x38, 0x00}));
}

TEST(StreamSerialize, TruncatedReadFails)
{
    // A half needs two bytes and only the first is there.
    Source src(Bytes{0x3C});
    float v = 5.0f;
    EXPECT_FALSE(src.ram.serializeFloat(v, CextSerialize::Binary | CextSerialize::storage(CextSerialize::Half)));
    EXPECT_FALSE(src.ram.isGood());
}

// ---------------------------------------------------------------------------
// Characters, skipping, failures

TEST(StreamBasics, GetCharPutCharAndSkip)
{
    Source src(Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(src.ram.getChar(), 1);
    // Passes over 2 and 3, so the next character is 4. The result is the number of bytes really
    // skipped.
    EXPECT_EQ(src.ram.skip(2), 2u);
    EXPECT_EQ(src.ram.getChar(), 4);
    // Ten are asked for but only the 5 is left, so the count is 1. Callers have to compare it with
    // what they asked for.
    EXPECT_EQ(src.ram.skipByReading(10), 1u);
    EXPECT_EQ(src.ram.getChar(), -1);
    EXPECT_FALSE(src.ram.isGood());

    cext_ram out;
    // Success is 0 here, not the character written as with the C library's fputc.
    EXPECT_EQ(out.putChar(0x141), 0);  // the low byte
    EXPECT_EQ(contents(out), (Bytes{0x41}));
    out.close();
    EXPECT_FALSE(out.isGood());
    EXPECT_EQ(out.putChar('x'), -1);  // a closed memory stream stores nothing
    EXPECT_FALSE(out.writeU32(1));
    // Closing keeps what was already stored, and the refused writes added nothing to it.
    EXPECT_EQ(out.size(), 1u);
}

// A stream whose reads deliver at most one byte at a time (like a socket) still gives whole
// values; a writer that stops accepting bytes fails the value and closes the stream.
TEST(StreamBasics, PartialPrimitivesAndFailingWriter)
{
    // Overrides just the two primitives, so the typed operations called below come from
    // cext_stream and must loop over short results themselves. accept is the number of bytes the
    // writer will still take.
    struct Trickle : cext_stream {
        Bytes bytes;
        size_t pos = 0;
        size_t accept = 0;
        size_t read(void* b, size_t n) override
        {
            // Returning 0 is how this stream reports its end.
            if (pos >= bytes.size() || n == 0)
                return 0;
            *static_cast<uint8_t*>(b) = bytes[pos++];
            return 1;
        }
        size_t write(const void*, size_t n) override
        {
            // Takes as much as the remaining allowance permits and reduces it, so a write can
            // succeed in part and later ones get 0.
            const size_t k = n < accept ? n : accept;
            accept -= k;
            return k;
        }
    };
    Trickle t;
    t.bytes = {0x12, 0x34, 0x56, 0x78};
    uint32_t v = 0;
    EXPECT_TRUE(t.readU32(v));
    // The value is put together from four reads of one byte each.
    EXPECT_EQ(v, 0x12345678u);
    // All four bytes are used, so there is nothing to skip and the count is 0.
    EXPECT_EQ(t.skip(5), 0u);
    t.accept = 3;
    // Eight bytes are needed and three are taken, so the value fails although part of it went out.
    EXPECT_FALSE(t.writeU64(1));
    EXPECT_FALSE(t.isGood());
}

// ---------------------------------------------------------------------------
// Disposal of streams handed out uncounted

namespace {
// Reports its own destruction through the flag. The bool belongs to the test and must outlive the
// stream, since the destructor writes to it.
struct Tracked : cext_ram {
    explicit Tracked(bool* deleted) : flag(deleted) {}
    ~Tracked() override { *flag = true; }
    bool* flag;
};
}  // namespace

TEST(StreamLifetime, DisposeLeavesStreamsOthersStillHold)
{
    bool deleted = false;
    Tracked* s = new Tracked(&deleted);
    cextBuffered* buffered = new cextBuffered(static_cast<cext_object*>(s), 16);  // counts s
    // The new stream started uncounted, so the only use is the one held by the buffered stream.
    EXPECT_EQ(s->useCount(), 1);
    // Disposal deletes a stream only when nobody counts it. Here one use remains, so s survives,
    // and deleting it outright would leave the buffered stream with a dangling pointer.
    cextDisposeStream(s);  // the opener closes its handle first
    EXPECT_FALSE(deleted);
    // Nobody counts the buffered stream, so it is deleted. Letting go of s takes that count from 1
    // to 0, which destroys s as well.
    cextDisposeStream(buffered);  // the buffered stream's release finishes s
    EXPECT_TRUE(deleted);

    bool deleted2 = false;
    // With no holder at all the stream is deleted at once.
    cextDisposeStream(new Tracked(&deleted2));
    EXPECT_TRUE(deleted2);
    // Null is accepted and does nothing, so callers need no check of their own.
    cextDisposeStream(nullptr);
}
