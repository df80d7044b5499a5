/*
 * Turns the arguments of a script command into C++ values: numbers, text, keywords, vectors,
 * frames, symbols, scene objects and brace lists. The reads go through the parser's current
 * reader, which also keeps the error; nothing is thrown, so a failed read still hands back a
 * usable value and the caller goes on. The same code runs while executing, while only passing over
 * the text, and while describing arguments, so an argument is consumed in each case but usually
 * stored only when executing. Declared symbols go to the scope stack or to the group's table,
 * which is emptied when the scene's serial changes.
 */
#include "engine/script/argreaders.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/autoobject.h"
#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/framemath.h"
#include "engine/script/keywordlists.h"
#include "engine/script/prototyper.h"
#include "engine/script/reader_dtbinary.h"
#include "engine/script/scopestack.h"
#include "engine/script/grouptablelink.h"
#include "engine/script/scriptfunction.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"

ArgDescriber::~ArgDescriber() = default;

ScriptCommandContext::ScriptCommandContext() = default;

namespace {

// Lets go of a parser's link; an owner's table goes with it, and the link
// forgets it so that no group reaches it afterwards.
void dropGroupTable(SymbolHolder*& table, bool& owns, GroupTableLink*& link)
{
    if (link) {
        if (owns) {
            // The lock makes a lookup that is under way finish before the table is deleted below;
            // a later one finds null. Its block has to close before the release, because the mutex
            // lives in the link and may go with it. A borrower skips this step and only gives back
            // its count.
            std::lock_guard<std::mutex> lock(link->lookups);
            link->table = nullptr;
        }
        link->release();
        link = nullptr;
    }
    if (owns) delete table;
    table = nullptr;
    owns = false;
}

}  // namespace

// Runs after the derived parser's part is already destroyed, so nothing called from here may go
// through self() or reader().
ScriptCommandContext::~ScriptCommandContext() { dropGroupTable(groupTable, ownsGroupTable, groupLink); }

// The casts are unchecked: a context must be the base part of a ZorvScriptParser. One made on its
// own could not use reader(), executing() or anything built on them.
ZorvScriptParser& ScriptCommandContext::self() { return static_cast<ZorvScriptParser&>(*this); }
const ZorvScriptParser& ScriptCommandContext::self() const { return static_cast<const ZorvScriptParser&>(*this); }
ParserInterface* ScriptCommandContext::reader() const { return self().currentReader(); }
bool ScriptCommandContext::executing() const { return self().isExecuting(); }

void ScriptCommandContext::fail(const char* message)
{
    // Only records the error; control comes back to the caller, which must still return something
    // harmless. Without a reader the message is dropped.
    if (ParserInterface* r = reader()) r->setError(message, parseCustom, nullptr);
}

void ScriptCommandContext::failCode(int32_t code)
{
    if (ParserInterface* r = reader()) r->setError(nullptr, code, nullptr);
}

const KeywordRegistry* ScriptCommandContext::keywordRegistry() const
{
    return keywords ? keywords : &sharedKeywordRegistry();
}

// ---------------------------------------------------------------------------
// State and describe mode

bool ScriptCommandContext::isDescribeMode() const
{
    ParserInterface* r = reader();
    return r && r->isDescribeMode() != nullptr;
}

bool ScriptCommandContext::hasMoreArgs() const
{
    // Without a reader the answer is false, so code that tests for optional arguments reads none.
    ParserInterface* r = reader();
    return r && !r->atStatementEnd(false);
}

bool ScriptCommandContext::describeArg(int32_t field, const char* text, double value)
{
    // The answer says whether the reader is describing, even when no describer is set to receive
    // the text. As used in this code, field 0 carries the argument's name, field 1 its type and
    // field 2 its default. Calls follow the read they describe.
    if (!isDescribeMode()) return false;
    if (describer) describer->describe(field, text, value);
    return true;
}

const char* ScriptCommandContext::readArgumentsBlock()
{
    ParserInterface* r = reader();
    return r ? r->readBlock(blockArguments) : nullptr;
}

const char* ScriptCommandContext::readCodeBlock()
{
    ParserInterface* r = reader();
    return r ? r->readBlock(blockStatements) : nullptr;
}

// ---------------------------------------------------------------------------
// Scalars and text

void ScriptCommandContext::checkFinite(const double* values, int32_t count)
{
    // Values are judged only when they are going to be used. The first bad one ends the check, so
    // a vector with two NaNs is reported once.
    if (!executing()) return;
    for (int32_t i = 0; i < count; ++i) {
        if (std::isfinite(values[i])) continue;
        // No position, size, colour or angle has a meaning for NaN or an
        // infinity: the statement fails where the number was read.
        std::string message = "Number that is not finite (NaN or infinite) in the arguments of '";
        message += commandName ? commandName : "?";
        message += "'";
        fail(message.c_str());
        return;
    }
}

bool ScriptCommandContext::endsBefore(const char* what)
{
    // Looks ahead on a copy of the cursor, so the reader does not move. True means that the error
    // has been set and the caller must not read. A reader that already failed is left alone, which
    // keeps its first message, and a binary stream has no text to look at.
    ParserInterface* r = reader();
    if (!r || !what || !r->isOk() || r->isDescribeMode() || dynamic_cast<ParserBinary*>(r)) return false;
    const char* p = r->cursor();
    if (!p) return false;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ',') ++p;
    // With ", ;" left in the statement, the loop above passes the comma and the blank and stops at
    // the semicolon: the argument is missing. Anything else is left for the real read to judge.
    if (*p != ';' && *p != 0) return false;
    const std::string message = std::string(what) + " required before the end of the statement: the statement "
                                                    "ends one argument early";
    r->setError(message.c_str(), parseCustom, p);
    return true;
}

double ScriptCommandContext::readNumber()
{
    double v = 0;
    ParserInterface* r = reader();
    // Comes before the read so that a statement cut short gets the message naming the cause, and
    // returns at once so that "Number required" is not raised on top of it.
    if (endsBefore("Number")) return 0;
    if (!r || !r->readDouble(v)) {
        fail("Number required");
        return 0;
    }
    // A value that is not finite is still returned; the failure shows only in the reader's error.
    checkFinite(&v, 1);
    return v;
}

static uint64_t toUnsigned64(double v)
{
    // Negative values and NaN give 0; values past the range saturate.
    if (!(v > 0)) return 0;
    // The limit is 2^64, which a double holds exactly, whereas UINT64_MAX it cannot hold.
    // Converting a value at or above the limit would be undefined in C++, hence the test before
    // the cast. Within the range the fraction is cut off: 3.9 gives 3.
    if (v >= 18446744073709551616.0) return UINT64_MAX;
    return static_cast<uint64_t>(v);
}

