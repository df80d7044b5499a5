// Tiles equal the whole picture, float for float: for every image sampler
// a 48 x 32 scene is rendered whole and in four regions (the seams cross an
// edge of the box and the shadow of the area light), on one thread and on
// three, through the console launcher; and the farm's way, with a GI cache
// file loaded read-only and `--region`, tiles split at several columns.
// And a render on one thread is a function of its inputs: two renders of the
// irradiance-cached Cornell box compare equal in every float.
//
// The scenes leave the information bar out (`sett renderInfo, '';`): the
// default bar prints the render time into the picture's bottom rows.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"

namespace {

// A box on a floor under an area light (its shadows are sampled at random:
// each pixel draws from the random stream), no GI: nothing in the frame
// depends on the order of the workers.
const char* const kTileScene =
    "sett renderInfo, '';\n"
    "texture white, color, (0.75, 0.75, 0.75);\n"
    "texture red, color, (0.75, 0.12, 0.1);\n"
    "surface whiteS, shaded, white;\n"
    "surface redS, shaded, red;\n"
    "blend solid, default;\n"
    "objectAdd rectangle, (-2, 0, -2), (4, 0, 0), (0, 0, 4), whiteS, solid;\n"
    "objectAdd rectangle, (-0.3, 0.6, -0.3), (0.6, 0, 0), (0, 0, 0.6), redS, solid;\n"
    "objectAdd rectangle, (-0.3, 0, -0.3), (0.6, 0, 0), (0, 0.6, 0), redS, solid;\n"
    "objectAdd rectangle, (-0.3, 0, -0.3), (0, 0.6, 0), (0, 0, 0.6), redS, solid;\n"
    "lightAdd rectangle, (0.4, 2, 0.2)@<0, 90, 0>, (1, 1), (6, 6, 6);\n"
    "lightAdd ambient, (0.1, 0.1, 0.1);\n"
    "camera perspective, (48, -32), 40, (0, 1.2, -2.5)@<>;\n";

constexpr int32_t kW = 48, kH = 32;

// The image samplers (the "imageSampler" keyword list) with a few samples.
const char* const kSamplers[] = {
    "none",          "uniform, 3",         "qmcAdaptive, 4, 16, 0.001", "rotUniform, 4",      "totalUniform, 2",
    "totalQmcAdaptive, 4, 16, 0.001", "totalQmc, 4", "totalRandom, 4", "totalRotUniform, 3", "totalMbRandom, 2, 2",
};

class Tiles : public LauncherScriptTest {
protected:
    // The launcher on scene.zs with the arguments, from the scratch folder.
    LaunchResult run(const std::string& args)
    {
        return testutil::runLauncher(args + " scene.zs", dir);
    }
    // The colours of an image the launcher wrote into the pixels x0 <= x < x1,
    // y0 <= y < y1 of a kW x kH frame (a region's file holds the region
    // alone, or the whole frame with the region in place).
    bool place(const std::string& name, int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::vector<float>& frame)
    {
        std::unique_ptr<Bitmap> b = image(name);
        if (!b) return false;
        const bool whole = b->width() == kW && b->height() == kH;
        if (!whole && (b->width() != x1 - x0 || b->height() != y1 - y0)) return false;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const rgb p = whole ? b->getPixelRGB(x, y) : b->getPixelRGB(x - x0, y - y0);
                float* f = &frame[3 * (size_t(y) * kW + size_t(x))];
                f[0] = p.r, f[1] = p.g, f[2] = p.b;
            }
        return true;
    }
    // Whether this build writes EXR (the 32-bit build has no OpenEXR).
    bool writesExr()
    {
        std::ofstream(dir + "/scene.zs") << kTileScene << "render;\n";
        const LaunchResult r = run("--threads 1 --output probe.exr");
        return r.status == 0 && r.out.find("is not supported") == std::string::npos;
    }
};

// Counts the pixels whose floats differ (by more than `relative` of their
// size, 0: any difference), and names the first.
int32_t differing(const std::vector<float>& a, const std::vector<float>& b, std::string& first, float relative = 0)
{
    const auto apart = [relative](float x, float y) {
        return relative == 0 ? x != y : std::fabs(x - y) > relative * std::max(std::fabs(x), std::fabs(y));
    };
    int32_t n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (apart(a[i], b[i]) || apart(a[i + 1], b[i + 1]) || apart(a[i + 2], b[i + 2])) {
            if (n++ == 0)
                first = "(" + std::to_string(i / 3 % kW) + ", " + std::to_string(i / 3 / kW) + "): " +
                        std::to_string(a[i]) + " whole, " + std::to_string(b[i]) + " tiled";
        }
    return n;
}

}  // namespace

