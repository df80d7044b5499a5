// The scene's post-processing filter on rendered frames through the
// launcher: "*** Postprocessing", the filtered picture, the filter that
// saves the frame as JPEG, "view postProcess" on the last frame, and the
// glow at the picture's edges.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"
#include "tests/toolcheck.h"

namespace {

class PostProcessScenes : public LauncherScriptTest {
protected:
    // Runs the script, which must end well, and reads the two pictures it
    // writes (call through ASSERT_NO_FATAL_FAILURE).
    void renderPair(const std::string& text, const char* first, const char* second, std::unique_ptr<Bitmap>& a,
                    std::unique_ptr<Bitmap>& b)
    {
        const LaunchResult r = script(text);
        ASSERT_EQ(r.status, 0) << r.out;
        a = image(first);
        b = image(second);
        ASSERT_TRUE(a && b) << r.out;
    }
};

// The direction map through a small perspective camera: every pixel a
// different colour.
const char* const kScene =
    "background directionsMap;\n"
    "camera perspective, (40, 30), 40, (0, 0, 0)@<>;\n"
    "sett renderInfo, '';\n";

}  // namespace

TEST_F(PostProcessScenes, SceneFilterChangesEveryFrame)
{
    const LaunchResult r = script(std::string(kScene) +
                                  "sett outputTo, \"plain.hdr\";\nrender;\n"
                                  "postProcess desaturate, 1;\n"
                                  "sett outputTo, \"grey.hdr\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Only the filtered frame says so.
    const size_t first = r.out.find("*** Postprocessing");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("*** Postprocessing", first + 1), std::string::npos) << r.out;
    EXPECT_GT(first, r.out.find("plain.hdr")) << r.out;
    std::unique_ptr<Bitmap> plain = image("plain.hdr"), grey = image("grey.hdr");
    ASSERT_TRUE(plain && grey) << r.out;
    for (int32_t y = 0; y < 30; y += 6)
        for (int32_t x = 0; x < 40; x += 7) {
            const rgb a = plain->getPixelRGB(x, y), g = grey->getPixelRGB(x, y);
            const float mean = (a.r + a.g + a.b) / 3;
            // RGBE: one shared exponent, 8 bits a channel.
            EXPECT_NEAR(g.r, mean, 4e-3f) << x << "," << y;
            EXPECT_EQ(g.r, g.g);
            EXPECT_EQ(g.g, g.b);
        }
}

