// Smoothing and displacement maps, and the processor's per-corner normal
// builder with its welding of equal corner values.
#include "geometry/mesh/smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "core/memorylimit.h"
#include "geometry/shapes/tessbreak.h"

// Three floats of row i of any map at time t.
static Vec3f rowPoint(const VertexMap* m, float t, uint64_t i)
{
    if (!m)
        return Vec3f{0, 0, 0};
    if (const VertexVecMap* v = dynamic_cast<const VertexVecMap*>(m)) {
        float p[3];
        v->getPoint(t, i, p);
        return Vec3f{p[0], p[1], p[2]};
    }
    // The buffer has room for the map's full dimension, since getFloats fills a whole row, and for
    // at least three floats: a map of dimension 2 yields (x, y, 0).
    std::vector<float> buf(size_t(m->dim > 3 ? m->dim : 3), 0.0f);
    m->getFloats(t, i, buf.data());
    return Vec3f{buf[0], buf[1], buf[2]};
}

// ---------------------------------------------------------------------------
// VertexSmoothingMap

VertexSmoothingMap::VertexSmoothingMap(const ObjectRef& pts)
{
    points.assign(pts);
    pointsMap = vertexMapOf(points);
    // The cast is made once here, because pointAt runs three times for each polygon normal that is
    // not cached.
    pointsVec = dynamic_cast<const VertexVecMap*>(pointsMap);
    dim = 3;
    setIndexMode(ModeCorner);
}

VertexSmoothingMap::~VertexSmoothingMap()
{
    std::free(polys);
    std::free(hasSurface);
    std::free(midNormals);
    std::free(cornerRecords);
    // The point table was built by the processor and handed over in build, so it is released here
    // along with the map's own arrays.
    std::free(pointStart);
    std::free(pointList);
}

uint64_t VertexSmoothingMap::heldBytes() const
{
    uint64_t b = polyCount * (sizeof(PolygonEntry) + 1) + (midNormals ? polyCount * sizeof(Vec3f) : 0);
    b += (cornerRecords ? cornerCount * sizeof(CornerEntry) : 0);
    // The last entry of pointStart is the length of pointList. With 4 points and 10 listed
    // polygons the table holds 5 + 10 numbers, 120 bytes.
    if (pointStart)
        b += (pointRows + 1 + pointStart[pointRows]) * sizeof(uint64_t);
    b += (classPoints.size() + classFirst.size()) * sizeof(uint64_t) + classes.size() * sizeof(NormalClass) +
         classNodes.size() * sizeof(NormalNode);
    return b + listPool.usedBytes();
}

VertexMap* VertexSmoothingMap::newEmpty() const
{
    return nullptr;
}

bool VertexSmoothingMap::resize(int32_t dimension, uint64_t n)
{
    // Only the reported shape changes. Lookups are bounded by cornerCount, which build sets
    // together with count.
    dim = dimension;
    count = n;
    return true;
}

int32_t VertexSmoothingMap::samples(uint64_t) const
{
    return 1;
}

void VertexSmoothingMap::getValue(uint64_t i, int32_t s, double* out) const
{
    valueFromTime(i, s, out);
}

// Rows are computed from the polygons at each lookup, so there is nothing to store into.
void VertexSmoothingMap::setValue(uint64_t, int32_t, const double*) {}

void VertexSmoothingMap::getFloats(float t, uint64_t i, float* out) const
{
    getPoint(t, i, out);
}

Vec3f VertexSmoothingMap::pointAt(float t, uint64_t point) const
{
    if (pointsVec) {
        float p[3];
        pointsVec->getPoint(t, point, p);
        return Vec3f{p[0], p[1], p[2]};
    }
    return rowPoint(pointsMap, t, point);
}

Vec3f VertexSmoothingMap::polygonNormal(float t, uint64_t p) const
{
    if (p >= polyCount)
        return Vec3f{0, 0, 0};
    // The cache exists only for points that do not move and is read at mid-shutter exactly; other
    // times go through the points and reach the same normal. A polygon passed over by
    // buildPolygonRecords keeps the zeroed corners 0, 0, 0, whose edge vectors cancel.
    if (midNormals && t == 0.5f)
        return midNormals[p];
    const PolygonEntry& e = polys[p];
    const Vec3f p0 = pointAt(t, e.tri[0]), p1 = pointAt(t, e.tri[1]), p2 = pointAt(t, e.tri[2]);
    // A triangle without area has no direction: it adds nothing.
    return normalize(cross(p1 - p0, p2 - p0));
}

bool VertexSmoothingMap::isPolygonMoving(uint64_t p) const
{
    const VertexMap* m = pointsMap;
    if (!m || p >= polyCount)
        return false;
    for (int k = 0; k < 3; ++k)
        if (m->isElementMoving(polys[p].tri[k]))
            return true;
    return false;
}

Vec3f VertexSmoothingMap::summedNormal(float t, uint64_t p, const uint64_t* list) const
{
    const Vec3f n = polygonNormal(t, p);
    // The threshold belongs to polygon p, not to the neighbour, so two polygons with different
    // tags may disagree about smoothing across their shared edge. A cosine of 0.5 admits
    // neighbours turned by up to 60 degrees. The sum is left unnormalized.
    const float c = p < polyCount ? polys[p].cosine : 1.0f;
    Vec3f sum = n;
    for (; list && *list != kEnd; ++list) {
        const Vec3f m = polygonNormal(t, *list);
        if (dot(n, m) >= c)
            sum += m;
    }
    return sum;
}

namespace {
// Per thread: nothing shared on the corners' path.
thread_local uint64_t neighbourLookCount = 0;
thread_local uint64_t weldComparisonCount = 0;
// How far inside (or outside) a corner's smoothing angle a box must lie to be
// taken (or left) whole: well beyond the rounding of one float dot product
// of unit vectors, so that every normal in it would pass (or fail) the test
// of its own.
constexpr double kBoxMargin = 1e-5;
}  // namespace

