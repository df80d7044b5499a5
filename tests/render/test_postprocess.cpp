// The post-process filters on images: the colour arithmetic exactly, the
// blur and convolution against ImageMagick's -morphology Convolve, the
// histogram stretch, the direction-map conversion, the degenerate parameters
// that must leave an image alone, the dispatch between image forms, and the
// save filters' files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "core/module.h"
#include "core/threads.h"
#include "image/bitmap_templates.h"
#include "image/imageio.h"
#include "image/multibuffers.h"
#include "render/postprocessors.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"
#include "tests/capturestream.h"
#include "tests/testutil.h"
#include "tests/toolcheck.h"

namespace {

// A small image with distinct, unround values in every channel.
std::unique_ptr<BitmapFloatRGB> pattern(int32_t w = 7, int32_t h = 5)
{
    std::unique_ptr<BitmapFloatRGB> b(new BitmapFloatRGB);
    b->setSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b->setPixelRGB(x, y, rgb{0.1f + 0.11f * float(x), 0.05f + 0.17f * float(y), 0.9f - 0.03f * float(x + y)});
    return b;
}

// Applies the filter through its node entry and answers the result.
std::unique_ptr<BitmapFloatRGB> filtered(MPostProcessor& f, const BitmapFloatRGB& source)
{
    std::unique_ptr<BitmapFloatRGB> b(new BitmapFloatRGB);
    b->setSize(const_cast<BitmapFloatRGB&>(source).width(), const_cast<BitmapFloatRGB&>(source).height());
    std::memcpy(b->typedPixels(), source.typedPixels(),
                sizeof(rgb) * size_t(b->width()) * size_t(b->height()));
    EXPECT_EQ(f.processBitmap(b.get(), nullptr), 1);
    return b;
}

void expectSame(BitmapFloatRGB& a, BitmapFloatRGB& b)
{
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            const rgb p = a.getPixelRGB(x, y), q = b.getPixelRGB(x, y);
            EXPECT_EQ(p.r, q.r) << x << "," << y;
            EXPECT_EQ(p.g, q.g) << x << "," << y;
            EXPECT_EQ(p.b, q.b) << x << "," << y;
        }
}

class ImageModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModuleSet* t = engineModuleSet();
        std::memset(t, 0, sizeof *t);
        registerImageioModule();
        ASSERT_TRUE(t->init(nullptr));
        ASSERT_TRUE(scratch.make("postprocess"));
    }
    void TearDown() override { engineModuleSet()->release(); }

    // A file as a float RGB image (null when it cannot be read).
    std::unique_ptr<BitmapFloatRGB> load(const std::string& path)
    {
        std::unique_ptr<Bitmap> b(loadImage(path.c_str(), nullptr));
        if (!b) return nullptr;
        std::unique_ptr<BitmapFloatRGB> f(new BitmapFloatRGB);
        f->setSize(b->width(), b->height());
        for (int32_t y = 0; y < b->height(); ++y)
            for (int32_t x = 0; x < b->width(); ++x) f->setPixelRGB(x, y, b->getPixelRGB(x, y));
        return f;
    }

    testutil::ScratchDir scratch;
};

}  // namespace

// One table: each filter against the value it must give at every pixel.
TEST(PostProcess, ColourArithmeticIsExact)
{
    const std::unique_ptr<BitmapFloatRGB> source = pattern();
    p_add add(Vec3f{0.25f, -0.5f, 2.0f});
    p_mult mult(Vec3f{0.5f, 3.0f, 0.0f});
    p_gamma gamma(2.2f);
    p_desaturate grey(1.0f), none(0.0f), part(0.3f);
    const struct {
        const char* name;
        MPostProcessor* filter;
        std::function<rgb(const rgb&)> expected;
    } cases[] = {
        {"add", &add, [](const rgb& c) { return rgb{c.r + 0.25f, c.g - 0.5f, c.b + 2.0f}; }},
        {"mult", &mult, [](const rgb& c) { return rgb{c.r * 0.5f, c.g * 3.0f, c.b * 0.0f}; }},
        {"gamma", &gamma,
         [](const rgb& c) { return rgb{std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)}; }},
        {"desaturate 1", &grey,
         [](const rgb& c) {
             const float m = (c.r + c.g + c.b) / 3.0f;
             return rgb{m, m, m};
         }},
        {"desaturate 0", &none, [](const rgb& c) { return c; }},
        {"desaturate 0.3", &part,
         [](const rgb& c) {
             const float m = 0.3f * (c.r + c.g + c.b) / 3.0f;
             return rgb{0.7f * c.r + m, 0.7f * c.g + m, 0.7f * c.b + m};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter->requirementFlags(), MPostProcessor::reqRGB);
        std::unique_ptr<BitmapFloatRGB> out = filtered(*c.filter, *source);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                const rgb want = c.expected(source->getPixelRGB(x, y)), got = out->getPixelRGB(x, y);
                EXPECT_FLOAT_EQ(got.r, want.r);
                EXPECT_FLOAT_EQ(got.g, want.g);
                EXPECT_FLOAT_EQ(got.b, want.b);
            }
    }
}

