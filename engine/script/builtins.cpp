/*
 * Implements the built-in functions of the script expression language on the evaluator's value
 * stack. The evaluator finds a function by name, gets its opcode and argument count, and runs it
 * through the dispatcher, which hands over to one helper per function or family. A helper reads
 * its arguments from the stack, pops them and pushes one result; on bad input it sets an error on
 * the evaluator and pushes nothing. Functions with a variable argument count find that count on
 * top of the stack and take it off first. The view clock, name templates and sun direction come
 * through installable hooks, which are null until set.
 */
#include "engine/script/builtins.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/autoobject.h"
#include "core/md5.h"
#include "core/numtext.h"
#include "core/ranmar.h"
#include "core/strings.h"
#include "core/vecmath.h"
#include "engine/script/datatype.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/framemath.h"

namespace {

const char* const kTypeMismatch = "Type mismatch";
const char* const kStringRequired = "String required";
const char* const kStringableRequired = "Stringable required";
const char* const kVector3Required = "Vector of length 3 required";
const char* const kBadArgCount = "Bad number of args";
const char* const kEnuShape = "lat,long[,altitude] or (lat,long)[,altitude] or (lat,long,altitude) required";

const double kDegToRad = kPiD / 180.0;

// The table: name and fixed argument count (-1: variable, count pushed).
struct BuiltinEntry {
    const char* name;
    int32_t arguments;
};
// The index in this table is the opcode, so the order must match the enum below entry for entry:
// "dot" stands at index 25, the value of fnDot. An entry inserted in one place alone would make
// names run the wrong function.
const BuiltinEntry kBuiltins[builtinFunctionCount] = {
    {"rand", 0},          {"clock", 0},         {"randString", 0},    {"cos", 1},
    {"sqr", 1},           {"sqrt", 1},          {"tan", 1},           {"ctg", 1},
    {"exp", 1},           {"log", 1},           {"abs", 1},           {"atan", 1},
    {"asin", 1},          {"acos", 1},          {"floor", 1},         {"ceil", 1},
    {"round", 1},         {"sin", 1},           {"hex", 1},           {"length", 1},
    {"size", 1},          {"normalize", 1},     {"getEnv", 1},        {"md5", 1},
    {"formatString", 1},  {"dot", 2},           {"cross", 2},         {"axesLookAt", 2},
    {"replacestring", 3}, {"phySkySunDir", 5},  {"min", -1},          {"max", -1},
    {"axes", -1},         {"axesXYZ", -1},      {"axesRPY", -1},      {"axesHPB", -1},
    {"angleRadians", -1}, {"angleDegrees", -1}, {"angleGradians", -1}, {"angleTurns", -1},
    {"coordSysEnu", -1},
};

// The values from fnCos to fnSin must stay contiguous and hold just the one-number functions,
// because the dispatcher sends that whole range to applyNumberFunction.
enum : int32_t {
    fnRand = 0, fnClock, fnRandString, fnCos, fnSqr, fnSqrt, fnTan, fnCtg, fnExp, fnLog, fnAbs,
    fnAtan, fnAsin, fnAcos, fnFloor, fnCeil, fnRound, fnSin, fnHex, fnLength, fnSize, fnNormalize,
    fnGetEnv, fnMd5, fnFormatString, fnDot, fnCross, fnAxesLookAt, fnReplaceString, fnPhySkySunDir,
    fnMin, fnMax, fnAxes, fnAxesXyz, fnAxesRpy, fnAxesHpb, fnAngleRadians, fnAngleDegrees,
    fnAngleGradians, fnAngleTurns, fnCoordSysEnu
};

SunDirectionFunction gSunDirection = nullptr;
BuiltinServicesLookup gServicesLookup = nullptr;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Folds the letters A to Z alone; other bytes must match exactly.
bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (lowerAscii(*a) != lowerAscii(*b)) return false;
    // The loop stops at the end of the shorter text, so equality needs both to end there: "min"
    // against "minimum" compares the zero byte with "i" and fails.
    return *a == *b;
}

