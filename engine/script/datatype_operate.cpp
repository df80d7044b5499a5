// What each value class does for each opcode of the evaluator. Results are
// pushed; an operation reads everything it needs from its operands before it
// pops them.
#include <cmath>
#include <cstring>
#include <string>

#include "core/memorylimit.h"
#include "core/vecmath.h"
#include "engine/script/datatype.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/framemath.h"

namespace {

const double kDegToRad = kPiD / 180.0;
const double kRadToDeg = 180.0 / kPiD;

const char* const kTypeMismatch = "Type mismatch";

// Comparisons answer with a number, 1 for true and 0 for false, so a result can go straight into
// arithmetic or into "!".
bool pushFlag(ExpressionEvaluator& ev, bool flag) { return ev.pushDouble(flag ? 1.0 : 0.0); }

// The answer of "==" or "!=" for operands that are equal or not, in place of
// the right operand.
bool replaceWithEquality(ExpressionEvaluator& ev, int32_t opcode, bool equal)
{
    // The left operand was already popped by apply, so only the right one remains to be removed.
    // Callers must have finished reading it, which is why the outcome arrives as a plain flag.
    ev.pop(1);
    return pushFlag(ev, opcode == opEqual ? equal : !equal);
}

// The frame of axes a at origin o, in place of the right operand.
bool replaceWithFrame(ExpressionEvaluator& ev, const Zorv::Axes& a, const double o[3])
{
    // The frame is complete before the pop, so the result no longer depends on a or o once the
    // stack changes. fromAxes supplies the axes part and the loop then overwrites the origin.
    Zorv::CoordSys out = DtCoordSys::fromAxes(a).value;
    for (int i = 0; i < 3; ++i) out.origin[i] = o[i];
    ev.pop(1);
    return ev.pushCoordSys(out);
}

// Member protocol: count on top, member number below it, then the arguments,
// then the object.
struct MemberCall {
    // The number findMember returned for the name; each class gives it its own meaning in its
    // opMember case.
    int64_t member;
    // How many arguments lie between the two integers and the object. A finished call removes args
    // + 3 entries.
    int64_t args;
};

// This only peeks. A member that refuses the call must return false with the stack as it found it,
// because apply then removes the arguments, the object and both integers itself.
MemberCall memberCall(ExpressionEvaluator& ev)
{
    return MemberCall{ev.peekInt(1), ev.peekInt(0)};
}

Zorv::Vector vectorOf3(const double v[3]) { return Zorv::makeVector(3, v[0], v[1], v[2]); }

// transform / untransform of a frame: a point (vector argument) or a frame
// (coordinate-system argument). The argument lies just below the two integers.
bool transformMember(ExpressionEvaluator& ev, const Zorv::CoordSys& frame, bool inverse)
{
    // Index 0 is the count, 1 the member number, 2 the argument and 3 the object, so the pop(4) in
    // either branch clears the whole call before the result is pushed.
    datatype& arg = ev.peekValue(2);
    Zorv::Vector v;
    Zorv::CoordSys c;
    if (arg.getVector(v)) {
        Zorv::transformPoint(frame, v, inverse);
        ev.pop(4);
        return ev.pushVector(v);
    }
    if (arg.getCoordSys(c)) {
        Zorv::transformFrame(frame, c, inverse);
        ev.pop(4);
        return ev.pushCoordSys(c);
    }
    return false;
}

// Comparison is exact, without a tolerance. With equal row counts only 2 or 3 stored rows are
// compared, and any other shared count compares nothing and reads as equal. With different counts
// both sides are expanded to full matrices first, so the same axes stored in two forms can still
// match.
bool sameRows(const Zorv::Axes& a, const Zorv::Axes& b)
{
    if (a.rows == b.rows) {
        int n = a.rows == 2 ? 2 : a.rows == 3 ? 3 : 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 3; ++j)
                if (a.m[i][j] != b.m[i][j]) return false;
        return true;
    }
    Mat3d ma = Zorv::toMatrix(a), mb = Zorv::toMatrix(b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (ma.m[i][j] != mb.m[i][j]) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

bool dt_double::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    double x = value;
    switch (opcode) {
    case opLength:
        return ev.pushDouble(x);
    case opSize:
        return ev.pushDouble(1);
    case opNegate:
        return ev.pushDouble(-x);
    case opIncrement:
        // The old value is pushed before the object changes: if x was 5, x++ yields 5 and leaves
        // 6. When the push fails the value stays as it was.
        if (!ev.pushDouble(x)) return false;
        value = x + 1;  // for a variable this is the variable itself
        return true;
    case opDecrement:
        if (!ev.pushDouble(x)) return false;
        value = x - 1;
        return true;
    case opList: {
        Zorv::Vector r;
        // The number becomes the first component and the right side follows it, so 1 to 3
        // components on the right give a vector of 2 to 4. With x = 1 and r = (2, 3), out is (1,
        // 2, 3).
        if (!ev.peekValue(0).getVector(r) || r.count < 1 || r.count > 3) return false;
        Zorv::Vector out = Zorv::makeVector(r.count + 1, x);
        for (int i = 0; i < r.count; ++i) out.v[i + 1] = r.v[i];
        ev.pop(1);
        return ev.pushVector(out);
    }
    case opAdd:
    case opSubtract:
    case opMultiply:
    case opDivide:
    case opEqual:
    case opGreater:
    case opLess:
    case opNotEqual:
    case opGreaterEqual:
    case opLessEqual: {
        double r;
        // A right operand that is no number is an error, but the operation
        // still completes with 0.
        if (!ev.peekValue(0).getDouble(r)) ev.setError(kTypeMismatch);
        ev.pop(1);
        switch (opcode) {
        case opAdd: return ev.pushDouble(x + r);
        case opSubtract: return ev.pushDouble(x - r);
        case opMultiply: return ev.pushDouble(x * r);
        case opDivide: return ev.pushDouble(x / r);
        case opEqual: return pushFlag(ev, x == r);
        case opGreater: return pushFlag(ev, x > r);
        case opLess: return pushFlag(ev, x < r);
        // Written as the negation of "==", so exactly one of the two operators holds even when an
        // operand is NaN.
        case opNotEqual: return pushFlag(ev, !(x == r));
        case opGreaterEqual: return pushFlag(ev, x >= r);
        default: return pushFlag(ev, x <= r);
        }
    }
    default:
        return DtRoot::operate(ev, opcode);
    }
}

// ---------------------------------------------------------------------------

bool DtVector::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    // Each case works from this copy, so the pops and pushes below cannot disturb the left
    // operand's components.
    const Zorv::Vector c = value;
    const int n = c.count;
    switch (opcode) {
    case opLength:
        return ev.pushDouble(Zorv::length(c));
    case opSize:
        return ev.pushDouble(n);
    case opNegate: {
        Zorv::Vector r = c;
        Zorv::scale(r, -1);
        return ev.pushVector(r);
    }
    case opPrefixAt:
    case opPostfixAt:
        return ev.pushCoordSys(DtCoordSys::fromVector(c).value);
    case opAngles:
        // This is the last step of a "<a, b, c>" literal: three components are read as angles in
        // degrees, and any other count is refused.
        if (n != 3) return false;
        return ev.pushAxes(DtAxes::fromDegrees(c).value);
    case opList: {
        Zorv::Vector r;
        // The joined vector may not exceed four components. For 1,2,3 the left grouping first
        // makes (1, 2), then comes here with n = 2 and r.count = 1, stores 3 in v[2] and sets the
        // count to 3.
        if (!ev.peekValue(0).getVector(r) || r.count < 1 || n + r.count > 4) return false;
        Zorv::Vector out = c;
        for (int i = 0; i < r.count; ++i) out.v[n + i] = r.v[i];
        out.count = n + r.count;
        ev.pop(1);
        return ev.pushVector(out);
    }
    case opMember: {
        MemberCall m = memberCall(ev);
        if (m.args != 0) return false;
        double result;
        // Two ranges of numbers reach the same components: 1 to 4 and 6 to 9 both map to indices 0
        // to 3, so members 2 and 7 both read v[1]. An index at or past n is refused instead of
        // reading a slot the vector does not use.
        if ((m.member >= 1 && m.member <= 4) || (m.member >= 6 && m.member <= 9)) {
            int idx = static_cast<int>(m.member <= 4 ? m.member - 1 : m.member - 6);
            if (idx >= n) return false;
            result = c.v[idx];
        } else if (m.member == 5) {
            result = Zorv::length(c);
        } else if (m.member == 10) {
            if (n != 3) return false;
            // Member 10 is the mean of exactly three components: (3, 6, 9) gives 6.
            result = (c.v[0] + c.v[1] + c.v[2]) / 3;
        } else {
            return false;
        }
        ev.pop(3);
        return ev.pushDouble(result);
    }
    case opAdd:
    case opSubtract: {
        Zorv::Vector r;
        if (!ev.peekValue(0).getVector(r)) return false;
        Zorv::Vector out = c;
        double sign = opcode == opAdd ? 1 : -1;
        // A single component on the right is spread over the whole vector: (1, 2, 3) plus 10 is
        // (11, 12, 13). Otherwise the counts must match; nothing is padded.
        if (r.count == 1) {
            for (int i = 0; i < n; ++i) out.v[i] += sign * r.v[0];
        } else if (r.count == n) {
            for (int i = 0; i < n; ++i) out.v[i] += sign * r.v[i];
        } else {
            return false;
        }
        ev.pop(1);
        return ev.pushVector(out);
    }
    case opMultiply:
    case opDivide: {
        datatype& right = ev.peekValue(0);
        bool divide = opcode == opDivide;
        Zorv::Vector r;
        Zorv::Axes a;
        Zorv::CoordSys cs;
        Zorv::Vector out = c;
        // The kind of the right operand picks the meaning: componentwise for a vector, a matrix
        // product for axes, a point transformation for a frame. The first conversion that succeeds
        // decides, so the order of these tests matters.
        if (right.getVector(r)) {
            if (r.count == 1) {
                for (int i = 0; i < n; ++i) out.v[i] = divide ? c.v[i] / r.v[0] : c.v[i] * r.v[0];
            } else if (r.count == n) {
                for (int i = 0; i < n; ++i) out.v[i] = divide ? c.v[i] / r.v[i] : c.v[i] * r.v[i];
            } else {
                return false;
            }
        } else if (right.getAxes(a)) {
            if (n != 3) return false;
            // The vector is a row to the left of the matrix. Division multiplies by the inverse,
            // so v * a / a comes back to v, up to rounding, when the matrix can be inverted.
            Mat3d m = Zorv::toMatrix(a);
            if (divide) matrixInvert(m);
            rowTimesMatrix(m, out.v);
        } else if (right.getCoordSys(cs)) {
            Zorv::transformPoint(cs, out, divide);
        } else {
            return false;
        }
        ev.pop(1);
        return ev.pushVector(out);
    }
    case opEqual:
    case opNotEqual: {
        Zorv::Vector r;
        if (!ev.peekValue(0).getVector(r)) return false;
        bool equal = r.count == n;
        // Different counts are unequal rather than an error. The loop stops at the first
        // difference, and a NaN component makes the vectors unequal.
        for (int i = 0; equal && i < n; ++i) equal = c.v[i] == r.v[i];
        return replaceWithEquality(ev, opcode, equal);
    }
    case opToCoordSys: {
        Zorv::Axes a;
        // Here the left side is the origin and the right side the axes. DtAxes accepts the
        // mirrored order, and both build the same frame.
        if (n != 3 || !ev.peekValue(0).getAxes(a)) return false;
        return replaceWithFrame(ev, a, c.v);
    }
    default:
        return DtRoot::operate(ev, opcode);
    }
}

