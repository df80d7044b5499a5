// The GI cache file through the console launcher: a box with a photon-map
// ceiling, irradiance-cached walls, a radiosity wall and a translucent ball
// is initialised and saved; a second run loads the file, saves it again
// byte for byte, computes none of what it loaded and renders the same image
// on 1 and 8 threads.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/render/launcherscript.h"

namespace {

const char* const kScene =
    "meshesOptions diffuseModel, 41100;\n"
    "fg rays, 64;\n"
    "fg prerender, 0.25, 1, 0.05;\n"
    "pm globalBuild, 20000;\n"
    "pm globalSearch, 200, 0.3;\n"
    "texture white, color, (0.75, 0.75, 0.75);\n"
    "texture black, color, (0, 0, 0);\n"
    "texture red, color, (0.75, 0.12, 0.1);\n"
    "surface whiteWall, diffuse, white;\n"
    "surface redWall, shSdSmoothEnergetic, black, red, 0.5;\n"
    "surface pmWall, diffuse, white, 10000;\n"
    "surface inner, shaded, white;\n"
    "surface skin, sss, (0.1, 0.1, 0.1), (20, 8, 4), 1.3, white, inner;\n"
    "blend solid, default;\n"
    "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;\n"
    "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), pmWall, solid;\n"
    "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;\n"
    "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;\n"
    "objectAdd sphere, (0.3, 0.4, 0.2), 0.4, skin, solid;\n"
    "lightAdd fadePoint, (0, 1.8, 0), (1, 1, 1);\n"
    "camera perspective, (48, -36), 42, (0, 1, -3.2);\n"
    "sett renderInfo, '';\n";

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

using GiCacheLauncher = LauncherScriptTest;

TEST_F(GiCacheLauncher, LoadedRunReusesEverythingItLoaded)
{
    const LaunchResult first = script(std::string(kScene) + "fg render;\nfg save, \"a.gis\";\n");
    ASSERT_EQ(first.status, 0) << first.out;
    for (const char* line : {"*** Tracing global photons", "*** Decompozing scene", "*** Initializing subsurface",
                             "*** Prerendering", "*** Saved GI file 'a.gis'\n"})
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
    std::string images[2];
    for (int k = 0; k < 2; ++k) {
        const std::string threads = k == 0 ? "1" : "8";
        const LaunchResult r = script("threads " + threads + ";\n" + kScene +
                                      "fg gradientsFlags, 5;\n"
                                      "fg load, \"a.gis\";\nfg save, \"b.gis\";\n"
                                      "sett outputTo, \"out.hdr\";\nrender;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("*** Loaded GI file 'a.gis'\n"), std::string::npos) << r.out;
        for (const char* line : {"*** Tracing", "*** Decompozing", "*** Initializing subsurface", "*** Prerendering",
                                 "**!", "!!!"})
            EXPECT_EQ(r.out.find(line), std::string::npos) << line << "\n" << r.out;
        EXPECT_EQ(fileBytes(dir + "/b.gis"), fileBytes(dir + "/a.gis")) << threads;
        images[k] = fileBytes(dir + "/out.hdr");
        ASSERT_FALSE(images[k].empty());
    }
    EXPECT_EQ(images[0], images[1]);
}

// A save whose file cannot be created fails its statement: the line says
// which file, the script stops there and the launcher exits non-zero. The
// same save to a folder that exists goes on.
TEST_F(GiCacheLauncher, SaveThatCannotCreateItsFileFailsTheScript)
{
    const LaunchResult saved = script("fg save, \"empty.gis\";\necho 'went on';\n");
    EXPECT_EQ(saved.status, 0) << saved.out;
    EXPECT_NE(saved.out.find("*** Saved GI file 'empty.gis'\nwent on\n"), std::string::npos) << saved.out;
    EXPECT_EQ(fileBytes(dir + "/empty.gis").substr(0, 4), "ZORV");

    const LaunchResult r = script("fg save, \"no/such/folder/a.gis\";\necho 'went on';\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("**! Cannot create GI file 'no/such/folder/a.gis'\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("I/O error"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("went on"), std::string::npos) << r.out;
}
