// The mesh processor: points at a time, statistics, adjacency tables and
// polygon triangulation by ear clipping.
#include "geometry/mesh/meshprocessor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <vector>

#include "core/sort.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/tessbreak.h"

MeshProcessor::MeshProcessor(Mesh& m) : meshRef(&m), ext(dynamic_cast<MeshExt*>(&m))
{
    if (ext)
        ext->flushDynamicPolygons();
    bind(m);
}

MeshProcessor::MeshProcessor(Mesh& m, bool) : meshRef(&m), ext(dynamic_cast<MeshExt*>(&m))
{
    bind(m);
}

void MeshProcessor::bind(Mesh&)
{
    if (!ext)
        return;
    points.assign(ext->points);
    // Looked up once: getPoint runs for every corner of every polygon (the
    // triangulation's normals), and a cast there for each was a sixth of a
    // large mesh's attach.
    pointsRaw = vertexMapOf(points);
    if (VertexMap* m = pointsRaw)
        pointsVec = m->dim == 3 ? dynamic_cast<const VertexVecMap*>(m) : nullptr;
    normals.assign(ext->normals);
    twoSided.assign(ext->tagsMap);
}

MeshProcessor::~MeshProcessor()
{
    delete cached;
    delete plain;
    dropPointPolygons();
    dropEdgeTable();
    std::free(proj);
    std::free(ring);
    std::free(tris);
    std::free(infos);
    std::free(sortedInfos);
}

VertexMap* MeshProcessor::pointsMap() const
{
    return pointsRaw;
}

VertexMap* MeshProcessor::normalsMap() const
{
    return vertexMapOf(normals);
}

VertexMap* MeshProcessor::twoSidedMap() const
{
    return vertexMapOf(twoSided);
}

Vec3f MeshProcessor::getPoint(uint64_t i, float time) const
{
    const VertexMap* m = pointsMap();
    if (!m || i >= m->count)
        return Vec3f{0, 0, 0};
    float p[3];
    if (pointsVec) {
        pointsVec->getPoint(time, i, p);
    }
    else {
        float buf[64] = {};
        if (m->dim > 64)
            return Vec3f{0, 0, 0};
        m->getFloats(time, i, buf);
        p[0] = buf[0];
        p[1] = buf[1];
        p[2] = buf[2];
    }
    return Vec3f{p[0], p[1], p[2]};
}

float MeshProcessor::distanceSquared(uint64_t a, uint64_t b, float time) const
{
    return lengthSquared(getPoint(a, time) - getPoint(b, time));
}

int64_t MeshProcessor::pointCount()
{
    if (nPoints < 0) {
        const VertexMap* m = pointsMap();
        nPoints = m ? int64_t(m->count) : 0;
    }
    return nPoints;
}

void MeshProcessor::refreshStatistics()
{
    meshRef->statistics(stats);
    statsValid = true;
}

const MeshStatistics& MeshProcessor::statistics()
{
    if (!statsValid)
        refreshStatistics();
    return stats;
}

// ---------------------------------------------------------------------------
// Ear clipping

bool MeshProcessor::ensureScratch(int32_t n)
{
    if (n <= scratchSize)
        return true;
    Vec2f* p = static_cast<Vec2f*>(std::realloc(proj, size_t(n) * sizeof(Vec2f)));
    if (p)
        proj = p;
    int32_t* r = static_cast<int32_t*>(std::realloc(ring, size_t(n) * sizeof(int32_t)));
    if (r)
        ring = r;
    int32_t* t = static_cast<int32_t*>(std::realloc(tris, size_t(3 * n) * sizeof(int32_t)));
    if (t)
        tris = t;
    if (!p || !r || !t)
        return false;
    scratchSize = n;
    return true;
}

// Twice the signed area of the projected triangle, as the ear test reads it:
// positive for a convex corner of the polygon's winding.
static double earOrientation(const Vec2f& a, const Vec2f& b, const Vec2f& c)
{
    return double(b.y - a.y) * double(c.x - a.x) - double(b.x - a.x) * double(c.y - a.y);
}

