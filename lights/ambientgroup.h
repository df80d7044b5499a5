// The scene's ambient light: one ambient light alone in a named group.
#pragma once

#include "core/vecmath.h"

class SceneHolder;

// With a colour whose mean is above 0 the named group is fetched or made,
// emptied, and given one ambient light of that colour (flags castShadows);
// otherwise the group is removed. False when the group or the light could
// not be made (the group is then empty).
bool setAmbientLightGroup(SceneHolder& holder, const Vec3f& colour, const char* groupName);
