// The client-source writer (mode 2 of "commandsProtos") on stand-in
// handlers and on the real command set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/commandtable.h"
#include "engine/script/cppgen.h"
#include "engine/script/keywordlists.h"
#include "engine/script/textscanner.h"
#include "tests/engine/script/script_test_support.h"

namespace {

// One optional string.
int32_t optionalString(ZorvScriptParser& p, int32_t)
{
    OwnedString s;
    // The check before the read makes the argument optional, so the writer finds two ways to call
    // the command: echo0 without text and echo1 or echo1u with it.
    if (p.hasMoreArgs()) p.readNamedString(s, "text");
    return commandDone;
}

// A number followed by a statement block. CodeBlockGivesNoWrapper relies on the block to make the
// writer leave the command out.
int32_t codeBlock(ZorvScriptParser& p, int32_t)
{
    p.readNumber();
    p.currentReader()->readBlock(blockStatements);
    return commandDone;
}

// A number (the statement may end after it), a second number, a keyword of
// two, and an optional third number: the second variant differs from the
// first at its fourth record.
const char* const kPickNames[] = {"gamma", "alpha", nullptr};
// Keeps the keyword index and the list that refers to it in one object. The list holds the address
// of its sibling member, so a copied PickList would still point at the index of the original.
struct PickList {
    PickList()
    {
        index.build(kPickNames, nullptr, "pick", 1, true, false);
        // The count is 2 because the closing nullptr is not a keyword.
        list = {kPickNames, 2, &index};
    }
    NameIndex index;
    KeywordNames list{};
};

int32_t lateVariants(ZorvScriptParser& p, int32_t)
{
    // Static, so the index is built once, on the first call, and the address given to readEnumIn
    // stays valid after the handler returns.
    static PickList pick;
    p.readNumber();
    // This early return is what gives clear1, the wrapper that takes just the first number.
    if (!p.hasMoreArgs()) return commandDone;
    p.readNumber();
    // Each keyword becomes a variant with its own wrapper names. They come out with alpha before
    // gamma, although the array lists gamma first.
    p.readEnumIn(&pick.list, nullptr);
    // Splits both keyword variants again, into clear2_ without this number and clear3_ with it.
    if (p.hasMoreArgs()) p.readNumber();
    return commandDone;
}

// One number per type hint.
int32_t hintedNumbers(ZorvScriptParser& p, int32_t)
{
    // Each pair is an argument name and its type hint. The hint picks the C++ type: uint and id
    // give size_t, bool gives bool, int gives int, and xyz on a single number leaves it a double.
    const char* const hints[][2] = {{"count", "uint"}, {"key", "id"}, {"on", "bool"}, {"n", "int"}, {"p", "xyz"}};
    for (const auto& h : hints) {
        p.readNumber();
        // The descriptions have to follow the read, as they apply to the argument just read: slot
        // 0 takes the name and slot 1 the type hint.
        p.describeArg(0, h[0]);
        p.describeArg(1, h[1]);
    }
    return commandDone;
}

// Lists, with and without a single value allowed in place of the list.
int32_t lists(ZorvScriptParser& p, int32_t)
{
    // This call differs from the two below in its first flag, yet its wrapper parameter has the
    // same shape, a const reference to a VarLen type.
    p.readNumberList(true, false);
    p.describeArg(0, "numbers");
    p.readObjectList(false, false);
    p.describeArg(0, "objects");
    p.readVectorList(false, false);
    p.describeArg(0, "colors");
    return commandDone;
}

// Sets up a parser, command set and line recorder afresh for each test, so replaced handlers do
// not carry over. The host is declared before the parser, which takes its address on construction.
struct CppGen : ::testing::Test {
    TestHost host;
    ZorvScriptParser parser{&host};
    // Rows that SetUp does not replace keep their own handlers. The tests of commands 9 and 40 and
    // of the whole listing depend on that.
    ZorvCommandSet commands;
    LineRecorder out;

