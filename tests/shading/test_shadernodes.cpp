// Shader build context and node graph: the constant folding table, the
// compile-cache keys, the fallbacks and the node classes' compile results.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <stdexcept>

#include "core/idcolour.h"
#include "core/module.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmapholder.h"
#include "image/imageio.h"
#include "raytrace/scene/initableset.h"
#include "raytrace/scene/objectholder.h"
#include "shading/colour/tonemappers.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/blends.h"
#include "shading/environment/environments.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"
#include "shading/objects/objectsource.h"
#include "shading/textures/mappings.h"
#include "shading/textures/vertexmapping.h"
#include "tests/shading/shadingscene.h"
#include "tests/testutil.h"

namespace {

// The node fallbacks are the shading library's hooks, installed before any build.
struct ShadingHooks : testing::Environment {
    void SetUp() override { installShadingHooks(); }
};
testing::Environment* const shadingHooks = testing::AddGlobalTestEnvironment(new ShadingHooks);

// A pool, a cache and a context over them.
struct Build {
    MultiAllocator<char> pool{65536, 256};
    ShaderBuildSettings settings;
    MShaderCompileCache* cache = new MShaderCompileCache;
    ShaderBuildContext ctx{0, &pool, settings, cache};
    Build() {}
};

// Holds a node counted for a test's duration.
template <class T>
struct Held {
    template <class... A>
    explicit Held(A&&... a) : node(new T(std::forward<A>(a)...))
    {
        node->retain();
    }
    ~Held() { releaseCounted(node); }
    T* operator->() const { return node; }
    T* node;
};

// A node whose texture is a fresh grey t_color per build, counting builds.
class GreyNode : public MShaderNode {
public:
    explicit GreyNode(float v = 0.5f) : grey(v) {}
    Texture* buildTexture(ShaderBuildContext& ctx) override
    {
        ++builds;
        return ctx.greyTexture(grey);
    }
    Surface* buildSurface(ShaderBuildContext& ctx) override
    {
        ++builds;
        return ctx.make<SurfaceColored>(ctx.greyTexture(grey));
    }
    Blend* buildBlend(ShaderBuildContext& ctx) override
    {
        ++builds;
        return ctx.make<b_total>();
    }
    float grey;
    int builds = 0;
    bool neutral = true;
};

// A node that answers a finished frame as told.
class AnswerNode : public MShaderNode {
public:
    explicit AnswerNode(int32_t a) : answer(a) {}
    int32_t processBitmap(Bitmap*, void*) override
    {
        ++runs;
        return answer;
    }
    int32_t answer;
    int runs = 0;
};

// A node whose build throws.
class ThrowingNode : public MShaderNode {
public:
    Surface* buildSurface(ShaderBuildContext&) override { throw std::runtime_error("no"); }
};

Vec3f constant(Texture* t)
{
    Vec3f c{-1, -1, -1};
    EXPECT_TRUE(t && t->constantColor(c));
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Folding

TEST(ShaderBuild, CombineFolding)
{
    Build b;
    Texture* a = b.ctx.greyTexture(0.5f);
    Texture* white = b.ctx.make<TextureWhite>();
    TexturePureAlpha varying;
    EXPECT_EQ(b.ctx.combine(nullptr, nullptr), nullptr);
    EXPECT_EQ(b.ctx.combine(a, nullptr), a);
    EXPECT_EQ(b.ctx.combine(nullptr, a), a);
    EXPECT_EQ(b.ctx.combine(white, &varying), &varying);
    EXPECT_EQ(b.ctx.combine(&varying, white), &varying);
    // Two constants fold into one new constant; the inputs stay as they were.
    Texture* c = b.ctx.combine(a, b.ctx.greyTexture(0.5f));
    EXPECT_FLOAT_EQ(constant(c).x, 0.25f);
    EXPECT_FLOAT_EQ(constant(a).x, 0.5f);
    // Nothing to fold: the product.
    EXPECT_NE(dynamic_cast<TextureFilterTexture*>(b.ctx.combine(&varying, &varying)), nullptr);
}

TEST(ShaderBuild, ScaleTexture)
{
    Build b;
    Texture* grey = b.ctx.greyTexture(0.5f);
    Texture* scaled = b.ctx.scaleTexture(grey, Vec3f{2, 2, 2});
    ASSERT_NE(scaled, grey);
    auto* tc = dynamic_cast<t_color*>(scaled);
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->colour.r, 1.0f);
    EXPECT_EQ(tc->colour.g, 1.0f);
    EXPECT_EQ(tc->colour.b, 1.0f);
    EXPECT_EQ(tc->colour.a, 1.0f);
    EXPECT_EQ(static_cast<t_color*>(grey)->colour.r, 0.5f);  // the original is never scaled in place
    EXPECT_EQ(b.ctx.scaleTexture(grey, Vec3f{1, 1, 1}), grey);

    TextureBitmap bitmap(nullptr, nullptr);
    auto* filter = dynamic_cast<TextureFilterColor*>(b.ctx.scaleTexture(&bitmap, Vec3f{0.5f, 0.5f, 0.5f}));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->A, &bitmap);
    EXPECT_EQ(filter->colour.y, 0.5f);
    // A colour filter scales into a copy of itself, not a filter of a filter.
    auto* twice = dynamic_cast<TextureFilterColor*>(b.ctx.scalarFilter(filter, 0.5f));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->A, &bitmap);
    EXPECT_EQ(twice->colour.x, 0.25f);
    EXPECT_EQ(filter->colour.x, 0.5f);
    // Black scales to itself.
    Texture* black = b.ctx.colorTexture(0, 0, 0);
    EXPECT_NE(dynamic_cast<TextureBlack*>(black), nullptr);
    EXPECT_EQ(b.ctx.scaleTexture(black, Vec3f{3, 3, 3}), black);
}

TEST(ShaderBuild, TextureFilterFolding)
{
    Build b;
    s_default inner(0);
    EXPECT_EQ(b.ctx.textureFilter(&inner, nullptr, 0, 0), &inner);
    EXPECT_EQ(b.ctx.textureFilter(&inner, b.ctx.make<t_color>(Rgba{1, 1, 1, 0.3f}), 0, 0), &inner);
    Surface* black1 = b.ctx.textureFilter(&inner, b.ctx.colorTexture(0, 0, 0), 0, 0);
    Surface* black2 = b.ctx.textureFilter(&inner, b.ctx.make<t_color>(Rgba{0, 0, 0, 1}), 0, 0);
    EXPECT_NE(dynamic_cast<s_black*>(black1), nullptr);
    EXPECT_EQ(black1, black2);
    EXPECT_EQ(black1, b.ctx.sharedBlackSurface());
    EXPECT_EQ(b.ctx.colorFilter(&inner, Vec3f{0, 0, 0}, 0), black1);
    auto* cf = dynamic_cast<SurfaceColorFilter*>(b.ctx.textureFilter(&inner, b.ctx.greyTexture(0.25f), 0, 0));
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->colour.x, 0.25f);
    TexturePureAlpha varying;
    EXPECT_NE(dynamic_cast<s_filter*>(b.ctx.textureFilter(&inner, &varying, 0, 0)), nullptr);
}

