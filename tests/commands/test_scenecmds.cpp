// The light, texture, mapping, blend, camera and view commands through an
// engine instance: scripts build into an object group of a scene holder (the
// parser's current group) and into the instance's render scene, and the tests
// look at what landed there.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "cameras/metacamera.h"
#include "commands/cmd_textures.h"
#include "commands/commandtable.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/shapeobject.h"
#include "geometry/shapes/shape.h"
#include "lights/lights_animfilter.h"
#include "lights/lights_area.h"
#include "lights/lights_area_groups.h"
#include "lights/lights_background.h"
#include "lights/lights_filters.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "render/previewer.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shadernodes.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"
#include "shading/textures/vertexmapping.h"
#include "tests/commands/groupscript.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/testutil.h"

namespace {

// An engine instance with the real command set whose parser builds into the
// default group of a scene holder of its own.
class SceneScripts : public GroupScriptTest {
protected:
    // An ASSERT that fails inside a called function returns from that function and no further, so
    // the base call is wrapped in ASSERT_NO_FATAL_FAILURE. Without the wrapper a failed start
    // would carry on and read a holder that was not set up.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GroupScriptTest::SetUp());
        group = holder->firstGroup();
        ASSERT_NE(group, nullptr);
    }

    // The script fails with the message, reported with the script's name, the
    // line and a marker under the column.
    void expectFailure(const std::string& script, const char* message)
    {
        // The log gathers lines over several run() calls of one test. Clearing it first means that
        // the message found below comes from this script and not from an earlier row of the same
        // table.
        log.lines.clear();
        // A failed script returns exactly 1. The checks here are EXPECTs, so one bad row of a
        // table is reported with its script and the remaining rows still run.
        EXPECT_EQ(run(script), 1) << script;
        const std::string text = logText();
        EXPECT_NE(text.find(message), std::string::npos) << script << "\n" << text;
        EXPECT_NE(text.find("test"), std::string::npos) << text;
        EXPECT_NE(text.find("line"), std::string::npos) << text;
        EXPECT_NE(text.find("^"), std::string::npos) << text;
    }

    // A snapshot of borrowed pointers in the group's own order, which the tests rely on when they
    // match l[0], l[1] and so on to the lightAdd statements. Take a new one after a script that
    // adds lights or after clearing the group.
    std::vector<Light*> lights() const
    {
        std::vector<Light*> out;
        group->forEachLight([&out](GroupLight* l) { out.push_back(l->light); });
        return out;
    }
    Light* onlyLight() const
    {
        // Null stands for no light as well as for several, so a test that asserts the result is
        // not null has also checked that the statement added exactly one light.
        std::vector<Light*> l = lights();
        return l.size() == 1 ? l[0] : nullptr;
    }

    // The object a scene-object symbol of the group holds.
    void* object(const char* name)
    {
        // Looks in the group's own symbol table and tries the getters in turn: texture, mapping,
        // blend, light. The first that succeeds has filled `out` and ends the chain. The result
        // has lost its type, so the caller must cast it to what the script declared. A missing
        // name and a name without an object both give null; a test that must tell them apart has
        // to ask the table as well.
        SymbolHolder* table = parser->groupSymbolTable();
        ScriptSymbolCore* core = table ? symbolCore(table->find(name)) : nullptr;
        void* out = nullptr;
        if (!core) return nullptr;
        if (core->getTexture(out, group) || core->getMapping(out, group) || core->getBlend(out, group) ||
            core->getLight(out, group))
            return out;
        return nullptr;
    }

    // The node a shader-node symbol holds (the symbol keeps it alive).
    template <class T>
    T* node(const char* name)
    {
        // The reference taken here is dropped on return, so the pointer is borrowed from the
        // symbol. Do not use it after the script declares the name again, unless something else
        // holds the node. A node of another class gives null through the dynamic_cast.
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        ObjectRef ref;
        return core && core->getNodeObject(ref, nullptr) ? dynamic_cast<T*>(ref.targetObject()) : nullptr;
    }

    Scene* scene() const { return dynamic_cast<Scene*>(zi->scene()); }
    RenderView* view() const
    {
        // The selected view, or the default one while none is selected: the view that the camera
        // and view commands edit. The answer changes with "view select", so a test that compares
        // views keeps the earlier pointer in a variable.
        Scene* s = scene();
        return s ? (s->currentView() ? s->currentView() : s->defaultView()) : nullptr;
    }

    // Borrowed from the holder and null until SetUp has run. Tests may clear the group or attach a
    // source to it, but they do not delete it.
    ObjectHolder* group = nullptr;
};

// The tolerance is absolute and applies to each component separately. The default of 1e-6 suits
// values near 1; larger coordinates need a wider one, since neighbouring floats near 1000 already
// lie about 6e-5 apart.
void expectVec(const Vec3f& v, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// ---------------------------------------------------------------- lights

TEST_F(SceneScripts, MotionSamplesPlaceTheLightAtTheMiddleSample)
{
    // The light stands at sample n / 2, counted from 0: of three samples that is number 1,
    // (1,2,3), and of two it is number 1 as well, (7,8,9). A braced list with one sample counts as
    // a plain position, without motion or the animated flag.
    const struct {
        const char* positions;
        Vec3f at;
        bool animated;
    } rows[] = {
        {"{(0,0,0), (1,2,3), (4,5,6)}", {1, 2, 3}, true},
        {"{(0,0,0), (7,8,9)}", {7, 8, 9}, true},
        {"(3,2,1)", {3, 2, 1}, false},
        {"{(5,5,5)}", {5, 5, 5}, false},
    };
    for (const auto& r : rows) {
        // Emptied for each row, because onlyLight() gives null as soon as the group holds a second
        // light.
        group->clear();
        ASSERT_EQ(run(std::string("lightAdd point, ") + r.positions + ", (1,1,1);"), 0) << r.positions << logText();
        auto* l = dynamic_cast<l_point*>(onlyLight());
        ASSERT_NE(l, nullptr) << r.positions;
        expectVec(l->position, r.at.x, r.at.y, r.at.z);
        EXPECT_EQ((l->flags & LF_ANIMATED) != 0, r.animated) << r.positions;
        EXPECT_EQ(l->motion != nullptr, r.animated) << r.positions;
    }
    // Three samples stay three keys of the position channel.
    group->clear();
    ASSERT_EQ(run("lightAdd point, {(0,0,0), (1,2,3), (4,5,6)}, (1,1,1);"), 0);
    auto* l = dynamic_cast<l_point*>(onlyLight());
    ASSERT_NE(l, nullptr);
    const float* keys = nullptr;
    // channel() returns the number of keys and points `keys` at their floats, three to a key.
    // Index 6 is therefore the x of the third key, (4,5,6), which is 4.
    ASSERT_EQ(l->motion->channel(0, keys), 3);
    EXPECT_FLOAT_EQ(keys[6], 4.0f);
}

// A number that is not finite (0/0, 1e400) in a command's arguments fails
// the statement at its line, and the command makes nothing; finite ones,
// however large, pass.
TEST_F(SceneScripts, NonFiniteArgumentsFailTheStatement)
{
    // The rows put the bad number in a colour, a position, a shape's centre and a radius. 1e400 is
    // too large for a double and becomes infinity. The last row names an s and a b that this
    // script has not declared, and still the number has to be what is reported.
    const char* const failing[] = {
        "lightAdd point, (0,0,0), (0/0, 1, 1);",
        "lightAdd point, (1e400, 0, 0), (1, 1, 1);",
        "shape s, sphere, (0/0, 0, 0), 1;",
        "shape t, sphere, (0, 0, 0), 1e400;",
        "objectAdd sphere, (0, 0, 0/0), 1, s, b;",
    };
    for (const char* script : failing) {
        SCOPED_TRACE(script);
        const size_t before = lights().size();
        // The message quotes the command, taken here as the text before the first space: "lightAdd
        // point, ..." gives "lightAdd". A new row must therefore start with its command followed
        // by a space.
        const std::string name = std::string(script).substr(0, std::string(script).find(' '));
        expectFailure(script, ("Number that is not finite (NaN or infinite) in the arguments of '" + name + "'").c_str());
        EXPECT_EQ(lights().size(), before);
    }
    // The focal length: the camera keeps what it had.
    ASSERT_EQ(run("camera perspective, (16, 12), 100, (0, 0, 0)@<0, 0, 0>;"), 0) << logText();
    // The size repeats the one set just before and the focal length alone is bad, so the check
    // after it shows that the failed statement did not write into the view's camera.
    expectFailure("camera perspective, (16, 12), 0/0, (0, 0, 0)@<0, 0, 0>;",
                  "Number that is not finite (NaN or infinite) in the arguments of 'camera'");
    EXPECT_FLOAT_EQ(view()->cameraSettings.focal, 100.0f);

    log.lines.clear();
    // 1e300 is a finite double although it is far beyond the float range of about 3.4e38. It
    // passes, so the test for finite numbers has to be made on the number as parsed and not after
    // narrowing it to float.
    EXPECT_EQ(run("lightAdd point, (0, 0, 0), (1, 1, 1); shape u, sphere, (0, 0, 1e300), 1;"), 0) << logText();
    EXPECT_EQ(logText().find("not finite"), std::string::npos) << logText();
}

// A sphere of negative radius and a rectangle light without area would show
// nothing: the statement is refused at its line, and nothing is made.
TEST_F(SceneScripts, ShapesAndLightsThatWouldShowNothingAreRefused)
{
    // The "adaptive" row takes its colour from a texture. With t declared, the row gets as far as
    // the check on its edges and does not stop at an unknown name.
    ASSERT_EQ(run("texture t, color, (1,1,1);"), 0) << logText();
    // The area is 0 in three ways: a width of 0, a height of 0, and two edges along the same line,
    // (2,0,0) and (4,0,0), whose cross product is 0.
    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"shape s, sphere, (0, 0, 0), -1;", "Sphere radius is negative: give a radius of 0 or more"},
        {"lightAdd rectangle, (0,4,0)@<>, (0, 1), (1,1,1);", "Rectangle light has no area (a size of 0)"},
        {"lightAdd rectangleSpot, (0,4,0)@<>, (2, 0), (1,1,1), 0.5;", "Rectangle light has no area (a size of 0)"},
        {"lightAdd adaptive, (0,0,0), (2,0,0), (4,0,0), t, 0.02, 1, 3;",
         "Rectangle light has no area (its two edges are 0 or parallel)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.script);
        const size_t before = lights().size();
        expectFailure(r.script, r.message);
        EXPECT_EQ(lights().size(), before);
    }
    // Their sound neighbours pass.
    EXPECT_EQ(run("shape z, sphere, (0, 0, 0), 0; lightAdd rectangle, (0,4,0)@<>, (-2, 1), (1,1,1);"), 0)
        << logText();
}