TEST_F(PostProcessScenes, SaveImageFilterWritesJpegAtItsQuality)
{
    ASSERT_TRUE(toolcheck::have({"identify"}));
    const LaunchResult r = script(std::string(kScene) + "postProcess saveImage, \"pp\", jpg, 0.8;\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(testutil::runShell("identify -format '%m %Q %w %h' '" + dir + "/pp'").out, "JPEG 80 40 30") << r.out;
}

TEST_F(PostProcessScenes, ViewPostProcessChangesTheLastFrame)
{
    std::unique_ptr<Bitmap> before, after;
    ASSERT_NO_FATAL_FAILURE(renderPair(std::string(kScene) +
                                           "sett outputTo, \"before.hdr\";\nrender;\n"
                                           "view postProcess, mult, (0.5, 0, 2);\n"
                                           "view save, \"after.hdr\";\n",
                                       "before.hdr", "after.hdr", before, after));
    const rgb a = before->getPixelRGB(10, 10), b = after->getPixelRGB(10, 10);
    EXPECT_NEAR(b.r, a.r * 0.5f, 4e-3f);
    EXPECT_EQ(b.g, 0.0f);
    EXPECT_NEAR(b.b, a.b * 2.0f, 8e-3f);
}

// Z2's "postprocess desaturate" is the same filter as the command's.
TEST_F(PostProcessScenes, Z2DesaturateEqualsTheCommand)
{
    const LaunchResult r = script(std::string(kScene) +
                                  "postProcess desaturate, 1;\n"
                                  "sett outputTo, \"command.hdr\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // A fresh script for the Z2 form: the scene starts without a filter.
    const LaunchResult z = script(std::string(kScene) +
                                  "z2 {\npostprocess desaturate 1\n}\n"
                                  "sett outputTo, \"z2.hdr\";\nrender;\n");
    ASSERT_EQ(z.status, 0) << z.out;
    EXPECT_EQ(z.out.find("not supported"), std::string::npos) << z.out;
    std::unique_ptr<Bitmap> a = image("command.hdr"), b = image("z2.hdr");
    ASSERT_TRUE(a && b) << r.out << z.out;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const rgb p = a->getPixelRGB(x, y), q = b->getPixelRGB(x, y);
            EXPECT_EQ(p.r, q.r);
            EXPECT_EQ(p.g, q.g);
            EXPECT_EQ(p.b, q.b);
        }
}

// A tone-mapper node run as a filter maps the last frame through its tone
// mapper: full desaturation leaves each pixel's mean in every channel.
TEST_F(PostProcessScenes, ToneMapperNodeMapsTheLastFrame)
{
    std::unique_ptr<Bitmap> before, after;
    ASSERT_NO_FATAL_FAILURE(renderPair(std::string(kScene) +
                                           "sett outputTo, \"before.hdr\";\nrender;\n"
                                           "shaderNode t, toneMap, desaturate, 1;\n"
                                           "view postProcess, shader, t;\n"
                                           "view save, \"after.hdr\";\n",
                                       "before.hdr", "after.hdr", before, after));
    for (int32_t y = 0; y < 30; y += 6)
        for (int32_t x = 0; x < 40; x += 7) {
            const rgb a = before->getPixelRGB(x, y), g = after->getPixelRGB(x, y);
            EXPECT_NEAR(g.r, (a.r + a.g + a.b) / 3, 4e-3f) << x << "," << y;
            EXPECT_EQ(g.r, g.g);
            EXPECT_EQ(g.g, g.b);
        }
}

// Glow over an even background round a white ball: the glow shows round the
// ball (brighter than the control there), and the picture's edges, where the
// background is even, keep the control's level: the light a footprint would
// spread beyond the frame comes back in rather than being lost, and the
// edge pixels do not keep more of their own light than the rest do.
TEST_F(PostProcessScenes, GlowLeavesTheEdgesOfAnEvenPicture)
{
    const std::string scene =
        "background color, (0.3, 0.4, 0.5, 1);\n"
        "texture w, color, (1, 1, 1);\nsurface s, shaded, w;\nblend solid, default;\n"
        "objectAdd sphere, (0, 0, 0), 0.5, s, solid;\nlightAdd ambient, (1, 1, 1);\n"
        "camera perspective, (64, -48), 64, (0, 0, -4)@<>;\nsett renderInfo, '';\n";
    std::unique_ptr<Bitmap> control, glow;
    ASSERT_NO_FATAL_FAILURE(renderPair(scene +
                                           "sett outputTo, \"control.hdr\";\nrender;\n"
                                           "bitmap gl, charRgba, (9, 9);\nbitmapOp gl, clear, (1, 1, 1, 1);\n"
                                           "postProcess glow, 0.5, 4, gl;\n"
                                           "sett outputTo, \"glow.hdr\";\nrender;\n",
                                       "control.hdr", "glow.hdr", control, glow));
    // The ball (radius 8 pixels round the centre) glows out to 4 pixels
    // beyond its edge: the ring just outside it is brighter.
    const double ringControl = regionMean(*control, 32 + 9, 22, 2, 4), ringGlow = regionMean(*glow, 32 + 9, 22, 2, 4);
    std::printf("ring beside the ball %.4f, control %.4f\n", ringGlow, ringControl);
    EXPECT_GT(ringGlow, ringControl + 0.05);
    const struct {
        const char* name;
        int32_t x, y, w, h;
    } edges[] = {
        {"left column", 0, 0, 1, 48}, {"right column", 63, 0, 1, 48}, {"top row", 0, 0, 64, 1},
        {"bottom row", 0, 47, 64, 1}, {"corner", 0, 0, 1, 1},
    };
    for (const auto& e : edges) {
        const double c = regionMean(*control, e.x, e.y, e.w, e.h), g = regionMean(*glow, e.x, e.y, e.w, e.h);
        std::printf("%s: glow %.4f, control %.4f\n", e.name, g, c);
        EXPECT_NEAR(g, c, 0.01 * c) << e.name;
    }
}
