// The toolkit inside the engine: the launcher's banner and module report,
// the "-p" options and the "platform" command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/testutil.h"

namespace {

using testutil::binDir;

std::string run(const std::string& cmd) { return testutil::runShell(cmd).out; }

// The launcher with its output piped; carriage returns are not what these
// tests look at.
std::string launch(const std::string& args) {
    std::string out = testutil::runLauncher(args, binDir()).out;
    std::string lines;
    for (char c : out)
        if (c != '\r') lines += c;
    return lines;
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The launcher in a terminal (tmux, 80 columns); answers the screen.
std::string launchInTerminal(const std::string& args) {
    static int sessions = 0;
    const std::string sock = "zorvguie" + std::to_string(getpid()) + "_" + std::to_string(sessions++);
    run("tmux -L " + sock + " -f /dev/null new-session -d -x 80 -y 24 \"cd '" + binDir() + "' && ./" ZORV_LAUNCHER_NAME " -l ./ " +
        args + "; exec sleep infinity\"");   // the pane stays until the kill below
    std::string screen;
    while (screen.find("Modules") == std::string::npos) {
        usleep(100000);
        screen = run("tmux -L " + sock + " capture-pane -p");
    }
    run("tmux -L " + sock + " kill-server 2>/dev/null");
    return screen;
}

}  // namespace

TEST(EngineToolkit, AboutNamesThePlatformAndItsModule) {
    const std::string out = launch("-c \"about; about 'pgui';\"");
    EXPECT_NE(firstLine(out).find(" Linux "), std::string::npos) << out;
    EXPECT_NE(out.find("Modules     : base core cextfs imageio pgui physky physky2 threads zlib"), std::string::npos) << out;
    EXPECT_NE(out.find("*** Module 'pgui'\n     GUI abstraction layer (Linux)\n"), std::string::npos) << out;
}

// The engine library's own core says " UTF8" or " Utf8"; a CPU-tuned core
// (its tag starts with "v") says " utf8" or nothing.
bool bannerSaysUtf8(const std::string& banner, bool utf8) {
    const bool tunedCore = banner.find(" LE v") != std::string::npos;
    if (tunedCore) return utf8 ? endsWith(banner, ") utf8") : endsWith(banner, ")");
    return endsWith(banner, utf8 ? " UTF8" : " Utf8");
}

TEST(EngineToolkit, BannerTellsWhetherTheConsoleTakesUtf8) {
    const std::string piped = firstLine(launch("-c \"about;\""));
    EXPECT_TRUE(bannerSaysUtf8(piped, false)) << "piped: " << piped;
    ASSERT_EQ(std::system("command -v tmux >/dev/null 2>&1"), 0)
        << "tmux is missing: install the package tmux (tools/deps.sh)";
    std::string screen = launchInTerminal("-c 'about;'");
    EXPECT_TRUE(bannerSaysUtf8(firstLine(screen), true)) << screen;
    screen = launchInTerminal("-punicode0 -c 'about;'");
    EXPECT_TRUE(bannerSaysUtf8(firstLine(screen), false)) << screen;
    screen = launchInTerminal("-pstdio -c 'about;'");
    EXPECT_TRUE(bannerSaysUtf8(firstLine(screen), false)) << screen;
}

TEST(EngineToolkit, PlatformCommand) {
    const std::string out =
        launch("-c \"platform options 'bogus'; platform options 'unicode'; platform test 1; platform mem stats; "
               "echo 'after';\"");
    EXPECT_EQ(out, "**! Platform option 'bogus' unrecognized\nafter\n");
    EXPECT_EQ(launch("-c \"platform mem show; echo 'x';\""), "\nx\n");
    // "-p" options never count as processed arguments: only they give the about text.
    EXPECT_NE(launch("-pbogus").find("Usage:"), std::string::npos);
}

// The self-tests through the launcher with standard input piped.
TEST(EngineToolkit, PlatformSelfTests) {
    auto piped = [](const std::string& input) {
        char path[] = "/tmp/zorv_selftest_inXXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0) return std::string();
        const ssize_t wrote = write(fd, input.data(), input.size());
        close(fd);
        std::string out;
        if (wrote == ssize_t(input.size()))
            out = testutil::runLauncher("", binDir(), std::string("< ") + path + " 2>&1", "env -u DISPLAY").out;
        unlink(path);
        std::string lines;
        for (char c : out)
            if (c != '\r') lines += c;
        return lines;
    };
    std::string out = piped("platform test, 10;\n");
    EXPECT_NE(out.find("### t=10 Output stream test.\n    i=4 f=0.941 d=0.94736 s=Linux\n"), std::string::npos) << out;
    // A log keeps the progress line's last state before the closing line.
    EXPECT_NE(out.find("   line=1.04296\n    done\n"), std::string::npos) << out;
    out = piped("echo 'a'; platform test, 7; echo 'b';\n");
    EXPECT_NE(out.find("a\nb\n"), std::string::npos) << out;
    out = piped("platform test, 140;\nsome piped words\n");
    EXPECT_NE(out.find(">>> enter some text>\n    line=some piped words\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    line=some piped words\n"), std::string::npos) << out;
    // The whole suite runs to its end without a display.
    out = piped("platform test, 0;\nwords\necho 'end';\n");
    EXPECT_NE(out.find("--- Multiplatform implementation tests\n"), std::string::npos) << out;
    // Sleeps never end early; how much later they end depends on the
    // machine's load, so the "too slow" warning is accepted as well.
    EXPECT_TRUE(out.find("    Wait OK.\n") != std::string::npos ||
                out.find("**! Wait too slow? waited=") != std::string::npos)
        << out;
    EXPECT_EQ(out.find("!!! Wait too fast!"), std::string::npos) << out;
    EXPECT_NE(out.find("PGMultipWrapper: Graphics not supported on this platform\n"), std::string::npos) << out;
    EXPECT_NE(out.find("### t=165 Gadgets test. Close any window to continue.\n"), std::string::npos) << out;
    // The console's output after its prompt starts a new line in a pipe.
    EXPECT_NE(out.find(">\nend\n", out.find("### t=165")), std::string::npos) << out;
}
