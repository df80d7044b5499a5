/*
 * Works out where rays cross planes, triangles and quads, and whether triangles, quads, hexahedra
 * and sphere surfaces touch a box. A plane is a normal n and an offset with dot(n, p) = offset,
 * and the slope s = dot(n, d) of a ray against it passes from the plane crossing to the polygon
 * tests, where it makes the edge signs comparable. A plane crossing reports a miss as s = 0, a
 * face crossing as RAY_FAR. The triangle test against a box also exists in a prepared form, whose
 * OverlapBox and OverlapTriangle must be filled before the test and which has to agree with the
 * direct one.
 */
#include "geometry/shapes/intersect.h"

#include <cmath>
#include <cstring>

Vec3f crossOfDifferences(const Vec3f& a, const Vec3f& b, const Vec3f& c) { return cross(a - c, b - c); }

// With a = (1, 0, 2), b = (0, 1, 2) and c = (0, 0, 2) the cross product is (0, 0, 1) and the
// offset 2. Points on one line give a zero normal and false; the plane is written even then, so
// the result must be checked before it is used.
bool planeFromPoints(const Vec3f& a, const Vec3f& b, const Vec3f& c, Plane3& plane)
{
    Vec3f n = crossOfDifferences(a, b, c);
    float l2 = dot(n, n);
    bool ok = l2 > 0.0f;
    if (ok) n = n * (1.0f / std::sqrt(l2));
    plane.n = n;
    plane.offset = dot(n, b);
    return ok;
}

// Only corners 0 to 2 define the plane. Corner 3 may lie off it until projectFourthCorner moves
// it.
void QuadFace::computePlane()
{
    n = normalize(cross(c[0] - c[2], c[1] - c[2]));
    offset = dot(n, c[0]);
}

// Slides corner 3 along n by its signed distance from the plane. This needs the unit normal and
// offset of computePlane, which must run first.
void QuadFace::projectFourthCorner() { c[3] = c[3] - (dot(n, c[3]) - offset) * n; }

void facePlane(PrismFace& f)
{
    f.n = normalize(cross(f.c[0] - f.c[2], f.c[1] - f.c[2]));
    f.offset = dot(f.n, f.c[0]);
}

