/*
 * Holds the default values of the render settings, small rules that derive working values from
 * them, a text dump and the limits on recursion and sample counts. The constructor goes through
 * setDefaults, so a new object and a reset one get the same values. The helpers then read a
 * finished settings object: some copy fields into option records, others pick or scale a value or
 * compute a split level. The limiting functions report to an optional log whenever they lower a
 * value. dumpRenderSettings writes one line per group of fields through a small line builder that
 * prints when it is destroyed.
 */
#include "engine/rendersettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/textstream.h"

namespace {

void setSamples(SampleCountSettings& s, int32_t minSamples, int32_t maxSamples, float deviation)
{
    s.minSamples = minSamples;
    s.maxSamples = maxSamples;
    s.deviation = deviation;
}

// Shared by the LightsSettings constructor and setDefaults, so the light presample values cannot
// drift apart between the two.
void setPresample(PresampleSettings& p)
{
    p.value = 0;
    p.powerMax = 0.3f;
    p.dynamicMax = 0.03f;
    p.minGridSize = 7;
}

// Gives the whole part of log2(pixels / (threads * minSplit)), held between 1 and `order`. With 8
// threads, a split of 4 and 1920 by 1080 pixels, 2073600 / 32 is 64800, whose logarithm of about
// 15.98 is cut to 15; an order of 8 then lowers it to 8.
int32_t orderLevel(int32_t threads, int32_t minSplit, double pixels, int32_t order)
{
    // The product wraps like the 32-bit multiplication it stands for.
    int32_t product = static_cast<int32_t>(static_cast<uint32_t>(threads) * static_cast<uint32_t>(minSplit));
    // The division is done in floating point, so a product of 0 does not trap: positive pixels
    // give infinity, which is cut to `order`, and a negative product gives NaN, which the next
    // test turns into 1.
    double level = std::trunc(std::log2(pixels / product));
    // NaN and everything below 1 become 1, so the conversion is always defined.
    if (!(level >= 1)) level = 1;
    if (level > order) level = order;
    // An order below 1 would have pulled the level under 1, so it is answered separately; the
    // result is at least 1 in every case.
    return order < 1 ? 1 : static_cast<int32_t>(level);
}

// The dump's line builder: "<name> = " then values separated by ", ".
class DumpLine {
public:
    // Only the name and the equals sign are stored here; each value brings its own separator. The
    // stream is kept by reference and must outlive the object.
    DumpLine(PGTextStream& stream, const char* name) : out(stream) { text.assign(name); text.append(" ="); }
    // The line is printed here. Used as an unnamed temporary, a DumpLine therefore writes its
    // complete line at the end of the statement; a named one would hold it back until its scope
    // ends.
    ~DumpLine() { out.print(text.c_str()).endl(1); }
    DumpLine& i(int64_t v)
    {
        sep();
        if (v < 0) {
            text.append("-");
            // Negating after the conversion to unsigned also works for the smallest 64-bit value,
            // whose positive counterpart does not fit in int64_t.
            text.appendUnsigned(0 - static_cast<uint64_t>(v));
        } else {
            text.appendUnsigned(static_cast<uint64_t>(v));
        }
        return *this;
    }
    // Floats as their shortest text that reads back as the same float.
    DumpLine& f(float v)
    {
        sep();
        char buf[48];
        // Six digits are tried first and nine are enough for any finite float, so 0.1f prints as
        // "0.1" and not as "0.100000001". NaN never compares equal and simply leaves the loop with
        // the nine-digit text.
        for (int digits = 6; digits <= 9; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
            if (std::strtof(buf, nullptr) == v) break;
        }
        text.append(buf);
        return *this;
    }
    DumpLine& d(double v)
    {
        sep();
        char buf[48];
        // Seventeen significant digits are enough to read the same double back. Unlike f(), this
        // does not look for the shortest text.
        std::snprintf(buf, sizeof buf, "%.17g", v);
        text.append(buf);
        return *this;
    }
    DumpLine& on(uint8_t v)
    {
        sep();
        text.append(v ? "on" : "off");
        return *this;
    }
    DumpLine& s(const OwnedString& v)
    {
        sep();
        text.append("\"");
        text.append(v.c_str());
        text.append("\"");
        return *this;
    }

private:
    void sep()
    {
        // The first value follows the equals sign after a blank and later ones after a comma, so a
        // line never ends in a separator.
        text.append(first ? " " : ", ");
        first = false;
    }
    PGTextStream& out;
    OwnedString text;
    bool first = true;
};

// The three photon searches share this function and so keep the same column order; the flags come
// last, as a plain number.
void dumpFilter(PGTextStream& out, const char* name, const PhotonSearchRecord& f)
{
    DumpLine(out, name)
        .i(f.minPhotons)
        .f(f.minFilterSize)
        .f(f.maxFilterSize)
        .f(f.stepRatio)
        .f(f.giveUpSearchIfZeroFound)
        .i(f.flags);
}

void dumpAuto(PGTextStream& out, const char* name, const AutoPhotonSettings& a)
{
    DumpLine(out, name)
        .i(a.samples)
        .f(a.minFilterBound)
        .f(a.maxFilterBound)
        .f(a.relativeStep)
        .f(a.giveUpSearchIfZeroFound)
        .f(a.reSize);
}

}  // namespace

