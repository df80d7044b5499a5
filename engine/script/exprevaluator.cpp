/*
 * Evaluates expression text directly, without building a tree. The end of the expression is found
 * first; evaluateRange then splits that range at its loosest operators and recurses into the
 * parts, down to evaluateOperand, which pushes values on a stack. apply runs an opcode on the
 * value on top, with the right operand below it. Errors travel in two stages: setError keeps a
 * message and empties the stack, and reportMessage passes it to the reader with a text position.
 * From then on readerOk is false, and the steps that test it stop.
 */
#include "engine/script/exprevaluator.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/autoobject.h"
#include "core/numtext.h"
#include "core/pool.h"
#include "engine/script/framemath.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/stackguard.h"
#include "engine/script/textscanner.h"

namespace {

const char* const kTypeMismatch = "Type mismatch";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isIdentStart(char c) { return isLetter(c) || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c); }

// "-" and "!" are left out on purpose: operandFollows walks over such prefixes and then asks this
// question about what they lead to.
bool isPrimaryStart(char c)
{
    return isDigit(c) || c == '.' || c == '"' || c == '\'' || c == '(' || c == '<' || c == '@' ||
           isIdentStart(c);
}

// A lower number binds more loosely and is split first. Comparisons bind tighter than arithmetic
// here: 1+2==3 splits at "+" (0 against 30), so 2==3 gives 0 and the result is 1.
int32_t priorityOf(int32_t op)
{
    switch (op) {
    case opList: return -20;
    case opAssign: return -10;
    case opAdd:
    case opSubtract: return 0;
    case opToCoordSys: return 5;
    case opMultiply:
    case opDivide:
    case opBitOr:
    case opBitAnd:
    case opRemainder: return 10;
    case opPower: return 20;
    case opEqual:
    case opGreater:
    case opLess:
    case opNotEqual:
    case opGreaterEqual:
    case opLessEqual: return 30;
    case opExp10: return 40;
    case opMember: return 100;
    default: return 32767;
    }
}

// The integer conversion of "|", "&" and "%": truncation toward zero, with
// NaN and values outside the 32-bit range giving INT32_MIN (the processor's
// "integer indefinite" value that scripts have always seen) instead of
// undefined behaviour.
int32_t trunc32(double x)
{
    // The lower bound lies one below INT32_MIN because truncation goes toward zero: -2147483648.5
    // passes and becomes -2147483648. NaN fails both comparisons and is caught by the negation.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(x);
}

// The object is built in reserved space but is not yet a stack entry; the caller must test for
// null and then call commitValue. extra adds bytes directly behind the object.
template <class T, class... A>
T* emplace(ValueStack& s, size_t extra, A&&... args)
{
    return constructIn<T>(s.reserve(sizeof(T) + extra), std::forward<A>(args)...);
}

}  // namespace

ScriptSymbolLookup::~ScriptSymbolLookup() = default;

ExpressionEvaluator::ExpressionEvaluator(ReaderTextState* readerState, ScriptSymbolLookup* symbols,
                                         ZorvScriptParser* scriptContext, RanmarGenerator* random)
    : reader(readerState), lookup(symbols), context(scriptContext), rng(random)
{
}

ExpressionEvaluator::~ExpressionEvaluator() = default;

// ---------------------------------------------------------------------------
// Pushes

#define ZORV_PUSH(T, PLAIN, ...)                            \
    do {                                                    \
        T* v_ = emplace<T>(stack, 0, __VA_ARGS__);          \
        if (!v_) {                                          \
            setError("No memory");                          \
            return false;                                   \
        }                                                   \
        stack.commitValue(v_, PLAIN);                       \
        return true;                                        \
    } while (0)

// The value classes over plain records add no destructor of their own.
static_assert(std::is_trivially_destructible<Zorv::Vector>::value && std::is_trivially_destructible<Zorv::Axes>::value &&
                  std::is_trivially_destructible<Zorv::CoordSys>::value,
              "plain records");

bool ExpressionEvaluator::pushDouble(double v) { ZORV_PUSH(dt_double, true, v); }
bool ExpressionEvaluator::pushVector(const Zorv::Vector& v) { ZORV_PUSH(DtVector, true, v); }
bool ExpressionEvaluator::pushAxes(const Zorv::Axes& a) { ZORV_PUSH(DtAxes, true, a); }
bool ExpressionEvaluator::pushCoordSys(const Zorv::CoordSys& c) { ZORV_PUSH(DtCoordSys, true, c); }
bool ExpressionEvaluator::pushSymbol(datatype* valueView, autoobject* core) { ZORV_PUSH(dt_symbol, false, valueView, core); }

