// Sky models: the data tables on the resource volume, the colour space they
// convert through, the sky base with its sun, the solar position and the
// Hosek-Wilkie model against values of the published model on these tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/rsrcarchive.h"
#include "lights/skies_data.h"
#include "lights/skies_hosek.h"
#include "lights/skies_physky.h"
#include "shading/colour/spectral.h"
#include "tests/capturestream.h"
#include "tests/lights/skyarchive_suite.h"
#include "tests/testutil.h"

namespace {

// Angles in the case tables are written in degrees and multiplied by this at the call, since the
// models take radians: 60 * kDeg is about 1.0472.
constexpr float kDeg = 3.14159265f / 180.0f;

// The tests that read the data tables run on this fixture. The SkySun tests use only the solar
// position and the module slots, so they are plain TESTs.
class Sky : public testutil::SkyArchiveSuite {};

// Within 2e-4, relative for values above 1.
void expectNear(float got, double want, const char* what)
{
    // The factor turns the bound relative above 1 and keeps it absolute below: a wanted 26.942 may
    // be off by 0.0054, a wanted 0.03 by 2e-4, which is already 0.7 percent of it.
    EXPECT_NEAR(got, want, 2e-4 * std::fmax(1.0, std::fabs(want))) << what;
}

// A full read proves that a file holds at least its count, and the failing read of one more float
// proves that it holds no more. Together they pin the size of the file.
TEST_F(Sky, EachTableOpensFromTheArchiveWithItsFloatCount)
{
    const struct {
        const char* name;
        size_t floats;
    } files[] = {{"SpectrumMatch.dat", 243},           {"ArHosekXYZ.dat", kHosekXyzFloats},
                 {"ArHosekSpectrum.dat", kHosekSpectrumFloats}, {"ArHosekSolar.dat", kHosekSolarFloats},
                 {"ArHosekLimb.dat", kHosekLimbFloats},   {"RiSun.dat", kRiSunFloats}};
    for (const auto& f : files) {
        testutil::CaptureStream log;
        SkyDataIO io(kSkyDataDirectory, &log);
        ASSERT_TRUE(io.open(f.name)) << f.name;
        std::vector<float> table;
        EXPECT_TRUE(io.transferFloats(table, f.floats)) << f.name;
        // A failed transfer leaves zeros in the vector it was given, so the probe gets one of its
        // own and the size of the good table can still be checked afterwards.
        std::vector<float> more;
        EXPECT_FALSE(io.transferFloats(more, 1)) << f.name << " is longer than its count";
        EXPECT_EQ(table.size(), f.floats);
        EXPECT_EQ(log.lines.size(), 1u) << f.name;  // only the probe past the end
    }
    // Spot values of the published data, read big-endian.
    SkyDataIO io;
    // Asserted, because the lookups below index into what this call loads.
    ASSERT_TRUE(io.loadSun());
    EXPECT_NEAR(io.refractivity()[25], 3.0884e-7f, 1e-11f);  // 550 nm
    EXPECT_NEAR(io.aerosolK4()[0], 0.62108f, 1e-5f);
    EXPECT_NEAR(io.aerosolK25()[500], 3.77429f, 1e-5f);
}

// Failure must leave a table of full size filled with zeros, so code that goes on after the report
// can still index it without running past the end.
TEST_F(Sky, MissingOrShortFileIsReportedOnceAndLeavesZeros)
{
    testutil::CaptureStream log;
    // The directory is put in front of the file name as a plain prefix: "none-" and "RiSun.dat"
    // give the "none-RiSun.dat" expected in the log. A real directory therefore has to end in its
    // own slash.
    SkyDataIO io("cextfs:zRomDisk/none-", &log);
    EXPECT_FALSE(io.loadSun());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("**! ", 0), 0u);
    EXPECT_NE(log.lines[0].find("none-RiSun.dat"), std::string::npos);
    EXPECT_EQ(io.sun.size(), kRiSunFloats);
    EXPECT_EQ(io.sun[1000], 0.0f);

