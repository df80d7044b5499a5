// Subsurface scattering and finite-element radiosity through the console
// launcher: a plate of "sss" under ambient light shows the dipole's total
// diffuse reflectance, a thin "sss" slab lit from behind passes the light
// to its front, "gisst" adds its diffuse term of the sky's and the lamps'
// light over "sst", a radiosity box its solved walls, shapes that make
// no samples fail their pass with its line, and scenes without such
// surfaces print nothing of either pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"

using TranslucentLauncher = LauncherScriptTest;

TEST_F(TranslucentLauncher, SssPlateShowsTheDipoleReflectance)
{
    // s (1, 1, 1), a (10, 2, 0.5), eta 1.3: (e^-σtr zr + e^-σtr zv) / 2.
    const LaunchResult r = script(
        "texture white, color, (1, 1, 1);\n"
        "surface inner, shaded, white;\n"
        "surface plate, sss, (1, 1, 1), (10, 2, 0.5), 1.3, white, inner;\n"
        "blend solid, default;\n"
        "objectAdd rectangle, (-15, -15, 0), (30, 0, 0), (0, 30, 0), plate, solid;\n"
        "lightAdd ambient, (1, 1, 1);\n"
        "camera perspective, (9, 9), 20, (0.05, 0.07, -10);\n"
        "sett renderInfo, '';\n"
        "sett outputTo, \"out.hdr\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Initializing subsurface scattering (8281 samples)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Computing irradiances (8281)\n"), std::string::npos) << r.out;
    std::unique_ptr<Bitmap> b = image("out.hdr");
    ASSERT_NE(b, nullptr);
    const rgb p = b->getPixelRGB(4, 4);
    const float want[3] = {0.34505f, 0.18967f, 0.12246f}, got[3] = {p.r, p.g, p.b};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 0.03f * want[k]) << k;
}

namespace {

// A slab 0.05 thick (one scattering length) between the camera and a light
// behind it, its two faces looking out (a rectangle faces along edge2 x
// edge1): the front towards the camera, the back towards the light.
std::string slabScript(const char* surface, const std::string& output)
{
    return std::string("texture skin, color, (0.9, 0.6, 0.5);\n"
                       "surface base, diffuse, skin;\n"
                       "surface ss, sss, (0.05, 0.05, 0.05), (20, 10, 5), 1.3, skin, base;\n"
                       "blend solid, default;\n"
                       "objectAdd rectangle, (-1, -0.5, 0), (2, 0, 0), (0, 2, 0), ") +
           surface + ", solid;\nobjectAdd rectangle, (-1, -0.5, 0.05), (0, 2, 0), (2, 0, 0), " + surface +
           ", solid;\n"
           "lightAdd fadePoint, (0, 0.5, 3), (30, 30, 30);\n"
           "camera perspective, (64, -48), 80, (0, 0.5, -4)@<>;\n"
           "sett renderInfo, '';\n"
           "sett outputTo, \"" + output + "\";\n"
           "render;\n";
}

// The mean colour of the slab's middle (16 x 16 pixels).
rgb middleOf(Bitmap& b)
{
    double s[3] = {0, 0, 0};
    for (int32_t y = 16; y < 32; ++y)
        for (int32_t x = 24; x < 40; ++x) {
            const rgb p = b.getPixelRGB(x, y);
            s[0] += p.r, s[1] += p.g, s[2] += p.b;
        }
    return rgb{float(s[0] / 256), float(s[1] / 256), float(s[2] / 256)};
}

}  // namespace

// The diffuse slab's front lies in its own shadow and stays black; the
// translucent slab's front shows the light that diffused through it, red
// most (the longest absorption length), blue least.
TEST_F(TranslucentLauncher, AThinSlabLitFromBehindGlowsAtItsFront)
{
    const LaunchResult plain = script(slabScript("base", "plain.hdr"));
    ASSERT_EQ(plain.status, 0) << plain.out;
    const LaunchResult lit = script(slabScript("ss", "sss.hdr"));
    ASSERT_EQ(lit.status, 0) << lit.out;
    EXPECT_NE(lit.out.find("*** Computing irradiances ("), std::string::npos) << lit.out;
    std::unique_ptr<Bitmap> a = image("plain.hdr"), b = image("sss.hdr");
    ASSERT_TRUE(a && b);
    const rgb control = middleOf(*a), glow = middleOf(*b);
    EXPECT_LT(control.r + control.g + control.b, 1e-4f);
    // The front takes a few per cent of what reaches the back (about 3.3).
    EXPECT_GT(glow.r, 0.05f);
    EXPECT_LT(glow.r, 1.0f);
    EXPECT_GT(glow.r, glow.g);
    EXPECT_GT(glow.g, glow.b);
}

namespace {

// A ball (scattering length 0.05, absorption length 20, index 1.3) seen
// head-on at its pole from (0, 0, -4) through a 9 x 9 window 0.07 wide.
std::string ballScript(const char* kind, const char* lighting, const std::string& output)
{
    return std::string("texture white, color, (1, 1, 1);\n"
                       "surface ball, ") +
           kind +
           ", (0.05, 0.05, 0.05), (20, 20, 20), 1.3, 4, 0, 0.1, white;\n"
           "blend solid, default;\n"
           "objectAdd sphere, (0, 0, 0), 0.8, ball, solid;\n" +
           lighting +
           "camera perspective, (9, 9), 400, (0, 0, -4)@<>;\n"
           "sett renderInfo, '';\n"
           "sett outputTo, \"" + output + "\";\n"
           "render;\n";
}

rgb meanOf(Bitmap& b)
{
    double s[3] = {0, 0, 0};
    for (int32_t y = 0; y < b.height(); ++y)
        for (int32_t x = 0; x < b.width(); ++x) {
            const rgb p = b.getPixelRGB(x, y);
            s[0] += p.r, s[1] += p.g, s[2] += p.b;
        }
    const double n = double(b.width()) * double(b.height());
    return rgb{float(s[0] / n), float(s[1] / n), float(s[2] / n)};
}

}  // namespace

