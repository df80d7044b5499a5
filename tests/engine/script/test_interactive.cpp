// The console mode through a real engine instance and the real command set;
// the lines come from a scripted stream, never from the process's stdin.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/commandtable.h"
#include "core/module.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/enginemodules.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"
#include "tests/engine/engine_modules_env.h"

namespace {

// A console whose input is a list of lines; a line marked "interrupted" comes
// with a one-shot interrupt, as a Ctrl+C typed while it was entered.
class ScriptedConsole : public PGTextStreamBuffer {
public:
    struct Input {
        std::string text;
        bool interrupted;
    };

    ScriptedConsole() : PGTextStreamBuffer(nullptr) {}
    ~ScriptedConsole() override { flushPending(); }

    bool readLine(OwnedString& out, const char* prompt) override
    {
        prompts.emplace_back(prompt ? prompt : "<null>");
        if (next >= input.size()) return false;
        const Input& line = input[next++];
        out.assign(line.text.c_str());
        if (line.interrupted) setInterrupt(1);
        return true;
    }
    void newLineOut(const char* text) override
    {
        if (*text) lines.emplace_back(text);
    }

    void type(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts) input.push_back({t, false});
    }
    bool has(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int count(const std::string& part) const
    {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::string all() const
    {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    std::vector<Input> input;
    size_t next = 0;
    std::vector<std::string> prompts;
    std::vector<std::string> lines;
};

struct Interactive : ::testing::Test {
    PTBase texts{nullptr};
    ScriptedConsole console;
    zinstance* inst = nullptr;

    void SetUp() override
    {
        texts.retain();
        console.retain();
        inst = new zinstance(nullptr, &texts, &console, nullptr, nullptr, nullptr);
        inst->reset(1);
    }
    void TearDown() override { delete inst; }
};

}  // namespace

TEST_F(Interactive, LinesWithoutSemicolonEchoTheirValues)
{
    console.type({"1+2", "  1+2;  ", "1; 2*3", "var a = 5;", "a*2", "", "   "});
    EXPECT_EQ(inst->interactive(), 6);   // 1+2, 1+2, 1, 2*3, var, a*2
    EXPECT_TRUE(console.has("    1+2; = 3;")) << console.all();
    EXPECT_TRUE(console.has("    1; 2*3; = 1;6;")) << console.all();
    EXPECT_TRUE(console.has("    a*2; = 10;")) << console.all();
    // A line typed with its ";" runs silently, and so does a declaration.
    EXPECT_EQ(console.count(" = "), 3) << console.all();
    // Blank lines are no statements and no errors.
    EXPECT_EQ(console.count("!!! "), 0) << console.all();
    // Every line was asked for with the prompt; then the input ended.
    ASSERT_EQ(console.prompts.size(), 8u);
    // The parser works in the scene's default group, which has no name.
    EXPECT_EQ(console.prompts[0], "Z:<unnamed object group>:>");
}

TEST_F(Interactive, AnErrorIsReportedUnderItsNameAndTheLoopGoesOn)
{
    console.type({"bogusCommand 1", "1+", "4"});
    EXPECT_EQ(inst->interactive(), 1);
    EXPECT_TRUE(console.has("!!! Error in 'Interactive' line 1")) << console.all();
    EXPECT_TRUE(console.has("!!! bogusCommand 1;")) << console.all();
    // An unknown word is read as an expression, whose name is unknown.
    EXPECT_TRUE(console.has("!!! Unknown symbol 'bogusCommand'")) << console.all();
    EXPECT_EQ(console.count("!!! Error in 'Interactive'"), 2) << console.all();
    // A failing line echoes nothing; the error is cleared for the next line.
    EXPECT_EQ(console.count("1+; ="), 0) << console.all();
    EXPECT_TRUE(console.has("    4; = 4;")) << console.all();
}

TEST_F(Interactive, EndLeavesTheLoopAndCountsAsAStatement)
{
    console.type({"var b = 2;", "b", "end;", "7"});
    EXPECT_EQ(inst->interactive(), 3);
    EXPECT_TRUE(console.has("    b; = 2;")) << console.all();
    EXPECT_EQ(console.next, 3u);   // the line after "end" is never read
    EXPECT_FALSE(console.has("    7; = 7;")) << console.all();

    // Statements after "end" on the same line do not run.
    console.lines.clear();
    console.input.clear();
    console.next = 0;
    console.type({"end; 8", "9"});
    EXPECT_EQ(inst->interactive(), 1);
    EXPECT_TRUE(console.lines.empty()) << console.all();
}

TEST_F(Interactive, AnInterruptedLineIsIgnored)
{
    console.input = {{"var c = 1;", false}, {"c = 99;", true}, {"c", false}};
    EXPECT_EQ(inst->interactive(), 2);
    EXPECT_TRUE(console.has("    c; = 1;")) << console.all();
}

TEST_F(Interactive, WithoutLineInputNothingRuns)
{
    // The input ends at once: below 1, so the command line says so.
    EXPECT_LT(inst->interactive(), 1);
    // Lines that run nothing still show that input is there.
    console.type({"", "// a comment"});
    EXPECT_EQ(inst->interactive(), 1);
    EXPECT_EQ(console.count("!!! "), 0) << console.all();

    // A stream that reads no lines at all (the null stream).
    PGTextStream* nothing = texts.createNullStream();
    nothing->retain();
    zinstance quiet(nullptr, &texts, nothing, nullptr, nullptr, nullptr);
    quiet.reset(1);
    EXPECT_LT(quiet.interactive(), 1);
    nothing->release();
}

TEST_F(Interactive, TheLoopAnswersHowItWasLeftAndRestoresTheReader)
{
    ZorvScriptParser parser(inst->parserHost());
    installCommandSet(parser);
    parser.selectReader(parseModeQuickText);
    ParserInterface* before = parser.currentReader();
    const char* text = "rest of a script";
    before->setCursor(text);

    console.type({"2", "end"});
    int32_t statements = -1, lines = -1;
    EXPECT_TRUE(parser.interactiveLoop(nullptr, &statements, &lines));
    EXPECT_EQ(statements, 2);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(parser.currentReader(), before);
    EXPECT_EQ(before->cursor(), text);
    EXPECT_EQ(console.prompts[0], "");   // no prompt builder: an empty prompt

    console.type({"3"});
    EXPECT_FALSE(parser.interactiveLoop());   // the input ended
    EXPECT_TRUE(console.has("    3; = 3;")) << console.all();
}

TEST_F(Interactive, CommandLineWithoutArgumentsRunsTheConsole)
{
    console.type({"6*7"});
    char program[] = "zorv";
    char* argv[] = {program};
    EXPECT_EQ(processCommandLine(*inst, 1, argv), 0);
    EXPECT_TRUE(console.has("    Starting interactive mode. Type 'help' for help.")) << console.all();
    EXPECT_TRUE(console.has("    6*7; = 42;")) << console.all();
    EXPECT_FALSE(console.has("**! Interactive mode not supported")) << console.all();
}

TEST(InteractiveConsole, TheConsoleStreamOverFilesPromptsAndEchoes)
{
    char input[] = "1+2\n  end  \n4\n";
    FILE* in = fmemopen(input, sizeof input - 1, "r");
    FILE* out = std::tmpfile();
    ASSERT_TRUE(in && out);
    {
        PTBase texts(nullptr);
        texts.retain();
        auto* console = new PGStdioStream(&texts, in, out);
        console->retain();
        zinstance inst(nullptr, &texts, console, nullptr, nullptr, nullptr);
        inst.reset(1);
        EXPECT_EQ(inst.interactive(), 2);
        console->release();
    }
    std::rewind(out);
    std::string shown;
    for (int c; (c = std::fgetc(out)) != EOF;) shown += static_cast<char>(c);
    std::fclose(out);
    std::fclose(in);
    // Off a terminal each read shows the prompt after any pending text; the
    // typed line is not shown there, so the echo starts a line of its own
    // instead of gluing onto the prompt. Nothing is redrawn.
    EXPECT_EQ(shown, "Z:<unnamed object group>:>\n    1+2; = 3;\nZ:<unnamed object group>:>\n") << shown;
}
