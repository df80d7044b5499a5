// The Bresenham walk shared by the raster base and the images: x-major on
// ties, end point excluded, error terms in 64 bits.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "gui/pgtypes.h"

template <class Put>
void walkOpenLine(const pgPoint& from, const pgPoint& to, Put put) {
    const int64_t dx = int64_t(to.x) - from.x, dy = int64_t(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t stepMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t stepMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int64_t a = xMajor ? from.x : from.y, b = xMajor ? from.y : from.x;
    const int64_t end = xMajor ? to.x : to.y;
    int64_t error = 2 * minor - major;
    while (a != end) {
        if (xMajor)
            put(int32_t(a), int32_t(b));
        else
            put(int32_t(b), int32_t(a));
        a += stepMajor;
        if (error > 0) {
            b += stepMinor;
            error += 2 * minor - 2 * major;
        } else {
            error += 2 * minor;
        }
    }
}