#undef ZORV_PUSH

// A vector with one component is pushed as a number, so such a result does not show up as a
// separate type.
bool ExpressionEvaluator::pushVectorOrNumber(const Zorv::Vector& v)
{
    return v.count == 1 ? pushDouble(v.v[0]) : pushVector(v);
}

// These integers are not script values. They carry member numbers and argument counts to opMember
// and opCall, which read them with peekInt.
bool ExpressionEvaluator::pushInt(int64_t n)
{
    if (stack.pushInt(n)) return true;
    setError("No memory");
    return false;
}

bool ExpressionEvaluator::pushString(const char* text)
{
    return pushStringRange(text ? text : "", text ? std::strlen(text) : 0);
}

// The text needs no terminator of its own, as length decides and a zero is added. The size test
// before the allocation keeps length + 1 plus the object size from wrapping around.
bool ExpressionEvaluator::pushStringRange(const char* text, size_t length)
{
    // The characters live right behind the object in the arena.
    dt_string* s = length < SIZE_MAX - sizeof(dt_string) ? emplace<dt_string>(stack, length + 1) : nullptr;
    if (!s) {
        setError("No memory");
        return false;
    }
    char* chars = reinterpret_cast<char*>(s + 1);
    if (length) std::memcpy(chars, text, length);
    chars[length] = 0;
    s->setInlineText(chars);
    stack.commitValue(s);
    return true;
}

// ---------------------------------------------------------------------------
// Errors

void ExpressionEvaluator::setError(const char* text)
{
    if (message.isEmpty()) message.assign(text && *text ? text : kTypeMismatch);
    stack.popAll();
}

bool ExpressionEvaluator::readerOk() const { return !reader || reader->error.ok(); }

// Records a syntax error directly at its position, without passing through message.
void ExpressionEvaluator::readerError(int32_t code, const char* at)
{
    if (reader) reader->error.set(code, nullptr, at);
    stack.popAll();
}

void ExpressionEvaluator::breakOff() { readerError(parseInterrupted, nullptr); }

// The counter lets only every 65536th call ask the script context, which keeps the test cheap
// inside loops. Without a context there is no polling at all.
bool ExpressionEvaluator::breakSeen()
{
    if ((++breakPolls & 0xFFFF) != 0 || !context || !context->loopBreak()) return false;
    breakOff();
    return true;
}

// Does nothing when no message is waiting, so it can be called after any step that might have
// failed. The flag is set only when the reader accepts the report.
void ExpressionEvaluator::reportMessage(const char* at)
{
    if (!message.isEmpty() && reader && reader->error.set(parseCustom, message.c_str(), at))
        reader->error.followsReport = nestedReport;
}

// Guards the recursion in two ways, by a fixed depth and by the stack space left. Each true answer
// must be matched by leave; on false nothing was counted, so the caller just returns.
bool ExpressionEvaluator::enter(const char* at)
{
    if (nesting >= maxNestingDepth || scriptStackLow()) {
        setError("Expression nested too deeply");
        reportMessage(at);
        return false;
    }
    ++nesting;
    return true;
}

// ---------------------------------------------------------------------------
// Lexical helpers

const char* ExpressionEvaluator::skipBlanksIn(const char* p)
{
    TextScanner::skipBlanks(reader ? &reader->error : nullptr, p);
    return p;
}

// Two-character operators are recognised before their one-character beginnings, so "<=" is not
// read as "<". length is 1 even when no operator is found, so callers must test the result first.
int32_t ExpressionEvaluator::readBinaryOperator(const char* p, size_t* length) const
{
    *length = 1;
    switch (p[0]) {
    case ',': return opList;
    case '+': return opAdd;
    case '-': return opSubtract;
    case '*': return opMultiply;
    case '/': return opDivide;
    case 'e':
    // An "e" standing apart from a number works as an operator: 3 e 2 is 300. If a letter follows,
    // it is the start of a word and no operator.
    case 'E': return isLetter(p[1]) ? opNoBinary : opExp10;
    case '.': return opMember;
    case '^': return opPower;
    case '=':
        if (p[1] == '=') {
            *length = 2;
            return opEqual;
        }
        return opAssign;
    case '<':
        if (p[1] == '=') {
            *length = 2;
            return opLessEqual;
        }
        return opLess;
    case '>':
        if (p[1] == '=') {
            *length = 2;
            return opGreaterEqual;
        }
        return opGreater;
    case '&': return opBitAnd;
    case '%': return opRemainder;
    case '|': return opBitOr;
    case '!':
        if (p[1] == '=') {
            *length = 2;
            return opNotEqual;
        }
        return opNoBinary;
    case '@': return opToCoordSys;
    default: return opNoBinary;
    }
}

