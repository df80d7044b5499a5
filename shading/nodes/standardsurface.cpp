// The standard surface node.
#include "shading/nodes/standardsurface.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "shading/environment/blends.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"

namespace {

// A null texture counts as not constant, so callers may pass in the result of an absent or failed
// build without testing it first.
bool constantOf(Texture* t, Vec3f& c) { return t && t->constantColor(c); }

// The comparison is exact. A null or varying texture is not black, so code that skips work on
// black goes on when there is no texture.
bool constantBlack(Texture* t)
{
    Vec3f c;
    return constantOf(t, c) && c.x == 0.0f && c.y == 0.0f && c.z == 0.0f;
}

// v is written only on success: a constant (0.5, 0.5, 0.5) gives 0.5, while (0.5, 0.5, 0.4), a
// varying texture or null leaves it untouched.
bool constantGrey(Texture* t, float& v)
{
    Vec3f c;
    if (!constantOf(t, c) || c.x != c.y || c.y != c.z)
        return false;
    v = c.x;
    return true;
}

}  // namespace

MStandardSurface::MStandardSurface()
{
    // The child array and its count are set before reset(), which goes through setChild for every
    // slot.
    children = inputs;
    childCount = C_COUNT;
    reset();
}

// The extra node sits outside the inputs array, so its reference has to be dropped separately.
MStandardSurface::~MStandardSurface() { setExtraNode(nullptr); }

void MStandardSurface::setExtraNode(MShaderNode* node)
{
    // Retaining the new node before releasing the old one keeps a node alive when it is set over
    // itself: a count of 1 goes to 2 and back to 1.
    if (node)
        node->retain();
    MShaderNode* old = extraNode;
    extraNode = node;
    if (old)
        releaseCounted(old);
}

void MStandardSurface::check(ChangeQuery& query)
{
    // Bit 0x10 of the query's state asks about emission alone. The luminosity input is then
    // checked by itself, with a date and a result of its own; otherwise the full check of the base
    // class runs.
    if (!(query.state & 0x10)) {
        MShaderNode::check(query);
        return;
    }
    // A changed set of children makes the remembered date worthless; the lowest possible date
    // makes it older than any other.
    if (emissionGeneration != childGeneration) {
        emissionGeneration = childGeneration;
        emissionCheckedDate = INT64_MIN;
    }
    checkChildren(query, C_LUMINOSITY, 1, emissionCheckedDate, emissionUnchanged);
}

void MStandardSurface::reset()
{
    setExtraNode(nullptr);
    for (int i = 0; i < C_COUNT; ++i)
        setChild(i, nullptr);
    name.clear();
    // A parameter not set below stays 0, so a fresh node has no specular, reflection or emission
    // layer.
    std::fill(params, params + P_COUNT, 0.0);
    params[P_DIFFUSE_FRONT] = double(0.8f);
    params[P_IOR] = 1.0;
    params[P_BUMP] = 1.0;
    for (int i = 0; i < 4; ++i)
        params[P_COLOR + i] = 1.0;
    // Negative means "keep the build's own GI model"; 0 cannot serve for that because it already
    // selects a model.
    params[P_GI_MODE] = -1.0;
    params[P_GLOSSINESS] = double(0.4f);
    // 15 is 1 + 2 + 4 + 8: front diffuse, back diffuse, specular and reflection all lie under the
    // transparency (see buildSurface).
    params[P_UNDER_TRANSPARENCY] = 15.0;
}

uint32_t MStandardSurface::shadingFlags()
{
    // The cast goes through int32_t because converting a negative double straight to an unsigned
    // type is undefined.
    uint32_t f = uint32_t(int32_t(params[P_SURFACE_FLAGS]));
    for (MShaderNode* c : inputs)
        if (c)
            f |= c->shadingFlags();
    // Bit 0x10000 depends on this node's own luminosity alone, so one passed up by an input is
    // cleared before it is decided anew.
    f &= ~uint32_t(0x10000);
    if (params[P_LUMINOSITY] > 0.0)
        f |= 0x10000;
    return f;
}

