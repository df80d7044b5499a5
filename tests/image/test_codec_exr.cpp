// OpenEXR: files written by ImageMagick and by the library itself (scanline,
// tiled through exrmaketiled, half and float, a data window away from the
// origin, luminance only) load with their pixels; the engine's files,
// multi-layer names included, read back through OpenEXR's own input file
// and exrheader; files that are not OpenEXR or are damaged fail.
#include "codec_fixtures.h"

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>
#include <OpenEXR/ImfOutputFile.h>
#include <Imath/half.h>

#include <algorithm>
#include <map>

#include "image/bitmap.h"
#include "image/bitmapreadnote.h"
#include "image/codec_adapters.h"
#include "image/codecs.h"

using namespace fixtures;

namespace {

::testing::Environment* const env =
    ::testing::AddGlobalTestEnvironment(new CodecEnvironment({"convert", "exrheader", "exrmaketiled"}, {"EXR"}));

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

// A file as OpenEXR's own input file reads it, independent of the engine's
// reader: each channel's pixel type and its values as floats, rows top-down.
struct ExrContents {
    int width = 0, height = 0;
    Imf::Compression compression = Imf::NUM_COMPRESSION_METHODS;
    std::map<std::string, Imf::PixelType> types;
    std::map<std::string, std::vector<float>> values;
};

ExrContents readWithOpenExr(const std::string& p)
{
    ExrContents c;
    Imf::InputFile in(p.c_str());
    const Imath::Box2i dw = in.header().dataWindow();
    c.width = dw.max.x - dw.min.x + 1;
    c.height = dw.max.y - dw.min.y + 1;
    c.compression = in.header().compression();
    Imf::FrameBuffer fb;
    for (auto it = in.header().channels().begin(); it != in.header().channels().end(); ++it) {
        c.types[it.name()] = it.channel().type;
        std::vector<float>& v = c.values[it.name()];
        v.assign(size_t(c.width) * size_t(c.height), -1.0f);
        fb.insert(it.name(), Imf::Slice::Make(Imf::FLOAT, v.data(), dw, sizeof(float), sizeof(float) * size_t(c.width)));
    }
    in.setFrameBuffer(fb);
    in.readPixels(dw.min.y, dw.max.y);
    return c;
}

}  // namespace

// The file's pixels as the engine's bitmap holds them: read straight into
// a float RGBA bitmap (the file has "A") or a float RGB one (alpha 1).
void expectBitmap(const std::string& p, bool alpha, bool half, int w, int h, int step = 1)
{
    Bitmap* b = imageadapter::loadExr(p.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelType(), alpha ? pixelTypeFloatRGBA : pixelTypeFloatRGB);
    ASSERT_EQ(b->width(), w);
    ASSERT_EQ(b->height(), h);
    auto expect = [half](int x, int y, int c) { return half ? float(::half(value(x, y, c))) : value(x, y, c); };
    for (int y = 0; y < h; y += step)
        for (int x = 0; x < w; x += step) {
            const rgba c = b->getPixelRGBA(x, y);
            ASSERT_EQ(c.r, expect(x, y, 0)) << x << "," << y;
            ASSERT_EQ(c.g, expect(x, y, 1)) << x << "," << y;
            ASSERT_EQ(c.b, expect(x, y, 2)) << x << "," << y;
            ASSERT_EQ(c.a, alpha ? expect(x, y, 3) : 1.0f) << x << "," << y;
        }
    delete b;
}

