/*
 * Scales the light carried along a shadow ray by what a hit object lets through. The shadow walk
 * enters at transmit, which wraps the ray context and the carried colour in a query and calls the
 * blend's factor. The query's weight refers to the record's own colour, so every change lands
 * there directly. Wrapping blends pass the same query on to the blends they hold.
 */
#include "shading/environment/blends.h"

#include <cmath>

#include "core/samplechannels.h"
#include "geometry/shapes/shape.h"
#include "geometry/raycontext.h"
#include "raytrace/scene/instances.h"
#include "raytrace/surface.h"
#include "shading/textures/texture.h"

namespace {

bool nonZero(const Vec3f& w) { return (w.x + w.y + w.z) / 3.0f != 0.0f; }

// Clears the weight while answering false, so a caller that returns this result keeps the rule
// that false means a zero weight.
bool blocked(Vec3f& w)
{
    w = Vec3f{0, 0, 0};
    return false;
}

Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

bool superficial(uint32_t flags, Texture* t, BlendQuery& q)
{
    if (!blendGate(flags, q.context)) return blocked(q.weight);
    q.weight = mul(q.weight, textureColourAt(t, q.context));
    return nonZero(q.weight);
}

}  // namespace

float fresnelReflectance(float c, float n) { return fresnelDielectric(c, n); }

bool blendGate(uint32_t blendFlags, const RayContext& rc)
{
    if ((rc.flags & 0x200000u) && (blendFlags & 0x400u)) return false;
    if ((rc.flags & 0x800u) && !(blendFlags & 0x1000u)) return false;
    return true;
}

bool Blend::factor(BlendQuery&, float) { return true; }

bool Blend::transmit(ShadowRecord& rec, float segmentStart)
{
    RayContext& rc = *rec.context;
    const float walkEnd = rc.t;
    // The hit distance stands in tMin here, while factor reads it from t. The walk's own end goes
    // back afterwards, or the caller would continue with a ray cut short at this hit.
    rc.t = rc.tMin;
    BlendQuery q{rc, *rec.colour};
    const bool passes = factor(q, segmentStart);
    rc.t = walkEnd;
    return passes;
}

bool b_total::factor(BlendQuery& q, float) { return blocked(q.weight); }

bool b_sstotal::factor(BlendQuery& q, float)
{
    const float d = dot(q.context.geometricNormal, q.context.direction);
    // With side 1, d = 0.5 passes and d = -0.5 is blocked; d = 0 passes for either side.
    if (float(side) * d >= 0.0f) return true;
    return blocked(q.weight);
}

bool b_superficial::factor(BlendQuery& q, float) { return superficial(flags, texture, q); }

bool b_sssuperficial::factor(BlendQuery& q, float)
{
    if (float(side) * dot(q.context.geometricNormal, q.context.direction) >= 0.0f) return true;
    return superficial(flags, texture, q);
}

bool b_fresnel::factor(BlendQuery& q, float)
{
    RayContext& rc = q.context;
    if (!blendGate(flags, rc)) return blocked(q.weight);
    rc.workingNormal = rc.shadingNormal;
    rc.flags &= ~uint32_t(0x104);
    if (rc.hitObject && rc.hitObject->surface) rc.hitObject->surface->prepareHit(rc, nullptr, nullptr);
    const float c = dot(rc.workingNormal, rc.direction);
    // An ior of 1.5 is used as it is when c < 0 and as about 0.667 otherwise. With scale -1 and
    // offset 1, a reflectance of 0.04 leaves 0.96 of the weight.
    const float F = fresnelReflectance(std::fabs(c), c < 0.0f ? ior : 1.0f / ior);
    q.weight *= F * scale + offset;
    return nonZero(q.weight);
}

bool b_partial::factor(BlendQuery& q, float distance)
{
    if (!blendGate(flags, q.context)) return blocked(q.weight);
    // The stretch travelled absorbs whichever way it is measured: light
    // never gains through a partial blend.
    const float x = -std::fabs(q.context.t - distance);
    q.weight.x *= std::exp(x / length.x);
    q.weight.y *= std::exp(x / length.y);
    q.weight.z *= std::exp(x / length.z);
    return true;
}

bool b_dissolve::factor(BlendQuery& q, float distance)
{
    RayContext& rc = q.context;
    Shape* instance = rc.hitShape ? rc.hitShape->asInstance() : nullptr;
    if (!instance) return inner->factor(q, distance);
    if (!blendGate(flags, rc)) return blocked(q.weight);
    // The dissolved share passes untouched; the rest is carried through the
    // instanced group over the stretch that ends at this hit.
    const Vec3f kept = q.weight * dissolve;
    // With weight 1 and dissolve 0.25, 0.75 enters the walk; if half of that survives, 0.375 +
    // 0.25 = 0.625 passes.
    q.weight = q.weight * (1.0f - dissolve);
    RayContext walk;
    walk.initBare(rc.traceState);
    walk.origin = rc.origin;
    walk.direction = rc.direction;
    walk.flags = rc.flags & ~uint32_t(RC_DIFFERENTIALS);
    walk.tMin = distance;
    walk.t = rc.t;
    static_cast<sh_node*>(instance)->traceShadow(walk, q.weight);
    q.weight = q.weight + kept;
    return q.weight.x != 0.0f || q.weight.y != 0.0f || q.weight.z != 0.0f;
}

bool b_dside::factor(BlendQuery& q, float distance)
{
    RayContext& rc = q.context;
    if (dot(rc.geometricNormal, rc.direction) > 0.0f) return inner->factor(q, distance);
    // Both normals are turned back before returning, because the context is the caller's. A dot
    // product of exactly 0 also comes this way.
    rc.geometricNormal = -rc.geometricNormal;
    rc.shadingNormal = -rc.shadingNormal;
    const bool r = second->factor(q, distance);
    rc.geometricNormal = -rc.geometricNormal;
    rc.shadingNormal = -rc.shadingNormal;
    return r;
}

bool b_hybrid::factor(BlendQuery& q, float distance)
{
    if (!inner->factor(q, distance)) return false;
    return second->factor(q, distance);
}
