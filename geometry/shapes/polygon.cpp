/*
 * Builds a planar polygon and tests it against rays and boxes. newPolygon takes one pool block,
 * and polygonSetup fills in the plane and the flattened outline, setting proper last. intersect
 * and addBoundPoints turn away a record without that flag. A ray is cut with the plane and the
 * crossing goes to polygonContainsPoint; polygonRayCrossing does the same for box edges in
 * overlapsBox. Corners in space are rebuilt from the plane, so N, offset and the kept axes must
 * stay in step.
 */
#include "geometry/shapes/polygon.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include "geometry/shapes/intersect.h"

static bool finite3(const Vec3f& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

// Plane, axes and projected vertices; proper only with a usable normal and
// a non-zero projected area.
static void polygonSetup(ShPolygon& s, const Vec3f* p, int32_t n)
{
    // Set before the early returns, so byteSize covers the whole block even for a rejected
    // outline.
    s.count = n;
    s.proper = 0;
    s.N = Vec3f{0, 0, 0};
    s.offset = 0.0f;
    s.keptA = 1;
    s.keptB = 2;
    s.dropped = 0;
    float (*v)[2] = s.vertices();
    for (int32_t i = 0; i < n; ++i) v[i][0] = v[i][1] = 0.0f;
    if (n < 3) return;
    for (int32_t i = 0; i < n; ++i)
        if (!finite3(p[i])) return;
    Vec3f nn{0, 0, 0};
    for (int32_t j = 1; j < n - 1 && lengthSquared(nn) == 0.0f; ++j)
        for (int32_t k = j + 1; k < n; ++k) {
            const Vec3f c = crossOfDifferences(p[0], p[j], p[k]);
            if (lengthSquared(c) > 0.0f && finite3(c)) {
                nn = normalize(c);
                break;
            }
        }
    if (!(lengthSquared(nn) > 0.0f)) return;
    s.N = nn;
    s.offset = dot(nn, p[0]);
    int drop = 0;
    // Dropping the largest component keeps the divisor in polygonVertex at about 0.577 or more in
    // size. N = (0, 0.6, 0.8) drops z and keeps x and y.
    for (int a = 1; a < 3; ++a)
        if (std::fabs(nn[a]) > std::fabs(nn[drop])) drop = a;
    s.dropped = uint8_t(drop);
    s.keptA = uint8_t(drop == 0 ? 1 : 0);
    s.keptB = uint8_t(drop == 2 ? 1 : 2);
    double area2 = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        v[i][0] = p[i][s.keptA];
        v[i][1] = p[i][s.keptB];
    }
    // Twice the signed area; only zero is rejected, so either winding works.
    for (int32_t i = 0, j = n - 1; i < n; j = i++)
        area2 += double(v[j][0]) * v[i][1] - double(v[i][0]) * v[j][1];
    s.proper = (area2 != 0.0 && std::isfinite(area2) && std::isfinite(s.offset)) ? 1 : 0;
}

Vec3f ShPolygon::polygonVertex(int k) const
{
    const float (*v)[2] = vertices();
    Vec3f p{0, 0, 0};
    p[keptA] = v[k][0];
    p[keptB] = v[k][1];
    p[dropped] = (offset - N[keptA] * v[k][0] - N[keptB] * v[k][1]) / N[dropped];
    return p;
}

bool ShPolygon::polygonContainsPoint(const Vec3f& p) const
{
    const float (*v)[2] = vertices();
    const float x = p[keptA], y = p[keptB];
    bool inside = false;
    for (int32_t i = 0, j = count - 1; i < count; j = i++) {
        const float* a = v[j];
        const float* b = v[i];
        const float* lo = a[1] <= b[1] ? a : b;
        const float* hi = a[1] <= b[1] ? b : a;
        // The half-open span counts a shared corner once and skips level edges, which would divide
        // by zero below. For the square from (0, 0) to (2, 2), (1, 0) is inside and (1, 2)
        // outside.
        if (!(lo[1] <= y && y < hi[1])) continue;
        const float ex = lo[0] + (y - lo[1]) * (hi[0] - lo[0]) / (hi[1] - lo[1]);
        if (x > ex) inside = !inside;
    }
    return inside;
}

