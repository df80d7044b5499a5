// The preview without a window: zoom and positions, the progress line on a
// test clock, breaks from the text stream, pauses; and a render that the
// user breaks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/textstream.h"
#include "engine/zinstance.h"
#include "gui/image.h"
#include "gui/pxframe.h"
#include "render/previewer.h"
#include "render/pvmodes.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/capturestream.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/render/renderscenetest.h"
#include "tests/testutil.h"
#include "tests/toolcheck.h"

namespace {

// A text stream whose Ctrl+C the test raises.
class BreakStream : public testutil::CaptureStream {
public:
    bool testInterrupt() override { return broken; }
    bool broken = false;
};

TEST(ProgressTime, DaysHoursMinutesSeconds)
{
    EXPECT_EQ(formatProgressTime(90061), "1 days 01:01:01");
    EXPECT_EQ(formatProgressTime(3723), "01:02:03");
    EXPECT_EQ(formatProgressTime(0), "00:00:00");
}

TEST(ProgressMeter, AtMostEveryHundredMsAndTimesAfterThreeSeconds)
{
    testutil::CaptureStream out;
    uint32_t now = 1000;
    ProgressMeter m(&out, [&] { return now; });
    m.update(-1.0f);   // a new sequence prints nothing
    EXPECT_TRUE(out.lines.empty());
    m.update(0.1f, 0, 0, 3);         // first of a sequence: printed
    now += 50;
    m.update(0.2f, 0, 0, 3);         // too soon
    now += 51;
    m.update(0.25f, 0, 0, 3);
    ASSERT_EQ(out.lines, (std::vector<std::string>{"*** Done 10%", "*** Done 25%"}));
    now = 1000 + 4000;
    m.update(0.5f, 2, 3, 3, "photons");
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[2], "*** Done 50% Pass 2/3 photons  elapsed: 00:00:04 remaining: 00:00:04");
    now += 200;
    m.update(1.5f);
    EXPECT_EQ(out.lines[3], "*** Done 100%");
    now += 200;
    m.update(0.5f);   // backwards: a new sequence, nothing printed
    EXPECT_EQ(out.lines.size(), 4u);
}

TEST(Preview, FitZoomAndExactCells)
{
    Preview p(nullptr, nullptr, "v");
    p.fitImage(0, 2561, 0, 720);
    EXPECT_EQ(p.zoom, 3);
    EXPECT_EQ(p.windowWidth, 853);
    EXPECT_EQ(p.windowHeight, 240);
    int32_t a[2] = {9, 6};
    EXPECT_TRUE(p.imageToWindow(a));
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[1], 2);
    int32_t b[2] = {10, 6};
    EXPECT_FALSE(p.imageToWindow(b));
    p.fitImage(0, 640, 0, 400);
    EXPECT_EQ(p.zoom, 1);
    EXPECT_EQ(p.windowWidth, 640);
    p.setMaximumSize(0, 0);
    p.fitImage(0, 640, 0, 400);
    EXPECT_EQ(p.zoom, 1);
    EXPECT_EQ(p.pollEvents(), 0);
    p.setRedrawRequest(true);
    EXPECT_EQ(p.pollEvents(), 2);
    EXPECT_EQ(p.pollEvents(), 0);
}

class Breaks : public RenderSceneTest<BreakStream> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startInstance()); }
};

TEST_F(Breaks, PausesEndOnABreakOrTheirTime)
{
    Preview p(scene->defaultView(), nullptr, "v");
    int32_t sleeps = 0;
    p.sleep = [&](uint32_t) {
        if (++sleeps == 3) log->broken = true;
    };
    EXPECT_FALSE(p.pause(0));
    EXPECT_EQ(sleeps, 3);
    EXPECT_NE(p.flags & 8u, 0u);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.front(), "--- Close preview window or press Ctrl+C to continue.");
    EXPECT_EQ(log->lines.back(), "*** Continuing after pause ...");
    log->lines.clear();
    log->broken = false;
    p.sleep = nullptr;
    EXPECT_TRUE(p.pause(-5));   // silent: times out, prints nothing
    EXPECT_TRUE(log->lines.empty());
    EXPECT_TRUE(log->pending.empty());
    // A timed wait says its whole length once, before it waits.
    EXPECT_TRUE(p.pause(30));
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines.front(), "--- Waiting 0.03 seconds ...");
    EXPECT_EQ(log->lines.back(), "*** Continuing after pause ...");
}

// A memory window whose close requests and key events the test makes.
class PokedFrame : public PXFrame {
public:
    explicit PokedFrame(PXBase* b) : PXFrame(b) {}
    bool takeCloseRequest() override { return std::exchange(closeAsked, false); }
    void nextEvent(PXInputEvent* e) override
    {
        *e = PXInputEvent{0, 0, 0, 0};
        if (events.empty()) return;
        *e = events.front();
        events.erase(events.begin());
    }
    bool closeAsked = false;
    std::vector<PXInputEvent> events;
};

class PokedWindows : public PXBase {
public:
    PokedWindows() : PXBase(nullptr) {}
    PXFrame* newFrame() override { return new PokedFrame(this); }
};

