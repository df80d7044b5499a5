/*
 * Turns a LightWave surface record into a tree of shader nodes allocated through the build
 * context. MLWSurface is the entry point: it merges the build's render flags into its options,
 * caches the base colour texture per pool generation, and hands the record to a temporary
 * LwSurfaceBuilder. That builder composes weighted diffuse, specular, reflection and transparency
 * parts, then wraps the result for dissolve, id buffers, visibility, sides and bump. Channels with
 * layers go through buildLayer, which stacks images, gradients and procedurals over a base value,
 * with layerMapping supplying the projections. A null result means that a node could not be built,
 * and callers pass it upwards. The last part finds the scene camera for front projections.
 */
#include "animation/lightwave/lwsurface.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwitems.h"
#include "animation/lightwave/lwo2records.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmap.h"
#include "image/bitmap_templates.h"
#include "shading/environment/blends.h"
#include "animation/lightwave/oslwo2.h"
#include "geometry/mesh/mesh.h"
#include "shading/objects/objectsource.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/surfaces/surfaces_layered.h"
#include "raytrace/scene/initableset.h"
#include "render/scene.h"
#include "animation/lightwave/lwplugindata.h"
#include "animation/envelope.h"
#include "core/idcolour.h"
#include "shading/textures/layertextures.h"
#include "shading/textures/lwtextures.h"
#include "shading/textures/mappings.h"
#include "shading/textures/textures_bitmap.h"
#include "shading/textures/vertexmapping.h"

namespace {

// A channel counts as soon as it has layers, even with a value of 0, because the layers may add an
// amount over that zero base. A value of 0 without layers switches the component off.
bool present(const Lwo2Channel& c) { return !c.list.blocks.empty() || c.value != 0.0f; }
bool layered(const Lwo2Channel& c) { return !c.list.blocks.empty(); }
// A component's weight: 1 when its layers carry the amount, else the value.
float weightOf(const Lwo2Channel& c) { return layered(c) ? 1.0f : c.value; }

}  // namespace

// Finds the name by the address of the channel, not by its contents, so c has to be a member of
// this very s. A copy or a local channel gives the empty string.
const char* LwSurfaceBuilder::channelName(const lwo2_surface& s, const Lwo2Channel& c)
{
    const struct {
        const Lwo2Channel* channel;
        const char* name;
    } names[] = {
        {&s.diffuse, "Diffuse"},           {&s.luminosity, "Luminosity"},
        {&s.specularity, "Specularity"},   {&s.glossiness, "Glossiness"},
        {&s.reflection, "Reflectivity"},   {&s.transparency, "Transparency"},
        {&s.refractionIndex, "IOR"},       {&s.translucency, "Translucency"},
        {&s.colorHighlight, "ColorHighlights"}, {&s.colorFilter, "ColorFilter"},
        {&s.additiveTransparency, "AdditiveTransparency"}, {&s.reflectionBlur, "ReflectionBlurring"},
        {&s.transparencyBlur, "RefractionBlurring"}, {&s.bump, "Bump"},
    };
    // A new channel that can carry layers needs a row in the table above, or its layers are built
    // under an empty name.
    for (const auto& n : names)
        if (n.channel == &c) return n.name;
    return "";
}

// Depends on the surface member, which composeSurface and refractionSurface set before they use
// any channel. Until it is set, even a layered channel comes out as the constant of its value.
Texture* LwSurfaceBuilder::channelTexture(const Lwo2Channel& c)
{
    // A channel without layers is the constant of its value; a layered one
    // of the surface being built stacks its layers over the value.
    if (!layered(c) || !surface) return ctx.greyTexture(c.value);
    return channelTexture(*surface, channelName(*surface, c), 0, c, 0);
}

// Folds a channel's amount into a colour. An unlayered value of 1 would change nothing, so the
// base itself is returned without an extra node; a value of 0.5 combines the base with a grey of
// 0.5.
Texture* LwSurfaceBuilder::colourTimes(Texture* base, const Lwo2Channel& c)
{
    if (!layered(c) && c.value == 1.0f) return base;
    Texture* t = channelTexture(c);
    return t ? ctx.combine(base, t) : nullptr;
}

// Works as a pair with weightOf so that an amount is applied once. A constant channel returns
// inner untouched and its value travels as the part's weight; a layered channel is filtered here
// and weighs 1. Specularity 0.4 without layers thus gives an unfiltered part of weight 0.4.
Surface* LwSurfaceBuilder::channelFilter(Surface* inner, const Lwo2Channel& c, bool lastFlag)
{
    if (!inner || !layered(c)) return inner;
    Texture* t = channelTexture(c);
    return t ? ctx.textureFilter(inner, t, 0, lastFlag ? 1 : 0) : nullptr;
}

// Uses the diffuse settings of the context as they stand now, including what buildSurface has
// changed for the current surface. The error text is dropped; callers learn of a failure from the
// null result.
Surface* LwSurfaceBuilder::diffuseOf(Texture* colour)
{
    if (!colour || !ctx.pool) return nullptr;
    DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
    std::string error;
    return creator.createDiffuse(colour, ctx.settings.diffuse, &error);
}

Surface* LwSurfaceBuilder::photonMultiplied(const lwo2_surface& s, Surface* inner)
{
    const XSurfacePhotonMultiplier* m = s.photonMultiplier;
    if (!inner || !m) return inner;
    const float number = float(m->diffuseNumber.value), power = float(m->diffusePower.value);
    // Two factors of 1 leave the photons as they are, so no node is spent on them.
    if (number == 1.0f && power == 1.0f) return inner;
    return ctx.make<SurfacePhotonMultiplier>(inner, number, power);
}

Surface* LwSurfaceBuilder::giDesaturated(const lwo2_surface& s, Surface* inner)
{
    const GIDesaturateData* g = s.giDesaturate;
    if (!inner || !g) return inner;
    // These are the neutral settings: no desaturation, a multiplier of 1 and no limit. A wrapper
    // is made as soon as one of them differs.
    if (g->desaturate.value == 0.0 && g->multiply.value == 1.0 && !g->limitRange.value) return inner;
    // With the range limit off, the largest float stands for no limit, so the level value is not
    // used.
    const float limit = g->limitRange.value ? float(g->level.value) : std::numeric_limits<float>::max();
    return ctx.make<SurfaceGiDesaturate>(inner, float(g->desaturate.value), float(g->multiply.value), limit);
}

AdaptiveSampleSettings LwSurfaceBuilder::blurSampling(const lwo2_surface& s) const
{
    // The build options give the starting counts and variance, and a surface with options of its
    // own may adjust them. Blurred reflection and blurred refraction both sample with the result.
    SampleCountSettings r{opt.blurMinSamples, opt.blurMaxSamples, opt.blurVariance};
    if (s.surfaceOptions) s.surfaceOptions->reflectionBlur(r);
    return AdaptiveSampleSettings{r.minSamples, r.maxSamples, r.deviation};
}

// n must not exceed the eight entries of the local array. composeSurface stays below that with six
// parts at most: specular, reflection, three base parts and the additive transparency.
Surface* LwSurfaceBuilder::hybrid(const Surface* const* surfaces, const float* weights, int n)
{
    SurfaceHybridPercentEntry e[8];
    for (int i = 0; i < n; ++i) e[i] = {const_cast<Surface*>(surfaces[i]), weights[i], 0.0f, 0.0f};
    return ctx.pool ? SurfaceHybrid::create(*ctx.pool, e, uint16_t(n)) : nullptr;
}

