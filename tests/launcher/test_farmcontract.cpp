// The launcher as a render manager drives it: frame selection, output
// pattern, region, skipping finished frames, exit statuses and the frame
// lines, on the build's engine library and the sample animation.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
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

// The pixels of an uncompressed 24-bit BMP, top row first.
std::vector<std::string> bmpRows(const std::string& bytes, int32_t& width, int32_t& height)
{
    auto le = [&bytes](size_t at) {
        return int32_t(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                       uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    std::vector<std::string> rows;
    width = height = 0;
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || (le(28) & 0xFFFF) != 24) return rows;
    const size_t offset = size_t(le(10));
    width = le(18);
    const int32_t h = le(22);
    height = h < 0 ? -h : h;
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    if (width <= 0 || offset + stride * size_t(height) > bytes.size()) return rows;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t stored = h < 0 ? y : height - 1 - y;
        rows.push_back(bytes.substr(offset + size_t(stored) * stride, size_t(width) * 3));
    }
    return rows;
}

// Expects the BMP `part` to hold the w x h pixels at (x, y) of the BMP `whole`.
void expectCrop(const std::string& whole, const std::string& part, int32_t x, int32_t y, int32_t w, int32_t h)
{
    int32_t ww = 0, wh = 0, pw = 0, ph = 0;
    const std::vector<std::string> all = bmpRows(readAll(whole), ww, wh), rows = bmpRows(readAll(part), pw, ph);
    ASSERT_EQ(pw, w) << part;
    ASSERT_EQ(ph, h) << part;
    ASSERT_GE(ww, x + w) << whole;
    ASSERT_GE(wh, y + h) << whole;
    for (int32_t r = 0; r < h; ++r)
        EXPECT_TRUE(rows[size_t(r)] == all[size_t(y + r)].substr(size_t(x) * 3, size_t(w) * 3)) << part << " row " << r;
}

// Whether this build writes OpenEXR files (the 32-bit one does not): asked of
// the build itself, which says so when a script picks the format.
bool buildWritesExr()
{
    const testutil::RunResult r = testutil::runLauncher("-c 'sett outputFormat, exr;'");
    EXPECT_EQ(testutil::exitCode(r.status), 0) << r.out;
    return r.out.find("Image format 'exr' is not supported") == std::string::npos;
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
    // Past twenty frames the list says how many more there are: 9-40 and
    // the even frames of 20-50 ask 37 frames the script never renders (the
    // ranges share eleven).
    const testutil::RunResult many = run("--frames 3,9-40,20-50x2 --output m#.png '" + anim + "'");
    EXPECT_EQ(many.status, 7) << many.out;
    EXPECT_NE(many.out.find("!!! Frame 28 was asked for"), std::string::npos) << many.out;
    EXPECT_EQ(many.out.find("!!! Frame 29 was asked for"), std::string::npos) << many.out;
    EXPECT_NE(many.out.find(" and 17 more\n"), std::string::npos) << many.out;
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
    // Inputs that are not there: a texture, an included script, a mesh.
    write(dir + "/texture.zs", "sett renderInfo, '';\nbitmap b, load, 'missing.png';\n");
    write(dir + "/include.zs", "sett renderInfo, '';\ninclude 'missing.zs';\n");
    write(dir + "/mesh.zs", "sett renderInfo, '';\nmesh m, import, 'missing.obj';\n");
    // A LightWave scene of Debian's test models without its object file,
    // loaded by a script and given on the command line.
    ASSERT_EQ(std::system(("cp /usr/share/assimp/models/LWS/move_x.lws '" + dir + "/'").c_str()), 0);
    write(dir + "/lws.zs", "sett renderInfo, '';\nlw sceneLoad, \"move_x.lws\";\nsett outputTo, 'lw.png';\n"
                           "anim renderFrame, 0;\n");
    // A script's own status, and one that asks for none after a failure.
    write(dir + "/exit5.zs", "echo 'leaving';\nexit 5;\necho 'not reached';\n");
    write(dir + "/zero.zs", "include '/dev/zero';\nexit 0;\n");
    struct Case {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"exit5.zs", 5, "leaving\n"},
        {"zero.zs", 3, "!!! Cannot open '/dev/zero': not a regular file"},
        {"--frame 1 '" + anim + "'", 0, "*** Frame 1 done\n"},
        {"--frames 2-x '" + anim + "'", 2, "!!! Bad --frames '2-x'"},
        {"--frames 3-1 '" + anim + "'", 2, "runs backwards"},
        {"--threads many '" + anim + "'", 2, "!!! Bad --threads 'many'"},
        {"--region 5,5,5,9 '" + anim + "'", 2, "the region is empty"},
        {"--tiles 4 '" + anim + "'", 2, "!!! Unknown option --tiles"},
        {"--output", 2, "needs a value"},
        {"bad.zs", 3, "!!! Unknown symbol"},
        {"save.zs", 4, "!!! Cannot save to '/nonexistent/dir/a.png'"},
        {"gi2.zs", 5, "**! Failed to load frame 1 GI.\n"},
        {"texture.zs", 5, "Unable to load bitmap 'missing.png'"},
        {"include.zs", 5, "!!! Cannot open 'missing.zs'"},
        {"mesh.zs", 5, "missing.obj"},
        {"lws.zs", 5, "file 'simple_cube.lwo'"},
        {"move_x.lws", 5, "file 'simple_cube.lwo'"},
        {"nothere.zs", 5, "!!! Cannot open 'nothere.zs'"},
        // Options that would render nothing, and a region or a name that
        // cannot be rendered or written: refused before any render.
        {"--frame 1", 2, "!!! The render manager options need a script: a file, -c or -s (try -h)\n"},
        {"--frames 1-2 --output o#.png", 2, "need a script"},
        {"--frame 1 --region 400,300,500,400 --output r#.png '" + anim + "'", 2,
         "!!! --region 400,300,500,400 lies outside the 320 x 240 picture\n"},
        {"--frame 1 --region 320,0,330,10 --output r#.png '" + anim + "'", 2, "lies outside the 320 x 240 picture"},
        {"--frame 1 --output f.xyz '" + anim + "'", 2,
         "!!! Bad --output 'f.xyz': no image writer for '.xyz' files; the extension picks the format: .bmp, .hdr, "
         ".png, .jpg, .tif, .tga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const testutil::RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        if (c.status == 2) { EXPECT_EQ(r.out.find(" start\n"), std::string::npos) << r.out; }
    }
    // A usage error runs nothing; a failed save writes no frame after it.
    EXPECT_FALSE(exists(dir + "/anim00002.png"));
    EXPECT_FALSE(exists(dir + "/f00002.exr"));
    EXPECT_FALSE(exists(dir + "/r1.png"));
    EXPECT_FALSE(exists(dir + "/f.xyz"));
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
// the region writes only its pixels: in their place in the whole picture in
// an EXR, where the build writes EXR (the 32-bit one refuses the name), and
// the same pixels as the whole render's in a BMP, which every build writes.
TEST_F(FarmContract, OutputPatternAndRegion)
{
    const std::string exrRun = "--frame 2 --output 'out/shot_####.exr' --region 10,20,100,120 '" + anim + "'";
    if (buildWritesExr()) {
        const testutil::RunResult r = run(exrRun);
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
    } else {
        const testutil::RunResult r = run(exrRun);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("!!! Bad --output 'out/shot_####.exr': this build cannot write '.exr' files"),
                  std::string::npos) << r.out;
        EXPECT_TRUE(filesIn(dir).empty());
    }
    const std::string bmps = sub("bmp");
    testutil::RunResult r = run("--frame 2 --output 'out/whole_####.bmp' '" + anim + "'", bmps);
    ASSERT_EQ(r.status, 0) << r.out;
    r = run("--frame 2 --output 'out/shot_####.bmp' --region 10,20,100,120 '" + anim + "'", bmps);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Wrote out/shot_0002.bmp\n"), std::string::npos) << r.out;
    expectCrop(bmps + "/out/whole_0002.bmp", bmps + "/out/shot_0002.bmp", 10, 20, 90, 100);
}

