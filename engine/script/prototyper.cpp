/*
 * Generates reference text for script commands by running each command's handler against a reader
 * that holds no input and records what is asked for. describeCommand alternates probe runs, which
 * look for the next accepted keyword combination and send no arguments, with real runs that pass
 * the arguments to a listener. The combination lives in the counters of PrototypeState and
 * survives from the probe to the real run that repeats it. A read stays pending until what follows
 * it is known, because that decides its separator. generatePrototypes picks the listener that
 * writes the output.
 */
#include "engine/script/prototyper.h"

#include <climits>
#include <cstring>
#include <new>

#include "core/containers.h"
#include "core/textstream.h"
#include "engine/script/cppgen.h"
#include "engine/script/datatype.h"
#include "engine/script/helpgen.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"
#include "engine/script/symboltable.h"

// The copy constructor goes through this operator as well, so a new field must be added here or
// copies of a record, such as those PrototyperDelayed stores, lose it.
PrototypeArg& PrototypeArg::operator=(const PrototypeArg& o)
{
    if (this == &o) return *this;
    kind = o.kind;
    separator = o.separator;
    name.assign(o.name.text);
    defaultValue.assign(o.defaultValue.text);
    typeName.assign(o.typeName.text);
    extra.assign(o.extra.text);
    position = o.position;
    level = o.level;
    size = o.size;
    autoNamed = o.autoNamed;
    visibility = o.visibility;
    repeated = o.repeated;
    return *this;
}

// ---------------------------------------------------------------------------
// Keyword order

const char* keywordListName(const KeywordNames* list)
{
    const char* label = list && list->index ? list->index->label() : nullptr;
    return label ? label : "";
}

// Walks the name index in its own order and keeps the ids that stand for a real word. An id
// outside 1 to count is skipped before names[id - 1] is read, and so is an empty word. A list
// without an index gives 0.
int32_t sortedKeywordIds(const KeywordNames& list, int32_t* ids, int32_t capacity)
{
    int32_t n = 0;
    if (!list.index) return 0;
    for (size_t pos = 0; pos < list.index->size() && n < capacity; ++pos) {
        const NameIndex::Entry* e = list.index->entryAt(pos);
        if (!e || e->id < 1 || e->id > list.count) continue;
        const char* word = list.names[e->id - 1];
        if (!word || !*word) continue;
        ids[n++] = static_cast<int32_t>(e->id);
    }
    return n;
}

namespace {

// The n-th (1-based) keyword of the list's sorted order: its id, 0 when none.
int32_t sortedKeywordAt(const KeywordNames& list, int32_t n, int32_t* count)
{
    int32_t found = 0, id = 0;
    if (list.index) {
        for (size_t pos = 0; pos < list.index->size(); ++pos) {
            const NameIndex::Entry* e = list.index->entryAt(pos);
            if (!e || e->id < 1 || e->id > list.count) continue;
            const char* word = list.names[e->id - 1];
            if (!word || !*word) continue;
            // Since found is at least 1 here, a call with n = 0 matches nothing and just counts.
            // The scan goes on after a match because count must cover the whole list.
            if (++found == n) id = static_cast<int32_t>(e->id);
        }
    }
    if (count) *count = found;
    return id;
}

}  // namespace

// ---------------------------------------------------------------------------
// Listeners

PrototyperListner::~PrototyperListner() = default;

// The defaults do nothing, so a listener overrides only the events it needs.
ProtoCmdListner::~ProtoCmdListner() = default;
void ProtoCmdListner::note(const char*) {}
void ProtoCmdListner::commandBoundary(bool, const char*) {}
void ProtoCmdListner::endVariant(const PrototypeVariant&) {}
void ProtoCmdListner::beginVariant(int32_t, const char*) {}
void ProtoCmdListner::addArgument(const PrototypeArg&) {}

ProtoListListner::~ProtoListListner() = default;
void ProtoListListner::listingBoundary(bool, int32_t) {}
void ProtoListListner::listKeywords(const KeywordNames&, const char*, int32_t) {}
int32_t ProtoListListner::passCount() { return 1; }

