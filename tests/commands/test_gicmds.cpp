// The "pm" and "fg" commands through an engine instance: what they store in
// the render settings, the clamps and special values, and their effect on
// the scene's irradiance cache.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "commands/commandtable.h"
#include "engine/rendersettings.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "gi/framewindow.h"
#include "gi/photonmap.h"
#include "render/gipasses.h"
#include "render/photonscene.h"
#include "render/scene.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/testutil.h"

namespace {

// Runs "pm" and "fg" statements on an engine instance and checks three results: the return value
// of run(), the log text and the fields the statements leave in the render settings. Here run()
// gives 0 for an accepted statement and 1 for a refused one. Settings carry over from one
// statement to the next within a test, so the order of the statements matters. The cache tests
// also fill the scene's irradiance cache by hand, with no render, and then watch what a statement
// does to it.
class GiCommands : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        // Installed before the base set-up; the tests that reach into the scene need zi->scene()
        // to cast to Scene.
        Scene::install();
        InstanceScriptTest::SetUp();
    }
    // Both accessors return references to the live settings, so a test can plant a value directly
    // and see whether the next statement keeps or replaces it.
    PhotonMapRecord& pm() { return zi->settings()->photonMap; }
    FinalGatherSettings& fg() { return zi->settings()->finalGather; }
};

}  // namespace

TEST_F(GiCommands, PhotonBuildsAndSamples)
{
    // A factor below 1 scales the photon count: 200000 * 0.5 = 100000, with no extra samples. From
    // 1 up the count stays and the factor less one becomes the extra samples, so 4 gives 3.
    EXPECT_EQ(run("pm causticsBuild, 200000, 0.5;"), 0) << log.all();
    EXPECT_EQ(pm().causticsBuild.photons, 100000.0);
    EXPECT_EQ(pm().causticsBuild.extraSamples, 0.0f);
    EXPECT_EQ(run("pm causticsBuild, 200000, 4;"), 0);
    EXPECT_EQ(pm().causticsBuild.photons, 200000.0);
    EXPECT_EQ(pm().causticsBuild.extraSamples, 3.0f);
    EXPECT_EQ(run("pm globalBuildLightMapWithCaustics, 5000;"), 0);
    EXPECT_EQ(pm().globalBuild.photons, 5000.0);
    EXPECT_EQ(pm().globalBuildMode, 2);
    // The plain form must put the mode back to 0; otherwise the 2 set by the light map form would
    // stick.
    EXPECT_EQ(run("pm globalBuild, 7000;"), 0);
    EXPECT_EQ(pm().globalBuildMode, 0);
}

TEST_F(GiCommands, SearchFiltersAndTheAutomaticSizing)
{
    // A nonzero value planted here shows which form of "pm globalSearch" switches the automatic
    // sizing off: a photon count alone leaves the 100, explicit filter sizes set it to 0.
    pm().autoGlobal.samples = 100;
    EXPECT_EQ(run("pm globalSearch, 80;"), 0) << log.all();
    EXPECT_EQ(pm().globalSearch.minPhotons, 80);
    EXPECT_EQ(pm().autoGlobal.samples, 100);
    // Four steps lead from 0.1 to 1, so each multiplies the size by (1 / 0.1)^(1/4), about 1.778.
    EXPECT_EQ(run("pm globalSearch, 80, 0.1, 1, 4;"), 0);
    EXPECT_FLOAT_EQ(pm().globalSearch.minFilterSize, 0.1f);
    EXPECT_FLOAT_EQ(pm().globalSearch.maxFilterSize, 1.0f);
    EXPECT_NEAR(pm().globalSearch.stepRatio, std::pow(10.0f, 0.25f), 1e-5f);
    EXPECT_EQ(pm().autoGlobal.samples, 0);
    EXPECT_EQ(run("pm auto, global, 50, 0.2, 2, 1.5;"), 0);
    EXPECT_EQ(pm().autoGlobal.samples, 50);
    EXPECT_FLOAT_EQ(pm().autoGlobal.maxFilterBound, 2.0f);
    EXPECT_FLOAT_EQ(pm().autoGlobal.relativeStep, 1.5f);
    EXPECT_EQ(run("pm auto, gScalePrecached, 0.7;"), 0);
    EXPECT_FLOAT_EQ(pm().gScalePrecached, 0.7f);
    EXPECT_FLOAT_EQ(pm().precachedFromAutoGlobalScale, 1.0f);
}

