// Files made by ImageMagick and netpbm loaded through the engine's one entry
// (`loadImage`, which tries its own readers, then the library codecs, then
// the last-resort decoders) and written back in lossless formats: 8-bit
// levels come back exactly, and TGA files of every origin stand the way the
// format says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/imageio.h"
#include "core/module.h"
#include "tests/image/codec_fixtures.h"
#include "tests/toolcheck.h"

using namespace fixtures;

namespace {

class RoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
    }
    static void TearDownTestSuite() { engineModuleSet()->release(); }

    // Raw samples of a file's first image as ImageMagick decodes it ("gray"
    // or "rgba").
    static std::vector<uint8_t> magickBytes(const std::string& file, const char* map, const char* options = "")
    {
        const std::string raw = file + "." + map + ".raw";
        if (!run(std::string("convert '") + file + "[0]' " + options + " -depth 8 " + map + ":'" + raw + "'")) return {};
        return readBytes(raw);
    }

    // Every pixel of a bitmap as RGBA bytes (as the 8-bit writers convert them).
    static std::vector<uint8_t> bitmapBytes(Bitmap& b)
    {
        std::vector<uint8_t> out;
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) {
                const rgba c = b.getPixelRGBA(x, y);
                for (float v : {c.r, c.g, c.b, c.a}) out.push_back(floatToByte(v));
            }
        return out;
    }
};

// Every level of an 8-bit gray image survives a load and a save in PNG, TIFF
// and TGA, whichever reader took the file: the float value of a level must
// convert back to the same byte.
TEST_F(RoundTrip, EightBitGrayKeepsAllLevels)
{
    ASSERT_TRUE(toolcheck::have({"convert", "pgmramp", "pnmtoplainpnm", "pnmtopng", "ppmtopcx"}));
    // netpbm's ramp holds each level 0..255 once; ImageMagick folds it into
    // 16 rows of 16 for the other formats.
    const std::string ramp = path("ramp.pgm"), square = path("ramp16.pgm");
    ASSERT_TRUE(run("pgmramp -lr 256 1 > '" + ramp + "'"));
    ASSERT_TRUE(run("convert '" + ramp + "' -crop 16x1 +repage -append '" + square + "'"));
    std::vector<uint8_t> levels(256);
    for (int i = 0; i < 256; ++i) levels[size_t(i)] = uint8_t(i);
    ASSERT_EQ(magickBytes(ramp, "gray"), levels);
    ASSERT_EQ(magickBytes(square, "gray"), levels);

    const struct {
        const char* name;
        std::string make;  // shell command writing the file
    } sources[] = {
        // The engine's own reader.
        {"bmp8.bmp", "convert '" + square + "' -type palette BMP3:"},
        {"bmp24.bmp", "convert '" + square + "' -type truecolor BMP3:"},
        // The library codecs.
        {"gray.png", "convert '" + square + "' -define png:color-type=0 -depth 8 PNG:"},
        {"netpbm.png", "pnmtopng '" + square + "' >"},
        {"rgb.png", "convert '" + square + "' -type truecolor PNG24:"},
        {"gray.tif", "convert '" + square + "' -depth 8 TIFF:"},
        {"rgb.tga", "convert '" + square + "' -type truecolor -orient topleft TGA:"},
        {"gray.gif", "convert '" + square + "' GIF:"},
        {"pal.pcx", "ppmtopcx -8bit '" + square + "' >"},
        // The last-resort decoders.
        {"p5.pgm", "cp '" + ramp + "' "},
        {"p2.pgm", "pnmtoplainpnm '" + ramp + "' >"},
        {"p6.ppm", "convert '" + square + "' -type truecolor PPM:"},
        {"gray.sgi", "convert '" + square + "' -depth 8 SGI:"},
        {"gray.psd", "convert '" + square + "' -depth 8 PSD:"},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        const std::string file = path(s.name);
        ASSERT_TRUE(run(s.make + "'" + file + "'"));
        const std::vector<uint8_t> expect = magickBytes(file, "gray");
        ASSERT_EQ(expect.size(), 256u);
        Bitmap* b = loadImage(file.c_str(), nullptr);
        ASSERT_NE(b, nullptr);
        for (const int32_t code : {imageFormatPng, imageFormatTif, imageFormatTga}) {
            ImageFormat format;
            format.setCode(code);
            const std::string out = file + ".out." + imageFormatName(code);
            ASSERT_TRUE(b->save(out.c_str(), format)) << out;
            EXPECT_EQ(magickBytes(out, "gray", "-auto-orient"), expect) << out;
        }
        delete b;
    }
}

// ImageMagick keeps a TGA's rows in file order and records the origin as the
// image's orientation; `-auto-orient` then shows the picture the way the
// format defines it. The engine must load every origin (descriptor bits 4
// and 5) that way, and its own TGA must read back alike.
TEST_F(RoundTrip, TgaOriginsAsTheFormatDefines)
{
    ASSERT_TRUE(toolcheck::have({"convert"}));
    const struct {
        const char* orient;
        uint8_t descriptorBits;  // bits 4 (right to left) and 5 (top down)
    } origins[] = {{"bottomleft", 0x00}, {"topleft", 0x20}, {"bottomright", 0x10}, {"topright", 0x30}};
    for (const bool alpha : {false, true}) {
        for (const auto& o : origins) {
            SCOPED_TRACE(std::string(o.orient) + (alpha ? " 32-bit" : " 24-bit"));
            const std::string file = path(std::string(o.orient) + (alpha ? "32" : "24") + ".tga");
            // An asymmetric picture with, for 32 bits, a varying alpha.
            const std::string picture = alpha ? "rose: -alpha set -channel A -fx 'i/w' +channel" : "rose:";
            ASSERT_TRUE(run("convert " + picture + " -orient " + o.orient + " '" + file + "'"));
            const std::vector<uint8_t> bytes = readBytes(file);
            ASSERT_GT(bytes.size(), 18u);
            ASSERT_EQ(bytes[2], 2);  // uncompressed true colour
            ASSERT_EQ(bytes[16], alpha ? 32 : 24);
            ASSERT_EQ(bytes[17] & 0x30, o.descriptorBits);
            const std::vector<uint8_t> expect = magickBytes(file, "rgba", "-auto-orient");
            ASSERT_EQ(expect.size(), 70u * 46u * 4u);

            Bitmap* b = loadImage(file.c_str(), nullptr);
            ASSERT_NE(b, nullptr);
            ASSERT_EQ(b->width(), 70);
            ASSERT_EQ(b->height(), 46);
            EXPECT_EQ(bitmapBytes(*b), expect);

            ImageFormat format;
            format.setCode(imageFormatTga);
            if (alpha) format.flags |= imageFlagAlpha;
            const std::string out = file + ".out.tga";
            ASSERT_TRUE(b->save(out.c_str(), format));
            EXPECT_EQ(magickBytes(out, "rgba", "-auto-orient"), expect);
            delete b;
        }
    }
}

}  // namespace
