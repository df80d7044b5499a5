#include "geometry/shapes/implicit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/shapetypes.h"

namespace {

constexpr float kNoHit = 3.4028235e38f;

// F v: each row of the frame dotted with v.
Vec3f applyRows(const Mat3f& f, const Vec3f& v) { return Vec3f{dot(f.row(0), v), dot(f.row(1), v), dot(f.row(2), v)}; }
// F^T v: the rows weighted by v.
Vec3f applyColumns(const Mat3f& f, const Vec3f& v) { return f.row(0) * v.x + f.row(1) * v.y + f.row(2) * v.z; }

Vec3f unitOr(const Vec3f& n)
{
    const float l = length(n);
    return l > 0.0f && std::isfinite(l) ? n / l : Vec3f{1.0f, 0.0f, 0.0f};
}

// Forward differences of the field at p (the normal of the expression and
// Julia shapes, towards higher field values).
Vec3f forwardNormal(Shape& s, const Vec3f& p, float time)
{
    const float d = 10.0f * (1.0f / 16384.0f) * std::max(std::fabs(p.x), std::max(std::fabs(p.y), std::fabs(p.z)));
    const float f = s.fieldValue(p, time);
    return unitOr(Vec3f{s.fieldValue(p + Vec3f{d, 0, 0}, time) - f, s.fieldValue(p + Vec3f{0, d, 0}, time) - f,
                        s.fieldValue(p + Vec3f{0, 0, d}, time) - f});
}

void setNormal(Shape& s, RayContext& rc, const Vec3f& n)
{
    // Curved: rays leaving the hit start in front of it, not behind.
    rc.flags &= ~uint32_t(RC_FLAT_NORMAL);
    rc.hitObject = s.owner;
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    finishHitDifferentials(&s, rc);
}

// The interval root search of the implicit surface along o + x d, between
// lo and hi; the root distance or kNoHit.
struct RootSearch {
    Shape& shape;
    Vec3f o, d;
    float time;

    static constexpr int kSteps = 64;
    static constexpr float kTolerance = 0.00001f;

    float F(float x) const { return shape.fieldValue(o + d * x, time); }
    float D(float x) const
    {
        const float x2 = x + std::fabs(x) * 0.0001f + 0.0001f;
        return (F(x2) - F(x)) / (x2 - x);
    }

    float find(float lo, float hi) const
    {
        if (!(lo < hi))
            return kNoHit;
        float flo = F(lo);
        if (flo != flo)
            return kNoHit;
        const float s = flo > 0.0f ? 1.0f : -1.0f;
        bool bracketed = F(hi) * flo < 0.0f;
        if (!bracketed) {
            if (D(lo) * D(hi) >= 0.0f)
                return kNoHit;
            for (int step = 0; step < kSteps && !bracketed; ++step) {
                const float m = (lo + hi) * 0.5f;
                const float dlo = D(lo), dm = D(m);
                const float g = dlo > 0.0f ? 1.0f : (dlo < 0.0f ? -1.0f : 0.0f);
                if (dm != dlo) {
                    const float x = dlo / (dlo - dm) * (m - lo) + lo;
                    if (lo < x && x < hi) {
                        if (s * F(x) < 0.0f) {
                            hi = x;
                            bracketed = true;
                            break;
                        }
                        if (D(x) * g > 0.0f)
                            lo = x;
                        else
                            hi = x;
                    }
                }
                if (g * dm <= 0.0f) {
                    hi = std::min(m, hi);
                }
                else if (m > lo) {
                    if (s * F(m) < 0.0f) {
                        hi = m;
                        bracketed = true;
                        break;
                    }
                    lo = m;
                }
                bracketed = F(hi) * flo < 0.0f;
                if (!bracketed && !(hi - lo >= kTolerance))
                    return kNoHit;
            }
            if (!bracketed)
                return kNoHit;
        }
        for (int step = 0; step < kSteps; ++step) {
            const float m = (lo + hi) * 0.5f;
            const float fm = F(m);
            const float oldLo = lo;
            if (fm != flo) {
                const float x = flo / (flo - fm) * (m - lo) + lo;
                if (lo < x && x < hi) {
                    const float fx = F(x);
                    if (fx == 0.0f)
                        lo = hi = x;
                    else if (s * fx > 0.0f)
                        lo = x;
                    else
                        hi = x;
                }
            }
            // m goes to the side whose sign it has, when it narrows that side.
            if (s * fm > 0.0f) {
                if (m > lo)
                    lo = m;
            }
            else if (m < hi) {
                hi = m;
            }
            if (lo != oldLo)
                flo = F(lo);
            if (!(hi - lo >= kTolerance))
                return (lo + hi) * 0.5f;
        }
        return kNoHit;
    }
};

bool sphereInterval(const sphere_bbox& b, const RayContext& rc, float roots[2])
{
    if (!sphereRayRoots(b.sphereCentre, b.sphereRadius, rc.origin, rc.direction, roots))
        return false;
    if (roots[0] > roots[1])
        std::swap(roots[0], roots[1]);
    return true;
}

int32_t sphereBoundPoints(const sphere_bbox& b, BoundRequest& req)
{
    sphereBounds(b.sphereCentre, b.sphereRadius, *req.box);
    return 1;
}

// The solid ball against the cell: a cell inside the ball holds the
// fractal as much as one its surface crosses.
bool sphereOverlaps(const sphere_bbox& b, const Box4f& box)
{
    double d2 = 0.0;
    const float c[3] = {b.sphereCentre.x, b.sphereCentre.y, b.sphereCentre.z};
    for (int k = 0; k < 3; ++k) {
        const double e = c[k] < box.lo[k] ? double(box.lo[k]) - c[k] : (c[k] > box.hi[k] ? double(c[k]) - box.hi[k] : 0.0);
        d2 += e * e;
    }
    return d2 <= double(b.sphereRadius) * b.sphereRadius;
}

}  // namespace

