// Generated command wrappers writing the binary command stream: the streams
// of a few wrappers cell by cell, UTF-16 twins against their narrow forms,
// and the real engine carrying out wrapper statements exactly as it carries
// out the same statements written as script text.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/commandbuffer.h"
#include "client/generated/zprotosimp.h"
#include "client/prototyper.h"
#include "abi/binarycells.h"
#include "tests/client/real_engine.h"
#include "tests/testutil.h"

using namespace Zorv;

namespace {

std::vector<std::vector<uint8_t>>* captured;

int32_t captureParse(void*, const void* data, const char*, int32_t) {
    intptr_t n;
    memcpy(&n, data, sizeof n);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    captured->emplace_back(p, p + n);
    return 0;
}

void* noObject(void*, const char*, void** id, int32_t, const char*) {
    *id = nullptr;
    return nullptr;
}

class ApiStream : public ::testing::Test {
protected:
    void SetUp() override {
        captured = &streams;
        ops.parse = captureParse;
        ops.getObjectByName = noObject;
        host.instanceOps = &ops;
        instance.host = &host;
        proto = new DirectPrototyper(&instance);
    }
    void TearDown() override { delete proto; }
    ZorvProtoHandle h() { return proto->protos(); }
    std::vector<intptr_t> cells(const std::vector<uint8_t>& s) {
        std::vector<intptr_t> out(s.size() / sizeof(intptr_t));
        memcpy(out.data(), s.data(), out.size() * sizeof(intptr_t));
        return out;
    }

