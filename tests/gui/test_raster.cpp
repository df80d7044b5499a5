// The raster base primitives, the images and the exact rasterisation rules,
// checked through a raster that records what reaches it.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "gui/image.h"
#include "gui/image_clip.h"
#include "recordingraster.h"

namespace {

// Draws into two kinds of target and compares the result with values worked out by hand:
// PlotOnlyRaster, which keeps the plots that reach it as batches, and the image classes, which are
// read back through getPixel. The helper below drops the colours and keeps positions in drawing
// order, so a comparison through it fixes the order and the repeats as well as the set of pixels.
// Each test builds its own targets, so no state passes from one to the next.
std::vector<std::pair<int, int>> coords(const std::vector<pgPlot>& pts) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : pts) out.emplace_back(p.x, p.y);
    return out;
}

typedef std::vector<std::pair<int, int>> Coords;

}  // namespace

// From (0, 0) to (4, 1) the ideal height at x = 2 is exactly 0.5 and the pixel stays on row 0; at
// x = 3 it is 0.75 and moves to row 1. An open line leaves out its end point, so a line of no
// length draws nothing when open and one pixel when closed.
TEST(RasterBase, LinesFollowBresenhamWithTiesToX) {
    struct Case {
        pgPoint from, to;
        bool open;
        Coords expected;
    } cases[] = {
        {{0, 0}, {3, 3}, true, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {3, 3}, false, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{2, 2}, {2, 2}, true, {}},
        {{2, 2}, {2, 2}, false, {{2, 2}}},
        {{3, 0}, {0, 0}, true, {{3, 0}, {2, 0}, {1, 0}}},
        {{0, 0}, {4, 1}, true, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {{0, 0}, {1, -3}, true, {{0, 0}, {0, -1}, {1, -2}}},
    };
    for (const auto& c : cases) {
        PlotOnlyRaster r;
        if (c.open)
            r.lineOpen(&c.from, &c.to, 1);
        else
            r.line(&c.from, &c.to, 1);
        EXPECT_EQ(coords(r.points()), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // An empty point list alone would not tell a missing call from a call with zero points,
        // hence the look at the batches.
        if (c.expected.empty()) {
            EXPECT_TRUE(r.batches.empty()) << "a primitive without points makes no plotList call";
        }
    }
}

TEST(RasterBase, SpansAndRectangles) {
    PlotOnlyRaster r;
    const pgPoint s{5, 0};
    r.hline(&s, 3, 1);  // leftwards, both ends
    EXPECT_EQ(coords(r.points()), (Coords{{5, 0}, {4, 0}, {3, 0}}));

    PlotOnlyRaster g;
    // Unlike hline, the gradient form draws nothing when the end lies left of the start: 5 to 3
    // yields no batch at all.
    g.hlineGradient(&s, 3, 0, 0xFFFFFFFF);
    EXPECT_TRUE(g.batches.empty());

    PlotOnlyRaster f;
    // Width 0 with height 5: one empty dimension is enough to suppress the call.
    const pgRect empty{0, 0, 0, 5};
    f.fillRect(&empty, 1);
    EXPECT_TRUE(f.batches.empty());

    PlotOnlyRaster frame;
    const pgRect box{0, 0, 3, 3};
    frame.frameRect(&box, 1);
    // The outline runs along the top, down the right side, back along the bottom and up the left.
    // Each corner comes once, so a 3 by 3 frame has 8 points and not 12.
    EXPECT_EQ(coords(frame.points()),
              (Coords{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}));
}

TEST(RasterBase, GradientWeights) {
    EXPECT_EQ(blendColor(0x11223344, 0xFFFFFFFF, 0), 0x11223344u);
    // Per channel 255 * 255 / 256 is just over 254, cut to 0xFE.
    EXPECT_EQ(blendColor(0, 0xFFFFFFFF, 255), 0xFEFEFEFEu);  // never exactly b
    EXPECT_EQ(blendColor(0x11223344, 0xFFFFFFFF, 256), 0x11223344u);  // only 8 bits count

    // Index 1 is the colour reached along x and index 2 the one reached down the rows, as the two
    // expected blends below show.
    const pgColor c[4] = {0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFFFFFFFF};
    PlotOnlyRaster one;
    const pgRect r1{0, 0, 2, 1};
    one.fillRectGradient(&r1, c);
    auto p = one.points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].color, 0xFF000000u);                        // t = 0: top colours only
    // Column 1 of 2 gets weight 1 * 256 / 2 = 128, so the last column is only halfway to the
    // right-hand colour.
    EXPECT_EQ(p[1].color, blendColor(c[0], c[1], 128));

    PlotOnlyRaster two;
    const pgRect r2{0, 0, 1, 2};
    two.fillRectGradient(&r2, c);
    p = two.points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].color, 0xFF000000u);
    EXPECT_EQ(p[1].color, blendColor(c[0], c[2], 128));  // second row t = 128
}

