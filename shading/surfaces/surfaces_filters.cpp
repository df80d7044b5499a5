#include "shading/surfaces/surfaces_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/samplechannels.h"
#include "shading/colour/tonemappers.h"
#include "shading/textures/texture.h"

namespace {

const Vec3f kBlack{0, 0, 0};

Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
RanmarGenerator& generatorOf(RayContext& rc) { return rc.traceState->generator; }
bool frontHit(const RayContext& rc) { return dot(rc.geometricNormal, rc.direction) < 0.0f; }

// Restores the context's flag word when the scope ends.
class SavedFlags {
public:
    explicit SavedFlags(RayContext& rc) : rc_(rc), flags_(rc.flags) {}
    ~SavedFlags() { rc_.flags = flags_; }
    SavedFlags(const SavedFlags&) = delete;
    SavedFlags& operator=(const SavedFlags&) = delete;

private:
    RayContext& rc_;
    uint32_t flags_;
};

// The context turned over for the scope's length.
class Turned {
public:
    explicit Turned(RayContext& rc) : rc_(rc) { flipContextSide(rc); }
    ~Turned() { flipContextSide(rc_); }
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;

private:
    RayContext& rc_;
};

// The flag-word update of the filters that keep one: mode 2 replaces the user group.
void updateFlags(uint32_t& flags, uint32_t mask, uint8_t mode)
{
    if (mode == 2) flags = (flags & ~uint32_t(SF_USER_GROUP)) | (mask & SF_USER_GROUP);
    else if (mode == 0) flags &= ~mask;
    else flags |= mask;
}

// A child that carries straight on through the hit: the hit's ray from just
// past the hit distance, no self-intersection offset.
void continuation(RayContextD& child, RayContext& rc)
{
    RayContext& c = child.rc;
    c.initBare(rc.traceState);
    c.weight = rc.weight;
    c.carriedValue = rc.carriedValue;
    // The ray goes on as what it was: a gathering ray stays one (its cut-off
    // flag), and only a first ray stays first. Made a first ray, a gathering
    // ray behind a surface hidden from gathering gathered again at its next
    // hit, and each of those rays again (with photons, without end).
    c.flags = RC_INITIAL_FLAGS | RC_CONTINUATION | (rc.flags & (0x400200u | RC_CUTOFF));
    if (!(rc.flags & RC_INITIAL)) c.flags &= ~uint32_t(RC_INITIAL);
    c.origin = rc.origin;
    c.direction = rc.direction;
    c.leaf = rc.leaf;
    c.tMin = rc.t;
}

// Hidden surfaces do not count as bounces; the pass-through counter does.
class PassingThrough {
public:
    explicit PassingThrough(TraceState* s) : s_(s)
    {
        --s->depth;
        ++s->passThrough;
    }
    ~PassingThrough()
    {
        ++s_->depth;
        --s_->passThrough;
    }
    PassingThrough(const PassingThrough&) = delete;
    PassingThrough& operator=(const PassingThrough&) = delete;

private:
    TraceState* s_;
};

bool atPassThroughLimit(const RayContext& rc)
{
    const TraceState* s = rc.traceState;
    return s->passThrough >= s->passThroughLimit;
}

// ---- the colour filters' shared rules ----

struct FilterColour {
    Vec3f c;
    float e;
};

void filterShade(Surface* inner, const FilterColour& f, bool cutoff, bool blackWhenNone, RayContext& rc,
                 Vec3f& colour, void* extra)
{
    if (rc.weight > 0.0f || (cutoff && (rc.flags & RC_CUTOFF))) {
        if (blackWhenNone && !(f.e > 0.0f)) {
            colour = kBlack;
            return;
        }
        ScopedWeight w(rc, rc.weight * std::fmin(1.0f, f.e));
        inner->shadeColor(rc, colour, extra);
        colour = mul(colour, f.c);
        return;
    }
    const float b = mean3(f.c);
    const float u = generatorOf(rc).next();
    if (!(u < b)) {
        colour = kBlack;
        return;
    }
    inner->shadeColor(rc, colour, extra);
    colour = mul(colour, f.c / b);
}

void filterFill(Surface* inner, const FilterColour& f, RayContext& rc, SampleChannels& out, void* extra)
{
    ScopedWeight w(rc, rc.weight * std::fmin(1.0f, f.e));
    inner->fillSample(rc, out, extra);
    out.multiplyColour(f.c);
}

void filterPhoton(Surface* inner, const Vec3f& c, float threshold, RayContext& rc, const Vec3f& power)
{
    const float t = rc.weight + threshold;
    const float x = mean3(c);
    RanmarGenerator& g = generatorOf(rc);
    Vec3f p;
    if (rc.flags & RC_GLOBAL_PASS) {
        if (x > t) {
            p = mul(power, c);
        } else {
            if (!(g.next() < x / t)) return;
            p = mul(power, c) * (t / x);
        }
    } else if (!photonRoulette(g, x, power, c, p)) {
        return;
    }
    inner->photonScatter(rc, p);
}

FilterColour textureColour(Texture* t, RayContext& rc)
{
    const Vec3f c = textureColourAt(t, rc);
    return FilterColour{c, importance(c)};
}

// As a path vertex the inner surface (or the component it picks) carries
// the path, and the filter colour scales its colour factor per channel, as
// the ray tracer scales the inner colour (by c itself, or by c / mean(c)
// with probability mean(c): c on average).
float filterComponent(Surface* inner, const Vec3f& c, p_ver& v)
{
    const float r = inner->selectComponent(v);
    v.tint = mul(v.tint, c);
    return r;
}

}  // namespace

