/*
 * Checks the low-level text reader: skipping blanks, comments, quotes and blocks, then reading
 * words, numbers, strings, keywords and geometric literals. Most readers take a text pointer by
 * reference and move it past what they consumed, so the tests check the remaining text as well as
 * the result. Problems go into a ParseErrorRecord that keeps its first error, which is why failing
 * cases mostly use a fresh record. The last test feeds random text to the readers and checks that
 * the pointer stays inside the buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/containers.h"
#include "engine/script/framemath.h"
#include "engine/script/textscanner.h"

namespace TS = TextScanner;

namespace {

TEST(TextScanner, BlanksCommentsAndByteOrderMark)
{
    struct Case {
        const char* text;
        const char* rest;  // where skipBlanks stops
        int32_t code;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF  x", "x", 0},
        {" \t\r\n\f x", "x", 0},
        {"\v x", "\v x", 0},  // vertical tab is no blank
        {"// comment\n  x", "x", 0},
        {"// comment at the end", "", 0},
        {"/* a */ /* b\n c */ x", "x", 0},
        {"/* a ** / */x", "x", 0},
        {"  /* never closed", "", parseUnexpectedEndOfFile},
    };
    for (const Case& c : cases) {
        ParseErrorRecord err;
        const char* p = c.text;
        TS::skipBlanks(&err, p);
        EXPECT_STREQ(p, c.rest) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
        if (c.code) {
            // The one failing row starts with two blanks, so its comment opens at offset 2. A new
            // failing row with another indent would need its own offset.
            EXPECT_EQ(err.errorPos, c.text + 2);  // at the comment start
        }
    }
    // Without an error record nothing is recorded and nothing breaks.
    const char* p = "/* open";
    // The pointer still moves to the end of the text, so a caller without a record sees no more
    // than that the text ran out.
    TS::skipBlanks(nullptr, p);
    EXPECT_EQ(*p, 0);
    // skipBom skips the mark and blanks, not comments.
    p = "\xEF\xBB\xBF  // x";
    TS::skipBom(nullptr, p);
    EXPECT_STREQ(p, "// x");
}

// The text holds an unclosed comment, which would normally record an unexpected end of file. The
// error set beforehand must survive it, with both its code and its position.
TEST(TextScanner, FirstErrorWins)
{
    ParseErrorRecord err;
    const char* text = "/* a\n'b";
    TS::setError(&err, parseBadArgument, nullptr, text + 1);
    const char* p = text;
    TS::skipBlanks(&err, p);
    EXPECT_EQ(err.code, parseBadArgument);
    EXPECT_EQ(err.errorPos, text + 1);
    EXPECT_FALSE(TS::ok(&err));
    // A null record counts as no error, so code that passes none can still use the same check.
    EXPECT_TRUE(TS::ok(nullptr));
    // The nested mark is the one write that replaces an error.
    err.setNested();
    // The nested mark changes the code and the report text but leaves the position where the first
    // error put it.
    EXPECT_EQ(err.code, parseNestedError);
    EXPECT_STREQ(err.reportText(), "Nested error");
    EXPECT_EQ(err.errorPos, text + 1);
    err.clear();
    EXPECT_TRUE(err.ok());
    EXPECT_EQ(err.errorPos, nullptr);
}