TEST(RasterBase, Circles) {
    PlotOnlyRaster zero;
    const pgPoint c{5, 5};
    zero.circle(&c, 0, 1);
    // Radius 0 puts four plots on the centre and none is removed, so a caller must expect the same
    // pixel more than once.
    EXPECT_EQ(coords(zero.points()), (Coords{{5, 5}, {5, 5}, {5, 5}, {5, 5}}));

    PlotOnlyRaster one;
    one.circle(&c, 1, 1);
    for (const auto& p : one.points()) {
        // A sum of 1 admits only the four direct neighbours, neither the centre nor a diagonal.
        // Order and repeats are left open here.
        const int d = std::abs(p.x - 5) + std::abs(p.y - 5);
        EXPECT_EQ(d, 1) << p.x << "," << p.y;
    }

    PlotOnlyRaster filled;
    filled.fillCircle(&c, 1, 1);
    // At radius 1 the fill is the middle row alone; (5, 4) and (5, 6) stay out although they lie
    // at the outline's distance.
    EXPECT_EQ(coords(filled.points()), (Coords{{4, 5}, {5, 5}, {6, 5}}));
}

TEST(RasterBase, BatchesOf1024InDrawingOrder) {
    PlotOnlyRaster r;
    const pgPoint s{0, 0};
    // Both ends count, so 0 to 2999 is 3000 pixels: 1024 + 1024 + 952.
    r.hlineGradient(&s, 2999, 0, 0xFFFFFFFF);
    ASSERT_EQ(r.batches.size(), 3u);
    EXPECT_EQ(r.batches[0].size(), 1024u);
    EXPECT_EQ(r.batches[1].size(), 1024u);
    EXPECT_EQ(r.batches[2].size(), 952u);
    const auto all = r.points();
    // ASSERT stops at the first pixel out of order, also across a batch border, instead of
    // reporting thousands.
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].x, int(i));
}

TEST(RasterBase, PixelBlocksAndCopies) {
    PGImageRGBA src;
    const pgSize sz{2, 2};
    src.setSize(&sz);
    const pgRect all{0, 0, 2, 2};
    src.fillRect(&all, 0xFFFFFFFF);

    PlotOnlyRaster tinted;
    const pgPoint origin{0, 0};
    const pgRect dest{10, 20, 2, 2};
    tinted.copyPixelsTinted(&dest, &src, &origin, 0xFFFFFFFF);
    const auto p = tinted.points();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].color, 0xFEFEFEFEu);  // a white tint darkens by 1/256
    // Index 3 is column 1 of row 1, so 10 + 1 and 20 + 1: plots come row by row from the
    // destination's corner.
    EXPECT_EQ(p[3].x, 11);
    EXPECT_EQ(p[3].y, 21);

    PlotOnlyRaster bytes;
    // The 99s mark the byte between rows. Stepping by the width instead of the stride would give
    // 1, 2, 99, 3.
    const uint8_t data[6] = {1, 2, 99, 3, 4, 99};  // stride 3, width 2
    const pgRect block{0, 0, 2, 2};
    bytes.putBytePixels(data, nullptr, 3, &block);
    const auto b = bytes.points();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].color, 1u);
    EXPECT_EQ(b[1].color, 2u);
    EXPECT_EQ(b[2].color, 3u);
    EXPECT_EQ(b[3].color, 4u);

    // A source area reaching past the source image is cut to it.
    PlotOnlyRaster blit;
    // From (1, 1) the 2 by 2 source has 2 - 1 = 1 pixel left each way, so the 5 by 5 request
    // shrinks to one plot at the destination's corner.
    const pgPoint late{1, 1};
    const pgRect wide{0, 0, 5, 5};
    blit.drawImage(&wide, &src, &late);
    EXPECT_EQ(coords(blit.points()), (Coords{{0, 0}}));
}

