// The working search filters of the photon maps (the settings they start
// from are the render settings' photon record, core/gisettings.h).
//
// A filter describes the growing-radius search of one map: start at
// minFilterSize, grow by the growth factor until minPhotons are inside or
// maxFilterSize is reached. A maxFilterSize of 0 or less (or a growth of 1 or
// less) makes the filter a fixed radius of minFilterSize.
#pragma once

#include <cstdint>

#include "core/gisettings.h"

struct PhotonDensityStats;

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
                            const AutoPhotonSettings& autos, bool withGiveUp);
    // A working filter that starts from a search record of the settings.
    static PhotonFilterSettings from(const PhotonSearchRecord& r)
    {
        PhotonFilterSettings f;
        f.minFilterSize = r.minFilterSize;
        f.flags = r.flags;
        f.maxFilterSize = r.maxFilterSize;
        f.growth = r.stepRatio;
        f.giveUpRadius = r.giveUpSearchIfZeroFound;
        f.jitter = r.derived;
        f.minPhotons = r.minPhotons;
        return f;
    }
};

// A radius-only filter of the precomputed maps.
struct PhotonRadiusFilter {
    float radius = 0;
    uint32_t flags = 0;
};

// The settings a holder without a settings block reads: the record's defaults.
const PhotonMapRecord& defaultPhotonSettings();
