/*
 * Checks the owned heap string, the short inline string and the C-string, memory and hash helpers
 * against fixed results. Tables of cases cover calls with many edge cases, while other tests run a
 * chain of edits on one object, so each step there starts from the text the step before it left.
 * The public text pointer of OwnedString is read to tell null from empty, and is set directly to
 * check who owns an array. Line splitting goes through a listener that gathers the pieces for
 * comparison.
 */
#include <gtest/gtest.h>

#include "core/strings.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Collect : t_string_split_listner {
    std::vector<std::string> lines;
    // The line is copied at once, because the pointer leads into the split string, whose temporary
    // terminator is taken away again afterwards.
    void processLine(const char* line) override { lines.emplace_back(line); }
};

// A separator of 0 splits at CR and LF line ends; with another character only that character
// splits. Each call also checks that the source text came back unchanged.
std::vector<std::string> splitLines(const char* text, char sep)
{
    OwnedString s(text);
    Collect c;
    s.forEachLine(sep, c);
    EXPECT_STREQ(s.c_str(), text ? text : "");  // terminated in place, then restored
    return c.lines;
}

}  // namespace

// --- null is the empty text ------------------------------------------------

TEST(OwnedString, NullIsTheEmptyText)
{
    OwnedString s;
    EXPECT_EQ(s.text, nullptr);
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ(s.length(), 0u);
    EXPECT_TRUE(s.equals(""));
    EXPECT_TRUE(s.equals(nullptr));
    EXPECT_EQ(s.compare(""), 0);
    // The result is exactly -1, 0 or 1 and not a byte difference, so callers may compare it with
    // those values.
    EXPECT_EQ(s.compare("a"), -1);
    EXPECT_TRUE(s.isBlank());

    // Every editing call on a null string leaves it null and does not crash.
    s.trimLeft();
    s.trimRight();
    s.toUpper();
    s.toLower();
    s.replaceChar('a', 'b');
    s.replaceBlanks('_');
    s.replaceNonAscii('?');
    s.replaceAll("a", "b");
    s.setSeparators('/');
    s.collapseParentDirs();
    s.dropTrailingSeparator();
    // The empty path gets no separator, so there is nothing to allocate and the pointer stays
    // null.
    s.ensureTrailingSeparator('/');
    s.eraseFront(0);
    s.copyInto("abc", 3);
    EXPECT_EQ(s.text, nullptr);

    s.assign(nullptr);
    EXPECT_EQ(s.text, nullptr);
    s.append(nullptr);
    EXPECT_EQ(s.text, nullptr);
    // The first append of real text is what gives a null string its array; appending null before
    // or after it changes nothing.
    s.append("x");
    EXPECT_STREQ(s.text, "x");
    s.append(nullptr);
    EXPECT_STREQ(s.text, "x");
}

TEST(OwnedString, CopiesOwnTheirArrays)
{
    OwnedString a("abc");
    OwnedString b(a);
    EXPECT_NE(a.text, b.text);
    b.append("d");
    EXPECT_STREQ(a.c_str(), "abc");
    a = b;
    EXPECT_STREQ(a.c_str(), "abcd");
    EXPECT_NE(a.text, b.text);
    OwnedString c(std::move(a));
    // The moved-from string is not read here; it is given a new value first.
    EXPECT_STREQ(c.c_str(), "abcd");
    a = c;
    a = a;  // self-assignment keeps the text
    EXPECT_STREQ(a.c_str(), "abcd");
}

TEST(OwnedString, AssignFromItsOwnText)
{
    // The source may point into the string's own array.
    OwnedString s("hello world");
    // Offset 6 of "hello world" is "world". The old array has to live until the new text has been
    // copied out of it, and the same holds for the calls that follow.
    s.assign(s.text + 6);
    EXPECT_STREQ(s.c_str(), "world");
    // The end pointer is exclusive: offsets 1 and 2 of "world" give "or".
    s.assignRange(s.text + 1, s.text + 3);
    EXPECT_STREQ(s.c_str(), "or");
    s.append(s.text);
    EXPECT_STREQ(s.c_str(), "oror");
    s.prepend(s.text + 2);
    EXPECT_STREQ(s.c_str(), "ororor");
    // Offset 4 of "ororor" is the last "or", and two copies of it replace the whole text.
    s.repeat(s.text + 4, 2);
    EXPECT_STREQ(s.c_str(), "oror");
}