uint64_t ScriptCommandContext::readId()
{
    double v = readNumber();
    describeArg(1, "id");
    return toUnsigned64(v);
}

void ScriptCommandContext::readIdStore(uint64_t& out)
{
    // The pattern of the Store methods: the argument is read in any mode, so that the cursor moves
    // on, but the target is written only while executing.
    uint64_t v = readId();
    if (executing()) out = v;
}

bool ScriptCommandContext::readStringArg(OwnedString& out)
{
    out.clear();
    ParserInterface* r = reader();
    datatype* v = r ? r->valueSource() : nullptr;
    // The binary stream carries no type tags (its view answers dtUnknown):
    // there the handler's request decides and the text read checks the cells.
    const int32_t type = v ? v->typeCode() : dtUnknown;
    bool ok = v && (type == dtString || type == dtUnknown) && v->toString(out);
    // Gives back what valueSource handed out. It has to come after the last use of v, and is done
    // on failure as well.
    if (r) r->releaseValue();
    if (!ok) {
        out.clear();
        fail("String required");
    }
    return ok;
}

bool ScriptCommandContext::readStringable(OwnedString& out)
{
    ParserInterface* r = reader();
    // Looser than readStringArg, which insists on a string: there is no type test here, and
    // whatever the reader can turn into text is taken.
    if (!r || !r->readString(out)) {
        out.clear();
        fail("Stringable required");
        return false;
    }
    return true;
}

bool ScriptCommandContext::readSymbolName(char* buffer)
{
    // No size is passed, so the buffer must be large enough for the longest name the reader
    // writes; declareInGroup uses SymbolBase::nameSize. A failed read leaves an empty name, not
    // part of one.
    buffer[0] = 0;
    ParserInterface* r = reader();
    if (!r || !r->readName(buffer)) {
        buffer[0] = 0;
        failCode(parseBadArgument);
        return false;
    }
    return true;
}

int32_t ScriptCommandContext::readEnumIn(const KeywordNames* list, const char* hint)
{
    ParserInterface* r = reader();
    // Where the word starts, to name it (text readers only).
    const char* word = r && !dynamic_cast<ParserBinary*>(r) && !r->isDescribeMode() ? r->cursor() : nullptr;
    int32_t id = r ? r->readKeyword(list) : 0;
    if (hint) describeArg(1, hint);
    // Keyword ids start at 1, which leaves 0 free to mean failure. The long message needs both the
    // list and the start of the word; a binary or describing reader has no such start and gets the
    // short one.
    if (id <= 0) {
        if (!word || !list) {
            fail("Unknown enum string");
            return 0;
        }
        // "Unknown enum string 'plastic' (expected one of: a, b, ...)"
        while (*word == ' ' || *word == '\t' || *word == ',') ++word;
        const char* end = word;
        // Collects letters, digits and underscores, at most 64 of them, so that a long run of text
        // cannot swell the message. If the argument starts with another character, end stays at
        // word and no word is quoted.
        while (((*end >= 'a' && *end <= 'z') || (*end >= 'A' && *end <= 'Z') || (*end >= '0' && *end <= '9') ||
                *end == '_') && end - word < 64)
            ++end;
        std::string message = "Unknown enum string";
        if (end > word) message += " '" + std::string(word, size_t(end - word)) + "'";
        int32_t ids[1024];
        const int32_t n = sortedKeywordIds(*list, ids, 1024);
        message += " (expected one of: ";
        // At most 80 names are listed: with 100 keywords the message shows 80 and then ", ...".
        // The ids count from 1 and the names from 0, hence the subtraction below.
        for (int32_t i = 0; i < n && i < 80; ++i) {
            if (i) message += ", ";
            message += list->names[ids[i] - 1];
        }
        if (n > 80) message += ", ...";
        message += ")";
        // An error the reader already holds is more exact and is kept. The position is given only
        // when a word was found there.
        if (r->isOk()) r->setError(message.c_str(), parseCustom, end > word ? word : nullptr);
        return 0;
    }
    return id;
}

int32_t ScriptCommandContext::readEnum(int32_t listIndex, const char* hint)
{
    return readEnumIn(keywordRegistry()->list(listIndex), hint);
}

bool ScriptCommandContext::readParameter(ScriptParameter& record)
{
    int32_t type = readEnum(kwDataType, nullptr);
    // "var" and "double" are both numbers.
    if (type == 2) type = 3;
    // Written before the test, and in any mode, so after a failed read the record holds type 0.
    record.type = type;
    if (type == 0) return false;
    return readSymbolName(record.name);
}

bool ScriptCommandContext::readValueInto(datatype& target)
{
    ParserInterface* r = reader();
    // Having no argument left is no error: the target keeps the value it had, which makes the
    // argument optional. Otherwise the assignment is made whether or not the parser executes, and
    // only the report of a mismatch waits for execution.
    if (!r || !hasMoreArgs()) return true;
    datatype* v = r->valueSource();
    bool ok = v && target.assignFrom(*v);
    r->releaseValue();
    if (!ok && executing()) failCode(parseTypeMismatch);
    return ok;
}

char* ScriptCommandContext::readCodeText()
{
    ParserInterface* r = reader();
    const char* start = r ? r->readBlock(blockStatements) : nullptr;
    if (!start) {
        fail("Code section expected");
        return nullptr;
    }
    // The block has been passed by now, which is all that is needed outside execution. A null
    // answer is therefore not always an error.
    if (!executing()) return nullptr;
    const char* end = r->cursor();
    // readBlock answers the start and leaves the cursor behind the block, so the two pointers give
    // the length. The copy comes from malloc, gets a closing zero and belongs to the caller, who
    // has to release it with free. An empty block gives an empty string, not null.
    size_t n = end > start ? static_cast<size_t>(end - start) : 0;
    char* text = static_cast<char*>(std::malloc(n + 1));
    if (!text) {
        failCode(parseNoMemory);
        return nullptr;
    }
    if (n) std::memcpy(text, start, n);
    text[n] = 0;
    return text;
}

bool ScriptCommandContext::readBool(bool& out)
{
    double v = readNumber();
    describeArg(1, "bool");
    // Any number other than 0 counts as true, so -1 and 0.5 do too. The returned value is not the
    // flag but whether the parser is still without error, which an earlier argument may already
    // have spoiled.
    if (executing()) out = v != 0 || std::isnan(v);
    return self().isOk();
}

uint64_t ScriptCommandContext::readUInt64()
{
    double v = readNumber();
    describeArg(1, "uint");
    return toUnsigned64(v);
}

bool ScriptCommandContext::readBoolArg(uint8_t& target, const char* name)
{
    double v = readNumber();
    describeArg(1, "bool");
    describeArg(0, name);
    if (executing()) target = (v != 0 || std::isnan(v)) ? 1 : 0;
    return self().isOk();
}

