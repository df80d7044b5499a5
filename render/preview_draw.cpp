// The preview's drawing: bitmaps into the off-screen raster at the zoom,
// the raster onto the window, coarse gradient cells, lines and the view's
// preview tone mapper.
#include <algorithm>
#include <new>
#include <vector>

#include "gui/image.h"
#include "gui/platform.h"
#include "gui/pxframe.h"
#include "image/bitmap.h"
#include "image/bitmap_templates.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "shading/colour/tonemappers.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"

namespace {

// The fallback toneMapper() hands out when the view has no preview tone mapper node or the node
// builds nothing, so callers get a usable mapper without testing for null.
tm_linear identityMapper;

uint8_t toByte(float v)
{
    // Not-a-number counts as 0.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Truncates rather than rounds: 0.5 gives 127.5 and so 127. The tests above matter because
    // converting a float outside the byte's range is undefined.
    return uint8_t(v * 255.0f);
}

// Alpha goes into the top byte although it is component 3, then red, green and blue: {1, 0.5, 0,
// 1} becomes 0xFFFF7F00.
uint32_t packColour(const float c[4])
{
    return uint32_t(toByte(c[3])) << 24 | uint32_t(toByte(c[0])) << 16 | uint32_t(toByte(c[1])) << 8 |
           uint32_t(toByte(c[2]));
}

// Turns a sampling step into the shift convertRegion() takes: 8 gives 3. Zero and negative values
// give 0, and a step that is no power of two gives the shift of its largest power-of-two divisor,
// so 12 gives 2.
int32_t trailingZeros(int32_t v)
{
    int32_t k = 0;
    while (v > 0 && !(v & 1) && k < 30) v >>= 1, ++k;
    return k;
}

}  // namespace

// The built mapper is cached by the node's address. A different node clears the pool the build
// context was given, so a pointer got earlier must not be used after the view's node changes. A
// build that answers null is tried again on the next call, with the identity standing in.
ToneMapper* Preview::toneMapper()
{
    MShaderNode* node = owner ? static_cast<MShaderNode*>(owner->previewToneMapper.targetObject()) : nullptr;
    if (!node) return &identityMapper;
    if (node != builtFrom || !builtToneMapper) {
        toneMapperPool.clear();
        ShaderBuildContext ctx(0, &toneMapperPool, ShaderBuildSettings{});
        builtToneMapper = node->buildToneMapper(ctx);
        builtFrom = node;
    }
    return builtToneMapper ? builtToneMapper : &identityMapper;
}

uint32_t Preview::colourOf(const float colour[4])
{
    float c[4] = {colour[0], colour[1], colour[2], colour[3]};
    toneMapper()->mapRgba(c);
    if (!windowVisible()) c[3] = 1.0f;
    return packColour(c);
}

PGRaster* Preview::windowCanvas() const { return window && window->isOpen() ? window->raster() : nullptr; }

// Makes the raster once, at the window size of that moment, and keeps it until releaseBuffers().
// Each failure leaves `raster` null, so a later call tries again.
bool Preview::ensureRaster()
{
    if (!window) return false;
    if (raster) return true;
    // Made by the toolkit: the platform's image, else the frame's own kind.
    MultBase* platform = window->platform();
    PGRaster* made = platform ? static_cast<PGRaster*>(platform->newImage()) : window->newRaster();
    PGImage* image = made ? made->image() : nullptr;
    if (!image) {
        // Nothing counts the new object yet, so one retain and release lets the reference count
        // dispose of it.
        if (made) made->retain(), made->release();
        return false;
    }
    image->retain();
    const pgSize size{windowWidth, windowHeight};
    image->setSize(&size);
    if (!image->hasPixels()) {
        image->release();
        return false;
    }
    raster = image;
    return true;
}

void Preview::releaseBuffers()
{
    if (raster) raster->release();
    raster = nullptr;
    destroyOverlay();
}

