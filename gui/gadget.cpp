/*
 * Passes painting and mouse input down a tree of gadgets and carries repaint requests back up it.
 * A responder hands its root the frame's size and events, and a grid passes calls on to its cells
 * in each child's own coordinates. Requests climb through the child's parent pointer and index,
 * shifted by the cell's origin on the way. Parent pointers are uncounted, so an owner clears them
 * before it lets a child go.
 */
#include "gui/gadget.h"

#include <new>

#include "gui/frame.h"

// ---------------------------------------------------------------- PGGadget

void PGGadget::paint(pgGadgetContext* c) {
    const pgRect all{0, 0, c->width, c->height};
    c->raster->fillRect(&all, 0xFFC8C8C8);
}

void PGGadget::setRect(const pgRect*) {}
void PGGadget::timer(PGTimer*) {}
void PGGadget::key(int32_t, bool) {}
void PGGadget::mouse(pgMouseEvent*) {}
void PGGadget::preferredSize(pgSize* out) { *out = pgSize{0, 0}; }

void PGGadget::invalidate(const pgRect* rect) {
    if (!parent) return;
    if (rect) {
        pgRect copy = *rect;
        parent->invalidate(&copy, index);
    } else {
        parent->invalidate(nullptr, index);
    }
}

void PGLayout::layoutHook() {}

// ---------------------------------------------------------------- PGGridLayout

PGGridLayout::~PGGridLayout() { freeCells(); }

// Empties the members before releasing anything, so code that runs from a release finds an empty
// grid and not half-freed cells.
void PGGridLayout::freeCells() {
    PGGadget** old = cells;
    const uint64_t n = count;
    cells = nullptr;
    count = 0;
    for (uint64_t i = 0; i < n; ++i) {
        if (!old[i]) continue;
        // A gadget that has since been put under another layout keeps that newer parent.
        if (old[i]->parent == this) old[i]->parent = nullptr;
        old[i]->release();
    }
    delete[] old;
}

void PGGridLayout::setGridSize(const pgSize* size) {
    freeCells();
    columns = 0;
    rows = 0;
    // A grid whose cell count is not positive or does not fit stays empty.
    const int64_t n = size ? int64_t(size->width) * size->height : 0;
    // The product is taken in 64 bits and capped at 2^24 cells: 5000 x 4000 is 20,000,000, above
    // 16,777,216, so it is refused. The old cells are already gone by then.
    if (!size || size->width <= 0 || size->height <= 0 || n > (int64_t(1) << 24)) return;
    PGGadget** fresh = new (std::nothrow) PGGadget*[uint64_t(n)]();
    if (!fresh) return;
    for (int64_t i = 0; i < n; ++i) {
        PGGadget* g = new (std::nothrow) PGGadget();
        if (g) {
            g->retain();
            g->parent = this;
            g->index = i;
        }
        fresh[i] = g;
    }
    cells = fresh;
    count = uint64_t(n);
    columns = size->width;
    rows = size->height;
}

void PGGridLayout::setCell(const pgPoint* at, PGGadget* gadget) {
    if (!at || at->x < 0 || at->x >= columns || at->y < 0 || at->y >= rows) return;
    const int64_t i = at->x + int64_t(at->y) * columns;
    // Retaining the new gadget before releasing the old one keeps it alive when a cell is given
    // the gadget it already holds.
    if (gadget) gadget->retain();
    PGGadget* old = cells[i];
    cells[i] = gadget;
    if (old) {
        if (old->parent == this && old != gadget) old->parent = nullptr;
        old->release();
    }
    if (gadget) {
        gadget->parent = this;
        gadget->index = i;
    }
}

void PGGridLayout::setRect(const pgRect* r) { rect = *r; }

void PGGridLayout::cellRect(int64_t i, const pgRect* l, pgRect* out) {
    *out = pgRect{0, 0, 0, 0};
    if (columns <= 0 || rows <= 0) return;
    const int64_t c = i % columns, r = i / columns;
    // Both edges come from the same formula, so neighbours meet without gap or overlap, and the
    // last column and row end exactly on the layout's edge. A width of 100 in 3 columns gives
    // edges 0, 33, 66 and 100.
    const float cw = float(l->width) / float(columns), ch = float(l->height) / float(rows);
    const int64_t left = l->x + int64_t(float(c) * cw);
    const int64_t top = l->y + int64_t(float(r) * ch);
    const int64_t right = c == columns - 1 ? int64_t(l->x) + l->width : l->x + int64_t(float(c + 1) * cw);
    const int64_t bottom = r == rows - 1 ? int64_t(l->y) + l->height : l->y + int64_t(float(r + 1) * ch);
    out->x = int32_t(left);
    out->y = int32_t(top);
    out->width = right > left ? int32_t(right - left) : 0;
    out->height = bottom > top ? int32_t(bottom - top) : 0;
}

