// The mesh model: polygon records and their geometry, Mesh and MeshExt,
// and dynamic polygons with their flush.
#include "geometry/mesh/mesh.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/strings.h"
#include "geometry/mesh/largearrays.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"

// ---------------------------------------------------------------------------
// PolygonRecord

bool PolygonRecord::reserve(int32_t n, MeshGonAllocator& pool)
{
    if (count >= n)
        return true;
    uint64_t* block = pool.alloc(size_t(n));
    if (!block)
        return false;
    std::memset(block, 0, size_t(n) * sizeof(uint64_t));
    indices = block;
    count = n;
    return true;
}

int32_t PolygonRecord::indexOf(uint64_t v) const
{
    for (int32_t k = 0; k < count; ++k)
        if (indices && indices[k] == v)
            return k;
    return -1;
}

Vec3f PolygonRecord::point(const MeshProcessor& points, int32_t corner, float time) const
{
    if (!indices || corner < 0 || corner >= count)
        return Vec3f{0, 0, 0};
    return points.getPoint(indices[corner], time);
}

Vec3f PolygonRecord::triangleNormal(const MeshProcessor& points, float time) const
{
    Vec3f p0 = point(points, 0, time), p1 = point(points, 1, time), p2 = point(points, 2, time);
    return normalize(cross(p1 - p0, p2 - p0));
}

static void frameAxes(PolygonFrame& f)
{
    float ax = std::fabs(f.normal.x), ay = std::fabs(f.normal.y), az = std::fabs(f.normal.z);
    int main = 0;
    float best = ax;
    if (ay > ax) {
        main = 1;
        best = ay;
    }
    if (az > best)
        main = 2;
    f.mainAxis = main;
    f.u = (main + 1) % 3;
    f.v = (main + 2) % 3;
}

void PolygonRecord::normalFrame(const MeshProcessor& points, float time, PolygonFrame& f) const
{
    f.triangle[0] = 0;
    f.triangle[1] = 1;
    f.triangle[2] = 2;
    if (count == 3) {
        f.normal = triangleNormal(points, time);
        frameAxes(f);
        return;
    }
    f.normal = Vec3f{1, 0, 0};
    f.triangle[1] = f.triangle[2] = 0;
    if (count < 3 || !indices) {
        frameAxes(f);
        return;
    }
    Vec3f p0 = point(points, 0, time);
    int32_t t1 = -1;
    float far2 = 0.0f;
    for (int32_t k = 1; k < count; ++k) {
        float d2 = lengthSquared(point(points, k, time) - p0);
        if (d2 > far2) {
            far2 = d2;
            t1 = k;
        }
    }
    if (t1 < 0) {
        frameAxes(f);
        return;
    }
    Vec3f d = normalize(point(points, t1, time) - p0);
    int32_t t2 = -1;
    float bound = 1.0f;
    for (int32_t k = 1; k < count; ++k) {
        Vec3f v = point(points, k, time) - p0;
        float l = length(v);
        if (l == 0.0f)
            continue;
        float c = std::fabs(dot(d, v)) / l;
        if (c < bound) {
            bound = c;
            t2 = k;
        }
    }
    if (t2 < 0) {
        frameAxes(f);
        return;
    }
    f.normal = normalize(cross(d, point(points, t2, time) - p0));
    f.triangle[1] = t1;
    f.triangle[2] = t2;
    frameAxes(f);
    const int u = f.u, v = f.v;
    double a = 0.0;
    for (int32_t k = 0; k < count; ++k) {
        Vec3f pi = point(points, k, time), pj = point(points, (k + 1) % count, time);
        a += double(pi[u]) * double(pj[v]) - double(pi[v]) * double(pj[u]);
    }
    Vec3f q[3] = {p0, point(points, t1, time), point(points, t2, time)};
    double b = 0.0;
    for (int k = 0; k < 3; ++k) {
        const Vec3f& pi = q[k];
        const Vec3f& pj = q[(k + 1) % 3];
        b += double(pi[u]) * double(pj[v]) - double(pi[v]) * double(pj[u]);
    }
    if ((a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0)) {
        f.normal = -f.normal;
        f.triangle[1] = t2;
        f.triangle[2] = t1;
    }
}

