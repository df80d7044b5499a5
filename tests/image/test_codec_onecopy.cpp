// Pictures loaded into bitmaps are held once: the readers of PNG, JPEG, GIF,
// TGA and PCX deliver their rows straight into the bitmap (and TIFF decodes into
// it), so a load's peak memory is the bitmap and little more. The bitmap a
// load makes holds the very values the codec's own picture gives.
#include "codec_fixtures.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/bitmap.h"
#include "image/bitmapreadnote.h"
#include "image/codec_adapters.h"
#include "image/codecs.h"

using namespace fixtures;

namespace {

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment({"convert"}));

// A colourful 37 x 23 picture (odd sizes catch row-stride faults).
const std::string kSource = "-size 37x23 -seed 7 plasma:fractal";
const std::string kSourceAlpha =
    "-size 37x23 -seed 7 plasma:fractal \\( -size 37x23 gradient:white-black \\) -alpha off -compose "
    "copy_opacity -composite";

// Under AddressSanitizer every byte the load touches has an eighth of a byte
// of shadow memory beside it, and each allocation a guard zone.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kShadow = 0.14;
#else
constexpr double kShadow = 0.0;
#endif

long statusKB(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    long v = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0) v = std::atol(line + std::strlen(field));
    if (f) std::fclose(f);
    return v;
}

}  // namespace

// The helper run: one load of the file in ZORV_TEST_ONECOPY (through the TIFF
// loader when ZORV_TEST_ONECOPY_TIFF is set, else through the loader of the
// other picture files), printing how far the peak resident memory rose and
// the bitmap's width.
TEST(OneCopy, DISABLED_OneLoadsPeak)
{
    const char* file = std::getenv("ZORV_TEST_ONECOPY");
    ASSERT_NE(file, nullptr);
    const bool tiff = std::getenv("ZORV_TEST_ONECOPY_TIFF") != nullptr;
    // A first load of the file readies what any load holds (the libraries'
    // first allocations, an emulator's translated code), then the load
    // measured.
    delete (tiff ? imageadapter::loadTiff(file) : imageadapter::loadWithCorona(file));
    // The peak starts again from the present size.
    FILE* reset = std::fopen("/proc/self/clear_refs", "w");
    ASSERT_NE(reset, nullptr);
    ASSERT_GE(std::fputs("5", reset), 0);
    ASSERT_EQ(std::fclose(reset), 0);
    const long before = statusKB("VmRSS:");
    Bitmap* b = tiff ? imageadapter::loadTiff(file) : imageadapter::loadWithCorona(file);
    const long peak = statusKB("VmHWM:");
    std::printf("GROWN %ld %d\n", peak - before, b ? b->width() : 0);
    delete b;
}

