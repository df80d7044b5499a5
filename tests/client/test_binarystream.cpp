// The binary command stream byte for byte, and read back with the engine's
// reader: the writer's examples, padding, lists, symbols, refusals, the error
// protocol of parse, and a reader that survives hostile streams.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "client/commandbuffer.h"
#include "client/prototyper.h"
#include "engine/script/reader_binary.h"

using namespace Zorv;

namespace {

// A host record whose parse keeps a copy of every stream it receives.
struct Capture {
    std::vector<std::vector<uint8_t>> streams;
    std::vector<std::string> texts;
    // What `captureParse` returns to the buffer: 0 lets it carry on, and a test sets another value
    // to play an engine that reports an error.
    int32_t result = 0;
};
// The operations are plain function pointers with no room for a fixture, so they reach the running
// test's record through this global. `SetUp` must set it before a buffer parses.
Capture* capture;

// The bytes are copied because the writer goes back to a bare length placeholder after a
// statement. A binary stream gives its own size in its first cell; text is copied up to its NUL,
// so neither branch needs the length argument.
int32_t captureParse(void*, const void* data, const char*, int32_t mode) {
    if (mode == ParseModeBinary) {
        intptr_t n = BinaryCellReader::dataLength(data);
        const uint8_t* p = static_cast<const uint8_t*>(data);
        capture->streams.emplace_back(p, p + n);
    } else {
        capture->texts.emplace_back(static_cast<const char*>(data));
    }
    return capture->result;
}

// Knows one name. "sphere" gets a fixed id that tests can look for in a stream, and the address of
// a static as its object; other names get a null id and a null object.
void* captureGetObjectByName(void*, const char* name, void** id, int32_t, const char*) {
    static int object;
    if (!strcmp(name, "sphere")) {
        *id = reinterpret_cast<void*>(uintptr_t(0x1234560));
        return &object;
    }
    *id = nullptr;
    return nullptr;
}

class StreamTest : public ::testing::Test {
protected:
    // Links operations, host and instance, the chain a buffer follows to reach `captureParse`. The
    // operations not set here stay null from the `{}` initializer, so a test that needs another
    // one must set it first.
    void SetUp() override {
        capture = &cap;
        ops.parse = captureParse;
        ops.getObjectByName = captureGetObjectByName;
        host.instanceOps = &ops;
        instance.host = &host;
    }
    // Requires at least one captured stream, since `back()` on an empty vector is undefined. After
    // a refused statement, check the stream count instead.
    const std::vector<uint8_t>& last() { return cap.streams.back(); }
    // `at` is a byte offset, not a cell index: `cell(16)` is the third cell. Copying with `memcpy`
    // avoids reading a byte buffer through a pointer of another type.
    intptr_t cell(size_t at) {
        intptr_t v;
        memcpy(&v, last().data() + at, sizeof v);
        return v;
    }
    // `at` is the offset of the double itself, one cell past the zero cell that announces a
    // number.
    double number(size_t at) {
        double v;
        memcpy(&v, last().data() + at, sizeof v);
        return v;
    }
    Capture cap;
    InstanceOps ops{};
    LibraryHost host{};
    HostInstance instance{};
};

const size_t W = sizeof(intptr_t);

// Offsets such as 16, 24 and 40 in the tests are written out for 8-byte cells; with 4-byte cells
// they would point at other cells.
static_assert(sizeof(intptr_t) == 8, "the stream examples are those of the 64-bit build");

TEST_F(StreamTest, CommandWithoutArguments) {
    CommandBinaryBuffer b(&instance);
    // Only the number 40 reaches the binary stream. The name given with it leaves no trace: the 24
    // bytes are the length, 40 and the end cell -3.
    b.addEnum(40, "render");
    b.parse();
    ASSERT_EQ(cap.streams.size(), 1u);
    ASSERT_EQ(last().size(), 24u);
    EXPECT_EQ(cell(0), 24);
    EXPECT_EQ(cell(8), 40);
    EXPECT_EQ(cell(16), -3);
    // Between statements the stream holds only the next length placeholder.
    EXPECT_EQ(b.stream().size(), W);
}

TEST_F(StreamTest, TextAndNumber) {
    CommandBinaryBuffer b(&instance);
    b.addEnum(31, "zorv");
    b.addString("ab");
    b.addNumber(256);
    b.parse();
    // 56 bytes make seven cells: total length, keyword 31, text length 2, "ab" with its NUL padded
    // to 8, zero cell, double, end cell. 256.0 is 0x4070000000000000, so its low-order zeros come
    // first and 0x70, 0x40 last; -3 is 0xFD followed by seven 0xFF.
    const uint8_t expect[56] = {56, 0, 0, 0, 0, 0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x70, 0x40,
                                0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(last().size(), sizeof expect);
    // Pad bytes are zero, so the whole stream is byte-exact.
    EXPECT_EQ(memcmp(last().data(), expect, sizeof expect), 0);
    EXPECT_EQ(number(40), 256.0);
}

TEST_F(StreamTest, TextLengthsAndPadding) {
    struct Case {
        const char* text;
        // The NUL is counted before rounding up to 8: 7 characters plus NUL fill 8 bytes exactly,
        // while 8 plus NUL make 9 and take 16. An empty text still takes a whole cell for its NUL,
        // and a null text is written the same way.
        size_t bytesAfterLength;  // text, NUL and padding
    } cases[] = {{"abcdefg", 8}, {"abcdefgh", 16}, {"", 8}, {nullptr, 8}};
    for (const Case& c : cases) {
        CommandBinaryBuffer b(&instance);
        b.addEnum(7, nullptr);
        b.addString(c.text);
        b.parse();
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // Three cells come before the text (total length, keyword, text length) and the end cell
        // follows it, so the text starts at byte 24.
        ASSERT_EQ(last().size(), 3 * W + c.bytesAfterLength + W);
        size_t n = c.text ? strlen(c.text) : 0;
        EXPECT_EQ(cell(16), intptr_t(n));
        for (size_t i = n; i < c.bytesAfterLength; ++i) EXPECT_EQ(last()[24 + i], 0) << "byte " << i;
        EXPECT_EQ(cell(24 + c.bytesAfterLength), -3);
    }
}

TEST_F(StreamTest, Lists) {
    CommandBinaryBuffer b(&instance);
    b.addEnum(9, nullptr);
    // An empty list still has its opening cell -2, its length and its own end cell. The length
    // counts what follows the length cell, end cell included, hence 8 here. The second -3 closes
    // the statement.
    b.addNumberList(VarLenDouble{0, nullptr});
    b.parse();
    ASSERT_EQ(last().size(), 6 * W);
    EXPECT_EQ(cell(16), -2);
    EXPECT_EQ(cell(24), intptr_t(W));
    EXPECT_EQ(cell(32), -3);

    const double one = 1.5;
    b.addEnum(9, nullptr);
    b.addNumberList(VarLenDouble{1, &one});
    b.parse();
    ASSERT_EQ(last().size(), 8 * W);
    EXPECT_EQ(cell(16), -2);
    // One item takes a zero cell and a double, 16 bytes, and the list's end cell adds 8, giving
    // 24.
    EXPECT_EQ(cell(24), 24);
    EXPECT_EQ(cell(32), 0);
    EXPECT_EQ(number(40), 1.5);
    EXPECT_EQ(cell(48), -3);
    EXPECT_EQ(cell(56), -3);

    // A long list (a mesh's points) after a short statement: every item a
    // zero cell and its double, in order, and the list's length counts them.
    std::vector<double> many(100003);
    // Multiples of 0.25 in this range are exact in a double, so the values can be compared with
    // plain equality below.
    for (size_t i = 0; i < many.size(); ++i) many[i] = double(i) * 0.25 - 7.0;
    b.addEnum(9, nullptr);
    b.addNumber(2.0);
    b.addNumberList(VarLenDouble{many.size(), many.data()});
    b.parse();
    const size_t at = 32;  // the list's opening cell, after the length, the enum and the number
    // The seven cells besides the items are the total length, keyword, number marker, number, list
    // opening, list length and list end; the last W is the statement's end cell.
    ASSERT_EQ(last().size(), 7 * W + many.size() * 2 * W + W);
    EXPECT_EQ(number(24), 2.0);
    EXPECT_EQ(cell(at), -2);
    EXPECT_EQ(cell(at + W), intptr_t(many.size() * 2 * W + W));
    for (size_t i = 0; i < many.size(); ++i) {
        ASSERT_EQ(cell(at + 2 * W + 2 * W * i), 0) << "item " << i;
        ASSERT_EQ(number(at + 3 * W + 2 * W * i), many[i]) << "item " << i;
    }
    EXPECT_EQ(cell(at + 2 * W + 2 * W * many.size()), -3);
}

TEST_F(StreamTest, Symbols) {
    CommandBinaryBuffer b(&instance);
    Symbol named(&b, "sphere");
    b.addEnum(50, nullptr);
    b.addSymbol(named);
    b.parse();
    // Without an id the symbol is written as text: length 6, then the name. Comparing 7 bytes
    // includes the NUL.
    EXPECT_EQ(cell(16), 6);
    EXPECT_EQ(memcmp(last().data() + 24, "sphere", 7), 0);

    named.registerSymbol();
    EXPECT_EQ(named.id, uintptr_t(0x1234560));
    EXPECT_NE(named.value, nullptr);
    b.addEnum(50, nullptr);
    b.addSymbol(named);
    b.parse();
    ASSERT_EQ(last().size(), 5 * W);
    // With an id the symbol is a zero cell and the id. A number also starts with a zero cell, so
    // the stream alone does not tell the two apart; the reader has to ask for the kind it expects.
    EXPECT_EQ(cell(16), 0);
    EXPECT_EQ(cell(24), 0x1234560);

    Symbol unknown(&b, "nothing");
    unknown.registerSymbol();
    // A failed lookup leaves id 0, the value that marks a symbol as not registered.
    EXPECT_EQ(unknown.id, 0u);
    EXPECT_EQ(unknown.value, nullptr);
}

TEST_F(StreamTest, IdToText) {
    CommandBinaryBuffer b(&instance);
    struct Case {
        uint64_t id;
        const char* text;
        // Ids are written in base 60, with "_" in front when the text would otherwise start with a
        // digit or be empty. The count leaves the "_" out: 60 is "_10" with 2 digits. The largest
        // id needs 11 digits, since 60^10 is below 2^64 and 60^11 above it.
        int digits;
    } cases[] = {{0, "_", 0}, {9, "_9", 1}, {10, "a", 1}, {59, "Y", 1}, {60, "_10", 2}, {UINT64_MAX, nullptr, 11}};
    for (const Case& c : cases) {
        // Room for the longest result: "_", 11 digits and the NUL.
        char out[13];
        EXPECT_EQ(b.idToText(c.id, out), c.digits);
        if (c.text) {
            EXPECT_STREQ(out, c.text);
        }
    }
}

// A refused value drops the whole statement and, as an engine error does,
// every later one; onError hears of it once.
class CountingBuffer : public CommandBinaryBuffer {
public:
    using CommandBinaryBuffer::CommandBinaryBuffer;
    // Counts the calls, so a test can tell one report from a report for each later statement.
    void onError(int32_t code) override {
        ++errors;
        lastCode = code;
    }
    int errors = 0;
    int32_t lastCode = 0;
};

TEST_F(StreamTest, WriterRefusesWhatItCannotEncode) {
    Vector five = {};
    five.count = 5;
    Vector negative = {};
    negative.count = -1;
    Axes oneRow = {};
    oneRow.rows = 1;
    Axes fourRows = {};
    fourRows.rows = 4;
    CoordSys badFrame = {};
    badFrame.axes.rows = 7;
    // A default symbol has neither id nor name. An empty name would give a length cell of 0, the
    // very cell that announces an id.
    Symbol empty;
    Symbol* nullEntry = nullptr;
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers, and each casts
        // `value` back to the type its row points at. The last row passes the address of a null
        // pointer, which makes a list with one null entry.
        void (*write)(CommandBuffer&, const void*);
        const void* value;
    } cases[] = {
        {"vector of 5", [](CommandBuffer& b, const void* v) { b.addVector(*static_cast<const Vector*>(v)); }, &five},
        {"vector of -1", [](CommandBuffer& b, const void* v) { b.addVector(*static_cast<const Vector*>(v)); }, &negative},
        {"axes of 1 row", [](CommandBuffer& b, const void* v) { b.addAxes(*static_cast<const Axes*>(v)); }, &oneRow},
        {"axes of 4 rows", [](CommandBuffer& b, const void* v) { b.addAxes(*static_cast<const Axes*>(v)); }, &fourRows},
        {"frame with 7 rows", [](CommandBuffer& b, const void* v) { b.addCoordSys(*static_cast<const CoordSys*>(v)); }, &badFrame},
        {"empty symbol name", [](CommandBuffer& b, const void* v) { b.addSymbol(*static_cast<const Symbol*>(v)); }, &empty},
        {"null symbol in list", [](CommandBuffer& b, const void* v) { b.addSymbolList(VarLenSymbol{1, static_cast<Symbol* const*>(v)}); }, &nullEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cap.streams.clear();
        CountingBuffer b(&instance);
        b.addEnum(3, nullptr);
        c.write(b, c.value);
        b.parse();
        EXPECT_TRUE(cap.streams.empty());
        EXPECT_EQ(b.errors, 1);
        EXPECT_EQ(b.error(), CommandErrorRefused);
        // This statement is valid on its own. It stays unsent because the buffer keeps its error
        // after the refused statement is dropped.
        b.addEnum(40, nullptr);
        b.parse();
        EXPECT_TRUE(cap.streams.empty());
        EXPECT_EQ(b.errors, 1);
    }
    // Four components and the three valid row counts are accepted.
    Vector four = {{1, 2, 3, 4}, 4, 0};
    CountingBuffer ok(&instance);
    for (int rows : {0, 2, 3}) {
        Axes a = {};
        a.rows = rows;
        ok.addEnum(3, nullptr);
        ok.addVector(four);
        ok.addAxes(a);
        ok.parse();
    }
    EXPECT_EQ(ok.errors, 0);
    // The last refused case cleared the captures and sent nothing, so these three streams all come
    // from the loop above.
    EXPECT_EQ(cap.streams.size(), 3u);
}

TEST_F(StreamTest, EngineErrorStopsTheBuffer) {
    CountingBuffer b(&instance);
    cap.result = 1;
    b.addEnum(40, nullptr);
    b.parse();
    EXPECT_EQ(cap.streams.size(), 1u);
    EXPECT_EQ(b.errors, 1);
    EXPECT_EQ(b.lastCode, 1);
    // The engine would accept statements again, but the buffer goes by its stored error: the
    // second statement is not sent and `onError` is not called again.
    cap.result = 0;
    b.addEnum(40, nullptr);
    b.parse();
    EXPECT_EQ(cap.streams.size(), 1u);
    EXPECT_EQ(b.errors, 1);
}

TEST_F(StreamTest, Utf16CombinesSurrogatePairs) {
    // "a", e-acute, euro sign, U+1F600 as a pair, then a lone high half.
    const char16_t text[] = {u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0xD800, u'b', 0};
    char out[32];
    ASSERT_LE(utf16ToUtf8Size(text), sizeof out);
    size_t n = utf16ToUtf8(text, out);
    // The pair D83D DE00 becomes one four-byte sequence, while the lone D800 is encoded by itself
    // in three bytes, ED A0 80. The literal is split before "b" because b is a hex digit and would
    // be read as part of the escape `\x80`.
    const char expect[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xED\xA0\x80" "b";
    EXPECT_EQ(n, sizeof expect - 1);
    EXPECT_STREQ(out, expect);

    CommandBinaryBuffer b(&instance);
    b.addEnum(1, nullptr);
    b.addString(text);
    // A null UTF-16 text is accepted like a null narrow one, and the statement is still sent.
    b.addString(static_cast<const char16_t*>(nullptr));
    b.parse();
    EXPECT_EQ(cell(16), intptr_t(n));
    EXPECT_EQ(memcmp(last().data() + 24, expect, n + 1), 0);
}

// ---------------------------------------------------------------------------
// Reading back

class TableResolver : public BinarySymbolResolver {
public:
    // Compares the id with the one address it knows and dereferences nothing, so an arbitrary
    // number from a stream yields null instead of a pointer.
    void* symbolById(uintptr_t id) override { return id == uintptr_t(&entry) ? &entry : nullptr; }
    // Copies without a bound, so `name` must hold 128 bytes, the size of `entry`.
    void symbolName(void* s, char* name) override { strcpy(name, static_cast<const char*>(s)); }
    void* symbolByName(const char* name) override { return strcmp(name, entry) ? nullptr : entry; }
    char entry[128] = "cube";
};

TEST_F(StreamTest, EveryKindReadsBack) {
    CommandBinaryBuffer b(&instance);
    Vector v = {{1, 2, 3, 0}, 3, 0};
    Axes angles = {{{0.5, 0.25, 0}, {2, 2, 2}, {0, 0, 0}}, 2, 0};
    CoordSys frame = {{4, 5, 6}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3, 0}};
    TableResolver resolver;
    Symbol byId(&b);
    // Set by hand in place of registering: the id is the address that `symbolById` recognises. The
    // symbol has no name, so it can only travel by id.
    byId.id = uintptr_t(&resolver.entry);
    Symbol byName(&b, "cube");
    Symbol* symbols[] = {&byName, &byId};
    Vector vs[3] = {{{1, 0, 0, 0}, 1, 0}, {{1, 2, 0, 0}, 2, 0}, {{1, 2, 3, 4}, 4, 0}};
    std::string longName(200, 'n');

    b.addEnum(12, nullptr);
    b.addEnum(-7, nullptr);
    b.addNumber(-0.125);
    b.addString("hello");
    b.addVector(v);
    b.addAxes(angles);
    b.addCoordSys(frame);
    b.addSymbol(byName);
    b.addSymbol(byId);
    b.addVectorList(VarLenVector{3, vs});
    b.addSymbolList(VarLenSymbol{2, symbols});
    b.addString(longName.c_str());
    b.parse();
    ASSERT_EQ(cap.streams.size(), 1u);

    BinaryCellReader r;
    ASSERT_TRUE(r.begin(last().data(), last().size()));
    // Steps over the total length, which `begin` has checked but which is still the next cell. The
    // reads below must then follow the order of the writes, as each one states the kind it
    // expects.
    ASSERT_TRUE(r.skipCell());
    int32_t k;
    ASSERT_TRUE(r.readKeyword(&k));
    EXPECT_EQ(k, 12);
    ASSERT_TRUE(r.readKeyword(&k));
    EXPECT_EQ(k, -7);
    double d;
    ASSERT_TRUE(r.readDouble(&d));
    EXPECT_EQ(d, -0.125);
    const char* text;
    size_t n;
    ASSERT_TRUE(r.readText(&text, &n));
    EXPECT_STREQ(text, "hello");
    Vector rv;
    ASSERT_TRUE(r.readVector(&rv));
    EXPECT_EQ(rv.count, 3);
    EXPECT_EQ(rv.v[2], 3);
    Axes ra;
    ASSERT_TRUE(r.readAxes(&ra));
    EXPECT_EQ(ra.rows, 2);
    EXPECT_EQ(ra.m[0][1], 0.25);
    EXPECT_EQ(ra.m[1][2], 2);
    CoordSys rc;
    ASSERT_TRUE(r.readCoordSys(&rc));
    EXPECT_EQ(rc.origin[2], 6);
    EXPECT_EQ(rc.axes.rows, 3);
    EXPECT_EQ(rc.axes.m[2][2], 1);
    void* s;
    ASSERT_TRUE(r.readSymbol(&s, &resolver));
    EXPECT_EQ(s, resolver.entry);
    char name[128];
    // This argument was sent as an id, so its name comes from the resolver: `symbolById` finds the
    // entry and `symbolName` copies "cube".
    ASSERT_TRUE(r.readName(name, &resolver));
    EXPECT_STREQ(name, "cube");

    // A list of three vectors, item by item, and the cursor after the list.
    size_t content;
    // `readBlock` hands back where the items start and leaves the cursor behind the whole list.
    // Save that position before seeking to the items, or there is no way back to the next
    // argument.
    ASSERT_TRUE(r.readBlock(&content));
    size_t after = r.offset();
    ASSERT_TRUE(r.seek(content));
    int items = 0;
    while (r.peekListMarker() != -3) {
        ASSERT_TRUE(r.readVector(&rv));
        EXPECT_EQ(rv.count, vs[items].count);
        ++items;
    }
    EXPECT_EQ(items, 3);
    ASSERT_TRUE(r.seek(after));
    ASSERT_TRUE(r.readBlock(&content));
    after = r.offset();
    r.seek(content);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(r.readSymbol(&s, &resolver));
        EXPECT_EQ(s, resolver.entry);
    }
    EXPECT_EQ(r.peekListMarker(), -3);
    r.seek(after);
    // A name longer than 127 characters is cut to 127.
    ASSERT_TRUE(r.readName(name, &resolver));
    EXPECT_EQ(strlen(name), 127u);
    EXPECT_TRUE(r.atStatementEnd(false));
    EXPECT_FALSE(r.failed());
}

TEST(BinaryReader, EmptyStreamAndStatementSeparators) {
    intptr_t empty[2] = {2 * intptr_t(W), -3};
    BinaryCellReader r;
    ASSERT_TRUE(r.begin(empty));
    ASSERT_TRUE(r.skipCell());
    EXPECT_TRUE(r.atStatementEnd(true));
    EXPECT_EQ(r.peekListMarker(), -3);

    intptr_t two[5] = {5 * intptr_t(W), 40, -1, 41, -3};
    ASSERT_TRUE(r.begin(two));
    r.skipCell();
    int32_t k;
    r.readKeyword(&k);
    // Passing true also steps over the separator -1, which is why the next keyword read gives 41.
    EXPECT_TRUE(r.atStatementEnd(true));
    r.readKeyword(&k);
    EXPECT_EQ(k, 41);
    EXPECT_TRUE(r.atStatementEnd(true));
    EXPECT_TRUE(r.atStatementEnd(true));  // -3 is never stepped over
    EXPECT_FALSE(r.failed());
}

// Streams that a broken or hostile host could send: each read fails with an
// error, never reads outside the stream, never takes an identifier as a pointer.
TEST(BinaryReader, HostileStreams) {
    TableResolver resolver;
    const intptr_t w = intptr_t(W);
    struct Case {
        const char* what;
        std::vector<intptr_t> cells;
        // Apart from the `begin` cases, each stream has a keyword 1 after its length, which is
        // read first so that the failure falls on the argument.
        int read;  // 0 begin only, 1 text, 2 symbol, 3 vector, 4 axes, 5 list, 6 cells past end, 7 name
    } cases[] = {
        {"length below two cells", {w, -3}, 0},
        {"length not whole cells", {3 * w + 1, 1, -3}, 0},
        {"negative length", {-16, -3}, 0},
        {"no end cell at the end", {3 * w, 40, 41}, 0},
        {"length beyond the limit", {64 * w, -3}, 0},
        {"text longer than the stream", {4 * w, 1, 1000, -3}, 1},
        {"negative text length", {4 * w, 1, -5, -3}, 1},
        {"text without its NUL", {5 * w, 1, 8, 0x6161616161616161, -3}, 1},
        {"forged identifier", {5 * w, 1, 0, 0x7fff1234, -3}, 2},
        {"null identifier", {5 * w, 1, 0, 0, -3}, 2},
        {"forged identifier as a name", {5 * w, 1, 0, 0x10, -3}, 7},
        {"vector of nine", {4 * w, 1, 9, -3}, 3},
        {"vector doubles past the end", {4 * w, 1, 4, -3}, 3},
        {"axes of five rows", {4 * w, 1, 5, -3}, 4},
        {"list length past the end", {6 * w, 1, -2, 800, -3, -3}, 5},
        {"list length not ending on its end cell", {7 * w, 1, -2, w, 7, -3, -3}, 5},
        {"list not opened", {6 * w, 1, 5, w, -3, -3}, 5},
        {"reading past the end", {3 * w, 1, -3}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copy into a block of exactly that size, so ASan sees any overread.
        std::vector<intptr_t> cells(c.cells);
        BinaryCellReader r;
        // The second argument is the number of bytes really present. The row that claims 64 cells
        // but holds 2 is turned down by it before a cell beyond the block is touched.
        bool began = r.begin(cells.data(), cells.size() * W);
        if (c.read == 0) {
            EXPECT_FALSE(began);
            EXPECT_TRUE(r.failed());
            continue;
        }
        ASSERT_TRUE(began);
        r.skipCell();
        int32_t k;
        ASSERT_TRUE(r.readKeyword(&k));
        bool ok = true;
        const char* text;
        size_t n;
        void* s;
        Vector v;
        Axes a;
        size_t content;
        char name[128];
        switch (c.read) {
        case 1: ok = r.readText(&text, &n); break;
        case 2: ok = r.readSymbol(&s, &resolver); break;
        case 3: ok = r.readVector(&v); break;
        case 4: ok = r.readAxes(&a); break;
        case 5: ok = r.readBlock(&content); break;
        case 6: {
            double d;
            // Only the end cell, 8 bytes, is left after the keyword, while a number needs 16 for
            // its marker and double.
            ok = r.readDouble(&d) && r.readDouble(&d);
            break;
        }
        case 7: ok = r.readName(name, &resolver); break;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(r.failed());
        // The first failure stays; later reads fail too.
        intptr_t cell;
        EXPECT_FALSE(r.readCell(&cell));
    }
}

// ---------------------------------------------------------------------------
// Text buffer

TEST_F(StreamTest, QuickTextStatements) {
    CommandTextBuffer t(&instance);
    Vector v = {{1, 2.5, -3, 0}, 3, 0};
    // Two rows mean angles and scales. The angles are held in radians and written in degrees, so
    // pi/2 comes out as 90 in `<90, 0, 0> * (2, 2, 2)`.
    Axes angles = {{{3.14159265358979323846 / 2, 0, 0}, {2, 2, 2}, {0, 0, 0}}, 2, 0};
    // A frame is written as origin, `@`, axes; axes with 0 rows come out as `<>`.
    CoordSys frame = {{0, 0, 1}, {{}, 0, 0}};
    const double nums[] = {0.1, 2};
    Symbol s(&t, "ball");
    t.addEnum(31, "zorv");
    t.addString("say \"hi\"");
    t.addNumber(256);
    t.addVector(v);
    t.addAxes(angles);
    t.addCoordSys(frame);
    t.addNumberList(VarLenDouble{2, nums});
    t.addSymbol(s);
    // With no name to print, a keyword falls back to its number in brackets, `[3]`.
    t.addEnum(3, nullptr);
    t.parse();
    ASSERT_EQ(cap.texts.size(), 1u);
    // Quotes inside a text are doubled, list items are separated by spaces, and a symbol appears
    // as its bare name.
    EXPECT_EQ(cap.texts[0],
              "zorv \"say \"\"hi\"\"\" 256 (1, 2.5, -3) <90, 0, 0> * (2, 2, 2) (0, 0, 1) @ <> {0.1 2} ball [3];");
    t.addEnum(40, "render");
    // A line break inside a text is refused by this buffer, so the whole statement is dropped and
    // the capture count stays at 1.
    t.addString("two\nlines");
    t.parse();
    EXPECT_EQ(cap.texts.size(), 1u);
    EXPECT_EQ(t.error(), CommandErrorRefused);
}

}  // namespace
