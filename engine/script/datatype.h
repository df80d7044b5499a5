// Script values: the `datatype` root with its fixed operations and type-code
// table, and the value classes (numbers, vectors, axes, coordinate systems,
// strings, arrays, the empty value, references to symbols).
//
// Conventions:
// - Operations report through their result only; a getter that does not apply
//   leaves its failure value in the out record (0, count 0, rows -1, empty
//   text) and answers false. Messages are the evaluator's business.
// - `operate` runs on a value that the evaluator has just popped; the right
//   operand, if any, is then the top of the stack. Popped values stay intact
//   until the evaluator finishes the operation, so an operation may read
//   itself after pushing its result.
// - Angles are radians inside axes and degrees wherever a script writes them.
#pragma once

#include <cstdint>

#include "core/strings.h"
#include "abi/zorvvalues.h"

class autoobject;
class ExpressionEvaluator;
class PGTextStream;

// The type codes; dtTypeName gives the fixed name of each.
enum DtTypeCode : int32_t {
    dtUnknown = 0,
    dtString = 1,
    dtDouble = 2,
    dtVector = 3,
    dtAxes = 4,
    dtCoordSys = 5,
    dtArray = 6,
    dtSymbolName = 7,
    dtSymbol = 8,
    dtTypeCodeCount = 35
};
// The table's name; "{unknown}" for codes outside it.
const char* dtTypeName(int32_t code);

// Opcodes of the evaluator (0 to 40 are the built-in functions).
enum ExprOpcode : int32_t {
    opLength = 19,
    opSize = 20,
    opBuiltinLast = 40,
    opCall = 41,
    opNoUnary = 42,
    opNegate = 43,
    opNot = 44,
    opPrefixAt = 45,
    opIncrement = 46,
    opDecrement = 47,
    opPostfixAt = 48,
    opAngles = 49,
    opNoBinary = 50,
    opList = 51,
    opMember = 52,
    opAdd = 53,
    opSubtract = 54,
    opMultiply = 55,
    opDivide = 56,
    opPower = 57,
    opEqual = 58,
    opGreater = 59,
    opLess = 60,
    opNotEqual = 61,
    opGreaterEqual = 62,
    opLessEqual = 63,
    opExp10 = 64,
    opBitOr = 65,
    opBitAnd = 66,
    opRemainder = 67,
    opToCoordSys = 68,
    opAssign = 69
};

class datatype {
public:
    datatype() = default;
    datatype(const datatype&) = default;
    datatype& operator=(const datatype&) = default;
    virtual ~datatype();

    // The counted symbol core behind the value, or null.
    virtual autoobject* ownerSymbol();
    virtual bool pushValue(ExpressionEvaluator& ev);
    virtual bool assignFrom(datatype& source);
    virtual bool operate(ExpressionEvaluator& ev, int32_t opcode);
    // 1-based member number, 0 for an unknown name, -1 when the value has no
    // members at all.
    virtual int32_t findMember(ExpressionEvaluator& ev, const char* name);
    virtual bool clear();
    // "--- Value=" text and a line end; nothing when toString fails.
    virtual bool printValue(PGTextStream& out);
    virtual bool getText(const char*& out);
    virtual bool toString(OwnedString& out);
    virtual bool getCoordSys(Zorv::CoordSys& out);
    virtual bool getAxes(Zorv::Axes& out);
    virtual bool getVector(Zorv::Vector& out);
    virtual bool getDouble(double& out);
    virtual datatype* clone();
    virtual bool isValid();
    virtual int32_t typeCode();
    virtual int32_t valueTypeCode();
    virtual int32_t heldTypeCode();
    virtual const char* typeName();
    virtual void releaseStorage();
};

// Base of the value classes that hold data: adds the default assignment
// (opcode 69 only) to `operate`.
class DtRoot : public datatype {
public:
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
};

// A value class over one held record: copy push, assignment through the
// getter of its kind, and that getter.
template <class T>
class DtData : public DtRoot {
public:
    DtData() = default;
    explicit DtData(const T& v) : value(v) {}

    bool pushValue(ExpressionEvaluator& ev) override;
    bool assignFrom(datatype& source) override;
    bool getCoordSys(Zorv::CoordSys& out) override;
    bool getAxes(Zorv::Axes& out) override;
    bool getVector(Zorv::Vector& out) override;
    bool getDouble(double& out) override;

    T value;
};

extern template class DtData<double>;
extern template class DtData<Zorv::Vector>;
extern template class DtData<Zorv::Axes>;
extern template class DtData<Zorv::CoordSys>;

class dt_double : public DtData<double> {
public:
    explicit dt_double(double v = 0) : DtData<double>(v) {}
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    bool clear() override;
    bool toString(OwnedString& out) override;
    bool getVector(Zorv::Vector& out) override;  // a one-component vector
    datatype* clone() override;
    int32_t typeCode() override { return dtDouble; }
    int32_t valueTypeCode() override { return dtDouble; }
};

class DtVector : public DtData<Zorv::Vector> {
public:
    DtVector();                                 // one component, 0
    explicit DtVector(int count);               // count zero components
    explicit DtVector(double v);                // count 1
    DtVector(int count, const double* v);
    explicit DtVector(const Zorv::Vector& v) : DtData<Zorv::Vector>(v) {}
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool toString(OwnedString& out) override;
    bool getCoordSys(Zorv::CoordSys& out) override;  // 3-vectors only
    datatype* clone() override;
    int32_t typeCode() override { return dtVector; }
    int32_t valueTypeCode() override { return dtVector; }
};

