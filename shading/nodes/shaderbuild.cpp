// The shader build context and the compile cache.
#include "shading/nodes/shaderbuild.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/idcolour.h"
#include "image/bitmapholder.h"
#include "raytrace/scene/objectholder.h"
#include "shading/colour/tonemappers.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/blends.h"
#include "shading/environment/environments.h"
#include "shading/objects/clipmap.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/textures/texture.h"

// ---------------------------------------------------------------------------
// Compile cache
//
// A bucket keeps its entries sorted by source address to be searched; nothing
// runs over the entries in that order, so no result depends on addresses.

namespace {

// Orders by source, then kind, then flags. Addresses are compared as integers because < on
// pointers to unrelated objects has no specified result.
bool idLess(const MShaderCompiledId& a, const MShaderCompiledId& b)
{
    if (a.source != b.source)
        return reinterpret_cast<uintptr_t>(a.source) < reinterpret_cast<uintptr_t>(b.source);
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.flags < b.flags;
}

bool idEqual(const MShaderCompiledId& a, const MShaderCompiledId& b)
{
    return a.source == b.source && a.kind == b.kind && a.flags == b.flags;
}

// Only the flag bits in SBC_KEY_MASK enter the key, so contexts that differ in other bits share
// entries. Both find and insert build their ids here and so agree on the mask.
MShaderCompiledId makeId(const void* source, int32_t kind, uint32_t flags)
{
    return MShaderCompiledId{source, kind, int32_t(flags & SBC_KEY_MASK)};
}

}  // namespace

// With a single bucket every id lands in bucket 0, and a lookup is one binary search over all
// entries.
MShaderCompileCache::MShaderCompileCache() { setUp(1, 1); }

MShaderCompileCache::~MShaderCompileCache() = default;

// Stored entries are reached only through the buckets, so this belongs before the first insert.
// The divisor must not be 0, since bucketOf divides by it.
void MShaderCompileCache::setUp(size_t count, uint64_t divisor)
{
    buckets.assign(count, {});
    hashDivisor = divisor;
}

// Needs at least one bucket. Kind 3, masked flags 5 and address 4104 give 100 * 8 * 513 = 410400;
// with divisor 16 and 1024 buckets that is 25650 % 1024 = 50. Overflow simply wraps, as the
// arithmetic is unsigned.
size_t MShaderCompileCache::bucketOf(const MShaderCompiledId& id) const
{
    uint64_t hash = uint64_t(int64_t(id.kind) + 97) * uint64_t(int64_t(id.flags) + 3) *
                    (uint64_t(reinterpret_cast<uintptr_t>(id.source)) / 8);
    return size_t((hash / hashDivisor) % buckets.size());
}

const MShaderCompileCache::Entry* MShaderCompileCache::lookup(const MShaderCompiledId& id) const
{
    if (buckets.empty())
        return nullptr;
    const std::vector<size_t>& b = buckets[bucketOf(id)];
    // The search stops just past the last id not greater than the wanted one, so the entry before
    // it is the only candidate and still has to be compared for equality. Stopping at the
    // beginning means that no such entry exists.
    auto it = std::upper_bound(b.begin(), b.end(), id,
                               [this](const MShaderCompiledId& k, size_t e) { return idLess(k, entries[e].id); });
    if (it == b.begin())
        return nullptr;
    const Entry& e = entries[*(it - 1)];
    return idEqual(e.id, id) ? &e : nullptr;
}

// Null means either that nothing is stored or that a null was stored; callers can't tell the two
// apart.
void* MShaderCompileCache::find(const void* source, int32_t kind, uint32_t flags) const
{
    const Entry* e = lookup(makeId(source, kind, flags));
    return e ? e->object : nullptr;
}

void MShaderCompileCache::insert(const void* source, int32_t kind, uint32_t flags, void* object)
{
    if (buckets.empty())
        setUp(1024, 16);
    MShaderCompiledId id = makeId(source, kind, flags);
    // The entry goes in first because the bucket holds its index. An index stays valid when the
    // vector grows, where a pointer to the entry would not.
    entries.push_back(Entry{id, object});
    std::vector<size_t>& b = buckets[bucketOf(id)];
    // After any equal id, so that a rebuilt object is found before a stored null.
    auto it = std::upper_bound(b.begin(), b.end(), id,
                               [this](const MShaderCompiledId& k, size_t e) { return idLess(k, entries[e].id); });
    b.insert(it, entries.size() - 1);
}

// ---------------------------------------------------------------------------
// The fallbacks' neutral objects

