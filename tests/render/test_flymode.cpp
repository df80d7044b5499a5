// Fly mode: one step's move and turn from the key counters, the defaults,
// and the whole loop on a frame whose counters the test scripts.
#include <gtest/gtest.h>

#include <string>

#include "cameras/metacamera.h"
#include "gui/pxframe.h"
#include "render/flymode.h"
#include "render/preview.h"
#include "render/previewer.h"
#include "render/pvmodes.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/render/renderscenetest.h"

namespace {

// Index of a key in the fly mode's list.
int keyIndex(uint32_t key)
{
    for (int i = 0; flyKeys[i]; ++i)
        if (flyKeys[i] == key) return i;
    return -1;
}

void turnCamera(MetaCamera& c, int8_t mirrorX)
{
    // A right-handed set turned 90 degrees about y, twice as long as unit.
    c.axes = Mat3f::fromAngles(1.5707964f, 0.0f, 0.0f);
    c.axes.scale(2.0f);
    c.eye = Vec3f{1, 2, 3};
    c.mirrorX = mirrorX;
    c.mirrorY = 1;
}

TEST(FlyStep, KeysMoveAlongTheAxesBySpeedTimesHeldTime)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<uint32_t, int32_t>> held;
        int8_t mirrorX;
        int row;        // the axis the eye moves along, -1 none
        float amount;   // in units of speed
    } cases[] = {
        {"W forward", {{'W', 100}}, 1, 2, 100},
        {"S back", {{'S', 40}}, 1, 2, -40},
        {"W and S cancel", {{'W', 100}, {'S', 100}}, 1, -1, 0},
        {"D right", {{'D', 10}}, 1, 0, 10},
        {"D mirrored goes left", {{'D', 10}}, -1, 0, -10},
        {"F down", {{'F', 7}}, 1, 1, 7},
    };
    const float speed = 0.01f;
    for (const auto& c : cases) {
        MetaCamera cam;
        turnCamera(cam, c.mirrorX);
        Mat3f unit = cam.axes;
        unit.normalizeRows();
        int32_t delta[12] = {};
        for (const auto& k : c.held) delta[keyIndex(k.first)] = k.second;
        const int32_t still[2] = {0, 0};
        flyStep(cam, delta, still, speed, 0.005f);
        const Vec3f along = c.row >= 0 ? unit.row(c.row) : Vec3f{0, 0, 0};
        EXPECT_NEAR(cam.eye.x, 1 + speed * c.amount * along.x, 1e-5f) << c.name;
        EXPECT_NEAR(cam.eye.y, 2 + speed * c.amount * along.y, 1e-5f) << c.name;
        EXPECT_NEAR(cam.eye.z, 3 + speed * c.amount * along.z, 1e-5f) << c.name;
        // Moving does not turn, and the axes keep their length.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(cam.axes.m[r][k], 2.0f * unit.m[r][k], 1e-5f) << c.name;
    }
}

TEST(FlyStep, ArrowsAndTheMouseTurn)
{
    MetaCamera cam;
    turnCamera(cam, 1);
    Angles3f before{};
    cam.axes.scaleOf(before);
    int32_t delta[12] = {};
    delta[keyIndex(4)] = 1000;   // heading: code 4 minus code 3
    const int32_t pointer[2] = {20, 0};
    flyStep(cam, delta, pointer, 0.01f, 0.005f);
    Angles3f after{};
    cam.axes.scaleOf(after);
    EXPECT_NEAR(after.h - before.h, 1000 * 0.00094247784f + 20 * 0.005f, 1e-4f);
    EXPECT_NEAR(after.p, before.p, 1e-5f);
    EXPECT_NEAR(after.scale.x, 2.0f, 1e-5f);
    EXPECT_EQ(cam.eye.x, 1.0f);   // turning alone does not move
}

TEST(FlyDefaults, SpeedFromTheSceneAndSensitivity)
{
    EXPECT_FLOAT_EQ(flySpeed(0.0f, 10.0f), 0.0005f);    // 5 / 10 / 1000
    EXPECT_FLOAT_EQ(flySpeed(0.0f, 0.0f), 0.001f);      // no extent: 1 / 1000
    EXPECT_FLOAT_EQ(flySpeed(2.0f, 10.0f), 0.002f);
    EXPECT_FLOAT_EQ(flySensitivity(0.0f), 1.0f / 200.0f);
    EXPECT_FLOAT_EQ(flySensitivity(0.25f), 0.25f);
}

// Counters whose 'W' is held for 100 ms per loop step; Esc after `steps`.
class ScriptedCounters : public PXInputCounters {
public:
    explicit ScriptedCounters(PXFrame* f) : PXInputCounters(f) {}
    void keyInfo(pgKeyTimeInfo* info) override
    {
        for (int32_t i = 0; i < info->count; ++i) {
            pgKeyTimeResult& r = info->results[i];
            r.currentDown = info->keys[i] == int32_t(held) ? step * 100 : 0;
            r.currentUp = 0;
        }
    }
    void pointerInfo(pgMouseTimeInfo* info) override { info->x = info->y = 0; }
    int32_t nextKey() override
    {
        // Each loop step reads the queue until it is empty: that is the step.
        if (pending) return pending = false, 0;
        pending = true;
        return ++step > steps ? 2 : 0;
    }
    uint32_t held = 'W';
    int32_t step = 0, steps = 3;
    bool pending = false;
};