TEST(Image, SizeClearAndReads) {
    PGImageRGBA img;
    EXPECT_FALSE(img.hasPixels());
    const pgSize s{3, 2};
    img.setSize(&s);
    EXPECT_TRUE(img.hasPixels());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            pgColor c = 0;
            const pgPoint p{x, y};
            // New pixels read as opaque black, not as zero.
            EXPECT_EQ(img.getPixel(&c, &p), 0xFF000000u);
        }
    const pgPoint left{-1, 0}, right{3, 0};
    pgColor c;
    const pgPoint in{0, 0};
    // Colours the neighbour of (-1, 0): a read clamped to the edge would return this value instead
    // of opaque black.
    img.plot(&in, 0x12345678);
    EXPECT_EQ(img.getPixel(&c, &left), 0xFF000000u);
    EXPECT_EQ(img.getPixel(&c, &right), 0xFF000000u);
    EXPECT_EQ(img.getPixel(&c, &in), 0x12345678u);

    // Only the width becomes 0 here and the height stays 5, so hasPixels, not a single dimension,
    // tells whether there is anything to draw on.
    const pgSize flat{0, 5};
    img.setSize(&flat);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 5);
    EXPECT_FALSE(img.hasPixels());

    // A size that cannot be allocated leaves no size without pixels.
    const pgSize huge{0x7FFFFFFF, 0x7FFFFFFF};
    img.setSize(&huge);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
    EXPECT_FALSE(img.hasPixels());
    const pgSize negative{-4, 4};
    img.setSize(&negative);
    EXPECT_EQ(img.width, 0);
    EXPECT_FALSE(img.hasPixels());
}

