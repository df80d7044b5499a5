/*
 * Tests how a ModuleSet creates, attaches and releases modules through the creators registered per
 * slot, and the accessors and report text built on it. The fixture swaps the creators of slots 0
 * to 8 for logging ones that append to the shared gEvents, so tests can compare whole call
 * sequences. Creators and the attached table are global state: SetUp saves the creators, and
 * TearDown releases both tables before putting them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/module.h"
#include "core/strings.h"
#include "core/textstream.h"

namespace {

// Every creation, attach and release of the modules below, in order.
std::vector<std::string> gEvents;

// Keeps the lines a text stream finishes.
class LineRecorder : public PGTextStreamBuffer {
public:
    LineRecorder() : PGTextStreamBuffer(nullptr) {}
    // Only finished lines are kept, and the text is copied into a string, so the record does not
    // depend on the stream's buffer.
    void lineOut(char* text, int mode) override {
        if (mode == lineEndFinish) lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

// A module of a later library, standing in for it in its slot.
class FakeModule : public module {
public:
    explicit FakeModule(const char* n) : label(n) { gEvents.push_back("create " + label); }
    // Logs first, then forwards, because module::attach records the table that table() reports
    // later.
    int32_t attach(ModuleSet* t) override {
        gEvents.push_back("attach " + label);
        return module::attach(t);
    }
    // The object deletes itself, so a fake must come from new and must not be touched after its
    // release.
    void release() override {
        gEvents.push_back("release " + label);
        delete this;
    }
    const char* name() override { return label.c_str(); }
    // The caller's buffer must hold moduleInfoBufferSize bytes; a longer text is cut.
    const char* info(char* buffer) override {
        std::snprintf(buffer, moduleInfoBufferSize, "info of %s", label.c_str());
        return buffer;
    }
    std::string label;
};

// The real base module with logging in front. Each override forwards to ZorvBaseModule, so the
// attached table is still tracked and disposal stays with the real release.
class LoggedBase : public ZorvBaseModule {
public:
    LoggedBase() { gEvents.push_back("create base"); }
    int32_t attach(ModuleSet* t) override {
        gEvents.push_back("attach base");
        return ZorvBaseModule::attach(t);
    }
    void release() override {
        gEvents.push_back("release base");
        ZorvBaseModule::release();
    }
};

class LoggedCore : public ZorvCoreModule {
public:
    LoggedCore() { gEvents.push_back("create core"); }
    int32_t attach(ModuleSet* t) override {
        gEvents.push_back("attach core");
        return ZorvCoreModule::attach(t);
    }
    void release() override {
        gEvents.push_back("release core");
        ZorvCoreModule::release();
    }
};

// A creator takes no arguments, so the name comes in as a template parameter and each name yields
// its own function.
template <const char* N>
module* makeFake() {
    return new FakeModule(N);
}
module* makeBase() { return new LoggedBase(); }
module* makeCore() { return new LoggedCore(); }
module* makeNothing() { return nullptr; }  // a creator that ran out of memory

// Named arrays with static storage are needed here, since a string literal cannot be a template
// argument.
constexpr char kCextfs[] = "cextfs";
constexpr char kImageio[] = "imageio";
constexpr char kPgui[] = "pgui";
constexpr char kPhysky[] = "physky";
constexpr char kPhysky2[] = "physky2";
constexpr char kThreads[] = "threads";
constexpr char kZlib[] = "zlib";

// Indexed by slot. The null at the end is the integration slot, which has no creator.
const char* const kSlotNames[moduleSlotCount] = {"base",   "core",    "cextfs",  "imageio", "pgui",
                                                 "physky", "physky2", "threads", "zlib",    nullptr};

class ModuleTable : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < moduleSlotCount; ++i) saved[i] = moduleCreator(i);
        setModuleCreator(0, makeBase);
        setModuleCreator(1, makeCore);
        setModuleCreator(2, makeFake<kCextfs>);
        setModuleCreator(3, makeFake<kImageio>);
        setModuleCreator(4, makeFake<kPgui>);
        setModuleCreator(5, makeFake<kPhysky>);
        setModuleCreator(6, makeFake<kPhysky2>);
        setModuleCreator(7, makeFake<kThreads>);
        setModuleCreator(8, makeFake<kZlib>);
        gEvents.clear();
    }
    // Tests may have released a table already or never filled it, so release has to accept an
    // empty one.
    void TearDown() override {
        table.release();
        other.release();
        for (int i = 0; i < moduleSlotCount; ++i) setModuleCreator(i, saved[i]);
    }
    ModuleSet table{};
    ModuleSet other{};
    ModuleCreator saved[moduleSlotCount];
};

TEST_F(ModuleTable, InitCreatesInOrderAttachesBySlotReleasesBackwards) {
    // Three different orders are checked. Creation has its own sequence, with core (slot 1) before
    // base (slot 0) and threads (slot 7) third. Attaching begins once all nine modules exist and
    // goes from slot 0 up. Releasing goes from slot 8 down to 0.
    EXPECT_TRUE(table.init(nullptr));
    const std::vector<std::string> expected = {
        "create core",    "create base",    "create threads",  "create pgui",    "create cextfs",
        "create imageio", "create zlib",    "create physky",   "create physky2", "attach base",
        "attach core",    "attach cextfs",  "attach imageio",  "attach pgui",    "attach physky",
        "attach physky2", "attach threads", "attach zlib"};
    EXPECT_EQ(gEvents, expected);
    EXPECT_EQ(table.initialised, 1);
    for (int i = 0; i < moduleSlotCount - 1; ++i) {
        ASSERT_NE(table.slots[i], nullptr) << i;
        EXPECT_STREQ(table.slots[i]->name(), kSlotNames[i]);
        EXPECT_EQ(table.slots[i]->table(), &table);
    }
    EXPECT_EQ(table.slots[moduleSlotIntegration], nullptr);  // never created by the engine

    gEvents.clear();
    table.release();
    const std::vector<std::string> released = {
        "release zlib",    "release threads", "release physky2", "release physky", "release pgui",
        "release imageio", "release cextfs",  "release core",    "release base"};
    EXPECT_EQ(gEvents, released);
    for (module* m : table.slots) EXPECT_EQ(m, nullptr);
    EXPECT_EQ(table.initialised, 0);

    // A released table builds everything again.
    gEvents.clear();
    EXPECT_TRUE(table.init(nullptr));
    // Eighteen events again: nine creations and nine attaches.
    EXPECT_EQ(gEvents.size(), expected.size());
}

TEST_F(ModuleTable, SecondInitCreatesNothing) {
    ASSERT_TRUE(table.init(nullptr));
    module* first[moduleSlotCount];
    // A copy of the slot pointers, compared afterwards to show that the second init replaced no
    // module.
    std::memcpy(first, table.slots, sizeof(first));
    gEvents.clear();
    EXPECT_TRUE(table.init(nullptr));
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(std::memcmp(first, table.slots, sizeof(first)), 0);
}

TEST_F(ModuleTable, PreviousTableSuppliesItsModules) {
    // A host's table with a base module and an integration module.
    other.slots[moduleSlotBase] = makeBase();
    FakeModule* integration = new FakeModule("host");
    other.slots[moduleSlotIntegration] = integration;
    module* hostBase = other.slots[moduleSlotBase];
    // Drops the host's own "create base", so the count of zero below speaks for init alone.
    gEvents.clear();

    ASSERT_TRUE(table.init(&other));
    // The same object is taken over, not a new one built, and its table() moves to the receiving
    // table.
    EXPECT_EQ(table.slots[moduleSlotBase], hostBase);
    EXPECT_EQ(table.slots[moduleSlotIntegration], integration);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "create base"), 0);
    EXPECT_EQ(hostBase->table(), &table);
    EXPECT_EQ(integration->table(), &table);
    EXPECT_EQ(attachedModuleSet(), &table);
    // Attach follows slot order, integration module last.
    auto firstAttach = std::find_if(gEvents.begin(), gEvents.end(),
                                    [](const std::string& e) { return e.rfind("attach", 0) == 0; });
    ASSERT_NE(firstAttach, gEvents.end());
    EXPECT_EQ(*firstAttach, "attach base");
    EXPECT_EQ(gEvents.back(), "attach host");

    // The receiving table releases what it received; the host's table only
    // forgets its pointers.
    table.release();
    // Both tables hold the same pointers, and release has just disposed of those modules. Without
    // this, TearDown would release them a second time through the other table.
    std::memset(other.slots, 0, sizeof(other.slots));
}

TEST_F(ModuleTable, BuildDefaultModulesFillsOnlyEmptyServiceSlots) {
    FakeModule* host = new FakeModule("hostgui");
    table.slots[moduleSlotPgui] = host;
    gEvents.clear();
    buildDefaultModules(&table);
    // Five creations, because pgui is already taken by the host. Core and the two physky slots are
    // not part of this pass and stay empty.
    const std::vector<std::string> expected = {"create base", "create threads", "create cextfs",
                                               "create imageio", "create zlib"};
    EXPECT_EQ(gEvents, expected);  // nothing attached
    EXPECT_EQ(table.slots[moduleSlotPgui], host);
    EXPECT_EQ(table.slots[moduleSlotCore], nullptr);
    EXPECT_EQ(table.slots[moduleSlotPhysky], nullptr);
    EXPECT_EQ(table.slots[moduleSlotPhysky2], nullptr);
    EXPECT_EQ(table.initialised, 0);
    EXPECT_EQ(host->table(), nullptr);

    // The export's work is the same pass; a null table is ignored.
    zorvModuleInit(nullptr);
    gEvents.clear();
    zorvModuleInit(&other);
    // The other table starts empty, so pgui is created as well: six instead of five.
    EXPECT_EQ(gEvents.size(), 6u);
}

TEST_F(ModuleTable, FailedCreationLeavesSlotEmpty) {
    // A creator that returns null does not fail init. The slot stays empty, and zlib, which is
    // created after imageio, still appears.
    setModuleCreator(moduleSlotImageio, makeNothing);
    ASSERT_TRUE(table.init(nullptr));
    EXPECT_EQ(table.slots[moduleSlotImageio], nullptr);
    EXPECT_NE(table.slots[moduleSlotZlib], nullptr);
    char buffer[moduleInfoBufferSize];
    EXPECT_EQ(table.moduleInfo("imageio", buffer), nullptr);
    // Slot 9 cannot be given a creator.
    setModuleCreator(moduleSlotIntegration, makeFake<kZlib>);
    // The attempt is ignored without an error, and the slot keeps its null creator.
    EXPECT_EQ(moduleCreator(moduleSlotIntegration), nullptr);
}

TEST_F(ModuleTable, AttachedTableFollowsBaseModuleAndIsForgottenAtRelease) {
    ASSERT_TRUE(table.init(nullptr));
    EXPECT_EQ(attachedModuleSet(), &table);
    // These two accessors look in whichever table is attached at the moment.
    EXPECT_EQ(cextfsModule(), table.slots[moduleSlotCextfs]);
    EXPECT_EQ(zlibModule(), table.slots[moduleSlotZlib]);

    // Releasing some other table leaves the attachment alone.
    other.release();
    EXPECT_EQ(attachedModuleSet(), &table);

    table.release();
    // The attachment goes with its table, so the accessors return null and not pointers to
    // released modules.
    EXPECT_EQ(attachedModuleSet(), nullptr);
    EXPECT_EQ(cextfsModule(), nullptr);
    EXPECT_EQ(zlibModule(), nullptr);
}

TEST_F(ModuleTable, EngineTableAnswersImageioAndIntegration) {
    ModuleSet* engine = engineModuleSet();
    EXPECT_EQ(engine, engineModuleSet());
    // Unlike cextfsModule and zlibModule, these two read the engine's own table, whichever table
    // is attached.
    EXPECT_EQ(imageioModule(), engine->slots[moduleSlotImageio]);
    EXPECT_EQ(integrationModule(), engine->slots[moduleSlotIntegration]);
    ASSERT_TRUE(engine->init(nullptr));
    EXPECT_NE(imageioModule(), nullptr);
    EXPECT_STREQ(imageioModule()->name(), "imageio");
    EXPECT_EQ(integrationModule(), nullptr);
    // The engine table does not belong to the fixture, so TearDown will not release it; the test
    // has to.
    engine->release();
    EXPECT_EQ(imageioModule(), nullptr);
}

struct ReportCase {
    const char* name;
    std::vector<std::string> lines;
};

TEST_F(ModuleTable, ReportLines) {
    ASSERT_TRUE(table.init(nullptr));
    const ReportCase cases[] = {
        {"imageio", {"*** Module 'imageio'", "     info of imageio"}},
        {"zlib", {"*** Module 'zlib'", "     info of zlib"}},
        {"nosuch", {"**! Module 'nosuch' not loaded"}},
        {"ImageIO", {"**! Module 'ImageIO' not loaded"}},  // names match case-sensitively
        {"", {"**! Module '' not loaded"}},
    };
    for (const ReportCase& c : cases) {
        // A new recorder per case, so the comparison covers the complete output of one report.
        LineRecorder log;
        printModuleReport(log, &table, c.name);
        EXPECT_EQ(log.lines, c.lines) << c.name;
    }
    LineRecorder log;
    // A null table is reported like a table without that module.
    printModuleReport(log, nullptr, "base");
    EXPECT_EQ(log.lines, std::vector<std::string>{"**! Module 'base' not loaded"});
}

TEST_F(ModuleTable, BaseAndCoreInfoLines) {
    ASSERT_TRUE(table.init(nullptr));
    char buffer[moduleInfoBufferSize];
    // The stamp depends on the build, so only its shape is checked here; its actual text is then
    // spliced into the expected lines.
    std::string stamp = moduleBuildStamp();
    EXPECT_EQ(stamp.rfind("compiled='", 0), 0u);
    EXPECT_NE(stamp.find("' compiler='"), std::string::npos);
    EXPECT_EQ(stamp.back(), '\'');

    const char* base = table.moduleInfo("base", buffer);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(std::string(base), "platform='Linux' " + stamp + " sockets='Posix'");

    const char* core = table.moduleInfo("core", buffer);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(std::string(core), "features='RayTrace PhotonMaps OpenCL Anim LWSC' " + stamp);
}

// Uses TEST without the fixture, so the creators are the registered ones and not the logging
// fakes. The modules live outside any table, which is why table() is null and both are released by
// hand at the end.
TEST(ModuleBase, DefaultsAndCoreHeap) {
    // Without registered replacements, slots 0 and 1 hold core's own modules.
    ModuleCreator base = moduleCreator(moduleSlotBase);
    ModuleCreator core = moduleCreator(moduleSlotCore);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(moduleCreator(moduleSlotCextfs), nullptr);  // the file system lives in core too
    module* b = base();
    ZorvCoreModule* c = static_cast<ZorvCoreModule*>(core());
    EXPECT_STREQ(b->name(), "base");
    EXPECT_EQ(b->table(), nullptr);
    EXPECT_FALSE(static_cast<ZorvBaseModule*>(b)->writePrototypes(nullptr, 0, 0, -1));

    void* block = c->allocate(100);
    ASSERT_NE(block, nullptr);
    c->free(block);
    OwnedString s;
    c->setString(s, "abc", 0);
    EXPECT_STREQ(s.c_str(), "abc");
    c->setString(s, "ignored", 5);
    ASSERT_NE(s.text, nullptr);
    // Index 5 must be a terminator, so a length of 5 gives room for at least six characters. What
    // the first five hold is not checked.
    EXPECT_EQ(s.text[5], 0);
    c->deleteObject(nullptr);
    b->release();
    c->release();
}

}  // namespace
