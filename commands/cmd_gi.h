// The global-illumination settings commands: "pm" (photon maps) and "fg"
// (final gathering and the irradiance cache). Both store into the render
// settings and act on the render scene's maps and cache.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

#include "engine/rendersettings.h"

class ZorvScriptParser;

int32_t cmdPhotonMap(ZorvScriptParser& parser, int32_t number);
int32_t cmdFinalGather(ZorvScriptParser& parser, int32_t number);

// The autophoton record that "pm auto global" and "pm auto caustics" store:
// `defaults` with the sample count and then the given values in their order
// (minFilterBound, maxFilterBound, relativeStep, reSize, and for caustics
// giveUpSearchIfZeroFound); `count` of them given. Without the bounds past
// the first, the relative step is 0; the give-up distance follows the first
// bound unless given.
AutoPhotonSettings autoPhotonRecord(const AutoPhotonSettings& defaults, int32_t samples, const float* values,
                                    int32_t count, bool giveUp);
