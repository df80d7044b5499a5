// Gadgets: lightweight widgets inside a frame.
//
// A gadget is a rectangle that paints itself in its own coordinates and
// receives the frame's timer, key and mouse events. A frame shows a tree of
// gadgets through one `PGGadgetResponder`; `PGGridLayout` divides its
// rectangle into cells, each holding a child gadget. A gadget asks to be
// repainted with `invalidate`, which climbs the layouts up to the responder.
#pragma once

#include <cstdint>

#include "gui/rasterfilter.h"
#include "gui/responder.h"

class PGLayout;

// What a gadget paints with: a moving filter whose offset is the gadget's
// origin in the frame, and the gadget's size.
struct pgGadgetContext {
    PGRasterMove<PGRasterFilter>* raster;
    int32_t width, height;
};

class PGGadget : public PGObject {
public:
    // Fills (0, 0, width, height) light grey.
    virtual void paint(pgGadgetContext* context);
    virtual void setRect(const pgRect* rect);
    virtual void timer(PGTimer* timer);
    virtual void key(int32_t code, bool pressed);
    virtual void mouse(pgMouseEvent* event);
    virtual void preferredSize(pgSize* out);

    // Asks the parent to repaint `rect` (gadget coordinates), or the whole
    // gadget when null.
    void invalidate(const pgRect* rect);

    PGLayout* parent = nullptr;  // not counted
    int64_t index = 0;
};

class PGLayout : public PGGadget {
public:
    virtual void invalidate(const pgRect* rect, int64_t child) = 0;
    virtual void layoutHook();
    virtual void cellRect(int64_t cell, const pgRect* layout, pgRect* out) = 0;
    using PGGadget::invalidate;
};

class PGGridLayout : public PGLayout {
public:
    PGGridLayout() = default;
    PGGridLayout(const PGGridLayout&) = delete;
    PGGridLayout& operator=(const PGGridLayout&) = delete;
    ~PGGridLayout() override;

    void paint(pgGadgetContext* context) override;
    void setRect(const pgRect* rect) override;
    void mouse(pgMouseEvent* event) override;
    void invalidate(const pgRect* rect, int64_t child) override;
    void cellRect(int64_t cell, const pgRect* layout, pgRect* out) override;

    // Columns x rows cells of new default gadgets; a non-positive or
    // overflowing count makes an empty grid.
    void setGridSize(const pgSize* size);
    // Ignored outside the grid; a null gadget empties the cell.
    void setCell(const pgPoint* cell, PGGadget* gadget);
    PGGadget* cell(int64_t i) const { return i >= 0 && uint64_t(i) < count ? cells[i] : nullptr; }

    int32_t columns = 0, rows = 0;
    PGGadget** cells = nullptr;  // counted entries
    uint64_t count = 0;
    pgRect rect{0, 0, 0, 0};

private:
    void freeCells();
};

class PGGadgetResponder : public PGResponder {
public:
    // The root gadget's parent: hands invalidations to the responder.
    class PGResponderLayout : public PGLayout {
    public:
        void invalidate(const pgRect* rect, int64_t child) override;
        void cellRect(int64_t cell, const pgRect* layout, pgRect* out) override;
        using PGGadget::invalidate;

        PGGadgetResponder* owner = nullptr;
    };

    explicit PGGadgetResponder(PGGadget* root);
    PGGadgetResponder(const PGGadgetResponder&) = delete;
    PGGadgetResponder& operator=(const PGGadgetResponder&) = delete;
    ~PGGadgetResponder() override;

    void attach(PGFrame* frame) override;
    void draw(PGFramePaintRaster* paint, PGRaster* target) override;
    void refreshAll() override;
    void timer(PGTimer* timer) override;
    void key(int32_t code, bool pressed) override;
    void mouse(const pgMouseEvent* event) override;
    void rawMouse(const pgMouseEvent* event) override;
    void opened() override;
    void closeRequest() override;

    PGResponderLayout layout;
    PGGadgetResponder* self;
    PGGadget* root = nullptr;  // counted

private:
    void setRootRect(int32_t w, int32_t h);
};
