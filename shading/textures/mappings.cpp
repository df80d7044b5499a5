/*
 * Computes texture coordinates from a hit, a world point or a ray direction, by planar,
 * perspective, spherical, cylindrical, fish-eye, box and polar projection. A map call works out u
 * and v from the context, zeroes the four derivative slots and then, where the mapping has
 * derivatives and the context's differentials flag is set, fills them by the chain rule. The
 * derivative formulas differentiate the matching mapPoint or project, so the two have to change
 * together. Results go to the caller's arrays or the context, and these calls leave the mapping
 * itself unchanged.
 */
#include "shading/textures/mappings.h"
#include "core/vecmath.h"

#include <cmath>

#include "geometry/boxlocal.h"
#include "geometry/shapes/intersect.h"
#include "geometry/raycontext.h"

namespace {


// Rounding can push the sine of a normalised vector just past 1, where std::asin returns NaN; the
// clamp answers plus or minus half pi there instead.
float clampedAsin(float a)
{
    if (a >= 1.0f) return 1.5707964f;
    if (a <= -1.0f) return -1.5707964f;
    return std::asin(a);
}

float clampedAcos(float a)
{
    if (a >= 1.0f) return 0.0f;
    if (a <= -1.0f) return kPi;
    return std::acos(a);
}

Vec3f rowsTimes(const Mat3f& m, const Vec3f& v) { return {dot(m.row(0), v), dot(m.row(1), v), dot(m.row(2), v)}; }

// The frames of the mappings below carry the box's size in their rows.
const Vec3f kUnitScale{1.0f, 1.0f, 1.0f};

Mat3f rowsOf(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    Mat3f m;
    m.setRow(0, a);
    m.setRow(1, b);
    m.setRow(2, c);
    return m;
}

// The position (or direction) differentials of a context with valid ones.
const RayDifferentials* differentialsOf(RayContext& rc)
{
    return (rc.flags & RC_DIFFERENTIALS) ? rc.differentials() : nullptr;
}

// Leaves out[0] and out[1] alone, so it can run after u and v have been written.
void clearDerivatives(float out[6]) { out[2] = out[3] = out[4] = out[5] = 0.0f; }

}  // namespace

// The defaults write nothing: for a mapping that does not override them, such as the fish-eye, tu
// and tv keep whatever the caller put there.
void Mapping::tangents(RayContext&, Vec3f&, Vec3f&) {}
void Mapping::tangentsAt(const Vec3f&, Vec3f&, Vec3f&) {}
void Mapping::directionFromUv(const float*, RayContext&) {}

// ---- rect ----

void initPlanarProjection(m_rect& r, const Vec3f& U, const Vec3f& V, const Vec3f& centre)
{
    r.U = U;
    r.V = V;
    // Taking off the centre's own projection makes the centre map to (0, 0). With U = (2, 0, 0)
    // and centre (3, 0, 0) the offset is 6, and the point (3.5, 0, 0) gets u = 7 - 6 = 1.
    r.offsetU = dot(U, centre);
    r.offsetV = dot(V, centre);
    const float lu = length(U), lv = length(V);
    // U and V keep their length because it sets the texture scale; the tangents need the direction
    // alone, and the test avoids dividing a zero axis by 0.
    r.Tu = lu > 0.0f ? U / lu : Vec3f{0, 0, 0};
    r.Tv = lv > 0.0f ? V / lv : Vec3f{0, 0, 0};
}

void m_rect::mapPoint(float out[2], const Vec3f& p)
{
    out[0] = dot(U, p) - offsetU;
    out[1] = dot(V, p) - offsetV;
}

void m_rect::map(float out[6], RayContext& rc)
{
    mapPoint(out, rc.point);
    clearDerivatives(out);
    if (const RayDifferentials* d = differentialsOf(rc)) {
        // u and v are linear in the point, so a position change goes through the same dot products
        // and the offsets drop out.
        out[2] = dot(U, d->dPdx);
        out[3] = dot(V, d->dPdx);
        out[4] = dot(U, d->dPdy);
        out[5] = dot(V, d->dPdy);
    }
}

