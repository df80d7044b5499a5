// Preview windows on a virtual X server: one Xvfb per run (its display
// number chosen by the server through -displayfd), no window manager. What
// the frames blit is read back from the root window; input is synthesised
// with xdotool and with client messages.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gui/linux/platform_linux.h"
#include "gui/linux/x11frame.h"
#include "gui/pxpgframe.h"
#include "tests/gui/xvfb.h"
#include "tests/toolcheck.h"

namespace {

// A preview frame of the Linux platform, opened at `flags`.
struct Preview {
    explicit Preview(uint32_t flags = 0, int w = 200, int h = 150) : frame(new PXPgFrame(lx.pxBase())) {
        frame->retain();
        frame->windowFlags = flags;
        frame->resize(w, h);
    }
    ~Preview() { frame->release(); }
    PGX11Frame* window() const {
        return frame->frameThread ? static_cast<PGX11Frame*>(frame->frameThread->frame) : nullptr;
    }
    // The input events queued so far, waiting until there are `atLeast`.
    std::vector<PXInputEvent> drain(size_t atLeast) {
        std::vector<PXInputEvent> got;
        waitFor([&] {
            for (PXInputEvent e{}; frame->nextEvent(&e), e.kind != 0;) got.push_back(e);
            return got.size() >= atLeast;
        });
        return got;
    }
    // Returns once the window's thread has handled everything sent to the
    // window before: it takes its X events in order, so a click sent after
    // them comes back as input only then. The probe's own requests must
    // have reached the server (XSync) before.
    void handledSoFar() {
        const std::string id = std::to_string(window()->window);
        ASSERT_EQ(run("xdotool mousemove --window " + id + " 5 5 click 1"), 0);
        for (const PXInputEvent& e : drain(2)) EXPECT_EQ(e.kind, 2);
    }
    MultLinux lx;
    PXPgFrame* frame;
};

std::string hex(uint32_t v) {
    char b[16];
    snprintf(b, sizeof b, "%06X", v);
    return b;
}

}  // namespace

TEST(X11NoDisplay, OpensOffScreenAndSaysSo) {
    const std::string saved = gDisplay;
    unsetenv("DISPLAY");
    {
        Preview p;
        ASSERT_TRUE(p.frame->open());
        ASSERT_NE(p.frame->raster(), nullptr);
        EXPECT_FALSE(p.frame->isAvailable());
        EXPECT_EQ(p.frame->mouseResolution(), 200);  // a frame without raw source
        const pgRect r{0, 0, 10, 10};
        p.frame->raster()->fillRect(&r, 0xFF00FF00);
        PGImage* img = p.frame->raster()->image();
        ASSERT_NE(img, nullptr);
        pgColor c = 0;
        const pgPoint at{5, 5};
        EXPECT_EQ(img->getPixel(&c, &at), 0xFF00FF00u);

        // Without the clip flag the image itself keeps writes inside its pixels.
        const pgRect huge{-50, -50, 1000, 1000};
        p.frame->raster()->fillRect(&huge, 0xFF0000FF);
        std::vector<pgColor> block(400 * 400, 0xFFFFFFFF);
        const pgRect across{150, 100, 400, 400};
        p.frame->raster()->putPixels(block.data(), 400, &across);
        const pgPoint far0{-100, 149}, far1{1000, 149};
        p.frame->raster()->lineOpen(&far0, &far1, 0xFFFF0000);
        const pgPoint corner{199, 149};
        EXPECT_EQ(img->getPixel(&c, &corner), 0xFFFF0000u);
        p.frame->setTitle("none");
        p.frame->setInputCapture(true);
        p.frame->waitClosed();  // returns at once: nobody can ask
        p.frame->close();
    }
    setenv("DISPLAY", saved.c_str(), 1);
}

