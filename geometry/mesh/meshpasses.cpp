// The mesh processing passes: group numbering and facing alignment, flips by
// normals, front/back merging, rectangle pairs and point statistics.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/sort.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"

// The caller frees the array. An empty mesh still allocates one entry, so null means a failed
// allocation.
int32_t* MeshProcessor::saveGroups() const
{
    const Mesh& m = *meshRef;
    int32_t* g = static_cast<int32_t*>(std::malloc(size_t(m.polygonCount ? m.polygonCount : 1) * sizeof(int32_t)));
    if (!g)
        return nullptr;
    for (uint64_t i = 0; i < m.polygonCount; ++i)
        g[i] = m.polygons[i].group;
    return g;
}

// Needs the polygon count and order that saveGroups saw, as entries are matched by index alone.
void MeshProcessor::restoreGroups(const int32_t* g)
{
    if (!g)
        return;
    for (uint64_t i = 0; i < meshRef->polygonCount; ++i)
        meshRef->polygons[i].group = g[i];
}

// Direction in which polygon p runs over the edge (a, b): +1 from a to b,
// -1 from b to a, 0 when it has no such edge.
static int edgeDirection(const PolygonRecord& p, uint64_t a, uint64_t b)
{
    // The modulo closes the loop: in (5, 7, 9) the edge from 9 to 5 is found at k = 2. The first
    // match decides.
    for (int32_t k = 0; k < p.count; ++k) {
        uint64_t x = p.indices[k], y = p.indices[(k + 1) % p.count];
        if (x == a && y == b)
            return 1;
        if (x == b && y == a)
            return -1;
    }
    return 0;
}

// Spreads the number from the start polygon to unnumbered neighbours, over shared edges with bit 0
// and over shared points without it. The matching lookup table must exist already; assignGroups
// builds it. A nonzero group doubles as the visited mark.
void MeshProcessor::markGroup(uint64_t start, int32_t number, uint32_t flags)
{
    // An explicit stack instead of recursion: any depth of chained polygons
    // numbers into one group.
    Mesh& m = *meshRef;
    PtrArray<void> stack;
    m.polygons[start].group = number;
    // Polygon indices travel as pointer values. Index 0 is stored as a null pointer, so the loop
    // tests the count, not the item.
    stack.append(reinterpret_cast<void*>(uintptr_t(start)));
    const bool byEdge = flags & 1u;
    // Orientation compares directions along a shared edge, so bit 1 has no effect when the spread
    // goes over points.
    const bool orient = (flags & 2u) && byEdge;
    while (stack.count) {
        uint64_t i = uint64_t(reinterpret_cast<uintptr_t>(stack.items[stack.count - 1]));
        stack.removeAt(stack.count - 1);
        PolygonRecord& p = m.polygons[i];
        if (!p.indices)
            continue;
        // A flipped polygon effectively runs its stored edges backwards; sp carries that sign into
        // the comparison below.
        const int sp = (p.flags & PolygonRecord::GeometricFlip) ? -1 : 1;
        for (int32_t k = 0; k < p.count; ++k) {
            uint64_t a = p.indices[k], b = p.indices[(k + 1) % p.count];
            size_t n = 0;
            const uint64_t* list = byEdge ? polygonsOfEdge(a, b, n) : polygonsOfPoint(a, n);
            for (size_t q = 0; q < n; ++q) {
                uint64_t j = list[q];
                PolygonRecord& o = m.polygons[j];
                if (j == i || o.group != 0 || (o.flags & PolygonRecord::Removed) || o.count < 1)
                    continue;
                if (orient) {
                    // The neighbour must run over the shared edge the other way.
                    int dj = edgeDirection(o, a, b);
                    if (dj != 0) {
                        // If p is unflipped and stores a to b, a neighbour that also stores a to b
                        // gives 1 * 1 and is flipped, while one storing b to a gives -1 and is
                        // cleared. A flipped p reverses both decisions.
                        if (dj * sp == 1)
                            o.flags |= PolygonRecord::GeometricFlip;
                        else
                            o.flags &= ~uint32_t(PolygonRecord::GeometricFlip);
                    }
                }
                // Numbered when pushed, not when popped, so a polygon reached over several edges
                // is stacked once and takes its facing from the first one to reach it.
                o.group = number;
                if (!stack.append(reinterpret_cast<void*>(uintptr_t(j))))
                    return;
            }
        }
    }
}

