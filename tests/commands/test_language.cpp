// The language commands through the real engine library (build*/bin/zorv3_64.so):
// scripts parsed with InstanceOps.parse, their output read back through the
// instance's listener.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "client/commandbuffer.h"
#include "client/enginehost.h"
#include "client/events.h"
#include "tests/client/real_engine.h"
#include "tests/testutil.h"

using namespace Zorv;

namespace {

using realengine::Lines;

class Language : public ::testing::Test {
protected:
    void SetUp() override
    {
        instance = realengine::start(&out);
        ASSERT_NE(instance, nullptr);
        ops = instance->host->instanceOps;
        ASSERT_TRUE(scratch.make("lang"));
        dir = scratch.path();
        ASSERT_TRUE(scratch.enter());
    }
    void TearDown() override
    {
        realengine::stop();
        EXPECT_TRUE(scratch.remove());
    }
    int32_t parse(const char* text, const char* name = "test")
    {
        out.lines.clear();
        out.pending.clear();
        return ops->parse(instance->parser, text, name, ParseModeText);
    }
    void writeFile(const char* name, const char* text) { std::ofstream(dir + "/" + name) << text; }
    bool hasLine(const std::string& line) const
    {
        for (const std::string& l : out.lines)
            if (l == line) return true;
        return false;
    }

    Lines out;
    HostInstance* instance = nullptr;
    const InstanceOps* ops = nullptr;
    testutil::ScratchDir scratch;
    std::string dir;
};

TEST_F(Language, ScriptWithEveryControlStatementPrintsItsLines)
{
    writeFile("part.zs", "echo 'included ' + greeting;\nvar fromInclude = 7;\n");
    const char* script =
        "rem a comment line; echo 'never';\n"
        "echo 'start';\n"
        "var a = 2; string greeting = 'hi';\n"
        "if (a > 3) { echo 'big'; } else if (a > 1) { echo 'middle'; } else { echo 'small'; }\n"
        "if (a > 5) echo 'no'; else echo 'else ran';\n"
        "var i = 0;\n"
        "while (i < 3) { echo 'w' + i; i = i + 1; }\n"
        "for (var k = 0; k < 3; k++) echo 'k=' + k;\n"
        "function twice(double x) { return x * 2; }\n"
        "echo 'twice=' + twice(21);\n"
        "class point { var x = 1; var y = 2; method sum() { return x + y; } }\n"
        "classObject p = point;\n"
        "p.x = 10;\n"
        "echo 'sum=' + p.sum();\n"
        "include 'part.zs';\n"
        "echo 'after include ' + fromInclude;\n"
        "parse \"echo 'parsed ' + a;\";\n"
        "echo;\n"
        "exit;\n"
        "echo 'not reached';\n";
    ASSERT_EQ(parse(script), 0) << out.all();
    EXPECT_EQ(out.all(),
              "start\nmiddle\nelse ran\nw0\nw1\nw2\nk=0\nk=1\nk=2\ntwice=42\nsum=12\nincluded hi\n"
              "after include 7\nparsed 2\n\n");
}

TEST_F(Language, ErrorInsideABlockFailsTheStatementWithNestedError)
{
    EXPECT_EQ(parse("var a = 1;\nif (a) { echo 'in';\n  bogus 1; }\necho 'after';"), 1);
    EXPECT_TRUE(hasLine("in")) << out.all();
    EXPECT_NE(out.all().find("!!! Error in '<if> block'"), std::string::npos) << out.all();
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'bogus'")) << out.all();
    // The enclosing statement's failure is one line, naming where it starts.
    EXPECT_TRUE(hasLine("!!! Nested error in 'test' line 2: if (a) { echo 'in';")) << out.all();
    EXPECT_FALSE(hasLine("after")) << out.all();

    EXPECT_EQ(parse("include 'missing.zs';"), 1);
    EXPECT_TRUE(hasLine("!!! Cannot open 'missing.zs': No such file or directory")) << out.all();
    EXPECT_TRUE(hasLine("!!! Nested error in 'test' line 1: include 'missing.zs';")) << out.all();
}

// A shared materials file: the textures, surfaces and blends an included
// file declares are the including script's to use, as its variables are.
TEST_F(Language, NamesDeclaredInAnIncludedFileAreVisibleToTheIncluder)
{
    writeFile("materials.zs", "blend solidInc, default;\ntexture tInc, color, (1, 1, 1);\n"
                              "surface sInc, shaded, tInc;\nvar fromMaterials = 3;\n");
    ASSERT_EQ(parse("include 'materials.zs';\nobjectAdd sphere, (0, 0, 0), 1, sInc, solidInc;\n"
                    "surface again, shaded, tInc;\necho 'ok ' + fromMaterials;"),
              0)
        << out.all();
    EXPECT_TRUE(hasLine("ok 3")) << out.all();
}

// An unknown name is named in the message, and a script that cannot be
// opened says why.
TEST_F(Language, MessagesNameTheUnknownSymbolAndWhyAFileDidNotOpen)
{
    EXPECT_EQ(parse("var a = 1;\necho 'x' + nosuch + a;"), 1);
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'nosuch'")) << out.all();
    EXPECT_EQ(parse("texture t, color, (1, 1, 1);\nsurface s, shaded, missingTexture;"), 1);
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'missingTexture'")) << out.all();
    // The unknown argument, not the known one after it.
    EXPECT_EQ(parse("texture t, color, (1, 1, 1); surface s, shaded, t; blend b, default;\n"
                    "objectAdd sphere, (0, 0, 0), 1, nosurf, b;"),
              1);
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'nosurf'")) << out.all();
    EXPECT_EQ(parse("lightAdd point, (0, nothere, 0), (1, 1, 1);"), 1);
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'nothere'")) << out.all();

    ASSERT_EQ(mkdir((dir + "/folder.zs").c_str(), 0755), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"missing.zs", "No such file or directory"}, {"folder.zs", "Is a directory"}};
    for (const auto& c : cases) {
        EXPECT_EQ(parse((std::string("include '") + c.name + "';").c_str()), 1) << c.name;
        EXPECT_TRUE(hasLine(std::string("!!! Cannot open '") + c.name + "': " + c.reason)) << out.all();
    }
}

