// Drawing, compositing, resampling and serialisation on any bitmap class.
#include "image/bitmap_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/stream.h"
#include "image/bitmap_templates.h"

namespace {

constexpr float kHuge = 3.4028235e38f;

inline bool inside(int64_t x, int64_t y, int32_t w, int32_t h)
{
    return x >= 0 && y >= 0 && x < w && y < h;
}

inline float clamp01(float v)
{
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

inline float distance2(const rgba& a, const rgba& b)
{
    // Squared and summed over all four channels, so callers compare it with a squared tolerance,
    // and a difference in alpha alone can separate two colours.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

// Cohen-Sutherland outcode against 0 <= x <= w, 0 <= y <= h.
inline int outcode(int64_t x, int64_t y, int64_t w, int64_t h)
{
    // The far edges w and h count as inside although the last pixel is (w - 1, h - 1): drawLine
    // leaves out its end point, so an end clipped to x = w still lets column w - 1 be drawn.
    int c = 0;
    if (x < 0)
        c |= 1;
    else if (x > w)
        c |= 2;
    if (y < 0)
        c |= 4;
    else if (y > h)
        c |= 8;
    return c;
}

// a * b / c truncated toward zero, as integer clipping computes it. Long
// double keeps the 64-bit products of 32-bit coordinates exact.
inline int64_t mulDiv(int64_t a, int64_t b, int64_t c)
{
    return static_cast<int64_t>(std::trunc(static_cast<long double>(a) * static_cast<long double>(b) /
                                           static_cast<long double>(c)));
}

// Clips the segment to the rectangle; false when nothing of it is visible.
bool clipSegment(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1, int64_t w, int64_t h)
{
    // Each round moves one end onto a rectangle edge; four rounds per end suffice.
    for (int round = 0; round < 8; ++round) {
        const int c0 = outcode(x0, y0, w, h), c1 = outcode(x1, y1, w, h);
        if ((c0 | c1) == 0) return true;
        if (c0 & c1) return false;
        // The two ends share no outcode bit here, so the end being moved is past an edge the other
        // is not past, and the difference divided by is not zero. For (0, 0) to (10, 5) with w = 4
        // and h = 10, the second end becomes x = 4, y = 5 * 4 / 10 = 2.
        const int c = c0 ? c0 : c1;
        int64_t x, y;
        if (c & 8) {
            x = x0 + mulDiv(x1 - x0, h - y0, y1 - y0);
            y = h;
        } else if (c & 4) {
            x = x0 + mulDiv(x1 - x0, -y0, y1 - y0);
            y = 0;
        } else if (c & 2) {
            y = y0 + mulDiv(y1 - y0, w - x0, x1 - x0);
            x = w;
        } else {
            y = y0 + mulDiv(y1 - y0, -x0, x1 - x0);
            x = 0;
        }
        if (c == c0) {
            x0 = x;
            y0 = y;
        } else {
            x1 = x;
            y1 = y;
        }
    }
    return outcode(x0, y0, w, h) == 0 && outcode(x1, y1, w, h) == 0;
}

}  // namespace

BytesRGBA rgbToBytes(const rgb& c)
{
    return BytesRGBA{floatToByte(c.r), floatToByte(c.g), floatToByte(c.b), 255};
}

IntRGBA rgbaToBytes(const rgba& c)
{
    return IntRGBA{floatToByte(c.r), floatToByte(c.g), floatToByte(c.b), floatToByte(c.a)};
}

rgba compositePixelOver(const rgba& p, const rgba& bottom)
{
    const float a = p.a;
    // An alpha above 1 would make the bottom's share negative and subtract it; the clamp drops the
    // bottom instead.
    const float keep = std::max(0.0f, 1.0f - a);
    rgba q{bottom.r * keep, bottom.g * keep, bottom.b * keep, bottom.a * keep};
    q.r += p.r * a;
    q.g += p.g * a;
    q.b += p.b * a;
    q.a += a * a;
    return q;
}

// ---------------------------------------------------------------- primitives

void Bitmap::drawLine(int32_t ax, int32_t ay, int32_t bx, int32_t by, const rgba& c)
{
    const int32_t w = width(), h = height();
    int64_t x0 = ax, y0 = ay, x1 = bx, y1 = by;
    if (!clipSegment(x0, y0, x1, y1, w, h)) return;
    invalidate();
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int64_t x = x0, y = y0;
    if (adx >= ady) {
        // f carries the error of the minor axis, scaled so that it stays an integer; y steps when
        // it is positive. From (0, 0) to (4, 2) it runs 0, 4, 0, 4 and sets (0, 0), (1, 0), (2,
        // 1), (3, 1). The end point is not set, so a segment whose ends coincide draws nothing.
        int64_t f = 2 * ady - adx;
        while (x != x1) {
            if (inside(x, y, w, h)) setPixelRGBA(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
            x += sx;
            if (f > 0) {
                y += sy;
                f += 2 * ady - 2 * adx;
            } else {
                f += 2 * ady;
            }
        }
    } else {
        int64_t f = 2 * adx - ady;
        while (y != y1) {
            if (inside(x, y, w, h)) setPixelRGBA(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
            y += sy;
            if (f > 0) {
                x += sx;
                f += 2 * adx - 2 * ady;
            } else {
                f += 2 * adx;
            }
        }
    }
}

namespace {

// The eight points a circle's midpoint walk sets at its step (x, y) around
// the centre (X, Y), one in each octant.
template <class Plot>
void plotOctants(Plot& plot, int64_t X, int64_t Y, int64_t x, int64_t y)
{
    plot(X + x, Y + y);
    plot(X - x, Y + y);
    plot(X + x, Y - y);
    plot(X - x, Y - y);
    plot(X + y, Y + x);
    plot(X - y, Y + x);
    plot(X + y, Y - x);
    plot(X - y, Y - x);
}

}  // namespace

void Bitmap::drawCircle(int32_t cx, int32_t cy, int32_t r, const rgba& c)
{
    invalidate();
    const int32_t w = width(), h = height();
    auto plot = [&](int64_t x, int64_t y) {
        if (inside(x, y, w, h)) setPixelRGBA(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
    };
    const int64_t X = cx, Y = cy, R = r;
    // Step 0 of the walk, which the loop below does not plot. Radius 0 sets just the centre, since
    // the loop then does not run.
    plot(X + R, Y);
    plot(X - R, Y);
    plot(X, Y + R);
    plot(X, Y - R);
    // The loop's cost grows with the radius, while that of the large version is bounded by the
    // bitmap: at 100 x 100 pixels, radii above 4 * 200 + 64 = 864 go there.
    if (R > 4 * (int64_t(w) + h) + 64) {
        drawLargeCircle(X, Y, R, c);
        return;
    }
    // d is the integer decision value of the midpoint walk: y drops by one when d is not negative.
    // Radius 5 visits (1, 5), (2, 5), (3, 4), (4, 3) and stops once x is no longer below y; the
    // other octants are mirrored from these.
    int64_t d = 1 - R, x = 0, y = R;
    while (x < y) {
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            y -= 1;
        }
        x += 1;
        plotOctants(plot, X, Y, x, y);
    }
}

namespace {

// The y the midpoint walk of a circle of radius r reaches at step x (x >= 1,
// while the walk goes on): the smallest y with x^2 + y (y + 1) >= r^2, and
// never below x - 1 (the walk's last step).
int64_t midpointCircleY(int64_t r, int64_t x)
{
    const uint64_t rr = uint64_t(r) * uint64_t(r), xx = uint64_t(x) * uint64_t(x);
    // y = r meets the condition, as r (r + 1) >= r^2, so the search has an answer. For r = 5 and x
    // = 3 it finds 4: 9 + 4 * 5 = 29 reaches 25, while 9 + 3 * 4 = 21 does not.
    int64_t lo = 0, hi = r;
    while (lo < hi) {
        const int64_t m = lo + (hi - lo) / 2;
        if (xx + uint64_t(m) * uint64_t(m + 1) >= rr) hi = m;
        else lo = m + 1;
    }
    return std::max(lo, x - 1);
}

}  // namespace

// Expects the four axis points to be set already, as drawCircle does, because its own steps start
// at 1.
void Bitmap::drawLargeCircle(int64_t X, int64_t Y, int64_t R, const rgba& c)
{
    // The pixels of the midpoint walk, taken only at the steps whose points
    // can fall in the bitmap: a radius of 1e9 walks no further than the
    // bitmap is wide and high.
    const int64_t w = width(), h = height();
    // The steps x that put X + x or X - x into a column, then Y + x or Y - x into a row, since the
    // octants use x both ways. With X = -1000 and w = 100 the first range is 1000 to 1099. A step
    // found in two ranges is merely drawn twice.
    const int64_t ranges[4][2] = {{-X, w - 1 - X}, {X - w + 1, X}, {-Y, h - 1 - Y}, {Y - h + 1, Y}};
    auto plot = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < w && y < h) setPixelRGBA(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
    };
    for (const auto& range : ranges) {
        const int64_t from = std::max<int64_t>(range[0], 1), to = std::min<int64_t>(range[1], R);
        for (int64_t x = from; x <= to; ++x) {
            // Step x is taken while the walk before it was still below the diagonal.
            const int64_t before = x == 1 ? R : midpointCircleY(R, x - 1);
            if (x - 1 >= before) break;
            const int64_t y = midpointCircleY(R, x);
            plotOctants(plot, X, Y, x, y);
        }
    }
}

// Fills whole horizontal runs from a stack of seed pixels instead of recursing, so a large area
// does not exhaust the call stack. Pixels connect through their four sides. Colours are compared
// with the start pixel, not with the neighbour, so the tolerance does not creep along a gradient.
void Bitmap::floodFill(int32_t x, int32_t y, const rgba& fill, float tolerance)
{
    const int32_t w = width(), h = height();
    if (!inside(x, y, w, h)) return;
    const rgba s = getPixelRGBA(x, y);
    const float t2 = tolerance * tolerance;
    if (distance2(fill, s) <= t2) {
        this->fill(fill);
        return;
    }
    invalidate();
    // Filled pixels are marked instead of recognised by colour: a byte bitmap
    // may store the fill colour close enough to the start colour to match it.
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::unique_ptr<uint8_t[]> done(new (std::nothrow) uint8_t[n]());
    if (!done) return;
    auto at = [&](int32_t px, int32_t py) -> uint8_t& {
        return done[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
    };
    auto member = [&](int32_t px, int32_t py) {
        return !at(px, py) && distance2(getPixelRGBA(px, py), s) <= t2;
    };
    std::vector<std::pair<int32_t, int32_t>> pending;
    pending.emplace_back(x, y);
    while (!pending.empty()) {
        const int32_t px = pending.back().first, py = pending.back().second;
        pending.pop_back();
        if (!member(px, py)) continue;
        int32_t left = px, right = px;
        while (left > 0 && member(left - 1, py)) --left;
        while (right + 1 < w && member(right + 1, py)) ++right;
        for (int32_t k = left; k <= right; ++k) {
            setPixelRGBA(k, py, fill);
            // Each write needs its mark, or member() could accept the pixel again and the loop
            // might not end.
            at(k, py) = 1;
        }
        // Continue above and below from the start of every run of members.
        for (int32_t ny = py - 1; ny <= py + 1; ny += 2) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int32_t k = left; k <= right; ++k) {
                const bool m = member(k, ny);
                // Only the first pixel of a run is pushed: members at 3, 4, 5 and 8 give the seeds
                // 3 and 8. Parts of a run outside left..right are found when its seed is popped
                // and widened.
                if (m && !inRun) pending.emplace_back(k, ny);
                inRun = m;
            }
        }
    }
}

// Sizes the bitmap to the text and copies the columns of each glyph from the atlas. The table
// holds the height at index 0 and, from index 2, three values per character: atlas column, number
// of columns to copy, and advance of the pen.
void Bitmap::drawText(const char* text, Bitmap& atlas, const int16_t* glyphs)
{
    if (!glyphs) {
        setSize(0, 0);
        return;
    }
    const int32_t glyphHeight = glyphs[0];
    // The mask folds codes from 128 up onto 0 to 127, which keeps the index within 128 records.
    // 'A' (65) is at 2 + 3 * 65 = 197.
    auto glyph = [&](unsigned char ch) { return glyphs + 2 + 3 * (ch & 0x7F); };
    int64_t total = 0;
    for (const char* p = text; p && *p; ++p) total += glyph(static_cast<unsigned char>(*p))[2];
    // A null or empty text has a total of 0 and ends here, so the second loop can dereference the
    // text without a test.
    if (total <= 0 || total > std::numeric_limits<int32_t>::max() || glyphHeight <= 0) {
        setSize(0, 0);
        return;
    }
    setSize(static_cast<int32_t>(total), glyphHeight);
    if (!hasPixels()) return;
    const int32_t w = width(), h = height();
    const int32_t aw = atlas.width(), ah = atlas.height();
    int64_t pen = 0;
    for (const char* p = text; *p; ++p) {
        const int16_t* g = glyph(static_cast<unsigned char>(*p));
        const int32_t ax = g[0], gw = g[1];
        for (int32_t j = 0; j < glyphHeight; ++j)
            for (int32_t k = 0; k < gw; ++k) {
                if (!inside(pen + k, j, w, h) || !inside(int64_t(ax) + k, j, aw, ah)) continue;
                setPixelRGB(static_cast<int32_t>(pen + k), j, atlas.getPixelRGB(ax + k, j));
            }
        pen += g[2];
    }
}

void Bitmap::fillChecker(int32_t w, int32_t h, int32_t cell, const rgba& first, const rgba& second)
{
    setSize(w, h);
    if (!hasPixels()) return;
    // A cell below one pixel would divide by zero; one pixel is the finest checker.
    if (cell < 1) cell = 1;
    const int32_t bw = width(), bh = height();
    // Cells whose coordinates have an even sum, the top-left one among them, get the second
    // colour. With a cell of 8, pixel (9, 3) lies in cell (1, 0) and gets the first.
    for (int32_t y = 0; y < bh; ++y)
        for (int32_t x = 0; x < bw; ++x) setPixelRGBA(x, y, ((x / cell + y / cell) & 1) ? first : second);
}

// ---------------------------------------------------------------- copying and compositing

void Bitmap::paste(Bitmap& source, int32_t x, int32_t y, bool blend)
{
    copyRect(source, x, y, 0, 0, source.width(), source.height(), blend);
}

void Bitmap::copyRect(Bitmap& source, int32_t dxIn, int32_t dyIn, int32_t sxIn, int32_t syIn, int32_t wIn,
                      int32_t hIn, bool blend)
{
    invalidate();
    int64_t dx = dxIn, dy = dyIn, sx = sxIn, sy = syIn, w = wIn, h = hIn;
    // Negative positions cut the rectangle instead of reaching outside either bitmap.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    // The source cuts come after the target cuts because those move sx. With dx = -3, sx = -5, w =
    // 10 the target cut gives sx = -2, w = 7, and this one dx = 2, w = 5, so source column 0 still
    // lands in column 2.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    const int64_t cols = std::min({w, int64_t(width()) - dx, int64_t(source.width()) - sx});
    const int64_t rows = std::min({h, int64_t(height()) - dy, int64_t(source.height()) - sy});
    if (cols <= 0 || rows <= 0) return;
    // Within one bitmap, copy away from the overlap so no pixel is read after it was written.
    const bool backwards = &source == this && (dy > sy || (dy == sy && dx > sx));
    for (int64_t i = 0; i < rows; ++i) {
        // Moving a row right by one must copy its last column first; forwards, column 0 would
        // spread over the whole row.
        const int64_t r = backwards ? rows - 1 - i : i;
        for (int64_t j = 0; j < cols; ++j) {
            const int64_t k = backwards ? cols - 1 - j : j;
            const int32_t tx = static_cast<int32_t>(dx + k), ty = static_cast<int32_t>(dy + r);
            rgba p = source.getPixelRGBA(static_cast<int32_t>(sx + k), static_cast<int32_t>(sy + r));
            if (blend) p = compositePixelOver(p, getPixelRGBA(tx, ty));
            setPixelRGBA(tx, ty, p);
        }
    }
}

void Bitmap::compositeOver(Bitmap* background)
{
    invalidate();
    const rgba black{0.0f, 0.0f, 0.0f, 1.0f};
    // Where the background is missing, empty or smaller than this bitmap, opaque black stands in
    // for it.
    const bool hasBack = background && background->hasPixels();
    const int32_t bw = hasBack ? background->width() : 0, bh = hasBack ? background->height() : 0;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgba q = inside(x, y, bw, bh) ? background->getPixelRGBA(x, y) : black;
            setPixelRGBA(x, y, compositePixelOver(getPixelRGBA(x, y), q));
        }
}

void Bitmap::addRGB(Bitmap& other)
{
    const int32_t w = width(), h = height();
    // Different sizes leave the bitmap untouched, since nothing is scaled or cropped here. Alpha
    // keeps its own value.
    if (w != other.width() || h != other.height()) return;
    invalidate();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgba p = getPixelRGBA(x, y);
            const rgb o = other.getPixelRGB(x, y);
            p.r += o.r;
            p.g += o.g;
            p.b += o.b;
            setPixelRGBA(x, y, p);
        }
}