// Any of the six low side bits, a transparency or a back diffuse makes the material two-sided. The
// layer builders then read the single bits to see which layers stay open on both sides.
uint32_t MStandardSurface::sideFlags()
{
    uint32_t s = uint32_t(int32_t(params[P_SIDES]));
    if ((s & 0x3f) || params[P_TRANSPARENCY] > 0.0 || params[P_DIFFUSE_BACK] > 0.0)
        s |= SideTwoSided;
    return s;
}

int32_t MStandardSurface::parameterCode() { return int32_t(params[P_PARAMETER_CODE]); }

// Reports the luminosity parameter as it stands; a texture on the luminosity input is not counted
// in.
void MStandardSurface::emissionInfo(EmitterInfo& out)
{
    out = EmitterInfo{float(params[P_LUMINOSITY]), int32_t(params[P_PARAMETER_CODE])};
}

// out is left untouched when no colour texture is asked for or there is none, so the caller must
// initialise it.
void MStandardSurface::queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t flags)
{
    if ((flags & 0x2) && inputs[C_COLOR])
        out = ctx.compileTexture(inputs[C_COLOR]);
}

float MStandardSurface::share() const { return float(std::clamp(params[P_FRESNEL_SHARE], 0.0, 1.0)); }

// ---------------------------------------------------------------------------
// Colour and transparency

Texture* MStandardSurface::colorTexture(ShaderBuildContext& ctx)
{
    // The result is cached per node, so buildSurface and buildBlend can share one texture. A null
    // entry counts as a miss and is built again.
    if (void* hit = ctx.cached(this, SBK_COLOR_TEXTURE))
        return static_cast<Texture*>(hit);
    Texture* child = nullptr;
    // With SBC_COLOR_TEXTURE already on, the input is left out and the result comes from the flat
    // or wire colour alone.
    if (!(ctx.flags & SBC_COLOR_TEXTURE) && !ctx.renderFlag(0x1002) && inputs[C_COLOR]) {
        bool asColour = params[P_COLOR_FLAG_AMOUNT] > 0.0 || ctx.renderFlag(0x4008);
        ShaderBuildContext::FlagGuard g(ctx, asColour ? uint32_t(SBC_COLOR_TEXTURE) : 0u,
                                        asColour ? 0u : uint32_t(SBC_COLOR_TEXTURE));
        child = ctx.compileTexture(inputs[C_COLOR]);
    }
    Vec3f c{float(params[P_COLOR]), float(params[P_COLOR + 1]), float(params[P_COLOR + 2])};
    if (ctx.renderFlag(0x4))
        c = ctx.settings.overrideColour;
    // A colour of exactly (1, 1, 1) would change nothing as a factor, so the input then passes
    // through unwrapped; with no input either, a white texture stands in.
    Texture* result = child;
    if (ctx.renderFlag(0x1000)) {
        const Vec3f& wc = ctx.settings.wireColour;
        Texture* wire = ctx.make<t_uv_wire>(Rgba{wc.x, wc.y, wc.z, 1}, Rgba{c.x, c.y, c.z, 1}, ctx.settings.wireWidth,
                                            ctx.settings.wireFade);
        result = ctx.combine(child, wire);
    } else if (c.x != 1.0f || c.y != 1.0f || c.z != 1.0f)
        result = ctx.combine(child, ctx.colorTexture(c.x, c.y, c.z));
    else if (!child)
        result = ctx.make<t_color>(Rgba{1, 1, 1, 1});
    ctx.cacheResult(this, SBK_COLOR_TEXTURE, result);
    return result;
}

