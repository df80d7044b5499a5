// Scene scripts through the console launcher to a PNG file: the sphere's
// pixel count and shading and a tube's annulus against their analytic
// values, and the sample scene of the source tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"

namespace {

using LauncherRender = LauncherScriptTest;

// A unit sphere 5 units in front of a camera of focal length 400 fills a
// disc of radius 400/sqrt(24) pixels: pi * 400^2 / 24 = 20944 pixels, whose
// centres number 20960 on this grid. The surface's first statement declares
// a symbol of the object group before anything else asked for the group.
const char* const kSphere =
    "texture half, color, (0.5, 0.5, 0.5);\n"
    "texture grey, color, (0.8, 0.8, 0.8);\n"
    "surface s, shaded, %s;\n"
    "blend b, default;\n"
    "objectAdd sphere, (0, 0, 0), 1, s, b;\n"
    "camera perspective, (320, -240), 400, (0, 0, -5)@<>;\n"
    "%s\n"
    "sett outputTo, \"out.png\";\n"
    "render;\n";

std::string sphereScript(const char* texture, const char* light)
{
    char text[1024];
    std::snprintf(text, sizeof text, kSphere, texture, light);
    return text;
}

// The pixels that are not black above the information bar (the bottom 22
// rows of a 320 x 240 frame); each must be the grey `level` to one step.
int32_t litPixelsAboveTheBar(Bitmap& b, float level)
{
    EXPECT_EQ(b.width(), 320);
    EXPECT_EQ(b.height(), 240);
    int32_t lit = 0;
    for (int32_t y = 0; y < 240 - 22; ++y)
        for (int32_t x = 0; x < 320; ++x) {
            const rgb p = b.getPixelRGB(x, y);
            if (p.r + p.g + p.b > 0.0f) {
                ++lit;
                EXPECT_NEAR(p.r, level, 1.0f / 255.0f) << x << "," << y;
                EXPECT_NEAR(p.g, level, 1.0f / 255.0f) << x << "," << y;
            }
        }
    return lit;
}

TEST_F(LauncherRender, AmbientSphereCoversItsAnalyticDisc)
{
    const LaunchResult r = script(sphereScript("half", "lightAdd ambient, (0.5, 0.5, 0.5);"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    // Texture 0.5 under ambient 0.5 everywhere on the sphere.
    EXPECT_NEAR(litPixelsAboveTheBar(*b, 0.25f), 20960, 5);
}

// A function plot at z = -1 (a script variable), 4 units before the camera:
// the square [-1, 1]^2 covers 200 x 200 pixels, of which the 198 rows above
// the information bar are seen, each at texture 0.5 under ambient 1. Its
// walls and base lie behind it. The texture and surface are symbols of the
// plotted group itself.
TEST_F(LauncherRender, FunctionPlotCoversItsSquare)
{
    const LaunchResult r = script(
        "lightAdd ambient, (1, 1, 1);\n"
        "group select, \"plot\";\n"
        "texture half, color, (0.5, 0.5, 0.5);\n"
        "surface s, shaded, half;\n"
        "blend b, default;\n"
        "var h = -1;\n"
        "group attachSet, function, \"h + 0*x*y\", (0,0,0)@<0,0,0>, 1, 1, 8, 8, s, b;\n"
        "group select;\n"
        "camera perspective, (320, -240), 400, (0, 0, -5)@<>;\n"
        "sett outputTo, \"out.png\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    EXPECT_EQ(litPixelsAboveTheBar(*b, 0.5f), 200 * 198);
}

TEST_F(LauncherRender, PointLightShadesTheCentreByTheCosine)
{
    // No falloff: the centre's normal faces the camera, the light is at
    // (0, 4, -3) above it, so n.l = 2/sqrt(20) = 0.4472 and the pixel 0.8 x 0.4472.
    const LaunchResult r = script(sphereScript("grey", "lightAdd point, (0, 4, -3), (1, 1, 1);"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    const rgb centre = b->getPixelRGB(160, 120);
    EXPECT_NEAR(centre.r * 255.0f, 91.0f, 1.0f);
    // Y is up: the top of the sphere faces the light, its bottom is dark.
    EXPECT_GT(b->getPixelRGB(160, 60).r, centre.r);
    EXPECT_EQ(b->getPixelRGB(160, 190).r, 0.0f);
}

TEST_F(LauncherRender, SampleSceneRendersWithItsShadow)
{
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const LaunchResult r = launch(std::string(source) + "/scenes/first.zs");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** Done 100%\n"), std::string::npos) << r.out;
    std::unique_ptr<Bitmap> b = image("first.png");
    ASSERT_NE(b, nullptr) << r.out;
    ASSERT_EQ(b->width(), 640);
    ASSERT_EQ(b->height(), 480);
    // The ball is red; the floor right of it lies in its shadow, the floor
    // left of it in the light.
    const rgb ball = b->getPixelRGB(320, 260);
    EXPECT_GT(ball.r, 2.0f * ball.g);
    const rgb shade = b->getPixelRGB(470, 330), light = b->getPixelRGB(120, 330);
    EXPECT_LT(shade.g, 0.5f * light.g);
}

// A tube of radius 1 along the view axis from z = 10 to 14, seen end-on
// from the origin with focal length 256: its inside shows as an annulus
// from 256/14 = 18.3 to 256/10 = 25.6 pixels around the image centre.
TEST_F(LauncherRender, EndOnTubeLightsItsAnnulus)
{
    const LaunchResult r = script(
        "texture w, color, (1, 1, 1);\n"
        "surface s, shaded, w;\n"
        "blend b, default;\n"
        "objectAdd tube, (0, 0, 10)@<>, 1, 4, s, b;\n"
        "lightAdd ambient, (1, 1, 1);\n"
        "camera perspective, (128, -128), 256, (0, 0, 0)@<>;\n"
        "sett outputTo, \"out.png\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    float inner = 1e9f, outer = 0.0f;
    for (int32_t y = 0; y < 128 - 22; ++y)
        for (int32_t x = 0; x < 128; ++x) {
            const rgb p = b->getPixelRGB(x, y);
            if (p.r + p.g + p.b <= 0.0f) continue;
            const float dx = float(x) + 0.5f - 64.0f, dy = float(y) + 0.5f - 64.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            inner = std::min(inner, d);
            outer = std::max(outer, d);
        }
    // Pixel centres: within a pixel of the analytic radii.
    EXPECT_NEAR(inner, 256.0f / 14.0f, 1.0f);
    EXPECT_NEAR(outer, 256.0f / 10.0f, 1.0f);
}

TEST_F(LauncherRender, DisplacedQuadRefusesAMapOfOneSample)
{
    const LaunchResult r = script("displaceMap dm, (1, 1);\nshape q, dQuad, 3, dm;\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("!!! Displace map needs at least 2 samples along each axis"), std::string::npos) << r.out;
}

// A displaced quad spans its map's samples 0 .. w - 1 by 0 .. h - 1 from
// corner 0 (sample 0 along p1 - p0, and along p3 - p0). Seen obliquely under
// ambient light, 96 x 72 pixels: (a) a map of heights all 0.5 is the plane
// halfway between the faces, pixel for pixel; (b) a bump drawn at samples
// (12, 4) of a 17 x 17 map stands at x = 0.5, z = -0.5, where a small
// sphere put there lands in the picture (its silhouette's centre); a point
// light tells the bump's slopes from the ground.
std::string displaceScene(const std::string& shape)
{
    return "texture red, color, (0.8, 0.15, 0.1);\n"
           "blend solid, default;\n"
           "sett renderInfo, '';\n"
           "surface redS, shaded, red;\n"
           "lightAdd ambient, (1, 1, 1);\n"
           "camera perspective, (96, -72), 72, (0, 3, -4)@<0, 30, 0>;\n" +
           shape + "sett outputTo, \"out.png\";\nrender;\n";
}

const char* const kDisplacedQuad =
    "objectAdd dQuad, 0, dm, (-1, 0, -1), (1, 0, -1), (1, 0, 1), (-1, 0, 1), (-1, %s, -1), (1, %s, -1), "
    "(1, %s, 1), (-1, %s, 1), redS, solid;\n";

std::string displacedQuad(const char* top)
{
    char text[512];
    std::snprintf(text, sizeof text, kDisplacedQuad, top, top, top, top);
    return text;
}

// Covered pixels (any channel above 0) and the centre of those that differ
// from `other` (or of all covered ones when other is null).
struct Coverage {
    int32_t covered = 0, differing = 0;
    double cx = 0, cy = 0;
};

Coverage coverage(Bitmap& b, Bitmap* other)
{
    Coverage c;
    int32_t n = 0;
    for (int32_t y = 0; y < b.height(); ++y)
        for (int32_t x = 0; x < b.width(); ++x) {
            const rgb p = b.getPixelRGB(x, y);
            const bool on = p.r + p.g + p.b > 0.0f;
            c.covered += on;
            bool counted = on;
            if (other) {
                const rgb q = other->getPixelRGB(x, y);
                counted = std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 1.5f / 255.0f;
                c.differing += counted;
            }
            if (counted) {
                c.cx += x;
                c.cy += y;
                ++n;
            }
        }
    if (n > 0) {
        c.cx /= n;
        c.cy /= n;
    }
    return c;
}

TEST_F(LauncherRender, DisplacedQuadSpansItsMap)
{
    auto renderScene = [this](const std::string& text) {
        const LaunchResult r = script(text);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        return image("out.png");
    };
    // (a) Heights 0.5 between y = 0 and y = 1: the plane y = 0.5.
    std::unique_ptr<Bitmap> half = renderScene(displaceScene("displaceMap dm, (17, 17);\nbitmapOp dm, clear, (0.5, 0.5, 0.5, 1);\n" +
                             displacedQuad("1")));
    std::unique_ptr<Bitmap> plane = renderScene(displaceScene("objectAdd rectangle, (-1, 0.5, -1), (0, 0, 2), (2, 0, 0), redS, solid;\n"));
    ASSERT_TRUE(half && plane);
    const Coverage flat = coverage(*half, plane.get());
    EXPECT_GT(flat.covered, 400);
    EXPECT_EQ(flat.covered, coverage(*plane, nullptr).covered);
    EXPECT_EQ(flat.differing, 0);

    // (b) A bump of height 1 (y = 0.5) at samples (12, 4), radius 2 samples.
    // A point light straight above shades its slopes apart from the ground
    // and casts no shadow beside it.
    const std::string lit = "lightAdd point, (0.5, 4, -0.5), (1, 1, 1);\n";
    std::unique_ptr<Bitmap> bump = renderScene(displaceScene(lit + "displaceMap dm, (17, 17);\nbitmapOp dm, circle, (12, 4), 2, (1, 1, 1, 1);\n" +
                             displacedQuad("0.5")));
    std::unique_ptr<Bitmap> ground = renderScene(displaceScene(lit + "displaceMap dm, (17, 17);\n" +
                                                                      displacedQuad("0.5")));
    std::unique_ptr<Bitmap> marker =
        renderScene(displaceScene("objectAdd sphere, (0.5, 0.25, -0.5), 0.2, redS, solid;\n"));
    ASSERT_TRUE(bump && ground && marker);
    const Coverage raised = coverage(*bump, ground.get());
    const Coverage there = coverage(*marker, nullptr);
    EXPECT_GT(raised.differing, 10);
    EXPECT_NEAR(raised.cx, there.cx, 2.0);
    EXPECT_NEAR(raised.cy, there.cy, 2.0);
}

// A frame that fails (here: Metropolis paths shorter than two vertices) fails its
// statement: the rest of the script does not run, no picture is written and
// the launcher exits non-zero.
TEST_F(LauncherRender, AFailedFrameEndsTheScriptAsFailed)
{
    const LaunchResult r = script(sphereScript("half", "lightAdd ambient, (0.5, 0.5, 0.5);\nsett renderMode, mlt;\nsett recurse, 1;") +
                                  "echo \"after\";\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("**! Metropolis light transport needs a maximum path length of at least 2"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("!!! Rendering failed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("after"), std::string::npos) << r.out;
    EXPECT_EQ(image("out.png"), nullptr);
}

// A sky image whose colour says where it was read: red steps through four
// longitude bands centred on u = 0, 0.25, 0.5 and 0.75, green is bright in
// the upper half (v < 0.5, the image's top rows).
const int32_t kSkyW = 64, kSkyH = 32;

int32_t skyBand(float u) { return int32_t(std::floor(std::fmod(u + 0.125f + 1.0f, 1.0f) * 4.0f)) & 3; }
float skyRed(int32_t band) { return float(band * 60 + 30) / 255.0f; }
float skyGreen(float v) { return v < 0.5f ? 200.0f / 255.0f : 50.0f / 255.0f; }

void writeSky(const std::string& path)
{
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << kSkyW << " " << kSkyH << "\n255\n";
    for (int32_t y = 0; y < kSkyH; ++y)
        for (int32_t x = 0; x < kSkyW; ++x) {
            const float u = (float(x) + 0.5f) / float(kSkyW), v = (float(y) + 0.5f) / float(kSkyH);
            const unsigned char p[3] = {static_cast<unsigned char>(std::lround(skyRed(skyBand(u)) * 255.0f)),
                                        static_cast<unsigned char>(std::lround(skyGreen(v) * 255.0f)), 100};
            f.write(reinterpret_cast<const char*>(p), 3);
        }
}

// Where a direction reads the image: (u, v) of the spherical or the
// fish-eye mapping about the negated identity axes.
void sphereUv(const float d[3], float uv[2])
{
    const double pi = 3.14159265358979323846;
    uv[0] = float(std::atan2(-d[2], -d[0]) * (-1.0 / (2.0 * pi)) + 0.5);
    uv[1] = float(std::asin(-d[1]) / pi + 0.5);
}

void fishEyeUv(const float d[3], float uv[2])
{
    const double pi = 3.14159265358979323846;
    const double mx = -d[0], s = std::sqrt(std::max(0.0, 1.0 - mx * mx));
    const double b = s > 0 ? std::acos(mx) / s / (2.0 * pi) : 0.0;
    uv[0] = float(0.5 + d[2] * b);
    uv[1] = float(0.5 - d[1] * b);
}

// Rays that leave the scene shade with the scene's background: the
// directions map shows each pixel's camera direction x 0.5 + 0.5.
TEST_F(LauncherRender, RaysThatLeaveTheSceneSeeTheBackground)
{
    const LaunchResult r = script(
        "background directionsMap;\n"
        "camera perspective, (64, -48), 40, (0, 0, 0)@<>;\n"
        "sett outputTo, \"out.png\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    for (int32_t y : {0, 10, 25})
        for (int32_t x : {0, 31, 63}) {
            // Y up (negative image height): image rows run down world Y.
            const float dx = float(x) + 0.5f - 32.0f, dy = 24.0f - (float(y) + 0.5f), dz = 40.0f;
            const float n = std::sqrt(dx * dx + dy * dy + dz * dz);
            const rgb p = b->getPixelRGB(x, y);
            EXPECT_NEAR(p.r, dx / n * 0.5f + 0.5f, 1.5f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.g, dy / n * 0.5f + 0.5f, 1.5f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.b, dz / n * 0.5f + 0.5f, 1.5f / 255.0f) << x << "," << y;
        }
}

// Any shader node can be the background: a texture node shows its texture
// by direction (here a solid colour, alpha kept out of the picture).
TEST_F(LauncherRender, ATextureNodeIsABackground)
{
    const LaunchResult r = script(
        "sett renderInfo, '';\n"
        "metaTexture c;\n"
        "metaTextureSet c, color, (0.2, 0.4, 0.6);\n"
        "background shader, c;\n"
        "camera perspective, (32, -24), 40, (0, 0, 0)@<>;\n"
        "sett outputTo, \"out.png\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    for (int32_t y : {0, 12, 23})
        for (int32_t x : {0, 16, 31}) {
            const rgb p = b->getPixelRGB(x, y);
            EXPECT_NEAR(p.r, 0.2f, 1.5f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.g, 0.4f, 1.5f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.b, 0.6f, 1.5f / 255.0f) << x << "," << y;
        }
}

// The bitmap-mapped backgrounds show the image where the analytic mapping
// of each pixel's direction says, for the camera turned to four headings.
TEST_F(LauncherRender, MappedBackgroundsShowTheImageByDirection)
{
    writeSky(dir + "/sky.ppm");
    const int32_t headings[] = {0, 90, 180, 270};
    for (const char* form : {"sphereMap", "fishEyeMap"}) {
        SCOPED_TRACE(form);
        std::string text = "sett renderInfo, '';\nbitmap sky, load, \"sky.ppm\";\nbackground " + std::string(form) + ", sky, <0, 0, 0>;\n";
        for (int32_t h : headings)
            text += "camera perspective, (64, -48), 40, (0, 0, 0)@<" + std::to_string(h) +
                    ", 0, 0>;\nsett outputTo, \"h" + std::to_string(h) + ".png\";\nrender;\n";
        const LaunchResult r = script(text);
        ASSERT_EQ(r.status, 0) << r.out;
        int32_t checked = 0;
        for (int32_t h : headings) {
            std::unique_ptr<Bitmap> b = image(("h" + std::to_string(h) + ".png").c_str());
            ASSERT_NE(b, nullptr) << r.out;
            const double a = h * 3.14159265358979323846 / 180.0;
            const float fwd[3] = {float(std::sin(a)), 0, float(std::cos(a))};
            const float right[3] = {float(std::cos(a)), 0, float(-std::sin(a))};
            for (int32_t y = 0; y < 48; y += 3)
                for (int32_t x = 0; x < 64; x += 3) {
                    const float dx = float(x) + 0.5f - 32.0f, dy = 24.0f - (float(y) + 0.5f), dz = 40.0f;
                    float d[3];
                    for (int k = 0; k < 3; ++k) d[k] = dx * right[k] + dz * fwd[k] + (k == 1 ? dy : 0.0f);
                    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                    for (float& c : d) c /= n;
                    float uv[2];
                    if (form[0] == 's') sphereUv(d, uv);
                    else fishEyeUv(d, uv);
                    // Away from the band edges (the lookup filters between pixels).
                    const float t = std::fmod(uv[0] + 0.125f + 1.0f, 1.0f) * 4.0f;
                    if (std::fabs(t - std::round(t)) < 0.15f || std::fabs(uv[1] - 0.5f) < 0.06f) continue;
                    const rgb p = b->getPixelRGB(x, y);
                    EXPECT_NEAR(p.r, skyRed(skyBand(uv[0])), 2.5f / 255.0f) << "heading " << h << " at " << x << "," << y;
                    EXPECT_NEAR(p.g, skyGreen(uv[1]), 2.5f / 255.0f) << "heading " << h << " at " << x << "," << y;
                    ++checked;
                }
        }
        EXPECT_GT(checked, 300);
    }
}

// A meta texture with a planar ("rect") mapping puts a checker on the floor
// exactly where the low-level bitmap texture over the same mapping does.
TEST_F(LauncherRender, MetaTextureRectMatchesTheLowLevelTexture)
{
    {
        std::ofstream f(dir + "/checker.ppm", std::ios::binary);
        f << "P6\n64 64\n255\n";
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const unsigned char v = ((x / 16 + y / 16) & 1) ? 255 : 0;
                const unsigned char p[3] = {v, v, v};
                f.write(reinterpret_cast<const char*>(p), 3);
            }
    }
    const std::string scene =
        "sett renderInfo, '';\n"
        "bitmap pic, load, \"checker.ppm\";\n"
        "mapping onFloor, rect, (0.5, 0, 0), (0, 0, 0.5), (0, 0, 0);\n"
        "texture low, bitmap, onFloor, pic;\n"
        "metaTexture meta;\n"
        "metaTextureSet meta, bitmap, pic;\n"
        "metaTextureSet meta, lod, 0;\n"
        "metaTextureSet meta, mapping, rect, (0.5, 0, 0), (0, 0, 0.5), (0, 0, 0);\n"
        "texture high, fromShader, meta;\n"
        "blend solid, default;\n"
        "lightAdd ambient, (1, 1, 1);\n"
        "camera perspective, (320, -240), 300, (0, 1.5, -6)@<0, 12, 0>;\n";
    const LaunchResult r = script(scene +
                                  "surface s, shaded, low;\nobjectAdd wall, (0, -1, 0), (0, 1, 0), s, solid;\n"
                                  "sett outputTo, \"low.png\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const LaunchResult m = script(scene +
                                  "surface s, shaded, high;\nobjectAdd wall, (0, -1, 0), (0, 1, 0), s, solid;\n"
                                  "sett outputTo, \"meta.png\";\nrender;\n");
    ASSERT_EQ(m.status, 0) << m.out;
    std::unique_ptr<Bitmap> low = image("low.png"), meta = image("meta.png");
    ASSERT_TRUE(low && meta);
    int32_t bright = 0, dark = 0, differ = 0;
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x) {
            const float a = low->getPixelRGB(x, y).g, b = meta->getPixelRGB(x, y).g;
            if (std::fabs(a - b) > 2.5f / 255.0f) ++differ;
            if (b > 0.9f) ++bright;
            if (b < 0.1f && y > 120) ++dark;  // below the horizon: the floor's dark squares
        }
    EXPECT_EQ(differ, 0);
    // Both colours of the checker show on the floor.
    EXPECT_GT(bright, 2000);
    EXPECT_GT(dark, 2000);
}

// The physical sky's sun over a white floor in a Y-up scene. The sky's
// zenith is -Y unless its orientation turns it over: the sun travelling
// (1, -0.6, -0.8) lies under that sky's horizon, says so and gives no light
// (it used to light the floor with red of 10^7 and green of 0.04); the sky
// turned over by a pitch of 180 degrees has it 25 degrees up, lighting the
// floor with a plausible daylight colour.
TEST_F(LauncherRender, PhysicalSunLightsAYUpFloorOnlyWhenTheSkyIsTurnedOver)
{
    const char* const scene =
        "shOb sky, physky2, (1, -0.6, -0.8), 3%s;\n"
        "lightAdd phySun, sky;\n"
        "texture white, color, (1, 1, 1);\n"
        "surface floorS, diffuse, white;\n"
        "blend solid, default;\n"
        "objectAdd rectangle, (-5, 0, -5), (10, 0, 0), (0, 0, 10), floorS, solid;\n"
        "camera perspective, (32, -24), 30, (0, 2, -6)@<0, 20, 0>;\n"
        "sett renderInfo, '';\n"
        "sett outputTo, \"out.hdr\";\n"
        "render;\n";
    for (bool turned : {false, true}) {
        char text[1024];
        std::snprintf(text, sizeof text, scene, turned ? ", 1, <0, 180, 0>" : "");
        const LaunchResult r = script(text);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("**! The sun is below its sky's horizon and gives no light\n") != std::string::npos,
                  !turned)
            << r.out;
        std::unique_ptr<Bitmap> b = image("out.hdr");
        ASSERT_NE(b, nullptr) << r.out;
        // The floor fills the lower half of the frame.
        for (int32_t y : {14, 18, 23})
            for (int32_t x : {2, 16, 29}) {
                const rgb p = b->getPixelRGB(x, y);
                for (float v : {p.r, p.g, p.b}) {
                    ASSERT_TRUE(std::isfinite(v)) << x << "," << y;
                    if (turned) {
                        EXPECT_GT(v, 0.02f) << x << "," << y;
                        EXPECT_LT(v, 5.0f) << x << "," << y;
                    } else {
                        EXPECT_EQ(v, 0.0f) << x << "," << y;
                    }
                }
                if (turned) {
                    EXPECT_GT(p.g, 0.3f * p.r) << x << "," << y;
                    EXPECT_GT(p.b, 0.2f * p.r) << x << "," << y;
                }
            }
    }
}

// A point-lit scene renders bit for bit alike on 1 and 8 threads in every
// deterministic sampling mode ("threads" clears the scene, so each thread
// count is its own run). The HDR file keeps more than 8 bits a channel.
TEST_F(LauncherRender, PointLitFramesDoNotDependOnTheThreadCount)
{
    const char* scene =
        "texture w, color, (0.8, 0.7, 0.6);\n"
        "surface s, shaded, w;\n"
        "blend b, default;\n"
        "objectAdd sphere, (0, 0, 0), 1, s, b;\n"
        "objectAdd wall, (0, -1, 0), (0, 1, 0), s, b;\n"
        "lightAdd point, (-2, 4, -3), (1, 1, 1);\n"
        "camera perspective, (96, -64), 90, (0, 0.5, -5)@<>;\n"
        "sett renderInfo, \"\";\n";
    for (const char* mode : {"none", "uniform, 3", "rotUniform, 3", "totalUniform, 3", "totalRotUniform, 3"}) {
        std::string frames[2];
        for (int i = 0; i < 2; ++i) {
            const int threads = i == 0 ? 1 : 8;
            const LaunchResult r = script("threads " + std::to_string(threads) + ";\n" + scene +
                                          "sett imageSampler, " + mode + ";\n" +
                                          "sett outputTo, \"out.hdr\";\nrender;\n");
            ASSERT_EQ(r.status, 0) << mode << "\n" << r.out;
            std::ifstream in(dir + "/out.hdr", std::ios::binary);
            frames[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            ASSERT_FALSE(frames[i].empty()) << mode;
        }
        EXPECT_TRUE(frames[0] == frames[1]) << mode;
    }
}

}  // namespace