TEST(X11Frame, BlitsReachTheRootExactly) {
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    Preview p;
    ASSERT_TRUE(p.frame->open());
    ASSERT_TRUE(p.frame->isAvailable());
    PGRaster* r = p.frame->raster();
    ASSERT_NE(r, nullptr);

    // Client area at root (40, 40): a block 3x2 at (10, 20) from rows of 8.
    pgColor block[16];
    for (int i = 0; i < 16; ++i) block[i] = 0xFF000000u | uint32_t(0x102030 * (i + 1));
    const pgRect at{10, 20, 3, 2};
    r->putPixels(block, 8, &at);
    const pgPoint a{0, 0}, b{5, 0};
    r->lineOpen(&a, &b, 0xFFFF0000);
    // The block and the line may reach the screen in different flushes.
    ASSERT_TRUE(waitFor([&] {
        return probe.root(40 + 12, 40 + 21) == (block[10] & 0xFFFFFF) && probe.root(44, 40) == 0xFF0000;
    }));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(hex(probe.root(50 + x, 60 + y)), hex(block[y * 8 + x] & 0xFFFFFF)) << x << "," << y;
    EXPECT_EQ(hex(probe.root(53, 60)), "000000");  // outside the block
    EXPECT_EQ(hex(probe.root(44, 40)), "FF0000");
    EXPECT_EQ(hex(probe.root(45, 40)), "000000");  // the open line's end is left

    // The title travels from this thread to the window's.
    p.frame->setTitle("Vorschau \xC3\xBC");
    PGX11Frame* w = p.window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(shown(probe.d, w->window));
    Atom type;
    int format;
    unsigned long n, after;
    std::string title;
    EXPECT_TRUE(waitFor([&] {
        unsigned char* data = nullptr;
        XGetWindowProperty(probe.d, w->window, XInternAtom(probe.d, "_NET_WM_NAME", False), 0, 64, False,
                           AnyPropertyType, &type, &format, &n, &after, &data);
        title = data ? std::string(reinterpret_cast<char*>(data), n) : "";
        if (data) XFree(data);
        return title == "Vorschau \xC3\xBC";
    })) << title;
    XClassHint cls;
    ASSERT_TRUE(XGetClassHint(probe.d, w->window, &cls));
    EXPECT_STREQ(cls.res_class, "PGSc");
    XFree(cls.res_name);
    XFree(cls.res_class);

    // A screenshot of the screen holds the same pixels.
    const std::string shot = "/tmp/zorv_x11_shot_" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(run("import -window root " + shot), 0);
    const std::string out = shot + ".txt";
    ASSERT_EQ(std::system(("convert " + shot + " -crop 3x1+50+61 +repage -depth 8 txt:- | tail -n 3 | "
                           "sed -e 's/.*#\\([0-9A-F]\\{6\\}\\).*/\\1/' > " + out)
                              .c_str()),
              0);
    FILE* f = fopen(out.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[64];
    for (int x = 0; x < 3; ++x) {
        ASSERT_NE(fgets(line, sizeof line, f), nullptr);
        EXPECT_EQ(std::string(line, 6), hex(block[8 + x] & 0xFFFFFF)) << x;
    }
    fclose(f);
    unlink(out.c_str());
    if (!getenv("ZORV_KEEP_SHOT")) unlink(shot.c_str());
    p.frame->close();
}

// RGBA rows are padded to 16 bytes: a 17-pixel row takes 20 pixels. What is
// written lands at y * stride + x, reads and blits step by the stride, and the
// padding (filled with a marker here) is never written, read or shown.
TEST(X11Image, RgbaRowsArePaddedAndThePaddingNeverShows) {
    constexpr pgColor marker = 0xFF00FF00;
    const auto colour = [](int x, int y) { return 0xFF000000u | uint32_t(0x0A0000 * (y + 1) + 0x000B00 * x + 7); };
    const auto markPadding = [&](PGImageRGBA* img) {
        for (int y = 0; y < img->height; ++y)
            for (int x = img->width; x < img->stride; ++x) img->pixels[y * img->stride + x] = marker;
    };

    {
        PGX11ImageRGBA img;
        for (const auto& [w, stride] : {std::pair{1, 4}, {4, 4}, {5, 8}, {16, 16}, {17, 20}}) {
            const pgSize size{w, 3};
            img.setSize(&size);
            EXPECT_EQ(img.stride, stride) << w;
            EXPECT_EQ(img.pixelStride(), stride) << w;
            EXPECT_EQ(img.pixelStride() * 4 % PGX11ImageRGBA::rowAlignment, 0) << w;
        }
        PGX11ImageRGB rgb;  // only the RGBA images are padded
        const pgSize size17{17, 3};
        rgb.setSize(&size17);
        EXPECT_EQ(rgb.pixelStride(), 17);

        const pgSize size{17, 5};
        img.setSize(&size);
        markPadding(&img);
        // Points one past either edge of each row are dropped, not stored in the padding.
        std::vector<pgPlot> plots;
        for (int y = 0; y < 5; ++y)
            for (int x = -1; x <= 17; ++x) plots.push_back(pgPlot{x, y, colour(x, y)});
        img.plotList(plots.data(), plots.size());
        const pgRect wide{-3, 4, 40, 1};
        img.fillRect(&wide, 0xFF123456);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 17; ++x) {
                const pgColor want = y == 4 ? 0xFF123456 : colour(x, y);
                EXPECT_EQ(hex(img.pixelArray()[y * 20 + x]), hex(want)) << x << "," << y;
                pgColor c = 0;
                const pgPoint at{x, y};
                EXPECT_EQ(hex(img.getPixel(&c, &at)), hex(want)) << x << "," << y;
            }
            for (int x = 17; x < 20; ++x) EXPECT_EQ(hex(img.pixelArray()[y * 20 + x]), hex(marker)) << x << "," << y;
            pgColor c = 0;
            const pgPoint past{17, y};
            EXPECT_EQ(img.getPixel(&c, &past), 0xFF000000u);
        }

        // Drawn into an unpadded image and copied back, rows stay whole.
        PGImageRGBA flat;
        flat.setSize(&size);
        const pgRect all{0, 0, 17, 5};
        const pgPoint origin{0, 0};
        flat.drawImage(&all, &img, &origin);
        PGX11ImageRGBA back;
        back.copyFrom(&flat);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 17; ++x) {
                EXPECT_EQ(hex(flat.pixels[y * 17 + x]), hex(img.pixelArray()[y * 20 + x])) << x << "," << y;
                pgColor c = 0;
                const pgPoint at{x, y};
                EXPECT_EQ(hex(back.getPixel(&c, &at)), hex(flat.pixels[y * 17 + x])) << x << "," << y;
            }
    }

    // Through the window: the frame's image is padded, the blit reads it by
    // its stride, and nothing of the padding reaches the screen.
    Probe probe;
    ASSERT_NE(probe.d, nullptr);
    Preview p(0, 17, 5);
    p.frame->move(500, 60);
    ASSERT_TRUE(p.frame->open());
    ASSERT_TRUE(p.frame->isAvailable());
    auto* img = dynamic_cast<PGX11ImageRGBA*>(p.frame->raster()->image());
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width, 17);
    ASSERT_EQ(img->pixelStride(), 20);
    // The padding is marked before drawing; the frame's own flush blits.
    markPadding(img);
    std::vector<pgColor> block(17 * 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 17; ++x) block[size_t(y) * 17 + x] = colour(x, y);
    const pgRect all{0, 0, 17, 5};
    p.frame->raster()->putPixels(block.data(), 17, &all);
    ASSERT_TRUE(waitFor([&] { return probe.root(500 + 16, 60 + 4) == (colour(16, 4) & 0xFFFFFF); }))
        << hex(probe.root(516, 64));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 17; ++x) {
            EXPECT_EQ(hex(img->pixelArray()[y * 20 + x]), hex(colour(x, y))) << x << "," << y;
            EXPECT_EQ(hex(probe.root(500 + x, 60 + y)), hex(colour(x, y) & 0xFFFFFF)) << x << "," << y;
        }
        for (int x = 17; x < 20; ++x) EXPECT_EQ(hex(img->pixelArray()[y * 20 + x]), hex(marker)) << x << "," << y;
        for (int x = 17; x < 23; ++x) EXPECT_NE(probe.root(500 + x, 60 + y), marker & 0xFFFFFF) << x << "," << y;
    }
    p.frame->close();
}