// Single precision without the undefined conversion of out-of-range values.
float toFloat(double v)
{
    if (v != v) return static_cast<float>(v);
    // The bound is the largest finite float. A value of 1e39 becomes infinity here instead of
    // reaching the cast.
    if (v > 3.4028234663852886e38) return __builtin_inff();
    if (v < -3.4028234663852886e38) return -__builtin_inff();
    return static_cast<float>(v);
}

// Reads three components without looking at the count, so callers check for a count of 3 first.
Vec3f toVec3f(const Zorv::Vector& v) { return {toFloat(v.v[0]), toFloat(v.v[1]), toFloat(v.v[2])}; }

Zorv::Vector vector3(double x, double y, double z) { return Zorv::makeVector(3, x, y, z); }

void setRow(Mat3d& m, int i, const Vec3f& r)
{
    m.m[i][0] = r.x;
    m.m[i][1] = r.y;
    m.m[i][2] = r.z;
}

// Argument access: argument i of n (0-based, the last on top).
datatype& argument(ExpressionEvaluator& ev, size_t n, size_t i) { return ev.peekValue(n - 1 - i); }

// On failure the error is set and the stack is left as it was; callers return at once without
// popping.
bool readNumber(ExpressionEvaluator& ev, datatype& v, double& out)
{
    if (v.getDouble(out)) return true;
    ev.setError(kTypeMismatch);
    return false;
}

bool readText(ExpressionEvaluator& ev, datatype& v, OwnedString& out, const char* message)
{
    if (v.toString(out)) return true;
    ev.setError(message);
    return false;
}

// The variable argument count the evaluator pushed on top; popped. False
// (with a message) when the stack does not hold that many arguments.
bool takeCount(ExpressionEvaluator& ev, size_t& n)
{
    int64_t count = ev.peekInt(0);
    // The depth includes the count itself, hence the >=. With depth 3, a count of 2 passes, as two
    // arguments lie below it, and a count of 3 is refused.
    if (count < 0 || static_cast<uint64_t>(count) >= ev.depth()) {
        ev.setError(kBadArgCount);
        return false;
    }
    ev.pop(1);
    n = static_cast<size_t>(count);
    return true;
}

