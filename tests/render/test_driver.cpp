// The render driver on a headless instance: the order and words of a
// frame's messages, the codes of the sampling routes, saving, the passes a
// set of initialisation flags runs, view windows and the random-stream offset.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cameras/camera.h"
#include "core/samplechannels.h"
#include "engine/rendersettings.h"
#include "engine/sceneinterfaces.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "gui/pxframe.h"
#include "image/bitmap_templates.h"
#include "image/imageio.h"
#include "image/multibuffers.h"
#include "render/imagesampler.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/capturestream.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/render/renderscenetest.h"
#include "tests/toolcheck.h"
#include "tests/testutil.h"

namespace {

// What the fake sampler answers; one record for the whole program.
struct FakeRoute {
    // Starts true so that an ordinary frame succeeds. The passes return this value, but finish()
    // does not depend on it.
    bool ok = true;
    // Names in call order, so a test can check both which route ran and that nothing else did.
    std::vector<std::string> calls;
} route;

// The bool overrides go through pass(), which notes a name and answers route.ok; no pixels are
// written. The record sits in the global route because the driver creates the sampler through
// makeFake and the tests never hold a pointer to it.
class FakeSampler : public ImageSampler {
public:
    bool pass(const char* name)
    {
        route.calls.push_back(name);
        return route.ok;
    }
    bool antialiasPass() override { return pass("aa"); }
    bool undersampledAntialiasPass(int32_t) override { return pass("aa-under"); }
    bool subframePasses(void*, int32_t) override { return pass("subframe"); }
    bool multiPass(void*, int32_t) override { return pass("multi"); }
    bool oversamplePass() override { return pass("over"); }
    bool undersampledOversamplePass(int32_t) override { return pass("over-under"); }
    bool refineEdges() override { return pass("edges"); }
    bool resolve() override { return pass("resolve"); }
    void finish() override { route.calls.push_back("finish"); }
};

// Its address goes to startInstance as the sampler factory. The object is handed over as a raw
// pointer and is not deleted here.
ImageSampler* makeFake(RenderView&) { return new FakeSampler(); }

// Fixture for the driver tests: a fresh instance with the fake sampler and a scratch folder for
// each test. Tests change settings(), render, then compare lines() and route.calls with what they
// expect.
class Driver : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        // The record is global and outlives a test, so it is reset before anything can render.
        route = FakeRoute();
        // A fatal assertion inside startInstance only leaves that function; the wrapper stops
        // SetUp as well, so no test body runs on a half-started instance.
        ASSERT_NO_FATAL_FAILURE(startInstance(2, &makeFake));
        ASSERT_TRUE(scratch.make("render"));
        dir = scratch.path();
    }
    void TearDown() override
    {
        // The base is torn down while the scratch folder still exists; the folder goes last.
        RenderSceneTest::TearDown();
        scratch.remove();
    }
    RenderSettings& settings() { return *zi->settings(); }
    // Returns a copy, which stays valid after log->lines.clear(). Two calls give two separate
    // vectors, so take a local before using begin() and end() together.
    std::vector<std::string> lines() const { return log->lines; }

    testutil::ScratchDir scratch;
    std::string dir;
};

