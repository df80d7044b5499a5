/*
 * Gives script values their behaviour: type names, conversions, copies, member lookup, assignment
 * and text. The evaluator calls virtual functions on the root class, whose versions mostly report
 * failure, and each value class overrides what it supports. Assignment runs through the root's
 * getters, so the source converts itself to the target's kind. Arrays and strings own heap storage
 * that releaseStorage gives back, and symbol references hold a counted core instead. The append
 * functions at the end build the text that the toString methods return.
 */
#include "engine/script/datatype.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/autoobject.h"
#include "core/textstream.h"
#include "core/vecmath.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/framemath.h"

namespace {

// The position in this table is the type code, so entries must keep their order. A missing entry
// would leave a null pointer at the end, which dtTypeName would hand out.
const char* const kTypeNames[dtTypeCodeCount] = {
    "{unknown}",    "string",      "double",       "vector",        "axes",
    "coordSys",     "array",       "#symbolName#", "symbol",        "clearable",
    "stringable",   "metaTexture", "material",     "mesh",          "bitmap",
    "displaceMap",  "shadowMap",   "vertexMap",    "fiberPack",     "sharedObject",
    "shape",        "blend",       "texture",      "mapping",       "surface",
    "light",        "shapeSelection", "animOb",    "shaderNode",    "group",
    "{command}",    "{enum}",      "{code}",       "(arguments)",   "{anim vectors}",
};

// About 57.29578 degrees per radian: multiply to write an angle as text, divide to store one that
// a script gave in degrees.
const double kRadToDeg = 180.0 / kPiD;

// Failure values of the getters.
void failValue(double& o) { o = 0; }
void failValue(Zorv::Vector& o) { o.count = 0; }
void failValue(Zorv::Axes& o) { o.rows = -1; }
// Only the row count marks the failure. The origin keeps whatever it held, so callers must test
// the result before reading it.
void failValue(Zorv::CoordSys& o) { o.axes.rows = -1; }

// Own-kind copies; any other pairing is the failure.
bool copyOut(const double& v, double& o) { o = v; return true; }
bool copyOut(const Zorv::Vector& v, Zorv::Vector& o) { o = v; return true; }
bool copyOut(const Zorv::Axes& v, Zorv::Axes& o) { o = v; return true; }
bool copyOut(const Zorv::CoordSys& v, Zorv::CoordSys& o) { o = v; return true; }
// The exact overloads above win when both kinds match, so this template catches just the mixed
// pairs, for example a Vector asked for as a double, which yields 0 and false.
template <class A, class B>
bool copyOut(const A&, B& o)
{
    failValue(o);
    return false;
}

// These overloads pick the getter from the type of the out record, which lets DtData::assignFrom
// be written once for all four kinds.
bool getOfKind(datatype& s, double& o) { return s.getDouble(o); }
bool getOfKind(datatype& s, Zorv::Vector& o) { return s.getVector(o); }
bool getOfKind(datatype& s, Zorv::Axes& o) { return s.getAxes(o); }
bool getOfKind(datatype& s, Zorv::CoordSys& o) { return s.getCoordSys(o); }

// The same selection for pushing: the type of the held record decides which push function of the
// evaluator runs.
bool pushOfKind(ExpressionEvaluator& ev, const double& v) { return ev.pushDouble(v); }
bool pushOfKind(ExpressionEvaluator& ev, const Zorv::Vector& v) { return ev.pushVector(v); }
bool pushOfKind(ExpressionEvaluator& ev, const Zorv::Axes& v) { return ev.pushAxes(v); }
bool pushOfKind(ExpressionEvaluator& ev, const Zorv::CoordSys& v) { return ev.pushCoordSys(v); }

float toFloat(double v)
{
    // Out-of-range values would be undefined as a plain conversion.
    if (v != v) return static_cast<float>(v);
    // The limit is the largest finite float, so 1e39 becomes infinity here and appendNumberText
    // later prints it as NaN.
    if (v > 3.4028234663852886e38) return __builtin_inff();
    if (v < -3.4028234663852886e38) return -__builtin_inff();
    return static_cast<float>(v);
}

// A number in a value's text. As the text streams print it, an infinity or
// NaN (a division by zero) must not read as a number: the number text would
// give 0.
void appendNumberText(OwnedString& out, double v)
{
    if (!std::isfinite(v))
        out.append("NaN");
    else
        out.appendDouble(v);
}

}  // namespace

