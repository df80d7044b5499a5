// The last-resort decoders against files made by netpbm and ImageMagick at
// test time: every pixel must equal the reference tool's reading of the file
// (ImageMagick, or netpbm's own reader for IFF-85, which ImageMagick lacks).
// Then the error codes, the run-length bounds, two-byte samples, and a fuzz
// run over truncated and mutated fixtures.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "image/bitmap.h"
#include "image/decoders/plcextfs.h"
#include "image/decoders/pldecoders.h"
#include "image/decoders/plloader.h"
#include "image/imageio.h"
#include "tests/image/codec_fixtures.h"
#include "tests/testutil.h"

namespace {

using fixtures::capture;

int run(const std::string& cmd) { return std::system(cmd.c_str()); }

std::vector<uint8_t> slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A data source over bytes in memory, for the fuzz run.
class MemorySource : public PLDataSource {
public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : m_bytes(bytes) { open("memory", static_cast<int64_t>(bytes.size())); }
    const uint8_t* peek(size_t n) override
    {
        if (n > static_cast<size_t>(remaining())) throwEndOfFile();
        return m_bytes.data() + position();
    }
    const uint8_t* read(size_t n) override
    {
        const int64_t at = position();
        PLDataSource::read(n);
        return m_bytes.data() + at;
    }

private:
    const std::vector<uint8_t>& m_bytes;
};

struct Outcome {
    int32_t code = 0;
    std::string message;
};

// The random inputs are the same on every run; ZORV_FUZZ_SEED moves them to
// others (for longer runs by hand), and a failure names the seed to rerun.
uint32_t fuzzSeed(uint32_t base)
{
    const char* e = std::getenv("ZORV_FUZZ_SEED");
    return base + 1000u * static_cast<uint32_t>(e ? std::strtoull(e, nullptr, 10) : 0);
}

std::string seedNote()
{
    const char* e = std::getenv("ZORV_FUZZ_SEED");
    return std::string("ZORV_FUZZ_SEED=") + (e ? e : "0");
}

Outcome decode(PLDataSource& source, PLAnyBmp& bmp)
{
    Outcome o;
    try {
        PLAnyPicDecoder decoder;
        decoder.open(&source);
        decoder.makeBmp(bmp, PLChannelFormat::get(PLFmtDontCare));
        decoder.close();
    } catch (const PLTextException& e) {
        o.code = e.code();
        o.message = e.message();
    }
    return o;
}

// R, G, B, A of a pixel of a decoded bitmap (8-bit formats through the palette).
void pixelOf(PLAnyBmp& bmp, int32_t x, int32_t y, uint8_t rgba[4])
{
    const uint8_t* row = bmp.lineArray()[y];
    const uint8_t* p = bmp.pixelFormat().bitsPerPixel() == 8 ? bmp.palette() + 4 * row[x] : row + 4 * x;
    rgba[0] = p[2];
    rgba[1] = p[1];
    rgba[2] = p[0];
    rgba[3] = bmp.pixelFormat().bitsPerPixel() == 8 || bmp.pixelFormat().hasAlpha() ? p[3] : 255;
}

class Decoders : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The engine's own table, where the image loader finds the imageio module.
        registerImageioModule();
        std::memset(engineModuleSet(), 0, sizeof(ModuleSet));
        ASSERT_TRUE(engineModuleSet()->init(nullptr));
        ASSERT_TRUE(scratch.make("decoders"));
        dir = scratch.path();
        ASSERT_TRUE(toolcheck::have({"convert", "pnmquant", "ppmtoilbm", "ilbmtoppm", "pnmtosgi", "ppmtopgm",
                                     "pamdepth", "ppmtopcx", "ppmtopict"}));
        // ImageMagick's rose at an odd size, so that rows need padding.
        const char* alpha = "-alpha set -channel A -fx 'i/w' +channel";
        const std::string q = " 2>/dev/null";
        ASSERT_EQ(run("cd " + dir + " && convert rose: -resize 33x21! src.ppm"
                      " && pnmquant 32 src.ppm > q32.ppm" + q + " && pnmquant 16 src.ppm > q16.ppm" + q +
                      " && pnmquant 256 src.ppm > q256.ppm" + q +
                      // IFF-85
                      " && ppmtoilbm -nocompress q32.ppm > plain.ilbm" + q +
                      " && ppmtoilbm -compress q32.ppm > rle.ilbm" + q +
                      " && ppmtoilbm -ham6 src.ppm > ham6.ilbm" + q +
                      " && ppmtoilbm src.ppm > deep.ilbm" + q +
                      // SGI
                      " && pnmtosgi -rle src.ppm > rle3.sgi && pnmtosgi -verbatim src.ppm > raw3.sgi" +
                      " && ppmtopgm src.ppm | pnmtosgi > gray.sgi" +
                      " && convert src.ppm " + alpha + " -compress RLE SGI:rle4.sgi" +
                      " && convert src.ppm " + alpha + " -compress none SGI:raw4.sgi" +
                      " && convert src.ppm -depth 16 SGI:deep16.sgi" +
                      // PSD
                      " && convert src.ppm -compress none raw.psd && convert src.ppm -compress RLE rle.psd" +
                      " && convert src.ppm " + alpha + " -compress RLE alpha.psd" +
                      " && convert src.ppm -colorspace gray -compress RLE gray.psd" +
                      " && convert src.ppm -depth 16 -compress none deep16.psd" +
                      // PPM and PGM
                      " && convert src.ppm -compress none p3.ppm && convert src.ppm -compress none p2.pgm" +
                      " && convert src.ppm p5.pgm && cp src.ppm p6.ppm" +
                      " && convert src.ppm -depth 16 p6_16.ppm && pamdepth 1023 p5.pgm > p5_1023.pgm" +
                      // PCX
                      " && ppmtopcx -planes 4 q16.ppm > planes4.pcx" + q +
                      " && ppmtopcx -8bit q256.ppm > pal8.pcx" + q + " && ppmtopcx -24bit src.ppm > rgb24.pcx" + q +
                      " && convert q256.ppm -type palette PCX:im8.pcx" +
                      // PICT
                      " && ppmtopict q256.ppm > netpbm.pict" + q + " && convert src.ppm PICT:im.pict"),
                  0);
    }

    static void TearDownTestSuite()
    {
        engineModuleSet()->release();
        scratch.remove();
    }

    static std::string path(const std::string& name) { return dir + "/" + name; }

    static Outcome decodeFile(const std::string& name, PLAnyBmp& bmp)
    {
        cext_stream* s = cextOpen(path(name).c_str(), "rb");
        if (!s) return Outcome{-100, "cannot open"};
        PLCextFsDataSource source(s);
        source.open(path(name).c_str(), cextLength(s));
        return decode(source, bmp);
    }

    // The reference pixels: RGBA bytes from `command` (which reads the file).
    static void expectPixels(const std::string& name, const std::string& reference, bool alpha, int tolerance = 0)
    {
        PLAnyBmp bmp;
        const Outcome o = decodeFile(name, bmp);
        ASSERT_EQ(o.code, 0) << name << ": " << o.message;
        const std::string ref = capture(reference + " -depth 8 rgba:-");
        const int32_t w = bmp.width(), h = bmp.height();
        ASSERT_EQ(ref.size(), size_t(w) * size_t(h) * 4) << name;
        int bad = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint8_t got[4];
                pixelOf(bmp, x, y, got);
                const uint8_t* want = reinterpret_cast<const uint8_t*>(ref.data()) + 4 * (size_t(y) * size_t(w) + size_t(x));
                for (int c = 0; c < (alpha ? 4 : 3); ++c)
                    if (std::abs(int(got[c]) - int(want[c])) > tolerance && bad++ < 5)
                        ADD_FAILURE() << name << " pixel " << x << "," << y << " channel " << c << ": " << int(got[c])
                                      << " want " << int(want[c]);
            }
    }

    static testutil::ScratchDir scratch;
    static std::string dir;
};

