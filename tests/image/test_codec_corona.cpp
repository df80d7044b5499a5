// The corona-derived set: files made by ImageMagick, netpbm, cjpeg and the
// giflib tools load with the pixels those tools decode; the PNG and TGA
// writers' files read back through ImageMagick; damaged files fail cleanly.
#include "codec_fixtures.h"

#include <cmath>
#include <cstring>

#include "image/codecs.h"

using namespace fixtures;
using imagecodec::FloatImage;

namespace {

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(
    new CodecEnvironment({"convert", "identify", "pamtopnm", "pamtotga", "ppmtotga", "tgatoppm", "cjpeg", "djpeg",
                          "giftext"}));

// A colourful 37 × 23 picture (odd sizes catch row-stride faults).
const std::string kSource = "-size 37x23 -seed 11 plasma:fractal";
// The same with a varying alpha.
const std::string kSourceAlpha =
    "-size 37x23 -seed 11 plasma:fractal \\( -size 37x23 gradient:white-black \\) -alpha off -compose "
    "copy_opacity -composite";

std::string make(const std::string& name, const std::string& args)
{
    const std::string p = path(name);
    // `args` ends with the output format prefix ("PNG24:") the path joins.
    EXPECT_TRUE(run("convert " + args + "'" + p + "'")) << name;
    return p;
}

corona::Image* open(const std::string& p)
{
    return corona::openImage(p.c_str(), corona::FF_AUTODETECT);
}

struct Case {
    const char* name;
    std::string args;   // convert arguments before the output name
    int32_t format;     // expected corona pixel format
    int depth;          // reference depth
    float tolerance;
};

}  // namespace

TEST(CoronaRead, MatchesImageMagick)
{
    const Case cases[] = {
        {"rgb8.png", kSource + " -depth 8 PNG24:", corona::PF_R8G8B8, 8, 0},
        {"rgba8.png", kSourceAlpha + " -depth 8 PNG32:", corona::PF_R8G8B8A8, 8, 0},
        {"rgb16.png", kSource + " -depth 16 PNG48:", corona::PF_R16G16B16, 16, 0},
        {"rgba16.png", kSourceAlpha + " -depth 16 PNG64:", corona::PF_R16G16B16A16, 16, 0},
        {"gray8.png", kSource + " -colorspace gray -depth 8 -define png:color-type=0 PNG:", corona::PF_I8, 8, 0},
        {"grayalpha.png", kSourceAlpha + " -colorspace gray -depth 8 -define png:color-type=4 PNG:",
         corona::PF_R8G8B8A8, 8, 0},
        {"pal.png", kSource + " -colors 16 -transparent-color black -fill none -draw 'color 3,3 floodfill' "
                              "-define png:color-type=3 PNG8:",
         corona::PF_R8G8B8A8, 8, 0},
        {"pcx8.pcx", kSource + " -colors 200 -type palette PCX:", corona::PF_I8, 8, 0},
        {"pcx24.pcx", kSource + " -type truecolor PCX:", corona::PF_R8G8B8, 8, 0},
        {"bmp24.bmp", kSource + " -type truecolor BMP3:", corona::PF_B8G8R8, 8, 0},
        {"bmp8.bmp", kSource + " -colors 60 -type palette BMP3:", corona::PF_I8, 8, 0},
        {"bmp4.bmp", kSource + " -colors 12 -type palette BMP3:", corona::PF_I8, 8, 0},
        {"bmp1.bmp", kSource + " -monochrome BMP3:", corona::PF_I8, 8, 0},
        {"bmp8rle.bmp", kSource + " -colors 60 -type palette -compress RLE BMP3:", corona::PF_I8, 8, 0},
        {"bmp4rle.bmp", kSource + " -colors 12 -type palette -compress RLE BMP3:", corona::PF_I8, 8, 0},
        // 5- and 6-bit channels are widened by shifting, ImageMagick scales.
        {"bmp16.bmp", kSource + " -define bmp:subtype=RGB555 BMP:", corona::PF_R8G8B8, 8, 7.0f / 255},
        {"bmp565.bmp", kSource + " -define bmp:subtype=RGB565 BMP:", corona::PF_R8G8B8, 8, 7.0f / 255},
        // 32 bits with bit-field masks: colour only.
        {"bmp32.bmp", kSource + " -alpha set -channel A -fx 0.5 +channel BMP:", corona::PF_R8G8B8, 8, 0},
        {"gif.gif", kSource + " -colors 64 GIF:", corona::PF_I8, 8, 0},
        {"gifi.gif", kSource + " -colors 64 -interlace GIF GIF:", corona::PF_I8, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = make(c.name, c.args);
        corona::Image* image = open(p);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getFormat(), c.format);
        EXPECT_EQ(image->getWidth(), 37);
        EXPECT_EQ(image->getHeight(), 23);
        FloatImage ours;
        ASSERT_TRUE(imagecodec::coronaToFloat(image, ours));
        image->destroy();
        std::vector<float> ref = magickRGBA(p, c.depth);
        if (c.format == corona::PF_R8G8B8 || c.format == corona::PF_B8G8R8)
            for (size_t i = 3; i < ref.size(); i += 4)
                ref[i] = 1.0f;
        EXPECT_LE(maxDiff(ours.rgba, ref), c.tolerance + 1e-6f);
    }
}

