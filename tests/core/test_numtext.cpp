/*
 * Tests the conversion between numbers and text, and the small scanners used beside it, mostly
 * through tables of cases. Writers take a buffer and a counter of the bytes left, which drops by
 * each character written while the terminator's byte stays counted. Readers and scanners take the
 * address of a cursor and move it past what they accept, so many cases check the characters used
 * as well as the value. The round-trip tests join both halves by reading back what was written and
 * writing back what was read.
 */
#include <gtest/gtest.h>

#include "core/numtext.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Every writer is run in a buffer with a canary behind the room it was
// given, so a write past the counter shows up as a changed canary.
struct Out {
    char buf[80];
    uint64_t counter;
    // The room must not exceed the 80 bytes of the buffer. At exactly 80 nothing lies behind it,
    // and the canary check passes without looking at a byte.
    explicit Out(uint64_t room) : counter(room) { std::memset(buf, '#', sizeof buf); }
    bool canaryIntact(uint64_t room) const
    {
        for (size_t i = room; i < sizeof buf; ++i)
            if (buf[i] != '#') return false;
        return true;
    }
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The default room of 31 takes 30 characters and the terminator. Room must be at least 1: with 0
// no terminator is written, and the buffer could not be read as a string.
std::string rounded(double x, int f = 5, uint64_t room = 31, char pad = 0)
{
    Out o(room);
    roundedToText(x, o.buf, o.counter, f, pad);
    EXPECT_TRUE(o.canaryIntact(room));
    return o.buf;
}

}  // namespace

// --- digit rules -----------------------------------------------------------