// ---------------------------------------------------------------------------

bool DtAxes::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    const Zorv::Axes axes = value;
    switch (opcode) {
    case opSize:
        return ev.pushDouble(3);
    case opNegate: {
        Zorv::Axes r = axes;
        Zorv::scaleBy(r, -1, -1, -1);
        return ev.pushAxes(r);
    }
    case opPrefixAt:
    case opPostfixAt:
        return ev.pushCoordSys(DtCoordSys::fromAxes(axes).value);
    case opMember: {
        MemberCall m = memberCall(ev);
        // The two members that take an argument are split off first, because they treat the axes
        // as a frame and leave the stack work to transformMember. Number 10 selects the inverse.
        if (m.member == 9 || m.member == 10) {
            if (m.args != 1) return false;
            return transformMember(ev, DtCoordSys::fromAxes(axes).value, m.member == 10);
        }
        // Every check comes before the pop, so the switch below sees only 1 to 8 and its default
        // stands for 6, 7 and 8.
        if (m.args != 0 || m.member < 1 || m.member > 8) return false;
        double angles[3], scale[3];
        // The angles are used as radians and converted to degrees before they are pushed, the same
        // unit that opAngles takes in.
        Zorv::toAnglesScale(axes, angles, scale);
        ev.pop(3);
        switch (m.member) {
        case 1: {
            double deg[3] = {angles[0] * kRadToDeg, angles[1] * kRadToDeg, angles[2] * kRadToDeg};
            return ev.pushVector(vectorOf3(deg));
        }
        case 2:
            return ev.pushVector(vectorOf3(scale));
        case 3:
        case 4:
        case 5: {
            Mat3d mat = Zorv::toMatrix(axes);
            // Members 3, 4 and 5 are matrix rows 0, 1 and 2.
            return ev.pushVector(vectorOf3(mat.m[m.member - 3]));
        }
        default:
            // Members 6 to 8 give a single angle: number 7 reads angles[1].
            return ev.pushDouble(angles[m.member - 6] * kRadToDeg);
        }
    }
    case opMultiply:
    case opDivide: {
        datatype& right = ev.peekValue(0);
        bool divide = opcode == opDivide;
        Zorv::Axes out = axes, b;
        Zorv::Vector r;
        if (right.getAxes(b)) {
            Zorv::combine(out, b, divide);
        } else if (right.getVector(r)) {
            // Dividing by a scale multiplies by its reciprocals: dividing by (2, 4, 5) scales by
            // 0.5, 0.25 and 0.2. One component scales all three axes alike, and counts other than
            // 1 and 3 are refused before anything is popped.
            if (divide)
                for (int i = 0; i < r.count && i < 4; ++i) r.v[i] = 1 / r.v[i];
            if (r.count == 1)
                Zorv::scaleBy(out, r.v[0], r.v[0], r.v[0]);
            else if (r.count == 3)
                Zorv::scaleBy(out, r.v[0], r.v[1], r.v[2]);
            else
                return false;
        } else {
            return false;
        }
        ev.pop(1);
        return ev.pushAxes(out);
    }
    case opEqual:
    case opNotEqual: {
        Zorv::Axes b;
        if (!ev.peekValue(0).getAxes(b)) return false;
        return replaceWithEquality(ev, opcode, sameRows(axes, b));
    }
    case opToCoordSys: {
        Zorv::Vector o;
        // The origin needs three components because replaceWithFrame reads o[0] to o[2] without a
        // count.
        if (!ev.peekValue(0).getVector(o) || o.count != 3) return false;
        return replaceWithFrame(ev, axes, o.v);
    }
    default:
        return DtRoot::operate(ev, opcode);
    }
}