// TGA files from netpbm (ImageMagick 6 stores bottom-left TGA rows top row
// first); the reference is netpbm's own decoding.  The top-left and mirrored
// variants are the same file with its rows or columns reordered and the
// descriptor bits set to match.
TEST(CoronaRead, TgaOriginsMatchNetpbm)
{
    const std::string pam = path("tga_src.pam");
    ASSERT_TRUE(run("convert " + kSourceAlpha + " -depth 8 '" + pam + "'"));
    const std::string t24 = path("tga24.tga"), t32 = path("tga32.tga");
    ASSERT_TRUE(run("sh -c \"pamtopnm '" + pam + "' | ppmtotga -rgb -norle > '" + t24 + "'\""));
    ASSERT_TRUE(run("sh -c \"pamtotga -rgb -norle '" + pam + "' > '" + t32 + "'\""));
    const std::string ref24 = path("tga24.ppm"), ref32 = path("tga32.ppm"), refA = path("tga32a.pgm");
    ASSERT_TRUE(run("sh -c \"tgatoppm '" + t24 + "' > '" + ref24 + "'\""));
    ASSERT_TRUE(run("sh -c \"tgatoppm -alphaout='" + refA + "' '" + t32 + "' > '" + ref32 + "'\""));
    const std::vector<float> rgb24 = magickRGBA(ref24), rgb32 = magickRGBA(ref32), alpha = magickRGBA(refA);
    for (const bool withAlpha : {false, true}) {
        const std::vector<uint8_t> file = readBytes(withAlpha ? t32 : t24);
        ASSERT_GT(file.size(), 18u);
        ASSERT_EQ(file[2], 2);
        ASSERT_EQ(file[16], withAlpha ? 32 : 24);
        const size_t bpp = withAlpha ? 4 : 3, w = 37, h = 23;
        const size_t start = 18 + file[0];
        ASSERT_EQ(file.size(), start + w * h * bpp);   // no colour map, no footer
        std::vector<float> expect = withAlpha ? rgb32 : rgb24;
        for (size_t i = 0; i < w * h; ++i)
            expect[i * 4 + 3] = withAlpha ? alpha[i * 4] : 1.0f;
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(std::to_string(withAlpha) + " variant " + std::to_string(variant));
            const bool topDown = variant & 1, mirrored = variant & 2;
            std::vector<uint8_t> v = file;
            v[17] = uint8_t((file[17] & 0x0F) | (topDown ? 0x20 : 0) | (mirrored ? 0x10 : 0));
            for (size_t y = 0; y < h; ++y)
                for (size_t x = 0; x < w; ++x) {
                    const size_t sy = topDown ? h - 1 - y : y, sx = mirrored ? w - 1 - x : x;
                    std::memcpy(&v[start + (y * w + x) * bpp], &file[start + (sy * w + sx) * bpp], bpp);
                }
            const std::string p = path("tga_v.tga");
            ASSERT_TRUE(writeBytes(p, v));
            corona::Image* image = open(p);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->getFormat(), withAlpha ? corona::PF_B8G8R8A8 : corona::PF_B8G8R8);
            FloatImage ours;
            ASSERT_TRUE(imagecodec::coronaToFloat(image, ours));
            image->destroy();
            EXPECT_LE(maxDiff(ours.rgba, expect), 1e-6f);
        }
    }
}

