/*
 * Implements images held in memory as drawing targets or pixel sources. The main template keeps
 * 32-bit pixels in a chosen channel order: colours are converted on the way in by toStored and on
 * the way out by fromStored, and setSize must succeed before drawing has any effect. Beside it
 * stand a gray view that ignores drawing and a pixel buffer adapter that premultiplies plotted
 * colours.
 */
#include "gui/image.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "gui/lineraster.h"

// ---------------------------------------------------------------- PGImage

void PGImage::clear(pgColor color) {
    const pgRect all{0, 0, width, height};
    fillRect(&all, color);
}

pgColor PGImage::getPixel(pgColor* out, const pgPoint*) {
    *out = 0xFF000000;
    return *out;
}

void PGImage::copyFrom(PGImage* source) {
    // Without the self test, setSize could free the very pixels about to be copied.
    if (!source || source == this) return;
    const pgSize size{source->width, source->height};
    setSize(&size);
    const pgRect all{0, 0, width, height};
    const pgPoint origin{0, 0};
    copyPixels(&all, source, &origin);
}

bool PGImage::hasPixels() { return false; }
const pgColor* PGImage::pixelArray() { return nullptr; }
int32_t PGImage::pixelStride() { return width; }

// ---------------------------------------------------------------- PGImageTemplate

template <>
uint32_t PGImageTemplate<pgColor>::toStored(pgColor c) {
    return c;
}
template <>
uint32_t PGImageTemplate<pixelFormatInt<16, 8, 0, 24>>::toStored(pgColor c) {
    return pixelFormatInt<16, 8, 0, 24>::fromColor(c);
}

namespace {
// The pointer is a tag that selects the overload by storage format; it is never read, so getPixel
// can pass null.
pgColor fromStored(pgColor*, uint32_t v) { return v; }
template <int R, int G, int B, int A>
pgColor fromStored(pixelFormatInt<R, G, B, A>*, uint32_t v) {
    return pixelFormatInt<R, G, B, A>::toColor(v);
}
}  // namespace

template <class Format>
PGImageTemplate<Format>::~PGImageTemplate() {
    delete[] pixels;
}

template <class Format>
void PGImageTemplate<Format>::setSize(const pgSize* size) {
    // Drops the old pixels and size first, so each early return leaves a consistent empty image.
    delete[] pixels;
    pixels = nullptr;
    width = height = stride = 0;
    if (size->width < 0 || size->height < 0) return;
    const int64_t rowLength = strideFor(size->width);
    if (rowLength < size->width || rowLength > INT32_MAX) return;
    const int64_t n = rowLength * size->height;
    // A zero area needs no memory: 5 x 0 keeps its width of 5 with null pixels.
    if (n != 0) {
        if (uint64_t(n) > uint64_t(PTRDIFF_MAX) / sizeof(uint32_t)) return;
        pixels = new (std::nothrow) uint32_t[size_t(n)];
        if (!pixels) return;  // no size without pixels
    }
    width = size->width;
    height = size->height;
    stride = int32_t(rowLength);
    // New memory is uninitialised, and clearing must follow the size fields because fillRect clips
    // to them.
    clear(0xFF000000);
}

template <class Format>
PGImage* PGImageTemplate<Format>::image() {
    return this;
}

template <class Format>
void PGImageTemplate<Format>::plotList(pgPlot* plots, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) store(plots[i].x, plots[i].y, plots[i].color);
}

template <class Format>
void PGImageTemplate<Format>::lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) {
    walkOpenLine(*from, *to, [&](int32_t x, int32_t y) { store(x, y, color); });
}

template <class Format>
void PGImageTemplate<Format>::hline(const pgPoint* start, int32_t endX, pgColor color) {
    // The end is inclusive, and the 64-bit counter lets the loop finish even when endX is
    // INT32_MAX.
    for (int64_t x = start->x; x <= endX; ++x) store(x, start->y, color);
}

template <class Format>
void PGImageTemplate<Format>::hlineGradient(const pgPoint* start, int32_t endX, pgColor c0, pgColor c1) {
    if (endX < start->x) return;
    // The blend weight is offset * 256 / n and stays below 256: four pixels get 0, 64, 128 and
    // 192.
    const int64_t n = int64_t(endX) - start->x + 1;
    for (int64_t x = start->x; x <= endX; ++x)
        store(x, start->y, blendColor(c0, c1, uint32_t(((x - start->x) * 256) / n)));
}

template <class Format>
void PGImageTemplate<Format>::fillRect(const pgRect* r, pgColor color) {
    // Clips to inclusive bounds, so the inner loop can write without a test. x = -5 with width 10
    // fills columns 0 to 4; an empty or outside rectangle gives an end before its start.
    const int64_t x0 = r->x < 0 ? 0 : r->x, y0 = r->y < 0 ? 0 : r->y;
    int64_t x1 = int64_t(r->x) + r->width - 1, y1 = int64_t(r->y) + r->height - 1;
    if (x1 > width - 1) x1 = width - 1;
    if (y1 > height - 1) y1 = height - 1;
    const uint32_t v = toStored(color);
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) pixels[y * stride + x] = v;
}