class ScriptedFrame : public PXFrame {
public:
    explicit ScriptedFrame(PXBase* b) : PXFrame(b) {}
    PXInputCounters* newInputCounters() override { return new ScriptedCounters(this); }
    PXInputCounters* inputCounters() override { return counters; }
    void setInputCapture(bool on) override { captured = on; }
    bool captured = false;
};

class CountingFlight : public FlyPreview {
public:
    bool start(RenderView&) override { return ++starts, startsOk; }
    void hold(RenderView&) override { ++holds; }
    int starts = 0, holds = 0;
    bool startsOk = true;
};

class FlyLoop : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance(1));
        base.retain();
        frame = new ScriptedFrame(&base);
        frame->retain();
    }
    void TearDown() override
    {
        frame->release();
        RenderSceneTest<>::TearDown();
    }
    std::string text() const
    {
        std::string t;
        for (const std::string& l : log->lines) t += l + "\n";
        return t;
    }
    PXBase base{nullptr};
    ScriptedFrame* frame = nullptr;
};

TEST_F(FlyLoop, HeldKeyMovesTheEyeUntilEscape)
{
    RenderView view(scene, frame, "fly");
    view.setSize(32, 24);
    const Vec3f eye = view.cameraSettings.eye;
    Mat3f unit = view.cameraSettings.axes;
    unit.normalizeRows();
    CountingFlight flight;
    ASSERT_TRUE(flyMode(view, 0.002f, 0.0f, flight));
    // Three steps of 100 ms at 0.002 / 1000 per ms.
    const Vec3f r2 = unit.row(2);
    EXPECT_NEAR(view.cameraSettings.eye.x, eye.x + 3 * 100 * 0.000002f * r2.x, 1e-6f);
    EXPECT_NEAR(view.cameraSettings.eye.z, eye.z + 3 * 100 * 0.000002f * r2.z, 1e-6f);
    EXPECT_EQ(flight.starts, 1 + 3);
    EXPECT_EQ(flight.holds, 3);
    EXPECT_FALSE(frame->captured);
    const std::string t = text();
    EXPECT_NE(t.find("*** Scene fly mode.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  * Flayer has landed...\n"), std::string::npos) << t;
}

class ScriptedWindows : public PXBase {
public:
    ScriptedWindows() : PXBase(nullptr) {}
    PXFrame* newFrame() override { return new ScriptedFrame(this); }
};

// The view's own flight: the scene's previewer draws the window, with a
// raytrace mode of the flight's own unless the view has one.
TEST_F(FlyLoop, ThePreviewerDrawsTheFlight)
{
    ScriptedWindows windows;
    windows.retain();
    zi->setFactories(nullptr, &windows);
    RenderView* view = scene->findOrCreateView("fly", true);
    ASSERT_NE(view, nullptr);
    view->setSize(32, 24);
    Previewer* pv = scene->previewer();
    ASSERT_NE(pv, nullptr);
    const Vec3f eye = view->cameraSettings.eye;
    ASSERT_TRUE(view->flyMode(0, 0.002f, 0.0f));
    EXPECT_NE(view->cameraSettings.eye.z, eye.z);
    EXPECT_NE(text().find("  * Flayer has landed...\n"), std::string::npos) << text();
    EXPECT_EQ(text().find("**!"), std::string::npos) << text();
    // The flight's mode is gone and its workers with it.
    EXPECT_EQ(view->pvMode, nullptr);
    EXPECT_EQ(pv->state(), Previewer::stateStopped);
    // What the previewer drew is in the view's buffers.
    EXPECT_NE(view->displayBuffer(), nullptr);

    // A view with a mode of its own keeps it, and it goes on to its final level.
    PvRaytrace* own = new PvRaytrace(0, 0);
    view->setPvMode(own);
    static_cast<ScriptedCounters*>(view->window()->inputCounters())->step = 0;
    ASSERT_TRUE(view->flyMode(0, 0.002f, 0.0f));
    EXPECT_EQ(view->pvMode, own);
    Previewer::InterruptLevelTimeCondition five(own, 5, 0, [pv] { return pv->clockMs(); });
    pv->notifyChange(0, 0, &five);
    EXPECT_EQ(own->level(), 5);
    pv->stop();
    scene->resetViews();
    zi->setFactories(nullptr, nullptr);
}

TEST_F(FlyLoop, APreviewThatCannotStartChangesNothing)
{
    RenderView view(scene, frame, "fly");
    const Vec3f eye = view.cameraSettings.eye;
    CountingFlight flight;
    flight.startsOk = false;
    EXPECT_FALSE(flyMode(view, 0.0f, 0.0f, flight));
    EXPECT_EQ(view.cameraSettings.eye.z, eye.z);
    EXPECT_EQ(text().find("fly mode"), std::string::npos);
}

TEST_F(FlyLoop, NoFrameRefusesAndSucceeds)
{
    RenderView view(scene, nullptr, "headless");
    CountingFlight flight;
    EXPECT_TRUE(flyMode(view, 0.0f, 0.0f, flight));
    EXPECT_EQ(flight.starts, 0);
    EXPECT_EQ(text(), "**! View has no frame. Cannot start flayer.\n");
}

}  // namespace