TEST(CoronaRead, TransparentPalettePng)
{
    // A palette PNG with a tRNS chunk: alpha 0 exactly where the file says.
    const std::string p = make("trns.png", "-size 9x5 xc:none -fill red -draw 'rectangle 0,0 8,2' -fill blue "
                                           "-draw 'point 2,1' PNG8:");
    ASSERT_TRUE(run("sh -c \"grep -c tRNS '" + p + "'\""));
    corona::Image* image = open(p);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getFormat(), corona::PF_R8G8B8A8);
    const uint8_t* px = static_cast<const uint8_t*>(image->getPixels());
    EXPECT_EQ(px[(3 * 9 + 4) * 4 + 3], 0);
    EXPECT_EQ(px[(1 * 9 + 2) * 4 + 2], 255);
    EXPECT_EQ(px[(1 * 9 + 2) * 4 + 3], 255);
    image->destroy();
}

TEST(CoronaRead, Gray16PngIsRefused)
{
    EXPECT_EQ(open(make("gray16.png", kSource + " -colorspace gray -depth 16 -define png:color-type=0 PNG:")),
              nullptr);
}

// A binary PGM or PPM of 8-bit samples (netpbm's output) as float RGBA.
static std::vector<float> readPnm(const std::string& file)
{
    std::vector<float> out;
    const std::vector<uint8_t> b = readBytes(file);
    if (b.size() < 2 || b[0] != 'P' || (b[1] != '5' && b[1] != '6')) return out;
    const int channels = b[1] == '6' ? 3 : 1;
    size_t at = 2;
    long fields[3] = {0, 0, 0};
    for (long& f : fields) {
        while (at < b.size() && (b[at] == ' ' || b[at] == '\n' || b[at] == '\r' || b[at] == '\t')) ++at;
        while (at < b.size() && b[at] >= '0' && b[at] <= '9') f = f * 10 + (b[at++] - '0');
    }
    ++at;
    if (fields[2] != 255 || b.size() != at + size_t(fields[0] * fields[1] * channels)) return out;
    for (long i = 0; i < fields[0] * fields[1]; ++i) {
        for (int k = 0; k < 3; ++k) out.push_back(float(b[at + size_t(i * channels + (channels == 3 ? k : 0))]) / 255.0f);
        out.push_back(1.0f);
    }
    return out;
}

