// Script functions, classes, methods and class objects run through the parser
// and evaluator with the language commands they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/script/keywordlists.h"
#include "engine/script/scriptfunction.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "script_test_support.h"

namespace {

// The language commands of the real command table that these tests need.
class LanguageCommands : public ScriptCommandDispatcher {
public:
    // The numbers switched on in runCommand belong to this shared list, so the case labels must
    // stay in step with it.
    const KeywordNames* commandNames() override { return sharedKeywordRegistry().list(kwCommands); }
    int32_t runCommand(ZorvScriptParser& p, int32_t number) override
    {
        char name[128];
        switch (number) {
        case 5: {   // echo
            OwnedString s;
            // The argument is consumed even when the parser is not executing, and only the
            // recording is held back. An echo without arguments records an empty string.
            if (p.hasMoreArgs()) p.readStringable(s);
            if (p.isExecuting()) echoed.push_back(s.c_str());
            return 1;
        }
        case 8: case 9: case 18:
            p.readSymbolName(name);
            // The symbol is declared before its value is read, because the read writes straight
            // into it.
            p.readDoubleIntoSymbol(p.declareDoubleSymbol(name));
            return 1;
        case 13: case 14:
            p.readSymbolName(name);
            p.readVectorIntoSymbol(p.declareVectorSymbol(name));
            return 1;
        case 112:
            p.readSymbolName(name);
            p.readStringIntoSymbol(p.declareStringSymbol(name));
            return 1;
        case 154: return runFunctionCommand(p, fnFunction);
        case 155: return runFunctionCommand(p, fnClass);
        case 156: return runReturnCommand(p);
        case 157: return runClassObjectCommand(p);
        case 158: return runFunctionCommand(p, fnMethod);
        }
        return -4;
    }
    // Grows across runs of the same fixture, so tests that run several scripts clear it
    // themselves.
    std::vector<std::string> echoed;
};

// Gives each test its own host, command set and parser. Globals and log lines live in the host and
// survive from one run to the next within a test, which lets a later script see or replace earlier
// symbols.
struct Fixture : ::testing::Test {
    Fixture() : parser(new ZorvScriptParser(&host))
    {
        // The parser is reference counted: this reference is given back by release in the
        // destructor, and the parser is never deleted directly.
        parser->retain();
        parser->setDispatcher(&commands);
    }
    ~Fixture() override
    {
        // Script symbols are dropped while the parser and the dispatcher still exist; the members
        // themselves are destroyed only after this body.
        host.globals.clear();
        parser->release();
    }
    // Yields 0 when the script ran through and 1 when it failed or was broken off. The name "test"
    // is what error lines quote as the place of top-level statements.
    int32_t run(const char* text) { return parser->parseBuffer(text, "test", parseModeExprText); }
    std::string log() const { return host.log.all(); }
    ScriptSymbolCore* global(const char* name) { return symbolCore(host.globals.find(name)); }
    double number(const char* name)
    {
        // A missing variable gives -999, so a comparison fails with a visible value instead of
        // dereferencing null.
        double d = -999;
        ScriptSymbolCore* c = global(name);
        if (c) c->getDouble(d);
        return d;
    }

    TestHost host;
    LanguageCommands commands;
    ZorvScriptParser* parser;
};

// TEST_F takes the suite name from the fixture class, so this alias is what makes the tests appear
// as ScriptFunctions.
typedef Fixture ScriptFunctions;

TEST_F(ScriptFunctions, BindsStringAndNumberParameters)
{
    ASSERT_EQ(run("function fntest(string text,var num){\n"
                  "   echo 'Function args are '+text+' and '+num;\n"
                  "}\n"
                  "fntest('abc',123);"),
              0)
        << log();
    ASSERT_EQ(commands.echoed.size(), 1u);
    EXPECT_EQ(commands.echoed[0], "Function args are abc and 123");
    // A function is itself a global symbol; its record keeps the parameters in declared order,
    // with var stored as a number parameter.
    ScriptFunction* f = global("fntest")->functionRecord();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->parameterCount(), 2u);
    EXPECT_STREQ(f->parameters()[0].name, "text");
    EXPECT_EQ(f->parameters()[0].type, paramString);
    EXPECT_STREQ(f->parameters()[1].name, "num");
    EXPECT_EQ(f->parameters()[1].type, paramNumber);
}

TEST_F(ScriptFunctions, ReturnLeavesTheValueAndCopiesDoNotReachTheCaller)
{
    // x starts as a copy of a, so doubling it to 4 changes the returned value while a stays 2.
    ASSERT_EQ(run("var a=2;\n"
                  "function twice(double x){ x = x*2; return x; }\n"
                  "var b = twice(a);"),
              0)
        << log();
    EXPECT_EQ(number("a"), 2);
    EXPECT_EQ(number("b"), 4);
}

TEST_F(ScriptFunctions, ReferenceParameterChangesTheCallerVariable)
{
    // The caller's whole vector is replaced through r, so the first component reads 4 afterwards,
    // not 1.
    ASSERT_EQ(run("vector v=(1,2,3);\n"
                  "function setv(reference r){ r = (4,5,6); }\n"
                  "setv(v);"),
              0)
        << log();
    Zorv::Vector v{};
    ASSERT_TRUE(global("v")->getVector(v));
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.v[0], 4);
}