class DtAxes : public DtData<Zorv::Axes> {
public:
    DtAxes();  // identity in the angle form
    explicit DtAxes(const Zorv::Axes& a) : DtData<Zorv::Axes>(a) {}
    static DtAxes fromDegrees(const Zorv::Vector& angles);
    static DtAxes fromRows(const Zorv::Vector& x, const Zorv::Vector& y, const Zorv::Vector& z);
    static DtAxes fromMatrixFloats(const float v[9]);
    static DtAxes fromAngleFloats(const float v[6]);
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool toString(OwnedString& out) override;
    bool getCoordSys(Zorv::CoordSys& out) override;
    datatype* clone() override;
    int32_t typeCode() override { return dtAxes; }
    int32_t valueTypeCode() override { return dtAxes; }
};

class DtCoordSys : public DtData<Zorv::CoordSys> {
public:
    DtCoordSys();  // identity
    explicit DtCoordSys(const Zorv::CoordSys& c) : DtData<Zorv::CoordSys>(c) {}
    static DtCoordSys fromVector(const Zorv::Vector& origin);  // origin only from 3-vectors
    static DtCoordSys fromAxes(const Zorv::Axes& axes);
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool toString(OwnedString& out) override;
    datatype* clone() override;
    int32_t typeCode() override { return dtCoordSys; }
    int32_t valueTypeCode() override { return dtCoordSys; }
};

// An array of owned values (null elements allowed).
class DtArray : public DtRoot {
public:
    DtArray() = default;
    DtArray(const DtArray&) = delete;
    DtArray& operator=(const DtArray&) = delete;
    ~DtArray() override;

    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    bool pushValue(ExpressionEvaluator& ev) override;
    bool assignFrom(datatype& source) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool clear() override;
    datatype* clone() override;
    int32_t typeCode() override { return dtArray; }
    void releaseStorage() override;

    // Capacity grows c -> 2c + 1 until it holds n; new slots are null. False
    // when memory ran out (the array is unchanged then).
    bool resize(size_t n);
    bool append(datatype* element);  // takes ownership (deleted on failure)
    // Deletes this array's elements and clones every element of `source`.
    bool assignArray(const DtArray& source);
    size_t size() const { return count; }
    datatype* at(size_t i) const { return i < count ? elements[i] : nullptr; }

private:
    datatype** elements = nullptr;
    size_t capacity = 0;
    size_t count = 0;
};

// A string: its own storage (made by clone), a symbol's storage (not owned),
// or characters placed right behind the object on the value stack.
class dt_string : public DtRoot {
public:
    dt_string() = default;
    explicit dt_string(const char* ownedCopy);           // owns a copy
    dt_string(OwnedString* borrowed, bool owns);          // points at a string
    dt_string(const dt_string&) = delete;
    dt_string& operator=(const dt_string&) = delete;
    ~dt_string() override;

    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    bool pushValue(ExpressionEvaluator& ev) override;
    bool assignFrom(datatype& source) override;
    bool getText(const char*& out) override;
    bool toString(OwnedString& out) override;
    datatype* clone() override;
    int32_t typeCode() override { return dtString; }
    int32_t valueTypeCode() override { return dtString; }
    void releaseStorage() override;

    const char* textOf() const;
    bool ownsStorage() const { return owns; }
    // Replaces the text by an owned copy of `s` (a host's store); false when
    // memory ran out (the text is unchanged then).
    bool setOwnedText(const char* s);
    // Value-stack strings: the characters that follow the object.
    void setInlineText(const char* chars) { inlineChars = chars; }

private:
    OwnedString* text = nullptr;
    bool owns = false;
    const char* inlineChars = nullptr;
};

class dt_void : public datatype {
public:
    bool toString(OwnedString& out) override;
    datatype* clone() override;
};

// A value that forwards most operations to another value.
class dt_filter : public datatype {
public:
    explicit dt_filter(datatype* target) : wrapped(target) {}

    bool pushValue(ExpressionEvaluator& ev) override;
    bool assignFrom(datatype& source) override;
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool clear() override;
    bool getText(const char*& out) override;
    bool toString(OwnedString& out) override;
    bool getCoordSys(Zorv::CoordSys& out) override;
    bool getAxes(Zorv::Axes& out) override;
    bool getVector(Zorv::Vector& out) override;
    bool getDouble(double& out) override;
    bool isValid() override;
    int32_t typeCode() override;
    int32_t valueTypeCode() override;
    int32_t heldTypeCode() override;
    void releaseStorage() override;

protected:
    datatype* wrapped;
};

// A reference to a symbol: the symbol core's value view plus one counted
// reference to the core, which keeps it alive while the reference lives.
class dt_symbol : public dt_filter {
public:
    dt_symbol(datatype* valueView, autoobject* core);
    dt_symbol(const dt_symbol&) = delete;
    dt_symbol& operator=(const dt_symbol&) = delete;
    ~dt_symbol() override;

    autoobject* ownerSymbol() override { return core; }
    datatype* clone() override;
    int32_t valueTypeCode() override { return dtSymbolName; }
    int32_t heldTypeCode() override;
    void releaseStorage() override;

private:
    autoobject* core;
};

// Text forms (numbers with at most 5 fraction digits).
void appendVectorText(OwnedString& out, const Zorv::Vector& v);
void appendAxesText(OwnedString& out, const Zorv::Axes& a);
void appendCoordSysText(OwnedString& out, const Zorv::CoordSys& c);