TEST(Image, FillRectClampsItself) {
    PGImageRGBA img;
    const pgSize s{3, 3};
    img.setSize(&s);
    // Columns -2 to 1 are asked for, since -2 + 4 = 2 is the first one past the end; 0 and 1
    // remain, and the rows behave alike.
    const pgRect r{-2, -2, 4, 4};
    img.fillRect(&r, 0xFFFFFFFF);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            pgColor c;
            const pgPoint p{x, y};
            EXPECT_EQ(img.getPixel(&c, &p), (x <= 1 && y <= 1) ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

// The image's direct writes must give the same pixels as the base rules
// that a plain surface receives.
TEST(Image, DirectWritesMatchTheBaseRules) {
    const pgSize s{40, 30};
    PGImageRGBA direct, viaBase;
    direct.setSize(&s);
    viaBase.setSize(&s);
    // Collects the plots of the same calls that direct receives. They are replayed in order
    // because shapes overlap: the first line passes through (18, 4), which the later gradient
    // covers.
    PlotOnlyRaster rec;
    // A shallow line, a steep one leftwards, a steep one upwards and a single point, which draws
    // nothing as an open line.
    const pgPoint ends[][2] = {{{1, 1}, {38, 7}}, {{30, 2}, {3, 28}}, {{20, 29}, {21, 0}}, {{5, 5}, {5, 5}}};
    for (const auto& e : ends) {
        direct.lineOpen(&e[0], &e[1], 0xFFFFFFFF);
        rec.lineOpen(&e[0], &e[1], 0xFFFFFFFF);
    }
    // The alphas differ from corner to corner, so the comparison covers the blending of that
    // channel too.
    const pgColor g[4] = {0xFF102030, 0x80FF0000, 0x0000FF00, 0xFFFFFFFF};
    const pgRect gr{3, 4, 17, 9};
    direct.fillRectGradient(&gr, g);
    rec.fillRectGradient(&gr, g);
    for (auto& p : rec.points()) {
        pgPlot q = p;
        viaBase.plotList(&q, 1);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            pgColor a, b;
            const pgPoint p{x, y};
            ASSERT_EQ(direct.getPixel(&a, &p), viaBase.getPixel(&b, &p)) << x << "," << y;
        }

    // The image's own hline draws nothing leftwards (the base draws both ends).
    PGImageRGBA h;
    h.setSize(&s);
    const pgPoint st{5, 0};
    h.hline(&st, 3, 0xFFFFFFFF);
    pgColor c;
    // Lies between the ends 5 and 3, so it would be white under the base rule.
    const pgPoint four{4, 0};
    EXPECT_EQ(h.getPixel(&c, &four), 0xFF000000u);
}

TEST(Image, CopiesGrayViewsAndPremultipliedBuffers) {
    PGImageRGBA src, dst;
    const pgSize s{4, 3}, one{1, 1};
    src.setSize(&s);
    dst.setSize(&one);
    // The last pixel of the 4 by 3 image, reachable in dst only after copyFrom has replaced its 1
    // by 1 size.
    const pgPoint mark{3, 2};
    src.plot(&mark, 0xFF00FF00);
    dst.copyFrom(&src);
    EXPECT_EQ(dst.width, 4);
    EXPECT_EQ(dst.height, 3);
    pgColor c;
    EXPECT_EQ(dst.getPixel(&c, &mark), 0xFF00FF00u);

    const uint8_t gray[2] = {128, 0};
    PGImageConstTemplate<pixelFormatGray> view(gray, 2, 1);
    const pgPoint g0{0, 0};
    EXPECT_EQ(view.getPixel(&c, &g0), 0xFF808080u);
    EXPECT_TRUE(view.hasPixels());

    PGImagePxlBuf buf;
    const pgSize bs{2, 1};
    buf.setSize(&bs);
    EXPECT_EQ(buf.width, 2);
    pgPlot plots[2] = {{0, 0, 0x80FF0000}, {1, 0, 0xFF123456}};
    buf.plotList(plots, 2);
    EXPECT_EQ(buf.getPixel(&c, &g0), 0x80800000u);  // (255 * 129) >> 8 = 128
    const pgPoint g1{1, 0};
    // The weight is alpha + 1 = 256 here, and c * 256 >> 8 gives back c.
    EXPECT_EQ(buf.getPixel(&c, &g1), 0xFF123456u);  // opaque stays as it is
    // Weight 0 + 1: 255 >> 8 = 0, so fully transparent white loses its colour as well.
    EXPECT_EQ(PixelLoaderPremultiplyAlpha::premultiply(0x00FFFFFF), 0u);

    _PGRasterPxlBuf bare;
    bare.setSize(&bs);
    EXPECT_EQ(bare.getPixel(&c, &g0), 0xFF000000u);
}

TEST(Image, ClippingImage) {
    PGImageRGBAWithClipping img;
    const pgSize s{10, 10};
    img.setSize(&s);
    EXPECT_EQ(img.width, 0);  // its own size stays 0; the embedded image holds it
    ASSERT_NE(img.image(), nullptr);
    EXPECT_EQ(img.image()->width, 10);
    const pgPoint outside{10, 0}, corner{9, 9};
    img.plot(&outside, 0xFFFFFFFF);
    img.plot(&corner, 0xFFFFFFFF);
    pgColor c;
    // A plot at (10, 0) moved to the nearest edge would show up here; it has to be dropped.
    const pgPoint last{9, 0};
    EXPECT_EQ(img.getPixel(&c, &last), 0xFF000000u);
    EXPECT_EQ(img.getPixel(&c, &corner), 0xFFFFFFFFu);

    // A long line is clipped before the pixels are written.
    const pgPoint far0{-1000000, 5}, far1{1000000, 5};
    img.line(&far0, &far1, 0xFF0000FF);
    // Both edge columns are read, as clipping must keep 0 and 9 themselves.
    const pgPoint mid0{0, 5}, mid9{9, 5};
    EXPECT_EQ(img.getPixel(&c, &mid0), 0xFF0000FFu);
    EXPECT_EQ(img.getPixel(&c, &mid9), 0xFF0000FFu);
}