TEST(ShaderBuild, ToneMapTexture)
{
    Build b;
    Held<MToneMapperSingle> neutral(ToneMapperSettings{1, 1, 1});
    Held<MToneMapperSingle> gamma(ToneMapperSettings{1, 2, 2});
    Texture* c = b.ctx.greyTexture(0.25f);
    EXPECT_EQ(b.ctx.toneMapTexture(c, neutral.node), c);
    EXPECT_EQ(b.ctx.toneMapTexture(c, nullptr), c);

    MultiAllocator<char> other(65536, 256);
    float want[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    buildToneMapper(gamma->settings, other)->inverseRgba(want);
    ASSERT_NE(want[0], 0.25f);

    // A shared constant (two materials over one cached colour) converts once
    // per user, into copies; the shared texture keeps its colour.
    Texture* first = b.ctx.toneMapTexture(c, gamma.node);
    Texture* second = b.ctx.toneMapTexture(c, gamma.node);
    EXPECT_FLOAT_EQ(constant(c).x, 0.25f);
    EXPECT_FLOAT_EQ(constant(first).x, want[0]);
    EXPECT_FLOAT_EQ(constant(second).x, want[0]);
    // A constant the caller made itself converts in place.
    Texture* own = b.ctx.greyTexture(0.25f);
    EXPECT_EQ(b.ctx.toneMapTexture(own, gamma.node, true), own);
    EXPECT_FLOAT_EQ(constant(own).x, want[0]);
    // A varying texture is seen through the tone mapper.
    TexturePureAlpha varying;
    auto* tm = dynamic_cast<TextureInputToneMapper*>(b.ctx.toneMapTexture(&varying, gamma.node));
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->A, &varying);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
}

TEST(ShaderBuild, ExtraBuffersAndVisibility)
{
    Build b;
    s_default inner(0);
    EXPECT_EQ(b.ctx.extraBuffers(0, nullptr, nullptr, 0, &inner), &inner);
    auto* eb = dynamic_cast<SurfaceExtraBuffersData*>(b.ctx.extraBuffers(0, nullptr, nullptr, 3, &inner));
    ASSERT_NE(eb, nullptr);
    EXPECT_EQ(eb->bufferIdx, 3);
    EXPECT_EQ(eb->colour1, (Vec3f{0, 0, 0}));
    EXPECT_EQ(eb->colour2, (Vec3f{0, 0, 0}));
    // Shading flag 0x80: the node names the surface, the source the object.
    Held<GreyNode> node, other;
    const int source = 0;
    auto* ids = dynamic_cast<SurfaceExtraBuffersData*>(b.ctx.extraBuffers(0x80, node.node, &source, 0, &inner));
    auto* otherIds = dynamic_cast<SurfaceExtraBuffersData*>(b.ctx.extraBuffers(0x80, other.node, &source, 0, &inner));
    ASSERT_NE(ids, nullptr);
    ASSERT_NE(otherIds, nullptr);
    EXPECT_EQ(ids->colour1, idColour(uint32_t(reinterpret_cast<uintptr_t>(node.node))));
    EXPECT_EQ(ids->colour2, idColour(uint32_t(reinterpret_cast<uintptr_t>(&source))));
    EXPECT_NE(ids->colour1, otherIds->colour1);
    EXPECT_EQ(ids->colour2, otherIds->colour2);
    EXPECT_EQ(ids->coverageMode, 0);
    // Material flag 0x400000, a holdout: the surface's own answer with a
    // constant coverage of 0.
    auto* hole = dynamic_cast<SurfaceExtraBuffersData*>(b.ctx.extraBuffers(0x400000, node.node, &source, 0, &inner));
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->inner, &inner);
    EXPECT_EQ(hole->coverageMode, 1);
    EXPECT_EQ(hole->constantCoverage, 0.0f);
    EXPECT_EQ(b.ctx.visibilityFilter(&inner, 0x1), &inner);
    auto* v = dynamic_cast<SurfaceVisibilityFlags*>(b.ctx.visibilityFilter(&inner, 0x800 | 0x400));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->unseenByGather);
    EXPECT_FALSE(v->unseenBySamples);
    EXPECT_FALSE(v->unseenByPhotons);
    EXPECT_TRUE(v->unseenByOthers);
}

TEST(ShaderBuild, NoPoolBuildsNothing)
{
    ShaderBuildSettings s;
    ShaderBuildContext ctx(0, nullptr, s);
    Held<GreyNode> n;
    EXPECT_EQ(ctx.compileTexture(n.node), nullptr);
    EXPECT_EQ(ctx.sharedBlackSurface(), nullptr);
    MDummy d;
    EXPECT_EQ(d.buildSurface(ctx), nullptr);
    EXPECT_EQ(d.buildTexture(ctx), nullptr);
}

// ---------------------------------------------------------------------------
// Cache keys

TEST(ShaderCompileCache, Keys)
{
    Build b;
    Held<GreyNode> n;
    struct Case {
        uint32_t first, second;
        bool shared;
    } cases[] = {
        {0x2, 0x3, true},         // bit 0 is not part of the key
        {0x2, 0x12, false},       // front side is a role of its own
        {0x2, 0x10002, true},     // the fallback flag is ignored
        {0x10, 0x20, false},
        {0x40, 0x240, true},      // bits from 0x200 up are ignored
    };
    for (const Case& c : cases) {
        Build fresh;
        fresh.ctx.flags = c.first;
        Texture* t1 = fresh.ctx.compileTexture(n.node);
        fresh.ctx.flags = c.second;
        Texture* t2 = fresh.ctx.compileTexture(n.node);
        EXPECT_EQ(t1 == t2, c.shared) << std::hex << c.first << " " << c.second;
    }
    // Kinds do not mix: the same node as blend and texture.
    EXPECT_NE(static_cast<void*>(b.ctx.compileTexture(n.node)), static_cast<void*>(b.ctx.compileBlend(n.node)));
    // Without a cache every request builds.
    ShaderBuildContext plain(0, &b.pool, b.settings);
    int before = n->builds;
    EXPECT_NE(plain.compileTexture(n.node), plain.compileTexture(n.node));
    EXPECT_EQ(n->builds, before + 2);
}

