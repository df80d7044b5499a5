// The bitmap commands through an engine instance: scripts that load, draw,
// convert and save real image files (made by ImageMagick), raw and script
// files, and the error paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/cmd_bitmap.h"
#include "commands/cmd_bitmap_views.h"
#include "commands/commandtable.h"
#include "commands/outputformat.h"
#include "core/module.h"
#include "engine/enginemodules.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "image/bitmap.h"
#include "image/bitmapholder.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/toolcheck.h"

namespace {

// Returns the command's standard output as one string. popen does not capture standard error, so a
// caller that needs it must add 2>&1. The exit status is dropped, and a command that cannot be
// started gives an empty string, which then fails the caller's comparison.
std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, f)) out += buffer;
        pclose(f);
    }
    return out;
}

// A file that cannot be opened gives an empty vector, so a missing file shows up as a wrong size
// or content. Binary mode keeps the bytes as they are on disk.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// An engine instance with its parser and the real command set; a scratch
// folder for files.
class BitmapScripts : public InstanceScriptFilesTest {
protected:
    // Only builds the name inside the scratch folder; nothing is created. It needs dir, which
    // SetUp fills in.
    std::string path(const char* name) const { return dir + "/" + name; }

    // Looks a script name up in the parser and gives the bitmap its symbol holds, or null when the
    // symbol holds none. Tests use the null result to tell a declared but empty symbol from a
    // loaded one.
    Bitmap* bitmap(const char* name)
    {
        ScriptSymbol* s = parser->findByPath(name);
        ScriptSymbolCore* core = symbolCore(s);
        // The slot is added first because getBitmap fills it in place. A failed lookup leaves its
        // empty slot behind, which does no harm since nothing reads the vector by position.
        held.emplace_back();
        if (!core || !core->getBitmap(held.back(), nullptr)) return nullptr;
        return static_cast<Bitmap*>(held.back().targetObject());
    }

    // Keeps a reference for each bitmap() call for as long as the fixture object lives. The raw
    // pointers handed out point to the target objects, not to these elements, so they do not
    // change when the vector grows.
    std::vector<ObjectRef> held;
};

// Compares one pixel, with the coordinates in the failure text. Bitmaps without alpha are expected
// to read back alpha 1. A tolerance of 0 asks for exact equality.
void expectPixel(Bitmap* b, int x, int y, float r, float g, float bl, float a, float tol = 1e-6f)
{
    // An ASSERT in a helper leaves only the helper: with a null bitmap the calling test records
    // the failure and goes on to its next line.
    ASSERT_NE(b, nullptr);
    rgba p = b->getPixelRGBA(x, y);
    EXPECT_NEAR(p.r, r, tol) << x << "," << y;
    EXPECT_NEAR(p.g, g, tol) << x << "," << y;
    EXPECT_NEAR(p.b, bl, tol) << x << "," << y;
    EXPECT_NEAR(p.a, a, tol) << x << "," << y;
}

// ---------------------------------------------------------------- creation

TEST_F(BitmapScripts, KindsSizesAndEdgeCases)
{
    // A size of no pixels is refused, not made 1 x 1.
    EXPECT_EQ(run("bitmap z, floatRgb, (0, -5);"), 1) << logText();
    // Left out arguments mean floatRgba and 1 x 1. Fractions of a size are cut off, not rounded:
    // (5.9, 3.2) gives 5 x 3.
    ASSERT_EQ(run("bitmap a; bitmap b, floatRgb; bitmap c, charGray, (5.9, 3.2);"
                  "bitmap d, bitPlane, (70, 2); bitmap e, charRgba; bitmap f, floatGray, (2, 2);"),
              0)
        << logText();
    const struct {
        const char* name;
        int32_t w, h, type;
    } rows[] = {{"a", 1, 1, pixelTypeFloatRGBA}, {"b", 1, 1, pixelTypeFloatRGB}, {"c", 5, 3, pixelTypeCharGray},
                {"d", 70, 2, pixelTypeBitplane},  {"e", 1, 1, pixelTypeCharRGBA}, {"f", 2, 2, pixelTypeFloatGray}};
    for (const auto& r : rows) {
        Bitmap* b = bitmap(r.name);
        ASSERT_NE(b, nullptr) << r.name;
        EXPECT_EQ(b->width(), r.w) << r.name;
        EXPECT_EQ(b->height(), r.h) << r.name;
        EXPECT_EQ(b->pixelType(), r.type) << r.name;
    }
    // Registered in the scene's shared holder under the symbol's name.
    BitmapHolder* holder = zi->scene()->bitmaps();
    ASSERT_NE(holder, nullptr);
    // Six entries are exactly a to f, so the refused z left nothing behind in the holder.
    EXPECT_EQ(holder->entryCount(), 6u);
}

// A break while a large float bitmap's black is written (past 16 Mi pixels,
// in parts, each asking for one) stops the statement as a break: its line
// only, no "No memory" error (the memory was there), and nothing after it.
TEST_F(BitmapScripts, ABreakWhileABitmapIsMadeIsNoError)
{
    log.interruptAfter = 0;   // the first poll is the black's first part
    log.polls = 0;
    // 4200 * 4200 is 17,640,000 pixels, just past the 16,777,216 of 16 Mi, so the black is written
    // in parts and the log is polled. A smaller bitmap might never reach a poll and the break
    // would not come.
    EXPECT_NE(run("bitmap big, floatRgba, (4200, 4200); echo 'after';"), 0);
    EXPECT_TRUE(logHas("!!! Script parsing interrupted by user.")) << logText();
    EXPECT_FALSE(logHas("No memory")) << logText();
    EXPECT_FALSE(logHas("!!! Error")) << logText();
    EXPECT_FALSE(logHas("after")) << logText();
}