// The angle list of the axes and angle-unit functions: one vector argument or
// up to four numbers.
bool readAngleList(ExpressionEvaluator& ev, Zorv::Vector& out)
{
    size_t n = 0;
    if (!takeCount(ev, n)) return false;
    // A single argument is taken as a whole vector, whose component count the caller checks if it
    // matters.
    if (n == 1) {
        if (!ev.peekValue(0).getVector(out)) {
            ev.setError(kTypeMismatch);
            return false;
        }
        ev.pop(1);
        return true;
    }
    // More than four numbers are refused because the loop below writes each one into a component
    // of a four-component vector.
    if (n == 0 || n > 4) {
        ev.setError(kBadArgCount);
        return false;
    }
    out = Zorv::makeVector(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
        if (!readNumber(ev, argument(ev, n, i), out.v[i])) return false;
    ev.pop(n);
    return true;
}

// ---------------------------------------------------------------------------

void applyNumberFunction(ExpressionEvaluator& ev, int32_t opcode)
{
    double x;
    // Inputs outside a function's domain are no error here: the log of a negative number pushes
    // NaN.
    if (!readNumber(ev, ev.peekValue(0), x)) return;
    ev.pop(1);
    double r = 0;
    switch (opcode) {
    case fnCos: r = std::cos(x); break;
    case fnSqr:  // the square root, as stored scripts expect
    case fnSqrt: r = std::sqrt(x); break;
    case fnTan: r = std::tan(x); break;
    // The cotangent as the tangent of the complement: for x = pi/4 it is tan(pi/4), which is 1.
    case fnCtg: r = std::tan(kPiD / 2 - x); break;
    case fnExp: r = std::exp(x); break;
    case fnLog: r = std::log(x); break;
    case fnAbs: r = std::fabs(x); break;
    case fnAtan: r = std::atan(x); break;
    case fnAsin: r = std::asin(x); break;
    case fnAcos: r = std::acos(x); break;
    case fnFloor: r = std::floor(x); break;
    case fnCeil: r = std::ceil(x); break;
    // 2.7 gives 2 and -2.7 gives -2. NaN and values beyond 32 bits give INT32_MIN.
    case fnRound: r = scriptNumberToInt32(x); break;  // truncation, as stored scripts expect
    default: r = std::sin(x); break;
    }
    ev.pushDouble(r);
}

void applyHex(ExpressionEvaluator& ev)
{
    double x;
    if (!readNumber(ev, ev.peekValue(0), x)) return;
    ev.pop(1);
    OwnedString s;
    // The number is truncated to 64 bits first, so 255.9 is written as 255, and -1 as
    // 0xFFFFFFFFFFFFFFFF.
    s.setUnsigned(scriptNumberToUint64(x), 0, 16, 0);
    ev.pushString(s.c_str());
}

void applyNormalize(ExpressionEvaluator& ev)
{
    datatype& v = ev.peekValue(0);
    Zorv::Vector vec;
    Zorv::Axes axes;
    if (v.getVector(vec)) {
        ev.pop(1);
        // A single component comes back unchanged as a number; it is not scaled to 1.
        if (vec.count == 1) {
            ev.pushDouble(vec.v[0]);
            return;
        }
        // For example (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        double len = Zorv::length(vec);
        for (int i = 0; i < vec.count && i < 4; ++i) vec.v[i] /= len;
        ev.pushVector(vec);
    } else if (v.getAxes(axes)) {
        ev.pop(1);
        double s[3];
        Zorv::rowScales(axes, s);
        // Each row is multiplied by the reciprocal of its own scale, which removes the scaling and
        // keeps the directions.
        Zorv::scaleBy(axes, 1 / s[0], 1 / s[1], 1 / s[2]);
        ev.pushAxes(axes);
    } else {
        ev.setError(kTypeMismatch);
    }
}

void applyGetEnv(ExpressionEvaluator& ev)
{
    OwnedString name;
    if (!readText(ev, ev.peekValue(0), name, kStringRequired)) return;
    ev.pop(1);
    const char* value = std::getenv(name.c_str());
    // An unset variable yields the empty string without an error, so a script cannot tell it from
    // one set to nothing.
    ev.pushString(value ? value : "");
}

void applyMd5(ExpressionEvaluator& ev)
{
    OwnedString text;
    if (!readText(ev, ev.peekValue(0), text, kStringableRequired)) return;
    ev.pop(1);
    Md5 md5;
    // The hash covers the text's length in bytes, without a terminating zero. The result is 32 hex
    // digits, and the buffer has one more byte for the terminator.
    md5.update(text.c_str(), text.length());
    uint8_t digest[16];
    md5.final(digest);
    char hex[33];
    Md5::toHex(digest, hex);
    ev.pushString(hex);
}

void applyFormatString(ExpressionEvaluator& ev)
{
    OwnedString text;
    if (!readText(ev, ev.peekValue(0), text, kStringRequired)) return;
    ev.pop(1);
    OwnedString out;
    BuiltinServices* services = builtinServicesOf(ev.scriptContext());
    // Without services, or when the expansion fails, the result is an empty string and not an
    // error. The output is cleared because a failed expansion may have written part of it.
    if (!services || !services->expandNameTemplate(ev.scriptContext(), text.c_str(), out)) out.clear();
    ev.pushString(out.c_str());
}

void applyDot(ExpressionEvaluator& ev)
{
    Zorv::Vector a, b;
    // The second argument lies on top, so b is read from position 0 and a from position 1.
    if (!ev.peekValue(0).getVector(b) || !ev.peekValue(1).getVector(a)) {
        ev.setError(kTypeMismatch);
        return;
    }
    if (a.count != b.count) {
        ev.setError("Vector lengths mismatch");
        return;
    }
    ev.pop(2);
    double sum = 0;
    // For example (1, 2, 3) and (4, 5, 6) give 4 + 10 + 18 = 32.
    for (int i = 0; i < a.count && i < 4; ++i) sum += a.v[i] * b.v[i];
    ev.pushDouble(sum);
}

void applyCross(ExpressionEvaluator& ev)
{
    Zorv::Vector a, b;
    if (!ev.peekValue(0).getVector(b) || b.count != 3) {
        ev.setError("Second param can be a number or 3d vector");
        return;
    }
    if (!ev.peekValue(1).getVector(a)) {
        ev.setError("First param must be a vector");
        return;
    }
    if (a.count != 3) {
        ev.setError(kVector3Required);
        return;
    }
    ev.pop(2);
    // The product is worked out in single precision, so components are rounded to float before and
    // after the multiplication.
    Vec3f r = cross(toVec3f(a), toVec3f(b));
    ev.pushVector(vector3(r.x, r.y, r.z));
}

void applyAxesLookAt(ExpressionEvaluator& ev)
{
    datatype& second = ev.peekValue(0);
    double bank = 0;
    Zorv::Vector up, dir;
    bool haveUp = false;
    // The type of the second argument selects the meaning: a number is a bank angle in degrees, a
    // vector of length 3 is an up direction.
    if (second.getDouble(bank)) {
        haveUp = false;
    } else if (second.getVector(up)) {
        if (up.count != 3) {
            ev.setError(kVector3Required);
            return;
        }
        haveUp = true;
    } else {
        ev.setError(kTypeMismatch);
        return;
    }
    if (!ev.peekValue(1).getVector(dir) || dir.count != 3) {
        ev.setError(kVector3Required);
        return;
    }
    ev.pop(2);
    Vec3f d = toVec3f(dir);
    Mat3d m;
    bool done = false;
    if (haveUp) {
        // Builds three perpendicular unit rows with the view direction as the third. For up (0, 0,
        // 1) and direction (1, 0, 0), x is (0, 1, 0), z is (1, 0, 0) and y = z cross x is (0, 0,
        // 1), the up direction again.
        Vec3f r = cross(toVec3f(up), d);
        float rr = lengthSquared(r);
        // The squared length is 0 when up is parallel to the direction or one of them is zero. No
        // side axis exists then, and the code below builds the frame from the direction alone with
        // zero bank.
        if (rr > 0) {
            Vec3f x = r / std::sqrt(rr);
            Vec3f z = d / length(d);
            Vec3f y = cross(z, x);
            setRow(m, 0, x);
            setRow(m, 1, y);
            setRow(m, 2, z);
            done = true;
        }
        bank = 0;
    }
    if (!done) {
        Mat3f f = Mat3f::fromDirection(d, toFloat(bank * kDegToRad));
        for (int i = 0; i < 3; ++i) setRow(m, i, f.row(i));
    }
    Zorv::Axes axes;
    // Zeroed first so that a field setMatrixForm does not write still has a defined value.
    std::memset(&axes, 0, sizeof axes);
    Zorv::setMatrixForm(axes, m);
    ev.pushAxes(axes);
}

void applyReplaceString(ExpressionEvaluator& ev)
{
    OwnedString replacement, search, text;
    // Script order is text, search, replacement, so the replacement lies on top. All three are
    // copied out before the pop.
    if (!readText(ev, ev.peekValue(0), replacement, kStringableRequired) ||
        !readText(ev, ev.peekValue(1), search, kStringableRequired) ||
        !readText(ev, ev.peekValue(2), text, kStringableRequired))
        return;
    ev.pop(3);
    // An empty search text leaves the text as it is.
    text.replaceAll(search.c_str(), replacement.c_str());
    ev.pushString(text.c_str());
}

void applySunDirection(ExpressionEvaluator& ev)
{
    double a[5];
    for (size_t i = 0; i < 5; ++i)
        if (!readNumber(ev, argument(ev, 5, i), a[i])) return;
    SunDirectionFunction sun = gSunDirection;
    float out[3] = {0, 0, 0};
    // The third and fifth arguments are whole numbers to the model and are truncated: 12.9 is
    // passed as 12. The arguments stay on the stack if the model is absent or refuses them.
    if (!sun || !sun(toFloat(a[0]), toFloat(a[1]), scriptNumberToInt32(a[2]), toFloat(a[3]),
                     scriptNumberToInt32(a[4]), out)) {
        ev.setError("Sky model not available");
        return;
    }
    ev.pop(5);
    // The sign is turned, so the script receives the direction opposite to the one the model
    // returns.
    ev.pushVector(vector3(-static_cast<double>(out[0]), -static_cast<double>(out[1]), -static_cast<double>(out[2])));
}

void applyMinMax(ExpressionEvaluator& ev, bool wantMax)
{
    size_t n = 0;
    if (!takeCount(ev, n)) return;
    // Without arguments the result is 0, not an error; the count is already off the stack.
    if (n == 0) {
        ev.pushDouble(0);
        return;
    }
    double best = 0;
    // One argument means the extreme among the components of a vector, so max of (3, 7, 5) is 7.
    if (n == 1) {
        Zorv::Vector v;
        if (!ev.peekValue(0).getVector(v) || v.count < 1) {
            ev.setError(kTypeMismatch);
            return;
        }
        best = v.v[0];
        for (int i = 1; i < v.count && i < 4; ++i)
            if (wantMax ? v.v[i] > best : v.v[i] < best) best = v.v[i];
    } else {
        for (size_t i = 0; i < n; ++i) {
            double x;
            if (!readNumber(ev, argument(ev, n, i), x)) return;
            // The first argument seeds the result, so no artificial start value can win.
            // Comparisons with NaN are false: a NaN in first place stays the result, and a later
            // one is passed over.
            if (i == 0 || (wantMax ? x > best : x < best)) best = x;
        }
    }
    ev.pop(n);
    ev.pushDouble(best);
}

bool readRow3(ExpressionEvaluator& ev, datatype& v, Zorv::Vector& out)
{
    if (!v.getVector(out)) {
        ev.setError(kTypeMismatch);
        return false;
    }
    if (out.count != 3) {
        ev.setError(kVector3Required);
        return false;
    }
    return true;
}

void applyAxes(ExpressionEvaluator& ev)
{
    size_t n = 0;
    if (!takeCount(ev, n)) return;
    if (n != 2 && n != 3) {
        ev.setError(kBadArgCount);
        return;
    }
    // With two arguments s stays 1 and the third row becomes a unit vector. A number as third
    // argument sets that row's length, and a negative one turns it round.
    double s = 1;
    Zorv::Vector z = vector3(0, 0, 0);
    bool givenZ = false;
    if (n == 3) {
        datatype& third = ev.peekValue(0);
        if (third.getDouble(s)) {
            givenZ = false;
        } else if (third.getVector(z)) {
            if (z.count != 3) {
                ev.setError("Number or vector of length 3 required");
                return;
            }
            givenZ = true;
        } else {
            ev.setError(kTypeMismatch);
            return;
        }
    }
    Zorv::Vector x, y;
    // Both rows are addressed from the bottom of the argument group, so the same indices work with
    // two and with three arguments.
    if (!readRow3(ev, argument(ev, n, 0), x) || !readRow3(ev, argument(ev, n, 1), y)) return;
    ev.pop(n);
    if (!givenZ) {
        z = vector3(0, 0, 0);
        // With x = (1, 0, 0), y = (0, 1, 0) and s = 2, the third row becomes (0, 0, 2). A scale of
        // 0 skips the cross product and leaves the row zero.
        if (s != 0) {
            Zorv::setCross(z, x, y);
            // Parallel rows leave z without a direction: NaN components.
            Zorv::scale(z, s / Zorv::length(z));
        }
    }
    Mat3d m;
    for (int i = 0; i < 3; ++i) {
        m.m[0][i] = x.v[i];
        m.m[1][i] = y.v[i];
        m.m[2][i] = z.v[i];
    }
    Zorv::Axes axes;
    std::memset(&axes, 0, sizeof axes);
    Zorv::setMatrixForm(axes, m);
    ev.pushAxes(axes);
}

void applyAnglesAxes(ExpressionEvaluator& ev, int32_t opcode)
{
    Zorv::Vector a;
    if (!readAngleList(ev, a)) return;
    if (a.count != 3) {
        ev.setError("Needed 3 numbers or 3d vector");
        return;
    }
    // Scripts give these angles in degrees; the conversions below take radians.
    double r0 = a.v[0] * kDegToRad, r1 = a.v[1] * kDegToRad, r2 = a.v[2] * kDegToRad;
    Zorv::Axes axes;
    std::memset(&axes, 0, sizeof axes);
    // This variant stores the three angles themselves with unit scales, while the other two are
    // turned into a matrix first.
    if (opcode == fnAxesHpb) {
        const double angles[3] = {r0, r1, r2};
        const double scale[3] = {1, 1, 1};
        Zorv::setAngleForm(axes, angles, scale);
    } else {
        Zorv::setMatrixForm(axes, opcode == fnAxesXyz ? matrixFromXyz(r0, r1, r2) : matrixFromRpy(r0, r1, r2));
    }
    ev.pushAxes(axes);
}

void applyAngleUnit(ExpressionEvaluator& ev, int32_t opcode)
{
    Zorv::Vector a;
    if (!readAngleList(ev, a)) return;
    // The result is in degrees, the unit the angle-based axes functions expect: 0.5 turns give
    // 180, 100 gradians give 90 and pi radians give 180.
    double factor = opcode == fnAngleRadians ? 180.0 / kPiD
                    : opcode == fnAngleDegrees ? 1.0
                    : opcode == fnAngleGradians ? 0.9
                                                : 360.0;
    for (int i = 0; i < a.count && i < 4; ++i) a.v[i] *= factor;
    ev.pushVectorOrNumber(a);
}

void applyCoordSysEnu(ExpressionEvaluator& ev)
{
    size_t n = 0;
    if (!takeCount(ev, n)) return;
    if (n == 0) {
        ev.setError(kEnuShape);
        return;
    }
    Zorv::Vector first;
    if (!argument(ev, n, 0).getVector(first)) {
        ev.setError(kTypeMismatch);
        return;
    }
    double lat = 0, lon = 0, alt = 0;
    // The component count of the first argument decides which call shape is meant: 1 means
    // separate numbers, 2 a latitude and longitude pair with an optional altitude after it, and 3
    // the complete position. The altitude is 0 when not given.
    if (first.count == 1 && (n == 2 || n == 3)) {
        lat = first.v[0];
        if (!readNumber(ev, argument(ev, n, 1), lon)) return;
        if (n == 3 && !readNumber(ev, argument(ev, n, 2), alt)) return;
    } else if (first.count == 2 && (n == 1 || n == 2)) {
        lat = first.v[0];
        lon = first.v[1];
        if (n == 2 && !readNumber(ev, argument(ev, n, 1), alt)) return;
    } else if (first.count == 3) {
        lat = first.v[0];
        lon = first.v[1];
        alt = first.v[2];
    } else {
        ev.setError(kEnuShape);
        return;
    }
    ev.pop(n);
    Zorv::CoordSys c;
    // The angles are passed on unconverted and end up in sin and cos, so this function takes
    // radians, unlike the axes functions that take degrees.
    eastNorthUpFrame(lat, lon, alt, c);
    ev.pushCoordSys(c);
}

}  // namespace

