// Whole-image filters on float bitmaps.
#include "image/bitmap_filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "core/ranmar.h"
#include "image/bitmap_draw.h"

// The inner 3 x 3 weights sum to almost exactly 1 (4 x 0.0897 + 5 x 0.1282), so blurring a flat
// area leaves it practically unchanged. The outer ring of zeros is skipped by `convolve5x5`.
const float erosionKernel[25] = {
    0.0f, 0.0f,         0.0f,        0.0f,         0.0f,  //
    0.0f, 0.089743584f, 0.12820512f, 0.089743584f, 0.0f,  //
    0.0f, 0.12820512f,  0.12820512f, 0.12820512f,  0.0f,  //
    0.0f, 0.089743584f, 0.12820512f, 0.089743584f, 0.0f,  //
    0.0f, 0.0f,         0.0f,        0.0f,         0.0f,
};

namespace {

// The largest finite float. `bleed` caps its mask with it, and `normalsFromPositions` takes a red
// value that is not below it as "no position here".
constexpr float kHuge = 3.4028235e38f;

inline void setZero(float& v) { v = 0.0f; }
inline void setZero(rgb& v) { v = rgb{0.0f, 0.0f, 0.0f}; }
inline void addWeighted(float& acc, float w, float v) { acc += w * v; }
inline void addWeighted(rgb& acc, float w, const rgb& v)
{
    acc.r += w * v.r;
    acc.g += w * v.g;
    acc.b += w * v.b;
}

// Repeats the border element for indices outside 0..n-1; n must be at least 1. The index is 64-bit
// so that sums such as row + 2 cannot overflow before they are clamped.
inline int32_t clampIndex(int64_t i, int32_t n)
{
    return i < 0 ? 0 : (i >= n ? n - 1 : static_cast<int32_t>(i));
}

// In-place 5 x 5 convolution of the rectangle [x0, x1) x [y0, y1) of a
// w x h array. A ring of five padded source rows keeps every input that an
// output still needs; rows are copied into it before they are overwritten.
template <class T>
bool convolve5x5(T* pix, int32_t w, int32_t h, const float k[25], int32_t x0, int32_t y0, int32_t x1,
                 int32_t y1)
{
    // Only the outputs are limited to the rectangle. Inputs still come from the whole array, so
    // pixels just outside the rectangle contribute to those inside it.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w);
    y1 = std::min(y1, h);
    // An empty rectangle counts as success; false is kept for a failed allocation.
    if (!pix || x0 >= x1 || y0 >= y1) return true;
    // Rows and columns of exact zeros at the kernel's borders are skipped.
    int32_t r0 = 0, r1 = 4, c0 = 0, c1 = 4;
    // For `erosionKernel` the trimming leaves r0 = c0 = 1 and r1 = c1 = 3, so 9 products per pixel
    // instead of 25. A kernel of zeros alone ends with r0 = 5 > r1 = 4: the sum loops do not run
    // and the output is zero.
    auto rowZero = [&](int32_t r) {
        for (int32_t c = 0; c < 5; ++c)
            if (k[r * 5 + c] != 0.0f) return false;
        return true;
    };
    auto colZero = [&](int32_t c) {
        for (int32_t r = 0; r < 5; ++r)
            if (k[r * 5 + c] != 0.0f) return false;
        return true;
    };
    while (r0 <= r1 && rowZero(r0)) ++r0;
    while (r1 >= r0 && rowZero(r1)) --r1;
    while (c0 <= c1 && colZero(c0)) ++c0;
    while (c1 >= c0 && colZero(c1)) --c1;

    // Two extra elements on each side let the inner loop read from x - 2 to x + 2 without a bounds
    // test.
    const size_t stride = static_cast<size_t>(w) + 4;
    std::unique_ptr<T[]> ring(new (std::nothrow) T[5 * stride]);
    // No pixel has been written yet, so on failure the array is unchanged.
    if (!ring) return false;
    // The slot follows the unclamped row number, while the data comes from the clamped one. Rows
    // -2, -1 and 0 therefore fill slots 3, 4 and 0, each with a copy of row 0. Adding 5 keeps the
    // remainder non-negative for row -2.
    auto load = [&](int64_t row) {
        T* dst = ring.get() + static_cast<size_t>((row + 5) % 5) * stride;
        const T* src = pix + static_cast<size_t>(clampIndex(row, h)) * static_cast<size_t>(w);
        dst[0] = dst[1] = src[0];
        std::memcpy(dst + 2, src, static_cast<size_t>(w) * sizeof(T));
        dst[w + 2] = dst[w + 3] = src[w - 1];
    };
    // All five rows around y0 must be in the ring before the first output row is written.
    for (int64_t d = -2; d <= 2; ++d) load(int64_t(y0) + d);
    for (int32_t y = y0; y < y1; ++y) {
        // Row y + 2 takes the slot of row y - 3, which no later output needs: at y = 7, row 9
        // replaces row 4 in slot 4. It has to be loaded before row y is written, because at the
        // bottom edge the clamped source row can be y itself.
        if (y > y0) load(int64_t(y) + 2);
        T* out = pix + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int32_t x = x0; x < x1; ++x) {
            T acc;
            setZero(acc);
            for (int32_t r = r0; r <= r1; ++r) {
                // Kernel row r weights source row y + r - 2, and through the padding column c
                // weights pixel x + c - 2. The kernel is not mirrored: k[0] belongs to the pixel
                // two up and two to the left.
                const T* src = ring.get() + static_cast<size_t>((int64_t(y) + r - 2 + 5) % 5) * stride;
                for (int32_t c = c0; c <= c1; ++c) addWeighted(acc, k[r * 5 + c], src[x + c]);
            }
            out[x] = acc;
        }
    }
    return true;
}

