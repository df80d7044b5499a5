#include "geometry/shapes/quadrics2.h"
#include "core/vecmath.h"

#include <cfloat>
#include <cmath>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/tessbreak.h"


static bool finite3(const Vec3f& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

static bool finiteMatrix(const Mat3f& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(m.m[i][j])) return false;
    return true;
}

// M v (rows dotted with v).
static Vec3f mul(const Mat3f& m, const Vec3f& v) { return {dot(m.row(0), v), dot(m.row(1), v), dot(m.row(2), v)}; }
// M^T v (rows weighted by v).
static Vec3f mulT(const Mat3f& m, const Vec3f& v) { return v.x * m.row(0) + v.y * m.row(1) + v.z * m.row(2); }

// The exact inverse; false for a singular or non-finite frame.
static bool invertFrame(const Mat3f& f, Mat3f& out)
{
    if (!finiteMatrix(f)) return false;
    const float det = f.inverse(out);
    return det != 0.0f && std::isfinite(det) && finiteMatrix(out);
}

static int32_t patchCount(double x)
{
    if (!(x >= 1.0)) return 1;
    if (x > 1073741824.0) return 1073741824;
    return int32_t(x);
}

// The near-side rule and range of the quadric ray test: the first candidate
// in ascending order that passes is taken.
template <class NormalFn>
static void takeQuadricRoot(Shape* s, RayContext& rc, float a, float b, NormalFn normalAt)
{
    float roots[2] = {a < b ? a : b, a < b ? b : a};
    for (float r : roots) {
        if (!(rc.tMin < r && r < rc.t)) continue;
        if (rc.startSide != 0 && !(r >= rc.nearDistance)) {
            const Vec3f n = normalAt(rc.origin + r * rc.direction);
            if (float(rc.startSide) * dot(rc.direction, n) > 0.0f) continue;
        }
        rc.t = r;
        rc.hitShape = s;
        return;
    }
}

static void fillNormal(Shape* s, RayContext& rc, const Vec3f& n)
{
    rc.hitObject = s->owner;
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    finishHitDifferentials(s, rc);
}

// ---- ellipsoid ----

void sh_ellipsoid::set(const Vec3f& centre, const Vec3f& axis0, const Vec3f& axis1, const Vec3f& axis2)
{
    c = centre;
    const Vec3f ax[3] = {axis0, axis1, axis2};
    float rr[3];
    proper = 1;
    for (int i = 0; i < 3; ++i) {
        const double l2 = double(ax[i].x) * ax[i].x + double(ax[i].y) * ax[i].y + double(ax[i].z) * ax[i].z;
        rr[i] = float(std::sqrt(l2));
        if (!(l2 > 0.0) || !std::isfinite(rr[i])) {
            proper = 0;
            frame.setRow(i, Vec3f{0, 0, 0});
            continue;
        }
        frame.setRow(i, Vec3f{float(ax[i].x / l2), float(ax[i].y / l2), float(ax[i].z / l2)});
    }
    radii = Vec3f{rr[0], rr[1], rr[2]};
    if (proper && !(finite3(c) && invertFrame(frame, inv))) proper = 0;
    if (!proper) inv = Mat3f::identity();
}

Vec3f sh_ellipsoid::toUnit(const Vec3f& p) const { return mul(frame, p - c); }

// The gradient of |F (P - C)|^2 is 2 F^T F (P - C).
Vec3f sh_ellipsoid::normalAt(const Vec3f& p) const { return normalize(mulT(frame, toUnit(p))); }

void sh_ellipsoid::intersect(RayContext& rc)
{
    if (!proper) return;
    const Vec3f w = toUnit(rc.origin);
    const Vec3f d = mul(frame, rc.direction);
    float t[2];
    if (!sphereRayRoots(Vec3f{0, 0, 0}, 1.0f, w, d, t)) return;
    takeQuadricRoot(this, rc, t[0], t[1], [this](const Vec3f& p) { return mulT(frame, toUnit(p)); });
}

void sh_ellipsoid::fillHit(RayContext& rc) { fillNormal(this, rc, normalAt(rc.point)); }
int32_t sh_ellipsoid::typeId() { return TYPE_ELLIPSOID; }
int64_t sh_ellipsoid::byteSize() { return int64_t(sizeof(sh_ellipsoid)); }