static bool sameVec(const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Corners are compared exactly: two that differ in the last bit count as distinct.
bool faceIsUsable(const PrismFace& f)
{
    return !(sameVec(f.c[0], f.c[1]) || sameVec(f.c[1], f.c[2]) || sameVec(f.c[0], f.c[2]));
}

// A parallel ray leaves s = 0 and t untouched, so s must be read before t. With n = (0, 0, 1),
// offset 5, origin z = 1 and direction +z, s is 1 and t = -(1 - 5) / 1 = 4.
void planeCrossingTwoSided(PlaneCrossing& pc, const Ray3& r)
{
    pc.s = dot(pc.n, r.d);
    if (pc.s == 0.0f) return;
    pc.t = -(dot(pc.n, r.o) - pc.offset) / pc.s;
}

void planeCrossingFrontOnly(PlaneCrossing& pc, const Ray3& r)
{
    float s = dot(pc.n, r.d);
    // Written as a negation so that a NaN slope is a miss too, like a parallel ray or one that
    // comes from behind.
    if (!(s < 0.0f)) {
        pc.s = 0.0f;
        return;
    }
    pc.s = s;
    pc.t = -(dot(pc.n, r.o) - pc.offset) / s;
}

void planeCrossingNear(PlaneCrossing& pc, const RayContext& rc)
{
    planeCrossingTwoSided(pc, Ray3{rc.origin, rc.direction});
    if (pc.s == 0.0f) return;
    // Close to its start, a ray whose direction agrees in sign with startSide is leaving the
    // surface it began on, so that crossing is dropped. A startSide of 0 makes the product 0 and
    // drops nothing.
    if (pc.t < rc.nearDistance && float(rc.startSide) * pc.s > 0.0f) pc.s = 0.0f;
}

// Multiplying by s lets one sign rule serve rays from both sides. A zero edge value does not
// reject, so a crossing exactly on an edge counts as inside, unlike in the ContainsCrossing tests
// below.
bool pointInConvexPolygon(const Ray3& r, float s, const Vec3f* c, int count)
{
    for (int k = 0; k < count; ++k) {
        int j = k + 1 == count ? 0 : k + 1;
        if (edgeValue(c[k], c[j], r.o, r.d) * s > 0.0f) return false;
    }
    return true;
}

// The strict comparison rejects a crossing on an edge. It also rejects s = 0 at the first edge, so
// a plane crossing that already missed needs no check of its own beforehand.
bool quadContainsCrossing(const Vec3f c[4], float& s, const Ray3& r)
{
    for (int k = 0; k < 4; ++k) {
        if (!(edgeValue(c[k], c[(k + 1) & 3], r.o, r.d) * s < 0.0f)) {
            s = 0.0f;
            return false;
        }
    }
    return true;
}

bool triangleContainsCrossingTwoSided(const Vec3f c[3], float& s, const Ray3& r)
{
    for (int k = 0; k < 3; ++k) {
        if (!(edgeValue(c[k], c[k == 2 ? 0 : k + 1], r.o, r.d) * s < 0.0f)) {
            s = 0.0f;
            return false;
        }
    }
    return true;
}

// Takes s as negative, as planeCrossingFrontOnly leaves it on a hit, which turns the two-sided
// test into a plain edge value > 0. The incoming s is not read, so a miss (s = 0) has to be sorted
// out before the call.
bool triangleContainsCrossingFrontOnly(const Vec3f c[3], float& s, const Ray3& r)
{
    for (int k = 0; k < 3; ++k) {
        if (!(edgeValue(c[k], c[k == 2 ? 0 : k + 1], r.o, r.d) > 0.0f)) {
            s = 0.0f;
            return false;
        }
    }
    return true;
}

// A ray parallel to the face makes t infinite or NaN, as s = 0 is not singled out. The callers
// here therefore compare the result with an upper limit instead of testing it for equality with
// RAY_FAR.
float quadFaceCrossing(const QuadFace& f, const Ray3& r, float tStart)
{
    float s = dot(f.n, r.d);
    float t = -(dot(f.n, r.o) - f.offset) / s;
    if (t > tStart && pointInConvexPolygon(r, s, f.c, 4)) return t;
    return RAY_FAR;
}

float prismFaceCrossing(const PrismFace& f, const Ray3& r, float tStart)
{
    // An offset of RAY_FAR marks a face that takes no part, so its normal is not looked at.
    if (f.offset == RAY_FAR) return RAY_FAR;
    float s = dot(f.n, r.d);
    float t = -(dot(f.n, r.o) - f.offset) / s;
    if (t > tStart && pointInConvexPolygon(r, s, f.c, 3)) return t;
    return RAY_FAR;
}

// g0 is perpendicular to the edge p1 p2 and scaled so that dot(g0, p - p2) is p0's weight; dot(g1,
// p - p0) is p1's weight, and the third is 1 minus both. For p0 = (1, 0, 0), p1 = (0, 1, 0) and p2
// at the origin, g0 is (1, 0, 0) and g1 is (0, 1, 0). Flipping n changes nothing, since its sign
// cancels in the division. The triangle must have area.
void triangleBarycentric(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& n, TriangleBarycentric& out)
{
    Vec3f e0 = p2 - p1, e1 = p0 - p2, e2 = p1 - p0;
    Vec3f a = cross(normalize(e0), n);
    out.g0 = a * (1.0f / dot(a, e1));
    Vec3f b = cross(normalize(e1), n);
    out.g1 = b * (1.0f / dot(b, e2));
}

void triangleBarycentricFromPoints(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, TriangleBarycentric& out)
{
    triangleBarycentric(p0, p1, p2, normalize(crossOfDifferences(p0, p1, p2)), out);
}

// ---- boxes ----

bool boxFinite(const Box3f& b)
{
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.lo[i]) || !std::isfinite(b.hi[i])) return false;
    return true;
}

static bool pointInBoxClosed(const Vec3f& p, const Box3f& b)
{
    return p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z && p.z <= b.hi.z;
}