TEST_F(SceneScripts, EachBuiltModelMakesItsLightClass)
{
    // Ten statements make ten lights, read below by their index. A statement added in the middle
    // moves the indexes of those after it.
    ASSERT_EQ(run("lightAdd point, (0,1,0), (1,0.5,0.25);"
                  "lightAdd fadePoint, (0,2,0), (2,2,2);"
                  "lightAdd dirPoint, (0,3,0), (0,0,-2), (1,1,1);"
                  "lightAdd fadeDirPoint, (0,4,0), {(0,-3,0), (0,-1,0)}, (1,1,1);"
                  "lightAdd spot, (0,5,0), (0,-2,0), (1,1,1), 0.5, 0.75;"
                  "lightAdd spot, (0,5,0), (0,-2,0), (1,1,1), 0.25;"
                  "lightAdd parallel, (0,-4,0), (0.5,0.5,0.5);"
                  "lightAdd sphere, (1,1,1), 0.5, (3,3,3), 8, 16, 0.5;"
                  "lightAdd sphere, (1,1,1), 2, (3,3,3);"
                  "lightAdd ambient, (0.5,0.5,0.5);"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 10u);
    // typeid compares the exact class of the object, where a dynamic_cast would also accept a
    // class derived from it. It tells the plain light from a more special one that shares its
    // base.
    EXPECT_EQ(typeid(*l[0]), typeid(l_point));
    expectVec(l[0]->color, 1, 0.5f, 0.25f);
    // Compared as a whole word, so the check also fails if a plain point light gains another flag,
    // such as the animated or the two-sided one.
    EXPECT_EQ(l[0]->flags, uint32_t(LF_CAST_SHADOWS));
    EXPECT_EQ(typeid(*l[1]), typeid(l_fadepoint));
    auto* dp = dynamic_cast<l_dpoint*>(l[2]);
    ASSERT_NE(dp, nullptr);
    EXPECT_EQ(typeid(*l[2]), typeid(l_dpoint));
    // The script gives (0,0,-2); the light keeps the direction at unit length.
    expectVec(dp->normal, 0, 0, -1);
    auto* fdp = dynamic_cast<l_fadedpoint*>(l[3]);
    ASSERT_NE(fdp, nullptr);
    expectVec(fdp->normal, 0, -1, 0);  // the second of two samples, unit length
    auto* spot = dynamic_cast<l_spotf*>(l[4]);
    ASSERT_NE(spot, nullptr);
    expectVec(spot->direction, 0, -1, 0);
    // The script's angles are in radians and the light stores their cosines: 0.5 becomes about
    // 0.8776 and 0.75 about 0.7317.
    EXPECT_NEAR(spot->cosInner, std::cos(0.5f), 1e-6f);
    EXPECT_NEAR(spot->cosOuter, std::cos(0.75f), 1e-6f);
    auto* spot2 = dynamic_cast<l_spotf*>(l[5]);
    ASSERT_NE(spot2, nullptr);
    EXPECT_NEAR(spot2->cosOuter, std::cos(0.25f), 1e-6f);  // the soft end defaults to the angle
    // A parallel light keeps the direction towards itself.
    ASSERT_EQ(typeid(*l[6]), typeid(l_parallel));
    Vec3f towards{0, 0, 0};
    EXPECT_TRUE(l[6]->directionFrom(Vec3f{0, 0, 0}, towards, 0.5f));
    expectVec(towards, 0, 1, 0);
    auto* sphere = dynamic_cast<l_sphere*>(l[7]);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius, 0.5f);
    // The area is 4 pi r^2, for a radius of 0.5 about 3.1416.
    EXPECT_NEAR(sphere->area, 4 * M_PI * 0.25, 1e-5);
    EXPECT_EQ(sphere->sampling.minimum, 8);
    EXPECT_EQ(sphere->sampling.maximum, 16);
    EXPECT_FLOAT_EQ(sphere->sampling.threshold, 0.25f);  // the square of the deviation
    auto* sphere2 = dynamic_cast<l_sphere*>(l[8]);
    ASSERT_NE(sphere2, nullptr);
    // Without the sampling arguments the minimum and the maximum are both 100, so the number of
    // samples is fixed.
    EXPECT_EQ(sphere2->sampling.minimum, 100);
    EXPECT_EQ(sphere2->sampling.maximum, 100);
    EXPECT_EQ(typeid(*l[9]), typeid(LightAmbient));
    expectVec(l[9]->color, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(l[9]->flags, uint32_t(LF_CAST_SHADOWS));
}

TEST_F(SceneScripts, TexturedTwinsTakeTheTextureAsColourSource)
{
    ASSERT_EQ(run("texture t, color, (0.5, 0.25, 1);"
                  "lightAdd pointTextured, (0,0,0), t;"
                  "lightAdd ambientTextured, t;"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 2u);
    Texture* t = static_cast<Texture*>(object("t"));
    ASSERT_NE(t, nullptr);
    // Both lights point at the texture object itself, not at a copy, and keep (1,1,1) as their own
    // colour.
    for (Light* light : l) {
        EXPECT_EQ(light->colorTexture, t);
        EXPECT_NE(light->flags & LF_COLOR_TEXTURED, 0u);
        expectVec(light->color, 1, 1, 1);
    }
    // The point light's mean is that of the texture's channels, (0.5 + 0.25 + 1) / 3 = 0.5833. The
    // ambient light keeps a mean of 1, although it holds the same texture.
    EXPECT_NEAR(l[0]->colorMean, (0.5f + 0.25f + 1.0f) / 3, 1e-6f);
    EXPECT_FLOAT_EQ(l[1]->colorMean, 1.0f);
}

TEST_F(SceneScripts, NamedLightsAreAddedBySymbolAndSwitchedByLightOp)
{
    ASSERT_EQ(run("light l, point, (0,1,0), (1,1,1);"), 0) << logText();
    EXPECT_TRUE(lights().empty());  // "light" only binds the symbol
    Light* l = static_cast<Light*>(object("l"));
    ASSERT_NE(l, nullptr);
    // "symbol" shares the light and does not copy it: the group, l and m then hold one object.
    // Switching the shadows off through m therefore shows in l, and l can switch them on again.
    ASSERT_EQ(run("lightAdd symbol, l; light m, symbol, l; lightOp m, shadow, 0;"), 0) << logText();
    EXPECT_EQ(onlyLight(), l);
    EXPECT_EQ(object("m"), l);
    EXPECT_EQ(l->flags & LF_CAST_SHADOWS, 0u);
    ASSERT_EQ(run("lightOp l, shadow, 1;"), 0);
    EXPECT_NE(l->flags & LF_CAST_SHADOWS, 0u);
}

TEST_F(SceneScripts, LightErrorsStopTheScriptWithTheirReport)
{
    // v and t exist so that the rows below fail because a name has the wrong kind, for example a
    // vector where a texture is needed, and not because the name is unknown.
    ASSERT_EQ(run("vector v = (1,1,1); texture t, color, (1,1,1);"), 0);
    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"lightAdd point, {}, (1,1,1);", "Bad argument"},
        {"lightAdd point, (0,0,0), (1,1);", "Vector of length 3 required"},
        {"lightAdd point, (0,0), (1,1,1);", "Vector of length 3 required"},
        {"lightAdd pointTextured, (0,0,0), v;", "Texture required"},
        {"lightAdd candle, (0,0,0), (1,1,1);", "Unknown enum string"},
        {"lightOp v, shadow, 0;", "Light required"},
        {"lightAdd ies, v, (0,0,0)@<>;", "Shared object required"},
        {"light b, background, v;", "ShaderNode required"},
    };
    for (const auto& r : rows) expectFailure(r.script, r.message);
    EXPECT_TRUE(lights().empty());
}

// "shOb ..., ies" reads a photometric file once per file name; "lightAdd
// ies" builds the luminaire's emitter over it with the table as colour.
TEST_F(SceneScripts, PhotometricLightsFromIesFiles)
{
    testutil::ScratchDir dir("ies");
    ASSERT_FALSE(dir.path().empty());
    const std::string lamp = dir.path() + "/lamp.ies";
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the script reads the file. The -0.1 is the width of the luminaire's
    // opening, negative for a round one, and the 1000 is the lamp's light output that the colour
    // check below starts from.
    std::ofstream(lamp) << "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 2 -0.1 0 0\n1 1 100\n0 90\n0\n100 100\n";
    // This file breaks off inside its line of numbers, so it can be opened but not read to the
    // end. With the missing file it covers the two kinds of failure checked at the end.
    std::ofstream(dir.path() + "/short.ies") << "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2";
    const std::string shOb = "shOb lamp, ies, \"" + lamp + "\"; shOb again, ies, \"" + lamp + "\";";
    ASSERT_EQ(run(shOb + "lightAdd ies, lamp, (0, 2, 0)@<>;"
                         "lightAdd ies, again, (1, 2, 0)@<>, (1, 0.5, 0.5), 3;"),
              0)
        << logText();
    const std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 2u);
    // The circular opening is a 0.1 x 0.1 two-sided rectangle; flags 3 make
    // it a point.
    auto* rect = dynamic_cast<l_adaptive*>(l[0]);
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->width, 0.1f, 1e-6f);
    EXPECT_NE(rect->flags & LF_TWO_SIDED, 0u);
    auto* point = dynamic_cast<l_fadepoint*>(l[1]);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->position, (Vec3f{1, 2, 0}));
    // 1000 / 4 pi is about 79.58. The colour argument (1, 0.5, 0.5) has a mean of 2/3, which
    // brings the light's mean to about 53.05.
    EXPECT_NEAR(point->colorMean, 1000 / 12.566371f * 2 / 3, 1e-2f);

    // Keyed axes move the luminaire: the rectangle is placed by an
    // animated-placement filter, the point follows its position keys.
    const std::string keys = "{(-2,2,0)@<>, (-1,2,0)@<>, (0,2,0)@<>, (1,2,0)@<>, (2,2,0)@<>}";
    ASSERT_EQ(run("lightAdd ies, lamp, " + keys + "; lightAdd ies, lamp, " + keys + ", (1,1,1), 3;"), 0) << logText();
    const std::vector<Light*> moving = lights();
    // The two lights added before are still in the group, so the moving ones are numbers 2 and 3.
    ASSERT_EQ(moving.size(), 4u);
    auto* placed = dynamic_cast<LightAnimFilter*>(moving[2]);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(dynamic_cast<l_adaptive*>(placed->inner), nullptr);
    auto* keyed = dynamic_cast<l_fadepoint*>(moving[3]);
    ASSERT_NE(keyed, nullptr);
    EXPECT_NE(keyed->flags & LF_ANIMATED, 0u);
    // Five keys run from x = -2 to x = 2. Time 0.5 falls on the middle key, x = 0, and time 1 on
    // the last but one, x = 1, so the final key lies beyond the time range. The filter and the
    // keyed point light have to agree on this.
    for (Light* l : {moving[2], moving[3]}) {
        Vec3f at;
        l->positionAt(at, 1.0f);
        EXPECT_NEAR(at.x, 1.0f, 1e-5f);
        l->positionAt(at, 0.5f);
        EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    }

    // The report has to contain the file's name, both for a file that cannot be opened and for one
    // that ends too early.
    expectFailure("shOb bad, ies, \"" + dir.path() + "/missing.ies\";", "missing.ies");
    expectFailure("shOb bad, ies, \"" + dir.path() + "/short.ies\";", "short.ies");
    expectFailure("texture t, color, (1,1,1); lightAdd ies, t, (0,0,0)@<>;", "Shared object required");
}