// Gives each unnumbered connected set of polygons its own group number. Bit 0 connects by edges,
// bit 1 aligns the facing along the way and bit 2 discards the existing numbers first. The tester,
// when given, decides the facing of each group's first polygon.
bool MeshProcessor::assignGroups(uint32_t flags, MeshRayTester* tester, float time)
{
    Mesh& m = *meshRef;
    if ((flags & 1u) ? !buildEdgeTable() : !buildPointPolygons())
        return false;
    int32_t number = 1;
    if (flags & 4u) {
        for (uint64_t i = 0; i < m.polygonCount; ++i)
            m.polygons[i].group = 0;
    }
    else {
        // Existing groups stay and new numbers start above the highest: groups 0, 3, 0 continue
        // with 4.
        for (uint64_t i = 0; i < m.polygonCount; ++i)
            if (m.polygons[i].group >= number)
                number = m.polygons[i].group + 1;
    }
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        PolygonRecord& p = m.polygons[i];
        if (p.group != 0 || p.count < 1 || (p.flags & PolygonRecord::Removed))
            continue;
        // Must come before markGroup, which takes this polygon's flag as the reference for its
        // neighbours. An even count of surfaces, such as 0 or 2, leaves the polygon unflipped; an
        // odd one flips it.
        if (tester && p.count >= 3) {
            Vec3f c = p.centroid(*this, time);
            Vec3f n = p.normal(*this, time);
            int32_t hits = tester->countSurfaces(c, n, time);
            if (hits % 2 == 0)
                p.flags &= ~uint32_t(PolygonRecord::GeometricFlip);
            else
                p.flags |= PolygonRecord::GeometricFlip;
        }
        markGroup(i, number, flags);
        ++number;
    }
    return true;
}

// Makes connected polygons face consistently by running assignGroups with edges and orientation.
// Group numbers and corner indices are only borrowed and put back, so the GeometricFlip flags are
// what remains changed.
bool MeshProcessor::alignFacing(MeshExt& m, MeshRayTester* tester, float tolerance, bool)
{
    if (&m != meshRef)
        return false;
    uint64_t* weld = nullptr;
    uint64_t** saved = nullptr;
    VertexMap* pts = pointsMap();
    // A negative tolerance skips welding. A null result runs the pass on the stored indices.
    if (tolerance >= 0.0f && pts)
        weld = pts->weldIndex(double(tolerance));
    // Polygons that meet at coincident but separate points share no edge by index. Mapping such
    // points to one index makes them neighbours for the spread.
    if (weld) {
        // Welded indices for the pass; the originals are put back at the end.
        saved = static_cast<uint64_t**>(std::calloc(size_t(m.polygonCount ? m.polygonCount : 1), sizeof(uint64_t*)));
        for (uint64_t i = 0; saved && i < m.polygonCount; ++i) {
            PolygonRecord& p = m.polygons[i];
            if (!p.indices || p.count <= 0)
                continue;
            saved[i] = static_cast<uint64_t*>(std::malloc(size_t(p.count) * sizeof(uint64_t)));
            // Without a saved copy the polygon keeps its own indices, since there would be nothing
            // to restore them from.
            if (!saved[i])
                continue;
            std::memcpy(saved[i], p.indices, size_t(p.count) * sizeof(uint64_t));
            for (int32_t k = 0; k < p.count; ++k)
                if (p.indices[k] < pts->count)
                    p.indices[k] = weld[p.indices[k]];
        }
        // Tables built from the stored indices don't match the welded ones, so assignGroups has to
        // build its edge table anew.
        dropEdgeTable();
        dropPointPolygons();
    }
    int32_t* groups = saveGroups();
    bool ok = groups != nullptr;
    if (ok) {
        // Flags 3 lack the renumbering bit, so a polygon that kept its group would be passed over.
        for (uint64_t i = 0; i < m.polygonCount; ++i)
            m.polygons[i].group = 0;
        ok = assignGroups(3, tester, 0.5f);
        restoreGroups(groups);
        std::free(groups);
    }
    if (saved) {
        for (uint64_t i = 0; i < m.polygonCount; ++i)
            if (saved[i]) {
                std::memcpy(m.polygons[i].indices, saved[i], size_t(m.polygons[i].count) * sizeof(uint64_t));
                std::free(saved[i]);
            }
        std::free(saved);
        // The edge table now describes welded indices and is stale once the originals are back.
        dropEdgeTable();
        dropPointPolygons();
    }
    std::free(weld);
    return ok;
}

