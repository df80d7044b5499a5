// The command prototypers: the script language describes itself.
//
// Every command handler reads its arguments only through ParserInterface and,
// in describe mode, reports help texts and argument names. A prototyper is a
// ParserInterface that reads nothing: it runs a handler with the parser's
// execute flag off, records each read as a PrototypeArg and, where the
// handler reads a keyword, runs it again for every keyword of the list (an
// odometer over the choice levels). Each accepted combination is one syntax
// variant, handed to a listener that writes console help, HTML or client
// sources. Combinations a handler rejects with "Wrong attribute order" are
// probed and skipped.
//
// Conventions:
// - Keyword choices follow the list's sorted order (names folded to lower
//   case, byte order); empty entries are never offered.
// - The data model has fixed limits (choice levels, description levels,
//   records and cut points per variant). Past a limit the prototyper stops
//   growing and writes a note; it never overruns.
// - One generation runs on one thread; nothing here locks.
#pragma once

#include <cstdint>

#include "core/strings.h"
#include "engine/script/argreaders.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scriptsymbol.h"

class KeywordRegistry;
class PGTextStream;
class ScriptSymbol;
class ZorvScriptParser;
struct KeywordNames;

enum : int32_t {
    protoChoiceLevels = 10,
    protoDescriptionLevels = 9,
    protoMaxRecords = 100,
    protoMaxCuts = 100,
    // Reads of one run past which a handler is taken to loop over "more
    // arguments" forever (in describe mode there always are more).
    protoMaxReadsPerRun = 400
};

// Argument kinds beyond the value type codes.
enum : int32_t {
    protoKindString = 1,
    protoKindDouble = 2,
    protoKindVector = 3,
    protoKindAxes = 4,
    protoKindCoordSys = 5,
    protoKindNewSymbol = 7,
    protoKindSymbol = 8,
    protoKindClearable = 9,
    protoKindStringable = 10,
    protoKindCommand = 30,
    protoKindEnum = 31,
    protoKindCode = 32,
    protoKindArguments = 33,
    protoKindAnimVectors = 34
};

// What follows an argument.
enum : int32_t {
    protoSepNext = 0,
    protoSepBlock = 1,
    protoSepOptionalEnd = 2,
    protoSepComment = 3,
    protoSepEnd = 4
};

struct PrototypeArg {
    int32_t kind = 0;
    int32_t separator = 0;
    OwnedString name;
    OwnedString defaultValue;
    OwnedString typeName;   // the type hint, or for kind 31 the keyword
    OwnedString extra;
    uint32_t position = 0;
    uint32_t level = 0;
    uint32_t size = 0;
    uint8_t autoNamed = 0;
    uint8_t visibility = 0;   // 0 same as before, 1 first difference, 2 after it
    uint8_t repeated = 0;

    PrototypeArg() = default;
    PrototypeArg(const PrototypeArg& other) { *this = other; }
    PrototypeArg& operator=(const PrototypeArg& other);
};

struct PrototypeDescription {
    OwnedString text;
    uint32_t value = 256;
};

struct PrototypeState {
    int32_t counters[protoChoiceLevels] = {};
    int32_t limits[protoChoiceLevels] = {};
    int32_t level = 0;
    int32_t argCount = 0;
    int32_t divergeLevel = -1;
    int32_t visibleFrom = -1;
    int32_t pendingKind = 0;
    PrototypeDescription descriptions[protoDescriptionLevels];
    OwnedString pendingName, pendingTypeName, pendingDefault, pendingExtra;
    int32_t pendingSize = 0;
    uint8_t mayEndHere = 0;
    uint8_t repeated = 0;
    uint8_t probing = 0;
    // Not in the written record: levels used by the last run, and whether a
    // limit was hit in this command (the note is written once).
    int32_t levelsUsed = 0;
    int32_t readsThisRun = 0;
    bool limitNoted = false;
};

struct PrototypeVariant {
    int32_t divergeLevel1;      // this variant's diverge level + 1
    int32_t nextDivergeLevel1;  // the next one's + 1, 0 when last
    int32_t levelsUsed;
    int32_t visibleFrom;
    int32_t index;
    const PrototypeDescription* descriptions;
};

// ---------------------------------------------------------------------------
// Listeners

class PrototyperListner {
public:
    virtual ~PrototyperListner();
};

class ProtoCmdListner {
public:
    virtual ~ProtoCmdListner();
    virtual void note(const char* text);
    // name null: the whole listing.
    virtual void commandBoundary(bool begin, const char* name);
    virtual void endVariant(const PrototypeVariant& variant);
    virtual void beginVariant(int32_t index, const char* name);
    virtual void addArgument(const PrototypeArg& arg);
};

class ProtoListListner {
public:
    virtual ~ProtoListListner();
    virtual void listingBoundary(bool begin, int32_t pass);
    virtual void listKeywords(const KeywordNames& list, const char* name, int32_t pass);
    virtual int32_t passCount();
};

class PrototyperBase : public PrototyperListner, public ProtoCmdListner, public ProtoListListner {
public:
    // `keywords` may be null (client sources do without).
    PrototyperBase(PGTextStream& out, const KeywordRegistry* keywords);
    ~PrototyperBase() override;

    PGTextStream& out;
    const KeywordNames* sectionWords;   // "code", "example", "see"
    const KeywordRegistry* keywords;
};

// Collects one variant before writing it.
class PrototyperDelayed : public PrototyperBase {
public:
    PrototyperDelayed(PGTextStream& out, const KeywordRegistry* keywords);
    ~PrototyperDelayed() override;

    void beginVariant(int32_t index, const char* name) override;
    void addArgument(const PrototypeArg& arg) override;

