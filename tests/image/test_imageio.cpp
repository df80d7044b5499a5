// Image format codes and keywords, the save request, the imageio module in
// its slot, save dispatch and the loader order.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/textstream.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"
#include "image/imageio.h"
#include "tests/testutil.h"

namespace {

using testutil::CaptureStream;

struct FormatCase {
    const char* file;
    int32_t code;
};
const FormatCase kFormats[] = {{"a.bmp", imageFormatBmp}, {"a.hdr", imageFormatHdr}, {"a.png", imageFormatPng},
                               {"a.jpg", imageFormatJpg}, {"a.tif", imageFormatTif}, {"a.tga", imageFormatTga},
#ifndef ZORV_NO_OPENEXR
                               {"a.exr", imageFormatExr}
#endif
};

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes past `bytes` into any file fail with EFBIG while it lives (the
// signal the kernel sends for them is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
    bool ok_ = false;
};

// Noise does not compress: every format needs many kilobytes for it.
void fillNoise(BitmapFloatRGBA& b, int32_t size)
{
    b.setSize(size, size);
    uint32_t state = 7;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const float r = next(), g = next(), bl = next();
            b.setPixelRGBA(x, y, rgba{r, g, bl, 1.0f});
        }
}

size_t fileSize(const std::string& path)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    return f ? size_t(f.tellg()) : 0;
}

}  // namespace

TEST(ImageFormat, CodesAndKeywords)
{
    const char* names[] = {"bmp", "hdr", "png", "jpg", "tif", "tga", "exr", "", ""};
    for (int32_t code = 0; code <= 8; ++code) EXPECT_STREQ(imageFormatName(code), names[code]);
    EXPECT_STREQ(imageFormatName(-1), "");

    EXPECT_EQ(imageFormatKeywordIndex("bmp"), 0);
    EXPECT_EQ(imageFormatKeywordIndex("TIF"), 7);
    EXPECT_EQ(imageFormatKeywordIndex("Exr"), 4);
    EXPECT_EQ(imageFormatKeywordIndex(""), -1);
    EXPECT_EQ(imageFormatKeywordIndex("jpeg"), -1);
    EXPECT_EQ(imageFormatKeywordIndex(nullptr), -1);

    ImageFormat f;
    EXPECT_EQ(f.flags, 8u);
    EXPECT_EQ(f.code, 0);
    EXPECT_EQ(f.quality, 95);
    const int32_t codes[] = {0, 2, 5, 1, 6, 7, 3, 4, 7, 7};
    for (int32_t index = 0; index < 10; ++index) {
        ImageFormat g;
        g.setFromKeyword(index == 9 ? -1 : index);
        EXPECT_EQ(g.code, codes[index]) << index;
        EXPECT_EQ(g.flags, codes[index] == 1 ? 12u : 8u) << index;
    }
}

// Without the imageio module only the engine's own formats can be written.
TEST(ImageFormat, ValidateWithoutModule)
{
    ASSERT_EQ(imageioModule(), nullptr);
    CaptureStream log;
    ImageFormat f;
    f.setCode(imageFormatPng);
    EXPECT_TRUE(f.validate(&log));
    EXPECT_EQ(f.code, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "**! Image format 'png' is not supported. Using 'bmp' instead.");
    f.setCode(imageFormatHdr);
    EXPECT_FALSE(f.validate(&log));
    EXPECT_EQ(f.code, 1);
    f.setCode(imageFormatUnsupported);
    EXPECT_TRUE(f.validate(nullptr));
    EXPECT_EQ(f.code, 0);
    EXPECT_EQ(log.lines.size(), 1u);

    BitmapCharRGBA b;
    b.setSize(2, 2);
    ImageFormat png;
    png.setCode(imageFormatPng);
    EXPECT_FALSE(b.save("/tmp/zorv_never_written.png", png));
}

class ImageioModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
        io = static_cast<imageio*>(imageioModule());
        ASSERT_NE(io, nullptr);
        ASSERT_TRUE(scratch.make("imageio"));
        dir = scratch.path();
    }
    void TearDown() override
    {
        engineModuleSet()->release();
        scratch.remove();
    }
    std::string path(const char* name) const { return dir + "/" + name; }

    imageio* io = nullptr;
    testutil::ScratchDir scratch;
    std::string dir;
};