// Stores a + b * weight for each pixel, alpha included, over the area that all three operands
// cover.
void Bitmap::multiplyAdd(Bitmap& a, Bitmap& b, Bitmap& weight)
{
    const int32_t w = std::min({a.width(), b.width(), weight.width()});
    const int32_t h = std::min({a.height(), b.height(), weight.height()});
    // Resizing would empty an operand that is this very bitmap: work from a copy then.
    Bitmap* copy = nullptr;
    // When the size stays the same an aliased operand needs no copy, because each pixel is read
    // before it is written.
    const bool aliased = this == &a || this == &b || this == &weight;
    if (aliased && (w != width() || h != height())) {
        copy = clone();
        if (!copy) return;
    }
    Bitmap& A = (copy && this == &a) ? *copy : a;
    Bitmap& B = (copy && this == &b) ? *copy : b;
    Bitmap& W = (copy && this == &weight) ? *copy : weight;
    ensureSize(w, h);
    invalidate();
    const int32_t ow = std::min(w, width()), oh = std::min(h, height());
    for (int32_t y = 0; y < oh; ++y)
        for (int32_t x = 0; x < ow; ++x) {
            const float g = W.getPixelGray(x, y);
            rgba out{kHuge, kHuge, kHuge, 1.0f};
            // False for a weight of positive infinity or not-a-number too, so these give the huge
            // colour with alpha 1 and skip the arithmetic.
            if (g < kHuge) {
                const rgba pa = A.getPixelRGBA(x, y), pb = B.getPixelRGBA(x, y);
                out = rgba{pb.r * g + pa.r, pb.g * g + pa.g, pb.b * g + pa.b, pb.a * g + pa.a};
            }
            setPixelRGBA(x, y, out);
        }
    delete copy;
}

