/*
 * Carries each drawing call through a chain of nested rasters, where a link may cut it to a
 * rectangle, shift it, record the area it touches or hold a mutex, before the innermost link hands
 * it to a counted target. Clipped lines share one integer clipper built on a wide multiply-divide,
 * so coordinates anywhere in the int32 range are handled. The links share state by returning
 * pointers to live members, and takeModifiedRect uses two of these, the lock and the modified
 * rectangle, to collect what was drawn. Explicit instantiations at the end fix which chains exist.
 */
#include "gui/rasterfilter.h"

#include <algorithm>
#include <cstdlib>

// ---------------------------------------------------------------- helpers

namespace {

// Saturates instead of wrapping, so an edge computed in 64 bits beyond the int32 range stays at
// the nearest end of that range rather than jumping to the opposite side.
int32_t clamp32(int64_t v) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
}

// Adds in unsigned arithmetic because signed overflow is undefined in C++; a coordinate pushed
// past the int32 range wraps around.
pgPoint moved(const pgPoint* p, const pgPoint& by) {
    return pgPoint{int32_t(uint32_t(p->x) + uint32_t(by.x)), int32_t(uint32_t(p->y) + uint32_t(by.y))};
}

// Only the origin moves; width and height are passed through unchanged.
pgRect moved(const pgRect* r, const pgPoint& by) {
    return pgRect{int32_t(uint32_t(r->x) + uint32_t(by.x)), int32_t(uint32_t(r->y) + uint32_t(by.y)), r->width,
                  r->height};
}

// Half-open test: a clip at x 10 with width 5 accepts 10 to 14. The far edge is summed in 64 bits
// so a clip near INT32_MAX does not overflow, and a width or height of zero or less accepts
// nothing.
bool insideClip(const pgRect& c, int32_t x, int32_t y) {
    return x >= c.x && y >= c.y && int64_t(x) < int64_t(c.x) + c.width && int64_t(y) < int64_t(c.y) + c.height;
}

// a * b / c truncated toward zero, with a product of up to 66 bits: the
// differences of int32 ends need 33 bits each, and the 32-bit build has no
// 128-bit integer. Only the clipping moves use it.
int64_t mulDiv(int64_t a, int64_t b, int64_t c) {
    // The sign is worked out first and the division done on magnitudes, which gives truncation
    // toward zero: -7 * 3 / 2 yields -10, not -11. The divisor must not be zero; clipLine
    // guarantees that by rejecting lines whose ends lie beyond the same edge.
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    const uint64_t ua = uint64_t(a < 0 ? -a : a), ub = uint64_t(b < 0 ? -b : b), uc = uint64_t(c < 0 ? -c : c);
    // Schoolbook multiplication on 32-bit halves: four partial products are summed into a 128-bit
    // value held as hi and lo, with mid collecting the carries between them.
    const uint64_t aL = ua & 0xFFFFFFFFu, aH = ua >> 32, bL = ub & 0xFFFFFFFFu, bH = ub >> 32;
    const uint64_t ll = aL * bL, lh = aL * bH, hl = aH * bL, hh = aH * bH;
    const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    const uint64_t lo = (ll & 0xFFFFFFFFu) | (mid << 32);
    const uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    uint64_t rem = 0, q = 0;
    // Binary long division from the top bit down: each round brings one product bit into the
    // remainder and yields one quotient bit. Only the low 64 bits of the quotient are kept, which
    // is enough because clipLine passes |b| <= |c|, so the result is never larger than |a|.
    for (int i = 127; i >= 0; --i) {
        const uint64_t bit = i >= 64 ? (hi >> (i - 64)) & 1 : (lo >> i) & 1;
        rem = (rem << 1) | bit;  // rem < 2 * uc < 2^35: no overflow
        q <<= 1;
        if (rem >= uc) {
            rem -= uc;
            q |= 1;
        }
    }
    return negative ? -int64_t(q) : int64_t(q);
}

