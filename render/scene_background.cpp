// The scene's background, environment and tone-mapper nodes and its ambient
// light. What a render builds from
// them is read when the render prepares its shading; setting a node only
// swaps the counted references.
#include <new>

#include "lights/ambientgroup.h"
#include "lights/skies_backgrounds.h"
#include "raytrace/shadow.h"
#include "raytrace/scene/sceneholder.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"

namespace {

// The node itself, or a fresh identity node for none; null without memory.
MShaderNode* nodeOrIdentity(MShaderNode* node) { return node ? node : new (std::nothrow) MDummy(); }

// The scene's medium as the trace states' volume shader: every traced colour
// and shading sample passes through it; shadow rays and photons do not.
class EnvironmentVolume final : public VolumeShader {
public:
    explicit EnvironmentVolume(Environment* e) : environment(e) {}
    void filterColor(RayContext& rc, Vec3f& colour) override { environment->apply(colour, rc); }
    void filterSample(RayContext& rc, SampleChannels& sample) override { environment->applySample(sample, rc); }
    void attenuateShadow(ShadowRecord&, float) override {}

private:
    Environment* environment;
};

bool isIdentity(MShaderNode* node) { return !node || dynamic_cast<MDummy*>(node); }

}  // namespace

void Scene::setBackground(MShaderNode* node, Light* light)
{
    backgroundNode.assignCounted(nodeOrIdentity(node));
    backgroundLightPtr = light;
}

void Scene::setEnvironment(MShaderNode* node) { environmentNode.assignCounted(nodeOrIdentity(node)); }

void Scene::setPostProcessor(MShaderNode* node) { postProcessorNode.assignCounted(nodeOrIdentity(node)); }

MShaderNode* Scene::postProcessor() const { return static_cast<MShaderNode*>(postProcessorNode.targetObject()); }

uint32_t Scene::postProcessBuffers() const
{
    MShaderNode* node = postProcessor();
    return node ? node->requirementFlags() & (RenderBuffers::wantDepth | RenderBuffers::wantNormal) : 0u;
}

MShaderNode* Scene::background() const { return static_cast<MShaderNode*>(backgroundNode.targetObject()); }
MShaderNode* Scene::environment() const { return static_cast<MShaderNode*>(environmentNode.targetObject()); }

void Scene::buildBackgroundSurface()
{
    // What the last render built goes: the node may have changed since.
    backgroundSurfacePtr = nullptr;
    backgroundInits.clear();
    backgroundPool.clear();
    // Any node may be the background (a texture node shows itself by
    // direction); the identity node of an unset background builds nothing.
    MShaderNode* node = background();
    if (!node || dynamic_cast<MDummy*>(node)) return;
    const ShaderBuildSettings settings;
    ShaderBuildContext context(0, &backgroundPool, settings);
    // A background that casts a light is sampled by importance: one known
    // only by direction then bakes a bitmap, which the set keeps (and this
    // build prepares) through the render.
    context.sampledEnvironment = backgroundLightPtr != nullptr;
    context.initables = &backgroundInits;
    context.bitmaps = bitmaps();  // image files that texture nodes name
    Surface* built = node->buildBackground(context);
    if (built && !backgroundInits.initAll(0)) {
        print("!!! Cannot prepare the background");
        built = nullptr;
    }
    backgroundSurfacePtr = built;
}

