// TIFF reading and writing through libtiff, and the JPEG writer: files made by
// ImageMagick and libtiff's tools load with their pixels; the engine's files
// are read back by tiffinfo, djpeg and identify; damaged files fail.
#include "codec_fixtures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cmath>

#include "image/bitmap.h"
#include "image/codec_adapters.h"
#include "image/codecs.h"

using namespace fixtures;

namespace {

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment({"convert", "identify", "tiffinfo", "djpeg"}));

const std::string kSource = "-size 37x23 -seed 5 plasma:fractal";
const std::string kSourceAlpha =
    "-size 37x23 -seed 5 plasma:fractal \\( -size 37x23 gradient:white-black \\) -alpha off -compose "
    "copy_opacity -composite";

std::vector<float> toFloat(const std::vector<uint8_t>& b)
{
    std::vector<float> f;
    for (uint8_t v : b)
        f.push_back(v / 255.0f);
    return f;
}

// A test image with values outside 0..1 in places.
std::vector<float> picture(int32_t w, int32_t h)
{
    std::vector<float> px(size_t(w) * h * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float* p = &px[size_t(y * w + x) * 4];
            p[0] = float(x) / (w - 1);
            p[1] = float(y) / (h - 1);
            p[2] = (x + 2 * y) % 5 == 0 ? -0.2f : (x + y) % 7 == 0 ? 1.5f : 0.25f;
            p[3] = 1.0f - float(x) / (w - 1);
        }
    return px;
}

bool grep(const std::string& command, const std::string& text)
{
    return run("sh -c \"" + command + " 2>&1 | grep -q -- '" + text + "'\"");
}

}  // namespace

