// The photon-map side of the GI surfaces: a diffuse colour source that takes
// part in photon builds (front-side deposits, diffuse scatter in the global
// pass) and, when shaded, reads the "Global" photon map.
#pragma once

#include <cstdint>

#include "shading/surfaces/surface.h"

class PhotonMaps;
class Texture;

class SurfacePm : public SurfaceDiffuseBase {
public:
    SurfacePm(PhotonMaps* maps, Texture* colour, uint32_t flags);

    // A photon at the front of the surface is stored with the surface's flag
    // word as its deposit mask.
    void photonDeposit(RayContext& rc, const Vec3f& power) override;
    // In the global pass a photon from the front goes on with probability
    // min(1, b) of the colour, cosine-distributed about the working normal.
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return flags; }
    Texture* diffuseTexture() override { return colour; }

    PhotonMaps* maps;
    Texture* colour;

    // The shading of every photon-map surface while irradiance is
    // precomputed into the maps (context flag 0x80): gathers the indirect
    // light, deposits it into "Global indirect" and, with direct light, into
    // "Global"; answers the total times the colour.
    Vec3f shadeDepositMode(RayContext& rc);

protected:
    Vec3f colourAt(RayContext& rc) const;
    // The photon-map estimate the direct classes shade with, and their shared
    // shading: the estimate times the colour, as a colour or in its channels
    // (texture in 1, the estimate in 3, their product in 0).
    virtual Vec3f estimate(RayContext& rc);
    void shadeEstimate(RayContext& rc, Vec3f& out);
    void fillEstimate(RayContext& rc, SampleChannels& out);
};

// The "Global" map's radiance estimate at the hit times the colour.
class SurfacePmDirect : public SurfacePm {
public:
    SurfacePmDirect(PhotonMaps* m, Texture* c) : SurfacePm(m, c, 0xc001) {}
    void shadeColor(RayContext& rc, Vec3f& out, void*) override;
    void fillSample(RayContext& rc, SampleChannels& out, void*) override { fillEstimate(rc, out); }

protected:
    Vec3f estimate(RayContext& rc) override;
};

// Photons of the "Global" map gathered over the pixel's footprint on the
// surface (its ray differentials), times the colour; black without them.
class SurfacePmDirectUnfiltered : public SurfacePm {
public:
    SurfacePmDirectUnfiltered(PhotonMaps* m, Texture* c) : SurfacePm(m, c, 0xc001) {}
    void shadeColor(RayContext& rc, Vec3f& out, void*) override;
    void fillSample(RayContext& rc, SampleChannels& out, void*) override { fillEstimate(rc, out); }
    // The footprint radius, mean of the differentials' extents across the
    // ray, times this factor.
    float filterFactor = 2.0f;

protected:
    Vec3f estimate(RayContext& rc) override;
};

// The deposit shading of a diffuse surface of that colour and flag word on a
// ray of the global photon pass (context flag 0x80), into the maps the
// photon build bound to the trace state: SurfacePm::shadeDepositMode.
void pmDepositShading(RayContext& rc, Texture* colour, uint32_t surfaceFlags, Vec3f& out);