TEST(ShaderCompileCache, StoredNullIsRebuilt)
{
    auto* cache = new MShaderCompileCache;
    cache->retain();
    int dummy = 0, other = 0;
    cache->insert(&dummy, SBK_TEXTURE, 0x2, nullptr);
    EXPECT_EQ(cache->find(&dummy, SBK_TEXTURE, 0x2), nullptr);
    cache->insert(&dummy, SBK_TEXTURE, 0x2, &other);
    EXPECT_EQ(cache->find(&dummy, SBK_TEXTURE, 0x3), &other);
    EXPECT_EQ(cache->find(&dummy, SBK_BLEND, 0x2), nullptr);
    // Many entries in one run keep their lookups apart.
    static int many[2000];
    for (int i = 0; i < 2000; ++i)
        cache->insert(&many[i], SBK_TEXTURE, uint32_t(i) & 0x1fe, &many[(i + 1) % 2000]);
    for (int i = 0; i < 2000; i += 7)
        EXPECT_EQ(cache->find(&many[i], SBK_TEXTURE, uint32_t(i) & 0x1fe), &many[(i + 1) % 2000]);
    EXPECT_EQ(cache->size(), 2002u);
    releaseCounted(cache);

    // Through the context: a node that once gave null is asked again.
    class Flaky : public MShaderNode {
    public:
        Texture* buildTexture(ShaderBuildContext& ctx) override
        {
            return ++calls == 1 ? nullptr : ctx.greyTexture(0.5f);
        }
        int calls = 0;
    };
    Build b;
    Held<Flaky> f;
    EXPECT_EQ(b.ctx.compileTexture(f.node), nullptr);
    Texture* t = b.ctx.compileTexture(f.node);
    EXPECT_NE(t, nullptr);
    EXPECT_EQ(b.ctx.compileTexture(f.node), t);
    EXPECT_EQ(f->calls, 2);
}

// ---------------------------------------------------------------------------
// Nodes

TEST(ShaderNodes, FallbacksSetTheFlag)
{
    struct Case {
        const char* what;
        bool (*build)(ShaderBuildContext&, MShaderNode&);
    } cases[] = {
        {"tone mapper", [](ShaderBuildContext& c, MShaderNode& n) {
             return dynamic_cast<tm_linear*>(n.buildToneMapper(c)) != nullptr; }},
        {"texture", [](ShaderBuildContext& c, MShaderNode& n) {
             return dynamic_cast<TextureError*>(n.buildTexture(c)) != nullptr; }},
        {"blend", [](ShaderBuildContext& c, MShaderNode& n) {
             return dynamic_cast<b_total*>(n.buildBlend(c)) != nullptr; }},
        {"surface", [](ShaderBuildContext& c, MShaderNode& n) {
             auto* s = dynamic_cast<SurfaceColored*>(n.buildSurface(c));
             return s && dynamic_cast<TextureError*>(s->colour) != nullptr; }},
    };
    for (const Case& k : cases) {
        Build b;
        Held<MDummy> d;
        EXPECT_TRUE(k.build(b.ctx, *d.node)) << k.what;
        EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, SBC_FALLBACK) << k.what;
        Build c;
        Held<MChain> chain(2);
        EXPECT_TRUE(k.what == std::string("tone mapper") || k.build(c.ctx, *chain.node)) << k.what;
        if (k.what != std::string("tone mapper")) {
            EXPECT_EQ(c.ctx.flags & SBC_FALLBACK, SBC_FALLBACK) << k.what;
        }
    }
}

TEST(ShaderNodes, CountedChildren)
{
    auto* child = new GreyNode;
    child->retain();
    {
        Held<MTwoSide> pair(child, child);
        EXPECT_EQ(child->useCount(), 3);
        Held<MChain> chain(3);
        EXPECT_FALSE(chain->setInput(3, child));
        EXPECT_FALSE(chain->setInput(-1, child));
        EXPECT_TRUE(chain->setInput(1, child));
        EXPECT_TRUE(chain->setInput(1, child));  // the same child again keeps one reference
        EXPECT_EQ(child->useCount(), 4);
        EXPECT_TRUE(chain->setInput(1, nullptr));
        EXPECT_EQ(child->useCount(), 3);
        chain->setInput(2, child);
    }
    EXPECT_EQ(child->useCount(), 1);
    releaseCounted(child);
}

namespace {

class Dated : public MShaderNode {
public:
    void check(ChangeQuery& q) override
    {
        ++visits;
        q.compare(date);
    }
    int64_t date = 5;
    int visits = 0;
};

}  // namespace

// Children are visited while undecided; a query of the date seen last is
// answered from the kept answer (changed or not) without a visit; a new date
// or a new child visits again.
TEST(ShaderNodes, ModificationDateAnswerCache)
{
    auto* leaf = new Dated;
    auto* other = new Dated;
    Held<MTwoSide> pair(nullptr, leaf);
    ChangeQuery q;
    q.date = 10;
    pair->check(q);
    EXPECT_EQ(q.verdict(), ChangeQuery::Undecided);
    EXPECT_EQ(leaf->visits, 1);

    leaf->date = 11;
    ChangeQuery again;
    again.date = 10;
    pair->check(again);
    EXPECT_EQ(again.verdict(), ChangeQuery::Undecided);  // kept answer
    EXPECT_EQ(leaf->visits, 1);

    ChangeQuery fresh;
    fresh.date = 9;
    pair->check(fresh);
    EXPECT_EQ(fresh.verdict(), ChangeQuery::Changed);
    EXPECT_EQ(leaf->visits, 2);
    ChangeQuery cached;
    cached.date = 9;
    pair->check(cached);
    EXPECT_EQ(cached.verdict(), ChangeQuery::Changed);  // a kept "changed" too
    EXPECT_EQ(leaf->visits, 2);

    // A decided query passes untouched; a new child forgets the answer.
    ChangeQuery decided;
    decided.date = 100;
    decided.setVerdict(ChangeQuery::Unchanged);
    pair->check(decided);
    EXPECT_EQ(leaf->visits, 2);
    pair->setChild(0, other);
    ChangeQuery after;
    after.date = 9;
    pair->check(after);
    EXPECT_EQ(other->visits, 1);
    EXPECT_EQ(leaf->visits, 3);  // the front is unchanged, the back is asked again
    EXPECT_EQ(after.verdict(), ChangeQuery::Changed);
}

