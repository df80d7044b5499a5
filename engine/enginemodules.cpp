/*
 * Makes and deletes engine instances and script parsers, and answers sun-direction queries through
 * a sky module found in the engine's module table.
 */
#include "engine/enginemodules.h"

#include <cstdint>
#include <new>

#include "core/zipstream.h"
#include "engine/libraryinstance.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "gui/pgmodule.h"
#include "image/imageio.h"

// The module must come from new; no pointer to it may be used afterwards.
void EngineCoreModule::release() { delete this; }

zinstance* EngineCoreModule::newInstance(MultBase* platform, PTBase* textFactory, PGTextStream* output,
                                         PXBase* windowFactory, void* frame, zinstance* parent) {
    // The cast from void* is unchecked, so `frame` must have been a PXFrame* when it was passed. A
    // failed allocation gives null.
    return new (std::nothrow)
        zinstance(platform, textFactory, output, windowFactory, static_cast<PXFrame*>(frame), parent);
}

ZorvScriptParser* EngineCoreModule::newScriptParser(SceneSeam* scene) {
    return scene ? newInstanceParser(scene->instance()) : nullptr;
}

void EngineCoreModule::deleteInstance(zinstance* instance) { delete instance; }

namespace {
ZorvSkyModule* skyModule() {
    ModuleSet* table = engineModuleSet();
    // dynamic_cast gives null for an empty slot or another module type, so an unusable slot 5
    // falls through to slot 6.
    for (int slot : {int(moduleSlotPhysky), int(moduleSlotPhysky2)})
        if (auto* sky = dynamic_cast<ZorvSkyModule*>(table->slots[slot])) return sky;
    return nullptr;
}

bool sunFromSkyModule(float latitude, float longitude, int32_t day, float time, int32_t zone, float out[3]) {
    // The module is looked up per call: the table may have been released or
    // started again since.
    ZorvSkyModule* sky = skyModule();
    // `out` stays unwritten here.
    if (!sky) return false;
    sky->sunPosition(latitude, longitude, day, time, zone, out);
    return true;
}
}  // namespace

void installSkyServices() { setSunDirectionFunction(sunFromSkyModule); }
