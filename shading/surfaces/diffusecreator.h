// The diffuse surface a material's matte part becomes, by the mesh diffuse
// model, and the coloured surfaces of its luminous part.
//
// The creator allocates from the scene's object pool; objects are never
// freed one by one. Models whose surfaces this build lacks give no surface
// and an error line naming the model; numbers the model table does not know
// give the black surface.
#pragma once

#include <cstdint>
#include <string>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "shading/surfaces/surface.h"

class Texture;

// The matte surface lit by direct light only.
class SurfaceDiffuseShaded final : public SurfaceDiffuseBase {
public:
    explicit SurfaceDiffuseShaded(Texture* c) : SurfaceDiffuseBase(SF_DEFAULT), colour(c) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    Texture* diffuseTexture() override { return colour; }
    bool isBlack() override;
    Vec3f albedoAt(RayContext& rc) const;
    Texture* colour;
};

// A rough matte surface's diffuse: its lights' sums at the inner surface's
// hits take each light by (1 + (F - 1)(1 - cos L)^5)(1 + (F - 1)(1 - cos V)^5)
// besides the cosine, F = 0.5 + roughness (1 + L.V) (L towards the light,
// V towards the viewer), so that it brightens towards grazing views with
// the light behind the viewer (retro-reflection), and a smooth one (F below
// 1) darkens there. The light gathered from other surfaces keeps the
// inner surface's own rule.
class SurfaceRetroDiffuse final : public SurfaceFilter {
public:
    SurfaceRetroDiffuse(Surface* s, float r) : SurfaceFilter(s), roughness(r) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    float roughness;
};

// While it lives, the diffuse light sums of the context rc (not those of the
// rays it spawns) take the rough matte rule of the roughness; scopes nest.
class RetroDiffuseScope {
public:
    RetroDiffuseScope(const RayContext& rc, float roughness);
    ~RetroDiffuseScope();
    RetroDiffuseScope(const RetroDiffuseScope&) = delete;
    RetroDiffuseScope& operator=(const RetroDiffuseScope&) = delete;

    // The roughness of the innermost scope of rc, or below 0 without one.
    static float roughnessOf(const RayContext& rc);

private:
    const RayContext* rc_;
    float roughness_;
    const RetroDiffuseScope* outer_;
};

struct DiffuseSettings;

// The models whose surfaces come with global illumination, made with the
// parts of one render scene (its photon maps, irradiance cache and gathering
// settings). The GI library implements it; every scene holds its own, so
// that instances building and rendering at the same time never share them.
class GiDiffuseModels {
public:
    // The surface with its flags set, or null with an error line.
    virtual Surface* createDiffuse(MultiAllocator<char>& pool, Texture* colour, const DiffuseSettings& settings,
                                   uint32_t defaultFlags, std::string* error) const = 0;

protected:
    ~GiDiffuseModels() = default;
};

struct DiffuseSettings {
    Vec3f occlusionColour{0, 0, 0};
    float occlusionDistance = 0.0f;
    int32_t model = 0;
    // The gather rays (minimum, maximum, threshold) of the surface's final
    // gathering and occlusion, when set; else those the scene's GI models
    // last took from the render settings.
    bool ownGatherRays = false;
    AdaptiveSampleSettings gatherRays{0, 0, 0.0f};
    // The GI models of the scene the surface is built for; without them the
    // models above 1 give no surface.
    const GiDiffuseModels* giModels = nullptr;
};

class DiffuseCreator {
public:
    // defaultFlags: the build's default surface flags.
    DiffuseCreator(MultiAllocator<char>& pool, uint32_t defaultFlags) : pool_(pool), defaultFlags_(defaultFlags) {}

    // Mode 1 an emitter of the colour (double-sided when flags has 0x20);
    // any other mode the unlit colour.
    Surface* createColored(Texture* colour, int32_t mode, uint32_t flags, std::string* error);
    // The diffuse surface of the settings' model; null (with an error line)
    // when the model needs GI models the settings do not carry, or the pool
    // is exhausted.
    Surface* createDiffuse(Texture* colour, const DiffuseSettings& settings, std::string* error);
    // A constant black texture for selector 1, else a constant white one.
    Texture* createConstant(int32_t selector);

private:
    MultiAllocator<char>& pool_;
    uint32_t defaultFlags_;
};
