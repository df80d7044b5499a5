#include "geometry/shapes/planar.h"
#include "core/vecmath.h"

#include <cfloat>
#include <cmath>

#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/tessbreak.h"


static bool finite3(const Vec3f& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }
static bool positiveFinite(float x) { return x > 0.0f && x <= FLT_MAX; }
// A unit normal as set-up leaves it: normalize keeps a zero vector zero.
static bool usableNormal(const Vec3f& n) { return finite3(n) && lengthSquared(n) > 0.0f; }

// The plane crossing distance; NaN or infinite for a ray parallel to the
// plane, which every range test below rejects.
static inline float planeDistance(const Vec3f& N, float d, const RayContext& rc, float denom)
{
    return -((dot(N, rc.origin) - d) / denom);
}

// The near-side rule of a planar face: a crossing nearer than nearDistance is
// dropped when the ray leaves the side it started from through it.
static inline bool nearSideRejects(const RayContext& rc, float dist, float denom)
{
    return rc.startSide != 0 && dist < rc.nearDistance && float(rc.startSide) * denom > 0.0f;
}

static void fillFlat(Shape* s, const Vec3f& N, RayContext& rc)
{
    rc.hitObject = s->owner;
    rc.geometricNormal = N;
    rc.shadingNormal = N;
    finishHitDifferentials(s, rc);
}

// Length and unit vector with the squares in double precision: the float
// squares of edges and normals beyond about 1e19 overflow (and below 1e-19
// underflow), which turned such set-ups degenerate or left a normal not unit.
static double preciseLength(const Vec3f& a)
{
    const double x = a.x, y = a.y, z = a.z;
    return std::sqrt(x * x + y * y + z * z);
}

static Vec3f preciseUnit(const Vec3f& a)
{
    const double l = preciseLength(a);
    if (!(l > 0.0) || !std::isfinite(l)) return Vec3f{0, 0, 0};
    return Vec3f{float(a.x / l), float(a.y / l), float(a.z / l)};
}

static int32_t patchCount(double x)
{
    if (!(x >= 1.0)) return 1;
    if (x > 1073741824.0) return 1073741824;
    return int32_t(x);
}

// ---- disc ----

void sh_circle::set(const Vec3f& position, const Vec3f& direction, float r)
{
    N = preciseUnit(direction);
    c = position;
    d = dot(N, c);
    radius = r;
    n = N;
    Mat3f f;
    TangentFrame::fromNormal(f, n);
    u = f.row(0);
    v = f.row(1);
    proper = positiveFinite(radius) && usableNormal(N) && finite3(c) && std::isfinite(d);
}

void sh_circle::intersect(RayContext& rc)
{
    if (!isProper()) return;
    const float denom = dot(N, rc.direction);
    const float dist = planeDistance(N, d, rc, denom);
    if (!(rc.tMin < dist && dist < rc.t)) return;
    const Vec3f p = rc.origin + dist * rc.direction;
    // Strictly inside: the rim belongs to no disc. Squares in double, so
    // that discs far out or very large do not overflow.
    const Vec3f q = p - c;
    const double qq = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z;
    if (!(qq < double(radius) * double(radius))) return;
    if (nearSideRejects(rc, dist, denom)) return;
    rc.t = dist;
    rc.hitShape = this;
}

void sh_circle::fillHit(RayContext& rc) { fillFlat(this, N, rc); }
int32_t sh_circle::typeId() { return TYPE_CIRCLE; }
int64_t sh_circle::byteSize() { return int64_t(sizeof(sh_circle)); }

Vec3f* sh_circle::centre(Vec3f* out)
{
    *out = c;
    return out;
}

int32_t sh_circle::addBoundPoints(BoundRequest& req)
{
    if (!isProper()) return BOUNDS_EMPTY;
    Box3f& b = *req.box;
    b.setPoint(c + radius * u + radius * v);
    b.extend(c + radius * u - radius * v);
    b.extend(c - radius * u + radius * v);
    b.extend(c - radius * u - radius * v);
    return 1;
}