Texture* LwSurfaceBuilder::baseColorTexture(const lwo2_surface& s, uint32_t flags)
{
    // An overridden colour replaces the record's colour and its layers, and it returns before the
    // tone mapping below, so the override is shown as given.
    if (opt.overrideFlags & 0x4) {
        // Bit 0x4 of the flags asks for null where the result would be a plain constant;
        // buildLayer treats the bit the same way for an empty list.
        if (flags & 0x4) return nullptr;
        return ctx.colorTexture(opt.overrideColour.x, opt.overrideColour.y, opt.overrideColour.z);
    }
    const auto& blocks = s.colorBlocks.blocks;
    // A running host may keep the colour layers itself.
    Texture* base = blocks.empty() && !opt.host
                        ? ctx.colorTexture(s.color.x, s.color.y, s.color.z)
                        : buildLayer(&s, "BaseColor", flags, blocks.data(), int32_t(blocks.size()), s.color, opt.images, 0);
    // The scene's input tone mapper sees the colour as the images and
    // colours were authored; a constant made here is converted in place.
    MShaderNode* tone = opt.source ? opt.source->textureToneMapper() : nullptr;
    return ctx.toneMapTexture(base, tone, blocks.empty() && !opt.host);
}

// Builds what is seen through the surface, from the inside out: glass or a clear pass, then blur,
// then colour filter, then the gathering wrapper. composeSurface calls it for the transparency
// channel, and again with a plain index of 1 and no filter for the additive transparency.
Surface* LwSurfaceBuilder::refractionSurface(const lwo2_surface& s, const Lwo2Channel& index,
                                             const Lwo2Channel* blur, const Lwo2Channel* filter, Texture* base)
{
    // Set here as well as in composeSurface, since channelTexture needs it to look up the layers
    // of the index, blur and filter channels.
    surface = &s;
    Surface* glass = nullptr;
    // An index of exactly 1 does not bend the ray, so a plain transparent surface replaces the
    // glass. A layered index takes the glass branch even when its base value is 1.
    if (!layered(index) && index.value == 1.0f) glass = ctx.make<SurfaceZeroTransparent>();
    else if (layered(index)) glass = ctx.make<s_glass2>(uint32_t(SF_DEFAULT), channelTexture(index), 0.0f);
    else glass = ctx.make<s_glass2>(uint32_t(SF_DEFAULT), nullptr, index.value);
    if (!glass) return nullptr;
    Surface* out = glass;
    if (blur && present(*blur) && !(opt.overrideFlags & 0x10)) {
        // Either the texture or the constant drives the blur: with layers the constant passed on
        // is 0, without them the texture is null. Override bit 0x10 turns the blur off here and
        // for reflections alike.
        Texture* bt = layered(*blur) ? channelTexture(*blur) : nullptr;
        Surface* blurred = ctx.make<s_blur2>(glass, blurSampling(s), bt, bt ? 0.0f : blur->value, 6);
        if (!blurred) return nullptr;
        if (opt.blurDoubleSide) {
            out = blurred;
        } else {
            // Without double-sided blur, the blurred surface and the sharp glass are both kept and
            // the switch picks between them by side.
            out = ctx.make<s_dside_switch>(blurred, glass);
        }
        if (!out) return nullptr;
    }
    if (filter && present(*filter) && base) {
        // The colour filter tints what passes by the base colour, by the
        // channel's amount.
        Texture* amount = channelTexture(*filter);
        Texture* tint = amount ? ctx.combine(base, amount) : nullptr;
        out = tint ? ctx.textureFilter(out, tint, 0, opt.backsidePureTransmission ? 1 : 0) : nullptr;
        if (!out) return nullptr;
    }
    // Bit 0x8 does for refraction what bit 0x4 does for reflection in composeSurface.
    if (opt.bitFlags & 0x8) out = ctx.make<s_fg_dark>(out);
    return out;
}

