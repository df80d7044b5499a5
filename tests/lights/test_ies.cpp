// IES photometric files: hand-written LM-63 files with known intensities
// through the reader, the angle tables and the lookup, the luminous
// opening's dimension, the description lines, and the refusals of bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/sharedholder.h"
#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "lights/ies.h"
#include "lights/lights_animfilter.h"
#include "lights/lights_area.h"
#include "lights/lights_area_groups.h"
#include "lights/lights_simple.h"
#include "raytrace/lights.h"
#include "shading/surfaces/surface.h"
#include "tests/capturestream.h"
#include "tests/lights/lightscene.h"

namespace {

constexpr float kFourPiIes = 12.566371f;

bool read(IESLightData& d, const std::string& text, std::string* error = nullptr, const IesTiltReader& tilt = {})
{
    return readIesFile(d, text.data(), text.size(), tilt, error);
}

// A type C luminaire: candela 1000, 800, 300, 0 at 0, 30, 60, 90 degrees,
// one horizontal angle, multiplier 2.
const char* const kFourAngles =
    "IESNA:LM-63-2002\n"
    "[TEST] lab\n"
    "[LUMINAIRE] first part\n"
    "[MORE] second part\n"
    "[MANUFAC] Maker\xC3\xA9\n"
    "plain line\n"
    "TILT=NONE\n"
    "1 1000 2 4 1 1 2 0 0 0\n"
    "1.0 1.0 100\n"
    "0 30 60 90\n"
    "0\n"
    "1000 800 300 0\n";

TEST(Ies, ReadsHeaderTextsAndNumbers)
{
    IESLightData d;
    std::string error;
    ASSERT_TRUE(read(d, kFourAngles, &error)) << error;
    EXPECT_EQ(d.specYear, 2002);
    EXPECT_EQ(d.texts[IESLightData::LUMINAIRE], "first part second part");
    EXPECT_EQ(d.texts[IESLightData::MANUFAC], "Maker??");
    // The unknown keyword's line is dropped; a plain line is raw information.
    EXPECT_EQ(d.texts[IESLightData::RAWINFO], "plain line");
    EXPECT_EQ(d.lampCount, 1);
    EXPECT_FLOAT_EQ(d.lumensPerLamp, 1000);
    EXPECT_EQ(d.photometricType, 1);
    EXPECT_FLOAT_EQ(d.inputWatts, 100);
    ASSERT_EQ(d.distributionWidth, 4);
    ASSERT_EQ(d.distributionHeight, 1);
    EXPECT_FLOAT_EQ(d.candela(1, 0), 800 * 2 / kFourPiIes);
}

TEST(Ies, EditionYearsAndFeet)
{
    const struct {
        const char* head;
        int year;
    } cases[] = {{"IESNA:LM-63-1995\n", 1995}, {"IESNA91\n", 1991}, {"[TEST] first line\n", 1986}, {"", 1986}};
    for (const auto& c : cases) {
        IESLightData d;
        ASSERT_TRUE(read(d, std::string(c.head) + "TILT=NONE\n1 10 1 2 1 1 1 2 0 0 1 1 0\n0 90\n0\n5 5\n"))
            << c.head;
        EXPECT_EQ(d.specYear, c.year) << c.head;
        // Units type 1: feet.
        EXPECT_NEAR(d.size[0], 0.6096f, 1e-6f);
    }
}

TEST(Ies, TiltDataInTheFileAndFromSafeNamesOnly)
{
    IESLightData d;
    ASSERT_TRUE(read(d, "TILT=INCLUDE\n1\n3\n0 45 90\n1 0.9 0.5\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 5\n"));
    EXPECT_EQ(d.tiltGeometry, 1);
    ASSERT_EQ(d.tiltFactors.size(), 3u);
    EXPECT_FLOAT_EQ(d.tiltFactors[2], 0.5f);
    std::string asked;
    const IesTiltReader reader = [&asked](const std::string& name, std::string& text) {
        asked = name;
        text = "2 2 0 90 1 0.5";
        return true;
    };
    ASSERT_TRUE(read(d, "TILT=lamp.tlt\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 5\n", nullptr, reader));
    EXPECT_EQ(asked, "lamp.tlt");
    EXPECT_EQ(d.tiltGeometry, 2);
    for (const char* name : {"../x", "sub/../../x", "/etc/passwd", "http://x", "C:\\x"}) {
        asked.clear();
        std::string error;
        EXPECT_FALSE(read(d, std::string("TILT=") + name + "\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 5\n", &error,
                          reader))
            << name;
        EXPECT_EQ(asked, "") << name;
        EXPECT_NE(error.find("outside its folder"), std::string::npos) << error;
    }
}

TEST(Ies, BadFilesFail)
{
    const char* const bad[] = {
        "no tilt line\n",
        "TILT=NONE\n1 10 1 4 1 1 2 0 0 0 1 1 0\n0 30 60 90\n0\n1000 800 300\n",  // one value short
        "TILT=NONE\n1 10 1 4 1 1 2 0 0 0 1 1 0\n0 30 6x 90\n0\n1 2 3 4\n",       // not a number
        "TILT=NONE\n1 10 1 -4 1 1 2 0 0 0 1 1 0\n",                              // negative count
        "TILT=NONE\n1 10 1 0 1 1 2 0 0 0 1 1 0\n",                               // no angles
        "TILT=NONE\n1 10 1 2000000000 2000000000 1 2 0 0 0 1 1 0\n0 90\n",       // more than the file holds
        "TILT=INCLUDE\n1\n99999\n0 1\n",                                          // tilt count too large
        "TILT=NONE\n1 10",                                                        // cut short
    };
    for (const char* text : bad) {
        IESLightData d;
        std::string error;
        EXPECT_FALSE(read(d, text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // An over-long line is cut, not overrun, and the file still reads.
    IESLightData d;
    EXPECT_TRUE(read(d, "[OTHER] " + std::string(5000, 'a') + "\nTILT=NONE\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 5\n"));
    EXPECT_EQ(d.texts[IESLightData::OTHER].size(), 1024u - 8u);
}

// Vertical angles run one way inside the photometric type's range; a file
// whose angles turn back or leave the range is refused with the reason (the
// table would spread its values over angles no lamp has). Descending angles
// read.
TEST(Ies, VerticalAnglesOutOfOrderOrRangeFail)
{
    const struct {
        const char* type;  // photometric type
        const char* angles;
        const char* why;  // empty: reads
    } cases[] = {
        {"1", "0 22.5 400 67.5 90", "vertical angle 400 is out of range (0 to 180 degrees)"},
        {"1", "0 45 22.5 67.5 90", "vertical angles are out of order (22.5 after 45)"},
        {"1", "90 67.5 70 22.5 0", "vertical angles are out of order (70 after 67.5)"},
        {"1", "-10 22.5 45 67.5 90", "vertical angle -10 is out of range (0 to 180 degrees)"},
        {"2", "-90 -45 0 45 135", "vertical angle 135 is out of range (-90 to 90 degrees)"},
        {"1", "90 67.5 45 22.5 0", ""},
        {"1", "0 45 90 135 180", ""},
        {"3", "-90 -45 0 45 90", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angles);
        IESLightData d;
        std::string error;
        const std::string text = std::string("TILT=NONE\n1 1000 1 5 1 ") + c.type + " 2 0 0 0\n1 1 100\n" + c.angles +
                                 "\n0\n100 90 80 60 10\n";
        EXPECT_EQ(read(d, text, &error), *c.why == 0) << error;
        if (*c.why) {
            EXPECT_EQ(error, std::string("The IES file's ") + c.why);
        }
    }
}

// Numbers that read but do not fit a float (or overflow once multiplied)
// fail the load with that reason and the file's name, never a table of
// infinities.
TEST(Ies, NumbersBeyondTheFloatRangeFail)
{
    const char* const bad[] = {
        "TILT=NONE\n1 10 1e308 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 5\n",     // multiplier
        "TILT=NONE\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 1e39\n",      // candela
        "TILT=NONE\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 inf\n0\n5 5\n",        // angle
        "TILT=NONE\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\nnan 5\n",       // not a number
        "TILT=NONE\n1 10 1e30 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 1e30\n",   // the product
        "TILT=INCLUDE\n1 2 0 90 1 -1e300\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 5\n",  // tilt factor
    };
    for (const char* text : bad) {
        IESLightData d;
        std::string error;
        EXPECT_FALSE(read(d, text, &error)) << text;
        EXPECT_NE(error.find("out of range"), std::string::npos) << text << ": " << error;
    }
    // The largest float itself is a number like any other.
    IESLightData d;
    std::string error;
    EXPECT_TRUE(read(d, "TILT=NONE\n1 10 1 2 1 1 2 0 0 0 1 1 0\n0 90\n0\n5 3.4e38\n", &error)) << error;

    const IesFileLoader load = [&](const std::string&, std::string& text) {
        text = bad[0];
        return true;
    };
    ObjectRef ref;
    EXPECT_EQ(iesGetOrLoad(nullptr, "lamps/huge.ies", nullptr, load, ref, &error), nullptr);
    EXPECT_NE(error.find("lamps/huge.ies"), std::string::npos) << error;
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

// Polar angle theta in the light's frame (0 straight up along +y).
Vec3f polar(float degrees)
{
    const float t = degrees * 3.14159265f / 180.0f;
    return Vec3f{std::sin(t), std::cos(t), 0.0f};
}

TEST(Ies, LookupInterpolatesTheCandelaTable)
{
    IESLightData d;
    ASSERT_TRUE(read(d, kFourAngles));
    CurveTable v, h;
    ASSERT_TRUE(buildAngleTable(v, d.verticalAngles, 0, false));
    ASSERT_TRUE(buildAngleTable(h, d.horizontalAngles, 360, true));
    const float k = 2 / kFourPiIes;
    const struct {
        float theta, candela;
    } cases[] = {{0, 1000}, {15, 900}, {30, 800}, {45, 550}, {60, 300}, {75, 150}, {90, 0}, {120, 0}};
    for (const auto& c : cases) EXPECT_NEAR(iesValue(d, v, h, polar(c.theta)), c.candela * k, 1e-3f) << c.theta;
    // One horizontal angle: every azimuth reads the same column.
    for (float az : {0.0f, 1.0f, 2.5f, -2.0f})
        EXPECT_NEAR(iesValue(d, v, h, Vec3f{std::sin(az) * std::sin(1.047f), std::cos(1.047f), std::cos(az) * std::sin(1.047f)}),
                    iesValue(d, v, h, polar(1.047f * 180 / 3.14159265f)), 1e-3f);
    // Mirrored to 180 degrees: below the horizon the light comes back.
    CurveTable mirrored;
    ASSERT_TRUE(buildAngleTable(mirrored, d.verticalAngles, 180, false));
    EXPECT_NEAR(iesValue(d, mirrored, h, polar(150)), 800 * k, 1e-3f);
    EXPECT_NEAR(iesValue(d, mirrored, h, polar(180)), 1000 * k, 1e-3f);
}

// The texture looks back along the ray towards the light unless the
// context says the direction is already the light's.
TEST(Ies, TextureReadsTheTableTowardsTheRayOrigin)
{
    IESLightData d;
    ASSERT_TRUE(read(d, kFourAngles));
    TextureIES t(d, 0);
    ASSERT_TRUE(t.valid());
    RayContext rc{};
    rc.direction = -polar(30);
    Rgba c;
    t.evaluateAtHit(c, rc);
    EXPECT_NEAR(c.r, 800 * 2 / kFourPiIes, 1e-3f);
    EXPECT_EQ(c.g, c.r);
    EXPECT_EQ(c.a, 1.0f);
    rc.flags = 0x1000;
    rc.direction = polar(60);
    t.evaluateAtHit(c, rc);
    EXPECT_NEAR(c.b, 300 * 2 / kFourPiIes, 1e-3f);
    // Without a hit: one lamp of 1000 lumens.
    t.evaluate(c, Vec3f{1, 2, 3});
    EXPECT_NEAR(c.r, 1000 / kFourPiIes, 1e-3f);
    EXPECT_NEAR(t.meanValue(), 1000 / kFourPiIes, 1e-3f);
    // Mirrored below the horizon only with the flag.
    TextureIES looped(d, IES_LOOP_H);
    rc.direction = polar(150);
    looped.evaluateAtHit(c, rc);
    EXPECT_NEAR(c.r, 800 * 2 / kFourPiIes, 1e-3f);
    t.evaluateAtHit(c, rc);
    EXPECT_NEAR(c.r, 0.0f, 1e-6f);
}

TEST(Ies, HorizontalQuadrantsMirrorAroundTheAxis)
{
    // Horizontal angles 0 and 90 with values 10 and 20 at every vertical angle.
    IESLightData d;
    ASSERT_TRUE(read(d, "TILT=NONE\n1 10 1 2 2 1 2 0 0 0 1 1 0\n0 90\n0 90\n10 10\n20 20\n"));
    CurveTable v, h, plain;
    ASSERT_TRUE(buildAngleTable(v, d.verticalAngles, 0, false));
    ASSERT_TRUE(buildAngleTable(h, d.horizontalAngles, 360, true));
    ASSERT_TRUE(buildAngleTable(plain, d.horizontalAngles, 0, true));
    const float k = 1 / kFourPiIes;
    auto at = [&](const CurveTable& table, float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        return iesValue(d, v, table, Vec3f{std::sin(a) * 0.6f, 0.8f, std::cos(a) * 0.6f});
    };
    EXPECT_NEAR(at(h, 0), 10 * k, 1e-4f);
    EXPECT_NEAR(at(h, 90), 20 * k, 1e-4f);
    EXPECT_NEAR(at(h, 180), 10 * k, 1e-4f);
    EXPECT_NEAR(at(h, -90), 20 * k, 1e-4f);
    EXPECT_NEAR(at(h, 45), 15 * k, 1e-4f);
    // Without the extension the quadrant's far side holds its last value.
    EXPECT_NEAR(at(plain, 180), 20 * k, 1e-4f);
    // The texture's flag chooses between the two: by default the quadrant is
    // extended round the axis, with IES_LOOP_V it is not.
    auto texture = [&](uint32_t flags, float degrees) {
        TextureIES t(d, flags);
        EXPECT_TRUE(t.valid());
        RayContext rc{};
        rc.flags = 0x1000;   // the direction is the light's own
        const float a = degrees * 3.14159265f / 180.0f;
        rc.direction = Vec3f{std::sin(a) * 0.6f, 0.8f, std::cos(a) * 0.6f};
        Rgba c;
        t.evaluateAtHit(c, rc);
        return c.r;
    };
    EXPECT_NEAR(texture(0, 180), 10 * k, 1e-4f);
    EXPECT_NEAR(texture(IES_LOOP_V, 180), 20 * k, 1e-4f);
    EXPECT_NEAR(texture(IES_LOOP_V, 45), 15 * k, 1e-4f);
}

TEST(Ies, AngleTablesOfTooFewAnglesAreConstant)
{
    CurveTable t;
    ASSERT_TRUE(buildAngleTable(t, {0.0f}, 180, false));
    EXPECT_EQ(t.evaluate(1.0f), 0.0f);
    ASSERT_TRUE(buildAngleTable(t, {0.0f, 1.0f}, 180, false));  // last angle below 2 degrees
    EXPECT_EQ(t.evaluate(0.01f), 0.0f);
    ASSERT_TRUE(buildAngleTable(t, {}, 360, true));
    EXPECT_EQ(t.evaluate(-3.0f), 0.0f);
}

TEST(Ies, OpeningShapesAndDimensions)
{
    const struct {
        float w, l, h;
        uint32_t flags;
        int32_t code, dim;
        float sizes[2];
    } cases[] = {
        {0, 0, 0, 0, 1, 0, {0, 0}},          // point
        {0.5f, 0, 0, 0, 2, 1, {0.5f, 0}},    // line
        {0.3f, 0.6f, 0, 0, 2, 2, {0.6f, 0.3f}},
        {-0.1f, 0, 0, 0, 3, 2, {0.1f, 0.1f}},  // circle: a square of its diameter
        {0.3f, 0.6f, 0.2f, 0, 2, 3, {0.6f, 0.3f}},
        {0.3f, 0.6f, 0.2f, 3, 2, 0, {0.6f, 0.3f}},  // forced to a point
        {-0.2f, 0, -0.2f, 0, 4, 3, {0.2f, 0.2f}},   // sphere
    };
    for (const auto& c : cases) {
        IESLightData d;
        d.size[0] = c.w, d.size[1] = c.l, d.size[2] = c.h;
        float sizes[3];
        EXPECT_EQ(d.shapeCode(), c.code) << c.w << " " << c.l << " " << c.h;
        EXPECT_EQ(d.emitterDimension(c.flags, sizes), c.dim) << c.w << " " << c.l << " " << c.h;
        EXPECT_FLOAT_EQ(sizes[0], c.sizes[0]);
        if (c.dim >= 2) {
            EXPECT_FLOAT_EQ(sizes[1], c.sizes[1]);
        }
    }
}

TEST(Ies, DescribeLines)
{
    IESLightData d;
    testutil::CaptureStream none;
    EXPECT_FALSE(d.describe(none));
    EXPECT_EQ(none.text(), "");
    ASSERT_TRUE(read(d, "IESNA:LM-63-2002\n[LUMCAT] A1\n[LUMINAIRE] Lum\n[MANUFAC] Co\n[LAMP] L\n[OTHER] O\n"
                        "[MORE] more\n[RawInfo] info\n[NONE] x\n[INCLUDE] y\n"
                        "raw\nTILT=NONE\n2 1500 1 3 1 1 2 0.5 0.25 0 1 1 40\n0 45 90\n0\n1 2 3\n"));
    testutil::CaptureStream out;
    EXPECT_TRUE(d.describe(out));
    EXPECT_EQ(out.text(),
              "     H range   : (0-90)/3 linear\n"
              "     V range   : (0-0)/1 linear\n"
              "     GonioType : C\n"
              "     Shape     : rectangle (2D)\n"
              "     Size      : (0.5,0.25,0) [m]\n"
              "     LUMCAT    : A1\n"
              "     LUMINAIRE : Lum\n"
              "     MANUFAC   : Co\n"
              "     LAMP      : L\n"
              "     OTHER     : O more\n"
              "     RawInfo   : info raw\n"
              "     Lamps     : 2x1500 [W]\n"
              "     SpecVers  : 2002\n");
}

}  // namespace

// ---------------------------------------------------------------- shared data sets and lights

namespace {

// A luminaire of the given opening (metres) over the four-angle table.
std::string withOpening(float w, float l, float h)
{
    char line[96];
    std::snprintf(line, sizeof line, "1 1000 2 4 1 1 2 %g %g %g\n", double(w), double(l), double(h));
    return std::string("IESNA:LM-63-2002\nTILT=NONE\n") + line + "1.0 1.0 100\n0 30 60 90\n0\n1000 800 300 0\n";
}

}  // namespace

// A data set is read once per file name and shared; a file that fails is
// not entered, so a later corrected file is read again. Tilt files are
// named relative to the IES file's folder.
TEST(Ies, DataSetsAreSharedByFileName)
{
    std::map<std::string, std::string> files = {
        {"lamps/a.ies", kFourAngles},
        {"lamps/bad.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000"},
        {"lamps/t.ies", "IESNA:LM-63-2002\nTILT=t.dat\n1 1000 1 2 1 1 2 0 0 0\n1 1 100\n0 90\n0\n1 1\n"},
        {"lamps/t.dat", "1 2 0 90 1 0.5\n"}};
    std::vector<std::string> asked;
    const IesFileLoader load = [&](const std::string& name, std::string& text) {
        asked.push_back(name);
        auto it = files.find(name);
        if (it == files.end()) return false;
        text = it->second;
        return true;
    };
    SharedObjectHolder holder;
    ObjectRef r1, r2;
    std::string error;
    IESLightData* a = iesGetOrLoad(&holder, "lamps/a.ies", nullptr, load, r1, &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(iesGetOrLoad(&holder, "lamps/a.ies", nullptr, load, r2, &error), a);
    EXPECT_EQ(asked, std::vector<std::string>{"lamps/a.ies"});
    EXPECT_EQ(holder.entryCount(), 1u);

    ObjectRef bad;
    EXPECT_EQ(iesGetOrLoad(&holder, "lamps/bad.ies", nullptr, load, bad, &error), nullptr);
    EXPECT_TRUE(bad.empty());
    EXPECT_NE(error.find("lamps/bad.ies"), std::string::npos);
    EXPECT_EQ(iesGetOrLoad(&holder, "lamps/none.ies", nullptr, load, bad, &error), nullptr);
    EXPECT_EQ(holder.entryCount(), 1u);
    files["lamps/bad.ies"] = kFourAngles;
    EXPECT_NE(iesGetOrLoad(&holder, "lamps/bad.ies", nullptr, load, bad, &error), nullptr);

    ObjectRef t;
    IESLightData* tilted = iesGetOrLoad(&holder, "lamps/t.ies", nullptr, load, t, &error);
    ASSERT_NE(tilted, nullptr) << error;
    EXPECT_EQ(asked.back(), "lamps/t.dat");
    ASSERT_EQ(tilted->tiltFactors.size(), 2u);
    EXPECT_FLOAT_EQ(tilted->tiltFactors[1], 0.5f);
}

// The emitter follows the opening and the flags' limit; the light's colour
// is the table times the filter and the emitter's share, its mean the
// luminaire's mean intensity.
TEST(Ies, LightsFollowTheOpening)
{
    struct Row {
        float w, l, h;
        uint32_t flags;
        int dimension;   // 0 point, 1 line, 2 rectangle, 3 box
        float a, b;      // line length, or rectangle width and height
    } rows[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {-0.1f, 0, 0, 0, 2, 0.1f, 0.1f},   // circle: a square of its diameter
        {0.5f, 0, 0, 0, 1, 0.5f, 0},
        {0.2f, 0.6f, 0, 0, 2, 0.6f, 0.2f},
        {0.2f, 0.6f, 0, 2, 1, 0.6f, 0},
        {0.2f, 0.6f, 0.1f, 0, 3, 0, 0},
        {0.2f, 0.6f, 0.1f, 3, 0, 0, 0},
        {-0.3f, 0, -0.3f, 3, 0, 0, 0},     // sphere limited to a point
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << " " << r.l << " " << r.h << " flags " << r.flags);
        IESLightData d;
        ASSERT_TRUE(read(d, withOpening(r.w, r.l, r.h)));
        MultiAllocator<char> pool(1 << 16, 0);
        IesPlacement at;
        at.position = Vec3f{1, 2, 3};
        at.axes = Mat3f::identity();
        std::string error;
        Light* light = iesBuildLight(d, pool, at, Vec3f{1, 0.5f, 0.25f}, IesSampling{}, r.flags, nullptr, &error);
        ASSERT_NE(light, nullptr) << error;
        if (r.dimension == 3) {
            // Six two-sided faces of the unscaled box, each with the table
            // times 1.5 x filter / the box's surface.
            auto* box = dynamic_cast<LightShapeGroup*>(light);
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->memberCount, 6);
            EXPECT_NE(light->flags & LF_TWO_SIDED, 0u);
            EXPECT_NE(light->flags & LF_ISOTROPIC, 0u);
            float area = 0;
            Vec3f centres{0, 0, 0};
            for (int i = 0; i < 6; ++i) {
                auto* face = dynamic_cast<sh_rectangle*>(box->members[i].shape);
                ASSERT_NE(face, nullptr);
                area += face->l1 * face->l2;
                centres = centres + face->O + face->e1 * (0.5f * face->l1) + face->e2 * (0.5f * face->l2);
            }
            EXPECT_NEAR(area, 2 * (0.2f * 0.6f + 0.6f * 0.1f + 0.2f * 0.1f), 1e-5f);
            EXPECT_NEAR(length(centres / 6.0f - Vec3f{1, 2, 3}), 0.0f, 1e-5f);
            RayContext rc{};
            rc.flags = 0x1000;
            rc.direction = Vec3f{0, 1, 0};
            Rgba c;
            box->members[0].texture->evaluateAtHit(c, rc);
            const float top = 2000 / kFourPiIes * 1.5f / area;
            EXPECT_NEAR(c.r, top, top * 1e-5f);
            EXPECT_NEAR(c.b, 0.25f * top, top * 1e-5f);
            continue;
        }
        auto* pos = dynamic_cast<LightPos*>(light);
        ASSERT_NE(pos, nullptr);
        float share = 1.0f;
        if (r.dimension == 0) {
            EXPECT_NE(dynamic_cast<l_fadepoint*>(light), nullptr);
            EXPECT_EQ(pos->position, (Vec3f{1, 2, 3}));
        } else if (r.dimension == 1) {
            auto* l = dynamic_cast<l_linadaptive*>(light);
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->length, r.a, 1e-6f);
            EXPECT_NE(light->flags & LF_ISOTROPIC, 0u);
        } else {
            auto* l = dynamic_cast<l_adaptive*>(light);
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->width, r.a, 1e-6f);
            EXPECT_NEAR(l->height, r.b, 1e-6f);
            EXPECT_NE(light->flags & LF_ISOTROPIC, 0u);
            EXPECT_NE(light->flags & LF_TWO_SIDED, 0u);
            share = 0.25f / (r.a * r.b);
        }
        ASSERT_NE(light->colorTexture, nullptr);
        EXPECT_NEAR(light->colorMean, 1000 / kFourPiIes * (1.0f + 0.5f + 0.25f) / 3.0f, 1e-2f);
        // Straight along +y the table reads 1000 cd x multiplier 2.
        RayContext rc{};
        rc.flags = 0x1000;
        rc.direction = Vec3f{0, 1, 0};
        Rgba c;
        light->colorTexture->evaluateAtHit(c, rc);
        const float top = 2000 / kFourPiIes * share;
        EXPECT_NEAR(c.r, top, top * 1e-5f);
        EXPECT_NEAR(c.g, 0.5f * top, top * 1e-5f);
        EXPECT_NEAR(c.b, 0.25f * top, top * 1e-5f);
    }
}

// A turned luminaire looks its table up in its own frame: turned a quarter
// about z, its 0 degree axis (+y) points along -x.
TEST(Ies, TurnedLightsLookUpInTheirFrame)
{
    IESLightData d;
    ASSERT_TRUE(read(d, kFourAngles));
    MultiAllocator<char> pool(1 << 16, 0);
    IesPlacement at;
    at.axes = Mat3f::identity();
    at.axes.m[0][0] = 0, at.axes.m[0][1] = 1;    // x axis -> +y
    at.axes.m[1][0] = -1, at.axes.m[1][1] = 0;   // y axis -> -x
    std::string error;
    Light* light = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error);
    ASSERT_NE(light, nullptr) << error;
    RayContext rc{};
    rc.flags = 0x1000;
    Rgba c;
    rc.direction = Vec3f{-1, 0, 0};
    light->colorTexture->evaluateAtHit(c, rc);
    EXPECT_NEAR(c.r, 2000 / kFourPiIes, 1e-3f);
    rc.direction = Vec3f{0, 1, 0};
    light->colorTexture->evaluateAtHit(c, rc);
    EXPECT_NEAR(c.r, 0.0f, 1e-6f);
}