// Rings outer, sectors inner; a patch's area is its ring radius times its
// angle times the ring width (the coarsest, one patch, gives pi r^2).
int64_t sh_circle::tessellate(TessPatch* patches, int32_t dims[2], float size)
{
    if (!isProper()) {
        dims[0] = dims[1] = 0;
        return 0;
    }
    const int32_t a = patchCount(std::ceil(double(radius / size)));
    const int32_t b = patchCount(std::ceil(double(radius) * kTwoPiD / double(size)));
    dims[0] = b;
    dims[1] = a;
    const int64_t count = int64_t(a) * b;
    if (!patches) return count;
    const float width = radius / float(a);
    const float angle = float(kTwoPiD / double(b));
    TessPatch* out = patches;
    for (int32_t i = 0; i < a; ++i) {
        const float rho = (float(i) + 0.5f) * radius / float(a);
        for (int32_t j = 0; j < b; ++j) {
            const float theta = float(-M_PI - (double(j) + 0.5) * kTwoPiD / double(b));
            out->position = c + (rho * std::cos(theta)) * u + (rho * std::sin(theta)) * v;
            out->normal = N;
            out->area = rho * angle * width;
            ++out;
        }
        if (TessellationBreak::shouldStop(b)) return 0;
    }
    return count;
}

// ---- infinite plane ----

void sh_flatsurface::set(const Vec3f& normal, const Vec3f& point)
{
    N = preciseUnit(normal);
    d = dot(N, point);
    proper = usableNormal(N) && std::isfinite(d);
}

void sh_flatsurface::intersect(RayContext& rc)
{
    if (!isProper()) return;
    const float denom = dot(N, rc.direction);
    const float dist = planeDistance(N, d, rc, denom);
    if (!(rc.tMin < dist && dist < rc.t)) return;
    if (nearSideRejects(rc, dist, denom)) return;
    rc.t = dist;
    rc.hitShape = this;
}

void sh_flatsurface::fillHit(RayContext& rc) { fillFlat(this, N, rc); }
int32_t sh_flatsurface::typeId() { return TYPE_FLATSURFACE; }
int64_t sh_flatsurface::byteSize() { return int64_t(sizeof(sh_flatsurface)); }

Vec3f* sh_flatsurface::centre(Vec3f* out)
{
    *out = d * N;
    return out;
}

// Unbounded: the octree keeps it in its list of unbounded shapes. A plane
// without a normal is nothing at all.
int32_t sh_flatsurface::addBoundPoints(BoundRequest&) { return isProper() ? BOUNDS_UNBOUNDED : BOUNDS_EMPTY; }

// ---- rectangle ----

void sh_rectangle::set(const Vec3f& corner, const Vec3f& edge1, const Vec3f& edge2, uint64_t id)
{
    O = corner;
    l1 = float(preciseLength(edge1));
    l2 = float(preciseLength(edge2));
    e1 = edge1 / l1;
    e2 = edge2 / l2;
    N = normalize(cross(e2, e1));
    d = dot(N, O);
    shapeId = id;
    proper = positiveFinite(l1) && positiveFinite(l2) && usableNormal(N) && finite3(O) && finite3(e1) &&
             finite3(e2) && std::isfinite(d);
}

void sh_rectangle::intersectPlane(RayContext& rc, float denom)
{
    const float dist = planeDistance(N, d, rc, denom);
    if (nearSideRejects(rc, dist, denom)) return;
    if (!(rc.tMin < dist && dist < rc.t)) return;
    const Vec3f q = (rc.origin + dist * rc.direction) - O;
    const float s1 = dot(e1, q), s2 = dot(e2, q);
    // The edges belong to the rectangle.
    if (!(s1 >= 0.0f && s1 <= l1 && s2 >= 0.0f && s2 <= l2)) return;
    rc.t = dist;
    rc.hitShape = this;
}

void sh_rectangle::intersect(RayContext& rc)
{
    if (!isProper()) return;
    intersectPlane(rc, dot(N, rc.direction));
}

void sh_rectangle_ss::intersect(RayContext& rc)
{
    if (!isProper()) return;
    const float denom = dot(N, rc.direction);
    if (!(denom < 0.0f)) return;
    intersectPlane(rc, denom);
}

void sh_rectangle::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    const Vec3f q = rc.point - O;
    rc.u = dot(e1, q) / l1;
    rc.v = dot(e2, q) / l2;
    rc.geometricNormal = N;
    rc.shadingNormal = N;
    finishHitDifferentials(this, rc);
}

void sh_rectangle::surfaceGradients(RayContext&, Vec3f out[2])
{
    out[0] = e1 / l1;
    out[1] = e2 / l2;
}

int32_t sh_rectangle::sampleDimensions() { return 2; }

float sh_rectangle::samplePointAt(PathVertex& v, float a, float b)
{
    v.position = O + (a * l1) * e1 + (b * l2) * e2;
    v.geometricNormal = v.shadingNormal = v.normal3 = N;
    v.normalPad = 0.0f;
    v.object = owner;
    v.shape = this;
    return inverseArea(&v);
}

float sh_rectangle::samplePoint(PathVertex& v)
{
    const float a = v.nextUniform(v.generator);
    const float b = v.nextUniform(v.generator);
    return samplePointAt(v, a, b);
}