Vec3f* sh_ellipsoid::centre(Vec3f* out)
{
    *out = c;
    return out;
}

// The ellipsoid is C + M u for |u| <= 1, M the inverse frame: along world
// axis i it reaches |row i of M| either side of the centre. Exact for
// skewed axes as well.
int32_t sh_ellipsoid::addBoundPoints(BoundRequest& req)
{
    if (!proper) return BOUNDS_EMPTY;
    Box3f& b = *req.box;
    for (int i = 0; i < 3; ++i) {
        const float e = length(inv.row(i));
        b.lo[i] = c[i] - e;
        b.hi[i] = c[i] + e;
    }
    return 1;
}

bool sh_ellipsoid::overlapsBox(int32_t* depth, const Box4f& box)
{
    if (!boundsOverlap(depth, box)) return false;
    Box3f b{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    b.inflateUlps(2);
    return ellipsoidOverlapsBox(frame, c, b);
}

bool polygonOverlapsDisc(const float (*v)[2], int n, float cx, float cy, float rho)
{
    if (n <= 0) return false;
    const float dx0 = v[0][0] - cx, dy0 = v[0][1] - cy;
    if (dx0 * dx0 + dy0 * dy0 < rho * rho) return true;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float yi = v[i][1], yj = v[j][1];
        if ((yi > cy) != (yj > cy)) {
            const float x = v[j][0] + (cy - yj) * (v[i][0] - v[j][0]) / (yi - yj);
            if (cx < x) inside = !inside;
        }
    }
    if (inside) return true;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if (segmentMeetsCircle(0, 0, rho, v[j][0] - cx, v[j][1] - cy, v[i][0] - v[j][0], v[i][1] - v[j][1], true))
            return true;
    }
    return false;
}

bool ellipsoidOverlapsBox(const Mat3f& frame, const Vec3f& centre, const Box3f& box)
{
    if (centre.x >= box.lo.x && centre.x <= box.hi.x && centre.y >= box.lo.y && centre.y <= box.hi.y &&
        centre.z >= box.lo.z && centre.z <= box.hi.z)
        return true;
    Vec3f corners[8];
    box.corners(corners);
    // Faces as corner groups that share one index bit, each in cyclic order.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Vec3f q[4];
        for (int k = 0; k < 4; ++k) q[k] = mul(frame, corners[f[k]] - centre);
        const Vec3f n = normalize(cross(q[1] - q[0], q[3] - q[0]));
        if (lengthSquared(n) == 0.0f) continue;
        const float s = dot(n, q[0]);
        const float rr = 1.0f - s * s;
        if (!(rr > 0.0f)) continue;
        Mat3f t;
        TangentFrame::fromNormal(t, n);
        const Vec3f a = t.row(0), b = t.row(1);
        float v[4][2];
        for (int k = 0; k < 4; ++k) {
            v[k][0] = dot(a, q[k]);
            v[k][1] = dot(b, q[k]);
        }
        if (polygonOverlapsDisc(v, 4, 0.0f, 0.0f, std::sqrt(rr))) return true;
    }
    return false;
}

// ---- cone and paraboloid ----

void ShFramedQuadric::setFramed(const Vec3f& origin, const Mat3f& f, float ra, float rb, float height)
{
    O = origin;
    frame = f;
    r0 = ra;
    r1 = rb;
    h = height;
    proper = (height > 0.0f && height <= FLT_MAX && ra >= 0.0f && rb >= 0.0f && ra <= FLT_MAX && rb <= FLT_MAX &&
              (ra > 0.0f || rb > 0.0f) && finite3(origin) && invertFrame(f, inv))
                 ? 1
                 : 0;
    if (!proper) inv = Mat3f::identity();
}

Vec3f ShFramedQuadric::toLocal(const Vec3f& p) const { return mul(frame, p - O); }
Vec3f ShFramedQuadric::toWorld(const Vec3f& l) const { return O + mul(inv, l); }

// The local gradient direction (x / rho, y / rho, -r'(z)), taken to world
// space by the transposed frame: exact for any invertible frame, and the
// radial unit vector minus r' times the axis for an orthonormal one.
Vec3f ShFramedQuadric::normalAt(const Vec3f& p) const
{
    const Vec3f l = toLocal(p);
    const float rho = std::sqrt(l.x * l.x + l.y * l.y);
    Vec3f g{0, 0, -slopeAt(l.z)};
    if (rho > 0.0f) {
        g.x = l.x / rho;
        g.y = l.y / rho;
    }
    return normalize(mulT(frame, g));
}

