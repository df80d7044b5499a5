// The VertexMap base: default operations, motion curves, welding, bounds and
// the script export that the vertex-map commands read back.
#include "geometry/mesh/vertexmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/sort.h"
#include "core/stream.h"
#include "geometry/mesh/rowbuffer.h"

// ---------------------------------------------------------------------------
// Curves and uv gradients

float motionCubic(float a, float b, float c, float d, float f)
{
    // The product is non-negative when b lies at or beyond both neighbours or equals one of them,
    // and the slope is then zero. For a = 0, b = 1, c = 3 it is -2, so the slope is 1.5; for 0, 2,
    // 1 it is 2, so the slope is 0.
    float m0 = (b - a) * (b - c) >= 0.0f ? 0.0f : (c - a) * 0.5f;
    float m1 = (c - b) * (c - d) >= 0.0f ? 0.0f : (d - b) * 0.5f;
    float f2 = f * f;
    float f3 = f2 * f;
    float h = 3.0f * f2 - 2.0f * f3;
    // Hermite form: at f = 0 the result is b and at f = 1 it is c, since both tangent terms vanish
    // there. Neighbouring spans therefore meet at the shared key.
    return (1.0f - h) * b + h * c + (f3 - 2.0f * f2 + f) * m0 + (f3 - f2) * m1;
}

double motionCubic(double a, double b, double c, double d, double f)
{
    // Same steps as the float overload; a change to one belongs in both, or float and double
    // readers of a row would see different curves.
    double m0 = (b - a) * (b - c) >= 0.0 ? 0.0 : (c - a) * 0.5;
    double m1 = (c - b) * (c - d) >= 0.0 ? 0.0 : (d - b) * 0.5;
    double f2 = f * f;
    double f3 = f2 * f;
    double h = 3.0 * f2 - 2.0 * f3;
    return (1.0 - h) * b + h * c + (f3 - 2.0 * f2 + f) * m0 + (f3 - f2) * m1;
}

static int clampIndex(int64_t k, int n)
{
    // The tests run on the 64-bit value, so the narrowing below only sees an index within the row.
    if (k < 0)
        return 0;
    if (k > n - 1)
        return n - 1;
    return int(k);
}

void motionKeys(int32_t n, double t, int32_t keys[4], double& f)
{
    // For n = 5 and t = 0.5, x is 2, which gives keys 1, 2, 3, 4 and f = 0, so the curve sits
    // exactly on sample 2.
    double x = double(n - 3) * t + 1.0;
    // Written as a negation so that NaN also becomes 0; converting NaN to an integer below would
    // be undefined.
    if (!(x > 0.0))
        x = 0.0;
    if (x > double(n - 1))
        x = double(n - 1);
    const int64_t e = int64_t(x);
    f = x - double(e);
    // Near the ends the clamp repeats the end sample. At x = n - 1 the keys are n - 2, n - 1, n -
    // 1, n - 1 with f = 0, which yields the last sample.
    for (int q = 0; q < 4; ++q)
        keys[q] = clampIndex(e - 1 + q, n);
}

namespace {

// The slope at a path point: none at an extremum (or where the point equals
// a neighbour), else half the chord between its neighbours.
float pathTangent(float m, float before, float after)
{
    if ((m - before) * (m - after) >= 0.0f) return 0.0f;
    return (after - before) * 0.5f;
}

}  // namespace

void motionPathPoint(float x, const float* points, int32_t n, float out[3], int32_t stride)
{
    if (n <= 3) {
        for (int c = 0; c < 3; ++c) out[c] = n > 0 ? points[c] : 0.0f;
        return;
    }
    // The negated test sends NaN to the start of the path as well.
    if (!(x > 0.0f)) x = 0.0f;
    if (x > 1.0f) x = 1.0f;
    const float s = float(n - 3) * x + 1.0f;
    int32_t i = int32_t(s);
    float f = s - float(i);
    // At the end of the shutter the span's far point would need a neighbour
    // past the last point: take the previous span at its end instead.
    if (i > n - 3) {
        // At x = 1, s is n - 2; stepping back to n - 3 with f = 1 still gives point n - 2. As s is
        // at least 1, i stays within 1 to n - 3, so both p - st and q + st are points of the path.
        i = n - 3;
        f = 1.0f;
    }
    const int32_t st = 3 * stride;
    const float* p = points + i * st;
    const float* q = p + st;
    const float h = 3.0f * f * f - 2.0f * f * f * f;
    const float a = f * f * f - 2.0f * f * f + f;
    const float b = f * f * f - f * f;
    for (int c = 0; c < 3; ++c) {
        const float tp = pathTangent(p[c], p[c - st], q[c]);
        const float tq = pathTangent(q[c], p[c], q[c + st]);
        out[c] = (1.0f - h) * p[c] + h * q[c] + a * tp + b * tq;
    }
}