// Looks for a face corner in the box, a face edge leaving it, or a box edge piercing the face. The
// last is needed for a large face whose corners and edges stay outside. The box is grown by two
// ulps so that mere touching survives rounding.
template <class Face, int N>
static bool faceOverlapsBox(const Face& f, const Box3f& box, float (*crossing)(const Face&, const Ray3&, float))
{
    // The octree build asks many faces against one box in a row: keep the
    // last grown box per thread.
    thread_local Box3f lastBox{{1, 1, 1}, {-1, -1, -1}}, lastGrown;
    if (std::memcmp(&lastBox, &box, sizeof box) != 0) {
        lastGrown = box;
        lastGrown.inflateUlps(2);
        lastBox = box;
    }
    const Box3f g = lastGrown;
    for (int k = 0; k < N; ++k)
        if (pointInBoxClosed(f.c[k], g)) return true;
    // The answer is true when any of the three kinds of contact exists, so
    // the cheaper face-edge test goes before the twelve box edges: a face
    // that straddles a box face, the common case deep in the tree, is found
    // by one of its own edges.
    for (int k = 0; k < N; ++k) {
        Vec3f e = f.c[k == N - 1 ? 0 : k + 1] - f.c[k];
        float l = length(e);
        if (!(l > 0.0f)) continue;
        Vec3f d = e * (1.0f / l);
        int axis;
        // Both corners are known to be outside by now, so an edge that meets the box must also
        // leave it within its length l; looking for exits is enough.
        if (g.intersectRay(f.c[k], d, BoxFaceExit, 0.0f, l, axis) != RAY_FAR) return true;
    }
    for (int j = 0; j < 12; ++j) {
        Ray3 r;
        float len = g.edge(j, r.o, r.d);
        float t = crossing(f, r, 0.0f);
        if (t > 0.0f && t < len) return true;
    }
    return false;
}

bool triangleOverlapsBox(const PrismFace& f, const Box3f& box)
{
    return faceOverlapsBox<PrismFace, 3>(f, box, prismFaceCrossing);
}

bool quadOverlapsBox(const QuadFace& f, const Box3f& box)
{
    return faceOverlapsBox<QuadFace, 4>(f, box, quadFaceCrossing);
}

// The prepared form of faceOverlapsBox<PrismFace, 3>: each step below is the
// one the unprepared test takes (Box3f::edge, Box3f::intersectRay,
// prismFaceCrossing, pointInConvexPolygon, edgeValue), its operands taken
// from the records instead of worked out again. The answer is an "or" of
// pure tests, so the order they run in changes nothing.
void OverlapBox::prepare(const Box3f& box)
{
    Box3f g = box;
    g.inflateUlps(2);
    prepareGrown(g);
}

// Takes a box that has already been inflated; growing it again would make the answers differ from
// the direct test.
void OverlapBox::prepareGrown(const Box3f& grownBox)
{
    grown = grownBox;
    // Box3f::edge j: from corner kStart[j] along its axis, as long as the box.
    static const int kStart[12] = {0, 4, 2, 6, 0, 1, 4, 5, 0, 2, 1, 3};
    // Bits 4, 2 and 1 of a start corner choose the high side of x, y and z. Edge 2 runs along z
    // from corner 2, which is (lo.x, hi.y, lo.z). The bit of an edge's own axis is clear, so each
    // edge runs from low to high.
    for (int j = 0; j < 12; ++j) {
        const int a = j < 4 ? 2 : (j < 8 ? 1 : 0), c = kStart[j];
        const Vec3f o{(c & 4) ? grown.hi.x : grown.lo.x, (c & 2) ? grown.hi.y : grown.lo.y,
                      (c & 1) ? grown.hi.z : grown.lo.z};
        start[j] = o;
        axis[j] = uint8_t(a);
        length[j] = grown.hi[a] - grown.lo[a];
        // The direct test accepts t < length even when t is the miss value RAY_FAR, which happens
        // on a box edge longer than that. The flag carries this case over.
        longerThanFar[j] = RAY_FAR < length[j];
        minus2Start[j] = Vec3f{-2.0f * o.x, -2.0f * o.y, -2.0f * o.z};
    }
}