void Bitmap::copyFromImage(const RasterImageView* image)
{
    if (!image) return;
    setSize(image->imageWidth(), image->imageHeight());
    if (!hasPixels()) return;
    const int32_t w = std::min(width(), image->imageWidth()), h = std::min(height(), image->imageHeight());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The word holds alpha in the top byte, then red, green and blue: 0x80FF0000 gives r =
            // 1, g = b = 0 and a = 128 / 255, about 0.502.
            const uint32_t v = image->pixelWord(x, y);
            setPixelRGBA(x, y,
                         rgba{((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f,
                              ((v >> 24) & 0xFF) / 255.0f});
        }
}

void Bitmap::resizeKeep(int32_t w, int32_t h)
{
    // The copy comes first because the old pixels cannot be relied on after setSize. If the copy
    // or the new size fails, the bitmap ends empty; delete accepts a null copy.
    Bitmap* copy = clone();
    setSize(w, h);
    if (!copy || !hasPixels()) {
        clear();
    } else {
        paste(*copy, 0, 0, false);
    }
    delete copy;
}

// ---------------------------------------------------------------- per-pixel arithmetic

void Bitmap::scaleOffset(const rgba& mul, const rgba& add)
{
    invalidate();
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgba p = getPixelRGBA(x, y);
            setPixelRGBA(x, y,
                         rgba{p.r * mul.r + add.r, p.g * mul.g + add.g, p.b * mul.b + add.b, p.a * mul.a + add.a});
        }
}