// The counter belongs to the calling thread and only grows here, so the cost of one operation is
// the difference between two readings taken on that thread.
uint64_t SmoothingWork::neighbourLooks()
{
    return neighbourLookCount;
}

uint64_t SmoothingWork::weldComparisons()
{
    return weldComparisonCount;
}

// Adds to sum the normals of classes lo to hi that lie within the angle of n, each weighted by its
// count, without testing them singly where a bounding box settles the matter. The range must be
// one that buildClassTree was given or a half of it, because both functions find a node by the
// same midpoint. work grows by the classes and nodes looked at.
void VertexSmoothingMap::sumClassTree(size_t lo, size_t hi, const Vec3f& n, float cosine, double sum[3],
                                      uint64_t& work) const
{
    if (hi - lo <= kLeafClasses) {
        work += hi - lo;
        for (size_t j = lo; j < hi; ++j) {
            const NormalClass& q = classes[j];
            if (dot(n, q.normal) >= cosine) {
                const double w = double(q.count);
                sum[0] += double(q.normal.x) * w;
                sum[1] += double(q.normal.y) * w;
                sum[2] += double(q.normal.z) * w;
            }
        }
        return;
    }
    // The midpoint lies strictly inside its range and the halves have midpoints of their own, so
    // it serves as a unique place for the range's node in an array as long as classes.
    const size_t mid = lo + (hi - lo) / 2;
    const NormalNode& node = classNodes[mid];
    ++work;
    // A box with a NaN or infinite normal bounds nothing; its classes are reached through the
    // halves and tested one by one.
    if (node.finite) {
        // The least and the greatest n . m over the box.
        double least = 0, most = 0;
        for (int a = 0; a < 3; ++a) {
            const double na = double(n[a]);
            least += na * double(na >= 0 ? node.low[a] : node.high[a]);
            most += na * double(na >= 0 ? node.high[a] : node.low[a]);
        }
        // Take n = (0,0,1), cosine 0.5 and a box flat in x and y. With z from 0.9 to 1 the least
        // product is 0.9 and the stored sum is added whole; with z from -1 to 0.2 the greatest is
        // 0.2 and the box is left out. From 0.2 to 0.9 the halves have to decide.
        if (least >= double(cosine) + kBoxMargin) {
            for (int a = 0; a < 3; ++a) sum[a] += node.sum[a];
            return;
        }
        if (most < double(cosine) - kBoxMargin)
            return;
    }
    sumClassTree(lo, mid, n, cosine, sum, work);
    sumClassTree(mid, hi, n, cosine, sum, work);
}

// Computes the box and weighted sum of a range of classes, then splits it at the median of its
// widest axis and does the same for the halves. Classes are reordered inside the range only. The
// caller passes a run of one point and one group, so the group order that cornerNormal searches by
// survives.
VertexSmoothingMap::NormalNode VertexSmoothingMap::buildClassTree(size_t lo, size_t hi)
{
    NormalNode box{};
    box.finite = true;
    for (int a = 0; a < 3; ++a) {
        box.low[a] = INFINITY;
        box.high[a] = -INFINITY;
    }
    for (size_t j = lo; j < hi; ++j) {
        const NormalClass& q = classes[j];
        const double w = double(q.count);
        for (int a = 0; a < 3; ++a) {
            const float v = q.normal[a];
            if (!std::isfinite(v)) {
                box.finite = false;
                continue;
            }
            box.low[a] = std::min(box.low[a], v);
            box.high[a] = std::max(box.high[a], v);
            box.sum[a] += double(v) * w;
        }
    }
    // A short range gets no node: sumClassTree reads its classes directly and does not look for
    // one.
    if (hi - lo <= kLeafClasses)
        return box;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (box.high[a] - box.low[a] > box.high[axis] - box.low[axis])
            axis = a;
    const size_t mid = lo + (hi - lo) / 2;
    const auto key = [axis](const NormalClass& q) {
        const float v = q.normal[axis];
        // NaN compares false with everything and would break the ordering nth_element relies on,
        // so it is sorted as the largest value.
        return std::isnan(v) ? INFINITY : v;
    };
    std::nth_element(classes.begin() + ptrdiff_t(lo), classes.begin() + ptrdiff_t(mid),
                     classes.begin() + ptrdiff_t(hi),
                     [&key](const NormalClass& a, const NormalClass& b) { return key(a) < key(b); });
    buildClassTree(lo, mid);
    buildClassTree(mid, hi);
    classNodes[mid] = box;
    return box;
}