// A plane one unit from an IES point light: each pixel is albedo x the
// table's intensity towards it (linear between the listed angles) x cos /
// (4 pi d^2), the fading point's falloff; an isotropic file equals a plain
// fading point of colour I / (4 pi).
TEST(Ies, PointLightOnAPlaneFollowsTheTable)
{
    const std::string aniso = "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 4 1 1 2 0 0 0\n1 1 100\n"
                              "0 30 60 90\n0\n1000 800 300 0\n";
    const std::string iso = "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 100\n0 90\n0\n700 700\n";
    auto candela = [](double deg) {
        const double at[4] = {0, 30, 60, 90}, cd[4] = {1000, 800, 300, 0};
        if (deg > 90) deg = 180 - deg;  // mirrored below the horizon (LoopH)
        for (int k = 0; k < 3; ++k)
            if (deg <= at[k + 1]) return cd[k] + (cd[k + 1] - cd[k]) * (deg - at[k]) / (at[k + 1] - at[k]);
        return 0.0;
    };
    const Vec3f lamp{0, 0, -9};
    double worst = 0;
    for (int file = 0; file < 2; ++file) {
        SCOPED_TRACE(file == 0 ? "table" : "isotropic");
        IESLightData d;
        ASSERT_TRUE(read(d, file == 0 ? aniso : iso));
        MultiAllocator<char> pool(1 << 16, 0);
        IesPlacement at;
        at.position = lamp;
        at.axes = Mat3f::identity();
        std::string error;
        Light* light = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, IES_LOOP_H, nullptr, &error);
        ASSERT_NE(light, nullptr) << error;
        lighttest::Matte m(0.5f);
        shadingtest::TestScene s;
        lighttest::addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
        s.build();
        s.addLight(light);
        TraceState ts;
        s.bind(ts);
        for (int i = -6; i <= 6; ++i)
            for (int j = -6; j <= 6; ++j) {
                const lighttest::Pixel px =
                    lighttest::trace(ts, Vec3f{0, 0, 0}, Vec3f{0.5f * float(i), 0.5f * float(j), -10.0f});
                const double dx = px.point.x - lamp.x, dy = px.point.y - lamp.y, dz = px.point.z - lamp.z;
                const double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
                const double theta = std::acos(dy / dist) * 180.0 / M_PI;
                const double intensity = file == 0 ? candela(theta) / kFourPiIes : 700 / kFourPiIes;
                const double want = 0.5 * intensity * (1.0 / dist) / (kFourPiIes * dist * dist);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(px.colour[k], want, 1e-4 * want + 1e-9) << i << "," << j << " at " << theta;
                    if (want > 0) worst = std::max(worst, std::fabs(px.colour[k] - want) / want);
                }
            }
    }
    RecordProperty("worstRelativeError", testing::PrintToString(worst));
    // The isotropic file's pixels equal those of a plain fading point of
    // colour I x multiplier / (4 pi).
    IESLightData d;
    ASSERT_TRUE(read(d, iso));
    MultiAllocator<char> pool(1 << 16, 0);
    IesPlacement at;
    at.position = lamp;
    at.axes = Mat3f::identity();
    std::string error;
    Light* table = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, IES_LOOP_H, nullptr, &error);
    ASSERT_NE(table, nullptr) << error;
    l_fadepoint* plain = newFadePointLight(&pool, nullptr);
    ASSERT_NE(plain, nullptr);
    plain->initPoint(lamp, Vec3f{700, 700, 700} / kFourPiIes);
    std::vector<float> pixels[2];
    for (int which = 0; which < 2; ++which) {
        lighttest::Matte m(0.5f);
        shadingtest::TestScene s;
        lighttest::addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
        s.build();
        s.addLight(which == 0 ? table : plain);
        TraceState ts;
        s.bind(ts);
        for (int i = -6; i <= 6; ++i)
            for (int j = -6; j <= 6; ++j) {
                const lighttest::Pixel px =
                    lighttest::trace(ts, Vec3f{0, 0, 0}, Vec3f{0.5f * float(i), 0.5f * float(j), -10.0f});
                for (int k = 0; k < 3; ++k) pixels[which].push_back(px.colour[k]);
            }
    }
    ASSERT_EQ(pixels[0].size(), pixels[1].size());
    for (size_t i = 0; i < pixels[0].size(); ++i) {
        ASSERT_GT(pixels[1][i], 0.0f);
        EXPECT_FLOAT_EQ(pixels[0][i], pixels[1][i]) << i;
    }
}