TEST(DigitRules, DecimalDigitAtPositions)
{
    // Position 1 is the units digit, 2 the tens, 0 the first digit after the point and -1 the
    // second. So 0.0019 at -2 gives the third fraction digit, 1.
    struct Case { double x; int p; int digit; } cases[] = {
        {1234.5, 1, 4}, {1234.5, 2, 3}, {1234.5, 4, 1}, {1234.5, 5, 0}, {1234.5, 0, 5},
        {1234.5, -1, 0}, {0.0019, -2, 1}, {9.0, 1, 9},
        // Values without digits never leak out of 0..9.
        {kInf, 1, 0}, {kNaN, 1, 0}, {1.7e308, 0, 0},
        {1.0, INT_MIN, 0}, {1.0, INT_MAX, 0}, {5e-324, -330, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(decimalDigitAt(c.x, c.p), c.digit) << c.x << " at " << c.p;
}

TEST(DigitRules, IntegerDigitCount)
{
    // The count is at least 1, so 0.5 counts its leading zero, and infinity and NaN are treated
    // the same way.
    struct Case { double x; int n; } cases[] = {
        {0.0, 1}, {0.5, 1}, {1e-7, 1}, {9.0, 1}, {10.0, 2}, {999.0, 3},
        // log(1000)/log(10) falls just below 3; the digit check corrects it.
        {1000.0, 4}, {1e15, 16}, {1.7e308, 309},
        {kInf, 1}, {kNaN, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(integerDigitCount(c.x), c.n) << c.x;
}

// --- integer writers -------------------------------------------------------

TEST(FormatInteger, UnsignedTable)
{
    // Room includes the terminator, so 42 in room 6 is padded to five characters. Digits run 0-9,
    // A-Z, a-z: 35 is Z and 36 is a.
    struct Case { uint64_t v; unsigned radix; uint64_t room; char pad; const char* text; } cases[] = {
        {0, 10, 21, 0, "0"},
        {255, 16, 21, 0, "FF"},
        {42, 10, 6, '0', "00042"},
        {42, 10, 6, 0, "42"},  // no padding character: no padding
        {UINT64_MAX, 10, 21, 0, "18446744073709551615"},
        {UINT64_MAX, 16, 21, 0, "FFFFFFFFFFFFFFFF"},
        {UINT64_MAX, 2, 80, 0, "1111111111111111111111111111111111111111111111111111111111111111"},
        {35, 36, 21, 0, "Z"},
        {36, 62, 21, 0, "a"},
        {5, 2, 21, 0, "101"},
        {12345, 10, 4, 0, "123"},  // cut where the room ends, leading digits kept
        {7, 1, 21, 0, ""},         // no such radix
    };
    for (const Case& c : cases) {
        Out o(c.room);
        char* end = formatUnsigned(c.v, o.buf, o.counter, c.pad, c.radix, false);
        EXPECT_STREQ(o.buf, c.text) << c.v << " radix " << c.radix;
        // The returned pointer stands on the terminator, so a caller can go on writing from there.
        EXPECT_EQ(end, o.buf + std::strlen(c.text));
        EXPECT_EQ(o.counter, c.room - std::strlen(c.text));  // the NUL stays free
        EXPECT_TRUE(o.canaryIntact(c.room));
    }
}

TEST(FormatInteger, SignedTable)
{
    // INT32_MIN is listed because its magnitude, 2147483648, does not fit an int32_t, and a plain
    // negation would overflow.
    struct Case { int32_t v; uint64_t room; char pad; const char* text; } cases[] = {
        {-42, 7, ' ', "   -42"},
        {-42, 7, '0', "000-42"},  // the padding goes before the sign
        {42, 7, '0', "000042"},
        {-42, 21, 0, "-42"},
        {INT32_MIN, 21, 0, "-2147483648"},
        {INT32_MAX, 21, 0, "2147483647"},
        {-5, 1, 0, ""},   // a negative value needs 2 bytes: only the NUL
        {-5, 2, 0, "-"},
        {-123, 3, 0, "-1"},
    };
    for (const Case& c : cases) {
        Out o(c.room);
        formatSigned(c.v, o.buf, o.counter, c.pad, 10);
        EXPECT_STREQ(o.buf, c.text) << c.v;
        EXPECT_TRUE(o.canaryIntact(c.room));
    }
}

TEST(FormatInteger, ZeroRoomWritesNothing)
{
    // One buffer serves all five writers. Each must return its start and leave the counter at 0;
    // with no room, not even a terminator may be written.
    Out o(0);
    EXPECT_EQ(formatUnsigned(5, o.buf, o.counter, 0, 10, false), o.buf);
    EXPECT_EQ(formatSigned(-5, o.buf, o.counter, 0, 10), o.buf);
    EXPECT_EQ(fixedToText(1.5, o.buf, o.counter, 2, 0), o.buf);
    EXPECT_EQ(roundedToText(1.5, o.buf, o.counter, 2, 0), o.buf);
    EXPECT_EQ(expToText(1.5e-9, o.buf, o.counter, 2, 2), o.buf);
    EXPECT_EQ(o.counter, 0u);
    EXPECT_TRUE(o.canaryIntact(0));
}

// --- decimal writers -------------------------------------------------------

TEST(RoundedToText, FiveDigitTable)
{
    // Trailing zeros are dropped, and rounding up is used where it shortens the text. For 0.129999
    // the sixth digit carries into 0.12999, giving 0.13000 and so 0.13; 0.000005 would become
    // 0.00001, which is no shorter than what it replaces, so it is cut to 0.
    struct Case { double x; const char* text; } cases[] = {
        {0.0, "0"},
        {0.5, "0.5"},
        {2.5, "2.5"},
        {1234.5, "1234.5"},
        {0.99999999, "1"},
        {-2.25, "-2.25"},
        {3.14159265, "3.14159"},
        {0.129999, "0.13"},
        {9.999999, "10"},
        {0.123456, "0.12345"},  // rounding would not shorten it: cut
        {1000.0, "1000"},
        {0.1, "0.1"},
        {-0.0, "0"},
        {0.000005, "0"},
        {-0.000001, "-0"},  // the sign survives a value that prints as zero
        // Infinities and NaN have no digits.
        {kInf, "0"},
        {-kInf, "-0"},
        {kNaN, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(rounded(c.x), c.text) << c.x;
}

TEST(RoundedToText, OtherDigitCountsAndPadding)
{
    // 2.68 would be no shorter than 2.67, so the value is cut.
    EXPECT_EQ(rounded(2.675, 2), "2.67");
    // Here the carry runs through both nines, and the fraction disappears.
    EXPECT_EQ(rounded(0.995, 2), "1");
    EXPECT_EQ(rounded(7.9, 0), "7");
    EXPECT_EQ(rounded(-7.25, 1), "-7.2");
    // Room 9 leaves eight characters: five blanks and the three of 2.5. As with integers, padding
    // goes before a sign.
    EXPECT_EQ(rounded(2.5, 5, 9, ' '), "     2.5");
    EXPECT_EQ(rounded(-2.5, 5, 9, '0'), "0000-2.5");
    // Any digit count is safe (far fraction digits of the rule are noise).
    EXPECT_EQ(rounded(1.5, INT_MAX).compare(0, 3, "1.5"), 0);
    // A negative digit count acts like zero digits.
    EXPECT_EQ(rounded(1.5, -3), "1");
    Out o(10);
    fixedToText(0.5, o.buf, o.counter, INT_MAX, 0);
    // The fixed form keeps trailing zeros, so the huge digit count fills the room: nine characters
    // and the terminator.
    EXPECT_STREQ(o.buf, "0.5000000");
    EXPECT_TRUE(o.canaryIntact(10));
}

TEST(RoundedToText, CutsAtTheRoom)
{
    EXPECT_EQ(rounded(1234.5, 5, 4), "123");
    // The cut can fall right behind the point, which then stays without a digit after it.
    EXPECT_EQ(rounded(1234.5, 5, 6), "1234.");
    EXPECT_EQ(rounded(1234.5, 5, 1), "");
    // 1e300 has 301 digits, of which 30 fit beside the terminator; only the length is checked.
    EXPECT_EQ(rounded(1e300, 5, 31).size(), 30u);
}

TEST(FixedToText, CutDigitsTable)
{
    // These writers cut where roundedToText may round: 9.9999 without fraction digits is 9, not
    // 10. Zeros are kept, as in 1000.00. Both forms must agree on the whole table.
    struct Case { double x; int f; const char* text; } cases[] = {
        {2.5, 3, "2.500"}, {0.0019, 3, "0.001"}, {-1.25, 1, "-1.2"}, {9.9999, 0, "9"},
        {1000.0, 2, "1000.00"}, {0.0, 0, "0"}, {kInf, 2, "0.00"},
    };
    for (const Case& c : cases) {
        Out o(31);
        fixedToTextSafe(c.x, o.buf, o.counter, c.f, 0);
        EXPECT_STREQ(o.buf, c.text) << c.x;
        Out p(31);
        fixedToText(c.x, p.buf, p.counter, c.f, 0);
        EXPECT_STREQ(p.buf, c.text) << c.x;
    }
}

TEST(FixedToText, SafeFormNeedsTwoBytes)
{
    Out o(1);
    fixedToTextSafe(2.5, o.buf, o.counter, 3, 0);
    EXPECT_STREQ(o.buf, "");
    EXPECT_TRUE(o.canaryIntact(1));
    Out p(3);
    fixedToTextSafe(-2.5, p.buf, p.counter, 3, 0);
    // Room 3 holds the sign, one digit and the terminator; the point and fraction are lost.
    EXPECT_STREQ(p.buf, "-2");
    EXPECT_TRUE(p.canaryIntact(3));
}

TEST(ExpToText, Table)
{
    // With 2 as the last argument, powers of ten up to 2 either way print plainly: 123.25 and 0.05
    // stay as they are, while 12345 (power 4) and -0.00042 (power -4) get an exponent.
    struct Case { double x; int f; int m; const char* text; } cases[] = {
        {0.0000015, 2, 2, "1.5e-6"},
        {123.25, 2, 2, "123.25"},
        {0.00000015, 1, 2, "1.5e-7"},
        {0.0, 2, 0, "0"},
        {-0.00042, 2, 2, "-4.2e-4"},
        {1.7e308, 2, 2, "1.7e308"},
        {12345.0, 5, 2, "1.2345e4"},
        {0.05, 5, 2, "0.05"},
        {5e-324, 2, 2, "4.94e-324"},  // the smallest subnormal still scales
        {kInf, 2, 2, "0"},
        {kNaN, 2, 2, "0"},
    };
    for (const Case& c : cases) {
        Out o(30);
        expToText(c.x, o.buf, o.counter, c.f, c.m);
        EXPECT_STREQ(o.buf, c.text) << c.x;
        EXPECT_TRUE(o.canaryIntact(30));
    }
}

TEST(ExpToText, ExponentNeedsTwoFreeBytes)
{
    // "1.5" leaves 1 byte: the exponent is dropped.
    Out o(4);
    expToText(0.0000015, o.buf, o.counter, 2, 2);
    EXPECT_STREQ(o.buf, "1.5");
    // "1.5" leaves 2 bytes: "e" and what fits of the exponent.
    Out p(5);
    expToText(0.0000015, p.buf, p.counter, 2, 2);
    // Even this cut text can be read back, since parseDouble accepts an "e" without digits.
    EXPECT_STREQ(p.buf, "1.5e");
    EXPECT_TRUE(p.canaryIntact(5));
}

TEST(Appenders, WriteAtTheEnd)
{
    char s[80] = "n=";
    // The result points at the new terminator, five characters in.
    EXPECT_EQ(appendDecimal(s, -17), s + 5);
    EXPECT_STREQ(s, "n=-17");
    std::strcpy(s, "#");
    appendPadded(s, 42, 4);
    EXPECT_STREQ(s, "#0042");
    // The width limits as well as pads: 12345 at width 3 appends only its leading digits, 123,
    // behind the earlier "#0042".
    appendPadded(s, 12345, 3);
    EXPECT_STREQ(s, "#0042123");
    std::strcpy(s, "");
    appendFloatText(s, 1.5f);
    EXPECT_STREQ(s, "1.50000");
    std::strcpy(s, "");
    appendFloatText(s, 123456.75f);  // counter 12: 11 characters
    EXPECT_STREQ(s, "123456.7500");
    std::strcpy(s, "x");
    appendDouble(s, 3.14159, 30, 2);
    EXPECT_STREQ(s, "x3.14");
}

// --- readers ---------------------------------------------------------------

TEST(ParseNumbers, UnsignedAndSigned)
{
    const char* t = "7fz";
    const char* c = t;
    // 7 * 16 + 15 = 127; "z" is no digit in radix 16 and stops the cursor.
    EXPECT_EQ(parseUnsigned(&c, 16), 127u);
    EXPECT_EQ(c, t + 2);

    // Letters count in either case, so "zz" and "ZZ" are both 35 * 36 + 35 = 1295. Where no digit
    // can be read, as with "9" in radix 8, the value is 0 and the cursor stays put. The wrapping
    // case is 2^64 + 1, which leaves 1 with all 20 characters used.
    struct Case { const char* text; unsigned radix; int64_t value; size_t used; } cases[] = {
        {"123abc", 10, 123, 3},
        {"zz", 36, 1295, 2},
        {"ZZ", 36, 1295, 2},
        {"-12x", 10, -12, 3},
        {"+5", 10, 0, 0},  // "+" is not accepted
        {"-x", 10, 0, 0},  // no digits: the minus stays unread
        {"", 10, 0, 0},
        {" 5", 10, 0, 0},
        {"18446744073709551617", 10, 1, 20},  // wraps at 64 bits
        {"9", 8, 0, 0},
    };
    for (const Case& k : cases) {
        const char* p = k.text;
        EXPECT_EQ(parseSigned(&p, k.radix), k.value) << k.text;
        EXPECT_EQ(static_cast<size_t>(p - k.text), k.used) << k.text;
    }
}

TEST(ParseNumbers, ThirtyTwoBitForms)
{
    const char* p = "2147483648";
    EXPECT_EQ(parseIntAt(&p), INT32_MIN);  // low 32 bits
    p = "-2147483648";
    EXPECT_EQ(parseIntAt(&p), INT32_MIN);
    p = "-ff";
    EXPECT_EQ(parseIntRadix(&p, 16), -255);
    char buf[] = "42 rest";
    // A char** does not convert to const char**, so parseIntAt has to accept a writable cursor
    // too.
    char* m = buf;
    EXPECT_EQ(parseIntAt(&m), 42);
    EXPECT_EQ(m, buf + 2);
}

TEST(ParseNumbers, DoubleTable)
{
    // The exponent may have more digits than an integer type can hold; all 25 characters are still
    // read and the result is infinity. A zero mantissa wins over any exponent, so 0e400 does not
    // overflow.
    struct Case { const char* text; double value; size_t used; } cases[] = {
        {"1.5e+3", 1500.0, 6},
        {"1.5E-3", 0.0015, 6},
        {"25e2x", 2500.0, 4},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"0.25;", 0.25, 4},
        {".", 0.0, 0},
        {"", 0.0, 0},
        {" 1", 0.0, 0},  // no leading blanks
        {"+1", 0.0, 0},
        {"1e400", kInf, 5},
        {"1e-400", 0.0, 6},
        {"0e400", 0.0, 5},  // zero stays zero
        {"1e99999999999999999999999", kInf, 25},
        {"1e-320", 1e-320, 6},  // subnormal results are kept
        // An exponent without digits: "e" and "+" are read, a lone "-" is not.
        {"2e", 2.0, 2},
        {"2e+", 2.0, 3},
        {"2e-", 2.0, 2},
        {"2e-x", 2.0, 2},
    };
    for (const Case& k : cases) {
        const char* p = k.text;
        EXPECT_EQ(parseDouble(&p), k.value) << k.text;
        EXPECT_EQ(static_cast<size_t>(p - k.text), k.used) << k.text;
    }
    const char* p = "1.5e+-3";  // "+" and then a signed exponent
    EXPECT_DOUBLE_EQ(parseDouble(&p), 0.0015);
    EXPECT_EQ(*p, 0);
    p = "-.5";
    EXPECT_DOUBLE_EQ(parseDoubleSigned(&p), -0.5);
    EXPECT_EQ(*p, 0);
    p = "-";
    EXPECT_EQ(parseDoubleSigned(&p), 0.0);
    // A minus with nothing to read behind it stays unread, as in parseSigned.
    EXPECT_STREQ(p, "-");
}

TEST(ParseNumbers, ReadsTheNearestDouble)
{
    // Compared exactly, so an error in the last bit fails. 9007199254740993 is 2^53 + 1, halfway
    // between two doubles, and goes to the even one below.
    struct Case { const char* text; double value; } cases[] = {
        {"0.33333", 0.33333}, {"939819.582", 939819.582}, {"1592.5947", 1592.5947},
        {"0.1", 0.1}, {"123456789.123", 123456789.123}, {"9007199254740993", 9007199254740992.0},
    };
    for (const Case& k : cases) {
        const char* p = k.text;
        EXPECT_EQ(parseDouble(&p), k.value) << k.text;
    }
}

TEST(ParseNumbers, HugeDigitRunsStayDefined)
{
    std::string big(400, '9');
    const char* p = big.c_str();
    EXPECT_EQ(parseDouble(&p), kInf);
    EXPECT_EQ(*p, 0);
    std::string tiny = "0." + std::string(400, '0') + "1";
    p = tiny.c_str();
    EXPECT_EQ(parseDouble(&p), 0.0);
    EXPECT_EQ(*p, 0);
    // 25 at 402 places behind the point, times 10^401, is 2.5. Taken alone the fraction would
    // vanish to 0 and the power overflow to infinity, so the reader must combine the exponents
    // before scaling.
    std::string balanced = "0." + std::string(400, '0') + "25e401";
    p = balanced.c_str();
    EXPECT_EQ(parseDouble(&p), 2.5);
    // Writing back what the reader made of it stays within the room.
    EXPECT_EQ(rounded(kInf), "0");
}

TEST(ParseNumbers, NullCursorAndText)
{
    // Null cursor address here; the calls below pass a valid cursor that holds null text. The cast
    // picks the overload, as both cursor types accept nullptr.
    EXPECT_EQ(parseUnsigned(static_cast<const char**>(nullptr), 10), 0u);
    const char* n = nullptr;
    EXPECT_EQ(parseSigned(&n, 10), 0);
    EXPECT_EQ(parseDoubleSigned(&n), 0.0);
    EXPECT_EQ(skipBlanks(&n), nullptr);
    EXPECT_FALSE(skipIdentifier(&n));
    EXPECT_EQ(n, nullptr);
}

TEST(RoundTrip, IntegersInEveryRadix)
{
    const uint64_t values[] = {0, 1, 9, 10, 35, 36, 255, 65535, 4294967296ull, UINT64_MAX - 1, UINT64_MAX};
    // Stops at 36, where the reader takes upper and lower case as the same digit; the writer's
    // larger radixes need them to differ.
    for (unsigned radix = 2; radix <= 36; ++radix) {
        for (uint64_t v : values) {
            // UINT64_MAX in radix 2 takes 64 digits and a terminator, more than the usual room of
            // 21 or 31.
            Out o(80);
            formatUnsigned(v, o.buf, o.counter, 0, radix, false);
            const char* p = o.buf;
            EXPECT_EQ(parseUnsigned(&p, radix), v) << o.buf << " radix " << radix;
            EXPECT_EQ(*p, 0);
        }
    }
    const int32_t ints[] = {INT32_MIN, -1, 0, 1, 1000000, INT32_MAX};
    for (int32_t v : ints) {
        Out o(21);
        formatSigned(v, o.buf, o.counter, 0, 10);
        const char* p = o.buf;
        EXPECT_EQ(parseIntAt(&p), v);
    }
}

TEST(RoundTrip, ScriptNumbersSurviveParseAndWrite)
{
    // Texts as scripts write them: reading and writing them again gives the
    // same text.
    const char* texts[] = {"0", "1", "-3", "0.5", "0.25", "-0.75", "1.5", "2.675", "0.1", "0.3",
                           "100", "1234.5", "0.001", "0.00001", "-12.125", "65535", "3.14159",
                           "16777216", "0.33333"};
    for (const char* t : texts) {
        const char* p = t;
        double v = parseDoubleSigned(&p);
        EXPECT_EQ(*p, 0) << t;
        // The texts have at most five fraction digits, the default of rounded, so nothing is cut
        // on the way back.
        EXPECT_EQ(rounded(v), t);
    }
    // Exponent texts come back in the rounded form.
    struct Case { const char* text; const char* back; } cases[] = {
        {"1.5e+3", "1500"}, {"2E2", "200"}, {"-2.5e-2", "-0.025"}, {"1e-6", "0"},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        // 1e-6 returns as 0 because its only digit is the sixth after the point.
        EXPECT_EQ(rounded(parseDoubleSigned(&p)), c.back) << c.text;
    }
    // And the exponent writer's output reads back as the same number.
    Out o(30);
    expToText(0.0000015, o.buf, o.counter, 2, 2);
    const char* p = o.buf;
    EXPECT_DOUBLE_EQ(parseDoubleSigned(&p), 0.0000015);
}

// --- cursor scanners -------------------------------------------------------

TEST(Scanners, SkipBlanksAndIdentifiers)
{
    const char* t = " \t\r\n\f\vx";
    const char* c = t;
    EXPECT_EQ(skipBlanks(&c), t + 5);  // vertical tab is not blank

    // An identifier starts with a letter or underscore, and digits may follow. The byte 0xE9,
    // negative where char is signed, must not pass as a letter.
    struct Case { const char* text; bool ok; size_t used; } cases[] = {
        {"_a1 b", true, 3}, {"abc", true, 3}, {"Z9_(", true, 3}, {"1abc", false, 0},
        {"", false, 0}, {"\xe9t", false, 0},
    };
    for (const Case& k : cases) {
        const char* p = k.text;
        EXPECT_EQ(skipIdentifier(&p), k.ok) << k.text;
        EXPECT_EQ(static_cast<size_t>(p - k.text), k.used) << k.text;
    }
}

TEST(Scanners, ReadIdentifier)
{
    // Four bytes hold three characters and the terminator, so "abc" just fits.
    char buf[4];
    const char* t = "abc+";
    const char* c = t;
    EXPECT_TRUE(readIdentifier(&c, buf, sizeof buf));
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(*c, '+');

    const char* longer = "abcd";
    c = longer;
    // Old text in the buffer shows that a failed read clears it. The cursor stays at the start, so
    // the caller can try again with a larger buffer.
    std::strcpy(buf, "zz");
    EXPECT_FALSE(readIdentifier(&c, buf, sizeof buf));  // needs 5 bytes
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(c, longer);

    c = "9";
    EXPECT_FALSE(readIdentifier(&c, buf, sizeof buf));
    EXPECT_STREQ(buf, "");
}

TEST(Scanners, CopyTokenText)
{
    char buf[4];
    EXPECT_TRUE(copyTokenText(buf, sizeof buf, "hello", 3));
    EXPECT_STREQ(buf, "hel");
    // Four characters and the terminator need five bytes: the copy fails and empties the buffer
    // instead of cutting the token.
    EXPECT_FALSE(copyTokenText(buf, sizeof buf, "hello", 4));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(copyTokenText(buf, sizeof buf, "hello", 0));
    EXPECT_TRUE(copyTokenText(buf, sizeof buf, "hi", 3));  // stops at the text's end
    EXPECT_STREQ(buf, "hi");
}

TEST(Scanners, SkipOneOfAndFindInList)
{
    const char* c = ",x";
    EXPECT_TRUE(skipOneOf(&c, ";,"));
    // One call skips one character, so the second finds "x" and leaves the cursor alone.
    EXPECT_FALSE(skipOneOf(&c, ";,"));
    EXPECT_EQ(*c, 'x');
    const char* end = "";
    // strchr finds the terminator in any set, so a test built on it alone would step past the end
    // of the text.
    EXPECT_FALSE(skipOneOf(&end, ";,"));  // the terminator is never one of a set

    // Results count from 1, leaving 0 for not found. A third argument compares only that many
    // characters of both texts: "beta" ends before the fifth, so it does not match "betam".
    const char* list[] = {"alpha", "beta", "betamax", nullptr};
    EXPECT_EQ(findInList(list, "beta"), 2);
    EXPECT_EQ(findInList(list, "betam"), 0);
    EXPECT_EQ(findInList(list, "betamix", 5), 3);  // "betam" matches only betamax
    EXPECT_EQ(findInList(list, "alphabet", 5), 1);
    EXPECT_EQ(findInList(list, "gamma"), 0);
    EXPECT_EQ(findInList(list, nullptr), 0);
    // Only a null entry ends the list; an empty text is an ordinary entry that can be found.
    const char* withEmpty[] = {"a", "", nullptr};
    EXPECT_EQ(findInList(withEmpty, nullptr), 2);  // null is the empty text
}
