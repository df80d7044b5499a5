// The drawing surface of the toolkit.
//
// Everything that can be drawn on (an image in memory, a window surface, a
// filter chain, the host-forwarding surface of library mode) is a `PGRaster`.
// The base implements every primitive through two low-level operations,
// `plotList` (coloured points) and `putPixels` (a block of 32-bit pixels), so
// a new surface only has to provide those; images and filters override the
// higher operations where they can do better.
//
// Conventions:
// - Points, rectangles and sizes are passed by pointer to the caller's record
//   and never kept. Source images are only read.
// - The base primitives do not check coordinates: bounds are the business of
//   the surface or of a clipping filter.
// - Point-wise primitives hand their points over in batches of 1024 records
//   (`PGPlotBatch`), one `plotList` call per batch, in drawing order; a
//   primitive that produces no point makes no call.
// - No locking here: a synchronizing filter serialises callers.
#pragma once

#include <cstdint>
#include <mutex>

#include "core/autoobject.h"
#include "gui/pgtypes.h"

class PGImage;
class PGFont;

// The re-entrant lock of a synchronizing filter.
typedef std::recursive_mutex PGLock;

class PGRaster : public PGObject {
public:
    // Text with the font's bitmap glyphs, clipped to `clip` when given
    // (gui/font.cpp); nothing without a font.
    virtual void drawText(const char* text, const pgPoint* position, const pgRect* clip, pgColor color,
                          PGFont* font);
    virtual void setSize(const pgSize* size);
    // The image behind this raster (an image answers itself), or null.
    virtual PGImage* image();
    virtual PGLock* lock();
    virtual pgModifiedRect* modifiedRect();
    virtual pgRect* clipRect();
    virtual pgPoint* offset();

    virtual void plot(const pgPoint* point, pgColor color);
    // May rewrite the records in place (clipping and moving filters do).
    virtual void plotList(pgPlot* plots, uint64_t count) = 0;
    virtual void line(const pgPoint* from, const pgPoint* to, pgColor color);
    // Up to but excluding `to`.
    virtual void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color);
    virtual void hline(const pgPoint* start, int32_t endX, pgColor color);
    virtual void hlineGradient(const pgPoint* start, int32_t endX, pgColor c0, pgColor c1);
    virtual void frameRect(const pgRect* rect, pgColor color);
    virtual void fillRect(const pgRect* rect, pgColor color);
    // Colours top-left, top-right, bottom-left, bottom-right.
    virtual void fillRectGradient(const pgRect* rect, const pgColor* colors);
    virtual void circle(const pgPoint* centre, int32_t radius, pgColor color);
    virtual void fillCircle(const pgPoint* centre, int32_t radius, pgColor color);
    virtual void drawImage(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint);
    virtual void copyPixels(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint);
    virtual void copyPixelsTinted(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint,
                                  pgColor tint);
    virtual void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect);
    // Each byte widened to a pixel by zero extension; the palette is not read.
    virtual void putBytePixels(const uint8_t* bytes, const pgColor* palette, int32_t stride,
                               const pgRect* rect);
};

// The point buffer of the base primitives: 1024 records handed over in one
// `plotList` call each.
class PGPlotBatch {
public:
    static constexpr uint64_t capacity = 1024;

    explicit PGPlotBatch(PGRaster* target) : target(target) {}
    PGPlotBatch(const PGPlotBatch&) = delete;
    PGPlotBatch& operator=(const PGPlotBatch&) = delete;

    void add(int32_t x, int32_t y, pgColor color) {
        if (count == capacity) flush();
        plots[count++] = pgPlot{x, y, color};
    }
    void flush();

private:
    pgPlot plots[capacity];
    uint64_t count = 0;
    PGRaster* target;  // not counted
};