// Splits transparency into a texture T and a number t. Example without a colour input:
// transparency 0.6 with a constant grey map of 0.5 gives t = 0.3 and opacity b = 0.7; a colour
// alpha of 0.9 then gives t = 1 - 0.9 * 0.7 = 0.37.
MStandardSurface::Transparency MStandardSurface::transparencyOf(ShaderBuildContext& ctx, Texture* C)
{
    float t = float(params[P_TRANSPARENCY]);
    Texture* map = nullptr;
    if (MShaderNode* tn = inputs[C_TRANSPARENCY]) {
        // The trial build only finds out whether the map is a constant grey, which folds into t.
        // Nothing of it is kept: a varying map is compiled again in the real context.
        std::unique_ptr<ShaderBuildContext> scratch(ShaderBuildContext::deriveFrom(ctx));
        Texture* trial = tn->buildTexture(*scratch);
        float v;
        if (constantGrey(trial, v))
            t *= v;
        else if (trial)
            map = ctx.compileTexture(tn);
    }
    float b = std::max(0.0f, 1.0f - t);
    bool h = false;
    float d = 1.0f;
    // The alpha parameter counts only when there is no colour input; otherwise the input's own
    // alpha decides.
    if (inputs[C_COLOR])
        h = inputs[C_COLOR]->hasAlpha(ctx);
    else
        d = float(params[P_COLOR + 3]);
    Texture* T = ctx.make<t_color>(Rgba{1, 1, 1, 1});
    if (h || d < 1.0f) {
        if (h) {
            // The alpha filter takes t into the texture, so t becomes 1 afterwards; left as it
            // was, it would be applied twice.
            T = ctx.make<TextureFilterAlphaWithTransparency>(C, T, 1.0f, 0.0f, t);
            t = 1.0f;
        } else {
            t = std::max(0.0f, 1.0f - d * b);
        }
    }
    // A varying transparency map acts on T as a factor of its own.
    if (map)
        T = ctx.combine(T, map);
    // A black T lets nothing through. Setting t to 0 makes the callers take their opaque path.
    if (constantBlack(T))
        t = 0.0f;
    return Transparency{T, t};
}

// ---------------------------------------------------------------------------
// Blend

Blend* MStandardSurface::buildBlend(ShaderBuildContext& ctx)
{
    // The blend takes its amount from the same transparencyOf() as transparencyLayer(), which
    // keeps coverage and surface in step; change the two together.
    if (ctx.renderFlag(0x1))
        return ctx.make<b_total>();
    Texture* C = colorTexture(ctx);
    Transparency tr = transparencyOf(ctx, C);
    float s = share();
    double transparency = params[P_TRANSPARENCY];
    // F follows the raw parameters, not tr.t: a surface that is transparent only through its
    // colour's alpha gets neither 0x400 nor 0x1000.
    uint32_t F = 0;
    if (transparency != 0.0)
        F = params[P_IOR] != 1.0 ? 0x400 : 0x1000;
    if (params[P_REFLECTION] != 0.0)
        F |= 0x800;
    Blend* result;
    // This test comes before the opaque one, so flag 0x4000 wins even at t = 0. The same flag adds
    // the photon wrapper in outerWrappers().
    if (shadingFlags() & 0x4000) {
        result = ctx.make<Blend>();
    } else if (tr.t == 0.0f) {
        result = ctx.make<b_total>();
    } else if (s != 0.0f) {
        Blend* fresnel = ctx.make<b_fresnel>(F, float(-(transparency * s)), float(transparency), float(params[P_IOR]));
        Blend* superficial = ctx.make<b_superficial>(F, tr.T, int8_t(1));
        result = fresnel && superficial ? ctx.make<b_hybrid>(fresnel, superficial) : nullptr;
    } else {
        Texture* R = tr.T ? ctx.scalarFilter(tr.T, tr.t) : ctx.greyTexture(tr.t);
        result = ctx.make<b_superficial>(F, R, int8_t(1));
    }
    if (result && sidesOpen(ctx) && (sideFlags() & 0x20))
        result = ctx.make<b_dside>(result, result);
    return result;
}

// ---------------------------------------------------------------------------
// Layers