TEST(OwnedString, AssignmentForms)
{
    OwnedString s;
    s.assignRange("abcdef" + 1, "abcdef" + 4);
    EXPECT_STREQ(s.c_str(), "bcd");

    // The count n is of characters read, not written: the four characters of a""b give three. An
    // escape that is the last character read has no partner to drop and is kept.
    struct Case { const char* text; size_t n; const char* out; } cases[] = {
        {"a\"\"b", 4, "a\"b"},       // a doubled escape becomes one
        {"say \"\"hi\"\"", 10, "say \"hi\""},
        {"a\"xb", 4, "a\"b"},        // the character after an escape is dropped
        {"abcdef", 3, "abc"},
        {"ab", 10, "ab"},            // stops at the text's end
        {"ab\"", 3, "ab\""},
    };
    for (const Case& c : cases) {
        s.assignUnescaped(c.text, c.n, '"');
        EXPECT_STREQ(s.c_str(), c.out) << c.text;
    }

    s.resize(5);
    ASSERT_NE(s.text, nullptr);
    // Index 5 must exist and hold the terminator, so the array has room for five characters and
    // one byte more. copyInto relies on this room.
    EXPECT_EQ(s.text[5], 0);
    s.copyInto("hello world", 5);
    EXPECT_STREQ(s.c_str(), "hello");
    // The shorter text is terminated right after its two characters; otherwise the "llo" of the
    // earlier text would still show.
    s.copyInto("hi", 5);
    EXPECT_STREQ(s.c_str(), "hi");

    s.repeat("ab", 3);
    EXPECT_STREQ(s.c_str(), "ababab");
    s.repeat("ab", 0);
    EXPECT_STREQ(s.c_str(), "");
    // A count whose total length does not fit a size_t is an allocation failure, not a
    // short array written past its end.
    s.repeat("ab", SIZE_MAX / 2 + 1);
    // Two characters times SIZE_MAX / 2 + 1 is SIZE_MAX + 1, which wraps to 0. An unchecked
    // product would therefore ask for a tiny array and then fill it far past its end.
    EXPECT_STREQ(s.c_str(), "");

    // This array is on the stack, so freeing it in the destructor would be an error. Forgetting
    // sets the pointer to null and leaves the destructor nothing to free.
    char borrowed[] = "borrowed";
    OwnedString b;
    b.text = borrowed;
    b.forget();  // must not free the borrowed array
    EXPECT_EQ(b.text, nullptr);
}

TEST(OwnedString, NumbersAppendedAndSet)
{
    OwnedString s("v=");
    s.appendInt(-42);
    s.append(" ");
    s.appendUnsigned(UINT64_MAX);
    s.append(" ");
    s.appendHex(0xBEEFull);
    s.append(" ");
    s.appendDouble(2.5);
    s.append(" ");
    s.appendFloat(0.1f);
    s.append(" ");
    // Six significant digits are kept and trailing zeros dropped, so this value rounds up to a
    // plain 1.
    s.appendDouble(0.99999999);
    EXPECT_STREQ(s.c_str(), "v=-42 18446744073709551615 BEEF 2.5 0.1 1");

    // The plus calls return a new string and leave their own object alone, which the last check on
    // base confirms.
    OwnedString base("x");
    EXPECT_STREQ(base.plus("y").c_str(), "xy");
    EXPECT_STREQ(base.plusInt(INT32_MIN).c_str(), "x-2147483648");
    EXPECT_STREQ(base.plusUnsigned(7).c_str(), "x7");
    EXPECT_STREQ(base.plusHex(255).c_str(), "xFF");
    EXPECT_STREQ(base.plusFloat(1.25f).c_str(), "x1.25");
    EXPECT_STREQ(base.plusDouble(3.14159265).c_str(), "x3.14159");
    EXPECT_STREQ(base.c_str(), "x");

    // Padding goes in front of the finished text, sign included: -42 in width 6 gets three zeros
    // before the minus sign. A width of 0 or less neither pads nor cuts, and a text that is too
    // long loses its end.
    struct IntCase { int32_t v; int width; unsigned radix; char pad; const char* text; } ints[] = {
        {-42, 6, 10, '0', "000-42"},
        {-42, 6, 10, ' ', "   -42"},
        {42, 0, 10, '0', "42"},   // width 0: no padding
        {255, -1, 16, '0', "FF"},
        {123456, 3, 10, ' ', "123"},  // a width is a fixed array: cut
    };
    for (const IntCase& c : ints) {
        s.setInt(c.v, c.width, c.radix, c.pad);
        EXPECT_STREQ(s.c_str(), c.text) << c.v;
    }
    s.setUnsigned(UINT64_MAX, 0, 16, 0);
    EXPECT_STREQ(s.c_str(), "FFFFFFFFFFFFFFFF");
    // In base 2 the value 5 is "101", and one zero fills the width of 4.
    s.setUnsigned(5, 4, 2, '0');
    EXPECT_STREQ(s.c_str(), "0101");
    // The third argument is the largest number of decimals, not a fixed one, so no zeros follow
    // 2.5.
    s.setDouble(2.5, 0, 5, ' ');
    EXPECT_STREQ(s.c_str(), "2.5");
    s.setDouble(-2.25, 8, 5, ' ');
    EXPECT_STREQ(s.c_str(), "   -2.25");
    // Surplus decimals are cut, not rounded: rounding to two places would give 0.13. Appending a
    // double rounds instead.
    s.setDouble(0.129999, 0, 2, 0);
    EXPECT_STREQ(s.c_str(), "0.12");
}