TEST(X11Frame, LayeredPixelsArePremultiplied) {
    Probe probe;
    Preview p(4, 40, 30);
    p.frame->move(300, 300);
    ASSERT_TRUE(p.frame->open());
    const pgRect all{0, 0, 40, 30};
    p.frame->raster()->fillRect(&all, 0x80FF0000);
    ASSERT_TRUE(waitFor([&] { return probe.root(310, 310) == 0x800000; })) << hex(probe.root(310, 310));
}

TEST(X11Input, KeysButtonsAndRawMotionInOrder) {
    Probe probe;
    Preview p;
    ASSERT_TRUE(p.frame->open());
    ASSERT_TRUE(shown(probe.d, p.window()->window));
    ASSERT_EQ(run("xdotool mousemove 100 100"), 0);
    ASSERT_TRUE(waitFor([&] {
        int32_t pos[2] = {0, 0};
        p.frame->pointerPosition(pos);
        return pos[0] == 60 && pos[1] == 60;
    }));

    ASSERT_EQ(run("xdotool key w KP_5 F1 semicolon"), 0);
    std::vector<int32_t> presses, zeros;
    for (const PXInputEvent& e : p.drain(8)) {
        ASSERT_EQ(e.kind, 1);
        if (e.pressed) (e.code ? presses : zeros).push_back(e.code);
    }
    EXPECT_EQ(presses, (std::vector<int32_t>{87, 181, 59}));
    EXPECT_GE(zeros.size(), 1u);  // F1, and Num_Lock when xdotool used it

    // Button 4 (the wheel) reports nothing: the click after it comes next.
    ASSERT_EQ(run("xdotool click 1 click 2 click 3 click 4 click 1"), 0);
    std::vector<std::pair<int32_t, int>> buttons;
    for (const PXInputEvent& e : p.drain(8)) {
        EXPECT_EQ(e.kind, 2);
        buttons.emplace_back(e.code, e.pressed);
    }
    EXPECT_EQ(buttons, (std::vector<std::pair<int32_t, int>>{
                           {0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {0, 1}, {0, 0}}));

    EXPECT_EQ(p.frame->mouseResolution(), 500);
    p.frame->setInputCapture(true);
    ASSERT_EQ(run("xdotool mousemove_relative -- 10 5"), 0);
    ASSERT_EQ(run("xdotool mousemove_relative -- -3 0"), 0);
    int32_t raw[2] = {0, 0};
    EXPECT_TRUE(waitFor([&] {
        p.frame->rawPosition(raw);
        return raw[0] == 7 && raw[1] == 5;
    })) << raw[0] << "," << raw[1];

    // Captured, a click arrives as a pointer button and as a raw button.
    // Whatever came before is dropped.
    for (PXInputEvent e{}; p.frame->nextEvent(&e), e.kind != 0;) {
    }
    ASSERT_EQ(run("xdotool click 3"), 0);
    std::vector<std::pair<int32_t, int>> kinds;
    for (const PXInputEvent& e : p.drain(4)) kinds.emplace_back(e.kind * 10 + e.code, e.pressed);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::pair<int32_t, int>>{{22, 0}, {22, 1}, {32, 0}, {32, 1}}));
    p.frame->close();
    EXPECT_EQ(p.frame->mouseResolution(), 0);
}