// The polygon's normal as it faces: reversed by GeometricFlip.
static Vec3f facingNormal(const PolygonRecord& p, const MeshProcessor& proc, float time)
{
    Vec3f n = p.normal(proc, time);
    return (p.flags & PolygonRecord::GeometricFlip) ? -n : n;
}

// Flips polygons whose facing normal points against a reference normal. A given map is read once
// per polygon, by polygon index; otherwise the mesh's own normals are summed over the corners.
// Repeating the pass with the same normals has nothing left to flip.
bool MeshProcessor::flipByNormals(VertexMap* given)
{
    VertexMap* nm = given ? given : normalsMap();
    if (!pointsMap() || !nm)
        return false;
    Mesh& m = *meshRef;
    // Start of the current polygon's entries in a corner map. Polygons without a surface take
    // none, so a quad and then a triangle start at 0 and 4, and the next at 7.
    uint64_t corner = 0;
    float buf[64];
    // Refused before any read, because getFloats writes into the fixed buffer.
    if (nm->dim > 64)
        return false;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface() || !p.indices)
            continue;
        Vec3f ref{0, 0, 0};
        if (given) {
            // Clearing keeps the missing components at zero when the map has fewer than three.
            std::memset(buf, 0, sizeof buf);
            given->getFloats(0.5f, i, buf);
            ref = Vec3f{buf[0], buf[1], buf[2]};
        }
        else {
            const bool perCorner = nm->indexMode() == VertexMap::ModeCorner;
            for (int32_t k = 0; k < p.count; ++k) {
                std::memset(buf, 0, sizeof buf);
                nm->getFloats(0.5f, perCorner ? corner + uint64_t(k) : p.indices[k], buf);
                ref += Vec3f{buf[0], buf[1], buf[2]};
            }
        }
        corner += uint64_t(p.count);
        // A product of zero, as from normals that cancel out, leaves the polygon as it is.
        if (dot(facingNormal(p, *this, 0.5f), ref) < 0.0f)
            p.flags ^= PolygonRecord::GeometricFlip;
    }
    return true;
}

bool MeshProcessor::flipShadingNormals()
{
    VertexMap* nm = normalsMap();
    if (!nm)
        return false;
    Mesh& m = *meshRef;
    const bool perCorner = nm->indexMode() == VertexMap::ModeCorner;
    uint64_t corner = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface() || !p.indices)
            continue;
        if (p.flags & PolygonRecord::GeometricFlip)
            for (int32_t k = 0; k < p.count; ++k)
                nm->scaleElement(perCorner ? corner + uint64_t(k) : p.indices[k], -1.0);
        // Advances for unflipped polygons too, as their corners also take entries in a corner map.
        corner += uint64_t(p.count);
    }
    nm->touch();
    return true;
}

// ---------------------------------------------------------------------------
// Front/back pairs

namespace {
// A polygon's canonical reading: start at its smallest mapped index and walk towards the smaller
// of the two neighbours. Both (7, 3, 5) and its reverse (5, 3, 7) read 3, 5, 7, the first with
// direction 1, the second with -1, so front and back compare equal except for the direction.
struct PolyKey {
    uint64_t polygon;
    int32_t startCorner;
    int32_t direction;
};

// Sorts keys so that polygons over the same corners become neighbours. It only borrows its
// pointers, so keys, mesh and remap must outlive the sort and the run search after it.
struct PolyKeyOrder : IndexComparator {
    const PolyKey* keys;
    const Mesh* mesh;
    const uint64_t* remap;
    uint64_t remapCount;

