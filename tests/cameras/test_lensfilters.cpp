// Lens filters: the pinhole, the disc, and the aperture bitmap drawn by
// rejection, read from images that ImageMagick makes at test time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "cameras/lensfilters.h"
#include "core/module.h"
#include "core/ranmar.h"
#include "image/bitmap_templates.h"
#include "tests/testutil.h"

namespace {

// Lens positions accepted per sample; 10^5 of them in the distribution tests.
constexpr int kDraws = 100000;
// Tied to the bound below, which holds for 16 - 1 = 15 degrees of freedom; another bin count needs
// another bound. It also gives each column of the 16-pixel test images one bin.
constexpr int kBins = 16;
// 99 % point of the chi-square distribution with 15 degrees of freedom.
constexpr double kChi2Bound15 = 30.578;

// The caller owns the returned bitmap and has to keep it in a smart pointer or delete it.
BitmapFloatRGB* uniformBitmap(int32_t w, int32_t h, float r, float g, float b)
{
    BitmapFloatRGB* bm = new BitmapFloatRGB;
    bm->setSize(w, h);
    bm->fill(rgba{r, g, b, 1.0f});
    return bm;
}

}  // namespace

TEST(LensFilter, PinholeIsTheCentreWithUnitWeight)
{
    RanmarGenerator g(7u);
    const RanmarGenerator before = g;
    // Arbitrary non-zero values, so the pinhole is called with a sequence already under way.
    LensSequenceState state{0.25f, 0.5f, 9};
    float pos[2] = {5, 5}, w[3] = {5, 5, 5};
    pinholeLens()->sampleLens(g, pos, w);
    EXPECT_EQ(pos[0], 0.0f);
    EXPECT_EQ(pos[1], 0.0f);
    EXPECT_EQ(w[0], 1.0f);
    EXPECT_EQ(w[2], 1.0f);
    // Marked again, since the values left by sampleLens would otherwise let a sequence call that
    // writes nothing pass.
    pos[0] = pos[1] = 5;
    w[0] = w[1] = w[2] = 5;
    pinholeLens()->sampleLensSequence(g, state, pos, w);
    EXPECT_EQ(pos[0], 0.0f);
    EXPECT_EQ(pos[1], 0.0f);
    EXPECT_EQ(w[1], 1.0f);
    EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);  // draws nothing
    // Repeated calls return one shared instance, which lets callers compare pointers.
    EXPECT_EQ(pinholeLens(), pinholeLens());
}

TEST(LensFilter, CircleFillsTheUnitDiscEvenly)
{
    lens_circle lens;
    RanmarGenerator g(99u);
    LensSequenceState state{0.0f, 0.0f, 0};
    // Runs the same statistics twice, first on the random draw and then on the sequence, because
    // both have to fill the disc evenly.
    for (int sequence = 0; sequence < 2; ++sequence) {
        int inner = 0;
        float largest = 0.0f;
        double sx = 0, sy = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            float pos[2], w[3];
            if (sequence)
                lens.sampleLensSequence(g, state, pos, w);
            else
                lens.sampleLens(g, pos, w);
            const float r = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1]);
            ASSERT_LE(pos[0] * pos[0] + pos[1] * pos[1], 1.0f);
            EXPECT_EQ(w[0], 1.0f);
            largest = std::fmax(largest, r);
            // Adds one for each position within half the radius. With 20000 draws the share
            // scatters by about 0.003, so the tolerance of 0.015 below is close to five times
            // that.
            inner += r < 0.5f;
            sx += pos[0];
            sy += pos[1];
        }
        // The ring beyond 0.99 holds about 2 % of the area, some 400 of the draws, so missing it
        // would mean that the disc is not filled to its rim.
        EXPECT_GT(largest, 0.99f) << sequence;
        // A uniform disc has a quarter of its area within half its radius.
        EXPECT_NEAR(inner / double(n), 0.25, 0.015) << sequence;
        EXPECT_NEAR(sx / n, 0.0, 0.02) << sequence;
        EXPECT_NEAR(sy / n, 0.0, 0.02) << sequence;
    }
}

