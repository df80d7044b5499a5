// The render settings' ray limits as a script sets them, through the console
// launcher: the depth limit and its colour in a closed box of mirrors, the
// cut-off weight and depth on a highlight seen in a mirror, a depth far
// beyond what a thread's stack holds, and the statements that must fail
// (or warn) instead of answering success.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"

namespace {

using RayLimits = LauncherScriptTest;

// A camera at the centre of a closed box of inward-facing mirrors (each
// wall a little larger than the box, so no ray slips out at an edge): no
// path leaves the box and a mirror does not tint, so every pixel is the
// colour a ray past the depth limit answers.
const char* const kMirrorBox =
    "surface m, metalic;\n"
    "blend b, default;\n"
    "objectAdd rectangle, (-1.1, -1.1, 1), (2.2, 0, 0), (0, 2.2, 0), m, b;\n"
    "objectAdd rectangle, (-1.1, -1.1, -1), (0, 2.2, 0), (2.2, 0, 0), m, b;\n"
    "objectAdd rectangle, (1, -1.1, -1.1), (0, 2.2, 0), (0, 0, 2.2), m, b;\n"
    "objectAdd rectangle, (-1, -1.1, -1.1), (0, 0, 2.2), (0, 2.2, 0), m, b;\n"
    "objectAdd rectangle, (-1.1, 1, -1.1), (0, 0, 2.2), (2.2, 0, 0), m, b;\n"
    "objectAdd rectangle, (-1.1, -1, -1.1), (2.2, 0, 0), (0, 0, 2.2), m, b;\n"
    "camera perspective, (16, 12), 8, (0, 0, 0)@<>;\n"
    "sett renderInfo, '';\n";

// A grey sphere under ambient light: nothing reflects.
const char* const kOpenScene =
    "texture grey, color, (0.5, 0.5, 0.5);\n"
    "surface s, shaded, grey;\n"
    "blend b, default;\n"
    "objectAdd sphere, (0, 0, 5), 1, s, b;\n"
    "lightAdd ambient, (1, 1, 1);\n"
    "camera perspective, (16, 12), 8, (0, 0, 0)@<>;\n"
    "sett renderInfo, '';\n";

// Counts the pixels of the image that are not the colour (to 1/255).
int32_t pixelsOtherThan(Bitmap& b, float r, float g, float bl)
{
    int32_t n = 0;
    for (int32_t y = 0; y < b.height(); ++y)
        for (int32_t x = 0; x < b.width(); ++x) {
            const rgb p = b.getPixelRGB(x, y);
            const float tol = 0.6f / 255.0f;
            n += std::fabs(p.r - r) > tol || std::fabs(p.g - g) > tol || std::fabs(p.b - bl) > tol;
        }
    return n;
}

TEST_F(RayLimits, EveryRayPastTheDepthLimitAnswersTheLimitColour)
{
    struct Case {
        const char* name;
        const char* scene;
        const char* limits;
    } cases[] = {
        {"mirror box, depth 4", kMirrorBox, "sett recurse, 4;\n"},
        {"mirror box, depth 1", kMirrorBox, "sett recurse, 1;\n"},
        // No depth at all refuses the camera rays themselves.
        {"open scene, depth 0", kOpenScene, "sett recurse, 0;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchResult r = script(std::string(c.scene) + c.limits +
                                      "sett maxRayColor, (0.2, 0.4, 0.6);\n"
                                      "sett outputTo, \"out.png\";\nrender;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        ASSERT_NE(b, nullptr) << r.out;
        ASSERT_EQ(b->width(), 16);
        ASSERT_EQ(b->height(), 12);
        EXPECT_EQ(pixelsOtherThan(*b, 51 / 255.0f, 102 / 255.0f, 153 / 255.0f), 0);
    }
    // The default limit colour is black, and the open scene's own colour
    // shows again once its rays may be traced.
    const LaunchResult r = script(std::string(kOpenScene) + "sett outputTo, \"open.png\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("open.png");
    ASSERT_NE(b, nullptr) << r.out;
    EXPECT_NEAR(b->getPixelRGB(8, 6).r, 0.5f, 1.5f / 255.0f);
}

// A highlight (the "reflect" lobe, which a ray whose weight was cut to 0
// does not shade) seen in a mirror: the camera ray hits the mirror at depth
// 1, the mirror's ray reaches the highlight plane behind the camera.
const char* const kHighlightInMirror =
    "surface m, metalic;\n"
    "surface h, reflect, 1;\n"
    "blend b, default;\n"
    "objectAdd rectangle, (-50, -50, 5), (100, 0, 0), (0, 100, 0), m, b;\n"
    "objectAdd rectangle, (-50, -50, -10), (0, 100, 0), (100, 0, 0), h, b;\n"
    "lightAdd point, (0, 0, -2), (50, 50, 50);\n"
    "camera perspective, (16, 12), 8, (0, 0, 0)@<>;\n"
    "sett renderInfo, '';\n";

TEST_F(RayLimits, CutOffWeightAndDepthEndTheReflectedHighlight)
{
    const LaunchResult plain = script(std::string(kHighlightInMirror) + "sett outputTo, \"plain.png\";\nrender;\n");
    ASSERT_EQ(plain.status, 0) << plain.out;
    std::unique_ptr<Bitmap> base = image("plain.png");
    ASSERT_NE(base, nullptr) << plain.out;
    // The highlight shows in the mirror: the reference the cases change.
    ASSERT_GT(base->getPixelRGB(8, 6).r, 0.1f);
    struct Case {
        const char* limits;
        bool cut;
    } cases[] = {
        // The mirror's ray weighs 1: a cut-off weight above it cuts it.
        {"sett aWeight, 2;", true},
        {"sett aWeight, 0.5;", false},
        // The mirror's ray is traced at depth 1.
        {"sett aRecurse, 1;", true},
        {"sett aRecurse, 2;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits);
        const LaunchResult r =
            script(std::string(kHighlightInMirror) + c.limits + "\nsett outputTo, \"cut.png\";\nrender;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("cut.png");
        ASSERT_NE(b, nullptr) << r.out;
        if (c.cut) {
            EXPECT_EQ(pixelsOtherThan(*b, 0, 0, 0), 0);
        } else {
            for (int32_t y = 0; y < 12; ++y)
                for (int32_t x = 0; x < 16; ++x)
                    ASSERT_EQ(b->getPixelRGB(x, y).r, base->getPixelRGB(x, y).r) << x << "," << y;
        }
    }
}

TEST_F(RayLimits, ADepthBeyondTheStackIsCappedAndRenders)
{
    // Two facing mirrors far wider than the view: a camera ray between them
    // bounces until the depth limit ends it.
    const LaunchResult r = script(
        "surface m, metalic;\n"
        "blend b, default;\n"
        "objectAdd rectangle, (-1e5, -1e5, 1), (2e5, 0, 0), (0, 2e5, 0), m, b;\n"
        "objectAdd rectangle, (-1e5, -1e5, -1), (0, 2e5, 0), (2e5, 0, 0), m, b;\n"
        "lightAdd point, (0, 0.5, 0), (1, 1, 1);\n"
        "camera perspective, (8, 6), 4, (0, 0, 0)@<>;\n"
        "sett recurse, 1000000;\n"
        "sett maxRayColor, (0.2, 0.4, 0.6);\n"
        "sett outputTo, \"deep.png\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("**! Ray recursion depth 1000000 is deeper than a render thread's stack holds"),
              std::string::npos)
        << r.out;
    std::unique_ptr<Bitmap> b = image("deep.png");
    ASSERT_NE(b, nullptr) << r.out;
    // Every ray ends at a limit: the depth's, or the stack's (which answers
    // the same colour) in a build whose frames are larger.
    EXPECT_EQ(pixelsOtherThan(*b, 51 / 255.0f, 102 / 255.0f, 153 / 255.0f), 0);
}

TEST_F(RayLimits, FailuresFailTheScript)
{
    const std::string scene = std::string(kOpenScene);
    struct Case {
        const char* name;
        std::string text;
        const char* line;  // a line the output must hold
    } cases[] = {
        {"unsaveable output", scene + "sett outputTo, \"/nonexistent/dir/x.png\";\nrender;\n",
         "!!! Cannot save to '/nonexistent/dir/x.png': folder '/nonexistent/dir': No such file or directory"},
        {"camera of no size", "camera perspective, (0, 0), 8, (0, 0, 0)@<>;\nrender;\n",
         "An image size needs a non-zero width and height"},
        {"view of no height", scene + "view size, (320, 0);\nrender;\n",
         "An image size needs a non-zero width and height"},
        {"unknown diffuse model", "texture g, color, (1, 1, 1);\nsurface s, diffuse, g, 10001;\n",
         "Unknown diffuse model 10001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchResult r = script(c.text);
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("!!! "), std::string::npos) << r.out;
    }
}

TEST_F(RayLimits, ARenderWithoutAnOutputFileSaysSo)
{
    const LaunchResult r = script(std::string(kOpenScene) + "render;\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string line = "**! No output file is set (sett outputTo): the image is not saved";
    const size_t at = r.out.find(line);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << r.out;
}

TEST_F(RayLimits, SampleCountsBeyondAPixelAreCapped)
{
    struct Case {
        const char* setting;
        const char* line;
    } cases[] = {
        {"sett imageSampler, rotUniform, 100000;",
         "**! Image sampler count 100000 is more than a pixel can use; 256 is used"},
        {"sett imageSampler, totalRandom, 10000000;",
         "**! Image sampler count 10000000 is more than a pixel can use; 65536 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // No shape: no edge to resample, a quick render with the capped count.
        const LaunchResult r = script(std::string("camera perspective, (16, 12), 8, (0, 0, 0)@<>;\n") + c.setting +
                                      "\nsett imageSampler, none;\nsett outputTo, \"s.png\";\nrender;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
}

}  // namespace