bool uvTriangleFromUvs(const float uv0[2], const float uv1[2], const float uv2[2], uvTriangleRecord& out)
{
    out = uvTriangleRecord{0, 0, 0, 0};
    // Edge k lies opposite corner k, and edge k + 1 leads from edge k to that corner. The loop
    // below relies on this order.
    const float e[3][2] = {{uv2[0] - uv1[0], uv2[1] - uv1[1]},
                           {uv0[0] - uv2[0], uv0[1] - uv2[1]},
                           {uv1[0] - uv0[0], uv1[1] - uv0[1]}};
    float g[2][2];
    for (int k = 0; k < 2; ++k) {
        float l2 = e[k][0] * e[k][0] + e[k][1] * e[k][1];
        // Rejects an edge of no length, and NaN too, before the division by its length.
        if (!(l2 > 0.0f))
            return false;
        float l = std::sqrt(l2);
        // The weight of corner k is zero along the opposite edge, so its gradient must be
        // perpendicular to that edge. This is the unit perpendicular; its sign does not matter,
        // because dn flips along with it.
        float gx = -e[k][1] / l, gy = e[k][0] / l;
        // dn is the signed height of corner k over its edge. The weight climbs from 0 to 1 over
        // that height, hence the division. For uvs (0,0), (1,0), (0,1) the gradients are (-1,-1)
        // for corner 0 and (1,0) for corner 1.
        float dn = gx * e[k + 1][0] + gy * e[k + 1][1];
        if (dn == 0.0f)
            return false;
        g[k][0] = gx / dn;
        g[k][1] = gy / dn;
    }
    // The record is grouped by direction, not by corner: both u gradients first, then both v
    // gradients. Corner 2 needs no entry, as the three weights sum to 1 and its gradient is minus
    // the sum of the others.
    out = uvTriangleRecord{g[0][0], g[1][0], g[0][1], g[1][1]};
    return true;
}

VertexMap* vertexMapOf(const ObjectRef& ref)
{
    return dynamic_cast<VertexMap*>(ref.targetObject());
}

// ---------------------------------------------------------------------------
// Defaults

VertexMap::~VertexMap() = default;

int VertexMap::raytraceInit(uint32_t)
{
    return 1;
}

bool VertexMap::copyFrom(const VertexMap& other)
{
    // Resizing comes first because the row copies below write into the new dimension and count.
    if (!resize(other.dim, other.count))
        return false;
    flags = other.flags;
    for (uint64_t i = 0; i < other.count; ++i)
        copyElement(i, other, i);
    touch();
    return true;
}

bool VertexMap::hasData() const
{
    return dim > 0;
}

bool VertexMap::isElementMoving(uint64_t i) const
{
    return samples(i) > 1;
}

bool VertexMap::isMoving() const
{
    for (uint64_t i = 0; i < count; ++i)
        if (isElementMoving(i))
            return true;
    return false;
}

VertexMap* VertexMap::newEmpty() const
{
    return nullptr;
}

VertexMap* VertexMap::clone() const
{
    // A null from newEmpty is passed on as null. Otherwise the caller owns the returned map, and a
    // failed copy is deleted here.
    VertexMap* m = newEmpty();
    if (m && !m->copyFrom(*this)) {
        delete m;
        return nullptr;
    }
    return m;
}

std::string vertexMapWhat(uint64_t entries, int32_t dimension)
{
    return "a vertex map of " + std::to_string(entries) + " entries of " + std::to_string(dimension) +
           (dimension == 1 ? " value" : " values");
}

bool VertexMap::resize(int32_t dimension, uint64_t n)
{
    // Only the sizes are recorded, as the base holds no rows; a class with storage must override
    // this.
    dim = dimension < 0 ? 0 : dimension;
    count = n;
    touch();
    return true;
}

void VertexMap::copyElement(uint64_t i, const VertexMap& other, uint64_t j)
{
    // Wide enough for both maps, since getValue writes other.dim doubles while setValue reads dim
    // of them. The extra element keeps the size above zero for dimension 0.
    size_t width = size_t(dim > other.dim ? dim : other.dim);
    RowBuffer<double> buf(width + 1);
    if (!buf.ok())
        return;
    int32_t n = other.samples(j);
    // The sample count is set before any value, so that the row has room for samples up to n - 1.
    setSamples(i, n);
    for (int32_t s = 0; s < n; ++s) {
        buf.clear();
        other.getValue(j, s, buf.data());
        setValue(i, s, buf.data());
    }
}

