// The final-gathering and photon-map settings records: plain values that
// the render settings hold (the settings commands write them by keyword)
// and the irradiance cache, the gatherers and the photon passes read. They
// sit in the base library so that the engine and the GI library share them.
//
// Field names follow the keywords and argument names of the "finalGather"
// and "photonMap" commands; comments name the keyword where it differs.
#pragma once

#include <cstdint>

// The largest float, stored where a setting asks for "no limit".
constexpr float giSettingsLargestFloat = 3.40282347e38f;

// A minimum and maximum sample count with a deviation term.
struct SampleCountSettings {
    int32_t minSamples;
    int32_t maxSamples;
    float deviation;
};

// "presample": of "lightOptions" and, as a record of its own, of "finalGather".
struct PresampleSettings {
    int32_t value;
    float powerMax;
    float dynamicMax;
    int32_t minGridSize;
};

// Final-gather settings ("finalGather"), as the commands set them and the
// irradiance cache and the gatherers read them.
struct FinalGatherSettings {
    float gradientMaxDistance = 100.0f;   // "gradients" (0 is stored as the largest float)
    float irrSpatialDens = 0.1f;
    float gradientMinDistance = 0.0f;     // "gradients2"
    float irrBrightdens = 0.0f;
    float irrMinWeight = 0.5f;            // "gradients3"
    float irrAngleDens = 0.2f;
    float gradientBackgroundHitDistance = giSettingsLargestFloat;  // "gradients4"
    float irrNormalDist = 3.0f;
    uint8_t gradReload = 1;
    float gradSidethreshold = 0.0f;
    float gradientsNeighbour = 0.5f;
    int32_t gradientsFlags = 7;           // 1 gradients, 2 compute in ordinary passes, 4 in 0x20 passes,
                                          // 8 single-threaded
    float irradianceBlurOnline = 1.0f;    // "irradianceBlur", each at least 1
    float irradianceBlurOffline = 1.0f;
    float irradianceBlurGamma = 0.0f;
    float irrMissingBlur = 0.9f;
    uint8_t showFinalGatherSamples = 0;        // "showSamples"
    uint8_t showFinalGatherCornerSamples = 0;  // "showCornerSamples"
    float finalGatherSampleColor[3] = {1.0f, 0.0f, 0.0f};
    int32_t globalRayAvgN = 1;            // "raysNMultiplier"
    float pixelMultiplier = 1.0f;         // "pixels"
    float aaMultiplier = 2.0f;
    int32_t aaMultiplies = 2;             // a negative value is stored as 0
    float boxPixelsScale = 3.4641016f;
    float maxAniso = 16.0f;
    SampleCountSettings rays{100, 100, 0.0f};
    SampleCountSettings raysPresampled{0, 0, 0.0f};
    PresampleSettings presample{0, 0.3f, 0.03f, 7};
    float pmCornerDistance = 0.0f;        // "pmCorner"
    int32_t finalGatherCornerSamples = 0;
    int32_t scaleMode = 0;                // 0 "scale", 1 "scaleRelativeToGlobalPm", 2 "scaleRelativeToPrecachedPm"
    float scaleFactor = 1.0f;
    float prerender[3] = {0.0f, 0.0f, 0.0f};  // "prerender": float, integer, float
    int32_t prerenderCount = 0;
};

// A photon build: the photon count, then the extra samples.
struct PhotonBuildSettings {
    double photons;
    float extraSamples;
};

// A photon search filter as the render settings keep it (the photon maps
// start their working filters from it).
struct PhotonSearchRecord {
    enum : uint32_t { raytracedFiltering = 1u };
    float minFilterSize;
    uint32_t flags;
    float maxFilterSize;
    float stepRatio;   // (max / min)^(1 / steps) with more than one step, else 0
    float giveUpSearchIfZeroFound;
    float derived;     // (stepRatio - 1) * 0.75
    int32_t minPhotons;
};

// An autophoton record ("autoPhoton").
struct AutoPhotonSettings {
    float minFilterBound;
    int32_t samples;
    float maxFilterBound;
    float relativeStep;
    float giveUpSearchIfZeroFound;
    float reSize;
};

// Photon-map settings ("photonMap", "autoPhoton"): the render settings hold
// them and the photon maps read them; a record as constructed holds the
// defaults.
struct PhotonMapRecord {
    PhotonBuildSettings causticsBuild{1000000.0, 0.0f};
    int32_t globalBuildMode = 0;   // 0 "globalBuild", 1 "...LightMap", 2 "...LightMapWithCaustics"
    PhotonBuildSettings globalBuild{1000000.0, 0.0f};
    PhotonSearchRecord causticsSearch{0.0f, 0u, 0.0f, 0.0f, 0.0f, 0.0f, 100};
    PhotonSearchRecord globalSearch{0.0f, 0u, 0.0f, 0.0f, 0.0f, 0.0f, 100};
    PhotonSearchRecord precachedSearch{0.0f, 0u, 0.0f, 0.0f, 0.0f, 0.0f, 0};
    float photonNormalDist = 3.0f;
    uint8_t removePhotonMapsUsedForInitOnly = 0;
    int32_t precacheEvery = 1;     // "precachedBuild"
    float precacheMinDistToFilterSizeRatio = 0.9f;
    float receivedMinHitRatio = 0.01f;
    float smoothPrecacheScale = 1.2f;
    float globalMultiplier = 1.0f;
    float causticsMultiplier = 1.0f;
    float precacheLimitdr = 0.0f;
    float precachedBlur = 0.0f;    // its integer part is the blur level
    float precachedCorner = 0.25f;
    float causticsRrValue = 0.5f;  // at most 1; not above 0 is stored as 0
    uint8_t lmAnim = 0;
    uint8_t showPhotonPreview = 1;
    int64_t kdBalanceMaxPhotons = 100000;  // 0 is stored as -1 (no limit)
    float kdBalanceBadSplitTolerance = 0.1f;
    uint8_t kdOptimize = 1;
    AutoPhotonSettings autoGlobal{0.5f, 100, 0.5f, 1.0f, 0.5f, 1.0f};
    AutoPhotonSettings autoCaustics{0.1f, 100, 0.9f, 10.0f, 0.1f, 1.0f};
    float gScaleCaustics = 0.0f;
    float causticsFromAutoGlobalScale = 1.0f;
    float gScalePrecached = 0.5f;
    float precachedFromAutoGlobalScale = 1.0f;
    // The photon-map value handed on second by initSubdivisionOptions; no
    // keyword sets it.
    float subdivisionValue = 0.01f;
    // No keyword sets these two: the weight of a camera-traced photon ray and
    // the photon trees' storage mode.
    float cameraRayWeight = 0.01f;
    uint8_t kdStorageMode = 1;
};
