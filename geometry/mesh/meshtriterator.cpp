// The triangulating iterators, the per-triangle-corner index maps they make,
// baking of vertex maps and the triangle-only copy of a mesh.
#include <cstdlib>
#include <cstring>
#include <new>

#include <utility>
#include <vector>

#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/tessbreak.h"

// Corners of a polygon as the iterators count them: 0 for a removed one.
static int32_t cornersOf(const PolygonRecord& p)
{
    return (p.flags & PolygonRecord::Removed) ? 0 : (p.count > 0 ? p.count : 0);
}

MeshTriteratorBase::MeshTriteratorBase(MeshProcessor& processor) : proc(processor) {}

MeshTriteratorBase::~MeshTriteratorBase() = default;

void MeshTriteratorBase::prepare()
{
    procFlip = proc.flip;
    // The two flips cancel: a flipped processor and a polygon with its own flip give polyFlip
    // false, while either one alone gives true.
    polyFlip = procFlip != bool(record().flags & PolygonRecord::GeometricFlip);
}

// Goes to the first polygon with at least three corners. Smaller or removed ones at the front are
// passed by skipPolygon(), which also calls prepare() for the polygon it stops at.
void MeshTriteratorBase::rewind()
{
    allCorners = cornerBase = polygon = trianglesBefore = 0;
    triangle = 0;
    polyCorners = 0;
    if (atEnd())
        return;
    polyCorners = cornersOf(record());
    if (polyCorners < 3)
        skipPolygon();
    else
        prepare();
}

void MeshTriteratorBase::skipPolygon()
{
    if (atEnd())
        return;
    // Added once, before the loop, since the polygons passed inside the loop have fewer than three
    // corners and so no triangles.
    if (polyCorners > 2)
        trianglesBefore += uint64_t(polyCorners - 2);
    // allCorners takes in every polygon passed, cornerBase just those with three corners or more.
    // After a quad and a two-corner polygon, allCorners is 6, cornerBase 4 and trianglesBefore 2.
    for (;;) {
        allCorners += uint64_t(polyCorners);
        if (polyCorners > 2)
            cornerBase += uint64_t(polyCorners);
        ++polygon;
        if (atEnd()) {
            polyCorners = 0;
            break;
        }
        polyCorners = cornersOf(record());
        if (polyCorners >= 3) {
            prepare();
            break;
        }
    }
    triangle = 0;
}

// A polygon of n corners has n - 2 triangles, numbered 0 to n - 3. For a quad the first call moves
// from triangle 0 to 1, and the next one leaves the polygon.
void MeshTriteratorBase::advance()
{
    if (triangle < polyCorners - 3) {
        ++triangle;
        return;
    }
    skipPolygon();
    triangle = 0;
}

// Gives the point index of corner d of the current triangle, read from the polygon record of the
// asked layer. A record without indices, or with too few corners for the position, yields point 0
// instead of a read outside its array.
uint64_t MeshTriteratorBase::cornerPoint(int32_t d, int layer)
{
    int32_t c[3];
    corners(c);
    const PolygonRecord& p = proc.mesh().layerRecord(polygon, layer);
    int32_t pos = c[d];
    if (!p.indices || pos < 0 || pos >= p.count)
        return 0;
    return p.indices[pos];
}

// Gives the corner's number in a map with one row per corner. Without a two-sided map of at least
// four columns the layer makes no difference: cornerBase 4 and corner 2 give 6.
uint64_t MeshTriteratorBase::cornerIndex(int32_t d, int layer)
{
    int32_t c[3];
    corners(c);
    const VertexMap* ts = proc.twoSidedMap();
    if (ts && ts->dim > 3) {
        uint64_t row[4] = {0, 0, 0, 0};
        ts->getIds(polygon, row);
        // Columns 2 and 3 of the two-sided map hold the number of the polygon's first corner, for
        // layer 0 and layer 1.
        return row[layer == 1 ? 3 : 2] + uint64_t(c[d]);
    }
    return cornerBase + uint64_t(c[d]);
}

// The processor is asked to triangulate the current polygon on arrival, and corners() reads that
// result. Another triangulate() call on the same processor during the walk would replace what
// corners() reads.
void MeshTriterator::prepare()
{
    MeshTriteratorBase::prepare();
    proc.triangulate(polygon);
}