    // Without a weld table, or for an index past its end, the index stands for itself.
    uint64_t mapped(uint64_t v) const { return remap && v < remapCount ? remap[v] : v; }
    uint64_t at(const PolyKey& k, int32_t s) const
    {
        const PolygonRecord& p = mesh->polygons[k.polygon];
        // The remainder can be negative when walking backwards: start 1, direction -1, s = 2 and 4
        // corners give -1, which becomes 3.
        int64_t pos = (int64_t(k.startCorner) + int64_t(k.direction) * s) % p.count;
        if (pos < 0)
            pos += p.count;
        return mapped(p.indices[pos]);
    }
    // Order by corner count, then the canonical sequence, then direction.
    int compare(uint64_t x, uint64_t y, bool withDirection) const
    {
        const PolyKey &a = keys[x], &b = keys[y];
        const int32_t na = mesh->polygons[a.polygon].count, nb = mesh->polygons[b.polygon].count;
        if (na != nb)
            return na < nb ? -1 : 1;
        for (int32_t s = 0; s < na; ++s) {
            uint64_t u = at(a, s), v = at(b, s);
            if (u != v)
                return u < v ? -1 : 1;
        }
        if (withDirection && a.direction != b.direction)
            return a.direction < b.direction ? -1 : 1;
        return 0;
    }
    bool less(uint64_t x, uint64_t y) const override
    {
        // The polygon index breaks the last tie, so the order doesn't depend on whether the sort
        // is stable.
        int c = compare(x, y, true);
        return c < 0 || (c == 0 && keys[x].polygon < keys[y].polygon);
    }
};
}  // namespace

