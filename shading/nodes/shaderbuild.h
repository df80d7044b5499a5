// The shader build context: what a node graph compiles through (the pool the
// low-level objects go to, the compile flags, the per-run compile cache and
// the mesh configuration the compile reads), with the constant folding that
// keeps shading chains short. And the compile cache itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"
#include "shading/surfaces/diffusecreator.h"

class BitmapHolder;
class InitableSet;
class Surface;
class Texture;
class Shape;
struct ShapePool;

// Compile flags of the context.
enum : uint32_t {
    SBC_COLOR_TEXTURE = 0x2,
    SBC_NO_OUTER_WRAPPERS = 0x4,
    SBC_FRONT = 0x10,
    SBC_BACK = 0x20,
    SBC_BUMP1 = 0xc0,
    SBC_BUMP2 = 0x140,
    SBC_KEY_MASK = 0x1fe,
};

// Compiled kinds that the cache keys by.
enum : int32_t {
    SBK_TEXTURE = 2,
    SBK_BLEND = 5,
    SBK_COLOR_TEXTURE = 7,
};

// The id of one compiled object.
struct MShaderCompiledId {
    const void* source = nullptr;
    int32_t kind = 0;
    int32_t flags = 0;
};

// Maps (source node, kind, flags & 0x1fe) to the compiled object. Entries
// keep insertion order; buckets hold entry indices sorted by id.
class MShaderCompileCache : public autoobject {
public:
    MShaderCompileCache();
    ~MShaderCompileCache() override;

    // The stored object of the id (null when absent or stored as null).
    void* find(const void* source, int32_t kind, uint32_t flags) const;
    void insert(const void* source, int32_t kind, uint32_t flags, void* object);
    size_t size() const { return entries.size(); }

private:
    struct Entry {
        MShaderCompiledId id;
        void* object;
    };
    size_t bucketOf(const MShaderCompiledId& id) const;
    // The last entry of the id in its bucket (a rebuilt null is found after the null).
    const Entry* lookup(const MShaderCompiledId& id) const;
    void setUp(size_t buckets, uint64_t divisor);

    std::vector<Entry> entries;
    std::vector<std::vector<size_t>> buckets;
    uint64_t hashDivisor = 1;
};

// What the compile reads of the mesh configuration.
struct ShaderBuildSettings {
    uint32_t renderFlags = 0;
    float colourFilter = 0.0f;      // given to every colour and texture filter made here
    Vec3f overrideColour{1, 1, 1};  // render flag 0x4
    Vec3f wireColour{0, 0, 0};      // render flag 0x1000: the wire override's lines
    float wireWidth = 1.0f, wireFade = 1.0f;
    AdaptiveSampleSettings raySampling{1, 16, 0.05f};  // default blur sampling
    DiffuseSettings diffuse;                          // the diffuse GI block
    uint32_t renderSettingsFlags = 0;                 // bit 0x100000 forces surface flag 0x100000
    // The surface flags 0x4000 (direct lights) and 0x8000 (textures) that a
    // surface made from a mesh keeps ("meshesOptions surfaceFlags").
    uint32_t meshSurfaceFlags = 0xC000;
    float textureFilterBias = 0.0f;                   // added to the filtered image lookups' level
    int32_t textureFilterMode = 30;                   // the filtered lookups' most taps
    // The scene's shared bitmaps, where texture nodes find the image files
    // they name (not owned; the scene keeps it for its life); null: none.
    BitmapHolder* bitmaps = nullptr;
};

class ShaderBuildContext {
public:
    // pool may be null: every builder then answers null. The cache is counted.
    ShaderBuildContext(uint32_t flags, MultiAllocator<char>* pool, const ShaderBuildSettings& settings,
                       MShaderCompileCache* cache = nullptr);
    ~ShaderBuildContext();
    ShaderBuildContext(const ShaderBuildContext&) = delete;
    ShaderBuildContext& operator=(const ShaderBuildContext&) = delete;

    // A scratch context: same flags and settings, a private pool, no cache.
    // Everything built in it goes with it.
    static ShaderBuildContext* deriveFrom(const ShaderBuildContext& parent);

    // A T constructed in the pool (never destroyed one by one); null without a pool.
    template <class T, class... A>
    T* make(A&&... args)
    {
        return pool ? poolConstruct<T>(*pool, std::forward<A>(args)...) : nullptr;
    }

    Texture* compileTexture(MShaderNode* node);
    Blend* compileBlend(MShaderNode* node);
    void cacheResult(const void* source, int32_t kind, void* object);
    void* cached(const void* source, int32_t kind) const;

