// A finished frame's output: the saved image read back by ImageMagick, the
// information bar on a white frame, and the colour-with-alpha copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "image/bitmap_templates.h"
#include "image/imageio.h"
#include "image/multibuffers.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/capturestream.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/toolcheck.h"
#include "tests/render/renderscenetest.h"
#include "tests/testutil.h"

namespace {

// Checks what happens to a frame after rendering, without rendering one: a test makes frame
// buffers through frame(), fills them by hand, calls one output method of the view and looks at
// the pixels, the file or the text lines. The font sheet's path is shared by all views, so SetUp()
// points it at the source tree before the instance starts and TearDown() puts the usual path back.
class Output : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("ZORV_SOURCE_DIR");
        fontPath = std::string(source ? source : "../..") + "/resources/font";
        RenderView::fontSheet = fontPath.c_str();
        ASSERT_NO_FATAL_FAILURE(startInstance(1));
        view = scene->defaultView();
        ASSERT_TRUE(scratch.make("output"));
        dir = scratch.path();
    }
    void TearDown() override
    {
        // This also undoes the path set by the test of a missing font sheet, so no later test
        // inherits it.
        RenderView::fontSheet = "cextfs:zRomDisk/font";
        RenderSceneTest::TearDown();
        scratch.remove();
    }
    // Frame buffers of the mask at the given size.
    BitmapFloatRGB* frame(uint32_t mask, int32_t w, int32_t h)
    {
        // The size is set first because the buffers are made for the view's current size. The
        // result is null when the mask has no colour channel, as with mask 2, and the bitmap stays
        // the view's.
        view->setSize(w, h);
        view->createOutputBuffers(mask);
        return view->displayBuffer();
    }

    RenderView* view = nullptr;
    testutil::ScratchDir scratch;
    std::string dir;
    std::string fontPath;
};

TEST_F(Output, SavedPngReadsBackExactly)
{
    ASSERT_TRUE(toolcheck::have({"compare", "convert"}));
    // Width and height differ, so swapped axes or a wrong row length would change the picture.
    BitmapFloatRGB* b = frame(1, 37, 23);
    ASSERT_NE(b, nullptr);
    // Values on the 8-bit grid, so both sides agree on every byte.
    std::string ppm = "P3\n37 23\n255\n";
    for (int32_t y = 0; y < 23; ++y)
        for (int32_t x = 0; x < 37; ++x) {
            // Each channel varies differently over the image, which exposes swapped channels. At x
            // = 36, y = 22 the values are 252, 242 and 792 % 256 = 24.
            const int r = (x * 7) % 256, g = (y * 11) % 256, bl = (x * y) % 256;
            b->setPixelRGB(x, y, rgb{r / 255.0f, g / 255.0f, bl / 255.0f});
            ppm += std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(bl) + "\n";
        }
    FILE* f = std::fopen((dir + "/ref.ppm").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(ppm.c_str(), f);
    std::fclose(f);
    ImageFormat format;
    format.code = imageFormatPng;
    zi->settings()->outputTo.assign((dir + "/out.png").c_str());
    ASSERT_TRUE(view->saveImage(zi->settings()->outputTo.c_str(), format, false));
    // compare prints its metric on standard error, hence the 2>. AE is the number of differing
    // pixels, and null: discards the difference image.
    const std::string cmd = "compare -metric AE '" + dir + "/out.png' '" + dir + "/ref.ppm' null: 2>'" + dir + "/ae.txt'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    FILE* ae = std::fopen((dir + "/ae.txt").c_str(), "r");
    ASSERT_NE(ae, nullptr);
    char text[64] = {0};
    ASSERT_NE(std::fgets(text, sizeof text, ae), nullptr);
    std::fclose(ae);
    // A count other than zero never starts with the digit 0, so the first character is enough.
    EXPECT_EQ(std::string(text).substr(0, 1), "0") << text;
}

// " Z " in the 8-pixel font at 0.66 of its size is 16 columns wide and 8 rows high.
constexpr int32_t kTextWidth = 16;

TEST_F(Output, InfoBarDarkensTheBottomRowsAndDrawsTheGlyphs)
{
    BitmapFloatRGB* b = frame(1, 640, 400);
    ASSERT_NE(b, nullptr);
    b->fill(rgba{1, 1, 1, 1});
    view->drawInfoBar("Z", "");
    int32_t lit = 0;
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            const rgb p = b->getPixelRGB(x, y);
            // The bar takes the bottom 22 rows, 378 to 399; everything above must still be pure
            // white.
            if (y < 378) {
                ASSERT_EQ(p.r, 1.0f) << x << "," << y;
            } else if (x >= kTextWidth) {
                // To the right of the text only the darkened background is left, so no glyph pixel
                // may appear here.
                ASSERT_LE(p.r, 0.25f) << x << "," << y;
                ASSERT_LE(p.g, 0.25f);
                ASSERT_LE(p.b, 0.25f);
            } else if (p.r > 0.5f) {
                ++lit;
            }
        }
    EXPECT_GT(lit, 4);   // the glyph's strokes
}

