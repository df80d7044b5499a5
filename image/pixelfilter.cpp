/*
 * Computes how strongly a sample counts for a pixel at a given offset, for a family of filter
 * shapes. PixelFilter::create picks the shape from a descriptor, and the constructor of that shape
 * prepares its constants and then tabulates its weights at whole-pixel offsets. Callers can ask
 * weight for an arbitrary offset or tableWeight for a stored one. The box tests each axis on its
 * own, while the other shapes depend on the distance from the centre. Sizes that cannot be used
 * turn the sized filters into a point filter of one pixel.
 */
#include "image/pixelfilter.h"
#include "core/vecmath.h"

#include <cmath>
#include <new>

namespace {


// The normalising constant of each Lanczos lobe count 1 ... 10.
const float kLanczosNormaliser[10] = {0.77592915f, 0.73953575f, 0.64620394f, 0.6588819f, 0.6399904f,
                                      0.64627796f, 0.63832873f, 0.64200765f, 0.63765097f, 0.64005494f};

// Indexed by code - 1, so the order must follow the filter codes.
const char* const kKeywords[8] = {"box", "cone", "lanczos", "mitchell", "spline", "catmull", "cubic", "quadric"};

float distance(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// The weight of the point filter that stands in for a degenerate size.
float pointWeight(float dx, float dy) { return (std::fabs(dx) <= 0.5f && std::fabs(dy) <= 0.5f) ? 1.0f : 0.0f; }

// A size the sized filters can use: not-a-number and non-positive sizes
// become 0 (the point filter), large ones the maximum.
float usableSize(float a)
{
    // The negated comparison also catches not-a-number, which a plain a <= 0 would let through.
    if (!(a > 0.0f)) return 0.0f;
    return a > kPixelFilterMaxSize ? kPixelFilterMaxSize : a;
}

// Whether 1 / v is a finite positive number.
bool usableDivisor(float v) { return v > 0.0f && std::isfinite(1.0f / v); }

// At v = 0 the quotient would be 0 / 0; the branch for tiny values gives 1 there.
float sinc(float v)
{
    if (std::fabs(v) < 1e-6f) {
        const float c = std::cos(v * kPi / 2.0f);
        return c * c;
    }
    return std::sin(v) / v;
}

}  // namespace

const char* pixelFilterKeyword(int32_t code)
{
    // Unknown codes read as box, the same choice create makes in its default case.
    if (code < pixelFilterBox || code > pixelFilterQuadric) code = pixelFilterBox;
    return kKeywords[code - 1];
}

// Gives 1 plus the whole part of twice the size: 0 gives 1, 0.7 gives 2 and 1.5 gives 4. The cap
// in usableSize bounds the value that is cast to an integer.
int32_t sizedFilterSupport(float a)
{
    const float t = std::trunc(-2.0f * usableSize(a));
    const int32_t r = 1 - static_cast<int32_t>(t);
    return r < 1 ? 1 : r;
}

// ---------------------------------------------------------------- PixelFilter

PixelFilter::~PixelFilter() { delete[] table; }

bool PixelFilter::isSinglePixel() const { return false; }

// Offsets outside the table weigh 0, as does everything when there is no table. Rows follow dy:
// with radius 2 (size 5), dx = 1 and dy = -1 read entry 1 * 5 + 3 = 8.
float PixelFilter::tableWeight(int32_t dx, int32_t dy) const
{
    if (!table || dx < -radius || dx > radius || dy < -radius || dy > radius) return 0.0f;
    return table[static_cast<size_t>(radius + dy) * static_cast<size_t>(size) + static_cast<size_t>(radius + dx)];
}

// Calls the virtual support and weight, so it has to run from the constructor of the concrete
// filter, after its constants are set. From the base constructor the calls would not reach the
// derived versions.
void PixelFilter::buildTable()
{
    delete[] table;
    table = nullptr;
    radius = support();
    if (radius < 0) radius = 0;
    size = 2 * radius + 1;
    table = new (std::nothrow) float[static_cast<size_t>(size) * static_cast<size_t>(size)];
    if (!table) {
        // Leaves a consistent empty state; create recognises the failure by the null table.
        size = radius = 0;
        return;
    }
    for (int32_t i = -radius; i <= radius; ++i)
        for (int32_t j = -radius; j <= radius; ++j)
            table[static_cast<size_t>(radius + i) * static_cast<size_t>(size) + static_cast<size_t>(radius + j)] =
                weight(static_cast<float>(j), static_cast<float>(i));
}

// The caller owns the result. Mitchell, spline and Catmull ignore the parameter; the others take
// it as their size or lobe count.
PixelFilter* PixelFilter::create(const PixelFilterDescriptor& d)
{
    PixelFilter* f = nullptr;
    switch (d.code) {
    case pixelFilterCone: f = new (std::nothrow) pf_cone(d.parameter); break;
    case pixelFilterLanczos: {
        // The range is tested as a float before the cast, since converting an out-of-range float
        // to an integer is undefined. A parameter of 2.9 gives 2 lobes, and not-a-number fails
        // both tests and stays at 1.
        int32_t lobes = 1;
        if (d.parameter >= 10.0f)
            lobes = 10;
        else if (d.parameter >= 1.0f)
            lobes = static_cast<int32_t>(d.parameter);
        f = new (std::nothrow) pf_lanczos(lobes);
        break;
    }
    case pixelFilterMitchell: f = new (std::nothrow) pf_mitchell(); break;
    case pixelFilterSpline: f = new (std::nothrow) pf_spline(); break;
    case pixelFilterCatmull: f = new (std::nothrow) pf_catmull(); break;
    case pixelFilterCubic: f = new (std::nothrow) pf_cubic(d.parameter); break;
    case pixelFilterQuadric: f = new (std::nothrow) pf_quadric(d.parameter); break;
    default: f = new (std::nothrow) pf_box(d.parameter); break;
    }
    // A filter without its table is not handed out, so a non-null result has one.
    if (f && !f->table) {
        delete f;
        f = nullptr;
    }
    return f;
}

// ---------------------------------------------------------------- box

pf_box::pf_box(float halfWidth)
{
    half = usableSize(halfWidth);
    inverse = 0.0f;
    // Divides by the area of the square: half = 1 gives 1 / 4. A size so small that the reciprocal
    // overflows becomes 0, the point filter.
    if (half > 0.0f && usableDivisor(4.0f * half * half))
        inverse = 1.0f / (4.0f * half * half);
    else
        half = 0.0f;
    buildTable();
}

float pf_box::weight(float dx, float dy) const
{
    if (half == 0.0f) return pointWeight(dx, dy);
    return (std::fabs(dx) <= half && std::fabs(dy) <= half) ? inverse : 0.0f;
}

int32_t pf_box::support() const { return sizedFilterSupport(half); }

// Up to a half width of 0.5, the only whole-pixel offset inside the box is the centre. This
// includes the point filter with half = 0.
bool pf_box::isSinglePixel() const { return half <= 0.5f; }

// ---------------------------------------------------------------- cone

pf_cone::pf_cone(float radius)
{
    a = usableSize(radius);
    // The volume under a cone of radius a and height a, which makes the weights integrate to 1.
    // With a = 2 it is about 8.38, so the centre weighs about 0.24.
    volume = kPi * a * a * a / 3.0f;
    if (!usableDivisor(volume)) a = volume = 0.0f;
    buildTable();
}

float pf_cone::weight(float dx, float dy) const
{
    if (a == 0.0f) return pointWeight(dx, dy);
    const float d = distance(dx, dy);
    return d < a ? (a - d) / volume : 0.0f;
}

int32_t pf_cone::support() const { return sizedFilterSupport(a); }

// ---------------------------------------------------------------- Lanczos

pf_lanczos::pf_lanczos(int32_t n)
{
    // The clamp also keeps the index into the normaliser table between 0 and 9.
    lobes = n < 1 ? 1 : (n > 10 ? 10 : n);
    normaliser = kLanczosNormaliser[lobes - 1];
    buildTable();
}

float pf_lanczos::weight(float dx, float dy) const
{
    const float d = distance(dx, dy);
    const float n = static_cast<float>(lobes);
    // Cuts off at a distance equal to the lobe count; within it, the second sinc fades the first
    // one out towards that edge.
    if (!(d < n)) return 0.0f;
    return sinc(kPi * d) * sinc(kPi * d / n) / normaliser;
}

// The same result as sizedFilterSupport for a size equal to the lobe count: 3 lobes give 7.
int32_t pf_lanczos::support() const { return 1 + 2 * lobes; }

// ---------------------------------------------------------------- fixed cubics

pf_mitchell::pf_mitchell() { buildTable(); }

// Two cubic pieces that meet at distance 1, where both numerators are 2. The outer piece dips
// below zero, for example to -0.125 / 21.991148 at distance 1.5.
float pf_mitchell::weight(float dx, float dy) const
{
    const float d = distance(dx, dy);
    if (d < 1.0f) {
        const float s = 1.0f - d;
        return (18.0f * s * s - 15.0f * s * s * s + 9.0f * s + 2.0f) / 21.991148f;
    }
    if (d < 2.0f) {
        const float s = 2.0f - d;
        return (5.0f * s * s * s - 3.0f * s * s) / 21.991148f;
    }
    return 0.0f;
}

// The shape ends at distance 2, for which the sized rule also gives 1 + 2 * 2 = 5.
int32_t pf_mitchell::support() const { return 5; }

pf_spline::pf_spline() { buildTable(); }

// Both pieces have numerator 1 at distance 1, so the curve has no step there. Unlike the Mitchell
// and Catmull shapes, it has no negative weights.
float pf_spline::weight(float dx, float dy) const
{
    const float d = distance(dx, dy);
    if (d < 1.0f) {
        const float s = 1.0f - d;
        return (3.0f * s * s - 3.0f * s * s * s + 3.0f * s + 1.0f) / 8.796459f;
    }
    if (d < 2.0f) {
        const float s = 2.0f - d;
        return s * s * s / 8.796459f;
    }
    return 0.0f;
}

int32_t pf_spline::support() const { return 5; }

pf_catmull::pf_catmull() { buildTable(); }

// Both pieces are 0 at distance 1, so direct neighbours on an axis get no weight. Between 1 and 2
// the weight is negative.
float pf_catmull::weight(float dx, float dy) const
{
    const float d = distance(dx, dy);
    if (d < 1.0f) {
        const float s = 1.0f - d;
        return (4.0f * s * s - 3.0f * s * s * s + s) / 1.4660766f;
    }
    if (d < 2.0f) {
        const float s = 2.0f - d;
        return (s * s * s - s * s) / 1.4660766f;
    }
    return 0.0f;
}

int32_t pf_catmull::support() const { return 5; }

// ---------------------------------------------------------------- smooth cubic

pf_cubic::pf_cubic(float radius)
{
    a = usableSize(radius);
    a2 = a * a;
    a3 = a2 * a;
    normaliser = 0.0f;
    if (a > 0.0f && usableDivisor(a2) && usableDivisor(a3))
        normaliser = 2.0f * kPi * (2.0f / (5.0f * a3) + 0.5f - 3.0f / (4.0f * a2));
    if (!usableDivisor(normaliser)) a = a2 = a3 = normaliser = 0.0f;
    buildTable();
}

float pf_cubic::weight(float dx, float dy) const
{
    if (a == 0.0f) return pointWeight(dx, dy);
    const float d = distance(dx, dy);
    // The numerator falls smoothly from 1 at the centre to 0 at the radius: with a = 2 and d = 1
    // it is 1 - 0.75 + 0.25 = 0.5.
    if (!(d < a)) return 0.0f;
    return (1.0f - 3.0f * d * d / a2 + 2.0f * d * d * d / a3) / normaliser;
}

int32_t pf_cubic::support() const { return sizedFilterSupport(a); }

// ---------------------------------------------------------------- quadric

pf_quadric::pf_quadric(float radius)
{
    a = usableSize(radius);
    a2 = a * a;
    normaliser = 2.0f * a / 3.0f;
    // Clearing all three together matters: weight looks only at a to decide on the point filter,
    // and so never divides by the zeros.
    if (!usableDivisor(normaliser) || !usableDivisor(a2)) a = a2 = normaliser = 0.0f;
    buildTable();
}

float pf_quadric::weight(float dx, float dy) const
{
    if (a == 0.0f) return pointWeight(dx, dy);
    const float d = distance(dx, dy);
    // Beyond the radius the parabola would turn negative. Inside, with a = 2 and d = 1, the
    // numerator is 1 - 1 / 4 = 0.75.
    if (!(d < a)) return 0.0f;
    return (1.0f - d * d / a2) / normaliser;
}

int32_t pf_quadric::support() const { return sizedFilterSupport(a); }
