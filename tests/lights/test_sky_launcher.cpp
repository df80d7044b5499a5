// The skies, environments and the lights of backgrounds through the whole
// engine: the console launcher loads the engine, whose "phySkySunDir" reaches
// module slot 5, and renders small scenes beside controls without the
// feature, read back as Radiance HDR pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/render/launcherscript.h"
#include "tests/testutil.h"

namespace {

std::string runLauncher(const std::string& script)
{
    return testutil::runLauncher("-c \"" + script + "\"", "", "2>&1").out;
}

TEST(SkyLauncher, SunDirectionComesFromTheSkyModule)
{
    const std::string out = runLauncher(
        "echo phySkySunDir(0, 0, 81, 12, 0); echo phySkySunDir(0, -30, 81, 12, 0); "
        "echo phySkySunDir(0, 330, 81, 12, 0);");
    EXPECT_NE(out.find("(0,0.99952,-0.03096)\n"), std::string::npos) << out;
    // Longitudes -30 and 330 name the same meridian.
    const size_t a = out.find('\n');
    ASSERT_NE(a, std::string::npos);
    const size_t b = out.find('\n', a + 1), c = out.find('\n', b + 1);
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(out.substr(a + 1, b - a), out.substr(b + 1, c - b)) << out;
    EXPECT_EQ(out.find("Sky model not available"), std::string::npos) << out;
}

TEST(SkyLauncher, ModulesCiteTheirModels)
{
    const std::string out = runLauncher("about 'physky'; about 'physky2';");
    EXPECT_NE(out.find("*** Module 'physky'\n     model='A. J. Preetham"), std::string::npos) << out;
    EXPECT_NE(out.find("*** Module 'physky2'\n     model='L. Hosek, A. Wilkie"), std::string::npos) << out;
}

// ---------------------------------------------------------------- pictures

// Mean colour of a rectangle of pixels.
rgb meanColour(Bitmap& b, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    double c[3] = {0, 0, 0};
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) {
            const rgb p = b.getPixelRGB(x, y);
            c[0] += p.r;
            c[1] += p.g;
            c[2] += p.b;
        }
    const double n = double(w) * double(h);
    return rgb{float(c[0] / n), float(c[1] / n), float(c[2] / n)};
}

