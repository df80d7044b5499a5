// The engine surfaces that LightWave surface records turn into, checked as
// class trees, and the surfaces of a public object file.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwitems.h"
#include "animation/lightwave/lwo2loader.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwplugindata.h"
#include "animation/lightwave/lwsurface.h"
#include "animation/lightwave/oslwo2.h"
#include "core/idcolour.h"
#include "engine/script/scriptsymbol.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/environment/blends.h"
#include "shading/colour/tonemappers.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "shading/objects/objectsource.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/lwtextures.h"
#include "shading/textures/texture.h"
#include "tests/animation/lightwave/lwodumptext.h"
#include "tests/meshbuild.h"

namespace {

// Takes the object pointer only to answer "null". The name comes from the type_info passed in, so
// callers use typeid(*object) to get the dynamic class and pass typeid(void) for a null pointer,
// because typeid on a dereferenced null polymorphic pointer throws std::bad_typeid.
std::string className(const void* object, const std::type_info& type)
{
    if (!object) return "null";
    int status = 0;
    // Given a null buffer, __cxa_demangle returns memory from malloc, so the deleter has to be
    // std::free and not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      &std::free);
    // On failure status is non-zero and the pointer is null, so the mangled name stands in. The
    // returned std::string copies the characters before the unique_ptr frees them.
    return status == 0 ? name.get() : type.name();
}

// Prints the colour when the texture reports a constant one and its class name otherwise, so one
// place in a wanted dump can read "(0.5 0.5 0.5)" or "t_hybrid". A null texture reads "null". The
// %g format keeps six significant digits, so a float near 0.4 prints as 0.4.
std::string constant(Texture* t)
{
    Vec3f c;
    if (!t || !t->constantColor(c)) return className(t, t ? typeid(*t) : typeid(void));
    char b[64];
    std::snprintf(b, sizeof b, "(%g %g %g)", double(c.x), double(c.y), double(c.z));
    return b;
}

// One class name per node, children in brackets: hybrid entries with their
// weights, the coat of a layered hybrid after "|", wrappers around their inner.
std::string dump(Surface* s)
{
    if (!s) return "null";
    std::string out = className(s, typeid(*s));
    // The exponent is cut to an integer and the function goes on, unlike the hybrid branches
    // below. In "s_reflect_lw 64 0.3" the 64 is added here, and the 0.3 is the weight added by the
    // enclosing SurfaceHybrid.
    if (auto* r = dynamic_cast<s_reflect_lw*>(s)) out += " " + std::to_string(int(r->power));
    // The two specific hybrids are tried before SurfaceHybridBase and return at once, so a class
    // that matches more than one cast prints in its detailed form, with weights or coat.
    if (auto* h = dynamic_cast<SurfaceHybrid*>(s)) {
        out += "[";
        for (int i = 0; i < h->count; ++i) {
            char w[32];
            std::snprintf(w, sizeof w, " %g", double(h->entries[i].weight));
            out += (i ? ", " : "") + dump(h->entries[i].surface) + w;
        }
        return out + "]";
    }
    // The entries array holds the layers at 0 to layerCount - 1 and the coat at index layerCount.
    // With no layers the text is "[ | coat]", which is what the additive transparency case
    // expects.
    if (auto* h = dynamic_cast<s_red_diff_lumi_lw_hybrid*>(s)) {
        out += " " + constant(h->coatAmount) + "[";
        for (int i = 0; i < h->layerCount; ++i) out += (i ? ", " : "") + dump(h->entries[i].surface);
        return out + " | " + dump(h->entries[h->layerCount].surface) + "]";
    }
    if (auto* h = dynamic_cast<SurfaceHybridBase*>(s)) {
        out += "[";
        for (int i = 0; i < h->count; ++i) out += (i ? ", " : "") + dump(h->entrySurface(i));
        return out + "]";
    }
    // One buffer serves the three wrapper checks below; a later match would replace the text of an
    // earlier one. It stays empty for classes without details, and snprintf cuts longer text to
    // fit.
    char extra[96] = "";
    if (auto* e = dynamic_cast<SurfaceExtraBuffersData*>(s))
        std::snprintf(extra, sizeof extra, " #%d mode %d %g opt %u", int(e->bufferIdx), int(e->coverageMode),
                      double(e->constantCoverage), unsigned(e->options));
    if (auto* v = dynamic_cast<SurfaceVisibilityFlags*>(s))  // gather, samples, photons, others
        std::snprintf(extra, sizeof extra, " %d%d%d%d", int(v->unseenByGather), int(v->unseenBySamples),
                      int(v->unseenByPhotons), int(v->unseenByOthers));
    if (auto* b = dynamic_cast<SurfaceBumpMap*>(s)) {
        std::string by = className(b->bump, b->bump ? typeid(*b->bump) : typeid(void));
        // The three digits tell which inputs are set, in order: "110" means first and second are
        // there and third is null.
        if (auto* n = dynamic_cast<t_lw_bump_normal*>(b->bump)) {
            char inputs[64];
            std::snprintf(inputs, sizeof inputs, " %g %d%d%d", double(n->strength), n->first != nullptr,
                          n->second != nullptr, n->third != nullptr);
            by += inputs;
        }
        std::snprintf(extra, sizeof extra, " %g %s", double(b->strength), by.c_str());
    }
    out += extra;
    // The recursion prints the wrapper before its inner surface, so a dump read from left to right
    // goes from the outermost wrapper to the composed surface.
    if (auto* f = dynamic_cast<SurfaceFilter*>(s)) return out + "(" + dump(f->inner) + ")";
    return out;
}

// Holds a pool and a build context that points to it. The pool is declared first because members
// are destroyed in reverse order, so it outlives the context. Surfaces made through ctx must not
// be used after the Build is gone.
struct Build {
    MultiAllocator<char> pool{65536, 32, 8};
    ShaderBuildContext ctx{0, &pool, ShaderBuildSettings{}};
    // Builds the surface and returns only its text, dropping the base texture the builder hands
    // out. Tests that need the surface object itself call LwSurfaceBuilder directly.
    std::string of(const lwo2_surface& s, const LwSurfaceOptions& o = {})
    {
        Texture* base = nullptr;
        return dump(LwSurfaceBuilder(ctx, o).buildSurface(s, base));
    }
    // "@" in a wanted dump stands for the plain diffuse surface.
    std::string diffuseAlone()
    {
        // Specularity is set to 0 because it would add an s_reflect_lw entry and turn the result
        // into a hybrid. Diffuse at 1 and nothing else gives one bare surface, whose name can then
        // replace "@".
        lwo2_surface s;
        s.reset();
        s.diffuse.value = 1.0f;
        s.specularity.value = 0;
        return of(s);
    }
};

}  // namespace

