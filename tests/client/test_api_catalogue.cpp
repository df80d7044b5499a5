// The generated command API against its catalogue
// (tests/client/data/command_api_catalogue.txt): the client library exports
// the library functions and only catalogued wrappers, each command with
// wrappers has exactly its catalogued set, and every wrapper, called through
// a recording buffer, sends its command, keywords and values as catalogued
// and registers its declared names after the submit.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/generated/zprotosimp.h"
#include "client/prototyper.h"

namespace {

using namespace Zorv;

// One catalogue line, the expectation both tests work from. The export test groups the entries by
// command and compares the names with those the built library exports. The statement test looks up
// each called wrapper by name and compares the recorded events with the keyword codes, value
// count, string width and declared positions held here. Keywords keep their sending order, and the
// command's own code is held apart from them.
struct CatalogueEntry {
    std::string name;
    int command = 0;
    int values = 0;
    bool utf16 = false;
    std::vector<int> keywords;
    std::vector<int> declared;   // 1-based value positions
    // Number of values sent ahead of the first keyword; it means nothing when there are no
    // keywords.
    int before = 0;
    // Number of values between each keyword and the next, so it has one element fewer than
    // keywords. Values after the last keyword show up only in the total.
    std::vector<int> between;
};

// Turns a comma-separated field such as "3,7" into {3, 7}. An item that does not start with a
// number makes std::stoi throw.
std::vector<int> numberList(const std::string& field)
{
    std::vector<int> out;
    // A lone dash stands for an empty list. The fields of a line are split at whitespace, so a
    // list left blank would shift the fields after it.
    if (field == "-") return out;
    std::stringstream s(field);
    std::string item;
    while (std::getline(s, item, ',')) out.push_back(std::stoi(item));
    return out;
}

const std::map<std::string, CatalogueEntry>& catalogue()
{
    // Read once, on the first call, and shared by both tests. Entries are keyed by name, so a
    // repeated name replaces the earlier one and the map's size counts unique wrappers. A file
    // that cannot be opened gives an empty map, which the size check in the export test reports.
    static std::map<std::string, CatalogueEntry> entries = [] {
        std::map<std::string, CatalogueEntry> m;
        const char* src = getenv("ZORV_SOURCE_DIR");
        std::ifstream in(std::string(src ? src : ".") + "/tests/client/data/command_api_catalogue.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::stringstream s(line);
            CatalogueEntry e;
            std::string u, keywords, declared, between;
            s >> e.name >> e.command >> e.values >> u >> keywords >> declared >> e.before >> between;
            e.utf16 = u == "u";
            e.keywords = numberList(keywords);
            e.declared = numberList(declared);
            e.between = numberList(between);
            m[e.name] = e;
        }
        return m;
    }();
    return entries;
}

// Exports that are not wrappers. The export test requires each of them and takes it out of the set
// before the catalogue lookup, so a new library function has to be added here or it is reported as
// not catalogued.
const char* const kLibraryFunctions[] = {
    "ZorvLibraryLoad", "ZorvLibraryUnload", "ZorvLibraryCreateInstance", "ZorvLibraryCreateInstanceWithEventHandler",
    "ZorvLibraryReleaseInstance", "ZorvInstanceParse", "ZorvInstanceSendBackEvent", "ZorvInstanceGetObjectByName",
    "ZorvInstanceGetSymbolValue", "ZorvInstanceGetStringSymbolValue", "ZorvGetHostVersion", "ZorvGetLibApiVersion",
    "ZorvGetInfoInt", "ZorvGetInfoString", "ZorvCreateDirectProto", "ZorvReleaseProto", "ZorvInstanceAllowIo"};

// Asks nm for the dynamic symbols the built client library defines. If the command cannot run or
// prints nothing the set stays empty, which the caller treats as a failure.
std::set<std::string> exportedNames()
{
    std::set<std::string> names;
    const char* bin = getenv("ZORV_BIN_DIR");
    std::string cmd = std::string("nm -D --defined-only '") + (bin ? bin : ".") + "/zorv3c_" ZORV_WIDTH_TEXT ".so'";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) {
        std::stringstream s(buf);
        std::string address, type, name;
        // With --defined-only each symbol has an address, so the name is the third column. Lines
        // with fewer columns leave name empty and are dropped.
        s >> address >> type >> name;
        if (!name.empty()) names.insert(name);
    }
    if (p) pclose(p);
    return names;
}