// Starts from the corner's own polygon normal and adds those of the polygons at the same point
// that lie within the smoothing angle. At mid-shutter, crowded points of an unmoving mesh use the
// normal classes; other cases read the point's polygon list. The result is a plain sum, and
// smoothNormals brings it to unit length.
Vec3f VertexSmoothingMap::cornerNormal(float t, const CornerEntry& c) const
{
    const uint64_t p = c.polygon;
    const Vec3f n = polygonNormal(t, p);
    Vec3f sum = n;
    // A cosine of 1 or more means no smoothing at all, so the polygon's own normal is the answer.
    // Written as a negation, the test also stops at a NaN cosine.
    if (p >= polyCount || !(polys[p].cosine < 1.0f) || !pointStart || c.point >= pointRows)
        return sum;
    const float cosine = polys[p].cosine;
    if (midNormals && t == 0.5f && !classPoints.empty()) {
        // Binary search works because buildNormalClasses appends the points in ascending order. A
        // point with few polygons is not in the list and falls through to the loop below.
        const auto at = std::lower_bound(classPoints.begin(), classPoints.end(), c.point);
        if (at != classPoints.end() && *at == c.point) {
            const size_t k = size_t(at - classPoints.begin());
            const int32_t group = polys[p].group;
            // The point's classes are in group order: this group's run.
            const auto first = classes.begin() + ptrdiff_t(classFirst[k]);
            const auto last = classes.begin() + ptrdiff_t(classFirst[k + 1]);
            const auto from = std::lower_bound(first, last, group,
                                               [](const NormalClass& q, int32_t g) { return q.group < g; });
            const auto to = std::upper_bound(from, last, group,
                                             [](int32_t g, const NormalClass& q) { return g < q.group; });
            double s[3] = {0, 0, 0};
            uint64_t work = 1;
            if (from != to)
                sumClassTree(size_t(from - classes.begin()), size_t(to - classes.begin()), n, cosine, s, work);
            // The polygon itself is no neighbour of its own: its class (the
            // one of its very normal) counted it when it counted at all.
            if (dot(n, n) >= cosine) {
                // With 20 coplanar polygons in one group, the class adds 20 n, this takes one
                // away, and the n that sum began with brings the total back to 20 n. A NaN normal
                // fails the test above and was not counted by the tree either.
                s[0] -= n.x;
                s[1] -= n.y;
                s[2] -= n.z;
            }
            neighbourLookCount += work;
            TessellationBreak::shouldStop(int64_t(work));
            sum += Vec3f{float(s[0]), float(s[1]), float(s[2])};
            return sum;
        }
    }
    // The neighbours read count as work for the tessellation break.
    const uint64_t neighbours = pointStart[c.point + 1] - pointStart[c.point];
    neighbourLookCount += neighbours;
    TessellationBreak::shouldStop(int64_t(neighbours));
    for (uint64_t k = pointStart[c.point], end = pointStart[c.point + 1]; k < end; ++k) {
        const uint64_t q = pointList[k];
        if (!smoothsWith(p, q))
            continue;
        const Vec3f m = polygonNormal(t, q);
        if (dot(n, m) >= cosine)
            sum += m;
    }
    return sum;
}

bool VertexSmoothingMap::listMoving(const uint64_t* list) const
{
    for (; list && *list != kEnd; ++list)
        if (isPolygonMoving(*list))
            return true;
    return false;
}

void VertexSmoothingMap::getPoint(float t, uint64_t i, float out[3]) const
{
    Vec3f r{0, 0, 0};
    if (cornerRecords && i < cornerCount)
        r = cornerNormal(t, cornerRecords[i]);
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.z;
}

bool VertexSmoothingMap::isElementMoving(uint64_t i) const
{
    // Points that do not move move no polygon.
    if (!cornerRecords || i >= cornerCount || midNormals)
        return false;
    const CornerEntry& c = cornerRecords[i];
    if (isPolygonMoving(c.polygon))
        return true;
    const uint64_t p = c.polygon;
    if (p >= polyCount || !(polys[p].cosine < 1.0f) || !pointStart || c.point >= pointRows)
        return false;
    // The angle is not tested here: a moving neighbour may enter or leave the smoothing angle
    // during the shutter, so it counts as motion even if it lies outside at one time.
    for (uint64_t k = pointStart[c.point], end = pointStart[c.point + 1]; k < end; ++k)
        if (smoothsWith(p, pointList[k]) && isPolygonMoving(pointList[k]))
            return true;
    return false;
}

uint64_t* VertexSmoothingMap::storeList(const uint64_t* values, size_t n)
{
    // One more slot than values holds the end mark by which readers stop, since the length is not
    // kept. The values may contain end marks themselves: VertexDisplaceMap stores two lists in one
    // block that way.
    uint64_t* l = listPool.alloc(n + 1);
    if (!l)
        return nullptr;
    for (size_t k = 0; k < n; ++k)
        l[k] = values[k];
    l[n] = kEnd;
    return l;
}

bool VertexSmoothingMap::buildPolygonRecords(MeshProcessor& proc)
{
    const Mesh& m = proc.mesh();
    std::free(polys);
    std::free(hasSurface);
    std::free(midNormals);
    polys = nullptr;
    hasSurface = nullptr;
    midNormals = nullptr;
    polyCount = 0;
    // At least one element is requested, because an allocation of zero bytes may return null and
    // would then pass for a failure on an empty mesh.
    const size_t n = size_t(m.polygonCount ? m.polygonCount : 1);
    polys = static_cast<PolygonEntry*>(std::calloc(n, sizeof(PolygonEntry)));
    hasSurface = static_cast<uint8_t*>(std::calloc(n, 1));
    if (!polys || !hasSurface)
        return false;
    polyCount = m.polygonCount;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        // A polygon's frame per polygon: a million take most of a second.
        if (TessellationBreak::shouldStop(1))
            return false;
        const PolygonRecord& p = m.polygons[i];
        PolygonEntry& e = polys[i];
        const Mesh::TagInfo& tag = m.tagAt(p.tag);
        // Angle and group are recorded before the surface test, so they are set for skipped
        // polygons too.
        e.cosine = tag.smoothingCos;
        e.group = tag.smoothingGroup;
        hasSurface[i] = p.hasSurface() ? 1 : 0;
        if (!p.hasSurface() || !p.indices)
            continue;
        PolygonFrame f;
        // The frame at mid-shutter picks the three corners that stand for the polygon. Their
        // points are remembered rather than the normal, so polygonNormal can evaluate the same
        // triangle at other times.
        p.normalFrame(proc, 0.5f, f);
        int32_t c[3] = {f.triangle[0], f.triangle[1], f.triangle[2]};
        const bool g = p.flags & PolygonRecord::GeometricFlip, s = p.flags & PolygonRecord::ShadingFlip;
        // Exchanging the first and last corner reverses the winding and with it the sign of the
        // cross product. Two equal flags cancel out and leave the order as it is.
        if (g != s) {
            int32_t x = c[0];
            c[0] = c[2];
            c[2] = x;
        }
        for (int k = 0; k < 3; ++k)
            e.tri[k] = p.indices[c[k]];
    }
    // Points that do not move give every polygon one normal whatever the
    // time: taken once at mid-shutter (where the shape builder reads them)
    // instead of once per neighbour of every corner. Same arithmetic, same
    // values.
    if (pointsMap && !pointsMap->isMoving()) {
        // Running out of memory here is no failure: without the cache polygonNormal computes each
        // normal when asked, and the results are the same.
        midNormals = static_cast<Vec3f*>(std::malloc(n * sizeof(Vec3f)));
        if (midNormals) {
            Vec3f* cache = midNormals;
            midNormals = nullptr;  // polygonNormal computes while it is filled
            for (uint64_t i = 0; i < polyCount; ++i)
                cache[i] = polygonNormal(0.5f, i);
            midNormals = cache;
        }
    }
    return true;
}