TEST(X11Frame, CloseRequestsAndUserResizeFollowTheFlags) {
    Probe probe;
    struct Case {
        uint32_t flags;
        bool asks;
        bool follows;
    };
    const Case cases[] = {{0, true, false}, {1, false, false}, {8, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Preview p(c.flags);
        ASSERT_TRUE(p.frame->open());
        PGX11Frame* w = p.window();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(shown(probe.d, w->window));
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w->window;
        e.xclient.message_type = XInternAtom(probe.d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(probe.d, "WM_DELETE_WINDOW", False));
        ASSERT_TRUE(XSendEvent(probe.d, w->window, False, NoEventMask, &e));
        XSync(probe.d, False);
        if (c.asks) {
            EXPECT_TRUE(waitFor([&] { return p.frame->takeCloseRequest(); }));
        } else {
            p.handledSoFar();   // the message was handled, and asked nothing
        }
        EXPECT_FALSE(p.frame->takeCloseRequest());

        ASSERT_EQ(run("xdotool windowsize " + std::to_string(w->window) + " 100 80"), 0);
        // The window's thread sizes the frame under its buffer's lock.
        auto size = [&] {
            w->frameBuffer->enter();
            const pgSize s = w->size;
            w->frameBuffer->leave();
            return s;
        };
        if (c.follows) {
            EXPECT_TRUE(waitFor([&] { return size().width == 100 && size().height == 80; }));
        } else {
            p.handledSoFar();   // the new size was reported, and not taken
            EXPECT_EQ(size().width, 200);
        }
        p.frame->close();
    }
}

TEST(X11Frame, WaitClosedReturnsAfterTheUserCloses) {
    Probe probe;
    Preview p;
    ASSERT_TRUE(p.frame->open());
    const Window id = p.window()->window;
    ASSERT_TRUE(shown(probe.d, id));
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Probe own;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = id;
        e.xclient.message_type = XInternAtom(own.d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(own.d, "WM_DELETE_WINDOW", False));
        XSendEvent(own.d, id, False, NoEventMask, &e);
        XFlush(own.d);
    });
    p.frame->waitClosed();
    user.join();
    p.frame->close();
    EXPECT_FALSE(p.frame->isOpen());
}