TEST_F(ScriptFunctions, BindingErrors)
{
    // The literals in the first two rows have no variable to bind to. In the third, three
    // arguments meet two parameters, and the echo in the body would betray a call that ran anyway.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"function f(reference r){ }\nf((1,2,3));", "Argument 0 is inappropriate"},
        {"function f(variable x){ }\nf(1);", "Argument 0 is inappropriate"},
        {"function f(double x, double y){ echo 'ran'; }\nf(1,2,3);", "Wrong number of arguments"},
        {"function f { }", "Missing function argument list"},
        {"method m { }", "Missing method argument list"},
        {"function f(bogus x){ }", "Unknown enum string"},
        {"return 1;", "'Return' outside function or method"},
    };
    for (const auto& c : cases) {
        host.log.lines.clear();
        // Without this, the f of one case would still be defined when the next case runs.
        host.globals.clear();
        commands.echoed.clear();
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_NE(log().find(c.message), std::string::npos) << c.script << "\n" << log();
        EXPECT_TRUE(commands.echoed.empty()) << c.script;
    }
}

TEST_F(ScriptFunctions, EmptyParameterListAndDoubleArgumentFromString)
{
    // Text that is not a number binds to a double parameter as 0 rather than failing the call.
    ASSERT_EQ(run("function g(){ return 7; }\nvar r = g();\n"
                  "function h(double x){ return x; }\nvar s = h('abc');"),
              0)
        << log();
    EXPECT_EQ(global("g")->functionRecord()->parameterCount(), 0u);
    EXPECT_EQ(number("r"), 7);
    EXPECT_EQ(number("s"), 0);
}

TEST_F(ScriptFunctions, EndlessRecursionFailsCleanly)
{
    EXPECT_EQ(run("function f(double n){ return f(n+1); }\nvar x = f(0);"), 1);
    EXPECT_NE(log().find("Function calls nested too deeply"), std::string::npos) << log();
    // One full report for the innermost call, one line for each call around
    // it, and past a few of them a count: a few dozen lines, not a thousand.
    const std::vector<std::string>& lines = host.log.lines;
    // The bound is built from the guard's own constants, so it follows when the number of reported
    // levels changes.
    EXPECT_LE(lines.size(), 4u + ScriptLevelGuard::shownLevels + 1 + ScriptLevelGuard::lastLevels + 1) << log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "!!! Function calls nested too deeply"), 1) << log();
    // Only the innermost and outermost levels get a line of their own; those between are folded
    // into the "more levels" count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "!!! Function call failed in 'f/f' line 1: return f(n+1); }"),
              ScriptLevelGuard::shownLevels + ScriptLevelGuard::lastLevels)
        << log();
    EXPECT_NE(log().find(" more levels\n"), std::string::npos) << log();
    // Lines run from the innermost call outwards, so the top-level statement comes last.
    EXPECT_EQ(lines.back(), "!!! Function call failed in 'test' line 2: var x = f(0);") << log();
    // The engine goes on: the same parser runs the next script.
    host.log.lines.clear();
    EXPECT_EQ(run("var y = 3;"), 0) << log();
    EXPECT_EQ(number("y"), 3);
}

TEST_F(ScriptFunctions, BoundedRecursionRuns)
{
    // down never calls itself; the calls nest through their arguments, and 5 passes from the
    // innermost to the outermost.
    ASSERT_EQ(run("function down(double n){ var k = n; return k; }\nvar z = down(down(down(5)));"), 0) << log();
    EXPECT_EQ(number("z"), 5);
}

TEST_F(ScriptFunctions, ClassObjectsGetMembersAndPrintThroughToString)
{
    // echo prints the object through its toString method, so the second echo also proves that setX
    // changed the object's own x.
    ASSERT_EQ(run("class c { var x = 5; method toString(){ return 'x is '+x; } method setX(double v){ x = v; } }\n"
                  "classObject o = c;\n"
                  "echo o;\n"
                  "o.setX(9);\n"
                  "echo o;\n"
                  "var y = o.x;"),
              0)
        << log();
    ASSERT_EQ(commands.echoed.size(), 2u);
    EXPECT_EQ(commands.echoed[0], "x is 5");
    EXPECT_EQ(commands.echoed[1], "x is 9");
    EXPECT_EQ(number("y"), 9);
    auto* o = dynamic_cast<sl_class_object*>(global("o"));
    ASSERT_NE(o, nullptr);
    // The three members are x, toString and setX: methods sit in the same table as variables.
    EXPECT_EQ(o->memberTable()->count(), 3u);
}

TEST_F(ScriptFunctions, CopyingAClassObjectCopiesMemberValues)
{
    // Setting b.x to 7 must leave a.x at 1, which fails if both objects share one member table.
    ASSERT_EQ(run("class c { var x = 1; }\n"
                  "classObject a = c;\n"
                  "classObject b = a;\n"
                  "b.x = 7;\n"
                  "var ax = a.x; var bx = b.x;"),
              0)
        << log();
    EXPECT_EQ(number("ax"), 1);
    EXPECT_EQ(number("bx"), 7);
}