Vec3f PolygonRecord::normal(const MeshProcessor& points, float time) const
{
    if (count == 3)
        return triangleNormal(points, time);
    PolygonFrame f;
    normalFrame(points, time, f);
    return f.normal;
}

float PolygonRecord::perimeter(const MeshProcessor& points, float time) const
{
    float sum = 0.0f;
    for (int32_t k = 0; k < count; ++k)
        sum += length(point(points, (k + 1) % count, time) - point(points, k, time));
    return sum;
}

Vec3f PolygonRecord::centroid(MeshProcessor& points, float time) const
{
    int32_t c[3] = {0, 1, 2};
    if (count > 3) {
        // The processor triangulates by index: find this record among the
        // polygons, else fall back to the first three corners.
        const Mesh& m = points.mesh();
        if (m.polygons && this >= m.polygons && this < m.polygons + m.polygonCount &&
            points.triangulate(uint64_t(this - m.polygons)) > 0) {
            for (int k = 0; k < 3; ++k)
                c[k] = points.triangles()[k];
        }
    }
    Vec3f s = point(points, c[0], time) + point(points, c[1], time) + point(points, c[2], time);
    return s * (1.0f / 3.0f);
}

int32_t PolygonRecord::longestEdge(const MeshProcessor& points, float time) const
{
    Vec3f p0 = point(points, 0, time), p1 = point(points, 1, time), p2 = point(points, 2, time);
    float e02 = lengthSquared(p2 - p0), e01 = lengthSquared(p1 - p0), e12 = lengthSquared(p2 - p1);
    int32_t opposite = 1;
    float best = e02;
    if (e01 > best) {
        best = e01;
        opposite = 2;
    }
    if (e12 > best)
        opposite = 0;
    return opposite;
}

// ---------------------------------------------------------------------------
// Mesh

Mesh::Mesh(uint64_t n)
{
    resetPolygons(n);
}

Mesh::~Mesh()
{
    clear();
}

uint64_t Mesh::resetPolygons(uint64_t n)
{
    clear();
    if (n == 0 || n > SIZE_MAX / sizeof(PolygonRecord))
        return 0;
    polygons = static_cast<PolygonRecord*>(callocLarge(size_t(n), sizeof(PolygonRecord)));
    polygonCount = polygons ? n : 0;
    return polygonCount;
}

void Mesh::freePolygonArrays()
{
    std::free(polygons);
    std::free(backPolygons);
    polygons = backPolygons = nullptr;
    polygonCount = 0;
}

void Mesh::clear()
{
    freePolygonArrays();
    releaseAutoObject(tagsHolder);
    indexPool.clear();
}

void Mesh::statistics(MeshStatistics& out) const
{
    out = MeshStatistics{};
    for (uint64_t i = 0; i < polygonCount; ++i) {
        const PolygonRecord& p = polygons[i];
        if (p.flags & PolygonRecord::Removed)
            continue;
        uint64_t n = p.count > 0 ? uint64_t(p.count) : 0;
        out.allCorners += n;
        if (p.count < 3) {
            ++out.degenerate;
        }
        else {
            out.triangles += n - 2;
            out.polygonCorners += n;
        }
        if (p.count > out.largestCount)
            out.largestCount = p.count;
        if (p.tag > out.largestTag)
            out.largestTag = p.tag;
    }
}

Mesh::TagsHolder* Mesh::tags()
{
    if (!tagsHolder) {
        tagsHolder = new (std::nothrow) TagsHolder();
        if (tagsHolder)
            tagsHolder->retain();
    }
    return tagsHolder;
}