    // A table asked for more floats than the file has is all zero.
    testutil::CaptureStream log2;
    SkyDataIO shortRead(kSkyDataDirectory, &log2);
    ASSERT_TRUE(shortRead.open("ArHosekLimb.dat"));
    std::vector<float> t;
    // One float too many fails the whole table: even the first entry, which the file could have
    // supplied, has to read as zero.
    EXPECT_FALSE(shortRead.transferFloats(t, kHosekLimbFloats + 1));
    EXPECT_EQ(t[0], 0.0f);
    ASSERT_EQ(log2.lines.size(), 1u);
    EXPECT_NE(log2.lines[0].find("ArHosekLimb.dat"), std::string::npos);
}

// ---------------------------------------------------------------- colour space

TEST_F(Sky, MatchingLookupAndSkySpace)
{
    // Both ends of the range count as outside and give black.
    const ColorXYZ lo = matchingAt(380), hi = matchingAt(780);
    EXPECT_EQ(lo.x + lo.y + lo.z, 0.0f);
    EXPECT_EQ(hi.x + hi.y + hi.z, 0.0f);
    // The lookup divides 400 nm among 81 entries, 4.94 nm each. 20.5 of these steps lie at about
    // 481.2 nm, the middle of entry 20's share, where the result must be that entry itself.
    const ColorXYZ mid = matchingAt(380.0f + 400.0f * 20.5f / 81.0f), e20 = matchingEntry(20);
    EXPECT_NEAR(mid.x, e20.x, 1e-5f);
    EXPECT_NEAR(mid.y, e20.y, 1e-5f);
    EXPECT_NEAR(mid.z, e20.z, 1e-5f);
    EXPECT_FLOAT_EQ(matchingEntry(35).y, 1.0f);  // 555 nm

    float m[3][3];
    // These are the diagonal terms of the usual matrix from XYZ to linear sRGB with a D65 white.
    xyzToRgbMatrix(m);
    EXPECT_NEAR(m[0][0], 3.24, 0.01);
    EXPECT_NEAR(m[1][1], 1.875, 0.01);
    EXPECT_NEAR(m[2][2], 1.057, 0.01);

    // The D65 white point. Its sum 0.9505 + 1 + 1.089 = 3.0395 has to come back as the mean of the
    // three channels, and being white it has to give three nearly equal ones.
    const float white[3] = {0.9505f, 1.0f, 1.089f};
    float rgb[3];
    colorToSkySpace(white, rgb);
    EXPECT_NEAR((rgb[0] + rgb[1] + rgb[2]) / 3, 3.0395, 1e-4);
    EXPECT_NEAR(rgb[0], rgb[1], 5e-3);
    EXPECT_NEAR(rgb[1], rgb[2], 5e-3);
    // The second colour sums to -0.7. A sum of zero or less has no usable chromaticity, so both
    // colours must turn black rather than divide by it.
    const float black[3] = {0, 0, 0}, negative[3] = {-1, 0.2f, 0.1f};
    colorToSkySpace(black, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);
    colorToSkySpace(negative, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);

    // The amount that brings the lowest channel to zero, here 0.2, is added to all three, so their
    // differences stay as they were. The result tells whether anything was lifted, which is why a
    // second call answers false.
    float c[3] = {-0.2f, 0.5f, 1.0f};
    EXPECT_TRUE(liftNegative(c));
    EXPECT_FLOAT_EQ(c[0], 0.0f);
    EXPECT_FLOAT_EQ(c[1], 0.7f);
    EXPECT_FLOAT_EQ(c[2], 1.2f);
    EXPECT_FALSE(liftNegative(c));
}

