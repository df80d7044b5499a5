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

// The state a scene owns, made on first use (null without memory); freed
// with the scene, or earlier by giForgetScene.
//
// The freeing rule: what a render's workers read of this state (the
// irradiance cache's nodes and records, its cell grids, the photon maps) is
// freed, emptied, rebuilt or rescaled only while no worker of the scene runs.
// - A render frees it between its own passes, when their workers have
//   joined (giResetForFrame before a frame).
// - Everything else (the commands, typed while the preview's workers or a
//   render on a previewer thread may run) frees it only through the calls
//   below, each of which first stops the scene's previewer and waits for it:
//   its preview workers leave, and a render on a previewer thread is asked to
//   stop and its thread is waited for, as any change of the scene stops such
//   a render. Only then is anything freed; the preview restarts when the
//   interpreter is idle. A call from the previewer's own thread (that render,
//   between its passes) has nothing to stop and frees at once.
// - A new call that frees or rebuilds any of it stops the previewer the
//   same way (giStopReaders) before its first write.
GiSceneState* giStateOf(const Scene& scene);
void giForgetScene(const Scene& scene);
// The state when one was made, read without waiting on the lock: for the
// render's workers (null: none yet).
GiSceneState* giStateIfMade(const Scene& scene);
// Installs the calls through which the surfaces reach the photon maps of the
// scene a ray is traced in (the caustics estimate, the deposit shading of
// the global photon pass); the engine's start installs them.
void giInstallPhotonLookups();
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
// The fingerprint of the scene that the energy grids hold the radiosity of
// (0: none; null without memory).
uint64_t* giEnergySolution(const Scene& scene);
// The scene's subsurface cache (null without memory).
SssCache* giSssCacheOf(const Scene& scene);
// The scene's irradiance cache as the prerender passes fill it: each pass is
// staged, so the records it adds do not depend on the thread count.
PrerenderCache* giPrerenderCacheOf(const Scene& scene);

// The freeing rule above: the scene's previewer stopped and waited for.
void giStopReaders(const Scene& scene);
// The scene's irradiance cache emptied (when it has one) and its cell grids
// freed, as the final-gathering settings commands ask.
void giResetCache(const Scene& scene);
// A GI cache file filled the cache or photon maps: frames keep them.
void giNoteCacheLoaded(const Scene& scene);
// Before an animation frame: the irradiance cache, the photon maps and the
// subsurface samples an earlier frame made are dropped (what a GI cache file
// loaded stays), so the frame computes them as a process that starts with
// it does; the frame window carries the earlier frames over in their files.
void giResetForFrame(Scene& scene);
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
// The photon-guided sampling of the scene's lit surfaces with the current
// settings, when they ask for it and a precomputed map exists; 1 when it
// ran (groups already presampled are kept).
int32_t presampleSurfaces(Scene& scene);
// Finite-element radiosity and the subsurface cache (render/radiositypass.cpp).
int32_t femRadiosity(Scene& scene, RenderView* view);   // > 0 success
int32_t sssPrecompute(Scene& scene, RenderView* view);  // non-zero success
// The frame window at a render's initialisation (render/framewindowpass.cpp).
void frameWindow(Scene& scene, int32_t frame, RenderView* view);
// Every build writes the frame's file at the end of each frame and moves the
// window there.
// False when the frame's GI file could not be written.
bool frameEnd(Scene& scene, RenderView* view);
}  // namespace gipasses