// Reduces polygons over the same corners to one and records an opposite-facing partner as its back
// side. The arrays are rebuilt only when at least one such opposite pair exists. The two ignore
// flags leave out the back side's tags and its polygon records.
bool MeshProcessor::mergeFrontBackPairs(MeshExt& m, bool ignoreBackSide, bool ignoreBackSideUv, float tolerance)
{
    if (&m != meshRef)
        return false;
    VertexMap* pts = pointsMap();
    uint64_t* remap = pts && tolerance >= 0.0f ? pts->weldIndex(double(tolerance)) : nullptr;
    const uint64_t n = m.polygonCount;
    PolyKey* keys = static_cast<PolyKey*>(std::malloc(size_t(n ? n : 1) * sizeof(PolyKey)));
    uint64_t* order = static_cast<uint64_t*>(std::malloc(size_t(n ? n : 1) * sizeof(uint64_t)));
    if (!keys || !order) {
        std::free(keys);
        std::free(order);
        std::free(remap);
        return false;
    }
    PolyKeyOrder cmp;
    cmp.keys = keys;
    cmp.mesh = &m;
    cmp.remap = remap;
    cmp.remapCount = pts ? pts->count : 0;
    uint64_t nk = 0;
    for (uint64_t i = 0; i < n; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface() || !p.indices)
            continue;
        int32_t best = 0;
        for (int32_t k = 1; k < p.count; ++k)
            if (cmp.mapped(p.indices[k]) < cmp.mapped(p.indices[best]))
                best = k;
        // Adding count - 1 steps back one corner without going negative. Equal neighbours, as with
        // two corners, count as direction 1.
        uint64_t next = cmp.mapped(p.indices[(best + 1) % p.count]);
        uint64_t prev = cmp.mapped(p.indices[(best + p.count - 1) % p.count]);
        keys[nk] = PolyKey{i, best, next <= prev ? 1 : -1};
        // order holds positions in keys, not polygon indices; the two differ once a polygon has
        // been skipped.
        order[nk] = nk;
        ++nk;
    }
    sortIndices(order, size_t(nk), cmp);

    // Keep the first polygon of every run; note its back partner.
    int64_t* partner = static_cast<int64_t*>(std::malloc(size_t(n ? n : 1) * sizeof(int64_t)));
    bool* drop = static_cast<bool*>(std::calloc(size_t(n ? n : 1), sizeof(bool)));
    if (!partner || !drop) {
        std::free(partner);
        std::free(drop);
        std::free(keys);
        std::free(order);
        std::free(remap);
        return false;
    }
    for (uint64_t i = 0; i < n; ++i)
        partner[i] = -1;
    bool anyPair = false;
    for (uint64_t a = 0; a < nk;) {
        uint64_t b = a + 1;
        while (b < nk && cmp.compare(order[a], order[b], false) == 0)
            ++b;
        // The earliest polygon of the run is kept and stands for the front.
        uint64_t keep = a;
        // The sort puts direction -1 ahead of 1, so the earliest polygon needn't lead its run.
        // With polygon 2 at direction 1 and polygon 6 at -1, 6 comes first but 2 is kept.
        for (uint64_t q = a + 1; q < b; ++q)
            if (keys[order[q]].polygon < keys[order[keep]].polygon)
                keep = q;
        const PolyKey& first = keys[order[keep]];
        for (uint64_t q = a; q < b; ++q) {
            if (q == keep)
                continue;
            const PolyKey& other = keys[order[q]];
            drop[other.polygon] = true;
            // The first opposite polygon in the run becomes the partner; others are dropped
            // without being recorded.
            if (other.direction != first.direction && partner[first.polygon] < 0) {
                partner[first.polygon] = int64_t(other.polygon);
                anyPair = true;
            }
        }
        a = b;
    }
    bool ok = true;
    if (anyPair) {
        const int32_t columns = ignoreBackSideUv ? 2 : 4;
        VertexIdMap* oldTags = ignoreBackSide ? nullptr : m.rebuildTagsMap(4, m.tagsMapObject());
        uint64_t kept = 0;
        for (uint64_t i = 0; i < n; ++i)
            if (!drop[i])
                ++kept;
        PolygonRecord* front = static_cast<PolygonRecord*>(std::calloc(size_t(kept ? kept : 1), sizeof(PolygonRecord)));
        PolygonRecord* back = ignoreBackSideUv ? nullptr
                                               : static_cast<PolygonRecord*>(std::calloc(size_t(kept ? kept : 1), sizeof(PolygonRecord)));
        VertexIdMap* tagsOut = ignoreBackSide ? nullptr : new (std::nothrow) VertexIdMap();
        // All allocations are checked before the polygon arrays are replaced, so a failure here
        // frees the new pieces and keeps the old arrays.
        if (!front || (!ignoreBackSideUv && !back) || (!ignoreBackSide && (!oldTags || !tagsOut || !tagsOut->resize(columns, kept)))) {
            std::free(front);
            std::free(back);
            delete oldTags;
            delete tagsOut;
            ok = false;
        }
        else {
            uint64_t k = 0;
            for (uint64_t i = 0; i < n; ++i) {
                if (drop[i])
                    continue;
                front[k] = m.polygons[i];
                // A polygon without a partner gets its own record as back side, so both arrays
                // keep the same length and numbering.
                if (back)
                    back[k] = m.polygons[i];
                uint64_t row[4] = {0, 0, 0, 0};
                if (oldTags)
                    oldTags->getIds(i, row);
                if (partner[i] >= 0) {
                    const uint64_t j = uint64_t(partner[i]);
                    front[k].flags |= PolygonRecord::DoubleSided;
                    if (back) {
                        back[k] = m.polygons[j];
                        back[k].flags |= PolygonRecord::DoubleSided;
                    }
                    if (oldTags) {
                        uint64_t other[4] = {0, 0, 0, 0};
                        oldTags->getIds(j, other);
                        // The partner's columns 0 and 2 become columns 1 and 3 of the kept row,
                        // whose own 0 and 2 stay.
                        row[1] = other[0];
                        row[3] = other[2];
                    }
                }
                if (tagsOut)
                    tagsOut->setIds(k, row);
                ++k;
            }
            // free releases the record arrays only, not the index storage they point to, which the
            // new records go on using.
            std::free(m.polygons);
            std::free(m.backPolygons);
            m.polygons = front;
            m.backPolygons = back;
            m.polygonCount = kept;
            delete oldTags;
            if (tagsOut) {
                ObjectRef ref;
                ref.assignCounted(tagsOut);
                m.setTagsMap(ref);
                twoSided.assign(ref);
            }
            m.modDate.touch();
            // Polygons were renumbered, so statistics and lookup tables from before no longer
            // apply.
            statsValid = false;
            delete cached;
            cached = nullptr;
            dropEdgeTable();
            dropPointPolygons();
        }
    }
    std::free(partner);
    std::free(drop);
    std::free(keys);
    std::free(order);
    std::free(remap);
    return ok;
}

