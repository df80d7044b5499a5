// Direction textures, background surfaces and the background nodes.
#include "shading/environment/backgrounds.h"

#include <cmath>

#include "geometry/raycontext.h"
#include "raytrace/octree/octree.h"
#include "shading/environment/blends.h"
#include "shading/environment/environments.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"

namespace {

// The weights are not normalised; the sky gradients pass pairs that add up to 1.
Rgba mix(const Rgba& a, float fa, const Rgba& b, float fb)
{
    return Rgba{a.r * fa + b.r * fb, a.g * fa + b.g * fb, a.b * fa + b.b * fb, a.a * fa + b.a * fb};
}

// The fallback also covers a length that is NaN or has overflowed to infinity.
Vec3f unitOr(const Vec3f& v, const Vec3f& fallback)
{
    const float l = std::sqrt(dot(v, v));
    return (l > 0.0f && std::isfinite(l)) ? v / l : fallback;
}

bool sameRgba(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// ---------------------------------------------------------------- direction textures

BackgroundSky::BackgroundSky(const Rgba& z, const Rgba& uh, const Rgba& n, const Rgba& lh, const Vec3f& u)
    : up(unitOr(u, Vec3f{0, 1, 0})), zenith(z), upperHorizon(uh), nadir(n), lowerHorizon(lh)
{
}

// Expects a unit direction, so that x is a cosine. At x = 0.25 the result is a quarter zenith and
// three quarters upper horizon; at x = -0.25 it is a quarter nadir and three quarters lower
// horizon.
void BackgroundSky::colourFor(const Vec3f& d, Rgba& out) const
{
    const float x = dot(up, d);
    // A horizontal ray (x exactly 0) takes the lower formula.
    out = x > 0.0f ? mix(zenith, x, upperHorizon, 1.0f - x) : mix(nadir, -x, lowerHorizon, x + 1.0f);
}

// Both lookups go through the virtual colourFor, so BackgroundSkyExt changes the gradient by
// overriding that one method.
void BackgroundSky::evaluateAtHit(Rgba& out, RayContext& rc) { colourFor(rc.direction, out); }
void BackgroundSky::evaluate(Rgba& out, const Vec3f& direction) { colourFor(direction, out); }

BackgroundSkyExt::BackgroundSkyExt(const Rgba& z, const Rgba& uh, const Rgba& n, const Rgba& lh, const Vec3f& u,
                                   float se, float ge)
    : BackgroundSky(z, uh, n, lh, u), skyExponent(se), groundExponent(ge)
{
}

void BackgroundSkyExt::colourFor(const Vec3f& d, Rgba& out) const
{
    const float x = dot(up, d);
    if (x > 0.0f) {
        // A larger exponent narrows the horizon band: at x = 0.5 an exponent of 2 gives a = 0.25,
        // so three quarters of the colour is zenith, against half with an exponent of 1.
        const float a = std::pow(1.0f - x, skyExponent);
        out = mix(zenith, 1.0f - a, upperHorizon, a);
    } else {
        // Rounding can push x slightly below -1, and std::pow of a negative base with a fractional
        // exponent would be NaN.
        const float a = std::pow(std::max(0.0f, 1.0f + x), groundExponent);
        out = mix(nadir, 1.0f - a, lowerHorizon, a);
    }
}

void BackgroundDirectionsMap::evaluateAtHit(Rgba& out, RayContext& rc) { evaluate(out, rc.direction); }

void BackgroundDirectionsMap::evaluate(Rgba& out, const Vec3f& d)
{
    // Moves each component from -1 .. 1 to 0 .. 1, so (0, 1, 0) becomes (0.5, 1, 0.5).
    out = Rgba{d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, d.z * 0.5f + 0.5f, 1.0f};
}

// ---------------------------------------------------------------- background surfaces

void Background::evaluate(p_ver& v) { v.colour = Vec3f{0, 0, 0}; }

// Negates in place, so a second call would undo the first. visibleDistance relies on exactly one
// call having been made on this vertex.
void Background::directionToNext(p_ver& v)
{
    v.ray.direction = -v.ray.direction;
}

float Background::visibleDistance(p_ver& v, p_ver& other)
{
    // From the previous vertex out along the escaping direction (the
    // negation of the one directionToNext stored), without end.
    RayContext& from = other.ray;
    Octree* o = from.traceState ? from.traceState->octree : nullptr;
    // Without an octree there is nothing to trace against, and the background counts as visible.
    if (!o) return 1.0f;
    // The trace gets its own context, so the other vertex's ray keeps its direction and length.
    // Only the rc part is filled in, hence the cleared differentials flag.
    RayContextD shadow;
    shadow.rc = from;
    shadow.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    shadow.rc.direction = -v.ray.direction;
    shadow.rc.t = RAY_FAR;
    Vec3f rgb{1, 1, 1};
    Octree::traceShadow(o, shadow.rc, rgb);
    // Partial transmittance counts as blocked: (0.9, 1, 1) gives 0.
    return (rgb.x == 1.0f && rgb.y == 1.0f && rgb.z == 1.0f) ? 1.0f : 0.0f;
}

void Background::shade(RayContext&, Vec3f& colour, void*) { colour = Vec3f{0, 0, 0}; }

void Background::shadeSample(RayContext& rc, SampleChannels& out, void*)
{
    out.clear();
    out.scalar[1] = rc.t;
}

void Background::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    Vec3f c{0, 0, 0};
    // Asks shadeColor for the colour instead of writing black directly, so a subclass that
    // overrides that method has its colour filled in here.
    shadeColor(rc, c, extra);
    out.reset(1.0f);
    float* bg = out.slot(slotOther);
    bg[0] = c.x;
    bg[1] = c.y;
    bg[2] = c.z;
}

// The single point where this surface reads its texture. The preset makes a missing texture
// transparent black.
void BackgroundTexture::lookup(RayContext& rc, Rgba& out) const
{
    out = Rgba{0, 0, 0, 0};
    if (texture) texture->evaluateAtHit(out, rc);
}

// Reads the ray's travel direction, so it has to run before directionToNext negates it; afterwards
// the texture would be looked up on the opposite side.
void BackgroundTexture::evaluate(p_ver& v)
{
    Rgba c;
    lookup(v.ray, c);
    v.colour = c.rgb();
}

void BackgroundTexture::shade(RayContext& rc, Vec3f& colour, void*)
{
    Rgba c;
    lookup(rc, c);
    colour = c.rgb();
}

void BackgroundTexture::shadeSample(RayContext& rc, SampleChannels& out, void*)
{
    Rgba c;
    lookup(rc, c);
    // The colour goes into both the RGB and the background slot, after the reset, while the
    // texture's alpha goes through the multiplier and offset into scalar[0].
    out.reset(1.0f);
    float* rgb = out.slot(slotRGB);
    float* bg = out.slot(slotOther);
    rgb[0] = bg[0] = c.r;
    rgb[1] = bg[1] = c.g;
    rgb[2] = bg[2] = c.b;
    out.scalar[0] = c.a * alphaMultiplier + alphaOffset;
}

// ---------------------------------------------------------------- nodes

Surface* MBackground::buildBackground(ShaderBuildContext& ctx)
{
    // The virtual call picks up the subclass's texture. Multiplier 1 and offset 0 pass its alpha
    // through unchanged, and a null texture gives a null surface.
    Texture* t = buildTexture(ctx);
    return t ? ctx.make<BackgroundTexture>(t, 1.0f, 0.0f) : nullptr;
}

Environment* MBackground::buildEnvironment(ShaderBuildContext& ctx)
{
    ctx.flags |= SBC_FALLBACK;
    return ctx.make<EnvironmentEmpty>();
}

Texture* MBackground::emittingTexture(ShaderBuildContext&) { return nullptr; }

// The colours come in a different order from the BackgroundSky constructor: both horizons first
// here, zenith first there. All four are Rgba, so a mix-up still compiles.
MBackgroundSky::MBackgroundSky(const Rgba& uh, const Rgba& lh, const Rgba& z, const Rgba& n, const Vec3f& u,
                               float se, float ge)
    : up(unitOr(u, Vec3f{0, 1, 0})),
      zenith(z),
      upperHorizon(uh),
      nadir(n),
      lowerHorizon(lh),
      skyExponent(se),
      groundExponent(ge)
{
}

MBackgroundSky::MBackgroundSky(const Rgba& c) : MBackgroundSky(c, c, c, c, Vec3f{0, 1, 0}) {}

// Compares exactly and includes alpha, so skies that differ in alpha alone are not uniform.
bool MBackgroundSky::uniform() const
{
    return sameRgba(zenith, upperHorizon) && sameRgba(zenith, nadir) && sameRgba(zenith, lowerHorizon);
}

Texture* MBackgroundSky::buildTexture(ShaderBuildContext& ctx)
{
    if (uniform()) {
        const Rgba& c = zenith;
        // Alpha counts here: (0, 0, 0, 1) must stay a t_color, because TextureBlack is meant for
        // four zeros.
        if (c.r != 0.0f || c.g != 0.0f || c.b != 0.0f || c.a != 0.0f) return ctx.make<t_color>(c);
        return ctx.make<TextureBlack>();
    }
    // With both exponents 1 the two classes give the same gradient, and the plain one needs no
    // std::pow.
    if (skyExponent == 1.0f && groundExponent == 1.0f)
        return ctx.make<BackgroundSky>(zenith, upperHorizon, nadir, lowerHorizon, up);
    return ctx.make<BackgroundSkyExt>(zenith, upperHorizon, nadir, lowerHorizon, up, skyExponent, groundExponent);
}

Surface* MBackgroundSky::buildBackground(ShaderBuildContext& ctx)
{
    if (uniform() && zenith.r == 0.0f && zenith.g == 0.0f && zenith.b == 0.0f && zenith.a == 0.0f)
        return ctx.make<Background>();
    return MBackground::buildBackground(ctx);
}

Blend* MBackgroundSky::buildBlend(ShaderBuildContext& ctx) { return ctx.make<b_total>(); }

// Unlike buildBackground, this leaves alpha out of its test: a uniform (0, 0, 0, 1) gets a
// textured surface yet emits nothing. The texture returned is a fresh one from the pool, not the
// one the surface holds.
Texture* MBackgroundSky::emittingTexture(ShaderBuildContext& ctx)
{
    // A black sky casts no light.
    if (uniform() && zenith.r == 0.0f && zenith.g == 0.0f && zenith.b == 0.0f) return nullptr;
    return buildTexture(ctx);
}

Texture* MBackgroundDirections::buildTexture(ShaderBuildContext& ctx) { return ctx.make<BackgroundDirectionsMap>(); }
Surface* MBackgroundDirections::buildBackground(ShaderBuildContext& ctx) { return MBackground::buildBackground(ctx); }
Blend* MBackgroundDirections::buildBlend(ShaderBuildContext& ctx) { return ctx.make<b_total>(); }
// Needs no test for black, as a unit direction cannot have all three components at -1.
Texture* MBackgroundDirections::emittingTexture(ShaderBuildContext& ctx) { return buildTexture(ctx); }

// ---------------------------------------------------------------- any node as a background

MBackgroundNode::MBackgroundNode(MShaderNode* n) : node(n)
{
    // Pairs with the release in the destructor. The class cannot be copied, so one object accounts
    // for one reference.
    if (node) node->retain();
}

MBackgroundNode::~MBackgroundNode()
{
    if (node) releaseCounted(node);
}

// A missing node gives the black surface rather than null.
Surface* MBackgroundNode::buildBackground(ShaderBuildContext& ctx)
{
    return node ? node->buildBackground(ctx) : ctx.make<Background>();
}

Texture* MBackgroundNode::buildTexture(ShaderBuildContext& ctx)
{
    return node ? node->buildTexture(ctx) : MBackground::buildTexture(ctx);
}

Blend* MBackgroundNode::buildBlend(ShaderBuildContext& ctx) { return ctx.make<b_total>(); }

Texture* MBackgroundNode::emittingTexture(ShaderBuildContext& ctx)
{
    if (!node) return nullptr;
    // A node that builds no texture of its own (the fallback) emits nothing.
    const uint32_t kept = ctx.flags;
    // Cleared first so that a fallback flagged by an earlier build is not mistaken for this
    // node's.
    ctx.flags &= ~SBC_FALLBACK;
    Texture* t = node->buildTexture(ctx);
    const bool fellBack = (ctx.flags & SBC_FALLBACK) != 0;
    // Restores the caller's flags whole, so nothing this trial build raised leaks into the rest of
    // the build.
    ctx.flags = kept;
    return t && !fellBack ? ctx.make<BackgroundHitTexture>(t) : nullptr;
}

// Works on a copy, since the caller goes on using its own context. For direction (0, 0, 1) the
// inner texture sees the point (0, 0, 1) and normals (0, 0, -1), facing back along the ray. As in
// visibleDistance, only rc is copied, so differentials are switched off.
void BackgroundHitTexture::evaluateAtHit(Rgba& out, RayContext& rc)
{
    RayContextD c;
    c.rc = rc;
    c.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    const Vec3f d = rc.direction;
    c.rc.point = d;
    c.rc.geometricNormal = c.rc.shadingNormal = c.rc.workingNormal = -d;
    c.rc.auxVector = d;
    out = Rgba{0, 0, 0, 0};
    if (inner) inner->evaluateAtHit(out, c.rc);
}

void BackgroundHitTexture::evaluate(Rgba& out, const Vec3f& direction)
{
    out = Rgba{0, 0, 0, 0};
    // A plain direction lookup involves no hit context, so there is nothing to substitute.
    if (inner) inner->evaluate(out, direction);
}

// ---------------------------------------------------------------- environments of nodes

Environment* buildNodeEnvironment(ShaderBuildContext& ctx, MShaderNode* node)
{
    if (node) return node->buildEnvironment(ctx);
    // With no node to raise the flag, it is set here, giving the same result as
    // MBackground::buildEnvironment.
    ctx.flags |= SBC_FALLBACK;
    return ctx.make<EnvironmentEmpty>();
}
