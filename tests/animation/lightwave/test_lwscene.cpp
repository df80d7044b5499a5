// LightWave scenes: the scene-file reader on Debian's assimp-testmodels
// scenes (items, globals, frame ranges, motion worked out by hand from the
// files' keys), small scenes written here for each rule, and damaged scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwcoretools.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwplugindata.h"
#include "animation/lightwave/lwo2format.h"
#include "core/sharedholder.h"
#include "core/threads.h"
#include "engine/lightwavehost.h"
#include "image/bitmap_templates.h"
#include "image/bitmapholder.h"
#include "animation/lightwave/oslwo2.h"
#include "engine/rendersettings.h"
#include "geometry/mesh/mesh.h"
#include "shading/objects/objectsource.h"
#include "cameras/cameras_picture.h"
#include "cameras/cameras_reversible.h"
#include "cameras/cameras_special.h"
#include "cameras/metacamera.h"
#include "geometry/raycontext.h"
#include "render/lwcamera.h"
#include "render/renderview.h"
#include "lights/lights_background.h"
#include "lights/lights_filters.h"
#include "lights/lights_lw.h"
#include "lights/lights_simple.h"
#include "raytrace/lights.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/surfaces/surface.h"
#include "tests/animation/lightwave/lwodumptext.h"
#include "tests/lights/lightscene.h"
#include "tests/render/renderscenetest.h"
#include "tests/testutil.h"

namespace {

const std::string kScenes = "/usr/share/assimp/models/LWS/";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LwScene : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        lwodump::attachFileSystem();  // scene and object files open through it
        AnimSceneLW::install();
        ASSERT_NO_FATAL_FAILURE(startInstance(1));
        lw = dynamic_cast<AnimSceneLW*>(zi->animScene());
        ASSERT_NE(lw, nullptr);
    }
    AnimObjectLw* item(uint64_t id) { return dynamic_cast<AnimObjectLw*>(lw->findItem(id)); }
    // Position and frame of an item at a frame of the scene's rate.
    Vec3f at(uint64_t id, float frame, Mat3f* out = nullptr)
    {
        AnimObjectLw* i = item(id);
        Vec3f p{NAN, NAN, NAN};
        Mat3f f = Mat3f::identity();
        if (i) i->worldMotionAt(frame / lw->framesPerSecond, p, f);
        if (out) *out = f;
        return p;
    }
    int32_t parse(const std::string& text) { return lw->loadText(text.c_str(), "test.lws", 0); }
    bool logHas(const std::string& line) const
    {
        for (const std::string& l : log->lines)
            if (l == line) return true;
        return false;
    }

    AnimSceneLW* lw = nullptr;
};

const char* const kPublicScenes[] = {
    "move_x.lws",           "move_x_oldformat_6.lws",   "move_x_post_constant.lws", "move_x_post_linear.lws",
    "move_x_post_offset_repeat.lws", "move_x_post_repeat.lws", "move_x_post_reset.lws", "move_xz_bezier.lws",
    "move_xz_hermite.lws",  "move_xz_linear.lws",       "move_xz_spline.lws",       "move_xz_stepped.lws",
    "move_y_pre_ofrep_post_osc.lws",
};

}  // namespace

TEST_F(LwScene, PublicScenesGiveTheirItemsAndRanges)
{
    for (const char* file : {"move_x.lws", "move_x_oldformat_6.lws"}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(lw->loadFile((kScenes + file).c_str(), 0), 1);
        EXPECT_EQ(lw->objectCount(), 6u);  // three globals and three items
        EXPECT_NE(lw->findObject("lw:ambient"), nullptr);
        EXPECT_NE(lw->findObject("lw:backdrop"), nullptr);
        EXPECT_NE(lw->findObject("lw:environment"), nullptr);
        const struct {
            const char* name;
            uint64_t id;
            const char* source;
        } items[] = {{"lw:10000000", 0x10000000, "simple_cube"}, {"lw:20000000", 0x20000000, "Light"},
                     {"lw:30000000", 0x30000000, "Camera"}};
        for (const auto& i : items) {
            AnimObjectLwBase* found = dynamic_cast<AnimObjectLwBase*>(lw->findObject(i.name));
            ASSERT_NE(found, nullptr) << i.name;
            EXPECT_EQ(found->itemId, i.id);
            EXPECT_STREQ(found->sourceName.c_str(), i.source);
        }
        EXPECT_NE(lw->findItem(0x10000000)->asMesh(), nullptr);
        EXPECT_NE(lw->findItem(0x20000000)->asLight(), nullptr);
        EXPECT_EQ(lw->currentCamera, lw->findItem(0x30000000)->asCamera());
        EXPECT_EQ(lw->framesPerSecond, 30.0f);
        EXPECT_EQ(lw->frames.first, 1);
        EXPECT_EQ(lw->frames.last, 60);
        EXPECT_EQ(lw->frames.step, 1);
        EXPECT_EQ(lw->currentFrame, 40);
        EXPECT_EQ(lw->describeActorOf(0x10000000), "object 'simple_cube' file 'simple_cube.lwo'");
    }
    for (const char* file : kPublicScenes) EXPECT_EQ(lw->loadFile((kScenes + file).c_str(), 0), 1) << file;

    // CR LF line ends read as LF.
    std::string crlf;
    for (char ch : readFile(kScenes + "move_x.lws")) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    ASSERT_EQ(parse(crlf), 1);
    EXPECT_EQ(lw->objectCount(), 6u);
    EXPECT_NEAR(at(0x10000000, 40).x, -2.3749f, 1e-3);
    EXPECT_STREQ(lw->findItem(0x10000000)->sourceName.c_str(), "simple_cube");

    const std::string old = readFile(kScenes + "move_x_oldformat_56.lws");
    EXPECT_EQ(lw->parseLwsc(old.c_str()), -3);
    EXPECT_FALSE(lw->load(old.c_str(), "move_x_oldformat_56.lws"));
    EXPECT_TRUE(logHas("!!! File is not LWSC file. Cannot load."));
    EXPECT_EQ(lw->parseLwsc("LWSX\n5\n"), 0);
    EXPECT_EQ(lw->parseLwsc("LWSC\n6\n"), -3);
}

// The object item's motion at frames of the files, worked out from their
// keys: TCB splines, the 2D Bezier, Hermite, linear and stepped spans, and
// the pre- and post-behaviours.
TEST_F(LwScene, MotionOfThePublicScenes)
{
    struct Case {
        const char* file;
        float frame;
        int axis;
        float value;
        float tolerance;
    } cases[] = {
        {"move_x.lws", 10, 0, 1.4416f, 1e-3f},           {"move_x.lws", 30, 0, 0.2542f, 1e-3f},
        {"move_x.lws", 40, 0, -2.3749f, 1e-3f},          {"move_x.lws", 40, 1, -0.04f, 1e-3f},
        {"move_x_post_linear.lws", 60, 0, -5.8121f, 1e-3f},
        {"move_xz_bezier.lws", 10, 0, 1.2079f, 2e-3f},   {"move_xz_bezier.lws", 10, 2, -0.7954f, 2e-3f},
        {"move_xz_hermite.lws", 10, 0, 1.2215f, 1e-3f},  {"move_xz_hermite.lws", 10, 2, -0.7875f, 1e-3f},
        {"move_xz_linear.lws", 10, 0, 0.9625f, 1e-3f},   {"move_xz_linear.lws", 10, 2, -0.6640f, 1e-3f},
        {"move_xz_stepped.lws", 10, 0, 0, 1e-3f},        {"move_xz_stepped.lws", 10, 2, 0, 1e-3f},
        {"move_xz_stepped.lws", 20, 0, 1.9249f, 1e-3f},  {"move_xz_stepped.lws", 20, 2, 0, 1e-3f},
        {"move_y_pre_ofrep_post_osc.lws", -30, 1, -1.0746f, 1e-3f},
        {"move_y_pre_ofrep_post_osc.lws", 75, 1, -0.0471f, 1e-3f},
    };
    std::string loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " frame " + std::to_string(c.frame));
        if (loaded != c.file) {
            ASSERT_EQ(lw->loadFile((kScenes + c.file).c_str(), 0), 1);
        }
        loaded = c.file;
        Vec3f p = at(0x10000000, c.frame);
        EXPECT_NEAR((&p.x)[c.axis], c.value, c.tolerance);
    }
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    Mat3f frame;
    at(0x10000000, 40, &frame);
    Vec3f scale = frame.rowLengths();
    EXPECT_NEAR(scale.x, 0.9798f, 1e-3);
    EXPECT_NEAR(scale.y, 0.8859f, 1e-3);
    EXPECT_NEAR(scale.z, 0.9549f, 1e-3);
}

