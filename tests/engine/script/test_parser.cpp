// The script parser over quick text with a tiny command set: results, the
// statement loop, blocks, error reports, streams, modes and restarts.
#include <gtest/gtest.h>

#include <string>

#include "core/stream.h"
#include "script_test_support.h"

namespace {

struct ParserFixture : ::testing::Test {
    ParserFixture() : parser(&host) { parser.setDispatcher(&commands); }

    int32_t run(const char* text, const char* name = "test") { return parser.parseBuffer(text, name, parseModeQuickText); }

    TestHost host;
    TestCommands commands;
    ZorvScriptParser parser;
};

TEST_F(ParserFixture, EmptyTextParsesQuietly)
{
    for (const char* text : {"", "   \n\t", "// only a comment", ";;;", "/* c */"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(0, run(text));
        EXPECT_TRUE(host.log.lines.empty());
    }
    EXPECT_EQ(0, parser.parseBuffer(nullptr, nullptr, parseModeQuickText));
}

TEST_F(ParserFixture, StatementsRunUntilTheFirstError)
{
    EXPECT_EQ(1, run("echo 'a';\necho 'b';\n  bogus 'x';\necho 'c';"));
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo b"}), commands.ran);
    const std::vector<std::string> report = {
        "!!! Error in 'test' line 3",
        "!!!   bogus 'x';",
        "!!!   ^____",
        "!!! Unknown command",
    };
    EXPECT_EQ(report, host.log.lines);
}

TEST_F(ParserFixture, ErrorReportsTable)
{
    struct Case {
        const char* text;
        int32_t result;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The last statement needs its ";" too.
        {"echo 'a';\necho 'b'", 1,
         {"!!! Error in 'test' line 2", "!!! echo 'b'", "!!!      ^___",
          "!!! Unexpected character: missing ';' at the end of the statement"}},
        // Leftover arguments.
        {"num 1 2;", 1, {"!!! Error in 'test' line 1", "!!! num 1 2;", "!!!     ^__", "!!! Unexpected character"}},
        // The caret stands under the comment that is never closed.
        {"echo /* open", 1,
         {"!!! Error in 'test' line 1", "!!! echo /* open", "!!!      ^", "!!! Unexpected end of file"}},
        {"echo 'a';\n\n  /* open\nmore", 1,
         {"!!! Error in 'test' line 3", "!!!   /* open", "!!!   ^", "!!! Unexpected end of file"}},
        // A string argument that is no string.
        {"echo 5;", 1, {"!!! Error in 'test' line 1", "!!! echo 5;", "!!!      ^", "!!! Unexpected character"}},
        {"vec (1,2,3,4,5);", 1,
         {"!!! Error in 'test' line 1", "!!! vec (1,2,3,4,5);", "!!!              ^", "!!! Bad argument"}},
        // Tabs are echoed as single spaces so the caret stays in its column.
        {"\tbogus;", 1, {"!!! Error in 'test' line 1", "!!!  bogus;", "!!!  ^____", "!!! Unknown command"}},
        {"  123;", 1, {"!!! Error in 'test' line 1", "!!!   123;", "!!!   ^__", "!!! Unknown command"}},
        // An unclosed string is reported at its opening quote, on the line it starts.
        {"echo 'a';\necho 'open;\necho 'b';", 1,
         {"!!! Error in 'test' line 2", "!!! echo 'open;", "!!!      ^",
          "!!! Unexpected character: unclosed string starting here (no closing quote before the end of its line)"}},
        {"echo 'a';\necho 'open", 1,
         {"!!! Error in 'test' line 2", "!!! echo 'open", "!!!      ^",
          "!!! Unexpected end of file: unclosed string starting here (no closing quote)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host.log.lines.clear();
        EXPECT_EQ(c.result, run(c.text));
        EXPECT_EQ(c.lines, host.log.lines);
    }
}

// A script whose last statement lacks its ";" runs none of the statements
// after its last ";": the error comes before them, with or without a final
// line break or comment, in a buffer and in a stream. A text ending with a
// block's brace, a comment or blanks after its last ";" runs whole.
TEST_F(ParserFixture, ALastStatementWithoutItsSemicolonDoesNotRun)
{
    const std::vector<std::string> report = {"!!! Error in 'test' line 2", "!!! echo 'b'", "!!!      ^___",
                                             "!!! Unexpected character: missing ';' at the end of the statement"};
    const struct Case {
        const char* text;
        int32_t result;
        std::vector<std::string> ran;
        bool reported;   // the report above
    } cases[] = {
        {"echo 'a';\necho 'b'", 1, {"echo a"}, true},
        {"echo 'a';\necho 'b'\n", 1, {"echo a"}, true},
        {"echo 'a';\necho 'b' // the end\n\n", 1, {"echo a"}, true},
        {"echo 'a';\necho 'b'\t/* the end */", 1, {"echo a"}, true},
        // Nothing after the last ";" runs, a block before the open statement included.
        {"echo 'a'; { echo 'x'; } echo 'y'", 1, {"echo a"}, false},
        {"echo 'a';\n{ echo 'b'; }", 0, {"echo a", "echo b"}, false},
        {"echo 'a'; // the end", 0, {"echo a"}, false},
        {"echo 'a';\n/* the end */\n", 0, {"echo a"}, false},
        {"echo 'a;b'; echo \"c;\";", 0, {"echo a;b", "echo c;"}, false},
    };
    // The report, but for the echoed line's comment (a stream drops its text).
    auto expectReport = [&](std::vector<std::string> lines) {
        ASSERT_EQ(lines.size(), report.size());
        EXPECT_EQ(lines[1].rfind(report[1], 0), 0u) << lines[1];
        lines[1] = report[1];
        EXPECT_EQ(report, lines);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        commands.ran.clear();
        host.log.lines.clear();
        EXPECT_EQ(c.result, run(c.text));
        EXPECT_EQ(c.ran, commands.ran);
        if (c.reported) expectReport(host.log.lines);
        else if (c.result == 0) EXPECT_TRUE(host.log.lines.empty());
        else EXPECT_EQ(host.log.lines.back(), report.back());
        // Read statement by statement from a file, the same.
        commands.ran.clear();
        host.log.lines.clear();
        cext_text_string src(c.text);
        EXPECT_EQ(c.result, parser.parseStream(&src, "test", parseModeQuickText));
        EXPECT_EQ(c.ran, commands.ran);
        if (c.reported) expectReport(host.log.lines);
    }
}

TEST_F(ParserFixture, UnnamedScriptAndSilentError)
{
    EXPECT_EQ(1, parser.parseBuffer("bogus;", nullptr, parseModeQuickText));
    ASSERT_FALSE(host.log.lines.empty());
    EXPECT_EQ("!!! Error in '<unnamed script>' line 1", host.log.lines[0]);
}

TEST_F(ParserFixture, LiteralsReachTheCommands)
{
    EXPECT_EQ(0, run("num 1.5; num -2e1; vec (1 2 3); vec (4,5,6), ; echo \"x\"\"y\";"));
    EXPECT_EQ((std::vector<double>{1.5, -20}), commands.numbers);
    ASSERT_EQ(2u, commands.vectors.size());
    EXPECT_EQ(3, commands.vectors[0].count);
    EXPECT_DOUBLE_EQ(6, commands.vectors[1].v[2]);
    EXPECT_EQ((std::vector<std::string>{"echo x\"y"}), commands.ran);
}

TEST_F(ParserFixture, MissingNumberIsReported)
{
    // A separator alone is no number.
    EXPECT_EQ(1, run("num ,;"));
    EXPECT_EQ("!!! Number required", host.log.lines.back());
    EXPECT_TRUE(commands.numbers.empty());
}

TEST_F(ParserFixture, BlocksRunAsNestedSections)
{
    EXPECT_EQ(0, run("{ echo 'a'; { echo 'b'; } } echo 'c'; { } {echo 'd';};"));
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo b", "echo c", "echo d"}), commands.ran);
    EXPECT_TRUE(host.log.lines.empty());
    EXPECT_EQ(0, parser.sectionDepth());
}

TEST_F(ParserFixture, ErrorInsideBlockIsNested)
{
    EXPECT_EQ(1, run("echo 'a';\n{\n  bogus;\n}\necho 'b';"));
    EXPECT_EQ((std::vector<std::string>{"echo a"}), commands.ran);
    const std::string all = host.log.all();
    // The section reports the failure, the script reports the nested error.
    EXPECT_NE(std::string::npos, all.find("!!! Error in 'section' line 2"));
    EXPECT_NE(std::string::npos, all.find("!!! Unknown command"));
    EXPECT_NE(std::string::npos, all.find("!!! Nested error"));
}

// A failure deep in nested blocks: the innermost error in full, every block
// around it one line, and past the first few only a count and the last few.
TEST_F(ParserFixture, NestedFailureReportsEachLevelOnOneLine)
{
    const int32_t shown = ScriptLevelGuard::shownLevels, last = ScriptLevelGuard::lastLevels;
    for (int levels : {3, shown + last + 1, shown + last + 2, shown + last + 3, 100}) {
        SCOPED_TRACE(levels);
        host.log.lines.clear();
        std::string text = "echo 'a';\n";
        for (int i = 0; i < levels; ++i) text += "{ ";
        text += "bogus; ";
        for (int i = 0; i < levels; ++i) text += "} ";
        EXPECT_EQ(1, run(text.c_str()));
        const std::vector<std::string>& lines = host.log.lines;
        // Levels above the innermost: the blocks around it and the script.
        const int above = levels;
        // One left-out level is shown rather than counted.
        const int hidden = above > shown + last + 2 ? above - shown - last - 1 : 0;
        ASSERT_EQ(lines.size(), size_t(4 + above - hidden + (hidden ? 1 : 0))) << host.log.all();
        EXPECT_EQ(lines[0], "!!! Error in 'section' line 1");
        EXPECT_EQ(lines[3], "!!! Unknown command");
        for (size_t i = 4; i + 1 < lines.size(); ++i) {
            if (hidden && i == size_t(4 + shown)) {
                EXPECT_EQ(lines[i], "!!! ... " + std::to_string(hidden) + " more levels");
                continue;
            }
            EXPECT_EQ(lines[i].rfind("!!! Nested error in 'section' line 1: { ", 0), 0u) << lines[i];
            EXPECT_LE(lines[i].size(), 120u);
        }
        EXPECT_EQ(lines.back().rfind("!!! Nested error in 'test' line 2: { { {", 0), 0u) << lines.back();
    }
    // The next failure is a report of its own, in full.
    host.log.lines.clear();
    EXPECT_EQ(1, run("{ { bogus; } }"));
    EXPECT_EQ(host.log.lines.size(), 6u) << host.log.all();
    EXPECT_EQ(host.log.lines[3], "!!! Unknown command");
}

TEST_F(ParserFixture, DeepNestingFailsCleanly)
{
    for (int levels : {ZorvScriptParser::maxSectionDepth, ZorvScriptParser::maxSectionDepth + 1, 5000}) {
        SCOPED_TRACE(levels);
        host.log.lines.clear();
        commands.ran.clear();
        std::string text = std::string(levels, '{') + "echo 'x';" + std::string(levels, '}');
        int32_t result = run(text.c_str());
        if (levels <= ZorvScriptParser::maxSectionDepth) {
            EXPECT_EQ(0, result);
            EXPECT_EQ(1u, commands.ran.size());
        } else {
            EXPECT_EQ(1, result);
            EXPECT_TRUE(commands.ran.empty());
            EXPECT_NE(std::string::npos, host.log.all().find("!!! Blocks nested too deeply"));
        }
        EXPECT_EQ(0, parser.sectionDepth());
    }
}

TEST_F(ParserFixture, HandlerResults)
{
    // "end" stops the script without an error.
    EXPECT_EQ(0, run("echo 'a'; end; echo 'b';"));
    EXPECT_EQ((std::vector<std::string>{"echo a"}), commands.ran);
    // A comment command skips the rest of its line.
    commands.ran.clear();
    EXPECT_EQ(0, run("rem anything ( ' here\necho 'c';"));
    EXPECT_EQ((std::vector<std::string>{"echo c"}), commands.ran);
    // A failed nested parse is a nested error: one line naming the statement.
    EXPECT_EQ(1, run("nested;"));
    EXPECT_EQ("!!! Nested error in 'test' line 1: nested;", host.log.lines.back());
}

TEST_F(ParserFixture, DeprecatedNamesAreSkipped)
{
    EXPECT_EQ(0, run("OLDECHO whatever 'it was';\necho 'a';"));
    EXPECT_EQ((std::vector<int32_t>{1}), commands.deprecated);
    EXPECT_EQ((std::vector<std::string>{"echo a"}), commands.ran);
}

TEST_F(ParserFixture, InterruptEndsTheWholeParse)
{
    // At the top level: the parse stops, says so once and fails, so that a
    // host does not take an interrupted script for a finished one.
    host.log.interruptAfter = 1;
    EXPECT_EQ(1, run("echo 'a'; echo 'b'; echo 'c';"));
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo b"}), commands.ran);
    EXPECT_EQ((std::vector<std::string>{"!!! Script parsing interrupted by user."}), host.log.lines);

    // Inside a block: the request is taken there once, and still ends the
    // statements around the block; a restart asked for before is dropped.
    commands.ran.clear();
    host.log.lines.clear();
    host.log.polls = 0;
    host.log.interruptAfter = 2;
    EXPECT_EQ(1, run("restart 'x'; { echo 'a'; echo 'b'; echo 'c'; } echo 'd';"));
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo b"}), commands.ran);
    EXPECT_EQ((std::vector<std::string>{"!!! Script parsing interrupted by user."}), host.log.lines);
    EXPECT_EQ("", host.respawned);

    // The next parse starts afresh.
    commands.ran.clear();
    host.log.lines.clear();
    EXPECT_EQ(0, run("echo 'e';"));
    EXPECT_EQ((std::vector<std::string>{"echo e"}), commands.ran);
}

TEST_F(ParserFixture, RespawnOnlyAfterSuccess)
{
    EXPECT_EQ(0, run("restart '-threads 2';"));
    EXPECT_EQ("-threads 2", host.respawned);
    EXPECT_EQ(3, host.respawnMode);
    EXPECT_FALSE(parser.hasRespawnRequest());
    host.respawned.clear();
    EXPECT_EQ(1, run("restart 'x'; bogus;"));
    EXPECT_EQ("", host.respawned);
    // The failed parse dropped its request: a later good one does not restart.
    host.respawnMode = -1;
    EXPECT_EQ(0, run("echo 'a';"));
    EXPECT_EQ(-1, host.respawnMode);
    // An empty command line is still a restart (the console then starts).
    EXPECT_EQ(0, run("restart '';"));
    EXPECT_EQ(3, host.respawnMode);
    EXPECT_FALSE(parser.hasRespawnRequest());
}

TEST_F(ParserFixture, DebugTracePrintsStatements)
{
    host.debug = 0x40000;
    EXPECT_EQ(0, run("echo   'a';\nend;"));
    EXPECT_EQ((std::vector<std::string>{"DBG parse=echo   'a';", "DBG parse=end; // result=-2"}), host.log.lines);
}

// A break comes while a statement of megabytes is gathered from a stream,
// before it runs: an echo of a 3 MiB text, with the console's request at the
// first poll, runs nothing (without a poll in the gathering it ran first).
TEST_F(ParserFixture, ABreakEndsTheGatheringOfALongStatement)
{
    const std::string text = "echo '" + std::string(size_t(3) << 20, 'x') + "';\necho 'after';\n";
    cext_text_string src(text.c_str());
    host.log.interruptAfter = 0;
    EXPECT_EQ(1, parser.parseStream(&src, "file.zs", parseModeQuickText));
    EXPECT_TRUE(commands.ran.empty()) << commands.ran.size();
    EXPECT_EQ(1, host.log.polls);
    EXPECT_EQ((std::vector<std::string>{"!!! Script parsing interrupted by user."}), host.log.lines);
}

TEST_F(ParserFixture, StreamReportsLinesFromItsStart)
{
    cext_text_string src("echo 'a';\n// comment ;\necho 'b'; echo\n 'c';\n\n  bogus;\necho 'd';\n");
    EXPECT_EQ(1, parser.parseStream(&src, "file.zs", parseModeQuickText));
    EXPECT_EQ((std::vector<std::string>{"echo a", "echo b", "echo c"}), commands.ran);
    ASSERT_EQ(4u, host.log.lines.size());
    EXPECT_EQ("!!! Error in 'file.zs' line 6", host.log.lines[0]);
    EXPECT_EQ("!!!   bogus;", host.log.lines[1]);
    EXPECT_EQ("!!! Unknown command", host.log.lines[3]);

    commands.ran.clear();
    host.log.lines.clear();
    cext_text_string good("echo 'x'; { echo 'y'; }\necho 'z';");
    EXPECT_EQ(0, parser.parseStream(&good, "good", parseModeQuickText));
    EXPECT_EQ((std::vector<std::string>{"echo x", "echo y", "echo z"}), commands.ran);
    EXPECT_TRUE(host.log.lines.empty());
}

// A NUL byte read from a script file is an error with its line: the text of a
// statement ends at a NUL, so the statement it was in (or the next one, when
// it stands alone on a line) would otherwise be lost without a word.
TEST_F(ParserFixture, ANulByteInAStreamIsAnErrorWithItsLine)
{
    struct Case {
        std::string text;
        std::vector<std::string> ran;
        const char* line;
    };
    const Case cases[] = {
        {std::string("echo 'a';\n\0\necho 'b';\n", 22), {"echo a"}, "!!! Error in 'file.zs' line 2"},
        {std::string("echo 'a';\necho\0 'b';\necho 'c';\n", 31), {"echo a"}, "!!! Error in 'file.zs' line 2"},
        {std::string("echo 'a';\n\n\necho 'b\0';\n", 23), {"echo a"}, "!!! Error in 'file.zs' line 4"},
        {std::string("\0echo 'a';\n", 11), {}, "!!! Error in 'file.zs' line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        commands.ran.clear();
        host.log.lines.clear();
        cext_ram src(const_cast<char*>(c.text.data()), c.text.size());
        EXPECT_EQ(1, parser.parseStream(&src, "file.zs", parseModeQuickText));
        EXPECT_EQ(c.ran, commands.ran);
        ASSERT_FALSE(host.log.lines.empty());
        EXPECT_EQ(c.line, host.log.lines[0]);
        EXPECT_EQ("!!! NUL character (byte 0) in the script", host.log.lines.back());
    }
}

TEST_F(ParserFixture, UnknownModesFailAndStreamsAreTextOnly)
{
    EXPECT_EQ(1, parser.parseBuffer("anything", "bin", 7));
    EXPECT_EQ(1, parser.parse("anything", "bin", -1));
    EXPECT_NE(std::string::npos, host.log.all().find("!!! Unsupported parse mode 7"));
    EXPECT_NE(std::string::npos, host.log.all().find("!!! Unsupported parse mode -1"));
    // The binary reader gathers no statements from a text stream.
    cext_text_string src("echo 'a';");
    EXPECT_EQ(0, parser.parseStream(&src, "bin", parseModeBinary));
    EXPECT_TRUE(commands.ran.empty());
}

TEST_F(ParserFixture, ReadersSwitchAndReset)
{
    EXPECT_EQ(parser.reader(parseModeExprText), parser.currentReader());
    EXPECT_EQ(parser.reader(parseModeExprText), parser.expressionReader());
    run("echo 'a';");
    EXPECT_EQ(parser.reader(parseModeQuickText), parser.currentReader());
    const char* at = parser.currentReader()->cursor();
    parser.switchReader(parseModeExprText);
    EXPECT_EQ(parser.reader(parseModeExprText), parser.currentReader());
    EXPECT_EQ(at, parser.currentReader()->cursor());
    parser.switchReader(9);
    EXPECT_EQ(parser.reader(parseModeExprText), parser.currentReader());

    auto* symbol = new ScriptSymbol();
    host.globals.add("thing", symbol);
    EXPECT_EQ(symbol, parser.findByPath("thing"));
    parser.reset();
    EXPECT_EQ(nullptr, parser.findByPath("thing"));
    EXPECT_EQ(parser.reader(parseModeExprText), parser.currentReader());
    EXPECT_EQ(0, run("echo 'b';"));
}

TEST_F(ParserFixture, ErrorHelpersFollowFirstWins)
{
    parser.selectReader(parseModeQuickText);
    parser.currentReader()->startAt("x");
    parser.reportError("first");
    parser.reportErrorCode(parseTypeMismatch);
    EXPECT_EQ(parseCustom, parser.currentReader()->error().code);
    EXPECT_STREQ("first", parser.currentReader()->error().message.c_str());
    parser.setNestedError();
    EXPECT_EQ(parseNestedError, parser.currentReader()->error().code);
    parser.clearError();
    EXPECT_TRUE(parser.isOk());
    EXPECT_TRUE(parser.isExecuting());
    parser.executeFlag = 0;
    EXPECT_FALSE(parser.isExecuting());
}

}  // namespace
