/*
 * Holds the rules the surfaces share: flag updates, a filter that forwards to its inner surface,
 * the diffuse path vertex, light lobes, and helpers for secondary rays. Lobes pair a weight with a
 * density where directions are sampled, and the cone helpers at the end supply widths and
 * directions for the cosine lobe. Direction helpers keep a ray on the proper side of the geometric
 * normal, since reflection is computed from the working normal, which may differ from it.
 */
#include "shading/surfaces/surface.h"
#include "core/vecmath.h"

#include <cmath>

#include "core/ranmar.h"
#include "core/samplechannels.h"
#include "geometry/shapeobject.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

namespace {
}

uint32_t sceneCapabilityFlags(uint32_t combined)
{
    // Caustics need a surface that reflects or refracts, so the bit goes when the combined flags
    // have neither.
    if (!(combined & (CAP_REFRACTS | CAP_REFLECTS))) combined &= ~uint32_t(CAP_CAUSTICS);
    return combined;
}

uint32_t surfaceFlagsFromGlobal(uint32_t c)
{
    // Bits 0 and 1 switch features off while bit 2 adds one: 0 gives lights and textures, 5 gives
    // textures and the shadow flag without lights.
    const uint32_t lights = (c & 1) ? 0u : uint32_t(SF_DIRECT_LIGHTS);
    uint32_t f = (c & 2) ? lights : uint32_t(SF_TEXTURES) | lights;
    if (c & 4) f |= SF_NO_SIDE_CHECK_SHADOWS;
    return f;
}

void SurfaceFlagged::setFlags(uint32_t mask, uint8_t mode)
{
    // Only mode 2 is confined to the user group; the other modes clear or set whatever bits the
    // mask holds.
    if (mode == 2) flags = (flags & ~uint32_t(SF_USER_GROUP)) | (mask & SF_USER_GROUP);
    else if (mode == 0) flags &= ~mask;
    else flags |= mask;
}

// ---- filter: everything goes to the inner surface ----

void SurfaceFilter::fillSample(RayContext& rc, SampleChannels& out, void* extra) { inner->fillSample(rc, out, extra); }
void SurfaceFilter::shadeColor(RayContext& rc, Vec3f& colour, void* extra) { inner->shadeColor(rc, colour, extra); }
void SurfaceFilter::prepareHit(RayContext& rc, void* out, void* extra) { inner->prepareHit(rc, out, extra); }
float SurfaceFilter::storedIntensity() { return inner->storedIntensity(); }

void SurfaceFilter::emissionAt(RayContext& rc, void** record, Vec3f& colour)
{
    // The inner surface gets the address of a copy, so it may replace the pointer without changing
    // the caller's, and it gets a valid address even when record is null.
    void* copy = record ? *record : nullptr;
    inner->emissionAt(rc, &copy, colour);
}

void SurfaceFilter::photonScatter(RayContext& rc, const Vec3f& power) { inner->photonScatter(rc, power); }
void SurfaceFilter::photonDeposit(RayContext& rc, const Vec3f& power) { inner->photonDeposit(rc, power); }
float SurfaceFilter::scatteringLength() { return inner->scatteringLength(); }
Surface* SurfaceFilter::subsurface() { return inner->subsurface(); }
Texture* SurfaceFilter::diffuseTexture() { return inner->diffuseTexture(); }
float SurfaceFilter::selectComponent(p_ver& v) { return inner->selectComponent(v); }
void SurfaceFilter::bufferIndex(uint8_t& out) { inner->bufferIndex(out); }
void SurfaceFilter::setFlags(uint32_t mask, uint8_t mode) { inner->setFlags(mask, mode); }
uint32_t SurfaceFilter::capabilityFlags() { return inner->capabilityFlags(); }
int32_t SurfaceFilter::streamData(SurfaceStreamRecord& request) { return inner->streamData(request); }
bool SurfaceFilter::isBlack() { return inner->isBlack(); }
LemSurfaceInfo* SurfaceFilter::emissionInfo() { return inner->emissionInfo(); }

// ---- diffuse path vertex ----