// Fills the map in a fixed order: polygon records first, then the processor's point table, then
// one record per corner, and last the normal classes, which need both the cached normals and the
// point table. The counts are zero until the corners are written, so a build that stops earlier
// leaves a map without readable rows.
bool VertexSmoothingMap::build(MeshProcessor& proc)
{
    listPool.clear();
    std::free(cornerRecords);
    std::free(pointStart);
    std::free(pointList);
    cornerRecords = nullptr;
    pointStart = pointList = nullptr;
    pointRows = 0;
    cornerCount = 0;
    count = 0;
    if (!buildPolygonRecords(proc))
        return false;
    proc.refreshStatistics();
    const uint64_t corners = proc.statistics().polygonCorners;
    if (!proc.buildPointPolygons())
        return false;
    // The corners share the processor's point table instead of a neighbour
    // list each.
    proc.takePointPolygons(pointStart, pointList, pointRows);
    cornerRecords = static_cast<CornerEntry*>(std::malloc(size_t(corners ? corners : 1) * sizeof(CornerEntry)));
    if (!cornerRecords)
        return false;
    const Mesh& m = proc.mesh();
    uint64_t c = 0;
    for (uint64_t i = 0; i < m.polygonCount && c < corners; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface() || !p.indices)
            continue;
        // Corners are numbered through the polygons with a surface, in mesh order: a triangle
        // followed by a quad gives 0 to 2 and 3 to 6. smoothNormals and weldCornerValues count the
        // same way, and the numbers have to agree. The bound on c protects the array sized from
        // the statistics.
        for (int32_t k = 0; k < p.count && c < corners; ++k, ++c) {
            cornerRecords[c].polygon = i;
            cornerRecords[c].point = p.indices[k];
        }
    }
    cornerCount = c;
    count = c;
    if (!buildNormalClasses())
        return false;
    touch();
    return true;
}

