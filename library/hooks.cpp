#include "library/hooks.h"

#include <mutex>

#include "animation/lightwave/animscenelw.h"
#include "cameras/metacamera.h"
#include "commands/commandtable.h"
#include "commands/hostservices.h"
#include "engine/commandset.h"
#include "engine/enginemodules.h"
#include "lights/lights_area.h"
#include "lights/lights_instances.h"
#include "lights/skies_physky.h"
#include "render/scene.h"
#include "shading/nodes/shaderbuild.h"

void installHooks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // shading: node fallbacks, the clip wrapper of instances.
        installShadingHooks();
        // lights: emitter lights and their records, instance lights, node
        // cameras, the sky modules (slots 5 and 6).
        installEmitterLights();
        installLightInstanceGroups();
        installNodeCameras();
        registerSkyModules();
        // render: every instance's render scene and image sampler.
        Scene::install();
        // animation: every instance's animated scene.
        AnimSceneLW::install();
        // engine: the sun direction of "phySkySunDir", through the sky module
        // of the engine's table (each image, the cores too, has its own).
        installSkyServices();
        // commands: the host operations and script services, the command set.
        installHostServices();
        setEngineCommandSet(&defaultCommandSet());
    });
}