// Every TGA type ImageMagick writes (colour-mapped, true colour with and
// without alpha, grey; plain and run-length encoded) with its origin at the
// top left and at the bottom left, and the right-hand origins for one type,
// loads as the format defines it: as ImageMagick decodes it once told to
// honour the origin (`-auto-orient`: it keeps a TGA's rows in file order
// and records the origin as the orientation) and, for the left-hand origins
// (it takes no account of bit 4), as netpbm's tgatoppm does.
TEST(CoronaRead, TgaTypesAndOriginsMatchNetpbmAndImageMagick)
{
    const struct {
        const char* name;
        std::string args;
        int type;       // the header's image type, uncompressed
        int32_t format;
    } kinds[] = {
        {"rgb", kSource + " -type truecolor", 2, corona::PF_B8G8R8},
        {"rgba", kSourceAlpha + " -type truecoloralpha", 2, corona::PF_B8G8R8A8},
        {"grey", kSource + " -type grayscale", 3, corona::PF_I8},
        {"mapped", kSource + " -colors 50 -type palette", 1, corona::PF_I8},
    };
    const struct {
        const char* orient;
        int bits;   // descriptor bits 5 (top down) and 4 (right to left)
    } origins[] = {{"topleft", 0x20}, {"bottomleft", 0x00}, {"topright", 0x30}, {"bottomright", 0x10}};
    for (const auto& k : kinds)
        for (const bool rle : {false, true})
            for (const auto& o : origins) {
                const bool left = (o.bits & 0x10) == 0;
                if (!left && k.format != corona::PF_B8G8R8A8) continue;
                const std::string name = std::string(k.name) + (rle ? "_rle_" : "_") + o.orient + ".tga";
                SCOPED_TRACE(name);
                const std::string p = make(name, k.args + (rle ? " -compress RLE" : " -compress none") +
                                                     " -orient " + o.orient + " TGA:");
                const std::vector<uint8_t> bytes = readBytes(p);
                ASSERT_GT(bytes.size(), 18u);
                ASSERT_EQ(bytes[2], k.type + (rle ? 8 : 0));
                ASSERT_EQ(bytes[17] & 0x30, o.bits);
                corona::Image* image = open(p);
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->getFormat(), k.format);
                FloatImage ours;
                ASSERT_TRUE(imagecodec::coronaToFloat(image, ours));
                image->destroy();
                EXPECT_EQ(maxDiff(ours.rgba, magickRGBA(p, 8, "-auto-orient")), 0.0f);
                if (!left) continue;
                const std::string ppm = p + ".ppm", pgm = p + ".alpha.pgm";
                ASSERT_TRUE(run("sh -c \"tgatoppm -alphaout='" + pgm + "' '" + p + "' > '" + ppm + "'\""));
                std::vector<float> netpbm = readPnm(ppm);
                const std::vector<float> alpha = readPnm(pgm);
                ASSERT_EQ(alpha.size(), netpbm.size());
                for (size_t i = 3; i < netpbm.size(); i += 4)
                    netpbm[i] = k.format == corona::PF_B8G8R8A8 ? alpha[i - 3] : 1.0f;
                EXPECT_EQ(maxDiff(ours.rgba, netpbm), 0.0f);
            }
}

// Run-length files cut short or with a run past the picture's end: a clean
// refusal, or the pixels up to the end.
TEST(CoronaRead, DamagedRunLengthTgaFailsCleanly)
{
    const std::string p = make("damaged_rle.tga", kSource + " -type truecolor -compress RLE TGA:");
    std::vector<uint8_t> bytes = readBytes(p);
    ASSERT_GT(bytes.size(), 100u);
    for (const size_t keep : {size_t(18), size_t(19), bytes.size() / 2, bytes.size() - 30}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(keep));
        const std::string q = path("cut.tga");
        ASSERT_TRUE(writeBytes(q, cut));
        EXPECT_EQ(open(q), nullptr) << keep;
    }
    for (const std::string& q : damagedCopies(p, 18))
        if (corona::Image* image = open(q))
            image->destroy();
}