float rayTime(const RayContext& rc) { return rc.traceState ? rc.traceState->time : 0.5f; }

int32_t sh_isosurface::typeId() { return TYPE_USEREXP; }

bool sh_distance_field::march(RayContext& rc, const Vec3f& o, const Vec3f& d, float s0, float s1, float time)
{
    float a = s0, b = s0;
    if (!(s0 < s1))
        return false;
    // A ray leaving the surface starts inside the tolerance shell; along a
    // grazing direction it stays there for a while and would take the shell
    // for a hit (dark arcs along the terminator). It gets out of the shell
    // before anything counts.
    bool leaving = rc.startSide != 0;
    for (int32_t step = 0; step < maxSteps; ++step) {
        const float v = fieldValue(o + d * a, time);
        if (v != v)
            return false;
        if (leaving) {
            if (v < 2.0f * error) {
                b = a;
                a += error;
                if (a > s1)
                    return false;
                continue;
            }
            leaving = false;
        }
        if (v < 0.0f) {
            while (error < a - b) {
                const float m = (a + b) * 0.5f;
                if (m == a || m == b)
                    break;
                if (fieldValue(o + d * m, time) > 0.0f)
                    b = m;
                else
                    a = m;
            }
            rc.t = b;
            rc.hitShape = this;
            return true;
        }
        if (v < error && a > s0) {
            rc.t = a;
            rc.hitShape = this;
            return true;
        }
        const float next = a + v;
        if (next > s1)
            return false;
        b = a;
        a = next;
    }
    return false;
}

// ---- user expressions ----

template <class Base>
void sh_userexp<Base>::setup(const ExpressionFactory* expressions)
{
    factory = expressions;
}

template <class Base>
float sh_userexp<Base>::fieldValue(const Vec3f& p, float time)
{
    if (!factory)
        return NAN;
    std::unique_ptr<ExpressionContext> context(factory->newContext());
    double v = 0.0;
    if (!context || !context->evaluate(p.x, p.y, p.z, time, v))
        return NAN;
    return float(v);
}

template <>
void sh_userexp<sh_isosurface>::intersect(RayContext& rc)
{
    const float time = rayTime(rc);
    const RootSearch search{*this, rc.origin, rc.direction, time};
    const float hi = std::min(1000000.0f, rc.t);
    float t = search.find(rc.tMin + 0.00002f, hi);
    // A ray leaving the surface it starts on finds that surface again at
    // once; the side test of every shape turns the crossing down and the
    // search goes on past it.
    if (t < rc.nearDistance && rc.startSide != 0 &&
        float(rc.startSide) * dot(forwardNormal(*this, rc.origin + rc.direction * t, time), rc.direction) > 0.0f)
        t = search.find(std::max(rc.nearDistance, rc.tMin + 0.00002f), hi);
    if (t < kNoHit && rc.tMin < t && t < rc.t) {
        rc.t = t;
        rc.hitShape = this;
    }
}

