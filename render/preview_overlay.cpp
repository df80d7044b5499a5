// The preview's overlay canvas (splatted photons and path samples, merged
// into the window at a growing interval), world-point projection, and the
// debugging displays: alpha over a checkerboard, depth through `tm_z`,
// direction and hit-position maps, point sets.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <new>

#include "cameras/camera.h"
#include "gui/image.h"
#include "gui/pxframe.h"
#include "image/bitmap.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/framebuffer.h"
#include "image/pixelfilter.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "shading/colour/tonemappers.h"

namespace {

// The largest finite float, used here as "nothing there": a depth no point has reached, a position
// that hit nothing, or the start of a minimum search.
constexpr float kHuge = 3.4028235e38f;

template <class T>
struct Released {
    void operator()(T* b) const
    {
        if (b) b->release();
    }
};
template <class T>
using BitmapHandle = std::unique_ptr<T, Released<T>>;

// Answers a bitmap holding the handle's own reference, or null when the object or its pixels
// cannot be allocated. The handle takes over before setSize(), so the failing return releases the
// bitmap.
template <class T>
BitmapHandle<T> newBitmap(int32_t w, int32_t h)
{
    T* b = new (std::nothrow) T();
    if (!b) return nullptr;
    b->retain();
    BitmapHandle<T> handle(b);
    b->setSize(w, h);
    if (!b->hasPixels()) return nullptr;
    return handle;
}

uint8_t toByte(float v)
{
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint8_t(v * 255.0f);
}

}  // namespace

// ---------------------------------------------------------------- overlay

void Preview::destroyOverlay()
{
    // Both pointers are cleared afterwards, so this may be called repeatedly; drawing and merging
    // then do nothing until a canvas is created.
    delete overlay;
    overlay = nullptr;
    delete overlayFilter;
    overlayFilter = nullptr;
}

// Replaces whatever canvas exists, discarding its unmerged points. Success shows only in
// `overlay`, which stays null when the filter, the canvas or its pixels could not be made, so
// users of the canvas test it.
void Preview::createOverlay(uint32_t channels, float tolerance)
{
    destroyOverlay();
    overlayFilter = FilterSplatter::createDepthTested(PixelFilterDescriptor{pixelFilterBox, 0.5f});
    if (!overlayFilter) return;
    overlay = new (std::nothrow) BitmapFloatRGBAWZ(windowWidth, windowHeight, channels, tolerance);
    if (overlay && !overlay->hasPixels()) destroyOverlay();
}

void Preview::beginOverlay(bool depthTested)
{
    // A depth-tested canvas keeps no weights, which later decides how the merges work:
    // mergeOverlay() has nothing to divide by, and mergeOverlayNormalised() has to recognise
    // reached pixels by their depth.
    if (depthTested)
        createOverlay(weightedColour | weightedDepth, 0.01f);
    else
        createOverlay(weightedColour | weightedWeight | weightedDepth, 0.0f);
    // Zero makes the first tickOverlay() merge at once, since the count drops to -1.
    overlayCountdown = 0;
    overlayInterval = 1000;
}

void Preview::drawOverlayPoint(const PreviewPoint& p)
{
    if (!overlay || !overlayFilter) return;
    const float z = float(zoom);
    const rgba c{p.colour[0], p.colour[1], p.colour[2], p.colour[3]};
    // Only the zoom is applied: positions made by splatPoint() are already relative to the
    // region's corner, so the origin must not be subtracted again.
    overlay->drawPoint(*overlayFilter, Vec2f{p.x / z, p.y / z}, 1.0f, c, p.depth, p.weight);
}

bool Preview::tickOverlay(bool normalised)
{
    if (--overlayCountdown >= 0) return false;
    if (normalised)
        mergeOverlayNormalised();
    else
        mergeOverlay();
    overlayCountdown = overlayInterval;
    // 32-bit clean: the interval saturates long before it could wrap.
    overlayInterval = overlayInterval < 0x20000000 ? (overlayInterval * 3 + 3000) / 2 : overlayInterval;
    return true;
}

