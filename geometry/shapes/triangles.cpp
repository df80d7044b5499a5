/*
 * Implements the triangle shapes: flat ones, ones with uv and an id, ones with interpolated corner
 * normals, and variants that are hit from the front only. Set-up stores the corners together with
 * the plane N and d, which nearly all later steps read, so it has to come first. A ray test
 * records just the distance and the shape; fillHit later works out normals, uv and differentials
 * for the hit that remains. Sampling, tessellation and grid lookup work from the same corners, and
 * scanConvert finds first hits by projecting the triangle into a pixel window instead of walking
 * rays through a scene.
 */
#include "geometry/shapes/triangles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "geometry/shapeobject.h"
#include "geometry/shapes/intersect.h"
#include "geometry/shapes/kernelrecord.h"
#include "geometry/shapes/shapepool.h"

// ---- set-up ----

// The area from the sides in the triangle's own order (c0c1, c0c2, c1c2):
// every user takes it from here, so it is the same value wherever asked.
static float heronFromSides(float a, float b, float c)
{
    // Heron's formula: sides 3, 4, 5 give s = 6 and q = 6 * 3 * 2 * 1 = 36, so the area is 6. For
    // a sliver, rounding can push q below zero; the answer is then 0 rather than a NaN.
    float s = (a + b + c) / 2.0f;
    float q = s * (s - a) * (s - b) * (s - c);
    return q > 0.0f ? std::sqrt(q) : 0.0f;
}

static float heronArea(const Vec3f& c0, const Vec3f& c1, const Vec3f& c2)
{
    return heronFromSides(length(c0 - c1), length(c0 - c2), length(c1 - c2));
}

void sh_triangle::computePlane()
{
    // The normal follows the winding of c0, c1, c2, and a point p lies on the plane when dot(N, p)
    // equals d. Corners (0,0,2), (1,0,2), (0,1,2) give N = (0,0,1) and d = 2. Code that changes a
    // corner must run this again, or the ray tests use the old plane.
    N = normalize(cross(c0 - c2, c1 - c2));
    d = dot(N, c0);
}

void sh_triangle::setPoints(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    c0 = a;
    c1 = b;
    c2 = c;
    computePlane();
}

void sh_uvtriangle::setup(const Vec3f& a, const Vec3f& b, const Vec3f& c, uint64_t id)
{
    setPoints(a, b, c);
    shapeId = id;
}

// Computes on demand the gradients of the weights of c0 and c1. The weight at a point p is the
// gradient dotted with p - c2, and c2 gets what is left to 1.
void sh_uvtriangle::gradients(Vec3f& g0, Vec3f& g1) const
{
    TriangleBarycentric tb;
    triangleBarycentric(c0, c1, c2, N, tb);
    g0 = tb.g0;
    g1 = tb.g1;
}

void sh_inttriangle::setup(const Vec3f& a, const Vec3f& b, const Vec3f& c, uint64_t id)
{
    sh_uvtriangle::setup(a, b, c, id);
    // All three corner normals start as the face normal, so the triangle shades flat until other
    // normals are stored.
    vn0 = vn1 = vn2 = normalize(cross(c0 - c2, c1 - c2));
}

void sh_inttriangle::normalizeNormals()
{
    Vec3f* v[3] = {&vn0, &vn1, &vn2};
    for (Vec3f* n : v) {
        // A normal without a usable length becomes the x axis, so that no division by zero spreads
        // NaNs into the interpolation.
        float l = length(*n);
        *n = l > 0.0f ? *n * (1.0f / l) : Vec3f{1, 0, 0};
    }
}

// ---- ray tests ----

// Every test of a ray against a triangle is worked out before one branch
// decides: almost all triangles a walk meets are missed, each test rejects
// about as often as it passes, and a branch per test would be mispredicted that
// often. The values compared are exactly those of testing in turn.
static inline bool edgesInside(const sh_triangle* tr, const Vec3f& o, const Vec3f& dir, float s)
{
    // The comparison is negated so that an edge value of exactly zero counts as inside: a ray
    // through an edge shared by two triangles does not slip between them.
    const bool in0 = !(edgeValue(tr->c0, tr->c1, o, dir) * s > 0.0f);
    const bool in1 = !(edgeValue(tr->c1, tr->c2, o, dir) * s > 0.0f);
    const bool in2 = !(edgeValue(tr->c2, tr->c0, o, dir) * s > 0.0f);
    return in0 & in1 & in2;
}

// Solves dot(N, o + t * dir) = d for t: with N = (0,0,1), d = 2, the origin at zero and direction
// (0,0,1), t is 2. The edge values change sign when the triangle is seen from behind, and so does
// denom, so weighing them by denom gives one inside test for both sides.
void sh_triangle::intersectTwoSided(Shape* s, RayContext& rc)
{
    sh_triangle* tr = static_cast<sh_triangle*>(s);
    const Vec3f o = rc.origin, dir = rc.direction;
    float denom = dot(tr->N, dir);
    float dist = -((dot(tr->N, o) - tr->d) / denom);
    // A NaN distance (ray in the plane) fails both comparisons.
    const bool inRange = (rc.tMin < dist) & (dist < rc.t);
    if (!(inRange & edgesInside(tr, o, dir, denom))) return;
    // A hit closer than nearDistance is dropped when startSide and denom have the same sign, which
    // is a ray leaving the plane on the side it started from. A startSide of 0 drops nothing.
    if (dist < rc.nearDistance && float(rc.startSide) * denom > 0.0f) return;
    rc.t = dist;
    rc.hitShape = s;
}

