// Photon deposits, diffuse photon scatter and photon-map shading of the GI surfaces.
#include "gi/surfacepm.h"

#include <algorithm>
#include <cmath>

#include "core/samplechannels.h"
#include "geometry/raycontext.h"
#include "gi/photonmap.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

namespace {

constexpr uint32_t kGlobalPassFlag = 0x80;
constexpr uint32_t kDirectPhotonFlag = 0x40;

// Importance of a colour: the mean of its average and its largest channel.

}  // namespace

SurfacePm::SurfacePm(PhotonMaps* m, Texture* c, uint32_t f) : SurfaceDiffuseBase(f), maps(m), colour(c) {}

Vec3f SurfacePm::colourAt(RayContext& rc) const { return colour ? textureColourAt(colour, rc) : Vec3f{1, 1, 1}; }

// The mask holds the surface's needs (capabilityFlags) besides its flag word:
// a surface a command made keeps only its group bits in the word until a
// flag is set, and stored no photon for the maps its shading reads.
void SurfacePm::photonDeposit(RayContext& rc, const Vec3f& power)
{
    rc.depositIfFrontFacing(power, flags | capabilityFlags());
}

void SurfacePm::photonScatter(RayContext& rc, const Vec3f& power)
{
    // Outside the global pass a photon ends here, and shadeColor reads the maps. With the bit set
    // photons scatter on, and both shadeColor methods fill the maps through shadeDepositMode
    // instead.
    if (!(rc.flags & kGlobalPassFlag)) return;
    if (!(dot(rc.geometricNormal, rc.direction) < 0.0f)) return;
    const Vec3f c = colourAt(rc);
    const float p = std::min(1.0f, importance(c));
    if (!(p > 0.0f)) return;
    RanmarGenerator& g = rc.traceState->generator;
    if (!(g.next() < p)) return;
    RayContextD child;
    child.rc.initBare(rc.traceState);
    cosineSample(g, rc.workingNormal, child.rc.direction);
    // The draw is made about the working normal, which can lean away from the geometric one. A
    // direction that would pass below the real surface is dropped, not sent through it.
    if (!(dot(child.rc.direction, rc.geometricNormal) > 0.0f)) return;
    child.rc.origin = rc.point;
    RayContext::initSecondary(child.rc, rc);
    child.rc.flags &= ~kDirectPhotonFlag;
    // Dividing by p makes up for the photons that were stopped. With p = 0.5 and a channel of 0.6,
    // a survivor carries 1.2 times its power there, and with half surviving the average is 0.6.
    child.rc.tracePhoton(Vec3f{power.x * c.x / p, power.y * c.y / p, power.z * c.z / p});
}

Vec3f SurfacePm::estimate(RayContext&) { return Vec3f{0, 0, 0}; }

void SurfacePm::shadeEstimate(RayContext& rc, Vec3f& out)
{
    const Vec3f e = estimate(rc);
    const Vec3f c = colourAt(rc);
    out = Vec3f{e.x * c.x, e.y * c.y, e.z * c.z};
}

void SurfacePm::fillEstimate(RayContext& rc, SampleChannels& out)
{
    out.reset(1.0f);
    const Vec3f e = estimate(rc);
    const Vec3f c = colourAt(rc);
    float* c0 = out.slot(slotRGB);
    float* c1 = out.slot(slotTexture);
    float* c3 = out.slot(slotIndirect);
    for (int k = 0; k < 3; ++k) {
        c1[k] = c[k];
        c3[k] = e[k];
        c0[k] = e[k] * c[k];
    }
    out.setGeometry(sampleHitOf(rc));
}

Vec3f SurfacePmDirect::estimate(RayContext& rc)
{
    Vec3f e{0, 0, 0};
    if (maps) maps->global.lookup(e, rc, maps->analysis.global);
    return e;
}

Vec3f SurfacePmDirectUnfiltered::estimate(RayContext& rc)
{
    const Vec3f none{0, 0, 0};
    // The differentials may be read only when the flag says the ray carries them. A ray without
    // them, or a surface without maps, gets a black estimate.
    if (!(rc.flags & RC_DIFFERENTIALS) || !maps) return none;
    const RayDifferentials& d = *rc.differentials();
    const Vec3f a0 = cross(rc.direction, d.dPdx);
    const float la = length(a0);
    if (!(la > 0.0f)) return none;
    const Vec3f a = a0 / la;
    const Vec3f b0 = cross(d.dPdx, a);
    const float lb = length(b0);
    if (!(lb > 0.0f)) return none;
    const Vec3f b = b0 / lb;
    const float r = (std::fabs(dot(d.dPdx, a)) + std::fabs(dot(d.dPdx, b)) + std::fabs(dot(d.dPdy, a)) +
                     std::fabs(dot(d.dPdy, b))) * 0.25f * filterFactor;
    if (!(r > 0.0f) || !std::isfinite(r)) return none;
    return maps->global.coneDensityAt(rc.point, rc.geometricNormal, r);
}

