/*
 * Lets the engine run without a renderer or an animation library above it. Those libraries store a
 * factory, or a table of ray batch operations, in process-wide atomics; the two create functions
 * ask the stored factory and otherwise build a base object that answers with nulls, zeros or a
 * logged error line. A factory has to be set before an instance makes its scenes, since an object
 * already made is not replaced here. The base scene also owns three holders, built on first
 * request and freed by its destructor.
 */
#include "engine/sceneinterfaces.h"

#include <atomic>
#include <new>

#include "core/sharedholder.h"
#include "core/textstream.h"
#include "image/bitmapholder.h"
#include "engine/zinstance.h"

// ---------------------------------------------------------------- render pipeline

ViewSeam::~ViewSeam() = default;
ComputeEngineSeam::~ComputeEngineSeam() = default;

namespace {
std::atomic<SceneSeam::Factory> sceneFactory{nullptr};
std::atomic<uint64_t> sceneSerials{0};
}

std::atomic<const RaytraceTaskSeam*> taskOps{nullptr};
void setRaytraceTaskSeam(const RaytraceTaskSeam* ops) { taskOps.store(ops); }
const RaytraceTaskSeam* raytraceTaskSeam() { return taskOps.load(); }

void SceneSeam::setFactory(Factory factory) { sceneFactory.store(factory); }
SceneSeam* SceneSeam::create(zinstance* owner) {
    // The slot is loaded once into f, so a factory changed by another thread meanwhile cannot slip
    // in between the test and the call. A null from the factory is passed on; the base is not
    // tried then.
    if (Factory f = sceneFactory.load()) return f(owner);
    return new (std::nothrow) SceneSeam(owner);
}

// fetch_add answers the count from before the addition, so the first scene gets 1, the second 2,
// and 0 belongs to no scene.
SceneSeam::SceneSeam(zinstance* o) : owner(o), serialNumber(sceneSerials.fetch_add(1) + 1) {}
ObjectHolder* SceneSeam::defaultObjectGroup() { return nullptr; }
ObjectHolder* SceneSeam::findGroup(const char*) { return nullptr; }
const char* SceneSeam::groupName(ObjectHolder*) { return nullptr; }
ViewSeam* SceneSeam::scriptView() { return nullptr; }
SceneSeam::~SceneSeam() {
    delete sharedObjectHolder;
    delete vertexMapHolder;
    delete bitmapHolder;
}
SharedObjectHolder* SceneSeam::vertexMaps() {
    // After a failed allocation the pointer stays null, and the next call tries again.
    if (!vertexMapHolder) vertexMapHolder = new (std::nothrow) SharedObjectHolder();
    return vertexMapHolder;
}
SharedObjectHolder* SceneSeam::sharedObjects() {
    if (!sharedObjectHolder) sharedObjectHolder = new (std::nothrow) SharedObjectHolder();
    return sharedObjectHolder;
}
BitmapHolder* SceneSeam::bitmaps() {
    if (!bitmapHolder) bitmapHolder = new (std::nothrow) BitmapHolder();
    // The instance may replace its path list; never keep a stale one.
    if (bitmapHolder) bitmapHolder->searchPaths = owner ? owner->searchPaths() : nullptr;
    return bitmapHolder;
}
void SceneSeam::finish(intptr_t, intptr_t) {}
void SceneSeam::threadsChanging(bool) {}
void SceneSeam::countStats(uint64_t counts[4]) const { counts[0] = counts[1] = counts[2] = counts[3] = 0; }
bool SceneSeam::copyViewBuffer(int32_t, Bitmap&) { return false; }
int32_t SceneSeam::renderCommand(const char*, int32_t, uint32_t) {
    if (owner && owner->log()) owner->log()->print("!!! No renderer in this engine").endl(1);
    return 0;
}

// ---------------------------------------------------------------- animation

namespace {
std::atomic<AnimSceneSeam::Factory> animFactory{nullptr};
}

void AnimSceneSeam::setFactory(Factory factory) { animFactory.store(factory); }
AnimSceneSeam* AnimSceneSeam::create(zinstance* owner) {
    if (Factory f = animFactory.load()) return f(owner);
    return new (std::nothrow) AnimSceneSeam(owner);
}

AnimSceneSeam::AnimSceneSeam(zinstance* o) : owner(o) {}
AnimSceneSeam::~AnimSceneSeam() = default;
int32_t AnimSceneSeam::loadScene(const char*, const char* name) {
    if (owner && owner->log())
        owner->log()->print("!!! LightWave scene loader not available for '").print(name ? name : "")
            .print("'").endl(1);
    return 0;
}
void AnimSceneSeam::setSubframeOffset(float) {}
int32_t AnimSceneSeam::updateFrame(SceneSeam*, int32_t) { return 1; }
uint64_t AnimSceneSeam::flushMemory() { return 0; }
int32_t AnimSceneSeam::frameStep() const { return 1; }