// ---------------------------------------------------------------------------
// Rectangle pairs

static bool nearlyEqual(double a, double b)
{
    // The difference is relative to the sum of sizes: 1000 and 1000.01 give about 5e-6 and pass,
    // 1000 and 1000.1 about 5e-5 and fail. Two zeros are equal without dividing.
    double s = std::fabs(a) + std::fabs(b);
    return s == 0.0 || std::fabs(a - b) / s < 1e-5;
}

// Whether triangles p and q, sharing an edge, make a rectangle at the time.
static bool rectanglePair(const Mesh& m, const MeshProcessor& proc, uint64_t pi, uint64_t qi, float time)
{
    const PolygonRecord& p = m.polygons[pi];
    const PolygonRecord& q = m.polygons[qi];
    // The longest edge lies opposite the corner of that number: for 2 its ends are corners 0 and
    // 1. It must be the same edge in both triangles, as it becomes the diagonal.
    const int32_t op = p.longestEdge(proc, time), oq = q.longestEdge(proc, time);
    const uint64_t pa = p.indices[(op + 1) % 3], pb = p.indices[(op + 2) % 3];
    const uint64_t qa = q.indices[(oq + 1) % 3], qb = q.indices[(oq + 2) % 3];
    if (!((pa == qa && pb == qb) || (pa == qb && pb == qa)))
        return false;
    const Vec3f A = proc.getPoint(pa, time), B = proc.getPoint(pb, time);
    const Vec3f C = proc.getPoint(p.indices[op], time), D = proc.getPoint(q.indices[oq], time);
    // A rectangle's diagonals are equally long; the shared edge is one, the line between the two
    // remaining corners the other.
    const double shared = length(B - A), diagonal = length(D - C);
    if (!nearlyEqual(shared, diagonal))
        return false;
    const Vec3f P0 = proc.getPoint(p.indices[0], time), P1 = proc.getPoint(p.indices[1], time),
                P2 = proc.getPoint(p.indices[2], time);
    const Vec3f Q0 = proc.getPoint(q.indices[0], time), Q1 = proc.getPoint(q.indices[1], time),
                Q2 = proc.getPoint(q.indices[2], time);
    // These are twice the triangle areas, which doesn't matter to a relative comparison.
    const double areaP = length(cross(P1 - P0, P2 - P0)), areaQ = length(cross(Q1 - Q0, Q2 - Q0));
    if (!nearlyEqual(areaP, areaQ))
        return false;
    // Rejects triangles that face opposite ways, which the length and area tests can't tell apart.
    return dot(p.triangleNormal(proc, time), q.triangleNormal(proc, time)) > 0.0f;
}

