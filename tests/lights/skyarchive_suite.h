// A test suite for the skies: the module table of ModuleSuite, the resource
// archive beside the binaries (ZORV_BIN_DIR) mounted and the spectral colour
// space read from it, before the suite's first test; unmounted after its last.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/rsrcarchive.h"
#include "shading/colour/spectral.h"
#include "tests/core/module_suite.h"

namespace testutil {

class SkyArchiveSuite : public ModuleSuite {
protected:
    static void SetUpTestSuite()
    {
        ModuleSuite::SetUpTestSuite();
        const char* bin = std::getenv("ZORV_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        ASSERT_EQ(mountResourceArchive((std::string(bin) + "/").c_str()), 1);
        ASSERT_EQ(initSpectralColorSpace(), 1);
    }
    static void TearDownTestSuite()
    {
        unmountResourceArchive();
        ModuleSuite::TearDownTestSuite();
    }
};

}  // namespace testutil
