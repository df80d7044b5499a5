// A core's start and shutdown, driven directly: the core file's zorv3_init
// called with tables that the engine library's zorv3_module_init filled (the
// engine library's own modules), and with stand-in modules in the slots a
// host may fill. The core stays loaded for the whole program, as it does
// under the engine library; every test leaves it shut down.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "abi/libraryhost.h"
#include "core/module.h"
#include "core_under_test.h"
#include "tests/testutil.h"

namespace {

using coretest::binDir;
using coretest::coreUnderTest;

// A host's module for slot 1, 5 or 6; counts its release.
class StandIn : public module {
public:
    StandIn(const char* n, int* released) : label(n), releases(released) {}
    void release() override {
        ++*releases;
        delete this;
    }
    const char* name() override { return label; }

private:
    const char* label;
    int* releases;
};

struct Libraries {
    ZorvInitFunction engineInit = nullptr;
    ZorvModuleInitFunction moduleInit = nullptr;
    ZorvInitFunction coreInit = nullptr;
    std::string error;
};

const Libraries& libraries() {
    static Libraries l = [] {
        Libraries r;
        void* engine = dlopen((binDir() + "zorv3_64.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        void* core = dlopen((binDir() + coreUnderTest().file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!engine || !core) {
            r.error = dlerror();
            return r;
        }
        r.engineInit = reinterpret_cast<ZorvInitFunction>(dlsym(engine, "zorv3_init"));
        r.moduleInit = reinterpret_cast<ZorvModuleInitFunction>(dlsym(engine, "zorv3_module_init"));
        r.coreInit = reinterpret_cast<ZorvInitFunction>(dlsym(core, "zorv3_init"));
        return r;
    }();
    return l;
}

class CoreStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(libraries().coreInit, nullptr) << libraries().error;
        ASSERT_NE(libraries().moduleInit, nullptr) << libraries().error;
        dir = binDir();
        host.libraryDir = dir.c_str();
        host.hostVersion = ZORV_HOST_VERSION;
    }

    // A table with the engine library's base, cextfs, imageio, pgui, threads
    // and zlib modules, as the engine library hands it over.
    void engineModules(ModuleSet& table) { libraries().moduleInit(&table); }

    int start(ModuleSet* table) {
        host.moduleSet = table;
        return libraries().coreInit(&host);
    }

    ModuleSet* coreSet() { return host.moduleSet; }

    std::string info(int id) {
        const char* s = host.libraryOps ? host.libraryOps->getInfoString(id) : nullptr;
        return s ? s : "(null)";
    }

    void shutdown() {
        ASSERT_NE(host.libraryOps, nullptr);
        host.libraryOps->shutdown();
    }

    // Releases the modules of a table the core did not take.
    static void releaseAll(ModuleSet& table) {
        for (module*& m : table.slots)
            if (m) {
                m->release();
                m = nullptr;
            }
    }

    std::string dir;
    LibraryHost host{};
    ModuleSet given{};
};

TEST_F(CoreStart, AdoptsTheEngineModulesAndNamesItsLevel) {
    engineModules(given);
    const ModuleSet before = given;
    ASSERT_EQ(start(&given), 0);
    ModuleSet* set = coreSet();
    ASSERT_NE(set, &given);
    EXPECT_TRUE(set->initialised);
    for (int slot : {0, 2, 3, 4, 7, 8}) EXPECT_EQ(set->slots[slot], before.slots[slot]) << slot;
    ASSERT_NE(set->slots[1], nullptr);
    EXPECT_STREQ(set->slots[1]->name(), "core");
    EXPECT_EQ(set->slots[9], nullptr);
    for (module* m : set->slots) {
        if (m) {
            EXPECT_EQ(m->table(), set) << m->name();
        }
    }

    ASSERT_NE(host.libraryOps, nullptr);
    EXPECT_NE(host.systemOps, nullptr);
    EXPECT_NE(host.bitmapOps, nullptr);
    EXPECT_NE(host.raytraceTaskOps, nullptr);
    EXPECT_NE(host.instanceOps, nullptr);
    EXPECT_EQ(host.libraryOps->getInfoInt(0), 3000);
    EXPECT_EQ(info(0), "3.0 OB7");
    const std::string title = info(1);
    EXPECT_EQ(title.rfind(std::string("Zorv 3.0 OB7 64bit LE ") + coreUnderTest().tag + " (", 0), 0u) << title;
    EXPECT_EQ(title.back(), ')') << title;
    // The slot order, empty slots skipped (the toolkit and the skies join
    // when their subsystems build them).
    std::string names;
    for (module* m : set->slots)
        if (m) names += std::string(names.empty() ? "" : " ") + m->name();
    EXPECT_EQ(info(2), names);
    EXPECT_EQ(info(2).rfind("base core cextfs imageio", 0), 0u) << info(2);
    EXPECT_NE(info(2).find("threads zlib"), std::string::npos) << info(2);
    EXPECT_EQ(info(3), "RayTrace PhotonMaps OpenCL Anim LWSC ");

    // The shutdown releases the adopted modules with the core's own (the
    // leak check sees any that stays).
    shutdown();
    for (module* m : set->slots) EXPECT_EQ(m, nullptr);
    EXPECT_FALSE(set->initialised);
}

