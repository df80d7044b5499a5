// Photon maps through the console launcher: a 4 x 4 square one unit from a
// fading point light (or a luminous square), shaded by its "Global" photon
// map (model 10000). "pm render" builds the map and "pm stats" reports the
// power it received; the rendered square matches the direct-lighting model
// region by region, also when the map is traced from the camera. A glass
// ball's caustic fills its shadow as POV-Ray's photons fill it.
#include <gtest/gtest.h>
#include <unistd.h>
#include "core/vecmath.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <utility>
#include <vector>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"
#include "tests/toolcheck.h"

namespace {

constexpr double kPower = 2.0;
// Solid angle of the square seen from one unit above its centre.
constexpr double kSquareSolidAngle = 3.7092;
constexpr int32_t kSize = 64;
// Rows the information bar takes at the bottom of every rendered image.
constexpr int32_t kInfoBarRows = 22;

const char* const kPointLight = "lightAdd fadePoint, (0, 0, -1), (2, 2, 2);\n";
// A luminous 0.5 x 0.5 square of radiance 4 one unit from the square's centre, facing it.
const char* const kShapeLight =
    "shape lamp, rectangle, (-0.25, -0.25, -1), (0, 0.5, 0), (0.5, 0, 0);\n"
    "lightAdd shape, lamp, (4, 4, 4);\n";

// The square faces the light and the camera, both on its -z side.
std::string squareScript(int model, const std::string& output, const char* build = "",
                         const char* light = kPointLight)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "texture tex, color, (0.5, 0.5, 0.5);\n"
                  "surface s, diffuse, tex, %d;\n"
                  "blend b, default;\n"
                  "objectAdd rectangle, (-2, -2, 0), (4, 0, 0), (0, 4, 0), s, b;\n"
                  "%s"
                  "camera perspective, (%d, %d), 53, (0, 0, -3)@<>;\n"
                  "sett imageSampler, rotUniform, 1;\n"
                  "%s"
                  "pm globalSearch, 200, 0.02, 0.3, 8;\n"
                  "pm render;\n"
                  "pm stats;\n"
                  "sett outputTo, \"%s\";\n"
                  "render;\n",
                  model, light, kSize, -kSize, build, output.c_str());
    return text;
}

// The value after "Total             : " in the statistics of the "Global" map.
double globalTotal(const std::string& out)
{
    const size_t at = out.find("      Global photons\n");
    if (at == std::string::npos) return -1;
    const std::string key = "       Total             : ";
    const size_t t = out.find(key, at);
    return t == std::string::npos ? -1 : std::atof(out.c_str() + t + key.size());
}

class PhotonLauncher : public LauncherScriptTest {
protected:
    // 8 x 8 pixel regions of the image above the information bar, all on
    // the square; each region's mean within the tolerance.
    void expectRegionsMatch(Bitmap& a, Bitmap& b, double tolerance)
    {
        const int32_t rows = (kSize - kInfoBarRows) / 8 * 8;
        int regions = 0;
        for (int32_t y0 = 0; y0 < rows; y0 += 8)
            for (int32_t x0 = 0; x0 < kSize; x0 += 8) {
                double sa = 0, sb = 0;
                for (int32_t y = y0; y < y0 + 8; ++y)
                    for (int32_t x = x0; x < x0 + 8; ++x) {
                        const rgb pa = a.getPixelRGB(x, y), pb = b.getPixelRGB(x, y);
                        sa += (double(pa.r) + pa.g + pa.b) / 3.0;
                        sb += (double(pb.r) + pb.g + pb.b) / 3.0;
                    }
                ASSERT_GT(sb, 0.0) << "region " << x0 << "," << y0 << " must lie on the square";
                EXPECT_NEAR(sa / sb, 1.0, tolerance) << "region " << x0 << "," << y0;
                ++regions;
            }
        EXPECT_GE(regions, 40);
    }
    std::unique_ptr<Bitmap> rendered(const LaunchResult& r, const std::string& name)
    {
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        std::unique_ptr<Bitmap> b = image(name);
        EXPECT_NE(b, nullptr) << r.out;
        return b;
    }
};

}  // namespace

TEST_F(PhotonLauncher, StatsReportTheReceivedPowerAndTheRenderMatchesDirectLighting)
{
    const LaunchResult pm = script(squareScript(10000, "pm.hdr"));
    // The power the square receives: phi x omega / (4 pi).
    EXPECT_NEAR(globalTotal(pm.out) / (kPower * kSquareSolidAngle / (4 * kPiD)), 1.0, 0.01) << pm.out;
    const std::unique_ptr<Bitmap> a = rendered(pm, "pm.hdr");
    const std::unique_ptr<Bitmap> b = rendered(script(squareScript(0, "direct.hdr")), "direct.hdr");
    ASSERT_TRUE(a && b);
    expectRegionsMatch(*a, *b, 0.04);
}

