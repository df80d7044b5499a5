// The built-in functions of script expressions: number, text, vector and
// frame functions, angle units and the east-north-up frame.
//
// Conventions:
// - The evaluator finds a built-in by name without regard to case, pushes the
//   arguments left to right (the last one on top) and, for the functions of
//   variable count, the argument count on top of them; the function pops all
//   of that and pushes one result.
// - A failure goes through ExpressionEvaluator::setError (first message wins,
//   the stack is emptied); the function then pushes nothing.
// - Trigonometric functions work in radians; every angle a script writes for
//   axes is in degrees; the angle-unit functions convert to degrees.
// - Conversions of script numbers to integers are defined for every input:
//   NaN and values outside the target range give the processor's "integer
//   indefinite" value (the lowest value of a signed type, the top bit alone
//   of an unsigned one).
#pragma once

#include <cstdint>

#include "abi/zorvvalues.h"

class ExpressionEvaluator;
class OwnedString;
class ZorvScriptParser;

// Opcodes 0 to 40.
constexpr int32_t builtinFunctionCount = 41;

// The function's name as the table spells it; null outside the table.
const char* builtinFunctionName(int32_t opcode);

// What built-ins need of the engine beyond the script library: the script
// context's render view. The engine's parser host implements it next to
// ScriptParserHost; a host without it means "no render view".
class BuiltinServices {
public:
    virtual ~BuiltinServices();
    // The clock of the instance behind the context's render view, in
    // milliseconds; false when the context has no render view.
    virtual bool renderViewClockMs(uint32_t& ms);
    // Expands a name template with the render view and the current object
    // group of the script context; false (out empty) when it has no render view.
    virtual bool expandNameTemplate(ZorvScriptParser* context, const char* text, OwnedString& out);
};
// The services of a script context, through the installed lookup (none is
// installed at first: no context has services then).
BuiltinServices* builtinServicesOf(ZorvScriptParser* context);
typedef BuiltinServices* (*BuiltinServicesLookup)(ZorvScriptParser* context);
void setBuiltinServicesLookup(BuiltinServicesLookup lookup);
// The usual lookup: the context's parser host when it also implements
// BuiltinServices (builtins_host.cpp; the engine installs it).
BuiltinServices* builtinServicesFromHost(ZorvScriptParser* context);

// The sky code's sun position: the unit vector along which sunlight travels,
// y up (latitude and longitude in degrees, day of year, local time in hours,
// time zone in hours). False when no sky model answers. Installed by the
// sky code; while none is installed, or it answers false, "phySkySunDir"
// fails with a message.
typedef bool (*SunDirectionFunction)(float latitude, float longitude, int32_t dayOfYear, float timeOfDay,
                                     int32_t timeZone, float out[3]);
void setSunDirectionFunction(SunDirectionFunction function);
SunDirectionFunction sunDirectionFunction();

// Integer conversions of script numbers (see the conventions above).
int32_t scriptNumberToInt32(double x);
uint64_t scriptNumberToUint64(double x);  // negatives as their two's complement

// randString for a given calendar second: four draws of a generator seeded
// with it, packed into 32 bits and written in radix 36.
void randomStringForTime(uint32_t seconds, OwnedString& out);

// WGS 84 position (radians, metres), each coordinate rounded to single
// precision.
void geodeticPosition(double latitude, double longitude, double altitude, double out[3]);
// The east-north-up frame at a point: origin on the ellipsoid, rows east,
// north, up. At the poles, where east has no direction of its own, east is
// the direction of increasing longitude, (-sin lon, cos lon, 0).
void eastNorthUpFrame(double latitude, double longitude, double altitude, Zorv::CoordSys& out);

// Applies built-in `opcode` on the evaluator's stack; false for an opcode
// outside the table.
bool runBuiltinFunction(ExpressionEvaluator& ev, int32_t opcode);