TEST_F(SceneScripts, WrappersStandInForTheirInnerLight)
{
    // "light in" binds the symbol without adding the light, so the group ends up with the ten
    // wrappers alone. Wrappers that come in pairs are made once with and once without the optional
    // argument, to check its default.
    ASSERT_EQ(run("light in, fadePoint, (0,2,0), (1,1,1);"
                  "lightAdd rangeLimiter, in, 3, 0.5;"
                  "lightAdd rangeLimiter, in, 2;"
                  "lightAdd fakePhotonEmitter, in;"
                  "lightAdd fakePhotonEmitter, in, 2.5;"
                  "lightAdd fade, in;"
                  "lightAdd fade, in, 4;"
                  "lightAdd shadowCache, in, 16, 0.25;"
                  "lightAdd photonMultiplier, in, 3;"
                  "lightAdd photonMultiplier, in, 3, 0.5;"
                  "lightAdd far, in;"),
              0)
        << logText();
    Light* inner = static_cast<Light*>(object("in"));
    ASSERT_NE(inner, nullptr);
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 10u);
    // The ten wrappers point at one shared inner light and carry its flags, so code that looks at
    // the flags of the outer light sees those of the inner one. Their own colour stays white.
    for (Light* light : l) {
        auto* f = dynamic_cast<LightFilter*>(light);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->inner, inner);
        EXPECT_EQ(f->flags, inner->flags);
        expectVec(f->color, 1, 1, 1);
    }
    auto* r0 = dynamic_cast<LightRangeLimiter*>(l[0]);
    auto* r1 = dynamic_cast<LightRangeLimiter*>(l[1]);
    ASSERT_TRUE(r0 && r1);
    // The range is stored squared: 3 becomes 9 and 2 becomes 4. Without the second argument the
    // clip is 0.
    EXPECT_FLOAT_EQ(r0->rangeSq, 9.0f);
    EXPECT_FLOAT_EQ(r0->clip, 0.5f);
    EXPECT_FLOAT_EQ(r1->rangeSq, 4.0f);
    EXPECT_FLOAT_EQ(r1->clip, 0.0f);
    auto* e0 = dynamic_cast<LightFakePhotonEmitter*>(l[2]);
    auto* e1 = dynamic_cast<LightFakePhotonEmitter*>(l[3]);
    ASSERT_TRUE(e0 && e1);
    EXPECT_FLOAT_EQ(e0->power_, 1.0f);
    EXPECT_FLOAT_EQ(e1->power_, 2.5f);
    auto* d0 = dynamic_cast<l_fadedist*>(l[4]);
    auto* d1 = dynamic_cast<l_fadedist*>(l[5]);
    ASSERT_TRUE(d0 && d1);
    EXPECT_FLOAT_EQ(d0->multiplier, 1.0f);
    EXPECT_FLOAT_EQ(d1->multiplier, 4.0f);
    auto* c = dynamic_cast<LightShadowCache*>(l[6]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cacheSize, 16);
    // The factor is 1 plus the tolerance of the script, here 1 + 0.25.
    EXPECT_FLOAT_EQ(c->toleranceFactor, 1.25f);
    EXPECT_EQ(c->cell(15, 47), 0.0f);  // the last cell of the 16 x 48 cache is there and clear
    ASSERT_EQ(run("light small, shadowCache, in, 0, 0;"), 0) << logText();
    // A size of 0 is raised to 1, so the cache has at least one cell to a side. At the other end,
    // AreaAndWrapperErrors expects a size of 1025 to be refused and not cut down.
    EXPECT_EQ(static_cast<LightShadowCache*>(object("small"))->cacheSize, 1);
    auto* m0 = dynamic_cast<LightPhotonMultiplier*>(l[7]);
    auto* m1 = dynamic_cast<LightPhotonMultiplier*>(l[8]);
    ASSERT_TRUE(m0 && m1);
    EXPECT_FLOAT_EQ(m0->numberMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(m0->powerMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(m1->powerMultiplier, 0.5f);
    EXPECT_NE(dynamic_cast<LightFarSpotCaster*>(l[9]), nullptr);
}

TEST_F(SceneScripts, GroupsTakePhysicalLightsOnly)
{
    // p is a plain point light, which "groupImportance" accepts here; AreaAndWrapperErrors expects
    // "group" to refuse one. Light a belongs to both groups, so the members are shared and a group
    // must not assume that it is the one place a light is used.
    ASSERT_EQ(run("light a, fadePoint, (0,2,0), (1,1,1);"
                  "light b, fadePoint, (0,3,0), (3,3,3);"
                  "light p, point, (0,3,0), (1,1,1);"
                  "lightAdd group, {a, b}, 8, 16, 0.5;"
                  "lightAdd groupImportance, {a, p};"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(typeid(*l[0]), typeid(LightGroup));
    EXPECT_EQ(typeid(*l[1]), typeid(LightGroupImportance));
    auto* g = static_cast<LightGroup*>(l[0]);
    ASSERT_EQ(g->memberCount, 2);
    EXPECT_EQ(g->members[0].light, object("a"));
    EXPECT_EQ(g->members[1].light, object("b"));
    EXPECT_NEAR(g->members[0].probability, 0.25f, 1e-5f);  // by power, 1 : 3
    EXPECT_EQ(g->sampling.minimum, 8);
    EXPECT_EQ(g->sampling.maximum, 16);
    // The threshold is the square of the deviation given in the script, 0.5 x 0.5.
    EXPECT_NEAR(g->sampling.threshold, 0.25f, 1e-6f);
}

TEST_F(SceneScripts, AreaLightsAreBuiltFromTheirForms)
{
    // The shape s is declared first because the "shape" light takes its position from it. The
    // lights are read by index in the order of these statements.
    ASSERT_EQ(run("texture t, color, (1,1,1);"
                  "shape s, sphere, (1,2,3), 0.5;"
                  "lightAdd rectangle, (0,4,0)@<90,0,0>, (2,1), (1,1,1);"
                  "lightAdd rectangleTexturedDS, (0,4,0)@<>, (2,1), t, 1, 3, 0.05;"
                  "lightAdd rectangleSpot, (0,4,0)@<>, (2,2), (1,1,1), 0.5, 0.75;"
                  "lightAdd line, (0,1,0), (2,0,0), (1,1,1), 2, 5, 0.02;"
                  "lightAdd linear, (0,1,0), (2,0,0), t;"
                  "lightAdd adaptive, (0,0,0), (2,0,0), (0,0,1), t, 0.02, 1, 3;"
                  "lightAdd adaptiveSpot, (0,0,0), (2,0,0), (0,0,1), t, 0.02, 1, 3, 0.5, 0.75, (0,-1,0);"
                  "lightAdd shape, s, (0.5,0.5,0.5), 8, 8, 0;"
                  "lightAdd rectangleSpot, (0,4,0)@<>, (2,2), (1,1,1), 0.5, 0.75, (0,0,-2);"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 9u);
    auto* r = dynamic_cast<l_adaptive*>(l[0]);
    ASSERT_NE(r, nullptr);
    expectVec(r->position, 0, 4, 0);
    EXPECT_FLOAT_EQ(r->width, 2.0f);
    EXPECT_FLOAT_EQ(r->height, 1.0f);
    // The exact flags of a one-sided rectangle. The form whose name ends in DS is the one that
    // adds LF_TWO_SIDED, checked on the next light.
    EXPECT_EQ(r->flags, LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF);
    EXPECT_EQ(r->minLevel, 0);  // the render settings' quality
    EXPECT_EQ(r->maxLevel, 4);

    auto* rt = dynamic_cast<l_adaptive*>(l[1]);
    ASSERT_NE(rt, nullptr);
    EXPECT_NE(rt->flags & LF_TWO_SIDED, 0u);
    EXPECT_NE(rt->flags & LF_COLOR_TEXTURED, 0u);
    EXPECT_EQ(rt->colorTexture, object("t"));
    EXPECT_EQ(rt->minLevel, 1);
    EXPECT_EQ(rt->maxLevel, 3);
    EXPECT_FLOAT_EQ(rt->errorTolerance, 0.05f);

    auto* cone = dynamic_cast<l_adaptive_cone*>(l[2]);
    ASSERT_NE(cone, nullptr);
    EXPECT_NEAR(cone->cosCutoff, std::cos(0.75f), 1e-6f);
    expectVec(cone->coneAxis, 0, 0, 1);  // the frame's third axis
    EXPECT_FLOAT_EQ(cone->width, 2.0f);
    expectVec(cone->position, 0, 4, 0, 1e-5f);
    // The two angles go to different places: the outer one, 0.75, becomes the cutoff of the light,
    // and the inner one, 0.5, goes into the cone texture that the light uses as its colour.
    auto* spotTexture = dynamic_cast<TextureNormalSpotCone*>(cone->colorTexture);
    ASSERT_NE(spotTexture, nullptr);
    EXPECT_NEAR(spotTexture->cos1, std::cos(0.5f), 1e-6f);
    // Without a texture the cone wraps the light's colour.
    ASSERT_NE(dynamic_cast<t_color*>(spotTexture->A), nullptr);

    // "line" runs over position +- direction, "linear" from position to position + direction.
    auto* line = dynamic_cast<l_linadaptive*>(l[3]);
    auto* linear = dynamic_cast<l_linadaptive*>(l[4]);
    ASSERT_TRUE(line && linear);
    // Both statements pass (0,1,0) and (2,0,0). "line" reaches 2 to either side, so it is 4 long
    // and centred on the given point; "linear" runs from x = 0 to x = 2, so it is 2 long and its
    // centre moves to (1,1,0).
    expectVec(line->position, 0, 1, 0);
    EXPECT_FLOAT_EQ(line->length, 4.0f);
    EXPECT_EQ(line->minLevel, 2);
    EXPECT_EQ(line->maxLevel, 5);
    expectVec(linear->position, 1, 1, 0);
    EXPECT_FLOAT_EQ(linear->length, 2.0f);
    expectVec(linear->axis, 1, 0, 0);

    auto* quad = dynamic_cast<l_adaptive*>(l[5]);
    ASSERT_NE(quad, nullptr);
    // The corner form stores the centre, that is the corner plus half of each edge: (0,0,0) +
    // (1,0,0) + (0,0,0.5).
    expectVec(quad->position, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(quad->errorTolerance, 0.02f);
    EXPECT_EQ(quad->maxLevel, 3);
    auto* adaptiveCone = dynamic_cast<l_adaptive_cone*>(l[6]);
    ASSERT_NE(adaptiveCone, nullptr);
    expectVec(adaptiveCone->coneAxis, 0, -1, 0);  // the statement's final vector

    auto* shape = dynamic_cast<LightShapeBase*>(l[7]);
    ASSERT_NE(shape, nullptr);
    expectVec(shape->position, 1, 2, 3, 1e-5f);
    expectVec(shape->color, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(shape->sampling.minimum, 8);

    // A named spot direction replaces the frame's axis (made unit).
    auto* aimed = dynamic_cast<l_adaptive_cone*>(l[8]);
    ASSERT_NE(aimed, nullptr);
    expectVec(aimed->coneAxis, 0, 0, -1);
}

// A rectangle spot lies and faces as the plain rectangle of the same frame:
// width along the first axis, light along the third. In front on the axis
// (inside the cone) both give the same light; behind, the spot gives none,
// and outside the cone neither does it. The corner form (adaptiveSpot)
// faces its cone axis.
TEST_F(SceneScripts, RectangleSpotsEmitAlongTheirConeAxis)
{
    // The four rectangles share the origin as their centre and measure 2 by 1, so their light can
    // be compared. For the corner form that follows from (-1,-0.5,0) plus half of (2,0,0) and half
    // of (0,1,0).
    ASSERT_EQ(run("lightAdd rectangle, (0,0,0)@<>, (2,1), (1,1,1);"
                  "lightAdd rectangleSpot, (0,0,0)@<>, (2,1), (1,1,1), 0.5, 0.5;"
                  "lightAdd rectangleSpot, (0,0,0)@<0,90,0>, (2,1), (1,1,1), 0.5;"
                  "texture t, color, (1,1,1);"
                  "lightAdd adaptiveSpot, (-1,-0.5,0), (2,0,0), (0,1,0), t, 0.01, 0, 4, 0.5, 0.5, (0,0,1);"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 4u);
    auto* plain = dynamic_cast<l_adaptive*>(l[0]);
    auto* spot = dynamic_cast<l_adaptive_cone*>(l[1]);
    auto* turned = dynamic_cast<l_adaptive_cone*>(l[2]);
    ASSERT_TRUE(plain && spot && turned);
    EXPECT_FLOAT_EQ(spot->width, 2.0f);
    EXPECT_FLOAT_EQ(spot->height, 1.0f);
    l_w_diffuse lobe;
    // The mean light at a point whose normal faces the light's centre.
    auto lightAt = [&](Light* light, const Vec3f& at) {
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        // The surface normal points from the given point to the origin, where the lights are
        // centred. The point must not be the origin itself, since a zero vector has no direction.
        const Vec3f n = normalize(-at);
        double sum = 0;
        // The sum is divided by the number of calls, so the comparisons within 2 percent below are
        // made on a mean of 400 and not on a single answer.
        const int calls = 400;
        for (int i = 0; i < calls; ++i) {
            // A new context for each call, so nothing that one call leaves in it can reach the
            // next.
            RayContextD r;
            r.rc.initBare(&ts);
            r.rc.point = at;
            r.rc.workingNormal = r.rc.shadingNormal = r.rc.geometricNormal = n;
            // The ray agrees with the hit: it starts at at + n, runs along -n for t = 1 and so
            // ends exactly at the point. Change these fields together.
            r.rc.direction = -n;
            r.rc.origin = at + n;
            r.rc.t = 1.0f;
            Vec3f c;
            light->illuminate(r.rc, lobe, c);
            sum += c.x;
        }
        return sum / calls;
    };
    const double front = lightAt(plain, Vec3f{0, 0, 5});
    // The tolerance below is a share of this value. If the plain light gave 0, the comparison
    // would come down to 0 against 0 and say nothing about the spot.
    ASSERT_GT(front, 0.0);
    EXPECT_NEAR(lightAt(spot, Vec3f{0, 0, 5}), front, 0.02 * front);
    EXPECT_EQ(lightAt(spot, Vec3f{0, 0, -5}), 0.0);                                   // behind
    // The point lies 0.8 radians off the axis against a cutoff of 0.5. The width of the rectangle
    // does not change that: from its nearest edge, x = 1, the point is still about 0.64 radians
    // off, so the result is exactly 0.
    EXPECT_EQ(lightAt(spot, Vec3f{std::sin(0.8f), 0, std::cos(0.8f)} * 5.0f), 0.0);  // outside the cone
    // Pitched by 90 degrees, the third axis points along -y or +y:
    // whichever way, the spot lights that side and not the other.
    const Vec3f axis = turned->coneAxis;
    EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-5f);
    EXPECT_GT(lightAt(turned, axis * 5.0f), 0.0);
    EXPECT_EQ(lightAt(turned, axis * -5.0f), 0.0);
    // The corner form faces its named cone axis whichever way its corners turn.
    auto* corners = dynamic_cast<l_adaptive_cone*>(l[3]);
    ASSERT_NE(corners, nullptr);
    EXPECT_NEAR(lightAt(corners, Vec3f{0, 0, 5}), front, 0.02 * front);
    EXPECT_EQ(lightAt(corners, Vec3f{0, 0, -5}), 0.0);
}

TEST_F(SceneScripts, BackgroundNodesCastTheirLight)
{
    // dn is a shader node that is no background. It is there for the failure at the end, where a
    // node of the right general kind still cannot give light.
    ASSERT_EQ(run("shaderNode sk, background, sky, (0.5, 0.5, 0.5);"
                  "shaderNode dn, dummy;"
                  "lightAdd distantSphere, sk, 4, 8, 0.5;"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 1u);
    // The background light itself, or presampled where the sky varies.
    auto* bg = dynamic_cast<LightBackground*>(l[0]);
    // Where the light comes wrapped in a presampled one, the checks below apply to the light
    // inside it.
    if (auto* ps = dynamic_cast<LightPresampled*>(l[0])) bg = dynamic_cast<LightBackground*>(ps->inner);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->sampling.minimum, 4);
    EXPECT_EQ(bg->sampling.maximum, 8);
    EXPECT_NEAR(bg->sampling.threshold, 0.25f, 1e-6f);
    EXPECT_EQ(scene()->backgroundLight(), nullptr);  // distantSphere only casts the light

    ASSERT_EQ(run("lightAdd background, sk;"), 0) << logText();
    l = lights();
    ASSERT_EQ(l.size(), 2u);
    // Unlike "distantSphere", "background" does two things: it adds a light to the group and makes
    // that same light and its node the background of the scene.
    EXPECT_EQ(scene()->backgroundLight(), l[1]);
    EXPECT_NE(scene()->background(), nullptr);
    expectFailure("lightAdd background, dn;", "This background does not emit light");
    // The refused statement left the group with the two lights it had.
    EXPECT_EQ(lights().size(), 2u);
}

// A sky's sun as a light: its colour is the sun's irradiance (a sun-only
// sky of colour c gives c times the exposure).
TEST_F(SceneScripts, SunLightsFromASkyModel)
{
    ASSERT_EQ(run("shOb z, physky0, (0, -1, 0), (0.5, 1, 2);"
                  "shOb k, physky0, (0, -1, 0), (0, 0, 0);"
                  "lightAdd phySun, z, parallel, 2;"
                  "lightAdd phySun, z, point, 10;"
                  "lightAdd phySun, z, point, 0;"
                  "lightAdd phySun, z, rectangle, 1000, 1;"
                  "lightAdd phySun, k, parallel;"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 4u);  // the black sun adds nothing and says nothing
    auto* parallel = dynamic_cast<l_parallel*>(l[0]);
    ASSERT_NE(parallel, nullptr);
    // The sky's colour (0.5, 1, 2) times the exposure of 2.
    expectVec(parallel->color, 1, 2, 4, 1e-5f);
    Vec3f towards;
    EXPECT_TRUE(parallel->directionFrom(Vec3f{0, 0, 0}, towards, 0.5f));
    expectVec(towards, 0, 1, 0);

    auto* point = dynamic_cast<l_fadepoint*>(l[1]);
    ASSERT_NE(point, nullptr);
    expectVec(point->position, 0, 10, 0, 1e-4f);
    // The point light's colour is the sun's times 4 pi d^2. At the distance of 10 that factor is
    // about 1256.6, so the red channel is 0.5 x 1256.6, about 628.3.
    const float k = float(100 * 4 * M_PI);
    expectVec(point->color, 0.5f * k, 1 * k, 2 * k, 0.05f);
    auto* far = dynamic_cast<l_fadepoint*>(l[2]);
    ASSERT_NE(far, nullptr);
    // Floats near 1.5e11 lie 16384 apart, so the tolerance of 1e5 covers about six steps. A
    // tighter one of, say, 1 would demand the very same float.
    EXPECT_NEAR(far->position.y, 1.496e11f, 1e5f);  // a distance of 0 is the sun's own

    auto* square = dynamic_cast<l_adaptive*>(l[3]);
    ASSERT_NE(square, nullptr);
    expectVec(square->position, 0, 1000, 0, 1e-2f);
    EXPECT_NEAR(square->width, square->height, 1e-3f * square->width);
    EXPECT_GT(square->width, 0.0f);
    // The square of the disc's area delivers the sun's irradiance: pi c.
    const float delivered = square->color.x * square->width * square->height / (1000.0f * 1000.0f);
    EXPECT_NEAR(delivered, 0.5f * float(M_PI), 0.01f);

    log.lines.clear();
    // The older name of the form still makes its light, the fifth in the group, and adds a
    // warning; the script does not fail.
    ASSERT_EQ(run("lightAdd phySky, z, parallel;"), 0) << logText();
    EXPECT_NE(logText().find("**! Please rename 'physky' light to 'physun'"), std::string::npos) << logText();
    EXPECT_EQ(lights().size(), 5u);
}

TEST_F(SceneScripts, AreaAndWrapperErrors)
{
    // The names cover the kinds that the rows mix up: a is a light that a group accepts and p one
    // that it does not, and the surface glow has a light texture where dull has none.
    ASSERT_EQ(run("light a, fadePoint, (0,2,0), (1,1,1); light p, point, (0,0,0), (1,1,1);"
                  "shape s1, sphere, (0,0,0), 1; shape s2, sphere, (3,0,0), 1; shape s3, sphere, (6,0,0), 1;"
                  "texture t, color, (1,1,1); vector v = (1,1,1);"
                  "surface glow, light, t; surface dull, diffuse, t; blend bl, total;"),
              0)
        << logText();
    // In the rows with 1025 and 1e40 the size is out of range. 1e40 does not fit any int, and
    // converting such a number is undefined in C++, so it has to be refused before the conversion.
    // The last row stops after one angle, where the cone axis is still due.
    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"lightAdd group, {a, p};", "Only physically correct lights can belong to the group"},
        {"lightAdd group, {a, t};", "Type mismatch"},
        {"lightAdd shape, {s1, s2, s3}, {(1,1,1), (1,0,0)};", "Colors count must match shapes count"},
        {"lightAdd shapeTextured, {s1, s2, s3}, {t, t};", "Textures count must match shapes count"},
        {"lightAdd shape, a, (1,1,1);", "Type mismatch"},
        {"lightAdd shape, {s1, s2, s3}, {};", "Colors count must match shapes count"},
        {"lightAdd shapeSurfaced, s1, t, bl;", "Type mismatch"},
        {"lightAdd shapeSurfaced, s1, dull, bl;", "Surface has no light texture"},
        {"lightAdd shapeSurfaced, {s1, s2, s3}, {glow, glow}, bl;", "Surfaces count must match shapes count"},
        {"lightAdd shapeSurfaced, {s1, s2, s3}, glow, {bl, bl};", "Blends count must match shapes count"},
        {"lightAdd shape, {s1, t}, (1,1,1);", "Type mismatch"},
        {"lightAdd shadowCache, a, 1025, 0.1;", "Bad argument"},
        {"lightAdd shadowCache, a, 1e40, 0.1;", "Bad argument"},
        {"lightAdd group, {};", "Bad argument"},
        {"lightAdd groupImportance, {};", "Bad argument"},
        {"lightAdd fade, v;", "Light required"},
        {"lightAdd far, t;", "Light required"},
        {"lightAdd adaptiveSpot, (0,0,0), (2,0,0), (0,0,1), t, 0.02, 1, 3, 0.5;",
         "Point or direction (x, y, z) required before the end of the statement"},
    };
    // The rows run against one group, and the two checks after the loop cover them together: a row
    // that left a light or an object behind would show there.
    for (const auto& r : rows) expectFailure(r.script, r.message);
    EXPECT_TRUE(lights().empty());
    // A refused surfaced light adds no object.
    EXPECT_EQ(group->objectCount(), 0u);
}

TEST_F(SceneScripts, ShapeLightsOverSeveralShapesAreGroups)
{
    // The shapes are built so that the shares come out as simple fractions: s1 and s2 are equal,
    // s3 has twice their radius and so four times their area, and u is three times as bright as t.
    ASSERT_EQ(run("shape s1, sphere, (-2,0,0), 0.5; shape s2, sphere, (2,0,0), 0.5; shape s3, sphere, (0,4,0), 1;"
                  "texture t, color, (2,2,2); texture u, color, (6,6,6);"
                  "surface glow, light, t; blend bl, total;"
                  "lightAdd shape, {s1, s2}, {(1,1,1), (3,3,3)}, 8, 16, 0.5;"
                  "lightAdd shape, {s1, s2, s3}, 0.5;"
                  "lightAdd shapeTextured, {s1, s2}, {t, u};"
                  "lightAdd shapeSurfaced, {s1, s2}, glow, bl;"
                  "lightAdd shapeSurfaced, s3, glow, bl;"),
              0)
        << logText();
    std::vector<Light*> l = lights();
    ASSERT_EQ(l.size(), 5u);
    // Equal spheres of colours 1 and 3: picked 1 : 3.
    auto* g = dynamic_cast<LightShapeGroup*>(l[0]);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->memberCount, 2);
    EXPECT_NEAR(g->members[0].probability, 0.25f, 1e-5f);
    EXPECT_NEAR(g->members[1].probability, 0.75f, 1e-5f);
    // The last cumulative share is 1.000001, so a pick number from 0 to 1 is below it and finds a
    // member. It is compared exactly, as a set constant and not as a rounded sum of 0.25 and 0.75.
    EXPECT_EQ(g->members[1].cumulative, 1.000001f);
    EXPECT_EQ(g->sampling.minimum, 8);
    EXPECT_EQ(g->sampling.maximum, 16);
    EXPECT_EQ(g->flags, uint32_t(LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF));
    expectVec(g->position, 0, 0, 0);
    // One colour for all: the members weigh by area (1 : 1 : 4).
    auto* g3 = dynamic_cast<LightShapeGroup*>(l[1]);
    ASSERT_NE(g3, nullptr);
    ASSERT_EQ(g3->memberCount, 3);
    // Areas of 1 : 1 : 4 give the large sphere 4 of 6 parts.
    EXPECT_NEAR(g3->members[2].probability, 4.0f / 6.0f, 1e-5f);
    auto* c = dynamic_cast<t_color*>(g3->members[1].texture);
    ASSERT_NE(c, nullptr);
    // One number in place of a list serves the shapes together: it becomes a grey colour texture
    // for the members.
    EXPECT_FLOAT_EQ(c->colour.g, 0.5f);
    EXPECT_EQ(g3->sampling.minimum, 100);
    // Textures in turn, weighed by their colour.
    auto* gt = dynamic_cast<LightShapeGroup*>(l[2]);
    ASSERT_NE(gt, nullptr);
    EXPECT_EQ(gt->members[0].texture, object("t"));
    EXPECT_EQ(gt->members[1].texture, object("u"));
    // The colours 2 and 6 on equal spheres give 2 / 8 and 6 / 8.
    EXPECT_NEAR(gt->members[0].probability, 0.25f, 1e-5f);
    // Surfaced: the shapes become objects of the group emitting through the
    // surface's texture, and the light is lobe-weighted.
    auto* gs = dynamic_cast<LightShapeGroup*>(l[3]);
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->members[0].texture, object("t"));
    EXPECT_NE(gs->flags & LF_LOBE_WEIGHTED, 0u);
    auto* one = dynamic_cast<LightShapeBase*>(l[4]);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(typeid(*one), typeid(LightShapeBase));
    EXPECT_EQ(one->colorTexture, object("t"));
    EXPECT_NE(one->flags & LF_LOBE_WEIGHTED, 0u);
    // s1, s2 and s3 were added by the two "shapeSurfaced" statements. The "shape" and
    // "shapeTextured" lights before them used the same shapes without adding objects to the group.
    EXPECT_EQ(group->objectCount(), 3u);
    // A ray that meets a surfaced shape weighs itself against the light:
    // the shape's object carries an emitter record answering the density
    // with which the light samples the hit point (1 / area times the
    // member's share), so no path counts twice.
    auto shapeOf = [&](const char* name) -> Shape* {
        // The same lookup as object(), but through getShape, which object() does not try.
        SymbolHolder* table = parser->groupSymbolTable();
        ScriptSymbolCore* core = table ? symbolCore(table->find(name)) : nullptr;
        void* out = nullptr;
        return core && core->getShape(out, group) ? static_cast<Shape*>(out) : nullptr;
    };
    // Each point lies on its sphere with the outward normal: (0,5,0) is the top of s3, and
    // (-2.5,0,0) the far side of s1. For s3 the density is 1 / 4 pi, about 0.0796. For s1 the area
    // is pi, and half the share gives 0.5 / pi, about 0.159.
    const struct {
        const char* shape;
        Vec3f point, normal;
        float density;
    } rows[] = {
        {"s3", {0, 5, 0}, {0, 1, 0}, float(1.0 / (4.0 * M_PI))},            // the single shape: 1 / 4 pi r^2
        {"s1", {-2.5f, 0, 0}, {-1, 0, 0}, float(0.5 / (4.0 * M_PI * 0.25))},  // half of the pair's samples
    };
    for (const auto& r : rows) {
        Shape* shape = shapeOf(r.shape);
        ASSERT_NE(shape, nullptr) << r.shape;
        // The record hangs on the object that the statement made for the shape, so the links are
        // checked one after the other before each is followed.
        ASSERT_NE(shape->owner, nullptr) << r.shape;
        ASSERT_NE(shape->owner->extras, nullptr) << r.shape;
        auto* record = static_cast<EmitterRecord*>(shape->owner->extras->emitter);
        ASSERT_NE(record, nullptr) << r.shape;
        TraceState ts;
        ts.init(0, 0);
        RayContext rc;
        rc.initBare(&ts);
        rc.point = r.point;
        rc.geometricNormal = r.normal;
        rc.hitShape = shape;
        EXPECT_NEAR(record->densityAt(rc), r.density, 1e-5f) << r.shape;
        EXPECT_EQ(record->selectionWeight(), 1.0f);
    }
}

TEST_F(SceneScripts, HelpListsTheConeAxesAndShapeLists)
{
    log.lines.clear();
    ASSERT_EQ(run("help lightAdd;"), 0);
    const std::string text = logText();
    for (const char* arg : {"coneAxis", "spotDirection", "colors", "surfaces", "blends"})
        EXPECT_NE(text.find(arg), std::string::npos) << arg << "\n" << text;
    // "help" goes through the command's arguments to describe them, and must not make a light on
    // the way.
    EXPECT_TRUE(lights().empty());
}

TEST_F(SceneScripts, GroupWithAnObjectSetTakesNoLight)
{
    auto* source = new ObjectHolderSource();
    // With a source attached, the group gets its objects from there and refuses additions of its
    // own, so the light statement has to fail and leave the list empty.
    group->setObjectSource(source);
    expectFailure("lightAdd point, (0,0,0), (1,1,1);", "Group is attached to object set");
    EXPECT_TRUE(lights().empty());
}

// ---------------------------------------------------------------- textures, mappings, blends

TEST_F(SceneScripts, TexturesMappingsAndBlendsAreBuiltInTheGroup)
{
    ASSERT_EQ(run("texture c, color, 0.5;"
                  "texture w, wire, 0.1, (1,0,0), 0.5, (0,0,1,0.5);"
                  "mapping r, rect, (2,0,0), (0,4,0), (1,1,1);"
                  "mapping s, sphere, (1,2,3)@<>;"
                  "mapping u, tube, (0,0,0)@<>, 4;"
                  "bitmap b, floatRgb, (4, 4);"
                  "texture tb, bitmap, r, b; texture tl, lodBitmap, r, b;"
                  "blend t, total; blend d, default; blend n, none;"
                  "blend p, partial, (1,2,3), 7; blend q, partial, (1,1,1);"
                  "blend f, superficial, c, 3;"),
              0)
        << logText();
    auto* c = static_cast<t_color*>(object("c"));
    ASSERT_NE(c, nullptr);
    // A single number spreads over the three colour channels, and the alpha is set to 1.
    EXPECT_EQ(c->colour.r, 0.5f);
    EXPECT_EQ(c->colour.b, 0.5f);
    EXPECT_EQ(c->colour.a, 1.0f);
    auto* w = static_cast<t_uv_wire*>(object("w"));
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->width, 0.1f);
    EXPECT_FLOAT_EQ(w->fade, 0.5f);
    EXPECT_FLOAT_EQ(w->line.r, 1.0f);
    EXPECT_FLOAT_EQ(w->fill.a, 0.5f);

    auto* r = static_cast<m_rect*>(object("r"));
    ASSERT_NE(r, nullptr);
    float uv[2];
    r->mapPoint(uv, Vec3f{2, 2, 5});
    EXPECT_FLOAT_EQ(uv[0], 2.0f);  // (2,0,0) . ((2,2,5) - (1,1,1))
    EXPECT_FLOAT_EQ(uv[1], 4.0f);
    // The tangents are the two axes at unit length. The lengths 2 and 4 matter for the
    // coordinates: v is (0,4,0) . (1,1,4) = 4.
    expectVec(r->Tu, 1, 0, 0);
    expectVec(r->Tv, 0, 1, 0);
    auto* s = static_cast<m_sphere*>(object("s"));
    ASSERT_NE(s, nullptr);
    expectVec(s->O, 1, 2, 3);
    // The factor is -1 / (2 pi), which turns an angle in radians into a part of a full turn, with
    // the sign reversed.
    EXPECT_FLOAT_EQ(s->k, -0.15915494f);
    auto* u = static_cast<m_tube*>(object("u"));
    ASSERT_NE(u, nullptr);
    u->mapPoint(uv, Vec3f{1, 0, 2});
    EXPECT_FLOAT_EQ(uv[1], 0.5f);  // the height along the axis over the length

    auto* tb = static_cast<TextureBitmap*>(object("tb"));
    auto* tl = static_cast<TextureBitmapLod*>(object("tl"));
    ASSERT_NE(tb, nullptr);
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tb->mapping, static_cast<Mapping*>(r));
    // Both textures use the one image of b, which is why the group lists a single object for
    // initialisation.
    EXPECT_EQ(tb->image, tl->image);
    EXPECT_EQ(tl->lod.maxAniso, 30);
    // One bitmap, registered once for the render initialisation.
    EXPECT_EQ(group->initables.count(), 1u);

    Blend* t = static_cast<Blend*>(object("t"));
    Blend* d = static_cast<Blend*>(object("d"));
    Blend* n = static_cast<Blend*>(object("n"));
    ASSERT_TRUE(t && d && n);
    // "default" builds the same class as "total", and "none" is the plain base class, so typeid is
    // needed here: a dynamic_cast to Blend would accept all three.
    EXPECT_EQ(typeid(*t), typeid(b_total));
    EXPECT_EQ(typeid(*d), typeid(b_total));
    EXPECT_EQ(typeid(*n), typeid(Blend));
    auto* p = dynamic_cast<b_partial*>(static_cast<Blend*>(object("p")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->flags, 7u);
    expectVec(p->length, 1, 2, 3);
    auto* q = dynamic_cast<b_partial*>(static_cast<Blend*>(object("q")));
    ASSERT_NE(q, nullptr);
    // Flags left out of the statement are 0.
    EXPECT_EQ(q->flags, 0u);
    auto* f = dynamic_cast<b_superficial*>(static_cast<Blend*>(object("f")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texture, static_cast<Texture*>(c));
    EXPECT_EQ(f->flags, 3u);
    EXPECT_EQ(f->sign, 1);
}

// A texture through a tone mapper is taken back to linear by its inverse:
// 0.8 under gamma 2.2 gives 0.8^2.2. The node kinds compile at once.
TEST_F(SceneScripts, TexturesAndBlendsFromShaderNodes)
{
    ASSERT_EQ(run("texture c, color, (0.8, 0.8, 0.8);"
                  "shaderNode tm, toneMap, gamma, 2.2;"
                  "texture t, toneMap, c, tm;"
                  "texture f, fromShader, tm;"
                  "blend b, fromShader, tm;"),
              0)
        << logText();
    auto* t = dynamic_cast<TextureInputToneMapper*>(static_cast<Texture*>(object("t")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->A, object("c"));
    Rgba out{};
    t->evaluate(out, Vec3f{0, 0, 0});
    // 0.8^2.2 is about 0.612. The texture's own value of 0.8 would come back if the mapper were
    // not applied, so the two outcomes are far apart against the tolerance.
    EXPECT_NEAR(out.r, std::pow(0.8f, 2.2f), 1e-4f);
    EXPECT_NEAR(out.b, std::pow(0.8f, 2.2f), 1e-4f);
    // The tone mapping node is no natural source for a texture or a blend, yet both statements
    // have to leave a usable object behind their symbols.
    EXPECT_NE(object("f"), nullptr);
    EXPECT_NE(object("b"), nullptr);

    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"texture x, toneMap, tm, tm;", "Texture required"},
        {"texture x, toneMap, c, c;", "Tonemapper required"},
        {"texture x, fromShader, c;", "ShaderNode required"},
        {"blend x, fromShader, c;", "ShaderNode required"},
    };
    for (const auto& r : rows) expectFailure(r.script, r.message);
}

TEST_F(SceneScripts, TriangleUvMappingsReadTheirVertexMap)
{
    // w, with 2 numbers to a vertex, and s, with 6, are the two sizes a mapping accepts. t has 3
    // and e is declared without a fixed size, so each of them fails one of the checks below.
    ASSERT_EQ(run("vertexMap w,2,fixedSize,3; vertex2d w,0,(0.25,0.5); vertex2d w,1,(1,0); vertex2d w,2,(0,1);"
                  "vertexMap s,6,fixedSize,1; vertexMap t,3,fixedSize,3; vertexMap e,2;"
                  "mapping m, triangleUvMap, w; mapping m6, triangleUvMap, s;"),
              0)
        << logText();
    auto* m = static_cast<Mapping*>(object("m"));
    EXPECT_EQ(typeid(*m), typeid(m_uv2));
    EXPECT_EQ(typeid(*static_cast<Mapping*>(object("m6"))), typeid(m_uv6));
    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"mapping x, triangleUvMap, t;", "Vertex map dim==2 or dim==6 required"},
        {"mapping x, triangleUvMap, e;", "Static vertex map required"},
        {"mapping x, triangleUvMap, m;", "Vertex map required"},
    };
    for (const auto& r : rows) expectFailure(r.script, r.message);
    // The group keeps the map for its mapping when the symbol goes.
    ASSERT_EQ(run("vertexMap w,3;"), 0) << logText();
}