TEST(LensBitmap, WhiteAcceptsEveryFirstDrawOverTheFullSquare)
{
    std::unique_ptr<BitmapFloatRGB> white(uniformBitmap(4, 4, 1, 1, 1));
    lens_bitmap lens(white.get());
    EXPECT_EQ(lens.brightest, 1.0f);
    RanmarGenerator g(2024u);
    for (int i = 0; i < 1000; ++i) {
        // Replays the draws of one attempt on a copy, in the order the lens makes them:
        // horizontal, vertical, acceptance.
        RanmarGenerator copy = g;
        const float u = copy.next(), v = copy.next();
        copy.next();  // the acceptance draw
        float pos[2], w[3];
        lens.sampleLens(g, pos, w);
        // Stretches a number between 0 and 1 over the square from -1 to 1, so 0.25 becomes -0.5.
        // The corners outside the unit disc are included.
        EXPECT_EQ(pos[0], 2.0f * u - 1.0f);
        EXPECT_EQ(pos[1], 2.0f * v - 1.0f);
        EXPECT_EQ(w[0], 1.0f);
        EXPECT_EQ(w[1], 1.0f);
        EXPECT_EQ(w[2], 1.0f);
        // Equal generator states prove that exactly three numbers were drawn, so the first attempt
        // was accepted.
        EXPECT_EQ(std::memcmp(&g, &copy, sizeof g), 0);
    }
}

TEST(LensBitmap, AcceptanceTableIsTheFixedPrivateStream)
{
    std::unique_ptr<BitmapFloatRGB> white(uniformBitmap(2, 2, 1, 1, 1));
    lens_bitmap a(white.get()), b(white.get());
    // Seeded like the table, which must hold this stream from its first number on. Two lenses
    // therefore share the same table, and building one takes nothing from a caller's generator.
    RanmarGenerator g(180315475u);
    for (int i = 0; i < lens_bitmap::kTableSize; i += 4099) EXPECT_EQ(a.acceptance[i], b.acceptance[i]);
    EXPECT_EQ(a.acceptance[0], g.next());
    EXPECT_EQ(a.acceptance[1], g.next());
}

TEST(LensBitmap, SequenceIndexWrapsAroundTheTable)
{
    std::unique_ptr<BitmapFloatRGB> white(uniformBitmap(2, 2, 1, 1, 1));
    lens_bitmap lens(white.get());
    RanmarGenerator g(5u);
    // Each attempt uses one table entry and a white bitmap accepts the first, so the two calls
    // below step from 32766 to 32767 and then back to 0.
    LensSequenceState state{0.0f, 0.0f, 32766};
    float pos[2], w[3];
    lens.sampleLensSequence(g, state, pos, w);
    EXPECT_EQ(state.index, 32767);
    lens.sampleLensSequence(g, state, pos, w);
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(w[0], 1.0f);
    EXPECT_GE(pos[0], -1.0f);
    EXPECT_LE(pos[0], 1.0f);
}

TEST(LensBitmap, BrightChannelsAreCappedAtOne)
{
    std::unique_ptr<BitmapFloatRGB> bright(uniformBitmap(3, 3, 2.0f, 1.0f, 0.0f));
    lens_bitmap lens(bright.get());
    // The brightest channel is 2, but the stored value stops at one.
    EXPECT_EQ(lens.brightest, 1.0f);
    RanmarGenerator g(31u);
    for (int i = 0; i < 100; ++i) {
        // Advanced by three numbers for a single attempt, which is what each call may use when
        // nothing is rejected.
        RanmarGenerator copy = g;
        copy.next();
        copy.next();
        copy.next();
        float pos[2], w[3];
        lens.sampleLens(g, pos, w);
        // Acceptance (2 + 1 + 0) / 3 = 1: every first draw passes with the colour as weight.
        EXPECT_NEAR(w[0], 2.0f, 1e-5f);
        EXPECT_NEAR(w[1], 1.0f, 1e-5f);
        EXPECT_EQ(w[2], 0.0f);
        EXPECT_EQ(std::memcmp(&g, &copy, sizeof g), 0);
    }
}

TEST(LensBitmap, BlackOrEmptyBitmapOpensTheWholeSquare)
{
    std::unique_ptr<BitmapFloatRGB> black(uniformBitmap(3, 3, 0, 0, 0));
    std::unique_ptr<BitmapFloatRGB> empty(new BitmapFloatRGB);
    // A black bitmap and one without pixels have to take the same path: no brightness to follow,
    // so a position is taken from the whole square with unit weight and without any rejection,
    // which could never end in an acceptance.
    for (Bitmap* bm : {static_cast<Bitmap*>(black.get()), static_cast<Bitmap*>(empty.get())}) {
        lens_bitmap lens(bm);
        EXPECT_EQ(lens.brightest, 0.0f);
        RanmarGenerator g(8u);
        RanmarGenerator copy = g;
        const float u = copy.next(), v = copy.next();
        float pos[2], w[3];
        lens.sampleLens(g, pos, w);
        EXPECT_EQ(pos[0], 2.0f * u - 1.0f);
        EXPECT_EQ(pos[1], 2.0f * v - 1.0f);
        EXPECT_EQ(w[0], 1.0f);
        LensSequenceState state{0.0f, 0.0f, 0};
        lens.sampleLensSequence(g, state, pos, w);
        // The sequence still moves on by one, so repeated calls do not stay on the same entry.
        EXPECT_EQ(state.index, 1);
        EXPECT_EQ(w[2], 1.0f);
    }
}

