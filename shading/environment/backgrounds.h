// Backgrounds: what a ray that leaves the scene sees.
//
// A background is a surface hung at infinity, so shading, sample output, the
// path-element queries and the background light treat it like any other
// surface. Its colour comes from a direction texture evaluated on the
// escaping ray's travel direction (the context's direction field). The
// background shader nodes build them into the render's object pool.
#pragma once

#include <cstdint>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"
#include "raytrace/surface.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/texture.h"

class Environment;
class Light;
class EasyThreadsGroup;
class PGTextStream;


// Texture flag of the direction textures.
constexpr uint32_t TF_DIRECTION_TEXTURE = 0x100;

// ---------------------------------------------------------------- direction textures

// Four colours over the up direction's cosine x: above the horizon (x > 0)
// zenith x x + upper horizon x (1 - x), else nadir x (-x) + lower horizon x (x + 1).
class BackgroundSky : public Texture {
public:
    BackgroundSky(const Rgba& zenith, const Rgba& upperHorizon, const Rgba& nadir, const Rgba& lowerHorizon,
                  const Vec3f& up);
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& direction) override;
    uint32_t textureFlags() override { return TF_DIRECTION_TEXTURE; }
    virtual void colourFor(const Vec3f& d, Rgba& out) const;

    Vec3f up;
    Rgba zenith, upperHorizon, nadir, lowerHorizon;
};

// The gradient with exponents: above, a = (1 - x)^sky, zenith (1 - a) +
// upper horizon a; below, a = (1 + x)^ground, nadir (1 - a) + lower horizon a.
class BackgroundSkyExt final : public BackgroundSky {
public:
    BackgroundSkyExt(const Rgba& zenith, const Rgba& upperHorizon, const Rgba& nadir, const Rgba& lowerHorizon,
                     const Vec3f& up, float skyExponent, float groundExponent);
    void colourFor(const Vec3f& d, Rgba& out) const override;
    float skyExponent, groundExponent;
};

// Each direction as a colour: d x 0.5 + 0.5, alpha 1.
class BackgroundDirectionsMap final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& direction) override;
    uint32_t textureFlags() override { return TF_DIRECTION_TEXTURE; }
};

// ---------------------------------------------------------------- background surfaces

// Path-element kind of backgrounds.
constexpr int32_t KIND_BACKGROUND = 0x12;

// A black background.
class Background : public Surface {
public:
    void evaluate(p_ver& v) override;
    // Stores the negated ray direction; answers 1.
    void directionToNext(p_ver& v) override;
    // 1 when a shadow ray from the other vertex out along the escaping
    // direction, unlimited, passes with a transmittance of exactly (1, 1, 1);
    // else 0.
    float visibleDistance(p_ver& v, p_ver& other) override;
    int32_t kind() override { return KIND_BACKGROUND; }
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    // The (black) shade colour into the background channel, coverage 1.
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    float selectComponent(p_ver& v) override { (void)v; return 1.0f; }
};

// A background of a direction texture; alpha = texture alpha x multiplier + offset.
class BackgroundTexture : public Background, public LemSurfaceInfo {
public:
    explicit BackgroundTexture(Texture* t, float alphaMultiplier = 1.0f, float alphaOffset = 0.0f)
        : texture(t), alphaMultiplier(alphaMultiplier), alphaOffset(alphaOffset)
    {
    }
    // The texture at the vertex's direction.
    void evaluate(p_ver& v) override;
    // The texture colour, dimmed for light-sampling rays when the trace
    // state carries a dimming object (none does yet).
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    // The same as a layer of another surface (a mix of backgrounds) whose
    // context is prepared as a background lookup; before, such a layer
    // answered black.
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override { shade(rc, colour, extra); }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override { shadeSample(rc, out, extra); }
    LemSurfaceInfo* emissionInfo() override { return this; }

    // The texture's colour and alpha for the context's direction.
    void lookup(RayContext& rc, Rgba& out) const;

    Texture* texture;
    float alphaMultiplier;
    float alphaOffset;
};

