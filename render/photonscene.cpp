// Photon tracing over the render scene.
#include "render/photonscene.h"

#include <vector>

#include "cameras/camera.h"
#include "core/threads.h"
#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "geometry/shapeobject.h"
#include "gi/mapbuilder.h"
#include "raytrace/scene/sceneholder.h"
#include "render/antialiaser.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

// ---------------------------------------------------------------- context

EasyThreadsGroup* ScenePhotonContext::threadGroup()
{
    return scene_.instance() ? scene_.instance()->threadGroup() : nullptr;
}

int ScenePhotonContext::threadCount() { return scene_.threadCount(); }
PGTextStream* ScenePhotonContext::log() { return scene_.log(); }
uint32_t ScenePhotonContext::debugFlags() { return (scene_.debugFlags() & 0x200) ? kPhotonDebugLines : 0u; }
bool ScenePhotonContext::checkBreak() { return scene_.mayContinue(); }

ScenePhotonContext::ScenePhotonContext(Scene& scene) : scene_(scene) {}
ScenePhotonContext::~ScenePhotonContext() = default;

void ScenePhotonContext::progress(double fraction)
{
    if (!meter_) {
        zinstance* instance = scene_.instance();
        meter_ = std::make_unique<ProgressMeter>(scene_.log(),
                                                 [instance] { return instance ? instance->clockMs() : 0u; });
    }
    // A job's frame names itself through the photon passes as well.
    if (meter_->frameLabel != scene_.progressFrame) meter_->labelFrame(scene_.progressFrame);
    meter_->update(float(fraction), 0, 0, ProgressMeter::showRemaining | ProgressMeter::showElapsed);
}

// ---------------------------------------------------------------- scene

RenderPhotonScene::~RenderPhotonScene() = default;

bool RenderPhotonScene::prepare(uint32_t mode)
{
    SceneHolder* h = scene_.holder();
    if (!h || !h->groupOctree) return false;
    // The caustics family links the caustics portals and aims at the objects
    // that bend light; the global family links the global portals and aims
    // at every object that stores photons or bends light.
    const int family = (mode & kBuildGlobal) ? 0 : 1;
    // A scene without such objects still traces: its photons are all
    // light-sampled.
    h->prepareEmitters(family);
    if (!h->prepareLightPicking()) return false;
    // The balance of the light-sampled photons reads the pick weight of the
    // object hit: objects outside the picker (portal selections set theirs
    // for their own pickers) must answer 0.
    for (ObjectHolder* group : h->groupOctree->groups)
        group->forEachObject([](ShapeObject* o) { o->pickWeight = 0.0f; });
    withPicker_ = false;
    if (h->emitterPicker && h->emitterPicker->count > 0) {
        std::vector<ShapeObject*> objects;
        objects.reserve(h->emitterPicker->count);
        for (size_t i = 0; i < h->emitterPicker->count; ++i) objects.push_back(h->emitterPicker->elements[i].object);
        withPicker_ = picker_.build(objects.data(), objects.size());
    }
    return true;
}

void RenderPhotonScene::release()
{
    withPicker_ = false;
    if (SceneHolder* h = scene_.holder()) {
        h->dropPortalDistributions();
        h->dropEmitterPickers();
    }
}

void RenderPhotonScene::bindState(TraceState& state, int worker) { initTraceStateForScene(state, scene_, worker); }

const LightPowerTable& RenderPhotonScene::lightTable()
{
    SceneHolder* h = scene_.holder();
    return h && h->lightTable ? *h->lightTable : empty_;
}

const LightList* RenderPhotonScene::lights() { return scene_.lights(); }

int32_t RenderPhotonScene::randomSeedBase() { return scene_.randomSeedBase(); }

// The render settings' switch that makes light-sampled photons pass a shadow
// walk back to their light.
bool RenderPhotonScene::photonShadowTest()
{
    const RenderSettings* s = scene_.settings();
    return s && s->lightRaysShadowCheck != 0;
}

bool RenderPhotonScene::cameraRegion(float& sx, float& sy, float& ox, float& oy)
{
    if (!view_) return false;
    view_->prepareShaderNode();
    if (!view_->cameraObject()) return false;
    const int32_t* r = view_->cameraSettings.region;
    if (r[1] <= r[0] || r[3] <= r[2]) return false;
    sx = float(r[1] - r[0]);
    sy = float(r[3] - r[2]);
    ox = float(r[0]);
    oy = float(r[2]);
    return true;
}

float RenderPhotonScene::cameraRay(float x, float y, TraceState& state, RayContextD& ray)
{
    if (!view_) return 0.0f;
    ray.rc.initBare(&state);
    return view_->primaryRay(CameraSample{x, y, 0.0f, 0.0f}, ray.rc) ? 1.0f : 0.0f;
}
