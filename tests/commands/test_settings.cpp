// The settings command "sett", the light-quality command "lopt" and the
// sample and quality readers through an engine instance: what each keyword
// stores, what errors stop, and that describing changes nothing.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include "commands/commandtable.h"
#include "commands/qualityreaders.h"
#include "engine/rendersettings.h"
#include "engine/script/prototyper.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"
#include "image/bitmapholder.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/testutil.h"

namespace {

// Feeds settings statements to an engine instance as script text and then reads the result
// straight from the render settings, the scene, the views or the instance itself. The statements
// of one test act on the same instance, so many expectations depend on what earlier statements
// left behind, and reordering them changes the values to expect. A run returns 0 when every
// statement was accepted. Refusals are checked twice where it matters: by the message in the log
// and by the stored value staying as it was.
class Settings : public InstanceScriptTest {
protected:
    RenderSettings& s() { return *zi->settings(); }
    // The cast is unchecked: it relies on the instance's scene being a Scene, the concrete type
    // whose fields the tests read.
    Scene& scene() { return *static_cast<Scene*>(zi->scene()); }
};

// The third argument depends on the format: PNG takes flag bits, so 3 joins the 8 that every row
// shows and gives 11, while JPG takes a quality fraction, so 0.5 is stored as 50. "outputTo" picks
// the format from the file's extension, falls back to BMP without one, and lets an explicit format
// win, as "x.png" with jpg shows.
TEST_F(Settings, OutputFormatAndTarget)
{
    const struct {
        const char* script;
        int32_t code;
        uint32_t flags;
        int32_t quality;
    } cases[] = {
        {"sett outputFormat, png, 3;", imageFormatPng, 11, 95},
        {"sett outputFormat, bmp, 6;", imageFormatBmp, 8, 95},   // only the alpha bit for BMP
        {"sett outputFormat, jpg;", imageFormatJpg, 8, 95},
        {"sett outputFormat, jpg, 0.5;", imageFormatJpg, 8, 50},
        {"sett outputTo, \"frame.tga\";", imageFormatTga, 8, 95},
        {"sett outputTo, \"dir.old/frame\";", imageFormatBmp, 8, 95},   // the dot is in the folder
        {"sett outputTo, \"x.png\", jpg, 0.9;", imageFormatJpg, 8, 90},
        {"sett outputTo, \"a\";", imageFormatBmp, 8, 95},
    };
    // All rows write the same record, so the order proves resets too: the TGA row expects quality
    // 95 right after a row that stored 50, and the BMP row expects flags 8 after 11.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(c.script), 0) << log.all();
        EXPECT_EQ(s().outputFormat.code, c.code);
        EXPECT_EQ(s().outputFormat.flags, c.flags);
        EXPECT_EQ(s().outputFormat.quality, c.quality);
    }
    // Holds the name from the last row; the statements that follow replace it.
    EXPECT_STREQ(s().outputTo.c_str(), "a");
    // The format is moved to PNG first because the last row left BMP, and the reset made by a
    // nameless "outputTo" would otherwise not show.
    ASSERT_EQ(run("sett outputFormat, png; sett outputTo;"), 0);
    EXPECT_TRUE(s().outputTo.isEmpty());
    EXPECT_EQ(s().outputFormat.code, imageFormatBmp);
    EXPECT_EQ(s().outputFormat.flags, 8u);
    EXPECT_NE(run("sett outputFormat, gif;"), 0);
    EXPECT_TRUE(logHas("Unknown enum string")) << log.all();
}

// The level is an exponent: 3 stores 2^3 = 8. Level 33 stores 2, which is 2^(33 mod 32), and -1
// corresponds to 31 in the same arithmetic, so it is refused together with 31.
TEST_F(Settings, UnderSampleLevelsAndTheOverflowingOne)
{
    ASSERT_EQ(run("sett underSample, 3, 0.1, 1;"), 0) << log.all();
    EXPECT_EQ(s().undersample, 8);
    EXPECT_FLOAT_EQ(scene().edgeDetector.underSampleThreshold, 0.1f);
    EXPECT_EQ(scene().edgeDetector.underSampleEdge, 1);
    ASSERT_EQ(run("sett underSample, 33, 0, 0;"), 0);
    EXPECT_EQ(s().undersample, 2);
    EXPECT_EQ(scene().edgeDetector.underSampleEdge, 0);
    // 2^31 does not fit: the level is refused and nothing changes.
    for (const char* bad : {"sett underSample, 31, 0.5, 1;", "sett underSample, -1, 0.5, 1;"}) {
        SCOPED_TRACE(bad);
        // Without clearing, the message from the first bad row would satisfy the check for the
        // second.
        log.lines.clear();
        EXPECT_NE(run(bad), 0);
        EXPECT_TRUE(logHas("Bad argument")) << log.all();
        EXPECT_EQ(s().undersample, 2);
        // The refused rows pass 0.5, so a threshold written before the level was checked would
        // show here instead of the 0 from the level 33 statement.
        EXPECT_FLOAT_EQ(scene().edgeDetector.underSampleThreshold, 0.0f);
    }
}