// Even-odd test of p against the closed ring of m projected corners.
static bool insideRing(const Vec2f* pts, const int32_t* ring, int32_t m, const Vec2f& p)
{
    bool in = false;
    for (int32_t k = 0, j = m - 1; k < m; j = k++) {
        const Vec2f& a = pts[ring[k]];
        const Vec2f& b = pts[ring[j]];
        if ((a.y > p.y) != (b.y > p.y)) {
            double x = double(b.x - a.x) * double(p.y - a.y) / double(b.y - a.y) + double(a.x);
            if (double(p.x) < x)
                in = !in;
        }
    }
    return in;
}

static bool insideTriangle(const Vec2f& a, const Vec2f& b, const Vec2f& c, const Vec2f& p)
{
    const Vec2f t[3] = {a, b, c};
    const int32_t r[3] = {0, 1, 2};
    return insideRing(t, r, 3, p);
}

namespace {

// The corners left in `ring` (m of them, m >= 3) cut into triangles from
// `out` on, each corner's ear state kept and tested again only for the two
// corners beside a cut: O(m^2) whatever the polygon. A zero-area corner
// (a repeated point, a spike) is an ear. A corner is cut without being an
// ear when none is left (`irregular`), and the rest is cut as a fan when
// memory runs out or the tessellation break stops the work. Answers the
// triangle count.
// Polygons of more corners than this are cut by clipLargeRing.
constexpr int32_t kLargePolygon = 64;

int32_t clipWithEarStates(const Vec2f* proj, const int32_t* ring, int32_t m, int32_t* tris, int32_t out,
                          bool& irregular)
{
    int32_t* links = static_cast<int32_t*>(std::malloc(size_t(m) * 2 * sizeof(int32_t)));
    uint8_t* ear = static_cast<uint8_t*>(std::malloc(size_t(m)));
    auto emit = [&](int32_t a, int32_t b, int32_t c) {
        tris[3 * out] = ring[a];
        tris[3 * out + 1] = ring[b];
        tris[3 * out + 2] = ring[c];
        ++out;
    };
    if (!links || !ear) {
        std::free(links);
        std::free(ear);
        irregular = true;
        for (int32_t k = 1; k + 1 < m; ++k) emit(0, k, k + 1);
        return out;
    }
    int32_t* prev = links;
    int32_t* next = links + m;
    for (int32_t k = 0; k < m; ++k) {
        prev[k] = (k + m - 1) % m;
        next[k] = (k + 1) % m;
    }
    auto isEar = [&](int32_t k) {
        const int32_t pk = prev[k], nk = next[k];
        const Vec2f &a = proj[ring[pk]], &b = proj[ring[k]], &e = proj[ring[nk]];
        const double o = earOrientation(a, b, e);
        if (o < 0.0)
            return false;
        if (o == 0.0)
            return true;
        for (int32_t j = next[nk]; j != pk; j = next[j]) {
            const Vec2f& q = proj[ring[j]];
            if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == e.x && q.y == e.y))
                continue;
            if (insideTriangle(a, b, e, q))
                return false;
        }
        return true;
    };
    bool stopped = false;
    for (int32_t k = 0; k < m; ++k) {
        ear[k] = isEar(k) ? 1 : 0;
        if (TessellationBreak::shouldStop(m)) {
            stopped = true;
            break;
        }
    }
    int32_t left = m, at = 0;
    while (left > 3 && !stopped) {
        int32_t cut = -1, k = at;
        for (int32_t tries = 0; tries < left; ++tries, k = next[k])
            if (ear[k]) {
                cut = k;
                break;
            }
        if (cut < 0) {
            irregular = true;
            cut = at;
        }
        const int32_t pk = prev[cut], nk = next[cut];
        emit(pk, cut, nk);
        next[pk] = nk;
        prev[nk] = pk;
        --left;
        ear[pk] = isEar(pk) ? 1 : 0;
        ear[nk] = isEar(nk) ? 1 : 0;
        at = nk;
        stopped = TessellationBreak::shouldStop(2 * left);
    }
    if (stopped) {
        // The rest as a fan: the work is being broken off.
        irregular = true;
        for (int32_t k = next[at]; next[k] != at; k = next[k]) emit(at, k, next[k]);
    } else {
        emit(prev[at], at, next[at]);
    }
    std::free(links);
    std::free(ear);
    return out;
}