void Preview::show(bool)
{
    if (!window || maximumWidth <= 0 || maximumHeight <= 0) return;
    // Forgets a stop key seen earlier, so that it does not end this display. The input counters of
    // a window that is already open are reset below for the same reason.
    flags &= ~4u;
    if (window->isOpen()) {
        if (PXInputCounters* c = window->inputCounters()) c->reset();
    } else {
        // This toolkit has no hidden windows: an opened preview is shown,
        // whatever `visible` asks.
        window->open();
    }
    if (window->isOpen()) setTitle(nullptr);
    if (owner) owner->prepareShaderNode();
}

// Destination pixel (c, r) takes the cell of source pixels starting at from + (c, r) * cell.
// Colours are summed and divided by the summed weights, so with `weights` the bitmap must hold
// weighted sums, not finished colours; without them each sample counts 1 and the result is the
// mean times `scale`.
void Preview::convertRegion(Bitmap& source, BitmapFloatRGB* target, PGRaster* into, const pgRect& dst,
                            const pgRect& from, int32_t cell, int32_t shift, float scale, Bitmap* weights,
                            Bitmap* alpha, ToneMapper* mapper)
{
    if (cell < 1) cell = 1;
    // Clearing the low `shift` bits aligns cell bounds to the pixels a coarse pass has filled.
    // With shift 2 the stride is 4, and a cell covering 10..18 becomes 8..16, sampling 8 and 12.
    const int32_t mask = int32_t(~0u << shift), stride = 1 << shift;
    int32_t bw = 0, bh = 0;
    source.getSize(bw, bh);
    const int32_t yEnd = std::min(from.y + from.height, bh), xEnd = std::min(from.x + from.width, bw);
    if (!mapper) mapper = toneMapper();
    std::vector<pgColor> row(size_t(std::max(dst.width, 0)));
    for (int32_t r = 0; r < dst.height; ++r) {
        int32_t y0 = (from.y + r * cell) & mask;
        int32_t y1 = std::min((from.y + r * cell + cell) & mask, yEnd);
        // A cell narrower than the sampling stride shows its aligned pixel.
        if (y1 <= y0) y1 = y0 + 1;
        for (int32_t c = 0; c < dst.width; ++c) {
            int32_t x0 = (from.x + c * cell) & mask;
            int32_t x1 = std::min((from.x + c * cell + cell) & mask, xEnd);
            if (x1 <= x0) x1 = x0 + 1;
            float sum[4] = {0, 0, 0, 0};
            float weightSum = 0.0f;
            for (int32_t y = y0; y < y1; y += stride) {
                // y0 may be negative, and the one-pixel minimum above can put it past the bitmap's
                // end, so each coordinate is checked before reading.
                if (y < 0 || y >= bh) continue;
                for (int32_t x = x0; x < x1; x += stride) {
                    if (x < 0 || x >= bw) continue;
                    rgba p = source.getPixelRGBA(x, y);
                    if (alpha) p.a = alpha->getPixelGray(x, y);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                    weightSum += weights ? weights->getPixelGray(x, y) : 1.0f;
                }
            }
            // A cell nothing has reached yet shows black.
            const float k = weightSum > 0.0f ? scale / weightSum : 0.0f;
            float colour[4] = {sum[0] * k, sum[1] * k, sum[2] * k, sum[3] * k};
            // Stored before the mapping, because mapRgba() overwrites `colour`: the target
            // receives the scaled, unmapped mean even when the raster is written too.
            if (target) target->setPixelRGB(dst.x + c, dst.y + r, rgb{colour[0], colour[1], colour[2]});
            if (into) {
                mapper->mapRgba(colour);
                row[size_t(c)] = packColour(colour);
            }
        }
        if (into && dst.width > 0) {
            const pgRect line{dst.x, dst.y + r, dst.width, 1};
            into->putPixels(row.data(), dst.width, &line);
        }
    }
}

void Preview::drawBitmap(Bitmap& bitmap, float scale, Bitmap* weights, Bitmap* alpha, ToneMapper* mapper,
                         int32_t step)
{
    if (!isOpen() || !ensureRaster()) return;
    if (!windowVisible()) alpha = nullptr;
    if (!mapper) mapper = toneMapper();
    const pgRect from{origin[0], origin[1], windowWidth * zoom, windowHeight * zoom};
    const pgRect to{0, 0, windowWidth, windowHeight};
    convertRegion(bitmap, nullptr, raster, to, from, zoom, step == 1 ? 0 : trailingZeros(step), scale, weights,
                  alpha, mapper);
    present();
}