#if defined(__SSE2__)
namespace {
// The corners, normal and offset of a triangle lie in 13 consecutive floats.
static_assert(sizeof(Vec3f) == 3 * sizeof(float), "vectors are three packed floats");

// The lane code reads through this pointer by index, so the members must stay in the order c0 (0
// to 2), c1 (3 to 5), c2 (6 to 8), N (9 to 11) and d (12).
inline const float* planeFloats(const Shape* s) { return &static_cast<const sh_triangle*>(s)->c0.x; }

struct Lanes3 {
    __m128 x, y, z;
};

// edgeValue per lane, operation for operation.
inline __m128 edgeLanes(const Lanes3& p, const Lanes3& q, const Lanes3& m2o, const Lanes3& d)
{
    // With m2o holding -2 * o, this is the sum of both corners taken relative to the ray origin.
    // Regrouping the additions could change the rounding and make the lanes disagree with the
    // scalar test.
    const __m128 sx = _mm_add_ps(_mm_add_ps(p.x, q.x), m2o.x);
    const __m128 sy = _mm_add_ps(_mm_add_ps(p.y, q.y), m2o.y);
    const __m128 sz = _mm_add_ps(_mm_add_ps(p.z, q.z), m2o.z);
    const __m128 ex = _mm_sub_ps(p.x, q.x), ey = _mm_sub_ps(p.y, q.y), ez = _mm_sub_ps(p.z, q.z);
    const __m128 cx = _mm_sub_ps(_mm_mul_ps(ey, d.z), _mm_mul_ps(ez, d.y));
    const __m128 cy = _mm_sub_ps(_mm_mul_ps(ez, d.x), _mm_mul_ps(ex, d.z));
    const __m128 cz = _mm_sub_ps(_mm_mul_ps(ex, d.y), _mm_mul_ps(ey, d.x));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(sx, cx), _mm_mul_ps(sy, cy)), _mm_mul_ps(sz, cz));
}

inline __m128 dotLanes(const Lanes3& a, const Lanes3& b)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)), _mm_mul_ps(a.z, b.z));
}
}  // namespace
#endif

