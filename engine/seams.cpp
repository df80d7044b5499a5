/*
 * Gives the scene classes their default behaviour: hooks that do nothing, zero statistics and a
 * LightWave loader that only logs a failure. The scene also owns a bitmap holder, made on demand.
 */
#include "engine/seams.h"

#include <new>

#include "core/textstream.h"
#include "image/bitmapholder.h"
#include "engine/zinstance.h"

// ---------------------------------------------------------------- window toolkit

// ---------------------------------------------------------------- render pipeline

RenderView::~RenderView() = default;

Scene::Scene(zinstance* o) : owner(o) {}
// Pointers obtained from bitmaps() end with the scene, so callers must neither free nor outlive
// them.
Scene::~Scene() { delete bitmapHolder; }
BitmapHolder* Scene::bitmaps() {
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (!bitmapHolder) bitmapHolder = new (std::nothrow) BitmapHolder();
    // The instance may replace its path list; never keep a stale one.
    if (bitmapHolder) bitmapHolder->searchPaths = owner ? owner->searchPaths() : nullptr;
    return bitmapHolder;
}
void Scene::finish(intptr_t, intptr_t) {}
void Scene::threadsChanging(bool) {}
void Scene::countStats(uint64_t counts[4]) const { counts[0] = counts[1] = counts[2] = counts[3] = 0; }

// ---------------------------------------------------------------- animation

AnimSceneLW::AnimSceneLW(zinstance* o) : owner(o) {}
AnimSceneLW::~AnimSceneLW() = default;
int32_t AnimSceneLW::loadScene(const char*, const char* name) {
    if (owner && owner->log())
        owner->log()->print("!!! LightWave scene loader not available for '").print(name ? name : "")
            .print("'").endl(1);
    // Zero means failure, with or without a log; executeStream then returns 0 instead of 2.
    return 0;
}

ComputeEngine::~ComputeEngine() = default;