bool ExpressionEvaluator::operandFollows(const char* p)
{
    // A chain of prefix characters is an operand when it ends in a primary
    // that does not begin with ".".
    for (;;) {
        p = skipBlanksIn(p);
        if (*p == '-' || *p == '!') {
            p = skipBlanksIn(p + 1);
            if (*p == '.') return false;
            continue;
        }
        return isPrimaryStart(*p);
    }
}

int32_t ExpressionEvaluator::prefixOperatorAt(const char* p)
{
    char c = *p;
    if (c != '-' && c != '!' && c != '@') return opNoUnary;
    const char* q = skipBlanksIn(p + 1);
    // The operand test separates the two uses of "@": before an operand it is a prefix, while
    // alone it is a value, the identity frame.
    if (*q == '.' || !operandFollows(q)) return opNoUnary;
    return c == '-' ? opNegate : c == '!' ? opNot : opPrefixAt;
}

int32_t ExpressionEvaluator::postfixOperatorAt(const char* p, size_t* length)
{
    const char* q = skipBlanksIn(p);
    int32_t op = opNoUnary;
    const char* after = q;
    if ((q[0] == '+' && q[1] == '+') || (q[0] == '-' && q[1] == '-')) {
        op = q[0] == '+' ? opIncrement : opDecrement;
        after = q + 2;
    } else if (q[0] == '@') {
        op = opPostfixAt;
        after = q + 1;
    } else {
        return opNoUnary;
    }
    // With an operand behind it the sign pair is not postfix: a--b is read as a - (-b), so 5 and 2
    // give 7. In the same way "@" between two operands stays the binary operator.
    if (operandFollows(after)) return opNoUnary;
    *length = static_cast<size_t>(after - p);
    return op;
}

// ---------------------------------------------------------------------------
// Extent

const char* ExpressionEvaluator::skipPrimary(const char* p)
{
    ParseErrorRecord* err = reader ? &reader->error : nullptr;
    char c = *p;
    if (c == '0' && (p[1] == 'x' || p[1] == 'X') && isHexDigit(p[2])) {
        p += 2;
        while (isHexDigit(*p)) ++p;
        return p;
    }
    if (isDigit(c) || c == '.') {
        bool exponent = false;
        ++p;
        for (;;) {
            if (isDigit(*p) || *p == '.') {
                ++p;
            } else if (!exponent && (*p == 'e' || *p == 'E')) {
                // Only the first "e" counts as an exponent, and a sign right after it belongs to
                // the number. The "-" of 1e-5 is therefore not seen as a subtraction.
                exponent = true;
                ++p;
                if (*p == '+' || *p == '-') ++p;
            } else {
                return p;
            }
        }
    }
    if (c == '(' || c == '<') {
        const char* close = TextScanner::skipBlock(err, p, c == '(' ? "()" : "<>");
        return close ? close + 1 : p + std::strlen(p);
    }
    if (c == '"' || c == '\'') {
        const char* q = p;
        if (!TextScanner::skipQuoted(err, q)) return q;
        return q + 1;
    }
    if (c == '@') return p + 1;
    if (isIdentStart(c)) {
        while (isIdentChar(*p)) ++p;
        const char* q = skipBlanksIn(p);
        // A name takes a following parenthesis with it, even across blanks, so a call stays one
        // operand and the commas inside it do not split the expression.
        if (*q == '(') {
            const char* close = TextScanner::skipBlock(err, q, "()");
            return close ? close + 1 : q + std::strlen(q);
        }
        return p;
    }
    return p;
}