    void SetUp() override
    {
        parser.setDispatcher(&commands);
        out.retain();
        // setHandler refuses a number that has no command, and a fatal failure in SetUp keeps the
        // test body from running with a handler missing.
        ASSERT_TRUE(commands.setHandler(5, optionalString));    // "echo"
        ASSERT_TRUE(commands.setHandler(41, codeBlock));        // "parse"
        ASSERT_TRUE(commands.setHandler(52, lateVariants));     // "clear"
        ASSERT_TRUE(commands.setHandler(53, hintedNumbers));    // "objectInfo"
        ASSERT_TRUE(commands.setHandler(113, lists));           // "stringId"
    }
    // Runs the writer in mode 2 for one command number, or for the whole listing when the number
    // is -1, and returns a copy of the lines, which a later call leaves intact.
    std::vector<std::string> generate(uint32_t flags, int32_t number)
    {
        // Tests call this several times on one recorder, so the lines of the previous run must go
        // first.
        out.lines.clear();
        // EXPECT instead of ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(generatePrototypes(parser, out, 2, flags, number));
        return out.lines;
    }
    // The wrapper names of the exported implementation.
    std::vector<std::string> names(uint32_t flags, int32_t number)
    {
        std::vector<std::string> found;
        for (const std::string& l : generate(flags, number)) {
            const std::string head = "ZORVCEXPORT(void) ";
            // The search for the bracket starts behind the head, which contains one itself. For
            // "ZORVCEXPORT(void) echo1u(" the head is 18 long and the bracket is at 24, which
            // leaves the six characters "echo1u".
            if (l.rfind(head, 0) == 0) found.push_back(l.substr(head.size(), l.find('(', head.size()) - head.size()));
        }
        return found;
    }
};

using Names = std::vector<std::string>;

TEST_F(CppGen, OptionalStringGivesNarrowAndUtf16Wrappers)
{
    EXPECT_EQ(names(0x1a, 5), (Names{"echo0", "echo1u", "echo1"}));
    // Adding 0x100 drops the UTF-16 wrapper, and 0x200 in the next check drops the narrow one. The
    // wrapper without text stays in both cases.
    EXPECT_EQ(names(0x11a, 5), (Names{"echo0", "echo1"}));
    EXPECT_EQ(names(0x21a, 5), (Names{"echo0", "echo1u"}));
    const std::vector<std::string> body = generate(0x1a, 5);
    // Three wrappers of three lines each: signature, statement and closing brace. The UTF-16 one
    // is second and so starts at index 3.
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(body[3], "ZORVCEXPORT(void) echo1u(ZorvProtoHandle kph,const char16_t* text){");
    EXPECT_EQ(body[4], " (((Protos*)kph)->buffer() + ZorvCmd(echo) + text).parse();");
}

TEST_F(CppGen, EachFormOfTheWrappers)
{
    // Member forms forward to the exports; the declarations take the handle.
    EXPECT_EQ(generate(0x18, 5), (std::vector<std::string>{
                                     " void echo(){",
                                     "   ::echo0((ZorvProtoHandle)this);",
                                     " }",
                                     " void echo(const char16_t* text){",
                                     "   ::echo1u((ZorvProtoHandle)this,text);",
                                     " }",
                                     " void echo(const char* text){",
                                     "   ::echo1((ZorvProtoHandle)this,text);",
                                     " }",
                                 }));
    // Adding 0x20 to 0x18 replaces the forwarding members with bare prototypes of the exports.
    EXPECT_EQ(generate(0x38, 5), (std::vector<std::string>{
                                     "ZORVCEXPORT(void) echo0(ZorvProtoHandle kph);",
                                     "ZORVCEXPORT(void) echo1u(ZorvProtoHandle kph,const char16_t* text);",
                                     "ZORVCEXPORT(void) echo1(ZorvProtoHandle kph,const char* text);",
                                 }));
    // Members of the class, implemented; "double" as a member is "double_".
    EXPECT_EQ(generate(0x2, 5)[0], "void Protos::echo(){");
    EXPECT_EQ(generate(0x2, 5)[1], " (buffer() + ZorvCmd(echo)).parse();");
    EXPECT_EQ(generate(0x0, 9)[0], " void double_(Symbol& name);");
    EXPECT_EQ(generate(0x2, 9)[2], " name.registerSymbol();");
}

TEST_F(CppGen, CodeBlockGivesNoWrapper)
{
    // The writer still reports success here, as generate checks, and just produces no lines.
    EXPECT_TRUE(generate(0x1a, 41).empty());
    EXPECT_TRUE(generate(0x38, 41).empty());
}

TEST_F(CppGen, LaterVariantRepeatsNoShorterPrefix)
{
    // Both keyword variants begin with the same single number, so clear1 must appear once and not
    // again for gamma. The digit counts the parameters without the keyword: clear3_gamma takes d1,
    // d2 and d4.
    EXPECT_EQ(names(0x1a, 52), (Names{"clear1", "clear2_alpha", "clear3_alpha", "clear2_gamma", "clear3_gamma"}));
    const std::vector<std::string> body = generate(0x1a, 52);
    // Parameters are numbered by their place in the statement. The keyword is third and is written
    // as an enum constant, so d3 is skipped and the last number is d4.
    EXPECT_NE(std::find(body.begin(), body.end(),
                        " (((Protos*)kph)->buffer() + ZorvCmd(clear) + d1 + d2 + Enums::pick_gamma + d4).parse();"),
              body.end());
}

TEST_F(CppGen, NumberTypesFollowTheHint)
{
    EXPECT_EQ(generate(0x38, 53),
              (std::vector<std::string>{"ZORVCEXPORT(void) objectInfo5(ZorvProtoHandle kph,size_t count,size_t key,"
                                        "bool on,int n,double p);"}));
}

TEST_F(CppGen, ListsAreOneRepeatedParameter)
{
    EXPECT_EQ(generate(0x38, 113),
              (std::vector<std::string>{"ZORVCEXPORT(void) stringId3(ZorvProtoHandle kph,const VarLenDouble& numbers,"
                                        "const VarLenSymbol& objects,const VarLenVector& colors);"}));
}

TEST_F(CppGen, AboutWithoutArgumentsIsThreeLines)
{
    const std::vector<std::string> body = generate(0x1a, 40);
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body[0], "ZORVCEXPORT(void) about0(ZorvProtoHandle kph){");
    EXPECT_EQ(body[1], " (((Protos*)kph)->buffer() + ZorvCmd(about)).parse();");
    EXPECT_EQ(body[2], "}");
}

