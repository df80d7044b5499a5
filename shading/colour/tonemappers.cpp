/*
 * Converts colours through exposure, gamma, limiting, mixing and depth curves, in place. Bitmap
 * and packed-pixel calls enter through mapRgba. The base class routes an RGB call to its RGBA twin
 * and the reverse, so a subclass must override one of the two for each direction or the calls
 * recurse without end. buildToneMapper turns a settings record into one pool object, asking
 * isNeutralToneMapper first. Tables and mixes hold pointers to further mappers and run them on the
 * colour. In tm_z, setRange prepares the range that mapDepth later reads.
 */
#include "shading/colour/tonemappers.h"

#include <cmath>

#include "core/pool.h"
#include "image/bitmap.h"
#include "image/bitmap_draw.h"

namespace {

constexpr float kFar = 3.4028235e38f;
constexpr float kClampHigh = 3.4028233e32f;

// A NaN channel becomes 0 too, because fmax returns its other operand. The power curves rely on
// this clamp, since std::pow of a negative base with a fractional exponent is NaN.
void clamp3(float c[3])
{
    for (int i = 0; i < 3; ++i) c[i] = std::fmax(c[i], 0.0f);
}

float mean3(const float c[3]) { return (c[0] + c[1] + c[2]) / 3.0f; }

// Brings infinity and kFar down to kClampHigh, about a millionth of the largest float, so a later
// scale or sum has room before it overflows. NaN becomes 0.
float clampRange(float x) { return std::fmin(std::fmax(x, 0.0f), kClampHigh); }

}  // namespace

void ToneMapper::mapBitmap(Bitmap& b)
{
    const int32_t w = b.width(), h = b.height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgba p = b.getPixelRGBA(x, y);
            float c[4] = {p.r, p.g, p.b, p.a};
            mapRgba(c);
            b.setPixelRGBA(x, y, rgba{c[0], c[1], c[2], c[3]});
        }
}

uint32_t ToneMapper::mapToPixel(const float in[4])
{
    float c[4] = {in[0], in[1], in[2], in[3]};
    mapRgba(c);
    const IntRGBA v = rgbaToBytes(rgba{c[0], c[1], c[2], c[3]});
    return uint32_t(v.a) << 24 | uint32_t(v.r) << 16 | uint32_t(v.g) << 8 | uint32_t(v.b);
}

void ToneMapper::mapRgb(float c[3]) { rgbThroughRgba(c, false); }
void ToneMapper::mapRgba(float c[4]) { rgbaThroughRgb(c, false); }
void ToneMapper::inverseRgb(float c[3]) { rgbThroughRgba(c, true); }
void ToneMapper::inverseRgba(float c[4]) { rgbaThroughRgb(c, true); }

void ToneMapper::rgbThroughRgba(float c[3], bool inverse)
{
    float t[4] = {c[0], c[1], c[2], 1.0f};
    if (inverse) inverseRgba(t);
    else mapRgba(t);
    c[0] = t[0];
    c[1] = t[1];
    c[2] = t[2];
}

void ToneMapper::rgbaThroughRgb(float c[4], bool inverse)
{
    if (inverse) inverseRgb(c);
    else mapRgb(c);
}

void tm_gamma_exposure::mapRgb(float c[3])
{
    clamp3(c);
    // The multiplier sits inside the power: with m = 2 and p = 0.5 a channel of 2 becomes 4^0.5 =
    // 2, and the inverse takes 2^2 / 2 back to 2.
    for (int i = 0; i < 3; ++i) c[i] = std::pow(m * c[i], p);
}

void tm_gamma_exposure::inverseRgb(float c[3])
{
    clamp3(c);
    for (int i = 0; i < 3; ++i) c[i] = std::pow(c[i], 1.0f / p) / m;
}

