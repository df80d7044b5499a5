/*
 * Shades translucent bodies and carries photons through them in two ways. The cached surface reads
 * multiple scattering from a sample cache through its dipole, and scales its inner surface's
 * shading while that cache is empty. The single-term surface refracts the ray into the body,
 * follows it from wall to wall while total internal reflection keeps it inside, and gathers
 * scattered light on the way; its photons walk likewise and can leave deposits in the volume map.
 * The functions at the end serve the pass that fills the cache. Both surfaces need a medium for
 * which SssMedium::set returned true.
 */
#include "gi/surfacesss.h"

#include <algorithm>
#include <cmath>

#include "core/samplechannels.h"
#include "gi/finalgather.h"
#include "gi/photonmap.h"
#include "raytrace/lights.h"
#include "shading/textures/texture.h"

namespace {

inline Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3f textureAt(Texture* t, RayContext& rc)
{
    // A missing texture counts as white, so multiplying by it leaves the light unchanged.
    if (!t) return Vec3f{1, 1, 1};
    Rgba c{1, 1, 1, 1};
    t->evaluateAtHit(c, rc);
    return Vec3f{c.r, c.g, c.b};
}

inline bool positiveFinite(float v) { return v > 0.0f && std::isfinite(v); }

// The normal of a hit turned to face the incoming direction.
inline Vec3f facing(const Vec3f& n, const Vec3f& d) { return dot(n, d) > 0.0f ? -n : n; }

// Refraction of d at the facing normal n with ratio r (outside over inside
// index): false under total internal reflection.
bool refractDir(const Vec3f& d, const Vec3f& n, float r, Vec3f& out)
{
    const float c = dot(n, d);
    // k is the squared cosine of the refracted angle. For a cosine of 0.6 and index 1.5, leaving
    // (r = 1.5) gives 1 - 2.25 * 0.64 = -0.44, total reflection, while entering (r = 1/1.5) gives
    // about 0.72 and passes.
    const float k = 1.0f - r * r * (1.0f - c * c);
    if (k < 0.0f) return false;
    out = normalize(d * r - n * (r * c + std::sqrt(k)));
    return true;
}

// A ray from p along d, its origin moved off the surface along d.
void childAlong(RayContextD& child, const RayContext& from, const Vec3f& p, const Vec3f& d)
{
    RayContext& c = child.rc;
    c.initBare(from.traceState);
    c.inheritFrom(from);
    c.flags &= ~uint32_t(RC_DIFFERENTIALS);
    // The step along d keeps the ray from hitting the surface it starts on. Distances traced from
    // here are short of p by that step, which march adds back.
    c.origin = p + d * (16.0f * rayEpsilon(p));
    c.direction = d;
    c.leaf = nullptr;
}

}  // namespace

bool SssMedium::set(const float s[3], const float a[3], float eta)
{
    if (!positiveFinite(eta)) return false;
    for (int c = 0; c < 3; ++c) {
        // Lengths turn into coefficients by inversion, so a zero must be refused. Lengths s = 1
        // and a = 4 give σs = 1, σa = 0.25, σt = 1.25 and an albedo of 0.8. A false return can
        // leave earlier channels already written.
        if (!positiveFinite(s[c]) || !positiveFinite(a[c])) return false;
        sigmaS[c] = 1.0f / s[c];
        sigmaA[c] = 1.0f / a[c];
        sigmaT[c] = sigmaS[c] + sigmaA[c];
        alpha[c] = sigmaS[c] / sigmaT[c];
    }
    return true;
}

// ---------------------------------------------------------------- cached

SurfaceSubSurfaceScatteringCached::SurfaceSubSurfaceScatteringCached(Surface* in, const SssMedium& m, float eta,
                                                                     const float err[3], const SssCache* c,
                                                                     Texture* col)
    : SurfaceFilter(in), cache(c), colour(col)
{
    dipole.setup(m.sigmaS, m.sigmaA, eta, err[0], err[1], err[2]);
    for (int k = 0; k < 3; ++k) {
        alpha[k] = m.alpha[k];
        const float d = std::sqrt(3.0f * (1.0f - alpha[k]));
        Rd[k] = (1.0f + std::exp(-(4.0f / 3.0f) * alpha[k] * d)) * (alpha[k] / 2.0f) * std::exp(-d);
    }
}

void SurfaceSubSurfaceScatteringCached::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    // The inner surface's sample would skip the subsurface light.
    Surface::fillSample(rc, out, extra);
}

