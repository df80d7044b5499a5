// The blend of a LightWave surface (how much light passes it for shadows
// and transmission), its clip maps, and the script surface that replaces a
// surface of the same name.
#include <algorithm>

#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwsurface.h"
#include "engine/sceneinterfaces.h"
#include "engine/script/scriptsymbol.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/objectholder.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/lwtextures.h"
#include "shading/textures/texture.h"

namespace {

bool layered(const Lwo2Channel& c) { return !c.list.blocks.empty(); }
// The sub-surface mode of the bit flags: 1 front, -1 back, 0 none.
int8_t subSurfaceMode(uint32_t bitFlags)
{
    const uint32_t m = bitFlags & 3;
    return m == 1 ? 1 : m == 2 ? -1 : 0;
}

}  // namespace

Blend* LwSurfaceBuilder::plainBlend()
{
    const int8_t mode = subSurfaceMode(opt.bitFlags);
    if (mode != 0) return ctx.make<b_sstotal>(mode);
    return ctx.make<b_total>();
}

Texture* LwSurfaceBuilder::tintTexture(Texture* a, Texture* b)
{
    Vec3f ca, cb;
    if (a && b && a->constantColor(ca) && b->constantColor(cb)) {
        // A constant keeps its alpha at a point; a black constant has none.
        Rgba alpha;
        a->evaluate(alpha, Vec3f{0, 0, 0});
        return ctx.make<t_color>(Rgba{ca.x * cb.x + 1.0f - cb.x, ca.y * cb.y + 1.0f - cb.y,
                                      ca.z * cb.z + 1.0f - cb.z, alpha.a});
    }
    return a && b ? ctx.make<TextureFilterTextureMultiplyAndAddNegative>(a, b) : nullptr;
}

Blend* LwSurfaceBuilder::buildBlend(const lwo2_surface& s, Texture*& baseColour)
{
    if (opt.overrideFlags & 0x1) return plainBlend();
    // Node materials and shader plug-ins need the host: without it they
    // add nothing here.
    const bool dissolveIntoTexture = (opt.bitFlags & 0x40) && opt.dissolve > 0.0f;
    const bool hostTransmission = !s.hostBlocks6.blocks.empty();
    Blend* out = hostBlend(s);
    if (out) {
        // The host's shader plug-ins or node material decide what passes.
    } else if (!(opt.objectFlags & 0x2) ||
        (!layered(s.transparency) && s.transparency.value == 1.0f && !layered(s.colorFilter) &&
         s.colorFilter.value == 0.0f && !hostTransmission)) {
        out = ctx.make<Blend>();
    } else if (!layered(s.transparency) && s.transparency.value == 0.0f && !dissolveIntoTexture &&
               !hostTransmission) {
        const int8_t mode = subSurfaceMode(opt.bitFlags);
        if (int8_t(opt.backsidePureTransmission) == mode || s.sidedness == 3) out = plainBlend();
        else out = ctx.make<b_sstotal>(int8_t(opt.backsidePureTransmission));
    } else {
        Texture* t = channelTexture(s, "Transparency", 1, s.transparency);
        if (!t) return nullptr;
        if (dissolveIntoTexture) {
            const float c = std::max(0.0f, 1.0f - opt.dissolve);
            Texture* keep = ctx.make<t_color>(Rgba{c, c, c, 1.0f});
            if (!keep || !(t = tintTexture(t, keep))) return nullptr;
        }
        if (!baseColour) baseColour = baseColorTexture(s, 0);
        if (!baseColour) return nullptr;
        if (Texture* node = nodeOutputTexture(0, s.hostBlocks6))
            if (!(t = ctx.combine(t, node))) return nullptr;
        if (layered(s.colorFilter) || s.colorFilter.value != 0.0f) {
            Texture* filter = channelTexture(s, "ColorFilter", 1, s.colorFilter);
            Texture* tint = filter ? tintTexture(baseColour, filter) : nullptr;
            if (!tint || !(t = ctx.combine(t, tint))) return nullptr;
        }
        const uint32_t flags = (layered(s.refractionIndex) || s.refractionIndex.value != 1.0f) ? 0x400u : 0u;
        if (opt.backsidePureTransmission && s.sidedness != 3)
            out = ctx.make<b_sssuperficial>(flags, t, int8_t(1), int8_t(opt.backsidePureTransmission));
        else
            out = ctx.make<b_superficial>(flags, t, int8_t(1));
    }
    if (!out) return nullptr;
    // Dissolve that does not go into the texture dissolves the whole blend.
    if (!(opt.bitFlags & 0x40) && opt.dissolve > 0.0f) out = ctx.make<b_dissolve>(out, 0u, opt.dissolve);
    return out;
}