// Ray counts below 0, or past the 32-bit range (1e15), mean nothing: the
// statement fails with the reason and the counts stay. A negative photon
// count asks for photons received (not emitted) and stays accepted.
TEST_F(GiCommands, RayCountsOutOfRangeAreRefused)
{
    // Distinct nonzero counts, so that a refused statement that still wrote something would show.
    ASSERT_EQ(run("fg rays, 64; fg raysPresampled, 8;"), 0) << log.all();
    // In "fg rays, 16, -1;" the first count is valid and the second is not; the 16 must not be
    // stored either.
    for (const char* statement : {"fg rays, -5;", "fg rays, 1e15;", "fg rays, 16, -1;", "fg raysPresampled, -2;"}) {
        // Cleared for each statement, so the message found below belongs to this one and not to an
        // earlier refusal.
        log.lines.clear();
        EXPECT_EQ(run(statement), 1) << statement;
        EXPECT_NE(logText().find("Ray counts must be from 0 to 2147483647"), std::string::npos)
            << statement << "\n" << logText();
        EXPECT_EQ(fg().rays.minSamples, 64) << statement;
        EXPECT_EQ(fg().raysPresampled.minSamples, 8) << statement;
    }
    // Zero is the lowest count accepted.
    EXPECT_EQ(run("fg rays, 0;"), 0) << log.all();
    EXPECT_EQ(run("pm globalBuild, -1000;"), 0) << log.all();
    EXPECT_EQ(pm().globalBuild.photons, -1000.0);
}

TEST_F(GiCommands, ClampsAndSpecialValues)
{
    // The value is held to 0 through 1: 3 becomes 1 and -1 becomes 0.
    EXPECT_EQ(run("pm causticsRrValue, 3;"), 0);
    EXPECT_EQ(pm().causticsRrValue, 1.0f);
    EXPECT_EQ(run("pm causticsRrValue, -1;"), 0);
    EXPECT_EQ(pm().causticsRrValue, 0.0f);
    // A photon limit of 0 is stored as -1.
    EXPECT_EQ(run("pm kdBalance, 0;"), 0);
    EXPECT_EQ(pm().kdBalanceMaxPhotons, -1);
    EXPECT_EQ(run("pm reset; pm reset, 2; pm stats;"), 0) << log.all();
    // A distance of 0 is stored as the largest float, so code that compares against it meets no
    // practical limit.
    EXPECT_EQ(run("fg gradients, 0, 0.2;"), 0);
    EXPECT_EQ(fg().gradientMaxDistance, renderSettingsLargestFloat);
    EXPECT_FLOAT_EQ(fg().irrSpatialDens, 0.2f);
    // A blur below 1 is raised to 1. With two values, the second is the offline one.
    EXPECT_EQ(run("fg irradianceBlur, 0.5;"), 0);
    EXPECT_EQ(fg().irradianceBlurOnline, 1.0f);
    EXPECT_EQ(run("fg irradianceBlur, 2, 3;"), 0);
    EXPECT_EQ(fg().irradianceBlurOffline, 3.0f);
    // The negative third value ends as 0 in aaMultiplies; the last value is the anisotropy bound.
    EXPECT_EQ(run("fg pixels, 1.5, 3, -2, 4, 8;"), 0);
    EXPECT_EQ(fg().aaMultiplies, 0);
    EXPECT_EQ(fg().maxAniso, 8.0f);
    // The deviation is kept as 0.01, the square of the 0.1 given.
    EXPECT_EQ(run("fg rays, 64, 32, 0.1;"), 0);
    EXPECT_EQ(fg().rays.minSamples, 64);
    EXPECT_EQ(fg().rays.maxSamples, 64);  // at least the minimum
    EXPECT_NEAR(fg().rays.deviation, 0.01f, 1e-7f);
    EXPECT_EQ(run("fg scaleRelativeToGlobalPm, 2;"), 0);
    EXPECT_EQ(fg().scaleMode, 1);
    EXPECT_EQ(fg().scaleFactor, 2.0f);
    // Without a value, "fg scale" returns both the mode and the factor to their neutral values, 0
    // and 1.
    EXPECT_EQ(run("fg scale;"), 0);
    EXPECT_EQ(fg().scaleMode, 0);
    EXPECT_EQ(fg().scaleFactor, 1.0f);
    EXPECT_EQ(run("fg prerender, 0.5;"), 0);
    EXPECT_EQ(fg().prerender[0], 0.5f);
    EXPECT_EQ(fg().prerender[1], 1.0f);
}

// "fg save" writes the scene's GI cache file and "fg load" reads it back:
// the irradiance cache returns after it was emptied; a missing file says so.
TEST_F(GiCommands, SaveAndLoadTheCacheFile)
{
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    // Prepares the gradient pass before the tree is fetched, as no render has run to do it.
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    IllumTree* tree = giTreeOf(*scene);
    illumdata* r = tree->allocateRecord();
    r->R = 0.5f;
    tree->insert(r);
    testutil::ScratchDir folder;
    ASSERT_TRUE(folder.make("gicmds"));
    const std::string file = folder / "scene.gis";
    char text[512];
    std::snprintf(text, sizeof text, "fg save, '%s';", file.c_str());
    ASSERT_EQ(run(text), 0) << log.all();
    EXPECT_NE(log.all().find("*** Saved GI file '" + file + "'\n"), std::string::npos) << log.all();
    // Emptied first, so the one record counted after the load can only have come from the file.
    tree->reset();
    ASSERT_EQ(tree->recordCount(), 0u);
    log.lines.clear();
    std::snprintf(text, sizeof text, "fg load, '%s';", file.c_str());
    ASSERT_EQ(run(text), 0) << log.all();
    EXPECT_NE(log.all().find("*** Loaded GI file '" + file + "'\n"), std::string::npos) << log.all();
    EXPECT_EQ(tree->recordCount(), 1u);
    log.lines.clear();
    // A missing file is not a script error: the statement still returns 0 and only the log tells
    // of it.
    std::snprintf(text, sizeof text, "fg load, '%s';", (folder / "none.gis").c_str());
    EXPECT_EQ(run(text), 0);
    EXPECT_NE(log.all().find("**! Global illumination file '" + (folder / "none.gis") + "' not found"),
              std::string::npos)
        << log.all();
}

