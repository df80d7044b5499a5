// Hands the command set to the engine when the program or shared object that
// holds this file is loaded (see engine/commandset.h). Built as an object
// library so that the linker always keeps it: nothing refers to it by name.
#include "animation/animscenelw.h"
#include "commands/commandtable.h"
#include "commands/hostservices.h"
#include "engine/commandset.h"
#include "lights/skies_physky.h"
#include "render/scene.h"

namespace {
const bool registered = (setEngineCommandSet(&defaultCommandSet()), true);
// The sky models fill module slots 5 and 6 when the engine builds its table.
const bool skiesRegistered = (registerSkyModules(), true);
// The render pipeline makes every instance's render scene.
const bool sceneInstalled = (Scene::install(), true);
// The host operations and script services that need the scene's classes.
const bool servicesInstalled = (installHostServices(), true);
// The animation library makes every instance's animated scene.
const bool animationInstalled = (AnimSceneLW::install(), true);
}  // namespace
