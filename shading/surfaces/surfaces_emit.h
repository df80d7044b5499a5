// Luminous surfaces, the diffuse surface that receives caustics, and the
// ambient-occlusion shaders.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/samplechannels.h"
#include "raytrace/pathelement.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surface.h"

class Texture;
struct ShapeObject;

// What a luminous object's light sampler knows about it: the weight with
// which the sampler picks it, and its sampling density for a hit point on
// it seen from the ray's origin.
class EmitterRecord {
public:
    virtual float selectionWeight() const = 0;
    virtual float densityAt(const RayContext& rc) = 0;

protected:
    ~EmitterRecord() = default;
};

// Finds the emitter record of a hit object; the light library installs its
// lookup together with the lights of emitting meshes. Without one no object
// has a record and no weighting happens. Read and written atomically: the
// tests swap it between cases.
using EmitterLookup = EmitterRecord* (*)(const ShapeObject* object);
extern std::atomic<EmitterLookup> emitterRecordLookup;

// The photon maps of the render scene as the surfaces of this layer reach
// them; the render's hooks install both calls (render/gipasses.h). Without
// them there are no caustics: the estimate adds nothing.
struct CausticsPhotons {
    // Adds the irradiance estimate of the scene's "Caustics" map at the hit
    // (surfaces that receive caustics, flag 0x200000, and the direct-light
    // sum of RayContext::directLight).
    void (*irradiance)(RayContext& rc, Vec3f& out) = nullptr;
    // The shading of rays of the global photon pass (context flag 0x80) on a
    // diffuse surface of that colour and flag word: black without it.
    void (*depositShading)(RayContext& rc, Texture* colour, uint32_t surfaceFlags, Vec3f& out) = nullptr;
};
extern CausticsPhotons causticsPhotons;

// Emission: shows its texture; one-sided unless flag 0x40000.
class SurfaceLightEmission final : public SurfaceFlagged, public LemSurfaceInfo {
public:
    static constexpr uint32_t TwoSided = 0x40000;
    static constexpr uint32_t OnCausticPaths = 0x200000;
    SurfaceLightEmission(uint32_t f, Texture* t) : SurfaceFlagged(f), emission(t) {}
    // The emitted colour and the two emission switches: both sides, and
    // visible on caustic paths.
    void set(Texture* t, bool doubleSided, bool onCausticPaths)
    {
        emission = t;
        flags = (flags & ~(TwoSided | OnCausticPaths)) | (doubleSided ? TwoSided : 0u) |
                (onCausticPaths ? OnCausticPaths : 0u);
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void emissionAt(RayContext& rc, void** record, Vec3f& colour) override;
    uint32_t capabilityFlags() override { return 0x2000; }
    LemSurfaceInfo* emissionInfo() override { return this; }
    void evaluate(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    int32_t kind() override { return 27; }
    Texture* emission;
};

// The diffuse surface that also shows the caustics photon map and scatters
// global photons.
class SurfaceDiffuseShadedCaustics final : public SurfaceDiffuseBase {
public:
    explicit SurfaceDiffuseShadedCaustics(Texture* c) : SurfaceDiffuseBase(0xc002), colour(c) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    void photonDeposit(RayContext& rc, const Vec3f& power) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override { return flags; }
    Texture* diffuseTexture() override { return colour; }
    bool isBlack() override;
    Texture* colour;
};

// Ambient occlusion: grey v, the harmonic mean of the hit distances above
// the hit (unbounded).
class SurfaceOcclusionMap : public SurfaceFlagged {
public:
    SurfaceOcclusionMap(uint32_t f, const AdaptiveSampleSettings& s, const Vec3f& c, float dmax)
        : SurfaceFlagged(f), sampling(s), colour(c), maxDistance(dmax)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    uint32_t capabilityFlags() override { return 0; }
    // The harmonic mean of the distances to the nearest hit within dmax for
    // directions above the hit, rays weighted k.
    float occlusion(RayContext& rc, float dmax, float k, bool clampToMax);

    AdaptiveSampleSettings sampling;
    Vec3f colour;
    float maxDistance;
};

// Its colour times v / dmax: an open point shows exactly its colour.
class SurfaceOcclusionMapNormalized final : public SurfaceOcclusionMap {
public:
    using SurfaceOcclusionMap::SurfaceOcclusionMap;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};