// ---------------------------------------------------------------------------

BuiltinServices::~BuiltinServices() = default;
// The default services report failure with neutral results, so clock yields 0 and formatString an
// empty string unless a derived class overrides them.
bool BuiltinServices::renderViewClockMs(uint32_t& ms)
{
    ms = 0;
    return false;
}
bool BuiltinServices::expandNameTemplate(ZorvScriptParser*, const char*, OwnedString& out)
{
    out.clear();
    return false;
}

BuiltinServices* builtinServicesOf(ZorvScriptParser* context)
{
    BuiltinServicesLookup lookup = gServicesLookup;
    // The lookup is called only with a non-null context; callers must handle a null result.
    return context && lookup ? lookup(context) : nullptr;
}

void setBuiltinServicesLookup(BuiltinServicesLookup lookup) { gServicesLookup = lookup; }

void setSunDirectionFunction(SunDirectionFunction function) { gSunDirection = function; }
SunDirectionFunction sunDirectionFunction() { return gSunDirection; }

const char* builtinFunctionName(int32_t opcode)
{
    return opcode >= 0 && opcode < builtinFunctionCount ? kBuiltins[opcode].name : nullptr;
}

int32_t scriptNumberToInt32(double x)
{
    // Written as a negated range test so that NaN, which fails both comparisons, also gives
    // INT32_MIN. The lower bound lies one below the smallest integer because truncation still
    // brings -2147483648.5 into range.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(x);
}

