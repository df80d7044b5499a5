/*
 * Parses and executes the two script commands that configure global illumination: photon maps and
 * final gathering. Each command reads a keyword, then that keyword's arguments, through the
 * parser. The same code runs when a statement is only described, so arguments are read in both
 * modes, while stores and scene calls depend on isExecuting(). Values go straight into the
 * instance's render settings, or into a throwaway record when there is none. What a change makes
 * stale is collected in a local mask or flag, and the scene's maps or cache are cleared once at
 * the end, after the new values are stored.
 */
#include "commands/cmd_render.h"
#include "commands/cmd_gi.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/scripthost.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"
#include "engine/zinstance.h"
#include "gi/framewindow.h"
#include "gi/illumtree.h"
#include "render/gicachefile.h"
#include "render/gipasses.h"
#include "render/scene.h"

namespace {

// The largest finite float, stored where a script's 0 means "no limit" so that the field still
// holds an ordinary number.
constexpr float kLargest = 3.40282347e38f;

// A named number, stored while executing.
void number(ZorvScriptParser& p, float& target, const char* name)
{
    // The argument is read before the mode is tested: skipping the read while describing would
    // leave it to be taken for the next one.
    const double v = p.readNumber();
    p.describeArg(0, name);
    if (p.isExecuting()) target = float(v);
}

// Returns the value in both modes and stores nothing, so a caller must test isExecuting() itself
// before keeping the result.
float numberValue(ZorvScriptParser& p, const char* name)
{
    const double v = p.readNumber();
    p.describeArg(0, name);
    return float(v);
}

// Unlike number(), this makes no execution test of its own. The settings fields passed here belong
// to the caller's scratch record when the statement is not executing.
void boolean(ZorvScriptParser& p, uint8_t& target, const char* name) { p.readBoolArg(target, name); }

// Tests the mode itself, so cmdFinalGather can call it whenever its reset flag is set, even while
// describing. Without a scene it does nothing.
void resetCache(ZorvScriptParser& p)
{
    if (!p.isExecuting()) return;
    if (Scene* s = sceneOf(p)) giResetCache(*s);
}

// Called while the keyword is being handled, so the mesh goes before the cache, which is cleared
// at the end of cmdFinalGather.
void freeMesh(ZorvScriptParser& p)
{
    if (!p.isExecuting()) return;
    if (Scene* s = sceneOf(p)) giFreeSampleMesh(*s);
}

// A map family's power multiplier: when the previous one was above 0, the
// family's finished maps are scaled by new / previous. True when they were.
bool readPowerMultiplier(ZorvScriptParser& p, float& multiplier, bool caustics, const char* name)
{
    // Has to be taken before number() overwrites the field, because the finished maps carry the
    // old factor and only the ratio corrects them.
    const float previous = multiplier;
    number(p, multiplier, name);
    // Written as a negated comparison so that a NaN is refused along with 0 and negative values;
    // dividing by any of these would give a useless ratio.
    if (!(previous > 0.0f) || !p.isExecuting()) return false;
    // Going from 2 to 3 scales the stored power by 1.5, so the photons need not be traced again.
    if (Scene* sc = sceneOf(p)) giScalePhotonPower(*sc, caustics, multiplier / previous);
    return true;
}

// minSamples[, maxSamples[, stdDeviation]] from the current record.
void readAdaptiveSamples(ZorvScriptParser& p, SampleCountSettings& target)
{
    // Starts from the current record, so omitted arguments keep their values. Describing uses
    // fixed numbers instead, which keeps the text independent of the settings.
    SampleCountSettings v = p.isExecuting() ? target : SampleCountSettings{100, 100, 0.0f};
    if (p.hasMoreArgs()) {
        char text[32];
        int32_t mn = v.minSamples;
        p.readIntArg(mn, "minSamples");
        // Formats the count held before this statement; it must come before v.minSamples is
        // overwritten below.
        std::snprintf(text, sizeof text, "%d", v.minSamples);
        p.describeArg(2, text);
        // A lone count sets both ends: "rays, 200" gives 200 to 200 and leaves the deviation as it
        // was. The maximum then serves as the starting value for reading maxSamples.
        v.minSamples = v.maxSamples = mn;
        if (p.hasMoreArgs()) {
            p.readIntArg(v.maxSamples, "maxSamples");
            if (p.hasMoreArgs()) {
                const float d = numberValue(p, "stdDeviation");
                // Stored squared, so the field holds a variance: a script's 0.02 becomes 0.0004.
                // Code that shows or compares this field has to allow for that.
                v.deviation = d * d;
            }
        }
    }
    // Nothing has touched target up to here, so a refused statement leaves the earlier counts in
    // force.
    if (!p.isExecuting()) return;
    // A negative count, or one past the 32-bit range (read as the lowest
    // integer), asks for no sampling anyone could mean.
    if (v.minSamples < 0 || v.maxSamples < 0) {
        p.reportError("Ray counts must be from 0 to 2147483647");
        return;
    }
    // The maximum is raised to the minimum when it is smaller: "300, 100" is stored as 300 to 300.
    target = SampleCountSettings{v.minSamples, std::max(v.minSamples, v.maxSamples), v.deviation};
}

// powerMax[, dynamicMax[, minGridSize]] from the current record.
void readPresample(ZorvScriptParser& p, PresampleSettings& target)
{
    // Works on a copy, so whatever the statement does not name survives, and target is replaced in
    // one assignment at the end.
    PresampleSettings v = p.isExecuting() ? target : PresampleSettings{0, 0.3f, 0.03f, 7};
    if (p.hasMoreArgs()) {
        v.powerMax = numberValue(p, "powerMax");
        if (p.hasMoreArgs()) {
            v.dynamicMax = numberValue(p, "dynamicMax");
            if (p.hasMoreArgs()) p.readIntArg(v.minGridSize, "minGridSize");
        }
    }
    if (p.isExecuting()) target = v;
}

// A base value "ca0" and an optional point "cab1": read, with no time
// curve in the scene to keep them yet.
// A time curve: the own weight "ca0" and a list of points "cab1" whose
// first two coordinates are one earlier frame's pair of weights. Executed,
// it sets the scene's frame window (tree or photon part) and makes the
// window ready for frames one apart.
void readTimeCurve(ZorvScriptParser& p, bool trees)
{
    // Read before the scene is looked up, so that the statement consumes its arguments whether or
    // not there is a window to set.
    const float own = numberValue(p, "ca0");
    std::vector<float> pairs;
    if (p.hasMoreArgs()) {
        const int32_t n = p.readPointList(true, false);
        p.describeArg(0, "cab1");
        // The point list is flat, three numbers a point, and the third is dropped. Points (0.5,
        // 0.2, 0) and (0.3, 0.1, 0) give the pairs 0.5, 0.2, 0.3, 0.1. The second condition stops
        // the loop if the list holds fewer numbers than the count promises.
        for (int32_t i = 0; i < n && size_t(i) * 3 + 1 < p.points.size(); ++i) {
            pairs.push_back(p.points[size_t(i) * 3]);
            pairs.push_back(p.points[size_t(i) * 3 + 1]);
        }
    }
    // Null while describing, without a scene, or when the scene has no frame window; the statement
    // then has no effect.
    GiFrameWindow* window = p.isExecuting() && sceneOf(p) ? giFrameWindowOf(*sceneOf(p)) : nullptr;
    if (!window) return;
    // The freeing rule (render/gipasses.h): a render between its frames reads the window.
    giStopReaders(*sceneOf(p));
    if (trees)
        window->setTreeWeights(own, pairs);
    else
        window->setPhotonWeights(own, pairs);
    // Comes after the weights are set and while readers are stopped, since it prepares the window
    // from them.
    window->configure(1);
}

// "photons"[, "photonSamples"].
void readPhotonBuild(ZorvScriptParser& p, PhotonBuildSettings& target)
{
    // Kept as a double all the way into the record, so large photon counts are not rounded to
    // float precision: a float cannot hold 16777217 exactly.
    const double photons = p.readNumber();
    p.describeArg(0, "photons");
    // An omitted photonSamples means 1, not the value given by an earlier statement.
    float samples = 1.0f;
    if (p.hasMoreArgs()) samples = numberValue(p, "photonSamples");
    if (!p.isExecuting()) return;
    target.photons = photons;
    applyPhotonSamples(target, samples);
}

// Reset, minPhotons, then the sizes; true when sizes were given.
bool readPhotonFilter(ZorvScriptParser& p, PhotonSearchRecord& f, bool giveUp)
{
    if (p.isExecuting()) {
        // The flags have keywords of their own (GlobalFlags, CausticsFlags), so they are carried
        // over the reset. The other fields go back to zero, and the reset has to precede the
        // reading of minPhotons, which it would otherwise wipe.
        const uint32_t flags = f.flags;
        f = PhotonSearchRecord{0.0f, flags, 0.0f, 0.0f, 0.0f, 0.0f, 0};
    }
    p.readIntArg(f.minPhotons, "minPhotons");
    bool sizes = false;
    if (p.hasMoreArgs()) {
        sizes = true;
        float mn = numberValue(p, "minFilterSize"), mx = 0.0f, steps = 0.0f;
        if (p.hasMoreArgs()) {
            mx = numberValue(p, "maxFilterSize");
            if (p.hasMoreArgs()) steps = numberValue(p, "steps");
        }
        // Without its own argument the give-up distance equals the minimum size. It can only be
        // given after steps, and an explicit 0 becomes the largest float, so the search is not cut
        // short.
        float give = mn;
        if (giveUp && p.hasMoreArgs()) {
            give = numberValue(p, "giveUpSearchIfZeroFound");
            if (give == 0.0f) give = kLargest;
        }
        if (p.isExecuting()) {
            f.minFilterSize = mn;
            f.maxFilterSize = mx;
            // The factor between neighbouring filter sizes: minimum 1, maximum 8 and 3 steps give
            // the cube root of 8, about 2, so the sizes run 1, 2, 4, 8. The tests on steps and mn
            // keep the division and the root defined.
            f.stepRatio = (steps > 1.0f && mn > 0.0f) ? std::pow(mx / mn, 1.0f / steps) : 0.0f;
            // Anything but a growing or constant series falls back to the minimum size alone. This
            // covers omitted steps, a maximum below the minimum (4 down to 1 in 2 steps gives 0.5)
            // and a NaN, which the negated test also catches.
            if (!(f.stepRatio >= 1.0f)) f.stepRatio = f.maxFilterSize = 0.0f;
            if (giveUp) f.giveUpSearchIfZeroFound = give;
        }
    }
    // Depends on stepRatio, so it is recomputed even when no sizes were given. A ratio of 2 gives
    // 0.75; a ratio of 0 gives -0.75.
    if (p.isExecuting()) f.derived = (f.stepRatio - 1.0f) * 0.75f;
    return sizes;
}

// Starts from the record's defaults; "samples", then the optional bounds.
void readAutoPhotons(ZorvScriptParser& p, AutoPhotonSettings& a, const AutoPhotonSettings& defaults, bool giveUp)
{
    // Starts from the defaults, not from the current record, so a statement replaces what earlier
    // ones set instead of adding to it.
    int32_t samples = defaults.samples;
    p.readIntArg(samples, "samples");
    // n tells autoPhotonRecord how many leading entries were really given, which keeps an omitted
    // bound apart from an explicit 0.
    float v[5] = {0, 0, 0, 0, 0};
    int32_t n = 0;
    if (p.hasMoreArgs()) {
        v[n++] = numberValue(p, "minFilterBound");
        if (p.hasMoreArgs()) {
            // maxFilterBound and relativeStep are read as a pair, so from here n is 0, 1, 3, 4 or
            // 5 and never 2.
            v[n++] = numberValue(p, "maxFilterBound");
            v[n++] = numberValue(p, "relativeStep");
            if (p.hasMoreArgs()) {
                v[n++] = numberValue(p, "reSize");
                if (giveUp && p.hasMoreArgs()) v[n++] = numberValue(p, "giveUpSearchIfZeroFound");
            }
        }
    }
    if (p.isExecuting()) a = autoPhotonRecord(defaults, samples, v, n, giveUp);
}

// Built on first use and shared read-only afterwards. C++ makes the initialisation of a function's
// static thread-safe, which matters because instances parse on several threads.
const RenderSettings& defaultSettings()
{
    static const RenderSettings d;
    return d;
}

// Text already as wide as the column, or wider, is returned unchanged, so a long name pushes its
// column out instead of being cut.
std::string padded(const char* text, size_t width)
{
    std::string s = text;
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// The bits listed here are the ones cmdPhotonMap gathers in its clear mask: 1 caustics, 2 global,
// 4 precached, 8 baked and 0x10 volume. Keep names in bit order, since the position in the array
// is the bit number.
void resetHelp(ZorvScriptParser& p)
{
    if (!p.isDescribeMode()) return;
    static const char* const names[] = {"caustics", "global", "precached", "baked", "volume"};
    std::string text = "Clears photon maps selected with mask:\n";
    for (int i = 0; i < 5; ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", 1u << i);
        text += padded(names[i], 15) + " | 0x" + padded(hex, 7) + "\n";
    }
    help(p, text.c_str());
}

// Shared by the three flags keywords. It returns early when not describing, so that executing a
// script does not build the string.
void flagsHelp(ZorvScriptParser& p)
{
    if (!p.isDescribeMode()) return;
    const std::string text = "Modifies flags for photon map\n" + padded("RaytracedFiltering", 25) + " | 0x" +
                             padded("1", 7) + " - enables raytrace check for filter range (prevents photon leaks)\n";
    help(p, text.c_str());
}

}  // namespace

// Builds the record from the defaults and the first count entries of values, which must hold at
// least that many. It has external linkage, unlike the helpers above, so it has to handle a count
// of 2 even though readAutoPhotons does not produce one.
AutoPhotonSettings autoPhotonRecord(const AutoPhotonSettings& defaults, int32_t samples, const float* values,
                                    int32_t count, bool giveUp)
{
    AutoPhotonSettings v = defaults;
    v.samples = samples;
    if (count < 1) return v;
    v.minFilterBound = values[0];
    // With only a minimum there is no range to step through, so the step is zeroed; the upper
    // bound and the give-up distance keep their defaults.
    if (count < 2) {
        v.relativeStep = 0.0f;
        return v;
    }
    v.maxFilterBound = values[1];
    if (count > 2) v.relativeStep = values[2];
    if (count > 3) v.reSize = values[3];
    // From two values on, the give-up distance follows the minimum bound unless a fifth value
    // replaces it. Bounds 0.1 and 2 therefore give 0.1, whatever the default is.
    v.giveUpSearchIfZeroFound = v.minFilterBound;
    if (giveUp && count > 4) v.giveUpSearchIfZeroFound = values[4];
    return v;
}

// Handles one photon map statement. Failures are not signalled by the return value, which is
// commandDone on every path.
int32_t cmdPhotonMap(ZorvScriptParser& p, int32_t)
{
    help(p, "Photon maps options\n"
            "example:\n"
            "pm globalBuild, 100000;");
    const int32_t k = p.readEnum(kwPhotonMap, nullptr);
    RenderSettings* rs = p.isExecuting() && parserInstance(&p) ? parserInstance(&p)->settings() : nullptr;
    // What describe mode and a missing instance read into: a settings record
    // of this call's own (instances parse on threads of their own, and a
    // thread-local one would keep the engine library mapped until its thread
    // ends).
    std::optional<RenderSettings> scratch;
    // Constructed only when needed, and alive until the function returns, so the reference s stays
    // valid throughout the switch.
    if (!rs) scratch.emplace();
    PhotonMapRecord& s = rs ? rs->photonMap : scratch->photonMap;
    // Bits of the maps to clear, numbered as in resetHelp. A case only sets the mask; acting on it
    // is left to the end, when the new settings are in place.
    uint32_t clear = 0;
    switch (k) {
        case kw::PhotonMap::CausticsBuild:
            help(p, "Sets caustics photon build options and clears caustic photon map. The map is traced when the "
                    "scene has a surface that receives caustics (diffuse models 1 and those ending in 1, cShaded) "
                    "and one that refracts or reflects specularly; the receiving surfaces add its estimate to their "
                    "direct light (buffer CAUS).");
            readPhotonBuild(p, s.causticsBuild);
            clear = 1;
            break;
        case kw::PhotonMap::CausticsSearch:
            help(p, "Controls caustics photons filter");
            // readPhotonFilter has to be the left operand, because it must consume the arguments
            // in both modes. Explicit sizes zero the automatic record's sample count; minPhotons
            // alone leaves it. No bit is set, so the traced caustic photons are kept.
            if (readPhotonFilter(p, s.causticsSearch, true) && p.isExecuting()) s.autoCaustics.samples = 0;
            break;
        case kw::PhotonMap::GlobalBuildLightMap:
        case kw::PhotonMap::GlobalBuildLightMapWithCaustics:
            help(p, "Sets camera tracing mode, global light map build options and clears global photon map");
            readPhotonBuild(p, s.globalBuild);
            if (p.isExecuting()) s.globalBuildMode = k == kw::PhotonMap::GlobalBuildLightMap ? 1 : 2;
            // 14 is 2 + 4 + 8: the global map goes together with the precached and baked maps made
            // from it. The caustics and volume maps stay.
            clear = 14;
            break;
        case kw::PhotonMap::GlobalBuild:
            help(p, "Sets light tracing mode, global photon map build options and clears global photon map");
            readPhotonBuild(p, s.globalBuild);
            if (p.isExecuting()) s.globalBuildMode = 0;
            clear = 14;
            break;
        case kw::PhotonMap::PhotonNormal:
            help(p, "Controls normal influence on photon filter range");
            number(p, s.photonNormalDist, "photonNormalDist");
            clear = 12;
            break;
        case kw::PhotonMap::RemoveUnused:
            help(p, "Controls if temporary photon maps should be removed after use. Set to one saves rendering time "
                    "memory, but in some cases requires map rebuild after settings change (for example if global "
                    "photon map filter is changed and precached map needs to be rebuild");
            boolean(p, s.removePhotonMapsUsedForInitOnly, "removePhotonMapsUsedForInitOnly");
            break;
        case kw::PhotonMap::GlobalSearch:
            help(p, "Controls global photon map search filter");
            if (readPhotonFilter(p, s.globalSearch, false) && p.isExecuting()) s.autoGlobal.samples = 0;
            // 12 is 4 + 8: the traced global photons remain usable, and only the precached and
            // baked maps, which were computed with the old filter, are dropped.
            clear = 12;
            break;
        case kw::PhotonMap::PrecachedBuild: {
            help(p, "Sets precached map build options and clears precached map");
            int32_t every = s.precacheEvery;
            p.readIntArg(every, "precacheEvery");
            // An omitted ratio returns to 1, whereas the tolerance in KdBalance below keeps its
            // current value when omitted.
            float ratio = 1.0f;
            if (p.hasMoreArgs()) ratio = numberValue(p, "precacheMinDistToFilterSizeRatio");
            if (p.isExecuting()) s.precacheEvery = every, s.precacheMinDistToFilterSizeRatio = ratio;
            clear = 12;
            break;
        }
        case kw::PhotonMap::PrecachedSearch:
            help(p, "Controls precached map search filter");
            number(p, s.precachedSearch.minFilterSize, "minFilterSize");
            clear = 12;
            break;
        case kw::PhotonMap::ReceivedMinHitRatio:
            help(p, "Minimal hit ratio for photon build received mode");
            number(p, s.receivedMinHitRatio, "receivedMinHitRatio");
            // 31 is the sum of the five bits, so the photon maps of each listed kind are rebuilt
            // with the new ratio.
            clear = 31;
            break;
        case kw::PhotonMap::SmoothPrecacheScale:
            help(p, "Precached interpolated map smoothness");
            number(p, s.smoothPrecacheScale, "smoothPrecacheScale");
            clear = 8;
            break;
        case kw::PhotonMap::GlobalMultiplier:
            help(p, "Global photon map power multiplier");
            // The finished photons are rescaled in place and only the baked map is dropped. If the
            // previous multiplier was not above 0, no rescaling takes place and the mask stays
            // empty.
            if (readPowerMultiplier(p, s.globalMultiplier, false, "globalMultiplier")) clear = 8;
            break;
        case kw::PhotonMap::PrecacheLimitdr:
            help(p, "Precached map dynamic range limit");
            number(p, s.precacheLimitdr, "precacheLimitdr");
            clear = 12;
            break;
        case kw::PhotonMap::LmImportance:
            help(p, "Light map direct light sampling importance");
            numberValue(p, "lmImportance");
            clear = 14;
            break;
        case kw::PhotonMap::LmAnim:
            help(p, "Light map animation mode");
            boolean(p, s.lmAnim, "lmAnim");
            clear = 14;
            break;
        case kw::PhotonMap::CausticsMultiplier:
            help(p, "Sets caustics map power multiplier");
            // The result is ignored because rescaling is enough here: no map has to be cleared for
            // a new caustics factor.
            readPowerMultiplier(p, s.causticsMultiplier, true, "causticsMultiplier");
            break;
        case kw::PhotonMap::PrecachedBlur:
            help(p, "Precached map blurring level");
            number(p, s.precachedBlur, "precachedBlur");
            clear = 12;
            break;
        case kw::PhotonMap::CausticsRrValue: {
            help(p, "Stores rr, kept between 0 and 1 (default 0.5); no render step reads it");
            const float rr = numberValue(p, "rr");
            // The inner comparison also turns a NaN into 0, so the stored value is between 0 and 1
            // for any input.
            if (p.isExecuting()) s.causticsRrValue = rr > 1.0f ? 1.0f : (rr > 0.0f ? rr : 0.0f);
            break;
        }
        case kw::PhotonMap::PrecachedCorner:
            help(p, "Avoids picking precached map samples near geometry corners");
            number(p, s.precachedCorner, "precachedCorner");
            break;
        case kw::PhotonMap::ShowPreview:
            help(p, "Sets photon preview on or off.");
            boolean(p, s.showPhotonPreview, "showPhotonPreview");
            break;
        case kw::PhotonMap::Auto: {
            help(p, "Autophotons settings.");
            // A second keyword selects the group of settings; one that matches no branch changes
            // nothing and clears nothing.
            const int32_t a = p.readEnum(kwAutoPhoton, nullptr);
            if (a == kw::AutoPhoton::Global) {
                help(p, "Global map autophotons settings");
                readAutoPhotons(p, s.autoGlobal, defaultSettings().photonMap.autoGlobal, false);
                clear = 12;
            } else if (a == kw::AutoPhoton::Caustics) {
                help(p, "Caustics map autophotons settings");
                readAutoPhotons(p, s.autoCaustics, defaultSettings().photonMap.autoCaustics, true);
            } else if (a == kw::AutoPhoton::GScaleCaustics) {
                help(p, "Sets search caustics filter as multiplier of global photon map filter");
                number(p, s.gScaleCaustics, "gScaleCaustics");
                // Leaving out the second factor sets it back to 1, so the statement fully
                // determines both values.
                float f = 1.0f;
                if (p.hasMoreArgs()) f = numberValue(p, "causticsFromAutoGlobalScale");
                if (p.isExecuting()) s.causticsFromAutoGlobalScale = f;
            } else if (a == kw::AutoPhoton::GScalePrecached) {
                help(p, "Sets precached map filter size as multiplier of global photon map filter size");
                number(p, s.gScalePrecached, "gScalePrecached");
                float f = 1.0f;
                if (p.hasMoreArgs()) f = numberValue(p, "precachedFromAutoGlobalScale");
                if (p.isExecuting()) s.precachedFromAutoGlobalScale = f;
                clear = 8;
            }
            break;
        }
        case kw::PhotonMap::Stats:
            help(p, "Displays photon maps statistics");
            if (p.isExecuting()) {
                // Without a log stream the statistics are not gathered at all.
                if (PGTextStream* log = p.logStream()) {
                    if (Scene* sc = sceneOf(p)) giPrintPhotonStats(*sc, *log);
                }
            }
            break;
        case kw::PhotonMap::TimePrecached:
            readTimeCurve(p, false);
            break;
        case kw::PhotonMap::KdBalance: {
            help(p, "A node of a photon tree holding more than kdBalanceMaxPhotons photons (0: no limit) is split at "
                    "the photons' mean position instead of their median, which builds faster, unless fewer than "
                    "kdBalanceBadSplitTolerance of them (a fraction) would lie on one side");
            const uint64_t n = p.readUInt64();
            p.describeArg(0, "kdBalanceMaxPhotons");
            float tolerance = s.kdBalanceBadSplitTolerance;
            if (p.hasMoreArgs()) tolerance = numberValue(p, "kdBalanceBadSplitTolerance");
            if (p.isExecuting()) {
                // The script's 0 for "no limit" is stored as -1, so a reader of this field must
                // test for a negative value, not for 0.
                s.kdBalanceMaxPhotons = n == 0 ? int64_t(-1) : int64_t(n);
                s.kdBalanceBadSplitTolerance = tolerance;
            }
            break;
        }
        case kw::PhotonMap::KdOptimize:
            help(p, "Stored with the settings (default on); the photon trees do not read it");
            boolean(p, s.kdOptimize, "kdOptimize");
            break;
        case kw::PhotonMap::Reset: {
            resetHelp(p);
            // Without an argument the low eight bits are set, which covers the five listed maps. A
            // mask of 6 clears global and precached only. The cut to eight bits also applies to a
            // negative mask: -1 acts as 255.
            int32_t mask = 255;
            if (p.hasMoreArgs()) p.readIntArg(mask, "mask");
            clear = uint32_t(mask) & 0xFFu;
            break;
        }
        case kw::PhotonMap::Render: {
            help(p, "Rebuilds photon maps if needed");
            // 799 is 0x31F and serves as both the default and the filter, so a script can narrow
            // the set of passes but not widen it: 0x402 becomes 2.
            int32_t mask = 799;
            if (p.hasMoreArgs()) p.readIntArg(mask, "mapsMask");
            if (p.isExecuting()) p.render(nullptr, 1, uint32_t(mask) & 799u);
            break;
        }
        case kw::PhotonMap::GlobalFlags:
        case kw::PhotonMap::CausticsFlags:
        case kw::PhotonMap::PrecachedFlags: {
            flagsHelp(p);
            // The three keywords share this code and differ only in the record they change. The
            // other fields of that record are left alone, and a later search statement for the
            // global or caustics map carries the flags over.
            PhotonSearchRecord& f = k == kw::PhotonMap::GlobalFlags     ? s.globalSearch
                                    : k == kw::PhotonMap::CausticsFlags ? s.causticsSearch
                                                                        : s.precachedSearch;
            // Starts from the current bits, so the parser has the old value at hand when it reads
            // the argument; the copy is written back only when executing.
            int32_t flags = int32_t(f.flags);
            p.readFlagsArg(flags, true);
            if (p.isExecuting()) f.flags = uint32_t(flags);
            break;
        }
        default:
            break;
    }
    if (clear && p.isExecuting())
        if (Scene* sc = sceneOf(p)) giClearPhotonMaps(*sc, clear);
    return commandDone;
}

// Handles one final gathering statement in the same way as cmdPhotonMap, with a single flag in
// place of a mask because there is one cache to clear.
int32_t cmdFinalGather(ZorvScriptParser& p, int32_t)
{
    help(p, "Final gathering options\n"
            "example:\n"
            "fg rays, 200, 400, 0.02;");
    const int32_t k = p.readEnum(kwFinalGather, nullptr);
    RenderSettings* rs = p.isExecuting() && parserInstance(&p) ? parserInstance(&p)->settings() : nullptr;
    std::optional<RenderSettings> scratch;  // as in cmdPhotonMap
    if (!rs) scratch.emplace();
    FinalGatherSettings& f = rs ? rs->finalGather : scratch->finalGather;
    // Set by the cases whose change makes existing records wrong. Settings that only affect how
    // records are read leave it false, so the work already gathered is kept.
    bool reset = false;
    switch (k) {
        case kw::FinalGather::Gradients2:
            help(p, "Sets the smallest radius a cache record may cover (gradientMinDistance, default 0) and how much "
                    "the change of the light across a record shrinks it: its radius is divided by 1 + irr_brightdens x "
                    "that change (default 0). Clears the cache");
            number(p, f.gradientMinDistance, "gradientMinDistance");
            number(p, f.irrBrightdens, "irr_brightdens");
            reset = true;
            break;
        case kw::FinalGather::Gradients3:
            help(p, "Sets the weight the records around a point must sum to above for the cache to answer there "
                    "(irr_min_weight, default 0.5; else a new record is gathered), and the largest angle between a "
                    "record's normal and the point's for the record to count (irr_angle_dens, default 0.2). Clears the "
                    "cache");
            number(p, f.irrMinWeight, "irr_min_weight");
            number(p, f.irrAngleDens, "irr_angle_dens");
            reset = true;
            break;
        case kw::FinalGather::Gradients4:
            help(p, "Sets the longest distance a gathering ray reports (gradientBackgroundHitDistance: rays that hit "
                    "nothing report it; default no limit), which bounds the radius of records, and how much a record "
                    "lying above or below the point's surface counts as farther away (irr_normal_dist, default 3). "
                    "Clears the cache");
            number(p, f.gradientBackgroundHitDistance, "gradientBackgroundHitDistance");
            number(p, f.irrNormalDist, "irr_normal_dist");
            reset = true;
            break;
        case kw::FinalGather::GradReload:
            help(p, "With gradReload on (the default), the light at a point where a record was just gathered is read "
                    "back from the cache, blended with the records around it, instead of taken from that record alone");
            boolean(p, f.gradReload, "gradReload");
            break;
        case kw::FinalGather::GradSidethreshold:
            help(p, "Stored with the settings (default 0); no gathering step reads it");
            number(p, f.gradSidethreshold, "gradSidethreshold");
            break;
        case kw::FinalGather::Gradients: {
            help(p, "Sets the largest radius a cache record may cover (gradientMaxDistance, default 100; 0: no limit) "
                    "and the factor every record's radius is multiplied by (irr_spatial_dens, default 0.1: smaller "
                    "records, so more of them). Clears the cache");
            const float d = numberValue(p, "gradientMaxDistance");
            // Storing the largest float for 0 gives a limit that no finite distance exceeds; a
            // stored 0 would read as a limit of zero length.
            if (p.isExecuting()) f.gradientMaxDistance = d == 0.0f ? kLargest : d;
            number(p, f.irrSpatialDens, "irr_spatial_dens");
            reset = true;
            break;
        }
        case kw::FinalGather::GradientsNeighbour:
            help(p, "Sets how far the two best records found for an indirect-only lookup may disagree before a new "
                    "record is gathered: the limit is the mean disagreement of the previous pass times "
                    "2 x gradientsNeighbour below 0.5, and goes from that mean to the largest disagreement as "
                    "gradientsNeighbour goes from 0.5 to 1 (default 0.5). Clears the cache");
            number(p, f.gradientsNeighbour, "gradientsNeighbour");
            reset = true;
            break;
        case kw::FinalGather::IrradianceBlurGamma:
            help(p, "Sets the weight of a record's own value where it is blended with its neighbours: its radius to "
                    "the power irradianceBlurGamma (default 0: weight 1)");
            number(p, f.irradianceBlurGamma, "irradianceBlurGamma");
            break;
        case kw::FinalGather::IrradianceBlur: {
            help(p, "Sets how far records reach, as multiples of their radius (each at least 1): online where the "
                    "cache is read, offline (which clears the cache) where a new record is blended with the records "
                    "around it (above 1 only)");
            const float online = numberValue(p, "online");
            // Values below 1 are raised, so 0.5 is stored as 1 and a record reaches at least its
            // own radius.
            if (p.isExecuting()) f.irradianceBlurOnline = std::max(1.0f, online);
            if (p.hasMoreArgs()) {
                const float offline = numberValue(p, "offline");
                if (p.isExecuting()) f.irradianceBlurOffline = std::max(1.0f, offline);
                // Only the offline factor is applied when records are made, so a statement with
                // the online factor alone keeps the cache.
                reset = true;
            }
            break;
        }
        case kw::FinalGather::ShowSamples:
        case kw::FinalGather::ShowCornerSamples:
            if (k == kw::FinalGather::ShowSamples)
                help(p, "With showFinalGatherSamples on, every point where a cache record is gathered shows "
                        "finalGatherSampleColor (default red) instead of its light. Clears the cache");
            else
                help(p, "With showFinalGatherCornerSamples on, the corner points of pmCorner show "
                        "finalGatherSampleColor (default red) instead of their light: gathering rays that end there "
                        "bring that colour, so the surfaces near corners take it on (models 20000 to 23001)");
            boolean(p, k == kw::FinalGather::ShowSamples ? f.showFinalGatherSamples : f.showFinalGatherCornerSamples,
                    k == kw::FinalGather::ShowSamples ? "showFinalGatherSamples" : "showFinalGatherCornerSamples");
            if (p.hasMoreArgs()) {
                // Seeded with the current colour and copied back only when executing, so the
                // settings are not written while the colour is being parsed.
                float rgb[3] = {f.finalGatherSampleColor[0], f.finalGatherSampleColor[1], f.finalGatherSampleColor[2]};
                p.readRgbStore(rgb);
                p.describeArg(0, "finalGatherSampleColor");
                if (p.isExecuting()) std::memcpy(f.finalGatherSampleColor, rgb, sizeof rgb);
            }
            // The gathered-sample display needs records to be gathered again to show their points;
            // the corner display does not depend on new records and leaves the cache alone.
            reset = k == kw::FinalGather::ShowSamples;
            break;
        case kw::FinalGather::GradientsFlags:
            help(p, "Bits of the irradiance cache (default 7): 1 records carry gradients (the light's change across "
                    "them), 2 records are gathered in ordinary passes, 4 also in the refining (antialiasing) passes, 8 "
                    "the cache is read without locks when the render runs on one thread (on several it keeps them). "
                    "Without 2 the cache is read-only");
            p.readIntArg(f.gradientsFlags, "gradientsFlags");
            break;
        case kw::FinalGather::RaysNMultiplier:
            help(p, "Sets how many of a record's gathering rays each cell of the grid that spreads them over the "
                    "hemisphere gets on average (globalRayAvgN, default 1): more rays a cell, coarser grids. Clears "
                    "the cache");
            p.readIntArg(f.globalRayAvgN, "globalRayAvgN");
            reset = true;
            // The sample mesh is dropped here and under Rays, the two keywords that change a
            // record's ray counts or how its rays are spread.
            freeMesh(p);
            break;
        case kw::FinalGather::IrrMissingBlur:
            help(p, "Where no record covers a point and none is gathered there, the cache answers from the records "
                    "around the nearest one: irrMissingBlur (default 0.9) sets how far around it they may lie and how "
                    "far their normals may differ (lower values: farther and wider)");
            number(p, f.irrMissingBlur, "irrMissingBlur");
            break;
        case kw::FinalGather::Pixels: {
            help(p, "Where the records around a point weigh too little, the search is widened by the pixel's "
                    "footprint on the surface: each side at most box_pixels_scale x the search size and "
                    "gradientMaxDistance, the longer at most max_aniso x the shorter, times pixel_multiplier; in the "
                    "refining passes it is widened up to aa_multiplies more times, by aa_multiplier each");
            number(p, f.pixelMultiplier, "pixel_multiplier");
            number(p, f.aaMultiplier, "aa_multiplier");
            int32_t n = f.aaMultiplies;
            p.readIntArg(n, "aa_multiplies");
            // A negative count is stored as 0, meaning no further widening in the refining passes.
            if (p.isExecuting()) f.aaMultiplies = n < 0 ? 0 : n;
            number(p, f.boxPixelsScale, "box_pixels_scale");
            number(p, f.maxAniso, "max_aniso");
            break;
        }
        case kw::FinalGather::Rays:
            help(p, "Sets the gathering rays of a cache record: minSamples, then more up to maxSamples while their "
                    "results vary by more than stdDeviation. Clears the cache");
            readAdaptiveSamples(p, f.rays);
            reset = true;
            freeMesh(p);
            break;
        case kw::FinalGather::TimeGradients:
            readTimeCurve(p, true);
            break;
        case kw::FinalGather::PmCorner:
            help(p, "Where a ray that was cut off hits a surface nearer than pmCornerDistance (default 0: never), its "
                    "indirect light is gathered by finalGatherCornerSamples rays instead of taken from the photon map. "
                    "Acts on the diffuse models that gather over a photon map (20000 to 23001); the others take "
                    "no light from a photon map there. Clears the cache");
            number(p, f.pmCornerDistance, "pmCornerDistance");
            p.readIntArg(f.finalGatherCornerSamples, "finalGatherCornerSamples");
            reset = true;
            break;
        case kw::FinalGather::Scale:
        case kw::FinalGather::ScaleRelativeToGlobalPm:
        case kw::FinalGather::ScaleRelativeToPrecachedPm: {
            help(p, k == kw::FinalGather::Scale
                        ? "Multiplies the cache's distances (the radius limits, the background hit distance, the "
                          "corner distance) by scaleFactor (default 1). Clears the cache"
                    : k == kw::FinalGather::ScaleRelativeToGlobalPm
                        ? "Multiplies the cache's distances (the radius limits, the background hit distance, the "
                          "corner distance) by scaleFactor (default 1) times the global photon map's filter size. "
                          "Clears the cache"
                        : "Multiplies the cache's distances (the radius limits, the background hit distance, the "
                          "corner distance) by scaleFactor (default 1) times the precached photon map's filter size. "
                          "Clears the cache");
            float factor = 1.0f;
            if (p.hasMoreArgs()) factor = numberValue(p, "scaleFactor");
            // The mode is computed from the keyword's own number, so the three scale keywords must
            // keep their numbers and order; renumbering them would change the stored mode without
            // any error here. Omitting the factor sets it back to 1.
            if (p.isExecuting()) f.scaleMode = k - 19, f.scaleFactor = factor;
            reset = true;
            break;
        }
        case kw::FinalGather::Prerender: {
            help(p, "Sets the passes that fill the cache before the picture is rendered: prerenderScale is the "
                    "fraction of the pixels a pass traces, prerenderSteps the number of passes (default 1) and "
                    "prerenderLimit the growth of the cache below which they stop");
            const float scale = numberValue(p, "prerenderScale");
            int32_t steps = 1;
            float limit = 0.0f;
            // Steps and limit go together: a script that gives prerenderSteps has to give
            // prerenderLimit too. With the scale alone there is one pass and a limit of 0.
            if (p.hasMoreArgs()) {
                p.readIntArg(steps, "prerenderSteps");
                limit = numberValue(p, "prerenderLimit");
            }
            if (p.isExecuting()) {
                f.prerender[0] = scale;
                f.prerender[1] = float(steps);
                f.prerender[2] = limit;
                // The step count is held twice, as a float in the array and as an integer here, so
                // both have to be changed together.
                f.prerenderCount = steps;
            }
            break;
        }
        case kw::FinalGather::Reset:
            help(p, "Clears FG cache");
            reset = true;
            break;
        case kw::FinalGather::Render: {
            help(p, "Rebuild FG map if needed. If 'fgOnly' is set, data which FG maps are based on (photon maps) will "
                    "not be initialized even if its empty.");
            uint8_t fgOnly = 0;
            if (p.hasMoreArgs()) boolean(p, fgOnly, "fgOnly");
            // The fgOnly mask is contained in the full one (0x631E is 0x4300 plus 0x201E), so the
            // option only leaves work out.
            if (p.isExecuting()) p.render(nullptr, 1, fgOnly ? 0x4300u : 0x631Eu);
            break;
        }
        case kw::FinalGather::RaysPresampled: {
            help(p, "Sets number of presampled rays");
            // Has to be noted before the counts are overwritten. The cache is cleared only when
            // presampling is switched on or off: 0 to 64 clears it, 64 to 128 does not. Refused
            // counts leave the record as it was, so they clear nothing.
            const bool wasZero = f.raysPresampled.maxSamples == 0;
            readAdaptiveSamples(p, f.raysPresampled);
            reset = p.isExecuting() && wasZero != (f.raysPresampled.maxSamples == 0);
            break;
        }
        case kw::FinalGather::Presample:
            help(p, "Sets presampling options for diffuse surfaces");
            // The lit surfaces are presampled once with the settings in
            // force before the new ones take their place.
            if (p.isExecuting())
                if (Scene* sc = sceneOf(p)) gipasses::presampleSurfaces(*sc);
            readPresample(p, f.presample);
            break;
        case kw::FinalGather::Save:
        case kw::FinalGather::Load: {
            help(p, k == kw::FinalGather::Save ? "Saves global illumination data to disk"
                                               : "Loads global illumination data from disk");
            OwnedString name;
            p.readNamedString(name, "gis_filename");
            // Only the low eight bits reach gicache::save, so the default selects 0xFF. Loading
            // takes no flags argument.
            int32_t flags = 0xFFFF;
            if (k == kw::FinalGather::Save && p.hasMoreArgs()) p.readIntArg(flags, "flags");
            // Looked up after the arguments are read, so describing the statement still covers the
            // file name and flags without touching the disk.
            Scene* sc = p.isExecuting() ? sceneOf(p) : nullptr;
            if (!sc) break;
            // The file's own lines say what went wrong. A file that could not
            // be written fails the statement (the script stops there and the
            // launcher exits non-zero), and so does a file that is there but
            // cut short or damaged: the render it was loaded for would go on
            // without what it holds. A load that finds no file lets the
            // script go on and compute what it did not load, unless the
            // irradiance cache is read-only (gradientsFlags without 2): then
            // nothing would make what the render was told to use.
            if (k == kw::FinalGather::Save) {
                if (!gicache::save(*sc, name.c_str(), uint8_t(flags & 0xFF))) p.reportErrorCode(parseIoError);
            } else if (const int32_t loaded = gicache::load(*sc, name.c_str(), sc->currentView()); loaded < 0) {
                p.reportError("GI file not loaded");
            } else if (loaded == 0 && !(f.gradientsFlags & kIllumComputeOrdinary)) {
                p.reportError("GI file not loaded: the irradiance cache is read-only (fg gradientsFlags without 2), "
                              "so the render would have no indirect light");
            }
            break;
        }
        default:
            break;
    }
    // Runs after the switch so that the cache is cleared with the new settings already stored.
    if (reset) resetCache(p);
    return commandDone;
}