void SurfaceSubSurfaceScatteringCached::shadeColor(RayContext& rc, Vec3f& out, void* extra)
{
    if (cache && cache->hasData() && rc.weight > 0.0f) {
        float v[3];
        cache->lookup(rc.point, dipole, v);
        // The texture is applied after the lookup because cache samples are shaded with the inner
        // surface alone, as sssSampleShader hands it out.
        out = mul(Vec3f{v[0], v[1], v[2]}, textureAt(colour, rc));
        return;
    }
    Vec3f c{0, 0, 0};
    if (inner) inner->shadeColor(rc, c, extra);
    Vec3f f{Rd[0], Rd[1], Rd[2]};
    if (blend) {
        const float nd = std::fabs(dot(rc.workingNormal, rc.direction));
        // The blend adds a share of the albedo that depends on the view: half of it head-on (1 /
        // 2), falling to none at a grazing angle.
        const float k = nd / (nd + 1.0f);
        f += Vec3f{alpha[0], alpha[1], alpha[2]} * k;
    }
    out = mul(mul(c, f), textureAt(colour, rc));
}

void SurfaceSubSurfaceScatteringCached::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (!inner) return;
    Vec3f f{Rd[0], Rd[1], Rd[2]};
    if (blend) {
        const float nd = std::fabs(dot(rc.workingNormal, rc.direction));
        f += Vec3f{alpha[0], alpha[1], alpha[2]} * (nd / (nd + 1.0f));
    }
    inner->photonScatter(rc, mul(power, f));
}

float SurfaceSubSurfaceScatteringCached::scatteringLength()
{
    // The shortest channel decides, so that a sample spacing taken from this value through
    // sssSampleSpacing is fine enough for all three.
    return std::min(dipole.zr[0], std::min(dipole.zr[1], dipole.zr[2]));
}

// ---------------------------------------------------------------- single term

SurfaceScatteringSingleTerm::SurfaceScatteringSingleTerm(FinalGatherer* g, const SssMedium& m, float eta,
                                                         int32_t smp, int32_t pht, float pmr, int32_t segs,
                                                         Texture* col)
    : SurfaceFlagged(SF_DEFAULT), gatherer(g), invIndex(1.0f / eta), index(eta), photonRadius(pmr), samples(smp),
      volumePhotons(pht), maxSegments(segs), medium(m), colour(col)
{
    // One length serves all channels when distances are drawn, and the weights then correct each
    // channel to its own σt. For σt of 1, 2 and 4 it is (1 + 0.5 + 0.25) / 3, about 0.58.
    meanFreePath = (1.0f / m.sigmaT[0] + 1.0f / m.sigmaT[1] + 1.0f / m.sigmaT[2]) / 3.0f;
}

Vec3f SurfaceScatteringSingleTerm::inscatterAt(RayContext& rc, const Vec3f& P, float cosEntry)
{
    Vec3f sum{0, 0, 0};
    const TraceState* ts = rc.traceState;
    if (!ts || !ts->lights) return sum;
    WeightSamplerNeutral neutral;
    for (int32_t i = 0; i < ts->lights->count; ++i) {
        Light* light = ts->lights->lights[i];
        if (!light) continue;
        Vec3f d{0, 0, 0};
        const bool infinite = light->directionFrom(P, d, ts->time);
        // A light that yields no direction adds its plain colour, with no probe towards it and no
        // attenuation.
        if (!infinite && d == Vec3f{0, 0, 0}) {
            sum += light->color;
            continue;
        }
        const Vec3f toLight = normalize(infinite ? d : -d);
        RayContextD probe;
        childAlong(probe, rc, P, toLight);
        // Takes back the offset of childAlong, since dist has to be the full way from P to the
        // wall.
        probe.rc.origin = P;
        const float dist = probe.rc.traceDistance(RAY_FAR);
        if (!(dist < RAY_FAR)) continue;
        probe.rc.finishHit();
        const Vec3f ne = probe.rc.geometricNormal;
        const float cosE = std::fabs(dot(toLight, ne));
        if (!(cosE > 0.0f)) continue;
        Texture* exitTexture = probe.rc.hitObject && probe.rc.hitObject->surface
                                   ? probe.rc.hitObject->surface->diffuseTexture()
                                   : nullptr;
        // The light at the exit point, seen from outside.
        RayContextD at;
        hitAtPoint(at, rc.traceState, probe.rc.hitObject, probe.rc.point, facing(ne, -toLight));
        Vec3f lc{0, 0, 0};
        light->illuminate(at.rc, neutral, lc);
        lc = mul(lc, textureAt(exitTexture, at.rc));
        // The probe runs straight at the light, though the light bends on entering. The straight
        // distance is therefore scaled by the ratio of the outer to the refracted cosine: at index
        // 1.5 and cosE = 0.6, sin2 is about 0.28 and the path counts as 0.71 of dist.
        const float sin2 = (1.0f - cosE * cosE) * invIndex * invIndex;
        const float f = -(cosE / std::sqrt(std::max(1e-6f, 1.0f - sin2))) * dist;
        for (int c = 0; c < 3; ++c) {
            const float st = medium.sigmaT[c];
            sum[c] += lc[c] * std::exp(f * st) / (st + (std::fabs(cosEntry) / cosE) * st);
        }
    }
    return sum;
}