// One-dimensional convolution of `count` elements spaced `step` apart.
bool convolveLine(rgb* first, int32_t count, size_t step, const float* kernel, int32_t n, rgb* copy)
{
    // The line is overwritten in place, so the inputs are read from `copy`, which the caller
    // provides with room for at least `count` elements.
    for (int32_t i = 0; i < count; ++i) copy[i] = first[static_cast<size_t>(i) * step];
    // The kernel is centred on the element: n = 5 gives half = 2 and uses kernel[0] to kernel[4].
    // Beyond the ends of the line the end element is repeated.
    const int32_t half = (n - 1) / 2;
    for (int32_t i = 0; i < count; ++i) {
        rgb acc{0.0f, 0.0f, 0.0f};
        for (int32_t k = -half; k <= half; ++k)
            addWeighted(acc, kernel[k + half], copy[clampIndex(int64_t(i) + k, count)]);
        first[static_cast<size_t>(i) * step] = acc;
    }
    return true;
}

// Lets the float version of `convolve5x5` work on gray pixels; this relies on a gray pixel being
// exactly one float.
float* grayArray(BitmapFloatGray& b) { return reinterpret_cast<float*>(b.typedPixels()); }

}  // namespace

// ---------------------------------------------------------------- convolutions

void BitmapFloatGray::filter5x5(const float kernel[25])
{
    if (!hasPixels() || !kernel) return;
    invalidate();
    convolve5x5(grayArray(*this), bmWidth, bmHeight, kernel, 0, 0, bmWidth, bmHeight);
}

// The rectangle is half-open, [x0, x1) x [y0, y1), and may reach past the bitmap, since
// `convolve5x5` clips it.
void BitmapFloatRGB::filter5x5(const float kernel[25], int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!hasPixels() || !kernel) return;
    invalidate();
    convolve5x5(typedPixels(), bmWidth, bmHeight, kernel, x0, y0, x1, y1);
}