// gisst adds to sst's single scattering a diffuse term: the irradiance E at
// the hit times |N.D| / (|N.D| + 1) (1/2 head-on) times the albedo
// 20 / 20.05. Irradiance 0.8 from a uniform sky (gathered) and from a lamp
// (the lights' own light) each adds 0.399 over the sst control.
TEST_F(TranslucentLauncher, GisstAddsADiffuseTermOfTheIrradianceOverSst)
{
    struct Case {
        const char* name;
        const char* lighting;
    };
    // A fade point of colour c gives c / (4 pi d^2): 102.94 at d = 3.2 gives 0.8.
    const Case cases[] = {
        {"sky", "shaderNode sky, background, color, (0.8, 0.8, 0.8);\nbackground shader, sky;\n"},
        {"lamp", "lightAdd fadePoint, (0, 0, -4), (102.94, 102.94, 102.94);\n"},
    };
    for (const Case& c : cases) {
        const std::string gi = std::string(c.name) + "-gisst.hdr", single = std::string(c.name) + "-sst.hdr";
        const LaunchResult a = script(ballScript("gisst", c.lighting, gi));
        ASSERT_EQ(a.status, 0) << c.name << a.out;
        const LaunchResult b = script(ballScript("sst", c.lighting, single));
        ASSERT_EQ(b.status, 0) << c.name << b.out;
        std::unique_ptr<Bitmap> fa = image(gi), fb = image(single);
        ASSERT_TRUE(fa && fb) << c.name;
        const rgb with = meanOf(*fa), without = meanOf(*fb);
        const float want = 0.5f * 0.8f * (20.0f / 20.05f);
        EXPECT_NEAR(with.r - without.r, want, 0.05f * want) << c.name << " sst " << without.r;
        EXPECT_NEAR(with.b - without.b, want, 0.05f * want) << c.name;
    }
}

TEST_F(TranslucentLauncher, RadiosityBoxShowsItsSolvedWalls)
{
    // The furnace cube: walls that emit and reflect 0.5 show about
    // E / (1 - rho) = 1 at a face's centre (0.94956 at this spacing).
    std::string text = "texture half, color, (0.5, 0.5, 0.5);\n"
                       "surface wall, energetic, half, half, 0.25;\n"
                       "blend solid, default;\n"
                       "sett energetic, 200;\n";
    const char* faces[6] = {"(-1, -1, -1), (2, 0, 0), (0, 0, 2)", "(-1, 1, -1), (0, 0, 2), (2, 0, 0)",
                            "(-1, -1, 1), (2, 0, 0), (0, 2, 0)",  "(-1, -1, -1), (0, 2, 0), (2, 0, 0)",
                            "(-1, -1, -1), (0, 0, 2), (0, 2, 0)", "(1, -1, -1), (0, 2, 0), (0, 0, 2)"};
    for (const char* f : faces) text += std::string("objectAdd rectangle, ") + f + ", wall, solid;\n";
    text += "camera perspective, (9, 9), 6, (0, 0, 0);\n"
            "sett renderInfo, '';\n"
            "sett outputTo, \"out.hdr\";\n"
            "render;\n";
    const LaunchResult r = script(text);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Computing energetic coefficients M=6 N=486\n"), std::string::npos) << r.out;
    std::unique_ptr<Bitmap> b = image("out.hdr");
    ASSERT_NE(b, nullptr);
    const rgb p = b->getPixelRGB(4, 4);
    EXPECT_NEAR(p.r, 0.94956f, 0.01f);
}

TEST_F(TranslucentLauncher, ShapesWithoutSamplesFailTheirPass)
{
    struct Case {
        const char* surface;
        const char* line;
    };
    const Case cases[] = {
        {"surface s, energetic, white, white, 0.5;\n", "!!! Cannot compute finite element radiosity coefficients\n"},
        {"surface inner, shaded, white;\nsurface s, sss, (1, 1, 1), (1, 1, 1), 1.3, white, inner;\n",
         "!!! Cannot precompute irradiance for SSS\n"},
    };
    for (const Case& c : cases) {
        // An endless plane makes no patches.
        const LaunchResult r = script(std::string("texture white, color, (1, 1, 1);\n") + c.surface +
                                      "blend solid, default;\n"
                                      "objectAdd wall, (0, 0, 0), (0, 1, 0), s, solid;\n"
                                      "camera perspective, (8, 8), 8, (0, 1, -3);\n"
                                      "sett outputTo, \"out.png\";\n"
                                      "render;\n");
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
}

TEST_F(TranslucentLauncher, ScenesWithoutThemPrintNothingOfEitherPass)
{
    const LaunchResult r = script("texture white, color, (1, 1, 1);\n"
                                  "surface s, shaded, white;\n"
                                  "blend solid, default;\n"
                                  "objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), s, solid;\n"
                                  "lightAdd ambient, (1, 1, 1);\n"
                                  "camera perspective, (8, 8), 8, (0, 0, -3);\n"
                                  "sett outputTo, \"out.png\";\n"
                                  "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("subsurface"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Decompozing"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
}