// One load of a 2000 x 2000 picture raises the peak resident memory by its
// bitmap (float RGBA, 64 MB; byte RGBA for TIFF, 16 MB) and hardly more
// (1.000-1.001 times it in a plain build).
// Decoding the whole picture into a buffer of the file's pixel format beside
// the bitmap added 1 byte a pixel (grey or palette: 6 % of the bitmap; GIF
// 12 %, the frame and the screen) or 3 (RGB: 19 %).
TEST(OneCopy, ALoadHoldsOneCopyOfThePicture)
{
    const int32_t n = 2000;
    const std::string ramp = "-size 2000x2000 gradient:red-blue";
    const struct {
        const char* name;
        std::string make;   // convert arguments before the output, or "" for the product's writers
        int bitmapBytes;    // a pixel
        double bound;       // growth / bitmap
    } cases[] = {
        {"one-copy.tif", "", 4, 1.5},
        {"one-copy.png", "", 16, 1.03},
        {"one-copy.jpg", "", 16, 1.03},
        {"one-copy.gif", "-size 2000x2000 gradient: -colors 64 GIF:", 16, 1.03},
        {"one-copy-interlaced.gif", "-size 2000x2000 gradient: -colors 64 -interlace GIF GIF:", 16, 1.03},
        {"one-copy-grey.tga", "-size 2000x2000 gradient: -type grayscale -compress RLE TGA:", 16, 1.03},
        {"one-copy-rgb.tga", ramp + " -type truecolor -compress RLE TGA:", 16, 1.03},
        {"one-copy-palette.pcx", "-size 2000x2000 gradient: -colors 64 -type palette PCX:", 16, 1.03},
        {"one-copy-rgb.pcx", ramp + " -type truecolor PCX:", 16, 1.03},
    };
    {
        std::vector<float> px(size_t(n) * size_t(n) * 4);
        // A ramp: the files are small beside the picture.
        for (size_t i = 0; i < px.size(); ++i) px[i] = float((i / 4) % size_t(n)) / float(n);
        ASSERT_TRUE(imagecodec::saveTiff(path("one-copy.tif").c_str(), n, n, px.data(), 0));
        ASSERT_TRUE(imagecodec::saveWithCorona(path("one-copy.png").c_str(), n, n, px.data(), 0, 2));
        ASSERT_TRUE(imagecodec::saveJpeg(path("one-copy.jpg").c_str(), n, n, px.data(), 8, 90));
    }
    char exe[4096];
    const ssize_t got = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(got, 0);
    exe[got] = 0;
    const char* emulator = std::getenv("ZORV_TEST_EMULATOR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        if (!c.make.empty()) {
            ASSERT_TRUE(run("convert " + c.make + "'" + p + "'"));
        }
        // The helper run is this program started again, through the emulator
        // the tree's tests run in when there is one (ZORV_TEST_EMULATOR).
        const std::string cmd = "ZORV_TEST_ONECOPY='" + p + "' " +
                                (c.bitmapBytes == 4 ? "ZORV_TEST_ONECOPY_TIFF=1 " : "") +
                                (emulator && *emulator ? std::string(emulator) + " " : "") + "'" + exe +
                                "' --gtest_also_run_disabled_tests --gtest_filter=OneCopy.DISABLED_OneLoadsPeak";
        FILE* out = popen(cmd.c_str(), "r");
        ASSERT_NE(out, nullptr);
        long grown = -1, width = 0;
        char line[512];
        while (std::fgets(line, sizeof line, out))
            if (std::sscanf(line, "GROWN %ld %ld", &grown, &width) == 2) break;
        while (std::fgets(line, sizeof line, out)) {
        }
        EXPECT_EQ(pclose(out), 0);
        ASSERT_GE(grown, 0) << "no figure from the helper run";
        EXPECT_EQ(width, n);
        const double bitmapKB = double(n) * double(n) * c.bitmapBytes / 1024.0;
        std::printf("%s: peak growth %.3f times the bitmap\n", c.name, double(grown) / bitmapKB);
        EXPECT_LT(double(grown), (c.bound + kShadow) * bitmapKB) << grown << " KB for a bitmap of " << bitmapKB << " KB";
    }
}

