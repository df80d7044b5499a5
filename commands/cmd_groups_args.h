// What the group commands' two source files share (cmd_groups.cpp,
// cmd_groups_links.cpp): the optional-argument readers and the scene look-up.
#pragma once

#include <cstdint>

#include "core/strings.h"

class SceneHolder;
class ZorvScriptParser;

namespace groupcmd {

// An optional integer with its default shown in describe mode.
int32_t readOptionalInt(ZorvScriptParser& p, const char* name, int32_t byDefault);
// The text of a string argument, "" when it has none.
const char* textOf(const OwnedString& s);
// Fails the statement with a message when executing; true when it did.
bool failWith(ZorvScriptParser& p, const char* message);
// The scene of the current group, or an error.
SceneHolder* requireScene(ZorvScriptParser& p);

}  // namespace groupcmd
