#include "shading/surfaces/surfaces_basic.h"
#include "core/vecmath.h"

#include <algorithm>
#include <cmath>

#include "image/bitmap.h"
#include "raytrace/lights.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

namespace {

const Vec3f kBlack{0, 0, 0};

Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void fillReflection(Surface& s, RayContext& rc, SampleChannels& out, void* extra)
{
    Vec3f c{0, 0, 0};
    out.reset(1.0f);
    s.shadeColor(rc, c, extra);
    for (int k = 0; k < 3; ++k) out.slot(slotRGB)[k] = out.slot(slotReflection)[k] = c[k];
    out.setGeometry(sampleHitOf(rc));
}

// The mirror ray from the hit; side-corrected when asked.
void mirrorChild(RayContextD& child, const RayContext& rc, uint32_t flags, bool correct)
{
    initChildRay(child, rc, flags);
    Vec3f r = reflectDirection(rc.direction, rc.workingNormal);
    child.rc.direction = correct ? sideCorrectReflected(r, rc) : r;
    // The mirror ray leaves on the side the ray came from, also where it met
    // the back of the face (the inside of a tube): started as if from the
    // front, it took its own face again and was lost.
    const Vec3f faceNormal = (rc.flags & RC_BACKSIDE) ? -rc.geometricNormal : rc.geometricNormal;
    child.rc.startSide = dot(faceNormal, rc.direction) > 0.0f ? -2 : 2;
    reflectChildDifferentials(child, rc);
}

// A ray that carries straight on through the hit.
void passThroughChild(RayContextD& child, const RayContext& rc)
{
    RayContext& c = child.rc;
    c.initBare(rc.traceState);
    c.weight = rc.weight;
    c.flags = RC_INITIAL_FLAGS | (rc.flags & (0x400200u | RC_BLURRED_PATH)) | RC_CONTINUATION;
    c.carriedValue = rc.carriedValue;
    c.origin = rc.origin;
    c.direction = rc.direction;
    c.leaf = rc.leaf;
    c.tMin = rc.t;
}

RanmarGenerator& generatorOf(RayContext& rc) { return rc.traceState->generator; }

}  // namespace

void s_default::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    colour = kBlack;
    rc.addDirectLight(colour, flags);
}

void s_default::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    Vec3f c;
    out.reset(1.0f);
    shadeColor(rc, c, extra);
    for (int k = 0; k < 3; ++k) out.slot(slotRGB)[k] = out.slot(slotDirect)[k] = c[k];
    out.setGeometry(sampleHitOf(rc));
}

void SurfaceColored::shadeColor(RayContext& rc, Vec3f& c, void*) { c = textureColourAt(colour, rc); }

// ---- mirror and metal ----

void SurfaceMirror::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    RayContextD child;
    mirrorChild(child, rc, flags, true);
    child.rc.traceColor(colour);
}

void SurfaceMirror::fillSample(RayContext& rc, SampleChannels& out, void* extra) { fillReflection(*this, rc, out, extra); }

void SurfaceMirror::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    mirrorChild(child, rc, flags, false);
    child.rc.flags |= RC_CAUSTIC_PATH;
    child.rc.tracePhoton(power);
}

void SurfaceMirror::evaluate(p_ver& v) { v.colour = Vec3f{1, 1, 1}; }

float SurfaceMirror::directionDensity(p_ver& v) { return std::fmax(0.0f, dot(v.normal(), v.direction())); }

float SurfaceMirror::sampleNext(p_ver& v)
{
    p_ver* other = v.next ? v.next : v.previous;
    if (other) {
        // Mirrored about the normal's axis: the path leaves on the side it arrived.
        Vec3f d = normalize(other->position() - v.position());
        v.ray.direction = (2.0f * dot(v.normal(), d)) * v.normal() - d;
    }
    return directionDensity(v);
}

void s_smetalic::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    RayContextD child;
    mirrorChild(child, rc, flags, false);
    child.rc.traceColor(c);
    c = mul(c, textureColourAt(colour, rc));
}