Texture* LwSurfaceBuilder::clipLayers(const lwo2_surface* s, const Lwo2BlockList& layers,
                                      const Lwo2SurfaceInfo* clips)
{
    // The item's clip maps belong to no surface.
    return buildLayer(s, "ClipMap", 1, layers.blocks.data(), int32_t(layers.blocks.size()),
                      Vec3f{0, 0, 0}, clips, 0);
}

Texture* LwSurfaceBuilder::clipMapTexture(const Lwo2TextureData* itemLayers, const lwo2_surface* s)
{
    Texture* found[3];
    int32_t n = 0;
    if (opt.host) {
        // A running host keeps the item's clip maps.
        if (Texture* t = hostItemClipMap()) found[n++] = t;
    } else if (itemLayers && !itemLayers->sorted.empty()) {
        Lwo2BlockList list;
        list.blocks = itemLayers->sorted;
        // The item's maps do not move with the object's texture space.
        const uint8_t mode = opt.textureMode;
        opt.textureMode = uint8_t(mode & ~1u);
        found[n] = clipLayers(nullptr, list, opt.itemClipImages);
        opt.textureMode = mode;
        if (!found[n++]) return nullptr;
    }
    if (s) {
        for (const Lwo2BlockList* list : {&s->clipMapBlocks, &s->clipMapBlocks2}) {
            if (list->blocks.empty()) continue;
            if (!(found[n] = clipLayers(s, *list, opt.images))) return nullptr;
            ++n;
        }
    }
    if (n == 0) return nullptr;
    if (n == 1) return found[0];
    Texture** inputs = ctx.pool ? static_cast<Texture**>(ctx.pool->allocate(sizeof(Texture*) * size_t(n), 8)) : nullptr;
    if (!inputs) return nullptr;
    std::copy(found, found + n, inputs);
    return ctx.make<TextureLogicOr>(inputs, n, 0.5f);
}

uint32_t LwSurfaceBuilder::clipMapUvFlag(const Lwo2TextureData* itemLayers)
{
    return itemLayers && (lwoSurfacesClipMapFlag(itemLayers) & 0x20000) ? 2u : 0u;
}

Surface* LwSurfaceBuilder::scriptSurface(const lwo2_surface& s, bool& found)
{
    found = false;
    if (s.name.isEmpty() || !opt.group) return nullptr;
    // The group's symbols are the cores of the script's symbols. The item's
    // group is emptied at every build, so a script's surface usually lives
    // in the scene's default group, where a script declares what it declares
    // outside a group: it stays in force across scene loads and frames.
    // There only a surface counts: another kind of symbol of the name is no
    // override.
    auto* core = static_cast<ScriptSymbolCore*>(opt.group->findSymbol(s.name.c_str()));
    if (!core) {
        auto* scene = dynamic_cast<SceneSeam*>(opt.group->scene());
        ObjectHolder* main = scene ? scene->defaultObjectGroup() : nullptr;
        if (!main || main == opt.group) return nullptr;
        GroupSymbolTable* table = main->symbolTable();
        void* surface = table ? table->findLowLevel(s.name.c_str(), GroupSymbolTable::LowSurface) : nullptr;
        found = surface != nullptr;
        // The surface lives in the default group's store: clearing that
        // group makes this one build again.
        if (found) opt.group->borrowStoreOf(main);
        return static_cast<Surface*>(surface);
    }
    found = true;
    void* surface = nullptr;
    return core->getSurface(surface, opt.group) ? static_cast<Surface*>(surface) : nullptr;
}