TEST(TextScanner, QuotesBlocksAndStatements)
{
    ParseErrorRecord err;
    int32_t doubled = -1;
    const char* p = "'it''s' x";
    EXPECT_TRUE(TS::skipQuoted(&err, p, &doubled));
    // The pointer stops on the closing quote, not behind it, so the caller has to step over it.
    // The doubled quote inside is counted once and does not end the string.
    EXPECT_STREQ(p, "' x");
    EXPECT_EQ(doubled, 1);

    struct Case {
        const char* text;
        int32_t code;
        ptrdiff_t at;
    };
    // The code tells the causes apart: the text ending inside the string, or a line break inside
    // it. The third row does not start with a quote at all.
    const Case broken[] = {
        // An unclosed string is reported at its opening quote.
        {"'abc", parseUnexpectedEndOfFile, 0},
        {"\"ab\ncd\"", parseUnexpectedCharacter, 0},
        {"abc", parseUnexpectedCharacter, 0},
    };
    for (const Case& c : broken) {
        ParseErrorRecord e;
        const char* q = c.text;
        EXPECT_FALSE(TS::skipQuoted(&e, q));
        EXPECT_EQ(e.code, c.code) << c.text;
        EXPECT_EQ(e.errorPos, c.text + c.at) << c.text;
    }

    const char* block = "(a (b) ')' \"(\" c) tail";
    // The result points at the matching closer itself. At offset 5 the inner pair closes, the
    // brackets at 8 and 12 are inside quotes and do not count, and offset 16 brings the depth back
    // to zero.
    EXPECT_EQ(TS::skipBlock(&err, block, "()"), block + 16);
    const char* angles = "<1,<2>,3> x";
    EXPECT_EQ(TS::skipBlock(&err, angles, "<>"), angles + 8);
    EXPECT_TRUE(err.ok());
    {
        ParseErrorRecord e;
        // A block the text ends in is reported at the innermost opening
        // left unclosed, not at the text's end.
        const struct {
            const char* text;
            const char* pair;
            // In the second row the bracket at 2 is closed again, so the one at 6 is the innermost
            // still open. In the last row the quoted bracket at 4 closes nothing, and (b) and (d)
            // are balanced, which leaves the one at 11.
            size_t at;
        } unclosed[] = {{"{ { }", "{}", 0}, {"( (a) (b", "()", 6}, {"(0, 1, 0, 1, s, solid;\nrender;\n", "()", 0},
                        {"(a ')' (b) (c (d) e", "()", 11}};
        for (const auto& c : unclosed) {
            ParseErrorRecord e;
            EXPECT_EQ(TS::skipBlock(&e, c.text, c.pair), nullptr) << c.text;
            EXPECT_EQ(e.code, parseUnexpectedEndOfFile) << c.text;
            EXPECT_EQ(e.errorPos, c.text + c.at) << c.text;
            EXPECT_EQ(std::string(e.message.c_str()), std::string("'") + c.pair[0] + "' never closed");
        }
        // The block must start at the given pointer; the function does not search ahead for an
        // opening bracket.
        ParseErrorRecord f;
        EXPECT_EQ(TS::skipBlock(&f, "x()", "()"), nullptr);
        EXPECT_EQ(f.code, parseUnexpectedCharacter);
    }
    // Deep nesting is a counter, not recursion.
    std::string deep = std::string(200000, '{') + std::string(200000, '}');
    EXPECT_EQ(TS::skipBlock(&err, deep.c_str(), "{}"), deep.c_str() + deep.size() - 1);

    // Semicolons inside brackets, braces or quotes do not end a statement. The pointer is left on
    // the semicolon that does, or on a closing brace that belongs to an enclosing block.
    p = "cmd (a;b) {c;d} 'x;' ; next";
    EXPECT_TRUE(TS::skipStatement(&err, p));
    EXPECT_STREQ(p, "; next");
    p = "a } b";
    EXPECT_TRUE(TS::skipStatement(&err, p));
    EXPECT_STREQ(p, "} b");
    {
        ParseErrorRecord e;
        // The only semicolon is inside brackets, so the statement has no end.
        p = "no end (;)";
        EXPECT_FALSE(TS::skipStatement(&e, p));
        EXPECT_EQ(e.code, parseUnexpectedEndOfFile);
    }
}

// Line numbers count from zero, and the returned range leaves out the line break, including the CR
// of a CR LF pair.
TEST(TextScanner, LineOf)
{
    const char* text = "one\ntwo\r\nthree\rfour\n\n";
    const char* start = nullptr;
    const char* end = nullptr;
    EXPECT_EQ(TS::lineOf(text, text + 1, &start, &end), 0);
    EXPECT_EQ(std::string(start, end), "one");
    // At the line feed that ends a line: still that line (a position on a
    // blank steps back over the blanks before it).
    EXPECT_EQ(TS::lineOf(text, text + 3, &start, &end), 0);
    EXPECT_EQ(std::string(start, end), "one");
    // The first character of a line is on that line: an error at a
    // statement that starts a line is reported there.
    EXPECT_EQ(TS::lineOf(text, text + 4, &start, &end), 1);
    EXPECT_EQ(std::string(start, end), "two");
    EXPECT_EQ(TS::lineOf(text, text + 5, &start, &end), 1);
    EXPECT_EQ(std::string(start, end), "two");
    EXPECT_EQ(TS::lineOf(text, std::strstr(text, "three"), &start, &end), 2);
    EXPECT_EQ(std::string(start, end), "three");
    // A CR LF pair counts once; a lone CR counts.
    EXPECT_EQ(TS::lineOf(text, std::strstr(text, "three") + 1, &start, &end), 2);
    EXPECT_EQ(std::string(start, end), "three");
    EXPECT_EQ(TS::lineOf(text, std::strstr(text, "four") + 1, &start, &end), 3);
    EXPECT_EQ(std::string(start, end), "four");
    // The end of the text steps back to the last line with text.
    EXPECT_EQ(TS::lineOf(text, text + std::strlen(text)), 3);
    EXPECT_EQ(TS::lineOf(text, text), 0);
}