// Gathers the base parts first (diffuse, translucent, luminous), then adds specular, reflection,
// transparency and additive transparency to a weighted list that is mixed at the end. The base
// parts wait because transparency decides whether they are listed singly or blended with the
// refraction. Null means a failed build; a surface with no active component gives the shared black
// surface instead.
Surface* LwSurfaceBuilder::composeSurface(const lwo2_surface& s, Texture* base)
{
    surface = &s;
    const uint32_t ov = opt.overrideFlags;
    Surface* diffuse = nullptr;
    float b = 0.0f;
    // A running host's node outputs replace their channels (none without one).
    if (Surface* node = nodeOutputSurface(nodeOutputTexture(0, s.hostBlocks3))) {
        diffuse = node;
        b = 1.0f;
    } else if (layered(s.diffuse) || s.diffuse.value != 0.0f) {
        // A constant amount stays out of the colour and becomes the weight b, so a diffuse value
        // of 0.8 gives the plain base colour at weight 0.8. Layers are multiplied into the colour,
        // and b is then 1.
        Texture* c = layered(s.diffuse) ? colourTimes(base, s.diffuse) : base;
        if (!c || !(diffuse = giDesaturated(s, photonMultiplied(s, diffuseOf(c))))) return nullptr;
        b = weightOf(s.diffuse);
    }
    Surface* translucent = nullptr;
    float g = 0.0f;
    // Translucency is a diffuse surface turned to the other side, with the same split between
    // colour and weight as above.
    if (!(ov & 0x200) && present(s.translucency)) {
        Texture* c = layered(s.translucency) ? colourTimes(base, s.translucency) : base;
        Surface* d = c ? giDesaturated(s, photonMultiplied(s, diffuseOf(c))) : nullptr;
        if (!d || !(translucent = ctx.make<SurfaceSideFlip>(d))) return nullptr;
        g = weightOf(s.translucency);
    }
    Surface* luminous = nullptr;
    if (present(s.luminosity) && !(ov & 0x20) && s.hostBlocks3.blocks.empty()) {
        // Luminosity puts its amount into the colour whether it is constant or layered, which is
        // why it is added with weight 1 further down. A value of 0.5 darkens the colour and leaves
        // the weight alone.
        Texture* c = colourTimes(base, s.luminosity);
        if (!c || !ctx.pool) return nullptr;
        DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
        std::string error;
        // An object hidden from radiosity (bit 0x40000, see visibilityWrapper) gets mode 0 in
        // place of the configured illumination model.
        const int32_t mode = (opt.objectFlags & 0x40000) ? 0 : opt.illuminateModel;
        luminous = giDesaturated(s, creator.createColored(c, mode, s.sidedness == 3 ? 0x20 : 0, &error));
        if (!luminous) return nullptr;
    }

    Surface* parts[8];
    float weights[8];
    int n = 0;
    auto add = [&](Surface* p, float w) {
        parts[n] = p;
        weights[n++] = w;
    };
    // A node output for the specular part replaces the whole highlight, including its specularity
    // and glossiness channels. Override bit 0x40 suppresses both kinds.
    Surface* nodeSpecular = (ov & 0x40) ? nullptr : nodeOutputSurface(nodeOutputTexture(0, s.hostBlocks4));
    if (nodeSpecular) {
        add(nodeSpecular, 1.0f);
    } else if (!(ov & 0x40) && present(s.specularity)) {
        // Constant glossiness becomes an exponent of 2^(10g + 2): 0 gives 4, 0.4 gives 64 and 1
        // gives 4096. Layered glossiness passes its texture along with an exponent of 0.
        Surface* spec = layered(s.glossiness)
                            ? static_cast<Surface*>(ctx.make<s_txtreflect_lw>(0.0f, channelTexture(s.glossiness)))
                            : ctx.make<s_reflect_lw>(std::exp2(10.0f * s.glossiness.value + 2.0f));
        // The highlight colour channel works as a switch here: once it is present, the highlight
        // is tinted by the full base colour, whatever its amount. Reflections below follow the
        // same rule.
        if (spec && present(s.colorHighlight)) spec = ctx.textureFilter(spec, base, 0, 0);
        spec = channelFilter(spec, s.specularity, false);
        if (!spec) return nullptr;
        add(spec, weightOf(s.specularity));
    }
    Surface* nodeReflection = nodeOutputSurface(nodeOutputTexture(0, s.hostBlocks5));
    // A node output replaces the mirror together with its blur, tint and dark wrappers, but the
    // reflection channel still has to be present and still scales it.
    if ((opt.rayTraceSwitches & 0x2) && !(ov & 0x80) && present(s.reflection) && nodeReflection) {
        Surface* r = channelFilter(nodeReflection, s.reflection, false);
        if (!r) return nullptr;
        add(r, weightOf(s.reflection));
    } else if ((opt.rayTraceSwitches & 0x2) && !(ov & 0x80) && present(s.reflection)) {
        Surface* r = nullptr;
        // No blur, or blur overridden, means a sharp mirror. Otherwise the blur comes from the
        // texture or the constant, as in refractionSurface, and the extra flags are set on the
        // blurred surface alone.
        if (!present(s.reflectionBlur) || (ov & 0x10)) {
            r = ctx.make<SurfaceMirror>(uint32_t(SF_DEFAULT));
        } else {
            Texture* bt = layered(s.reflectionBlur) ? channelTexture(s.reflectionBlur) : nullptr;
            r = ctx.make<s_astatreflect>(uint32_t(SF_DEFAULT), bt, bt ? 0.0f : s.reflectionBlur.value,
                                         blurSampling(s));
            if (r) {
                r->setFlags(0x80000, 1);
                if (s.reflectionBlur.value > opt.blurThreshold) r = ctx.make<s_ph_direct_flag>(r);
                if (r) r->setFlags(0x4000, (opt.reflectBlurModel & 0xff) ? 1 : 0);
            }
        }
        r = channelFilter(r, s.reflection, false);
        if (r && present(s.colorHighlight)) r = ctx.textureFilter(r, base, 0, 0);
        // Applies to surfaces that are not two-sided and may be seen through, by their
        // transparency channel or through nodes; an opaque surface goes without this wrapper.
        if (r && !opt.needAirPolys && s.sidedness != 3 && opt.sideness &&
            (present(s.transparency) || !s.nodeBlocks.blocks.empty()))
            r = ctx.make<s_sside_dark>(r);
        if (r && (opt.bitFlags & 0x4)) r = ctx.make<s_fg_dark>(r);
        if (!r) return nullptr;
        add(r, weightOf(s.reflection));
    }
    Surface* nodeRefraction = nodeOutputSurface(nodeOutputTexture(0, s.hostBlocks6));
    if (present(s.transparency) || nodeRefraction) {
        // With refraction switched off or overridden, black stands in for what lies behind. The
        // rest of the branch runs as usual, so the transparency amount keeps its effect on the
        // base parts.
        Surface* refr = (!(opt.rayTraceSwitches & 0x4) || (ov & 0x100)) ? ctx.sharedBlackSurface()
                        : nodeRefraction
                            ? nodeRefraction
                            : refractionSurface(s, s.refractionIndex, &s.transparencyBlur, &s.colorFilter, base);
        if (!refr) return nullptr;
        const bool anyBase = diffuse || luminous || translucent;
        // Base parts have to share their light with the refraction, so they go into one hybrid
        // driven by the transparency amount. Without base parts the refraction can be an ordinary
        // weighted part, unless pure backside transmission is on and the amount is not a plain 1;
        // the hybrid then has no layers.
        if (anyBase ||
            (opt.backsidePureTransmission && (layered(s.transparency) || s.transparency.value != 1.0f))) {
            // Here even a constant transparency becomes a texture: 0.3 gives a grey of 0.3. The
            // hybrid therefore carries the amount itself and is added with weight 1.
            Texture* amount = channelTexture(s.transparency);
            if (!amount || !ctx.pool) return nullptr;
            const float side = (s.sidedness != 3 && !opt.needAirPolys) ? 1.0f : 0.0f;
            SurfaceRedDiffLumiLwHybridEntry layers[3];
            uint16_t k = 0;
            // The weights b and g would be lost inside the hybrid, so they are applied to each
            // layer as a grey colour filter. Luminosity needs none, its amount being in its
            // colour.
            if (diffuse) layers[k++] = {ctx.colorFilter(diffuse, Vec3f{b, b, b}, 1), side};
            if (luminous) layers[k++] = {ctx.colorFilter(luminous, Vec3f{1, 1, 1}, 0), side};
            if (translucent) layers[k++] = {ctx.colorFilter(translucent, Vec3f{g, g, g}, 1), side};
            for (uint16_t i = 0; i < k; ++i)
                if (!layers[i].surface) return nullptr;
            Surface* h = s_red_diff_lumi_lw_hybrid::create(*ctx.pool, layers, k, {refr, side}, amount,
                                                           opt.backsidePureTransmission != 0);
            if (!h) return nullptr;
            add(h, 1.0f);
        } else {
            // The last argument marks the transparency filter, unlike the calls for specular and
            // reflection, which pass false. As there, a constant amount goes into the weight.
            Surface* t = channelFilter(refr, s.transparency, true);
            if (!t) return nullptr;
            add(t, weightOf(s.transparency));
            if (diffuse) add(diffuse, b);
            if (translucent) add(translucent, g);
            if (luminous) add(luminous, 1.0f);
        }
    } else {
        if (diffuse) add(diffuse, b);
        if (translucent) add(translucent, g);
        if (luminous) add(luminous, 1.0f);
    }
    if (present(s.additiveTransparency)) {
        // A local index of 1 gives the unbent transparent surface. The channel is not a member of
        // s, but it has no layers, so its name is not looked up.
        Lwo2Channel unit;
        unit.value = 1.0f;
        Surface* a = refractionSurface(s, unit, &s.transparencyBlur, nullptr, nullptr);
        a = a ? ctx.make<s_alpha_value>(a, 1.0f) : nullptr;
        if (!a) return nullptr;
        add(a, weightOf(s.additiveTransparency));
    }
    // A single part needs no hybrid: at weight 1 it is returned as it is, and at 0.4 it goes
    // through a grey filter of 0.4.
    if (n == 0) return ctx.sharedBlackSurface();
    if (n == 1) {
        const float w = weights[0];
        return w == 1.0f ? parts[0] : ctx.colorFilter(parts[0], Vec3f{w, w, w}, 0);
    }
    return hybrid(parts, weights, n);
}

// Sets the flag on the node it is given, so it has to come last, once the outermost wrapper
// exists. A null passes through.
Surface* LwSurfaceBuilder::forcedFlags(Surface* out)
{
    if (out && (ctx.settings.renderSettingsFlags & 0x100000)) out->setFlags(0x100000, 1);
    return out;
}