// ---------------------------------------------------------------------------

bool DtCoordSys::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    const Zorv::CoordSys frame = value;
    switch (opcode) {
    case opMember: {
        MemberCall m = memberCall(ev);
        // Members 3 and 4 apply this frame to one argument, forward and inverse; the remaining
        // members take none.
        if (m.member == 3 || m.member == 4) {
            if (m.args != 1) return false;
            return transformMember(ev, frame, m.member == 4);
        }
        if (m.args != 0) return false;
        if (m.member == 1) {
            ev.pop(3);
            // frame is a local copy, so its parts can still be pushed after the object has left
            // the stack.
            return ev.pushAxes(frame.axes);
        }
        // Numbers 2 and 5 both answer with the origin.
        if (m.member == 2 || m.member == 5) {
            ev.pop(3);
            return ev.pushVector(vectorOf3(frame.origin));
        }
        return false;
    }
    case opAdd:
    case opSubtract: {
        Zorv::Vector r;
        // Both messages are this operation's own, so it answers success and
        // no second message follows.
        if (!ev.peekValue(0).getVector(r)) {
            ev.setError(kTypeMismatch);
            return true;
        }
        if (r.count != 3) {
            ev.setError("3d vector required");
            return true;
        }
        Zorv::CoordSys out = frame;
        double sign = opcode == opAdd ? 1 : -1;
        // Only the origin moves and the axes stay as they are: an origin of (5, 2, 0) minus (1, 0,
        // 0) becomes (4, 2, 0).
        for (int i = 0; i < 3; ++i) out.origin[i] += sign * r.v[i];
        ev.pop(1);
        return ev.pushCoordSys(out);
    }
    case opMultiply:
    case opDivide: {
        Zorv::CoordSys r;
        if (!ev.peekValue(0).getCoordSys(r)) return false;
        Zorv::CoordSys out = frame;
        // The right frame acts on the left one: out starts as the left operand and is transformed
        // in place, by the inverse when dividing.
        Zorv::transformFrame(r, out, opcode == opDivide);
        ev.pop(1);
        return ev.pushCoordSys(out);
    }
    default:
        return DtRoot::operate(ev, opcode);
    }
}