namespace {

// Five keys of a luminaire moving along +x from -1 to 3 and turning a
// quarter (the path runs from the second key to the fourth).
void movingKeys(LightMotionSource& m)
{
    const float q = 0.39269908f;
    const float keys[3][15] = {{-3, 2, 3, -1, 2, 3, 1, 2, 3, 3, 2, 3, 5, 2, 3},
                               {-q, 0, 0, 0, 0, 0, q, 0, 0, 2 * q, 0, 0, 3 * q, 0, 0},
                               {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(allocateKeys(m.channels[k], 5));
        for (int i = 0; i < 15; ++i) m.channels[k].keys[i] = keys[k][i];
    }
}

}  // namespace

// A point luminaire on moving axes follows its position keys; a box is
// built in its own frame and placed by an animated-placement filter: at
// the middle key it shines as the same box built there.
TEST(Ies, MovingLuminairesMoveWithTheirKeys)
{
    LightMotionSource motion;
    ASSERT_NO_FATAL_FAILURE(movingKeys(motion));
    IesPlacement at;
    at.position = Vec3f{1, 2, 3};
    at.axes = Mat3f::fromAngles(0.39269908f, 0, 0);
    {
        IESLightData d;
        ASSERT_TRUE(read(d, withOpening(0, 0, 0)));
        MultiAllocator<char> pool(1 << 16, 0);
        std::string error;
        Light* light = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error, &motion);
        ASSERT_NE(dynamic_cast<l_fadepoint*>(light), nullptr) << error;
        EXPECT_TRUE(light->flags & LF_ANIMATED);
        Vec3f p;
        light->positionAt(p, 1.0f);
        EXPECT_NEAR(p.x, 3.0f, 1e-5f);
        light->positionAt(p, 0.0f);
        EXPECT_NEAR(p.x, -1.0f, 1e-5f);
    }
    IESLightData d;
    ASSERT_TRUE(read(d, withOpening(0.2f, 0.6f, 0.1f)));
    MultiAllocator<char> pool(1 << 16, 0);
    std::string error;
    Light* moving = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error, &motion);
    auto* filter = dynamic_cast<LightAnimFilter*>(moving);
    ASSERT_NE(filter, nullptr) << error;
    EXPECT_NE(dynamic_cast<LightShapeGroup*>(filter->inner), nullptr);
    Light* still = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error);
    ASSERT_NE(dynamic_cast<LightShapeGroup*>(still), nullptr) << error;
    Vec3f p;
    filter->positionAt(p, 0.5f);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // Points above the luminaire: its table gives nothing below the horizon.
    for (const Vec3f& hit : {Vec3f{1, 4, 3}, Vec3f{2.5f, 3.5f, 3}, Vec3f{1, 3.5f, 4.2f}}) {
        Vec3f got, want;
        for (int which = 0; which < 2; ++which) {
            TraceState ts;
            ts.init(0, 0);
            ts.time = 0.5f;
            RayContextD r;
            const Vec3f n = normalize(at.position - hit);
            lighttest::hitAt(r, ts, hit, n);
            l_w_diffuse lobe;
            (which == 0 ? moving : still)->illuminate(r.rc, lobe, which == 0 ? got : want);
        }
        ASSERT_GT(want.x, 0.0f);
        EXPECT_NEAR(got.x, want.x, 1e-3f * want.x) << hit.x << "," << hit.y << "," << hit.z;
    }
    // At the end of the shutter it shines from where the keys put it.
    TraceState ts;
    ts.init(0, 0);
    ts.time = 1.0f;
    RayContextD r;
    lighttest::hitAt(r, ts, Vec3f{3, 4, 3}, Vec3f{0, -1, 0});
    l_w_diffuse lobe;
    Vec3f near, far;
    moving->illuminate(r.rc, lobe, near);
    lighttest::hitAt(r, ts, Vec3f{-1, 4, 3}, Vec3f{0, -1, 0});
    moving->illuminate(r.rc, lobe, far);
    EXPECT_GT(near.x, 2.0f * far.x);
}

