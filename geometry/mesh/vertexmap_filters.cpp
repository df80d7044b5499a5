// Vertex maps that read another map: the forwarding filter, the placement
// transforms and the row-index map of the LightWave importer.
//
// Resizing a filter sets only the filter's own dimension and count; the
// source keeps its storage and shape, and rows beyond it read as zeros.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/mesh/rowbuffer.h"
#include "geometry/mesh/vertexmap.h"

// ---------------------------------------------------------------------------
// VertexLwSpecialMap

VertexLwSpecialMap::VertexLwSpecialMap(const ObjectRef& src)
{
    source.assign(src);
    // The source's width holds only until the first successful resize, which sets dim to 3.
    if (const VertexMap* m = vertexMapOf(source))
        dim = m->dim;
}

VertexLwSpecialMap::~VertexLwSpecialMap()
{
    std::free(records);
}

const VertexMap* VertexLwSpecialMap::sourceMap() const
{
    return vertexMapOf(source);
}

bool VertexLwSpecialMap::hasData() const
{
    return sourceMap() && dim > 0;
}

// The new map reads the same source and takes over the host fields, but the records are not
// copied.
VertexMap* VertexLwSpecialMap::newEmpty() const
{
    VertexLwSpecialMap* m = new (std::nothrow) VertexLwSpecialMap(source);
    if (m) {
        m->hostValue = hostValue;
        m->hostObject = hostObject;
    }
    return m;
}

// The dimension is ignored, since a record is three words. Existing records are kept. On failure
// records and count stay as they were, because realloc leaves the old block alone when it fails.
bool VertexLwSpecialMap::resize(int32_t, uint64_t n)
{
    touch();
    if (n > SIZE_MAX / (3 * sizeof(uint64_t)))
        return false;
    uint64_t* p = n ? static_cast<uint64_t*>(std::realloc(records, size_t(n) * 3 * sizeof(uint64_t))) : nullptr;
    if (n && !p)
        return false;
    if (!n)
        std::free(records);
    // Clears only the added records, so count must still be the old one. Growing from 2 to 5 rows
    // clears the 9 words from word 6 on.
    if (n > count)
        std::memset(p + 3 * count, 0, size_t(n - count) * 3 * sizeof(uint64_t));
    records = p;
    count = n;
    dim = 3;
    return true;
}

// Only the first word is used to look up values, in getFloats. The other two are just stored and
// handed out by word().
void VertexLwSpecialMap::setRecord(uint64_t i, uint64_t sourceRow, uint64_t polygon, uint64_t vertex)
{
    if (records && i < count) {
        records[3 * i] = sourceRow;
        records[3 * i + 1] = polygon;
        records[3 * i + 2] = vertex;
    }
}

uint64_t VertexLwSpecialMap::word(uint64_t i, int32_t k) const
{
    // A row or word out of range gives 0, which cannot be told apart from a stored 0.
    return records && i < count && k >= 0 && k < 3 ? records[3 * i + uint64_t(k)] : 0;
}

void VertexLwSpecialMap::copyElement(uint64_t i, const VertexMap& other, uint64_t j)
{
    const VertexLwSpecialMap* o = dynamic_cast<const VertexLwSpecialMap*>(&other);
    // Only a map of the same class has records to copy. For other maps the row stays unchanged.
    if (!o || !records || i >= count)
        return;
    const uint64_t r = o->word(j, 0);
    VertexMap* dst = vertexMapOf(source);
    const VertexMap* src = o->sourceMap();
    // The record keeps its source row number. If the two maps read different sources, the value
    // has to be copied to that same row of this map's source, or the number would lead to other
    // data. With a shared source it is already there.
    if (dst && src && dst != src)
        dst->copyElement(r, *src, r);
    records[3 * i] = r;
    records[3 * i + 1] = o->word(j, 1);
    records[3 * i + 2] = o->word(j, 2);
}

void VertexLwSpecialMap::getValue(uint64_t i, int32_t s, double* out) const
{
    valueFromTime(i, s, out);
}

// Rows hold references into the source and no values of their own, so writes are ignored.
// setRecord changes a row.
void VertexLwSpecialMap::setValue(uint64_t, int32_t, const double*) {}

void VertexLwSpecialMap::getFloats(float t, uint64_t i, float* out) const
{
    const VertexMap* src = sourceMap();
    // Zeroed first, so each early return below leaves a defined result.
    for (int32_t k = 0; k < dim; ++k)
        out[k] = 0.0f;
    if (!src || !records || i >= count)
        return;
    // The source writes its own number of components, which may exceed what out can hold. With a
    // source of 2 and a dim of 3, the third component stays 0.
    RowBuffer<float> buf(size_t(src->dim > dim ? src->dim : dim) + 1);
    if (!buf.ok())
        return;
    src->getFloats(t, records[3 * i], buf.data());
    for (int32_t k = 0; k < dim && k < src->dim; ++k)
        out[k] = buf[size_t(k)];
}

// ---------------------------------------------------------------------------
// VmapFilter