TEST(ApiCatalogue, ExportsAreTheLibraryFunctionsAndCataloguedWrappers)
{
    const auto& cat = catalogue();
    ASSERT_EQ(cat.size(), 2168u) << "the catalogue holds 2,168 unique wrappers";
    std::set<std::string> exported = exportedNames();
    ASSERT_FALSE(exported.empty()) << "nm found no exports";
    // erase returns 1 only when the name was present, so this checks the export and removes it in
    // one step.
    for (const char* f : kLibraryFunctions) EXPECT_EQ(exported.erase(f), 1u) << f;

    std::map<int, std::set<std::string>> exportedByCommand, cataloguedByCommand;
    for (const auto& e : cat) cataloguedByCommand[e.second.command].insert(e.first);
    for (const std::string& name : exported) {
        // The Java natives live in the same library under JNI's own names.
        if (name.rfind("Java_", 0) == 0) continue;
        auto it = cat.find(name);
        if (it == cat.end()) {
            ADD_FAILURE() << "exported but not catalogued: " << name;
            continue;
        }
        exportedByCommand[it->second.command].insert(name);
    }
    // A command with wrappers has exactly its catalogued set; a command
    // without any is pending (its handler is not built yet).
    std::vector<int> pending;
    // A command catalogued with four wrappers passes with all four exported, fails with one to
    // three, and is only listed as pending with none.
    for (const auto& c : cataloguedByCommand) {
        auto it = exportedByCommand.find(c.first);
        if (it == exportedByCommand.end()) {
            pending.push_back(c.first);
            continue;
        }
        EXPECT_EQ(it->second, c.second) << "command " << c.first;
    }
    std::string list;
    for (int n : pending) list += " " + std::to_string(n);
    printf("%zu commands with wrappers (%zu wrappers); pending commands:%s\n", exportedByCommand.size(),
           exported.size(), pending.empty() ? " none" : list.c_str());
    if (pending.empty()) {
        // Every catalogued wrapper exported; the Java natives come on top.
        size_t wrappers = 0;
        // rfind from position 0 can match only at the start of the name; the comparison adds 1 for
        // each name without the prefix.
        for (const std::string& name : exported) wrappers += name.rfind("Java_", 0) != 0;
        EXPECT_EQ(wrappers, 2168u);
    }
}

// ---------------------------------------------------------------------------
// Every wrapper through a recording buffer

struct Event {
    enum Kind { Enum, Value, Parse, Registered };
    static Event of(Kind k, int code = 0, const char* name = "", const Symbol* symbol = nullptr)
    {
        Event e;
        e.kind = k;
        e.code = code;
        // A std::string must not be built from a null pointer, so a missing name is recorded as
        // empty.
        e.name = name ? name : "";
        e.symbol = symbol;
        return e;
    }
    Kind kind = Enum;
    int code = 0;
    std::string name;
    bool wide = false;   // a UTF-16 string
    bool string = false;
    // Address of the symbol sent or registered. The test compares identities, not names, because
    // the pool symbols all share the name "s".
    const Symbol* symbol = nullptr;
};

