// Final-gathering render settings as the irradiance cache and the gatherers
// read them (kept apart from the photon maps' own settings records).
#include "engine/rendersettings.h"
#include "render/gipasses.h"
#include "render/scene.h"

// Flattens a scene's render settings into one value record, so that its users need not read the
// settings records themselves. The final-gathering half fills the irradiance values and the
// gatherer block, and the photon half then fills the photon values through two small converters.
// Nearly everything is copied as it stands; the exceptions are a few sentinels, clamps and flags
// turned into bools. The caller must check the result, since a scene without settings gives false.
bool giValuesFromScene(const Scene& scene, GiRenderValues& out)
{
    const RenderSettings* rs = scene.settings();
    // Leaves before the first write, so on false the caller's record still holds whatever it held
    // before.
    if (!rs) return false;
    const FinalGatherSettings& f = rs->finalGather;
    IrradianceSettings& o = out.irradiance;
    o.gradientBackgroundHitDistance = f.gradientBackgroundHitDistance;
    o.gradientMaxDistance = f.gradientMaxDistance;
    o.gradientMinDistance = f.gradientMinDistance;
    o.pmCornerDistance = f.pmCornerDistance;
    for (int k = 0; k < 3; ++k) o.finalGatherSampleColor[k] = f.finalGatherSampleColor[k];
    o.scaleFactor = f.scaleFactor;
    o.scaleMode = f.scaleMode;
    o.finalGatherCornerSamples = f.finalGatherCornerSamples;
    o.irr_spatial_dens = f.irrSpatialDens;
    o.irr_min_weight = f.irrMinWeight;
    o.irr_angle_dens = f.irrAngleDens;
    o.irr_brightdens = f.irrBrightdens;
    o.gradSidethreshold = f.gradSidethreshold;
    o.irr_normal_dist = f.irrNormalDist;
    o.blurOnline = f.irradianceBlurOnline;
    o.blurOffline = f.irradianceBlurOffline;
    o.irrMissingBlur = f.irrMissingBlur;
    o.irradianceBlurGamma = f.irradianceBlurGamma;
    o.pixel_multiplier = f.pixelMultiplier;
    o.aa_multiplier = f.aaMultiplier;
    o.aa_multiplies = f.aaMultiplies;
    o.box_pixels_scale = f.boxPixelsScale;
    o.max_aniso = f.maxAniso;
    o.gradientsNeighbour = f.gradientsNeighbour;
    o.gradientsFlags = f.gradientsFlags;
    o.showSamples = f.showFinalGatherSamples;
    o.showCornerSamples = f.showFinalGatherCornerSamples;
    o.gradReload = f.gradReload;
    FgSettingsBlock& b = out.block;
    b.hemisphere = FgSampling{f.rays.minSamples, f.rays.maxSamples, f.rays.deviation};
    // This distance and the side threshold below also went into the irradiance values above; both
    // copies must keep coming from the same fields, or the two would disagree.
    b.gradientBackgroundHitDistance = f.gradientBackgroundHitDistance;
    b.gradSidethreshold = f.gradSidethreshold;
    b.raysPerCell = f.globalRayAvgN;
    // Showing the corner samples replaces the count by -1 here only: with 6 samples and the
    // display on, this is -1 while the irradiance values keep 6.
    out.cornerSamples = f.showFinalGatherCornerSamples ? -1 : f.finalGatherCornerSamples;

    const PhotonMapRecord& m = rs->photonMap;
    GiPhotonValues& v = out.photons;
    // The values are matched by position, so their order must follow the member order of
    // GiFilterValues. The parameter o hides the irradiance reference of the same name.
    auto filter = [](GiFilterValues& o, const PhotonSearchRecord& i) {
        o = GiFilterValues{i.minFilterSize, i.maxFilterSize, i.stepRatio, i.giveUpSearchIfZeroFound, i.derived, i.flags,
                           i.minPhotons};
    };
    auto autos = [](GiAutoValues& o, const AutoPhotonSettings& i) {
        // A negative sample count becomes 0 before the unsigned cast; -5 would otherwise turn into
        // 4294967291.
        o = GiAutoValues{i.minFilterBound, i.maxFilterBound, i.relativeStep, i.giveUpSearchIfZeroFound, i.reSize,
                         uint32_t(i.samples > 0 ? i.samples : 0)};
    };
    v.causticPhotons = m.causticsBuild.photons;
    v.causticRefine = m.causticsBuild.extraSamples;
    v.causticPower = m.causticsMultiplier;
    v.globalPhotons = m.globalBuild.photons;
    v.globalRefine = m.globalBuild.extraSamples;
    v.globalPower = m.globalMultiplier;
    filter(v.caustics, m.causticsSearch);
    filter(v.global, m.globalSearch);
    autos(v.causticsAuto, m.autoCaustics);
    autos(v.globalAuto, m.autoGlobal);
    // Only the lower filter size and the flags of this search are passed on, unlike the caustics
    // and global searches, which go through the full converter.
    v.precachedRadius = m.precachedSearch.minFilterSize;
    v.precachedFlags = m.precachedSearch.flags;
    v.rr = m.causticsRrValue;
    v.causticsFromGlobal = m.gScaleCaustics;
    v.causticsFromAutoGlobalScale = m.causticsFromAutoGlobalScale;
    v.precachedFromGlobal = m.gScalePrecached;
    v.precachedFromAutoGlobalScale = m.precachedFromAutoGlobalScale;
    v.precacheEvery = m.precacheEvery;
    v.blurLevel = int32_t(m.precachedBlur);
    v.cameraTracingMode = m.globalBuildMode;
    v.precacheMinDistToFilterSizeRatio = m.precacheMinDistToFilterSizeRatio;
    v.cornerAvoidance = m.precachedCorner;
    v.dynamicRangeLimit = m.precacheLimitdr;
    v.smoothness = m.smoothPrecacheScale;
    v.minimalHitRatio = m.receivedMinHitRatio;
    v.photonNormalDist = m.photonNormalDist;
    v.kdBadSplitTolerance = m.kdBalanceBadSplitTolerance;
    // A negative limit becomes the largest 64-bit value, in effect no limit, while 0 stays 0.
    v.kdMaxPhotons = m.kdBalanceMaxPhotons < 0 ? ~uint64_t(0) : uint64_t(m.kdBalanceMaxPhotons);
    v.showPreview = m.showPhotonPreview != 0;
    v.removeUsedForInitOnly = m.removePhotonMapsUsedForInitOnly != 0;
    out.photonsRead = true;
    return true;
}
