// The engine surface of one LightWave surface record: which surface
// classes its channels give, how they are weighted and wrapped.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"
#include "shading/surfaces/surface.h"

class lwo2_surface;
class lwo2_blokdata;
struct Lwo2Channel;
struct Lwo2BlockList;
class Lwo2TextureData;
class ObjectHolder;
class Texture;
class Blend;
class Lwo2SurfaceInfo;
class Mapping;
class ShaderBuildContext;
class LightWaveHostModule;
struct AdaptiveSampleSettings;

// What a front projection reads of the scene: the camera a layer names (the
// scene's current camera when it names none or no camera) at a time.
struct LwFrontCamera {
    Vec3f position{0, 0, 0};
    Mat3f rotation = Mat3f::identity();  // world rows, composed with the parents
    float zoom = 3.2f;
    float width = 640.0f, height = 480.0f;
};

class LwSceneView {
public:
    virtual float currentTime() = 0;
    // False when the scene has no camera.
    virtual bool frontCamera(const char* referenceObject, float time, LwFrontCamera& out) = 0;

protected:
    ~LwSceneView() = default;
};

// The cameras of a LightWave scene (which must outlive the view).
class LwSceneCameras final : public LwSceneView {
public:
    explicit LwSceneCameras(class AnimSceneLW* s) : scene(s) {}
    float currentTime() override;
    bool frontCamera(const char* referenceObject, float time, LwFrontCamera& out) override;
    class AnimSceneLW* scene;
};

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
    // The id of the object's name (`idOfName`): with bit flag 0x20 the
    // extra buffers show it, and the ids of its surfaces' names under it.
    uint32_t objectId = 0;
    // The item's alpha mode for the extra buffers (its low byte): 0 the
    // surfaces' own alpha modes decide, 1 the object leaves the alpha
    // unaffected, 2 a constant 0.
    uint8_t objectAlphaMode = 0;
    int32_t illuminateModel = 0;     // 1: luminous parts emit light
    int32_t reflectBlurModel = 0;
    // The blur sampling of blurred reflection and refraction ("lw
    // meshesOptions, blur"): minimum and maximum samples, variance.
    int32_t blurMinSamples = 100, blurMaxSamples = 100;
    float blurVariance = 0.0f;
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
    // The group the object builds into: a script surface of a LightWave
    // surface's name among its symbols replaces the conversion.
    ObjectHolder* group = nullptr;
    // The item's own clip-map layers from the scene file (none: null) and
    // the scene's clip images they read.
    const Lwo2TextureData* itemClipMaps = nullptr;
    const Lwo2SurfaceInfo* itemClipImages = nullptr;
    // Bit 0: textures in object coordinates move with the object (read in
    // its node space) instead of taking its placement into their mapping.
    uint8_t textureMode = 0;
    Vec3f pivot{0, 0, 0};
    LwSceneView* scene = nullptr;  // none: the source's, else front projections are planar
    LightWaveHostModule* host = nullptr;  // the running host, if any
    // What the host's evaluations read: the mesh item it knows, the ray
    // samples of node shading, whether it keeps the layer lists by channel
    // ("textureSystem"), the frame stacks it calls back on (may be null).
    uint64_t hostItemId = 0;
    int32_t raySamples = 100;
    uint8_t textureSystem = 1;
    class LwFrameStacks* frameStacks = nullptr;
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

    // The texture of a channel: its layers over its value. Flags: 0x1 for
    // textures the host evaluates, 0x4 null instead of a constant 0 without
    // layers. Bump mode 1 when the stack feeds a bump.
    Texture* channelTexture(const lwo2_surface& s, const char* name, uint32_t flags, const Lwo2Channel& channel,
                            uint8_t bumpMode = 0);
    // A channel of the record being built (its constant outside a build).
    Texture* channelTexture(const Lwo2Channel& channel);
    // A layer stack over a base colour; count -1 and -2 are host lists.
    // Null when a layer could not be made. The surface may be null (layers
    // of an item, not of a surface).
    Texture* buildLayer(const lwo2_surface* s, const char* name, uint32_t flags, const lwo2_blokdata* const* layers,
                        int32_t count, const Vec3f& base, const Lwo2SurfaceInfo* clips, uint8_t bumpMode);
    // One layer's texture; without its image the fallback colour (when
    // given) or a pure alpha.
    Texture* layerTexture(const lwo2_surface* s, const char* name, uint32_t flags, int32_t index,
                          const lwo2_blokdata& layer, uint8_t bumpMode, const Lwo2SurfaceInfo* clips,
                          const Vec3f* fallback);
    // The coordinates of an image layer (planar about the identity when the
    // UV map or camera it needs is missing); null when the pool is full.
    Mapping* layerMapping(const lwo2_blokdata& layer, uint8_t bumpMode);
    LightWaveHostModule* hostModule() const { return opt.host; }

    // --- what a running host evaluates (all null without one)
    // The node graph of a host node list (index 0: its first output); null
    // under override 0x800.
    class t_lw_node_nodal* nodeOutputTexture(int32_t index, const Lwo2BlockList& list);
    // A node output as a surface.
    Surface* nodeOutputSurface(Texture* nodes);
    // The surface of a node material, or null when the surface has none.
    Surface* hostMaterialSurface(const lwo2_surface& s);
    // The host's shader plug-ins of the surface; null when it has none.
    Surface* hostShaderSurface(const lwo2_surface& s);
    // The blend of the shader plug-ins or the node material; null when the
    // host evaluates neither for the surface.
    Blend* hostBlend(const lwo2_surface& s);
    // A procedural layer the host evaluates; null when it has none for the
    // layer.
    Texture* hostProceduralLayer(const lwo2_surface* s, const char* channel, uint32_t flags, int32_t index);
    // A channel's stack kept by the host (count -1, -2, or by channel name);
    // `handled` false when the host does not keep it.
    // The item's clip maps in the host's "ClipMap" layer list; null when
    // it keeps none.
    Texture* hostItemClipMap();
    Texture* hostLayerList(const lwo2_surface* s, const char* channel, uint32_t flags, const lwo2_blokdata* const* layers,
                           int32_t count, const Vec3f& base, bool& handled);

    // How much light passes the surface; null when an object could not be
    // made. Shares the base-colour cache with buildSurface.
    Blend* buildBlend(const lwo2_surface& s, Texture*& baseColour);
    // The blend of the object without a surface of its own: the sub-surface
    // mode of the bit flags (1 front, 2 back) passes one side, else nothing.
    Blend* plainBlend();
    // Where the geometry exists: the item's clip maps and the surface's two
    // clip-map lists (either may be null), bright meaning cut away; several
    // give their union. Null when there is none.
    Texture* clipMapTexture(const Lwo2TextureData* itemLayers, const lwo2_surface* s);
    // 2 when the item's clip maps read UV coordinates, else 0.
    static uint32_t clipMapUvFlag(const Lwo2TextureData* itemLayers);
    // A x B + (1 - B), folded to a constant when both are.
    Texture* tintTexture(Texture* a, Texture* b);

    // The finishing wrappers of a built surface (each gives the surface
    // itself when it has nothing to add; null when the pool is full).
    // The id and alpha wrapper of the extra render buffers; `bufferByte` is
    // the surface options' extra-buffer index.
    Surface* extraBuffers(const lwo2_surface& s, uint8_t bufferByte, Surface* inner);
    // The rays the object is hidden from (its flag word).
    Surface* visibilityWrapper(Surface* inner);
    // The bump channel and the host's bump lists tilting the normal; null
    // when a stack could not be made.
    Surface* bumpSurface(const lwo2_surface& s, Surface* inner);

