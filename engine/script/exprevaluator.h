// The expression evaluator of the expression-text reader: it finds the extent
// of one expression at the reader's cursor, splits it at its loosest operator,
// computes it on a value stack by opcodes and hands back the value on top.
//
// Conventions:
// - Errors are recorded on the owning reader's error record (first error
//   wins). Messages of the evaluator itself go through setError, which also
//   empties the stack; they are reported as custom reader errors at the
//   operator or operand once the current operation returns.
// - Operators are split loosest first; among equal priorities the later one
//   wins, so operators of one priority group from the left. Comparisons bind
//   tighter than arithmetic: a + b == c is a + (b == c).
// - Evaluating the right operand first leaves the left value on top of the
//   stack and the right value below it.
// - Nesting (brackets, prefix operators, operator chains) is bounded: past
//   maxNestingDepth the expression fails with a message instead of exhausting
//   the machine stack.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/strings.h"
#include "abi/zorvvalues.h"
#include "engine/script/datatype.h"

class autoobject;
class RanmarGenerator;
class ZorvScriptParser;
struct ReaderTextState;

// What the evaluator asks of the symbol scope stack: a symbol found by name,
// as its value view and its counted core.
class ScriptSymbolLookup {
public:
    virtual ~ScriptSymbolLookup();
    virtual bool findSymbol(const char* name, datatype*& valueView, autoobject*& core) = 0;
};

// Value objects live in a block arena that never moves them; entries are
// {word, kind}: kind 1 a value at address word, kind 2 one whose destructor
// has nothing to do (numbers, vectors, axes, frames), kind 0 a plain
// integer. Popped values are destroyed only when the evaluator says so
// (release), and their room is not reused before that, so an operation can
// read a popped operand after pushing its result. Values of kind 2 are never
// destroyed one by one, and popping entries none of which is of kind 1 costs
// nothing per entry (a broken-off expression of millions of numbers is let
// go of at once).
class ValueStack {
public:
    ValueStack();
    ~ValueStack();
    ValueStack(const ValueStack&) = delete;
    ValueStack& operator=(const ValueStack&) = delete;

    // Room for `size` bytes at the next multiple of 8; null when memory ran
    // out. The caller constructs a value there and then calls commitValue.
    void* reserve(size_t size);
    // plain: the value's destructor has nothing to do (it is not run).
    void commitValue(datatype* value, bool plain = false);
    bool pushInt(int64_t n);
    // Pops up to n entries (values go to the released list).
    void pop(size_t n);
    void popAll() { pop(depth()); }
    // Destroys popped values and gives their room back.
    void releasePopped();

    datatype& peekValue(size_t i);  // a shared empty value beyond the depth
    int64_t peekInt(size_t i) const;  // 0 beyond the depth
    size_t depth() const { return count; }
    // Values destroyed so far, one destructor call each.
    size_t destroyedCount() const { return destroyed; }

private:
    struct Entry {
        uint64_t word;
        int32_t kind;
        int32_t block;    // arena block of a value
        size_t end;       // block offset just after the value
    };
    struct Block {
        char* data;
        size_t size;
        size_t used;
    };
    bool growEntries();

    Entry* entries = nullptr;
    size_t count = 0;
    size_t entryCapacity = 0;
    Block* blocks = nullptr;
    size_t blockCount = 0;
    size_t blockCapacity = 0;
    size_t current = 0;  // block receiving reservations
    datatype** popped = nullptr;
    size_t poppedCount = 0;
    size_t poppedCapacity = 0;
    size_t owning = 0;      // entries of kind 1 on the stack
    size_t destroyed = 0;
};

class ExpressionEvaluator {
public:
    static const int32_t maxNestingDepth = 1000;
    static const size_t maxNameLength = 127;

    ExpressionEvaluator(ReaderTextState* reader, ScriptSymbolLookup* symbols,
                        ZorvScriptParser* context = nullptr, RanmarGenerator* random = nullptr);
    ~ExpressionEvaluator();
    ExpressionEvaluator(const ExpressionEvaluator&) = delete;
    ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