// A luminaire on keys that move, turn and scale shines at each key as the
// same luminaire built still at that key's position and rotation: the point
// turns its table with the keys, and the scale is the middle key's for
// every emitter, moving or not (the box stays unscaled either way).
TEST(Ies, MovingLuminairesShineAsStillOnesAtTheirKeys)
{
    const float q = 0.3f;
    const float keys[3][15] = {{-3, 2, 3, -1, 2, 3, 1, 2, 3, 3, 2, 3, 5, 2, 3},
                               {0, -q, q, 0, 0, 0, 0, q, -q, 0, 2 * q, -2 * q, 0, 3 * q, -3 * q},
                               {1, 1, 1, 1.5f, 1.5f, 1.5f, 2, 2, 2, 2.5f, 2.5f, 2.5f, 3, 3, 3}};
    LightMotionSource motion;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(allocateKeys(motion.channels[k], 5));
        for (int i = 0; i < 15; ++i) motion.channels[k].keys[i] = keys[k][i];
    }
    const struct {
        const char* name;
        float w, l, h;
    } openings[] = {{"point", 0, 0, 0}, {"line", 0.5f, 0, 0}, {"rectangle", 0.2f, 0.6f, 0}, {"box", 0.2f, 0.6f, 0.1f}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.name);
        IESLightData d;
        ASSERT_TRUE(read(d, withOpening(o.w, o.l, o.h)));
        MultiAllocator<char> pool(1 << 18, 0);
        IesPlacement middle;
        middle.position = Vec3f{1, 2, 3};
        middle.axes = Mat3f::identity();  // the keys' rotation and scale take over
        std::string error;
        Light* moving = iesBuildLight(d, pool, middle, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error, &motion);
        ASSERT_NE(moving, nullptr) << error;
        // The path runs from the second key (time 0) to the fourth (time 1).
        for (int key = 1; key <= 3; ++key) {
            const float time = 0.5f * float(key - 1);
            SCOPED_TRACE(time);
            const float* at = keys[0] + 3 * key;
            const float* turn = keys[1] + 3 * key;
            IesPlacement here;
            here.position = Vec3f{at[0], at[1], at[2]};
            here.axes = Mat3f::fromAngles(turn[0], turn[1], turn[2]);
            here.axes.scaleRows(Vec3f{2, 2, 2});
            Light* still = iesBuildLight(d, pool, here, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error);
            ASSERT_NE(still, nullptr) << error;
            const Mat3f r = Mat3f::fromAngles(turn[0], turn[1], turn[2]);
            // Points along the luminaire's axis and off it, near enough for
            // the emitter's size to show.
            for (const Vec3f& off : {Vec3f{0, 1.2f, 0}, Vec3f{0.7f, 1, 0}, Vec3f{-0.5f, 0.8f, 0.6f}}) {
                const Vec3f hit = here.position + r.row(0) * off.x + r.row(1) * off.y + r.row(2) * off.z;
                Vec3f got, want;
                for (int which = 0; which < 2; ++which) {
                    TraceState ts;
                    ts.init(0, 0);
                    ts.time = time;
                    RayContextD c;
                    lighttest::hitAt(c, ts, hit, normalize(here.position - hit));
                    l_w_diffuse lobe;
                    (which == 0 ? moving : still)->illuminate(c.rc, lobe, which == 0 ? got : want);
                }
                ASSERT_GT(want.x, 0.0f);
                EXPECT_NEAR(got.x, want.x, 2e-3f * want.x) << off.x << "," << off.y << "," << off.z;
            }
        }
    }
}