namespace {

class Fallbacks final : public ShaderFallbackMaker {
public:
    ToneMapper* toneMapper(ShaderBuildContext& ctx) override
    {
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<tm_linear>();
    }
    Texture* texture(ShaderBuildContext& ctx) override
    {
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<TextureError>();
    }
    Surface* surface(ShaderBuildContext& ctx) override
    {
        ctx.flags |= SBC_FALLBACK;
        TextureError* t = ctx.make<TextureError>();
        return t ? ctx.make<SurfaceColored>(t) : nullptr;
    }
    Surface* emission(ShaderBuildContext& ctx, Texture* t) override
    {
        // The base surface of a node glows with its texture, from both sides
        // and on caustic paths too.
        return t ? ctx.make<SurfaceLightEmission>(
                       0xc000u | SurfaceLightEmission::TwoSided | SurfaceLightEmission::OnCausticPaths, t)
                 : nullptr;
    }
    // b_total lets no light pass, so an object whose blend falls back to this casts a full shadow.
    Blend* blend(ShaderBuildContext& ctx) override
    {
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<b_total>();
    }
    Surface* background(ShaderBuildContext& ctx) override
    {
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<Background>();
    }
    Surface* backgroundTexture(ShaderBuildContext& ctx, Texture* t) override
    {
        return t ? ctx.make<BackgroundTexture>(t, 1.0f, 0.0f) : nullptr;
    }
    Environment* environment(ShaderBuildContext& ctx) override
    {
        ctx.flags |= SBC_FALLBACK;
        return ctx.make<EnvironmentEmpty>();
    }
};

Fallbacks theFallbacks;

// The comparison is exact: a factor of 0.999 is not white and still gets its filter. Only a true 1
// can be dropped without changing the result.
bool isWhite(const Vec3f& c) { return c.x == 1.0f && c.y == 1.0f && c.z == 1.0f; }
bool isBlack(const Vec3f& c) { return c.x == 0.0f && c.y == 0.0f && c.z == 0.0f; }

}  // namespace

// ---------------------------------------------------------------------------
// Context

namespace {

// Without a texture this answers null, unlike clipShape, which would hand back the inner shape
// itself.
Shape* clipWrapperForInstances(ShapePool& pool, Shape* inner, Texture* texture)
{
    return texture ? ShaderBuildContext::clipShape(pool, inner, 0, texture) : nullptr;
}

}  // namespace

// When the pool can't supply the filter, the bare texture is returned, so null comes back only for
// a null argument.
Texture* ShaderBuildContext::nodeFilter(Texture* t)
{
    if (!t || !(t->textureFlags() & TF_NODE_SPACE)) return t;
    Texture* f = make<t_node_filter>(t);
    return f ? f : t;
}

Shape* ShaderBuildContext::clipShape(ShapePool& pool, Shape* shape, uint32_t, Texture* clip)
{
    if (!shape || !clip) return shape;
    sh_clipmap_1* c = newClipMap(pool, shape, clip);
    // Null here reports a failed allocation, while an unclipped shape came back unchanged above.
    // Callers must keep the two results apart.
    if (!c) return nullptr;
    c->setPrefill();
    return c;
}

ShaderBuildContext::ShaderBuildContext(uint32_t f, MultiAllocator<char>* p, const ShaderBuildSettings& s,
                                       MShaderCompileCache* c)
    : flags(f), pool(p), cache(c), settings(s), bitmaps(s.bitmaps)
{
    if (cache)
        cache->retain();
}

void installShadingHooks()
{
    // Installed once before any build: the same for every build context, so
    // builds of different scenes on different threads never write them.
    MShaderNode::fallbackMaker = &theFallbacks;
    // Instances placed with a clip texture are wrapped as clipped mesh shapes are.
    ObjectHolder::clipWrapper.store(&clipWrapperForInstances, std::memory_order_release);
}

ShaderBuildContext::~ShaderBuildContext()
{
    if (cache)
        releaseCounted(cache);
    // Set only by deriveFrom; for other contexts this deletes null, which does nothing. Objects
    // built in a derived context must not be used after it.
    delete ownPool;
}

// The caller owns the result. Flags are copied, not shared, so a fallback raised in the derived
// context reaches the parent only if the caller merges it.
ShaderBuildContext* ShaderBuildContext::deriveFrom(const ShaderBuildContext& parent)
{
    auto* own = new MultiAllocator<char>(16, 10, 16);
    // No cache is passed on: the parent's cache would otherwise keep pointers into a pool that
    // dies with the derived context.
    auto* ctx = new ShaderBuildContext(parent.flags, own, parent.settings, nullptr);
    ctx->ownPool = own;
    ctx->sampledEnvironment = parent.sampledEnvironment;
    ctx->initables = parent.initables;
    ctx->meshHolder = parent.meshHolder;
    ctx->bitmaps = parent.bitmaps;
    ctx->heldImages = parent.heldImages;
    return ctx;
}