VmapFilter::VmapFilter(const ObjectRef& src)
{
    source.assign(src);
    srcMap = vertexMapOf(source);
    // The shape is copied once. If the source is resized later, count and dim here do not follow.
    if (const VertexMap* m = srcMap) {
        count = m->count;
        dim = m->dim;
        flags = m->flags;
    }
}

VmapFilter::~VmapFilter() = default;

bool VmapFilter::hasData() const
{
    const VertexMap* m = sourceMap();
    return m && m->hasData();
}

// Gives an empty map of the source's kind, not another filter.
VertexMap* VmapFilter::newEmpty() const
{
    const VertexMap* m = sourceMap();
    return m ? m->newEmpty() : nullptr;
}

bool VmapFilter::resize(int32_t dimension, uint64_t n)
{
    dim = dimension < 0 ? 0 : dimension;
    count = n;
    touch();
    return true;
}

int32_t VmapFilter::samples(uint64_t i) const
{
    const VertexMap* m = sourceMap();
    return m ? m->samples(i) : 1;
}

void VmapFilter::getValue(uint64_t i, int32_t s, double* out) const
{
    const VertexMap* m = sourceMap();
    if (!m) {
        for (int32_t k = 0; k < dim; ++k)
            out[k] = 0.0;
        return;
    }
    // With equal widths the source can write straight into out. Otherwise a buffer takes the
    // source's full row, which is then cut or padded with zeros.
    if (m->dim == dim) {
        m->getValue(i, s, out);
        return;
    }
    RowBuffer<double> buf(size_t(m->dim > dim ? m->dim : dim) + 1);
    if (!buf.ok())
        return;
    m->getValue(i, s, buf.data());
    for (int32_t k = 0; k < dim; ++k)
        out[k] = k < m->dim ? buf[size_t(k)] : 0.0;
}

// Changes the source itself, so other readers of that map see the new count as well.
void VmapFilter::setSamples(uint64_t i, int32_t n)
{
    if (VertexMap* m = sourceMap())
        m->setSamples(i, n);
}

void VmapFilter::setValue(uint64_t i, int32_t s, const double* in)
{
    VertexMap* m = sourceMap();
    if (!m)
        return;
    if (!in || m->dim == dim) {
        m->setValue(i, s, in);
        return;
    }
    RowBuffer<double> buf(size_t(m->dim > dim ? m->dim : dim) + 1);
    if (!buf.ok())
        return;
    // The source's sample is read first so that components the filter does not cover survive the
    // write. With a source of 4 and a filter of 2, components 2 and 3 are written back unchanged.
    m->getValue(i, s, buf.data());
    for (int32_t k = 0; k < dim && k < m->dim; ++k)
        buf[size_t(k)] = in[k];
    m->setValue(i, s, buf.data());
}

// ---------------------------------------------------------------------------
// Transforms

VertexMapTransform::VertexMapTransform(const ObjectRef& src, const Vec3f& t, const Mat3f& m)
    : VmapFilter(src), translation(t), matrix(m)
{
}

// Computes v M + T with v as a row vector, in float precision. Components after the third pass
// through, and maps with fewer than three are not transformed.
void VertexMapTransform::getValue(uint64_t i, int32_t s, double* out) const
{
    VmapFilter::getValue(i, s, out);
    if (dim < 3)
        return;
    Vec3f v{float(out[0]), float(out[1]), float(out[2])};
    matrix.transformRow(v);
    v += translation;
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Expects the matrix already inverted and the translation already adapted. create prepares both.
VertexMapRevTransform::VertexMapRevTransform(const ObjectRef& src, const Vec3f& t, const Mat3f& inv)
    : VertexMapTransform(src, t, inv)
{
}

VertexMapRevTransform* VertexMapRevTransform::create(const ObjectRef& src, const Vec3f& t, const Mat3f& m)
{
    Mat3f inv;
    float det = m.inverse(inv);
    // A zero determinant fails the first test, NaN and infinity fail the second.
    if (!(det != 0.0f) || !std::isfinite(det))
        return nullptr;
    // A tiny determinant can pass the test above and still give entries that overflow, so each
    // entry is checked too.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(inv.m[r][c]))
                return nullptr;
    // (v - T) M^-1 = v M^-1 + (-T M^-1).
    Vec3f shift = -t;
    // transformRow works in place. If M scales by 2 and T is (4, 0, 0), the shift becomes (-2, 0,
    // 0): x = 1 was placed at 6, and 6 * 0.5 - 2 gives 1 again.
    inv.transformRow(shift);
    return new (std::nothrow) VertexMapRevTransform(src, shift, inv);
}

vmapf_norm_transform::vmapf_norm_transform(const ObjectRef& src, const Mat3f& m) : VmapFilter(src), matrix(m) {}

// Directions have no position, so there is no translation. The matrix may change the length, which
// is why the result is normalized again. The matrix is applied as given, so the caller must pass
// one suited to normals.
void vmapf_norm_transform::getValue(uint64_t i, int32_t s, double* out) const
{
    VmapFilter::getValue(i, s, out);
    if (dim < 3)
        return;
    Vec3f v{float(out[0]), float(out[1]), float(out[2])};
    matrix.transformRow(v);
    v = normalize(v);
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
