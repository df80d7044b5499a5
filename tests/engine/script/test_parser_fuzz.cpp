// Random and truncated text through both text readers, directly and through
// the parser: every input ends with a result, never a crash (run under ASan).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/stream.h"
#include "engine/script/reader_quicktext.h"
#include "script_test_support.h"

namespace {

const char* const kSample =
    "echo 'a''b'; num -1.5e3, ; vec (1 2 3);\n"
    "{ echo \"x\"; { vec (1,2); } } /* block */ num 2; // line\n"
    "rem rest ( of ' line\n"
    "vec <90,0,0>*(1,2,3); axes((1,0,0),(0,1,0),(0,0,1)) (1,2,3)@<> [3] end;";

// Every reader operation on the text, a few times over.
void exerciseReader(ParserInterface& r, const std::string& text, const KeywordNames* keywords)
{
    r.startAt(text.c_str());
    char name[ParserInterface::nameBufferSize];
    for (int round = 0; round < 40 && *r.cursor(); ++round) {
        const char* before = r.cursor();
        double d;
        Zorv::Vector v;
        Zorv::Axes a;
        Zorv::CoordSys c;
        OwnedString s;
        switch (round % 12) {
        case 0: r.readDouble(d); break;
        case 1: r.readVector(v, 3); break;
        case 2: r.readAxes(a); break;
        case 3: r.readCoordSys(c); break;
        case 4: r.readString(s); break;
        case 5: r.readName(name); break;
        case 6: r.readKeyword(keywords); break;
        case 7: r.readBlock(round % 3); break;
        case 8: r.peekListMarker(round % 3); break;
        case 9: r.atStatementEnd(true); break;
        case 10: r.skipRestOfLine(); break;
        case 11: r.readSymbol(); break;
        }
        // Whatever happened, the cursor stays inside the text.
        ASSERT_GE(r.cursor(), text.c_str());
        ASSERT_LE(r.cursor(), text.c_str() + text.size());
        if (r.cursor() == before) r.setCursor(before + 1);
        if (!r.isOk()) r.clearError();
    }
}

std::vector<std::string> inputs()
{
    std::vector<std::string> out;
    const std::string sample(kSample);
    // Every truncation of the sample.
    for (size_t n = 0; n <= sample.size(); ++n) out.push_back(sample.substr(0, n));
    std::mt19937 rng(12345);
    // Random bytes, biased towards the syntax characters.
    const std::string syntax = "(){}<>[];,@*'\"/ \n\t-.e0123456789abcxyz";
    for (int i = 0; i < 600; ++i) {
        std::string s;
        size_t len = rng() % 80;
        for (size_t k = 0; k < len; ++k) {
            char ch = (rng() % 4) ? syntax[rng() % syntax.size()] : static_cast<char>(1 + rng() % 255);
            s.push_back(ch);
        }
        out.push_back(s);
    }
    // Mutations of the sample.
    for (int i = 0; i < 400; ++i) {
        std::string s = sample;
        for (int k = 0; k < 4; ++k) s[rng() % s.size()] = syntax[rng() % syntax.size()];
        out.push_back(s);
    }
    return out;
}

TEST(ParserFuzz, ReadersSurviveAnyText)
{
    TestCommands commands;
    for (const auto& text : inputs()) {
        ParserDtQuickTextExt quick;
        exerciseReader(quick, text, commands.commandNames());
    }
}

TEST(ParserFuzz, ParserSurvivesAnyTextAndStream)
{
    TestHost host;
    TestCommands commands;
    ZorvScriptParser parser(&host);
    parser.setDispatcher(&commands);
    for (const auto& text : inputs()) {
        for (int32_t mode : {parseModeExprText, parseModeQuickText}) {
            int32_t result = parser.parseBuffer(text.c_str(), "fuzz", mode);
            ASSERT_TRUE(result == 0 || result == 1) << text;
            cext_text_string src(text.c_str());
            result = parser.parseStream(&src, "fuzz", mode);
            ASSERT_TRUE(result == 0 || result == 1) << text;
        }
        host.log.lines.clear();
    }
    EXPECT_EQ(0, parser.sectionDepth());
}

// Seeded scripts that switch readers ("parseMode 1" / "parseMode 0") between
// statements of both syntaxes, blank lines and comments. Read from a stream,
// each statement is gathered into a buffer of its own, which the reader the
// switch hands over to must read, not the buffer of the statement before: the
// same script read as one text is the oracle for what runs, and for where an
// error is and what it says.
TEST(ParserFuzz, StreamReadsAsTheWholeTextAcrossReaderSwitches)
{
    static const char* const pieces[] = {
        "parseMode 1;", "parseMode 0;", "echo 'a';", "echo \"CANARY\";", "echo 1+1;", "num 1.5;", "num -2e1;",
        "vec (1,2,3);", "vec (1 2 3);", "{ num 7; }", "// note", "/* c */", "", "", ";",
        "vec <1>;"};
    std::mt19937 rng(20261218);
    int switched = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = 2 + static_cast<int>(rng() % 9);
        for (int k = 0; k < n; ++k) {
            const char* piece = pieces[rng() % (sizeof pieces / sizeof *pieces)];
            if (k == 0 || rng() % 3 == 0) piece = rng() % 2 ? "parseMode 1;" : "parseMode 0;";
            text += piece;
            text += rng() % 3 ? "\n" : rng() % 2 ? "\n\n" : " ";
        }
        if (text.find("parseMode 1;") != std::string::npos) ++switched;
        struct Run {
            int32_t result;
            std::vector<std::string> ran, log;
            std::vector<double> numbers;
        };
        auto run = [&](bool stream) {
            TestHost host;
            TestCommands commands;
            ZorvScriptParser parser(&host);
            parser.setDispatcher(&commands);
            Run out;
            if (stream) {
                cext_text_string src(text.c_str());
                out.result = parser.parseStream(&src, "gen", parseModeExprText);
            } else {
                out.result = parser.parseBuffer(text.c_str(), "gen", parseModeExprText);
            }
            out.ran = commands.ran;
            out.numbers = commands.numbers;
            // A report's place ("Error in 'gen' line N") and message; the
            // quoted text around the caret is the statement's own buffer
            // when read from a stream.
            for (size_t i = 0; i < host.log.lines.size(); ++i) {
                const std::string& line = host.log.lines[i];
                if (line.rfind("!!! Error in ", 0) == 0 || i + 1 == host.log.lines.size() ||
                    host.log.lines[i + 1].rfind("!!! Error in ", 0) == 0)
                    out.log.push_back(line);
            }
            return out;
        };
        const Run whole = run(false), streamed = run(true);
        SCOPED_TRACE("round " + std::to_string(round) + ":\n" + text);
        ASSERT_EQ(whole.result, streamed.result);
        ASSERT_EQ(whole.ran, streamed.ran);
        ASSERT_EQ(whole.numbers, streamed.numbers);
        ASSERT_EQ(whole.log, streamed.log);
    }
    EXPECT_GT(switched, 200);
}

}  // namespace