TEST_F(Language, EndInsideABlockLeavesTheWholeLoop)
{
    // Without passing the end outwards this loop would never stop.
    ASSERT_EQ(parse("var n = 0;\nwhile (1) { n = n + 1; if (n > 2) { exit; } }\necho 'not reached';"), 0)
        << out.all();
    EXPECT_EQ(out.all(), "");
    ASSERT_EQ(parse("function f() { for (var i = 0; i < 10; i++) { if (i == 3) { return i; } } return 99; }\n"
                    "echo 'f=' + f();"),
              0)
        << out.all();
    EXPECT_EQ(out.all(), "f=3\n");
}

// "exit" in an included file returns to the caller; "stop" stops the caller
// too, which fails at its include statement.
TEST_F(Language, StopInAnIncludedFileStopsTheCallerAndExitDoesNot)
{
    writeFile("exits.zs", "echo 'in exits';\nexit;\necho 'not reached';\n");
    writeFile("stops.zs", "echo 'in stops';\nstop;\necho 'not reached';\n");
    ASSERT_EQ(parse("include 'exits.zs';\necho 'after exit';"), 0) << out.all();
    EXPECT_EQ(out.all(), "in exits\nafter exit\n");

    EXPECT_EQ(parse("include 'stops.zs';\necho 'after stop';"), 1);
    EXPECT_TRUE(hasLine("in stops")) << out.all();
    EXPECT_TRUE(hasLine("!!! Nested error in 'test' line 1: include 'stops.zs';")) << out.all();
    EXPECT_FALSE(hasLine("after stop")) << out.all();
    EXPECT_FALSE(hasLine("not reached")) << out.all();

    // At the top level "stop" ends the script without a message.
    EXPECT_EQ(parse("echo 'first';\nstop;\necho 'not reached';"), 0);
    EXPECT_EQ(out.all(), "first\n");
}

