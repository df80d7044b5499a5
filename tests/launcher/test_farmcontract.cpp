// The launcher as a render manager drives it: frame selection, output
// pattern, region, skipping finished frames, exit statuses and the frame
// lines, on the build's engine library and the sample animation.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testutil.h"

namespace {

std::string sourceRoot()
{
    const char* root = std::getenv("ZORV_SOURCE_DIR");
    return root && *root ? root : "../..";
}

std::string readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The files of a folder (not its sub-folders' contents), sorted.
std::set<std::string> filesIn(const std::string& dir)
{
    std::set<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') out.insert(e->d_name);
        closedir(d);
    }
    return out;
}

// A small animation with indirect light and per-frame GI files (a frame
// window of one earlier frame), on one thread: its frames depend on the
// irradiance cache, the photon maps and the random streams.
const char* const kGiAnimation =
    "sett renderInfo, '';\n"
    "texture tex, color, (0.5, 0.5, 0.5);\nsurface s, diffuse, tex, 10000;\nblend b, default;\n"
    "objectAdd rectangle, (-2, -2, 0), (4, 0, 0), (0, 4, 0), s, b;\n"
    "lightAdd fadePoint, (0, 0, -1), (3, 3, 3);\n"
    "vertexMap qP, 3, fixedSize, 4;\n"
    "vertex3d qP, 0, (-0.5, -0.5, 0); vertex3d qP, 1, (0.5, -0.5, 0);\n"
    "vertex3d qP, 2, (0.5, 0.5, 0); vertex3d qP, 3, (-0.5, 0.5, 0);\n"
    "mesh q; meshOp q, points, qP; meshAddPoly q, 0, {3, 2, 1, 0};\n"
    "animOb \"quad\", typeMesh, q;\n"
    "animOb \"quad\", addPositionKey, 0, (-1, 0, -0.5);\n"
    "animOb \"quad\", addPositionKey, 1, (1, 0, -0.5);\n"
    "anim setFps, 4;\n"
    "camera perspective, (16, -16), 35, (0, 0, -3)@<>;\n"
    "sett imageSampler, rotUniform, 1;\n"
    "pm globalBuild, 5000;\n"
    "fg timeGradients, 0.5, {(1, 0.25, 9)};\n"
    "pm timePrecached, 2, {(0, 3, 0)};\n"
    "sett outputTo, \"f.exr\";\n"
    "for (var f = 0; f < 6; f++) anim renderFrame, f;\n";

// The data and display windows of an EXR header: x0 y0 x1 y1 each (inclusive
// ends, as the format stores them); false when the attribute is not found.
bool exrWindow(const std::string& bytes, const char* name, int32_t out[4])
{
    const std::string key = std::string(name) + '\0' + "box2i" + '\0';
    const size_t at = bytes.find(key);
    if (at == std::string::npos || at + key.size() + 4 + 16 > bytes.size()) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data() + at + key.size() + 4);
    for (int i = 0; i < 4; ++i, p += 4) out[i] = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    return true;
}

class FarmContract : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.make("farm"));
        dir = scratch.path();
        anim = sourceRoot() + "/scenes/anim.zs";
        char* real = realpath(anim.c_str(), nullptr);
        ASSERT_NE(real, nullptr);
        anim = real;
        std::free(real);
    }
    void TearDown() override { ASSERT_TRUE(scratch.remove()); }

    testutil::RunResult run(const std::string& args, const std::string& cwd = "")
    {
        testutil::RunResult r = testutil::runLauncher(args, cwd.empty() ? dir : cwd);
        r.status = testutil::exitCode(r.status);
        return r;
    }
    std::string sub(const std::string& name)
    {
        const std::string path = dir + "/" + name;
        mkdir(path.c_str(), 0777);
        return path;
    }
    void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    testutil::ScratchDir scratch;
    std::string dir, anim;
};

