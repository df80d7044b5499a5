// Bitmap base behaviour, pixel types and their conversions, statistics.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/textstream.h"
#include "image/bitmap_bitplane.h"
#include "image/bitmap_templates.h"

namespace {

using testutil::CaptureStream;

// Compares each channel within 4 units in the last place, so values that went through float
// arithmetic still match. A failure is reported at a line in here, not at the caller, and the test
// goes on. A not-a-number channel never matches, not even another one.
void expectRGBA(const rgba& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

TEST(Bitmap, BaseClassIsEmptyAndBlack)
{
    // A bitmap without storage still answers reads with opaque black, the same answer typed
    // bitmaps give outside their bounds. It starts with the changed flag set, which stands until
    // analyze() clears it.
    Bitmap b;
    EXPECT_EQ(b.flags, bitmapChanged);
    EXPECT_EQ(b.pixelType(), 0);
    EXPECT_FALSE(b.hasPixels());
    EXPECT_EQ(b.pixelData(), nullptr);
    expectRGBA(b.sampleRGBA(0.3f, 0.7f), 0, 0, 0, 1);
    expectRGBA(b.getPixelRGBA(0, 0), 0, 0, 0, 1);
    EXPECT_EQ(b.buildMipLevels(), 1);
    EXPECT_EQ(b.buildBump(), 0);
    // Without bump support a bump request fails the render initialisation.
    EXPECT_EQ(b.raytraceInit(bitmapInitMipLevels), 1);
    EXPECT_EQ(b.raytraceInit(bitmapInitBump), 0);
    b.setSize(3, 2);  // the base only records the size
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 2);
}

TEST(Bitmap, CapabilitiesAndPixelTypes)
{
    // Indexed by pixel type. Bit 1 is alpha, 4 is values that bytes cannot hold, 8 is colour:
    // float RGBA (type 4) has 13 = 8 + 4 + 1, byte RGBA (type 6) has 9 = 8 + 1, and byte gray
    // (type 5) has 0.
    const uint32_t expected[] = {13, 4, 12, 12, 13, 0, 9, 12, 13};
    for (int32_t t = 0; t <= 8; ++t) EXPECT_EQ(Bitmap::capabilitiesOf(t), expected[t]) << t;
    EXPECT_EQ(BitmapFloatGray().pixelType(), 1);
    EXPECT_EQ(BitmapFloatRGB().pixelType(), 2);
    EXPECT_EQ(BitmapFloatRGBA().pixelType(), 4);
    EXPECT_EQ(BitmapCharGray().pixelType(), 5);
    EXPECT_EQ(BitmapCharRGBA().pixelType(), 6);
    EXPECT_EQ(BitmapVec2d().pixelType(), 7);
    EXPECT_EQ(BitmapBitplane().pixelType(), 8);
    // The as... casts answer the object itself only when the class matches, and null otherwise, so
    // callers can use them as a type test.
    BitmapCharRGBA c;
    BitmapFloatRGB f;
    EXPECT_EQ(c.asCharRGBA(), &c);
    EXPECT_EQ(c.asFloatRGB(), nullptr);
    EXPECT_EQ(f.asFloatRGB(), &f);
}

TEST(Bitmap, CreationRule)
{
    // Pairs of wanted capability bits and the type created for them. Bit 2 asks for float storage
    // just as bit 4 does: 2 gives float gray and 10 = 8 + 2 gives float RGB. Alpha alone gives
    // byte RGBA, but alpha with float range, 5 = 4 + 1, needs float RGBA.
    struct Case {
        uint32_t bits;
        int32_t type;
    } cases[] = {{0, 5}, {4, 1}, {2, 1}, {8, 6}, {1, 6}, {9, 6}, {13, 4}, {12, 2}, {5, 4}, {10, 2}};
    for (const Case& c : cases) {
        std::unique_ptr<Bitmap> b(Bitmap::createForCapabilities(c.bits));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->pixelType(), c.type) << c.bits;
        EXPECT_EQ(b->width(), 0);
    }
}