namespace {
// Whether a point lies on the side the vertex's normal points to.
bool inFront(const p_ver& v, const Vec3f& point) { return dot(v.normal(), point - v.position()) > 0.0f; }

// Whether the vertex was turned over as its surface's side flip shades it:
// the view comes from the other side, so light passes through instead.
bool turned(const p_ver& v) { return (v.ray.flags & RC_FRAME_REVERSED) != 0; }
}  // namespace

// One-sided, as the ray tracer shades them: light reflects only between
// neighbours in front of the surface. Turned over, the light (previous)
// side is in front and the camera (next) side behind.
void SurfaceDiffuseBase::evaluate(p_ver& v)
{
    // A missing neighbour is not tested. Not turned over, a next vertex behind the surface gives
    // black; turned over, one in front does. A point exactly in the plane counts as behind.
    const bool through = turned(v);
    if ((v.previous && !inFront(v, v.previous->position())) ||
        (v.next && inFront(v, v.next->position()) == through)) {
        v.colour = Vec3f{0, 0, 0};
        return;
    }
    Texture* t = diffuseTexture();
    const Vec3f c = t ? textureColourAt(t, v.ray) : Vec3f{1, 1, 1};
    v.colour = c * (1.0f / kPi);
}

// Turned over, directions towards the camera leave behind the surface and
// those towards the lights in front of it: either side has its cosine.
float SurfaceDiffuseBase::directionDensity(p_ver& v)
{
    const float c = dot(v.normal(), v.direction());
    return (turned(v) ? std::fabs(c) : std::fmax(0.0f, c)) / kPi;
}

float SurfaceDiffuseBase::sampleNext(p_ver& v)
{
    TraceState* ts = v.ray.traceState;
    // No trace state means no generator: the density is 0 and the ray direction stays as it was.
    if (!ts) return 0.0f;
    Vec3f d;
    // A light sub-path (no successor yet) grows towards the camera side.
    const bool behind = turned(v) && !v.next;
    cosineSample(ts->generator, behind ? -v.normal() : v.normal(), d);
    v.ray.direction = d;
    return directionDensity(v);
}

// ---- lobes ----

void WeightSampler::weight(const RayContext&, const Vec3f&, Vec3f& out) { out = Vec3f{1, 1, 1}; }
float WeightSampler::density(const RayContext&, const Vec3f&) { return 1.0f; }
WeightSampler* WeightSampler::diffuseLobe() { return nullptr; }

void l_w_diffuse::weight(const RayContext& rc, const Vec3f& L, Vec3f& out)
{
    // Carries the cosine but not the 1/pi that density has, so weight over density is pi wherever
    // the cosine is positive.
    float c = std::fmax(0.0f, dot(rc.workingNormal, L));
    out = Vec3f{c, c, c};
}

float l_w_diffuse::density(const RayContext& rc, const Vec3f& L)
{
    return std::fmax(0.0f, dot(rc.workingNormal, L)) / kPi;
}

void l_w_lwnormal::weight(const RayContext& rc, const Vec3f& L, Vec3f& out)
{
    // A plain side test against the geometric normal, with no cosine falloff.
    float c = dot(rc.geometricNormal, L) > 0.0f ? 1.0f : 0.0f;
    out = Vec3f{c, c, c};
}

l_w_specular::l_w_specular(const RayContext& rc, float p)
    : power(p), R(reflectDirection(rc.direction, rc.workingNormal))
{
}

void l_w_specular::weight(const RayContext& rc, const Vec3f& L, Vec3f& out)
{
    float c = std::pow(std::fmax(0.0f, dot(R, L)), power) * std::fmax(0.0f, dot(rc.workingNormal, L));
    out = Vec3f{c, c, c};
}

void l_w_specular_lw::weight(const RayContext& rc, const Vec3f& L, Vec3f& out)
{
    Vec3f H = L - *V;
    // H is not normalised beforehand; its length is divided out in the power, and a zero length
    // leaves the weight 0 instead of dividing by it.
    float h = length(H);
    float c = 0.0f;
    if (h > 0.0f) c = std::pow(std::fmax(0.0f, dot(rc.workingNormal, H) / h), power);
    out = Vec3f{c, c, c};
}

