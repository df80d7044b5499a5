// The shader node classes: the dummy, mixers, one-input filters, the
// two-sided pair, chains and weighted mixes, and the tone-mapper nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"
#include "raytrace/scene/objectholder.h"
#include "shading/colour/tonemappers.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/texture.h"

class Environment;

// Every build gives its fallback.
class MDummy : public MShaderNode {
public:
    Surface* buildSurface(ShaderBuildContext& ctx) override { return fallbackSurface(ctx); }
    Surface* buildBackground(ShaderBuildContext& ctx) override;  // the empty background
};

class MMixerBase : public MShaderNode {
public:
    bool setInput(int32_t i, MShaderNode* node) { return setChild(i, node); }
    uint32_t shadingFlags() override;
    uint32_t sideFlags() override;
    int32_t parameterCode() override;
    uint32_t requirementFlags() override;
};

template <int N>
class MMixer : public MMixerBase {
public:
    MMixer()
    {
        children = inputs;
        childCount = N;
    }
    MShaderNode* inputs[N] = {};
};

// One input; builds it does not override forward to the input.
class MFilter : public MMixer<1> {
public:
    explicit MFilter(MShaderNode* input = nullptr) { setChild(0, input); }
    ToneMapper* buildToneMapper(ShaderBuildContext& ctx) override;
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    Environment* buildEnvironment(ShaderBuildContext& ctx) override;
    void emissionInfo(EmitterInfo& out) override;
    int32_t processBitmap(Bitmap* bitmap, void* auxiliary) override;
};

// The input's surface with its GI reflection desaturated, scaled and limited.
class MGIDesaturate : public MFilter {
public:
    // A limit of 0 or less means none (the largest float).
    MGIDesaturate(MShaderNode* input, float desaturation, float multiplier, float limit);
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    float desaturation, multiplier, limit;
};

// The input seen through a colour.
class MFilterColor : public MMixer<1> {
public:
    MFilterColor(MShaderNode* input, const Vec3f& c, int32_t mode = 0) : colour(c), colourMode(mode)
    {
        setChild(0, input);
    }
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    Vec3f colour;
    int32_t colourMode;
};

// Front and back: child 0 shades the front side, child 1 the back side.
class MTwoSide : public MMixer<2> {
public:
    MTwoSide(MShaderNode* front, MShaderNode* back)
    {
        setChild(0, front);
        setChild(1, back);
    }
    uint32_t sideFlags() override { return MMixerBase::sideFlags() | SideTwoSided; }
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
};

// N children in order; its tone mapper chains theirs.
class MChain : public MMixerBase {
public:
    explicit MChain(int32_t n);
    ~MChain() override;
    ToneMapper* buildToneMapper(ShaderBuildContext& ctx) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override { return fallbackSurface(ctx); }
    Surface* buildBackground(ShaderBuildContext& ctx) override;  // the empty background
    bool isNeutralToneMapper() override;
    // No children: the empty environment (and the fallback flag); one: that
    // child's; more: a table of the children's in child order.
    Environment* buildEnvironment(ShaderBuildContext& ctx) override;
    // The children's in order; 0 at the first that answers 0, else 1.
    int32_t processBitmap(Bitmap* bitmap, void* auxiliary) override;
};

struct WeightRgba {
    float r, g, b, a;
};

// N inputs, each with an RGBA weight; an input is active when present and
// the mean of its weight's red, green and blue is above 0.
class MMix : public MChain {
public:
    explicit MMix(int32_t n);
    ~MMix() override;
    bool setInput(int32_t i, MShaderNode* node, const WeightRgba& weight);
    // Input i's weight; zero outside the inputs.
    WeightRgba weight(int32_t i) const
    {
        return i >= 0 && i < childCount ? weights[i] : WeightRgba{0, 0, 0, 0};
    }
    // No active input: s_black; one of weight 1: its own; else a hybrid of
    // them, as a background wrapped to look up the ray's direction.
    Surface* buildShading(ShaderBuildContext& ctx, bool asBackground) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override { return buildShading(ctx, false); }
    Surface* buildBackground(ShaderBuildContext& ctx) override { return buildShading(ctx, true); }
    // The active inputs' textures, each times its weight, summed (a colour
    // slot of a material, a texture input).
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    ToneMapper* buildToneMapper(ShaderBuildContext& ctx) override;
    bool isNeutralToneMapper() override;

private:
    bool active(int32_t i) const;
    // Whether input i passes unweighed (weight 1 in red, green and blue).
    bool plainWeight(int32_t i) const;
    WeightRgba* weights;
};