const char* dtTypeName(int32_t code)
{
    // The range test comes before the lookup, so negative codes and codes from 35 up give the name
    // of entry 0.
    if (code < 0 || code >= dtTypeCodeCount) return kTypeNames[0];
    return kTypeNames[code];
}

// ---------------------------------------------------------------------------
// The root: every operation fails.

datatype::~datatype() = default;
autoobject* datatype::ownerSymbol() { return nullptr; }
bool datatype::pushValue(ExpressionEvaluator&) { return false; }
bool datatype::assignFrom(datatype&) { return false; }
bool datatype::operate(ExpressionEvaluator&, int32_t) { return false; }
int32_t datatype::findMember(ExpressionEvaluator&, const char*) { return -1; }
bool datatype::clear() { return false; }

bool datatype::printValue(PGTextStream& out)
{
    OwnedString s;
    // toString is virtual, so this one body serves derived classes too. The text is built before
    // anything is printed, so a failing value leaves no partial line.
    if (!toString(s)) return false;
    out.print("--- Value=").print(s.c_str());
    out.endLine(lineEndFinish);
    return true;
}

bool datatype::getText(const char*& out)
{
    out = nullptr;
    return false;
}

bool datatype::toString(OwnedString& out)
{
    out.clear();
    return false;
}

bool datatype::getCoordSys(Zorv::CoordSys& out)
{
    out.axes.rows = -1;
    return false;
}

bool datatype::getAxes(Zorv::Axes& out)
{
    out.rows = -1;
    return false;
}

bool datatype::getVector(Zorv::Vector& out)
{
    out.count = 0;
    return false;
}

bool datatype::getDouble(double& out)
{
    out = 0;
    return false;
}

datatype* datatype::clone() { return nullptr; }
bool datatype::isValid() { return true; }
int32_t datatype::typeCode() { return dtUnknown; }
int32_t datatype::valueTypeCode() { return dtUnknown; }
// Goes through the virtual valueTypeCode, so a class that overrides only that one, such as
// dt_double, answers 2 here as well.
int32_t datatype::heldTypeCode() { return valueTypeCode(); }
const char* datatype::typeName() { return dtTypeName(typeCode()); }
void datatype::releaseStorage() {}

// ---------------------------------------------------------------------------

bool DtRoot::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    if (opcode != opAssign) return false;
    // The right operand is read while it is still on the stack. If it can't be converted, the
    // function returns before the pop and the operand stays there.
    if (!assignFrom(ev.peekValue(0))) return false;
    ev.pop(1);
    // The assigned value itself is the result: for a symbol's value view a
    // reference to the symbol, for a plain value a copy.
    autoobject* core = ownerSymbol();
    // Passes this object as the value view, so the pushed reference leads back to the stored value
    // rather than to a copy.
    if (core) return ev.pushSymbol(this, core);
    return pushValue(ev);
}

template <class T>
bool DtData<T>::pushValue(ExpressionEvaluator& ev)
{
    return pushOfKind(ev, value);
}

template <class T>
bool DtData<T>::assignFrom(datatype& source)
{
    if (&source == this) return true;
    // The source's virtual getter writes straight into the held value. A number assigned to a
    // DtVector thus arrives as a one-component vector, while a getter that fails leaves its
    // failure value here.
    return getOfKind(source, value);
}

template <class T>
bool DtData<T>::getCoordSys(Zorv::CoordSys& out)
{
    return copyOut(value, out);
}
template <class T>
bool DtData<T>::getAxes(Zorv::Axes& out)
{
    return copyOut(value, out);
}
template <class T>
bool DtData<T>::getVector(Zorv::Vector& out)
{
    return copyOut(value, out);
}
template <class T>
bool DtData<T>::getDouble(double& out)
{
    return copyOut(value, out);
}