// The precomputed map is built from the global one for the models that
// read it; the square renders lit.
TEST_F(PhotonLauncher, PrecomputedMapModelRenders)
{
    const LaunchResult r = script(squareScript(21000, "pc.hdr"));
    const std::unique_ptr<Bitmap> b = rendered(r, "pc.hdr");
    ASSERT_TRUE(b);
    EXPECT_NE(r.out.find("*** Precomputing irradiances (s=2).\n*** Building precomputed KD ("), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("not available"), std::string::npos) << r.out;
    const rgb centre = b->getPixelRGB(kSize / 2, (kSize - kInfoBarRows) / 2);
    EXPECT_GT(centre.r, 0.0f);
    EXPECT_TRUE(std::isfinite(centre.r));
}

// Photon tracing and the k-d build each report their progress up to 100 %,
// and no line states a share of the photons beyond 100 % (a photon stored
// at several bounces counts more than once against those emitted).
TEST_F(PhotonLauncher, TracingAndTheTreeBuildReportProgressToTheEnd)
{
    const LaunchResult pm = script(squareScript(10000, "progress.hdr"));
    const size_t tracing = pm.out.find("*** Tracing global photons");
    ASSERT_NE(tracing, std::string::npos) << pm.out;
    const size_t building = pm.out.find("*** Building global KD", tracing);
    ASSERT_NE(building, std::string::npos) << pm.out;
    EXPECT_LT(pm.out.find("*** Done 100%", tracing), building) << pm.out;
    EXPECT_NE(pm.out.find("*** Done 100%", building), std::string::npos) << pm.out;
    for (size_t at = pm.out.find('%'); at != std::string::npos; at = pm.out.find('%', at + 1)) {
        size_t from = at;
        while (from > 0 && std::isdigit(static_cast<unsigned char>(pm.out[from - 1]))) --from;
        if (from == at) continue;
        EXPECT_LE(std::stoi(pm.out.substr(from, at - from)), 100) << pm.out.substr(from, 40);
    }
}

// Camera tracing ("globalBuildLightMap"): the map holds the light gathered
// at the points the camera sees, and the render again matches.
TEST_F(PhotonLauncher, CameraTracedMapRendersLikeDirectLighting)
{
    const LaunchResult pm = script(squareScript(10000, "cam.hdr", "pm globalBuildLightMap, 200000;\n"));
    EXPECT_NE(pm.out.find("*** Reverse tracing global photons"), std::string::npos) << pm.out;
    const std::unique_ptr<Bitmap> a = rendered(pm, "cam.hdr");
    const std::unique_ptr<Bitmap> b = rendered(script(squareScript(0, "direct.hdr")), "direct.hdr");
    ASSERT_TRUE(a && b);
    expectRegionsMatch(*a, *b, 0.04);
}

// A luminous surface (a shape light) sends photons from points all over it:
// each carries the light's radiance over the density of its start point, so
// the map again renders like direct lighting (with more photons: the regions
// far from the small lamp receive few).
TEST_F(PhotonLauncher, PhotonsFromALuminousSurfaceRenderLikeDirectLighting)
{
    const LaunchResult pm = script(squareScript(10000, "lamp.hdr", "pm globalBuild, 2500000;\n", kShapeLight));
    const std::unique_ptr<Bitmap> a = rendered(pm, "lamp.hdr");
    const std::unique_ptr<Bitmap> b = rendered(script(squareScript(0, "direct.hdr", "", kShapeLight)), "direct.hdr");
    ASSERT_TRUE(a && b);
    expectRegionsMatch(*a, *b, 0.04);
}

// "pmLight" builds the global and precomputed maps and, with presampled
// final-gather rays and presample settings, samples the lit square by its
// photon light before it renders.
TEST_F(PhotonLauncher, PmLightSurfaceRendersWithPhotonGuidedSampling)
{
    std::string text = squareScript(10000, "pml.png", "fg raysPresampled, 16, 64, 0.01;\nfg presample, 0.3, 0.03, 7;\n");
    const std::string from = "surface s, diffuse, tex, 10000;";
    text.replace(text.find(from), from.size(), "surface s, pmLight, tex;");
    const LaunchResult r = script(text);
    EXPECT_NE(r.out.find("*** Tracing global photons\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Precomputing irradiances (s=2).\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Optimizing photon map sampling (r="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("     Optimizing...\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not available"), std::string::npos) << r.out;
    EXPECT_NE(image("pml.png"), nullptr);
}

// With a frame window the running engine writes the frame's irradiance file
// beside the image when the frame ends, finished (head "ZORV", not "BAD_")
// and holding the precomputed map the photon window keeps: a CPU-tuned core
// as much as the built-in core the 32-bit engine runs.
TEST_F(PhotonLauncher, FrameEndWritesTheFrameFile)
{
    const LaunchResult r = script(squareScript(10000, "frame.png",
                                               "fg timeGradients, 0.5, {(1, 0.25, 9)};\n"
                                               "pm timePrecached, 2, {(0, 3, 0)};\n"));
    EXPECT_NE(r.out.find("*** Frame rendering done.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Saving frame GI (frame.fgi).\n*** Done.\n"), std::string::npos) << r.out;
    std::ifstream in(dir + "/frame.fgi", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 12), "ZORVfgiAgisF");
}

