#include "geometry/shapes/intersect.h"

#include <cmath>

Vec3f crossOfDifferences(const Vec3f& a, const Vec3f& b, const Vec3f& c) { return cross(a - c, b - c); }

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

void QuadFace::computePlane()
{
    n = unitVector(cross(c[0] - c[2], c[1] - c[2]));
    offset = dot(n, c[0]);
}

void QuadFace::projectFourthCorner() { c[3] = c[3] - (dot(n, c[3]) - offset) * n; }

void facePlane(PrismFace& f)
{
    f.n = unitVector(cross(f.c[0] - f.c[2], f.c[1] - f.c[2]));
    f.offset = dot(f.n, f.c[0]);
}

static bool sameVec(const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool faceIsUsable(const PrismFace& f)
{
    return !(sameVec(f.c[0], f.c[1]) || sameVec(f.c[1], f.c[2]) || sameVec(f.c[0], f.c[2]));
}

void planeCrossingTwoSided(PlaneCrossing& pc, const Ray3& r)
{
    pc.s = dot(pc.n, r.d);
    if (pc.s == 0.0f) return;
    pc.t = -(dot(pc.n, r.o) - pc.offset) / pc.s;
}

void planeCrossingFrontOnly(PlaneCrossing& pc, const Ray3& r)
{
    float s = dot(pc.n, r.d);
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
    if (pc.t < rc.nearDistance && float(rc.startSide) * pc.s > 0.0f) pc.s = 0.0f;
}

bool pointInConvexPolygon(const Ray3& r, float s, const Vec3f* c, int count)
{
    for (int k = 0; k < count; ++k) {
        int j = k + 1 == count ? 0 : k + 1;
        if (edgeValue(c[k], c[j], r.o, r.d) * s > 0.0f) return false;
    }
    return true;
}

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

float quadFaceCrossing(const QuadFace& f, const Ray3& r, float tStart)
{
    float s = dot(f.n, r.d);
    float t = -(dot(f.n, r.o) - f.offset) / s;
    if (t > tStart && pointInConvexPolygon(r, s, f.c, 4)) return t;
    return RAY_FAR;
}

float prismFaceCrossing(const PrismFace& f, const Ray3& r, float tStart)
{
    if (f.offset == RAY_FAR) return RAY_FAR;
    float s = dot(f.n, r.d);
    float t = -(dot(f.n, r.o) - f.offset) / s;
    if (t > tStart && pointInConvexPolygon(r, s, f.c, 3)) return t;
    return RAY_FAR;
}

void triangleBarycentric(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& n, TriangleBarycentric& out)
{
    Vec3f e0 = p2 - p1, e1 = p0 - p2, e2 = p1 - p0;
    Vec3f a = cross(unitVector(e0), n);
    out.g0 = a * (1.0f / dot(a, e1));
    Vec3f b = cross(unitVector(e1), n);
    out.g1 = b * (1.0f / dot(b, e2));
}

void triangleBarycentricFromPoints(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, TriangleBarycentric& out)
{
    triangleBarycentric(p0, p1, p2, unitVector(crossOfDifferences(p0, p1, p2)), out);
}

// ---- boxes ----

float nudgeFloatSteps(float a, int n, int dir)
{
    if (std::fabs(a) < float(n) * 1.17549435e-38f) return float(n * dir) * 1.17549435e-38f;
    int e;
    float m = std::frexp(a, &e);
    return std::ldexp(m + float(n * dir) * 5.9604645e-08f, e);
}

Box3f inflateBoxUlps(const Box3f& b, int n)
{
    Box3f r = b;
    for (int i = 0; i < 3; ++i) {
        float lo = b.lo[i], hi = b.hi[i];
        float dlo = lo - nudgeFloatSteps(lo, n, -1);
        float dhi = nudgeFloatSteps(hi, n, 1) - hi;
        float g = dlo > dhi ? dlo : dhi;
        r.lo[i] = lo - g;
        r.hi[i] = hi + g;
    }
    return r;
}

bool boxFinite(const Box3f& b)
{
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.lo[i]) || !std::isfinite(b.hi[i])) return false;
    return true;
}

float boxIntersectRay(const Box3f& b, const Vec3f& o, const Vec3f& d, int& selector, float t0, float t1)
{
    bool exitFaces = selector == 1;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0f) continue;
        bool useMax = (d[a] > 0.0f) == exitFaces;
        float plane = useMax ? b.hi[a] : b.lo[a];
        float t = (plane - o[a]) / d[a];
        if (!(t >= t0 && t <= t1)) continue;
        int a1 = (a + 1) % 3, a2 = (a + 2) % 3;
        float p1 = o[a1] + t * d[a1], p2 = o[a2] + t * d[a2];
        if (p1 >= b.lo[a1] && p1 <= b.hi[a1] && p2 >= b.lo[a2] && p2 <= b.hi[a2]) {
            selector = a;
            return t;
        }
    }
    selector = -1;
    return RAY_FAR;
}

// Edges 0-3 run along x, 4-7 along y, 8-11 along z; the low two bits pick the
// corner on the other two axes.
void boxEdge(const Box3f& b, int j, Vec3f& start, Vec3f& dir, float& len)
{
    int axis = j >> 2, a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    start[axis] = b.lo[axis];
    start[a1] = (j & 1) ? b.hi[a1] : b.lo[a1];
    start[a2] = (j & 2) ? b.hi[a2] : b.lo[a2];
    dir = Vec3f{0, 0, 0};
    dir[axis] = 1.0f;
    len = b.hi[axis] - b.lo[axis];
}

static bool pointInBoxClosed(const Vec3f& p, const Box3f& b)
{
    return p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z && p.z <= b.hi.z;
}

template <class Face, int N>
static bool faceOverlapsBox(const Face& f, const Box3f& box, float (*crossing)(const Face&, const Ray3&, float))
{
    Box3f g = inflateBoxUlps(box, 2);
    for (int k = 0; k < N; ++k)
        if (pointInBoxClosed(f.c[k], g)) return true;
    for (int j = 0; j < 12; ++j) {
        Ray3 r;
        float len;
        boxEdge(g, j, r.o, r.d, len);
        float t = crossing(f, r, 0.0f);
        if (t > 0.0f && t < len) return true;
    }
    for (int k = 0; k < N; ++k) {
        Vec3f e = f.c[k == N - 1 ? 0 : k + 1] - f.c[k];
        float l = length(e);
        if (!(l > 0.0f)) continue;
        Vec3f d = e * (1.0f / l);
        int sel = 1;
        if (boxIntersectRay(g, f.c[k], d, sel, 0.0f, l) != RAY_FAR) return true;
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
    if (!(det != 0.0f) || !std::isfinite(det)) return false;
    float inv = 1.0f / det;
    Vec3f x = (a.offset * c0 + b.offset * c1 + c.offset * c2) * inv;
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z)) return false;
    out = x;
    return true;
}
