// Whole-array fills of the storage classes (fill, fillGray, the black of a
// new size) store exactly what the per-pixel setters store, for every pixel
// and nothing past the array.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "image/bitmap_templates.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const rgba kColours[] = {
    {0.0f, 0.0f, 0.0f, 1.0f},    {0.0f, 0.0f, 0.0f, 0.0f},  {-0.0f, 0.0f, -0.0f, 1.0f},
    {0.25f, 0.5f, 0.75f, 0.5f},  {1.5f, -2.0f, 0.999f, 3.0f}, {kNaN, 0.3f, kNaN, kNaN},
    {0.3f, 0.3f, 0.3f, 1.0f},
};

// The same size and class, written pixel by pixel.
template <class B>
void expectSameBytes(B& bulk, B& single, const char* what)
{
    ASSERT_EQ(bulk.width(), single.width());
    ASSERT_EQ(bulk.height(), single.height());
    const size_t bytes = size_t(bulk.width()) * size_t(bulk.height()) * sizeof(*bulk.typedPixels());
    EXPECT_EQ(std::memcmp(bulk.pixelData(), single.pixelData(), bytes), 0) << what;
}

template <class B>
void checkClass()
{
    // Odd sizes, a single pixel, one row, one column, and an array above
    // the size that goes to huge pages.
    const int32_t sizes[][2] = {{1, 1}, {7, 3}, {1, 13}, {17, 1}, {1031, 1027}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        B bulk, single;
        bulk.setSize(s[0], s[1]);
        single.setSize(s[0], s[1]);
        ASSERT_TRUE(bulk.hasPixels());
        // Scribble over the array, then write black pixel by pixel: the
        // new size must have stored the same.
        std::memset(single.pixelData(), 0x5A, size_t(s[0]) * size_t(s[1]) * sizeof(*single.typedPixels()));
        for (int32_t y = 0; y < s[1]; ++y)
            for (int32_t x = 0; x < s[0]; ++x) single.setPixelRGBA(x, y, rgba{0.0f, 0.0f, 0.0f, 1.0f});
        expectSameBytes(bulk, single, "new size");
        for (const rgba& c : kColours) {
            bulk.fill(c);
            for (int32_t y = 0; y < s[1]; ++y)
                for (int32_t x = 0; x < s[0]; ++x) single.setPixelRGBA(x, y, c);
            expectSameBytes(bulk, single, "fill");
            bulk.fillGray(c.g);
            for (int32_t y = 0; y < s[1]; ++y)
                for (int32_t x = 0; x < s[0]; ++x) single.setPixelGray(x, y, c.g);
            expectSameBytes(bulk, single, "fillGray");
        }
    }
}

}  // namespace

TEST(BulkFill, EveryStorageClassStoresWhatItsSettersStore)
{
    checkClass<BitmapFloatGray>();
    checkClass<BitmapCharGray>();
    checkClass<BitmapFloatRGB>();
    checkClass<BitmapFloatRGBA>();
    checkClass<BitmapCharRGBA>();
    checkClass<BitmapVec2d>();
}

TEST(BulkFill, FillChangesTheBitmapAndDropsItsLevels)
{
    BitmapFloatRGB b;
    b.setSize(8, 8);
    ASSERT_EQ(b.buildMipLevels(), 1);
    EXPECT_GT(b.levelCount, 1);
    b.analyze();
    EXPECT_FALSE(b.flags & bitmapChanged);
    b.fill(rgba{0.5f, 0.25f, 0.125f, 1.0f});
    EXPECT_TRUE(b.flags & bitmapChanged);
    EXPECT_EQ(b.levelCount, 0);
    EXPECT_FLOAT_EQ(b.sampleRGB(0.3f, 0.6f).g, 0.25f);
}

TEST(BulkFill, ExternalArrayIsFilledOnlyWithinItsSize)
{
    // 5 x 3 pixels inside a larger caller array: the cells after them stay.
    std::vector<rgb> cells(5 * 3 + 4, rgb{9.0f, 9.0f, 9.0f});
    BitmapFloatRGB b;
    ASSERT_TRUE(b.attachExternal(cells.data(), 5, 3));
    b.fill(rgba{0.0f, 0.0f, 0.0f, 1.0f});
    for (size_t i = 0; i < cells.size(); ++i) {
        const float want = i < 15 ? 0.0f : 9.0f;
        EXPECT_EQ(cells[i].r, want) << i;
        EXPECT_EQ(cells[i].b, want) << i;
    }
    b.clear();
}

TEST(BulkFill, OtherBitmapsStillFillPixelByPixel)
{
    // A class of its own setters (the base answers nothing; a bit plane
    // keeps one bit): fill goes through them.
    Bitmap base;
    base.setSize(3, 2);
    base.fill(rgba{1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(base.getPixelRGB(1, 1).r, 0.0f);
}
