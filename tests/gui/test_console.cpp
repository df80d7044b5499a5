// The terminal console stream, in a real terminal: tmux at 80 columns.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/testutil.h"

namespace {

std::string run(const std::string& cmd) { return testutil::runShell(cmd).out; }

bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string probePath() {
    const char* bin = std::getenv("ZORV_PROBE");
    return bin ? bin : "";
}

// One tmux server per test on its own socket, 80 x 24.
class Terminal {
public:
    explicit Terminal(const std::string& command) {
        socket = "zorvgui" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        run("tmux -u -L " + socket + " -f /dev/null new-session -d -x 80 -y 24 '" + command + "' 2>&1");
        settle();
    }

    // Waits until the screen shows `text`, or, without one, until it shows
    // something and has stopped changing; however long that takes on a
    // busy machine (a screen that never comes is reported by ctest's
    // time-out).
    void settle(const std::string& text = "") {
        std::string last;
        for (;;) {
            usleep(100000);
            const std::string now = screen();
            if (!text.empty() ? now.find(text) != std::string::npos
                              : (now == last && now.find_first_not_of(" \n") != std::string::npos))
                return;
            last = now;
        }
    }
    ~Terminal() { run("tmux -L " + socket + " kill-server 2>/dev/null"); }

    std::vector<std::string> rows() {
        std::vector<std::string> out;
        std::string all = run("tmux -L " + socket + " capture-pane -p");
        size_t at = 0;
        while (at <= all.size()) {
            const size_t nl = all.find('\n', at);
            if (nl == std::string::npos) break;
            out.push_back(all.substr(at, nl - at));
            at = nl + 1;
        }
        return out;
    }
    std::string screen() { return run("tmux -L " + socket + " capture-pane -p"); }
    std::string cursor() { return run("tmux -L " + socket + " display -p '#{cursor_x},#{cursor_y}'"); }
    void keys(const std::string& args) { run("tmux -L " + socket + " send-keys " + args); }

private:
    std::string socket;
    static int counter;
};
int Terminal::counter = 0;

#define REQUIRE_TERMINAL()                                                                   \
    do {                                                                                     \
        ASSERT_TRUE(haveTmux()) << "tmux is missing: install the package tmux (tools/deps.sh)"; \
        ASSERT_FALSE(probePath().empty()) << "ZORV_PROBE is not set";                        \
    } while (0)

}  // namespace

TEST(TerminalConsole, ProgressLinesWrapAndOverwriteAllTheirRows) {
    REQUIRE_TERMINAL();
    Terminal t(probePath() + " lines l:0TOP p:200A p:200B");
    const auto r = t.rows();
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], "TOP");
    EXPECT_EQ(r[1], std::string(80, 'B'));
    EXPECT_EQ(r[2], std::string(80, 'B'));
    EXPECT_EQ(r[3], std::string(40, 'B'));
    EXPECT_EQ(t.screen().find('A'), std::string::npos);
    EXPECT_EQ(t.cursor(), "40,3\n");
}

TEST(TerminalConsole, ALineThatFillsTwoRowsTakesExactlyTwo) {
    REQUIRE_TERMINAL();
    // The next line goes up one row, not two: TOP stays.
    Terminal t(probePath() + " lines l:0TOP p:160C p:1D");
    const auto r = t.rows();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], "TOP");
    EXPECT_EQ(r[1].substr(0, 1), "D");
    EXPECT_EQ(t.screen().find('C'), std::string::npos);
}

// In unicode mode a character is a UTF-8 sequence: 100 two-byte characters
// take two rows, not three. Text the terminal cannot show still goes out.
TEST(TerminalConsole, WrapsByCharactersAndDropsNoLine) {
    REQUIRE_TERMINAL();
    Terminal t(probePath() + " lines l:0TOP p:100\xC3\xA9 p:1D l:0\xF0\x9F\x98\x80-four l:0bad\xC0-tail");
    const auto r = t.rows();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], "TOP");
    const std::string s = t.screen();
    EXPECT_EQ(s.find("\xC3\xA9"), std::string::npos) << s;
    EXPECT_NE(s.find("-four"), std::string::npos) << s;
    EXPECT_NE(s.find("-tail"), std::string::npos) << s;
}

TEST(TerminalConsole, LongInputLineArrivesWhole) {
    REQUIRE_TERMINAL();
    Terminal t(probePath() + " read");
    t.settle("?");
    t.keys("-l " + std::string(5000, 'x'));
    t.keys("Left Up BSpace BSpace y");  // cursor keys are ignored; two erased, one added
    t.keys("Enter");
    t.settle("LEN=");
    EXPECT_NE(t.screen().find("LEN=4999"), std::string::npos) << t.screen();
}

TEST(TerminalConsole, InterruptIsOneBreakQuitALastingOne) {
    REQUIRE_TERMINAL();
    const std::string pidFile = "/tmp/zorvgui_probe_" + std::to_string(getpid());
    Terminal t(probePath() + " breaks " + pidFile);
    t.settle("READY");
    std::ifstream in(pidFile);
    int pid = 0;
    in >> pid;
    ASSERT_GT(pid, 0);
    kill(pid, SIGINT);
    // The probe says QUIET after twenty polls without a break: a second
    // answer to the one Ctrl+C would be on the screen before it.
    t.settle("QUIET 1");
    std::string s = t.screen();
    EXPECT_NE(s.find("BREAK 1"), std::string::npos) << s;
    EXPECT_EQ(s.find("BREAK 2"), std::string::npos) << s;
    kill(pid, SIGQUIT);
    t.settle("LASTING");
    s = t.screen();
    EXPECT_NE(s.find("LASTING"), std::string::npos) << s;
    EXPECT_EQ(kill(pid, 0), 0) << "the process lives on";
    std::remove(pidFile.c_str());
}
