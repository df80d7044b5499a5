// The virtual X server of the window tests: one Xvfb per test program (its
// display number chosen by the server through -displayfd), no window
// manager. Waits poll the server until their condition holds, without a
// limit of their own: a real hang is reported by ctest's time-out. A test
// program that includes this header gets the server as a global test
// environment.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "tests/toolcheck.h"

namespace {

std::string gDisplay;  // ":N" of the run's server
pid_t gServer = -1;

// Polls `ok` every 10 ms until it holds; answers true then, so that call
// sites read as conditions.
bool waitFor(const std::function<bool()>& ok) {
    while (!ok()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

// Starts an Xvfb that picks its own display number; false when it ended
// without naming one. Its number is read as it comes, however long the
// start takes.
bool startXvfb(pid_t& pid, std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    while (number.find('\n') == std::string::npos) {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;   // Xvfb ended (its end of the pipe closed)
        number.append(buf, size_t(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return false;
    display = ":" + number.substr(0, number.find('\n'));
    return true;
}

void stopXvfb(pid_t pid, int sig = SIGTERM) {
    if (pid <= 0) return;
    kill(pid, sig);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

class XvfbServer : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(toolcheck::have({"Xvfb", "xdotool", "import", "convert"}));
        ASSERT_TRUE(startXvfb(gServer, gDisplay)) << "Xvfb reported no display number";
        setenv("DISPLAY", gDisplay.c_str(), 1);
    }
    void TearDown() override { stopXvfb(gServer); }
};

const auto* gEnvironment = ::testing::AddGlobalTestEnvironment(new XvfbServer);

// The test's own connection, for reading the screen and sending messages.
struct Probe {
    Probe() : d(XOpenDisplay(gDisplay.c_str())) {}
    ~Probe() {
        if (d) XCloseDisplay(d);
    }
    // 0xRRGGBB of a root pixel.
    uint32_t root(int x, int y) {
        XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return 0xFFFFFFFF;
        const uint32_t v = uint32_t(XGetPixel(img, 0, 0)) & 0xFFFFFF;
        XDestroyImage(img);
        return v;
    }
    Display* d;
};

// Requests of different clients reach the server in no fixed order: waits
// until the window's map (its last set-up request) has been handled.
[[maybe_unused]] bool shown(Display* d, Window id) {
    return waitFor([&] {
        XWindowAttributes a{};
        return id && XGetWindowAttributes(d, id, &a) && a.map_state == IsViewable;
    });
}

int run(const std::string& command) { return std::system(("DISPLAY=" + gDisplay + " " + command).c_str()); }

}  // namespace