// One line buffer serves all rows, because `convolveLine` refills it before each use. Followed by
// `filterColumns`, this applies a separable two-dimensional kernel at the cost of two
// one-dimensional ones.
void BitmapFloatRGB::filterRows(const float* kernel, int32_t n)
{
    if (!hasPixels() || !kernel || n < 1) return;
    std::unique_ptr<rgb[]> copy(new (std::nothrow) rgb[static_cast<size_t>(bmWidth)]);
    if (!copy) return;
    invalidate();
    for (int32_t y = 0; y < bmHeight; ++y)
        convolveLine(pixelAt(0, y), bmWidth, 1, kernel, n, copy.get());
}

// A column is walked by stepping bmWidth pixels at a time, which depends on rows being stored
// without gaps.
void BitmapFloatRGB::filterColumns(const float* kernel, int32_t n)
{
    if (!hasPixels() || !kernel || n < 1) return;
    std::unique_ptr<rgb[]> copy(new (std::nothrow) rgb[static_cast<size_t>(bmHeight)]);
    if (!copy) return;
    invalidate();
    for (int32_t x = 0; x < bmWidth; ++x)
        convolveLine(pixelAt(x, 0), bmHeight, static_cast<size_t>(bmWidth), kernel, n, copy.get());
}

// Each iteration takes the minimum of the pixel and its blurred neighbourhood, so values can fall
// but not rise. A lone 1 among zeros becomes about 0.128 after one iteration and 0.016 after two,
// while the zeros around it stay zero.
void BitmapFloatGray::erode(int32_t iterations)
{
    if (!hasPixels()) return;
    const size_t n = static_cast<size_t>(bmWidth) * static_cast<size_t>(bmHeight);
    std::unique_ptr<float[]> blurred(new (std::nothrow) float[n]);
    if (!blurred) return;
    invalidate();
    float* pix = grayArray(*this);
    for (int32_t it = 0; it < iterations; ++it) {
        std::memcpy(blurred.get(), pix, n * sizeof(float));
        // If the blur cannot allocate its ring, the iterations already completed are kept.
        if (!convolve5x5(blurred.get(), bmWidth, bmHeight, erosionKernel, 0, 0, bmWidth, bmHeight)) return;
        for (size_t i = 0; i < n; ++i) pix[i] = std::min(pix[i], blurred[i]);
    }
}

// ---------------------------------------------------------------- dithering

