// Search filters and photon settings of the photon maps.
//
// A filter describes the growing-radius search of one map: start at
// minFilterSize, grow by the growth factor until minPhotons are inside or
// maxFilterSize is reached. A maxFilterSize of 0 or less (or a growth of 1 or
// less) makes the filter a fixed radius of minFilterSize.
#pragma once

#include <cstdint>

struct PhotonDensityStats;
struct PhotonMapSettings;

constexpr float kPhotonFloatMax = 3.4028235e38f;

// Filter flag bit 0: every photon found is tested for visibility from the query.
constexpr uint32_t kPhotonFilterRaytraced = 1;

struct PhotonFilterSettings {
    float minFilterSize = 0;
    uint32_t flags = 0;
    float maxFilterSize = 0;
    float growth = 0;
    float giveUpRadius = 0;
    float jitter = -0.75f;
    int32_t minPhotons = 100;

    // Growth from a step count: (max / min)^(1 / steps) for steps > 1; a growth
    // below 1 makes the filter fixed-radius (growth and maxFilterSize 0).
    void setSteps(float steps);
    // The start-radius jitter follows the growth: (growth - 1) x 0.75.
    void updateJitter() { jitter = (growth - 1.0f) * 0.75f; }
    // out = this with the radii times sqrt(c) and minPhotons times c; answers sqrt(c).
    float scaled(float c, PhotonFilterSettings& out) const;
    // Sets the filter from sorted density samples (automatic sizing).
    static void fromSamples(PhotonFilterSettings& filter, int32_t wanted, const PhotonDensityStats& samples,
                            const PhotonMapSettings& autos, bool withGiveUp);
};

// Automatic filter sizing of one map family ("autophotons").
struct PhotonMapSettings {
    float minFilterBound;
    uint32_t samples;  // 0: no automatic sizing
    float maxFilterBound;
    float relativeStep;
    float giveUpSearchIfZeroFound;
    float reSize;
};

// A radius-only filter of the precomputed maps.
struct PhotonRadiusFilter {
    float radius = 0;
    uint32_t flags = 0;
};

// How many photons a map family traces: a negative count counts photons
// received by the maps instead of emitted ones; the refinement multiplier
// sizes the second pass; the power multiplier scales the finished maps.
struct PhotonCountRecord {
    double count = 1000000.0;
    float refine = 0;
    float power = 1.0f;
};

// The photon part of the render settings.
struct PhotonSettings {
    PhotonFilterSettings causticsFilter;
    PhotonMapSettings causticsAuto{0.1f, 100, 0.9f, 10.0f, 0.1f, 1.0f};
    PhotonCountRecord causticCount;
    float rr = 0.5f;
    float causticsFromGlobal = 0;
    float causticsFromAutoGlobalScale = 1.0f;
    PhotonFilterSettings globalFilter;
    PhotonMapSettings globalAuto{0.5f, 100, 0.5f, 1.0f, 0.5f, 1.0f};
    PhotonCountRecord globalCount;
    PhotonRadiusFilter precachedFilter;
    float precachedFromGlobal = 0.5f;
    float precachedFromAutoGlobalScale = 1.0f;
    int32_t precacheEvery = 1;
    float precacheMinDistToFilterSizeRatio = 0.9f;
    float cornerAvoidance = 0.25f;
    int32_t blurLevel = 0;
    float dynamicRangeLimit = 0;
    float smoothness = 1.2f;
    float cameraRayWeight = 0.01f;
    float minimalHitRatio = 0.01f;
    float photonNormalDist = 3.0f;
    float kdBalanceBadSplitTolerance = 0.1f;
    uint64_t kdBalanceMaxPhotons = 100000;
    uint8_t kdStorageMode = 1;
    bool showPhotonPreview = true;
    int32_t cameraTracingMode = 0;
    bool removePhotonMapsUsedForInitOnly = false;
};

// The settings a holder without a settings block reads.
const PhotonSettings& defaultPhotonSettings();