Vec3f SurfaceScatteringSingleTerm::march(RayContext& rc, const Vec3f& start, Vec3f dir, float cosEntry)
{
    Vec3f result{0, 0, 0};
    Vec3f pos = start;
    float L = 0.0f;
    RanmarGenerator& g = rc.traceState->generator;
    for (int32_t seg = 0; seg < maxSegments; ++seg) {
        RayContextD in;
        childAlong(in, rc, pos, dir);
        const float v = in.rc.traceDistance(RAY_FAR);
        // A ray that finds no wall means the body is not closed there, and the light gathered on
        // earlier stretches is discarded too.
        if (!(v < RAY_FAR)) return Vec3f{0, 0, 0};
        in.rc.finishHit();
        const float travelled = v + 16.0f * rayEpsilon(pos);
        result += segment(L, L + travelled, meanFreePath, samples, medium.sigmaT, medium.sigmaS, g, pos, dir,
                          [&](const Vec3f& P) { return inscatterAt(rc, P, cosEntry); });
        L += travelled;
        const Vec3f h = in.rc.point;
        const Vec3f n = facing(in.rc.geometricNormal, dir);
        Vec3f out;
        // Under total internal reflection the walk goes on from the wall in the mirrored
        // direction. L keeps growing across stretches, so the light seen through the exit is
        // dimmed once for the whole way inside.
        if (!refractDir(dir, n, index, out)) {
            pos = h;
            dir = reflectDirection(dir, n);
            continue;
        }
        RayContextD leave;
        childAlong(leave, rc, h, out);
        Vec3f c{0, 0, 0};
        leave.rc.traceColor(c);
        c = mul(c, textureAt(colour, in.rc));
        for (int k = 0; k < 3; ++k) c[k] *= std::exp(-L * medium.sigmaT[k]);
        return result + c;
    }
    // When maxSegments runs out, the scattered light gathered so far is kept and nothing from
    // behind the body is added.
    return result;
}

void SurfaceScatteringSingleTerm::shadeColor(RayContext& rc, Vec3f& out, void* extra)
{
    (void)extra;
    out = Vec3f{0, 0, 0};
    if (!(rc.weight > 0.0f) || !rc.traceState) return;
    const Vec3f N = rc.workingNormal, D = rc.direction;
    const Vec3f tex = textureAt(colour, rc);
    Vec3f diffuse{0, 0, 0};
    if (gatherer) {
        gatherer->gather(rc, diffuse, flags);
        // The gatherer answers the light that other surfaces send; the
        // lights' own light at the hit enters the medium too, or a body lit
        // by lamps alone would show no diffuse term at all.
        if (!(rc.flags & RC_INDIRECT_ONLY)) rc.addDirectLight(diffuse, flags);
        const float nd = std::fabs(dot(N, D));
        diffuse = mul(mul(diffuse * (nd / (nd + 1.0f)), tex), Vec3f{medium.alpha[0], medium.alpha[1], medium.alpha[2]});
    }
    const Vec3f n = facing(N, D);
    Vec3f T;
    // Entry cannot fail for an index above 1. The mirrored branch serves a body whose index is
    // below that of its surroundings.
    if (!refractDir(D, n, invIndex, T)) {
        RayContextD r;
        childAlong(r, rc, rc.point, reflectDirection(D, n));
        Vec3f c{0, 0, 0};
        if (!rc.traceState->refusesDeeperTrace()) r.rc.traceColor(c);
        out = diffuse + mul(c, tex);
        return;
    }
    if (rc.traceState->refusesDeeperTrace()) {
        out = diffuse;
        return;
    }
    out = diffuse + march(rc, rc.point, T, dot(n, D));
}

