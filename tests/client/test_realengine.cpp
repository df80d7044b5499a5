// The script language through the real engine library (build*/bin/zorv3_64.so)
// as a host reaches it: the InstanceOps evaluate, parse and reportError
// entries, text coming back through the instance's listener, and binary
// command buffers written by the client parsed in mode 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "client/commandbuffer.h"
#include "client/enginehost.h"
#include "client/events.h"
#include "tests/client/real_engine.h"

using namespace Zorv;

namespace {

using realengine::Lines;

class RealEngine : public ::testing::Test {
protected:
    void SetUp() override {
        instance = realengine::start(&out);
        ASSERT_NE(instance, nullptr);
        ops = instance->host->instanceOps;
        ASSERT_NE(ops, nullptr);
    }
    void TearDown() override { realengine::stop(); }

    int32_t parse(const char* text, int32_t mode = ParseModeText, const char* name = "test") {
        out.lines.clear();
        return ops->parse(instance->parser, text, name, mode);
    }
    // The value of an expression as text, through evaluate and a text copy.
    std::string evaluateText(const char* text, int32_t* type = nullptr, int64_t* consumed = nullptr) {
        char buffer[256] = {0};
        ZorvValueRequest r;
        memset(&r, 0, sizeof r);
        r.kind = ZorvValueTextCopy;
        r.payload.buffer.data = buffer;
        r.payload.buffer.capacity = sizeof buffer;
        int64_t n = ops->evaluate(instance->parser, text, &r);
        if (consumed) *consumed = n;
        if (type) *type = r.kind;
        return r.payload.buffer.data ? std::string(buffer) : std::string("<no text>");
    }
    // The report evaluate left on the expression reader.
    std::string reportOf(const char* text) {
        out.lines.clear();
        ops->reportError(instance->parser, text, "expr");
        return out.all();
    }

    Lines out;
    HostInstance* instance = nullptr;
    const InstanceOps* ops = nullptr;
};

TEST_F(RealEngine, EvaluatesExpressions) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        // Comparisons bind tighter than arithmetic: 1 + (2 == 3).
        {"1 + 2 == 3", "1"},
        {"10 - 4 - 3", "3"},
        {"2 ^ 3 ^ 2", "64"},
        {"-7 % 2", "-1"},
        {"'a' + 1", "a1"},
        {"(1,2,3)@<90,0,0>", "(1,2,3)@<90,0,0>"},
        {"(1, 2.5, -3)", "(1,2.5,-3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t consumed = 0;
        EXPECT_EQ(evaluateText(c.text, nullptr, &consumed), c.value);
        EXPECT_EQ(consumed, int64_t(strlen(c.text)));
        EXPECT_EQ(reportOf(c.text), "");
    }
}

TEST_F(RealEngine, EvaluateFillsTypedRequests) {
    ZorvValueRequest r;
    memset(&r, 0, sizeof r);
    r.kind = ZorvValueOwnType;
    EXPECT_EQ(ops->evaluate(instance->parser, "6 * 7; rest", &r), 5);
    EXPECT_EQ(r.kind, ZorvValueNumber);
    EXPECT_EQ(r.payload.number, 42.0);

    memset(&r, 0, sizeof r);
    r.kind = ZorvValueVector;
    ops->evaluate(instance->parser, "(1,2,3) * 2", &r);
    ASSERT_EQ(r.payload.vector.count, 3);
    EXPECT_EQ(r.payload.vector.v[2], 6.0);

    memset(&r, 0, sizeof r);
    r.kind = ZorvValueString;
    ops->evaluate(instance->parser, "'ab' + 'cd'", &r);
    ASSERT_NE(r.payload.text, nullptr);
    EXPECT_STREQ(r.payload.text, "abcd");

    memset(&r, 0, sizeof r);
    r.kind = ZorvValueAxes;
    ops->evaluate(instance->parser, "<90,0,0>", &r);
    EXPECT_EQ(r.payload.axes.rows, 2);
    EXPECT_NEAR(r.payload.axes.m[0][0], M_PI / 2, 1e-12);

    // A text copy asked with no buffer answers the size it needs.
    memset(&r, 0, sizeof r);
    r.kind = ZorvValueTextCopy;
    ops->evaluate(instance->parser, "'hello'", &r);
    EXPECT_EQ(r.payload.buffer.data, nullptr);
    EXPECT_EQ(r.payload.buffer.capacity, 6u);
    EXPECT_EQ(r.kind, 1);

    // A null request only evaluates.
    EXPECT_EQ(ops->evaluate(instance->parser, "1+1", nullptr), 3);
    EXPECT_EQ(ops->evaluate(instance->parser, nullptr, &r), 0);
}