void Bitmap::alphaFromGray(Bitmap& other)
{
    invalidate();
    // Only the area both bitmaps cover: a smaller source leaves the rest as it was.
    const int32_t w = std::min(width(), other.width()), h = std::min(height(), other.height());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgba p = getPixelRGBA(x, y);
            const rgb o = other.getPixelRGB(x, y);
            p.a = (o.r + o.g + o.b) / 3.0f;
            setPixelRGBA(x, y, p);
        }
}

void Bitmap::grayAll()
{
    invalidate();
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgba p = getPixelRGBA(x, y);
            // The mean replaces alpha as well, so the old alpha is lost.
            const float m = (p.r + p.g + p.b) / 3.0f;
            setPixelRGBA(x, y, rgba{m, m, m, m});
        }
}

namespace {

template <class Op>
void clampFloatRGB(Bitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Op op)
{
    // Works in place and only where asFloatRGB answers a bitmap with pixels; otherwise nothing
    // happens. The rectangle is half-open and cut to the bitmap: x0 = -5, x1 = 10 covers columns 0
    // to 9 if the bitmap is that wide.
    BitmapFloatRGB* f = bitmap.asFloatRGB();
    if (!f || !f->hasPixels()) return;
    // The pixels are written through a pointer, past the setters, so the change has to be
    // announced here.
    f->invalidate();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, f->width());
    y1 = std::min(y1, f->height());
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            rgb* p = f->pixelAt(x, y);
            p->r = op(p->r);
            p->g = op(p->g);
            p->b = op(p->b);
        }
}

}  // namespace