// ---------------------------------------------------------------- background nodes

// The background light's sampling settings and presampling values a node carries.
struct BackgroundLightSettings {
    AdaptiveSampleSettings sampling{100, 100, 0.0f};
};

// A shader node that stands for a background: it builds the background
// surface and the environment of the scene, and says which texture it emits.
class MBackground : public MShaderNode {
public:
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    // The empty environment (the base `Environment`) and the fallback flag.
    Environment* buildEnvironment(ShaderBuildContext& ctx) override;
    // The emitting background's texture, or null when the background emits
    // no light; the texture is built into the context's pool.
    virtual Texture* emittingTexture(ShaderBuildContext& ctx);

    // The light this node's background casts, made in the group's light
    // pool: the background light, or with `presample` and a varying
    // background the presampled light over it; null when the node does not
    // emit. Defined with the lights (lights/lights_background.cpp).
    // The importance sampler runs on `workers` slots of the thread group (the
    // calling thread alone without one); `debug`, when given, gets the
    // "DBG LPC=" line of a presampled light.
    static Light* createLight(MultiAllocator<char>* lightPool, MBackground* node, ShaderBuildContext& ctx,
                              bool presample, EasyThreadsGroup* group, int32_t workers, PGTextStream* debug);

    BackgroundLightSettings lightSettings;
};

// The four-colour sky gradient, or one colour for all four.
class MBackgroundSky : public MBackground {
public:
    // The full gradient; the up direction is normalised ((0, 1, 0) when it has no length).
    MBackgroundSky(const Rgba& upperHorizon, const Rgba& lowerHorizon, const Rgba& zenith, const Rgba& nadir,
                   const Vec3f& up, float skyExponent = 1.0f, float groundExponent = 1.0f);
    // One colour for all four; up (0, 1, 0).
    explicit MBackgroundSky(const Rgba& colour);

    // A uniform colour: t_color, or the black texture when all zero; else
    // the gradient (BackgroundSky with exponents 1, else BackgroundSkyExt).
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    // A uniform (0, 0, 0, 0) sky gives a black Background, else the texture
    // as a BackgroundTexture.
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    Texture* emittingTexture(ShaderBuildContext& ctx) override;

    Vec3f up;
    Rgba zenith, upperHorizon, nadir, lowerHorizon;
    float skyExponent, groundExponent;

private:
    bool uniform() const;
};

// The direction map: each escaping ray's direction as a colour.
class MBackgroundDirections : public MBackground {
public:
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    Texture* emittingTexture(ShaderBuildContext& ctx) override;
};

// Any node as a background: the picture shows what the node builds as a
// background, and the node's texture, looked up by the escaping ray's
// direction, is what the background emits (an image wrapped round the
// scene lights it through "lightAdd background"). Holds a counted
// reference to the node.
class MBackgroundNode : public MBackground {
public:
    explicit MBackgroundNode(MShaderNode* node);
    ~MBackgroundNode() override;
    MBackgroundNode(const MBackgroundNode&) = delete;
    MBackgroundNode& operator=(const MBackgroundNode&) = delete;
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    // The node's texture seen as a background (BackgroundHitTexture); null
    // when the node builds no texture of its own.
    Texture* emittingTexture(ShaderBuildContext& ctx) override;

    MShaderNode* node;
};

// A texture looked up as a background: the context's direction stands for
// its point and normal (as a background hit has them), so that a texture
// mapped about directions reads the escaping direction whatever point the
// asking context holds (a light sample's context holds the lit point).
class BackgroundHitTexture final : public Texture {
public:
    explicit BackgroundHitTexture(Texture* t) : inner(t) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& direction) override;
    uint32_t textureFlags() override { return TF_DIRECTION_TEXTURE; }
    Texture* inner;
};

// The environment a node builds: a background node's own, a chain's (or
// mix's) combination of its children's, else the empty environment with the
// context's fallback flag.
Environment* buildNodeEnvironment(ShaderBuildContext& ctx, MShaderNode* node);