TEST_F(ScriptFunctions, ToStringWithAParameterIsNotUsedAndBadSourcesFail)
{
    // Conversion to text has no argument to pass, so a toString that wants one is passed over and
    // the conversion reports false.
    ASSERT_EQ(run("class c { method toString(double n){ return 'no'; } }\nclassObject o = c;"), 0) << log();
    OwnedString s;
    EXPECT_FALSE(global("o")->toString(s));
    EXPECT_EQ(run("classObject p = 3;"), 1);
    EXPECT_NE(log().find("Type mismatch"), std::string::npos) << log();
}

TEST_F(ScriptFunctions, MethodOutsideAnObjectFailsAndAssignmentSharesDefinitions)
{
    // The definition itself is accepted; it is the call without an object that fails the script.
    ASSERT_EQ(run("method m(){ return 1; }\nvar q = m();"), 1);
    EXPECT_NE(log().find("Function call failed"), std::string::npos) << log();
    host.log.lines.clear();
    host.globals.clear();
    ASSERT_EQ(run("function f(){ return 1; }\nfunction g(){ return 2; }\ng = f;\nvar r = g();"), 0) << log();
    EXPECT_EQ(number("r"), 1);
    // Assigning a function shares the record instead of copying it, hence the comparison of
    // pointers; g() then returns 1, not 2.
    EXPECT_EQ(global("f")->functionRecord(), global("g")->functionRecord());
}

TEST_F(ScriptFunctions, SymbolReplacementReleasesTheOldCore)
{
    ASSERT_EQ(run("var a = 1;"), 0);
    ScriptSymbolCore* first = global("a");
    // The extra reference keeps the old core alive past its replacement, so its use count can
    // still be read.
    first->retain();
    ASSERT_EQ(run("var a = 2;"), 0);
    // Declaring a again replaces the entry instead of adding a second one.
    EXPECT_EQ(host.globals.count(), 1u);
    EXPECT_EQ(first->useCount(), 1);   // only this test holds it now
    EXPECT_EQ(number("a"), 2);
    first->release();
}

// A break taken inside a function's body ends the statements around the
// call, at every level of calls: the console answers a request only once, so
// the caller (a loop around the call) would otherwise go on for ever.
TEST_F(ScriptFunctions, ABreakInsideAFunctionEndsItsCallers)
{
    struct Case {
        const char* text;
        int interruptAfter;   // polls before the one that answers the break
        std::vector<std::string> echoed;
    };
    const Case cases[] = {
        // poll 1 after the definition, poll 2 after 'a' inside f
        {"function f() { echo 'a'; echo 'b'; }\nf();\necho 'after';\nf();\n", 1, {"a"}},
        // two levels of calls: the break inside f ends g and the script
        {"function f() { echo 'a'; echo 'b'; }\nfunction g() { f(); echo 'g after'; }\ng();\necho 'after';\n", 2,
         {"a"}},
        // a call in an expression of a later statement's arguments
        {"function f() { echo 'a'; echo 'b'; }\necho 'x' + f();\necho 'after';\n", 1, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        commands.echoed.clear();
        host.log.lines.clear();
        // The threshold counts polls from zero, so a count left over from the previous case would
        // bring the break too early.
        host.log.polls = 0;
        host.log.interruptAfter = c.interruptAfter;
        EXPECT_EQ(1, run(c.text));
        EXPECT_EQ(c.echoed, commands.echoed);
        // The whole log is compared: a break leaves this single line and no "Function call failed"
        // line for the calls it unwinds.
        EXPECT_EQ((std::vector<std::string>{"!!! Script parsing interrupted by user."}), host.log.lines) << log();
    }
    // The next parse starts afresh.
    host.log.interruptAfter = -1;
    commands.echoed.clear();
    host.log.lines.clear();
    EXPECT_EQ(0, run("echo 'e';"));
    EXPECT_EQ((std::vector<std::string>{"e"}), commands.echoed);
}

// A break comes inside a long expression's evaluation, not only after its
// statement: an echo of 200,001 terms, with the console's request at the
// first poll, ends without echoing, and the parse ends as broken off.
TEST_F(ScriptFunctions, ABreakEndsALongExpression)
{
    std::string text = "echo 1";
    for (int k = 0; k < 200000; ++k) text += "+1";
    text += ";\necho 'after';\n";
    // With 0 the very first poll answers the break. If polling happened only after a statement,
    // the long echo would already have recorded its sum.
    host.log.interruptAfter = 0;
    EXPECT_EQ(1, run(text.c_str()));
    // The streamed message is evaluated only on failure, so front() is not reached when the list
    // is empty.
    EXPECT_TRUE(commands.echoed.empty()) << commands.echoed.front();
    EXPECT_EQ((std::vector<std::string>{"!!! Script parsing interrupted by user."}), host.log.lines) << log();
}

}  // namespace
