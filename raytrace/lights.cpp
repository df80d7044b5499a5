// The bodies that most lights share: path-element answers of a point-like
// light, the unshadowed estimate and the per-light callback form.
#include "raytrace/lights.h"

#include <cmath>

#include "geometry/raycontext.h"
#include "raytrace/octree/octree.h"

namespace {

// Puts a context's weight and flags back however the scope ends.
class ContextRestore {
public:
    explicit ContextRestore(RayContext& rc) : rc_(rc), weight_(rc.weight), flags_(rc.flags) {}
    ~ContextRestore()
    {
        rc_.weight = weight_;
        rc_.flags = flags_;
    }
    ContextRestore(const ContextRestore&) = delete;
    ContextRestore& operator=(const ContextRestore&) = delete;

private:
    RayContext& rc_;
    float weight_;
    uint32_t flags_;
};

// A vertex without a trace state gets the time 0.5, the same fallback that cosines uses.
float vertexTime(const p_ver& v) { return v.ray.traceState ? v.ray.traceState->time : 0.5f; }

}  // namespace

void Light::evaluate(p_ver& v) { v.colour = Vec3f{0, 0, 0}; }

float Light::beginSubpath(p_ver& v)
{
    Vec3f p{0, 0, 0};
    // The answer is ignored: p starts at zero, and the base positionAt also writes zero, so a
    // light that doesn't override it starts its path at the origin.
    positionAt(p, vertexTime(v));
    v.ray.origin = p;
    v.element = this;
    return endDensity(v);
}

float Light::beginSubpathAlt(p_ver& v) { return beginSubpath(v); }

// The next vertex is preferred and the previous one is the fallback. With no neighbour, or one at
// the same point, the direction keeps its old value.
void Light::directionToNext(p_ver& v)
{
    const p_ver* other = v.next ? v.next : v.previous;
    if (!other) return;
    const Vec3f d = other->ray.origin - v.ray.origin;
    const float len = length(d);
    if (len > 0.0f) v.ray.direction = d / len;
}

// Returns the distance between the two vertices when nothing lies between them, and 0 when they
// are blocked, coincide or have no trace state to trace with.
float Light::visibleDistance(p_ver& v, p_ver& other)
{
    const Vec3f d = v.ray.origin - other.ray.origin;
    const float dist = length(d);
    // Written as a negation so that a NaN distance also ends here.
    if (!(dist > 0.0f)) return 0.0f;
    TraceState* ts = v.ray.traceState ? v.ray.traceState : other.ray.traceState;
    if (!ts) return 0.0f;
    if (!ts->octree) return dist;
    RayContextD shadow;
    RayContext& s = shadow.rc;
    s.initBare(ts);
    s.origin = other.ray.origin;
    s.direction = d / dist;
    s.tMin = rayEpsilon(s.origin);
    // The ray runs from other towards v and is shortened by an epsilon at both ends, so the
    // surfaces the vertices lie on don't count as blockers.
    s.t = dist - rayEpsilon(v.ray.origin);
    Vec3f c{1, 1, 1};
    Octree::traceShadow(ts->octree, s, c);
    // Any change to the colour counts as blocked: an object that lets half the light through
    // leaves 0.5 and gives 0, not half the distance.
    return c == Vec3f{1, 1, 1} ? dist : 0.0f;
}

float Light::sampleNextAlt(p_ver& v) { return sampleNext(v); }
int32_t Light::kind() { return KIND_LIGHT; }

void Light::setShadows(bool on)
{
    if (on) flags |= LF_CAST_SHADOWS;
    else flags &= ~uint32_t(LF_CAST_SHADOWS);
}

bool Light::prepare(void*) { return true; }

bool Light::positionAt(Vec3f& out, float)
{
    out = Vec3f{0, 0, 0};
    return false;
}

bool Light::directionFrom(const Vec3f& p, Vec3f& out, float time)
{
    Vec3f pos;
    if (!positionAt(pos, time)) return false;
    const Vec3f d = p - pos;
    const float len = length(d);
    // When p is at the light itself, the zero vector is written instead of dividing by zero.
    out = len > 0.0f ? d / len : d;
    return false;
}

bool Light::orientationAt(Mat3f& out, float)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[r][c] = r == c ? 1.0f : 0.0f;
    return false;
}

float Light::estimateIllumination(RayContext& rc, WeightSampler& lobe)
{
    // The mean is computed before the destructor runs, so the caller's weight and flags return
    // only after illuminate has used the changed ones.
    ContextRestore restore(rc);
    rc.weight = 0.0f;
    rc.flags &= ~uint32_t(RC_INITIAL2);
    Vec3f c{0, 0, 0};
    illuminate(rc, lobe, c);
    return (c.x + c.y + c.z) / 3.0f;
}

void Light::illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb)
{
    Vec3f c{0, 0, 0};
    illuminate(rc, lobe, c);
    // Zeroed because a light without a direction writes nothing. The answer can't tell that case
    // apart, since a positioned light also answers false.
    Vec3f d{0, 0, 0};
    directionFrom(rc.point, d, 0.5f);
    cb.sample(c, d);
}

void Light::power(LightPowerRecord& rec) { rec.power = 0.0f; }
void Light::setLobeWeighting(bool) {}
float Light::backgroundDensity(const Vec3f&) { return 0.0f; }
float Light::photonShare() { return 0.0f; }
int32_t Light::emitPhotons(int32_t, LightPhoton*) { return 0; }
void Light::release(void*) {}

bool Light::cosines(const RayContext& rc, float& normalCosine, float& reflectedCosine, Vec3f& colour)
{
    const float time = rc.traceState ? rc.traceState->time : 0.5f;
    Vec3f L;
    Vec3f pos;
    // Position is asked first because directionFrom answers false for a positioned light and
    // points away from it; only a light at infinity passes the other branch.
    if (positionAt(pos, time)) {
        L = pos - rc.point;
        const float len = length(L);
        if (!(len > 0.0f)) return false;
        L = L / len;
    } else {
        Vec3f d{0, 0, 0};
        if (!directionFrom(rc.point, d, time)) return false;
        L = d;
    }
    normalCosine = dot(rc.workingNormal, L);
    // Mirrors the view direction about the normal, which must have unit length: direction (0,0,-1)
    // and normal (0,0,1) give (0,0,1). Neither cosine is clamped, so both can be negative.
    const Vec3f r = rc.direction - (2.0f * dot(rc.workingNormal, rc.direction)) * rc.workingNormal;
    reflectedCosine = dot(r, L);
    colour = (flags & LF_COLOR_TEXTURED) ? Vec3f{colorMean, colorMean, colorMean} : color;
    return true;
}

float Light::meanIntensity() const
{
    if (flags & LF_COLOR_TEXTURED) return colorMean;
    return (color.x + color.y + color.z) / 3.0f;
}

bool Light::hasPower()
{
    // Bounds and depth are null here, so every override of power must accept null for both.
    LightPowerRecord rec{nullptr, nullptr, 0.0f};
    power(rec);
    return rec.power > 0.0f;
}