template <>
void sh_userexp<sh_distance_field>::intersect(RayContext& rc)
{
    march(rc, rc.origin, rc.direction, 2.0f * error + rc.tMin, rc.t, rayTime(rc));
}

template <class Base>
void sh_userexp<Base>::fillHit(RayContext& rc)
{
    setNormal(*this, rc, forwardNormal(*this, rc.point, rayTime(rc)));
}

template class sh_userexp<sh_isosurface>;
template class sh_userexp<sh_distance_field>;

sh_userexp_iso* newIsoSurface(ShapePool& pool, const ExpressionFactory* expressions)
{
    sh_userexp_iso* s = newShapeInPool<sh_userexp_iso>(pool);
    if (s)
        s->setup(expressions);
    return s;
}

sh_userexp_df* newDistanceField(ShapePool& pool, const ExpressionFactory* expressions)
{
    sh_userexp_df* s = newShapeInPool<sh_userexp_df>(pool);
    if (s) {
        s->setup(expressions);
        s->maxSteps = 256;
        s->error = 0.001f;
    }
    return s;
}

// ---- quaternion Julia ----

void sh_qjulia::setup(const Vec3f& position, const Mat3f& f, const Vec3f& axisW, int32_t n, float escape,
                      const float constant[4])
{
    maxSteps = 256;
    error = 0.001f;
    sphereCentre = position;
    sphereRadius = 2.0f;
    for (int k = 0; k < 4; ++k) c[k] = constant[k];
    const float w[3] = {axisW.x, axisW.y, axisW.z};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) rows[i][k] = f.m[i][k];
        rows[i][3] = w[i];
    }
    axes = f;
    iterations = n;
    escape2 = escape * escape;
}

float sh_qjulia::fieldValue(const Vec3f& p, float)
{
    // Quaternions as (real, i, j, k), the real part first as in the constant
    // c: with the default axes and axisw the point (x, y, z) is x + y i + z j,
    // the slice through the set that holds the real axis. (In the slice of
    // the imaginary parts alone the first square is real, every orbit
    // depends on the point's distance from the centre only, and the set is a
    // nest of spheres.)
    float q[4], dq[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 4; ++k) q[k] = p.x * rows[0][k] + p.y * rows[1][k] + p.z * rows[2][k];
    float q2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    for (int32_t i = 0; i < iterations; ++i) {
        // dq = 2 q dq
        const Vec3f vq{q[1], q[2], q[3]}, vd{dq[1], dq[2], dq[3]};
        const Vec3f v = cross(vq, vd) + vd * q[0] + vq * dq[0];
        const float w = q[0] * dq[0] - dot(vq, vd);
        dq[0] = 2.0f * w;
        dq[1] = 2.0f * v.x;
        dq[2] = 2.0f * v.y;
        dq[3] = 2.0f * v.z;
        // q = q^2 + c
        const float qw = q[0] * q[0] - dot(vq, vq);
        q[1] = 2.0f * q[0] * vq.x + c[1];
        q[2] = 2.0f * q[0] * vq.y + c[2];
        q[3] = 2.0f * q[0] * vq.z + c[3];
        q[0] = qw + c[0];
        q2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
        if (q2 > escape2)
            break;
    }
    const float dq2 = dq[0] * dq[0] + dq[1] * dq[1] + dq[2] * dq[2] + dq[3] * dq[3];
    return 0.25f * std::sqrt(q2 / dq2) * std::log(q2);
}

void sh_qjulia::intersect(RayContext& rc)
{
    float roots[2];
    if (!sphereInterval(*this, rc, roots))
        return;
    const float s0 = std::max(roots[0], 2.0f * error + rc.tMin), s1 = std::min(roots[1], rc.t);
    march(rc, rc.origin - sphereCentre, rc.direction, s0, s1, rayTime(rc));
}

void sh_qjulia::fillHit(RayContext& rc)
{
    setNormal(*this, rc, forwardNormal(*this, rc.point - sphereCentre, rayTime(rc)));
}

