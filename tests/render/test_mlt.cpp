// Metropolis light transport (render mode 2): the mutation tables, the
// deletion-position weights, and whole renders through the console launcher
// against analytic answers: an emitting square of known coverage, the
// statistics lines, the mutation targets and the refusals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "image/bitmap.h"
#include "image/bitmap_templates.h"
#include "render/mlt.h"
#include "render/renderview.h"
#include "tests/testutil.h"
#include "tests/render/launcherscript.h"
#include "tests/render/renderscenetest.h"

extern char** environ;

namespace {

TEST(MltTables, DeletionLengthsHalveAfterTheFirstTwo)
{
    DiscreteTable t;
    buildDeletionTable(t, 10);
    ASSERT_EQ(t.entries.size(), 11u);
    EXPECT_NEAR(t.entries.back().cumulative, 1.0f, 1e-6f);
    double raw[11], sum = 0;
    for (int i = 0; i <= 10; ++i) sum += raw[i] = i == 0 ? 0.25 : std::ldexp(1.0, -i);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(t.entries[size_t(i)].value, i);
        EXPECT_NEAR(t.entries[size_t(i)].weight, raw[i] / sum, 1e-7) << i;
    }
    // 0.25, 0.5, 0.25: the first three in that proportion.
    EXPECT_FLOAT_EQ(t.entries[1].weight, 2 * t.entries[0].weight);
    EXPECT_FLOAT_EQ(t.entries[2].weight, t.entries[0].weight);
}

TEST(MltTables, LengthChangesSpanTwiceTheLengthLessThree)
{
    for (int32_t L : {2, 3, 5, 10, 20}) {
        DiscreteTable t;
        buildLengthChangeTable(t, L);
        ASSERT_EQ(t.entries.size(), size_t(2 * L - 3)) << L;
        const int32_t c = L - 2;
        EXPECT_EQ(t.entries.front().value, -c);
        EXPECT_EQ(t.entries.back().value, c);
        EXPECT_NEAR(t.entries.back().cumulative, 1.0f, 1e-6f);
        // Symmetric, the middle twice the first neighbours, flat from four on.
        for (int32_t m = 1; m <= c; ++m)
            EXPECT_FLOAT_EQ(t.entries[size_t(c + m)].weight, t.entries[size_t(c - m)].weight);
        if (c >= 1) {
            EXPECT_FLOAT_EQ(t.entries[size_t(c)].weight, 2 * t.entries[size_t(c + 1)].weight);
        }
        if (c >= 5) {
            EXPECT_FLOAT_EQ(t.entries[size_t(c + 4)].weight, t.entries[size_t(c + 5)].weight);
        }
    }
    // Length 2 leaves the one entry "no change"; below 2 there is nothing.
    DiscreteTable two, one;
    buildLengthChangeTable(two, 2);
    ASSERT_EQ(two.entries.size(), 1u);
    EXPECT_EQ(two.entries[0].value, 0);
    buildLengthChangeTable(one, 1);
    EXPECT_TRUE(one.entries.empty());
}

