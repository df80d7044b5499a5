// Gadgets, the grid layout and the gadget responder.
#include <gtest/gtest.h>

#include <vector>

#include "gui/frame.h"
#include "gui/gadget.h"
#include "gui/image.h"
#include "gui/selftest.h"

namespace {

// Records the mouse positions it receives.
class ProbeGadget : public PGGadget {
public:
    void mouse(pgMouseEvent* e) override { seen.push_back(pgPoint{e->x, e->y}); }
    std::vector<pgPoint> seen;
};

// Stands for the responder: records what reaches it.
class RecordingLayout : public PGLayout {
public:
    // A null rectangle is stored as four times -1, so a test can tell a request that arrived
    // without a rectangle from one already turned into a real cell area.
    void invalidate(const pgRect* r, int64_t) override { got.push_back(r ? *r : pgRect{-1, -1, -1, -1}); }
    // Hands the rectangle back unshifted, so this top level adds no offset of its own to the
    // positions the tests check.
    void cellRect(int64_t, const pgRect* l, pgRect* out) override { *out = *l; }
    std::vector<pgRect> got;
};

// A grid of three columns and two rows over 100 by 50. It is a plain member of the fixture, so its
// count is set to 1 by hand for the fixture's own hold.
struct Grid32 : ::testing::Test {
    void SetUp() override {
        grid.refCount = 1;
        const pgSize s{3, 2};
        grid.setGridSize(&s);
        const pgRect r{0, 0, 100, 50};
        grid.setRect(&r);
    }
    PGGridLayout grid;
};

}  // namespace

TEST_F(Grid32, CellRectangles) {
    // Cells are numbered row by row. 100 does not divide by 3, so the first two columns are 33
    // wide and the last takes the remaining 34, which leaves no gap at the right edge.
    const pgRect want[6] = {{0, 0, 33, 25}, {33, 0, 33, 25}, {66, 0, 34, 25},
                            {0, 25, 33, 25}, {33, 25, 33, 25}, {66, 25, 34, 25}};
    for (int i = 0; i < 6; ++i) {
        pgRect r;
        grid.cellRect(i, &grid.rect, &r);
        EXPECT_EQ(r.x, want[i].x) << i;
        EXPECT_EQ(r.y, want[i].y) << i;
        EXPECT_EQ(r.width, want[i].width) << i;
        EXPECT_EQ(r.height, want[i].height) << i;
    }
}

TEST_F(Grid32, MouseReachesOnlyTheCellUnderIt) {
    ProbeGadget* probes[6];
    for (int i = 0; i < 6; ++i) {
        probes[i] = new ProbeGadget();
        // Turns the cell number into column and row: 5 becomes column 2, row 1.
        const pgPoint at{i % 3, i / 3};
        grid.setCell(&at, probes[i]);
    }
    // x 70 lies in the last column, which starts at 66, and y 30 in the lower row, which starts at
    // 25. Cell 5 therefore sees the position relative to itself: 70 - 66 = 4 and 30 - 25 = 5.
    pgMouseEvent e{70, 30, {0, 0, 0}, 0, 0, {1, 0, 0}};
    grid.mouse(&e);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(probes[i]->seen.size(), i == 5 ? 1u : 0u) << i;
    ASSERT_EQ(probes[5]->seen.size(), 1u);
    EXPECT_EQ(probes[5]->seen[0].x, 4);
    EXPECT_EQ(probes[5]->seen[0].y, 5);
    EXPECT_EQ(e.x, 70);  // put back
    EXPECT_EQ(e.y, 30);
}

TEST_F(Grid32, SetCellOutsideChangesNothing) {
    std::vector<PGGadget*> before(grid.cells, grid.cells + grid.count);
    auto* g = new PGGadget();
    // The test's own count keeps the gadget alive through the refused calls; a count still at 1
    // afterwards shows that the grid kept none.
    g->retain();
    // Each point lies just past one edge: right, left, bottom and top.
    const pgPoint outside[] = {{3, 0}, {-1, 0}, {0, 2}, {0, -1}};
    for (const pgPoint& p : outside) grid.setCell(&p, g);
    EXPECT_EQ(std::vector<PGGadget*>(grid.cells, grid.cells + grid.count), before);
    EXPECT_EQ(g->refCount, 1);
    EXPECT_EQ(g->parent, nullptr);
    g->release();
}

TEST_F(Grid32, InvalidationClimbsToTheResponder) {
    RecordingLayout top;
    top.refCount = 1;
    grid.parent = &top;
    auto* g = new PGGadget();
    const pgPoint at{1, 1};
    grid.setCell(&at, g);
    // The gadget sits in cell 4, whose corner is (33, 25), so its local (1, 1) must arrive as (34,
    // 26) with the size unchanged.
    const pgRect r{1, 1, 2, 2};
    g->invalidate(&r);
    g->invalidate(nullptr);
    ASSERT_EQ(top.got.size(), 2u);
    EXPECT_EQ(top.got[0].x, 34);
    EXPECT_EQ(top.got[0].y, 26);
    EXPECT_EQ(top.got[0].width, 2);
    EXPECT_EQ(top.got[0].height, 2);
    EXPECT_EQ(top.got[1].x, 33);  // the whole cell
    EXPECT_EQ(top.got[1].width, 33);
    // The fixture's grid outlives the local layout, so the link is cut before that layout is
    // destroyed.
    grid.parent = nullptr;
}

