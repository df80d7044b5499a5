// Names: s_ surface; fgpath gathers on weighted rays and follows one path on the others (final gathering).
//
// The GI surfaces: diffuse surfaces that add indirect light through a final
// gatherer, a GI approximator, ambient occlusion or the photon maps, and the
// approximators that answer without tracing.
#pragma once

#include <cstdint>
#include <string>

#include "core/gisettings.h"
#include "core/pool.h"
#include "gi/finalgather.h"
#include "gi/surfacepm.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surface.h"

class IllumTree;
class PhotonMaps;
class Texture;

// ---------------------------------------------------------------- approximators

class GiAproxer {
public:
    virtual ~GiAproxer() = default;
    virtual void approximate(Vec3f& out, RayContext& rc) = 0;
    virtual void approximateIndirect(Vec3f& out, RayContext& rc) = 0;
    virtual void setFlags(uint32_t, uint8_t) {}
    virtual uint32_t capabilityFlags() = 0;
};

// The "Precomputed" map: its nearest photon, or its smoothed weighted mean.
class GiAproxerPrecomputed : public GiAproxer {
public:
    explicit GiAproxerPrecomputed(PhotonMaps* m) : maps(m) {}
    void approximate(Vec3f& out, RayContext& rc) override;
    void approximateIndirect(Vec3f& out, RayContext& rc) override;
    uint32_t capabilityFlags() override { return 0x4; }
    PhotonMaps* maps;
};

// The grid baked onto the hit shape where it has one.
class GiAproxerBaked : public GiAproxerPrecomputed {
public:
    using GiAproxerPrecomputed::GiAproxerPrecomputed;
    void approximate(Vec3f& out, RayContext& rc) override;
    uint32_t capabilityFlags() override { return 0x14; }
};

// Indirect light from the baked grid or the precomputed maps, plus direct light.
class GiAproxerBakedIndirect : public GiAproxer {
public:
    explicit GiAproxerBakedIndirect(PhotonMaps* m) : maps(m) {}
    void approximate(Vec3f& out, RayContext& rc) override;
    void approximateIndirect(Vec3f& out, RayContext& rc) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override { return 0x68; }
    PhotonMaps* maps;
    uint32_t flags = 0xc000;

private:
    void addDirect(Vec3f& out, RayContext& rc);
};

// ---------------------------------------------------------------- surfaces

// Gathered indirect light plus direct light, times the colour.
class SurfaceFinalGathered : public SurfaceDiffuseBase {
public:
    SurfaceFinalGathered(Texture* c, FinalGatherer* g) : SurfaceDiffuseBase(SF_DEFAULT), colour(c), gatherer(g) {}
    void shadeColor(RayContext& rc, Vec3f& out, void*) override;
    void fillSample(RayContext& rc, SampleChannels& out, void*) override;
    // A photon at the front is stored with the flag word, and on a caustic
    // path into the caustics map when the surface receives caustics.
    void photonDeposit(RayContext& rc, const Vec3f& power) override
    {
        rc.depositIfFrontFacing(power, flags | ((flags & SF_CAUSTICS) ? uint32_t(CAP_CAUSTICS) : 0u));
    }
    // The gatherer's needs, and the caustics map's (0x2) when the surface
    // receives caustics: its direct light adds that map's estimate.
    uint32_t capabilityFlags() override
    {
        return (gatherer ? gatherer->capabilityFlags() : 0u) | ((flags & SF_CAUSTICS) ? uint32_t(CAP_CAUSTICS) : 0u);
    }
    Texture* diffuseTexture() override { return colour; }
    Texture* colour;
    FinalGatherer* gatherer;

protected:
    // Indirect, direct and caustics parts and the colour their sum is
    // multiplied by.
    virtual void parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo);
};

// Gathers on rays that carry weight, follows one path on the others.
class s_fgpath : public SurfaceFinalGathered {
public:
    using SurfaceFinalGathered::SurfaceFinalGathered;

protected:
    void parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo) override;
};

// An ambient-occlusion surface as the gatherer of a final-gathered surface:
// its shading is the gathered value.
class OcclusionGatherer : public FinalGatherer {
public:
    explicit OcclusionGatherer(Surface* s) : surface(s) {}
    void gather(RayContext& rc, Vec3f& out, uint32_t) override;
    uint32_t capabilityFlags() override;
    Surface* surface;
};