TEST_F(Breaks, TheBreakCheckPollsEveryViewAndTheStopKey)
{
    PokedWindows windows;
    windows.retain();
    zi->setFactories(nullptr, &windows);
    RenderView* rendering = scene->findOrCreateView("rendering", true);
    RenderView* other = scene->findOrCreateView("other", true);
    ASSERT_TRUE(rendering && other);
    auto frameOf = [](RenderView* v) { return static_cast<PokedFrame*>(v->window()); };
    for (RenderView* v : {rendering, other}) {
        v->setSize(8, 6);
        v->preview()->fitImage(0, 8, 0, 6);
        v->preview()->show(true);
        ASSERT_TRUE(v->window()->isOpen());
    }
    other->setPvMode(new PvRaytrace(0, 0));
    Preview* p = rendering->preview();
    EXPECT_TRUE(p->checkBreak());

    // The other view's window closes: its preview ends, the render goes on
    // only after telling its caller to stop once.
    frameOf(other)->closeAsked = true;
    EXPECT_FALSE(p->checkBreak());
    EXPECT_EQ(p->flags & 0x78u, 0x40u);
    EXPECT_EQ(other->pvMode, nullptr);
    EXPECT_FALSE(other->window()->isOpen());
    EXPECT_TRUE(rendering->window()->isOpen());
    EXPECT_TRUE(p->checkBreak());

    // Its own window's close request stops it too, and asks for a redraw,
    // which alone stops nothing.
    frameOf(rendering)->closeAsked = true;
    EXPECT_FALSE(p->checkBreak());
    EXPECT_EQ(p->flags & 0x78u, 0x40u);
    EXPECT_TRUE(p->checkBreak());

    // Esc held in the window stops; released, the work goes on.
    frameOf(rendering)->events.push_back(PXInputEvent{1, 2, 0, 1});
    EXPECT_FALSE(p->checkBreak());
    EXPECT_EQ(p->flags & 0x78u, 0x20u);
    frameOf(rendering)->events.push_back(PXInputEvent{1, 2, 0, 0});
    frameOf(rendering)->events.push_back(PXInputEvent{1, 'W', 0, 1});
    EXPECT_TRUE(p->checkBreak());
    EXPECT_EQ(rendering->window()->inputCounters()->state(), 1);

    scene->resetViews();
    zi->setFactories(nullptr, nullptr);
}

// The instance's window shows a picture too large for it halved until it
// fits 1200 x 600: 2500 x 700 twice to 625 x 175.
TEST_F(Breaks, DebugDrawingHalvesThePictureIntoTheWindow)
{
    ASSERT_TRUE(toolcheck::have({"convert"}));
    testutil::ScratchDir dir("debug143");
    const std::string file = dir.path() + "/wide.png";
    ASSERT_EQ(std::system(("convert -size 2500x700 xc:'rgb(255,0,0)' '" + file + "'").c_str()), 0);
    zi->debugExecute(143, file.c_str(), 0, "", 0);   // no window yet: nothing happens
    EXPECT_TRUE(log->lines.empty()) << log->text();

    PokedWindows windows;
    windows.retain();
    PXFrame* frame = windows.newFrame();
    frame->retain();
    zi->setFrame(frame);
    scene->resetViews();
    ASSERT_EQ(scene->defaultView()->window(), frame);
    zi->debugExecute(143, file.c_str(), 0, "", 0);
    EXPECT_EQ(frame->size.width, 625);
    EXPECT_EQ(frame->size.height, 175);
    PGImage* img = frame->raster() ? frame->raster()->image() : nullptr;
    ASSERT_NE(img, nullptr);
    pgColor c = 0;
    const pgPoint at{300, 80};
    img->getPixel(&c, &at);
    EXPECT_EQ(c & 0xFFFFFF, 0xFF0000u);
    // A file that does not load says so.
    zi->debugExecute(143, (dir.path() + "/missing.png").c_str(), 0, "", 0);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.back().rfind("**! Cannot load", 0), 0u) << log->text();
    zi->setFrame(nullptr);
    scene->resetViews();
    frame->release();
}

TEST_F(Breaks, CtrlCEndsARenderAsInterrupted)
{
    log->broken = true;
    // A break the user asked for is an interruption: negative, not a failed frame.
    EXPECT_EQ(scene->defaultView()->render(nullptr), -1);
    const auto& l = log->lines;
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "**! Rendering interrupted.") << log->text();
}

// Ctrl+C on the console: the stream over the process's standard input sees
// SIGINT; standard output goes to a file for the test's reading.
TEST(ConsoleBreak, SigintEndsARenderAndAPause)
{
    Scene::install();
    std::fflush(stdout);
    FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    const int saved = dup(1);
    ASSERT_GE(saved, 0);
    ASSERT_GE(dup2(fileno(capture), 1), 0);
    PTBase factory(nullptr);
    auto* console = new PGStdioStream(&factory);
    console->retain();
    int32_t rendered = -1;
    bool paused = true;
    {
        zinstance zi(nullptr, nullptr, console, nullptr, nullptr, nullptr);
        zi.reset(2);
        auto* scene = static_cast<Scene*>(zi.scene());
        ASSERT_NE(scene, nullptr);
        std::raise(SIGINT);
        rendered = scene->defaultView()->render(nullptr);
        Preview p(scene->defaultView(), nullptr, "v");
        p.sleep = [](uint32_t) { std::raise(SIGINT); };
        paused = p.pause(0);
    }
    console->release();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text += char(c);
    std::fclose(capture);
    EXPECT_EQ(rendered, -1);
    EXPECT_FALSE(paused);
    EXPECT_NE(text.find("**! Rendering interrupted.\n"), std::string::npos) << text;
}

}  // namespace