// The same values are written again in setDefaults, so a changed default must be changed in both
// places.
LightsSettings::LightsSettings()
{
    rectangleQuality = {0, 4, 0.01f, 3};
    lineQuality = {1, 6, 0.01f};
    setSamples(lemQuality, 100, 100, 0);
    setPresample(presample);
}

RenderSettings::RenderSettings() { setDefaults(); }

RenderSettings::~RenderSettings() = default;

// Assigns values rather than relying on a fresh object, so it can also reset settings that are
// already in use. A new plain field needs a line here, or a reset leaves its old value in place.
void RenderSettings::setDefaults()
{
    // Plain values start from zero; the light settings object keeps its
    // count, the texts are emptied.
    bitmapPixelCompression[0] = 1;
    bitmapPixelCompression[1] = 1;
    bitmapPixelCompression[2] = 1;
    bitmapPixelCompression[3] = 0;
    nrgIterations = 10;
    recurse = 10;
    maxRayColor[0] = maxRayColor[1] = maxRayColor[2] = 0;
    maxRayColor[3] = 1;
    renderMode = 0;
    renderModeCount = 1000;
    renderModeValue = 0;
    outsideSize = 1.0f;
    recursionMaxacrays = 0x7FFFFFF;
    sssSamplesPerLeaf = 8;
    sssMaxRecLevel = 20;
    sssErr[0] = 0.1f;
    sssErr[1] = sssErr[2] = sssErr[3] = 1.0f;
    undersample = 1;
    aWeight = 0.005f;
    imageSamplerMultiPass = 0;
    subframeRecomputeFlags = 0;
    vrPrerender = 0;
    instanceOctreeWeight = 4.0f;
    undersamplePrerender = 0;
    pixelBufOrder = 8;
    miscBufOrder = 15;
    threadMinSplit = 4;
    semaphoreFileTryDelete = 1;
    lightRaysShadowCheck = 1;
    instanceRecurse = 1;
    outputTo.clear();
    // The whole format record is reset before three of its fields are set, so nothing from an
    // earlier format remains.
    outputFormat = ImageFormat();
    outputFormat.flags = imageFlagColourJpeg;
    outputFormat.code = imageFormatPng;
    outputFormat.quality = 95;
    renderInfo.clear();
    renderInfoPercent = 0.66f;
    renderInfoBorder = 22;
    imageSampler = 0;
    imageSamplerMinSamples = 3;
    imageSamplerMaxSamples = 1000;
    imageSamplerDeviation = 0.01f;
    dither = 0;
    buffersMask = 1;
    ditherAmplitude = 1.0f;
    pixelFilter = 1;
    pixelFilterParameter = 0.5f;
    mipMapLevelShift = 0;
    mipMapMaxSamples = 30;
    // Clears the whole array first, because the copy below covers only its first 19 floats.
    std::memset(meshTransform, 0, sizeof meshTransform);
    {
        // The mesh options record's defaults, in its field order: wire
        // colour, override colour, override-surface flags, ambient-occlusion
        // colour and distance, diffuse and illuminate models, the two wire
        // values, surface flags, bit flags, preprocess flags, tolerance.
        const float grey = 200.0f / 255.0f;
        // Positions 12 and 15 hold integers in the record, so their zeros here are only
        // placeholders that the two copies below overwrite.
        const float f[19] = {0, 0, 0, grey, grey, grey, 0, 0.3f, 0.3f, 0.3f, 1.0f, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0};
        std::memcpy(meshTransform, f, sizeof f);
        const int32_t illuminateModel = 1;
        const uint32_t surfaceFlags = 0xC000;
        // Copies the bit pattern. Assigning 1 to the float element would store the bits of 1.0f,
        // which read back as an integer are 1065353216 and not 1.
        std::memcpy(&meshTransform[12], &illuminateModel, 4);
        std::memcpy(&meshTransform[15], &surfaceFlags, 4);
    }

    // The members are set one by one instead of replacing `lights` as a whole, which would also
    // reset whatever else the object holds.
    lights.rectangleQuality = {0, 4, 0.01f, 3};
    lights.lineQuality = {1, 6, 0.01f};
    setSamples(lights.lemQuality, 100, 100, 0);
    setPresample(lights.presample);

    // Replaced as a whole, so the defaults of this group and of the photon map below come from
    // their own types and are changed there.
    finalGather = FinalGatherSettings{};

    photonMap = PhotonMapRecord{};
}