// ---- s_filter ----

float s_filter::selectComponent(p_ver& v) { return filterComponent(inner, textureColourAt(colour, v.ray), v); }

void s_filter::shadeColor(RayContext& rc, Vec3f& c, void* extra)
{
    filterShade(inner, textureColour(colour, rc), cutoffSwitch != 0, true, rc, c, extra);
}

void s_filter::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    const FilterColour f = textureColour(colour, rc);
    if (!(f.e > 0.0f)) {
        out.reset(coverageSwitch ? 0.0f : 1.0f);
        out.setGeometry(sampleHitOf(rc));
        return;
    }
    filterFill(inner, f, rc, out, extra);
    if (coverageSwitch) out.scalar[0] *= 1.0f - f.e;
}

void s_filter::photonScatter(RayContext& rc, const Vec3f& power)
{
    filterPhoton(inner, textureColour(colour, rc).c, photonThreshold, rc, power);
}

// ---- SurfaceColorFilter ----

SurfaceColorFilter::SurfaceColorFilter(Surface* s, const Vec3f& c, float threshold, bool cutoff)
    : SurfaceFilter(s), colour(c), colourImportance(importance(c)), photonThreshold(threshold),
      cutoffSwitch(cutoff ? 1 : 0)
{
}

void SurfaceColorFilter::shadeColor(RayContext& rc, Vec3f& c, void* extra)
{
    filterShade(inner, FilterColour{colour, colourImportance}, cutoffSwitch != 0, false, rc, c, extra);
}

void SurfaceColorFilter::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    filterFill(inner, FilterColour{colour, colourImportance}, rc, out, extra);
}

void SurfaceColorFilter::photonScatter(RayContext& rc, const Vec3f& power)
{
    filterPhoton(inner, colour, photonThreshold, rc, power);
}

float SurfaceColorFilter::selectComponent(p_ver& v) { return filterComponent(inner, colour, v); }

// ---- SurfaceFresnel ----

float SurfaceFresnel::factorAt(const RayContext& rc) const { return factorFor(rc.workingNormal, rc.direction); }

float SurfaceFresnel::factorFor(const Vec3f& normal, const Vec3f& direction) const
{
    return std::pow(std::fabs(dot(normal, direction)), exponent) * scale + base;
}

float SurfaceFresnel::selectComponent(p_ver& v)
{
    const float r = inner->selectComponent(v);
    holdMemberWeight(v, this, 0);
    return r;
}

float SurfaceFresnel::memberWeight(p_ver& v, int32_t, const Vec3f& view)
{
    // The shading normal is what the shading prologue makes the working one.
    return std::max(0.0f, factorFor(v.ray.shadingNormal, view));
}

