#include "render/renderpasses.h"

#include "render/gipasses.h"

// Stand-ins under the passes' own names until their libraries land: each
// does nothing and succeeds, so a scene without global illumination renders.
namespace standin {
int32_t gradientInit(Scene&) { return 0; }
void frameWindow(Scene&, int32_t, RenderView*) {}
int32_t photonsInit(Scene&, RenderView*, void*, uint32_t) { return 1; }
int32_t computeFemRadiosity(Scene&, RenderView*) { return 1; }
int32_t irradiancePrerender(Scene&, RenderView*) { return 1; }
int32_t sssPrecompute(Scene&, RenderView*) { return 1; }
void photonsFinal(Scene&) {}
int32_t prepareGeometry(Scene&, uint32_t) { return 1; }
void initLightCache(Scene&) {}
// No scene holder is attached yet: the scene holds no objects and no lights.
void countTotals(const Scene&, int64_t& objects, int64_t& lights) { objects = lights = 0; }
void exitPasses(Scene&, uint32_t, int32_t) {}
}  // namespace standin

RenderPasses RenderPasses::standIns()
{
    namespace d = standin;
    RenderPasses p{d::gradientInit,        d::frameWindow,   d::photonsInit,  d::computeFemRadiosity,
                   d::irradiancePrerender, d::sssPrecompute, d::photonsFinal, d::prepareGeometry,
                   d::initLightCache,      d::countTotals,   d::exitPasses};
    // The photon maps and the irradiance cache are here: the photon step,
    // the cache's initialisation, prerender and exit.
    p.photonsInit = gipasses::photonsInit;
    p.gradientInit = gipasses::gradientInit;
    p.irradiancePrerender = gipasses::irradiancePrerender;
    p.exitPasses = gipasses::exitPasses;
    return p;
}
