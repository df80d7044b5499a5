#include "shading/surfaces/surfaces_glass.h"

#include <cmath>

#include "core/samplechannels.h"
#include "shading/textures/texture.h"

namespace {

Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Side +2 continues outside the object, -2 inside; turned for back-side hits.
void offsetChild(RayContextD& child, const RayContext& rc, bool inside, uint32_t surfaceFlags)
{
    int8_t side = inside ? -2 : 2;
    if (rc.flags & RC_BACKSIDE) side = int8_t(-side);
    child.rc.setEpsilon(side, surfaceFlags);
}

void refractDifferentials(RayContextD& child, const RayContext& rc, float mu, float rootK, float eta)
{
    if (!(child.rc.flags & RC_DIFFERENTIALS)) return;
    if (!(rootK > 0.0f)) {
        child.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
        return;
    }
    const RayDifferentials* h = const_cast<RayContext&>(rc).differentials();
    child.d.refract(rc.workingNormal, rc.direction, h->dNdx, h->dNdy, mu, rootK, eta);
    checkDifferentials(child);
}

// Reflection inside the medium: differentials about the turned normal.
void reflectInsideDifferentials(RayContextD& child, const RayContext& rc)
{
    if (!(child.rc.flags & RC_DIFFERENTIALS)) return;
    const RayDifferentials* h = const_cast<RayContext&>(rc).differentials();
    child.d.reflect(-rc.workingNormal, rc.direction, -h->dNdx, -h->dNdy);
    checkDifferentials(child);
}

// Snell's law about N for a boundary whose relative index is r on the way in
// (outside / inside) and l on the way out (inside / outside).
GlassStep bend(RayContextD& child, const RayContext& rc, float r, float l)
{
    const Vec3f& D = rc.direction;
    const Vec3f& N = rc.workingNormal;
    const float c = dot(N, D);
    if (c < 0.0f) {
        const float k = 1.0f - (1.0f - c * c) * r * r;
        if (k >= 0.0f) {
            const float root = std::sqrt(k);
            const float mu = r * c + root;
            child.rc.direction = r * D - mu * N;
            refractDifferentials(child, rc, mu, root, r);
            return GlassStep::EnterRefract;
        }
        child.rc.direction = reflectDirection(D, N);
        reflectChildDifferentials(child, rc);
        return GlassStep::EnterReflect;
    }
    const float k = 1.0f - (1.0f - c * c) * l * l;
    if (k < 0.0f) {
        child.rc.direction = reflectDirection(D, N);
        reflectInsideDifferentials(child, rc);
        return GlassStep::LeaveReflect;
    }
    const float root = std::sqrt(k);
    const float mu = l * c - root;
    child.rc.direction = l * D - mu * N;
    refractDifferentials(child, rc, mu, root, l);
    return GlassStep::LeaveRefract;
}

bool isReflection(GlassStep s) { return s == GlassStep::EnterReflect || s == GlassStep::LeaveReflect; }

// A ray of a surface that receives caustics (RC_CAUSTIC_RECEIVER) that
// enters the glass goes on as a caustic path that sees no lamp beyond
// (RC_RECEIVER_REFRACTED): the caustics map brings that light to the
// surface, as it does for its diffuse part's shadow and gather rays.
void markCausticPath(RayContextD& child, const RayContext& rc, GlassStep s)
{
    if ((rc.flags & RC_CAUSTIC_RECEIVER) && !isReflection(s))
        child.rc.flags |= RC_CAUSTIC_PATH | RC_RECEIVER_REFRACTED;
}

// The direction from the neighbour vertex (next, else previous) through this one.
bool incomingAtVertex(const p_ver& v, Vec3f& d)
{
    const p_ver* other = v.next ? v.next : v.previous;
    if (!other) return false;
    d = normalize(v.position() - other->position());
    return true;
}

}  // namespace

// ---- plain glass ----

float s_glass2::indexAt(RayContext& rc) const
{
    if (!indexTex) return index;
    Rgba n;
    indexTex->evaluateAtHit(n, rc);
    return n.r;
}