TEST(PostProcess, AutoExposureDividesByTheBlendedMean)
{
    const std::unique_ptr<BitmapFloatRGB> source = pattern();
    double sum = 0;
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            const rgb c = source->getPixelRGB(x, y);
            sum += double(c.r) + c.g + c.b;
        }
    const double mean = sum / 3 / 35;
    p_autoexposure half(0.5f);
    std::unique_ptr<BitmapFloatRGB> out = filtered(half, *source);
    const double k = 1 / (0.5 * mean + 0.5);
    EXPECT_NEAR(out->getPixelRGB(3, 2).g, source->getPixelRGB(3, 2).g * k, 1e-6);
    // Blend 1 makes the mean 1.
    p_autoexposure full(1.0f);
    out = filtered(full, *source);
    double after = 0;
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            const rgb c = out->getPixelRGB(x, y);
            after += double(c.r) + c.g + c.b;
        }
    EXPECT_NEAR(after / 3 / 35, 1.0, 1e-5);
}

// Parameters that have nothing to give leave the image as it is (no
// infinities, no NaN).
TEST(PostProcess, DegenerateParametersLeaveTheImageAlone)
{
    std::unique_ptr<BitmapFloatRGB> black(new BitmapFloatRGB);
    black->setSize(4, 3);
    black->fill(rgba{0, 0, 0, 1});
    const std::unique_ptr<BitmapFloatRGB> source = pattern();
    p_autoexposure zeroDivisor(2.0f);   // 2 m - 1 = 0 for m = 0.5
    std::unique_ptr<BitmapFloatRGB> half(new BitmapFloatRGB);
    half->setSize(3, 3);
    half->fill(rgba{0.5f, 0.5f, 0.5f, 1});
    p_histogramfix flat(0.0f, 1.0f);    // every pixel in one bin: range 0 on black
    p_histogramfix inverted(0.9f, 0.1f);
    p_gblur zero(0.0f, 0.0f, 5.0f), negative(-3.0f, 0.0f, 5.0f), one(1.0f, 0.0f, 5.0f);
    const struct {
        const char* name;
        MPostProcessor* filter;
        BitmapFloatRGB* image;
    } cases[] = {
        {"autoExp with a zero divisor", &zeroDivisor, half.get()},
        {"histogramFix of one bin", &flat, black.get()},
        {"histogramFix inverted", &inverted, source.get()},
        {"gBlur 0", &zero, source.get()},
        {"gBlur -3", &negative, source.get()},
        {"gBlur 1 (one weight)", &one, source.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BitmapFloatRGB> out = filtered(*c.filter, *c.image);
        expectSame(*out, *c.image);
    }
}

TEST(PostProcess, HistogramFixStretchesTheChosenRange)
{
    // 100 pixels with brightness 0.005, 0.015, ... 0.995: one per 10 bins.
    std::unique_ptr<BitmapFloatRGB> ramp(new BitmapFloatRGB);
    ramp->setSize(100, 1);
    for (int32_t x = 0; x < 100; ++x) {
        const float v = (float(x) + 0.5f) / 100.0f;
        ramp->setPixelRGB(x, 0, rgb{v, v, v});
    }
    // Low 0.1 (d = 10): the last bin whose count so far is below 10 is the
    // one before the tenth pixel (bin 95 holds pixel 9); high 0.9 (e = 90):
    // the last bin with fewer than 90 pixels before it is 895.
    p_histogramfix fix(0.1f, 0.9f);
    std::unique_ptr<BitmapFloatRGB> out = filtered(fix, *ramp);
    const float low = 94.0f / 1000.0f, range = 896.0f / 1000.0f - low;
    for (int32_t x : {0, 9, 10, 50, 89, 90, 99}) {
        const float v = (float(x) + 0.5f) / 100.0f;
        const float want = std::fmin(1.0f, std::fmax(0.0f, (v - low) / range));
        EXPECT_FLOAT_EQ(out->getPixelRGB(x, 0).r, want) << x;
    }
    EXPECT_EQ(out->getPixelRGB(0, 0).r, 0.0f);
    EXPECT_EQ(out->getPixelRGB(99, 0).r, 1.0f);
}

// The blur and a 3 x 3 convolution against ImageMagick on interior pixels.
TEST_F(ImageModules, BlurAndConvolutionEqualImageMagick)
{
    ASSERT_TRUE(toolcheck::have({"convert"}));
    const std::string src = scratch / "src.png";
    ASSERT_EQ(std::system(("convert rose: -resize 24x18! -depth 16 '" + src + "'").c_str()), 0);
    std::unique_ptr<BitmapFloatRGB> source = load(src);
    ASSERT_NE(source, nullptr);

    // gBlur 5: weights exp(-i^2), i = -2 ... 2, normalised; separable.
    double w[5], total = 0;
    for (int i = -2; i <= 2; ++i) total += w[i + 2] = std::exp(-double(i * i));
    std::string row;
    for (int i = 0; i < 5; ++i) row += (i ? "," : "") + std::to_string(w[i] / total);
    const std::string blurred = scratch / "blur.png";
    ASSERT_EQ(std::system(("convert '" + src + "' -morphology Convolve '5x1:" + row + "' -morphology Convolve '1x5:" +
                           row + "' -depth 16 '" + blurred + "'")
                              .c_str()),
              0);
    const std::string kernel = "0.05,0.1,0.05,0.1,0.4,0.1,0.05,0.1,0.05";
    const std::string convolved = scratch / "conv.png";
    ASSERT_EQ(std::system(("convert '" + src + "' -morphology Convolve '3x3:" + kernel + "' -depth 16 '" + convolved + "'")
                              .c_str()),
              0);

    p_gblur blur(5.0f, 0.0f, 5.0f);
    p_filter conv;
    const float k3[9] = {0.05f, 0.1f, 0.05f, 0.1f, 0.4f, 0.1f, 0.05f, 0.1f, 0.05f};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) conv.kernel[(1 + r) * 5 + 1 + c] = k3[r * 3 + c];
    const struct {
        const char* name;
        MPostProcessor* filter;
        std::string reference;
    } cases[] = {{"gBlur 5", &blur, blurred}, {"3 x 3 filter", &conv, convolved}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BitmapFloatRGB> ours = filtered(*c.filter, *source), theirs = load(c.reference);
        ASSERT_NE(theirs, nullptr);
        for (int32_t y = 2; y < 16; ++y)
            for (int32_t x = 2; x < 22; ++x) {
                const rgb a = ours->getPixelRGB(x, y), b = theirs->getPixelRGB(x, y);
                EXPECT_NEAR(a.r, b.r, 1e-4f) << x << "," << y;
                EXPECT_NEAR(a.g, b.g, 1e-4f) << x << "," << y;
                EXPECT_NEAR(a.b, b.b, 1e-4f) << x << "," << y;
            }
    }
}