uint64_t scriptNumberToUint64(double x)
{
    const uint64_t indefinite = 0x8000000000000000ull;
    if (x != x) return indefinite;
    // The bound is 2 to the power 64, the first value that no longer fits; converting it or
    // anything larger would be undefined.
    if (x >= 0) return x < 18446744073709551616.0 ? static_cast<uint64_t>(x) : indefinite;
    // Negative: the two's complement of the truncated value.
    if (x >= -9223372036854775808.0) return static_cast<uint64_t>(static_cast<int64_t>(x));
    return indefinite;
}

void randomStringForTime(uint32_t seconds, OwnedString& out)
{
    RanmarGenerator g;
    // The generator is seeded from the seconds alone, so two calls within the same second produce
    // the same string.
    g.seed(seconds);
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        float u = g.next();
        // Each draw supplies one byte, the first ending up highest: 0.5 gives 128. The clamps keep
        // a draw at or beyond the ends of the range from spilling into neighbouring bytes.
        int b = static_cast<int>(u * 256.0f);
        if (b < 0) b = 0;
        if (b > 255) b = 255;
        word = (word << 8) | static_cast<uint32_t>(b);
    }
    // In base 36 a 32-bit word needs at most seven digits.
    out.setUnsigned(word, 0, 36, 0);
}