TEST_F(BitmapScripts, CopyCompressAndViews)
{
    // All views and copies come from one uniform source, so the expected values below follow from
    // the single colour (0.25, 0.5, 0.75) and alpha 0.4.
    ASSERT_EQ(run("bitmap s, floatRgba, (3, 2); bitmapOp s, clear, (0.25, 0.5, 0.75, 0.4);"
                  "bitmap c, copy, s; bitmap k, compress, s, 2, 2, 2, 1; bitmap z, compress, s;"
                  "bitmap v, alphaMap, s, 0.2, 0.7; bitmap u, bumpMap, s;"),
              0)
        << logText();
    Bitmap* c = bitmap("c");
    ASSERT_NE(c, nullptr);
    // A copy must be an object of its own; sharing the source would make the later plot through v
    // change c as well.
    EXPECT_NE(c, bitmap("s"));
    expectPixel(c, 2, 1, 0.25f, 0.5f, 0.75f, 0.4f);
    // Byte, gray, no alpha, one halving.
    Bitmap* k = bitmap("k");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->pixelType(), pixelTypeCharGray);
    // Halving 3 in whole numbers gives 1.
    EXPECT_EQ(k->width(), 1);
    // The scene's settings (automatic): the alpha stays, values fit bytes.
    Bitmap* z = bitmap("z");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->width(), 3);
    auto* v = dynamic_cast<BitmapViewAlpha*>(bitmap("v"));
    ASSERT_NE(v, nullptr);
    // The script gives the two ends of the output range, 0.2 and 0.7. The view stores them as an
    // offset of 0.2 and a scale of 0.7 - 0.2 = 0.5.
    EXPECT_FLOAT_EQ(v->scale, 0.5f);
    EXPECT_FLOAT_EQ(v->offset, 0.2f);
    EXPECT_NEAR(v->getPixelRGB(0, 0).r, 0.4f * 0.5f + 0.2f, 1e-6f);
    // Writing through the alpha view sets the source's alpha.
    ASSERT_EQ(run("bitmapOp v, plot, (1, 1), 0.9;"), 0) << logText();
    // The written value is stored as it is, without undoing the mapping: that would have given
    // (0.9 - 0.2) / 0.5 = 1.4. The colour of the source pixel stays.
    expectPixel(bitmap("s"), 1, 1, 0.25f, 0.5f, 0.75f, 0.9f);
    Bitmap* u = bitmap("u");
    ASSERT_NE(dynamic_cast<BitmapViewBump*>(u), nullptr);
    EXPECT_EQ(u->width(), 3);
    // A uniform bitmap has no gradient: 0 * 0.5 + 0.5.
    EXPECT_NEAR(u->getPixelRGB(1, 1).r, 0.5f, 1e-5f);
}

// ---------------------------------------------------------------- drawing

TEST_F(BitmapScripts, DrawingGivesThePixels)
{
    // The order matters: the fill comes last because it needs the closed circle as its border. The
    // plots at (-1, 0) and (9, 3) lie outside the 9 x 9 bitmap and must be dropped without making
    // the script fail.
    ASSERT_EQ(run("bitmap b, floatRgb, (9, 9);"
                  "bitmapOp b, clear, (1, 1, 1);"
                  "bitmapOp b, line, (0, 0), (4, 0), (1, 0, 0);"
                  "bitmapOp b, circle, (4, 4), 3, (0, 0, 1);"
                  "bitmapOp b, plot, (8, 8), (0, 1, 0);"
                  "bitmapOp b, plot, (-1, 0), (0, 1, 0);"
                  "bitmapOp b, plot, (9, 3), (0, 1, 0);"
                  "bitmapOp b, fill, (4, 4), (0, 1, 0);"),
              0)
        << logText();
    Bitmap* b = bitmap("b");
    ASSERT_NE(b, nullptr);
    // The line's pixels up to its end point.
    for (int x = 0; x < 4; ++x) expectPixel(b, x, 0, 1, 0, 0, 1);
    // The circle's four extreme points, and the inside filled up to it.
    expectPixel(b, 7, 4, 0, 0, 1, 1);
    // With centre (4, 4) and radius 3 the extremes are 4 - 3 = 1 and 4 + 3 = 7 on each axis.
    expectPixel(b, 1, 4, 0, 0, 1, 1);
    expectPixel(b, 4, 1, 0, 0, 1, 1);
    expectPixel(b, 4, 7, 0, 0, 1, 1);
    expectPixel(b, 4, 4, 0, 1, 0, 1);
    // (5, 5) is about 1.4 from the centre, well inside the radius, so the fill must have spread
    // beyond its start pixel.
    expectPixel(b, 5, 5, 0, 1, 0, 1);
    // Outside the circle stays white; the plot inside landed.
    expectPixel(b, 0, 8, 1, 1, 1, 1);
    expectPixel(b, 8, 8, 0, 1, 0, 1);
    // (8, 3) is the pixel nearest to the plot at (9, 3). White here shows that the plot was
    // dropped and not moved to the edge.
    expectPixel(b, 8, 3, 1, 1, 1, 1);
    // Clear without a colour means black.
    ASSERT_EQ(run("bitmapOp b, clear;"), 0);
    expectPixel(b, 3, 3, 0, 0, 0, 1);
}

