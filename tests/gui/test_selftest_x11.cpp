// The graphical self-tests on a virtual X server, driven with xdotool and
// client messages the way a user would drive them.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "core/textstream.h"
#include "gui/frame.h"
#include "gui/image.h"
#include "gui/linux/platform_linux.h"
#include "gui/selftest.h"
#include "tests/gui/xvfb.h"
#include "tests/testutil.h"

namespace {

// Lines written from the test's thread, read by the driving thread.
class SharedRecorder : public PGTextStreamBuffer {
public:
    SharedRecorder() : PGTextStreamBuffer(nullptr) { refCount = 1 << 20; }
    ~SharedRecorder() override { flushPending(); }
    void lineOut(char* text, int mode) override {
        if (mode == 1) {
            std::lock_guard<std::mutex> g(lock);
            lines.emplace_back(text);
        }
    }
    bool has(const std::string& line) {
        std::lock_guard<std::mutex> g(lock);
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    std::string all() {
        std::lock_guard<std::mutex> g(lock);
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s;
    }
    std::mutex lock;
    std::vector<std::string> lines;
};

// The platform's console stream is the recorder, so the responders of
// test 60 print into it.
class RecordingPT : public PTBase {
public:
    RecordingPT(MultBase* p, SharedRecorder* r) : PTBase(p), recorder(r) {}
    PGTextStream* currentStream() override { return recorder; }
    SharedRecorder* recorder;
};

class TestPlatform : public MultLinux {
public:
    PTBase* newPTBase() override { return new RecordingPT(this, &console); }
    SharedRecorder console;
};

// Viewable top-level windows whose name is `name`.
std::vector<Window> windowsNamed(Display* d, const std::string& name) {
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return found;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        char* text = nullptr;
        if (XFetchName(d, children[i], &text) && text) {
            if (name == text || (name.back() == '*' && std::string(text).rfind(name.substr(0, name.size() - 1), 0) == 0))
                found.push_back(children[i]);
            XFree(text);
        }
    }
    if (children) XFree(children);
    return found;
}

Window waitWindow(Display* d, const std::string& name) {
    Window w = 0;
    waitFor([&] {
        auto all = windowsNamed(d, name);
        w = all.empty() ? 0 : all[0];
        return w != 0;
    });
    return w;
}

void sendDelete(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// Runs one numbered test on its own thread, as the user's console would.
struct Running {
    Running(TestPlatform& p, SharedRecorder& out, int32_t number) {
        result = std::async(std::launch::async, [&p, &out, number] {
            pgTestContext c{&out, nullptr, &p};
            return runSelfTestNumber(&c, number);
        });
    }
    // Waits until the test has ended, however long that takes.
    void waitEnded() { result.wait(); }
    // Whether it has ended within `ms`; the answer only decides what to do
    // next, never pass or fail.
    bool endedWithin(int ms) { return result.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready; }
    std::future<int32_t> result;
};

}  // namespace

TEST(SelfTestX11, OpenCloseStressEndsUnattended) {
    TestPlatform platform;
    SharedRecorder out;
    pgTestContext c{&out, nullptr, &platform};
    EXPECT_EQ(runSelfTestNumber(&c, 55), 1);
    EXPECT_TRUE(out.has("### t=55 Open/close stress test.")) << out.all();
}

// The open/close stress through the launcher: the process ends cleanly,
// with no thread of a window still in the engine library when it goes.
TEST(SelfTestX11, LauncherEndsCleanlyAfterTheWindowStress) {
    ASSERT_FALSE(testutil::binDir().empty());
    for (int round = 0; round < 4; ++round) {
        const testutil::RunResult r = testutil::runLauncher("-c \"platform test, 55; echo 'end55';\"", testutil::binDir(),
                                                            "2>&1 </dev/null", "DISPLAY=" + gDisplay);
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
            << "round " << round << ", status " << r.status << "\n" << r.out;
        EXPECT_NE(r.out.find("end55\n"), std::string::npos) << r.out;
    }
}

TEST(SelfTestX11, AnimationEndsOnAHeldKey) {
    Probe probe;
    TestPlatform platform;
    SharedRecorder out;
    Running test(platform, out, 50);
    // The wrapper's frame: the only 320 x 200 window.
    Window w = 0;
    ASSERT_TRUE(waitFor([&] {
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        XQueryTree(probe.d, DefaultRootWindow(probe.d), &root, &parent, &children, &n);
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(probe.d, children[i], &a) && a.map_state == IsViewable && a.width == 320 &&
                a.height == 200)
                w = children[i];
        }
        if (children) XFree(children);
        return w != 0;
    }));
    XWindowAttributes a{};
    XGetWindowAttributes(probe.d, w, &a);
    run("xdotool mousemove " + std::to_string(a.x + 100) + " " + std::to_string(a.y + 100));
    ASSERT_EQ(run("xdotool keydown a"), 0);
    // The held key drives the stress; it is let go when the test has
    // ended, or after a while, and the test ends either way.
    test.endedWithin(15000);
    run("xdotool keyup a");
    test.waitEnded();
    EXPECT_EQ(test.result.get(), 1);
    EXPECT_TRUE(out.has("    Done (close/key)")) << out.all();
}