void s_smetalic::fillSample(RayContext& rc, SampleChannels& out, void* extra) { fillReflection(*this, rc, out, extra); }

void s_smetalic::photonScatter(RayContext& rc, const Vec3f& power)
{
    Rgba tint;
    colour->evaluate(tint, rc.point);
    RayContextD child;
    mirrorChild(child, rc, flags, false);
    child.rc.flags |= RC_CAUSTIC_PATH;
    child.rc.tracePhoton(mul(power, tint.rgb()));
}

// ---- light highlights ----

void s_reflect::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    c = kBlack;
    if (rc.weight <= 0.0f || (rc.flags & RC_INDIRECT_ONLY)) return;
    BLDFSpecularCosine lobe(rc, width);
    rc.sumLights(lobe, c);
}

void s_reflect_lw::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    c = kBlack;
    if (rc.weight <= 0.0f || (rc.flags & RC_INDIRECT_ONLY)) return;
    l_w_specular_lw lobe(&rc.direction, power);
    rc.sumLights(lobe, c);
}

void s_txtreflect_lw::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    c = kBlack;
    if (rc.weight <= 0.0f || (rc.flags & RC_INDIRECT_ONLY)) return;
    float power = std::exp2(mean3(textureColourAt(glossiness, rc)) * 10.0f + 2.0f);
    l_w_specular_lw lobe(&rc.direction, power);
    rc.sumLights(lobe, c);
}

float s_dreflect::coneWidth(RayContext& rc) const
{
    if (!glossiness) return width;
    Rgba g;
    glossiness->evaluateAtHit(g, rc);
    return coneWidthFromGlossiness(g.r);
}

void s_dreflect::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    c = kBlack;
    if (rc.flags & RC_INDIRECT_ONLY) return;
    float w = coneWidth(rc);
    if (w == 0.0f) return;
    BLDFSpecularCosine lobe(rc, w);
    rc.sumLights(lobe, c);
}

void s_dreflect::fillSample(RayContext& rc, SampleChannels& out, void* extra) { fillReflection(*this, rc, out, extra); }

// ---- sampled glossy reflection ----

void s_astatreflect::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    RayContextD child;
    initChildRay(child, rc, flags);
    // A surface that receives caustics: its reflection's rays that glass
    // bends see no lamp through it (caustic paths, as the diffuse part's
    // gather rays), whose light its caustics estimate brings.
    const uint32_t receiver = (flags & SF_CAUSTICS) ? uint32_t(RC_CAUSTIC_RECEIVER) : 0u;
    child.rc.flags |= receiver;
    // The rays follow the surface's own cone; the lights are summed over
    // the lobe of lw, which a filtered path widens (pathWidth), and the
    // rays are weighed against them by that lobe's density. On such a
    // path a sharp reflection's rays still see what it mirrors, but a
    // small, bright light they would meet by chance is taken through the
    // lights' samples over the wider lobe.
    const float w = coneWidth(rc);
    const float lw = pathWidth(rc, w);
    // A cone at least the filter's width puts its rays on a blurred path:
    // the sharp reflections they meet are filtered in turn.
    if (filterWidth > 0.0f && lw >= filterWidth) child.rc.flags |= RC_BLURRED_PATH;
    BLDFSpecularCosine lobe(rc, lw);
    const Vec3f R = lobe.R;
    const Vec3f N = rc.workingNormal;
    RanmarGenerator& g = generatorOf(rc);
    c = kBlack;
    // The lights are summed over the lobe for every ray, a cut-off one (weight
    // 0) included: its one reflection ray is weighed against them as the
    // sampled rays are. Left out, the light of a small, bright part of the
    // background came only through the rare ray that met it (specks), and
    // where such rays do not see the background (gathering) not at all.
    if (!(rc.flags & RC_INDIRECT_ONLY) && lw != 0.0f && (flags & SF_DIRECT_LIGHTS)) {
        const uint32_t saved = rc.flags;
        // A surface that receives caustics (SF_CAUSTICS) takes no
        // light straight through refracting glass (the blends' gate).
        rc.flags |= RC_LIGHT_SAMPLED | receiver;
        rc.sumLights(lobe, c);
        rc.flags = saved;
        child.rc.flags |= RC_LIGHT_SAMPLED;
    }
    if (rc.weight > 0.0f && !(rc.flags & RC_INDIRECT_ONLY) && lw != 0.0f) {
        if (w == 0.0f) {
            // A sharp reflection on a filtered path: its one mirror ray.
            Vec3f s{0, 0, 0};
            if (dot(R, N) > 0.0f) {
                child.rc.direction = R;
                child.rc.carriedValue = lobe.density(rc, R);
                child.rc.traceColor(s);
            }
            c += s;
            return;
        }
        AdaptiveSampleStats st;
        st.generator = &g;
        st.stratified = !(flags & SF_RANDOM_OFFSETS);
        st.init(sampling, rc.weight, g.next(), true);
        st.drawOffsets();
        const float perSample = st.jitterScale;
        do {
            Vec3f d = coneDirection(R, rc.direction, w, st.offset[0], st.offset[1]);
            Vec3f s{0, 0, 0};
            if (dot(d, N) > 0.0f) {
                child.rc.direction = d;
                child.rc.weight = perSample;
                child.rc.carriedValue = lobe.density(rc, d);
                child.rc.traceColor(s);
            }
            const float sv[3] = {s.x, s.y, s.z};
            st.addSample(sv);
        } while (st.needsMore());
        float m[3];
        st.mean(m);
        c += Vec3f{m[0], m[1], m[2]};
        return;
    }
    const float u1 = g.next(), u2 = g.next();
    Vec3f d = coneDirection(R, rc.direction, w, u1, u2);
    if (!(dot(d, N) > 0.0f)) return;
    child.rc.direction = d;
    child.rc.carriedValue = lobe.density(rc, d);
    Vec3f s{0, 0, 0};
    child.rc.traceColor(s);
    c += s;
}