// Photon-map surfaces with an approximator.
class SurfacePmAprox : public SurfacePm {
public:
    SurfacePmAprox(PhotonMaps* m, Texture* c, GiAproxer* a) : SurfacePm(m, c, SF_DEFAULT), aproxer(a) {}
    void shadeColor(RayContext& rc, Vec3f& out, void*) override;
    void fillSample(RayContext& rc, SampleChannels& out, void*) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override;
    bool isBlack() override;
    GiAproxer* aproxer;

protected:
    virtual void parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo);
};

// Final gathering over the photon maps' approximation.
class SurfacePmFg : public SurfacePmAprox {
public:
    SurfacePmFg(PhotonMaps* m, Texture* c, GiAproxer* a, FinalGatherer* g, IllumTree* t, int32_t corner)
        : SurfacePmAprox(m, c, a), gatherer(g), tree(t), cornerSamples(corner)
    {
    }
    uint32_t capabilityFlags() override;
    FinalGatherer* gatherer;
    IllumTree* tree;
    // The corner count when made; a render reads its own settings instead.
    int32_t cornerSamples;

protected:
    void parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo) override;

private:
    // One cosine-weighted gather ray about the working normal.
    Vec3f continuationAlways(RayContext& rc);
};

// The smoothed "Precomputed indirect" map plus direct light; unsmoothed (the
// nearest precomputed record, as the precomputed approximator reads it
// unsmoothed) when made so.
class SurfacePmIndirectPrecachedSmoothWithLights : public SurfacePm {
public:
    SurfacePmIndirectPrecachedSmoothWithLights(PhotonMaps* m, Texture* c, bool smoothed_ = true)
        : SurfacePm(m, c, 0xc048), smoothed(smoothed_)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& out, void*) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override { return (flags & SF_CAUSTICS) ? 0xa : 0x48; }
    bool isBlack() override;
    bool smoothed;
};

// Emitter-forward gathering over the photon-map side: cut-off rays answer
// with the photon maps' estimate (the baked grid, else the precomputed map)
// times the colour; every other ray gathers forward and adds an
// irradiance-gradient gather built on the spot from the scene's gradient
// settings, uncoloured.
class SurfacePmLight : public SurfacePm {
public:
    SurfacePmLight(PhotonMaps* m, Texture* c, const FgSampling& sampling, const FgBuildContext& scene)
        : SurfacePm(m, c, (SF_DEFAULT & 0xc000u) | 0x400014u), forward(sampling, scene.emitters), block(scene.block),
          tree(scene.tree), mesh(scene.mesh)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& out, void*) override;
    void fillSample(RayContext& rc, SampleChannels& out, void*) override;
    bool isBlack() override;
    FgForward forward;
    // What the on-the-spot gradient gatherer is built with.
    FgSettingsBlock block;
    IllumTree* tree;
    IllumGMesh* mesh;
};

// ---------------------------------------------------------------- the model table

// What the GI surfaces of one scene share; they are also the scene's GI
// models for the shader builds (which carry them in their diffuse settings).
struct GiModelParts final : GiDiffuseModels {
    Surface* createDiffuse(MultiAllocator<char>& pool, Texture* colour, const DiffuseSettings& settings,
                           uint32_t defaultFlags, std::string* error) const override;

    // The final-gathering values of the settings: the gather block and the
    // corner samples (-1 when the corner samples are shown).
    void takeSettings(const FinalGatherSettings& f);

    PhotonMaps* maps = nullptr;
    FgBuildContext gather;  // pool, settings block, grids, cache, emitters
    int32_t cornerSamples = 0;
    // The capability flags of every surface made from these parts (0x100:
    // a surface reads the irradiance cache, so the prerender must run).
    mutable uint32_t collected = 0;
};

// The surface of a GI model number (not 0 or 1), flags set with mode 2 to
// the model's extra flags and the build's defaults less its excluded bits;
// null with an error line when the pool is exhausted.
Surface* createGiDiffuse(MultiAllocator<char>& pool, Texture* colour, const DiffuseSettings& settings,
                         uint32_t defaultFlags, const GiModelParts& parts, std::string* error);
// Whether a diffuse model number names a model (0 and 1, the occlusion
// models and the GI table); createGiDiffuse gives any other number black.
bool diffuseModelKnown(int32_t model);