TEST_F(LwScene, ItemIdsAndNames)
{
    // Version 3 makes the ids: lights and cameras count on, bones follow the
    // object counted last, with the bone counter from 0x10000 up.
    ASSERT_EQ(parse("LWSC\n3\nLoadObjectLayer 1 Objects/Box.lwo\nAddNullObject Null\nAddBone\nAddBone\nAddBone\n"
                    "AddLight\nAddLight\nAddCamera\nLoadObjectLayer 2 ../Box.part.lwo\nLoadObjectLayer 1 Box\n"),
              1);
    EXPECT_NE(item(0x20000001), nullptr);
    EXPECT_NE(item(0x30000000), nullptr);
    EXPECT_NE(item(0x40020001), nullptr);  // the third bone after the null (object index 1)
    EXPECT_STREQ(lw->findItem(0x10000000)->sourceName.c_str(), "Box (1)");
    EXPECT_STREQ(lw->findItem(0x10000002)->sourceName.c_str(), "Box.part");
    EXPECT_STREQ(lw->findItem(0x10000003)->sourceName.c_str(), "Box (2)");
    EXPECT_STREQ(lw->findItem(0x10000001)->sourceName.c_str(), "Null");

    // A bone before any object gets index 0; keywords before any item and a
    // camera index naming no camera change nothing.
    ASSERT_EQ(parse("LWSC\n3\nNumChannels 3\nCurrentCamera 4\nAddBone\nAddCamera\nCurrentCamera 9\n"), 1);
    EXPECT_NE(item(0x40000000), nullptr);
    EXPECT_EQ(lw->currentCamera, lw->findItem(0x30000000)->asCamera());

    EXPECT_EQ(lw->createItem(0x50000000, 0), nullptr);
    AnimObjectLwBase* made = lw->createItem(0x10000000, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->objectName(), "lw:10000000");
    EXPECT_EQ(made->asMesh(), nullptr);
    EXPECT_NE(made->asNullOrMesh(), nullptr);

    // Layered items get layer names, others numbers.
    ASSERT_EQ(parse("LWSC\n4\nLoadObjectLayer 2 10000000 box\nLoadObjectLayer 3 10000001 box\n"
                    "LoadObjectLayer 1 10000002 cube\nLoadObjectLayer 2 10000003 cube\n"
                    "AddNullObject 10000004 n\nAddNullObject 10000005 n\n"),
              1);
    EXPECT_STREQ(lw->findItem(0x10000000)->sourceName.c_str(), "box:Layer1");
    EXPECT_STREQ(lw->findItem(0x10000001)->sourceName.c_str(), "box:Layer2");
    // Layers 1 and 2: the first is no layered item, so both are numbered.
    EXPECT_STREQ(lw->findItem(0x10000002)->sourceName.c_str(), "cube (1)");
    EXPECT_STREQ(lw->findItem(0x10000003)->sourceName.c_str(), "cube (2)");
    EXPECT_STREQ(lw->findItem(0x10000004)->sourceName.c_str(), "n (1)");
    EXPECT_STREQ(lw->findItem(0x10000005)->sourceName.c_str(), "n (2)");
    EXPECT_EQ(lw->findBySourceNameLoose("box"), lw->findItem(0x10000000));
    EXPECT_EQ(lw->findObjectByName("cube (3)", true, false), lw->findItem(0x10000002));
    EXPECT_EQ(lw->findObjectByName("cube", true, false), lw->findItem(0x10000002));  // "cube (1)" continues with a blank
    EXPECT_EQ(lw->findObjectByName("box|Layer2", true, false), lw->findItem(0x10000001));
    EXPECT_EQ(lw->findObjectByName("n", true, false), nullptr);  // nulls are no meshes
    lw->buildItemTables();
    EXPECT_EQ(lw->itemByTypeIndex(9, 0), nullptr);
    EXPECT_EQ(lw->itemByTypeIndex(3, 0), lw->findItem(0x10000003));

    // A huge index allocates nothing large.
    ASSERT_EQ(parse("LWSC\n4\nAddNullObject 1FFFFFFF big\n"), 1);
    lw->buildItemTables();
    EXPECT_NE(lw->findItem(0x1FFFFFFF), nullptr);
    EXPECT_EQ(lw->itemByTypeIndex(5, 0), nullptr);
}

TEST_F(LwScene, ChannelsPivotsAndParents)
{
    ASSERT_EQ(parse("LWSC\n4\nAddNullObject 10000000 a\nNumChannels 12\nChannel 9\n{ Envelope\n 1\n Key 5 0 0 0 0 0 0 0 0\n}\n"), 1);
    AnimObjectLw* a = item(0x10000000);
    EXPECT_EQ(a->channelCount, 9);
    EXPECT_EQ(a->motion->channels[0].count, 1);  // channel 9 selected channel 0
    EXPECT_EQ(at(0x10000000, 0).x, 5.0f);

    const std::string moving = "{ Envelope\n 1\n Key 1 0 0 0 0 0 0 0 0\n}\n";
    auto channels = [&](int n) {
        std::string s = "AddNullObject 1000000" + std::to_string(n) + " n\nNumChannels " + std::to_string(n) +
                        "\nPivotPosition 1 0 0\n";
        for (int ch = 0; ch < n; ++ch) s += "Channel " + std::to_string(ch) + "\n" + moving;
        return s;
    };
    ASSERT_EQ(parse("LWSC\n4\n" + channels(3) + channels(6) + channels(9) +
                    "AddNullObject 10000000 p\nPivotPosition 1 2 3\n"),
              1);
    Mat3f f3, f6, f9;
    Vec3f p3 = at(0x10000003, 0, &f3), p6 = at(0x10000006, 0, &f6), p9 = at(0x10000009, 0, &f9);
    EXPECT_TRUE(f3.isIdentity());
    EXPECT_NEAR(p3.x, 0, 1e-6);  // (1, 1, 1) less the pivot
    EXPECT_FALSE(f6.isIdentity());
    EXPECT_NEAR(f6.rowLengths().x, 1, 1e-5);
    EXPECT_NEAR(f9.rowLengths().x, 1, 1e-5);  // scale 1 on every axis
    Vec3f pivot{1, 0, 0};
    f6.transformRow(pivot);
    EXPECT_NEAR(p6.x, 1 - pivot.x, 1e-5);
    (void)p9;
    // A pivot without motion puts the origin at minus the pivot.
    Vec3f p = at(0x10000000, 0);
    EXPECT_EQ(p.x, 0.0f);  // under three channels the item stays at the origin
    ASSERT_EQ(parse("LWSC\n4\nAddNullObject 10000000 p\nNumChannels 3\nPivotPosition 1 2 3\n"), 1);
    p = at(0x10000000, 0);
    EXPECT_EQ(p.x, -1.0f);
    EXPECT_EQ(p.y, -2.0f);
    EXPECT_EQ(p.z, -3.0f);

    // A scale channel without keys keeps its axis.
    ASSERT_EQ(parse("LWSC\n4\nAddNullObject 10000000 s\nNumChannels 9\n"), 1);
    Mat3f unscaled;
    at(0x10000000, 0, &unscaled);
    EXPECT_TRUE(unscaled.isIdentity());

    // A camera under a moved parent: the parent's motion once.
    ASSERT_EQ(parse("LWSC\n4\nAddNullObject 10000000 parent\nNumChannels 3\nChannel 0\n" + moving +
                    "AddCamera 30000000\nNumChannels 3\nChannel 0\n" + moving + "ParentItem 10000000\n"),
              1);
    EXPECT_EQ(at(0x30000000, 0).x, 2.0f);

    ASSERT_EQ(parse("LWSC\n4\nAddBone 40000000\nBoneRestLength 2\nBoneStrength 3\nScaleBoneStrength 1\n"), 1);
    EXPECT_EQ(lw->findItem(0x40000000)->asBone()->effectiveStrength, 6.0f);
}