int32_t sh_qjulia::typeId() { return TYPE_QJULIA; }
int32_t sh_qjulia::addBoundPoints(BoundRequest& req) { return sphereBoundPoints(*this, req); }
bool sh_qjulia::overlapsBox(int32_t* depth, const Box4f& box)
{
    return boundsOverlap(depth, box) && sphereOverlaps(*this, box);
}

sh_qjulia* newQJulia(ShapePool& pool) { return newShapeInPool<sh_qjulia>(pool); }

// ---- Mandelbulb ----

void sh_mandelbrot::setup(const Vec3f& position, const Mat3f& f, int32_t n, float escapeRadius, float power,
                          int32_t maxRaySteps, float tolerance, float largest, float smallest, float growth)
{
    maxSteps = maxRaySteps;
    error = tolerance;
    sphereCentre = position;
    sphereRadius = power >= 3.0f ? 1.0f : 2.0f;
    frame = f;
    iterations = n;
    exponent = power;
    escape2 = escapeRadius * escapeRadius;
    maxStep = largest;
    minStep = smallest;
    stepPower = growth;
}

float sh_mandelbrot::fieldValue(const Vec3f& P, float)
{
    Vec3f z = P;
    int32_t n = iterations;
    float a = 0.0f;
    const double p = exponent;
    while (n > 0) {
        const float r2 = dot(z, z);
        if (r2 > escape2)
            break;
        const double rho = std::pow(double(r2), p * 0.5);
        const double theta = std::atan2(double(z.z), std::sqrt(double(z.x) * z.x + double(z.y) * z.y));
        const double phi = std::atan2(double(z.y), double(z.x));
        z = Vec3f{float(rho * std::cos(p * theta) * std::cos(p * phi)), float(rho * std::cos(p * theta) * std::sin(p * phi)),
                  float(-rho * std::sin(p * theta))} +
            P;
        --n;
        a = r2;
    }
    return float(n) - a / escape2;
}

namespace {

// z = z^p + P in spherical form, rho = |z|^p.
void bulbStep(double z[3], double rho, double p, const double P[3])
{
    const double theta = std::atan2(z[2], std::sqrt(z[0] * z[0] + z[1] * z[1]));
    const double phi = std::atan2(z[1], z[0]);
    z[0] = rho * std::cos(p * theta) * std::cos(p * phi) + P[0];
    z[1] = rho * std::cos(p * theta) * std::sin(p * phi) + P[1];
    z[2] = -rho * std::sin(p * theta) + P[2];
}

// Distance estimate to the bulb at P (local frame): 0.5 log r r / dr over
// the orbit and its running derivative, 0 for an orbit that stays bounded
// for the shape's iterations (a point of the solid).
double distanceEstimate(const sh_mandelbrot& m, const Vec3f& at)
{
    const double p = m.exponent;
    const double P[3] = {at.x, at.y, at.z};
    double z[3] = {P[0], P[1], P[2]};
    double dr = 1.0;
    for (int32_t k = 0; k < m.iterations; ++k) {
        const double r2 = z[0] * z[0] + z[1] * z[1] + z[2] * z[2];
        const double r = std::sqrt(r2);
        if (r2 > double(m.escape2))
            return 0.5 * std::log(r) * r / dr;
        dr = p * std::pow(r, p - 1.0) * dr + 1.0;
        bulbStep(z, std::pow(r, p), p, P);
    }
    return 0.0;
}

}  // namespace

namespace {

// The hit tolerance at the ray's parameter g, in the local frame's units: the
// shape's error, or the width one pixel spans at the point's distance from
// the eye when that is larger. The bulb has detail at every scale; resolved
// finer than a pixel it is dust, which shows as speckle and blocks the
// shadow rays of the surface the pixel shows.
float hitTolerance(const sh_mandelbrot& m, const RayContext& rc, float g)
{
    const TraceState* s = rc.traceState;
    if (!s || !(s->pixelSpread > 0.0f))
        return m.error;
    const float dl = length(rc.direction);
    const float stretch = dl > 0.0f ? length(applyRows(m.frame, rc.direction)) / dl : 1.0f;
    const float width = s->pixelSpread * length(rc.origin + rc.direction * g - s->pathEye) * stretch;
    return std::isfinite(width) ? std::max(m.error, width) : m.error;
}

}  // namespace