TEST_F(Driver, EmptySceneFrameSaysEachStepInOrderAndSaves)
{
    // %frame% becomes the frame number in five digits: the first frame is written to t00000.png.
    settings().outputTo.assign((dir + "/t%frame%.png").c_str());
    settings().outputFormat.code = imageFormatPng;
    ASSERT_EQ(scene->defaultView()->render(nullptr), 1);
    const std::vector<std::string> l = lines();
    // Fatal, because the lines below index l[0] to l[7].
    ASSERT_EQ(l.size(), 8u) << log->text();
    EXPECT_EQ(l[0], "*** Output : " + dir + "/t00000.png");
    EXPECT_EQ(l[1], "**! No camera is set (see the camera command): the default camera renders a 640 x 400 picture");
    EXPECT_EQ(l[2], "**! No objects in scene.");
    EXPECT_EQ(l[3], "**! No direct lights in scene.");
    // What to add, as a statement that runs.
    EXPECT_EQ(l[4], "**! Add a light before 'render', e.g. 'lightAdd point, (-3, 5, -4), (1, 1, 1);' "
                    "or 'lightAdd ambient, (0.2, 0.2, 0.2);' (luminous surfaces and indirect light need none)");
    EXPECT_EQ(l[5], "*** Raytracing in progress (640x400)");
    EXPECT_EQ(l[6], "*** Frame rendering done.");
    // rfind with position 0 matches only at the start of the string, so this is a prefix test; the
    // time that follows differs from run to run.
    EXPECT_EQ(l[7].rfind("*** Total time ", 0), 0u) << l[7];
    EXPECT_EQ(access((dir + "/t00000.png").c_str(), R_OK), 0);
    // The default settings take the plain antialias route. finish follows the pass, and no other
    // sampler method is called.
    EXPECT_EQ(route.calls, (std::vector<std::string>{"aa", "finish"}));
}

TEST_F(Driver, EmptyTemplateAnnouncesAndSavesNothing)
{
    // A missing output name is a warning and not a failure: the frame still returns 1.
    EXPECT_EQ(scene->defaultView()->render(nullptr), 1);
    for (const std::string& l : lines()) EXPECT_EQ(l.find("*** Output"), std::string::npos) << l;
    const std::vector<std::string> all = lines();
    EXPECT_EQ(std::count(all.begin(), all.end(), "**! No output file is set (sett outputTo): the image is not saved"),
              1);
}

// A pass that returns false makes render() return 0, ends the log with the interruption line and
// leaves no image.
TEST_F(Driver, FailingRoutesAreInterruptionsWithoutAFile)
{
    // Mode, undersampling step and the multi-pass switch together choose the route. Mode 101 with
    // step 1 starts with "multi" when the switch is on and with "over" when it is off; mode 0 with
    // step 1 starts with "aa". Mode 106 starts with "subframe" at step 1 and at step 4 alike.
    const struct {
        int32_t mode, step;
        bool multi;
        const char* firstPass;
    } cases[] = {
        {0, 1, false, "aa"},           {3, 1, false, "aa"},        {2, 4, false, "aa-under"},
        {106, 1, false, "subframe"},   {106, 4, false, "subframe"}, {101, 1, true, "multi"},
        {101, 1, false, "over"},       {104, 2, true, "multi"},    {102, 8, false, "over-under"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        log->lines.clear();
        route = FakeRoute();
        // Must come after the reset above, which puts ok back to true.
        route.ok = false;
        settings().imageSampler = c.mode;
        settings().undersample = c.step;
        settings().imageSamplerMultiPass = c.multi;
        settings().outputTo.assign((dir + "/f.png").c_str());
        EXPECT_EQ(scene->defaultView()->render(nullptr), 0);
        ASSERT_FALSE(route.calls.empty());
        // Only the first call is pinned; what the driver calls after a failed pass is left open.
        EXPECT_EQ(route.calls[0], c.firstPass);
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines().back(), "**! Rendering interrupted.");
        // The cases share one file name, so a file written by an earlier case would also be caught
        // here.
        EXPECT_NE(access((dir + "/f.png").c_str(), F_OK), 0);
    }
}