void Bitmap::clampRGBMax(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float v)
{
    // An upper limit takes the smaller of the two values. std::min returns its first argument when
    // the comparison is false, so a not-a-number channel stays as it is.
    clampFloatRGB(*this, x0, y0, x1, y1, [v](float c) { return std::min(c, v); });
}

void Bitmap::clampRGBMin(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float v)
{
    // A lower limit, hence the larger value; not-a-number stays here too.
    clampFloatRGB(*this, x0, y0, x1, y1, [v](float c) { return std::max(c, v); });
}

// ---------------------------------------------------------------- resampling

void Bitmap::resampleFiltered(Bitmap& source, const MipSampleParams& m, float W, float H, float scale)
{
    // Sizes that are not numbers or do not fit a pixel count give an empty bitmap.
    auto toSize = [](float v) -> int32_t {
        // Rounds half up: 256.5 gives 257 and 0.4 gives 0. Double holds the largest int32_t
        // exactly, whereas a float limit would round up to 2^31 and let a size through that the
        // cast cannot represent.
        const double s = std::floor(double(v) + 0.5);
        if (!(s > 0.0) || s > double(std::numeric_limits<int32_t>::max())) return 0;
        return static_cast<int32_t>(s);
    };
    setSize(toSize(W), toSize(H));
    if (!hasPixels()) return;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The footprint spans scale destination pixels along each axis: at W = 256 and scale
            // 1, dudx is 1 / 256, and a larger scale takes in more of the source.
            const TexCoordDeriv c{x / W, y / H, scale / W, 0.0f, 0.0f, scale / H};
            setPixelRGB(x, y, source.sampleRGBFiltered(c, m));
        }
}

