// The render commands through an engine instance: "render" writes the
// frame of the scene's default group and reports a user break as one,
// "pause" waits, refuses waits it cannot make and never waits for a break
// that cannot come, "tds" warns that it imports nothing, "z2" refuses a
// group fed by an object source.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cameras/metacamera.h"
#include "commands/commandtable.h"
#include "engine/rendersettings.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/shapes/quadrics.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/objectholder.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/engine/script/script_test_support.h"

namespace {

class RenderCommands : public InstanceScriptFilesTest {
protected:
    bool hasLine(const std::string& line) const
    {
        for (const std::string& l : log.lines)
            if (l == line) return true;
        return false;
    }
    Scene& scene() { return *static_cast<Scene*>(zi->scene()); }
    // A unit sphere 5 units in front of the default camera, in the group the
    // parser works in.
    void addSphere()
    {
        ObjectHolder* g = parser->currentObjectHolder();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g, scene().defaultObjectGroup());
        sh_sphere* s = newSphere(g->shapePool());
        ASSERT_NE(s, nullptr);
        s->set(Vec3f{0, 0, 5}, 1.0f);
        ASSERT_NE(g->addObject(s, &surface, nullptr), nullptr);
    }

    t_color colour{Rgba{1, 0.5f, 0.25f, 1}};
    SurfaceColored surface{&colour};
};

TEST_F(RenderCommands, RenderWritesTheFrameOfTheDefaultGroup)
{
    addSphere();
    const std::string file = dir + "/frame.png";
    ASSERT_EQ(run("sett outputTo, \"" + file + "\"; render;"), 0) << log.all();
    EXPECT_TRUE(logHas("*** Frame rendering done.")) << log.all();
    EXPECT_FALSE(logHas("No objects in scene")) << log.all();
    EXPECT_EQ(access(file.c_str(), R_OK), 0) << log.all();
    BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
    ASSERT_NE(b, nullptr);
    const rgb centre = b->getPixelRGB(320, 200);
    EXPECT_EQ(centre.r, 1.0f);
    EXPECT_EQ(centre.g, 0.5f);
    EXPECT_EQ(b->getPixelRGB(10, 10).r, 0.0f);
}

// A previous-version block names the output and its JPEG quality; the
// current render writes it.
TEST_F(RenderCommands, PreviousVersionOutputSettingsWriteTheFrame)
{
    addSphere();
    const std::string file = dir + "/z.jpg";
    ASSERT_EQ(run("z2 {\noutputto \"" + file + "\"\noutputformat jpg 90\n}\nrender;"), 0) << log.all();
    ASSERT_EQ(access(file.c_str(), R_OK), 0) << log.all();
    const std::string command = "identify -format %Q '" + file + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr) << "identify is missing (package imagemagick)";
    char text[64] = {0};
    const size_t got = fread(text, 1, sizeof text - 1, out);
    ASSERT_EQ(pclose(out), 0) << "identify is missing (package imagemagick)";
    EXPECT_EQ(std::string(text, got), "90");
}

// A previous-version camera: "picture" sets the view's camera; a type
// without conversion says so and leaves the default camera, which the
// render takes at the view's default size.
TEST_F(RenderCommands, PreviousVersionCameras)
{
    addSphere();
    ASSERT_EQ(run("z2 { camera picture 64 48 40 (0,0,0) axes((1,0,0),(0,1,0),(0,0,1)) }"), 0) << log.all();
    EXPECT_EQ(scene().defaultView()->cameraSettings.focal, 40.0f);
    log.lines.clear();
    // The render fails, and with it the statement: the script ends as failed.
    EXPECT_EQ(run("z2 {\ncamera stereo 1 2 3\n}\nrender;"), 1) << log.all();
    EXPECT_TRUE(logHas("**! Camera type not supported")) << log.all();
    EXPECT_EQ(scene().defaultView()->cameraSettings.cameraType, int32_t(CAMERA_PICTURE));
    // The unsupported type left no image size: the render refuses the view.
    EXPECT_FALSE(logHas("*** Frame rendering done.")) << log.all();
    EXPECT_TRUE(logHas("!!! The view has no image size")) << log.all();
    EXPECT_TRUE(logHas("!!! Rendering failed")) << log.all();
}

