/*
 * Checks the multi-channel frame buffer from channel mask to files on disk. A mask becomes a
 * layout, the layout decides which bitmaps exist, and setSize gives them pixels, so the tests go
 * through those steps in that order before they write, splat or save. Samples travel in a
 * SampleChannels record that carries the same layout. The save tests hand the buffer a namer that
 * records each name asked for, then compare the names with what is on disk. They share the global
 * module table, which their fixture fills and releases.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "core/module.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/imageio.h"
#include "image/multibuffers.h"
#include "tests/toolcheck.h"
#include "tests/testutil.h"

namespace {

// Names files <dir>/frame[_word].<ext> and records what it named.
class DirNamer final : public MultiBufferNamer {
public:
    explicit DirNamer(std::string d) : dir(std::move(d)) {}
    // The name goes into the set before the length check, so a name too long for out is still
    // recorded. snprintf returns the length it wanted to write, so a result equal to size means
    // the text was cut and the answer is false: 10 characters need a size of 11.
    bool buildName(char* out, int32_t size, const char* word, int32_t code) override
    {
        if (fail) return false;
        std::string name = dir + "/frame";
        if (word) name += std::string("_") + word;
        name += std::string(".") + imageFormatName(code);
        names.insert(name);
        return std::snprintf(out, static_cast<size_t>(size), "%s", name.c_str()) < size;
    }
    std::string dir;
    // A set compares equal whatever order the files were named in, but it also hides a name that
    // was built twice.
    std::set<std::string> names;
    // Makes buildName refuse before it records anything.
    bool fail = false;
};

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Reads the 16-bit little-endian bit count at offset 28 of a BMP header, so bytes 24 and 0 give
// 24. A missing file or one shorter than 30 bytes gives -1, which matches no real depth.
int bitsPerPixel(const std::string& bmp)
{
    FILE* f = std::fopen(bmp.c_str(), "rb");
    if (!f) return -1;
    unsigned char h[30] = {};
    const size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    return n == sizeof h ? h[28] | h[29] << 8 : -1;
}

// The record must carry the buffer's own layout, since that tells which slots take part in a pixel
// call. All values start at zero, so a test sets just the ones it needs.
SampleChannels recordFor(const bmp_multibuffers& b)
{
    SampleChannels s;
    std::memset(&s, 0, sizeof s);
    s.layout = b.layout;
    return s;
}

}  // namespace

// Mask bits are channel ids, and ids map to separate colour and scalar slots in rising bit order.
// 0x35 has bits 0, 2, 4 and 5, which give colour slots 0, 1, 2 and 12; 0xB has bits 0, 1 and 3,
// which give colour slot 0 and scalars 0 and 1. Bits 9, 24 and 31 name no channel and are dropped.
TEST(MultiBuffers, LayoutFromMask)
{
    struct Case {
        uint32_t mask;
        std::vector<int> colour, scalar;
    } cases[] = {
        {0x1, {0}, {}},
        {0xB, {0}, {0, 1}},
        {0x35, {0, 1, 2, 12}, {}},
        {(1u << 9) | (1u << 24) | (1u << 31), {}, {}},
        {0x80 | 0x400000, {13, 11}, {}},
        {0xFFFFFFFF, {0, 1, 2, 12, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1}},
    };
    for (const Case& c : cases) {
        const ChannelLayout l = bmp_multibuffers::layoutFromMask(c.mask);
        ASSERT_EQ(l.colourCount, c.colour.size()) << std::hex << c.mask;
        ASSERT_EQ(l.scalarCount, c.scalar.size()) << std::hex << c.mask;
        for (size_t i = 0; i < c.colour.size(); ++i) EXPECT_EQ(l.colourSlot[i], c.colour[i]);
        for (size_t i = 0; i < c.scalar.size(); ++i) EXPECT_EQ(l.scalarSlot[i], c.scalar[i]);
        // An empty list ends at once with a value one past the last slot: 14 after colour slots 0
        // to 13, 2 after scalars 0 and 1.
        if (c.colour.empty()) {
            EXPECT_EQ(l.colourSlot[0], 14);
        }
        if (c.scalar.empty()) {
            EXPECT_EQ(l.scalarSlot[0], 2);
        }
    }

    EXPECT_EQ(bmp_multibuffers::idOfChannel(13, channelColour), 7);
    EXPECT_EQ(bmp_multibuffers::idOfChannel(0, channelScalar), 1);
    EXPECT_EQ(bmp_multibuffers::idOfChannel(14, channelColour), -1);
    EXPECT_STREQ(bmp_multibuffers::bufferWord(22), "norm");
    // Id 33 lies beyond the 32 mask bits, so it has a word although no mask can select it.
    EXPECT_STREQ(bmp_multibuffers::bufferWord(33), "preview");
    EXPECT_STREQ(bmp_multibuffers::bufferWord(9), "");
    EXPECT_STREQ(bmp_multibuffers::channelKeyword(5), "SHDN");
    // Id 7 is a real channel, colour slot 13, yet it has no keyword, so callers must expect null
    // here. bufferWord differs: it answers an unnamed id with an empty string.
    EXPECT_EQ(bmp_multibuffers::channelKeyword(7), nullptr);

    bmp_multibuffers b;
    ASSERT_TRUE(b.setChannelMask(0x20));
    EXPECT_EQ(b.channelMask(), 0x20u);
    const uint32_t all = 0x005555FFu;  // every id that names a channel
    ASSERT_TRUE(b.setChannelMask(0xFFFFFFFF));
    EXPECT_EQ(b.channelMask(), all);
    EXPECT_EQ(b.channelById(9), nullptr);
    EXPECT_EQ(b.asMultiBuffers(), &b);
    EXPECT_EQ(b.pixelType(), 0);

    // Slot 40 does not exist. The refused layout also drops the earlier one: the mask reads 0
    // afterwards, not the previous full set.
    ChannelLayout bad = ChannelLayout::empty();
    bad.colourCount = 1;
    bad.colourSlot[0] = 40;
    EXPECT_FALSE(b.setLayout(bad));
    EXPECT_EQ(b.channelMask(), 0u);
}

TEST(MultiBuffers, PixelsInAndOut)
{
    bmp_multibuffers b;
    ASSERT_TRUE(b.setChannelMask(0xF));  // RGB, alpha, texture, depth
    // Choosing the channels creates the bitmaps, but they hold no pixels until setSize.
    EXPECT_FALSE(b.channelById(0)->hasPixels());
    b.setSize(4, 3);
    EXPECT_TRUE(b.hasPixels());
    b.clearAll();

    SampleChannels s = recordFor(b);
    s.slot(0)[0] = 0.5f;
    s.slot(1)[2] = 0.25f;
    s.slot(5)[0] = 9.0f;  // not in the layout
    s.scalar[0] = 1.0f;
    s.scalar[1] = 7.0f;
    b.setPixel(1, 2, s);
    b.addPixel(1, 2, s);
    SampleChannels r = recordFor(b);
    // The -1 is a marker: slot 5 is outside the layout, so getPixel must leave it as it was.
    r.slot(5)[0] = -1.0f;
    b.getPixel(1, 2, r);
    // One set and one add double the values: 0.5 becomes 1, 0.25 becomes 0.5 and the depth 7
    // becomes 14.
    EXPECT_EQ(r.slot(0)[0], 1.0f);
    EXPECT_EQ(r.slot(1)[2], 0.5f);
    EXPECT_EQ(r.scalar[1], 14.0f);
    EXPECT_EQ(r.slot(5)[0], -1.0f);
    EXPECT_EQ(b.getPixelRGB(1, 2).r, 1.0f);
    // Alpha does not double like the others: 1 set and 1 added still reads 1.
    EXPECT_EQ(b.getPixelRGBA(1, 2).a, 1.0f);
    b.setPixelRGBA(0, 0, rgba{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(b.channelById(1)->getPixelGray(0, 0), 0.4f);
    b.addPixel(99, 0, s);  // outside: ignored

    // Without a main colour channel, writes do nothing and reads are black.
    bmp_multibuffers t;
    ASSERT_TRUE(t.setChannelMask(0x4));
    t.setSize(2, 2);
    t.setPixelRGB(0, 0, rgb{1, 1, 1});
    EXPECT_EQ(t.getPixelRGB(0, 0).r, 0.0f);
}

TEST(MultiBuffers, Splats)
{
    std::unique_ptr<FilterSplatter> sp(FilterSplatter::create({4, 0}));  // Mitchell, support 5
    ASSERT_TRUE(sp);
    bmp_multibuffers b;
    ASSERT_TRUE(b.setChannelMask(0x3));
    b.setSize(8, 8);
    b.clearAll();
    SampleChannels s = recordFor(b);
    s.slot(0)[0] = s.slot(0)[1] = s.slot(0)[2] = 1.0f;
    s.scalar[0] = 1.0f;
    // Both positions lie on or outside the image edge, and such a sample is dropped whole. The
    // filter reaches 2.5 pixels, so the first would otherwise touch column 0, and the zero sums
    // show that it did not.
    b.splatSample(*sp, {0.0f, 5.0f}, s);
    b.splatSample(*sp, {5.0f, -1.0f}, s);
    EXPECT_EQ(b.channelById(0)->sumRGB().r, 0.0f);
    EXPECT_EQ(b.channelById(1)->sumRGB().r, 0.0f);

    b.splatSample(*sp, {4.5f, 4.5f}, s);
    // Pixel centres lie at .5, so this sample sits exactly on the centre of pixel (4, 4) and gets
    // the filter's peak, about 0.6366. Pixel (1, 4) is 3 away, more than 2.5.
    EXPECT_FLOAT_EQ(b.channelById(0)->getPixelRGB(4, 4).g, 14.0f / 21.991148f);
    EXPECT_FLOAT_EQ(b.channelById(1)->getPixelGray(4, 4), 14.0f / 21.991148f);
    EXPECT_EQ(b.channelById(0)->getPixelRGB(1, 4).r, 0.0f);  // beyond support / 2

    b.clearAll();
    b.addSplat(*sp, {0.9f, 7.2f}, s);  // table weights, clipped to the image
    // addSplat counts whole pixels from the one that holds the sample. Position (0.9, 7.2) falls
    // in pixel (0, 7), which gets the full peak although the sample is off its centre; column 2
    // gets the weight for offset 2, and column 3 is out of reach.
    EXPECT_FLOAT_EQ(b.channelById(0)->getPixelRGB(0, 7).r, 14.0f / 21.991148f);
    EXPECT_FLOAT_EQ(b.channelById(1)->getPixelGray(2, 7), sp->filter().tableWeight(2, 0));
    EXPECT_EQ(b.channelById(0)->getPixelRGB(3, 7).r, 0.0f);
}

TEST(MultiBuffers, OwnershipOfChannels)
{
    // takeFrom leaves the source empty and reusable.
    bmp_multibuffers a, b;
    ASSERT_TRUE(a.setChannelMask(0xB));
    a.setSize(3, 2);
    // Kept to show that takeFrom hands over the bitmap itself: b must hold this same address
    // afterwards.
    Bitmap* colour = a.channelById(0);
    b.takeFrom(a);
    EXPECT_EQ(a.channelMask(), 0u);
    EXPECT_EQ(b.channelMask(), 0xBu);
    EXPECT_EQ(b.channelById(0), colour);
    EXPECT_EQ(b.bmWidth, 3);
    a.clear();
    ASSERT_TRUE(a.setChannelMask(0x1));
    EXPECT_EQ(a.channelMask(), 0x1u);

    // Copy construction: layout and size, no pixels.
    b.channelById(0)->setPixelRGB(0, 0, rgb{1, 1, 1});
    bmp_multibuffers c(b);
    EXPECT_EQ(c.channelMask(), 0xBu);
    EXPECT_EQ(c.channelById(3)->width(), 3);
    EXPECT_EQ(c.getPixelRGB(0, 0).r, 0.0f);

    // A caller's bitmap in a channel is never freed by the frame buffer, and
    // the channel it replaced is freed (the sanitizer checks both).
    BitmapFloatRGB mine;
    mine.setSize(3, 2);
    {
        // The inner scope destroys ext while mine is still alive, so the checks after it would
        // touch freed memory if ext had deleted the caller's bitmap.
        bmp_MultiExternalBuffers ext(bmp_multibuffers::layoutFromMask(0x5));
        ext.setSize(3, 2);
        // The first argument is a colour slot, not an id: slot 1 is id 2 in this layout. Slot 7 is
        // not part of it, so the next call is refused.
        EXPECT_TRUE(ext.setColourChannel(1, &mine));
        EXPECT_FALSE(ext.setColourChannel(7, &mine));
        EXPECT_EQ(ext.channelById(2), &mine);
        ext.setPixelRGB(0, 0, rgb{1, 0, 0});
        EXPECT_TRUE(ext.setLayout(bmp_multibuffers::layoutFromMask(0x1)));  // frees what it made
        EXPECT_TRUE(ext.setColourChannel(0, &mine));
    }
    EXPECT_EQ(mine.width(), 3);
    mine.setPixelRGB(2, 1, rgb{1, 1, 1});

    // Swap out and restore: the frame buffer's own bitmap survives the swap.
    bmp_multibuffers d;
    ASSERT_TRUE(d.setChannelMask(0x5));
    d.setSize(2, 2);
    BitmapFloatRGB* own = static_cast<BitmapFloatRGB*>(d.channelById(2));
    ASSERT_TRUE(d.setColourChannel(1, &mine));
    // Needs own to be still valid after the swap. Once it is back in place, d owns it again and
    // mine stays with the test.
    ASSERT_TRUE(d.setColourChannel(1, own));
    own->setPixelRGB(1, 1, rgb{1, 1, 1});
}

class MultiBufferSave : public ::testing::Test {
protected:
    // The table is cleared before the module is registered and initialised, so nothing from an
    // earlier test remains in it.
    void SetUp() override
    {
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
        ASSERT_NE(imageioModule(), nullptr);
        ASSERT_TRUE(scratch.make("mb"));
        dir = scratch.path();
        ASSERT_TRUE(b.setChannelMask(0x7));  // RGB, alpha, texture
        b.setSize(4, 2);
        b.clearAll();
        b.setPixelRGBA(1, 1, rgba{1, 0.5f, 0.25f, 0.5f});
    }
    void TearDown() override
    {
        // Must empty the module table, because the last test asserts that there is no imageio
        // module.
        engineModuleSet()->release();
        scratch.remove();
    }
    testutil::ScratchDir scratch;
    std::string dir;
    bmp_multibuffers b;
};

TEST_F(MultiBufferSave, OneFilePerChannel)
{
    DirNamer namer(dir);
    ImageFormat f;
    f.setCode(imageFormatBmp);
    f.flags &= ~imageFlagAlpha;
    EXPECT_EQ(b.save(namer, f, true), 1);
    EXPECT_EQ(namer.names, (std::set<std::string>{dir + "/frame.bmp", dir + "/frame_alph.bmp", dir + "/frame_txtr.bmp"}));
    for (const std::string& n : namer.names) EXPECT_TRUE(exists(n)) << n;
    EXPECT_EQ(bitsPerPixel(dir + "/frame.bmp"), 24);

    // With the alpha flag: an 8-bit RGBA main file carries alpha; two files.
    DirNamer withAlpha(dir + "/a");
    // Each save goes to a fresh directory; otherwise files from the save before would answer the
    // exists checks.
    ASSERT_EQ(mkdir(withAlpha.dir.c_str(), 0700), 0);
    f.flags |= imageFlagAlpha;
    EXPECT_EQ(b.save(withAlpha, f, true), 1);
    EXPECT_EQ(withAlpha.names, (std::set<std::string>{withAlpha.dir + "/frame.bmp", withAlpha.dir + "/frame_txtr.bmp"}));
    EXPECT_EQ(bitsPerPixel(withAlpha.dir + "/frame.bmp"), 32);
    EXPECT_FALSE(exists(withAlpha.dir + "/frame_alph.bmp"));

    // writeMain false: the main file is left out.
    DirNamer noMain(dir + "/n");
    ASSERT_EQ(mkdir(noMain.dir.c_str(), 0700), 0);
    f.flags &= ~imageFlagAlpha;
    EXPECT_EQ(b.save(noMain, f, false), 1);
    EXPECT_FALSE(exists(noMain.dir + "/frame.bmp"));
    EXPECT_TRUE(exists(noMain.dir + "/frame_alph.bmp"));
    EXPECT_TRUE(exists(noMain.dir + "/frame_txtr.bmp"));
}

TEST_F(MultiBufferSave, FailuresAnswerZero)
{
    ImageFormat f;
    f.setCode(imageFormatBmp);
    DirNamer missing(dir + "/no/such/dir");
    EXPECT_EQ(b.save(missing, f, true), 0);
    // The namer itself succeeds here, so the one recorded name shows that opening the file failed
    // and that no further channel was tried.
    EXPECT_EQ(missing.names.size(), 1u);  // stops at the first failed file

    // This directory exists, so only the namer's refusal can cause the 0.
    DirNamer refuses(dir);
    refuses.fail = true;
    EXPECT_EQ(b.save(refuses, f, true), 0);

}

// An EXR save writes one file with every channel, named after its buffer.
TEST_F(MultiBufferSave, OneExrFileWithNamedChannels)
{
    if (sizeof(void*) != 8) GTEST_SKIP() << "OpenEXR is in the 64-bit engine only";
    ImageFormat f;
    f.setCode(imageFormatExr);
    DirNamer exr(dir);
    ASSERT_EQ(b.save(exr, f, true), 1);
    EXPECT_EQ(exr.names, (std::set<std::string>{dir + "/frame.exr"}));
    EXPECT_FALSE(exists(dir + "/frame_txtr.exr"));

    // The channel list as OpenEXR's own header dump shows it.
    ASSERT_TRUE(toolcheck::have({"exrheader"}));
    // Error output is merged in, so a failing tool shows its message in the test log.
    const std::string cmd = "exrheader '" + dir + "/frame.exr' 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p)) out += line;
        pclose(p);
    }
    // The two leading spaces keep the plain "R," from matching inside "txtr.R,". If the tool could
    // not be started, out is empty and every name fails.
    for (const char* name : {"R,", "G,", "B,", "A,", "txtr.R,", "txtr.G,", "txtr.B,"})
        EXPECT_NE(out.find(std::string("  ") + name + " 32-bit floating-point"), std::string::npos) << name << "\n" << out;
    // Mask 0x7 lacks bit 3, the depth channel, so no Z may appear.
    EXPECT_EQ(out.find("Z,"), std::string::npos);
}

TEST(MultiBuffersNoModule, SaveFailsCleanlyWithoutModules)
{
    // No module table: neither the multi-channel writer nor the file system
    // is there, and the answer is 0.
    ASSERT_EQ(imageioModule(), nullptr);
    bmp_multibuffers b;
    ASSERT_TRUE(b.setChannelMask(0x9));
    b.setSize(2, 2);
    DirNamer namer("/tmp");
    ImageFormat f;
    f.setCode(imageFormatExr);
    EXPECT_EQ(b.save(namer, f, true), 0);
}