namespace {

const char* const kSectionWordNames[] = {"code", "example", "see", nullptr};

// Builds the list on the first call and returns the same object afterwards. The three statics
// depend on each other in this order, and if the index cannot be built the list has a null index,
// which the sorted lookups treat as having no keywords.
const KeywordNames* sectionWordList()
{
    static NameIndex index;
    static const bool built = index.build(kSectionWordNames, nullptr, "", 1, true, false);
    // The count of 3 leaves out the closing nullptr; it has to change together with the words.
    static const KeywordNames list{kSectionWordNames, 3, built ? &index : nullptr};
    return &list;
}

}  // namespace

PrototyperBase::PrototyperBase(PGTextStream& stream, const KeywordRegistry* registry)
    : out(stream), sectionWords(sectionWordList()), keywords(registry)
{
}

PrototyperBase::~PrototyperBase() = default;

PrototyperDelayed::PrototyperDelayed(PGTextStream& stream, const KeywordRegistry* registry)
    : PrototyperBase(stream, registry)
{
}

PrototyperDelayed::~PrototyperDelayed() = default;

// Old records stay in the array; recordCount and cutCount alone say which entries belong to the
// current variant.
void PrototyperDelayed::beginVariant(int32_t, const char* name)
{
    commandName.assign(name);
    recordCount = 0;
    cutCount = 0;
    readsString = readsCode = readsArguments = false;
}

// Stores a copy, since the caller's record lives only for the duration of the call. Past the limit
// the argument is dropped before the reads flags are touched, so these flags cover stored records
// only.
void PrototyperDelayed::addArgument(const PrototypeArg& arg)
{
    if (recordCount >= protoMaxRecords) {
        if (!overflowNoted) {
            overflowNoted = true;
            OwnedString text("Command '");
            text.append(commandName.c_str());
            text.append("' has more than 100 arguments; the rest is not shown");
            note(text.c_str());
        }
        return;
    }
    records[recordCount++] = arg;
    if (arg.kind == protoKindString) readsString = true;
    if (arg.kind == protoKindCode) readsCode = true;
    if (arg.kind == protoKindArguments) readsArguments = true;
    // A cut is the number of records up to and including the one after which the statement may
    // end: an optional end on the third record stores 3. Records with visibility 0 repeat the
    // previous variant's start, so their optional ends are not cut again.
    if (arg.separator == protoSepOptionalEnd && arg.visibility != 0) {
        if (cutCount < protoMaxCuts)
            cuts[cutCount++] = recordCount;
        else if (!overflowNoted) {
            overflowNoted = true;
            OwnedString text("Command '");
            text.append(commandName.c_str());
            text.append("' has more than 100 optional ends; the rest is not shown");
            note(text.c_str());
        }
    }
}

// ---------------------------------------------------------------------------
// ParsePrototyper

ParsePrototyper::ParsePrototyper(ProtoCmdListner* listener) : sink(listener)
{
    startAt(emptyText);
}

ParsePrototyper::~ParsePrototyper() = default;

// Stays silent in a probe without using up the one note per command, because the real run of an
// accepted combination meets the same limit again and reports it then.
void ParsePrototyper::limitNote(const char* what)
{
    if (proto.limitNoted || proto.probing) return;
    proto.limitNoted = true;
    OwnedString text("Command '");
    text.append(describing ? describing : "");
    text.append("' ");
    text.append(what);
    if (sink) sink->note(text.c_str());
}

