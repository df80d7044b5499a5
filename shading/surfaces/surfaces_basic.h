// Names: s_ surface; reflect light highlights (no reflected rays), astatreflect sampled gloss, _lw LightWave-style.
//
// The single-layer surfaces: direct lighting, black, constant colour, mirror
// and metal, light highlights, sampled glossy reflection and its blurring
// wrapper, transparency with absorption or a filter, toon shading and the
// diagnostic shaders.
#pragma once

#include <algorithm>

#include <cstdint>

#include "core/samplechannels.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/mappings.h"

class Texture;
class Bitmap;

// Direct light only: a white matte surface, also as a path vertex.
class s_default : public SurfaceDiffuseBase {
public:
    using SurfaceDiffuseBase::SurfaceDiffuseBase;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

class s_black final : public Surface {
public:
    bool isBlack() override { return true; }
};

// The colour texture at the hit, unlit.
class SurfaceColored final : public Surface {
public:
    explicit SurfaceColored(Texture* t) : colour(t) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    Texture* colour;
};

// The perfect mirror.
class SurfaceMirror final : public SurfaceFlagged {
public:
    using SurfaceFlagged::SurfaceFlagged;
    void evaluate(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    int32_t kind() override { return KIND_SPECULAR; }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_REFLECTS; }
};

// A mirror tinted by its colour texture.
class s_smetalic final : public SurfaceFlagged {
public:
    s_smetalic(uint32_t f, Texture* t) : SurfaceFlagged(f), colour(t) {}
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_REFLECTS; }
    Texture* colour;
};

// Highlights of the lights in a cone of the given width (no reflection rays).
class s_reflect : public Surface {
public:
    explicit s_reflect(float w) : width(w) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    float width;
};

class s_reflect_lw final : public Surface {
public:
    explicit s_reflect_lw(float p) : power(p) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    float power;
};

// Highlight power from a glossiness texture: 2^(brightness x 10 + 2).
class s_txtreflect_lw final : public s_reflect {
public:
    s_txtreflect_lw(float unused, Texture* g) : s_reflect(unused), glossiness(g) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    Texture* glossiness;
};

// Highlights in a cone from a glossiness (texture, or the constant given).
class s_dreflect : public SurfaceFlagged {
public:
    s_dreflect(uint32_t f, Texture* g, float constantGlossiness)
        : SurfaceFlagged(f), glossiness(g), width(coneWidthFromGlossiness(constantGlossiness))
    {
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    float coneWidth(RayContext& rc) const;
    Texture* glossiness;
    float width;
};

// Sampled glossy reflection.
class s_astatreflect final : public s_dreflect {
public:
    s_astatreflect(uint32_t f, Texture* g, float constantGlossiness, const AdaptiveSampleSettings& s)
        : s_dreflect(f, g, constantGlossiness), sampling(s)
    {
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_REFRACTS; }
    // The lobe a ray that comes from a gather or from a blurred reflection
    // (RC_GATHER, RC_BLURRED_PATH) sums the lights over at least, its rays
    // weighed against them by its density: a sharp reflection's image of a
    // small, bright light is spread there and reached by the lights'
    // samples. 0 (the default): no widening.
    float pathWidth(const RayContext& rc, float w) const
    {
        return (filterWidth > 0.0f && (rc.flags & (RC_GATHER | RC_BLURRED_PATH))) ? std::max(w, filterWidth) : w;
    }
    AdaptiveSampleSettings sampling;
    float filterWidth = 0.0f;
};

// A sharp reflection that rays from a gather or a blurred reflection see
// through a filtered one instead (an s_astatreflect of no blur and a
// filterWidth): camera rays keep the mirror's own shading.
class SurfaceFilteredMirror final : public SurfaceFilter {
public:
    SurfaceFilteredMirror(Surface* sharp, Surface* blurred) : SurfaceFilter(sharp), blurred(blurred) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    Surface* blurred;
};

// Blurs a reflecting or refracting inner surface by perturbing the incoming direction.
class s_blur2 final : public SurfaceFilter {
public:
    s_blur2(Surface* s, const AdaptiveSampleSettings& st, Texture* g, float constantGlossiness, int32_t unused = 0)
        : SurfaceFilter(s), sampling(st), glossiness(g), width(coneWidthFromGlossiness(constantGlossiness)),
          reserved(unused)
    {
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    AdaptiveSampleSettings sampling;
    Texture* glossiness;
    float width;
    int32_t reserved;
};

// Transparency with absorption lengths per channel.
class s_transparent final : public Surface {
public:
    explicit s_transparent(const Vec3f& l) : length(l) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_TRANSPARENT; }
    // Per channel, what passes from the hit to the next one at distance next.
    Vec3f transmittance(const RayContext& rc, float next) const;
    Vec3f length;
};

// Transparency through a filter texture.
class s_stransparent final : public Surface {
public:
    explicit s_stransparent(Texture* f) : filter(f) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_TRANSPARENT; }
    Texture* filter;
};

// Fully transparent: what lies behind, unchanged.
class SurfaceZeroTransparent final : public Surface {
public:
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override { return CAP_TRANSPARENT; }
};

// Ramp lookup per light: the ramp at (cosine x 0.5, 0.5) times the light,
// the cosine between the working normal and the light direction.
class s_shademap : public Surface {
public:
    s_shademap(Bitmap* r, Texture* t) : ramp(r), colour(t) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    Bitmap* ramp;
    Texture* colour;

protected:
    void shadeRamp(RayContext& rc, Vec3f& c, bool reflected);
};

// The same with the cosine between the reflected view and the light direction.
class s_reflectmap final : public s_shademap {
public:
    using s_shademap::s_shademap;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

// An environment image looked up by the working normal (no lighting).
class s_envmap final : public Surface {
public:
    s_envmap(const m_sphere& m, Bitmap* b) : mapping(m), image(b) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    m_sphere mapping;
    Bitmap* image;
};

class SurfaceToonShader final : public Surface {
public:
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    Vec3f band1, band2, band3, unlit, outline;
    float bandThreshold1, bandThreshold2, litThreshold, outlineThreshold, highlightThreshold;
};

// What a wireframe surface draws at a hit: a wire colour and its coverage w.
class WireFunction {
public:
    virtual void wireAt(RayContext& rc, Vec3f& colour, float& w) = 0;

protected:
    ~WireFunction() = default;
};

class SurfaceWireFrame final : public Surface {
public:
    explicit SurfaceWireFrame(WireFunction* f) : wire(f) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    WireFunction* wire;
};

class SurfaceNormalColored final : public Surface {
public:
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

class SurfaceUvColors final : public Surface {
public:
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
};

class s_coscolor final : public Surface {
public:
    explicit s_coscolor(Texture* t) : colour(t) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    Texture* colour;
};

// Hit distance as a rainbow colour (beyond 1) or a fade to white (up to 1).
class s_dist2 final : public Surface {
public:
    s_dist2();
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    Vec3f colour;
};

// Hit distance as grey: t x scale + offset.
class s_dist3 final : public Surface {
public:
    s_dist3(float s, float o) : scale(s), offset(o) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    float scale, offset;
};