void geodeticPosition(double latitude, double longitude, double altitude, double out[3])
{
    // The ellipsoid's equatorial radius, its squared eccentricity and one minus that square. The
    // third must agree with the second if either is changed.
    const double a = 6378137.0;
    const double e2 = 0.006694379990141316;
    const double oneMinusE2 = 0.9933056200098587;
    double s = std::sin(latitude);
    double n = a / std::sqrt(1 - e2 * s * s);
    // At latitude, longitude and altitude 0 the position is (6378137, 0, 0). Rounding to single
    // precision leaves steps of 0.5 at this magnitude.
    out[0] = toFloat((n + altitude) * std::cos(latitude) * std::cos(longitude));
    out[1] = toFloat((n + altitude) * std::cos(latitude) * std::sin(longitude));
    out[2] = toFloat((n * oneMinusE2 + altitude) * s);
}

void eastNorthUpFrame(double latitude, double longitude, double altitude, Zorv::CoordSys& out)
{
    double p[3], q[3];
    geodeticPosition(latitude, longitude, altitude, p);
    // The second point lies a whole radius higher, so the difference that gives the up direction
    // is large against the rounding of both points. A small height step would drown in it.
    geodeticPosition(latitude, longitude, altitude + 6378137.0, q);
    Zorv::Vector u = vector3(q[0] - p[0], q[1] - p[1], q[2] - p[2]);
    // Turning the horizontal part of up by a quarter gives east. At latitude and longitude 0, up
    // points along x, east along y, and north = up cross east along z.
    Zorv::Vector e = vector3(-u.v[1], u.v[0], 0);
    // Straight above a pole up has no horizontal part, so east is taken from the longitude
    // instead; otherwise the scaling below would divide by zero.
    if (Zorv::length(e) == 0) e = vector3(-std::sin(longitude), std::cos(longitude), 0);
    Zorv::Vector n;
    Zorv::setCross(n, u, e);
    Zorv::scale(e, 1 / Zorv::length(e));
    Zorv::scale(n, 1 / Zorv::length(n));
    Zorv::scale(u, 1 / Zorv::length(u));
    Mat3d m;
    for (int i = 0; i < 3; ++i) {
        m.m[0][i] = e.v[i];
        m.m[1][i] = n.v[i];
        m.m[2][i] = u.v[i];
    }
    std::memset(&out, 0, sizeof out);
    Zorv::reset(out);
    for (int i = 0; i < 3; ++i) out.origin[i] = p[i];
    Zorv::Axes axes;
    std::memset(&axes, 0, sizeof axes);
    Zorv::setMatrixForm(axes, m);
    Zorv::setAxes(out, axes);
}