// Whether the ring of m projected corners is convex and winds once (every
// turn between edges of non-zero length to the same side as the ear test's
// convex corners, a whole turn in all): then a fan from any corner cuts it.
bool convexRing(const Vec2f* proj, int32_t m)
{
    int32_t first = -1;
    for (int32_t k = 0; k < m && first < 0; ++k) {
        const Vec2f& a = proj[k];
        const Vec2f& b = proj[(k + 1) % m];
        if (a.x != b.x || a.y != b.y)
            first = k;
    }
    if (first < 0)
        return false;
    double turning = 0.0;
    double ux = 0.0, uy = 0.0;
    bool haveEdge = false;
    for (int32_t step = 0; step <= m; ++step) {
        const int32_t k = (first + step) % m;
        const Vec2f& a = proj[k];
        const Vec2f& b = proj[(k + 1) % m];
        const double vx = double(b.x) - double(a.x), vy = double(b.y) - double(a.y);
        if (vx == 0.0 && vy == 0.0)
            continue;
        if (!std::isfinite(vx) || !std::isfinite(vy))
            return false;
        if (haveEdge) {
            const double cross = ux * vy - uy * vx, along = ux * vx + uy * vy;
            // earOrientation is the negated cross product: convex turns are
            // clockwise here.
            if (cross > 0.0)
                return false;
            if (step < m + 1 && step > 0)
                turning += std::atan2(cross, along);
        }
        ux = vx;
        uy = vy;
        haveEdge = true;
        if (step == m)
            break;
    }
    return std::fabs(turning + 2.0 * M_PI) < 0.5;
}

