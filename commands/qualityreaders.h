// The argument readers of sample counts and area-light quality shared by the
// settings, light-quality, light and final-gathering commands.
//
// Like every argument reader they read their arguments always (so a
// statement is consumed the same way when it runs, is only checked or is
// described), report names, hints and defaults in describe mode, and store
// into the target only while the parser executes.
#pragma once

#include "engine/rendersettings.h"

class ZorvScriptParser;

// The adaptive sample record: "minSamples" (the maximum follows it),
// "maxSamples", "stdDeviation" (stored squared, as the noise threshold).
// Starts from `current` when given (and executing), else 100, 100, 0; the
// stored maximum is never below the minimum. True when all three were given.
bool readAdaptiveSamples(ZorvScriptParser& parser, SampleCountSettings* target, bool argumentsAllowed,
                         const SampleCountSettings* current);

using RectangleQuality = decltype(LightsSettings::rectangleQuality);
using LineQuality = decltype(LightsSettings::lineQuality);

// "minRecursionLevel"[, "maxRecursionLevel", "errorTolerance"[,
// "borderTestRecursionLevel"]]: the border level follows the maximum unless
// given. Starts from the target when `fromCurrent` (and executing), else 0,
// 4, 0.01, 3. True when the border level was given.
bool readRectangleQuality(ZorvScriptParser& parser, RectangleQuality* target, bool argumentsAllowed,
                          bool fromCurrent);
// "minRecursionLevel"[, "maxRecursionLevel"[, "errorTolerance"]] from the
// target or 1, 6, 0.01. True when the tolerance was given.
bool readLineQuality(ZorvScriptParser& parser, LineQuality* target, bool fromCurrent);
// The adaptive record with no current one; without arguments the target is
// reset to 100, 100, 0 when `resetWhenEmpty`, else left alone.
bool readLemQuality(ZorvScriptParser& parser, SampleCountSettings* target, bool argumentsAllowed,
                    bool resetWhenEmpty);
// "powerMax"[, "dynamicMax"[, "minGridSize"]] from `current` or 0, 0.3,
// 0.03, 7. True when the grid size was given.
bool readPresample(ZorvScriptParser& parser, PresampleSettings* target, bool argumentsAllowed,
                   const PresampleSettings* current);
