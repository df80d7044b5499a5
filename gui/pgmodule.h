// The toolkit's entry in the module table: slot 4, "pgui". It owns the
// process-wide platform object (on Linux a `MultLinux`), made when the
// module is attached and deleted when it is released.
#pragma once

#include <cstdint>

#include "core/module.h"

class PGTextStream;
class EasyThreadsGroup;
class MultBase;

class PGModule : public module {
public:
    int32_t attach(ModuleSet* table) override;
    void release() override;
    const char* name() override;
    // "GUI abstraction layer (<platform>)"
    const char* info(char* buffer) override;
    virtual MultBase* platform();
    // Runs one numbered self-test; a number without a test answers 1.
    virtual int32_t runSelfTest(PGTextStream* log, EasyThreadsGroup* group, int32_t test);
    virtual int32_t init();
    virtual void shutdown();

protected:
    ~PGModule() override = default;
};

module* createPguiModule();
// Registers the toolkit module as the creator of slot 4.
void registerPguiModule();
// The platform of the "pgui" module of `table` (slot 4), or null.
MultBase* pguiPlatform(const ModuleSet* table);