static const Vec3f kUnitAxis[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

void OverlapTriangle::prepare(const PrismFace& face)
{
    f = face;
    // Data derived from the previous face becomes invalid here; prepareFace rebuilds it on demand.
    faceMade = false;
    for (int k = 0; k < 3; ++k) {
        const int j = k == 2 ? 0 : k + 1;
        const Vec3f e = f.c[j] - f.c[k];
        const float l = ::length(e);
        length[k] = l;
        dir[k] = l > 0.0f ? e * (1.0f / l) : Vec3f{0.0f, 0.0f, 0.0f};
    }
}

// Fills the record from a const method on first use, so threads must not share a triangle whose
// face data is not yet made.
void OverlapTriangle::prepareFace() const
{
    for (int k = 0; k < 3; ++k) {
        const int j = k == 2 ? 0 : k + 1;
        sum[k] = f.c[k] + f.c[j];
        const Vec3f pq = f.c[k] - f.c[j];
        for (int a = 0; a < 3; ++a) edgeCross[k][a] = cross(pq, kUnitAxis[a]);
    }
    for (int a = 0; a < 3; ++a) axisDot[a] = dot(f.n, kUnitAxis[a]);
    faceMade = true;
}

// Box3f::intersectRay(o, d, BoxFaceExit, 0, tmax, axis) != RAY_FAR.
static inline bool segmentExitsBox(const Box3f& b, const Vec3f& o, const Vec3f& d, float tmax)
{
    for (int a = 0; a < 3; ++a) {
        const float da = d[a];
        if (da == 0.0f) continue;
        // Only the face the direction points at can be an exit. For a box from 0 to 1, origin (-1,
        // 0.5, 0.5) and direction +x, t = (1 + 1) / 1 = 2, and y and z stay at 0.5: an exit if
        // tmax is at least 2.
        const bool minFace = !(da > 0.0f);
        const float t = ((minFace ? b.lo[a] : b.hi[a]) - o[a]) / da;
        if (!(0.0f <= t && t <= tmax)) continue;
        const int ib = (a + 1) % 3, ic = (a + 2) % 3;
        const float pb = o[ib] + t * d[ib], pc = o[ic] + t * d[ic];
        if (pb >= b.lo[ib] && pb <= b.hi[ib] && pc >= b.lo[ic] && pc <= b.hi[ic]) return t != RAY_FAR;
    }
    return false;  // the miss answer, RAY_FAR
}

bool triangleOverlapsBox(const OverlapTriangle& t, const OverlapBox& box)
{
    const Box3f& g = box.grown;
    const PrismFace& f = t.f;
    for (int k = 0; k < 3; ++k)
        if (pointInBoxClosed(f.c[k], g)) return true;
    for (int k = 0; k < 3; ++k) {
        if (!(t.length[k] > 0.0f)) continue;
        if (segmentExitsBox(g, f.c[k], t.dir[k], t.length[k])) return true;
    }
    // Box edge j: prismFaceCrossing(f, edge j, 0) is its crossing tc when
    // the face takes part, tc > 0 and the crossing lies inside the face, and
    // RAY_FAR otherwise; the edge meets the face when that lies in (0, length).
    if (f.offset == RAY_FAR) {
        for (int j = 0; j < 12; ++j)
            if (box.longerThanFar[j]) return true;
        return false;
    }
    // Left until the corner and edge tests have failed, since many overlaps are settled without
    // it.
    if (!t.faceMade) t.prepareFace();
    // n . start for the box corners the edges start from (the dot's own
    // products and order).
    static const int kStart[12] = {0, 4, 2, 6, 0, 1, 4, 5, 0, 2, 1, 3};
    const float px[2] = {f.n.x * g.lo.x, f.n.x * g.hi.x}, py[2] = {f.n.y * g.lo.y, f.n.y * g.hi.y},
                pz[2] = {f.n.z * g.lo.z, f.n.z * g.hi.z};
    for (int j = 0; j < 12; ++j) {
        const int a = box.axis[j], c = kStart[j];
        const float s = t.axisDot[a];
        const float nDotStart = px[(c >> 2) & 1] + py[(c >> 1) & 1] + pz[c & 1];
        const float tc = -(nDotStart - f.offset) / s;
        const bool far = box.longerThanFar[j];
        // A crossing at or behind the start, or a NaN, stands for the direct test's RAY_FAR, which
        // only an overlong edge accepts.
        if (!(tc > 0.0f)) {
            if (far) return true;
            continue;
        }
        const bool shorter = tc < box.length[j];
        // Neither outcome of the inside test could give a hit on this edge, so the three edge
        // products are saved.
        if (!shorter && !far) continue;
        bool inside = true;
        // sum[k] + minus2Start[j] is (c[k] - o) + (c[next] - o) for the edge start o, so the
        // triangle's part is reused over the box edges. As in pointInConvexPolygon, zero counts as
        // inside.
        for (int k = 0; k < 3 && inside; ++k)
            if (dot(t.sum[k] + box.minus2Start[j], t.edgeCross[k][a]) * s > 0.0f) inside = false;
        if (inside ? shorter : far) return true;
    }
    return false;
}

bool hexahedronOverlapsBox(const Vec3f corners[8], const Box3f& box)
{
    // The mean of the corners lies inside a convex solid, so a hexahedron wholly within the box is
    // found here without any face work.
    Vec3f centroid{0, 0, 0};
    for (int i = 0; i < 8; ++i) centroid = centroid + corners[i];
    centroid = centroid * 0.125f;
    if (centroid.x >= box.lo.x && centroid.x <= box.hi.x && centroid.y >= box.lo.y && centroid.y <= box.hi.y &&
        centroid.z >= box.lo.z && centroid.z <= box.hi.z)
        return true;
    // Each row holds the corners that share one index bit; 0, 4, 5, 1 all have bit 2 clear.
    // Neighbours in a row differ in a single bit, so they go round the face, as the polygon test
    // needs.
    static const int kFaces[6][4] = {{0, 4, 5, 1}, {2, 6, 7, 3}, {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 5, 7, 3}};
    QuadFace faces[6];
    for (int f = 0; f < 6; ++f) {
        for (int k = 0; k < 4; ++k) faces[f].c[k] = corners[kFaces[f][k]];
        faces[f].computePlane();
    }
    Vec3f centre;
    box.center(centre);
    const Ray3 r{centre, Vec3f{1, 0, 0}};
    for (int f = 0; f < 6; ++f)
        if (quadFaceCrossing(faces[f], r, 0.0f) < RAY_FAR) return true;
    for (int f = 0; f < 6; ++f)
        if (quadOverlapsBox(faces[f], box)) return true;
    return false;
}

// Solves |p + t q| = rho for t, where q is the segment's vector and not its end point. With rho =
// 1, p = (-2, 0) and q = (4, 0), a = 32, b = -16 and disc = 64, giving t = 0.25 and 0.75. A
// segment of zero length never meets the circle.
bool segmentMeetsCircle(float cx, float cy, float rho, float px, float py, float qx, float qy, bool startInsideCounts)
{
    (void)cx;
    (void)cy;  // p is already relative to the centre
    float a = 2.0f * (qx * qx + qy * qy);
    if (a == 0.0f) return false;
    float b = 2.0f * (px * qx + py * qy);
    float disc = b * b - 2.0f * a * (px * px + py * py - rho * rho);
    if (disc < 0.0f) return false;
    float sq = std::sqrt(disc);
    float t0 = (-b - sq) / a, t1 = (-b + sq) / a;
    if ((t0 >= 0.0f && t0 <= 1.0f) || (t1 >= 0.0f && t1 <= 1.0f)) return true;
    // Roots on both sides of 0 mean that the start is inside the circle; as neither lies in 0 to
    // 1, the whole segment is.
    return startInsideCounts && ((t0 < 0.0f) != (t1 < 0.0f));
}

bool threePlaneIntersection(const Plane3& a, const Plane3& b, const Plane3& c, Vec3f& out)
{
    // Rows of M are the normals; X = M^-1 (offsets) through the adjugate.
    const Vec3f& r0 = a.n;
    const Vec3f& r1 = b.n;
    const Vec3f& r2 = c.n;
    Vec3f c0 = cross(r1, r2), c1 = cross(r2, r0), c2 = cross(r0, r1);
    float det = dot(r0, c0);
    // NaN passes the comparison with zero and is caught by isfinite. On failure, here or below,
    // out keeps its old value.
    if (!(det != 0.0f) || !std::isfinite(det)) return false;
    float inv = 1.0f / det;
    Vec3f x = (a.offset * c0 + b.offset * c1 + c.offset * c2) * inv;
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z)) return false;
    out = x;
    return true;
}

