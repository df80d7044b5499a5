// Built-in functions as a host's evaluate request sees them: through an
// instance's parser and its expression reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "abi/zorvvalues.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"

namespace {

TEST(InstanceBuiltins, EvaluateRequests)
{
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(1);
    ZorvScriptParser* p = newInstanceParser(&zi);
    ASSERT_NE(p, nullptr);
    ::unsetenv("ZORV_TEST_SURELY_UNSET");
    // The expected texts pin edge cases: round(-2.7) gives -2 and not -3, hex(-1) shows all 64
    // bits, min() without arguments gives 0, and an empty search text leaves replacestring's input
    // unchanged.
    const struct {
        const char* expr;
        const char* text;
    } cases[] = {
        {"sqr(9)", "3"},
        {"round(-2.7)", "-2"},
        {"hex(-1)", "FFFFFFFFFFFFFFFF"},
        {"md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"angleTurns(0.5,0.25)", "(180,90)"},
        {"min()", "0"},
        {"MAX(1,5,3)", "5"},
        {"getEnv('ZORV_TEST_SURELY_UNSET')", ""},
        {"replacestring('abc','','x')", "abc"},
    };
    for (const auto& c : cases) {
        ZorvValueRequest r;
        // Zeroed for each case, so a text the evaluation never wrote reads as null and fails as
        // "<null>" instead of following a stale pointer.
        std::memset(&r, 0, sizeof r);
        r.kind = ZorvValueString;
        EXPECT_GT(evaluateExpression(*p, c.expr, &r), 0) << c.expr;
        EXPECT_STREQ(r.payload.text ? r.payload.text : "<null>", c.text) << c.expr;
    }
    ZorvValueRequest r;
    std::memset(&r, 0, sizeof r);
    r.kind = ZorvValueCoordSys;
    // At (0,0) the origin lies on the x axis, so up is +x, east is +y and north is +z; each row of
    // axes.m holds one of these directions.
    EXPECT_GT(evaluateExpression(*p, "coordSysEnu(0,0)", &r), 0);
    EXPECT_EQ(r.payload.coordSys.origin[0], 6378137.0);
    EXPECT_EQ(r.payload.coordSys.axes.rows, 3);
    EXPECT_NEAR(r.payload.coordSys.axes.m[0][1], 1, 1e-12);  // east
    EXPECT_NEAR(r.payload.coordSys.axes.m[1][2], 1, 1e-12);  // north
    EXPECT_NEAR(r.payload.coordSys.axes.m[2][0], 1, 1e-12);  // up
    // The parser was made on zi, so it goes while zi still exists.
    delete p;
}

}  // namespace