// Every class's storing and reading rules, including clamping and truncation.
TEST(Bitmap, StoreAndReadConversions)
{
    BitmapCharRGBA c;
    c.setSize(3, 2);
    ASSERT_TRUE(c.hasPixels());
    // A fresh array is opaque black: alpha starts at 255, not at 0 as zeroed memory would give.
    for (int i = 0; i < 6; ++i) {
        const CharRGBA& p = c.typedPixels()[i];
        EXPECT_EQ(p.r + p.g + p.b, 0);
        EXPECT_EQ(p.a, 255);
    }
    c.setPixelGray(0, 0, 0.5f);
    // The pointer stays good through the stores below because none of them resizes the bitmap.
    // Pixels lie row by row, so in this bitmap of width 3, p[3] is pixel (0, 1).
    const CharRGBA* p = c.typedPixels();
    EXPECT_EQ(p[0].r, 127);
    EXPECT_EQ(p[0].b, 127);
    EXPECT_EQ(p[0].a, 255);
    // Values are clamped to 0..1 before scaling: 1.5 stores 255 and -1 stores 0. The scaled value
    // is truncated, not rounded, so 0.5 * 255 = 127.5 stores 127.
    c.setPixelRGBA(1, 0, rgba{1.5f, -1.0f, 0.5f, 2.0f});
    EXPECT_EQ(p[1].r, 255);
    EXPECT_EQ(p[1].g, 0);
    EXPECT_EQ(p[1].b, 127);
    EXPECT_EQ(p[1].a, 255);
    c.setPixelRGBA(2, 0, rgba{std::nanf(""), 0.2f, 0.2f, std::nanf("")});
    EXPECT_EQ(p[2].r, 0);  // not-a-number stores as 0
    EXPECT_EQ(p[2].a, 0);
    c.setPixelRGB(0, 1, rgb{0.2f, 0.4f, 0.6f});
    EXPECT_EQ(p[3].a, 255);
    // Gray is the plain mean of the three channels without luminance weights: 382 / 765, about
    // 0.499. Alpha takes no part.
    EXPECT_FLOAT_EQ(c.getPixelGray(1, 0), (255 + 0 + 127) / 765.0f);

    BitmapCharGray g;
    g.setSize(1, 1);
    g.setPixelRGB(0, 0, rgb{0.25f, 0.5f, 0.75f});
    EXPECT_EQ(g.typedPixels()[0].v, 127);  // 0.5 * 255 truncated
    expectRGBA(g.getPixelRGBA(0, 0), 127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1);

    BitmapFloatRGB f;
    f.setSize(1, 1);
    f.setPixelRGBA(0, 0, rgba{2.0f, -1.0f, 0.5f, 0.25f});
    expectRGBA(f.getPixelRGBA(0, 0), 2.0f, -1.0f, 0.5f, 1.0f);  // alpha dropped, range kept
    // The mean is taken over the unclamped values: (2 - 1 + 0.5) / 3 = 0.5.
    EXPECT_FLOAT_EQ(f.getPixelGray(0, 0), 0.5f);

    BitmapFloatRGBA fa;
    fa.setSize(1, 1);
    fa.setPixelRGB(0, 0, rgb{0.1f, 0.2f, 0.3f});
    expectRGBA(fa.getPixelRGBA(0, 0), 0.1f, 0.2f, 0.3f, 1.0f);
    fa.setPixelGray(0, 0, 0.7f);
    expectRGBA(fa.getPixelRGBA(0, 0), 0.7f, 0.7f, 0.7f, 1.0f);

    BitmapFloatGray fg;
    fg.setSize(1, 1);
    fg.setPixelRGBA(0, 0, rgba{0.3f, 0.6f, 0.9f, 0.0f});
    expectRGBA(fg.getPixelRGBA(0, 0), 0.6f, 0.6f, 0.6f, 1.0f);

    BitmapVec2d v;
    v.setSize(1, 1);
    // Only the first two channels are kept; the third reads back as 0. Gray is read as the length
    // of the vector, sqrt(9 + 16) = 5, not as a mean, so storing gray 2 in both components would
    // not read back as gray 2.
    v.setPixelRGB(0, 0, rgb{3.0f, 4.0f, 9.0f});
    expectRGBA(v.getPixelRGBA(0, 0), 3.0f, 4.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(v.getPixelGray(0, 0), 5.0f);
    v.setPixelGray(0, 0, 2.0f);
    expectRGBA(v.getPixelRGBA(0, 0), 2.0f, 2.0f, 0.0f, 1.0f);
}

// Scripts and file readers pass coordinates of their own: accessors must
// not read or write outside the array.
TEST(Bitmap, PixelAccessOutsideIsIgnored)
{
    BitmapFloatRGBA b;
    b.setSize(2, 2);
    b.fill(rgba{0.5f, 0.5f, 0.5f, 1.0f});
    // Some of these would land inside the array if only the index were checked: (2, 0) in a bitmap
    // of width 2 is index 2, which is pixel (0, 1). Each coordinate therefore needs its own range
    // check, and the extreme pair must be refused before any index arithmetic can overflow.
    const int32_t outside[][2] = {{-1, 0}, {2, 0}, {0, 2}, {0, -1}, {INT32_MIN, INT32_MAX}};
    for (const auto& xy : outside) {
        b.setPixelRGBA(xy[0], xy[1], rgba{9, 9, 9, 9});
        b.setPixelGray(xy[0], xy[1], 9);
        expectRGBA(b.getPixelRGBA(xy[0], xy[1]), 0, 0, 0, 1);
        EXPECT_EQ(b.getPixelGray(xy[0], xy[1]), 0.0f);
    }
    // Four pixels of 0.5 still add up to 2, so none of the stores of 9 reached the array.
    EXPECT_FLOAT_EQ(b.sumRGB().r, 2.0f);

    BitmapBitplane bits;
    bits.setSize(3, 3);
    // Without a check on x this would set bit 3, which belongs to pixel (0, 1), and the sum below
    // would no longer be 0.
    bits.setPixelGray(3, 0, 1.0f);
    bits.setPixelGray(-1, 0, 1.0f);
    EXPECT_FLOAT_EQ(bits.sumRGB().r, 0.0f);
    EXPECT_EQ(bits.getPixelGray(5, 5), 0.0f);
}

TEST(Bitmap, BitplaneStoresOneBitPerPixel)
{
    BitmapBitplane b;
    b.setSize(9, 8);  // 72 bits: two words
    ASSERT_TRUE(b.hasPixels());
    EXPECT_EQ(b.getPixelGray(0, 0), 0.0f);
    b.setPixelRGB(1, 7, rgb{0.6f, 0.6f, 0.4f});  // gray 0.533 > 0.5
    b.setPixelGray(2, 0, 0.5f);                  // not above 0.5
    const uint64_t* words = static_cast<const uint64_t*>(b.pixelData());
    // Rows are packed without padding: pixel (1, 7) is bit 9 * 7 + 1 = 64, the lowest bit of the
    // second word.
    EXPECT_EQ(words[1], uint64_t{1} << (9 * 7 + 1 - 64));
    EXPECT_EQ(words[0], 0u);
    expectRGBA(b.getPixelRGBA(1, 7), 1, 1, 1, 1);
    b.setPixelGray(1, 7, 0.0f);
    EXPECT_EQ(words[1], 0u);
    // Binary 101 sets pixels 0 and 2 of the first row. The 4 x 2 pixels need only 8 bits, so one
    // word is enough.
    uint64_t external[1] = {0x5};
    EXPECT_TRUE(b.attachExternal(external, 4, 2));
    EXPECT_EQ(b.flags & bitmapExternal, bitmapExternal);
    EXPECT_EQ(b.getPixelGray(2, 0), 1.0f);
    // Clearing the bitmap must leave the caller's array as it was.
    b.clear();
    EXPECT_EQ(external[0], 0x5u);
}

TEST(Bitmap, SetSizeAndExternalStorage)
{
    BitmapFloatRGBA b;
    // One zero dimension makes the bitmap empty, and both sizes then read 0, so width and height
    // never describe pixels that do not exist.
    b.setSize(0, 5);
    EXPECT_FALSE(b.hasPixels());
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.height(), 0);
    // About 2^62 pixels of 16 bytes come to 2^66 bytes, more than a 64-bit size can express, so
    // the size calculation has to catch overflow as well as a failed allocation.
    b.setSize(INT32_MAX, INT32_MAX);  // cannot be allocated: stays empty
    EXPECT_FALSE(b.hasPixels());
    EXPECT_EQ(b.width(), 0);

    rgba external[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    EXPECT_TRUE(b.attachExternal(external, 2, 1));
    EXPECT_EQ(b.pixelData(), external);
    expectRGBA(b.getPixelRGBA(1, 0), 5, 6, 7, 8);
    // Resizing leaves the external array for storage of the bitmap's own and drops the external
    // flag. The array is on the stack here, so the bitmap must neither free it nor write its black
    // start values into it.
    b.setSize(1, 1);
    EXPECT_NE(b.pixelData(), external);
    EXPECT_EQ(b.flags & bitmapExternal, 0u);
    expectRGBA(external[0], 1, 2, 3, 4);
    expectRGBA(b.getPixelRGBA(0, 0), 0, 0, 0, 1);
    EXPECT_FALSE(Bitmap().attachExternal(external, 2, 1));
}

TEST(Bitmap, StatisticsAndTests)
{
    BitmapFloatGray g;
    g.setSize(3, 2);
    // 0 means that every pixel is finite. Otherwise the answer is a code that is the same for
    // not-a-number and infinity at the same pixel.
    EXPECT_EQ(g.findNonFinitePixel(), 0);
    g.setPixelGray(2, 1, std::nanf(""));
    EXPECT_EQ(g.findNonFinitePixel(), 800020001);
    g.setPixelGray(2, 1, std::numeric_limits<float>::infinity());
    EXPECT_EQ(g.findNonFinitePixel(), 800020001);

    BitmapFloatRGBA half;
    half.setSize(2, 2);
    half.fill(rgba{0.5f, 0.5f, 0.5f, 1.0f});
    // Judged by the pixels, not by the type: 0.5 * 255 = 127.5 is no byte value, so float range is
    // required. The green below has only 0 and 1, which bytes hold exactly, so colour alone is
    // left.
    EXPECT_EQ(half.requiredCapabilities(), 4u);
    BitmapFloatRGBA green;
    green.setSize(2, 2);
    green.fill(rgba{0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(green.requiredCapabilities(), 8u);
    green.setPixelRGBA(1, 1, rgba{0, 1, 0, 0.2f});
    EXPECT_TRUE(green.hasAlpha());
    // Byte gray has none of the capabilities, so every test answers false.
    BitmapCharGray cg;
    cg.setSize(1, 1);
    EXPECT_FALSE(cg.hasAlpha());
    EXPECT_FALSE(cg.isColoured());
    EXPECT_FALSE(cg.hasOutOfRangeValues());

    BitmapFloatRGB f;
    f.setSize(2, 1);
    f.setPixelRGB(0, 0, rgb{1, 2, 3});
    f.setPixelRGB(1, 0, rgb{3, 4, 5});
    // Per channel over two pixels: red averages (1 + 3) / 2 = 2, and the mean square of blue is (9
    // + 25) / 2 = 17.
    rgb avg = f.averageRGB(), sq = f.meanSquaresRGB();
    EXPECT_FLOAT_EQ(avg.r, 2.0f);
    EXPECT_FLOAT_EQ(sq.b, 17.0f);
    EXPECT_FLOAT_EQ(f.channelMax(false).g, 4.0f);
    EXPECT_FLOAT_EQ(f.channelMin().b, 3.0f);
    f.setPixelRGB(1, 0, rgb{std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_FLOAT_EQ(f.channelMax(true).r, 1.0f);  // the huge pixel is skipped

    BitmapAnalysis a = f.analyze();
    EXPECT_EQ(a.flags & 7u, 0u);  // coloured, opaque, now analysed
    BitmapFloatRGBA empty;
    // With no pixels, nothing contradicts all gray, so that flag is set, while the average has
    // nothing to divide by and is not-a-number.
    a = empty.analyze();
    EXPECT_EQ(a.flags & 7u, bitmapAllGray);
    EXPECT_TRUE(std::isnan(a.average));
    BitmapFloatRGBA alpha;
    alpha.setSize(2, 1);
    alpha.fill(rgba{0.25f, 0.25f, 0.25f, 0.5f});
    a = alpha.analyze();
    // The whole flag word is compared, so this also proves that the changed flag is gone after the
    // analysis.
    EXPECT_EQ(a.flags, bitmapHasAlpha | bitmapAllGray);
    EXPECT_FLOAT_EQ(a.average, 0.25f);
    EXPECT_TRUE(alpha.hasAlphaCached());
}

TEST(Bitmap, ExportFlipAndMipCount)
{
    BitmapFloatRGBA b;
    b.setSize(1, 2);
    b.setPixelRGBA(0, 0, rgba{1.2f, 0.5f, -0.1f, 0.999f});
    b.setPixelRGBA(0, 1, rgba{0.0f, 0.0f, 0.3f, 1.0f});
    uint8_t bytes[8];
    // Format 6 writes four bytes a pixel with the clamping and truncation of the byte stores:
    // 0.999 * 255 = 254.7 gives 254 and 0.3 * 255 = 76.5 gives 76.
    b.exportPixels(bytes, 6);
    const uint8_t expected[] = {255, 127, 0, 254, 0, 0, 76, 255};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);
    // The value -7 marks cells that were not written. Format 3 steps four floats a pixel but fills
    // three, and it keeps the range: -0.1 is not clamped.
    float cells[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
    b.exportPixels(cells, 3);
    EXPECT_FLOAT_EQ(cells[2], -0.1f);
    EXPECT_EQ(cells[3], -7.0f);  // the fourth float of a cell is not written
    EXPECT_EQ(b.flipVertical(), 1);
    EXPECT_FLOAT_EQ(b.getPixelRGBA(0, 0).b, 0.3f);

    // The larger side decides, halved with rounding down until it is 1: 5, 2, 1 makes three levels
    // and 16 makes five. An empty bitmap still counts one.
    struct Case {
        int32_t w, h, levels;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {16, 3, 5}, {5, 3, 3}, {0, 0, 1}};
    for (const Case& c : cases) {
        BitmapCharGray g;
        g.setSize(c.w, c.h);
        EXPECT_EQ(g.mipLevelCount(), c.levels) << c.w << "x" << c.h;
    }
}

TEST(Bitmap, ConvertAndClone)
{
    BitmapFloatRGBA src;
    src.setSize(16, 8);
    src.fill(rgba{0.2f, 0.2f, 0.2f, 1.0f});
    BitmapConvertRequest keep{0, 0, 0, 0};
    // When nothing has to change, convert answers the source itself. Such a result must not go
    // into a unique_ptr, which would delete src a second time.
    EXPECT_EQ(src.convert(keep), &src);
    // The last field counts halvings: 16 x 8 becomes 8 x 4, then 4 x 2. The source keeps its size,
    // and a negative count is refused with null.
    BitmapConvertRequest halve{0, 0, 0, 2};
    std::unique_ptr<Bitmap> small(src.convert(halve));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 4);
    EXPECT_EQ(small->height(), 2);
    EXPECT_EQ(small->pixelType(), 4);
    EXPECT_EQ(src.width(), 16);
    EXPECT_EQ(src.convert(BitmapConvertRequest{0, 0, 0, -1}), nullptr);

    // Automatic modes: a gray, opaque bitmap of byte values becomes byte gray.
    src.fill(rgba{0.2f, 0.2f, 0.2f, 1.0f});
    std::unique_ptr<Bitmap> gray(src.convert(BitmapConvertRequest{1, 1, 1, 0}));
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->pixelType(), 5);  // gray, opaque, 0.2 * 255 = 51: byte gray
    src.fill(rgba{0.5f, 0.5f, 0.5f, 1.0f});
    std::unique_ptr<Bitmap> floatGray(src.convert(BitmapConvertRequest{1, 1, 1, 0}));
    ASSERT_TRUE(floatGray);
    EXPECT_EQ(floatGray->pixelType(), 1);  // 127.5 is not a byte value: float range stays
    src.fill(rgba{0.2f, 0.4f, 0.2f, 1.0f});
    std::unique_ptr<Bitmap> bytes(src.convert(BitmapConvertRequest{2, 1, 1, 0}));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->pixelType(), 6);

    std::unique_ptr<Bitmap> copy(src.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->pixelType(), 4);
    EXPECT_FLOAT_EQ(copy->getPixelRGBA(3, 3).g, 0.4f);
    BitmapFloatRGBA empty;
    EXPECT_EQ(empty.clone(), nullptr);
    // Unlike convert, this gives a separate bitmap even when nothing changes, so the caller can
    // own the result.
    std::unique_ptr<Bitmap> other(src.convertOrClone(keep));
    EXPECT_NE(other.get(), &src);

    // convertReplace gives up the input when the result is another bitmap.
    Bitmap* in = new BitmapFloatRGBA();
    in->setSize(2, 2);
    // The input has to come from new and must not be used afterwards. One halving turns 2 x 2 into
    // 1 x 1, so the result is another bitmap, which the caller deletes.
    Bitmap* out = Bitmap::convertReplace(in, BitmapConvertRequest{3, 3, 3, 1});
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 1);
    delete out;
    EXPECT_EQ(Bitmap::convertReplace(nullptr, keep), nullptr);
}

TEST(Bitmap, DetectNormalMap)
{
    BitmapFloatRGB b;
    b.setSize(2, 1);
    b.setPixelRGB(0, 0, rgb{0.5f, 0.5f, 1.0f});
    b.setPixelRGB(1, 0, rgb{0.0f, 0.0f, 0.0f});  // zero vectors are skipped
    // The first pixel passes both tests: its squares add up to 0.25 + 0.25 + 1 = 1.5, below 2.01,
    // and after subtracting 0.5 from each channel to 0.25, below 1.01.
    NormalMapDetection d = b.detectNormalMap();
    EXPECT_TRUE(d.unit);
    EXPECT_TRUE(d.centred);
    b.setPixelRGB(1, 0, rgb{1.5f, 0.0f, 0.0f});  // s = 2.25 > 2.01
    d = b.detectNormalMap();
    EXPECT_FALSE(d.unit);
    EXPECT_FALSE(d.centred);  // (1.0)^2 + 0.25 + 0.25 = 1.5 > 1.01
}

TEST(Bitmap, PrintInfo)
{
    BitmapFloatRGBA b;
    b.setSize(4, 2);
    CaptureStream out;
    // Without a slot the holder line is left out, and detail 0 prints only size and type.
    b.printInfo(out, nullptr, 0);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "      x:4 y:2 pf:4");

    SharedHolderSlot slot;
    slot.useCount = 3;
    slot.name.assign("tex.bmp");
    out.lines.clear();
    b.fill(rgba{0.5f, 0.5f, 0.5f, 1.0f});
    b.printInfo(out, &slot, 1);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0], "     tex.bmp uc:3");
    // sPF is what the type can hold and rPF what the pixels need: float RGBA offers 13, but opaque
    // gray 0.5 needs only 4.
    EXPECT_EQ(out.lines[1], "      x:4 y:2 pf:4 sPF:13 rPF:4 nan:0 avg:0.500 sDev:0.000 cFlags:4");
    slot.name.clear();
    out.lines.clear();
    b.printInfo(out, &slot, 0);
    EXPECT_EQ(out.lines[0], "     <unnamed> uc:3");
}