TEST_F(ImageioModule, SitsInSlotThree)
{
    EXPECT_EQ(engineModuleSet()->slots[moduleSlotImageio], io);
    EXPECT_NE(moduleCreator(moduleSlotImageio), nullptr);
    EXPECT_STREQ(io->name(), "imageio");
    char buffer[moduleInfoBufferSize];
    EXPECT_STREQ(engineModuleSet()->moduleInfo("imageio", buffer),
                 sizeof(void*) == 8 ? "libPNG libJPEG libUnGIF libTIFF OpenEXR CoronaImageIO PaintLib "
                                    : "libPNG libJPEG libUnGIF libTIFF CoronaImageIO PaintLib ");
    EXPECT_EQ(io->table(), engineModuleSet());
}

// The module writes the library formats; the engine's own formats (BMP, HDR)
// and unknown codes are not its to write.
TEST_F(ImageioModule, DispatchToLibraryCodecs)
{
    BitmapCharRGBA b;
    b.setSize(3, 2);
    for (int32_t code : {0, 1, 7, 42}) {
        ImageFormat f;
        f.setCode(code);
        EXPECT_EQ(io->save(path("x").c_str(), &b, f), -1) << code;
    }
    const char* names[] = {nullptr, nullptr, "x.png", "x.jpg", "x.tif", "x.tga", "x.exr"};
#ifdef ZORV_NO_OPENEXR
    // A build without OpenEXR answers EXR as not supported.
    {
        ImageFormat f;
        f.setCode(6);
        EXPECT_EQ(io->save(path(names[6]).c_str(), &b, f), -1);
    }
    const int32_t lastCode = 5;
#else
    const int32_t lastCode = 6;
#endif
    for (int32_t code = 2; code <= lastCode; ++code) {
        ImageFormat f;
        f.setCode(code);
        EXPECT_EQ(io->save(path(names[code]).c_str(), &b, f), 1) << code;
        std::unique_ptr<Bitmap> back(loadImage(path(names[code]).c_str(), nullptr));
        ASSERT_NE(back, nullptr) << code;
        EXPECT_EQ(back->width(), 3) << code;
        EXPECT_EQ(back->height(), 2) << code;
    }
    EXPECT_EQ(io->saveBuffers(path("x.exr").c_str(), nullptr, ImageFormat()), -1);
    EXPECT_EQ(supportedImageFormat(imageFormatHdr), 1);
    EXPECT_EQ(supportedImageFormat(imageFormatUnsupported), 7);  // only a failed save tells
    for (int32_t code = 2; code <= lastCode; ++code) EXPECT_EQ(supportedImageFormat(code), code) << code;
#ifdef ZORV_NO_OPENEXR
    EXPECT_EQ(supportedImageFormat(imageFormatExr), 0);
#endif

    // A damaged file with the EXR magic number loads as nothing.
    std::ofstream(path("bad.exr"), std::ios::binary) << "\x76\x2f\x31\x01 not really";
    EXPECT_EQ(io->load(path("bad.exr").c_str(), 0), nullptr);
}

