// Direct light at a hit over the trace state's light list, weighted by the
// diffuse lobe. These context operations live with the lobes they need.
#include "shading/surfaces/surface.h"

void RayContext::directDiffuse(Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    l_w_diffuse lobe;
    sumLights(lobe, colour);
}

void RayContext::addDirectLight(Vec3f& colour, uint32_t surfaceFlags)
{
    if (!(surfaceFlags & SF_DIRECT_LIGHTS)) return;
    const uint32_t saved = flags;
    flags |= surfaceFlags & SF_DIRECT_LIGHT_CONTEXT;
    l_w_diffuse lobe;
    sumLights(lobe, colour);
    flags = saved;
    // The caustics estimate (surface flag 0x200000) joins here once photon maps exist.
}