// Renders s.zs with the statements on 1, 2 and 6 threads and expects the
// same float file (EXR, else HDR) to the byte each time.
class ThreadCounts : public FarmContract {
protected:
    void SetUp() override
    {
        FarmContract::SetUp();
        ext = buildWritesExr() ? "exr" : "hdr";
        write(dir + "/s.zs", "sett renderInfo, '';\n"
                             "texture t, color, (0.8, 0.6, 0.3); surface s, shaded, t; blend b, default;\n"
                             "texture u, color, (0.2, 0.5, 0.9); surface w, shaded, u;\n"
                             "objectAdd sphere, (-0.4, 0, 0), 0.9, s, b; objectAdd sphere, (0.7, 0.3, 1), 0.8, w, b;\n"
                             "objectAdd wall, (0, -0.9, 0), (0, 1, 0), w, b;\n"
                             "lightAdd point, (-3, 5, -4), (1, 0.9, 0.8); lightAdd ambient, (0.1, 0.1, 0.12);\n"
                             "camera perspective, (40, -30), 34, (0, 0, -4)@<>;\nsett outputTo, \"s." + ext +
                                 "\";\nrender;\n");
    }
    void expectSameOnAnyThreads(const std::string& statements, const std::string& options = "",
                                const std::string& scene = "s.zs")
    {
        std::string first;
        for (int threads : {1, 2, 6}) {
            const testutil::RunResult r = run("--threads " + std::to_string(threads) + " " + options + " -c \"" +
                                              statements + "\" " + scene);
            ASSERT_EQ(r.status, 0) << r.out;
            const std::string bytes = readAll(dir + "/s." + ext);
            ASSERT_GT(bytes.size(), 100u);
            if (threads == 1) first = bytes;
            else EXPECT_TRUE(bytes == first) << threads << " threads";
        }
    }
    std::string ext;
};

// Every image sampler gives the same picture on 1, 2 and 6 threads, to the
// bit: each pixel's sum is made by the thread that samples it, in one order.
// The rotated grids of side 4 put samples on the pixel's border (where the
// neighbour's sum took them, in an order the timing decided); the random
// and quasi-random ones put a few within rounding of it. A float file (EXR)
// shows a difference of one unit in the last place.
TEST_F(ThreadCounts, EverySamplerGivesTheSamePixels)
{
    const char* const samplers[] = {"none",          "uniform, 4",       "qmcAdaptive, 4, 16, 0.001",
                                    "totalUniform, 3", "totalQmcAdaptive, 4, 16, 0.001", "totalQmc, 9",
                                    "totalRandom, 9", "rotUniform, 4",    "totalRotUniform, 4",
                                    "totalMbRandom, 2, 3"};
    for (const char* sampler : samplers) {
        SCOPED_TRACE(sampler);
        expectSameOnAnyThreads(std::string("sett imageSampler, ") + sampler + ";");
    }
}