void MeshTriterator::corners(int32_t out[3])
{
    const int32_t* t = proc.triangles();
    int32_t p[3] = {0, 1, 2};
    // Triangles keep the plain order 0, 1, 2 and need no lookup. For a quad, triangle 1 reads
    // entries 3 to 5.
    if (t && polyCorners > 3)
        for (int k = 0; k < 3; ++k)
            p[k] = t[3 * triangle + k];
    for (int k = 0; k < 3; ++k)
        out[k] = polyFlip ? p[2 - k] : p[k];
}

MeshCachedTriterator::MeshCachedTriterator(MeshProcessor& processor) : MeshTriteratorBase(processor) {}

MeshCachedTriterator::~MeshCachedTriterator()
{
    std::free(table);
}

// Stores the corner triples of the whole mesh, so later walks need no triangulation. False means
// that memory ran out or a break was asked for, and no table is left behind.
bool MeshCachedTriterator::fill()
{
    std::free(table);
    table = nullptr;
    tableTriangles = 0;
    const MeshStatistics& st = proc.statistics();
    // A mesh of plain triangles needs no table, because corners() falls back to 0, 1, 2. This is a
    // success although table stays null.
    if (st.largestCount <= 3 && st.degenerate == 0)
        return true;
    if (st.triangles == 0)
        return true;
    if (st.triangles > SIZE_MAX / (3 * sizeof(int32_t)))
        return false;
    table = static_cast<int32_t*>(std::malloc(size_t(st.triangles) * 3 * sizeof(int32_t)));
    if (!table)
        return false;
    tableTriangles = st.triangles;
    MeshTriterator it(proc);
    const bool savedFlip = proc.flip;
    // With the processor's flip off, polyFlip is just the polygon's own flag. The saved value has
    // to be put back on both ways out of the loop.
    proc.flip = false;
    uint64_t k = 0;
    for (it.rewind(); !it.atEnd() && k < tableTriangles; it.advance(), ++k) {
        // Triangulating a million polygons takes a second: a break stops it
        // (asked every 64 Ki triangles), and the table is not made.
        if (TessellationBreak::shouldStop(1)) {
            proc.flip = savedFlip;
            std::free(table);
            table = nullptr;
            tableTriangles = 0;
            return false;
        }
        int32_t c[3];
        it.corners(c);
        // Stored in polygon order: the flips are applied when read.
        const bool pf = it.polyFlip;
        // Undoes the flip that corners() applied: a flipped polygon whose triangle is 0, 1, 2
        // comes back as 2, 1, 0 and is stored as 0, 1, 2. A later change of the processor's flip
        // therefore leaves the table valid.
        for (int q = 0; q < 3; ++q)
            table[3 * k + q] = pf ? c[2 - q] : c[q];
    }
    proc.flip = savedFlip;
    return true;
}

void MeshCachedTriterator::corners(int32_t out[3])
{
    int32_t p[3] = {0, 1, 2};
    // The triangle's number in the whole mesh, which is also its row in the table since fill()
    // walked in the same order.
    uint64_t k = trianglesBefore + uint64_t(triangle);
    if (table && k < tableTriangles)
        for (int q = 0; q < 3; ++q)
            p[q] = table[3 * k + q];
    for (int q = 0; q < 3; ++q)
        out[q] = polyFlip ? p[2 - q] : p[q];
}

// Builds the table on the first call and keeps the iterator for the processor's later calls. A
// failed build is thrown away, so the next call tries again. The caller gets the same object each
// time, rewound, so a second call restarts a walk that is still going on.
MeshCachedTriterator* MeshProcessor::triterator()
{
    if (!cached) {
        cached = new (std::nothrow) MeshCachedTriterator(*this);
        if (cached && !cached->fill()) {
            delete cached;
            cached = nullptr;
        }
    }
    if (cached)
        cached->rewind();
    return cached;
}

MeshCachedTriterator* Mesh::triterator(MeshProcessor& processor)
{
    return &processor.mesh() == this ? processor.triterator() : nullptr;
}

// Avoids building the table: an existing cached iterator is reused, otherwise polygons are
// triangulated during the walk. The result belongs to the processor and is shared between calls in
// the same way.
MeshTriteratorBase* MeshProcessor::plainTriterator()
{
    if (cached) {
        cached->rewind();
        return cached;
    }
    if (!plain)
        plain = new (std::nothrow) MeshTriterator(*this);
    if (plain)
        plain->rewind();
    return plain;
}

// ---------------------------------------------------------------------------
// Per-triangle-corner index maps