void BitmapFloatRGB::dither(int32_t mode, float step)
{
    if (!hasPixels()) return;
    invalidate();
    RanmarGenerator random;  // the fixed default seed: every call dithers alike
    const int32_t w = bmWidth, h = bmHeight;
    // `step` is given in units of 1/255, so a step of 1 is one level of an 8-bit channel.
    const float amount = step / 255.0f;
    switch (mode) {
    case ditherNoise:
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                rgb* p = pixelAt(x, y);
                // One draw is shared by the three channels, so the noise shifts them equally and a
                // gray pixel stays gray.
                const float d = random.next() * amount;
                p->r += d;
                p->g += d;
                p->b += d;
            }
        return;
    case ditherErrorDiffusion: {
        // Not-a-number fails the first comparison and becomes 0, which keeps it from spreading to
        // other pixels with the diffused error.
        auto clamp01 = [](float v) { return v > 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f; };
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                rgb* p = pixelAt(x, y);
                *p = rgb{clamp01(p->r), clamp01(p->g), clamp01(p->b)};
            }
        if (w > 2 && h > 2) {
            // These offsets are added after the clamping, at most two pixels are changed, and each
            // channel gets its own draw.
            for (rgb* p : {pixelAt(1, 0), pixelAt(w - 2, 1)}) {
                p->r += (random.next() - 0.5f) * amount;
                p->g += (random.next() - 0.5f) * amount;
                p->b += (random.next() - 0.5f) * amount;
            }
        }
        // Limiting the step to 256 before the conversion keeps the cast in range. A step below 2,
        // or not a number, gives s < 2, and `quantise` then returns the byte as it is.
        const int32_t s = step > 1.0f ? static_cast<int32_t>(std::min(std::floor(step), 256.0f)) : 0;
        // Rounds to the nearest multiple of s, capped at 255. With s = 64, 100 gives 132 - 4 =
        // 128, and 250 gives 282 - 26 = 256, stored as 255.
        auto quantise = [&](int32_t b) {
            if (s < 2) return b;
            const int32_t q = s / 2 + b - ((s / 2 + b) % s);
            return std::min(255, q);
        };
        auto spread = [&](int32_t x, int32_t y, const rgb& e, float f) {
            if (rgb* p = pixelAt(x, y)) addWeighted(*p, f, e);
        };
        for (int32_t y = 0; y < h; ++y) {
            // Rows alternate in direction, even ones running right to left, so the error is not
            // pushed towards the same side on every row.
            const bool leftward = (y & 1) == 0;
            const int32_t dir = leftward ? -1 : 1;
            for (int32_t i = 0; i < w; ++i) {
                const int32_t x = leftward ? w - 1 - i : i;
                rgb* p = pixelAt(x, y);
                const rgb c = *p;
                // The added half level turns the truncation in `rgbToBytes` into rounding: 0.25 is
                // 63.75 levels and becomes 64, not 63.
                const BytesRGBA b = rgbToBytes(rgb{c.r + 0.5f / 255.0f, c.g + 0.5f / 255.0f, c.b + 0.5f / 255.0f});
                *p = rgb{quantise(b.r) / 255.0f, quantise(b.g) / 255.0f, quantise(b.b) / 255.0f};
                // The error is what the pixel should have been minus what was stored. It goes only
                // to pixels not yet visited, in the Floyd-Steinberg shares 7, 5, 3 and 1
                // sixteenths.
                const rgb e{c.r - p->r, c.g - p->g, c.b - p->b};
                // In the first and last column only the share for the pixel below is passed on and
                // the rest is dropped, so the sideways targets of the other pixels are always
                // inside the row.
                const bool interior = x > 0 && x < w - 1;
                if (interior) spread(x + dir, y, e, 7.0f / 16.0f);
                if (y + 1 < h) {
                    spread(x, y + 1, e, 5.0f / 16.0f);
                    if (interior) {
                        // The shares mirror with the direction. Going left at x = 5, 7/16 goes to
                        // x = 4, and in the row below 3/16 goes to x = 6, 5/16 to x = 5 and 1/16
                        // to x = 4.
                        spread(x - dir, y + 1, e, 3.0f / 16.0f);
                        spread(x + dir, y + 1, e, 1.0f / 16.0f);
                    }
                }
            }
        }
        return;
    }
    case ditherSequence: {
        // Base-2 radical inverse, advanced incrementally per pixel.
        double v = 0.27342838;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // r is the room left below 1, less a small margin, so adding 0.5 when r > 0.5
                // keeps v under 1. The first steps run 0.2734, 0.7734, 0.1484: in the last one r
                // is 0.2266, hh stops at 0.25, and v changes by 0.125 + 0.25 - 1.
                const double r = 1.0 - v - 0.00001;
                if (r > 0.5) {
                    v += 0.5;
                } else {
                    double hh = 0.5;
                    int32_t n = 0;
                    // When r is zero or negative the halving would never end by itself; the limit
                    // of 100 stops it and v restarts from a random value.
                    while (hh / 2.0 >= r && n < 100) {
                        hh /= 2.0;
                        ++n;
                    }
                    if (n >= 100)
                        v = random.next();
                    else
                        v += hh / 2.0 + hh - 1.0;
                }
                if (v < 0.0) v = random.next();
                rgb* p = pixelAt(x, y);
                const float d = static_cast<float>(v) * amount;
                p->r += d;
                p->g += d;
                p->b += d;
            }
        return;
    }
    default: {
        // A step of zero (or not a number) has no multiples to snap to.
        if (!(amount > 0.0f)) return;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                rgb* p = pixelAt(x, y);
                // Rounds towards zero to a multiple of `amount`: with a step of 51 (amount 0.2),
                // 0.5 becomes 0.4 and -0.5 becomes -0.4.
                p->r = std::trunc(p->r / amount) * amount;
                p->g = std::trunc(p->g / amount) * amount;
                p->b = std::trunc(p->b / amount) * amount;
            }
        return;
    }
    }
}

