/*
 * Ties the life of the process-wide platform object to the toolkit's module. Attaching creates the
 * platform before the base class sees the table, and releasing destroys it before the module
 * deletes itself, so the module must come from `new`. Other code reaches the platform through
 * `pguiPlatform`.
 */
#include "gui/pgmodule.h"

#include <cstring>
#include <new>

#include "gui/linux/platform_linux.h"
#include "gui/pgstring.h"
#include "gui/selftest.h"

int32_t PGModule::attach(ModuleSet* table) {
    init();
    module::attach(table);
    return 1;
}

void PGModule::release() {
    shutdown();
    delete this;
}

const char* PGModule::name() { return "pgui"; }

const char* PGModule::info(char* buffer) {
    pgString name;
    // Without a platform the name stays empty and the parentheses enclose nothing.
    if (MultBase* p = platform()) p->nameTo(name);
    pgString line("GUI abstraction layer (");
    line.appendText(name.c_str());
    line.appendText(")");
    line.copyTo(buffer, moduleInfoBufferSize);
    return buffer;
}

MultBase* PGModule::platform() { return platformObject(); }

int32_t PGModule::runSelfTest(PGTextStream* log, EasyThreadsGroup* group, int32_t test) {
    pgTestContext context{log, group, platform()};
    return runSelfTestNumber(&context, test);
}

int32_t PGModule::init() {
    createPlatform();
    return 1;
}

void PGModule::shutdown() { destroyPlatform(); }

module* createPguiModule() { return new (std::nothrow) PGModule(); }

void registerPguiModule() { setModuleCreator(moduleSlotPgui, createPguiModule); }

MultBase* pguiPlatform(const ModuleSet* table) {
    if (!table) return nullptr;
    module* m = table->slots[moduleSlotPgui];
    // The name check guards the downcast below: the slot's type alone does not prove that it holds
    // a `PGModule`.
    if (!m || !m->name() || std::strcmp(m->name(), "pgui") != 0) return nullptr;
    return static_cast<PGModule*>(m)->platform();
}