void m_rect::tangentsAt(const Vec3f&, Vec3f& tu, Vec3f& tv)
{
    tu = Tu;
    tv = Tv;
}

void m_rect::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) { tangentsAt(rc.point, tu, tv); }

// ---- front ----

void m_front::mapPoint(float out[2], const Vec3f& p)
{
    Vec3f m = toBoxLocalPoint(O, M, kUnitScale, p);
    // The perspective divide by depth m.z, moved so that the axis lands on 0.5. With f = 1, su = 2
    // and m = (1, 0, 2), u = 0.5 / 2 + 0.5 = 0.75; v is subtracted instead, so it falls as m.y
    // grows.
    out[0] = (m.x / m.z) * f / su + 0.5f;
    out[1] = 0.5f - (m.y / m.z) * f / sv;
}

void m_front::map(float out[6], RayContext& rc)
{
    mapPoint(out, rc.point);
    clearDerivatives(out);
    const RayDifferentials* d = differentialsOf(rc);
    if (!d) return;
    Vec3f m = toBoxLocalPoint(O, M, kUnitScale, rc.point);
    const Vec3f* dPs[2] = {&d->dPdx, &d->dPdy};
    for (int i = 0; i < 2; ++i) {
        Vec3f dm = rowsTimes(M, *dPs[i]);
        const float z2 = m.z * m.z;
        // Quotient rule, d(x / z) = (dx z - x dz) / z^2. The v line has its two products swapped
        // because mapPoint subtracts the y term.
        out[2 + 2 * i] = (dm.x * m.z - m.x * dm.z) * f / (z2 * su);
        out[3 + 2 * i] = (m.y * dm.z - m.z * dm.y) * f / (z2 * sv);
    }
}

void m_front::tangentsAt(const Vec3f&, Vec3f& tu, Vec3f& tv)
{
    tu = M.row(0);
    tv = M.row(1);
}

void m_front::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) { tangentsAt(rc.point, tu, tv); }

// ---- projections ----

void m_projectionDirections::project(float out[6], const Vec3f& m, const Vec3f* dwdx, const Vec3f* dwdy) const
{
    // Dividing by the absolute depth keeps the sign of x and y behind the plane, so the image is
    // not mirrored there. With su = 1, m = (1, 0, -2) gives u = 0.5 + 0.5 = 1, where a signed
    // divide would give 0.
    const float az = std::fabs(m.z);
    out[0] = su * m.x / az + 0.5f;
    out[1] = sv * m.y / az + 0.5f;
    clearDerivatives(out);
    const Vec3f* dws[2] = {dwdx, dwdy};
    // The derivative of |z| is dz times the sign of z, which the quotient rule below needs in
    // place of plain dz.
    const float sz = m.z < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 2; ++i) {
        // A null change means no differentials; its two slots keep the zeros from
        // clearDerivatives.
        if (!dws[i]) continue;
        Vec3f dm = rowsTimes(M, *dws[i]);
        const float daz = sz * dm.z;
        out[2 + 2 * i] = su * (dm.x * az - m.x * daz) / (az * az);
        out[3 + 2 * i] = sv * (dm.y * az - m.y * daz) / (az * az);
    }
}

void m_projectionDirections::map(float out[6], RayContext& rc)
{
    const RayDifferentials* d = differentialsOf(rc);
    if (!d) {
        project(out, rowsTimes(M, rc.direction), nullptr, nullptr);
        return;
    }
    // The direction turns by the position change over the distance.
    const Vec3f dx = d->dPdx / rc.t, dy = d->dPdy / rc.t;
    project(out, rowsTimes(M, rc.direction), &dx, &dy);
}

void m_projectionDirections::mapPoint(float out[2], const Vec3f&)
{
    // A position says nothing about the ray's direction, so the answer is the centre of the
    // projection, whatever the point.
    out[0] = 0.5f;
    out[1] = 0.5f;
}

void m_projectionDirections::tangents(RayContext&, Vec3f& tu, Vec3f& tv)
{
    tu = M.row(0);
    tv = M.row(1);
}