template <class Format>
void PGImageTemplate<Format>::fillRectGradient(const pgRect* r, const pgColor* c) {
    if (r->width <= 0 || r->height <= 0) return;
    for (int64_t i = 0; i < r->height; ++i) {
        // The left edge runs from c[0] towards c[2] and the right edge from c[1] towards c[3],
        // with hlineGradient filling the row between them.
        const uint32_t t = uint32_t((i * 256) / r->height);
        const pgPoint start{r->x, int32_t(r->y + i)};
        hlineGradient(&start, int32_t(int64_t(r->x) + r->width - 1), blendColor(c[0], c[2], t),
                      blendColor(c[1], c[3], t));
    }
}

template <class Format>
pgColor PGImageTemplate<Format>::getPixel(pgColor* out, const pgPoint* p) {
    *out = inside(p->x, p->y) ? fromStored(static_cast<Format*>(nullptr), pixels[int64_t(p->y) * stride + p->x])
                              : 0xFF000000;
    return *out;
}

template <class Format>
bool PGImageTemplate<Format>::hasPixels() {
    return pixels != nullptr;
}

template <class Format>
const pgColor* PGImageTemplate<Format>::pixelArray() {
    return pixels;
}

template <class Format>
int32_t PGImageTemplate<Format>::pixelStride() {
    return stride;
}

// The method bodies are defined in this source file, so each storage format in use needs its own
// instantiation here.
template class PGImageTemplate<pgColor>;
template class PGImageTemplate<pixelFormatInt<16, 8, 0, 24>>;

// ---------------------------------------------------------------- gray view

PGImage* PGImageConstTemplate<pixelFormatGray>::image() { return this; }
void PGImageConstTemplate<pixelFormatGray>::plotList(pgPlot*, uint64_t) {}
void PGImageConstTemplate<pixelFormatGray>::lineOpen(const pgPoint*, const pgPoint*, pgColor) {}
void PGImageConstTemplate<pixelFormatGray>::hlineGradient(const pgPoint*, int32_t, pgColor, pgColor) {}
void PGImageConstTemplate<pixelFormatGray>::fillRect(const pgRect*, pgColor) {}
void PGImageConstTemplate<pixelFormatGray>::fillRectGradient(const pgRect*, const pgColor*) {}

pgColor PGImageConstTemplate<pixelFormatGray>::getPixel(pgColor* out, const pgPoint* p) {
    // Rows are packed, with no separate stride. The multiplication copies the gray value into
    // three channels without a carry into alpha: 0x80 gives 0xFF808080.
    if (data && p->x >= 0 && p->y >= 0 && p->x < width && p->y < height)
        *out = 0xFF000000u + data[int64_t(p->y) * width + p->x] * 0x010101u;
    else
        *out = 0xFF000000;
    return *out;
}

bool PGImageConstTemplate<pixelFormatGray>::hasPixels() { return true; }

// ---------------------------------------------------------------- pixel buffers

pgColor PixelLoaderPremultiplyAlpha::premultiply(pgColor c) {
    // Adding 1 to alpha makes the shift exact at full opacity: 255 * 256 >> 8 is 255. Alpha 0
    // gives 0, and alpha 128 turns 255 into 255 * 129 >> 8 = 128.
    const uint32_t m = (c >> 24) + 1;
    return (c & 0xFF000000u) | ((((c >> 16) & 0xFF) * m >> 8) << 16) | ((((c >> 8) & 0xFF) * m >> 8) << 8) |
           ((c & 0xFF) * m >> 8);
}

void _PGRasterPxlBuf::setSize(const pgSize* size) {
    width = size->width;
    height = size->height;
}

PGImage* _PGRasterPxlBuf::image() { return this; }

void _PGRasterPxlBuf::plotList(pgPlot* plots, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        const int64_t x = plots[i].x, y = plots[i].y;
        // Plots outside the buffer's own bounds are dropped; the others replace the stored pixel,
        // with no blending.
        if (x >= 0 && y >= 0 && x < buffer.width && y < buffer.height)
            buffer.pixels[y * buffer.stride + x] = PixelLoaderPremultiplyAlpha::premultiply(plots[i].color);
    }
}

pgColor _PGRasterPxlBuf::getPixel(pgColor* out, const pgPoint*) {
    *out = 0xFF000000;
    return *out;
}

bool _PGRasterPxlBuf::hasPixels() { return true; }

void PGImagePxlBuf::setSize(const pgSize* size) {
    buffer.setSize(size);
    // Takes the size back from the buffer, so the image reports what the buffer settled on and not
    // what was asked.
    width = buffer.width;
    height = buffer.height;
}

pgColor PGImagePxlBuf::getPixel(pgColor* out, const pgPoint* p) { return buffer.getPixel(out, p); }

const pgColor* PGImagePxlBuf::pixelArray() { return buffer.pixelArray(); }
int32_t PGImagePxlBuf::pixelStride() { return buffer.pixelStride(); }