// The key takes the context's flags as they stand at this call, as cacheResult does for its own,
// so a change in a key bit selects a different entry.
void* ShaderBuildContext::cached(const void* source, int32_t kind) const
{
    return cache ? cache->find(source, kind, flags) : nullptr;
}

void ShaderBuildContext::cacheResult(const void* source, int32_t kind, void* object)
{
    if (cache)
        cache->insert(source, kind, flags, object);
}

Texture* ShaderBuildContext::compileTexture(MShaderNode* node)
{
    if (!node)
        return nullptr;
    if (void* hit = cached(node, SBK_TEXTURE))
        return static_cast<Texture*>(hit);
    // A failed build is stored as null, which cached reports as a miss, so the node is built again
    // at the next request.
    Texture* t = node->buildTexture(*this);
    cacheResult(node, SBK_TEXTURE, t);
    return t;
}

Blend* ShaderBuildContext::compileBlend(MShaderNode* node)
{
    if (!node)
        return nullptr;
    if (void* hit = cached(node, SBK_BLEND))
        return static_cast<Blend*>(hit);
    Blend* b = node->buildBlend(*this);
    cacheResult(node, SBK_BLEND, b);
    return b;
}

Texture* ShaderBuildContext::colorTexture(float r, float g, float b)
{
    if (r == 0.0f && g == 0.0f && b == 0.0f)
        return make<TextureBlack>();
    return make<t_color>(Rgba{r, g, b, 1.0f});
}

// A null result for a non-null node may mean that its grey went into factor: factor 0.8 and a
// constant 0.5 give 0.4 and null. A constant such as (0.5, 0.4, 0.5) is compiled normally. The
// caller must therefore apply factor even when it gets no texture.
Texture* ShaderBuildContext::foldGreyScale(MShaderNode* node, float& factor)
{
    if (!node)
        return nullptr;
    {
        // The trial compile goes with its scratch pool and leaves the cache alone.
        std::unique_ptr<ShaderBuildContext> scratch(deriveFrom(*this));
        Texture* trial = scratch ? node->buildTexture(*scratch) : nullptr;
        Vec3f c;
        if (trial && trial->constantColor(c) && c.x == c.y && c.y == c.z) {
            factor *= c.x;
            return nullptr;
        }
    }
    // The trial can't be returned because its pool is already gone, so a node that doesn't fold is
    // built a second time, now in this context's pool and through the cache.
    return compileTexture(node);
}

// Builds the product of two textures as cheaply as it can. A missing or white operand gives the
// other one back, a constant is folded into a scaled copy of its partner, and only when neither
// texture offers such a copy is a filter made that evaluates both.
Texture* ShaderBuildContext::combine(Texture* a, Texture* b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    Vec3f ca, cb;
    bool aConst = a->constantColor(ca), bConst = b->constantColor(cb);
    if (aConst && isWhite(ca))
        return b;
    if (bConst && isWhite(cb))
        return a;
    if (aConst)
        if (Texture* t = b->scaledCopy(*this, ca))
            return t;
    if (bConst)
        if (Texture* t = a->scaledCopy(*this, cb))
            return t;
    return make<TextureFilterTexture>(a, b);
}

// Prefers a copy with the colour worked in, which saves a lookup through a wrapper; the filter is
// for textures that return no copy.
Texture* ShaderBuildContext::scaleTexture(Texture* t, const Vec3f& c)
{
    if (!t || isWhite(c))
        return t;
    if (Texture* copy = t->scaledCopy(*this, c))
        return copy;
    return make<TextureFilterColor>(t, c);
}

Surface* ShaderBuildContext::sharedBlackSurface()
{
    // Made on first need and then reused. After a failed allocation the pointer stays null, so the
    // next call tries again.
    if (!sharedBlack)
        sharedBlack = make<s_black>();
    return sharedBlack;
}

Surface* ShaderBuildContext::defaultSurface()
{
    Surface* s = make<s_default>(0xc000u);
    if (!s)
        flags |= SBC_FALLBACK;
    return s;
}

Surface* ShaderBuildContext::colorFilter(Surface* s, const Vec3f& c, int32_t mode)
{
    if (isWhite(c))
        return s;
    // Black leaves nothing of s, so the shared surface replaces it and s is not referenced at all.
    if (isBlack(c))
        return sharedBlackSurface();
    return make<SurfaceColorFilter>(s, c, settings.colourFilter, mode != 0);
}

Surface* ShaderBuildContext::textureFilter(Surface* s, Texture* t, int32_t a, int32_t mode)
{
    if (!t)
        return s;
    Vec3f c;
    // A constant needs no lookup at each hit, so it goes to the cheaper colour filter or
    // disappears.
    if (t->constantColor(c)) {
        if (isWhite(c))
            return s;
        if (isBlack(c))
            return sharedBlackSurface();
        return colorFilter(s, c, mode);
    }
    return make<s_filter>(s, t, settings.colourFilter, a != 0, mode != 0);
}