// Fills pairs, which needs room for polygonCount entries, with each triangle's partner or -1.
// Links are mutual and a triangle joins at most one pair, the first match at time 0.5. With
// samples above 0 a pair must also hold at the sampled times.
bool MeshProcessor::findRectanglePairs(int64_t* pairs, int32_t samples)
{
    Mesh& m = *meshRef;
    for (uint64_t i = 0; i < m.polygonCount; ++i)
        pairs[i] = -1;
    if (!pointsMap() || !buildEdgeTable())
        return false;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (p.count != 3 || (p.flags & PolygonRecord::Removed) || pairs[i] >= 0 || !p.indices)
            continue;
        for (int32_t k = 0; k < 3 && pairs[i] < 0; ++k) {
            size_t n = 0;
            const uint64_t* list = polygonsOfEdge(p.indices[k], p.indices[(k + 1) % 3], n);
            for (size_t q = 0; q < n; ++q) {
                uint64_t j = list[q];
                const PolygonRecord& o = m.polygons[j];
                if (j == i || o.count != 3 || (o.flags & PolygonRecord::Removed) || pairs[j] >= 0)
                    continue;
                if (rectanglePair(m, *this, i, j, 0.5f)) {
                    pairs[i] = int64_t(j);
                    pairs[j] = int64_t(i);
                    break;
                }
            }
        }
    }
    if (samples > 0) {
        for (uint64_t i = 0; i < m.polygonCount; ++i) {
            // Visits each pair once, from its lower index.
            if (pairs[i] < 0 || uint64_t(pairs[i]) < i)
                continue;
            const uint64_t j = uint64_t(pairs[i]);
            for (int32_t s = 0; s < samples; ++s) {
                // Five samples give -0.5, 0, 0.5, 1 and 1.5, one step beyond each end of 0 to 1.
                // Three or fewer all test 0.5.
                float t = samples > 3 ? float(s - 1) / float(samples - 3) : 0.5f;
                if (!rectanglePair(m, *this, i, j, t)) {
                    // One failing time dissolves the pair, and its triangles aren't matched again
                    // with others.
                    pairs[i] = pairs[j] = -1;
                    break;
                }
            }
        }
    }
    return true;
}

// Tests first that the four corners form a parallelogram, then that the angle at corner 0 is
// right.
bool isRectangle(const PolygonRecord& p, const MeshProcessor& proc, float time, float tolerance)
{
    if (p.count != 4 || !p.indices)
        return false;
    const Vec3f P0 = proc.getPoint(p.indices[0], time), P1 = proc.getPoint(p.indices[1], time),
                P2 = proc.getPoint(p.indices[2], time), P3 = proc.getPoint(p.indices[3], time);
    // Zero for an exact parallelogram, where P1 + P3 equals P0 + P2.
    const Vec3f D = (P1 + P3 - P0) - P2;
    const float l2 = length(P2);
    // The deviation is taken relative to the length of P2: tolerance 0.01 allows a ratio of 0.001.
    // With P2 at the origin it must be exactly zero.
    if (l2 > 0.0f ? length(D) / l2 > tolerance / 10.0f : length(D) > 0.0f)
        return false;
    const Vec3f e1 = P1 - P0, e3 = P3 - P0;
    // Edges of zero length have no direction, so they are refused before normalize.
    if (length(e1) == 0.0f || length(e3) == 0.0f)
        return false;
    // The product is the cosine of the angle, so 0.01 allows about 0.57 degrees off square.
    return std::fabs(dot(normalize(e1), normalize(e3))) <= tolerance;
}

// Turns the lower-numbered triangle of each rectangle pair into a quad and marks the other
// Removed. The count and the numbering of the polygons stay the same. When no pairs can be
// searched for, the mesh is left alone and the result is still true.
bool Mesh::trianglesToQuads()
{
    // The processor commits pending polygons first, so the count is read after.
    MeshProcessor proc(*this);
    if (polygonCount == 0)
        return true;
    int64_t* pairs = static_cast<int64_t*>(std::malloc(size_t(polygonCount) * sizeof(int64_t)));
    if (!pairs)
        return false;
    if (!proc.findRectanglePairs(pairs, 0)) {
        std::free(pairs);
        return true;
    }
    for (uint64_t j = 0; j < polygonCount; ++j) {
        PolygonRecord& t = polygons[j];
        // Also skips -1 and the higher half of a pair, so each pair is merged once.
        if (t.count != 3 || (t.flags & PolygonRecord::Removed) || pairs[j] <= int64_t(j))
            continue;
        PolygonRecord& q = polygons[pairs[j]];
        // All corners are read before reserve and the writes below change t. Triangles (0, 1, 2)
        // and (2, 1, 3) sharing edge 1-2 give A = 0, B = 1, C = 2, D = 3 and the quad 0, 1, 3, 2.
        const int32_t b = t.longestEdge(proc, 0.5f);
        const uint64_t A = t.indices[b], B = t.indices[(b + 1) % 3], C = t.indices[(b + 2) % 3];
        const uint64_t D = q.indices[q.longestEdge(proc, 0.5f)];
        // On failure the pair simply stays two triangles, as q isn't marked yet.
        if (!t.reserve(4, indexPool))
            continue;
        t.indices[0] = A;
        t.indices[1] = B;
        t.indices[2] = D;
        t.indices[3] = C;
        q.flags |= PolygonRecord::Removed;
    }
    std::free(pairs);
    if (MeshExt* e = dynamic_cast<MeshExt*>(this))
        e->modDate.touch();
    return true;
}

