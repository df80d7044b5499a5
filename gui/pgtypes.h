// The toolkit's value records: colours, points, sizes, rectangles, plot
// records and the colour blend every primitive shares.
//
// Conventions:
// - `pgColor` is 0xAARRGGBB; alpha 0xFF is opaque. Drawing replaces pixels and
//   never composites by alpha. Opaque black 0xFF000000 is the default fill and
//   what empty or out-of-range reads answer.
// - A `pgRect` (x, y, width, height) covers columns x .. x + width - 1 and rows
//   y .. y + height - 1. Arithmetic on corners is done in 64 bits so that
//   rectangles near the int32 limits never overflow.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint32_t pgColor;

struct pgPoint {
    int32_t x, y;
};

struct pgSize {
    int32_t width, height;
};

struct pgRect {
    int32_t x, y, width, height;
};

// One coloured point as handed to `plotList`; records are packed back to back.
struct pgPlot {
    int32_t x, y;
    pgColor color;
};
static_assert(sizeof(pgPlot) == 12, "plot records are packed back to back");

// The accumulated rectangle of a modified-rect filter, inclusive bounds.
struct pgModifiedRect {
    int32_t minX, minY, maxX, maxY;
};

// Empty value of a modified rectangle: minimums at the largest int32 and
// maximums at -2147483646, so that any point grows it.
constexpr int32_t pgModifiedEmptyMin = 0x7FFFFFFF;
constexpr int32_t pgModifiedEmptyMax = -2147483646;

// Per channel (a * (256 - t) + b * t) >> 8 with t taken as 8 bits: t = 0 gives
// a, t = 255 never quite reaches b.
pgColor blendColor(pgColor a, pgColor b, uint32_t t);

// Intersection of `r` with `clip`; false when less than one pixel is left.
bool pgIntersect(const pgRect& r, const pgRect& clip, pgRect& out);
