// Drawing primitives, copying and compositing, resampling and pixel
// serialisation on bitmaps of several classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/stream.h"
#include "core/threads.h"
#include "image/bitmap_draw.h"
#include "image/bitmap_templates.h"

namespace {

using Points = std::set<std::pair<int, int>>;

const rgba kWhite{1, 1, 1, 1};
const rgba kBlack{0, 0, 0, 1};
const rgba kRed{1, 0, 0, 1};

// The pixels of a gray bitmap that are not 0.
Points lit(Bitmap& b)
{
    Points p;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixelGray(x, y) != 0.0f) p.insert({x, y});
    return p;
}

void expectRGBA(const rgba& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

TEST(Draw, Lines)
{
    struct Case {
        int x0, y0, x1, y1;
        Points expect;
    } cases[] = {
        {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // the end point is not drawn
        {4, 0, 0, 0, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},
        {0, 0, 0, 2, {{0, 0}, {0, 1}}},                    // y-major
        {-3, 0, 2, 0, {{0, 0}, {1, 0}}},                   // clipped at the left edge
        {-5, -5, -1, -1, {}},                              // invisible
        {INT_MIN, 1, INT_MAX, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},  // no overflow
        {2, 2, 2, 2, {}},
        // To one past the last column: the line includes it (the help's way).
        {0, 2, 5, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    };
    for (const Case& c : cases) {
        BitmapFloatGray b;
        b.setSize(5, 3);
        b.flags = 0;
        b.drawLine(c.x0, c.y0, c.x1, c.y1, kWhite);
        EXPECT_EQ(lit(b), c.expect) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
    BitmapFloatGray b;
    b.setSize(5, 3);
    b.flags = 0;
    b.drawLine(0, 0, 4, 0, kWhite);
    EXPECT_TRUE(b.flags & bitmapChanged);
}

TEST(Draw, Circles)
{
    BitmapFloatGray b;
    b.setSize(5, 5);
    b.drawCircle(2, 2, 0, kWhite);
    EXPECT_EQ(lit(b), (Points{{2, 2}}));

    b.setSize(5, 5);
    b.drawCircle(2, 2, 2, kWhite);
    EXPECT_EQ(lit(b), (Points{{4, 2}, {0, 2}, {2, 4}, {2, 0}, {1, 0}, {3, 0}, {1, 4}, {3, 4}, {0, 1}, {4, 1},
                              {0, 3}, {4, 3}}));

    // Points outside are skipped, even far away.
    b.setSize(5, 5);
    b.drawCircle(0, 0, 4, kWhite);
    b.drawCircle(INT_MAX - 1, 0, 3, kWhite);
    EXPECT_EQ(lit(b).count({4, 0}), 1u);
}

// The plain midpoint walk of a circle, clipped afterwards: the oracle for a
// radius far past the bitmap, which drawCircle walks only where it can show.
Points midpointCircle(int64_t cx, int64_t cy, int64_t r, int w, int h)
{
    Points p;
    auto plot = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < w && y < h) p.insert({int(x), int(y)});
    };
    plot(cx + r, cy), plot(cx - r, cy), plot(cx, cy + r), plot(cx, cy - r);
    for (int64_t d = 1 - r, x = 0, y = r; x < y;) {
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
        ++x;
        for (const auto& q : {std::make_pair(x, y), std::make_pair(y, x)})
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) plot(cx + sx * q.first, cy + sy * q.second);
    }
    return p;
}

TEST(Draw, CirclesFarLargerThanTheBitmapAreClippedBeforeTheWalk)
{
    const struct {
        int cx, cy, r;
    } cases[] = {{8, 8, 300},     {-290, 5, 300}, {5, 310, 300}, {300, 300, 410},
                 {-200, -200, 290}, {8, 8, 5000},  {4000, 8, 4000}, {8, -3000, 3008}};
    for (const auto& c : cases) {
        BitmapFloatGray b;
        b.setSize(16, 16);
        b.drawCircle(c.cx, c.cy, c.r, kWhite);
        EXPECT_EQ(lit(b), midpointCircle(c.cx, c.cy, c.r, 16, 16)) << c.cx << " " << c.cy << " " << c.r;
    }
    // A radius of a billion: the arc through the bitmap, every lit pixel on it.
    BitmapFloatGray b;
    b.setSize(8, 8);
    b.drawCircle(4, 4 - 1000000000, 1000000000, kWhite);
    const Points arc = lit(b);
    EXPECT_GE(arc.size(), 8u);
    for (const auto& q : arc) EXPECT_EQ(q.second, 4) << q.first;
    b.setSize(8, 8);
    b.drawCircle(4, 4, 1000000000, kWhite);
    EXPECT_TRUE(lit(b).empty());
}

TEST(Draw, FloodFill)
{
    BitmapFloatRGBA b;
    b.setSize(3, 3);
    b.fill(kWhite);
    b.setPixelRGBA(1, 1, kBlack);
    b.floodFill(0, 0, kRed, 0.0f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x == 1 && y == 1)
                expectRGBA(b.getPixelRGBA(x, y), 0, 0, 0, 1);
            else
                expectRGBA(b.getPixelRGBA(x, y), 1, 0, 0, 1);

    // A fill colour within tolerance of the start pixel fills everything.
    b.fill(kWhite);
    b.setPixelRGBA(1, 1, kBlack);
    b.floodFill(0, 0, kWhite, 0.0f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) expectRGBA(b.getPixelRGBA(x, y), 1, 1, 1, 1);

    b.floodFill(-1, 0, kRed, 0.0f);  // outside: nothing
    b.floodFill(3, 0, kRed, 0.0f);
    expectRGBA(b.getPixelRGBA(0, 0), 1, 1, 1, 1);
}

TEST(Draw, FloodFillEndsWhenBytesCannotHoldTheFillColour)
{
    // The fill colour is outside the tolerance, but stored in bytes it is the
    // start colour again: a fill that recognised done pixels by colour would
    // never end.
    BitmapCharRGBA b;
    b.setSize(40, 30);
    b.floodFill(5, 5, rgba{0.001f, 0, 0, 1}, 0.0005f);
    expectRGBA(b.getPixelRGBA(39, 29), 0, 0, 0, 1);
}

TEST(Draw, FloodFillLargeRegionWithWalls)
{
    // A serpentine corridor: a deep recursion would overflow, spans do not.
    BitmapFloatGray b;
    b.setSize(400, 400);
    for (int x = 1; x < 400; x += 2)
        for (int y = 0; y < 399; ++y) b.setPixelGray(x, (x / 2) % 2 ? y + 1 : y, 1.0f);
    b.floodFill(0, 0, rgba{0.5f, 0.5f, 0.5f, 1}, 0.0f);
    int filled = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) filled += b.getPixelGray(x, y) == 0.5f;
    EXPECT_EQ(filled, 200 * 400 + 200);  // every even column plus the wall gaps
}

