/*
 * Draws shapes and images by breaking them down into single coloured points. The shape and copy
 * methods gather points in a PGPlotBatch, which passes them to the target's plotList. Solid fills
 * go row by row through hline and line, while image drawing, gradient rectangles and byte pixels
 * end in putPixels. Sizes and edges are mostly worked out in 64 bits, so that coordinates near the
 * 32-bit limits do not overflow on the way.
 */
#include "gui/raster.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "gui/image.h"
#include "gui/lineraster.h"

void PGPlotBatch::flush() {
    if (count > 0 && target) target->plotList(plots, count);
    // The count is cleared even without a target, so the batch can be used again. Drawing methods
    // call this last to send the points still waiting.
    count = 0;
}

void PGRaster::setSize(const pgSize*) {}
PGImage* PGRaster::image() { return nullptr; }
PGLock* PGRaster::lock() { return nullptr; }
pgModifiedRect* PGRaster::modifiedRect() { return nullptr; }
pgRect* PGRaster::clipRect() { return nullptr; }
pgPoint* PGRaster::offset() { return nullptr; }

void PGRaster::plot(const pgPoint* point, pgColor color) {
    pgPlot record{point->x, point->y, color};
    plotList(&record, 1);
}

void PGRaster::line(const pgPoint* from, const pgPoint* to, pgColor color) {
    lineOpen(from, to, color);
    // lineOpen leaves out the end point, so it is added here; a line from a point to itself still
    // draws that point.
    plot(to, color);
}

void PGRaster::lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) {
    PGPlotBatch batch(this);
    walkOpenLine(*from, *to, [&](int32_t x, int32_t y) { batch.add(x, y, color); });
    batch.flush();
}

void PGRaster::hline(const pgPoint* start, int32_t endX, pgColor color) {
    const pgPoint end{endX, start->y};
    line(start, &end, color);
}

void PGRaster::hlineGradient(const pgPoint* start, int32_t endX, pgColor c0, pgColor c1) {
    if (endX < start->x) return;
    PGPlotBatch batch(this);
    // At least 1 after the test above, so the division holds. The blend weight is the column times
    // 256 over n: four pixels get 0, 64, 128 and 192, so it stays below 256.
    const int64_t n = int64_t(endX) - start->x + 1;
    for (int64_t x = start->x; x <= endX; ++x)
        batch.add(int32_t(x), start->y, blendColor(c0, c1, uint32_t(((x - start->x) * 256) / n)));
    batch.flush();
}

void PGRaster::frameRect(const pgRect* r, pgColor color) {
    // The last column and row are inclusive: {2, 3, 4, 3} has its far corner at (5, 5).
    const int32_t x1 = int32_t(int64_t(r->x) + r->width - 1);
    const int32_t y1 = int32_t(int64_t(r->y) + r->height - 1);
    const pgPoint tl{r->x, r->y}, tr{x1, r->y}, br{x1, y1}, bl{r->x, y1};
    // Each side leaves its end corner to the next one, so walking round the rectangle draws every
    // corner without doubling it.
    lineOpen(&tl, &tr, color);
    lineOpen(&tr, &br, color);
    lineOpen(&br, &bl, color);
    lineOpen(&bl, &tl, color);
}

void PGRaster::fillRect(const pgRect* r, pgColor color) {
    if (r->width <= 0 || r->height <= 0) return;
    const int32_t endX = int32_t(int64_t(r->x) + r->width - 1);
    const int64_t last = int64_t(r->y) + r->height - 1;
    // The 64-bit counter lets the loop end even when the last row is the largest 32-bit value.
    for (int64_t row = r->y; row <= last; ++row) {
        const pgPoint start{r->x, int32_t(row)};
        hline(&start, endX, color);
    }
}

void PGRaster::fillRectGradient(const pgRect* r, const pgColor* c) {
    if (r->width <= 0 || r->height <= 0) return;
    PGImageRGBA temp;
    const pgSize size{r->width, r->height};
    temp.setSize(&size);
    // Without pixel memory nothing is drawn.
    if (!temp.hasPixels()) return;
    for (int32_t i = 0; i < r->height; ++i) {
        const uint32_t t = uint32_t((int64_t(i) * 256) / r->height);
        const pgPoint start{0, i};
        // Colours 0 and 1 are the top left and right, 2 and 3 the bottom left and right. The two
        // sides are blended down to this row first, then the row is blended across.
        temp.hlineGradient(&start, r->width - 1, blendColor(c[0], c[2], t), blendColor(c[1], c[3], t));
    }
    putPixels(temp.pixelArray(), temp.pixelStride(), r);
}

void PGRaster::circle(const pgPoint* centre, int32_t r, pgColor color) {
    PGPlotBatch batch(this);
    const int64_t cx = centre->x, cy = centre->y;
    // `f` decides when the outline steps inward, using whole numbers only. For r = 3 it starts at
    // -2; the first pass gives (1, 3) and f = 1, so the second lowers y and gives (2, 2), where x
    // meets y and the loop stops. Each pass mirrors its point into eight places.
    int64_t f = 1 - int64_t(r), ddx = 1, ddy = -2 * int64_t(r), x = 0, y = r;
    auto put = [&](int64_t px, int64_t py) { batch.add(int32_t(px), int32_t(py), color); };
    put(cx + r, cy);
    put(cx - r, cy);
    put(cx, cy + r);
    put(cx, cy - r);
    // For radius 0 the four points above are all the centre. The do loop would still run once and
    // set points beside it.
    if (r > 0) {
        do {
            if (f >= 0) {
                y -= 1;
                ddy += 2;
                f += ddy;
            }
            x += 1;
            ddx += 2;
            f += ddx;
            put(cx + x, cy + y);
            put(cx - x, cy + y);
            put(cx - x, cy - y);
            put(cx + x, cy - y);
            put(cx + y, cy + x);
            put(cx - y, cy + x);
            put(cx - y, cy - x);
            put(cx + y, cy - x);
        } while (x < y);
    }
    batch.flush();
}