TEST(LwSurfaceBuilder, ChannelsGiveTheirComponents)
{
    installShadingHooks();
    Build b;
    const std::string diffuse = b.diffuseAlone();
    // A bracket here would mean that the plain surface is already a hybrid or wrapped. Every "@"
    // in the table would then carry that extra structure into the wanted text, so the test stops.
    ASSERT_EQ(diffuse.find_first_of("[("), std::string::npos) << diffuse;  // the diffuse surface itself
    // Declared outside the case loop because a surface's layer list stores its address, so the
    // layer has to outlive each surface that refers to it.
    lwo2_blokdata layer;
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which is why the shared
        // layer is passed in as a parameter.
        void (*set)(lwo2_surface&, lwo2_blokdata*, LwSurfaceOptions&);
        std::string want;
    };
    const Case cases[] = {
        {"diffuse and specular", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions&) {
             // The channel values come back as entry weights: 0.3 on the reflecting entry and 0.8
             // on the diffuse one. A channel at 0 adds no entry, and a single full channel, as in
             // the double sided case, is returned without a hybrid.
             s.diffuse.value = 0.8f;
             s.specularity.value = 0.3f;
         }, "SurfaceHybrid[s_reflect_lw 64 0.3, @ 0.8]"},
        {"pure transmission", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions&) {
             s.transparency.value = 1.0f;
         }, "SurfaceZeroTransparent"},
        {"index just above one", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions&) {
             s.transparency.value = 1.0f;
             // An index of 1.0001 is already enough for glass. The case before leaves the index as
             // reset sets it and gets the plain transparent surface.
             s.refractionIndex.value = 1.0001f;
         }, "s_glass2"},
        {"blur above the threshold", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions&) {
             s.reflection.value = 1.0f;
             // This case and the next pin the comparison from both sides: 1.5 gains the
             // s_ph_direct_flag wrapper, while exactly 1.0 does not.
             s.reflectionBlur.value = 1.5f;
         }, "s_ph_direct_flag(s_astatreflect)"},
        {"blur at the threshold", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions&) {
             s.reflection.value = 1.0f;
             s.reflectionBlur.value = 1.0f;
         }, "s_astatreflect"},
        {"additive transparency", [](lwo2_surface& s, lwo2_blokdata* l, LwSurfaceOptions&) {
             // The layer makes the transparency textured, so the coat amount prints as t_hybrid
             // and not as a constant. The hybrid has no layers because diffuse and specularity are
             // 0, and the additive value 0.5 becomes the weight of the s_alpha_value entry.
             s.transparency.list.blocks.push_back(l);
             s.additiveTransparency.value = 0.5f;
         }, "SurfaceHybrid[s_red_diff_lumi_lw_hybrid t_hybrid[ | SurfaceZeroTransparent] 1, "
            "s_alpha_value(SurfaceZeroTransparent) 0.5]"},
        {"diffuse only override", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions& o) {
             s.diffuse.value = 0.8f;
             s.specularity.value = 0.3f;
             s.reflection.value = 0.5f;
             // With this bit the specularity of 0.3 and the reflection of 0.5 leave no trace: the
             // result is the bare diffuse surface with no hybrid around it.
             o.overrideFlags = 0x400;
         }, "@"},
        {"own override", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions& o) {
             s.specularity.value = 0.3f;
             o.overrideFlags = 0x4004;
         }, "SurfaceColored"},
        {"dissolve", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions& o) {
             s.diffuse.value = 1.0f;
             // The dissolve of 0.3 becomes the coat amount of a layered hybrid, with the normal
             // surface as its layer and a transparent surface as its coat. The whole is wrapped
             // once more in s_photontransparent2.
             o.dissolve = 0.3f;
         }, "s_photontransparent2(s_red_diff_lumi_lw_hybrid (0.3 0.3 0.3)[@ | "
            "s_sh_node_disabler(SurfaceZeroTransparent)])"},
        {"double sided", [](lwo2_surface& s, lwo2_blokdata*, LwSurfaceOptions&) {
             s.diffuse.value = 1.0f;
             s.sidedness = 3;
         }, "s_dside[@, @]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lwo2_surface s;
        // After reset the diffuse channel is not 0, as the plug-in data test relies on, so diffuse
        // and specularity are cleared here. Each case then gets only the components it asks for,
        // and set must run after this.
        s.reset();
        s.specularity.value = 0;
        s.diffuse.value = 0;
        LwSurfaceOptions o;
        c.set(s, &layer, o);
        std::string want = c.want;
        // Replaces one "@" per round and stops when find returns npos. It ends only because the
        // inserted class name contains no "@" itself.
        for (size_t at; (at = want.find('@')) != std::string::npos;) want.replace(at, 1, diffuse);
        EXPECT_EQ(b.of(s, o), want);
    }
}

TEST(LwSurfaceBuilder, PublicTransparentObjectThroughItsNode)
{
    installShadingHooks();
    lwodump::attachFileSystem();
    Lwo2Loader loader(nullptr, nullptr);
    // The test reads a sample model of the Assimp library from this path, so it depends on that
    // file being installed. loadFile must answer 1 before surfaceInfo is read.
    ASSERT_EQ(loader.loadFile("/usr/share/assimp/models/LWO/LWO2/transparency.lwo", -1), 1);
    ASSERT_FALSE(loader.surfaceInfo->surfaces.empty());
    const lwo2_surface* s = loader.surfaceInfo->surfaces[0];
    auto* node = new MLWSurface(loader.surfaceInfo, s, LwSurfaceOptions{});
    ObjectRef hold;
    hold.assignCounted(node);
    Build b;
    Surface* surface = node->buildSurface(b.ctx);
    Texture* base = nullptr;
    node->queryTexture(b.ctx, base, 0);
    // Both colours are compared as text, because the two textures are separate objects and a
    // pointer comparison would fail even for equal colours.
    EXPECT_EQ(constant(base), constant(b.ctx.colorTexture(s->color.x, s->color.y, s->color.z)));
    // Double sided: both sides the specular-over-transparency hybrid, whose
    // half-transparent coat lets the diffuse and translucent layers through.
    const std::string side =
        "SurfaceHybrid[s_reflect_lw 256 1, s_red_diff_lumi_lw_hybrid (0.5 0.5 0.5)[SurfaceDiffuseShaded, "
        "SurfaceColorFilter(SurfaceSideFlip(SurfaceDiffuseShaded)) | SurfaceZeroTransparent] 1]";
    EXPECT_EQ(dump(surface), "s_dside[" + side + ", " + side + "]");
    // The -1 shows whether luminosityRecord wrote anything: the first element can only equal 0
    // below if the call has set it.
    float luminous[2] = {-1, -1};
    node->luminosityRecord(luminous);
    EXPECT_EQ(luminous[0], 0.0f);
    EXPECT_EQ(node->sideFlags(), MShaderNode::SideTwoSided);
}

namespace {

// A blend as its class, its side or flags and constant texture, wrappers
// around their inner blend.
std::string dumpBlend(Blend* b)
{
    if (!b) return "null";
    std::string out = className(b, typeid(*b));
    char extra[96] = "";
    if (auto* s = dynamic_cast<b_sstotal*>(b)) std::snprintf(extra, sizeof extra, " %d", int(s->side));
    // The check for b_sssuperficial follows this one and writes to the same buffer, so a blend
    // matching both casts would keep the text that includes the side.
    if (auto* s = dynamic_cast<b_superficial*>(b))
        std::snprintf(extra, sizeof extra, " 0x%x %s", unsigned(s->flags), constant(s->texture).c_str());
    if (auto* s = dynamic_cast<b_sssuperficial*>(b))
        std::snprintf(extra, sizeof extra, " 0x%x %s side %d", unsigned(s->flags), constant(s->texture).c_str(),
                      int(s->side));
    // Returns early with the inner blend in brackets, so a wanted text shows whether the dissolve
    // wraps the blend or was folded into its texture.
    if (auto* d = dynamic_cast<b_dissolve*>(b)) {
        std::snprintf(extra, sizeof extra, " %g", double(d->dissolve));
        return out + extra + "(" + dumpBlend(d->inner) + ")";
    }
    return out + extra;
}

}  // namespace