// The return value says only that the opcode is known. A function that fails on its arguments also
// returns true and reports through the evaluator's error.
bool runBuiltinFunction(ExpressionEvaluator& ev, int32_t opcode)
{
    switch (opcode) {
    case fnRand: {
        RanmarGenerator* g = ev.random();
        // Without a generator the result is 0 rather than an error.
        ev.pushDouble(g ? static_cast<double>(g->next()) : 0.0);
        return true;
    }
    case fnClock: {
        uint32_t ms = 0;
        BuiltinServices* services = builtinServicesOf(ev.scriptContext());
        if (!services || !services->renderViewClockMs(ms)) ms = 0;
        ev.pushDouble(ms / 1000.0);
        return true;
    }
    case fnRandString: {
        OwnedString s;
        randomStringForTime(static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr))), s);
        ev.pushString(s.c_str());
        return true;
    }
    case fnHex: applyHex(ev); return true;
    case fnLength:
    case fnSize: {
        // The argument's own length and size operations.
        datatype& v = ev.peekValue(0);
        // The value is used after its stack slot is popped. If a symbol owns it, that symbol is
        // retained until operate has finished, since the pop might otherwise drop the last
        // reference to it.
        autoobject* keep = v.ownerSymbol();
        if (keep) keep->retain();
        ev.pop(1);
        if (!v.operate(ev, opcode)) ev.setError(kTypeMismatch);
        if (keep) keep->release();
        return true;
    }
    case fnNormalize: applyNormalize(ev); return true;
    case fnGetEnv: applyGetEnv(ev); return true;
    case fnMd5: applyMd5(ev); return true;
    case fnFormatString: applyFormatString(ev); return true;
    case fnDot: applyDot(ev); return true;
    case fnCross: applyCross(ev); return true;
    case fnAxesLookAt: applyAxesLookAt(ev); return true;
    case fnReplaceString: applyReplaceString(ev); return true;
    case fnPhySkySunDir: applySunDirection(ev); return true;
    case fnMin: applyMinMax(ev, false); return true;
    case fnMax: applyMinMax(ev, true); return true;
    case fnAxes: applyAxes(ev); return true;
    case fnAxesXyz:
    case fnAxesRpy:
    case fnAxesHpb: applyAnglesAxes(ev, opcode); return true;
    case fnAngleRadians:
    case fnAngleDegrees:
    case fnAngleGradians:
    case fnAngleTurns: applyAngleUnit(ev, opcode); return true;
    case fnCoordSysEnu: applyCoordSysEnu(ev); return true;
    default:
        // The functions with their own cases above have already returned, so this range test
        // covers just the one-number functions.
        if (opcode >= fnCos && opcode <= fnSin) {
            applyNumberFunction(ev, opcode);
            return true;
        }
        return false;
    }
}

// ---------------------------------------------------------------------------
// The evaluator's seam.

int32_t findBuiltinFunction(const char* name)
{
    if (!name) return -1;
    for (int32_t i = 0; i < builtinFunctionCount; ++i)
        if (equalsIgnoringCase(kBuiltins[i].name, name)) return i;
    return -1;
}

// The value -1 stands both for a variable argument count and for an opcode outside the table, so
// callers should pass only opcodes that findBuiltinFunction returned as found.
int32_t builtinArgumentCount(int32_t opcode)
{
    return opcode >= 0 && opcode < builtinFunctionCount ? kBuiltins[opcode].arguments : -1;
}

bool applyBuiltinFunction(ExpressionEvaluator& ev, int32_t opcode) { return runBuiltinFunction(ev, opcode); }