int32_t VertexMap::samples(uint64_t) const
{
    return 1;
}

// Doubles of 2^63 and above convert as unsigned; negative ones wrap as
// signed integers would; NaN becomes 0.
static uint64_t doubleToId(double v)
{
    // Each test keeps the conversion after it within range, since an out-of-range one is
    // undefined. Values from 2^64 up saturate, and -1.0 becomes 2^64 - 1.
    if (v >= 18446744073709551616.0)
        return UINT64_MAX;
    if (v >= 9223372036854775808.0)
        return uint64_t(v);
    if (v >= 0.0)
        return uint64_t(v);
    if (v > -9223372036854775808.0)
        return uint64_t(int64_t(v));
    // Reached by values of -2^63 and below and by NaN, which fails all the tests above.
    return v == v ? uint64_t(INT64_MIN) : 0;
}

void VertexMap::getIds(uint64_t i, uint64_t* out) const
{
    RowBuffer<double> buf(size_t(dim) + 1);
    if (!buf.ok())
        return;
    getValue(i, 0, buf.data());
    for (int32_t k = 0; k < dim; ++k)
        out[k] = doubleToId(buf[size_t(k)]);
}

void VertexMap::getValue(uint64_t, int32_t, double* out) const
{
    for (int32_t k = 0; k < dim; ++k)
        out[k] = 0.0;
}

void VertexMap::setSamples(uint64_t, int32_t) {}

void VertexMap::setIds(uint64_t i, const uint64_t* in)
{
    RowBuffer<double> buf(size_t(dim) + 1);
    if (!buf.ok())
        return;
    // A double holds integers exactly only up to 2^53, so larger ids may be rounded on this path;
    // a map that needs exact ids overrides it.
    for (int32_t k = 0; k < dim; ++k)
        buf[size_t(k)] = double(in[k]);
    setValue(i, 0, buf.data());
}

void VertexMap::setValue(uint64_t, int32_t, const double*) {}

void VertexMap::setSamplesData(uint64_t i, int32_t n, const double* in)
{
    if (n < 1 || !in)
        return;
    bool same = true;
    for (int32_t s = 1; s < n && same; ++s)
        for (int32_t k = 0; k < dim; ++k)
            if (!(in[size_t(s) * size_t(dim) + size_t(k)] == in[k])) {
                same = false;
                break;
            }
    if (same) {
        setSamples(i, 1);
        // setSamples may do nothing, as in the base, so the count is read back. If the row did not
        // shrink to one sample, every sample is written below and no old one survives.
        if (samples(i) == 1) {
            setValue(i, 0, in);
            return;
        }
    }
    setSamples(i, n);
    for (int32_t s = 0; s < n; ++s)
        setValue(i, s, in + size_t(s) * size_t(dim));
}

void VertexMap::scaleElement(uint64_t i, double factor)
{
    RowBuffer<double> buf(size_t(dim) + 1);
    if (!buf.ok())
        return;
    int32_t n = samples(i);
    for (int32_t s = 0; s < n; ++s) {
        getValue(i, s, buf.data());
        for (int32_t k = 0; k < dim; ++k)
            buf[size_t(k)] *= factor;
        setValue(i, s, buf.data());
    }
}

void VertexMap::getFloats(float, uint64_t i, float* out) const
{
    RowBuffer<double> buf(size_t(dim) + 1);
    if (!buf.ok()) {
        for (int32_t k = 0; k < dim; ++k)
            out[k] = 0.0f;
        return;
    }
    // The default ignores the time and reads sample 0; a map with moving rows has to override
    // this.
    getValue(i, 0, buf.data());
    for (int32_t k = 0; k < dim; ++k)
        out[k] = float(buf[size_t(k)]);
}

VmapNDim* VertexMap::asNDim()
{
    return nullptr;
}

VertexVecMap* VertexMap::as3D()
{
    return nullptr;
}

VertexIdMap* VertexMap::asIdMap()
{
    return nullptr;
}

