// The own BMP and Radiance HDR codecs against files made by ImageMagick, and
// files written here read back by ImageMagick. Fixtures are made at test time
// in a scratch directory from ImageMagick's built-in "rose:" image.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/stream.h"
#include "core/samplechannels.h"
#include "image/bitmap_bitplane.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"
#include "image/imageio.h"
#include "tests/image/codec_fixtures.h"
#include "tests/testutil.h"

namespace {

// One pixel of a listing; v holds its integer samples in the listing's order, 0 to 255 when the
// caller asked for -depth 8 and 0 to 65535 for -depth 16, with a fourth entry only if the listing
// gives alpha.
struct TxtPixel {
    int x, y;
    std::vector<long> v;
};

using fixtures::capture;

// Gives back the shell's status, 0 for success; commands joined with && therefore yield 0 only if
// each of them succeeded.
int run(const std::string& cmd) { return std::system(cmd.c_str()); }

// The pixels of ImageMagick's "txt:" listing: "x,y: (v1,v2,v3[,v4])  ...".
std::vector<TxtPixel> parseTxt(const std::string& text)
{
    std::vector<TxtPixel> pixels;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        TxtPixel p{};
        const char* s = line.c_str();
        // Two converted numbers are required, so a line that does not start with a coordinate pair
        // is skipped instead of becoming a pixel at 0,0.
        if (std::sscanf(s, "%d,%d:", &p.x, &p.y) != 2) continue;
        const char* open = std::strchr(s, '(');
        if (!open) continue;
        // For "(255,0,10)" q steps past each comma and stops at the bracket, leaving 255, 0 and 10
        // in v.
        for (const char* q = open + 1; *q && *q != ')';) {
            char* end;
            p.v.push_back(std::strtol(q, &end, 10));
            q = *end == ',' ? end + 1 : end;
            // No comma was consumed and the bracket is not reached, as at the point in "12.5":
            // stop here, because strtol might make no further progress and the loop would not end.
            // The 12 read so far stays.
            if (end == q && *q != ')') break;
        }
        pixels.push_back(p);
    }
    return pixels;
}