// The header declares these four as extern templates, so their members are generated here. Another
// held type needs a line in both places as well as its own failValue, copyOut, getOfKind and
// pushOfKind overloads.
template class DtData<double>;
template class DtData<Zorv::Vector>;
template class DtData<Zorv::Axes>;
template class DtData<Zorv::CoordSys>;

// ---------------------------------------------------------------------------
// Numbers

bool dt_double::clear()
{
    value = 0;
    return true;
}

bool dt_double::toString(OwnedString& out)
{
    out.clear();
    appendNumberText(out, value);
    return true;
}

// Lets a number stand where a vector is wanted: 5 becomes (5). DtVector has no matching getDouble,
// so the conversion works in this direction only.
bool dt_double::getVector(Zorv::Vector& out)
{
    out = Zorv::makeVector(1, value);
    return true;
}

datatype* dt_double::clone() { return new (std::nothrow) dt_double(value); }

// ---------------------------------------------------------------------------
// Vectors

DtVector::DtVector() : DtData<Zorv::Vector>(Zorv::makeVector(1)) {}
DtVector::DtVector(int count) : DtData<Zorv::Vector>(Zorv::makeVector(count)) {}
DtVector::DtVector(double v) : DtData<Zorv::Vector>(Zorv::makeVector(1, v)) {}
DtVector::DtVector(int count, const double* v) : DtData<Zorv::Vector>(Zorv::makeVector(count))
{
    // Copies at most four components whatever count says. The caller's array must hold at least
    // the smaller of count and 4.
    for (int i = 0; i < count && i < 4; ++i) value.v[i] = v[i];
}

int32_t DtVector::findMember(ExpressionEvaluator&, const char* name)
{
    // The order sets the member numbers, from x as 1 to gray as 10, so a new name in the middle
    // would renumber those after it. The null entry ends the search.
    static const char* const members[] = {"x", "y", "z", "t", "length", "r", "g", "b", "a", "gray", nullptr};
    for (int32_t i = 0; members[i]; ++i)
        if (std::strcmp(members[i], name) == 0) return i + 1;
    return 0;
}

bool DtVector::toString(OwnedString& out)
{
    out.clear();
    appendVectorText(out, value);
    return true;
}

bool DtVector::getCoordSys(Zorv::CoordSys& out)
{
    if (value.count != 3) {
        out.axes.rows = -1;
        return false;
    }
    // The reset supplies identity axes before the origin is filled in, so (1,2,3) becomes an
    // unrotated system centred there.
    Zorv::reset(out);
    for (int i = 0; i < 3; ++i) out.origin[i] = value.v[i];
    return true;
}

datatype* DtVector::clone() { return new (std::nothrow) DtVector(value); }

// ---------------------------------------------------------------------------
// Axes

