// Command-context argument helpers: messages, colours, brace lists.
#include <gtest/gtest.h>

#include <string>

#include "engine/script/argreaders.h"
#include "engine/script/scriptparser.h"
#include "script_test_support.h"

namespace {

// One command "probe" whose handler is the test's lambda.
class Probe : public ScriptCommandDispatcher {
public:
    // The name count of 1 leaves out the closing nullptr. The list keeps a pointer to the index
    // member, so both must live as long as the probe.
    Probe() { index.build(names, nullptr, "cmd", 1, true, false), list = {names, 1, &index}; }
    const KeywordNames* commandNames() override { return &list; }
    int32_t runCommand(ZorvScriptParser& p, int32_t) override { return handler(p); }
    // A plain function pointer accepts lambdas without captures only, and runCommand calls it
    // unchecked, so a test must set it before its first run.
    int32_t (*handler)(ZorvScriptParser&) = nullptr;
    const char* names[2] = {"probe", nullptr};
    NameIndex index;
    KeywordNames list{};
};

// Handlers cannot capture locals, so they pass results to the test bodies through these globals.
float rgba[4];
int32_t listCount;

struct ArgFixture : ::testing::Test {
    // The retain here pairs with the release in the destructor body, which runs while host and
    // probe, whose addresses the parser was given, still exist.
    ArgFixture() : parser(new ZorvScriptParser(&host)) { parser->retain(), parser->setDispatcher(&probe); }
    ~ArgFixture() override { parser->release(); }
    int32_t run(const char* text) { return parser->parseBuffer(text, "t", parseModeExprText); }
    TestHost host;
    Probe probe;
    ZorvScriptParser* parser;
};

TEST_F(ArgFixture, ColoursByComponentCount)
{
    // The comma operator drops the reader's own result and returns 1 as the command's code. That 1
    // is separate from the result of run, which is 0 on success.
    probe.handler = [](ZorvScriptParser& p) { return p.readRgbaStore(rgba), 1; };
    // A single number fills red, green and blue, while alpha becomes 1: 0.5 gives (0.5, 0.5, 0.5,
    // 1).
    ASSERT_EQ(run("probe 0.5;"), 0) << host.log.all();
    EXPECT_EQ(rgba[0], 0.5f);
    EXPECT_EQ(rgba[2], 0.5f);
    EXPECT_EQ(rgba[3], 1.f);
    ASSERT_EQ(run("probe (1,2,3,4);"), 0);
    EXPECT_EQ(rgba[3], 4.f);
    EXPECT_EQ(run("probe (1,2);"), 1);
    EXPECT_NE(host.log.all().find("Vector of length 1, 3 or 4 required"), std::string::npos) << host.log.all();
}

TEST_F(ArgFixture, MessagesOfTheScalarReaders)
{
    const struct {
        int32_t (*handler)(ZorvScriptParser&);
        const char* script;
        const char* message;
    } cases[] = {
        {[](ZorvScriptParser& p) { return p.readNumber(), 1; }, "probe 'x';", "Number required"},
        {[](ZorvScriptParser& p) { OwnedString s; return p.readStringArg(s), 1; }, "probe 3;", "String required"},
        {[](ZorvScriptParser& p) { return p.readEnum(44, nullptr), 1; }, "probe bogus;", "Unknown enum string"},
        {[](ZorvScriptParser& p) { float v[3]; return p.readXyz(v), 1; }, "probe (1,2);", "Vector of length 3 required"},
        {[](ZorvScriptParser& p) { return p.currentArgSymbol(), 1; }, "probe nothing;", "Unknown symbol"},
        // A statement that ends one argument early names what is missing.
        {[](ZorvScriptParser& p) { float v[3]; double c[3]; return p.readXyz(v), p.readRgb(c), 1; }, "probe (2, 5, -3);",
         "Colour (r, g, b) required before the end of the statement: the statement ends one argument early"},
        {[](ZorvScriptParser& p) { float v[3]; return p.readXyz(v), 1; }, "probe ;",
         "Point or direction (x, y, z) required before the end of the statement"},
        {[](ZorvScriptParser& p) { return p.readNumber(), p.readNumber(), 1; }, "probe 1, ;",
         "Number required before the end of the statement"},
    };
    for (const auto& c : cases) {
        // Without this, a message left by an earlier case could satisfy the search below.
        host.log.lines.clear();
        probe.handler = c.handler;
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_NE(host.log.all().find(c.message), std::string::npos) << c.script << "\n" << host.log.all();
    }
}

TEST_F(ArgFixture, BraceListsCountItemsAndGroupEnds)
{
    probe.handler = [](ZorvScriptParser& p) { return listCount = p.readNumberList(true, false), 1; };
    // Items may be separated by a comma or just a blank. The inner semicolon closes a group after
    // two items, so itemEnds holds 2, while the closing brace adds no entry.
    ASSERT_EQ(run("probe {1, 2; 3 4};"), 0) << host.log.all();
    EXPECT_EQ(listCount, 4);
    ASSERT_EQ(parser->numbers.size(), 4u);
    EXPECT_EQ(parser->numbers[3], 4);
    ASSERT_EQ(parser->itemEnds.size(), 1u);
    EXPECT_EQ(parser->itemEnds[0], 2u);
    // A bare number counts as a list of one and replaces the earlier contents from index 0.
    ASSERT_EQ(run("probe 7;"), 0);
    EXPECT_EQ(listCount, 1);
    EXPECT_EQ(parser->numbers[0], 7);
}

}  // namespace