void m_projection::map(float out[6], RayContext& rc)
{
    const RayDifferentials* d = differentialsOf(rc);
    const Vec3f m = toBoxLocalPoint(O, M, kUnitScale, rc.point);
    // The position change is used as it is, without the division by distance that the direction
    // mapping makes, since here the point itself is projected.
    if (!d) project(out, m, nullptr, nullptr);
    else project(out, m, &d->dPdx, &d->dPdy);
}

void m_projection::mapPoint(float out[2], const Vec3f& p)
{
    // project writes six floats while the caller's array holds two, hence the local buffer.
    float r[6];
    project(r, toBoxLocalPoint(O, M, kUnitScale, p), nullptr, nullptr);
    out[0] = r[0];
    out[1] = r[1];
}

// ---- spheres ----

void m_sphereDirections::mapPoint(float out[2], const Vec3f& d)
{
    // x and y span the equator and a is the sine of the latitude, so d has to be unit length. For
    // orthonormal axes d = A0 gives (0.5, 0.5), and d = A1 gives v = asin(1) / pi + 0.5 = 1.
    const float x = dot(A0, d), y = dot(A2, d), a = dot(A1, d);
    out[0] = std::atan2(y, x) * k + 0.5f;
    out[1] = float(double(clampedAsin(a)) / kPiD) + 0.5f;
}

void m_sphereDirections::map(float out[6], RayContext& rc)
{
    const Vec3f& D = rc.direction;
    mapPoint(out, D);
    clearDerivatives(out);
    const RayDifferentials* dif = differentialsOf(rc);
    if (!dif) return;
    const float x = dot(A0, D), y = dot(A2, D), a = dot(A1, D);
    const float r2 = x * x + y * y;
    const Vec3f* dPs[2] = {&dif->dPdx, &dif->dPdy};
    const Vec3f* dDs[2] = {&dif->dDdx, &dif->dDdy};
    const Vec3f& Nw = rc.workingNormal;
    // A ray that met no surface (a background lookup) has no plane to
    // project on: its direction's own change is the footprint.
    const float facing = dot(Nw, D);
    // The finite test also catches a NaN or infinite normal, and the threshold keeps a ray that
    // grazes the plane from dividing by almost nothing.
    const bool onSurface = std::isfinite(facing) && std::fabs(facing) > 1e-12f;
    for (int i = 0; i < 2; ++i) {
        // The change of the point one unit further along the ray. Sliding it along D by dot(Nw, s)
        // / facing then brings it back into the surface plane: for Nw = (0, 0, 1), D = (0, 0, -1)
        // and s = (1, 0, 0.5), e becomes (1, 0, 0).
        Vec3f s = *dPs[i] + *dDs[i];
        Vec3f e = onSurface ? s - (dot(Nw, s) / facing) * D : *dDs[i];
        // The derivative of atan2(y, x) is (x dy - y dx) / r2. At a pole r2 is 0 and longitude has
        // no meaning, so the slope is set to 0.
        out[2 + 2 * i] = r2 > 0.0f ? k * (x * dot(A2, e) - y * dot(A0, e)) / r2 : 0.0f;
        out[3 + 2 * i] = dot(A1, e) / (kPi * std::sqrt(1.0f - a * a));
    }
}

void m_sphereDirections::tangentsAt(const Vec3f& d, Vec3f& tu, Vec3f& tv)
{
    // For unit d, tv comes out as A1 minus its part along d, so it points towards the pole.
    // Neither vector is normalised: both shrink with the cosine of the latitude and vanish at the
    // poles.
    tu = cross(d, A1);
    tv = cross(tu, d);
}

void m_sphereDirections::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) { tangentsAt(rc.direction, tu, tv); }

void m_sphereDirections::directionFromUv(const float uv[2], RayContext& rc)
{
    // Undoes mapPoint for orthonormal axes: longitude is divided by k, latitude multiplied by pi.
    // uv = (0.5, 1) gives phi = 0 and theta = pi / 2, which is the pole A1 up to rounding.
    const float phi = (uv[0] - 0.5f) / k;
    const float theta = (uv[1] - 0.5f) * kPi;
    rc.direction = std::cos(theta) * (std::cos(phi) * A0 + std::sin(phi) * A2) + std::sin(theta) * A1;
}