TEST_F(Sky, SpectralCurves)
{
    const float ones[2] = {1, 1};
    const sc_regular flat(ones, 380, 780, 2);
    EXPECT_NEAR(flat.average(), 1.0f, 1e-6f);
    // A regular curve leaves out the end of its range, so 780 nm reads zero although the last
    // sample is 1.
    EXPECT_EQ(flat.valueAt(780), 0.0f);
    float xyz[3];
    flat.color(xyz, true);
    EXPECT_NEAR(xyz[0] + xyz[1] + xyz[2], 1.0f, 1e-5f);
    EXPECT_NEAR(xyz[0] / (xyz[0] + xyz[1] + xyz[2]), 1.0f / 3, 5e-3f);  // equal-energy white

    // Half way between the samples 1 and 3 the value is 2. Here the first wavelength is outside
    // the curve and the last one inside, the reverse of the regular curve's upper end.
    const float vals[2] = {1, 3}, wl[2] = {400, 500};
    const sc_irregular two(vals, wl, 2);
    EXPECT_FLOAT_EQ(two.valueAt(450), 2.0f);
    EXPECT_EQ(two.valueAt(400), 0.0f);
    EXPECT_FLOAT_EQ(two.valueAt(500), 3.0f);
    EXPECT_EQ(two.valueAt(501), 0.0f);

    sc_samples bands;
    flat.resample(bands);
    EXPECT_FLOAT_EQ(bands.bands[0], 1.0f);
    EXPECT_FLOAT_EQ(bands.bands[14], 2.0f / 3);  // 770, 775, 780 nm; 780 itself is outside the curve
    // With each band holding its own index, valueAt returns the number of the band it chose. 400
    // nm already falls in band 1, so the bands are not fifteen equal slices from 380 nm, which
    // would be 26.7 nm wide.
    for (int b = 0; b < 15; ++b) bands.bands[b] = float(b);
    EXPECT_EQ(bands.valueAt(385), 0.0f);
    EXPECT_EQ(bands.valueAt(400), 1.0f);
    EXPECT_EQ(bands.valueAt(781), 0.0f);

    // A single negative sample over a range of no width: normalising must not divide by the empty
    // or negative sum, and black comes out.
    const float none[1] = {-1};
    const sc_regular negative(none, 500, 500, 1);
    negative.color(xyz, true);
    EXPECT_EQ(xyz[0] + xyz[1] + xyz[2], 0.0f);
}

// ---------------------------------------------------------------- sky base and sun

TEST_F(Sky, SunDiscAndSizes)
{
    const float s[3] = {0, -1, 0}, white[3] = {1, 1, 1};
    PhySkyZero zero(s, white, 1.0f, kSunSolidAngle);
    // The cosine of the disc's radius follows from solid angle = 2 pi (1 - cos). Here 1 - cos is
    // about 1.073e-5, a radius of 0.00463 rad. The radiance below matches pi divided by that solid
    // angle, so a smaller disc of the same power is brighter.
    EXPECT_FLOAT_EQ(zero.sunCosine, 0.99998927f);
    EXPECT_NEAR(zero.sunRadiance[0], 46581.5, 0.5);
    EXPECT_STREQ(zero.typeName(), "physky");
    float rgb[3];
    zero.sunDiscRadiance(s, rgb);
    EXPECT_EQ(rgb[1], zero.sunRadiance[1]);
    // Just outside the disc (the edge itself is outside too).
    const float r = std::acos(zero.sunCosine) * 1.01f;
    const float out[3] = {std::sin(r), -std::cos(r), 0};
    zero.sunDiscRadiance(out, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);
    // Even looking straight at the sun, skyRadiance leaves the disc out; callers get that from
    // sunDiscRadiance. This sky has no light of its own, so the result is black.
    zero.skyRadiance(s, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);

    const float d = 1.496e11f;
    EXPECT_NEAR(zero.sunSize(d, true) / d, 0.00463, 2e-5);
    EXPECT_FLOAT_EQ(zero.sunSize(d, true), std::tan(std::acos(zero.sunCosine)) * d);
    // With true the size is the disc's radius, with false half the side of a square of equal area:
    // (2h)^2 = pi r^2 gives h = r sqrt(pi / 4), about 0.886 r.
    EXPECT_NEAR(zero.sunSize(d, false) / zero.sunSize(d, true), std::sqrt(0.7853982), 1e-6);
    // The square emitter delivers the sun's power: radiance x area = sun radiance x solid angle x d^2.
    zero.sunSquareColour(d, 1.0f, rgb);
    const double side = 2.0 * zero.sunSize(d, false);
    EXPECT_NEAR(rgb[0] * side * side / (double(d) * d), zero.sunRadiance[0] * kSunSolidAngle, 1e-3);
}

