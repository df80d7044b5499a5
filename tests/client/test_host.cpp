// The engine binding and the instance list against the stand-in engine
// (tests/client/support/fakeengine.cpp), and the event dispatcher.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/commandbuffer.h"
#include "client/enginehost.h"
#include "client/events.h"
#include "tests/testutil.h"

using namespace Zorv;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A final newline adds no empty entry, and empty text gives an empty list, so an exact size check
// on the log is meaningful.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) out.push_back(l);
    return out;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in.good() && out.good();
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.make("host"));
        dir = scratch.path();
        log = dir + "/log.txt";
        // Set before any test loads the engine, so the log covers its first call.
        setenv("ZORV_FAKE_ENGINE_LOG", log.c_str(), 1);
        engineDir = ZORV_FAKE_ENGINE_DIR "/";
        libraryHost()->flags = HostUnloadWithLastInstance;
    }
    void TearDown() override {
        // ExplicitLoadStaysUntilReleaseAll and LockFromTheEngine clear this flag. It goes back on
        // before the release so that a test which stopped halfway does not leave its engine loaded
        // for the next one.
        libraryHost()->flags = HostUnloadWithLastInstance;
        Host::releaseAllInstances();
        Host::setLibraryDir(nullptr);
        unsetenv("ZORV_FAKE_ENGINE_LOG");
        unsetenv("ZORV_FAKE_ENGINE_REFUSE");
        unsetenv("ZORV_FAKE_ENGINE_NO_VERSION");
        unsetenv("ZORV_FAKE_CONSOLE_LINE");
        // The engine's log lies in this folder, so it goes only after the releases above have
        // written their lines.
        ASSERT_TRUE(scratch.remove());
    }
    // Follows the order a host needs: make the instance, give it a listener, then link it. Null
    // comes back when no instance could be made, and the link result is passed on because it may
    // be null too.
    HostInstance* create(EventListener* listener = nullptr) {
        HostInstance* i = Host::newHostInstance();
        if (!i) return nullptr;
        if (listener) setListener(i, listener);
        else attachDefaultListener(i);
        return Host::linkNewInstance(i);
    }
    std::vector<std::string> logLines() { return lines(readFile(log)); }
    int count(const char* prefix) {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of a line, so this is a
        // prefix test. The log is read again on each call and so includes the latest entries.
        for (const std::string& l : logLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    testutil::ScratchDir scratch;
    std::string dir, log, engineDir;
};

TEST_F(HostTest, LoadsTheDebugNameWhenOnlyThatExists) {
    ASSERT_TRUE(copyFile(engineDir + "zorv3_" ZORV_WIDTH_TEXT ".so", dir + "/zorv3_" ZORV_WIDTH_TEXT "d.so"));
    EXPECT_FALSE(Host::isLoaded());
    EXPECT_TRUE(Host::loadEngine(dir.c_str()));
    EXPECT_TRUE(Host::isLoaded());
    // The directory gained its separator, and a second load keeps it.
    EXPECT_EQ(std::string(libraryHost()->libraryDir), dir + "/");
    // With an engine already loaded this succeeds without replacing the directory.
    EXPECT_TRUE(Host::loadEngine("/elsewhere/"));
    EXPECT_EQ(std::string(libraryHost()->libraryDir), dir + "/");
    Host::unloadEngine();
    EXPECT_FALSE(Host::isLoaded());
    EXPECT_EQ(libraryHost()->libraryHandle, nullptr);
}

TEST_F(HostTest, MissingEngineOrVersionFails) {
    EXPECT_FALSE(Host::loadEngine(dir.c_str()));
    EXPECT_FALSE(Host::isLoaded());
    // The directory is kept for the next attempt.
    EXPECT_EQ(std::string(libraryHost()->libraryDir), dir + "/");
    // The kept directory still has no engine, so the implicit load fails as well.
    EXPECT_EQ(Host::newHostInstance(), nullptr);

    setenv("ZORV_FAKE_ENGINE_NO_VERSION", "1", 1);
    EXPECT_FALSE(Host::loadEngine(engineDir.c_str()));
    EXPECT_FALSE(Host::isLoaded());
    unsetenv("ZORV_FAKE_ENGINE_NO_VERSION");
    // The same folder works once the variable is gone, so the failed attempt left nothing behind
    // that blocks a later one.
    EXPECT_TRUE(Host::loadEngine(engineDir.c_str()));
}

TEST_F(HostTest, ImplicitLoadEndsWithTheLastInstance) {
    // This only names the folder; the load happens inside create.
    Host::setLibraryDir(engineDir.c_str());
    HostInstance* a = create();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Host::isLoaded());
    EXPECT_NE(a->engineInstance, nullptr);
    EXPECT_EQ(a->parser, a->engineInstance);
    Host::releaseInstance(a);
    EXPECT_FALSE(Host::isLoaded());
    std::vector<std::string> l = logLines();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "init");
    EXPECT_EQ(l[1].rfind("create ", 0), 0u);
    EXPECT_EQ(l[2].rfind("release ", 0), 0u);
    EXPECT_EQ(l[3], "shutdown");
}