DtAxes::DtAxes()
{
    const double angles[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    Zorv::setAngleForm(value, angles, scale);
    value.reserved = 0;
}

DtAxes DtAxes::fromDegrees(const Zorv::Vector& v)
{
    DtAxes a;
    for (int i = 0; i < v.count && i < 3; ++i) {
        // Row 0 of the angle form holds radians and row 1 the scale, so 90 is stored as about
        // 1.5708. Components that are not given keep the constructor's zero angle, and a fourth is
        // ignored.
        a.value.m[0][i] = v.v[i] / kRadToDeg;
        a.value.m[1][i] = 1;
    }
    return a;
}

// Reads three components of each vector without looking at its count, so callers must have all
// three set.
DtAxes DtAxes::fromRows(const Zorv::Vector& x, const Zorv::Vector& y, const Zorv::Vector& z)
{
    DtAxes a;
    const Zorv::Vector* rows[3] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.value.m[i][j] = rows[i]->v[j];
    // The constructor left the value in the angle form. Setting three rows makes the record read
    // as a matrix, so it belongs together with filling the cells.
    a.value.rows = 3;
    return a;
}

DtAxes DtAxes::fromMatrixFloats(const float v[9])
{
    DtAxes a;
    // The nine floats come row by row: index 5 lands in row 1, column 2.
    for (int i = 0; i < 9; ++i) a.value.m[i / 3][i % 3] = v[i];
    a.value.rows = 3;
    return a;
}

DtAxes DtAxes::fromAngleFloats(const float v[6])
{
    DtAxes a;
    // The first three floats are angles already in radians, unlike fromDegrees, and the last three
    // are the scale factors.
    double angles[3] = {v[0], v[1], v[2]}, scale[3] = {v[3], v[4], v[5]};
    Zorv::setAngleForm(a.value, angles, scale);
    return a;
}

int32_t DtAxes::findMember(ExpressionEvaluator&, const char* name)
{
    static const char* const members[] = {"hpb", "scale", "x", "y", "z", "h", "p", "b",
                                          "transform", "untransform", nullptr};
    for (int32_t i = 0; members[i]; ++i)
        if (std::strcmp(members[i], name) == 0) return i + 1;
    return 0;
}

bool DtAxes::toString(OwnedString& out)
{
    out.clear();
    appendAxesText(out, value);
    return true;
}

bool DtAxes::getCoordSys(Zorv::CoordSys& out)
{
    // The reset provides the origin; the axes are then copied in whichever form they have.
    Zorv::reset(out);
    out.axes = value;
    return true;
}

datatype* DtAxes::clone() { return new (std::nothrow) DtAxes(value); }

// ---------------------------------------------------------------------------
// Coordinate systems

DtCoordSys::DtCoordSys() { Zorv::reset(value); }

DtCoordSys DtCoordSys::fromVector(const Zorv::Vector& origin)
{
    DtCoordSys c;
    if (origin.count == 3)
        for (int i = 0; i < 3; ++i) c.value.origin[i] = origin.v[i];
    return c;
}

DtCoordSys DtCoordSys::fromAxes(const Zorv::Axes& axes)
{
    DtCoordSys c;
    c.value.axes = axes;
    return c;
}

int32_t DtCoordSys::findMember(ExpressionEvaluator&, const char* name)
{
    static const char* const members[] = {"axes", "center", "transform", "untransform", "origin", nullptr};
    for (int32_t i = 0; members[i]; ++i)
        if (std::strcmp(members[i], name) == 0) return i + 1;
    return 0;
}

bool DtCoordSys::toString(OwnedString& out)
{
    out.clear();
    appendCoordSysText(out, value);
    return true;
}

datatype* DtCoordSys::clone() { return new (std::nothrow) DtCoordSys(value); }

// ---------------------------------------------------------------------------
// Arrays

DtArray::~DtArray() { releaseStorage(); }

bool DtArray::pushValue(ExpressionEvaluator&) { return false; }
bool DtArray::assignFrom(datatype&) { return false; }

int32_t DtArray::findMember(ExpressionEvaluator&, const char* name)
{
    return std::strcmp(name, "size") == 0 ? 1 : 0;
}

bool DtArray::clear()
{
    releaseStorage();
    return true;
}

void DtArray::releaseStorage()
{
    // Elements come from new and the pointer block from realloc, hence delete for the one and free
    // for the other. Deleting a null element does nothing. Clearing the fields lets this run again
    // from the destructor.
    for (size_t i = 0; i < count; ++i) delete elements[i];
    std::free(elements);
    elements = nullptr;
    capacity = 0;
    count = 0;
}

bool DtArray::resize(size_t n)
{
    if (n > capacity) {
        size_t c = capacity;
        while (c < n) {
            // Keeps the byte size from overflowing: the test guarantees that 2c + 1 pointers still
            // fit in a size_t.
            if (c > (SIZE_MAX / sizeof(datatype*) - 1) / 2) return false;
            // Starting from an empty array, a request for 5 slots goes 1, 3, 7 and allocates 7.
            c = 2 * c + 1;
        }
        // The result goes to a temporary first, because a failed realloc leaves the old block
        // valid and elements must still point at it.
        void* p = std::realloc(elements, c * sizeof(datatype*));
        if (!p) return false;
        elements = static_cast<datatype**>(p);
        for (size_t i = capacity; i < c; ++i) elements[i] = nullptr;
        capacity = c;
    }
    // Shrinking deletes the cut elements but keeps the capacity. Their slots are set to null so
    // that later growth within the capacity exposes no dead pointers.
    for (size_t i = n; i < count; ++i) {
        delete elements[i];
        elements[i] = nullptr;
    }
    count = n;
    return true;
}

bool DtArray::append(datatype* element)
{
    if (!resize(count + 1)) {
        delete element;
        return false;
    }
    elements[count - 1] = element;
    return true;
}

bool DtArray::assignArray(const DtArray& source)
{
    // Without this test, releasing the storage would delete the very elements about to be cloned.
    if (&source == this) return true;
    releaseStorage();
    // The old elements are already gone at this point, so running out of memory leaves the array
    // empty.
    if (!resize(source.count)) return false;
    for (size_t i = 0; i < source.count; ++i)
        elements[i] = source.elements[i] ? source.elements[i]->clone() : nullptr;
    return true;
}

datatype* DtArray::clone()
{
    DtArray* a = new (std::nothrow) DtArray;
    if (a && !a->assignArray(*this)) {
        delete a;
        return nullptr;
    }
    return a;
}

// ---------------------------------------------------------------------------
// Strings

dt_string::dt_string(const char* ownedCopy) : text(new (std::nothrow) OwnedString(ownedCopy)), owns(text != nullptr) {}

// With ownsIt true the string is handed over and deleted by releaseStorage; with false it must
// outlive this object.
dt_string::dt_string(OwnedString* borrowed, bool ownsIt) : text(borrowed), owns(ownsIt) {}

dt_string::~dt_string() { releaseStorage(); }

const char* dt_string::textOf() const
{
    // A string object takes precedence over inline characters, and with neither the result is
    // empty text, so callers never get null.
    if (text) return text->c_str();
    return inlineChars ? inlineChars : "";
}

bool dt_string::pushValue(ExpressionEvaluator& ev) { return ev.pushString(textOf()); }
bool dt_string::assignFrom(datatype&) { return false; }

bool dt_string::setOwnedText(const char* s)
{
    // The copy is made before the old text is released, because s may point into that text.
    OwnedString* copy = new (std::nothrow) OwnedString(s);
    if (!copy) return false;
    releaseStorage();
    text = copy;
    owns = true;
    inlineChars = nullptr;
    return true;
}

bool dt_string::getText(const char*& out)
{
    out = textOf();
    return true;
}

bool dt_string::toString(OwnedString& out)
{
    out.assign(textOf());
    return true;
}

datatype* dt_string::clone() { return new (std::nothrow) dt_string(textOf()); }

void dt_string::releaseStorage()
{
    if (owns) delete text;
    // A borrowed pointer stays set, so its text remains readable after a release. An owned one
    // becomes null, which makes a second call harmless.
    if (owns) text = nullptr;
    owns = false;
}

// ---------------------------------------------------------------------------

bool dt_void::toString(OwnedString& out)
{
    out.assign("<void>");
    return true;
}

datatype* dt_void::clone() { return new (std::nothrow) dt_void; }

// ---------------------------------------------------------------------------
// Forwarding values and symbol references

bool dt_filter::pushValue(ExpressionEvaluator& ev) { return wrapped->pushValue(ev); }
// Assigning through a filter changes the wrapped value itself, not the filter.
bool dt_filter::assignFrom(datatype& source) { return wrapped->assignFrom(source); }
// The wrapped value runs the operation as its own object, so DtRoot::operate asks that value, not
// this filter, for its owner symbol.
bool dt_filter::operate(ExpressionEvaluator& ev, int32_t opcode) { return wrapped->operate(ev, opcode); }
int32_t dt_filter::findMember(ExpressionEvaluator& ev, const char* name) { return wrapped->findMember(ev, name); }
bool dt_filter::clear() { return wrapped->clear(); }
bool dt_filter::getText(const char*& out) { return wrapped->getText(out); }
bool dt_filter::toString(OwnedString& out) { return wrapped->toString(out); }
bool dt_filter::getCoordSys(Zorv::CoordSys& out) { return wrapped->getCoordSys(out); }
bool dt_filter::getAxes(Zorv::Axes& out) { return wrapped->getAxes(out); }
bool dt_filter::getVector(Zorv::Vector& out) { return wrapped->getVector(out); }
bool dt_filter::getDouble(double& out) { return wrapped->getDouble(out); }
bool dt_filter::isValid() { return wrapped->isValid(); }
int32_t dt_filter::typeCode() { return wrapped->typeCode(); }
int32_t dt_filter::valueTypeCode() { return wrapped->valueTypeCode(); }
int32_t dt_filter::heldTypeCode() { return wrapped->heldTypeCode(); }
// This frees the wrapped value's own storage. dt_symbol overrides it so that dropping a reference
// gives up only its count.
void dt_filter::releaseStorage() { wrapped->releaseStorage(); }

dt_symbol::dt_symbol(datatype* valueView, autoobject* symbolCore) : dt_filter(valueView), core(symbolCore)
{
    // Balanced by the release in releaseStorage. A null core is allowed and is not counted.
    if (core) core->retain();
}

dt_symbol::~dt_symbol() { releaseStorage(); }

// The copy refers to the same value view, so both see later changes, and its constructor takes a
// further count on the core.
datatype* dt_symbol::clone() { return new (std::nothrow) dt_symbol(wrapped, core); }

// A reference to a number answers dtSymbolName (7) from valueTypeCode but 2 from here, which lets
// callers tell the reference from what it holds.
int32_t dt_symbol::heldTypeCode() { return wrapped->heldTypeCode(); }

void dt_symbol::releaseStorage()
{
    autoobject* c = core;
    // Cleared before the release so that an early call followed by the destructor gives back the
    // count only once. The view may vanish with the core, so it must not be used afterwards.
    core = nullptr;
    if (c) c->release();
}

// ---------------------------------------------------------------------------
// Text forms

void appendVectorText(OwnedString& out, const Zorv::Vector& v)
{
    out.append("(");
    // Three components give (1,2,3) and a count of 0 gives ().
    for (int i = 0; i < v.count && i < 4; ++i) {
        if (i) out.append(",");
        appendNumberText(out, v.v[i]);
    }
    out.append(")");
}

void appendAxesText(OwnedString& out, const Zorv::Axes& a)
{
    if (Zorv::isIdentity(a)) {
        out.append("<>");
        return;
    }
    double angles[3], scale[3];
    Zorv::toAnglesScale(a, angles, scale);
    float fa[3], fs[3];
    for (int i = 0; i < 3; ++i) {
        // Rounding to float drops tiny computation errors: a scale of 1.000000000001 becomes
        // exactly 1, so no scale part is written below.
        fa[i] = toFloat(angles[i]);
        fs[i] = toFloat(scale[i]);
    }
    out.append("<");
    // Angles are written all together or not at all: a quarter turn on the first gives <90,0,0>,
    // and a pure scale leaves the brackets empty.
    if (fa[0] != 0 || fa[1] != 0 || fa[2] != 0) {
        for (int i = 0; i < 3; ++i) {
            if (i) out.append(",");
            appendNumberText(out, static_cast<double>(fa[i]) * kRadToDeg);
        }
    }
    out.append(">");
    if (fs[0] != 1 || fs[1] != 1 || fs[2] != 1) {
        out.append("*(");
        appendNumberText(out, fs[0]);
        // Equal factors are written once: a scale of 2 throughout gives <>*(2), while 1, 2, 1
        // gives <>*(1,2,1).
        if (!(fs[0] == fs[1] && fs[1] == fs[2])) {
            out.append(",");
            appendNumberText(out, fs[1]);
            out.append(",");
            appendNumberText(out, fs[2]);
        }
        out.append(")");
    }
}

void appendCoordSysText(OwnedString& out, const Zorv::CoordSys& c)
{
    // Parts at their default are left out. The identity is just @, and an origin with a turn reads
    // (1,2,3)@<90,0,0>.
    if (!isZeroTriple(c.origin)) appendVectorText(out, Zorv::makeVector(3, c.origin[0], c.origin[1], c.origin[2]));
    out.append("@");
    if (!Zorv::hasIdentityAxes(c)) appendAxesText(out, c.axes);
}