TEST_F(RenderCommands, OnlyAUserBreakIsAnInterruption)
{
    addSphere();
    // A sampler route that is not built fails the frame: a failure, not a break.
    ASSERT_EQ(run("sett imageSampler, rotUniform, 2; render; echo \"after\";"), 0) << log.all();
    EXPECT_FALSE(logHas("nterrupted by user")) << log.all();
    EXPECT_TRUE(hasLine("after")) << log.all();

    // A break during the sampling pass (a large frame on one thread lasts
    // many polls) stops the frame and the script.
    log.lines.clear();
    scene().defaultView()->setSize(1600, 1600);
    log.interruptAfter = 1;   // the statement loop polls once after "sett"; the sampler next
    log.polls = 0;
    EXPECT_NE(run("sett imageSampler, none; render; echo \"after\";"), 0);
    EXPECT_TRUE(logHas("**! Rendering interrupted.")) << log.all();
    // The break is the script's, said once: no error record of the statement.
    EXPECT_TRUE(logHas("!!! Script parsing interrupted by user.")) << log.all();
    EXPECT_FALSE(logHas("Interrupted by user")) << log.all();
    EXPECT_FALSE(hasLine("after")) << log.all();
}

TEST_F(RenderCommands, PauseWaitsAndRefusesWhatItCannotWait)
{
    // No window and a log no break can reach: a wait for a break ends at once
    // (a wait that never ended would hang the test here).
    ASSERT_EQ(run("pause; pause 0;"), 0) << log.all();

    const auto t1 = std::chrono::steady_clock::now();
    ASSERT_EQ(run("pause 0.05;"), 0) << log.all();
    EXPECT_GE(std::chrono::steady_clock::now() - t1, std::chrono::milliseconds(50));
    EXPECT_TRUE(logHas("*** Continuing after pause ...")) << log.all();

    const std::pair<const char*, const char*> bad[] = {
        {"pause 1e10;", "Bad argument"},
        {"pause -3e6;", "Bad argument"},
        {"pause 0/0;", "Number that is not finite (NaN or infinite) in the arguments of 'pause'"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.first);
        log.lines.clear();
        EXPECT_NE(run(b.first), 0);
        EXPECT_TRUE(logHas(b.second)) << log.all();
    }

    log.lines.clear();
    log.interruptAfter = 0;
    log.polls = 0;
    EXPECT_NE(run("pause 30;"), 0);
    EXPECT_TRUE(logHas("Pause interrupted")) << log.all();
}

TEST_F(RenderCommands, TdsWarnsAndZ2Refuses)
{
    ASSERT_EQ(run("tds sceneLoad, \"scene.3ds\";"), 0) << log.all();
    EXPECT_TRUE(logHas("**! tds sceneLoad imports nothing")) << log.all();

    // A group fed by an object source takes no previous-version block.
    auto* source = new ObjectHolderSource();
    source->retain();
    scene().defaultObjectGroup()->setObjectSource(source);
    log.lines.clear();
    EXPECT_NE(run("z2 { anything };"), 0);
    EXPECT_TRUE(logHas("Group is attached to object set")) << log.all();
    scene().defaultObjectGroup()->setObjectSource(nullptr);
    source->release();
}

TEST_F(RenderCommands, ResetMovesTheParserToTheNewDefaultGroup)
{
    ObjectHolder* before = parser->currentObjectHolder();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(run("reset;"), 0) << log.all();
    EXPECT_EQ(parser->currentObjectHolder(), scene().defaultObjectGroup());
}

}  // namespace

// ---------------------------------------------------------------- low-level objects and images

namespace {

// A square filling a parallel view, shown by its surface as its texture's
// colour (no lights needed).
const char* const kShownSquare =
    "camera parallel, (16, 12), 4, (0, 0, -5)@<>;\n"
    "sett renderInfo, \"\";\n"
    "blend solid, default;\n";
const char* const kSquare = "objectAdd rectangle, (-4, -4, 0), (8, 0, 0), (0, 8, 0), s, solid;\nrender;\n";

std::vector<rgb> framePixels(Scene& scene)
{
    std::vector<rgb> out;
    RenderView* v = scene.currentView() ? scene.currentView() : scene.defaultView();
    BitmapFloatRGB* b = v ? v->displayBuffer() : nullptr;
    if (!b || b->width() != 16 || b->height() != 12) return out;
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 16; ++x) out.push_back(b->getPixelRGB(x, y));
    return out;
}

void expectSameFrame(const std::vector<rgb>& a, const std::vector<rgb>& b)
{
    ASSERT_EQ(a.size(), 16u * 12u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].r, b[i].r) << i;
        EXPECT_EQ(a[i].g, b[i].g) << i;
        EXPECT_EQ(a[i].b, b[i].b) << i;
    }
}

size_t distinctColours(const std::vector<rgb>& v)
{
    std::set<std::tuple<float, float, float>> seen;
    for (const rgb& c : v) seen.insert({c.r, c.g, c.b});
    return seen.size();
}

}  // namespace