// The cutting of a polygon of many corners. Ears are cut in passes round the
// ring (a corner beside a cut waits for the next pass), so the triangles stay
// local, and the corners an ear must not hold are looked up in a grid of
// cells about one corner each, made again whenever half the corners are
// gone. The ear test is the one of clipWithEarStates. The work (cells and
// corners looked at) is bounded by 128 n log2 n (a ring of 20,000 corners
// at random distances round a centre takes half of that): past it, or when the
// tessellation break stops the work, the rest is cut as a fan (irregular).
int32_t clipLargeRing(const Vec2f* proj, int32_t m, int32_t* tris, bool& irregular)
{
    int32_t out = 0;
    auto emit = [&](int32_t a, int32_t b, int32_t c) {
        tris[3 * out] = a;
        tris[3 * out + 1] = b;
        tris[3 * out + 2] = c;
        ++out;
    };
    if (convexRing(proj, m)) {
        for (int32_t k = 1; k + 1 < m; ++k) emit(0, k, k + 1);
        TessellationBreak::shouldStop(m);
        return out;
    }
    std::vector<int32_t> prev, next, cellItems;
    std::vector<uint32_t> cellStart;
    std::vector<uint8_t> ear, alive, waits;
    std::deque<int32_t> queue;
    try {
        prev.resize(size_t(m));
        next.resize(size_t(m));
        ear.assign(size_t(m), 0);
        alive.assign(size_t(m), 1);
        waits.assign(size_t(m), 0);
    } catch (const std::bad_alloc&) {
        irregular = true;
        for (int32_t k = 1; k + 1 < m; ++k) emit(0, k, k + 1);
        return out;
    }
    for (int32_t k = 0; k < m; ++k) {
        prev[size_t(k)] = (k + m - 1) % m;
        next[size_t(k)] = (k + 1) % m;
    }
    double log2m = 1.0;
    for (int32_t v = m; v > 1; v /= 2) log2m += 1.0;
    const double budget = 128.0 * double(m) * log2m + 65536.0;
    double work = 0.0;
    int64_t unreported = 0;
    bool stopped = false;
    auto spend = [&](int64_t units) {
        work += double(units);
        unreported += units;
        if (unreported >= 4096) {
            stopped = stopped || TessellationBreak::shouldStop(unreported);
            unreported = 0;
        }
        if (work > budget)
            stopped = true;
    };
    // The grid over the corners still in the ring.
    float minX = 0, minY = 0, cellW = 1, cellH = 1;
    int32_t side = 1;
    int32_t built = 0;  // corners in the grid when it was made
    auto cellOf = [&](float v, float lo, float size) {
        const float f = (v - lo) / size;
        if (!(f > 0.0f))
            return 0;
        return f >= float(side - 1) ? side - 1 : int32_t(f);
    };
    auto buildGrid = [&](int32_t from, int32_t count) {
        minX = minY = INFINITY;
        float maxX = -INFINITY, maxY = -INFINITY;
        int32_t k = from;
        for (int32_t i = 0; i < count; ++i, k = next[size_t(k)]) {
            const Vec2f& p = proj[k];
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (!(minX <= maxX)) {
            minX = minY = 0.0f;
            maxX = maxY = 1.0f;
        }
        side = std::max(1, int32_t(std::sqrt(double(count))));
        cellW = std::max((maxX - minX) / float(side), 1e-30f);
        cellH = std::max((maxY - minY) / float(side), 1e-30f);
        cellStart.assign(size_t(side) * size_t(side) + 1, 0);
        cellItems.resize(size_t(count));
        k = from;
        for (int32_t i = 0; i < count; ++i, k = next[size_t(k)])
            ++cellStart[size_t(cellOf(proj[k].y, minY, cellH)) * size_t(side) + size_t(cellOf(proj[k].x, minX, cellW)) + 1];
        for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
        std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        k = from;
        for (int32_t i = 0; i < count; ++i, k = next[size_t(k)])
            cellItems[fill[size_t(cellOf(proj[k].y, minY, cellH)) * size_t(side) + size_t(cellOf(proj[k].x, minX, cellW))]++] = k;
        built = count;
        spend(int64_t(count) + int64_t(cellStart.size()));
    };
    auto isEar = [&](int32_t k) {
        const int32_t pk = prev[size_t(k)], nk = next[size_t(k)];
        const Vec2f &a = proj[pk], &b = proj[k], &e = proj[nk];
        const double o = earOrientation(a, b, e);
        if (o < 0.0)
            return false;
        if (o == 0.0)
            return true;
        const int32_t x0 = cellOf(std::min(a.x, std::min(b.x, e.x)), minX, cellW);
        const int32_t x1 = cellOf(std::max(a.x, std::max(b.x, e.x)), minX, cellW);
        const int32_t y0 = cellOf(std::min(a.y, std::min(b.y, e.y)), minY, cellH);
        const int32_t y1 = cellOf(std::max(a.y, std::max(b.y, e.y)), minY, cellH);
        int64_t looked = 0;
        bool blocked = false;
        for (int32_t y = y0; y <= y1 && !blocked; ++y)
            for (int32_t x = x0; x <= x1 && !blocked; ++x) {
                const size_t cell = size_t(y) * size_t(side) + size_t(x);
                ++looked;
                for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1] && !blocked; ++i) {
                    const int32_t j = cellItems[i];
                    ++looked;
                    if (!alive[size_t(j)] || j == pk || j == k || j == nk)
                        continue;
                    const Vec2f& q = proj[j];
                    if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == e.x && q.y == e.y))
                        continue;
                    blocked = insideTriangle(a, b, e, q);
                }
            }
        spend(looked);
        return !blocked;
    };
    try {
        buildGrid(0, m);
        for (int32_t k = 0; k < m && !stopped; ++k) {
            ear[size_t(k)] = isEar(k) ? 1 : 0;
            if (ear[size_t(k)])
                queue.push_back(k);
        }
        int32_t left = m, at = 0;
        while (left > 3 && !stopped) {
            int32_t cut = -1;
            while (!queue.empty() && cut < 0) {
                const int32_t k = queue.front();
                queue.pop_front();
                if (!alive[size_t(k)] || !ear[size_t(k)])
                    continue;
                if (waits[size_t(k)]) {
                    // Beside this pass's cut: its turn comes in the next pass.
                    waits[size_t(k)] = 0;
                    queue.push_back(k);
                    continue;
                }
                cut = k;
            }
            if (cut < 0) {
                // No ear left: the ring is not a simple polygon.
                irregular = true;
                cut = at;
            }
            const int32_t pk = prev[size_t(cut)], nk = next[size_t(cut)];
            emit(pk, cut, nk);
            next[size_t(pk)] = nk;
            prev[size_t(nk)] = pk;
            alive[size_t(cut)] = 0;
            --left;
            at = nk;
            if (left > 3 && left * 2 < built)
                buildGrid(nk, left);
            for (const int32_t k : {pk, nk}) {
                const bool was = ear[size_t(k)] != 0;
                ear[size_t(k)] = isEar(k) ? 1 : 0;
                waits[size_t(k)] = 1;
                if (ear[size_t(k)] && !was)
                    queue.push_back(k);
            }
            if (queue.empty())
                for (const int32_t k : {pk, nk})
                    if (ear[size_t(k)])
                        queue.push_back(k);
        }
        if (stopped) {
            irregular = true;
            for (int32_t k = next[size_t(at)]; next[size_t(k)] != at; k = next[size_t(k)]) emit(at, k, next[size_t(k)]);
        }
        else {
            emit(prev[size_t(at)], at, next[size_t(at)]);
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out mid-way: the rest as a fan.
        irregular = true;
        int32_t at = 0;
        while (!alive[size_t(at)]) ++at;
        for (int32_t k = next[size_t(at)]; next[size_t(k)] != at; k = next[size_t(k)]) emit(at, k, next[size_t(k)]);
    }
    TessellationBreak::shouldStop(unreported);
    return out;
}

}  // namespace