// Wraps the surface to write id colours, alpha and the edge buffer index. When none of these is
// asked for, inner comes back unwrapped.
Surface* LwSurfaceBuilder::extraBuffers(const lwo2_surface& s, uint8_t bufferByte, Surface* inner)
{
    if (!inner) return nullptr;
    const uint32_t bits = opt.bitFlags;
    const uint8_t objectMode = opt.objectAlphaMode;
    // An edge index or one of the bits 0x20 and 0x80 is enough for a wrapper. The alpha settings
    // call for one by themselves only with bit 0x100: an object alpha mode, or the surface mode 2.
    bool wanted = bufferByte != 0 || (bits & 0xa0) != 0;
    if (bits & 0x100) wanted = wanted || objectMode != 0 || s.alphaMode == 2;
    if (!wanted) return inner;
    // Bit 0x20 names the surface and its object in the id buffers: by
    // their names, so a surface keeps its colour from render to render.
    Vec3f surfaceColour{0, 0, 0}, objectColour{0, 0, 0};
    if (bits & 0x20) {
        surfaceColour = idColour(idOfName(s.name.c_str(), opt.objectId));
        objectColour = idColour(opt.objectId);
    }
    auto* e = ctx.make<SurfaceExtraBuffersData>(inner, uint32_t(SF_DEFAULT), surfaceColour, objectColour, 0, 0.0f,
                                                0u, clampExtraBufferIndex(bufferByte));
    if (!e) return nullptr;
    // The object's alpha mode comes first, and the surface's own mode is looked at when the
    // object's is 0. Object mode 2 writes a constant 0; values above 2 leave the wrapper's
    // defaults.
    switch (objectMode) {
    case 0:
        // The surface's own alpha: a constant, the light that reaches it
        // (shadow density), or what lies behind it (unaffected); its opacity
        // is the inner surface's coverage already.
        if (s.alphaMode == 1) e->setValue(s.alphaValue);
        else if (s.alphaMode == 3) e->setMode(3);
        else if (s.alphaMode == 0) e->setMode(2);
        break;
    case 1: e->setMode(2); break;
    case 2: e->setValue(0.0f); break;
    default: break;
    }
    return e;
}

Surface* LwSurfaceBuilder::visibilityWrapper(Surface* inner)
{
    if (!inner) return nullptr;
    const uint32_t f = opt.objectFlags;
    // The bits add up, so an object hidden from the camera and from rays gets 0x600. Hiding from
    // radiosity already includes the photon bit 0x40000, so setting both object flags still gives
    // 0x40800.
    uint32_t hidden = 0;
    if (f & 0x20000) hidden |= 0x200;    // unseen by the camera
    if (f & 0x10000) hidden |= 0x400;    // unseen by rays
    if (f & 0x100) hidden |= 0x40000;    // unseen by photons
    if (f & 0x40000) hidden |= 0x40800;  // unseen by radiosity: gathering and photons
    return ctx.visibilityFilter(inner, hidden);
}

// Collects up to three bump stacks: the surface's bump channel, the host's list and the host's
// front-side list. Each is built in bump mode, which makes image layers read their bump companion
// if they have one.
Surface* LwSurfaceBuilder::bumpSurface(const lwo2_surface& s, Surface* inner)
{
    if (!inner) return nullptr;
    const Lwo2BlockList* lists[3] = {&s.bump.list, &s.hostBlocks1, &s.hostBlocks2};
    const char* names[3] = {"Bump", "Bump", ""};
    const float bases[3] = {s.bump.value, 0.0f, 0.0f};
    Texture* stacks[3] = {nullptr, nullptr, nullptr};
    int present = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& blocks = lists[i]->blocks;
        // A list without layers adds nothing, so a bump value without layers leaves the surface
        // flat and inner is returned as it is.
        if (blocks.empty()) continue;
        stacks[i] = buildLayer(&s, names[i], 0, blocks.data(), int32_t(blocks.size()),
                               Vec3f{bases[i], bases[i], bases[i]}, opt.images, 1);
        if (!stacks[i]) return nullptr;
        ++present;
    }
    if (present == 0) return inner;
    // The channel's value scales the tilt of its own stack: 1 gives -3 and 0.5 gives -1.5.
    const float strength = -3.0f * s.bump.value;
    Texture* bump = nullptr;
    float used = -1.0f;
    // The channel's stack alone goes straight into the bump map with its strength, and the host's
    // list alone with -1. Any other combination is merged into one texture that takes the strength
    // itself, so the map again uses -1.
    if (present == 1 && stacks[0]) {
        bump = stacks[0];
        used = strength;
    } else if (present == 1 && stacks[1]) {
        bump = stacks[1];
    } else {
        // The host's front-side list tilts against the side the ray meets.
        bump = ctx.make<t_lw_bump_normal>(stacks[2], stacks[0], stacks[1], strength);
    }
    return bump ? ctx.make<SurfaceBumpMap>(inner, bump, used) : nullptr;
}

namespace {

// The diffuse settings of the build, put back when the surface is done: the
// surface options change the model and the gather rays for their surface
// only.
class DiffuseSettingsScope {
public:
    explicit DiffuseSettingsScope(ShaderBuildContext& c) : ctx(c), kept(c.settings.diffuse) {}
    // Runs on each way out of buildSurface after the scope is made, including the early returns
    // with null, so the next surface starts from the build's own settings.
    ~DiffuseSettingsScope() { ctx.settings.diffuse = kept; }
    DiffuseSettingsScope(const DiffuseSettingsScope&) = delete;
    DiffuseSettingsScope& operator=(const DiffuseSettingsScope&) = delete;

private:
    ShaderBuildContext& ctx;
    DiffuseSettings kept;
};

}  // namespace