namespace {
// A run of one kind of triangle: the shapes at the start of the list whose
// cached entry is the kind's static test.
template <bool FrontOnly>
struct RunKind {
    static constexpr ShapeIntersectFn fn() { return FrontOnly ? sh_triangle::intersectFrontOnly : sh_triangle::intersectTwoSided; }
};

template <bool FrontOnly>
int64_t runScalar(Shape* const* list, RayContext& rc)
{
    // Stops at the null that ends the list or at the first shape with another cached entry, and
    // answers how many shapes were tested; 0 means the run did not start here.
    const ShapeIntersectFn fn = RunKind<FrontOnly>::fn();
    int64_t done = 0;
    for (Shape* s; (s = list[done]) != nullptr && s->intersectFn == fn; ++done) fn(s, rc);
    return done;
}

template <bool FrontOnly>
int64_t runLanes(Shape* const* list, RayContext& rc)
{
#if defined(__SSE2__)
    int64_t done = 0;
    const ShapeIntersectFn fn = RunKind<FrontOnly>::fn();
    const Vec3f o = rc.origin, dir = rc.direction;
    const Lanes3 dv{_mm_set1_ps(dir.x), _mm_set1_ps(dir.y), _mm_set1_ps(dir.z)};
    const Lanes3 ov{_mm_set1_ps(o.x), _mm_set1_ps(o.y), _mm_set1_ps(o.z)};
    const Lanes3 m2o{_mm_set1_ps(-2.0f * o.x), _mm_set1_ps(-2.0f * o.y), _mm_set1_ps(-2.0f * o.z)};
    const __m128 zero = _mm_setzero_ps();
    for (;;) {
        // Up to four consecutive triangles; missing lanes repeat the last one
        // and are masked off.
        Shape* t0 = list[done];
        if (!t0 || t0->intersectFn != fn) return done;
        // Reading one entry ahead stays within the list, because the entry before it was not null
        // and a null closes the list. The reads of the third and fourth entries are guarded in the
        // same way.
        Shape* t1 = list[done + 1];
        if (!t1 || t1->intersectFn != fn) {
            // A single triangle does not repay the loading of four lanes, so the scalar test takes
            // it; the next entry is already known not to belong to the run.
            fn(t0, rc);
            return done + 1;
        }
        int n = 2;
        Shape* t2 = list[done + 2];
        Shape* t3 = nullptr;
        if (t2 && t2->intersectFn == fn) {
            n = 3;
            t3 = list[done + 3];
            if (t3 && t3->intersectFn == fn) n = 4;
            else t3 = t2;
        } else {
            // The spare lanes point at a real triangle so that the loads below read valid memory.
            t2 = t3 = t1;
        }
        const float* f0 = planeFloats(t0);
        const float* f1 = planeFloats(t1);
        const float* f2 = planeFloats(t2);
        const float* f3 = planeFloats(t3);
        // Three loads of four floats cover indices 0 to 11. The offset at index 12 is gathered
        // separately, since a fourth load from there would read past it.
        __m128 a0 = _mm_loadu_ps(f0), a1 = _mm_loadu_ps(f1), a2 = _mm_loadu_ps(f2), a3 = _mm_loadu_ps(f3);
        __m128 b0 = _mm_loadu_ps(f0 + 4), b1 = _mm_loadu_ps(f1 + 4), b2 = _mm_loadu_ps(f2 + 4),
               b3 = _mm_loadu_ps(f3 + 4);
        __m128 c0 = _mm_loadu_ps(f0 + 8), c1 = _mm_loadu_ps(f1 + 8), c2 = _mm_loadu_ps(f2 + 8),
               c3 = _mm_loadu_ps(f3 + 8);
        _MM_TRANSPOSE4_PS(a0, a1, a2, a3);  // c0.x c0.y c0.z c1.x
        _MM_TRANSPOSE4_PS(b0, b1, b2, b3);  // c1.y c1.z c2.x c2.y
        _MM_TRANSPOSE4_PS(c0, c1, c2, c3);  // c2.z N.x N.y N.z
        const Lanes3 p0{a0, a1, a2}, p1{a3, b0, b1}, p2{b2, b3, c0}, nv{c1, c2, c3};
        const __m128 dl = _mm_setr_ps(f0[12], f1[12], f2[12], f3[12]);
        const __m128 denom = dotLanes(nv, dv);
        const __m128 num = _mm_sub_ps(dotLanes(nv, ov), dl);
        // Flipping the sign bit is the same as the unary minus of the scalar test, for zeros and
        // infinities too.
        const __m128 dist = _mm_xor_ps(_mm_div_ps(num, denom), _mm_set1_ps(-0.0f));
        // Lanes in range of the current nearest hit, with no edge outside;
        // a NaN distance fails the range, a NaN edge value does not reject.
        // Two-sided tests weigh the edges by the facing (the denominator), the
        // front-only test by -1 and drops a triangle that faces away.
        __m128 ok = _mm_and_ps(_mm_cmplt_ps(_mm_set1_ps(rc.tMin), dist), _mm_cmplt_ps(dist, _mm_set1_ps(rc.t)));
        // The facing test leaves only lanes with a denominator that is not positive, so a constant
        // -1 has the right sign for weighing the edges.
        const __m128 side = FrontOnly ? _mm_set1_ps(-1.0f) : denom;
        if (FrontOnly) ok = _mm_andnot_ps(_mm_cmpgt_ps(denom, zero), ok);
        ok = _mm_andnot_ps(_mm_cmpgt_ps(_mm_mul_ps(edgeLanes(p0, p1, m2o, dv), side), zero), ok);
        ok = _mm_andnot_ps(_mm_cmpgt_ps(_mm_mul_ps(edgeLanes(p1, p2, m2o, dv), side), zero), ok);
        ok = _mm_andnot_ps(_mm_cmpgt_ps(_mm_mul_ps(edgeLanes(p2, p0, m2o, dv), side), zero), ok);
        // Keeps the bits of the real lanes: with n = 3 the mask is 7, and the repeated triangle in
        // lane 3 cannot report a hit.
        int hits = _mm_movemask_ps(ok) & ((1 << n) - 1);
        if (hits) {
            alignas(16) float dists[4], denoms[4];
            _mm_store_ps(dists, dist);
            _mm_store_ps(denoms, denom);
            Shape* const t[4] = {t0, t1, t2, t3};
            // In list order, against the nearest hit so far: an earlier lane's
            // hit may lie nearer than a later one's.
            for (; hits; hits &= hits - 1) {
                const int i = __builtin_ctz(unsigned(hits));
                const float d = dists[i];
                // The lanes were compared with the rc.t from before this batch, so the test is
                // repeated. At equal distances the earlier triangle stays, as in the scalar run.
                if (!(d < rc.t)) continue;
                if (FrontOnly) {
                    if (rc.startSide < 0 && d < rc.nearDistance) continue;
                } else if (d < rc.nearDistance && float(rc.startSide) * denoms[i] > 0.0f) {
                    continue;
                }
                rc.t = d;
                rc.hitShape = t[i];
            }
        }
        done += n;
        // Fewer than four lanes means that the entry after the batch was null or of another kind,
        // so the run ends here.
        if (n < 4) return done;
    }
#else
    return runScalar<FrontOnly>(list, rc);
#endif
}
}  // namespace

// The run entry points answer how many shapes at the head of the list they used up, so a caller
// can go on from there. The lane and scalar forms apply the same rules in the same list order.
int64_t sh_triangle::intersectRunTwoSided(Shape* const* list, RayContext& rc) { return runLanes<false>(list, rc); }
int64_t sh_triangle::intersectRunTwoSidedScalar(Shape* const* list, RayContext& rc) { return runScalar<false>(list, rc); }
int64_t sh_triangle::intersectRunFrontOnly(Shape* const* list, RayContext& rc) { return runLanes<true>(list, rc); }
int64_t sh_triangle::intersectRunFrontOnlyScalar(Shape* const* list, RayContext& rc) { return runScalar<true>(list, rc); }

// Like the two-sided test, but a triangle whose normal points along the ray is dropped. Since
// denom is then not positive, the edges are weighed by -1, and the startSide rule comes down to
// startSide being negative.
void sh_triangle::intersectFrontOnly(Shape* s, RayContext& rc)
{
    sh_triangle* tr = static_cast<sh_triangle*>(s);
    const Vec3f o = rc.origin, dir = rc.direction;
    float denom = dot(tr->N, dir);
    float dist = -((dot(tr->N, o) - tr->d) / denom);
    const bool ok = !(denom > 0.0f) & (rc.tMin < dist) & (dist < rc.t);
    if (!(ok & edgesInside(tr, o, dir, -1.0f))) return;
    if (rc.startSide < 0 && dist < rc.nearDistance) return;
    rc.t = dist;
    rc.hitShape = s;
}