TEST_F(BitmapScripts, FillWithThePresentColourChangesNothing)
{
    // The black line covers the whole of row 2 and cuts the white into rows 0 to 1 and rows 3 to
    // 4. Filling white with white must still come to an end, although a filled pixel looks the
    // same as an unfilled one.
    ASSERT_EQ(run("bitmap b, floatRgb, (5, 5); bitmapOp b, clear, (1, 1, 1);"
                  "bitmapOp b, line, (0, 2), (5, 2), (0, 0, 0);"
                  "bitmapOp b, fill, (0, 0), (1, 1, 1);"),
              0)
        << logText();
    Bitmap* b = bitmap("b");
    expectPixel(b, 3, 2, 0, 0, 0, 1);
    // A fill colour within the tolerance of the start colour fills only the
    // connected pixels within the tolerance, not the whole bitmap.
    ASSERT_EQ(run("bitmapOp b, fill, (0, 0), (0.9, 0.9, 0.9), 0.5;"), 0) << logText();
    // (4, 1) is joined to the start pixel above the line, so it takes the new colour.
    expectPixel(b, 4, 1, 0.9f, 0.9f, 0.9f, 1);
    // Black differs from the white start colour by 1 in each channel, more than the tolerance of
    // 0.5, so the line holds the fill back.
    expectPixel(b, 3, 2, 0, 0, 0, 1);
    // This pixel is white and so within the tolerance, but the line separates it from the start.
    expectPixel(b, 3, 4, 1, 1, 1, 1);
    // Outside the bitmap: nothing.
    ASSERT_EQ(run("bitmapOp b, fill, (-1, 0), (0, 1, 0);"), 0);
    expectPixel(b, 0, 0, 0.9f, 0.9f, 0.9f, 1);
}

TEST_F(BitmapScripts, BlitClipsBothBitmaps)
{
    // The single green pixel in the red source marks the offset: a blit to (-1, -1) puts source (x
    // + 1, y + 1) on d (x, y), so the marker moves from (1, 1) to (0, 0).
    ASSERT_EQ(run("bitmap d, floatRgba, (4, 3); bitmap s, floatRgba, (6, 5);"
                  "bitmapOp s, clear, (1, 0, 0, 1); bitmapOp s, plot, (1, 1), (0, 1, 0, 1);"
                  "bitmapOp d, blit, s, (-1, -1);"),
              0)
        << logText();
    Bitmap* d = bitmap("d");
    // Source (1, 1) lands on (0, 0); everything else of d is red.
    expectPixel(d, 0, 0, 0, 1, 0, 1);
    // The far corner comes from source (4, 3), which still lies inside the 6 x 5 source.
    expectPixel(d, 3, 2, 1, 0, 0, 1);
    // The rectangle takes source columns -3 to 1. The first three do not exist, so source column 0
    // would land on d column 2 + 3 = 5, while d ends at column 3.
    ASSERT_EQ(run("bitmapOp d, clear; bitmapOp d, blit, s, (2, 1), (-3, 0), (5, 5);"), 0) << logText();
    // A negative source position cuts the rectangle: d (2..3, 1..2) only,
    // filled from the source's left edge shifted by 3 (nothing reaches d).
    expectPixel(d, 1, 1, 0, 0, 0, 1);
    expectPixel(d, 3, 2, 0, 0, 0, 1);
    // One pixel is copied to the last corner of d. Its left neighbour must stay black, which shows
    // that the given size is kept.
    ASSERT_EQ(run("bitmapOp d, blit, s, (3, 2), (0, 0), (1, 1);"), 0);
    expectPixel(d, 3, 2, 1, 0, 0, 1);
    expectPixel(d, 2, 2, 0, 0, 0, 1);
}

TEST_F(BitmapScripts, BitmapDataWritesRuns)
{
    // Values run along the rows, so in a bitmap two pixels wide the third one starts row 1. A
    // single number is a gray and, like a triple, gets alpha 1; only a group of four sets the
    // alpha.
    ASSERT_EQ(run("bitmap b, floatRgba, (2, 2);"
                  "bitmapData b, (0, 0), {0.5, (1, 0, 0), (0, 1, 0, 0.5), 0.25};"),
              0)
        << logText();
    Bitmap* b = bitmap("b");
    expectPixel(b, 0, 0, 0.5f, 0.5f, 0.5f, 1);
    expectPixel(b, 1, 0, 1, 0, 0, 1);
    expectPixel(b, 0, 1, 0, 1, 0, 0.5f);
    expectPixel(b, 1, 1, 0.25f, 0.25f, 0.25f, 1);
    // The run starts on the last pixel, so 0.1 fits and 0.2 does not. The statement fails, yet the
    // value already written stays, as the pixel check below expects.
    EXPECT_NE(run("bitmapData b, (1, 1), {0.1, 0.2};"), 0);
    EXPECT_NE(logText().find("Pixels does not fit on bitmap"), std::string::npos);
    expectPixel(b, 1, 1, 0.1f, 0.1f, 0.1f, 1);
    // The same message is expected again from the next statement, so the old one has to go or the
    // search would find it.
    log.lines.clear();
    EXPECT_NE(run("bitmapData b, (-1, 0), {0.7};"), 0);
    EXPECT_NE(logText().find("Pixels does not fit on bitmap"), std::string::npos);
    // A negative start is refused before anything is written, so 0.7 must not show up here.
    expectPixel(b, 0, 0, 0.5f, 0.5f, 0.5f, 1);
    // An empty list is a valid run of no pixels, not an error.
    EXPECT_EQ(run("bitmapData b, (0, 0), {};"), 0) << logText();
}