TEST_F(Language, WhileReadsItsConditionOncePerPassPlusTwo)
{
    ASSERT_EQ(parse("var calls = 0; var i = 0;\n"
                    "function cond() { calls = calls + 1; return i < 3; }\n"
                    "while (cond()) { i = i + 1; }\n"
                    "echo calls;"),
              0)
        << out.all();
    EXPECT_EQ(out.all(), "5\n");
}

TEST_F(Language, SymbolsDeclaredInAForLoopEndWithIt)
{
    EXPECT_EQ(parse("for (var k = 0; k < 1; k++) { var inner = 1; }\necho inner;"), 1);
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'inner'")) << out.all();
    EXPECT_EQ(parse("{ var local = 1; delete local; }"), 1);
    EXPECT_TRUE(hasLine("!!! Only global and group symbols can be deleted")) << out.all();
    EXPECT_EQ(parse("var g = 1; delete g; echo g;"), 1);
    EXPECT_TRUE(hasLine("!!! Unknown symbol 'g'")) << out.all();
}

TEST_F(Language, ReturnOutsideAFunctionEndsTheScript)
{
    EXPECT_EQ(parse("return 1;\necho 'x';"), 1);
    EXPECT_TRUE(hasLine("!!! 'Return' outside function or method")) << out.all();
    EXPECT_FALSE(hasLine("x"));
}

TEST_F(Language, StringIdsCountInBase62FromOnePerReset)
{
    ASSERT_EQ(parse("stringId a; stringId b;\necho a + ',' + b;"), 0) << out.all();
    EXPECT_EQ(out.all(), "1,2\n");
    // The counter runs on over parses and restarts with the instance's reset.
    ASSERT_EQ(parse("stringId c; echo c; reset; stringId d; echo d;"), 0) << out.all();
    EXPECT_EQ(out.all(), "3\n1\n");
    // Values 35, 36 and 62 show the digit order 0-9, A-Z, a-z.
    std::string script;
    for (int i = 1; i <= 62; ++i) script += "stringId s" + std::to_string(i) + ";";
    script += "echo s35 + s36 + ' ' + s62;";
    ASSERT_EQ(parse(("reset;" + script).c_str()), 0) << out.all();
    EXPECT_EQ(out.all(), "Za 10\n");
}

TEST_F(Language, ClassWithParametersConstructsObjects)
{
    ASSERT_EQ(parse("class point(double x, double y) {\n"
                    "  var px = x; var py = y;\n"
                    "  method move(double d) { px = px + d; return px; }\n"
                    "  method toString() { return 'P(' + px + ',' + py + ')'; }\n"
                    "}\n"
                    "classObject p = point(1, 2);\n"
                    "classObject q = p;\n"
                    "q.move(10);\n"
                    "echo p.toString() + ' ' + q.toString();\n"
                    "echo point(3, 4).py;\n"
                    "class seven(double a) { return a + 7; }\n"
                    "echo seven(1);"),
              0)
        << out.all();
    // A copy has members of its own; a body that returns gives its value.
    EXPECT_EQ(out.all(), "P(1,2) P(11,2)\n4\n8\n");
    EXPECT_EQ(parse("class point(double x) { var px = x; }\nclassObject r = point(1, 2);"), 1);
    EXPECT_TRUE(hasLine("!!! Wrong number of arguments")) << out.all();
}

TEST_F(Language, NetworkScriptsAreNotIncludedByDefault)
{
    EXPECT_EQ(parse("include 'http://127.0.0.1:1/x.zs';"), 1);
    EXPECT_NE(out.all().find("network scripts are not allowed"), std::string::npos) << out.all();
}