// Tone maps the canvas into the raster and presents it. `weighted` divides each pixel by its
// summed weight; `withAlpha` blends over the raster's picture instead of replacing it, so a pixel
// whose mapped alpha is 0 keeps the picture. The canvas itself is not changed, so points can go on
// accumulating and be merged again.
void Preview::mergeCanvas(float scale, bool weighted, bool withAlpha)
{
    if (!overlay || !ensureRaster()) return;
    BitmapFloatRGB* colour = overlay->colourChannel();
    BitmapFloatGray* weight = overlay->weightChannel();
    BitmapFloatGray* alpha = overlay->alphaChannel();
    if (!colour) return;
    ToneMapper* mapper = toneMapper();
    const int32_t w = std::min(overlay->width(), raster->width), h = std::min(overlay->height(), raster->height);
    pgColor* pixels = const_cast<pgColor*>(raster->pixelArray());
    if (!pixels) return;
    const int32_t stride = raster->pixelStride();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb s = colour->getPixelRGB(x, y);
            float k = scale;
            if (weighted && weight) {
                const float wt = weight->getPixelGray(x, y);
                k = wt > 0.0f ? scale / wt : 0.0f;
            }
            float c[4] = {s.r * k, s.g * k, s.b * k, 1.0f};
            if (withAlpha && alpha) c[3] = alpha->getPixelGray(x, y) * k;
            mapper->mapRgba(c);
            pgColor& out = pixels[size_t(y) * size_t(stride) + size_t(x)];
            if (withAlpha) {
                // Over what the window shows.
                const float a = std::min(std::max(c[3], 0.0f), 1.0f);
                // The raster holds mapped bytes, so the blend happens after mapRgba(), on values
                // of the same kind. With colour 1, alpha 0.25 and 0.5 underneath, the result is
                // 0.25 + 0.375 = 0.625.
                const float under[3] = {float((out >> 16) & 0xFF) / 255.0f, float((out >> 8) & 0xFF) / 255.0f,
                                        float(out & 0xFF) / 255.0f};
                for (int i = 0; i < 3; ++i) c[i] = c[i] * a + under[i] * (1.0f - a);
                c[3] = 1.0f;
            }
            out = uint32_t(toByte(c[3])) << 24 | uint32_t(toByte(c[0])) << 16 | uint32_t(toByte(c[1])) << 8 |
                  uint32_t(toByte(c[2]));
        }
    present();
}

void Preview::mergeOverlay() { mergeCanvas(1.0f, true, false); }

void Preview::mergeOverlayNormalised()
{
    if (!overlay) return;
    // The mean of the colour sums over the pixels some point has reached: those with weight,
    // or, on a canvas without weights, those nearer than far. (Splats that
    // are not depth-tested add without writing their depth.)
    BitmapFloatGray* weight = overlay->weightChannel();
    BitmapFloatGray* depth = overlay->depthChannel();
    BitmapFloatRGB* colour = overlay->colourChannel();
    if ((!weight && !depth) || !colour) return;
    double sum[3] = {0, 0, 0};
    int64_t reached = 0;
    const int32_t w = overlay->width(), h = overlay->height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (weight ? !(weight->getPixelGray(x, y) > 0.0f) : !(depth->getPixelGray(x, y) < kHuge)) continue;
            // The sums as they are: the merge shows them without weights.
            const rgb v = colour->getPixelRGB(x, y);
            sum[0] += v.r, sum[1] += v.g, sum[2] += v.b;
            ++reached;
        }
    if (reached == 0) return;
    // The mean over the reached pixels and the three channels, doubled, so that dividing by it
    // places the mean at 0.5: a mean of 4 gives x = 8 and a scale of 0.125.
    const float x = float((sum[0] + sum[1] + sum[2]) / double(reached) / 3.0 * 2.0);
    // A canvas no point has reached has nothing to show.
    if (!(x > 0.0f)) return;
    mergeCanvas(1.0f / x, false, false);
}

// ---------------------------------------------------------------- world points

float Preview::projectToImage(const int32_t region[4], const Vec3f& point, float out[7])
{
    camera* cam = owner ? owner->cameraObject() : nullptr;
    if (!cam) return -1.0f;
    ProjectionResult r{};
    cam->projectPoint(point, r);
    out[0] = r.vector.x, out[1] = r.vector.y, out[2] = r.vector.z;
    out[3] = r.x, out[4] = r.y, out[5] = r.distance, out[6] = r.weight;
    // `out` is already filled here, with the position still in whole-image pixels; only a
    // successful call makes it relative to the region, and without a camera it is not written at
    // all. Callers must go by the answer, not by `out`. The negated comparison also rejects
    // not-a-number.
    if (!(out[6] > 0.0f)) return -1.0f;
    // region: x0, y0, x1, y1
    if (!(out[3] >= float(region[0]) && out[3] < float(region[2]) && out[4] >= float(region[1]) &&
          out[4] < float(region[3])))
        return -1.0f;
    out[3] -= float(region[0]);
    out[4] -= float(region[1]);
    return out[5];
}