// Built through a "lowLevel" node, as a texture or as a surface, the group's
// object renders the square as the object itself does.
TEST_F(RenderCommands, LowLevelNodeRendersTheGroupsObject)
{
    ObjectHolder* g = parser->currentObjectHolder();
    ASSERT_NE(g, nullptr);
    const std::string common = std::string(kShownSquare) + "texture lt, color, (0.25, 0.5, 0.75);\n";
    ASSERT_EQ(run(common + "surface s, color, lt;\n" + kSquare), 0) << log.all();
    const std::vector<rgb> want = framePixels(scene());
    ASSERT_EQ(want.size(), 16u * 12u) << log.all();
    EXPECT_FLOAT_EQ(want[100].g, 0.5f);
    EXPECT_FLOAT_EQ(want[100].b, 0.75f);

    const char* const variants[] = {
        "shaderNode low, lowLevel, lt; texture viaNode, fromShader, low; surface s, color, viaNode;\n",
        "surface ls, color, lt; shaderNode low, lowLevel, ls; surface s, fromShader, low;\n",
    };
    for (const char* v : variants) {
        SCOPED_TRACE(v);
        g->clear();
        ASSERT_EQ(run(common + v + kSquare), 0) << log.all();
        expectSameFrame(framePixels(scene()), want);
    }
}

// A standard texture's image named by its file renders as the same file
// loaded as a bitmap object; a file that cannot be loaded is reported.
TEST_F(RenderCommands, MetaTextureImageByFileNameRendersAsTheBitmap)
{
    ObjectHolder* g = parser->currentObjectHolder();
    ASSERT_NE(g, nullptr);
    const std::string file = dir + "/t.bmp";
    const std::string make = "convert -size 4x3 xc:white -fill '#ff0000' -draw 'point 0,0' -fill '#00ff80' -draw "
                             "'point 3,2' -fill '#204060' -draw 'point 1,1' -fill '#c0a010' -draw 'point 2,0' BMP3:" +
                             file + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const std::string common =
        std::string(kShownSquare) +
        "metaTexture m; metaTextureSet m, mapping, rect, (0.5, 0, 0), (0, 0.5, 0), (-2, -1.5, 0);\n";
    const std::string square = std::string("texture mt, fromShader, m; surface s, color, mt;\n") + kSquare;
    ASSERT_EQ(run(common + "bitmap b, load, \"" + file + "\"; metaTextureSet m, bitmap, b;\n" + square), 0)
        << log.all();
    const std::vector<rgb> want = framePixels(scene());
    ASSERT_EQ(want.size(), 16u * 12u) << log.all();
    EXPECT_GE(distinctColours(want), 4u);

    g->clear();
    ASSERT_EQ(run(common + "metaTextureSet m, bitmapFilename, \"" + file + "\";\n" + square), 0) << log.all();
    expectSameFrame(framePixels(scene()), want);
    EXPECT_FALSE(logHas("Unable to load bitmap")) << log.all();

    g->clear();
    const std::string missing = dir + "/none.bmp";
    ASSERT_EQ(run(common + "metaTextureSet m, bitmapFilename, \"" + missing + "\";\n" + square), 0) << log.all();
    EXPECT_TRUE(hasLine("!!! Unable to load bitmap '" + missing + "': No such file or directory")) << log.all();
    EXPECT_EQ(framePixels(scene()).size(), 16u * 12u);  // the frame still renders
}

// Depth of field: a small white sphere at depth 10 seen through a lens of
// radius 0.25 focused at 2.5 spreads into a disc of radius 0.25 x 100 x
// (1 / 2.5 - 1 / 10) = 7.5 pixels under a sampler that samples the lens (the
// disc adds R^2 / 4 to the picture's second moment across the rows). A
// sampler that takes no lens samples says so once.
TEST_F(RenderCommands, DepthOfFieldBlursAsTheLensFormulaSays)
{
    const auto spreadX = [&](const std::string& camera, const std::string& sampler) {
        log.lines.clear();
        EXPECT_EQ(run("texture w, color, (1, 1, 1); surface s, shaded, w; blend solid, default;"
                      "objectAdd sphere, (-2.5, 0, 10), 0.2, s, solid; lightAdd ambient, (1, 1, 1);" +
                      sampler + camera + "sett renderInfo, ''; sett outputTo, \"" + dir + "/f.png\"; render;"),
                  0)
            << logText();
        BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
        EXPECT_NE(b, nullptr);
        double w = 0, sx = 0, sxx = 0;
        for (int y = 0; b && y < b->height(); ++y)
            for (int x = 0; x < b->width(); ++x) {
                const double v = b->getPixelRGB(x, y).g;
                w += v, sx += v * x, sxx += v * x * x;
            }
        const double mean = w > 0 ? sx / w : 0;
        return w > 0 ? sxx / w - mean * mean : 0.0;
    };
    const std::string sampler = "sett imageSampler, totalRandom, 64;";
    const double sharp = spreadX("camera perspective, (96, -48), 100, (0, 0, 0)@<0, 0, 0>;", sampler);
    const double blurred = spreadX("camera lens1, (96, -48), 100, 2.5, 0.25, (0, 0, 0)@<0, 0, 0>;", sampler);
    EXPECT_EQ(logText().find("takes no lens samples"), std::string::npos) << logText();
    EXPECT_NEAR(2.0 * std::sqrt(blurred - sharp), 7.5, 0.4) << sharp << " " << blurred;
    stopInstance();
    ASSERT_NO_FATAL_FAILURE(startInstance());
    spreadX("camera lens1, (96, -48), 100, 2.5, 0.25, (0, 0, 0)@<0, 0, 0>;", "");
    size_t lines = 0;
    for (const std::string& l : log.lines)
        lines += l.rfind("**! The image sampler takes no lens samples", 0) == 0 && l.find("totalRandom") != std::string::npos;
    EXPECT_EQ(lines, 1u) << logText();
}

