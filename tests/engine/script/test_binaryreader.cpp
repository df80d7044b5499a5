// The parser's binary command reader (parse mode 2): statements and argument
// kinds as the client writes them, symbols by name and by identifier, lists,
// the binary error report, and hostile streams that must end in a result.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "abi/binarycells.h"
#include "engine/script/reader_dtbinary.h"
#include "script_test_support.h"

namespace {

// Writes a stream cell by cell; finish() fills the length cell and ends it.
struct Stream {
    // Cell 0 is reserved for the length, so the first value a test writes is cell 1. The cell
    // indexes in the error table below count from there.
    std::vector<ZorvCell> cells{0};  // ZorvCell storage keeps the alignment

    Stream& cell(intptr_t v)
    {
        cells.push_back(v);
        return *this;
    }
    // A number takes two cells, a 0 and then the bits of the double. The bits are copied rather
    // than converted, since a cast to the integer cell would turn 2.5 into 2.
    Stream& number(double d)
    {
        cell(0);
        ZorvCell c = 0;
        static_assert(sizeof c == sizeof d, "the 64-bit layout");
        std::memcpy(&c, &d, sizeof d);
        return cell(c);
    }
    // The length cell holds the byte count without padding. The bytes then fill size / 8 + 1
    // zeroed cells, so at least one zero byte always follows the text: "hello" takes one cell,
    // eight characters take two, and an empty text still takes one.
    Stream& text(const std::string& s)
    {
        cell(intptr_t(s.size()));
        std::vector<ZorvCell> bytes(s.size() / sizeof(ZorvCell) + 1, 0);
        std::memcpy(bytes.data(), s.data(), s.size());
        cells.insert(cells.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The components follow the count as bare bits, without the 0 cell that number() puts before
    // its value. A vector of three therefore takes four cells.
    Stream& vector(std::initializer_list<double> v)
    {
        cell(intptr_t(v.size()));
        for (double d : v) {
            ZorvCell c;
            std::memcpy(&c, &d, sizeof d);
            cell(c);
        }
        return *this;
    }
    // The end marker goes in before the length is computed, because the length is in bytes and
    // covers the whole stream, the length cell included. The returned pointer refers to the
    // vector's storage, so it is good only until another cell is added or the Stream goes away.
    const char* finish()
    {
        cell(ZORV_CELL_END);
        cells[0] = ZorvCell(cells.size() * sizeof(ZorvCell));
        return data();
    }
    const char* data() const { return reinterpret_cast<const char*>(cells.data()); }
    // Gives the address of a cell, to compare with the addresses that error reports and the
    // reader's cursor hold. An index equal to the cell count gives the position just past the end.
    const char* at(size_t cellIndex) const { return data() + cellIndex * sizeof(ZorvCell); }
};

// Upper-case digits without a prefix, because the tests compare the report's address line as exact
// text.
std::string hex(const void* p)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    return buf;
}

// The parser keeps working with the host and the dispatcher it is given, so both are declared
// before it and are destroyed after it. Tests either run a whole stream through run() or drive the
// reader step by step after start().
struct BinaryFixture : ::testing::Test {
    BinaryFixture() : parser(&host) { parser.setDispatcher(&commands); }

    int32_t run(const char* data) { return parser.parseBuffer(data, "bin", parseModeBinary); }
    ParserInterface& reader() { return *parser.reader(parseModeBinary); }
    // Positions the reader after the length cell, as a parse does.
    ParserInterface& start(const char* data)
    {
        ParserInterface& r = reader();
        r.startAt(data);
        r.skipCell();
        return r;
    }
    // The returned pointer matters to the tests: its address is the identifier that a stream
    // carries to name the symbol.
    ScriptSymbol* addSymbol(const char* name)
    {
        return static_cast<ScriptSymbol*>(host.globals.add(name, new ScriptSymbol()));
    }