void VertexMap::valueFromTime(uint64_t i, int32_t s, double* out) const
{
    int32_t n = samples(i);
    // With n = 5, sample 2 is read at t = 0.5, while samples 0 and 4 give -0.5 and 1.5, outside
    // the shutter. getFloats must accept such times.
    float t = n > 3 ? float(s - 1) / float(n - 3) : 0.5f;
    RowBuffer<float> buf(size_t(dim) + 1);
    if (!buf.ok()) {
        for (int32_t k = 0; k < dim; ++k)
            out[k] = 0.0;
        return;
    }
    // The default getFloats is itself built on getValue. A map whose getValue calls this function
    // must therefore override getFloats, or the two would call each other without end.
    getFloats(t, i, buf.data());
    for (int32_t k = 0; k < dim; ++k)
        out[k] = double(buf[size_t(k)]);
}

void VertexMap::getFloat3(uint64_t i, int32_t s, float out[3]) const
{
    // At least three wide, but never narrower than the row, because getValue writes dim values
    // whatever the caller wants.
    RowBuffer<double> buf(size_t(dim > 3 ? dim : 3));
    out[0] = out[1] = out[2] = 0.0f;
    if (!buf.ok())
        return;
    getValue(i, s, buf.data());
    for (int k = 0; k < 3 && k < dim; ++k)
        out[k] = float(buf[size_t(k)]);
}

void VertexMap::timeBounds(uint64_t i, float t0, float t1, Box3f& box) const
{
    RowBuffer<float> buf(size_t(dim > 3 ? dim : 3));
    if (!buf.ok())
        return;
    auto pointAt = [&](float t) {
        buf.clear();
        getFloats(t, i, buf.data());
        return Vec3f{buf[0], buf[1], buf[2]};
    };
    box.extend(pointAt(t0));
    box.extend(pointAt(t1));
    int32_t n = samples(i);
    if (n < 1)
        return;
    // Rounding inwards keeps just the samples between the two times. With n = 5, t0 = 0.25 and t1
    // = 0.75 the positions are 1.5 and 2.5, so only sample 2 is added to the two end points.
    double k0 = std::ceil(double(n - 3) * t0 + 1.0);
    double k1 = std::floor(double(n - 3) * t1 + 1.0);
    if (k0 < 0.0)
        k0 = 0.0;
    if (k1 > double(n - 1))
        k1 = double(n - 1);
    for (int64_t k = int64_t(k0); double(k) <= k1; ++k) {
        float p[3];
        getFloat3(i, int32_t(k), p);
        box.extend(Vec3f{p[0], p[1], p[2]});
    }
}

int VertexMap::compareElements(uint64_t a, uint64_t b, double tolerance) const
{
    int32_t na = samples(a), nb = samples(b);
    if (na != nb)
        return na < nb ? -1 : 1;
    RowBuffer<double> va(size_t(dim) + 1), vb(size_t(dim) + 1);
    if (!va.ok() || !vb.ok())
        return 0;
    for (int32_t s = 0; s < na; ++s) {
        getValue(a, s, va.data());
        getValue(b, s, vb.data());
        if (tolerance > 0.0) {
            double d2 = 0.0;
            for (int32_t k = 0; k < dim; ++k) {
                double d = va[size_t(k)] - vb[size_t(k)];
                d2 += d * d;
            }
            // The distance is taken per sample over all its values, compared squared to avoid a
            // root: with a tolerance of 5, a difference of (3, 4) gives 25 and counts as equal. A
            // sample further apart is ordered by its values below.
            if (d2 <= tolerance * tolerance)
                continue;
        }
        for (int32_t k = 0; k < dim; ++k) {
            double x = va[size_t(k)], y = vb[size_t(k)];
            if (x < y)
                return -1;
            if (x > y)
                return 1;
            // Only NaN gets here, being neither less, greater nor equal; it makes the rows differ.
            if (!(x == y))
                return 1;
        }
    }
    return 0;
}

namespace {
struct RowOrder : IndexComparator {
    const VertexMap* map;
    double tolerance;
    bool less(uint64_t a, uint64_t b) const override
    {
        int c = map->compareElements(a, b, tolerance);
        // Ties go to the lower row number, so a group of equal rows starts with its first row,
        // which weldIndex takes as representative.
        return c < 0 || (c == 0 && a < b);
    }
};
}  // namespace