// The "total" form of a mode is stored as the plain mode plus 100: qmcAdaptive is 2 and
// totalQmcAdaptive is 102. The sample counts live beside the mode and outlast a switch to "none".
TEST_F(Settings, ImageSamplerModesAndTheAdaptiveRecord)
{
    ASSERT_EQ(run("sett imageSampler, totalMbRandom, 4, 64;"), 0) << log.all();
    EXPECT_EQ(s().imageSampler, 106);
    EXPECT_EQ(s().imageSamplerMinSamples, 4);
    EXPECT_EQ(s().imageSamplerMaxSamples, 64);
    ASSERT_EQ(run("sett imageSampler, none;"), 0);
    EXPECT_EQ(s().imageSampler, 0);
    EXPECT_EQ(s().imageSamplerMinSamples, 4);   // counts stay
    ASSERT_EQ(run("sett imageSampler, qmcAdaptive, 16, 32, 0.1;"), 0);
    EXPECT_EQ(s().imageSampler, 2);
    EXPECT_EQ(s().imageSamplerMinSamples, 16);
    EXPECT_EQ(s().imageSamplerMaxSamples, 32);
    // The script gives a standard deviation and the record keeps its square: 0.1 becomes 0.1 * 0.1
    // = 0.01.
    EXPECT_FLOAT_EQ(s().imageSamplerDeviation, 0.01f);
    ASSERT_EQ(run("sett imageSampler, totalQmcAdaptive, 16, 4;"), 0);
    EXPECT_EQ(s().imageSampler, 102);
    EXPECT_EQ(s().imageSamplerMaxSamples, 16);   // never below the minimum
    // With only a minimum given, the maximum follows it to 8 rather than staying at the 16 of the
    // statement before.
    ASSERT_EQ(run("sett imageSampler, qmcAdaptive, 8;"), 0);
    EXPECT_EQ(s().imageSamplerMinSamples, 8);
    EXPECT_EQ(s().imageSamplerMaxSamples, 8);
    EXPECT_EQ(s().imageSamplerDeviation, 0.0f);   // no current record
    ASSERT_EQ(run("sett imageSampler, rotUniform, 5;"), 0);
    EXPECT_EQ(s().imageSampler, 3);
    EXPECT_EQ(s().imageSamplerMinSamples, 5);
}

TEST_F(Settings, RenderModeAndTheEdgeDetector)
{
    ASSERT_EQ(run("sett edgeDetector, 0.2;"), 0) << log.all();
    // A reference into the scene's own record, so each later check through r sees what the latest
    // statement wrote.
    const LimitRecord& r = scene().edgeDetector.limits[0];
    EXPECT_FLOAT_EQ(r.absolutePixel, 0.2f);
    // Limits left out of the statement become FLT_MAX, a bound that no finite difference can
    // exceed.
    EXPECT_EQ(r.relativePixel, FLT_MAX);
    EXPECT_EQ(r.maxPixelBrightness, FLT_MAX);
    EXPECT_EQ(scene().edgeDetector.growthPasses, 1);
    ASSERT_EQ(run("sett edgeDetector, 0.1, 0, 0, 0, 1, -3;"), 0);
    // The sign is dropped: -3 is stored as 3.
    EXPECT_FLOAT_EQ(r.maxPixelBrightness, 3.0f);
    // Slot numbers are clamped to 0..15, so 20 writes the last record and -2 writes the first, the
    // one r refers to. A limit given as 0 is stored as FLT_MAX, just like one left out.
    ASSERT_EQ(run("sett edgeDetectorSlot, 20, 1, 2, 3, 4, -5; sett edgeDetectorSlot, -2, 0.5, 0, 0, 0, 0;"), 0);
    EXPECT_FLOAT_EQ(scene().edgeDetector.limits[15].maxPixelBrightness, 5.0f);
    EXPECT_FLOAT_EQ(r.absolutePixel, 0.5f);
    EXPECT_EQ(r.normal, FLT_MAX);

    // Changing the mode also resets the edge detector: the 0.5 stored through slot -2 gives way to
    // 0.1.
    ASSERT_EQ(run("sett renderMode, mlt, 5000, 1;"), 0) << log.all();
    EXPECT_EQ(s().renderMode, 2);
    EXPECT_EQ(s().renderModeCount, 5000);
    EXPECT_EQ(s().renderModeValue, 1);
    EXPECT_EQ(s().imageSamplerMinSamples, 0);
    EXPECT_FLOAT_EQ(r.absolutePixel, 0.1f);   // the record is back at its construction values
    // Naming only the mode brings back count 1000 and value 0; the 5000 and 1 from the statement
    // before do not carry over.
    ASSERT_EQ(run("sett renderMode, raytrace;"), 0);
    EXPECT_EQ(s().renderMode, 1);
    EXPECT_EQ(s().renderModeCount, 1000);
    EXPECT_EQ(s().renderModeValue, 0);
    EXPECT_EQ(s().imageSamplerMinSamples, 0);
}