void s_astatreflect::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    initChildRay(child, rc, flags);
    child.rc.flags |= RC_CAUSTIC_PATH;
    const float w = coneWidth(rc);
    RanmarGenerator& g = generatorOf(rc);
    const float u1 = g.next(), u2 = g.next();
    Vec3f d = coneDirection(reflectDirection(rc.direction, rc.workingNormal), rc.direction, w, u1, u2);
    if (!(flags & SF_PRECOMPUTED) && !(dot(d, rc.workingNormal) > 0.0f)) return;
    child.rc.direction = d;
    child.rc.tracePhoton(power);
}

void SurfaceFilteredMirror::shadeColor(RayContext& rc, Vec3f& c, void* extra)
{
    if (rc.flags & (RC_GATHER | RC_BLURRED_PATH))
        blurred->shadeColor(rc, c, extra);
    else
        inner->shadeColor(rc, c, extra);
}

void SurfaceFilteredMirror::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    if (rc.flags & (RC_GATHER | RC_BLURRED_PATH))
        fillReflection(*blurred, rc, out, extra);
    else
        inner->fillSample(rc, out, extra);
}

// ---- blurring wrapper ----

namespace {

// Restores the direction and leaf a blurred shading changed.
struct SavedRay {
    RayContext& rc;
    Vec3f direction;
    OctreeNode* leaf;
    explicit SavedRay(RayContext& r) : rc(r), direction(r.direction), leaf(r.leaf) {}
    ~SavedRay()
    {
        rc.direction = direction;
        rc.leaf = leaf;
    }
    SavedRay(const SavedRay&) = delete;
    SavedRay& operator=(const SavedRay&) = delete;
};

float blurWidth(RayContext& rc, Texture* glossiness, float width)
{
    if (!glossiness) return width;
    Rgba g;
    glossiness->evaluateAtHit(g, rc);
    return coneWidthFromGlossiness(g.r);
}

// D perturbed in the cone, kept 0.05 off the surface on the side it goes to.
Vec3f perturbed(const RayContext& rc, const Vec3f& d0, float w, float u1, float u2)
{
    Vec3f d = coneDirection(d0, rc.geometricNormal, w, u1, u2);
    return dot(rc.geometricNormal, d0) > 0.0f ? keepAbove(d, rc.geometricNormal) : keepBelow(d, rc.geometricNormal);
}

}  // namespace

