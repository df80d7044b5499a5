// The light commands: "lightAdd" builds a light and adds it to the current
// object group, "light" builds one and binds it to a new symbol of the group
// (to be added later with "lightAdd symbol"), "lightOp" switches a property
// of an existing light.
//
// Lights live in the current group's pool and go with the group. Arguments
// that may move during the shutter (positions, directions, orientations) take
// one value or a brace list of motion samples; the light's static value is
// the middle sample (index count / 2). Models whose light classes are not
// built read their arguments and, executed, fail with a message.
#pragma once

#include <cstdint>

class Light;
class ZorvScriptParser;

int32_t cmdLightAdd(ZorvScriptParser& parser, int32_t number);
int32_t cmdLight(ZorvScriptParser& parser, int32_t number);
int32_t cmdLightOp(ZorvScriptParser& parser, int32_t number);

// Reads a model keyword of "light" and its arguments and, while executing,
// builds the light in the current group's pool. Null when nothing was built
// (describe mode, an error, a model not built). `command` names the command
// in messages.
Light* createLight(ZorvScriptParser& parser, const char* command);
