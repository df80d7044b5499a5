// The animation commands: "anim" (frame rate, reset, frame set-up and
// render), "animOb" (one animated object's type, parent, name, keys,
// instance transformers and flags) and "animObLink" (an animated object
// bound to a new script symbol).
#pragma once

#include <cstdint>

#include "engine/script/scriptparser.h"

class AnimScene;

int32_t cmdAnim(ZorvScriptParser& parser, int32_t number);
int32_t cmdAnimOb(ZorvScriptParser& parser, int32_t number);
int32_t cmdAnimObLink(ZorvScriptParser& parser, int32_t number);

// The instance's animated scene; null when it has none.
AnimScene* parserAnimScene(ZorvScriptParser& parser);