bool Preview::splatPoint(const int32_t region[4], const Vec3f& point, const float colour[4], const Vec3f* normal,
                         PreviewPoint& p)
{
    float out[7];
    const float distance = projectToImage(region, point, out);
    if (!(distance > 0.0f)) return false;
    if (!(out[3] >= 0.0f && out[4] >= 0.0f && out[3] < float(region[2] - region[0]) &&
          out[4] < float(region[3] - region[1])))
        return false;
    float weight = 1.0f;
    if (normal) {
        // The minus sign makes the weight positive when the normal opposes the projected
        // direction; points facing away, and not-a-number, are dropped by the next test.
        weight = -(normal->x * out[0] + normal->y * out[1] + normal->z * out[2]) / distance;
        if (!(weight > 0.0f)) return false;
    }
    // The colour takes weight / distance while p.weight keeps the weight alone: weight 0.5 at
    // distance 2 scales the colour by 0.25.
    const float k = weight / distance;
    for (int i = 0; i < 4; ++i) p.colour[i] = colour[i] * k;
    p.x = out[3], p.y = out[4], p.depth = distance, p.weight = weight;
    return true;
}

// ---------------------------------------------------------------- debugging displays

void Preview::displayAlpha(Bitmap& bitmap, int32_t mode, float scale, ToneMapper* mapper)
{
    int32_t w = 0, h = 0;
    bitmap.getSize(w, h);
    if (mode == 1) {
        displayBitmap(bitmap, scale, mapper);
        return;
    }
    if (mode >= 2 && mode <= 6) {
        // One pair of checker greys for each mode from 2 on. Equal pairs give a plain background,
        // black for mode 2 and white for mode 3; mode 4 alternates 0 and 0.4.
        static const float greys[5][2] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.4f}, {0.6f, 1.0f}, {0.7f, 0.3f}};
        const float odd = greys[mode - 2][0], even = greys[mode - 2][1];
        BitmapHandle<BitmapFloatRGB> checker = newBitmap<BitmapFloatRGB>(w, h);
        BitmapHandle<BitmapFloatRGBA> over = newBitmap<BitmapFloatRGBA>(w, h);
        if (!checker || !over) return;
        checker->fillChecker(w, h, 30, rgba{odd, odd, odd, 1.0f}, rgba{even, even, even, 1.0f});
        over->copyFrom(bitmap);
        over->compositeOver(checker.get());
        displayBitmap(*over, scale, mapper);
        return;
    }
    BitmapHandle<BitmapFloatGray> alpha = newBitmap<BitmapFloatGray>(w, h);
    if (!alpha) return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) alpha->setPixelGray(x, y, bitmap.getPixelRGBA(x, y).a);
    displayBitmap(*alpha, scale, mapper);
}

void Preview::depthRange(Bitmap& bitmap, float range[2])
{
    const rgb lo = bitmap.channelMin(), hi = bitmap.channelMax(true);
    float nearest = std::min({lo.r, lo.g, lo.b}), farthest = std::max({hi.r, hi.g, hi.b});
    // When no channel has a maximum above -kHuge, 0..1 stands in, so the mapper does not get an
    // inverted range.
    if (!(farthest > -kHuge)) nearest = 0.0f, farthest = 1.0f;
    tm_z depth;
    depth.setRange(-2, nearest, farthest, 1.0f, 0.0f);
    range[0] = nearest, range[1] = farthest;
    displayBitmap(bitmap, 1.0f, &depth);
}