// Closes the pending argument and hands it to the listener, except in a probe, where it is only
// counted. The first flag that applies wins, in the order comment, end, block; without a flag, an
// earlier atStatementEnd(false) makes it an optional end. With nothing pending the call changes
// nothing, so a second call is harmless.
void ParsePrototyper::emitPending(bool endOfStatement, bool blockFollows, bool commentFollows)
{
    if (!proto.pendingKind) return;
    if (!proto.probing && sink) {
        PrototypeArg arg;
        arg.kind = proto.pendingKind;
        arg.separator = commentFollows ? protoSepComment
                        : endOfStatement ? protoSepEnd
                        : blockFollows   ? protoSepBlock
                        : proto.mayEndHere ? protoSepOptionalEnd
                                           : protoSepNext;
        arg.position = static_cast<uint32_t>(proto.argCount);
        arg.level = static_cast<uint32_t>(proto.level);
        // If a variant first differs at position 2, positions 0 and 1 get visibility 0, position 2
        // gets 1 and later ones get 2. In the first variant visibleFrom is -1, so every argument
        // gets 2.
        arg.visibility = proto.argCount < proto.visibleFrom ? 0 : proto.argCount == proto.visibleFrom ? 1 : 2;
        arg.name.assign(proto.pendingName.text);
        arg.typeName.assign(proto.pendingTypeName.text);
        arg.defaultValue.assign(proto.pendingDefault.text);
        arg.extra.assign(proto.pendingExtra.text);
        // A negative size is raised to 0 first, as the cast to unsigned would turn it into a huge
        // number.
        arg.size = static_cast<uint32_t>(proto.pendingSize > 0 ? proto.pendingSize : 0);
        arg.repeated = proto.repeated;
        if (arg.name.isEmpty()) {
            // First letter of the kind's type name (else its second character,
            // else "a"), then the position.
            const char* tn = dtTypeName(arg.kind);
            char first = 'a';
            auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
            if (tn && letter(tn[0])) first = tn[0];
            else if (tn && tn[0] && letter(tn[1])) first = tn[1];
            char head[2] = {first, 0};
            arg.name.assign(head);
            // With a type name that begins with "v", the unnamed argument at position 3 becomes
            // "v3".
            arg.name.appendInt(proto.argCount);
            arg.autoNamed = 1;
        }
        sink->addArgument(arg);
    }
    proto.pendingKind = 0;
    proto.pendingName.clear();
    proto.pendingTypeName.clear();
    proto.pendingDefault.clear();
    proto.pendingSize = 0;
    proto.mayEndHere = 0;
    proto.repeated = 0;
    ++proto.argCount;
}

// The previous argument must go out first, because emitPending sends and then clears the pending
// fields that the new read is about to fill.
void ParsePrototyper::beginRead(int32_t kind)
{
    emitPending(false, false, false);
    proto.pendingKind = kind;
    proto.pendingSize = 0;
    ++proto.readsThisRun;
}

int64_t ParsePrototyper::dataLength(const void*) { return 0; }

bool ParsePrototyper::readName(char* name)
{
    beginRead(protoKindNewSymbol);
    if (name) name[0] = 0;
    return true;
}

// Answers the keyword that the current combination selects at this level, then moves one level
// deeper. A null list, or one without usable words, gives 0.
int32_t ParsePrototyper::readKeyword(const KeywordNames* list)
{
    beginRead(protoKindEnum);
    proto.pendingName.assign(keywordListName(list));
    if (proto.level >= protoChoiceLevels) {
        // Deeper choices cannot be enumerated: the first keyword stands in.
        limitNote("reads more than 10 keywords in one form; later choices are not enumerated");
        int32_t id = list ? sortedKeywordAt(*list, 1, nullptr) : 0;
        if (id) proto.pendingTypeName.assign(list->names[id - 1]);
        return id;
    }
    int32_t lvl = proto.level;
    int32_t count = 0;
    // A counter of 0 means the level has not been entered since the levels before it last changed,
    // so its list is measured afresh; an earlier keyword may lead to a different list here. The
    // limit is exclusive: 3 keywords give limit 4 and counter values 1 to 3.
    if (proto.counters[lvl] == 0) {
        if (list) sortedKeywordAt(*list, 0, &count);
        proto.counters[lvl] = 1;
        proto.limits[lvl] = count + 1;
    }
    int32_t id = list ? sortedKeywordAt(*list, proto.counters[lvl], nullptr) : 0;
    if (id) proto.pendingTypeName.assign(list->names[id - 1]);
    // The keyword is still pending, so argCount is its own position. Earlier arguments were
    // already sent with visibility 0, because visibleFrom stood at INT_MAX until now.
    if (lvl == proto.divergeLevel && !proto.probing) proto.visibleFrom = proto.argCount;
    proto.level = lvl + 1;
    if (proto.level > proto.levelsUsed) proto.levelsUsed = proto.level;
    return id;
}

// Does not use beginRead, because the previous argument has to be marked as followed by a block;
// it therefore counts the read itself. The handler gets no block text.
const char* ParsePrototyper::readBlock(int32_t kind)
{
    emitPending(false, true, false);
    proto.pendingKind = kind == blockArguments ? protoKindArguments
                        : kind == blockList     ? protoKindAnimVectors
                                                : protoKindCode;
    proto.pendingSize = 0;
    ++proto.readsThisRun;
    return nullptr;
}

int32_t ParsePrototyper::peekListMarker(int32_t kind)
{
    if (kind == blockList) {
        // Emitting comes before setting the flag, since emitPending clears repeated. The next read
        // then finds nothing pending and leaves the flag alone, so it lands on the argument that
        // follows the marker.
        emitPending(false, false, false);
        proto.repeated = 1;
    }
    return 0;
}

