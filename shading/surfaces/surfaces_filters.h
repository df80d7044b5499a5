// Names: s_ surface; sside one-sided (black behind), fg_dark black to gather rays, photontransparent2 passes photons.
//
// Surface filters: each wraps one inner surface and changes one aspect of it
// (a colour, visibility to kinds of rays, the side treated as front, a
// Fresnel-like weight, bump mapping, photon behaviour, extra render-buffer
// channels, the tone of a background). Everything a filter does not override
// goes to the inner surface unchanged (`SurfaceFilter`).
#pragma once

#include <cstdint>

#include "shading/surfaces/surface.h"

class Texture;
class ToneMapper;

// ---------------------------------------------------------------- colour filters

// A colour from a texture at the hit. Weighted rays (and, with the cut-off
// switch, rays cut to weight 0) get the inner colour times c; other rays pass
// with probability mean3(c). The coverage switch lets the colour's
// importance cover the sample.
class s_filter : public SurfaceFilter {
public:
    s_filter(Surface* s, Texture* c, float threshold, bool coverage, bool cutoff)
        : SurfaceFilter(s), colour(c), photonThreshold(threshold), coverageSwitch(coverage), cutoffSwitch(cutoff)
    {
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    float selectComponent(p_ver& v) override;

    Texture* colour;
    float photonThreshold;
    uint8_t coverageSwitch;
    uint8_t cutoffSwitch;
};

// The same over a texture that multiplies one input and adds the negative of another.
class s_filter_p final : public s_filter {
public:
    using s_filter::s_filter;
};

// A constant colour; it always shades and fills its inner surface.
class SurfaceColorFilter final : public SurfaceFilter {
public:
    SurfaceColorFilter(Surface* s, const Vec3f& c, float threshold, bool cutoff);
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    float selectComponent(p_ver& v) override;

