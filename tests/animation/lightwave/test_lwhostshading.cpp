// Surfaces, layers and blends a running LightWave host evaluates, through a
// fake host module: what the conversion builds with it, what the host's
// answers give at a hit, and that without a host nothing changes.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "animation/lightwave/lwhostshading.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwsurface.h"
#include "engine/lightwavehost.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/lwsurfaces.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"

namespace {

// A host whose node graphs, procedurals and shaders answer known values;
// it records what it was handed.
class ShadingHost final : public LightWaveHostModule {
public:
    void release() override {}
    int32_t link(const uint32_t*, int32_t count) override { return count; }
    int32_t version() const override { return 9000; }
    const char* setting() const override { return ""; }
    bool reloadScene() override { return true; }
    bool hostReload() override { return true; }
    void beforeFrame(AnimSceneSeam*) override {}
    void* pluginData() override { return nullptr; }
    int32_t buildsItem(uint64_t) override { return 0; }
    bool itemVisible(uint64_t) override { return true; }
    uint32_t objectFlags(uint64_t) override { return 0; }
    float dissolve(uint64_t, double) override { return 0; }
    bool itemMotion(uint64_t, double, LwHostMotion&) override { return false; }
    bool claimsCamera(uint64_t, double) override { return false; }
    bool lightValues(uint64_t, double, void*) override { return false; }
    bool cameraValues(uint64_t, double, void*) override { return false; }
    const void* objectData(uint64_t, double, uint32_t, uint64_t*) override { return nullptr; }
    uint64_t surfaceId(const char*, const char* surface) override { return std::strcmp(surface, "Shaded") ? 5 : 77; }
    bool hasShaderPlugins(uint64_t id) override { return id == 77; }
    bool fillShaderData(uint64_t, void* area, uint64_t size) override
    {
        filledSize = size;
        static_cast<LwShaderRecord*>(area)->diffuse = 0.5;
        return true;
    }
    const void* layerList(uint64_t item, uint64_t surface, const char* channel, double*) override
    {
        askedItem = item;
        askedSurface = surface;
        askedChannel = channel;
        return channelList && !std::strcmp(channel, channelList) ? &listToken : nullptr;
    }
    void setLayerListTime(const void*, float t) override { listTime = t; }
    void* procedural(int32_t index) override
    {
        proceduralIndex = index;
        return withProcedural ? &proceduralToken : nullptr;
    }
    void* clipImage(const char*, uint64_t) override { return nullptr; }
    void setCoreTools(void*) override {}
    int32_t message(int32_t, int32_t, int32_t, const char*) override { return 0; }