bool ParsePrototyper::atStatementEnd(bool consume)
{
    // A handler that reads "while there are more arguments" would never end
    // in describe mode; past the read limit the statement ends.
    if (proto.readsThisRun >= protoMaxReadsPerRun) {
        limitNote("reads arguments without end; the form is cut");
        return true;
    }
    // A handler that only looks for the end can do without further arguments, so the pending one
    // is marked as a possible end. The answer is still false, which leads the handler on to its
    // optional arguments.
    if (!consume) {
        proto.mayEndHere = 1;
        return false;
    }
    return false;
}

// Sends the pending argument with the comment separator at once, so the emit at the end of the run
// finds nothing left and cannot change it.
void ParsePrototyper::skipRestOfLine() { emitPending(false, false, true); }

// A non-null answer tells a handler that it is being described and gives it the object to report
// names and help texts to.
ParsePrototyper* ParsePrototyper::isDescribeMode() { return this; }

datatype* ParsePrototyper::evaluateStatement() { return nullptr; }

bool ParsePrototyper::readString(OwnedString& out)
{
    beginRead(protoKindStringable);
    out.clear();
    return true;
}

bool ParsePrototyper::readCoordSys(Zorv::CoordSys& out)
{
    beginRead(protoKindCoordSys);
    std::memset(&out, 0, sizeof out);
    return true;
}

bool ParsePrototyper::readVector(Zorv::Vector& out, int32_t expectedCount)
{
    beginRead(protoKindVector);
    // Set after beginRead, which would otherwise send this size with the previous argument and
    // then reset it.
    proto.pendingSize = expectedCount;
    std::memset(&out, 0, sizeof out);
    return true;
}

bool ParsePrototyper::readAxes(Zorv::Axes& out)
{
    beginRead(protoKindAxes);
    std::memset(&out, 0, sizeof out);
    return true;
}

// Other errors are dropped, so a handler's complaint about the empty or zero values it was given
// does not reject the combination. The first recorded error stays.
void ParsePrototyper::setError(const char*, int32_t code, const char* position)
{
    // Only a rejected keyword combination matters while describing.
    if (code != parseWrongAttributeOrder || !isOk()) return;
    error().code = code;
    error().errorPos = position ? position : cursor();
}

bool ParsePrototyper::reportError(PGTextStream&, const char*, const char*, int32_t) { return false; }

// The fields 0 to 3 apply to the pending argument, so a handler has to call this after the read it
// describes and before the next one. Probes are ignored, as the descriptions of the last real run
// are still in use then.
void ParsePrototyper::describe(int32_t field, const char* text, double value)
{
    if (proto.probing) return;
    switch (field) {
    case 0: proto.pendingName.assign(text); break;
    case 1: proto.pendingTypeName.assign(text); break;
    case 2: proto.pendingDefault.assign(text); break;
    case 3: proto.pendingExtra.assign(text); break;
    case 5:
    case 6: {
        if (proto.level >= protoDescriptionLevels) {
            limitNote("describes more than 9 levels; deeper help texts are not shown");
            return;
        }
        // Slot 0 holds what is said before any keyword is read, slot 1 what is said after the
        // first keyword, and so on. Repeated texts for one level are joined with line breaks.
        PrototypeDescription& d = proto.descriptions[proto.level];
        if (field == 6) {
            d.value = static_cast<uint32_t>(value);
        } else if (text) {
            if (!d.text.isEmpty()) d.text.append("\n");
            d.text.append(text);
        }
        break;
    }
    default: break;
    }
}

// Steps the deepest level used by the last run and carries towards level 0 when a level is
// exhausted. With counters 1, 3 and limits 3, 4, the second level would reach 4 and goes back to
// 0, the first becomes 2, and the answer is 0.
int32_t ParsePrototyper::advance()
{
    if (proto.levelsUsed <= 0) return -1;
    int32_t used = proto.levelsUsed < protoChoiceLevels ? proto.levelsUsed : protoChoiceLevels;
    // Levels the last run did not reach are zeroed, so that readKeyword measures their lists again
    // when a later combination gets there.
    for (int32_t l = used; l < protoChoiceLevels; ++l) proto.counters[l] = 0;
    for (int32_t l = used - 1; l >= 0; --l) {
        if (++proto.counters[l] < proto.limits[l]) return l;
        proto.counters[l] = 0;
    }
    return -1;
}