// Inclusive limits in 64 bits. The code has one bit per side crossed: 1 left, 2 right, 4 above, 8
// below, and 0 means inside. A bit set in both ends' codes means the whole line lies beyond that
// side.
struct Bounds {
    int64_t xmin, xmax, ymin, ymax;
    int code(int64_t x, int64_t y) const {
        return (x < xmin ? 1 : 0) | (x > xmax ? 2 : 0) | (y < ymin ? 4 : 0) | (y > ymax ? 8 : 0);
    }
};

}  // namespace

// Works on local copies, so from and to are untouched when the result is false. With clip (0, 0,
// 10, 10), the line (-10, 0) to (10, 10) first has its start moved to (0, 5), then its end to (8,
// 9), computed from the already moved start.
bool clipLine(const pgRect& clip, pgPoint& from, pgPoint& to) {
    // A clip without area would give a maximum below its minimum, and the codes would then no
    // longer describe sides.
    if (clip.width < 1 || clip.height < 1) return false;
    const Bounds b{clip.x, int64_t(clip.x) + clip.width - 1, clip.y, int64_t(clip.y) + clip.height - 1};
    int64_t x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    int c0 = b.code(x0, y0), c1 = b.code(x1, y1);
    // Each move puts an end on an edge; a handful of moves always settles, the
    // cap only guards against a loop on arithmetic the bounds did not foresee.
    for (int guard = 0; (c0 | c1) != 0; ++guard) {
        // The shared-side test must come before the interpolation. Once it passes, the two ends
        // lie on different sides of the edge being used, so the divisor below cannot be zero and
        // the new point falls between the ends.
        if ((c0 & c1) != 0 || guard == 16) return false;
        const bool first = c0 != 0;
        const int c = first ? c0 : c1;
        int64_t x, y;
        // One bit is handled per round, vertical sides first. An end beyond a corner may therefore
        // land on the top or bottom edge while still outside to the left or right; its recomputed
        // code brings it back for another round.
        if (c & 8) {
            y = b.ymax;
            x = x0 + mulDiv(x1 - x0, y - y0, y1 - y0);
        } else if (c & 4) {
            y = b.ymin;
            x = x0 + mulDiv(x1 - x0, y - y0, y1 - y0);
        } else if (c & 2) {
            x = b.xmax;
            y = y0 + mulDiv(y1 - y0, x - x0, x1 - x0);
        } else {
            x = b.xmin;
            y = y0 + mulDiv(y1 - y0, x - x0, x1 - x0);
        }
        if (first) {
            x0 = x, y0 = y, c0 = b.code(x0, y0);
        } else {
            x1 = x, y1 = y, c1 = b.code(x1, y1);
        }
    }
    // The narrowing loses nothing, since each moved coordinate lies between the two original int32
    // values.
    from = pgPoint{int32_t(x0), int32_t(y0)};
    to = pgPoint{int32_t(x1), int32_t(y1)};
    return true;
}

// Turns an open line into a closed one by moving the end back along the longer axis, with x
// winning ties. The shorter axis follows only if its share of the step exceeds half a pixel: from
// (0, 0), an end at (5, 2) becomes (4, 2) because 2*2-5 is negative, while (5, 3) also becomes (4,
// 2) because 2*3-5 is positive.
bool stepOpenLineEnd(const pgPoint& from, pgPoint& to) {
    if (from.x == to.x && from.y == to.y) return false;
    // Differences are taken in 64 bits, as two int32 coordinates can be further apart than an
    // int32 can hold.
    const int64_t dx = int64_t(from.x) - to.x, dy = int64_t(from.y) - to.y;
    const int64_t sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
    const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    int64_t x = to.x, y = to.y;
    if (ay <= ax) {
        x += sx;
        if (2 * ay - ax > 0) y += sy;
    } else {
        y += sy;
        if (2 * ax - ay > 0) x += sx;
    }
    to = pgPoint{int32_t(x), int32_t(y)};
    return true;
}