// An output folder that is not there fails the render before any pass runs
// (not after the whole render), with the system's reason; a path that
// passes through a file fails the same way.
TEST_F(Driver, SaveIntoMissingFolderIsRefusedBeforeRendering)
{
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before any render looks at the path.
    std::ofstream(dir + "/plain") << "x";
    const struct {
        std::string output, folder, reason;
    } cases[] = {
        {dir + "/missing/sub/x.png", dir + "/missing/sub", "No such file or directory"},
        {dir + "/plain/x.png", dir + "/plain", "Not a directory"},
    };
    for (const auto& c : cases) {
        log->lines.clear();
        route = FakeRoute();
        settings().outputTo.assign(c.output.c_str());
        settings().outputFormat.code = imageFormatPng;
        EXPECT_EQ(scene->defaultView()->render(nullptr), 0);
        // The folder is the output path up to its last slash, and the reason is the system's text
        // for the error: a missing folder and a plain file used as a folder read differently.
        const std::string want = "!!! Cannot save to '" + c.output + "': folder '" + c.folder + "': " + c.reason;
        const std::vector<std::string> seen = lines();
        EXPECT_NE(std::find(seen.begin(), seen.end(), want), seen.end()) << log->text();
        EXPECT_TRUE(route.calls.empty()) << c.output;
    }
}

TEST_F(Driver, MltModeRefusesShortPathsAndFinishesAnEmptyFrameBlack)
{
    settings().renderMode = 2;
    settings().renderModeCount = 50;
    // Too short for this mode: the render is refused with a warning and returns 0. The same
    // settings with recurse at 4 are accepted below.
    settings().recurse = 1;
    EXPECT_EQ(scene->defaultView()->render(nullptr), 0);
    bool refused = false;
    for (const std::string& l : lines()) refused = refused || l.rfind("**! Metropolis light transport needs", 0) == 0;
    EXPECT_TRUE(refused);
    // Nothing emits: no initial path, and the frame still ends as a frame.
    settings().recurse = 4;
    EXPECT_EQ(scene->defaultView()->render(nullptr), 1);
    bool black = false, done = false;
    for (const std::string& l : lines()) {
        black = black || l == "**! Image is completely black or";
        done = done || l == "*** Frame rendering done.";
    }
    EXPECT_TRUE(black);
    EXPECT_TRUE(done);
}

// Spy entries: each pass notes its name.
std::vector<std::string> spied;
// The comma operator notes the name and then yields 1, the success value. The two void entries
// have no result and so cannot stop the sequence.
int32_t spyGeometry(Scene&, uint32_t) { return spied.push_back("geometry"), 1; }
void spyLights(Scene&) { spied.push_back("lights"); }
int32_t spyPhotons(Scene&, RenderView*, void*, uint32_t) { return spied.push_back("photons"), 1; }
// Notes the same name as spyPhotons before failing, so the list shows that the pass was reached.
int32_t failPhotons(Scene&, RenderView*, void*, uint32_t) { return spied.push_back("photons"), 0; }
int32_t spyRadiosity(Scene&, RenderView*) { return spied.push_back("radiosity"), 1; }
int32_t spyPrerender(Scene&, RenderView*) { return spied.push_back("prerender"), 1; }
int32_t spySss(Scene&, RenderView*) { return spied.push_back("sss"), 1; }
void spyFinal(Scene&) { spied.push_back("final"); }

TEST_F(Driver, InitialisationFlagsChooseThePasses)
{
    scene->passes.prepareGeometry = spyGeometry;
    scene->passes.initLightCache = spyLights;
    scene->passes.photonsInit = spyPhotons;
    scene->passes.computeFemRadiosity = spyRadiosity;
    scene->passes.irradiancePrerender = spyPrerender;
    scene->passes.sssPrecompute = spySss;
    scene->passes.photonsFinal = spyFinal;
    using V = std::vector<std::string>;
    // The flags choose which entries run, while their order stays the same. 0x100 alone leaves out
    // the light cache and the final photon step; 0x1000 alone leaves just "sss"; 0x731F contains
    // both bits and runs all seven.
    const struct {
        uint32_t flags;
        V passes;
    } cases[] = {
        {0x731F, V{"geometry", "lights", "photons", "radiosity", "prerender", "sss", "final"}},
        {0x100, V{"geometry", "photons", "radiosity", "prerender", "sss"}},
        {0x1000, V{"sss"}},
    };
    for (const auto& c : cases) {
        // The spies only append, so without this a case would also see the names of the one
        // before.
        spied.clear();
        EXPECT_EQ(scene->renderInit(scene->defaultView(), c.flags), 1);
        EXPECT_EQ(spied, c.passes) << std::hex << c.flags;
    }

    spied.clear();
    log->lines.clear();
    // A photon pass that returns 0 ends the initialisation at once: radiosity, prerender, sss and
    // final are not reached although the flags ask for them, and one error line is logged.
    scene->passes.photonsInit = failPhotons;
    EXPECT_EQ(scene->renderInit(scene->defaultView(), 0x731F), 0);
    EXPECT_EQ(spied, (V{"geometry", "lights", "photons"}));
    EXPECT_EQ(lines(), (V{"!!! Cannot render photon maps"}));
}