// Returns the position behind one operand, including its prefixes and postfix operators. On
// failure the returned position has no meaning, so callers test readerOk before they use it.
const char* ExpressionEvaluator::skipOperand(const char* p)
{
    p = skipBlanksIn(p);
    // Prefix chains are bounded like any other nesting. Once a "-" or "!"
    // is known to lead a chain that ends in an operand, the rest of that
    // chain is (the test walks it whole): asking again at every prefix would
    // walk the chain once per prefix.
    int32_t prefixes = 0;
    bool chainEndsInOperand = false;
    for (;;) {
        const char c = *p;
        if (!(chainEndsInOperand && (c == '-' || c == '!'))) {
            if (prefixOperatorAt(p) == opNoUnary) break;
            chainEndsInOperand = c != '@';
        }
        if (++prefixes > maxNestingDepth) {
            setError("Expression nested too deeply");
            reportMessage(p);
            return p;
        }
        p = skipBlanksIn(p + 1);
    }
    if (!*p) {
        readerError(parseUnexpectedEndOfExpression, p);
        return p;
    }
    p = skipPrimary(p);
    size_t len = 0;
    while (readerOk() && postfixOperatorAt(p, &len) != opNoUnary) p += len;
    return p;
}

const char* ExpressionEvaluator::parenthesesTooDeep(const char* start, const char* end)
{
    // One pass over the expression: each level of parentheses costs the
    // evaluation a walk over its text, so a depth past the limit is refused
    // before any of them.
    int32_t depth = 0;
    for (const char* p = start; p < end; ++p) {
        if (*p == '"' || *p == '\'') {
            // Parentheses inside string literals do not count. The literal is skipped with a
            // throwaway record, so the reader's own error is not touched from here.
            ParseErrorRecord ignored;
            if (!TextScanner::skipQuoted(&ignored, p)) return nullptr;
        } else if (*p == '(') {
            if (++depth > maxNestingDepth) return p;
        } else if (*p == ')') {
            --depth;
        }
    }
    return nullptr;
}

// Walks operand, operator, operand until something ends the expression, and returns start on
// failure. A top-level comma ends it, so "1,2" yields only the 1 here, while in "(1,2)"
// evaluateRange meets the comma and builds a vector.
const char* ExpressionEvaluator::skipExpression(const char* start)
{
    const char* p = skipOperand(start);
    if (!readerOk()) return start;
    for (;;) {
        const char* q = skipBlanksIn(p);
        if (!readerOk()) return start;
        // The end of the text is tested first because strchr would also match the terminating
        // zero.
        if (!*q || std::strchr("),;{}", *q)) return p;
        size_t len = 0;
        int32_t op = readBinaryOperator(q, &len);
        if (op == opNoBinary || op == opList) return p;
        p = skipOperand(q + len);
        if (!readerOk()) return start;
    }
}

// ---------------------------------------------------------------------------
// Evaluation

datatype& ExpressionEvaluator::evaluateNext(bool expectSeparator)
{
    return evaluateAt(reader->pos(), expectSeparator);
}

// The returned reference is the top of the stack and lasts only until the next evaluation, which
// starts by clearing it. After a failure the stack has been emptied, so the reader's error must be
// checked before the value is used.
datatype& ExpressionEvaluator::evaluateAt(const char*& cursor, bool expectSeparator)
{
    stack.popAll();
    stack.releasePopped();
    // While an earlier error still stands the old message is kept, and the steps below do not
    // evaluate anything.
    if (readerOk()) {
        message.clear();
        nestedReport = false;
    }
    nesting = 0;
    const char* start = skipBlanksIn(cursor);
    if (reader && readerOk()) reader->error.tokenStart = start;
    const char* end = skipExpression(start);
    if (readerOk()) {
        const char* tooDeep = parenthesesTooDeep(start, end);
        if (tooDeep) {
            setError("Expression nested too deeply");
            reportMessage(tooDeep);
            stack.popAll();
            return stack.peekValue(0);
        }
    }
    if (readerOk()) {
        // The cursor moves before evaluation, so it stands behind the expression even when a value
        // or type error follows.
        cursor = end;
        evaluateRange(start, end);
        stack.releasePopped();
    }
    if (expectSeparator && readerOk()) TextScanner::skipSeparator(reader ? &reader->error : nullptr, cursor, ",");
    if (!readerOk()) stack.popAll();
    return stack.peekValue(0);
}

void ExpressionEvaluator::applyAt(int32_t opcode, const char* at)
{
    apply(opcode);
    reportMessage(at);
}