TEST(X11Preview, ResizeCentresThePointerAndThreadsDrawWithoutHelp) {
    Probe probe;
    Preview p(0, 400, 300);
    ASSERT_TRUE(p.frame->open());
    p.frame->resize(801, 300);
    int32_t pos[2] = {0, 0};
    p.frame->pointerPosition(pos);
    EXPECT_EQ(pos[0], 400);
    EXPECT_EQ(p.frame->size.width, 801);
    PGRaster* r = p.frame->raster();
    ASSERT_NE(r, nullptr);

    const pgColor colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    std::vector<std::thread> painters;
    for (int t = 0; t < 4; ++t)
        painters.emplace_back([&, t] {
            for (int y = t * 75; y < t * 75 + 75; ++y) {
                const pgRect row{0, y, 801, 1};
                r->fillRect(&row, colours[t]);
            }
        });
    for (auto& th : painters) th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(waitFor([&] { return probe.root(40 + 700, 40 + t * 75 + 30) == (colours[t] & 0xFFFFFF); }))
            << t;
    p.frame->close();
}

namespace {
int threadCount() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}
}  // namespace

TEST(X11Preview, OpenCloseCyclesLeaveNothingBehind) {
    Probe probe;
    int event = 0, error = 0;
    ASSERT_TRUE(XResQueryExtension(probe.d, &event, &error));
    auto clients = [&] {
        int n = 0;
        XResClient* list = nullptr;
        XResQueryClients(probe.d, &n, &list);
        XFree(list);
        return n;
    };
    Preview p(0, 64, 48);
    ASSERT_TRUE(p.frame->open());  // the platform's thread group exists from here
    p.frame->close();
    const int before = clients();
    const int threads = threadCount();
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(p.frame->open());
        p.frame->close();
    }
    EXPECT_TRUE(waitFor([&] { return clients() == before; })) << clients() << " vs " << before;
    EXPECT_TRUE(waitFor([&] { return threadCount() <= threads; })) << threadCount() << " vs " << threads;
}

TEST(X11Frame, WindowPropertiesFollowTheFlags) {
    Probe probe;
    const Atom motifAtom = XInternAtom(probe.d, "_MOTIF_WM_HINTS", False);
    const Atom deleteAtom = XInternAtom(probe.d, "WM_DELETE_WINDOW", False);
    struct Case {
        uint32_t flags;
        bool fixedSize;
        int motifFunctions;    // -1: no Motif hints
        int motifDecorations;
        int depth;
    };
    const Case cases[] = {
        {0, true, -1, -1, 24},
        {8, false, -1, -1, 24},
        {1, true, 2 | 4 | 8 | 16, 1, 24},  // every function but close
        {2, true, 1, 0, 24},               // no decorations
        {4, true, -1, -1, 32},             // layered: 32-bit visual
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Preview p(c.flags, 120, 90);
        ASSERT_TRUE(p.frame->open());
        const Window id = p.window()->window;
        ASSERT_TRUE(shown(probe.d, id));

        Atom* protocols = nullptr;
        int count = 0;
        ASSERT_TRUE(XGetWMProtocols(probe.d, id, &protocols, &count));
        EXPECT_TRUE(count == 1 && protocols[0] == deleteAtom);
        XFree(protocols);

        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(probe.d, id, &hints, &supplied));
        const bool fixed = (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == 120 &&
                           hints.max_width == 120 && hints.min_height == 90 && hints.max_height == 90;
        EXPECT_EQ(fixed, c.fixedSize);

        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(probe.d, id, motifAtom, 0, 5, False, AnyPropertyType, &type, &format, &n, &after, &data);
        if (c.motifFunctions < 0) {
            EXPECT_EQ(n, 0u);
        } else {
            ASSERT_EQ(n, 5u);
            const long* m = reinterpret_cast<const long*>(data);
            EXPECT_EQ(m[1], c.motifFunctions);
            EXPECT_EQ(m[2], c.motifDecorations);
        }
        if (data) XFree(data);

        XWindowAttributes attrs{};
        ASSERT_TRUE(XGetWindowAttributes(probe.d, id, &attrs));
        EXPECT_EQ(attrs.depth, c.depth);
        p.frame->close();
    }
}

