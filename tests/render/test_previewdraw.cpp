// What the preview draws into its window: bitmaps at the zoom, the overlay
// canvas and its cadence, the depth, alpha and point-set displays. The
// window is an in-memory frame whose pixels the tests read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cameras/camera.h"
#include "gui/image.h"
#include "gui/pxframe.h"
#include "image/bitmap_templates.h"
#include "image/framebuffer.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/render/renderscenetest.h"

namespace {

constexpr float kHuge = 3.4028235e38f;

// A frame drawing into memory, as a display-less window would.
class MemoryWindow {
public:
    MemoryWindow() : base(nullptr), frame(new PXFrame(&base))
    {
        base.retain();
        frame->retain();
    }
    ~MemoryWindow() { frame->release(); }
    // 0xAARRGGBB of window pixel (x, y); 0 when nothing is open.
    uint32_t at(int32_t x, int32_t y) const
    {
        PGImage* img = frame->raster() ? frame->raster()->image() : nullptr;
        if (!img) return 0;
        pgColor c = 0;
        const pgPoint p{x, y};
        img->getPixel(&c, &p);
        return c;
    }
    PXBase base;
    PXFrame* frame;
};

template <class T>
T* bitmap(int32_t w, int32_t h)
{
    T* b = new T();
    b->retain();
    b->setSize(w, h);
    return b;
}

uint32_t grey(int v) { return 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }

TEST(PreviewDraw, WindowShowsTheImageAveragedOverZoomCells)
{
    MemoryWindow w;
    Preview p(nullptr, w.frame, "v");
    p.setMaximumSize(2, 1);
    BitmapFloatRGB* b = bitmap<BitmapFloatRGB>(4, 2);
    // Left cell: 0, 0.2, 0.4, 0.6 (mean 0.3); right cell: one red pixel of four.
    b->setPixelRGB(0, 0, rgb{0, 0, 0});
    b->setPixelRGB(1, 0, rgb{0.2f, 0.2f, 0.2f});
    b->setPixelRGB(0, 1, rgb{0.4f, 0.4f, 0.4f});
    b->setPixelRGB(1, 1, rgb{0.6f, 0.6f, 0.6f});
    b->setPixelRGB(3, 1, rgb{1, 0, 0});
    ASSERT_TRUE(p.displayBitmap(*b));
    EXPECT_EQ(p.zoom, 2);
    EXPECT_EQ(w.frame->size.width, 2);
    EXPECT_EQ(w.at(0, 0), grey(76));   // 0.3 * 255 truncated
    EXPECT_EQ(w.at(1, 0), 0xFF3F0000u);  // 0.25 * 255
    b->release();
}

TEST(PreviewDraw, CursorInImagePixels)
{
    int32_t at[2] = {-1, -1};
    Preview headless(nullptr, nullptr, "v");
    EXPECT_EQ(headless.cursorPosition(at), 0);
    MemoryWindow w;
    Preview p(nullptr, w.frame, "v");
    p.setMaximumSize(10, 10);
    p.fitImage(4, 44, 6, 26);   // zoom 4, origin (4, 6)
    p.show(true);
    // A frame without a pointer reports (0, 0): the origin, no button held.
    EXPECT_EQ(p.cursorPosition(at), 8);
    EXPECT_EQ(at[0], 4);
    EXPECT_EQ(at[1], 6);
}

TEST(PreviewDraw, NothingWithoutAWindowOrAMaximumSize)
{
    BitmapFloatRGB* b = bitmap<BitmapFloatRGB>(3, 3);
    Preview headless(nullptr, nullptr, "v");
    EXPECT_FALSE(headless.displayBitmap(*b));
    MemoryWindow w;
    Preview off(nullptr, w.frame, "v");
    off.setMaximumSize(-5, 0);
    EXPECT_FALSE(off.displayBitmap(*b));
    EXPECT_FALSE(w.frame->isOpen());
    b->release();
}

TEST(PreviewOverlay, MergesAtAGrowingInterval)
{
    Preview p(nullptr, nullptr, "v");
    p.beginOverlay(false);
    std::vector<int> merges;
    for (int call = 1; call <= 20000; ++call)
        if (p.tickOverlay(true)) merges.push_back(call);
    ASSERT_GE(merges.size(), 4u);
    EXPECT_EQ(std::vector<int>(merges.begin(), merges.begin() + 4), (std::vector<int>{1, 1002, 4003, 10004}));
}

TEST(PreviewOverlay, NormalisedMergeShowsTheMeanAtHalfAndLeavesAnUntouchedCanvasAlone)
{
    MemoryWindow w;
    Preview p(nullptr, w.frame, "v");
    BitmapFloatRGB* b = bitmap<BitmapFloatRGB>(8, 8);
    b->fill(rgba{0.2f, 0.2f, 0.2f, 1.0f});
    ASSERT_TRUE(p.displayBitmap(*b));
    p.beginOverlay(false);
    ASSERT_NE(p.overlayCanvas(), nullptr);
    p.mergeOverlayNormalised();
    EXPECT_EQ(w.at(3, 3), grey(51));  // nothing reached: the image stays
    const PreviewPoint point{{4.0f, 4.0f, 4.0f, 1.0f}, 3.5f, 3.5f, 2.0f, 1.0f};
    p.drawOverlayPoint(point);
    p.mergeOverlayNormalised();
    EXPECT_EQ(w.at(3, 3), grey(127));
    b->release();
}

TEST(PreviewDisplays, DepthRangeNearIsBrightAndAllHugeIsZeroToOne)
{
    MemoryWindow w;
    Preview p(nullptr, w.frame, "v");
    BitmapFloatGray* z = bitmap<BitmapFloatGray>(2, 2);
    const float depths[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) z->setPixelGray(i % 2, i / 2, depths[i]);
    float range[2] = {0, 0};
    p.depthRange(*z, range);
    EXPECT_EQ(range[0], 1.0f);
    EXPECT_EQ(range[1], 4.0f);
    EXPECT_EQ(w.at(0, 0), grey(255));
    EXPECT_EQ(w.at(1, 0), grey(169));  // 2/3, truncated
    EXPECT_EQ(w.at(1, 1), grey(0));
    z->fillGray(kHuge);
    p.depthRange(*z, range);
    EXPECT_EQ(range[0], 0.0f);
    EXPECT_EQ(range[1], 1.0f);
    z->release();
}

TEST(PreviewDraw, MaskMarksRefinedPixelsOverThePicture)
{
    MemoryWindow w;
    Preview p(nullptr, w.frame, "v");
    BitmapFloatRGB* b = bitmap<BitmapFloatRGB>(4, 3);
    b->fill(rgba{0.0f, 0.0f, 1.0f, 1.0f});
    ASSERT_TRUE(p.displayBitmap(*b));
    const uint8_t mask[12] = {0, 1, 2, 0,
                              255, 0, 0, 1,
                              0, 0, 0, 0};
    p.drawMask(mask, 4, 3);
    EXPECT_EQ(w.at(0, 0), 0xFF0000FFu);   // untouched: the picture
    EXPECT_EQ(w.at(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(w.at(2, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(w.at(0, 1), 0xFF7F7F7Fu);
    EXPECT_EQ(w.at(3, 1), 0xFFFFFFFFu);
    EXPECT_EQ(w.at(1, 2), 0xFF0000FFu);
    // Closed, the window takes nothing.
    p.close();
    p.drawMask(mask, 4, 3);
    EXPECT_EQ(w.at(1, 0), 0u);
    b->release();
}

TEST(PreviewDisplays, AlphaModes)
{
    MemoryWindow w;
    Preview p(nullptr, w.frame, "v");
    BitmapFloatRGBA* b = bitmap<BitmapFloatRGBA>(60, 30);
    b->fill(rgba{1.0f, 0.0f, 0.0f, 0.0f});
    b->setPixelRGBA(0, 0, rgba{1.0f, 0.0f, 0.0f, 0.5f});
    // Square (0, 0) is even (pixel (1, 1)), square (1, 0) odd (pixel (31, 1)).
    const struct {
        int32_t mode, even, odd;
    } cases[] = {{7, 0, 0}, {3, 255, 255}, {4, 102, 0}, {5, 255, 153}, {6, 76, 178}};
    for (const auto& c : cases) {
        p.displayAlpha(*b, c.mode);
        EXPECT_EQ(w.at(1, 1), grey(c.even)) << c.mode;
        EXPECT_EQ(w.at(31, 1), grey(c.odd)) << c.mode;
    }
    p.displayAlpha(*b, 7);
    EXPECT_EQ(w.at(0, 0), grey(127));
    b->release();
}

// Points of four floats: position and a direction channel offset.
class PointTable : public PreviewPointTable {
public:
    int32_t count() const override { return int32_t(rows.size()); }
    int32_t channels() const override { return 6; }
    bool record(int32_t i, float, float* out) const override
    {
        for (int k = 0; k < 6; ++k) out[k] = rows[size_t(i)][size_t(k)];
        return true;
    }
    std::vector<std::vector<float>> rows;
};

class PreviewPoints : public RenderSceneTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startInstance(1)); }
    // Pixels that are not black.
    int lit(MemoryWindow& w, uint32_t colourMask)
    {
        int n = 0;
        for (int y = 0; y < w.frame->size.height; ++y)
            for (int x = 0; x < w.frame->size.width; ++x) n += (w.at(x, y) & colourMask) != 0;
        return n;
    }
};

TEST_F(PreviewPoints, ZeroDirectionDrawsThePointWithoutStrokes)
{
    MemoryWindow w;
    RenderView view(scene, w.frame, "points");
    view.setSize(64, 48);
    view.viewFlags = 1;
    view.prepareShaderNode();
    ASSERT_NE(view.cameraObject(), nullptr);
    // Find a point in front of the camera: the eye plus the viewing axis.
    const Vec3f eye = view.cameraSettings.eye, ahead = view.cameraSettings.axes.row(2);
    const Vec3f p{eye.x + 5 * ahead.x, eye.y + 5 * ahead.y, eye.z + 5 * ahead.z};
    const Vec3f side = view.cameraSettings.axes.row(0);
    PointTable points;
    points.rows.push_back({p.x, p.y, p.z, 0, 0, 0});
    const float white[4] = {1, 1, 1, 1};
    EXPECT_FALSE(view.preview()->displayPoints(points, 0, 0, 4, -1, -1, white));  // 4 + 3 > 6
    ASSERT_TRUE(view.preview()->displayPoints(points, 0, 0, 3, -1, -1, white));
    EXPECT_GT(lit(w, 0x0000FF), 0);       // the white point
    EXPECT_EQ(lit(w, 0x00FF00) - lit(w, 0x0000FF), 0);  // no green stroke
    // Two points so the box has an extent, each with a direction across the view.
    points.rows = {{p.x, p.y, p.z, side.x, side.y, side.z},
                   {p.x + side.x, p.y + side.y, p.z + side.z, side.x, side.y, side.z}};
    ASSERT_TRUE(view.preview()->displayPoints(points, 0, 0, 3, -1, -1, white));
    EXPECT_GT(lit(w, 0x00FF00) - lit(w, 0x0000FF), 0);  // green strokes
    EXPECT_GT(lit(w, 0xFF0000) - lit(w, 0x0000FF), 0);  // red strokes
}

}  // namespace