// Evaluates the text from start to end and leaves one value on the stack. Every path after a
// successful enter has to pass leave, or the depth count would grow with each error.
void ExpressionEvaluator::evaluateRange(const char* start, const char* end)
{
    if (!readerOk() || !enter(start)) return;
    const char* p = skipOperand(start);
    // An operand that runs past end means the range was cut in the middle of it, so this is a
    // syntax error and not a shorter operand.
    if (readerOk() && p > end) readerError(parseUnexpectedCharacter, end);
    if (!readerOk()) {
        leave();
        return;
    }
    const char* q = skipBlanksIn(p);
    if (q >= end) {
        evaluateOperand(start, end);
        leave();
        return;
    }

    // Walk the top level for the loosest priority. All operators of that
    // priority split the range; applying them left to right groups them from
    // the left without recursing once per operator.
    struct Split {
        const char* at;
        size_t length;
        int32_t op;
    };
    int32_t best = 32767;
    size_t splits = 0, splitCapacity = 0;
    Split* list = nullptr;
    bool failed = false;
    while (q < end) {
        if (breakSeen()) {
            failed = true;
            break;
        }
        size_t len = 0;
        int32_t op = readBinaryOperator(q, &len);
        if (op == opNoBinary) {
            readerError(parseUnknownOperator, q);
            failed = true;
            break;
        }
        int32_t prio = priorityOf(op);
        // A looser operator makes the splits found so far useless. In 2*3+4 the "*" is recorded
        // first, then dropped at "+", and the range is divided into 2*3 and 4.
        if (prio < best) {
            best = prio;
            splits = 0;
        }
        if (prio == best) {
            if (splits == splitCapacity) {
                // Capacity grows 4, 12, 28 and so on. realloc accepts the null list at the start,
                // and when it fails the old block stays valid and is freed at the end.
                size_t c = 2 * splitCapacity + 4;
                Split* grown = static_cast<Split*>(std::realloc(list, c * sizeof(Split)));
                if (!grown) {
                    setError("No memory");
                    reportMessage(q);
                    failed = true;
                    break;
                }
                list = grown;
                splitCapacity = c;
            }
            list[splits++] = Split{q, len, op};
        }
        // Whole operands are skipped, so operators inside parentheses, strings or calls are not
        // seen at this level.
        const char* r = skipOperand(q + len);
        if (!readerOk()) {
            failed = true;
            break;
        }
        if (r > end) {
            readerError(parseUnexpectedCharacter, end);
            failed = true;
            break;
        }
        q = skipBlanksIn(r);
    }

    // Member access binds tightest of the binary operators, so it can be the loosest only when
    // every operator in the range is a dot. In a.b+c the "+" splits first and a.b comes back here
    // through recursion.
    if (!failed && best == priorityOf(opMember)) {
        // Member chain: the object first, then each member in turn.
        evaluateRange(start, list[0].at);
        for (size_t i = 0; i < splits && readerOk(); ++i) {
            const char* name = skipBlanksIn(list[i].at + 1);
            const char* nameEnd = name;
            while (isIdentChar(*nameEnd) && !isDigit(*name)) ++nameEnd;
            size_t n = static_cast<size_t>(nameEnd - name);
            if (n == 0 || n > maxNameLength || nameEnd > end) {
                readerError(parseUnexpectedCharacter, name);
                break;
            }
            char buf[maxNameLength + 1];
            std::memcpy(buf, name, n);
            buf[n] = 0;
            // The result of the previous member is now on top and becomes the object of the next
            // name, so a.b.c needs no recursion for each dot. The name is looked up before any
            // argument covers the object.
            datatype& object = peekValue(0);
            int32_t member = object.findMember(*this, buf);
            if (member == -1) {
                OwnedString text("Object ");
                text.append(object.typeName());
                text.append(" has no member '");
                text.append(buf);
                text.append("'");
                setError(text.c_str());
                reportMessage(name);
                break;
            }
            const char* after = skipBlanksIn(nameEnd);
            int32_t count = 0;
            if (after < end && *after == '(') {
                count = evaluateArguments(after, end);
                if (count < 0 || !readerOk()) break;
            }
            // The order is part of the protocol: the member number goes below the count, as
            // memberCall and apply expect. A member without parentheses gets a count of 0.
            if (!pushInt(member) || !pushInt(count)) {
                reportMessage(list[i].at);
                break;
            }
            applyAt(opMember, list[i].at);
        }
    } else if (!failed) {
        // Right parts first, from the right: each left result then lies on
        // top of its right operand.
        for (size_t i = splits; i > 0 && readerOk() && !breakSeen(); --i) {
            // For 8-3-2 this pushes 2, then 3, then 8. The first "-" takes 8 from the top with 3
            // as its right operand and leaves 5; the second computes 5 - 2 = 3.
            const char* segEnd = i < splits ? list[i].at : end;
            evaluateRange(list[i - 1].at + list[i - 1].length, segEnd);
        }
        if (readerOk()) evaluateRange(start, list[0].at);
        for (size_t i = 0; i < splits && readerOk() && !breakSeen(); ++i) applyAt(list[i].op, list[i].at);
    }
    std::free(list);
    leave();
}

