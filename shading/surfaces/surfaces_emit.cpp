// Luminous surfaces, the caustics-receiving diffuse surface and ambient occlusion.
#include "shading/surfaces/surfaces_emit.h"
#include "core/vecmath.h"

#include <cfloat>
#include <cmath>

#include "core/ranmar.h"
#include "geometry/shapeobject.h"
#include "raytrace/lights.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

std::atomic<EmitterLookup> emitterRecordLookup{nullptr};
CausticsPhotons causticsPhotons;

namespace {


Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

RanmarGenerator& generatorOf(RayContext& rc) { return rc.traceState->generator; }

}  // namespace

// ---------------------------------------------------------------------------
// Emission

void SurfaceLightEmission::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    // Black is the answer for each early return below, so the texture is read only once the hit is
    // known to show its emission.
    c = Vec3f{0, 0, 0};
    if ((rc.flags & RC_CAUSTIC_PATH) && !(flags & OnCausticPaths))
        return;
    if (rc.flags & RC_RECEIVER_REFRACTED)
        return;
    // A positive value means the ray travels along the geometric normal and so meets the back,
    // which emits only with TwoSided.
    const float nd = dot(rc.geometricNormal, rc.direction);
    if (!(flags & TwoSided) && nd > 0.0f)
        return;
    c = textureColourAt(emission, rc);
    const EmitterLookup lookup = emitterRecordLookup.load(std::memory_order_acquire);
    // With neither flag set, or no lookup installed, the full emission stands, as there is no
    // light sampler's share to weigh it against.
    if (!(rc.flags & (RC_LIGHT_SAMPLED | RC_GATHER)) || !lookup)
        return;
    EmitterRecord* record = lookup(rc.hitObject);
    if (!record)
        return;
    // A final-gather ray of a point whose direct light sums the lights: that
    // sum counts this emitter's light in full (as it counts the sun, whose
    // disc gather rays do not see either).
    if (rc.flags & RC_GATHER) {
        c = Vec3f{0, 0, 0};
        return;
    }
    // Balance heuristic between the direction sampler that made this ray and
    // the light sampler that could have picked this point.
    const float e = rc.carriedValue * std::fabs(nd) / (rc.t * rc.t);
    const float q = record->selectionWeight() * record->densityAt(rc);
    const float sum = e + q;
    const float f = sum > 0.0f ? e / sum : 0.0f;
    c = Vec3f{c.x * f, c.y * f, c.z * f};
}

void SurfaceLightEmission::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    out.reset(1.0f);
    Vec3f c;
    shadeColor(rc, c, extra);
    float* c0 = out.slot(0);
    float* c7 = out.slot(7);
    for (int k = 0; k < 3; ++k)
        c0[k] = c7[k] = c[k];
    out.setGeometry(sampleHitOf(rc));
}

// Scales the colour passed in rather than replacing it, so the caller must fill it beforehand.
void SurfaceLightEmission::emissionAt(RayContext& rc, void**, Vec3f& colour)
{
    // The point the light sampler chose is read through a fresh context: a
    // path starting on the emitter carries none of the asking ray's state.
    RayContext fresh = rc;
    fresh.weight = 1.0f;
    fresh.flags = RC_INITIAL_FLAGS;
    colour = mul(colour, textureColourAt(emission, fresh));
}

void SurfaceLightEmission::evaluate(p_ver& v)
{
    Rgba c{0, 0, 0, 0};
    emission->evaluate(c, v.position());
    v.colour = c.rgb();
}

// Cosine over pi is the density of cosineSample. TwoSided halves it because sampleNext then
// spreads its draws evenly over both sides: a cosine of 0.5 gives about 0.159, or 0.080 two-sided.
// The two methods must change together.
float SurfaceLightEmission::directionDensity(p_ver& v)
{
    const float w = std::fabs(dot(v.normal(), v.direction())) / kPi;
    return (flags & TwoSided) ? 0.5f * w : w;
}