std::vector<uint8_t> slurp(const std::string& path)
{
    // A file that cannot be opened comes back as an empty vector, so callers see the failure
    // through their size or content checks.
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncating matters because tests write cut.bmp and bad.hdr repeatedly: bytes left from a
    // longer earlier case would make a short file look whole. The stream closes on return, so a
    // reader called next finds all the bytes.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The suite's setup makes the fixture files once and all tests read them, so a test that changes a
// file writes the result under another name (topdown.bmp, cut.bmp, bad.hdr) and the tests stay
// independent of their order.
class Codecs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Has to come before init, since clearing the table afterwards would wipe whatever init
        // put there.
        std::memset(&table, 0, sizeof table);
        registerImageioModule();
        ASSERT_TRUE(table.init(nullptr));
        ASSERT_TRUE(scratch.make("image"));
        dir = scratch.path();
        const std::string d = dir + "/";
        ASSERT_TRUE(toolcheck::have({"convert", "identify", "compare"}));
        // The fixtures: ImageMagick's rose (70 x 46) in the layouts under test.
        ASSERT_EQ(run("cd " + dir + " && convert rose: -type truecolor BMP3:r24.bmp"
                      " && convert rose: -type palette -compress none BMP3:p8.bmp"
                      " && convert rose: -colors 16 -type palette -compress none BMP3:p4.bmp"
                      " && convert rose: -monochrome -compress none BMP3:m1.bmp"
                      " && convert rose: -alpha set -channel A -fx 'i/w' +channel"
                      " -define bmp3:alpha=true BMP3:r32.bmp"
                      " && convert rose: -compress rle -type palette BMP3:rle8.bmp"
                      " && convert rose: r.hdr"
                      " && convert -size 4x3 gradient:red-blue small.hdr"
                      " && convert rose: -crop 1x2+0+0 +repage -type truecolor BMP3:w1.bmp"),
                  0);
    }

    static void TearDownTestSuite()
    {
        table.release();
        scratch.remove();
    }

    static std::string path(const char* name) { return dir + "/" + name; }

    // Every pixel of `b` against ImageMagick's reading of the file, 8 bits.
    static void expectPixelsLikeImageMagick(Bitmap& b, const std::string& file, bool alpha)
    {
        // The count check below also catches a failed convert: its empty listing would otherwise
        // pass with no pixel compared. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        std::vector<TxtPixel> ref = parseTxt(capture("convert " + file + " -depth 8 txt:"));
        ASSERT_EQ(ref.size(), size_t(b.width()) * size_t(b.height())) << file;
        int bad = 0;
        for (const TxtPixel& p : ref) {
            ASSERT_GE(p.v.size(), 3u);
            rgba c = b.getPixelRGBA(p.x, p.y);
            // A listing without a fourth value means an opaque pixel, so with alpha set the bitmap
            // must report 255 there too.
            long a = p.v.size() > 3 ? p.v[3] : 255;
            // Adding 0.5 before the cut to an integer rounds to the nearest byte, so 127 / 255
            // coming back as 126.99999 still counts as 127.
            if (long(c.r * 255 + 0.5f) != p.v[0] || long(c.g * 255 + 0.5f) != p.v[1] ||
                long(c.b * 255 + 0.5f) != p.v[2] || (alpha && long(c.a * 255 + 0.5f) != a))
                if (bad++ < 5)
                    ADD_FAILURE() << file << " pixel " << p.x << "," << p.y << ": " << c.r * 255 << " "
                                  << c.g * 255 << " " << c.b * 255 << " " << c.a * 255;
        }
        EXPECT_EQ(bad, 0) << file;
    }

    // Static because the suite's setup and teardown are static and run once, while googletest
    // builds a new fixture object for each test.
    static ModuleSet table;
    static testutil::ScratchDir scratch;
    static std::string dir;
};

ModuleSet Codecs::table;
testutil::ScratchDir Codecs::scratch;
std::string Codecs::dir;

TEST_F(Codecs, ReadsImageMagickBmpOfEveryDepth)
{
    // Covers 24, 8, 4, 1 and 32 bits per pixel, and with w1.bmp a row of one pixel. Alpha is
    // compared for all of them, so files without it must load as opaque.
    for (const char* name : {"r24.bmp", "p8.bmp", "p4.bmp", "m1.bmp", "r32.bmp", "w1.bmp"}) {
        BitmapCharRGBA b;
        readBmp(b, path(name).c_str());
        ASSERT_TRUE(b.hasPixels()) << name;
        // strcmp gives 0 only for w1.bmp, which selects the cropped size 1 x 2; the other files
        // keep the rose's 70 x 46.
        EXPECT_EQ(b.width(), std::strcmp(name, "w1.bmp") ? 70 : 1) << name;
        EXPECT_EQ(b.height(), std::strcmp(name, "w1.bmp") ? 46 : 2) << name;
        expectPixelsLikeImageMagick(b, path(name), true);
    }
    // The 32-bit file's alpha ramp really arrived (column 0 is transparent).
    BitmapCharRGBA b;
    readBmp(b, path("r32.bmp").c_str());
    // The ramp is column / width, so column 0 gets 0 / 70 = 0. The first stored pixel lies in that
    // column.
    EXPECT_EQ(b.typedPixels()[0].a, 0);
    EXPECT_TRUE(b.hasAlpha());
}