void m_sphere::mapPoint(float out[2], const Vec3f& p)
{
    const float r = length(p - O);
    const Vec3f l = toBoxLocalPoint(O, rowsOf(A0, A1, A2), kUnitScale, p);
    // The frame's second row is the pole A1, so the height is l.y and the equator's second
    // coordinate is l.z.
    const float x = l.x, y = l.z, s = l.y;
    out[0] = std::atan2(y, x) * k + 0.5f;
    // Dividing the height by the distance from O gives the sine of the latitude, so points on one
    // ray from O share the same v.
    out[1] = float(double(clampedAsin(s / r)) / kPiD) + 0.5f;
}

void m_sphere::map(float out[6], RayContext& rc)
{
    // The qualified name prevents virtual dispatch. m_sphere3 calls this map and then scales the
    // result, so reaching its own mapPoint from here would apply su and sv twice.
    m_sphere::mapPoint(out, rc.point);
    clearDerivatives(out);
    const RayDifferentials* dif = differentialsOf(rc);
    if (!dif) return;
    const Vec3f q = rc.point - O;
    const float r = length(q);
    const Vec3f l = toBoxLocalPoint(O, rowsOf(A0, A1, A2), kUnitScale, rc.point);
    const float x = l.x, y = l.z, s = l.y;
    const float r2 = x * x + y * y;
    const float a = s / r;
    const Vec3f* dPs[2] = {&dif->dPdx, &dif->dPdy};
    for (int i = 0; i < 2; ++i) {
        const Vec3f& dP = *dPs[i];
        out[2 + 2 * i] = r2 > 0.0f ? k * (x * dot(A2, dP) - y * dot(A0, dP)) / r2 : 0.0f;
        // d(s / r) = (A1 . dP - a (q . dP) / r) / r
        const float da = (dot(A1, dP) - a * dot(q, dP) / r) / r;
        out[3 + 2 * i] = da / (kPi * std::sqrt(1.0f - a * a));
    }
}

// tangentsAt is inherited from the direction mapping and expects a unit direction, so the offset
// from O is normalised first.
void m_sphere::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) { tangentsAt(normalize(rc.point - O), tu, tv); }

void m_sphere3::mapPoint(float out[2], const Vec3f& p)
{
    m_sphere::mapPoint(out, p);
    out[0] *= su;
    out[1] *= sv;
}

void m_sphere3::map(float out[6], RayContext& rc)
{
    m_sphere::map(out, rc);
    // u and its derivatives sit in the even slots and v and its derivatives in the odd ones; each
    // has to get the same factor to stay consistent.
    out[0] *= su;
    out[2] *= su;
    out[4] *= su;
    out[1] *= sv;
    out[3] *= sv;
    out[5] *= sv;
}

// ---- tubes ----

void m_tube::setFrame(const Vec3f& origin, const Mat3f& axes, float size)
{
    O = origin;
    A0 = axes.row(0);
    A1 = axes.row(1);
    A2 = axes.row(2);
    // A step of size along a unit A2 raises v by 1: with size 4, moving 2 along the axis adds 0.5.
    W = A2 / size;
    c = dot(A2, O);
}

void m_tube::mapPoint(float out[2], const Vec3f& p)
{
    const Vec3f l = toBoxLocalPoint(O, rowsOf(A0, A1, A2), kUnitScale, p);
    // The angle is subtracted, so u falls from 0.5 at A0 as the point turns towards A1: a quarter
    // turn gives 0.25.
    out[0] = 0.5f - std::atan2(l.y, l.x) / kTwoPi;
    out[1] = dot(W, p) - c;
}

float m_tube::uDerivative(float x, float y, const Vec3f& dP) const
{
    return -(x * dot(A1, dP) - y * dot(A0, dP)) / ((x * x + y * y) * kTwoPi);
}

