// The sun direction of the sky module through the whole engine: the console
// launcher loads the engine, whose "phySkySunDir" reaches module slot 5.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/testutil.h"

namespace {

std::string runLauncher(const std::string& script)
{
    return testutil::runLauncher("-c \"" + script + "\"", "", "2>&1").out;
}

TEST(SkyLauncher, SunDirectionComesFromTheSkyModule)
{
    const std::string out = runLauncher(
        "echo phySkySunDir(0, 0, 81, 12, 0); echo phySkySunDir(0, -30, 81, 12, 0); "
        "echo phySkySunDir(0, 330, 81, 12, 0);");
    EXPECT_NE(out.find("(0,0.99952,-0.03096)\n"), std::string::npos) << out;
    // Longitudes -30 and 330 name the same meridian.
    const size_t a = out.find('\n');
    ASSERT_NE(a, std::string::npos);
    const size_t b = out.find('\n', a + 1), c = out.find('\n', b + 1);
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(out.substr(a + 1, b - a), out.substr(b + 1, c - b)) << out;
    EXPECT_EQ(out.find("Sky model not available"), std::string::npos) << out;
}

TEST(SkyLauncher, ModulesCiteTheirModels)
{
    const std::string out = runLauncher("about 'physky'; about 'physky2';");
    EXPECT_NE(out.find("*** Module 'physky'\n     model='A. J. Preetham"), std::string::npos) << out;
    EXPECT_NE(out.find("*** Module 'physky2'\n     model='L. Hosek, A. Wilkie"), std::string::npos) << out;
}

}  // namespace
