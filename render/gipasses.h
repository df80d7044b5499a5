// The global-illumination entries of the render passes: the irradiance
// cache's initialisation, prerender and exit, with the cache, its cell grids
// and the GI surfaces' shared parts kept per render scene.
#pragma once

#include <cstdint>

#include "gi/finalgather.h"
#include "gi/illumtree.h"

class RenderView;
class Scene;
struct GiSceneState;
struct GiModelParts;

// What the render settings say of final gathering, in the cache's terms.
struct GiRenderValues {
    IrradianceSettings irradiance;
    FgSettingsBlock block;
    int32_t cornerSamples = 0;
};
// False when the scene has no settings (the values stay as they were).
bool giValuesFromScene(const Scene& scene, GiRenderValues& out);

// The state of a scene, made on first use; freed by giForgetScene.
GiSceneState* giStateOf(const Scene& scene);
void giForgetScene(const Scene& scene);
// The scene's irradiance cache and the parts its GI surfaces are built with
// (null without memory).
IllumTree* giTreeOf(const Scene& scene);
const GiModelParts* giPartsOf(const Scene& scene);

namespace gipasses {
int32_t gradientInit(Scene& scene);                          // 0 = success
int32_t photonsInit(Scene& scene, RenderView* view, void* animation, uint32_t flags);  // > 0 success
int32_t irradiancePrerender(Scene& scene, RenderView* view); // non-zero success
void exitPasses(Scene& scene, uint32_t subframeFlags, int32_t partial);
}  // namespace gipasses