// The frame window steps as the animation does: a LightWave scene rendering
// every second frame writes frames 0, 2 and 4, each frame's slots holding
// the frames two and four before it. A later process rendering frame 4 loads
// frames 2 and 0, not 3 and 2 (which a window stepping by one frame asks for
// and which were never rendered).
TEST_F(PhotonLauncher, TheFrameWindowStepsAsTheAnimation)
{
    {
        std::ofstream lws(dir + "/step.lws");
        lws << "LWSC\n5\n\nFirstFrame 0\nLastFrame 4\nFrameStep 2\nFramesPerSecond 25\n";
    }
    const std::string scene =
        "lw sceneLoad, \"step.lws\";\n"
        "texture tex, color, (0.5, 0.5, 0.5);\nsurface s, diffuse, tex, 10000;\nblend b, default;\n"
        "objectAdd rectangle, (-2, -2, 0), (4, 0, 0), (0, 4, 0), s, b;\n"
        "lightAdd fadePoint, (0, 0, -1), (3, 3, 3);\n"
        "camera perspective, (16, -16), 53, (0, 0, -3)@<>;\nsett imageSampler, rotUniform, 1;\n"
        "pm globalBuild, 10000;\npm render;\n"
        "fg timeGradients, 0.5, {(1, 0.25, 9), (1, 0.25, 9)};\npm timePrecached, 2, {(0, 3, 0), (0, 3, 0)};\n"
        "sett outputTo, \"f.png\";\n";
    LaunchResult r = script(scene + "anim renderFrame, 0;\nanim renderFrame, 2;\nanim renderFrame, 4;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Saving frame GI (f.fgi).\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Saving frame GI (f00002.fgi).\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Saving frame GI (f00004.fgi).\n"), std::string::npos) << r.out;
    // Each frame found its predecessors in memory: nothing was loaded.
    EXPECT_EQ(r.out.find("frame 1 GI"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("*** Loading frame"), std::string::npos) << r.out;
    r = script(scene + "anim renderFrame, 4;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Loading frame 2 GI (f00002.fgi).\n*** Loading frame 0 GI (f.fgi).\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("**! Failed to load frame"), std::string::npos) << r.out;
}

// "fg presample" samples the lit surfaces once with the settings in force
// (here made valid by "fg raysPresampled" after the maps were built); a
// second one finds them presampled and prints nothing more.
TEST_F(PhotonLauncher, FgPresampleSamplesTheLitSurfacesOnce)
{
    std::string text = squareScript(10000, "unused.png");
    const std::string from = "surface s, diffuse, tex, 10000;";
    text.replace(text.find(from), from.size(), "surface s, pmLight, tex;");
    text.replace(text.find("pm stats;"), 9, "fg raysPresampled, 16, 64, 0.01;\nfg presample, 0.3, 0.03, 7;\n"
                                             "fg presample, 0.3, 0.03, 7;\n");
    text.erase(text.find("render;\n", text.find("outputTo")));
    const LaunchResult r = script(text);
    const std::string line = "*** Optimizing photon map sampling (r=";
    const size_t first = r.out.find(line);
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("     Optimizing...\n", first), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(line, first + 1), std::string::npos) << r.out;
}

namespace {

// A glass ball (index 1.5, radius 0.5) over a white floor, lit by a fading
// point light from the side; 64 x 48 pixels. The ball's shadow falls at
// (1.33, 0, 0), around pixel (44, 30).
std::string causticScript(const char* floorModel, bool ball, const std::string& output)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "texture white, color, (0.8, 0.8, 0.8);\n"
                  "surface floorS, diffuse, white, %s;\n"
                  "surface glass, glass2, 1.5;\n"
                  "blend solid, default;\n"
                  "objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;\n"
                  "%s"
                  "lightAdd fadePoint, (-4, 6, 0), (50, 50, 50);\n"
                  "pm causticsBuild, 100000;\n"
                  "fg rays, 16;\n"
                  "camera perspective, (64, -48), 64, (0, 5, -5)@<0, 40, 0>;\n"
                  "sett renderInfo, '';\n"
                  "sett outputTo, \"%s\";\n"
                  "render;\n",
                  floorModel, ball ? "objectAdd sphere, (0, 1.5, 0), 0.5, glass, solid;\n" : "", output.c_str());
    return text;
}