    Texture* combine(Texture* a, Texture* b);
    Texture* scaleTexture(Texture* t, const Vec3f& c);
    Texture* scalarFilter(Texture* t, float v) { return scaleTexture(t, Vec3f{v, v, v}); }
    Texture* greyTexture(float v) { return colorTexture(v, v, v); }
    Texture* colorTexture(float r, float g, float b);
    // A node that compiles to a constant grey folds into the factor (which is
    // multiplied by that grey) and gives null; any other node is compiled
    // here. Null for no node.
    Texture* foldGreyScale(MShaderNode* node, float& factor);
    Surface* textureFilter(Surface* s, Texture* t, int32_t a, int32_t mode);
    Surface* colorFilter(Surface* s, const Vec3f& c, int32_t mode);
    Surface* sharedBlackSurface();
    // The surface of a tag that has neither a surface nor a node: direct
    // light only, one per tag; null (and the fallback flag) when the pool is full.
    Surface* defaultSurface();
    // The texture seen through the node's input tone mapping. A constant the
    // caller made itself (ownConstant) is converted in place; any other
    // constant is copied first, since the cache may share it between users.
    Texture* toneMapTexture(Texture* t, MShaderNode* toneMapper, bool ownConstant = false);
    // The image of a node: its own bitmap when it has one; else, for a file
    // name, the file from the shared bitmaps (loaded once, shared by every
    // user). Empty when neither gives one; a file that cannot be loaded is
    // noted in the shared bitmaps' missing list, which the render reports.
    ObjectRef resolveImage(const ObjectRef& own, const std::string& file);
    // The ids and coverage filter a material's flags ask for (0x80 the
    // identification colours, 0x400000 a holdout of coverage 0), or s as it is.
    Surface* extraBuffers(uint32_t shadingFlags, MShaderNode* node, const void* objectSource, uint8_t id, Surface* s);
    Surface* visibilityFilter(Surface* s, uint32_t shadingFlags);
    // The texture read in the hit instance's node space when its flags ask
    // for it (bit 0x1), else the texture itself.
    Texture* nodeFilter(Texture* t);
    // The shape with holes where the clip texture is bright: a clip map from
    // the pool (its inner hit completed before the texture is read); the
    // shape itself without a texture or a shape; null when the pool is full.
    static Shape* clipShape(ShapePool& pool, Shape* shape, uint32_t flags, Texture* clip);

    float colorFilterSetting() const { return settings.colourFilter; }
    const AdaptiveSampleSettings& fgSettings() const { return settings.raySampling; }
    bool renderFlag(uint32_t bits) const { return (settings.renderFlags & bits) != 0; }

    // Sets flag bits for a child's build and puts the old word back when it
    // leaves, also by exception.
    class FlagGuard {
    public:
        FlagGuard(ShaderBuildContext& c, uint32_t add, uint32_t remove = 0) : ctx(c), old(c.flags)
        {
            c.flags = (c.flags | add) & ~remove;
        }
        // The fallback flag raised by the child survives the restore.
        ~FlagGuard() { ctx.flags = old | (ctx.flags & SBC_FALLBACK); }
        FlagGuard(const FlagGuard&) = delete;
        FlagGuard& operator=(const FlagGuard&) = delete;

    private:
        ShaderBuildContext& ctx;
        uint32_t old;
    };

    uint32_t flags;
    MultiAllocator<char>* pool;
    MShaderCompileCache* cache;
    ShaderBuildSettings settings;
    Surface* sharedBlack = nullptr;
    // The build is for an environment that is sampled by importance: a
    // backdrop known only by direction then bakes a bitmap that can be.
    bool sampledEnvironment = false;
    // Where the build registers objects to prepare before the render (the
    // set keeps them alive through it); null when the caller keeps none.
    InitableSet* initables = nullptr;
    // The mesh source whose materials compile (its named vertex maps), or null.
    class OsBase* meshHolder = nullptr;
    // Where image files named by nodes come from (the settings' by default).
    BitmapHolder* bitmaps = nullptr;
    // The shared bitmaps' entries that this build resolved, held (one use
    // each) while the build lives: a surface asks its texture's image for
    // alpha twice before the texture is built, and the shared bitmaps
    // release an entry at its last use, so without this hold each asker
    // read the file again. A scratch context uses its parent's.
    std::vector<ObjectRef>* heldImages = &ownHeldImages;

private:
    MultiAllocator<char>* ownPool = nullptr;  // a scratch context's
    std::vector<ObjectRef> ownHeldImages;
};

// Installs the node fallbacks (MShaderNode::fallbackMaker) and the clip
// wrapper of instances (ObjectHolder::clipWrapper). Once, before any build.
void installShadingHooks();
