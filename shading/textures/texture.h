// Names: t_ texture; node_filter reads in the space of the instance hit, uv_wire draws the triangle edges.
//
// Textures: a colour with alpha (four floats) for a hit or for a point, and
// for some a gradient for bump mapping.
//
// Textures are immutable once built, live in the scene's object pool and
// refer to one another without counting; they keep no per-ray state.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct RayContext;
class ToneMapper;
class ShaderBuildContext;

struct Rgba {
    float r, g, b, a;
    Vec3f rgb() const { return {r, g, b}; }
};

// Texture flag bits.
enum : uint32_t {
    TF_NODE_SPACE = 0x1,
    TF_BOX_PROJECTION = 0x4,
    TF_ALPHA = 0x10,
    TF_POINT_MAPPING = 0x40,
    TF_DIRECTION_MAPPING = 0x80,
    // The value depends on the direction light leaves an emitter in: shape
    // lights read it at a context whose point is the emitter's sample point
    // and whose direction runs from the lit point towards it.
    TF_EMISSION_DIRECTION = 0x200,
    TF_ERROR = 0x7d,
};

class Texture {
public:
    // At the hit: the base evaluates at the hit point.
    virtual void evaluateAtHit(Rgba& out, RayContext& rc);                           // 0
    // At a point (no hit): (0, 0, 0, 1).
    virtual void evaluate(Rgba& out, const Vec3f& point);                            // 1
    virtual float evaluateGradient(float out[4], RayContext& rc);                    // 2
    virtual uint32_t textureFlags();                                                 // 3
    virtual bool visitConstant(ToneMapper& tm);                                      // 4
    virtual Texture* scaledCopy(ShaderBuildContext& bc, const Vec3f& colour);        // 5
    virtual bool constantColor(Vec3f& out);                                          // 6
    virtual float meanValue();                                                       // 7

protected:
    ~Texture() = default;
};

class t_color : public Texture {
public:
    explicit t_color(const Rgba& c = Rgba{1, 1, 1, 1}) : colour(c) {}
    void evaluateAtHit(Rgba& out, RayContext&) override { out = colour; }
    void evaluate(Rgba& out, const Vec3f&) override { out = colour; }
    bool constantColor(Vec3f& out) override
    {
        out = colour.rgb();
        return true;
    }
    // A colour with an alpha below 1 carries an alpha, which extractAlpha
    // then takes (not its default).
    uint32_t textureFlags() override { return colour.a != 1.0f ? uint32_t(TF_ALPHA) : 0u; }
    // Takes the colour back to linear through the tone mapper's inverse (at build time).
    bool visitConstant(ToneMapper& tm) override;
    // A new t_color in the context's pool with the colour times (r, g, b, 1).
    Texture* scaledCopy(ShaderBuildContext& bc, const Vec3f& colour) override;
    Rgba colour;
};

class TextureBlack : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext&) override { out = Rgba{0, 0, 0, 0}; }
    void evaluate(Rgba& out, const Vec3f&) override { out = Rgba{0, 0, 0, 0}; }
    bool visitConstant(ToneMapper&) override { return true; }
    Texture* scaledCopy(ShaderBuildContext&, const Vec3f&) override { return this; }
    bool constantColor(Vec3f& out) override
    {
        out = Vec3f{0, 0, 0};
        return true;
    }
};

class TextureError final : public TextureBlack {
public:
    uint32_t textureFlags() override { return TF_ERROR; }
};

class TextureWhite final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext&) override { out = Rgba{1, 1, 1, 1}; }
    void evaluate(Rgba& out, const Vec3f&) override { out = Rgba{1, 1, 1, 1}; }
    bool constantColor(Vec3f& out) override
    {
        out = Vec3f{1, 1, 1};
        return true;
    }
};

// Black colour with alpha: (0, 0, 0, 0) at a hit, (0, 0, 0, 1) at a point.
class TexturePureAlpha final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext&) override { out = Rgba{0, 0, 0, 0}; }
};

// ---------------------------------------------------------------- mixes

// Two inputs; the plain mix shows A.
class TextureMix2 : public Texture {
public:
    TextureMix2(Texture* a, Texture* b) : A(a), B(b) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override { A->evaluateAtHit(out, rc); }
    void evaluate(Rgba& out, const Vec3f& p) override { A->evaluate(out, p); }
    // A's plus B's.
    float evaluateGradient(float out[4], RayContext& rc) override;
    uint32_t textureFlags() override { return A->textureFlags() | B->textureFlags(); }
    float meanValue() override { return (A->meanValue() + B->meanValue()) / 2.0f; }
    Texture* A;
    Texture* B;
};

// A x a + B x b, each weight per channel (alpha too); B may be null.
class TextureWeightedSum final : public Texture {
public:
    TextureWeightedSum(Texture* a, const Rgba& wa, Texture* b, const Rgba& wb) : A(a), B(b), weightA(wa), weightB(wb)
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    uint32_t textureFlags() override { return A->textureFlags() | (B ? B->textureFlags() : 0u); }
    float meanValue() override;
    Texture* A;
    Texture* B;
    Rgba weightA, weightB;

private:
    template <class Evaluate>
    void sum(Rgba& out, Evaluate evaluate);
};

// A x B.
class TextureFilterTexture final : public TextureMix2 {
public:
    using TextureMix2::TextureMix2;
    // A copy with A's scaled copy in place of A, else B's in place of B.
    Texture* scaledCopy(ShaderBuildContext& bc, const Vec3f& colour) override;
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
};

// A x B + (1 - B) in colour, A's alpha.
class TextureFilterTextureMultiplyAndAddNegative final : public TextureMix2 {
public:
    using TextureMix2::TextureMix2;
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
};