// Stands in for the command buffer and logs each call in order without sending anything. Contents
// of values are not kept: only that a value came, whether it was a string and of which width, and
// which symbol it was.
class RecordingBuffer : public CommandBuffer {
public:
    RecordingBuffer() : CommandBuffer(nullptr) {}
    void parse() override { events.push_back(Event::of(Event::Parse)); }
    void addEnum(int32_t code, const char* name) override { events.push_back(Event::of(Event::Enum, code, name)); }
    void addNumber(double) override { value(); }
    // value() appends the event first, so events.back() on the right of the comma is that same
    // event.
    void addString(const char16_t*) override { value().wide = true, events.back().string = true; }
    void addString(const char*) override { value().string = true; }
    void addVector(const Vector&) override { value(); }
    void addAxes(const Axes&) override { value(); }
    void addCoordSys(const CoordSys&) override { value(); }
    void addSymbol(const Symbol& s) override { value().symbol = &s; }
    void addNumberList(const VarLenDouble&) override { value(); }
    void addVectorList(const VarLenVector&) override { value(); }
    void addAxesList(const VarLenAxes&) override { value(); }
    void addCoordSysList(const VarLenCoordSys&) override { value(); }
    void addSymbolList(const VarLenSymbol&) override { value(); }

    // Appends a value event and returns it for the caller to mark. The reference holds only until
    // the next event is appended, as the vector may move its elements.
    Event& value()
    {
        events.push_back(Event::of(Event::Value));
        return events.back();
    }
    std::vector<Event> events;
};

class RecordingSymbol : public Symbol {
public:
    RecordingSymbol() = default;
    // Writes to the same log as the buffer, which lets the test see whether a registration came
    // before or after the parse.
    void onRegistered() override { log->events.push_back(Event::of(Event::Registered, 0, "", this)); }
    RecordingBuffer* log = nullptr;
};

// Converts to any parameter type of a wrapper; symbols come from a pool.
struct ApiDefaults {
    // Ties every pool symbol to the recorder, so log is set before a wrapper can trigger
    // onRegistered.
    explicit ApiDefaults(RecordingBuffer* b)
    {
        for (auto& s : pool) {
            s.log = b;
            s.commandBuffer = b;
            s.setName("s");
        }
    }
    operator const char*() { return "text"; }
    operator const char16_t*() { return u"text"; }
    operator bool() { return true; }
    operator int() { return 1; }
    operator size_t() { return 1; }
    operator double() { return 1.0; }
    operator const Vector&() { return vector; }
    operator const Axes&() { return axes; }
    operator const CoordSys&() { return coordSys; }
    operator Symbol&() { return next(); }
    operator const MeshSymbol&() { return mesh; }
    operator const BitmapSymbol&() { return bitmap; }
    operator const VertexMapSymbol&() { return vertexMap; }
    operator const VarLenDouble&() { return numbers; }
    operator const VarLenVector&() { return vectors; }
    operator const VarLenAxes&() { return axesList; }
    operator const VarLenCoordSys&() { return coordSysList; }
    operator const VarLenSymbol&() { return symbols; }
    // Gives successive symbol parameters different objects, so registering the wrong one is
    // noticed. The seventeenth request would get pool[0] again, and a wrapper with that many could
    // no longer be told apart fully.
    RecordingSymbol& next() { return pool[used++ % 16]; }

    Vector vector{{1, 2, 3, 0}, 3, 0};
    Axes axes{};
    CoordSys coordSys{};
    VarLenDouble numbers{0, nullptr};
    VarLenVector vectors{0, nullptr};
    VarLenAxes axesList{0, nullptr};
    VarLenCoordSys coordSysList{0, nullptr};
    VarLenSymbol symbols{0, nullptr};
    MeshSymbol mesh;
    BitmapSymbol bitmap;
    VertexMapSymbol vertexMap;
    RecordingSymbol pool[16];
    int used = 0;
};

struct ApiCall {
    const char* name;
    void (*call)(ZorvProtoHandle, ApiDefaults&);
};

// The included table supplies one entry for each wrapper to call; a catalogued wrapper absent from
// it is not exercised by the statement test.
const ApiCall kCalls[] = {
#include "client_api_calls.inc"
};

class RecordingProtos : public Protos {
public:
    explicit RecordingProtos(CommandBuffer* b) { buffer_ = b; }
};