void ShFramedQuadric::intersect(RayContext& rc)
{
    if (!proper) return;
    float t[2];
    if (!roots(toLocal(rc.origin), mul(frame, rc.direction), t)) return;
    takeQuadricRoot(this, rc, t[0], t[1], [this](const Vec3f& p) { return normalAt(p); });
}

void ShFramedQuadric::fillHit(RayContext& rc) { fillNormal(this, rc, normalAt(rc.point)); }

Vec3f* ShFramedQuadric::centre(Vec3f* out)
{
    *out = O;
    return out;
}

void ShFramedQuadric::boundRadii(float& a, float& b) const
{
    a = r0;
    b = r1;
}

// The eight corners of the two local squares, through the exact inverse.
int32_t ShFramedQuadric::addBoundPoints(BoundRequest& req)
{
    if (!proper) return BOUNDS_EMPTY;
    float ra, rb;
    boundRadii(ra, rb);
    Box3f& b = *req.box;
    b.setPoint(toWorld(Vec3f{ra, ra, 0.0f}));
    for (int k = 1; k < 8; ++k) {
        const float r = (k & 4) ? rb : ra;
        const Vec3f l{(k & 1) ? -r : r, (k & 2) ? -r : r, (k & 4) ? h : 0.0f};
        b.extend(toWorld(l));
    }
    return 1;
}

// Rings outer (height), sectors inner; a patch's area is its radius times
// its angle times the ring's height, so that the one coarsest patch gives
// 2 pi r h at the middle radius.
int64_t ShFramedQuadric::tessellate(TessPatch* patches, int32_t dims[2], float size)
{
    if (!proper) {
        dims[0] = dims[1] = 0;
        return 0;
    }
    const double dr = double(r1) - double(r0);
    const int32_t c = patchCount(std::ceil(std::sqrt(double(h) * h + dr * dr) / double(size)));
    const int32_t e = patchCount(std::ceil(double(r0 > r1 ? r0 : r1) * kTwoPiD / double(size)));
    dims[0] = e;
    dims[1] = c;
    const int64_t count = int64_t(c) * e;
    if (!patches) return count;
    const float angle = float(kTwoPiD / double(e));
    const float ring = h / float(c);
    TessPatch* out = patches;
    for (int32_t i = 0; i < c; ++i) {
        const float z = (float(i) + 0.5f) * h / float(c);
        const float rho = radiusAt(z);
        const float slope = slopeAt(z);
        for (int32_t j = 0; j < e; ++j) {
            const float theta = float(-M_PI - (double(j) + 0.5) * kTwoPiD / double(e));
            const float ct = std::cos(theta), st = std::sin(theta);
            out->position = toWorld(Vec3f{rho * ct, rho * st, z});
            out->normal = normalize(mulT(frame, Vec3f{ct, st, -slope}));
            out->area = rho * angle * ring;
            ++out;
        }
        if (TessellationBreak::shouldStop(e)) return 0;
    }
    return count;
}

// Cylindrical coordinates: the angle about the axis in columns (in
// (-columns / 2, columns / 2]) and the height in rows.
void ShFramedQuadric::gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out)
{
    const Vec3f l = toLocal(p);
    double w = std::atan2(double(l.y), double(l.x)) / kTwoPiD + 0.5;
    if (w > 0.5) w -= 1.0;
    out.u = float(w * double(grid.columns));
    out.v = l.z / (h / float(grid.rows));
    out.wrapU = 1;
    out.wrapV = 0;
}

// A x^2 + B' x + C = 0 with B' = 2 B: the roots in double precision, then
// the height rule. A ray parallel to a generator of the surface (A = 0)
// has the one root -C / B'.
static bool heightRuledRoots(double A, double B2, double C, float oz, float dz, float h, float t[2])
{
    double x0, x1;
    if (A == 0.0) {
        if (B2 == 0.0) return false;
        x0 = x1 = -C / B2;
    } else {
        const double disc = B2 * B2 - 4.0 * A * C;
        if (!(disc > 0.0)) return false;
        const double s = std::sqrt(disc);
        x0 = (-B2 - s) / (2.0 * A);
        x1 = (s - B2) / (2.0 * A);
    }
    const double xs[2] = {x0, x1};
    bool any = false;
    for (int k = 0; k < 2; ++k) {
        const float tk = float(xs[k]);
        const float z = oz + tk * dz;
        if (std::isfinite(tk) && z > 0.0f && z < h) {
            t[k] = tk;
            any = true;
        } else {
            t[k] = RAY_FAR;
        }
    }
    return any;
}