TEST(TextScanner, Tokens)
{
    ParseErrorRecord err;
    // One pointer runs through all the reads below, so each must consume its own separator,
    // whether comma or blank. The last comma is consumed too, leaving the pointer at the
    // terminator.
    const char* p = "  name_1, 42 -7 ff 1.5e2,";
    // Room for seven characters and the terminator: "name_1" fits, while the ten letters further
    // down do not.
    char word[8];
    EXPECT_TRUE(TS::readWord(&err, p, word, sizeof word));
    EXPECT_STREQ(word, "name_1");
    EXPECT_EQ(TS::readInt(&err, p), 42);
    // A negative number wraps modulo 2^32, so -7 becomes 4294967289.
    EXPECT_EQ(TS::readUnsigned(&err, p), 0xFFFFFFF9u);
    EXPECT_EQ(TS::readHex(&err, p), 0xFFu);
    EXPECT_EQ(TS::readNumber(&err, p), 150.0);
    EXPECT_EQ(*p, 0);
    EXPECT_TRUE(err.ok());

    // A word too long for the buffer copies nothing.
    p = "abcdefghij";
    EXPECT_FALSE(TS::readWord(&err, p, word, sizeof word));
    EXPECT_STREQ(word, "");
    EXPECT_FALSE(TS::copyField(&err, "x", 0, word, sizeof word));
    EXPECT_EQ(err.code, parseUnexpectedCharacter);

    static const char* const list[] = {"alpha", "Beta", nullptr};
    ParseErrorRecord e2;
    p = "Beta";
    // Keyword results are one-based so that 0 can mean no match. The list ends with a null entry,
    // and here "beta" does not match "Beta".
    EXPECT_EQ(TS::readKeyword(&e2, p, list), 2);
    p = "beta";
    EXPECT_EQ(TS::readKeyword(&e2, p, list), 0);

    static const char* const names[] = {"sphere", "", "box", nullptr};
    NameIndex index(names, "shapes", true);
    KeywordNames kw{names, 3, &index};
    p = "BOX rest";
    // Upper case matches in this lookup. The empty second name keeps its slot, so "box" is number
    // 3 and not 2.
    EXPECT_EQ(TS::findKeyword(&e2, p, kw, true), 3);
    EXPECT_STREQ(p, " rest");
    p = "cone rest";
    EXPECT_EQ(TS::findKeyword(&e2, p, kw, true), 0);
    EXPECT_STREQ(p, "cone rest");  // put back
    p = "[3], x";
    // An index in brackets is one-based like the results. The closing bracket and the comma after
    // it are consumed.
    EXPECT_EQ(TS::readIndexOrName(&e2, p, kw, true), 3);
    EXPECT_STREQ(p, " x");
    p = "[2]";
    EXPECT_EQ(TS::readIndexOrName(&e2, p, kw, true), 0);  // empty name there
    // Only three names exist, so 9 is out of range and gives 0, as does the index without a
    // closing bracket below.
    p = "[9]";
    EXPECT_EQ(TS::readIndexOrName(&e2, p, kw, true), 0);
    p = "[1 x";
    EXPECT_EQ(TS::readIndexOrName(&e2, p, kw, true), 0);
    p = "Sphere";
    EXPECT_EQ(TS::readIndexOrName(&e2, p, kw, true), 1);

    char fixed[128];
    std::string longName(200, 'n');
    setFixedName(fixed, longName.c_str());
    // The name is cut to 127 characters, which leaves the last of the 128 bytes for the
    // terminator.
    EXPECT_EQ(std::strlen(fixed), 127u);
}