void SurfaceFresnel::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    const float f = factorAt(rc);
    if (rc.weight > 0.0f) {
        ScopedWeight w(rc, rc.weight * std::fmin(1.0f, f));
        inner->shadeColor(rc, colour, extra);
        colour = colour * f;
        return;
    }
    if (f > generatorOf(rc).next()) inner->shadeColor(rc, colour, extra);
    else colour = kBlack;
}

void SurfaceFresnel::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    // Without this the sample went to the inner surface unweighed, so every
    // camera ray saw the base surface whatever the weight.
    const float f = factorAt(rc);
    if (!(f > 0.0f)) {
        out.reset(1.0f);
        out.setGeometry(sampleHitOf(rc));
        return;
    }
    filterFill(inner, FilterColour{Vec3f{f, f, f}, f}, rc, out, extra);
}

void SurfaceFresnel::photonScatter(RayContext& rc, const Vec3f& power) { inner->photonScatter(rc, power * factorAt(rc)); }

// ---- SurfaceGiDesaturate ----

void SurfaceGiDesaturate::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    if (multiplier == 0.0f) {
        colour = kBlack;
        return;
    }
    inner->shadeColor(rc, colour, extra);
    if (!(rc.flags & RC_INITIAL)) return;
    const float m = mean3(colour);
    if (!(m > 0.0f)) return;
    const float d = desaturation;
    colour = colour * (1.0f - d) + Vec3f{m, m, m} * d;
    colour = colour * (std::fmin(limit, m * multiplier) / m);
}

// ---- SurfacePhotonMultiplier ----

namespace {

// m truncated toward zero; a multiplier that is not a number, or one past
// the integer range, scatters no more often than the largest count.
int32_t wholeScatters(float m)
{
    if (!(m > -2147483648.0f)) return m < 0.0f ? INT32_MIN : 0;
    if (!(m < 2147483648.0f)) return INT32_MAX;
    return int32_t(m);
}

}  // namespace

SurfacePhotonMultiplier::SurfacePhotonMultiplier(Surface* s, float m, float g)
    : SurfaceFilter(s), powerFactor(g / m), extraScatterCount(wholeScatters(m)),
      extraProbability(m - float(wholeScatters(m))), gatherWeightFactor(std::fmin(m, 10.0f)), gatherColourFactor(g)
{
}

void SurfacePhotonMultiplier::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    if (!(rc.flags & RC_GLOBAL_PASS)) {
        inner->shadeColor(rc, colour, extra);
        return;
    }
    ScopedWeight w(rc, std::fmin(1.0f, rc.weight * gatherWeightFactor));
    inner->shadeColor(rc, colour, extra);
    colour = colour * gatherColourFactor;
}

void SurfacePhotonMultiplier::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (!(rc.flags & RC_GLOBAL_PASS)) {
        inner->photonScatter(rc, power);
        return;
    }
    const Vec3f p = power * powerFactor;
    for (int32_t i = 0; i < extraScatterCount; ++i) inner->photonScatter(rc, p);
    if (generatorOf(rc).next() < extraProbability) inner->photonScatter(rc, p);
}

// ---- sides ----

void SurfaceSideFlip::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    Turned t(rc);
    inner->fillSample(rc, out, extra);
}

void SurfaceSideFlip::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    Turned t(rc);
    inner->shadeColor(rc, colour, extra);
}

void SurfaceSideFlip::photonScatter(RayContext& rc, const Vec3f& power)
{
    Turned t(rc);
    inner->photonScatter(rc, power);
}

void s_sside_dark::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    if (frontHit(rc)) inner->fillSample(rc, out, extra);
    else out.clear();
}

void s_sside_dark::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    if (frontHit(rc)) inner->shadeColor(rc, colour, extra);
    else colour = kBlack;
}

void s_sside_dark::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (frontHit(rc)) inner->photonScatter(rc, power);
}