float sh_rectangle::area() { return isProper() ? l1 * l2 : 0.0f; }

float sh_rectangle::sampleCoordinates(PathVertex& v, float out[2])
{
    const Vec3f q = v.position - O;
    out[0] = l1 > 0.0f ? dot(e1, q) / l1 : 0.0f;
    out[1] = l2 > 0.0f ? dot(e2, q) / l2 : 0.0f;
    return inverseArea(&v);
}

float sh_rectangle::inverseArea(PathVertex*)
{
    const float a = area();
    return a > 0.0f ? 1.0f / a : 0.0f;
}

int32_t sh_rectangle::typeId() { return TYPE_RECTANGLE; }
int32_t sh_rectangle_ss::typeId() { return TYPE_RECTANGLE_SS; }
int64_t sh_rectangle::byteSize() { return int64_t(sizeof(sh_rectangle)); }
int64_t sh_rectangle_ss::byteSize() { return int64_t(sizeof(sh_rectangle_ss)); }
void* sh_rectangle::shapeData() { return reinterpret_cast<void*>(uintptr_t(shapeId)); }

Vec3f* sh_rectangle::centre(Vec3f* out)
{
    *out = O + (l1 * e1 + l2 * e2) / 2.0f;
    return out;
}

int32_t sh_rectangle::addBoundPoints(BoundRequest& req)
{
    if (!isProper()) return BOUNDS_EMPTY;
    Box3f& b = *req.box;
    const Vec3f a1 = l1 * e1, a2 = l2 * e2;
    b.setPoint(O);
    b.extend(O + a1);
    b.extend(O + a2);
    b.extend(O + a1 + a2);
    return 1;
}

// A grid of (na + 1) x (nb + 1) points with the edge rows and columns at half
// weight, so that the areas sum to l1 l2.
int64_t sh_rectangle::tessellate(TessPatch* patches, int32_t dims[2], float size)
{
    if (!isProper()) {
        dims[0] = dims[1] = 0;
        return 0;
    }
    const int32_t na = patchCount(std::ceil(double(l1 / size)));
    const int32_t nb = patchCount(std::ceil(double(l2 / size)));
    dims[0] = na + 1;
    dims[1] = nb + 1;
    const int64_t count = int64_t(na + 1) * (nb + 1);
    if (!patches) return count;
    const float cell = l1 * l2 / (float(na) * float(nb));
    const float s1 = l1 / float(na), s2 = l2 / float(nb);
    TessPatch* out = patches;
    for (int32_t i = 0; i <= nb; ++i) {
        const float wi = (i == 0 || i == nb) ? 0.5f : 1.0f;
        for (int32_t j = 0; j <= na; ++j) {
            const float wj = (j == 0 || j == na) ? 0.5f : 1.0f;
            out->position = O + (s1 * float(j)) * e1 + (s2 * float(i)) * e2;
            out->normal = N;
            out->area = cell * wj * wi;
            ++out;
        }
        if (TessellationBreak::shouldStop(na + 1)) return 0;
    }
    return count;
}

sh_circle* newCircle(ShapePool& pool) { return newShapeInPool<sh_circle>(pool); }
sh_flatsurface* newFlatSurface(ShapePool& pool) { return newShapeInPool<sh_flatsurface>(pool); }
sh_rectangle* newRectangle(ShapePool& pool) { return newShapeInPool<sh_rectangle>(pool); }
sh_rectangle_ss* newRectangleSs(ShapePool& pool) { return newShapeInPool<sh_rectangle_ss>(pool); }

// Polar coordinates in the disc's plane: the angle in columns, the distance
// from the centre in rows.
void sh_circle::gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out)
{
    const Vec3f q = p - c;
    const double x = dot(u, q), y = dot(v, q);
    out.u = float((0.5 - std::atan2(y, x) / kTwoPiD) * double(grid.columns));
    out.v = float(std::sqrt(x * x + y * y) / (double(radius) / double(grid.rows)));
    out.wrapU = 1;
    out.wrapV = 0;
}

// Grid points sit on the corners and edges: column j at e1 . (P - O) =
// j l1 / (columns - 1), offset by half a cell so that rounding finds it.
void sh_rectangle::gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out)
{
    const Vec3f q = p - O;
    out.u = (float(grid.columns) - 1.0f) / l1 * dot(e1, q) + 0.5f;
    out.v = (float(grid.rows) - 1.0f) / l2 * dot(e2, q) + 0.5f;
    out.wrapU = 0;
    out.wrapV = 0;
}