void MStandardSurface::LayerList::add(Surface* s, float w, float sh)
{
    // Ten is also the size of the entry arrays in transparencyLayer() and hybrid(), so raise them
    // together. A layer past the limit is dropped silently; buildSurface() reaches seven at most.
    if (!s || s->isBlack() || count >= 10)
        return;
    entries[count++] = Layer{s, w, sh};
}

// Unlike add(), this lets a black surface in, because it still takes up its weight in the mix.
void MStandardSurface::LayerList::addCovering(Surface* s, float w, float sh)
{
    if (!s || count >= 10)
        return;
    entries[count++] = Layer{s, w, sh};
}

// Starts from the build's settings and replaces just what the node sets: a GI mode of 0 or more, a
// level above 0, a colour whose mean is above 0.
DiffuseSettings MStandardSurface::diffuseSettings(const ShaderBuildContext& ctx) const
{
    DiffuseSettings d = ctx.settings.diffuse;
    if (params[P_GI_MODE] >= 0.0)
        d.model = int32_t(params[P_GI_MODE]);
    if (params[P_GI_LEVEL] > 0.0)
        d.occlusionDistance = float(params[P_GI_LEVEL]);
    Vec3f gc{float(params[P_GI_COLOR]), float(params[P_GI_COLOR + 1]), float(params[P_GI_COLOR + 2])};
    if ((gc.x + gc.y + gc.z) / 3.0f > 0.0f)
        d.occlusionColour = gc;
    return d;
}

AdaptiveSampleSettings MStandardSurface::blurSettings(const ShaderBuildContext& ctx) const
{
    AdaptiveSampleSettings s = ctx.fgSettings();
    if (params[P_BLUR_MAX] > 0.0) {
        int32_t mn = int32_t(params[P_BLUR_MIN]);
        float thr = float(params[P_BLUR_THRESHOLD]);
        // The maximum is raised to the minimum if it lies below, and the threshold is stored
        // squared: min 8, max 4, threshold 0.1 gives {8, 8, 0.01}.
        s = AdaptiveSampleSettings{mn, std::max(int32_t(params[P_BLUR_MAX]), mn), thr * thr};
    }
    return s;
}

Surface* MStandardSurface::diffuseLayer(ShaderBuildContext& ctx, Texture* C, bool back, float& w)
{
    // w is written before any return, since buildSurface() reads it even when no layer comes back.
    w = float(params[back ? P_DIFFUSE_BACK : P_DIFFUSE_FRONT]);
    if (w == 0.0f || !ctx.pool)
        return nullptr;
    uint32_t S = shadingFlags(), D = sideFlags();
    // A layer marked "alone" ignores the material colour, so a black colour does not remove it.
    bool alone = (S & (back ? 0x100000u : 0x80000u)) != 0;
    if (!alone && constantBlack(C))
        return nullptr;
    Texture* diffuse = nullptr;
    if (MShaderNode* dn = inputs[C_DIFFUSE]) {
        std::unique_ptr<ShaderBuildContext> scratch(ShaderBuildContext::deriveFrom(ctx));
        float v;
        // A constant grey map goes into the weight instead of a texture: 0.8 with a map of 0.5
        // becomes 0.4.
        if (constantGrey(dn->buildTexture(*scratch), v))
            w *= v;
        else
            diffuse = ctx.compileTexture(dn);
    }
    Texture* t = alone ? diffuse : ctx.combine(diffuse, C);
    // With "alone" and a constant map, t is null, which does not count as black; a weight folded
    // down to 0 therefore needs its own test.
    if (constantBlack(t) || (alone && w == 0.0f))
        return nullptr;
    DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
    std::string error;
    Surface* s = creator.createDiffuse(t, diffuseSettings(ctx), &error);
    if (!s)
        return nullptr;
    if (!back && params[P_DIFFUSE_ROUGHNESS] > 0.0)
        s = ctx.make<SurfaceRetroDiffuse>(s, float(std::min(params[P_DIFFUSE_ROUGHNESS], 1.0)));
    if (!s)
        return nullptr;
    if (back)
        s = ctx.make<SurfaceSideFlip>(s);
    // Side bits 1, 2, 4 and 8 belong to front diffuse, back diffuse, specular and reflection. On a
    // two-sided material a layer without its bit gets s_sside_dark: with P_SIDES = 1 the front
    // diffuse stays as it is, while specular and reflection are wrapped.
    uint32_t k = back ? 2 : 1;
    if (s && !(D & k) && (D & SideTwoSided) && sidesOpen(ctx))
        s = ctx.make<s_sside_dark>(s);
    return s;
}

