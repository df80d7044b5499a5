/*
 * Carries out the host platform command: it sets a platform option, runs the platform layer's
 * self-test or performs a memory operation. The first keyword picks the group, and the memory
 * group reads a second one. Each branch reads its arguments before asking whether the parser is
 * executing, so parsing and describing take the same path without side effects. Objects are found
 * through the parser's instance, with the engine's module set as fallback when there is none.
 */
#include "commands/cmd_platform.h"

#include <cstring>

#include "commands/commandargs.h"
#include "core/module.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "gui/pgmodule.h"
#include "gui/platform.h"

namespace {

// Returns byDefault when the script gives no further argument, so a bare test keyword runs test 0.
// defaultText is only shown in the description and must be kept equal to byDefault by hand.
int32_t readOptionalInt(ZorvScriptParser& p, const char* name, int32_t byDefault, const char* defaultText) {
    int32_t v = byDefault;
    if (p.hasMoreArgs()) {
        p.readIntArg(v, name);
        p.describeArg(2, defaultText);
    }
    return v;
}

// The engine's set is used only when there is no instance. An instance that returns a null table
// gets no fallback, so callers must allow for null.
ModuleSet* moduleTable(ZorvScriptParser& p) {
    zinstance* instance = parserInstance(&p);
    return instance ? instance->modules() : engineModuleSet();
}

}  // namespace

int32_t cmdPlatform(ZorvScriptParser& p, int32_t) {
    help(p, "Host platform specific operations");
    const int32_t op = p.readEnum(kwPlatform, nullptr);
    switch (op) {
    case kw::Platform::Options: {
        help(p, "Sets a platform option: \"unicode\" or \"stdio\", on unless the next character is 0 (\"stdio0\" "
                "turns stdio off); an option the platform does not know is reported");
        OwnedString option;
        p.readNamedString(option, "option_string");
        if (!p.isExecuting()) break;
        zinstance* instance = parserInstance(&p);
        // The instance's own platform comes first; the one from the pgui module is used when there
        // is no instance or it has none.
        MultBase* platform = instance && instance->platform() ? instance->platform() : pguiPlatform(moduleTable(p));
        // A missing platform is logged just like a refused option. This is a log line and not a
        // script error, so the command still ends as done.
        if (!platform || !platform->setOption(option.c_str())) {
            if (PGTextStream* log = p.logStream())
                log->print("**! Platform option '").print(option.c_str()).print("' unrecognized").endl(lineEndFinish);
        }
        break;
    }
    case kw::Platform::Test: {
        help(p, "Platform abstraction layer implementation tests");
        const int32_t test = readOptionalInt(p, "testId", 0, "0");
        if (!p.isExecuting()) break;
        ModuleSet* table = moduleTable(p);
        module* m = table ? table->slots[moduleSlotPgui] : nullptr;
        // The slot holds a plain module pointer and the cast below is unchecked, so the name is
        // compared first. With an empty slot or another module in it, the test does nothing and
        // reports nothing.
        if (m && m->name() && std::strcmp(m->name(), "pgui") == 0) {
            zinstance* instance = parserInstance(&p);
            static_cast<PGModule*>(m)->runSelfTest(p.logStream(), instance ? instance->threadGroup() : nullptr,
                                                   test);
        }
        break;
    }
    case kw::Platform::Mem: {
        help(p, "Memory operations");
        const int32_t mem = p.readEnum(kwMemCmds, nullptr);
        switch (mem) {
        case kw::MemCmds::Flush:
            // The render scene's temporary buffers belong to its subsystems;
            // the animated scene frees its pooled storage.
            help(p, "Frees all temporary memory buffers");
            // Does nothing when there is no instance or it has no animated scene.
            if (p.isExecuting())
                if (zinstance* instance = parserInstance(&p))
                    if (AnimSceneSeam* anim = instance->animScene()) anim->flushMemory();
            break;
        case kw::MemCmds::Stats:
            help(p, "Displays memory statistics (debug instrumented version only)");
            break;
        case kw::MemCmds::MarkerStats:
            help(p, "Displays memory block with given marker (debug instrumented version only)");
            break;
        case kw::MemCmds::MarkerSet: {
            help(p, "Sets memory marker (debug instrumented version only)");
            int32_t marker = 0;
            p.readIntArg(marker, "marker");
            break;
        }
        case kw::MemCmds::Show:
            help(p, "Displays all allocated memory blocks (debug instrumented version only)");
            readOptionalInt(p, "marker", -1, "-1");
            if (p.isExecuting())
                if (PGTextStream* log = p.logStream()) log->endl(lineEndFinish);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return commandDone;
}
