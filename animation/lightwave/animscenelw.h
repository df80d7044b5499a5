// The instance's animated scene. The scripted objects and the frame update
// are the animated scene's (animation/animscene.h); this class adds the
// LightWave scene's frame rate and is what every engine instance gets once
// install() ran.
#pragma once

#include "animation/animscene.h"

class SurfaceExtHolder;

class AnimSceneLW : public AnimScene {
public:
    explicit AnimSceneLW(zinstance* owner);
    ~AnimSceneLW() override;

    // 50 frames per second, as at construction.
    void reset() override;

    // Installs this scene as the maker of every new instance's animated scene.
    static void install();

    // The plug-in data blocks of the scene's surfaces and items.
    SurfaceExtHolder* pluginData = nullptr;
    // The LightWave host module when the engine runs inside LightWave.
    void* hostModule = nullptr;

private:
    ObjectRef pluginDataRef;
};