// Pushes the arguments from left to right, so the last lies on top, and moves p behind the closing
// parenthesis. Returns their count, or -1 with the reader's error set; p is then unchanged.
int32_t ExpressionEvaluator::evaluateArguments(const char*& p, const char* end)
{
    // p is at "("
    const char* q = skipBlanksIn(p + 1);
    if (*q == ')') {
        p = q + 1;
        return 0;
    }
    int32_t n = 0;
    for (;;) {
        // The extent ends at a comma, so each argument becomes a value of its own instead of part
        // of a vector.
        const char* e = skipExpression(q);
        if (!readerOk()) return -1;
        if (e > end) {
            readerError(parseUnexpectedCharacter, end);
            return -1;
        }
        evaluateRange(q, e);
        if (!readerOk()) return -1;
        ++n;
        q = skipBlanksIn(e);
        if (*q == ',') {
            q = skipBlanksIn(q + 1);
            // A comma directly before the closing parenthesis is accepted: (1,2,) counts two
            // arguments.
            if (*q == ')') break;
            continue;
        }
        break;
    }
    if (*q != ')' || q >= end) {
        readerError(parseUnexpectedCharacter, q);
        return -1;
    }
    p = q + 1;
    return n;
}

static bool rangeEndsWithParen(const char* start, const char* end)
{
    while (end > start && isBlankChar(end[-1])) --end;
    return end > start && end[-1] == ')';
}