// All three values must be above zero; a NaN limit also fails. Only the final gather presample is
// tested, not the one in the light settings.
bool presampleSettingsValid(const RenderSettings& s)
{
    return s.finalGather.raysPresampled.minSamples > 0 && s.finalGather.presample.powerMax > 0 &&
           s.finalGather.presample.dynamicMax > 0;
}

// Only the bit with value 2 decides: flags 2 and 3 select the global record, 0 and 1 the caustics
// one. The result refers into `s`, so changes made through it change the settings and it must not
// outlive them.
PhotonBuildSettings& photonBuildRecord(PhotonMapRecord& s, uint32_t flags)
{
    return (flags & 2u) ? s.globalBuild : s.causticsBuild;
}

// The factor is relative in modes 1 and 2 and absolute in any other mode. With a factor of 0.5 and
// a global value of 3, mode 1 returns 1.5 and mode 0 returns 0.5.
float finalGatherScale(const FinalGatherSettings& s, float globalValue, float precachedValue)
{
    switch (s.scaleMode) {
    case 1: return globalValue * s.scaleFactor;
    case 2: return precachedValue * s.scaleFactor;
    default: return s.scaleFactor;
    }
}

// The sign is ignored. A size up to 1 thins out the photons, a larger one keeps their number and
// adds extra samples: 0.25 leaves a quarter of the photons and 0 extra, while 4 leaves the photons
// alone and sets 3 extra.
void applyPhotonSamples(PhotonBuildSettings& build, float samples)
{
    float a = std::fabs(samples);
    if (a <= 1) {
        // Scales the stored number in place, so a second call with 0.25 would leave a sixteenth;
        // start from a fresh count for each application.
        build.photons *= a;
        build.extraSamples = 0;
    } else {
        build.extraSamples = a - 1;
    }
}

// Copies just these fields and leaves any others in `o` as they were. The values are copies, so
// later changes to the settings do not reach `o`.
void initMeshOptions(MeshSamplingOptions& o, const RenderSettings& s)
{
    o.rays = s.finalGather.rays;
    o.raysPresampled = s.finalGather.raysPresampled;
    o.gradientBackgroundHitDistance = s.finalGather.gradientBackgroundHitDistance;
    o.gradSidethreshold = s.finalGather.gradSidethreshold;
    o.globalRayAvgN = s.finalGather.globalRayAvgN;
}

void initSubdivisionOptions(SubdivisionOptions& o, const RenderSettings& s)
{
    o.causticsRrValue = s.photonMap.causticsRrValue;
    o.subdivisionValue = s.photonMap.subdivisionValue;
    // Showing the corner samples replaces the configured count with -1, so code that reads this
    // field must expect a negative value.
    o.cornerSamples = s.finalGather.showFinalGatherCornerSamples ? -1 : s.finalGather.finalGatherCornerSamples;
}

// Capped by pixelBufOrder, 8 by default. levelForSizeAlt differs only in its cap, miscBufOrder
// with a default of 15, so large sizes can reach a higher level there.
int32_t levelForSize(const RenderSettings& s, int32_t threads, double pixels)
{
    return orderLevel(threads, s.threadMinSplit, pixels, s.pixelBufOrder);
}