// Every sampler, one thread and three: the four quadrants of a split at
// (22, 13) (through the box's edge and its shadow), each rendered as a
// region by the same run after the whole picture (`view window`, as
// `--region` sets it) and joined, are the whole picture. On three threads
// the workers trace the pixels in an order of their timing: each pixel
// still takes the same samples, and with the default filter (a box of one
// pixel) every sample adds only into its own pixel, in the order its worker
// took them. The samples are the same, but on several threads the order in
// which a pixel's samples are added follows the workers' timing, so the
// sums may differ in their last bit (seen: 0.256868 against 0.256867): on
// three threads a pixel may differ by float rounding alone (1e-5 of its
// value), on one thread not at all.
TEST_F(Tiles, EveryImageSamplerJoinsToTheWholePicture)
{
    if (!writesExr()) GTEST_SKIP() << "this build writes no EXR: the tiles' floats cannot be read back";
    const int32_t quadrants[4][4] = {{0, 0, 22, 13}, {22, 0, kW, 13}, {0, 13, 22, kH}, {22, 13, kW, kH}};
    for (const char* sampler : kSamplers)
        for (const char* threads : {"1", "3"}) {
            SCOPED_TRACE(std::string("sampler ") + sampler + ", threads " + threads);
            std::string text = std::string(kTileScene) + "sett imageSampler, " + sampler +
                               ";\nsett outputTo, \"whole.exr\";\nrender;\n";
            for (int q = 0; q < 4; ++q) {
                const int32_t* r = quadrants[q];
                text += "view window, (" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + "), (" +
                        std::to_string(r[2]) + ", " + std::to_string(r[3]) + ");\nsett outputTo, \"q" +
                        std::to_string(q) + ".exr\";\nrender;\n";
            }
            std::ofstream(dir + "/scene.zs") << text;
            const LaunchResult r = run(std::string("--threads ") + threads);
            ASSERT_EQ(r.status, 0) << r.out;
            std::vector<float> w(size_t(kW) * kH * 3, -1.0f), joined(w.size(), -2.0f);
            ASSERT_TRUE(place("whole.exr", 0, 0, kW, kH, w));
            for (int q = 0; q < 4; ++q)
                ASSERT_TRUE(place("q" + std::to_string(q) + ".exr", quadrants[q][0], quadrants[q][1], quadrants[q][2], quadrants[q][3], joined)) << q;
            std::string first;
            const float rounding = std::string(threads) == "1" ? 0.0f : 1e-5f;
            EXPECT_EQ(differing(w, joined, first, rounding), 0) << "first differing pixel " << first;
        }
}

// The tile-seams scene of the farm: the GI cache computed once, then the
// frame only reads it (as the farm's tiles do); a 4-sample rotated grid on
// one thread, tiles split at several columns.
TEST_F(Tiles, GiCachedTilesJoinToTheWholePicture)
{
    if (!writesExr()) GTEST_SKIP() << "this build writes no EXR: the tiles' floats cannot be read back";
    std::ofstream(dir + "/scene.zs")
        << "sett renderInfo, '';\nmeshesOptions diffuseModel, 41100;\nfg rays, 24;\n"
           "sett imageSampler, rotUniform, 4;\nfg prerender, 0.25, 1, 0.05;\nfg gradientsFlags, 5;\n"
        << testutil::cornellWalls(false)
        << "lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);\n"
           "objectAdd rectangle, (0.15, 0.6, -0.6), (0.55, 0, 0), (0, 0, 0.55), whiteWall, solid;\n"
           "objectAdd rectangle, (0.15, 0, -0.6), (0.55, 0, 0), (0, 0.6, 0), whiteWall, solid;\n"
           "objectAdd rectangle, (0.15, 0, -0.6), (0, 0.6, 0), (0, 0, 0.55), whiteWall, solid;\n"
           "camera perspective, (48, -32), 40, (0, 1, -3)@<>;\nrender;\n";
    ASSERT_EQ(run("--threads 1 --gi-cache s.gic --gi-only").status, 0);
    const LaunchResult whole = run("--threads 1 --gi-cache s.gic --output whole.exr");
    ASSERT_EQ(whole.status, 0) << whole.out;
    std::vector<float> w(size_t(kW) * kH * 3, -1.0f);
    ASSERT_TRUE(place("whole.exr", 0, 0, kW, kH, w));
    for (int32_t x : {12, 16, 24, 32}) {
        std::vector<float> joined(w.size(), -2.0f);
        for (int k = 0; k < 2; ++k) {
            const int32_t x0 = k == 0 ? 0 : x, x1 = k == 0 ? x : kW;
            const std::string region = std::to_string(x0) + ",0," + std::to_string(x1) + "," + std::to_string(kH);
            const LaunchResult part = run("--threads 1 --gi-cache s.gic --region " + region + " --output part.exr");
            ASSERT_EQ(part.status, 0) << part.out;
            ASSERT_TRUE(place("part.exr", x0, 0, x1, kH, joined)) << region;
        }
        std::string first;
        EXPECT_EQ(differing(w, joined, first), 0) << "split at x = " << x << ", first differing pixel " << first;
    }
}

// The Cornell box whose frame only reads the irradiance cache (prerendered in
// the same run), 2 x 2 rotated grid, on one thread: two runs give the same
// floats. (With the default information bar the bar's time digits differ;
// nothing else does.)
TEST_F(Tiles, OneThreadRendersAreEqualInEveryFloat)
{
    if (!writesExr()) GTEST_SKIP() << "this build writes no EXR: the floats cannot be read back";
    std::ofstream(dir + "/scene.zs")
        << "sett renderInfo, '';\nmeshesOptions diffuseModel, 41100;\nfg rays, 256;\nfg irradianceBlur, 2, 3;\n"
           "fg gradients, 0, 0.07;\nfg prerender, 0.0625, 3, 0.05;\nfg gradientsFlags, 5;\n"
        << testutil::cornellWalls(true) << "lightAdd fadePoint, (0, 1.5, -0.8), (3, 3, 3);\n"
        << testutil::cornellShortBlock() << "camera perspective, (48, -32), 112.64, (0, 1, -3.5)@<>;\n"
           "sett imageSampler, rotUniform, 2;\nrender;\n";
    std::vector<float> a(size_t(kW) * kH * 3, -1.0f), b(a.size(), -2.0f);
    ASSERT_EQ(run("--threads 1 --output a.exr").status, 0);
    ASSERT_EQ(run("--threads 1 --output b.exr").status, 0);
    ASSERT_TRUE(place("a.exr", 0, 0, kW, kH, a));
    ASSERT_TRUE(place("b.exr", 0, 0, kW, kH, b));
    std::string first;
    EXPECT_EQ(differing(a, b, first), 0) << "first differing pixel " << first;
}