// The exponent is 2^(10 * glossiness): 0 gives 1, the default 0.4 gives 16, and 1 gives 1024. The
// specular amount is not applied here; buildSurface() passes it as the layer's weight.
Surface* MStandardSurface::specularLayer(ShaderBuildContext& ctx)
{
    if (params[P_SPECULAR] == 0.0 || ctx.renderFlag(0x40))
        return nullptr;
    // The exponent becomes the lobe's width: taken as the width itself, a
    // sharper highlight spread wider and its peak fell as 1 / exponent.
    Surface* s = ctx.make<s_reflect>(coneWidthFromExponent(float(std::pow(2.0, 10.0 * params[P_GLOSSINESS]))));
    uint32_t D = sideFlags();
    if (s && !(D & 0x4) && (D & SideTwoSided) && sidesOpen(ctx))
        s = ctx.make<s_sside_dark>(s);
    if (s && inputs[C_SPECULAR])
        s = ctx.textureFilter(s, ctx.compileTexture(inputs[C_SPECULAR]), 0, 0);
    return s;
}

Surface* MStandardSurface::reflectionLayer(ShaderBuildContext& ctx)
{
    if (params[P_REFLECTION] == 0.0)
        return nullptr;
    Surface* s;
    uint32_t S = shadingFlags(), D = sideFlags();
    // A blurred reflection of the given blur (0: sharp), filtered on
    // gathered and blurred paths when the material asks.
    const float filter = float(std::max(params[P_REFLECTION_FILTER], 0.0));
    auto blurred = [&](float blur) -> Surface* {
        s_astatreflect* b = ctx.make<s_astatreflect>(SF_DEFAULT, nullptr, blur, blurSettings(ctx));
        if (!b)
            return nullptr;
        int32_t mode = int32_t(params[P_REFLECTION_MODE]);
        // Mode 2 is passed on as 2, any other non-zero mode as 1, and 0 as 0.
        b->setFlags(SF_DIRECT_LIGHTS, uint8_t(mode == 2 ? 2 : mode != 0 ? 1 : 0));
        // Where the diffuse part receives caustics, the lights' samples
        // of the blurred reflection stop at refracting glass as the
        // diffuse part's do: a glossy floor no longer sees a lamp
        // through a glass ball unbent, in the middle of its shadow.
        if (diffuseSettings(ctx).model % 10 == 1)
            b->setFlags(SF_CAUSTICS, 1);
        if (filter > 0.0f)
            b->filterWidth = coneWidthFromGlossiness(filter);
        return (S & 0x40) ? ctx.make<s_ph_direct_flag>(b) : static_cast<Surface*>(b);
    };
    // Render flag 0x10 turns blur off here and for refraction. A sharp mirror with a filter is
    // paired with a zero-blur reflection; if that one fails to build, the plain mirror stays.
    if (params[P_REFLECTION_BLUR] == 0.0 || ctx.renderFlag(0x10)) {
        s = ctx.make<SurfaceMirror>(SF_DEFAULT);
        if (s && filter > 0.0f && !ctx.renderFlag(0x10)) {
            Surface* b = blurred(0.0f);
            if (b)
                s = ctx.make<SurfaceFilteredMirror>(s, b);
        }
    } else {
        s = blurred(float(params[P_REFLECTION_BLUR]));
    }
    if (s && !(D & 0x8) && (D & SideTwoSided) && sidesOpen(ctx))
        s = ctx.make<s_sside_dark>(s);
    if (s && inputs[C_REFLECTION])
        s = ctx.textureFilter(s, ctx.compileTexture(inputs[C_REFLECTION]), 0, 0);
    if (s && (S & 0x1000))
        s = ctx.make<s_fg_dark>(s);
    return s;
}