TEST_F(SceneScripts, TextureErrorsLeaveTheSymbolEmpty)
{
    ASSERT_EQ(run("vector v = (1,1,1); bitmap b, floatRgb, (2,2); mapping m, rect, (1,0,0), (0,1,0), (0,0,0);"),
              0);
    const struct {
        const char* script;
        const char* message;
        const char* symbol;
    } rows[] = {
        {"blend x, superficial, v;", "Texture required", "x"},
        {"texture y, bitmap, v, b;", "Mapping required", "y"},
        {"texture z, bitmap, m, v;", "Bitmap required", "z"},
        {"texture c, colour, (1,1,1);", "Unknown enum string", "c"},
        {"mapping r, rect, (1,0), (0,1,0), (0,0,0);", "Vector of length 3 required", "r"},
        {"texture s, fromShader, v;", "ShaderNode required", "s"},
        {"mapping uv, triangleUvMap, v;", "Vertex map required", "uv"},
    };
    for (const auto& r : rows) {
        expectFailure(r.script, r.message);
        // The name of a failed declaration stays in the table, but without an object. Both checks
        // are needed, since object() gives null for a missing name too.
        EXPECT_NE(parser->groupSymbolTable()->find(r.symbol), nullptr) << r.script;
        EXPECT_EQ(object(r.symbol), nullptr) << r.script;
    }
}