// Inputs a fault campaign found: each is refused with its reason (the
// statement fails), where before it read for ever, took minutes, or passed
// in silence.
TEST_F(Language, BadInputIsRefusedWithItsReason)
{
    const std::string nots = "var x = " + std::string(1000000, '!') + "1;";
    const std::string parens = "var x = " + std::string(1000000, '(') + "1" + std::string(1000000, ')') + ";";
    std::string ifs;
    for (int i = 0; i < 1000000; ++i) ifs += "if (1) ";
    const std::string braces = std::string(1000000, '{') + "echo 'deep';" + std::string(1000000, '}');
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {"include '/dev/zero';", "!!! Cannot open '/dev/zero': not a regular file"},
        {"lw sceneLoad, '/dev/zero';", "Cannot load '/dev/zero': it is not a regular file"},
        {nots, "Expression nested too deeply"},
        {parens, "Expression nested too deeply"},
        // Refused before any block runs, not level by level.
        {braces, "Blocks nested too deeply"},
        {ifs + "echo 'deep';", "Blocks nested too deeply"},
        {"parse \"" + std::string(1000, '{') + "\";", "Blocks nested too deeply"},
        {"parseMode 2;\necho 'after';", "A text script cannot be read in parse mode 2"},
        {"parseMode 7;\necho 'after';", "There is no parse mode 7"},
        {"exit 300;", "An exit status is a number from 0 to 255"},
        {"bitmap a, charRgba, (0, 0);", "A bitmap needs a width and height of at least 1 pixel, not 0 x 0"},
        {"bitmap a, floatRgb, (-1, 5);", "A bitmap needs a width and height of at least 1 pixel, not -1 x 5"},
        {"vertexMap qP, 3, fixedSize, 4;\nmesh q; meshOp q, points, qP; meshAddPoly q, 0, {3, 2147483648, 1, 0};",
         "Point index 2147483648 is beyond the mesh's points (it has 4)"},
        {"camera perspective, (4, 1e38), 50, (0, 0, -5)@<>;", "is larger than an image can be (at most 1000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.script.c_str()), 1) << c.script.substr(0, 60);
        EXPECT_NE(out.all().find(c.message), std::string::npos) << c.script.substr(0, 60) << "\n" << out.all();
        EXPECT_FALSE(hasLine("after")) << out.all();
        // Nothing ran: no block reports its part of the error.
        EXPECT_EQ(out.all().find("Nested error in 'section'"), std::string::npos) << out.all().substr(0, 2000);
        EXPECT_EQ(out.all().find("Nested error in '<"), std::string::npos) << out.all().substr(0, 2000);
    }
    // The deepest nesting the language runs still runs: 128 sections of each
    // kind, braced heads, "else" and a "for" header's ";".
    std::string deepest = std::string(128, '{') + "echo 'braces';" + std::string(128, '}');
    for (int i = 0; i < 128; ++i) deepest += "if (1) ";
    deepest += "echo 'heads';\n";
    for (int i = 0; i < 64; ++i) deepest += "if (0) { } else if (1) { for (var i = 0; i < 1; i = i + 1) ";
    deepest += "echo 'mixed';" + std::string(64, '}');
    EXPECT_EQ(parse(deepest.c_str()), 0) << out.all().substr(0, 2000);
    EXPECT_TRUE(hasLine("braces") && hasLine("heads") && hasLine("mixed")) << out.all().substr(0, 2000);
}

// A string that cannot be held fails the expression with the size it asked
// for and the limit, never as an empty string.
TEST_F(Language, StringTooLargeForTheMemoryLimitFailsTheStatement)
{
    ASSERT_EQ(setenv("ZORV_MEMORY_LIMIT_MB", "64", 1), 0);
    const int32_t r = parse("string s = 'x'; var i = 0;\nwhile (i < 34) { s = s + s; i = i + 1; }\n"
                            "echo 'passes ' + i + ', length ' + length(s);");
    unsetenv("ZORV_MEMORY_LIMIT_MB");
    EXPECT_EQ(r, 1);
    EXPECT_NE(out.all().find("Not enough memory: a string of 67108864 characters needs 64.00 MiB"),
              std::string::npos)
        << out.all();
    EXPECT_EQ(out.all().find("passes"), std::string::npos) << out.all();
}

// "parseMode 1" takes effect at the end of its statement, so its ";" is
// still read by the reader that began it.
TEST_F(Language, ParseModeSwitchesReadersAtTheStatementsEnd)
{
    ASSERT_EQ(parse("parseMode 1; echo \"hi\"; parseMode 0; echo 'back ' + (1 + 2);"), 0) << out.all();
    EXPECT_EQ(out.all(), "hi\nback 3\n");
}

}  // namespace