TEST(MltTables, LookupsFindTheFirstEntryNotBelowTheKey)
{
    DiscreteTable t;
    for (int32_t i = 0; i < 4; ++i) t.add(i, 1.0f);
    t.normalise();
    const struct {
        float key;
        size_t index;
    } cases[] = {{0.0f, 0}, {0.25f, 0}, {0.2500001f, 1}, {0.5f, 1}, {0.74f, 2}, {0.99f, 3}, {1.0f, 3}, {2.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(t.lowerBound(c.key), c.index) << c.key;
}

// A path of n vertices with the given colours and geometry terms.
std::vector<p_ver> fixturePath(const std::vector<float>& strength, const std::vector<float>& geometry)
{
    std::vector<p_ver> path(strength.size());
    for (size_t i = 0; i < path.size(); ++i) {
        path[i] = p_ver{};
        path[i].colour = Vec3f{strength[i], strength[i], strength[i]};
        path[i].geometry = i < geometry.size() ? geometry[i] : 0.0f;
    }
    return path;
}

TEST(MltTables, DeletionPositionsFavourWeakVerticesAndShortEdges)
{
    // Strengths above 1 are capped: only the weak third vertex and the
    // geometry terms set the weights.
    const std::vector<p_ver> path = fixturePath({2, 2, 0.5f, 2}, {1, 4, 0.5f});
    DiscreteTable t;
    mlt_engine::fillDeletionPositions(t, path.data(), 4, 1);
    ASSERT_EQ(t.entries.size(), 4u);  // n - kd + 1
    // Run of one vertex and the vertex after it: 1/(capped strengths) over
    // the run vertex's geometry term.
    const float expected[4] = {1.0f / 1.0f, 2.0f / 4.0f, 2.0f / 0.5f, 1.0f};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t.entries[i].weight, expected[i]) << i;
    EXPECT_FLOAT_EQ(t.total, 1.0f + 0.5f + 4.0f + 1.0f);
    mlt_engine::fillDeletionPositions(t, path.data(), 4, 0);
    EXPECT_EQ(t.entries.size(), 3u);  // n - 1 insertion places
    mlt_engine::fillDeletionPositions(t, path.data(), 4, 4);
    EXPECT_EQ(t.entries.size(), 1u);
}

// ---------------------------------------------------------------- renders

class Mlt : public LauncherScriptTest {
protected:
    // A 2 x 2 square of the colour seen square-on from 4 units with focal
    // 256: exactly the 128 x 128 pixels in the middle of a 256 x 256 image.
    static std::string emitterScene(const std::string& settings, const std::string& colour = "(1, 0.5, 0.25)")
    {
        return "texture tex, color, " + colour + ";\n"
               "surface l, light, tex;\n"
               "blend solid, default;\n"
               "objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), l, solid;\n"
               "camera perspective, (256, 256), 256, (0, 0, -4)@<>;\n"
               "sett renderInfo, \"\";\n" +
               settings;
    }
    // Runs the launcher on the script and breaks it off (SIGINT) once a line
    // holds `marker`; false when it could not run or never printed it.
    static bool interruptAfter(const std::string& script, const std::string& marker, std::string& text, int& status)
    {
        const char* bin = std::getenv("ZORV_BIN_DIR");
        if (!bin) return false;
        const std::string program = std::string(bin) + "/" ZORV_LAUNCHER_NAME, lib = std::string(bin) + "/";
        return testutil::interruptLauncherAfter(program, lib, script, marker, text, status);
    }
    static double number(const std::string& out, const std::string& after)
    {
        const size_t at = out.find(after);
        return at == std::string::npos ? NAN : std::atof(out.c_str() + at + after.size());
    }
};

TEST_F(Mlt, EmitterCoverageGivesTheMeanAndTheBrightnessLine)
{
    // The brightness estimate sets the mean: enough initial samples for 1 %.
    // The picture is read back from a PNG of 16-bit channels, which both
    // engine widths write (the 32-bit engine has no EXR writer); its channels
    // end at 1, so the emitter is dim enough that no pixel of the chains
    // (up to about five times the mean) reaches 1.
    const double colour[3] = {0.125, 0.0625, 0.03125};
    const LaunchResult r = script(emitterScene("sett recurse, 3;\n"
                                               "sett renderMode, mlt, 400000, 20;\n"
                                               "sett outputTo, \"e.png\", png, 2;\nrender;\n",
                                               "(0.125, 0.0625, 0.03125)"));
    ASSERT_EQ(r.status, 0) << r.out;
    // Statistics: no light to trace from, camera paths of one or two vertices.
    EXPECT_NE(r.out.find("*** Light  No paths\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Camera Paths:400000 AvgLen:1."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    len | Generating initial paths\n    ----+-------------------------------\n"),
              std::string::npos);
    // Only two-vertex paths exist: about a quarter of the samples store one.
    const size_t row = r.out.find("/400000 (");
    ASSERT_NE(row, std::string::npos) << r.out;
    const double stored = std::atof(r.out.c_str() + r.out.rfind("| ", row) + 2);
    EXPECT_GT(stored, 95000);
    EXPECT_LT(stored, 105000);
    EXPECT_NE(r.out.find("     3 | 0/400000 (0%)\n"), std::string::npos);
    EXPECT_NE(r.out.find("*** Final stats: "), std::string::npos);
    const double b = number(r.out, "*** Average brightness = ");
    const std::unique_ptr<Bitmap> img = image("e.png");
    ASSERT_NE(img, nullptr) << r.out;
    int32_t w = 0, h = 0;
    img->getSize(w, h);
    ASSERT_EQ(w, 256);
    ASSERT_EQ(h, 256);
    double sum[3] = {0, 0, 0};
    float brightest = 0;
    int outside = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb p = img->getPixelRGB(x, y);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
            brightest = std::max(brightest, p.r);
            const bool in = x >= 64 && x < 192 && y >= 64 && y < 192;
            if (!in && (p.r != 0 || p.g != 0 || p.b != 0)) ++outside;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_LT(brightest, 1.0f) << "clipped: the means below would be too low";
    const double n = double(w) * double(h);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sum[k] / n, 0.25 * colour[k], 0.01 * 0.25 * colour[k]) << k;
    const double luminance = (sum[0] + sum[1] + sum[2]) / (3 * n);
    EXPECT_NEAR(luminance, b, 1e-3 * b);
}

// The scene's ray tone mapper maps the Metropolis picture as it maps the
// ray-traced one: an emitter square through a gamma of 2.2 comes out at
// the ray tracer's mapped level, not at its unmapped one.
TEST_F(Mlt, TheRayToneMapperMapsThePicture)
{
    const std::string camera = "camera perspective, (32, 32), 32, (0, 0, -4)@<>;\n";
    const std::string gamma = "shaderNode display, toneMap, gamma, 2.2;\nsett toneMapping, ray, display;\n";
    const struct {
        const char* name;
        std::string settings;
    } runs[] = {
        {"mlt", "sett recurse, 3;\nsett renderMode, mlt, 20000, 40;\n"},
        {"mlt mapped", gamma + "sett recurse, 3;\nsett renderMode, mlt, 20000, 40;\n"},
        {"ray traced mapped", gamma},
    };
    double square[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const LaunchResult r =
            script(emitterScene(camera + runs[i].settings + "sett outputTo, \"m.hdr\";\nrender;\n", "(0.25, 0.25, 0.25)"));
        ASSERT_EQ(r.status, 0) << runs[i].name << "\n" << r.out;
        const std::unique_ptr<Bitmap> b = image("m.hdr");
        ASSERT_NE(b, nullptr) << r.out;
        // The square covers the middle 16 x 16 pixels; its inner 12 x 12.
        square[i] = regionMean(*b, 10, 10, 12, 12);
        std::printf("%s: square %.4f\n", runs[i].name, square[i]);
    }
    EXPECT_NEAR(square[0], 0.25, 0.03);
    EXPECT_NEAR(square[2], std::pow(0.25, 1 / 2.2), 0.01);
    // The chains' pixels are noisy, and the gamma is concave: a little below.
    EXPECT_NEAR(square[1], square[2], 0.1 * square[2]);
}

TEST_F(Mlt, TargetsStopTheChains)
{
    // T > 0 counts all mutations per pixel, T < 0 the accepted ones. A small
    // image has few mutations to give: 32 x 32 at T = 1 is 1,024 proposals,
    // which the workers share without passing, whatever their number. An
    // accepted target may be passed by the proposals the other workers have
    // in hand when it is reached, one each at most.
    const double pixels = 32.0 * 32.0;
    for (int threads : {1, 4})
        for (int T : {1, 3, -1}) {
            const LaunchResult r = script(
                "threads " + std::to_string(threads) + ";\n" +
                emitterScene("camera perspective, (32, 32), 32, (0, 0, -4)@<>;\nsett recurse, 3;\n"
                             "sett renderMode, mlt, 400, " +
                             std::to_string(T) + ";\nsett outputTo, \"t.png\";\nrender;\n"));
            ASSERT_EQ(r.status, 0) << r.out;
            const double accepted = number(r.out, "*** Final stats: ");
            const size_t slash = r.out.find('/', r.out.find("*** Final stats: "));
            const double all = std::atof(r.out.c_str() + slash + 1);
            if (T > 0) {
                EXPECT_DOUBLE_EQ(all, T) << threads << " threads\n" << r.out;
            } else {
                EXPECT_GE(accepted, -T) << r.out;
                EXPECT_LE(accepted, -T + (threads - 1) / pixels) << threads << " threads\n" << r.out;
            }
            EXPECT_NE(image("t.png"), nullptr);
        }
}

TEST_F(Mlt, RefusalsAndEmptyScenes)
{
    // Paths need two vertices: a shorter maximum fails the frame.
    LaunchResult r = script(emitterScene("sett recurse, 1;\nsett renderMode, mlt, 100, 1;\n"
                                         "sett outputTo, \"a.png\";\nrender;\n"));
    EXPECT_NE(r.out.find("**! Metropolis light transport needs a maximum path length of at least 2"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(image("a.png"), nullptr);
    // A frame that cannot be saved fails the statement, as a ray-traced one:
    // a missing folder before the render, a full device at the save.
    r = script(emitterScene("sett renderMode, mlt, 100, 1;\nsett outputTo, \"no/such/folder/c.png\";\nrender;\n"));
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("!!! Cannot save to 'no/such/folder/c.png'"), std::string::npos) << r.out;
    r = script(emitterScene("sett renderMode, mlt, 100, 1;\nsett outputTo, \"/dev/full\";\nrender;\n"));
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Failed to save rendered image '/dev/full'"), std::string::npos) << r.out;
    // Length 2 exactly: every proposal keeps its length.
    r = script(emitterScene("sett recurse, 2;\nsett renderMode, mlt, 200, 1;\nsett outputTo, \"b.png\";\nrender;\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Final stats: "), std::string::npos) << r.out;
    // Nothing emits: no initial path, a black image still saved.
    r = script("texture t, color, (0.5, 0.5, 0.5);\nsurface d, diffuse, t;\nblend solid, default;\n"
               "objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), d, solid;\n"
               "camera perspective, (32, 32), 32, (0, 0, -4)@<>;\nsett renderInfo, \"\";\n"
               "sett recurse, 4;\nsett renderMode, mlt, 100, 1;\nsett outputTo, \"c.png\";\nrender;\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Light  No paths\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("**! Image is completely black or\n    there is not enough initial samples\n"),
              std::string::npos)
        << r.out;
    const std::unique_ptr<Bitmap> c = image("c.png");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getPixelRGB(16, 16).r, 0.0f);
}

// The Cornell box of scenes/cornell.zs with matte walls at 64 x 64.
std::string cornellBox(int32_t model, const std::string& settings)
{
    return "meshesOptions diffuseModel, " + std::to_string(model) + ";\n" + testutil::cornellWalls(true) +
           "lightAdd fadePoint, (0, 1.5, -0.8), (3, 3, 3);\n"
           "objectAdd rectangle, (-0.7, 1.2, 0.05), (0.55, 0, 0), (0, 0, 0.55), whiteWall, solid;\n"
           "objectAdd rectangle, (-0.7, 0, 0.05), (0.55, 0, 0), (0, 1.2, 0), whiteWall, solid;\n"
           "objectAdd rectangle, (-0.7, 0, 0.6), (0, 1.2, 0), (0.55, 0, 0), whiteWall, solid;\n"
           "objectAdd rectangle, (-0.7, 0, 0.05), (0, 1.2, 0), (0, 0, 0.55), whiteWall, solid;\n"
           "objectAdd rectangle, (-0.15, 0, 0.05), (0, 0, 0.55), (0, 1.2, 0), whiteWall, solid;\n" +
           testutil::cornellShortBlock() + "camera perspective, (64, -64), 88, (0, 1, -3.5)@<>;\nsett renderInfo, \"\";\n" +
           settings;
}

// Mean luminance of the cells of an n x n grid over the image.
std::vector<double> cellMeans(Bitmap& b, int32_t n)
{
    int32_t w = 0, h = 0;
    b.getSize(w, h);
    std::vector<double> out(size_t(n * n + 1), 0.0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb p = b.getPixelRGB(x, y);
            const double l = (double(p.r) + p.g + p.b) / 3.0;
            out[size_t((y * n / h) * n + x * n / w)] += l;
            out.back() += l;
        }
    for (size_t i = 0; i + 1 < out.size(); ++i) out[i] /= double(w) * h / (n * n);
    out.back() /= double(w) * h;
    return out;
}

// Direct light only (paths of three vertices): the chains on one and on
// eight threads agree, and both agree with the ray tracer's direct light.
// The initial paths, and the brightness they give the picture, are the same
// on any number of threads (they were drawn from each thread's stream, and
// the brightness of one thread and of eight differed by 1.7 %, a scale on
// the whole picture).
TEST_F(Mlt, DirectLightAgreesWithTheRayTracerOnOneAndEightThreads)
{
    std::vector<std::vector<double>> cells;
    std::vector<std::string> brightness;
    for (int threads : {1, 8}) {
        const LaunchResult r = script("threads " + std::to_string(threads) + ";\n" +
                                      cornellBox(0, "sett recurse, 3;\nsett renderMode, mlt, 4000, 400;\n"
                                                    "sett outputTo, \"m.exr\";\nrender;\n"));
        ASSERT_EQ(r.status, 0) << r.out;
        const size_t at = r.out.find("*** Average brightness = ");
        ASSERT_NE(at, std::string::npos) << r.out;
        brightness.push_back(r.out.substr(at, r.out.find('\n', at) - at));
        const std::unique_ptr<Bitmap> b = image("m.exr");
        ASSERT_NE(b, nullptr) << r.out;
        cells.push_back(cellMeans(*b, 2));
    }
    const LaunchResult r = script(cornellBox(0, "sett imageSampler, rotUniform, 4;\nsett outputTo, \"r.exr\";\n"
                                                "render;\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::unique_ptr<Bitmap> ref = image("r.exr");
    ASSERT_NE(ref, nullptr) << r.out;
    const std::vector<double> expected = cellMeans(*ref, 2);
    EXPECT_EQ(brightness[0], brightness[1]);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(cells[0][i], cells[1][i], 0.03 * cells[1][i]) << "cell " << i;
        EXPECT_NEAR(cells[1][i], expected[i], 0.05 * expected[i]) << "cell " << i;
    }
}

// Surfaces that wrap or mix matte ones, on a square under a point light:
// the chains see the colour the ray tracer shades, channel by channel
// (direct light only), also where the weights follow the view.
TEST_F(Mlt, WrappedAndMixedSurfacesShadeAsInTheRayTracer)
{
    const struct {
        const char* name;
        const char* surface;  // defines "top" over the textures grey and tint
        bool away;
    } cases[] = {
        {"colour filter", "surface matte, diffuse, grey;\nsurface top, filter, matte, tint;\n", false},
        {"weighted mix", "surface matte, diffuse, grey;\nsurface tinted, diffuse, tint;\n"
                         "surface top, hybrid, {matte, tinted}, {0.25, 0.5};\n", false},
        // The square faces away from the camera and the light: only its back is lit.
        {"two-sided", "surface tinted, diffuse, tint;\nsurface top, dSide, tinted;\n", true},
        // Weights that follow the view: a Fresnel-weighted mix and filter.
        {"Fresnel mix", "surface matte, diffuse, grey;\nsurface tinted, diffuse, tint;\n"
                        "surface top, fHybrid, 1.5, {matte, tinted}, {4, 8};\n", false},
        {"Fresnel filter", "surface tinted, diffuse, tint;\nsurface top, fresnel, tinted, 0.2, 0.8, 2;\n", false},
        {"coat", "texture amount, color, (0.3, 0.3, 0.3);\nsurface matte, diffuse, grey;\n"
                 "surface tinted, diffuse, tint;\nsurface top, btHybrid, amount, tinted, matte;\n", false},
        {"colour mask", "surface matte, diffuse, grey;\nsurface tinted, diffuse, tint;\n"
                        "surface top, hybridRgb, matte, tinted, matte, tint;\n", false},
    };
    std::string square;
    auto scene = [&square](const std::string& surface, const std::string& settings) {
        return "texture grey, color, (0.8, 0.8, 0.8);\ntexture tint, color, (1, 0.5, 0.2);\n" + surface +
               "blend solid, default;\nobjectAdd rectangle, " + square + ", top, solid;\n"
               "lightAdd fadePoint, (0.3, 0.2, -1.5), (8, 8, 8);\n"
               "camera perspective, (32, 32), 32, (0, 0, -4)@<>;\nsett renderInfo, \"\";\n" +
               settings;
    };
    auto means = [](Bitmap& b) {
        int32_t w = 0, h = 0;
        b.getSize(w, h);
        std::vector<double> m(3, 0.0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const rgb p = b.getPixelRGB(x, y);
                m[0] += p.r, m[1] += p.g, m[2] += p.b;
            }
        for (double& c : m) c /= double(w) * h;
        return m;
    };
    for (const auto& c : cases) {
        square = c.away ? "(-1, -1, 0), (0, 2, 0), (2, 0, 0)" : "(-1, -1, 0), (2, 0, 0), (0, 2, 0)";
        LaunchResult r = script(scene(c.surface, "sett recurse, 3;\nsett renderMode, mlt, 40000, 400;\n"
                                                 "sett outputTo, \"m.exr\";\nrender;\n"));
        ASSERT_EQ(r.status, 0) << c.name << r.out;
        const std::unique_ptr<Bitmap> m = image("m.exr");
        ASSERT_NE(m, nullptr) << c.name << r.out;
        r = script(scene(c.surface, "sett imageSampler, rotUniform, 4;\nsett outputTo, \"r.exr\";\nrender;\n"));
        ASSERT_EQ(r.status, 0) << c.name << r.out;
        const std::unique_ptr<Bitmap> ref = image("r.exr");
        ASSERT_NE(ref, nullptr) << c.name << r.out;
        const std::vector<double> a = means(*m), b = means(*ref);
        ASSERT_GT(b[2], 0.0) << c.name;
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 0.05 * b[k]) << c.name << ", channel " << k;
    }
}

// All bounces: the box against brute-force final gathering.
TEST_F(Mlt, IndirectLightAgreesWithBruteForceGathering)
{
    LaunchResult r = script(cornellBox(0, "sett recurse, 20;\nsett renderMode, mlt, 20000, 400;\n"
                                          "sett outputTo, \"m.exr\";\nrender;\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::unique_ptr<Bitmap> m = image("m.exr");
    ASSERT_NE(m, nullptr) << r.out;
    r = script(cornellBox(40100, "fg rays, 1024;\nsett recurse, 20;\nsett imageSampler, rotUniform, 1;\n"
                                 "sett outputTo, \"r.exr\";\nrender;\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::unique_ptr<Bitmap> ref = image("r.exr");
    ASSERT_NE(ref, nullptr) << r.out;
    const std::vector<double> a = cellMeans(*m, 2), b = cellMeans(*ref, 2);
    for (size_t i = 0; i + 1 < b.size(); ++i) EXPECT_NEAR(a[i], b[i], 0.05 * b[i]) << "cell " << i;
    EXPECT_NEAR(a.back(), b.back(), 0.03 * b.back());
}

// The sample scene as it is: its walls are final-gathered GI surfaces
// (diffuse model 41100), which Metropolis takes as the matte surfaces their
// shading reduces to. The chains agree with brute-force gathering (40100)
// in every cell of an 8 x 8 grid that has light. The reference samples each
// pixel's area at random: a fixed pattern of sample points sits off the
// pixel centres and moves the box's edges across the cells of this small
// image.
TEST_F(Mlt, TheSampleCornellBoxAgreesWithBruteForceGathering)
{
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/scenes/cornell.zs");
    const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(scene.empty());
    auto edited = [&](const std::vector<std::pair<std::string, std::string>>& edits) {
        std::string text = scene;
        for (const auto& e : edits) {
            const size_t at = text.find(e.first);
            EXPECT_NE(at, std::string::npos) << e.first;
            if (at != std::string::npos) text.replace(at, e.first.size(), e.second);
        }
        return text;
    };
    const std::string camera = "camera perspective, (300, -300), 352,", small = "camera perspective, (64, -64), 75.09,";
    const std::string sampler = "sett imageSampler, rotUniform, 2;";
    LaunchResult r = script(edited({{camera, small},
                                    {sampler, "sett renderInfo, \"\";\nsett recurse, 20;\n"
                                              "sett renderMode, mlt, 80000, 8000;"},
                                    {"\"cornell.hdr\"", "\"m.exr\""}}));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Image is completely black"), std::string::npos) << r.out;
    const std::unique_ptr<Bitmap> m = image("m.exr");
    ASSERT_NE(m, nullptr) << r.out;
    r = script(edited({{camera, small},
                       {"meshesOptions diffuseModel, 41100;", "meshesOptions diffuseModel, 40100;"},
                       {sampler, "sett renderInfo, \"\";\nsett recurse, 20;\nsett imageSampler, totalRandom, 64;"},
                       {"\"cornell.hdr\"", "\"r.exr\""}}));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::unique_ptr<Bitmap> ref = image("r.exr");
    ASSERT_NE(ref, nullptr) << r.out;
    const std::vector<double> a = cellMeans(*m, 8), b = cellMeans(*ref, 8);
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] > 0.01) {
            EXPECT_NEAR(a[i], b[i], 0.05 * b[i]) << "cell " << i;
        }
    EXPECT_NEAR(a.back(), b.back(), 0.02 * b.back());
}

// With no target the chains run until the user breaks off; the frame is
// then normalised and saved all the same.
TEST_F(Mlt, ABreakEndsAnOpenEndedRenderAndSaves)
{
    const std::string path = dir + "/open.zs";
    std::ofstream(path) << emitterScene("sett recurse, 3;\nsett renderMode, mlt, 200;\n"
                                        "sett outputTo, \"" + dir + "/open.png\";\nrender;\n");
    std::string text;
    int status = 0;
    // The break is sent once the chains are about to run.
    ASSERT_TRUE(interruptAfter(path, "*** Mutating ", text, status)) << text;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(text.find("*** Final stats: "), std::string::npos) << text;
    // However few mutations ran, the frame holds the estimated brightness.
    const std::unique_ptr<Bitmap> img = image("open.png");
    ASSERT_NE(img, nullptr) << text;
    double sum = 0;
    for (int32_t y = 64; y < 192; ++y)
        for (int32_t x = 64; x < 192; ++x) sum += img->getPixelRGB(x, y).r;
    EXPECT_GT(sum, 0.0);
}

// A break while the initial paths are made ends the render there: with
// millions of samples that phase alone runs for many seconds. (The target
// of one mutation a pixel ends the render anyway should the break be missed.)
TEST_F(Mlt, ABreakEndsTheInitialPhase)
{
    const std::string path = dir + "/start.zs";
    std::ofstream(path) << emitterScene("camera perspective, (32, 32), 32, (0, 0, -4)@<>;\nsett recurse, 3;\n"
                                        "sett renderMode, mlt, 20000000, 1;\n"
                                        "sett outputTo, \"" + dir + "/start.png\";\nrender;\n");
    std::string text;
    int status = 0;
    ASSERT_TRUE(interruptAfter(path, "| Generating initial paths", text, status)) << text;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(text.find("**! Rendering interrupted."), std::string::npos) << text;
    EXPECT_EQ(text.find("*** Mutating "), std::string::npos) << text;
}

// The initial samples' memory: in a closed room every sub-path runs to the
// maximum length, so each sample caches two full sub-paths and nothing more
// (the initial paths themselves are not kept beyond the chains' starts).
// Measured as the launcher's peak resident memory at two sample counts.
TEST_F(Mlt, InitialSamplesCostTheirSubpathsAndNoMore)
{
#if defined(__SANITIZE_THREAD__)
    // The thread checker keeps shadow state for every block the render
    // touches, several times its size: the peak would measure that, not the
    // samples. The other trees measure the bound.
    GTEST_SKIP() << "memory per sample is not measurable under the thread checker";
#endif
    const int32_t length = 10;
    auto peakKb = [this, length](int count, int threads) -> long {
        const std::string path = dir + "/room" + std::to_string(count) + "-" + std::to_string(threads) + ".zs";
        std::ofstream(path) << "threads " << threads << ";\nsett recurse, " << length << ";\n"
                            << "sett renderMode, mlt, " << count << ", 1;\n"
                               "texture white, color, (0.75, 0.75, 0.75);\nsurface wall, diffuse, white;\n"
                               "blend solid, default;\n"
                               "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), wall, solid;\n"
                               "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), wall, solid;\n"
                               "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), wall, solid;\n"
                               "objectAdd rectangle, (-1, 0, -1), (0, 2, 0), (2, 0, 0), wall, solid;\n"
                               "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), wall, solid;\n"
                               "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), wall, solid;\n"
                               "lightAdd fadePoint, (0, 1.7, 0.5), (20, 20, 20);\n"
                               "camera perspective, (16, -16), 8, (0, 1, -0.95)@<>;\nsett renderInfo, \"\";\n"
                               "render;\n";
        const std::string program = testutil::binDir() + ZORV_LAUNCHER_NAME, lib = testutil::binDir();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("-l"),
                                   const_cast<char*>(lib.c_str()), const_cast<char*>(path.c_str()), nullptr};
        // Under the address sanitizer freed blocks wait in a quarantine that
        // would count as the render's memory.
        std::vector<std::string> settings;
        std::string asan = "ASAN_OPTIONS=quarantine_size_mb=0";
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) asan += std::string(":") + (*e + 13);
            else settings.push_back(*e);
        }
        settings.push_back(asan);
        std::vector<char*> env;
        for (std::string& e : settings) env.push_back(&e[0]);
        env.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        struct rusage usage {};
        // The child's own peak, not the largest of every child so far.
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
        return usage.ru_maxrss;
    };
    const int few = 1000, many = 5000;
    const long a = peakKb(few, 1), b = peakKb(many, 1);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const double perSample = double(b - a) * 1024.0 / double(many - few);
    const double subpaths = 2.0 * length * double(sizeof(p_ver));
    EXPECT_LT(perSample, 1.5 * subpaths) << "peak " << a << " kB at " << few << ", " << b << " kB at " << many;

    // A worker adds a block of its own sub-path pool (8,192 vertices) and
    // its chains' starts (kMutatedChains paths), and nothing that grows with
    // the workers squared: the same samples on 32 workers.
    const int workers = 32;
    const long c = peakKb(few, workers);
    ASSERT_GT(c, 0);
    const double perWorker = (8192.0 + double(kMutatedChains) * length) * double(sizeof(p_ver));
    EXPECT_LT(double(c - a) * 1024.0, 1.5 * workers * perWorker)
        << "peak " << a << " kB on 1 worker, " << c << " kB on " << workers;
}

