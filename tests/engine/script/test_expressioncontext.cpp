// Expression contexts: a text evaluated over inputs x, y, z and time and the
// names of a scope, failures reported, never a value made up.
#include <gtest/gtest.h>

#include "engine/script/expressioncontext.h"
#include "script_test_util.h"

TEST(ExpressionContext, InputsAndScope)
{
    TestSymbols scope;
    scope.add("k", new dt_double(10));
    struct Case {
        const char* text;
        double x, y, want;
    } cases[] = {
        {"x*y + 2", 2, 3, 8},
        {"X*Y + 2", -1, 4, -2},    // names match without regard to case
        {"k*x - y", 0.5, 1, 4},
        {"x = x + 1; ", 1, 0, 0},  // not one expression: refused below
    };
    for (const Case& c : cases) {
        ScriptExpressionContext e(c.text, &scope);
        double v = -99;
        if (c.text[0] == 'x' && c.text[2] == '=') {
            EXPECT_FALSE(e.evaluate(c.x, c.y, v)) << c.text;
            EXPECT_STRNE(e.errorText(), "");
            continue;
        }
        ASSERT_TRUE(e.evaluate(c.x, c.y, v)) << c.text << ": " << e.errorText();
        EXPECT_DOUBLE_EQ(v, c.want) << c.text;
    }
    // z and time are inputs as well; the same context evaluates again and again.
    ScriptExpressionContext t("x + 10*z + 100*time", nullptr);
    t.setInputs(2, 3);
    double v = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(t.evaluate(i, 0, v));
        EXPECT_DOUBLE_EQ(v, i + 320.0);
    }
}

TEST(ExpressionContext, FailuresAreReported)
{
    for (const char* text : {"x +", "unknownName * 2", "2 3", "\"text\"", "", "(x"}) {
        ScriptExpressionContext e(text, nullptr);
        double v = 7;
        EXPECT_FALSE(e.evaluate(1, 2, v)) << text;
        EXPECT_STRNE(e.errorText(), "") << text;
    }
    // A failure does not stick: the next good evaluation of another context works.
    ScriptExpressionContext ok("y", nullptr);
    double v = 0;
    EXPECT_TRUE(ok.evaluate(1, 5, v));
    EXPECT_EQ(v, 5);
}