int32_t levelForSizeAlt(const RenderSettings& s, int32_t threads, double pixels)
{
    return orderLevel(threads, s.threadMinSplit, pixels, s.miscBufOrder);
}

// The output is written by hand, field by field: a new setting appears only once a line is added
// here. The settings are only read.
void dumpRenderSettings(PGTextStream& out, const RenderSettings& s)
{
    const int32_t* c = s.bitmapPixelCompression;
    DumpLine(out, "settings.bitmapPixelCompression").i(c[0]).i(c[1]).i(c[2]).i(c[3]);
    // Some labels differ from the field names, as here with nrgIterations, aRecurse for
    // recursionMaxacrays or raysNMultiplier for globalRayAvgN, so searching the code for a label
    // may not lead to the field.
    DumpLine(out, "settings.energetic").i(s.nrgIterations);
    DumpLine(out, "settings.recurse").i(s.recurse);
    DumpLine(out, "settings.maxRayColor").f(s.maxRayColor[0]).f(s.maxRayColor[1]).f(s.maxRayColor[2]).f(s.maxRayColor[3]);
    DumpLine(out, "settings.renderMode").i(s.renderMode).i(s.renderModeCount).i(s.renderModeValue);
    DumpLine(out, "settings.outsideSize").f(s.outsideSize);
    DumpLine(out, "settings.aRecurse").i(s.recursionMaxacrays);
    DumpLine(out, "settings.sssOct").i(s.sssSamplesPerLeaf).i(s.sssMaxRecLevel);
    DumpLine(out, "settings.sssErr").f(s.sssErr[0]).f(s.sssErr[1]).f(s.sssErr[2]).f(s.sssErr[3]);
    DumpLine(out, "settings.underSample").i(s.undersample);
    DumpLine(out, "settings.aWeight").f(s.aWeight);
    // on() prints any nonzero value as "on". Fields where the number itself matters go through i()
    // instead.
    DumpLine(out, "settings.imageSamplerMultiPass").on(s.imageSamplerMultiPass);
    DumpLine(out, "settings.subframeRecomputeFlags").i(s.subframeRecomputeFlags);
    DumpLine(out, "settings.vrPrerender").i(s.vrPrerender);
    DumpLine(out, "settings.instanceOctreeWeight").f(s.instanceOctreeWeight);
    DumpLine(out, "settings.undersamplePrerender").on(s.undersamplePrerender);
    DumpLine(out, "settings.pixelBufOrder").i(s.pixelBufOrder);
    DumpLine(out, "settings.miscBufOrder").i(s.miscBufOrder);
    DumpLine(out, "settings.threadMinSplit").i(s.threadMinSplit);
    DumpLine(out, "settings.semaphoreFileTryDelete").on(s.semaphoreFileTryDelete);
    DumpLine(out, "settings.lightRaysShadowCheck").on(s.lightRaysShadowCheck);
    DumpLine(out, "settings.instanceRecurse").i(s.instanceRecurse);
    DumpLine(out, "settings.outputTo").s(s.outputTo);
    DumpLine(out, "settings.outputFormat").i(s.outputFormat.flags).i(s.outputFormat.code).i(s.outputFormat.quality);
    DumpLine(out, "settings.renderInfo").s(s.renderInfo);
    DumpLine(out, "settings.renderInfoSize").f(s.renderInfoPercent).i(s.renderInfoBorder);
    DumpLine(out, "settings.imageSampler")
        .i(s.imageSampler)
        .i(s.imageSamplerMinSamples)
        .i(s.imageSamplerMaxSamples)
        .f(s.imageSamplerDeviation);
    DumpLine(out, "settings.dither").i(s.dither);
    DumpLine(out, "settings.buffersMask").i(s.buffersMask);
    DumpLine(out, "settings.ditherAmplitude").f(s.ditherAmplitude);
    DumpLine(out, "settings.pixelFilter").i(s.pixelFilter).f(s.pixelFilterParameter);
    DumpLine(out, "settings.mipMap").f(s.mipMapLevelShift).i(s.mipMapMaxSamples);

    const LightsSettings& l = s.lights;
    DumpLine(out, "lightOptions.rectangleQuality")
        .i(l.rectangleQuality.minRecursionLevel)
        .i(l.rectangleQuality.maxRecursionLevel)
        .f(l.rectangleQuality.errorTolerance)
        .i(l.rectangleQuality.borderTestRecursionLevel);
    DumpLine(out, "lightOptions.lineQuality")
        .i(l.lineQuality.minRecursionLevel)
        .i(l.lineQuality.maxRecursionLevel)
        .f(l.lineQuality.errorTolerance);
    DumpLine(out, "lightOptions.lemQuality").i(l.lemQuality.minSamples).i(l.lemQuality.maxSamples).f(l.lemQuality.deviation);
    DumpLine(out, "lightOptions.presample")
        .i(l.presample.value)
        .f(l.presample.powerMax)
        .f(l.presample.dynamicMax)
        .i(l.presample.minGridSize);

    const FinalGatherSettings& g = s.finalGather;
    DumpLine(out, "finalGather.gradients").f(g.gradientMaxDistance).f(g.irrSpatialDens);
    DumpLine(out, "finalGather.gradients2").f(g.gradientMinDistance).f(g.irrBrightdens);
    DumpLine(out, "finalGather.gradients3").f(g.irrMinWeight).f(g.irrAngleDens);
    DumpLine(out, "finalGather.gradients4").f(g.gradientBackgroundHitDistance).f(g.irrNormalDist);
    DumpLine(out, "finalGather.gradReload").on(g.gradReload);
    DumpLine(out, "finalGather.gradSidethreshold").f(g.gradSidethreshold);
    DumpLine(out, "finalGather.gradientsNeighbour").f(g.gradientsNeighbour);
    DumpLine(out, "finalGather.gradientsFlags").i(g.gradientsFlags);
    DumpLine(out, "finalGather.irradianceBlur").f(g.irradianceBlurOnline).f(g.irradianceBlurOffline);
    DumpLine(out, "finalGather.irradianceBlurGamma").f(g.irradianceBlurGamma);
    DumpLine(out, "finalGather.irrMissingBlur").f(g.irrMissingBlur);
    DumpLine(out, "finalGather.showSamples")
        .on(g.showFinalGatherSamples)
        .f(g.finalGatherSampleColor[0])
        .f(g.finalGatherSampleColor[1])
        .f(g.finalGatherSampleColor[2]);
    DumpLine(out, "finalGather.showCornerSamples").on(g.showFinalGatherCornerSamples);
    DumpLine(out, "finalGather.raysNMultiplier").i(g.globalRayAvgN);
    DumpLine(out, "finalGather.pixels")
        .f(g.pixelMultiplier)
        .f(g.aaMultiplier)
        .i(g.aaMultiplies)
        .f(g.boxPixelsScale)
        .f(g.maxAniso);
    DumpLine(out, "finalGather.rays").i(g.rays.minSamples).i(g.rays.maxSamples).f(g.rays.deviation);
    DumpLine(out, "finalGather.raysPresampled")
        .i(g.raysPresampled.minSamples)
        .i(g.raysPresampled.maxSamples)
        .f(g.raysPresampled.deviation);
    DumpLine(out, "finalGather.presample")
        .i(g.presample.value)
        .f(g.presample.powerMax)
        .f(g.presample.dynamicMax)
        .i(g.presample.minGridSize);
    DumpLine(out, "finalGather.pmCorner").f(g.pmCornerDistance).i(g.finalGatherCornerSamples);
    DumpLine(out, "finalGather.scale").i(g.scaleMode).f(g.scaleFactor);
    DumpLine(out, "finalGather.prerender").f(g.prerender[0]).f(g.prerender[1]).f(g.prerender[2]);

    const PhotonMapRecord& p = s.photonMap;
    // The photon number is a double and needs d(); f() would first narrow it to a float and could
    // lose digits of a large count.
    DumpLine(out, "photonMap.causticsBuild").d(p.causticsBuild.photons).f(p.causticsBuild.extraSamples);
    // The build mode comes first on this line, so its columns are shifted by one against the
    // caustics line above.
    DumpLine(out, "photonMap.globalBuild").i(p.globalBuildMode).d(p.globalBuild.photons).f(p.globalBuild.extraSamples);
    dumpFilter(out, "photonMap.causticsSearch", p.causticsSearch);
    dumpFilter(out, "photonMap.globalSearch", p.globalSearch);
    dumpFilter(out, "photonMap.precachedSearch", p.precachedSearch);
    DumpLine(out, "photonMap.photonNormal").f(p.photonNormalDist);
    DumpLine(out, "photonMap.removeUnused").on(p.removePhotonMapsUsedForInitOnly);
    DumpLine(out, "photonMap.precachedBuild").i(p.precacheEvery).f(p.precacheMinDistToFilterSizeRatio);
    DumpLine(out, "photonMap.receivedMinHitRatio").f(p.receivedMinHitRatio);
    DumpLine(out, "photonMap.smoothPrecacheScale").f(p.smoothPrecacheScale);
    DumpLine(out, "photonMap.globalMultiplier").f(p.globalMultiplier);
    DumpLine(out, "photonMap.causticsMultiplier").f(p.causticsMultiplier);
    DumpLine(out, "photonMap.precacheLimitdr").f(p.precacheLimitdr);
    DumpLine(out, "photonMap.precachedBlur").f(p.precachedBlur);
    DumpLine(out, "photonMap.precachedCorner").f(p.precachedCorner);
    DumpLine(out, "photonMap.causticsRrValue").f(p.causticsRrValue);
    DumpLine(out, "photonMap.lmAnim").on(p.lmAnim);
    DumpLine(out, "photonMap.showPreview").on(p.showPhotonPreview);
    DumpLine(out, "photonMap.kdBalance").i(p.kdBalanceMaxPhotons).f(p.kdBalanceBadSplitTolerance);
    DumpLine(out, "photonMap.kdOptimize").on(p.kdOptimize);
    dumpAuto(out, "autoPhoton.global", p.autoGlobal);
    dumpAuto(out, "autoPhoton.caustics", p.autoCaustics);
    DumpLine(out, "autoPhoton.gScaleCaustics").f(p.gScaleCaustics).f(p.causticsFromAutoGlobalScale);
    DumpLine(out, "autoPhoton.gScalePrecached").f(p.gScalePrecached).f(p.precachedFromAutoGlobalScale);
}

