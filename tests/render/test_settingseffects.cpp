// What the settings of a render change in the saved picture, through the
// console launcher: the information bar's text and size, and the ray tone
// mapper applied to every sample; and the scene's ambient light.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "core/module.h"
#include "engine/zinstance.h"
#include "image/bitmap.h"
#include "image/imageio.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"
#include "tests/capturestream.h"
#include "tests/render/launcherscript.h"

namespace {

class SettingsEffects : public LauncherScriptTest {
protected:
    // Renders the script (after the scene below) to out.png and loads it.
    std::unique_ptr<Bitmap> render(const std::string& settings)
    {
        std::remove((dir + "/out.png").c_str());
        const LaunchResult r = script(std::string(kScene) + settings + "\nsett outputTo, \"out.png\";\nrender;\n");
        out = r.out;
        EXPECT_EQ(r.status, 0) << out;
        return image("out.png");
    }

    // A unit sphere 2 units in front of the camera covers the middle columns
    // from top to bottom; texture 0.5 under ambient 0.5 shades it 0.25 all over.
    static constexpr const char* kScene =
        "texture half, color, (0.5, 0.5, 0.5);\n"
        "surface s, shaded, half;\n"
        "blend b, default;\n"
        "objectAdd sphere, (0, 0, 0), 1, s, b;\n"
        "camera perspective, (320, -240), 400, (0, 0, -2)@<>;\n"
        "lightAdd ambient, (0.5, 0.5, 0.5);\n";

