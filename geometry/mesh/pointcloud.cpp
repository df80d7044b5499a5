/*
 * Builds a k-d tree over the mesh's unused points, then grows a surface from one triangle by
 * repeated nearest-point queries. Inside the class, points go by entry number, an index into
 * points; indices turns an entry back into the mesh's own row when a triangle is written. The
 * driver first collects the entries and sizes edges, then builds the tree, and only then searches,
 * because the queries read points and nodes while the edge counts are addressed by entry. Each
 * accepted triangle updates those counts, which decide whether a later edge may still grow.
 */
#include "geometry/mesh/pointcloud.h"

#include <algorithm>
#include <cmath>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"

PointCloudConnector::PointCloudConnector(MeshExt& m, float r) : mesh(m), radius(r) {}

uint32_t PointCloudConnector::build(std::vector<uint64_t>& order, size_t lo, size_t hi)
{
    // The node's place is taken before its children are built, so a parent precedes them and its
    // index is known early. It is filled in as a leaf, which is final for a one-entry range; the
    // range must not be empty, as order[lo] is read at once.
    const uint32_t at = uint32_t(nodes.size());
    nodes.push_back(Node{-1, 0.0f, order[lo], 0, 0});
    if (hi - lo <= 1)
        return at;
    Vec3f mn = points[size_t(order[lo])], mx = mn;
    for (size_t i = lo; i < hi; ++i) {
        const Vec3f& p = points[size_t(order[i])];
        mn = Vec3f{std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = Vec3f{std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    const Vec3f e = mx - mn;
    const int axis = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
    auto coord = [&](uint64_t i) { const Vec3f& p = points[size_t(i)]; return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    std::sort(order.begin() + std::ptrdiff_t(lo), order.begin() + std::ptrdiff_t(hi),
              [&](uint64_t a, uint64_t b) { return coord(a) < coord(b) || (coord(a) == coord(b) && a < b); });
    // Four points at x = 0, 1, 2, 3 give m = 2 and split 2: the lower half holds 0 and 1, the
    // upper 2 and 3. Coordinates equal to the split may land on both sides, which is why nearest
    // compares with >= and <=.
    const size_t m = (lo + hi) / 2;
    const float split = coord(order[m]);
    const uint32_t lower = build(order, lo, m);
    const uint32_t upper = build(order, m, hi);
    nodes[at] = Node{axis, split, 0, lower, upper};
    return at;
}

// Iterative descent with an explicit stack: the tree of 10^5 points is
// shallow, but the walk keeps no recursion either way.
void PointCloudConnector::nearest(uint32_t start, Search& s) const
{
    std::vector<uint32_t> stack{start};
    while (!stack.empty()) {
        const Node& n = nodes[stack.back()];
        stack.pop_back();
        if (n.axis < 0) {
            const Vec3f& p = points[size_t(n.entry)];
            if (s.halfSpace && (!(dot(s.d, p) > s.offset) || n.entry == s.skipA || n.entry == s.skipB))
                continue;
            const Vec3f w = p - s.q;
            const float d2 = dot(w, w);
            if (!(d2 <= s.r2))
                continue;
            // best stays sorted by squared distance. A newcomer goes in front of entries at the
            // same distance, so when the list is full a tie is won by the point visited last.
            auto it = std::lower_bound(s.best.begin(), s.best.end(), d2,
                                       [](const std::pair<float, uint64_t>& e, float v) { return e.first < v; });
            s.best.insert(it, std::make_pair(d2, n.entry));
            if (s.best.size() > s.k)
                s.best.pop_back();
            if (s.best.size() == s.k) {
                s.r2 = s.best.back().first;
                // The radius shrinks to the k-th best distance, widened by a hair so that rounding
                // in the split tests does not prune a subtree holding an equally near point. It is
                // derived from best each time, so the widening does not add up.
                const float r = std::sqrt(s.r2) * 1.00001f;
                s.r2 = r * r;
            }
            continue;
        }
        const float c = n.axis == 0 ? s.q.x : n.axis == 1 ? s.q.y : s.q.z;
        const float r = std::sqrt(s.r2);
        // The near child last on the stack: it is searched first.
        if (c < n.split) {
            if (c + r >= n.split) stack.push_back(n.upper);
            stack.push_back(n.lower);
        }
        else {
            if (c - r <= n.split) stack.push_back(n.lower);
            stack.push_back(n.upper);
        }
    }
}

int PointCloudConnector::edgeUses(uint64_t a, uint64_t b) const
{
    // Edges have no direction here: the pair is filed under its smaller entry, so (7, 3) and (3,
    // 7) meet in edges[3].
    if (a > b)
        std::swap(a, b);
    const auto& set = edges[size_t(a)];
    auto it = std::lower_bound(set.begin(), set.end(), b,
                               [](const std::pair<uint64_t, uint8_t>& e, uint64_t v) { return e.first < v; });
    return it != set.end() && it->first == b ? it->second : 0;
}

void PointCloudConnector::registerEdge(uint64_t a, uint64_t b)
{
    if (a > b)
        std::swap(a, b);
    auto& set = edges[size_t(a)];
    auto it = std::lower_bound(set.begin(), set.end(), b,
                               [](const std::pair<uint64_t, uint8_t>& e, uint64_t v) { return e.first < v; });
    if (it != set.end() && it->first == b)
        it->second = 2;
    else
        set.insert(it, std::make_pair(b, uint8_t(1)));
}

void PointCloudConnector::addTriangle(uint64_t a, uint64_t b, uint64_t c)
{
    if (MeshDynamicPolygon* d = mesh.addDynamicPolygon(3)) {
        d->poly.indices[0] = indices[size_t(a)];
        d->poly.indices[1] = indices[size_t(b)];
        d->poly.indices[2] = indices[size_t(c)];
        d->poly.tag = 0;
        d->poly.group = 0;
        d->poly.flags = 0;
        ++added;
    }
    // The edges are counted even when the mesh gave no polygon. Each growth step thereby uses up
    // an open edge, and the work list runs empty.
    registerEdge(a, b);
    registerEdge(b, c);
    registerEdge(c, a);
}

bool PointCloudConnector::occupied(uint64_t a, uint64_t b, uint64_t c) const
{
    const Vec3f& A = points[size_t(a)];
    const Vec3f& B = points[size_t(b)];
    const Vec3f& C = points[size_t(c)];
    const Vec3f centre = (A + B + C) / 3.0f;
    float r2 = 0.0f;
    for (const Vec3f* p : {&A, &B, &C}) r2 = std::max(r2, dot(*p - centre, *p - centre));
    Search s;
    s.q = centre;
    s.k = 3;
    // The search reaches just past the farthest corner, so the corners themselves are found. If
    // the three nearest entries are not exactly a, b and c, another point sits at least as close
    // to the centre.
    s.r2 = 1.0001f * r2;
    nearest(root, s);
    if (s.best.size() != 3)
        return false;
    uint64_t want[3] = {a, b, c}, got[3] = {s.best[0].second, s.best[1].second, s.best[2].second};
    std::sort(want, want + 3);
    std::sort(got, got + 3);
    return !std::equal(want, want + 3, got);
}

bool PointCloudConnector::expand(uint64_t a, uint64_t b, uint64_t c, uint64_t& e)
{
    // An edge another triangle closed since it was listed is no longer open.
    if (edgeUses(a, b) > 1)
        return false;
    const Vec3f& A = points[size_t(a)];
    const Vec3f& B = points[size_t(b)];
    const Vec3f& C = points[size_t(c)];
    // dir lies in the triangle's plane and points away from c. With A = (0,0,0), B = (1,0,0), C =
    // (0,1,0), n is (0,0,1) and dir is (0,-1,0), so the half space below keeps points with y < 0.
    const Vec3f n = cross(A - C, B - C);
    const Vec3f dir = cross(n, A - B);
    // A degenerate triangle has no side to grow towards.
    if (!(lengthSquared(n) > 0.0f) || !(lengthSquared(dir) > 0.0f))
        return false;
    Search s;
    s.q = (A + B) * 0.5f;
    s.k = 1;
    // Squaring a radius of 1.8e19 or more would approach or pass the float range, so the largest
    // float stands for no limit.
    s.r2 = radius < 1.8e19f ? radius * radius : 3.4028235e38f;
    s.halfSpace = true;
    s.d = normalize(dir);
    s.offset = dot(s.d, A);
    s.skipA = a;
    s.skipB = b;
    nearest(root, s);
    if (s.best.empty())
        return false;
    e = s.best[0].second;
    return edgeUses(e, b) <= 1 && edgeUses(e, a) <= 1 && !occupied(e, b, a);
}

uint64_t PointCloudConnector::run()
{
    mesh.flushDynamicPolygons();
    VertexMap* map = mesh.pointsMap();
    const uint64_t n = map ? map->elementCount() : 0;
    if (n < 3)
        return 0;
    std::vector<bool> used(size_t(n), false);
    for (uint64_t i = 0; i < mesh.polygonCount; ++i) {
        const PolygonRecord& p = mesh.polygons[i];
        if ((p.flags & PolygonRecord::Removed) || !p.indices)
            continue;
        for (int32_t k = 0; k < p.count; ++k)
            if (p.indices[k] < n) used[size_t(p.indices[k])] = true;
    }
    for (uint64_t i = 0; i < n; ++i)
        if (!used[size_t(i)]) {
            float xyz[3] = {0, 0, 0};
            map->getFloats(0.5f, i, xyz);
            points.push_back(Vec3f{xyz[0], xyz[1], xyz[2]});
            indices.push_back(i);
        }
    if (points.size() < 3)
        return 0;
    edges.resize(points.size());
    std::vector<uint64_t> order(points.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // One leaf per point and two non-empty halves per split make 2n - 1 nodes.
    nodes.reserve(2 * points.size());
    root = build(order, 0, order.size());

    Search start;
    start.q = points[0];
    start.k = 3;
    start.r2 = 3.4028235e38f;
    nearest(root, start);
    if (start.best.size() < 3)
        return 0;
    const uint64_t p0 = start.best[0].second, p1 = start.best[1].second, p2 = start.best[2].second;
    addTriangle(p0, p1, p2);
    // The work list holds the edges still to grow, the next one on top, in
    // the order the recursive growth would visit them.
    struct Edge {
        uint64_t a, b, c;
    };
    std::vector<Edge> work{{p2, p0, p1}, {p1, p2, p0}, {p0, p1, p2}};
    while (!work.empty()) {
        const Edge w = work.back();
        work.pop_back();
        uint64_t e = 0;
        if (!expand(w.a, w.b, w.c, e))
            continue;
        // The parent runs a to b, the new triangle b to a, which keeps the orientation equal
        // across the shared edge. The two edges pushed next follow the new triangle's own
        // direction, a to e and e to b.
        addTriangle(e, w.b, w.a);
        work.push_back(Edge{w.a, e, w.b});
        work.push_back(Edge{e, w.b, w.a});
    }
    mesh.flushDynamicPolygons();
    return added;
}