float SurfaceLightEmission::sampleNext(p_ver& v)
{
    RanmarGenerator& g = v.ray.traceState->generator;
    Vec3f d;
    cosineSample(g, v.normal(), d);
    if ((flags & TwoSided) && g.next() > 0.5f)
        d = Vec3f{-d.x, -d.y, -d.z};
    // Stored first, since directionDensity takes the direction from the vertex and not as an
    // argument.
    v.ray.direction = d;
    return directionDensity(v);
}

// ---------------------------------------------------------------------------
// Diffuse with caustics

void SurfaceDiffuseShadedCaustics::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    c = Vec3f{0, 0, 0};
    if (rc.flags & RC_GLOBAL_PASS) {
        // Rays of the global photon pass gather and deposit; the photon maps
        // own that shading.
        if (causticsPhotons.depositShading)
            causticsPhotons.depositShading(rc, colour, flags, c);
        return;
    }
    // Indirect-only rays get black here, but a ray whose weight is not positive is still shaded.
    if ((rc.flags & RC_INDIRECT_ONLY) && rc.weight > 0.0f)
        return;
    Vec3f caustic{0, 0, 0}, light{0, 0, 0};
    if (causticsPhotons.irradiance)
        causticsPhotons.irradiance(rc, caustic);
    // The surface's light-context bits are lent to the ray for the direct-light sum alone.
    // Restoring them before the texture read keeps them from reaching later users of the same
    // context.
    const uint32_t saved = rc.flags;
    rc.flags |= flags & SF_DIRECT_LIGHT_CONTEXT;
    rc.directDiffuse(light);
    rc.flags = saved;
    c = mul(light + caustic, textureColourAt(colour, rc));
}

void SurfaceDiffuseShadedCaustics::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    out.reset(1.0f);
    // These defaults are what an indirect-only ray reports: white albedo, no light, and therefore
    // black in slot 0.
    Vec3f albedo{1, 1, 1}, direct{0, 0, 0}, caustic{0, 0, 0};
    if (!(rc.flags & RC_INDIRECT_ONLY)) {
        if (causticsPhotons.irradiance)
            causticsPhotons.irradiance(rc, caustic);
        const uint32_t saved = rc.flags;
        rc.flags |= flags & SF_DIRECT_LIGHT_CONTEXT;
        rc.directDiffuse(direct);
        rc.flags = saved;
        albedo = textureColourAt(colour, rc);
    }
    float* c0 = out.slot(0);
    float* c1 = out.slot(1);
    float* c2 = out.slot(2);
    float* c3 = out.slot(3);
    float* c4 = out.slot(4);
    for (int k = 0; k < 3; ++k) {
        c1[k] = albedo[k];
        c2[k] = direct[k];
        c3[k] = 0.0f;
        c4[k] = caustic[k];
        // Slot 0 is the sum of the light slots times the albedo, matching shadeColor: direct 0.6,
        // caustic 0.2 and albedo 0.5 give 0.4. Whoever adds a light slot must add it here too.
        c0[k] = (c2[k] + c3[k] + c4[k]) * c1[k];
    }
    out.setGeometry(sampleHitOf(rc));
}

void SurfaceDiffuseShadedCaustics::photonDeposit(RayContext& rc, const Vec3f& power)
{
    // Routed by the flag word (0x2: caustic paths into "Caustics") to the
    // maps the photon build bound to the trace state.
    rc.depositIfFrontFacing(power, flags);
}

// Continues a global photon by Russian roulette: it survives with probability p and its power is
// divided by p, which keeps the average energy right with fewer photons to trace.
void SurfaceDiffuseShadedCaustics::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (!(rc.flags & RC_GLOBAL_PASS) || !(dot(rc.geometricNormal, rc.direction) < 0.0f))
        return;
    const Vec3f c = textureColourAt(colour, rc);
    const float p = std::fmin(1.0f, importance(c));
    RanmarGenerator& g = generatorOf(rc);
    // A black colour gives p = 0 and ends here, so the division by p below is never by zero.
    if (!(g.next() < p))
        return;
    RayContextD child;
    initChildRay(child, rc, flags);
    Vec3f d;
    cosineSampleAboutAxis(g, rc.workingNormal, rc.direction, d);
    // The draw is about the working normal, which may lean away from the geometric one; a
    // direction that would go into the surface ends the photon.
    if (!(dot(d, rc.geometricNormal) > 0.0f))
        return;
    child.rc.direction = d;
    // After this bounce the photon no longer comes straight from a light.
    child.rc.flags &= ~uint32_t(RC_PHOTON_DIRECT);
    // The cosine-distributed direction already accounts for the diffuse cosine, leaving only
    // colour / p. With c and p both 0.25, one photon in four goes on at full power.
    child.rc.tracePhoton(Vec3f{power.x * c.x / p, power.y * c.y / p, power.z * c.z / p});
}