TEST_F(Settings, PlainFieldsFlagsAndDebug)
{
    // Some keywords have a comma after them and some do not; both forms must parse. Running them
    // in a single script also shows that one keyword leaves the next one's arguments alone.
    ASSERT_EQ(run("sett recurse 4; sett aRecurse, 7; sett maxRayColor, (1, 0.5, 0.25); sett outsideSize 2;"
                  "sett sssOct, 3, 9; sett sssErr 1, 2, 3, 4; sett bitmapPixelCompression, 2, 3, 1, 2;"
                  "sett energetic, 12; sett mipMap, 0.5, 12; sett instanceRecurse 3; sett rayDiff;"
                  "sett lightRaysShadowCheck 0; sett imageSamplerMultiPass 2;"),
              0)
        << log.all();
    EXPECT_EQ(s().recurse, 4);
    EXPECT_EQ(s().recursionMaxacrays, 7);
    EXPECT_FLOAT_EQ(s().maxRayColor[1], 0.5f);
    EXPECT_FLOAT_EQ(s().outsideSize, 2.0f);
    EXPECT_EQ(s().sssMaxRecLevel, 9);
    EXPECT_FLOAT_EQ(s().sssErr[3], 4.0f);
    EXPECT_EQ(s().bitmapPixelCompression[3], 2);
    EXPECT_EQ(s().nrgIterations, 12);
    EXPECT_FLOAT_EQ(s().mipMapLevelShift, 0.5f);
    EXPECT_EQ(s().mipMapMaxSamples, 12);
    EXPECT_EQ(s().instanceRecurse, 3);
    EXPECT_EQ(s().lightRaysShadowCheck, 0);
    // The script passes 2 and the field reads 1, so the number itself is not kept.
    EXPECT_EQ(s().imageSamplerMultiPass, 1);
    // The second argument is a mask of bits to clear: 0x13 without 0x10 leaves 0x3. The debug
    // flags below work alike, 0x42 without 0x2 leaving 0x40, but are kept by the instance rather
    // than the render settings.
    ASSERT_EQ(run("sett subframeRecomputeFlags, 0x13; sett subframeRecomputeFlags, 0, 0x10;"), 0);
    EXPECT_EQ(s().subframeRecomputeFlags, 0x3u);
    ASSERT_EQ(run("sett debug, 0x42; sett debug, 0, 0x2;"), 0);
    EXPECT_EQ(zi->debugFlags(), 0x40u);
    // A value that fails stops the keyword from there on.
    EXPECT_NE(run("sett mipMap, 2, \"x\";"), 0);
    // The shift was stored before the text argument failed, while the sample count still has the
    // 12 from the long script above.
    EXPECT_FLOAT_EQ(s().mipMapLevelShift, 2.0f);
    EXPECT_EQ(s().mipMapMaxSamples, 12);
}

TEST_F(Settings, PreviewSizeAndDiagnostics)
{
    // This local hides the fixture's scene() accessor and, being a pointer, can be tested for null
    // before use.
    Scene* scene = static_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(run("sett previewSize, (800.9, 600.2);"), 0) << log.all();
    // Fractions are cut off, not rounded: 800.9 becomes 800.
    EXPECT_EQ(scene->previewMaxSize[0], 800);
    EXPECT_EQ(scene->previewMaxSize[1], 600);
    EXPECT_FALSE(scene->previewDisabled());
    // The views' previews fit their windows into it, those made later too.
    Preview* first = scene->defaultView()->preview();
    EXPECT_EQ(first->maximumWidth, 800);
    EXPECT_EQ(first->maximumHeight, 600);
    // The view is created after the size was set, so its preview must take the limit from the
    // scene; the default view's preview existed before.
    RenderView* later = scene->findOrCreateView("later", true);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->preview()->maximumWidth, 800);
    EXPECT_EQ(later->preview()->maximumHeight, 600);
    ASSERT_EQ(run("sett previewSize, (0, 0);"), 0);
    EXPECT_TRUE(scene->previewDisabled());
    // Disabling reaches the previews that already exist, not just the scene's flag.
    EXPECT_EQ(first->maximumWidth, 0);
    EXPECT_EQ(later->preview()->maximumWidth, 0);
    // A negative size and one far beyond the int32 range are both accepted as statements, and the
    // preview stays disabled.
    ASSERT_EQ(run("sett previewSize, (-5, 1e20);"), 0);
    EXPECT_TRUE(scene->previewDisabled());

    // 1433 counts the set bits of its number; every other argument is optional.
    const struct {
        const char* script;
        const char* line;
    } rows[] = {{"sett debugExecute, 1433, \"\", 255;", "8"},
                {"sett debugExecute, 1433, \"x\", 4294967296, \"y\", 2;", "1"},
                {"sett debugExecute, 1433, \"\", -1;", "64"},
                {"sett debugExecute, 1433;", "0"}};
    // The number is counted as 64 bits: 255 has 8 set bits, 4294967296 is 2^32 and has one, which
    // a 32-bit read would lose, and -1 has all 64 set. Without a number the count is 0.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.script);
        log.lines.clear();
        ASSERT_EQ(run(r.script), 0) << log.all();
        // Exactly one line is required before indexing, so extra output from the keyword fails
        // here too.
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_EQ(log.lines[0], r.line);
    }
    // Without a preview window 143 has nothing to show; unknown codes do nothing.
    log.lines.clear();
    ASSERT_EQ(run("sett debugExecute, 143, \"missing.png\"; sett debugExecute, 3, \"a\", 1;"), 0) << log.all();
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