// M holds the layers beside the transparency, U those under it. Without transparency U moves to M
// unchanged; with U empty the transparency is a layer of its own; otherwise both go into one
// hybrid whose mix is set by X.
void MStandardSurface::transparencyLayer(ShaderBuildContext& ctx, Texture* C, LayerList& M, LayerList& U)
{
    auto appendUnder = [&] {
        // U's entries passed add() already (a black covering part stays).
        for (int i = 0; i < U.count; ++i)
            M.addCovering(U.entries[i].surface, U.entries[i].weight, U.entries[i].share);
    };
    Transparency tr = transparencyOf(ctx, C);
    if (tr.t == 0.0f || ctx.renderFlag(0x100)) {
        appendUnder();
        return;
    }
    float s = share();
    double ior = params[P_IOR];
    Surface* R = ior != 1.0 ? static_cast<Surface*>(ctx.make<s_glass2>(SF_DEFAULT, nullptr, float(ior)))
                            : ctx.make<SurfaceZeroTransparent>();
    if (R && params[P_REFRACTION_BLUR] != 0.0 && !ctx.renderFlag(0x10))
        R = ctx.make<s_blur2>(R, blurSettings(ctx), nullptr, float(params[P_REFRACTION_BLUR]), 6);
    if (!R)
        return;
    bool fgDark = (shadingFlags() & 0x2000) != 0;
    if (U.count == 0) {
        Surface* L = ctx.textureFilter(R, tr.T, 0, 0);
        if (L && fgDark)
            L = ctx.make<s_fg_dark>(L);
        // The negative share marks a transparency for hybrid(): t = 0.8 and s = 0.5 give a Fresnel
        // term of -0.4 beside the full 0.8, the same pair t_fresnel gets below.
        M.add(L, tr.t, -s);
        return;
    }
    if (constantBlack(tr.T)) {
        appendUnder();
        return;
    }
    float at = std::fabs(tr.t);
    Texture* X;
    if (s > 0.0f)
        X = ctx.make<t_fresnel>(tr.T ? tr.T : ctx.make<t_color>(Rgba{1, 1, 1, 1}), -(tr.t * s), tr.t, float(ior));
    else if (tr.T)
        X = ctx.scalarFilter(tr.T, at);
    else
        X = ctx.make<t_color>(Rgba{at, at, at, 1});
    // The hybrid's entries all have weight 1, so each layer's own weight is put into a grey colour
    // filter around it.
    s_red_diff_lumi_lw_hybrid::Entry layers[10];
    for (int i = 0; i < U.count; ++i) {
        float w = std::fabs(U.entries[i].weight);
        layers[i] = {ctx.colorFilter(U.entries[i].surface, Vec3f{w, w, w}, 0), 1.0f};
    }
    Surface* coat = fgDark ? static_cast<Surface*>(ctx.make<s_fg_dark>(R)) : R;
    if (!X || !coat)
        return;
    s_red_diff_lumi_lw_hybrid* h =
        s_red_diff_lumi_lw_hybrid::create(*ctx.pool, layers, uint16_t(U.count), {coat, 1.0f}, X, false);
    // X carries T's colour (a tinted glass): the coat passes that colour.
    if (h) h->colouredAmount = true;
    // The amount is already in X, so the weight is 1 and the share 0; if this is the sole layer,
    // hybrid() returns it unwrapped. add() ignores a null h.
    M.add(h, 1.0f, 0.0f);
}