void Preview::displayDirections(Bitmap& bitmap, int32_t type, const Vec3f* eye)
{
    int32_t w = 0, h = 0;
    bitmap.getSize(w, h);
    Vec3f e{0.0f, 0.0f, 0.0f};
    if (eye) {
        e = *eye;
    } else if (owner) {
        // Must come before cameraObject() is asked, since preparing builds the camera. An explicit
        // eye wins, and without a camera or an eye position the world origin is used.
        owner->prepareShaderNode();
        if (camera* cam = owner->cameraObject())
            if (const Vec3f* p = cam->eyePosition()) e = *p;
    }
    float range[2];
    if (type == 1) {
        BitmapHandle<BitmapFloatRGB> copy = newBitmap<BitmapFloatRGB>(w, h);
        if (!copy) return;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const rgb c = bitmap.getPixelRGB(x, y);
                // Maps -1..1 to 0..1, so negative components stay visible: -1 becomes 0 and 0
                // becomes 0.5.
                copy->setPixelRGB(x, y, rgb{c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f});
            }
        displayBitmap(*copy, 1.0f);
        return;
    }
    if (type == 2) {
        BitmapHandle<BitmapFloatGray> distances = newBitmap<BitmapFloatGray>(w, h);
        if (!distances) return;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const rgb p = bitmap.getPixelRGB(x, y);
                const float dx = p.r - e.x, dy = p.g - e.y, dz = p.b - e.z;
                // A red of kHuge marks a pixel without a hit and is passed on as it is; squaring
                // it would overflow to infinity.
                distances->setPixelGray(x, y, p.r >= kHuge ? kHuge : std::sqrt(dx * dx + dy * dy + dz * dz));
            }
        depthRange(*distances, range);
        return;
    }
    BitmapHandle<BitmapFloatRGB> shaded = newBitmap<BitmapFloatRGB>(w, h);
    if (!shaded) return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb p = bitmap.getPixelRGB(x, y);
            if (p.r >= kHuge) {
                shaded->setPixelRGB(x, y, rgb{kHuge, kHuge, kHuge});
                continue;
            }
            const float dx = p.r - e.x, dy = p.g - e.y, dz = p.b - e.z;
            const float d2 = dx * dx + dy * dy + dz * dz;
            // |p . d| / |d|^2, where d runs from the eye to the point; a point exactly at the eye
            // gets 0 instead of a division by zero. With the eye at the origin k is 1, so (1, 0,
            // 0) is stored as (-2, -1, -1).
            const float k = d2 > 0.0f ? std::fabs(p.r * dx + p.g * dy + p.b * dz) / d2 : 0.0f;
            shaded->setPixelRGB(x, y, rgb{-k * (p.r + 1.0f), -k * (p.g + 1.0f), -k * (p.b + 1.0f)});
        }
    depthRange(*shaded, range);
}

// Position, direction and colour need three floats from their channel on, size needs one. Records
// of 7 floats take position 0, direction 3 and size 6, but not a colour at 5, which needs 8.
bool Preview::pointChannelsFit(int32_t n, int32_t position, int32_t direction, int32_t colour, int32_t size)
{
    // Wide enough for each channel used (in 64 bits: a channel near the
    // int32 limit must not wrap).
    const int64_t width = n;
    if (position < 0 || width < int64_t(position) + 3) return false;
    if (colour >= 0 && width < int64_t(colour) + 3) return false;
    if (direction >= 0 && width < int64_t(direction) + 3) return false;
    return size < 0 || width >= int64_t(size) + 1;
}