// Clears the state of one run but leaves the counters alone, since they select the combination to
// be run.
void ParsePrototyper::resetRun(const char* commandName, bool probing)
{
    proto.probing = probing ? 1 : 0;
    proto.level = 0;
    proto.argCount = 0;
    proto.levelsUsed = 0;
    proto.readsThisRun = 0;
    proto.pendingKind = 0;
    proto.pendingName.clear();
    proto.pendingTypeName.clear();
    proto.pendingDefault.clear();
    proto.pendingSize = 0;
    proto.mayEndHere = 0;
    proto.repeated = 0;
    clearError();
    setCursor(emptyText);
    // A probe must keep these, because describeCommand probes for the next variant before it
    // passes the current variant's descriptions to endVariant.
    if (!probing) {
        for (auto& d : proto.descriptions) {
            d.text.clear();
            d.value = 256;
        }
        proto.pendingExtra.clear();
    }
    // The command itself is the first record.
    proto.pendingKind = protoKindCommand;
    // Pending at argCount 0, the command takes position 0 and the first real argument position 1.
    proto.pendingName.assign(commandName);
}

// Runs the handler until a combination passes without a recorded error and leaves the counters on
// it, so that the next real run repeats it. False means the combinations are used up or the
// command is unknown.
bool ParsePrototyper::probe(ZorvScriptParser& parser, int32_t number, const char* name)
{
    for (;;) {
        resetRun(name, true);
        int32_t result = parser.executeCommand(number);
        proto.pendingKind = 0;
        if (result == commandUnknown) {
            OwnedString text("Command '");
            text.append(name);
            text.append("' unavailable");
            if (sink) sink->note(text.c_str());
            return false;
        }
        if (isOk()) return true;
        clearError();
        int32_t l = advance();
        if (l < 0) return false;
        // Keeps the shallowest level changed over all rejected combinations. If level 1 was
        // stepped first and a rejection then carried to level 0, the next variant already differs
        // from level 0 on.
        if (l < proto.divergeLevel) proto.divergeLevel = l;
    }
}

// Each round writes one variant and then looks for the next. If the first keyword is A or B and
// only B reads a second one, x or y, the variants are A, B x and B y, with divergeLevel1 0, 1, 2
// and nextDivergeLevel1 1, 2, 0.
void ParsePrototyper::describeCommand(ZorvScriptParser& parser, int32_t number, const char* name)
{
    describing = name;
    proto.limitNoted = false;
    if (sink) sink->commandBoundary(true, name);
    for (int32_t l = 0; l < protoChoiceLevels; ++l) proto.counters[l] = proto.limits[l] = 0;
    proto.level = 0;
    // The largest value lets probe lower it freely; the result is discarded below, since the first
    // variant has no predecessor to differ from.
    proto.divergeLevel = INT_MAX;
    if (probe(parser, number, name)) {
        proto.divergeLevel = -1;
        proto.visibleFrom = -1;
        for (int32_t i = 0;; ++i) {
            resetRun(name, false);
            if (sink) sink->beginVariant(i, name);
            int32_t result = parser.executeCommand(number);
            if (result == commandRestIsComment) emitPending(false, false, true);
            else emitPending(true, false, false);
            // Filled before the next probe, which overwrites divergeLevel and levelsUsed. The
            // descriptions are passed by pointer, so a listener must use them within endVariant.
            PrototypeVariant v;
            v.divergeLevel1 = proto.divergeLevel + 1;
            v.levelsUsed = proto.levelsUsed;
            v.visibleFrom = proto.visibleFrom;
            v.index = i;
            v.descriptions = proto.descriptions;
            int32_t l = advance();
            bool more = false;
            if (l >= 0) {
                proto.divergeLevel = l;
                // Probing comes before endVariant because the listener is told where the next
                // variant diverges, or 0 when this one is the last.
                more = probe(parser, number, name);
            }
            v.nextDivergeLevel1 = more ? proto.divergeLevel + 1 : 0;
            if (sink) sink->endVariant(v);
            if (!more) break;
            // Holds every argument at visibility 0 until readKeyword reaches the diverging level.
            proto.visibleFrom = INT_MAX;
        }
    }
    clearError();
    if (sink) sink->commandBoundary(false, name);
    describing = nullptr;
}

