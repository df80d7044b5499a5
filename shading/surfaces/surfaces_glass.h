// Names: s_ surface; glass2 plain glass, transparent absorbing, transparenttext absorption from a solid texture.
//
// The glass surfaces: refraction through a dielectric boundary by Snell's
// law, mirror reflection under total internal reflection. Plain glass with an
// optional index texture, glass that absorbs per channel inside the medium,
// glass whose absorption is a solid texture marched along the path inside,
// and glass that splits light by wavelength.
//
// None of them weights reflection against refraction: a Fresnel hybrid of a
// mirror and a glass does that. The working normal is taken to point out of
// the medium: N.D < 0 enters, N.D >= 0 leaves.
#pragma once

#include <cstdint>

#include "shading/surfaces/surface.h"

class Texture;

// Where a glass child ray goes after the boundary.
enum class GlassStep : uint8_t { EnterRefract, EnterReflect, LeaveRefract, LeaveReflect };

// True for a child that travels on inside the medium.
inline bool continuesInside(GlassStep s) { return s == GlassStep::EnterRefract || s == GlassStep::LeaveReflect; }

class s_glass2 : public SurfaceFlagged {
public:
    s_glass2(uint32_t f, Texture* indexTexture, float n) : SurfaceFlagged(f), indexTex(indexTexture), index(n) {}

    void evaluate(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    int32_t kind() override { return KIND_SPECULAR; }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_REFRACTS; }

    // The refractive index at the hit: the texture's first component, else the constant.
    float indexAt(RayContext& rc) const;
    // The child ray of the hit through a boundary of index n: direction,
    // differentials, side correction and self-intersection offset.
    GlassStep refractionStep(RayContextD& child, const RayContext& rc, float n) const;

    Texture* indexTex;
    float index;
};

// Absorbing glass: ratios are outside / inside index (entering) and inside /
// outside (leaving); absorption lengths per channel.
class s_glasstransparent2 : public SurfaceFlagged {
public:
    s_glasstransparent2(uint32_t f, const Vec3f& lengths, float enter, float leave)
        : SurfaceFlagged(f), length(lengths), enterRatio(enter), leaveRatio(leave)
    {
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_REFRACTS; }

    // The child ray without side correction.
    GlassStep absorbingStep(RayContextD& child, const RayContext& rc) const;

    Vec3f length;
    float enterRatio, leaveRatio;

protected:
    // What a segment of length d inside the medium lets through.
    virtual Vec3f transmission(RayContext& rc, const RayContext& child);
};

// Absorption from a solid texture marched along the segment inside: each
// step multiplies by 1 - (1 - a) x step / reference, clamped to [0, 1].
class s_glasstransparenttext2 final : public s_glasstransparent2 {
public:
    s_glasstransparenttext2(uint32_t f, float enter, float leave, float step, Texture* absorption, float reference)
        : s_glasstransparent2(f, Vec3f{1, 1, 1}, enter, leave), stepLength(step), absorptionTex(absorption),
          referenceLength(reference)
    {
    }
    float stepLength;
    Texture* absorptionTex;
    float referenceLength;

    // Most steps one segment takes; a longer segment takes longer steps.
    static constexpr int32_t kMaxSteps = 4096;

protected:
    Vec3f transmission(RayContext& rc, const RayContext& child) override;
};

// Splits light by wavelength: index n(lambda) = base + lambda x spread, the
// path's wavelength sample kept in the trace state (negative while unchosen).
class SurfaceGlassDispersive final : public Surface {
public:
    SurfaceGlassDispersive(float base, float spread, float samples)
        : baseIndex(base), indexSpread(spread), wavelengthSamples(samples)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    float indexFor(float lambda) const { return baseIndex + lambda * indexSpread; }

    float baseIndex, indexSpread, wavelengthSamples;
};