// Gathers equal polygon normals at crowded points, so that a corner there weighs a few classes
// instead of reading each polygon. For every such point the polygons are sorted by group and
// normal, and each run of equal ones becomes a class with a count. Returns true with empty tables
// when the normals are not cached, and false when memory runs out or the break asks to stop.
bool VertexSmoothingMap::buildNormalClasses()
{
    classPoints.clear();
    classFirst.clear();
    classes.clear();
    classNodes.clear();
    if (!midNormals || !pointStart)
        return true;
    // Below this many polygons a point's corners read its polygons one by one.
    constexpr uint64_t kClassed = 16;
    struct Member {
        int32_t group;
        uint32_t bits[3];
        uint64_t polygon;
        bool operator<(const Member& o) const
        {
            if (group != o.group)
                return group < o.group;
            // Comparing the bits gives a strict order even for NaN, which comparing the floats
            // would not. The price is that 0 and -0 form separate classes, which changes no sum.
            return std::memcmp(bits, o.bits, sizeof bits) < 0;
        }
        bool sameClass(const Member& o) const { return group == o.group && std::memcmp(bits, o.bits, sizeof bits) == 0; }
    };
    try {
        std::vector<Member> members;
        for (uint64_t v = 0; v < pointRows; ++v) {
            const uint64_t from = pointStart[v], to = pointStart[v + 1];
            if (to - from <= kClassed)
                continue;
            members.clear();
            for (uint64_t k = from; k < to; ++k) {
                const uint64_t q = pointList[k];
                if (q >= polyCount || !hasSurface[q])
                    continue;
                Member m{polys[q].group, {0, 0, 0}, q};
                std::memcpy(m.bits, &midNormals[q], sizeof m.bits);
                members.push_back(m);
            }
            std::sort(members.begin(), members.end());
            classPoints.push_back(v);
            // classFirst marks where each point's classes begin, and the closing entry added after
            // the loop ends the last one. Two points with 5 and 3 classes give 0, 5, 8.
            classFirst.push_back(classes.size());
            for (size_t k = 0; k < members.size(); ++k) {
                if (k == 0 || !members[k].sameClass(members[k - 1]))
                    classes.push_back(NormalClass{midNormals[members[k].polygon], members[k].group, 0});
                ++classes.back().count;
            }
            if (TessellationBreak::shouldStop(int64_t(members.size())))
                return false;
        }
        classFirst.push_back(classes.size());
        // Each run of one point and one group gets its tree.
        classNodes.assign(classes.size(), NormalNode{});
        for (size_t k = 0; k + 1 < classFirst.size(); ++k) {
            for (size_t lo = size_t(classFirst[k]), end = size_t(classFirst[k + 1]); lo < end;) {
                size_t hi = lo + 1;
                while (hi < end && classes[hi].group == classes[lo].group)
                    ++hi;
                if (hi - lo > kLeafClasses)
                    buildClassTree(lo, hi);
                lo = hi;
            }
            if (TessellationBreak::shouldStop(int64_t(classFirst[k + 1] - classFirst[k])))
                return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// VertexDisplaceMap

VertexDisplaceMap::VertexDisplaceMap(const ObjectRef& pts, Mesh* m) : VertexSmoothingMap(pts), mesh(m) {}

VertexDisplaceMap::~VertexDisplaceMap()
{
    std::free(displaceCorners);
}

// Stores for each corner the polygons along its two edges, the outgoing one first. The edge table
// is needed only while these lists are copied out of it. cornerCount is set at the very end, so
// getPoint and isElementMoving see a corner only when its lists are complete.
bool VertexDisplaceMap::build(MeshProcessor& proc)
{
    listPool.clear();
    std::free(displaceCorners);
    displaceCorners = nullptr;
    cornerCount = 0;
    count = 0;
    if (!buildPolygonRecords(proc))
        return false;
    proc.refreshStatistics();
    const uint64_t corners = proc.statistics().polygonCorners;
    if (!proc.buildEdgeTable())
        return false;
    displaceCorners =
        static_cast<DisplaceCorner*>(std::calloc(size_t(corners ? corners : 1), sizeof(DisplaceCorner)));
    if (!displaceCorners)
        return false;
    const Mesh& m = proc.mesh();
    std::vector<uint64_t> lists;
    uint64_t c = 0;
    for (uint64_t i = 0; i < m.polygonCount && c < corners; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface() || !p.indices)
            continue;
        for (int32_t k = 0; k < p.count && c < corners; ++k, ++c) {
            lists.clear();
            const uint64_t v = p.indices[k];
            const uint64_t next = p.indices[(k + 1) % p.count];
            // Adding the count before the remainder keeps the first corner from going negative: in
            // a quad, k = 0 gives (0 + 4 - 1) % 4 = 3.
            const uint64_t prev = p.indices[(k + p.count - 1) % p.count];
            size_t n = 0;
            const uint64_t* e = proc.polygonsOfEdge(v, next, n);
            lists.insert(lists.end(), e, e + n);
            // This mark separates the two lists and storeList adds the closing one. Polygon 4 on
            // the outgoing edge and 7 and 9 on the incoming one are stored as 4, end, 7, 9, end.
            lists.push_back(kEnd);
            e = proc.polygonsOfEdge(prev, v, n);
            lists.insert(lists.end(), e, e + n);
            displaceCorners[c].lists = storeList(lists.data(), lists.size());
            if (!displaceCorners[c].lists)
                return false;
            displaceCorners[c].polygon = i;
            displaceCorners[c].position = k;
        }
    }
    proc.dropEdgeTable();
    cornerCount = c;
    count = c;
    touch();
    return true;
}

bool VertexDisplaceMap::isElementMoving(uint64_t i) const
{
    if (!displaceCorners || i >= cornerCount)
        return false;
    const uint64_t* first = displaceCorners[i].lists;
    const uint64_t* second = first;
    while (second && *second != kEnd)
        ++second;
    // Steps over the separating mark to the start of the second list.
    if (second)
        ++second;
    return isPolygonMoving(displaceCorners[i].polygon) || listMoving(first) || listMoving(second);
}

// Finds the direction in which a corner moves so that its face advances by exactly one unit while
// the corner stays in the planes spanned by each adjoining edge and the summed normal there. The
// result is deliberately not of unit length: sharper corners have to travel farther. An invalid
// corner yields zero.
void VertexDisplaceMap::getPoint(float t, uint64_t i, float out[3]) const
{
    out[0] = out[1] = out[2] = 0.0f;
    if (!displaceCorners || i >= cornerCount || !mesh)
        return;
    const DisplaceCorner& dc = displaceCorners[i];
    if (dc.polygon >= mesh->polygonCount)
        return;
    const PolygonRecord& p = mesh->polygons[dc.polygon];
    const int32_t j = dc.position;
    const Vec3f P = pointAt(t, p.indices[j]);
    const Vec3f n = polygonNormal(t, dc.polygon);
    const uint64_t* first = dc.lists;
    const uint64_t* second = first;
    // No null test is needed: a corner below cornerCount has its block of two terminated lists.
    while (*second != kEnd)
        ++second;
    ++second;
    const Vec3f u = summedNormal(t, dc.polygon, first);
    const Vec3f e = pointAt(t, p.indices[(j + 1) % p.count]) - P;
    const Vec3f s = cross(u, e);
    const Vec3f w = summedNormal(t, dc.polygon, second);
    const Vec3f f = pointAt(t, p.indices[(j + p.count - 1) % p.count]) - P;
    const Vec3f r = cross(w, f);
    // n . X = 1, s . X = 0, r . X = 0. A straight corner (both side faces in
    // one plane) has no single solution: it moves along the face normal.
    Mat3f M;
    // On a cube's top face, n = (0,0,1), edges along +x and +y, and side normals (0,-1,0) and
    // (-1,0,0) within the angle, the rows are (0,0,1), (0,1,1) and (-1,0,-1). The solution is
    // (-1,-1,1), which moves all three faces out by one.
    M.setRow(0, n);
    M.setRow(1, s);
    M.setRow(2, r);
    Mat3f inv;
    const float det = M.inverse(inv);
    Vec3f X = n;
    if (det != 0.0f && std::isfinite(det)) {
        Vec3f b{1, 0, 0};
        // Multiplying the inverse by (1,0,0) solves the three equations at once. A nearly singular
        // matrix can still overflow, so the result is taken only if it is finite, and the face
        // normal stands otherwise.
        inv.mulVector(b);
        if (std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z))
            X = b;
    }
    out[0] = X.x;
    out[1] = X.y;
    out[2] = X.z;
}

CornerValueMap::~CornerValueMap()
{
    // The table comes from calloc or malloc in the processor's builders and belongs to the map
    // once it is assigned, hence free.
    std::free(index);
}

// ---------------------------------------------------------------------------
// The processor's builders

uint64_t MeshProcessor::displacementBytes()
{
    refreshStatistics();
    // Each corner's record, its two edges' polygon lists (about six
    // entries) and the edge table built on the way.
    const uint64_t each = sizeof(VertexDisplaceMap::DisplaceCorner) + 6 * sizeof(uint64_t) + edgeTableBytesPerCorner();
    return memlimit::bytesOf(stats.polygonCorners, each);
}

std::string MeshProcessor::displacementWhat()
{
    refreshStatistics();
    return "the displacement directions of " + std::to_string(stats.polygonCorners) + " polygon corners";
}

VertexDisplaceMap* MeshProcessor::displacementMap()
{
    // Too much for the limit: refused with the size asked for; an allocation
    // that fails below leaves the refusal to the caller (displacementBytes).
    refreshStatistics();
    if (stats.polygonCorners > 0 && !memlimit::fits(displacementBytes(), displacementWhat()))
        return nullptr;
    VertexDisplaceMap* m = new (std::nothrow) VertexDisplaceMap(points, meshRef);
    // The caller owns a map that is returned. Null covers a refusal by the limit, a failed
    // allocation and a build that was stopped.
    if (m && !m->build(*this)) {
        delete m;
        return nullptr;
    }
    return m;
}

// Fills the map's index so that a corner number leads to the point whose normal it reads. The
// triangles are walked twice, first to find the highest corner number and then to write the rows;
// a corner shared by several triangles is written again. The old index is replaced only once the
// new one is complete, and a mesh without triangles succeeds and leaves it alone.
bool MeshProcessor::indexCornersByPoint(CornerValueMap& map)
{
    MeshCachedTriterator* it = triterator();
    if (!it)
        return false;
    uint64_t length = 0;
    for (it->rewind(); !it->atEnd(); it->advance())
        for (int32_t d = 0; d < 3; ++d) length = std::max(length, it->cornerIndex(d) + 1);
    if (length == 0)
        return true;
    if (length > SIZE_MAX / sizeof(uint64_t))
        return false;
    auto* rows = static_cast<uint64_t*>(std::calloc(size_t(length), sizeof(uint64_t)));
    if (!rows)
        return false;
    for (it->rewind(); !it->atEnd(); it->advance())
        for (int32_t d = 0; d < 3; ++d) rows[it->cornerIndex(d)] = it->cornerPoint(d);
    it->rewind();
    std::free(map.index);
    map.index = rows;
    map.length = length;
    return true;
}

uint64_t MeshProcessor::smoothNormalsBytes(int32_t samples)
{
    refreshStatistics();
    // The values of every corner's samples, the rows that weld them, the
    // smoothing map's record of each corner and the weld's hash table (under
    // three 32-bit slots a corner).
    const uint64_t each = memlimit::bytesOf(uint64_t(samples < 1 ? 1 : samples), 3 * sizeof(float));
    // One sample takes 12 bytes for the values, 24 for rows and records and 12 for hash slots, 48
    // per corner; five samples take 60 + 36 = 96.
    return memlimit::bytesOf(stats.polygonCorners,
                             memlimit::addBytes(each, 3 * sizeof(uint64_t) + 3 * sizeof(uint32_t)));
}

std::string MeshProcessor::smoothNormalsWhat()
{
    refreshStatistics();
    return "the smooth normals of " + std::to_string(stats.polygonCorners) + " polygon corners";
}

// Uses the mesh's own normals if there are any and otherwise builds a smoothing map from the
// points. With samples below 1 that source is returned wrapped, to be evaluated at lookup;
// otherwise each corner is evaluated at each sample time and equal corners are welded. Null means
// a refusal, a failure, a stop, or no corners to sample.
CornerValueMap* MeshProcessor::smoothNormals(int32_t samples)
{
    // Too much for the limit: refused with the size asked for; an allocation
    // that fails below leaves the refusal to the caller (smoothNormalsBytes).
    refreshStatistics();
    if (stats.polygonCorners > 0 && !memlimit::fits(smoothNormalsBytes(samples), smoothNormalsWhat()))
        return nullptr;
    ObjectRef source;
    if (normalsMap()) {
        source.assign(normals);
    }
    else {
        VertexSmoothingMap* s = new (std::nothrow) VertexSmoothingMap(points);
        if (!s)
            return nullptr;
        // The reference takes the map before it is built, so the early returns below need no
        // delete of their own.
        source.assignCounted(s);
        if (!s->build(*this))
            return nullptr;
        s->setIndexMode(VertexMap::ModeCorner);
    }
    if (samples < 1) {
        CornerValueMap* r = new (std::nothrow) CornerValueMap();
        if (!r)
            return nullptr;
        r->values.assign(source);
        // Normals kept per point are read through each corner's point.
        const VertexMap* src = vertexMapOf(source);
        if (src && src->indexMode() != VertexMap::ModeCorner && !indexCornersByPoint(*r)) {
            delete r;
            return nullptr;
        }
        return r;
    }
    refreshStatistics();
    const uint64_t corners = stats.polygonCorners;
    if (corners == 0 || corners > SIZE_MAX / (size_t(samples) * 3 * sizeof(float)))
        return nullptr;
    float* values = static_cast<float*>(std::calloc(size_t(corners) * size_t(samples) * 3, sizeof(float)));
    if (!values)
        return nullptr;
    const VertexMap* src = vertexMapOf(source);
    const Mesh& m = *meshRef;
    for (int32_t d = 0; d < samples; ++d) {
        // From four samples on, the times cover the shutter from 0 to 1 with one step beyond each
        // end: five samples give -0.5, 0, 0.5, 1, 1.5. Up to three samples are all taken at 0.5,
        // and the weld then folds them into one.
        const float t = samples > 3 ? float(d - 1) / float(samples - 3) : 0.5f;
        uint64_t c = 0;
        for (uint64_t i = 0; i < m.polygonCount && c < corners; ++i) {
            const PolygonRecord& p = m.polygons[i];
            if (!p.hasSurface() || !p.indices)
                continue;
            const VertexMap* tagMap = vertexMapOf(m.tagAt(p.tag).tagNormals);
            // Normals attached to the polygon's tag take precedence over the common source. The
            // corner number runs on across all tags, so a map kept per corner is addressed by the
            // mesh-wide number.
            const VertexMap* vm = tagMap ? tagMap : src;
            if (TessellationBreak::shouldStop(p.count)) {
                std::free(values);
                return nullptr;
            }
            for (int32_t k = 0; k < p.count && c < corners; ++k, ++c) {
                const uint64_t row = vm && vm->indexMode() == VertexMap::ModeCorner ? c : p.indices[k];
                Vec3f v = rowPoint(vm, t, row);
                // A zero normal is kept as zero instead of being divided by its length.
                if (length(v) != 0.0f)
                    v = normalize(v);
                // All samples of one corner lie together, since the weld compares them as a block.
                // With five samples, corner 2 at sample 1 starts at float (2 * 5 + 1) * 3 = 33.
                float* dst = values + (size_t(c) * size_t(samples) + size_t(d)) * 3;
                dst[0] = v.x;
                dst[1] = v.y;
                dst[2] = v.z;
            }
        }
    }
    CornerValueMap* r = weldCornerValues(samples, values);
    std::free(values);
    return r;
}

namespace {

// A hash of a block of floats that equal blocks (== per float, so 0 and -0
// alike) share.
uint64_t blockHash(const float* x, size_t n, uint64_t seed)
{
    uint64_t h = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    for (size_t k = 0; k < n; ++k) {
        uint32_t bits = 0;
        // Both zeros are hashed as zero bits because == holds between them; hashing their real
        // bits would put equal blocks in different places.
        if (x[k] != 0.0f)
            std::memcpy(&bits, &x[k], sizeof bits);
        h = (h ^ bits) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

// Open addressing over corner numbers (stored plus one; 0 is a free slot),
// at most four fifths full.
struct CornerTable {
    std::vector<uint32_t> slots;
    uint64_t mask = 0;
    bool make(uint64_t entries)
    {
        // A power of two lets the mask replace a remainder, and the spare fifth guarantees a free
        // slot, without which find would not end on a missing key. 12 entries need 16 slots and
        // fit in 16; 13 need 17 and get 32.
        uint64_t n = 16;
        while (n < entries + entries / 4 + 1) n *= 2;
        try {
            // Assigning also wipes what an earlier polygon left, so the same table can serve one
            // large polygon after another.
            slots.assign(size_t(n), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        mask = n - 1;
        return true;
    }
    // The corner stored under `hash` for which same(corner) holds, or -1;
    // `at` is left on the free slot where a new one goes.
    template <class Same>
    int64_t find(uint64_t hash, Same same, uint64_t& at) const
    {
        for (at = hash & mask; slots[size_t(at)] != 0; at = (at + 1) & mask)
            if (same(uint64_t(slots[size_t(at)] - 1)))
                return int64_t(slots[size_t(at)] - 1);
        return -1;
    }
    // The slot has to be the one left by a find that returned -1, with no other put into this
    // table in between.
    void put(uint64_t at, uint64_t corner) { slots[size_t(at)] = uint32_t(corner + 1); }
};

}  // namespace

// Gives equal corners a common row and returns the distinct rows with an index from corner to row.
// values holds samples times three floats per corner and stays the caller's. The rows are numbered
// in the order in which their first corners appear.
CornerValueMap* MeshProcessor::weldCornerValues(int32_t samples, const float* values)
{
    if (samples < 1 || !values)
        return nullptr;
    refreshStatistics();
    const uint64_t corners = stats.polygonCorners;
    const Mesh& m = *meshRef;
    uint64_t* rows = static_cast<uint64_t*>(std::malloc(size_t(corners ? corners : 1) * sizeof(uint64_t)));
    if (!rows)
        return nullptr;
    const size_t block = size_t(samples) * 3;
    uint64_t comparisons = 0;
    auto equal = [&](uint64_t a, uint64_t b) {
        ++comparisons;
        const float* x = values + size_t(a) * block;
        const float* y = values + size_t(b) * block;
        // Equality is exact and covers all samples, so corners that agree at one time but part at
        // another stay separate. A NaN equals nothing, not even itself, so such a corner opens its
        // own row.
        for (size_t k = 0; k < block; ++k)
            if (!(x[k] == y[k]))
                return false;
        return true;
    };
    // A corner takes the row of an earlier corner of its polygon with equal
    // values, else the row of the first corner at its point of an earlier
    // polygon (the point's first corner there) with equal values, else a new
    // row. Both searches go through hash tables: a polygon of many corners
    // and a point of many polygons cost no more than their corners.
    std::vector<uint64_t> opener;  // the corner that opened each row
    // The running corner number of each polygon's first corner (for every
    // polygon: those without corners repeat the next one's), and the point
    // of a corner found from it.
    std::vector<uint64_t> base;
    CornerTable atPoints, polygonValues, polygonPoints;
    try {
        base.resize(size_t(m.polygonCount));
    } catch (const std::bad_alloc&) {
        std::free(rows);
        return nullptr;
    }
    uint64_t c = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        base[size_t(i)] = c;
        const PolygonRecord& p = m.polygons[i];
        if (p.hasSurface() && p.indices)
            c = std::min(corners, c + uint64_t(p.count));
    }
    auto pointOf = [&](uint64_t e) {
        // The last polygon whose base is not above e owns the corner. With bases 0, 3, 3, 7, where
        // polygon 1 has no corners, corner 4 leads to polygon 2 and its second index, 4 - 3 = 1.
        const size_t j = size_t(std::upper_bound(base.begin(), base.end(), e) - base.begin()) - 1;
        return m.polygons[j].indices[size_t(e - base[j])];
    };
    // The slots hold 32-bit corner numbers.
    if (corners >= 0xFFFFFFFFull || !atPoints.make(corners)) {
        std::free(rows);
        return nullptr;
    }
    constexpr int32_t kScanned = 16;   // polygons up to this many corners are scanned
    c = 0;
    bool ok = true;
    for (uint64_t i = 0; i < m.polygonCount && c < corners && ok; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!p.hasSurface() || !p.indices)
            continue;
        const bool large = p.count > kScanned;
        if (large && (!polygonValues.make(uint64_t(p.count)) || !polygonPoints.make(uint64_t(p.count)))) {
            ok = false;
            break;
        }
        for (int32_t k = 0; k < p.count && c < corners; ++k, ++c) {
            const uint64_t point = p.indices[k];
            int64_t found = -1;
            bool firstAtPoint = true;
            uint64_t slot = 0;
            if (large) {
                const int64_t same = polygonValues.find(blockHash(values + size_t(c) * block, block, 0),
                                                        [&](uint64_t e) { return equal(e, c); }, slot);
                if (same >= 0)
                    found = int64_t(rows[size_t(same)]);
                else
                    polygonValues.put(slot, c);
                firstAtPoint = polygonPoints.find(blockHash(nullptr, 0, point + 1),
                                                  [&](uint64_t e) { return pointOf(e) == point; }, slot) < 0;
                if (firstAtPoint)
                    polygonPoints.put(slot, c);
            }
            else {
                const uint64_t first = base[size_t(i)];
                // For small polygons a direct scan avoids preparing two tables. It stops at the
                // first equal corner, whose row is already known.
                for (int32_t e = 0; e < k && found < 0; ++e)
                    if (equal(first + uint64_t(e), c))
                        found = int64_t(rows[size_t(first + uint64_t(e))]);
                for (int32_t e = 0; e < k && firstAtPoint; ++e) firstAtPoint = p.indices[e] != point;
            }
            // This lookup comes after those in the polygon's tables, because slot is shared: the
            // put further down needs the free place found in atPoints.
            const int64_t atPoint =
                atPoints.find(blockHash(values + size_t(c) * block, block, point + 1),
                              [&](uint64_t e) { return pointOf(e) == point && equal(e, c); }, slot);
            // A match within the polygon wins over one at the point. If all normals are equal,
            // triangle 0, 1, 2 takes row 0; a following 3, 2, 1 opens row 1 at its new point 3 and
            // keeps it, while 2, 1, 3 joins row 0 throughout.
            if (found < 0 && atPoint >= 0)
                found = int64_t(rows[size_t(atPoint)]);
            if (found < 0) {
                // The next row's number is the count of rows opened so far, so it is read before
                // the corner is appended.
                found = int64_t(opener.size());
                try {
                    opener.push_back(c);
                } catch (const std::bad_alloc&) {
                    ok = false;
                    break;
                }
            }
            rows[size_t(c)] = uint64_t(found);
            // Later polygons find a polygon's first corner at a point.
            if (firstAtPoint && atPoint < 0)
                atPoints.put(slot, c);
            if (TessellationBreak::shouldStop(1))
                ok = false;
        }
    }
    weldComparisonCount += comparisons;
    if (!ok) {
        std::free(rows);
        return nullptr;
    }
    VertexMap* vm = nullptr;
    // One sample fits a plain map of three floats per row; several need the map that can hold a
    // different number of samples in each row.
    if (samples < 2) {
        VertexMap3Dim* d = new (std::nothrow) VertexMap3Dim();
        if (d && !d->resize(3, opener.size())) {
            delete d;
            d = nullptr;
        }
        vm = d;
    }
    else {
        vm = new (std::nothrow) VmapMb3Dim(opener.size());
    }
    CornerValueMap* r = vm ? new (std::nothrow) CornerValueMap() : nullptr;
    if (!r) {
        delete vm;
        std::free(rows);
        return nullptr;
    }
    // From here the result owns the value map, and the rows follow below, so a single delete of
    // the result frees both.
    r->values.assignCounted(vm);
    for (size_t row = 0; row < opener.size(); ++row) {
        const float* p = values + size_t(opener[row]) * block;
        bool same = true;
        // A row whose samples all agree is stored with one, so a corner that does not move costs
        // no more than a still one.
        for (int32_t k = 1; k < samples && same; ++k)
            same = p[3 * k] == p[0] && p[3 * k + 1] == p[1] && p[3 * k + 2] == p[2];
        const int32_t n = same ? 1 : samples;
        vm->setSamples(row, n);
        // The loop is also bounded by the number of samples the map reports for the row, so
        // nothing is written beyond what setSamples provided.
        for (int32_t k = 0; k < vm->samples(row) && k < n; ++k) {
            const double v[3] = {p[3 * k], p[3 * k + 1], p[3 * k + 2]};
            vm->setValue(row, k, v);
        }
    }
    // Rows are reached through corner numbers, so the map must not be read by point; index turns
    // the corner into its welded row.
    vm->setIndexMode(VertexMap::ModeCorner);
    r->index = rows;
    r->length = corners;
    return r;
}