TEST(LwSurfaceBuilder, BlendsFollowTransparencyDissolveAndSides)
{
    installShadingHooks();
    struct Case {
        const char* what;
        void (*set)(lwo2_surface&, LwSurfaceOptions&);
        const char* want;
    };
    const Case cases[] = {
        {"object without transmission", [](lwo2_surface&, LwSurfaceOptions& o) { o.objectFlags = 0; }, "Blend"},
        {"clear surface", [](lwo2_surface& s, LwSurfaceOptions&) { s.transparency.value = 1.0f; }, "Blend"},
        {"opaque", [](lwo2_surface&, LwSurfaceOptions&) {}, "b_sstotal 1"},
        {"opaque, the sub-surface mode is the back side", [](lwo2_surface&, LwSurfaceOptions& o) { o.bitFlags = 2; },
         "b_sstotal 1"},
        {"opaque, the mode equals the byte", [](lwo2_surface&, LwSurfaceOptions& o) { o.backsidePureTransmission = 0; },
         "b_total"},
        {"opaque double sided", [](lwo2_surface& s, LwSurfaceOptions&) { s.sidedness = 3; }, "b_total"},
        {"plain blend override", [](lwo2_surface& s, LwSurfaceOptions& o) {
             s.transparency.value = 0.5f;
             // With this bit the transparency of 0.5 is ignored and no texture appears. Here
             // bitFlags 2 does change the side, to -1, while the opaque case with the same bit
             // keeps side 1.
             o.overrideFlags = 0x1;
             o.bitFlags = 2;
         }, "b_sstotal -1"},
        {"filtered transparency folds", [](lwo2_surface& s, LwSurfaceOptions&) {
             s.transparency.value = 0.5f;
             // The filter is folded into the transparency per channel as 0.5 x (1 - 0.2 x (1 -
             // colour)). For the red surface (1, 0, 0) that gives 0.5 for red and 0.5 x 0.8 = 0.4
             // for green and blue.
             s.colorFilter.value = 0.2f;
         }, "b_sssuperficial 0x0 (0.5 0.4 0.4) side 1"},
        {"refracting", [](lwo2_surface& s, LwSurfaceOptions& o) {
             s.transparency.value = 0.5f;
             // The index of 1.5 shows up as flag 0x400. Setting backsidePureTransmission to 0 in
             // the same case selects the blend without a side, as it turns b_sstotal into b_total
             // for an opaque surface.
             s.refractionIndex.value = 1.5f;
             o.backsidePureTransmission = 0;
         }, "b_superficial 0x400 (0.5 0.5 0.5)"},
        {"dissolve into the texture", [](lwo2_surface& s, LwSurfaceOptions& o) {
             s.transparency.value = 0.5f;
             o.dissolve = 0.25f;
             // With bit 0x40 the dissolve takes its share of what the transparency leaves: 0.5 +
             // 0.25 x (1 - 0.5) = 0.625. No b_dissolve is made then.
             o.bitFlags = 0x40;
         }, "b_sssuperficial 0x0 (0.625 0.625 0.625) side 1"},
        {"dissolve into an opaque texture", [](lwo2_surface&, LwSurfaceOptions& o) {
             // The same fold starting from transparency 0 gives 0 + 0.25 x 1 = 0.25. The opaque
             // blend class gives way to b_sssuperficial, because there is now a texture to hold.
             o.dissolve = 0.25f;
             o.bitFlags = 0x40;
         }, "b_sssuperficial 0x0 (0.25 0.25 0.25) side 1"},
        {"dissolve around the blend", [](lwo2_surface& s, LwSurfaceOptions& o) {
             s.transparency.value = 0.5f;
             // Without bit 0x40 the texture stays at 0.5 and the dissolve goes into a wrapper
             // around the blend.
             o.dissolve = 0.25f;
         }, "b_dissolve 0.25(b_sssuperficial 0x0 (0.5 0.5 0.5) side 1)"},
        {"dissolve around an opaque blend", [](lwo2_surface&, LwSurfaceOptions& o) { o.dissolve = 0.25f; },
         "b_dissolve 0.25(b_sstotal 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build b;
        lwo2_surface s;
        s.reset();
        // The channels differ so that a colour filter gives different results in red and in the
        // other two; a grey surface would hide a mistake in the per-channel fold.
        s.color = Vec3f{1, 0, 0};
        s.transparency.value = 0;
        s.refractionIndex.value = 1.0f;
        LwSurfaceOptions o;
        // Given to every case before set runs, because an object without this bit gets the plain
        // "Blend" whatever its surface says, as the first case shows by clearing it.
        o.objectFlags = 0x2;
        c.set(s, o);
        Texture* base = nullptr;
        EXPECT_EQ(dumpBlend(LwSurfaceBuilder(b.ctx, o).buildBlend(s, base)), c.want);
    }
}

TEST(LwSurfaceBuilder, ClipMapListsJoinInALogicOr)
{
    installShadingHooks();
    Build b;
    lwo2_surface s;
    s.reset();
    LwSurfaceBuilder builder(b.ctx, LwSurfaceOptions{});
    // No layers at all means a null texture and not an empty combination, so callers have to test
    // for null. Both arguments may be null.
    EXPECT_EQ(builder.clipMapTexture(nullptr, &s), nullptr);
    EXPECT_EQ(builder.clipMapTexture(nullptr, nullptr), nullptr);
    lwo2_blokdata procedural;
    procedural.layerKind = lwo2_blokdata::kindProcedural;
    s.clipMapBlocks.blocks.push_back(&procedural);
    Texture* one = builder.clipMapTexture(nullptr, &s);
    ASSERT_NE(one, nullptr);
    // A single layer is returned as its own texture; the logic-or is made only from two layers on.
    EXPECT_EQ(dynamic_cast<TextureLogicOr*>(one), nullptr);
    // The same layer goes into the surface's second list and still counts again: layers are joined
    // by position, not checked for duplicates, so the count below is 2.
    s.clipMapBlocks2.blocks.push_back(&procedural);
    auto* both = dynamic_cast<TextureLogicOr*>(builder.clipMapTexture(nullptr, &s));
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->count, 2);
    EXPECT_EQ(both->threshold, 0.5f);
    // The item's own clip maps come first.
    Lwo2TextureData item;
    item.blocks.emplace_back();
    // The item's one layer is entered in sorted as a pointer to its block. It joins the surface's
    // two layers, giving a count of 3.
    item.sorted.push_back(&item.blocks.back());
    auto* three = dynamic_cast<TextureLogicOr*>(builder.clipMapTexture(&item, &s));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->count, 3);
    EXPECT_EQ(LwSurfaceBuilder::clipMapUvFlag(&item), 0u);
    // Projection 5 on the item's layer turns the flag from 0 to 2. The layer is changed in place,
    // and the next call sees it through the same item.
    item.blocks.back().projection = 5;
    EXPECT_EQ(LwSurfaceBuilder::clipMapUvFlag(&item), 2u);
    EXPECT_EQ(LwSurfaceBuilder::clipMapUvFlag(nullptr), 0u);
}

TEST(LwSurfaceBuilder, TintFoldsConstantsAndKeepsAlpha)
{
    Build b;
    LwSurfaceBuilder builder(b.ctx, LwSurfaceOptions{});
    Texture* a = b.ctx.make<t_color>(Rgba{1, 0, 0.5f, 0.25f});
    Texture* t = builder.tintTexture(a, b.ctx.greyTexture(0.2f));
    Rgba c;
    ASSERT_NE(t, nullptr);
    t->evaluate(c, Vec3f{0, 0, 0});
    // Each channel becomes 1 - 0.2 x (1 - c): 1 stays 1, 0 becomes 0.8 and 0.5 becomes 0.9. Alpha
    // is taken from the first texture unchanged, so it is still 0.25.
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.8f);
    EXPECT_FLOAT_EQ(c.b, 0.9f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    // A texture that varies is combined at the hit.
    TextureLogicOr varying(nullptr, 0);
    EXPECT_NE(dynamic_cast<TextureFilterTextureMultiplyAndAddNegative*>(builder.tintTexture(&varying, a)), nullptr);
}