bool takeModifiedRect(PGRaster* chain, pgRect& out) {
    if (!chain) return false;
    // The lock is held from before the read until after the reset; otherwise a drawing call
    // landing between the two would have its area wiped out unreported. A chain without a lock is
    // read without one.
    PGLock* l = chain->lock();
    if (l) l->lock();
    pgModifiedRect* m = chain->modifiedRect();
    bool got = false;
    // Testing x alone is enough, because grow updates all four limits together. The limits are
    // inclusive, hence the + 1: minX 10 and maxX 14 give a width of 5.
    if (m && m->minX <= m->maxX) {
        out = pgRect{m->minX, m->minY, int32_t(int64_t(m->maxX) - m->minX + 1), int32_t(int64_t(m->maxY) - m->minY + 1)};
        *m = pgModifiedRect{pgModifiedEmptyMin, pgModifiedEmptyMin, pgModifiedEmptyMax, pgModifiedEmptyMax};
        got = true;
    }
    if (l) l->unlock();
    return got;
}

// ---------------------------------------------------------------- PGRasterFilter

PGRasterFilter::~PGRasterFilter() {
    if (tgt) tgt->release();
}

void PGRasterFilter::setTarget(PGRaster* raster) {
    // Retain comes before release so that setting the current target again cannot drop its last
    // reference. Null is accepted and detaches the filter.
    if (raster) raster->retain();
    if (tgt) tgt->release();
    tgt = raster;
}

// From here on, a drawing call without a target is silently dropped, so a chain can be drawn on
// before setTarget has been called.
void PGRasterFilter::drawText(const char* t, const pgPoint* p, const pgRect* c, pgColor col, PGFont* f) {
    if (tgt) tgt->drawText(t, p, c, col, f);
}
void PGRasterFilter::setSize(const pgSize* s) {
    if (tgt) tgt->setSize(s);
}
// The queries answer null without a target, so callers must test the result even on a complete
// chain.
PGImage* PGRasterFilter::image() { return tgt ? tgt->image() : nullptr; }
PGLock* PGRasterFilter::lock() { return tgt ? tgt->lock() : nullptr; }
pgModifiedRect* PGRasterFilter::modifiedRect() { return tgt ? tgt->modifiedRect() : nullptr; }
pgRect* PGRasterFilter::clipRect() { return tgt ? tgt->clipRect() : nullptr; }
pgPoint* PGRasterFilter::offset() { return tgt ? tgt->offset() : nullptr; }
void PGRasterFilter::plot(const pgPoint* p, pgColor c) {
    if (tgt) tgt->plot(p, c);
}
void PGRasterFilter::plotList(pgPlot* p, uint64_t n) {
    if (tgt) tgt->plotList(p, n);
}
void PGRasterFilter::line(const pgPoint* a, const pgPoint* b, pgColor c) {
    if (tgt) tgt->line(a, b, c);
}
void PGRasterFilter::lineOpen(const pgPoint* a, const pgPoint* b, pgColor c) {
    if (tgt) tgt->lineOpen(a, b, c);
}
void PGRasterFilter::hline(const pgPoint* s, int32_t e, pgColor c) {
    if (tgt) tgt->hline(s, e, c);
}
void PGRasterFilter::hlineGradient(const pgPoint* s, int32_t e, pgColor c0, pgColor c1) {
    if (tgt) tgt->hlineGradient(s, e, c0, c1);
}
void PGRasterFilter::frameRect(const pgRect* r, pgColor c) {
    if (tgt) tgt->frameRect(r, c);
}
void PGRasterFilter::fillRect(const pgRect* r, pgColor c) {
    if (tgt) tgt->fillRect(r, c);
}
void PGRasterFilter::fillRectGradient(const pgRect* r, const pgColor* c) {
    if (tgt) tgt->fillRectGradient(r, c);
}
void PGRasterFilter::circle(const pgPoint* p, int32_t r, pgColor c) {
    if (tgt) tgt->circle(p, r, c);
}
void PGRasterFilter::fillCircle(const pgPoint* p, int32_t r, pgColor c) {
    if (tgt) tgt->fillCircle(p, r, c);
}
void PGRasterFilter::drawImage(const pgRect* d, PGImage* s, const pgPoint* p) {
    if (tgt) tgt->drawImage(d, s, p);
}
void PGRasterFilter::copyPixels(const pgRect* d, PGImage* s, const pgPoint* p) {
    if (tgt) tgt->copyPixels(d, s, p);
}
void PGRasterFilter::copyPixelsTinted(const pgRect* d, PGImage* s, const pgPoint* p, pgColor t) {
    if (tgt) tgt->copyPixelsTinted(d, s, p, t);
}
void PGRasterFilter::putPixels(const pgColor* px, int32_t stride, const pgRect* r) {
    if (tgt) tgt->putPixels(px, stride, r);
}

