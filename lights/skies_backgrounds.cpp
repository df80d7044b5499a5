// Sky and sun textures, the physical-sky backgrounds, their node and the
// sky's environment.
#include "lights/skies_backgrounds.h"

#include <cmath>
#include <new>

#include "geometry/raycontext.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"

namespace {

// Takes away the disc alone: a ray with this bit still gets the sky's radiance.
constexpr uint32_t kNoSunDisc = 0x400000;

// A null sky gives black but still carries the alpha through. The direction is handed on at
// whatever length it has.
void radianceOf(const PhySky* sky, const Vec3f& d, Rgba& out, float alpha)
{
    float rgb[3] = {0, 0, 0};
    const float v[3] = {d.x, d.y, d.z};
    if (sky) sky->skyRadiance(v, rgb);
    out = Rgba{rgb[0], rgb[1], rgb[2], alpha};
}

Vec3f sunAt(const PhySky& sky, const Vec3f& d)
{
    const float v[3] = {d.x, d.y, d.z};
    float rgb[3];
    sky.sunDiscRadiance(v, rgb);
    return Vec3f{rgb[0], rgb[1], rgb[2]};
}

// Packs the ray as origin then direction and returns what the medium does over the distance: e
// multiplies a colour, i is added to it. The starting values 1 and 0 are the neutral pair, which
// leaves a colour as it was.
void perspective(const PhySky& sky, const RayContext& rc, float distance, Vec3f& e, Vec3f& i)
{
    const float seg[6] = {rc.origin.x, rc.origin.y, rc.origin.z, rc.direction.x, rc.direction.y, rc.direction.z};
    float ext[3] = {1, 1, 1}, ins[3] = {0, 0, 0};
    sky.aerialPerspective(seg, distance, ext, ins);
    e = Vec3f{ext[0], ext[1], ext[2]};
    i = Vec3f{ins[0], ins[1], ins[2]};
}

}  // namespace

// ---------------------------------------------------------------- textures

void TexturePhySky::evaluateAtHit(Rgba& out, RayContext& rc) { radianceOf(sky, rc.direction, out, alpha); }
void TexturePhySky::evaluate(Rgba& out, const Vec3f& direction) { radianceOf(sky, direction, out, alpha); }

void TexturePhySun::evaluateAtHit(Rgba& out, RayContext& rc) { evaluate(out, rc.direction); }

void TexturePhySun::evaluate(Rgba& out, const Vec3f& direction)
{
    out = Rgba{0, 0, 0, 1};
    const float l = std::sqrt(dot(direction, direction));
    // Written as a negated comparison so that a NaN length is rejected along with the zero vector;
    // both give black with alpha 1.
    if (!sky || !(l > 0.0f)) return;
    const Vec3f s = sunAt(*sky, direction / l) * scale;
    out = Rgba{s.x, s.y, s.z, 1.0f};
}

// The texture keeps a plain pointer to this sky without retaining it, so the sky must outlive the
// pool's copy. Null is returned for no pool, a sun size that is not positive, or a failed
// allocation.
TexturePhySun* PhySky::makeSunTexture(float distance, float exposure, MultiAllocator<char>* pool)
{
    const PhySky& sky = *this;
    const float s = sky.sunSize(distance, false);
    if (!pool || !(s > 0.0f)) return nullptr;
    void* p = pool->allocate(sizeof(TexturePhySun), alignof(TexturePhySun) < 8 ? 8u : unsigned(alignof(TexturePhySun)));
    if (!p) return nullptr;
    // For a small sun, distance squared times solid angle is the area it covers at that distance;
    // this is divided by 4 s s, the area of a square of half side s. With distance 10, solid angle
    // 0.0001, exposure 1 and s 0.5, k is 0.01 / 1 = 0.01.
    const float k = distance * distance * sky.sunSolidAngle * exposure / (4.0f * s * s);
    return new (p) TexturePhySun(this, k);
}

bool sunSolidAngleFor(float multiplier, float& solidAngle)
{
    // A sun of no size would need an infinite radiance.
    if (!(multiplier > 0.0f) || !std::isfinite(multiplier)) return false;
    // Written before the range test, so the value counts only when the result is true. The test
    // catches a tiny multiplier that underflows to 0 and a sun of a hemisphere (2 pi) or more.
    solidAngle = kSunSolidAngle * multiplier;
    return solidAngle > 0.0f && solidAngle < 6.2831855f;
}