// The standard surface's emission query (state bit 0x10) asks only the
// luminosity child, with an answer of its own.
TEST(ShaderNodes, StandardSurfaceEmissionQuery)
{
    Held<MStandardSurface> s;
    auto* colour = new Dated;
    auto* lum = new Dated;
    colour->date = 50;
    s->setChild(MStandardSurface::C_COLOR, colour);
    s->setChild(MStandardSurface::C_LUMINOSITY, lum);
    ChangeQuery emission;
    emission.date = 20;
    emission.state |= 0x10;
    s->check(emission);
    EXPECT_EQ(emission.verdict(), ChangeQuery::Undecided);
    EXPECT_EQ(colour->visits, 0);
    EXPECT_EQ(lum->visits, 1);

    ChangeQuery all;
    all.date = 20;
    s->check(all);
    EXPECT_EQ(all.verdict(), ChangeQuery::Changed);
    EXPECT_EQ(colour->visits, 1);

    // A new luminosity child drops the emission answer as well.
    auto* lum2 = new Dated;
    lum2->date = 30;
    s->setChild(MStandardSurface::C_LUMINOSITY, lum2);
    ChangeQuery emission2;
    emission2.date = 20;
    emission2.state |= 0x10;
    s->check(emission2);
    EXPECT_EQ(emission2.verdict(), ChangeQuery::Changed);
    EXPECT_EQ(lum2->visits, 1);
}

// Slots 6, 7, 8, 12, 13, 16 and 21: their base answers, the fallbacks of the
// dummy and the chain, the filters' forwarding, the mix as a background.
TEST(ShaderNodes, BackgroundEnvironmentAndOtherSlots)
{
    Build b;
    auto* g = new GreyNode(0.5f);
    Held<MFilter> filter(g);
    Held<MDummy> dummy;
    Held<MChain> chain(2);

    // Base: the texture as a background of intensity 1; shading picks.
    b.ctx.flags = 0;
    Surface* bg = g->buildBackground(b.ctx);
    auto* bt = dynamic_cast<BackgroundTexture*>(bg);
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->alphaMultiplier, 1.0f);
    EXPECT_EQ(bt->alphaOffset, 0.0f);
    EXPECT_NE(dynamic_cast<BackgroundTexture*>(g->buildShading(b.ctx, true)), nullptr);
    EXPECT_NE(dynamic_cast<SurfaceColored*>(g->buildShading(b.ctx, false)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
    EXPECT_EQ(g->buildMapping(b.ctx), nullptr);
    EXPECT_EQ(g->processBitmap(nullptr, nullptr), 0);
    EXPECT_EQ(g->query(), nullptr);
    EXPECT_EQ(g->asCamera(), nullptr);

    // The filter forwards background and environment to its input.
    EXPECT_NE(dynamic_cast<BackgroundTexture*>(filter->buildBackground(b.ctx)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
    Environment* e = filter->buildEnvironment(b.ctx);
    EXPECT_NE(dynamic_cast<EnvironmentEmpty*>(e), nullptr);
    EXPECT_NE(b.ctx.flags & SBC_FALLBACK, 0u);

    // Dummy and chain: the empty background, with the fallback flag.
    for (MShaderNode* n : {static_cast<MShaderNode*>(dummy.node), static_cast<MShaderNode*>(chain.node)}) {
        b.ctx.flags = 0;
        Surface* s = n->buildBackground(b.ctx);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(typeid(*s), typeid(Background));
        EXPECT_NE(b.ctx.flags & SBC_FALLBACK, 0u);
    }
    // A chain processes a bitmap only when every child does.
    EXPECT_EQ(chain->processBitmap(nullptr, nullptr), 1);
    chain->setInput(0, g);
    EXPECT_EQ(chain->processBitmap(nullptr, nullptr), 0);
    // A filter whose file failed (-1) stops no other, and the chain answers
    // the failure whatever a later child answers.
    const struct {
        int32_t first, second, chain;
    } answers[] = {{-1, 1, -1}, {-1, 0, -1}, {1, 0, 0}, {1, -1, -1}};
    for (const auto& a : answers) {
        Held<MChain> two(2);
        auto* x = new AnswerNode(a.first);
        auto* y = new AnswerNode(a.second);
        two->setInput(0, x);
        two->setInput(1, y);
        EXPECT_EQ(two->processBitmap(nullptr, nullptr), a.chain) << a.first << " " << a.second;
        EXPECT_EQ(y->runs, 1) << a.first << " " << a.second;
    }

    // A mix of two weighted inputs as a background looks its hybrid up by direction.
    Held<MMix> mix(2);
    auto* g2 = new GreyNode(0.25f);
    mix->setInput(0, g, WeightRgba{0.5f, 0.5f, 0.5f, 0});
    mix->setInput(1, g2, WeightRgba{0.5f, 0.5f, 0.5f, 0});
    EXPECT_NE(dynamic_cast<BackgroundFromSurfaceFilter*>(mix->buildBackground(b.ctx)), nullptr);
    EXPECT_EQ(dynamic_cast<BackgroundFromSurfaceFilter*>(mix->buildSurface(b.ctx)), nullptr);

    // A node with only a texture glows with it, both sides, caustic paths too.
    class TextureOnly final : public MShaderNode {
    public:
        Texture* buildTexture(ShaderBuildContext& ctx) override { return ctx.greyTexture(0.5f); }
    };
    Held<TextureOnly> texOnly;
    b.ctx.flags = 0;
    auto* glow = dynamic_cast<SurfaceLightEmission*>(texOnly->buildSurface(b.ctx));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->flags, 0xc000u | 0x40000u | 0x200000u);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);

    // Without a pool nothing is built.
    MultiAllocator<char>* pool = b.ctx.pool;
    b.ctx.pool = nullptr;
    EXPECT_EQ(g->buildBackground(b.ctx), nullptr);
    EXPECT_EQ(dummy->buildBackground(b.ctx), nullptr);
    b.ctx.pool = pool;
}

TEST(ShaderNodes, MixSurfaces)
{
    Build b;
    auto* g1 = new GreyNode(0.5f);
    auto* g2 = new GreyNode(0.25f);
    {
        Held<MMix> none(2);
        none->setInput(0, g1, WeightRgba{0, 0, 0, 1});
        none->setInput(1, g2, WeightRgba{0, 0, 0, 0.5f});
        Surface* s = none->buildSurface(b.ctx);
        EXPECT_NE(dynamic_cast<s_black*>(s), nullptr);
    }
    // Children were released with the mix; make new ones.
    g1 = new GreyNode(0.5f);
    g2 = new GreyNode(0.25f);
    // One active input keeps its weight: a hybrid of that one entry; at
    // weight 1 the input's own surface.
    Held<MMix> one(2);
    one->setInput(0, g1, WeightRgba{0.3f, 0.3f, 0.3f, 1});
    one->setInput(1, g2, WeightRgba{0, 0, 0, 1});
    auto* weighed = dynamic_cast<SurfaceHybrid*>(one->buildSurface(b.ctx));
    ASSERT_NE(weighed, nullptr);
    ASSERT_EQ(weighed->count, 1);
    EXPECT_FLOAT_EQ(weighed->entries[0].weight, 0.3f);
    Held<MMix> plain(1);
    plain->setInput(0, new GreyNode(0.5f), WeightRgba{1, 1, 1, 1});
    auto* only = dynamic_cast<SurfaceColored*>(plain->buildSurface(b.ctx));
    ASSERT_NE(only, nullptr);
    EXPECT_FLOAT_EQ(constant(only->colour).x, 0.5f);

    Held<MMix> two(2);
    two->setInput(0, g1, WeightRgba{0.3f, 0.3f, 0.3f, 1});
    two->setInput(1, g2, WeightRgba{0.5f, 0.2f, 0.1f, 1});
    auto* h = dynamic_cast<SurfaceHybrid*>(two->buildSurface(b.ctx));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->count, 2);
    int coloured = 0;
    for (int i = 0; i < 2; ++i)
        coloured += dynamic_cast<SurfaceColorFilter*>(h->entrySurface(i)) != nullptr;
    EXPECT_EQ(coloured, 1);
}