void tm_v_gamma_exposure::mapRgb(float c[3])
{
    clamp3(c);
    const float v = mean3(c);
    // A black colour has no hue to scale, and the factor below would divide by 0.
    if (!(v > 0.0f)) return;
    // Here the multiplier is outside the power, unlike the per-channel curve. With m = 2 and p =
    // 0.5, (0.5, 0.25, 0) has mean 0.25, so f = 2 x 0.5 / 0.25 = 4 and the result is (2, 1, 0).
    const float f = m * std::pow(v, p) / v;
    for (int i = 0; i < 3; ++i) c[i] *= f;
}

void tm_v_gamma_exposure::inverseRgb(float c[3])
{
    clamp3(c);
    // The multiplier has to come off before the mean is taken, because mapRgb applied it after the
    // power.
    for (int i = 0; i < 3; ++i) c[i] /= m;
    const float v = mean3(c);
    if (!(v > 0.0f)) return;
    const float f = std::pow(v, 1.0f / p) / v;
    for (int i = 0; i < 3; ++i) c[i] *= f;
}

void tm_exp_exposure::mapRgb(float c[3])
{
    clamp3(c);
    // With a negative k the curve rises from 0 and levels off at m.
    for (int i = 0; i < 3; ++i) c[i] = (1.0f - std::exp(k * c[i])) * m;
}

void tm_exp_exposure::inverseRgb(float c[3])
{
    for (int i = 0; i < 3; ++i) {
        // A channel at or above a positive m has no finite source: x is then 0 or less, and kFar,
        // lowered to kClampHigh, stands in. With a negative k, a negative channel gives x > 1 and
        // a negative quotient, which clampRange turns into 0.
        const float x = 1.0f - c[i] / m;
        c[i] = clampRange(x > 0.0f ? std::log(x) / k : kFar);
    }
}

void tm_v_exp_exposure::mapRgb(float c[3])
{
    clamp3(c);
    const float v = mean3(c);
    if (!(v > 0.0f)) return;
    const float f = (1.0f - std::exp(v * k)) * m / v;
    for (int i = 0; i < 3; ++i) c[i] *= f;
}

void tm_v_exp_exposure::inverseRgb(float c[3])
{
    const float v = mean3(c);
    if (!(v > 0.0f)) return;
    const float y = 1.0f - v / m;
    // The mean before mapping: with m = 1 and k = -1, a mean of 0.5 gives log(0.5) / -1, about
    // 0.693. Scaling by e / v then moves the channels there in proportion.
    const float e = clampRange(y > 0.0f ? std::log(y) / k : kFar);
    const float f = e / v;
    for (int i = 0; i < 3; ++i) c[i] *= f;
}

void tm_limitdr::mapRgb(float c[3])
{
    for (int i = 0; i < 3; ++i) c[i] = std::fmin(c[i], L);
}

void tm_v_limitdr::mapRgb(float c[3])
{
    const float v = mean3(c);
    // The limit holds for the mean, not for single channels: with L = 1, (3, 2, 1) has mean 2 and
    // becomes (1.5, 1, 0.5).
    if (!(L < v)) return;
    const float f = L / v;
    for (int i = 0; i < 3; ++i) c[i] *= f;
}

void tm_desaturate::mapRgb(float c[3])
{
    const float v = mean3(c);
    // The blend leaves the mean unchanged, which is why the inverse can recompute v from the
    // mapped colour. With x = 0.5, (1, 0.5, 0) becomes (0.75, 0.5, 0.25), and (0.75 - 0.25) / 0.5
    // gives 1 again.
    for (int i = 0; i < 3; ++i) c[i] = (1.0f - x) * c[i] + x * v;
}

void tm_desaturate::inverseRgb(float c[3])
{
    if (x == 1.0f) return;
    const float v = mean3(c);
    for (int i = 0; i < 3; ++i) c[i] = (c[i] - x * v) / (1.0f - x);
}

void tm_gamma_alpha::mapRgba(float c[4])
{
    for (int i = 0; i < 4; ++i) c[i] = std::fmax(c[i], 0.0f);
    for (int i = 0; i < 3; ++i) c[i] = std::pow(c[i], g);
    c[3] = std::pow(c[3], h);
}