    bool evaluateNodes(void* nodes, void*, int32_t, int32_t, const double* input, int32_t output, int32_t value,
                       double* out) override
    {
        lastNodes = nodes;
        lastOutput = output;
        lastValue = value;
        // A material's transmittance, else a colour (opacity 1 - out[3]);
        // a node texture passes its input's red channel in blue.
        if (output == 13) {
            out[0] = 0.25, out[1] = 0.5, out[2] = 0.75, out[3] = 0;
        } else {
            out[0] = 0.2, out[1] = 0.4, out[2] = input ? input[0] : 0.6, out[3] = 0;
        }
        return true;
    }
    bool evaluateLayer(void* layer, void*, double* out) override
    {
        if (layer != &proceduralToken) return false;
        out[0] = 0.9, out[1] = 0.8, out[2] = 0.7, out[3] = 0;
        return true;
    }
    bool evaluateMaterial(void*, void*, int32_t options, int32_t, double* out) override
    {
        materialOptions = options;
        const double v[13] = {0.1, 0.2, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(out, v, sizeof v);
        return true;
    }
    bool runShaders(void* area, void* record) override
    {
        ++shaderRuns;
        lastArea = static_cast<char*>(area) - offsetof(LwHostShaderArea, record);
        auto* r = static_cast<LwShaderRecord*>(record);
        templateDiffuse = static_cast<LwShaderRecord*>(area)->diffuse;
        r->replacement = 1;
        r->replacementColour[0] = 0.3, r->replacementColour[1] = 0.6, r->replacementColour[2] = 0.9;
        r->transparency = 0.4;
        return true;
    }

    const char* channelList = nullptr;  // the channel the host keeps a list for
    bool withProcedural = true;
    int listToken = 0, proceduralToken = 0;
    uint64_t askedItem = 0, askedSurface = 0, filledSize = 0;
    std::string askedChannel;
    float listTime = -1;
    int32_t proceduralIndex = -1, lastOutput = -1, lastValue = -1, materialOptions = -1;
    void* lastNodes = nullptr;
    void* lastArea = nullptr;
    int shaderRuns = 0;
    double templateDiffuse = 0;
};

std::string className(const void* object, const std::type_info& type)
{
    if (!object) return "null";
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 ? name.get() : type.name();
}
template <class T>
std::string nameOf(T* p)
{
    return p ? className(p, typeid(*p)) : "null";
}

struct Hit {
    TraceState ts{};
    RayContextD r{};
    Hit()
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.point = {0, 0, 2};
        r.rc.t = 3.0f;
        r.rc.direction = {0, 0, -1};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = {0, 0, 1};
        r.rc.weight = 1.0f;
    }
};

Vec3f colourAt(Texture* t)
{
    Hit h;
    Rgba c{-1, -1, -1, -1};
    t->evaluateAtHit(c, h.r.rc);
    return Vec3f{c.r, c.g, c.b};
}

void expectNear(const Vec3f& got, const Vec3f& want, const char* what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << what << " " << k;
}

struct Build {
    MultiAllocator<char> pool{65536, 32, 8};
    ShaderBuildContext ctx{0, &pool, ShaderBuildSettings{}};
    ShadingHost host;
    lwo2_blokdata nodeBlock, layer;
    lwo2_surface s;
    LwSurfaceOptions o;
    Build()
    {
        installShadingHooks();
        s.reset();
        s.specularity.value = 0;
        s.diffuse.value = 1.0f;
        o.objectFlags = 0x2;
        o.hostItemId = 0x10000001;
    }
    LwSurfaceBuilder builder(bool withHost)
    {
        LwSurfaceOptions opts = o;
        opts.host = withHost ? &host : nullptr;
        return LwSurfaceBuilder(ctx, opts);
    }
    Surface* surface(bool withHost)
    {
        Texture* base = nullptr;
        return builder(withHost).buildSurface(s, base);
    }
    Blend* blend(bool withHost)
    {
        Texture* base = nullptr;
        return builder(withHost).buildBlend(s, base);
    }
    Texture* baseColour(bool withHost) { return builder(withHost).baseColorTexture(s, 0); }
};

}  // namespace

// The host's module takes the engine's records through its untyped
// interface: the evaluator hands them on unchanged and answers false
// without a module.
TEST(LwHostModuleEvaluator, HandsTheRecordsToTheModule)
{
    ShadingHost host;
    LwHostModuleEvaluator e(&host);
    LwNodeRecord n{};
    double out[13] = {};
    int graph = 0;
    EXPECT_TRUE(e.evaluateNodes(&graph, n, 0, 1, nullptr, 13, 65, out));
    EXPECT_EQ(host.lastNodes, &graph);
    EXPECT_EQ(host.lastValue, 65);
    EXPECT_EQ(out[2], 0.75);
    LwTextureRecord t{};
    EXPECT_TRUE(e.evaluateLayer(&host.proceduralToken, t, out));
    EXPECT_EQ(out[0], 0.9);
    EXPECT_FALSE(e.evaluateLayer(&graph, t, out));
    EXPECT_TRUE(e.evaluateMaterial(&graph, n, 4, 1, out));
    EXPECT_EQ(host.materialOptions, 4);

    LwHostModuleEvaluator none(nullptr);
    EXPECT_FALSE(none.evaluateNodes(&graph, n, 0, 1, nullptr, 0, 0, out));
    EXPECT_FALSE(none.evaluateLayer(&graph, t, out));
    EXPECT_FALSE(none.evaluateMaterial(&graph, n, 0, 1, out));
}