TEST(PostProcess, DirectionMapConvertsOnce)
{
    // Unit vectors in the signed form.
    std::unique_ptr<BitmapFloatRGB> map(new BitmapFloatRGB);
    map->setSize(3, 1);
    map->setPixelRGB(0, 0, rgb{1, 0, 0});
    map->setPixelRGB(1, 0, rgb{0, -0.6f, 0.8f});
    map->setPixelRGB(2, 0, rgb{0, 0, -1});
    p_compressDirectionMap compress(true, true), expand(false, true);
    std::unique_ptr<BitmapFloatRGB> once = filtered(compress, *map);
    EXPECT_FLOAT_EQ(once->getPixelRGB(1, 0).g, 0.2f);
    EXPECT_FLOAT_EQ(once->getPixelRGB(1, 0).b, 0.9f);
    std::unique_ptr<BitmapFloatRGB> twice = filtered(compress, *once);
    expectSame(*twice, *once);
    // Expanding a signed map does nothing; without the check, expanding the
    // compressed one gives the vectors back.
    expectSame(*filtered(expand, *map), *map);
    p_compressDirectionMap expandAlways(false, false);
    std::unique_ptr<BitmapFloatRGB> back = filtered(expandAlways, *once);
    EXPECT_NEAR(back->getPixelRGB(1, 0).g, -0.6f, 1e-6f);
    EXPECT_NEAR(back->getPixelRGB(2, 0).b, -1.0f, 1e-6f);
}

