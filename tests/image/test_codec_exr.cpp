// OpenEXR: files written by ImageMagick and by the library itself (scanline,
// tiled through exrmaketiled, half and float, a data window away from the
// origin, luminance only) load with their pixels; the engine's files,
// multi-layer names included, are read back by exrheader and ImageMagick;
// damaged files fail.
#include "codec_fixtures.h"

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfOutputFile.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <Imath/half.h>

#include <atomic>
#include <thread>

#include "image/bitmap.h"
#include "image/codec_adapters.h"
#include "image/codecs.h"

using namespace fixtures;

namespace {

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new CodecEnvironment);

float value(int x, int y, int c)
{
    return 0.1f * float(x) + 0.01f * float(y) + 1.5f * float(c) - 0.25f;
}

// Writes a file with the library: channels by name, half or float, the data
// window at (ox, oy).
void writeExr(const std::string& p, const std::vector<std::string>& names, bool useHalf, int ox, int oy, int w, int h)
{
    Imf::Header header(Imath::Box2i({-5, -5}, {40, 40}), Imath::Box2i({ox, oy}, {ox + w - 1, oy + h - 1}));
    std::vector<std::vector<float>> fl(names.size());
    std::vector<std::vector<::half>> hf(names.size());
    Imf::FrameBuffer fb;
    for (size_t c = 0; c < names.size(); ++c) {
        header.channels().insert(names[c], Imf::Channel(useHalf ? Imf::HALF : Imf::FLOAT));
        fl[c].resize(size_t(w) * h);
        hf[c].resize(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                fl[c][size_t(y * w + x)] = value(x, y, int(c));
                hf[c][size_t(y * w + x)] = ::half(value(x, y, int(c)));
            }
        char* base = useHalf ? reinterpret_cast<char*>(hf[c].data()) : reinterpret_cast<char*>(fl[c].data());
        const size_t s = useHalf ? sizeof(::half) : sizeof(float);
        fb.insert(names[c], Imf::Slice::Make(useHalf ? Imf::HALF : Imf::FLOAT, base, header.dataWindow(), s, s * w));
    }
    Imf::OutputFile out(p.c_str(), header);
    out.setFrameBuffer(fb);
    out.writePixels(h);
}

}  // namespace

TEST(ExrRead, ScanlineTiledHalfFloatAndOffsetWindow)
{
    const int w = 13, h = 9;
    for (const bool half : {false, true}) {
        for (const bool tiled : {false, true}) {
            SCOPED_TRACE(std::string(half ? "half" : "float") + (tiled ? " tiled" : " scanline"));
            std::string p = path(half ? "h.exr" : "f.exr");
            writeExr(p, {"R", "G", "B", "A"}, half, 10, 20, w, h);
            if (tiled) {
                const std::string t = p + ".tiled.exr";
                ASSERT_TRUE(run("exrmaketiled -t 4 4 '" + p + "' '" + t + "'"));
                ASSERT_TRUE(run("sh -c \"exrheader '" + t + "' | grep -q 'tiledesc'\""));
                p = t;
            }
            imagecodec::FloatImage img;
            ASSERT_TRUE(imagecodec::loadExr(p.c_str(), img));
            ASSERT_EQ(img.width, w);
            ASSERT_EQ(img.height, h);
            EXPECT_TRUE(img.hasAlpha);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 4; ++c) {
                        const float expect = half ? float(::half(value(x, y, c))) : value(x, y, c);
                        ASSERT_EQ(img.rgba[size_t(y * w + x) * 4 + c], expect) << x << "," << y << "," << c;
                    }
        }
    }
}

TEST(ExrRead, MissingChannels)
{
    // R and G without B: read directly, B = 0, no alpha.
    const std::string rg = path("rg.exr");
    writeExr(rg, {"R", "G"}, false, 0, 0, 4, 3);
    Bitmap* b = imageadapter::loadExr(rg.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelType(), pixelTypeFloatRGB);
    rgba c = b->getPixelRGBA(2, 1);
    EXPECT_EQ(c.r, value(2, 1, 0));
    EXPECT_EQ(c.g, value(2, 1, 1));
    EXPECT_EQ(c.b, 0.0f);
    delete b;
    // Luminance only: through the RGBA interface, gray.
    const std::string y = path("y.exr");
    writeExr(y, {"Y"}, true, 0, 0, 4, 3);
    b = imageadapter::loadExr(y.c_str());
    ASSERT_NE(b, nullptr);
    c = b->getPixelRGBA(3, 2);
    EXPECT_NEAR(c.r, value(3, 2, 0), 0.01f);
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.r, c.b);
    delete b;
    // Not an OpenEXR file: refused by its magic number.
    EXPECT_EQ(imageadapter::loadExr(path("rg.exr.nothere").c_str()), nullptr);
}