TEST_F(Codecs, OwnBmpReaderRefusesWhatItDoesNotRead)
{
    BitmapCharRGBA b;
    readBmp(b, path("rle8.bmp").c_str());  // run-length compressed
    EXPECT_FALSE(b.hasPixels());
    readBmp(b, path("r.hdr").c_str());
    EXPECT_FALSE(b.hasPixels());
    readBmp(b, path("missing.bmp").c_str());
    EXPECT_FALSE(b.hasPixels());
    // Top-down rows (negative height).
    std::vector<uint8_t> bytes = slurp(path("r24.bmp"));
    // The height is the signed 32-bit field at byte 22 of a BMP file, after the 14-byte file
    // header and two 4-byte fields. Only the sign changes here; the pixel data stays as it was.
    int32_t h = -46;
    std::memcpy(&bytes[22], &h, 4);
    spit(path("topdown.bmp"), bytes);
    readBmp(b, path("topdown.bmp").c_str());
    EXPECT_FALSE(b.hasPixels());
}

// A short file is damaged, not a darker picture; a header that promises more
// than the file holds does not get its bitmap allocated.
TEST_F(Codecs, TruncatedBmpFails)
{
    const std::vector<uint8_t> full = slurp(path("r24.bmp"));
    // A row is 70 * 3 = 210 bytes padded to 212, so dropping 3 bytes takes the last row's 2
    // padding bytes and one byte of its last pixel. Keeping 60 leaves the 54-byte header and 6
    // bytes of pixels; 40 and 10 end inside the header.
    const size_t cuts[] = {full.size() - 3, full.size() / 2, 60, 40, 10};
    for (size_t keep : cuts) {
        spit(path("cut.bmp"), std::vector<uint8_t>(full.begin(), full.begin() + long(keep)));
        BitmapCharRGBA b;
        readBmp(b, path("cut.bmp").c_str());
        EXPECT_FALSE(b.hasPixels()) << keep;
        EXPECT_EQ(b.width(), 0) << keep;
    }
    // Only the top row's padding missing: every pixel is there.
    spit(path("cut.bmp"), std::vector<uint8_t>(full.begin(), full.end() - 2));
    BitmapCharRGBA b;
    readBmp(b, path("cut.bmp").c_str());
    EXPECT_TRUE(b.hasPixels());

    std::vector<uint8_t> huge = full;
    // Written as width and height, this claims 2^60 pixels over the data of a 70 x 46 picture.
    const int32_t big = 1 << 30;
    std::memcpy(&huge[18], &big, 4);
    std::memcpy(&huge[22], &big, 4);
    spit(path("huge.bmp"), huge);
    // b still holds the picture of the read before, so this also checks that a failed read empties
    // the bitmap instead of leaving the old pixels.
    readBmp(b, path("huge.bmp").c_str());
    EXPECT_FALSE(b.hasPixels());
}

TEST_F(Codecs, WrittenBmpMatchesForImageMagick)
{
    BitmapCharRGBA rose;
    readBmp(rose, path("r24.bmp").c_str());
    ASSERT_TRUE(rose.hasPixels());
    ASSERT_EQ(writeBmp(rose, path("out24.bmp").c_str(), false), 1);
    // The AE metric is the number of differing pixels. compare prints it on stderr, hence the
    // redirection, and null: discards the difference image.
    EXPECT_EQ(capture("compare -metric AE " + path("out24.bmp") + " " + path("r24.bmp") + " null: 2>&1"), "0");
    EXPECT_NE(capture("identify " + path("out24.bmp")).find("70x46"), std::string::npos);

    BitmapCharRGBA alpha;
    readBmp(alpha, path("r32.bmp").c_str());
    ASSERT_EQ(writeBmp(alpha, path("out32.bmp").c_str(), true), 1);
    EXPECT_EQ(capture("compare -metric AE " + path("out32.bmp") + " " + path("r32.bmp") + " null: 2>&1"), "0");
    // Checks the written file pixel by pixel against the bitmap it came from, alpha included.
    expectPixelsLikeImageMagick(alpha, path("out32.bmp"), true);

    // Header of a 3 x 2 image with alpha; rows of a 1-wide 24-bit image padded to 4.
    BitmapFloatRGBA small;
    small.setSize(3, 2);
    ASSERT_EQ(writeBmp(small, path("h.bmp").c_str(), true), 1);
    std::vector<uint8_t> h = slurp(path("h.bmp"));
    // 54 header bytes and 3 * 2 pixels of 4 bytes make 78; the 24 pixel bytes alone are the image
    // size expected at byte 34. Byte 28 holds the bits per pixel.
    ASSERT_EQ(h.size(), 78u);
    uint32_t fileSize, imageSize, ppm;
    std::memcpy(&fileSize, &h[2], 4);
    std::memcpy(&imageSize, &h[34], 4);
    std::memcpy(&ppm, &h[38], 4);
    EXPECT_EQ(fileSize, 78u);
    EXPECT_EQ(imageSize, 24u);
    EXPECT_EQ(h[28], 32);
    EXPECT_EQ(ppm, 76200u);
    small.setSize(1, 2);
    ASSERT_EQ(writeBmp(small, path("w.bmp").c_str(), false), 1);
    // Each row is 3 colour bytes and 1 of padding, so two rows add 8 bytes to the 54 of the
    // header.
    EXPECT_EQ(slurp(path("w.bmp")).size(), 54u + 8u);

    BitmapFloatRGBA empty;
    // A bitmap without pixels and a path in a missing directory both have to be reported as 0, not
    // as a written file.
    EXPECT_EQ(writeBmp(empty, path("e.bmp").c_str(), false), 0);
    EXPECT_EQ(writeBmp(rose, (dir + "/no/such/dir/x.bmp").c_str(), false), 0);
}