// A node material is the whole surface and shades with the host's layered
// answer; overrides that keep the ordinary shading skip it; without a host
// the same record converts as if it had no nodes.
TEST(LwHostSurfaces, NodeMaterialBecomesTheSurface)
{
    Build b;
    const std::string plain = nameOf(b.surface(false));
    b.s.nodeBlocks.blocks.push_back(&b.nodeBlock);
    EXPECT_EQ(nameOf(b.surface(false)), plain);

    Surface* material = b.surface(true);
    ASSERT_EQ(nameOf(material), "SurfaceLw");
    Hit h;
    Vec3f c{-1, -1, -1};
    material->shadeColor(h.r.rc, c, nullptr);
    expectNear(c, Vec3f{0.1f, 0.2f, 0.3f}, "material colour");
    EXPECT_EQ(static_cast<SurfaceLw*>(material)->options, 0);
    b.s.sidedness = 3;
    EXPECT_EQ(static_cast<SurfaceLw*>(b.surface(true))->options, 64);
    b.s.sidedness = 1;

    for (uint32_t ov : {0x2000u, 0x400u, 0x4000u, 0x800u}) {
        b.o.overrideFlags = ov;
        EXPECT_NE(nameOf(b.surface(true)), "SurfaceLw") << std::hex << ov;
    }
}

// Shader plug-ins: the surface and its blend run the host's shaders on the
// data area it filled; other surfaces of the object are left alone.
TEST(LwHostSurfaces, ShaderPluginsShadeAndBlend)
{
    Build b;
    b.s.color = Vec3f{0.25f, 0.5f, 1.0f};
    b.s.glossiness.value = 0.5f;
    EXPECT_EQ(nameOf(b.surface(false)), nameOf(b.surface(true))) << "no shaders: nothing changes";
    b.s.name.assign("Shaded");  // the host's identifier of this surface has shaders
    Surface* shaded = b.surface(true);
    ASSERT_EQ(nameOf(shaded), "SurfaceLwShaderMeister");
    EXPECT_EQ(b.host.filledSize, sizeof(LwShaderRecord));
    Hit h;
    Vec3f c{-1, -1, -1};
    shaded->shadeColor(h.r.rc, c, nullptr);
    EXPECT_EQ(b.host.shaderRuns, 1);
    EXPECT_EQ(b.host.templateDiffuse, 0.5);  // the host's fill stands over the surface's 1
    expectNear(c, Vec3f{0.3f, 0.6f, 0.9f}, "shaded colour");
    // The shaders read the surface's values from the template; channels
    // without layers give no texture to replace them.
    auto* access = static_cast<SurfaceLwShaderMeister*>(shaded)->access;
    const LwShaderRecord& templ = static_cast<LwHostShaderArea*>(b.host.lastArea)->record;
    EXPECT_EQ(templ.colour[2], 1.0);
    EXPECT_EQ(templ.glossiness, 0.5);
    EXPECT_EQ(access->channels[0], nullptr);
    EXPECT_EQ(access->channels[2], nullptr);

    Blend* passing = b.blend(true);
    ASSERT_EQ(nameOf(passing), "b_lw_shadermeister");
    Vec3f w{1, 1, 1};
    BlendQuery q{h.r.rc, w};
    EXPECT_TRUE(passing->factor(q, 1.0f));
    expectNear(w, Vec3f{0.4f, 0.4f, 0.4f}, "shader transparency");
    EXPECT_EQ(nameOf(b.blend(false)), "b_sstotal");
}

// A node material's blend passes the material's transmittance from the
// front, with the side flags of the surface.
TEST(LwHostSurfaces, NodeMaterialBlend)
{
    Build b;
    b.s.nodeBlocks.blocks.push_back(&b.nodeBlock);
    EXPECT_EQ(nameOf(b.blend(false)), "b_sstotal");
    Blend* passing = b.blend(true);
    ASSERT_EQ(nameOf(passing), "b_lw_material");
    EXPECT_EQ(static_cast<b_lw_material*>(passing)->output, 1);
    Hit h;
    Vec3f w{1, 1, 1};
    BlendQuery q{h.r.rc, w};
    EXPECT_TRUE(passing->factor(q, 1.0f));
    expectNear(w, Vec3f{0.25f, 0.5f, 0.75f}, "transmittance");
    EXPECT_EQ(b.host.lastNodes, &b.s.nodeBlocks);
    b.s.sidedness = 3;
    EXPECT_EQ(static_cast<b_lw_material*>(b.blend(true))->output, 65);
}