void sh_triangle::intersect(RayContext& rc) { intersectTwoSided(this, rc); }
void sh_triangle_ss::intersect(RayContext& rc) { intersectFrontOnly(this, rc); }
void sh_uvtriangle_ss::intersect(RayContext& rc) { intersectFrontOnly(this, rc); }
void sh_inttriangle_ss::intersect(RayContext& rc) { intersectFrontOnly(this, rc); }

// The cached entry goes straight to the static test: one indirect call per shape.
ShapeIntersectFn sh_triangle::intersectFunction(ShapeObject*, uintptr_t, uintptr_t) { return intersectTwoSided; }
// The runs compare this cached pointer with their own test, so it must be exactly that function: a
// wrapper around it would end a run at every such shape.
ShapeIntersectFn sh_triangle_ss::intersectFunction(ShapeObject*, uintptr_t, uintptr_t) { return intersectFrontOnly; }
ShapeIntersectFn sh_uvtriangle_ss::intersectFunction(ShapeObject*, uintptr_t, uintptr_t)
{
    return intersectFrontOnly;
}
ShapeIntersectFn sh_inttriangle_ss::intersectFunction(ShapeObject*, uintptr_t, uintptr_t)
{
    return intersectFrontOnly;
}

// ---- hit completion ----

void sh_triangle::fillFlat(RayContext& rc)
{
    rc.hitObject = owner;
    rc.geometricNormal = N;
    rc.shadingNormal = N;
}

void sh_triangle::fillHit(RayContext& rc)
{
    fillFlat(rc);
    finishHitDifferentials(this, rc);
}

void sh_uvtriangle::fillUv(RayContext& rc, const Vec3f& g0, const Vec3f& g1)
{
    // rc.point must already hold the hit position. At c0 this gives u = 1 and v = 0, at c1 the
    // reverse, and at c2 both are 0.
    Vec3f q = rc.point - c2;
    rc.u = dot(g0, q);
    rc.v = dot(g1, q);
    rc.hitAttribute = shapeId;
}

void sh_uvtriangle::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    Vec3f g0, g1;
    gradients(g0, g1);
    fillUv(rc, g0, g1);
    rc.geometricNormal = N;
    rc.shadingNormal = N;
    finishHitDifferentials(this, rc);
}

void sh_inttriangle::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    // The gradients give the weights and, with differentials, how they move.
    Vec3f g0, g1;
    gradients(g0, g1);
    fillUv(rc, g0, g1);
    float b0 = rc.u, b1 = rc.v;
    // The blend is kept at its natural length here, because the derivative below needs that
    // length; it is normalized only at the end.
    Vec3f n = b0 * vn0 + b1 * vn1 + (1.0f - b0 - b1) * vn2;
    rc.geometricNormal = N;
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials* dif = rc.differentials();
        // The transfer has to come first, since the loop below reads dPdx and dPdy as they are at
        // the hit.
        dif->transfer(rc.t - rc.tMin, rc.geometricNormal, rc.direction);
        // Derivative of n / |n|: (L * dn - dot(n, dn) * n) / L^1.5 with L = dot(n, n). For n =
        // (0,0,2) and dn = (1,0,0), L is 4 and L32 is 8, which gives (0.5,0,0).
        float L = dot(n, n);
        float L32 = L * std::sqrt(L);
        Vec3f* dP[2] = {&dif->dPdx, &dif->dPdy};
        Vec3f* dN[2] = {&dif->dNdx, &dif->dNdy};
        for (int k = 0; k < 2; ++k) {
            float db0 = dot(g0, *dP[k]), db1 = dot(g1, *dP[k]);
            // The weights sum to 1, so the third one changes by minus the sum of the other two
            // changes.
            Vec3f dn = db0 * vn0 + db1 * vn1 - (db0 + db1) * vn2;
            // Normals that cancel leave the face normal, which does not turn.
            *dN[k] = L32 > 0.0f ? (L * dn - dot(n, dn) * n) * (1.0f / L32) : Vec3f{0, 0, 0};
        }
    }
    float l = length(n);
    rc.shadingNormal = l > 0.0f ? n * (1.0f / l) : N;
    // The shading normal may now differ from the face normal, so the flag for a flat normal must
    // not survive.
    rc.flags &= ~uint32_t(RC_FLAT_NORMAL);
}

int32_t sh_triangle::hitTriangleCorners(RayContext&, float out[9])
{
    const Vec3f* c[3] = {&c0, &c1, &c2};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) out[3 * k + i] = (*c[k])[i];
    return 1;
}

void sh_uvtriangle::surfaceGradients(RayContext&, Vec3f out[2])
{
    gradients(out[0], out[1]);
}

// ---- sampling ----

int32_t sh_triangle::sampleDimensions() { return 2; }

void sh_triangle::writeSampleCommon(PathVertex& v, float, float)
{
    v.object = owner;
    v.shape = this;
}