bool coneRayRoots(float r0, float r1, float h, const Vec3f& lo, const Vec3f& ld, float t[2])
{
    const double k = (double(r1) - double(r0)) / double(h);
    const double ox = lo.x, oy = lo.y, oz = lo.z, dx = ld.x, dy = ld.y, dz = ld.z;
    const double e = k * oz + r0;
    const double A = dx * dx + dy * dy - k * k * dz * dz;
    const double B2 = 2.0 * (ox * dx + oy * dy - k * dz * e);
    const double C = ox * ox + oy * oy - e * e;
    return heightRuledRoots(A, B2, C, lo.z, ld.z, h, t);
}

void sh_cone::set(const Vec3f& origin, const Mat3f& f, float ra, float rb, float height)
{
    setFramed(origin, f, ra, rb, height);
    k = proper ? (rb - ra) / height : 0.0f;
}

float sh_cone::radiusAt(float z) const { return r0 + k * z; }
float sh_cone::slopeAt(float) const { return k; }
bool sh_cone::roots(const Vec3f& lo, const Vec3f& ld, float t[2]) const { return coneRayRoots(r0, r1, h, lo, ld, t); }
int32_t sh_cone::typeId() { return TYPE_CONE; }
int64_t sh_cone::byteSize() { return int64_t(sizeof(sh_cone)); }

void sh_paraboloid::set(const Vec3f& origin, const Mat3f& f, float ra, float rb, float height)
{
    setFramed(origin, f, ra, rb, height);
    cc = ra * ra;
    k = proper ? float((double(rb) * rb - double(ra) * ra) / (double(height) * height)) : 0.0f;
}

float sh_paraboloid::radiusAt(float z) const
{
    const float q = cc + k * z * z;
    return q > 0.0f ? std::sqrt(q) : 0.0f;
}

float sh_paraboloid::slopeAt(float z) const
{
    const float r = radiusAt(z);
    return r > 0.0f ? k * z / r : 0.0f;
}

bool sh_paraboloid::roots(const Vec3f& lo, const Vec3f& ld, float t[2]) const
{
    const double ox = lo.x, oy = lo.y, oz = lo.z, dx = ld.x, dy = ld.y, dz = ld.z;
    const double A = dx * dx + dy * dy - double(k) * dz * dz;
    const double B2 = 2.0 * (ox * dx + oy * dy - double(k) * oz * dz);
    const double C = ox * ox + oy * oy - double(k) * oz * oz - double(cc);
    return heightRuledRoots(A, B2, C, lo.z, ld.z, h, t);
}

// A widening paraboloid lies inside the straight sides between its end
// circles; a narrowing one bulges past them (its radius is concave in the
// height), so it is held by the wider end's square at both heights.
void sh_paraboloid::boundRadii(float& a, float& b) const
{
    a = r0;
    b = r1;
    if (r1 < r0) b = r0;
}

int32_t sh_paraboloid::typeId() { return TYPE_PARABOLOID; }
int64_t sh_paraboloid::byteSize() { return int64_t(sizeof(sh_paraboloid)); }

// ---- test shape ----

void ShTest::intersect(RayContext&) {}
int32_t ShTest::typeId() { return TYPE_TESTSHAPE; }
int64_t ShTest::byteSize() { return int64_t(sizeof(ShTest)); }

sh_ellipsoid* newEllipsoid(ShapePool& pool) { return newShapeInPool<sh_ellipsoid>(pool); }
sh_cone* newCone(ShapePool& pool) { return newShapeInPool<sh_cone>(pool); }
sh_paraboloid* newParaboloid(ShapePool& pool) { return newShapeInPool<sh_paraboloid>(pool); }
ShTest* newTestShape(ShapePool& pool) { return newShapeInPool<ShTest>(pool); }