void SurfaceScatteringSingleTerm::depositSegment(RayContext& rc, float a, float b, const Vec3f& colour)
{
    auto* maps = rc.traceState ? dynamic_cast<PhotonMaps*>(rc.traceState->photonDeposits) : nullptr;
    if (!maps || volumePhotons == 0 || !(meanFreePath > 0.0f)) return;
    const int32_t N = volumePhotons;
    const Vec3f c = colour / float(N);
    const float hi = std::exp(-a / meanFreePath);
    RanmarGenerator& g = rc.traceState->generator;
    // Each u starts a stratum 1/N wide in transmittance, and the logarithm turns it into a
    // distance from the entry. With mean free path 1, a = 0, b = 1 and N = 10, u runs from 0.368
    // to 0.968 in seven steps. Jitter can carry the last one past the near end, which the range
    // test on t rejects.
    for (float u = std::exp(-b / meanFreePath); u < hi; u += 1.0f / float(N)) {
        const float s = -meanFreePath * std::log(u + g.next() / float(N));
        const float t = s - a;
        if (!(t > 0.0f && t < b - a)) continue;
        Vec3f p = c;
        // The distances follow the mean free path, so this factor replaces that falloff by the
        // channel's own. A channel whose σt equals 1 / meanFreePath keeps its power as it is.
        for (int k = 0; k < 3; ++k) p[k] *= std::exp(t / meanFreePath - t * medium.sigmaT[k]);
        RayContext fresh;
        fresh.initBare(rc.traceState);
        const Vec3f at = rc.origin + rc.direction * t;
        fresh.origin = at;
        fresh.direction = rc.direction;
        maps->volume.deposit(fresh, at, p, rc.direction, 1.0f);
    }
}

void SurfaceScatteringSingleTerm::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (!rc.traceState || rc.traceState->refusesDeeperTrace()) return;
    Vec3f p = mul(mul(power, textureAt(colour, rc)), Vec3f{medium.alpha[0], medium.alpha[1], medium.alpha[2]});
    const Vec3f D = rc.direction;
    const Vec3f n = facing(rc.workingNormal, D);
    Vec3f dir;
    if (!refractDir(D, n, invIndex, dir)) {
        RayContextD r;
        childAlong(r, rc, rc.point, reflectDirection(D, n));
        r.rc.tracePhoton(p);
        return;
    }
    const bool caustic = (rc.flags & RC_CAUSTIC_PATH) != 0;
    Vec3f pos = rc.point;
    float L = 0.0f;
    for (int32_t seg = 0; seg < maxSegments; ++seg) {
        RayContextD in;
        childAlong(in, rc, pos, dir);
        const float v = in.rc.traceDistance(RAY_FAR);
        if (!(v < RAY_FAR)) return;
        // On the first stretch only a photon on a caustic path is stored; light coming straight
        // from the lamps is computed by inscatterAt. After an internal reflection every photon is
        // stored.
        if (volumePhotons != 0 && (seg > 0 || caustic)) depositSegment(in.rc, L, L + v, p);
        in.rc.finishHit();
        L += v;
        const Vec3f h = in.rc.point;
        const Vec3f hn = facing(in.rc.geometricNormal, dir);
        Vec3f out;
        if (!refractDir(dir, hn, index, out)) {
            pos = h;
            dir = reflectDirection(dir, hn);
            continue;
        }
        Vec3f e = mul(p, textureAt(colour, in.rc));
        // p itself is not dimmed from stretch to stretch: depositSegment allows for the way
        // already covered by placing fewer deposits, and the exit takes the loss over all of L
        // here.
        for (int k = 0; k < 3; ++k) e[k] *= std::exp(-L * medium.sigmaT[k]);
        RayContextD leave;
        childAlong(leave, rc, h, out);
        leave.rc.tracePhoton(e);
        return;
    }
}

// ---------------------------------------------------------------- queries

float sssSampleSpacing(Surface* s)
{
    // Zero stands for no subsurface scattering, both for a null surface and for one whose
    // subsurface() is null.
    if (!s) return 0.0f;
    Surface* t = s->subsurface();
    return t ? t->scatteringLength() : 0.0f;
}

Surface* sssSampleShader(Surface* s)
{
    // Only the cached kind yields a shader; a single-term surface gives null and needs no samples
    // shaded.
    auto* c = s ? dynamic_cast<SurfaceSubSurfaceScatteringCached*>(s->subsurface()) : nullptr;
    return c ? c->inner : nullptr;
}

void sssShadeSample(TraceState& state, SssSample& s)
{
    RayContextD r;
    hitAtPoint(r, &state, s.object, s.position, s.normal);
    Vec3f c{0, 0, 0};
    // A sample without a shader gets zero irradiance, and any earlier value is overwritten.
    if (s.shader) s.shader->shadeColor(r.rc, c, nullptr);
    s.irradiance = c;
}