TEST(ShaderNodes, ChainToneMappers)
{
    Build b;
    Held<MChain> neutralChain(2);
    neutralChain->setInput(0, new MToneMapperSingle(ToneMapperSettings{1, 1, 1}));
    neutralChain->setInput(1, new MToneMapperSingle(ToneMapperSettings{1, 1, 2}));
    EXPECT_TRUE(neutralChain->isNeutralToneMapper());
    EXPECT_NE(dynamic_cast<tm_linear*>(neutralChain->buildToneMapper(b.ctx)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);

    Held<MChain> chain(4);
    chain->setInput(0, new MToneMapperSingle(ToneMapperSettings{1, 1, 1}));
    chain->setInput(1, new MToneMapperSingle(ToneMapperSettings{1, 2, 2}));
    chain->setInput(3, new MToneMapperSingle(ToneMapperSettings{2, 1, 6}));
    EXPECT_FALSE(chain->isNeutralToneMapper());
    auto* table = dynamic_cast<tm_table*>(chain->buildToneMapper(b.ctx));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 2);
    EXPECT_NE(dynamic_cast<tm_gamma_exposure*>(table->mappers[0]), nullptr);
    EXPECT_NE(dynamic_cast<tm_limitdr*>(table->mappers[1]), nullptr);

    Held<MChain> single(2);
    single->setInput(1, new MToneMapperSingle(ToneMapperSettings{2, 1, 6}));
    EXPECT_NE(dynamic_cast<tm_limitdr*>(single->buildToneMapper(b.ctx)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
}

TEST(ShaderNodes, TwoSideBuildsSharedNodeOnce)
{
    Build b;
    auto* g = new GreyNode;
    Held<MTwoSide> pair(g, g);
    auto* s = dynamic_cast<s_dside*>(pair->buildSurface(b.ctx));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g->builds, 1);
    EXPECT_NE(dynamic_cast<TextureDoubleSided*>(pair->buildTexture(b.ctx)), nullptr);
    EXPECT_NE(dynamic_cast<b_dside*>(pair->buildBlend(b.ctx)), nullptr);
    EXPECT_EQ(g->builds, 3);
    EXPECT_EQ(b.ctx.flags, 0u);
    EXPECT_EQ(pair->sideFlags() & MShaderNode::SideTwoSided, MShaderNode::SideTwoSided);

    // Two nodes: each with its own side flag; a side request gives one child.
    auto* front = new GreyNode(0.5f);
    auto* back = new GreyNode(0.25f);
    Held<MTwoSide> two(front, back);
    b.ctx.flags = SBC_BACK;
    auto* backOnly = dynamic_cast<SurfaceColored*>(two->buildSurface(b.ctx));
    ASSERT_NE(backOnly, nullptr);
    EXPECT_FLOAT_EQ(constant(backOnly->colour).x, 0.25f);
    b.ctx.flags = 0;
    auto* t = dynamic_cast<TextureDoubleSided*>(two->buildTexture(b.ctx));
    ASSERT_NE(t, nullptr);
    // Cached per side: asking for the front alone hits the front entry.
    b.ctx.flags = SBC_FRONT;
    EXPECT_EQ(two->buildTexture(b.ctx), t->A);
}

TEST(ShaderNodes, FlagsRestoredOnThrow)
{
    Build b;
    Held<MTwoSide> pair(new ThrowingNode, new GreyNode);
    b.ctx.flags = 0x4;
    EXPECT_THROW(pair->buildSurface(b.ctx), std::runtime_error);
    EXPECT_EQ(b.ctx.flags, 0x4u);
}

TEST(ShaderNodes, GiDesaturate)
{
    Build b;
    Held<MGIDesaturate> identity(new GreyNode, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(identity->limit, FLT_MAX);
    EXPECT_NE(dynamic_cast<SurfaceColored*>(identity->buildSurface(b.ctx)), nullptr);
    Held<MGIDesaturate> active(new GreyNode, 0.5f, 1.0f, 0.0f);
    auto* d = dynamic_cast<SurfaceGiDesaturate*>(active->buildSurface(b.ctx));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->desaturation, 0.5f);
}

TEST(ShaderNodes, ColorFilterNode)
{
    Build b;
    // The grey 0.5 seen through the filter colour: channel by channel.
    const Vec3f want{0.25f, 0.5f, 0.125f};
    Held<MFilterColor> f(new GreyNode(0.5f), Vec3f{0.5f, 1, 0.25f});
    Surface* s = f->buildSurface(b.ctx);
    ASSERT_NE(s, nullptr);
    shadingtest::TestScene scene;
    scene.squareZ(0.0f, 5.0f, s, true);
    scene.build();
    TraceState ts;
    scene.bind(ts);
    RayContextD r;
    shadingtest::primary(r, ts, Vec3f{0.1f, 0.2f, 1}, Vec3f{0, 0, -1});
    r.rc.weight = 1.0f;
    Vec3f shaded{-1, -1, -1};
    r.rc.traceColor(shaded);
    EXPECT_NEAR(shaded.x, want.x, 1e-6f);
    EXPECT_NEAR(shaded.y, want.y, 1e-6f);
    EXPECT_NEAR(shaded.z, want.z, 1e-6f);

    Texture* t = f->buildTexture(b.ctx);
    ASSERT_NE(t, nullptr);
    Rgba v{-1, -1, -1, -1};
    t->evaluate(v, Vec3f{0.1f, 0.2f, 0});
    EXPECT_NEAR(v.r, want.x, 1e-6f);
    EXPECT_NEAR(v.g, want.y, 1e-6f);
    EXPECT_NEAR(v.b, want.z, 1e-6f);
}

TEST(ShaderNodes, FiltersAndLeaves)
{
    // A texture with the alpha flag, from a node.
    class AlphaNode : public MShaderNode {
    public:
        Texture* buildTexture(ShaderBuildContext& ctx) override
        {
            struct WithAlpha final : Texture {
                uint32_t textureFlags() override { return TF_ALPHA; }
            };
            return ctx.make<WithAlpha>();
        }
    };
    Build b;
    Held<MExtractAlpha> same(new AlphaNode, 0.3f, 0.3f, 0.9f);
    EXPECT_FLOAT_EQ(constant(same->buildTexture(b.ctx)).x, 0.3f);
    Held<MExtractAlpha> range(new AlphaNode, 0.2f, 0.6f, 0.9f);
    EXPECT_NE(dynamic_cast<TextureFilterAlpha*>(range->buildTexture(b.ctx)), nullptr);
    Held<MExtractAlpha> none(new GreyNode, 0.2f, 0.6f, 0.9f);
    EXPECT_FLOAT_EQ(constant(none->buildTexture(b.ctx)).x, 0.9f);

    Held<MVisibilityFlags> hidden(new GreyNode, 2u | 8u);
    auto* v = dynamic_cast<SurfaceVisibilityFlags*>(hidden->buildSurface(b.ctx));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->unseenByGather);
    EXPECT_TRUE(v->unseenBySamples);
    EXPECT_TRUE(v->unseenByPhotons);
    EXPECT_FALSE(v->unseenByOthers);

    Held<MToneMapperReverse> reverse(new MToneMapperSingle(ToneMapperSettings{1, 2, 2}));
    EXPECT_NE(dynamic_cast<tm_reverse*>(reverse->buildToneMapper(b.ctx)), nullptr);
    EXPECT_FALSE(reverse->isNeutralToneMapper());

    Held<MWire> wire;
    EXPECT_NE(dynamic_cast<SurfaceWireFrame*>(wire->buildSurface(b.ctx)), nullptr);
    EXPECT_EQ(wire->shadingFlags(), 0x20000u);

    // A standard texture without image or vertex map: its colour for the
    // constant kind, the error texture (made directly, no fallback) otherwise.
    Held<MStandardTexture> solid;
    solid->mapping.kind = 1;
    auto* tc = dynamic_cast<t_color*>(solid->buildTexture(b.ctx));
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->colour.r, 0.8f);
    solid->mapping.kind = 0;
    EXPECT_NE(dynamic_cast<TextureError*>(solid->buildTexture(b.ctx)), nullptr);
    solid->hasImage = true;
    solid->mapping.kind = 3;
    EXPECT_NE(dynamic_cast<TextureError*>(solid->buildTexture(b.ctx)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);

    // A low-level node that finds no object answers the fallback of each kind.
    Build l;
    auto* owner = new MDummy;
    Held<MBypassLowLevel> low("missing", owner);
    EXPECT_EQ(owner->useCount(), 1);
    EXPECT_NE(dynamic_cast<TextureError*>(low->buildTexture(l.ctx)), nullptr);
    EXPECT_NE(dynamic_cast<b_total*>(low->buildBlend(l.ctx)), nullptr);
    EXPECT_NE(dynamic_cast<SurfaceColored*>(low->buildSurface(l.ctx)), nullptr);
    EXPECT_EQ(l.ctx.flags & SBC_FALLBACK, SBC_FALLBACK);
}