TEST(Draw, TextFromAtlas)
{
    // A 6 x 2 gray atlas: glyph 'A' at x 0 (2 wide), glyph 'B' at x 2 (3 wide).
    BitmapFloatGray atlas;
    atlas.setSize(6, 2);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y) atlas.setPixelGray(x, y, (x + 1) / 10.0f + y);
    std::vector<int16_t> glyphs(glyphTableLength, 0);
    glyphs[0] = 2;
    auto set = [&](int code, int x, int w, int adv) {
        glyphs[2 + 3 * code] = int16_t(x);
        glyphs[3 + 3 * code] = int16_t(w);
        glyphs[4 + 3 * code] = int16_t(adv);
    };
    set('A', 0, 2, 3);
    set('B', 2, 3, 3);
    set('W', 4, 4, 2);  // wider than the atlas's remaining columns and its advance
    BitmapFloatGray t;
    t.drawText("AB", atlas, glyphs.data());
    ASSERT_EQ(t.width(), 6);
    ASSERT_EQ(t.height(), 2);
    const float row0[] = {0.1f, 0.2f, 0, 0.3f, 0.4f, 0.5f};
    for (int x = 0; x < 6; ++x) {
        EXPECT_FLOAT_EQ(t.getPixelGray(x, 0), row0[x]);
        EXPECT_FLOAT_EQ(t.getPixelGray(x, 1), row0[x] == 0 ? 0 : row0[x] + 1);
    }
    // 'A' + 128 looks up 'A'; a glyph reaching past bitmap and atlas writes what fits.
    const char high[] = {char('A' + 128), 'W', 0};
    t.drawText(high, atlas, glyphs.data());
    ASSERT_EQ(t.width(), 5);
    EXPECT_FLOAT_EQ(t.getPixelGray(3, 0), 0.5f);
    EXPECT_FLOAT_EQ(t.getPixelGray(4, 0), 0.6f);
    t.drawText("", atlas, glyphs.data());
    EXPECT_FALSE(t.hasPixels());
}