void sh_triangle::writeSample(PathVertex& v, float b0, float b1)
{
    v.geometricNormal = v.shadingNormal = v.normal3 = N;
    v.normalPad = 0.0f;
    writeSampleCommon(v, b0, b1);
}

void sh_uvtriangle::writeSample(PathVertex& v, float b0, float b1)
{
    // The base call fills the normals, object and shape; the barycentric weights then serve as the
    // uv of the sample.
    sh_triangle::writeSample(v, b0, b1);
    v.u = b0;
    v.v = b1;
    v.data = shapeId;
}

void sh_inttriangle::writeSample(PathVertex& v, float b0, float b1)
{
    v.u = b0;
    v.v = b1;
    v.data = shapeId;
    v.geometricNormal = N;
    v.shadingNormal = b0 * vn0 + b1 * vn1 + (1.0f - b0 - b1) * vn2;
    writeSampleCommon(v, b0, b1);
}

float sh_triangle::samplePointAt(PathVertex& v, float u, float w)
{
    float b0 = u, b1 = w;
    // Folds the unit square onto the triangle with uniform density.
    if (1.0f - u - w < 0.0f) {
        // A point beyond the diagonal is mirrored back: u = 0.75 and w = 0.5 become the weights
        // 0.25 and 0.5, leaving 0.25 for c2. Mirroring preserves area, so the density stays 1 /
        // area, which is the value answered.
        b0 = 1.0f - u;
        b1 = 1.0f - w;
    }
    v.position = b0 * c0 + b1 * c1 + (1.0f - b0 - b1) * c2;
    writeSample(v, b0, b1);
    return inverseArea(&v);
}

float sh_triangle::samplePoint(PathVertex& v)
{
    // The two draws are separate statements because C++ does not fix the order in which call
    // arguments are evaluated, and swapping them would change the sample. They match the 2 that
    // sampleDimensions answers.
    float a = v.nextUniform(v.generator);
    float b = v.nextUniform(v.generator);
    return samplePointAt(v, a, b);
}

// Recovers the weights of c0 and c1 from the stored position. For a mirrored sample these are the
// weights after mirroring, not the numbers originally drawn.
float sh_triangle::sampleCoordinates(PathVertex& v, float out[2])
{
    TriangleBarycentric tb;
    triangleBarycentric(c0, c1, c2, N, tb);
    Vec3f q = v.position - c2;
    out[0] = dot(tb.g0, q);
    out[1] = dot(tb.g1, q);
    return inverseArea(&v);
}

float sh_uvtriangle::sampleCoordinates(PathVertex& v, float out[2])
{
    Vec3f g0, g1;
    gradients(g0, g1);
    Vec3f q = v.position - c2;
    out[0] = dot(g0, q);
    out[1] = dot(g1, q);
    return inverseArea(&v);
}

float sh_triangle::inverseArea(PathVertex*)
{
    const float a = heronArea(c0, c1, c2);
    // A triangle without area answers density 0 instead of dividing by zero.
    return a != 0.0f ? 1.0f / a : 0.0f;
}

uint32_t sh_triangle::hashValue()
{
    uint32_t h = 0x35acfece;
    const Vec3f* c[3] = {&c0, &c1, &c2};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) {
            uint32_t bits;
            float f = (*c[k])[i];
            std::memcpy(&bits, &f, 4);
            uint32_t x = h ^ bits;
            // The rotation is 3, 4 or 5 bits depending on the corner, so the order of the corners
            // enters the hash. It works on raw bits, so 0.0 and -0.0 hash differently, and only
            // the corners take part.
            int r = 3 + k;
            h = (x << r) | (x >> (32 - r));
        }
    return h;
}

void sh_triangle::writeKernelRecord(ShapeRecordWriter& w)
{
    w.align(w.floatAlign);
    uint32_t id = uint32_t(typeId());
    // The id goes out as two halves, the high one first for a big-endian target: id 4 is written
    // as 0, 4 there and as 4, 0 otherwise. The fields after it follow in a fixed order that a
    // reader of the record depends on.
    if (w.bigEndian) {
        w.writeU16(uint16_t(id >> 16));
        w.writeU16(uint16_t(id));
    } else {
        w.writeU16(uint16_t(id));
        w.writeU16(uint16_t(id >> 16));
    }
    w.writeObject(owner);
    w.writeVector(c0);
    w.writeVector(c1);
    w.writeVector(c2);
    w.writeVector(N);
    w.writeFloat(d);
}

int32_t sh_triangle::typeId() { return TYPE_TRIANGLE; }
int32_t sh_triangle_ss::typeId() { return TYPE_TRIANGLE_SS; }
int32_t sh_uvtriangle::typeId() { return TYPE_UVTRIANGLE; }
int32_t sh_uvtriangle_ss::typeId() { return TYPE_UVTRIANGLE_SS; }
int32_t sh_inttriangle::typeId() { return TYPE_INTTRIANGLE; }
int32_t sh_inttriangle_ss::typeId() { return TYPE_INTTRIANGLE_SS; }

uint32_t sh_triangle::kindFlags() { return Shape::kindFlags() | SHAPE_KIND_KERNEL | SHAPE_KIND_MESH; }

Vec3f* sh_triangle::centre(Vec3f* out)
{
    *out = (c0 + c1 + c2) * (1.0f / 3.0f);
    return out;
}

void sh_triangle::centroid(Vec3f* out) { *out = (c0 + c1 + c2) * (1.0f / 3.0f); }