TEST_F(CoreStart, KeepsTheModulesAHostGaveForCoreAndSkies) {
    engineModules(given);
    int releases = 0;
    module* standIns[3] = {new StandIn("hostcore", &releases), new StandIn("hostsky", &releases),
                           new StandIn("hostsky2", &releases)};
    given.slots[1] = standIns[0];
    given.slots[5] = standIns[1];
    given.slots[6] = standIns[2];
    ASSERT_EQ(start(&given), 0);
    EXPECT_EQ(coreSet()->slots[1], standIns[0]);
    EXPECT_EQ(coreSet()->slots[5], standIns[1]);
    EXPECT_EQ(coreSet()->slots[6], standIns[2]);
    EXPECT_EQ(info(2).rfind("base hostcore cextfs imageio ", 0), 0u) << info(2);
    EXPECT_NE(info(2).find(" hostsky hostsky2 threads zlib"), std::string::npos) << info(2);
    shutdown();
    EXPECT_EQ(releases, 3);
}

TEST_F(CoreStart, SecondStartWithoutShutdownChangesNothing) {
    engineModules(given);
    ASSERT_EQ(start(&given), 0);
    ModuleSet* set = coreSet();
    const ModuleSet first = *set;
    const std::string names = info(2);

    ModuleSet other{};
    engineModules(other);
    host.libraryOps = nullptr;
    ASSERT_EQ(start(&other), 0);
    EXPECT_EQ(coreSet(), set);
    for (int i = 0; i < moduleSlotCount; ++i) EXPECT_EQ(set->slots[i], first.slots[i]) << i;
    EXPECT_NE(host.libraryOps, nullptr);
    EXPECT_EQ(info(2), names);
    shutdown();
    releaseAll(other);
}

TEST_F(CoreStart, HostVersionOutsideTheRangeGetsNoTables) {
    for (int version : {2999, 4000}) {
        ModuleSet table{};
        engineModules(table);
        host = LibraryHost{};
        host.libraryDir = dir.c_str();
        host.hostVersion = version;
        EXPECT_EQ(start(&table), 0) << version;
        EXPECT_EQ(host.libraryOps, nullptr) << version;
        EXPECT_EQ(host.systemOps, nullptr) << version;
        EXPECT_EQ(host.instanceOps, nullptr) << version;
        EXPECT_NE(coreSet(), &table);
        // A start with a version in range (which changes nothing) hands out
        // the shutdown.
        host.hostVersion = 3999;
        ASSERT_EQ(start(&table), 0);
        shutdown();
    }
}

// A missing archive: the core's own modules go, the engine library's stay
// alive for its built-in core (which goes on with the same table).
TEST_F(CoreStart, MissingArchiveGivesMinusTenAndLeavesTheEngineModules) {
    testutil::ScratchDir scratch;
    ASSERT_TRUE(scratch.make("core"));
    const std::string empty = scratch.path() + "/";
    host.libraryDir = empty.c_str();
    engineModules(given);
    int releases = 0;
    given.slots[5] = new StandIn("hostsky", &releases);
    const ModuleSet before = given;

    EXPECT_EQ(start(&given), -10);
    ModuleSet* set = coreSet();
    ASSERT_NE(set, nullptr);
    for (module* m : set->slots) EXPECT_EQ(m, nullptr);
    EXPECT_FALSE(set->initialised);
    EXPECT_EQ(host.libraryOps, nullptr);
    EXPECT_EQ(host.instanceOps, nullptr);
    EXPECT_EQ(releases, 0);
    for (int i = 0; i < moduleSlotCount; ++i) EXPECT_EQ(given.slots[i], before.slots[i]) << i;
    // Still alive: reading them is no use after free.
    EXPECT_STREQ(given.slots[0]->name(), "base");
    EXPECT_STREQ(given.slots[2]->name(), "cextfs");
    releaseAll(given);
    EXPECT_EQ(releases, 1);
}

TEST_F(CoreStart, RecordWithoutModuleTableIsRefused) {
    EXPECT_EQ(start(nullptr), -1);
    EXPECT_EQ(host.moduleSet, nullptr);
    EXPECT_EQ(host.libraryOps, nullptr);
}

TEST_F(CoreStart, StartAfterShutdownAdoptsTheNewTable) {
    engineModules(given);
    ASSERT_EQ(start(&given), 0);
    shutdown();
    ModuleSet fresh{};
    engineModules(fresh);
    const ModuleSet before = fresh;
    ASSERT_EQ(start(&fresh), 0);
    for (int slot : {0, 2, 3, 7, 8}) EXPECT_EQ(coreSet()->slots[slot], before.slots[slot]) << slot;
    shutdown();
}

// The engine library started twice in one process, each time with a record
// without a table: the core it hands over to must get the engine library's
// new modules, not the ones its first shutdown released.
TEST_F(CoreStart, EngineLibraryStartedAgainHandsOverFreshModules) {
    for (int round = 0; round < 2; ++round) {
        LibraryHost record{};
        record.libraryDir = dir.c_str();
        record.hostVersion = ZORV_HOST_VERSION;
        ASSERT_EQ(libraries().engineInit(&record), ZORV_INIT_CORE_FILE) << round;
        ASSERT_NE(record.libraryOps, nullptr);
        const char* title = record.libraryOps->getInfoString(1);
        EXPECT_EQ(std::string(title).find(" fSSE2 "), std::string::npos) << title;
        EXPECT_STREQ(record.moduleSet->slots[2]->name(), "cextfs");
        record.libraryOps->shutdown();
    }
}

}  // namespace