// Window factory for the placement test. With it set on the instance, new views get a frame;
// without it they have none, as HeadlessViewsHaveNoWindow shows.
class Windows : public PXBase {
public:
    Windows() : PXBase(nullptr) {}
    PXFrame* newFrame() override { return new PXFrame(this); }
};

TEST_F(Driver, TwelfthViewWindowPlacement)
{
    Windows factory;
    factory.retain();
    zi->setFactories(nullptr, &factory);
    RenderView* v = nullptr;
    // With true, a name not yet known creates a view. After the loop v is the twelfth, "v12",
    // whose window position is checked.
    for (int i = 1; i <= 12; ++i) v = scene->findOrCreateView(("v" + std::to_string(i)).c_str(), true);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->window(), nullptr);
    EXPECT_EQ(v->window()->position.x, 82);
    EXPECT_EQ(v->window()->position.y, 100);
    // Asking to create a name that exists returns the existing view and makes no second one.
    EXPECT_EQ(scene->findOrCreateView("v3", false), scene->findOrCreateView("v3", true));
    EXPECT_EQ(scene->findOrCreateView("", false), scene->defaultView());
    scene->removeView("v12");
    EXPECT_EQ(scene->findOrCreateView("v12", false), nullptr);
    // The factory is a local of this test, so it is detached before it goes out of scope; TearDown
    // runs after that.
    zi->setFactories(nullptr, nullptr);
}

TEST_F(Driver, HeadlessViewsHaveNoWindow)
{
    RenderView* v = scene->findOrCreateView("side", true);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->window(), nullptr);
    EXPECT_EQ(v->width, 640);
}

TEST_F(Driver, RemovingTheCurrentViewFallsBackToTheDefault)
{
    RenderView* side = scene->findOrCreateView("side", true);
    ASSERT_NE(side, nullptr);
    // Makes the view about to be removed the current one, the case where currentView() would
    // otherwise be left pointing at a removed view.
    scene->setCurrentView(side);
    scene->removeView("side");
    EXPECT_EQ(scene->currentView(), scene->defaultView());
    EXPECT_EQ(scene->findOrCreateView("side", false), nullptr);
    // The default view stays: the scene always has one.
    scene->removeView("<default_view>");
    EXPECT_EQ(scene->findOrCreateView("<default_view>", false), scene->defaultView());
    EXPECT_EQ(scene->defaultView()->render(nullptr), 1);
}

TEST_F(Driver, EachRenderExitAdvancesTheRandomStreamOffset)
{
    const int32_t before = scene->randomSeedBase();
    RenderView* v = scene->defaultView();
    ASSERT_EQ(v->render(nullptr), 1);
    EXPECT_EQ(scene->randomSeedBase(), before);   // a frame alone does not exit
    scene->renderExit(v);
    scene->renderExit(v);
    // Each exit adds twice the thread count, so two exits on four threads would move the offset by
    // 16.
    EXPECT_EQ(scene->randomSeedBase(), before + 2 * 2 * zi->threadCount());
}