// ---------------------------------------------------------------------------

bool DtArray::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    if (opcode == opMember) {
        MemberCall m = memberCall(ev);
        if (m.member != 1 || m.args != 0) return false;
        // The count is read before the pop because it belongs to the object being removed.
        double n = static_cast<double>(count);
        ev.pop(3);
        return ev.pushDouble(n);
    }
    return DtRoot::operate(ev, opcode);
}

// ---------------------------------------------------------------------------

bool dt_string::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    const char* s = textOf();
    switch (opcode) {
    case opLength:
    case opSize:
        return ev.pushDouble(static_cast<double>(std::strlen(s)));
    case opList:
    case opAdd: {
        OwnedString r;
        // The right side is taken as text, so any operand whose toString succeeds can be joined to
        // a string.
        if (!ev.peekValue(0).toString(r)) return false;
        // A text the machine cannot hold fails the expression with the size
        // asked for, never as an empty or cut string.
        const uint64_t length = uint64_t(std::strlen(s)) + uint64_t(r.length());
        std::string refusal;
        // One byte more than the length is asked for, to hold the terminating zero. The sum is
        // formed in 64 bits so that it cannot wrap where size_t has 32.
        if (!memlimit::fits(length + 1, "a string of " + std::to_string(length) + " characters", &refusal)) {
            ev.setError(refusal.c_str());
            return false;
        }
        OwnedString joined(s);
        joined.append(r.c_str());
        // Comparing lengths is how an append that fell short is noticed, since the call itself is
        // not tested.
        if (uint64_t(joined.length()) != length) {
            ev.setError(("Not enough memory for a string of " + std::to_string(length) + " characters").c_str());
            return false;
        }
        ev.pop(1);
        return ev.pushString(joined.c_str());
    }
    case opEqual:
    case opGreater:
    case opLess:
    case opNotEqual:
    case opGreaterEqual:
    case opLessEqual: {
        OwnedString r;
        if (!ev.peekValue(0).toString(r)) return false;
        // This is byte order and not numeric order: "10" < "9" is true because '1' comes before
        // '9'. The one three-way result serves all six operators.
        int cmp = std::strcmp(s, r.c_str());  // unsigned bytes
        bool result = opcode == opEqual ? cmp == 0 : opcode == opGreater ? cmp > 0
                    : opcode == opLess ? cmp < 0 : opcode == opNotEqual ? cmp != 0
                    : opcode == opGreaterEqual ? cmp >= 0 : cmp <= 0;
        ev.pop(1);
        return pushFlag(ev, result);
    }
    case opAssign: {
        // Only a string with storage of its own takes a new text; the right
        // operand stays on the stack as the result.
        if (!owns || !text) return false;
        OwnedString r;
        if (!ev.peekValue(0).toString(r)) return false;
        text->assign(r.c_str());
        return true;
    }
    default:
        // Strings do not fall back to DtRoot as the other classes do: an opcode not handled above
        // fails, and apply turns that into an error.
        return false;
    }
}