TEST(X11Frame, FocusMakesTheFrameActive) {
    Probe probe;
    Preview a(0, 100, 80), b(0, 100, 80);
    b.frame->move(400, 40);
    ASSERT_TRUE(a.frame->open());
    ASSERT_TRUE(b.frame->open());
    ASSERT_TRUE(shown(probe.d, a.window()->window));
    ASSERT_TRUE(shown(probe.d, b.window()->window));
    ASSERT_EQ(run("xdotool windowfocus --sync " + std::to_string(a.window()->window)), 0);
    EXPECT_TRUE(waitFor([&] { return a.frame->isActive(); }));
    ASSERT_EQ(run("xdotool windowfocus --sync " + std::to_string(b.window()->window)), 0);
    EXPECT_TRUE(waitFor([&] { return b.frame->isActive() && !a.frame->isActive(); }));
}

TEST(X11Connection, XErrorsAndALostServerEndOnlyThatLoop) {
    // Another client destroys the window: painting into it and closing it
    // raise X errors, which the frame ignores.
    {
        Probe probe;
        Preview p;
        ASSERT_TRUE(p.frame->open());
        ASSERT_TRUE(shown(probe.d, p.window()->window));
        XDestroyWindow(probe.d, p.window()->window);
        XSync(probe.d, False);
        const pgRect r{0, 0, 50, 50};
        p.frame->raster()->fillRect(&r, 0xFF123456);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        p.frame->close();
    }

    // The server goes away under an open frame: its loop ends, the process
    // and the other display carry on.
    pid_t pid = -1;
    std::string display;
    ASSERT_TRUE(startXvfb(pid, display));
    setenv("DISPLAY", display.c_str(), 1);
    Preview doomed;
    const bool opened = doomed.frame->open();
    setenv("DISPLAY", gDisplay.c_str(), 1);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(doomed.frame->isAvailable());
    stopXvfb(pid, SIGKILL);
    const pgRect r{0, 0, 50, 50};
    doomed.frame->raster()->fillRect(&r, 0xFF654321);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    doomed.frame->close();

    Probe probe;
    Preview alive;
    ASSERT_TRUE(alive.frame->open());
    const pgRect dot{0, 0, 4, 4};
    alive.frame->raster()->fillRect(&dot, 0xFF00FF00);
    EXPECT_TRUE(waitFor([&] { return probe.root(41, 41) == 0x00FF00; }));
}

// An event Xlib has already taken off the socket (a flush can move such
// events into its queue) no longer wakes poll: the loop must not sleep
// while Xlib holds one.
TEST(X11Connection, EventsXlibHoldsKeepTheLoopAwake) {
    Preview p;
    ASSERT_TRUE(p.frame->open());
    PGX11Frame* w = p.window();
    ASSERT_NE(w, nullptr);
    PGX11Connection* c = w->connection();
    ASSERT_NE(c, nullptr);
    bool mayWaitHolding = true;
    int held = 0;
    // On the window's own thread, as the loop would ask.
    c->call([&] {
        XEvent e{};
        e.xclient.type = ClientMessage;  // of no kind the frame acts on
        e.xclient.window = w->window;
        e.xclient.format = 32;
        XPutBackEvent(c->display, &e);
        held = XQLength(c->display);
        mayWaitHolding = c->mayWait();
    });
    EXPECT_GE(held, 1);
    EXPECT_FALSE(mayWaitHolding);
    // The loop serves what was held and goes on answering.
    const pgRect dot{0, 0, 4, 4};
    Probe probe;
    p.frame->raster()->fillRect(&dot, 0xFF0000FF);
    EXPECT_TRUE(waitFor([&] { return probe.root(41, 41) == 0x0000FF; }));
}