void tm_gamma_alpha::inverseRgba(float c[4])
{
    for (int i = 0; i < 4; ++i) c[i] = std::fmax(c[i], 0.0f);
    for (int i = 0; i < 3; ++i) c[i] = std::pow(c[i], 1.0f / g);
    c[3] = std::pow(c[3], 1.0f / h);
}

void tm_v_gamma_alpha::mapRgba(float c[4])
{
    for (int i = 0; i < 4; ++i) c[i] = std::fmax(c[i], 0.0f);
    const float v = mean3(c);
    // A test around the colour step rather than an early return, since the alpha of a black pixel
    // must still be mapped.
    if (v > 0.0f) {
        const float f = std::pow(v, g) / v;
        for (int i = 0; i < 3; ++i) c[i] *= f;
    }
    c[3] = std::pow(c[3], h);
}

void tm_v_gamma_alpha::inverseRgba(float c[4])
{
    for (int i = 0; i < 4; ++i) c[i] = std::fmax(c[i], 0.0f);
    const float v = mean3(c);
    if (v > 0.0f) {
        const float f = std::pow(v, 1.0f / g) / v;
        for (int i = 0; i < 3; ++i) c[i] *= f;
    }
    c[3] = std::pow(c[3], 1.0f / h);
}

void tm_table::mapRgb(float c[3])
{
    for (int32_t i = 0; i < count; ++i) mappers[i]->mapRgb(c);
}

void tm_table::mapRgba(float c[4])
{
    for (int32_t i = 0; i < count; ++i) mappers[i]->mapRgba(c);
}

void tm_table::inverseRgb(float c[3])
{
    // The test runs before the decrement, so i goes from count - 1 down to 0, and an empty table
    // leaves the colour alone. The entries are not checked for null.
    for (int32_t i = count; i-- > 0;) mappers[i]->inverseRgb(c);
}

void tm_table::inverseRgba(float c[4])
{
    for (int32_t i = count; i-- > 0;) mappers[i]->inverseRgba(c);
}

void tm_mix::mix(float* c, int n, bool inverse)
{
    float sum[4] = {0, 0, 0, 0};
    for (int32_t e = 0; e < count; ++e) {
        const tone_mapper_ptr_weight& entry = entries[e];
        // Each entry starts from the untouched input, so c may be written only after the loop. An
        // entry without a mapper adds the input colour times its weight.
        float t[4] = {c[0], c[1], c[2], n == 4 ? c[3] : 1.0f};
        if (entry.mapper) {
            if (n == 4) inverse ? entry.mapper->inverseRgba(t) : entry.mapper->mapRgba(t);
            else inverse ? entry.mapper->inverseRgb(t) : entry.mapper->mapRgb(t);
        }
        for (int i = 0; i < 3; ++i) sum[i] += t[i] * entry.weight[i];
        sum[3] += t[3];
    }
    for (int i = 0; i < n; ++i) c[i] = sum[i];
}

void tm_mix::mapRgb(float c[3]) { mix(c, 3, false); }
void tm_mix::mapRgba(float c[4]) { mix(c, 4, false); }
void tm_mix::inverseRgb(float c[3]) { mix(c, 3, true); }
void tm_mix::inverseRgba(float c[4]) { mix(c, 4, true); }

float tm_z::transform(float x) const
{
    switch (mode) {
    case 1:
        if (x <= 0.0f) return kFar;
        if (x >= kFar) return 0.0f;
        return 1.0f / x;
    case 2:
        return x < kFar ? std::log(x + 1.0f) : std::log(x);
    default:
        return x;
    }
}

