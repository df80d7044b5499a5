#include "engine/enginemodules.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/zipstream.h"
#include "engine/libraryinstance.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "gui/pgmodule.h"
#include "image/imageio.h"

namespace {

float gMatching[243];
bool gMatchingReady = false;

}  // namespace

void EngineCoreModule::release() { delete this; }

zinstance* EngineCoreModule::newInstance(MultBase* platform, PTBase* textFactory, PGTextStream* output,
                                         PXBase* windowFactory, void* frame, zinstance* parent) {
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
    for (int slot : {int(moduleSlotPhysky), int(moduleSlotPhysky2)})
        if (auto* sky = dynamic_cast<ZorvSkyModule*>(table->slots[slot])) return sky;
    return nullptr;
}

bool sunFromSkyModule(float latitude, float longitude, int32_t day, float time, int32_t zone, float out[3]) {
    // The module is looked up per call: the table may have been released or
    // started again since.
    ZorvSkyModule* sky = skyModule();
    if (!sky) return false;
    sky->sunPosition(latitude, longitude, day, time, zone, out);
    return true;
}
}  // namespace

void installSkyServices() { setSunDirectionFunction(sunFromSkyModule); }

bool initColorSpace() {
    cext_stream* s = cextOpen("cextfs:zRomDisk/SpectrumMatch.dat", "rb");
    if (!s) return false;
    unsigned char bytes[sizeof gMatching];
    const size_t n = cextRead(bytes, 1, sizeof bytes, s);
    cextClose(s);
    if (n != sizeof bytes) return false;
    for (size_t i = 0; i < 243; ++i) {
        const uint32_t w = (uint32_t(bytes[4 * i]) << 24) | (uint32_t(bytes[4 * i + 1]) << 16) |
                           (uint32_t(bytes[4 * i + 2]) << 8) | uint32_t(bytes[4 * i + 3]);
        std::memcpy(&gMatching[i], &w, 4);
    }
    gMatchingReady = true;
    return true;
}

const float* colorSpaceMatchingTable() { return gMatchingReady ? gMatching : nullptr; }