// A bitmap whose mean brightness is negative everywhere can never accept a
// position: the draw gives up and lets no light through.
TEST(LensBitmap, NothingAcceptableGivesZeroWeight)
{
    // The mean is (1 - 1 - 1) / 3, below zero, while the brightest channel is 1. The bitmap
    // therefore does not count as black, and each attempt is rejected until the limit is reached.
    std::unique_ptr<BitmapFloatRGB> odd(uniformBitmap(2, 2, 1.0f, -1.0f, -1.0f));
    lens_bitmap lens(odd.get());
    EXPECT_EQ(lens.brightest, 1.0f);
    RanmarGenerator g(77u);
    float pos[2], w[3];
    lens.sampleLens(g, pos, w);
    EXPECT_EQ(w[0], 0.0f);
    EXPECT_EQ(w[1], 0.0f);
    EXPECT_EQ(w[2], 0.0f);
    LensSequenceState state{0.0f, 0.0f, 0};
    lens.sampleLensSequence(g, state, pos, w);
    EXPECT_EQ(w[0], 0.0f);
    // Each failed attempt uses up one table entry, so starting from 0 the index ends at the number
    // of attempts, wrapped to the table.
    EXPECT_EQ(state.index, lens_bitmap::kMaxTries % lens_bitmap::kTableSize);
}

// Makes the test images once for the whole suite and shares them through static members, while the
// engine's module set is built and released around each single test.
class LensImage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Checked first, so a machine without the tool gets a message naming the package instead
        // of an unexplained failure of the command below.
        ASSERT_EQ(std::system("command -v convert >/dev/null 2>&1"), 0)
            << "ImageMagick's convert is missing: install the package imagemagick (tools/deps.sh)";
        ASSERT_TRUE(scratch.make("lens"));
        dir = scratch.path();
        // Left half white, right half a quarter grey; and a tinted disc on black.
        const std::string cmd = "cd " + dir +
                                " && convert -size 16x16 xc:white -fill 'gray(25%)' -draw 'rectangle 8,0 15,15'"
                                " -type truecolor BMP3:halves.bmp"
                                " && convert -size 16x16 xc:black -fill 'rgb(255,128,0)' -draw 'circle 8,8 8,2'"
                                " -type truecolor BMP3:disc.bmp";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void TearDownTestSuite() { scratch.remove(); }

    void SetUp() override
    {
        ModuleSet* t = engineModuleSet();
        // Cleared before init, so nothing a previous test left in the shared set is taken over.
        std::memset(t, 0, sizeof *t);
        ASSERT_TRUE(t->init(nullptr));
    }
    void TearDown() override { engineModuleSet()->release(); }

    // Reads an image from the scratch directory; the caller owns the result. A failed load is not
    // reported here, which is why the tests check the width first.
    static std::unique_ptr<BitmapFloatRGB> load(const char* name)
    {
        std::unique_ptr<BitmapFloatRGB> bm(new BitmapFloatRGB);
        bm->loadFile((dir + "/" + name).c_str(), 0.0f);
        return bm;
    }

    // Share of accepted positions expected in each column bin: the bitmap's
    // mean brightness integrated over the bin.
    static void expectedShares(Bitmap& bm, double share[kBins])
    {
        double total = 0;
        // Samples each bin on a 64 by 64 grid of cell midpoints. Going through sampleRGB brings in
        // the same blending between pixels that the lens positions are subject to.
        const int n = 64;
        for (int bin = 0; bin < kBins; ++bin) {
            double s = 0;
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    const float u = (bin + (i + 0.5f) / n) / kBins, v = (j + 0.5f) / n;
                    const rgb c = bm.sampleRGB(u, v);
                    // Negative brightness counts as zero, since such a place can never be
                    // accepted.
                    s += std::fmax(0.0f, (c.r + c.g + c.b) / 3.0f);
                }
            }
            share[bin] = s;
            total += s;
        }
        // Dividing by the total makes the shares add up to one, so multiplying by the number of
        // draws gives expected counts.
        for (int bin = 0; bin < kBins; ++bin) share[bin] /= total;
    }

    static testutil::ScratchDir scratch;
    static std::string dir;
};