// ---------------------------------------------------------------- clip

template <class I, class B>
void _PGRasterClip<I, B>::drawText(const char* t, const pgPoint* p, const pgRect* c, pgColor col, PGFont* f) {
    // Text without a clip of its own is clipped to this filter's rectangle.
    pgRect both;
    // The inner raster always receives a clip, even if the caller gave none. The
    // modified-rectangle filter depends on this, as it can only record text by its clip.
    if (!pgIntersect(c ? *c : clip, clip, both)) return;
    inner.drawText(t, p, &both, col, f);
}
template <class I, class B>
void _PGRasterClip<I, B>::setSize(const pgSize* s) {
    inner.setSize(s);
}
template <class I, class B>
PGImage* _PGRasterClip<I, B>::image() {
    return inner.image();
}
template <class I, class B>
PGLock* _PGRasterClip<I, B>::lock() {
    return inner.lock();
}
template <class I, class B>
pgModifiedRect* _PGRasterClip<I, B>::modifiedRect() {
    return inner.modifiedRect();
}
template <class I, class B>
pgRect* _PGRasterClip<I, B>::clipRect() {
    // Hands out the live member: writing through the pointer changes how the next call is clipped.
    // No lock is taken for it here.
    return &clip;
}
template <class I, class B>
pgPoint* _PGRasterClip<I, B>::offset() {
    return nullptr;
}
template <class I, class B>
void _PGRasterClip<I, B>::plot(const pgPoint* p, pgColor c) {
    if (insideClip(clip, p->x, p->y)) inner.plot(p, c);
}
template <class I, class B>
void _PGRasterClip<I, B>::plotList(pgPlot* p, uint64_t n) {
    // Compacts the surviving points to the front of the caller's array in drawing order. kept
    // never passes i, so no unread record is overwritten. If nothing survives, the inner raster is
    // still called, with a count of 0.
    uint64_t kept = 0;
    for (uint64_t i = 0; i < n; ++i)
        if (insideClip(clip, p[i].x, p[i].y)) p[kept++] = p[i];
    inner.plotList(p, kept);
}
template <class I, class B>
void _PGRasterClip<I, B>::line(const pgPoint* a, const pgPoint* b, pgColor c) {
    // Copies are needed because clipLine rewrites its end points, while the caller's records are
    // read-only.
    pgPoint from = *a, to = *b;
    if (clipLine(clip, from, to)) inner.line(&from, &to, c);
}
template <class I, class B>
void _PGRasterClip<I, B>::lineOpen(const pgPoint* a, const pgPoint* b, pgColor c) {
    pgPoint from = *a, to = *b;
    // The end is stepped back before clipping, and the result is drawn as a closed line. With a
    // clip covering x 0 to 9, an open line from 0 to 20 becomes 0 to 19, then 0 to 9, and pixel 9
    // is drawn. Clipping first and drawing open would lose that pixel.
    if (stepOpenLineEnd(from, to) && clipLine(clip, from, to)) inner.line(&from, &to, c);
}
template <class I, class B>
void _PGRasterClip<I, B>::fillRect(const pgRect* r, pgColor c) {
    pgRect out;
    if (pgIntersect(*r, clip, out)) inner.fillRect(&out, c);
}
template <class I, class B>
void _PGRasterClip<I, B>::fillRectGradient(const pgRect* r, const pgColor* c) {
    pgRect o;
    if (!pgIntersect(*r, clip, o)) return;
    // The visible part gets its own corner colours, so the gradient continues instead of
    // restarting at the clip edge. Weights are offsets scaled by 255 over the full size: for
    // height 100 with rows 50 to 99 visible, t0 is 127 and t1 is 252. The overlap test above has
    // already ruled out a zero divisor.
    const int64_t t0 = ((int64_t(o.y) - r->y) * 255) / r->height;
    const int64_t t1 = ((int64_t(o.y) + o.height - 1 - r->y) * 255) / r->height;
    const int64_t s0 = ((int64_t(o.x) - r->x) * 255) / r->width;
    const int64_t s1 = ((int64_t(o.x) + o.width - 1 - r->x) * 255) / r->width;
    // Blends down the left and right edges first, then across between them, and stores the results
    // in the corner order that fillRectGradient expects.
    const pgColor l0 = blendColor(c[0], c[2], uint32_t(t0)), l1 = blendColor(c[0], c[2], uint32_t(t1));
    const pgColor r0 = blendColor(c[1], c[3], uint32_t(t0)), r1 = blendColor(c[1], c[3], uint32_t(t1));
    const pgColor corners[4] = {blendColor(l0, r0, uint32_t(s0)), blendColor(l0, r0, uint32_t(s1)),
                                blendColor(l1, r1, uint32_t(s0)), blendColor(l1, r1, uint32_t(s1))};
    inner.fillRectGradient(&o, corners);
}
template <class I, class B>
void _PGRasterClip<I, B>::putPixels(const pgColor* px, int32_t stride, const pgRect* r) {
    pgRect o;
    if (!pgIntersect(*r, clip, o)) return;
    // Skips the source pixels cut off at the top and left while the stride stays that of the full
    // block. A block at (-3, -2) with stride 100 and a clip starting at (0, 0) begins 2 * 100 + 3
    // = 203 pixels in.
    inner.putPixels(px + (int64_t(o.y) - r->y) * stride + (int64_t(o.x) - r->x), stride, &o);
}