GlassStep s_glass2::refractionStep(RayContextD& child, const RayContext& rc, float n) const
{
    initChildRay(child, rc, flags);
    const GlassStep s = bend(child, rc, 1.0f / n, n);
    markCausticPath(child, rc, s);
    child.rc.direction = isReflection(s) ? sideCorrectReflected(child.rc.direction, rc)
                                         : sideCorrectTransmitted(child.rc.direction, rc);
    offsetChild(child, rc, continuesInside(s), flags);
    return s;
}

void s_glass2::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    RayContextD child;
    refractionStep(child, rc, indexAt(rc));
    child.rc.traceColor(colour);
}

void s_glass2::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    RayContextD child;
    refractionStep(child, rc, indexAt(rc));
    SampleChannels behind = out;
    child.rc.traceSample(behind);
    out.reset(behind.scalar[0]);
    for (int k = 0; k < 3; ++k) out.slot(slotRGB)[k] = out.slot(slotRefraction)[k] = behind.slot(slotRGB)[k];
    out.setGeometry(sampleHitOf(rc));
}

void s_glass2::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    refractionStep(child, rc, indexAt(rc));
    child.rc.flags |= RC_CAUSTIC_PATH;
    child.rc.tracePhoton(power);
}

void s_glass2::evaluate(p_ver& v) { v.colour = Vec3f{1, 1, 1}; }

float s_glass2::directionDensity(p_ver& v) { return std::fabs(dot(v.normal(), v.direction())); }

float s_glass2::sampleNext(p_ver& v)
{
    Vec3f d;
    if (incomingAtVertex(v, d)) {
        float n = index;
        if (indexTex) {
            Rgba t;
            indexTex->evaluate(t, v.position());
            n = t.r;
        }
        const Vec3f& N = v.normal();
        const float c = dot(N, d);
        const float eta = c < 0.0f ? 1.0f / n : n;
        const float k = 1.0f - (1.0f - c * c) * eta * eta;
        if (k < 0.0f) v.ray.direction = reflectDirection(d, N);
        else if (c < 0.0f) v.ray.direction = eta * d - (eta * c + std::sqrt(k)) * N;
        else v.ray.direction = eta * d + (std::sqrt(k) - eta * c) * N;
    }
    return directionDensity(v);
}

// ---- absorbing glass ----

GlassStep s_glasstransparent2::absorbingStep(RayContextD& child, const RayContext& rc) const
{
    initChildRay(child, rc, flags);
    const GlassStep s = bend(child, rc, enterRatio, leaveRatio);
    markCausticPath(child, rc, s);
    offsetChild(child, rc, continuesInside(s), flags);
    return s;
}

Vec3f s_glasstransparent2::transmission(RayContext&, const RayContext& child)
{
    const float t = child.t;
    if (!(t > 0.0f)) return Vec3f{1, 1, 1};
    return Vec3f{std::exp(-t / length.x), std::exp(-t / length.y), std::exp(-t / length.z)};
}

void s_glasstransparent2::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    RayContextD child;
    const GlassStep s = absorbingStep(child, rc);
    child.rc.traceColor(colour);
    if (continuesInside(s)) colour = mul(colour, transmission(rc, child.rc));
}

void s_glasstransparent2::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    Vec3f c{0, 0, 0};
    out.reset(1.0f);
    shadeColor(rc, c, extra);
    for (int k = 0; k < 3; ++k) out.slot(slotRGB)[k] = out.slot(slotRefraction)[k] = c[k];
    out.setGeometry(sampleHitOf(rc));
}

void s_glasstransparent2::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    const GlassStep s = absorbingStep(child, rc);
    child.rc.flags |= RC_CAUSTIC_PATH;
    if (!continuesInside(s)) {
        child.rc.tracePhoton(power);
        return;
    }
    // The distance to the far side first, on a copy, so the photon itself
    // starts from the boundary.
    RayContextD probe = child;
    probe.rc.traceDistance(RAY_FAR);
    child.rc.tracePhoton(mul(power, transmission(rc, probe.rc)));
}

// ---- textured absorption ----