// Walks the table up to twice: the first pass, needed only for directions or sizes, finds the
// extent and the largest size, and the second draws. It takes over the view's single overlay
// canvas, so a running overlay is discarded and no canvas is left after a finished or stopped
// drawing. Points reach the raster only in the final merge.
bool Preview::displayPoints(const PreviewPointTable& table, float time, int32_t positionChannel,
                            int32_t directionChannel, int32_t colourChannel, int32_t sizeChannel,
                            const float defaultColour[4], const std::function<bool()>& stop)
{
    // A map of two billion rows takes minutes to walk: a break ends it.
    auto stopped = [&stop](int32_t i) { return (i & 0xFFF) == 0xFFF && stop && stop(); };
    const int32_t n = table.channels();
    if (!pointChannelsFit(n, positionChannel, directionChannel, colourChannel, sizeChannel)) return false;
    if (owner) {
        owner->refreshPreview();
        owner->prepareShaderNode();
    }
    if (!ensureRaster()) return false;
    createOverlay(weightedColour | weightedWeight | weightedAlpha | weightedDepth, 0.0f);
    if (!overlay) return false;
    // Points behind rendered geometry stay hidden.
    BitmapFloatGray* depth = overlay->depthChannel();
    RenderBuffers* buffers = owner ? owner->renderBuffers() : nullptr;
    if (depth) {
        if (buffers && buffers->depth) {
            const pgRect from{origin[0], origin[1], windowWidth * zoom, windowHeight * zoom};
            BitmapHandle<BitmapFloatRGB> cells = newBitmap<BitmapFloatRGB>(windowWidth, windowHeight);
            if (cells) {
                // Reduces the rendered depth to one mean per window pixel. It goes only to the
                // float target, because distances must not be tone mapped; the loop below then
                // reads them from red.
                convertRegion(*buffers->depth, cells.get(), nullptr, pgRect{0, 0, windowWidth, windowHeight}, from,
                              zoom, 0, 1.0f, nullptr, nullptr, nullptr);
                for (int32_t y = 0; y < windowHeight; ++y)
                    for (int32_t x = 0; x < windowWidth; ++x) depth->setPixelGray(x, y, cells->getPixelRGB(x, y).r);
            }
        } else {
            depth->fillGray(kHuge);
        }
    }
    const int32_t count = table.count();
    std::unique_ptr<float[]> record(new (std::nothrow) float[size_t(n)]);
    if (!record) return false;
    float stroke = 0.0f, largestSize = 0.0f;
    if (directionChannel >= 0 || sizeChannel >= 0) {
        // An inverted box: the first record sets both corners, and if there is none, hi stays
        // below lo and the stroke stays 0.
        Vec3f lo{kHuge, kHuge, kHuge}, hi{-kHuge, -kHuge, -kHuge};
        for (int32_t i = 0; i < count; ++i) {
            if (stopped(i)) {
                destroyOverlay();
                return false;
            }
            if (!table.record(i, time, record.get())) continue;
            const float* p = record.get() + positionChannel;
            lo = Vec3f{std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
            hi = Vec3f{std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
            if (sizeChannel >= 0) largestSize = std::max(largestSize, record[size_t(sizeChannel)]);
        }
        // A twentieth of the longest side of the points' box: extents 10, 4 and 2 give a stroke of
        // 0.5 to each side.
        if (hi.x >= lo.x) stroke = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) / 20.0f;
    }
    // The visible part of the image. projectToImage() answers positions relative to its corner, so
    // dividing by the zoom alone gives window positions.
    const int32_t region[4] = {origin[0], origin[1], origin[0] + windowWidth * zoom,
                               origin[1] + windowHeight * zoom};
    const float z = float(zoom);
    auto splat = [&](const float at[7], const rgba& c, float size) {
        overlay->drawPoint(*overlayFilter, Vec2f{at[3] / z, at[4] / z}, size, c, at[5], 1.0f);
    };
    for (int32_t i = 0; i < count; ++i) {
        if (stopped(i)) {
            destroyOverlay();
            return false;
        }
        if (!table.record(i, time, record.get())) continue;
        const float* r = record.get();
        rgba c{defaultColour[0], defaultColour[1], defaultColour[2], defaultColour[3]};
        if (colourChannel >= 0) c.r = r[colourChannel], c.g = r[colourChannel + 1], c.b = r[colourChannel + 2];
        // Size changes the brightness, not the splat's extent: size 2 with a largest of 8 leaves a
        // quarter of the colour. Alpha is not scaled.
        if (sizeChannel >= 0 && largestSize > 0.0f) {
            const float k = r[sizeChannel] / largestSize;
            c.r *= k, c.g *= k, c.b *= k;
        }
        const Vec3f p{r[positionChannel], r[positionChannel + 1], r[positionChannel + 2]};
        float at[7];
        if (!(projectToImage(region, p, at) > 0.0f)) continue;
        // Each projected point gets this wider splat; a second, narrower one follows only where
        // there is no usable direction, and the others get strokes instead.
        splat(at, c, 2.0f);
        if (directionChannel < 0) {
            splat(at, c, 1.0f);
            continue;
        }
        Vec3f d{r[directionChannel], r[directionChannel + 1], r[directionChannel + 2]};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (!(length > 0.0f)) {
            splat(at, c, 1.0f);
            continue;
        }
        d = Vec3f{d.x / length * stroke, d.y / length * stroke, d.z / length * stroke};
        // The stroke runs both ways from the point, green along the direction and red against it.
        // An end that does not project into the region loses only its own half.
        const Vec3f ends[2] = {Vec3f{p.x + d.x, p.y + d.y, p.z + d.z}, Vec3f{p.x - d.x, p.y - d.y, p.z - d.z}};
        const rgba strokeColour[2] = {rgba{0.0f, 1.0f, 0.0f, 1.0f}, rgba{1.0f, 0.0f, 0.0f, 1.0f}};
        for (int e = 0; e < 2; ++e) {
            float to[7];
            if (!(projectToImage(region, ends[e], to) > 0.0f)) continue;
            overlay->drawLine(*overlayFilter, Vec2f{at[3] / z, at[4] / z}, at[5], strokeColour[e],
                              Vec2f{to[3] / z, to[4] / z}, to[5], strokeColour[e]);
        }
    }
    mergeCanvas(1.0f, true, true);
    destroyOverlay();
    return true;
}