TEST_F(RealEngine, UnknownObjectsAndValuesFailCleanly) {
    void* symbol = reinterpret_cast<void*>(uintptr_t(1));
    EXPECT_EQ(ops->getObjectByName(instance->parser, "nothing", &symbol, ObjectKindValueAndSymbol, nullptr),
              nullptr);
    EXPECT_EQ(symbol, nullptr);
    EXPECT_EQ(ops->getObjectByName(instance->parser, "nothing", &symbol, 42, nullptr), nullptr);
    ZorvValueRequest r;
    memset(&r, 0, sizeof r);
    r.kind = ZorvValueNumber;
    r.payload.number = 3;
    ops->getValue(instance->parser, nullptr, &r);
    ops->putValue(instance->parser, nullptr, &r);
    EXPECT_EQ(r.payload.number, 3.0);
    EXPECT_EQ(ops->asyncControl(instance->parser, 0, 0), 0);
}

TEST_F(RealEngine, EvaluationErrorsAreReportedOnRequest) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 + 'a'", "!!! Type mismatch"},
        {"(5).x", "!!! Object double has no member 'x'"},
        {"/* open", "!!! Unexpected end of file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t type = -1;
        evaluateText(c.text, &type);
        EXPECT_EQ(type, 0);  // no value
        std::string report = reportOf(c.text);
        EXPECT_NE(report.find("!!! Error in 'expr' line 1"), std::string::npos) << report;
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
    // The next evaluation starts clean.
    EXPECT_EQ(evaluateText("2+2"), "4");
    EXPECT_EQ(reportOf("2+2"), "");
}

TEST_F(RealEngine, ParseReportsTheFirstErrorWithItsLine) {
    EXPECT_EQ(parse("1 + 2; 'a' + 1;\n3;"), 0);
    EXPECT_EQ(out.all(), "");
    EXPECT_EQ(parse("1;\n1 + 'a';\n2;", ParseModeText, "types"), 1);
    // The caret marks the expression from its start up to the operator.
    const std::vector<std::string> expect = {"!!! Error in 'types' line 2", "!!! 1 + 'a';", "!!! ^__",
                                             "!!! Type mismatch"};
    std::vector<std::string> got;
    for (const std::string& l : out.lines)
        if (!l.empty()) got.push_back(l);
    EXPECT_EQ(got, expect) << out.all();

    EXPECT_EQ(parse("1;\n/* never closed", ParseModeText, "c"), 1);
    EXPECT_NE(out.all().find("!!! Unexpected end of file"), std::string::npos) << out.all();
    EXPECT_EQ(parse("1 + 1", ParseModeText, "semi"), 1);
    EXPECT_NE(out.all().find("!!! Unexpected character"), std::string::npos) << out.all();
}

TEST_F(RealEngine, QuickTextStatementsNeedACommand) {
    EXPECT_EQ(parse("", ParseModeQuickText), 0);
    EXPECT_EQ(parse("  foo 1 2;", ParseModeQuickText, "quick"), 1);
    std::vector<std::string> got;
    for (const std::string& l : out.lines)
        if (!l.empty()) got.push_back(l);
    const std::vector<std::string> expect = {"!!! Error in 'quick' line 1", "!!!   foo 1 2;", "!!!   ^__",
                                             "!!! Unknown command"};
    EXPECT_EQ(got, expect) << out.all();
}

