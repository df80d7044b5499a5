/*
 * Runs the script language's built-in functions, mostly by evaluating short expressions and
 * comparing the resulting text with a table. A small harness ties reader state, symbols and random
 * generator to an expression evaluator, and turns a failure into "!" plus its report, so values
 * and errors are checked the same way. Frame and random text helpers are also called directly
 * where text is too coarse or the clock would interfere. The sun direction function and the
 * services lookup are global hooks: tests that use them set them first and clear them at the end,
 * so that they do not affect other tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/ranmar.h"
#include "engine/script/builtins.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/framemath.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "script_test_support.h"
#include "script_test_util.h"

namespace {

// The evaluator is given the addresses of the state, the symbols and the generator, so these are
// declared before it and outlive it. Without a context it works as if no script were running.
struct Evaluator {
    ReaderTextState state;
    TestSymbols symbols;
    RanmarGenerator random;
    ExpressionEvaluator ev;

    explicit Evaluator(ZorvScriptParser* context = nullptr) : ev(&state, &symbols, context, &random) {}

    // The value's text, or "!" and the error report.
    std::string run(const char* text)
    {
        // Starting on a new text also clears the last error, which lets one Evaluator go through a
        // whole table of failing expressions.
        state.start(text);
        // The value is a reference into the evaluator's stack and is released by the next
        // evaluation. The text is therefore copied out before returning.
        datatype& v = ev.evaluateNext(false);
        if (!state.error.ok()) return std::string("!") + state.error.reportText();
        OwnedString s;
        if (!v.toString(s)) return "<no text>";
        return s.c_str();
    }
    // The value as a vector; count 0 when there is none.
    Zorv::Vector vector(const char* text)
    {
        state.start(text);
        Zorv::Vector out{};
        datatype& v = ev.evaluateNext(false);
        if (!state.error.ok() || !v.getVector(out)) out.count = 0;
        return out;
    }
    bool axes(const char* text, Zorv::Axes& out)
    {
        state.start(text);
        datatype& v = ev.evaluateNext(false);
        return state.error.ok() && v.getAxes(out);
    }
};

struct Case {
    const char* expr;
    const char* expected;
};

// A message of a built-in is reported as a custom error carrying it.
::testing::AssertionResult failsWith(Evaluator& e, const char* expr, const char* message)
{
    // The report may put other words around the message, so it is searched for and not compared
    // whole. The leading "!" makes sure that an ordinary text result containing the same words
    // does not pass.
    std::string r = e.run(expr);
    if (!r.empty() && r[0] == '!' && r.find(message) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << expr << " gave " << r;
}

TEST(Builtins, NumberFunctions)
{
    Evaluator e;
    // Some pairs differ only in kind: length((3,4)) is the magnitude 5, size((3,4,5)) the
    // component count 3, and length('abc') the number of characters. hex truncates 3.9 to 3, wraps
    // -1 to all ones and covers the unsigned range up to 2^64, beyond which the indefinite value
    // appears.
    const Case cases[] = {
        // sqr is the square root and round truncates: stored scripts rely on both.
        {"sqr(9)", "3"},
        {"sqrt(9)", "3"},
        {"round(-2.7)", "-2"},
        {"round(2.7)", "2"},
        {"abs(-4)", "4"},
        {"floor(-1.5)", "-2"},
        {"ceil(1.2)", "2"},
        {"exp(0)", "1"},
        {"log(1)", "0"},
        {"cos(0)", "1"},
        {"sin(0)", "0"},
        {"atan(1) * 4", "3.14159"},
        {"acos(1)", "0"},
        // Names are matched without regard to case.
        {"SQRT(16)", "4"},
        {"MaX(1, 2)", "2"},
        {"hex(255)", "FF"},
        {"hex(3.9)", "3"},
        {"hex(-1)", "FFFFFFFFFFFFFFFF"},
        {"hex(2^63)", "8000000000000000"},
        {"hex(2^64 - 2^12)", "FFFFFFFFFFFFF000"},
        // Conversions outside the integer range give the indefinite value
        // instead of undefined behaviour.
        {"round(0/0)", "-2147483648"},
        {"round(1e300)", "-2147483648"},
        {"hex(0/0)", "8000000000000000"},
        {"hex(1e30)", "8000000000000000"},
        {"hex(-1e30)", "8000000000000000"},
        {"min()", "0"},
        {"min((3,1,2))", "1"},
        {"min(4)", "4"},
        {"max(1,5,3)", "5"},
        {"max((3,7,2))", "7"},
        {"min(3, -1, 2)", "-1"},
        {"length((3,4))", "5"},
        {"size((3,4,5))", "3"},
        {"length('abc')", "3"},
        {"dot((1,2,3),(4,5,6))", "32"},
    };
    for (const auto& c : cases) EXPECT_EQ(e.run(c.expr), c.expected) << c.expr;
    // A value's text has six significant digits, so ctg(0.5) comes back as 1.83049 and can only be
    // compared within a tolerance.
    EXPECT_NEAR(std::stod(e.run("ctg(0.5)")), 1 / std::tan(0.5), 1e-5);
}

TEST(Builtins, TextFunctions)
{
    Evaluator e;
    ::unsetenv("ZORV_TEST_SURELY_UNSET");
    ::setenv("ZORV_TEST_BUILTIN", "value 1", 1);
    // Numbers are taken by their text, so md5(12) is the digest of "12" and 1.5 has a point to
    // replace. Matches do not overlap: in 'aaaa' the search goes on behind each replaced pair,
    // which gives two b's and not three.
    const Case cases[] = {
        {"getEnv('ZORV_TEST_SURELY_UNSET')", ""},
        {"getenv('ZORV_TEST_BUILTIN')", "value 1"},
        // RFC 1321 test suite, as md5sum prints it.
        {"md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"md5('')", "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5('message digest')", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"md5(12)", "c20ad4d76fe97759aa27a0c99bff6710"},
        {"replacestring('a-b-c', '-', '+')", "a+b+c"},
        {"replacestring('aaaa', 'aa', 'b')", "bb"},
        // An empty search text leaves the text unchanged.
        {"replacestring('abc', '', 'x')", "abc"},
        {"replacestring(1.5, '.', ',')", "1,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(e.run(c.expr), c.expected) << c.expr;
    // Without a script context (so without a render view) formatString is empty.
    EXPECT_EQ(e.run("formatString('%ver%')"), "");
    EXPECT_EQ(e.run("clock()"), "0");
    // An array has no text form.
    e.symbols.add("list", new DtArray);
    EXPECT_TRUE(failsWith(e, "getEnv(list)", "String required"));
    EXPECT_TRUE(failsWith(e, "formatString(list)", "String required"));
    EXPECT_TRUE(failsWith(e, "md5(list)", "Stringable required"));
    EXPECT_TRUE(failsWith(e, "replacestring('a', list, 'b')", "Stringable required"));
}

TEST(Builtins, RandomFunctions)
{
    Evaluator e;
    double r = std::stod(e.run("rand()"));
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    // randString depends only on the calendar second.
    OwnedString a, b, c;
    // The time is passed in, because two calls of randString() could fall into different seconds
    // and make the comparison fail by chance.
    randomStringForTime(1000, a);
    randomStringForTime(1000, b);
    randomStringForTime(1001, c);
    EXPECT_STREQ(a.c_str(), b.c_str());
    EXPECT_STRNE(a.c_str(), c.c_str());
    // This one uses the current time, so only its form can be checked: one to seven digits or
    // capital letters.
    std::string s = e.run("randString()");
    EXPECT_GE(s.size(), 1u);
    EXPECT_LE(s.size(), 7u);
    EXPECT_EQ(s.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << s;
}

TEST(Builtins, VectorsAndFrames)
{
    Evaluator e;
    // The angle functions convert to degrees from the unit they are named after, component by
    // component: half a turn is 180 and 100 gradians are 90. normalize leaves a plain number as it
    // is, so 5 stays 5 instead of becoming 1.
    const Case cases[] = {
        {"normalize(5)", "5"},
        {"normalize((3,4))", "(0.6,0.8)"},
        {"cross((1,0,0),(0,1,0))", "(0,0,1)"},
        {"angleRadians(3.141592653589793)", "180"},
        {"angleTurns(0.5, 0.25)", "(180,90)"},
        {"angleGradians(100)", "90"},
        {"angleDegrees((1,2,3,4))", "(1,2,3,4)"},
        {"axesHPB(90,0,0)", "<90,0,0>"},
        {"axesHPB((10,20,30))", "<10,20,30>"},
    };
    for (const auto& c : cases) EXPECT_EQ(e.run(c.expr), c.expected) << c.expr;

    Zorv::Axes a{};
    // With two vectors the third row is the unit normal of the first two, here (0,0,1).
    ASSERT_TRUE(e.axes("axes((1,0,0),(0,1,0))", a));
    ASSERT_EQ(a.rows, 3);
    EXPECT_EQ(a.m[2][2], 1);
    // A number in third place is the length of the third row along that normal. The cross product
    // of these rows is (0,0,4), so the result 3 shows that it is normalized before it is scaled.
    ASSERT_TRUE(e.axes("axes((2,0,0),(0,2,0),3)", a));
    EXPECT_EQ(a.m[2][2], 3);
    EXPECT_EQ(a.m[0][0], 2);  // rows are used as given
    ASSERT_TRUE(e.axes("axes((1,0,0),(0,1,0),(0,0,5))", a));
    EXPECT_EQ(a.m[2][2], 5);
    ASSERT_TRUE(e.axes("axes((1,0,0),(0,1,0),0)", a));
    EXPECT_EQ(a.m[2][2], 0);
    // Parallel rows have a zero cross product, and normalizing it divides 0 by 0. The function
    // reports no error, so the NaN reaches the script.
    ASSERT_TRUE(e.axes("axes((1,0,0),(1,0,0))", a));
    EXPECT_TRUE(std::isnan(a.m[2][0]));

    // axesXYZ(0,0,90) maps (1,0,0) to (0,1,0) under p*M.
    ASSERT_TRUE(e.axes("axesXYZ(0,0,90)", a));
    double p[3] = {1, 0, 0};
    rowTimesMatrix(Zorv::toMatrix(a), p);
    EXPECT_NEAR(p[0], 0, 1e-12);
    EXPECT_NEAR(p[1], 1, 1e-12);

    // axesLookAt: the z row points along the direction.
    ASSERT_TRUE(e.axes("axesLookAt((0,0,2),(0,1,0))", a));
    // The direction has length 2, so a 1 here shows that it was normalized.
    EXPECT_NEAR(a.m[2][2], 1, 1e-6);
    EXPECT_NEAR(a.m[0][0], 1, 1e-6);  // up x dir = x
    EXPECT_NEAR(a.m[1][1], 1, 1e-6);
    // A number instead of the up vector is the bank angle. The result stays in a as the reference
    // for the parallel case below.
    ASSERT_TRUE(e.axes("axesLookAt((1,0,0),0)", a));
    EXPECT_NEAR(a.m[2][0], 1, 1e-6);
    // An up vector parallel to the direction falls back to bank 0.
    Zorv::Axes b{};
    // Up (2,0,0) and direction (1,0,0) give no usable x row from their cross product. The result
    // must equal the bank 0 frame exactly, hence the comparison without a tolerance.
    ASSERT_TRUE(e.axes("axesLookAt((1,0,0),(2,0,0))", b));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(a.m[i][j], b.m[i][j]);
}

TEST(Builtins, CoordSysEnu)
{
    Evaluator e;
    EXPECT_EQ(e.run("coordSysEnu(0,0)"), e.run("coordSysEnu((0,0))"));
    // A vector of three already carries the altitude, so the 99 after it has no effect.
    EXPECT_EQ(e.run("coordSysEnu(0,0,0)"), e.run("coordSysEnu((0,0,0), 99)"));
    Zorv::CoordSys c{};
    // The helper takes latitude and longitude in radians, as the pole case below shows with half
    // of pi. At 0, 0 the point lies on the x axis, so y and z are exactly 0.
    eastNorthUpFrame(0, 0, 0, c);
    EXPECT_EQ(c.origin[0], 6378137);
    EXPECT_EQ(c.origin[1], 0);
    EXPECT_EQ(c.origin[2], 0);
    Mat3d m = Zorv::toMatrix(c.axes);
    // The rows are east, north and up. Where the x axis leaves the globe, east is +y, north is +z
    // and up is +x.
    const double expected[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], expected[i][j], 1e-12) << i << j;
    // Through the evaluator the same frame.
    OwnedString text;
    appendCoordSysText(text, c);
    EXPECT_EQ(e.run("coordSysEnu(0,0)"), text.c_str());
    // At a pole east is the direction of increasing longitude, not NaN.
    eastNorthUpFrame(std::acos(-1.0) / 2, 0, 0, c);
    m = Zorv::toMatrix(c.axes);
    // Row 0 is east and points along +y, the way longitude grows from 0. Row 2 is up and points
    // along +z.
    EXPECT_NEAR(m.m[0][1], 1, 1e-6);
    EXPECT_NEAR(m.m[2][2], 1, 1e-6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_FALSE(std::isnan(m.m[i][j]));
    // Altitude moves the origin up.
    eastNorthUpFrame(0, 0, 100, c);
    EXPECT_EQ(c.origin[0], 6378237);
}

TEST(Builtins, Messages)
{
    Evaluator e;
    // The forms a function accepts show in what it refuses. The angle functions take one to four
    // values, so none and five both fail, and coordSysEnu allows at most one altitude after a
    // pair, so (1,2),3,4 is refused although three separate numbers are fine.
    const Case cases[] = {
        {"min(1,(2,3))", "Type mismatch"},
        {"min('a')", "Type mismatch"},
        {"cross((1,0,0),2)", "Second param can be a number or 3d vector"},
        {"cross('a',(0,1,0))", "First param must be a vector"},
        {"cross((1,0),(0,1,0))", "Vector of length 3 required"},
        {"dot((1,2),(1,2,3))", "Vector lengths mismatch"},
        {"dot('a',(1,2))", "Type mismatch"},
        {"axes((1,0,0))", "Bad number of args"},
        {"axes((1,0,0),(0,1,0),(1,2))", "Number or vector of length 3 required"},
        {"axes((1,0,0),(0,1),1)", "Vector of length 3 required"},
        {"axes('a',(0,1,0))", "Type mismatch"},
        {"axesXYZ(1,2)", "Needed 3 numbers or 3d vector"},
        {"axesHPB((1,2))", "Needed 3 numbers or 3d vector"},
        {"angleTurns(1,2,3,4,5)", "Bad number of args"},
        {"angleTurns()", "Bad number of args"},
        {"angleTurns('x')", "Type mismatch"},
        {"axesLookAt((1,0),(0,1,0))", "Vector of length 3 required"},
        {"axesLookAt((1,0,0),(0,1))", "Vector of length 3 required"},
        {"coordSysEnu()", "lat,long[,altitude] or (lat,long)[,altitude] or (lat,long,altitude) required"},
        {"coordSysEnu(1)", "lat,long[,altitude] or (lat,long)[,altitude] or (lat,long,altitude) required"},
        {"coordSysEnu((1,2),3,4)", "lat,long[,altitude] or (lat,long)[,altitude] or (lat,long,altitude) required"},
        {"coordSysEnu('x', 1)", "Type mismatch"},
        {"sqrt(1,2)", "Wrong number of arguments"},
        {"sqrt('a')", "Type mismatch"},
        {"replacestring('a','b')", "Wrong number of arguments"},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(e, c.expr, c.expected));
    // Domain errors give what the C library gives.
    EXPECT_EQ(e.run("sqrt(-1) == sqrt(-1)"), "0");
}

// The sun direction comes from the sky code; the function pushes its negation.
float gSunArgs[5];
// Keeps the arguments it was called with in gSunArgs for the test to look at, and answers with a
// fixed direction whose only non-zero part is negative, so that a missing negation would show.
bool fakeSun(float lat, float lon, int32_t day, float time, int32_t zone, float out[3])
{
    gSunArgs[0] = lat, gSunArgs[1] = lon, gSunArgs[2] = static_cast<float>(day);
    gSunArgs[3] = time, gSunArgs[4] = static_cast<float>(zone);
    out[0] = 0, out[1] = -1, out[2] = 0;
    return true;
}

TEST(Builtins, SunDirection)
{
    Evaluator e;
    // Without an installed function the call has to fail with a message instead of calling through
    // null.
    setSunDirectionFunction(nullptr);
    EXPECT_TRUE(failsWith(e, "phySkySunDir(45, 10, 100, 12, 1)", "Sky model not available"));
    setSunDirectionFunction(fakeSun);
    // Day and zone are cut toward zero on the way to integers: 100.9 becomes day 100 and -1.7
    // becomes zone -1, where rounding down would give -2. The answer (0,-1,0) arrives negated as
    // (0,1,0).
    EXPECT_EQ(e.run("phySkySunDir(45.5, 10, 100.9, 12.5, -1.7)"), "(0,1,0)");
    EXPECT_EQ(gSunArgs[0], 45.5f);
    EXPECT_EQ(gSunArgs[2], 100.0f);
    EXPECT_EQ(gSunArgs[3], 12.5f);
    EXPECT_EQ(gSunArgs[4], -1.0f);
    // Installed but without a sky model to answer: the same message.
    setSunDirectionFunction([](float, float, int32_t, float, int32_t, float*) { return false; });
    EXPECT_TRUE(failsWith(e, "phySkySunDir(45, 10, 100, 12, 1)", "Sky model not available"));
    // The hook is global, so it is cleared again for the tests that run after this one.
    setSunDirectionFunction(nullptr);
}

// A parser host that is also the engine side of the built-ins.
class ServicesHost : public TestHost, public BuiltinServices {
public:
    bool renderViewClockMs(uint32_t& ms) override
    {
        ms = 2500;
        return true;
    }
    bool expandNameTemplate(ZorvScriptParser*, const char* text, OwnedString& out) override
    {
        // The brackets prove that the text went through the host and was not just handed back.
        out.assign("[");
        out.append(text);
        out.append("]");
        return true;
    }
};

TEST(Builtins, ContextServices)
{
    // The lookup finds the services through the parser's host. It has to be installed before the
    // first expression that needs them.
    setBuiltinServicesLookup(builtinServicesFromHost);
    ServicesHost host;
    ZorvScriptParser parser(&host);
    Evaluator e(&parser);
    // The host answers in milliseconds and the script sees seconds, so 2500 becomes 2.5.
    EXPECT_EQ(e.run("clock()"), "2.5");
    // The argument is evaluated first, so the host is given the finished text a1.
    EXPECT_EQ(e.run("formatString('a' + 1)"), "[a1]");
    // A host without the services: no render view.
    TestHost plain;
    ZorvScriptParser other(&plain);
    Evaluator f(&other);
    EXPECT_EQ(f.run("clock()"), "0");
    EXPECT_EQ(f.run("formatString('x')"), "");
    // Without a lookup no context has services.
    setBuiltinServicesLookup(nullptr);
    // The same evaluator gave 2.5 above, so the services are looked up at each call and not kept
    // from an earlier one.
    EXPECT_EQ(e.run("clock()"), "0");
}

TEST(Builtins, TableAndNames)
{
    EXPECT_EQ(findBuiltinFunction("coordsysenu"), 40);
    EXPECT_EQ(findBuiltinFunction("rand"), 0);
    // A missing name gives -1 because 0 is a valid index, the one of rand. Callers have to test
    // for a negative result, not for zero.
    EXPECT_EQ(findBuiltinFunction("nosuch"), -1);
    EXPECT_STREQ(builtinFunctionName(24), "formatString");
    // 40 is still a valid index, as the first check shows, and 41 must give null instead of
    // reading behind the table.
    EXPECT_EQ(builtinFunctionName(41), nullptr);
    EXPECT_EQ(builtinArgumentCount(29), 5);
    EXPECT_EQ(builtinArgumentCount(30), -1);
    EXPECT_EQ(builtinArgumentCount(28), 3);
}

}  // namespace
