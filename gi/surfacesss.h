// Translucent surfaces: the cached multiple-scattering estimate of the
// scene's subsurface cache, and single scattering marched through the medium.
//
// Both take the medium per colour channel as lengths: the scattering length
// s and the absorption length a, giving σs = 1/s, σa = 1/a, σt = σs + σa and
// the albedo α = σs / σt.
#pragma once

#include <cstdint>

#include "gi/sss.h"
#include "shading/surfaces/surface.h"

class FinalGatherer;
class Texture;

// The medium of a translucent surface from its lengths: false when a length
// is not a positive finite number or the index is not positive and finite.
struct SssMedium {
    float sigmaS[3], sigmaA[3], sigmaT[3], alpha[3];
    bool set(const float scatterLength[3], const float absorbLength[3], float eta);
};

// Shades its inner surface from the subsurface cache once the cache holds
// samples; before that, like the inner surface scaled by the diffuse
// reflectance R_d of the medium.
class SurfaceSubSurfaceScatteringCached final : public SurfaceFilter {
public:
    // sssErr: maximum solid angle, real and virtual cut-off factors.
    SurfaceSubSurfaceScatteringCached(Surface* inner, const SssMedium& m, float eta, const float sssErr[3],
                                      const SssCache* cache, Texture* colour);
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // The smallest mean free path 1/σt' of the three channels.
    float scatteringLength() override;
    Surface* subsurface() override { return this; }

    SssDipole dipole;
    const SssCache* cache;
    Texture* colour;
    float Rd[3], alpha[3];
    uint8_t blend = 0;
};

// Single scattering marched through the medium, plus a diffuse term from a
// final gatherer when one is given.
class SurfaceScatteringSingleTerm final : public SurfaceFlagged {
public:
    SurfaceScatteringSingleTerm(FinalGatherer* gatherer, const SssMedium& m, float eta, int32_t samples,
                                int32_t volumePhotons, float photonRadius, int32_t maxSegments, Texture* colour);
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    Texture* diffuseTexture() override { return colour; }
    uint32_t capabilityFlags() override { return volumePhotons ? 0x402u : 0x400u; }

    // The in-scattered light of the stretch [a, b] of the inside ray from
    // `entry` along the unit `dir` (a, b counted from where the ray entered
    // the medium), with m stratified free-flight samples; `inscatter` gives
    // the light arriving at a point.
    template <class F>
    static Vec3f segment(float a, float b, float meanFreePath, int32_t m, const float sigmaT[3],
                         const float sigmaS[3], RanmarGenerator& g, const Vec3f& entry, const Vec3f& dir,
                         F&& inscatter);
    // Stores the photon's single scattering along one straight stretch
    // [a, b] into the scene's "Volume" map.
    void depositSegment(RayContext& rc, float a, float b, const Vec3f& colour);

    FinalGatherer* gatherer;
    float invIndex, index, meanFreePath, photonRadius;
    int32_t samples, volumePhotons, maxSegments;
    SssMedium medium;
    Texture* colour;

private:
    Vec3f inscatterAt(RayContext& rc, const Vec3f& P, float cosEntry);
    Vec3f march(RayContext& rc, const Vec3f& start, Vec3f dir, float cosEntry);
};

// Shades one subsurface sample with its shader: the irradiance at its position.
void sssShadeSample(TraceState& state, SssSample& s);

template <class F>
Vec3f SurfaceScatteringSingleTerm::segment(float a, float b, float l, int32_t m, const float sigmaT[3],
                                           const float sigmaS[3], RanmarGenerator& g, const Vec3f& entry,
                                           const Vec3f& dir, F&& inscatter)
{
    Vec3f sum{0, 0, 0};
    if (m <= 0 || !(l > 0.0f)) return sum;
    const float q0 = std::exp(-b / l), q1 = std::exp(-a / l);
    if (!(q1 > q0)) return sum;
    const float step = 1.0f / float(m);
    for (float q = q0; q < q1; q += step) {
        const float s = -a - l * std::log(g.next() / float(m) + q);
        if (!(s > 0.0f && s < b - a)) continue;
        const Vec3f L = inscatter(entry + dir * s);
        for (int c = 0; c < 3; ++c) sum[c] += L[c] * std::exp(s / l - s * sigmaT[c]);
    }
    for (int c = 0; c < 3; ++c) sum[c] *= sigmaS[c] / float(m);
    return sum;
}
