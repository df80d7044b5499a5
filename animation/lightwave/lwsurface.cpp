#include "animation/lightwave/lwsurface.h"

#include <cmath>
#include <string>

#include "animation/lightwave/lwo2records.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmap.h"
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
#include "shading/textures/textures_bitmap.h"
#include "shading/textures/vertexmapping.h"

namespace {

bool present(const Lwo2Channel& c) { return !c.list.blocks.empty() || c.value != 0.0f; }
bool layered(const Lwo2Channel& c) { return !c.list.blocks.empty(); }
// A component's weight: 1 when its layers carry the amount, else the value.
float weightOf(const Lwo2Channel& c) { return layered(c) ? 1.0f : c.value; }

}  // namespace

Texture* LwSurfaceBuilder::channelTexture(const Lwo2Channel& c)
{
    // Texture layers are not evaluated yet: a channel is the constant of its value.
    return ctx.greyTexture(c.value);
}

Texture* LwSurfaceBuilder::colourTimes(Texture* base, const Lwo2Channel& c)
{
    if (!layered(c) && c.value == 1.0f) return base;
    Texture* t = channelTexture(c);
    return t ? ctx.combine(base, t) : nullptr;
}

Surface* LwSurfaceBuilder::channelFilter(Surface* inner, const Lwo2Channel& c, bool lastFlag)
{
    if (!inner || !layered(c)) return inner;
    Texture* t = channelTexture(c);
    return t ? ctx.textureFilter(inner, t, 0, lastFlag ? 1 : 0) : nullptr;
}

Surface* LwSurfaceBuilder::diffuseOf(Texture* colour)
{
    if (!colour || !ctx.pool) return nullptr;
    DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
    std::string error;
    return creator.createDiffuse(colour, ctx.settings.diffuse, &error);
}

Surface* LwSurfaceBuilder::hybrid(const Surface* const* surfaces, const float* weights, int n)
{
    SurfaceHybridPercentEntry e[8];
    for (int i = 0; i < n; ++i) e[i] = {const_cast<Surface*>(surfaces[i]), weights[i], 0.0f, 0.0f};
    return ctx.pool ? SurfaceHybrid::create(*ctx.pool, e, uint16_t(n)) : nullptr;
}

Texture* LwSurfaceBuilder::imageLayer(const lwo2_blokdata& b)
{
    constexpr uint16_t projectionUv = 5;
    if (b.layerKind != lwo2_blokdata::kindImage || b.projection != projectionUv || !opt.source || !opt.images)
        return nullptr;
    auto clip = opt.images->clipImages.find(b.imageIndex);
    if (clip == opt.images->clipImages.end()) return nullptr;
    auto* image = static_cast<Bitmap*>(clip->second.targetObject());
    auto* lw = dynamic_cast<OsLwo2*>(opt.source);
    MeshExt* mesh = lw ? lw->loadedMesh() : nullptr;
    const std::string name = std::string("TXUV:") + b.vertexMapName.c_str();
    ObjectRef corners = opt.source->findVertexMap(name.c_str());
    ObjectRef values;
    if (mesh && mesh->vmaps) mesh->vmaps->get(values, name.c_str());
    VertexMap* uv = image ? opt.images->cornerMap(name, corners, values) : nullptr;
    if (!uv) return nullptr;
    Mapping* m = ctx.make<m_uv2>(uv);
    // The mapping lives in the pool and is never destroyed: the surface
    // data's reference to the map stands for the mapping's.
    if (m) uv->release();
    return m ? ctx.make<TextureBitmap>(m, image) : nullptr;
}

Texture* LwSurfaceBuilder::baseColorTexture(const lwo2_surface& s, uint32_t flags)
{
    if (opt.overrideFlags & 0x4) {
        if (flags & 0x4) return nullptr;
        return ctx.colorTexture(opt.overrideColour.x, opt.overrideColour.y, opt.overrideColour.z);
    }
    // An opaque repeating image covers the colour below it: the top one is
    // the base colour. Layers that blend are not evaluated yet.
    for (auto it = s.colorBlocks.blocks.rbegin(); it != s.colorBlocks.blocks.rend(); ++it) {
        const lwo2_blokdata& b = **it;
        if (b.opacity < 1.0f || b.opacityType != 0 || b.widthWrap != 1 || b.heightWrap != 1) continue;
        if (Texture* t = imageLayer(b)) return t;
    }
    return ctx.colorTexture(s.color.x, s.color.y, s.color.z);
}