template <class Put>
bool MeshTriteratorBase::forEachCorner(const VertexMap& source, uint64_t base, uint64_t rowsPerLayer, Put put)
{
    const MeshStatistics& st = proc.statistics();
    const uint32_t back = source.flags & (VertexMap::BackAppended | VertexMap::BackInterleaved);
    const uint64_t layers = back ? 2 : 1;
    const bool perCorner = source.indexMode() == VertexMap::ModeCorner;
    uint64_t k = 0;
    // The bound on k keeps the rows inside the output, which was sized from the same triangle
    // count.
    for (rewind(); !atEnd() && k < st.triangles; advance(), ++k) {
        for (int32_t d = 0; d < 3; ++d) {
            for (uint64_t layer = 0; layer < layers; ++layer) {
                // A map with one row per corner is addressed by corner number plus base, any other
                // by point index; base does not touch the latter.
                uint64_t idx = perCorner ? base + cornerIndex(d, int(layer)) : cornerPoint(d, int(layer));
                // Finds the back side's element. For index 5 in a source of 100, interleaved sides
                // are at 10 and 11, appended ones at 5 and 105.
                if (source.flags & VertexMap::BackInterleaved)
                    idx = 2 * idx + layer;
                else if (layer == 1)
                    idx += source.count;
                // The output puts the whole front layer first. With 12 rows per layer, corner 1 of
                // triangle 2 goes to row 7, and its back side to row 19.
                put(layer * rowsPerLayer + 3 * k + uint64_t(d), idx);
            }
        }
    }
    return true;
}

// Makes a map with one source index per triangle corner, and twice the rows when the source has
// back sides. The walk moves this iterator to its end, and the new map belongs to the caller.
VertexIdMap* MeshTriteratorBase::fillCornerIndices(const VertexMap& source, uint64_t base)
{
    const MeshStatistics& st = proc.statistics();
    const uint64_t layers = (source.flags & (VertexMap::BackAppended | VertexMap::BackInterleaved)) ? 2 : 1;
    const uint64_t rowsPerLayer = st.triangles * 3;
    VertexIdMap* out = new (std::nothrow) VertexIdMap();
    if (!out || !out->resize(1, rowsPerLayer * layers)) {
        delete out;
        return nullptr;
    }
    out->setIndexMode(VertexMap::ModeTriangleCorner);
    forEachCorner(source, base, rowsPerLayer, [&](uint64_t row, uint64_t idx) { out->row(row)[0] = idx; });
    return out;
}

// Copies the elements themselves into a map of the source's own kind, where the other overload
// stores indices.
VertexLwSpecialMap* MeshTriteratorBase::fillCornerIndices(const VertexLwSpecialMap& source, uint64_t base)
{
    const MeshStatistics& st = proc.statistics();
    const uint64_t layers = (source.flags & (VertexMap::BackAppended | VertexMap::BackInterleaved)) ? 2 : 1;
    const uint64_t rowsPerLayer = st.triangles * 3;
    VertexLwSpecialMap* out = static_cast<VertexLwSpecialMap*>(source.newEmpty());
    if (!out || !out->resize(3, rowsPerLayer * layers)) {
        delete out;
        return nullptr;
    }
    forEachCorner(source, base, rowsPerLayer,
                  [&](uint64_t row, uint64_t idx) { out->copyElement(row, source, idx); });
    return out;
}

bool MeshTriteratorBase::bindVertexMaps(MeshExt& from, MeshExt& to)
{
    if (!from.vmaps)
        return true;
    Mesh::VmapTable* dst = to.vertexMaps();
    return dst && bindVertexMaps(from, *dst);
}