// Tone-maps a finished frame with a tone-mapper node; installed once by the
// render library (Scene::install), null before.
using ToneMapFrameProcess = int32_t (*)(MShaderNode* toneMapper, Bitmap* bitmap, void* auxiliary);
extern std::atomic<ToneMapFrameProcess> toneMapFrameProcess;

// One tone mapper of the settings record {a, b, kind}.
class MToneMapperSingle : public MShaderNode {
public:
    explicit MToneMapperSingle(const ToneMapperSettings& s) : settings(s) {}
    ToneMapper* buildToneMapper(ShaderBuildContext& ctx) override;
    // The frame through this node's tone mapper (0 without the render library).
    int32_t processBitmap(Bitmap* bitmap, void* auxiliary) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override { return fallbackSurface(ctx); }
    MShaderNode* asToneMapperNode() override { return this; }
    bool isNeutralToneMapper() override { return ::isNeutralToneMapper(settings); }
    ToneMapperSettings settings;
};

// The UV wire frame: a wire surface over its own line texture.
class MWire : public MDummy {
public:
    MWire();
    uint32_t shadingFlags() override { return 0x20000; }
    Surface* buildSurface(ShaderBuildContext& ctx) override;
};

// Child 0 the node, child 1 the tone-mapper node; only its tone mapper is
// child 0's, every other kind is the fallback.
class MFilterToneMap : public MMixer<2> {
public:
    MFilterToneMap(MShaderNode* node, MShaderNode* toneMapper)
    {
        setChild(0, node);
        setChild(1, toneMapper);
    }
    ToneMapper* buildToneMapper(ShaderBuildContext& ctx) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override { return fallbackSurface(ctx); }
    // Child 0's background shown through child 1's tone mapper.
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    Texture* buildTexture(ShaderBuildContext& ctx) override { return MShaderNode::buildTexture(ctx); }
    Blend* buildBlend(ShaderBuildContext& ctx) override { return MShaderNode::buildBlend(ctx); }
    Environment* buildEnvironment(ShaderBuildContext& ctx) override { return MShaderNode::buildEnvironment(ctx); }
};

// The input's alpha as a grey texture.
class MExtractAlpha : public MFilter {
public:
    MExtractAlpha(MShaderNode* input, float start, float stop, float defaultAlpha)
        : MFilter(input), rangeStart(start), rangeStop(stop), alphaDefault(defaultAlpha)
    {
    }
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    // As a background, that grey texture in every direction (not the
    // input's background, which kept its colour).
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    MShaderNode* asExtractAlpha() override { return this; }
    float rangeStart, rangeStop, alphaDefault;
};

// Hides the input's surface from kinds of rays: 1 "UnseenByRays",
// 2 "UnseenByCamera", 4 "UnseenByGi", 8 "UnseenByPhotons".
class MVisibilityFlags : public MFilter {
public:
    MVisibilityFlags(MShaderNode* input, uint32_t f) : MFilter(input), visibility(f) {}
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    // That surface looked up as a background.
    Surface* buildBackground(ShaderBuildContext& ctx) override;
    uint32_t visibility;
};

// The inverse of its one child's tone mapping.
class MToneMapperReverse : public MMixer<1> {
public:
    explicit MToneMapperReverse(MShaderNode* toneMapper) { setChild(0, toneMapper); }
    ToneMapper* buildToneMapper(ShaderBuildContext& ctx) override;
    int32_t processBitmap(Bitmap* bitmap, void* auxiliary) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override { return fallbackSurface(ctx); }
    MShaderNode* asToneMapperNode() override { return this; }
    bool isNeutralToneMapper() override { return !inputs[0] || inputs[0]->isNeutralToneMapper(); }
};