TEST_F(CppGen, DocumentFrames)
{
    // The whole listing: comment block, includes and the class around the members.
    std::vector<std::string> h = generate(0x18, -1);
    // Guards the iterator arithmetic below, which takes the first 16 lines.
    ASSERT_GE(h.size(), 16u);
    const std::vector<std::string> head = {"#ifndef ZORV_COMMANDS_PROTOS_H",
                                           "#define ZORV_COMMANDS_PROTOS_H",
                                           "/*",
                                           " Zorv script prototypes header",
                                           "  generated from Zorv",
                                           "  use",
                                           "   zorv -c \"commandsprotos 2,24,'zprotos.h';\"",
                                           "  to regenerate",
                                           "*/",
                                           "#include \"zprotosinc.h\"",
                                           "namespace Zorv{",
                                           "class Protos : public ProtoBase{",
                                           "protected:",
                                           " Protos(){",
                                           " }",
                                           "public:"};
    EXPECT_EQ(std::vector<std::string>(h.begin(), h.begin() + 16), head);
    EXPECT_EQ(std::vector<std::string>(h.end() - 3, h.end()),
              (std::vector<std::string>{"};", "}; // namespace Zorv", "#endif"}));
    std::vector<std::string> impl = generate(0x1a, -1);
    ASSERT_GE(impl.size(), 10u);
    // The header has its first include at index 9, after two guard lines and seven comment lines.
    // Here it is at 7, directly after the comment block, as the implementation has no include
    // guard.
    EXPECT_EQ(impl[7], "#include \"zprotosimp.h\"");
    EXPECT_EQ(impl[8], "#include \"zprotosexp.h\"");
    EXPECT_EQ(impl[9], "using namespace Zorv;");
}

TEST_F(CppGen, KeywordListsInTwoPasses)
{
    const std::vector<std::string> h = generate(0x1, -1);
    // Gives the index of a line, or h.size() when it is absent, so the comparisons with h.size()
    // below test that a line exists.
    auto at = [&](const std::string& line) { return std::find(h.begin(), h.end(), line) - h.begin(); };
    ASSERT_LT(at("class Enums{"), at(" enum cmd_code{"));
    // The enum starts with about, number 40, while the string table checked below starts with rem,
    // number 1: the enum does not follow the numbers, so each entry carries its value.
    EXPECT_EQ(h[at(" enum cmd_code{") + 1], "  cmd_about=40,");
    EXPECT_LT(at(" static const char* cmd_strings[];"), int(h.size()));
    EXPECT_LT(at(" static const char* toString(cmd_code code){"), int(h.size()));
    EXPECT_LT(at("CommandBuffer& operator+(CommandBuffer& b,Enums::cmd_code c);"), int(h.size()));
    EXPECT_EQ(h.back(), "#endif");

    const std::vector<std::string> cpp = generate(0x3, -1);
    auto table = std::find(cpp.begin(), cpp.end(), "const char* Enums::cmd_strings[]={");
    ASSERT_NE(table, cpp.end());
    // The declaration is at offset 0, so offset n holds the name of command n: echo is at 5, the
    // free numbers 6 and 7 are written as 0 to keep the later names in place, and variable is at
    // 8.
    EXPECT_EQ(table[1], " \"rem\",");
    EXPECT_EQ(table[5], " \"echo\",");
    EXPECT_EQ(table[6], " 0,");
    EXPECT_EQ(table[7], " 0,");
    EXPECT_EQ(table[8], " \"variable\",");
    auto last = std::find(table, cpp.end(), "};");
    ASSERT_NE(last, cpp.end());
    // The last entry has no comma after it.
    EXPECT_EQ(last[-1], " \"method\"");
    // The operators that the header declared in the namespace.
    EXPECT_NE(std::find(cpp.begin(), cpp.end(), "CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::cmd_code c){"),
              cpp.end());
    // Inline: the header defines them, the implementation leaves them out.
    const std::vector<std::string> inlined = generate(0x5, -1);
    EXPECT_NE(std::find(inlined.begin(), inlined.end(),
                        "inline CommandBuffer& operator+(CommandBuffer& b,Enums::cmd_code c){"),
              inlined.end());
    // 0x7 is the inline form 0x5 plus the implementation bit 0x2. An operator here as well would
    // define it a second time.
    const std::vector<std::string> noOps = generate(0x7, -1);
    EXPECT_EQ(std::find_if(noOps.begin(), noOps.end(),
                           [](const std::string& l) { return l.find("operator+") != std::string::npos; }),
              noOps.end());
}

}  // namespace
