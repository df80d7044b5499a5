// A test suite with a module table holding the file system and zlib modules,
// made before the suite's first test and released after its last.
#pragma once

#include <gtest/gtest.h>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/zipstream.h"

namespace testutil {

class ModuleSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
        setModuleCreator(moduleSlotZlib, createZlibModule);
        table = new ModuleSet{};
        table->init(nullptr);
    }
    static void TearDownTestSuite()
    {
        table->release();
        delete table;
        table = nullptr;
    }
    static inline ModuleSet* table = nullptr;
};

}  // namespace testutil
