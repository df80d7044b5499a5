// What a running LightWave host evaluates for a surface: node outputs and
// node materials, shader plug-ins, procedural layers and the layer lists it
// keeps. Without a host every operation here answers null, and the
// conversion builds from the object file alone.
#include "animation/lightwave/lwhostshading.h"

#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwsurface.h"
#include "engine/lightwavehost.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/lwsurfaces.h"
#include "shading/textures/texture.h"

// Joins the surface conversion to the running host at two stages. While a surface is built, the
// LwSurfaceBuilder methods ask the host for ids, layer lists and plug-ins and make textures,
// surfaces and blends through ctx, answering null where one cannot be had. When those are
// evaluated, the evaluator and the shader area pass the calls on to the host. One evaluator serves
// a whole builder, and hostShaderSurface and hostBlend share hostShaderAccess for the record and
// channels.
bool LwHostModuleEvaluator::evaluateNodes(void* nodes, LwNodeRecord& r, int32_t flags, int32_t samples,
                                          const double* input, int32_t output, int32_t value, double out[4])
{
    return host && host->evaluateNodes(nodes, &r, flags, samples, input, output, value, out);
}

bool LwHostModuleEvaluator::evaluateLayer(void* layer, LwTextureRecord& r, double out[4])
{
    return host && host->evaluateLayer(layer, &r, out);
}

bool LwHostModuleEvaluator::evaluateMaterial(void* nodes, LwNodeRecord& r, int32_t options, int32_t samples,
                                             double out[13])
{
    return host && host->evaluateMaterial(nodes, &r, options, samples, out);
}

bool LwHostShaderArea::run(void* area, LwShaderRecord& r)
{
    // The untyped pointer is the one hostShaderAccess registers along with this function, so it
    // has to be an LwHostShaderArea. The area's own record goes along as the template, r as the
    // record to run on.
    auto* a = static_cast<LwHostShaderArea*>(area);
    return a && a->host && a->host->runShaders(&a->record, &r);
}

LwHostEvaluator* LwSurfaceBuilder::hostEvaluator()
{
    // Made on first use and kept; if making it fails the member stays null and the next call tries
    // again.
    if (!evaluator && opt.host) evaluator = ctx.make<LwHostModuleEvaluator>(opt.host);
    return evaluator;
}

uint64_t LwSurfaceBuilder::hostSurfaceId(const lwo2_surface* s) const
{
    if (!opt.host || !s) return 0;
    if (s->hostSurfaceId) return s->hostSurfaceId;
    return opt.host->surfaceId("", s->name.isEmpty() ? "" : s->name.c_str());
}

t_lw_node_nodal* LwSurfaceBuilder::nodeOutputTexture(int32_t index, const Lwo2BlockList& list)
{
    if ((opt.overrideFlags & 0x800) || !opt.host || list.blocks.empty()) return nullptr;
    LwHostEvaluator* e = hostEvaluator();
    if (!e) return nullptr;
    // The host set the list up: it is the graph it evaluates.
    const LwTextureBuilder b{e, nullptr, opt.frameStacks};
    // The texture gets the address of the caller's list, not a copy. The index is cut to its low
    // byte: 3 stays 3, -1 becomes 255.
    return ctx.make<t_lw_node_nodal>(const_cast<Lwo2BlockList*>(&list), b, int32_t(uint8_t(index)),
                                     opt.raySamples);
}

Surface* LwSurfaceBuilder::nodeOutputSurface(Texture* nodes)
{
    return nodes ? ctx.make<s_color_lw_node>(nodes, 0xC000u) : nullptr;
}

Surface* LwSurfaceBuilder::hostMaterialSurface(const lwo2_surface& s)
{
    // Any one of the bits in 0x6408 keeps the host's material out, and nodeOutputTexture adds its
    // own test of 0x800.
    if (!opt.host || s.nodeBlocks.blocks.empty() || (opt.overrideFlags & (0x4008u | 0x400u | 0x2000u)))
        return nullptr;
    t_lw_node_nodal* nodes = nodeOutputTexture(0, s.nodeBlocks);
    return nodes ? ctx.make<SurfaceLw>(nodes, s.sidedness == 3 ? 64 : 0, 0u) : nullptr;
}