TEST_F(SceneScripts, ObjectsOfAnotherGroupAreCrossGroupReferences)
{
    ASSERT_EQ(run("texture t, color, (1,1,1);"), 0);
    ObjectHolder* other = holder->createGroup("other", nullptr, false);
    // The parser now builds into another group while t still belongs to the first. The name is
    // found, and what is refused is using an object of one group in another.
    parser->setCurrentObjectHolder(other);
    expectFailure("lightAdd pointTextured, (0,0,0), t;", "Cross group reference");
    // The same statement passes once the parser is back in the group of t, which shows that the
    // refusal came from the group and not from the statement.
    parser->setCurrentObjectHolder(group);
    EXPECT_EQ(run("lightAdd pointTextured, (0,0,0), t;"), 0) << logText();
}

// ---------------------------------------------------------------- meta textures

TEST_F(SceneScripts, MetaTextureAttributesFillTheStandardRecord)
{
    ASSERT_EQ(run("metaTexture t; shaderNode tm, toneMap, gamma, 2.2; shaderNode d, dummy;"
                  "bitmap b, floatRgb, (2,2);"),
              0)
        << logText();
    MStandardTexture* t = node<MStandardTexture>("t");
    ASSERT_NE(t, nullptr);
    // What a new node holds before it is set: a grey of 0.8, no mapping, and filtering on. The
    // errors test relies on the same starting values.
    EXPECT_FLOAT_EQ(t->colour.r, 0.8f);
    EXPECT_EQ(t->mapping.kind, 0);
    EXPECT_EQ(t->filtered, 1);

    ASSERT_EQ(run("metaTextureSet t, lod, 0; metaTextureSet t, wraping, 258, 3; metaTextureSet t, worldCoords, 1;"
                  "metaTextureSet t, colorVmap, \"vc\"; metaTextureSet t, inputTone, tm;"
                  "metaTextureSet t, mapping, projection, (1,2,3)@<>, (640, 480), 0;"),
              0)
        << logText();
    EXPECT_EQ(t->filtered, 0);
    EXPECT_EQ(t->wrapU, 2);  // the low byte of 258
    EXPECT_EQ(t->wrapV, 3);
    EXPECT_EQ(t->mapping.flags, 1);
    EXPECT_EQ(t->vertexColorMap, "vc");
    EXPECT_EQ(t->toneMapper, node<MShaderNode>("tm"));
    // The kinds that this test meets are 0 for a new node, 1 for a solid colour, 2 for uv, 3 for
    // rect, 6 for tube, 7 for projection and 9 for external.
    EXPECT_EQ(t->mapping.kind, 7);
    // A focal length of 0 counts as 1: the scale is the image size.
    EXPECT_FLOAT_EQ(t->mapping.projection[0], 640.0f);
    EXPECT_FLOAT_EQ(t->mapping.projection[1], 480.0f);
    EXPECT_FLOAT_EQ(t->mapping.origin[2], 3.0f);

    ASSERT_EQ(run("metaTextureSet t, mapping, projection, (0,0,0)@<>, (640, 480), 2;"
                  "metaTextureSet t, mapping, external, d;"),
              0);
    // The scale is the image size over the focal length: 640 / 2 = 320.
    EXPECT_FLOAT_EQ(t->mapping.projection[0], 320.0f);
    EXPECT_EQ(t->mapping.kind, 9);
    EXPECT_EQ(t->mapping.subNode, node<MShaderNode>("d"));
    // A solid colour lets the external mapping go.
    ASSERT_EQ(run("metaTextureSet t, color, (0.5, 0.25, 1, 0.75); metaTextureSet t, inputTone;"), 0);
    EXPECT_EQ(t->mapping.kind, 1);
    EXPECT_EQ(t->mapping.subNode, nullptr);
    EXPECT_FLOAT_EQ(t->colour.g, 0.25f);
    EXPECT_FLOAT_EQ(t->colour.a, 0.75f);
    // An attribute given without its value is cleared: "inputTone" alone drops the tone mapper, as
    // "bitmap" alone drops the image further down.
    EXPECT_EQ(t->toneMapper, nullptr);

    // The image is an object or a file name, never both.
    ASSERT_EQ(run("metaTextureSet t, bitmap, b;"), 0) << logText();
    EXPECT_FALSE(t->image.empty());
    ASSERT_EQ(run("metaTextureSet t, bitmapFilename, \"x.png\";"), 0) << logText();
    EXPECT_TRUE(t->image.empty());
    EXPECT_EQ(t->imageFile, "x.png");
    ASSERT_EQ(run("metaTextureSet t, bitmap, b;"), 0);
    EXPECT_TRUE(t->imageFile.empty());
    ASSERT_EQ(run("metaTextureSet t, bitmap;"), 0);
    EXPECT_TRUE(t->image.empty());

    ASSERT_EQ(run("metaTextureSet t, mapping, uv, \"uvs\";"), 0) << logText();
    EXPECT_EQ(t->mapping.kind, 2);
    EXPECT_EQ(t->mapping.vertexMap, "uvs");
    ASSERT_EQ(run("metaTextureSet t, mapping, rect, (1,0,0), (0,2,0), (3,4,5);"), 0) << logText();
    EXPECT_EQ(t->mapping.kind, 3);
    // The rows of the frame are the axes as given and not at unit length, so the second keeps its
    // 2. A rect mapping has two axes, and the third row stays zero.
    EXPECT_FLOAT_EQ(t->mapping.frame[1][1], 2.0f);
    EXPECT_FLOAT_EQ(t->mapping.frame[2][2], 0.0f);
    EXPECT_FLOAT_EQ(t->mapping.origin[0], 3.0f);
    ASSERT_EQ(run("metaTextureSet t, mapping, tube, (0,0,1)@<>, 4;"), 0) << logText();
    EXPECT_EQ(t->mapping.kind, 6);
    // The tube's length is held in its third axis: the unit axis of <> times 4.
    EXPECT_FLOAT_EQ(t->mapping.frame[2][2], 4.0f);
    EXPECT_FLOAT_EQ(t->mapping.origin[2], 1.0f);

    // A new declaration of the name holds a fresh node.
    ASSERT_EQ(run("metaTexture t;"), 0);
    // From here on the test reads `fresh`. The symbol no longer holds the first node, so the
    // pointer t may not be used any more.
    MStandardTexture* fresh = node<MStandardTexture>("t");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mapping.kind, 0);
}

