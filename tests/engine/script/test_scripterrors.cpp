#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/script/exprevaluator.h"
#include "engine/script/scripterrors.h"
#include "engine/script/textscanner.h"
#include "script_test_util.h"

namespace {

TEST(ScriptErrors, MessageTable)
{
    const char* const expected[] = {
        "", "", "Unknown operator", "Unexpected end of expression", "Unknown symbol",
        "Unexpected end of file", "Unknown command", "Type mismatch", "No memory",
        "Symbol declared twice", "I/O error", "Nested error", "Network error", "<silent error>",
        "String too long", "Unexpected character", "Interrupted by user", "Bad argument",
        "Wrong attribute order",
    };
    for (int32_t i = 0; i < parseErrorCodeCount; ++i) EXPECT_STREQ(parseErrorMessage(i), expected[i]) << i;
    EXPECT_STREQ(parseErrorMessage(-1), "");
    EXPECT_STREQ(parseErrorMessage(19), "");
}

TEST(ScriptErrors, TextReportMarksTheColumnWithTabsKept)
{
    // An evaluation error in the second line, which starts with a tab.
    const char* text = "x = 1;\n\ty = 2 +\t'a' ;\n";
    ReaderTextState state;
    state.start(std::strstr(text, "2 +"));
    TestSymbols symbols;
    ExpressionEvaluator ev(&state, &symbols);
    ev.evaluateNext(false);
    ASSERT_EQ(state.error.code, parseCustom);

    CaptureStream out;
    out.write("pending progress");
    EXPECT_TRUE(reportTextError(out, state.error, text, "scene.zs", 0));
    EXPECT_EQ(out.out,
              "pending progress\n"
              "!!! Error in 'scene.zs' line 2\n"
              "!!!  y = 2 + 'a' ;\n"
              "!!!      ^__\n"
              "!!! Type mismatch\n");
}

TEST(ScriptErrors, TextReportForms)
{
    const char* text = "first;\nsecond line\nthird";
    struct Case {
        int32_t code;
        const char* message;
        ptrdiff_t token;  // -1: null
        ptrdiff_t error;  // -1: null
        const char* source;
        int32_t offset;
        const char* expected;
    };
    const Case cases[] = {
        // An error at the line feed that ends a line stays on that line.
        {parseUnexpectedCharacter, nullptr, 7, 18, "a", 0,
         "!!! Error in 'a' line 2\n!!! second line\n!!! ^___________\n!!! Unexpected character\n"},
        // Custom message, no source name, a line offset.
        {parseCustom, "Bad value", 14, 16, nullptr, 10,
         "!!! Error line 12\n!!! second line\n!!!        ^__\n!!! Bad value\n"},
        // A token start outside the text takes the error position.
        {parseUnknownSymbol, nullptr, -1, 20, "b", 0,
         "!!! Error in 'b' line 3\n!!! third\n!!!  ^\n!!! Unknown symbol 'third'\n"},
        // An error position outside the text: the unlocated report.
        {parseUnknownCommand, nullptr, 0, -1, "c", 0, "!!! Error\n!!! Unknown command\n"},
    };
    for (const Case& c : cases) {
        ParseErrorRecord err;
        err.set(c.code, c.message, c.error >= 0 ? text + c.error : nullptr);
        err.tokenStart = c.token >= 0 ? text + c.token : nullptr;
        CaptureStream out;
        EXPECT_TRUE(reportTextError(out, err, text, c.source, c.offset));
        EXPECT_EQ(out.out, c.expected) << c.expected;
    }

    // A position in another buffer is outside the text.
    const char* other = "elsewhere";
    ParseErrorRecord err;
    err.set(parseBadArgument, nullptr, other + 2);
    CaptureStream out;
    EXPECT_TRUE(reportTextError(out, err, text, "d", 0));
    EXPECT_EQ(out.out, "!!! Error\n!!! Bad argument\n");

    // Nothing for no error and for the silent error.
    for (int32_t code : {int32_t(parseOk), int32_t(parseSilentError)}) {
        ParseErrorRecord e;
        if (code) e.set(code, nullptr, text);
        CaptureStream quiet;
        EXPECT_FALSE(reportTextError(quiet, e, text, "x", 0));
        EXPECT_FALSE(reportBinaryError(quiet, e));
        EXPECT_EQ(quiet.out, "");
    }
}

// A line too long to read is echoed as a window around the error, with its
// cut ends marked; the caret stays under the token.
TEST(ScriptErrors, LongLineIsEchoedAroundTheError)
{
    const std::string head(300, 'x'), tail(300, 'y');
    const std::string text = head + " bad " + tail;
    const char* t = text.c_str();
    struct Case {
        size_t token, error;
        std::string line, marker;
    };
    const Case cases[] = {
        // In the middle: 60 characters before the token, 200 in all.
        {301, 303, "..." + text.substr(241, 200) + "...", std::string(63, ' ') + "^__"},
        // Near the start: nothing cut there.
        {0, 2, text.substr(0, 200) + "...", "^__"},
        // A token longer than the window: the error position decides.
        {0, 500, "..." + text.substr(301, 200) + "...", std::string(3, ' ') + std::string(200, '_')},
        // At the end of the line.
        {600, 604, "..." + text.substr(540), std::string(3 + 60, ' ') + "^____"},
    };
    for (const Case& c : cases) {
        ParseErrorRecord err;
        err.set(parseUnknownCommand, nullptr, t + c.error);
        err.tokenStart = t + c.token;
        CaptureStream out;
        EXPECT_TRUE(reportTextError(out, err, t, "long", 0));
        EXPECT_EQ(out.out, "!!! Error in 'long' line 1\n!!! " + c.line + "\n!!! " + c.marker + "\n!!! Unknown command\n")
            << c.token << " " << c.error;
    }
}

TEST(ScriptErrors, FirstRecordedErrorIsReported)
{
    const char* text = "alpha beta";
    ParseErrorRecord err;
    err.tokenStart = text;
    EXPECT_TRUE(err.set(parseCustom, "First", text + 2));
    EXPECT_FALSE(err.set(parseBadArgument, "Second", text + 8));
    CaptureStream out;
    reportTextError(out, err, text, "s", 0);
    EXPECT_EQ(out.out, "!!! Error in 's' line 1\n!!! alpha beta\n!!! ^__\n!!! First\n");
}

TEST(ScriptErrors, BinaryReport)
{
    uint64_t cells[4] = {};
    ParseErrorRecord err;
    err.set(parseTypeMismatch, nullptr, reinterpret_cast<const char*>(&cells[2]));
    CaptureStream out;
    EXPECT_TRUE(reportBinaryError(out, err));
    char address[32];
    std::snprintf(address, sizeof address, "%llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&cells[2])));
    EXPECT_EQ(out.out, std::string("!!! Error in binary script\n!!! Address = ") + address +
                           "\n!!! Type mismatch\n");

    ParseErrorRecord noPos;
    noPos.set(parseCustom, "Broken cell", nullptr);
    CaptureStream out2;
    EXPECT_TRUE(reportBinaryError(out2, noPos));
    EXPECT_EQ(out2.out, "!!! Error in binary script\n!!! Broken cell\n");
}

}  // namespace