int32_t MeshProcessor::triangulate(uint64_t index)
{
    lastWasIrregular = false;
    if (index >= meshRef->polygonCount)
        return 0;
    const PolygonRecord& poly = meshRef->polygons[index];
    const int32_t n = poly.count;
    if (n < 3 || !poly.indices || !ensureScratch(n))
        return 0;
    if (n == 3) {
        tris[0] = 0;
        tris[1] = 1;
        tris[2] = 2;
        return 1;
    }
    PolygonFrame frame;
    poly.normalFrame(*this, 0.5f, frame);
    const float dominant = frame.normal[frame.mainAxis];
    const float s = dominant > 0.0f ? 1.0f : dominant < 0.0f ? -1.0f : 0.0f;
    for (int32_t k = 0; k < n; ++k) {
        Vec3f p = getPoint(poly.indices[k], 0.5f);
        proj[k] = Vec2f{-s * p[frame.u], p[frame.v]};
        ring[k] = k;
    }
    int32_t m = n;
    int32_t out = 0;
    int32_t start = 0;
    bool irregularHere = false;
    if (n > kLargePolygon) {
        out = clipLargeRing(proj, n, tris, irregularHere);
        lastWasIrregular = irregularHere;
        if (irregularHere && !(poly.flags & PolygonRecord::KeepRegular))
            irregularFlag = true;
        return out;
    }
    // Each corner tried costs up to three walks around the ring; a polygon
    // on which the search for ears fails again and again (a ring that winds
    // round the same points) would take O(n^3). Past this budget the rest is
    // cut with kept ear states, O(n^2).
    const uint64_t budget = 16 * uint64_t(n) * uint64_t(n) + 4096;
    uint64_t work = 0;
    while (m > 3) {
        if (work > budget || TessellationBreak::shouldStop(m)) {
            out = clipWithEarStates(proj, ring, m, tris, out, irregularHere);
            lastWasIrregular = irregularHere;
            if (irregularHere && !(poly.flags & PolygonRecord::KeepRegular))
                irregularFlag = true;
            return out;
        }
        int32_t cut = -1;
        for (int32_t attempt = 0; attempt < m && cut < 0; ++attempt) {
            work += 3 * uint64_t(m);
            if (TessellationBreak::shouldStop(3 * m))
                break;
            const int32_t c = (start + attempt) % m;
            const int32_t i0 = ring[c], i1 = ring[(c + 1) % m], i2 = ring[(c + 2) % m];
            const Vec2f &a = proj[i0], &b = proj[i1], &e = proj[i2];
            const double o = earOrientation(a, b, e);
            if (o < 0.0)
                continue;
            if (o > 0.0) {
                bool crosses = false;
                for (int32_t k = 0; k < m && !crosses; ++k) {
                    const int32_t j0 = ring[k], j1 = ring[(k + 1) % m];
                    if (j0 == i0 || j1 == i0 || j0 == i2 || j1 == i2)
                        continue;
                    crosses = segmentsCross2D(a, e, proj[j0], proj[j1]);
                }
                if (crosses)
                    continue;
                const Vec2f mid{(a.x + e.x) * 0.5f, (a.y + e.y) * 0.5f};
                if (!insideRing(proj, ring, m, mid))
                    continue;
            }
            bool blocked = false;
            for (int32_t k = 0; k < m && !blocked; ++k) {
                const int32_t j = ring[k];
                if (j == i0 || j == i1 || j == i2)
                    continue;
                const Vec2f& q = proj[j];
                if ((q.x == a.x && q.y == a.y) || (q.x == e.x && q.y == e.y))
                    continue;
                blocked = insideTriangle(a, b, e, q);
            }
            if (!blocked)
                cut = c;
        }
        if (cut < 0) {
            // No acceptable ear: cut the corner at ring position 0 anyway.
            irregularHere = true;
            cut = m - 1;
        }
        const int32_t removed = (cut + 1) % m;
        tris[3 * out] = ring[cut];
        tris[3 * out + 1] = ring[removed];
        tris[3 * out + 2] = ring[(cut + 2) % m];
        ++out;
        const int32_t nextPos = (cut + 2) % m;
        for (int32_t k = removed; k < m - 1; ++k)
            ring[k] = ring[k + 1];
        --m;
        start = nextPos > removed ? nextPos - 1 : nextPos;
        if (start >= m)
            start = 0;
    }
    tris[3 * out] = ring[0];
    tris[3 * out + 1] = ring[1];
    tris[3 * out + 2] = ring[2];
    ++out;
    if (irregularHere) {
        lastWasIrregular = true;
        if (!(poly.flags & PolygonRecord::KeepRegular))
            irregularFlag = true;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Adjacency tables

void MeshProcessor::dropPointPolygons()
{
    std::free(ppStart);
    std::free(ppList);
    ppStart = ppList = nullptr;
    ppPoints = 0;
}

void MeshProcessor::takePointPolygons(uint64_t*& start, uint64_t*& list, uint64_t& points)
{
    start = ppStart;
    list = ppList;
    points = ppPoints;
    ppStart = ppList = nullptr;
    ppPoints = 0;
}

bool MeshProcessor::buildPointPolygons()
{
    if (ppStart)
        return true;
    const Mesh& m = *meshRef;
    uint64_t np = m.pointCountNeeded();
    uint64_t pc = uint64_t(pointCount());
    if (pc > np)
        np = pc;
    if (np >= SIZE_MAX / sizeof(uint64_t))
        return false;
    ppStart = static_cast<uint64_t*>(std::calloc(size_t(np) + 1, sizeof(uint64_t)));
    if (!ppStart)
        return false;
    uint64_t total = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if ((p.flags & PolygonRecord::Removed) || !p.indices)
            continue;
        for (int32_t k = 0; k < p.count; ++k)
            if (p.indices[k] < np) {
                ++ppStart[p.indices[k] + 1];
                ++total;
            }
    }
    for (uint64_t k = 0; k < np; ++k)
        ppStart[k + 1] += ppStart[k];
    ppList = static_cast<uint64_t*>(std::malloc(size_t(total ? total : 1) * sizeof(uint64_t)));
    uint64_t* fillPos = static_cast<uint64_t*>(std::malloc(size_t(np ? np : 1) * sizeof(uint64_t)));
    if (!ppList || !fillPos) {
        std::free(fillPos);
        dropPointPolygons();
        return false;
    }
    std::memcpy(fillPos, ppStart, size_t(np) * sizeof(uint64_t));
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if ((p.flags & PolygonRecord::Removed) || !p.indices)
            continue;
        for (int32_t k = 0; k < p.count; ++k)
            if (p.indices[k] < np)
                ppList[fillPos[p.indices[k]]++] = i;
    }
    std::free(fillPos);
    // Each point's polygons arrive in index order, so a polygon that uses a
    // point twice sits twice in a row: keep it once.
    uint64_t w = 0;
    for (uint64_t pt = 0; pt < np; ++pt) {
        const uint64_t begin = ppStart[pt], end = ppStart[pt + 1];
        ppStart[pt] = w;
        for (uint64_t k = begin; k < end; ++k)
            if (k == begin || ppList[k] != ppList[k - 1])
                ppList[w++] = ppList[k];
    }
    ppStart[np] = w;
    ppPoints = np;
    return true;
}

