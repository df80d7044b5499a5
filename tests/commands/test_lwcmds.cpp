// The "lw" command's switches on the instance's LightWave scene: area and
// cone lights, camera modes, tone mappers, instance templates and the
// messages of forms that need a running LightWave.
#include <gtest/gtest.h>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwitems.h"
#include "shading/environment/backgrounds.h"
#include "tests/commands/instancescript.h"

namespace {

// Fixture for the tests below: each gets a freshly started instance whose animation scene is the
// LightWave one. The pointer lw is borrowed from that instance, so it is only usable between SetUp
// and the instance's end.
class LwCommand : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        // Comes before the start, because the scene the instance then holds has to pass the cast
        // to AnimSceneLW below.
        AnimSceneLW::install();
        // A fatal failure inside the helper only returns from the helper; the wrapper ends SetUp
        // too, before zi is used.
        ASSERT_NO_FATAL_FAILURE(startInstance());
        lw = dynamic_cast<AnimSceneLW*>(zi->animScene());
        ASSERT_NE(lw, nullptr);
    }
    AnimSceneLW* lw = nullptr;
};

TEST_F(LwCommand, AreaLightSwitches)
{
    // The rows run in order on one scene, so flags carry over from row to row. The first row turns
    // 0x2000 on, which lets the second show that a first value of 1 turns it off again while 0x4
    // stays. Bits listed in neither column are not checked.
    const struct {
        const char* statement;
        uint32_t set, clear;
    } cases[] = {
        {"lw areaLights, 2, 0, 0;", 0x4 | 0x2000, 0x400 | 0x200},
        {"lw areaLights, 1, 1, 1;", 0x4 | 0x400 | 0x200, 0x2000},
        {"lw areaLights, 0, 0, 1;", 0x200, 0x4 | 0x2000 | 0x400},
        {"lw coneToArea, 1;", 0x8, 0},
        {"lw coneToArea, 0;", 0, 0x8},
        {"lw nonPhyLightsCastsPhotons, 0;", 0, 0x4000},
        {"lw directLoader, 0;", 0, 0x2},
        {"lw directLoader, 1;", 0x2, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(c.statement), 0) << c.statement << logText();
        // Comparing with the whole mask demands every listed bit; a plain non-zero test would pass
        // with just one of them.
        EXPECT_EQ(lw->lwFlags & c.set, c.set) << c.statement;
        EXPECT_EQ(lw->lwFlags & c.clear, 0u) << c.statement;
    }
}

TEST_F(LwCommand, CameraModes)
{
    // The order matters: sphere is repeated before the bare form so that the mode is 1 when the
    // last row expects 0.
    const struct {
        const char* statement;
        int32_t mode;
    } cases[] = {
        {"lw camMode, sphere;", 1}, {"lw camMode, mesh;", 3},     {"lw camMode, fishEye;", 4},
        {"lw camMode, parallel;", 7}, {"lw camMode, castMaps;", 10}, {"lw camMode, stereo;", 0},
        {"lw camMode, sphere;", 1}, {"lw camMode;", 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(c.statement), 0) << c.statement << logText();
        EXPECT_EQ(lw->cameraSettings.mode, c.mode) << c.statement;
    }
}

TEST_F(LwCommand, InputToneAloneClearsAllThree)
{
    // All three tones are filled first, so the null targets afterwards can only come from the
    // command.
    ObjectRef node;
    node.assignCounted(new MBackgroundSky(Rgba{1, 1, 1, 1}));
    lw->lightTone.assign(node);
    lw->textureTone.assign(node);
    lw->backdrop->tone.assign(node);
    ASSERT_EQ(run("lw inputTone;"), 0) << logText();
    EXPECT_EQ(lw->lightTone.targetObject(), nullptr);
    EXPECT_EQ(lw->textureTone.targetObject(), nullptr);
    EXPECT_EQ(lw->backdrop->tone.targetObject(), nullptr);
}

TEST_F(LwCommand, MeshOptionsAndPathMode)
{
    ASSERT_EQ(run("lw meshesOptions, airPolys, 1, 0; lw meshesOptions, blur, 4, 9, 0.5, 2; lw raySamples, 7;"), 0)
        << logText();
    EXPECT_EQ(lw->meshOptions.needAirPolysFlag, 1);
    EXPECT_EQ(lw->meshOptions.backsidePureTransmission, 0);
    EXPECT_EQ(lw->meshOptions.blurMinSamples, 4);
    EXPECT_EQ(lw->meshOptions.blurMaxSamples, 9);
    // The third blur value is not kept as given: 0.5 is expected as 0.25, its square.
    EXPECT_FLOAT_EQ(lw->meshOptions.blurVariance, 0.25f);
    EXPECT_FLOAT_EQ(lw->meshOptions.blurredAccuracyThreshold, 2.0f);
    EXPECT_EQ(lw->meshOptions.raySamples, 7);
    EXPECT_TRUE(lw->settingsChanged());
    ASSERT_EQ(run("lw pathMode, 1;"), 0);
    // This switch shows in the instance's search paths, not in the scene, and is tested both ways.
    EXPECT_NE(zi->searchPaths()->flags() & PathList::FLAG_LIGHTWAVE, 0);
    ASSERT_EQ(run("lw pathMode, 0;"), 0);
    EXPECT_EQ(zi->searchPaths()->flags() & PathList::FLAG_LIGHTWAVE, 0);
}

TEST_F(LwCommand, InstanceTemplatesAndMessages)
{
    AnimObjectLwBase* null = lw->createItem(0x10000001, 1);
    AnimObjectLwBase* mesh = lw->createItem(0x10000002, 0);
    AnimObjectLwBase* light = lw->createItem(0x20000000, 0);
    ASSERT_TRUE(null && mesh && light);
    ASSERT_EQ(run("lw instanceTemplateItem, 0x10000001, 0x10000002, 0x10000;"), 0) << logText();
    EXPECT_EQ(null->asNullOrMesh()->instanceTargetId, 0x10000002u);
    EXPECT_EQ(null->asNullOrMesh()->instanceFlags, 0x10000u);
    EXPECT_EQ(logText(), "");

    // An unknown first item without a second says nothing; with one it is named.
    ASSERT_EQ(run("lw instanceTemplateItem, 0x10000009;"), 0);
    EXPECT_EQ(logText(), "");
    // These refusals are warnings: the statement still returns 0, so only the log shows that it
    // was turned down.
    ASSERT_EQ(run("lw instanceTemplateItem, 0x10000009, 0x10000002;"), 0);
    EXPECT_TRUE(logHas("**! AnimOb 'lw:10000009' not found")) << logText();
    ASSERT_EQ(run("lw instanceTemplateItem, 0x20000000, 0x10000002;"), 0);
    EXPECT_TRUE(logHas("**! Bad LW object types")) << logText();
    ASSERT_EQ(run("lw commRingEvent, 1, 2, 3;"), 0);
    EXPECT_TRUE(logHas("**! Not connected with LW")) << logText();
    // A name that no clip of the scene has: the bitmap form fails.
    EXPECT_NE(run("bitmap b, floatRgba, (2, 2); lw bitmapLoad, b, \"x.png\";"), 0);
    EXPECT_TRUE(logHas("I/O error")) << logText();
}

}  // namespace