const Mesh::TagInfo& Mesh::tagAt(int32_t index) const
{
    TagInfo* t = tagsHolder ? tagsHolder->get(index) : nullptr;
    return t ? *t : TagInfo::defaultTag();
}

uint32_t Mesh::tagFlags() const
{
    uint32_t f = 0;
    if (!tagsHolder)
        return f;
    for (size_t i = 0; i < tagsHolder->length; ++i) {
        const TagInfo* t = tagsHolder->slots[i];
        f |= tagBuildFlags(t ? *t : TagInfo::defaultTag());
    }
    return f;
}

uint64_t* Mesh::cornerOffsets() const
{
    if (polygonCount == 0 || polygonCount > SIZE_MAX / sizeof(uint64_t))
        return nullptr;
    uint64_t* out = static_cast<uint64_t*>(std::malloc(size_t(polygonCount) * sizeof(uint64_t)));
    if (!out)
        return nullptr;
    uint64_t sum = 0;
    for (uint64_t i = 0; i < polygonCount; ++i) {
        out[i] = sum;
        if (polygons[i].count > 2)
            sum += uint64_t(polygons[i].count);
    }
    return out;
}

uint64_t Mesh::pointCountNeeded() const
{
    uint64_t need = 0;
    for (uint64_t i = 0; i < polygonCount; ++i) {
        const PolygonRecord& p = polygons[i];
        uint64_t m = 1;
        for (int32_t k = 0; k < p.count && p.indices; ++k)
            if (p.indices[k] + 1 > m)
                m = p.indices[k] + 1;
        if (m > need)
            need = m;
    }
    return need;
}

void Mesh::flipAllPolygons()
{
    for (uint64_t i = 0; i < polygonCount; ++i) {
        PolygonRecord& p = polygons[i];
        if (!p.indices)
            continue;
        for (int32_t a = 0, b = p.count - 1; a < b; ++a, --b) {
            uint64_t t = p.indices[a];
            p.indices[a] = p.indices[b];
            p.indices[b] = t;
        }
    }
}

void Mesh::takeOver(Mesh& other)
{
    if (&other == this)
        return;
    clear();
    // The tags holder is shared, not moved: both meshes keep using it.
    tagsHolder = other.tagsHolder;
    if (tagsHolder)
        tagsHolder->retain();
    polygons = other.polygons;
    backPolygons = other.backPolygons;
    polygonCount = other.polygonCount;
    other.polygons = other.backPolygons = nullptr;
    other.polygonCount = 0;
    // Pools cannot hand their blocks over: the indices are carved again from
    // this mesh's pool, then the other pool is emptied.
    PolygonRecord* arrays[2] = {polygons, backPolygons};
    for (PolygonRecord* arr : arrays) {
        for (uint64_t i = 0; arr && i < polygonCount; ++i) {
            PolygonRecord& p = arr[i];
            if (!p.indices || p.count <= 0)
                continue;
            uint64_t* block = indexPool.alloc(size_t(p.count));
            if (block)
                std::memcpy(block, p.indices, size_t(p.count) * sizeof(uint64_t));
            else
                p.count = 0;
            p.indices = block;
        }
    }
    other.indexPool.clear();
}

const PolygonRecord& Mesh::layerRecord(uint64_t i, int layer) const
{
    if (layer == 1 && backPolygons && backPolygons[i].count != 0)
        return backPolygons[i];
    return polygons[i];
}

// ---------------------------------------------------------------------------
// Dynamic polygons

MeshDynamicPool::MeshDynamicPool(Mesh* m, MeshExt* e) : nextIndex(m->polygonCount), mesh(m), meshExt(e) {}

MeshDynamicPolygon* MeshDynamicPool::add(uint64_t index, int32_t n, int layer)
{
    MeshDynamicPolygon* d = polygonPool.alloc(1);
    if (!d)
        return nullptr;
    std::memset(d, 0, sizeof *d);
    if (layer == 1)
        d->poly.flags |= PolygonRecord::BackLayer;
    d->target = index;
    int l = layer == 1 ? 1 : 0;
    if (index + 1 > highest[l])
        highest[l] = index + 1;
    if (n > 0 && !d->poly.reserve(n, mesh->indexPool))
        return nullptr;
    return d;
}