// SF_CAUSTICS is put back after the base call, so no mask can switch it off.
void SurfaceDiffuseShadedCaustics::setFlags(uint32_t mask, uint8_t mode)
{
    SurfaceFlagged::setFlags(mask, mode);
    flags |= SF_CAUSTICS;
}

// A missing texture counts as black, as does a mean that is not above zero.
bool SurfaceDiffuseShadedCaustics::isBlack() { return !(colour && colour->meanValue() > 0.0f); }

// ---------------------------------------------------------------------------
// Ambient occlusion

float SurfaceOcclusionMap::occlusion(RayContext& rc, float dmax, float k, bool clampToMax)
{
    RayContextD child;
    initChildRay(child, rc, flags);
    RanmarGenerator& g = generatorOf(rc);
    Mat3f frame;
    TangentFrame::fromNormal(frame, rc.workingNormal);
    AdaptiveSampleStats st;
    st.generator = &g;
    st.init(sampling, k * rc.weight, g.next(), false);
    double sum = 0.0;
    int32_t counted = 0;
    do {
        const float u1 = g.next(), u2 = g.next();
        // The square root makes directions cosine-distributed about the working normal: u1 = 0.25
        // gives a cosine of 0.5 and a sine of 0.866.
        const float cosT = std::sqrt(u1), sinT = std::sqrt(std::fmax(0.0f, 1.0f - u1));
        const float phi = 2.0f * kPi * u2;
        const Vec3f d = (sinT * std::cos(phi)) * frame.row(0) + (sinT * std::sin(phi)) * frame.row(1) +
                        cosT * frame.row(2);
        // A direction below the geometric surface traces no ray; it still enters the statistics as
        // zero and leaves the sum alone.
        float sample[3] = {0, 0, 0};
        if (dot(d, rc.geometricNormal) > 0.0f) {
            child.rc.direction = d;
            child.rc.weight = k * rc.weight;
            float dist = child.rc.traceDistance(dmax);
            // A miss counts as a hit at dmax. The negated test also catches a distance that is not
            // a number.
            if (clampToMax && !(dist < dmax))
                dist = dmax;
            // A zero distance adds nothing, where its reciprocal would make the sum infinite.
            const float inv = dist > 0.0f ? float(1.0 / double(dist)) : 0.0f;
            sum += inv;
            ++counted;
            sample[0] = sample[1] = sample[2] = inv;
        }
        st.accumulate(sample);
    } while (st.needsMore());
    // No direction above the surface: nothing can occlude it.
    if (counted == 0 || !(sum > 0.0))
        return clampToMax ? dmax : FLT_MAX;
    // Count over the sum of reciprocals, so near hits dominate: distances 1 and 3 give 2 / (4/3) =
    // 1.5, not 2.
    return float(double(st.count) / sum);
}

void SurfaceOcclusionMap::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    const float v = occlusion(rc, FLT_MAX, 1.0f, false);
    c = Vec3f{v, v, v};
}

void SurfaceOcclusionMapNormalized::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    // The mean of the colour scales the ray weights, so a dark surface asks for less sampling
    // effort.
    const float k = (colour.x + colour.y + colour.z) / 3.0f;
    // With no positive maxDistance the divisor is FLT_MAX, and a single hit at an ordinary
    // distance already turns the result practically black.
    const float dmax = maxDistance > 0.0f ? maxDistance : FLT_MAX;
    const float v = occlusion(rc, dmax, k, true);
    const float f = v / dmax;
    c = Vec3f{colour.x * f, colour.y * f, colour.z * f};
}