TEST(ExrRead, ScanlineTiledHalfFloatAndOffsetWindow)
{
    const int w = 13, h = 9;
    for (const bool half : {false, true}) {
        for (const bool tiled : {false, true}) {
            SCOPED_TRACE(std::string(half ? "half" : "float") + (tiled ? " tiled" : " scanline"));
            std::string p = path(half ? "h.exr" : "f.exr");
            writeExr(p, {"R", "G", "B", "A"}, half, 10, 20, w, h);
            std::string rgb = path(half ? "h3.exr" : "f3.exr");
            writeExr(rgb, {"R", "G", "B"}, half, 10, 20, w, h);
            if (tiled) {
                const std::string t = p + ".tiled.exr";
                ASSERT_TRUE(run("exrmaketiled -t 4 4 '" + p + "' '" + t + "'"));
                ASSERT_TRUE(run("sh -c \"exrheader '" + t + "' | grep -q 'tiledesc'\""));
                p = t;
                const std::string t3 = rgb + ".tiled.exr";
                ASSERT_TRUE(run("exrmaketiled -t 4 4 '" + rgb + "' '" + t3 + "'"));
                rgb = t3;
            }
            expectBitmap(p, true, half, w, h);
            expectBitmap(rgb, false, half, w, h);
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

// A picture large enough that its bitmap's pages are faulted in by several
// threads before the file is read into it.
TEST(ExrRead, LargePictureStraightIntoItsBitmap)
{
    const int w = 2048, h = 1500;   // 36 MB of float RGB
    const std::string p = path("large.exr");
    writeExr(p, {"R", "G", "B"}, true, 0, 0, w, h);
    expectBitmap(p, false, true, w, h, 37);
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
}

// Files that are not OpenEXR are refused, whatever their name says: a real
// OpenEXR file whose magic number is changed, and a PNG named ".exr".
TEST(ExrRead, WrongMagicNumberIsRefused)
{
    const std::string good = path("magic.exr");
    writeExr(good, {"R", "G", "B"}, false, 0, 0, 4, 3);
    imagecodec::FloatImage img;
    ASSERT_TRUE(imagecodec::loadExr(good.c_str(), img));
    std::vector<uint8_t> bytes = readBytes(good);
    ASSERT_EQ(bytes[0], 0x76);
    bytes[0] = 0x77;
    const std::string bad = path("badmagic.exr");
    ASSERT_TRUE(writeBytes(bad, bytes));
    EXPECT_FALSE(imagecodec::isExrFile(bad.c_str()));
    EXPECT_FALSE(imagecodec::loadExr(bad.c_str(), img));
    EXPECT_EQ(imageadapter::loadExr(bad.c_str()), nullptr);
    const std::string png = path("png.exr");
    ASSERT_TRUE(run("convert rose: PNG:'" + png + "'"));
    EXPECT_FALSE(imagecodec::isExrFile(png.c_str()));
    EXPECT_EQ(imageadapter::loadExr(png.c_str()), nullptr);
    // A missing file is no OpenEXR file either.
    EXPECT_FALSE(imagecodec::isExrFile(path("nothere.exr").c_str()));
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

// The engine's files as OpenEXR itself reads them: float channels with the
// bitmap's values, zip compressed, every layer under its name.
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
    delete b;
    EXPECT_TRUE(run("sh -c \"exrheader '" + p + "' | grep -q 'zip, multi-scanline blocks'\""));
    ExrContents c = readWithOpenExr(p);
    EXPECT_EQ(c.width, 6);
    EXPECT_EQ(c.height, 4);
    EXPECT_EQ(c.compression, Imf::ZIP_COMPRESSION);
    const std::map<std::string, Imf::PixelType> rgbaFloat = {
        {"R", Imf::FLOAT}, {"G", Imf::FLOAT}, {"B", Imf::FLOAT}, {"A", Imf::FLOAT}};
    EXPECT_EQ(c.types, rgbaFloat);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const size_t i = size_t(y * 6 + x);
            EXPECT_EQ(c.values["R"][i], value(x, y, 0)) << x << "," << y;
            EXPECT_EQ(c.values["G"][i], value(x, y, 1)) << x << "," << y;
            EXPECT_EQ(c.values["B"][i], 3.5f);
            EXPECT_EQ(c.values["A"][i], 0.5f);
        }

    // A byte bitmap goes through a float copy: its bytes as fractions.
    Bitmap* bytes = Bitmap::createForCapabilities(9);
    ASSERT_NE(bytes, nullptr);
    bytes->setSize(3, 2);
    bytes->fill(rgba{1, 0, 0, 1});
    bytes->setPixelRGBA(2, 1, rgba{0, 51 / 255.0f, 1, 0});
    const std::string bp = path("bytes.exr");
    EXPECT_EQ(imageadapter::saveExr(bp.c_str(), *bytes), 1);
    delete bytes;
    c = readWithOpenExr(bp);
    EXPECT_EQ(c.types, rgbaFloat);
    EXPECT_EQ(c.values["R"], (std::vector<float>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(c.values["G"], (std::vector<float>{0, 0, 0, 0, 0, 51 / 255.0f}));
    EXPECT_EQ(c.values["B"], (std::vector<float>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(c.values["A"], (std::vector<float>{1, 1, 1, 1, 1, 0}));

    // Frame-buffer layers: main colour, texture, alpha and depth.
    const int w = 5, h = 3;
    std::vector<float> main(w * h * 3), txtr(w * h * 3), alpha(w * h), depth(w * h);
    for (int i = 0; i < w * h; ++i) {
        for (int k = 0; k < 3; ++k) {
            main[size_t(i * 3 + k)] = 0.25f * float(k) + 0.01f * float(i);
            txtr[size_t(i * 3 + k)] = 0.75f + 0.1f * float(k) - 0.01f * float(i);
        }
        alpha[size_t(i)] = 1.0f - 0.05f * float(i);
        depth[size_t(i)] = 42.0f + float(i);
    }
    const imagecodec::ExrLayer layers[] = {
        {nullptr, nullptr, main.data()},
        {"txtr", nullptr, txtr.data()},
        {nullptr, "A", alpha.data()},
        {nullptr, "Z", depth.data()},
    };
    const std::string m = path("multi.exr");
    ASSERT_TRUE(imagecodec::saveExrLayers(m.c_str(), w, h, layers, 4));
    c = readWithOpenExr(m);
    EXPECT_EQ(c.types.size(), 8u);
    for (const auto& t : c.types)
        EXPECT_EQ(t.second, Imf::FLOAT) << t.first;
    for (int i = 0; i < w * h; ++i) {
        for (int k = 0; k < 3; ++k) {
            const std::string name(1, "RGB"[k]);
            EXPECT_EQ(c.values[name][size_t(i)], main[size_t(i * 3 + k)]) << name << i;
            EXPECT_EQ(c.values["txtr." + name][size_t(i)], txtr[size_t(i * 3 + k)]) << name << i;
        }
        EXPECT_EQ(c.values["A"][size_t(i)], alpha[size_t(i)]);
        EXPECT_EQ(c.values["Z"][size_t(i)], depth[size_t(i)]);
    }
    // The engine's own reader takes the main colour and alpha.
    imagecodec::FloatImage img;
    ASSERT_TRUE(imagecodec::loadExr(m.c_str(), img));
    EXPECT_EQ(img.rgba[4 * 7 + 1], main[7 * 3 + 1]);
    EXPECT_EQ(img.rgba[4 * 7 + 3], alpha[7]);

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

// Header fields that would size the library's allocations beyond the file
// are refused before the library reads the header, with the field and the
// bound: a string attribute that declares 2^31 - 1 bytes in a file of a few
// hundred (the library cleared 2 GB for it, deaf to Ctrl+C), and a data
// window whose table of chunk offsets cannot be in the file.
TEST(ExrRead, HeaderFieldsAreBoundedByTheFile)
{
    const std::string p = path("bounded.exr");
    writeExr(p, {"R", "G", "B"}, true, 0, 0, 20, 17);
    const std::vector<uint8_t> good = readBytes(p);
    imagecodec::FloatImage img;
    ASSERT_TRUE(imagecodec::loadExr(p.c_str(), img));

    // An attribute inserted after the magic number and version.
    const auto withAttribute = [&good](const std::string& name, const std::string& type, int32_t bytes,
                                       const std::string& value) {
        std::vector<uint8_t> b(good.begin(), good.begin() + 8);
        const std::string head = name + std::string(1, '\0') + type + std::string(1, '\0');
        b.insert(b.end(), head.begin(), head.end());
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(bytes) >> (8 * k)));
        b.insert(b.end(), value.begin(), value.end());
        b.insert(b.end(), good.begin() + 8, good.end());
        return b;
    };
    // The data window's last row moved down: 20 x 10,000,000 pixels, within
    // the reader's picture limit, in 625,000 chunks of 16 lines (ZIP).
    std::vector<uint8_t> tall = good;
    const std::string key = std::string("dataWindow") + '\0' + "box2i" + '\0';
    const auto at = std::search(tall.begin(), tall.end(), key.begin(), key.end());
    ASSERT_NE(at, tall.end());
    const size_t yMax = size_t(at - tall.begin()) + key.size() + 4 + 12;
    const uint32_t last = 10000000 - 1;
    for (int k = 0; k < 4; ++k) tall[yMax + size_t(k)] = uint8_t(last >> (8 * k));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string why;
    };
    const std::vector<uint8_t> huge = withAttribute("owner", "string", 2147483647, "abc");
    const Case cases[] = {
        {"huge string", huge,
         "EXR: the header attribute 'owner' declares 2147483647 bytes, more than the " +
             std::to_string(huge.size() - 8 - 17) + " left in the file"},
        {"negative size", withAttribute("owner", "string", -5, ""),
         "EXR: the header attribute 'owner' declares a negative size (-5 bytes)"},
        {"name without end", std::vector<uint8_t>(good.begin(), good.begin() + 8 + 5),
         "EXR: a header attribute's name is cut short or longer than 31 characters"},
        {"tall window", tall, "EXR: the file is too short for its 625000 chunks (" + std::to_string(good.size()) +
                                  " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string f = path(std::string("bounded-") + c.name + ".exr");
        ASSERT_TRUE(writeBytes(f, c.bytes));
        (void)imagecodec::takeReadFailure();
        imagecodec::FloatImage out;
        EXPECT_FALSE(imagecodec::loadExr(f.c_str(), out));
        EXPECT_EQ(imagecodec::takeReadFailure(), c.why);
    }
}
