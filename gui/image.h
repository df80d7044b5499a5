// Pixel images: rasters whose pixels live in memory.
//
// The toolkit draws into images directly (the per-point primitives write into
// the pixel array), reads them back pixel by pixel and hands their arrays to
// window surfaces. `PGImageRGBA` owns 32-bit `pgColor` pixels, row-major,
// rows `pixelStride()` pixels apart (the width unless a subclass pads its
// rows); `PGImageConstTemplate<pixelFormatGray>` is a read-only view of
// caller-owned 8-bit gray data; the pixel-buffer images store what they
// receive with premultiplied alpha. The clipping image lives in
// gui/image_clip.h.
//
// Conventions:
// - A new image is 0x0 without pixels and has count 0. `setSize` reallocates
//   and clears to opaque black; a size that cannot be allocated (or a negative
//   one) leaves 0x0, so no image ever has a size without pixels.
// - Reads outside the image answer 0xFF000000. The direct writes drop points
//   outside the image instead of writing past the array.
#pragma once

#include <cstdint>

#include "gui/raster.h"

// A 32-bit pixel with its red, green, blue and alpha bytes at these bit
// positions; pixelFormatInt<16,8,0,24> is the pgColor layout.
template <int R, int G, int B, int A>
struct pixelFormatInt {
    static pgColor toColor(uint32_t v) {
        return (((v >> A) & 0xFF) << 24) | (((v >> R) & 0xFF) << 16) | (((v >> G) & 0xFF) << 8) |
               ((v >> B) & 0xFF);
    }
    static uint32_t fromColor(pgColor c) {
        return (((c >> 24) & 0xFF) << A) | (((c >> 16) & 0xFF) << R) | (((c >> 8) & 0xFF) << G) |
               ((c & 0xFF) << B);
    }
};
// One unsigned byte per pixel.
struct pixelFormatGray {};

class PGImage : public PGRaster {
public:
    // fillRect of the whole image.
    virtual void clear(pgColor color);
    // Writes the pixel to `out` and answers it; 0xFF000000 outside the image.
    virtual pgColor getPixel(pgColor* out, const pgPoint* point);
    // setSize to the source's size, then copyPixels of the whole source.
    virtual void copyFrom(PGImage* source);
    virtual bool hasPixels();
    // The 32-bit pixel array for blits; null when the image keeps none. Row y
    // starts at pixelArray() + y * pixelStride(); every reader steps by it.
    virtual const pgColor* pixelArray();
    // Pixels from one row's start to the next's; width unless rows are padded.
    virtual int32_t pixelStride();

    int32_t width = 0, height = 0;
};

// The owning 32-bit image over a pixel type: pgColor itself, or a
// pixelFormatInt with its bit positions.
template <class Format>
class PGImageTemplate : public PGImage {
public:
    PGImageTemplate() = default;
    PGImageTemplate(const PGImageTemplate&) = delete;
    PGImageTemplate& operator=(const PGImageTemplate&) = delete;
    ~PGImageTemplate() override;

    void setSize(const pgSize* size) override;
    PGImage* image() override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void hline(const pgPoint* start, int32_t endX, pgColor color) override;
    void hlineGradient(const pgPoint* start, int32_t endX, pgColor c0, pgColor c1) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    pgColor getPixel(pgColor* out, const pgPoint* point) override;
    bool hasPixels() override;
    const pgColor* pixelArray() override;
    int32_t pixelStride() override;

    uint32_t* pixels = nullptr;  // owned, stride * height values
    int32_t stride = 0;          // pixels per row in the array, >= width

protected:
    // The row length setSize allocates for a width; the width itself here.
    virtual int32_t strideFor(int32_t w) const { return w; }
    bool inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void store(int64_t x, int64_t y, pgColor c) {
        if (inside(x, y)) pixels[y * stride + x] = toStored(c);
    }
    static uint32_t toStored(pgColor c);
};

class PGImageRGBA : public PGImageTemplate<pgColor> {};

// A read-only view of caller-owned gray bytes (row-major, stride = width).
template <class Format>
class PGImageConstTemplate;

template <>
class PGImageConstTemplate<pixelFormatGray> : public PGImage {
public:
    PGImageConstTemplate(const uint8_t* data, int32_t w, int32_t h) : data(data) {
        width = w;
        height = h;
    }
    PGImage* image() override;
    void plotList(pgPlot* plots, uint64_t count) override;
    void lineOpen(const pgPoint* from, const pgPoint* to, pgColor color) override;
    void hlineGradient(const pgPoint* start, int32_t endX, pgColor c0, pgColor c1) override;
    void fillRect(const pgRect* rect, pgColor color) override;
    void fillRectGradient(const pgRect* rect, const pgColor* colors) override;
    // Gray g reads as 0xFF000000 + g * 0x010101.
    pgColor getPixel(pgColor* out, const pgPoint* point) override;
    bool hasPixels() override;

private:
    const uint8_t* data;  // not owned
};

// Stores a colour with its colour bytes premultiplied by alpha:
// c * (A + 1) >> 8 per colour channel, alpha kept.
struct PixelLoaderPremultiplyAlpha {
    static pgColor premultiply(pgColor c);
};

// The premultiplying pixel buffer: a size of its own and an embedded image
// whose array receives the points.
class _PGRasterPxlBuf : public PGImage {
public:
    typedef PGImageTemplate<pixelFormatInt<16, 8, 0, 24>> Buffer;

    void setSize(const pgSize* size) override;  // stores the size only
    PGImage* image() override;
    void plotList(pgPlot* plots, uint64_t count) override;
    pgColor getPixel(pgColor* out, const pgPoint* point) override;  // always 0xFF000000
    bool hasPixels() override;

    Buffer buffer;
};

// The pixel buffer that sizes its embedded image too (top-down rows).
class PGImagePxlBuf : public _PGRasterPxlBuf {
public:
    void setSize(const pgSize* size) override;
    pgColor getPixel(pgColor* out, const pgPoint* point) override;
    const pgColor* pixelArray() override;
    int32_t pixelStride() override;
};