TEST_F(HostTest, ExplicitLoadStaysUntilReleaseAll) {
    // The cast comes before the complement so that the mask is an unsigned 32-bit value.
    libraryHost()->flags &= ~uint32_t(HostUnloadWithLastInstance);
    ASSERT_TRUE(Host::loadEngine(engineDir.c_str()));
    HostInstance* a = create();
    HostInstance* b = create();
    HostInstance* c = create();
    ASSERT_TRUE(a && b && c);
    // Newest first; releasing the middle one keeps the order of the others.
    EXPECT_EQ(libraryHost()->instances, c);
    Host::releaseInstance(b);
    EXPECT_EQ(libraryHost()->instances, c);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->next, nullptr);
    Host::releaseInstance(a);
    Host::releaseInstance(c);
    EXPECT_TRUE(Host::isLoaded());

    // The results can be dropped because the host's own list keeps the instances for
    // releaseAllInstances.
    create();
    create();
    libraryHost()->flags |= HostUnloadWithLastInstance;
    Host::releaseAllInstances();
    EXPECT_FALSE(Host::isLoaded());
    std::vector<std::string> l = logLines();
    // Every engine instance is released before the single shutdown.
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "shutdown");
    EXPECT_EQ(count("shutdown"), 1);
    // Three instances released one by one plus two released together make 5, matching the creates.
    EXPECT_EQ(count("release "), 5);
    EXPECT_EQ(count("create "), 5);
}

TEST_F(HostTest, RefusedInstanceOnImplicitLoadUnloads) {
    setenv("ZORV_FAKE_ENGINE_REFUSE", "1", 1);
    Host::setLibraryDir(engineDir.c_str());
    EXPECT_EQ(create(), nullptr);
    EXPECT_FALSE(Host::isLoaded());
    // A shutdown in the log proves the engine had been loaded and was then taken down because its
    // only instance failed.
    EXPECT_EQ(count("shutdown"), 1);
}

TEST_F(HostTest, LockFromTheEngine) {
    libraryHost()->flags &= ~uint32_t(HostUnloadWithLastInstance);
    ASSERT_TRUE(Host::loadEngine(engineDir.c_str()));
    // The mutex comes from the engine, so the load has to succeed first.
    ASSERT_TRUE(Host::createLock());
    create();
    create();
    EXPECT_EQ(Host::instanceCount(), 2);
    libraryHost()->flags |= HostUnloadWithLastInstance;
    Host::releaseAllInstances();
    // Cleared along with the unload, since the mutex belongs to the engine that made it. One
    // newMutex and one deleteMutex in the log show that the two instances shared it.
    EXPECT_EQ(libraryHost()->lockMutex, nullptr);
    EXPECT_EQ(count("newMutex"), 1);
    EXPECT_EQ(count("deleteMutex"), 1);
}

// A long console line through the default listener: the engine's handling
// asks for a larger host block (17), fills it, and gives it back (18).
TEST_F(HostTest, BounceBackLongLine) {
    std::string line(2000, 'x');
    setenv("ZORV_FAKE_CONSOLE_LINE", line.c_str(), 1);
    Host::setLibraryDir(engineDir.c_str());
    HostInstance* a = create();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(libraryHost()->instanceOps->parse(a->parser, "readline", nullptr, ParseModeText), 0);
    EXPECT_EQ(count("freed yes"), 1);
    // The entry carries both the length and the text, so a line cut short on its way through the
    // host block would not match.
    EXPECT_EQ(count(("console text line 2000 " + line).c_str()), 1);
    // Text bounced back to the engine's console with its line ends.
    EXPECT_GE(count("console newline"), 1);
    Host::releaseInstance(a);
}

// ---------------------------------------------------------------------------
// Dispatch

struct Recorder : public EventListener {
    // Each override answers with its own value (77, -2, -5, the state), so a test can tell which
    // method filled an event field. The calls that matter by their arguments are kept here as
    // text.
    std::vector<std::string> calls;
    HostInstance* attached = nullptr;
    // Has a bit above the two that dispatch lets through, which makes the masking visible.
    int32_t state = 0x7;
    bool show = true;
    void attach(HostInstance* i) override { attached = i; }
    void detach(HostInstance*) override { attached = nullptr; }
    intptr_t textStreamOpen() override { calls.push_back("open"); return 77; }
    void textLine(intptr_t s, const char* t) override { calls.push_back("line " + std::to_string(s) + " " + t); }
    int32_t textFlags(intptr_t) override { return -2; }
    bool windowShow(intptr_t, EngineShowRecord* r) override { calls.push_back("show " + std::to_string(r->width)); return show; }
    int32_t windowState(intptr_t) override { return state; }
    void windowSetInputCapture(intptr_t, int32_t c) override { calls.push_back("capture " + std::to_string(c)); }
    int32_t windowMouseResolution(intptr_t) override { return -5; }
};