MeshDynamicPolygonExtras* MeshDynamicPool::addExtras(uint64_t index)
{
    MeshDynamicPolygonExtras* x = extrasPool.alloc(1);
    if (!x)
        return nullptr;
    std::memset(x, 0, sizeof *x);
    x->target = index;
    return x;
}

bool MeshDynamicPool::flush(int32_t columns)
{
    // The layer of a record is its BackLayer bit as the caller left it, so
    // the highest indices are taken again from the records themselves.
    uint64_t hi[2] = {0, 0};
    MultiAllocatorIterator it;
    if (polygonPool.first(it)) {
        for (void* p = it.current(); p; p = it.advance(1)) {
            const MeshDynamicPolygon* d = static_cast<const MeshDynamicPolygon*>(p);
            int l = (d->poly.flags & PolygonRecord::BackLayer) ? 1 : 0;
            if (d->target + 1 > hi[l])
                hi[l] = d->target + 1;
        }
    }
    highest[0] = hi[0];
    highest[1] = hi[1];
    const uint64_t oldCount = mesh->polygonCount;
    uint64_t newCount = oldCount;
    if (hi[0] > newCount)
        newCount = hi[0];
    if (hi[1] > newCount)
        newCount = hi[1];
    if (newCount > 0 && polygonPool.count() > 0) {
        if (newCount > SIZE_MAX / sizeof(PolygonRecord))
            return false;
        const bool grows = newCount > oldCount;
        const bool needFront = hi[0] > 0 || grows || !mesh->polygons;
        const bool needBack = hi[1] > 0 || (grows && mesh->backPolygons);
        PolygonRecord* front = nullptr;
        PolygonRecord* back = nullptr;
        if (needFront)
            front = static_cast<PolygonRecord*>(callocLarge(size_t(newCount), sizeof(PolygonRecord)));
        if (needBack)
            back = static_cast<PolygonRecord*>(callocLarge(size_t(newCount), sizeof(PolygonRecord)));
        if ((needFront && !front) || (needBack && !back)) {
            std::free(front);
            std::free(back);
            return false;
        }
        if (front) {
            if (mesh->polygons && oldCount)
                std::memcpy(front, mesh->polygons, size_t(oldCount) * sizeof(PolygonRecord));
        }
        if (back) {
            for (uint64_t i = 0; i < oldCount; ++i)
                back[i] = mesh->backPolygons && mesh->backPolygons[i].count != 0 ? mesh->backPolygons[i]
                                                                                   : mesh->polygons[i];
        }
        if (front) {
            std::free(mesh->polygons);
            mesh->polygons = front;
        }
        if (back) {
            std::free(mesh->backPolygons);
            mesh->backPolygons = back;
        }
        mesh->polygonCount = newCount;
        if (polygonPool.first(it)) {
            for (void* p = it.current(); p; p = it.advance(1)) {
                const MeshDynamicPolygon* d = static_cast<const MeshDynamicPolygon*>(p);
                PolygonRecord* arr = (d->poly.flags & PolygonRecord::BackLayer) ? mesh->backPolygons : mesh->polygons;
                if (arr && d->target < newCount)
                    arr[d->target] = d->poly;
            }
        }
    }
    polygonPool.clear();
    if (columns > 0 && meshExt) {
        if (columns > 4)
            columns = 4;
        VertexIdMap* m = meshExt->rebuildTagsMap(columns, meshExt->tagsMapObject());
        if (m) {
            ObjectRef ref;
            ref.assignCounted(m);
            meshExt->setTagsMap(ref);
            if (extrasPool.first(it)) {
                for (void* p = it.current(); p; p = it.advance(1)) {
                    const MeshDynamicPolygonExtras* x = static_cast<const MeshDynamicPolygonExtras*>(p);
                    m->setIds(x->target, x->row);
                }
            }
        }
    }
    extrasPool.clear();
    if (meshExt)
        meshExt->modDate.touch();
    return true;
}