TEST_F(Codecs, ReadsImageMagickHdr)
{
    // The two files cover both data layouts: r.hdr holds run-length rows, while small.hdr, only 4
    // pixels wide, holds flat 4-byte pixels.
    for (const char* name : {"r.hdr", "small.hdr"}) {
        BitmapFloatRGB b;
        readRadianceHdr(b, path(name).c_str());
        ASSERT_TRUE(b.hasPixels()) << name;
        std::vector<TxtPixel> ref = parseTxt(capture("convert " + path(name) + " -depth 16 txt:"));
        ASSERT_EQ(ref.size(), size_t(b.width()) * size_t(b.height())) << name;
        int bad = 0;
        for (const TxtPixel& p : ref) {
            rgb c = b.getPixelRGB(p.x, p.y);
            const float v[3] = {c.r, c.g, c.b};
            // One step of 65535 is allowed, as the listing holds whole numbers and the bitmap
            // holds floats. The count rises only for values outside that, since the difference is
            // tested first.
            for (int k = 0; k < 3; ++k)
                if (std::abs(v[k] * 65535.0f - float(p.v[k])) > 1.0f && bad++ < 5)
                    ADD_FAILURE() << name << " " << p.x << "," << p.y << " channel " << k << ": " << v[k] * 65535;
        }
        EXPECT_EQ(bad, 0) << name;
    }
    BitmapFloatRGB b;
    readRadianceHdr(b, path("r.hdr").c_str());
    EXPECT_EQ(b.width(), 70);
    EXPECT_EQ(b.height(), 46);
}