TEST_F(GiCommands, SettingsThatResetTheCache)
{
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    IllumTree* tree = giTreeOf(*scene);
    illumdata* r = tree->allocateRecord();
    r->R = 0.5f;
    tree->insert(r);
    // Changing the flags keeps the stored record, while "fg gradients3" empties the cache. The
    // root must survive that, so the tree is emptied and not torn down.
    EXPECT_EQ(run("fg gradientsFlags, 5;"), 0);
    EXPECT_EQ(tree->recordCount(), 1u);
    EXPECT_EQ(fg().gradientsFlags, 5);
    EXPECT_EQ(run("fg gradients3, 0.4, 0.3;"), 0);
    EXPECT_EQ(tree->recordCount(), 0u);
    EXPECT_NE(tree->root(), nullptr);
}

// "showInfo pm" and "showInfo fg" list the scene's photon maps and its
// irradiance cache under their headers.
TEST_F(GiCommands, ShowInfoListsMapsAndCache)
{
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->passes.gradientInit(*scene), 0);
    IllumTree* tree = giTreeOf(*scene);
    // Two cache records against one photon, so a count listed under the wrong header would not
    // match.
    for (int i = 0; i < 2; ++i) {
        illumdata* r = tree->allocateRecord();
        r->R = 0.5f;
        tree->insert(r);
    }
    PhotonMaps* maps = giPhotonMapsOf(*scene);
    ASSERT_NE(maps, nullptr);
    PhotonRecord p{};
    p.kind = kPhotonLeaf;
    p.power = Vec3f{1, 1, 1};
    maps->caustics.acceptPhoton(p);
    log.lines.clear();
    ASSERT_EQ(run("showInfo pm; showInfo fg;"), 0) << log.all();
    const std::string text = log.all();
    // These offsets hide the fixture's accessors of the same names. The searches below start from
    // them, so each figure must come after its own header.
    const size_t pm = text.find("--- Photon maps\n"), fg = text.find("--- Final gather maps\n");
    ASSERT_NE(pm, std::string::npos) << text;
    ASSERT_NE(fg, std::string::npos) << text;
    EXPECT_NE(text.find("      Caustics photons\n", pm), std::string::npos) << text;
    EXPECT_NE(text.find("       Photons           : 1\n", pm), std::string::npos) << text;
    EXPECT_NE(text.find("     Total samples : 2\n", fg), std::string::npos) << text;
}

// The time curves of "fg timeGradients" and "pm timePrecached" become the
// weights of the scene's frame window, ready for frames one apart.
TEST_F(GiCommands, TimeCurvesConfigureTheFrameWindow)
{
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    // Each triple gives one slot: its first number goes to the first weights and its second to the
    // second weights. The 9s appear in neither list.
    ASSERT_EQ(run("fg timeGradients, 0.5, {(1, 0.25, 9), (0.5, 0, 9)};"
                  "pm timePrecached, 2, {(0, 3, 0)};"),
              0)
        << log.all();
    GiFrameWindow* w = giFrameWindowOf(*scene);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->configured());
    EXPECT_EQ(w->step(), 1);
    const GiWindowWeights& t = w->treeWeights();
    EXPECT_EQ(t.own, 0.5f);
    EXPECT_EQ(t.first, (std::vector<float>{1, 0.5f}));
    EXPECT_EQ(t.second, (std::vector<float>{0.25f, 0}));
    // Both lists hold a nonzero weight here, giving 3; the photon curve has one only in its second
    // list, giving 2.
    EXPECT_EQ(t.flags, 3u);
    const GiWindowWeights& p = w->photonWeights();
    EXPECT_EQ(p.own, 2.0f);
    EXPECT_EQ(p.first, std::vector<float>{0});
    EXPECT_EQ(p.second, std::vector<float>{3});
    EXPECT_EQ(p.flags, 2u);
    // The tree curve has two slots and the photon curve one; the window takes the larger number.
    EXPECT_EQ(w->slotCount(), 2);
    // The own weight alone leaves a window without slots.
    ASSERT_EQ(run("fg timeGradients, 1;"), 0) << log.all();
    EXPECT_EQ(w->treeWeights().slots(), 0);
}