// Every pixel filter, sizes wider than a pixel, with samplers of each route
// (the first pass alone, the adaptive antialiaser, an oversampler): a
// sample reaches its neighbours' sums, which other threads add to as well,
// yet the picture is the same on 1, 2 and 6 threads, to the bit.
TEST_F(ThreadCounts, EveryWidePixelFilterGivesTheSamePixels)
{
    const char* const filters[] = {"box, 1.5", "cone, 1.5", "lanczos, 2", "mitchell",
                                   "spline",   "catmull",   "cubic, 1.5", "quadric, 1.5"};
    const char* const samplers[] = {"none", "qmcAdaptive, 4, 16, 0.001", "totalRandom, 9"};
    for (const char* filter : filters)
        for (const char* sampler : samplers) {
            SCOPED_TRACE(std::string(filter) + " / " + sampler);
            expectSameOnAnyThreads(std::string("sett pixelFilter, ") + filter + "; sett imageSampler, " + sampler +
                                   ";");
        }
}

// Final gathering from a GI cache file that the frame only reads (the
// farm's tiles and frames): the same picture on 1, 2 and 6 threads with the
// rotated grid and the adaptive samplers, the default filter and a wide one.
TEST_F(ThreadCounts, AFrameReadingItsGiCacheGivesTheSamePixels)
{
    write(dir + "/room.zs",
          "sett renderInfo, '';\nmeshesOptions diffuseModel, 41100;\nfg rays, 32;\n"
          "fg prerender, 0.125, 2, 0.05;\nfg gradientsFlags, 5;\n"
          "texture white, color, (0.75, 0.75, 0.75); texture red, color, (0.75, 0.12, 0.1);\n"
          "surface whiteWall, diffuse, white; surface redWall, diffuse, red; blend solid, default;\n"
          "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;\n"
          "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;\n"
          "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;\n"
          "objectAdd sphere, (0.2, 0.3, 0), 0.3, whiteWall, solid;\n"
          "lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);\n"
          "camera perspective, (40, -30), 40, (0, 1, -3)@<>;\nsett outputTo, \"s." + ext + "\";\nrender;\n");
    const testutil::RunResult r = run("--threads 1 --gi-cache room.gic --gi-only room.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* sampler : {"rotUniform, 4", "totalQmcAdaptive, 4, 16, 0.001"})
        for (const char* filter : {"box, 0.5", "mitchell"}) {
            SCOPED_TRACE(std::string(sampler) + " / " + filter);
            expectSameOnAnyThreads(std::string("sett imageSampler, ") + sampler + "; sett pixelFilter, " + filter + ";",
                                   "--gi-cache room.gic", "room.zs");
        }
}

// A scene whose last statement lacks its ";" fails before that statement
// runs: nothing is rendered or written, with --skip-existing too (a retry
// meets the same error, not a finished frame), and the message says what is
// missing, with or without a last line break.
TEST_F(FarmContract, AScriptMissingItsLastSemicolonRendersNothing)
{
    const std::string scene = "sett renderInfo, '';\ncamera perspective, (16, -12), 30, (0, 0, -5)@<>;\n"
                              "sett outputTo, \"x.png\";\nrender";
    for (const char* end : {"", "\n", "  // the end\n"}) {
        SCOPED_TRACE(std::string("ends with '") + end + "'");
        write(dir + "/open.zs", scene + end);
        for (const char* options : {"", "--skip-existing "}) {
            const testutil::RunResult r = run(std::string(options) + "open.zs");
            EXPECT_EQ(r.status, 3) << r.out;
            EXPECT_NE(r.out.find("!!! Unexpected character: missing ';' at the end of the statement\n"),
                      std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("Raytracing"), std::string::npos) << r.out;
            EXPECT_FALSE(exists(dir + "/x.png"));
        }
    }
}

// A scene with the default information bar: its tiles leave the bar out
// (each would print its own time and blur against its own edges), so the
// tiles, bottom row included, are the whole picture rendered without a bar.
TEST_F(FarmContract, TilesLeaveTheInformationBarOut)
{
    write(dir + "/bar.zs", "texture t, color, (0.6, 0.5, 0.4); surface s, shaded, t; blend b, default;\n"
                           "objectAdd sphere, (0, 0, 0), 1, s, b; lightAdd point, (-3, 5, -4), (1, 1, 1);\n"
                           "camera perspective, (64, -48), 60, (0, 0, -3)@<>;\nsett outputTo, \"bar.bmp\";\nrender;\n");
    testutil::RunResult r = run("--threads 1 --output whole.bmp -c \"sett renderInfo, '';\" bar.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    const int32_t tiles[][4] = {{0, 24, 40, 48}, {40, 24, 64, 48}, {0, 0, 64, 24}};
    for (const auto& t : tiles) {
        const std::string region = std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) +
                                   "," + std::to_string(t[3]);
        SCOPED_TRACE(region);
        r = run("--threads 1 --output tile.bmp --region " + region + " bar.zs");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("*** --region: the information bar is left out of a tile\n"), std::string::npos) << r.out;
        expectCrop(dir + "/whole.bmp", dir + "/tile.bmp", t[0], t[1], t[2] - t[0], t[3] - t[1]);
    }
    // The whole picture keeps its bar.
    r = run("--threads 1 bar.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("information bar is left out"), std::string::npos) << r.out;
    EXPECT_FALSE(readAll(dir + "/bar.bmp") == readAll(dir + "/whole.bmp"));
    // A strip of the whole width at the bottom that holds the bar and the
    // two rows above it that its blur reads draws the bar as the whole
    // picture does (a farm lays it over the joined tiles); one row less
    // leaves it out.
    const std::string text = "-c \"sett renderInfo, 'shot 12 take 3';\" ";
    r = run("--threads 1 --output named.bmp " + text + "bar.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    r = run("--threads 1 --output strip.bmp --region 0,24,64,48 " + text + "bar.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("information bar is left out"), std::string::npos) << r.out;
    expectCrop(dir + "/named.bmp", dir + "/strip.bmp", 0, 24, 64, 24);
    r = run("--threads 1 --output strip.bmp --region 0,25,64,48 " + text + "bar.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** --region: the information bar is left out of a tile\n"), std::string::npos) << r.out;
}