TEST_F(SceneScripts, MetaTextureErrorsChangeNothing)
{
    // The mapping is set to a known value first. A failing statement that wrote part of its
    // mapping before it checked the arguments would change the kind or the name "keep".
    ASSERT_EQ(run("metaTexture t; shaderNode d, dummy; bitmap b, floatRgb, (2,2); vector v = (1,1,1);"
                  "metaTextureSet t, mapping, uv, \"keep\";"),
              0)
        << logText();
    MStandardTexture* t = node<MStandardTexture>("t");
    ASSERT_NE(t, nullptr);
    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"metaTextureSet d, lod, 1;", "MetaTexture required"},
        {"metaTextureSet v, lod, 1;", "MetaTexture required"},
        {"metaTextureSet t, inputTone, d;", "Tonemapper required"},
        {"metaTextureSet t, mapping, external, b;", "ShaderNode required"},
        {"metaTextureSet t, colorVmap, 3;", "String required"},
        {"metaTextureSet t, bitmap, d;", "Bitmap required"},
        {"metaTextureSet t, shine, 1;", "Unknown enum string"},
        {"metaTextureSet t, mapping, projection, (0,0,0)@<>, (1,2,3), 1;", "Vector of length 2 required"},
        {"metaTextureSet t, mapping, cube;", "Unknown enum string"},
    };
    for (const auto& r : rows) expectFailure(r.script, r.message);
    EXPECT_EQ(t->mapping.kind, 2);
    EXPECT_EQ(t->mapping.vertexMap, "keep");
    EXPECT_TRUE(t->image.empty());
    EXPECT_EQ(t->filtered, 1);
}

TEST(PlanarProjection, OffsetsAndTangents)
{
    // Built with zeros throughout, so what is read below was written by initPlanarProjection. The
    // function needs neither an instance nor a group.
    m_rect r(0, 0, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{0, 0, 0});
    initPlanarProjection(r, Vec3f{0, 3, 0}, Vec3f{0, 0, 0}, Vec3f{1, 2, 3});
    // The offset is the axis times the origin: (0,3,0) . (1,2,3) = 6. The zero axis gives 0, and
    // its tangent stays zero too, where dividing by its length would give NaN.
    EXPECT_FLOAT_EQ(r.offsetU, 6.0f);
    EXPECT_FLOAT_EQ(r.offsetV, 0.0f);
    expectVec(r.Tu, 0, 1, 0);
    expectVec(r.Tv, 0, 0, 0);  // a zero axis has no direction
}

// ---------------------------------------------------------------- camera and view

TEST_F(SceneScripts, CameraFormsFillTheCurrentView)
{
    ASSERT_NE(view(), nullptr);
    ASSERT_EQ(run("camera perspective, (800, 600), 200, (0,0,-5)@<>;"), 0) << logText();
    // A reference into the view, not a copy, so the later statements show through it without being
    // fetched again. It stays bound to this view even if another one is selected.
    MetaCamera& c = view()->cameraSettings;
    EXPECT_EQ(c.currentWidth, 800);
    EXPECT_EQ(c.currentHeight, 600);
    EXPECT_FLOAT_EQ(c.focal, 200.0f);
    expectVec(c.eye, 0, 0, -5);
    EXPECT_EQ(view()->width, 800);

    // move, rotate and shift keep the size and the focal distance.
    ASSERT_EQ(run("camera move, (1,2,3)@<>;"), 0) << logText();
    EXPECT_EQ(c.currentWidth, 800);
    EXPECT_EQ(c.currentHeight, 600);
    EXPECT_FLOAT_EQ(c.focal, 200.0f);
    expectVec(c.eye, 1, 2, 3);
    ASSERT_EQ(run("camera shift, (4,5,6); camera rotate, <>;"), 0) << logText();
    // The rotation comes after the shift and leaves the eye where the shift put it.
    expectVec(c.eye, 4, 5, 6);
    EXPECT_EQ(c.currentWidth, 800);

    // view size scales the focal distance with the width; a zero component
    // is refused and changes nothing.
    ASSERT_EQ(run("view size, (1600, 1200);"), 0) << logText();
    // The width doubles from 800 to 1600, and the focal length with it from 200 to 400, so the
    // horizontal angle of view stays the same.
    EXPECT_FLOAT_EQ(c.focal, 400.0f);
    EXPECT_EQ(c.currentWidth, 1600);
    EXPECT_EQ(c.currentHeight, 1200);
    log.lines.clear();
    for (const char* zero : {"view size, (0, 50);", "view size, (50, 0);"}) {
        EXPECT_NE(run(zero), 0) << zero;
        EXPECT_NE(logText().find("An image size needs a non-zero width and height"), std::string::npos);
    }
    EXPECT_FLOAT_EQ(c.focal, 400.0f);
    EXPECT_EQ(c.currentWidth, 1600);
    EXPECT_EQ(c.currentHeight, 1200);

    // A negative height mirrors the image and stores the magnitude; a
    // fresh form starts from the defaults.
    ASSERT_EQ(run("camera lens1, (320, -240), 100, 7, 0.5, (0,0,0)@<>;"), 0) << logText();
    EXPECT_EQ(c.currentHeight, 240);
    EXPECT_EQ(c.mirrorY, -1);
    // The three numbers after the size are the focal length 100, the focus distance 7 and the
    // aperture 0.5, in this order.
    EXPECT_FLOAT_EQ(c.focus, 7.0f);
    EXPECT_FLOAT_EQ(c.aperture, 0.5f);
    expectVec(c.eye, 0, 0, 0);
    ASSERT_EQ(run("camera move, (0,0,1)@<>;"), 0) << logText();
    EXPECT_EQ(c.mirrorY, -1);  // the view keeps its mirror too
    ASSERT_EQ(run("camera stereo, (10, 10), 200, (0,0,0)@<>, 0.1, 0;"), 0) << logText();
    EXPECT_EQ(c.stereoCount, 1);
    EXPECT_FLOAT_EQ(c.stereoSeparation, 0.1f);
    EXPECT_FLOAT_EQ(c.focus, 0.0f);

    log.lines.clear();
    ASSERT_EQ(run("camera picture, (64, 48), 50, (0,0,0)@<>;"), 0) << logText();
    // The older name still sets the camera and gives a warning, so the script goes on and the
    // width below is the new one.
    EXPECT_NE(logText().find("**! Please rename 'picture' camera to 'perspective'"), std::string::npos);
    EXPECT_EQ(c.currentWidth, 64);
}