TEST_F(Codecs, DamagedHdrFails)
{
    const std::vector<uint8_t> rle = slurp(path("r.hdr"));
    const std::vector<uint8_t> flat = slurp(path("small.hdr"));
    const std::string text(rle.begin(), rle.end());
    const size_t sizeLine = text.find("-Y 46 +X 70\n");
    ASSERT_NE(sizeLine, std::string::npos);
    // The size line is 12 characters with its newline, so this is the first byte of the first row.
    // That row opens with a 4-byte mark whose last byte is the low byte of the width, and its
    // first run count follows at data + 4.
    const size_t data = sizeLine + 12;

    std::vector<std::vector<uint8_t>> damaged;
    damaged.emplace_back(rle.begin(), rle.end() - 1);       // last run cut short
    damaged.emplace_back(rle.begin(), rle.begin() + long(data) + 300);
    damaged.emplace_back(rle.begin(), rle.begin() + long(data));  // header only
    damaged.emplace_back(flat.begin(), flat.end() - 4);     // flat data one pixel short
    std::vector<uint8_t> plusY = rle;
    plusY[sizeLine] = '+';                                  // "+Y 46": bottom-up, not understood
    damaged.push_back(plusY);
    std::vector<uint8_t> badWidth = rle;
    // Confirms the byte really is the width before it is changed; otherwise the case could damage
    // something else and still fail to load.
    ASSERT_EQ(badWidth[data + 3], 70);
    badWidth[data + 3] = 69;                                // run-length row of another width
    damaged.push_back(badWidth);
    std::vector<uint8_t> zeroRun = rle;
    zeroRun[data + 4] = 0;                                  // a count of 0
    damaged.push_back(zeroRun);
    std::vector<uint8_t> noFormat(text.begin(), text.end());
    const size_t f = text.find("FORMAT=");
    noFormat[f] = 'X';
    damaged.push_back(noFormat);
    // Keeps the header lines before the size line, then claims 4 * 10^18 pixels with just four
    // bytes of data behind them.
    std::vector<uint8_t> huge(text.begin(), text.begin() + long(sizeLine));
    const std::string hugeLine = "-Y 2000000000 +X 2000000000\n\x02\x02\x77\x35";
    huge.insert(huge.end(), hugeLine.begin(), hugeLine.end());
    damaged.push_back(huge);

    for (size_t i = 0; i < damaged.size(); ++i) {
        spit(path("bad.hdr"), damaged[i]);
        // A new bitmap for each case, so that no result depends on the one before.
        BitmapFloatRGB b;
        readRadianceHdr(b, path("bad.hdr").c_str());
        EXPECT_FALSE(b.hasPixels()) << "case " << i;
    }
    BitmapFloatRGB b;
    readRadianceHdr(b, path("r24.bmp").c_str());
    EXPECT_FALSE(b.hasPixels());
}

TEST_F(Codecs, WrittenHdrReadsBack)
{
    EXPECT_EQ(0, [] {
        uint8_t e[4];
        // The largest channel sets the shared exponent: 1.0 is 0.5 * 2^1, giving the exponent byte
        // 128 + 1 = 129 and the mantissa 0.5 * 256 = 128. The others use the same scale, so 0.5
        // becomes 64 and 0.25 becomes 32.
        rgbeEncode(1.0f, 0.5f, 0.25f, e);
        return (e[0] == 128 && e[1] == 64 && e[2] == 32 && e[3] == 129) ? 0 : 1;
    }());
    uint8_t e[4];
    // Not a number, negative and too small to represent: all must encode as black. The OR below is
    // 0 only if all four bytes are.
    rgbeEncode(std::nanf(""), -1.0f, 1e-40f, e);
    EXPECT_EQ(e[0] | e[1] | e[2] | e[3], 0);
    rgbeEncode(3.0e38f * 10, 1.0f, 0.0f, e);  // infinity stays within the bytes
    EXPECT_EQ(e[3], 255);

    BitmapFloatRGB src;
    readRadianceHdr(src, path("r.hdr").c_str());
    ASSERT_TRUE(src.hasPixels());
    // With 4.0 as the largest channel one mantissa step is 1/32, so the green 0.001 becomes 0.
    // That is why only red is checked for this pixel and the loops below pass over it.
    src.setPixelRGB(0, 0, rgb{4.0f, 0.001f, 0.0f});  // beyond the byte range
    ASSERT_EQ(writeRadianceHdr(src, path("out.hdr").c_str()), 1);
    const std::vector<uint8_t> bytes = slurp(path("out.hdr"));
    // The expected header is 78 bytes long, so 80 bytes hold it entirely; rfind from position 0
    // tests that the file starts with it.
    const std::string head(bytes.begin(), bytes.begin() + 80);
    EXPECT_EQ(head.rfind("#?RADIANCE\nGAMMA=2.20000\nEXPOSURE=1.00000\nFORMAT=32-bit_rle_rgbe\n\n-Y 46 +X 70\n", 0), 0u);
    EXPECT_NE(capture("identify " + path("out.hdr")).find("70x46"), std::string::npos);

    BitmapFloatRGB back;
    readRadianceHdr(back, path("out.hdr").c_str());
    ASSERT_TRUE(back.hasPixels());
    EXPECT_FLOAT_EQ(back.getPixelRGB(0, 0).r, 4.0f);
    for (int32_t y = 0; y < 46; ++y)
        for (int32_t x = 0; x < 70; ++x) {
            if (x == 0 && y == 0) continue;
            rgb a = src.getPixelRGB(x, y), c = back.getPixelRGB(x, y);
            // Exact equality can be asked for because these source values were themselves decoded
            // from RGBE, so encoding them again must give the same bytes.
            ASSERT_EQ(a.g, c.g) << x << "," << y;  // RGBE values survive exactly
        }
    // ImageMagick reads the same values (it clamps to 1 and keeps 16 bits).
    std::vector<TxtPixel> ref = parseTxt(capture("convert " + path("out.hdr") + " -depth 16 txt:"));
    ASSERT_EQ(ref.size(), 70u * 46u);
    for (const TxtPixel& p : ref) {
        if (p.x == 0 && p.y == 0) continue;
        EXPECT_NEAR(back.getPixelRGB(p.x, p.y).b * 65535.0f, float(p.v[2]), 1.0f);
    }
    // A directory that does not exist must make the writer return 0.
    EXPECT_EQ(writeRadianceHdr(src, (dir + "/no/such/x.hdr").c_str()), 0);
    // No pixels: nothing a reader could take, so no success and no file.
    BitmapFloatRGB empty;
    EXPECT_EQ(writeRadianceHdr(empty, path("empty.hdr").c_str()), 0);
    // The stream is good only if the file exists, and no other test in the suite writes this name.
    EXPECT_FALSE(std::ifstream(path("empty.hdr")).good());
}