testutil::ScratchDir Decoders::scratch;
std::string Decoders::dir;

struct PixelCase {
    const char* file;
    const char* format;  // the decoder's pixel format
    bool alpha;
    bool viaNetpbm;  // ImageMagick cannot read it: netpbm converts first
    int tolerance;
};

const PixelCase kPixelCases[] = {
    {"plain.ilbm", "I8", false, true, 0},     {"rle.ilbm", "I8", false, true, 0},
    {"ham6.ilbm", "X8R8G8B8", false, true, 0}, {"deep.ilbm", "X8R8G8B8", false, true, 0},
    {"rle3.sgi", "X8R8G8B8", false, false, 0}, {"raw3.sgi", "X8R8G8B8", false, false, 0},
    {"gray.sgi", "L8", false, false, 0},       {"rle4.sgi", "A8R8G8B8", true, false, 0},
    {"raw4.sgi", "A8R8G8B8", true, false, 0},  {"deep16.sgi", "X8R8G8B8", false, false, 1},
    {"raw.psd", "X8R8G8B8", false, false, 0},  {"rle.psd", "X8R8G8B8", false, false, 0},
    {"alpha.psd", "A8R8G8B8", true, false, 0}, {"gray.psd", "L8", false, false, 0},
    {"deep16.psd", "X8R8G8B8", false, false, 1},
    {"p2.pgm", "L8", false, false, 0},         {"p3.ppm", "X8R8G8B8", false, false, 0},
    {"p5.pgm", "L8", false, false, 0},         {"p6.ppm", "X8R8G8B8", false, false, 0},
    {"p6_16.ppm", "X8R8G8B8", false, false, 1}, {"p5_1023.pgm", "L8", false, false, 1},
    {"planes4.pcx", "X8R8G8B8", false, false, 0}, {"pal8.pcx", "X8R8G8B8", false, false, 0},
    {"rgb24.pcx", "X8R8G8B8", false, false, 0}, {"im8.pcx", "X8R8G8B8", false, false, 0},
    {"netpbm.pict", "I8", false, false, 0},    {"im.pict", "X8R8G8B8", false, false, 0},
};

