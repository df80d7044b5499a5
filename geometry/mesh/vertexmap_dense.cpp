// Dense vertex maps: VmapNDim and its point and motion variants, and the
// integer VertexIdMap.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/memorylimit.h"
#include "core/stream.h"
#include "geometry/mesh/largearrays.h"
#include "geometry/mesh/rowbuffer.h"
#include "geometry/mesh/vertexmap.h"

// n x m x k without overflow, or false.
static bool product(uint64_t a, uint64_t b, uint64_t c, uint64_t& out)
{
    // A zero factor is settled first, so the divisions below never divide by zero.
    if (a == 0 || b == 0 || c == 0) {
        out = 0;
        return true;
    }
    // Dividing the maximum finds the overflow before it happens. With a = 2^33 and b = 2^31 the
    // quotient is 2^33 - 1, so a is larger and the product, 2^64, is refused.
    if (a > UINT64_MAX / b)
        return false;
    uint64_t ab = a * b;
    if (ab > UINT64_MAX / c)
        return false;
    out = ab * c;
    return true;
}

// ---------------------------------------------------------------------------
// VmapNDim

VmapNDim::~VmapNDim()
{
    std::free(values);
    dropUvTable();
}

// Pointer and count are reset together because uvTriangle tests both. Calling this again without a
// table does nothing.
void VmapNDim::dropUvTable()
{
    std::free(uvTable);
    uvTable = nullptr;
    uvCount = 0;
}

bool VmapNDim::hasData() const
{
    return values != nullptr;
}

bool VmapNDim::isElementMoving(uint64_t) const
{
    return isMoving();
}

// Decided by the layout alone: rows with several samples count as moving even when all the samples
// are equal.
bool VmapNDim::isMoving() const
{
    return samplesPerRow > 1;
}

// Nothing of this map's shape is passed on, so the caller has to resize the result. Null when out
// of memory.
VertexMap* VmapNDim::newEmpty() const
{
    return new (std::nothrow) VmapNDim();
}

bool VmapNDim::resize(int32_t dimension, uint64_t n)
{
    // The old rows are not kept. They are freed before the size checks, so a refused resize leaves
    // a map with the new dimension, no values and a count of 0.
    std::free(values);
    values = nullptr;
    dropUvTable();
    dim = dimension < 0 ? 0 : dimension;
    count = rows = 0;
    touch();
    // Same lower bound as in samples(), so the size allocated here matches the offsets rowData
    // computes.
    int32_t spr = samplesPerRow < 1 ? 1 : samplesPerRow;
    // The size is checked against the memory limit before anything is
    // allocated; a refusal says what was asked for and the limit.
    const uint64_t bytes = memlimit::bytesOf(memlimit::bytesOf(n, uint64_t(spr) * uint64_t(dim)), sizeof(float));
    const std::string what = vertexMapWhat(n, dim);
    if (!memlimit::fits(bytes, what))
        return false;
    uint64_t floats;
    if (!product(n, uint64_t(spr), uint64_t(dim), floats) || floats > SIZE_MAX / sizeof(float))
        return memlimit::refuse(bytes, what);
    // With no rows or no components values stays null while count still becomes n. hasData() is
    // then false, although the resize succeeded.
    if (floats > 0) {
        values = static_cast<float*>(callocLarge(size_t(floats), sizeof(float)));
        if (!values)
            return memlimit::refuse(bytes, what);
    }
    count = rows = n;
    return true;
}

int32_t VmapNDim::samples(uint64_t) const
{
    return samplesPerRow < 1 ? 1 : samplesPerRow;
}

// Samples of one row lie next to each other, each dim floats long. With 3 samples per row and dim
// 3, row 2, sample 1 starts at float (2 * 3 + 1) * 3 = 21. Null means the row or sample does not
// exist, and callers have to test for it.
float* VmapNDim::rowData(uint64_t i, int32_t s)
{
    int32_t spr = samples(0);
    if (!values || i >= count || s < 0 || s >= spr)
        return nullptr;
    return values + (size_t(i) * size_t(spr) + size_t(s)) * size_t(dim);
}

