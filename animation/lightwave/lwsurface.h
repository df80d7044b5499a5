// The engine surface of one LightWave surface record: which surface
// classes its channels give, how they are weighted and wrapped.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"
#include "shading/surfaces/surface.h"

class lwo2_surface;
struct Lwo2Channel;
class Texture;
class ShaderBuildContext;

// A surface kept out of the node-level shading; it shades as its inner one.
class s_sh_node_disabler final : public SurfaceFilter {
public:
    using SurfaceFilter::SurfaceFilter;
};

// The inner surface with a fixed alpha value for the extra buffers.
class s_alpha_value final : public SurfaceFilter {
public:
    s_alpha_value(Surface* s, float v) : SurfaceFilter(s), value(v) {}
    float value;
};

// What the conversion reads of the object and its configuration.
struct LwSurfaceOptions {
    uint32_t overrideFlags = 0;      // the shading override's bits
    Vec3f overrideColour{1, 1, 1};
    uint32_t rayTraceSwitches = 15;  // 0x2 reflections, 0x4 refraction
    uint32_t bitFlags = 0;           // 0x4/0x8 dark for final gathering, 0x40 dissolve into transparency
    uint32_t objectFlags = 0;        // the object flag word
    int32_t illuminateModel = 0;     // 1: luminous parts emit light
    int32_t reflectBlurModel = 0;
    float blurThreshold = 1.0f;      // "blurred_accuracy_threshold"
    float dissolve = 0.0f;
    uint8_t blurDoubleSide = 0;
    uint8_t sideness = 1;
    uint8_t needAirPolys = 0;
    uint8_t backsidePureTransmission = 1;
    // Where image layers find their vertex maps and clip images; none: the
    // layers are left out.
    class OsBase* source = nullptr;
    const class Lwo2SurfaceInfo* images = nullptr;
};

class LwSurfaceBuilder {
public:
    LwSurfaceBuilder(ShaderBuildContext& context, const LwSurfaceOptions& options) : ctx(context), opt(options) {}

    // The surface of the record; null when an object could not be made.
    // `baseColour` caches the base-colour texture across builds.
    Surface* buildSurface(const lwo2_surface& s, Texture*& baseColour);
    Surface* composeSurface(const lwo2_surface& s, Texture* baseColour);
    // The refraction of an index channel, a blur channel and a colour
    // filter channel (null: none) over the base colour (null: none).
    Surface* refractionSurface(const lwo2_surface& s, const Lwo2Channel& index, const Lwo2Channel* blur,
                               const Lwo2Channel* filter, Texture* baseColour);
    // Flag 0x4 asks for null when there is nothing to build.
    Texture* baseColorTexture(const lwo2_surface& s, uint32_t flags);
    // The texture of one channel: its value as a constant.
    Texture* channelTexture(const Lwo2Channel& channel);

private:
    Surface* diffuseOf(Texture* colour);
    Surface* channelFilter(Surface* inner, const Lwo2Channel& channel, bool lastFlag);
    Texture* colourTimes(Texture* base, const Lwo2Channel& channel);
    Surface* hybrid(const Surface* const* surfaces, const float* weights, int n);
    Texture* imageLayer(const class lwo2_blokdata& layer);

    ShaderBuildContext& ctx;
    LwSurfaceOptions opt;
};

// The shader node of a LightWave surface: its surface, blend and per-tag
// base colour come from the builder over the record it points at (which the
// object's loaded data, held counted, keeps alive).
class MLWSurface final : public MShaderNode {
public:
    MLWSurface(autoobject* owner, const lwo2_surface* record, const LwSurfaceOptions& options);

    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    void queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t flags) override;
    MShaderNode* asSurfaceNode() override { return this; }
    uint32_t sideFlags() override;
    // Two words: 1.0 when the surface is luminous, else 0.0; then 0.
    void luminosityRecord(float out[2]) const;

    const lwo2_surface* surface() const { return record; }
    LwSurfaceOptions options;

private:
    Texture* baseColour(ShaderBuildContext& ctx);
    LwSurfaceOptions buildOptions(const ShaderBuildContext& ctx) const;

    ObjectRef owner;
    const lwo2_surface* record;
    Texture* cachedBase = nullptr;
    uint64_t cachedGeneration = 0;  // of the pool that holds cachedBase
};
