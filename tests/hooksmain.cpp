// The main of the tests that run the command set: the hooks are installed as
// the engine library's start installs them, then every test runs.
#include <gtest/gtest.h>

#include "library/hooks.h"

int main(int argc, char** argv)
{
    installHooks();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