TEST_F(Sky, FrameAndDegenerateInput)
{
    // A rotated frame: zenith along -o1 = (0, 0, -1).
    const float orient[3][3] = {{2, 0, 0}, {0, 0, 3}, {0, -1, 0}};
    // The sun stands at the zenith of this frame: row 1, (0, 0, 3), is normalised to (0, 0, 1),
    // and the zenith is its negative.
    const float s[3] = {0, 0, -1}, white[3] = {1, 1, 1};
    PhySky sky(s, 1.0f, orient, 1.0f, kSunSolidAngle);
    float m[3][3];
    sky.skyFrame(m);
    const float up[3] = {0, 0, -1};
    float z = 0;
    // The matrix is applied with the world vector on the left, so its column 2 is the sky's z axis
    // in world coordinates. Summing along a row instead would test the transposed frame.
    for (int k = 0; k < 3; ++k) z += up[k] * m[k][2];
    EXPECT_FLOAT_EQ(z, 1.0f);  // the zenith has sky z 1
    EXPECT_FLOAT_EQ(sky.orientation[0][0], 1.0f);  // rows normalised

    testutil::CaptureStream log;
    const float zeroDir[3] = {0, 0, 0};
    const float badOrient[3][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}};
    // Each object meets one fault and must log one line for it, hence two lines in all.
    PhySkyZero degenerate(zeroDir, white, 1.0f, kSunSolidAngle, &log);
    PhySky degenerateFrame(s, 1.0f, badOrient, 1.0f, kSunSolidAngle, &log);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("**! ", 0), 0u);
    EXPECT_EQ(log.lines[1].rfind("**! ", 0), 0u);
    // A zero vector cannot be normalised, so a sun 45 degrees above the horizon takes its place;
    // up is -y in the default frame.
    EXPECT_NEAR(degenerate.sunDirection[1], -0.70710678f, 1e-6f);
    EXPECT_NEAR(degenerate.sunDirection[2], 0.70710678f, 1e-6f);
    EXPECT_EQ(degenerateFrame.orientation[1][1], 1.0f);
}

TEST(SkySun, SolarPosition)
{
    float v[3];
    // On the equator at noon near the equinox the sun is almost overhead. The 0.031 left on the
    // third axis is the equation of time: 0.031 rad of the daily turn is about 7 minutes.
    sunPosition(0, 0, 81, 12, 0, v);
    EXPECT_NEAR(v[0], 0.0, 1e-5);
    EXPECT_NEAR(v[1], -0.999520, 1e-5);
    EXPECT_NEAR(v[2], 0.030964, 1e-5);
    // Longitudes that name the same meridian agree.
    const float pairs[][2] = {{-30, 330}, {400, 40}, {-390, 330}};
    // The last two pairs reach beyond one turn: 400 - 360 = 40 and -390 + 720 = 330.
    for (const auto& p : pairs) {
        float a[3], b[3];
        sunPosition(47.5f, p[0], 172, 9.5f, 1, a);
        sunPosition(47.5f, p[1], 172, 9.5f, 1, b);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-5) << p[0];
        EXPECT_NEAR(a[0] * a[0] + a[1] * a[1] + a[2] * a[2], 1.0, 1e-5);
    }
}

TEST(SkySun, ModulesAnswerTheSolarPositionAndCiteTheirModels)
{
    registerSkyModules();
    const struct {
        int slot;
        const char* name;
        const char* cites;
    } slots[] = {{moduleSlotPhysky, "physky", "Preetham"}, {moduleSlotPhysky2, "physky2", "Hosek"}};
    for (const auto& s : slots) {
        ASSERT_NE(moduleCreator(s.slot), nullptr);
        module* m = moduleCreator(s.slot)();
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->name(), s.name);
        char info[moduleInfoBufferSize];
        EXPECT_NE(std::string(m->info(info)).find(s.cites), std::string::npos);
        auto* sky = dynamic_cast<ZorvSkyModule*>(m);
        ASSERT_NE(sky, nullptr);
        float a[3], b[3];
        sky->sunPosition(30, 10, 100, 15, 1, a);
        sunPosition(30, 10, 100, 15, 1, b);
        // Compared exactly, since the module must give the very numbers of the free function, not
        // a second computation of them.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a[k], b[k]);
        m->release();
    }
    // The slots are shared by the whole process, so they are emptied again for the tests that
    // follow.
    setModuleCreator(moduleSlotPhysky, nullptr);
    setModuleCreator(moduleSlotPhysky2, nullptr);
}