    TestHost host;
    TestCommands commands;
    ZorvScriptParser parser;
};

TEST_F(BinaryFixture, EmptyStreamAndNullDataParseQuietly)
{
    // The finished empty stream is two cells, the length 16 and the end marker. Null data counts
    // as nothing to do, with result 0 and no report.
    Stream s;
    EXPECT_EQ(0, run(s.finish()));
    EXPECT_EQ(0, run(nullptr));
    EXPECT_TRUE(host.log.lines.empty());
}

TEST_F(BinaryFixture, StatementsRunWithTheirArguments)
{
    Stream s;
    s.cell(1).text("hello").cell(-1);
    s.cell(2).number(2.5).cell(-1);
    s.cell(3).vector({1, 2, 3}).cell(-1);
    // The last statement has no -1 cell after it, since the end of the stream closes a statement
    // too. Its empty text must still reach the command, which gives the "echo " entry with nothing
    // after the space.
    s.cell(1).text("");
    EXPECT_EQ(0, run(s.finish())) << host.log.all();
    EXPECT_EQ((std::vector<std::string>{"echo hello", "echo "}), commands.ran);
    ASSERT_EQ(1u, commands.numbers.size());
    EXPECT_EQ(2.5, commands.numbers[0]);
    ASSERT_EQ(1u, commands.vectors.size());
    EXPECT_EQ(3, commands.vectors[0].count);
    EXPECT_EQ(3.0, commands.vectors[0].v[2]);
}

TEST_F(BinaryFixture, ErrorsReportTheFailingCell)
{
    // Statements before the failing one keep their effects (the echo of the
    // first case); the failing one never runs.
    const struct {
        // To find the named cell, count from the length cell at 0. For the unknown command, 1 is
        // the command, 2 and 3 are the text's length and bytes, 4 is the statement end and 5 holds
        // the 99. For the vector past the end, the four components start at cell 3, the end marker
        // in cell 4 is taken as the second of them, and the read fails at 5, just behind the
        // stream.
        const char* what;
        Stream stream;
        size_t cell;  // index of the cell the report names
        const char* message;
    } cases[] = {
        {"unknown command", Stream().cell(1).text("a").cell(-1).cell(99), 5, "!!! Unknown command"},
        {"a second statement end", Stream().cell(2).number(1).cell(-1).cell(-1), 5, "!!! Unknown command"},
        {"negative command", Stream().cell(-7), 1, "!!! Unknown command"},
        {"text past the end", Stream().cell(1).cell(1000), 2, "!!! Text runs past the end of the stream"},
        {"vector past the end", Stream().cell(3).cell(4).cell(0), 5, "!!! Read past the end of the stream"},
        {"five components", Stream().cell(3).vector({1, 2, 3, 4, 5}), 2, "!!! Bad vector component count"},
        {"cells left over", Stream().cell(2).number(1).cell(5), 4, "!!! Unexpected character"},
    };
    // Each case is copied because finish() changes the stream and the table is const. The data
    // pointer and the expected address must come from the same copy, or the address line could not
    // match.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        host.log.lines.clear();
        commands.ran.clear();
        const char* data = c.stream.finish();
        EXPECT_EQ(1, run(data));
        const std::vector<std::string> expect = {"!!! Error in binary script", "!!! Address = " + hex(c.stream.at(c.cell)),
                                                 c.message};
        EXPECT_EQ(expect, host.log.lines) << host.log.all();
    }
}

TEST_F(BinaryFixture, MalformedStreamsAreRefusedBeforeAnyStatement)
{
    // The length is right here, 4 cells or 32 bytes, but the last cell is text instead of the end
    // marker. The echo in front is well formed, so it would run if the check came only when the
    // reader got there.
    Stream noEnd;
    noEnd.cell(1).text("x");
    noEnd.cells[0] = ZorvCell(noEnd.cells.size() * sizeof(ZorvCell));
    Stream oddLength;
    oddLength.finish();
    // 13 is no multiple of the cell size.
    oddLength.cells[0] = 13;
    Stream tooShort;
    // The length matches its single cell, but there is no room left for an end marker.
    tooShort.cells = {8};
    for (const Stream* s : {&noEnd, &oddLength, &tooShort}) {
        host.log.lines.clear();
        EXPECT_EQ(1, run(s->data()));
        ASSERT_EQ(3u, host.log.lines.size()) << host.log.all();
        EXPECT_EQ("!!! Error in binary script", host.log.lines[0]);
    }
    // Checked once after the loop, as the list is not cleared between the streams.
    EXPECT_TRUE(commands.ran.empty());
}

TEST_F(BinaryFixture, NamesAndSymbols)
{
    ScriptSymbol* sphere = addSymbol("sphere");
    addSymbol("cube");
    const std::string longName(200, 'n');
    Stream s;
    // A zero length cell means that an identifier follows instead of text. readName() turns it
    // into the symbol's own name, so the third name comes out as "sphere".
    s.text("plain").text(longName).cell(0).cell(intptr_t(sphere));  // three names
    s.text("cube").text("absent").cell(0).cell(intptr_t(sphere));   // three symbols
    ParserInterface& r = start(s.finish());
    char name[ParserInterface::nameBufferSize];
    ASSERT_TRUE(r.readName(name));
    EXPECT_STREQ("plain", name);
    ASSERT_TRUE(r.readName(name));
    // The name is cut to 127 characters and a terminator. The next read still finds its place, so
    // the reader steps over all 26 cells of the long text and not just the part it kept.
    EXPECT_EQ(std::string(127, 'n'), name);
    ASSERT_TRUE(r.readName(name));
    EXPECT_STREQ("sphere", name);
    EXPECT_STREQ("cube", r.readSymbol()->name);
    EXPECT_EQ(nullptr, r.readSymbol());  // an unknown name is no error
    EXPECT_TRUE(r.isOk());
    EXPECT_EQ(sphere, r.readSymbol());
    EXPECT_TRUE(r.atStatementEnd(false));

    // An identifier that is no live symbol is never followed.
    Stream forged;
    // No symbol lives at address 0x10. Unlike a name that is not found, such an identifier puts
    // the reader into the error state.
    forged.cell(0).cell(intptr_t(0x10));
    ParserInterface& f = start(forged.finish());
    EXPECT_EQ(nullptr, f.readSymbol());
    EXPECT_FALSE(f.isOk());
    EXPECT_STREQ("Unknown symbol identifier", f.error().message.c_str());
}

TEST_F(BinaryFixture, ListsAxesAndFrames)
{
    Stream s;
    s.cell(ZORV_CELL_LIST_OPEN).cell(0);
    const size_t lengthCell = s.cells.size() - 1;
    s.vector({1, 2, 3}).vector({4, 5}).vector({6}).cell(ZORV_CELL_END);
    // The list's length counts the bytes after the length cell up to and including the list's own
    // end marker. The vectors take 4, 3 and 2 cells and the marker one, which makes 10 cells or 80
    // bytes.
    s.cells[lengthCell] = ZorvCell((s.cells.size() - lengthCell - 1) * sizeof(ZorvCell));
    const size_t afterList = s.cells.size();
    // Axes in the angle form, then a frame: origin and a full matrix.
    auto dbl = [&](double d) {
        ZorvCell c;
        std::memcpy(&c, &d, sizeof d);
        s.cell(c);
    };
    // Axes are a row count followed by bare doubles, three to a row. The 2 here announces six
    // values, the angles in row 0 and the scales in row 1.
    s.cell(2);
    for (double d : {0.5, 0.0, 0.0, 2.0, 2.0, 2.0}) dbl(d);
    // The frame's origin has no count cell in front, only its three doubles. The 3 after it
    // belongs to the axes.
    for (double d : {7.0, 8.0, 9.0}) dbl(d);
    s.cell(3);
    for (double d : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}) dbl(d);
    ParserInterface& r = start(s.finish());