// ---------------------------------------------------------------- sun disc

void sunDiscAntialias(const PhySky& sky, RayContext& rc, Vec3f& D, float& weight)
{
    // These defaults stand for every early return below.
    D = rc.direction;
    weight = 1.0f;
    if (!(rc.flags & RC_DIFFERENTIALS)) return;
    const RayDifferentials* dd = rc.differentials();
    const float c = sky.sunCosine;
    // Sine of the disc's angular radius, from its cosine: 0.8 gives 0.6. The clamp keeps a cosine
    // rounded above 1 from producing NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - c * c));
    const bool xLonger = dot(dd->dDdx, dd->dDdx) >= dot(dd->dDdy, dd->dDdy);
    const Vec3f L = xLonger ? dd->dDdx : dd->dDdy;
    const Vec3f S = xLonger ? dd->dDdy : dd->dDdx;
    const Vec3f sun{sky.sunDirection[0], sky.sunDirection[1], sky.sunDirection[2]};
    // Perpendicular to both the sun and the longer footprint axis, so that axis has no extent
    // along it and is measured along second alone. The product vanishes when L is zero or points
    // along the sun; the defaults then stay.
    Vec3f first = cross(L, sun);
    const float fl = std::sqrt(dot(first, first));
    if (!(fl > 0.0f) || !std::isfinite(fl)) return;
    first = first / fl;
    const Vec3f second = cross(sun, first);
    // Each factor is 0.5 for a vanishing footprint and falls as the footprint grows: an extent
    // equal to r gives 0.25.
    const float g = 0.5f * r / (std::fabs(dot(L, second)) + r);
    const float h = 0.5f * r / (std::fabs(dot(S, first)) + r);
    const Vec3f m = first * (dot(D, first) * h) + second * (dot(D, second) * g) + sun * dot(D, sun);
    const float ml = std::sqrt(dot(m, m));
    if (ml > 0.0f) D = m / ml;
    // Near the sun, scaling the offsets by g and h makes the disc appear 1/g by 1/h times as
    // large, and this weight pays that back, keeping its total light about the same. At 0.5 each,
    // four times the area has a quarter of the radiance.
    weight = g * h;
}

// ---------------------------------------------------------------- backgrounds

BackgroundPhysky::BackgroundPhysky(PhySky* sky, float alpha) : BackgroundTexture(nullptr), skyTexture(sky, alpha)
{
    // Set here because the member does not exist yet when the base is constructed. The pointer
    // leads into this very object, so a plain copy would still point at the original's texture.
    texture = &skyTexture;
}

bool BackgroundPhysky::sunVisible(const RayContext& rc) const
{
    // The null test comes first; callers dereference the sky only after this returns true.
    return skyTexture.sky && (skyTexture.sky->flagWord & 1) && !(rc.flags & kNoSunDisc);
}

void BackgroundPhysky::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    BackgroundTexture::shade(rc, colour, extra);
    if (!sunVisible(rc)) return;
    Vec3f d;
    float w;
    sunDiscAntialias(*skyTexture.sky, rc, d, w);
    colour += sunAt(*skyTexture.sky, d) * w;
}

void BackgroundPhysky::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    BackgroundTexture::shadeSample(rc, out, extra);
    // Follows the base call so that the node's alpha replaces whatever was stored there.
    out.scalar[0] = skyTexture.alpha;
    if (!sunVisible(rc)) return;
    Vec3f d;
    float w;
    sunDiscAntialias(*skyTexture.sky, rc, d, w);
    const Vec3f s = sunAt(*skyTexture.sky, d) * w;
    float* c = out.slot(slotRGB);
    float* sun = out.slot(slotLuminosity);
    c[0] += s.x;
    c[1] += s.y;
    c[2] += s.z;
    // Assigned, not added as for the colour. When the sun is not visible, this channel stays as
    // the base call left it.
    sun[0] = s.x;
    sun[1] = s.y;
    sun[2] = s.z;
}

void BackgroundPhyskyWithEnvironment::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    // The sun disc is already in the colour here, so the extinction below dims it together with
    // the sky.
    BackgroundPhysky::shade(rc, colour, extra);
    if (!skyTexture.sky) return;
    Vec3f e, i;
    perspective(*skyTexture.sky, rc, RAY_FAR, e, i);
    colour = Vec3f{colour.x * e.x + i.x, colour.y * e.y + i.y, colour.z * e.z + i.z};
}