TEST(CoronaRead, JpegMatchesDjpeg)
{
    const std::string ppm = path("src.ppm");
    ASSERT_TRUE(run("convert " + kSource + " -depth 8 '" + ppm + "'"));
    const std::string pgm = path("src.pgm");
    ASSERT_TRUE(run("convert " + kSource + " -colorspace gray -depth 8 '" + pgm + "'"));
    const struct {
        const char* name;
        std::string cmd;
    } cases[] = {
        {"base.jpg", "cjpeg -quality 80 -baseline '" + ppm + "'"},
        {"prog.jpg", "cjpeg -quality 80 -progressive '" + ppm + "'"},
        {"gray.jpg", "cjpeg -quality 80 -grayscale '" + ppm + "'"},
        {"gray1.jpg", "cjpeg -quality 80 '" + pgm + "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        ASSERT_TRUE(run(c.cmd + " > '" + p + "'"));
        const std::string ref = p + ".pnm";
        ASSERT_TRUE(run("djpeg -pnm '" + p + "' > '" + ref + "'"));
        std::vector<float> expect = magickRGBA(ref, 8);
        corona::Image* image = open(p);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getFormat(), corona::PF_R8G8B8);
        FloatImage ours;
        ASSERT_TRUE(imagecodec::coronaToFloat(image, ours));
        image->destroy();
        // The same library decodes both: equal up to one step.
        EXPECT_LE(maxDiff(ours.rgba, expect), 1.0f / 255 + 1e-6f);
    }
}

TEST(CoronaRead, GifTransparencyAndPlacement)
{
    // Transparent index set by ImageMagick; pixels match its decoding.
    const std::string t = make("transp.gif", "-size 8x6 xc:none -fill red -draw 'rectangle 0,0 7,3' -fill blue "
                                             "-draw 'rectangle 0,0 2,2' GIF:");
    ASSERT_TRUE(run("sh -c \"giftext '" + t + "' | grep -q 'Transparency on: yes'\""));
    corona::Image* image = open(t);
    ASSERT_NE(image, nullptr);
    FloatImage ours;
    ASSERT_TRUE(imagecodec::coronaToFloat(image, ours));
    image->destroy();
    const std::vector<float> ref = magickRGBA(t);
    ASSERT_EQ(ours.rgba.size(), ref.size());
    for (size_t i = 0; i < ref.size(); i += 4) {
        EXPECT_EQ(ours.rgba[i + 3], ref[i + 3]) << i / 4;
        if (ref[i + 3] > 0) {
            EXPECT_EQ(std::memcmp(&ours.rgba[i], &ref[i], 12), 0) << i / 4;
        }
    }
    EXPECT_EQ(ours.rgba[(4 * 8 + 5) * 4 + 3], 0.0f);

    // A first frame smaller than the screen lands at its offset; the rest of
    // the screen is the background index, and nothing is read past the frame.
    const std::string small = make("small.gif", "-size 3x2 xc:lime -fill red -draw 'line 0,1 2,1' "
                                                "-page 10x7+4+3 GIF:");
    ASSERT_TRUE(run("sh -c \"giftext '" + small + "' | grep -q 'Image Size - Left = 4, Top = 3, Width = 3, Height = 2'\""));
    image = open(small);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 10);
    EXPECT_EQ(image->getHeight(), 7);
    FloatImage s;
    ASSERT_TRUE(imagecodec::coronaToFloat(image, s));
    image->destroy();
    auto at = [&](int x, int y, int c) { return s.rgba[size_t(y * 10 + x) * 4 + c]; };
    for (int x = 4; x < 7; ++x) {
        EXPECT_EQ(at(x, 3, 0), 0.0f);   // lime row
        EXPECT_EQ(at(x, 3, 1), 1.0f);
        EXPECT_EQ(at(x, 4, 0), 1.0f);   // red row
        EXPECT_EQ(at(x, 4, 1), 0.0f);
    }
    for (const auto& xy : {std::make_pair(3, 4), std::make_pair(7, 4), std::make_pair(5, 5), std::make_pair(9, 6)})
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(at(xy.first, xy.second, c), at(0, 0, c)) << xy.first << "," << xy.second;
}