// The standard texture's record: reset restores the defaults and lets go of
// the counted tone mapper and sub-node, which the node otherwise keeps alive.
TEST(StandardTextureRecord, ResetRestoresDefaultsAndReleases)
{
    Held<MStandardTexture> t;
    Held<MDummy> tone;
    Held<MDummy> sub;
    t->setToneMapper(tone.node);
    t->setSubNode(sub.node);
    EXPECT_EQ(tone->useCount(), 2);
    EXPECT_EQ(sub->useCount(), 2);
    t->colour = Rgba{0.1f, 0.2f, 0.3f, 0.5f};
    t->imageFile = "wood.png";
    t->vertexColorMap = "paint";
    t->mapping.kind = 7;
    t->mapping.frame[0][1] = 3;
    t->mapping.origin[2] = 4;
    t->mapping.projection[0] = 2;
    t->mapping.vertexMap = "uv";
    t->mapping.flags = 1;
    t->filtered = 0;
    t->wrapU = 3;
    t->reset();
    EXPECT_EQ(tone->useCount(), 1);
    EXPECT_EQ(sub->useCount(), 1);
    EXPECT_EQ(t->toneMapper, nullptr);
    EXPECT_EQ(t->mapping.subNode, nullptr);
    EXPECT_EQ(t->colour.r, 0.8f);
    EXPECT_EQ(t->colour.a, 1.0f);
    EXPECT_TRUE(t->imageFile.empty());
    EXPECT_TRUE(t->vertexColorMap.empty());
    EXPECT_TRUE(t->mapping.vertexMap.empty());
    EXPECT_EQ(t->mapping.kind, 0);
    EXPECT_EQ(t->mapping.frame[0][1], 0.0f);
    EXPECT_EQ(t->mapping.frame[1][1], 1.0f);
    EXPECT_EQ(t->mapping.origin[2], 0.0f);
    EXPECT_EQ(t->mapping.projection[0], 0.0f);
    EXPECT_EQ(t->mapping.flags, 0);
    EXPECT_EQ(t->filtered, 1);
    EXPECT_EQ(t->wrapU, 1);
    EXPECT_EQ(t->wrapV, 1);

    // Set again and dropped with the node: the references go with it.
    {
        Held<MStandardTexture> other;
        other->setToneMapper(tone.node);
        other->setSubNode(sub.node);
        EXPECT_EQ(tone->useCount(), 2);
    }
    EXPECT_EQ(tone->useCount(), 1);
    EXPECT_EQ(sub->useCount(), 1);
}

// ---------------------------------------------------------------------------
// Low-level objects by name

namespace {

// A group's symbols as the script layer gives them: one object of each
// low-level kind under the name "low".
class LowLevelTable final : public GroupSymbolTable {
public:
    void* find(const char*) override { return nullptr; }
    void list(PGTextStream&, int32_t) override {}
    void* findLowLevel(const char* name, LowLevelKind kind) override
    {
        if (std::string(name) != "low") return nullptr;
        switch (kind) {
        case LowSurface: return surface;
        case LowTexture: return texture;
        case LowBlend: return blend;
        case LowMapping: return mapping;
        }
        return nullptr;
    }
    void *surface = nullptr, *texture = nullptr, *blend = nullptr, *mapping = nullptr;
};

}  // namespace

