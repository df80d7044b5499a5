#include "animation/lightwave/animscenelw.h"

#include <new>

#include "animation/lightwave/lwplugindata.h"

namespace {
AnimSceneSeam* makeScene(zinstance* owner) { return new (std::nothrow) AnimSceneLW(owner); }
}  // namespace

AnimSceneLW::AnimSceneLW(zinstance* owner) : AnimScene(owner), pluginData(new SurfaceExtHolder())
{
    pluginDataRef.assignCounted(pluginData);
    framesPerSecond = 50.0f;
}
AnimSceneLW::~AnimSceneLW() = default;

void AnimSceneLW::reset()
{
    AnimScene::reset();
    framesPerSecond = 50.0f;
}

void AnimSceneLW::install() { AnimSceneSeam::setFactory(&makeScene); }
