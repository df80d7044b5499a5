// Test programs that drive the real engine library (ZORV_BIN_DIR names the
// folder of zorv3_64.so) as a host does: load it, link one instance whose
// events go to a listener, and unload it all again.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/enginehost.h"
#include "client/events.h"

namespace realengine {

using namespace Zorv;

// Collects the instance's text lines; the line being written stays pending.
class Lines : public EventListener {
public:
    intptr_t textStreamOpen() override { return 1; }
    void textLine(intptr_t, const char* text) override { pending += text; }
    void textNewLine(intptr_t) override
    {
        lines.push_back(pending);
        pending.clear();
    }
    std::string all() const
    {
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s + pending;
    }
    std::vector<std::string> lines;
    std::string pending;
};

// Loads the engine and links one instance reporting to listener; null, after a
// test failure, when a step fails.
inline HostInstance* start(EventListener* listener)
{
    const char* bin = std::getenv("ZORV_BIN_DIR");
    if (!bin) {
        ADD_FAILURE() << "ZORV_BIN_DIR is not set";
        return nullptr;
    }
    libraryHost()->flags = HostUnloadWithLastInstance;
    if (!Host::loadEngine((std::string(bin) + "/").c_str())) {
        ADD_FAILURE() << "the engine did not load from " << bin;
        return nullptr;
    }
    HostInstance* i = Host::newHostInstance();
    if (!i) {
        ADD_FAILURE() << "no host instance";
        return nullptr;
    }
    setListener(i, listener);
    HostInstance* instance = Host::linkNewInstance(i);
    if (!instance) ADD_FAILURE() << "the instance did not link";
    return instance;
}

// Releases every instance and unloads the engine.
inline void stop()
{
    Host::releaseAllInstances();
    Host::unloadEngine();
    Host::setLibraryDir(nullptr);
}

}  // namespace realengine