// The member records whether the inner surface turned the vertex over (a
// side flip under the filter): the side is judged on the frame the filter
// saw, as the ray tracer judges it before the flip.
float s_sside_dark::selectComponent(p_ver& v)
{
    const uint32_t before = v.ray.flags & RC_FRAME_REVERSED;
    const float r = inner->selectComponent(v);
    holdMemberWeight(v, this, (v.ray.flags & RC_FRAME_REVERSED) != before ? 1 : 0);
    return r;
}

float s_sside_dark::memberWeight(p_ver& v, int32_t member, const Vec3f& view)
{
    const float s = dot(v.ray.geometricNormal, view);
    return (member ? -s : s) < 0.0f ? 1.0f : 0.0f;
}

// As the ray tracer shades the inner surface on the context turned over:
// the frame is negated and the vertex marked, so that its element takes the
// view from the other side.
float SurfaceSideFlip::selectComponent(p_ver& v)
{
    v.ray.negateFrame();
    v.ray.flags ^= RC_FRAME_REVERSED;
    return inner->selectComponent(v);
}

void s_fg_dark::shade(RayContext& rc, Vec3f& colour, void* extra) { inner->shade(rc, colour, extra); }
void s_fg_dark::shadeSample(RayContext& rc, SampleChannels& out, void* extra) { inner->shadeSample(rc, out, extra); }
void s_fg_dark::photonHit(RayContext& rc, const Vec3f& power) { inner->photonHit(rc, power); }

void s_fg_dark::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    if (rc.flags & RC_GATHER) colour = kBlack;
    else inner->shadeColor(rc, colour, extra);
}

void s_ph_direct_flag::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    SavedFlags saved(rc);
    rc.flags |= 0x18u;
    inner->fillSample(rc, out, extra);
}

void s_ph_direct_flag::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    SavedFlags saved(rc);
    rc.flags |= 0x18u;
    inner->shadeColor(rc, colour, extra);
}

void SurfaceCausticsCauseDisable::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    inner->shadeSample(rc, out, extra);
}

uint32_t SurfaceCausticsCauseDisable::capabilityFlags()
{
    return inner->capabilityFlags() & ~uint32_t(CAP_REFRACTS | CAP_REFLECTS);
}

// ---- photon transparency ----

void s_photontransparent2::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    inner->shadeSample(rc, out, extra);
}

void s_photontransparent2::photonScatter(RayContext& rc, const Vec3f& power)
{
    RayContextD child;
    initChildRay(child, rc, flags);
    // It carries on to the far side: the offset of a ray that crosses.
    child.rc.setEpsilon((rc.flags & RC_BACKSIDE) ? 2 : -2, flags);
    child.rc.tracePhoton(power);
    inner->photonScatter(rc, power);
}

void s_photontransparent2::setFlags(uint32_t mask, uint8_t mode)
{
    updateFlags(flags, mask, mode);
    inner->setFlags(mask, mode);
}

uint32_t s_photontransparent2::capabilityFlags() { return inner->capabilityFlags() | CAP_TRANSPARENT; }

// ---- visibility ----

void SurfaceVisibilityFlags::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    if (atPassThroughLimit(rc)) {
        colour = kBlack;
        return;
    }
    const uint8_t unseen = (rc.flags & RC_GLOBAL_PASS) ? unseenByPhotons
                           : (rc.flags & RC_GATHER)    ? unseenByGather
                                                       : unseenByOthers;
    if (!unseen) {
        inner->shadeColor(rc, colour, extra);
        return;
    }
    if (!(rc.t < RAY_FAR)) {
        colour = kBlack;
        return;
    }
    RayContextD child;
    continuation(child, rc);
    PassingThrough counted(rc.traceState);
    child.rc.traceColor(colour);
}

void SurfaceVisibilityFlags::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    if (atPassThroughLimit(rc)) {
        out.clear();
        return;
    }
    if (!unseenBySamples) {
        inner->fillSample(rc, out, extra);
        return;
    }
    if (!(rc.t < RAY_FAR)) {
        out.clear();
        return;
    }
    RayContextD child;
    continuation(child, rc);
    if (rc.flags & RC_DIFFERENTIALS) {
        std::memcpy(static_cast<void*>(&child.d), static_cast<const void*>(rc.differentials()),
                    sizeof(RayDifferentials));
        child.rc.flags |= RC_DIFFERENTIALS;
    }
    PassingThrough counted(rc.traceState);
    child.rc.traceSample(out);
}