// A script's own render window ("view window") writes only its pixels too,
// in their place (EXR) or as the whole render's pixels (BMP), instead of a
// whole picture black around them.
TEST_F(FarmContract, ViewWindowWritesOnlyTheWindow)
{
    const std::string scene = "sett renderInfo, '';\nlightAdd ambient, (1, 1, 1);\n"
                              "texture grey, color, (0.5, 0.5, 0.5);\nsurface greyS, shaded, grey;\n"
                              "blend solid, default;\nobjectAdd sphere, (0, 0, 0), 1, greyS, solid;\n"
                              "camera perspective, (64, -48), 60, (0, 0, -5)@<>;\n";
    if (buildWritesExr()) {
        write(dir + "/w.zs", scene + "view window, (8, 4), (40, 30);\nsett outputTo, \"w.exr\";\nrender;\n");
        const testutil::RunResult r = run("w.zs");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string bytes = readAll(dir + "/w.exr");
        int32_t data[4], display[4];
        ASSERT_TRUE(exrWindow(bytes, "dataWindow", data)) << r.out;
        ASSERT_TRUE(exrWindow(bytes, "displayWindow", display));
        EXPECT_EQ(std::vector<int32_t>(data, data + 4), (std::vector<int32_t>{8, 4, 39, 29}));
        EXPECT_EQ(std::vector<int32_t>(display, display + 4), (std::vector<int32_t>{0, 0, 63, 47}));
    }
    write(dir + "/whole.zs", scene + "sett outputTo, \"whole.bmp\";\nrender;\n");
    write(dir + "/wb.zs", scene + "view window, (8, 4), (40, 30);\nsett outputTo, \"w.bmp\";\nrender;\n");
    ASSERT_EQ(run("whole.zs").status, 0);
    const testutil::RunResult r = run("wb.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    expectCrop(dir + "/whole.bmp", dir + "/w.bmp", 8, 4, 32, 26);
}

// A finished frame is not rendered again; a missing one is, and so is a
// file that is not a whole picture (empty, cut short, not a picture).
TEST_F(FarmContract, SkipExistingRendersOnlyWhatIsMissing)
{
    const std::string first = sub("first");
    ASSERT_EQ(run("--frame 1 '" + anim + "'", first).status, 0);
    const std::string whole = readAll(first + "/anim00001.png");
    ASSERT_GT(whole.size(), 100u);
    const struct Case {
        const char* what;
        std::string bytes;
        const char* says;   // null: skipped
    } cases[] = {
        {"a whole picture", whole, nullptr},
        {"an empty file", "", "is not a whole picture (it is empty (0 bytes)): rendered again\n"},
        {"a picture cut short", whole.substr(0, whole.size() / 2), "is not a whole picture (it is cut short)"},
        {"not a picture", "kept", "is not a whole picture (not a picture file zorv writes)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = sub("skip" + std::to_string(n++));
        std::ofstream(out + "/anim00001.png", std::ios::binary) << c.bytes;
        const testutil::RunResult r = run("--frames 1-2 --skip-existing '" + anim + "'", out);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(exists(out + "/anim00002.png"));
        if (!c.says) {
            EXPECT_NE(r.out.find("*** Frame 1 skipped: 'anim00001.png' exists\n"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("*** Frame 1 start"), std::string::npos) << r.out;
        } else {
            EXPECT_NE(r.out.find(std::string("**! Frame 1: 'anim00001.png' ") + c.says), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("*** Frame 1 done\n"), std::string::npos) << r.out;
            EXPECT_TRUE(readAll(out + "/anim00001.png") == whole);
        }
    }
}

// --list-existing says of each asked frame what --skip-existing would do
// with its file, and renders nothing: a render manager plans by it.
TEST_F(FarmContract, ListExistingGivesTheSkipExistingVerdict)
{
    const std::string first = sub("first");
    ASSERT_EQ(run("--frame 1 '" + anim + "'", first).status, 0);
    const std::string whole = readAll(first + "/anim00001.png");
    const std::string out = sub("list");
    std::ofstream(out + "/f_0001.png", std::ios::binary) << whole;
    std::ofstream(out + "/f_0002.png", std::ios::binary) << "";
    std::ofstream(out + "/f_0003.png", std::ios::binary) << whole.substr(0, whole.size() / 2);
    testutil::RunResult r = run("--list-existing --output 'f_####.png' --frames 1-4", out);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "*** Frame 1 whole: 'f_0001.png'\n"
                     "*** Frame 2 not whole: 'f_0002.png' (it is empty (0 bytes))\n"
                     "*** Frame 3 not whole: 'f_0003.png' (it is cut short)\n"
                     "*** Frame 4 not whole: 'f_0004.png' (No such file or directory)\n");
    r = run("--list-existing --output f_0001.png", out);
    EXPECT_EQ(r.out, "*** Output whole: 'f_0001.png'\n");
    EXPECT_EQ(run("--list-existing --frames 1", out).status, 2);
    EXPECT_EQ(run("--list-existing --output 'f_####.png' --frames 1-2000000", out).status, 2);
}

// A little-endian grey TIFF of 1 x 2 pixels whose directory comes before its
// two one-byte strips (libtiff writes the directory last, so a file cut
// short there loses the directory; this one loses a strip).
std::string tiffDirectoryFirst()
{
    std::string t("II*\0\x08\0\0\0", 8);
    auto u16 = [&t](uint32_t v) { t += char(v & 0xFF), t += char(v >> 8 & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    const uint32_t entries[][4] = {   // tag, count, two short values (type SHORT)
        {256, 1, 1, 0}, {257, 1, 2, 0}, {258, 1, 8, 0}, {259, 1, 1, 0}, {262, 1, 1, 0},
        {273, 2, 122, 123}, {277, 1, 1, 0}, {278, 1, 1, 0}, {279, 2, 1, 1},
    };
    u16(9);
    for (const auto& e : entries) u16(e[0]), u16(3), u32(e[1]), u16(e[2]), u16(e[3]);
    u32(0);
    t += "\x40\xC0";   // the two strips
    return t;
}

// The whole-file test (--skip-existing's, and --whole's for a render
// manager) knows where each format the build writes ends: every file zorv
// writes is whole, and the same file cut in half, short of its last byte or
// empty is not; a TIFF whose strip is missing is not either, nor an HDR of
// its header alone.
TEST_F(FarmContract, TheWholeFileTestKnowsWhereEachFormatEnds)
{
    std::vector<std::string> exts = {"png", "jpg", "bmp", "tga", "tif", "hdr"};
    if (buildWritesExr()) exts.push_back("exr");
    std::string scene = "sett renderInfo, '';\n"
                        "texture t, color, (0.6, 0.5, 0.4); surface s, shaded, t; blend b, default;\n"
                        "objectAdd sphere, (0, 0, 0), 1, s, b; lightAdd ambient, (1, 1, 1);\n"
                        "camera perspective, (64, -48), 60, (0, 0, -4)@<>;\n";
    for (const std::string& e : exts) scene += "sett outputTo, \"w." + e + "\"; render;\n";
    write(dir + "/w.zs", scene);
    ASSERT_EQ(run("w.zs").status, 0);
    std::vector<std::string> whole, cut;
    for (const std::string& e : exts) {
        const std::string bytes = readAll(dir + "/w." + e);
        ASSERT_GT(bytes.size(), 100u) << e;
        whole.push_back("w." + e);
        const std::pair<const char*, size_t> cuts[] = {{"half", bytes.size() / 2}, {"less1", bytes.size() - 1}};
        for (const auto& c : cuts) {
            const std::string name = "w." + e + "." + c.first;
            std::ofstream(dir + "/" + name, std::ios::binary) << bytes.substr(0, c.second);
            cut.push_back(name);
        }
    }
    const std::string tiff = tiffDirectoryFirst();
    std::ofstream(dir + "/first.tif", std::ios::binary) << tiff;
    whole.push_back("first.tif");
    std::ofstream(dir + "/first.tif.less1", std::ios::binary) << tiff.substr(0, tiff.size() - 1);
    cut.push_back("first.tif.less1");
    const std::string hdr = readAll(dir + "/w.hdr");
    std::ofstream(dir + "/header.hdr", std::ios::binary) << hdr.substr(0, hdr.find("+X 64\n") + 6);
    cut.push_back("header.hdr");
    std::ofstream(dir + "/empty.exr", std::ios::binary) << "";
    cut.push_back("empty.exr");

    std::string args = "--whole";
    for (const std::string& n : whole) args += " " + n;
    testutil::RunResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string& n : whole) EXPECT_NE(r.out.find("*** Whole: '" + n + "'\n"), std::string::npos) << r.out;
    for (const std::string& n : cut) args += " " + n;
    r = run(args);
    EXPECT_EQ(r.status, 1) << r.out;
    for (const std::string& n : whole) EXPECT_NE(r.out.find("*** Whole: '" + n + "'\n"), std::string::npos) << r.out;
    for (const std::string& n : cut) EXPECT_NE(r.out.find("**! Not whole: '" + n + "' ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("**! Not whole: 'empty.exr' (it is empty (0 bytes))\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("**! Not whole: 'first.tif.less1' (it is cut short: strip 2 of 2 is missing)\n"),
              std::string::npos) << r.out;
    // No file, or a script before it: usage.
    EXPECT_EQ(run("--whole").status, 2);
    EXPECT_EQ(run("w.zs --whole w.png").status, 2);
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
// under way stopped; no temporary file of a save is left behind. The last
// line names the signal, once, whether the frame ran as the loop's
// statement or inside its block (no "Nested error" for the block).
TEST_F(FarmContract, SignalsEndTheRunWithTheirStatus)
{
    const std::string bin = testutil::binDir();
    const struct {
        int signal, status;
        const char* line;
    } cases[] = {{SIGINT, 130, "!!! Script parsing interrupted by user.\n"},
                 {SIGTERM, 143, "!!! Script parsing ended by SIGTERM (signal 15).\n"},
                 {SIGHUP, 129, "!!! Script parsing ended by SIGHUP (signal 1).\n"},
                 {SIGQUIT, 131, "!!! Script parsing ended by SIGQUIT (signal 3).\n"}};
    for (const char* loop : {"while (1) anim renderFrame, 1;\n", "while (1) { anim renderFrame, 1; }\n"}) {
        std::string text = readAll(anim);
        text.replace(text.find("for (var f"), std::string::npos, loop);
        write(dir + "/loop.zs", text);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(loop) + std::to_string(c.signal));
            std::string out;
            int status = 0;
            // The loop renders until a break: the signal comes while it runs.
            ASSERT_TRUE(testutil::interruptLauncherAfter(bin + ZORV_LAUNCHER_NAME, bin, dir + "/loop.zs",
                                                         "*** Frame 1 start\n", out, status, c.signal))
                << out;
            ASSERT_TRUE(WIFEXITED(status)) << out;
            EXPECT_EQ(WEXITSTATUS(status), c.status) << out;
            const size_t at = out.find(c.line);
            EXPECT_NE(at, std::string::npos) << out;
            EXPECT_EQ(out.find(c.line, at + 1), std::string::npos) << out;
            EXPECT_EQ(out.find("Nested error"), std::string::npos) << out;
            EXPECT_EQ(out.find("!!! Ended by"), std::string::npos) << out;
            EXPECT_EQ(out.find("!!! Interrupted by"), std::string::npos) << out;
            if (c.signal != SIGINT) { EXPECT_EQ(out.find("nterrupted by user"), std::string::npos) << out; }
            for (const std::string& name : filesIn(dir))
                EXPECT_TRUE(name == "loop.zs" || name == "anim00001.png") << name;
        }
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

// The farm's GI pass: --gi-only writes each asked frame's GI file and no
// picture, reading no other frame's file, and the file is the one the whole
// animation's render leaves. A window whose files hold only the frame's own
// records (a first weight alone) gives it for each frame alone; one that
// blends earlier frames into the file (second weights, photon maps) gives it
// for the frames in order in one process. Both with the cache filled while
// the picture renders (the default) and by the prerender alone
// (gradientsFlags 5), where --gi-only renders no picture pass.
TEST_F(FarmContract, GiOnlyWritesTheFilesTheWholeRenderWrites)
{
    const std::string chained = "fg timeGradients, 0.5, {(1, 0.25, 9)};\npm timePrecached, 2, {(0, 3, 0)};\n";
    const std::string own = "fg timeGradients, 0.5, {(1, 0, 9)};\n";
    const struct Case {
        const char* what;
        std::string window, flags;
        bool alone;   // each frame in a process of its own
    } cases[] = {
        {"own records, picture fills", own, "", true},
        {"own records, prerender fills", own, "fg prerender, 0.25, 1, 0.05;\nfg gradientsFlags, 5;\n", true},
        {"blended, in order", chained, "", false},
    };
    const char* gi[] = {"f.fgi", "f00001.fgi", "f00002.fgi", "f00003.fgi"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kGiAnimation;
        const size_t at = text.find("fg timeGradients");
        text.replace(at, text.find("sett outputTo") - at, c.window + c.flags);
        text.replace(text.find("f < 6"), 5, "f < 4");
        const std::string base = sub("case" + std::to_string(n++));
        write(base + "/gi.zs", text);
        const std::string whole = base + "/whole";
        mkdir(whole.c_str(), 0777);
        testutil::RunResult r = run("--threads 1 ../gi.zs", whole);
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> runs;   // folders, each with the files of its run
        if (c.alone) {
            for (int f = 0; f < 4; ++f) {
                const std::string one = base + "/one" + std::to_string(f);
                mkdir(one.c_str(), 0777);
                r = run("--threads 1 --gi-only --frame " + std::to_string(f) + " ../gi.zs", one);
                ASSERT_EQ(r.status, 0) << r.out;
                EXPECT_EQ(r.out.find("Failed to load frame"), std::string::npos) << r.out;   // no file read
                EXPECT_EQ(r.out.find("Loading frame"), std::string::npos) << r.out;
                EXPECT_EQ(filesIn(one), (std::set<std::string>{gi[f]})) << r.out;
                runs.push_back(one);
            }
        } else {
            const std::string all = base + "/all";
            mkdir(all.c_str(), 0777);
            r = run("--threads 1 --gi-only --frames 0-3 ../gi.zs", all);
            ASSERT_EQ(r.status, 0) << r.out;
            EXPECT_EQ(filesIn(all), (std::set<std::string>{gi[0], gi[1], gi[2], gi[3]})) << r.out;
            runs.assign(4, all);
        }
        EXPECT_NE(r.out.find("*** Frame 3 done\n"), std::string::npos) << r.out;
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(gi[f]);
            const std::string expected = readAll(whole + "/" + gi[f]);
            ASSERT_FALSE(expected.empty());
            EXPECT_TRUE(readAll(runs[size_t(f)] + "/" + gi[f]) == expected);
        }
    }
    // A frame GI file that cannot be written (a folder holds its name) is a failed save.
    const std::string blocked = sub("blocked");
    mkdir((blocked + "/f.fgi").c_str(), 0777);
    const testutil::RunResult r = run("--threads 1 --gi-only --frame 0 ../case0/gi.zs", blocked);
    EXPECT_EQ(r.status, 4) << r.out;
    EXPECT_NE(r.out.find("**! Cannot write frame GI file 'f.fgi'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("!!! Frame 0 failed\n"), std::string::npos) << r.out;
}

// A still in tiles: its GI computed once into a cache file (--gi-cache
// FILE --gi-only, no picture), each tile rendered with the file loaded and
// only read; the tiles hold exactly the pixels of the whole render. A
// missing cache file is a missing input.
TEST_F(FarmContract, TilesWithTheGiCacheFileAddUpToTheWholeRender)
{
    write(dir + "/still.zs",
          "sett renderInfo, '';\nmeshesOptions diffuseModel, 41100;\nfg rays, 24;\n"
          "fg prerender, 0.25, 1, 0.05;\nfg gradientsFlags, 5;\n" +
              testutil::cornellWalls(false) +
              "lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);\n"
          "camera perspective, (32, -24), 40, (0, 1, -3)@<>;\n"
          "sett outputTo, \"still.bmp\";\nrender;\n");
    testutil::RunResult r = run("--threads 1 --output whole.bmp still.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    r = run("--threads 1 --gi-cache c.gic --gi-only still.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Wrote c.gic\n"), std::string::npos) << r.out;
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"still.zs", "whole.bmp", "c.gic"}));
    int32_t w = 0, h = 0;
    const std::vector<std::string> whole = bmpRows(readAll(dir + "/whole.bmp"), w, h);
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 24);
    const int32_t tiles[][4] = {{0, 0, 20, 10}, {20, 0, 32, 10}, {0, 10, 20, 24}, {20, 10, 32, 24}};
    for (const auto& t : tiles) {
        const std::string region = std::to_string(t[0]) + "," + std::to_string(t[1]) + "," +
                                   std::to_string(t[2]) + "," + std::to_string(t[3]);
        SCOPED_TRACE(region);
        r = run("--threads 1 --gi-cache c.gic --region " + region + " --output tile.bmp still.zs");
        ASSERT_EQ(r.status, 0) << r.out;
        int32_t tw = 0, th = 0;
        const std::vector<std::string> rows = bmpRows(readAll(dir + "/tile.bmp"), tw, th);
        ASSERT_EQ(tw, t[2] - t[0]);
        ASSERT_EQ(th, t[3] - t[1]);
        for (int32_t y = 0; y < th; ++y)
            EXPECT_TRUE(rows[size_t(y)] == whole[size_t(t[1] + y)].substr(size_t(t[0]) * 3, size_t(tw) * 3)) << y;
    }
    r = run("--threads 1 --gi-cache nothere.gic --region 0,0,8,8 --output t2.bmp still.zs");
    EXPECT_EQ(r.status, 5) << r.out;
    EXPECT_NE(r.out.find("!!! GI cache file 'nothere.gic': No such file or directory\n"), std::string::npos) << r.out;
    EXPECT_FALSE(exists(dir + "/t2.bmp"));
}

// A region that reaches past the picture's edge is clipped to it, and the
// run says so; the pixels are the whole render's.
TEST_F(FarmContract, ARegionReachingPastThePictureIsClipped)
{
    testutil::RunResult r = run("--frame 1 --output whole_#.bmp '" + anim + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    r = run("--frame 1 --region 300,200,400,300 --output part_#.bmp '" + anim + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("**! --region 300,200,400,300 reaches outside the 320 x 240 picture: clipped to "
                         "300,200,320,240\n"),
              std::string::npos)
        << r.out;
    expectCrop(dir + "/whole_1.bmp", dir + "/part_1.bmp", 300, 200, 20, 40);
}

// An output name without '#' over several frames takes each frame's number
// before its extension (four digits at least), never one file for all; one
// asked frame keeps the name as given. Without a frame list, the first frame
// the script renders keeps it and the later ones are numbered, with a line
// that says so.
TEST_F(FarmContract, AFixedOutputNameOverSeveralFramesTakesTheFrameNumbers)
{
    const struct Case {
        const char* options;
        std::set<std::string> files;
        const char* says;
    } cases[] = {
        {"--frames 1-2 --output o/fixed.png", {"fixed0001.png", "fixed0002.png"}, nullptr},
        {"--frames 2,2 --output o/fixed.png", {"fixed.png"}, nullptr},
        {"--frames 0-4x2 --output o/fixed", {}, "the name has no extension"},
        {"--output o/fixed.bmp", {"fixed.bmp", "fixed0001.bmp", "fixed0002.bmp", "fixed0003.bmp", "fixed0004.bmp"},
         "**! --output 'o/fixed.bmp' has no '#' and the script renders more than one frame: frames after frame 0 "
         "take their number ('o/fixed0001.bmp')\n"},
        // C's printf spelling of the frame number, as other renderers take it.
        {"--frames 1-2 --output 'o/g_%04d.png'", {"g_0001.png", "g_0002.png"},
         "**! Output name 'o/g_%04d.png': %d is the frame number, written as printf writes it: o/g_####.png\n"},
        {"--frames 3-4 --output 'o/g%d.png'", {"g3.png", "g4.png"}, "written as printf writes it: o/g#.png\n"},
        {"--frames 1-2 --output 'o/g_%4d.png'", {},
         "!!! Bad --output 'o/g_%4d.png': '%4d' pads the frame number with spaces; use %04d or a run of '#'"},
        {"--frames 1-2 --output 'o/g_%s.png'", {}, "!!! Bad --output 'o/g_%s.png': '%' is not %d or %0Nd"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string out = sub("fixed" + std::to_string(n++));
        const testutil::RunResult r = run(std::string(c.options) + " '" + anim + "'", out);
        EXPECT_EQ(r.status, c.files.empty() ? 2 : 0) << r.out;
        EXPECT_EQ(filesIn(out + "/o"), c.files) << r.out;
        if (c.says) { EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out; }
    }
}

// A name is written in the format its extension asks for (the long
// spellings too), or refused before anything renders, with the formats the
// build writes: by --output and by the script's "sett outputTo". A name
// without an extension stays the script's BMP.
TEST_F(FarmContract, AnOutputNameIsWrittenInItsFormatOrRefused)
{
    const struct Case {
        const char* options;
        const char* file;   // null: refused
        const char* magic;
    } cases[] = {
        {"--output o/f.jpeg", "o/f.jpeg", "\xff\xd8\xff"},
        {"--output o/f.tiff", "o/f.tiff", "II*"},
        {"--output o/f.TGA", "o/f.TGA", "\x00\x00\x02"},
        {"--output o/f.xyz", nullptr, nullptr},
        {"--output o/f.gif", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const testutil::RunResult r = run(std::string("--frame 1 ") + c.options + " '" + anim + "'");
        if (!c.file) {
            EXPECT_EQ(r.status, 2) << r.out;
            EXPECT_NE(r.out.find("files; the extension picks the format: .bmp, .hdr, .png, .jpg, .tif, .tga"),
                      std::string::npos) << r.out;
            continue;
        }
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(readAll(dir + "/" + c.file).compare(0, 3, std::string(c.magic, 3)), 0) << r.out;
    }
    EXPECT_EQ(filesIn(dir + "/o"), (std::set<std::string>{"f.jpeg", "f.tiff", "f.TGA"}));
    // The script's name: refused at the statement, before the render.
    const std::string scene = "sett renderInfo, '';\ncamera perspective, (16, -12), 30, (0, 0, -5)@<>;\n";
    write(dir + "/gif.zs", scene + "sett outputTo, \"x.gif\";\necho 'not reached';\nrender;\n");
    testutil::RunResult r = run("gif.zs");
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("!!! Output name 'x.gif': no image writer for '.gif' files; the extension picks the format: "
                         ".bmp, .hdr, .png, .jpg, .tif, .tga"),
              std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
    EXPECT_FALSE(exists(dir + "/x.gif"));
    // A format keyword after the name is the script's own choice.
    write(dir + "/plain.zs", scene + "sett outputTo, \"plain\";\nrender;\nsett outputTo, \"k.gif\", png;\nrender;\n");
    r = run("plain.zs");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(readAll(dir + "/plain").compare(0, 2, "BM"), 0);
    EXPECT_EQ(readAll(dir + "/k.gif").compare(0, 4, "\x89PNG"), 0);
}

// A save killed before it renamed its temporary file over the target
// (SIGKILL, a crash) leaves ".NAME.PID.N.part"; the next save of that target
// removes those whose process is gone, and keeps a live process's, a locked
// one (a writer on another host of a shared folder) and other targets'.
TEST_F(FarmContract, ASaveRemovesWhatKilledSavesOfItsTargetLeft)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string dead = std::to_string(child), live = std::to_string(getpid());
    const std::vector<std::string> gone = {".anim00001.png." + dead + ".0.part", ".anim00001.png." + dead + ".17.part"};
    const std::vector<std::string> kept = {".anim00001.png." + live + ".3.part", ".anim00002.png." + dead + ".0.part",
                                           ".anim00001.png." + dead + ".x.part", ".anim00001.png." + dead + ".0.part.bak"};
    for (const std::string& name : gone) write(dir + "/" + name, "half a picture");
    for (const std::string& name : kept) write(dir + "/" + name, "half a picture");
    // A temporary file its writer holds locked stays even when the number is
    // of no process here.
    const std::string locked = dir + "/.anim00001.png." + dead + ".9.part";
    write(locked, "being written elsewhere");
    const int fd = open(locked.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    const testutil::RunResult r = run("--frame 1 '" + anim + "'");
    close(fd);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(exists(dir + "/anim00001.png"));
    for (const std::string& name : gone) EXPECT_FALSE(exists(dir + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(exists(dir + "/" + name)) << name;
    EXPECT_TRUE(exists(locked));
}

}  // namespace
