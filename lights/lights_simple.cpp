// Illumination rules and path-element answers of the simple lights.
#include "lights/lights_simple.h"
#include "core/vecmath.h"

#include <cmath>
#include <cstring>

#include "raytrace/octree/octree.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

namespace {


// Without a trace state the time is 0.5, so the animated positions and directions below can still
// be looked up.
float vertexTime(const p_ver& v) { return v.ray.traceState ? v.ray.traceState->time : 0.5f; }
// A vertex draws from its trace state's generator; without one it cannot sample.
RanmarGenerator* vertexGenerator(p_ver& v) { return v.ray.traceState ? &v.ray.traceState->generator : nullptr; }
// A zero or NaN length fails the test and gives the fallback, which comes back as it is and must
// already be a unit vector.
Vec3f unitOr(const Vec3f& v, const Vec3f& fallback)
{
    const float len = length(v);
    return len > 0.0f ? v / len : fallback;
}

// The vertex's colour: the light's colour, or its texture in the vertex's
// direction at the vertex's position.
Vec3f vertexColour(const Light& l, const p_ver& v)
{
    // Flag and pointer are both needed; with either one missing the plain colour answers.
    if ((l.flags & LF_COLOR_TEXTURED) && l.colorTexture) {
        Rgba c;
        l.colorTexture->evaluate(c, v.ray.direction);
        return c.rgb();
    }
    return l.color;
}

}  // namespace

// ---------------------------------------------------------------- ambient

void LightAmbient::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    // A lobe without a diffuse part gets black, written out because the caller's colour may hold
    // anything.
    if (!lobe.diffuseLobe()) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    if ((flags & LF_COLOR_TEXTURED) && colorTexture) colour = textureColourAt(colorTexture, rc);
    else colour = color;
}

// The mean is taken on the caller's word, not measured from the texture, so it has to be set again
// whenever the texture changes.
void LightAmbient::setColorTextureWithMean(Texture* t, float mean)
{
    colorTexture = t;
    colorMean = mean;
    flags |= LF_COLOR_TEXTURED;
}

// ---------------------------------------------------------------- point

float l_point::pointRule(RayContext& rc, WeightSampler& lobe, Vec3f& colour, bool fade)
{
    RayContextD shadow;
    startShadowContext(shadow, rc);
    // Aiming fills in the shadow ray's direction, which the lobe weight below reads, so it has to
    // come first.
    const float d = aimShadowRay(shadow.rc);
    Vec3f w{0, 0, 0};
    lobe.weight(rc, shadow.rc.direction, w);
    // Spreads the light over a sphere of radius d: at d = 2 the weight is divided by 4 pi x 4,
    // about 50.3.
    if (fade) w = w / (kFourPi * d * d);
    applyColorAndShadow(shadow.rc, w);
    colour = w;
    return d;
}

void l_point::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) { pointRule(rc, lobe, colour, false); }
// The negative sign, here and in l_dpoint and l_spotf, goes with a rule that has no distance
// falloff; l_fadepoint, l_fadedpoint and l_sphere answer a positive power.
void l_point::power(LightPowerRecord& rec) { rec.power = -meanIntensity(); }

void l_fadepoint::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) { pointRule(rc, lobe, colour, true); }
void l_fadepoint::power(LightPowerRecord& rec) { rec.power = meanIntensity(); }
// Divided by the density 1 / (4 pi) from directionDensity, the quarter comes to pi x colour in
// every direction.
void l_fadepoint::evaluate(p_ver& v) { v.colour = 0.25f * vertexColour(*this, v); }
// The light is a single point, so there is no area to spread a position density over.
float l_fadepoint::endDensity(p_ver&) { return 1.0f; }

// Draws a first direction as well, but answers only the density of the position; without a
// generator the direction stays as the caller left it.
float l_fadepoint::beginSubpath(p_ver& v)
{
    positionAt(v.ray.origin, vertexTime(v));
    v.element = this;
    if (vertexGenerator(v)) sphereDirection(*vertexGenerator(v), v.ray.direction);
    return endDensity(v);
}