Texture* ShaderBuildContext::toneMapTexture(Texture* t, MShaderNode* node, bool ownConstant)
{
    if (!t || !node || node->isNeutralToneMapper())
        return t;
    Vec3f c;
    if (t->constantColor(c)) {
        // A shared constant (one the cache may hand to other users) is never
        // converted in place: the copy takes the conversion.
        Texture* target = t;
        if (!ownConstant) {
            Rgba rgba{0, 0, 0, 1};
            // constantColor yields only three channels; evaluating the texture once supplies the
            // alpha for the copy.
            t->evaluate(rgba, Vec3f{0, 0, 0});
            target = make<t_color>(Rgba{c.x, c.y, c.z, rgba.a});
        }
        if (target) {
            // The tone mapper is needed only for this one conversion, so it is built in a scratch
            // pool. The target lies outside that pool and outlives it.
            std::unique_ptr<ShaderBuildContext> scratch(deriveFrom(*this));
            ToneMapper* tm = node->buildToneMapper(*scratch);
            // The scratch context has its own flags, so without this a fallback used for the
            // mapper would go unnoticed.
            flags |= scratch->flags & SBC_FALLBACK;
            if (tm && target->visitConstant(*tm))
                return target;
        }
    }
    // This mapper is built in the context's own pool because the wrapper made below keeps using it
    // while rendering. If it can't be built, the texture stays unmapped.
    ToneMapper* tm = node->buildToneMapper(*this);
    return tm ? make<TextureInputToneMapper>(t, tm) : t;
}

Surface* ShaderBuildContext::extraBuffers(uint32_t shadingFlags, MShaderNode* node, const void* source, uint8_t id,
                                          Surface* s)
{
    // A holdout (material flag 0x400000): its own colour with coverage 0,
    // so the alpha channel has a hole where the camera sees it.
    const bool holdout = (shadingFlags & 0x400000) != 0;
    // An id of 0 counts as none, so a surface with nothing to record gets no wrapper.
    if (!(shadingFlags & 0x80) && id == 0 && !holdout)
        return s;
    // The node names the surface and the object source the object, for as
    // long as both live.
    Vec3f surfaceColour{0, 0, 0}, objectColour{0, 0, 0};
    if (shadingFlags & 0x80) {
        // Each colour comes from the low 32 bits of an address, so it can differ from one run to
        // the next. Without flag 0x80 both colours stay black.
        surfaceColour = idColour(uint32_t(reinterpret_cast<uintptr_t>(node)));
        objectColour = idColour(uint32_t(reinterpret_cast<uintptr_t>(source)));
    }
    return make<SurfaceExtraBuffersData>(s, 0xc000u, surfaceColour, objectColour, holdout ? 1 : 0,
                                         holdout ? 0.0f : 1.0f, 0u, id);
}

Surface* ShaderBuildContext::visibilityFilter(Surface* s, uint32_t S)
{
    if (!(S & (0x200 | 0x400 | 0x800 | 0x40000)))
        return s;
    // The arguments don't follow the order of the bits: 0x800, 0x200, 0x40000, then 0x400. All
    // four are bools, so a swapped pair would still compile.
    return make<SurfaceVisibilityFlags>(s, 0xc000u, (S & 0x800) != 0, (S & 0x200) != 0, (S & 0x40000) != 0,
                                        (S & 0x400) != 0);
}

ObjectRef ShaderBuildContext::resolveImage(const ObjectRef& own, const std::string& file)
{
    // An image already at hand wins over the file name. With neither, the empty reference is
    // returned and no fallback is flagged.
    if (!own.empty() || file.empty()) return own;
    if (!bitmaps) {
        flags |= SBC_FALLBACK;
        return ObjectRef{};
    }
    ObjectRef image = getSharedBitmap(*bitmaps, file.c_str(), nullptr, 0.0f);
    const bool loaded = dynamic_cast<Bitmap*>(image.targetObject()) != nullptr;
    // The holder may hand out its stand-in for a file it cannot load: used,
    // but the file is still missing.
    if (!loaded || image.targetObject() == bitmaps->failBitmap.targetObject()) {
        bitmaps->noteMissing(file.c_str());
        flags |= SBC_FALLBACK;
        if (!loaded) return ObjectRef{};
    }
    bool held = false;
    // Compares the objects themselves, so an image used by several nodes is held once. The list is
    // shared with derived contexts, so an image first read in a trial build stays held after it.
    for (const ObjectRef& h : *heldImages)
        held = held || h.targetObject() == image.targetObject();
    if (!held) {
        try {
            heldImages->push_back(image);
        } catch (...) {
            // Without the hold the image is still good; a later asker reads it again.
        }
    }
    return image;
}