    EXPECT_EQ(listMarkerOpen, r.peekListMarker(blockList));
    // readBlock() returns the start of the content and leaves the cursor behind the whole list. To
    // read the elements, the test saves that position, moves the cursor into the content and goes
    // back afterwards.
    const char* content = r.readBlock(blockList);
    ASSERT_NE(nullptr, content);
    const char* after = r.cursor();
    EXPECT_EQ(s.at(afterList), after);
    r.setCursor(content);
    std::vector<int32_t> counts;
    // Peeking does not consume the marker, so the loop can test it before each vector and stop at
    // the list's end without reading on.
    while (r.peekListMarker(blockList) != listMarkerClose) {
        Zorv::Vector v{};
        ASSERT_TRUE(r.readVector(v, 3));
        counts.push_back(v.count);
    }
    EXPECT_EQ((std::vector<int32_t>{3, 2, 1}), counts);
    r.setCursor(after);

    Zorv::Axes a{};
    ASSERT_TRUE(r.readAxes(a));
    EXPECT_EQ(2, a.rows);
    EXPECT_EQ(0.5, a.m[0][0]);
    EXPECT_EQ(2.0, a.m[1][2]);
    Zorv::CoordSys c{};
    ASSERT_TRUE(r.readCoordSys(c));
    EXPECT_EQ(9.0, c.origin[2]);
    EXPECT_EQ(3, c.axes.rows);
    EXPECT_EQ(1.0, c.axes.m[2][2]);
    EXPECT_TRUE(r.isOk());
    EXPECT_TRUE(r.atStatementEnd(true));
}