TEST(ApiCatalogue, EveryWrapperSendsItsCataloguedStatement)
{
    const auto& cat = catalogue();
    for (const ApiCall& c : kCalls) {
        SCOPED_TRACE(c.name);
        auto it = cat.find(c.name);
        if (it == cat.end()) {
            ADD_FAILURE() << "not catalogued";
            continue;
        }
        const CatalogueEntry& e = it->second;
        // Fresh objects for each wrapper keep events and pool positions from carrying over. The
        // recorder is declared first and so destroyed last, since the other two hold pointers to
        // it.
        RecordingBuffer rec;
        ApiDefaults d(&rec);
        RecordingProtos protos(&rec);
        c.call(&protos, d);

        const std::vector<Event>& ev = rec.events;
        // The ASSERT checks in this loop leave the whole test, so the wrappers after a failing one
        // are not run; the EXPECT checks let it go on.
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev[0].kind, Event::Enum);
        EXPECT_EQ(ev[0].code, e.command);
        const char* command = Enums::toString(Enums::cmd_code(e.command));
        ASSERT_NE(command, nullptr);
        const std::string expectedName = command;
        EXPECT_EQ(ev[0].name, expectedName);
        // Only the leading part is compared, so a wrapper name may carry a suffix after the
        // command's name.
        EXPECT_EQ(e.name.compare(0, expectedName.size(), expectedName), 0);

        // The statement: keywords and values, then one parse, then the
        // registrations.
        std::vector<int> keywords, valuesBeforeKeyword;
        // Gets an entry for every value, null for those that are not symbols, so that the
        // catalogue's value positions can index it.
        std::vector<const Symbol*> valueSymbols;
        int values = 0;
        size_t i = 1;
        // Starts after the command at index 0. For the events value, keyword, value, value,
        // keyword, parse it ends with values 3 and valuesBeforeKeyword {1, 3}, which gives 1 value
        // before the first keyword and between {2}.
        for (; i < ev.size() && ev[i].kind != Event::Parse; ++i) {
            if (ev[i].kind == Event::Enum) {
                keywords.push_back(ev[i].code);
                valuesBeforeKeyword.push_back(values);
            } else if (ev[i].kind == Event::Value) {
                ++values;
                valueSymbols.push_back(ev[i].symbol);
                if (ev[i].string) {
                    EXPECT_EQ(ev[i].wide, e.utf16) << "string " << values;
                }
            } else {
                ADD_FAILURE() << "registration before the submit";
            }
        }
        ASSERT_LT(i, ev.size()) << "no parse";
        EXPECT_EQ(keywords, e.keywords);
        EXPECT_EQ(values, e.values);
        if (!keywords.empty()) {
            // The catalogued figure may exceed the number of values, so it is capped at that
            // number.
            EXPECT_EQ(valuesBeforeKeyword[0], std::min(e.before, e.values));
            std::vector<int> between;
            for (size_t k = 1; k < valuesBeforeKeyword.size(); ++k)
                between.push_back(valuesBeforeKeyword[k] - valuesBeforeKeyword[k - 1]);
            EXPECT_EQ(between, e.between);
        }
        std::vector<const Symbol*> registered, expectedRegistered;
        // The first step skips the parse itself. Everything after it has to be a registration, so
        // a second parse or a late value fails here.
        for (++i; i < ev.size(); ++i) {
            EXPECT_EQ(ev[i].kind, Event::Registered);
            registered.push_back(ev[i].symbol);
        }
        for (int pos : e.declared)
            if (pos >= 1 && pos <= int(valueSymbols.size())) expectedRegistered.push_back(valueSymbols[pos - 1]);
        // Positions outside the sent values were left out of the expected list, so this comparison
        // with the catalogued count catches them. The next one checks identity and order.
        EXPECT_EQ(registered.size(), e.declared.size());
        EXPECT_EQ(registered, expectedRegistered);
    }
}

}  // namespace