// Splats through the splat buffer into an 8 x 8 frame of an empty scene: one
// on the image's left or top edge has no pixel and is dropped; one just
// inside is kept.
class MltSplats : public RenderSceneTest<> {
protected:
    // An 8 x 8 Metropolis frame of the empty scene, set up and ready for splats.
    RenderView* emptyFrame()
    {
        startInstance(1);
        if (HasFatalFailure()) return nullptr;
        RenderView* view = scene->defaultView();
        view->setSize(8, 8);
        RenderSettings* s = zi->settings();
        s->renderMode = 2;
        s->renderModeCount = 10;
        s->renderModeValue = 1;
        // An empty scene: the frame is set up, nothing is splatted.
        EXPECT_GE(view->render(nullptr), 0) << log->text();
        view->prepareShaderNode();
        EXPECT_NE(view->displayBuffer(), nullptr);
        return view->displayBuffer() ? view : nullptr;
    }
};

TEST_F(MltSplats, OnTheLeftOrTopEdgeAreDropped)
{
    RenderView* view = emptyFrame();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->cameraObject(), nullptr);

    const struct {
        float x, y;
        bool kept;
    } cases[] = {
        {0.0f, 4.0f, false}, {4.0f, 0.0f, false}, {0.0f, 0.0f, false},
        {4.0f, 4.0f, true},  {0.01f, 4.0f, true}, {4.0f, 0.01f, true},
    };
    for (const auto& c : cases) {
        mlt_engine engine(*view, 10, 1);
        ASSERT_TRUE(engine.init()) << log->text();
        MltThreadContext context(engine, 0);
        context.splats.add(c.x, c.y, Vec3f{1, 1, 1});
        ASSERT_TRUE(context.splats.flush(true));
        double sum = 0;
        BitmapFloatRGB* b = view->displayBuffer();
        for (int32_t y = 0; y < b->height(); ++y)
            for (int32_t x = 0; x < b->width(); ++x) sum += b->getPixelRGB(x, y).r;
        EXPECT_EQ(sum > 0.0, c.kept) << c.x << ", " << c.y;
    }
}