TEST(CoronaRead, GifWithoutGlobalColourMapIsRefused)
{
    const std::string src = make("local.gif", "-size 5x4 xc:red GIF:");
    const std::string p = path("nogcm.gif");
    // giftool -p: rebuild the file with the global colour map moved into the image.
    std::vector<uint8_t> b = readBytes(src);
    ASSERT_GT(b.size(), 13u);
    ASSERT_TRUE(b[10] & 0x80);
    const size_t gcm = size_t(3) << ((b[10] & 7) + 1);
    std::vector<uint8_t> out(b.begin(), b.begin() + 13);
    out[10] &= 0x7F;
    size_t i = 13 + gcm;
    // Copy extensions, then give the image descriptor a local map.
    while (i < b.size() && b[i] == 0x21) {
        size_t j = i + 2;
        while (j < b.size() && b[j] != 0)
            j += b[j] + 1;
        out.insert(out.end(), b.begin() + long(i), b.begin() + long(j + 1));
        i = j + 1;
    }
    ASSERT_LT(i + 10, b.size());
    std::vector<uint8_t> desc(b.begin() + long(i), b.begin() + long(i + 10));
    desc[9] = uint8_t(0x80 | (b[10] & 7));
    out.insert(out.end(), desc.begin(), desc.end());
    out.insert(out.end(), b.begin() + 13, b.begin() + long(13 + gcm));
    out.insert(out.end(), b.begin() + long(i + 10), b.end());
    ASSERT_TRUE(writeBytes(p, out));
    ASSERT_TRUE(run("convert '" + p + "' null:"));   // a valid file all the same
    EXPECT_EQ(open(p), nullptr);
}

TEST(CoronaRead, BmpRunLengthEscapes)
{
    // Hand-coded RLE8 image 4 × 3 (rows bottom-up): a short row ended by an
    // end-of-line escape, a full row followed by one, a delta, an over-long
    // run and a delta that leaves the image.  Nothing may land outside.
    std::vector<uint8_t> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t info[40] = {40, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0};
    f.insert(f.end(), info, info + 40);
    for (int i = 0; i < 256; ++i) {
        const uint8_t e[4] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        f.insert(f.end(), e, e + 4);
    }
    const uint32_t off = uint32_t(f.size());
    f[10] = uint8_t(off), f[11] = uint8_t(off >> 8);
    const uint8_t data[] = {
        2, 7, 0, 0,          // bottom row: 7 7 then end of line
        4, 9, 0, 0,          // middle row full: 9 9 9 9, end of line moves on once
        0, 2, 1, 0,          // delta: x + 1
        200, 5,              // run far past the row and image end: clipped
        0, 2, 0, 9,          // delta off the image: ends it
        1, 1,                // never stored
    };
    f.insert(f.end(), data, data + sizeof data);
    const std::string p = path("rle8.bmp");
    ASSERT_TRUE(writeBytes(p, f));
    corona::Image* image = open(p);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getFormat(), corona::PF_I8);
    const uint8_t* px = static_cast<const uint8_t*>(image->getPixels());
    const uint8_t expect[12] = {0, 5, 5, 5,    // top row (file row 2): after the delta
                                9, 9, 9, 9,    // middle
                                7, 7, 0, 0};   // bottom
    EXPECT_EQ(std::memcmp(px, expect, 12), 0);
    image->destroy();

    // Every pixel written by ImageMagick's own RLE coder matches its reading.
    const std::string m = make("rle8m.bmp", "-size 40x9 xc:white -fill red -draw 'rectangle 3,2 30,5' -type "
                                            "palette -compress RLE BMP3:");
    image = open(m);
    ASSERT_NE(image, nullptr);
    FloatImage ours;
    ASSERT_TRUE(imagecodec::coronaToFloat(image, ours));
    image->destroy();
    EXPECT_LE(maxDiff(ours.rgba, magickRGBA(m)), 1e-6f);
}

TEST(CoronaRead, PcxBytesPerLineShorterThanWidthIsRefused)
{
    const std::string p = make("short.pcx", kSource + " -type truecolor PCX:");
    std::vector<uint8_t> b = readBytes(p);
    ASSERT_GT(b.size(), 128u);
    b[66] = 10, b[67] = 0;   // 10 bytes per plane row for a 37-pixel width
    const std::string q = path("short2.pcx");
    ASSERT_TRUE(writeBytes(q, b));
    EXPECT_EQ(open(q), nullptr);
}