// ---------------------------------------------------------------- Hosek-Wilkie

const float kSun30[3] = {0.8660254f, -0.5f, 0.0f};  // 30 degrees above the horizon
const float kAlbedo03[3] = {0.3f, 0.3f, 0.3f};

TEST_F(Sky, HosekModelValues)
{
    // The 3.0f is the turbidity and the null orientation means the default frame with its zenith
    // at -y. The last two zeros are the angles of the dawn and dusk fade; equal angles switch it
    // off.
    PhySkyHosek sky(kSun30, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    // theta is measured from the zenith and gamma from the sun, which stands at theta 60. The
    // zenith is thus 60 degrees from the sun, while the second case lies at the sun's own height,
    // 10 degrees of azimuth away, and is far brighter.
    const struct {
        float theta, gamma;
        double xyz[3];
    } cases[] = {{0, 60, {3.18461, 3.27545, 6.79167}}, {60, 8.6575f, {21.7484, 23.1854, 26.942}}};
    for (const auto& c : cases)
        for (int k = 0; k < 3; ++k) expectNear(sky.modelRadiance(k, c.theta * kDeg, c.gamma * kDeg), c.xyz[k], "xyz");

    // The same point as the first case above, now reached through a world direction and converted
    // to RGB. A failure only here points to the frame or the colour conversion, not to the model.
    const float zenith[3] = {0, -1, 0};
    float rgb[3];
    sky.skyRadiance(zenith, rgb);
    expectNear(rgb[0], 0.0303721, "r");
    expectNear(rgb[1], 0.0533699, "g");
    expectNear(rgb[2], 0.106956, "b");
    expectNear(sky.solarRadianceAt(560, 30 * kDeg, 0), 18982.3, "sun 560 nm");

    // Below the horizon the sky is the horizon's (same angle to the sun), and finite.
    const float below[3] = {0.17320508f, 0.3f, 0.93808315f}, horizon[3] = {0, 0, 1};
    float a[3], b[3];
    // Both directions are at right angles to the sun: 0.866 x 0.1732 - 0.5 x 0.3 = 0 for the lower
    // one, and 0 for the other. Only the angle to the zenith is held at the horizon; the angle to
    // the sun stays that of the true direction.
    sky.skyRadiance(below, a);
    sky.skyRadiance(horizon, b);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(std::isfinite(a[k]));
        EXPECT_NEAR(a[k], b[k], 1e-6f * std::fabs(b[k]) + 1e-9f);
    }
    // The sun: bright at the centre, black just outside, the disc average in between.
    sky.solarRadiance(kSun30, a);
    EXPECT_GT(a[1], sky.sunRadiance[1]);
    EXPECT_GT(sky.sunRadiance[1], 0.5f * a[1]);
    // An elevation 2 percent of a disc radius above the sun's upper edge. The sun gives nothing
    // there, but the sky around it still has to.
    const float r = std::acos(sky.sunCosine) * 1.02f + 30 * kDeg;
    const float outside[3] = {std::cos(r), -std::sin(r), 0};
    sky.solarRadiance(outside, b);
    EXPECT_EQ(b[0] + b[1] + b[2], 0.0f);
    sky.skyRadiance(outside, b);
    EXPECT_TRUE(std::isfinite(b[0]) && b[0] > 0);
}

