// The console launcher run as a program: with the stand-in engine placed in
// the folders it searches, and on the real engine library of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/toolcheck.h"
#include "tests/testutil.h"

extern char** environ;

namespace {

bool copyFile(const std::string& from, const std::string& to, bool executable) {
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary);
        out << in.rdbuf();
        if (!in.good() || !out.good()) return false;
    }
    return !executable || system(("chmod +x '" + to + "'").c_str()) == 0;
}

using testutil::RunResult;

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.make("launcher"));
        root = scratch.path();
        for (const char* sub : {"/prog", "/engine", "/work"})
            ASSERT_EQ(system(("mkdir '" + root + sub + "'").c_str()), 0);
        ASSERT_TRUE(copyFile(std::string(getenv("ZORV_BIN_DIR")) + "/zorv3l_" ZORV_WIDTH_TEXT, root + "/prog/zorv3l_" ZORV_WIDTH_TEXT, true));
        ASSERT_TRUE(copyFile(ZORV_FAKE_ENGINE_DIR "/zorv3_" ZORV_WIDTH_TEXT ".so", root + "/engine/zorv3_" ZORV_WIDTH_TEXT ".so", false));
    }
    void TearDown() override { ASSERT_TRUE(scratch.remove()); }

    // Runs the launcher from cwd with standard input not a terminal.
    RunResult run(const std::string& cwd, const std::string& args) {
        RunResult r = testutil::runShell("cd '" + cwd + "' && '" + root + "/prog/zorv3l_" ZORV_WIDTH_TEXT "' " + args +
                                         " </dev/null 2>&1");
        r.status = testutil::exitCode(r.status);
        return r;
    }
    testutil::ScratchDir scratch;
    std::string root;
};

