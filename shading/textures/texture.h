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

// One input texture times a constant colour (alpha kept).
class TextureFilterColor final : public Texture {
public:
    TextureFilterColor(Texture* a, const Vec3f& c) : A(a), colour(c) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& point) override;
    float evaluateGradient(float out[4], RayContext& rc) override { return A->evaluateGradient(out, rc); }
    uint32_t textureFlags() override { return A->textureFlags(); }
    float meanValue() override;
    Texture* A;
    Vec3f colour;
};

// The colour of a texture at a hit as RGB.
Vec3f textureColourAt(Texture* t, RayContext& rc);