// The node stands for its group's object of each kind; a mesh of another
// group, another name or a group that is gone give the fallbacks.
TEST(ShaderNodes, LowLevelNodeIsItsGroupsObject)
{
    ObjectRef pointerRef;
    pointerRef.assignCounted(new ObjectHolderPointer("g", nullptr));
    auto* pointer = static_cast<ObjectHolderPointer*>(pointerRef.targetObject());
    auto group = std::make_unique<ObjectHolder>(pointer);
    ObjectHolder otherGroup;

    Build objects;
    auto* table = new LowLevelTable;
    table->texture = objects.ctx.make<t_color>(Rgba{0.25f, 0.5f, 0.75f, 1.0f});
    table->surface = objects.ctx.make<SurfaceColored>(static_cast<Texture*>(table->texture));
    table->blend = objects.ctx.make<b_total>();
    table->mapping = objects.ctx.make<m_sphere>();
    group->setSymbolTable(table);

    Held<MBypassLowLevel> low("low", pointer);
    Held<MBypassLowLevel> other("elsewhere", pointer);
    {
        Build b;
        EXPECT_EQ(b.ctx.compileTexture(low.node), table->texture);
        EXPECT_EQ(low->buildSurface(b.ctx), table->surface);
        EXPECT_EQ(b.ctx.compileBlend(low.node), table->blend);
        EXPECT_EQ(low->buildMapping(b.ctx), table->mapping);
        EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
        EXPECT_NE(dynamic_cast<TextureError*>(other->buildTexture(b.ctx)), nullptr);
        EXPECT_EQ(other->buildMapping(b.ctx), nullptr);
        EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, SBC_FALLBACK);
    }
    // The materials of a mesh in the group find it; those of another group's do not.
    OsBase mine, theirs;
    mine.group = group.get();
    theirs.group = &otherGroup;
    {
        Build b;
        b.ctx.meshHolder = &mine;
        EXPECT_EQ(low->buildTexture(b.ctx), table->texture);
        b.ctx.meshHolder = &theirs;
        EXPECT_NE(dynamic_cast<TextureError*>(low->buildTexture(b.ctx)), nullptr);
        EXPECT_NE(dynamic_cast<b_total*>(low->buildBlend(b.ctx)), table->blend);
    }
    // Once the group is gone its pointer finds nothing.
    group.reset();
    EXPECT_EQ(pointer->group, nullptr);
    Build b;
    EXPECT_NE(dynamic_cast<TextureError*>(low->buildTexture(b.ctx)), nullptr);
    EXPECT_NE(dynamic_cast<SurfaceColored*>(low->buildSurface(b.ctx)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, SBC_FALLBACK);
}

// A UV mapping named by the node: its UV map is prepared with the mesh that
// compiles it, with the triangle table when a bump reads it (build flag
// 0x40), and not at all for a mapping that reads no map.
TEST(ShaderNodes, LowLevelUvMappingRegistersItsMap)
{
    ObjectRef pointerRef;
    pointerRef.assignCounted(new ObjectHolderPointer("g", nullptr));
    auto* pointer = static_cast<ObjectHolderPointer*>(pointerRef.targetObject());
    auto group = std::make_unique<ObjectHolder>(pointer);
    auto* uv = new VmapNDim();
    ObjectRef uvRef;
    uvRef.assignCounted(uv);
    uv->resize(2, 3);
    const double corners[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (uint64_t i = 0; i < 3; ++i) uv->setValue(i, 0, corners[i]);
    Build objects;
    auto* table = new LowLevelTable;
    m_uv2* mapping = objects.ctx.make<m_uv2>(uv);
    ASSERT_NE(mapping, nullptr);
    uv->release();  // pool objects are never destroyed: uvRef stands for the mapping's use
    table->mapping = static_cast<Mapping*>(mapping);
    group->setSymbolTable(table);
    Held<MBypassLowLevel> low("low", pointer);

    for (uint32_t flags : {0u, 0x40u}) {
        SCOPED_TRACE(flags);
        InitableSet initables;
        Build b;
        b.ctx.initables = &initables;
        b.ctx.flags = int32_t(flags);
        EXPECT_EQ(low->buildMapping(b.ctx), static_cast<Mapping*>(mapping));
        ASSERT_EQ(initables.count(), 1u);
        ASSERT_EQ(initables.initAll(1), 1);
        EXPECT_EQ(uv->uvCount, flags ? 1u : 0u);
        initables.initAll(INIT_EXIT);
        uv->flushTemporary();
    }
    // A mapping without a map registers nothing.
    table->mapping = objects.ctx.make<m_sphere>();
    InitableSet initables;
    Build b;
    b.ctx.initables = &initables;
    EXPECT_EQ(low->buildMapping(b.ctx), table->mapping);
    EXPECT_EQ(initables.count(), 0u);
}

// ---------------------------------------------------------------------------
// Standard texture images

namespace {

// The image readers (the imageio module) for a test's duration.
struct ImageReaders {
    ImageReaders()
    {
        modules = engineModuleSet();
        std::memset(modules, 0, sizeof *modules);
        registerImageioModule();
        ready = modules->init(nullptr);
    }
    ~ImageReaders() { modules->release(); }
    ModuleSet* modules;
    bool ready = false;
};

// A 4 x 3 BMP with distinct pixels, written by ImageMagick.
std::string makeImage(testutil::ScratchDir& dir, const char* name)
{
    const std::string file = dir / name;
    const std::string make = "convert -size 4x3 xc:white -fill '#ff0000' -draw 'point 0,0' -fill '#00ff80' -draw "
                             "'point 3,2' -fill '#204060' -draw 'point 1,1' -fill '#c0a010' -draw 'point 2,0' BMP3:" +
                             file + " >/dev/null 2>&1";
    return std::system(make.c_str()) == 0 ? file : std::string();
}

// A planar standard texture over the image's 4 x 3 units.
void planar(MStandardTexture& t, uint8_t filtered)
{
    t.mapping.kind = 3;
    t.mapping.frame[0][0] = 0.25f;
    t.mapping.frame[1][1] = 1.0f / 3.0f;
    t.filtered = filtered;
}

// The texture's colours at the centres of the 12 pixels.
std::vector<Rgba> probe(Texture* t)
{
    std::vector<Rgba> out;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            Rgba c{-1, -1, -1, -1};
            if (t) t->evaluate(c, Vec3f{x + 0.5f, y + 0.5f, 0});
            out.push_back(c);
        }
    return out;
}

void expectSame(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].r, b[i].r) << i;
        EXPECT_EQ(a[i].g, b[i].g) << i;
        EXPECT_EQ(a[i].b, b[i].b) << i;
        EXPECT_EQ(a[i].a, b[i].a) << i;
    }
}