Surface* MStandardSurface::emissionLayer(ShaderBuildContext& ctx, Texture* C)
{
    double lum = params[P_LUMINOSITY];
    if (lum <= 0.0 || ctx.renderFlag(0x20) || !ctx.pool)
        return nullptr;
    // Flag 0x200000 makes the emission grey and independent of the material colour. Either way the
    // luminosity is in the texture, so buildSurface() adds the layer with weight 1.
    Texture* e = (uint32_t(int32_t(params[P_SURFACE_FLAGS])) & 0x200000) ? ctx.greyTexture(float(lum))
                                                                          : ctx.scalarFilter(C, float(lum));
    if (inputs[C_LUMINOSITY])
        e = ctx.combine(e, ctx.compileTexture(inputs[C_LUMINOSITY]));
    DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
    std::string error;
    return creator.createColored(e, 1, shadingFlags() | sideFlags(), &error);
}

Surface* MStandardSurface::hybrid(ShaderBuildContext& ctx, const LayerList& list)
{
    if (list.count == 0)
        return ctx.make<s_black>();
    const Layer& first = list.entries[0];
    // A single layer at full weight needs no hybrid around it; a Fresnel share rules this out
    // because its amount varies.
    if (list.count == 1 && std::fabs(first.weight) == 1.0f && first.share == 0.0f)
        return first.surface;
    if (!ctx.pool)
        return nullptr;
    bool fresnel = false;
    for (int i = 0; i < list.count; ++i)
        fresnel = fresnel || list.entries[i].share != 0.0f;
    // One layer with a share sends the whole list to the Fresnel hybrid. A positive share splits
    // the weight: 0.5 with share 0.4 gives 0.2 varying and 0.3 constant. A negative one keeps the
    // constant whole: 0.8 with -0.5 gives -0.4 and 0.8.
    if (fresnel) {
        s_fresnel_hybrid::Entry e[10];
        for (int i = 0; i < list.count; ++i) {
            const Layer& l = list.entries[i];
            e[i] = s_fresnel_hybrid::Entry{l.surface, l.weight * l.share, {0, 0, 0},
                                           l.share > 0.0f ? l.weight * (1.0f - l.share) : l.weight};
        }
        return s_fresnel_hybrid::create(*ctx.pool, float(params[P_IOR]), e, uint16_t(list.count));
    }
    SurfaceHybrid::Entry e[10];
    for (int i = 0; i < list.count; ++i)
        e[i] = SurfaceHybrid::Entry{list.entries[i].surface, std::fabs(list.entries[i].weight), 0.0f, 0.0f};
    return SurfaceHybrid::create(*ctx.pool, e, uint16_t(list.count));
}

// Each step wraps the result of the one before, so their order is the nesting order, with the bump
// map outermost.
Surface* MStandardSurface::outerWrappers(ShaderBuildContext& ctx, Surface* X)
{
    uint32_t S = shadingFlags();
    if (X && (S & 0x4000))
        X = ctx.make<s_photontransparent2>(X, SF_DEFAULT);
    if (X)
        X = ctx.extraBuffers(S, this, nullptr, uint8_t(int32_t(params[P_BUFFER_ID])), X);
    if (X && (S & 0x100))
        X = ctx.make<SurfaceCausticsCauseDisable>(X);
    if (X)
        X = ctx.visibilityFilter(X, S);
    if (X && params[P_BUMP] != 0.0 && (inputs[C_BUMP] || inputs[C_BUMP2])) {
        Texture *b1 = nullptr, *b2 = nullptr;
        if (inputs[C_BUMP]) {
            // The flag tells the input's build which bump slot it is compiled for, so each slot
            // has its own guarded block.
            ShaderBuildContext::FlagGuard g(ctx, SBC_BUMP1);
            b1 = ctx.compileTexture(inputs[C_BUMP]);
        }
        if (inputs[C_BUMP2]) {
            ShaderBuildContext::FlagGuard g(ctx, SBC_BUMP2);
            b2 = ctx.compileTexture(inputs[C_BUMP2]);
        }
        Texture* bump = b1 && b2 ? ctx.make<TextureMix2>(b1, b2) : b1 ? b1 : b2;
        if (bump)
            X = ctx.make<SurfaceBumpMap>(X, bump, float(-params[P_BUMP]));
    }
    return X;
}