// A filter that works on the whole frame buffers is given them; an RGB
// filter given frame buffers works on their main colour; the frame-buffer
// form of the convolution also filters the first scalar channel.
TEST(PostProcess, DispatchByImageForm)
{
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x3));
    frame.setSize(5, 5);
    frame.clearAll();
    frame.setPixelRGBA(2, 2, rgba{1, 1, 1, 1});
    frame.alphaChannel()->setPixelGray(2, 2, 1.0f);
    p_filter spread;
    for (float& k : spread.kernel) k = 1.0f / 25;
    EXPECT_EQ(spread.processBitmap(&frame, nullptr), 1);
    EXPECT_FLOAT_EQ(frame.getPixelRGB(0, 0).r, 1.0f / 25);
    EXPECT_FLOAT_EQ(frame.alphaChannel()->getPixelGray(4, 4), 1.0f / 25);

    p_add add(Vec3f{0.5f, 0.5f, 0.5f});
    add.processBitmap(&frame, nullptr);
    EXPECT_FLOAT_EQ(frame.getPixelRGB(0, 0).g, 0.5f + 1.0f / 25);

    // An RGBA image goes through a float RGB copy and comes back.
    BitmapFloatRGBA rgbaImage;
    rgbaImage.setSize(2, 1);
    rgbaImage.setPixelRGBA(1, 0, rgba{0.25f, 0.5f, 0.75f, 0.5f});
    add.processBitmap(&rgbaImage, nullptr);
    EXPECT_FLOAT_EQ(rgbaImage.getPixelRGBA(1, 0).r, 0.75f);
}

// saveImage writes the image in its format; saveZ and saveNormal write the
// depth and the normals as Radiance HDR, from the auxiliary buffers; a
// failed save says so.
TEST_F(ImageModules, SaveFiltersWriteTheirFiles)
{
    ASSERT_TRUE(toolcheck::have({"identify"}));
    const std::unique_ptr<BitmapFloatRGB> source = pattern(8, 6);
    ImageFormat jpeg;
    jpeg.setCode(imageFormatJpg);
    jpeg.quality = 80;
    testutil::CaptureStream log;
    p_saveimage save((scratch / "out.jpg").c_str(), jpeg, &log);
    expectSame(*filtered(save, *source), *source);
    EXPECT_EQ(testutil::runShell("identify -format '%m %Q %w %h' '" + (scratch / "out.jpg") + "'").out, "JPEG 80 8 6");

    RenderBuffers aux(8, 6, RenderBuffers::wantDepth | RenderBuffers::wantNormal);
    ASSERT_NE(aux.depth, nullptr);
    ASSERT_NE(aux.normal, nullptr);
    aux.depth->fill(rgba{2.5f, 2.5f, 2.5f, 1});
    aux.normal->fill(rgba{0, 1, 0, 1});
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x1));
    frame.setSize(8, 6);
    p_savebuffer z((scratch / "z.hdr").c_str(), false, &log), n((scratch / "n.hdr").c_str(), true, &log);
    EXPECT_EQ(z.requirementFlags(), 0x40001u);
    EXPECT_EQ(n.requirementFlags(), 0x40002u);
    z.processBitmap(&frame, &aux);
    n.processBitmap(&frame, &aux);
    std::unique_ptr<Bitmap> zFile(loadImage((scratch / "z.hdr").c_str(), nullptr));
    ASSERT_NE(zFile, nullptr);
    EXPECT_FLOAT_EQ(zFile->getPixelRGB(3, 3).r, 2.5f);
    EXPECT_EQ(testutil::runShell("identify -format '%m' '" + (scratch / "n.hdr") + "'").out, "HDR");
    // Nothing to save without any depth.
    p_savebuffer nothing((scratch / "none.hdr").c_str(), false, &log);
    nothing.processBitmap(&frame, nullptr);
    EXPECT_NE(access((scratch / "none.hdr").c_str(), F_OK), 0);
    EXPECT_TRUE(log.lines.empty()) << log.text();

    // A file that was not written fails the filter (and the statement that ran it).
    p_saveimage nowhere((scratch / "no/such/folder/out.png").c_str(), ImageFormat{}, &log);
    const std::unique_ptr<BitmapFloatRGB> copy = pattern(8, 6);
    EXPECT_EQ(nowhere.processBitmap(copy.get(), nullptr), -1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("**! Failed to save '" + (scratch / "no/such/folder/out.png") + "': ", 0), 0u)
        << log.lines[0];
}