// Instances are followed at most 10000 levels down: a deeper limit (2^31 - 1
// once asked for 56 GiB of bounds and overflowed the walk's level count) is
// refused with the bound and the value, and the limit stays.
TEST_F(Settings, InstanceLevelsAreBounded)
{
    // The bound itself is still allowed; 10001 below is the first value refused.
    ASSERT_EQ(run("sett instanceRecurse, 10000;"), 0) << log.all();
    EXPECT_EQ(s().instanceRecurse, 10000);
    // Moving to 4 first separates a refusal from a clamp: a value cut down to the bound would read
    // 10000 afterwards.
    ASSERT_EQ(run("sett instanceRecurse, 4;"), 0) << log.all();
    for (const char* bad : {"10001", "32768", "2147483647"}) {
        SCOPED_TRACE(bad);
        log.lines.clear();
        EXPECT_NE(run(std::string("sett instanceRecurse, ") + bad + ";"), 0);
        EXPECT_TRUE(logHas(std::string("instanceRecurse takes at most 10000 levels, not ") + bad)) << log.all();
        EXPECT_EQ(s().instanceRecurse, 4);
    }
}

TEST_F(Settings, UnknownKeywordsAndValuesFail)
{
    log.lines.clear();
    EXPECT_NE(run("sett dither, sparkly;"), 0);
    EXPECT_TRUE(logHas("Unknown enum string")) << log.all();
    // 0 is also the code of "simple", so a refused name leaves the setting at that mode.
    EXPECT_EQ(s().dither, 0);
    EXPECT_NE(run("sett nonsense, 1;"), 0);
}

// Each image and thread keyword against the field it stores, floors included.
TEST_F(Settings, ImageAndThreadKeywordsStoreTheirFields)
{
    // Each row names its field through a function returning double, which lets integer, flag and
    // float fields share one table.
    const struct {
        const char* script;
        std::function<double(const RenderSettings&)> field;
        double expected;
    } cases[] = {
        {"sett threadMinSplit, 0;", [](const RenderSettings& r) { return r.threadMinSplit; }, 1},
        {"sett threadMinSplit, 9;", [](const RenderSettings& r) { return r.threadMinSplit; }, 9},
        {"sett pixelBufOrder, -5;", [](const RenderSettings& r) { return r.pixelBufOrder; }, 1},
        {"sett pixelBufOrder, 12;", [](const RenderSettings& r) { return r.pixelBufOrder; }, 12},
        {"sett miscBufOrder, 0;", [](const RenderSettings& r) { return r.miscBufOrder; }, 1},
        {"sett miscBufOrder, 20;", [](const RenderSettings& r) { return r.miscBufOrder; }, 20},
        {"sett ditherAmplitude, 0;", [](const RenderSettings& r) { return r.ditherAmplitude; }, 1e-7f},
        {"sett ditherAmplitude, -3;", [](const RenderSettings& r) { return r.ditherAmplitude; }, 1e-7f},
        {"sett ditherAmplitude, 2.5;", [](const RenderSettings& r) { return r.ditherAmplitude; }, 2.5},
        {"sett dither, simple;", [](const RenderSettings& r) { return r.dither; }, 0},
        {"sett dither, random;", [](const RenderSettings& r) { return r.dither; }, 1},
        {"sett dither, floydSteinberg;", [](const RenderSettings& r) { return r.dither; }, 2},
        {"sett dither, qRandom;", [](const RenderSettings& r) { return r.dither; }, 3},
        {"sett buffersMask, 0x15;", [](const RenderSettings& r) { return r.buffersMask; }, 0x15},
        {"sett buffersMask, 0x8, 0x9;", [](const RenderSettings& r) { return r.buffersMask; }, 0x1C},
        {"sett renderInfoSize, 1.5, 30;", [](const RenderSettings& r) { return r.renderInfoPercent; }, 1.5},
        {"sett renderInfoSize, 0.5, 40;", [](const RenderSettings& r) { return r.renderInfoBorder; }, 40},
        {"sett pixelFilter, lanczos, 2;", [](const RenderSettings& r) { return r.pixelFilter; }, 3},
        {"sett pixelFilter, quadric, 1.25;", [](const RenderSettings& r) { return r.pixelFilterParameter; }, 1.25},
        {"sett pixelFilter, mitchell;", [](const RenderSettings& r) { return r.pixelFilter; }, 4},
        {"sett pixelFilter, catmull;", [](const RenderSettings& r) { return r.pixelFilterParameter; }, 1.25},
    };
    // Rows run in order on one settings object, and some need the row before. The mask 0x15
    // followed by "0x8, 0x9" clears the bits of 0x9, leaving 0x14, then sets 0x8, giving 0x1C.
    // "catmull" names no parameter and still reads the 1.25 stored by "quadric".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(c.script), 0) << log.all();
        // Both sides are narrowed to float because the amplitude floor 1e-7 is a float value; the
        // integers in the table are small enough to convert exactly.
        EXPECT_FLOAT_EQ(float(c.field(s())), float(c.expected));
    }
    // A bad value stops the keyword where it fails; what came before stays.
    EXPECT_NE(run("sett renderInfoSize, 0.8, \"x\";"), 0);
    EXPECT_FLOAT_EQ(s().renderInfoPercent, 0.8f);
    EXPECT_EQ(s().renderInfoBorder, 40);
    EXPECT_NE(run("sett pixelFilter, sinc, 3;"), 0);
    EXPECT_EQ(s().pixelFilter, 6);
    // This value belongs to the instance and not to RenderSettings, so it cannot be a row of the
    // table.
    ASSERT_EQ(run("sett debugTestValue, 0.75;"), 0) << log.all();
    EXPECT_FLOAT_EQ(zi->debugTestValue(), 0.75f);
}