private:
    Surface* diffuseOf(Texture* colour);
    // The photon-multiplier and GI-desaturate wrappers of the surface's
    // plug-in data (the surface itself without them).
    Surface* photonMultiplied(const lwo2_surface& s, Surface* inner);
    Surface* giDesaturated(const lwo2_surface& s, Surface* inner);
    // The blur sampling of the configuration, or of the surface options
    // when they control the blur.
    AdaptiveSampleSettings blurSampling(const lwo2_surface& s) const;
    // Surface flag 0x100000 when the configuration forces it.
    Surface* forcedFlags(Surface* out);
    Surface* channelFilter(Surface* inner, const Lwo2Channel& channel, bool lastFlag);
    Texture* colourTimes(Texture* base, const Lwo2Channel& channel);
    Surface* hybrid(const Surface* const* surfaces, const float* weights, int n);
    Surface* scriptSurface(const lwo2_surface& s, bool& found);
    Texture* clipLayers(const lwo2_surface* s, const Lwo2BlockList& layers, const Lwo2SurfaceInfo* clips);
    static const char* channelName(const lwo2_surface& s, const Lwo2Channel& c);
    Mapping* identityPlanar();
    Texture* gradientTexture(const lwo2_blokdata& layer);
    // The node-space filter of textures that move with the object.
    Texture* objectSpace(Texture* t);

    class LwHostEvaluator* hostEvaluator();
    class LwShaderAccess* hostShaderAccess(const lwo2_surface& s, bool blendOnly);
    uint64_t hostSurfaceId(const lwo2_surface* s) const;

    ShaderBuildContext& ctx;
    LwSurfaceOptions opt;
    class LwHostEvaluator* evaluator = nullptr;  // in the pool, made on first use
    const lwo2_surface* surface = nullptr;  // the record being built
};

// The shader node of a LightWave surface: its surface, blend and per-tag
// base colour come from the builder over the record it points at (which the
// object's loaded data, held counted, keeps alive).
class MLWSurface final : public MShaderNode {
public:
    MLWSurface(autoobject* owner, const lwo2_surface* record, const LwSurfaceOptions& options);

    Surface* buildSurface(ShaderBuildContext& ctx) override;
    Blend* buildBlend(ShaderBuildContext& ctx) override;
    // The clip-map texture.
    Texture* buildTexture(ShaderBuildContext& ctx) override;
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