TEST_F(Decoders, PixelsEqualTheReferenceReader)
{
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.file);
        PLAnyBmp bmp;
        const Outcome o = decodeFile(c.file, bmp);
        ASSERT_EQ(o.code, 0) << o.message;
        EXPECT_STREQ(bmp.pixelFormat().name(), c.format);
        EXPECT_EQ(bmp.width(), 33);
        EXPECT_EQ(bmp.height(), 21);
        // ImageMagick reads a Photoshop file's layers too; [0] is the merged
        // image, except with alpha, where its reading of the merged image
        // divides the colours by alpha: the one layer [1] holds the same pixels.
        const char* frame = std::strcmp(c.file, "alpha.psd") == 0 ? "[1]" : std::strstr(c.file, ".psd") ? "[0]" : "";
        const std::string file = path(c.file) + frame;
        const std::string reference =
            c.viaNetpbm ? "ilbmtoppm " + file + " 2>/dev/null | convert ppm:- " : "convert " + file;
        expectPixels(c.file, reference, c.alpha, c.tolerance);
    }
}

TEST_F(Decoders, LoaderGivesEngineBitmapsThroughTheImageModule)
{
    // A gray image with a palette loads as 8-bit gray, a colour one as 8-bit RGBA with alpha 1.
    Bitmap* gray = loadWithPaintLib(path("p5.pgm").c_str());
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->pixelType(), pixelTypeCharGray);
    delete gray;

    Bitmap* b = loadImage(path("rle.psd").c_str(), nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelType(), pixelTypeCharRGBA);
    PLAnyBmp bmp;
    ASSERT_EQ(decodeFile("rle.psd", bmp).code, 0);
    for (int32_t y = 0; y < 21; y += 5)
        for (int32_t x = 0; x < 33; x += 4) {
            uint8_t want[4];
            pixelOf(bmp, x, y, want);
            const rgba c = b->getPixelRGBA(x, y);
            EXPECT_EQ(floatToByte(c.r + 0.5f / 255), want[0]);
            EXPECT_EQ(floatToByte(c.g + 0.5f / 255), want[1]);
            EXPECT_EQ(floatToByte(c.b + 0.5f / 255), want[2]);
            EXPECT_EQ(c.a, 1.0f);
        }
    delete b;

    Bitmap* a = loadWithPaintLib(path("rle4.sgi").c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasAlpha());
    delete a;

    EXPECT_EQ(loadWithPaintLib(path("missing.pgm").c_str()), nullptr);
    EXPECT_EQ(loadWithPaintLib(dir.c_str()), nullptr);  // a directory
}