// A named low-level object (texture, surface, blend or mapping) of the group
// whose pointer the node holds: the group's symbols answer the lookup. While
// none of the kind is found, or when compiled for a mesh of another group,
// every kind is the fallback of that kind.
class MBypassLowLevel : public MShaderNode {
public:
    // owner: the group's counted pointer (ObjectHolderPointer); any other
    // object, or none, finds nothing.
    MBypassLowLevel(const char* objectName, autoobject* owner);
    ~MBypassLowLevel() override;
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    Mapping* buildMapping(ShaderBuildContext& ctx) override;
    MShaderNode* asLowLevel() override { return this; }
    // The object of the name and kind in the owner group, or null (also when
    // the group is gone or the build is for a mesh of another group).
    void* lookupTarget(ShaderBuildContext& ctx, GroupSymbolTable::LowLevelKind kind) const;
    autoobject* owner;
    std::string name;
};

// How a standard texture finds its coordinates. Kinds: 0 none, 1 constant
// colour, 2 UV map by name, 3 planar, 4 spherical, 5 spherical directions,
// 6 cylindrical, 7 projection, 8 projection directions, 9 sub-node, 10
// fish-eye at the hit, 11 fish-eye directions.
struct MStandardTextureMapping {
    float frame[3][3];       // rows
    float origin[3];
    std::string vertexMap;   // the UV map of kind 2
    int32_t kind;
    MShaderNode* subNode;    // counted; the mapping of kind 9
    float projection[2];     // the projection image scale
    uint8_t flags;           // bit 0: no context transform
};

// The standard texture node: an image through its mapping, else a vertex
// colour map, else its colour (mapping kind 1), else the error texture.
class MStandardTexture : public MMixer<1> {
public:
    MStandardTexture() { reset(); }
    ~MStandardTexture() override
    {
        setSubNode(nullptr);
        setToneMapper(nullptr);
    }
    // The image, tone mapper, names and sub-node go; colour (0.8, 0.8, 0.8,
    // 1), mapping kind 0 over the identity frame at the origin, filtered
    // lookup on, wrap modes (1, 1).
    void reset() override
    {
        setChild(0, nullptr);
        colour = Rgba{0.8f, 0.8f, 0.8f, 1.0f};
        hasImage = false;
        image.release();
        imageFile.clear();
        vertexColorMap.clear();
        setToneMapper(nullptr);
        setSubNode(nullptr);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mapping.frame[r][c] = r == c ? 1.0f : 0.0f;
        mapping.origin[0] = mapping.origin[1] = mapping.origin[2] = 0.0f;
        mapping.vertexMap.clear();
        mapping.kind = 0;
        mapping.projection[0] = mapping.projection[1] = 0.0f;
        mapping.flags = 0;
        filtered = 1;
        wrapU = wrapV = 1;
    }
    uint32_t shadingFlags() override { return 0x20000; }
    MShaderNode* asTextureNode() override { return this; }
    virtual MStandardTexture* asStandardNode() { return this; }
    Texture* buildTexture(ShaderBuildContext& ctx) override;
    // The coordinates of the mapping description; null for kinds 0, 1, 10
    // and when what a kind needs is missing.
    Mapping* buildMapping(ShaderBuildContext& ctx) override;
    // Whether the texture may be transparent: a colour whose alpha is not 1,
    // an image with alpha.
    bool hasAlpha(ShaderBuildContext& ctx) override;
    // The node's own image (no file is read here), or null.
    Bitmap* imageBitmap() const;
    // The image the texture reads, counted: the node's own, else the file
    // of its name from the build's shared bitmaps; empty when neither.
    ObjectRef resolveImage(ShaderBuildContext& ctx);
    // Counted: the new node gains a reference, the old one loses one.
    void setToneMapper(MShaderNode* node) { swapCounted(toneMapper, node); }
    void setSubNode(MShaderNode* node) { swapCounted(mapping.subNode, node); }

    Rgba colour;
    bool hasImage;
    ObjectRef image;              // the bitmap, when given as an object
    std::string imageFile;        // the bitmap, when given by file name
    MShaderNode* toneMapper = nullptr;
    MStandardTextureMapping mapping{};
    std::string vertexColorMap;
    uint8_t filtered;             // filtered (level-of-detail) lookup
    uint8_t wrapU, wrapV;
    // Images that textures built without an initables set read: the node
    // keeps each counted for its life (a reset included), since such a
    // texture's pool may outlive the node's next change of image.
    std::vector<ObjectRef> heldImages;

private:
    static void swapCounted(MShaderNode*& slot, MShaderNode* node)
    {
        if (node == slot)
            return;
        if (node)
            node->retain();
        MShaderNode* old = slot;
        slot = node;
        if (old)
            releaseCounted(old);
    }
};
