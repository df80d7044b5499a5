// What a mesh's surface tags ask of the shading objects they point at, and
// the shader node itself.
//
// Surfaces, blends and textures are only held (plain pointers, owned by the
// scene's pool). Shader nodes are counted recipes: before a render each node
// that a tag uses is compiled, through a ShaderBuildContext (defined by the
// shading library, shading/nodes/shaderbuild.h), into the low-level objects
// the tracer calls. The mesh asks a node three things: its emitter answer,
// its capability word and whether it changed since a date.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/dirtmoddate.h"

class Surface;
class Blend;
class Texture;
class ToneMapper;
class ShaderBuildContext;

// Strength and identifier of a light-emitting tag; strength 0 means none.
struct EmitterInfo {
    float strength = 0.0f;
    int32_t id = 0;
};

// The neutral objects of the node fallbacks. The shading library installs
// its maker when it builds its first context, so the node base (which lives
// below the shading objects) can hand them out; every maker call sets the
// context's fallback flag.
class ShaderFallbackMaker {
public:
    virtual ToneMapper* toneMapper(ShaderBuildContext& ctx) = 0;
    virtual Texture* texture(ShaderBuildContext& ctx) = 0;
    virtual Surface* surface(ShaderBuildContext& ctx) = 0;       // SurfaceColored over TextureError
    // The base surface of a node: an emitter of the node's texture.
    virtual Surface* emission(ShaderBuildContext& ctx, Texture* t) = 0;
    virtual Blend* blend(ShaderBuildContext& ctx) = 0;

protected:
    ~ShaderFallbackMaker() = default;
};

// Context flag set by every fallback.
constexpr uint32_t SBC_FALLBACK = 0x10000;

class MShaderNode : public autoobject, public DirtModDateCachedVirtual {
public:
    // The fallbacks' maker, installed by the shading library.
    static ShaderFallbackMaker* fallbackMaker;

    MShaderNode() = default;
    ~MShaderNode() override;                                       // 0: releases the children
    // Flag bit of sideFlags: the node shades both sides, so the polygons of
    // its tags are built double-sided.
    static constexpr uint32_t SideTwoSided = 0x20000;

    virtual void reset();                                          // 1
    virtual uint32_t shadingFlags();                               // 2
    virtual uint32_t sideFlags();                                  // 3
    virtual int32_t parameterCode();                               // 4
    virtual ToneMapper* buildToneMapper(ShaderBuildContext& ctx);  // 5: tm_linear + fallback flag
    virtual Texture* buildTexture(ShaderBuildContext& ctx);        // 9: TextureError + fallback flag
    virtual Surface* buildSurface(ShaderBuildContext& ctx);        // 10
    virtual Blend* buildBlend(ShaderBuildContext& ctx);            // 11: b_total + fallback flag
    virtual void queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t flags);  // 14
    virtual void emissionInfo(EmitterInfo& out);                   // 15
    virtual uint32_t requirementFlags();                           // 17
    virtual MShaderNode* asTextureNode();                          // 19
    virtual MShaderNode* asSurfaceNode();                          // 20
    virtual MShaderNode* asToneMapperNode();                       // 22
    virtual MShaderNode* asLowLevel();                             // 23
    virtual MShaderNode* asExtractAlpha();                         // 24
    virtual bool isNeutralToneMapper();                            // 25
    virtual bool hasAlpha(ShaderBuildContext& ctx);                // 26

    // Changed when a child changed: the query visits every child.
    void check(ChangeQuery& query) override;

    // Sets child i (counted: the new child gains a reference, the old one
    // loses one); false when i is outside 0..childCount-1.
    bool setChild(int32_t i, MShaderNode* node);
    MShaderNode* child(int32_t i) const { return i >= 0 && i < childCount ? children[i] : nullptr; }

    MShaderNode** children = nullptr;
    int32_t childCount = 0;

protected:
    // The surface fallback (SurfaceColored over TextureError) for classes that
    // replace the base surface build with it.
    Surface* fallbackSurface(ShaderBuildContext& ctx);

    MShaderNode(const MShaderNode&) = delete;
    MShaderNode& operator=(const MShaderNode&) = delete;
};