Vec3f s_glasstransparenttext2::transmission(RayContext& rc, const RayContext& child)
{
    Vec3f f{1, 1, 1};
    const float d = child.t;
    if (!(d > 0.0f)) return f;
    // A ray lost inside the medium is absorbed: there is no far end to march to.
    if (!(d < RAY_FAR)) return Vec3f{0, 0, 0};
    // Bounded steps: a step length that is not positive, or a segment that
    // would need more steps than the bound, takes the bound's count of longer
    // steps instead.
    int32_t m = kMaxSteps;
    float step = 0.0f;
    const double wanted = stepLength > 0.0f ? double(d) / double(stepLength) + 1.0 : double(kMaxSteps) + 1.0;
    if (wanted <= double(kMaxSteps)) {
        m = int32_t(wanted);
        step = stepLength;
    } else {
        step = d / float(m);
    }
    const float reference = referenceLength;
    const float u = rc.traceState->generator.next();
    const Vec3f start = child.origin;
    const Vec3f segment = d * child.direction;
    for (int32_t i = 0; i < m; ++i) {
        const Vec3f p = start + ((u + float(i)) / float(m)) * segment;
        Rgba a;
        absorptionTex->evaluate(a, p);
        const float ch[3] = {a.r, a.g, a.b};
        for (int k = 0; k < 3; ++k) {
            // A clear sample absorbs nothing, whatever the lengths.
            const float absorbed = 1.0f - ch[k];
            float s = absorbed == 0.0f ? 1.0f : 1.0f - absorbed * step / reference;
            if (!(s > 0.0f)) s = 0.0f;  // NaN too: nothing passes
            if (s > 1.0f) s = 1.0f;
            f[k] *= s;
        }
    }
    return f;
}

// ---- dispersive glass ----

void SurfaceGlassDispersive::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    TraceState* ts = rc.traceState;
    RanmarGenerator& g = ts->generator;
    if (rc.wavelength() < 0.0f && rc.weight != 0.0f && (rc.flags & RC_INITIAL)) {
        const float savedWavelength = rc.wavelength();
        const float w = rc.weight;
        int32_t count = int32_t(wavelengthSamples * std::fmin(1.0f, w) + g.next());
        if (count < 1) count = 1;
        ScopedWeight scoped(rc, w * std::fmin(1.0f, 1.0f / wavelengthSamples));
        // Each channel is divided by the sum of its own rainbow weights: the
        // few evenly spaced wavelengths do not average the rainbow to 1
        // (4 of them give 1.23, 8 give 1.11), so dividing by the count showed
        // the scene behind brighter than clear glass does.
        Vec3f sum{0, 0, 0}, weights{0, 0, 0};
        for (int32_t i = 1; i <= count; ++i) {
            const float lambda = float(i) / float(count + 1);
            rc.setWavelength(lambda);
            s_glass2 glass(SF_DEFAULT, nullptr, indexFor(lambda));
            Vec3f c{0, 0, 0};
            glass.shadeColor(rc, c, extra);
            const Vec3f r = rainbowColour(lambda);
            sum += mul(c, r);
            weights += r;
        }
        for (int k = 0; k < 3; ++k) colour[k] = weights[k] > 0.0f ? sum[k] / weights[k] : 0.0f;
        rc.setWavelength(savedWavelength);
        return;
    }
    if (rc.wavelength() < 0.0f) {
        const float lambda = g.next();
        rc.setWavelength(lambda);
        s_glass2 glass(SF_DEFAULT, nullptr, indexFor(lambda));
        glass.shadeColor(rc, colour, extra);
        colour = mul(colour, rainbowColour(lambda));
        return;
    }
    s_glass2 glass(SF_DEFAULT, nullptr, indexFor(rc.wavelength()));
    glass.shadeColor(rc, colour, extra);
}

void SurfaceGlassDispersive::photonScatter(RayContext& rc, const Vec3f& power)
{
    Vec3f p = power;
    if (rc.wavelength() < 0.0f) {
        const float lambda = rc.traceState->generator.next();
        rc.setWavelength(lambda);
        p = mul(p, rainbowColour(lambda));
    }
    s_glass2 glass(SF_DEFAULT, nullptr, indexFor(rc.wavelength()));
    glass.photonScatter(rc, p);
}
