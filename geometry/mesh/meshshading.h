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

#include <atomic>
#include <climits>
#include <cstdint>

#include "core/autoobject.h"
#include "core/dirtmoddate.h"

class Surface;
class Blend;
class Texture;
class ToneMapper;
class ShaderBuildContext;
class Environment;
class Mapping;
class camera;
class MetaCamera;
class Bitmap;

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
    virtual Surface* background(ShaderBuildContext& ctx) = 0;    // an empty (black) Background
    // The base background of a node: its texture as a background of intensity 1.
    virtual Surface* backgroundTexture(ShaderBuildContext& ctx, Texture* t) = 0;
    virtual Environment* environment(ShaderBuildContext& ctx) = 0;  // the empty Environment

protected:
    ~ShaderFallbackMaker() = default;
};

// The plain picture camera of a camera's settings, built into the context's
// pool; the lights library installs it (the node base lives below cameras).
using ShaderCameraMaker = camera* (*)(ShaderBuildContext& ctx, MetaCamera& settings);

// Context flag set by every fallback.
constexpr uint32_t SBC_FALLBACK = 0x10000;

class MShaderNode : public autoobject, public DirtModDateCachedVirtual {
public:
    // The fallbacks' maker, installed once before any build by the shading
    // library (installShadingHooks) and never rewritten while scenes build.
    static ShaderFallbackMaker* fallbackMaker;
    // The cameras' maker, installed once by the lights library
    // (installNodeCameras); read by builds.
    static std::atomic<ShaderCameraMaker> cameraMaker;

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
    // 6: the plain picture camera of the settings (null without a maker or pool).
    virtual camera* buildCamera(ShaderBuildContext& ctx, MetaCamera& settings);
    virtual Surface* buildBackground(ShaderBuildContext& ctx);     // 7: buildTexture as a background
    // 8: buildBackground when asBackground, else buildSurface.
    virtual Surface* buildShading(ShaderBuildContext& ctx, bool asBackground);
    virtual Texture* buildTexture(ShaderBuildContext& ctx);        // 9: TextureError + fallback flag
    virtual Surface* buildSurface(ShaderBuildContext& ctx);        // 10
    virtual Blend* buildBlend(ShaderBuildContext& ctx);            // 11: b_total + fallback flag
    virtual Environment* buildEnvironment(ShaderBuildContext& ctx);  // 12: empty + fallback flag
    virtual Mapping* buildMapping(ShaderBuildContext& ctx);        // 13: null
    virtual void queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t flags);  // 14
    virtual void emissionInfo(EmitterInfo& out);                   // 15
    // 16: runs the node over a finished frame (the post-processing nodes);
    // answers 0 when nothing was done, as the base does, and -1 when a file
    // the node writes failed.
    virtual int32_t processBitmap(Bitmap* bitmap, void* auxiliary);
    virtual uint32_t requirementFlags();                           // 17
    virtual MShaderNode* asCamera();                               // 18
    virtual MShaderNode* asTextureNode();                          // 19
    virtual MShaderNode* asSurfaceNode();                          // 20
    virtual MShaderNode* query();                                  // 21: null
    virtual MShaderNode* asToneMapperNode();                       // 22
    virtual MShaderNode* asLowLevel();                             // 23
    virtual MShaderNode* asExtractAlpha();                         // 24
    virtual bool isNeutralToneMapper();                            // 25
    virtual bool hasAlpha(ShaderBuildContext& ctx);                // 26

    // Changed when a child changed: the query visits the children in order
    // while it is undecided. The answer is kept with the query's date, and a
    // query of the same date is answered from it without a visit; a new
    // child forgets it.
    void check(ChangeQuery& query) override;

    // Sets child i (counted: the new child gains a reference, the old one
    // loses one); false when i is outside 0..childCount-1.
    bool setChild(int32_t i, MShaderNode* node);
    MShaderNode* child(int32_t i) const { return i >= 0 && i < childCount ? children[i] : nullptr; }

    MShaderNode** children = nullptr;
    int32_t childCount = 0;

    // The change answer cache: the date of the query seen last (none at
    // first) and 1 while the node counted as unchanged for it.
    int64_t checkedDate = INT64_MIN;
    uint8_t unchangedAnswer = 1;
    // Counts child changes, for answer caches of subclasses.
    uint32_t childGeneration = 0;

protected:
    // Visits the children for a query and stores the answer (the node's own
    // change test, when it has one, runs before).
    void checkChildren(ChangeQuery& query, int32_t first, int32_t count, int64_t& date, uint8_t& answer);

    // The surface fallback (SurfaceColored over TextureError) for classes that
    // replace the base surface build with it.
    Surface* fallbackSurface(ShaderBuildContext& ctx);

    MShaderNode(const MShaderNode&) = delete;
    MShaderNode& operator=(const MShaderNode&) = delete;
};
