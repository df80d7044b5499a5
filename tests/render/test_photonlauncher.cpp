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
    // POV-Ray renders the scene text at 64 x 48 into an HDR file of the
    // scratch folder, with one declared value.
    ::testing::AssertionResult renderPov(const char* scene, const std::string& output, const std::string& declare)
    {
        std::ofstream(dir + "/scene.pov") << scene;
        const testutil::RunResult r = testutil::runShell("cd '" + dir + "' && povray +Iscene.pov +O" + output +
                                                         " +W64 +H48 -D -A +FH Declare=" + declare + " 2>&1");
        if (testutil::exitCode(r.status) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << r.out;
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

namespace {

// A closed 2 x 2 x 2 box (a red wall, a white panel under the ceiling)
// lit by a fading point light below the panel, every surface of the given
// diffuse model; 48 x 48, no information bar.
std::string closedBoxScript(int model, const std::string& output, const std::string& extra = "")
{
    char text[2048];
    std::snprintf(text, sizeof text,
                  "sett renderInfo, '';\n"
                  "blend solid, default;\n"
                  "texture white, color, (0.75, 0.75, 0.75);\n"
                  "texture red, color, (0.75, 0.12, 0.1);\n"
                  "surface W, diffuse, white, %d;\n"
                  "surface R, diffuse, red, %d;\n"
                  "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), W, solid;\n"
                  "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), W, solid;\n"
                  "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), W, solid;\n"
                  "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), R, solid;\n"
                  "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), W, solid;\n"
                  "objectAdd rectangle, (-0.25, 1.8, -0.25), (0.5, 0, 0), (0, 0, 0.5), W, solid;\n"
                  "lightAdd fadePoint, (0, 1.6, 0), (12, 12, 12);\n"
                  "fg rays, 128;\n"
                  "pm globalBuild, 100000;\n"
                  "camera perspective, (48, -48), 55, (0, 1, -3.5)@<>;\n"
                  "%s"
                  "sett outputTo, \"%s\";\n"
                  "render;\n",
                  model, model, extra.c_str(), output.c_str());
    return text;
}

}  // namespace

// The photon-map models that add the lights to an indirect estimate light
// the closed box as brute-force gathering (40100) does: the whole picture,
// the floor (lit mostly directly) and the ceiling (mostly indirectly). They
// used to count the direct light twice (11100, 11111: +48 %), drop the
// indirect light (12100: the direct light alone, -52 %) or keep only one
// bounce (22000, 23000: -29 %).
TEST_F(PhotonLauncher, IndirectMapModelsLightTheBoxAsBruteForceGathering)
{
    const std::unique_ptr<Bitmap> brute = rendered(script(closedBoxScript(40100, "brute.hdr")), "brute.hdr");
    ASSERT_TRUE(brute);
    struct Band {
        const char* name;
        int32_t y0, h;
        double tolerance;
    } const bands[] = {{"picture", 0, 48, 0.03}, {"ceiling", 2, 6, 0.06}, {"floor", 38, 6, 0.06}};
    for (int model : {11100, 11111, 12100, 22000, 23000}) {
        SCOPED_TRACE("model " + std::to_string(model));
        const std::unique_ptr<Bitmap> b = rendered(script(closedBoxScript(model, "m.hdr")), "m.hdr");
        ASSERT_TRUE(b);
        for (const Band& band : bands) {
            const double expected = regionMean(*brute, 8, band.y0, 32, band.h);
            EXPECT_NEAR(regionMean(*b, 8, band.y0, 32, band.h) / expected, 1.0, band.tolerance) << band.name;
        }
    }
}

// "fg scale" multiplies the cache's radius limit: a limit of 0.02 scaled by
// 10 makes as many records as a limit of 0.2, and 0.2 scaled by 0.1 as many
// as 0.02, whichever comes first. (The footprint that widens a lookup kept
// the unscaled limit, so a scaled-up limit made as many records as before.)
TEST_F(PhotonLauncher, FgScaleScalesTheRecordRadiusLimit)
{
    const auto records = [this](const std::string& settings) {
        std::string text = closedBoxScript(41100, "c.png", settings);
        text += "showInfo fg;\n";
        const LaunchResult r = script(text);
        EXPECT_EQ(r.status, 0) << r.out;
        const std::string key = "     Total samples : ";
        const size_t at = r.out.find(key);
        EXPECT_NE(at, std::string::npos) << r.out;
        return at == std::string::npos ? 0.0 : std::atof(r.out.c_str() + at + key.size());
    };
    const double wide = records("fg gradients, 0.2, 0.1;\n"), narrow = records("fg gradients, 0.02, 0.1;\n");
    ASSERT_GT(narrow, 2.0 * wide);
    const struct {
        const char* settings;
        double expected;
    } cases[] = {{"fg gradients, 0.02, 0.1;\nfg scale, 10;\n", wide},
                 {"fg scale, 10;\nfg gradients, 0.02, 0.1;\n", wide},
                 {"fg gradients, 0.2, 0.1;\nfg scale, 0.1;\n", narrow}};
    for (const auto& c : cases) EXPECT_NEAR(records(c.settings) / c.expected, 1.0, 0.15) << c.settings;
}

// With "fg showCornerSamples" the gathering rays that end nearer than the
// pmCorner distance bring the sample colour: the photon-map gathering
// models show it along the box's edges and nowhere inside the back wall,
// also with both statements after the surfaces. (The surfaces kept the
// corner settings of the moment they were made, and the baked model
// skipped the corners whatever they were.)
TEST_F(PhotonLauncher, CornerSamplesShowAlongTheBoxsEdges)
{
    const auto green = [](Bitmap& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        int count = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const rgb p = b.getPixelRGB(x, y);
                if (p.g > p.r + 0.1f && p.g > p.b + 0.1f) ++count;
            }
        return count;
    };
    for (int model : {20100, 21000}) {
        SCOPED_TRACE("model " + std::to_string(model));
        const std::unique_ptr<Bitmap> b = rendered(
            script(closedBoxScript(model, "c.hdr", "fg pmCorner, 0.3, 16;\nfg showCornerSamples, 1, (0, 1, 0);\n")),
            "c.hdr");
        ASSERT_TRUE(b);
        EXPECT_GT(green(*b, 0, 0, 48, 48), 150);
        // The back wall spans about 12 to 36 in both directions.
        EXPECT_EQ(green(*b, 16, 16, 32, 32), 0);
    }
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

// A white floor of the given diffuse model under what the scene adds (its
// surfaces, objects, light, photons and camera), 64 x 48 pixels.
std::string floorScript(const char* floorModel, const std::string& scene, const std::string& output)
{
    return std::string("texture white, color, (0.8, 0.8, 0.8);\n"
                       "surface floorS, diffuse, white, ") +
           floorModel +
           ";\n"
           "blend solid, default;\n"
           "objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;\n" +
           scene + "sett renderInfo, '';\nsett outputTo, \"" + output + "\";\nrender;\n";
}

// A glass ball (index 1.5, radius 0.5) over the floor, lit by a fading
// point light from the side. The ball's shadow falls at (1.33, 0, 0),
// around pixel (44, 30).
std::string causticScript(const char* floorModel, bool ball, const std::string& output)
{
    return floorScript(floorModel,
                       std::string("surface glass, glass2, 1.5;\n") +
                           (ball ? "objectAdd sphere, (0, 1.5, 0), 0.5, glass, solid;\n" : "") +
                           "lightAdd fadePoint, (-4, 6, 0), (50, 50, 50);\n"
                           "pm causticsBuild, 100000;\n"
                           "fg rays, 16;\n"
                           "camera perspective, (64, -48), 64, (0, 5, -5)@<0, 40, 0>;\n",
                       output);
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
    for (int ball = 0; ball < 2; ++ball)
        ASSERT_TRUE(renderPov(kPovCaustic, ball ? "pov.hdr" : "povlit.hdr", "Ball=" + std::to_string(ball)));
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

namespace {

// A mirror tube (radius 1, height 0.4) on the floor, lit low from the side:
// the light reaches the floor inside only off the tube's inner face, the
// back of its faces. Without the tube the floor is lit directly.
std::string ringScript(const char* floorModel, bool tube, const std::string& output)
{
    return floorScript(floorModel,
                       std::string("surface mir, metalic;\n") +
                           (tube ? "objectAdd tube, (0, 0, 0)@<0, -90, 0>, 1, 0.4, mir, solid;\n" : "") +
                           "lightAdd fadePoint, (-6, 1.5, 0), (150, 150, 150);\n"
                           "pm causticsBuild, 1000000;\n"
                           "camera perspective, (64, -48), 45, (0, 4, 0)@<0, 90, 0>;\n",
                       output);
}

// The same scene for POV-Ray, the light fading as the one above.
const char* const kPovRing =
    "#version 3.7;\n"
    "global_settings { assumed_gamma 1 photons { spacing 0.005 } }\n"
    "camera { perspective location <0, 0, 0> direction <0, 0, 0.9375> right <4 / 3, 0, 0> up <0, 1, 0>\n"
    "  rotate <90, 0, 0> translate <0, 4, 0> }\n"
    "light_source { <-6, 1.5, 0> color rgb 3000 fade_distance 0.1 fade_power 2 photons { reflection on } }\n"
    "plane { y, 0 pigment { color rgb 0.8 } finish { ambient 0 diffuse 1 } }\n"
    "#if (Tube)\n"
    "cylinder { <0, 0, 0>, <0, 0.4, 0>, 1 open pigment { color rgb 1 } finish { ambient 0 diffuse 0 reflection 1 }\n"
    "  photons { target reflection on } }\n"
    "#end\n";

}  // namespace

// The floor inside a mirror ring takes the light the ring's inner face
// reflects (a cardioid caustic), as POV-Ray's photons show: the light inside
// over the light the floor there receives without the ring. (Photons that
// met the back of a face were lost: the inside stayed black.)
TEST_F(PhotonLauncher, AMirrorRingsCausticLightsItsInsideAsPovRaysPhotonsDo)
{
    // The floor inside the ring: 11.25 pixels a unit about the image's centre.
    const auto inside = [](Bitmap& b) {
        double sum = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const double dx = (x + 0.5 - 32) / 11.25, dy = (y + 0.5 - 24) / 11.25;
                if (dx * dx + dy * dy < 0.85 * 0.85) sum += grey(b, x, y);
            }
        return sum;
    };
    const std::unique_ptr<Bitmap> open = rendered(script(ringScript("1", false, "open.hdr")), "open.hdr");
    const std::unique_ptr<Bitmap> ring = rendered(script(ringScript("1", true, "ring.hdr")), "ring.hdr");
    const std::unique_ptr<Bitmap> plain = rendered(script(ringScript("0", true, "plain.hdr")), "plain.hdr");
    ASSERT_TRUE(open && ring && plain);
    // The tube's wall shades the inside from the light itself.
    EXPECT_LT(inside(*plain) / inside(*open), 0.02);

    ASSERT_TRUE(toolcheck::have({"povray"}));
    for (int tube = 0; tube < 2; ++tube)
        ASSERT_TRUE(renderPov(kPovRing, tube ? "povring.hdr" : "povopen.hdr", "Tube=" + std::to_string(tube)));
    const std::unique_ptr<Bitmap> povRing = image("povring.hdr"), povOpen = image("povopen.hdr");
    ASSERT_TRUE(povRing && povOpen);
    const double pov = inside(*povRing) / inside(*povOpen);
    // About 0.73.
    EXPECT_GT(pov, 0.5);
    EXPECT_LT(pov, 0.8);
    EXPECT_NEAR(inside(*ring) / inside(*open) / pov, 1.0, 0.2);
}