bool Preview::displayBitmap(Bitmap& bitmap, float scale, ToneMapper* mapper, bool visibleOnly)
{
    int32_t w = 0, h = 0;
    bitmap.getSize(w, h);
    fitImage(0, w, 0, h);
    show(visibleOnly);
    if (visibleOnly && !windowVisible()) return false;
    if (!isOpen()) return false;
    drawBitmap(bitmap, scale, nullptr, nullptr, mapper, 1);
    return raster != nullptr;
}

void Preview::drawCoarse(int32_t step, Bitmap& bitmap, Bitmap* weights, Bitmap* alpha)
{
    if (step <= 0 || !isOpen() || !ensureRaster()) return;
    // A window pixel at least as wide as the step covers a filled sample, so averaging is enough.
    // With zoom 2 and step 8 a cell spans 4 window pixels instead, and the gaps are filled with
    // gradients below.
    if (zoom >= step) {
        drawBitmap(bitmap, 1.0f, weights, alpha, toneMapper(), step);
        return;
    }
    int32_t bw = 0, bh = 0;
    bitmap.getSize(bw, bh);
    if (bw <= 0 || bh <= 0) return;
    // Rounds down to a multiple of the step, where the filled pixels lie: origin 10 with step 8
    // starts at 8.
    const int32_t xFirst = origin[0] / step * step, yFirst = origin[1] / step * step;
    int32_t xLast = (origin[0] + windowWidth * zoom) / step * step;
    int32_t yLast = (origin[1] + windowHeight * zoom) / step * step;
    if (xLast + step < bw) xLast += step;
    if (yLast + step < bh) yLast += step;
    auto corner = [&](int32_t x, int32_t y, float out[4]) {
        const rgba p = bitmap.getPixelRGBA(x, y);
        out[0] = p.r, out[1] = p.g, out[2] = p.b;
        out[3] = alpha ? alpha->getPixelGray(x, y) : 1.0f;
        // With weights the bitmap holds sums, so each corner is divided by its own weight. An
        // unreached corner turns black and transparent instead of dividing by zero.
        if (weights) {
            const float w = weights->getPixelGray(x, y);
            if (w > 0.0f) {
                out[0] /= w, out[1] /= w, out[2] /= w;
            } else {
                out[0] = out[1] = out[2] = out[3] = 0.0f;
            }
        }
    };
    for (int32_t y = yFirst; y <= yLast && y < bh; y += step) {
        // In the last row there is no filled pixel one step further, so the cell reuses its own
        // row and the gradient stays flat vertically.
        const int32_t yNext = y + step < bh ? y + step : y;
        for (int32_t x = xFirst; x <= xLast && x < bw; x += step) {
            const int32_t xNext = x + step < bw ? x + step : x;
            float c[4][4];
            corner(x, y, c[0]);
            corner(xNext, y, c[1]);
            corner(x, yNext, c[2]);
            corner(xNext, yNext, c[3]);
            pgRect cellRect{x, y, step, step};
            imageRectToWindow(cellRect);
            if (cellRect.width <= 0 || cellRect.height <= 0) continue;
            const pgColor colours[4] = {colourOf(c[0]), colourOf(c[1]), colourOf(c[2]), colourOf(c[3])};
            // The raster itself does not clip gradients.
            cellRect.width = std::min(cellRect.width, windowWidth - cellRect.x);
            cellRect.height = std::min(cellRect.height, windowHeight - cellRect.y);
            if (cellRect.x < 0 || cellRect.y < 0 || cellRect.width <= 0 || cellRect.height <= 0) continue;
            raster->fillRectGradient(&cellRect, colours);
        }
    }
    present();
}