// ---------------------------------------------------------------------------
// MeshExt

MeshExt::MeshExt() : Mesh(0) {}

MeshExt::~MeshExt()
{
    points.release();
    normals.release();
    delete vmaps;
    vmaps = nullptr;
    delete pending;
    pending = nullptr;
    tagsMap.release();
}

VertexMap* MeshExt::pointsMap() const
{
    return vertexMapOf(points);
}

VertexMap* MeshExt::normalsMap() const
{
    return vertexMapOf(normals);
}

VertexMap* MeshExt::tagsMapObject() const
{
    return vertexMapOf(tagsMap);
}

void MeshExt::setPointsObject(VertexMap* map)
{
    points.assignCounted(map);
    modDate.touch();
}

void MeshExt::setPoints(const ObjectRef& ref)
{
    modDate.touch();
    VertexMap* m = vertexMapOf(ref);
    if (!m || !m->hasData()) {
        points.release();
        return;
    }
    if (m->as3D())
        points.assign(ref);
    else
        points.release();
}

bool MeshExt::unshareCornerNormals()
{
    VertexMap* nm = normalsMap();
    if (!nm || !(nm->flags & VertexMap::SharedCorners))
        return true;
    uint64_t corners = 0;
    for (uint64_t i = 0; i < polygonCount; ++i) {
        const PolygonRecord& p = polygons[i];
        if (p.indices && p.hasSurface())
            corners += uint64_t(p.count);
    }
    VertexMap* made = nm->newEmpty();
    if (!made)
        return false;
    ObjectRef hold;
    hold.assignCounted(made);
    if (!made->resize(nm->dimension(), corners))
        return false;
    uint64_t c = 0;
    for (uint64_t i = 0; i < polygonCount; ++i) {
        const PolygonRecord& p = polygons[i];
        if (!p.indices || !p.hasSurface())
            continue;
        for (int32_t k = 0; k < p.count; ++k, ++c)
            if (p.indices[k] < nm->count)
                made->copyElement(c, *nm, p.indices[k]);
    }
    made->flags &= ~uint32_t(VertexMap::SharedCorners);
    setNormals(hold, true);
    return true;
}

void MeshExt::setNormals(const ObjectRef& ref, bool perCorner)
{
    modDate.touch();
    VertexMap* m = vertexMapOf(ref);
    if (!m) {
        normals.release();
        return;
    }
    m->setIndexMode(perCorner ? VertexMap::ModeCorner : VertexMap::ModePoint);
    VertexVecMap* v = m->as3D();
    if (v)
        normals.assignCounted(v);
    else
        normals.release();
}

void MeshExt::setTagsMap(const ObjectRef& ref)
{
    tagsMap.assign(ref);
    modDate.touch();
}

MeshDynamicPool* MeshExt::dynamicPool()
{
    if (!pending)
        pending = new (std::nothrow) MeshDynamicPool(this, this);
    return pending;
}

MeshDynamicPolygon* MeshExt::addDynamicPolygon(int32_t n)
{
    MeshDynamicPool* p = dynamicPool();
    if (!p)
        return nullptr;
    uint64_t index = p->nextIndex++;
    return p->add(index, n, 0);
}

void MeshExt::flushDynamicPolygons()
{
    if (!pending)
        return;
    pending->flush(0);
    delete pending;
    pending = nullptr;
}

Mesh::VmapTable* MeshExt::vertexMaps()
{
    if (!vmaps)
        vmaps = new (std::nothrow) VmapTable();
    return vmaps;
}

VertexMap* MeshExt::vertexMapByName(const char* name) const
{
    if (!vmaps)
        return nullptr;
    VmapTable::Entry* e = vmaps->find(name);
    return e ? vertexMapOf(e->map) : nullptr;
}