// The wrappers go on in a fixed order: composed surface, dissolve, host shader, extra buffers,
// visibility, sides, caustics, bump, forced flags. baseColour goes in and out: a null one is built
// here and written back, which lets the caller keep it.
Surface* LwSurfaceBuilder::buildSurface(const lwo2_surface& s, Texture*& baseColour)
{
    // A script surface of the surface's name is used as it is.
    bool scripted = false;
    Surface* own = scriptSurface(s, scripted);
    // The flag decides, not the pointer: a script surface that came out null still ends the build
    // here instead of falling back to the channels.
    if (scripted) return own;
    // Has to stand before the surface options below, since it copies the settings as they are at
    // this point.
    DiffuseSettingsScope keepDiffuse(ctx);
    uint8_t bufferByte = 0;
    if (const SurfaceOptionsData* o = s.surfaceOptions) {
        DiffuseSettings& d = ctx.settings.diffuse;
        d.model = o->diffuseModel(d.model);
        // "Control FG rays": the surface's final gathering shoots its own.
        if (o->controlFg.value) {
            SampleCountSettings rays{0, 0, 0.0f};
            o->fgRays(rays);
            d.ownGatherRays = true;
            d.gatherRays = AdaptiveSampleSettings{rays.minSamples, rays.maxSamples, rays.deviation};
        }
        bufferByte = uint8_t(o->edgeDetector.value);
    }
    // A node material the running host evaluates is the whole surface.
    if (Surface* material = hostMaterialSurface(s)) {
        if (Surface* shaded = hostShaderSurface(s)) material = shaded;
        material = visibilityWrapper(extraBuffers(s, bufferByte, material));
        return forcedFlags(bumpSurface(s, material));
    }
    if (!baseColour) baseColour = baseColorTexture(s, 0);
    if (!baseColour) return nullptr;
    const uint32_t ov = opt.overrideFlags;
    Surface* out = nullptr;
    // Both bits reduce the surface to its flat base colour. With 0x8 set the object's visibility
    // is ignored as well; 0x4000 alone still respects it.
    if (ov & 0x4008) {
        out = extraBuffers(s, bufferByte, ctx.make<SurfaceColored>(baseColour));
        if (!(ov & 0x8)) out = visibilityWrapper(out);
        return forcedFlags(out);
    }
    // Shows the base colour as plain diffuse, with no other channel, no visibility filter and no
    // bump.
    if (ov & 0x400) return forcedFlags(extraBuffers(s, bufferByte, diffuseOf(baseColour)));
    out = composeSurface(s, baseColour);
    if (!out) return nullptr;
    // Blends the finished surface with a clear one in the same hybrid that composeSurface uses for
    // transparency. A dissolve of 0.25 becomes a grey amount of 0.25 in the place where the
    // transparency amount goes.
    if (opt.dissolve > 0.0f && ctx.pool) {
        const float d = opt.dissolve;
        Texture* amount = ctx.colorTexture(d, d, d);
        Surface* clear = ctx.make<s_sh_node_disabler>(ctx.make<SurfaceZeroTransparent>());
        if (!amount || !clear) return nullptr;
        SurfaceRedDiffLumiLwHybridEntry layer{out, 1.0f};
        out = s_red_diff_lumi_lw_hybrid::create(*ctx.pool, &layer, 1, {clear, 1.0f}, amount, true);
        if (!out) return nullptr;
        // The photon wrapper is left out in one case: object bit 0x2 set while bit 0x10000, hidden
        // from rays, is clear.
        if (!((opt.objectFlags & 0x2) && !(opt.objectFlags & 0x10000))) {
            out = ctx.make<s_photontransparent2>(out, 0xC000u);
            if (!out) return nullptr;
        }
    }
    // The host's shader plug-ins shade the surface from its channels.
    if (Surface* shaded = hostShaderSurface(s)) out = shaded;
    out = visibilityWrapper(extraBuffers(s, bufferByte, out));
    // The same surface serves both sides. This comes after the buffer and visibility wrappers, so
    // both sides carry them.
    if (out && s.sidedness == 3) out = ctx.make<s_dside>(out, out);
    if (out && s.surfaceOptions && s.surfaceOptions->reflectCaustics.value == 0)
        out = ctx.make<SurfaceCausticsCauseDisable>(out);
    // Bump goes around everything else so that the tilted normal reaches all the parts inside.
    return forcedFlags(bumpSurface(s, out));
}

// The record is kept as a bare pointer and must stay valid as long as this node is used. The
// counted reference keeps the holder alive for that time, if one is given.
MLWSurface::MLWSurface(autoobject* holder, const lwo2_surface* r, const LwSurfaceOptions& o)
    : options(o), record(r)
{
    if (holder) owner.assignCounted(holder);
}

// Works on a copy, so flags from one build do not stick to the node and show up in the next.
LwSurfaceOptions MLWSurface::buildOptions(const ShaderBuildContext& ctx) const
{
    // The configuration's override comes with the build; an object's own
    // override (0x4004) keeps its colour.
    LwSurfaceOptions o = options;
    // The group the source builds into now (the node is made before the
    // source joins its group): its symbols and the scene's are looked up.
    if (o.source && o.source->group) o.group = o.source->group;
    // The build's flags are added to the object's: 0x10 here and 0x4 in the settings give 0x14,
    // together with the settings' colour. Bit 0x4000 shuts out both the flags and the colour.
    if (!(o.overrideFlags & 0x4000)) {
        o.overrideFlags |= ctx.settings.renderFlags;
        if (ctx.settings.renderFlags & 0x4) o.overrideColour = ctx.settings.overrideColour;
    }
    return o;
}

Texture* MLWSurface::baseColour(ShaderBuildContext& ctx)
{
    // The cached texture lives in the pool of the build that made it: a
    // pool emptied since, or another pool (even one at the same address,
    // made after the old one was freed), needs it built again.
    const uint64_t generation = ctx.pool ? ctx.pool->generation() : 0;
    if (cachedGeneration != generation) {
        cachedBase = nullptr;
        cachedGeneration = generation;
    }
    // A build that failed leaves the cache null, so the next call tries again. Without a record
    // the result stays null.
    if (!cachedBase && record) {
        cachedBase = LwSurfaceBuilder(ctx, buildOptions(ctx)).baseColorTexture(*record, 0);
    }
    return cachedBase;
}

Surface* MLWSurface::buildSurface(ShaderBuildContext& ctx)
{
    if (!record) return nullptr;
    // The call matters for its side effect: it refreshes cachedBase for the current pool. Passing
    // the cached pointer on without it could hand over a texture from a pool that has been
    // emptied.
    if (!baseColour(ctx)) return nullptr;
    return LwSurfaceBuilder(ctx, buildOptions(ctx)).buildSurface(*record, cachedBase);
}

Blend* MLWSurface::buildBlend(ShaderBuildContext& ctx)
{
    if (!record) return nullptr;
    // Refreshes cachedBase first, for the same reason as in buildSurface.
    if (!baseColour(ctx)) return nullptr;
    return LwSurfaceBuilder(ctx, buildOptions(ctx)).buildBlend(*record, cachedBase);
}

Texture* MLWSurface::buildTexture(ShaderBuildContext& ctx)
{
    // Unlike the other builds this one does not stop at a missing record; it hands over the
    // pointer as it is, along with the item's clip maps.
    return LwSurfaceBuilder(ctx, buildOptions(ctx)).clipMapTexture(options.itemClipMaps, record);
}

void MLWSurface::queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t) { out = baseColour(ctx); }

uint32_t MLWSurface::sideFlags() { return record && record->sidedness == 3 ? SideTwoSided : 0; }

void MLWSurface::luminosityRecord(float out[2]) const
{
    // Reports whether there is any luminosity, by the same test as present(), and not how strong
    // it is: a value of 0.2 gives 1.
    out[0] = record && (!record->luminosity.list.blocks.empty() || record->luminosity.value != 0.0f) ? 1.0f : 0.0f;
    out[1] = 0.0f;
}

// ---------------------------------------------------------------- texture layers