// A null text pointer means that no text was ever set, while an empty string gives a real pointer
// to "". Leaving the text out or passing a number fails and keeps the stored text.
TEST_F(Settings, RenderInfoKeepsAnEmptyTextApartFromNone)
{
    EXPECT_EQ(s().renderInfo.text, nullptr);
    ASSERT_EQ(run("sett renderInfo, \"%view %time\";"), 0) << log.all();
    EXPECT_STREQ(s().renderInfo.c_str(), "%view %time");
    ASSERT_EQ(run("sett renderInfo, \"\";"), 0) << log.all();
    ASSERT_NE(s().renderInfo.text, nullptr);
    EXPECT_STREQ(s().renderInfo.c_str(), "");
    EXPECT_NE(run("sett renderInfo;"), 0);
    EXPECT_NE(run("sett renderInfo, 3;"), 0);
    EXPECT_TRUE(logHas("String required")) << log.all();
    EXPECT_STREQ(s().renderInfo.c_str(), "");
}

// Choosing a pixel order also chooses a split mode: 4 for the two scan orders, 5 for the others in
// the table. Parameters that are left out default to 1, or to 0.5 for ripples, so "random, 0.25"
// changes just the first.
TEST_F(Settings, PixelOrderAndSplitScreen)
{
    const PixelOrderSettings& o = scene().pixelOrder;
    const struct {
        const char* script;
        int32_t code, splitMode;
        float p0, p1;
    } cases[] = {
        {"sett pixelOrder, scanLine;", 1, 4, 1, 1},
        {"sett pixelOrder, scanRow;", 2, 4, 1, 1},
        {"sett pixelOrder, progressive;", 3, 5, 1, 1},
        {"sett pixelOrder, random;", 4, 5, 1, 1},
        {"sett pixelOrder, random, 0.25;", 4, 5, 0.25f, 1},
        {"sett pixelOrder, worm;", 5, 5, 1, 1},
        {"sett pixelOrder, ripples;", 7, 5, 0.5f, 0.5f},
        {"sett pixelOrder, ripples, (0.2, 0.3);", 7, 5, 0.2f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Puts a different split, split order and splits per thread in place before each row;
        // otherwise the resets checked below could pass on values that were never changed.
        ASSERT_EQ(run("sett splitScreen, auto, scanRow, 3;"), 0) << log.all();
        ASSERT_EQ(run(c.script), 0) << log.all();
        EXPECT_EQ(o.order.code, c.code);
        EXPECT_EQ(o.splitMode, c.splitMode);
        EXPECT_FLOAT_EQ(o.order.parameters[0], c.p0);
        EXPECT_FLOAT_EQ(o.order.parameters[1], c.p1);
        // The split order and the splits per thread start over.
        EXPECT_EQ(o.bucketOrder.code, 0);
        EXPECT_EQ(o.splitsPerThread, 1);
    }
    ASSERT_EQ(run("bitmap g, floatRgb, (4, 4); sett pixelOrder, flood, g, 3, 0.5;"), 0) << log.all();
    EXPECT_EQ(o.order.code, 8);
    EXPECT_NE(o.order.bitmap, nullptr);
    EXPECT_EQ(o.order.flags, 3);
    EXPECT_FLOAT_EQ(o.order.parameters[0], 0.5f);
    // The second flood parameter was not given, so 1/256 is its default.
    EXPECT_FLOAT_EQ(o.order.parameters[1], 1.0f / 256.0f);
    // A shader node is an existing symbol of the wrong kind: the statement fails and the flood
    // order stays.
    EXPECT_NE(run("shaderNode d, dummy; sett pixelOrder, flood, d;"), 0);
    EXPECT_TRUE(logHas("Bitmap required")) << log.all();
    EXPECT_EQ(o.order.code, 8);

    // A later split overrides what the order chose.
    ASSERT_EQ(run("sett pixelOrder, scanLine; sett splitScreen, parts, random, 4, 3;"), 0) << log.all();
    EXPECT_EQ(o.splitMode, 2);
    EXPECT_EQ(o.bucketOrder.code, 4);
    EXPECT_EQ(o.a, 4);
    EXPECT_EQ(o.b, 3);
    ASSERT_EQ(run("sett splitScreen, auto, progressive, 2;"), 0) << log.all();
    EXPECT_EQ(o.splitMode, 1);
    EXPECT_EQ(o.bucketOrder.code, 3);
    EXPECT_EQ(o.splitsPerThread, 2);
    ASSERT_EQ(run("sett splitScreen, none;"), 0) << log.all();
    EXPECT_EQ(o.splitMode, 5);
    EXPECT_NE(run("sett splitScreen, sideways;"), 0);
    EXPECT_EQ(o.splitMode, 5);
    EXPECT_NE(run("sett pixelOrder, zigzag;"), 0);
    // Still the code of "scanLine" from the combined script; neither the split statements nor the
    // refused order touched it.
    EXPECT_EQ(o.order.code, 1);
}

TEST_F(Settings, ToneMappersOfTheScene)
{
    // Both start as neutral single tone mappers.
    ASSERT_NE(dynamic_cast<MToneMapperSingle*>(scene().rayToneMapper()), nullptr);
    ASSERT_NE(dynamic_cast<MToneMapperSingle*>(scene().edgeToneMapper()), nullptr);
    ASSERT_EQ(run("shaderNode t, toneMap, gamma, 2, 1; sett toneMapping, ray, t; sett toneMapping, edge, t;"), 0)
        << log.all();
    // Kept for the comparison below, where the refused statements must leave this very node in
    // place.
    auto* single = dynamic_cast<MToneMapperSingle*>(scene().rayToneMapper());
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->settings.b, 2.0f);
    // One node may serve both roles; the scene refers to it rather than making a copy for each.
    EXPECT_EQ(scene().edgeToneMapper(), scene().rayToneMapper());
    // The evaluators are built after the mapper is set, since toneMapSample works through them.
    // With gamma 2 each channel is raised to 1/2: 0.25 gives 0.5 and 0.64 gives 0.8.
    scene().buildShadingEvaluators();
    float c[3] = {0.25f, 0.64f, 1.0f};
    scene().toneMapSample(c, 0.0f);
    EXPECT_FLOAT_EQ(c[0], 0.5f);
    EXPECT_FLOAT_EQ(c[1], 0.8f);

    // The node is required; a failed one changes nothing.
    EXPECT_NE(run("sett toneMapping, ray;"), 0);
    EXPECT_NE(run("bitmap tb, floatRgb, (2, 2); sett toneMapping, ray, tb;"), 0);
    EXPECT_TRUE(logHas("Tonemapper required")) << log.all();
    EXPECT_EQ(scene().rayToneMapper(), single);
    // Without a node the scene installs the identity, and drops the built evaluator.
    scene().setRayToneMapper(nullptr);
    EXPECT_NE(dynamic_cast<MDummy*>(scene().rayToneMapper()), nullptr);
    // Replacing the mapper dropped its evaluator, so it has to be built again before sampling. The
    // 2.0 coming back unchanged shows that the identity does not clamp bright values.
    scene().buildShadingEvaluators();
    float same[3] = {0.25f, 0.5f, 2.0f};
    scene().toneMapSample(same, 0.0f);
    EXPECT_FLOAT_EQ(same[0], 0.25f);
    EXPECT_FLOAT_EQ(same[2], 2.0f);

    // Depths pass unchanged until a range is set.
    float none[3] = {0, 0, 0};
    // The colour is changed in place and the depth is the return value, so a black colour is
    // enough for these checks.
    EXPECT_FLOAT_EQ(scene().toneMapSample(none, 25.0f), 25.0f);
    ASSERT_EQ(run("sett toneMapping, z, linear, 10, 20, 1, 0;"), 0) << log.all();
    EXPECT_EQ(scene().zToneMapper.mode, 0);
    // Depths 10 to 20 map onto 1 to 0, so 15 lies halfway at 0.5. Depth 25 lies past the range and
    // is held at the end value 0; extending the line would give -0.5.
    EXPECT_FLOAT_EQ(scene().toneMapSample(none, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(scene().toneMapSample(none, 25.0f), 0.0f);
    ASSERT_EQ(run("sett toneMapping, z, log, 0, 1, 0, 1;"), 0) << log.all();
    EXPECT_EQ(scene().zToneMapper.mode, 2);
    EXPECT_NE(run("sett toneMapping, z, cubic, 0, 1, 0, 1;"), 0);
    EXPECT_EQ(scene().zToneMapper.mode, 2);
    EXPECT_NE(run("sett toneMapping, blue;"), 0);
}

// The log keyword needs an instance with a text factory (the log file's streams).
TEST(SettingsLog, LogFileOpensIgnoresASecondAndCloses)
{
    PTBase texts{nullptr};
    // The text factory and the recorder live on the stack, so the test holds a reference of its
    // own to each before handing them to the instance.
    texts.retain();
    LineRecorder out;
    out.retain();
    zinstance* zi = new zinstance(nullptr, &texts, &out, nullptr, nullptr, nullptr);
    zi->reset(1);
    ZorvScriptParser* parser = newInstanceParser(zi);
    ASSERT_NE(parser, nullptr);
    // The commands have to be installed before the first parse, or "sett" would not be known to
    // this parser.
    installCommandSet(*parser);
    auto run = [&](const std::string& text) { return parser->parse(text.c_str(), "test", parseModeExprText); };

    testutil::ScratchDir scratch;
    ASSERT_TRUE(scratch.make("settlog"));
    const std::string dir = scratch.path(), path = dir + "/run.log";
    ASSERT_EQ(run("sett logFile, \"" + path + "\", 0, 0;"), 0) << out.all();
    // The debug flag doubles as the sign that a log file is open, and it is cleared when the log
    // closes.
    EXPECT_TRUE(zi->debugFlags() & zinstance::debugLogFile);
    zi->log()->print("*** first line").endl(1);
    // A second log while one is open is ignored.
    ASSERT_EQ(run("sett logFile, \"" + dir + "/other.log\";"), 0) << out.all();
    // An empty name closes the log; the options are still read.
    ASSERT_EQ(run("sett logFile, \"\", 1;"), 0) << out.all();
    EXPECT_FALSE(zi->debugFlags() & zinstance::debugLogFile);
    zi->log()->print("*** after close").endl(1);
    // The file is read after the log was closed, so the first line must have reached the disk and
    // the later one must be absent.
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("*** first line"), std::string::npos) << text;
    EXPECT_EQ(text.find("after close"), std::string::npos) << text;
    // The ignored statement must not even create its file.
    EXPECT_FALSE(std::ifstream(dir + "/other.log").good());
    EXPECT_NE(run("sett logFile, 3;"), 0);
    // The parser was made for this instance, so it is deleted before it.
    delete parser;
    delete zi;
}

// Each "lopt" statement builds its record anew from defaults, so values from an earlier statement
// do not survive arguments that are left out.
TEST_F(Settings, LightQualityRecords)
{
    LightsSettings& l = s().lights;
    ASSERT_EQ(run("lopt rectangleQuality, 1, 5, 0.02;"), 0) << log.all();
    EXPECT_EQ(l.rectangleQuality.minRecursionLevel, 1);
    EXPECT_EQ(l.rectangleQuality.maxRecursionLevel, 5);
    EXPECT_FLOAT_EQ(l.rectangleQuality.errorTolerance, 0.02f);
    EXPECT_EQ(l.rectangleQuality.borderTestRecursionLevel, 5);   // follows the maximum
    ASSERT_EQ(run("lopt rectangleQuality, 2;"), 0);   // starts from the defaults again
    EXPECT_EQ(l.rectangleQuality.maxRecursionLevel, 4);
    // The border level follows the maximum when one is given; here it is not, and the default 3
    // stays below the default maximum of 4.
    EXPECT_EQ(l.rectangleQuality.borderTestRecursionLevel, 3);
    // The tolerance is required once the maximum is given.
    EXPECT_NE(run("lopt rectangleQuality, 1, 7;"), 0);
    EXPECT_TRUE(logHas("Number required before the end of the statement")) << log.all();
    // The 7 was read before the statement failed, yet the maximum is still 4: a record that is not
    // read completely is not stored.
    EXPECT_EQ(l.rectangleQuality.maxRecursionLevel, 4);

    ASSERT_EQ(run("lopt lemQuality, 10, 20, 0.5;"), 0);
    EXPECT_EQ(l.lemQuality.maxSamples, 20);
    // As with the image sampler, the square is stored: 0.5 becomes 0.25.
    EXPECT_FLOAT_EQ(l.lemQuality.deviation, 0.25f);
    ASSERT_EQ(run("lopt lemQuality;"), 0);
    EXPECT_EQ(l.lemQuality.minSamples, 100);
    EXPECT_EQ(l.lemQuality.deviation, 0.0f);
    // Unlike "rectangleQuality", "lineQuality" accepts a maximum without a tolerance and uses 0.01
    // for it.
    ASSERT_EQ(run("lopt lineQuality, 2, 8; lopt presample, 0.5, 0.1, 9;"), 0);
    EXPECT_EQ(l.lineQuality.maxRecursionLevel, 8);
    EXPECT_FLOAT_EQ(l.lineQuality.errorTolerance, 0.01f);
    EXPECT_FLOAT_EQ(l.presample.powerMax, 0.5f);
    EXPECT_EQ(l.presample.minGridSize, 9);
}

// A reader given a current record keeps its threshold without "stdDeviation"
// and reports its root as that argument's default.
TEST_F(Settings, AdaptiveReaderStartsFromTheCurrentRecord)
{
    // These are static so that the handler below can reach them without a capture.
    static SampleCountSettings current{5, 9, 0.01f}, target{0, 0, 0.0f};
    static bool all = true;
    // The probe stands in for "tds" while it runs.
    const CommandHandler saved = defaultCommandSet().handler(97);
    ASSERT_TRUE(defaultCommandSet().setHandler(97, [](ZorvScriptParser& p, int32_t) {
        all = readAdaptiveSamples(p, &target, true, &current);
        return int32_t(commandDone);
    }));
    const int32_t result = run("tds 7;");
    // The handler table is shared beyond this test, so the old handler goes back before the result
    // is asserted; a failing ASSERT returns at once and would leave the probe installed.
    defaultCommandSet().setHandler(97, saved);
    ASSERT_EQ(result, 0) << log.all();
    // False because the statement gave the minimum alone and not all the arguments.
    EXPECT_FALSE(all);
    EXPECT_EQ(target.minSamples, 7);
    // The maximum follows the given minimum, not the 9 of the current record.
    EXPECT_EQ(target.maxSamples, 7);
    // Taken over exactly as stored. Squaring it like a script argument would give 0.0001.
    EXPECT_FLOAT_EQ(target.deviation, 0.01f);
}

// The result tells whether a semicolon was added. Text that is blank after trimming stays empty
// and gets none, so no bare ";" is produced.
TEST(TerminateCommand, TrimsAndEndsWithASemicolon)
{
    const struct {
        const char *in, *out;
        bool added;
    } cases[] = {{"  echo 1  ", "echo 1;", true}, {"echo 1;", "echo 1;", false}, {"   ", "", false}};
    for (const auto& c : cases) {
        OwnedString t(c.in);
        EXPECT_EQ(terminateCommand(t), c.added) << c.in;
        EXPECT_STREQ(t.c_str(), c.out);
    }
}

}  // namespace