TEST(CoronaWrite, PngAndTgaReadBackThroughImageMagick)
{
    const int32_t w = 13, h = 7;
    std::vector<float> px(size_t(w) * h * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float* p = &px[size_t(y * w + x) * 4];
            p[0] = float(x) / (w - 1);
            p[1] = float(y) / (h - 1);
            p[2] = (x + y) % 3 == 0 ? -0.2f : 1.5f;   // clamped to 0 and the maximum
            p[3] = float(x * y) / float((w - 1) * (h - 1));
        }
    const struct {
        const char* name;
        uint32_t flags;
        int32_t code;
        int depth;
        bool alpha;
        const char* identify;
    } cases[] = {
        {"out8.png", 8, 2, 8, false, "PNG 13x7 13x7+0+0 8-bit sRGB"},
        {"out8a.png", 9, 2, 8, true, "PNG 13x7 13x7+0+0 8-bit sRGB"},
        {"out16.png", 10, 2, 16, false, "PNG 13x7 13x7+0+0 16-bit sRGB"},
        {"out16a.png", 11, 2, 16, true, "PNG 13x7 13x7+0+0 16-bit sRGB"},
        {"out.tga", 8, 5, 8, false, "TGA 13x7 13x7+0+0 8-bit sRGB"},
        {"outa.tga", 9, 5, 8, true, "TGA 13x7 13x7+0+0 8-bit sRGB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(c.name);
        ASSERT_TRUE(imagecodec::saveWithCorona(p.c_str(), w, h, px.data(), c.flags, c.code));
        EXPECT_TRUE(run("sh -c \"identify '" + p + "' | grep -q '" + c.identify + "'\""));
        const std::vector<float> ref = magickRGBA(p, c.depth);
        ASSERT_EQ(ref.size(), px.size());
        const float step = c.depth == 16 ? 1.0f / 65535 : 1.0f / 255;
        for (size_t i = 0; i < px.size(); ++i) {
            if (i % 4 == 3 && !c.alpha) {
                EXPECT_EQ(ref[i], 1.0f);
                continue;
            }
            const float v = px[i] < 0 ? 0 : px[i] > 1 ? 1 : px[i];
            ASSERT_LE(ref[i], v + 1e-6f) << i;      // truncated, never rounded up
            ASSERT_GT(ref[i], v - step - 1e-6f) << i;
        }
    }
    EXPECT_FALSE(imagecodec::saveWithCorona(path("x.bmp").c_str(), w, h, px.data(), 8, 0));
}

TEST(CoronaWrite, TgaRoundTripAndSaveByExtension)
{
    corona::Image* image = corona::createImage(3, 2, corona::PF_R8G8B8A8);
    ASSERT_NE(image, nullptr);
    uint8_t* p = static_cast<uint8_t*>(image->getPixels());
    for (int i = 0; i < 24; ++i)
        p[i] = uint8_t(i * 10);
    const std::string t = path("rt.TGA");
    ASSERT_TRUE(corona::saveImage(t.c_str(), corona::FF_AUTODETECT, image));
    ASSERT_TRUE(corona::saveImage(path("rt.PnG").c_str(), corona::FF_AUTODETECT, image));
    EXPECT_FALSE(corona::saveImage(path("rt.bmp").c_str(), corona::FF_AUTODETECT, image));
    corona::Image* back = open(t);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFormat(), corona::PF_B8G8R8A8);
    back = corona::convertImage(back, corona::PF_R8G8B8A8);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(back->getPixels(), p, 24), 0);
    back->destroy();
    back = open(path("rt.PnG"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFormat(), corona::PF_R8G8B8A8);
    EXPECT_EQ(std::memcmp(back->getPixels(), p, 24), 0);
    back->destroy();
    image->destroy();
}