TEST(TiffRead, MatchesImageMagick)
{
    const struct {
        const char* name;
        std::string args;
        bool alpha;
    } cases[] = {
        {"rgb8_lzw.tif", kSource + " -depth 8 -compress lzw", false},
        {"rgb8_zip.tif", kSource + " -depth 8 -compress zip", false},
        {"rgb16.tif", kSource + " -depth 16 -compress lzw", false},
        {"rgba8.tif", kSourceAlpha + " -depth 8 -compress zip", true},
        {"rgba16.tif", kSourceAlpha + " -depth 16 -compress lzw", true},
        {"gray8.tif", kSource + " -colorspace gray -depth 8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        ASSERT_TRUE(run("convert " + c.args + " '" + p + "'"));
        int32_t w = 0, h = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(imagecodec::loadTiff(p.c_str(), w, h, px));
        EXPECT_EQ(w, 37);
        EXPECT_EQ(h, 23);
        // libtiff's RGBA interface gives colour multiplied by alpha and
        // 16-bit samples cut to their high byte; ImageMagick rounds.
        std::vector<float> ref = magickRGBA(p, 16);
        for (size_t i = 0; i < ref.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                ref[i + k] *= ref[i + 3];
        EXPECT_LE(maxDiff(toFloat(px), ref), 2.0f / 255 + 1e-6f);
    }
    // Through the bitmap adapter: an 8-bit RGBA bitmap with the same bytes.
    Bitmap* b = imageadapter::loadTiff(path("rgba8.tif").c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelType(), pixelTypeCharRGBA);
    std::vector<float> px(37 * 23 * 4);
    b->exportPixels(px.data(), 4);
    int32_t w, h;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(imagecodec::loadTiff(path("rgba8.tif").c_str(), w, h, bytes));
    EXPECT_LE(maxDiff(px, toFloat(bytes)), 1e-6f);
    delete b;
}

TEST(TiffRead, OneExtraSampleKeepsAlpha)
{
    const std::string withAlpha = path("extra1.tif"), without = path("extra0.tif");
    ASSERT_TRUE(run("convert " + kSourceAlpha + " -depth 8 '" + withAlpha + "'"));
    ASSERT_TRUE(grep("tiffinfo '" + withAlpha + "'", "Extra Samples: 1"));
    ASSERT_TRUE(run("convert " + kSource + " -depth 8 '" + without + "'"));
    int32_t w, h;
    std::vector<uint8_t> px;
    ASSERT_TRUE(imagecodec::loadTiff(withAlpha.c_str(), w, h, px));
    bool someTransparent = false;
    for (size_t i = 3; i < px.size(); i += 4)
        someTransparent |= px[i] < 255;
    EXPECT_TRUE(someTransparent);
    ASSERT_TRUE(imagecodec::loadTiff(without.c_str(), w, h, px));
    for (size_t i = 3; i < px.size(); i += 4)
        ASSERT_EQ(px[i], 255);
}

// The file's first directory entry with `tag` renumbered to `to`: the tag is
// then absent as far as a reader knows (`to` keeps the entries sorted).
static bool renumberTag(const std::string& file, uint16_t tag, uint16_t to)
{
    std::vector<uint8_t> b = readBytes(file);
    if (b.size() < 8 || (b[0] != 'I' && b[0] != 'M')) return false;
    const bool little = b[0] == 'I';
    auto u16 = [&](size_t at) { return little ? uint16_t(b[at] | b[at + 1] << 8) : uint16_t(b[at] << 8 | b[at + 1]); };
    const size_t ifd = little ? (b[4] | b[5] << 8 | b[6] << 16 | size_t(b[7]) << 24)
                              : (size_t(b[4]) << 24 | b[5] << 16 | b[6] << 8 | b[7]);
    if (ifd + 2 > b.size()) return false;
    for (size_t i = 0, n = u16(ifd); i < n && ifd + 2 + 12 * i + 2 <= b.size(); ++i) {
        const size_t at = ifd + 2 + 12 * i;
        if (u16(at) != tag) continue;
        b[at] = little ? uint8_t(to) : uint8_t(to >> 8);
        b[at + 1] = little ? uint8_t(to >> 8) : uint8_t(to);
        return writeBytes(file, b);
    }
    return false;
}

// A colour file that lacks its PhotometricInterpretation (tag 262) is read as
// the RGB its first three samples are, not as grey from the first (with a
// fourth sample as its alpha): ImageMagick's reading of the same file before
// the tag went is the oracle.
TEST(TiffRead, ColourWithoutPhotometricReadsAsRgb)
{
    const struct {
        const char* name;
        std::string args;
    } cases[] = {
        {"nophoto_rgb.tif", kSource + " -depth 8 -compress none"},
        {"nophoto_rgb16.tif", kSource + " -depth 16 -compress lzw"},
        {"nophoto_rgba.tif", kSourceAlpha + " -depth 8 -compress zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        ASSERT_TRUE(run("convert " + c.args + " '" + p + "'"));
        std::vector<float> ref = magickRGBA(p, 16);
        ASSERT_TRUE(renumberTag(p, 262, 263));
        ASSERT_FALSE(grep("tiffinfo '" + p + "'", "Photometric Interpretation: RGB"));
        int32_t w = 0, h = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(imagecodec::loadTiff(p.c_str(), w, h, px));
        ASSERT_EQ(w, 37);
        ASSERT_EQ(h, 23);
        ASSERT_EQ(px.size(), ref.size());
        // A fourth sample is the alpha, its colour as stored: ImageMagick's
        // values, not multiplied.
        EXPECT_LE(maxDiff(toFloat(px), ref), 2.0f / 255 + 1e-6f);
    }
}

TEST(TiffWrite, ReadBackByTiffinfoAndImageMagick)
{
    const int32_t w = 19, h = 11;
    const std::vector<float> px = picture(w, h);
    const struct {
        const char* name;
        uint32_t flags;
        const char* bits;
        const char* samples;
        int depth;
        bool alpha;
    } cases[] = {
        {"w8.tif", 8, "Bits/Sample: 8", "Samples/Pixel: 3", 8, false},
        {"w16a.tif", 8 + 1 + 4, "Bits/Sample: 16", "Samples/Pixel: 4", 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        ASSERT_TRUE(imagecodec::saveTiff(p.c_str(), w, h, px.data(), c.flags));
        EXPECT_TRUE(grep("tiffinfo '" + p + "'", c.bits));
        EXPECT_TRUE(grep("tiffinfo '" + p + "'", c.samples));
        EXPECT_TRUE(grep("tiffinfo '" + p + "'", "Compression Scheme: LZW"));
        EXPECT_TRUE(grep("tiffinfo '" + p + "'", "Planar Configuration: single image plane"));
        const std::vector<float> ref = magickRGBA(p, c.depth);
        ASSERT_EQ(ref.size(), px.size());
        const float step = c.depth == 16 ? 1.0f / 65535 : 1.0f / 255;
        for (size_t i = 0; i < px.size(); ++i) {
            if (i % 4 == 3 && !c.alpha)
                continue;
            const float v = px[i] < 0 ? 0 : px[i] > 1 ? 1 : px[i];
            ASSERT_LE(ref[i], v + 1e-6f) << i;
            ASSERT_GT(ref[i], v - step - 1e-6f) << i;
        }
    }
    // A file that cannot be created fails the save.
    EXPECT_FALSE(imagecodec::saveTiff("/nonexistent-dir/x.tif", w, h, px.data(), 8));
}

// The peak resident memory one load of the file named by ZORV_TEST_TIFF
// adds, printed as "GROWN <KB> <loaded>": run by the next test in a fresh
// process of this program (a test process holds and frees other pictures).
// The TIFF loader's peak memory is measured with the other loaders' in
// test_codec_onecopy.cpp.

TEST(TiffRead, DamagedFilesFail)
{
    const std::string p = path("dmg.tif");
    ASSERT_TRUE(run("convert " + kSource + " -depth 8 -compress lzw -define tiff:rows-per-strip=4 '" + p + "'"));
    const std::string z = path("dmgz.tif");
    ASSERT_TRUE(run("convert " + kSource + " -depth 8 -compress zip '" + z + "'"));
    for (const std::string& f : {p, z}) {
        for (const std::string& d : damagedCopies(f, 8)) {
            SCOPED_TRACE(d);
            int32_t w, h;
            std::vector<uint8_t> px;
            imagecodec::loadTiff(d.c_str(), w, h, px);   // must only not fault
        }
        // Cut in the middle of the strip data: the read fails.
        const std::vector<uint8_t> b = readBytes(f);
        const size_t size = b.size();
        int32_t w, h;
        std::vector<uint8_t> px;
        const std::string cut = f + ".half";
        std::vector<uint8_t> half(b.begin(), b.begin() + long(size / 2));
        ASSERT_TRUE(writeBytes(cut, half));
        EXPECT_FALSE(imagecodec::loadTiff(cut.c_str(), w, h, px));
    }
}

TEST(JpegWrite, ColourAndGrayWhateverTheFlags)
{
    const int32_t w = 24, h = 16;
    std::vector<float> colour = picture(w, h);
    for (size_t i = 0; i < colour.size(); i += 4)
        colour[i + 2] = 0.5f * (colour[i] + colour[i + 1]);   // smooth: JPEG keeps it close
    std::vector<float> gray(colour.size());
    for (size_t i = 0; i < gray.size(); i += 4) {
        const float v = float(i % 97) / 96.0f;
        gray[i] = gray[i + 1] = gray[i + 2] = v;
        gray[i + 3] = 1;
    }
    const struct {
        const char* name;
        const std::vector<float>* px;
        uint32_t flags;
        const char* components;
    } cases[] = {
        {"c8.jpg", &colour, 8, "components=3"},
        {"c0.jpg", &colour, 0, "components=3"},   // a coloured image stays coloured
        {"g8.jpg", &gray, 8, "components=3"},
        {"g0.jpg", &gray, 0, "components=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        ASSERT_TRUE(imagecodec::saveJpeg(p.c_str(), w, h, c.px->data(), c.flags, 95));
        EXPECT_TRUE(grep("djpeg -verbose -outfile /dev/null '" + p + "'", c.components));
        EXPECT_TRUE(grep("djpeg -verbose -outfile /dev/null '" + p + "'", "Start Of Frame 0xc0"));   // baseline
        EXPECT_TRUE(grep("identify -verbose '" + p + "'", "Quality: 95"));
        const std::vector<float> ref = magickRGBA(p);
        ASSERT_EQ(ref.size(), c.px->size());
        float worst = 0;
        for (size_t i = 0; i < ref.size(); ++i) {
            if (i % 4 == 3)
                continue;
            const float v = (*c.px)[i] < 0 ? 0 : (*c.px)[i] > 1 ? 1 : (*c.px)[i];
            worst = std::max(worst, std::abs(ref[i] - v));
        }
        EXPECT_LT(worst, 0.12f);   // quality 95 on a small, sharp-edged image
    }
    EXPECT_FALSE(imagecodec::saveJpeg("/nonexistent-dir/x.jpg", w, h, colour.data(), 8, 95));
}

TEST(JpegWrite, ThroughTheBitmapAdapter)
{
    Bitmap* b = Bitmap::createForCapabilities(13);
    ASSERT_NE(b, nullptr);
    b->setSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            b->setPixelRGBA(x, y, rgba{1.5f, 0.5f, -0.2f, 1});
    const std::string p = path("bitmap.jpg");
    EXPECT_EQ(imageadapter::saveJpeg(p.c_str(), *b, 8, 90), 1);
    const std::vector<float> ref = magickRGBA(p);
    ASSERT_EQ(ref.size(), 8u * 8 * 4);
    EXPECT_GT(ref[0], 0.97f);
    EXPECT_LT(ref[2], 0.03f);
    EXPECT_EQ(imageadapter::saveTiff(path("bitmap.tif").c_str(), *b, 9), 1);
    Bitmap* back = imageadapter::loadTiff(path("bitmap.tif").c_str());
    ASSERT_NE(back, nullptr);
    const rgba c = back->getPixelRGBA(3, 3);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.g, 127.0f / 255.0f);
    delete back;
    delete b;
}
