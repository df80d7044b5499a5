// Direct light at a hit over the trace state's light list, weighted by the
// diffuse lobe. These context operations live with the lobes they need.
#include "shading/surfaces/surface.h"
#include "shading/surfaces/surfaces_emit.h"

namespace {

// The context's flags back as they were, also when a light's call unwinds.
class FlagsRestore {
public:
    explicit FlagsRestore(RayContext& rc) : rc_(rc), flags_(rc.flags) {}
    ~FlagsRestore() { rc_.flags = flags_; }
    FlagsRestore(const FlagsRestore&) = delete;
    FlagsRestore& operator=(const FlagsRestore&) = delete;

private:
    RayContext& rc_;
    uint32_t flags_;
};

}  // namespace

void RayContext::directDiffuse(Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    // A ray that sampled the lights where it started (a glossy reflection)
    // carries the lobe-weighting flag; this diffuse sum samples no lobe of
    // its own, so its lights take their full share.
    FlagsRestore restore(*this);
    flags &= ~uint32_t(RC_LIGHT_SAMPLED);
    l_w_diffuse lobe;
    sumLights(lobe, colour);
}

void RayContext::directLight(Vec3f& lights, Vec3f& caustics, uint32_t surfaceFlags)
{
    if (surfaceFlags & SF_DIRECT_LIGHTS) {
        FlagsRestore restore(*this);
        flags |= surfaceFlags & SF_DIRECT_LIGHT_CONTEXT;
        directDiffuse(lights);
    }
    // The surface receives caustics: the scene's caustics photon map adds
    // its irradiance estimate (nothing without a map or its lookup).
    if ((surfaceFlags & SF_CAUSTICS) && causticsPhotons.irradiance)
        causticsPhotons.irradiance(*this, caustics);
}

void RayContext::addDirectLight(Vec3f& colour, uint32_t surfaceFlags)
{
    Vec3f local{0, 0, 0};
    directLight(local, local, surfaceFlags);
    colour += local;
}