void s_blur2::shadeColor(RayContext& rc, Vec3f& c, void* extra)
{
    SavedRay saved(rc);
    const float w = blurWidth(rc, glossiness, width);
    RanmarGenerator& g = generatorOf(rc);
    if (rc.weight <= 0.0f || (rc.flags & RC_INDIRECT_ONLY) || w == 0.0f) {
        const float u1 = g.next(), u2 = g.next();
        rc.direction = perturbed(rc, saved.direction, w, u1, u2);
        inner->shadeColor(rc, c, extra);
        return;
    }
    AdaptiveSampleStats st;
    st.generator = &g;
    st.stratified = true;
    st.init(sampling, rc.weight, g.next(), true);
    st.drawOffsets();
    ScopedWeight weight(rc, st.jitterScale);
    Vec3f sum{0, 0, 0};
    do {
        rc.direction = perturbed(rc, saved.direction, w, st.offset[0], st.offset[1]);
        rc.leaf = saved.leaf;
        Vec3f s{0, 0, 0};
        inner->shadeColor(rc, s, extra);
        sum += s;
        const float sv[3] = {s.x, s.y, s.z};
        st.addSample(sv);
    } while (st.needsMore());
    c = sum / float(st.count);
}

void s_blur2::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    SavedRay saved(rc);
    const float w = blurWidth(rc, glossiness, width);
    RanmarGenerator& g = generatorOf(rc);
    if (rc.weight <= 0.0f || (rc.flags & RC_INDIRECT_ONLY) || w == 0.0f) {
        const float u1 = g.next(), u2 = g.next();
        rc.direction = perturbed(rc, saved.direction, w, u1, u2);
        inner->fillSample(rc, out, extra);
        return;
    }
    AdaptiveSampleStats st;
    st.generator = &g;
    st.stratified = true;
    st.init(sampling, rc.weight, g.next(), true);
    st.drawOffsets();
    ScopedWeight weight(rc, st.jitterScale);
    SampleChannels one = out;
    out.reset(0.0f);
    // The coverage is averaged whether or not the frame keeps it as a
    // channel: a mix that holds this surface weighs what shows through by it
    // (left at 0, a blurred glass under a reflection rendered black).
    float coverage = 0.0f;
    do {
        rc.direction = perturbed(rc, saved.direction, w, st.offset[0], st.offset[1]);
        rc.leaf = saved.leaf;
        inner->fillSample(rc, one, extra);
        out.addActive(one);
        coverage += one.scalar[0];
        const float* s = one.slot(slotRGB);
        st.addSample(s);
    } while (st.needsMore());
    out.scaleActive(1.0f / float(st.count));
    out.scalar[0] = coverage / float(st.count);
}

void s_blur2::photonScatter(RayContext& rc, const Vec3f& power)
{
    SavedRay saved(rc);
    const float w = blurWidth(rc, glossiness, width);
    RanmarGenerator& g = generatorOf(rc);
    const float u1 = g.next(), u2 = g.next();
    rc.direction = perturbed(rc, saved.direction, w, u1, u2);
    inner->photonScatter(rc, power);
}

// ---- transparency ----

Vec3f s_transparent::transmittance(const RayContext& rc, float next) const
{
    // Only the way through the body absorbs: a ray that leaves it by a back
    // face goes on through the air outside (which took the body's
    // absorption again, up to whatever lies behind it).
    if (dot(rc.geometricNormal, rc.direction) >= 0.0f) return Vec3f{1, 1, 1};
    const float d = next - rc.t;
    return Vec3f{std::exp(-d / length.x), std::exp(-d / length.y), std::exp(-d / length.z)};
}