namespace {

// Rx(p) Ry(h) Rz(b) of row vectors: the rotation of a layer (kept apart
// from Mat3f::fromAngles, the items' convention).
Mat3f layerRotation(const Vec3f& hpb)
{
    // The vector holds h, p and b in x, y and z, in radians, although p is applied first. With h
    // at 90 degrees and the others 0, the x axis turns into (0, 0, 1).
    const float h = hpb.x, p = hpb.y, b = hpb.z;
    Mat3f rx{{{1, 0, 0}, {0, std::cos(p), std::sin(p)}, {0, -std::sin(p), std::cos(p)}}};
    Mat3f ry{{{std::cos(h), 0, std::sin(h)}, {0, 1, 0}, {-std::sin(h), 0, std::cos(h)}}};
    Mat3f rz{{{std::cos(b), std::sin(b), 0}, {-std::sin(b), std::cos(b), 0}, {0, 0, 1}}};
    Mat3f m;
    m.multiplyInto(rx, ry);
    m.multiply(rz);
    return m;
}

// The keys of a gradient layer, cloned into the build's pool.
class LwGradientKeys final : public GradientEnvelope {
public:
    // Keeps a bare pointer to the keys. gradientTexture passes the copy in the build's pool, so
    // the texture does not lean on the surface record's own keys.
    explicit LwGradientKeys(const Envelope4* k) : keys(k) {}
    Rgba at(float v) const override
    {
        const EnvelopeCore* c = keys->channels;
        return Rgba{c[0].evaluate(v, 0.0f), c[1].evaluate(v, 0.0f), c[2].evaluate(v, 0.0f), c[3].evaluate(v, 1.0f)};
    }
    const Envelope4* keys;
};

Bitmap* clipImage(const Lwo2SurfaceInfo* clips, int32_t index)
{
    // No clip table, a negative index and an unknown index all give null, which layerTexture
    // treats as a missing image. The table's entries must be bitmaps, as the cast does not check.
    if (!clips || index < 0) return nullptr;
    auto it = clips->clipImages.find(index);
    return it == clips->clipImages.end() ? nullptr : static_cast<Bitmap*>(it->second.targetObject());
}

// The wrapped form for any wrap mode but repeat both ways, which is the
// plain lookup's own.
template <class Base, class... A>
Texture* imageTexture(ShaderBuildContext& ctx, const lwo2_blokdata& b, A&&... args)
{
    if (b.widthWrap != 1 || b.heightWrap != 1)
        return ctx.make<TextureBitmapWrapped<Base>>(Rgba{0, 0, 0, 0}, b.widthWrap, b.heightWrap,
                                                    std::forward<A>(args)...);
    return ctx.make<Base>(std::forward<A>(args)...);
}

}  // namespace

// The mapping used when a layer's own projection cannot be set up: a missing UV map, an unknown
// projection or no camera. The layer then still shows something and the surface does not fail.
Mapping* LwSurfaceBuilder::identityPlanar()
{
    m_rect_cent* m = ctx.make<m_rect_cent>(0.0f, 0.0f, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0});
    if (!m) return nullptr;
    initPlanarProjection(*m, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, Vec3f{0, 0, 0});
    // The half shift puts the middle of the image, not its corner, at the origin. It follows
    // initPlanarProjection because it adjusts the offsets of the finished projection.
    m->offsetU -= 0.5f;
    m->offsetV -= 0.5f;
    return m;
}

// Turns the layer's rotation, size, centre and axis into a projection. Null means that a node
// could not be made or registered; missing data falls back to identityPlanar.
Mapping* LwSurfaceBuilder::layerMapping(const lwo2_blokdata& b, uint8_t bumpMode)
{
    constexpr uint16_t planar = 0, cylindrical = 1, spherical = 2, cubic = 3, front = 4, uv = 5;
    if (b.projection == uv) {
        auto* mesh = dynamic_cast<OsMesh*>(opt.source);
        auto* lw = dynamic_cast<OsLwo2*>(opt.source);
        MeshExt* loaded = lw ? lw->loadedMesh() : nullptr;
        if (mesh && opt.images) {
            // The map's values (per point or per corner, with the loaded
            // mesh) in three rows per triangle through the source's corners.
            const std::string name = std::string("TXUV:") + b.vertexMapName.c_str();
            ObjectRef corners = mesh->findUvMap(b.vertexMapName.c_str());
            ObjectRef values;
            if (loaded && loaded->vmaps) loaded->vmaps->get(values, name.c_str());
            VertexMap* map = opt.images->cornerMap(name, corners, values);
            // A map without entries counts as missing and leads to the planar fallback below.
            // Without a mesh source or the surface's image data, no map is looked up at all.
            if (map && map->count > 0) {
                ObjectRef ref;
                ref.assignCounted(map);
                // The map has to be registered for initialisation before the render; if that
                // fails, the layer fails too.
                if (ctx.initables && !ctx.initables->add(ref, bumpMode ? 0x200 : 0)) return nullptr;
                Mapping* m = ctx.make<m_uv2>(map);
                // The mapping lives in the pool and is never destroyed: the
                // surface data's reference to the map stands for the mapping's.
                if (m) map->release();
                return m;
            }
        }
        return identityPlanar();
    }
    if (b.projection > uv) return identityPlanar();

    Mat3f M = layerRotation(b.rotation);
    // Dividing by the size shortens the axes as the layer grows: a size of 2 in all directions
    // gives axes of length 0.5, so the image spans twice the distance.
    M.divideRows(b.size);
    Vec3f c = b.center;
    // Coordinate system 0 ties the layer to its item. Either the item's transform is baked into
    // the mapping here, or, with bit 0 of textureMode, the mapping stays in item space and
    // objectSpace wraps the finished texture. Doing both would apply the transform twice.
    if (b.coordinateSystem == 0) {
        const bool moves = (opt.textureMode & 1) != 0;
        Mat3f R = Mat3f::identity();
        Vec3f scale{1, 1, 1}, position{0, 0, 0};
        auto* lw = dynamic_cast<OsLwo2*>(opt.source);
        if (!moves && lw && lw->transformByte == OsLwo2::transformForward) {
            R = lw->transform.rotation;
            scale = lw->transform.scale;
            position = lw->transform.position;
        }
        M.multiply(R);
        if (!moves) {
            Mat3f Rs = R;
            Rs.scaleRows(scale);
            // Moves the centre the way the item moves its points, around the pivot. With scale 2,
            // pivot x 1, position x 5 and centre x 3, this is 6 + (5 - 2) = 9, the same as (3 - 1)
            // * 2 + 5.
            Vec3f cRs, pivotRs;
            Rs.rowTimes(c, cRs);
            Rs.rowTimes(opt.pivot, pivotRs);
            c = cRs + (position - pivotRs);
        }
        // A larger item needs shorter axes, for the same reason as with the layer's size.
        M.divideRows(scale);
    }
    const Vec3f r0 = M.row(0), r1 = M.row(1), r2 = M.row(2);
    // F holds the image's two directions and then the layer's axis, negated. Cubic uses the
    // arrangement of axis 0 whatever its axis setting, and an axis above 2 keeps the unit frame.
    Vec3f F[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (b.projection == cubic || b.axis == 0) {
        F[0] = r2, F[1] = -r1, F[2] = -r0;
    } else if (b.axis == 1) {
        F[0] = r0, F[1] = -r2, F[2] = -r1;
    } else if (b.axis == 2) {
        F[0] = r0, F[1] = -r1, F[2] = -r2;
    }
    switch (b.projection) {
    case planar: {
        m_rect_cent* m =
            ctx.make<m_rect_cent>(0.0f, 0.0f, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0});
        if (!m) return nullptr;
        initPlanarProjection(*m, F[0], F[1], c);
        m->offsetU -= 0.5f;
        m->offsetV -= 0.5f;
        return m;
    }
    case cylindrical:
    case spherical: {
        // These sign changes set the direction in which the image runs around the axis, and apply
        // to the round projections alone.
        if (b.axis == 0) F[0] = -F[0];
        if (b.axis == 1) F[1] = -F[1];
        Mat3f G;
        // The layer's axis ends up in the third row. For axis 1 the rows become -r2, r0 and -r1.
        G.setRow(0, -F[1]);
        G.setRow(1, F[0]);
        G.setRow(2, F[2]);
        if (b.projection == cylindrical) {
            m_tube2* m = ctx.make<m_tube2>();
            if (!m) return nullptr;
            m->setFrame(c, G, 1.0f);
            // The width wrap amount is handed on as the scale around the axis; the half shift then
            // follows, as for the planar mapping.
            m->s = b.widthWrapAmount;
            m->c -= 0.5f;
            return m;
        }
        // A sphere is read by direction, so the axes are brought to unit length and the layer's
        // size has no effect here.
        G.normalizeRows();
        m_sphere3* m = ctx.make<m_sphere3>();
        if (!m) return nullptr;
        // The sphere's pole is its second axis and its longitude turns from
        // the first towards the third: the layer's axis (G2) is the pole, and
        // the longitude runs as the cylinder's does (the same seam, not
        // mirrored).
        m->O = c;
        m->A0 = G.row(0);
        m->A1 = G.row(2);
        m->A2 = G.row(1);
        m->k = 0.15915494f;
        m->su = b.widthWrapAmount;
        m->sv = b.heightWrapAmount;
        return m;
    }
    case cubic: {
        m_cubic* m = ctx.make<m_cubic>();
        if (!m) return nullptr;
        for (int i = 0; i < 3; ++i) {
            m->R.setRow(i, F[i]);
            m->Rn.setRow(i, F[i]);
        }
        m->O = c;
        return m;
    }
    case front:
    default: {
        LwFrontCamera cam;
        auto* lw = dynamic_cast<OsLwo2*>(opt.source);
        // A scene given in the options goes before the one of the source object. With neither, the
        // layer falls back to the plain planar mapping.
        LwSceneView* scene = opt.scene ? opt.scene : (lw ? lw->sceneView : nullptr);
        if (!scene) return identityPlanar();
        // A sticky layer is projected from where the camera stood at its sticky time, so the image
        // stays put while the camera moves on.
        const float t = b.stickyOn ? b.stickyTime : scene->currentTime();
        if (!scene->frontCamera(b.referenceObject.c_str(), t, cam)) return identityPlanar();
        m_front* m = ctx.make<m_front>();
        if (!m) return nullptr;
        m->M = cam.rotation;
        m->M.normalizeRows();
        m->O = cam.position;
        m->su = cam.width;
        m->sv = cam.height;
        // Turns zoom, which is relative to half the image height, into the units of width and
        // height: zoom 3.2 at a height of 480 gives 768.
        m->f = cam.zoom * cam.height * 0.5f;
        return m;
    }
    }
}

