// The "lw" command: loads LightWave scenes into the instance's animated
// scene and sets the switches its conversion reads (area and cone lights,
// camera mode and lens, tone mappers, mesh options, hidden items).
#pragma once

#include <cstdint>

#include "engine/script/scriptparser.h"

int32_t cmdLightWave(ZorvScriptParser& parser, int32_t number);
