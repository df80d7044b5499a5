// The recursive trace operations: colour, sample, photon, distance and
// visibility traces from a context, and the leaf lookup for its origin.
#include <cstring>

#include "core/samplechannels.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/photondeposits.h"
#include "geometry/raycontext.h"
#include "raytrace/shadow.h"
#include "raytrace/surface.h"

namespace {

// The walk to the nearest hit; a state without a tree sees only its background.
void walkNearest(RayContext& rc, float maxDistance)
{
    Octree* o = rc.traceState->octree;
    if (o) {
        Octree::trace(o, rc, maxDistance);
        return;
    }
    rc.hitShape = nullptr;
    rc.hitObject = &rc.traceState->backgroundObject;
    rc.t = maxDistance;
}

Surface* hitSurface(const RayContext& rc) { return rc.hitObject ? rc.hitObject->surface : nullptr; }

// The surfaces' RC_LIGHT_SAMPLED: the ray of a lobe that also summed the
// lights, carrying the lobe's density along it in carriedValue.
constexpr uint32_t kLightSampledRay = 0x200;

// Such a ray left the scene: the background it met is weighed against the
// lobe-weighted lights of the background, which sampled the same light
// (balance heuristic), so that light is counted once. A small, bright part
// of the background then lights a rough reflection through the lights'
// samples instead of the few rays that meet it.
void weighBackground(const TraceState& s, const Vec3f& escaping, float lobeDensity, Vec3f& colour)
{
    const LightList* list = s.lights;
    if (!list || !(lobeDensity > 0.0f)) return;
    float q = 0.0f;
    for (int32_t i = 0; i < list->count; ++i)
        if (Light* light = list->lights[i]) q += light->backgroundDensity(escaping);
    if (!(q > 0.0f)) return;
    colour = colour * (lobeDensity / (lobeDensity + q));
}

}  // namespace

void VolumeShader::filterColor(RayContext&, Vec3f&) {}
void VolumeShader::filterSample(RayContext&, SampleChannels&) {}
void VolumeShader::filterPhoton(RayContext&, Vec3f&) {}

OctreeNode* RayContext::locateLeaf()
{
    Octree* o = traceState->octree;
    const float p[4] = {origin.x, origin.y, origin.z, traceState->time};
    leaf = o ? o->findLeaf(p) : nullptr;
    return leaf;
}

void RayContext::traceColor(Vec3f& colour)
{
    TraceState* s = traceState;
    if (s->refusesDeeperTrace()) {
        t = RAY_FAR;
        colour = Vec3f{s->defaultColour[0], s->defaultColour[1], s->defaultColour[2]};
        return;
    }
    cutOff();
    ++s->depth;
    walkNearest(*this, RAY_FAR);
    // A traced ray that leaves the scene sees the environment where the
    // scene has one (camera rays and what they see straight through keep
    // the background: they trace samples).
    if (hitObject == &s->backgroundObject && s->environmentObject.surface) hitObject = &s->environmentObject;
    const bool escaped = hitObject == &s->backgroundObject || hitObject == &s->environmentObject;
    const Vec3f escaping = direction;
    const float lobeDensity = carriedValue;
    if (Surface* sf = hitSurface(*this)) sf->shade(*this, colour, nullptr);
    else colour = Vec3f{0, 0, 0};
    if (escaped && (flags & kLightSampledRay)) weighBackground(*s, escaping, lobeDensity, colour);
    if (s->volumeShader) s->volumeShader->filterColor(*this, colour);
    --s->depth;
}

void RayContext::shadeSampleHit(SampleChannels& sample)
{
    if (Surface* sf = hitSurface(*this)) {
        sf->shadeSample(*this, sample, nullptr);
    } else {
        sample.reset(1.0f);
        sample.setGeometry(sampleHitOf(*this));
    }
    if (traceState->volumeShader) traceState->volumeShader->filterSample(*this, sample);
}