// Evaluates a single operand: prefixes by recursion, then the primary, then postfix operators,
// then a call on the value. The primary branches move p behind what they consumed, and the later
// steps continue from there.
void ExpressionEvaluator::evaluateOperand(const char* start, const char* end)
{
    if (!readerOk() || !enter(start)) return;
    const char* p = skipBlanksIn(start);
    int32_t prefix = p < end ? prefixOperatorAt(p) : opNoUnary;
    if (prefix != opNoUnary) {
        // The rest of the operand is evaluated before the prefix is applied, so -a++ negates the
        // result of a++.
        evaluateOperand(p + 1, end);
        if (readerOk()) applyAt(prefix, p);
        leave();
        return;
    }
    if (p >= end || !*p) {
        readerError(parseUnexpectedEndOfExpression, p);
        leave();
        return;
    }
    ParseErrorRecord* err = reader ? &reader->error : nullptr;
    char c = *p;
    if (c == '0' && (p[1] == 'x' || p[1] == 'X') && isHexDigit(p[2])) {
        const char* q = p + 2;
        uint64_t v = parseUnsigned(&q, 16);
        pushDouble(static_cast<double>(v));
        p = q;
    } else if (c == '"' || c == '\'') {
        const char* q = p;
        if (!TextScanner::skipQuoted(err, q)) {
            stack.popAll();
            leave();
            return;
        }
        OwnedString s;
        // The characters between the quotes are passed with the quote in use. pushString then
        // copies the text into the stack's own storage, so s may end with this block.
        s.assignUnescaped(p + 1, static_cast<size_t>(q - p - 1), c);
        pushString(s.c_str());
        p = q + 1;
    } else if (c == '(') {
        const char* close = TextScanner::skipBlock(err, p, "()");
        if (!close || close >= end) {
            if (close) readerError(parseUnexpectedCharacter, end);
            stack.popAll();
            leave();
            return;
        }
        // The inside is a full range, where a comma is an operator; this is how (1,2,3) becomes a
        // vector.
        evaluateRange(p + 1, close);
        p = close + 1;
    } else if (isDigit(c) || c == '.') {
        const char* q = p;
        double v = parseDoubleSigned(&q);
        pushDouble(v);
        p = q;
    } else if (c == '<') {
        const char* close = TextScanner::skipBlock(err, p, "<>");
        if (!close || close >= end) {
            if (close) readerError(parseUnexpectedCharacter, end);
            stack.popAll();
            leave();
            return;
        }
        // Empty brackets give the identity axes. Otherwise the inside is evaluated first, normally
        // to a vector of three, and opAngles turns that value into axes.
        const char* inner = skipBlanksIn(p + 1);
        if (inner < close) {
            evaluateRange(p + 1, close);
            if (readerOk()) applyAt(opAngles, p);
        } else {
            DtAxes identity;
            pushAxes(identity.value);
        }
        p = close + 1;
    } else if (c == '@') {
        DtCoordSys identity;
        pushCoordSys(identity.value);
        ++p;
    } else if (isIdentStart(c)) {
        const char* nameEnd = p;
        while (isIdentChar(*nameEnd)) ++nameEnd;
        size_t n = static_cast<size_t>(nameEnd - p);
        if (n > maxNameLength || nameEnd > end) {
            readerError(parseUnexpectedCharacter, p);
            leave();
            return;
        }
        char name[maxNameLength + 1];
        std::memcpy(name, p, n);
        name[n] = 0;
        datatype* view = nullptr;
        autoobject* core = nullptr;
        // The scope is asked first and with the name as written, so a script symbol hides a
        // built-in function of the same name. Only the built-in search uses the lower-case form.
        if (lookup && lookup->findSymbol(name, view, core) && view) {
            pushSymbol(view, core);
            p = nameEnd;
        } else {
            for (size_t i = 0; i < n; ++i)
                if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] + 32);
            int32_t builtin = findBuiltinFunction(name);
            if (builtin < 0) {
                readerError(parseUnknownSymbol, p);
                leave();
                return;
            }
            const char* q = skipBlanksIn(nameEnd);
            if (q >= end) {
                // A bare built-in name pushes nothing: whatever uses the
                // missing value fails.
                leave();
                return;
            }
            if (*q != '(' || !rangeEndsWithParen(q, end)) {
                readerError(parseUnexpectedCharacter, q);
                leave();
                return;
            }
            int32_t count = evaluateArguments(q, end);
            if (count >= 0 && readerOk()) {
                // A negative answer stands for a variable number of arguments, and the count is
                // then pushed for the function to read. With a fixed number nothing extra lies on
                // the stack.
                int32_t fixed = builtinArgumentCount(builtin);
                if (fixed < 0) {
                    pushInt(count);
                    applyAt(builtin, p);
                } else if (count != fixed) {
                    setError("Wrong number of arguments");
                    reportMessage(p);
                } else {
                    applyAt(builtin, p);
                }
            }
            leave();
            return;
        }
    } else {
        readerError(parseUnexpectedCharacter, p);
        leave();
        return;
    }
    // The pushes above can fail for lack of memory; this turns their message into a reader error,
    // which stops the steps below.
    reportMessage(start);

    // Postfix operators, then a call.
    size_t len = 0;
    for (;;) {
        if (!readerOk() || p >= end) break;
        int32_t op = postfixOperatorAt(p, &len);
        if (op == opNoUnary || p + len > end) break;
        applyAt(op, p);
        p += len;
    }
    if (readerOk()) {
        const char* q = skipBlanksIn(p);
        if (q < end && *q == '(') {
            if (!rangeEndsWithParen(q, end)) {
                readerError(parseUnexpectedCharacter, q);
            } else {
                int32_t count = evaluateArguments(q, end);
                // The count goes on top of the arguments, and the value just evaluated lies below
                // them as the callee.
                if (count >= 0 && readerOk() && pushInt(count)) applyAt(opCall, q);
            }
        }
    }
    reportMessage(start);
    leave();
}

// ---------------------------------------------------------------------------
// Opcodes

