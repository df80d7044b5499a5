// The global-illumination settings commands: "pm" (photon maps) and "fg"
// (final gathering and the irradiance cache). Both store into the render
// settings and act on the render scene's maps and cache.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdPhotonMap(ZorvScriptParser& parser, int32_t number);
int32_t cmdFinalGather(ZorvScriptParser& parser, int32_t number);