float sh_triangle::area() { return heronArea(c0, c1, c2); }

int32_t sh_triangle::addBoundPoints(BoundRequest& req)
{
    Box3f& b = *req.box;
    // Starting from c0 replaces whatever the box held before, so this sets the bounds rather than
    // widening them.
    b.lo = b.hi = c0;
    for (const Vec3f* c : {&c1, &c2})
        for (int i = 0; i < 3; ++i) {
            if ((*c)[i] < b.lo[i]) b.lo[i] = (*c)[i];
            if ((*c)[i] > b.hi[i]) b.hi[i] = (*c)[i];
        }
    return 1;
}

bool sh_triangle::overlapsBox(int32_t* depth, const Box4f& box)
{
    // The cheap test of the bounds comes first; the exact triangle test runs only for boxes that
    // pass it, and reuses the stored plane.
    if (!boundsOverlap(depth, box)) return false;
    PrismFace f{{c0, c1, c2}, N, d};
    Box3f b{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    return triangleOverlapsBox(f, b);
}

void sh_triangle::boundExtents(float out[3])
{
    float a = length(c0 - c1), b = length(c0 - c2), c = length(c1 - c2);
    float longest = a > b ? a : b;
    if (c > longest) longest = c;
    // The extents are the longest side, the height over it and no thickness. Sides 3, 4, 5 give 5,
    // 2 * 6 / 5 = 2.4 and 0; when all corners coincide the height is 0 as well.
    out[0] = longest;
    out[1] = longest > 0.0f ? 2.0f * heronFromSides(a, b, c) / longest : 0.0f;
    out[2] = 0.0f;
}

bool sh_triangle::isStandalone() { return false; }
// The id itself travels in the pointer value; there is nothing behind it to dereference.
void* sh_uvtriangle::shapeData() { return reinterpret_cast<void*>(uintptr_t(shapeId)); }

#if UINTPTR_MAX > 0xffffffffu
static_assert(sizeof(sh_triangle) == 80 && sizeof(sh_uvtriangle) == 88 && sizeof(sh_inttriangle) == 120,
              "triangle records: the shape id fills the base record's last 4 bytes");
static_assert(sizeof(ShpTrianglePhongFlag<sh_inttriangle_ss>) == 120, "phong-flag records add nothing");
#endif

// sizeof sees just the static type, so each class answers for itself.
int64_t sh_triangle::byteSize() { return sizeof(sh_triangle); }
int64_t sh_triangle_ss::byteSize() { return sizeof(sh_triangle_ss); }
int64_t sh_uvtriangle::byteSize() { return sizeof(sh_uvtriangle); }
int64_t sh_uvtriangle_ss::byteSize() { return sizeof(sh_uvtriangle_ss); }
int64_t sh_inttriangle::byteSize() { return sizeof(sh_inttriangle); }
int64_t sh_inttriangle_ss::byteSize() { return sizeof(sh_inttriangle_ss); }

// ---- corner order, tessellation, grid ----

uint32_t triangleCornerOrder(const Vec3f& c0, const Vec3f& c1, const Vec3f& c2)
{
    Vec3f a = normalize(c1 - c0), b = normalize(c2 - c0), e = normalize(c2 - c1);
    // These are the cosines of the angles at c0, c1 and c2. The largest cosine marks the sharpest
    // corner, which comes first in the order and becomes the apex of the fan.
    float cos0 = dot(a, b), cos1 = -dot(a, e), cos2 = dot(b, e);
    int o0, o1, o2;
    if (cos0 > cos1) {
        if (cos2 > cos0) o0 = 2, o1 = 1, o2 = 0;
        else o0 = 0, o1 = 1, o2 = 2;
    } else {
        if (cos2 > cos1) o0 = 2, o1 = 1, o2 = 0;
        else o0 = 1, o1 = 2, o2 = 0;
    }
    // One corner index per byte, the apex in the lowest: the order 1, 2, 0 packs to 0x000201.
    // tessellate and gridCoordinates unpack it the same way.
    return uint32_t(o0) | uint32_t(o1) << 8 | uint32_t(o2) << 16;
}

uint64_t sh_triangle::gridOrder(void*) { return triangleCornerOrder(c0, c1, c2); }

static float clampedApexAngle(const Vec3f& u, const Vec3f& w)
{
    float q = dot(u, w) / (length(u) * length(w));
    // Rounding can carry the cosine slightly past 1 or -1, where acos would answer NaN.
    if (q >= 1.0f) return 0.0f;
    if (q <= -1.0f) return 3.14159265f;
    return std::acos(q);
}

// Lays a fan of patches over the triangle: columns are angles around the sharpest corner A, rows
// are levels parallel to the side BC. Called with null patches it only fills dims and answers the
// count, so a caller can size its buffer before the second call.
int64_t sh_triangle::tessellate(TessPatch* patches, int32_t dims[2], float size)
{
    const Vec3f* cs[3] = {&c0, &c1, &c2};
    uint32_t order = triangleCornerOrder(c0, c1, c2);
    Vec3f A = *cs[order & 0xff], B = *cs[(order >> 8) & 0xff], C = *cs[(order >> 16) & 0xff];
    Vec3f u = B - A, w = C - A, o = B - C;
    Vec3f f = cross(o, cross(u, w));
    // A triangle without area has no direction perpendicular to BC, and so makes no patches.
    if (dot(f, f) == 0.0f) return 0;
    Vec3f F = normalize(f);
    float lu = length(u), lw = length(w);
    float H = std::ceil(length(o) / size), R = std::ceil((lu > lw ? lu : lw) / size);
    // A size far below the triangle (zero, or huge corners) gives counts past
    // the integer range: keep them representable so the count stays positive.
    const float maxCount = 1073741824.0f;
    if (!(H <= maxCount)) H = H != H ? 1.0f : maxCount;
    if (!(R <= maxCount)) R = R != R ? 1.0f : maxCount;
    int32_t c = H > 1.0f ? int32_t(H) : 1;
    int32_t r = R > 1.0f ? int32_t(R) : 1;
    // Patches sit on the grid lines, hence one more than the number of steps. With BC of length 1,
    // a longest leg of 2 and size 0.5 there are 2 and 4 steps, so 3 by 5 = 15 patches.
    dims[0] = c + 1;
    dims[1] = r + 1;
    int64_t count = int64_t(c + 1) * (r + 1);
    if (!patches) return count;

    float alpha = clampedApexAngle(u, w);
    Vec3f u1 = u * (1.0f / lu);
    Vec3f wp = w - dot(w, u1) * u1;
    float lwp = length(wp);
    Vec3f w1 = lwp > 0.0f ? wp * (1.0f / lwp) : Vec3f{0, 0, 0};
    float P = dot(F, u) / float(r);
    // P takes its sign from dot(F, u), so the two ends of the level range are put in order here
    // for clampL.
    float lmin = P < 0.0f ? float(r) * P : 0.0f, lmax = P < 0.0f ? 0.0f : float(r) * P;
    auto at = [&](float phi, float level) {
        Vec3f D = std::cos(phi) * u1 + std::sin(phi) * w1;
        // Follows the direction at angle phi from A until its component along F reaches the level.
        // Angle 0 runs along AB, angle alpha along AC, and the last level lies on BC.
        return A + D * (level / dot(D, F));
    };
    auto clampL = [&](float l) { return l < lmin ? lmin : (l > lmax ? lmax : l); };
    auto clampA = [&](float a) { return a < 0.0f ? 0.0f : (a > alpha ? alpha : a); };
    float step = alpha / float(c);
    TessPatch* out = patches;
    for (int32_t k = 0; k <= r; ++k) {
        // Each cell reaches half a row and half a column to either side of its patch, clamped so
        // that border cells end at the triangle's sides.
        float inner = clampL((float(k) - 0.5f) * P), outer = clampL((float(k) + 0.5f) * P);
        float thick = (k == 0 || k == r) ? P * 0.5f : P;
        for (int32_t l = 0; l <= c; ++l) {
            float a0 = clampA((float(l) - 0.5f) * step), a1 = clampA((float(l) + 0.5f) * step);
            float wi = length(at(a1, inner) - at(a0, inner));
            float wo = length(at(a1, outer) - at(a0, outer));
            out->position = at(float(l) * step, float(k) * P);
            out->normal = N;
            out->area = (wi + wo) / 2.0f * thick;
            ++out;
        }
    }
    return count;
}

void sh_triangle::gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out)
{
    const Vec3f* cs[3] = {&c0, &c1, &c2};
    uint64_t order = grid.descriptor;
    Vec3f A = *cs[order & 0xff], B = *cs[(order >> 8) & 0xff], C = *cs[(order >> 16) & 0xff];
    Vec3f e1 = B - A, e2 = C - A, s = C - B;
    Vec3f F = cross(s, cross(e1, e2));
    // Scaled so that dot(p - A, L) is 0 at the apex and rows - 1 anywhere on BC; with 5 rows, B
    // and C both land on 4. Dividing by dot(F, e1) also cancels the sign of F.
    Vec3f L = F * ((float(grid.rows) - 1.0f) / dot(F, e1));
    float l1 = length(e1), l2 = length(e2);
    Vec3f axis = e1 * (1.0f / l1);
    float range = (l1 == 0.0f || l2 == 0.0f) ? 1.0f : clampedApexAngle(e1, e2);
    // A collapsed fan gets a range of 1, so the angle is never scaled by a zero range.
    if (range == 0.0f) range = 1.0f;
    apexAngleCoordinates(p - A, axis, L, range, float(grid.columns), out.u, out.v);
    out.wrapU = out.wrapV = 0;
}

