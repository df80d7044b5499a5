// Names: t_hybrid a stack of blend layers over a base colour, t_hyb_ one blend
// mode, t_negative the inverse colour, t_..._gradient a keyed gradient over a
// value taken at the hit.
//
// Texture layer stacks: each blend layer evaluates its own texture and mixes
// it into an accumulator by its mode and opacity; the stack starts from its
// base colour. The same layers also stack bump vectors. Gradients turn a
// value read at the hit (incidence, slope, distance, weight, ...) into a
// colour through keys.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/vecmath.h"
#include "shading/textures/texture.h"

class VertexMap;

// ---------------------------------------------------------------- blend layers

// One layer of a stack. `next` is the following layer in a stack, or the
// texture below when the layer is used alone. Only the black layer may be
// without a texture.
class t_hyb_layer : public Texture {
public:
    t_hyb_layer(Texture* l, Texture* n, float o) : layer(l), next(n), opacity(o) {}
    // Alone: the texture below as the accumulator, this layer blended over it
    // (the alpha of the texture below kept).
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
    // The layer's flags and those of the texture below.
    uint32_t textureFlags() override;

    // Blends the layer's colour into the accumulator a (RGB; u is the value
    // "below" the alpha layers blend back to).
    virtual void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) = 0;   // 8
    // The same on four-component bump vectors.
    virtual void blendBump(float a[4], float u[4], RayContext& rc) = 0;  // 9

    Texture* layer;
    Texture* next;
    float opacity;

protected:
    // The layer's colour, its buffer holding (a, 1) first so that a gradient
    // of the previous layer reads what lies below; returns the coverage
    // (alpha x opacity).
    float layerColour(const Vec3f& a, Vec3f& L, RayContext& rc);
    // The layer's bump vector (started as a); returns coverage (result x opacity).
    float layerBump(const float a[4], float L[4], RayContext& rc);
};

// a (1 - c) + L c.
class t_hyb_normal final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// a + L c.
class t_hyb_additive final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// a (1 - c) - L c.
class t_hyb_substractive final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// a (1 - c) + |L - a| c.
class t_hyb_difference final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// a (1 - c) + sqrt(L a) c in colour, the plain product for bumps.
class t_hyb_multiplicative final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// a (1 - c) + D c with D = ((k + 1) L + k) / 3, k = 2 (1 / (a + 1) - 0.5).
class t_hyb_divide final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// Back towards u by (1 - mean of L's colour) x opacity.
class t_hyb_alpha1 final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// Back towards u by (1 - L's alpha) x opacity.
class t_hyb_alpha2 final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// Keeps a as u and starts the accumulator black (colour); bumps keep a.
class t_hyb_black final : public t_hyb_layer {
public:
    using t_hyb_layer::t_hyb_layer;
    void blendColour(Vec3f& a, Vec3f& u, RayContext& rc) override;
    void blendBump(float a[4], float u[4], RayContext& rc) override;
};

// The blend layer class of a layer's opacity mode (procedural: the layer is
// a procedural texture, which picks the alpha-channel form of mode 5).
enum class HybMode : uint8_t { normal, additive, substractive, difference, multiplicative, divide, alpha1, alpha2, black };
HybMode hybModeOf(uint16_t opacityType, bool procedural);

// A stack of blend layers over a base colour, first layer first.
class t_hybrid final : public Texture {
public:
    explicit t_hybrid(const Rgba& b) : base(b) {}
    // The layers over the base colour; the base colour's alpha.
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    // The layers' bump vectors stacked over zero; returns 1.
    float evaluateGradient(float out[4], RayContext& rc) override;
    // Every layer is asked; the stack reports none.
    uint32_t textureFlags() override;
    // Appends a layer at the end.
    void append(t_hyb_layer* l);

    Rgba base;
    t_hyb_layer* first = nullptr;
};

// ---------------------------------------------------------------- negative

// (1 - r, 1 - g, 1 - b), alpha kept; the bump vector negated, its fourth
// value 1 minus itself.
class t_negative final : public TextureFilter {
public:
    explicit t_negative(Texture* a) : TextureFilter(a) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
};