// The same scene for POV-Ray: its light fades as 2 / (1 + (d / 0.1)^2),
// within 0.3 % of an inverse square at the floor.
const char* const kPovCaustic =
    "#version 3.7;\n"
    "global_settings { assumed_gamma 1 photons { count 100000 } }\n"
    "camera { location <0, 5, -5> look_at <0, 5 - 5 * tan(radians(40)), 0> right x * 4 / 3 angle 53.13 }\n"
    "light_source { <-4, 6, 0> color rgb 1000 fade_distance 0.1 fade_power 2\n"
    "  photons { refraction on reflection off } }\n"
    "plane { y, 0 pigment { color rgb 0.8 } finish { diffuse 1 ambient 0 } }\n"
    "#if (Ball)\n"
    "sphere { <0, 1.5, 0>, 0.5 pigment { rgbf 1 } interior { ior 1.5 } finish { ambient 0 diffuse 0 }\n"
    "  photons { target refraction on reflection off } }\n"
    "#end\n";

double grey(Bitmap& b, int32_t x, int32_t y)
{
    const rgb p = b.getPixelRGB(x, y);
    return (double(p.r) + p.g + p.b) / 3.0;
}

}  // namespace

// The light a caustic brings into the ball's shadow, over the light the
// floor there receives without the ball: a ratio of sums over the shadow's
// pixels, so the blur of each photon estimate does not matter. Without the
// caustics map (model 0) the shadow is dark; with it (the plain model 1 and
// path gathering with caustics, 41101) the ratio is POV-Ray's.
TEST_F(PhotonLauncher, AGlassBallsCausticFillsItsShadowAsPovRaysPhotonsDo)
{
    const std::unique_ptr<Bitmap> lit = rendered(script(causticScript("0", false, "lit.hdr")), "lit.hdr");
    const std::unique_ptr<Bitmap> dark = rendered(script(causticScript("0", true, "dark.hdr")), "dark.hdr");
    ASSERT_TRUE(lit && dark);
    // The shadow: pixels of the floor that the ball darkens to below 0.3.
    std::vector<std::pair<int32_t, int32_t>> shadow;
    for (int32_t y = 24; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (grey(*lit, x, y) > 0 && grey(*dark, x, y) < 0.3 * grey(*lit, x, y)) shadow.emplace_back(x, y);
    ASSERT_GT(shadow.size(), 60u);
    const auto ratio = [&shadow](Bitmap& with, Bitmap& without) {
        double a = 0, b = 0;
        for (const auto& p : shadow) a += grey(with, p.first, p.second), b += grey(without, p.first, p.second);
        return a / b;
    };
    EXPECT_LT(ratio(*dark, *lit), 0.03);

    ASSERT_TRUE(toolcheck::have({"povray"}));
    std::ofstream(dir + "/caustic.pov") << kPovCaustic;
    for (int ball = 0; ball < 2; ++ball) {
        const std::string name = ball ? "pov.hdr" : "povlit.hdr";
        const testutil::RunResult r = testutil::runShell("cd '" + dir + "' && povray +Icaustic.pov +O" + name +
                                                         " +W64 +H48 -D -A +FH Declare=Ball=" + std::to_string(ball) +
                                                         " 2>&1");
        ASSERT_EQ(testutil::exitCode(r.status), 0) << r.out;
    }
    const std::unique_ptr<Bitmap> povBall = image("pov.hdr"), povLit = image("povlit.hdr");
    ASSERT_TRUE(povBall && povLit);
    const double pov = ratio(*povBall, *povLit);
    // About 0.39: the glass passes most of the light that meets it, focused
    // into the shadow.
    EXPECT_GT(pov, 0.3);
    EXPECT_LT(pov, 0.5);

    for (const char* model : {"1", "41101"}) {
        SCOPED_TRACE(std::string("model ") + model);
        const LaunchResult r = script(causticScript(model, true, "caustic.hdr"));
        EXPECT_NE(r.out.find("*** Building caustics KD "), std::string::npos) << r.out;
        const std::unique_ptr<Bitmap> b = rendered(r, "caustic.hdr");
        ASSERT_TRUE(b);
        EXPECT_NEAR(ratio(*b, *lit) / pov, 1.0, 0.15);
    }
}
