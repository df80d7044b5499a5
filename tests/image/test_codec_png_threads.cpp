// PNG files written on several threads: the same bytes as the file written
// on one thread, which libpng and ImageMagick decode to the same pixels;
// float bitmaps saved through the codec table on several threads give the
// file of the same pixels saved from a plain float array on one thread.
#include "codec_fixtures.h"

#include <cmath>
#include <cstring>

#include "image/bitmap_templates.h"
#include "image/codec_adapters.h"
#include "image/codecs.h"

using namespace fixtures;

namespace {

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment({"convert"}));

// Smooth gradients (the row filters pay), a noisy band (they do not),
// flat runs and values outside [0, 1]: rows of every filter kind.
std::vector<float> picture(int32_t w, int32_t h)
{
    std::vector<float> px(size_t(w) * size_t(h) * 4);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            seed = seed * 1664525u + 1013904223u;
            const float noise = float(seed >> 8) / float(1u << 24);
            const bool noisy = (y / 17) % 3 == 1;
            p[0] = noisy ? noise : float(x) / float(w);
            p[1] = noisy ? 1.0f - noise : 0.5f + 0.5f * std::sin(0.05f * float(x + 2 * y));
            p[2] = (x / 9 + y / 5) % 4 == 0 ? 1.25f : (x + y) % 7 == 0 ? -0.5f : float(y) / float(h);
            p[3] = float((x * 7 + y * 3) % 256) / 255.0f;
        }
    return px;
}

std::vector<uint8_t> decoded(const std::string& p, int32_t& format)
{
    std::vector<uint8_t> out;
    corona::Image* image = corona::openImage(p.c_str(), corona::FF_AUTODETECT);
    if (!image)
        return out;
    format = image->getFormat();
    const uint8_t* b = static_cast<const uint8_t*>(image->getPixels());
    out.assign(b, b + size_t(image->getWidth()) * size_t(image->getHeight()) *
                          size_t(corona::bytesPerPixel(format)));
    image->destroy();
    return out;
}

}  // namespace

// Sizes from one band (the file is written in one pass) to many, with odd
// widths and heights that do not split evenly; 8 and 16 bits, with and
// without alpha; thread counts that give as many bands as asked and fewer.
TEST(PngThreads, SameFileAsOneThread)
{
    const struct {
        int32_t w, h;
        uint32_t flags;
        int32_t threads;
    } cases[] = {
        {257, 203, 8, 4},  {257, 203, 9, 3},  {257, 203, 10, 4}, {257, 203, 11, 6},
        {1, 700, 8, 4},    {640, 97, 11, 16}, {33, 5, 9, 4},     {300, 301, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " flags " + std::to_string(c.flags) +
                     " threads " + std::to_string(c.threads));
        const std::vector<float> px = picture(c.w, c.h);
        const size_t rowFloats = size_t(c.w) * 4;
        auto row = [&](int32_t y, float* out) {
            std::memcpy(out, px.data() + size_t(y) * rowFloats, rowFloats * sizeof(float));
        };
        const std::string one = path("one.png"), many = path("many.png");
        ASSERT_TRUE(imagecodec::saveWithCoronaRows(one.c_str(), c.w, c.h, row, c.flags, 2, 1));
        ASSERT_TRUE(imagecodec::saveWithCoronaRows(many.c_str(), c.w, c.h, row, c.flags, 2, c.threads));
        int32_t f1 = -1, f2 = -2;
        const std::vector<uint8_t> a = decoded(one, f1), b = decoded(many, f2);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(f1, f2);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
        // A second decoder reads the same values.
        const int depth = c.flags & 2 ? 16 : 8;
        EXPECT_EQ(maxDiff(magickRGBA(one, depth), magickRGBA(many, depth)), 0.0f);
        // And the same file: its bytes (the data chunks' split and the zlib
        // stream) depend on the pixels alone, not on the thread count.
        EXPECT_TRUE(readBytes(one) == readBytes(many));
    }
}

// The writer's threads read a float bitmap's own memory: channels, alpha
// (1 where the bitmap has none) and gray are those of the float array.
TEST(PngThreads, FloatBitmapsAsTheirFloatArray)
{
    const int32_t w = 301, h = 257;
    const std::vector<float> px = picture(w, h);
    BitmapFloatRGB rgbMap;
    BitmapFloatRGBA rgbaMap;
    BitmapFloatGray grayMap;
    ASSERT_TRUE(rgbMap.ensureSize(w, h) && rgbaMap.ensureSize(w, h) && grayMap.ensureSize(w, h));
    std::vector<float> opaque = px, gray = px;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            rgbMap.setPixelRGB(x, y, rgb{p[0], p[1], p[2]});
            rgbaMap.setPixelRGBA(x, y, rgba{p[0], p[1], p[2], p[3]});
            grayMap.setPixelGray(x, y, p[1]);
            float* o = &opaque[(size_t(y) * size_t(w) + size_t(x)) * 4];
            o[3] = 1.0f;
            float* g = &gray[(size_t(y) * size_t(w) + size_t(x)) * 4];
            g[0] = g[2] = p[1], g[3] = 1.0f;
        }
    const struct {
        const char* name;
        Bitmap* bitmap;
        const std::vector<float>* reference;
        uint32_t flags;
    } cases[] = {
        {"rgb", &rgbMap, &opaque, 9},  {"rgb16", &rgbMap, &opaque, 10}, {"rgba", &rgbaMap, &px, 9},
        {"rgba16", &rgbaMap, &px, 11}, {"gray", &grayMap, &gray, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mine = path(std::string(c.name) + ".bitmap.png"), ref = path(std::string(c.name) + ".ref.png");
        ASSERT_EQ(imageadapter::saveWithCorona(mine.c_str(), *c.bitmap, c.flags, 2, 4), 1);
        ASSERT_TRUE(imagecodec::saveWithCorona(ref.c_str(), w, h, c.reference->data(), c.flags, 2));
        int32_t f1 = -1, f2 = -2;
        const std::vector<uint8_t> a = decoded(mine, f1), b = decoded(ref, f2);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(f1, f2);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
    }
}
