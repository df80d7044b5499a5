#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/script/exprevaluator.h"
#include "engine/script/framemath.h"
#include "engine/script/scripterrors.h"
#include "script_test_util.h"

namespace {

struct Evaluator {
    ReaderTextState state;
    TestSymbols symbols;
    ExpressionEvaluator ev{&state, &symbols};

    // The value's text, or "!" and the error message.
    std::string run(const char* text)
    {
        state.start(text);
        datatype& v = ev.evaluateNext(false);
        if (!state.error.ok()) return std::string("!") + state.error.reportText();
        OwnedString s;
        if (!v.toString(s)) return "<no text>";
        return s.c_str();
    }
};

struct Case {
    const char* expr;
    const char* expected;
};

TEST(Evaluator, OperatorsPrioritiesAndLiterals)
{
    const Case cases[] = {
        // Comparisons bind tighter than arithmetic; one priority groups from the left.
        {"1 + 2 == 3", "1"},
        {"10 - 4 - 3", "3"},
        {"2 ^ 3 ^ 2", "64"},
        {"2 * 3 + 4 * 5", "26"},
        {"12 / 3 / 2", "2"},
        {"1 + 2 * 3 ^ 2", "19"},
        {"(1 + 2) * 3", "9"},
        // Numbers and the exponent operator
        {"1.5e2", "150"},
        {"(1.5)e2", "150"},
        {"0x1F", "31"},
        {"-0.5", "-0.5"},
        {"-(.5)", "-0.5"},
        {"2*-3", "-6"},
        {"- - 4", "4"},
        {"!0", "1"},
        {"!5", "0"},
        {"5++", "5"},
        {"0.1 + 0.2", "0.3"},
        // Division by zero is no error: it gives the IEEE infinity (NaN for
        // 0/0), which a value's text shows as NaN, in a vector too, rather
        // than as a number.
        {"1/0", "NaN"},
        {"0/0", "NaN"},
        {"(1/0) > 1e300", "1"},
        {"(-1/0) < -1e300", "1"},
        {"(1,2)/0", "(NaN,NaN)"},
        {"(1,0)/(0,1)", "(NaN,0)"},
        {"(1/0,2,3)@<>", "(NaN,2,3)@"},
        // Integer operators
        {"-7 % 2", "-1"},
        {"7 % 0", "7"},
        {"7.5 % 2", "1.5"},
        {"5 | 2", "7"},
        {"6 & 3", "2"},
        {"-1 & 255", "255"},
        // Out-of-range and NaN operands convert to the processor's indefinite
        // integer instead of undefined behaviour.
        {"1e300 | 1", "-2147483647"},
        {"(0/0) & 1", "0"},
        {"3e9 & 0", "0"},
        // Comparisons
        {"3 > 2", "1"},
        {"3 < 2", "0"},
        {"2 >= 2", "1"},
        {"2 <= 1", "0"},
        {"2 != 2", "0"},
        {"(0/0) == (0/0)", "0"},
        {"(0/0) != (0/0)", "1"},
        // Strings
        {"'a' + 1", "a1"},
        {"\"x\", \"y\"", "x"},
        {"('x', 'y')", "xy"},
        {"'it''s'", "it's"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"'abc' < 'abd'", "1"},
        {"'b' > 'abc'", "1"},
        {"'abc' == 'abc'", "1"},
        // Vectors
        {"(1,2,3)", "(1,2,3)"},
        {"(1,2) + 1", "(2,3)"},
        {"(1,2,3) - (1,1,1)", "(0,1,2)"},
        {"(1,2,3) * 2", "(2,4,6)"},
        {"(2,4) / (2,8)", "(1,0.5)"},
        {"-(1,2)", "(-1,-2)"},
        {"(3,4).length", "5"},
        {"(1,2).x", "1"},
        {"(1,2,3,4).t", "4"},
        {"(0.5,0.25,1).g", "0.25"},
        {"(3,6,9).gray", "6"},
        {"(1,2) == (1,2)", "1"},
        {"(1,2) == (1,2,0)", "0"},
        {"(1,2) != (1,3)", "1"},
        {"((1,2),(3,4))", "(1,2,3,4)"},
        // Axes and coordinate systems
        {"<90,0,0>", "<90,0,0>"},
        {"<>", "<>"},
        {"<>*2", "<>*(2)"},
        {"<0,45,0>*(1,2,1)", "<0,45,0>*(1,2,1)"},
        {"<90,0,0>.h", "90"},
        {"<10,20,30>.hpb", "(10,20,30)"},
        {"(<0,0,0>*(1,2,3)) == (<>*(1,2,3))", "1"},
        {"<0,0,0>*(1,2,3) == <>*(1,2,3)", "!Type mismatch"},
        {"@", "@"},
        {"@.axes", "<>"},
        {"(1,2,3)@<90,0,0>", "(1,2,3)@<90,0,0>"},
        {"(1,2,3)@<>", "(1,2,3)@"},
        {"((1,2,3)@<>).origin", "(1,2,3)"},
        {"(1,2,3)@", "(1,2,3)@"},
        {"@(1,2,3)", "(1,2,3)@"},
        {"<90,0,0>@", "@<90,0,0>"},
        {"(1,2,3)@<> + (1,0,0)", "(2,2,3)@"},
        {"((0,0,5)@<90,0,0>).transform((1,0,0))", "(0,0,4)"},
        {"((0,0,5)@<90,0,0>).untransform((0,0,4)).x", "1"},
        {"(1,0,0) * ((0,0,5)@<90,0,0>) / ((0,0,5)@<90,0,0>)", "(1,0,0)"},
    };
    Evaluator e;
    for (const Case& c : cases) EXPECT_EQ(e.run(c.expr), c.expected) << c.expr;
}

TEST(Evaluator, ErrorsAndMessages)
{
    const Case cases[] = {
        {"1 + 'a'", "!Type mismatch"},
        {"(1,2,3,4,5)", "!Type mismatch"},
        {"(1,(2,3,4,5))", "!Type mismatch"},
        {"(5).x", "!Object double has no member 'x'"},
        {"'abc'.size", "!Object string has no member 'size'"},
        {"(1,2).z", "!Cannot execute member of vector with 0 argument(s)"},
        {"(1,2).foo", "!Cannot execute member of vector with 0 argument(s)"},
        {"(1,2).X", "!Cannot execute member of vector with 0 argument(s)"},
        {"(1,2).x(1)", "!Cannot execute member of vector with 1 argument(s)"},
        {"(5.x)", "!Unknown operator"},
        {"(1 2)", "!Unknown operator"},
        {"-.5", "!Unexpected end of expression"},
        {"(1 + )", "!Unexpected end of expression"},
        {"", "!Unexpected end of expression"},
        {"foo", "!Unknown symbol"},
        {"sinus(1)", "!Unknown symbol"},
        {"1 + /* never closed", "!Unexpected end of file"},
        {"(1 + 2", "!Unexpected end of file"},
        {"'abc", "!Unexpected end of file"},
        {"'ab\ncd'", "!Unexpected character"},
        {"@ + (1,2)", "!3d vector required"},
        {"@ + 'a'", "!Type mismatch"},
        {"(1,2) * <>", "!Type mismatch"},
        {"<1,2>", "!Type mismatch"},
        {"'a' - 1", "!Type mismatch"},
    };
    Evaluator e;
    for (const Case& c : cases) EXPECT_EQ(e.run(c.expr), c.expected) << c.expr;
}

TEST(Evaluator, ExtentAndSeparator)
{
    Evaluator e;
    const char* text = "1 + 2, (3,4) ; rest";
    e.state.start(text);
    EXPECT_EQ(e.run(text), "3");
    // The cursor stops at the "," that ends the first expression.
    e.state.start(text);
    datatype& first = e.ev.evaluateNext(true);
    double d = 0;
    EXPECT_TRUE(first.getDouble(d));
    EXPECT_EQ(d, 3);
    EXPECT_STREQ(e.state.cursor, " (3,4) ; rest");
    datatype& second = e.ev.evaluateNext(true);
    OwnedString s;
    second.toString(s);
    EXPECT_STREQ(s.c_str(), "(3,4)");
    EXPECT_EQ(*e.state.cursor, ';');
}

TEST(Evaluator, ErrorPositionsForReports)
{
    Evaluator e;
    const char* text = "x = 2 + 'a'";
    e.state.start(text + 4);
    e.ev.evaluateNext(false);
    EXPECT_EQ(e.state.error.code, parseCustom);
    EXPECT_EQ(e.state.error.tokenStart, text + 4);  // the expression start
    EXPECT_EQ(e.state.error.errorPos, text + 6);    // the operator
    // The first error stays; a later evaluation does not replace it.
    e.ev.evaluateAt(e.state.cursor, false);
    EXPECT_EQ(e.state.error.errorPos, text + 6);
}

TEST(Evaluator, VariablesAndAssignment)
{
    Evaluator e;
    e.symbols.add("x", new dt_double(5));
    e.symbols.add("a", new dt_double(1));
    e.symbols.add("b", new dt_double(2));
    e.symbols.add("c", new dt_double(3));
    e.symbols.add("v", new DtVector(2, (const double[]){7, 8}));
    e.symbols.add("ax", new DtAxes(DtAxes::fromDegrees(Zorv::makeVector(3, 90, 0, 0)).value));
    e.symbols.add("cs", new DtCoordSys(DtCoordSys::fromVector(Zorv::makeVector(3, 1, 2, 3)).value));

    EXPECT_EQ(e.run("x++"), "5");
    EXPECT_EQ(e.symbols.text("x"), "6");
    EXPECT_EQ(e.run("x--"), "6");
    EXPECT_EQ(e.symbols.text("x"), "5");
    EXPECT_EQ(e.run("x = x * 2 + 1"), "11");
    EXPECT_EQ(e.symbols.text("x"), "11");
    // a = b = c groups from the left: a takes b, then c; b is unchanged.
    EXPECT_EQ(e.run("a = b = c"), "3");
    EXPECT_EQ(e.symbols.text("a"), "3");
    EXPECT_EQ(e.symbols.text("b"), "2");
    EXPECT_EQ(e.run("v.x"), "7");
    EXPECT_EQ(e.run("v.z"), "!Cannot execute member of vector with 0 argument(s)");
    EXPECT_EQ(e.run("v = (1,2,3)"), "(1,2,3)");
    EXPECT_EQ(e.symbols.text("v"), "(1,2,3)");
    // Unary minus and moving a frame leave the variables as they were.
    EXPECT_EQ(e.run("-ax"), "<90,0,0>*(-1)");
    EXPECT_EQ(e.symbols.text("ax"), "<90,0,0>");
    EXPECT_EQ(e.run("cs + (1,0,0)"), "(2,2,3)@");
    EXPECT_EQ(e.symbols.text("cs"), "(1,2,3)@");
    // A failed assignment is a type mismatch.
    EXPECT_EQ(e.run("x = 'text'"), "!Type mismatch");
    // "e" between names is the exponent operator; "e" before a letter is not.
    e.symbols.add("m", new dt_double(1.5));
    e.symbols.add("k", new dt_double(2));
    EXPECT_EQ(e.run("m e k"), "150");
    EXPECT_EQ(e.run("((m)ek)"), "!Unknown operator");
    // A value that is no function cannot be called.
    EXPECT_EQ(e.run("x(1)"), "!Function call failed");
    // Symbols are case-sensitive.
    EXPECT_EQ(e.run("X"), "!Unknown symbol");

    // The reference on the stack keeps a symbol alive.
    TestVariable* x = e.symbols.vars["x"];
    int64_t before = x->useCount();
    e.state.start("x");
    datatype& ref = e.ev.evaluateNext(false);
    EXPECT_EQ(ref.valueTypeCode(), dtSymbolName);
    EXPECT_STREQ(ref.typeName(), "double");
    EXPECT_EQ(x->useCount(), before + 1);
    e.state.start("1");
    e.ev.evaluateNext(false);
    EXPECT_EQ(x->useCount(), before);
}

TEST(Evaluator, LongOperatorChainsDoNotRecurse)
{
    Evaluator e;
    std::string sum = "1";
    for (int i = 1; i < 20000; ++i) sum += i % 2 ? " + 1" : "+1";
    EXPECT_EQ(e.run(sum.c_str()), "20000");
    std::string diff = "100000";
    for (int i = 0; i < 20000; ++i) diff += " - 1";
    EXPECT_EQ(e.run(diff.c_str()), "80000");
}

// An expression broken off with many values on its stack lets go of them at
// once: numbers and vectors (whose destructors have nothing to do) are not
// destroyed one by one, strings are, each once.
TEST(Evaluator, BrokenOffValuesAreLetGoOfAtOnce)
{
    const struct {
        const char* term;
        size_t destroyedEach;
    } cases[] = {{"1", 0}, {"(1, 2, 3)", 0}, {"'a'", 1}};
    const size_t terms = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        Evaluator e;
        // The right operands are all on the stack when the left one fails.
        std::string text = "foo";
        for (size_t i = 0; i < terms; ++i) text += std::string(" + ") + c.term;
        EXPECT_EQ(e.run(text.c_str()), "!Unknown symbol");
        EXPECT_EQ(e.run("2"), "2");   // the next expression releases them
        EXPECT_EQ(e.ev.valuesDestroyed(), c.destroyedEach * terms);
    }
}