void PGGridLayout::paint(pgGadgetContext* c) {
    for (uint64_t i = 0; i < count; ++i) {
        pgRect r;
        cellRect(int64_t(i), &rect, &r);
        c->raster->shift = pgPoint{r.x, r.y};
        c->width = r.width;
        c->height = r.height;
        if (cells[i]) cells[i]->paint(c);
    }
}

void PGGridLayout::mouse(pgMouseEvent* e) {
    const int32_t x = e->x, y = e->y;
    for (uint64_t i = 0; i < count; ++i) {
        pgRect r;
        cellRect(int64_t(i), &rect, &r);
        if (x < r.x || y < r.y || int64_t(x) >= int64_t(r.x) + r.width || int64_t(y) >= int64_t(r.y) + r.height)
            continue;
        // The child sees coordinates relative to its cell; the originals are put back because the
        // next cells are tested against them. With columns starting at 0, 33 and 66, x = 33
        // reaches the second one as 0.
        e->x = x - r.x;
        e->y = y - r.y;
        if (cells[i]) cells[i]->mouse(e);
        e->x = x;
        e->y = y;
    }
}

void PGGridLayout::invalidate(const pgRect* given, int64_t child) {
    pgRect cell;
    cellRect(child, &rect, &cell);
    // A null rectangle stands for the whole cell. Otherwise the child's origin is shifted: x = 5
    // from a cell at 33 becomes 38. The result is not clipped to the cell.
    pgRect r = cell;
    if (given) r = pgRect{int32_t(int64_t(given->x) + cell.x), int32_t(int64_t(given->y) + cell.y), given->width,
                          given->height};
    if (parent) parent->invalidate(&r, index);
}

// ---------------------------------------------------------------- PGGadgetResponder

void PGGadgetResponder::PGResponderLayout::invalidate(const pgRect* rect, int64_t) {
    if (owner) owner->refresh(rect);
}

void PGGadgetResponder::PGResponderLayout::cellRect(int64_t, const pgRect* layout, pgRect* out) { *out = *layout; }

PGGadgetResponder::PGGadgetResponder(PGGadget* g) : self(this), root(g) {
    layout.owner = this;
    // The embedded layout lives as long as the responder.
    layout.refCount = int64_t(0xC000000000000000ull);
    if (root) {
        root->retain();
        root->parent = &layout;
        root->index = 0;
    }
}

PGGadgetResponder::~PGGadgetResponder() {
    PGGadget* old = root;
    root = nullptr;
    if (old) {
        // The layout is a member and dies with the responder, while others may still hold the
        // gadget, so its pointer to the layout must not remain.
        if (old->parent == &layout) old->parent = nullptr;
        old->release();
    }
}

void PGGadgetResponder::attach(PGFrame*) {}
void PGGadgetResponder::rawMouse(const pgMouseEvent*) {}

void PGGadgetResponder::setRootRect(int32_t w, int32_t h) {
    const pgRect r{0, 0, w, h};
    if (root) root->setRect(&r);
}

void PGGadgetResponder::draw(PGFramePaintRaster*, PGRaster* target) {
    if (!root || !frame) return;
    // Made on the stack for this call: the count keeps retain and release by
    // the gadgets from ever destroying it.
    PGRasterMove<PGRasterFilter> mover;
    mover.refCount = int64_t(0xC000000000000000ull);
    if (!target) return;
    // The paint target belongs to the caller, who may hold no count on it (a
    // window's raster made for one paint): the filter's count is lent for
    // the call and taken back without ever destroying the target.
    target->retain();
    mover.inner.setTarget(target);
    pgGadgetContext c{&mover, frame->size.width, frame->size.height};
    root->paint(&c);
    mover.inner.setTarget(nullptr);
    target->refCount = int64_t(uint64_t(target->refCount) - 1u);
}

void PGGadgetResponder::refreshAll() {
    // The root gets its rectangle before the repaint is requested, so it paints with the current
    // frame size.
    if (frame) setRootRect(frame->size.width, frame->size.height);
    refresh(nullptr);
}

void PGGadgetResponder::timer(PGTimer* t) {
    if (root) root->timer(t);
}

void PGGadgetResponder::key(int32_t code, bool pressed) {
    if (root) root->key(code, pressed);
}

void PGGadgetResponder::mouse(const pgMouseEvent* e) {
    if (!root) return;
    // Layouts rewrite x and y on the way down, so they work on a copy and the caller's event stays
    // as it was.
    pgMouseEvent copy = *e;
    root->mouse(&copy);
}

void PGGadgetResponder::opened() {
    if (frame) setRootRect(frame->size.width, frame->size.height);
}

void PGGadgetResponder::closeRequest() {
    // With an empty rectangle, a grid root has no cell that a mouse position can hit.
    setRootRect(0, 0);
    PGResponder::closeRequest();
}