// Angle 0 maps to u = 0.5 and angleRange to count - 0.5, the centres of the first and last of
// count unit cells. With count = 4 and a range of 0.6, an angle of 0.2 gives u = 1.5. A zero q has
// no angle and keeps 0.5.
void apexAngleCoordinates(const Vec3f& q, const Vec3f& axis, const Vec3f& across, float angleRange, float count,
                          float& u, float& v)
{
    const float lq = length(q);
    u = 0.5f;
    if (lq > 0.0f) {
        const float cq = dot(q, axis) / lq;
        // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
        const float ang = cq >= 1.0f ? 0.0f : (cq <= -1.0f ? 3.14159265f : std::acos(cq));
        u = (count - 1.0f) * ang / angleRange + 0.5f;
    }
    v = dot(across, q) + 0.5f;
}

// ---- spheres ----

void sphereBounds(const Vec3f& c, float r, Box3f& out)
{
    out.lo = Vec3f{c.x - r, c.y - r, c.z - r};
    out.hi = Vec3f{c.x + r, c.y + r, c.z + r};
}

bool sphereSurfaceOverlapsBox(const Vec3f& c, float r, const Box3f& box)
{
    // A small sphere wholly inside the box crosses none of its faces, so only this test finds it.
    if (pointInBoxClosed(c, box)) return true;
    const float rr = r * r;
    for (int j = 0; j < 3; ++j) {
        const int a = j == 0 ? 1 : 0, b = j == 2 ? 1 : 2;
        for (int side = 0; side < 2; ++side) {
            const float f = side ? box.hi[j] : box.lo[j];
            const float h = f - c[j];
            // Squared radius of the circle that the face's plane cuts from the sphere: r = 5 at a
            // distance of 3 gives 16, so rho = 4. A plane that misses or just touches the sphere
            // is skipped.
            const float q = rr - h * h;
            if (!(q > 0.0f)) continue;
            const float rho = std::sqrt(q);
            // The face rectangle in the plane's two remaining axes, with the
            // circle's centre (the projection of c) at the origin.
            const float x0 = box.lo[a] - c[a], x1 = box.hi[a] - c[a];
            const float y0 = box.lo[b] - c[b], y1 = box.hi[b] - c[b];
            // The circle's centre inside the face: the circle meets the face
            // unless it surrounds it (the face then lies inside the ball, and
            // the surface does not enter the box through it).
            if (x0 < 0.0f && 0.0f < x1 && y0 < 0.0f && 0.0f < y1) {
                // Distances to the farthest face corner. A face from -1 to 2 by -1 to 3 gives 4 +
                // 9 = 13, below q = 16, so the circle surrounds it.
                const float fx = std::fmax(-x0, x1), fy = std::fmax(-y0, y1);
                if (fx * fx + fy * fy >= q) return true;
                continue;
            }
            const float ex = x1 - x0, ey = y1 - y0;
            // With its centre not inside the face, the circle can reach the face only across one
            // of the four sides. A side wholly inside the circle is no contact with the surface,
            // hence the false.
            if (segmentMeetsCircle(0, 0, rho, x0, y0, ex, 0, false) || segmentMeetsCircle(0, 0, rho, x1, y0, 0, ey, false) ||
                segmentMeetsCircle(0, 0, rho, x1, y1, -ex, 0, false) || segmentMeetsCircle(0, 0, rho, x0, y1, 0, -ey, false))
                return true;
        }
    }
    return false;
}