TEST_F(LwScene, KeywordForms)
{
    ASSERT_EQ(parse("LWSC\n5\n"
                    "{ NewBlock\n  Inner { 1 2 }\n}\n"
                    "RenderRangeType 1\nRenderRangeArbitrary 10-20,5,30-25\n"
                    "AddLight 20000000\nNumChannels 9\nChannel 4\n{ Envelope\n 1\n Key 0 0 0 0 0 0 0 0 0\n}\n"
                    "LightColor (envelope)\n{ Envelope\n 1\n Key 1 0 0 0 0 0 0 0 0\n Behaviors 3 4\n}\n"
                    "{ Envelope\n 1\n Key 0.5 0 0 0 0 0 0 0 0\n}\n{ Envelope\n 1\n Key 0.25 0 0 0 0 0 0 0 0\n}\n"
                    "LightConeAngle 30\n"
                    "LightEdgeAngle (envelope)\n{ Envelope\n 1\n Key 7 0 0 0 0 0 0 0 0\n}\n"
                    "AmbientColor 0.5 0.25 1\nAmbientIntensity 2\nSkyColor 0.1 0.2 0.3\nSolidBackdrop 1\n"
                    "LimitedRegion 2\nRegionLimits 0.1 0.9 0.2 0.8\nMotionBlur 1\nBlurLength 0.5\n"),
              1);
    EXPECT_EQ(lw->frames.subranges.size(), 3u);
    EXPECT_EQ(lw->frames.first, 5);
    EXPECT_EQ(lw->frames.last, 30);
    EXPECT_EQ(lw->frames.subranges[2].first, 25);
    AnimLwLight* light = lw->findItem(0x20000000)->asLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->motion->channels[4].preBehavior, 3);  // Behaviors inside LightColor
    EXPECT_EQ(light->motion->channels[4].postBehavior, 4);
    EXPECT_FLOAT_EQ(light->color->inlineChannels[1].evaluate(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(light->cone->evaluate(0, 0), float(30 * 0.017453292519943295));
    EXPECT_EQ(light->edge->evaluate(0, 0), 7.0f);  // block keys are taken as they stand
    EXPECT_EQ(lw->ambient->intensity, 2.0f);
    EXPECT_FLOAT_EQ(lw->backdrop->colors[2].z, 0.3f);
    EXPECT_EQ(lw->backdrop->solidBackdrop, 1);
    EXPECT_EQ(lw->lwFlags & 0x70, 0x70u);
    EXPECT_DOUBLE_EQ(lw->region[1], 0.2);  // left, top, right, bottom
    EXPECT_DOUBLE_EQ(lw->region[2], 0.9);

    ASSERT_EQ(parse("LWSC\n4\nRenderRangeType 0\nRenderRangeArbitrary 10-20\n"), 1);
    EXPECT_TRUE(lw->frames.subranges.empty());
}

TEST_F(LwScene, PluginBlocks)
{
    ASSERT_EQ(parse("LWSC\n4\nAddLight 20000000\n"
                    "Plugin ItemMotionHandler 1 Zorv3LightPhotonN\n4100 2 8196 1 0\nEndPlugin\n"
                    "Plugin LightHandler 1 SphericalLight\n{ SphericalLight\n  { Size\n    { VariantParameter\n"
                    "      1 0\n      { ParameterValue\n        0.25 0\n      }\n    }\n  }\n  Sides 6\n}\n"
                    "EndPlugin\nLightIntensity 3\nPlugin MasterHandler 1 Unknown\nwhatever { {\n"
                    "Plugin EnvironmentHandler 1 Open\n"),
              1);
    AnimLwLight* light = lw->findItem(0x20000000)->asLight();
    SurfaceExtLinkable* block = lw->findPluginData(0x20000000, SurfaceExtLinkable::kindLightPhotons);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->identifier(), "Zorv3LightPhotonN n:2");
    EXPECT_EQ(light->lightType, 101);
    EXPECT_EQ(light->sides, 6);
    ASSERT_NE(light->cone, nullptr);
    EXPECT_EQ(light->cone->evaluate(0, 0), 0.25f);
    EXPECT_EQ(light->intensity->evaluate(0, 0), 3.0f);
}

TEST_F(LwScene, ScriptEntries)
{
    const std::string scene = "LWSC\n4\n"
                              "// Zorv3ScriptLWSInlined 2\n// two\n// Zorv3ScriptLWSEnd\n"
                              "// Zorv3ScriptLWSInlined -1\n// minus one\n// Zorv3ScriptLWSEnd\n"
                              "// Zorv3ScriptLWSInlined 0\n// zero\n// Zorv3ScriptLWSEnd\n"
                              "AddNullObject 10000000 n\n";
    // Off by default: the scene is read without them, and one line says so.
    ASSERT_TRUE(lw->load(scene.c_str(), "a.lws"));
    EXPECT_TRUE(logHas("**! Scene 'a.lws' carries 3 scripts; not run (allow with --lws-scripts or ZORV_LWSC_SCRIPTS=1)"));
    for (const std::string& l : log->lines) EXPECT_NE(l.rfind("*** Running scene script", 0), 0u) << l;
    ASSERT_TRUE(zi->ioPolicy().allow(IoPolicy::sceneScriptsMode, nullptr));
    log->lines.clear();
    ASSERT_TRUE(lw->load(scene.c_str(), "a.lws"));
    std::vector<std::string> runs;
    for (const std::string& l : log->lines)
        if (l.rfind("*** Running scene script", 0) == 0) runs.push_back(l);
    const std::vector<std::string> expected = {"*** Running scene script 'a.lws/pre:-1'",
                                               "*** Running scene script 'a.lws/post:0'",
                                               "*** Running scene script 'a.lws/post:2'"};
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(lw->lwFlags & AnimSceneLW::lwScripts);

    // A failing entry stops the load before the scene is read.
    const std::string failing = "LWSC\n4\n// Zorv3ScriptLWSInlined -1\n(((\n// Zorv3ScriptLWSEnd\n"
                                "AddNullObject 10000000 n\n";
    EXPECT_EQ(lw->loadText(failing.c_str(), "b.lws", 1), 0);
    EXPECT_EQ(lw->findItem(0x10000000), nullptr);

    // A new instance's policy does as the host's environment says: off
    // unless allowed.
    unsetenv("ZORV_LWSC_SCRIPTS");
    IoPolicy fresh;
    fresh.readEnvironment();
    EXPECT_FALSE(fresh.sceneScriptsAllowed());
    setenv("ZORV_LWSC_SCRIPTS", "1", 1);
    IoPolicy allowed;
    allowed.readEnvironment();
    unsetenv("ZORV_LWSC_SCRIPTS");
    EXPECT_TRUE(allowed.sceneScriptsAllowed());
}

TEST_F(LwScene, ResetGivesNewGlobals)
{
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    AnimObject* ambient = lw->findObject("lw:ambient");
    ASSERT_NE(ambient, nullptr);
    ambient->retain();  // kept, so that a new one cannot take its address
    lw->reset();
    // New globals, which join the scene with the next scene file.
    EXPECT_EQ(lw->objectCount(), 0u);
    EXPECT_NE(lw->ambient, ambient);
    ASSERT_EQ(parse("LWSC\n4\n"), 1);
    EXPECT_EQ(lw->findObject("lw:ambient"), lw->ambient);
    releaseCounted(ambient);
    EXPECT_EQ(lw->framesPerSecond, 50.0f);
    EXPECT_EQ(lw->findItem(0x10000000), nullptr);
}

// A frame of a read scene builds its globals into the render scene: the
// ambient light's group and the backdrop as the background; clearing takes
// them out again.
TEST_F(LwScene, FramesBuildTheGlobals)
{
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    lw->setFrame(40, 0);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    EXPECT_NE(scene->holder()->findGroup("lw:ambient"), nullptr);
    EXPECT_NE(scene->background(), nullptr);
    EXPECT_EQ(lw->ambient->heldGroup(), scene->holder()->findGroup("lw:ambient"));
    lw->lwFlags |= AnimSceneLW::lwMotionBlur;
    lw->blurLength = 0.5f;
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    EXPECT_FLOAT_EQ(scene->motionBlurLength, 0.5f / 30);
    // A gradient sky instead of the solid backdrop, rebuilt at the next frame.
    lw->backdrop->solidBackdrop = 0;
    lw->markGlobalsDirty();
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    lw->reset();
    EXPECT_EQ(scene->holder()->findGroup("lw:ambient"), nullptr);
    // A reload request reads the file again at the next frame.
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    lw->requestReload();
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    EXPECT_NE(lw->findItem(0x10000000), nullptr);
    EXPECT_EQ(lw->lwFlags & AnimSceneLW::lwReload, 0u);
    // A reload that finds an unsupported version fails the frame.
    EXPECT_EQ(lw->loadFile((kScenes + "move_x_oldformat_56.lws").c_str(), 0), -3);
    lw->requestReload();
    EXPECT_EQ(lw->updateFrame(scene, 1), 0);
}

// A gradient backdrop's importance sampling splits over the instance's
// worker threads (counted as they begin), and the sky comes out presampled.
TEST_F(LwScene, TheBackdropSkyIsSampledOnTheInstancesThreads)
{
    zi->setThreads(4);
    if (zi->threadCount() < 2 || !zi->threadGroup()) GTEST_SKIP() << "one processor";
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    lw->backdrop->solidBackdrop = 0;
    lw->markGlobalsDirty();
    struct Counting final : c_thread_base_overloads {
        std::atomic<int> begun{0};
        int threadBegins(EasyThreadsGroup* g) override
        {
            begun.fetch_add(1);
            return c_thread_base_overloads::threadBegins(g);
        }
    };
    // Static: a detached worker calls its end hook after the build it
    // served has seen it done.
    static Counting counting;
    counting.begun.store(0);
    zi->threadGroup()->setThreadCallbacks(&counting);
    const int32_t built = lw->updateFrame(scene, 1);
    zi->threadGroup()->setThreadCallbacks(nullptr);
    ASSERT_EQ(built, 1) << log->text();
    EXPECT_GT(counting.begun.load(), 0);
    ObjectHolder* group = scene->holder()->findGroup("lw:backdrop");
    ASSERT_NE(group, nullptr);
    Light* sky = nullptr;
    group->forEachLight([&](GroupLight* l) { sky = l->light; });
    EXPECT_NE(dynamic_cast<LightPresampled*>(sky), nullptr);
}