// ---------------------------------------------------------------- move

template <class I, class B>
void _PGRasterMove<I, B>::setSize(const pgSize*) {}
template <class I, class B>
PGImage* _PGRasterMove<I, B>::image() {
    return inner.image();
}
template <class I, class B>
PGLock* _PGRasterMove<I, B>::lock() {
    return inner.lock();
}
template <class I, class B>
pgModifiedRect* _PGRasterMove<I, B>::modifiedRect() {
    return inner.modifiedRect();
}
template <class I, class B>
pgRect* _PGRasterMove<I, B>::clipRect() {
    // Returned as the inner raster holds it, in coordinates after the shift; it is not translated
    // back for the caller.
    return inner.clipRect();
}
template <class I, class B>
pgPoint* _PGRasterMove<I, B>::offset() {
    // Points to the live member, so a caller can change the translation between drawing calls
    // through it.
    return &shift;
}
template <class I, class B>
void _PGRasterMove<I, B>::plot(const pgPoint* p, pgColor c) {
    const pgPoint q = moved(p, shift);
    inner.plot(&q, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::plotList(pgPlot* p, uint64_t n) {
    // Shifts the caller's records in place, so an array that has been passed in once must not be
    // passed again as if it still held the original points.
    for (uint64_t i = 0; i < n; ++i) {
        p[i].x = int32_t(uint32_t(p[i].x) + uint32_t(shift.x));
        p[i].y = int32_t(uint32_t(p[i].y) + uint32_t(shift.y));
    }
    inner.plotList(p, n);
}
template <class I, class B>
void _PGRasterMove<I, B>::line(const pgPoint* a, const pgPoint* b, pgColor c) {
    const pgPoint from = moved(a, shift), to = moved(b, shift);
    inner.line(&from, &to, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::lineOpen(const pgPoint* a, const pgPoint* b, pgColor c) {
    // Shifting both ends equally keeps the line's shape, so the inner raster can still decide
    // which end pixel to leave out.
    const pgPoint from = moved(a, shift), to = moved(b, shift);
    inner.lineOpen(&from, &to, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::fillRect(const pgRect* r, pgColor c) {
    const pgRect m = moved(r, shift);
    inner.fillRect(&m, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::fillRectGradient(const pgRect* r, const pgColor* c) {
    const pgRect m = moved(r, shift);
    inner.fillRectGradient(&m, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::circle(const pgPoint* p, int32_t r, pgColor c) {
    const pgPoint q = moved(p, shift);
    inner.circle(&q, r, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::fillCircle(const pgPoint* p, int32_t r, pgColor c) {
    const pgPoint q = moved(p, shift);
    inner.fillCircle(&q, r, c);
}
template <class I, class B>
void _PGRasterMove<I, B>::putPixels(const pgColor* px, int32_t stride, const pgRect* r) {
    const pgRect m = moved(r, shift);
    inner.putPixels(px, stride, &m);
}

// ---------------------------------------------------------------- modified rectangle

template <class I, class B>
_PGRasterModifiedRect<I, B>::_PGRasterModifiedRect()
    : rect{pgModifiedEmptyMin, pgModifiedEmptyMin, pgModifiedEmptyMax, pgModifiedEmptyMax} {}

// Extends the rectangle to include one point, saturating coordinates outside int32. Each update is
// a separate read and write, so concurrent callers must be serialised by a synchronizing filter in
// front.
template <class I, class B>
void _PGRasterModifiedRect<I, B>::grow(int64_t x, int64_t y) {
    const int32_t cx = clamp32(x), cy = clamp32(y);
    // A window's flush looks at minX and maxX without the lock to decide
    // whether the lock is worth taking: those two are stored atomically.
    __atomic_store_n(&rect.minX, std::min(rect.minX, cx), __ATOMIC_RELAXED);
    // The y limits use plain stores, so they may be read only while the lock is held.
    rect.minY = std::min(rect.minY, cy);
    __atomic_store_n(&rect.maxX, std::max(rect.maxX, cx), __ATOMIC_RELAXED);
    rect.maxY = std::max(rect.maxY, cy);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::growRect(const pgRect* r) {
    // Two opposite corners are enough to cover the rectangle. The far one is inclusive and
    // computed in 64 bits: x 10 with width 5 records 10 to 14. A rectangle without area is not
    // skipped; width 0 at x 10 records 9 and 10.
    grow(r->x, r->y);
    grow(int64_t(r->x) + r->width - 1, int64_t(r->y) + r->height - 1);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::drawText(const char* t, const pgPoint* p, const pgRect* c, pgColor col,
                                           PGFont* f) {
    // The text is not measured: its whole clip counts as drawn, and without a clip nothing is
    // recorded here.
    if (c) growRect(c);
    inner.drawText(t, p, c, col, f);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::setSize(const pgSize* s) {
    inner.setSize(s);
}
template <class I, class B>
PGImage* _PGRasterModifiedRect<I, B>::image() {
    return inner.image();
}
template <class I, class B>
PGLock* _PGRasterModifiedRect<I, B>::lock() {
    return inner.lock();
}
template <class I, class B>
pgModifiedRect* _PGRasterModifiedRect<I, B>::modifiedRect() {
    // The pointer stays valid as long as the filter lives; reading and resetting through it belong
    // under the chain's lock.
    return &rect;
}
template <class I, class B>
pgRect* _PGRasterModifiedRect<I, B>::clipRect() {
    return inner.clipRect();
}
template <class I, class B>
pgPoint* _PGRasterModifiedRect<I, B>::offset() {
    return inner.offset();
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::plot(const pgPoint* p, pgColor c) {
    grow(p->x, p->y);
    inner.plot(p, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::plotList(pgPlot* p, uint64_t n) {
    // The points must be recorded before the call, because the inner raster may move or drop
    // records in the same array.
    for (uint64_t i = 0; i < n; ++i) grow(p[i].x, p[i].y);
    inner.plotList(p, n);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::line(const pgPoint* a, const pgPoint* b, pgColor c) {
    grow(a->x, a->y);
    grow(b->x, b->y);
    inner.line(a, b, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::lineOpen(const pgPoint* a, const pgPoint* b, pgColor c) {
    // The excluded end is recorded too, so the area may be slightly larger than what is drawn but
    // never misses a pixel of the line.
    grow(a->x, a->y);
    grow(b->x, b->y);
    inner.lineOpen(a, b, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::fillRect(const pgRect* r, pgColor c) {
    growRect(r);
    inner.fillRect(r, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::fillRectGradient(const pgRect* r, const pgColor* c) {
    growRect(r);
    inner.fillRectGradient(r, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::circle(const pgPoint* p, int32_t r, pgColor c) {
    // Records the bounding square, radius included on both sides: centre 10 with radius 3 gives 7
    // to 13. The sums are 64-bit and saturate in grow.
    grow(int64_t(p->x) - r, int64_t(p->y) - r);
    grow(int64_t(p->x) + r, int64_t(p->y) + r);
    inner.circle(p, r, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::fillCircle(const pgPoint* p, int32_t r, pgColor c) {
    grow(int64_t(p->x) - r, int64_t(p->y) - r);
    grow(int64_t(p->x) + r, int64_t(p->y) + r);
    inner.fillCircle(p, r, c);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::drawImage(const pgRect* d, PGImage* s, const pgPoint* p) {
    // The whole destination is recorded, however much of it the source ends up covering.
    growRect(d);
    inner.drawImage(d, s, p);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::copyPixels(const pgRect* d, PGImage* s, const pgPoint* p) {
    growRect(d);
    inner.copyPixels(d, s, p);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::copyPixelsTinted(const pgRect* d, PGImage* s, const pgPoint* p, pgColor t) {
    growRect(d);
    inner.copyPixelsTinted(d, s, p, t);
}
template <class I, class B>
void _PGRasterModifiedRect<I, B>::putPixels(const pgColor* px, int32_t stride, const pgRect* r) {
    growRect(r);
    inner.putPixels(px, stride, r);
}

// ---------------------------------------------------------------- synchronized

#define ZORV_LOCKED(call)                             \
    do {                                              \
        std::lock_guard<PGLock> held(mutex);          \
        call;                                         \
    } while (0)

// The mutex is held for the complete inner operation, so the area recorded and the pixels drawn
// change together as seen by anyone holding the lock. The guard also releases it if the call
// throws.
template <class I, class B>
void _PGRasterSynchronized<I, B>::drawText(const char* t, const pgPoint* p, const pgRect* c, pgColor col,
                                           PGFont* f) {
    ZORV_LOCKED(inner.drawText(t, p, c, col, f));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::setSize(const pgSize* s) {
    inner.setSize(s);
}
template <class I, class B>
PGImage* _PGRasterSynchronized<I, B>::image() {
    return inner.image();
}
template <class I, class B>
PGLock* _PGRasterSynchronized<I, B>::lock() {
    // A caller may hold this lock across several drawing calls to make them one unit; the mutex is
    // re-entrant, so those calls can lock it again on the same thread.
    return &mutex;
}
template <class I, class B>
pgModifiedRect* _PGRasterSynchronized<I, B>::modifiedRect() {
    // Fetching the pointer takes no lock. Whoever uses it must hold lock() for as long as the
    // values are read or reset, as takeModifiedRect does.
    return inner.modifiedRect();
}
template <class I, class B>
pgRect* _PGRasterSynchronized<I, B>::clipRect() {
    return inner.clipRect();
}
template <class I, class B>
pgPoint* _PGRasterSynchronized<I, B>::offset() {
    return inner.offset();
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::plot(const pgPoint* p, pgColor c) {
    ZORV_LOCKED(inner.plot(p, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::plotList(pgPlot* p, uint64_t n) {
    ZORV_LOCKED(inner.plotList(p, n));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::line(const pgPoint* a, const pgPoint* b, pgColor c) {
    ZORV_LOCKED(inner.line(a, b, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::lineOpen(const pgPoint* a, const pgPoint* b, pgColor c) {
    ZORV_LOCKED(inner.lineOpen(a, b, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::frameRect(const pgRect* r, pgColor c) {
    // Locked as one operation, so no other caller can draw between the sides of the frame. The
    // horizontal line calls have no such override: they run the base on this filter and lock per
    // primitive they reach.
    ZORV_LOCKED(inner.frameRect(r, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::fillRect(const pgRect* r, pgColor c) {
    ZORV_LOCKED(inner.fillRect(r, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::fillRectGradient(const pgRect* r, const pgColor* c) {
    ZORV_LOCKED(inner.fillRectGradient(r, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::circle(const pgPoint* p, int32_t r, pgColor c) {
    ZORV_LOCKED(inner.circle(p, r, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::fillCircle(const pgPoint* p, int32_t r, pgColor c) {
    ZORV_LOCKED(inner.fillCircle(p, r, c));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::drawImage(const pgRect* d, PGImage* s, const pgPoint* p) {
    ZORV_LOCKED(inner.drawImage(d, s, p));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::copyPixels(const pgRect* d, PGImage* s, const pgPoint* p) {
    ZORV_LOCKED(inner.copyPixels(d, s, p));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::copyPixelsTinted(const pgRect* d, PGImage* s, const pgPoint* p, pgColor t) {
    ZORV_LOCKED(inner.copyPixelsTinted(d, s, p, t));
}
template <class I, class B>
void _PGRasterSynchronized<I, B>::putPixels(const pgColor* px, int32_t stride, const pgRect* r) {
    ZORV_LOCKED(inner.putPixels(px, stride, r));
}

#undef ZORV_LOCKED

// ---------------------------------------------------------------- the chains in use

template class _PGRasterClip<PGRasterFilter, PGRaster>;
// The member bodies are defined in this file, so a new combination of filters needs its own
// instantiation here to link. Operations the move template does not override, such as frameRect,
// run the base on the filter and are shifted by the primitives they call.
template class _PGRasterMove<PGRasterFilter, PGRaster>;
template class _PGRasterModifiedRect<PGRasterFilter, PGRaster>;
template class _PGRasterSynchronized<PGRasterFilter, PGRaster>;
template class _PGRasterSynchronized<PGRasterModifiedRect<PGRasterFilter>, PGRaster>;
// The outer link of PGRasterClipSyncModified; the lines above supply the links it embeds. With
// clipping outermost, the modified rectangle sees only clipped coordinates, and rejected calls
// never take the lock.
template class _PGRasterClip<PGRasterSynchronized<PGRasterModifiedRect<PGRasterFilter>>, PGRaster>;
// Here the base is PGImage, so operations the clip template does not override run PGImage's
// versions on the filter object itself, not on the embedded image.
template class _PGRasterClip<PGImageRGBA, PGImage>;