TEST(OwnedString, Editing)
{
    OwnedString s("abcdef");
    s.eraseFront(2);
    EXPECT_STREQ(s.c_str(), "cdef");
    s.eraseFront(5);  // longer than the text: nothing
    EXPECT_STREQ(s.c_str(), "cdef");
    // A count equal to the length is still accepted and leaves the empty text; only a larger one
    // is ignored.
    s.eraseFront(4);
    EXPECT_STREQ(s.c_str(), "");

    s.assign(" \t\r\n\f\vword \v\t \n");
    s.trimLeft();
    EXPECT_STREQ(s.c_str(), "\vword \v\t \n");  // vertical tab is not blank
    s.trimRight();
    EXPECT_STREQ(s.c_str(), "\vword \v");
    s.assign("   ");
    s.trimRight();
    EXPECT_STREQ(s.c_str(), "");

    // The two bytes \xc3\xa9 are one UTF-8 character. Changing case must leave them alone, since
    // altering a single byte would break the character.
    s.assign("MiXeD \xc3\xa9 1");
    s.toUpper();
    EXPECT_STREQ(s.c_str(), "MIXED \xc3\xa9 1");
    s.toLower();
    EXPECT_STREQ(s.c_str(), "mixed \xc3\xa9 1");
    // The replacement works byte by byte, so the one two-byte character turns into two question
    // marks.
    s.replaceNonAscii('?');
    EXPECT_STREQ(s.c_str(), "mixed ?? 1");
    s.replaceBlanks('_');
    EXPECT_STREQ(s.c_str(), "mixed_??_1");
    s.replaceChar('?', '!');
    EXPECT_STREQ(s.c_str(), "mixed_!!_1");

    s.assign("ab");
    // True pads on the left and false on the right. The number is the final length, so a text that
    // is already longer stays whole.
    s.padTo(5, '.', true);
    EXPECT_STREQ(s.c_str(), "...ab");
    s.padTo(7, '-', false);
    EXPECT_STREQ(s.c_str(), "...ab--");
    s.padTo(3, '*', true);
    EXPECT_STREQ(s.c_str(), "...ab--");
}

TEST(OwnedString, ReplaceAll)
{
    // The scan goes on behind the text it has just inserted, which is why a replacement that
    // contains the search text cannot loop. A null replacement deletes the match.
    struct Case { const char* text; const char* search; const char* with; const char* out; } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"a-b-c", "-", "--", "a--b--c"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},  // left to right, not overlapping
        {"abc", "abc", "", ""},
        {"abc", "x", "y", "abc"},
        {"abab", "ab", "abab", "abababab"},  // the replacement is not searched again
        {"abc", "b", nullptr, "ac"},
        // An empty search text matches nowhere: the text stays as it is.
        {"abc", "", "x", "abc"},
        {"abc", nullptr, "x", "abc"},
    };
    for (const Case& c : cases) {
        OwnedString s(c.text);
        s.replaceAll(c.search, c.with);
        EXPECT_STREQ(s.c_str(), c.out) << c.text << " / " << (c.search ? c.search : "(null)");
    }
    OwnedString n;
    n.replaceAll("a", "b");
    EXPECT_EQ(n.text, nullptr);
}