double apart(const rgb& a, const rgb& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

double mean3(const rgb& c) { return (double(c.r) + c.g + c.b) / 3.0; }

// 64 x 48 pictures of Y-up scenes, each beside a control without the feature.
class SkyPictures : public LauncherScriptTest {
protected:
    // Runs the scene with its output set to the named HDR file and reads it back.
    std::unique_ptr<Bitmap> render(const std::string& scene, const std::string& name)
    {
        const LaunchResult r = script(scene + "sett renderInfo, '';\nsett outputTo, '" + name + "';\nrender;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        std::unique_ptr<Bitmap> b = image(name);
        EXPECT_TRUE(b) << name << "\n" << r.out;
        return b;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
};

// White balls at 10, 100, 1000 and 10000 units on the middle row (centred on
// columns 14, 26, 38 and 50, 3 pixels in radius); the sky's lines come first.
const char* const kBallRow =
    "lightAdd phySun, sky;\n"
    "texture white, color, (0.9, 0.9, 0.9);\n"
    "surface whiteS, shaded, white;\n"
    "blend solid, default;\n"
    "for (var k = 0; k < 4; k++) objectAdd sphere, ((-0.45 + 0.3 * k) * 10 ^ (k + 1), 0, 10 ^ (k + 1)), "
    "0.08 * 10 ^ (k + 1), whiteS, solid;\n"
    "camera perspective, (64, -48), 40, (0, 0, 0)@<>;\n";

// Each ball's colour distance from the sky beside it (6 pixels to its right).
std::vector<double> ballsAgainstSky(Bitmap& b)
{
    std::vector<double> d;
    for (int32_t column : {14, 26, 38, 50})
        d.push_back(apart(meanColour(b, column - 1, 23, 2, 2), meanColour(b, column + 5, 23, 2, 2)));
    return d;
}

std::string row(const std::vector<double>& d)
{
    std::string s;
    for (double v : d) s += std::to_string(v) + " ";
    return s;
}

// The sky's air on every ray, from either sky model and from the sky
// background that gives the environment: far balls take the sky's colour,
// the near one keeps its own, and the sky keeps its brightness.
TEST_F(SkyPictures, AirHazesFarBallsTowardsTheSky)
{
    const struct {
        const char* name;
        const char* feature;  // the sky lines with the air
        const char* control;  // the same sky without it
    } cases[] = {
        {"hosek, environment phySky",
         "shOb sky, physky2, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;\nbackground phySky, sky;\nenvironment phySky, sky, 10;\n",
         "shOb sky, physky2, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;\nbackground phySky, sky;\n"},
        {"preetham, environment phySky",
         "shOb sky, physky, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;\nbackground phySky, sky;\nenvironment phySky, sky, 2;\n",
         "shOb sky, physky, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;\nbackground phySky, sky;\n"},
        {"preetham, background phySkyEnv",
         "shOb sky, physky, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;\nbackground phySkyEnv, sky, 1, 0;\n",
         "shOb sky, physky, (0.3, -0.5, 0.8), 8, 1, <0, 180, 0>;\nbackground phySky, sky;\n"},
    };
    std::string lastControl;
    std::unique_ptr<Bitmap> without;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Bitmap> with = render(std::string(c.feature) + kBallRow, "with.hdr");
        // Cases in a row with the same control share its picture.
        if (c.control != lastControl) without = render(std::string(c.control) + kBallRow, "without.hdr");
        lastControl = c.control;
        ASSERT_TRUE(with && without);
        const std::vector<double> h = ballsAgainstSky(*with), p = ballsAgainstSky(*without);
        const std::string numbers = "with the air " + row(h) + "| without " + row(p);
        // Without the air every ball stands out from the sky alike.
        EXPECT_GT(p[3], 0.5 * p[0]) << numbers;
        // With it the difference shrinks with distance: the ball at 10000
        // units is nearly the sky, the one at 10 hardly changes.
        EXPECT_LT(h[3], 0.3 * p[3]) << numbers;
        EXPECT_LT(h[3], h[1]) << numbers;
        const rgb nearWith = meanColour(*with, 13, 23, 2, 2), nearWithout = meanColour(*without, 13, 23, 2, 2);
        EXPECT_LT(apart(nearWith, nearWithout), 0.1 * 3.0 * mean3(nearWithout))
            << mean3(nearWith) << " " << mean3(nearWithout);
        // The sky (top rows) keeps its brightness: finite, within a factor of 3
        // (the air over an endless path lightens the upper sky somewhat).
        const double skyWith = mean3(meanColour(*with, 0, 0, 64, 4)), skyWithout = mean3(meanColour(*without, 0, 0, 64, 4));
        EXPECT_TRUE(std::isfinite(skyWith)) << skyWith;
        EXPECT_GT(skyWith, skyWithout / 3.0) << skyWith << " " << skyWithout;
        EXPECT_LT(skyWith, 3.0 * skyWithout) << skyWith << " " << skyWithout;
    }
}

// The sky that rays leaving the scene see holds the air already: flags 0
// and 2 leave it as the background alone shows it (to the camera and in a
// mirror ball), flag 8 hazes it again, as the background "phySkyEnv" does.
// Every flag hazed it alike before (the sky's red 0.259 -> 0.176 at flag 0).
TEST_F(SkyPictures, OnlyFlagEightHazesTheSkyThatLeavingRaysSee)
{
    const std::string sky = "shOb sky, physky2, (1, -0.5, 0.8), 3, 1, <0, 180, 0>;\n";
    // A mirror ball in the middle of the picture, the sky round it.
    const std::string scene = "surface m, metalic;\nblend b, default;\nobjectAdd sphere, (0, 2, 5), 1, m, b;\n"
                              "lightAdd ambient, (0.1, 0.1, 0.1);\n"
                              "camera perspective, (64, -32), 60, (0, 2, 0)@<0, -3, 0>;\n";
    const auto pictures = [&](const std::string& background, const char* name) {
        std::unique_ptr<Bitmap> b = render(sky + background + scene, name);
        // The sky's top rows, and the mirror ball's middle.
        return b ? std::make_pair(meanColour(*b, 0, 0, 64, 3), meanColour(*b, 28, 12, 8, 8))
                 : std::make_pair(rgb{-1, -1, -1}, rgb{-1, -1, -1});
    };
    const auto plain = pictures("background phySky, sky;\n", "plain.hdr");
    const auto withAir = pictures("background phySkyEnv, sky;\n", "env.hdr");
    ASSERT_GT(plain.first.r, 0.05f);
    // The air over an endless path does change the sky: the test can see it.
    ASSERT_GT(apart(withAir.first, plain.first), 0.1 * 3.0 * mean3(plain.first));
    const struct {
        int32_t flags;
        bool hazesSky;
    } cases[] = {{0, false}, {2, false}, {8, true}, {10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto got = pictures("background phySky, sky;\nenvironment phySky, sky, " + std::to_string(c.flags) +
                                      ";\n",
                                  "flags.hdr");
        const auto& expected = c.hazesSky ? withAir : plain;
        EXPECT_LT(apart(got.first, expected.first), 0.01 * mean3(expected.first))
            << mean3(got.first) << " " << mean3(expected.first);
        // The mirror is 4 units away: the air over it changes little beside
        // the sky it reflects.
        EXPECT_LT(apart(got.second, expected.second), 0.03 * 3.0 * mean3(expected.second))
            << mean3(got.second) << " " << mean3(expected.second);
    }
}

// The sun of a sky as a light on a white floor (albedo 0.8) against its
// analytic irradiance: sun colour 1 at cos = 1 / |(0.3, -1, 0.2)| makes
// 0.8 cos = 0.7526, whatever the solid-angle multiplier (which spreads the
// same power over a bigger disc). The rectangle model, a square of the
// disc's area at 1.496e11 units, lit the floor 0.14 from a multiplier of
// 25 on: its normal, taken from the product of its edges, overflowed.
TEST_F(SkyPictures, SunLightsTheFloorWithItsIrradianceAtEverySize)
{
    const double expected = 0.8 / std::sqrt(0.3 * 0.3 + 1.0 + 0.2 * 0.2);
    for (int32_t multiplier : {1, 25, 400})
        for (const char* model : {"parallel", "rectangle, 1.496e11, 1", "rectangle"}) {
            SCOPED_TRACE(std::string(model) + " x" + std::to_string(multiplier));
            std::unique_ptr<Bitmap> b = render(
                "texture white, color, (0.8, 0.8, 0.8);\nsurface floorS, diffuse, white;\nblend solid, default;\n"
                "objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;\n"
                "shOb sky, physky0, (0.3, -1, 0.2), (1, 1, 1), <0, 0, 0>, 1, " +
                    std::to_string(multiplier) + ";\nlightAdd phySun, sky, " + model +
                    ";\ncamera perspective, (32, -24), 15, (0, 4, 0)@<0, 90, 0>;\n",
                "sun.hdr");
            ASSERT_TRUE(b);
            // A square of equal area seen from the floor covers a little
            // less than the disc's solid angle: 1.1 % at 400 (5.3 degrees).
            const double tolerance = multiplier == 400 && model[0] == 'r' ? 0.015 : 0.006;
            EXPECT_NEAR(mean3(meanColour(*b, 0, 0, 32, 24)), expected, tolerance * expected);
        }
}

// A node given by "environment shader" is what reflections and final
// gathering see outside the scene; the camera still sees the background.
TEST_F(SkyPictures, EnvironmentShaderIsSeenByReflectionsAndGathering)
{
    const std::string scene = "texture white, color, (0.8, 0.8, 0.8);\n"
                              "blend solid, default;\n"
                              "meshesOptions diffuseModel, 40100;\n"
                              "fg rays, 16;\n"
                              "surface m, metalic;\n"
                              "surface d, diffuse, white;\n"
                              "objectAdd wall, (0, 0, 0), (0, 1, 0), d, solid;\n"
                              "objectAdd sphere, (0, 1, 0), 1, m, solid;\n"
                              "lightAdd ambient, (0.1, 0.1, 0.1);\n"
                              "camera perspective, (64, -48), 40, (0, 1.5, -5)@<0, 10, 0>;\n";
    const std::unique_ptr<Bitmap> with = render(scene + "shaderNode env, background, color, (0.2, 0.4, 1, 1);\n"
                                                        "environment shader, env;\n",
                                                "with.hdr");
    const std::unique_ptr<Bitmap> without = render(scene, "without.hdr");
    ASSERT_TRUE(with && without);
    // The ball's upper part mirrors the sky above it.
    const rgb ballWith = meanColour(*with, 30, 15, 4, 3), ballWithout = meanColour(*without, 30, 15, 4, 3);
    EXPECT_GT(ballWith.b, 0.3) << ballWith.r << " " << ballWith.g << " " << ballWith.b;
    EXPECT_GT(ballWith.b, 2.0 * ballWith.r) << ballWith.r << " " << ballWith.g << " " << ballWith.b;
    EXPECT_LT(mean3(ballWithout), 0.05) << mean3(ballWithout);
    // The floor (bottom rows) is gathered from the environment: bluish and brighter.
    const rgb floorWith = meanColour(*with, 0, 42, 64, 6), floorWithout = meanColour(*without, 0, 42, 64, 6);
    EXPECT_GT(floorWith.b, floorWithout.b + 0.3) << floorWith.b << " " << floorWithout.b;
    EXPECT_GT(floorWith.b, 1.5 * floorWith.r) << floorWith.r << " " << floorWith.b;
    // The camera's own rays see the (black) background in both.
    EXPECT_LT(mean3(meanColour(*with, 0, 0, 64, 2)), 0.01);
}

// "lightAdd background" over an image wrapped round the scene lights a
// diffuse ball that is black without it.
TEST_F(SkyPictures, ImageBackgroundLightsTheScene)
{
    // 8 x 8: red top-left quarter, white bottom-right, blue the others.
    std::string ppm = "P3\n8 8\n255\n";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ppm += (x < 4 && y < 4) ? "255 0 0\n" : (x >= 4 && y >= 4) ? "255 255 255\n" : "0 0 255\n";
    write("quarters.ppm", ppm);
    const std::string scene = "texture white, color, (0.8, 0.8, 0.8);\n"
                              "blend solid, default;\n"
                              "surface d, diffuse, white;\n"
                              "objectAdd sphere, (0, 0, 0), 1, d, solid;\n"
                              "camera perspective, (64, -48), 40, (0, 0, -4)@<>;\n"
                              "bitmap pic, load, 'quarters.ppm';\n"
                              "shaderNode bgn, background, sphereMap, pic, <0, 0, 0>;\n"
                              "background shader, bgn;\n";
    for (const char* model : {"background", "distantSphere"}) {
        SCOPED_TRACE(model);
        const std::unique_ptr<Bitmap> with = render(scene + "lightAdd " + model + ", bgn, 16, 16;\n", "with.hdr");
        const std::unique_ptr<Bitmap> without = render(scene, "without.hdr");
        ASSERT_TRUE(with && without);
        const rgb lit = meanColour(*with, 28, 20, 8, 8), dark = meanColour(*without, 28, 20, 8, 8);
        EXPECT_LT(mean3(dark), 0.01) << mean3(dark);
        // The image's mean is (0.625, 0.25, 0.875): a white diffuse ball takes
        // about that much light, blue above red.
        EXPECT_GT(mean3(lit), 0.1) << lit.r << " " << lit.g << " " << lit.b;
        EXPECT_GT(lit.b, lit.g) << lit.r << " " << lit.g << " " << lit.b;
        // The picture's border shows the same image in both.
        EXPECT_NEAR(mean3(meanColour(*with, 0, 0, 64, 3)), mean3(meanColour(*without, 0, 0, 64, 3)), 0.02);
    }
}

// An IES luminaire's vertical angle 0 points along +Y of its axes: in a Y-up
// scene the turned one lights the floor below it, the identity one does not.
TEST_F(SkyPictures, IesAngleZeroPointsAlongTheLightsY)
{
    write("beam.ies", "IESNA:LM-63-2002\n[TEST] narrow beam\nTILT=NONE\n1 1000 1 19 1 1 2 0 0 0\n1 1 100\n"
                      "0 10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180\n0\n"
                      "1000 1000 900 50 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    const std::string scene = "texture white, color, (0.8, 0.8, 0.8);\n"
                              "blend solid, default;\n"
                              "surface floorS, diffuse, white;\n"
                              "objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;\n"
                              "camera perspective, (64, -48), 40, (0, 5, -5)@<0, 40, 0>;\n"
                              "shOb beam, ies, 'beam.ies';\n";
    const std::unique_ptr<Bitmap> turned = render(scene + "lightAdd ies, beam, (0, 3, 0)@<0, 180, 0>;\n", "turned.hdr");
    const std::unique_ptr<Bitmap> identity = render(scene + "lightAdd ies, beam, (0, 3, 0)@<0, 0, 0>;\n", "identity.hdr");
    ASSERT_TRUE(turned && identity);
    const double below = mean3(meanColour(*turned, 29, 25, 6, 5)), away = mean3(meanColour(*identity, 29, 25, 6, 5));
    EXPECT_GT(below, 0.05) << below;
    EXPECT_LT(away, 1e-4) << away;
    // The beam is narrow: the floor's far corners stay dark.
    EXPECT_LT(mean3(meanColour(*turned, 0, 0, 6, 4)), 0.2 * below);
}

}  // namespace