// Chromatic aberration: no strength or a uniform image gives the image back;
// the image centre stays; rows shared among worker threads give the same
// picture as one thread, to the bit.
TEST(PostProcess, ChannelShift)
{
    const std::unique_ptr<BitmapFloatRGB> source = pattern(31, 17);
    p_channelshift none(nullptr, 1, 0, 0, 0.0f, 1.0f, 2.0f, 5);
    std::unique_ptr<BitmapFloatRGB> out = filtered(none, *source);
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < 31; ++x) {
            const rgb a = out->getPixelRGB(x, y), b = source->getPixelRGB(x, y);
            EXPECT_NEAR(a.r, b.r, 1e-6f);
            EXPECT_NEAR(a.b, b.b, 1e-6f);
        }
    std::unique_ptr<BitmapFloatRGB> flat(new BitmapFloatRGB);
    flat->setSize(20, 10);
    flat->fill(rgba{0.3f, 0.6f, 0.9f, 1});
    p_channelshift strong(nullptr, 1, 0, 0, -3.0f, 1.2f, 1.5f, 2);
    EXPECT_EQ(strong.samples, 3);
    EXPECT_TRUE(strong.reversed);
    out = filtered(strong, *flat);
    EXPECT_NEAR(out->getPixelRGB(0, 0).g, 0.6f, 1e-6f);
    EXPECT_NEAR(out->getPixelRGB(19, 9).b, 0.9f, 1e-6f);

    // The corners move, the centre of an odd image does not.
    p_channelshift shift(nullptr, 1, 0, 0, 2.0f, 1.0f, 2.0f, 7);
    std::unique_ptr<BitmapFloatRGB> one = filtered(shift, *source);
    EXPECT_NEAR(one->getPixelRGB(15, 8).r, source->getPixelRGB(15, 8).r, 1e-6f);
    EXPECT_GT(std::fabs(one->getPixelRGB(0, 0).r - source->getPixelRGB(0, 0).r), 1e-3f);

    EasyThreadsGroup* group = newThreadGroup();
    ASSERT_NE(group, nullptr);
    for (int threads : {4, 8}) {
        p_channelshift threaded(group, threads, 0, 0, 2.0f, 1.0f, 2.0f, 7);
        std::unique_ptr<BitmapFloatRGB> many = filtered(threaded, *source);
        expectSame(*many, *one);
    }
    delete group;
}

// The stereogram repeats its pattern at the full width where the scene is
// farthest and 16 % closer where it is nearest (25 and 21 pixels here, both
// whole, so the copies are exact); without a depth it does nothing; a
// pattern wider than the image or without rows is no fault.
TEST(PostProcess, StereogramSeparationFollowsTheDepth)
{
    // Counted bitmaps: each filter holds (and at its end frees) its pattern.
    auto* tile = new BitmapFloatRGB;
    tile->setSize(25, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 25; ++x) tile->setPixelRGB(x, y, rgb{float(x) / 25, float(y) / 3, float(x * y % 7) / 7});
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x1 | 0x8));  // colour and Zbuffer
    frame.setSize(120, 6);
    Bitmap* z = frame.channelById(3);
    ASSERT_NE(z, nullptr);
    // Far (10) everywhere but columns 80 ... 119, which are near (2).
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 120; ++x) z->setPixelGray(x, y, x >= 80 ? 2.0f : 10.0f);
    p_stereogram s(tile, 10, 0);
    EXPECT_EQ(s.requirementFlags(), 0x40001u);
    s.processBitmap(&frame, nullptr);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 10; x < 35; ++x) {
            const rgb a = frame.getPixelRGB(x, y), t = tile->getPixelRGB(x - 10, y % 3);
            ASSERT_EQ(a.r, t.r);
            ASSERT_EQ(a.g, t.g);
        }
        for (int32_t x = 35; x < 80; ++x) ASSERT_EQ(frame.getPixelRGB(x, y).r, frame.getPixelRGB(x - 25, y).r) << x;
        for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(frame.getPixelRGB(x, y).r, frame.getPixelRGB(x + 25, y).r) << x;
        for (int32_t x = 81; x < 120; ++x) ASSERT_EQ(frame.getPixelRGB(x, y).r, frame.getPixelRGB(x - 21, y).r) << x;
    }

    // Without a depth nothing changes.
    bmp_multibuffers flat;
    ASSERT_TRUE(flat.setChannelMask(0x1));
    flat.setSize(30, 4);
    flat.clearAll();
    flat.setPixelRGBA(3, 3, rgba{1, 1, 1, 1});
    s.processBitmap(&flat, nullptr);
    EXPECT_EQ(flat.getPixelRGB(3, 3).r, 1.0f);
    EXPECT_EQ(flat.getPixelRGB(4, 3).r, 0.0f);

    // A pattern wider than the image, and one without rows.
    auto* wide = new BitmapFloatRGB;
    auto* empty = new BitmapFloatRGB;
    wide->setSize(500, 2);
    wide->fill(rgba{0.5f, 0.5f, 0.5f, 1});
    empty->setSize(8, 0);
    p_stereogram tooWide(wide, -40, 0), noRows(empty, 0, 0);
    tooWide.processBitmap(&frame, nullptr);
    EXPECT_EQ(frame.getPixelRGB(119, 5).r, 0.5f);
    const float before = frame.getPixelRGB(7, 2).g;
    noRows.processBitmap(&frame, nullptr);
    EXPECT_EQ(frame.getPixelRGB(7, 2).g, before);
}