TEST(OwnedString, Paths)
{
    OwnedString s("dir");
    s.ensureTrailingSeparator('/');
    EXPECT_STREQ(s.c_str(), "dir/");
    s.ensureTrailingSeparator('/');
    EXPECT_STREQ(s.c_str(), "dir/");
    // A backslash counts as a separator too, so no second one of the other kind is added.
    s.assign("dir\\");
    s.ensureTrailingSeparator('/');
    EXPECT_STREQ(s.c_str(), "dir\\");
    // Adding a slash to an empty path would turn it into the root directory, so it stays empty.
    s.assign("");
    s.ensureTrailingSeparator('/');
    EXPECT_STREQ(s.c_str(), "");

    s.assign("a//");
    s.dropTrailingSeparator();
    EXPECT_STREQ(s.c_str(), "a/");  // only one is removed

    s.assign("c:\\a/b\\c");
    s.setSeparators('/');
    EXPECT_STREQ(s.c_str(), "c:/a/b/c");

    // Each ".." removes the component before it: in a/b/c/../../d the first takes c and the second
    // b, leaving a/d. With nothing left before it, the ".." is simply dropped. A single "." is an
    // ordinary component, and the kind of separator is kept.
    struct Case { const char* in; const char* out; } cases[] = {
        {"a/b/../c", "a/c"},
        {"a/b/c/../../d", "a/d"},
        {"../a", "a"},
        {"a/../../b", "b"},
        {"a\\b\\..\\c", "a\\c"},
        {"a/b/..", "a/"},
        {"a/..b/c", "a/..b/c"},  // only components that are exactly ".."
        {"a/.../c", "a/.../c"},
        {"./a/../b", "./b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        s.assign(c.in);
        s.collapseParentDirs();
        EXPECT_STREQ(s.c_str(), c.out) << c.in;
    }
}

TEST(PathPositions, ExtensionAndFileName)
{
    // The extension position is that of the last dot in the file name, or the text's length if
    // there is none. In "dir.d/file" the dot belongs to the directory, so the answer is 10, while
    // the name starts at 6.
    struct Case { const char* path; size_t ext; size_t name; } cases[] = {
        {"dir/file.tar.gz", 12, 4},
        {"dir.d/file", 10, 6},
        {"dir.d\\file", 10, 6},
        {"file.", 4, 0},
        {".hidden", 0, 0},
        {"noext", 5, 0},
        {"", 0, 0},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extensionPos(c.path), c.ext) << (c.path ? c.path : "(null)");
        EXPECT_EQ(fileNamePos(c.path), c.name) << (c.path ? c.path : "(null)");
    }
}

TEST(OwnedString, Tests)
{
    OwnedString s("abc");
    EXPECT_TRUE(s.equals("abc"));
    EXPECT_FALSE(s.equals("ab"));
    EXPECT_EQ(s.compare("abd"), -1);
    EXPECT_EQ(s.compare("ab"), 1);
    EXPECT_EQ(s.compare("\x80"), 1);  // bytes compare signed: 0x80 sorts first
    OwnedString blank(" \t\r\n\f");
    EXPECT_TRUE(blank.isBlank());
    OwnedString vt("\v");
    EXPECT_FALSE(vt.isBlank());
    OwnedString empty("");
    EXPECT_TRUE(empty.equals(nullptr));
}