testutil::ScratchDir LensImage::scratch;
std::string LensImage::dir;

TEST_F(LensImage, PositionsFollowTheBitmapBrightness)
{
    std::unique_ptr<BitmapFloatRGB> halves = load("halves.bmp");
    ASSERT_EQ(halves->width(), 16);
    EXPECT_NEAR(halves->getPixelRGB(12, 3).r, 0.25f, 0.01f);
    lens_bitmap lens(halves.get());
    EXPECT_EQ(lens.brightest, 1.0f);
    double share[kBins];
    expectedShares(*halves, share);

    for (int sequence = 0; sequence < 2; ++sequence) {
        // Seeded afresh for each round, so the result for the sequence does not depend on how many
        // numbers the random round used.
        RanmarGenerator g(4242u);
        LensSequenceState state{0.0f, 0.0f, 0};
        int counts[kBins] = {0};
        for (int i = 0; i < kDraws; ++i) {
            float pos[2], w[3];
            if (sequence)
                lens.sampleLensSequence(g, state, pos, w);
            else
                lens.sampleLens(g, pos, w);
            // Grey is accepted a quarter as often and weighs the same as white.
            ASSERT_NEAR(w[0], 1.0f, 1e-5f);
            // Maps the position from -1..1 to a column bin: 0.3 gives 1.3 * 0.5 * 16 = 10.4, bin
            // 10.
            int bin = static_cast<int>((pos[0] + 1.0f) * 0.5f * kBins);
            // A position of exactly 1 would give bin 16, one past the array, so it joins the last
            // bin.
            if (bin == kBins) bin = kBins - 1;
            ++counts[bin];
        }
        double chi2 = 0;
        for (int bin = 0; bin < kBins; ++bin) {
            // Without blending a white column would expect 10000 positions and a grey one 2500;
            // the measured shares shift this near the borders of the halves.
            const double e = share[bin] * kDraws;
            chi2 += (counts[bin] - e) * (counts[bin] - e) / e;
        }
        EXPECT_LT(chi2, kChi2Bound15) << (sequence ? "sequence" : "random");
        // The bright half holds about four fifths of the positions (less the
        // blend across its two borders).
        int left = 0;
        double expectedLeft = 0;
        for (int bin = 0; bin < kBins / 2; ++bin) {
            left += counts[bin];
            expectedLeft += share[bin];
        }
        // Hard halves would give 8 / (8 + 2) = 0.8; the blending at the borders lowers it to about
        // 0.78. This checks the reference itself before the counts are held against it.
        EXPECT_NEAR(expectedLeft, 0.78, 0.01);
        EXPECT_NEAR(left / double(kDraws), expectedLeft, 0.005);
    }
}

TEST_F(LensImage, TintedApertureWeighsByItsNormalisedColour)
{
    std::unique_ptr<BitmapFloatRGB> disc = load("disc.bmp");
    ASSERT_EQ(disc->width(), 16);
    lens_bitmap lens(disc.get());
    EXPECT_EQ(lens.brightest, 1.0f);
    RanmarGenerator g(11u);
    double sum[3] = {0, 0, 0};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float pos[2], w[3];
        lens.sampleLens(g, pos, w);
        // Nothing is accepted in the black corners: the drawn disc has its
        // centre at pixel 8 (lens position 1/16) and radius 6 pixels; with its
        // antialiased edge and the bilinear reach (up to one pixel along each
        // axis) it stays within 8 of the lens's 8-pixel radius.
        const float dx = pos[0] - 0.0625f, dy = pos[1] - 0.0625f;
        ASSERT_LE(std::sqrt(dx * dx + dy * dy), 1.0f);
        for (int k = 0; k < 3; ++k) sum[k] += w[k];
    }
    // Weight = colour / mean brightness: the tint's proportions, with mean 1.
    EXPECT_NEAR(sum[0] / n, 1.0 / (1.0 + 128.0 / 255.0) * 3.0, 0.02);
    // The tint's mean is (1 + 0.502 + 0) / 3, about 0.501, so red weighs about 1.997 and green
    // about 1.003. The three weights add up to 3, and the aperture colours the light without
    // changing its mean.
    EXPECT_NEAR(sum[1] / n, (128.0 / 255.0) / (1.0 + 128.0 / 255.0) * 3.0, 0.02);
    EXPECT_NEAR(sum[2] / n, 0.0, 1e-6);
}
