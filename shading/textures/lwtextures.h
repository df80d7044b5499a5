// Textures and blends a running LightWave host evaluates: node graphs,
// procedural texture layers and shader plug-ins run by the host on the
// records the engine fills from the hit (shading/surfaces/lwshading.h).
#pragma once

#include <cstdint>

#include "shading/environment/blends.h"
#include "shading/surfaces/lwshading.h"
#include "shading/textures/texture.h"

// The host's evaluations. Outputs: colour (3 values), then opacity, or in
// grey form the value and the alpha.
class LwHostEvaluator {
public:
    // A node graph on the node record; `input` (colour and luminance) for
    // graphs that take one, else null. `output` selects what the graph
    // answers (0 its colour; 13 a material's transmittance, for the
    // material output `value`).
    virtual bool evaluateNodes(void* nodes, LwNodeRecord& r, int32_t flags, int32_t samples, const double* input,
                               int32_t output, int32_t value, double out[4]) = 0;
    virtual bool evaluateLayer(void* layer, LwTextureRecord& r, double out[4]) = 0;
    // A material graph's layered answer (13 values: diffuse,
    // specular, reflection and refraction colours, then transparency);
    // false when the host has no material evaluation or it fails.
    virtual bool evaluateMaterial(void* nodes, LwNodeRecord& r, int32_t options, int32_t samples,
                                  double out[13])
    {
        (void)nodes, (void)r, (void)options, (void)samples, (void)out;
        return false;
    }

protected:
    ~LwHostEvaluator() = default;
};

// What every host texture of an object shares: the host, the object's
// triangle-ordered special map and, when the host may call back during an
// evaluation, the frame stacks to push the hit on (by the trace state's
// thread).
struct LwTextureBuilder {
    LwHostEvaluator* host = nullptr;
    const VertexLwSpecialMap* map = nullptr;
    LwFrameStacks* stacks = nullptr;
};

// Pushes a frame for the hit while the host evaluates.
class LwFrameScope {
public:
    LwFrameScope(const LwTextureBuilder& b, RayContext& rc);
    ~LwFrameScope();
    LwFrameScope(const LwFrameScope&) = delete;
    LwFrameScope& operator=(const LwFrameScope&) = delete;
    LwFrame frame;

private:
    LwFrameStacks* stacks_;
    int32_t slot_;
};

// A node graph's colour (alpha 1); flags bit 0 grey, bit 1 for the graph.
class t_lw_node_nodal : public Texture {
public:
    t_lw_node_nodal(void* n, const LwTextureBuilder& b, int32_t f, int32_t s)
        : nodes(n), builder(b), flags(f), samples(s)
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    // The graph's output (output, value) for the hit; false when the host fails.
    bool evaluateOutput(RayContext& rc, int32_t output, int32_t value, double out[4]);
    // The graph as a material: its 13 layered values for the hit with the
    // surface's options (bit 0x4: a front-side hit is evaluated with its
    // normals turned over); false when the host fails.
    bool evaluateMaterial(RayContext& rc, int32_t options, double out[13]);
    void* nodes;
    LwTextureBuilder builder;
    int32_t flags;
    int32_t samples;
};

// A node graph over an input colour.
class t_lw_node_texture final : public Texture {
public:
    t_lw_node_texture(void* n, double projection, uint32_t kind, const LwTextureBuilder& b, const Vec3f& input,
                      int32_t f)
        : nodes(n), projectionValue(projection), projectionKind(kind), builder(b), inputColour(input), flags(f)
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void* nodes;
    double projectionValue;
    uint32_t projectionKind;
    LwTextureBuilder builder;
    Vec3f inputColour;
    int32_t flags;
};

// A procedural texture layer.
class t_lw_texture_layer_proc final : public Texture {
public:
    t_lw_texture_layer_proc(LwHostEvaluator* e, void* l, const LwTextureBuilder& b, int32_t grey)
        : layer(l), builder(b), greyFlag(grey)
    {
        builder.host = e ? e : b.host;
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void* layer;
    LwTextureBuilder builder;
    int32_t greyFlag;
};

// A bumped normal from three inputs: strength x the first's gradient, plus
// the second's, plus or minus (front or back) the third's, added to the
// shading normal. Any input may be missing.
class t_lw_bump_normal final : public Texture {
public:
    t_lw_bump_normal(Texture* front, Texture* a, Texture* b, float s) : third(front), first(a), second(b), strength(s) {}
    // The normal (normalised), alpha 1.
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    // The added vector; returns 1.
    float evaluateGradient(float out[4], RayContext& rc) override;
    Texture* third;
    Texture* first;
    Texture* second;
    float strength;
};

// What passes a LightWave material: from the front, its transmittance.
class b_lw_material final : public Blend {
public:
    b_lw_material(t_lw_node_nodal* n, int32_t v) : nodes(n), output(v) {}
    bool factor(BlendQuery& q, float distance) override;
    t_lw_node_nodal* nodes;
    int32_t output;
};

// What passes a surface shaded by the host's shader plug-ins: the
// transparency they leave.
class b_lw_shadermeister final : public Blend {
public:
    explicit b_lw_shadermeister(LwShaderAccess* a) : access(a) {}
    bool factor(BlendQuery& q, float distance) override;
    LwShaderAccess* access;
};
