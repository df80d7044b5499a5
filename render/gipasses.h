// The global-illumination entries of the render passes: the irradiance
// cache's initialisation, prerender and exit, with the cache, its cell grids
// and the GI surfaces' shared parts kept per render scene.
#pragma once

#include <cstdint>

#include "gi/finalgather.h"
#include "gi/illumtree.h"

class PGTextStream;
class PrerenderCache;
class RenderView;
class Scene;
struct GiSceneState;
struct GiModelParts;
class GiDiffuseModels;
class SssCache;
class GiFrameWindow;

// A photon search filter and an automatic sizing record, as plain values
// (the render settings and the photon maps keep them in records of their own).
struct GiFilterValues {
    float minSize = 0, maxSize = 0, growth = 0, giveUp = 0, jitter = 0;
    uint32_t flags = 0;
    int32_t minPhotons = 0;
};
struct GiAutoValues {
    float minBound = 0, maxBound = 0, relativeStep = 0, giveUp = 0, reSize = 1;
    uint32_t samples = 0;
};
// The photon-map settings a render hands to the scene's maps.
struct GiPhotonValues {
    double causticPhotons = 0, globalPhotons = 0;
    float causticRefine = 0, globalRefine = 0, causticPower = 1, globalPower = 1;
    GiFilterValues caustics, global;
    GiAutoValues causticsAuto, globalAuto;
    float precachedRadius = 0;
    uint32_t precachedFlags = 0;
    float rr = 0.5f, causticsFromGlobal = 0, causticsFromAutoGlobalScale = 1, precachedFromGlobal = 0.5f,
          precachedFromAutoGlobalScale = 1;
    int32_t precacheEvery = 1, blurLevel = 0, cameraTracingMode = 0;
    float precacheMinDistToFilterSizeRatio = 0.9f, cornerAvoidance = 0.25f, dynamicRangeLimit = 0,
          smoothness = 1.2f, minimalHitRatio = 0.01f, photonNormalDist = 3, kdBadSplitTolerance = 0.1f;
    uint64_t kdMaxPhotons = 100000;
    bool showPreview = true, removeUsedForInitOnly = false;
};

// What the render settings say of final gathering and the photon maps.
struct GiRenderValues {
    IrradianceSettings irradiance;
    FgSettingsBlock block;
    int32_t cornerSamples = 0;
    GiPhotonValues photons;
    bool photonsRead = false;
};
// False when the scene has no settings (the values stay as they were).
bool giValuesFromScene(const Scene& scene, GiRenderValues& out);

// The state a scene owns, made on first use (null without memory); freed
// with the scene, or earlier by giForgetScene.
GiSceneState* giStateOf(const Scene& scene);
void giForgetScene(const Scene& scene);
// The scene's irradiance cache and the parts its GI surfaces are built with
// (null without memory).
IllumTree* giTreeOf(const Scene& scene);
const GiModelParts* giPartsOf(const Scene& scene);
// The same parts as the GI models a shader build of the scene uses (its
// diffuse settings' giModels).
const GiDiffuseModels* giModelsOf(const Scene& scene);
// The scene's frame window (null without memory).
GiFrameWindow* giFrameWindowOf(const Scene& scene);
// Whether the energy grids were loaded from a GI cache file since the last
// radiosity pass: sets the mark and answers the one it replaces.
bool giNoteEnergyLoaded(const Scene& scene, bool loaded);
// The scene's subsurface cache (null without memory).
SssCache* giSssCacheOf(const Scene& scene);
// The scene's irradiance cache as the prerender passes fill it: each pass is
// staged, so the records it adds do not depend on the thread count.
PrerenderCache* giPrerenderCacheOf(const Scene& scene);

// The scene's irradiance cache emptied (when it has one) and its cell grids
// freed, as the final-gathering settings commands ask.
void giResetCache(const Scene& scene);
void giFreeSampleMesh(const Scene& scene);
// The photon maps of the scene: the clearing command's mask (1 caustics, 2
// global, 4 precached, 16 volume) and the statistics.
void giClearPhotonMaps(const Scene& scene, uint32_t mask);
void giPrintPhotonStats(const Scene& scene, PGTextStream& out);
// A new power multiplier over the old one: the caustics map, or the global,
// global-indirect and both precomputed maps.
void giScalePhotonPower(const Scene& scene, bool caustics, float factor);

namespace gipasses {
int32_t gradientInit(Scene& scene);                          // 0 = success
int32_t photonsInit(Scene& scene, RenderView* view, void* animation, uint32_t flags);  // > 0 success
int32_t irradiancePrerender(Scene& scene, RenderView* view); // non-zero success
void exitPasses(Scene& scene, uint32_t subframeFlags, int32_t partial);
// Finite-element radiosity and the subsurface cache (render/radiositypass.cpp).
int32_t femRadiosity(Scene& scene, RenderView* view);   // > 0 success
int32_t sssPrecompute(Scene& scene, RenderView* view);  // non-zero success
// The frame window at a render's initialisation (render/framewindowpass.cpp).
void frameWindow(Scene& scene, int32_t frame, RenderView* view);
}  // namespace gipasses
