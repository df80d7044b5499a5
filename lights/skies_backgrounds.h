// What the physical skies give the shading side: the sky and sun textures,
// the physical-sky backgrounds (with the sun disc and, for the environment
// variant, aerial perspective), the physical-sky background node and the
// sky's aerial-perspective environment.
#pragma once

#include <cstdint>

#include "core/pool.h"
#include "lights/skies_physky.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/environments.h"

class EasyThreadsGroup;

// Texture flag of the sun texture.
constexpr uint32_t TF_SUN_TEXTURE = 0x2;

// The sky's radiance for the hit direction; alpha the stored one.
class TexturePhySky final : public Texture {
public:
    TexturePhySky(PhySky* s, float a) : sky(s), alpha(a) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& direction) override;
    uint32_t textureFlags() override { return TF_DIRECTION_TEXTURE; }
    PhySky* sky;
    float alpha;
};

// The sun disc of a sky for the normalised hit direction, times the scale; alpha 1.
class TexturePhySun final : public Texture {
public:
    TexturePhySun(PhySky* s, float k) : sky(s), scale(k) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& direction) override;
    uint32_t textureFlags() override { return TF_SUN_TEXTURE; }
    PhySky* sky;
    float scale;
};

// The sun solid angle for the scene-object commands' multiplier: false (a
// script error of the command) when the multiplier is not above 0 or not finite.
bool sunSolidAngleFor(float multiplier, float& solidAngle);

// The sun disc's direction and coverage weight for a background hit: without
// ray differentials the direction itself and 1; with them the lookup is
// pulled towards the sun's centre and scaled down for wide pixel footprints.
void sunDiscAntialias(const PhySky& sky, RayContext& rc, Vec3f& direction, float& weight);

class BackgroundPhysky : public BackgroundTexture {
public:
    BackgroundPhysky(PhySky* sky, float alpha);
    // The sky, plus the sun disc when the sky's flag bit 0 is set and the ray
    // does not carry 0x400000.
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    // Alpha = the node's alpha; the sun goes into channel 0 and the sun channel.
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    TexturePhySky skyTexture;

protected:
    bool sunVisible(const RayContext& rc) const;
};

class BackgroundPhyskyWithEnvironment final : public BackgroundPhysky {
public:
    using BackgroundPhysky::BackgroundPhysky;
    // Then colour x extinction + inscatter over an endless segment.
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
};

// The sky's aerial perspective on rays: on a ray that hit something when
// its weight is positive or flag bit 1 is set; on a ray that left the scene
// only when bit 3 is set.
class ev_physky final : public Environment {
public:
    // Holds its own reference to the sky and prepares it on the thread group.
    ev_physky(EasyThreadsGroup* group, PhySky* sky, int32_t flags);
    ~ev_physky();
    ev_physky(const ev_physky&) = delete;
    ev_physky& operator=(const ev_physky&) = delete;
    void apply(Vec3f& colour, RayContext& rc) override;
    PhySky* sky;
    int32_t flags;
    // False for a copy in a build pool, which runs no destructor and lets
    // the node's reference keep the sky alive.
    bool holdsReference = true;
    // Only on rays that hit something: the background that made it hazes
    // the sky itself.
    bool hitsOnly = false;
};

// The physical-sky background node: the sky, its alpha, whether it also
// builds an environment, and the environment's flags.
class MBackgroundPhySky : public MBackground {
public:
    // The node holds a counted reference to the sky (null: an empty background).
    MBackgroundPhySky(EasyThreadsGroup* group, PhySky* sky, bool withEnvironment, float alpha, int32_t envFlags);
    ~MBackgroundPhySky() override;
    // BackgroundPhysky or the environment variant (which prepares the sky); a
    // node without a sky builds a black background and the fallback flag.
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    // ev_physky from the node's fields; without a sky the empty one.
    Environment* buildEnvironment(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    Texture* emittingTexture(ShaderBuildContext& ctx) override;

    EasyThreadsGroup* group;
    PhySky* sky;
    float alpha;
    bool withEnvironment;
    int32_t environmentFlags;
};
