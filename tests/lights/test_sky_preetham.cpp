// The Preetham sky: model values against the published model, the sky's
// radiance, the aerial perspective and the inscattering tables built on a
// thread group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/rsrcarchive.h"
#include "core/threads.h"
#include "lights/skies_preetham.h"
#include "shading/colour/spectral.h"
#include "tests/capturestream.h"
#include "tests/lights/skyarchive_suite.h"

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

class Preetham : public testutil::SkyArchiveSuite {
protected:
    // Sun 60 degrees from the zenith at sky azimuth 0 (identity orientation:
    // sky (x, y, z) is world (x, z, -y)).
    static constexpr float kSun[3] = {0.8660254f, -0.5f, 0.0f};
};

void expectNear(float got, double want, const char* what)
{
    EXPECT_NEAR(got, want, 2e-4 * std::fmax(1.0, std::fabs(want))) << what;
}

TEST_F(Preetham, ModelAndSkyRadiance)
{
    PhySkyPreetham sky(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    EXPECT_STREQ(sky.typeName(), "physky1");
    const RiSunSky& m = sky.model();
    expectNear(m.sunZenith, 60 * kDeg, "sun zenith");
    expectNear(m.zenithY, 5139.16, "Y_z");
    expectNear(m.zenithX, 0.244929, "x_z");
    expectNear(m.zenithYChroma, 0.252438, "y_z");

    const struct {
        float d[3];
        double rgb[3];
    } cases[] = {
        {{0, -1, 0}, {0.063697, 0.105482, 0.202654}},
        {{0.8660254f * std::cos(10 * kDeg), -0.5f, 0.8660254f * std::sin(10 * kDeg)}, {0.500419, 0.536993, 0.669214}},
    };
    for (const auto& c : cases) {
        float rgb[3];
        sky.skyRadiance(c.d, rgb);
        for (int k = 0; k < 3; ++k) expectNear(rgb[k], c.rgb[k], "sky radiance");
    }
    // Below the horizon: the horizon at the same azimuth.
    const float below[3] = {0.6f, 0.3f, 0.74161985f}, horizon[3] = {0.6f / 0.95393920f, -0.001f, 0.74161985f / 0.95393920f};
    float a[3], b[3];
    sky.skyRadiance(below, a);
    sky.skyRadiance(horizon, b);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-4f * b[k]);
    // The sun: yellowish white, brighter than the sky by far.
    EXPECT_GT(sky.sunRadiance[0], sky.sunRadiance[2]);
    EXPECT_GT(sky.sunRadiance[2], 1000 * a[2]);
    // Its power does not follow the solid-angle multiplier.
    PhySkyPreetham wide(kSun, 3.0f, 1.0f, nullptr, 1.0f, 4 * kSunSolidAngle);
    EXPECT_FLOAT_EQ(wide.sunRadiance[1], sky.sunRadiance[1]);
}

// Optical path of the exponential atmosphere, as the model defines it.
double path(double k, double h, double c, double s)
{
    if (std::fabs(k * c * s) < 0.01) return std::exp(-k * h) * s;
    return std::exp(-k * h) * (1 - std::exp(-k * c * s)) / (k * c);
}