// ---------------------------------------------------------------- image files

TEST_F(BitmapScripts, ConvertsAnImageMagickPng)
{
    // This is an assertion, so without the ImageMagick tools the test fails; it is not skipped.
    ASSERT_TRUE(toolcheck::have({"convert", "compare", "identify"}));
    const std::string png = path("in.png");
    // The gradient gives many different colours and the rectangle hard edges. The PNG24 prefix
    // makes ImageMagick write plain 24-bit RGB, whatever format it would have picked for the
    // picture.
    ASSERT_EQ(std::system(("convert -size 16x12 gradient:red-blue -fill '#30c060' -draw 'rectangle 3,2 9,7' "
                           "PNG24:'" + png + "'").c_str()),
              0);
    std::string script = "bitmap b, load, \"" + png + "\";\n";
    // No format keyword is given here, so each format comes from the file name's extension.
    for (const char* ext : {"bmp", "tga", "tif", "png", "hdr", "exr"})
        script += "bitmapOp b, save, \"" + dir + "/out." + ext + "\";\n";
    script += "bitmapOp b, save, \"" + dir + "/q.out\", jpg, 0.8;\n";
    ASSERT_EQ(run(script), 0) << logText();
    for (const char* ext : {"bmp", "tga", "tif", "png"}) {
        const std::string out = dir + "/out." + ext;
        // The AE metric counts the pixels that differ, so "0" means an exact copy. compare prints
        // it on standard error, hence the redirection, and null: throws the difference image away.
        std::string ae = shell("compare -metric AE '" + png + "' '" + out + "' null: 2>&1");
        EXPECT_EQ(ae, "0") << ext;
    }
    // The keyword wins over the file name: a JPEG with the quality given.
    EXPECT_EQ(shell("identify -format '%m %Q' '" + dir + "/q.out'"), "JPEG 80");
    // The high-range files read back through the engine's own loaders.
    ASSERT_EQ(run("bitmap h, load, \"" + dir + "/out.hdr\"; bitmap e, load, \"" + dir + "/out.exr\";"), 0)
        << logText();
    Bitmap* b = bitmap("b");
    for (const char* name : {"h", "e"}) {
        Bitmap* r = bitmap(name);
        ASSERT_NE(r, nullptr) << name;
        ASSERT_EQ(r->width(), 16);
        ASSERT_EQ(r->height(), 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                // The tolerance is for the formats, not the loaders. A Radiance file stores 8-bit
                // mantissas with a shared exponent, so a colour whose largest channel is 1.0 has
                // steps of 2/256, about 0.008.
                const rgb p = b->getPixelRGB(x, y), q = r->getPixelRGB(x, y);
                ASSERT_NEAR(p.r, q.r, 0.01f) << name << " " << x << "," << y;
                ASSERT_NEAR(p.g, q.g, 0.01f) << name << " " << x << "," << y;
                ASSERT_NEAR(p.b, q.b, 0.01f) << name << " " << x << "," << y;
            }
    }
    // Loading again shares the cached bitmap.
    ASSERT_EQ(run("bitmap b2, load, \"" + png + "\";"), 0);
    // Comparing pointers, not pixels: both symbols must hold the same object.
    EXPECT_EQ(bitmap("b2"), b);
    // bitmapOp load reads directly and keeps the pixel format.
    ASSERT_EQ(run("bitmap f, floatRgb; bitmapOp f, load, \"" + png + "\";"), 0) << logText();
    Bitmap* f = bitmap("f");
    // f was declared as 1 x 1 floatRgb. The load replaces its size but must leave its pixel type
    // alone.
    EXPECT_EQ(f->pixelType(), pixelTypeFloatRGB);
    EXPECT_EQ(f->width(), 16);
    expectPixel(f, 5, 5, b->getPixelRGB(5, 5).r, b->getPixelRGB(5, 5).g, b->getPixelRGB(5, 5).b, 1);
}

