// UTF-8 and UTF-16 conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/utf8.h"

namespace {
// Lets byte literals be passed to the decoders, which take unsigned bytes.
const unsigned char* u(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
}  // namespace

// The two decoders differ in strictness: for C0 80 utf8Decode still reports the 2 bytes it
// consumed, while utf8Sequence answers -1.
TEST(Utf8, SequencesAndTheirLengths) {
    struct Case {
        const char* bytes;
        int decode, sequence;
        uint32_t value;
    } cases[] = {
        {"A", 1, 1, 0x41},
        {"\xC3\xA9", 2, 2, 0xE9},
        {"\xC0\x80", 2, -1, 0},               // overlong NUL
        {"\xE2\x82", 0, -1, 0},               // cut off by the NUL
        {"\xE2\x82\xAC", 3, 3, 0x20AC},
        {"\xF0\x9F\x98\x80", 4, 4, 0x1F600},
        {"\xE0\x80\x80", 3, -1, 0},           // overlong three-byte form
        {"\xF8\x88\x80\x80\x80", 5, 5, 0x200000},
        {"\xFC\x84\x80\x80\x80\x80", 6, 6, 0x4000000},
        {"\x80", -1, -1, 0},
        {"\xFE", -1, -1, 0},
        {"\xFF", -1, -1, 0},
    };
    for (const auto& c : cases) {
        uint32_t v = 0xDEAD;
        EXPECT_EQ(utf8Decode(u(c.bytes), v), c.decode) << c.bytes;
        uint32_t s = 0;
        EXPECT_EQ(utf8Sequence(u(c.bytes), s), c.sequence) << c.bytes;
        // Only accepted sequences can round-trip, since an overlong form would not encode back to
        // its own bytes. Six bytes hold the longest form in the table.
        if (c.sequence > 0) {
            EXPECT_EQ(s, c.value);
            unsigned char out[6];
            ASSERT_EQ(utf8Encode(s, out), c.sequence);
            EXPECT_EQ(std::memcmp(out, c.bytes, size_t(c.sequence)), 0);
        }
    }
}

TEST(Utf8, ToUtf16) {
    // One holder serves every conversion here, and the test frees its final array with delete[].
    Utf16Holder h{nullptr, 0};
    ASSERT_TRUE(utf8ToUtf16(h, "a\xC3\xA9\xE2\x82\xAC", 0));
    EXPECT_EQ(h.data[0], 'a');
    EXPECT_EQ(h.data[1], 0xE9);
    EXPECT_EQ(h.data[2], 0x20AC);
    EXPECT_EQ(h.data[3], 0);

    EXPECT_FALSE(utf8ToUtf16(h, "x\xF0\x9F\x98\x80y", 0));  // beyond 16 bits, no replacement
    ASSERT_TRUE(utf8ToUtf16(h, "x\xF0\x9F\x98\x80y", 0x3F));
    // U+1F600 becomes a single replacement unit, not a surrogate pair, so 'y' lands at index 2.
    EXPECT_EQ(h.data[1], 0x3F);
    EXPECT_EQ(h.data[2], 'y');
    // The replacement covers values that are too large, not malformed input.
    EXPECT_FALSE(utf8ToUtf16(h, "bad \xC0\x80", 0x3F));
    delete[] h.data;
}

TEST(Utf8, FromUtf16JoinsSurrogatePairs) {
    Utf8Holder h{nullptr, 0};
    // The pair joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const uint16_t pair[] = {'a', 0xD83D, 0xDE00, 0};
    ASSERT_TRUE(utf16ToUtf8(h, pair));
    EXPECT_EQ(std::string(h.data), "a\xF0\x9F\x98\x80");
    const uint16_t lone[] = {0xD83D, 'b', 0xDE00, 0};  // halves apart stay three bytes each
    ASSERT_TRUE(utf16ToUtf8(h, lone));
    // The literal is split because b is a hex digit and would extend the \xBD escape.
    EXPECT_EQ(std::string(h.data), "\xED\xA0\xBD" "b" "\xED\xB8\x80");
    // A null source succeeds and gives an empty string, not a null pointer.
    ASSERT_TRUE(utf16ToUtf8(h, nullptr));
    EXPECT_EQ(std::string(h.data), "");
    delete[] h.data;
}