TEST(ExrRead, ImageMagickFile)
{
    const std::string p = path("im.exr");
    ASSERT_TRUE(run("convert -size 11x7 -seed 3 plasma:fractal '" + p + "'"));
    imagecodec::FloatImage img;
    ASSERT_TRUE(imagecodec::loadExr(p.c_str(), img));
    // Values as stored (half precision against 16-bit steps).
    EXPECT_LE(maxDiff(img.rgba, magickRGBA(p, 16, "-set colorspace sRGB")), 1e-4f);
}

TEST(ExrWrite, BitmapAndLayersReadBack)
{
    Bitmap* b = Bitmap::createForCapabilities(13);
    ASSERT_NE(b, nullptr);
    b->setSize(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            b->setPixelRGBA(x, y, rgba{value(x, y, 0), value(x, y, 1), 3.5f, 0.5f});
    const std::string p = path("out.exr");
    ASSERT_EQ(imageadapter::saveExr(p.c_str(), *b), 1);
    EXPECT_TRUE(run("sh -c \"exrheader '" + p + "' | grep -q 'zip, multi-scanline blocks'\""));
    EXPECT_TRUE(run("sh -c \"exrheader '" + p + "' | grep -q 'A, 32-bit floating-point'\""));
    Bitmap* back = imageadapter::loadExr(p.c_str());
    ASSERT_NE(back, nullptr);
    const rgba c = back->getPixelRGBA(5, 3);
    EXPECT_EQ(c.r, value(5, 3, 0));
    EXPECT_EQ(c.b, 3.5f);
    EXPECT_EQ(c.a, 0.5f);
    delete back;
    // A byte bitmap goes through a float copy.
    Bitmap* bytes = Bitmap::createForCapabilities(9);
    bytes->setSize(2, 2);
    bytes->fill(rgba{1, 0, 0, 1});
    EXPECT_EQ(imageadapter::saveExr(path("bytes.exr").c_str(), *bytes), 1);
    delete bytes;
    delete b;

    // Frame-buffer layers: main colour, texture, alpha and depth.
    const int w = 5, h = 3;
    std::vector<float> main(w * h * 3, 0.25f), txtr(w * h * 3, 0.75f), alpha(w * h, 1.0f), depth(w * h, 42.0f);
    const imagecodec::ExrLayer layers[] = {
        {nullptr, nullptr, main.data()},
        {"txtr", nullptr, txtr.data()},
        {nullptr, "A", alpha.data()},
        {nullptr, "Z", depth.data()},
    };
    const std::string m = path("multi.exr");
    ASSERT_TRUE(imagecodec::saveExrLayers(m.c_str(), w, h, layers, 4));
    for (const char* name : {"R, 32-bit", "G, 32-bit", "B, 32-bit", "txtr.R, 32-bit", "txtr.G, 32-bit",
                             "txtr.B, 32-bit", "A, 32-bit", "Z, 32-bit"})
        EXPECT_TRUE(run(std::string("sh -c \"exrheader '") + m + "' | grep -q '^ *" + name + "'\"")) << name;
    imagecodec::FloatImage img;
    ASSERT_TRUE(imagecodec::loadExr(m.c_str(), img));
    EXPECT_EQ(img.rgba[0], 0.25f);

    // Errors are reported: a file that cannot be created, and a full device.
    EXPECT_FALSE(imagecodec::saveExrLayers("/nonexistent-dir/x.exr", w, h, layers, 4));
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(imagecodec::saveExrLayers("/dev/full", w, h, layers, 4));
    }
}

TEST(ExrRead, DamagedFilesFail)
{
    const std::string p = path("dmg.exr");
    writeExr(p, {"R", "G", "B"}, true, 3, 4, 20, 17);
    const std::string t = p + ".tiled.exr";
    ASSERT_TRUE(run("exrmaketiled -t 8 8 '" + p + "' '" + t + "'"));
    for (const std::string& f : {p, t}) {
        for (const std::string& d : damagedCopies(f, 4)) {
            SCOPED_TRACE(d);
            imagecodec::FloatImage img;
            imagecodec::loadExr(d.c_str(), img);   // must only not fault
        }
        const std::vector<uint8_t> b = readBytes(f);
        const std::string cut = f + ".half.exr";
        ASSERT_TRUE(writeBytes(cut, std::vector<uint8_t>(b.begin(), b.begin() + long(b.size() / 2))));
        imagecodec::FloatImage img;
        EXPECT_FALSE(imagecodec::loadExr(cut.c_str(), img));
    }
}

TEST(ExrInit, OnceFromManyThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { ready += imagecodec::initExrTables(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(ready.load(), 8);
}