TEST(Draw, Checker)
{
    BitmapFloatGray b;
    b.fillChecker(4, 4, 2, rgba{1, 1, 1, 1}, rgba{0.5f, 0.5f, 0.5f, 1});
    const float expect[4][4] = {{.5f, .5f, 1, 1}, {.5f, .5f, 1, 1}, {1, 1, .5f, .5f}, {1, 1, .5f, .5f}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(b.getPixelGray(x, y), expect[y][x]);
    b.fillChecker(2, 1, 0, kWhite, kBlack);  // no cell size: one-pixel cells
    EXPECT_FLOAT_EQ(b.getPixelGray(0, 0), 0);
    EXPECT_FLOAT_EQ(b.getPixelGray(1, 0), 1);
}

TEST(Draw, CopyRectClipsToBothBitmaps)
{
    BitmapFloatGray src;
    src.setSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.setPixelGray(x, y, float(1 + x + 4 * y));
    struct Case {
        int dx, dy, sx, sy, w, h;
        std::vector<std::pair<std::pair<int, int>, float>> expect;  // (x, y) -> value
        size_t count;                                               // pixels written
    } cases[] = {
        {3, 3, 0, 0, 4, 4, {{{3, 3}, 1}, {{4, 4}, 6}}, 4},   // only a 2 x 2 block fits
        {-2, -2, 0, 0, 4, 4, {{{0, 0}, 11}, {{1, 1}, 16}}, 4},  // negative target cuts the source
        {0, 0, -1, 0, 4, 4, {{{1, 0}, 1}, {{3, 3}, 15}}, 12},   // negative source cuts the target
        {0, 0, 3, 3, 9, 9, {{{0, 0}, 16}}, 1},
        {0, 0, 0, 0, -1, 4, {}, 0},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}, 0},
    };
    for (const Case& c : cases) {
        BitmapFloatGray dst;
        dst.setSize(5, 5);
        dst.copyRect(src, c.dx, c.dy, c.sx, c.sy, c.w, c.h, false);
        EXPECT_EQ(lit(dst).size(), c.count) << c.dx << "," << c.dy << " " << c.sx << "," << c.sy;
        for (const auto& e : c.expect)
            EXPECT_FLOAT_EQ(dst.getPixelGray(e.first.first, e.first.second), e.second);
    }
    // paste is a whole-source copyRect.
    BitmapFloatGray dst;
    dst.setSize(3, 3);
    dst.paste(src, -1, -1, false);
    EXPECT_FLOAT_EQ(dst.getPixelGray(0, 0), 6);
    EXPECT_FLOAT_EQ(dst.getPixelGray(2, 2), 16);
}

TEST(Draw, CopyRectWithinOneBitmapOverlapping)
{
    BitmapFloatGray b;
    b.setSize(5, 1);
    for (int x = 0; x < 5; ++x) b.setPixelGray(x, 0, float(x));
    b.copyRect(b, 1, 0, 0, 0, 4, 1, false);  // shift right by one
    const float expect[] = {0, 0, 1, 2, 3};
    for (int x = 0; x < 5; ++x) EXPECT_FLOAT_EQ(b.getPixelGray(x, 0), expect[x]);
    b.copyRect(b, 0, 0, 1, 0, 4, 1, false);  // and back left
    const float back[] = {0, 1, 2, 3, 3};
    for (int x = 0; x < 5; ++x) EXPECT_FLOAT_EQ(b.getPixelGray(x, 0), back[x]);
}

TEST(Draw, OverCompositing)
{
    expectRGBA(compositePixelOver(rgba{1, 0, 0, 0.5f}, rgba{0, 0, 1, 1}), 0.5f, 0, 0.5f, 0.75f);
    // An alpha above 1 removes the bottom entirely instead of inverting it.
    expectRGBA(compositePixelOver(rgba{1, 1, 1, 2}, rgba{1, 1, 1, 1}), 2, 2, 2, 4);

    BitmapFloatRGBA top;
    top.setSize(2, 1);
    top.setPixelRGBA(0, 0, rgba{1, 0, 0, 0.5f});
    top.setPixelRGBA(1, 0, rgba{1, 0, 0, 0.5f});
    BitmapFloatRGBA back;
    back.setSize(1, 1);
    back.setPixelRGBA(0, 0, rgba{0, 0, 1, 1});
    top.compositeOver(&back);  // the pixel beyond the background is over black
    expectRGBA(top.getPixelRGBA(0, 0), 0.5f, 0, 0.5f, 0.75f);
    expectRGBA(top.getPixelRGBA(1, 0), 0.5f, 0, 0, 0.75f);
    top.setPixelRGBA(0, 0, rgba{0, 1, 0, 0});
    top.compositeOver(nullptr);
    expectRGBA(top.getPixelRGBA(0, 0), 0, 0, 0, 1);

    BitmapFloatRGBA dst;
    dst.setSize(1, 1);
    dst.setPixelRGBA(0, 0, rgba{0, 0, 1, 1});
    BitmapFloatRGBA src;
    src.setSize(1, 1);
    src.setPixelRGBA(0, 0, rgba{1, 0, 0, 0.5f});
    dst.paste(src, 0, 0, true);
    expectRGBA(dst.getPixelRGBA(0, 0), 0.5f, 0, 0.5f, 0.75f);
}