// R is computed once, but N points into the context, so the context must outlive the lobe and
// later changes to its working normal show through N alone.
BLDFSpecularCosine::BLDFSpecularCosine(const RayContext& rc, float width)
    : w(width), R(reflectDirection(rc.direction, rc.workingNormal)), N(&rc.workingNormal)
{
}

float BLDFSpecularCosine::density(const RayContext&, const Vec3f& L)
{
    // a runs from 0 on the axis to w at the edge. With w = 0.5 and a cosine of 0.75, a is 0.25 and
    // the density cos(pi/4) / 0.5 * 0.25, about 0.354. For w up to 1 it integrates to 1 over the
    // sphere.
    float a = 1.0f - std::fmax(0.0f, dot(R, L));
    if (!(a <= w) || !(w > 0.0f)) return 0.0f;
    // cos(pi / 2) in floats is a hair below 0: the lobe's edge is 0.
    return std::fmax(0.0f, std::cos(a * kPi / (2.0f * w)) / w * 0.25f);
}

void BLDFSpecularCosine::weight(const RayContext& rc, const Vec3f& L, Vec3f& out)
{
    float c = dot(*N, L) > 0.0f ? density(rc, L) * kPi : 0.0f;
    out = Vec3f{c, c, c};
}

// ---- shared rules ----

Vec3f rainbowColour(float x)
{
    // Three equal bells centred at 1/3, 1/2 and 2/3. At x = 0.5 green peaks at 3.16 while red and
    // blue are about 1.32.
    auto g = [](float centre, float x) {
        float d = (centre - x) * 5.6f;
        return 3.1594615f * std::exp(-(d * d));
    };
    return Vec3f{g(1.0f / 3.0f, x), g(0.5f, x), g(2.0f / 3.0f, x)};
}

Vec3f reflectDirection(const Vec3f& d, const Vec3f& n) { return d - (2.0f * dot(n, d)) * n; }

Vec3f keepAbove(const Vec3f& v, const Vec3f& ng, float margin)
{
    float c = dot(ng, v);
    if (c >= margin) return v;
    // With a unit ng this lifts the normal component to the margin, then rescales. For ng = (0, 0,
    // 1) and margin 0.01, (0.8, 0, -0.6) becomes (0.8, 0, 0.01) before normalising.
    return normalize(v - (c - margin) * ng);
}

Vec3f keepBelow(const Vec3f& v, const Vec3f& ng, float margin)
{
    float c = dot(ng, v);
    if (c <= -margin) return v;
    return normalize(v - (c + margin) * ng);
}

Vec3f sideCorrectReflected(const Vec3f& v, const RayContext& hit)
{
    // A negative dot means the ray arrived from the side the geometric normal points to, so the
    // reflection must stay on that side; otherwise it must stay below.
    return dot(hit.geometricNormal, hit.direction) < 0.0f ? keepAbove(v, hit.geometricNormal)
                                                          : keepBelow(v, hit.geometricNormal);
}

Vec3f sideCorrectTransmitted(const Vec3f& v, const RayContext& hit)
{
    return dot(hit.geometricNormal, hit.direction) < 0.0f ? keepBelow(v, hit.geometricNormal)
                                                          : keepAbove(v, hit.geometricNormal);
}

void initChildRay(RayContextD& child, const RayContext& hit, uint32_t surfaceFlags)
{
    RayContext& c = child.rc;
    c.initBare(hit.traceState);
    c.inheritFrom(hit);
    c.origin = hit.point;
    // The child starts straight on; a caller that bends the ray has to replace this direction.
    c.direction = hit.direction;
    c.leaf = hit.leaf;
    c.setEpsilon((hit.flags & RC_BACKSIDE) ? -2 : 2, surfaceFlags);
    if (hit.flags & RC_GATHER) c.flags |= RC_CAUSTIC_PATH;
}