void PGRaster::fillCircle(const pgPoint* centre, int32_t r, pgColor color) {
    const pgPoint mid{int32_t(int64_t(centre->x) - r), centre->y};
    hline(&mid, int32_t(int64_t(centre->x) + r), color);
    const float rf = float(r);
    // Stopping below r keeps the root's argument positive, and the rows at exactly r above and
    // below stay empty. For r = 3 the middle row is 7 wide, the rows at distance 1 also 7 and
    // those at distance 2 are 5.
    for (int32_t i = 1; i < r; ++i) {
        const float d = float(i) + 0.5f;
        const int32_t g = int32_t(std::sqrt(rf * rf - d * d) + 0.5f);
        const int32_t left = int32_t(int64_t(centre->x) - g), right = int32_t(int64_t(centre->x) + g);
        const pgPoint up{left, int32_t(int64_t(centre->y) - i)}, down{left, int32_t(int64_t(centre->y) + i)};
        hline(&up, right, color);
        hline(&down, right, color);
    }
}

// The source area is kept inside the source image: a source point or
// rectangle that reaches past it would read foreign memory.
void PGRaster::drawImage(const pgRect* dest, PGImage* source, const pgPoint* sourcePoint) {
    if (!source) return;
    PGImage* img = source->image() ? source->image() : source;
    const pgColor* pixels = img->pixelArray();
    if (!pixels) return;
    const pgRect wanted{sourcePoint->x, sourcePoint->y, dest->width, dest->height};
    const pgRect bounds{0, 0, img->width, img->height};
    pgRect area;
    if (!pgIntersect(wanted, bounds, area)) return;
    // Whatever was cut off the source's left or top moves the destination by the same amount.
    // Source point (-2, 0) with destination x 10, width 8 and an image 5 wide draws 5 columns
    // starting at x 12.
    const pgRect out{int32_t(int64_t(dest->x) + (area.x - int64_t(wanted.x))),
                     int32_t(int64_t(dest->y) + (area.y - int64_t(wanted.y))), area.width, area.height};
    const int32_t stride = img->pixelStride();
    putPixels(pixels + int64_t(area.y) * stride + area.x, stride, &out);
}

namespace {

void copyThroughBatch(PGRaster* target, const pgRect* dest, PGImage* source, const pgPoint* sp, bool tinted,
                      pgColor tint) {
    if (!source) return;
    PGPlotBatch batch(target);
    for (int64_t i = 0; i < dest->height; ++i) {
        for (int64_t j = 0; j < dest->width; ++j) {
            pgColor c;
            const pgPoint p{int32_t(sp->x + j), int32_t(sp->y + i)};
            // Reads pixel by pixel through getPixel, so the source needs no pixel array, unlike in
            // drawImage.
            source->getPixel(&c, &p);
            if (tinted) {
                // Each of the four bytes is multiplied by its tint byte and divided by 256: 200
                // with tint 128 gives 100, and 255 with tint 255 gives 254.
                pgColor out = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    out |= ((((c >> shift) & 0xFF) * ((tint >> shift) & 0xFF)) >> 8) << shift;
                c = out;
            }
            batch.add(int32_t(dest->x + j), int32_t(dest->y + i), c);
        }
    }
    batch.flush();
}

}  // namespace

void PGRaster::copyPixels(const pgRect* dest, PGImage* source, const pgPoint* sp) {
    copyThroughBatch(this, dest, source, sp, false, 0);
}

void PGRaster::copyPixelsTinted(const pgRect* dest, PGImage* source, const pgPoint* sp, pgColor tint) {
    copyThroughBatch(this, dest, source, sp, true, tint);
}

void PGRaster::putPixels(const pgColor* pixels, int32_t stride, const pgRect* r) {
    // `stride` counts pixels, not bytes, from one source row to the next. A zero or negative size
    // runs no loop and draws nothing.
    PGPlotBatch batch(this);
    for (int64_t i = 0; i < r->height; ++i)
        for (int64_t j = 0; j < r->width; ++j)
            batch.add(int32_t(r->x + j), int32_t(r->y + i), pixels[i * stride + j]);
    batch.flush();
}

void PGRaster::putBytePixels(const uint8_t* bytes, const pgColor*, int32_t stride, const pgRect* r) {
    // A negative side would turn into a huge size_t in the product below.
    if (r->width <= 0 || r->height <= 0) return;
    const size_t n = size_t(r->width) * size_t(r->height);
    std::unique_ptr<pgColor[]> buffer(new (std::nothrow) pgColor[n]);
    if (!buffer) return;
    // Source rows lie `stride` bytes apart, but the widened copy is packed, which is why putPixels
    // is given the width as its stride.
    for (int64_t i = 0; i < r->height; ++i)
        for (int64_t j = 0; j < r->width; ++j) buffer[i * r->width + j] = bytes[i * stride + j];
    putPixels(buffer.get(), r->width, r);
}