TEST_F(BitmapScripts, MissingOrCorruptFilesAreScriptErrors)
{
    // The file starts with the correct PNG signature, so the failure comes from the PNG reader
    // itself and not from an unknown file type.
    const std::string corrupt = path("bad.png");
    {
        // The inner scope closes the stream, so the bytes are on disk before a script reads the
        // file.
        std::ofstream f(corrupt, std::ios::binary);
        f << "\x89PNG\r\n\x1a\n garbage that is not a png";
    }
    const std::string script = "bitmap ok;\nbitmap b, load, \"" + path("missing.png") + "\";\n";
    EXPECT_EQ(run(script), 1);
    const std::string text = logText();
    EXPECT_NE(text.find("Unable to load bitmap '" + path("missing.png") + "': No such file or directory"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("line 2"), std::string::npos) << text;
    EXPECT_NE(text.find("^"), std::string::npos) << text;
    // The failed statement still declares its symbol, without a bitmap.
    EXPECT_NE(parser->findByPath("b"), nullptr);
    // The symbol is there but holds no bitmap, so the helper returns null.
    EXPECT_EQ(bitmap("b"), nullptr);
    log.lines.clear();
    EXPECT_EQ(run("bitmap c, load, \"" + corrupt + "\";"), 1);
    // The reader's own reason.
    EXPECT_NE(logText().find("Unable to load bitmap '" + corrupt + "': PNG: "), std::string::npos) << logText();
    log.lines.clear();
    // Loading through bitmapOp reports a failure with another text than the bitmap command does,
    // so it is checked apart.
    EXPECT_EQ(run("bitmap d, floatRgb; bitmapOp d, load, \"" + corrupt + "\";"), 1);
    EXPECT_NE(logText().find("I/O error"), std::string::npos) << logText();
    // The engine keeps running.
    EXPECT_EQ(run("bitmap e, charRgba, (2, 2);"), 0) << logText();
    EXPECT_NE(bitmap("e"), nullptr);
    log.lines.clear();
    // The folder does not exist. Saving must fail and not create it.
    EXPECT_EQ(run("bitmapOp e, save, \"" + path("no/such/dir/x.png") + "\";"), 1);
    EXPECT_NE(logText().find("Failed to save image"), std::string::npos) << logText();
}

// ---------------------------------------------------------------- raw and script files

TEST_F(BitmapScripts, SaveRawLayouts)
{
    ASSERT_EQ(run("bitmap b, floatRgba, (2, 1);"
                  "bitmapData b, (0, 0), {(1, 0.5, 0.25, 0.75), (0, 1, 0, 1)};"
                  "bitmapOp b, saveRaw, \"" + path("d.raw") + "\", 0x2;"
                  "bitmapOp b, saveRaw, \"" + path("c.raw") + "\", 0x40046;"),
              0)
        << logText();
    // Big-endian doubles, three per pixel.
    const std::vector<unsigned char> d = fileBytes(path("d.raw"));
    // Two pixels of three channels of 8 bytes make 48 bytes. The source has alpha, but this layout
    // does not store it.
    ASSERT_EQ(d.size(), 2u * 3u * 8u);
    // These are the IEEE 754 doubles 1.0 and 0.5 with the high byte first, the red and green of
    // the first pixel.
    const unsigned char one[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, half[8] = {0x3F, 0xE0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(one, one + 8, d.begin()));
    EXPECT_TRUE(std::equal(half, half + 8, d.begin() + 8));
    // Four bytes per pixel: red, green, blue, alpha.
    EXPECT_EQ(fileBytes(path("c.raw")), (std::vector<unsigned char>{255, 128, 64, 191, 0, 255, 0, 255}));
    // White fills the whole range of each channel, so its bytes are all 0xFF and the value read
    // does not depend on the byte order.
    ASSERT_EQ(run("bitmap w, floatRgb, (1, 1); bitmapOp w, clear, (1, 1, 1);"
                  "bitmapOp w, saveRaw, \"" + path("w.raw") + "\", 0x22;"
                  "bitmap r, floatRgb, (1, 1); bitmapOp r, loadRaw, \"" + path("w.raw") + "\", 0x23;"),
              0)
        << logText();
    // One pixel of three channels of 4 bytes each makes 12 bytes.
    EXPECT_EQ(fileBytes(path("w.raw")), std::vector<unsigned char>(12, 0xFF));
    // Reading divides by 2^32 - 1, so 1.0 comes back exactly.
    expectPixel(bitmap("r"), 0, 0, 1, 1, 1, 1, 0);
}

TEST_F(BitmapScripts, RawRoundTripsEveryLayout)
{
    // Values on the 4-bit grid survive every precision but the 2- and 1-bit ones.
    ASSERT_EQ(run("bitmap b, floatRgba, (3, 2);"
                  "bitmapData b, (0, 0), {(0, 0.2, 0.4, 0.6), (1, 0.8, 0.6, 0.4), (0.2, 0.2, 0.2, 1),"
                  "(0.4, 1, 0, 0.2), (0.6, 0.6, 0.6, 0.6), (1, 1, 1, 1)};"),
              0)
        << logText();
    Bitmap* b = bitmap("b");
    const struct {
        uint32_t flags;
        // The largest error allowed in a channel; 0 means the value must come back exactly. For
        // example 1/30 is half a step of the 4-bit grid, whose steps are 1/15.
        float tolerance;
    } cases[] = {
        {0x0, 1e-6f},      {0x2, 0},          {0x6, 0},          {0x12, 0},        {0x16, 0},
        {0x82, 1e-3f},     {0x22, 1e-6f},     {0x26, 1e-6f},     {0x32, 1e-4f},    {0x42, 1.0f / 255},
        {0x52, 1.0f / 30}, {0x62, 0.34f},     {0x72, 0.5f},      {0x10, 1e-5f},    {0x40, 1.0f / 255},
        {0x50, 1.0f / 30}, {0x40002, 0},      {0xC0002, 0},      {0x80002, 0},     {0x10002, 0},
        {0x50042, 1.0f / 255}, {0xC0052, 1.0f / 30}, {0x20002, 0}, {0x60002, 0},
    };
    // Gives each case its own file and symbol, so that no case can read what another one left.
    int n = 0;
    for (const auto& c : cases) {
        // Must come before the next line, which raises n; both names then carry the same number.
        const std::string file = path(("r" + std::to_string(n) + ".raw").c_str());
        const std::string name = "r" + std::to_string(n++);
        char flags[32];
        snprintf(flags, sizeof flags, "0x%X", c.flags);
        // The target is cleared to 0.5 first, so a channel that the file does not carry has a
        // known value to be checked against.
        ASSERT_EQ(run("bitmapOp b, saveRaw, \"" + file + "\", " + flags + ";"
                      "bitmap " + name + ", floatRgba, (3, 2); bitmapOp " + name + ", clear, (0.5, 0.5, 0.5, 0.5);"
                      "bitmapOp " + name + ", loadRaw, \"" + file + "\", " + flags + ";"),
                  0)
            << flags << "\n" << logText();
        Bitmap* r = bitmap(name.c_str());
        // Bit 0x40000 says that alpha is stored; the two bits under 0x30000 choose the colour
        // form, where 0x20000 is gray. So 0x60002 is gray with alpha, while 0x50042 has alpha but
        // is not gray.
        const bool alpha = (c.flags & 0x40000) != 0, gray = (c.flags & 0x30000) == 0x20000;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                rgba p = b->getPixelRGBA(x, y), q = r->getPixelRGBA(x, y);
                // A gray file holds the plain average: (0, 0.2, 0.4) comes back as 0.2 in each
                // channel. The gray cases have tolerance 0, so this sum must give the same float
                // as the engine's.
                if (gray) p.r = p.g = p.b = (p.r + p.g + p.b) / 3;
                if (!alpha) p.a = 0.5f;  // not transferred: the pixel keeps its own
                EXPECT_NEAR(q.r, p.r, c.tolerance) << flags << " " << x << "," << y;
                EXPECT_NEAR(q.g, p.g, c.tolerance) << flags << " " << x << "," << y;
                EXPECT_NEAR(q.b, p.b, c.tolerance) << flags << " " << x << "," << y;
                EXPECT_NEAR(q.a, p.a, c.tolerance) << flags << " " << x << "," << y;
            }
    }
    // A file shorter than the bitmap fails and says so.
    std::ofstream(path("short.raw"), std::ios::binary) << "abc";
    // The file holds three bytes for a bitmap of six pixels, so the read runs out of data.
    EXPECT_EQ(run("bitmapOp b, loadRaw, \"" + path("short.raw") + "\", 0x42;"), 1);
    EXPECT_NE(logText().find("Failed to load bitmap"), std::string::npos) << logText();
    log.lines.clear();
    EXPECT_EQ(run("bitmapOp b, saveRaw, \"" + path("no/dir/x.raw") + "\", 0x2;"), 1);
    EXPECT_NE(logText().find("Failed to save bitmap"), std::string::npos) << logText();
}

TEST_F(BitmapScripts, SaveScriptRebuildsTheBitmap)
{
    // The last argument of saveScript names the bitmap that the saved script declares. Left out,
    // as for g, the name is "bmp", which is looked up further down.
    ASSERT_EQ(run("bitmap b, floatRgba, (3, 2);"
                  "bitmapData b, (0, 0), {(0.125, 0.5, 0.75, 0.25), 0.5, (1, 0, 0), 0, 1, (0.25, 0.25, 0.25, 0.5)};"
                  "bitmapOp b, saveScript, \"" + path("b.zs") + "\", \"copy\";"
                  "bitmap g, charRgba, (2, 2); bitmapOp g, clear, (0.2, 0.4, 0.6, 0.8);"
                  "bitmapOp g, plot, (1, 1), (1, 0.6, 0, 1);"
                  "bitmapOp g, saveScript, \"" + path("g.zs") + "\";"),
              0)
        << logText();
    // The saved file must run as a script file on the instance. Its text is then run once more
    // through the test's parser, because bitmap() looks names up there.
    ASSERT_EQ(zi->executeFile(path("b.zs").c_str()), 0) << logText();
    ASSERT_EQ(run("bitmap dummy;"), 0);
    std::ifstream in(path("b.zs"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(run(text), 0) << text << logText();
    Bitmap* b = bitmap("b");
    Bitmap* c = bitmap("copy");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->width(), 3);
    ASSERT_EQ(c->height(), 2);
    EXPECT_EQ(c->pixelType(), b->pixelType());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const rgba p = b->getPixelRGBA(x, y);
            expectPixel(c, x, y, p.r, p.g, p.b, p.a, 1e-5f);
        }
    // A byte bitmap comes back with the same bytes (for values whose
    // five-decimal text still lands on their byte).
    std::ifstream gin(path("g.zs"));
    const std::string gtext((std::istreambuf_iterator<char>(gin)), std::istreambuf_iterator<char>());
    // g is cleared before the saved text runs, so the rebuilt bitmap can take its pixels only from
    // the text.
    ASSERT_EQ(run("bitmapOp g, clear;"), 0);
    ASSERT_EQ(run(gtext), 0) << gtext << logText();
    Bitmap* g = bitmap("bmp");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pixelType(), pixelTypeCharRGBA);
    Bitmap* g0 = bitmap("g");
    // Draws g again with the same statements as before the save, to have the original bytes for an
    // exact comparison.
    ASSERT_EQ(run("bitmapOp g, clear, (0.2, 0.4, 0.6, 0.8); bitmapOp g, plot, (1, 1), (1, 0.6, 0, 1);"), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const rgba p = g0->getPixelRGBA(x, y);
            expectPixel(g, x, y, p.r, p.g, p.b, p.a, 0);
        }
    EXPECT_EQ(run("bitmapOp g, saveScript, \"" + path("no/dir/g.zs") + "\";"), 1);
    EXPECT_NE(logText().find("Failed to save bitmap"), std::string::npos) << logText();
}