TEST(Draw, PixelArithmetic)
{
    BitmapFloatRGBA a;
    a.setSize(2, 1);
    a.fill(rgba{0.1f, 0.2f, 0.3f, 0.5f});
    BitmapFloatRGB b;
    b.setSize(2, 1);
    b.fill(rgba{1, 2, 3, 1});
    a.addRGB(b);
    expectRGBA(a.getPixelRGBA(0, 0), 1.1f, 2.2f, 3.3f, 0.5f);
    BitmapFloatRGB other;
    other.setSize(3, 1);
    a.addRGB(other);  // sizes differ: nothing
    expectRGBA(a.getPixelRGBA(1, 0), 1.1f, 2.2f, 3.3f, 0.5f);

    a.scaleOffset(rgba{2, 2, 2, 2}, rgba{0, 0, 0, -1});
    expectRGBA(a.getPixelRGBA(0, 0), 2.2f, 4.4f, 6.6f, 0);
    a.grayAll();
    expectRGBA(a.getPixelRGBA(0, 0), 4.4f, 4.4f, 4.4f, 4.4f);

    // multiplyAdd: b * w + a over the smallest size; a weight at the float
    // limit marks the pixel as huge.
    BitmapFloatRGBA A, B, out;
    A.setSize(3, 2);
    A.fill(rgba{1, 1, 1, 1});
    B.setSize(2, 2);
    B.fill(rgba{0.5f, 0.25f, 0, 1});
    BitmapFloatGray W;
    W.setSize(2, 3);
    W.fillGray(2);
    W.setPixelGray(1, 1, std::numeric_limits<float>::max());
    out.multiplyAdd(A, B, W);
    ASSERT_EQ(out.width(), 2);
    ASSERT_EQ(out.height(), 2);
    expectRGBA(out.getPixelRGBA(0, 0), 2, 1.5f, 1, 3);
    expectRGBA(out.getPixelRGBA(1, 1), 3.4028235e38f, 3.4028235e38f, 3.4028235e38f, 1);
    // Accumulating into an operand that must shrink works from its copy.
    A.multiplyAdd(A, B, W);
    ASSERT_EQ(A.width(), 2);
    expectRGBA(A.getPixelRGBA(1, 0), 2, 1.5f, 1, 3);
}

TEST(Draw, AlphaFromGrayClipsToTheSmallerBitmap)
{
    BitmapFloatRGBA b;
    b.setSize(3, 2);
    b.fill(rgba{1, 1, 1, 1});
    BitmapFloatGray g;
    g.setSize(2, 1);
    g.fillGray(0.25f);
    b.alphaFromGray(g);
    EXPECT_FLOAT_EQ(b.getPixelRGBA(1, 0).a, 0.25f);
    EXPECT_FLOAT_EQ(b.getPixelRGBA(2, 0).a, 1.0f);  // beyond the gray bitmap: unchanged
    EXPECT_FLOAT_EQ(b.getPixelRGBA(0, 1).a, 1.0f);
}

TEST(Draw, ClampRGBOnlyOnFloatRGBInsideTheRectangle)
{
    BitmapFloatRGB b;
    b.setSize(3, 1);
    b.fill(rgba{0.5f, 2, -1, 1});
    b.clampRGBMax(1, -5, 99, 99, 1.0f);
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 0).g, 2);
    EXPECT_FLOAT_EQ(b.getPixelRGB(1, 0).g, 1);
    EXPECT_FLOAT_EQ(b.getPixelRGB(2, 0).r, 0.5f);
    b.clampRGBMin(0, 0, 1, 1, 0.0f);
    EXPECT_FLOAT_EQ(b.getPixelRGB(0, 0).b, 0);
    EXPECT_FLOAT_EQ(b.getPixelRGB(1, 0).b, -1);
    BitmapFloatRGBA other;
    other.setSize(1, 1);
    other.fill(rgba{5, 5, 5, 1});
    other.clampRGBMax(0, 0, 1, 1, 1.0f);  // not float RGB: untouched
    EXPECT_FLOAT_EQ(other.getPixelRGB(0, 0).r, 5);
}

