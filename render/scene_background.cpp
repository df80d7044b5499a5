// The scene's background and environment nodes. What a render builds from
// them is read when the render prepares its shading; setting a node only
// swaps the counted references.
#include <new>

#include "render/scene.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "shading/textures/backgrounds.h"

namespace {

// The node itself, or a fresh identity node for none; null without memory.
MShaderNode* nodeOrIdentity(MShaderNode* node) { return node ? node : new (std::nothrow) MDummy(); }

}  // namespace

void Scene::setBackground(MShaderNode* node, Light* light)
{
    backgroundNode.assignCounted(nodeOrIdentity(node));
    backgroundLightPtr = light;
}

void Scene::setEnvironment(MShaderNode* node) { environmentNode.assignCounted(nodeOrIdentity(node)); }

MShaderNode* Scene::background() const { return static_cast<MShaderNode*>(backgroundNode.targetObject()); }
MShaderNode* Scene::environment() const { return static_cast<MShaderNode*>(environmentNode.targetObject()); }

void Scene::buildBackgroundSurface()
{
    // What the last render built goes: the node may have changed since.
    backgroundSurfacePtr = nullptr;
    backgroundPool.clear();
    auto* node = dynamic_cast<MBackground*>(background());
    if (!node) return;
    const ShaderBuildSettings settings;
    ShaderBuildContext context(0, &backgroundPool, settings);
    backgroundSurfacePtr = node->buildBackground(context);
}
