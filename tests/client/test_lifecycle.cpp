// Lifecycles a host drives on the real engine library (build*/bin/zorv3_64.so):
// many instances made and released, the engine loaded and unloaded again in
// one process, and host input the engine must survive.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "client/enginehost.h"
#include "client/events.h"

using namespace Zorv;

namespace {

// Puts the real engine through repeated creation, release, loading and unloading in one process.
// The tests go through the host calls in a fixed order: load, make an instance, attach a listener,
// link, then parse through the linked instance. The loaded engine and the instance list are shared
// by the process, so TearDown empties both.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = getenv("ZORV_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        dir = std::string(bin) + "/";
        libraryHost()->flags = HostUnloadWithLastInstance;
    }
    void TearDown() override {
        Host::releaseAllInstances();
        // Needed because a test may clear the unload flag, after which releasing the instances
        // leaves the engine loaded.
        Host::unloadEngine();
        Host::setLibraryDir(nullptr);
    }
    std::string dir;
};

TEST_F(Lifecycle, HundredInstancesMadeAndReleased) {
    ASSERT_TRUE(Host::loadEngine(dir.c_str()));
    libraryHost()->flags = 0;   // stays loaded with no instance
    std::vector<HostInstance*> all;
    for (int i = 0; i < 100; ++i) {
        HostInstance* h = Host::newHostInstance();
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(attachDefaultListener(h));
        h = Host::linkNewInstance(h);
        ASSERT_NE(h, nullptr);
        all.push_back(h);
        EXPECT_EQ(h->host->instanceOps->parse(h->parser, "1 + 2;", "t", ParseModeText), 0);
    }
    EXPECT_EQ(Host::instanceCount(), 100);
    // Releases indices 0, 2, up to 98, which is 50 of the 100, so list entries go from between
    // others that stay.
    for (size_t i = 0; i < all.size(); i += 2) Host::releaseInstance(all[i]);
    EXPECT_EQ(Host::instanceCount(), 50);
    Host::releaseAllInstances();
    EXPECT_EQ(Host::instanceCount(), 0);
    EXPECT_TRUE(Host::isLoaded());
}

TEST_F(Lifecycle, EngineLoadedAndUnloadedAgain) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Host::loadEngine(dir.c_str()));
        HostInstance* h = Host::newHostInstance();
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(attachDefaultListener(h));
        h = Host::linkNewInstance(h);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->host->instanceOps->parse(h->parser, "2 + 3;", "t", ParseModeText), 0);
        // Read through the operations table of this round's load, so a table left from an earlier
        // round would show up here.
        EXPECT_STREQ(h->host->libraryOps->getInfoString(101), "*** Frame rendering done.");
        EXPECT_STREQ(h->host->libraryOps->getInfoString(6), "Linux");   // the toolkit platform
        Host::releaseAllInstances();
        Host::unloadEngine();
        EXPECT_FALSE(Host::isLoaded());
    }
}

}  // namespace