static int32_t truncate32(double v)
{
    // The bounds lie one past the range because the cast cuts toward zero: -2147483648.7 is let in
    // and becomes -2147483648. NaN fails the comparison, so it gives INT32_MIN like a value too
    // large on either side, 3e9 included.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool ScriptCommandContext::readIntArg(int32_t& target, const char* name)
{
    double v = readNumber();
    describeArg(1, "int");
    describeArg(0, name);
    if (executing()) target = truncate32(v);
    return self().isOk();
}

bool ScriptCommandContext::readNamedString(OwnedString& target, const char* name)
{
    OwnedString s;
    // Read into a local, so the target stays as it was outside execution. While executing, a
    // failed read empties the target, because readStringArg leaves s empty.
    readStringArg(s);
    describeArg(0, name);
    if (executing()) target = std::move(s);
    return self().isOk();
}

bool ScriptCommandContext::readFlagsArg(int32_t& target, bool maskOptional)
{
    int32_t flags = 0, mask = -1;
    readIntArg(flags, "bitFlags");
    // A missing mask stays -1, all bits, and then the flags replace the target whole. When the
    // mask is not optional it is read even at the end of the statement, which reports the missing
    // number.
    if (!maskOptional || hasMoreArgs()) {
        readIntArg(mask, "mask");
        describeArg(2, "-1");
    }
    // Only bits in the mask change. With target 12, flags 1 and mask 5: 12 & ~5 is 8, 1 & 5 is 1,
    // and the result is 9. Flag bits outside the mask are dropped.
    if (executing()) target = (target & ~mask) | (flags & mask);
    return self().isOk();
}

void* ScriptCommandContext::requireObject(void* object, const char* message)
{
    // Passes the pointer through, null included: the caller still has to test it, and outside
    // execution a null comes without an error.
    if (!object && executing()) fail(message);
    return object;
}

// ---------------------------------------------------------------------------
// Vectors, colours and frames

Zorv::Vector ScriptCommandContext::readVectorArg(int32_t count, const char* what)
{
    Zorv::Vector v{};
    ParserInterface* r = reader();
    const std::string vector = "Vector of " + std::to_string(count) + " numbers";
    if (endsBefore(what ? what : vector.c_str())) return v;
    // The count asked for is not a promise: the vector may come back with another number of
    // components, and callers test v.count themselves. readRgba, for one, asks for 4 and also
    // takes 1 or 3.
    if (!r || !r->readVector(v, count)) {
        // Says what the argument takes.
        if (executing() && r) r->setError(((what ? what : vector) + " required").c_str(), parseTypeMismatch, nullptr);
        // Clears what a failed read may have left behind, so the callers' length tests see an
        // empty vector and not half of one.
        v = Zorv::Vector{};
    }
    // The clamp keeps the check inside the four numbers tested at most: a count of 7 checks 4, a
    // negative one none.
    checkFinite(v.v, v.count < 0 ? 0 : v.count > 4 ? 4 : v.count);
    return v;
}

namespace {

bool lengthIs(const Zorv::Vector& v, int n) { return v.count == n; }

}  // namespace

bool ScriptCommandContext::readXy(float out[2])
{
    Zorv::Vector v = readVectorArg(2, "Pair (x, y)");
    describeArg(1, "xy");
    bool ok = lengthIs(v, 2);
    if (!ok && executing()) fail("Vector of length 2 required");
    // out is written in any mode, with zeros when the length is wrong. readXyStore is the variant
    // that leaves its target alone outside execution; readXyz and readRgb have the same pairing.
    for (int i = 0; i < 2; ++i) out[i] = ok ? static_cast<float>(v.v[i]) : 0.f;
    return ok;
}

void ScriptCommandContext::readXyStore(float out[2])
{
    float t[2];
    readXy(t);
    if (executing()) out[0] = t[0], out[1] = t[1];
}

bool ScriptCommandContext::readXyz(float out[3])
{
    Zorv::Vector v = readVectorArg(3, "Point or direction (x, y, z)");
    describeArg(1, "xyz");
    bool ok = lengthIs(v, 3);
    if (!ok && executing()) fail("Vector of length 3 required");
    for (int i = 0; i < 3; ++i) out[i] = ok ? static_cast<float>(v.v[i]) : 0.f;
    return ok;
}

void ScriptCommandContext::readXyzStore(float out[3])
{
    float t[3];
    readXyz(t);
    if (executing()) std::memcpy(out, t, sizeof t);
}

bool ScriptCommandContext::readRgb(double out[3])
{
    Zorv::Vector v = readVectorArg(3, "Colour (r, g, b)");
    describeArg(1, "rgb");
    bool ok = lengthIs(v, 3);
    if (!ok && executing()) fail("Vector of length 3 required");
    for (int i = 0; i < 3; ++i) out[i] = ok ? v.v[i] : 0.0;
    return ok;
}

void ScriptCommandContext::readRgbStore(float out[3])
{
    double t[3];
    // Components stay doubles until here, so callers of readRgb get the full precision and only
    // the stored colour is narrowed to float.
    readRgb(t);
    if (executing())
        for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(t[i]);
}

bool ScriptCommandContext::readColorAlpha(float out[4], const char* hint, double w)
{
    Zorv::Vector v = readVectorArg(4, w < 0 ? "Vector (x, y, z, w)" : "Colour (r, g, b) or (r, g, b, a)");
    describeArg(1, hint);
    // The sign of w chooses the rule. A negative w demands four components, as readXyztStore does
    // with -1. Otherwise w is the fourth value for a vector of three: with w 1, (0.2, 0.4, 0.6)
    // becomes (0.2, 0.4, 0.6, 1).
    bool ok = w < 0 ? v.count == 4 : (v.count == 3 || v.count == 4);
    if (!ok) {
        if (executing()) fail(w < 0 ? "Vector of length 4 required" : "Vector of length 3 or 4 required");
        for (int i = 0; i < 4; ++i) out[i] = 0.f;
        return false;
    }
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(v.v[i]);
    out[3] = static_cast<float>(v.count == 4 ? v.v[3] : w);
    return true;
}

void ScriptCommandContext::readXyztStore(float out[4])
{
    float t[4];
    readColorAlpha(t, "xyzt", -1);
    if (executing()) std::memcpy(out, t, sizeof t);
}

bool ScriptCommandContext::toRgba(const Zorv::Vector& v, float alpha, float out[4])
{
    // One number spreads over the three colour channels: 0.5 with alpha 1 gives (0.5, 0.5, 0.5,
    // 1). A fourth component wins over the alpha passed in. Two components, or none after a failed
    // read, give zeros and false.
    switch (v.count) {
    case 1:
        out[0] = out[1] = out[2] = static_cast<float>(v.v[0]);
        out[3] = alpha;
        return true;
    case 3:
    case 4:
        for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(v.v[i]);
        out[3] = v.count == 4 ? static_cast<float>(v.v[3]) : alpha;
        return true;
    default:
        if (executing()) fail("Vector of length 1, 3 or 4 required");
        for (int i = 0; i < 4; ++i) out[i] = 0.f;
        return false;
    }
}

bool ScriptCommandContext::readRgba(float out[4])
{
    Zorv::Vector v = readVectorArg(4, "Colour (r, g, b, a)");
    describeArg(1, "rgba");
    return toRgba(v, 1.f, out);
}

void ScriptCommandContext::readRgbaStore(float out[4])
{
    float t[4];
    readRgba(t);
    if (executing()) std::memcpy(out, t, sizeof t);
}

bool ScriptCommandContext::readAxesMatrix(float out[9])
{
    Zorv::Axes a{};
    ParserInterface* r = reader();
    bool ok = r && r->readAxes(a);
    describeArg(1, "hpb");
    if (!ok) {
        if (executing()) failCode(parseTypeMismatch);
        // A failed read leaves the identity matrix: of the nine places, 0, 4 and 8 are the
        // diagonal. Callers thus get axes that turn and scale nothing.
        for (int i = 0; i < 9; ++i) out[i] = i % 4 == 0 ? 1.f : 0.f;
        return false;
    }
    // Axes come as three rows or two rows of three numbers, so 9 or 6 values are checked. With
    // another row count no number is looked at.
    checkFinite(&a.m[0][0], a.rows == 3 ? 9 : a.rows == 2 ? 6 : 0);
    Mat3d m = Zorv::toMatrix(a);
    // Flattens row by row: out[5] takes row 1, column 2.
    for (int i = 0; i < 9; ++i) out[i] = static_cast<float>(m.m[i / 3][i % 3]);
    return true;
}

void ScriptCommandContext::readAxesMatrixStore(float out[9])
{
    float t[9];
    readAxesMatrix(t);
    if (executing()) std::memcpy(out, t, sizeof t);
}

bool ScriptCommandContext::readAxesAngles(float out[6])
{
    Zorv::Axes a{};
    ParserInterface* r = reader();
    bool ok = r && r->readAxes(a);
    describeArg(1, "hpb");
    double angles[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    if (ok) checkFinite(&a.m[0][0], a.rows == 3 ? 9 : a.rows == 2 ? 6 : 0);
    if (ok)
        Zorv::toAnglesScale(a, angles, scale);
    else if (executing())
        failCode(parseTypeMismatch);
    // The first three places hold the angles and the next three the scale. After a failed read
    // they are 0 and 1, so the result can still be used as a frame without turn or scaling.
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<float>(angles[i]);
        out[3 + i] = static_cast<float>(scale[i]);
    }
    return ok;
}

void ScriptCommandContext::readAxesAnglesStore(float out[6])
{
    float t[6];
    readAxesAngles(t);
    if (executing()) std::memcpy(out, t, sizeof t);
}

namespace {
const char* const kCoordSysArg = "Position and axes ((x, y, z)@<heading, pitch, bank>)";
}  // namespace

bool ScriptCommandContext::readCoordSysAngles(FrameRecord& out)
{
    Zorv::CoordSys c{};
    ParserInterface* r = reader();
    // The look for an early end comes first, and when it reports one the reader is not asked for a
    // frame at all.
    bool ok = !endsBefore(kCoordSysArg) && r && r->readCoordSys(c);
    double angles[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    if (ok) {
        checkFinite(c.origin, 3);
        checkFinite(&c.axes.m[0][0], c.axes.rows == 3 ? 9 : c.axes.rows == 2 ? 6 : 0);
    }
    if (ok)
        Zorv::toAnglesScale(c.axes, angles, scale);
    else if (executing() && r)
        r->setError((std::string(kCoordSysArg) + " required").c_str(), parseTypeMismatch, nullptr);
    // This fixes the layout of a FrameRecord that the list and motion readers rely on: 0 to 2
    // angles, 3 to 5 scale, 6 to 8 origin. A failed read gives angles 0, scale 1 and origin 0.
    for (int i = 0; i < 3; ++i) {
        out.v[i] = static_cast<float>(angles[i]);
        out.v[3 + i] = static_cast<float>(scale[i]);
        out.v[6 + i] = ok ? static_cast<float>(c.origin[i]) : 0.f;
    }
    return ok;
}

void ScriptCommandContext::readCoordSysAnglesStore(FrameRecord& out)
{
    FrameRecord t;
    readCoordSysAngles(t);
    if (executing()) out = t;
}

bool ScriptCommandContext::readCoordSysFrame(float position[3], float matrix[9])
{
    FrameRecord f;
    // The frame goes through angles and scale, and the matrix is built again from those, so it
    // matches what a FrameRecord of the same argument gives. Both outputs are written in any mode,
    // also when the read failed.
    bool ok = readCoordSysAngles(f);
    double s[3] = {f.v[3], f.v[4], f.v[5]};
    Mat3d m = matrixFromHpbScale(f.v[0], f.v[1], f.v[2], s);
    for (int i = 0; i < 3; ++i) position[i] = f.v[6 + i];
    for (int i = 0; i < 9; ++i) matrix[i] = static_cast<float>(m.m[i / 3][i % 3]);
    return ok;
}

// ---------------------------------------------------------------------------
// Symbols and objects

ScriptSymbolCore* ScriptCommandContext::currentArgSymbol(const char* required)
{
    ParserInterface* r = reader();
    // Where the name starts, for the report (text readers only).
    const char* name = r && !dynamic_cast<ParserBinary*>(r) ? r->cursor() : nullptr;
    // The start of the name was kept above because reading moves the cursor, and the reports below
    // have to point at the name itself.
    ScriptSymbolCore* core = symbolCore(r ? r->readSymbol() : nullptr);
    if (!core) {
        while (name && (*name == ' ' || *name == '\t' || *name == ',')) ++name;
        // What stands at the name's place picks the report. A letter or underscore means a name
        // nobody declared. A digit, sign, bracket or quote means a value: for "Bitmap required"
        // and 0.5 the text reads "Bitmap required, not a value: ...". The two longer texts need
        // the required wording; without it the bare error code is set.
        if (r && name && ((*name >= 'a' && *name <= 'z') || (*name >= 'A' && *name <= 'Z') || *name == '_')) {
            r->setError(nullptr, parseUnknownSymbol, name);
        } else if (r && name && required && ((*name >= '0' && *name <= '9') || *name == '-' || *name == '.' ||
                                             *name == '(' || *name == '<' || *name == '"' || *name == '\'')) {
            // A value where a name belongs: most often one argument too many
            // before it.
            std::string message = std::string(required) + ", not a value: '" + (commandName ? commandName : "?") +
                                  "' takes fewer arguments before this one";
            r->setError(message.c_str(), parseUnknownSymbol, name);
        } else if (r && name && required && (*name == ';' || *name == 0) && r->isOk()) {
            // The statement ends one argument early: name what is missing
            // rather than the last name given.
            std::string message = std::string(required) + " before the end of the statement: the statement ends "
                                                          "one argument early";
            r->setError(message.c_str(), parseCustom, name);
        } else {
            failCode(parseUnknownSymbol);
        }
        // The answer is never null: on failure it is a shared null core. Callers can therefore
        // call its getters without a test, and must not delete it.
        return sl_null::shared();
    }
    return core;
}

ScriptSymbolCore* ScriptCommandContext::currentArgSymbolSameGroup(const char* required)
{
    ScriptSymbolCore* core = currentArgSymbol(required);
    ObjectHolder* owner = core->ownerGroup();
    // A symbol that belongs to no group passes. The core is returned even after the error, so the
    // caller learns of a foreign group only from the reader's state.
    if (owner && owner != currentObjectHolder()) fail("Cross group reference");
    return core;
}

namespace {

// Selects the getter for sceneGet, which yields bare pointers; the enum below serves countedGet,
// which fills a counted reference. Both start at 0, so a value means something else in the other
// switch and must not be passed there.
enum SceneGetter { getSurfaceN, getMappingN, getTextureN, getBlendN, getShapeSelectionN, getLightN, getShapeN };
enum CountedGetter {
    getSharedObjectN,
    getFiberPackN,
    getVertexMapN,
    getShadowMapN,
    getDisplaceMapN,
    getBitmapN,
    getMeshN,
    getMaterialN,
    getMetaTextureN,
    getNodeObjectN
};

bool sceneGet(ScriptSymbolCore* c, int32_t which, void*& out, ObjectHolder* g)
{
    switch (which) {
    case getSurfaceN: return c->getSurface(out, g);
    case getMappingN: return c->getMapping(out, g);
    case getTextureN: return c->getTexture(out, g);
    case getBlendN: return c->getBlend(out, g);
    case getShapeSelectionN: return c->getShapeSelection(out, g);
    case getLightN: return c->getLight(out, g);
    // Takes the last enumerator, getShapeN, and any value without a case. An enumerator added
    // above needs its own case, or it would quietly answer a shape; countedGet ends the same way
    // with node objects.
    default: return c->getShape(out, g);
    }
}

bool countedGet(ScriptSymbolCore* c, int32_t which, ObjectRef& out, ObjectHolder* g)
{
    switch (which) {
    case getSharedObjectN: return c->getSharedObject(out, g);
    case getFiberPackN: return c->getFiberPack(out, g);
    case getVertexMapN: return c->getVertexMap(out, g);
    case getShadowMapN: return c->getShadowMap(out, g);
    case getDisplaceMapN: return c->getDisplaceMap(out, g);
    case getBitmapN: return c->getBitmap(out, g);
    case getMeshN: return c->getMesh(out, g);
    case getMaterialN: return c->getMaterial(out, g);
    case getMetaTextureN: return c->getMetaTexture(out, g);
    default: return c->getNodeObject(out, g);
    }
}

}  // namespace

void* ScriptCommandContext::sceneObjectArg(const char* message, int32_t which, bool sameGroup)
{
    // The message does double duty: it words the report for a missing or misplaced name, and below
    // it is the error for a symbol that holds another kind of object.
    ScriptSymbolCore* core = sameGroup ? currentArgSymbolSameGroup(message) : currentArgSymbol(message);
    void* object = nullptr;
    if (!sceneGet(core, which, object, currentObjectHolder())) {
        if (executing()) fail(message);
        return nullptr;
    }
    return object;
}

void* ScriptCommandContext::countedObjectArg(ObjectRef& out, const char* message, int32_t which)
{
    ScriptSymbolCore* core = currentArgSymbol(message);
    if (!countedGet(core, which, out, currentObjectHolder())) {
        // A caller may pass a null message; then a symbol of the wrong kind gives null without an
        // error.
        if (executing() && message) fail(message);
        return nullptr;
    }
    // The count stays in out. The bare pointer returned is for convenience and is good only while
    // out, or another owner, holds the object.
    return out.targetObject();
}

void* ScriptCommandContext::readBitmapArg(ObjectRef& out) { return countedObjectArg(out, "Bitmap required", getBitmapN); }
void* ScriptCommandContext::readDisplaceMapArg(ObjectRef& out)
{
    return countedObjectArg(out, "Displace map required", getDisplaceMapN);
}
void* ScriptCommandContext::readFiberPackArg(ObjectRef& out)
{
    return countedObjectArg(out, "Fiber pack required", getFiberPackN);
}
void* ScriptCommandContext::readSharedObjectArg(ObjectRef& out)
{
    return countedObjectArg(out, "Shared object required", getSharedObjectN);
}
void* ScriptCommandContext::readShadowMapArg(ObjectRef& out)
{
    return countedObjectArg(out, "Shadow map required", getShadowMapN);
}
namespace {
std::atomic<VertexMapDimensionQuery> gVertexMapDimension{nullptr};
}

void setVertexMapDimensionQuery(VertexMapDimensionQuery query) { gVertexMapDimension.store(query); }

void* ScriptCommandContext::readVertexMapArg(ObjectRef& out, int32_t dimension)
{
    void* map = countedObjectArg(out, "Vertex map required", getVertexMapN);
    const VertexMapDimensionQuery query = gVertexMapDimension.load();
    // Dimension 0 accepts any map. Without an installed query the dimension cannot be told, and
    // the map is passed on unchecked.
    if (!map || dimension == 0 || !executing() || !query) return map;
    const int32_t actual = query(static_cast<autoobject*>(map));
    if (actual == dimension) return map;
    // A refused map must not stay in the caller's reference. The number is already in actual, so
    // map is not touched again after this.
    out.release();
    // A negative answer is reported as not being a vertex map at all. Otherwise the message names
    // the dimension wanted: asking for 2 and getting a map of 3 says "Vertex map with dimension 2
    // required".
    if (actual < 0) {
        fail("Vertex map required");
        return nullptr;
    }
    OwnedString text("Vertex map with dimension ");
    text.appendInt(dimension);
    text.append(" required");
    fail(text.c_str());
    return nullptr;
}

// These seven hand out bare pointers without a count and refuse symbols of another object group,
// since sameGroup is true for them. The counted readers make no such test.
void* ScriptCommandContext::readBlendArg(const char* m) { return sceneObjectArg(m, getBlendN, true); }
void* ScriptCommandContext::readShapeArg(const char* m) { return sceneObjectArg(m, getShapeN, true); }
void* ScriptCommandContext::readShapeSelectionArg(const char* m) { return sceneObjectArg(m, getShapeSelectionN, true); }
void* ScriptCommandContext::readSurfaceArg(const char* m) { return sceneObjectArg(m, getSurfaceN, true); }
void* ScriptCommandContext::readLightArg(const char* m) { return sceneObjectArg(m, getLightN, true); }
void* ScriptCommandContext::readTextureArg(const char* m) { return sceneObjectArg(m, getTextureN, true); }
void* ScriptCommandContext::readMappingArg(const char* m) { return sceneObjectArg(m, getMappingN, true); }

// The node keeps these alive: the counted reference goes back at once.
static void* borrowedFrom(ObjectRef& ref, void* object)
{
    // The object was fetched while the caller's arguments were evaluated, so ref still held it
    // then. From here on the pointer depends on another owner.
    ref.release();
    return object;
}

void* ScriptCommandContext::readMetaTextureArg(const char* m)
{
    ObjectRef ref;
    return borrowedFrom(ref, countedObjectArg(ref, m, getMetaTextureN));
}
void* ScriptCommandContext::readMaterialArg(const char* m)
{
    ObjectRef ref;
    return borrowedFrom(ref, countedObjectArg(ref, m, getMaterialN));
}
void* ScriptCommandContext::readNodeObjectArg(const char* m)
{
    ObjectRef ref;
    return borrowedFrom(ref, countedObjectArg(ref, m, getNodeObjectN));
}
void* ScriptCommandContext::readMeshArg(const char* m)
{
    ObjectRef ref;
    return borrowedFrom(ref, countedObjectArg(ref, m, getMeshN));
}

// ---------------------------------------------------------------------------
// Declarations

ScriptSymbol* ScriptCommandContext::declareSymbol(const char* name, ScriptSymbolCore* core)
{
    // Takes over the core: on the failure paths it is deleted here, except when its use count
    // shows that someone else holds it. The caller must not delete a core after this call.
    SymbolScopeStack* scopes = self().scopeStack();
    if (!core || !executing() || !scopes || !name || !*name) {
        if (core && core->useCount() == 0) delete core;
        return nullptr;
    }
    ScriptSymbol* symbol = new (std::nothrow) ScriptSymbol();
    if (!symbol) {
        if (core->useCount() == 0) delete core;
        failCode(parseNoMemory);
        return nullptr;
    }
    // From here the core belongs to the symbol, so the later failure path deletes the symbol
    // alone.
    symbol->setCore(core);
    symbol->setName(name);
    ScriptSymbol* added = scopes->add(name, symbol);
    if (!added) {
        // No table to declare into; the symbol (and its core) go.
        delete symbol;
        failCode(parseNoMemory);
    }
    return added;
}

namespace {

template <class T>
ScriptSymbolCore* newCore()
{
    return new (std::nothrow) T();
}

}  // namespace

// A declaration made only while executing: no core is built otherwise.
#define ZORV_DECLARE(fn, cls)                                                                      \
    ScriptSymbol* ScriptCommandContext::fn(const char* name)                                       \
    {                                                                                              \
        if (!executing()) return nullptr;                                                          \
        return declareSymbol(name, newCore<cls>());                                                \
    }

// A method made by this macro hands a fresh core with no owner to declareSymbol, which disposes of
// it if the declaration fails.
ZORV_DECLARE(declareDoubleSymbol, sl_double)
ZORV_DECLARE(declareVectorSymbol, sl_vector)
ZORV_DECLARE(declareAxesSymbol, sl_axis)
ZORV_DECLARE(declareCoordSysSymbol, sl_coordsys)
ZORV_DECLARE(declareStringSymbol, sl_string)
ZORV_DECLARE(declareArraySymbol, sl_array)
ZORV_DECLARE(declareBitmapSymbol, sl_bitmap)
ZORV_DECLARE(declareDisplaceMapSymbol, sl_displacemap)
ZORV_DECLARE(declareShadowMapSymbol, sl_shadowmap)
ZORV_DECLARE(declareVertexMapSymbol, sl_vertexmap)
ZORV_DECLARE(declareFiberPackSymbol, sl_fiberpack)
ZORV_DECLARE(declareSharedObjectSymbol, sl_sharedObject)
ZORV_DECLARE(declareShaderNodeSymbol, sl_shaderNode)
ZORV_DECLARE(declareFunctionSymbol, sl_function)
ZORV_DECLARE(declareClassSymbol, sl_class)
ZORV_DECLARE(declareClassMethodSymbol, sl_class_method)
#undef ZORV_DECLARE

ScriptSymbol* ScriptCommandContext::declareClassObjectSymbol(const char* name)
{
    if (!executing()) return nullptr;
    // Written out by hand because this core needs the keyword registry, which the macro's default
    // construction cannot pass.
    sl_class_object* core = new (std::nothrow) sl_class_object(keywordRegistry());
    return declareSymbol(name, core);
}

ObjectHolder* ScriptCommandContext::currentObjectHolder() const
{
    // The scene can be replaced at any time, so the group is checked on use. A new serial means
    // that the kept group belonged to the older scene: the default group takes its place and the
    // group's symbols are thrown away. Without a host the last group simply stays.
    if (ScriptParserHost* h = self().host()) {
        const uint64_t serial = h->sceneSerial();
        if (serial != groupSceneSerial) {
            groupSceneSerial = serial;
            currentGroup = h->defaultObjectGroup();
            if (groupTable) groupTable->clear();
        }
    }
    return currentGroup;
}

void ScriptCommandContext::setCurrentObjectHolder(ObjectHolder* group)
{
    // Were the new serial left unseen, the next currentObjectHolder would notice it and replace
    // the group set here with the default one.
    currentObjectHolder();   // a scene made anew is taken in first
    currentGroup = group;
}

SymbolHolder* ScriptCommandContext::groupSymbolTable()
{
    // A scene made anew is taken in first: taking it in empties the table,
    // which must not happen to a symbol declared into it a moment before.
    currentObjectHolder();
    if (!groupTable) {
        groupTable = new (std::nothrow) SymbolHolder(SymbolBaseHolder::kindGroup);
        ownsGroupTable = groupTable != nullptr;
    }
    // Only the owner makes a link, and a failed attempt is repeated on the next call. The retain
    // is this context's own count, given back by dropGroupTable. A borrowed table brings its link
    // along through adoptContext.
    if (groupTable && ownsGroupTable && !groupLink) {
        groupLink = new (std::nothrow) GroupTableLink();
        if (groupLink) {
            groupLink->retain();
            groupLink->table = groupTable;
        }
    }
    // Base 1 of the scope stack is the group table's place, here and in adoptContext. A table made
    // just now has to be entered before its names can be found through the scopes.
    if (groupTable && self().scopeStack()) self().scopeStack()->setBase(1, groupTable);
    return groupTable;
}

GroupTableLink* ScriptCommandContext::groupTableLink()
{
    // Makes the table and the link if they are missing. The answer can still be null, when memory
    // ran out or when a borrowed table came without a link.
    groupSymbolTable();
    return groupLink;
}

ScriptSymbol* ScriptCommandContext::declareInGroup(ScriptSymbolCore* core)
{
    char name[SymbolBase::nameSize];
    // The name is read before the mode is tested, since it has to be consumed outside execution
    // too. The core must be fresh and unshared, because the failure paths delete it without asking
    // for its use count.
    readSymbolName(name);
    if (!executing() || !core) {
        delete core;
        return nullptr;
    }
    SymbolHolder* table = groupSymbolTable();
    ScriptSymbol* symbol = table ? new (std::nothrow) ScriptSymbol() : nullptr;
    if (!symbol) {
        delete core;
        failCode(parseNoMemory);
        return nullptr;
    }
    symbol->setCore(core);
    symbol->setName(name);
    return static_cast<ScriptSymbol*>(table->add(name, symbol));
}

// Outside execution the core is null, which makes declareInGroup read the name and declare
// nothing. The other declarations of this kind work the same way.
ScriptSymbol* ScriptCommandContext::declareSurfaceSymbol() { return declareInGroup(executing() ? newCore<sl_surface>() : nullptr); }
ScriptSymbol* ScriptCommandContext::declareTextureSymbol() { return declareInGroup(executing() ? newCore<sl_texture>() : nullptr); }
ScriptSymbol* ScriptCommandContext::declareBlendSymbol() { return declareInGroup(executing() ? newCore<sl_blend>() : nullptr); }
ScriptSymbol* ScriptCommandContext::declareLightSymbol() { return declareInGroup(executing() ? newCore<sl_light>() : nullptr); }
ScriptSymbol* ScriptCommandContext::declareMappingSymbol() { return declareInGroup(executing() ? newCore<sl_mapping>() : nullptr); }
ScriptSymbol* ScriptCommandContext::declareShapeSymbol() { return declareInGroup(executing() ? newCore<sl_shape>() : nullptr); }
ScriptSymbol* ScriptCommandContext::declareShapeSelectionSymbol()
{
    return declareInGroup(executing() ? newCore<sl_portalGeom>() : nullptr);
}

bool ScriptCommandContext::readIntoSymbol(ScriptSymbol* symbol, ScriptSymbolCore* temporary)
{
    // Outside execution the argument is still read, into a throwaway core.
    ScriptSymbolCore* target = symbol && executing() ? symbolCore(symbol) : nullptr;
    if (!target) target = temporary;
    if (!target) return false;
    // A temporary core has no owner yet: this count and the release at the end bracket its whole
    // life, and the release disposes of it. A symbol's core only gets an extra hold while it is
    // assigned to.
    target->retain();
    ParserInterface* r = reader();
    bool ok = true;
    // With no argument left the symbol keeps its value and the answer is true, so a declaration
    // without a value is allowed.
    if (r && hasMoreArgs()) {
        // In expression text the value may follow an "=".
        const char* p = r->cursor();
        TextScanner::skipBlanks(nullptr, p);
        // Only a single "=" is skipped: for "= 5" the cursor moves to the blank before the 5,
        // while "==" is left for the expression to deal with.
        if (*p == '=' && p[1] != '=') r->setCursor(p + 1);
        datatype* v = r->valueSource();
        ok = v && target->assignFrom(*v);
        r->releaseValue();
        if (!ok && executing()) failCode(parseTypeMismatch);
    }
    target->release();
    return ok;
}

// The condition is the reverse of the one in readIntoSymbol. A temporary is made just when the
// symbol's own core will not be used, so none is left over without an owner.
#define ZORV_READ_INTO(fn, cls)                                                                    \
    bool ScriptCommandContext::fn(ScriptSymbol* symbol)                                            \
    {                                                                                              \
        ScriptSymbolCore* temporary = symbol && executing() ? nullptr : new (std::nothrow) cls();   \
        return readIntoSymbol(symbol, temporary);                                                  \
    }

ZORV_READ_INTO(readDoubleIntoSymbol, sl_double)
ZORV_READ_INTO(readVectorIntoSymbol, sl_vector)
ZORV_READ_INTO(readAxesIntoSymbol, sl_axis)
ZORV_READ_INTO(readCoordSysIntoSymbol, sl_coordsys)
ZORV_READ_INTO(readStringIntoSymbol, sl_string)
ZORV_READ_INTO(readShaderNodeIntoSymbol, sl_shaderNode)
#undef ZORV_READ_INTO

bool ScriptCommandContext::readClassObjectIntoSymbol(ScriptSymbol* symbol)
{
    ScriptSymbolCore* temporary =
        symbol && executing() ? nullptr : new (std::nothrow) sl_class_object(keywordRegistry());
    return readIntoSymbol(symbol, temporary);
}

// ---------------------------------------------------------------------------
// Brace lists

template <class ItemReader>
int32_t ScriptCommandContext::readBraceList(bool singleAllowed, bool append, ItemReader item)
{
    ParserInterface* r = reader();
    if (!r) return 0;
    // Holds the running counts of items that were followed by a statement end. When appending, the
    // earlier entries stay, but the count starts again at 0 for the new list.
    if (!append) itemEnds.clear();
    int32_t marker = r->peekListMarker(blockList);
    if (r->isDescribeMode()) {
        // A describing reader has no list to open: one item, which the
        // marker made repeated, describes the whole list.
        item();
        return 1;
    }
    if (marker != listMarkerOpen) {
        // Answers 0 without an error; the caller decides whether a missing list matters.
        if (!singleAllowed) return 0;
        item();
        return 1;
    }
    // readBlock is used to find the end of the list. The cursor is noted there, set back to the
    // start for reading the items, and put behind the list again on leaving, by error or not.
    const char* start = r->readBlock(blockList);
    if (!start) return 0;
    const char* after = r->cursor();
    r->setCursor(start);
    int32_t count = 0;
    while (r->peekListMarker(blockList) != listMarkerClose) {
        item();
        ++count;
        // If a statement end follows the first of three items, 1 is noted. readMotionFrame tells
        // its forms apart by this.
        if (r->atStatementEnd(true)) itemEnds.push_back(static_cast<uint32_t>(count));
        // Leaving at the first error also ends a loop whose item no longer moves the cursor and
        // would never meet the closing marker. The answer is 0, although items read before stay in
        // the caller's vector.
        if (!r->isOk()) {
            r->setCursor(after);
            return 0;
        }
    }
    r->setCursor(after);
    return count;
}

int32_t ScriptCommandContext::readNumberList(bool singleAllowed, bool append)
{
    if (!append) numbers.clear();
    return readBraceList(singleAllowed, append, [this] {
        double v = readNumber();
        // Pushes a 0 outside execution, so the list has the right length in any mode.
        numbers.push_back(executing() ? v : 0.0);
    });
}

int32_t ScriptCommandContext::readObjectList(bool singleAllowed, bool append)
{
    if (!append) objects.clear();
    return readBraceList(singleAllowed, append, [this] { objects.push_back(currentArgSymbol()); });
}

int32_t ScriptCommandContext::readVectorList(bool singleAllowed, bool append)
{
    if (!append) vectors.clear();
    // Up to four components are asked for and the length is not tested here; readVectorListDim
    // does that afterwards.
    return readBraceList(singleAllowed, append, [this] { vectors.push_back(readVectorArg(4)); });
}

int32_t ScriptCommandContext::readPointList(bool singleAllowed, bool append)
{
    if (!append) points.clear();
    return readBraceList(singleAllowed, append, [this] {
        // Zeroed because readXyzStore leaves it alone outside execution. The points are stored
        // flat, three floats each, so the vector's size is three times the number of points.
        float p[3] = {0, 0, 0};
        readXyzStore(p);
        points.insert(points.end(), p, p + 3);
    });
}

int32_t ScriptCommandContext::readAxesList(bool singleAllowed, bool append)
{
    if (!append) frames.clear();
    return readBraceList(singleAllowed, append, [this] {
        // Starts with angles 0, scale 1 and origin 0, since the read below writes nothing outside
        // execution and the record is pushed all the same.
        FrameRecord f{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
        readCoordSysAnglesStore(f);
        frames.push_back(f);
    });
}

int32_t ScriptCommandContext::readPointFrameList(bool singleAllowed, bool append)
{
    if (!append) frames.clear();
    return readBraceList(singleAllowed, append, [this] {
        FrameRecord f{{0, 0, 0, 1, 1, 1, 0, 0, 0}};
        // A bare point fills only the origin places of the record. The result shares the frames
        // vector with readAxesList, so a new list of either kind replaces the other's.
        readXyzStore(f.v + 6);
        frames.push_back(f);
    });
}

int32_t ScriptCommandContext::readVectorListDim(int32_t dimension, bool singleAllowed)
{
    int32_t n = readVectorList(singleAllowed, false);
    for (const Zorv::Vector& v : vectors) {
        if (v.count == dimension) continue;
        OwnedString text("Vector does not match dim==");
        text.appendInt(dimension);
        fail(text.c_str());
    }
    // The count includes vectors of the wrong length; a mismatch shows only as an error in the
    // reader.
    return n;
}

int32_t ScriptCommandContext::readMotionFrame(MotionFrame& out)
{
    // Takes three forms: one frame, a base frame closed by a statement end and followed by keys,
    // or keys alone. The answer is the number of keys. Row 0 of the keys receives positions, row 1
    // angles and row 2 scales, three floats a key.
    int32_t n = readAxesList(true, false);
    for (auto& row : out.keys) row.clear();
    auto baseMatrix = [&out](const FrameRecord& f) {
        double s[3] = {f.v[3], f.v[4], f.v[5]};
        Mat3d m = matrixFromHpbScale(f.v[0], f.v[1], f.v[2], s);
        for (int i = 0; i < 9; ++i) out.matrix[i] = static_cast<float>(m.m[i / 3][i % 3]);
    };
    auto addKey = [&out](const FrameRecord& f, const float* offset) {
        for (int i = 0; i < 3; ++i) {
            out.keys[0].push_back(f.v[6 + i] + (offset ? offset[i] : 0.f));
            out.keys[1].push_back(f.v[i]);
            out.keys[2].push_back(f.v[3 + i]);
        }
    };
    if (n <= 0 || frames.empty()) {
        fail("Bad anim axis data format");
        return 0;
    }
    // A single frame does not move, so the answer is 0. Its position still goes to row 0, while
    // the angles and scale are found only in the matrix; rows 1 and 2 stay empty.
    if (n == 1) {
        baseMatrix(frames[0]);
        out.keys[0].assign(frames[0].v + 6, frames[0].v + 9);
        return 0;
    }
    // The end after the first frame marks it as the base: its axes become the matrix and its
    // origin is added to each key. A base at (1, 0, 0) and a key at (0, 2, 0) give the position
    // (1, 2, 0). Three frames answer 2.
    if (itemEnds.size() == 1 && itemEnds[0] == 1) {
        baseMatrix(frames[0]);
        for (size_t i = 1; i < frames.size(); ++i) addKey(frames[i], frames[0].v + 6);
        return n - 1;
    }
    // An end in another place, such as after the second frame, or more than one end has no meaning
    // here and is refused.
    if (!itemEnds.empty()) {
        fail("Bad anim axis data format");
        return 0;
    }
    // Keys alone have no base, so the matrix is the identity and the positions get no offset.
    for (int i = 0; i < 9; ++i) out.matrix[i] = i % 4 == 0 ? 1.f : 0.f;
    for (const FrameRecord& f : frames) addKey(f, nullptr);
    return n;
}

int32_t ScriptCommandContext::readPositionKeys(MotionFrame& out, int32_t row)
{
    int32_t n = readPointFrameList(true, false);
    // The list is read first, so a row outside 0 to 2 still consumes the argument and answers its
    // count, but stores nothing.
    if (row < 0 || row > 2) return n;
    out.keys[row].clear();
    for (const FrameRecord& f : frames) out.keys[row].insert(out.keys[row].end(), f.v + 6, f.v + 9);
    return n;
}

void ScriptCommandContext::adoptContext(const ScriptCommandContext& other)
{
    // This call may make the other context take in a new scene and change its serial. The serial
    // is therefore copied after it; the other order could pair the new group with the old number.
    currentGroup = other.currentObjectHolder();
    groupSceneSerial = other.groupSceneSerial;
    keywords = other.keywords;
    describer = other.describer;
    // Must come before the new pointers are stored, since it uses and then clears the three old
    // ones.
    dropGroupTable(groupTable, ownsGroupTable, groupLink);
    groupTable = other.groupTable;
    // The table is borrowed and not deleted here, and the bare pointer requires that its owner
    // outlives this context's use of it. Only the link is counted: the retain below matches the
    // release in dropGroupTable.
    ownsGroupTable = false;
    groupLink = other.groupLink;
    if (groupLink) groupLink->retain();
    if (groupTable && self().scopeStack()) self().scopeStack()->setBase(1, groupTable);
}