// Without an engine the launcher fails with the documented status 1; it asks
// for Enter only of a person at a terminal, never of a pipe or a log.
TEST_F(LauncherTest, NoEngineAnywhere) {
    RunResult r = run(root + "/work", "-l /nonexistent scene.lws");
    EXPECT_EQ(r.out, "!!! Unable to load Zorv library (use -l zorvLibDir/ option)\n");
    EXPECT_EQ(r.status, 1);

    const std::string program = root + "/prog/zorv3l_" ZORV_WIDTH_TEXT;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir((root + "/work").c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), "-l", "/nonexistent", "scene.lws", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string text;
    char buf[256];
    bool answered = false;
    for (;;) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;   // EIO once the launcher closed the terminal
        text.append(buf, size_t(n));
        if (!answered && text.find("Press enter to continue") != std::string::npos) {
            ASSERT_EQ(write(master, "\n", 1), 1);
            answered = true;
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    EXPECT_TRUE(answered) << text;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(LauncherTest, ArgumentsQuotedAndSent) {
    struct Case {
        const char* args;
        const char* line;
    } cases[] = {
        {"-l ../engine a.txt -p 4", "zorv command [ \"a.txt\" \"-p\" \"4\"] mode 256\n"},
        {"-l ../engine", "zorv command [] mode 256\n"},
        // Only "-l" itself takes a folder; "-lx" is an argument like others.
        {"-l ../engine -lx y", "zorv command [ \"-lx\" \"y\"] mode 256\n"},
        // The first folder that holds an engine wins.
        {"-l /nonexistent -l ../engine s", "zorv command [ \"s\"] mode 256\n"},
        {"'two words' -l ../engine", "zorv command [ \"two words\"] mode 256\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = run(root + "/work", c.args);
        EXPECT_EQ(r.out, c.line);
        EXPECT_EQ(r.status, 0);
    }
}

// The engine is looked for in "-l" and beside the program, never in the
// current folder: a library planted where the user happens to work is not
// even loaded (its constructor would run on load).
TEST_F(LauncherTest, SearchesOwnFolderNeverCurrent) {
    // From the engine's folder as current directory, with no "-l": nothing
    // beside the program, and the current folder is not searched.
    RunResult r = run(root + "/engine", "a");
    EXPECT_EQ(r.out, "!!! Unable to load Zorv library (use -l zorvLibDir/ option)\n");
    EXPECT_EQ(r.status, 1);
    // A planted library in the current folder, with no "-l", a wrong one, or
    // an engine beside the program: never loaded.
    ASSERT_TRUE(copyFile(ZORV_PLANTED_ENGINE_DIR "/zorv3_" ZORV_WIDTH_TEXT ".so",
                         root + "/work/zorv3_" ZORV_WIDTH_TEXT ".so", false));
    const std::string canary = root + "/work/planted-library-ran.txt";
    for (const char* args : {"a", "-l /nonexistent a", "-l '' a"}) {
        SCOPED_TRACE(args);
        r = run(root + "/work", args);
        EXPECT_EQ(r.out, "!!! Unable to load Zorv library (use -l zorvLibDir/ option)\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(access(canary.c_str(), F_OK), 0) << "the planted library was loaded";
    }
    // Beside the program, run from elsewhere; "-l" as the last argument is ignored.
    ASSERT_TRUE(copyFile(root + "/engine/zorv3_" ZORV_WIDTH_TEXT ".so", root + "/prog/zorv3_" ZORV_WIDTH_TEXT ".so", false));
    r = run(root + "/work", "b -l");
    EXPECT_EQ(r.out, "zorv command [ \"b\"] mode 256\n");
    EXPECT_EQ(r.status, 0);
    r = run(root + "/work", "where");
    EXPECT_EQ(r.out, "zorv command [ \"where\"] mode 256\nloaded from " + root + "/prog/zorv3_" ZORV_WIDTH_TEXT ".so\n");
    EXPECT_NE(access(canary.c_str(), F_OK), 0) << "the planted library was loaded";
    // "-l ." names the current folder on purpose: the user's choice.
    r = run(root + "/engine", "-l . where");
    EXPECT_EQ(r.out, "zorv command [ \"where\"] mode 256\nloaded from ./zorv3_" ZORV_WIDTH_TEXT ".so\n");
}

TEST_F(LauncherTest, EngineErrorGivesNonZeroExit) {
    RunResult r = run(root + "/work", "-l ../engine fail.lws");
    EXPECT_EQ(r.out, "zorv command [ \"fail.lws\"] mode 256\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(LauncherTest, RefusesArgumentWithDoubleQuote) {
    RunResult r = run(root + "/work", "-l ../engine 'a\"b' c");
    EXPECT_EQ(r.out.find("zorv command"), std::string::npos);
    EXPECT_NE(r.out.find("a\"b"), std::string::npos);
    EXPECT_NE(r.status, 0);
}

// ---------------------------------------------------------------- the real engine

// The source tree's top, where the sample runs from (it includes a file by a
// path relative to it). CTest names it; a compiler cache may make __FILE__
// relative, so that is no guide.
std::string sourceRoot() {
    const char* root = std::getenv("ZORV_SOURCE_DIR");
    return root && *root ? root : "../..";
}

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class RealEngine : public ::testing::Test {
protected:
    void SetUp() override {
        bin = std::string(getenv("ZORV_BIN_DIR")) + "/";
        ASSERT_TRUE(scratch.make("launch_real"));
        dir = scratch.path();
    }
    void TearDown() override { ASSERT_TRUE(scratch.remove()); }

    // Runs the launcher on the build's engine from cwd (default: the scratch
    // folder) with standard input given by `input` (default: empty), and
    // standard error into the file `errors` (default: with the output).
    RunResult run(const std::string& args, const std::string& cwd = "", const char* input = nullptr,
                  const std::string& errors = "") {
        std::string in = "/dev/null";
        if (input) {
            in = dir + "/stdin.txt";
            std::ofstream(in) << input;
        }
        RunResult r = testutil::runLauncher(args, cwd.empty() ? dir : cwd,
                                            "<'" + in + "' " + (errors.empty() ? "2>&1" : "2>'" + errors + "'"));
        r.status = testutil::exitCode(r.status);
        // Output to a pipe is plain lines: nothing redrawn, no CR LF.
        EXPECT_EQ(r.out.find('\r'), std::string::npos) << args << ":\n" << r.out;
        return r;
    }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }

    testutil::ScratchDir scratch;
    std::string bin;
    std::string dir;
};

TEST_F(RealEngine, SampleScenePrintsItsLines) {
    RunResult r = run("scenes/hello.zs", sourceRoot());
    EXPECT_EQ(r.out,
              "hello from zorv\n"
              "count = 3, up = (0,1,0)\n"
              "a few\n"
              "while pass 0\nwhile pass 1\nwhile pass 2\n"
              "for pass 0\nfor pass 1\n"
              "square(7) = 49\n"
              "counter at 12\n"
              "unique names: 1, 2\n"
              "included: hello (count is still 3)\n"
              "parsed at run time\n");
    EXPECT_EQ(r.status, 0);
}

// Every sample scene runs from any folder: its includes are found beside it,
// and what it writes lands in the current folder.
TEST_F(RealEngine, SampleScenesRunFromAnotherFolder) {
    char* real = realpath((sourceRoot() + "/scenes").c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string scenes = std::string(real) + "/";
    std::free(real);
    std::vector<std::string> names;
    std::string texts;
    if (DIR* d = opendir(scenes.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".zs") == 0) names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) texts += readAll(scenes + name);
    for (const std::string& name : names) {
        // A part that another scene includes is not run alone.
        if (texts.find("include '" + name + "'") != std::string::npos) continue;
        SCOPED_TRACE(name);
        RunResult r = run("'" + scenes + name + "'");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        if (name == "hello.zs") {
            EXPECT_NE(r.out.find("\nincluded: hello (count is still 3)\n"), std::string::npos) << r.out;
        }
    }
}

// An include names a file beside the including script first, then one the
// search path or the current folder holds.
TEST_F(RealEngine, IncludesAreFoundBesideTheScriptFirst) {
    ASSERT_EQ(system(("mkdir -p '" + dir + "/sub/deeper'").c_str()), 0);
    writeFile("sub/main.zs", "include 'part.zs';\ninclude 'deeper/inner.zs';\ninclude 'cwd.zs';\n");
    writeFile("sub/part.zs", "echo 'beside';\n");
    writeFile("part.zs", "echo 'current folder';\n");
    // Nested: beside the included file, not beside the first script.
    writeFile("sub/deeper/inner.zs", "include 'part.zs';\n");
    writeFile("sub/deeper/part.zs", "echo 'deeper';\n");
    writeFile("cwd.zs", "echo 'only in the current folder';\n");
    RunResult r = run("sub/main.zs");
    EXPECT_EQ(r.out, "beside\ndeeper\nonly in the current folder\n");
    EXPECT_EQ(r.status, 0);
}

// A relative name a scene reads is found beside the scene first, then in
// the current folder, then on the search path; a statement of no file (-c)
// starts at the current folder. What a scene writes lands in the current
// folder. Pictures, meshes (with the MTL file and the texture beside them)
// and shown files alike, with the default limits.
TEST_F(RealEngine, InputsAreFoundBesideTheSceneFirst) {
    const std::string env = "env -u ZORV_ALLOW_READ -u ZORV_ALLOW_WRITE -u ZORV_UNRESTRICTED_IO";
    ASSERT_EQ(system(("mkdir -p '" + dir + "/shots/deeper' '" + dir + "/lib' '" + dir + "/cwd'").c_str()), 0);
    writeFile("shots/data.txt", "BESIDE THE SCENE");
    writeFile("cwd/data.txt", "IN THE CURRENT FOLDER");
    writeFile("cwd/cwd.txt", "ONLY IN THE CURRENT FOLDER");
    writeFile("lib/lib.txt", "ONLY ON THE SEARCH PATH");
    writeFile("shots/deeper/data.txt", "BESIDE THE INCLUDED FILE");
    writeFile("shots/deeper/part.zs", "fs cat, 'data.txt';\n");
    writeFile("shots/scene.zs", "fs pathAdd, '" + dir + "/lib/';\nfs cat, 'data.txt';\nfs cat, 'cwd.txt';\n"
                                "fs cat, 'lib.txt';\ninclude 'deeper/part.zs';\nfs cat, 'data.txt';\n"
                                "fs copy, 'data.txt', 'copied.txt';\n");
    RunResult r = testutil::runLauncher("--allow-read ../lib ../shots/scene.zs -c \"fs cat, 'data.txt';\"",
                                        dir + "/cwd", "2>&1 </dev/null", env);
    EXPECT_EQ(r.out, "BESIDE THE SCENE\nONLY IN THE CURRENT FOLDER\nONLY ON THE SEARCH PATH\nBESIDE THE INCLUDED FILE\n"
                     "BESIDE THE SCENE\nIN THE CURRENT FOLDER\n");
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    // Written into the current folder, never beside the scene.
    EXPECT_EQ(readAll(dir + "/cwd/copied.txt"), "BESIDE THE SCENE");
    EXPECT_NE(access((dir + "/shots/copied.txt").c_str(), F_OK), 0);
    // The guide's examples that read files beside them render from any folder.
    char* real = realpath((sourceRoot() + "/docs/examples").c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string examples = real;
    std::free(real);
    for (const char* name : {"mesh-import", "srgb-texture", "surfaces", "texture"}) {
        SCOPED_TRACE(name);
        r = testutil::runLauncher("'" + examples + "/" + name + ".zs'", dir + "/cwd", "2>&1 </dev/null", env);
        EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        EXPECT_GT(readAll(dir + "/cwd/" + name + ".png").size(), 100u) << r.out;
    }
}

// A LightWave scene a scene loads is found beside it too, from any folder;
// one that is not there is named in the error.
TEST_F(RealEngine, ALightWaveSceneIsFoundBesideTheSceneThatLoadsIt) {
    const std::string env = "env -u ZORV_ALLOW_READ -u ZORV_ALLOW_WRITE -u ZORV_UNRESTRICTED_IO";
    ASSERT_EQ(system(("mkdir -p '" + dir + "/scenes' '" + dir + "/cwd'").c_str()), 0);
    writeFile("scenes/p2.lws",
              "LWSC\n4\n\nFirstFrame 0\nLastFrame 0\nAddLight 20000000\nLightName Beside\nLightIntensity 3\n");
    writeFile("scenes/rel.zs", "lw sceneLoad, \"p2.lws\";\nshowInfo anim;\n");
    writeFile("scenes/none.zs", "lw sceneLoad, \"none.lws\";\necho 'after';\n");
    RunResult r = testutil::runLauncher("../scenes/rel.zs", dir + "/cwd", "2>&1 </dev/null", env);
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_NE(r.out.find("+ 'lw:20000000' light 'Beside'"), std::string::npos) << r.out;
    r = testutil::runLauncher("../scenes/none.zs", dir + "/cwd", "2>&1 </dev/null", env);
    EXPECT_NE(r.out.find("!!! Cannot load 'none.lws': No such file or directory\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("after"), std::string::npos) << r.out;
    EXPECT_EQ(testutil::exitCode(r.status), 5) << r.out;   // a missing input
}

TEST_F(RealEngine, ScriptErrorIsReportedAndFailsTheRun) {
    writeFile("bad.zs", "echo 'first';\nvar a = 1;\n  nosuch + a;\necho 'not reached';\n");
    RunResult r = run("bad.zs -c \"echo 'next argument';\"");
    EXPECT_EQ(r.out,
              "first\n"
              "\n"
              "!!! Error in 'bad.zs' line 3\n"
              "!!!   nosuch + a;\n"
              "!!!   ^\n"
              "!!! Unknown symbol 'nosuch'\n"
              "next argument\n");   // a failing file does not end the command line
    EXPECT_NE(r.status, 0);

    r = run("missing.zs");
    EXPECT_EQ(r.out, "!!! Cannot open 'missing.zs': No such file or directory\n");
    EXPECT_NE(r.status, 0);

    // A failing "-c" text ends the command line unless "-i" came first.
    r = run("-c 'bogus;' -c \"echo 'after';\"");
    EXPECT_EQ(r.out.find("after"), std::string::npos) << r.out;
    EXPECT_NE(r.status, 0);
    r = run("-i -c 'bogus;' -c \"echo 'after';\"");
    EXPECT_NE(r.out.find("\nafter\n"), std::string::npos) << r.out;
    EXPECT_NE(r.status, 0);
}

// Bad input in a script file is reported like every script error: the file,
// the line, the caret and what was wrong; nothing after it runs and the run
// fails.
TEST_F(RealEngine, BadInputIsReportedAtItsLine) {
    const std::string scene =
        "texture g, color, (0.6,0.6,0.6); surface gs, shaded, g; blend solid, default;\n"
        "lightAdd point, (-3,5,-4), (1,1,1);\n";
    const struct {
        const char* what;
        std::string script;
        std::string report;
    } cases[] = {
        {"a comment never closed", "echo 'first';\n/* never ends\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 2\n!!! /*\n!!! ^\n!!! Unexpected end of file\n"},
        {"a NaN position", scene + "var n = 0/0;\nobjectAdd sphere, (n,0,0), 1, gs, solid;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 4\n"
         "!!! objectAdd sphere, (n,0,0), 1, gs, solid;\n"
         "!!!                   ^________\n"
         "!!! Number that is not finite (NaN or infinite) in the arguments of 'objectAdd'\n"},
        {"an infinite focal length", "var f = 1/0;\ncamera perspective, (64,-48), f, (0,0,-5)@<>;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 2\n"
         "!!! camera perspective, (64,-48), f, (0,0,-5)@<>;\n"
         "!!!                               ^__\n"
         "!!! Number that is not finite (NaN or infinite) in the arguments of 'camera'\n"},
        {"a negative radius", scene + "objectAdd sphere, (0,0,0), -1, gs, solid;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 3\n"
         "!!! objectAdd sphere, (0,0,0), -1, gs, solid;\n"
         "!!!                            ^___\n"
         "!!! Sphere radius is negative: give a radius of 0 or more\n"},
        {"an output name no image writer takes", "sett outputTo, \"x.gif\";\necho 'not reached';\n",
         "!!! Output name 'x.gif': no image writer for '.gif' files; the extension picks the format: .bmp, .hdr, .png, "
         ".jpg, .tif, .tga"},
        {"a rectangle light without area", "lightAdd rectangle, (0,4,0)@<>, (0, 1), (1,1,1);\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 1\n"
         "!!! lightAdd rectangle, (0,4,0)@<>, (0, 1), (1,1,1);\n"
         "!!!                                 ^_______\n"
         "!!! Rectangle light has no area (a size of 0): give it a width and a height\n"},
        // What to fix, where it is.
        {"a value where a name belongs", scene + "objectAdd sphere, (0,1,0), 1, 2, gs, solid;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 3\n"
         "!!! objectAdd sphere, (0,1,0), 1, 2, gs, solid;\n"
         "!!!                               ^\n"
         "!!! Unknown symbol '2': Surface required, not a value: 'objectAdd' takes fewer arguments before this one\n"},
        {"an argument more than the command takes", "lightAdd point, (0,0,0), (1,1,1), 5;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 1\n"
         "!!! lightAdd point, (0,0,0), (1,1,1), 5;\n"
         "!!!                          ^_________\n"
         "!!! Unexpected character: 'lightAdd' takes fewer arguments: none after this one\n"},
        {"a bracket never closed", scene + "objectAdd sphere, (0, 1, 0, 1, gs, solid;\necho 'not reached';\nrender;\n",
         "!!! Error in 'bad.zs' line 3\n"
         "!!! objectAdd sphere, (0, 1, 0, 1, gs, solid;\n"
         "!!!                   ^\n"
         "!!! Unexpected end of file: '(' never closed\n"},
        {"a frame where a point belongs", scene + "objectAdd circle, (0,2,0)@<0,-90,0>, 0.5, gs, solid;\n"
         "echo 'not reached';\n",
         "!!! Error in 'bad.zs' line 3\n"
         "!!! objectAdd circle, (0,2,0)@<0,-90,0>, 0.5, gs, solid;\n"
         "!!!                   ^__________________\n"
         "!!! Type mismatch: Point or direction (x, y, z) required\n"},
        {"a camera without its position and axes", "camera perspective, (64, 48), 60;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 1\n"
         "!!! camera perspective, (64, 48), 60;\n"
         "!!!                               ^__\n"
         "!!! Position and axes ((x, y, z)@<heading, pitch, bank>) required before the end of the statement: the "
         "statement ends one argument early\n"},
        {"a misspelt command", "surfce gs2, shaded, g;\necho 'not reached';\n",
         "!!! Error in 'bad.zs' line 1\n"
         "!!! surfce gs2, shaded, g;\n"
         "!!! ^\n"
         "!!! Unknown symbol 'surfce': did you mean the command 'surface'?\n"},
        {"a text file given as a scene", "This is my shopping list.\nEggs, milk\n",
         "!!! Error in 'bad.zs' line 2\n"
         "!!! Eggs, milk\n"
         "!!!       ^____\n"
         "!!! Unexpected character: missing ';' at the end of the statement; its first line reads as prose, not as a "
         "statement: is the file a scene script?\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("bad.zs", c.script);
        const RunResult r = run("bad.zs");
        EXPECT_NE(r.out.find("\n" + c.report), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
        EXPECT_NE(r.status, 0);
    }
    // A number that is not finite reads as such, never as a plain 0.
    const RunResult r = run("-c \"echo 1/0; echo 'x = ' + 0/0;\"");
    EXPECT_EQ(r.out, "NaN\nx = NaN\n");
}

// A render without a camera says once that the default one renders its
// picture, and how large; one with a camera says nothing of it.
TEST_F(RealEngine, ARenderWithoutACameraSaysSo) {
    const std::string scene = "sett renderInfo, '';\nlightAdd ambient, (1,1,1);\n";
    writeFile("none.zs", scene + "sett outputTo, 'a.bmp';\nrender;\nrender;\n");
    RunResult r = run("none.zs");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string line = "**! No camera is set (see the camera command): the default camera renders a 640 x 400 picture\n";
    const size_t at = r.out.find(line);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << r.out;
    writeFile("camera.zs", scene + "camera perspective, (16,-12), 30, (0,0,-5)@<>;\nsett outputTo, 'b.bmp';\nrender;\n");
    r = run("camera.zs");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("No camera"), std::string::npos) << r.out;
}

// A failure deep inside nested calls reports the innermost error in full
// and the levels around it in a few dozen lines; blocks nested past the
// section limit are refused before anything runs, in one line and its
// marker. Either way the run fails.
TEST_F(RealEngine, NestedFailuresReportInAFewLines) {
    std::string nested;
    for (int i = 0; i < 50000; ++i) nested += "if (1) { ";
    nested += "bogus; ";
    for (int i = 0; i < 50000; ++i) nested += "} ";
    writeFile("nested.zs", nested + "\n");
    writeFile("recursion.zs", "function f() { f(); }\nf();\n");
    const struct {
        const char* script;
        const char* says;
    } cases[] = {{"nested.zs", "Blocks nested too deeply"}, {"recursion.zs", " more levels\n"}};
    for (const auto& c : cases) {
        RunResult r = run(c.script);
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 40) << r.out.substr(0, 4000);
        EXPECT_LE(r.out.size(), 6000u) << c.script;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out.substr(0, 4000);
        EXPECT_NE(r.out.find(std::string("in '") + c.script + "' line "), std::string::npos) << r.out.substr(0, 4000);
    }
}

// With standard output in a file or pipe, error and warning lines also go
// to standard error, whole, so a pipeline can keep them apart.
TEST_F(RealEngine, ErrorLinesAlsoGoToStandardError) {
    const std::string errors = dir + "/errors.txt";
    RunResult r = run("-c \"echo 'plain'; echo '**! told'; bogus;\"", "", nullptr, errors);
    EXPECT_NE(r.status, 0);
    const std::string err = readAll(errors);
    EXPECT_EQ(err,
              "**! told\n"
              "!!! Error in 'CommandLineArgV[2]' line 1\n"
              "!!! echo 'plain'; echo '**! told'; bogus;\n"
              "!!!                                ^\n"
              "!!! Unknown symbol 'bogus'\n")
        << err;
    // Standard output keeps every line.
    EXPECT_NE(r.out.find("plain\n**! told\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("!!! Unknown symbol 'bogus'\n"), std::string::npos) << r.out;
    // Both into one file, each line shows once.
    r = run("-c 'bogus;'");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;
}

// The prompt of a piped console is no line of its own until something
// follows it: the error after it starts a new line.
TEST_F(RealEngine, TextAfterAPromptStartsANewLineInAPipe) {
    RunResult r = run("-c 'platform test, 140;'");
    EXPECT_NE(r.out.find(">>> enter some text>\n!!! Input stream not implemented\n"), std::string::npos) << r.out;
}

TEST_F(RealEngine, HelpAboutAndOptions) {
    RunResult r = run("-c 'help;'");
    EXPECT_EQ(r.out,
              "    Try: help <command_name>;\n"
              "     or: help help;  // to get list of commands\n"
              "         commandsprotos 1,0,'zorv_help.html';fs openurl,'zorv_help.html';  // every command in one HTML page\n"
              "    The same reference as Markdown, by topic: docs/reference/index.md in the source tree\n"
              "    An argument shows as <type> name. A name such as v2 or d3 stands for an argument the command does not\n"
              "    name: the first letter of its type and its place in the statement, from 0 at the command word\n"
              "    (v2: a vector, <xyz>, in place 2; d3: a displaceMap in place 3).\n");
    EXPECT_EQ(r.status, 0);

    // A name that is no command says so, and the statement fails.
    r = run("-c 'help nosuch;'");
    EXPECT_NE(r.out.find("\n!!! No command named 'nosuch'\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("enum"), std::string::npos) << r.out;
    EXPECT_NE(r.status, 0);

    r = run("-c \"help about;\"");
    EXPECT_NE(r.out.find("--- about[;]<string> moduleName;\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Displays information about the Zorv version and its modules;"), std::string::npos) << r.out;

    r = run("-c 'about;'");
    EXPECT_EQ(r.out.rfind("--- Zorv 3.0 OB7 Linux ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n    Modules     : "), std::string::npos) << r.out;

    // An unknown option is a usage error before anything runs: the scene
    // beside it is not rendered, and no console starts.
    r = run("-x -c \"echo 'rendered';\"");
    EXPECT_EQ(r.out, "!!! Unknown option -x (try -h)\n") << r.out;
    EXPECT_EQ(r.status, 2);
    // --help is -h.
    r = run("--help");
    EXPECT_NE(r.out.find(" [filename]   (read scene from file)\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Starting interactive mode"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 0);
}

// A scene is code: by default it reads under its own folder and the current
// one, writes under the current one, and starts no program. Each access
// outside is refused with the path it resolves to and the option that would
// allow it, the run fails, and the folder outside is left as it was. The
// test run's own folder grants (ZORV_ALLOW_*) are taken away.
TEST_F(RealEngine, SceneFilesStayInsideTheirFolders) {
    ASSERT_EQ(system(("mkdir -p '" + dir + "/cwd/sub' '" + dir + "/out' '" + dir + "/scenes' && ln -s ../out '" + dir +
                      "/cwd/link'").c_str()), 0);
    char* realDir = realpath(dir.c_str(), nullptr);
    ASSERT_NE(realDir, nullptr);
    const std::string root = realDir;
    std::free(realDir);
    const std::string out = root + "/out";
    writeFile("out/victim.txt", "ORIGINAL\n");
    writeFile("out/secret.txt", "OUTSIDE-SECRET\n");
    writeFile("cwd/mine.txt", "MINE\n");
    const std::string cwd = dir + "/cwd";
    const std::string env = "env -u ZORV_ALLOW_READ -u ZORV_ALLOW_WRITE -u ZORV_UNRESTRICTED_IO -u ZORV_LWSC_SCRIPTS";
    const std::string picture =
        "texture t, color, (1, 1, 1); surface s, shaded, t; blend solid, default; objectAdd sphere, (0, 0, 0), 1, s, "
        "solid; lightAdd ambient, (1, 1, 1); camera perspective, (16, -16), 20, (0, 0, -5); ";
    const std::string writes = "' is refused: it is outside the folders this scene may write (see --allow-write)\n";
    const std::string reads = "' is refused: it is outside the folders this scene may read (see --allow-read)\n";
    const std::string outsideRead = " is outside the folders this scene may read (see --allow-read)\n";
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {"fs appendString, '../out/victim.txt', 'X';", "!!! Writing '" + out + "/victim.txt" + writes},
        {"fs appendString, 'link/victim.txt', 'X';", "!!! Writing '" + out + "/victim.txt" + writes},
        {"fs appendString, 'sub/../../out/victim.txt', 'X';", "!!! Writing '" + out + "/victim.txt" + writes},
        {"fs appendString, '" + out + "/new.txt', 'X';", "!!! Writing '" + out + "/new.txt" + writes},
        {"fs copy, '../out/secret.txt', 'stolen.txt';", "!!! Reading '" + out + "/secret.txt" + reads},
        {"fs copy, 'mine.txt', 'link/copy.txt';", "!!! Writing '" + out + "/copy.txt" + writes},
        {"fs cat, 'link/secret.txt';", "!!! Reading '" + out + "/secret.txt" + reads},
        {"fs list, '../out';", "!!! Reading '" + out + reads},
        // Nothing tells a file outside from a folder or from nothing there.
        {"bitmap b, load, '../out/secret.txt';", "!!! Unable to load bitmap '../out/secret.txt': it" + outsideRead},
        {"bitmap b, load, '../out';", "!!! Unable to load bitmap '../out': it" + outsideRead},
        {"bitmap b, load, '../out/none.png';", "!!! Unable to load bitmap '../out/none.png': it" + outsideRead},
        {"include '../out/secret.txt';", "!!! Cannot open '../out/secret.txt': it" + outsideRead},
        {"include '../out';", "!!! Cannot open '../out': it" + outsideRead},
        {"include '../out/none.zs';", "!!! Cannot open '../out/none.zs': it" + outsideRead},
        {"commandsProtos 0, 0, '../out/protos.txt';", "!!! Writing '" + out + "/protos.txt" + writes},
        {"sett logFile, '../out/log.txt', 0, 1; echo 'LOGGED';", "!!! Writing '" + out + "/log.txt" + writes},
        {picture + "sett outputTo, '../out/pic.bmp'; render;", "!!! Writing '" + out + "/pic.bmp" + writes},
        {"fs openUrl, 'about:blank';",
         "!!! Starting a program to open 'about:blank' is refused: this scene may not start programs (see "
         "--unrestricted-io)\n"},
    };
    // One run: each case is a "-c" text of its own, the next run after a
    // failure (-i); each fails before its "echo".
    std::string args = "-i";
    for (const Case& c : cases) args += " -c \"" + c.script + " echo 'not reached';\"";
    {
        RunResult r = testutil::runLauncher(args, cwd, "2>&1 </dev/null", env);
        for (const Case& c : cases) EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << "\n" << r.out;
        // (The statements' own text shows in the error reports.)
        EXPECT_EQ(r.out.find("\nnot reached\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("OUTSIDE-SECRET"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\nLOGGED\n"), std::string::npos) << r.out;
        EXPECT_NE(testutil::exitCode(r.status), 0) << r.out;
        std::vector<std::string> left;
        if (DIR* d = opendir(out.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') left.push_back(e->d_name);
            closedir(d);
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"secret.txt", "victim.txt"}));
        EXPECT_EQ(readAll(out + "/victim.txt"), "ORIGINAL\n");
    }
    // Inside: the current folder is written, the scene's folder read.
    writeFile("scenes/data.txt", "BESIDE-THE-SCENE\n");
    writeFile("scenes/scene.zs", "fs cat, '" + dir + "/scenes/data.txt'; fs appendString, 'made.txt', 'here';"
              "commandsProtos 0, 0, 'sub/protos.txt';\n");
    RunResult r = testutil::runLauncher("'" + dir + "/scenes/scene.zs'", cwd, "2>&1 </dev/null", env);
    EXPECT_NE(r.out.find("BESIDE-THE-SCENE"), std::string::npos) << r.out;
    EXPECT_EQ(readAll(cwd + "/made.txt"), "here");
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    // Widened by the launcher's options (never by the scene).
    writeFile("scenes/scene.zs", "fs appendString, 'link/victim.txt', 'ADDED'; fs cat, '../out/secret.txt';\n");
    r = testutil::runLauncher("--allow-write ../out '" + dir + "/scenes/scene.zs'", cwd, "2>&1 </dev/null", env);
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_NE(r.out.find("OUTSIDE-SECRET"), std::string::npos) << r.out;
    EXPECT_EQ(readAll(out + "/victim.txt"), "ORIGINAL\nADDED");
    writeFile("scenes/scene.zs", "fs cat, '../out/secret.txt'; fs appendString, '../out/victim.txt', '!';\n");
    r = testutil::runLauncher("--allow-read '" + out + "' '" + dir + "/scenes/scene.zs'", cwd, "2>&1 </dev/null",
                              env);
    EXPECT_NE(r.out.find("OUTSIDE-SECRET"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("!!! Writing '" + out + "/victim.txt" + writes), std::string::npos) << r.out;
    EXPECT_EQ(testutil::exitCode(r.status), 3) << r.out;
    writeFile("scenes/scene.zs", "commandsProtos 0, 0, '../out/protos.txt';\n");
    r = testutil::runLauncher("--unrestricted-io '" + dir + "/scenes/scene.zs'", cwd, "2>&1 </dev/null", env);
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_GT(readAll(out + "/protos.txt").size(), 1000u);
    // A script cannot hand itself the options: the statement fails, and what
    // runs after it in the same instance is not widened.
    writeFile("scenes/scene.zs", "zorv \"--allow-write /\", 3;\n");
    r = testutil::runLauncher("-i '" + dir + "/scenes/scene.zs' -c \"fs appendString, '../out/victim.txt', 'Z';\"",
                              cwd, "2>&1 </dev/null", env);
    EXPECT_NE(r.out.find("!!! Option --allow-write is refused here"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("!!! Writing '" + out + "/victim.txt" + writes), std::string::npos) << r.out;
    EXPECT_EQ(testutil::exitCode(r.status), 3) << r.out;
    EXPECT_EQ(readAll(out + "/victim.txt"), "ORIGINAL\nADDED");
    // The output folder of --output is written.
    writeFile("scenes/scene.zs", picture + "sett outputTo, 'x.bmp'; render;\n");
    r = testutil::runLauncher("--output '" + out + "/frame.bmp' '" + dir + "/scenes/scene.zs'", cwd,
                              "2>&1 </dev/null", env);
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_GT(readAll(out + "/frame.bmp").size(), 54u) << r.out;
    // Its missing folders are made, however many levels (outside the
    // current folder too); one whose name begins with '.' is not.
    r = testutil::runLauncher("--output '" + root + "/new/a/b/frame.bmp' '" + dir + "/scenes/scene.zs'", cwd,
                              "2>&1 </dev/null", env);
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_GT(readAll(root + "/new/a/b/frame.bmp").size(), 54u) << r.out;
    r = testutil::runLauncher("--output '" + root + "/new/.hidden/b/frame.bmp' '" + dir + "/scenes/scene.zs'", cwd,
                              "2>&1 </dev/null", env);
    EXPECT_NE(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_NE(r.out.find("!!! Writing '" + root + "/new/.hidden" + writes), std::string::npos) << r.out;
    struct stat info;
    EXPECT_NE(stat((root + "/new/.hidden").c_str(), &info), 0);
    // A listing of existing frames writes nothing, so it makes no folder.
    r = testutil::runLauncher("--list-existing --frames 1-2 --output '" + root + "/listed/a/f_####.bmp' '" + dir +
                                  "/scenes/scene.zs'",
                              cwd, "2>&1 </dev/null", env);
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    EXPECT_NE(stat((root + "/listed").c_str(), &info), 0) << r.out;
}

// A LightWave scene's inline script runs only when the user allows it, and
// then under the same limits.
TEST_F(RealEngine, LightWaveSceneScriptsRunOnlyWhenAllowed) {
    writeFile("script.lws", "LWSC\n4\n// Zorv3ScriptLWSInlined -1\necho 'THE SCENE SCRIPT RAN';\n"
                            "fs appendString, '../lws-outside.txt', 'x';\n"
                            "// Zorv3ScriptLWSEnd\nAddNullObject 10000000 n\n");
    const std::string env = "env -u ZORV_ALLOW_READ -u ZORV_ALLOW_WRITE -u ZORV_UNRESTRICTED_IO -u ZORV_LWSC_SCRIPTS";
    RunResult r = testutil::runLauncher("script.lws -c \"echo 'after';\"", dir, "2>&1 </dev/null", env);
    EXPECT_NE(r.out.find("**! Scene 'script.lws' carries 1 script; not run (allow with --lws-scripts or "
                         "ZORV_LWSC_SCRIPTS=1)\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("THE SCENE SCRIPT RAN"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("after\n"), std::string::npos) << r.out;
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    for (const std::string& allow : {std::string("--lws-scripts "), std::string()}) {
        r = testutil::runLauncher(allow + "script.lws -c \"echo 'after';\"", dir, "2>&1 </dev/null",
                                  allow.empty() ? env + " ZORV_LWSC_SCRIPTS=1" : env);
        EXPECT_NE(r.out.find("THE SCENE SCRIPT RAN\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("is refused: it is outside the folders this scene may write"), std::string::npos) << r.out;
        EXPECT_NE(testutil::exitCode(r.status), 0) << r.out;
    }
    EXPECT_NE(access((dir + "/../lws-outside.txt").c_str(), F_OK), 0);
}

// "-h" names the program that runs, its "-l" option and how a command
// passes its strings (a double quote cannot reach the engine).
TEST_F(RealEngine, UsageNamesTheProgramAndHowToQuote) {
    RunResult r = run("-h");
    EXPECT_EQ(r.out.rfind("    Usage: zorv3l_" ZORV_WIDTH_TEXT " [filename]   (read scene from file)\n", 0), 0u) << r.out;
    const std::string pad(12 + std::strlen("zorv3l_" ZORV_WIDTH_TEXT), ' ');
    EXPECT_NE(r.out.find(pad + "[-l dir]     (folder of the engine library)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(pad + "[-c command] (execute Zorv command)\n" + pad +
                         "             (its strings in single quotes: -c \"echo 'hi';\")\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 0);
    // What the usage shows runs.
    r = run("-c \"echo 'hi';\"");
    EXPECT_EQ(r.out, "hi\n");
    r = run("-c 'echo \"hi\";'");
    EXPECT_NE(r.out.find("single quotes"), std::string::npos) << r.out;
    EXPECT_NE(r.status, 0);
}

// Each form of a command has its own description, which says what it does.
TEST_F(RealEngine, HelpDescribesEachFormOnce) {
    const struct {
        const char* command;
        const char* form;
        const char* description;
    } rows[] = {
        {"anim", "renderFrame", "Sets up animation frame and renders it"},
        {"anim", "setupFrame", "Sets up scene for given animation frame"},
        {"lw", "shaderNodeBackground", "Creates LW background shader node"},
        {"lw", "shaderNodeEnvironment", "Creates LW environment shader node"},
        {"materialSet", "diffuse", "Amount of diffuse reflection. By default set to 0.8 (80%)"},
        {"portalAdd", "sShapeSelectionLight",
         "Adds light linked with portal to scene (light and portal must belong to the same group)."},
        {"portalAdd", "shapeSelectionId",
         "Adds portal id which can be linked with light added with the same id. Allows cross group light/portal "
         "linking."},
    };
    // A description line is indented by three blanks; form lines by more.
    const auto isDescription = [](const std::string& line) {
        return line.size() > 3 && line.compare(0, 3, "   ") == 0 && line[3] != ' ';
    };
    // A form line whose command and keyword are dotted out continues the form above.
    const auto isContinuation = [](const std::string& line) {
        const size_t dots = line.find_first_not_of(' ');
        if (dots == std::string::npos || line[dots] != '.') return false;
        const size_t blank = line.find(' ', dots);
        return blank != std::string::npos && blank + 1 < line.size() && line[blank + 1] == '.';
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        const RunResult r = run(std::string("-c 'help ") + row.command + ";'");
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> lines;
        std::istringstream in(r.out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        size_t at = lines.size();
        for (size_t i = 0; i < lines.size() && at == lines.size(); ++i)
            for (const char* end : {",", "[", ";"})
                for (const char* begin : {" ", ","})
                    if (lines[i].find(begin + std::string(row.form) + end) != std::string::npos) at = i;
        // The form's further keyword lines ("...., global, ...") come first,
        // each keyword's own sentence (indented deeper than a description)
        // under it.
        const auto isKeywordSentence = [](const std::string& line) {
            const size_t b = line.find_first_not_of(' ');
            return b != std::string::npos && b > 3 && line[b] != '.' && line.compare(b, 3, "---") != 0;
        };
        size_t d = at + 1;
        while (d < lines.size() && (isContinuation(lines[d]) || isKeywordSentence(lines[d]))) ++d;
        ASSERT_LT(d, lines.size()) << r.out;
        EXPECT_EQ(lines[d], std::string("   ") + row.description) << r.out;
        // One description: the next line is another form or the command's own.
        if (d + 1 < lines.size()) {
            EXPECT_FALSE(isDescription(lines[d + 1])) << lines[d + 1];
        }
    }
}

// Help texts that once said what the command does not do: each now says
// what it does (or that it is not available here), and the old claim is gone.
TEST_F(RealEngine, HelpSaysWhatTheCommandDoes)
{
    const struct {
        const char* command;
        std::vector<const char*> present;
        const char* absent;
    } rows[] = {
        // Bit 0 of "view flags" opens the view's preview window; no alpha channel is involved.
        {"view",
         {"   Sets view flags. Flags bits:\n    preview | 0x1      - Opens preview window of the view\n"},
         "Alpha channel on preview"},
        // The ambient-occlusion model points to the form that sets its colour and distance.
        {"meshesOptions",
         {"1000   - Ambient occlusion (set meshesOptions ambientOcclusion when used)",
          "meshesOptions ambientOcclusion,<rgb> ambientOcclusionColor,<double> ambientOcclusionDistance;"},
         "set AOOptions"},
        // "tds sceneLoad" imports nothing; its help sends the user to the mesh import.
        {"tds",
         {" 3d studio object import. Imports nothing: 3DS files are imported with 'mesh name,import,filename'\n"},
         nullptr},
        // "rayCast hitToNormalQuick" computes nothing.
        {"rayCast",
         {"   Computes normal map aproximation (based only on object hit positions). Not available in this build: "
          "the bitmaps are read and left unchanged\n"},
         nullptr},
        // "oct show" draws nothing and "oct explorer" starts no tool.
        {"oct",
         {"   Draws octree on screen. Not available in this build: nothing is drawn\n",
          "   Starts octree debug tool. (debug version) Not available in this build: no tool is started\n"},
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const RunResult r = run(std::string("-c 'help ") + row.command + ";'");
        ASSERT_EQ(r.status, 0) << r.out;
        for (const char* text : row.present) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
        if (row.absent) {
            EXPECT_EQ(r.out.find(row.absent), std::string::npos) << r.out;
        }
    }
}

// Every command's forms start with its own name ("return" was listed as
// "value", the name of its argument).
TEST_F(RealEngine, EveryCommandsHelpStartsWithItsName)
{
    const RunResult list = run("-c 'help help;'");
    ASSERT_EQ(list.status, 0) << list.out;
    std::vector<std::string> names;
    std::istringstream in(list.out);
    for (std::string l; std::getline(in, l);) {
        // "--- help[;]about;" and "    ....[;]anim;": the keyword list of "help".
        const size_t open = l.find("[;]");
        if (open == std::string::npos || l.back() != ';') continue;
        names.push_back(l.substr(open + 3, l.size() - open - 4));
    }
    ASSERT_GT(names.size(), 100u) << list.out;
    const RunResult all = run("-c 'commandsProtos;'");
    ASSERT_EQ(all.status, 0);
    for (const std::string& name : names) {
        bool found = false;
        std::istringstream forms(all.out);
        for (std::string l; std::getline(forms, l) && !found;) {
            const std::string head = "--- " + name;
            found = l.compare(0, head.size(), head) == 0 &&
                    (l.size() == head.size() || std::string(" ;,[").find(l[head.size()]) != std::string::npos);
        }
        EXPECT_TRUE(found) << name;
    }
    const RunResult r = run("-c 'help return;'");
    EXPECT_EQ(r.out.compare(0, 12, "--- return;\n"), 0) << r.out;
}

TEST_F(RealEngine, CommandReferenceIsValidHtml) {
    RunResult r = run("-c \"commandsProtos 1,0,'ref.html';\"");
    EXPECT_EQ(r.out, "");   // all of it went to the file
    EXPECT_EQ(r.status, 0);
    const std::string html = readAll(dir + "/ref.html");
    EXPECT_NE(html.find("stringId"), std::string::npos);
    ASSERT_TRUE(toolcheck::have({"xmllint"}));
    const RunResult lint = testutil::runShell("xmllint --html --noout '" + dir + "/ref.html' 2>&1");
    EXPECT_TRUE(WIFEXITED(lint.status) && WEXITSTATUS(lint.status) == 0) << lint.out;
    EXPECT_EQ(lint.out, "");
}

TEST_F(RealEngine, ConsoleRunsLinesFromStandardInput) {
    RunResult r = run("", "", "var a = 2;\na * 3\nbogus\necho 'still here'\nend;\necho 'after end';\n");
    EXPECT_NE(r.out.find("    a * 3; = 6;\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("!!! Error in 'Interactive' line 1\n!!! bogus;\n!!! ^\n!!! Unknown symbol 'bogus'\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("still here\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("after end"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("**! Interactive mode not supported"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 0);
}

// Ctrl+C ends a loop whatever it holds: statements in its body, an empty
// body, a condition that is all the loop evaluates, or a call of a script
// function (whose own statements see the break).
TEST_F(RealEngine, CtrlCInterruptsTheScript) {
    const char* loops[] = {
        "var i = 0;\nwhile (1) { i = i + 1; }\n",
        "while (1) { }\n",
        "var i = 0;\nwhile (i < 1) { }\n",
        "for (;;) { }\n",
        "for (var k = 0; k < 1; ) { }\n",
        // a break inside a called function ends the loop around the call
        "function f() { var a = 1; }\nwhile (1) { f(); }\n",
        "function f() { while (1) { } }\nf();\n",
    };
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/loop.zs";
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        writeFile("loop.zs", std::string("echo 'started';\n") + loop + "echo 'not reached';\n");
        std::string text;
        int status = 0;
        // The break is sent once the loop is known to run.
        ASSERT_TRUE(testutil::interruptLauncherAfter(program, bin, script, "started", text, status)) << text;
        EXPECT_EQ(text, "started\n!!! Script parsing interrupted by user.\n");
        // Interrupted, not killed: the launcher ends normally and reports the failure.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_NE(WEXITSTATUS(status), 0);
    }
}

// Ctrl+C ends a listing of a million frames' outputs as it goes: the break,
// sent once the first frame's line is out, ends it with the break's line
// and status 130 long before the millionth frame (a listing that saw the
// break only at its end wrote every line and ended 0).
TEST_F(RealEngine, CtrlCEndsAListOfExistingFrames) {
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT;
    const std::string pattern = dir + "/o_####.png";
    std::string text;
    int status = 0;
    // The break is sent once the first frame is listed.
    ASSERT_TRUE(testutil::interruptLauncherAfter(
        program, bin, {"--list-existing", "--output", pattern, "--frames", "1-1000000"}, "*** Frame ", text, status))
        << text;
    uint64_t frames = 0;
    for (size_t at = 0; (at = text.find("*** Frame ", at)) != std::string::npos; at += 10) ++frames;
    EXPECT_LT(frames, 1000000u);
    const size_t lastLine = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    EXPECT_EQ(text.substr(lastLine == std::string::npos ? 0 : lastLine + 1), "!!! Script parsing interrupted by user.\n");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 130);
}

// Ctrl+C ends the build of a scene's objects as it goes: a polygon that winds
// 2,000 times round a square's four points takes seconds to triangulate (and
// minutes under the sanitizers). The break is sent once the launcher reports
// that the mesh is being imported; the run ends as interrupted, writes no
// picture and says nothing of a failed setup.
TEST_F(RealEngine, CtrlCEndsALongObjectBuild) {
    std::string ring;
    for (int k = 0; k < 2000; ++k) ring += std::string(k ? "," : "") + "0,1,2,3";
    const std::string mesh = "sett debug, 2;\nvertexMap qP, 3, fixedSize, 4;\n"
                             "vertex3d qP, 0, (-0.5,-0.5,0); vertex3d qP, 1, (0.5,-0.5,0);\n"
                             "vertex3d qP, 2, (0.5,0.5,0); vertex3d qP, 3, (-0.5,0.5,0);\n"
                             "mesh q; meshOp q, points, qP; meshAddPoly q, 0, {" + ring + "};\n"
                             "lightAdd ambient, (1,1,1); animOb \"quad\", typeMesh, q;\n"
                             "camera perspective, (4, -3), 35, (0, 0, -3)@<>; sett outputTo, \"" + dir + "/ring.png\";\n";
    const char* steps[] = {"anim renderFrame, 0;\n", "anim setupFrame, 0;\nrender;\n"};
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/ring.zs";
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        writeFile("ring.zs", mesh + step + "echo 'not reached';\n");
        std::string text;
        int status = 0;
        ASSERT_TRUE(testutil::interruptLauncherAfter(program, bin, script, "DBG importing 'quad'", text, status))
            << text;
        EXPECT_NE(text.find("!!! Script parsing interrupted by user.\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("Scene setup failed"), std::string::npos) << text;
        EXPECT_EQ(text.find("not reached"), std::string::npos) << text;
        EXPECT_FALSE(std::ifstream(dir + "/ring.png").good()) << text;
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 130) << text;
    }
}

// Ctrl+C ends the render of a group that places two copies of itself 1000
// levels down: a ray's walk into the copies is some 2^1000 steps long, so
// the break is seen inside the walk (at each instance), not only between
// pixels. Before, the run went on after the signal until it was killed.
TEST_F(RealEngine, CtrlCEndsTheRenderOfDeeplyNestedInstances) {
    writeFile("deep.zs", "lightAdd point, (-3, 5, -4), (0.9, 0.9, 0.9);\n"
                         "camera perspective, (32, -24), 70, (0, 0, -5)@<>;\nsett renderInfo, '';\n"
                         "sett outputTo, \"" + dir + "/deep.png\";\nsett instanceRecurse, 1000;\n"
                         "group selectInstance, \"f\";\ntexture t, color, (0.8, 0.8, 0.8);\nsurface s, shaded, t;\n"
                         "blend solid, default;\nobjectAdd sphere, (0, 0, 0), 0.5, s, solid;\n"
                         "instanceAdd \"f\", (0.6, 0, 0)@<10, 0, 0>;\ninstanceAdd \"f\", (-0.6, 0, 0)@<-10, 0, 0>;\n"
                         "group select, \"main\";\ninstanceAdd \"f\", (0, 0, 0)@<>;\nrender;\necho 'not reached';\n");
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT;
    std::string text;
    int status = 0;
    ASSERT_TRUE(testutil::interruptLauncherAfter(program, bin, dir + "/deep.zs", "*** Output", text, status)) << text;
    EXPECT_NE(text.find("!!! Script parsing interrupted by user.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("not reached"), std::string::npos) << text;
    EXPECT_FALSE(std::ifstream(dir + "/deep.png").good()) << text;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 130) << text;
}

// Runs the launcher with `args` and standard input from a pipe the test
// holds: writes `input`, reads the output until it holds `marker`, sends
// `signal`, writes `after` (a statement a run the signal ended never runs)
// and closes the pipe. The output and the wait status.
struct SignalRun {
    std::string text;
    int status = 0;
    bool seen = false;
};
SignalRun signalWithInput(const std::string& program, const std::string& libDir, const std::vector<std::string>& args,
                          const std::string& input, const std::string& marker, int signal, const std::string& after) {
    SignalRun r;
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) return r;
    int output = -1;
    pid_t pid = 0;
    const bool spawned = testutil::spawnLauncher(program, libDir, args, in[0], output, pid);
    close(in[0]);
    if (!spawned) {
        close(in[1]);
        return r;
    }
    // A run that ended already closed its end: the late statement is lost
    // (EPIPE), which is what it should be.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    auto send = [&](const std::string& t) { return t.empty() || write(in[1], t.data(), t.size()) >= 0; };
    send(input);
    FILE* from = fdopen(output, "r");
    char buf[512];
    while (from && r.text.find(marker) == std::string::npos && fgets(buf, sizeof buf, from)) r.text += buf;
    r.seen = r.text.find(marker) != std::string::npos;
    kill(pid, signal);
    send(after);
    close(in[1]);
    while (from && fgets(buf, sizeof buf, from)) r.text += buf;
    if (from) fclose(from);
    sigaction(SIGPIPE, &before, nullptr);
    if (waitpid(pid, &r.status, 0) != pid) r.seen = false;
    return r;
}

std::string lastLine(const std::string& text) {
    const size_t end = text.size() >= 2 ? text.size() - 2 : 0;
    const size_t at = text.rfind('\n', end);
    return text.substr(at == std::string::npos ? 0 : at + 1);
}

std::string signalLine(int signal) {
    return signal == SIGINT  ? "!!! Script parsing interrupted by user.\n"
           : signal == SIGTERM ? "!!! Script parsing ended by SIGTERM (signal 15).\n"
                              : "!!! Script parsing ended by SIGHUP (signal 1).\n";
}

// Every signal ends a run with 128 + N and its line, wherever it lands: the
// wait of -s for its next statement (Ctrl+C there went unseen until more
// input came, and that statement still ran), a statement of the console fed
// on a pipe (which ended 0 without the line), and a child instance that a
// script started (whose status 128 + N became a script error, exit 3).
TEST_F(RealEngine, SignalsEndEveryKindOfRunWith128PlusN) {
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT;
    writeFile("child.zs", "echo 'started';\nvar i = 0;\nwhile (1) { i = i + 1; }\n");
    writeFile("parent.zs", "zorv \"" + dir + "/child.zs\", 1;\necho 'parent went on';\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        std::vector<int> signals;
    } cases[] = {
        {"-s waiting for input", {"-s"}, "echo 'started';\n", {SIGINT, SIGTERM, SIGHUP}},
        {"console statement", {}, "echo 'started'; var i = 0; while (1) { i = i + 1; }\n", {SIGTERM, SIGHUP}},
        {"child instance", {dir + "/parent.zs"}, "", {SIGINT, SIGTERM, SIGHUP}},
    };
    for (const auto& c : cases) {
        for (const int signal : c.signals) {
            SCOPED_TRACE(std::string(c.what) + ", signal " + std::to_string(signal));
            const SignalRun r = signalWithInput(program, bin, c.args, c.input, "started", signal, "echo 'ran after';\n");
            ASSERT_TRUE(r.seen) << r.text;
            EXPECT_EQ(r.text.find("ran after"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("parent went on"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("!!! Error"), std::string::npos) << r.text;
            EXPECT_EQ(lastLine(r.text), signalLine(signal)) << r.text;
            ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
            EXPECT_EQ(WEXITSTATUS(r.status), 128 + signal) << r.text;
        }
    }
}

// SIGTERM (a job manager's request to end) and SIGHUP (a closed terminal)
// end the run as Ctrl+C does: the loop stops, the launcher says which signal
// ended it and exits non-zero on its own instead of being killed where it
// stood (half a file written, its temporary file left behind).
TEST_F(RealEngine, TerminationRequestsEndTheRunAsCtrlCDoes) {
    writeFile("loop.zs", "echo 'started';\nwhile (1) { }\necho 'not reached';\n");
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/loop.zs";
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::string text;
        int status = 0;
        ASSERT_TRUE(testutil::interruptLauncherAfter(program, bin, script, "started", text, status, signal)) << text;
        EXPECT_EQ(text, std::string("started\n!!! Script parsing ended by ") +
                            (signal == SIGTERM ? "SIGTERM (signal 15)" : "SIGHUP (signal 1)") + ".\n");
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);   // 143 SIGTERM, 129 SIGHUP
    }
}

// A signal sent as soon as the frame's last line is out comes while the
// engine closes (after the script's last look at its console), while the
// launcher unloads it, or after the launcher has made its exit status. The
// first two end the run with the signal's line and 128+N (the engine's
// console hands a request nobody looked at to the launcher's handler); the
// last is too late to end the run, which then ends 0 after the frame's line,
// and the attempt is made again (at most 4). Which
// of them a signal meets is a race, so this checks the outcomes, not that
// no signal is lost (the console's test does, without a race): a signal
// handed on to a default action, a status without its line or a line
// without its status fail here.
TEST_F(RealEngine, ASignalAsTheRunEndsEndsItWithItsLine) {
    writeFile("end.zs", "texture grey, color, (0.6, 0.6, 0.6);\nsurface greyS, shaded, grey;\n"
                        "blend solid, default;\nobjectAdd wall, (0, 0, 0), (0, 1, 0), greyS, solid;\n"
                        "lightAdd ambient, (1, 1, 1);\ncamera perspective, (48, -36), 40, (0, 2, -6)@<0, 15, 0>;\n"
                        "sett renderInfo, '';\nsett outputTo, \"end.png\";\nrender;\n");
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/end.zs";
    const std::string done = "*** Frame 0 done\n";
    // The launcher runs in the scratch folder, where the scene may write its
    // picture (the picture's save is part of the run's end).
    struct InFolder {
        std::string before;
        explicit InFolder(const std::string& to)
        {
            char buffer[4096];
            if (getcwd(buffer, sizeof buffer)) before = buffer;
            EXPECT_EQ(chdir(to.c_str()), 0);
        }
        ~InFolder()
        {
            if (!before.empty()) {
                EXPECT_EQ(chdir(before.c_str()), 0);
            }
        }
    } inScratch(dir);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string line = signal == SIGINT ? "!!! Script parsing interrupted by user.\n"
                                                  : "!!! Script parsing ended by SIGTERM (signal 15).\n";
        bool ended = false;
        for (int attempt = 0; attempt < 4 && !ended; ++attempt) {
            std::string text;
            int status = 0;
            ASSERT_TRUE(testutil::interruptLauncherAfter(program, bin, script, "*** Frame 0 done", text, status, signal))
                << text;
            ASSERT_TRUE(WIFEXITED(status)) << status;
            const auto endsWith = [&text](const std::string& tail) {
                return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
            };
            if (WEXITSTATUS(status) == 0 && endsWith(done)) continue;   // too late: the run had ended
            EXPECT_TRUE(endsWith(line)) << text;
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << text;
            ended = true;
        }
        // Every attempt too late (a machine busy enough to let the run end
        // first each time) leaves nothing to check: said, not failed, as it
        // is the race's outcome and not a fault.
        if (!ended) printf("signal %d: every attempt came after the run had ended\n", signal);
    }
}

// A signal the engine's console cannot see yet (here: sent while the
// launcher still has it blocked, as a job starter may leave it) ends the run
// before it begins, with the line that names it and its status.
TEST_F(RealEngine, ASignalBeforeTheRunBeginsEndsItWithItsLine) {
    writeFile("ran.zs", "echo 'ran';\n");
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/ran.zs";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, signal);
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("-l"),
                                   const_cast<char*>(bin.c_str()), const_cast<char*>(script.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(out[1]);
        // Pending from the start: it arrives when the launcher unblocks it.
        kill(pid, signal);
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << text;
        EXPECT_EQ(text, signal == SIGINT ? "!!! Script parsing interrupted by user.\n"
                                         : "!!! Script parsing ended by SIGTERM (signal 15).\n");
    }
}

// A launcher started with Ctrl+C ignored (as a shell starts a background
// job, "zorv3l ... &" in a script) keeps it ignored for the whole run: one
// sent at once (while the launcher starts and loads the engine) and one sent
// while the console reads its lines change nothing, the lines after them
// run; a request to end (SIGTERM) still ends the run with its line and 143.
// It is sent while the script's reader gathers the next statement from 4 MB
// of blanks, outside a read: the signal interrupts only a read under way, and
// the next read then waited for ever for input that never came (the reader
// waits for a statement's ';'). After a request to end, the wait for input
// finds the input's end at once. Runs 3 times.
TEST_F(RealEngine, CtrlCIgnoredOnEntryStaysIgnoredAndSigtermEndsTheRun) {
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT;
    // The feeder's write to a launcher that has ended fails, not the test.
    struct sigaction ignorePipe, pipeBefore;
    memset(&ignorePipe, 0, sizeof ignorePipe);
    ignorePipe.sa_handler = SIG_IGN;
    sigemptyset(&ignorePipe.sa_mask);
    ASSERT_EQ(sigaction(SIGPIPE, &ignorePipe, &pipeBefore), 0);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("-l"),
                                   const_cast<char*>(bin.c_str()), const_cast<char*>("-s"), nullptr};
        // The ignored disposition is inherited through the exec, as a shell's is.
        struct sigaction ignore, before;
        memset(&ignore, 0, sizeof ignore);
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        sigaction(SIGINT, &before, nullptr);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        ASSERT_EQ(spawned, 0);
        kill(pid, SIGINT);
        std::string text;
        // Sends `line` and reads the output up to `marker`.
        const auto step = [&](const std::string& line, const std::string& marker) {
            EXPECT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
            char buffer[512];
            ssize_t n;
            while (text.find(marker) == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
                text.append(buffer, static_cast<size_t>(n));
            return text.find(marker) != std::string::npos;
        };
        // What the process does with each signal, as the kernel keeps it: SIGINT
        // ignored, not caught, once the engine and its console are in; SIGTERM caught.
        const auto disposition = [pid](const char* field) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.rfind(field, 0) == 0) return std::stoull(line.substr(strlen(field)), nullptr, 16);
            return 0ull;
        };
        EXPECT_TRUE(step("echo 'started';\n", "started\n")) << text;
        EXPECT_TRUE(disposition("SigIgn:") & (1ull << (SIGINT - 1)));
        EXPECT_FALSE(disposition("SigCgt:") & (1ull << (SIGINT - 1)));
        EXPECT_TRUE(disposition("SigCgt:") & (1ull << (SIGTERM - 1)));
        kill(pid, SIGINT);
        EXPECT_TRUE(step("echo 'went on';\n", "went on\n")) << text;
        std::thread feeder([fd = in[1]] {
            const std::string blanks(size_t(4) << 20, ' ');
            for (size_t at = 0; at < blanks.size();) {
                const ssize_t n = write(fd, blanks.data() + at, blanks.size() - at);
                if (n <= 0) break;
                at += size_t(n);
            }
        });
        kill(pid, SIGTERM);
        char buffer[512];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        feeder.join();
        close(in[1]);
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(text, "started\nwent on\n!!! Script parsing ended by SIGTERM (signal 15).\n");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << status << " " << text;
    }
    sigaction(SIGPIPE, &pipeBefore, nullptr);
}

// Ctrl+C in the first moments of a run in the foreground ends it. It is
// sent at the k-th file the launcher's folder sees opened after the start
// (inotify: the launcher's own start, the engine library, the CPU-tuned
// core, the resources; another test's opens only make it earlier), so it
// comes while the launcher starts and the engine loads. It either ends the
// process before the launcher's handler is in (the default action, as for
// any program) or ends the run with 130 and its line; the render never runs
// to its end and writes no picture.
TEST_F(RealEngine, CtrlCWhileTheEngineLoadsEndsTheRun) {
    writeFile("early.zs", "texture t, color, (0.8, 0.8, 0.8);\nsurface s, shaded, t;\nblend solid, default;\n"
                          "objectAdd sphere, (0, 0, 0), 1, s, solid;\nlightAdd ambient, (1, 1, 1);\n"
                          "camera perspective, (32, -24), 60, (0, 0, -5)@<>;\nsett renderInfo, '';\n"
                          "sett outputTo, \"" + dir + "/early.png\";\nrender;\n");
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/early.zs";
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, bin.c_str(), IN_OPEN), 0);
        unlink((dir + "/early.png").c_str());
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("-l"),
                                   const_cast<char*>(bin.c_str()), const_cast<char*>(script.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // Opens counted until the k-th, then the signal; the output is read
        // meanwhile (a run that ended first was not broken off: no case).
        std::string text;
        int opens = 0;
        bool sent = k == 0, ended = false;
        if (sent) kill(pid, SIGINT);
        while (!ended) {
            pollfd fds[2] = {{out[0], POLLIN, 0}, {watch, POLLIN, 0}};
            if (poll(fds, sent ? 1 : 2, -1) < 0) continue;
            if (!sent && (fds[1].revents & POLLIN)) {
                char events[4096];
                const ssize_t n = read(watch, events, sizeof events);
                for (ssize_t at = 0; at < n; at += ssize_t(sizeof(inotify_event)) +
                                                   reinterpret_cast<inotify_event*>(events + at)->len)
                    ++opens;
                if (opens >= k) {
                    kill(pid, SIGINT);
                    sent = true;
                }
            }
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                char buffer[512];
                const ssize_t n = read(out[0], buffer, sizeof buffer);
                if (n > 0) text.append(buffer, static_cast<size_t>(n));
                else ended = true;
            }
        }
        close(watch);
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!sent) continue;
        EXPECT_FALSE(std::ifstream(dir + "/early.png").good()) << text;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGINT);
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 130) << text;
        EXPECT_NE(text.find("!!! Script parsing interrupted by user.\n"), std::string::npos) << text;
    }
}

// Ctrl+C typed on the terminal the launcher runs on (a pseudo-terminal
// whose line discipline turns it into SIGINT) ends an empty loop too.
TEST_F(RealEngine, CtrlCOnATerminalInterruptsAnEmptyLoop) {
    writeFile("loop.zs", "echo 'started';\nwhile (1) { }\necho 'not reached';\n");
    const std::string program = bin + "zorv3l_" ZORV_WIDTH_TEXT, script = dir + "/loop.zs";
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), "-l", bin.c_str(), script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string text;
    char buf[512];
    bool sent = false;
    for (;;) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;   // EIO once the launcher closed the terminal
        text.append(buf, size_t(n));
        if (!sent && text.find("started") != std::string::npos) {
            // The terminal's interrupt character, as the keyboard sends it.
            const char ctrlC = 3;
            ASSERT_EQ(write(master, &ctrlC, 1), 1);
            sent = true;
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    EXPECT_TRUE(sent) << text;
    EXPECT_NE(text.find("!!! Script parsing interrupted by user."), std::string::npos) << text;
    EXPECT_EQ(text.find("not reached"), std::string::npos) << text;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace

// A script given to the launcher converts a real image file: an ImageMagick
// PNG loaded and saved in the lossless formats reads back unchanged, and a
// missing file is a script error that fails the run.
TEST_F(RealEngine, ScriptConvertsImages) {
    ASSERT_TRUE(toolcheck::have({"convert", "compare", "identify"}));
    ASSERT_EQ(system(("convert rose: '" + dir + "/rose.png'").c_str()), 0);
    ASSERT_EQ(system(("convert rose: -colorspace gray '" + dir + "/gray.pgm'").c_str()), 0);
    writeFile("convert.zs",
              "bitmap r, load, 'rose.png';\n"
              "bitmapOp r, save, 'rose.bmp';\n"
              "bitmapOp r, save, 'rose.tga';\n"
              "bitmapOp r, save, 'rose.tif';\n"
              "bitmapOp r, save, 'rose.jpg', jpg, 0.9;\n"
              "bitmap g, load, 'gray.pgm';\n"
              "bitmapOp g, save, 'gray.png';\n"
              "echo 'converted';\n");
    RunResult r = run("convert.zs");
    EXPECT_EQ(r.out, "converted\n");
    EXPECT_EQ(r.status, 0);
    for (const std::string name : {"rose.bmp", "rose.tga", "rose.tif", "gray.png"}) {
        const std::string source = name == "gray.png" ? "gray.pgm" : "rose.png";
        const std::string cmd = "compare -metric AE '" + dir + "/" + source + "' '" + dir + "/" + name + "' null: 2>&1";
        EXPECT_EQ(testutil::runShell(cmd).out, "0") << name;
    }
    EXPECT_EQ(system(("identify '" + dir + "/rose.jpg' >/dev/null 2>&1").c_str()), 0);

    writeFile("missing.zs", "bitmap m, load, 'nothere.png';\necho 'not reached';\n");
    r = run("missing.zs");
    EXPECT_NE(r.out.find("Unable to load bitmap"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
    EXPECT_NE(r.status, 0);
}

// A JPEG cut short loads, its missing part black, with one "**! " line that
// names the file; the whole file loads without one.
TEST_F(RealEngine, TruncatedJpegLoadsWithAWarning) {
    ASSERT_TRUE(toolcheck::have({"convert"}));
    ASSERT_EQ(system(("convert rose: -quality 95 '" + dir + "/whole.jpg'").c_str()), 0);
    const std::string whole = readAll(dir + "/whole.jpg");
    ASSERT_GT(whole.size(), 2000u);
    std::ofstream(dir + "/cut.jpg", std::ios::binary) << whole.substr(0, whole.size() / 2);
    writeFile("load.zs",
              "bitmap w, load, 'whole.jpg';\necho 'whole';\nbitmap c, load, 'cut.jpg';\necho 'cut';\n"
              "bitmap again, load, 'cut.jpg';\n");
    const RunResult r = run("load.zs");
    EXPECT_EQ(r.out,
              "whole\n"
              "**! Image file 'cut.jpg' is truncated or damaged: the part that could not be read is black\n"
              "cut\n");
    EXPECT_EQ(r.status, 0);
}