    void setSymbols(ScriptSymbolLookup* symbols) { lookup = symbols; }
    ScriptSymbolLookup* symbols() const { return lookup; }
    ZorvScriptParser* scriptContext() const { return context; }
    RanmarGenerator* random() const { return rng; }
    ReaderTextState* readerState() const { return reader; }

    // Empties the stack, finds the extent of one expression at the cursor and
    // moves the cursor to its end; evaluates it when the reader has no error;
    // with expectSeparator skips blanks and one ",". The value on top (the
    // shared empty value when there is none) stays valid until the next
    // evaluation.
    datatype& evaluateAt(const char*& cursor, bool expectSeparator);
    // The same on the reader's own cursor.
    datatype& evaluateNext(bool expectSeparator);

    // First message wins; empties the stack.
    void setError(const char* message);
    const char* errorMessage() const { return message.c_str(); }
    // A called script function failed and its parse has printed the report:
    // the call's own error is then only a level of that report.
    void noteNestedReport()
    {
        if (message.isEmpty()) nestedReport = true;
    }
    bool hasError() const { return !message.isEmpty(); }
    // A break ended a function this expression called: the expression stops
    // where it is, and its statement ends as broken off, not as failed.
    void breakOff();
    // Asked while a long expression is walked (every 65536 terms): true when
    // the user broke off, the expression then stopped as by breakOff. A
    // statement of millions of terms sees Ctrl+C within it, not after it.
    bool breakSeen();

    void apply(int32_t opcode);

    // Stack access for the value classes and the built-ins.
    datatype& peekValue(size_t i = 0) { return stack.peekValue(i); }
    int64_t peekInt(size_t i = 0) const { return stack.peekInt(i); }
    void pop(size_t n = 1) { stack.pop(n); }
    size_t depth() const { return stack.depth(); }
    size_t valuesDestroyed() const { return stack.destroyedCount(); }
    bool pushDouble(double v);
    bool pushString(const char* text);  // null pushes the empty string
    bool pushStringRange(const char* text, size_t length);
    bool pushSymbol(datatype* valueView, autoobject* core);
    bool pushVector(const Zorv::Vector& v);
    bool pushVectorOrNumber(const Zorv::Vector& v);  // count 1 as a number
    bool pushAxes(const Zorv::Axes& a);
    bool pushCoordSys(const Zorv::CoordSys& c);
    bool pushInt(int64_t n);

    // Extent scanning (also used to skip arguments); errors on the reader.
    const char* skipOperand(const char* p);
    const char* skipExpression(const char* p);
    // The first "(" past the nesting limit in [start, end), or null.
    static const char* parenthesesTooDeep(const char* start, const char* end);

private:
    void evaluateRange(const char* start, const char* end);
    void evaluateOperand(const char* start, const char* end);
    int32_t evaluateArguments(const char*& p, const char* end);
    bool enter(const char* at);
    void leave() { --nesting; }
    void applyAt(int32_t opcode, const char* at);
    void reportMessage(const char* at);
    void readerError(int32_t code, const char* at);
    bool readerOk() const;
    const char* skipBlanksIn(const char* p);
    const char* skipPrimary(const char* p);
    int32_t readBinaryOperator(const char* p, size_t* length) const;
    int32_t prefixOperatorAt(const char* p);
    int32_t postfixOperatorAt(const char* p, size_t* length);
    bool operandFollows(const char* p);
    void applyNumbers(int32_t opcode);

    ReaderTextState* reader;
    ScriptSymbolLookup* lookup;
    ZorvScriptParser* context;
    RanmarGenerator* rng;
    ValueStack stack;
    OwnedString message;
    bool nestedReport = false;
    uint64_t breakPolls = 0;
    int32_t nesting = 0;
    int32_t applying = 0;
};

// Built-in functions by lower-case name: the opcode, or -1 when there is no
// such built-in. Applying a built-in answers false when it is not available.
int32_t findBuiltinFunction(const char* lowerName);
int32_t builtinArgumentCount(int32_t opcode);  // -1: variable (count pushed)
bool applyBuiltinFunction(ExpressionEvaluator& ev, int32_t opcode);
