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

// A GI file that is there but cut short, damaged or no GI file at all fails
// its "fg load": the line says why, the script stops there (the render that
// was to use it does not run) and the launcher exits non-zero. A file that
// is not there is a cache to be made: the script goes on.
TEST_F(GiCacheLauncher, ACutOrDamagedFileFailsTheScript)
{
    const LaunchResult saved = script("fg save, \"whole.gis\";\n");
    ASSERT_EQ(saved.status, 0) << saved.out;
    const std::string whole = fileBytes(dir + "/whole.gis");
    ASSERT_GT(whole.size(), 12u);
    std::ofstream(dir + "/cut12.gis", std::ios::binary) << whole.substr(0, 12);
    std::ofstream(dir + "/cut.gis", std::ios::binary) << whole.substr(0, whole.size() - 1);
    std::ofstream(dir + "/text.gis") << "not a GI file\n";
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"cut12.gis", "**! GI file truncated\n"},
        {"cut.gis", "**! GI file truncated"},
        {"text.gis", "**! Bad file format (text.gis).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const LaunchResult r =
            script(std::string("fg load, \"") + c.file + "\";\necho 'went on';\nsett outputTo, \"out.hdr\";\nrender;\n");
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("GI file not loaded"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("*** Loaded GI file"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("went on"), std::string::npos) << r.out;
    }
    const LaunchResult missing = script("fg load, \"none.gis\";\necho 'went on';\n");
    EXPECT_EQ(missing.status, 0) << missing.out;
    EXPECT_NE(missing.out.find("**! Global illumination file 'none.gis' not found\nwent on\n"), std::string::npos)
        << missing.out;
}