// File names choose the format by extension; without the imageio module only the
// engine's own formats can be written.
TEST(ImageFormat, FromFileName)
{
    ASSERT_EQ(imageioModule(), nullptr);
    CaptureStream log;
    ImageFormat f;
    EXPECT_TRUE(f.setFromFileName("renders/frame.0001.PNG", &log));
    EXPECT_EQ(f.code, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "**! Image format 'png' is not supported. Using 'bmp' instead.");
    EXPECT_TRUE(f.setFromFileName("out.hdr", &log));
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(f.flags, 12u);
    f.quality = 10;
    EXPECT_FALSE(f.setFromFileName("dir.v2/name", &log));  // the dot is not in the file name
    EXPECT_EQ(f.code, 0);
    EXPECT_EQ(f.flags, 8u);
    EXPECT_EQ(f.quality, 95);
    EXPECT_FALSE(f.setFromFileName("x.webp", &log));
    EXPECT_FALSE(f.setFromKeywordText("gif", &log));
    EXPECT_TRUE(f.setFromKeywordText("HDR", &log));
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ImageioModule, SaveWritesOwnFormats)
{
    BitmapFloatRGBA b;
    b.setSize(3, 2);
    b.fill(rgba{0.25f, 0.5f, 0.75f, 0.5f});
    ImageFormat f;
    EXPECT_TRUE(b.save(path("a.bmp").c_str(), f));
    EXPECT_EQ(fileSize(path("a.bmp")), 54u + 2 * 12);
    f.flags |= imageFlagAlpha;
    EXPECT_TRUE(b.save(path("b.bmp").c_str(), f));
    EXPECT_EQ(fileSize(path("b.bmp")), 54u + 24);
    f.setCode(imageFormatHdr);
    EXPECT_TRUE(b.save(path("c.hdr").c_str(), f));
    f.setCode(imageFormatPng);
    EXPECT_TRUE(b.save(path("d.png").c_str(), f));
    f.setCode(imageFormatBmp);
    EXPECT_FALSE(b.save(path("no/dir/e.bmp").c_str(), f));

    // The loader tries the own readers first, by content not by name.
    std::rename(path("b.bmp").c_str(), path("b.png").c_str());
    std::unique_ptr<Bitmap> bmp(loadImage(path("b.png").c_str(), nullptr));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->pixelType(), pixelTypeCharRGBA);
    EXPECT_EQ(bmp->getPixelRGBA(2, 1).a, 127 / 255.0f);
    std::unique_ptr<Bitmap> hdr(loadImage(path("c.hdr").c_str(), nullptr));
    ASSERT_TRUE(hdr);
    EXPECT_EQ(hdr->pixelType(), pixelTypeFloatRGB);
    EXPECT_FLOAT_EQ(hdr->getPixelRGB(1, 1).b, 0.75f);
    BitmapConvertRequest toGray{2, 2, 2, 1};
    std::unique_ptr<Bitmap> small(loadImage(path("c.hdr").c_str(), &toGray));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelType(), pixelTypeCharGray);
    EXPECT_EQ(small->width(), 1);
    EXPECT_EQ(loadImage(path("missing.bmp").c_str(), nullptr), nullptr);
    EXPECT_EQ(loadImage("", nullptr), nullptr);
}

// Saves that fail: every picture writer on a file system that refuses bytes
// (a file-size limit, a full device) answers false with the reason in errno,
// leaves no new or partial file behind, and an old picture of that name keeps
// its bytes.
// A save cut short by the file system keeps the old picture, whole, and
// leaves nothing else; a save of a new name leaves no file at all. Once the
// space is there, the same save replaces the picture.
TEST_F(ImageioModule, CutShortKeepsTheOldPictureAndLeavesNothing)
{
    BitmapFloatRGBA small, big;
    small.setSize(2, 2);
    small.fill(rgba{0.25f, 0.5f, 0.75f, 1.0f});
    fillNoise(big, 96);
    for (const FormatCase& c : kFormats) {
        const std::string path = dir + "/" + c.file;
        ImageFormat format;
        format.setCode(c.code);
        ASSERT_TRUE(small.save(path.c_str(), format)) << c.file;
        const std::string old = bytesOf(path);
        ASSERT_LT(old.size(), 4096u) << c.file;
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            errno = 0;
            EXPECT_FALSE(big.save(path.c_str(), format)) << c.file;
            EXPECT_EQ(errno, EFBIG) << c.file;
            errno = 0;
            EXPECT_FALSE(big.save((dir + "/new_" + c.file).c_str(), format)) << c.file;
            EXPECT_EQ(errno, EFBIG) << c.file;
        }
        EXPECT_EQ(bytesOf(path), old) << c.file;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{c.file}) << c.file;

        ASSERT_TRUE(big.save(path.c_str(), format)) << c.file;
        EXPECT_GT(bytesOf(path).size(), 4096u) << c.file;
        std::unique_ptr<Bitmap> back(loadImage(path.c_str(), nullptr));
        ASSERT_NE(back, nullptr) << c.file;
        EXPECT_EQ(back->width(), 96) << c.file;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{c.file}) << c.file;
        std::filesystem::remove(path);
    }
}

// A tiny picture fits the C library's buffer, so only the final flush can
// tell that the device is full: every writer must see it.
TEST_F(ImageioModule, TinyPictureOnAFullDeviceFails)
{
    BitmapFloatRGBA tiny;
    tiny.setSize(2, 2);
    tiny.fill(rgba{1.0f, 1.0f, 1.0f, 1.0f});
    for (const FormatCase& c : kFormats) {
        ImageFormat format;
        format.setCode(c.code);
        errno = 0;
        EXPECT_FALSE(tiny.save("/dev/full", format)) << c.file;
        EXPECT_EQ(errno, ENOSPC) << c.file;
    }
}