void RayContext::traceSample(SampleChannels& sample)
{
    TraceState* s = traceState;
    if (s->refusesDeeperTrace()) {
        t = RAY_FAR;
        sample.clear();
        for (int k = 0; k < 3; ++k) sample.slot(slotRGB)[k] = sample.slot(slotOther)[k] = s->defaultColour[k];
        sample.scalar[0] = s->defaultWeight;
        if (s->shadowDensitySample == &sample) s->shadowDensitySample = nullptr;
        return;
    }
    ++s->depth;
    walkNearest(*this, RAY_FAR);
    shadeSampleHit(sample);
    // A surface hidden from the camera traced this same sample on behind it
    // and the hit there filled the density; otherwise this hit is the one
    // the sample shows.
    if (s->shadowDensitySample == &sample) {
        s->shadowDensitySample = nullptr;
        if (s->fillShadowDensity) s->fillShadowDensity(*this, sample);
    }
    --s->depth;
}

void RayContext::tracePhoton(const Vec3f& power)
{
    TraceState* s = traceState;
    if (s->refusesDeeperTrace()) return;
    ++s->depth;
    hitObject = &s->backgroundObject;
    walkNearest(*this, RAY_FAR);
    Vec3f p = power;
    if (s->volumeShader) s->volumeShader->filterPhoton(*this, p);
    if (Surface* sf = hitSurface(*this)) sf->photonHit(*this, p);
    --s->depth;
}

float RayContext::traceDistance(float maxDistance)
{
    walkNearest(*this, maxDistance);
    return t;
}

bool RayContext::traceVisibleTo(float distance)
{
    if (distance != RAY_FAR) {
        tMin = rayEpsilon(origin);
        flags &= ~uint32_t(RC_CONTINUATION);
    }
    Octree* o = traceState->octree;
    if (!o) {
        t = distance;
        return true;
    }
    return Octree::isVisible(o, *this, distance);
}

// Deposits reach the photon maps only while a photon build has bound them
// to the trace state.
void RayContext::depositGlobal(const Vec3f& colour, uint32_t kind)
{
    if ((kind & 0x15) && traceState && traceState->photonDeposits)
        traceState->photonDeposits->depositInto(false, *this, colour);
}

void RayContext::depositGlobalIndirect(const Vec3f& colour, uint32_t kind)
{
    if ((kind & 0x28) && traceState && traceState->photonDeposits)
        traceState->photonDeposits->depositInto(true, *this, colour);
}

void RayContext::depositIfFrontFacing(const Vec3f& colour, uint32_t kind)
{
    if (!traceState || !traceState->photonDeposits) return;
    if (dot(geometricNormal, direction) < 0.0f) traceState->photonDeposits->depositHit(*this, colour, workingNormal, kind);
}

float RayContext::wavelength() const { return traceState->wavelength; }
void RayContext::setWavelength(float w) { traceState->wavelength = w; }

void RayContext::inheritFrom(const RayContext& parent)
{
    traceState = parent.traceState;
    weight = parent.weight;
    flags = parent.flags & 0xffdfd5bfu;
    if (parent.flags & RC_DIFFERENTIALS)
        std::memcpy(static_cast<void*>(differentials()),
                    static_cast<const void*>(const_cast<RayContext&>(parent).differentials()), sizeof(RayDifferentials));
}

void RayContext::sumLightsWithLobe(LightCursor& cursor, Vec3f& colour, WeightSampler& lobe)
{
    colour = Vec3f{0, 0, 0};
    const LightList* list = cursor.list;
    if (!list) return;
    for (; cursor.index < list->count; ++cursor.index) {
        Light* light = list->lights[cursor.index];
        if (!light) continue;
        Vec3f c{0, 0, 0};
        light->illuminate(*this, lobe, c);
        colour += c;
    }
}

void RayContext::sumLights(WeightSampler& lobe, Vec3f& colour)
{
    LightCursor cursor{traceState->lights, 0};
    sumLightsWithLobe(cursor, colour, lobe);
}
