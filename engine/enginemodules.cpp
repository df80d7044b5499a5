#include "engine/enginemodules.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/zipstream.h"
#include "engine/libraryinstance.h"
#include "engine/scripthost.h"
#include "engine/seams.h"
#include "engine/zinstance.h"

namespace {

float gMatching[243];
bool gMatchingReady = false;

}  // namespace

void EngineBaseModule::release() { delete this; }

PTBase* EngineBaseModule::newHostTextFactory(MultBase* platform, ZorvLibraryInstance* instance) {
    return instance ? new (std::nothrow) PTBaseDLL(platform, instance) : nullptr;
}

PXBase* EngineBaseModule::newHostWindowFactory(MultBase*, ZorvLibraryInstance* instance) {
    return instance ? new (std::nothrow) PXBaseDLL(instance) : nullptr;
}

void EngineCoreModule::release() { delete this; }

zinstance* EngineCoreModule::newInstance(MultBase* platform, PTBase* textFactory, PGTextStream* output,
                                         PXBase* windowFactory, void* frame, zinstance* parent) {
    return new (std::nothrow)
        zinstance(platform, textFactory, output, windowFactory, static_cast<PXFrame*>(frame), parent);
}

ZorvScriptParser* EngineCoreModule::newScriptParser(Scene* scene) {
    return scene ? newInstanceParser(scene->instance()) : nullptr;
}

void EngineCoreModule::deleteInstance(zinstance* instance) { delete instance; }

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