// The bitmap a load makes holds, pixel for pixel and bit for bit, the float
// RGBA the codec's own picture of the file gives (the picture other callers
// of the codecs take, checked against ImageMagick, netpbm and djpeg by the
// codec tests), and a file cut short is refused, or loads with the note that
// it is incomplete, alike on both roads.
TEST(OneCopy, BitmapsHoldTheCodecsValues)
{
    const struct {
        const char* name;
        std::string args;   // convert arguments before the output; "cut:NAME" cuts NAME at two thirds
        int magick = 0;     // the bits a channel of ImageMagick's decoding it equals exactly (0: not compared)
    } cases[] = {
        {"rgb.png", kSource + " PNG24:", 8},
        {"rgba.png", kSourceAlpha + " PNG32:", 8},
        {"grey.png", kSource + " -type grayscale -depth 8 PNG:", 8},
        {"greyalpha.png", kSourceAlpha + " -type grayscalealpha -depth 8 PNG:", 8},
        {"palette.png", kSource + " -colors 20 PNG8:", 8},
        {"palette-alpha.png", kSourceAlpha + " -colors 20 PNG8:"},
        {"rgb16.png", kSource + " -depth 16 PNG48:", 16},
        {"rgba16.png", kSourceAlpha + " -depth 16 PNG64:", 16},
        {"interlaced.png", kSource + " -interlace PNG PNG24:", 8},
        {"interlaced-rgba16.png", kSourceAlpha + " -depth 16 -interlace PNG PNG64:", 16},
        {"interlaced-grey.png", kSource + " -type grayscale -depth 8 -interlace PNG PNG:", 8},
        {"interlaced-palette.png", kSource + " -colors 20 -interlace PNG PNG8:", 8},
        {"one-pixel-interlaced.png", "-size 1x1 xc:orange -interlace PNG PNG24:", 8},
        {"thin-interlaced.png", "-size 3x2 plasma:fractal -interlace PNG PNG24:", 8},
        {"colour.jpg", kSource + " -quality 90 JPG:"},
        {"grey.jpg", kSource + " -type grayscale JPG:"},
        {"progressive.jpg", kSource + " -interlace JPEG JPG:"},
        {"plain.gif", kSource + " -colors 40 GIF:", 8},
        {"interlaced.gif", kSource + " -colors 40 -interlace GIF GIF:", 8},
        {"transparent.gif", kSourceAlpha + " -colors 40 GIF:"},
        {"placed.gif", kSource + " -colors 40 -repage 50x40+5+7 GIF:"},
        {"beyond.gif", kSource + " -colors 40 -repage 30x20+20+10 GIF:"},
        {"rgb.tga", kSource + " -type truecolor -compress none TGA:", 8},
        {"rgb-topleft.tga", kSource + " -type truecolor -compress none -orient topleft TGA:", 8},
        {"rgba-rle.tga", kSourceAlpha + " -type truecoloralpha -compress RLE TGA:", 8},
        {"rgba-rle-topright.tga", kSourceAlpha + " -type truecoloralpha -compress RLE -orient topright TGA:", 8},
        {"rgb-rle.tga", kSource + " -type truecolor -compress RLE TGA:", 8},
        {"grey-rle.tga", kSource + " -type grayscale -compress RLE TGA:", 8},
        {"mapped-rle.tga", kSource + " -colors 50 -type palette -compress RLE TGA:", 8},
        {"mapped.tga", kSource + " -colors 50 -type palette -compress none -orient topleft TGA:", 8},
        {"rgb.pcx", kSource + " -type truecolor PCX:", 8},
        {"palette.pcx", kSource + " -colors 50 -type palette PCX:", 8},
        {"cut.png", "cut:rgb.png"},
        {"cut-interlaced.png", "cut:interlaced.png"},
        {"cut.jpg", "cut:colour.jpg"},
        {"cut-progressive.jpg", "cut:progressive.jpg"},
        {"cut.gif", "cut:plain.gif"},
        {"cut-interlaced.gif", "cut:interlaced.gif"},
        {"cut-rle.tga", "cut:rgb-rle.tga"},
        {"cut-bottomleft.tga", "cut:rgb.tga"},
        {"cut-rgb.pcx", "cut:rgb.pcx"},
        {"cut-palette.pcx", "cut:palette.pcx"},
    };
    int loaded = 0, incomplete = 0, refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        if (c.args.compare(0, 4, "cut:") == 0) {
            const std::vector<uint8_t> b = readBytes(path(c.args.substr(4)));
            ASSERT_GT(b.size(), 30u);
            ASSERT_TRUE(writeBytes(p, std::vector<uint8_t>(b.begin(), b.begin() + long(b.size() * 2 / 3))));
        } else {
            ASSERT_TRUE(run("convert " + c.args + "'" + p + "'"));
        }
        // The codec's picture, row by row as float RGBA.
        imagecodec::takeIncompleteRead();
        corona::Image* image = corona::openImage(p.c_str(), corona::FF_AUTODETECT);
        const bool imageIncomplete = imagecodec::takeIncompleteRead();
        Bitmap* bitmap = imageadapter::loadWithCorona(p.c_str());
        ASSERT_EQ(bitmap != nullptr, image != nullptr);
        const bool cut = c.args.compare(0, 4, "cut:") == 0;
        ASSERT_TRUE(image || cut) << "a whole file is refused";
        if (!image) {
            ++refused;
            continue;
        }
        ++loaded;
        incomplete += imageIncomplete;
        EXPECT_EQ((bitmap->flags & bitmapReadIncomplete) != 0, imageIncomplete);
        const int32_t w = image->getWidth(), h = image->getHeight();
        ASSERT_EQ(bitmap->width(), w);
        ASSERT_EQ(bitmap->height(), h);
        std::vector<float> row(size_t(w) * 4);
        int32_t differ = 0;
        for (int32_t y = 0; y < h; ++y) {
            ASSERT_TRUE(imagecodec::coronaRowToFloat(image, y, row.data()));
            for (int32_t x = 0; x < w; ++x) {
                const rgba v = bitmap->getPixelRGBA(x, y);
                const float got[4] = {v.r, v.g, v.b, v.a};
                if (std::memcmp(got, &row[size_t(x) * 4], sizeof got) != 0 && differ++ < 3)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << got[0] << " " << got[1] << " " << got[2]
                                  << " " << got[3] << " against " << row[size_t(x) * 4] << " "
                                  << row[size_t(x) * 4 + 1] << " " << row[size_t(x) * 4 + 2] << " "
                                  << row[size_t(x) * 4 + 3];
            }
        }
        EXPECT_EQ(differ, 0);
        if (c.magick) {
            // And the file's own values, as an independent decoder reads them.
            std::vector<float> ours;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const rgba v = bitmap->getPixelRGBA(x, y);
                    ours.insert(ours.end(), {v.r, v.g, v.b, v.a});
                }
            EXPECT_EQ(maxDiff(ours, magickRGBA(p, c.magick, "-auto-orient")), 0.0f);
        }
        image->destroy();
        delete bitmap;
    }
    // Every kind of outcome was met: whole pictures, cut JPEGs loaded with
    // the note, cut PNG, GIF and TGA files refused.
    EXPECT_GE(loaded, 31);
    EXPECT_GE(incomplete, 2);
    EXPECT_GE(refused, 6);
}