TEST(Draw, ResizeKeepAndCopyFromImage)
{
    BitmapFloatGray b;
    b.setSize(2, 2);
    b.setPixelGray(1, 1, 0.75f);
    b.resizeKeep(3, 1);
    ASSERT_EQ(b.width(), 3);
    EXPECT_FLOAT_EQ(b.getPixelGray(0, 0), 0);
    b.setPixelGray(1, 0, 0.5f);
    b.resizeKeep(4, 4);
    EXPECT_FLOAT_EQ(b.getPixelGray(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(b.getPixelGray(3, 3), 0);
    b.resizeKeep(0, 4);
    EXPECT_FALSE(b.hasPixels());

    struct Image : RasterImageView {
        int32_t imageWidth() const override { return 2; }
        int32_t imageHeight() const override { return 1; }
        uint32_t pixelWord(int32_t x, int32_t) const override { return x ? 0x80FF0033u : 0xFF000000u; }
    } image;
    BitmapCharRGBA c;
    c.copyFromImage(&image);
    ASSERT_EQ(c.width(), 2);
    const CharRGBA* p = c.typedPixels();
    EXPECT_EQ(p[0].a, 255);
    EXPECT_EQ(p[1].r, 255);
    EXPECT_EQ(p[1].g, 0);
    EXPECT_EQ(p[1].b, 0x33);
    EXPECT_EQ(p[1].a, 0x80);
    c.copyFromImage(nullptr);
    EXPECT_EQ(c.width(), 2);
}

TEST(Draw, BytePacking)
{
    const BytesRGBA b = rgbToBytes(rgb{1.2f, 0.5f, -0.1f});
    EXPECT_EQ(b.r, 255);
    EXPECT_EQ(b.g, 127);
    EXPECT_EQ(b.b, 0);
    EXPECT_EQ(b.a, 255);
    const IntRGBA i = rgbaToBytes(rgba{0.999f, std::nanf(""), 1, 0.2f});
    EXPECT_EQ(i.r, 254);
    EXPECT_EQ(i.g, 0);
    EXPECT_EQ(i.b, 255);
    EXPECT_EQ(i.a, 51);
}

TEST(Draw, ThreadedResamplingMatchesCentreSamples)
{
    BitmapFloatRGB src;
    src.setSize(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.setPixelRGB(x, y, rgb{float(x), float(y), float(x * y)});
    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    ASSERT_NE(group, nullptr);
    BitmapFloatRGBA one, many;
    one.setSize(23, 17);
    many.setSize(23, 17);
    one.resampleFrom(src, nullptr, 1);
    many.resampleFrom(src, group.get(), 4);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            const rgba want = src.sampleRGBA((x + 0.5f) / 23, (y + 0.5f) / 17);
            const rgba a = one.getPixelRGBA(x, y), b = many.getPixelRGBA(x, y);
            ASSERT_EQ(std::memcmp(&a, &want, sizeof a), 0) << x << "," << y;
            ASSERT_EQ(std::memcmp(&b, &want, sizeof b), 0) << x << "," << y;
        }
}

// Filtered resampling rounds the sizes it is given, keeps a uniform picture
// uniform (its filter weights sum to one), and keeps a bright corner in the
// corner; sizes that are no pixel count give no pixels.
TEST(Draw, FilteredResampling)
{
    BitmapFloatGray src;
    src.setSize(4, 4);
    src.fillGray(0.5f);
    src.buildMipLevels();
    BitmapFloatGray dst;
    const MipSampleParams m{0.0f, 4};
    dst.resampleFiltered(src, m, 2.4f, 1.6f, 1.0f);
    ASSERT_EQ(dst.width(), 2);
    ASSERT_EQ(dst.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_FLOAT_EQ(dst.getPixelGray(x, y), 0.5f) << x << "," << y;

    // A bright corner: it stays in its corner, the far side keeps the
    // background, and the mean brightness is kept.
    BitmapFloatGray corner;
    corner.setSize(4, 4);
    corner.fillGray(0.5f);
    corner.setPixelGray(0, 0, 1.0f);
    corner.buildMipLevels();
    dst.resampleFiltered(corner, m, 4.0f, 4.0f, 1.0f);
    ASSERT_EQ(dst.width(), 4);
    ASSERT_EQ(dst.height(), 4);
    float sum = 0.0f;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const float v = dst.getPixelGray(x, y);
            EXPECT_GE(v, 0.5f) << x << "," << y;
            EXPECT_LE(v, dst.getPixelGray(0, 0)) << x << "," << y;
            sum += v;
        }
    EXPECT_GT(dst.getPixelGray(0, 0), 0.5f);
    EXPECT_EQ(dst.getPixelGray(3, 3), 0.5f);
    EXPECT_FLOAT_EQ(sum / 16.0f, (15 * 0.5f + 1.0f) / 16.0f);

    dst.resampleFiltered(src, m, std::nanf(""), 3.0f, 1.0f);
    EXPECT_FALSE(dst.hasPixels());
    dst.resampleFiltered(src, m, 3e30f, 3.0f, 1.0f);
    EXPECT_FALSE(dst.hasPixels());
}

TEST(Draw, SerialisePixels)
{
    BitmapFloatRGBA b;
    b.setSize(2, 1);
    b.setPixelRGBA(0, 0, rgba{0.25f, 0.5f, 0.75f, 0.5f});
    b.setPixelRGBA(1, 0, rgba{1, 0, 0, 1});
    const uint32_t binRead = CextSerialize::Binary | CextSerialize::LittleEndian;
    const uint32_t binWrite = CextSerialize::Write | binRead;
    cext_ram out;
    // Gray plus alpha last: two numbers per pixel.
    ASSERT_TRUE(b.serialisePixels(&out, int32_t(0x20000 | 0x40000 | binWrite)));
    ASSERT_EQ(out.size(), 4 * sizeof(double));
    double v[4];
    std::memcpy(v, out.data(), sizeof v);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_DOUBLE_EQ(v[1], 0.5);
    EXPECT_DOUBLE_EQ(v[2], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(v[3], 1.0);
    // The writer's pixels became gray too.
    EXPECT_FLOAT_EQ(b.getPixelRGBA(0, 0).r, 0.5f);

    // Alpha first, then b, g, r; read back through the same layout.
    cext_ram out2;
    b.setPixelRGBA(0, 0, rgba{0.25f, 0.5f, 0.75f, 0.5f});
    ASSERT_TRUE(b.serialisePixels(&out2, int32_t(0xC0000 | 0x10000 | binWrite)));
    ASSERT_EQ(out2.size(), 8 * sizeof(double));
    std::memcpy(v, out2.data(), sizeof v);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_DOUBLE_EQ(v[1], 0.75);
    EXPECT_DOUBLE_EQ(v[3], 0.25);
    BitmapFloatRGBA r;
    r.setSize(2, 1);
    out2.setPosition(0);
    ASSERT_TRUE(r.serialisePixels(&out2, int32_t(0xC0000 | 0x10000 | binRead)));
    expectRGBA(r.getPixelRGBA(0, 0), 0.25f, 0.5f, 0.75f, 0.5f);
    expectRGBA(r.getPixelRGBA(1, 0), 1.0f / 3, 1.0f / 3, 1.0f / 3, 1);

    // A truncated stream fails and leaves the pixel it could not finish alone.
    std::vector<uint8_t> half(out2.data(), out2.data() + 6 * sizeof(double));
    cext_ram shortIn(half.data(), half.size());
    BitmapFloatRGBA t;
    t.setSize(2, 1);
    t.fill(rgba{0.125f, 0.125f, 0.125f, 1});
    EXPECT_FALSE(t.serialisePixels(&shortIn, int32_t(0xC0000 | 0x10000 | binRead)));
    expectRGBA(t.getPixelRGBA(0, 0), 0.25f, 0.5f, 0.75f, 0.5f);
    expectRGBA(t.getPixelRGBA(1, 0), 0.125f, 0.125f, 0.125f, 1);
    EXPECT_FALSE(t.serialisePixels(nullptr, 0));

    // Text mode ends each row.
    cext_ram text;
    BitmapFloatGray g;
    g.setSize(1, 2);
    ASSERT_TRUE(g.serialisePixels(&text, int32_t(0x20000 | CextSerialize::Write)));
    const std::string s(reinterpret_cast<const char*>(text.data()), text.size());
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 2) << s;
}