// Needs opt.host, which it uses without a test; both callers check it first. With blendOnly just
// channels 5 and 17 are filled, the transparency and the last node output.
LwShaderAccess* LwSurfaceBuilder::hostShaderAccess(const lwo2_surface& s, bool blendOnly)
{
    // Made through ctx and not on the stack, because the access is handed pointers into it and the
    // shaders run after this method has returned.
    auto* area = ctx.make<LwHostShaderArea>();
    if (!area) return nullptr;
    area->host = opt.host;
    // The surface's own values, where no channel texture replaces them.
    LwShaderRecord& r = area->record;
    r.colour[0] = s.color.x, r.colour[1] = s.color.y, r.colour[2] = s.color.z;
    r.luminosity = s.luminosity.value;
    r.diffuse = s.diffuse.value;
    r.specular = s.specularity.value;
    r.mirror = s.reflection.value;
    r.transparency = s.transparency.value;
    r.refractionIndex = s.refractionIndex.value;
    r.glossiness = s.glossiness.value;
    r.bump = s.bump.value;
    r.translucency = s.translucency.value;
    r.colourHighlight = s.colorHighlight.value;
    r.colourFilter = s.colorFilter.value;
    r.additiveTransparency = s.additiveTransparency.value;
    r.reflectionBlur = s.reflectionBlur.value;
    r.refractionBlur = s.transparencyBlur.value;
    // Comes after the surface's values: whatever the host writes into the record replaces them.
    opt.host->fillShaderData(hostSurfaceId(&s), &area->record, sizeof area->record);
    auto* access = ctx.make<LwShaderAccess>(nullptr, &area->record, &LwHostShaderArea::run, area);
    if (!access) return nullptr;
    Texture** c = access->channels;
    // The channels the host's shaders read, in the shader access's order.
    if (!blendOnly) {
        // The two tables run in step, entry i going to channel 1 + i: Bump is entry 6 and lands in
        // channel 7. The null at entry 4 leaves channel 5 to the transparency, which is set below
        // in both modes. Glossiness has no entry, so no channel is made for it here and its value
        // goes into the record alone.
        const Lwo2Channel* const own[] = {&s.luminosity,    &s.diffuse,           &s.specularity,
                                          &s.reflection,    nullptr,              &s.refractionIndex,
                                          &s.bump,          &s.translucency,      &s.colorHighlight,
                                          &s.colorFilter,   &s.additiveTransparency, &s.reflectionBlur,
                                          &s.transparencyBlur};
        static const char* const names[] = {"Luminosity",      "Diffuse",      "Specularity",  "Reflectivity",
                                            nullptr,           "IOR",          "Bump",         "Translucency",
                                            "ColorHighlights", "ColorFilter",  "AdditiveTransparency",
                                            "ReflectionBlurring", "RefractionBlurring"};
        c[0] = baseColorTexture(s, 4);
        for (int i = 0; i < 13; ++i)
            if (own[i]) c[1 + i] = channelTexture(s, names[i], 4, *own[i]);
        c[14] = nodeOutputTexture(0, s.hostBlocks3);
        c[15] = nodeOutputTexture(0, s.hostBlocks4);
        c[16] = nodeOutputTexture(0, s.hostBlocks5);
    }
    c[5] = channelTexture(s, "Transparency", 4, s.transparency);
    c[17] = nodeOutputTexture(0, s.hostBlocks6);
    return access;
}

Surface* LwSurfaceBuilder::hostShaderSurface(const lwo2_surface& s)
{
    if (!opt.host || !opt.host->hasShaderPlugins(hostSurfaceId(&s))) return nullptr;
    LwShaderAccess* access = hostShaderAccess(s, false);
    return access ? ctx.make<SurfaceLwShaderMeister>(access, opt.frameStacks, opt.raySamples) : nullptr;
}