namespace {

// The symbols of one script surface under one name.
class OneSurface final : public GroupSymbolTable {
public:
    explicit OneSurface(const char* n) : name(n) {}
    // Answers with the address of core for the one matching name and null for any other, which is
    // how the builder tells a scripted surface from one it must convert. The result is untyped, so
    // it has to point at the sl_surface itself.
    void* find(const char* n) override { return name == n ? &core : nullptr; }
    void list(PGTextStream&, int32_t) override {}
    std::string name;
    sl_surface core;
};

}  // namespace

TEST(LwSurfaceBuilder, AScriptSurfaceOfTheSameNameIsUsedUnchanged)
{
    installShadingHooks();
    Build b;
    ObjectHolder group;
    auto* symbols = new OneSurface("Glass");
    group.setSymbolTable(symbols);
    Surface* scripted = b.ctx.make<SurfaceZeroTransparent>();
    symbols->core.setObject(scripted);
    lwo2_surface s;
    s.reset();
    s.diffuse.value = 1.0f;
    s.sidedness = 3;  // would wrap anything the conversion made
    LwSurfaceOptions o;
    o.group = &group;
    Texture* base = nullptr;
    s.name.assign("Glass");
    // Compares pointers, not dumps: the scripted surface must come back as the same object,
    // without the two-sided wrapper that sidedness 3 would add.
    EXPECT_EQ(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base), scripted);
    // A symbol of that name without a surface gives none; other names convert.
    symbols->core.setObject(nullptr);
    EXPECT_EQ(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base), nullptr);
    s.name.assign("Wood");
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    // "Wood" is not in the symbol table, so the normal conversion runs and wraps the result for
    // both sides.
    EXPECT_EQ(dump(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base)).rfind("s_dside[", 0), 0u);
}

// The node keeps its base colour between builds, but only while the pool that
// holds it keeps its contents: after the pool is emptied, and in a new pool
// made where a freed one stood (as a rebuilt group's may be), the colour is
// made again in the pool at hand. A kept pointer would read freed memory.
TEST(LwSurfaceBuilder, NodeBuildsItsBaseColourAgainForEveryPoolContents)
{
    installShadingHooks();
    lwodump::attachFileSystem();
    Lwo2Loader loader(nullptr, nullptr);
    ASSERT_EQ(loader.loadFile("/usr/share/assimp/models/LWO/LWO2/transparency.lwo", -1), 1);
    ASSERT_FALSE(loader.surfaceInfo->surfaces.empty());
    const lwo2_surface* s = loader.surfaceInfo->surfaces[0];
    auto* node = new MLWSurface(loader.surfaceInfo, s, LwSurfaceOptions{});
    ObjectRef hold;
    hold.assignCounted(node);
    char want[64];
    std::snprintf(want, sizeof want, "(%g %g %g)", double(s->color.x), double(s->color.y), double(s->color.z));
    // Raw storage aligned for the pool, so that placement new puts both pools at the same address.
    // A node that recognised its pool by address alone would take the second for the first.
    alignas(MultiAllocator<char>) unsigned char storage[sizeof(MultiAllocator<char>)];
    for (int pool = 0; pool < 2; ++pool) {
        auto* p = new (storage) MultiAllocator<char>(65536, 32, 8);
        {
            // The inner block ends the context's life before the pool it points to is destroyed by
            // hand below.
            ShaderBuildContext ctx{0, p, ShaderBuildSettings{}};
            for (int contents = 0; contents < 2; ++contents) {
                Texture* base = nullptr;
                node->queryTexture(ctx, base, 0);
                // A pool that is new or was just cleared holds something only if this call
                // allocated in it. A colour kept from earlier contents would leave the count at 0.
                EXPECT_GT(p->count(), 0u) << pool << "," << contents;
                EXPECT_EQ(constant(base), want) << pool << "," << contents;
                // Asked again with the contents unchanged: the same texture.
                Texture* again = nullptr;
                node->queryTexture(ctx, again, 0);
                EXPECT_EQ(again, base);
                // Ends the life of base and again. The next round must not compare with them, so
                // it checks the colour against the text made from the record.
                p->clear();
            }
        }
        // Placement new has no matching delete, so the destructor is called directly. It must run
        // before the next round builds another pool in the same storage.
        p->~MultiAllocator<char>();
    }
}