// "sett renderInfoSize": twice the scale draws " Z " about twice as wide,
// and the bar is as high as the border says.
TEST_F(Output, InfoBarScaleAndHeightComeFromTheSettings)
{
    zi->settings()->renderInfoPercent = 1.32f;
    // Half of the 60 rows, so the bar starts exactly at row 30, which the checks on rows 29 and 30
    // pin down.
    zi->settings()->renderInfoBorder = 30;
    BitmapFloatRGB* b = frame(1, 64, 60);
    ASSERT_NE(b, nullptr);
    b->fill(rgba{1, 1, 1, 1});
    view->drawInfoBar("Z", "");
    // Stays at -1 when no glyph pixel is found, which then fails the lower bound.
    int32_t widest = -1;
    for (int32_t y = 30; y < 60; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (b->getPixelRGB(x, y).r > 0.5f) widest = std::max(widest, x);
    EXPECT_GE(widest, kTextWidth);
    EXPECT_LT(widest, 2 * kTextWidth);
    EXPECT_EQ(b->getPixelRGB(60, 29).r, 1.0f);
    EXPECT_LE(b->getPixelRGB(60, 30).r, 0.25f);
    EXPECT_LE(b->getPixelRGB(63, 59).r, 0.25f);
}

TEST_F(Output, FontSheetLoadsAsGray)
{
    BitmapCharGray* font = loadBitmapCharGray(fontPath.c_str());
    ASSERT_NE(font, nullptr) << fontPath;
    EXPECT_EQ(font->width(), 760);
    EXPECT_EQ(font->height(), 13);
    // The loader hands the bitmap over to the caller, who deletes it.
    delete font;
}

TEST_F(Output, ShortFrameGetsGlyphsButNoBar)
{
    // 20 rows are fewer than the 22 of the default bar, so there is no room for it.
    BitmapFloatRGB* b = frame(1, 64, 20);
    ASSERT_NE(b, nullptr);
    // On mid grey a glyph pixel shows whether it is lighter or darker than the background.
    b->fill(rgba{0.5f, 0.5f, 0.5f, 1});
    view->drawInfoBar("Z", "");
    int32_t changed = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const float v = b->getPixelRGB(x, y).r;
            if (x >= kTextWidth) ASSERT_EQ(v, 0.5f) << x << "," << y;
            else changed += v != 0.5f;
        }
    EXPECT_GT(changed, 4);
}

TEST_F(Output, MissingFontSheetStillDarkens)
{
    RenderView::fontSheet = "/nonexistent/font";
    BitmapFloatRGB* b = frame(1, 64, 40);
    ASSERT_NE(b, nullptr);
    b->fill(rgba{1, 1, 1, 1});
    view->drawInfoBar("Z", "");
    EXPECT_LE(b->getPixelRGB(3, 39).r, 0.25f);
    // 40 - 22 = 18 is the bar's first row, so row 17 is the last one left untouched.
    EXPECT_EQ(b->getPixelRGB(3, 17).r, 1.0f);
}