float l_fadepoint::directionDensity(p_ver&) { return 1.0f / kFourPi; }

// Every call draws a new direction: a path that grows from a light vertex it
// keeps must not retrace the ray it had.
float l_fadepoint::sampleNext(p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    // A density of 0 tells the caller that no direction was drawn; the ray is left untouched.
    if (!g) return 0.0f;
    sphereDirection(*g, v.ray.direction);
    return directionDensity(v);
}

// ---------------------------------------------------------------- directional point

void l_dpoint::initDirPoint(const Vec3f& pos, const Vec3f& emitDirection, const Vec3f& colour)
{
    initPoint(pos, colour);
    normal = unitOr(emitDirection, Vec3f{0, 0, 1});
}

// Channel 2 overrides the stored normal when it has a value at this time; a zero vector from it
// falls back to the stored one.
Vec3f l_dpoint::normalAt(float time) const
{
    Vec3f n;
    if (channelAt(2, time, n)) return unitOr(n, normal);
    return normal;
}

void l_dpoint::directionalRule(RayContext& rc, WeightSampler& lobe, Vec3f& colour, bool fade)
{
    RayContextD shadow;
    startShadowContext(shadow, rc);
    const float d = aimShadowRay(shadow.rc);
    const Vec3f& L = shadow.rc.direction;
    Vec3f w{0, 0, 0};
    lobe.weight(rc, L, w);
    // L runs from the hit to the light while the normal points the way the light emits, hence the
    // minus: a light overhead with L = (0, 0, 1) and normal (0, 0, -1) gives c = 1.
    const float c = -dot(L, placedDirection(rc.traceState, normalAt(rc.traceState->time)));
    // One-sided lights give nothing behind their plane; two-sided ones treat both sides alike.
    float f = (flags & LF_TWO_SIDED) ? std::fabs(c) : (c > 0.0f ? c : 0.0f);
    if (fade) f = f / (kFourPi * d * d);
    w *= f;
    applyColorAndShadow(shadow.rc, w);
    colour = w;
}

void l_dpoint::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) { directionalRule(rc, lobe, colour, false); }
void l_dpoint::power(LightPowerRecord& rec) { rec.power = -meanIntensity() / 4.0f; }

void l_fadedpoint::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    directionalRule(rc, lobe, colour, true);
}

void l_fadedpoint::power(LightPowerRecord& rec)
{
    // A second emitting side doubles the power: a mean intensity of 1 gives 0.25 one-sided and 0.5
    // two-sided.
    rec.power = meanIntensity() * ((flags & LF_TWO_SIDED) ? 2.0f : 1.0f) / 4.0f;
}

void l_fadedpoint::evaluate(p_ver& v) { v.colour = 0.25f * vertexColour(*this, v); }
float l_fadedpoint::endDensity(p_ver&) { return 1.0f; }

// Sets only the position. The direction comes from sampleNext, which has to run before
// directionDensity means anything for this vertex.
float l_fadedpoint::beginSubpath(p_ver& v)
{
    positionAt(v.ray.origin, vertexTime(v));
    v.element = this;
    return endDensity(v);
}

float l_fadedpoint::directionDensity(p_ver& v)
{
    const float c = dot(normalAt(vertexTime(v)), v.ray.direction) / kPi;
    if (flags & LF_TWO_SIDED) return 2.0f * std::fabs(c);
    return c > 0.0f ? c : 0.0f;
}

float l_fadedpoint::sampleNext(p_ver& v)
{
    if (!vertexGenerator(v)) return 0.0f;
    const Vec3f n = normalAt(vertexTime(v));
    cosineSample(*vertexGenerator(v), n, v.ray.direction);
    if ((flags & LF_TWO_SIDED) && vertexGenerator(v)->next() < 0.5f) v.ray.direction = -v.ray.direction;
    return directionDensity(v);
}

