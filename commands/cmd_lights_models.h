// What the light commands' two source files share (cmd_lights.cpp,
// cmd_lights_area.cpp): the argument readers both use and the builders of
// the area-light models, which createLight picks by model.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scripterrors.h"

class Light;
class ObjectHolder;
class Texture;
struct LightKeyChannel;
struct AdaptiveSampleSettings;
struct SampleCountSettings;

namespace lightcmd {

// An animated vector: one xyz vector or a brace list of motion samples. The
// samples go to `keys` (three floats each, `negate` turns them round), the
// middle one to `middle`. An empty list is a bad argument.
int32_t readMotionVector(ZorvScriptParser& p, const char* name, LightKeyChannel& keys, Vec3f& middle,
                         bool negate = false);
// A colour: an rgb vector of three.
Vec3f readColour(ZorvScriptParser& p, const char* name);
Texture* readLightTexture(ZorvScriptParser& p);
// The colour of a light, or of its textured twin the texture (the colour
// then is white).
Vec3f readColourOrTexture(ZorvScriptParser& p, bool textured, Texture*& texture);
double readOptionalNumber(ZorvScriptParser& p, const char* name, double byDefault, const char* defaultText);
AdaptiveSampleSettings toSampling(const SampleCountSettings& s);

// Light made from the pool, or a recorded "No memory" error.
template <class T>
T* made(ZorvScriptParser& p, T* light)
{
    if (!light && p.isExecuting()) p.reportErrorCode(parseNoMemory);
    return light;
}

// The area-light models (cmd_lights_area.cpp): each reads its arguments and,
// executing, builds the light into `g`; null when nothing was built.
Light* rectangleModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g);
Light* lineModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g);
Light* adaptiveModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g);
Light* backgroundModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g);
Light* sunModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g);
Light* iesModel(ZorvScriptParser& p, ObjectHolder* g);
Light* shapeModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g);

}  // namespace lightcmd