const float* VmapNDim::rowData(uint64_t i, int32_t s) const
{
    // The cast only borrows the lookup above, which changes no member.
    return const_cast<VmapNDim*>(this)->rowData(i, s);
}

// A sample number out of range is moved to the nearest one: asking for sample 5 of 2 reads sample
// 1. setValue does not do this and drops such writes. A missing row reads as zeros.
void VmapNDim::getValue(uint64_t i, int32_t s, double* out) const
{
    int32_t spr = samples(i);
    if (s >= spr)
        s = spr - 1;
    if (s < 0)
        s = 0;
    const float* p = rowData(i, s);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = p ? double(p[k]) : 0.0;
}

// The sample count belongs to the whole map and is fixed by samplesPerRow, so a request for a
// single row is ignored.
void VmapNDim::setSamples(uint64_t, int32_t) {}

void VmapNDim::setValue(uint64_t i, int32_t s, const double* in)
{
    float* p = rowData(i, s);
    if (!p)
        return;
    // A null input clears the sample to zeros.
    for (int32_t k = 0; k < dim; ++k)
        p[k] = in ? float(in[k]) : 0.0f;
}

// The time is ignored and sample 0 is returned. VmapMbNDim replaces this with a blend.
void VmapNDim::getFloats(float, uint64_t i, float* out) const
{
    const float* p = rowData(i, 0);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = p ? p[k] : 0.0f;
}

VmapNDim* VmapNDim::asNDim()
{
    return this;
}

VertexVecMap* VmapNDim::as3D()
{
    return dim == 3 ? this : nullptr;
}

void VmapNDim::getPoint(float t, uint64_t i, float out[3]) const
{
    // getFloats writes dim floats, which fits the three of out only when dim is 3. Other widths go
    // through the base class.
    if (dim == 3) {
        getFloats(t, i, out);
        return;
    }
    VertexVecMap::getPoint(t, i, out);
}

void VmapNDim::fill(float value)
{
    uint64_t floats;
    if (!values || !product(count, uint64_t(samples(0)), uint64_t(dim), floats))
        return;
    for (uint64_t k = 0; k < floats; ++k)
        values[k] = value;
}

// Reads two layouts. With dim 2 a triangle takes three rows in sequence, so triangle 4 uses rows
// 12 to 14; with dim 6 one row holds the three uv pairs. The record is zeroed first, so a false
// return leaves zeros in it.
bool VmapNDim::computeUv(uint64_t i, uvTriangleRecord& out) const
{
    out = uvTriangleRecord{0, 0, 0, 0};
    float uv[3][2];
    if (dim == 2) {
        // Dividing count avoids computing 3 * i for a huge i. Rows left over at the end form no
        // triangle: 14 rows give triangles 0 to 3.
        if (i >= count / 3)
            return false;
        for (int c = 0; c < 3; ++c)
            getFloats(0.5f, 3 * i + uint64_t(c), uv[c]);
    }
    else if (dim == 6) {
        if (i >= count)
            return false;
        float row[6];
        getFloats(0.5f, i, row);
        for (int c = 0; c < 3; ++c) {
            uv[c][0] = row[2 * c];
            uv[c][1] = row[2 * c + 1];
        }
    }
    else {
        return false;
    }
    uvTriangleFromUvs(uv[0], uv[1], uv[2], out);
    return true;
}

// Returns 0 only when the table cannot be allocated. Skipping the table counts as success, since
// uvTriangle can compute a record on demand.
int VmapNDim::raytraceInit(uint32_t initFlags)
{
    if (!(initFlags & InitUvTables) || (flags & NoUvTable))
        return 1;
    dropUvTable();
    uint64_t n = dim == 2 ? count / 3 : dim == 6 ? count : 0;
    if (n == 0)
        return 1;
    if (n > SIZE_MAX / sizeof(uvTriangleRecord))
        return 0;
    uvTable = static_cast<uvTriangleRecord*>(std::malloc(size_t(n) * sizeof(uvTriangleRecord)));
    if (!uvTable)
        return 0;
    for (uint64_t i = 0; i < n; ++i)
        computeUv(i, uvTable[i]);
    uvCount = n;
    return 1;
}