TEST(Evaluator, NestingDepthIsBounded)
{
    Evaluator e;
    const std::string tooDeep = "Expression nested too deeply";
    // Moderate nesting still works.
    std::string ok = std::string(300, '(') + "1" + std::string(300, ')');
    EXPECT_EQ(e.run(ok.c_str()), "1");
    for (const char* open : {"(", "<", "-", "!", "--", "(-"}) {
        std::string s;
        for (int i = 0; i < 30000; ++i) s += open;
        s += "1";
        std::string r = e.run(s.c_str());
        EXPECT_TRUE(r == "!" + tooDeep || r.rfind("!Unexpected", 0) == 0) << open << ": " << r;
    }
    std::string parens = std::string(30000, '(') + "1" + std::string(30000, ')');
    EXPECT_EQ(e.run(parens.c_str()), "!" + tooDeep);
    std::string angles = std::string(30000, '<') + "1" + std::string(30000, '>');
    EXPECT_EQ(e.run(angles.c_str()), "!" + tooDeep);
    std::string prefixes = std::string(30000, '-') + "1";
    EXPECT_EQ(e.run(prefixes.c_str()), "!" + tooDeep);
}

TEST(Evaluator, RandomAndTruncatedTextNeverCrashes)
{
    const char* seeds[] = {
        "1 + 2 == 3",         "(1,2,3)@<90,0,0>",  "'a''b' + (1,2).x", "x = v * <10,20,30> / cs",
        "-(.5) e 3 % 2 | 1",  "((0,0,5)@<90,0,0>).transform((1,0,0))", "x++ -- @.axes.hpb",
        "/* c */ 1 // d\n+2", "\xEF\xBB\xBF 0x1F & 7", "<>*(1,2,3) == <0,0,0>", "v.length(1,2,)",
    };
    Evaluator e;
    e.symbols.add("x", new dt_double(1));
    e.symbols.add("v", new DtVector(3, (const double[]){1, 2, 3}));
    e.symbols.add("cs", new DtCoordSys());
    // Every prefix of every seed.
    for (const char* s : seeds) {
        std::string text = s;
        for (size_t n = 0; n <= text.size(); ++n) {
            std::string cut = text.substr(0, n);
            e.run(cut.c_str());
        }
    }
    // Random texts over the characters the scanner cares about.
    const char alphabet[] = "0123456789.eExv+-*/^%|&=<>!@,()'\"_ \t\n/*;{}#";
    std::mt19937 rng(12345);
    for (int i = 0; i < 20000; ++i) {
        size_t len = rng() % 40;
        std::string text;
        for (size_t k = 0; k < len; ++k) text += alphabet[rng() % (sizeof alphabet - 1)];
        e.run(text.c_str());
        // The separator path and a following evaluation from where it stopped.
        e.state.start(text.c_str());
        e.ev.evaluateNext(true);
        e.ev.evaluateNext(true);
    }
    // The variables survived everything that was done to them.
    double d;
    EXPECT_TRUE(e.symbols.vars["x"]->getDouble(d));
}

}  // namespace