// ---------------------------------------------------------------- spot

float spotConeFactor(float x, float cosInner, float cosOuter)
{
    // x is a cosine, so larger means nearer the axis. With cosInner 0.9 and cosOuter 0.7, x = 0.8
    // gives s = 0.5 and a factor of 0.75; the curve flattens out where it meets the inner cone.
    if (x > cosInner) return 1.0f;
    // The second test also catches equal cones, which would otherwise divide by zero below.
    if (x < cosOuter || !(cosInner > cosOuter)) return 0.0f;
    const float s = (x - cosOuter) / (cosInner - cosOuter);
    return 1.0f - (1.0f - s) * (1.0f - s);
}

// The angles are kept as cosines so that shading compares them with a dot product directly; an
// inner angle smaller than the outer one gives cosInner > cosOuter.
void l_spotf::initSpot(const Vec3f& pos, const Vec3f& dir, const Vec3f& colour, float inner, float outer)
{
    initPoint(pos, colour);
    direction = unitOr(dir, Vec3f{0, 0, -1});
    cosInner = std::cos(inner);
    cosOuter = std::cos(outer);
}

Vec3f l_spotf::axisAt(float time) const
{
    Vec3f a;
    if (channelAt(2, time, a)) return unitOr(a, direction);
    return direction;
}

void l_spotf::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    RayContextD shadow;
    startShadowContext(shadow, rc);
    // A textured spot filters its texture with the hit's footprint.
    if ((flags & LF_COLOR_TEXTURED) && (rc.flags & RC_DIFFERENTIALS)) {
        shadow.d = *const_cast<RayContext&>(rc).differentials();
        shadow.rc.flags |= RC_DIFFERENTIALS;
    }
    aimShadowRay(shadow.rc);
    const Vec3f& L = shadow.rc.direction;
    Vec3f w{0, 0, 0};
    lobe.weight(rc, L, w);
    // A black or NaN weight leaves here, before the cone test and the cost of a shadow ray.
    if (!(mean3(w) > 0.0f)) return;
    const float f = spotConeFactor(-dot(L, placedDirection(rc.traceState, axisAt(rc.traceState->time))), cosInner, cosOuter);
    if (!(f > 0.0f)) return;
    w *= f;
    applyColorAndShadow(shadow.rc, w);
    colour = w;
}

// (1 - cosOuter) / 2 is the outer cone's share of the full sphere, a quarter for cosOuter = 0.5.
// The soft edge counts as fully lit.
void l_spotf::power(LightPowerRecord& rec) { rec.power = -(meanIntensity() * (1.0f - cosOuter) / 2.0f); }

void l_spotf::evaluate(p_ver& v)
{
    const float f = spotConeFactor(dot(v.ray.direction, axisAt(vertexTime(v))), cosInner, cosOuter);
    v.colour = (4.0f * f) * vertexColour(*this, v);
}

float l_spotf::endDensity(p_ver&) { return 1.0f; }

float l_spotf::beginSubpath(p_ver& v)
{
    positionAt(v.ray.origin, vertexTime(v));
    v.element = this;
    return endDensity(v);
}

float l_spotf::directionDensity(p_ver&)
{
    // Solid angle of the outer cone: cosOuter = 0.5 gives pi, hence a density of about 0.318. The
    // density is constant and does not check that the direction lies in the cone; a cone of zero
    // width answers 0.
    const float solid = 2.0f * kPi * (1.0f - cosOuter);
    return solid > 0.0f ? 1.0f / solid : 0.0f;
}