TEST(OwnedString, ForEachLine)
{
    using V = std::vector<std::string>;
    // A break is a CR and LF pair or a single one of them. After "b" come two LFs, which are two
    // breaks with an empty line between.
    EXPECT_EQ(splitLines("a\r\nb\n\nc", 0), (V{"a", "b", "", "c"}));
    EXPECT_EQ(splitLines("a\n\rb", 0), (V{"a", "b"}));          // LF CR is one break
    EXPECT_EQ(splitLines("a\r\rb", 0), (V{"a", "", "b"}));      // CR CR is two
    EXPECT_EQ(splitLines("a\n", 0), (V{"a", ""}));              // the rest, also empty
    EXPECT_EQ(splitLines("", 0), (V{""}));
    EXPECT_EQ(splitLines(nullptr, 0), (V{""}));
    // With a comma as separator the LF is ordinary text and stays inside the last piece.
    EXPECT_EQ(splitLines("x,,y\nz", ','), (V{"x", "", "y\nz"}));
}

// --- InlineString ----------------------------------------------------------

TEST(InlineString, InlineUpToFourteenCharacters)
{
    InlineString s;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_STREQ(s.c_str(), "");
    // Empty and inline are separate states, so code must not take a text that is not inline to be
    // a heap text.
    EXPECT_FALSE(s.isInline());  // cleared: flag 1

    s.assign("abcdefghijklmn");  // 14
    EXPECT_TRUE(s.isInline());
    EXPECT_STREQ(s.c_str(), "abcdefghijklmn");
    s.assign("abcdefghijklmno");  // 15
    EXPECT_FALSE(s.isInline());
    EXPECT_STREQ(s.c_str(), "abcdefghijklmno");
    // Dropping one character brings the text from 15 to 14, so it moves from the heap into the
    // object. The heap array may be freed only after that copy.
    s.assign(s.c_str() + 1);  // from its own heap text
    EXPECT_TRUE(s.isInline());
    EXPECT_STREQ(s.c_str(), "bcdefghijklmno");
    // Source and target overlap by all but one byte here, so the copy has to run in an order that
    // does not overwrite characters still to be read.
    s.assign(s.c_str() + 1);  // from its own inline text
    EXPECT_STREQ(s.c_str(), "cdefghijklmno");

    s.assign(nullptr);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.isInline());
    s.assign("a long text that lives on the heap");
    s.clear();
    EXPECT_TRUE(s.isEmpty());
}

TEST(InlineString, CopyAndCompare)
{
    InlineString a("a long text that lives on the heap");
    InlineString b(a);
    // Two different addresses show that the heap text was duplicated; sharing it would free it
    // twice.
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ(a.compare(b), 0);
    InlineString c("short");
    EXPECT_EQ(c.compare(a), 1);
    EXPECT_EQ(a.compare(c), -1);
    b = c;
    EXPECT_STREQ(b.c_str(), "short");
    b = b;
    EXPECT_STREQ(b.c_str(), "short");
    InlineString e;
    // A cleared string and one assigned "" differ in their inline flag, yet they must compare
    // equal.
    EXPECT_EQ(e.compare(InlineString("")), 0);
}

// --- C-string and memory primitives ----------------------------------------

TEST(CStrings, Primitives)
{
    EXPECT_EQ(stringLength("abc"), 3u);
    EXPECT_EQ(stringLengthOrZero(nullptr), 0u);

    char buf[16];
    // The filler makes bytes visible that a copy should have left untouched.
    std::memset(buf, 'x', sizeof buf);
    copyStringN(buf, "ab", 8);
    EXPECT_EQ(std::memcmp(buf, "ab\0xxxx", 7), 0);  // no zero padding
    copyStringN(buf, "abcdef", 3);
    EXPECT_EQ(std::memcmp(buf, "abcxx", 5), 0);  // a cut copy is not terminated
    copyString(buf, "12");
    concatString(buf, "34");
    concatString(buf, nullptr);
    EXPECT_STREQ(buf, "1234");

    // Null compares as the empty text, and a text that is the beginning of a longer one sorts
    // before it.
    struct Case { const char* a; const char* b; int r; } cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "a", 1}, {"ab", "abc", -1},
        {"\x80", "a", -1},  // signed bytes
        {nullptr, "", 0}, {nullptr, "a", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(compareStrings(c.a, c.b), c.r);
    EXPECT_EQ(compareStringsN("abcx", "abcy", 3), 0);
    EXPECT_EQ(compareStringsN("abcx", "abcy", 4), -1);
    // The limit lies beyond both texts, so the comparison has to stop at their terminators.
    EXPECT_EQ(compareStringsN("ab", "ab", 10), 0);

    const char* hay = "hello";
    EXPECT_EQ(findString(hay, "ll"), hay + 2);
    // An empty search text is found at the start here, whereas replaceAll treats it as matching
    // nowhere.
    EXPECT_EQ(findString(hay, ""), hay);
    EXPECT_EQ(findString(hay, "lo!"), nullptr);

    char* d = duplicateString("dup");
    EXPECT_STREQ(d, "dup");
    OwnedString owner;
    owner.text = d;  // heap copies can be handed to an OwnedString
    EXPECT_EQ(duplicateString(nullptr), nullptr);
}