// The wrappers that finish a surface, one case per step and their order
// around the composed surface: the extra buffers (ids and alpha), the rays
// the object hides from, the sides, caustics and the bump.
TEST(LwSurfaceBuilder, FinishingWrappers)
{
    installShadingHooks();
    Build b;
    const std::string diffuse = b.diffuseAlone();
    // The options blocks below are built with the address of this store, so it is declared before
    // them and outlives them.
    SurfaceExtHolder store;
    SurfaceOptionsData plainOptions(&store);
    SurfaceOptionsData edges(&store);
    edges.edgeDetector.value = 3;
    SurfaceOptionsData manyEdges(&store);
    // A value of 20 is above the highest buffer index and comes out as 15, while the 3 set above
    // passes through unchanged.
    manyEdges.edgeDetector.value = 20;
    SurfaceOptionsData noCaustics(&store);
    noCaustics.reflectCaustics.value = 0;
    lwo2_blokdata procedural;  // a black layer without a host
    procedural.init(nullptr);
    procedural.layerKind = lwo2_blokdata::kindProcedural;
    struct Case {
        const char* what;
        // Unlike the function pointers in the tables above, std::function accepts lambdas with
        // captures, so the cases can refer to the shared options blocks and the layer.
        std::function<void(lwo2_surface&, LwSurfaceOptions&)> set;
        std::string want;
    };
    const Case cases[] = {
        // Extra buffers: asked for by the configuration's bits, the
        // surface's buffer index, or (bit 0x100) the object's alpha mode.
        {"nothing asks for the buffers", [&](lwo2_surface& s, LwSurfaceOptions& o) {
             // Options are attached but their buffer index is not set, and the object's alpha mode
             // is given without bit 0x100, so neither brings in the wrapper.
             s.surfaceOptions = &plainOptions;
             o.objectAlphaMode = 2;
         }, "@"},
        {"id bits, opacity alpha", [](lwo2_surface&, LwSurfaceOptions& o) { o.bitFlags = 0x20; },
         "SurfaceExtraBuffersData #0 mode 0 0 opt 0(@)"},
        {"buffer index of the options", [&](lwo2_surface& s, LwSurfaceOptions&) { s.surfaceOptions = &edges; },
         "SurfaceExtraBuffersData #3 mode 0 0 opt 0(@)"},
        {"buffer index clamped", [&](lwo2_surface& s, LwSurfaceOptions&) { s.surfaceOptions = &manyEdges; },
         "SurfaceExtraBuffersData #15 mode 0 0 opt 0(@)"},
        {"constant alpha", [](lwo2_surface& s, LwSurfaceOptions& o) {
             // Bit 0x80 asks for the buffers as 0x20 does. Alpha mode 1 then carries the surface's
             // own value of 0.25 into the constant coverage.
             o.bitFlags = 0x80;
             s.alphaMode = 1;
             s.alphaValue = 0.25f;
         }, "SurfaceExtraBuffersData #0 mode 1 0.25 opt 0(@)"},
        {"shadow density alpha", [](lwo2_surface& s, LwSurfaceOptions& o) {
             o.bitFlags = 0x20;
             // Mode 3 is the one in this table that also sets the options word, to 1; the other
             // modes leave it at 0.
             s.alphaMode = 3;
         }, "SurfaceExtraBuffersData #0 mode 3 0 opt 1(@)"},
        {"alpha unaffected by the surface", [](lwo2_surface& s, LwSurfaceOptions& o) {
             o.bitFlags = 0x20;
             // The surface's numbering is not the wrapper's: alpha mode 0 becomes coverage mode 2,
             // and the default after reset becomes mode 0.
             s.alphaMode = 0;
         }, "SurfaceExtraBuffersData #0 mode 2 0 opt 0(@)"},
        {"object alpha constant 0", [](lwo2_surface& s, LwSurfaceOptions& o) {
             o.bitFlags = 0x100;
             // The object's mode replaces the surface's when bit 0x100 is set. Object mode 2 gives
             // a constant coverage of 0, and object mode 1 in the next case gives mode 2 even
             // though the surface asks for 4.
             o.objectAlphaMode = 2;
             s.alphaMode = 1;
         }, "SurfaceExtraBuffersData #0 mode 1 0 opt 0(@)"},
        {"object alpha unaffected", [](lwo2_surface& s, LwSurfaceOptions& o) {
             o.bitFlags = 0x100;
             o.objectAlphaMode = 1;
             s.alphaMode = 4;
         }, "SurfaceExtraBuffersData #0 mode 2 0 opt 0(@)"},
        {"object alpha mode needs bit 0x100", [](lwo2_surface& s, LwSurfaceOptions& o) {
             o.objectAlphaMode = 1;
             s.alphaMode = 1;
         }, "@"},
        // Visibility from the object flag word: gather, samples, photons, other rays.
        {"unseen by the camera", [](lwo2_surface&, LwSurfaceOptions& o) { o.objectFlags = 0x20000; },
         "SurfaceVisibilityFlags 0100(@)"},
        {"unseen by rays", [](lwo2_surface&, LwSurfaceOptions& o) { o.objectFlags = 0x10000 | 0x2; },
         "SurfaceVisibilityFlags 0001(@)"},
        {"unseen by photons", [](lwo2_surface&, LwSurfaceOptions& o) { o.objectFlags = 0x100; },
         "SurfaceVisibilityFlags 0010(@)"},
        {"unseen by radiosity", [](lwo2_surface&, LwSurfaceOptions& o) { o.objectFlags = 0x40000; },
         "SurfaceVisibilityFlags 1010(@)"},
        {"shadow options alone hide nothing", [](lwo2_surface&, LwSurfaceOptions& o) { o.objectFlags = 0x7; }, "@"},
        // Caustics and bump.
        {"caustics off", [&](lwo2_surface& s, LwSurfaceOptions&) { s.surfaceOptions = &noCaustics; },
         "SurfaceCausticsCauseDisable(@)"},
        {"bump value without layers", [](lwo2_surface& s, LwSurfaceOptions&) { s.bump.value = 1.0f; }, "@"},
        {"bump layer", [&](lwo2_surface& s, LwSurfaceOptions&) {
             // The strength is -3 x the bump value, so 0.5 gives -1.5. The case before shows that
             // a value alone, without a layer, makes no bump wrapper.
             s.bump.value = 0.5f;
             s.bump.list.blocks.push_back(&procedural);
         }, "SurfaceBumpMap -1.5 t_hybrid(@)"},
        {"host bump list", [&](lwo2_surface& s, LwSurfaceOptions&) {
             // A host list alone is used with a fixed strength of -1; the bump value of 0.5 does
             // not scale it.
             s.bump.value = 0.5f;
             s.hostBlocks1.blocks.push_back(&procedural);
         }, "SurfaceBumpMap -1 t_hybrid(@)"},
        {"host front bump list", [&](lwo2_surface& s, LwSurfaceOptions&) {
             // The front list goes through t_lw_bump_normal as its third input, even when it is
             // the only list, hence "001". The outer strength is then -1 and the inner one -3.
             s.hostBlocks2.blocks.push_back(&procedural);
         }, "SurfaceBumpMap -1 t_lw_bump_normal -3 001(@)"},
        {"bump layer and host list", [&](lwo2_surface& s, LwSurfaceOptions&) {
             // Two sources cannot share one strength, so t_lw_bump_normal combines them: the
             // surface's layer as first and the host list as second, "110". Its strength of -3 is
             // -3 x the bump value 1, and the wrapper around it stays at -1.
             s.bump.value = 1.0f;
             s.bump.list.blocks.push_back(&procedural);
             s.hostBlocks1.blocks.push_back(&procedural);
         }, "SurfaceBumpMap -1 t_lw_bump_normal -3 110(@)"},
        // Every step at once, in its order.
        {"all in order", [&](lwo2_surface& s, LwSurfaceOptions& o) {
             // Buffers and visibility go around each side separately, inside s_dside, with the
             // buffers innermost. Caustics and then the bump wrap the pair once. Moving a step
             // changes which sides it reaches.
             o.bitFlags = 0x20;
             o.objectFlags = 0x20000;
             s.sidedness = 3;
             s.surfaceOptions = &noCaustics;
             s.bump.value = 1.0f;
             s.bump.list.blocks.push_back(&procedural);
         }, "SurfaceBumpMap -3 t_hybrid(SurfaceCausticsCauseDisable(s_dside["
            "SurfaceVisibilityFlags 0100(SurfaceExtraBuffersData #0 mode 0 0 opt 0(@)), "
            "SurfaceVisibilityFlags 0100(SurfaceExtraBuffersData #0 mode 0 0 opt 0(@))]))"},
        // The override paths finish with the buffers, the coloured one with
        // the visibility too (unless it came from bit 0x8).
        {"own override", [](lwo2_surface&, LwSurfaceOptions& o) {
             o.overrideFlags = 0x4004;
             o.objectFlags = 0x20000;
             o.bitFlags = 0x20;
         }, "SurfaceVisibilityFlags 0100(SurfaceExtraBuffersData #0 mode 0 0 opt 0(SurfaceColored))"},
        {"coloured override without visibility", [](lwo2_surface&, LwSurfaceOptions& o) {
             o.overrideFlags = 0x8;
             o.objectFlags = 0x20000;
         }, "SurfaceColored"},
        {"diffuse only override", [&](lwo2_surface& s, LwSurfaceOptions& o) {
             // This path takes the buffers but skips the other steps: the object flag for the
             // camera and the bump layer are both set here, and neither shows in the result.
             o.overrideFlags = 0x400;
             o.objectFlags = 0x20000;
             o.bitFlags = 0x20;
             s.bump.list.blocks.push_back(&procedural);
         }, "SurfaceExtraBuffersData #0 mode 0 0 opt 0(@)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lwo2_surface s;
        s.reset();
        s.specularity.value = 0;
        // With diffuse at 1 and specularity at 0 the composed surface is the plain one, so
        // whatever surrounds "@" was added by the finishing steps.
        s.diffuse.value = 1.0f;
        LwSurfaceOptions o;
        c.set(s, o);
        std::string want = c.want;
        for (size_t at; (at = want.find('@')) != std::string::npos;) want.replace(at, 1, diffuse);
        EXPECT_EQ(b.of(s, o), want);
    }
}

// "lw meshesOptions, unseenByRaysAffectsGi": an object unseen by rays is
// hidden from gathering and photons too while the switch is on (its
// default); one unseen by the camera is hidden from photons while the switch
// after it is (1, which no option changes).
TEST(LwSurfaceBuilder, UnseenByRaysHidesFromGlobalIlluminationWhileTheSwitchIsOn)
{
    installShadingHooks();
    Build b;
    const std::string diffuse = b.diffuseAlone();
    struct Case {
        uint32_t itemFlags;
        uint8_t affectsGi, cameraSwitch;
        uint32_t flags;
        const char* visibility;  // gather, samples, photons, others
    };
    // The first row adds 0x40000 to 0x10000, giving 0x50000; its digits are those of both flags
    // together, 1010 and 0001, so 1011. The third row adds 0x100 to 0x20000, and 0100 with 0010
    // gives 0110. Flags 0x7 pass through and make no wrapper.
    const Case cases[] = {
        {0x10000, 1, 1, 0x50000, "1011"},
        {0x10000, 0, 1, 0x10000, "0001"},
        {0x20000, 1, 1, 0x20100, "0110"},
        {0x20000, 1, 0, 0x20000, "0100"},
        {0x7, 1, 1, 0x7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemFlags);
        oslwo_config config;
        config.unseenByRaysAffectsGi = c.affectsGi;
        config.flagUpdate = c.cameraSwitch;
        LwSurfaceOptions o;
        // The switches act only in this step, which rewrites the flag word. The builder sees just
        // the result, so the flags and the visibility wrapper are checked separately.
        o.objectFlags = lwSurfaceObjectFlags(c.itemFlags, config);
        EXPECT_EQ(o.objectFlags, c.flags);
        lwo2_surface s;
        s.reset();
        s.specularity.value = 0;
        s.diffuse.value = 1.0f;
        EXPECT_EQ(b.of(s, o), c.visibility ? "SurfaceVisibilityFlags " + std::string(c.visibility) + "(" + diffuse + ")"
                                           : diffuse);
    }
}

// Bit flag 0x20: the extra buffers name the surface (by its name under its
// object's) and the object (by its name); other bits leave both black.
TEST(LwSurfaceBuilder, IdColoursNameTheSurfaceAndItsObject)
{
    installShadingHooks();
    Build b;
    auto ids = [&](const char* surface, const char* object, uint32_t bits) {
        lwo2_surface s;
        s.reset();
        s.name.assign(surface);
        LwSurfaceOptions o;
        o.bitFlags = bits;
        o.objectId = idOfName(object);
        Texture* base = nullptr;
        auto* e = dynamic_cast<SurfaceExtraBuffersData*>(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda returns one. On failure the pair of -1 colours differs from the black that the
        // last checks look for.
        EXPECT_NE(e, nullptr) << surface << " " << object;
        return e ? std::make_pair(e->colour1, e->colour2) : std::make_pair(Vec3f{-1, -1, -1}, Vec3f{-1, -1, -1});
    };
    const auto red = ids("Red", "lw:10000000", 0x20), blue = ids("Blue", "lw:10000000", 0x20);
    // The surface's id is its name hashed on from the object's id, which is why "Red" differs
    // between two objects, while the object's own colour is the same for all its surfaces.
    EXPECT_EQ(red.first, idColour(idOfName("Red", idOfName("lw:10000000"))));
    EXPECT_EQ(red.second, idColour(idOfName("lw:10000000")));
    EXPECT_NE(red.first, blue.first);
    EXPECT_EQ(red.second, blue.second);
    // The same surface name in another object is another surface.
    const auto otherRed = ids("Red", "lw:10000001", 0x20);
    EXPECT_NE(otherRed.first, red.first);
    EXPECT_NE(otherRed.second, red.second);
    EXPECT_EQ(ids("Red", "lw:10000000", 0x20), red);  // built again: the same colours
    // Bit 0x80 still brings in the wrapper, so there is something to inspect, but only 0x20 fills
    // in the two colours.
    const auto unnamed = ids("Red", "lw:10000000", 0x80);
    EXPECT_EQ(unnamed.first, (Vec3f{0, 0, 0}));
    EXPECT_EQ(unnamed.second, (Vec3f{0, 0, 0}));
}

// The surface options choose the diffuse model of their own surface only.
TEST(LwSurfaceBuilder, SurfaceOptionsChooseTheDiffuseModelOfTheirSurface)
{
    installShadingHooks();
    Build b;
    SurfaceExtHolder store;
    SurfaceOptionsData caustics(&store);
    // The block's controlDiffuse switch is set together with receiveCaustics, the setting that
    // selects the caustics class.
    caustics.controlDiffuse.value = 1;
    caustics.receiveCaustics.value = 1;
    lwo2_surface s;
    s.reset();
    s.specularity.value = 0;
    s.diffuse.value = 1.0f;
    s.surfaceOptions = &caustics;
    EXPECT_EQ(b.of(s), "SurfaceDiffuseShadedCaustics");
    s.surfaceOptions = nullptr;
    // Built again in the same context: a model left behind in the shared settings by the first
    // build would show up here as the caustics class.
    EXPECT_EQ(b.of(s), "SurfaceDiffuseShaded");
    EXPECT_EQ(b.ctx.settings.diffuse.model, 0);
}

namespace {

// GI models that remember the settings of every diffuse surface they make.
class RecordingGiModels final : public GiDiffuseModels {
public:
    // Copies the settings it is given, since the reference need not outlive the call, and returns
    // the same black surface each time. The method is const, so both the record and the surface
    // have to be mutable.
    Surface* createDiffuse(MultiAllocator<char>&, Texture*, const DiffuseSettings& settings, uint32_t,
                           std::string*) const override
    {
        seen.push_back(settings);
        return &surface;
    }
    mutable std::vector<DiffuseSettings> seen;
    mutable s_black surface;
};

}  // namespace

// "Control FG rays" of the surface options: the surface's final gathering
// (its diffuse and translucent parts) takes the block's rays, {Min, the
// larger of Max and Min, Threshold squared}; other surfaces keep the scene's.
TEST(LwSurfaceBuilder, SurfaceOptionsGiveTheirSurfaceItsOwnGatherRays)
{
    installShadingHooks();
    Build b;
    RecordingGiModels models;
    // With model 40000 the build asks this object for its diffuse surfaces, so the settings that
    // reach each of them can be read back afterwards.
    b.ctx.settings.diffuse.giModels = &models;
    b.ctx.settings.diffuse.model = 40000;
    SurfaceExtHolder store;
    SurfaceOptionsData rays(&store);
    rays.controlFg.value = 1;
    rays.fgMin.value = 300;
    rays.fgMax.value = 120;
    rays.fgThreshold.value = 0.5;
    SurfaceOptionsData off(&store);
    off.fgMin.value = 300;  // without "Control FG rays" the values stay unread
    lwo2_surface s;
    s.reset();
    s.specularity.value = 0;
    s.diffuse.value = 1.0f;
    s.translucency.value = 0.5f;
    s.surfaceOptions = &rays;
    // The text is not needed; the build is run for the calls it makes into models.
    b.of(s);
    ASSERT_EQ(models.seen.size(), 2u);  // diffuse and translucency
    for (const DiffuseSettings& d : models.seen) {
        EXPECT_EQ(d.model, 40000);
        EXPECT_TRUE(d.ownGatherRays);
        // The minimum of 300 is above the given maximum of 120, so the maximum is raised to 300.
        // The threshold of 0.5 arrives squared as 0.25, which a float holds exactly.
        EXPECT_EQ(d.gatherRays.minimum, 300);
        EXPECT_EQ(d.gatherRays.maximum, 300);
        EXPECT_EQ(d.gatherRays.threshold, 0.25f);
    }
    // The cast gives both list elements the same pointer type; with a bare nullptr the type of the
    // list could not be deduced. Options with the switch off must behave like no options at all.
    for (const SurfaceOptionsData* o : {&off, static_cast<SurfaceOptionsData*>(nullptr)}) {
        models.seen.clear();
        s.surfaceOptions = o;
        b.of(s);
        ASSERT_EQ(models.seen.size(), 2u);
        EXPECT_FALSE(models.seen[0].ownGatherRays);
    }
    EXPECT_FALSE(b.ctx.settings.diffuse.ownGatherRays);  // the build's own settings stay
}

// A bump image on a LightWave surface of a mesh tilts the shading normal once
// the group has prepared what its materials registered (the image's slope
// companion is made then). The image rises along x by 1/8 per pixel (grey
// v = x / 8): the companion holds the slope of (r + g) / 3, 2/3 x 1/8, along
// the planar projection's u tangent (+x), and the bump strength is -3 x the
// bump value 1, so the normal (0, 0, 1) becomes (-1/4, 0, 1), normalised.
// The same surface without the bump layer keeps the normal.
TEST(LwSurfaceBuilder, BumpImageTiltsTheNormalOfItsMesh)
{
    installShadingHooks();
    constexpr int kWidth = 8;
    auto* info = new Lwo2SurfaceInfo();
    ObjectRef infoRef;
    infoRef.assignCounted(info);
    // A float bitmap keeps the steps of 1/8 exact. Rounding to whole levels would disturb the
    // slope that the tolerance of 1e-5 checks.
    Bitmap* ramp = new BitmapFloatRGBA();
    ramp->setSize(kWidth, kWidth);
    for (int y = 0; y < kWidth; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float v = float(x) / kWidth;
            ramp->setPixelRGBA(x, y, rgba{v, v, v, 1.0f});
        }
    // Slot 1 has to agree with the layer's imageIndex below, and the options' images must name the
    // same info object for the layer to find its picture.
    info->clipImages[1].assignCounted(ramp);
    lwo2_blokdata layer;
    layer.init(nullptr);
    layer.layerKind = lwo2_blokdata::kindImage;
    layer.imageIndex = 1;
    layer.coordinateSystem = 1;  // world coordinates
    layer.axis = 2;              // planar along z: u runs along +x
    layer.widthWrap = layer.heightWrap = 1;

    for (bool bumped : {true, false}) {
        SCOPED_TRACE(bumped ? "bumped" : "plain");
        lwo2_surface s;
        s.reset();
        s.color = Vec3f{0.5f, 0.5f, 0.5f};
        s.specularity.value = 0;
        if (bumped) s.bump.list.blocks.push_back(&layer);
        LwSurfaceOptions o;
        o.images = info;
        ObjectHolder group;
        testutil::TestMesh m;
        testutil::setPoints(*m, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        testutil::addPolygon(*m, {0, 1, 2, 3}, 0);
        m->flushDynamicPolygons();
        // The node is given the address of s, which is declared earlier in the loop body and so
        // outlives the node's reference.
        auto* node = new MLWSurface(info, &s, o);
        ObjectRef nodeRef;
        nodeRef.assignCounted(node);
        // The material must be on the tag before attach, because the surface records read below
        // are there as soon as attach returns.
        m->tags()->at(0)->setMaterial(node);
        auto* mesh = new OsMesh();
        ObjectRef src;
        src.assignCounted(mesh);
        ASSERT_TRUE(mesh->attach(group, *m, MeshPlacement{}));
        ASSERT_EQ(mesh->surfaceRecords.size(), 1u);
        Surface* surface = mesh->surfaceRecords[0].surface;
        if (bumped) {
            EXPECT_EQ(dump(surface).rfind("SurfaceBumpMap -3 TextureBitmap(", 0), 0u) << dump(surface);
            // The image waits in the group's set for the render's preparation.
            EXPECT_GE(group.initables.count(), 1u);
        }
        // Must come before prepareHit: the slope companion does not exist until the group has run
        // its preparation. The surface pointer taken above stays in use across this call.
        ASSERT_EQ(group.raytraceInit(GROUP_INIT_OTHERS), 1);

        TraceState ts;
        ts.init(0, 0);
        RayContextD hit{};
        hit.rc.initBare(&ts);
        hit.rc.point = Vec3f{0.05f, 0.1f, 0};  // u = 0.55, away from the wrap seam
        // All three normals start along +z, so a change in workingNormal after prepareHit comes
        // from the surface alone.
        hit.rc.geometricNormal = hit.rc.shadingNormal = hit.rc.workingNormal = Vec3f{0, 0, 1};
        surface->prepareHit(hit.rc, nullptr, nullptr);
        const Vec3f n = hit.rc.workingNormal;
        // The vector (-1/4, 0, 1) has the length sqrt(1/16 + 1) = sqrt(1.0625), so x is about
        // -0.2425. The z check below follows from unit length: about 0.9701 when bumped and 1 when
        // plain.
        const float tilt = bumped ? -0.25f / std::sqrt(1.0625f) : 0.0f;
        EXPECT_NEAR(n.x, tilt, 1e-5f);
        EXPECT_NEAR(n.y, 0.0f, 1e-5f);
        EXPECT_NEAR(n.z, std::sqrt(1.0f - tilt * tilt), 1e-5f);
        group.clear();
    }
}

// The plug-in data of a surface wraps its lit components: the photon
// multiplier (diffuse pair) the diffuse and translucent surfaces, the GI
// desaturation those and the luminous one; neutral data adds nothing.
TEST(LwSurfaceBuilder, PluginDataWrapsTheLitComponents)
{
    installShadingHooks();
    SurfaceExtHolder store;
    XSurfacePhotonMultiplier neutralPhotons(&store);
    neutralPhotons.luminosityNumber.value = 3;  // not the diffuse pair
    XSurfacePhotonMultiplier photons(&store);
    photons.diffuseNumber.value = 2;
    GIDesaturateData neutralGi(&store);
    GIDesaturateData gi(&store);
    gi.desaturate.value = 0.5;
    struct Case {
        const char* what;
        std::function<void(lwo2_surface&)> set;
        const char* want;
    };
    const Case cases[] = {
        {"neutral data", [&](lwo2_surface& s) {
             s.photonMultiplier = &neutralPhotons;
             s.giDesaturate = &neutralGi;
         }, "SurfaceDiffuseShaded"},
        {"photons", [&](lwo2_surface& s) { s.photonMultiplier = &photons; },
         "SurfacePhotonMultiplier(SurfaceDiffuseShaded)"},
        {"photons, then desaturation", [&](lwo2_surface& s) {
             // The nesting shows the order: the multiplier goes on first, directly around the lit
             // surface, and the desaturation goes around that.
             s.photonMultiplier = &photons;
             s.giDesaturate = &gi;
         }, "SurfaceGiDesaturate(SurfacePhotonMultiplier(SurfaceDiffuseShaded))"},
        {"translucent inside the side flip", [&](lwo2_surface& s) {
             // The plug-in wrapper sits directly on the translucent part's diffuse surface. The
             // side flip and the colour filter are added afterwards, outside it.
             s.diffuse.value = 0;
             s.translucency.value = 0.5f;
             s.giDesaturate = &gi;
         }, "SurfaceColorFilter(SurfaceSideFlip(SurfaceGiDesaturate(SurfaceDiffuseShaded)))"},
        {"luminous: desaturation only", [&](lwo2_surface& s) {
             s.diffuse.value = 0;
             s.luminosity.value = 1.0f;
             // The multiplier is attached here as well, but the luminous component takes no notice
             // of it; only the desaturation appears.
             s.photonMultiplier = &photons;
             s.giDesaturate = &gi;
         }, "SurfaceGiDesaturate(SurfaceColored)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build b;
        lwo2_surface s;
        s.reset();
        // Diffuse is left as reset sets it, which gives the plain diffuse surface for the cases
        // that do not change it.
        s.specularity.value = 0;
        c.set(s);
        EXPECT_EQ(b.of(s), c.want);
    }
    // Without the range switch the limit is the largest float, with it the level.
    Build b;
    lwo2_surface s;
    s.reset();
    s.specularity.value = 0;
    s.giDesaturate = &gi;
    Texture* base = nullptr;
    auto* open = dynamic_cast<SurfaceGiDesaturate*>(LwSurfaceBuilder(b.ctx, {}).buildSurface(s, base));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->limit, std::numeric_limits<float>::max());
    EXPECT_EQ(open->desaturation, 0.5f);
    // The same data block is changed between two builds, so the second result also shows that the
    // values are read when the surface is built.
    gi.limitRange.value = 1;
    gi.level.value = 0.75;
    base = nullptr;
    auto* limited = dynamic_cast<SurfaceGiDesaturate*>(LwSurfaceBuilder(b.ctx, {}).buildSurface(s, base));
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(limited->limit, 0.75f);
}

// Blurred reflection and refraction sample as the configuration's blur
// sampling says (not the render's global ray sampling), or as the surface
// options do when they control the blur (the maximum never below the
// minimum, the threshold squared).
TEST(LwSurfaceBuilder, SurfaceOptionsControlTheBlurSampling)
{
    installShadingHooks();
    SurfaceExtHolder store;
    SurfaceOptionsData blur(&store);
    blur.controlBlur.value = 1;
    blur.blurMin.value = 40;
    blur.blurMax.value = 20;
    blur.blurThreshold.value = 0.5;
    for (bool controlled : {false, true}) {
        SCOPED_TRACE(controlled);
        Build b;
        // These values differ from both wanted sets, so a build that used the global ray sampling
        // by mistake would fail in either round.
        b.ctx.settings.raySampling = AdaptiveSampleSettings{7, 7, 0.5f};
        LwSurfaceOptions o;
        o.blurMinSamples = 3;
        o.blurMaxSamples = 9;
        o.blurVariance = 0.125f;
        // When controlled, the minimum of 40 lifts the maximum from 20 to 40 and the threshold of
        // 0.5 is squared to 0.25. Otherwise the three values of the options arrive as they are.
        const AdaptiveSampleSettings want = controlled ? AdaptiveSampleSettings{40, 40, 0.25f}
                                                       : AdaptiveSampleSettings{3, 9, 0.125f};
        lwo2_surface s;
        s.reset();
        s.diffuse.value = 0;
        s.specularity.value = 0;
        s.reflection.value = 1.0f;
        // A blur of 0.5 is below the threshold that adds s_ph_direct_flag, so the result is the
        // reflecting surface itself and the direct cast works.
        s.reflectionBlur.value = 0.5f;
        if (controlled) s.surfaceOptions = &blur;
        Texture* base = nullptr;
        auto* reflect = dynamic_cast<s_astatreflect*>(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base));
        ASSERT_NE(reflect, nullptr);
        EXPECT_EQ(reflect->sampling.minimum, want.minimum);
        EXPECT_EQ(reflect->sampling.maximum, want.maximum);
        EXPECT_EQ(reflect->sampling.threshold, want.threshold);

        s.reflection.value = 0;
        s.transparency.value = 1.0f;
        s.refractionIndex.value = 1.5f;
        s.transparencyBlur.value = 0.5f;
        o.blurDoubleSide = 1;  // the blurred glass alone
        base = nullptr;
        auto* refract = dynamic_cast<s_blur2*>(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base));
        // The text after the assertion is evaluated only on failure, so the extra build is not
        // part of a passing run.
        ASSERT_NE(refract, nullptr) << dump(LwSurfaceBuilder(b.ctx, o).buildSurface(s, base));
        EXPECT_EQ(refract->sampling.minimum, want.minimum);
        EXPECT_EQ(refract->sampling.maximum, want.maximum);
        EXPECT_EQ(refract->sampling.threshold, want.threshold);
    }
}

// The scene's texture tone mapper, held by the object source, converts the
// base colour of its surfaces and the textures of its standard texture nodes;
// a node that is no tone mapper changes nothing.
TEST(LwSurfaceBuilder, SourceTextureToneMapperConvertsItsTextures)
{
    ObjectRef sourceRef;
    auto* source = new OsLwo2();
    sourceRef.assignCounted(source);
    ObjectRef gammaRef, dummyRef;
    auto* gamma = new MToneMapperSingle(ToneMapperSettings{1, 2, 2});
    gammaRef.assignCounted(gamma);
    dummyRef.assignCounted(new MDummy());

    MultiAllocator<char> scratch(65536, 256);
    float want[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    buildToneMapper(gamma->settings, scratch)->inverseRgba(want);
    // Guards the test itself: if the mapper left 0.25 unchanged, the checks at the end would pass
    // without any conversion.
    ASSERT_NE(want[1], 0.25f);

    lwo2_surface s;
    s.reset();
    s.color = Vec3f{0.5f, 0.25f, 1.0f};
    LwSurfaceOptions o;
    o.source = source;
    // Each call uses a new Build, so no texture made under an earlier tone mapper is reused. The
    // colour is returned by value because the texture is in a pool that ends with the lambda. The
    // -1 start shows when no constant colour was read.
    auto base = [&]() {
        Build b;
        b.ctx.meshHolder = source;
        Vec3f c{-1, -1, -1};
        Texture* t = LwSurfaceBuilder(b.ctx, o).baseColorTexture(s, 0);
        EXPECT_TRUE(t && t->constantColor(c));
        return c;
    };
    auto standard = [&]() {
        Build b;
        // The texture node has no options to carry the source, so the build context is its only
        // way to the tone mapper.
        b.ctx.meshHolder = source;
        ObjectRef nodeRef;
        auto* node = new MStandardTexture();
        nodeRef.assignCounted(node);
        node->mapping.kind = 1;
        node->colour = Rgba{0.5f, 0.25f, 1.0f, 1.0f};
        Vec3f c{-1, -1, -1};
        Texture* t = node->buildTexture(b.ctx);
        EXPECT_TRUE(t && t->constantColor(c));
        return c;
    };
    // The null entry stands for a source without a mapper, the other for one holding a node of
    // another kind. Both must leave 0.25 as it is.
    const ObjectRef* notToneMappers[] = {nullptr, &dummyRef};
    for (const ObjectRef* tone : notToneMappers) {
        source->textureTone.release();
        if (tone) source->textureTone.assign(*tone);
        EXPECT_EQ(source->textureToneMapper(), nullptr);
        // Green is enough here, because the assertion above has shown that this channel changes
        // when a mapper is applied.
        EXPECT_FLOAT_EQ(base().y, 0.25f);
        EXPECT_FLOAT_EQ(standard().y, 0.25f);
    }
    source->textureTone.assign(gammaRef);
    EXPECT_EQ(source->textureToneMapper(), gamma);
    for (const Vec3f& c : {base(), standard()}) {
        EXPECT_FLOAT_EQ(c.x, want[0]);
        EXPECT_FLOAT_EQ(c.y, want[1]);
        EXPECT_FLOAT_EQ(c.z, want[2]);
    }
}