void SurfaceVisibilityFlags::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (atPassThroughLimit(rc)) return;
    if (!unseenByPhotons) {
        inner->photonScatter(rc, power);
        return;
    }
    if (!(rc.t < RAY_FAR)) return;
    // On from the hit point: the hit's own ray past the hit distance.
    RayContextD child;
    continuation(child, rc);
    PassingThrough counted(rc.traceState);
    child.rc.tracePhoton(power);
}

void SurfaceVisibilityFlags::setFlags(uint32_t mask, uint8_t mode)
{
    updateFlags(flags, mask, mode);
    inner->setFlags(mask, mode);
}

// ---- bump ----

namespace {

// A bumped normal whose mirror direction of the viewer would point into
// the surface (a normal map's normal below the surface, a steep bump) turns
// towards the geometric normal until the mirror direction lies a little
// above the surface: the point is shaded instead of black.
Vec3f validBumpedNormal(const RayContext& rc, const Vec3f& N)
{
    const Vec3f I = rc.direction * -1.0f;
    Vec3f Ng = rc.geometricNormal;
    const float iNg = dot(I, Ng);
    if (iNg < 0.0f) Ng = Ng * -1.0f;
    const float cosI = std::fabs(iNg);
    const Vec3f R = N * (2.0f * dot(N, I)) - I;
    // A mirror direction in the surface's own plane or above it (to
    // rounding) keeps the normal as it is; below it, the normal turns.
    if (dot(R, Ng) >= -1e-4f) return N;
    const float least = std::fmin(0.9f * cosI, 0.01f);
    // The mirror direction lifted to the least height on the side the
    // bumped normal leans to (its way round the geometric normal kept);
    // the normal halfway between it and the viewer.
    Vec3f X = N - Ng * dot(N, Ng);
    float lx = length(X);
    if (!(lx > 1e-6f)) {
        X = I - Ng * dot(I, Ng);
        lx = length(X);
        if (!(lx > 1e-6f)) return Ng;
        X = X * (-1.0f / lx);
    } else {
        X = X * (1.0f / lx);
    }
    const Vec3f lifted = X * std::sqrt(std::fmax(0.0f, 1.0f - least * least)) + Ng * least;
    const Vec3f h = I + lifted;
    const float lh = length(h);
    return lh > 0.0f ? h * (1.0f / lh) : Ng;
}

}  // namespace

void SurfaceBumpMap::prepareHit(RayContext& rc, void*, void*)
{
    float g[4] = {0, 0, 0, 0};
    bump->evaluateGradient(g, rc);
    const Vec3f n = Vec3f{g[0], g[1], g[2]} * strength + rc.shadingNormal;
    const float l = length(n);
    rc.workingNormal = l > 0.0f ? validBumpedNormal(rc, n * (1.0f / l)) : rc.shadingNormal;
}

void SurfaceBumpMap::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    prologue(rc);
    inner->shadeColor(rc, colour, extra);
}

void SurfaceBumpMap::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    prologue(rc);
    inner->fillSample(rc, out, extra);
}

void SurfaceBumpMap::photonHit(RayContext& rc, const Vec3f& power)
{
    prologue(rc);
    photonDeposit(rc, power);
    inner->photonScatter(rc, power);
}

namespace {

// The working normal tilted by the bump for one call of the inner surface.
class BumpedNormal {
public:
    BumpedNormal(SurfaceBumpMap& s, RayContext& rc) : rc_(rc), kept_(rc.workingNormal)
    {
        s.prepareHit(rc, nullptr, nullptr);
    }
    ~BumpedNormal() { rc_.workingNormal = kept_; }
    BumpedNormal(const BumpedNormal&) = delete;
    BumpedNormal& operator=(const BumpedNormal&) = delete;

private:
    RayContext& rc_;
    Vec3f kept_;
};

}  // namespace

void SurfaceBumpMap::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    BumpedNormal n(*this, rc);
    inner->fillSample(rc, out, extra);
}