float l_spotf::sampleNext(p_ver& v)
{
    if (!vertexGenerator(v)) return 0.0f;
    // Two statements fix the order of the draws; as arguments of one call their order would be
    // unspecified.
    const float u1 = vertexGenerator(v)->next();
    const float u2 = vertexGenerator(v)->next();
    // A cosine uniform between cosOuter and 1 spreads directions evenly over the cone, as
    // directionDensity assumes: cosOuter = 0.5 and u2 = 0.4 give c = 0.8.
    const float c = 1.0f - (1.0f - cosOuter) * u2;
    Mat3f frame;
    TangentFrame::fromNormal(frame, axisAt(vertexTime(v)));
    TangentFrame::direction(frame, 2.0f * kPi * u1, c, v.ray.direction);
    return directionDensity(v);
}

// ---------------------------------------------------------------- parallel

void l_parallel::initParallel(const Vec3f& dirToLight, const Vec3f& colour)
{
    // The inherited position field holds a unit direction towards the light here, not a point.
    initPoint(unitOr(dirToLight, Vec3f{0, 0, 1}), colour);
}

Vec3f l_parallel::towardsLight(float time) const
{
    Vec3f d;
    if (channelAt(0, time, d)) return unitOr(d, position);
    return position;
}

// False says that the light has no position; out is zeroed so that it is never left unset.
bool l_parallel::positionAt(Vec3f& out, float)
{
    out = Vec3f{0, 0, 0};
    return false;
}

bool l_parallel::directionFrom(const Vec3f&, Vec3f& out, float time)
{
    // A light at infinity answers the direction towards it (the stored one):
    // its travel direction negated.
    out = towardsLight(time);
    return true;
}

void l_parallel::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    const Vec3f D = placedDirection(rc.traceState, towardsLight(rc.traceState->time));
    Vec3f w{0, 0, 0};
    lobe.weight(rc, D, w);
    if (!(mean3(w) > 0.0f)) return;
    RayContextD shadow;
    startShadowContext(shadow, rc);
    shadow.rc.direction = D;
    applyColor(shadow.rc, w);
    // Shadows are traced here rather than through applyColorAndShadow, since there is no distance
    // to a light point: with t at RAY_FAR, geometry at any distance along D counts. The trace
    // works on w after the colour is applied.
    if ((flags & LF_CAST_SHADOWS) && (rc.flags & RC_INITIAL2) && rc.traceState->octree) {
        shadow.rc.t = RAY_FAR;
        Octree::traceShadow(rc.traceState->octree, shadow.rc, w);
    }
    colour = w;
}

// ---------------------------------------------------------------- sphere

void l_sphere::initSphere(const Vec3f& centre, float r, const Vec3f& colour, const AdaptiveSampleSettings& s)
{
    initPoint(centre, colour);
    flags |= LF_PHYSICAL_FALLOFF;
    radius = r;
    // endDensity and power read this stored area, so a later change of radius must update it too.
    // A radius of 0.5 gives pi.
    area = kFourPi * r * r;
    sampling = s;
}