// A missing file is a cache still to be made only when the render may make
// it: with the irradiance cache read-only (gradientsFlags without 2) the
// load fails, says why, and the render that was to use it does not run.
TEST_F(GiCacheLauncher, AMissingFileFailsAReadOnlyCache)
{
    const struct {
        int flags;
        bool fails;
    } cases[] = {{5, true}, {1, true}, {0, true}, {7, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const LaunchResult r = script("fg gradientsFlags, " + std::to_string(c.flags) +
                                      ";\nfg load, \"none.gis\";\necho 'went on';\n");
        EXPECT_NE(r.out.find("**! Global illumination file 'none.gis' not found\n"), std::string::npos) << r.out;
        if (c.fails) {
            EXPECT_NE(r.status, 0) << r.out;
            EXPECT_NE(r.out.find("GI file not loaded: the irradiance cache is read-only"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("went on"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_NE(r.out.find("went on"), std::string::npos) << r.out;
        }
    }
}

namespace {

// A closed box whose walls all take part in radiosity, lit by a point light:
// the red wall's light is what the solve writes into its energy grid.
std::string radiosityBox(const std::string& redWall)
{
    return "texture white, color, (0.75, 0.75, 0.75);\n"
           "texture black, color, (0, 0, 0);\n"
           "texture red, color, (0.75, 0.12, 0.1);\n"
           "surface whiteWall, shSdSmoothEnergetic, black, white, 0.5;\n"
           "surface redWall, shSdSmoothEnergetic, black, red, 0.5;\n"
           "blend solid, default;\n"
           "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;\n"
           "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;\n"
           "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;\n" +
           redWall +
           "lightAdd fadePoint, (0, 1.5, -0.3), (1, 1, 1);\n"
           "camera perspective, (48, -36), 42, (0, 1, -3.2);\n"
           "sett renderInfo, '';\n";
}
const char* const kRedWall = "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;\n";

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// The energy grids solved by one initialisation serve the next while the
// scene stays as it was; an object added in between makes a new solve.
TEST_F(GiCacheLauncher, RadiosityIsSolvedOnceForAnUnchangedScene)
{
    const std::string box = radiosityBox(kRedWall);
    const LaunchResult once = script(box + "sett outputTo, \"once.hdr\";\nrender;\n");
    ASSERT_EQ(once.status, 0) << once.out;
    EXPECT_EQ(count(once.out, "*** Computing iterations"), 1u) << once.out;

    const LaunchResult twice = script(box + "fg render;\nsett outputTo, \"twice.hdr\";\nrender;\n");
    ASSERT_EQ(twice.status, 0) << twice.out;
    EXPECT_EQ(count(twice.out, "*** Computing iterations"), 1u) << twice.out;
    EXPECT_EQ(count(twice.out, "*** Decompozing scene"), 1u) << twice.out;
    // The kept grids are the solution a render of its own computes.
    EXPECT_TRUE(fileBytes(dir + "/twice.hdr") == fileBytes(dir + "/once.hdr")) << "the pictures differ";

    const LaunchResult changed = script(box + "fg render;\n"
                                              "objectAdd rectangle, (-0.2, 1.2, -0.2), (0.4, 0, 0), (0, 0, 0.4), "
                                              "whiteWall, solid;\n"
                                              "render;\n");
    ASSERT_EQ(changed.status, 0) << changed.out;
    EXPECT_EQ(count(changed.out, "*** Computing iterations"), 2u) << changed.out;
}

// A GI file saved for another scene: grids that do not fit the scene's
// objects (a wall of another size, or no grid where the scene needs one)
// are not taken. One "**! " line says so and the scene is solved as without
// the file, to the same picture.
TEST_F(GiCacheLauncher, EnergyGridsOfAnotherSceneAreSolvedAgain)
{
    const std::string scene = radiosityBox(kRedWall);
    const LaunchResult fresh = script(scene + "sett outputTo, \"fresh.hdr\";\nrender;\n");
    ASSERT_EQ(fresh.status, 0) << fresh.out;
    const std::string expected = fileBytes(dir + "/fresh.hdr");
    ASSERT_FALSE(expected.empty());

    const struct {
        const char* what;
        std::string other;
    } cases[] = {
        {"a narrower red wall", radiosityBox("objectAdd rectangle, (-1, 0, 0), (0, 0, 1), (0, 2, 0), redWall, solid;\n")},
        {"a plain red wall", radiosityBox("texture plain, color, (0.75, 0.12, 0.1);\nsurface plainWall, diffuse, plain;\n"
                                          "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), plainWall, solid;\n")},
    };
    for (const auto& c : cases) {
        const LaunchResult saved = script(c.other + "fg render;\nfg save, \"other.gis\";\n");
        ASSERT_EQ(saved.status, 0) << c.what << "\n" << saved.out;
        const LaunchResult r = script(scene + "fg load, \"other.gis\";\nsett outputTo, \"loaded.hdr\";\nrender;\n");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        EXPECT_EQ(count(r.out, "**! "), 1u) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find("**! The GI file's energy grids do not fit the scene's objects (1 of 4)"),
                  std::string::npos)
            << c.what << "\n" << r.out;
        EXPECT_EQ(count(r.out, "*** Computing iterations"), 1u) << c.what << "\n" << r.out;
        EXPECT_TRUE(fileBytes(dir + "/loaded.hdr") == expected) << c.what << ": the pictures differ";
    }
    // The scene's own file is taken as it is.
    ASSERT_EQ(script(scene + "fg render;\nfg save, \"own.gis\";\n").status, 0);
    const LaunchResult own = script(scene + "fg load, \"own.gis\";\nsett outputTo, \"own.hdr\";\nrender;\n");
    ASSERT_EQ(own.status, 0) << own.out;
    EXPECT_EQ(own.out.find("**!"), std::string::npos) << own.out;
    EXPECT_EQ(count(own.out, "*** Computing iterations"), 0u) << own.out;
    EXPECT_TRUE(fileBytes(dir + "/own.hdr") == expected) << "the pictures differ";
}

// A cache read back without computing (gradientsFlags 5) answers every face
// from the records the first render stored. The short box's front lies at
// z = -0.6, which no float holds exactly, so its hit points fall on either
// side of the plane; each face must still get records of its own. With a
// narrow fallback (irrMissingBlur 10) a face without records reads black.
TEST_F(GiCacheLauncher, ReadOnlyCacheHasRecordsOnFacesAtInexactCoordinates)
{
    const std::string box =
        "fg rays, 64, 64, 0;\n"
        "texture whiteTex, color, (0.73, 0.73, 0.73);\n"
        "surface white, diffuse, whiteTex, 21000;\n"
        "surface shade, black;\n"
        "blend opaque, total;\n"
        "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), white, opaque;\n"
        "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), white, opaque;\n"
        "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), white, opaque;\n"
        "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), white, opaque;\n"
        "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), white, opaque;\n"
        "objectAdd rectangle, (0.1, 0.6, -0.6), (0.6, 0, 0), (0, 0, 0.6), white, opaque;\n"
        "objectAdd rectangle, (0.1, 0, -0.6), (0.6, 0, 0), (0, 0.6, 0), white, opaque;\n"
        "objectAdd rectangle, (-0.5, 1.85, -0.5), (0, 0, 1), (1, 0, 0), shade, opaque;\n"
        "lightAdd fadePoint, (0, 1.8, 0), (12.566371, 12.566371, 12.566371);\n"
        "camera perspective, (64, -64), 80, (0, 1, -3.4);\n"
        "sett renderInfo, '';\n";
    const LaunchResult r = script(box +
                                  "sett outputTo, \"first.hdr\";\nrender;\n"
                                  "fg gradientsFlags, 5;\n"
                                  "sett outputTo, \"read.hdr\";\nrender;\n"
                                  "fg irrMissingBlur, 10;\n"
                                  "sett outputTo, \"narrow.hdr\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> first = image("first.hdr"), read = image("read.hdr"), narrow = image("narrow.hdr");
    ASSERT_TRUE(first && read && narrow) << r.out;
    // The short box's front covers pixels 38..49 x 47..58.
    const double front = regionMean(*first, 39, 48, 10, 9);
    ASSERT_GT(front, 0.005);
    EXPECT_NEAR(regionMean(*read, 39, 48, 10, 9), front, 0.04 * front);
    EXPECT_NEAR(regionMean(*narrow, 39, 48, 10, 9), front, 0.04 * front);
}