// ---------------------------------------------------------------- colour bleeding

void Bitmap::bleed(float threshold, int32_t iterations, Bitmap* alpha)
{
    // Pixels with alpha below the threshold take colour from their neighbours. The passes work on
    // a float copy, and this bitmap's pixels are written only in the final loop, so a failed
    // allocation leaves them as they were.
    invalidate();
    BitmapFloatRGB colours;
    colours.copyFrom(*this);
    if (!colours.hasPixels()) return;
    const int32_t w = colours.width(), h = colours.height();
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::unique_ptr<float[]> mask(new (std::nothrow) float[n]);
    std::unique_ptr<float[]> start(new (std::nothrow) float[n]);
    std::unique_ptr<float[]> alphas(new (std::nothrow) float[n]);
    if (!mask || !start || !alphas) return;
    const int32_t aw = alpha ? alpha->width() : 0, ah = alpha ? alpha->height() : 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            // Pixels that the alpha bitmap does not cover keep their own alpha.
            alphas[i] = (x < aw && y < ah) ? alpha->getPixelGray(x, y) : getPixelRGBA(x, y).a;
            // The sign is the state: positive means the colour may be passed on, negative means
            // the pixel is still to be filled.
            mask[i] = alphas[i] < threshold ? -1.0f : 1.0f;
        }
    for (int32_t pass = 0; pass < iterations; ++pass) {
        // Neighbours are judged by the mask as it was before the pass. A pixel filled in this pass
        // is not a source until the next, so the fill grows by one ring per pass whatever the scan
        // order.
        std::memcpy(start.get(), mask.get(), n * sizeof(float));
        bool changed = false;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (start[i] > 0.0f) continue;
                rgb sum{0.0f, 0.0f, 0.0f};
                float sumS = 0.0f;
                int32_t count = 0;
                const int32_t nx[4] = {x - 1, x + 1, x, x};
                const int32_t ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    const size_t j = static_cast<size_t>(ny[k]) * w + nx[k];
                    if (!(start[j] > 0.0f)) continue;
                    addWeighted(sum, 1.0f, *colours.pixelAt(nx[k], ny[k]));
                    sumS += start[j];
                    ++count;
                }
                if (count == 0) continue;
                *colours.pixelAt(x, y) = rgb{sum.r / count, sum.g / count, sum.b / count};
                // Sources start at 1, so this mean is 1 as well, and the positive value makes the
                // pixel a source from the next pass on.
                mask[i] = std::min(kHuge, sumS / count);
                changed = true;
            }
        // Nothing changed means that no unfilled pixel touches a source, so further passes would
        // do nothing either.
        if (!changed) break;
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const float a = alphas[i];
            if (!(mask[i] > 0.0f) || !(a < threshold)) continue;
            // Weight of the pixel's own colour, fading to the bled colour as alpha falls. With
            // threshold 0.5 and alpha 0.1, e is 0.2: the colour is 80 % bled and 20 % own, and the
            // pixel's alpha is scaled by 0.2.
            const float e = std::min(1.0f, std::max(0.0f, a / threshold));
            const rgb t = *colours.pixelAt(x, y);
            const rgba p = getPixelRGBA(x, y);
            setPixelRGBA(x, y,
                         rgba{t.r * (1.0f - e) + p.r * e, t.g * (1.0f - e) + p.g * e, t.b * (1.0f - e) + p.b * e,
                              p.a * e});
            if (alpha && x < aw && y < ah) alpha->setPixelGray(x, y, a);
        }
}

// ---------------------------------------------------------------- normals

