#include "geometry/shapes/quadrics.h"
#include "core/vecmath.h"

#include <cfloat>
#include <cmath>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/tessbreak.h"


// The crossings are solved in double precision in the form
// t = (-(d . w) -/+ sqrt(|d|^2 r^2 - |d x w|^2)) / |d|^2, w = o - c. In single
// precision the textbook discriminant b^2 - 4ac subtracts two nearly equal
// squares for every sphere that is small against its distance: a unit sphere
// ten units away lost a fifth of its significant bits, and one a few
// thousand units away was missed or hit at the wrong place. Squares of huge
// coordinates also overflow a float. The form keeps a tangent ray's
// discriminant at exactly zero when the numbers are exact.
// (sphereRayRoots below is the same for other callers; the sphere's ray test
// inlines it.)
static inline bool rayRoots(const Vec3f& c, float r, const Vec3f& o, const Vec3f& d, float t[2])
{
    const double wx = double(o.x) - double(c.x), wy = double(o.y) - double(c.y), wz = double(o.z) - double(c.z);
    const double dx = d.x, dy = d.y, dz = d.z;
    const double dd = dx * dx + dy * dy + dz * dz;
    if (!(dd > 0.0)) return false;
    const double dw = dx * wx + dy * wy + dz * wz;
    const double cx = dy * wz - dz * wy, cy = dz * wx - dx * wz, cz = dx * wy - dy * wx;
    const double rr = double(r) * double(r);
    const double disc = dd * rr - (cx * cx + cy * cy + cz * cz);
    if (!(disc >= 0.0)) return false;
    const double s = std::sqrt(disc);
    const double t0 = (-dw - s) / dd, t1 = (s - dw) / dd;
    t[0] = float(t0);
    t[1] = float(t1);
    return true;
}

bool sphereRayRoots(const Vec3f& c, float r, const Vec3f& o, const Vec3f& d, float t[2])
{
    return rayRoots(c, r, o, d, t);
}

void sh_sphere::set(const Vec3f& centre, float r)
{
    c = centre;
    radius = r;
    proper = radius > 0.0f && radius <= FLT_MAX && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
}

void sh_sphere::intersect(RayContext& rc)
{
    // A sphere of no size would be "hit" by rays through its centre with a
    // normal of 0 / 0.
    if (!isProper()) return;
    float roots[2];
    if (!rayRoots(c, radius, rc.origin, rc.direction, roots)) return;
    for (int k = 0; k < 2; ++k) {
        const float r = roots[k];
        if (!(rc.tMin < r && r < rc.t)) continue;
        if (rc.startSide != 0 && !(r >= rc.nearDistance)) {
            const Vec3f n = (rc.origin + r * rc.direction) - c;
            if (float(rc.startSide) * dot(rc.direction, n) > 0.0f) continue;
        }
        rc.t = r;
        rc.hitShape = this;
        return;
    }
}

void sh_sphere::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    const Vec3f n = (rc.point - c) / radius;
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials* dif = rc.differentials();
        dif->transfer(rc.t - rc.tMin, rc.geometricNormal, rc.direction);
        // The unit normal is (P - C) / r: it turns with the point.
        dif->dNdx = dif->dPdx / radius;
        dif->dNdy = dif->dPdy / radius;
    }
}

// ---- sampling ----

int32_t sh_sphere::sampleDimensions() { return 2; }

float sh_sphere::samplePointAt(PathVertex& v, float a, float b)
{
    const float z = 2.0f * b - 1.0f;
    const float q = 1.0f - z * z;
    const float s = q > 0.0f ? std::sqrt(q) : 0.0f;
    const float phi = (a + a) * float(M_PI);
    const Vec3f dir{std::sin(phi) * s, std::cos(phi) * s, z};
    v.geometricNormal = v.shadingNormal = v.normal3 = dir;
    v.normalPad = 0.0f;
    v.position = c + radius * dir;
    v.object = owner;
    v.shape = this;
    return inverseArea(&v);
}

float sh_sphere::samplePoint(PathVertex& v)
{
    const float a = v.nextUniform(v.generator);
    const float b = v.nextUniform(v.generator);
    return samplePointAt(v, a, b);
}