TEST(TextScanner, StringsAndFields)
{
    OwnedString s;
    ParseErrorRecord err;
    // Of the three quotes in a row, the first two stand for one quote character and the third
    // closes the string.
    const char* p = "  \"quoted \"\"text\"\"\" next";
    EXPECT_TRUE(TS::readString(&err, p, s));
    EXPECT_STREQ(s.c_str(), "quoted \"text\"");
    EXPECT_STREQ(p, " next");
    // Without an opening quote the field runs to the end of the line, blanks included, and the
    // line break is consumed with it.
    p = "rest of line\nsecond";
    EXPECT_TRUE(TS::readString(&err, p, s));
    EXPECT_STREQ(s.c_str(), "rest of line");
    EXPECT_STREQ(p, "second");
    EXPECT_TRUE(err.ok());
    // An unquoted field on the last line without a line break.
    p = "last line";
    EXPECT_FALSE(TS::readString(&err, p, s));
    EXPECT_EQ(err.code, parseUnexpectedEndOfFile);

    ParseErrorRecord e2;
    p = "token next";
    EXPECT_TRUE(TS::readToken(&e2, p, s));
    EXPECT_STREQ(s.c_str(), "token");
    EXPECT_STREQ(p, "next");
    // The token runs up to the end of the text with no blank after it, which counts as an error
    // just as it does for the unquoted field above.
    EXPECT_FALSE(TS::readToken(&e2, p, s));
    EXPECT_EQ(e2.code, parseUnexpectedEndOfFile);

    ParseErrorRecord e3;
    const char* start = nullptr;
    const char* end = nullptr;
    int32_t doubled = 0;
    p = " 'a''b' , x";
    // Returns the quote character, or 0 on failure. The range points into the source text with
    // doubled quotes still in place, so the count tells a caller whether they need collapsing.
    EXPECT_EQ(TS::readQuoted(&e3, p, &start, &end, &doubled), '\'');
    EXPECT_EQ(std::string(start, end), "a''b");
    EXPECT_EQ(doubled, 1);
    EXPECT_STREQ(p, " x");
    EXPECT_EQ(TS::readQuoted(&e3, p, &start, &end, &doubled), 0);
    EXPECT_EQ(e3.code, parseUnexpectedCharacter);
}