// Returns the depth to use and leaves the settings alone, so the caller must work with the result.
// Only the upper end is limited: zero and negative requests come back unchanged. The log may be
// null, in which case the depth is lowered silently.
int32_t usableRecurse(int32_t requested, PGTextStream* log)
{
    if (requested <= renderMaxRecurse) return requested;
    if (log)
        log->print("**! Ray recursion depth ").printInt32(requested)
            .print(" is deeper than a render thread's stack holds; ").printInt32(renderMaxRecurse)
            .print(" is used").endl(1);
    return renderMaxRecurse;
}

namespace {
// Lowers the caller's count in place and reports the old value before overwriting it. A count
// equal to the limit passes without a message, and there is no lower bound.
void capCount(int32_t& count, int32_t limit, PGTextStream* log)
{
    if (count <= limit) return;
    if (log)
        log->print("**! Image sampler count ").printInt32(count).print(" is more than a pixel can use; ")
            .printInt32(limit).print(" is used").endl(1);
    count = limit;
}
}  // namespace

// What the two counts mean depends on the sampler, so the limit does too. Calling it again changes
// nothing and logs nothing, because the counts are then within their limits.
void capSamplerCounts(RenderSettings& s, PGTextStream* log)
{
    switch (s.imageSampler) {
    case 1: case 3: case 101: case 105:  // grids: the count is the side
        // The number of samples grows with the square of the side, which is why a grid has its own
        // limit. The maximum count is left as it is for these samplers.
        capCount(s.imageSamplerMinSamples, maxGridSide, log);
        break;
    case 2: case 102:  // adaptive: minimum and maximum samples
        capCount(s.imageSamplerMinSamples, maxPixelSamples, log);
        capCount(s.imageSamplerMaxSamples, maxPixelSamples, log);
        break;
    case 103: case 104:
        capCount(s.imageSamplerMinSamples, maxPixelSamples, log);
        break;
    case 106:  // subframes times time steps
        // Must come first, because the limit of the second count is computed from the capped first
        // one.
        capCount(s.imageSamplerMinSamples, maxPixelSamples, log);
        // Rounding the quotient down keeps the product of both counts within maxPixelSamples: with
        // 10 as the first count, the second may reach a tenth of it. Raising the divisor to at
        // least 1 avoids dividing by zero or by a negative count.
        capCount(s.imageSamplerMaxSamples, maxPixelSamples / std::max(1, s.imageSamplerMinSamples), log);
        break;
    // Other samplers, among them the default 0, keep their counts unchanged.
    default:
        break;
    }
}