size_t distinctColours(const std::vector<Rgba>& v)
{
    std::set<std::tuple<float, float, float>> seen;
    for (const Rgba& c : v) seen.insert({c.r, c.g, c.b});
    return seen.size();
}

}  // namespace

// An image named by its file is the file from the shared bitmaps, loaded
// once, and reads as the same image given as a bitmap object does; a file
// that cannot be loaded gives the error texture and is noted for the report.
TEST(StandardTextureImage, FileNameReadsAsTheBitmapObject)
{
    ImageReaders readers;
    ASSERT_TRUE(readers.ready);
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("stdtex"));
    const std::string file = makeImage(dir, "t.bmp");
    ASSERT_FALSE(file.empty());
    BitmapHolder holder;
    Bitmap* loaded = loadImage(file.c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
    ASSERT_NE(loaded, nullptr);
    const ObjectRef symbol = holder.addSymbolBitmap(loaded, "b");

    for (uint8_t filtered : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(filtered));
        Held<MStandardTexture> byObject, byName;
        planar(*byObject.node, filtered);
        planar(*byName.node, filtered);
        byObject->image = symbol;
        byObject->hasImage = true;
        byName->imageFile = file;
        byName->hasImage = true;
        Build b;
        b.ctx.bitmaps = &holder;
        const std::vector<Rgba> want = probe(byObject->buildTexture(b.ctx));
        EXPECT_EQ(distinctColours(want), 5u);
        expectSame(probe(byName->buildTexture(b.ctx)), want);
        EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
        // The symbol's bitmap and the file's: one entry each, however often built.
        EXPECT_EQ(holder.entryCount(), 2u);
    }
    EXPECT_TRUE(holder.takeMissing().empty());

    const std::string missing = dir / "none.bmp";
    Held<MStandardTexture> lost;
    planar(*lost.node, 1);
    lost->imageFile = missing;
    lost->hasImage = true;
    Build b;
    b.ctx.bitmaps = &holder;
    EXPECT_NE(dynamic_cast<TextureError*>(lost->buildTexture(b.ctx)), nullptr);
    EXPECT_NE(dynamic_cast<TextureError*>(lost->buildTexture(b.ctx)), nullptr);
    EXPECT_FALSE(lost->hasAlpha(b.ctx));
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, SBC_FALLBACK);
    EXPECT_EQ(holder.takeMissing(), std::vector<std::string>{missing});  // once, however often asked
    EXPECT_TRUE(holder.takeMissing().empty());
    EXPECT_EQ(holder.entryCount(), 1u);  // no entry for the missing file
    // A build without shared bitmaps cannot read a file either.
    Held<MStandardTexture> unread;
    planar(*unread.node, 0);
    unread->imageFile = file;
    unread->hasImage = true;
    Build none;
    EXPECT_NE(dynamic_cast<TextureError*>(unread->buildTexture(none.ctx)), nullptr);
}

// A surface asks its texture whether the image has alpha (for its blend and
// its transparency) before the texture is built: the file is read once for
// all of them. The file is taken away after the first question: the later
// question and the build still find the image, and the holder has one entry.
TEST(StandardTextureImage, AlphaQuestionKeepsTheFileLoadedForTheBuild)
{
    ImageReaders readers;
    ASSERT_TRUE(readers.ready);
    for (bool withInitables : {false, true}) {
        SCOPED_TRACE(withInitables);
        testutil::ScratchDir dir;
        ASSERT_TRUE(dir.make("stdtex"));
        const std::string file = makeImage(dir, "t.bmp");
        ASSERT_FALSE(file.empty());
        BitmapHolder holder;
        Bitmap* loaded = loadImage(file.c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f);
        ASSERT_NE(loaded, nullptr);
        const ObjectRef symbol = holder.addSymbolBitmap(loaded, "b");
        Held<MStandardTexture> byObject, byName;
        planar(*byObject.node, 0);
        planar(*byName.node, 0);
        byObject->image = symbol;
        byObject->hasImage = true;
        byName->imageFile = file;
        byName->hasImage = true;
        InitableSet initables;
        Build b;
        b.ctx.bitmaps = &holder;
        if (withInitables) b.ctx.initables = &initables;
        const std::vector<Rgba> want = probe(byObject->buildTexture(b.ctx));

        EXPECT_FALSE(byName->hasAlpha(b.ctx));
        ASSERT_EQ(std::remove(file.c_str()), 0);
        EXPECT_FALSE(byName->hasAlpha(b.ctx));
        expectSame(probe(byName->buildTexture(b.ctx)), want);
        EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);
        EXPECT_TRUE(holder.takeMissing().empty());
        EXPECT_EQ(holder.entryCount(), 2u);
    }
}

// A built texture reads its image through a plain pointer: the image must
// live as long as the texture, after its symbol and the node have let it go.
TEST(StandardTextureImage, ImageOutlivesItsSymbol)
{
    ImageReaders readers;
    ASSERT_TRUE(readers.ready);
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("stdtex"));
    const std::string file = makeImage(dir, "t.bmp");
    ASSERT_FALSE(file.empty());
    BitmapHolder holder;

    for (bool withInitables : {false, true}) {
        SCOPED_TRACE(withInitables);
        InitableSet initables;
        Build b;
        b.ctx.bitmaps = &holder;
        if (withInitables) b.ctx.initables = &initables;
        Held<MStandardTexture> node;
        planar(*node.node, 0);

        // By object: the symbol's bitmap, then the symbol and the node drop it.
        ObjectRef symbol = holder.addSymbolBitmap(loadImage(file.c_str(), BitmapConvertRequest{0, 0, 0, 0}, 0.0f), "b");
        ASSERT_FALSE(symbol.empty());
        node->image = symbol;
        node->hasImage = true;
        Texture* byObject = node->buildTexture(b.ctx);
        const std::vector<Rgba> want = probe(byObject);
        ASSERT_EQ(distinctColours(want), 5u);
        symbol.release();
        node->image.release();

        // By name: the shared entry's last user is the build.
        node->imageFile = file;
        Texture* byName = node->buildTexture(b.ctx);
        node->imageFile.clear();
        node->hasImage = false;
        node->reset();
        expectSame(probe(byObject), want);
        expectSame(probe(byName), want);
    }
}