void Bitmap::normalsFromPositions(Bitmap& positions)
{
    // The positions must survive this bitmap's resize.
    Bitmap* copy = nullptr;
    // The normal at each pixel comes from the differences to its neighbours' positions. The clone
    // is owned here and has to be deleted on every way out.
    if (&positions == this) {
        copy = clone();
        if (!copy) return;
    }
    Bitmap& P = copy ? *copy : positions;
    const int32_t w = P.width(), h = P.height();
    setSize(w, h);
    if (!hasPixels()) {
        delete copy;
        return;
    }
    // Returns false for a point outside the bitmap and for one marked as having no position; only
    // red is tested, and not-a-number also fails.
    auto at = [&](int32_t x, int32_t y, rgb& out) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        out = P.getPixelRGB(x, y);
        return out.r < kHuge;
    };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float n[3] = {0.0f, 0.0f, 0.0f};
            rgb c;
            if (at(x, y, c)) {
                // Left with up, and right with down: both cross products point the same way, so
                // they add up. A pair lacking a neighbour is skipped. The top-left corner uses the
                // second pair alone, while the top-right and bottom-left corners have no complete
                // pair and get a zero normal.
                const int32_t pairs[2][4] = {{x - 1, y, x, y - 1}, {x + 1, y, x, y + 1}};
                for (const auto& pr : pairs) {
                    rgb a, b;
                    if (!at(pr[0], pr[1], a) || !at(pr[2], pr[3], b)) continue;
                    const float u[3] = {c.r - a.r, c.g - a.g, c.b - a.b};
                    const float v[3] = {c.r - b.r, c.g - b.g, c.b - b.b};
                    n[0] += u[1] * v[2] - u[2] * v[1];
                    n[1] += u[2] * v[0] - u[0] * v[2];
                    n[2] += u[0] * v[1] - u[1] * v[0];
                }
                const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                // A zero sum, from missing neighbours or coinciding points, stays a zero vector
                // instead of being divided by zero.
                if (len > 0.0f)
                    for (float& k : n) k /= len;
            }
            setPixelRGBA(x, y, rgba{n[0], n[1], n[2], 0.0f});
        }
    delete copy;
}

// ---------------------------------------------------------------- pattern splat