// ---------------------------------------------------------------------------
// Point statistics

namespace {
int comparePointInfos(const void* x, const void* y)
{
    // The arguments are the sorted pointers themselves, not addresses of array slots as with
    // qsort. Larger values come first; the address settles ties, which is point order because the
    // infos share one array.
    const MeshProcessor::PointInfo* a = static_cast<const MeshProcessor::PointInfo*>(x);
    const MeshProcessor::PointInfo* b = static_cast<const MeshProcessor::PointInfo*>(y);
    if (a->largestGroup != b->largestGroup)
        return a->largestGroup > b->largestGroup ? -1 : 1;
    if (a->cornerSum != b->cornerSum)
        return a->cornerSum > b->cornerSum ? -1 : 1;
    if (a->polygons != b->polygons)
        return a->polygons > b->polygons ? -1 : 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

// Gathers for each point the polygons around it, their corner total, the largest of them and an
// averaged normal, then sorts pointers to these records. sortedInfos points into infos, so the two
// are replaced together on each call.
bool MeshProcessor::buildPointInfos()
{
    Mesh& m = *meshRef;
    bool numbered = false;
    for (uint64_t i = 0; i < m.polygonCount && !numbered; ++i)
        numbered = m.polygons[i].group != 0;
    // Only when no polygon has a group are they numbered here, connected by shared points;
    // existing numbers are used as they are.
    if (!numbered && !assignGroups(0, nullptr, 0.5f))
        return false;
    const uint64_t np = uint64_t(pointCount());
    std::free(infos);
    std::free(sortedInfos);
    infos = static_cast<PointInfo*>(std::calloc(size_t(np ? np : 1), sizeof(PointInfo)));
    sortedInfos = static_cast<PointInfo**>(std::malloc(size_t(np ? np : 1) * sizeof(PointInfo*)));
    if (!infos || !sortedInfos)
        return false;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.indices || (p.flags & PolygonRecord::Removed))
            continue;
        const Vec3f n = p.count >= 3 ? p.normal(*this, 0.5f) : Vec3f{0, 0, 0};
        for (int32_t k = 0; k < p.count; ++k) {
            if (p.indices[k] >= np)
                continue;
            PointInfo& pi = infos[p.indices[k]];
            // The zero count must be tested first, since a fresh record names polygon 0 as its
            // largest. Among equally large polygons the first stays.
            if (pi.polygons == 0 || p.count > m.polygons[pi.largestPolygon].count) {
                pi.largestPolygon = i;
                pi.largestGroup = p.group;
            }
            ++pi.polygons;
            // A point shared by one quad and two triangles ends with 3 polygons and a corner sum
            // of 10.
            pi.cornerSum += uint64_t(p.count);
            pi.normal += n;
        }
    }
    for (uint64_t i = 0; i < np; ++i) {
        PointInfo& pi = infos[i];
        // Unused points and normals that cancel out get the y axis instead of a division by zero.
        pi.normal = lengthSquared(pi.normal) > 0.0f ? normalize(pi.normal) : Vec3f{0, 1, 0};
        sortedInfos[i] = &pi;
    }
    sortWithCompare(reinterpret_cast<void**>(sortedInfos), size_t(np), comparePointInfos);
    return true;
}