// Node outputs of the diffuse shading replace the diffuse component.
TEST(LwHostSurfaces, NodeOutputsReplaceTheirComponents)
{
    Build b;
    b.s.hostBlocks3.blocks.push_back(&b.nodeBlock);
    Surface* diffuse = b.surface(true);
    ASSERT_EQ(nameOf(diffuse), "s_color_lw_node");
    EXPECT_EQ(static_cast<s_color_lw_node*>(diffuse)->flags, 0xC000u);
    Hit h;
    Vec3f c{-1, -1, -1};
    diffuse->shadeColor(h.r.rc, c, nullptr);
    expectNear(c, Vec3f{0.2f, 0.4f, 0.6f}, "node output");
    EXPECT_NE(nameOf(b.surface(false)), "s_color_lw_node");
}

// A procedural colour layer: the host's procedural of the layer's index in
// the channel's host list, not black; a host without it, or no host, gives
// the black base texture as before.
TEST(LwHostLayers, ProceduralLayerIsEvaluatedByTheHost)
{
    Build b;
    b.o.textureSystem = 0;
    b.host.channelList = "BaseColor";
    b.layer.init(&b.s);
    b.layer.layerKind = lwo2_blokdata::kindProcedural;
    b.layer.functionName.assign("Turbulence");
    b.s.colorBlocks.blocks.push_back(&b.layer);
    b.s.hostSurfaceId = 9;

    Texture* t = b.baseColour(true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(b.host.askedItem, 0x10000001u);
    EXPECT_EQ(b.host.askedSurface, 9u);
    EXPECT_EQ(b.host.askedChannel, "BaseColor");
    EXPECT_EQ(b.host.proceduralIndex, 0);
    const Vec3f hosted = colourAt(t);
    EXPECT_GT(hosted.x, 0.0f) << nameOf(t);

    const Vec3f dark = colourAt(b.baseColour(false));
    b.host.withProcedural = false;
    expectNear(colourAt(b.baseColour(true)), dark, "no procedural");
    EXPECT_NE(hosted.x, dark.x);
}

// With the host keeping the layers by channel ("textureSystem"), its list
// is the channel's texture over the base colour; where it keeps none the
// object's own layers stand; override 0x8 keeps them too.
TEST(LwHostLayers, HostLayerListsByChannel)
{
    Build b;
    b.s.color = Vec3f{0.5f, 0.5f, 0.5f};
    b.s.hostSurfaceId = 3;
    const std::string own = nameOf(b.baseColour(false));
    EXPECT_EQ(nameOf(b.baseColour(true)), own);
    b.host.channelList = "BaseColor";
    Texture* t = b.baseColour(true);
    ASSERT_EQ(nameOf(t), "t_lw_node_texture");
    EXPECT_EQ(b.host.askedSurface, 3u);
    EXPECT_EQ(static_cast<t_lw_node_texture*>(t)->nodes, &b.host.listToken);
    // The host answers with the input's red in blue.
    expectNear(colourAt(t), Vec3f{0.2f, 0.4f, 0.5f}, "host list");
    b.o.overrideFlags = 0x8;
    EXPECT_EQ(nameOf(b.baseColour(true)), own);
}

// The item's clip maps come from the host's "ClipMap" list of the item,
// together with the surface's own; without that list only the surface's.
TEST(LwHostLayers, ItemClipMapsFromTheHost)
{
    Build b;
    EXPECT_EQ(b.builder(true).clipMapTexture(nullptr, &b.s), nullptr);
    b.host.channelList = "ClipMap";
    Texture* t = b.builder(true).clipMapTexture(nullptr, &b.s);
    ASSERT_EQ(nameOf(t), "t_lw_node_texture");
    EXPECT_EQ(b.host.askedItem, 0x10000001u);
    EXPECT_EQ(b.host.askedSurface, 0u);
    EXPECT_EQ(b.builder(false).clipMapTexture(nullptr, &b.s), nullptr);
    b.layer.init(&b.s);
    b.s.clipMapBlocks.blocks.push_back(&b.layer);
    EXPECT_EQ(nameOf(b.builder(true).clipMapTexture(nullptr, &b.s)), "TextureLogicOr");
}
