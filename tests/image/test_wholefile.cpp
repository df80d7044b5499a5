// The whole-file test of a render manager: every file the writers make is
// whole, and no shorter prefix of it is (a copy killed half-way, a full
// disk); tiled and mip-mapped EXR files (made by OpenEXR's exrmaketiled)
// too. Every prefix is tried: the files are small.
#include "codec_fixtures.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

#include "image/bitmap_templates.h"
#include "image/codec_adapters.h"
#include "image/imagecodecs.h"
#include "image/wholefile.h"

using namespace fixtures;

namespace {

#ifndef ZORV_NO_OPENEXR
::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment({"exrmaketiled"}));
#else
::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment({}));
#endif

// The test on a file by name.
bool whole(const std::string& file, std::string& why)
{
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open";
        return false;
    }
    const bool w = imagefile::isWhole(fd, why);
    close(fd);
    return w;
}

}  // namespace

TEST(WholeFile, EveryShorterPrefixOfEachFormatIsCut)
{
    // A picture of varied values (no long runs, some above 1 for HDR/EXR).
    BitmapFloatRGBA b;
    ASSERT_TRUE(b.ensureSize(13, 9));
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 13; ++x)
            b.setPixelRGBA(x, y, rgba{float(x) / 12.0f, 0.5f + 0.5f * std::sin(float(x * y)), 1.5f * float(y) / 8.0f, 1.0f});
    const std::string png = path("w.png"), tga = path("w.tga"), jpg = path("w.jpg"), tif = path("w.tif"),
                      bmp = path("w.bmp"), hdr = path("w.hdr"), exr = path("w.exr"), tiled = path("tiled.exr"),
                      mip = path("mip.exr");
    ASSERT_EQ(imageadapter::saveWithCorona(png.c_str(), b, 8, 2), 1);
    ASSERT_EQ(imageadapter::saveWithCorona(tga.c_str(), b, 8, 5), 1);
    ASSERT_EQ(imageadapter::saveJpeg(jpg.c_str(), b, 8, 90), 1);
    ASSERT_EQ(imageadapter::saveTiff(tif.c_str(), b, 8), 1);
    ASSERT_EQ(writeBmp(b, bmp.c_str(), false), 1);
    ASSERT_EQ(writeRadianceHdr(b, hdr.c_str()), 1);
    std::vector<std::string> files = {png, tga, jpg, tif, bmp, hdr};
#ifndef ZORV_NO_OPENEXR
    ASSERT_EQ(imageadapter::saveExr(exr.c_str(), b), 1);
    ASSERT_TRUE(run("exrmaketiled -t 4 4 '" + exr + "' '" + tiled + "' >/dev/null 2>&1"));
    ASSERT_TRUE(run("exrmaketiled -m -t 4 4 '" + exr + "' '" + mip + "' >/dev/null 2>&1"));
    files.insert(files.end(), {exr, tiled, mip});
#endif
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string why;
        EXPECT_TRUE(whole(file, why)) << why;
        const std::vector<uint8_t> bytes = readBytes(file);
        ASSERT_GT(bytes.size(), 20u);
        // One copy, cut shorter byte by byte, tested through its descriptor.
        const std::string cut = file + ".cut";
        ASSERT_TRUE(writeBytes(cut, bytes));
        const int fd = open(cut.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        for (size_t n = bytes.size(); n-- > 0;) {
            ASSERT_EQ(ftruncate(fd, off_t(n)), 0);
            why.clear();
            EXPECT_FALSE(imagefile::isWhole(fd, why)) << n << " of " << bytes.size() << " bytes";
            EXPECT_FALSE(why.empty()) << n;
        }
        close(fd);
    }
}

// What the test says: why a file is not whole.
TEST(WholeFile, TheReasonNamesWhatIsMissing)
{
    const std::string empty = path("empty.png"), text = path("text.png");
    ASSERT_TRUE(writeBytes(empty, {}));
    ASSERT_TRUE(writeBytes(text, {'h', 'e', 'l', 'l', 'o'}));
    std::string why;
    EXPECT_FALSE(whole(empty, why));
    EXPECT_EQ(why, "it is empty (0 bytes)");
    EXPECT_FALSE(whole(text, why));
    EXPECT_EQ(why, "not a picture file zorv writes");
    BitmapFloatRGB b;
    ASSERT_TRUE(b.ensureSize(40, 64));
    const std::string exr = path("lines.exr"), hdr = path("lines.hdr");
    std::vector<uint8_t> bytes;
#ifndef ZORV_NO_OPENEXR
    ASSERT_EQ(imageadapter::saveExr(exr.c_str(), b), 1);
    bytes = readBytes(exr);
    bytes.pop_back();
    ASSERT_TRUE(writeBytes(exr, bytes));
    EXPECT_FALSE(whole(exr, why));
    EXPECT_EQ(why.rfind("it is cut short: chunk ", 0), 0u) << why;
#endif
    ASSERT_EQ(writeRadianceHdr(b, hdr.c_str()), 1);
    bytes = readBytes(hdr);
    bytes.resize(bytes.size() - 40 * 4 * 10);   // the last ten rows
    ASSERT_TRUE(writeBytes(hdr, bytes));
    EXPECT_FALSE(whole(hdr, why));
    EXPECT_EQ(why, "it is cut short: scanline 55 of 64 is incomplete");
}