// Texture gradients that refer to scene items: a distant light's direction,
// a point light's, the camera's and a named item's positions.
TEST_F(LwScene, GradientsFindTheirItems)
{
    const std::string key = "{ Envelope\n 1\n Key %v 0 0 0 0 0 0 0 0\n}\n";
    auto channel = [&](int n, const char* v) {
        std::string k = key;
        k.replace(k.find("%v"), 2, v);
        return "Channel " + std::to_string(n) + "\n" + k;
    };
    ASSERT_EQ(parse("LWSC\n4\nAddLight 20000000\nLightName Sun\nLightType 0\nNumChannels 6\n" +
                    channel(4, "1.5707963") + "AddLight 20000001\nLightName Bulb\nLightType 1\nNumChannels 3\n" +
                    channel(0, "1") + channel(1, "2") + channel(2, "3") + "AddCamera 30000000\nNumChannels 3\n" +
                    channel(2, "-5") + "AddNullObject 10000000 Target\nNumChannels 3\n" + channel(0, "7")),
              1);
    Lwo2SurfaceInfo info;
    info.surfacePool.emplace_back();
    lwo2_surface& s = info.surfacePool.back();
    const struct {
        int8_t input;
        const char* item;
    } layers[] = {{4, "Sun"}, {4, "Bulb"}, {5, ""}, {6, "Target"}, {4, "Target"}, {6, "Nobody"}};
    for (const auto& l : layers) {
        s.blocks.emplace_back();
        s.blocks.back().init(&s);
        s.blocks.back().gradientInput = l.input;
        s.blocks.back().itemName.assign(l.item);
    }
    info.surfaces.push_back(&s);
    info.evaluateAt(0, nullptr, lw);
    const lwo2_blokdata& sun = s.blocks[0];
    EXPECT_NEAR(std::fabs(sun.direction.y), 1.0f, 1e-5);
    EXPECT_NEAR(sun.direction.x, 0.0f, 1e-5);
    EXPECT_EQ(sun.referenceIsPoint, 0);
    EXPECT_EQ(s.blocks[1].direction.z, 3.0f);  // the point light's position
    EXPECT_EQ(s.blocks[1].referenceIsPoint, 1);
    EXPECT_EQ(s.blocks[2].direction.z, -5.0f);  // the current camera
    EXPECT_EQ(s.blocks[3].direction.x, 7.0f);
    EXPECT_EQ(s.blocks[4].direction.x, 0.0f);  // a null is no light
    EXPECT_EQ(s.blocks[5].direction.x, 0.0f);
    info.evaluateAt(0, nullptr, nullptr);  // without a scene nothing is found
    EXPECT_EQ(s.blocks[3].direction.x, 0.0f);
}

namespace {

// A running LightWave host, as far as the scene asks it.
class FakeHost : public LightWaveHostModule {
public:
    ~FakeHost() override = default;
    void release() override {}
    int32_t link(const uint32_t*, int32_t count) override { return accept ? count : 0; }
    int32_t version() const override { return 9000; }
    const char* setting() const override { return ""; }
    bool reloadScene() override { return true; }
    bool hostReload() override { return true; }
    void beforeFrame(AnimSceneSeam*) override { ++frames; }
    void* pluginData() override { return &store; }
    int32_t buildsItem(uint64_t) override { return 0; }
    bool itemVisible(uint64_t id) override { return id != 0x20000000; }
    uint32_t objectFlags(uint64_t) override { return 0; }
    float dissolve(uint64_t, double) override { return 0; }
    bool itemMotion(uint64_t, double, LwHostMotion& out) override
    {
        out = LwHostMotion{{4, 5, 6}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}};
        return true;
    }
    bool claimsCamera(uint64_t, double) override { return claimCamera; }
    LightWaveCameraAdaptor* cameraAdaptor(uint64_t id) override { return id == 0x30000000 ? adaptor : nullptr; }
    bool lightValues(uint64_t, double, void*) override { return false; }
    bool cameraValues(uint64_t, double, void*) override { return false; }
    const void* objectData(uint64_t, double, uint32_t, uint64_t*) override { return nullptr; }
    uint64_t surfaceId(const char*, const char*) override { return 0; }
    bool hasShaderPlugins(uint64_t) override { return false; }
    bool fillShaderData(uint64_t, void*, uint64_t) override { return false; }
    const void* layerList(uint64_t, uint64_t, const char*, double*) override { return nullptr; }
    void* procedural(int32_t) override { return nullptr; }
    void* clipImage(const char*, uint64_t) override
    {
        ++clipAsks;
        return clip;
    }
    void setCoreTools(void* t) override
    {
        tools = t;
        ++toolHandOvers;
    }
    LightWavePluginHost* lightPluginHost() override { return plugins; }
    int32_t message(int32_t, int32_t, int32_t, const char*) override { return 0; }

    LightWavePluginHost* plugins = nullptr;
    bool accept = true;
    bool claimCamera = false;
    LightWaveCameraAdaptor* adaptor = nullptr;
    int frames = 0;
    int clipAsks = 0;
    Bitmap* clip = nullptr;  // what clipImage hands out
    void* tools = nullptr;   // the engine's services it was handed
    int toolHandOvers = 0;
    SurfaceExtHolder store;
};

// A bare ray context without differentials.
struct RayContextHolder {
    RayContextHolder()
    {
        rc.initBare(nullptr);
        rc.flags = 0;
    }
    RayContext rc;
};

// A pinhole plug-in camera at the origin looking along +z; it counts the
// instances it made and the rays it gave.
class FakeCameraAdaptor final : public LightWaveCameraAdaptor {
public:
    void transform(double, double p[3], double second[3], double r[9]) override
    {
        for (int i = 0; i < 3; ++i) p[i] = second[i] = 0;
        for (int i = 0; i < 9; ++i) r[i] = i % 4 == 0 ? 1 : 0;
    }
    void prepare(double, void*) override {}
    void* createInstance(int32_t frame, float, double& w, double& h, double) override
    {
        askedFrame = frame;
        w = 36;
        h = 24;
        ++instances;
        return this;
    }
    void releaseInstance(void*) override { ++released; }
    int32_t evaluate(void*, double fx, double fy, double, double, double, double* ray) override
    {
        ++rays;
        const double l = std::sqrt(fx * fx + fy * fy + 2500.0);
        ray[0] = ray[1] = ray[2] = 0;
        ray[3] = fx / l, ray[4] = fy / l, ray[5] = 50.0 / l;
        return 1;
    }
    int32_t askedFrame = -1, instances = 0, released = 0, rays = 0;
};

}  // namespace

// A clip the host supplies is asked for once per key and kept in the store.
TEST(LwClipResolver, HostImagesAreCachedByIdentifierOrName)
{
    FakeHost host;
    BitmapHolder store;
    host.clip = new BitmapFloatRGB;
    // The store keeps an entry while someone holds it (a clip holds its image).
    const ObjectRef byId = loadClipImage(&store, "x.png", 0, &host, "x.png", 7);
    EXPECT_EQ(byId.targetObject(), host.clip);
    EXPECT_EQ(loadClipImage(&store, "x.png", 0, &host, "other.png", 7).targetObject(), host.clip);
    EXPECT_EQ(host.clipAsks, 1);
    // Without an identifier the host name is the key.
    const ObjectRef byName = loadClipImage(&store, "x.png", 0, &host, "x.png", 0);
    EXPECT_EQ(byName.targetObject(), host.clip);
    EXPECT_EQ(host.clipAsks, 2);
    EXPECT_FALSE(store.find("x.png", "lwname:").empty());
    EXPECT_TRUE(loadClipImage(nullptr, "x.png", 0, &host, "x.png", 7).empty());

    // A clip without image takes the host's only when both a resolver and an identifier are given.
    AnimSceneLW scene(nullptr);
    auto clip = std::make_unique<lwo2_clip>();
    clip->clipKind = lwoId("STIL");
    clip->clipNumber = 2;
    scene.clips.push_back(std::move(clip));
    scene.indexClips();
    EXPECT_TRUE(scene.clipImageOrLoad(&store, 0, 2, nullptr, 7).empty());
    EXPECT_TRUE(scene.clipImageOrLoad(&store, 0, 2, &host, 0).empty());
    EXPECT_EQ(scene.clipImageOrLoad(&store, 0, 2, &host, 7).targetObject(), host.clip);
    EXPECT_EQ(scene.clipImageOrLoad(&store, 0, 5, &host, 0).targetObject(), nullptr);
}