TEST_F(Driver, ViewWithoutCameraFailsItsStartWithALine)
{
    // A camera type this build cannot make leaves the view without a camera.
    scene->defaultView()->cameraSettings.cameraType = CAMERA_NODE;  // and no node
    EXPECT_EQ(scene->defaultView()->render(nullptr), 0);
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines().back().rfind("!!! ", 0), 0u) << log->text();
    // The start fails before the sampler is asked for anything, so not even finish is recorded.
    EXPECT_TRUE(route.calls.empty());
}

TEST_F(Driver, RenderCommandInitialisesAndSaysDone)
{
    EXPECT_EQ(scene->renderCommand(nullptr, 1, 0x731F), 1);
    EXPECT_EQ(lines().back(), "*** Done.");
    // An unknown view name is an error with its own line; the command does not fall back to
    // another view.
    EXPECT_EQ(scene->renderCommand("nosuchview", 0, 0), 0);
    EXPECT_EQ(lines().back().rfind("!!! ", 0), 0u);
}

TEST_F(Driver, ScriptParserRendersTheCurrentView)
{
    ZorvScriptParser* parser = newInstanceParser(zi);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->render(nullptr, 1, 0x731F), 1);
    EXPECT_EQ(lines().back(), "*** Done.");
    // Mode 0 renders a frame, where mode 1 above only initialised: the log now ends with the lines
    // of a frame and not with "Done".
    EXPECT_EQ(parser->render(nullptr, 0, 0), 1);
    // No output file is set: the frame ends saying so, after its time.
    ASSERT_GE(lines().size(), 2u);
    EXPECT_EQ(lines()[lines().size() - 2].rfind("*** Total time ", 0), 0u);
    EXPECT_EQ(lines().back(), "**! No output file is set (sett outputTo): the image is not saved");
    log->lines.clear();
    EXPECT_EQ(parser->render(nullptr, 7, 0), 0);   // no such mode: nothing runs
    EXPECT_TRUE(lines().empty());
    delete parser;
}

TEST_F(Driver, CopyViewReadsTheLastRenderedBuffers)
{
    BitmapFloatRGBA out;
    EXPECT_FALSE(scene->copyViewBuffer(32, out));   // nothing rendered yet
    ASSERT_EQ(scene->defaultView()->render(nullptr), 1);
    // The fake sampler writes no pixels, so one is set by hand. These values are exact in binary
    // floating point, which lets the copy be compared with ==.
    scene->defaultView()->displayBuffer()->setPixelRGB(5, 6, rgb{0.25f, 0.5f, 0.75f});
    ASSERT_TRUE(scene->copyViewBuffer(32, out));
    EXPECT_EQ(out.width(), 640);
    EXPECT_EQ(out.height(), 400);
    EXPECT_EQ(out.getPixelRGB(5, 6).g, 0.5f);
    BitmapFloatRGB rgbOnly;
    EXPECT_TRUE(scene->copyViewBuffer(0, rgbOnly));
    EXPECT_FALSE(scene->copyViewBuffer(3, rgbOnly));    // no depth channel in the mask
    EXPECT_FALSE(scene->copyViewBuffer(40, rgbOnly));
}