TEST(Memory, CopyAndFill)
{
    // The alignment lets the 24-byte copy go by whole words; the later copy starts at odd offsets
    // and is too short for a word.
    alignas(8) unsigned char a[32], b[32];
    for (int i = 0; i < 32; ++i) a[i] = static_cast<unsigned char>(i);
    std::memset(b, 0, sizeof b);
    copyMemory(b, a, 24);  // word path
    EXPECT_EQ(std::memcmp(a, b, 24), 0);
    EXPECT_EQ(b[24], 0);
    copyMemory(b + 1, a + 3, 5);  // byte path
    EXPECT_EQ(std::memcmp(b + 1, a + 3, 5), 0);

    // Forward copy over an overlap repeats the leading bytes.
    unsigned char r[8] = {7, 1, 2, 3, 4, 5, 6, 9};
    // Each byte is read after the one before it was written, so the leading 7 spreads over r[1] to
    // r[6]. An overlap-aware copy would give 7, 7, 1, 2, 3, 4, 5 instead. The 9 lies outside the
    // range.
    copyMemory(r + 1, r, 6);
    const unsigned char rep[8] = {7, 7, 7, 7, 7, 7, 7, 9};
    EXPECT_EQ(std::memcmp(r, rep, 8), 0);
    alignas(8) unsigned char w[32] = {1, 2, 3, 4, 5, 6, 7, 8};
    copyMemory(w + 8, w, 24);
    // The distance of 8 is one word, so each word read is the one just written, and the bytes 1 to
    // 8 repeat through the array.
    for (int i = 8; i < 32; ++i) EXPECT_EQ(w[i], w[i % 8]);

    fillMemory(b, 0xAB, 16);
    // Three bytes do not fill a word, so this covers the byte-wise part of the fill.
    fillMemory(b + 16, 0xCD, 3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], 0xAB);
    for (int i = 16; i < 19; ++i) EXPECT_EQ(b[i], 0xCD);

    std::memset(b, 0, sizeof b);
    copyWords(b, a, 13);  // one whole word
    EXPECT_EQ(std::memcmp(a, b, 8), 0);
    EXPECT_EQ(b[8], 0);
    // The source byte a[16] is 16, so a stray copy would show in b[0], which holds 0.
    copyWords(b, a + 16, 7);  // below one word: nothing
    EXPECT_EQ(b[0], 0);
    // The size is in bytes and is rounded down to whole words: 17 fills 16 bytes and leaves b[16]
    // alone.
    fillWords(b, 0x0102030405060708ull, 17);
    uint64_t word;
    std::memcpy(&word, b + 8, 8);
    EXPECT_EQ(word, 0x0102030405060708ull);
    EXPECT_EQ(b[16], 0);
}

TEST(Hashes, FixedValues)
{
    // Reference values from the formulas, worked out independently.
    struct Case { const char* text; uint64_t h64; uint32_t h32; } cases[] = {
        {"", 0x0, 0xadefedbcu},
        {"a", 0x2a40, 0x95d90793u},
        {"abc", 0x728f16e, 0xe4f31eebu},
        {"\xe9t\xe9", 0xb6170, 0x74bec3ffu},  // bytes above 127 count as negative
        {"Hello, World", 0xa2bc87c0a5c4ebc3ull, 0xd68269eeu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hashString(c.text), c.h64) << c.text;
        EXPECT_EQ(hashString32(c.text), c.h32) << c.text;
    }
    EXPECT_EQ(hashString(nullptr), 0u);
    // Null hashes like the empty text, so this is the value of the first case above.
    EXPECT_EQ(hashString32(nullptr), 0xadefedbcu);
}