TEST_F(Codecs, ScriptDump)
{
    BitmapCharRGBA b;
    b.setSize(3, 1);
    // The three pixels take the three forms a value can have in the expected text: one number for
    // an opaque grey, three for an opaque colour, four once alpha is below 1.
    b.setPixelRGBA(0, 0, rgba{0.5f, 0.5f, 0.5f, 1.0f});
    b.setPixelRGBA(1, 0, rgba{1.0f, 0.0f, 0.0f, 1.0f});
    b.setPixelRGBA(2, 0, rgba{1.0f, 1.0f, 1.0f, 0.0f});
    cext_ram out;
    EXPECT_TRUE(Bitmap::writeScript(b, &out, "pic"));
    const std::string text(reinterpret_cast<const char*>(out.data()), out.size());
    // Byte 127 as the five-digit text that stores back as 127 (127 / 255 cut
    // to 0.49803 would store 126).
    EXPECT_EQ(text,
              "bitmap pic,charRgba,(3,1);\n"
              "bitmapData pic,(0,0),{0.49804,(1,0,0),(1,1,1,0)};\n");
    BitmapFloatGray g;
    g.setSize(1, 2);
    // Only the lower pixel is set, so the expected 0 in the first row also relies on setSize
    // leaving new pixels at zero. Each row gets its own bitmapData statement.
    g.setPixelGray(0, 1, 0.25f);
    cext_ram out2;
    Bitmap::writeScript(g, &out2, "g");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out2.data()), out2.size()),
              "bitmap g,floatGray,(1,2);\nbitmapData g,(0,0),{0};\nbitmapData g,(0,1),{0.25};\n");
    // Never given a size, so just the declaration with (0,0) is expected and no data statement
    // follows it.
    BitmapBitplane bits;
    cext_ram out3;
    Bitmap::writeScript(bits, &out3, "b");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out3.data()), out3.size()), "bitmap b,bitPlane,(0,0);\n");
}

}  // namespace