TEST_F(Output, EmptyInfoTextDrawsNothing)
{
    BitmapFloatRGB* b = frame(1, 64, 40);
    ASSERT_NE(b, nullptr);
    b->fill(rgba{1, 1, 1, 1});
    view->drawInfoBar("", "");
    // Row 39 would be dark if the bar had been drawn.
    EXPECT_EQ(b->getPixelRGB(3, 39).r, 1.0f);
}

TEST_F(Output, ColourCopyOfAlphaOnlyBuffersIsBlackWithThatAlpha)
{
    frame(2, 8, 4);   // the alpha channel alone
    ASSERT_EQ(view->displayBuffer(), nullptr);
    BitmapFloatGray* a = view->alphaBuffer();
    ASSERT_NE(a, nullptr);
    a->fillGray(0.5f);
    BitmapFloatRGBA out;
    // There are no colours to copy, yet the call succeeds: it fills in black and takes the alpha
    // from its own buffer.
    ASSERT_TRUE(view->getBuffer(' ', out));
    ASSERT_EQ(out.width(), 8);
    const rgba p = out.getPixelRGBA(2, 1);
    EXPECT_EQ(p.r, 0.0f);
    EXPECT_EQ(p.g, 0.0f);
    EXPECT_EQ(p.b, 0.0f);
    EXPECT_NEAR(p.a, 0.5f, 1e-6f);
}

TEST_F(Output, NoChannelMeansNoFrameBuffersAndNoPrepare)
{
    // prepareRender() goes by the mask in the settings, while createOutputBuffers() gets its mask
    // as an argument, so both are set to 0.
    zi->settings()->buffersMask = 0;
    EXPECT_EQ(view->prepareRender(), 0);
    view->createOutputBuffers(0);
    EXPECT_EQ(view->outputBuffers(), nullptr);
    BitmapFloatRGBA out;
    EXPECT_FALSE(view->getBuffer(' ', out));
}

TEST_F(Output, StatusLines)
{
    testutil::CaptureStream out;
    view->printStatus(out, nullptr);
    // Without a name the view is listed as <default_view>, and without frame buffers the third
    // line with the statistics is absent.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"     <default_view> 640x400 active", "      mode:0 pos:@"}));

    out.lines.clear();
    BitmapFloatRGB* b = frame(1, 10, 10);
    ASSERT_NE(b, nullptr);
    b->fill(rgba{0.1f, 0.1f, 0.1f, 1});   // flat: the variance rounds near 0, never below
    // This is the largest float; its square overflows to infinity, which could turn the deviation
    // into nan. The check for "nan" below guards against that.
    b->setPixelRGB(0, 0, rgb{3.4028235e38f, 0, 0});   // left out of the maximum
    view->cameraSettings.eye = Vec3f{1, 2, 3};
    view->printStatus(out, "alias");
    // An ASSERT, because the lines are indexed right after it.
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0], "     alias 10x10 active");
    EXPECT_EQ(out.lines[1], "      mode:0 pos:(1.000,2.000,3.000)@");
    EXPECT_EQ(out.lines[2].rfind("      mask:1 avg:", 0), 0u) << out.lines[2];
    EXPECT_NE(out.lines[2].find(" max:0.100 sDev:"), std::string::npos) << out.lines[2];
    EXPECT_EQ(out.lines[2].find("nan"), std::string::npos) << out.lines[2];

    out.lines.clear();
    // Filling again removes the huge pixel, so average, maximum and deviation can be compared as
    // exact text.
    b->fill(rgba{0.1f, 0.1f, 0.1f, 1});
    view->printStatus(out, "alias");
    EXPECT_NE(out.lines[2].find("avg:0.100 max:0.100 sDev:0.0000"), std::string::npos) << out.lines[2];
}

}  // namespace