// Inside LightWave the host answers for motion, visibility and plug-in data.
TEST_F(LwScene, AHostModuleAnswersForTheItems)
{
    ASSERT_EQ(parse("LWSC\n4\nAddLight 20000000\nAddNullObject 10000000 n\nNumChannels 3\n"), 1);
    FakeHost host;
    module*& slot = zi->modules()->slots[moduleSlotIntegration];
    module* before = slot;
    slot = &host;
    EXPECT_EQ(zi->lightWavePortModule(), &host);
    EXPECT_EQ(at(0x10000000, 0).y, 5.0f);
    EXPECT_FALSE(lw->findItem(0x20000000)->isEnabled());
    EXPECT_TRUE(lw->findItem(0x10000000)->isEnabled());
    host.store.add(0x20000000, new XPhotonMultiplier(&host.store), SurfaceExtLinkable::kindLightPhotons);
    EXPECT_NE(lw->findPluginData(0x20000000, SurfaceExtLinkable::kindLightPhotons), nullptr);
    EXPECT_TRUE(lw->clipsFromHost());  // a version-9000 host with the direct loader on (the default)
    lw->lwFlags &= ~uint32_t(AnimSceneLW::lwDirectLoader);
    EXPECT_FALSE(lw->clipsFromHost());
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    EXPECT_EQ(host.frames, 1);
    // The host gets the engine's services for its evaluations once.
    ASSERT_NE(host.tools, nullptr);
    EXPECT_EQ(host.tools, static_cast<void*>(lw->hostCoreTools()));
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    EXPECT_EQ(host.toolHandOvers, 1);
    host.accept = false;  // a host that refuses the link is not used
    EXPECT_EQ(zi->lightWavePortModule(), nullptr);
    EXPECT_EQ(at(0x10000000, 0).y, 0.0f);
    slot = before;
}

namespace {

// A light plug-in host that makes instances and counts them.
class CountingPlugins : public LightWavePluginHost {
public:
    void* createInstance(const void* data, double) override
    {
        item = data ? *static_cast<const uint64_t*>(data) : 0;
        ++created;
        return &token;
    }
    uint32_t initialise(void*, const double*, void*, double) override { return 0; }
    int32_t evaluate(void*, void*, int32_t, int32_t, double*) override { return 0; }
    int32_t emitPhotons(void*, int32_t, double*) override { return 0; }
    void destroy(void*) override { ++destroyed; }
    int token = 0, created = 0, destroyed = 0;
    uint64_t item = 0;
};

// The light inside the item's filters (photon emitters, fades).
template <class T>
T* innermost(Light* l)
{
    while (auto* f = dynamic_cast<LightFilter*>(l)) l = f->inner;
    return dynamic_cast<T*>(l);
}

}  // namespace

namespace {

// A 2 x 2 24-bit BMP (read by the engine's own reader).
void writeBmp(const std::string& path)
{
    const unsigned char file[70] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                                    0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    255, 255, 255, 0, 0, 0, 0, 0,  // bottom row, padded to 8 bytes
                                    0, 0, 0, 255, 255, 255, 0, 0};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file), sizeof file);
}

}  // namespace