// Of the five frames anim.zs renders, a list writes exactly the ones asked.
TEST_F(FarmContract, FrameListsWriteExactlyTheAskedFrames)
{
    struct Case {
        const char* option;
        std::set<std::string> files;
    } cases[] = {
        {"--frames 2-3", {"anim00002.png", "anim00003.png"}},
        {"--frames 0-4x2", {"anim.png", "anim00002.png", "anim00004.png"}},
        {"--frames 1,4", {"anim00001.png", "anim00004.png"}},
        {"--frame 3", {"anim00003.png"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string out = sub("list" + std::to_string(n++));
        const testutil::RunResult r = run(std::string(c.option) + " '" + anim + "'", out);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(filesIn(out), c.files) << r.out;
    }
}

// An asked frame the script never renders fails the run and is named, with
// the frames the script did render; the others are still written.
TEST_F(FarmContract, AnAskedFrameTheScriptNeverRendersFails)
{
    const testutil::RunResult r = run("--frames 3,9 '" + anim + "'");
    EXPECT_EQ(r.status, 7) << r.out;
    EXPECT_NE(r.out.find("!!! Frame 9 was asked for, but the script renders frames 0-4\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Frame 3 was asked"), std::string::npos) << r.out;
    EXPECT_TRUE(exists(dir + "/anim00003.png"));
}

// Each failure has its own status, so a manager tells a frame to retry from
// a job to fix.
TEST_F(FarmContract, ExitStatusesTellFailuresApart)
{
    write(dir + "/bad.zs", "sett renderInfo, '';\nnoSuchCommand 1;\n");
    std::string save = readAll(anim);
    save.replace(save.find("\"anim.png\""), 10, "\"/nonexistent/dir/a.png\"");
    write(dir + "/save.zs", save);
    // Frame 2 of a GI animation without frame 1's file beside it.
    std::string gi = kGiAnimation;
    gi.replace(gi.find("for (var"), std::string::npos, "anim renderFrame, 2;\n");
    write(dir + "/gi2.zs", gi);
    struct Case {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"--frame 1 '" + anim + "'", 0, "*** Frame 1 done\n"},
        {"--frames 2-x '" + anim + "'", 2, "!!! Bad --frames '2-x'"},
        {"--frames 3-1 '" + anim + "'", 2, "runs backwards"},
        {"--threads many '" + anim + "'", 2, "!!! Bad --threads 'many'"},
        {"--region 5,5,5,9 '" + anim + "'", 2, "the region is empty"},
        {"--tiles 4 '" + anim + "'", 2, "!!! Unknown option --tiles"},
        {"--output", 2, "needs a value"},
        {"bad.zs", 3, "!!! Unknown symbol"},
        {"save.zs", 4, "**! Failed to save rendered image '/nonexistent/dir/a.png'"},
        {"gi2.zs", 5, "**! Failed to load frame 1 GI.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const testutil::RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // A usage error runs nothing; a failed save writes no frame after it.
    EXPECT_FALSE(exists(dir + "/anim00002.png"));
    EXPECT_FALSE(exists(dir + "/f00002.exr"));
}

// Piped, a frame's lines come whole and in order: start, percentages naming
// the frame, each file written, done.
TEST_F(FarmContract, FrameLinesNameTheFrameWhenPiped)
{
    const testutil::RunResult r = run("--frame 2 '" + anim + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    const size_t start = r.out.find("*** Frame 2 start\n");
    const size_t percent = r.out.find("*** Frame 2 100%\n");
    const size_t wrote = r.out.find("*** Wrote anim00002.png\n");
    const size_t done = r.out.find("*** Frame 2 done\n");
    ASSERT_NE(start, std::string::npos) << r.out;
    ASSERT_NE(percent, std::string::npos) << r.out;
    ASSERT_NE(wrote, std::string::npos) << r.out;
    ASSERT_NE(done, std::string::npos) << r.out;
    EXPECT_LT(start, percent);
    EXPECT_LT(percent, wrote);
    EXPECT_LT(wrote, done);
    // One line per file, and no line for frames not asked.
    EXPECT_EQ(r.out.find("*** Wrote", wrote + 1), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("*** Frame 1 "), std::string::npos) << r.out;
}

// The pattern names the file (its folders made), its extension the format;
// the region writes only its pixels, placed in the whole picture.
TEST_F(FarmContract, OutputPatternAndRegion)
{
    const testutil::RunResult r = run("--frame 2 --output 'out/shot_####.exr' --region 10,20,100,120 '" + anim + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Wrote out/shot_0002.exr\n"), std::string::npos) << r.out;
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"out"}));
    const std::string bytes = readAll(dir + "/out/shot_0002.exr");
    ASSERT_EQ(bytes.compare(0, 4, "\x76\x2f\x31\x01"), 0);
    int32_t data[4], display[4];
    ASSERT_TRUE(exrWindow(bytes, "dataWindow", data));
    ASSERT_TRUE(exrWindow(bytes, "displayWindow", display));
    EXPECT_EQ(std::vector<int32_t>(data, data + 4), (std::vector<int32_t>{10, 20, 99, 119}));
    EXPECT_EQ(std::vector<int32_t>(display, display + 4), (std::vector<int32_t>{0, 0, 319, 239}));
}

// A script's own render window ("view window") writes only its pixels too,
// in their place, instead of a whole picture black around them.
TEST_F(FarmContract, ViewWindowWritesOnlyTheWindow)
{
    write(dir + "/w.zs", "sett renderInfo, '';\nlightAdd ambient, (1, 1, 1);\n"
                         "texture grey, color, (0.5, 0.5, 0.5);\nsurface greyS, shaded, grey;\nblend solid, default;\n"
                         "objectAdd sphere, (0, 0, 0), 1, greyS, solid;\n"
                         "camera perspective, (64, -48), 60, (0, 0, -5)@<>;\n"
                         "view window, (8, 4), (40, 30);\nsett outputTo, \"w.exr\";\nrender;\n");
    const testutil::RunResult r = run("w.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string bytes = readAll(dir + "/w.exr");
    int32_t data[4], display[4];
    ASSERT_TRUE(exrWindow(bytes, "dataWindow", data)) << r.out;
    ASSERT_TRUE(exrWindow(bytes, "displayWindow", display));
    EXPECT_EQ(std::vector<int32_t>(data, data + 4), (std::vector<int32_t>{8, 4, 39, 29}));
    EXPECT_EQ(std::vector<int32_t>(display, display + 4), (std::vector<int32_t>{0, 0, 63, 47}));
}

// A finished frame is not rendered again; a missing one is.
TEST_F(FarmContract, SkipExistingRendersOnlyWhatIsMissing)
{
    write(dir + "/anim00001.png", "kept");
    const testutil::RunResult r = run("--frames 1-2 --skip-existing '" + anim + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Frame 1 skipped: 'anim00001.png' exists\n"), std::string::npos) << r.out;
    EXPECT_EQ(readAll(dir + "/anim00001.png"), "kept");
    EXPECT_TRUE(exists(dir + "/anim00002.png"));
    EXPECT_EQ(r.out.find("*** Frame 1 start"), std::string::npos) << r.out;
}

// --threads is in force before the script, and the script's own "threads"
// statement keeps it.
TEST_F(FarmContract, ThreadsComeBeforeTheScript)
{
    write(dir + "/t.zs", "threads 3;\n" + readAll(anim));
    const testutil::RunResult r = run("--threads 1 --frame 1 t.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("*** Threads : 1\n"), 0u) << r.out;
    EXPECT_NE(r.out.find("*** Threads : 1\n", 1), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("*** Threads : 3"), std::string::npos) << r.out;
    EXPECT_TRUE(exists(dir + "/anim00001.png"));
}

// A break by a signal ends the run with 128 + the signal, after the frame
// under way stopped; no temporary file of a save is left behind.
TEST_F(FarmContract, SignalsEndTheRunWithTheirStatus)
{
    std::string text = readAll(anim);
    text.replace(text.find("for (var f"), std::string::npos, "while (1) anim renderFrame, 1;\n");
    write(dir + "/loop.zs", text);
    const std::string bin = testutil::binDir();
    const struct {
        int signal, status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        std::string out;
        int status = 0;
        // The loop renders until a break: the signal comes while it runs.
        ASSERT_TRUE(testutil::interruptLauncherAfter(bin + ZORV_LAUNCHER_NAME, bin, dir + "/loop.zs",
                                                     "*** Frame 1 start\n", out, status, c.signal))
            << out;
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << out;
        for (const std::string& name : filesIn(dir))
            EXPECT_TRUE(name == "loop.zs" || name == "anim00001.png") << name;
    }
}

// A device is written as named, never turned into a numbered file beside it.
TEST_F(FarmContract, ADeviceKeepsItsName)
{
    std::string text = readAll(anim);
    text.replace(text.find("\"anim.png\""), 10, "\"/dev/null\"");
    write(dir + "/dev.zs", text);
    const bool stray = exists("/dev/null00001");
    const testutil::RunResult r = run("dev.zs");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Wrote /dev/null\n"), std::string::npos) << r.out;
    if (!stray) {
        EXPECT_FALSE(exists("/dev/null00001"));
        std::remove("/dev/null00001");
    }
}

// A frame is the same picture, bit for bit on one thread, whichever frames
// the process rendered before it: the whole animation in one process, a
// chunk of four, and chunks of one reading the earlier frames' GI files.
TEST_F(FarmContract, FramesDoNotDependOnHowTheAnimationIsSplit)
{
    write(dir + "/gi.zs", kGiAnimation);
    const std::string whole = sub("whole"), four = sub("four");
    testutil::RunResult r = run("--threads 1 ../gi.zs", whole);
    ASSERT_EQ(r.status, 0) << r.out;
    write(four + "/f.fgi", readAll(whole + "/f.fgi"));
    r = run("--threads 1 --frames 1-4 ../gi.zs", four);
    ASSERT_EQ(r.status, 0) << r.out;
    const char* names[] = {"f.exr", "f00001.exr", "f00002.exr", "f00003.exr", "f00004.exr", "f00005.exr"};
    const char* gi[] = {"f.fgi", "f00001.fgi", "f00002.fgi", "f00003.fgi", "f00004.fgi", "f00005.fgi"};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(names[f]);
        const std::string one = sub("one" + std::to_string(f));
        // The frame before it, as the GI pass of a farm leaves it.
        if (f > 0) write(one + "/" + gi[f - 1], readAll(whole + "/" + gi[f - 1]));
        r = run("--threads 1 --frame " + std::to_string(f) + " ../gi.zs", one);
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string picture = readAll(whole + "/" + names[f]);
        ASSERT_FALSE(picture.empty());
        if (f >= 1 && f <= 4) {
            EXPECT_TRUE(readAll(four + "/" + names[f]) == picture);
        }
        EXPECT_TRUE(readAll(one + "/" + names[f]) == picture);
        EXPECT_TRUE(readAll(one + "/" + gi[f]) == readAll(whole + "/" + gi[f]));
    }
    // The frames differ from each other: the quad moves and the noise is each frame's own.
    EXPECT_FALSE(readAll(whole + "/f00001.exr") == readAll(whole + "/f00002.exr"));
}

}  // namespace