VertexIdMap* MeshExt::rebuildTagsMap(int32_t columns, const VertexMap* old)
{
    if (columns < 1)
        return nullptr;
    VertexIdMap* m = new (std::nothrow) VertexIdMap();
    if (!m)
        return nullptr;
    if (!m->resize(columns, polygonCount)) {
        delete m;
        return nullptr;
    }
    uint64_t offset = 0;
    uint64_t row[4];
    for (uint64_t i = 0; i < polygonCount; ++i) {
        const PolygonRecord& p = polygons[i];
        uint64_t tag = uint64_t(int64_t(p.tag));
        row[0] = row[1] = tag;
        row[2] = row[3] = offset;
        uint64_t* dst = m->row(i);
        for (int32_t k = 0; k < columns; ++k)
            dst[k] = k < 4 ? row[k] : 0;
        offset += p.count > 0 ? uint64_t(p.count) : 0;
    }
    if (old && old != m) {
        uint64_t rows = polygonCount < old->count ? polygonCount : old->count;
        int32_t w = columns < old->dim ? columns : old->dim;
        uint64_t buf[64];
        uint64_t* ids = old->dim <= 64 ? buf : static_cast<uint64_t*>(std::malloc(size_t(old->dim) * sizeof(uint64_t)));
        if (ids) {
            for (uint64_t j = 0; j < rows; ++j) {
                old->getIds(j, ids);
                uint64_t* dst = m->row(j);
                for (int32_t k = 0; k < w; ++k)
                    dst[k] = ids[k];
            }
            if (ids != buf)
                std::free(ids);
        }
    }
    return m;
}

bool MeshExt::expandVertexMap(const char* name)
{
    if (!vmaps)
        return false;
    VmapTable::Entry* e = vmaps->find(name);
    if (!e || !vertexMapOf(e->map))
        return false;
    MeshProcessor proc(*this, true);
    MeshTriteratorBase* it = proc.triterator();
    if (!it)
        return false;
    VertexIdMap* expanded = it->fillCornerIndices(*vertexMapOf(e->map), cornerRowOffset);
    if (!expanded)
        return false;
    // The expansion holds values, not indices: copy the source rows into a
    // map of the source's kind, one row per triangle corner.
    const VertexMap* src = vertexMapOf(e->map);
    VertexMap* values = src->newEmpty();
    if (!values || !values->resize(src->dim, expanded->count)) {
        delete values;
        delete expanded;
        return false;
    }
    values->flags = (src->flags & ~uint32_t(VertexMap::ModeMask)) | VertexMap::ModeTriangleCorner;
    for (uint64_t r = 0; r < expanded->count; ++r)
        values->copyElement(r, *src, expanded->row(r)[0]);
    delete expanded;
    ObjectRef ref;
    ref.assignCounted(values);
    vmaps->set(ref, name);
    return true;
}

void MeshExt::checkChanged(ChangeQuery& q) const
{
    q.compare(modDate.modDate());
    if (const VertexMap* m = pointsMap())
        q.compare(m->modDate());
    if (const VertexMap* m = normalsMap())
        q.compare(m->modDate());
}

void MeshExt::checkTagsChanged(ChangeQuery& q) const
{
    if (!tagsHolder)
        return;
    for (size_t i = 0; i < tagsHolder->length && q.verdict() > ChangeQuery::Unchanged; ++i) {
        TagInfo* t = tagsHolder->slots[i];
        if (t && t->material)
            t->material->check(q);
    }
}

void MeshExt::takeOver(MeshExt& other)
{
    if (&other == this)
        return;
    points.assign(other.points);
    normals.assign(other.normals);
    tagsMap.assign(other.tagsMap);
    delete vmaps;
    vmaps = other.vmaps;
    other.vmaps = nullptr;
    Mesh::takeOver(other);
    modDate.touch();
}
