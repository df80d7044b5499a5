// The help and HTML writers of the prototypers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/script/helpgen.h"
#include "engine/script/keywordlists.h"
#include "tests/engine/script/proto_test_commands.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/toolcheck.h"

namespace {

// Runs generatePrototypes over a small command set and checks the lines it writes. Tests go
// through generate, which empties the recorder, runs the writer and returns a copy of the lines;
// mode 0 gives console text and mode 1 gives HTML. The number picks one command, and the tests
// that want whole listings pass -1. HTML is checked by searching for fragments, and htmlProblems
// passes complete output to xmllint.
struct HelpFixture : ::testing::Test {
    TestHost host;
    // Members are built in declaration order, so host must stay above the parser that takes its
    // address.
    ZorvScriptParser parser{&host};
    ProtoTestCommands commands;
    LineRecorder out;

    void SetUp() override
    {
        parser.setDispatcher(&commands);
        out.retain();
    }
    std::vector<std::string> generate(int32_t mode, uint32_t flags, int32_t number)
    {
        out.lines.clear();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(generatePrototypes(parser, out, mode, flags, number));
        return out.lines;
    }
};

// xmllint's complaints about an HTML text; empty when it is accepted.
std::string htmlProblems(const std::vector<std::string>& lines)
{
    char path[] = "/tmp/zorv_helpgen_XXXXXX";
    // mkstemp overwrites the X's in place, so path has to be a writable array.
    int fd = mkstemp(path);
    if (fd < 0) return "no temporary file";
    {
        // The inner scope closes the stream, which flushes the text to disk before xmllint opens
        // the file.
        std::ofstream f(path);
        for (const auto& l : lines) f << l << "\n";
    }
    // popen reads standard output only, so the error stream, where xmllint complains, is joined to
    // it; --noout keeps the parsed page out of the result.
    std::string cmd = std::string("xmllint --html --noout ") + path + " 2>&1";
    std::string result;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) result += buf;
        // A failing exit without text must not look like acceptance, since callers take an empty
        // result as success.
        if (pclose(p) != 0 && result.empty()) result = "xmllint failed";
    } else {
        result = "xmllint did not start";
    }
    std::remove(path);
    close(fd);
    return result;
}

}  // namespace

TEST_F(HelpFixture, ConsoleHelpWritesVariantsWithDotsAndDescriptions)
{
    const std::vector<std::string> expected = {
        "--- pick alpha;", "   First letter", "    .... beta,<int> count=3;", "   Second letter",
        "    .... gamma;",  " Picks one",
    };
    EXPECT_EQ(generate(0, 0, 2), expected);
    EXPECT_EQ(generate(0, 0, 6),
              (std::vector<std::string>{"--- shapes <double> size,<stringable> s2,<axes> a3[;]<double> scale<&>;"}));
}

TEST_F(HelpFixture, DescriptionSectionsAndSeeLinks)
{
    const std::vector<std::string> expected = {
        "--- block {code};", " Runs a block.", " Example:", "  block { echo \"x\"; }", " See:",
        "  about ",          "**! Missing 'see:' link",
    };
    EXPECT_EQ(generate(0, 0, 8), expected);
}

TEST_F(HelpFixture, UnavailableCommandIsANote)
{
    EXPECT_EQ(generate(0, 0, 7), (std::vector<std::string>{"**! Command 'gone' unavailable"}));
}

TEST_F(HelpFixture, KeywordListingsStartWithTheCommandList)
{
    std::vector<std::string> lines = generate(0, 1 | 2, -1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "*** Zorv script keywords list:");
    EXPECT_EQ(lines[1], "*** 'cmd' keywords");
    // The number is the keyword's id, not its place: id 40 comes first because the listing is
    // ordered by word.
    EXPECT_EQ(lines[2], "    about=40");   // sorted: "about" first
    lines = generate(1, 1, -1);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "<html>");
    EXPECT_EQ(lines[4], "<a name='cmd'></a>");
}

TEST_F(HelpFixture, HtmlPageCellsAndDescriptionRows)
{
    const std::vector<std::string> lines = generate(1, 8, 2);
    std::string all;
    // Joining the lines with breaks lets one search cover neighbouring lines as well as their
    // order.
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("<a name='pick'></a><h2>pick</h2>\n<table>\n<tr>\n<td><code><font color='blue'><b>pick</b></font>&nbsp;\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("<font color='gray'>choice:</font><font color='blue'>beta</font>,"), std::string::npos) << all;
    EXPECT_NE(all.find("&lt;<i>int</i>&gt;&nbsp;<b>count</b>=<font color='maroon'>3</font>;"), std::string::npos) << all;
    // The second variant's command cell is empty; its help row starts at the keyword.
    EXPECT_NE(all.find("<td><code></code></td>"), std::string::npos) << all;
    EXPECT_NE(all.find("<td></td>\n<td colspan='2'>&nbsp;&nbsp;Second letter<br/>"), std::string::npos) << all;
}

TEST_F(HelpFixture, HtmlOutputIsAcceptedByAnHtmlParser)
{
    ASSERT_TRUE(toolcheck::have({"xmllint"}));
    const uint32_t flagSets[] = {0, 2 | 8, 4, 4 | 2 | 8, 1, 1 | 4};
    for (uint32_t flags : flagSets) {
        SCOPED_TRACE(flags);
        std::vector<std::string> lines = generate(1, flags, -1);
        // Empty output must stop here, or there would be no page for xmllint to judge.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(htmlProblems(lines), "");
    }
}