// Eight workers, each with its own context, splat into one image: their
// buffers flush when full (waiting for the image), try to flush early when
// over the threshold (giving up when another worker holds it), and hand over
// what is left at the end, as a worker does with its chains' held weights.
// The image and the mutation counts are what one worker splatting everything
// gives.
TEST_F(MltSplats, EightWorkersFlushIntoTheImageAsOneDoes)
{
    RenderView* view = emptyFrame();
    ASSERT_NE(view, nullptr);

    constexpr int kWorkers = 8, kSplats = 2600;  // more than two full buffers each
    // Worker w's k-th proposal: where it lands, what it carries, whether accepted.
    auto splatOf = [](int w, int k, float& x, float& y, Vec3f& c) {
        const int i = w * kSplats + k;
        x = 0.5f + float(i % 29) * 0.25f;
        y = 0.5f + float((i / 29) % 31) * 0.23f;
        c = Vec3f{1.0f, 0.5f + 0.25f * float(w % 3), 0.125f * float(1 + k % 5)};
        return k % 3 != 0;
    };
    auto work = [&](MltThreadContext& context, int w) {
        for (int k = 0; k < kSplats; ++k) {
            float x, y;
            Vec3f c;
            ++context.splats.proposed;
            if (splatOf(w, k, x, y, c)) ++context.splats.accepted;
            context.splats.add(x, y, c);
        }
        // The chains' held weights go in last.
        context.splats.add(4.0f, 4.0f, Vec3f{float(w + 1), 0, 0});
        return context.splats.flush(true);
    };
    auto image = [&] {
        std::vector<rgb> px;
        BitmapFloatRGB* b = view->displayBuffer();
        for (int32_t y = 0; y < b->height(); ++y)
            for (int32_t x = 0; x < b->width(); ++x) px.push_back(b->getPixelRGB(x, y));
        return px;
    };

    std::vector<rgb> expected;
    uint64_t expectedAccepted = 0;
    {
        mlt_engine engine(*view, 10, 1);
        ASSERT_TRUE(engine.init()) << log->text();
        MltThreadContext context(engine, 0);
        for (int w = 0; w < kWorkers; ++w) ASSERT_TRUE(work(context, w));
        expected = image();
        expectedAccepted = engine.acceptedMutations();
        EXPECT_EQ(engine.allMutations(), uint64_t(kWorkers) * kSplats);
    }

    mlt_engine engine(*view, 10, kWorkers);
    ASSERT_TRUE(engine.init()) << log->text();
    std::vector<std::unique_ptr<MltThreadContext>> contexts;
    for (int w = 0; w < kWorkers; ++w) contexts.push_back(std::make_unique<MltThreadContext>(engine, w));
    std::atomic<int> flushed{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            if (work(*contexts[size_t(w)], w)) ++flushed;
        });
    for (std::thread& t : workers) t.join();
    EXPECT_EQ(flushed.load(), kWorkers);
    EXPECT_EQ(engine.allMutations(), uint64_t(kWorkers) * kSplats);
    EXPECT_EQ(engine.acceptedMutations(), expectedAccepted);
    const std::vector<rgb> got = image();
    ASSERT_EQ(got.size(), expected.size());
    double total = 0.0;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].r, expected[i].r, 1e-4 * (1.0 + std::fabs(expected[i].r))) << "pixel " << i;
        EXPECT_NEAR(got[i].g, expected[i].g, 1e-4 * (1.0 + std::fabs(expected[i].g))) << "pixel " << i;
        EXPECT_NEAR(got[i].b, expected[i].b, 1e-4 * (1.0 + std::fabs(expected[i].b))) << "pixel " << i;
        total += expected[i].r;
    }
    EXPECT_GT(total, 0.0);
}

}  // namespace