// Over a surface whose depth changes smoothly (a flat wall's distance along
// the rays grows away from the image centre) the separation grows by a
// fraction of a pixel a column: the pattern stretches and no column repeats
// its neighbour. Only where the separation jumps by a pixel or more, past
// the edge of a nearer object, does a column repeat its neighbour (that
// spot is seen by one eye only).
TEST(PostProcess, StereogramRepeatsANeighbourOnlyWhereSomethingIsHidden)
{
    auto* tile = new BitmapFloatRGB;
    tile->setSize(25, 2);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 25; ++x) tile->setPixelRGB(x, y, rgb{next(), next(), next()});
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x1 | 0x8));
    frame.setSize(200, 2);
    Bitmap* z = frame.channelById(3);
    ASSERT_NE(z, nullptr);
    // Row 0: a wall 3 units away seen through a pinhole of focal 100 pixels.
    // Row 1: a far wall (10) with a near block (2) over columns 120 ... 139.
    for (int32_t x = 0; x < 200; ++x) {
        const float u = (float(x) + 0.5f - 100.0f) / 100.0f;
        z->setPixelGray(x, 0, 3.0f * std::sqrt(1.0f + u * u));
        z->setPixelGray(x, 1, x >= 120 && x < 140 ? 2.0f : 10.0f);
    }
    p_stereogram s(tile, 10, 0);
    s.processBitmap(&frame, nullptr);
    auto same = [&](int32_t x, int32_t y) {
        const rgb a = frame.getPixelRGB(x, y), b = frame.getPixelRGB(x - 1, y);
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    int32_t repeats = 0;
    for (int32_t x = 1; x < 200; ++x) repeats += same(x, 0);
    EXPECT_EQ(repeats, 0);
    // The block's far edge: the one column the left eye cannot see repeats
    // its neighbour, and so do its copies a pattern width apart.
    for (int32_t x = 36; x < 200; ++x) EXPECT_EQ(same(x, 1), x >= 140 && (x - 140) % 25 == 0) << x;
}

// The depth channels hold distances along the primary rays; the render keeps
// each ray's cosine to the view axis beside them. A flat wall facing a
// pinhole camera is one depth along the axis, so it gives the plain pattern:
// every row is its pattern row repeated at the full pattern width, whether
// the depth comes from the Zbuffer channel or the auxiliary depth buffer.
TEST(PostProcess, StereogramOfAFlatWallIsThePlainRepeatingPattern)
{
    constexpr int32_t W = 160, H = 40, pw = 25, ph = 3, g = 60;
    auto* tile = new BitmapFloatRGB;
    tile->setSize(pw, ph);
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int32_t y = 0; y < ph; ++y)
        for (int32_t x = 0; x < pw; ++x) tile->setPixelRGB(x, y, rgb{next(), next(), next()});
    p_stereogram s(tile, g, 0);
    for (const bool inChannel : {true, false}) {
        SCOPED_TRACE(inChannel ? "Zbuffer channel" : "auxiliary depth");
        bmp_multibuffers frame;
        ASSERT_TRUE(frame.setChannelMask(inChannel ? (0x1 | 0x8) : 0x1));
        frame.setSize(W, H);
        frame.clearAll();
        RenderBuffers aux(W, H, RenderBuffers::wantDepth);
        ASSERT_NE(aux.depth, nullptr);
        ASSERT_NE(aux.viewCosine, nullptr);
        Bitmap* z = inChannel ? frame.channelById(3) : aux.depth;
        ASSERT_NE(z, nullptr);
        // A wall 3 units along the axis through a pinhole of focal 70 pixels:
        // the ray to (u, v) is 3 * sqrt(1 + u^2 + v^2) long.
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                const float u = (float(x) + 0.5f - 0.5f * W) / 70.0f, v = (float(y) + 0.5f - 0.5f * H) / 70.0f;
                const float c = 1.0f / std::sqrt(1.0f + u * u + v * v);
                z->setPixelGray(x, y, 3.0f / c);
                aux.viewCosine[size_t(y) * W + size_t(x)] = c;
            }
        s.processBitmap(&frame, &aux);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                const int32_t k = ((x - g) % pw + pw) % pw;
                const rgb a = frame.getPixelRGB(x, y), t = tile->getPixelRGB(k, y % ph);
                ASSERT_TRUE(a.r == t.r && a.g == t.g && a.b == t.b) << x << ", " << y;
            }
    }
}