// Fibres lit by a point light at the camera look as they do with the
// object's shadows off, but where one fibre stands in front of another: a
// fibre never shadows itself.
TEST_F(RenderCommands, FibresAreNotInTheirOwnShadow)
{
    std::vector<std::vector<float>> img;
    for (int k = 0; k < 2; ++k) {
        stopInstance();
        ASSERT_NO_FATAL_FAILURE(startInstance());
        const std::string d = dir;
        EXPECT_EQ(run(k == 0 ? std::string("fiberPack hair; fiberPackOp hair, bBoxSize, 1; fiberPackOp hair, addFiber, (0.2, 0.5), 0.15, 0.1, (0.2, 0.5), 0.05, 0.9; fiberPackOp hair, addFiber, (0.5, 0.5), 0.1, 0.0, (0.8, 0.5), 0.1, 1.0; fiberPackOp hair, addFiber, (0.8, 0.3), 0.05, 0.0, (0.6, 0.3), 0.15, 1.0; texture col, color, (0.9, 0.6, 0.3); surface s, shaded, col; blend solid, default; shape f, fibers, hair, (-1,0,-1), (1,0,-1), (1,0,1), (-1,0,1), (-1,1,-1), (1,1,-1), (1,1,1), (-1,1,1); shapeAdd f, s, solid; lightAdd point, (0, 0.5, -4), (3, 3, 3); lightAdd ambient, (0.15, 0.15, 0.15); camera perspective, (320, -240), 300, (0, 0.5, -4)@<0, 0, 0>; sett renderInfo, ''; sett outputTo, \"" + d + "/lit.png\"; render; ") : std::string("fiberPack hair; fiberPackOp hair, bBoxSize, 1; fiberPackOp hair, addFiber, (0.2, 0.5), 0.15, 0.1, (0.2, 0.5), 0.05, 0.9; fiberPackOp hair, addFiber, (0.5, 0.5), 0.1, 0.0, (0.8, 0.5), 0.1, 1.0; fiberPackOp hair, addFiber, (0.8, 0.3), 0.05, 0.0, (0.6, 0.3), 0.15, 1.0; texture col, color, (0.9, 0.6, 0.3); surface s, shaded, col; blend solid, none; shape f, fibers, hair, (-1,0,-1), (1,0,-1), (1,0,1), (-1,0,1), (-1,1,-1), (1,1,-1), (1,1,1), (-1,1,1); shapeAdd f, s, solid; lightAdd point, (0, 0.5, -4), (3, 3, 3); lightAdd ambient, (0.15, 0.15, 0.15); camera perspective, (320, -240), 300, (0, 0.5, -4)@<0, 0, 0>; sett renderInfo, ''; sett outputTo, \"" + d + "/n.png\"; render; ")), 0) << logText();
        BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
        std::vector<float> v;
        for (int y = 0; y < b->height(); ++y) for (int x = 0; x < b->width(); ++x) v.push_back(b->getPixelRGB(x, y).r);
        img.push_back(v);
    }
    double sl = 0, sn = 0; int n = 0, same = 0;
    for (size_t i = 0; i < img[0].size(); ++i) if (img[1][i] > 0.2f) { sl += img[0][i]; sn += img[1][i]; ++n; same += std::fabs(img[0][i] - img[1][i]) < 0.01f; }
    ASSERT_GT(n, 1000);
    EXPECT_GT(same, n * 97 / 100) << same << " of " << n;
    EXPECT_NEAR(sl / n, sn / n, 0.02 * sn / n);
}