// Files of the types the framework recognises but does not decode, random
// bytes, and damaged files: each gives its error code.
TEST_F(Decoders, ErrorCodes)
{
    SCOPED_TRACE(seedNote());
    ASSERT_EQ(run("cd " + dir + " && convert src.ppm x.tga && convert src.ppm BMP3:x.bmp && convert src.ppm x.gif"
                  " && convert src.ppm x.tif && convert src.ppm x.jpg && convert src.ppm x.png"),
              0);
    // Random bytes without the first bytes of any signature the framework knows.
    std::mt19937 rng(fuzzSeed(7u));
    std::vector<uint8_t> noise(3000);
    for (uint8_t& b : noise) {
        b = static_cast<uint8_t>(rng());
        if (std::strchr("\001\012BCFGIMP8\377\211", b) && b != 0) b = 'z';
    }
    spit(path("random.bin"), noise);
    for (const char* name : {"x.tga", "x.bmp", "x.gif", "x.tif", "x.jpg", "x.png"}) {
        PLAnyBmp bmp;
        const Outcome o = decodeFile(name, bmp);
        EXPECT_EQ(o.code, PLErrWrongFileType) << name;
        EXPECT_EQ(o.message, "Decoder error: Library not compiled for this file type.\n");
    }
    PLAnyBmp bmp;
    EXPECT_EQ(decodeFile("random.bin", bmp).code, PLErrUnknownFileType);

    // A P5 file shorter than its header says.
    std::vector<uint8_t> p5 = slurp(path("p5.pgm"));
    p5.resize(p5.size() - 40);
    spit(path("short.pgm"), p5);
    const Outcome shortFile = decodeFile("short.pgm", bmp);
    EXPECT_EQ(shortFile.code, PLErrEndOfFile);
    EXPECT_EQ(shortFile.message, "End of file reached while decoding.\n");

    // A two-channel SGI file (the channel count patched from 3).
    std::vector<uint8_t> sgi = slurp(path("raw3.sgi"));
    sgi[11] = 2;
    spit(path("two.sgi"), sgi);
    const Outcome two = decodeFile("two.sgi", bmp);
    EXPECT_EQ(two.code, PLErrUnsupported);
    EXPECT_EQ(two.message, "Two-channel SGI RGB files are not supported.");

    // A PSD with ZIP compression: the compression word patched in.
    std::vector<uint8_t> psd = slurp(path("raw.psd"));
    const size_t rawSize = 33 * 21 * 3;
    ASSERT_GT(psd.size(), rawSize + 2);
    const size_t compressionAt = psd.size() - rawSize - 2;
    ASSERT_EQ(psd[compressionAt], 0);
    ASSERT_EQ(psd[compressionAt + 1], 0);
    psd[compressionAt + 1] = 2;
    spit(path("zip.psd"), psd);
    const Outcome zip = decodeFile("zip.psd", bmp);
    EXPECT_EQ(zip.code, PLErrFormatUnknown);
    EXPECT_EQ(zip.message, "Decoder error: PSD decoder: Compression type not supported.\n");
}

// IFF-85 files built here: the smallest that show the CMAP rules.
std::vector<uint8_t> ilbm(int planes, int cmapEntries, uint32_t camg, bool withBody)
{
    std::vector<uint8_t> f = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'I', 'L', 'B', 'M'};
    auto put32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) f.push_back(static_cast<uint8_t>(v >> s));
    };
    auto tag = [&](const char* t, uint32_t length) {
        f.insert(f.end(), t, t + 4);
        put32(length);
    };
    tag("BMHD", 20);
    const uint8_t bmhd[20] = {0, 2, 0, 1, 0, 0, 0, 0, static_cast<uint8_t>(planes), 0, 0, 0, 0, 0, 1, 1, 0, 2, 0, 1};
    f.insert(f.end(), bmhd, bmhd + 20);
    if (camg) {
        tag("CAMG", 4);
        put32(camg);
    }
    tag("CMAP", static_cast<uint32_t>(cmapEntries * 3));
    for (int i = 0; i < cmapEntries * 3; ++i) f.push_back(static_cast<uint8_t>(i * 7));
    if (cmapEntries * 3 % 2) f.push_back(0);
    if (withBody) {
        tag("BODY", static_cast<uint32_t>(2 * planes));
        for (int p = 0; p < planes; ++p) {
            f.push_back(p % 2 ? 0x40 : 0xC0);
            f.push_back(0);
        }
    }
    const uint32_t formLength = static_cast<uint32_t>(f.size() - 8);
    for (int i = 0; i < 4; ++i) f[4 + i] = static_cast<uint8_t>(formLength >> (24 - 8 * i));
    return f;
}