TEST_F(Preetham, AerialPerspective)
{
    PhySkyPreetham sky(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    sky.initialise(nullptr);
    ASSERT_TRUE(sky.initialised());
    const RiSunSky& m = sky.model();
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(m.molecularTotal[k], 0.0f);
        EXPECT_GT(m.aerosolTotal[k], 0.0f);
    }
    EXPECT_GT(m.molecularTotal[2], m.molecularTotal[0]);  // blue scatters more
    EXPECT_NEAR(m.molecularTotal[1], 1.2e-5, 0.4e-5);

    float ext[3], ins[3];
    // Straight down from height 0 over 2000: ends below the ground.
    const float down[6] = {0, 0, 0, 0, 1, 0};
    sky.aerialPerspective(down, 2000, ext, ins);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ext[k], 1.0f);
        EXPECT_EQ(ins[k], 0.0f);
    }
    // Near-level and 45-degree segments (heights in the sky frame: ground 1000 below).
    const struct {
        float seg[6];
        float distance;
        double cosTheta, height;
    } cases[] = {
        {{0, -50, 0, 1, 0, 0}, 5000, 0.001, 1050},           // level: clamped to z 0.001
        {{0, 0, 0, 0.70710678f, -0.70710678f, 0}, 3000, 0.70710678, 1000},
        {{0, -200, 0, 0.70710678f, -0.70710678f, 0}, 1e5f, 0.70710678, 1200},
    };
    for (const auto& c : cases) {
        sky.aerialPerspective(c.seg, c.distance, ext, ins);
        const double ra = path(0.0008333181, c.height, c.cosTheta, c.distance);
        const double rm = path(0.00011360016, c.height, c.cosTheta, c.distance);
        for (int k = 0; k < 3; ++k) {
            const double want = std::exp(-(m.aerosolTotal[k] * ra + m.molecularTotal[k] * rm));
            EXPECT_NEAR(ext[k], want, 2e-4 * want) << c.distance;
            EXPECT_GT(ins[k], 0.0f);
            EXPECT_TRUE(std::isfinite(ins[k]));
        }
        EXPECT_LT(ext[2], ext[0]);
        float col[3] = {2, 2, 2};
        sky.extinction(col, c.seg, c.distance);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(col[k], 2 * ext[k]);
    }
    // Longer segments gather more inscattered light.
    float ins2[3];
    sky.aerialPerspective(cases[0].seg, 2 * cases[0].distance, ext, ins2);
    sky.aerialPerspective(cases[0].seg, cases[0].distance, ext, ins);
    EXPECT_GT(ins2[1], ins[1]);
}

TEST_F(Preetham, MissingTablesGiveOneLineAndNoAtmosphereAndBuildOnce)
{
    testutil::CaptureStream log;
    PhySkyPreetham sky(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle, &log, "cextfs:zRomDisk/none-");
    sky.initialise(nullptr);
    sky.initialise(nullptr);  // builds nothing: no second report
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("**! ", 0), 0u);
    EXPECT_NE(log.lines[0].find("RiSun.dat"), std::string::npos);
    const float seg[6] = {0, 0, 0, 0.70710678f, -0.70710678f, 0};
    float ext[3], ins[3];
    sky.aerialPerspective(seg, 5000, ext, ins);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ext[k], 1.0f);
        EXPECT_EQ(ins[k], 0.0f);
    }
    // The sky itself needs no table.
    const float up[3] = {0, -1, 0};
    sky.skyRadiance(up, ext);
    EXPECT_GT(ext[1], 0.0f);
}

TEST_F(Preetham, TablesEqualOnOneAndEightThreads)
{
    PhySkyPreetham one(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    PhySkyPreetham eight(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    one.initialiseWith(nullptr, 1);
    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    ASSERT_NE(group, nullptr);
    eight.initialiseWith(group.get(), 8);
    EXPECT_EQ(std::memcmp(one.model().inscatterMolecular, eight.model().inscatterMolecular,
                          sizeof one.model().inscatterMolecular), 0);
    EXPECT_EQ(std::memcmp(one.model().inscatterAerosol, eight.model().inscatterAerosol,
                          sizeof one.model().inscatterAerosol), 0);
    EXPECT_GT(one.model().inscatterMolecular[10][5][2], 0.0f);
    EXPECT_GT(one.model().inscatterAerosol[20][20][0], 0.0f);
}

}  // namespace

// A sun below the sky's horizon gives no light; the sky stays finite and
// not negative (the sun's air mass and the zenith formulas have no meaning
// there).
TEST_F(Preetham, SunBelowTheHorizonGivesNoLight)
{
    for (float elevation : {-0.005f, -0.2f, -0.4383f, -1.5707f}) {
        const float s[3] = {std::cos(elevation), -std::sin(elevation), 0.0f};
        PhySkyPreetham sky(s, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
        EXPECT_EQ(sky.sunRadiance[0] + sky.sunRadiance[1] + sky.sunRadiance[2], 0.0f) << elevation;
        for (int i = 0; i <= 12; ++i)
            for (int j = 0; j < 24; ++j) {
                const float t = 3.14159265f * float(i) / 12.0f, p = 6.2831853f * float(j) / 24.0f;
                const float d[3] = {std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
                float rgb[3];
                sky.skyRadiance(d, rgb);
                for (float v : rgb) {
                    ASSERT_TRUE(std::isfinite(v)) << elevation;
                    ASSERT_GE(v, 0.0f) << elevation;
                }
            }
    }
}