namespace {

// Describing "sett" and "lopt" lists every keyword with its arguments and
// changes no setting.
TEST_F(Settings, HelpListsEveryKeywordAndChangesNothing)
{
    // Values other than the defaults are set first, so that help resetting them would show. The
    // file name also moves the format to PNG, which is checked below.
    ASSERT_EQ(run("sett recurse 6; sett outputTo, \"keep.png\";"), 0);
    // Leaves nothing but the help output in the text searched below.
    log.lines.clear();
    ASSERT_EQ(run("help sett; help lopt;"), 0) << log.all();
    const std::string text = log.all();
    for (const char* part : {"underSample", "undersampleLevel", "edgeDetectorSlot", "maxPixelBrightness",
                             "totalMbRandom", "stdDeviation", "outputTo", "jpg", "quality", "debug", "bitFlags",
                             "ReleaseCaustics", "rectangleQuality", "borderTestRecursionLevel", "presample",
                             "minGridSize"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(s().recurse, 6);
    EXPECT_STREQ(s().outputTo.c_str(), "keep.png");
    EXPECT_EQ(s().outputFormat.code, imageFormatPng);
    // These three were never set here, so they must still have their starting values after help
    // has walked through the arguments of their keywords.
    EXPECT_EQ(s().undersample, 1);
    EXPECT_EQ(s().lights.rectangleQuality.maxRecursionLevel, 4);
    EXPECT_EQ(s().imageSampler, 0);
}

}  // namespace

namespace {

TEST_F(Settings, CurrentReaderIndexIsTheParseModeOfTheReader)
{
    for (int32_t mode : {parseModeBinary, parseModeQuickText, parseModeExprText}) {
        parser->selectReader(mode);
        EXPECT_EQ(parser->currentReaderIndex(), mode);
    }
    // Having no reader is allowed and reports index 0.
    parser->setCurrentReader(nullptr);
    EXPECT_EQ(parser->currentReaderIndex(), 0);
    // Selects a reader again so that the parser is not left without one.
    parser->selectReader(parseModeExprText);
}

}  // namespace

namespace {

// A file that fails to load gives the replacement bitmap while one is set.
TEST_F(Settings, FailBitmapStandsInForFilesThatDoNotLoad)
{
    BitmapHolder* holder = zi->scene()->bitmaps();
    ASSERT_NE(holder, nullptr);
    const char* missing = "/nonexistent/zorv/missing.png";
    // Shows the plain behaviour first: with no replacement set, a file that cannot be loaded gives
    // an empty reference.
    EXPECT_TRUE(holder->getOrLoad(missing, nullptr, 0, 0).empty());
    ASSERT_EQ(run("bitmap f, floatRgb, (2, 2); sett failBitmap, f;"), 0) << log.all();
    const ObjectRef stand = holder->getOrLoad(missing, nullptr, 0, 0);
    ASSERT_FALSE(stand.empty());
    // Compares object identity: the holder hands out the replacement itself and not a copy.
    EXPECT_EQ(stand.targetObject(), holder->failBitmap.targetObject());
    ASSERT_EQ(run("sett failBitmap;"), 0) << log.all();
    // Empty again for the same path, so the replacement was not remembered under the name of the
    // file that failed.
    EXPECT_TRUE(holder->getOrLoad(missing, nullptr, 0, 0).empty());
}

}  // namespace