// ---------------------------------------------------------------- gradients

// The keys of a gradient: colour and alpha at a value. The owner keeps it
// alive as long as the textures that read it.
class GradientEnvelope {
public:
    virtual Rgba at(float value) const = 0;

protected:
    ~GradientEnvelope() = default;
};

// Incidence: v = |n . d| x 90; the base of every gradient.
class t_incidence_gradient : public Texture {
public:
    explicit t_incidence_gradient(const GradientEnvelope* e) : envelope(e) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override { out = envelope->at(hitValue(rc)); }
    void evaluate(Rgba& out, const Vec3f&) override { out = Rgba{0, 0, 0, 1}; }
    // Along the ray direction with v = n . d x -90.
    float evaluateGradient(float out[4], RayContext& rc) override;
    // dir minus its part along the working normal, times the gradient's
    // value at v; returns the gradient's alpha at v.
    float bumpGradient(float out[4], RayContext& rc, const Vec3f& dir, float v) const;
    virtual float hitValue(RayContext& rc);
    const GradientEnvelope* envelope;
};

// The mean of the colour below (in the result buffer).
class t_prevlayer_gradient final : public t_incidence_gradient {
public:
    using t_incidence_gradient::t_incidence_gradient;
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    // The incoming vector scaled to the gradient's value at its length.
    float evaluateGradient(float out[4], RayContext& rc) override;
};

// The hit's side weight.
class t_bump_gradient final : public t_incidence_gradient {
public:
    using t_incidence_gradient::t_incidence_gradient;
    float hitValue(RayContext& rc) override;
};

// 1 - axis . n.
class t_slope_gradient final : public t_incidence_gradient {
public:
    t_slope_gradient(const GradientEnvelope* e, const Vec3f& a) : t_incidence_gradient(e), axis(a) {}
    float hitValue(RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
    Vec3f axis;
};

// Towards a directional light: direction . n x -90.
class t_dir_incidence_gradient final : public t_incidence_gradient {
public:
    t_dir_incidence_gradient(const GradientEnvelope* e, const Vec3f& d) : t_incidence_gradient(e), direction(d) {}
    float hitValue(RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
    Vec3f direction;
};

// Towards a point: n . w / |w| x 90, w = point - x.
class t_pos_incidence_gradient final : public t_incidence_gradient {
public:
    t_pos_incidence_gradient(const GradientEnvelope* e, const Vec3f& p) : t_incidence_gradient(e), point(p) {}
    float hitValue(RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
    Vec3f point;
};

// |point - x|.
class t_distance_gradient final : public t_incidence_gradient {
public:
    t_distance_gradient(const GradientEnvelope* e, const Vec3f& p) : t_incidence_gradient(e), point(p) {}
    float hitValue(RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
    Vec3f point;
};

// |a' . x + offset|: the position along an axis, in axis lengths from an origin.
class t_axis_distance_gradient final : public t_incidence_gradient {
public:
    // a' = a / (a . a), offset = -(a' . origin).
    t_axis_distance_gradient(const GradientEnvelope* e, const Vec3f& a, const Vec3f& origin);
    float hitValue(RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    float evaluateGradient(float out[4], RayContext& rc) override;
    Vec3f axis;
    float offset;
};

// The weight map's first component at the hit (corners 3i..3i+2 of the map
// weighted by the hit's barycentric coordinates).
class t_weight_gradient final : public t_incidence_gradient {
public:
    t_weight_gradient(const GradientEnvelope* e, VertexMap* map);
    ~t_weight_gradient();
    t_weight_gradient(const t_weight_gradient&) = delete;
    t_weight_gradient& operator=(const t_weight_gradient&) = delete;
    float hitValue(RayContext& rc) override;
    ObjectRef vmap;
};

// The distance from the hit to the next surface along the ray.
class t_surface_thickness_gradient final : public t_incidence_gradient {
public:
    t_surface_thickness_gradient(const GradientEnvelope* e, uint32_t f) : t_incidence_gradient(e), surfaceFlags(f) {}
    float hitValue(RayContext& rc) override;
    uint32_t surfaceFlags;
};