// Stores the ends in transformed depth with near <= far. Inverse depth reverses the order, so the
// output values swap as well: mode 1 over 1 .. 4 with outputs 0 .. 1 stores 0.25 .. 1 with outputs
// 1 .. 0, and a depth of 2 (0.5 inverted) maps to 2/3.
void tm_z::setRange(int32_t m, float n, float f, float startValue, float endValue)
{
    mode = m;
    const float a = transform(n), b = transform(f);
    // Equal ends keep their order, so a collapsed range keeps its start value.
    if (b >= a) {
        near = a;
        far = b;
        start = startValue;
        end = endValue;
    } else {
        near = b;
        far = a;
        start = endValue;
        end = startValue;
    }
    // Equal ends would make mapDepth divide by 0. Both outputs are made equal instead, the start
    // value for a collapse at transformed depth 0 and the end value elsewhere, and the 0 .. 1
    // range makes the result that constant.
    if (near == far) {
        if (near == 0.0f) end = start;
        else start = end;
        near = 0.0f;
        far = 1.0f;
    }
}

float tm_z::mapDepth(float x) const
{
    x = transform(x);
    x = std::fmax(x, near);
    float c = std::fmin(far, x) - near;
    // An unbounded far end cannot be normalised, so the result is then the plain distance from
    // near, and start and end are not used.
    if (far < kFar) c = c / (far - near) * (end - start) + start;
    return std::fmin(c, kClampHigh);
}

void tm_z::mapRgb(float c[3])
{
    for (int i = 0; i < 3; ++i) c[i] = mapDepth(c[i]);
}

bool isNeutralToneMapper(const ToneMapperSettings& s)
{
    if (s.kind == 1) return true;
    if (s.a != 1.0f || s.b != 1.0f) return false;
    // Only the gamma curves are the identity at exposure 1 and parameter 1;
    // the exponential curves still bend there (0.5 becomes 1 - e^-0.5).
    switch (s.kind) {
    case 2: case 4: case 12: case 13:
        return true;
    // At 1 the limiters (6 and 7) still cut bright colours, and kind 10 removes the hue entirely.
    default:
        return false;
    }
}

namespace {

template <class T, class... A>
ToneMapper* make(MultiAllocator<char>& pool, A... args)
{
    return poolConstruct<T>(pool, args...);
}

}  // namespace

ToneMapper* buildToneMapper(const ToneMapperSettings& s, MultiAllocator<char>& pool)
{
    if (isNeutralToneMapper(s)) return make<tm_linear>(pool);
    switch (s.kind) {
    // For the gamma kinds b is the gamma, stored as its reciprocal, and a is the exposure.
    case 2:
        if (s.b == 0.0f) break;
        return make<tm_gamma_exposure>(pool, 1.0f / s.b, s.a);
    case 3:
        if (s.b == 0.0f) break;
        // The exponent is negated so that a positive b gives a curve that levels off at a. A b of
        // 0 would map everything to black and make the inverse divide by 0.
        return make<tm_exp_exposure>(pool, s.a, -s.b);
    case 4:
        if (s.b == 0.0f) break;
        return make<tm_v_gamma_exposure>(pool, 1.0f / s.b, s.a);
    case 5:
        if (s.b == 0.0f) break;
        return make<tm_v_exp_exposure>(pool, s.a, -s.b);
    case 6:
        return make<tm_limitdr>(pool, s.a);
    case 7:
        return make<tm_v_limitdr>(pool, s.a);
    case 10:
        return make<tm_desaturate>(pool, s.b);
    // The alpha-gamma curves correct as "gamma" does: a gamma of 2 takes
    // the square root of the colour (and of alpha for an alpha gamma of 2).
    case 12:
        if (s.a == 0.0f || s.b == 0.0f) break;
        return make<tm_gamma_alpha>(pool, 1.0f / s.b, 1.0f / s.a);
    case 13:
        if (s.a == 0.0f || s.b == 0.0f) break;
        return make<tm_v_gamma_alpha>(pool, 1.0f / s.b, 1.0f / s.a);
    default:
        break;
    }
    return make<tm_linear>(pool);
}
