// Generic pixel operations on bitmaps of any class: drawing primitives
// (lines, circles, flood fill, a text line in a bitmap font, a checkerboard),
// copying and compositing, per-pixel arithmetic, resampling, pixel
// serialisation and the packing of float colours into bytes.
//
// The operations themselves are members of `Bitmap` (image/bitmap.h) and of
// `BitmapFloatRGBA` (image/bitmap_templates.h); this header holds what they
// share with their callers.
//
// Conventions:
// - Everything goes through the virtual accessors, so every class works;
//   operations that change pixels call `invalidate` first.
// - Drawing outside the bitmap writes nothing. Rectangle copies, pastes and
//   alpha transfers clip to both bitmaps, whatever positions they are given.
// - "Over" compositing of a top pixel p on a bottom pixel q with a = p.a:
//   q *= max(0, 1 - a) on all four components, then q.rgb += p.rgb * a and
//   q.a += a * a.
// - Only the threaded resampler uses more than the calling thread; it writes
//   disjoint pixels and only reads its source.
#pragma once

#include <cstdint>

#include "core/threads.h"
#include "image/bitmap.h"

class BitmapFloatRGBA;

// A toolkit raster image as `Bitmap::copyFromImage` reads it: a size and a
// 32-bit word per pixel with alpha in bits 24..31, red 16..23, green 8..15
// and blue 0..7.
class RasterImageView {
public:
    virtual int32_t imageWidth() const = 0;
    virtual int32_t imageHeight() const = 0;
    // The word of pixel (x, y), 0 <= x < width, 0 <= y < height.
    virtual uint32_t pixelWord(int32_t x, int32_t y) const = 0;

protected:
    ~RasterImageView() = default;
};

// Glyph table of a bitmap font, an array of int16: [0] the glyph height (the
// height of a text bitmap), [1] unused, then for each character code 0..127
// three values: x of the glyph in the atlas, glyph width, advance. The atlas
// holds all glyphs side by side starting at its row 0.
constexpr int32_t glyphTableLength = 2 + 3 * 128;

struct BytesRGBA {
    uint8_t r, g, b, a;
};

struct IntRGBA {
    int32_t r, g, b, a;
};

// r, g, b clamped to 0..1, times 255, truncated; the fourth byte 255.
BytesRGBA rgbToBytes(const rgb& c);
// Each component clamped to 0..1, times 255, truncated.
IntRGBA rgbaToBytes(const rgba& c);

// The "over" rule above.
rgba compositePixelOver(const rgba& top, const rgba& bottom);

// One cell per destination pixel of `BitmapFloatRGBA::resampleFrom`: the
// pixel becomes the source's bilinear sample at the pixel's centre.
class BitmapSampler : public ez_jobsplitbuckets {
public:
    BitmapSampler(EasyThreadsGroup* group, Bitmap& source, BitmapFloatRGBA& destination);
    void processCell(const JobCell& cell, JobThreadArg* arg) override;

    Bitmap& source;
    BitmapFloatRGBA& destination;
    int32_t width;
    int32_t height;
};
