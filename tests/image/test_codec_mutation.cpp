// A bounded randomized mutation run over every file reader that goes through
// a library or the engine's own BMP and Radiance HDR code: fixtures made by
// ImageMagick are cut short and have random bytes changed, with most changes
// in the headers. Each damaged file must load or fail without a fault (the
// sanitizer build checks bounds, overflow and leaks) and without an
// exception; a loaded image must have a sane size. Run-length BMPs stay out:
// their end-of-image code lets a few bytes stand for the largest image the
// readers accept, which only makes the run slow (the corona tests damage
// them too). ZORV_CODEC_MUTATION_ROUNDS asks for a longer run.
#include "codec_fixtures.h"

#include <random>

#include "image/bitmap_templates.h"
#include "image/codecs.h"
#include "image/imagecodecs.h"

using namespace fixtures;

namespace {

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment({"convert"}, {"EXR"}));

enum Reader { corona_, tiff_, exr_, ownBmp_, ownHdr_ };

struct Fixture {
    const char* name;
    const char* args;  // convert arguments; the output name follows
    Reader reader;
};

const std::string kPicture = "-size 13x7 -seed 3 plasma:fractal ";

const Fixture kFixtures[] = {
    {"m.png", "PNG24:", corona_},
    {"mi.png", "-interlace PNG PNG32:", corona_},
    {"mp.png", "-colors 5 PNG8:", corona_},
    {"m.jpg", "JPEG:", corona_},
    {"mp.jpg", "-interlace JPEG JPEG:", corona_},
    {"m.gif", "GIF:", corona_},
    {"m.pcx", "PCX:", corona_},
    {"mp.pcx", "-colors 7 -type palette PCX:", corona_},
    {"m.tga", "-compress none TGA:", corona_},
    {"m.bmp", "-type truecolor BMP3:", corona_},
    {"m565.bmp", "-define bmp:subtype=RGB565 BMP:", corona_},
    {"m.tif", "-compress lzw TIFF:", tiff_},
    {"mz.tif", "-alpha set -compress zip TIFF:", tiff_},
#ifndef ZORV_NO_OPENEXR  // a build without OpenEXR has no EXR reader to damage
    {"m.exr", "EXR:", exr_},
#endif
    {"o24.bmp", "-type truecolor BMP3:", ownBmp_},
    {"o4.bmp", "-colors 9 -type palette -compress none BMP3:", ownBmp_},
    {"o1.bmp", "-monochrome -compress none BMP3:", ownBmp_},
    {"o.hdr", "HDR:", ownHdr_},
};

// Loads `file`; true when pixels came back. Any image must be non-empty.
bool load(const std::string& file, Reader reader)
{
    switch (reader) {
    case corona_: {
        corona::Image* image = corona::openImage(file.c_str(), corona::FF_AUTODETECT);
        if (!image)
            return false;
        imagecodec::FloatImage f;
        EXPECT_TRUE(imagecodec::coronaToFloat(image, f)) << file;
        image->destroy();
        return true;
    }
    case tiff_: {
        int32_t w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (!imagecodec::loadTiff(file.c_str(), w, h, rgba))
            return false;
        EXPECT_EQ(rgba.size(), size_t(w) * size_t(h) * 4) << file;
        return true;
    }
    case exr_: {
        imagecodec::FloatImage f;
        if (!imagecodec::loadExr(file.c_str(), f))
            return false;
        EXPECT_EQ(f.rgba.size(), size_t(f.width) * size_t(f.height) * 4) << file;
        return true;
    }
    case ownBmp_: {
        BitmapCharRGBA b;
        readBmp(b, file.c_str());
        EXPECT_EQ(b.hasPixels(), b.width() > 0 && b.height() > 0) << file;
        return b.hasPixels();
    }
    case ownHdr_: {
        BitmapFloatRGB b;
        readRadianceHdr(b, file.c_str());
        EXPECT_EQ(b.hasPixels(), b.width() > 0 && b.height() > 0) << file;
        return b.hasPixels();
    }
    }
    return false;
}

TEST(CodecMutation, DamagedFilesLoadOrFailCleanly)
{
    std::mt19937 rng(20240917u);
    const char* roundsText = std::getenv("ZORV_CODEC_MUTATION_ROUNDS");
    const int rounds = roundsText ? std::atoi(roundsText) : 40;
    for (const Fixture& fx : kFixtures) {
        const std::string file = path(fx.name);
        ASSERT_TRUE(run("convert " + kPicture + fx.args + "'" + file + "'")) << fx.name;
        const std::vector<uint8_t> original = readBytes(file);
        ASSERT_FALSE(original.empty()) << fx.name;
        ASSERT_TRUE(load(file, fx.reader)) << fx.name;
        const std::string damaged = file + ".mut";
        int loaded = 0;
        for (int r = 0; r < rounds + 12; ++r) {
            std::vector<uint8_t> d = original;
            if (r < 12) {
                // Cut at evenly spread lengths.
                d.resize(original.size() * size_t(r) / 12);
            } else {
                const int changes = 1 + int(rng() % 4);
                for (int k = 0; k < changes; ++k) {
                    const size_t span = (rng() % 4 != 0) ? std::min<size_t>(64, d.size()) : d.size();
                    const uint32_t v = rng();
                    d[rng() % span] = uint8_t(v % 4 == 0 ? 0xFF : v % 4 == 1 ? 0 : v % 4 == 2 ? (v >> 8) & 0x7F : v >> 8);
                }
            }
            ASSERT_TRUE(writeBytes(damaged, d));
            SCOPED_TRACE(std::string(fx.name) + " round " + std::to_string(r));
            try {
                loaded += load(damaged, fx.reader) ? 1 : 0;
            } catch (...) {
                ADD_FAILURE() << "exception";
            }
        }
        EXPECT_LT(loaded, rounds + 12) << fx.name;  // some damage must be noticed
    }
}

}  // namespace