    OwnedString commandName;
    PrototypeArg records[protoMaxRecords];
    int32_t recordCount = 0;
    int32_t cuts[protoMaxCuts];
    int32_t cutCount = 0;
    bool readsString = false;
    bool readsCode = false;
    bool readsArguments = false;
    bool overflowNoted = false;
};

// ---------------------------------------------------------------------------
// The prototyper reader

class ParsePrototyper : public ParserInterface, public ArgDescriber {
public:
    explicit ParsePrototyper(ProtoCmdListner* listener);
    ~ParsePrototyper() override;

    // Describes one command: its boundaries and every accepted variant.
    void describeCommand(ZorvScriptParser& parser, int32_t number, const char* name);

    // ParserInterface
    int64_t dataLength(const void* data) override;
    bool readName(char* name) override;
    int32_t readKeyword(const KeywordNames* list) override;
    const char* readBlock(int32_t kind) override;
    int32_t peekListMarker(int32_t kind) override;
    bool atStatementEnd(bool consume) override;
    void skipRestOfLine() override;
    ParsePrototyper* isDescribeMode() override;
    datatype* evaluateStatement() override;
    bool readString(OwnedString& out) override;
    bool readCoordSys(Zorv::CoordSys& out) override;
    bool readVector(Zorv::Vector& out, int32_t expectedCount) override;
    bool readAxes(Zorv::Axes& out) override;
    void setError(const char* message, int32_t code, const char* position) override;
    bool reportError(PGTextStream& out, const char* text, const char* sourceName, int32_t lineOffset) override;

    // ArgDescriber: 0 name, 1 type name, 2 default, 3 extra, 5 description
    // text of the current level, 6 its value.
    void describe(int32_t field, const char* text, double value) override;

    // Emits the pending argument (if any) with the separator the flags give.
    void emitPending(bool endOfStatement, bool blockFollows, bool commentFollows);
    // Makes `kind` pending after emitting the previous one.
    void beginRead(int32_t kind);
    // The next combination: the level advanced, or -1 when there is none.
    int32_t advance();

    PrototypeState& protoState() { return proto; }
    ProtoCmdListner* listener() const { return sink; }

protected:
    void limitNote(const char* what);

private:
    bool probe(ZorvScriptParser& parser, int32_t number, const char* name);
    void resetRun(const char* commandName, bool probing);

    PrototypeState proto;
    ProtoCmdListner* sink;
    const char* describing = nullptr;
    char emptyText[1] = {0};
};

// The prototyper the generation uses: also a symbol core, so a handler that
// asks for a symbol gets one whose typed getters describe the expected type.
class pi_dtproto : public ParsePrototyper, public ScriptSymbolCore {
public:
    explicit pi_dtproto(ProtoCmdListner* listener);
    ~pi_dtproto() override;

    ScriptSymbol* readSymbol() override;
    datatype* valueSource() override;
    void releaseValue() override;

    // The value view: each request records what the handler asked for.
    bool getDouble(double& out) override;
    bool toString(OwnedString& out) override;
    bool getCoordSys(Zorv::CoordSys& out) override;
    bool getVector(Zorv::Vector& out) override;
    bool getAxes(Zorv::Axes& out) override;
    bool clear() override;
    int32_t typeCode() override;

    ScriptSymbolCore* newSymbol() override;
    bool getSurface(void*& out, ObjectHolder* group) override;
    bool getMapping(void*& out, ObjectHolder* group) override;
    bool getTexture(void*& out, ObjectHolder* group) override;
    bool getBlend(void*& out, ObjectHolder* group) override;
    bool getShapeSelection(void*& out, ObjectHolder* group) override;
    bool getLight(void*& out, ObjectHolder* group) override;
    bool getShape(void*& out, ObjectHolder* group) override;
    bool getSharedObject(ObjectRef& out, ObjectHolder* group) override;
    bool getFiberPack(ObjectRef& out, ObjectHolder* group) override;
    bool getVertexMap(ObjectRef& out, ObjectHolder* group) override;
    bool getShadowMap(ObjectRef& out, ObjectHolder* group) override;
    bool getDisplaceMap(ObjectRef& out, ObjectHolder* group) override;
    bool getBitmap(ObjectRef& out, ObjectHolder* group) override;
    bool getGroup(ObjectRef& out, ObjectHolder* group) override;
    bool getMesh(ObjectRef& out, ObjectHolder* group) override;
    bool getMaterial(ObjectRef& out, ObjectHolder* group) override;
    bool getMetaTexture(ObjectRef& out, ObjectHolder* group) override;
    bool getNodeObject(ObjectRef& out, ObjectHolder* group) override;

private:
    bool typedAs(int32_t kind, bool answer);
    ScriptSymbol* ownSymbol;
};

// ---------------------------------------------------------------------------
// Generation entry points

// Describes every command (number < 0: all in the list's sorted order, with
// whole-listing boundaries) or one; the parser's reader and execute flag are
// restored afterwards.
void describeCommands(ZorvScriptParser& parser, ParsePrototyper& prototyper, int32_t number);
// Lists the named keyword lists in registration order, one pass after another.
void listKeywordLists(const KeywordRegistry& registry, ProtoListListner& listener);
// Mode 0 console help, 1 HTML (flags bit 2: styled fragment), 2 client
// sources (engine/script/cppgen.h); flags bit 0 lists the keyword lists
// instead. Other modes write nothing; false then.
bool generatePrototypes(ZorvScriptParser& parser, PGTextStream& out, int32_t mode, uint32_t flags, int32_t number);

// The non-empty keywords of a list in sorted order: their 1-based ids.
// Answers the count written (at most `capacity`).
int32_t sortedKeywordIds(const KeywordNames& list, int32_t* ids, int32_t capacity);
// A list's registered name, or "" when it has none.
const char* keywordListName(const KeywordNames* list);