// The flag goes on the outermost surface, so this has to run after all wrapping. Null passes
// through.
Surface* MStandardSurface::finish(ShaderBuildContext& ctx, Surface* s)
{
    if (s && ((ctx.settings.renderSettingsFlags & 0x100000) || (shadingFlags() & 0x8000)))
        s->setFlags(SF_NO_SIDE_CHECK_SHADOWS, 1);
    return s;
}

Surface* MStandardSurface::buildSurface(ShaderBuildContext& ctx)
{
    Texture* C = colorTexture(ctx);
    if (!C)
        return nullptr;
    uint8_t bufferId = uint8_t(int32_t(params[P_BUFFER_ID]));
    // Two render modes leave early, with the flat colour or a plain diffuse surface. They skip
    // layers and outer wrappers but keep the extra buffers and finish().
    if (ctx.renderFlag(0x4008)) {
        Surface* s = ctx.make<SurfaceColored>(C);
        return finish(ctx, s ? ctx.extraBuffers(shadingFlags(), this, nullptr, bufferId, s) : nullptr);
    }
    if (ctx.renderFlag(0x400)) {
        if (!ctx.pool)
            return nullptr;
        DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
        std::string error;
        Surface* s = creator.createDiffuse(C, diffuseSettings(ctx), &error);
        return finish(ctx, s ? ctx.extraBuffers(shadingFlags(), this, nullptr, bufferId, s) : nullptr);
    }
    // Each bit of m puts one layer under the transparency: 5 (1 + 4) sends front diffuse and
    // specular to U and leaves back diffuse and reflection in M.
    int32_t m = int32_t(params[P_UNDER_TRANSPARENCY]);
    LayerList M, U;
    float s = share();
    float w;
    if (Surface* l = diffuseLayer(ctx, C, false, w))
        (m & 1 ? U : M).add(l, w, s);
    else if (w != 0.0f && ctx.pool && constantBlack(C) && !(shadingFlags() & 0x80000u))
        // A black diffuse part adds no light but covers the pixel as a
        // coloured one does: left out, a black surface with a faint
        // reflection covered only the reflection's amount (alpha 0.04).
        (m & 1 ? U : M).addCovering(ctx.make<s_black>(), std::fabs(w), s);
    if (Surface* l = diffuseLayer(ctx, C, true, w))
        (m & 2 ? U : M).add(l, w, s);
    if (Surface* l = specularLayer(ctx))
        (m & 4 ? U : M).add(l, float(params[P_SPECULAR]), s);
    if (Surface* l = reflectionLayer(ctx))
        (m & 8 ? U : M).add(l, float(params[P_REFLECTION]), s);
    // This must follow the four layers above because it reads U as complete. Emission and the
    // extra node are added later, so the transparency does not dim them.
    transparencyLayer(ctx, C, M, U);
    M.add(emissionLayer(ctx, C), 1.0f, 0.0f);
    if (params[P_EXTRA_LAYER_WEIGHT] != 0.0 && extraNode)
        M.add(extraNode->buildSurface(ctx), float(params[P_EXTRA_LAYER_WEIGHT]), 0.0f);
    Surface* result = hybrid(ctx, M);
    if (result && !(ctx.flags & SBC_NO_OUTER_WRAPPERS))
        result = outerWrappers(ctx, result);
    // The same surface serves both sides, matching the b_dside that buildBlend() makes under the
    // same condition.
    if (result && (sideFlags() & 0x20) && sidesOpen(ctx))
        result = ctx.make<s_dside>(result, result);
    return finish(ctx, result);
}
