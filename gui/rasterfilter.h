// The raster filter chain: rasters that do one job and pass every operation
// on to the raster behind them.
//
// Jobs: clipping to a rectangle (`PGRasterClip`), translating by an offset
// (`PGRasterMove`), accumulating the rectangle drawn into
// (`PGRasterModifiedRect`) and serialising callers with a re-entrant lock
// (`PGRasterSynchronized`). Each is a template in two levels: an
// implementation `_PGRasterX<Inner, Base>` that embeds its inner raster and
// derives from `Base`, and a thin `PGRasterX<Inner>` over `PGRaster`. The
// innermost link is a `PGRasterFilter`, which holds the counted target.
//
// Conventions:
// - Operations a filter does not change go to its inner raster unchanged;
//   those marked "base" in the family's table run the raster base on the
//   filter itself, so they reach the filter's own primitives.
// - Clipping uses inclusive bounds and 64-bit arithmetic; a clip with no
//   area passes nothing on. A fresh clip is (0, 0, 0, 0).
// - The modified rectangle grows before an operation is passed on and does
//   not look at the target's bounds. A reader takes the chain's lock,
//   converts and resets it (`takeModifiedRect`).
// - In a clip(sync(modified-rect)) chain clipping runs outside the lock and
//   the rectangle is updated inside it.
#pragma once

#include <cstdint>

#include "gui/image.h"
#include "gui/raster.h"

// The innermost link: passes everything to its counted target (none at first).
class PGRasterFilter : public PGRaster {
public:
    PGRasterFilter() = default;
    PGRasterFilter(const PGRasterFilter&) = delete;
    PGRasterFilter& operator=(const PGRasterFilter&) = delete;
    ~PGRasterFilter() override;

    // Retains the new target and releases the old one.
    void setTarget(PGRaster* raster);
    PGRaster* target() const { return tgt; }

    void drawText(const char* text, const pgPoint* position, const pgRect* clip, pgColor color,
                  PGFont* font) override;
    void setSize(const pgSize* size) override;
    PGImage* image() override;
    PGLock* lock() override;
    pgModifiedRect* modifiedRect() override;
    pgRect* clipRect() override;
    pgPoint* offset() override;
    void plot(const pgPoint* point, pgColor color) override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void line(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void hline(const pgPoint* start, int32_t endX, pgColor color) override;
    void hlineGradient(const pgPoint* start, int32_t endX, pgColor c0, pgColor c1) override;
    void frameRect(const pgRect* rect, pgColor color) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    void circle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void fillCircle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void drawImage(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) override;
    void copyPixels(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) override;
    void copyPixelsTinted(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint,
                          pgColor tint) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

private:
    PGRaster* tgt = nullptr;  // counted
};

template <class Inner, class Base>
class _PGRasterClip : public Base {
public:
    void drawText(const char* text, const pgPoint* position, const pgRect* clip, pgColor color,
                  PGFont* font) override;
    void setSize(const pgSize* size) override;
    PGImage* image() override;
    PGLock* lock() override;
    pgModifiedRect* modifiedRect() override;
    pgRect* clipRect() override;
    pgPoint* offset() override;  // null: a clip has no offset
    void plot(const pgPoint* point, pgColor color) override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void line(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

    pgRect clip{0, 0, 0, 0};
    Inner inner;
};

template <class Inner>
class PGRasterClip : public _PGRasterClip<Inner, PGRaster> {};

template <class Inner, class Base>
class _PGRasterMove : public Base {
public:
    void setSize(const pgSize* size) override;  // ignored
    PGImage* image() override;
    PGLock* lock() override;
    pgModifiedRect* modifiedRect() override;
    pgRect* clipRect() override;
    pgPoint* offset() override;
    void plot(const pgPoint* point, pgColor color) override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void line(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    void circle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void fillCircle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

    pgPoint shift{0, 0};
    Inner inner;
};

template <class Inner>
class PGRasterMove : public _PGRasterMove<Inner, PGRaster> {};

// The moving filter of gadget painting.
class PGRasterMoveFilter : public PGRasterMove<PGRasterFilter> {};

template <class Inner, class Base>
class _PGRasterModifiedRect : public Base {
public:
    _PGRasterModifiedRect();
    void drawText(const char* text, const pgPoint* position, const pgRect* clip, pgColor color,
                  PGFont* font) override;
    void setSize(const pgSize* size) override;
    PGImage* image() override;
    PGLock* lock() override;
    pgModifiedRect* modifiedRect() override;
    pgRect* clipRect() override;
    pgPoint* offset() override;
    void plot(const pgPoint* point, pgColor color) override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void line(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    void circle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void fillCircle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void drawImage(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) override;
    void copyPixels(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) override;
    void copyPixelsTinted(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint,
                          pgColor tint) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

    pgModifiedRect rect;
    Inner inner;

private:
    void grow(int64_t x, int64_t y);
    void growRect(const pgRect* r);
};

template <class Inner>
class PGRasterModifiedRect : public _PGRasterModifiedRect<Inner, PGRaster> {};

template <class Inner, class Base>
class _PGRasterSynchronized : public Base {
public:
    void drawText(const char* text, const pgPoint* position, const pgRect* clip, pgColor color,
                  PGFont* font) override;
    void setSize(const pgSize* size) override;  // not locked
    PGImage* image() override;
    PGLock* lock() override;
    pgModifiedRect* modifiedRect() override;
    pgRect* clipRect() override;
    pgPoint* offset() override;
    void plot(const pgPoint* point, pgColor color) override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void line(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void frameRect(const pgRect* rect, pgColor color) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    void circle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void fillCircle(const pgPoint* centre, int32_t radius, pgColor color) override;
    void drawImage(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) override;
    void copyPixels(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) override;
    void copyPixelsTinted(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint,
                          pgColor tint) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

    Inner inner;

private:
    PGLock mutex;
};

template <class Inner>
class PGRasterSynchronized : public _PGRasterSynchronized<Inner, PGRaster> {};

// The full chain of a frame buffer: clip around one synchronized
// modified-rect filter.
typedef PGRasterClip<PGRasterSynchronized<PGRasterModifiedRect<PGRasterFilter>>> PGRasterClipSyncModified;

// Reads and resets the modified rectangle of a chain under the chain's lock:
// (min x, min y, max x - min x + 1, max y - min y + 1). False, with `out`
// untouched, when the chain tracks none or nothing was drawn.
bool takeModifiedRect(PGRaster* chain, pgRect& out);

// Cohen-Sutherland against the clip's inclusive bounds; false when rejected.
bool clipLine(const pgRect& clip, pgPoint& from, pgPoint& to);
// The end of an open line stepped one pixel toward its start; false for a
// zero-length line.
bool stepOpenLineEnd(const pgPoint& from, pgPoint& to);