    std::string out;
};

TEST_F(SettingsEffects, EmptyInfoTextLeavesTheBottomRowsAlone)
{
    std::unique_ptr<Bitmap> plain = render("");
    ASSERT_NE(plain, nullptr) << out;
    // The default bar darkens the bottom 22 rows: 0.25 becomes 0.0625 there.
    EXPECT_NEAR(plain->getPixelRGB(300, 120).r, 0.25f, 1.0f / 255.0f);
    EXPECT_NEAR(plain->getPixelRGB(300, 239).r, 0.0625f, 1.0f / 255.0f);
    EXPECT_NEAR(plain->getPixelRGB(300, 217).r, 0.25f, 1.0f / 255.0f);

    std::unique_ptr<Bitmap> none = render("sett renderInfo, \"\";");
    ASSERT_NE(none, nullptr) << out;
    for (int32_t y = 200; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
            ASSERT_EQ(none->getPixelRGB(x, y).r, none->getPixelRGB(x, y - 100).r) << x << "," << y;
}

TEST_F(SettingsEffects, InfoBarTakesItsHeightFromTheSettings)
{
    std::unique_ptr<Bitmap> b = render("sett renderInfoSize, 0.66, 40;");
    ASSERT_NE(b, nullptr) << out;
    EXPECT_NEAR(b->getPixelRGB(300, 199).r, 0.25f, 1.0f / 255.0f);
    EXPECT_NEAR(b->getPixelRGB(300, 201).r, 0.0625f, 1.0f / 255.0f);
}

TEST_F(SettingsEffects, RayToneMapperMapsEverySample)
{
    // Gamma 2, exposure 1: each channel becomes its square root, 0.25 -> 0.5.
    std::unique_ptr<Bitmap> b =
        render("shaderNode t, toneMap, gamma, 2, 1;\nsett toneMapping, ray, t;\nsett renderInfo, \"\";");
    ASSERT_NE(b, nullptr) << out;
    int32_t counted = 0;
    for (int32_t y = 0; y < 240; y += 7)
        for (int32_t x = 120; x < 200; x += 5) {
            ASSERT_NEAR(b->getPixelRGB(x, y).r, 0.5f, 1.0f / 255.0f) << x << "," << y;
            ++counted;
        }
    EXPECT_GT(counted, 100);
    // A later neutral tone mapper replaces it.
    b = render("shaderNode t, toneMap, gamma, 2, 1;\nsett toneMapping, ray, t;\n"
               "shaderNode n, toneMap, linear;\nsett toneMapping, ray, n;");
    ASSERT_NE(b, nullptr) << out;
    EXPECT_NEAR(b->getPixelRGB(160, 120).r, 0.25f, 1.0f / 255.0f);
}

// Each ray tone mapper against its formula on the sphere's 0.25 grey. The
// exponential curves at parameter 1 were taken for the identity and left
// 0.25 alone; the alpha-gamma curves squared where gamma takes the root.
TEST_F(SettingsEffects, RayToneMappersFollowTheirFormulas)
{
    const double e = 1.0 - std::exp(-0.25);  // (1 - e^(-parameter x c)) x exposure
    const struct {
        const char* mapper;
        double value;
    } cases[] = {
        {"exponential, 1", e},          {"vExponential, 1", e},       {"exponential, 1, 2", 2 * e},
        {"exponential, 4", 1.0 - std::exp(-1.0)},                    {"vGamma, 2", 0.5},
        {"gammaAlpha, 2, 1", 0.5},      {"vGammaAlpha, 2, 1", 0.5},   {"gammaAlpha, 0.5, 1", 0.0625},
        {"gamma, 1", 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapper);
        std::unique_ptr<Bitmap> b = render(std::string("shaderNode t, toneMap, ") + c.mapper +
                                           ";\nsett toneMapping, ray, t;\nsett renderInfo, \"\";");
        ASSERT_NE(b, nullptr) << out;
        EXPECT_NEAR(b->getPixelRGB(160, 60).r, c.value, 1.0 / 255.0);
        EXPECT_NEAR(b->getPixelRGB(150, 180).g, c.value, 1.0 / 255.0);
    }
}

// "sett outputTo, name, png, 1" asks for alpha: the picture carries the
// coverage, 0 where the camera sees the background (whatever its colour)
// and 1 on the sphere, without the alpha buffer named in "sett
// buffersMask". It was written as RGB, every alpha 1.
TEST_F(SettingsEffects, AlphaOutputCarriesTheCoverage)
{
    for (const char* background : {"(0.2, 0.3, 0.5, 0)", "(0, 0, 0, 0)"}) {
        SCOPED_TRACE(background);
        std::remove((dir + "/alpha.png").c_str());
        // A sphere of radius 0.5 five units away: 6 pixels round the middle.
        const LaunchResult r = script(
            "texture half, color, (0.5, 0.5, 0.5);\nsurface s, shaded, half;\nblend b, default;\n"
            "objectAdd sphere, (0, 0, 0), 0.5, s, b;\nlightAdd ambient, (0.5, 0.5, 0.5);\n"
            "camera perspective, (64, -48), 60, (0, 0, -5)@<>;\nbackground color, " +
            std::string(background) + ";\nsett renderInfo, '';\nsett outputTo, 'alpha.png', png, 1;\nrender;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("alpha.png");
        ASSERT_NE(b, nullptr) << r.out;
        EXPECT_EQ(b->getPixelRGBA(2, 2).a, 0.0f);
        EXPECT_EQ(b->getPixelRGBA(60, 45).a, 0.0f);
        EXPECT_EQ(b->getPixelRGBA(32, 24).a, 1.0f);
        EXPECT_NEAR(b->getPixelRGBA(32, 24).r, 0.25f, 1.0f / 255.0f);
    }
}

// Every pixel order and split delivers every pixel once: the same picture.
TEST_F(SettingsEffects, PixelOrdersAndSplitsRenderTheSamePicture)
{
    std::unique_ptr<Bitmap> plain = render("");
    ASSERT_NE(plain, nullptr) << out;
    for (const char* settings : {"sett pixelOrder, random;", "sett pixelOrder, progressive;",
                                 "sett pixelOrder, scanRow; sett splitScreen, parts, random, 3, 2;",
                                 "sett pixelOrder, scanLine; sett splitScreen, size, progressive, 16, 16;",
                                 "sett pixelOrder, worm;", "sett pixelOrder, frost;", "sett pixelOrder, ripples;",
                                 "sett pixelOrder, ripples; sett splitScreen, parts, worm, 3, 2;"}) {
        SCOPED_TRACE(settings);
        std::unique_ptr<Bitmap> b = render(settings);
        ASSERT_NE(b, nullptr) << out;
        for (int32_t y = 0; y < 240 - 22; ++y)
            for (int32_t x = 0; x < 320; ++x)
                ASSERT_EQ(b->getPixelRGB(x, y).r, plain->getPixelRGB(x, y).r) << x << "," << y;
    }
}

TEST_F(SettingsEffects, DitherModeAnnouncesAntibanding)
{
    ASSERT_NE(render(""), nullptr) << out;
    EXPECT_EQ(out.find("*** Antibanding"), std::string::npos) << out;
    ASSERT_NE(render("sett dither, random; sett ditherAmplitude, 0.5;"), nullptr) << out;
    EXPECT_NE(out.find("*** Antibanding"), std::string::npos) << out;
}

// The light of an emitting mesh takes the light samples at a hit that
// "lopt lemQuality" sets: a wall in the soft shadow of a ball under a small
// emitting quad (out of view) is grainy at 1 sample and smooth at 64, and
// as bright. The quality was read by no light: both renders were the same.
TEST_F(SettingsEffects, EmittingMeshQualitySetsItsLightSamples)
{
    auto scene = [](int32_t n) {
        return "texture white, color, (0.8, 0.8, 0.8);\nblend solid, default;\nsurface d, diffuse, white;\n"
               "objectAdd wall, (0, 0, 6), (0, 0, -1), d, solid;\n"
               "objectAdd sphere, (-2.5, 0, 3.5), 0.5, d, solid;\n"
               "material lm; materialSet lm, color, (1, 1, 1); materialSet lm, diffuse, 0;\n"
               "materialSet lm, light, 150;\n"
               "vertexMap lp, 3, fixedSize, 4;\n"
               "vertex3d lp, 0, (-5.5, -0.5, 1); vertex3d lp, 1, (-4.5, -0.5, 1);\n"
               "vertex3d lp, 2, (-4.5, 0.5, 1); vertex3d lp, 3, (-5.5, 0.5, 1);\n"
               "mesh lq; meshOp lq, points, lp; meshAddPoly lq, 0, {0, 1, 2, 3}; meshAddPoly lq, 0, {3, 2, 1, 0};\n"
               "meshOp lq, tag, 0, material, lm;\n"
               "lopt lemQuality, " +
               std::to_string(n) + ", " + std::to_string(n) +
               ", 0;\n"
               "group select, \"lamp\"; group attachSet, mesh, lq; group select;\n"
               "camera perspective, (48, -48), 72, (0, 0, 0)@<>;\n"
               "sett renderInfo, \"\";\nsett outputTo, \"lem.png\";\nrender;\n";
    };
    // The mean brightness and the mean distance of a pixel from the mean of
    // its 3 x 3 neighbourhood, over the inner pixels.
    auto measure = [](Bitmap& b, double& mean, double& grain) {
        auto lum = [&b](int32_t x, int32_t y) {
            const rgb c = b.getPixelRGB(x, y);
            return (double(c.r) + c.g + c.b) / 3.0;
        };
        mean = grain = 0;
        int32_t n = 0;
        for (int32_t y = 1; y < 47; ++y)
            for (int32_t x = 1; x < 47; ++x) {
                double around = 0;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) around += lum(x + dx, y + dy);
                mean += lum(x, y);
                grain += std::fabs(lum(x, y) - around / 9.0);
                ++n;
            }
        mean /= n;
        grain /= n;
    };
    double mean[2], grain[2];
    const int32_t samples[2] = {1, 64};
    for (int i = 0; i < 2; ++i) {
        const LaunchResult r = script(scene(samples[i]));
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("lem.png");
        ASSERT_NE(b, nullptr) << r.out;
        measure(*b, mean[i], grain[i]);
    }
    EXPECT_LT(grain[1], 0.4 * grain[0]) << grain[0] << " " << grain[1];
    EXPECT_NEAR(mean[1], mean[0], 0.05 * mean[0]);
    EXPECT_GT(mean[1], 0.1);
}

// The edge tone mapper decides the brightness cap: two colours above the cap
// are no edge, unless the mapper brings them below it.
TEST(EdgeToneMapper, MappedColoursMeetTheBrightnessCap)
{
    LimitRecord l;
    l.absolutePixel = 0.1f;
    l.maxPixelBrightness = 2.0f;
    l.normalize();
    const float c1[3] = {3, 3, 3}, c2[3] = {9, 9, 9};
    EXPECT_FALSE(EdgeDetector::colourEdge(l, c1, c2));
    tm_limitdr limit(1.0f);
    EXPECT_TRUE(EdgeDetector::colourEdge(l, c1, c2, &limit));

    Scene::install();
    auto* log = new testutil::CaptureStream();
    log->retain();
    auto* zi = new zinstance(nullptr, nullptr, log, nullptr, nullptr, nullptr);
    zi->reset(1);
    auto* scene = static_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    ToneMapperSettings settings;
    settings.kind = 6;   // limitDr
    settings.a = 1.0f;
    scene->setEdgeToneMapper(new MToneMapperSingle(settings));
    MultiAllocator<char> pool(0, 1024);
    ToneMapper* built = scene->buildEdgeToneMapper(pool);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(EdgeDetector::colourEdge(l, c1, c2, built));
    delete zi;
    log->release();
}

// The shadow-density buffer (SHDN, bit 5 of "sett buffersMask") against its
// meaning: the share of the direct light that shadows keep from a point.
// A white floor under a red ball, a point light and an ambient light, and
// the same floor without the ball: on the floor, SHDN = 1 - (the floor with
// the ball) / (the floor without it), 1 - ambient / (ambient + lamp) in the
// ball's hard shadow and 0 in the open. The buffer was 0 everywhere. The
// same holds seen through a wall hidden from the camera just before it (out
// of the lamp's way): the density was taken at the wall's point, 0.
TEST_F(SettingsEffects, ShadowDensityBufferIsTheShareOfTheLightShadowsKeep)
{
    for (const bool hiddenWall : {false, true}) {
        SCOPED_TRACE(hiddenWall ? "through a hidden wall" : "plain");
        const auto scene = [&](bool ball) {
            const std::string text =
                "texture white, color, (0.8, 0.8, 0.8);\ntexture red, color, (0.8, 0.1, 0.1);\n"
                "surface floorS, shaded, white;\nsurface redS, shaded, red;\nblend solid, default;\n"
                "objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;\n" +
                std::string(ball ? "objectAdd sphere, (0.3, 1, 0.3), 1, redS, solid;\n" : "") +
                std::string(hiddenWall ? "material hidden;\nmaterialSet hidden, flags, 0x200;\n"
                                         "surface hiddenS, fromShader, hidden;\n"
                                         "objectAdd rectangle, (-6, -1, -4.5), (12, 0, 0), (0, 10, 0), hiddenS, solid;\n"
                                       : "") +
                "lightAdd point, (-1, 5, -1), (1, 1, 1);\nlightAdd ambient, (0.2, 0.2, 0.2);\n"
                "camera perspective, (64, -48), 50, (0, 4, -5)@<0, 35, 0>;\nsett renderInfo, '';\n"
                "sett buffersMask, (2^0)|(2^5);\nsett outputTo, 'out.hdr';\nrender;\n";
            const LaunchResult r = script(text);
            EXPECT_EQ(r.status, 0) << r.out;
            return std::make_pair(image("out.hdr"), image("outSHDN.hdr"));
        };
        auto open = scene(false);
        auto shaded = scene(true);
        ASSERT_TRUE(open.first && open.second && shaded.first && shaded.second);
        int32_t inShadow = 0, inOpen = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const rgb c = shaded.first->getPixelRGB(x, y), bare = open.first->getPixelRGB(x, y);
                const float density = shaded.second->getPixelRGB(x, y).g;
                // Without the ball the floor has no shadow.
                ASSERT_NEAR(open.second->getPixelRGB(x, y).r, 0.0f, 1e-6f) << x << "," << y;
                if (std::fabs(c.r - c.g) > 0.01f || !(bare.g > 0.0f)) continue;  // the ball, or the sky
                const float expected = 1.0f - c.g / bare.g;
                ASSERT_NEAR(density, expected, 0.02f) << x << "," << y;
                inShadow += expected > 0.5f;
                inOpen += expected < 0.01f;
            }
        EXPECT_GT(inShadow, 40);
        EXPECT_GT(inOpen, 400);
    }
}

TEST(SceneAmbientLight, FillsTheGroupWithOneLightOrClearsIt)
{
    Scene::install();
    auto* log = new testutil::CaptureStream();
    log->retain();
    auto* zi = new zinstance(nullptr, nullptr, log, nullptr, nullptr, nullptr);
    zi->reset(1);
    auto* scene = static_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    const float colour[3] = {0.2f, 0.4f, 0.6f};
    ASSERT_TRUE(scene->setAmbientLight(colour, "sky"));
    ASSERT_TRUE(scene->setAmbientLight(colour, "sky"));   // replaces, does not add
    ObjectHolder* g = scene->holder()->findGroup("sky");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->lightCount(), 1u);
    g->forEachLight([&](GroupLight* item) {
        auto* light = dynamic_cast<LightAmbient*>(item->light);
        ASSERT_NE(light, nullptr);
        EXPECT_FLOAT_EQ(light->color.y, 0.4f);
        EXPECT_EQ(light->flags, 1u);
    });
    const float black[3] = {0, 0, 0};
    ASSERT_TRUE(scene->setAmbientLight(black, "sky"));
    g = scene->holder()->findGroup("sky");
    EXPECT_TRUE(!g || g->lightCount() == 0);
    delete zi;
    log->release();
}

}  // namespace
