/*
 * Integer arithmetic for blending colours and clipping rectangles.
 */
#include "gui/pgtypes.h"

pgColor blendColor(pgColor a, pgColor b, uint32_t t) {
    t &= 0xFF;
    pgColor out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // The weights add up to 256, so no channel overflows: from 0 to 255 at t = 255 gives 65025
        // >> 8 = 254.
        out |= (((ca * (256 - t) + cb * t) >> 8) & 0xFF) << shift;
    }
    return out;
}

bool pgIntersect(const pgRect& r, const pgRect& clip, pgRect& out) {
    int64_t x = r.x, y = r.y, w = r.width, h = r.height;
    // Moving the left edge shortens the width: x = -5, width 10 clipped at 0 leaves width 5.
    if (x < clip.x) {
        w -= int64_t(clip.x) - x;
        x = clip.x;
    }
    if (y < clip.y) {
        h -= int64_t(clip.y) - y;
        y = clip.y;
    }
    const int64_t right = int64_t(clip.x) + clip.width, bottom = int64_t(clip.y) + clip.height;
    if (x + w > right) w = right - x;
    if (y + h > bottom) h = bottom - y;
    // Also catches rectangles wholly outside; `out` then stays untouched.
    if (w < 1 || h < 1) return false;
    out = pgRect{int32_t(x), int32_t(y), int32_t(w), int32_t(h)};
    return true;
}