const uint64_t* MeshProcessor::polygonsOfPoint(uint64_t point, size_t& n) const
{
    if (!ppStart || point >= ppPoints) {
        n = 0;
        return nullptr;
    }
    n = size_t(ppStart[point + 1] - ppStart[point]);
    return ppList + ppStart[point];
}

void meshEdgeKey(uint64_t from, uint64_t to, uint64_t& k0, uint64_t& k1, bool& ordered)
{
    // b = from, a = to: keyed (b, a) unless (a < b) differs from the lowest
    // bit of a ^ b, which spreads the keys of a point over both slots.
    const uint64_t b = from, a = to;
    const bool swap = (a < b) != bool((a ^ b) & 1u);
    ordered = !swap;
    k0 = swap ? a : b;
    k1 = swap ? b : a;
}

void MeshProcessor::dropEdgeTable()
{
    std::free(edges);
    std::free(edgePolys);
    std::free(edgeOrdered);
    edges = nullptr;
    edgePolys = nullptr;
    edgeOrdered = nullptr;
    edgeCount = 0;
}

namespace {
struct EdgeItem {
    uint64_t a, b, polygon;
    uint8_t ordered;
};
struct EdgeItemOrder : IndexComparator {
    const EdgeItem* items;
    bool less(uint64_t x, uint64_t y) const override
    {
        const EdgeItem &p = items[x], &q = items[y];
        if (p.a != q.a)
            return p.a < q.a;
        if (p.b != q.b)
            return p.b < q.b;
        if (p.polygon != q.polygon)
            return p.polygon < q.polygon;
        return x < y;
    }
};
}  // namespace