TEST(CoronaRead, DamagedFilesFailCleanly)
{
    const char* names[] = {"rgb8.png", "rgba16.png", "pal.png", "pcx8.pcx", "pcx24.pcx", "tga32.tga",
                           "bmp8.bmp", "bmp4rle.bmp", "bmp8rle.bmp", "bmp565.bmp", "gifi.gif", "base.jpg",
                           "prog.jpg"};
    for (const char* n : names) {
        const std::string p = path(n);
        if (readBytes(p).empty())
            continue;   // made by an earlier test of this file
        for (const std::string& d : damagedCopies(p, 10)) {
            SCOPED_TRACE(d);
            corona::Image* image = open(d);
            if (image) {
                FloatImage f;
                EXPECT_TRUE(imagecodec::coronaToFloat(image, f));
                image->destroy();
            }
        }
    }
}

// The writer's conversion exactly: clamped, scaled and truncated; NaN and
// negatives 0; 16-bit values high byte first.
TEST(CoronaWrite, ChannelValuesAreClampedScaledAndTruncated)
{
    const float values[4] = {0.5f, 1.5f, -1.0f, std::nanf("")};
    std::vector<float> px;
    for (float v : values) px.insert(px.end(), {v, v, v, 1.0f});
    const struct {
        uint32_t flags;
        int32_t format;
        uint32_t expected[4];
    } cases[] = {
        {8, corona::PF_R8G8B8, {127, 255, 0, 0}},
        {10, corona::PF_R16G16B16, {32767, 65535, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const std::string p = path("values" + std::to_string(c.flags) + ".png");
        ASSERT_TRUE(imagecodec::saveWithCorona(p.c_str(), 4, 1, px.data(), c.flags, 2));
        corona::Image* back = open(p);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->getFormat(), c.format);
        const uint8_t* b = static_cast<const uint8_t*>(back->getPixels());
        for (int i = 0; i < 4; ++i) {
            const uint32_t red = c.flags & 2 ? (uint32_t(b[i * 6]) << 8) | b[i * 6 + 1] : b[i * 3];
            EXPECT_EQ(red, c.expected[i]) << i;
        }
        back->destroy();
    }
}

// 16-bit channels are read high byte first; 8-bit RGB gets alpha 1; a
// palette image is expanded to its colours.
TEST(CoronaRead, SixteenBitEightBitAndPaletteValues)
{
    FloatImage image;
    const std::string wide = make("wide.png", "-size 2x1 -depth 16 xc:'#123456789abc' PNG48:");
    ASSERT_TRUE(imagecodec::loadWithCorona(wide.c_str(), image));
    EXPECT_EQ(image.rgba[0], float(0x1234) / 65535.0f);
    EXPECT_EQ(image.rgba[1], float(0x5678) / 65535.0f);
    EXPECT_EQ(image.rgba[2], float(0x9abc) / 65535.0f);
    EXPECT_EQ(image.rgba[3], 1.0f);

    const std::string narrow = make("narrow.png", "-size 3x2 xc:'#204060' PNG24:");
    ASSERT_TRUE(imagecodec::loadWithCorona(narrow.c_str(), image));
    ASSERT_EQ(image.rgba.size(), 24u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(image.rgba[i * 4 + 0], float(0x20) / 255.0f);
        EXPECT_EQ(image.rgba[i * 4 + 3], 1.0f);
    }

    const std::string palette = make("palette.png", "-size 4x1 xc:'#c08040' -fill '#0000ff' -draw 'point 3,0' PNG8:");
    ASSERT_TRUE(imagecodec::loadWithCorona(palette.c_str(), image));
    EXPECT_EQ(image.rgba[0], float(0xc0) / 255.0f);
    EXPECT_EQ(image.rgba[1], float(0x80) / 255.0f);
    EXPECT_EQ(image.rgba[12 + 2], 1.0f);
    EXPECT_EQ(image.rgba[12 + 0], 0.0f);
}