    Vec3f colour;
    float colourImportance;
    float photonThreshold;
    uint8_t cutoffSwitch;
};

// ---------------------------------------------------------------- weights

// f = |N.D|^exponent x scale + base.
class SurfaceFresnel final : public SurfaceFilter, public MltMemberWeight {
public:
    SurfaceFresnel(Surface* s, float b, float sc, float e) : SurfaceFilter(s), base(b), scale(sc), exponent(e) {}
    // A sample (a camera ray's) is weighed as the colour is: the inner
    // surface fills it with ray weight W x min(1, f), times f.
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    float factorAt(const RayContext& rc) const;
    float factorFor(const Vec3f& normal, const Vec3f& direction) const;
    // As a path vertex the inner surface carries the path, its colour factor
    // weighed by f for the direction the vertex is seen from (0 below 0).
    float selectComponent(p_ver& v) override;
    float memberWeight(p_ver& v, int32_t member, const Vec3f& view) override;
    float base, scale, exponent;
};

// Desaturates and limits the inner colour for initial rays.
class SurfaceGiDesaturate final : public SurfaceFilter {
public:
    SurfaceGiDesaturate(Surface* s, float d, float m, float l)
        : SurfaceFilter(s), desaturation(d), multiplier(m), limit(l)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    float desaturation, multiplier, limit;
};

// Global-pass photons scatter m times (the fraction by chance) at g / m of
// their power; photon-pass rays see the inner colour times g.
class SurfacePhotonMultiplier final : public SurfaceFilter {
public:
    SurfacePhotonMultiplier(Surface* s, float m, float g);
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    float powerFactor;
    int32_t extraScatterCount;
    float extraProbability;
    float gatherWeightFactor;
    float gatherColourFactor;
};

// ---------------------------------------------------------------- sides and kinds of rays

// The inner surface on the context turned over.
class SurfaceSideFlip final : public SurfaceFilter {
public:
    using SurfaceFilter::SurfaceFilter;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // As a path vertex the inner surface carries the path turned over.
    float selectComponent(p_ver& v) override;
};

// One-sided: back hits are black, leave no channel values and absorb photons.
class s_sside_dark final : public SurfaceFilter, public MltMemberWeight {
public:
    using SurfaceFilter::SurfaceFilter;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // As a path vertex the inner surface carries the path; seen from behind
    // its colour factor is black.
    float selectComponent(p_ver& v) override;
    float memberWeight(p_ver& v, int32_t member, const Vec3f& view) override;
};

// Black to gather rays.
class s_fg_dark final : public SurfaceFilter {
public:
    using SurfaceFilter::SurfaceFilter;
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonHit(RayContext& rc, const Vec3f& power) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

// The inner surface answers as for a cut-off ray with the precomputed estimate.
class s_ph_direct_flag final : public SurfaceFilter {
public:
    using SurfaceFilter::SurfaceFilter;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

// Never counted as a caustic causer.
class SurfaceCausticsCauseDisable final : public SurfaceFilter {
public:
    using SurfaceFilter::SurfaceFilter;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    uint32_t capabilityFlags() override;
};

// Photons pass straight through as well as being scattered by the inner surface.
class s_photontransparent2 final : public SurfaceFilter {
public:
    s_photontransparent2(Surface* s, uint32_t f) : SurfaceFilter(s), flags(f) {}
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override;
    uint32_t flags;
};

// Unseen by some kinds of rays: those continue straight on as if the surface
// were not there, without counting as a bounce; the trace state's
// pass-through limit ends a stack of such surfaces.
class SurfaceVisibilityFlags final : public SurfaceFilter {
public:
    SurfaceVisibilityFlags(Surface* s, uint32_t f, bool gather, bool samples, bool photons, bool others)
        : SurfaceFilter(s), flags(f), unseenByGather(gather), unseenBySamples(samples), unseenByPhotons(photons),
          unseenByOthers(others)
    {
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t flags;
    uint8_t unseenByGather, unseenBySamples, unseenByPhotons, unseenByOthers;
};

// ---------------------------------------------------------------- normals and buffers

// The working normal tilted by a bump texture's perturbation times the strength.
class SurfaceBumpMap final : public SurfaceFilter {
public:
    SurfaceBumpMap(Surface* s, Texture* b, float st) : SurfaceFilter(s), bump(b), strength(st) {}
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonHit(RayContext& rc, const Vec3f& power) override;
    void prepareHit(RayContext& rc, void* out, void* extra) override;
    // Called directly (as a part of a mix), the bump tilts the working
    // normal for the inner surface alone and is undone afterwards, so the
    // mix's other parts keep the normal they were given.
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    Texture* bump;
    float strength;
};

// Identification colours, shadow density and coverage for the extra render buffers.
class SurfaceExtraBuffersData final : public SurfaceFilter {
public:
    enum : uint32_t { OPT_SHADOW_DENSITY = 0x1 };
    SurfaceExtraBuffersData(Surface* s, uint32_t f, const Vec3f& c1, const Vec3f& c2, int32_t mode, float coverage,
                            uint32_t opts, uint8_t index)
        : SurfaceFilter(s), flags(f), colour1(c1), colour2(c2), coverageMode(mode), constantCoverage(coverage),
          options(opts), bufferIdx(index)
    {
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void bufferIndex(uint8_t& out) override { out = bufferIdx; }
    // A constant coverage (mode 1).
    void setValue(float v)
    {
        constantCoverage = v;
        coverageMode = 1;
    }
    // Mode 3, coverage by the light, needs the shadow-density pass.
    void setMode(int32_t m)
    {
        coverageMode = m;
        if (m == 3) options |= OPT_SHADOW_DENSITY;
    }
    uint32_t flags;
    Vec3f colour1, colour2;
    int32_t coverageMode;
    float constantCoverage;
    uint32_t options;
    uint8_t bufferIdx;
};

// ---------------------------------------------------------------- backgrounds

// A surface looked up as a background: the hit is set up from the ray direction.
class BackgroundFromSurfaceFilter final : public SurfaceFilter {
public:
    using SurfaceFilter::SurfaceFilter;
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
};

// Undoes the final tone mapping on a background, so the image shows as it is.
class BackgroundToneMap final : public SurfaceFilter {
public:
    BackgroundToneMap(Surface* s, ToneMapper* t) : SurfaceFilter(s), toneMapper(t) {}
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    ToneMapper* toneMapper;
};