BitmapSampler::BitmapSampler(EasyThreadsGroup* group, Bitmap& src, BitmapFloatRGBA& dst)
    : ez_jobsplitbuckets(group), source(src), destination(dst), width(dst.width()), height(dst.height())
{
}

void BitmapSampler::processCell(const JobCell& cell, JobThreadArg*)
{
    const int32_t x = static_cast<int32_t>(cell.cur.x), y = static_cast<int32_t>(cell.cur.y);
    // Samples at the pixel centre: going from 4 columns to 2, x = 0 gives u = 0.25 and source
    // position 4 * 0.25 - 0.5 = 0.5, midway between columns 0 and 1. A cell writes only its own
    // pixel, so the threads need no lock between them.
    destination.setPixelRGBA(x, y, source.sampleRGBA((x + 0.5f) / width, (y + 0.5f) / height));
}

// Fills the bitmap at the size it already has, so the caller sets the size first.
void BitmapFloatRGBA::resampleFrom(Bitmap& source, EasyThreadsGroup* group, int32_t threads)
{
    // Sampling a bitmap into itself at its own pixel centres changes nothing,
    // and the threads would read what others write.
    if (&source == this || !hasPixels()) return;
    // Must come before the split, since invalidating may not run while other threads use the
    // bitmap.
    invalidate();
    BitmapSampler sampler(group, source, *this);
    ez_jobsplit::split(sampler, threads, makeJobExtent(uint64_t(width()), uint64_t(height()), 1), 0, 0);
}

