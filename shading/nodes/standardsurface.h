// The standard surface node: a fixed record of numeric parameters and nine
// optional children, compiled into a layered surface and its blend.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/mesh/meshshading.h"
#include "shading/nodes/shaderbuild.h"

class MStandardSurface : public MShaderNode {
public:
    // Positions in the parameter record (the material command's attribute
    // numbers minus one).
    enum Param : int {
        P_DIFFUSE_FRONT = 0,
        P_EXTRA_LAYER_WEIGHT = 1,
        P_LUMINOSITY = 2,
        P_FRESNEL_SHARE = 3,
        P_DIFFUSE_BACK = 4,
        P_DIFFUSE_ROUGHNESS = 5,  // above 0: the rough matte rule (SurfaceRetroDiffuse)
        P_IOR = 6,
        P_BUMP = 7,
        P_COLOR_FLAG_AMOUNT = 8,
        P_PARAMETER_CODE = 9,
        P_COLOR = 10,  // red, green, blue, alpha
        P_TRANSPARENCY = 14,
        P_BUFFER_ID = 15,
        P_GI_MODE = 16,
        P_REFLECTION = 17,
        P_REFLECTION_BLUR = 18,
        P_REFRACTION_BLUR = 19,
        P_BLUR_MIN = 20,
        P_BLUR_MAX = 21,
        P_BLUR_THRESHOLD = 22,
        P_SURFACE_FLAGS = 23,
        P_SPECULAR = 24,
        P_GLOSSINESS = 25,
        P_REFLECTION_MODE = 26,
        P_UNDER_TRANSPARENCY = 27,
        P_SIDES = 28,
        P_GI_COLOR = 29,  // three values
        P_GI_LEVEL = 32,
        // 33: the texture keyword's place (no parameter).
        P_REFLECTION_FILTER = 34,  // above 0: the reflection's blur on gathered and blurred paths
        P_COUNT = 35,
    };
    // Child slots.
    enum Child : int {
        C_COLOR = 0,
        C_DIFFUSE = 1,
        C_TRANSLUCENCY = 2,
        C_TRANSPARENCY = 3,
        C_LUMINOSITY = 4,
        C_REFLECTION = 5,
        C_SPECULAR = 6,
        C_BUMP = 7,
        C_BUMP2 = 8,
        C_COUNT = 9,
    };

    MStandardSurface();
    ~MStandardSurface() override;

    void reset() override;
    uint32_t shadingFlags() override;
    uint32_t sideFlags() override;
    int32_t parameterCode() override;
    void emissionInfo(EmitterInfo& out) override;
    void queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t flags) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    MShaderNode* asSurfaceNode() override { return this; }
    virtual MStandardSurface* asStandardNode() { return this; }  // 27
    // Over the nine children; a query with state bit 0x10 (the emission
    // query) consults only the luminosity child, with an answer cache of its
    // own.
    void check(ChangeQuery& query) override;

    // The parameters, in the material command's order.
    double* standardParameters() { return params; }
    double& param(int i) { return params[i]; }
    void setExtraNode(MShaderNode* node);

    // The colour texture (cached per role as kind 7); null without a pool.
    Texture* colorTexture(ShaderBuildContext& ctx);

    std::string name;
    double params[P_COUNT];
    MShaderNode* inputs[C_COUNT] = {};
    MShaderNode* extraNode = nullptr;

private:
    int64_t emissionCheckedDate = INT64_MIN;
    uint8_t emissionUnchanged = 1;
    uint32_t emissionGeneration = 0;

    struct Layer {
        Surface* surface;
        float weight;
        float share;
    };
    struct LayerList {
        Layer entries[10];
        int count = 0;
        void add(Surface* s, float w, float share);
        // Added even when black: a part that covers without adding light.
        void addCovering(Surface* s, float w, float share);
    };
    struct Transparency {
        Texture* T;
        float t;
    };

    Transparency transparencyOf(ShaderBuildContext& ctx, Texture* C);
    float share() const;
    DiffuseSettings diffuseSettings(const ShaderBuildContext& ctx) const;
    AdaptiveSampleSettings blurSettings(const ShaderBuildContext& ctx) const;
    bool sidesOpen(const ShaderBuildContext& ctx) const { return (ctx.flags & (SBC_FRONT | SBC_BACK)) == 0; }
    Surface* diffuseLayer(ShaderBuildContext& ctx, Texture* C, bool back, float& w);
    Surface* specularLayer(ShaderBuildContext& ctx);
    Surface* reflectionLayer(ShaderBuildContext& ctx);
    void transparencyLayer(ShaderBuildContext& ctx, Texture* C, LayerList& M, LayerList& U);
    Surface* emissionLayer(ShaderBuildContext& ctx, Texture* C);
    Surface* hybrid(ShaderBuildContext& ctx, const LayerList& list);
    Surface* outerWrappers(ShaderBuildContext& ctx, Surface* X);
    Surface* finish(ShaderBuildContext& ctx, Surface* s);
};