void l_sphere::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    const float r = radius;
    if (!(r > 0.0f)) return;
    Vec3f C;
    positionAt(C, rc.traceState->time);
    C = placedPoint(rc.traceState, C);
    const Vec3f v = rc.point - C;
    const float D2 = dot(v, v);
    const float r2 = r * r;
    const float t = dot(v, rc.workingNormal);
    // Inside the sphere, or the whole sphere behind the surface.
    if (D2 < r2 || !(D2 > 0.0f)) return;
    // With t positive the centre lies behind the surface, and the test reduces to t > r: for r =
    // 1, D = 2 and t = 1.5 it compares 0.25 with 0.5625 and leaves.
    if (t > 0.0f && r2 < D2 && r2 / D2 < t * t / D2) return;
    // For r = 1 and D = 2, c is 0.866, so h below runs from 0.134 to 1. The visible cap ends at h
    // = r / D = 0.5, so the sampled cap covers it and more; the cosE test drops the surplus.
    const float c = std::sqrt(std::fabs(1.0f - r2 / D2));
    if (!(c > 0.0f)) return;
    const Vec3f w = v / std::sqrt(D2);
    Mat3f frame;
    TangentFrame::fromNormal(frame, w);
    const Vec3f U{frame.m[0][0], frame.m[0][1], frame.m[0][2]};
    const Vec3f V{frame.m[1][0], frame.m[1][1], frame.m[1][2]};
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, 0.5f, false);
    // Both flags are needed before the lobe's own density joins the pdf.
    const bool weighted = (flags & LF_LOBE_WEIGHTED) && (rc.flags & RC_LIGHT_SAMPLED);
    do {
        const float u1 = g.next();
        const float u2 = g.next();
        // h = cos of the sample's angle from w, drawn with density
        // (h - 1 + c) / (pi c^2) per unit solid angle of s.
        const float h = (1.0f - c) + c * std::sqrt(u2);
        Vec3f s;
        directionInFrame(w, U, V, 2.0f * kPi * u1, h, s);
        RayContextD shadow;
        startShadowContext(shadow, rc);
        const Vec3f P = C + r * s;
        const Vec3f toP = P - shadow.rc.origin;
        const float e = length(toP);
        Vec3f sample{0, 0, 0};
        if (e > 0.0f) {
            const Vec3f L = toP / e;
            shadow.rc.direction = L;
            shadow.rc.t = e;
            const float cosE = -dot(L, s);
            if (cosE > 0.0f) {
                lobe.weight(rc, L, sample);
                // Dividing by r2 turns the density per solid angle of s into one per area of the
                // sphere.
                float pdf = (h - 1.0f + c) / (kPi * c * c * r2);
                // cosE / e^2 converts the lobe's density from solid angle at the hit to area, the
                // measure pdf is in. The larger sum lowers this sample's share where the lobe
                // itself is likely to pick L.
                if (weighted) pdf += lobe.density(rc, L) * cosE / (e * e);
                if (pdf > 0.0f) {
                    const float fall = (flags & LF_PHYSICAL_FALLOFF) ? kPi * e * e : 1.0f;
                    sample *= cosE / (fall * pdf);
                    applyColorAndShadow(shadow.rc, sample);
                } else {
                    sample = Vec3f{0, 0, 0};
                }
            }
        }
        // Rejected and shadowed samples are counted as black; leaving them out would make the mean
        // too bright.
        const float sv[3] = {sample.x, sample.y, sample.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float m[3];
    stats.mean(m);
    colour = Vec3f{m[0], m[1], m[2]};
}

void l_sphere::power(LightPowerRecord& rec) { rec.power = meanIntensity() * area; }
void l_sphere::evaluate(p_ver& v) { v.colour = vertexColour(*this, v); }
// Points are spread evenly over the surface, so the density is one over the area, or 0 for a
// sphere without area.
float l_sphere::endDensity(p_ver&) { return area > 0.0f ? 1.0f / area : 0.0f; }

float l_sphere::beginSubpath(p_ver& v)
{
    Vec3f C;
    positionAt(C, vertexTime(v));
    // Without a generator the path starts at the sphere's +z point.
    Vec3f s{0, 0, 1};
    if (vertexGenerator(v)) sphereDirection(*vertexGenerator(v), s);
    v.ray.origin = C + radius * s;
    // directionDensity and sampleNext read this normal, so it must be set before either is called.
    v.ray.geometricNormal = s;
    v.element = this;
    return endDensity(v);
}

float l_sphere::directionDensity(p_ver& v)
{
    const float c = dot(v.ray.geometricNormal, v.ray.direction);
    // Directions into the sphere have density 0; outward ones follow the cosine that sampleNext
    // draws from.
    return c > 0.0f ? c / kPi : 0.0f;
}

float l_sphere::sampleNext(p_ver& v)
{
    if (!vertexGenerator(v)) return 0.0f;
    cosineSample(*vertexGenerator(v), v.ray.geometricNormal, v.ray.direction);
    return directionDensity(v);
}