namespace {

// Frame buffers of colour and depth with a few lit pixels on black.
struct LitFrame {
    bmp_multibuffers frame;
    explicit LitFrame(float depth)
    {
        EXPECT_TRUE(frame.setChannelMask(0x1 | 0x8));
        frame.setSize(24, 20);
        frame.clearAll();
        frame.setPixelRGBA(12, 10, rgba{2.0f, 1.0f, 0.5f, 1});
        frame.setPixelRGBA(3, 4, rgba{0.25f, 0.5f, 1.0f, 1});
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 24; ++x) frame.channelById(3)->setPixelGray(x, y, depth);
    }
    rgb total()
    {
        rgb t{0, 0, 0};
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 24; ++x) {
                const rgb c = frame.getPixelRGB(x, y);
                t.r += c.r;
                t.g += c.g;
                t.b += c.b;
            }
        return t;
    }
    int32_t litPixels()
    {
        int32_t n = 0;
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 24; ++x) n += frame.getPixelRGB(x, y).r > 0.0f;
        return n;
    }
};

BitmapFloatRGB* flatPattern()
{
    auto* b = new BitmapFloatRGB;
    b->setSize(8, 8);
    b->fill(rgba{1, 1, 1, 1});
    return b;
}

}  // namespace

// Glow and depth of field move light around and lose none of it; a pixel in
// focus (or with no depth: -1) stays where it is; without a depth the depth
// of field does nothing.
TEST(PostProcess, GlowAndDepthOfFieldKeepTheLight)
{
    const rgb before{2.25f, 1.5f, 1.5f};
    {
        LitFrame lit(5.0f);
        p_glow glow(flatPattern(), 0.25f, 3.0f);
        EXPECT_EQ(glow.requirementFlags(), 0x40000u);
        glow.processBitmap(&lit.frame, nullptr);
        const rgb after = lit.total();
        EXPECT_NEAR(after.r, before.r, 1e-4f);
        EXPECT_NEAR(after.b, before.b, 1e-4f);
        EXPECT_GT(lit.litPixels(), 2 * 25);
        EXPECT_GE(lit.frame.getPixelRGB(12, 10).r, 0.25f * 2.0f);
    }
    const struct {
        const char* name;
        float depth;
        float focus;
        bool spreads;
    } cases[] = {
        {"in focus", 5.0f, 5.0f, false},
        {"no depth (-1)", -1.0f, 5.0f, false},
        {"behind the focus", 9.0f, 5.0f, true},
        {"in front of the focus", 1.0f, 5.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LitFrame lit(c.depth);
        p_dof dof(flatPattern(), c.focus, 1.0f, 9);
        EXPECT_EQ(dof.requirementFlags(), 0x40001u);
        dof.processBitmap(&lit.frame, nullptr);
        const rgb after = lit.total();
        EXPECT_NEAR(after.r, before.r, 1e-4f);
        EXPECT_NEAR(after.g, before.g, 1e-4f);
        if (c.spreads) {
            // Radius min(3.5, 4): a 7 x 7 square (its edge rows and columns half covered).
            EXPECT_GE(lit.litPixels(), 2 * 49);
            EXPECT_LT(lit.frame.getPixelRGB(12, 10).r, 2.0f / 40);
        } else {
            EXPECT_EQ(lit.litPixels(), 2);
            EXPECT_NEAR(lit.frame.getPixelRGB(12, 10).r, 2.0f, 1e-6f);
        }
    }
    // No depth channel and no auxiliary buffers: nothing happens.
    bmp_multibuffers plain;
    ASSERT_TRUE(plain.setChannelMask(0x1));
    plain.setSize(10, 10);
    plain.clearAll();
    plain.setPixelRGBA(5, 5, rgba{1, 1, 1, 1});
    p_dof dof(flatPattern(), 0.0f, 10.0f, 9);
    dof.processBitmap(&plain, nullptr);
    EXPECT_EQ(plain.getPixelRGB(5, 5).r, 1.0f);
    EXPECT_EQ(plain.getPixelRGB(5, 6).r, 0.0f);
}

// The alpha trim grows transparency a pixel a step; the erosion lets the
// nearer surface's colour grow over the farther one a pixel a step.
TEST(PostProcess, AlphaTrimAndDepthErosion)
{
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x1 | 0x2 | 0x8));  // colour, alpha, Zbuffer
    frame.setSize(9, 1);
    frame.clearAll();
    for (int32_t x = 0; x < 9; ++x) {
        frame.alphaChannel()->setPixelGray(x, 0, x == 4 ? 0.0f : 1.0f);
        frame.setPixelRGB(x, 0, x < 3 ? rgb{1, 0, 0} : rgb{0, 0, 1});
        frame.channelById(3)->setPixelGray(x, 0, x < 3 ? 1.0f : 5.0f);  // red is nearer
    }
    p_trimAlpha trim(2);
    trim.processBitmap(&frame, nullptr);
    for (int32_t x = 0; x < 9; ++x)
        EXPECT_EQ(frame.alphaChannel()->getPixelGray(x, 0), x >= 2 && x <= 6 ? 0.0f : 1.0f) << x;

    p_erode erode(2);
    erode.processBitmap(&frame, nullptr);
    for (int32_t x = 0; x < 9; ++x) EXPECT_EQ(frame.getPixelRGB(x, 0).r, x < 5 ? 1.0f : 0.0f) << x;
    EXPECT_EQ(frame.channelById(3)->getPixelGray(4, 0), 5.0f);  // the depth stays
    // More steps end when nothing changes any more.
    p_erode all(1000);
    all.processBitmap(&frame, nullptr);
    EXPECT_EQ(frame.getPixelRGB(8, 0).r, 1.0f);
}

