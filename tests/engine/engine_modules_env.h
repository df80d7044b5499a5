// Test programs that run engine instances include this once: the engine's
// modules are registered and initialised before the first test and released
// after the last.
#pragma once

#include <gtest/gtest.h>

#include "core/module.h"
#include "engine/enginemodules.h"

namespace testenv {

class EngineModules : public ::testing::Environment {
public:
    void SetUp() override
    {
        registerEngineModules();
        engineModuleSet()->init(nullptr);
    }
    void TearDown() override { engineModuleSet()->release(); }
};

inline ::testing::Environment* const gEngineModules = ::testing::AddGlobalTestEnvironment(new EngineModules);

}  // namespace testenv
