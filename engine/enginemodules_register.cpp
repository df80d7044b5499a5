// The engine library's module creators. A file of its own: registering them
// names the image-file module, and a CPU-tuned core, which uses the engine
// library's image files, links the engine's modules without that reference.
#include <mutex>
#include <new>

#include "engine/enginemodules.h"
#include "engine/script/builtins.h"
#include "engine/scripthost.h"
#include "gui/pgmodule.h"
#include "image/imageio.h"

namespace {

module* createEngineBase() { return new (std::nothrow) EngineBaseModule(); }
module* createEngineCore() { return new (std::nothrow) EngineCoreModule(); }

}  // namespace

void registerEngineModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        setModuleCreator(moduleSlotBase, createEngineBase);
        setModuleCreator(moduleSlotCore, createEngineCore);
        // Core registers the threads (7) and zlib (8) modules; the image library
        // its imageio module (3), the toolkit its pgui module (4); the sky
        // modules (5, 6) by the lights library (library/hooks.cpp).
        registerImageioModule();
        registerPguiModule();
        // The built-in functions reach their instance's services through the
        // parser's host.
        setBuiltinServicesLookup(builtinServicesFromHost);
    });
}