// Converts both corners instead of dividing the size, so neighbouring rectangles share their edge
// without gaps. At zoom 3 and origin 0, x 2 with width 4 gives corners 0 and 2, so width 2,
// whereas 4 / 3 would give 1.
void Preview::imageRectToWindow(pgRect& rect) const
{
    int32_t a[2] = {rect.x, rect.y}, b[2] = {rect.x + rect.width, rect.y + rect.height};
    imageToWindow(a);
    imageToWindow(b);
    rect = pgRect{a[0], a[1], b[0] - a[0], b[1] - a[1]};
}

void Preview::presentRect(const pgRect& rect)
{
    PGRaster* canvas = windowCanvas();
    if (!canvas || !raster) return;
    const pgColor* pixels = raster->pixelArray();
    if (!pixels) return;
    // Only what lies inside both the raster and the window.
    const int32_t x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int32_t x1 = std::min({rect.x + rect.width, raster->width, windowWidth});
    const int32_t y1 = std::min({rect.y + rect.height, raster->height, windowHeight});
    if (x1 <= x0 || y1 <= y0) return;
    const int32_t stride = raster->pixelStride();
    const pgRect r{x0, y0, x1 - x0, y1 - y0};
    canvas->putPixels(pixels + size_t(y0) * size_t(stride) + size_t(x0), stride, &r);
}

void Preview::present() { presentRect(pgRect{0, 0, windowWidth, windowHeight}); }

// Plots straight onto the window, not into the raster, so the next present() covers the marks.
void Preview::drawMask(const uint8_t* mask, int32_t width, int32_t height)
{
    PGRaster* canvas = windowCanvas();
    if (!canvas || !mask || zoom < 1) return;
    // Handed over in batches of 1024 points, as the toolkit's own primitives do.
    std::vector<pgPlot> batch;
    batch.reserve(1024);
    auto flush = [&] {
        if (!batch.empty()) canvas->plotList(batch.data(), batch.size());
        batch.clear();
    };
    for (int32_t y = std::max(origin[1], 0); y < height; ++y) {
        const int32_t wy = (y - origin[1]) / zoom;
        if (wy >= windowHeight) break;
        for (int32_t x = std::max(origin[0], 0); x < width; ++x) {
            const uint8_t v = mask[size_t(y) * size_t(width) + size_t(x)];
            const int32_t wx = (x - origin[0]) / zoom;
            if (wx >= windowWidth) break;
            if (!v) continue;
            batch.push_back(pgPlot{wx, wy, v == 1 ? 0xFFFFFFFFu : 0xFF7F7F7Fu});
            if (batch.size() == 1024) flush();
        }
    }
    flush();
}

void Preview::drawLine(const int32_t from[2], const int32_t to[2], const float colour[4])
{
    PGRaster* canvas = windowCanvas();
    if (!canvas) return;
    int32_t a[2] = {from[0], from[1]}, b[2] = {to[0], to[1]};
    imageToWindow(a);
    imageToWindow(b);
    const pgPoint p{a[0], a[1]}, q{b[0], b[1]};
    canvas->line(&p, &q, colourOf(colour));
}

int32_t Preview::cursorPosition(int32_t point[2])
{
    if (!window) return 0;
    int32_t at[2] = {0, 0};
    window->pointerPosition(at);
    // The inverse of the image-to-window mapping; it answers the top-left image pixel of the cell
    // under the pointer. Window x 3 at zoom 4 and origin 10 gives 22.
    point[0] = at[0] * zoom + origin[0];
    point[1] = at[1] * zoom + origin[1];
    if (!cursorRecord && window->base) {
        cursorRecord = window->base->newMouseTimeInfo();
        if (cursorRecord) cursorRecord->retain();
    }
    bool held = false;
    PXInputCounters* counters = window->inputCounters();
    if (cursorRecord && counters) {
        counters->pointerInfo(cursorRecord);
        pgKeyTimeInfo& buttons = cursorRecord->buttons;
        for (int32_t i = 0; i < buttons.count; ++i) {
            pgKeyTimeResult& r = buttons.results[i];
            // A press since the last query shows as a changed down value of the first button.
            if (i == 0) held = r.currentDown != r.previousDown;
            // Stored back so that the next query is compared with this one.
            r.previousUp = r.currentUp;
            r.previousDown = r.currentDown;
        }
    }
    return 8 | (held ? 1 : 0);
}