float sh_sphere::sampleCoordinates(PathVertex& v, float out[2])
{
    const Vec3f dir = (v.position - c) / radius;
    float u = float(std::atan2(dir.x, dir.y) / kTwoPiD);
    if (u < 0.0f) u += 1.0f;
    out[0] = u;
    out[1] = (dir.z + 1.0f) / 2.0f;
    return inverseArea(&v);
}

float sh_sphere::area()
{
    if (!isProper()) return 0.0f;
    return float(2.0 * kTwoPiD * double(radius) * double(radius));
}

float sh_sphere::inverseArea(PathVertex*)
{
    const float a = area();
    return a > 0.0f ? 1.0f / a : 0.0f;
}

// ---- identity, bounds ----

int32_t sh_sphere::typeId() { return TYPE_SPHERE; }
int64_t sh_sphere::byteSize() { return int64_t(sizeof(sh_sphere)); }

Vec3f* sh_sphere::centre(Vec3f* out)
{
    *out = c;
    return out;
}

int32_t sh_sphere::addBoundPoints(BoundRequest& req)
{
    if (!isProper()) return BOUNDS_EMPTY;
    sphereBounds(c, radius, *req.box);
    return 1;
}

bool sh_sphere::overlapsBox(int32_t* depth, const Box4f& box)
{
    if (!boundsOverlap(depth, box)) return false;
    // The cell grows by two float steps, as for the faces of meshes: a hit
    // point rounded across a cell boundary still finds the sphere listed there.
    Box3f b{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    b.inflateUlps(2);
    return sphereSurfaceOverlapsBox(c, radius, b);
}

// ---- tessellation ----

// A patch count from a real quotient, kept representable (a tiny or invalid
// patch size would overflow it) and at least 1.
static int32_t patchCount(double x)
{
    if (!(x >= 1.0)) return 1;
    if (x > 1073741824.0) return 1073741824;
    return int32_t(x);
}

int64_t sh_sphere::tessellate(TessPatch* patches, int32_t dims[2], float size)
{
    if (!isProper()) {
        dims[0] = dims[1] = 0;
        return 0;
    }
    const double s = double(radius) * M_PI / double(size);
    const int32_t a = patchCount(std::ceil(2.0 * s) + 1.0);
    const int32_t b = patchCount(std::ceil(s) + 1.0);
    dims[0] = a;
    dims[1] = b;
    const int64_t count = int64_t(a) * b;
    if (!patches) return count;
    const float side = float(kTwoPiD * double(radius) / double(a));
    TessPatch* out = patches;
    for (int32_t i = 0; i < b; ++i) {
        const float phi = float((double(i) + 0.5) * M_PI / double(b) - M_PI / 2.0);
        const float w = (i == 0 || i == b - 1) ? 0.5f : 1.0f;
        for (int32_t j = 0; j < a; ++j) {
            const float theta = float((double(j) + 0.5) * kTwoPiD / double(a) - M_PI);
            const Vec3f n{std::cos(theta) * std::cos(phi), std::sin(phi), std::sin(theta) * std::cos(phi)};
            out->normal = n;
            out->position = c + radius * n;
            out->area = side * side * w * std::cos(phi);
            ++out;
        }
        if (TessellationBreak::shouldStop(a)) return 0;
    }
    return count;
}

sh_sphere* newSphere(ShapePool& pool) { return newShapeInPool<sh_sphere>(pool); }

// Longitude about the y axis in columns (+z is three quarters round),
// latitude in rows from the south pole; u wraps, v does not.
void sh_sphere::gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out)
{
    const Vec3f w = p - c;
    out.u = float((std::atan2(double(w.z), double(w.x)) / kTwoPiD + 0.5) * double(grid.columns));
    const float l = length(w);
    const float q = l > 0.0f ? w.y / l : 0.0f;
    const double lat = q >= 1.0f ? M_PI / 2.0 : (q <= -1.0f ? -M_PI / 2.0 : std::asin(double(q)));
    out.v = float((lat / M_PI + 0.5) * double(grid.rows));
    out.wrapU = 1;
    out.wrapV = 0;
}
