// Whole-image filters: 5 x 5 and separable convolutions, erosion, dithering
// before 8-bit output, colour bleeding into transparent regions, normals from
// a position image, the pattern splat of a colour total, the wave step of the
// height-map simulation and arithmetic between gray bitmaps.
//
// The operations are members of `Bitmap` (bleed, normalsFromPositions) and of
// `BitmapFloatGray` and `BitmapFloatRGB` (image/bitmap_templates.h); the
// float classes work on their arrays directly.
//
// Conventions:
// - A 5 x 5 kernel is 25 floats, row-major; entry (r, c) weighs the source
//   pixel (x + c - 2, y + r - 2). A one-dimensional kernel of n (odd) floats
//   weighs offset k - (n - 1) / 2 with entry k. Coordinates beyond the image
//   are clamped to it (edge pixels repeat); every output is computed from the
//   input before filtering.
// - Dithering draws from a RANMAR generator seeded with its fixed default seed
//   at every call, so an image dithers the same way each time.
// - A filter on a bitmap without pixels does nothing; a temporary that cannot
//   be allocated ends the operation with the image unchanged.
// - Pairwise gray operations work on the smallest common width and height.
// - Everything runs on the calling thread. A rectangle of `filter5x5` reads
//   up to two rows beyond itself: parallel callers on one bitmap filter from
//   a copy or keep those border rows unchanged until every range read them.
#pragma once

#include <cstdint>

#include "image/bitmap_templates.h"

// Dither modes of `BitmapFloatRGB::dither`; any other mode quantises to
// multiples of step / 255.
enum : int32_t {
    ditherQuantise = 0,
    ditherNoise = 1,
    ditherErrorDiffusion = 2,
    ditherSequence = 3
};

// The blur whose minimum with the image is one erosion step.
extern const float erosionKernel[25];