TEST_F(BinaryFixture, KeywordsOutsideTheListReadAsNone)
{
    Stream s;
    // The values are one inside the list, one above it, zero and a negative one. The last is read
    // with no list at all.
    s.cell(3).cell(9).cell(0).cell(-2);
    ParserInterface& r = start(s.finish());
    const KeywordNames* list = commands.commandNames();
    EXPECT_EQ(3, r.readKeyword(list));
    EXPECT_EQ(0, r.readKeyword(list));  // the list has 8 names
    EXPECT_EQ(0, r.readKeyword(list));
    EXPECT_EQ(0, r.readKeyword(nullptr));
    EXPECT_TRUE(r.isOk());
}

TEST_F(BinaryFixture, HostileStreamsEndWithAResult)
{
    // Random cells (with the stream markers, small counts and lengths mixed
    // in) whose length cell never claims more than the buffer, and every cut
    // of a well-formed stream.
    std::mt19937 rng(4242);
    const intptr_t W = sizeof(ZorvCell);
    for (int i = 0; i < 2000; ++i) {
        // Streams of 2 to 17 cells. The fixed seed makes a failing stream come back on the next
        // run.
        const size_t n = 2 + rng() % 16;
        std::vector<ZorvCell> cells(n);
        for (ZorvCell& c : cells) {
            switch (rng() % 7) {
            case 0: c = -1 - ZorvCell(rng() % 3); break;
            case 1: c = ZorvCell(rng() % 8); break;
            case 2: c = ZorvCell(rng() % (n * W)); break;
            case 3: c = 0; break;
            default: c = ZorvCell(uint64_t(rng()) << 32 | rng()); break;
            }
        }
        const size_t used = 2 + rng() % (n - 1);
        cells[0] = ZorvCell(used * W);
        // Three quarters of the streams get a proper end marker. Without it most would be refused
        // at the start and the statement reading would hardly be exercised.
        if (rng() % 4) cells[used - 1] = ZORV_CELL_END;
        const int32_t r = run(reinterpret_cast<const char*>(cells.data()));
        EXPECT_TRUE(r == 0 || r == 1);
    }
    Stream good;
    good.cell(1).text("some text").cell(-1).cell(3).vector({1, 2, 3}).cell(-1).cell(2).number(4);
    good.finish();
    for (size_t used = 2; used <= good.cells.size(); ++used) {
        // Each cut gets a vector of its own, so a read past the cut leaves the allocation instead
        // of landing unnoticed in the rest of the good stream. Length and end marker are renewed,
        // which lets the cut pass the opening checks and fail, if at all, inside a statement.
        std::vector<ZorvCell> cut(good.cells.begin(), good.cells.begin() + used);
        cut[0] = ZorvCell(used * W);
        cut.back() = ZORV_CELL_END;
        const int32_t r = run(reinterpret_cast<const char*>(cut.data()));
        EXPECT_TRUE(r == 0 || r == 1);
    }
}

}  // namespace