// ---------------------------------------------------------------------------
// pi_dtproto

pi_dtproto::pi_dtproto(ProtoCmdListner* listener) : ParsePrototyper(listener)
{
    // The symbol holds one count and this object another, so dropping the
    // symbol never deletes the prototyper.
    autoobject::retain();
    ownSymbol = new (std::nothrow) ScriptSymbol();
    if (ownSymbol) ownSymbol->setCore(static_cast<ScriptSymbolCore*>(this));
}

// The symbol has to let go of this object before it is deleted, as its core is the object being
// destroyed.
pi_dtproto::~pi_dtproto()
{
    if (ownSymbol) {
        ownSymbol->releaseCore();
        delete ownSymbol;
    }
}

// The handler gets a symbol whose core is this object, so a typed request made through it can come
// back to the getters below.
ScriptSymbol* pi_dtproto::readSymbol()
{
    beginRead(protoKindSymbol);
    return ownSymbol;
}

// The value is the prototyper itself, so getDouble and the similar getters each begin a new
// argument and hand back zero or empty data.
datatype* pi_dtproto::valueSource() { return static_cast<ScriptSymbolCore*>(this); }
void pi_dtproto::releaseValue() {}

bool pi_dtproto::getDouble(double& out)
{
    beginRead(protoKindDouble);
    out = 0;
    return true;
}

bool pi_dtproto::toString(OwnedString& out)
{
    beginRead(protoKindString);
    out.clear();
    return true;
}

bool pi_dtproto::getCoordSys(Zorv::CoordSys& out)
{
    beginRead(protoKindCoordSys);
    std::memset(&out, 0, sizeof out);
    return true;
}

bool pi_dtproto::getVector(Zorv::Vector& out)
{
    beginRead(protoKindVector);
    std::memset(&out, 0, sizeof out);
    return true;
}

bool pi_dtproto::getAxes(Zorv::Axes& out)
{
    beginRead(protoKindAxes);
    std::memset(&out, 0, sizeof out);
    return true;
}

bool pi_dtproto::clear()
{
    beginRead(protoKindClearable);
    return true;
}

// Text requests check for a string first; every request is answered.
int32_t pi_dtproto::typeCode() { return dtString; }

ScriptSymbolCore* pi_dtproto::newSymbol() { return nullptr; }

// Changes the kind of the pending argument instead of beginning a new one: readSymbol followed by
// getMesh is one argument of kind 13, not two. The answer is what the handler sees as the result
// of its request.
bool pi_dtproto::typedAs(int32_t kind, bool answer)
{
    protoState().pendingKind = kind;
    protoState().pendingSize = 0;
    return answer;
}

bool pi_dtproto::getSurface(void*&, ObjectHolder*) { return typedAs(24, false); }
bool pi_dtproto::getMapping(void*&, ObjectHolder*) { return typedAs(23, true); }
bool pi_dtproto::getTexture(void*&, ObjectHolder*) { return typedAs(22, true); }
bool pi_dtproto::getBlend(void*&, ObjectHolder*) { return typedAs(21, true); }
bool pi_dtproto::getShapeSelection(void*&, ObjectHolder*) { return typedAs(26, false); }
bool pi_dtproto::getLight(void*&, ObjectHolder*) { return typedAs(25, false); }
bool pi_dtproto::getShape(void*&, ObjectHolder*) { return typedAs(20, true); }
bool pi_dtproto::getSharedObject(ObjectRef&, ObjectHolder*) { return typedAs(19, true); }
bool pi_dtproto::getFiberPack(ObjectRef&, ObjectHolder*) { return typedAs(18, true); }
bool pi_dtproto::getVertexMap(ObjectRef&, ObjectHolder*) { return typedAs(17, true); }
bool pi_dtproto::getShadowMap(ObjectRef&, ObjectHolder*) { return typedAs(16, true); }
bool pi_dtproto::getDisplaceMap(ObjectRef&, ObjectHolder*) { return typedAs(15, true); }
bool pi_dtproto::getBitmap(ObjectRef&, ObjectHolder*) { return typedAs(14, true); }
bool pi_dtproto::getGroup(ObjectRef&, ObjectHolder*) { return typedAs(29, false); }
bool pi_dtproto::getMesh(ObjectRef&, ObjectHolder*) { return typedAs(13, true); }
bool pi_dtproto::getMaterial(ObjectRef&, ObjectHolder*) { return typedAs(12, true); }
bool pi_dtproto::getMetaTexture(ObjectRef&, ObjectHolder*) { return typedAs(11, true); }
bool pi_dtproto::getNodeObject(ObjectRef&, ObjectHolder*) { return typedAs(28, true); }