TEST_F(SceneScripts, ViewFormsSelectSizeAndClamp)
{
    Scene* s = scene();
    ASSERT_NE(s, nullptr);
    RenderView* first = view();
    ASSERT_EQ(run("camera perspective, (100, 80), 200, (0,0,0)@<>;"
                  "view select, \"side\";"),
              0)
        << logText();
    RenderView* side = view();
    ASSERT_NE(side, first);
    EXPECT_STREQ(side->name.c_str(), "side");
    EXPECT_EQ(side->cameraSettings.currentWidth, 100);  // a new view starts from the default view's camera
    ASSERT_EQ(run("view window, (10, 10), (5, 20); view camSingleSide, 1; view rayDiff, 0;"
                  "view camAspect, 2; view offset, (1, 2); view flags, 1;"),
              0)
        << logText();
    MetaCamera& c = side->cameraSettings;
    // The region is stored as left, right, top, bottom, while the script gives two corners. The
    // second corner's x of 5 lies left of 10, so the right edge is raised to 10 + 1; the bottom is
    // kept at 20.
    EXPECT_EQ(c.region[0], 10);
    EXPECT_EQ(c.region[1], 11);  // right of left: one pixel wide
    EXPECT_EQ(c.region[2], 10);
    EXPECT_EQ(c.region[3], 20);
    EXPECT_EQ(c.intersectionMode, 1);
    EXPECT_EQ(c.rayFlags & uint32_t(RC_DIFFERENTIALS), 0u);
    EXPECT_FLOAT_EQ(c.pixelAspect, 2.0f);
    // The offset keeps the script's 1 plus a small constant of 0.0031415927, so a comparison with
    // exactly 1 would fail.
    EXPECT_NEAR(c.pixelOffset[0], 1.0031415927f, 1e-6f);
    EXPECT_EQ(side->viewFlags, 1);
    ASSERT_EQ(run("view window;"), 0);
    // "window" without corners goes back to the whole image of 100 by 80.
    EXPECT_EQ(c.region[0], 0);
    EXPECT_EQ(c.region[1], 100);
    EXPECT_EQ(c.region[3], 80);
    // The first view is untouched; removing the current view makes the
    // default view current.
    EXPECT_EQ(first->cameraSettings.intersectionMode, 0);
    ASSERT_EQ(run("view remove;"), 0) << logText();
    EXPECT_EQ(view(), first);
    log.lines.clear();
    ASSERT_EQ(run("view remove, \"side\";"), 0);
    EXPECT_NE(logText().find("**! There is no 'side' view"), std::string::npos) << logText();
    ASSERT_EQ(run("view select, \"b\"; view select;"), 0);
    // Selecting without a name goes back to the default view, which the next statement then tries
    // to remove.
    EXPECT_EQ(view(), first);
    log.lines.clear();
    ASSERT_EQ(run("view remove;"), 0);
    EXPECT_NE(logText().find("**! The default view cannot be removed"), std::string::npos) << logText();
    EXPECT_EQ(s->defaultView(), first);
}

// The camera kinds the renderer cannot build yet are kept as records; a
// render then fails with a clear message.
TEST_F(SceneScripts, OtherCameraKindsAreStoredAsRecords)
{
    // The mesh is needed by the mesh camera and the maps by castMaps. d and w have the same size,
    // 6 by 5, as castMaps requires.
    ASSERT_EQ(run("bitmap b, floatRgb, (4, 4);"
                  "mesh m, fromBitmap, b, (0,0,0), (3,0,0), (3,2,0), (0,2,0), (0,0,1);"
                  "bitmap d, floatRgb, (6, 5); bitmap w, floatGray, (6, 5);"),
              0)
        << logText();
    MetaCamera& c = view()->cameraSettings;
    // The class of camera does not follow from the script's word: "sphere" gives CAMERA_ENVMAP and
    // "fishEye" CAMERA_LIGHTMAP. Forms without a focal length have the default of 200, and
    // castMaps takes its size from the maps.
    const struct {
        const char* script;
        int32_t mode;
        int32_t width, height;
        float focal;
    } rows[] = {
        {"camera sphere, (64, 32), (1,2,3)@<>;", CAMERA_ENVMAP, 64, 32, 200},
        {"camera fishEye, (32, 32), (1,2,3)@<>;", CAMERA_LIGHTMAP, 32, 32, 200},
        {"camera parallel, (40, 30), 12, (1,2,3)@<>;", CAMERA_PARALLEL, 40, 30, 12},
        {"camera mesh, m, \"uv\", (16, 8), (1,2,3)@<>;", CAMERA_MESH, 16, 8, 200},
        {"camera castMaps, (1,2,3)@<>, d, d, w;", CAMERA_CASTMAPS, 6, 5, 200},
    };
    for (const auto& r : rows) {
        ASSERT_EQ(run(r.script), 0) << r.script << logText();
        EXPECT_EQ(c.cameraType, r.mode) << r.script;
        EXPECT_EQ(c.currentWidth, r.width) << r.script;
        EXPECT_EQ(c.currentHeight, r.height) << r.script;
        EXPECT_FLOAT_EQ(c.focal, r.focal) << r.script;
        expectVec(c.eye, 1, 2, 3);
    }
    // The last form holds its maps; a fresh form lets them go.
    EXPECT_FALSE(c.normalMap.empty());
    EXPECT_FALSE(c.weightMap.empty());
    ASSERT_EQ(run("camera mesh, m, \"uv\", (16, 8), (0,0,0)@<>;"), 0);
    EXPECT_TRUE(c.normalMap.empty());
    EXPECT_FALSE(c.meshObject.empty());
    EXPECT_STREQ(c.uvMapName.c_str(), "uv");

    // parallelExt keeps its axes and position as given.
    ASSERT_EQ(run("camera parallelExt, (20, 10), 5, (1,1,1), (2,0,0), (0,3,0), (0,0,4);"), 0) << logText();
    EXPECT_EQ(c.cameraType, CAMERA_PARALLEL);
    EXPECT_FLOAT_EQ(c.focal, 5.0f);
    expectVec(c.eye, 1, 1, 1);
    // The lengths 2, 3 and 4 are kept; an axis brought to unit length would read 1 here.
    EXPECT_FLOAT_EQ(c.axes.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(c.axes.m[1][1], 3.0f);
    EXPECT_FLOAT_EQ(c.axes.m[2][2], 4.0f);
    EXPECT_TRUE(c.meshObject.empty());

    // A mesh camera over a mesh is made at render time (texture baking).
    ASSERT_EQ(run("camera mesh, m, \"uv\", (16, 8), (0,0,0)@<>;"), 0);
    log.lines.clear();
    // The result of run() is left aside on purpose: the check is that the log does not call the
    // camera unavailable, whether or not the render succeeds.
    run("view render;");
    EXPECT_EQ(logText().find("not available"), std::string::npos) << logText();
}

// The active view (what "render" renders) and the current view (what the
// commands edit) are set apart; removing views hands both back to the default.
TEST_F(SceneScripts, ActiveViewsAreSetSelectedAndRemoved)
{
    Scene* s = scene();
    ASSERT_NE(s, nullptr);
    RenderView* def = s->defaultView();
    EXPECT_EQ(s->activeView(), def);
    // The first selection makes "a" the current view and "setActive" without a name makes it the
    // active one too. Selecting "b" then moves the current view alone, which leaves the two apart.
    ASSERT_EQ(run("view select, \"a\"; view setActive; view select, \"b\";"), 0) << logText();
    RenderView* a = s->findOrCreateView("a", false);
    RenderView* b = s->findOrCreateView("b", false);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(s->activeView(), a);
    EXPECT_EQ(s->currentView(), b);
    ASSERT_EQ(run("view selectActive;"), 0) << logText();
    EXPECT_EQ(s->currentView(), a);
    // A new name is created and made active; the current view stays.
    ASSERT_EQ(run("view setActive, \"c\";"), 0) << logText();
    RenderView* c = s->findOrCreateView("c", false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->activeView(), c);
    EXPECT_EQ(s->currentView(), a);
    ASSERT_EQ(run("view selectActive, \"d\";"), 0) << logText();
    RenderView* d = s->findOrCreateView("d", false);
    ASSERT_NE(d, nullptr);
    // With a name, "selectActive" makes the view both active and current, where "setActive" with a
    // name leaves the current one alone.
    EXPECT_EQ(s->activeView(), d);
    EXPECT_EQ(s->currentView(), d);
    // Removing the active view makes the default one active.
    ASSERT_EQ(run("view remove, \"d\";"), 0) << logText();
    EXPECT_EQ(s->activeView(), def);
    EXPECT_EQ(s->currentView(), def);
    // Before the removal "b" is active and "c" current, so neither is the default view and both
    // pointers have to be moved before their views go.
    ASSERT_EQ(run("view setActive, \"b\"; view select, \"c\"; view removeAll;"), 0) << logText();
    EXPECT_EQ(s->viewCount(), 1);
    EXPECT_EQ(s->defaultView(), def);
    EXPECT_EQ(s->activeView(), def);
    EXPECT_EQ(s->currentView(), def);
    log.lines.clear();
    // Removing a view that does not exist is a warning and not a failure: the script goes on to
    // the next statement and ends with 0.
    ASSERT_EQ(run("view remove, \"a\"; view selectActive;"), 0);
    EXPECT_NE(logText().find("**! There is no 'a' view"), std::string::npos) << logText();
    EXPECT_EQ(s->currentView(), def);
    ASSERT_EQ(run("bitmap bm, floatRgb, (2,2);"), 0);
    expectFailure("view setActive, bm;", "Stringable required");
    EXPECT_EQ(s->activeView(), def);
    expectFailure("view selectActive, 1, 2;", "Unexpected character");
}

// "render" renders the active view, not the one being edited; "view
// render" the edited one.
TEST_F(SceneScripts, RenderTakesTheActiveView)
{
    // The first camera gives the default view 8 by 8 pixels. "p" is new, starts from that camera
    // and becomes the active view, while the default view stays the current one. The second camera
    // therefore changes the default view to 16 by 16 and leaves "p" at 8 by 8.
    ASSERT_EQ(run("camera perspective, (8, 8), 10, (0,0,-5)@<>; view setActive, \"p\";"
                  "camera perspective, (16, 16), 10, (0,0,-5)@<>;"),
              0)
        << logText();
    log.lines.clear();
    ASSERT_EQ(run("render;"), 0) << logText();
    EXPECT_NE(logText().find("(8x8)"), std::string::npos) << logText();
    log.lines.clear();
    ASSERT_EQ(run("view render;"), 0) << logText();
    EXPECT_NE(logText().find("(16x16)"), std::string::npos) << logText();
}

TEST_F(SceneScripts, ViewToneMapperAndCameraFilterAreHeldAndCleared)
{
    ASSERT_EQ(run("shaderNode tm, toneMap, gamma, 2.2; view toneMapping, tm;"), 0) << logText();
    RenderView* v = view();
    EXPECT_FALSE(v->previewToneMapper.empty());
    ASSERT_EQ(run("view toneMapping;"), 0);
    EXPECT_TRUE(v->previewToneMapper.empty());
    ASSERT_EQ(run("metaTexture f; view camFilter, f;"), 0) << logText();
    // The view refers to the very node that the symbol holds, so later changes to f reach the
    // camera too.
    EXPECT_EQ(v->cameraSettings.cameraFilter.targetObject(), node<MStandardTexture>("f"));
    ASSERT_EQ(run("view camFilter;"), 0) << logText();
    EXPECT_TRUE(v->cameraSettings.cameraFilter.empty());
}

// The threads of this process.
size_t processThreads()
{
    // Linux lists one directory for each thread under /proc/self/task; the entries that start with
    // a dot are skipped. If the directory cannot be opened the count is 0.
    size_t n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}

// Waits (on the count itself) until the process is back to `n` threads:
// a worker is gone only once its thread has exited.
bool threadsBackTo(size_t n)
{
    // The number of rounds is bounded, so a worker that does not end makes the test fail and does
    // not hang it. The threads are counted once more after the loop, and that count decides. Fewer
    // threads than before also pass.
    for (int i = 0; i < 2000000 && processThreads() > n; ++i) std::this_thread::yield();
    return processThreads() <= n;
}

// A headless view previews into its own buffers: every form runs, the
// settings are kept, and the forms that start the previewer start it.
TEST_F(SceneScripts, PreviewFormsRunHeadless)
{
    Scene* s = scene();
    RenderView* v = view();
    ASSERT_TRUE(s && v);
    ASSERT_EQ(run("pv setAutoRestart, 1; pv setAnimMode, 1; pv setDelay, 0.25; pv raytrace, 2, 8;"
                  "pv setWeight, 3; pv pause; pv pauseSignal; pv waitLevel, 3; pv waitLevel, 3, 0.2;"
                  "pv iterativeWaitLevel, 2, 0.2; pv restart; pv stop;"),
              0)
        << logText();
    // Two bits are set: 0x1 by setAutoRestart and 0x8 by setAnimMode. Switching the automatic
    // restart off further down leaves 0x8 alone. The delay is given in seconds and kept in
    // milliseconds: 0.25 becomes 250.
    EXPECT_EQ(s->previewFlags, 0x9u);
    EXPECT_EQ(s->previewDelayMs, 250u);
    EXPECT_EQ(v->previewMode.kind, 1);
    EXPECT_EQ(v->previewMode.flags, 2);
    EXPECT_EQ(v->previewMode.maxPixelSize, 8);
    EXPECT_FLOAT_EQ(v->previewMode.weight, 3.0f);
    ASSERT_EQ(run("pv setAutoRestart, 0; pv raycast;"), 0);
    EXPECT_EQ(s->previewFlags, 0x8u);
    EXPECT_EQ(v->previewMode.kind, 3);
    EXPECT_EQ(v->previewMode.flags, 1);  // raycast's default flags
    ASSERT_EQ(run("pv rasterize; pv none; pv setWeight, 5;"), 0);
    EXPECT_EQ(v->previewMode.kind, 0);
    EXPECT_FLOAT_EQ(v->previewMode.weight, 3.0f);  // no mode: the weight stays
    ASSERT_EQ(run("pv setDelay, -1;"), 0);
    // A negative delay is taken as 0; as an unsigned number it would otherwise become a very long
    // wait.
    EXPECT_EQ(s->previewDelayMs, 0u);

    log.lines.clear();
    ASSERT_EQ(run("pv on;"), 0);
    // "on" sets the automatic restart bit again and chooses the ray tracing mode, kind 1, although
    // no mode was set before it.
    EXPECT_EQ(s->previewFlags & 0x1u, 0x1u);
    EXPECT_EQ(v->previewMode.kind, 1);
    ASSERT_EQ(run("pv stop;"), 0);
    // Counted right after "pv stop", so that no preview worker is part of the number the later
    // checks have to come back to.
    const size_t before = processThreads();
    ASSERT_EQ(run("camera perspective, (64, 48), 50, (0, 0, -5)@<>; pv raytrace; pv waitLevel, 5;"), 0)
        << logText();
    ASSERT_TRUE(v->pvMode);
    EXPECT_EQ(v->pvMode->level(), 5);
    // A command parks the workers first and keeps the change for the restart.
    ASSERT_EQ(run("pv start; camera perspective, (48, 32), 40, (0, 0, -5)@<>;"), 0) << logText();
    // The previewer reads 1 while it is started with its workers parked, and 0 after "pv stop".
    // The bit 0x4 records the camera change that the workers have yet to take up.
    EXPECT_EQ(s->previewer()->state(), 1);
    EXPECT_EQ(s->previewer()->dirtyBits() & 0x4u, 0x4u);
    ASSERT_EQ(run("pv restart; pv waitLevel, 5;"), 0) << logText();
    EXPECT_EQ(v->pvMode->level(), 5);
    ASSERT_NE(v->displayBuffer(), nullptr);
    // The width from the camera statement given while the preview was running, not the 64 it had
    // started with.
    EXPECT_EQ(v->cameraSettings.currentWidth, 48);
    ASSERT_EQ(run("pv stop;"), 0);
    EXPECT_EQ(s->previewer()->state(), 0);
    EXPECT_TRUE(threadsBackTo(before)) << processThreads() << " threads, " << before << " before";

    ASSERT_EQ(run("pv start; pv render; pv stop; pv flayer, 1, 2, 3;"), 0);
    EXPECT_TRUE(threadsBackTo(before));
    const std::string text = logText();
    EXPECT_EQ(text.find("**! Failed to create previewer thread"), std::string::npos) << text;
    // "flayer" needs a window, which a headless view does not have, so it warns and the script
    // still ends with 0.
    EXPECT_NE(text.find("**! View has no frame. Cannot start flayer."), std::string::npos) << text;

    // The other modes reach level 3; a level above it, without a time
    // limit, is refused at once instead of waiting for ever.
    for (const char* mode : {"rasterize", "raycast"}) {
        log.lines.clear();
        ASSERT_EQ(run((std::string("pv ") + mode + "; pv waitLevel, 3; pv waitLevel, 5; pv stop;").c_str()), 0)
            << logText();
        ASSERT_TRUE(v->pvMode);
        EXPECT_EQ(v->pvMode->level(), 3) << mode << "\n" << logText();
        EXPECT_NE(logText().find(std::string("**! Preview mode '") + mode + "' never reaches level 5"),
                  std::string::npos)
            << logText();
    }
    // With a time limit the wait ends at the level or the limit, whichever
    // comes first: rasterizing never reaches level 5, so the limit ends it on
    // the instance's clock; ray tracing reaches level 1 at once, and the wait
    // returns there, not after its hour.
    ASSERT_NE(s->instance(), nullptr);
    uint32_t start = s->instance()->clockMs();
    ASSERT_EQ(run("pv rasterize; pv waitLevel, 5, 0.3; pv stop;"), 0) << logText();
    // The difference of two unsigned 32-bit times is right even when the clock passes its end
    // between the two readings.
    EXPECT_GE(s->instance()->clockMs() - start, 300u);
    start = s->instance()->clockMs();
    ASSERT_EQ(run("pv raytrace; pv waitLevel, 1, 3600;"), 0) << logText();
    EXPECT_GE(v->pvMode->level(), 1);
    // The limit of 3600 seconds is 3600000 milliseconds. Staying below it shows that reaching the
    // level ended the wait.
    EXPECT_LT(s->instance()->clockMs() - start, 3600000u);
    ASSERT_EQ(run("pv stop;"), 0);
    EXPECT_TRUE(threadsBackTo(before));
}

// A reset (and "threads", which resets the scene) ends the preview's workers
// and a render on a previewer thread before the scenes they read go.
TEST_F(SceneScripts, ResetEndsThePreviewAndBackgroundRenders)
{
    // Taken before the first preview starts, and used for both endings: the second round has to
    // come back to the same number after the first has reset the scene.
    const size_t before = processThreads();
    for (const char* ending : {"reset;", "threads 2;"}) {
        SCOPED_TRACE(ending);
        ASSERT_EQ(run((std::string("camera perspective, (64, 48), 50, (0, 0, -5)@<>; pv raytrace; pv render; ") +
                       ending)
                          .c_str()),
                  0)
            << logText();
        EXPECT_TRUE(threadsBackTo(before));
    }
}

TEST_F(SceneScripts, CameraAndViewErrors)
{
    // d is 4 by 3 and p is 3 by 4. Both have 12 pixels, so castMaps has to compare widths and
    // heights and not the number of pixels. dn is a shader node, but neither a tone mapper nor a
    // meta texture.
    ASSERT_EQ(run("vector v = (1,1,1); bitmap d, floatRgb, (4, 3); bitmap p, floatRgb, (3, 4);"
                  "bitmap w, floatGray, (4, 4); shaderNode dn, dummy;"),
              0)
        << logText();
    const struct {
        const char* script;
        const char* message;
    } rows[] = {
        {"camera perspective, (800, 600, 1), 200, (0,0,0)@<>;", "Vector of length 2 required"},
        {"camera shift, (1, 2);", "Vector of length 3 required"},
        {"camera zoom, 2;", "Unknown enum string"},
        {"view enlarge;", "Unknown enum string"},
        {"camera mesh, v, \"uv\", (10, 10), (0,0,0)@<>;", "Mesh required"},
        {"camera lens2, (10, 10), 200, 1, 1, (0,0,0)@<>, v;", "Bitmap required"},
        {"camera castMaps, (0,0,0)@<>, d, p;", "Position,direction and weight maps size must match"},
        {"camera castMaps, (0,0,0)@<>, d, d, w;", "Position,direction and weight maps size must match"},
        {"view toneMapping, v;", "Tonemapper required"},
        {"view toneMapping, dn;", "Tonemapper required"},
        {"view camFilter, v;", "MetaTexture required"},
        {"view camFilter, dn;", "MetaTexture required"},
        {"pv stop, 1;", "Unexpected character"},
        {"pv flyer;", "Unknown enum string"},
        {"view save, \"/nonexistent-dir/x.png\";", "Failed to save rendered image"},
        {"view postProcess, filter, {1, 2};", "Bad filter mask size"},
    };
    for (const auto& r : rows) expectFailure(r.script, r.message);
}

TEST_F(SceneScripts, DescribingChangesNothing)
{
    // The camera is given values other than the defaults of its forms, so a "help" that carried
    // out what it describes would show in the checks below.
    ASSERT_EQ(run("camera perspective, (800, 600), 200, (0,0,-5)@<>;"), 0);
    log.lines.clear();
    ASSERT_EQ(run("help pv; help camera; help view; help lightAdd; help light; help texture; help mapping; help blend;"
                  "help metaTexture; help metaTextureSet;"), 0)
        << logText();
    const std::string text = logText();
    for (const char* form : {"perspective", "castMaps", "selectActive", "phySky", "rectangleSpotTexturedDS",
                             "lodBitmap", "triangleUvMap", "superficial", "fishEyeDirection", "wraping"})
        EXPECT_NE(text.find(form), std::string::npos) << form;
    MetaCamera& c = view()->cameraSettings;
    EXPECT_EQ(c.currentWidth, 800);
    EXPECT_FLOAT_EQ(c.focal, 200.0f);
    expectVec(c.eye, 0, 0, -5);
    EXPECT_TRUE(lights().empty());
    // The declaring commands take a symbol's name as their first argument. Describing them must
    // not bind that placeholder in the group's table.
    EXPECT_EQ(parser->groupSymbolTable()->find("name"), nullptr);
}

// The show forms of "bitmapOp" report what they showed; without a window
// they draw nothing and the script goes on.
TEST_F(SceneScripts, BitmapShowFormsReportTheirRanges)
{
    log.lines.clear();
    ASSERT_EQ(run("bitmap z, floatGray, (2, 2);"
                  "bitmapOp z, plot, (0, 0), (1, 1, 1); bitmapOp z, plot, (1, 0), (2, 2, 2);"
                  "bitmapOp z, plot, (0, 1), (3, 3, 3); bitmapOp z, plot, (1, 1), (4, 4, 4);"
                  "bitmapOp z, showZ; bitmapOp z, show; bitmapOp z, showAlpha, 7; bitmapOp z, showHit, 2;"
                  "bitmap n, floatRgb, (1, 1); bitmapOp n, plot, (0, 0), (0, 0, -1); bitmapOp n, showDirections;"
                  "bitmap p, floatRgb, (1, 1); bitmapOp p, plot, (0, 0), (0.5, 0.5, 1); bitmapOp p, showDirections;"),
              0)
        << logText();
    const std::string text = logText();
    // The four pixels hold 1, 2, 3 and 4, so the nearest is 1, the farthest 4 and the average 10 /
    // 4 = 2.5.
    EXPECT_NE(text.find("--- Z preview near=1 avg=2.5 far=4\n"), std::string::npos) << text;
    // The map with (0, 0, -1) has a negative component and counts as plain directions. The one
    // with (0.5, 0.5, 1) counts as packed into 0 to 1: twice the value less 1 gives the unit
    // vector (0, 0, 1).
    EXPECT_NE(text.find("  * Directions map format = unpacked\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  * Directions map format = packed\n"), std::string::npos) << text;
}

}  // namespace