void SurfaceBumpMap::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    BumpedNormal n(*this, rc);
    inner->shadeColor(rc, colour, extra);
}

void SurfaceBumpMap::photonScatter(RayContext& rc, const Vec3f& power)
{
    BumpedNormal n(*this, rc);
    inner->photonScatter(rc, power);
}

// ---- extra buffers ----

void SurfaceExtraBuffersData::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    SampleChannels own;
    own.layout = out.layout;
    if (options & OPT_SHADOW_DENSITY) {
        int32_t n = own.layout.colourCount;
        if (n < sampleColourSlots) {
            addUniqueByte(own.layout.colourSlot, n, uint8_t(slotDirect));
            own.layout.colourCount = uint8_t(n);
        }
    }
    own.clear();
    inner->fillSample(rc, own, extra);
    for (int k = 0; k < 3; ++k) {
        own.slot(slotSurfaceId)[k] = colour1[k];
        own.slot(slotObjectId)[k] = colour2[k];
    }
    Vec3f light{0, 0, 0};
    if (options & OPT_SHADOW_DENSITY) {
        Vec3f caustics{0, 0, 0};
        {
            SavedFlags saved(rc);
            rc.flags &= ~uint32_t(RC_INITIAL2);
            rc.directLight(light, caustics, (flags & SF_DIRECT_LIGHT_CONTEXT) | SF_DIRECT_LIGHTS);
        }
        for (int k = 0; k < 3; ++k) {
            float d = light[k] != 0.0f ? 1.0f - own.slot(slotDirect)[k] / light[k] : 0.0f;
            if (!(d > 0.0f)) d = 0.0f;
            if (d > 1.0f) d = 1.0f;
            own.slot(slotShadowDensity)[k] = d;
        }
    }
    switch (coverageMode) {
    case 1:
        own.scalar[0] = constantCoverage;
        break;
    case 2: {
        RayContextD child;
        continuation(child, rc);
        SampleChannels behind;
        behind.layout = out.layout;
        behind.clear();
        child.rc.traceSample(behind);
        own.scalar[0] = behind.scalar[0];
        break;
    }
    case 3:
        own.scalar[0] = (options & OPT_SHADOW_DENSITY) ? mean3(light) : 0.0f;
        break;
    default:
        break;
    }
    own.setGeometry(sampleHitOf(rc));
    for (int i = 0; i < out.layout.colourCount; ++i) {
        const int s = out.layout.colourSlot[i];
        if (s >= sampleColourSlots) continue;
        for (int k = 0; k < 3; ++k) out.slot(s)[k] = own.slot(s)[k];
    }
    for (int i = 0; i < out.layout.scalarCount; ++i) {
        const int s = out.layout.scalarSlot[i];
        if (s < sampleScalarSlots) out.scalar[s] = own.scalar[s];
    }
}

// ---- backgrounds ----

namespace {

// A background lookup sees the ray's direction as its point and normal.
void prepareBackgroundHit(RayContext& rc)
{
    rc.point = rc.direction;
    rc.geometricNormal = rc.shadingNormal = rc.workingNormal = -rc.direction;
    rc.auxVector = rc.direction;
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials* d = rc.differentials();
        d->dPdx = d->dPdy = d->dNdx = d->dNdy = Vec3f{0, 0, 0};
    }
}

}  // namespace

void BackgroundFromSurfaceFilter::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    prepareBackgroundHit(rc);
    shadeColor(rc, colour, extra);
}

void BackgroundFromSurfaceFilter::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    out.scalar[1] = rc.t;
    prepareBackgroundHit(rc);
    fillSample(rc, out, extra);
}

void BackgroundToneMap::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    inner->shade(rc, colour, extra);
    float c[3] = {colour.x, colour.y, colour.z};
    toneMapper->inverseRgb(c);
    colour = Vec3f{c[0], c[1], c[2]};
}

void BackgroundToneMap::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    inner->shadeSample(rc, out, extra);
    // The colour channels only: normals and positions are not tones.
    for (int i = 0; i < out.layout.colourCount; ++i) {
        const int s = out.layout.colourSlot[i];
        if (s <= slotOther) toneMapper->inverseRgb(out.slot(s));
    }
}