void s_transparent::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    RayContextD child;
    passThroughChild(child, rc);
    RayContextD probe = child;
    const float a = probe.rc.traceDistance(RAY_FAR);
    if (!(a < RAY_FAR)) {
        child.rc.traceColor(c);
        return;
    }
    const Vec3f T = transmittance(rc, a);
    if (rc.weight > 0.0f) {
        // Weighted ray: what lies behind is traced once and scaled by the
        // transmittance. A chance of passing here (threshold weight + 0.5,
        // so a first ray through a clear body passed only two times in
        // three) made the body salt-and-pepper where it should be smooth.
        child.rc.weight = rc.weight * std::min(1.0f, mean3(T));
        child.rc.traceColor(c);
        c = mul(c, T);
        return;
    }
    // Stochastic ray: continue by chance, weighted to stay unbiased.
    const float f = survivalWeight(mean3(T), rc.weight + 0.5f, generatorOf(rc));
    if (f == 0.0f) {
        c = kBlack;
        return;
    }
    child.rc.traceColor(c);
    c = mul(c, T / f);
}

void s_transparent::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    passThroughChild(child, rc);
    RayContextD probe = child;
    const float a = probe.rc.traceDistance(RAY_FAR);
    const Vec3f T = a < RAY_FAR ? transmittance(rc, a) : Vec3f{1, 1, 1};
    Vec3f out;
    if (photonRoulette(generatorOf(rc), mean3(T), power, T, out)) child.rc.tracePhoton(out);
}

void s_stransparent::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    Vec3f f = textureColourAt(filter, rc);
    const float b = mean3(f);
    if (!(b > 0.0f)) {
        c = kBlack;
        return;
    }
    RayContextD child;
    passThroughChild(child, rc);
    if (rc.weight > 0.0f) {
        // Weighted ray: what lies behind is traced once and scaled by the
        // filter, so the pane passes exactly its share and adds no noise (a
        // chance of passing here made a pixel either black or over-bright,
        // which the edge refinement then averaged unevenly). The ray behind
        // carries the weight scaled by the filter's brightness.
        child.rc.weight = rc.weight * std::min(1.0f, b);
        child.rc.traceColor(c);
        c = mul(c, f);
        return;
    }
    // Stochastic ray: continue by chance, weighted to stay unbiased.
    const float k = survivalWeight(b, rc.weight + 0.5f, generatorOf(rc));
    if (k == 0.0f) {
        c = kBlack;
        return;
    }
    child.rc.traceColor(c);
    c = mul(c, f / k);
}

void s_stransparent::photonScatter(RayContext& rc, const Vec3f& power)
{
    Rgba f;
    filter->evaluate(f, rc.point);
    Vec3f out;
    if (!photonRoulette(generatorOf(rc), mean3(f.rgb()), power, f.rgb(), out)) return;
    RayContextD child;
    passThroughChild(child, rc);
    child.rc.tracePhoton(out);
}

void SurfaceZeroTransparent::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    RayContextD child;
    passThroughChild(child, rc);
    child.rc.traceColor(c);
}

void SurfaceZeroTransparent::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    RayContextD child;
    passThroughChild(child, rc);
    SampleChannels behind = out;
    child.rc.traceSample(behind);
    out.reset(behind.scalar[0]);
    for (int k = 0; k < 3; ++k) out.slot(slotRGB)[k] = out.slot(slotRefraction)[k] = behind.slot(slotRGB)[k];
    out.setGeometry(sampleHitOf(rc));
}

void SurfaceZeroTransparent::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    passThroughChild(child, rc);
    child.rc.tracePhoton(power);
}

// ---- ramp lookups ----

void s_shademap::shadeRamp(RayContext& rc, Vec3f& c, bool reflected)
{
    c = kBlack;
    const LightList* list = rc.traceState->lights;
    const int32_t n = list ? list->count : 0;
    WeightSamplerNeutral neutral;
    for (int32_t i = 0; i < n; ++i) {
        float dn, dr;
        Vec3f plain;
        if (!list->lights[i]->cosines(rc, dn, dr, plain)) continue;
        const float cosine = reflected ? dr : dn;
        if (!(cosine > 0.0f)) continue;
        Vec3f L{0, 0, 0};
        list->lights[i]->illuminate(rc, neutral, L);
        const rgb r = ramp->sampleRGB(cosine * 0.5f, 0.5f);
        c += mul(L, Vec3f{r.r, r.g, r.b});
    }
    c = mul(c, textureColourAt(colour, rc));
}