void m_tube::map(float out[6], RayContext& rc)
{
    // mapPoint here and uDerivative below are virtual calls, so m_tube2 reuses this map with its
    // own u. A subclass that changes one has to change the other to match.
    mapPoint(out, rc.point);
    clearDerivatives(out);
    const RayDifferentials* dif = differentialsOf(rc);
    if (!dif) return;
    const Vec3f l = toBoxLocalPoint(O, rowsOf(A0, A1, A2), kUnitScale, rc.point);
    const float x = l.x, y = l.y;
    const Vec3f* dPs[2] = {&dif->dPdx, &dif->dPdy};
    for (int i = 0; i < 2; ++i) {
        out[2 + 2 * i] = uDerivative(x, y, *dPs[i]);
        out[3 + 2 * i] = dot(W, *dPs[i]);
    }
}

void m_tube::tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv)
{
    tu = cross(A2, normalize(p - O));
    tv = A2;
}

void m_tube::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv) { tangentsAt(rc.point, tu, tv); }

void m_tube2::mapPoint(float out[2], const Vec3f& p)
{
    const Vec3f l = toBoxLocalPoint(O, rowsOf(A0, A1, A2), kUnitScale, p);
    float w = float(double(std::atan2(l.y, l.x)) / (2.0 * kPiD) + 0.5);
    // Wraps the upper half down by one turn. Angle 0 gives w = 0.5 and stays, a quarter turn gives
    // 0.75 and becomes -0.25, so u jumps just past A0.
    if (w > 0.5f) w -= 1.0f;
    out[0] = s * w;
    out[1] = dot(W, p) - c;
}

float m_tube2::uDerivative(float x, float y, const Vec3f& dP) const
{
    // The angle enters this u with a plus sign, unlike in m_tube, and the wrap by a whole turn is
    // a constant that drops out.
    return s * (x * dot(A1, dP) - y * dot(A0, dP)) / ((x * x + y * y) * kTwoPi);
}

// ---- fish-eye ----

void m_fishEyeDirections::mapPoint(float out[2], const Vec3f& d)
{
    const Vec3f m = rowsTimes(R, d);
    const float s2 = 1.0f - m.x * m.x;
    // Along the axis, or straight against it, the sine is 0 and the division below would fail. The
    // negated test sends a NaN here as well.
    if (!(s2 > 0.0f)) {
        out[0] = out[1] = 0.5f;
        return;
    }
    // m.x is the cosine of the angle theta from the axis, and (m.y, m.z) has length sin(theta), so
    // the distance from the centre becomes theta / (2 pi). For m = (0, 1, 0), b = 0.25 and the
    // result is (0.5, 0.75).
    const float b = clampedAcos(m.x) / std::sqrt(s2) / kTwoPi;
    out[0] = 0.5f - m.z * b;
    out[1] = m.y * b + 0.5f;
}

void m_fishEyeDirections::map(float out[6], RayContext& rc)
{
    const Vec3f m = rowsTimes(R, rc.direction);
    const float s2 = 1.0f - m.x * m.x;
    if (!(s2 > 0.0f)) {
        for (int i = 0; i < 6; ++i) out[i] = 0.0f;
        return;
    }
    mapPoint(out, rc.direction);
    clearDerivatives(out);
    const RayDifferentials* dif = differentialsOf(rc);
    if (!dif) return;
    const float theta = clampedAcos(m.x);
    const float b = theta / std::sqrt(s2) / kTwoPi;
    // The derivative of b with respect to m.x, from the product rule on acos(x) (1 - x^2)^(-1/2).
    const float cc = (theta * m.x / std::pow(s2, 1.5f) - 1.0f / s2) / kTwoPi;
    // The Jacobians of u and v in (x, y, z).
    const Vec3f Ju{-cc * m.z, 0.0f, -b};
    const Vec3f Jv{cc * m.y, b, 0.0f};
    const Vec3f* dDs[2] = {&dif->dDdx, &dif->dDdy};
    for (int i = 0; i < 2; ++i) {
        const Vec3f dm = rowsTimes(R, *dDs[i]);
        out[2 + 2 * i] = dot(Ju, dm);
        out[3 + 2 * i] = dot(Jv, dm);
    }
}

// ---- cubic ----

int m_cubic::faceOfNormal(const Vec3f& n)
{
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The strict comparison gives z the face only when it is clearly largest, so (1, 1, 1) falls
    // through to face 0. faceOfPoint breaks ties the same way.
    if (std::fmax(ax, ay) < az) return 2;
    return ax < ay ? 1 : 0;
}