// Every byte value comes back as the same byte through a saved script.
TEST_F(BitmapScripts, SaveScriptKeepsEveryByte)
{
    // Builds the list "0/255,1/255,...,255/255". The script parser does the divisions, so the
    // values are not rounded to a few decimals on the way in.
    std::string values;
    for (int b = 0; b < 256; ++b) values += (b ? "," : "") + std::to_string(b) + "/255";
    ASSERT_EQ(run("bitmap g, charGray, (256, 1); bitmapData g, (0, 0), {" + values + "};"
                  "bitmapOp g, saveScript, \"" + path("bytes.zs") + "\", \"back\";"),
              0)
        << logText();
    std::ifstream in(path("bytes.zs"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(run(text), 0) << logText();
    Bitmap* g = bitmap("g");
    Bitmap* back = bitmap("back");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 256);
    // The bitmaps are gray, so red stands for the whole pixel. Equal bytes convert to equal
    // floats, so no tolerance is needed. Rounding matters for small steps: 0.00392 * 255 is
    // 0.9996, which would become 0 if the fraction were cut off.
    for (int x = 0; x < 256; ++x) EXPECT_EQ(back->getPixelRGBA(x, 0).r, g->getPixelRGBA(x, 0).r) << x;
}

// ---------------------------------------------------------------- operations without a view

TEST_F(BitmapScripts, ViewOperationsFailClearly)
{
    ASSERT_EQ(run("bitmap b, floatRgb, (2, 2);"), 0);
    // Pairs of a statement that must fail and a part of the message it must log.
    const struct {
        const char* statement;
        const char* message;
    } rows[] = {
        {"bitmapOp b, copyView, zbuf;", "Failed to copy render buffer"},
        {"bitmap v, copyView, rgba;", "Failed to copy render buffer"},
        {"bitmapOp b, process, b;", "Postprocessor required"},
        {"bitmapOp b, nonsense;", "Unknown enum string"},
    };
    for (const auto& r : rows) {
        // Two rows expect the same message, so the log is emptied each time; otherwise the second
        // could pass on the first one's text.
        log.lines.clear();
        EXPECT_EQ(run(r.statement), 1) << r.statement;
        EXPECT_NE(logText().find(r.message), std::string::npos) << r.statement << "\n" << logText();
    }
}

// "process" runs a post-processing node over the bitmap in place, in the
// form the bitmap has; a node that is no post-processor is refused.
TEST_F(BitmapScripts, ProcessAppliesAPostProcessor)
{
    // One node is used on a bitmap with alpha and on one without, to cover both forms.
    ASSERT_EQ(run("bitmap f, floatRgb, (3, 2); bitmapOp f, clear, (0.2, 0.4, 0.8);"
                  "bitmap c, floatRgba, (2, 2); bitmapOp c, clear, (0.5, 0.25, 1, 0.5);"
                  "shaderNode m, postProcess, mult, (0.5, 2, 0.25);"
                  "bitmapOp f, process, m; bitmapOp c, process, m;"),
              0)
        << logText();
    // Channel by channel: 0.2 * 0.5 = 0.1, 0.4 * 2 = 0.8 and 0.8 * 0.25 = 0.2.
    expectPixel(bitmap("f"), 2, 1, 0.1f, 0.8f, 0.2f, 1);
    expectPixel(bitmap("c"), 1, 0, 0.25f, 0.5f, 0.25f, 0.5f);  // alpha kept
    log.lines.clear();
    // The node itself is valid, so the error must come from the process operation and not from the
    // declaration.
    EXPECT_EQ(run("shaderNode d, dummy; bitmapOp f, process, d;"), 1);
    EXPECT_NE(logText().find("Postprocessor required"), std::string::npos) << logText();
}

TEST_F(BitmapScripts, ResizeCopyAndFlush)
{
    // b is copied before a is resized, so it must end up with the old width of 2. Copying a onto
    // itself must leave its pixels as they are, which the red pixel below confirms.
    ASSERT_EQ(run("bitmap a, floatRgb, (2, 2); bitmapOp a, clear, (1, 0, 0);"
                  "bitmap b, charGray, (5, 5); bitmapOp b, copy, a;"
                  "bitmapOp a, copy, a; bitmapOp a, resize, (3, 1); bitmapOp a, flush;"),
              0)
        << logText();
    Bitmap* a = bitmap("a");
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 1);
    expectPixel(a, 1, 0, 1, 0, 0, 1);
    Bitmap* b = bitmap("b");
    // A copy takes over the size of the source, 2 in place of 5, but keeps the pixel type of the
    // target.
    EXPECT_EQ(b->width(), 2);
    EXPECT_EQ(b->pixelType(), pixelTypeCharGray);
    // Red (1, 0, 0) averages to 1/3, and the tolerance is one byte step.
    expectPixel(b, 1, 1, 1.0f / 3, 1.0f / 3, 1.0f / 3, 1, 1.0f / 255);
}

