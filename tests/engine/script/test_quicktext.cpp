// The quick-text reader through ParserInterface: literals, names, keywords,
// statement ends, blocks and the statement gatherer.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/stream.h"
#include "engine/script/reader_quicktext.h"
#include "script_test_support.h"

namespace {


// Feeds short texts to the quick-text reader and checks four things: the answer, the value read,
// the text left over and the error recorded. This helper holds a text together with a reader
// placed at its start, and most tests build a new one per table row, because a recorded error
// would otherwise carry over to the next row. The last test works differently: it pulls statements
// from a stream into a buffer until none is left.
struct Reader {
    // The text is copied first because callers pass temporaries, such as (n127 + " = 5").c_str(),
    // which are gone after the declaration. The reader must start in the copy.
    explicit Reader(const char* text) : source(text) { r.startAt(source.c_str()); }
    // The unread text after blanks.
    const char* rest()
    {
        // Moves a copy of the cursor, so looking at the rest does not change the reader. Comments
        // and tabs are not skipped.
        const char* p = r.cursor();
        while (*p == ' ' || *p == '\n') ++p;
        return p;
    }
    // Must stay unchanged while r is in use: the cursor and the error positions point into it, and
    // tests compare them with offsets from its start.
    std::string source;
    ParserDtQuickTextExt r;
};

// ---- vectors

struct VectorCase {
    const char* text;
    bool ok;
    int32_t count;
    double v[4];
    int32_t code;  // error recorded afterwards
};

TEST(QuickTextVector, ReadsAsWritten)
{
    // The 3 passed to readVector does not fix the count: "(7)" gives one component and "(1,2,3,4)"
    // gives four, while five are refused. "()" fails without recording an error, so a false answer
    // alone does not mean that an error is set.
    const VectorCase cases[] = {
        {"(1,2,3)", true, 3, {1, 2, 3}, parseOk},
        {"(1 2 3)", true, 3, {1, 2, 3}, parseOk},
        {" ( 1 , -2.5e1,3 ) ", true, 3, {1, -25, 3}, parseOk},
        {"(7)", true, 1, {7}, parseOk},
        {"(1,2,3,4)", true, 4, {1, 2, 3, 4}, parseOk},
        {"(1,2,3,4,5)", false, 0, {}, parseBadArgument},
        {"(1,x,3)", false, 0, {}, parseBadArgument},
        {"()", false, 0, {}, parseOk},
        {"1,2,3", false, 0, {}, parseUnexpectedCharacter},
        {"(1,2", false, 0, {}, parseUnexpectedEndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        Zorv::Vector v{};
        EXPECT_EQ(c.ok, t.r.readVector(v, 3));
        EXPECT_EQ(c.count, v.count);
        for (int i = 0; i < c.count; ++i) EXPECT_DOUBLE_EQ(c.v[i], v.v[i]);
        EXPECT_EQ(c.code, t.r.error().code);
    }
}

// ---- axes

TEST(QuickTextAxes, AnglesScalesMatrixAndIdentity)
{
    struct Case {
        const char* text;
        bool ok;
        // The row count tells the form of the result: 2 is a row of angles and a row of scales, 3
        // a full matrix, 0 the identity, and -1 goes with a failed read.
        int32_t rows;
        double m[3][3];
        int32_t code;
    };
    // Angles are written in degrees and stored in radians, so 90 becomes pi/2.
    const double h = kPiD / 2;
    // A single scale is spread over the three axes, "*2" giving {2, 2, 2}, and a missing one
    // counts as 1. Too few angles and too few scales give different error codes.
    const Case cases[] = {
        {"<90,0,0>*2", true, 2, {{h, 0, 0}, {2, 2, 2}}, parseOk},
        {"<90 0 0>", true, 2, {{h, 0, 0}, {1, 1, 1}}, parseOk},
        {"<0,45,0>*(1,2,1)", true, 2, {{0, kPiD / 4, 0}, {1, 2, 1}}, parseOk},
        {"<>", true, 0, {}, parseOk},
        {"axes((1,0,0),(0,2,0),(0,0,3))", true, 3, {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, parseOk},
        {"<90,0>", false, -1, {}, parseUnknownOperator},
        {"(1,2,3)", false, -1, {}, parseUnknownOperator},
        {"<0,0,0>*(1,2)", false, -1, {}, parseBadArgument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        Zorv::Axes a{};
        EXPECT_EQ(c.ok, t.r.readAxes(a));
        EXPECT_EQ(c.rows, a.rows);
        for (int i = 0; i < (c.rows > 0 ? c.rows : 0); ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(c.m[i][j], a.m[i][j], 1e-12);
        EXPECT_EQ(c.code, t.r.error().code);
    }
}

TEST(QuickTextCoordSys, ThreeItemsInAnyOrder)
{
    struct Case {
        const char* text;
        bool ok;
        double origin[3];
        int32_t rows;
        int32_t code;
    };
    // The origin, the "@" and the axes may come in any order, but one of each is needed. A
    // two-component origin is a type mismatch, a second vector is an unexpected character, and
    // missing axes are an unknown operator.
    const Case cases[] = {
        {"(1,2,3)@<90,0,0>", true, {1, 2, 3}, 2, parseOk},
        {"<90,0,0> @ (1,2,3)", true, {1, 2, 3}, 2, parseOk},
        {"@ <> (4,5,6)", true, {4, 5, 6}, 0, parseOk},
        {"(1,2)@<>", false, {}, -1, parseTypeMismatch},
        {"(1,2,3)@(4,5,6)", false, {}, -1, parseUnexpectedCharacter},
        {"(1,2,3)@", false, {}, -1, parseUnknownOperator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        Zorv::CoordSys cs{};
        EXPECT_EQ(c.ok, t.r.readCoordSys(cs));
        EXPECT_EQ(c.rows, cs.axes.rows);
        // The origin is compared only after success; a failed read is checked by its row count and
        // error code.
        if (c.ok) {
            for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(c.origin[i], cs.origin[i]);
        }
        EXPECT_EQ(c.code, t.r.error().code);
    }
}

// ---- numbers and strings

TEST(QuickTextNumber, SucceedsOnlyWhenDigitsWereRead)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
        const char* rest;
    };
    // One comma after the number is consumed, so "-3, 4" leaves "4", but a semicolon stays for the
    // statement end. A lone "-" is not consumed.
    const Case cases[] = {
        {"1.5e2 x", true, 150, "x"},
        {"-3, 4", true, -3, "4"},
        {"2E+1;", true, 20, ";"},
        {".5", true, 0.5, ""},
        // Blanks, a comment or a lone separator are no number.
        {"  , 4", false, 0, ", 4"},
        {" /* c */ ;", false, 0, ";"},
        {"-", false, 0, "-"},
        {"abc", false, 0, "abc"},
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        // Starts at -1 to show that a failed read writes 0 rather than leaving the variable alone.
        double d = -1;
        EXPECT_EQ(c.ok, t.r.readDouble(d));
        EXPECT_DOUBLE_EQ(c.value, d);
        EXPECT_STREQ(c.rest, t.rest());
        // Finding no number is not an error, so a caller can try another kind of value at the same
        // place.
        EXPECT_TRUE(t.r.isOk());
    }
}

TEST(QuickTextString, QuotesAndErrors)
{
    struct Case {
        const char* text;
        bool ok;
        const char* value;
        int32_t code;
        size_t errorAt;  // offset of the error position
    };
    // A doubled quote stands for one quote, and the other quote character is plain text. A line
    // break inside a string is an unexpected character, while running out of text is an end of
    // file.
    const Case cases[] = {
        {"'it''s'", true, "it's", parseOk, 0},
        {"\"say \"\"hi\"\"\"", true, "say \"hi\"", parseOk, 0},
        {"'a\"b'", true, "a\"b", parseOk, 0},
        {"''", true, "", parseOk, 0},
        // An unclosed string is reported at its opening quote.
        {"'ab\ncd'", false, "", parseUnexpectedCharacter, 0},
        {"'abc", false, "", parseUnexpectedEndOfFile, 0},
        {"abc", false, "", parseUnexpectedCharacter, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        // The old content shows that a failed read empties the string.
        OwnedString s("junk");
        EXPECT_EQ(c.ok, t.r.readString(s));
        EXPECT_STREQ(c.value, s.c_str());
        EXPECT_EQ(c.code, t.r.error().code);
        if (c.code != parseOk) {
            EXPECT_EQ(t.source.c_str() + c.errorAt, t.r.error().errorPos);
        }
    }
}

// ---- names and keywords

TEST(QuickTextName, LengthLimitAndEquals)
{
    std::string n127(127, 'a'), n128(128, 'b');
    char name[ParserInterface::nameBufferSize];
    {
        Reader t((n127 + " = 5").c_str());
        // The "=" after the name is consumed too, leaving the value next.
        EXPECT_TRUE(t.r.readName(name));
        EXPECT_EQ(n127, name);
        EXPECT_STREQ("5", t.rest());
    }
    {
        Reader t((n128 + " 5").c_str());
        // One character over the limit gives an empty name, not a shortened one.
        EXPECT_FALSE(t.r.readName(name));
        EXPECT_STREQ("", name);
    }
    {
        Reader t("(1,2,3)");
        EXPECT_FALSE(t.r.readName(name));
        EXPECT_TRUE(t.r.isOk());
        EXPECT_STREQ("(1,2,3)", t.rest());
    }
}

TEST(QuickTextKeyword, ByNameAnyCaseAndByIndex)
{
    TestCommands commands;
    struct Case {
        const char* text;
        int32_t id;
        const char* rest;
    };
    // A bracketed index counts from 1 and yields the same id as the name: "[3]" and "vec" are both
    // 3. An index out of range or unclosed gives 0 but is still consumed, whereas an unknown word
    // stays unread.
    const Case cases[] = {
        {"echo x", 1, "x"},
        {"echo, x", 1, "x"},
        {"ECHO x", 1, "x"},
        {"VeC x", 3, "x"},
        {"[3], x", 3, "x"},
        {"[ 3 ] x", 3, "x"},
        {"[9] x", 0, "x"},
        {"[0] x", 0, "x"},
        {"[3 x", 0, "x"},
        {"nothing x", 0, "nothing x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        EXPECT_EQ(c.id, t.r.readKeyword(commands.commandNames()));
        EXPECT_STREQ(c.rest, t.rest());
    }
}

// ---- statement ends and blocks

TEST(QuickTextStatement, EndsAndMarkers)
{
    {
        // With true, the whole run of semicolons is consumed, across line breaks too; with false,
        // as below, the semicolon is only seen and stays.
        Reader t("  ; ;\n ;  next");
        EXPECT_TRUE(t.r.atStatementEnd(true));
        EXPECT_STREQ("next", t.rest());
    }
    {
        Reader t(" ;x");
        EXPECT_TRUE(t.r.atStatementEnd(false));
        EXPECT_STREQ(";x", t.rest());
    }
    struct Case {
        const char* text;
        int32_t kind;
        int32_t marker;
    };
    // Arguments use round brackets, the other two kinds braces, so "(1)" is no marker for a list.
    // For statements the end of the text also counts as a close.
    const Case cases[] = {
        {" { a }", blockStatements, listMarkerOpen}, {" } ", blockList, listMarkerClose},
        {"   ", blockStatements, listMarkerClose},   {"(1)", blockArguments, listMarkerOpen},
        {")", blockArguments, listMarkerClose},      {"x", blockList, 0},
        {"(1)", blockList, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        EXPECT_EQ(c.marker, t.r.peekListMarker(c.kind));
    }
}

TEST(QuickTextBlock, KindsAndErrors)
{
    struct Case {
        const char* text;
        int32_t kind;
        bool found;
        const char* content;  // what the answer points at
        const char* rest;
        int32_t code;
    };
    // Without a brace, a statement block is one statement: it runs to its semicolon, ignoring
    // those inside brackets, or stops before the brace that closes the enclosing block. A quoted
    // brace does not close anything.
    const Case cases[] = {
        {"{ a; { b; } '}' } ; rest", blockStatements, true, " a; { b; } '}' } ; rest", "rest", parseOk},
        {"(x, (y)) z", blockArguments, true, "x, (y)) z", "z", parseOk},
        {"{1,2}, x", blockList, true, "1,2}, x", "x", parseOk},
        {"a (b; c); d", blockStatements, true, "a (b; c); d", "d", parseOk},
        {"a b } c", blockStatements, true, "a b } c", "} c", parseOk},
        {"x", blockArguments, false, nullptr, "x", parseOk},
        {"x", blockList, false, nullptr, "x", parseOk},
        {"{ a; ", blockStatements, true, " a; ", "", parseUnexpectedEndOfFile},
        {"a b", blockStatements, true, "a b", "", parseUnexpectedEndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Reader t(c.text);
        // The answer points into the original text just after the opening bracket and is not cut
        // at the closing one. It is also non-null for an unclosed block, so the error has to be
        // checked as well.
        const char* at = t.r.readBlock(c.kind);
        EXPECT_EQ(c.found, at != nullptr);
        if (at && c.content) {
            EXPECT_STREQ(c.content, at);
        }
        EXPECT_STREQ(c.rest, t.rest());
        EXPECT_EQ(c.code, t.r.error().code);
    }
}

TEST(QuickTextComment, UnclosedBlockCommentIsEndOfFile)
{
    Reader t("  /* never closed ;");
    double d = 0;
    EXPECT_FALSE(t.r.readDouble(d));
    EXPECT_EQ(parseUnexpectedEndOfFile, t.r.error().code);
    // Offset 2 is where the comment opens, after the two blanks, not where the text ran out.
    EXPECT_EQ(t.source.c_str() + 2, t.r.error().errorPos);
}

TEST(QuickTextReader, FirstErrorWinsAndCaretStaysOnFailingToken)
{
    Reader t("(1,2,3,4,5) 'x");
    Zorv::Vector v{};
    EXPECT_FALSE(t.r.readVector(v, 3));
    const char* firstPos = t.r.error().errorPos;
    const char* firstToken = t.r.error().tokenStart;
    OwnedString s;
    // The unclosed string fails as well, but the vector's error is still set and must keep its
    // code and both positions.
    t.r.readString(s);
    EXPECT_EQ(parseBadArgument, t.r.error().code);
    EXPECT_EQ(firstPos, t.r.error().errorPos);
    EXPECT_EQ(firstToken, t.r.error().tokenStart);
    t.r.setError("other", parseCustom, nullptr);
    EXPECT_EQ(parseBadArgument, t.r.error().code);
}

// ---- the statement gatherer

TEST(QuickTextGatherer, SplitsStreamIntoStatements)
{
    const char* text =
        "a 1;\n"
        "b 'x;y' // c; d\n"
        "  ;\n"
        "f { g; h; } i;\n"
        "j /* k; */ l;\n"
        "m (n; o);";
    cext_text_string src(text);
    ParserDtQuickTextExt r;
    StatementBuffer buf;
    std::vector<std::string> got;
    std::vector<int32_t> lines;
    while (r.nextStatement(&src, buf) > 0) {
        // Copied out at once, since the next call reuses the same buffer.
        got.emplace_back(reinterpret_cast<const char*>(buf.bytes.data()), buf.bytes.size());
        lines.push_back(buf.lineCount);
    }
    // Comment bodies are dropped but their marks stay, so a semicolon inside one ends nothing. A
    // line break after a statement goes to the next one. The line counts are the breaks in each
    // piece: the second has two, and together they make the five of the source.
    const std::vector<std::string> want = {
        "a 1;", "\nb 'x;y' //\n  ;", "\nf { g; h; } i;", "\nj /**/ l;", "\nm (n; o);",
    };
    EXPECT_EQ(want, got);
    EXPECT_EQ((std::vector<int32_t>{0, 2, 1, 1, 1}), lines);
}

}  // namespace