void BitmapFloatRGB::splatPattern(Bitmap& pattern, const MipSampleParams& m, int32_t cx, int32_t cy, float dx,
                                  float dy, const rgb& total, rgb* scratch, size_t scratchCount, float f,
                                  float g)
{
    // Adds `total` to the pixels around (cx, cy) in proportion to the pattern. The first pass
    // stores weighted samples and their sum, the second scales them so that they add up to
    // `total`. Only pixels inside the bitmap are summed, so a footprint cut off by the edge still
    // delivers the full amount.
    if (!hasPixels()) return;
    // With 0.5 as the first argument, `std::max` also turns a not-a-number extent into 0.5.
    const float hy = std::max(0.5f, dy), hx = std::max(0.5f, dx);
    if (!(hx < 1e9f) || !(hy < 1e9f)) return;  // no footprint of any use
    const int64_t my = static_cast<int64_t>(std::floor(hy + 0.5f)), mx = static_cast<int64_t>(std::floor(hx + 0.5f));
    // Part of the outermost row or column that the footprint covers. For hx = 2.3, mx is 2 and tx
    // is 0.8, since the pixel spans 1.5 to 2.5. For hx = 0.5, mx is 1 and tx is 0, so all the
    // weight is in the centre column.
    const float ty = 1.0f - (my + 0.5f - hy), tx = 1.0f - (mx + 0.5f - hx);
    const int64_t firstRow = int64_t(cy) - my, lastRow = int64_t(cy) + my;
    const int64_t firstCol = int64_t(cx) - mx, lastCol = int64_t(cx) + mx;
    const int64_t y0 = std::max<int64_t>(0, firstRow), y1 = std::min<int64_t>(bmHeight - 1, lastRow);
    const int64_t x0 = std::max<int64_t>(0, firstCol), x1 = std::min<int64_t>(bmWidth - 1, lastCol);
    // A footprint wholly outside leaves before anything is allocated or invalidated.
    if (y0 > y1 || x0 > x1) return;
    const size_t count = static_cast<size_t>(y1 - y0 + 1) * static_cast<size_t>(x1 - x0 + 1);
    // The caller's scratch is used only when it holds the whole footprint.
    std::unique_ptr<rgb[]> own;
    if (!scratch || scratchCount < count) {
        own.reset(new (std::nothrow) rgb[count]);
        if (!own) return;
        scratch = own.get();
    }
    invalidate();
    rgb sum{0.0f, 0.0f, 0.0f};
    float coverSum = 0.0f;
    size_t i = 0;
    for (int64_t row = y0; row <= y1; ++row) {
        // Maps cy - hy to 0, cy to 0.5 and cy + hy to 1. The outer rows can lie beyond the extent,
        // hence the clamping: with hy = 2.5 the first row is cy - 3 and would give -0.1.
        float sy = (row - cy) / hy * 0.5f + 0.5f;
        float wy = 1.0f;
        if (row == firstRow) {
            sy = std::max(0.0f, sy);
            wy = ty;
        }
        if (row == lastRow) {
            sy = std::min(1.0f, sy);
            wy = ty;
        }
        for (int64_t col = x0; col <= x1; ++col, ++i) {
            float sx = (col - cx) / hx * 0.5f + 0.5f;
            float wx = 1.0f;
            if (col == firstCol) {
                sx = std::max(0.0f, sx);
                wx = tx;
            }
            if (col == lastCol) {
                sx = std::min(1.0f, sx);
                wx = tx;
            }
            const TexCoordDeriv c{sx * g + f, sy * g + f, 1.0f / hx, 0.0f, 0.0f, 1.0f / hy};
            const rgb s = pattern.sampleRGBFiltered(c, m);
            const float wgt = wy * wx;
            scratch[i] = rgb{s.r * wgt, s.g * wgt, s.b * wgt};
            addWeighted(sum, 1.0f, scratch[i]);
            coverSum += wgt;
        }
    }
    // A channel whose pattern sums to zero over the footprint has no
    // proportions: its total is spread as a flat pattern would spread it (by
    // edge coverage, or evenly when even that is zero), so the total still
    // arrives and no pixel becomes not-a-number.
    auto share = [&](float t, float s, float sample, float cover) {
        const float ratio = t / s;
        if (s != 0.0f && std::isfinite(ratio)) return sample * ratio;
        // The cover sum can be zero even with pixels inside: hx = 0.5 and cx = -1 leave only
        // column 0, an outer column of weight 0.
        if (coverSum > 0.0f) return t * (cover / coverSum);
        return t / static_cast<float>(count);
    };
    i = 0;
    for (int64_t row = y0; row <= y1; ++row) {
        // These weights must match those of the first pass, and the pixels must be visited in the
        // same order, because i indexes the stored samples.
        const float wy = (row == firstRow || row == lastRow) ? ty : 1.0f;
        for (int64_t col = x0; col <= x1; ++col, ++i) {
            const float wx = (col == firstCol || col == lastCol) ? tx : 1.0f;
            const float cover = wy * wx;
            rgb* p = pixelAt(static_cast<int32_t>(col), static_cast<int32_t>(row));
            p->r += share(total.r, sum.r, scratch[i].r, cover);
            p->g += share(total.g, sum.g, scratch[i].g, cover);
            p->b += share(total.b, sum.b, scratch[i].b, cover);
        }
    }
}

// ---------------------------------------------------------------- height-map simulation