// The other half of the textureMode switch in layerMapping: with bit 0 set the transform is left
// to this filter, otherwise the texture is returned as it is.
Texture* LwSurfaceBuilder::objectSpace(Texture* t) { return (opt.textureMode & 1) ? ctx.nodeFilter(t) : t; }

Texture* LwSurfaceBuilder::gradientTexture(const lwo2_blokdata& b)
{
    auto* keys = dynamic_cast<Envelope4*>(b.gradientKeys.targetObject());
    const int input = b.gradientInput;
    // Channel 0 stands for the whole gradient when testing for keys. Inputs outside 0 to 15 are
    // refused here, so the default case below is reached by 15 alone.
    if (!keys || !keys->channels || keys->channels[0].count <= 0 || input < 0 || input > 15 || !ctx.pool)
        return nullptr;
    Envelope4* copy = keys->cloneInto(*ctx.pool);
    const GradientEnvelope* e = copy ? ctx.make<LwGradientKeys>(copy) : nullptr;
    if (!e) return nullptr;
    const Vec3f d = b.direction;
    switch (input) {
    case 0: return ctx.make<t_prevlayer_gradient>(e);
    case 1: return ctx.make<t_bump_gradient>(e);
    case 2: {
        // Slope is measured against the world's y axis, or against the item's own y axis if its
        // transform is set. Normalising removes any scale in the row.
        Vec3f axis{0, 1, 0};
        auto* lw = dynamic_cast<OsLwo2*>(opt.source);
        if (lw && lw->transformByte == OsLwo2::transformForward) axis = normalize(lw->transform.rotation.row(1));
        return ctx.make<t_slope_gradient>(e, axis);
    }
    case 3: return ctx.make<t_incidence_gradient>(e);
    case 4:
        if (b.referenceIsPoint) return ctx.make<t_pos_incidence_gradient>(e, d);
        return ctx.make<t_dir_incidence_gradient>(e, d);
    case 5:
    case 6:
    case 10: return ctx.make<t_distance_gradient>(e, d);
    case 7:
    case 8:
    case 9: {
        // Inputs 7, 8 and 9 pick x, y and z: input 8 gives the axis (0, 1, 0). Inputs 11 to 13
        // work the same way with the rows stored in the layer.
        Vec3f axis{0, 0, 0};
        (&axis.x)[input - 7] = 1.0f;
        return ctx.make<t_axis_distance_gradient>(e, axis, d);
    }
    case 11:
    case 12:
    case 13: {
        const float* row = b.axes[input - 11];
        return ctx.make<t_axis_distance_gradient>(e, Vec3f{row[0], row[1], row[2]}, d);
    }
    case 14: {
        auto* mesh = dynamic_cast<OsMesh*>(opt.source);
        auto* lw = dynamic_cast<OsLwo2*>(opt.source);
        MeshExt* loaded = lw ? lw->loadedMesh() : nullptr;
        if (!mesh || !opt.images) return nullptr;
        const std::string name = std::string("WGHT:") + b.itemName.c_str();
        ObjectRef values;
        if (loaded && loaded->vmaps) loaded->vmaps->get(values, name.c_str());
        VertexMap* map = opt.images->cornerMap(name, mesh->findWeightMap(b.itemName.c_str()), values);
        // Without the weight map there is no gradient; layerTexture turns this null into a plain
        // Texture, so the surface is still built.
        if (!map || map->count == 0) return nullptr;
        // As for the UV mappings: the surface data's reference stands for the pool object's.
        t_weight_gradient* g = ctx.make<t_weight_gradient>(e, map);
        if (g) map->release();
        return g;
    }
    default: return ctx.make<t_surface_thickness_gradient>(e, ctx.settings.renderSettingsFlags);
    }
}