TEST_F(Decoders, IffRules)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t code;
        const char* message;
        const char* format;
    };
    const Case cases[] = {
        {ilbm(4, 20, 0, true), PLErrFormatUnknown, "Decoder error: Too many CMAP entries.\n", nullptr},
        {ilbm(4, 16, 0, true), 0, nullptr, "I8"},
        {ilbm(6, 16, 0x800, true), 0, nullptr, "X8R8G8B8"},
        {ilbm(6, 17, 0x800, true), PLErrFormatUnknown, "Decoder error: Too many CMAP entries.\n", nullptr},
        {ilbm(4, 16, 0, false), PLErrFormatUnknown, "Decoder error: Body not found.\n", nullptr},
    };
    for (const Case& c : cases) {
        MemorySource source(c.bytes);
        PLAnyBmp bmp;
        const Outcome o = decode(source, bmp);
        EXPECT_EQ(o.code, c.code);
        if (c.message) {
            EXPECT_EQ(o.message, c.message);
        }
        if (c.format) {
            EXPECT_STREQ(bmp.pixelFormat().name(), c.format);
            // Pixel 0 has bit 0 and bit 1 set by the planes above (0xC0, 0x40 rows).
            if (std::strcmp(c.format, "I8") == 0) {
                EXPECT_EQ(bmp.lineArray()[0][0], 0x5);
            }
        }
    }
}

TEST_F(Decoders, PictWithOnlyDrawingOperations)
{
    std::vector<uint8_t> f(512, 0);
    const uint8_t rest[] = {0, 0, 0, 0, 0, 0, 0, 20, 0, 20,        // size, frame
                            0x00, 0x11, 0x02, 0xFF,                // version 2
                            0x0C, 0x00, 0xFF, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0x00, 0x31, 0, 0, 0, 0, 0, 10, 0, 10,  // paintRect
                            0x00, 0xA1, 0, 1, 0, 3, 'a', 'b', 'c', 0,  // long comment, padded
                            0x00, 0xFF};
    f.insert(f.end(), rest, rest + sizeof rest);
    f.resize(f.size() + 32, 0);
    MemorySource source(f);
    PLAnyBmp bmp;
    const Outcome o = decode(source, bmp);
    EXPECT_EQ(o.code, PLErrUnsupported);
    EXPECT_EQ(o.message, "PICT contained only vector data!\n");
}