TEST(Dispatch, EventTableEdges) {
    LibraryHost host{};
    HostInstance instance{};
    instance.host = &host;
    Recorder r;
    EngineEvent e{};
    e.instance = &instance;

    // Without a listener the empty function leaves every answer 0.
    setListener(&instance, nullptr);
    e.type = EngineEventOpenStream;
    instance.eventFunction(&e);
    EXPECT_EQ(e.a, 0);

    setListener(&instance, &r);
    EXPECT_EQ(r.attached, &instance);
    // The record still asks for a stream to be opened; the answer replaces the 0 in a.
    instance.eventFunction(&e);
    EXPECT_EQ(e.a, 77);

    e = EngineEvent{};
    e.instance = &instance;
    e.type = EngineEventText;
    e.a = 5;
    // Pointers cross in 64-bit integer fields, going through intptr_t first so the conversion also
    // holds on a 32-bit build.
    e.c = int64_t(intptr_t("hello"));
    dispatchEvent(&e);
    EXPECT_EQ(r.calls.back(), "line 5 hello");

    e.type = EngineEventStreamFlags;
    dispatchEvent(&e);
    EXPECT_EQ(e.b, -2);  // sign-extended

    EngineShowRecord show{0, 0, 320, 200, 0};
    e.type = EngineEventShowWindow;
    e.a = 9;
    e.b = int64_t(intptr_t(&show));
    dispatchEvent(&e);
    // A successful show leaves the window in a as it was; a refusal, tried next, sets it to 0.
    EXPECT_EQ(e.a, 9);
    r.show = false;
    dispatchEvent(&e);
    EXPECT_EQ(e.a, 0);

    // Capture reaches the listener only when c is 0. With c at 1 the number of recorded calls must
    // stay the same, and with c at 0 the value 4 from b is passed on.
    size_t before = r.calls.size();
    e.type = EngineEventCapture;
    e.b = 4;
    e.c = 1;
    dispatchEvent(&e);
    EXPECT_EQ(r.calls.size(), before);
    e.c = 0;
    dispatchEvent(&e);
    EXPECT_EQ(r.calls.back(), "capture 4");

    e.type = EngineEventWindowState;
    e.b = 1234;
    // Here c selects the question: 0 asks for the state, 1 for the mouse resolution, and 2 is not
    // answered, so b keeps 1234. The state 7 is binary 111, and keeping two bits gives 3.
    e.c = 0;
    dispatchEvent(&e);
    EXPECT_EQ(e.b, 3);  // only bits 0 and 1
    e.c = 1;
    dispatchEvent(&e);
    EXPECT_EQ(e.b, -5);
    e.b = 1234;
    e.c = 2;
    dispatchEvent(&e);
    EXPECT_EQ(e.b, 1234);

    // A type without a handler must leave the record untouched.
    e.type = 19;
    e.a = e.b = e.c = 42;
    dispatchEvent(&e);
    EXPECT_EQ(e.a, 42);
    EXPECT_EQ(e.b, 42);

    // Host buffers: allocated and freed on the host side.
    HostBuffer hb{nullptr, 5000, nullptr};
    e.type = EngineEventAllocBuffer;
    e.b = int64_t(intptr_t(&hb));
    dispatchEvent(&e);
    ASSERT_NE(hb.data, nullptr);
    EXPECT_EQ(static_cast<void*>(hb.data), hb.hostBlock);
    // Writes all 5000 bytes, so the block has to be as large as the record asked for.
    memset(hb.data, 'a', 5000);
    // b still points at the same record, and freeing clears both of its pointers so neither is
    // left dangling.
    e.type = EngineEventFreeBuffer;
    dispatchEvent(&e);
    EXPECT_EQ(hb.hostBlock, nullptr);
    EXPECT_EQ(hb.data, nullptr);

    // A null function detaches the listener and installs the empty function, yet the user data is
    // stored as given.
    setEventFunction(&instance, nullptr, &r);
    EXPECT_EQ(r.attached, nullptr);
    EXPECT_EQ(instance.listener, nullptr);
    EXPECT_EQ(instance.eventFunction, &emptyEventFunction);
    EXPECT_EQ(instance.userData, &r);
}

}  // namespace
