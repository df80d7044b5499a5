#include "render/pixelservers.h"

#include <new>

namespace {
constexpr int32_t runLength = 16;
}

PixelServer::PixelServer(int32_t w, int32_t h)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), left(int64_t(width) * height)
{
}

PixelServer::~PixelServer() = default;

PixelServer* PixelServer::create(int32_t splitMode, int32_t w, int32_t h, bool& fallback)
{
    fallback = false;
    if (splitMode == 5) return new (std::nothrow) pxs_scanrow(w, h);
    fallback = splitMode != 4 && splitMode != 0;
    return new (std::nothrow) pxs_scanline(w, h);
}

bool pxs_scanline::next(PixelRun& run)
{
    if (width == 0) return false;
    const int32_t y = row.fetch_add(1, std::memory_order_relaxed);
    if (y >= height) return false;
    run = PixelRun{y, 0, width};
    left.fetch_sub(width, std::memory_order_relaxed);
    return true;
}

bool pxs_scanrow::next(PixelRun& run)
{
    if (width == 0) return false;
    const int64_t perRow = (width + runLength - 1) / runLength;
    const int64_t p = piece.fetch_add(1, std::memory_order_relaxed);
    if (p >= perRow * height) return false;
    const int32_t y = int32_t(p / perRow);
    const int32_t x0 = int32_t(p % perRow) * runLength;
    const int32_t x1 = x0 + runLength < width ? x0 + runLength : width;
    run = PixelRun{y, x0, x1};
    left.fetch_sub(x1 - x0, std::memory_order_relaxed);
    return true;
}
