// The value exchange between script values and a host's ValueRequest, and an
// instance's parsers: what getValue, putValue and evaluate do with each kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/script/builtins.h"
#include "engine/script/datatype.h"
#include "engine/script/scriptparser.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"

namespace {

ZorvValueRequest request(int32_t kind) {
    ZorvValueRequest r;
    std::memset(&r, 0, sizeof r);
    r.kind = kind;
    return r;
}

TEST(ValueRequest, FillsEachKind) {
    OwnedString scratch;
    dt_double number(2.5);
    ZorvValueRequest r = request(ZorvValueOwnType);
    fillValueRequest(number, r, scratch);
    EXPECT_EQ(r.kind, ZorvValueNumber);
    EXPECT_EQ(r.payload.number, 2.5);

    // A number asked as a string is made into text held by the scratch.
    r = request(ZorvValueString);
    fillValueRequest(number, r, scratch);
    EXPECT_STREQ(r.payload.text, "2.5");

    dt_string text("abc");
    r = request(ZorvValueString);
    fillValueRequest(text, r, scratch);
    EXPECT_STREQ(r.payload.text, "abc");

    const double v[3] = {1, 2, 3};
    DtVector vector(3, v);
    r = request(ZorvValueVector);
    fillValueRequest(vector, r, scratch);
    EXPECT_EQ(r.payload.vector.count, 3);
    EXPECT_EQ(r.payload.vector.v[1], 2.0);

    // A getter the value lacks leaves its failure value.
    r = request(ZorvValueAxes);
    fillValueRequest(text, r, scratch);
    EXPECT_EQ(r.payload.axes.rows, -1);
}

TEST(ValueRequest, TextCopyAsksForTheSizeFirst) {
    OwnedString scratch;
    dt_string text("hello");
    ZorvValueRequest r = request(ZorvValueTextCopy);
    fillValueRequest(text, r, scratch);
    EXPECT_EQ(r.kind, dtString);
    EXPECT_EQ(r.payload.buffer.data, nullptr);
    EXPECT_EQ(r.payload.buffer.capacity, 6u);
    char buffer[6];
    r = request(ZorvValueTextCopy);
    r.payload.buffer.data = buffer;
    r.payload.buffer.capacity = sizeof buffer;
    fillValueRequest(text, r, scratch);
    EXPECT_EQ(r.payload.buffer.data, buffer);
    EXPECT_STREQ(buffer, "hello");
    // One byte short: nothing is written.
    char small[5] = {'x', 'x', 'x', 'x', 0};
    r = request(ZorvValueTextCopy);
    r.payload.buffer.data = small;
    r.payload.buffer.capacity = sizeof small;
    fillValueRequest(text, r, scratch);
    EXPECT_EQ(r.payload.buffer.data, nullptr);
    EXPECT_STREQ(small, "xxxx");
}

TEST(ValueRequest, OwnTypeOfAnArrayNeverWritesThroughTheBuffer) {
    // An array's type code equals the text-copy kind; asked for its own type
    // it must only report the code, not copy into a pointer never given.
    OwnedString scratch;
    DtArray array;
    ZorvValueRequest r = request(ZorvValueOwnType);
    r.payload.buffer.data = reinterpret_cast<char*>(uintptr_t(0x10));
    r.payload.buffer.capacity = 1000;
    fillValueRequest(array, r, scratch);
    EXPECT_EQ(r.kind, dtArray);
    EXPECT_EQ(r.payload.buffer.data, reinterpret_cast<char*>(uintptr_t(0x10)));
}

TEST(ValueRequest, PutStoresOnlyTheValuesOwnKind) {
    dt_double number(1);
    ZorvValueRequest r = request(ZorvValueNumber);
    r.payload.number = 7;
    EXPECT_TRUE(storeValueRequest(number, r));
    EXPECT_EQ(number.value, 7.0);
    r = request(ZorvValueString);
    r.payload.text = "8";
    EXPECT_FALSE(storeValueRequest(number, r));
    EXPECT_EQ(number.value, 7.0);

    dt_string text("a");
    r = request(ZorvValueString);
    r.payload.text = "replaced";
    EXPECT_TRUE(storeValueRequest(text, r));
    EXPECT_STREQ(text.textOf(), "replaced");

    DtVector vector(3);
    r = request(ZorvValueVector);
    r.payload.vector.count = 2;
    r.payload.vector.v[1] = 5;
    EXPECT_TRUE(storeValueRequest(vector, r));
    EXPECT_EQ(vector.value.count, 2);
    EXPECT_EQ(vector.value.v[1], 5.0);
    // A count beyond four components is refused, not read past the record.
    r.payload.vector.count = 9;
    EXPECT_FALSE(storeValueRequest(vector, r));
    EXPECT_EQ(vector.value.count, 2);
}

TEST(InstanceParser, ParsersSeeTheInstanceAndSurviveItsReset) {
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(1);
    ZorvScriptParser* p = newInstanceParser(&zi);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(parserInstance(p), &zi);
    SymbolHolder* table = zi.symbols();
    ASSERT_NE(table, nullptr);
    table->add("x", new ScriptSymbol());
    EXPECT_NE(p->findByPath("x"), nullptr);
    // A reset (as a restart does) empties the table the parser holds in place.
    zi.reset(1);
    EXPECT_EQ(zi.symbols(), table);
    EXPECT_EQ(p->findByPath("x"), nullptr);
    EXPECT_EQ(p->parse("1 + 1;", "t", parseModeExprText), 0);
    p->reset();
    EXPECT_EQ(p->parse("1 + 1;", "t", parseModeExprText), 0);
    delete p;
    EXPECT_EQ(zi.executeText("2 * 2;", "t"), 0);
}

// The built-ins' render view is the scene's current view; the group is the
// parser's current group.
TEST(InstanceParser, FormatStringAndClockReadTheScriptsView) {
    // As the engine library does when it loads.
    setBuiltinServicesLookup(builtinServicesFromHost);
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(1);
    ZorvScriptParser* p = newInstanceParser(&zi);
    ASSERT_NE(p, nullptr);
    auto text = [&](const char* expression) {
        ZorvValueRequest r = request(ZorvValueString);
        evaluateExpression(*p, expression, &r);
        return std::string(r.payload.text ? r.payload.text : "(null)");
    };
    const char* const format = "formatString('%view%|%group%|%width%x%height%|%frame%')";
    EXPECT_EQ(text(format), "<default_view>|<unnamed object group>|640x400|");
    ASSERT_EQ(p->parse("group select, \"walls\"; camera perspective, (32, 24), 20, (0,0,0)@<>;"
                       "view select, \"side\";",
                       "t", parseModeExprText),
              0);
    EXPECT_EQ(text(format), "side|walls|32x24|");

    const uint32_t before = zi.clockMs();
    ZorvValueRequest r = request(ZorvValueNumber);
    evaluateExpression(*p, "clock()", &r);
    const uint32_t after = zi.clockMs();
    EXPECT_GE(r.payload.number * 1000.0, double(before) - 0.5);
    EXPECT_LE(r.payload.number * 1000.0, double(after) + 0.5);
    delete p;
    setBuiltinServicesLookup(nullptr);
}

}  // namespace