float ShPolygon::polygonRayCrossing(const Ray3& r, float tStart) const
{
    const float t = -((dot(N, r.o) - offset) / dot(N, r.d));
    // A parallel ray gives NaN, which fails here, or an infinite t, whose point matches no edge
    // span.
    if (!(t > tStart)) return RAY_FAR;
    if (!polygonContainsPoint(r.o + t * r.d)) return RAY_FAR;
    return t;
}

void ShPolygon::intersect(RayContext& rc)
{
    if (!proper) return;
    const float denom = dot(N, rc.direction);
    const float dist = -((dot(N, rc.origin) - offset) / denom);
    if (!(rc.tMin < dist && dist < rc.t)) return;
    // Within nearDistance, a crossing is dropped when the ray runs along N on the positive start
    // side, or against it on the negative.
    if (rc.startSide != 0 && dist < rc.nearDistance && float(rc.startSide) * denom > 0.0f) return;
    if (!polygonContainsPoint(rc.origin + dist * rc.direction)) return;
    rc.t = dist;
    rc.hitShape = this;
}

void ShPolygon::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    rc.geometricNormal = N;
    rc.shadingNormal = N;
    finishHitDifferentials(this, rc);
}

int32_t ShPolygon::typeId() { return TYPE_POLYGON; }
int64_t ShPolygon::byteSize() { return int64_t(sizeof(ShPolygon)) + int64_t(count) * int64_t(sizeof(float[2])); }

int32_t ShPolygon::addBoundPoints(BoundRequest& req)
{
    if (!proper) return BOUNDS_EMPTY;
    Box3f& b = *req.box;
    b.setPoint(polygonVertex(0));
    for (int32_t k = 1; k < count; ++k) b.extend(polygonVertex(k));
    return 1;
}

bool ShPolygon::overlapsBox(int32_t* depth, const Box4f& box)
{
    if (!boundsOverlap(depth, box)) return false;
    Box3f g{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    g.inflateUlps(2);
    for (int32_t k = 0; k < count; ++k) {
        const Vec3f p = polygonVertex(k);
        if (p.x >= g.lo.x && p.x <= g.hi.x && p.y >= g.lo.y && p.y <= g.hi.y && p.z >= g.lo.z && p.z <= g.hi.z)
            return true;
    }
    // Finds a large polygon that cuts the box with no vertex inside it.
    for (int e = 0; e < 12; ++e) {
        Ray3 r;
        const float len = g.edge(e, r.o, r.d);
        const float t = polygonRayCrossing(r, 0.0f);
        if (t != RAY_FAR && t <= len) return true;
    }
    // Finds a narrow polygon that passes between the box edges.
    for (int32_t k = 0; k < count; ++k) {
        const Vec3f a = polygonVertex(k), b = polygonVertex(k + 1 < count ? k + 1 : 0);
        const float len = length(b - a);
        // Repeated vertices would divide by zero; the vertex test has already covered that point.
        if (!(len > 0.0f)) continue;
        int axis;
        const float t = g.intersectRay(a, (b - a) / len, BoxFaceExit, 0.0f, len, axis);
        if (t != RAY_FAR && t >= 0.0f && t <= len) return true;
    }
    return false;
}

ShPolygon* newPolygon(ShapePool& pool, const Vec3f* points, int32_t count)
{
    if (count < 0) return nullptr;
    const size_t bytes = sizeof(ShPolygon) + size_t(count) * sizeof(float[2]);
    const size_t align = pool.alignment > alignof(ShPolygon) ? pool.alignment : alignof(ShPolygon);
    void* mem = pool.allocate(&pool, bytes, align);
    if (!mem) return nullptr;
    std::memset(mem, 0, bytes);
    ShPolygon* s = new (mem) ShPolygon();
    // An unusable outline still returns a record, with proper 0, not null.
    polygonSetup(*s, points, count);
    return s;
}