namespace {

// Knows one symbol, by name "s" and by its address.
struct OneSymbol : BinarySymbolResolver {
    int symbol = 0;
    // The identifier is only compared as a number and never followed, so random cells can be
    // passed in.
    void* symbolById(uintptr_t id) override { return id == reinterpret_cast<uintptr_t>(&symbol) ? &symbol : nullptr; }
    void symbolName(void*, char* name) override { std::strcpy(name, "s"); }
    void* symbolByName(const char* name) override { return std::strcmp(name, "s") == 0 ? &symbol : nullptr; }
};

}  // namespace

TEST(BinaryCellReader, EveryReadStaysInsideHostileStreams)
{
    // Random cells read with random kinds of request, with seeks to the
    // offsets that lists answered: every read stays inside the buffer
    // (the sanitizers watch) and a failure stops all later reads.
    std::mt19937 rng(9090);
    const size_t W = sizeof(ZorvCell);
    OneSymbol resolver;
    for (int i = 0; i < 3000; ++i) {
        const size_t n = 2 + rng() % 20;
        std::vector<ZorvCell> cells(n);
        for (ZorvCell& c : cells) {
            switch (rng() % 6) {
            case 0: c = -1 - ZorvCell(rng() % 3); break;
            case 1: c = ZorvCell(rng() % 8); break;
            // Up to n + 1 cells' worth of bytes, so that some lengths fit the buffer exactly and
            // others reach just past it.
            case 2: c = ZorvCell((rng() % (n + 2)) * W); break;
            case 3: c = reinterpret_cast<intptr_t>(&resolver.symbol); break;
            case 4: c = 0; break;
            default: c = ZorvCell(uint64_t(rng()) << 32 | rng()); break;
            }
        }
        // Length and end marker are always right here, because begin() has to accept the stream
        // before the single reads can be tried.
        cells[0] = ZorvCell(n * W);
        cells[n - 1] = ZORV_CELL_END;
        BinaryCellReader r;
        ASSERT_TRUE(r.begin(cells.data(), n * W));
        std::vector<size_t> blocks;
        // The step limit is needed because a seek can go back into a list and read the same cells
        // again without end.
        for (int step = 0; step < 40 && !r.failed(); ++step) {
            char name[128];
            void* symbol;
            const char* text;
            size_t length;
            intptr_t cell;
            int32_t id;
            double d;
            ZorvVector v;
            ZorvAxes a;
            ZorvCoordSys c;
            size_t content;
            switch (rng() % 12) {
            case 0: r.readCell(&cell); break;
            case 1: r.readKeyword(&id); break;
            case 2: r.readDouble(&d); break;
            case 3:
                if (r.readText(&text, &length)) {
                    // Equal lengths mean that the text is terminated where its length cell says
                    // and has no zero byte inside.
                    ASSERT_EQ(std::strlen(text), length);
                }
                break;
            case 4:
                if (r.readName(name, &resolver)) {
                    ASSERT_LT(std::strlen(name), sizeof name);
                }
                break;
            case 5: r.readSymbol(&symbol, &resolver); break;
            case 6:
                if (r.readVector(&v)) {
                    ASSERT_LE(v.count, 4);
                }
                break;
            case 7: r.readAxes(&a); break;
            case 8: r.readCoordSys(&c); break;
            case 9:
                if (r.readBlock(&content)) blocks.push_back(content);
                break;
            case 10:
                // Only offsets that readBlock() gave for this same buffer are used, since the list
                // is made anew in each round.
                if (!blocks.empty()) r.seek(blocks[rng() % blocks.size()]);
                break;
            default: r.peekListMarker(); r.atStatementEnd(rng() % 2 != 0); break;
            }
            ASSERT_LE(r.offset(), r.length());
        }
        if (r.failed()) {
            intptr_t cell;
            EXPECT_FALSE(r.readCell(&cell));
            EXPECT_NE(r.errorMessage(), nullptr);
        }
    }
}