void Scene::buildEnvironment()
{
    environmentSurfacePtr = nullptr;
    environmentVolumePtr = nullptr;
    environmentInits.clear();
    environmentPool.clear();
    const ShaderBuildSettings settings;
    Environment* medium = nullptr;
    MShaderNode* node = environment();
    if (!isIdentity(node)) {
        ShaderBuildContext context(0, &environmentPool, settings);
        context.initables = &environmentInits;
        context.bitmaps = bitmaps();
        Environment* built = node->buildEnvironment(context);
        if (built && !(context.flags & SBC_FALLBACK)) {
            medium = built;
        } else {
            // No medium: the node is what traced rays see outside the scene.
            ShaderBuildContext surfaceContext(0, &environmentPool, settings);
            surfaceContext.initables = &environmentInits;
            surfaceContext.bitmaps = bitmaps();
            Surface* surface = node->buildBackground(surfaceContext);
            // A node that builds no background of its own (an imported
            // scene's fog without its host) leaves traced rays the background.
            if (surfaceContext.flags & SBC_FALLBACK) surface = nullptr;
            if (surface && !environmentInits.initAll(0)) {
                print("!!! Cannot prepare the environment");
                surface = nullptr;
            }
            environmentSurfacePtr = surface;
        }
    } else if (auto* sky = dynamic_cast<MBackgroundPhySky*>(background()); sky && sky->withEnvironment) {
        // The sky background with its air: the background hazes itself, the
        // medium hazes what rays hit.
        ShaderBuildContext context(0, &environmentPool, settings);
        Environment* built = sky->buildEnvironment(context);
        if (built && !(context.flags & SBC_FALLBACK)) {
            if (auto* air = dynamic_cast<ev_physky*>(built)) air->hitsOnly = true;
            medium = built;
        }
    }
    if (medium) {
        void* p = environmentPool.allocate(sizeof(EnvironmentVolume), 16u);
        if (p) environmentVolumePtr = new (p) EnvironmentVolume(medium);
    }
}

// ---------------------------------------------------------------- tone mappers

void Scene::setRayToneMapper(MShaderNode* node)
{
    MShaderNode* next = nodeOrIdentity(node);
    if (next == rayToneMapper()) return;
    rayToneMapperNode.assignCounted(next);
    dropToneMapperEvaluator();
}

void Scene::setEdgeToneMapper(MShaderNode* node)
{
    MShaderNode* next = nodeOrIdentity(node);
    if (next == edgeToneMapper()) return;
    edgeToneMapperNode.assignCounted(next);
}

MShaderNode* Scene::rayToneMapper() const { return static_cast<MShaderNode*>(rayToneMapperNode.targetObject()); }
MShaderNode* Scene::edgeToneMapper() const { return static_cast<MShaderNode*>(edgeToneMapperNode.targetObject()); }

void Scene::dropToneMapperEvaluator()
{
    rayEvaluator = nullptr;
    if (toneMapperPool) toneMapperPool->clear();
}

void Scene::buildShadingEvaluators()
{
    if (rayEvaluator) return;
    MShaderNode* node = rayToneMapper();
    if (!node) return;
    if (!toneMapperPool) toneMapperPool = new (std::nothrow) MultiAllocator<char>(0, 1024);
    if (!toneMapperPool) return;
    ShaderBuildContext ctx(0, toneMapperPool, ShaderBuildSettings{});
    rayEvaluator = node->buildToneMapper(ctx);
}

ToneMapper* Scene::buildEdgeToneMapper(MultiAllocator<char>& pool) const
{
    MShaderNode* node = edgeToneMapper();
    if (!node) return nullptr;
    ShaderBuildContext ctx(0, &pool, ShaderBuildSettings{});
    return node->buildToneMapper(ctx);
}

void Scene::setDepthRange(int32_t mode, float nearValue, float farValue, float startValue, float endValue)
{
    zToneMapper.setRange(mode, nearValue, farValue, startValue, endValue);
    depthMapped = true;
}

float Scene::toneMapSample(float colour[3], float distance) const
{
    if (rayEvaluator) rayEvaluator->mapRgb(colour);
    return depthMapped ? zToneMapper.mapDepth(distance) : distance;
}

// ---------------------------------------------------------------- ambient light

bool Scene::setAmbientLight(const float colour[3], const char* groupName)
{
    SceneHolder* h = holder();
    return h && setAmbientLightGroup(*h, Vec3f{colour[0], colour[1], colour[2]}, groupName);
}