// The front texture (A) where the ray meets the geometric normal's front
// (Ng . D < 0), the back texture (B) elsewhere; the front without a hit.
class TextureDoubleSided final : public TextureMix2 {
public:
    using TextureMix2::TextureMix2;
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
};

// Remaps an alpha a to start + a x range.
struct AlphaFilter {
    float range, start;
    float apply(float a) const { return start + a * range; }
};

// The transparency 1 - a' (1 - B x amount) of A's remapped alpha a'.
class TextureFilterAlphaWithTransparency final : public TextureMix2, public AlphaFilter {
public:
    TextureFilterAlphaWithTransparency(Texture* a, Texture* b, float r, float s, float amt)
        : TextureMix2(a, b), AlphaFilter{r, s}, amount(amt)
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    float amount;

private:
    void combine(const Rgba& a, Rgba& out) const;
};

// Any number of inputs: white as soon as one is brighter than the threshold.
class TextureLogicOr final : public Texture {
public:
    TextureLogicOr(Texture* const* list, int32_t n, float t = 0.5f) : inputs(list), count(n), threshold(t) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    Texture* const* inputs;
    int32_t count;
    float threshold;
};

// ---------------------------------------------------------------- one-input filters

// A filter of one input; gradient, flags and mean are the input's.
class TextureFilter : public Texture {
public:
    explicit TextureFilter(Texture* a) : A(a) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override { A->evaluateAtHit(out, rc); }
    void evaluate(Rgba& out, const Vec3f& p) override { A->evaluate(out, p); }
    float evaluateGradient(float out[4], RayContext& rc) override { return A->evaluateGradient(out, rc); }
    uint32_t textureFlags() override { return A->textureFlags(); }
    float meanValue() override { return A->meanValue(); }
    Texture* A;
};

// A read in the node space of the instance that was hit: the hit point,
// direction, normals (and differentials) mapped through the instance's
// placement, some context flags cleared. Hits outside instances read A as
// it is.
class t_node_filter final : public TextureFilter {
public:
    explicit t_node_filter(Texture* a) : TextureFilter(a) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
};

// A's colour, flagged as vertex-map bound (0x8). Groups carry no colour
// texture of their own in this build, so nothing further multiplies it.
class t_node_color_filter final : public TextureFilter {
public:
    explicit t_node_color_filter(Texture* a) : TextureFilter(a) {}
    uint32_t textureFlags() override { return A->textureFlags() | 0x8u; }
};

// A times a constant colour (alpha kept).
class TextureFilterColor final : public TextureFilter {
public:
    TextureFilterColor(Texture* a, const Vec3f& c) : TextureFilter(a), colour(c) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& point) override;
    float meanValue() override;
    Texture* scaledCopy(ShaderBuildContext& bc, const Vec3f& colour) override;
    Vec3f colour;
};

// Grey start + a x range of A's alpha a, alpha 1.
class TextureFilterAlpha final : public TextureFilter, public AlphaFilter {
public:
    // Built from the alpha values that map to 0 and to 1.
    TextureFilterAlpha(Texture* a, float startValue, float stopValue)
        : TextureFilter(a), AlphaFilter{stopValue - startValue, startValue}
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
};

// A's colour taken back to linear through a tone mapper's inverse.
class TextureInputToneMapper final : public TextureFilter {
public:
    TextureInputToneMapper(Texture* a, ToneMapper* t) : TextureFilter(a), toneMapper(t) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    ToneMapper* toneMapper;
};

// A inside the cone where |Ng . D| exceeds the second cosine, black outside.
class TextureNormalSpotCone final : public TextureFilter {
public:
    // Angles in radians; the cosines are stored.
    TextureNormalSpotCone(Texture* a, float firstAngle, float secondAngle);
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    float meanValue() override;
    float cos1, cos2;
};

// A times the dielectric reflectance at the hit, scaled and offset.
class t_fresnel final : public TextureFilter {
public:
    t_fresnel(Texture* a, float s, float o, float n) : TextureFilter(a), scale(s), offset(o), ior(n) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    float scale, offset, ior;
};

// Angles (heading, pitch, bank) that vary over time: the rotation whose
// rows are a frame's axes at that time.
class RotationEnvelope {
public:
    virtual Vec3f anglesAt(float time) = 0;

protected:
    ~RotationEnvelope() = default;
};

// A evaluated along a rotated ray direction, times a colour.
class TextureDirRotatorWithFilter : public TextureFilter {
public:
    using TextureFilter::TextureFilter;
};

// The direction taken into a frame: through the transpose of the
// envelope's rotation at the ray's time (when there is an envelope), then
// multiplied as a row vector by the stored rotation.
class TextureRevDirRotatorWithFilter final : public TextureDirRotatorWithFilter {
public:
    TextureRevDirRotatorWithFilter(Texture* a, const Vec3f& c, const Mat3f& r, RotationEnvelope* e)
        : TextureDirRotatorWithFilter(a), colour(c), rotation(r), envelope(e)
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    float meanValue() override;
    Vec3f colour;
    Mat3f rotation;
    RotationEnvelope* envelope;
};

// ---------------------------------------------------------------- wireframe

// Triangle edges of the hit drawn about a pixel wide, fading into the fill.
class t_uv_wire final : public Texture {
public:
    t_uv_wire(const Rgba& l, const Rgba& f, float w, float fd) : line(l), fill(f), width(w), fade(fd) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f&) override { out = fill; }
    uint32_t textureFlags() override;
    Rgba line, fill;
    float width, fade;
};

// The colour of a texture at a hit as RGB.
Vec3f textureColourAt(Texture* t, RayContext& rc);