TEST_F(Sky, HosekTurbidityRowsAndClamp)
{
    // 2.5 lies between two rows of the data, so the values have to be blended from both.
    PhySkyHosek mid(kSun30, 2.5f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    const double want[3] = {3.1024, 3.18102, 6.72835};
    for (int k = 0; k < 3; ++k) expectNear(mid.modelRadiance(k, 0, 60 * kDeg), want[k], "T 2.5");

    // Outside the data's turbidity range the nearest row is used.
    PhySkyHosek ten(kSun30, 10.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    PhySkyHosek high(kSun30, 25.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    PhySkyHosek one(kSun30, 1.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    PhySkyHosek low(kSun30, 0.2f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    // The limits are 1 and 10: 25 becomes 10 and 0.2 becomes 1. At exactly 10 there is no further
    // row to blend with, which the check for finite values below covers.
    EXPECT_EQ(high.modelTurbidity(), 10.0f);
    EXPECT_EQ(low.modelTurbidity(), 1.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(high.modelRadiance(k, 0.3f, 0.7f), ten.modelRadiance(k, 0.3f, 0.7f));
        EXPECT_EQ(low.modelRadiance(k, 0.3f, 0.7f), one.modelRadiance(k, 0.3f, 0.7f));
        EXPECT_TRUE(std::isfinite(ten.modelRadiance(k, 0.3f, 0.7f)));
    }
    EXPECT_GT(ten.solarRadianceAt(560, 30 * kDeg, 0), 0.0f);
}

TEST_F(Sky, HosekElevationClampAndDawnDusk)
{
    // The model's elevation does not go below 1e-5 rad. If above exceeds under, elevations between
    // them are spread over 1e-5 to above: 0 is half way from -0.1 to 0.1, so it becomes (1e-5 +
    // 0.1) / 2 = 0.050005.
    const struct {
        float elevation, above, under;
        double modelElevation;
    } cases[] = {
        {0, 0, 0, 1e-5},                       // at the horizon
        {-0.2f, 0, 0, 1e-5},                   // below it
        {0, 0.1f, -0.1f, 0.05 + 0.5e-5},       // half way through the fade
        {-0.1f, 0.1f, -0.1f, 1e-5},            // at the under angle
        {0.3f, 0.1f, -0.1f, 0.3},              // above the fade
        {0.05f, 0.1f, 0.1f, 0.05},             // no range to fade over: no fade
        {0.05f, 0.1f, 0.2f, 0.05},
    };
    for (const auto& c : cases) {
        const float s[3] = {std::cos(c.elevation), -std::sin(c.elevation), 0};
        PhySkyHosek sky(s, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, c.above, c.under);
        EXPECT_NEAR(sky.modelElevation(), c.modelElevation, 2e-7) << c.elevation << " " << c.above << " " << c.under;
        EXPECT_TRUE(std::isfinite(sky.sunRadiance[0]));
    }
}

TEST_F(Sky, HosekSunOnAFrameWhoseSideAxesFollowTheSun)
{
    // Rows 0 and 2 both along the sun: the disc average still finds a perpendicular pair.
    const float orient[3][3] = {{0.8660254f, -0.5f, 0}, {0, 1, 0}, {0.8660254f, -0.5f, 0}};
    // Averaging over the disc needs two directions perpendicular to the sun. A cross product with
    // either side axis is zero here, and normalising it would spread NaN into the radiance.
    PhySkyHosek sky(kSun30, 3.0f, 1.0f, orient, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(std::isfinite(sky.sunRadiance[k]));
        EXPECT_GT(sky.sunRadiance[k], 0.0f);
    }
}

TEST_F(Sky, HosekWithoutSolarTableHasTheSameSkyAndABlackSun)
{
    const char* src = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("sky"));
    // The scratch directory gets these tables but not the solar one, so that is the only file that
    // can fail to open.
    for (const char* name : {"ArHosekXYZ.dat", "ArHosekSpectrum.dat", "ArHosekLimb.dat"}) {
        const std::string from = std::string(src) + "/resources/" + name, to = dir / name;
        FILE* in = std::fopen(from.c_str(), "rb");
        FILE* out = std::fopen(to.c_str(), "wb");
        ASSERT_TRUE(in && out);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, out);
        std::fclose(in);
        std::fclose(out);
    }
    testutil::CaptureStream log;
    PhySkyHosek full(kSun30, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    // Only this sky is given the log, so the single line expected below has to come from its
    // missing table.
    PhySkyHosek partial(kSun30, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0, &log,
                        (dir.path() + "/").c_str());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("**! ", 0), 0u);
    EXPECT_NE(log.lines[0].find("ArHosekSolar.dat"), std::string::npos);
    EXPECT_EQ(partial.sunRadiance[0] + partial.sunRadiance[1] + partial.sunRadiance[2], 0.0f);
    EXPECT_GT(full.sunRadiance[1], 0.0f);
    const float d[3] = {0.3f, -0.8f, 0.52f};
    float a[3], b[3];
    full.skyRadiance(d, a);
    partial.skyRadiance(d, b);
    // Exact equality: the solar table must have no influence on the sky part.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a[k], b[k]);
}

}  // namespace

// A sun below the sky's horizon (the zenith is -o1: (0, -1, 0) here) gives
// no light, directly or as the disc's average, and the sky it leaves is
// finite, not negative and no brighter than the sky of a sun at the horizon.
// A Y-up scene that forgets to turn the sky over gets exactly this sun: the
// sun it means to be high lies under the sky's horizon (it used to light the
// ground with red of 10^7).
TEST_F(Sky, SunBelowTheHorizonGivesNoLight)
{
    // Elevation and azimuth in radians to a world direction; y is negated because up is -y.
    auto sunAt = [](float elevation, float azimuth, float out[3]) {
        out[0] = std::cos(elevation) * std::cos(azimuth);
        out[1] = -std::sin(elevation);
        out[2] = std::cos(elevation) * std::sin(azimuth);
    };
    float s[3];
    sunAt(0.0f, 0.7f, s);
    PhySkyHosek horizon(s, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    float brightest = 0.0f;
    std::vector<std::array<float, 3>> directions;
    // From straight down at i = 0 to straight up at i = 24. The directions are kept, so that the
    // lower suns are measured on the same grid as this reference.
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j < 48; ++j) {
            const float t = 3.14159265f * float(i) / 24.0f, p = 6.2831853f * float(j) / 48.0f;
            directions.push_back({std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)});
            float rgb[3];
            horizon.skyRadiance(directions.back().data(), rgb);
            for (float v : rgb) brightest = std::max(brightest, v);
        }
    ASSERT_GT(brightest, 0.0f);
    // (The disc reaches 0.0046 below its centre.)
    for (float elevation : {-0.005f, -0.1f, -0.4383f, -1.2f, -1.5707f}) {
        // The azimuth must stay that of the horizon sun, or the grid would sample the sky at other
        // angles to the sun and the peak found above would be no fair bound. The first elevation,
        // -0.005, puts even the upper edge of the disc just under the horizon.
        sunAt(elevation, 0.7f, s);
        PhySkyHosek sky(s, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
        EXPECT_EQ(sky.sunRadiance[0] + sky.sunRadiance[1] + sky.sunRadiance[2], 0.0f) << elevation;
        float rgb[3];
        sky.solarRadiance(s, rgb);
        EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f) << elevation;
        EXPECT_EQ(sky.solarRadianceAt(560, elevation, 0), 0.0f) << elevation;
        for (const auto& d : directions) {
            sky.skyRadiance(d.data(), rgb);
            for (float v : rgb) {
                ASSERT_TRUE(std::isfinite(v)) << elevation;
                ASSERT_GE(v, 0.0f) << elevation;
                ASSERT_LE(v, brightest * 1.05f) << elevation;  // the grid only nears the peak
            }
        }
    }
    // A sun higher up shines; at the horizon only the upper half of its disc does.
    sunAt(0.3f, 0.7f, s);
    PhySkyHosek high(s, 3.0f, 1.0f, nullptr, kAlbedo03, 1.0f, kSunSolidAngle, 0, 0);
    EXPECT_GT(high.sunRadiance[1], 0.0f);
    sunAt(0.0f, 0.7f, s);
    EXPECT_GT(horizon.sunRadiance[1], 0.0f);
    // Both discs have the same size and turbidity, so the lower sun must average darker: half of
    // its disc adds nothing.
    EXPECT_LT(horizon.sunRadiance[1], high.sunRadiance[1]);
}