// ---- pool factories ----

template <class T>
static T* makeTriangle(bool phong, ShapePool& pool)
{
    // The result is null when the pool has no memory. Otherwise the record is still zeroed, so
    // corners and plane must be set before the shape is tested.
    if (phong) return newShapeInPool<ShpTrianglePhongFlag<T>>(pool);
    return newShapeInPool<T>(pool);
}

sh_triangle* newTriangle(bool phong, ShapePool& pool) { return makeTriangle<sh_triangle>(phong, pool); }
sh_triangle_ss* newTriangleSs(bool phong, ShapePool& pool) { return makeTriangle<sh_triangle_ss>(phong, pool); }
sh_uvtriangle* newUvTriangle(bool phong, ShapePool& pool) { return makeTriangle<sh_uvtriangle>(phong, pool); }
sh_uvtriangle_ss* newUvTriangleSs(bool phong, ShapePool& pool)
{
    return makeTriangle<sh_uvtriangle_ss>(phong, pool);
}
sh_inttriangle* newIntTriangle(bool phong, ShapePool& pool) { return makeTriangle<sh_inttriangle>(phong, pool); }
sh_inttriangle_ss* newIntTriangleSs(bool phong, ShapePool& pool)
{
    return makeTriangle<sh_inttriangle_ss>(phong, pool);
}