Texture* LwSurfaceBuilder::layerTexture(const lwo2_surface* surfaceOf, const char* channel, uint32_t flags,
                                        int32_t index, const lwo2_blokdata& b, uint8_t bumpMode, const Lwo2SurfaceInfo* clips,
                                        const Vec3f* fallback)
{
    Texture* t = nullptr;
    switch (b.layerKind) {
    case lwo2_blokdata::kindImage: {
        Bitmap* image = clipImage(clips, b.imageIndex);
        Mapping* mapping = image ? layerMapping(b, bumpMode) : nullptr;
        // A missing image is no failure. Where the layer stands alone, buildLayer passes the base
        // colour as fallback and that is shown; within a stack a TexturePureAlpha holds the
        // layer's place.
        if (!image || !mapping) {
            if (fallback) return ctx.make<t_color>(Rgba{fallback->x, fallback->y, fallback->z, 1.0f});
            return ctx.make<TexturePureAlpha>();
        }
        Bitmap* read = image;
        if (bumpMode) {
            if (Bitmap* bump = image->bumpCompanion()) read = bump;
        }
        if (ctx.initables) {
            ObjectRef ref;
            // The image itself is registered, even when its bump companion is the one that is
            // read. Bump use asks for 0x600, colour use for 0x100.
            ref.assignCounted(image);
            if (!ctx.initables->add(ref, bumpMode ? 0x600 : 0x100)) return nullptr;
        }
        image->buildMipLevels();
        if (b.antialiasFlags) {
            // A strength of 1 leaves the bias at the setting's value; 1.5 with a setting of 0.25
            // gives 0.75. Antialias flag 2 forces filter mode 1 over the configured one.
            const MipSampleParams lod{b.antialiasStrength - 1.0f + ctx.settings.textureFilterBias,
                                      b.antialiasFlags == 2 ? 1 : ctx.settings.textureFilterMode};
            t = imageTexture<TextureBitmapLod>(ctx, b, mapping, read, lod);
        } else {
            t = imageTexture<TextureBitmap>(ctx, b, mapping, read);
        }
        if (t && b.coordinateSystem == 0) t = objectSpace(t);
        break;
    }
    case lwo2_blokdata::kindGradient:
        t = gradientTexture(b);
        // A gradient without usable keys or map becomes a plain Texture, so it does not stop the
        // surface.
        if (!t) t = ctx.make<Texture>();
        break;
    case lwo2_blokdata::kindProcedural:
        // Procedurals are evaluated by a running host only; without one the
        // layer is black.
        t = b.functionName.isEmpty() ? nullptr : hostProceduralLayer(surfaceOf, channel, flags, index);
        t = objectSpace(t ? t : ctx.make<Texture>());
        break;
    default: t = ctx.make<Texture>(); break;
    }
    // Inversion applies to images and gradients, including their replacements; procedurals are
    // left as they came.
    if (t && b.negative && b.layerKind != lwo2_blokdata::kindProcedural) t = ctx.make<t_negative>(t);
    return t;
}

// Stacks a list of layers over a base colour, for colour, channels and bump alike. The base is the
// bottom of the stack and the layers follow in list order.
Texture* LwSurfaceBuilder::buildLayer(const lwo2_surface* s, const char* name, uint32_t flags,
                                      const lwo2_blokdata* const* layers, int32_t count, const Vec3f& base,
                                      const Lwo2SurfaceInfo* clips, uint8_t bumpMode)
{
    if (opt.host) {
        bool kept = false;
        Texture* t = hostLayerList(s, name, flags, layers, count, base, kept);
        // The flag tells whether the host has taken over the list, so its result counts even when
        // it is null. Otherwise the layers are built here.
        if (kept) return t;
    }
    if (count < 0 || !layers) count = 0;
    if (count == 1 && layers[0]->layerKind == lwo2_blokdata::kindImage && layers[0]->opacityType == 0 &&
        layers[0]->opacity == 1.0f && layers[0]->widthWrap != 0 && layers[0]->heightWrap != 0) {
        // An opaque repeating image covers the base: it is the texture alone.
        Bitmap* image = clipImage(clips, layers[0]->imageIndex);
        // An image with alpha lets the base show and needs the full stack. A missing image takes
        // this short way too, and comes back as the base colour.
        if (!image || !image->hasAlpha())
            return layerTexture(s, name, flags, 0, *layers[0], bumpMode, clips, &base);
    }
    if (count == 0) return (flags & 0x4) ? nullptr : ctx.make<t_color>(Rgba{base.x, base.y, base.z, 1.0f});
    t_hybrid* h = ctx.make<t_hybrid>(Rgba{base.x, base.y, base.z, 1.0f});
    if (!h) return nullptr;
    // A bottom layer of opacity type 5 gets a black layer beneath it, so it meets black and not
    // the base colour.
    if (layers[0]->opacityType == 5) {
        t_hyb_layer* black = ctx.make<t_hyb_black>(nullptr, nullptr, 1.0f);
        if (!black) return nullptr;
        h->append(black);
    }
    for (int32_t i = 0; i < count; ++i) {
        const lwo2_blokdata& b = *layers[i];
        Texture* t = layerTexture(s, name, flags, i, b, bumpMode, clips, nullptr);
        // One failed layer fails the whole list; leaving it out would change how the layers above
        // it blend.
        if (!t) return nullptr;
        t_hyb_layer* l = nullptr;
        switch (hybModeOf(b.opacityType, b.layerKind == lwo2_blokdata::kindProcedural)) {
        case HybMode::substractive: l = ctx.make<t_hyb_substractive>(t, nullptr, b.opacity); break;
        case HybMode::difference: l = ctx.make<t_hyb_difference>(t, nullptr, b.opacity); break;
        case HybMode::multiplicative: l = ctx.make<t_hyb_multiplicative>(t, nullptr, b.opacity); break;
        case HybMode::divide: l = ctx.make<t_hyb_divide>(t, nullptr, b.opacity); break;
        case HybMode::alpha1: l = ctx.make<t_hyb_alpha1>(t, nullptr, b.opacity); break;
        case HybMode::alpha2: l = ctx.make<t_hyb_alpha2>(t, nullptr, b.opacity); break;
        case HybMode::additive: l = ctx.make<t_hyb_additive>(t, nullptr, b.opacity); break;
        case HybMode::black: l = ctx.make<t_hyb_black>(t, nullptr, b.opacity); break;
        case HybMode::normal: l = ctx.make<t_hyb_normal>(t, nullptr, b.opacity); break;
        }
        // Catches a failed node, and also a mode without a case above, since l then stays null.
        if (!l) return nullptr;
        h->append(l);
    }
    return h;
}

Texture* LwSurfaceBuilder::channelTexture(const lwo2_surface& s, const char* name, uint32_t flags,
                                          const Lwo2Channel& c, uint8_t bumpMode)
{
    // The channel's value becomes a grey base under its layers: 0.5 with one layer is that layer
    // over (0.5, 0.5, 0.5). With flag 0x4, an unlayered channel of value 0 gives null, so no
    // texture is made for it.
    const auto& blocks = c.list.blocks;
    if (blocks.empty() && c.value == 0.0f && (flags & 0x4)) return nullptr;
    return buildLayer(&s, name, flags, blocks.data(), int32_t(blocks.size()), Vec3f{c.value, c.value, c.value},
                      opt.images, bumpMode);
}

// ---------------------------------------------------------------- the scene's cameras

float LwSceneCameras::currentTime() { return scene ? scene->time : 0.0f; }

// Looks up a camera by its source name, the first match winning. Position, rotation and zoom are
// taken at the requested time, which layerMapping may set to a sticky time. On false, out is left
// untouched.
bool LwSceneCameras::frontCamera(const char* name, float time, LwFrontCamera& out)
{
    if (!scene) return false;
    ae_camera* camera = nullptr;
    if (name && *name) {
        for (AnimObject* o : scene->objects()) {
            auto* item = dynamic_cast<AnimObjectLwBase*>(o);
            ae_camera* c = item ? item->asCamera() : nullptr;
            if (c && std::strcmp(item->sourceName.c_str(), name) == 0) {
                camera = c;
                break;
            }
        }
    }
    // An empty or unknown name falls back to the scene's active camera, so a renamed camera does
    // not cost the layer its projection.
    if (!camera) camera = scene->activeCamera();
    if (!camera) return false;
    camera->worldMotionAt(time, out.position, out.rotation);
    LwCameraParams p;
    camera->evaluateParamsAt(time, p);
    out.zoom = float(p.zoom);
    // Without a valid image size, the width and height that out came in with are kept, so no zero
    // reaches the front mapping from here.
    if (p.width > 0 && p.height > 0) {
        out.width = float(p.width);
        out.height = float(p.height);
    }
    return true;
}