TEST(GridLayout, BadGridSizesMakeAnEmptyGrid) {
    // Besides zero and negative sides, two sizes whose cell count does not fit a signed 32-bit
    // product: 65536 * 65536 is 2^32, which would wrap to 0.
    const pgSize bad[] = {{0, 3}, {3, 0}, {-2, 4}, {65536, 65536}, {2147483647, 2}};
    for (const pgSize& s : bad) {
        PGGridLayout grid;
        grid.refCount = 1;
        const pgSize good{2, 2};
        // A valid 2 by 2 grid comes first, so the bad size has to clear existing cells and not
        // merely leave a new grid empty.
        grid.setGridSize(&good);
        grid.setGridSize(&s);
        EXPECT_EQ(grid.count, 0u) << s.width << "x" << s.height;
        EXPECT_EQ(grid.columns, 0);
        const pgPoint at{0, 0};
        grid.setCell(&at, nullptr);  // nothing to touch
        pgMouseEvent e{1, 1, {0, 0, 0}, 0, 0, {1, 0, 0}};
        grid.mouse(&e);
    }
}

// Painting through the responder: a new grid paints light grey, a crossed
// test gadget adds its cross; clicks toggle the cross, releases do not.
TEST(GadgetResponder, PaintsAndTogglesTheCross) {
    auto* grid = new PGGridLayout();
    const pgSize s{2, 1};
    grid->setGridSize(&s);
    auto* x = new PGTestXGadget();
    const pgPoint at{1, 0};
    grid->setCell(&at, x);
    auto* responder = new PGGadgetResponder(grid);
    responder->retain();
    // Without a frame the root is sized by hand.
    const pgRect all{0, 0, 20, 10};
    grid->setRect(&all);
    PGImageRGBA img;
    // The image and the mover are locals, so each gets a count by hand that stands for the test's
    // hold while others retain and release them.
    img.refCount = 1;
    const pgSize is{20, 10};
    img.setSize(&is);
    PGRasterMove<PGRasterFilter> mover;
    mover.refCount = 1;
    mover.inner.setTarget(&img);
    pgGadgetContext c{&mover, 20, 10};
    grid->paint(&c);
    pgColor px;
    // Each cell is 10 by 10. The first point is in the plain left cell, the second is the top left
    // corner of the crossed cell, where a diagonal starts, and the third is at (2, 5) inside that
    // cell, off both diagonals.
    const pgPoint grey{1, 5}, corner{10, 0}, mid{12, 5};
    img.getPixel(&px, &grey);
    EXPECT_EQ(px, 0xFFC8C8C8u);
    img.getPixel(&px, &corner);
    EXPECT_EQ(px, 0xFF000000u);
    img.getPixel(&px, &mid);
    EXPECT_EQ(px, 0xFFC8C8C8u);
    mover.inner.setTarget(nullptr);

    // x 15 falls in the second cell, which covers 10 to 19. The last triple holds the button
    // changes, 1 for pressed and -1 for released.
    pgMouseEvent press{15, 5, {1, 0, 0}, 0, 0, {1, 0, 0}};
    pgMouseEvent release{15, 5, {0, 0, 0}, 0, 0, {-1, 0, 0}};
    EXPECT_TRUE(x->crossed);
    responder->mouse(&press);
    EXPECT_FALSE(x->crossed);
    responder->mouse(&release);
    EXPECT_FALSE(x->crossed);
    responder->mouse(&press);
    EXPECT_TRUE(x->crossed);
    responder->release();
}

// A frame shows its gadget through the responder; the paint target is the
// caller's, with no count of its own, and survives the paint.
TEST(GadgetResponder, FramePaintsThroughTheGadget) {
    PGFrame frame(nullptr);
    frame.refCount = 1;
    auto* grid = new PGGridLayout();
    const pgSize s{2, 2};
    grid->setGridSize(&s);
    frame.setGadget(grid);
    frame.size = pgSize{20, 10};
    frame.responder->opened();  // sizes the root
    EXPECT_EQ(grid->rect.width, 20);
    EXPECT_EQ(grid->rect.height, 10);
    PGImageRGBA img;
    const pgSize is{20, 10};
    img.setSize(&is);
    PGFramePaintRaster paint(&frame, &img, pgRect{0, 0, 20, 10});
    paint.refCount = 1;
    frame.responder->draw(&paint, &img);
    EXPECT_EQ(img.refCount, 0);
    pgColor px;
    // The last pixel of the bottom right cell turns grey only if the root was sized to the full 20
    // by 10 of the frame.
    const pgPoint last{19, 9};
    img.getPixel(&px, &last);
    EXPECT_EQ(px, 0xFFC8C8C8u);
    frame.responder->closeRequest();  // no thread: only the root is emptied
    EXPECT_EQ(grid->rect.width, 0);
}