void SurfacePmDirect::shadeColor(RayContext& rc, Vec3f& out, void*)
{
    if (rc.flags & kGlobalPassFlag) out = shadeDepositMode(rc);
    else shadeEstimate(rc, out);
}

void SurfacePmDirectUnfiltered::shadeColor(RayContext& rc, Vec3f& out, void*)
{
    if (rc.flags & kGlobalPassFlag) out = shadeDepositMode(rc);
    else shadeEstimate(rc, out);
}

Vec3f SurfacePm::shadeDepositMode(RayContext& rc)
{
    const float savedWeight = rc.weight;
    const uint32_t savedFlags = rc.flags;
    // The destructor restores both values on leaving, because the direct light below runs with a
    // changed weight and changed flags on the caller's own context.
    struct Back {
        RayContext& rc;
        float w;
        uint32_t f;
        ~Back() { rc.weight = w, rc.flags = f; }
    } back{rc, savedWeight, savedFlags};
    TraceState& ts = *rc.traceState;
    const float scale = ts.settingsFactor > 0.0f ? ts.settingsFactor : 1.0f;
    // A ray heavier than scale is split: it gathers s times as many rays and each child gets the
    // weight divided by s. Weight 4 at scale 1 gives s = 4 and children of weight 1; a weight at
    // or below scale leaves s at 1.
    const float s = std::max(1.0f, rc.weight / scale);
    const Vec3f c = colourAt(rc);
    float n = std::min(1.0f, importance(c)) * s;
    Vec3f sum{0, 0, 0};
    if (n > 0.0f) {
        // The floor keeps the division by n from enlarging a sample more than twofold. A colour of
        // no importance skips the gathering altogether.
        n = std::max(n, 0.5f);
        RanmarGenerator& g = ts.generator;
        auto one = [&]() {
            Vec3f d;
            const float cosine = cosineSampleAboutAxis(g, rc.workingNormal, rc.direction, d);
            // A rejected draw still counts in n, so directions below the surface enter the average
            // as black.
            if (!(dot(d, rc.geometricNormal) > 0.0f)) return;
            RayContextD child;
            RayContext& k = child.rc;
            k.initBare(rc.traceState);
            k.inheritFrom(rc);
            k.flags &= ~uint32_t(RC_DIFFERENTIALS);
            k.origin = rc.point;
            k.direction = d;
            k.leaf = rc.leaf;
            k.setEpsilon((rc.flags & RC_BACKSIDE) ? -2 : 2, 0);
            k.weight = savedWeight / s;
            k.flags |= 0x400200u;
            k.carriedValue = cosine / 3.14159265358979323846f;
            Vec3f col{0, 0, 0};
            k.traceColor(col);
            sum += col;
        };
        const int whole = int(n);
        for (int i = 0; i < whole; ++i) one();
        // The fraction of n is the chance of one more ray, so n rays are traced on average. For n
        // = 2.4 that is two rays and, four times in ten, a third; hence the division by n and not
        // by the number traced.
        if (n - float(whole) > g.next()) one();
        sum = sum / n;
    }
    const uint32_t mask = capabilityFlags();
    // The indirect light is stored alone first; "Global" then receives it together with the direct
    // light. Both deposits are made without the colour, which is applied only to the returned
    // value.
    rc.depositGlobalIndirect(sum, mask);
    Vec3f direct{0, 0, 0};
    rc.weight = maps ? maps->directWeight : 1.0f;
    rc.flags |= flags & 0x300080u;
    rc.directDiffuse(direct);
    rc.flags = savedFlags;
    const Vec3f total = sum + direct;
    rc.depositGlobal(total, mask);
    return Vec3f{total.x * c.x, total.y * c.y, total.z * c.z};
}

void pmDepositShading(RayContext& rc, Texture* colour, uint32_t surfaceFlags, Vec3f& out)
{
    // A temporary SurfacePm lends the deposit shading to surfaces of other classes. If the bound
    // deposits are not a PhotonMaps, maps is null and the direct light is weighted with 1.
    PhotonMaps* maps = rc.traceState ? dynamic_cast<PhotonMaps*>(rc.traceState->photonDeposits) : nullptr;
    SurfacePm shading(maps, colour, surfaceFlags);
    out = shading.shadeDepositMode(rc);
}