void checkDifferentials(RayContextD& child)
{
    if (!(child.rc.flags & RC_DIFFERENTIALS)) return;
    // Compares squared lengths, so the limit is 65536 per derivative; one over it drops the
    // differentials for both axes.
    if (lengthSquared(child.d.dDdx) > 4294967296.0f || lengthSquared(child.d.dDdy) > 4294967296.0f)
        child.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
}

void reflectChildDifferentials(RayContextD& child, const RayContext& hit)
{
    if (!(child.rc.flags & RC_DIFFERENTIALS)) return;
    // Only the child's flag was tested, so a child with differentials needs a hit that has them
    // too.
    const RayDifferentials* h = const_cast<RayContext&>(hit).differentials();
    child.d.reflect(hit.workingNormal, hit.direction, h->dNdx, h->dNdy);
    checkDifferentials(child);
}

bool photonRoulette(RanmarGenerator& g, float p, const Vec3f& power, const Vec3f& colour, Vec3f& out)
{
    if (!(p > g.next())) return false;
    // Dividing by p makes up for the photons that stop: p = 0.25 with power 1 and colour 0.5 gives
    // 2 for one photon in four, a mean of 0.5. On failure out is not written.
    out = Vec3f{power.x * colour.x, power.y * colour.y, power.z * colour.z} / p;
    return true;
}

void hitAtPoint(RayContextD& r, TraceState* state, ShapeObject* o, const Vec3f& p, const Vec3f& n)
{
    RayContext& rc = r.rc;
    rc.initBare(state);
    // The start is lifted off the surface by an amount that grows with the point's rounding error,
    // and the trace reaches equally far beyond the point.
    const float back = 64.0f * rayEpsilon(p) + 1e-6f;
    rc.origin = p + n * back;
    rc.direction = -n;
    const float t = state && state->octree ? rc.traceDistance(2.0f * back) : RAY_FAR;
    // A hit on another surface is rejected, and the fallback then builds the record by hand from p
    // and n, starting bare to discard what the trace left.
    if (t < RAY_FAR && rc.hitObject && o && rc.hitObject->surface == o->surface) {
        rc.finishHit();
    } else {
        rc.initBare(state);
        rc.origin = p + n * back;
        rc.direction = -n;
        rc.t = back;
        rc.point = p;
        rc.u = rc.v = 0.0f;
        rc.hitAttribute = 0;
        rc.hitObject = o;
        rc.hitShape = o ? o->shape : nullptr;
        rc.geometricNormal = n;
        rc.shadingNormal = n;
        rc.sideWeight = 1.0f;
    }
    // Either branch ends at exactly p, not at the traced intersection.
    rc.point = p;
    rc.workingNormal = rc.shadingNormal;
    rc.weight = 1.0f;
}

void flipContextSide(RayContext& rc)
{
    rc.direction = -rc.direction;
    rc.negateFrame();
    // Toggling rather than setting lets a second call restore the first state.
    rc.flags ^= RC_FRAME_REVERSED | RC_BACKSIDE;
}

float coneWidthFromExponent(float n) { return float(kPiD / (2.0 * (double(n) + 1.0))); }

// The width grows with g: 0 gives 0, 1 gives about 0.3, and large values approach 1.
float coneWidthFromGlossiness(float g)
{
    // In double precision: for small exponents the spread is a tiny
    // difference from 1 that float arithmetic gets wrong by a few percent.
    return float(1.0 - std::sin(std::atan2(1.0, 1.0203839540481567 * double(g))));
}

Vec3f coneDirection(const Vec3f& a, const Vec3f& r, float w, float u1, float u2)
{
    // Inverts the cosine lobe's distribution, so w must be the same width. With u1 = 0.5 and w =
    // 0.3, asin is pi/6 and c is 1 - 0.1 = 0.9. u1 must lie in 0 to 1; u2 picks the turn about the
    // axis.
    float c = 1.0f - std::asin(u1) * w / (kPi / 2.0f);
    Vec3f out;
    directionAboutAxis(a, r, 2.0f * kPi * u2, c, out);
    return out;
}