// A version 1 picture: one-byte opcodes, a clip region, then a one-bit bit
// map of 10 x 2 pixels in raw rows of 2 bytes (set bits are black).
TEST_F(Decoders, PictVersionOneBitMap)
{
    std::vector<uint8_t> f(512, 0);
    const uint8_t rest[] = {0, 0, 0, 0, 0, 0, 0, 2, 0, 10,  // size, frame
                            0x11, 0x01,                     // version 1
                            0x01, 0, 10, 0, 0, 0, 0, 0, 2, 0, 10,  // clip region
                            0x90, 0x00, 0x02, 0, 0, 0, 0, 0, 2, 0, 10,  // BitsRect: row bytes, bounds
                            0, 0, 0, 0, 0, 2, 0, 10, 0, 0, 0, 0, 0, 2, 0, 10, 0, 0,  // rectangles, mode
                            0xA5, 0x80, 0x0F, 0x40,
                            0xFF};
    f.insert(f.end(), rest, rest + sizeof rest);
    MemorySource source(f);
    PLAnyBmp bmp;
    const Outcome o = decode(source, bmp);
    ASSERT_EQ(o.code, 0) << o.message;
    EXPECT_STREQ(bmp.pixelFormat().name(), "I8");
    ASSERT_EQ(bmp.width(), 10);
    ASSERT_EQ(bmp.height(), 2);
    const uint8_t want[2][10] = {{1, 0, 1, 0, 0, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 1, 1, 1, 0, 1}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(bmp.lineArray()[y][x], want[y][x]) << x << "," << y;
    EXPECT_EQ(bmp.palette()[0], 255);  // entry 0 white
    EXPECT_EQ(bmp.palette()[4], 0);    // entry 1 black
}

TEST(DecoderFramework, RecognitionLooksOnlyAtTheBytesThereAre)
{
    std::vector<uint8_t> pict(600, 0);
    pict[522] = 0x00;
    pict[523] = 0x11;
    pict[524] = 0x02;
    pict[525] = 0xFF;
    EXPECT_EQ(plRecognise(pict.data(), pict.size()), PLTypePict);
    EXPECT_EQ(plRecognise(pict.data(), 540), PLTypeUnknown);
    EXPECT_EQ(plRecognise(pict.data(), 541), PLTypePict);
    const uint8_t sgi[] = {0x01, 0xDA};
    EXPECT_EQ(plRecognise(sgi, 2), PLTypeSgi);
    EXPECT_EQ(plRecognise(sgi, 1), PLTypeUnknown);
    const uint8_t pcx[] = {10, 5, 1};
    EXPECT_EQ(plRecognise(pcx, 3), PLTypePcx);
    EXPECT_EQ(plRecognise(reinterpret_cast<const uint8_t*>("P5"), 2), PLTypePgm);
    EXPECT_EQ(plRecognise(reinterpret_cast<const uint8_t*>("P3"), 2), PLTypePpm);
    EXPECT_EQ(plRecognise(reinterpret_cast<const uint8_t*>("FORM"), 4), PLTypeIff85);
    EXPECT_EQ(plRecognise(reinterpret_cast<const uint8_t*>("8BPS"), 4), PLTypePsd);
    EXPECT_EQ(plRecognise(nullptr, 0), PLTypeUnknown);
}

TEST(DecoderFramework, PixelFormats)
{
    const PLChannelFormat& ycc = PLChannelFormat::get(PLFmtL8Cb8Cr8);
    EXPECT_STREQ(ycc.name(), "L8Cb8Cr8");
    EXPECT_EQ(ycc.bitsPerPixel(), 24);
    EXPECT_EQ(ycc.mask(PLChanL), 0xFF0000u);
    EXPECT_EQ(ycc.mask(PLChanCb), 0xFF00u);
    EXPECT_EQ(ycc.mask(PLChanCr), 0xFFu);
    const PLChannelFormat& argb = PLChannelFormat::get(PLFmtA8R8G8B8);
    EXPECT_EQ(argb.mask(PLChanA), 0xFF000000u);
    EXPECT_EQ(argb.mask(PLChanB), 0xFFu);
    EXPECT_TRUE(argb.hasAlpha());
    EXPECT_EQ(PLChannelFormat::get(PLFmtR5G6B5).mask(PLChanG), 0x7E0u);
    EXPECT_EQ(PLChannelFormat::get(PLFmtL8Cbr8).mask(PLChanCbr), 0xFFu);
    EXPECT_EQ(PLChannelFormat::byName("I8"), &PLChannelFormat::get(PLFmtI8));
    EXPECT_EQ(PLChannelFormat::byName("Q8"), nullptr);
    PLChannelFormat bad;
    EXPECT_FALSE(bad.parse("Rx8"));
    EXPECT_FALSE(bad.parse("R"));

    // A new bitmap is 16 x 16 "I8" with a gray ramp.
    PLAnyBmp bmp;
    EXPECT_EQ(bmp.width(), 16);
    EXPECT_STREQ(bmp.pixelFormat().name(), "I8");
    EXPECT_EQ(bmp.palette()[4 * 200], 200);
    PLBmpInfo l1;
    l1.setInfo(9, 2, PLChannelFormat::get(PLFmtL1));
    bmp.create(l1);
    EXPECT_EQ(bmp.rowBytes(), 2u);
    EXPECT_EQ(bmp.palette()[4], 255);  // entry 1 of 2: 1 * 255
}

// Run-length data that would run past its row, or row tables that point
// past the file, are refused instead of written out of bounds.
TEST_F(Decoders, RunsStayInsideTheirRows)
{
    struct Patch {
        const char* file;
        size_t at;
        std::vector<uint8_t> bytes;
        int32_t code;
    };
    // The SGI RLE table starts at 512; the first row's data follows both tables.
    const size_t sgiData = 512 + 21 * 3 * 8;
    const std::vector<uint8_t> sgi = slurp(path("rle3.sgi"));
    ASSERT_GT(sgi.size(), sgiData);
    const Patch patches[] = {
        {"rle3.sgi", 512, {0x7F, 0xFF, 0xFF, 0x00}, PLErrFormatUnknown},        // row start past the end
        {"rle3.sgi", 512 + 21 * 3 * 4, {0x7F, 0xFF, 0xFF, 0xFF}, PLErrFormatUnknown},  // row length
        {"rle3.sgi", sgiData, {0x7F, 0x00}, PLErrFormatUnknown},                // repeat of 127 > 33
        {"rle3.sgi", sgiData, {0xFF}, PLErrFormatUnknown},                      // 127 literals
    };
    for (const Patch& p : patches) {
        std::vector<uint8_t> f = slurp(path(p.file));
        std::copy(p.bytes.begin(), p.bytes.end(), f.begin() + static_cast<std::ptrdiff_t>(p.at));
        MemorySource source(f);
        PLAnyBmp bmp;
        EXPECT_EQ(decode(source, bmp).code, p.code) << p.file << " @" << p.at;
    }

    // ILBM byte-run: a copy of 128 bytes into a 6-byte plane row.
    {
        std::vector<uint8_t> f = slurp(path("rle.ilbm"));
        size_t body = 0;
        for (size_t i = 12; i + 8 < f.size(); ++i)
            if (std::memcmp(&f[i], "BODY", 4) == 0) body = i + 8;
        ASSERT_NE(body, 0u);
        f[body] = 0x7F;
        MemorySource source(f);
        PLAnyBmp bmp;
        const Outcome o = decode(source, bmp);
        EXPECT_EQ(o.code, PLErrFormatUnknown);
        EXPECT_EQ(o.message, "Decoder error: Run-length data overflows its row.\n");
    }
    // PSD PackBits: a repeat of 128 into a 33-byte row.
    {
        std::vector<uint8_t> f = slurp(path("rle.psd"));
        // The first row's data follows the 2-byte lengths of 3 * 21 rows; find
        // the table from the end: the rows' lengths sum to the rest of the file.
        size_t table = 0;
        for (size_t at = 30; at + 126 < f.size(); ++at) {
            if (f[at] != 0 || f[at + 1] != 1) continue;
            size_t sum = 0;
            for (size_t r = 0; r < 63; ++r) sum += size_t(f[at + 2 + 2 * r]) << 8 | f[at + 3 + 2 * r];
            if (at + 2 + 126 + sum == f.size()) table = at + 2;
        }
        ASSERT_NE(table, 0u);
        f[table + 126] = 0x81;
        MemorySource source(f);
        PLAnyBmp bmp;
        EXPECT_EQ(decode(source, bmp).code, PLErrFormatUnknown);
    }
    // PCX: a repeat count that passes the end of the image.
    {
        std::vector<uint8_t> f = slurp(path("rgb24.pcx"));
        f.resize(f.size() - 4);
        f.push_back(0xFF);
        f.push_back(0x11);
        MemorySource source(f);
        PLAnyBmp bmp;
        const Outcome o = decode(source, bmp);
        EXPECT_EQ(o.code, PLErrInternal);
        EXPECT_EQ(o.message, "Decoder error: repeat count spans end of image.\n");
    }
    // PICT PackBits: a copy of 128 bytes into the 33-byte rows of the netpbm file.
    {
        std::vector<uint8_t> f = slurp(path("netpbm.pict"));
        // Pixel data follows the colour table of the 0x0098 opcode: 46 bytes of
        // pixel map, the table, 18 bytes of rectangles and mode.
        size_t op = 0;
        for (size_t i = 528; i + 2 < f.size(); ++i)
            if (f[i] == 0x00 && f[i + 1] == 0x98) {
                op = i;
                break;
            }
        ASSERT_NE(op, 0u);
        const size_t table = op + 2 + 46;
        const size_t entries = (size_t(f[table + 6]) << 8 | f[table + 7]) + 1;
        const size_t data = table + 8 + entries * 8 + 18;
        f[data + 1] = 0x7F;  // the first control byte after the row's count byte
        MemorySource source(f);
        PLAnyBmp bmp;
        EXPECT_EQ(decode(source, bmp).code, PLErrFormatUnknown);
    }
}

// Samples of more than one byte are scaled, not taken as bytes: covered by
// the 16-bit cases of the pixel table; here a P5 whose maximum needs two
// bytes per sample is exactly twice as long as a one-byte one.
TEST_F(Decoders, TwoByteSamplesAreScaled)
{
    const std::vector<uint8_t> f = slurp(path("p5_1023.pgm"));
    const std::string head = "P5\n33 21\n1023\n";
    ASSERT_EQ(f.size(), head.size() + 33 * 21 * 2);
    std::vector<uint8_t> g(head.begin(), head.end());
    for (int i = 0; i < 33 * 21; ++i) {
        g.push_back(0x03);  // 1023: white
        g.push_back(0xFF);
    }
    MemorySource source(g);
    PLAnyBmp bmp;
    ASSERT_EQ(decode(source, bmp).code, 0);
    EXPECT_EQ(bmp.lineArray()[20][32], 255);
    EXPECT_EQ(bmp.lineArray()[0][0], 255);
}

// Every fixture cut short at many lengths and with random bytes changed:
// decoding ends in success or a decoder error, never out of bounds (the
// sanitizer build checks that), and never with another kind of exception.
TEST_F(Decoders, FuzzTruncatedAndMutatedFixtures)
{
    // ZORV_DECODER_FUZZ_ROUNDS asks for a longer run than the default.
    const char* roundsText = std::getenv("ZORV_DECODER_FUZZ_ROUNDS");
    const int rounds = roundsText ? std::atoi(roundsText) : 250;
    SCOPED_TRACE(seedNote());
    std::mt19937 rng(fuzzSeed(20240611u));
    const int32_t decoderErrors[] = {PLErrWrongSignature, PLErrFormatUnknown, PLErrUnsupported, PLErrInternal,
                                     PLErrUnknownFileType, PLErrEndOfFile, PLErrWrongFileType};
    int decoded = 0, failed = 0;
    for (const PixelCase& c : kPixelCases) {
        const std::vector<uint8_t> original = slurp(path(c.file));
        ASSERT_FALSE(original.empty());
        std::vector<std::vector<uint8_t>> variants;
        for (size_t cut = 0; cut < original.size(); cut += 1 + original.size() / 60) variants.emplace_back(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(cut));
        for (int m = 0; m < rounds; ++m) {
            std::vector<uint8_t> f = original;
            const int changes = 1 + static_cast<int>(rng() % 6);
            for (int k = 0; k < changes; ++k) {
                // Half the changes land in the first 600 bytes, where the headers are.
                const size_t span = (rng() & 1) ? std::min<size_t>(600, f.size()) : f.size();
                const uint32_t r = rng();
                f[rng() % span] = static_cast<uint8_t>(r % 3 == 0 ? 0xFF : r % 3 == 1 ? 0 : r >> 8);
            }
            variants.push_back(std::move(f));
        }
        for (const std::vector<uint8_t>& f : variants) {
            MemorySource source(f);
            PLAnyBmp bmp;
            try {
                const Outcome o = decode(source, bmp);
                (o.code == 0 ? decoded : failed)++;
                if (o.code != 0) {
                    EXPECT_NE(std::find(std::begin(decoderErrors), std::end(decoderErrors), o.code),
                              std::end(decoderErrors))
                        << c.file << " code " << o.code;
                }
            } catch (...) {
                ADD_FAILURE() << c.file << ": an exception that is not a decoder error";
            }
        }
    }
    EXPECT_GT(decoded, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