TEST(SelfTestX11, FramesAndEvents) {
    Probe probe;
    TestPlatform platform;
    SharedRecorder out;
    Running test(platform, out, 60);
    const Window keys = waitWindow(probe.d, "CopyPixels/Mouse/Keys");
    const Window lines = waitWindow(probe.d, "Primitives");
    ASSERT_NE(keys, 0u);
    ASSERT_NE(lines, 0u);
    EXPECT_NE(waitWindow(probe.d, "Buffered/Scalable/Alpha"), 0u);
    EXPECT_NE(waitWindow(probe.d, "Buffered/Scalable"), 0u);
    EXPECT_NE(waitWindow(probe.d, "Timer *"), 0u);  // the timer frame names itself

    // The primitives on the root, pixel for pixel against the same drawing
    // in memory.
    PGImageRGBA want;
    want.refCount = 1;
    const pgSize s{100, 100};
    want.setSize(&s);
    PGLineTestResponder drawer;
    drawer.refCount = 1;
    PGFramePaintRaster paint(nullptr, &want, pgRect{0, 0, 100, 100});
    paint.refCount = 1;
    drawer.draw(&paint, &want);
    int wrong = -1;
    waitFor([&] {
        XImage* img = XGetImage(probe.d, DefaultRootWindow(probe.d), 300, 30, 100, 100, AllPlanes, ZPixmap);
        if (!img) return false;
        wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if ((uint32_t(XGetPixel(img, x, y)) & 0xFFFFFF) != (want.pixels[y * 100 + x] & 0xFFFFFF)) ++wrong;
        XDestroyImage(img);
        return wrong == 0;
    });
    EXPECT_EQ(wrong, 0);
    if (const char* shot = std::getenv("ZORV_SELFTEST_SHOT")) run(std::string("import -window root ") + shot);

    // Keys and the mouse reach the first window's responder.
    run("xdotool mousemove 60 80");
    ASSERT_EQ(run("xdotool key a"), 0);
    EXPECT_TRUE(waitFor([&] { return platform.console.has(" keyPressed 65 A"); })) << platform.console.all();
    EXPECT_TRUE(waitFor([&] { return platform.console.has("keyReleased 65 A"); }));
    ASSERT_EQ(run("xdotool click 1"), 0);
    EXPECT_TRUE(waitFor([&] { return platform.console.has("mouseButton 0=1"); })) << platform.console.all();
    EXPECT_TRUE(waitFor([&] { return platform.console.has("mouseButton 0=-1"); }));

    // Closing any window ends the test.
    sendDelete(probe.d, lines);
    test.waitEnded();
    EXPECT_EQ(test.result.get(), 1);
}

TEST(SelfTestX11, GadgetCrossToggles) {
    Probe probe;
    TestPlatform platform;
    SharedRecorder out;
    Running test(platform, out, 165);
    const Window w = waitWindow(probe.d, "Gadgets");
    ASSERT_NE(w, 0u);
    // Cell (0, 0) spans root (10..142, 30..162); (15, 35) lies on its cross.
    // The root is black before the window draws: wait for the cell's grey,
    // then for its cross.
    ASSERT_TRUE(waitFor([&] { return probe.root(15, 40) == 0xC8C8C8; })) << std::hex << probe.root(15, 40);
    ASSERT_TRUE(waitFor([&] { return probe.root(15, 35) == 0x000000; })) << std::hex << probe.root(15, 35);
    run("xdotool mousemove 100 60");
    ASSERT_EQ(run("xdotool click 1"), 0);
    EXPECT_TRUE(waitFor([&] { return probe.root(15, 35) == 0xC8C8C8; })) << std::hex << probe.root(15, 35);
    ASSERT_EQ(run("xdotool click 1"), 0);
    EXPECT_TRUE(waitFor([&] { return probe.root(15, 35) == 0x000000; })) << std::hex << probe.root(15, 35);
    // The other crossed cell, (0, 1), was not touched.
    EXPECT_TRUE(waitFor([&] { return probe.root(15, 168) == 0x000000; })) << std::hex << probe.root(15, 168);
    sendDelete(probe.d, w);
    test.waitEnded();
    EXPECT_EQ(test.result.get(), 1);
}