void s_shademap::shadeColor(RayContext& rc, Vec3f& c, void*) { shadeRamp(rc, c, false); }
void s_reflectmap::shadeColor(RayContext& rc, Vec3f& c, void*) { shadeRamp(rc, c, true); }

void s_envmap::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    float uv[2];
    mapping.mapPoint(uv, rc.workingNormal);
    const rgb v = image->sampleRGB(uv[0], uv[1]);
    c = Vec3f{v.r, v.g, v.b};
}

// ---- toon ----

void SurfaceToonShader::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    const float s = dot(rc.workingNormal, rc.direction);
    if (!(-s > outlineThreshold)) {
        c = outline;
        return;
    }
    const LightList* list = rc.traceState->lights;
    const int32_t n = list ? list->count : 0;
    c = unlit;
    if (n == 0) return;
    WeightSamplerNeutral neutral;
    float a = RAY_FAR;
    for (int32_t i = 0; i < n; ++i) {
        // A light without a direction (an ambient light) neither lights
        // nor shadows a band: it answers nothing to the neutral lobe, and
        // as the smallest contribution it made the whole surface unlit.
        float dn, dr;
        Vec3f plain;
        if (!list->lights[i]->cosines(rc, dn, dr, plain)) continue;
        Vec3f l{0, 0, 0};
        list->lights[i]->illuminate(rc, neutral, l);
        a = std::fmin(a, mean3(l));
    }
    if (!(a > litThreshold)) return;
    // A highlight wins: the brightest light seen in the mirror direction.
    Vec3f best{0, 0, 0};
    float bestB = -1.0f;
    int32_t diffuseLight = -1;
    float bestD = -RAY_FAR;
    Vec3f diffuseColour{0, 0, 0};
    for (int32_t i = 0; i < n; ++i) {
        float dn, dr;
        Vec3f plain;
        if (!list->lights[i]->cosines(rc, dn, dr, plain)) continue;
        Vec3f l{0, 0, 0};
        list->lights[i]->illuminate(rc, neutral, l);
        if (dr > highlightThreshold && mean3(l) > bestB) {
            bestB = mean3(l);
            best = l;
        }
        if (dn > bestD) {
            bestD = dn;
            diffuseLight = i;
            diffuseColour = l;
        }
    }
    if (bestB >= 0.0f && best != kBlack) {
        c = best;
        return;
    }
    if (diffuseLight < 0 || !(bestD > 0.0f)) return;
    const Vec3f& band = bestD > bandThreshold1 ? band1 : bestD > bandThreshold2 ? band2 : band3;
    c = mul(band, diffuseColour);
}

// ---- diagnostics ----

void SurfaceWireFrame::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    Vec3f wc{0, 0, 0};
    float w = 0.0f;
    wire->wireAt(rc, wc, w);
    c = normalToColour(rc.workingNormal) * std::fmax(0.0f, 1.0f - w) + wc * w;
}

void SurfaceNormalColored::shadeColor(RayContext& rc, Vec3f& c, void*) { c = normalToColour(rc.workingNormal); }

void SurfaceUvColors::shadeColor(RayContext& rc, Vec3f& c, void*) { c = Vec3f{rc.u, rc.v, 1.0f - rc.u - rc.v}; }

void s_coscolor::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    c = textureColourAt(colour, rc) * -dot(rc.workingNormal, rc.direction);
}

s_dist2::s_dist2() : colour(rainbowColour(0.25f) / 3.1594615f) {}

void s_dist2::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    const float t = rc.t;
    if (t > 1.0f) {
        c = rainbowColour((1.0f - 1.0f / t) * 0.5f + 0.25f) / 3.1594615f;
        return;
    }
    c = t * colour + Vec3f{1.0f - t, 1.0f - t, 1.0f - t};
}

void s_dist3::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    const float g = rc.t * scale + offset;
    c = Vec3f{g, g, g};
}
