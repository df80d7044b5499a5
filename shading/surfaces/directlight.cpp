// Direct light at a hit over the trace state's light list, weighted by the
// diffuse lobe. These context operations live with the lobes they need.
#include "shading/surfaces/surface.h"
#include "shading/surfaces/surfaces_emit.h"

#include <cmath>

#include "shading/surfaces/diffusecreator.h"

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

// The innermost rough matte scope of this thread.
thread_local const RetroDiffuseScope* innermostRetro = nullptr;

// The rough matte rule (SurfaceRetroDiffuse) for one hit: the cosine times
// the two grazing factors of the light's and the view's directions.
class l_w_retro final : public WeightSampler {
public:
    explicit l_w_retro(float r) : roughness(r) {}
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override
    {
        const Vec3f& N = rc.workingNormal;
        const float cl = std::fmax(0.0f, dot(N, L));
        const float cv = std::fmin(1.0f, std::fabs(dot(N, rc.direction)));
        const float fl = grazing(cl), fv = grazing(cv);
        const float f90 = 0.5f + roughness * (1.0f - dot(L, rc.direction));
        const float f = cl * (1.0f + (f90 - 1.0f) * fl) * (1.0f + (f90 - 1.0f) * fv);
        out = Vec3f{f, f, f};
    }
    float density(const RayContext& rc, const Vec3f& L) override
    {
        return std::fmax(0.0f, dot(rc.workingNormal, L)) / kPi;
    }
    // Ambient lights light it as a diffuse.
    WeightSampler* diffuseLobe() override { return this; }

private:
    static float grazing(float c)
    {
        const float m = 1.0f - c, m2 = m * m;
        return m2 * m2 * m;
    }
    float roughness;
};

}  // namespace

RetroDiffuseScope::RetroDiffuseScope(const RayContext& rc, float roughness)
    : rc_(&rc), roughness_(roughness), outer_(innermostRetro)
{
    innermostRetro = this;
}

RetroDiffuseScope::~RetroDiffuseScope() { innermostRetro = outer_; }

float RetroDiffuseScope::roughnessOf(const RayContext& rc)
{
    for (const RetroDiffuseScope* s = innermostRetro; s; s = s->outer_)
        if (s->rc_ == &rc) return s->roughness_;
    return -1.0f;
}

void RayContext::directDiffuse(Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    // A ray that sampled the lights where it started (a glossy reflection)
    // carries the lobe-weighting flag; this diffuse sum samples no lobe of
    // its own, so its lights take their full share.
    FlagsRestore restore(*this);
    flags &= ~uint32_t(RC_LIGHT_SAMPLED);
    const float roughness = RetroDiffuseScope::roughnessOf(*this);
    if (roughness >= 0.0f) {
        l_w_retro lobe(roughness);
        sumLights(lobe, colour);
        return;
    }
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