// ---------------------------------------------------------------- image-format reader

// Runs the format reader as a command of its own (number 30) on a parser with
// the real keyword lists.
ImageFormat gFormat;
std::string gFileName;

// Reads a file name and then the output target, where a keyword after the name wins over the
// extension. A handler is a plain function with a fixed signature, so the result goes out through
// the global gFormat.
int32_t formatCommand(ZorvScriptParser& p, int32_t)
{
    OwnedString name;
    p.readStringArg(name);
    readOutputTarget(p, &gFormat, name.c_str());
    return commandDone;
}

// Reads the format keyword and its option alone, with no file name to fall back on.
int32_t formatKeywordCommand(ZorvScriptParser& p, int32_t)
{
    readImageFormat(p, &gFormat);
    return commandDone;
}

TEST(ImageFormatReader, KeywordsOptionsAndFileNames)
{
    TestHost host;
    ZorvScriptParser parser(&host);
    ZorvCommandSet commands;
    commands.setHandler(30, formatCommand);
    commands.setHandler(31, formatKeywordCommand);
    parser.setDispatcher(&commands);
    const struct {
        const char* statement;
        int32_t code;
        // For the PNG and TIFF rows the option is added to a base of 8: 3 gives 11 and 2 gives 10.
        // TGA turns 3 into 9 and BMP turns 6 into 8, so not every option value counts for each
        // format.
        uint32_t flags;
        // The script gives a fraction, stored as a percentage: 0.5 becomes 50. Without one the
        // value stays 95.
        int32_t quality;
    } rows[] = {
        {"zorv png, 3;", imageFormatPng, 11, 95},
        {"zorv bmp, 6;", imageFormatBmp, 8, 95},
        {"zorv tga, 3;", imageFormatTga, 9, 95},
        {"zorv tif, 2;", imageFormatTif, 10, 95},
        {"zorv jpg;", imageFormatJpg, 8, 95},
        {"zorv jpg, 0.5;", imageFormatJpg, 8, 50},
        {"zorv jpg, 0.8;", imageFormatJpg, 8, 80},
        {"zorv jpg, 0.9;", imageFormatJpg, 8, 90},
        {"zorv hdr;", imageFormatHdr, 12, 95},
#ifdef ZORV_NO_OPENEXR
        {"zorv EXR;", 0, 8, 95},   // not supported in this build: the format is dropped
#else
        {"zorv EXR;", imageFormatExr, 8, 95},
#endif
        {"z2 \"frame.tga\";", imageFormatTga, 8, 95},
        {"z2 \"dir.old/frame\";", imageFormatBmp, 8, 95},
        {"z2 \"a\\\\b.c\\\\frame\";", imageFormatBmp, 8, 95},
        {"z2 \"x.png\", jpg, 0.9;", imageFormatJpg, 8, 90},
        {"z2 \"x.Tif\";", imageFormatTif, 8, 95},
        {"z2 \"x.hdr\";", imageFormatHdr, 12, 95},
        {"z2 \"x.txt\";", imageFormatBmp, 8, 95},
    };
    // The file name rows also fix how an extension is found: letter case does not matter, a dot in
    // a folder name does not count, and an unknown or absent extension gives BMP.
    for (const auto& r : rows) {
        gFormat = ImageFormat();
        // -1 is none of the expected codes, so a reader that leaves the target untouched is
        // noticed.
        gFormat.code = -1;
        ASSERT_EQ(parser.parse(r.statement, "t", parseModeExprText), 0) << r.statement << host.log.all();
        EXPECT_EQ(gFormat.code, r.code) << r.statement;
        EXPECT_EQ(gFormat.flags, r.flags) << r.statement;
        EXPECT_EQ(gFormat.quality, r.quality) << r.statement;
    }
    // An unknown keyword is an error; the target keeps the start value.
    gFormat = ImageFormat();
    gFormat.code = -1;
    // The failed read must still have replaced the -1: the checks below expect BMP and flags 8.
    EXPECT_EQ(parser.parse("zorv gif;", "t", parseModeExprText), 1);
    EXPECT_NE(host.log.all().find("Unknown enum string"), std::string::npos);
    EXPECT_EQ(gFormat.code, imageFormatBmp);
    EXPECT_EQ(gFormat.flags, 8u);
}

TEST(BitmapCommandHelp, RawFlagTable)
{
    const std::string help = rawFormatHelp().c_str();
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(help.rfind("Saves bitmap as raw image in given format. Flags meaning:\n", 0), 0u);
    EXPECT_NE(help.find("Binary           | 0x2       - File is in binary format (text format if this bit is not "
                        "set)\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("AlphaFirst       | 0x80000   - Alpha channel information is before RGB data\n"),
              std::string::npos)
        << help;
    // Counts the lines of the whole text, so a flag added to or removed from the table has to be
    // matched here.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 16);
}

}  // namespace
