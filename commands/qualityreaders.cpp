/*
 * Reads the optional trailing numbers of sampling and area-light commands into settings records.
 * The readers pick a start record, copy it, let the arguments that are present overwrite the copy
 * in order, and store the copy only while the parser executes. A later argument is read only when
 * the earlier ones were there, so the returned flag, set at the innermost level, tells that the
 * whole list was given. The helpers at the top report names and defaults, and the defaults shown
 * come from the same start record the values begin with.
 */
#include "commands/qualityreaders.h"

#include <algorithm>
#include <cmath>

#include "engine/script/scriptparser.h"

namespace {

void defaultInt(ZorvScriptParser& p, int32_t v)
{
    if (!p.isDescribeMode()) return;
    OwnedString t;
    t.appendInt(v);
    p.describeArg(2, t.c_str());
}

void defaultFloat(ZorvScriptParser& p, double v)
{
    if (!p.isDescribeMode()) return;
    OwnedString t;
    t.appendDouble(v);
    p.describeArg(2, t.c_str());
}

// The number is read in every mode so that the cursor moves on; outside execution the start value
// is returned in place of what was read.
float readNamedNumber(ZorvScriptParser& p, const char* name, double start)
{
    const double v = p.readNumber();
    p.describeArg(0, name);
    defaultFloat(p, start);
    return p.isExecuting() ? float(v) : float(start);
}

}  // namespace

bool readAdaptiveSamples(ZorvScriptParser& p, SampleCountSettings* target, bool allowed,
                         const SampleCountSettings* current)
{
    // Outside execution the fixed numbers are used, so the defaults in a description do not depend
    // on the current settings.
    const SampleCountSettings start =
        current && p.isExecuting() ? *current : SampleCountSettings{100, 100, 0.0f};
    SampleCountSettings v = start;
    bool all = false;
    if (allowed && p.hasMoreArgs()) {
        p.readIntArg(v.minSamples, "minSamples");
        defaultInt(p, start.minSamples);
        // A lone minimum moves the maximum too: "50" gives 50 and 50, not 50 and the start maximum
        // of 100.
        v.maxSamples = v.minSamples;
        if (p.hasMoreArgs()) {
            p.readIntArg(v.maxSamples, "maxSamples");
            defaultInt(p, start.maxSamples);
            if (p.hasMoreArgs()) {
                // Scripts speak of the deviation while the record holds its square: a stored
                // 0.0004 is shown as 0.02, and an entered 0.02 goes back as 0.0004.
                const double d = readNamedNumber(p, "stdDeviation", std::sqrt(double(start.deviation)));
                v.deviation = float(d * d);
                all = true;
            }
        }
    }
    if (target && p.isExecuting()) {
        target->minSamples = v.minSamples;
        // With 200 and 50 given, 200 is stored as both minimum and maximum.
        target->maxSamples = std::max(v.minSamples, v.maxSamples);
        target->deviation = v.deviation;
    }
    return all;
}

bool readRectangleQuality(ZorvScriptParser& p, RectangleQuality* target, bool allowed, bool fromCurrent)
{
    RectangleQuality start{0, 4, 0.01f, 3};
    // The target is read only after the null test and only while executing; otherwise the fixed
    // start values hold.
    if (fromCurrent && target && p.isExecuting()) start = *target;
    RectangleQuality v = start;
    bool border = false;
    if (allowed && p.hasMoreArgs()) {
        p.readIntArg(v.minRecursionLevel, "minRecursionLevel");
        defaultInt(p, start.minRecursionLevel);
        if (p.hasMoreArgs()) {
            p.readIntArg(v.maxRecursionLevel, "maxRecursionLevel");
            defaultInt(p, start.maxRecursionLevel);
            // The tolerance is required once the maximum level is given.
            v.errorTolerance = readNamedNumber(p, "errorTolerance", start.errorTolerance);
            // "1, 6, 0.02" makes the border level 6 as well. When only the minimum is given, this
            // line is not reached and the border level keeps its start value.
            v.borderTestRecursionLevel = v.maxRecursionLevel;
            if (p.hasMoreArgs()) {
                p.readIntArg(v.borderTestRecursionLevel, "borderTestRecursionLevel");
                defaultInt(p, start.borderTestRecursionLevel);
                border = true;
            }
        }
    }
    if (target && p.isExecuting()) *target = v;
    return border;
}

bool readLineQuality(ZorvScriptParser& p, LineQuality* target, bool fromCurrent)
{
    LineQuality start{1, 6, 0.01f};
    if (fromCurrent && target && p.isExecuting()) start = *target;
    LineQuality v = start;
    bool tolerance = false;
    if (p.hasMoreArgs()) {
        p.readIntArg(v.minRecursionLevel, "minRecursionLevel");
        defaultInt(p, start.minRecursionLevel);
        if (p.hasMoreArgs()) {
            p.readIntArg(v.maxRecursionLevel, "maxRecursionLevel");
            defaultInt(p, start.maxRecursionLevel);
            if (p.hasMoreArgs()) {
                v.errorTolerance = readNamedNumber(p, "errorTolerance", start.errorTolerance);
                tolerance = true;
            }
        }
    }
    if (target && p.isExecuting()) *target = v;
    return tolerance;
}

bool readLemQuality(ZorvScriptParser& p, SampleCountSettings* target, bool allowed, bool resetWhenEmpty)
{
    // The null current record means that numbers left out become 100, 100, 0 and not what the
    // target holds.
    if (allowed && p.hasMoreArgs()) return readAdaptiveSamples(p, target, true, nullptr);
    if (target && resetWhenEmpty && p.isExecuting()) *target = SampleCountSettings{100, 100, 0.0f};
    return false;
}

bool readPresample(ZorvScriptParser& p, PresampleSettings* target, bool allowed, const PresampleSettings* current)
{
    const PresampleSettings start =
        current && p.isExecuting() ? *current : PresampleSettings{0, 0.3f, 0.03f, 7};
    PresampleSettings v = start;
    bool grid = false;
    if (allowed && p.hasMoreArgs()) {
        v.powerMax = readNamedNumber(p, "powerMax", start.powerMax);
        if (p.hasMoreArgs()) {
            v.dynamicMax = readNamedNumber(p, "dynamicMax", start.dynamicMax);
            if (p.hasMoreArgs()) {
                p.readIntArg(v.minGridSize, "minGridSize");
                defaultInt(p, start.minGridSize);
                grid = true;
            }
        }
    }
    if (target && p.isExecuting()) *target = v;
    return grid;
}