// The table is a snapshot taken in raytraceInit. setValue and fill do not update it, so changed
// values show up here only after the table is rebuilt or dropped. Without a table entry the record
// is computed, and stays zero for a triangle that does not exist.
void VmapNDim::uvTriangle(uint64_t i, uvTriangleRecord& out) const
{
    if (uvTable && i < uvCount) {
        out = uvTable[i];
        return;
    }
    computeUv(i, out);
}

bool VmapNDim::printValues(cext_stream& stream, float t, bool withCount) const
{
    if (withCount && !(stream.printU64(count) && stream.writeLineEnd()))
        return false;
    // The extra slot keeps the request above zero when dim is 0.
    RowBuffer<float> buf(size_t(dim) + 1);
    if (!buf.ok())
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        getFloats(t, i, buf.data());
        for (int32_t k = 0; k < dim; ++k) {
            if (k > 0 && !stream.writeSeparator())
                return false;
            if (!stream.printFloat(buf[size_t(k)], true, 5))
                return false;
        }
        if (!stream.writeLineEnd())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// VertexMap3Dim

VertexMap* VertexMap3Dim::newEmpty() const
{
    return new (std::nothrow) VmapNDim();
}

void VertexMap3Dim::setPoint(uint64_t i, int32_t s, const float p[3])
{
    double v[3] = {p[0], p[1], p[2]};
    setValue(i, s, v);
}

// Stores a track of n points, packed as x y z. When all points are equal one sample is enough, so
// the row is reduced first.
void VertexMap3Dim::setPointSamples(uint64_t i, int32_t n, const float* p)
{
    if (n < 1 || !p)
        return;
    bool same = true;
    // The comparison is exact, and a NaN differs from itself, so a track of several points with a
    // NaN in its first point is kept in full.
    for (int32_t k = 1; k < n && same; ++k)
        same = p[3 * k] == p[0] && p[3 * k + 1] == p[1] && p[3 * k + 2] == p[2];
    if (same) {
        setSamples(i, 1);
        // A map may ignore setSamples, as VmapNDim does. If the row still has several samples,
        // writing only the first would leave old values in the others, so the code goes on to
        // write all n.
        if (samples(i) == 1) {
            setPoint(i, 0, p);
            return;
        }
    }
    // The count has to be set before the points, because setValue drops samples the row has no
    // room for.
    setSamples(i, n);
    for (int32_t k = 0; k < n; ++k)
        setPoint(i, k, p + 3 * k);
}

// ---------------------------------------------------------------------------
// VmapMbNDim

VmapMbNDim::VmapMbNDim(int32_t n)
{
    // Has to be known before resize, which multiplies the allocation by it.
    samplesPerRow = n < 1 ? 1 : n;
}

VertexMap* VmapMbNDim::newEmpty() const
{
    return new (std::nothrow) VmapMbNDim(samplesPerRow);
}

// Blends four neighbouring samples with a cubic. Rows of up to three samples give their first
// sample whatever the time, and missing rows give zeros, both through the base class.
void VmapMbNDim::getFloats(float t, uint64_t i, float* out) const
{
    int32_t n = samples(i);
    if (n <= 3 || i >= count || !values) {
        VmapNDim::getFloats(t, i, out);
        return;
    }
    int32_t k[4];
    double fd;
    motionKeys(n, double(t), k, fd);
    const float f = float(fd);
    // The four pointers are used without a null test. This relies on the row check above and on
    // motionKeys returning indices from 0 to n - 1.
    const float* a = rowData(i, k[0]);
    const float* b = rowData(i, k[1]);
    const float* c = rowData(i, k[2]);
    const float* d = rowData(i, k[3]);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = motionCubic(a[k], b[k], c[k], d[k], f);
}

// ---------------------------------------------------------------------------
// VertexIdMap

VertexIdMap::~VertexIdMap()
{
    std::free(ids);
}

bool VertexIdMap::hasData() const
{
    return ids != nullptr;
}

bool VertexIdMap::isElementMoving(uint64_t) const
{
    return false;
}

bool VertexIdMap::isMoving() const
{
    return false;
}

VertexMap* VertexIdMap::newEmpty() const
{
    return new (std::nothrow) VertexIdMap();
}

// Keeps the stored ids, unlike VmapNDim::resize, but as one flat array. Going from 3 rows of 2 to
// 2 rows of 3 keeps all six ids, yet row 1 then starts with the second id of the old row 1. On
// failure the old ids and shape stay in place.
bool VertexIdMap::resize(int32_t dimension, uint64_t n)
{
    if (dimension < 0)
        dimension = 0;
    uint64_t total;
    if (!product(n, uint64_t(dimension), 1, total) || total > SIZE_MAX / sizeof(uint64_t))
        return false;
    touch();
    if (total == 0) {
        std::free(ids);
        ids = nullptr;
        idCount = 0;
        dim = dimension;
        count = n;
        return true;
    }
    // A first allocation comes zeroed (no rows to keep).
    uint64_t* p = ids ? static_cast<uint64_t*>(std::realloc(ids, size_t(total) * sizeof(uint64_t)))
                      : static_cast<uint64_t*>(callocLarge(size_t(total), sizeof(uint64_t)));
    if (!p)
        return false;
    // realloc leaves the added tail undefined, so it is cleared here. idCount must still hold the
    // old total at this point.
    if (ids && total > idCount)
        std::memset(p + idCount, 0, size_t(total - idCount) * sizeof(uint64_t));
    ids = p;
    idCount = total;
    dim = dimension;
    count = n;
    return true;
}

void VertexIdMap::copyElement(uint64_t i, const VertexMap& other, uint64_t j)
{
    uint64_t* dst = row(i);
    if (!dst)
        return;
    // getIds writes as many ids as the other map is wide, which may be more than fit in this row.
    // They go through a buffer, and components the other map lacks become 0.
    size_t width = size_t(dim > other.dim ? dim : other.dim);
    RowBuffer<uint64_t> buf(width + 1);
    if (!buf.ok())
        return;
    other.getIds(j, buf.data());
    for (int32_t k = 0; k < dim; ++k)
        dst[k] = k < other.dim ? buf[size_t(k)] : 0;
}

int32_t VertexIdMap::samples(uint64_t) const
{
    return 1;
}

void VertexIdMap::getIds(uint64_t i, uint64_t* out) const
{
    const uint64_t* p = row(i);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = p ? p[k] : 0;
}

void VertexIdMap::getValue(uint64_t i, int32_t, double* out) const
{
    const uint64_t* p = row(i);
    // A double holds integers exactly only up to 2^53, so larger ids are rounded here. getIds
    // returns them unchanged.
    for (int32_t k = 0; k < dim; ++k)
        out[k] = p ? double(p[k]) : 0.0;
}

void VertexIdMap::setIds(uint64_t i, const uint64_t* in)
{
    uint64_t* p = row(i);
    if (!p)
        return;
    for (int32_t k = 0; k < dim; ++k)
        p[k] = in ? in[k] : 0;
}

void VertexIdMap::setValue(uint64_t i, int32_t s, const double* in)
{
    if (s != 0 || !row(i))
        return;
    if (!in) {
        setIds(i, nullptr);
        return;
    }
    RowBuffer<uint64_t> buf(size_t(dim) + 1);
    if (!buf.ok())
        return;
    for (int32_t k = 0; k < dim; ++k) {
        double v = in[k];
        // Converting a double outside the integer's range is undefined in C++, so each range is
        // handled apart. 7.9 becomes 7, values from 2^64 up become UINT64_MAX, and negative ones
        // wrap through int64_t, so -1.0 also gives UINT64_MAX. NaN fails every comparison and ends
        // as 0, as do values of -2^63 and below.
        buf[size_t(k)] = v >= 18446744073709551616.0 ? UINT64_MAX
                         : v >= 0.0                  ? uint64_t(v)
                         : v > -9223372036854775808.0 ? uint64_t(int64_t(v))
                                                     : 0;
    }
    setIds(i, buf.data());
}

void VertexIdMap::getFloats(float, uint64_t i, float* out) const
{
    const uint64_t* p = row(i);
    for (int32_t k = 0; k < dim; ++k)
        out[k] = p ? float(p[k]) : 0.0f;
}

VertexIdMap* VertexIdMap::asIdMap()
{
    return this;
}
