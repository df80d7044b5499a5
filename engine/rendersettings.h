// The render settings record: one per engine instance (or the parent's when
// shared), made by the instance's reset with every default below, changed by
// the settings commands by keyword and read by the render pipeline.
//
// Conventions:
// - Field names follow the keywords and argument names of the settings
//   commands; comments name the keyword where it differs.
// - A new record holds the documented defaults; every value that no keyword
//   names starts at 0, except the one photon-map value noted below.
// - The record owns its two texts and embeds its light settings object,
//   which is counted but never released through its count.
// - Nothing here locks: one thread edits the settings at a time.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/gisettings.h"
#include "core/strings.h"
#include "image/imageio.h"

class PGTextStream;

// The light settings ("lightOptions").
class LightsSettings : public autoobject {
public:
    LightsSettings();

    struct {
        int32_t minRecursionLevel, maxRecursionLevel;
        float errorTolerance;
        int32_t borderTestRecursionLevel;
    } rectangleQuality;
    struct {
        int32_t minRecursionLevel, maxRecursionLevel;
        float errorTolerance;
    } lineQuality;
    SampleCountSettings lemQuality;
    PresampleSettings presample;
};

struct RenderSettings {
    RenderSettings();
    ~RenderSettings();
    RenderSettings(const RenderSettings&) = delete;
    RenderSettings& operator=(const RenderSettings&) = delete;

    // Writes every default (the texts emptied).
    void setDefaults();

    int32_t bitmapPixelCompression[4];  // "hdr", "color", "alpha", "halfSizeSteps"
    int32_t nrgIterations;              // "energetic"
    int32_t recurse;
    float maxRayColor[4];
    uint8_t renderMode;                 // id in "renderModes"; 0 none chosen
    int64_t renderModeCount;
    int32_t renderModeValue;
    float outsideSize;
    int32_t recursionMaxacrays;         // "aRecurse"
    int32_t sssSamplesPerLeaf;          // "sssOct"
    int32_t sssMaxRecLevel;
    float sssErr[4];
    int32_t undersample;                // "underSample": 2^undersampleLevel
    float aWeight;
    uint8_t imageSamplerMultiPass;
    uint32_t subframeRecomputeFlags;    // 1 caustics, 2 global, 4 FG, 8 volume, 16 SSS
    int32_t vrPrerender;
    float instanceOctreeWeight;
    uint8_t undersamplePrerender;
    int32_t pixelBufOrder;              // each of these three at least 1
    int32_t miscBufOrder;
    int32_t threadMinSplit;
    uint8_t semaphoreFileTryDelete;
    uint8_t lightRaysShadowCheck;
    int32_t instanceRecurse;
    OwnedString outputTo;               // output file name template
    ImageFormat outputFormat;
    OwnedString renderInfo;             // text of the image's bottom bar
    float renderInfoPercent;            // "renderInfoSize"
    int32_t renderInfoBorder;
    int32_t imageSampler;               // sampler code
    int32_t imageSamplerMinSamples;
    int32_t imageSamplerMaxSamples;
    float imageSamplerDeviation;
    int32_t dither;                     // id in "dither" less 1
    uint32_t buffersMask;
    float ditherAmplitude;              // at least 1e-7
    int32_t pixelFilter;                // id in "pixelFilter"
    float pixelFilterParameter;
    float mipMapLevelShift;             // "mipMap"
    int32_t mipMapMaxSamples;
    // The mesh-to-object-set transformation block, copied whole into mesh options.
    uint32_t meshTransform[19];

    LightsSettings lights;
    FinalGatherSettings finalGather;
    PhotonMapRecord photonMap;
};

// The deepest ray recursion a render allows: what a render worker's stack
// (64 MiB, 16 MiB in a 32-bit build) holds at 4 KiB a level, eight times
// what a level of mirror-to-mirror recursion takes in a release build. A
// thread whose frames are larger (another kind of surface, a sanitizer's
// build, a host's own thread) is kept off its stack's end by the trace
// state's stack check.
constexpr int32_t renderMaxRecurse = sizeof(void*) >= 8 ? 16384 : 4096;
// "recurse" as a render can use it: above renderMaxRecurse it is capped, and
// the log (when given) gets a "**! " line saying so.
int32_t usableRecurse(int32_t requested, PGTextStream* log);

// The most samples an image sampler takes for one pixel, and the longest
// side of a grid sampler's n x n grid. Beyond them a render would trace for
// days at one pixel and gain nothing an image position resolves.
constexpr int32_t maxPixelSamples = 65536;
constexpr int32_t maxGridSide = 256;
// The image sampler's counts ("imageSampler") made usable for its mode: each
// count above its limit is lowered to it, with a "**! " line in the log
// (when given).
void capSamplerCounts(RenderSettings& settings, PGTextStream* log);

// The largest float, stored where a setting asks for "no limit".
constexpr float renderSettingsLargestFloat = giSettingsLargestFloat;

// Whether the photon-map sampling optimisation may run: the presampled
// final-gather minimum above 0 and both presample maxima above 0.
bool presampleSettingsValid(const RenderSettings& settings);
// The global build record with flag bit 1 (value 2), else the caustics one.
PhotonBuildSettings& photonBuildRecord(PhotonMapRecord& settings, uint32_t flags);
// The irradiance cache's scale by the final-gather scale mode.
float finalGatherScale(const FinalGatherSettings& settings, float globalValue, float precachedValue);
// "photonSamples" s: |s| up to 1 scales the photon count, a larger one (NaN
// included) becomes the extra samples |s| - 1.
void applyPhotonSamples(PhotonBuildSettings& build, float samples);

// The nine final-gather sampling values handed to meshes and lights.
struct MeshSamplingOptions {
    SampleCountSettings rays;
    SampleCountSettings raysPresampled;
    float gradientBackgroundHitDistance;
    float gradSidethreshold;
    int32_t globalRayAvgN;
};
void initMeshOptions(MeshSamplingOptions& options, const RenderSettings& settings);

// Photon and corner values: the caustics Russian-roulette value, the
// photon-map subdivision value and the corner sample count (-1 when corner
// samples are shown).
struct SubdivisionOptions {
    float causticsRrValue;
    float subdivisionValue;
    int32_t cornerSamples;
};
void initSubdivisionOptions(SubdivisionOptions& options, const RenderSettings& settings);

// Buffer order level for x pixels on n threads: log2(x / (n * threadMinSplit)),
// truncated, at least 1, at most pixelBufOrder (levelForSizeAlt: miscBufOrder).
int32_t levelForSize(const RenderSettings& settings, int32_t threads, double pixels);
int32_t levelForSizeAlt(const RenderSettings& settings, int32_t threads, double pixels);

// Writes every value as "<list>.<keyword> = <values>", one line each.
void dumpRenderSettings(PGTextStream& out, const RenderSettings& settings);