TEST_F(RealEngine, BinaryBuffersParseInModeTwo) {
    // The client's writer with no statement gives a stream of its length and
    // end cells: nothing to run.
    {
        CommandBinaryBuffer b(instance);
        out.lines.clear();
        b.parse();
        EXPECT_EQ(b.error(), 0) << out.all();
        EXPECT_EQ(out.all(), "");
    }
    // Command 40 ("about") with more arguments than it reads: the cells carry
    // no types, so the number's cells read as an (empty) module name, and the
    // string left over fails the statement with the binary report.
    CommandBinaryBuffer b(instance);
    b.addEnum(40, "render");
    b.addNumber(1.5);
    b.addString("text");
    out.lines.clear();
    b.parse();
    EXPECT_EQ(b.error(), 1);
    std::vector<std::string> got;
    for (const std::string& l : out.lines)
        if (!l.empty()) got.push_back(l);
    ASSERT_EQ(got.size(), 4u) << out.all();
    EXPECT_EQ(got[0], "**! Module '' not loaded");
    EXPECT_EQ(got[1], "!!! Error in binary script");
    EXPECT_EQ(got[2].rfind("!!! Address = ", 0), 0u);
    EXPECT_EQ(got[3], "!!! Unexpected character");
    // Null data in mode 2 is an empty stream, not a read of a text.
    EXPECT_EQ(parse(nullptr, ParseModeBinary), 0);
}

TEST_F(RealEngine, HostileInputEndsWithAResult) {
    // Random and truncated text in both text modes and through evaluate, and
    // random or cut binary streams whose length cell stays inside the buffer.
    const std::string sample =
        "a = (1,2,3)@<90,0,0>; 'x''y' + 1; /* c */ 2 ^ 3 ^ 2; (5).x; {1;} "
        "vec <90,0,0>*(1,2,3); axes((1,0,0),(0,1,0),(0,0,1)); \"s\n\"; -7 % 2;";
    std::mt19937 rng(99);
    std::vector<std::string> texts;
    for (size_t n = 0; n <= sample.size(); n += 3) texts.push_back(sample.substr(0, n));
    const char alphabet[] = "(){}<>[];,.@*/'\"+-^%=!&|#\\ \n\t0123456789abcxyz";
    for (int i = 0; i < 300; ++i) {
        std::string s(rng() % 60, ' ');
        for (char& c : s) c = alphabet[rng() % (sizeof alphabet - 1)];
        texts.push_back(s);
    }
    for (const std::string& t : texts) {
        for (int32_t mode : {ParseModeText, ParseModeQuickText}) {
            int32_t r = parse(t.c_str(), mode);
            EXPECT_TRUE(r == 0 || r == 1) << t;
        }
        ZorvValueRequest req;
        memset(&req, 0, sizeof req);
        int64_t n = ops->evaluate(instance->parser, t.c_str(), &req);
        EXPECT_TRUE(n >= 0 && n <= int64_t(t.size())) << t;
    }

    const intptr_t W = sizeof(intptr_t);
    for (int i = 0; i < 400; ++i) {
        const size_t cells = 2 + rng() % 12;
        std::vector<intptr_t> stream(cells);
        for (intptr_t& c : stream) {
            switch (rng() % 6) {
            case 0: c = -1 - intptr_t(rng() % 3); break;
            case 1: c = intptr_t(rng() % 200); break;
            case 2: c = intptr_t(rng() % (cells * W)); break;
            default: c = intptr_t(uint64_t(rng()) << 32 | rng()); break;
            }
        }
        // The length cell never claims more than the buffer holds; a cut
        // stream keeps its end cell only sometimes.
        stream[0] = intptr_t((1 + rng() % cells) * W) - (rng() % 4 == 0 ? intptr_t(rng() % W) : 0);
        if (rng() % 2) stream[size_t(stream[0] / W) > 0 ? size_t(stream[0] / W) - 1 : 0] = -3;
        int32_t r = parse(reinterpret_cast<const char*>(stream.data()), ParseModeBinary);
        EXPECT_TRUE(r == 0 || r == 1);
    }
}

}  // namespace