TEST_F(Driver, PrimaryRaysComeFromTheViewCamera)
{
    RenderView* v = scene->defaultView();
    RayContext rc{};
    const CameraSample centre{320.0f, 200.0f, 0.0f, 0.0f};
    EXPECT_EQ(v->primaryRay(centre, rc), 0);   // no camera before the initialisation
    // A failed call still writes to the context: t is set to -1. The context is therefore reset
    // before the next use.
    EXPECT_EQ(rc.t, -1.0f);
    ASSERT_EQ(scene->renderInit(v, 0x300), 1);
    ASSERT_NE(v->cameraObject(), nullptr);
    rc = RayContext{};
    v->cameraSettings.rayFlags = 0x40;
    ASSERT_EQ(v->primaryRay(centre, rc), 1);
    EXPECT_EQ(rc.tMin, 0.0f);
    EXPECT_NE(rc.flags & 0x40u, 0u);
    // The centre ray runs along the viewing axis.
    const Vec3f axis = v->cameraSettings.axes.row(2);
    // The dot product is 1 only when both vectors have unit length and point the same way.
    EXPECT_NEAR(rc.direction.x * axis.x + rc.direction.y * axis.y + rc.direction.z * axis.z, 1.0f, 1e-4f);
    const float lens[2] = {0.0f, 0.0f};
    RayContext pc{};
    // Takes whole pixel indices and aims at the middle of the pixel: (319, 199) gives the same
    // direction as the primary ray through (319.5, 199.5).
    EXPECT_GT(v->projectCenter(319, 199, lens, pc), 0.0f);
    RayContext same{};
    ASSERT_EQ(v->primaryRay(CameraSample{319.5f, 199.5f, 0.0f, 0.0f}, same), 1);
    EXPECT_NEAR(pc.direction.x, same.direction.x, 1e-6f);
    EXPECT_NEAR(pc.direction.y, same.direction.y, 1e-6f);
}

TEST(RenderBuffers, StoreAndRefinement)
{
    RenderBuffers b(4, 3, RenderBuffers::wantDepth | RenderBuffers::wantNormal | RenderBuffers::wantFlags |
                              RenderBuffers::wantRefinement);
    ASSERT_NE(b.depth, nullptr);
    ASSERT_NE(b.normal, nullptr);
    RayContext hit{};
    hit.shadingNormal = Vec3f{0.0f, 1.0f, 0.0f};
    SampleChannels s{};
    // Slot 1 is the one store() writes to the depth buffer, and it also decides between hit and
    // miss.
    s.scalar[1] = 2.5f;
    b.store(1, 2, hit, s);
    EXPECT_EQ(b.depth->getPixelRGB(1, 2).r, 2.5f);
    EXPECT_EQ(b.normal->getPixelRGB(1, 2).g, 1.0f);
    s.scalar[1] = RAY_FAR;   // a miss keeps no normal
    b.store(2, 2, hit, s);
    // The hit still carries the normal (0, 1, 0), so the zero here comes from the far depth alone.
    EXPECT_EQ(b.normal->getPixelRGB(2, 2).g, 0.0f);
    b.store(9, 9, hit, s);   // outside: nothing
    // The order is first x, last x, first y, last y, with both ends included: x = 2 still reads 7
    // below, while x = 3 is outside and gives -1.
    const int32_t rect[4] = {1, 2, 0, 1};
    b.fillRefinementIn(rect, 7);
    EXPECT_EQ(b.refinementAt(rect, 2, 1), 7);
    EXPECT_EQ(b.refinementAt(rect, 3, 1), -1);
    const int32_t all[4] = {0, 3, 0, 2};
    // Inside this rectangle but not in the filled one: a pixel nobody refined reads 0, which
    // differs from the -1 for "no value".
    EXPECT_EQ(b.refinementAt(all, 0, 0), 0);
    RenderBuffers none(4, 3, 0);
    // Without the refinement buffer the answer is -1 even for a pixel inside the rectangle.
    EXPECT_EQ(none.refinementAt(all, 0, 0), -1);
}

TEST(ExtraBuffer, IndexAboveFifteenBecomesFifteen)
{
    EXPECT_EQ(clampExtraBufferIndex(3), 3);
    EXPECT_EQ(clampExtraBufferIndex(15), 15);
    // The first index past the end: 15 itself is kept, and 16 and above fall back to 15.
    EXPECT_EQ(clampExtraBufferIndex(16), 15);
    EXPECT_EQ(clampExtraBufferIndex(255), 15);
}

}  // namespace