uint64_t* VertexMap::weldIndex(double tolerance) const
{
    // The second test keeps the byte count of the allocations from overflowing.
    if (count == 0 || count > SIZE_MAX / sizeof(uint64_t))
        return nullptr;
    uint64_t* order = static_cast<uint64_t*>(std::malloc(size_t(count) * sizeof(uint64_t)));
    uint64_t* result = static_cast<uint64_t*>(std::malloc(size_t(count) * sizeof(uint64_t)));
    if (!order || !result) {
        std::free(order);
        std::free(result);
        return nullptr;
    }
    for (uint64_t i = 0; i < count; ++i)
        order[i] = i;
    RowOrder cmp;
    cmp.map = this;
    cmp.tolerance = tolerance;
    sortIndices(order, size_t(count), cmp);
    uint64_t rep = order[0];
    for (uint64_t k = 0; k < count; ++k) {
        uint64_t r = order[k];
        // Each row is compared with the group's representative, not with the row before it, so
        // close rows cannot chain. With tolerance 1, rows 0, 0.9 and 1.8 give two groups, as 1.8
        // is too far from 0. Rows 7, 5, 7, 5 sort as 1, 3, 0, 2 and yield 0, 1, 0, 1.
        if (compareElements(rep, r, tolerance) != 0)
            rep = r;
        result[r] = rep;
    }
    std::free(order);
    return result;
}

// Writes text (nothing for an empty one); true while the stream is good.
static bool put(cext_stream& stream, const char* text)
{
    if (text && *text)
        stream.writeText(text);
    return stream.isGood();
}

void VertexMap::flushTemporary() {}

double floatAsWritten(float v)
{
    if (!std::isfinite(v) || v == 0.0f)
        return double(v);
    const float a = std::fabs(v);
    // The step is taken in double, where half of it can still be added to the value. The float
    // nearest 0.7 is about 0.69999999; half a step more gives about 0.70000002, which cut after
    // five decimals reads 0.70000 instead of 0.69999.
    const double step = double(std::nextafter(a, INFINITY)) - double(a);
    return std::copysign(double(a) + step / 2, double(v));
}

bool VertexMap::exportScript(cext_stream& stream, const char* name) const
{
    // The chain stops at the first failed write, and ok then keeps the loops below from writing
    // more.
    bool ok = put(stream, "vertexMap ") && put(stream, name) && put(stream, ",") && stream.printI32(dim) &&
              put(stream, ",fixedSize,") && stream.printU64(count) && put(stream, ";") && stream.writeLineEnd();
    int32_t width = dim > 0 ? dim : 1;
    // Aims at no more than 100 values per statement: 33 rows for dimension 3. Above dimension 100
    // the quotient is 0 and is raised to 1, without which the row loop would not advance.
    uint64_t perLine = uint64_t(100 / width);
    if (perLine < 1)
        perLine = 1;
    RowBuffer<float> buf{size_t(width)};
    if (!buf.ok())
        return false;
    for (uint64_t r = 0; r < count && ok; r += perLine) {
        ok = put(stream, "vertexData ") && put(stream, name) && put(stream, ",") && stream.printU64(r) &&
             put(stream, ",{");
        uint64_t end = r + perLine < count ? r + perLine : count;
        bool first = true;
        for (uint64_t i = r; i < end && ok; ++i) {
            buf.clear();
            // Rows are written as they stand at mid shutter, so motion samples do not reach the
            // script.
            getFloats(0.5f, i, buf.data());
            for (int32_t k = 0; k < dim && ok; ++k) {
                // Commas run on across rows, and nothing marks where a row ends; a reader has to
                // split the values by the dimension in the header statement.
                if (!first)
                    ok = put(stream, ",");
                first = false;
                ok = ok && stream.printDouble(floatAsWritten(buf[size_t(k)]), true, 5);
            }
        }
        ok = ok && put(stream, "};") && stream.writeLineEnd();
    }
    return ok && stream.isGood();
}

// ---------------------------------------------------------------------------

void VertexVecMap::getPoint(float t, uint64_t i, float out[3]) const
{
    RowBuffer<float> buf(size_t(dim > 3 ? dim : 3));
    // Zeroed before the allocation check, so a failure or a dimension below three still leaves
    // defined coordinates.
    out[0] = out[1] = out[2] = 0.0f;
    if (!buf.ok())
        return;
    getFloats(t, i, buf.data());
    for (int k = 0; k < 3 && k < dim; ++k)
        out[k] = buf[size_t(k)];
}

void cornerValuesAtMidShutter(const VertexMap& map, const uint64_t rows[3], float out[9])
{
    // getFloats writes a whole row: read into room for any dimension.
    const int32_t dim = map.dimension() > 3 ? map.dimension() : 3;
    std::vector<float> row(size_t(dim), 0.0f);
    for (int c = 0; c < 3; ++c) {
        // Cleared for each corner, so that a map of fewer than three values gives zeros and not
        // leftovers.
        std::fill(row.begin(), row.end(), 0.0f);
        map.getFloats(0.5f, rows[c], row.data());
        for (int k = 0; k < 3; ++k) out[3 * c + k] = row[size_t(k)];
    }
}