int m_cubic::faceOfPoint(const Vec3f& q)
{
    const float ax = std::fabs(q.x), ay = std::fabs(q.y), az = std::fabs(q.z);
    if (az > std::fmax(ax, ay)) return 2;
    return ay <= ax ? 0 : 1;
}

namespace {

// Opposite sides share a face number because the choice goes by absolute values, so both get the
// same coordinates; q = 0 lands on (0.5, 0.5).
void cubicFace(int face, const Vec3f& q, float out[2])
{
    switch (face) {
    case 0:
        out[0] = 0.5f - q.z;
        out[1] = q.y + 0.5f;
        break;
    case 1:
        out[0] = 0.5f - q.z;
        out[1] = 0.5f - q.x;
        break;
    default:
        out[0] = q.x + 0.5f;
        out[1] = q.y + 0.5f;
        break;
    }
}

void cubicTangents(int face, const Mat3f& Rn, Vec3f& tu, Vec3f& tv)
{
    switch (face) {
    case 0:
        tu = -Rn.row(2);
        tv = Rn.row(1);
        break;
    case 1:
        tu = Rn.row(0);
        tv = Rn.row(2);
        break;
    default:
        tu = Rn.row(0);
        tv = Rn.row(1);
        break;
    }
}

}  // namespace

void m_cubic::mapPoint(float out[2], const Vec3f& p)
{
    const Vec3f q = toBoxLocalPoint(O, R, kUnitScale, p);
    cubicFace(faceOfPoint(q), q, out);
}

void m_cubic::map(float out[6], RayContext& rc)
{
    // Choosing by the normal keeps a flat surface on one face even where its points lie nearer
    // another axis. Normals go through Rn, points through R.
    const int face = faceOfNormal(rowsTimes(Rn, rc.geometricNormal));
    cubicFace(face, toBoxLocalPoint(O, R, kUnitScale, rc.point), out);
    clearDerivatives(out);
    const RayDifferentials* dif = differentialsOf(rc);
    if (!dif) return;
    const Vec3f* dPs[2] = {&dif->dPdx, &dif->dPdy};
    for (int i = 0; i < 2; ++i) {
        const Vec3f d = rowsTimes(R, *dPs[i]);
        // The signs have to mirror those in cubicFace, whose constant 0.5 drops out.
        switch (face) {
        case 0:
            out[2 + 2 * i] = -d.z;
            out[3 + 2 * i] = d.y;
            break;
        case 1:
            out[2 + 2 * i] = -d.z;
            out[3 + 2 * i] = -d.x;
            break;
        default:
            out[2 + 2 * i] = d.x;
            out[3 + 2 * i] = d.y;
            break;
        }
    }
}

void m_cubic::tangents(RayContext& rc, Vec3f& tu, Vec3f& tv)
{
    cubicTangents(faceOfNormal(rowsTimes(Rn, rc.geometricNormal)), Rn, tu, tv);
}

void m_cubic::tangentsAt(const Vec3f& p, Vec3f& tu, Vec3f& tv)
{
    cubicTangents(faceOfPoint(toBoxLocalPoint(O, R, kUnitScale, p)), Rn, tu, tv);
}

// ---- circle and angle about a point ----

void m_circle::mapPoint(float out[2], const Vec3f& p)
{
    const Vec3f q = p - O;
    const double x = dot(A0, q), y = dot(A1, q);
    // The angle is measured from A0 towards A1 and subtracted, so a point along A0 gets 0.5 s and
    // one along A1 gets 0.25 s.
    out[0] = float((0.5 - std::atan2(y, x) / 6.283185307179586) * double(s));
    out[1] = float(std::sqrt(x * x + y * y)) / r;
}

void m_circle::map(float out[6], RayContext& rc)
{
    mapPoint(out, rc.point);
    clearDerivatives(out);
}

void m_inttri::mapPoint(float out[2], const Vec3f& p)
{
    apexAngleCoordinates(p - O, A, B, angleRange, float(n), out[0], out[1]);
}

void m_inttri::map(float out[6], RayContext& rc)
{
    mapPoint(out, rc.point);
    clearDerivatives(out);
}