bool MeshTriteratorBase::bindVertexMaps(MeshExt& from, Mesh::VmapTable& to)
{
    if (!from.vmaps)
        return true;
    Mesh::VmapTable* dst = &to;
    bool ok = true;
    // A map entered under several names (a host's layer name and its alias
    // for the active layer) is bound once: its names share the table.
    std::vector<std::pair<const VertexMap*, ObjectRef>> bound;
    for (size_t i = 0; i < from.vmaps->size(); ++i) {
        Mesh::VmapTable::Entry* e = from.vmaps->at(i);
        // Entries that are not vertex maps are passed over and do not count as a failure.
        const VertexMap* src = vertexMapOf(e->map);
        if (!src)
            continue;
        const ObjectRef* same = nullptr;
        for (const auto& b : bound)
            if (b.first == src)
                same = &b.second;
        if (same) {
            ok &= dst->set(*same, e->name);
            continue;
        }
        VertexIdMap* m = fillCornerIndices(*src, 0);
        if (!m) {
            // One map that cannot be made does not stop the rest; the result just turns false.
            ok = false;
            continue;
        }
        ObjectRef ref;
        ref.assignCounted(m);
        ok &= dst->set(ref, e->name);
        bound.emplace_back(src, ref);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Baking and the triangle-only copy

VertexMap* bakeVertexMap(int32_t samples, const VertexMap& source)
{
    // Fewer than one sample keeps the source's form as a clone, one gives a still map taken at
    // time 0.5, and more give a motion map.
    if (samples < 1)
        return source.clone();
    const uint64_t n = source.count;
    float buf[64];
    // The values are read into a buffer of 64 floats, so a wider source is refused before anything
    // is read.
    if (source.dim > 64)
        return nullptr;
    if (samples == 1) {
        VertexMap3Dim* m = new (std::nothrow) VertexMap3Dim();
        if (!m || !m->resize(3, n)) {
            delete m;
            return nullptr;
        }
        m->flags = source.flags;
        for (uint64_t i = 0; i < n; ++i) {
            // Cleared for each element, so a source with fewer than three components gives zeros
            // in place of the previous element's values.
            std::memset(buf, 0, sizeof buf);
            source.getFloats(0.5f, i, buf);
            m->setPoint(i, 0, buf);
        }
        return m;
    }
    VmapMb3Dim* m = new (std::nothrow) VmapMb3Dim(n);
    float* pts = static_cast<float*>(std::malloc(size_t(samples) * 3 * sizeof(float)));
    if (!m || !pts) {
        delete m;
        std::free(pts);
        return nullptr;
    }
    m->flags = source.flags;
    for (uint64_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < samples; ++j) {
            // From four samples on, the inner ones cover 0 to 1 and one lies outside at each end:
            // five samples give -0.5, 0, 0.5, 1 and 1.5. Two or three samples take 0.5, as the
            // formula would divide by zero at three.
            float t = samples > 3 ? float(j - 1) / float(samples - 3) : 0.5f;
            std::memset(buf, 0, sizeof buf);
            source.getFloats(t, i, buf);
            std::memcpy(pts + 3 * j, buf, 3 * sizeof(float));
        }
        m->setSamples(i, samples);
        for (int32_t j = 0; j < samples; ++j) {
            double v[3] = {pts[3 * j], pts[3 * j + 1], pts[3 * j + 2]};
            m->setValue(i, j, v);
        }
    }
    std::free(pts);
    return m;
}

// Replaces this mesh's polygons by the triangles of source. The source has to be another mesh,
// because the arrays freed here would otherwise be the ones the processor still reads.
bool Mesh::triangulatedCopy(MeshExt& source)
{
    MeshProcessor proc(source);
    const MeshStatistics st = proc.statistics();
    // Points and vertex maps are passed on just when this object is a MeshExt; a plain Mesh gets
    // polygons and tags.
    MeshExt* self = dynamic_cast<MeshExt*>(this);
    if (self)
        self->setPointsObject(proc.pointsMap());
    freePolygonArrays();
    indexPool.clear();
    // Without triangles the mesh is left with no polygons, and the call succeeds before vertex
    // maps and tags are reached.
    if (st.triangles == 0)
        return true;
    if (st.triangles > SIZE_MAX / sizeof(PolygonRecord))
        return false;
    // Zeroed memory, so a record that the loop has not reached when it fails holds no stray
    // pointers.
    polygons = static_cast<PolygonRecord*>(std::calloc(size_t(st.triangles), sizeof(PolygonRecord)));
    if (!polygons)
        return false;
    polygonCount = st.triangles;
    MeshTriteratorBase* it = proc.triterator();
    if (!it)
        return false;
    uint64_t k = 0;
    for (; !it->atEnd() && k < polygonCount; it->advance(), ++k) {
        PolygonRecord& p = polygons[k];
        const PolygonRecord& s = it->record();
        if (!p.reserve(3, indexPool))
            return false;
        for (int32_t d = 0; d < 3; ++d)
            p.indices[d] = it->cornerPoint(d);
        p.tag = s.tag;
        p.group = s.group;
        // cornerPoint() has already applied the polygon's flip to the corner order, so the flag is
        // cleared; kept, it would turn the triangle a second time.
        p.flags = s.flags & ~uint32_t(PolygonRecord::GeometricFlip | PolygonRecord::BackLayer);
    }
    bool ok = true;
    if (self)
        ok = it->bindVertexMaps(source, *self);
    // The tag copy keeps slot numbers, so the tag numbers taken over into the new polygons still
    // select the same tags.
    if (source.tagsHolder && tags())
        ok &= tagsHolder->copyFrom(*source.tagsHolder);
    return ok;
}