// ---------------------------------------------------------------- low-level objects

// A "lowLevel" node stands for the group's texture or blend of its name; a
// name the group does not hold, or a group that let its objects go, gives the
// fallback.
TEST_F(SceneScripts, LowLevelNodeIsTheGroupsObject)
{
    ASSERT_EQ(run("texture lt, color, (0.25, 0.5, 0.75); shaderNode low, lowLevel, lt;"
                  "texture viaNode, fromShader, low;"
                  "blend lb, total; shaderNode lowB, lowLevel, lb; blend viaBlend, fromShader, lowB;"
                  "shaderNode none, lowLevel, nothing; texture viaNone, fromShader, none;"),
              0)
        << logText();
    ASSERT_NE(object("lt"), nullptr);
    // The symbols hold the same object, so the node hands out the group's texture itself and puts
    // no wrapper around it.
    EXPECT_EQ(object("viaNode"), object("lt"));
    ASSERT_NE(object("lb"), nullptr);
    EXPECT_EQ(object("viaBlend"), object("lb"));
    EXPECT_NE(dynamic_cast<TextureError*>(static_cast<Texture*>(object("viaNone"))), nullptr);
    EXPECT_NE(group->findSymbol("lt"), nullptr);

    group->clear();
    EXPECT_EQ(group->findSymbol("lt"), nullptr);
    // The fallback is built by hand here, outside the parser, so the test supplies the memory
    // pool. The pool is declared before the context that points to it and so outlives it.
    MultiAllocator<char> pool(4096, 64);
    ShaderBuildContext ctx(0, &pool, ShaderBuildSettings{});
    // The node is still bound to its symbol after the clear. Built now, it has to give the
    // fallback and not a pointer to the texture that went with the group.
    EXPECT_NE(dynamic_cast<TextureError*>(node<MShaderNode>("low")->buildTexture(ctx)), nullptr);
    // Objects declared after the clear are found again.
    ASSERT_EQ(run("texture lt, color, (1, 0, 0); texture again, fromShader, low;"), 0) << logText();
    // The same node finds the new texture, so the name is looked up when the node is built and not
    // once when it is declared.
    EXPECT_EQ(object("again"), object("lt"));
}