uint64_t MeshProcessor::edgeTableBytesPerCorner()
{
    return sizeof(EdgeItem) + sizeof(uint64_t) + sizeof(EdgeEntry) + sizeof(uint64_t) + 1;
}

bool MeshProcessor::buildEdgeTable()
{
    if (edges)
        return true;
    const Mesh& m = *meshRef;
    uint64_t total = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if (!(p.flags & PolygonRecord::Removed) && p.indices && p.count >= 2)
            total += uint64_t(p.count);
    }
    EdgeItem* items = static_cast<EdgeItem*>(std::malloc(size_t(total ? total : 1) * sizeof(EdgeItem)));
    uint64_t* order = static_cast<uint64_t*>(std::malloc(size_t(total ? total : 1) * sizeof(uint64_t)));
    edges = static_cast<EdgeEntry*>(std::malloc(size_t(total ? total : 1) * sizeof(EdgeEntry)));
    edgePolys = static_cast<uint64_t*>(std::malloc(size_t(total ? total : 1) * sizeof(uint64_t)));
    edgeOrdered = static_cast<uint8_t*>(std::malloc(size_t(total ? total : 1)));
    if (!items || !order || !edges || !edgePolys || !edgeOrdered) {
        std::free(items);
        std::free(order);
        dropEdgeTable();
        return false;
    }
    uint64_t k = 0;
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        if ((p.flags & PolygonRecord::Removed) || !p.indices || p.count < 2)
            continue;
        for (int32_t c = 0; c < p.count; ++c) {
            bool ord;
            meshEdgeKey(p.indices[c], p.indices[(c + 1) % p.count], items[k].a, items[k].b, ord);
            items[k].polygon = i;
            items[k].ordered = ord ? 1 : 0;
            order[k] = k;
            ++k;
        }
    }
    EdgeItemOrder cmp;
    cmp.items = items;
    sortIndices(order, size_t(total), cmp);
    edgeCount = 0;
    for (uint64_t j = 0; j < total; ++j) {
        const EdgeItem& it = items[order[j]];
        if (edgeCount == 0 || edges[edgeCount - 1].a != it.a || edges[edgeCount - 1].b != it.b) {
            edges[edgeCount] = EdgeEntry{it.a, it.b, j, 0};
            ++edgeCount;
        }
        EdgeEntry& e = edges[edgeCount - 1];
        // A polygon that runs over one edge twice is listed once.
        if (e.count == 0 || edgePolys[e.start + e.count - 1] != it.polygon) {
            edgePolys[e.start + e.count] = it.polygon;
            edgeOrdered[e.start + e.count] = it.ordered;
            ++e.count;
        }
    }
    std::free(items);
    std::free(order);
    return true;
}

const uint64_t* MeshProcessor::polygonsOfEdge(uint64_t a, uint64_t b, size_t& n) const
{
    n = 0;
    if (!edges)
        return nullptr;
    uint64_t k0, k1;
    bool ord;
    meshEdgeKey(a, b, k0, k1, ord);
    uint64_t lo = 0, hi = edgeCount;
    while (lo < hi) {
        uint64_t mid = lo + (hi - lo) / 2;
        const EdgeEntry& e = edges[mid];
        if (e.a < k0 || (e.a == k0 && e.b < k1))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < edgeCount && edges[lo].a == k0 && edges[lo].b == k1) {
        n = size_t(edges[lo].count);
        return edgePolys + edges[lo].start;
    }
    return nullptr;
}