// ---------------------------------------------------------------------------
// Generation

void describeCommands(ZorvScriptParser& parser, ParsePrototyper& prototyper, int32_t number)
{
    // Reader and execute flag are saved because the parser may be in use by a running script; both
    // must be put back on the way out.
    ParserInterface* savedReader = parser.currentReader();
    int32_t savedFlag = parser.executeFlag;
    parser.setCurrentReader(&prototyper);
    parser.setDescriber(&prototyper);
    // With the flag off, handlers are run for their reads and not for their effect.
    parser.executeFlag = 0;
    ScriptCommandDispatcher* commands = parser.commandDispatcher();
    const KeywordNames* list = commands ? commands->commandNames() : nullptr;
    ProtoCmdListner* sink = prototyper.listener();
    // The listing with all commands is enclosed in boundaries with a null name, around the named
    // boundaries of each command. A single number outside the list, or one with an empty name,
    // writes nothing.
    if (number < 0) {
        if (sink) sink->commandBoundary(true, nullptr);
        if (list) {
            int32_t count = 0;
            sortedKeywordAt(*list, 0, &count);
            for (int32_t i = 1; i <= count; ++i) {
                int32_t id = sortedKeywordAt(*list, i, nullptr);
                if (id) prototyper.describeCommand(parser, id, list->names[id - 1]);
            }
        }
        if (sink) sink->commandBoundary(false, nullptr);
    } else if (list && number >= 1 && number <= list->count && list->names[number - 1][0]) {
        prototyper.describeCommand(parser, number, list->names[number - 1]);
    }
    parser.setDescriber(nullptr);
    parser.executeFlag = savedFlag;
    parser.setCurrentReader(savedReader);
}

// Pass 0 encloses the whole listing and the real passes start at 1. With two passes the listener
// sees begin 0, begin 1, the lists, end 1, begin 2, the lists, end 2, end 0.
void listKeywordLists(const KeywordRegistry& registry, ProtoListListner& listener)
{
    listener.listingBoundary(true, 0);
    int32_t passes = listener.passCount();
    for (int32_t pass = 1; pass <= passes; ++pass) {
        listener.listingBoundary(true, pass);
        for (int32_t i = 0; i < registry.registeredCount(); ++i) {
            KeywordRegistry::Registered r = registry.registeredAt(i);
            if (!r.name) continue;
            const KeywordNames* list = registry.list(r.index);
            if (list) listener.listKeywords(*list, r.name, pass);
        }
        listener.listingBoundary(false, pass);
    }
    listener.listingBoundary(false, 0);
}

// Creates the writer for the mode, feeds it and deletes it again. An unknown mode, or a writer
// that cannot be allocated, gives false before anything is described.
bool generatePrototypes(ZorvScriptParser& parser, PGTextStream& out, int32_t mode, uint32_t flags, int32_t number)
{
    const KeywordRegistry* registry = parser.keywordRegistry();
    PrototyperBase* writer = nullptr;
    if (mode == 0)
        writer = new (std::nothrow) ParseHelpPrototyper(out, registry, flags);
    else if (mode == 1 && (flags & 4))
        writer = new (std::nothrow) ParseStyledHtmlPrototyper(out, registry, flags);
    else if (mode == 1)
        writer = new (std::nothrow) ParseHtmlPrototyper(out, registry, flags);
    else if (mode == 2)
        writer = new (std::nothrow) ParseCppPrototyper(out, flags);
    if (!writer) return false;
    // The writer is also a list listener, so the same object serves both kinds of output; in this
    // case number is not used.
    if (flags & 1) {
        listKeywordLists(*registry, *writer);
    } else {
        // The prototyper keeps a plain pointer to the writer, so it must be deleted first.
        pi_dtproto* proto = new (std::nothrow) pi_dtproto(writer);
        if (proto) {
            describeCommands(parser, *proto, number);
            // The symbol's count goes back in the destructor; ours keeps
            // the count from reaching zero there.
            delete proto;
        }
    }
    delete writer;
    return true;
}