// A scene clip named by a path of another machine is its file beside the
// scene; one found nowhere stays without image.
TEST_F(LwScene, SceneClipsAreFoundBesideTheScene)
{
    testutil::ScratchDir dir("lwclipdir");
    writeBmp(dir.path() + "/slide.bmp");
    const std::string file = dir.path() + "/proj.lws";
    std::ofstream(file) << "LWSC\n4\nAddLight 20000001\nLightType 2\n"
                            "LightProjImage { Clip { Still \"Q:images/slide.bmp\" } }\n"
                            "AddLight 20000002\nLightType 2\nLightProjImage { Clip { Still \"Q:gone.bmp\" } }\n";
    ASSERT_EQ(lw->loadFile(file.c_str(), 0), 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    ASSERT_EQ(lw->clips.size(), 2u);
    EXPECT_FALSE(lw->clips[0]->image.empty());
    EXPECT_TRUE(lw->clips[1]->image.empty());
}

// A spot light's projected image is a scene clip: it loads with the frame
// and makes the light a projector; a file that is missing leaves a spot.
TEST_F(LwScene, AProjectorGetsItsClipsImage)
{
    testutil::ScratchDir dir("lwproj");
    const std::string image = dir.path() + "/slide.bmp";
    writeBmp(image);
    const std::string text = "LWSC\n4\nAddLight 20000001\nLightType 2\nLightProjImage { Clip { Still \"" + image +
                             "\" } }\nAddLight 20000002\nLightType 2\n"
                             "LightProjImage { Clip { Still \"/nonexistent/missing.bmp\" } }\n";
    ASSERT_EQ(parse(text), 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    ASSERT_EQ(lw->clips.size(), 2u);
    EXPECT_FALSE(lw->clips[0]->image.empty());
    EXPECT_TRUE(lw->clips[1]->image.empty());
    EXPECT_NE(innermost<l_projector_lw>(lw->lightOfItem(1)), nullptr);
    EXPECT_EQ(innermost<l_projector_lw>(lw->lightOfItem(2)), nullptr);
    EXPECT_NE(innermost<l_spotf>(lw->lightOfItem(2)), nullptr);
}

// A light server other than the standard ones and the engine's own is a
// plug-in light: without a host it is listed and dark; inside LightWave the
// host makes its instance, and a rebuild or the scene's end destroys it.
TEST_F(LwScene, PluginLightsRunInTheirHost)
{
    const std::string text = "LWSC\n4\nAddLight 20000001\nLightType 1\nPlugin LightHandler 1 GlowLight\nEndPlugin\n"
                             "AddLight 20000002\nLightType 1\nPlugin LightHandler 1 PointLight\nEndPlugin\n";
    ASSERT_EQ(parse(text), 1);
    EXPECT_EQ(lw->findItem(0x20000001)->asLight()->lightType, kLwPluginLightType);
    EXPECT_EQ(lw->findItem(0x20000002)->asLight()->lightType, 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    auto* hostless = innermost<l_lw>(lw->lightOfItem(1));
    ASSERT_NE(hostless, nullptr);
    EXPECT_EQ(hostless->instance, nullptr);
    EXPECT_NE(innermost<l_point>(lw->lightOfItem(2)), nullptr);

    FakeHost host;
    CountingPlugins plugins;
    host.plugins = &plugins;
    module*& slot = zi->modules()->slots[moduleSlotIntegration];
    module* before = slot;
    slot = &host;
    ASSERT_EQ(parse(text), 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    auto* hosted = innermost<l_lw>(lw->lightOfItem(1));
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->host, &plugins);
    EXPECT_NE(hosted->instance, nullptr);
    EXPECT_EQ(plugins.created, 1);
    EXPECT_EQ(plugins.item, 0x20000001u);
    lw->reset();
    EXPECT_EQ(plugins.destroyed, plugins.created);
    slot = before;
}

// Damaged scenes: cut, edited, unbalanced, unterminated.
TEST_F(LwScene, DamagedScenes)
{
    std::mt19937 random(57);
    for (const char* file : kPublicScenes) {
        SCOPED_TRACE(file);
        const std::string text = readFile(kScenes + file);
        for (int i = 1; i <= 64; ++i) {
            int32_t r = parse(text.substr(0, text.size() * size_t(i) / 65));
            EXPECT_TRUE(r == 1 || r == 0 || r == -3);
        }
        for (int i = 0; i < 64; ++i) {
            std::string edited = text;
            const size_t at = random() % edited.size();
            const char pick[] = "{}()-9 \n\"xF";
            edited[at] = i % 2 ? char(random()) : pick[random() % (sizeof pick - 1)];
            int32_t r = parse(edited);
            EXPECT_TRUE(r == 1 || r == 0 || r == -3);
            lw->buildItemTables();
            lw->resolveInstancing();
        }
    }
    std::string deep = "LWSC\n4\nAddNullObject 10000000 n\nClipMaps\n{ TextureBlock\n{ Texture\n";
    for (int i = 0; i < 100000; ++i) deep += "{ ImageMap\n";
    deep += std::string(100003, '}') + "\nAddLight 20000000\n";
    EXPECT_EQ(parse(deep), 1);
    EXPECT_NE(lw->findItem(0x20000000), nullptr);  // the scan went on after the block
    // Cut inside a block or a quoted name: what was read before stays (and
    // the cut is said); without any item there is nothing to load.
    const struct {
        const char* text;
        int32_t result;
    } cut[] = {
        {"LWSC\n4\nPlugin LightHandler 1 SphericalLight\n{ SphericalLight\n{ Size\n", 0},
        {"LWSC\n4\n{ { {\nAddNullObject 10000000 n\n", 0},
        {"LWSC\n4\n} } }\nAddNullObject 10000000 n\n", 1},
        {"LWSC\n4\nAddLight 20000000\nLightColor (\n", 1},
        {"LWSC\n4\nClipMaps { TextureBlock { Texture {", 0},
        {"LWSC\n4\nAddLight 20000000\nLightProjImage { Still \"unterminated\n", 1},
        {"LWSC\n4\nAddNullObject 10000000 n\nChannel 0\n{ Envelope\n Key 1 2", 1},
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text), c.result);
    }
}

// A scene cut short says so with the line where it ends, as the 3DS and
// JPEG readers do, and keeps what it holds; cut before its first item it
// fails. The whole file says nothing of the kind.
TEST_F(LwScene, TruncatedScenesSaySoWithTheirLine)
{
    const std::string text = readFile(kScenes + "move_x.lws");
    ASSERT_GT(text.size(), 800u);
    log->lines.clear();
    ASSERT_EQ(parse(text), 1);
    for (const std::string& l : log->lines) EXPECT_EQ(l.find("truncated"), std::string::npos) << l;
    // The first 800 bytes end inside an envelope block after the object, on
    // the file's 46th line ("  Key 0 0").
    const std::string head = text.substr(0, 800);
    ASSERT_EQ(head.substr(head.rfind('\n') + 1), "  Key 0 0 ");
    const std::string line = std::to_string(1 + std::count(head.begin(), head.end(), '\n'));
    ASSERT_EQ(line, "46");
    log->lines.clear();
    ASSERT_EQ(parse(head), 1);
    EXPECT_NE(lw->findItem(0x10000000), nullptr);
    bool said = false;
    for (const std::string& l : log->lines)
        said |= l.rfind("**! LightWave scene", 0) == 0 &&
                l.find("is truncated at line " + line + ": only what it holds is read") != std::string::npos;
    EXPECT_TRUE(said) << log->text();
    // Cut before any item: a failure that says why.
    const size_t first = text.find("LoadObjectLayer");
    ASSERT_NE(first, std::string::npos);
    log->lines.clear();
    EXPECT_EQ(parse(text.substr(0, first) + "{ Cut\n"), 0);
    said = false;
    for (const std::string& l : log->lines)
        said |= l.rfind("!!! LightWave scene", 0) == 0 && l.find("and holds no item: nothing is loaded") != std::string::npos;
    EXPECT_TRUE(said) << log->text();
}

// A null that instances an object but comes first in the walk finds the
// object's instance group already on the first frame.
TEST_F(LwScene, ANullBeforeItsObjectInstancesItOnTheFirstFrame)
{
    const std::string object = "/usr/share/assimp/models/LWS/simple_cube.lwo";
    const std::string text = "LWSC\n4\nAddNullObject 10000001 simple_cube\nLoadObjectLayer 1 10000000 " +
                             object + "\n";
    ASSERT_EQ(lw->loadText(text.c_str(), "t.lws", 0), 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    AnimNullLw* null = lw->findItem(0x10000001)->asNullOrMesh();
    ASSERT_NE(null, nullptr);
    ASSERT_NE(null->instanceSource, nullptr);
    ObjectHolder* carrier = null->heldGroup();
    ASSERT_NE(carrier, nullptr);
    size_t instances = 0;
    carrier->forEachObject([&](ShapeObject*) { ++instances; });
    EXPECT_EQ(instances, 1u) << log->text();
    // The object's own build kept the group the null placed.
    ObjectHolder* shared = scene->holder()->findGroup(null->instanceSource->instanceGroupName().c_str());
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared->ownOctree, nullptr);
    EXPECT_FALSE(null->instanceSource->instanceGroupFresh);
}

// An item's clip maps: every element of a layer on its own line is read
// (a value at a line's end does not swallow the next line), and the image
// reference becomes a scene clip.
TEST_F(LwScene, ClipMapLayersReadEveryLine)
{
    const std::string text = "LWSC\n4\nLoadObjectLayer 1 10000000 x.lwo\nClipMaps\n{ TextureBlock\n  { Texture\n"
                             "    Projection 1\n    Axis 2\n    Size 2 3 4 0\n    Center 0.5 0 0 0\n"
                             "    WrapOptions 1 2\n    Image { Clip { Still \"half.bmp\" } }\n    Negative 1\n  }\n}\n";
    ASSERT_EQ(parse(text), 1);
    auto* item = dynamic_cast<AnimNullLw*>(lw->findItem(0x10000000));
    ASSERT_NE(item, nullptr);
    auto* maps = dynamic_cast<Lwo2TextureData*>(item->objectData.targetObject());
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(maps->sorted.size(), 1u);
    const lwo2_blokdata& layer = *maps->sorted[0];
    EXPECT_EQ(layer.projection, 1);
    EXPECT_EQ(layer.axis, 2);
    EXPECT_EQ(layer.size.z, 4.0f);
    EXPECT_EQ(layer.center.x, 0.5f);
    EXPECT_EQ(layer.widthWrap, 1);
    EXPECT_EQ(layer.heightWrap, 2);
    EXPECT_EQ(layer.negative, 1);
    ASSERT_EQ(lw->clips.size(), 1u);
    EXPECT_EQ(layer.imageIndex, lw->clips[0]->clipNumber);
    EXPECT_STREQ(lw->clips[0]->name.c_str(), "half.bmp");
}

// A change of the render settings that shapes geometry builds an object
// again when its surfaces emit (their lights were made under the old
// settings); a dark object stays as built.
TEST_F(LwScene, SettingsChangesRebuildObjectsWithEmittingSurfaces)
{
    const std::string text = "LWSC\n4\nLoadObjectLayer 1 10000000 " + kScenes + "simple_cube.lwo\n";
    ASSERT_EQ(lw->loadText(text.c_str(), "t.lws", 0), 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    AnimMeshLw* cube = lw->findItem(0x10000000)->asMesh();
    ASSERT_NE(cube, nullptr);
    ObjectHolder* group = cube->heldGroup();
    ASSERT_NE(group, nullptr);
    auto* source = dynamic_cast<OsLwo2*>(group->objectSource());
    ASSERT_NE(source, nullptr);
    auto changeSettings = [&] {
        zi->settings()->meshTransform[OsMeshConfig::kBitFlagsWord + 1] ^= 0x20;
        lw->applySettings(*zi->settings());
    };
    changeSettings();
    EXPECT_FALSE(cube->isGeometryDirty(nullptr));
    source->loadedMesh()->tags()->at(0)->ownEmitter = EmitterInfo{0.5f, 0};
    changeSettings();
    EXPECT_TRUE(cube->isGeometryDirty(nullptr));
}

// The scene's stereo stripes: the perspective view renders them side by side,
// each the frame's width; one stripe (or none) is the plain camera again.
TEST_F(LwScene, StereoStripesWidenThePerspectiveView)
{
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    RenderView* view = scene->defaultView();
    ASSERT_NE(view, nullptr);
    MetaCamera& m = view->cameraSettings;
    lw->cameraSettings.stripes = 2;
    lw->cameraSettings.eyeSeparation = 0.065f;
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    EXPECT_EQ(m.fullWidth, 1280);
    EXPECT_EQ(m.fullHeight, 480);
    EXPECT_EQ(m.mirrorY, -1);
    EXPECT_EQ(m.stereoCount, 2);
    EXPECT_EQ(m.stereoSeparation, 0.065f);
    EXPECT_NEAR(m.focal, 3.2f * 480 * 0.5f, 1e-3f);
    MultiAllocator<char> pool(0, 4096);
    camera* built = m.createCamera(CameraBuildContext{&pool, nullptr});
    auto* stereo = dynamic_cast<c_stereo*>(built);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->count, 2);
    // The two eyes sit 0.065 apart along the camera's first axis, each
    // looking through the middle of its own half.
    RayContextHolder left, right;
    built->generateRay(CameraSample{320, 240, 0, 0}, left.rc);
    built->generateRay(CameraSample{960, 240, 0, 0}, right.rc);
    EXPECT_NEAR(length(right.rc.origin - left.rc.origin), 0.065f, 1e-5f);
    EXPECT_NEAR(dot(left.rc.direction, right.rc.direction), 1.0f, 1e-6f);
    built->release();

    for (int32_t stripes : {1, 0}) {
        lw->cameraSettings.stripes = stripes;
        ASSERT_EQ(lw->updateFrame(scene, 1), 1);
        EXPECT_EQ(m.fullWidth, 640) << stripes;
        EXPECT_EQ(m.stereoCount, 1) << stripes;
    }
}

// The mesh camera: each pixel's ray leaves the named object's surface where
// its UV map puts the pixel, heading along the face's normal; the camera
// itself sits at the origin unturned. An unknown object leaves the sphere
// camera at the camera item.
TEST_F(LwScene, TheMeshCameraShootsFromTheObjectsUvLayout)
{
    auto channel = [](int n, const char* v) {
        return "Channel " + std::to_string(n) + "\n{ Envelope\n 1\n Key " + v + " 0 0 0 0 0 0 0 0\n}\n";
    };
    // The public box, its clip a BMP beside it.
    testutil::ScratchDir dir("lwmeshcam");
    std::ifstream in("/usr/share/assimp/models/LWO/LWO2/boxuv.lwo", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t clip = bytes.find("boxuv.png");
    ASSERT_NE(clip, std::string::npos);
    bytes.replace(clip, 9, "boxuv.bmp");
    std::ofstream(dir.path() + "/boxuv.lwo", std::ios::binary) << bytes;
    writeBmp(dir.path() + "/boxuv.bmp");
    const std::string text = "LWSC\n4\nLoadObjectLayer 1 10000000 " + dir.path() + "/boxuv.lwo\n"
                             "AddCamera 30000000\nNumChannels 3\n" +
                             channel(0, "1") + channel(1, "2") + channel(2, "3");
    ASSERT_EQ(lw->loadText(text.c_str(), "t.lws", 0), 1);
    lw->cameraSettings.setCameraMode(3);
    lw->cameraSettings.setMeshCamera("lw:10000000", "Texture");  // the anim object's name
    RenderView* view = scene->defaultView();
    ASSERT_NE(view, nullptr);
    MetaCamera& m = view->cameraSettings;
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    EXPECT_EQ(m.cameraType, 3);
    ASSERT_FALSE(m.meshObject.empty());
    EXPECT_EQ(m.eye, (Vec3f{0, 0, 0}));
    EXPECT_TRUE(m.axes.isIdentity());
    MultiAllocator<char> pool(0, 4096);
    camera* built = m.createCamera(CameraBuildContext{&pool, nullptr});
    ASSERT_NE(dynamic_cast<c_mesh*>(built), nullptr);
    // (u, v) = (0.1, 0.2) of the file's map, on the face x = -0.5 whose UV
    // square runs from (0.0067, 0.0065) at (y, z) = (-0.5, 0.5) to (0.3273,
    // 0.3271) at (0.5, -0.5). The file's v runs up the image and the loader
    // stores 1 - v, the row where the image lookup reads it: so column 0.1
    // of the width, row 0.8 of the height. The image is a UV layout, not a
    // picture, so the view's height stays positive (a negative one would
    // mirror the rows and put the bake upside down).
    ASSERT_EQ(m.mirrorY, 1);
    RayContextHolder r;
    ASSERT_GT(built->generateRay(CameraSample{0.1f * m.fullWidth, 0.8f * m.fullHeight, 0, 0}, r.rc), 0.0f);
    EXPECT_NEAR(r.rc.origin.x, -0.5f, 1e-3f);
    EXPECT_NEAR(r.rc.origin.y, -0.5f + (0.2f - 0.0065f) / 0.3206f, 2e-3f);
    EXPECT_NEAR(r.rc.origin.z, 0.5f - (0.1f - 0.0067f) / 0.3206f, 2e-3f);
    EXPECT_NEAR(std::fabs(r.rc.direction.x), 1.0f, 1e-5f);
    built->release();

    lw->cameraSettings.setMeshCamera("none", "Texture");
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    EXPECT_TRUE(m.meshObject.empty());
    EXPECT_EQ(m.eye, (Vec3f{1, 2, 3}));
    built = m.createCamera(CameraBuildContext{&pool, nullptr});
    EXPECT_NE(dynamic_cast<c_envmap*>(built), nullptr);
    if (built) built->release();
}

// A camera the host claims renders through the host's plug-in; without an
// adaptor, or once the host lets go, it is the file's camera again.
TEST_F(LwScene, AHostDrivenCameraRendersThroughThePlugin)
{
    ASSERT_EQ(lw->loadFile((kScenes + "move_x.lws").c_str(), 0), 1);
    FakeHost host;
    FakeCameraAdaptor adaptor;
    module*& slot = zi->modules()->slots[moduleSlotIntegration];
    module* before = slot;
    slot = &host;
    RenderView* view = scene->defaultView();
    ASSERT_NE(view, nullptr);
    MetaCamera& m = view->cameraSettings;

    host.claimCamera = true;  // but no adaptor
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    EXPECT_EQ(m.cameraType, CAMERA_PICTURE);
    EXPECT_TRUE(m.cameraNode.empty());

    host.adaptor = &adaptor;
    lw->setFrame(12, 0.0f);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    EXPECT_EQ(m.cameraType, CAMERA_NODE);
    auto* node = dynamic_cast<MCameraLW*>(m.cameraNode.targetObject());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->adaptor, &adaptor);
    EXPECT_EQ(node->frame, lw->frame);
    EXPECT_EQ(node->time, double(lw->time));
    EXPECT_EQ(m.mirrorY, 1);  // the plug-in's film is y up already
    MultiAllocator<char> pool(0, 4096);
    camera* built = m.createCamera(CameraBuildContext{&pool, nullptr});
    ASSERT_NE(dynamic_cast<c_lightwave_act*>(built), nullptr);
    EXPECT_EQ(adaptor.askedFrame, lw->frame);
    RayContextHolder r;
    EXPECT_EQ(built->generateRay(CameraSample{320, 240, 0, 0}, r.rc), 1.0f);
    EXPECT_GT(adaptor.rays, 0);
    EXPECT_NEAR(r.rc.direction.z, 1.0f, 1e-3f);
    built->release();
    EXPECT_EQ(adaptor.released, 1);

    host.claimCamera = false;
    ASSERT_EQ(lw->updateFrame(scene, 1), 1);
    EXPECT_EQ(m.cameraType, CAMERA_PICTURE);
    EXPECT_TRUE(m.cameraNode.empty());
    EXPECT_EQ(m.mirrorY, -1);
    slot = before;
}

namespace {

// A point luminaire (no opening) in LM-63-2002 form: multiplier 2, vertical
// angles 0, 90, 180 and horizontal angles 0 to 360 in quarters. Sideways
// (vertical 90) it gives 1000 cd at horizontal 0, 500 at 90 and 270, 100 at
// 180; 300 cd up and down.
const char* const kPhotometricFile =
    "IESNA:LM-63-2002\n"
    "[TEST] photometric light\n"
    "TILT=NONE\n"
    "1 1000 2 3 5 1 2 0 0 0\n"
    "1 1 100\n"
    "0 90 180\n"
    "0 90 180 270 360\n"
    "300 1000 300\n"
    "300 500 300\n"
    "300 100 300\n"
    "300 500 300\n"
    "300 1000 300\n";

// A photometric light item naming a file, with colour (1, 0.5, 0.25) at
// intensity 2 and the falloff given.
std::string photometricScene(const std::string& file, int falloff)
{
    return "LWSC\n4\nAddLight 20000001\nLightName Lamp\nLightColor 1 0.5 0.25\nLightIntensity 2\n"
           "LightFalloffType " + std::to_string(falloff) + "\nLightRange 3\n"
           "Plugin LightHandler 1 PhotometricLight\n{ PhotometricLight\n  File \"" + file + "\"\n}\nEndPlugin\n";
}

// What a light gives a point facing it at a distance along a direction,
// through a cosine lobe.
Vec3f lightAt(Light* light, const Vec3f& at)
{
    lighttest::CosineLobe lobe;
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    RayContextD r;
    lighttest::hitAt(r, ts, at, normalize(-at));
    Vec3f c{0, 0, 0};
    light->illuminate(r.rc, lobe, c);
    return c;
}

}  // namespace

// A photometric light is the luminaire of its IES file: the file's candela
// values x multiplier, tinted by the colour x intensity / 3.5611174, its
// horizontal angle 0 facing the item's -z. Whatever the item's falloff, no
// falloff filter goes round it: the candela values fall off with distance
// squared. The file is found beside the scene by its bare name (a path of
// another machine, a folder the scene's folder lacks).
TEST_F(LwScene, PhotometricLightsShineTheirFilesCandelaTable)
{
    testutil::ScratchDir dir("lwies");
    std::ofstream(dir.path() + "/lamp.ies") << kPhotometricFile;
    const double kFourPi = 12.566370614359172;
    const double tint[3] = {1 * 2 / 3.5611174, 0.5 * 2 / 3.5611174, 0.25 * 2 / 3.5611174};
    const struct {
        int falloff;
        const char* name;  // as the scene names the file
    } cases[] = {{0, "Q:\\lights\\lamp.ies"}, {1, "lamp.ies"}, {2, "lights/lamp.ies"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path() + "/photo.lws";
        std::ofstream(file) << photometricScene(c.name, c.falloff);
        ASSERT_EQ(lw->loadFile(file.c_str(), 0), 1);
        EXPECT_STREQ(lw->findItem(0x20000001)->asLight()->lightFile.c_str(), c.name);
        ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
        Light* light = lw->lightOfItem(1);
        ASSERT_NE(light, nullptr) << log->text();
        // No linear or inverse-distance fade round it.
        for (Light* l = light; auto* f = dynamic_cast<LightFilter*>(l); l = f->inner) {
            EXPECT_EQ(dynamic_cast<l_fadelinear*>(l), nullptr);
            EXPECT_EQ(dynamic_cast<l_fadereverse*>(l), nullptr);
        }
        auto* point = innermost<l_fadepoint>(light);
        ASSERT_NE(point, nullptr);
        ASSERT_NE(point->colorTexture, nullptr);
        // The table in directions of the item's frame (unturned here): the
        // intensity x multiplier / 4 pi, tinted.
        const struct {
            Vec3f direction;
            double candela;
        } directions[] = {{{0, 0, -1}, 1000}, {{0, 0, 1}, 100}, {{1, 0, 0}, 500}, {{-1, 0, 0}, 500},
                          {{0, 1, 0}, 300}, {{0, -1, 0}, 300}};
        for (const auto& d : directions) {
            RayContext rc{};
            rc.flags = 0x1000;
            rc.direction = d.direction;
            Rgba got;
            point->colorTexture->evaluateAtHit(got, rc);
            const double want = d.candela * 2 / kFourPi;
            EXPECT_NEAR(got.r, want * tint[0], want * tint[0] * 1e-4) << d.candela;
            EXPECT_NEAR(got.g, want * tint[1], want * tint[1] * 1e-4) << d.candela;
            EXPECT_NEAR(got.b, want * tint[2], want * tint[2] * 1e-4) << d.candela;
        }
        // Lighting a point 4 units in front (-z) and behind (+z): the
        // intensity / 4 pi / distance^2, as the fading point gives it.
        const Vec3f front = lightAt(light, Vec3f{0, 0, -4}), behind = lightAt(light, Vec3f{0, 0, 4});
        const double frontWant = 1000 * 2 / kFourPi * tint[0] / (kFourPi * 16);
        EXPECT_NEAR(front.x, frontWant, frontWant * 1e-3);
        EXPECT_NEAR(behind.x, frontWant / 10, frontWant * 1e-4);
        EXPECT_NEAR(front.z / front.x, 0.25, 1e-4);
    }
    // The data set is the scene's shared one of the name, while its light
    // reads it.
    SharedObjectHolder* shared = scene->sharedObjects();
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->find("ies:lights/lamp.ies").empty());
}

// A turned item turns its table with it: horizontal angle 0 along the
// reversed third axis of its frame.
TEST_F(LwScene, PhotometricLightsTurnWithTheirItem)
{
    testutil::ScratchDir dir("lwiesturn");
    std::ofstream(dir.path() + "/lamp.ies") << kPhotometricFile;
    const std::string file = dir.path() + "/photo.lws";
    std::ofstream(file) << photometricScene("lamp.ies", 0)
                        << "NumChannels 6\nChannel 3\n{ Envelope\n 1\n Key 0.6 0 0 0 0 0 0 0 0\n}\n";
    ASSERT_EQ(lw->loadFile(file.c_str(), 0), 1);
    ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
    Mat3f frame;
    at(0x20000001, 0, &frame);
    frame.normalizeRows();
    ASSERT_GT(std::fabs(frame.row(2).x), 0.5f);  // the heading turned it
    auto* point = innermost<l_fadepoint>(lw->lightOfItem(1));
    ASSERT_NE(point, nullptr);
    const double kFourPi = 12.566370614359172, tint = 2 / 3.5611174;
    const struct {
        Vec3f direction;
        double candela;
    } directions[] = {{-frame.row(2), 1000}, {frame.row(2), 100}, {frame.row(0), 500}, {frame.row(1), 300}};
    for (const auto& d : directions) {
        RayContext rc{};
        rc.flags = 0x1000;
        rc.direction = d.direction;
        Rgba got;
        point->colorTexture->evaluateAtHit(got, rc);
        EXPECT_NEAR(got.r, d.candela * 2 / kFourPi * tint, d.candela * 1e-4) << d.candela;
    }
}

// Without a loadable file a photometric item builds no light and the scene
// still loads and builds; a file that is missing or no IES file says why.
// A name never reaches above the scene's folder.
TEST_F(LwScene, PhotometricLightsWithoutTheirFileBuildNothing)
{
    testutil::ScratchDir dir("lwiesmissing");
    const std::string folder = dir.path() + "/scene";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::ofstream(folder + "/broken.ies") << "IESNA:LM-63-2002\nTILT=NONE\n1 1000 2 3\n";
    std::ofstream(dir.path() + "/up.ies") << kPhotometricFile;  // above the scene
    const struct {
        std::string name;
        std::string line;
    } cases[] = {{"gone.ies", "!!! Cannot read IES file gone.ies"},
                 {"broken.ies", ""},
                 {"../up.ies", "!!! Cannot read IES file ../up.ies"},
                 {"http://127.0.0.1:1/gone.ies", "!!! Cannot read IES file http://127.0.0.1:1/gone.ies"},
                 {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log->lines.clear();
        const std::string file = folder + "/photo.lws";
        std::ofstream(file) << (c.name.empty() ? "LWSC\n4\nAddLight 20000001\nLightName Lamp\n"
                                                 "Plugin LightHandler 1 PhotometricLight\nEndPlugin\n"
                                               : photometricScene(c.name, 0));
        ASSERT_EQ(lw->loadFile(file.c_str(), 0), 1);
        EXPECT_EQ(lw->findItem(0x20000001)->asLight()->lightType, 103);
        ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
        EXPECT_EQ(lw->lightOfItem(1), nullptr);
        if (!c.line.empty()) {
            EXPECT_TRUE(logHas(c.line)) << log->text();
        }
        if (c.name == "broken.ies") {
            bool said = false;
            for (const std::string& l : log->lines) said = said || l.rfind("!!! Bad IES file broken.ies", 0) == 0;
            EXPECT_TRUE(said) << log->text();
        }
        if (c.name.empty()) {
            for (const std::string& l : log->lines) EXPECT_EQ(l.rfind("!!!", 0), std::string::npos) << l;
        }
    }
}

// An image layer whose clip the object does not have renders its surface's
// flat colour: one line names the surface and the clip, once however often
// the object builds. The object of data/wrap (two clips, surface "Mat"'s
// image layer on clip 2) damaged three ways: the layer's clip index made
// 32767, the second clip renumbered 99, the layer's block length made 0.
TEST_F(LwScene, ImageLayersWithoutTheirClipAreSaid)
{
    // The test runs in its own folder, which holds data/wrap.
    const std::string from = "data/wrap/";
    const std::string lwo = readFile(from + "mirror.lwo");
    ASSERT_EQ(lwo.size(), 422u);
    ASSERT_EQ(lwo.compare(380, 4, "IMAG"), 0);
    ASSERT_EQ(lwo.compare(48, 4, "CLIP"), 0);
    ASSERT_EQ(lwo.compare(242, 4, "BLOK"), 0);
    const struct {
        const char* name;
        size_t at;
        std::string bytes;
        const char* said;  // empty: nothing said
    } cases[] = {
        {"whole", 0, "", ""},
        {"index 32767", 386, "\x7F\xFF", "an image layer names clip 32767, which the object does not have"},
        {"clip renumbered", 59, "\x63", "an image layer names clip 2, which the object does not have"},
        {"empty block", 246, std::string("\0\0", 2), "an image layer names no clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::ScratchDir dir("lwclipless");
        std::string bytes = lwo;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        std::ofstream(dir.path() + "/mirror.lwo", std::ios::binary) << bytes;
        std::ofstream(dir.path() + "/mirror.lws", std::ios::binary) << readFile(from + "mirror.lws");
        // The clips' images as BMP files under their PNG names (the engine's
        // own reader takes them by their content).
        writeBmp(dir.path() + "/c.png");
        writeBmp(dir.path() + "/lr.png");
        log->lines.clear();
        ASSERT_EQ(lw->loadFile((dir.path() + "/mirror.lws").c_str(), 0), 1) << log->text();
        ASSERT_EQ(lw->updateFrame(scene, 1), 1) << log->text();
        ASSERT_EQ(lw->updateFrame(scene, 2), 1) << log->text();
        size_t lines = 0;
        for (const std::string& l : log->lines) lines += l.find("**! Surface") != std::string::npos;
        if (!*c.said) {
            EXPECT_EQ(lines, 0u) << log->text();
            continue;
        }
        EXPECT_EQ(lines, 1u) << log->text();
        EXPECT_TRUE(logHas(std::string("**! Surface 'Mat' of 'mirror.lwo': ") + c.said + "; the layer is left out"))
            << log->text();
    }
}