// ---------------------------------------------------------------- serialisation

bool Bitmap::serialisePixels(cext_stream* stream, int32_t flags)
{
    if (!stream) return false;
    const uint32_t f = static_cast<uint32_t>(flags);
    // Bits 0x40000 and 0x80000 form one field: both set put alpha before the colour, 0x40000 alone
    // puts it after, and the other two values leave it out of the stream.
    const uint32_t alphaMode = f & 0xC0000u;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double p[4];
            // Fetched even when the stream is being read, so that an alpha the stream does not
            // carry keeps its current value when the pixel is set below.
            getPixelRGBAD(x, y, p);
            if (alphaMode == 0xC0000u) stream->serializeDouble(p[3], f);
            // Blue, green, red order; this bit wins over 0x20000 when both are set.
            if (f & 0x10000u) {
                stream->serializeDouble(p[2], f);
                stream->serializeDouble(p[1], f);
                stream->serializeDouble(p[0], f);
            } else if (f & 0x20000u) {
                // Holds the mean for writing; a read replaces it, and the one value then goes to
                // all three channels.
                double m = (p[0] + p[1] + p[2]) / 3.0;
                stream->serializeDouble(m, f);
                p[0] = p[1] = p[2] = m;
            } else {
                stream->serializeDouble(p[0], f);
                stream->serializeDouble(p[1], f);
                stream->serializeDouble(p[2], f);
            }
            if (alphaMode == 0x40000u) stream->serializeDouble(p[3], f);
            // A failed read leaves the pixel as it was rather than half read.
            if (!stream->isGood()) return false;
            setPixelRGBAD(x, y, p);
        }
        // Rows end with a line end only when the low two bits have the value 1.
        if ((f & 3u) == 1u) stream->writeLineEnd();
    }
    return true;
}