void ExpressionEvaluator::applyNumbers(int32_t opcode)
{
    double l, r;
    if (!peekValue(0).getDouble(l)) {
        setError(kTypeMismatch);
        return;
    }
    pop(1);
    if (!peekValue(0).getDouble(r)) {
        setError(kTypeMismatch);
        return;
    }
    pop(1);
    double result;
    switch (opcode) {
    case opPower: result = std::pow(l, r); break;
    case opExp10: result = l * std::pow(10.0, r); break;
    case opBitOr: result = static_cast<double>(trunc32(l) | trunc32(r)); break;
    case opBitAnd: result = static_cast<double>(trunc32(l) & trunc32(r)); break;
    // The quotient is truncated toward zero, so the result takes the sign of the left side: -7 % 3
    // is -7 - (-2 * 3) = -1. Operands need not be whole: 7.5 % 2 is 1.5.
    default: result = l - static_cast<double>(trunc32(l / r)) * r; break;
    }
    pushDouble(result);
}

void ExpressionEvaluator::apply(int32_t opcode)
{
    // Counts nested calls, because an operation may lead to another apply on the same evaluator.
    // Popped values are released only when the outermost one ends, since an operand keeps working
    // after it was popped.
    ++applying;
    switch (opcode) {
    case opCall: {
        int64_t n = peekInt(0);
        // The stack holds the callee, n arguments and the count, so n + 2 entries are needed and
        // the callee lies at index n + 1. With two arguments that is index 3.
        if (n < 0 || static_cast<uint64_t>(n) + 2 > stack.depth()) {
            setError("Function call failed");
            break;
        }
        datatype& callee = peekValue(static_cast<size_t>(n) + 1);
        if (!callee.operate(*this, opCall)) {
            pop(static_cast<size_t>(n) + 2);
            setError("Function call failed");
        }
        break;
    }
    case opNot: {
        double x;
        if (!peekValue(0).getDouble(x)) {
            setError(kTypeMismatch);
            break;
        }
        pop(1);
        // Only zero becomes 1; any other number gives 0, NaN included.
        pushDouble(x == 0 ? 1.0 : 0.0);
        break;
    }
    case opMember: {
        int64_t n = peekInt(0);
        // Object, n arguments, member number and count make n + 3 entries, with the object at
        // index n + 2.
        if (n < 0 || static_cast<uint64_t>(n) + 3 > stack.depth()) {
            setError(kTypeMismatch);
            break;
        }
        datatype& object = peekValue(static_cast<size_t>(n) + 2);
        // The type name is copied and the owner retained beforehand, because the operation may pop
        // the object or drop the last other reference to its symbol, and the message below still
        // needs the name.
        OwnedString typeName(object.typeName());
        autoobject* keep = object.ownerSymbol();
        if (keep) keep->retain();
        bool done = object.operate(*this, opMember);
        if (!done) {
            pop(static_cast<size_t>(n) + 3);
            OwnedString text("Cannot execute member of ");
            text.append(typeName.c_str());
            text.append(" with ");
            text.appendInt(static_cast<int32_t>(n));
            text.append(" argument(s)");
            setError(text.c_str());
        }
        if (keep) keep->release();
        break;
    }
    case opPower:
    case opExp10:
    case opBitOr:
    case opBitAnd:
    case opRemainder:
        applyNumbers(opcode);
        break;
    case opLength:
    case opSize:
    case opNegate:
    case opPrefixAt:
    case opIncrement:
    case opDecrement:
    case opPostfixAt:
    case opAngles:
    case opList:
    case opAdd:
    case opSubtract:
    case opMultiply:
    case opDivide:
    case opEqual:
    case opGreater:
    case opLess:
    case opNotEqual:
    case opGreaterEqual:
    case opLessEqual:
    case opToCoordSys:
    case opAssign: {
        datatype& v = peekValue(0);
        // A reference may hold the last count on its symbol: keep the symbol
        // alive while it operates.
        autoobject* keep = v.ownerSymbol();
        if (keep) keep->retain();
        // The left operand is popped first, so a binary operation finds its right operand at index
        // 0. The reference v stays usable because releasing waits for the end of apply.
        pop(1);
        if (!v.operate(*this, opcode)) setError(kTypeMismatch);
        if (keep) keep->release();
        break;
    }
    default:
        // Opcodes from 0 to opBuiltinLast go to the built-in functions, and a refusal there gets
        // the same message as a value class that cannot handle an operator.
        if (opcode >= 0 && opcode <= opBuiltinLast) {
            if (!applyBuiltinFunction(*this, opcode)) setError(kTypeMismatch);
        } else {
            setError(kTypeMismatch);
        }
        break;
    }
    if (--applying == 0) stack.releasePopped();
}