void BackgroundPhyskyWithEnvironment::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    BackgroundPhysky::shadeSample(rc, out, extra);
    if (!skyTexture.sky) return;
    Vec3f e, i;
    perspective(*skyTexture.sky, rc, RAY_FAR, e, i);
    const float ev[3] = {e.x, e.y, e.z}, iv[3] = {i.x, i.y, i.z};
    // Colour and background channels see the whole medium; the sun channel
    // keeps only what the medium lets through of the sun.
    float* c = out.slot(slotRGB);
    float* bg = out.slot(slotOther);
    float* sun = out.slot(slotLuminosity);
    // With extinction 0.5 and inscatter 0.1, a colour of 2 that includes a sun of 1 becomes 1.1
    // and the sun 0.5. The difference, 0.6, is the remaining 1 hazed by itself, so the inscatter
    // is counted once.
    for (int k = 0; k < 3; ++k) {
        c[k] = c[k] * ev[k] + iv[k];
        bg[k] = bg[k] * ev[k] + iv[k];
        sun[k] *= ev[k];
    }
}

// ---------------------------------------------------------------- environment

ev_physky::ev_physky(EasyThreadsGroup* group, PhySky* s, int32_t f) : sky(s), flags(f)
{
    if (sky) {
        sky->retain();
        sky->initialise(group);
    }
}

ev_physky::~ev_physky()
{
    if (sky && holdsReference) sky->release();
}

void ev_physky::apply(Vec3f& colour, RayContext& rc)
{
    // hitsOnly is tested first and so overrides the escaping-ray flag.
    if (!sky || (hitsOnly && rc.t >= RAY_FAR)) return;
    // A ray that left the scene sees the sky, whose radiance already holds
    // the air: hazing it again over an endless segment (it turned the sky
    // into the air's inscatter) is what flag 8 asks for, and only it.
    const bool escaped = rc.t >= RAY_FAR;
    const bool acts = escaped ? (flags & ENV_ESCAPING_RAYS) != 0 : ((flags & ENV_EVERY_RAY) || rc.weight > 0.0f);
    if (!acts) return;
    Vec3f e, i;
    perspective(*sky, rc, rc.t, e, i);
    colour = Vec3f{colour.x * e.x + i.x, colour.y * e.y + i.y, colour.z * e.z + i.z};
}

// ---------------------------------------------------------------- node

MBackgroundPhySky::MBackgroundPhySky(EasyThreadsGroup* g, PhySky* s, bool env, float a, int32_t f)
    : group(g), sky(s), alpha(a), withEnvironment(env), environmentFlags(f)
{
    // The backgrounds and sky textures built below store the bare pointer, so this reference must
    // last as long as they are in use.
    if (sky) sky->retain();
}

MBackgroundPhySky::~MBackgroundPhySky()
{
    if (sky) sky->release();
}

Surface* MBackgroundPhySky::buildBackground(ShaderBuildContext& ctx)
{
    if (!sky) {
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<Background>();
    }
    if (withEnvironment) {
        // Only this variant asks the sky for aerial perspective while shading, so the preparation
        // is done before it is built.
        sky->initialise(group);
        return ctx.make<BackgroundPhyskyWithEnvironment>(sky, alpha);
    }
    return ctx.make<BackgroundPhysky>(sky, alpha);
}

Environment* MBackgroundPhySky::buildEnvironment(ShaderBuildContext& ctx)
{
    if (!sky) return MBackground::buildEnvironment(ctx);
    // Built in the pool, which never runs destructors: the pool's copy must
    // not hold a reference of its own, the node's keeps the sky alive.
    ev_physky* e = ctx.make<ev_physky>(group, sky, environmentFlags);
    // Gives back the reference the constructor has just taken. When the allocation failed no
    // constructor ran, and a release would drop the node's own reference.
    if (e) {
        sky->release();
        e->holdsReference = false;
    }
    return e;
}

Blend* MBackgroundPhySky::buildBlend(ShaderBuildContext& ctx) { return ctx.make<b_total>(); }

Texture* MBackgroundPhySky::emittingTexture(ShaderBuildContext& ctx)
{
    // Gives the sky's radiance without the disc the backgrounds add; null without a sky.
    return sky ? ctx.make<TexturePhySky>(sky, alpha) : nullptr;
}