// A box luminaire emits its table, not its mean: seen from afar (where the
// box is nearly a point) the light straight along the table's axis and 60
// degrees off it stand as the candela values, 1000 to 300; turned a quarter
// about z, the axis turns with it.
TEST(Ies, BoxEmittersFollowTheTable)
{
    IESLightData d;
    ASSERT_TRUE(read(d, withOpening(0.2f, 0.6f, 0.1f)));
    for (int turned = 0; turned < 2; ++turned) {
        SCOPED_TRACE(turned ? "turned" : "upright");
        MultiAllocator<char> pool(1 << 16, 0);
        IesPlacement at;
        at.axes = Mat3f::identity();
        if (turned) at.axes = Mat3f{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};  // y axis -> -x
        std::string error;
        Light* box = iesBuildLight(d, pool, at, Vec3f{1, 1, 1}, IesSampling{}, 0, nullptr, &error);
        ASSERT_NE(dynamic_cast<LightShapeGroup*>(box), nullptr) << error;
        const Vec3f axis = turned ? Vec3f{-1, 0, 0} : Vec3f{0, 1, 0};
        const Vec3f side = turned ? Vec3f{0, 1, 0} : Vec3f{1, 0, 0};
        auto seen = [&](const Vec3f& dir) {
            TraceState ts;
            ts.init(0, 0);
            RayContextD r;
            lighttest::hitAt(r, ts, dir * 100.0f, -dir);
            l_w_diffuse lobe;
            Vec3f c{0, 0, 0};
            box->illuminate(r.rc, lobe, c);
            return c.x;
        };
        const float along = seen(axis);
        const float off = seen(normalize(axis * 0.5f + side * std::sqrt(0.75f)));
        ASSERT_GT(along, 0.0f);
        EXPECT_NEAR(off / along, 0.3f, 0.01f);
    }
}