Surface* LwSurfaceBuilder::refractionSurface(const lwo2_surface& s, const Lwo2Channel& index,
                                             const Lwo2Channel* blur, const Lwo2Channel* filter, Texture* base)
{
    Surface* glass = nullptr;
    if (!layered(index) && index.value == 1.0f) glass = ctx.make<SurfaceZeroTransparent>();
    else if (layered(index)) glass = ctx.make<s_glass2>(uint32_t(SF_DEFAULT), channelTexture(index), 0.0f);
    else glass = ctx.make<s_glass2>(uint32_t(SF_DEFAULT), nullptr, index.value);
    if (!glass) return nullptr;
    Surface* out = glass;
    if (blur && present(*blur) && !(opt.overrideFlags & 0x10)) {
        Texture* bt = layered(*blur) ? channelTexture(*blur) : nullptr;
        Surface* blurred = ctx.make<s_blur2>(glass, ctx.settings.raySampling, bt, bt ? 0.0f : blur->value, 6);
        if (!blurred) return nullptr;
        if (opt.blurDoubleSide) {
            out = blurred;
        } else {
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
    if (opt.bitFlags & 0x8) out = ctx.make<s_fg_dark>(out);
    (void)s;
    return out;
}

Surface* LwSurfaceBuilder::composeSurface(const lwo2_surface& s, Texture* base)
{
    const uint32_t ov = opt.overrideFlags;
    Surface* diffuse = nullptr;
    float b = 0.0f;
    if (layered(s.diffuse) || s.diffuse.value != 0.0f) {
        Texture* c = layered(s.diffuse) ? colourTimes(base, s.diffuse) : base;
        if (!c || !(diffuse = diffuseOf(c))) return nullptr;
        b = weightOf(s.diffuse);
    }
    Surface* translucent = nullptr;
    float g = 0.0f;
    if (!(ov & 0x200) && present(s.translucency)) {
        Texture* c = layered(s.translucency) ? colourTimes(base, s.translucency) : base;
        Surface* d = c ? diffuseOf(c) : nullptr;
        if (!d || !(translucent = ctx.make<SurfaceSideFlip>(d))) return nullptr;
        g = weightOf(s.translucency);
    }
    Surface* luminous = nullptr;
    if (present(s.luminosity) && !(ov & 0x20) && s.hostBlocks3.blocks.empty()) {
        Texture* c = colourTimes(base, s.luminosity);
        if (!c || !ctx.pool) return nullptr;
        DiffuseCreator creator(*ctx.pool, SF_DEFAULT);
        std::string error;
        const int32_t mode = (opt.objectFlags & 0x40000) ? 0 : opt.illuminateModel;
        luminous = creator.createColored(c, mode, s.sidedness == 3 ? 0x20 : 0, &error);
        if (!luminous) return nullptr;
    }

    Surface* parts[8];
    float weights[8];
    int n = 0;
    auto add = [&](Surface* p, float w) {
        parts[n] = p;
        weights[n++] = w;
    };
    if (!(ov & 0x40) && present(s.specularity)) {
        Surface* spec = layered(s.glossiness)
                            ? static_cast<Surface*>(ctx.make<s_txtreflect_lw>(0.0f, channelTexture(s.glossiness)))
                            : ctx.make<s_reflect_lw>(std::exp2(10.0f * s.glossiness.value + 2.0f));
        if (spec && present(s.colorHighlight)) spec = ctx.textureFilter(spec, base, 0, 0);
        spec = channelFilter(spec, s.specularity, false);
        if (!spec) return nullptr;
        add(spec, weightOf(s.specularity));
    }
    if ((opt.rayTraceSwitches & 0x2) && !(ov & 0x80) && present(s.reflection)) {
        Surface* r = nullptr;
        if (!present(s.reflectionBlur) || (ov & 0x10)) {
            r = ctx.make<SurfaceMirror>(uint32_t(SF_DEFAULT));
        } else {
            Texture* bt = layered(s.reflectionBlur) ? channelTexture(s.reflectionBlur) : nullptr;
            r = ctx.make<s_astatreflect>(uint32_t(SF_DEFAULT), bt, bt ? 0.0f : s.reflectionBlur.value,
                                         ctx.settings.raySampling);
            if (r) {
                r->setFlags(0x80000, 1);
                if (s.reflectionBlur.value > opt.blurThreshold) r = ctx.make<s_ph_direct_flag>(r);
                if (r) r->setFlags(0x4000, (opt.reflectBlurModel & 0xff) ? 1 : 0);
            }
        }
        r = channelFilter(r, s.reflection, false);
        if (r && present(s.colorHighlight)) r = ctx.textureFilter(r, base, 0, 0);
        if (r && !opt.needAirPolys && s.sidedness != 3 && opt.sideness &&
            (present(s.transparency) || !s.nodeBlocks.blocks.empty()))
            r = ctx.make<s_sside_dark>(r);
        if (r && (opt.bitFlags & 0x4)) r = ctx.make<s_fg_dark>(r);
        if (!r) return nullptr;
        add(r, weightOf(s.reflection));
    }
    if (present(s.transparency)) {
        Surface* refr = (!(opt.rayTraceSwitches & 0x4) || (ov & 0x100))
                            ? ctx.sharedBlackSurface()
                            : refractionSurface(s, s.refractionIndex, &s.transparencyBlur, &s.colorFilter, base);
        if (!refr) return nullptr;
        const bool anyBase = diffuse || luminous || translucent;
        if (anyBase ||
            (opt.backsidePureTransmission && (layered(s.transparency) || s.transparency.value != 1.0f))) {
            Texture* amount = channelTexture(s.transparency);
            if (!amount || !ctx.pool) return nullptr;
            const float side = (s.sidedness != 3 && !opt.needAirPolys) ? 1.0f : 0.0f;
            SurfaceRedDiffLumiLwHybridEntry layers[3];
            uint16_t k = 0;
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
        Lwo2Channel unit;
        unit.value = 1.0f;
        Surface* a = refractionSurface(s, unit, &s.transparencyBlur, nullptr, nullptr);
        a = a ? ctx.make<s_alpha_value>(a, 1.0f) : nullptr;
        if (!a) return nullptr;
        add(a, weightOf(s.additiveTransparency));
    }
    if (n == 0) return ctx.sharedBlackSurface();
    if (n == 1) {
        const float w = weights[0];
        return w == 1.0f ? parts[0] : ctx.colorFilter(parts[0], Vec3f{w, w, w}, 0);
    }
    return hybrid(parts, weights, n);
}

Surface* LwSurfaceBuilder::buildSurface(const lwo2_surface& s, Texture*& baseColour)
{
    if (!baseColour) baseColour = baseColorTexture(s, 0);
    if (!baseColour) return nullptr;
    const uint32_t ov = opt.overrideFlags;
    Surface* out = nullptr;
    if (ov & 0x4008) {
        out = ctx.make<SurfaceColored>(baseColour);
        if (out && !(ov & 0x8)) out = ctx.visibilityFilter(out, 0);
        return out;
    }
    if (ov & 0x400) return diffuseOf(baseColour);
    out = composeSurface(s, baseColour);
    if (!out) return nullptr;
    if (opt.dissolve > 0.0f && ctx.pool) {
        const float d = opt.dissolve;
        Texture* amount = ctx.colorTexture(d, d, d);
        Surface* clear = ctx.make<s_sh_node_disabler>(ctx.make<SurfaceZeroTransparent>());
        if (!amount || !clear) return nullptr;
        SurfaceRedDiffLumiLwHybridEntry layer{out, 1.0f};
        out = s_red_diff_lumi_lw_hybrid::create(*ctx.pool, &layer, 1, {clear, 1.0f}, amount, true);
        if (!out) return nullptr;
        if (!((opt.objectFlags & 0x2) && !(opt.objectFlags & 0x10000))) {
            out = ctx.make<s_photontransparent2>(out, 0xC000u);
            if (!out) return nullptr;
        }
    }
    if (s.sidedness == 3) {
        out = ctx.make<s_dside>(out, out);
        if (!out) return nullptr;
    }
    if (ctx.settings.renderSettingsFlags & 0x100000) out->setFlags(0x100000, 1);
    return out;
}

MLWSurface::MLWSurface(autoobject* holder, const lwo2_surface* r, const LwSurfaceOptions& o)
    : options(o), record(r)
{
    if (holder) owner.assignCounted(holder);
}

LwSurfaceOptions MLWSurface::buildOptions(const ShaderBuildContext& ctx) const
{
    // The configuration's override comes with the build; an object's own
    // override (0x4004) keeps its colour.
    LwSurfaceOptions o = options;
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
    if (!cachedBase && record) {
        cachedBase = LwSurfaceBuilder(ctx, buildOptions(ctx)).baseColorTexture(*record, 0);
    }
    return cachedBase;
}

Surface* MLWSurface::buildSurface(ShaderBuildContext& ctx)
{
    if (!record) return nullptr;
    if (!baseColour(ctx)) return nullptr;
    return LwSurfaceBuilder(ctx, buildOptions(ctx)).buildSurface(*record, cachedBase);
}

Blend* MLWSurface::buildBlend(ShaderBuildContext& ctx) { return ctx.make<b_total>(); }

void MLWSurface::queryTexture(ShaderBuildContext& ctx, Texture*& out, uint32_t) { out = baseColour(ctx); }

uint32_t MLWSurface::sideFlags() { return record && record->sidedness == 3 ? SideTwoSided : 0; }

void MLWSurface::luminosityRecord(float out[2]) const
{
    out[0] = record && (!record->luminosity.list.blocks.empty() || record->luminosity.value != 0.0f) ? 1.0f : 0.0f;
    out[1] = 0.0f;
}
