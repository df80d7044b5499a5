// The render passes of finite-element radiosity and of the subsurface cache:
// the scene's groups, settings and a thread-0 trace state handed to gi/.
#include <algorithm>

#include "engine/rendersettings.h"
#include "gi/femradiosity.h"
#include "gi/sss.h"
#include "render/antialiaser.h"
#include "render/gipasses.h"
#include "render/scene.h"

namespace {

// The scene's extent x 2^-14: patches closer than this are one.
float sceneEpsilon(Scene& scene)
{
    Box3f b;
    if (!scene.boundingBox(b)) return 0.0f;
    const Vec3f e = b.hi - b.lo;
    const float extent = std::max(e.x, std::max(e.y, e.z));
    return extent > 0.0f && extent < 3.0e38f ? extent * 6.103515625e-05f : 0.0f;
}

}  // namespace

namespace gipasses {

int32_t femRadiosity(Scene& scene, RenderView*)
{
    TraceState state;
    initTraceStateForScene(state, scene, 0);
    FemEnvironment env;
    env.holder = scene.holder();
    env.state = &state;
    env.log = scene.log();
    if (const RenderSettings* s = scene.settings()) env.iterations = s->nrgIterations;
    env.epsilon = sceneEpsilon(scene);
    env.debugFlags = scene.debugFlags();
    env.mayContinue = [&scene] { return scene.mayContinue(); };
    // Grids a GI cache file just loaded are the solution when they fit the
    // scene's objects; grids solved for an unchanged scene are kept.
    env.gridsLoaded = giNoteEnergyLoaded(scene, false);
    env.solved = giEnergySolution(scene);
    return computeFemRadiosity(env);
}

int32_t sssPrecompute(Scene& scene, RenderView*)
{
    SssCache* cache = giSssCacheOf(scene);
    if (!cache) return 0;
    TraceState state;
    initTraceStateForScene(state, scene, 0);
    SssPrecomputeEnv env;
    env.holder = scene.holder();
    env.state = &state;
    env.log = scene.log();
    env.mayContinue = [&scene] { return scene.mayContinue(); };
    if (const RenderSettings* s = scene.settings()) {
        env.samplesPerLeaf = s->sssSamplesPerLeaf;
        env.maxRecLevel = s->sssMaxRecLevel;
        env.spacingMultiplier = s->sssErr[3];
    }
    return cache->precompute(env);
}

}  // namespace gipasses
