// The scene's shared-object holders as the commands use them: a vertex map or
// other shared object that a script symbol names is entered into its holder,
// and the symbol keeps a counted reference to that entry ("showInfo"
// vertexMaps and shared list them).
#pragma once

#include "core/autoobject.h"

class ZorvScriptParser;

enum class SharedKind { vertexMap, other };

// A reference to a new entry for `object` under `name` in the scene's holder
// of that kind; a direct counted reference when the instance has no scene.
// Empty when memory ran out, and then `object`, when nobody counted it yet,
// is deleted.
ObjectRef shareWithScene(ZorvScriptParser& parser, SharedKind kind, autoobject* object, const char* name);