    std::vector<std::vector<uint8_t>> streams;
    InstanceOps ops{};
    LibraryHost host{};
    HostInstance instance{};
    DirectPrototyper* proto = nullptr;
};

// Cells are pointer-sized words: a stream's first cell, its length in bytes,
// counts them in the build's width (the 32-bit client writes 4-byte cells).
constexpr intptr_t kCell = sizeof(intptr_t);
// The largest size_t's top bit in 64-bit builds (2^63, exact as a double);
// all bits in 32-bit ones (2^32 - 1).
constexpr size_t kBigSize = sizeof(size_t) == 8 ? size_t(1) << (sizeof(size_t) * 8 - 1) : ~size_t(0);
constexpr double kBigSizeValue = sizeof(size_t) == 8 ? 9223372036854775808.0 : 4294967295.0;

intptr_t cellAt(const std::vector<uint8_t>& s, size_t at) {
    intptr_t c;
    memcpy(&c, s.data() + at, sizeof c);
    return c;
}

// The numbers of a statement's arguments from byte `at` on: each a cell 0,
// then the double at the next offset aligned to 8 (a 32-bit stream pads).
std::vector<double> numbersFrom(const std::vector<uint8_t>& s, size_t at) {
    std::vector<double> out;
    while (at + 2 * kCell <= s.size() && cellAt(s, at) == 0) {
        at = (at + kCell + 7) & ~size_t(7);
        double v;
        memcpy(&v, s.data() + at, sizeof v);
        out.push_back(v);
        at += sizeof v;
    }
    return out;
}

TEST_F(ApiStream, CommandAndKeywordCells) {
    about0(h());
    help0_zorv(h());
    help0_z2(h());
    ASSERT_EQ(streams.size(), 3u);
    EXPECT_EQ(cells(streams[0]), (std::vector<intptr_t>{3 * kCell, 40, ZORV_CELL_END}));
    EXPECT_EQ(cells(streams[1]), (std::vector<intptr_t>{4 * kCell, 76, 31, ZORV_CELL_END}));
    EXPECT_EQ(cells(streams[2]), (std::vector<intptr_t>{4 * kCell, 76, 30, ZORV_CELL_END}));
}

TEST_F(ApiStream, Utf16TwinSendsTheNarrowStream) {
    const struct {
        const char* narrow;
        const char16_t* wide;
    } cases[] = {
        {"", u""},
        {"\xC3\xA9", u"\u00E9"},
        {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
        {"\xE2\x82\xAC 5", u"\u20AC 5"},
    };
    for (const auto& c : cases) {
        streams.clear();
        about1(h(), c.narrow);
        about1u(h(), c.wide);
        ASSERT_EQ(streams.size(), 2u);
        EXPECT_EQ(streams[0], streams[1]) << c.narrow;
    }
    // A null text is the empty text in both forms.
    streams.clear();
    about1(h(), nullptr);
    about1u(h(), nullptr);
    about1(h(), "");
    ASSERT_EQ(streams.size(), 3u);
    EXPECT_EQ(streams[0], streams[2]);
    EXPECT_EQ(streams[1], streams[2]);
}

TEST_F(ApiStream, NumbersAndEmptyList) {
    Symbol object(&proto->buffer(), "thing");
    objectInfo3(h(), object, 2, kBigSize);
    ASSERT_EQ(streams.size(), 1u);
    const std::vector<uint8_t>& s = streams[0];
    const size_t at = s.size() - sizeof(intptr_t) - sizeof(double);
    double last;
    memcpy(&last, s.data() + at, sizeof last);
    EXPECT_EQ(last, kBigSizeValue);
    // The number marker before it (in a 32-bit stream perhaps before a pad cell).
    EXPECT_TRUE(cellAt(s, at - kCell) == 0 || (kCell == 4 && cellAt(s, at - 2 * kCell) == 0));
    std::vector<intptr_t> c;

    BitmapSymbol bitmap(&proto->buffer(), "pic");
    Vector start{{1, 2, 0, 0}, 2, 0};
    VarLenVector none{0, nullptr};
    bitmapData3(h(), bitmap, start, none);
    ASSERT_EQ(streams.size(), 2u);
    c = cells(streams[1]);
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[1], 49);

    EXPECT_EQ(std::vector<intptr_t>(c.end() - 4, c.end()),
              (std::vector<intptr_t>{ZORV_CELL_LIST_OPEN, kCell, ZORV_CELL_END, ZORV_CELL_END}));
}

TEST_F(ApiStream, NumberConversionsOfTheAppendOperators) {
    // bool as 1.0 / 0.0, int exactly, size_t as its unsigned value.
    (proto->buffer() + ZorvCmd(echo) + true + false + -7 + kBigSize + size_t(3) + 0.25).parse();
    ASSERT_EQ(streams.size(), 1u);
    const std::vector<uint8_t>& s = streams[0];
    EXPECT_EQ(numbersFrom(s, 2 * kCell), (std::vector<double>{1.0, 0.0, -7.0, kBigSizeValue, 3.0, 0.25}));
}

TEST_F(ApiStream, MemberFormsForwardToTheExports) {
    proto->about();
    proto->about(u"\u00E9");
    proto->about("\xC3\xA9");
    ASSERT_EQ(streams.size(), 3u);
    EXPECT_EQ(cells(streams[0]), (std::vector<intptr_t>{3 * kCell, 40, ZORV_CELL_END}));
    EXPECT_EQ(streams[1], streams[2]);
}

TEST(ApiSymbol, LayoutOfTheCView) {
    // zprotosinc.h's ZorvSymbol: table pointer, name[128], buffer, object, id.
    Symbol s;
    const char* base = reinterpret_cast<const char*>(&s);
    EXPECT_EQ(reinterpret_cast<const char*>(&s.name) - base, ptrdiff_t(sizeof(void*)));
    EXPECT_EQ(reinterpret_cast<const char*>(&s.commandBuffer) - base, ptrdiff_t(sizeof(void*) + 128));
    EXPECT_EQ(reinterpret_cast<const char*>(&s.value) - base, ptrdiff_t(2 * sizeof(void*) + 128));
    EXPECT_EQ(reinterpret_cast<const char*>(&s.id) - base, ptrdiff_t(3 * sizeof(void*) + 128));
}

class CountingSymbol : public Symbol {
public:
    using Symbol::Symbol;
    void onRegistered() override { ++registrations; }
    int registrations = 0;
};

TEST(ApiUnbound, DeclarationOnABufferWithoutInstance) {
    DirectPrototyper proto(nullptr);
    CountingSymbol v(&proto.buffer(), "v");
    int object;
    v.id = 77;
    v.value = &object;
    Vector value{{1, 2, 3, 0}, 3, 0};
    vector2(proto.protos(), v, value);
    EXPECT_EQ(v.id, 77u);
    EXPECT_EQ(v.value, nullptr);
    EXPECT_EQ(v.registrations, 1);
    EXPECT_EQ(proto.buffer().error(), CommandErrorNoInstance);
}

// ---------------------------------------------------------------------------
// The real engine

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ApiRealEngine : public ::testing::Test {
protected:
    void SetUp() override {
        instance = realengine::start(&out);
        ASSERT_NE(instance, nullptr);
        ASSERT_TRUE(scratch.make("api"));
        dir = scratch.path();
    }
    void TearDown() override {
        realengine::stop();
        EXPECT_TRUE(scratch.remove());
    }
    realengine::Lines out;
    HostInstance* instance = nullptr;
    testutil::ScratchDir scratch;
    std::string dir;
};

TEST_F(ApiRealEngine, WrappersDrawTheSameBitmapAsScriptText) {
    const std::string viaText = dir + "/text.png", viaApi = dir + "/api.png", viaId = dir + "/id.png";
    const std::string script = "bitmap t, charRgba, (5, 3); bitmapOp t, clear, (1, 0.5, 0.25, 1);"
                               "bitmapOp t, save, '" + viaText + "';";
    ASSERT_EQ(instance->host->instanceOps->parse(instance->parser, script.c_str(), "test", ParseModeText), 0)
        << out.all();

    DirectPrototyper proto(instance);
    BitmapSymbol b(&proto.buffer(), "api");
    Vector size{{5, 3, 0, 0}, 2, 0};
    Vector color{{1, 0.5, 0.25, 1}, 4, 0};
    bitmap2_charRgba(proto.protos(), b, size);
    EXPECT_NE(b.id, 0u) << out.all();
    EXPECT_NE(b.value, nullptr);
    bitmapOp2_clear(proto.protos(), b, color);
    bitmapOp2_save(proto.protos(), b, viaApi.c_str());
    EXPECT_EQ(proto.buffer().error(), 0) << out.all();

    const std::string expected = readFile(viaText);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(readFile(viaApi), expected);

    // A registered symbol travels by its id: the name is no longer consulted.
    ASSERT_TRUE(b.setName("noSuchName"));
    bitmapOp2_save(proto.protos(), b, viaId.c_str());
    EXPECT_EQ(proto.buffer().error(), 0) << out.all();
    EXPECT_EQ(readFile(viaId), expected);
}

// Flying needs a window on a display: without one each call says so and
// returns, the second as the first (it used to wait for ever).
TEST_F(ApiRealEngine, FlayerWithoutADisplayReturnsEveryTime) {
    unsetenv("DISPLAY");
    DirectPrototyper proto(instance);
    const std::string refusal = "**! View has no frame. Cannot start flayer.";
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        out.lines.clear();
        pv0_flayer(proto.protos());
        EXPECT_EQ(proto.buffer().error(), 0) << out.all();
        EXPECT_NE(out.all().find(refusal), std::string::npos) << out.all();
    }
}

}  // namespace