// ---- first hits ----

void sh_triangle::fillFirstHits(FirstHitContext& fc) { scanConvert(fc, false); }
void sh_triangle_ss::fillFirstHits(FirstHitContext& fc) { scanConvert(fc, true); }
void sh_uvtriangle_ss::fillFirstHits(FirstHitContext& fc) { scanConvert(fc, true); }
void sh_inttriangle_ss::fillFirstHits(FirstHitContext& fc) { scanConvert(fc, true); }

// Projects the corners and fills the covered cells of the window that this triangle reaches first.
// It uses fc.rc as scratch space for the rays, so what that context held before is lost.
void sh_triangle::scanConvert(FirstHitContext& fc, bool frontOnly)
{
    if (!fc.camera || !fc.rc || fc.x1 <= fc.x0 || fc.y1 <= fc.y0) return;
    RayContext& rc = *fc.rc;
    const Vec3f corner[3] = {c0, c1, c2};
    float px[3], py[3];
    int32_t inFront = 0, firstFront = -1;
    for (int k = 0; k < 3; ++k) {
        float depth;
        if (!fc.camera->project(corner[k], px[k], py[k], depth)) continue;
        // Taking off the sample offset moves the samples onto whole numbers: with an offset of
        // 0.5, a corner projected to 10.5 becomes 10, the coordinate of pixel 10.
        px[k] -= fc.offset[0], py[k] -= fc.offset[1];
        if (firstFront < 0) firstFront = k;
        ++inFront;
    }
    if (inFront == 0) return;
    if (frontOnly) {
        // Seen from one eye point, a plane shows the same side to all rays that reach it, so one
        // ray through a projected corner settles the facing of the whole triangle.
        if (!fc.camera->primaryRay(px[firstFront] + fc.offset[0], py[firstFront] + fc.offset[1], rc)) return;
        if (dot(N, rc.direction) > 0.0f) return;
    }
    // When the owner has a shape of its own, the cell names that one rather than this single
    // triangle.
    Shape* const shape = owner && owner->shape ? owner->shape : this;
    // A pixel's ray meets the plane; with `edges` it must pass inside the
    // triangle too (no projection bounds it then).
    auto take = [&](int32_t x, int32_t y, bool edges) {
        if (!fc.camera->primaryRay(float(x) + fc.offset[0], float(y) + fc.offset[1], rc)) return;
        const Vec3f o = rc.origin, dir = rc.direction;
        const float denom = dot(N, dir);
        const float dist = -((dot(N, o) - d) / denom);
        RayHitPart& cell = fc.cell(x, y);
        // A NaN distance fails the first comparison, and at equal distance the cell keeps its
        // earlier hit.
        if (!(dist > 0.0f) || !(dist < cell.t)) return;
        if (edges && !edgesInside(this, o, dir, frontOnly ? -1.0f : denom)) return;
        cell.t = dist;
        cell.hitObject = owner;
        cell.hitShape = shape;
    };
    if (inFront < 3) {
        // Across the eye plane the projection is unbounded: every pixel of
        // the window asks its own ray.
        for (int32_t y = fc.y0; y < fc.y1; ++y)
            for (int32_t x = fc.x0; x < fc.x1; ++x) take(x, y, true);
        return;
    }
    // Pixel (x, y) is covered when (x, y) lies in the projected triangle
    // (its sample offset already taken off), with half-open ends so that
    // neighbours sharing an edge do not both take a pixel.
    const float window[4] = {float(fc.x0), float(fc.x1), float(fc.y0), float(fc.y1)};
    const float ylo = std::max(std::min({py[0], py[1], py[2]}), window[2]);
    const float yhi = std::min(std::max({py[0], py[1], py[2]}), window[3]);
    if (!(ylo < yhi)) return;
    // Rounding both ends up makes the rows half-open: a span from 2.0 to 5.0 covers rows 2, 3 and
    // 4, and a neighbour starting at 5.0 takes row 5.
    for (int32_t y = int32_t(std::ceil(ylo)); y < int32_t(std::ceil(yhi)) && y < fc.y1; ++y) {
        const float fy = float(y);
        float xl = RAY_FAR, xr = -RAY_FAR;
        for (int e = 0; e < 3; ++e) {
            const int f = (e + 1) % 3;
            const float ya = py[e], yb = py[f];
            // Level edges are skipped because they would divide by zero; the edges that meet their
            // ends still supply both limits of the row. Ends are inclusive, so a row through a
            // corner finds both edges there.
            if (ya == yb || fy < std::min(ya, yb) || fy > std::max(ya, yb)) continue;
            // For an edge from (0,0) to (4,8), row 2 crosses at 0 + 2 / 8 * 4 = 1.
            const float x = px[e] + (fy - ya) / (yb - ya) * (px[f] - px[e]);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        xl = std::max(xl, window[0]);
        xr = std::min(xr, window[1]);
        // A row that met no edge still has its limits the wrong way round and is passed over here.
        if (!(xl < xr)) continue;
        for (int32_t x = int32_t(std::ceil(xl)); x < int32_t(std::ceil(xr)) && x < fc.x1; ++x) take(x, y, false);
    }
}