TEST(TextScanner, Literals)
{
    ParseErrorRecord err;
    Zorv::Vector v;
    const char* p = "(1, 2 3) (1 2 3)";
    EXPECT_TRUE(TS::readVectorLiteral(&err, p, v));
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.v[2], 3);
    Zorv::Vector w;
    EXPECT_TRUE(TS::readVectorLiteral(&err, p, w));
    // Commas between components are optional. The whole array is compared bytewise, not just the
    // three components read.
    EXPECT_EQ(std::memcmp(v.v, w.v, sizeof v.v), 0);

    struct Bad {
        const char* text;
        int32_t code;
    };
    for (const Bad& b : {Bad{"(1 2 3 4 5)", parseBadArgument}, Bad{"(1 x)", parseBadArgument},
                         Bad{"1 2 3", parseUnexpectedCharacter}, Bad{"(1 2", parseUnexpectedEndOfFile}}) {
        ParseErrorRecord e;
        const char* q = b.text;
        EXPECT_FALSE(TS::readVectorLiteral(&e, q, v)) << b.text;
        EXPECT_EQ(e.code, b.code) << b.text;
    }
    ParseErrorRecord e0;
    p = "()";
    // An empty literal returns false but records no error, so a caller must look at the record to
    // tell an empty vector from a broken one.
    EXPECT_FALSE(TS::readVectorLiteral(&e0, p, v));
    EXPECT_TRUE(e0.ok());

    Zorv::Axes a;
    p = "<90, 0, 0> * 2";
    EXPECT_TRUE(TS::readAxes(&err, p, a));
    // Row 0 holds the angles, turned from degrees into radians, and row 1 the scale. The single
    // factor 2 is spread over the three scale components.
    EXPECT_EQ(a.rows, 2);
    EXPECT_DOUBLE_EQ(a.m[0][0], M_PI / 2);
    EXPECT_EQ(a.m[1][0], 2);
    EXPECT_EQ(a.m[1][2], 2);
    p = "<0 45 0>*(1,2,1)";
    EXPECT_TRUE(TS::readAxes(&err, p, a));
    EXPECT_EQ(a.m[1][1], 2);
    // Empty angle brackets are valid and give zero rows, whereas "<1,2>" below fails.
    p = "<>";
    EXPECT_TRUE(TS::readAxes(&err, p, a));
    EXPECT_EQ(a.rows, 0);
    p = "axes((1,0,0) (0,1,0), (0,0,1))";
    EXPECT_TRUE(TS::readAxes(&err, p, a));
    EXPECT_EQ(a.rows, 3);
    EXPECT_TRUE(err.ok());
    for (const char* bad : {"<1,2>", "7"}) {
        ParseErrorRecord e;
        const char* q = bad;
        EXPECT_FALSE(TS::readAxes(&e, q, a));
        EXPECT_EQ(e.code, parseUnknownOperator) << bad;
    }

    Zorv::CoordSys c;
    p = "(1,2,3) @ <90,0,0>";
    EXPECT_TRUE(TS::readCoordSys(&err, p, c));
    EXPECT_EQ(c.origin[2], 3);
    EXPECT_EQ(c.axes.rows, 2);
    // The two parts may come in either order around the "@".
    p = "<> @ (4,5,6)";
    EXPECT_TRUE(TS::readCoordSys(&err, p, c));
    EXPECT_EQ(c.origin[0], 4);
    struct BadCs {
        const char* text;
        int32_t code;
    };
    // The origin needs three components, so (1,2) is a type mismatch. A missing "@" and a missing
    // second part give different codes.
    for (const BadCs& b : {BadCs{"(1,2) @ <>", parseTypeMismatch}, BadCs{"(1,2,3) (1,2,3) @", parseUnexpectedCharacter},
                           BadCs{"(1,2,3) @", parseUnknownOperator}}) {
        ParseErrorRecord e;
        const char* q = b.text;
        EXPECT_FALSE(TS::readCoordSys(&e, q, c)) << b.text;
        EXPECT_EQ(e.code, b.code) << b.text;
    }

    double nums[3];
    p = "1 2 3 4)";
    ParseErrorRecord e;
    // The range ends at the closing bracket, offset 7, and holds four numbers for an array of
    // three. That gives a count of 0 and an error, not the first three numbers.
    EXPECT_EQ(TS::readNumbers(&e, p, p + 7, nums, 3), 0);
    EXPECT_EQ(e.code, parseBadArgument);
}

TEST(TextScanner, RandomTextNeverCrashes)
{
    // The characters are those with a meaning to the scanner, so short random texts often form
    // broken quotes, comments and blocks.
    const char alphabet[] = "()<>{}'\"/*;,@-.0123456789eaxs \t\n\r\xEF\xBB\xBF";
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 rng(777);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        size_t len = rng() % 32;
        // One is subtracted so that the terminator of the alphabet string is never drawn.
        for (size_t k = 0; k < len; ++k) text += alphabet[rng() % (sizeof alphabet - 1)];
        const char* base = text.c_str();
        ParseErrorRecord err;
        Zorv::Vector v;
        Zorv::Axes a;
        Zorv::CoordSys c;
        OwnedString s;
        char buf[16];
        const char* p = base;
        switch (i % 8) {
        case 0: TS::readCoordSys(&err, p, c); break;
        case 1: TS::readAxes(&err, p, a); break;
        case 2: TS::readVectorLiteral(&err, p, v); break;
        case 3: TS::skipStatement(&err, p); break;
        case 4: TS::readString(&err, p, s); break;
        case 5: TS::readWord(&err, p, buf, sizeof buf); break;
        case 6: TS::skipBlock(&err, p, "()"); break;
        default: TS::readToken(&err, p, s); break;
        }
        ASSERT_GE(p, base);
        // The upper bound is inclusive, since a reader that used up the text rests on the
        // terminator.
        ASSERT_LE(p, base + text.size());
        TS::lineOf(base, base + rng() % (text.size() + 1));
    }
}

}  // namespace