Blend* LwSurfaceBuilder::hostBlend(const lwo2_surface& s)
{
    if (!opt.host) return nullptr;
    if (opt.host->hasShaderPlugins(hostSurfaceId(&s))) {
        // Plug-ins take precedence over the node material: if their access cannot be made the
        // answer is null, with no fall back to the nodes.
        LwShaderAccess* access = hostShaderAccess(s, true);
        return access ? ctx.make<b_lw_shadermeister>(access) : nullptr;
    }
    if (t_lw_node_nodal* nodes = nodeOutputTexture(0, s.nodeBlocks))
        return ctx.make<b_lw_material>(nodes, s.sidedness == 3 ? 65 : 1);
    return nullptr;
}

Texture* LwSurfaceBuilder::hostProceduralLayer(const lwo2_surface* s, const char* channel, uint32_t flags,
                                               int32_t index)
{
    if (!opt.host || !s) return nullptr;
    double taken = 0;
    const void* list = opt.host->layerList(opt.hostItemId, hostSurfaceId(s), channel ? channel : "", &taken);
    if (!list) return nullptr;
    // The list's time is set before its procedural is fetched. Without a scene it is time 0.
    opt.host->setLayerListTime(list, opt.scene ? opt.scene->currentTime() : 0.0f);
    void* procedural = opt.host->layerProcedural(list, index);
    LwHostEvaluator* e = procedural ? hostEvaluator() : nullptr;
    if (!e) return nullptr;
    const LwTextureBuilder b{e, nullptr, opt.frameStacks};
    return ctx.make<t_lw_texture_layer_proc>(e, procedural, b, int32_t(flags & 0x1));
}

Texture* LwSurfaceBuilder::hostLayerList(const lwo2_surface* s, const char* channel, uint32_t flags,
                                         const lwo2_blokdata* const* layers, int32_t count, const Vec3f& base,
                                         bool& handled)
{
    // Tells the caller whose layers count: false leaves the channel to the object's own layers,
    // true means the host has taken it, even if making the texture then gives null.
    handled = false;
    if (!opt.host) return nullptr;
    LwHostEvaluator* e = hostEvaluator();
    if (!e) return nullptr;
    const LwTextureBuilder b{e, nullptr, opt.frameStacks};
    const float time = opt.scene ? opt.scene->currentTime() : 0.0f;
    // The markers: the list is the host's own handle.
    void* handle = const_cast<lwo2_blokdata**>(layers);
    // A count of -1 or -2 is not a number of layers but says what the pointer is: a host layer
    // list or a node graph. Neither case reads it as an array.
    if (count == -1 && layers) {
        handled = true;
        return ctx.make<t_lw_node_texture>(handle, double(time), 0u, b, base, int32_t(flags));
    }
    if (count == -2 && layers) {
        if (opt.overrideFlags & 0x800) return nullptr;
        handled = true;
        return ctx.make<t_lw_node_nodal>(handle, b, int32_t(flags), opt.raySamples);
    }
    // The host keeps the layers by channel name; where it has none for the
    // channel, the object's own layers stand.
    if (!opt.textureSystem || (opt.overrideFlags & 0x8) || !s) return nullptr;
    double taken = 0;
    const void* list = opt.host->layerList(opt.hostItemId, s->hostSurfaceId, channel ? channel : "", &taken);
    if (!list) return nullptr;
    handled = true;
    opt.host->setLayerListTime(list, time);
    // A list found by name passes on bit 0 of the flags alone, where the -1 marker passes them
    // whole: flags 5 gives 1 here and 5 there.
    return ctx.make<t_lw_node_texture>(const_cast<void*>(list), double(time), 0u, b, base, int32_t(flags & 0x1));
}

Texture* LwSurfaceBuilder::hostItemClipMap()
{
    if (!opt.host || !opt.hostItemId) return nullptr;
    double taken = 0;
    // The clip map is asked for with surface id 0, since it belongs to the item and not to one of
    // its surfaces.
    const void* list = opt.host->layerList(opt.hostItemId, 0, "ClipMap", &taken);
    LwHostEvaluator* e = list ? hostEvaluator() : nullptr;
    if (!e) return nullptr;
    const float time = opt.scene ? opt.scene->currentTime() : 0.0f;
    opt.host->setLayerListTime(list, time);
    const LwTextureBuilder b{e, nullptr, opt.frameStacks};
    return ctx.make<t_lw_node_texture>(const_cast<void*>(list), double(time), 0u, b, Vec3f{0, 0, 0}, 1);
}