// The bulb's iterated set is dust at every scale below the march's steps, so
// stepping by the escape count lands on filaments the ray before it stepped
// over: speckle, and shadow rays that find what their camera ray missed. The
// march steps by the distance estimate instead (never past the surface) and
// takes the shell within the tolerance as the surface.
void sh_mandelbrot::intersect(RayContext& rc)
{
    float roots[2];
    if (!sphereInterval(*this, rc, roots))
        return;
    float g = std::max(rc.tMin, std::max(4.0f * error, roots[0]));
    const Vec3f o = applyRows(frame, rc.origin - sphereCentre), d = applyRows(frame, rc.direction);
    const float end = std::min(rc.t, roots[1]);
    // A ray leaving the surface starts inside the tolerance shell of the hit
    // it leaves: it must get out of it before anything counts as a hit, or
    // every surface shadows itself.
    bool leaving = rc.startSide != 0;
    for (int32_t step = 0; step < maxSteps && g < end; ++step) {
        const double v = distanceEstimate(*this, o + d * g);
        if (v != v)
            return;
        const float tolerance = hitTolerance(*this, rc, g);
        if (leaving) {
            if (v < 2.0 * tolerance) {
                g += tolerance;
                continue;
            }
            leaving = false;
        }
        if (v < tolerance) {
            if (rc.tMin < g && g < rc.t) {
                rc.t = g;
                rc.hitShape = this;
            }
            return;
        }
        g += float(std::min(double(maxStep), v));
    }
}

namespace {

// The smooth escape potential log|z_k| / p^k of the orbit of P (k the
// iteration at which it leaves the bail-out radius), 0 for an orbit that
// stays bounded. The escape-time field steps by whole iterations and is
// erratic inside (the last radius of a bounded orbit), so its differences
// near the surface point anywhere; this potential is smooth across the
// iteration bands and grows outwards, so its gradient is the outward normal.
// Computed in double: the orbit amplifies rounding as much as the step.
double smoothPotential(const sh_mandelbrot& m, const double P[3])
{
    const double p = m.exponent;
    // A bail-out far beyond the escape radius keeps log|z^p + P| = p log|z|
    // to within rounding, so the bands join without a step.
    const double bailout2 = std::max(double(m.escape2), 1e8);
    const int32_t limit = m.iterations + 32;
    double z[3] = {P[0], P[1], P[2]};
    double scale = 1.0;
    for (int32_t k = 0; k < limit; ++k) {
        const double r2 = z[0] * z[0] + z[1] * z[1] + z[2] * z[2];
        if (r2 > bailout2)
            return 0.5 * std::log(r2) / scale;
        bulbStep(z, std::pow(r2, p * 0.5), p, P);
        scale *= p;
    }
    return 0.0;
}

}  // namespace

void sh_mandelbrot::fillHit(RayContext& rc)
{
    // Central differences of the smooth potential about a point just before
    // the hit, with a step of the hit tolerance: the hit lies within that
    // tolerance of the surface, so finer detail is not resolved anyway.
    const float tolerance = hitTolerance(*this, rc, rc.t);
    const float c = tolerance / 10.0f;
    const Vec3f L = applyRows(frame, rc.origin + rc.direction * (rc.t - c) - sphereCentre);
    const double step = std::max(double(tolerance), 1e-7);
    double n[3];
    for (int j = 0; j < 3; ++j) {
        double lo[3] = {L.x, L.y, L.z}, hi[3] = {L.x, L.y, L.z};
        lo[j] -= step;
        hi[j] += step;
        n[j] = smoothPotential(*this, hi) - smoothPotential(*this, lo);
    }
    const Vec3f local = unitOr(Vec3f{float(n[0]), float(n[1]), float(n[2])});
    setNormal(*this, rc, unitOr(applyColumns(frame, local)));
}

int32_t sh_mandelbrot::typeId() { return TYPE_MANDELBROT; }
Vec3f* sh_mandelbrot::centre(Vec3f* out)
{
    *out = sphereCentre;
    return out;
}
int32_t sh_mandelbrot::addBoundPoints(BoundRequest& req) { return sphereBoundPoints(*this, req); }
bool sh_mandelbrot::overlapsBox(int32_t* depth, const Box4f& box)
{
    return boundsOverlap(depth, box) && sphereOverlaps(*this, box);
}

sh_mandelbrot* newMandelbrot(ShapePool& pool) { return newShapeInPool<sh_mandelbrot>(pool); }
