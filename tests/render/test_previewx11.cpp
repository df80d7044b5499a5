// The preview window of a script run by the console launcher, on a virtual X
// server: what a view shows equals the image, fly mode moves the eye while
// a key is held and lands on Esc, and without a display it refuses.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/xvfb.h"
#include "tests/render/launcherscript.h"
#include "tests/testutil.h"

namespace {

// The launcher on a script in the background, its output in a file.
class Launched {
public:
    Launched(const std::string& dir, const std::string& script) : output(dir + "/out.txt")
    {
        const std::string bin = testutil::binDir();
        const std::string cmd = "cd '" + dir + "' && exec '" + bin + ZORV_LAUNCHER_NAME "' -l '" + bin + "' '" +
                                script + "' >'" + output + "' 2>&1 </dev/null";
        pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Launched()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Waits for the end; the exit code, or -1.
    int finish()
    {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string text() const
    {
        std::ifstream in(output);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    pid_t pid = -1;
    std::string output;
};

// The first viewable top-level window whose title starts with "Zorv3".
Window previewWindow(Display* d)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(d, children[i], &name) && name && std::string(name).rfind("Zorv3", 0) == 0 &&
            XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
            found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// The window's pixels as 0xRRGGBB, row by row.
std::vector<uint32_t> pixels(Display* d, Window w, int& width, int& height)
{
    XWindowAttributes a{};
    std::vector<uint32_t> out;
    if (!XGetWindowAttributes(d, w, &a)) return out;
    width = a.width, height = a.height;
    XImage* img = XGetImage(d, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!img) return out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(uint32_t(XGetPixel(img, x, y)) & 0xFFFFFF);
    XDestroyImage(img);
    return out;
}

void askToClose(Display* d, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// Pixels red enough to be the ball of the fly scene.
int ballPixels(const std::vector<uint32_t>& p)
{
    int n = 0;
    for (uint32_t c : p) n += ((c >> 16) & 0xFF) > 80 && (c & 0xFF) < 80;
    return n;
}

// The pixels of an image file as ImageMagick reads them at 8 bits (the
// oracle), packed as the window's are; empty when it cannot be read.
std::vector<uint32_t> imagePixels(const std::string& dir, const std::string& file)
{
    if (run("cd '" + dir + "' && convert '" + file + "' -depth 8 'rgb:" + file + ".rgb'") != 0) return {};
    std::ifstream raw(dir + "/" + file + ".rgb", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> packed;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        packed.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return packed;
}

// Waits until the window shows the expected pixels (its first flush may
// come after it is mapped), then checks its size and contents.
void expectWindowShows(Display* d, Window w, const std::vector<uint32_t>& expected, int width, int height)
{
    int shownWidth = 0, shownHeight = 0;
    std::vector<uint32_t> shown;
    waitFor([&] { return (shown = pixels(d, w, shownWidth, shownHeight)) == expected; });
    EXPECT_EQ(shownWidth, width);
    EXPECT_EQ(shownHeight, height);
    EXPECT_TRUE(shown == expected);
}

class PreviewWindowScripts : public LauncherScriptTest {};

TEST_F(PreviewWindowScripts, ShownBitmapEqualsTheImageUntilTheWindowCloses)
{
    // ImageMagick makes the picture and reads its bytes back: the oracle.
    ASSERT_EQ(run("cd '" + dir + "' && convert -size 64x48 gradient:red-blue -depth 8 img.png"), 0);
    const std::vector<uint32_t> expected = imagePixels(dir, "img.png");
    ASSERT_EQ(expected.size(), 64u * 48u);

    std::ofstream(dir + "/show.zs") << "bitmap b, load, \"img.png\"; bitmapOp b, show; pause; echo 'closed';\n";
    Launched l(dir, "show.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    Window w = 0;
    ASSERT_TRUE(waitFor([&] { return (w = previewWindow(probe.d)) != 0; })) << l.text();
    expectWindowShows(probe.d, w, expected, 64, 48);
    askToClose(probe.d, w);
    EXPECT_EQ(l.finish(), 0);
    EXPECT_NE(l.text().find("closed\n"), std::string::npos) << l.text();
}

const char* const kFlyScene =
    "texture ballColour, color, (0.85, 0.3, 0.2);\n"
    "surface ballSurface, shaded, ballColour;\n"
    "blend solid, default;\n"
    "objectAdd sphere, (0, 0, 0), 1, ballSurface, solid;\n"
    "lightAdd point, (-3, 5, -4), (0.9, 0.9, 0.85);\n"
    "lightAdd ambient, (0.3, 0.3, 0.3);\n"
    "camera perspective, (160, -120), 175, (0, 0, -8)@<0, 0, 0>;\n"
    "sett outputTo, \"fly.png\";\n"
    "view flags, 1;\n"
    "pv flayer, 0, 2;\n"
    "echo 'after';\n";

TEST_F(PreviewWindowScripts, HoldingWBringsTheBallNearerAndEscLands)
{
    std::ofstream(dir + "/fly.zs") << kFlyScene;
    Launched l(dir, "fly.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    Window w = 0;
    ASSERT_TRUE(waitFor([&] { return (w = previewWindow(probe.d)) != 0; })) << l.text();
    int width = 0, height = 0, before = 0;
    ASSERT_TRUE(waitFor([&] { return (before = ballPixels(pixels(probe.d, w, width, height))) > 100; }))
        << l.text();
    ASSERT_TRUE(waitFor([&] { return l.text().find("*** Scene fly mode.") != std::string::npos; }));
    const std::string id = std::to_string(w);
    ASSERT_EQ(run("xdotool windowfocus --sync " + id + " keydown w"), 0);
    int after = 0;
    const bool grew =
        waitFor([&] { return (after = ballPixels(pixels(probe.d, w, width, height))) > before * 2; });
    ASSERT_EQ(run("xdotool keyup w key Escape"), 0);
    EXPECT_TRUE(grew) << before << " -> " << after;
    EXPECT_EQ(l.finish(), 0);
    const std::string t = l.text();
    EXPECT_NE(t.find("  * Flayer has landed...\nafter\n"), std::string::npos) << t;
    // The flight's frames are not the script's output.
    EXPECT_FALSE(std::ifstream(dir + "/fly.png").good());
}

TEST_F(PreviewWindowScripts, RenderedFrameInTheWindowEqualsTheSavedImage)
{
    std::string scene = kFlyScene;
    scene = scene.substr(0, scene.find("sett outputTo")) +
            "sett outputTo, \"frame.png\";\nview flags, 1;\nrender;\necho 'saved';\npause;\n";
    std::ofstream(dir + "/frame.zs") << scene;
    Launched l(dir, "frame.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    ASSERT_TRUE(waitFor([&] { return l.text().find("saved\n") != std::string::npos; })) << l.text();
    const Window w = previewWindow(probe.d);
    ASSERT_NE(w, 0u) << l.text();
    const std::vector<uint32_t> expected = imagePixels(dir, "frame.png");
    ASSERT_EQ(expected.size(), 160u * 120u);
    expectWindowShows(probe.d, w, expected, 160, 120);
    askToClose(probe.d, w);
    EXPECT_EQ(l.finish(), 0);
}

// The interactive preview draws its passes into the view's window: once the
// raytrace mode is final, the window holds the image the view saves.
TEST_F(PreviewWindowScripts, RaytracePreviewInTheWindowEqualsTheSavedView)
{
    std::string scene = kFlyScene;
    scene = scene.substr(0, scene.find("pv flayer")) +
            "pv raytrace;\npv waitLevel, 5;\nview save, \"pv.png\";\necho 'saved';\npause;\n";
    std::ofstream(dir + "/pv.zs") << scene;
    Launched l(dir, "pv.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    ASSERT_TRUE(waitFor([&] { return l.text().find("saved\n") != std::string::npos; })) << l.text();
    const Window w = previewWindow(probe.d);
    ASSERT_NE(w, 0u) << l.text();
    const std::vector<uint32_t> expected = imagePixels(dir, "pv.png");
    ASSERT_EQ(expected.size(), 160u * 120u);
    // Not a blank frame: the ball is in it.
    EXPECT_GT(ballPixels(expected), 100);
    expectWindowShows(probe.d, w, expected, 160, 120);
    askToClose(probe.d, w);
    EXPECT_EQ(l.finish(), 0);
}

TEST_F(PreviewWindowScripts, RayCastWithoutABitmapShowsTheDepthNearBright)
{
    std::string scene = kFlyScene;
    // The internal engine: the display is under test here, not the device.
    scene = scene.substr(0, scene.find("pv flayer")) + "gpGpu useInternal; rayCast cameraZ; pause; echo 'closed';\n";
    std::ofstream(dir + "/z.zs") << scene;
    Launched l(dir, "z.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    Window w = 0;
    ASSERT_TRUE(waitFor([&] { return (w = previewWindow(probe.d)) != 0; })) << l.text();
    int width = 0, height = 0;
    std::vector<uint32_t> p;
    // The ball's front (nearest, around the centre) is white; misses are black.
    const bool shown = waitFor(
        [&] {
            p = pixels(probe.d, w, width, height);
            if (width != 160 || height != 120) return false;
            for (int y = 58; y < 62; ++y)
                for (int x = 78; x < 82; ++x)
                    if (p[size_t(y * 160 + x)] == 0xFFFFFF) return true;
            return false;
        });
    EXPECT_TRUE(shown) << l.text();
    if (shown) {
        EXPECT_EQ(p[0], 0u);
        EXPECT_EQ(p[119 * 160 + 159], 0u);
        // Darker towards the ball's rim.
        const uint32_t rim = p[60 * 160 + 80 + 15];
        EXPECT_LT(rim & 0xFF, 0xFFu);
        EXPECT_GT(rim & 0xFF, 0u);
    }
    askToClose(probe.d, w);
    EXPECT_EQ(l.finish(), 0);
    EXPECT_NE(l.text().find("closed\n"), std::string::npos) << l.text();
}

TEST_F(PreviewWindowScripts, VertexMapPointsShowWhereTheCameraSeesThem)
{
    // Two points: the origin (the image centre) and one up and to the right.
    std::ofstream(dir + "/vm.zs") << "camera perspective, (160, -120), 175, (0, 0, -8)@<0, 0, 0>;\n"
                                     "view flags, 1;\n"
                                     "vertexMap v, 3;\n"
                                     "vertexData v, 0, {0, 0, 0, 2, 1.5, 0};\n"
                                     "vertexMapOp v, show, 0.5, 0, -1, -1, -1, (1, 0, 0);\n"
                                     "echo 'shown';\n"
                                     "pause;\n";
    Launched l(dir, "vm.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    ASSERT_TRUE(waitFor([&] { return l.text().find("shown\n") != std::string::npos; })) << l.text();
    const Window w = previewWindow(probe.d);
    ASSERT_NE(w, 0u) << l.text();
    int width = 0, height = 0;
    std::vector<uint32_t> p;
    auto redNear = [&](int cx, int cy) {
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && (p[size_t(y * width + x)] >> 16) > 0x40 &&
                    (p[size_t(y * width + x)] & 0xFFFF) == 0)
                    return true;
        return false;
    };
    // Focal 175 over 8 units: (2, 1.5) lands 43.75 and 32.8 pixels off the centre, up and right.
    const bool shown = waitFor(
        [&] {
            p = pixels(probe.d, w, width, height);
            return width == 160 && height == 120 && redNear(80, 60) && redNear(80 + 44, 60 - 33);
        });
    EXPECT_TRUE(shown) << l.text();
    if (shown) {
        EXPECT_EQ(p[0], 0u);
        EXPECT_FALSE(redNear(80 - 44, 60 + 33));
    }
    askToClose(probe.d, w);
    EXPECT_EQ(l.finish(), 0);
}

TEST_F(PreviewWindowScripts, PhotonsShowWhereTheyLandBrightestUnderTheLight)
{
    // A grey square lit by a point light one unit in front of its centre.
    std::ofstream(dir + "/pm.zs") << "texture tex, color, (0.5, 0.5, 0.5);\n"
                                     "surface s, diffuse, tex, 10000;\n"
                                     "blend b, default;\n"
                                     "objectAdd rectangle, (-2, -2, 0), (4, 0, 0), (0, 4, 0), s, b;\n"
                                     "lightAdd fadePoint, (0, 0, -1), (2, 2, 2);\n"
                                     "camera perspective, (64, -64), 53, (0, 0, -3)@<>;\n"
                                     "pm globalSearch, 200, 0.02, 0.3, 8;\n"
                                     "view flags, 1;\n"
                                     "pm render;\n"
                                     "echo 'traced';\n"
                                     "pause;\n";
    Launched l(dir, "pm.zs");
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    Window w = 0;
    ASSERT_TRUE(waitFor([&] { return (w = previewWindow(probe.d)) != 0; })) << l.text();
    ASSERT_TRUE(waitFor([&] { return l.text().find("traced\n") != std::string::npos; })) << l.text();
    int width = 0, height = 0;
    std::vector<uint32_t> p;
    // The last merge reaches the screen with the window's next flush.
    auto mean = [&](int x0, int y0) {
        int sum = 0;
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x) sum += int(p[size_t(y * width + x)] & 0xFF);
        return sum / 64;
    };
    const bool shown = waitFor(
        [&] {
            p = pixels(probe.d, w, width, height);
            return width == 64 && height == 64 && mean(28, 28) > 200;
        });
    ASSERT_TRUE(shown) << l.text();
    // The corners get far fewer photons than the centre.
    EXPECT_LT(mean(0, 0), mean(28, 28) / 2);
    EXPECT_LT(mean(56, 56), mean(28, 28) / 2);
    EXPECT_GT(mean(0, 0), 0);
    askToClose(probe.d, w);
    EXPECT_EQ(l.finish(), 0);
}

TEST_F(PreviewWindowScripts, WithoutADisplayFlyModeRefusesAndTheScriptGoesOn)
{
    std::ofstream(dir + "/fly.zs") << kFlyScene;
    const LaunchResult r = testutil::runLauncher("fly.zs", dir, "2>&1 </dev/null", "env -u DISPLAY");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("**! View has no frame. Cannot start flayer.\nafter\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("fly mode"), std::string::npos) << r.out;
}

}  // namespace