// The colour-guided alpha erosion takes transparency into dark pixels only.
TEST(PostProcess, AlphaErosionSparesBrightPixels)
{
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x1 | 0x2));
    frame.setSize(7, 1);
    frame.clearAll();
    // Transparent at 3; dark at 1, 2 and 4; bright at 0, 5 and 6.
    const float mean[7] = {0.9f, 0.05f, 0.1f, 0.0f, 0.1f, 0.8f, 0.9f};
    for (int32_t x = 0; x < 7; ++x) {
        frame.setPixelRGB(x, 0, rgb{mean[x], mean[x], mean[x]});
        frame.alphaChannel()->setPixelGray(x, 0, x == 3 ? 0.0f : 1.0f);
    }
    p_erodeAlpha erode(0.2f, 10);
    erode.processBitmap(&frame, nullptr);
    const float expected[7] = {1, 0, 0, 0, 0, 1, 1};
    for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(frame.alphaChannel()->getPixelGray(x, 0), expected[x]) << x;
}

// Tone-mapper nodes run over a finished frame: the colour goes through the
// node's tone mapper and alpha stays; a reversed node undoes it.
TEST(PostProcess, ToneMapperNodesMapTheFrame)
{
    Scene::install();
    MToneMapperSingle half(ToneMapperSettings{0.0f, 0.5f, 10});  // desaturate half way
    half.retain();
    BitmapFloatRGBA image;
    image.setSize(2, 1);
    image.setPixelRGBA(0, 0, rgba{0.9f, 0.3f, 0.0f, 0.25f});
    image.setPixelRGBA(1, 0, rgba{0.2f, 0.2f, 0.2f, 1.0f});
    EXPECT_EQ(half.processBitmap(&image, nullptr), 1);
    rgba p = image.getPixelRGBA(0, 0);
    EXPECT_NEAR(p.r, 0.5f * 0.9f + 0.5f * 0.4f, 1e-6);
    EXPECT_NEAR(p.g, 0.5f * 0.3f + 0.5f * 0.4f, 1e-6);
    EXPECT_NEAR(p.b, 0.5f * 0.4f, 1e-6);
    EXPECT_EQ(p.a, 0.25f);
    EXPECT_NEAR(image.getPixelRGBA(1, 0).r, 0.2f, 1e-6);

    auto* reverse = new MToneMapperReverse(&half);
    reverse->retain();
    EXPECT_EQ(reverse->processBitmap(&image, nullptr), 1);
    p = image.getPixelRGBA(0, 0);
    EXPECT_NEAR(p.r, 0.9f, 1e-5);
    EXPECT_NEAR(p.g, 0.3f, 1e-5);
    EXPECT_NEAR(p.b, 0.0f, 1e-5);

    // The frame buffers: their main colour channel is mapped in place.
    bmp_multibuffers frame;
    ASSERT_TRUE(frame.setChannelMask(0x3));
    frame.setSize(1, 1);
    frame.setPixelRGBA(0, 0, rgba{1.0f, 0.0f, 0.5f, 1.0f});
    p_tonemap process(&half);
    EXPECT_EQ(process.processBitmap(&frame, nullptr), 1);
    EXPECT_NEAR(frame.getPixelRGB(0, 0).r, 0.75f, 1e-6);
    EXPECT_NEAR(frame.getPixelRGB(0, 0).g, 0.25f, 1e-6);
    reverse->release();
}