void BitmapFloatGray::waveStep(BitmapFloatGray& current, BitmapFloatGray& previous, float damping)
{
    // Neighbours of the current field are read after this bitmap's pixels
    // were written, so a step into the current field works from a copy.
    BitmapFloatGray copy;
    // The new height is damping * (weighted neighbours - previous). The neighbour weights sum to 4
    // x 0.1 + 4 x 0.4 = 2, so a flat field equal to the previous one keeps its height, apart from
    // the damping.
    BitmapFloatGray* C = &current;
    if (&current == this) {
        copy.copyFrom(current);
        if (!copy.hasPixels()) return;
        C = &copy;
    }
    const int32_t w = C->width(), h = C->height();
    // `previous` may be this bitmap, because each of its pixels is read just before it is
    // overwritten, but then the size must already match.
    if (&previous != this || w != bmWidth || h != bmHeight) {
        if (&previous == this) return;  // resizing would lose the previous field
        ensureSize(w, h);
    }
    if (!hasPixels() || !C->hasPixels()) return;
    invalidate();
    const float* c = reinterpret_cast<const float*>(C->typedPixels());
    auto at = [&](int32_t x, int32_t y) {
        // The field wraps around at its edges. Adding w first keeps the remainder non-negative for
        // x = -1, which becomes w - 1.
        x = (x + w) % w;
        y = (y + h) % h;
        return c[static_cast<size_t>(y) * w + x];
    };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float diag = at(x - 1, y - 1) + at(x + 1, y - 1) + at(x - 1, y + 1) + at(x + 1, y + 1);
            const float edge = at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1);
            const float p = previous.getPixelGray(x, y);
            pixelAt(x, y)->v = damping * (0.1f * diag + 0.4f * edge - p);
        }
}

// ---------------------------------------------------------------- gray arithmetic

void BitmapFloatGray::maskPair(BitmapFloatGray& second, Bitmap& mask)
{
    // Only the area common to all three bitmaps is changed; pixels beyond it keep their values.
    const int32_t w = std::min({bmWidth, second.width(), mask.width()});
    const int32_t h = std::min({bmHeight, second.height(), mask.height()});
    invalidate();
    second.invalidate();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Read before either product is stored, so the mask may itself be one of the two
            // bitmaps.
            const float k = mask.getPixelGray(x, y);
            pixelAt(x, y)->v *= k;
            // Without this test, passing the same bitmap twice would apply the mask twice.
            if (&second != this) second.pixelAt(x, y)->v *= k;
        }
}

// Works on the common area only. `a` may be this bitmap: with c = 0.5 a pixel of 2 becomes 3.
void BitmapFloatGray::addScaled(Bitmap& a, float c)
{
    const int32_t w = std::min(bmWidth, a.width()), h = std::min(bmHeight, a.height());
    invalidate();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) pixelAt(x, y)->v += c * a.getPixelGray(x, y);
}

void BitmapFloatGray::lerpFrom(Bitmap& a, Bitmap& b, float t)
{
    const int32_t w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    Bitmap* copy = nullptr;
    // A copy is needed only when resizing would lose a source. At equal size the work can be done
    // in place, since each result depends only on the pixels at its own position.
    if ((&a == this || &b == this) && (w != bmWidth || h != bmHeight)) {
        copy = clone();
        if (!copy) return;
    }
    Bitmap& A = (copy && &a == this) ? *copy : a;
    Bitmap& B = (copy && &b == this) ? *copy : b;
    ensureSize(w, h);
    invalidate();
    // Limits the loops to the size the bitmap really has after `ensureSize`.
    const int32_t ow = std::min(w, bmWidth), oh = std::min(h, bmHeight);
    // t = 0 gives A and t = 1 gives B; t is not clamped, so values outside 0..1 extrapolate. With
    // A = 2, B = 6 and t = 0.25 the result is 3.
    for (int32_t y = 0; y < oh; ++y)
        for (int32_t x = 0; x < ow; ++x)
            pixelAt(x, y)->v = t * B.getPixelGray(x, y) + (1.0f - t) * A.getPixelGray(x, y);
    delete copy;
}
