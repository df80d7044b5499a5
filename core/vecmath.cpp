/*
 * Implements the small matrix, quaternion, tangent frame, 2-D and box arithmetic. Matrices act on
 * row vectors, so in a product the left factor applies first, and the rows are the images of the
 * axes. Angle extraction undoes one rotation at a time with the same elementary rotations that
 * build the matrix. Orthonormalizing falls back on the tangent frame builders when the rows span
 * no plane, and the box widening rests on the float nudging helper.
 */
#include "core/vecmath.h"

#include <algorithm>

namespace {

// Returned by intersectRay for a miss, so no finite hit compares greater.
const float kFloatMax = 3.4028235e38f;

// A zero vector comes back unchanged instead of turning into NaNs.
Vec3f unitOrZero(const Vec3f& a)
{
    float len = length(a);
    return len > 0.0f ? a / len : a;
}

// With row vectors a positive angle turns x towards y here, y towards z in rotX and z towards x in
// rotY.
Mat3f rotZ(float b)
{
    float c = std::cos(b), s = std::sin(b);
    return {{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
}

Mat3f rotX(float p)
{
    float c = std::cos(p), s = std::sin(p);
    return {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}}};
}

Mat3f rotY(float h)
{
    float c = std::cos(h), s = std::sin(h);
    return {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}};
}

// Hamilton product p (x) q.
Quat hamilton(const Quat& p, const Quat& q)
{
    Vec3f pv{p.x, p.y, p.z}, qv{q.x, q.y, q.z};
    Vec3f v = qv * p.w + pv * q.w + cross(pv, qv);
    return {v.x, v.y, v.z, p.w * q.w - dot(pv, qv)};
}

}  // namespace

Vec3f normalize(const Vec3f& a) { return unitOrZero(a); }

// ---------------------------------------------------------------- Mat3f

Mat3f Mat3f::identity() { return {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}}; }

void Mat3f::copy(const Mat3f& o) { *this = o; }

void Mat3f::transpose()
{
    std::swap(m[0][1], m[1][0]);
    std::swap(m[0][2], m[2][0]);
    std::swap(m[1][2], m[2][1]);
}

void Mat3f::scale(float s)
{
    for (auto& r : m)
        for (float& e : r) e *= s;
}

void Mat3f::divide(float s)
{
    for (auto& r : m)
        for (float& e : r) e /= s;
}

void Mat3f::scaleRows(const Vec3f& s)
{
    for (int i = 0; i < 3; ++i)
        for (float& e : m[i]) e *= s[i];
}

void Mat3f::divideRows(const Vec3f& s)
{
    for (int i = 0; i < 3; ++i)
        for (float& e : m[i]) e /= s[i];
}

Vec3f Mat3f::rowLengths() const { return {length(row(0)), length(row(1)), length(row(2))}; }

void Mat3f::normalizeRows()
{
    for (int i = 0; i < 3; ++i) setRow(i, unitOrZero(row(i)));
}

// Compares exactly, without a tolerance; the negated test makes a NaN element answer false.
bool Mat3f::isIdentity() const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(m[i][j] == (i == j ? 1.0f : 0.0f))) return false;
    return true;
}

// The sum is built in a local, so out may be v itself, as transformRow relies on.
void Mat3f::rowTimes(const Vec3f& v, Vec3f& out) const
{
    Vec3f r;
    for (int i = 0; i < 3; ++i) r[i] = v.x * m[0][i] + v.y * m[1][i] + v.z * m[2][i];
    out = r;
}

void Mat3f::transformRow(Vec3f& v) const { rowTimes(v, v); }

// Treats v as a column, which equals rowTimes with the transposed matrix.
void Mat3f::mulVector(Vec3f& v) const
{
    Vec3f r;
    for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z;
    v = r;
}

// As mulVector, but sums in double and rounds once per component, which matters when large terms
// cancel.
void Mat3f::mulVectorPrecise(Vec3f& v) const
{
    double x = v.x, y = v.y, z = v.z;
    Vec3f r;
    for (int i = 0; i < 3; ++i)
        r[i] = static_cast<float>(double(m[i][0]) * x + double(m[i][1]) * y + double(m[i][2]) * z);
    v = r;
}

// A row vector passes through the old matrix first and then through o.
void Mat3f::multiply(const Mat3f& o) { multiplyInto(*this, o); }

// The local result lets a or b be this matrix, as multiply needs.
void Mat3f::multiplyInto(const Mat3f& a, const Mat3f& b)
{
    Mat3f r;
    for (int i = 0; i < 3; ++i) {
        Vec3f v;
        b.rowTimes(a.row(i), v);
        r.setRow(i, v);
    }
    *this = r;
}

// Multiplies from the right by the transpose of o. For a rotation the transpose is the inverse, so
// this undoes o; toAngles depends on that.
void Mat3f::transformColumns(const Mat3f& o)
{
    for (int i = 0; i < 3; ++i) {
        Vec3f v = row(i);
        o.mulVector(v);
        setRow(i, v);
    }
}

float Mat3f::determinant() const
{
    return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
           m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

// Divides the adjugate by the determinant. The caller has to check the returned determinant: zero
// means out holds no usable inverse. Since r is local, out may be this matrix.
float Mat3f::inverse(Mat3f& out) const
{
    float det = determinant();
    Mat3f r;
    r.m[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    r.m[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    r.m[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    r.m[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    r.m[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    r.m[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    r.m[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    r.m[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    r.m[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    r.divide(det);
    out = r;
    return det;
}

bool Mat3f::isRightHanded() const { return dot(cross(row(0), row(1)), row(2)) > 0.0f; }

// A row vector is turned by b about z, then by p about x, then by h about y. toAngles peels these
// off in reverse, so a change of order here must be mirrored there.
Mat3f Mat3f::fromAngles(float h, float p, float b)
{
    Mat3f r = rotZ(b);
    r.multiply(rotX(p));
    r.multiply(rotY(h));
    return r;
}

Mat3f Mat3f::fromAnglesXYZ(float h, float p, float b)
{
    Mat3f r = rotX(p);
    r.multiply(rotY(-h));
    r.multiply(rotZ(b));
    return r;
}

// Chooses h and p so that row 2 points along d: (1,0,0) gives a heading of a quarter turn and no
// pitch. d may have any length except zero.
Mat3f Mat3f::fromDirection(const Vec3f& d, float b)
{
    return fromAngles(std::atan2(d.x, d.z), -std::asin(d.y / length(d)), b);
}

bool Mat3f::toAngles(Angles3f& out) const
{
    Mat3f w = *this;
    w.normalizeRows();
    bool right = w.isRightHanded();
    // A mirrored matrix is no rotation; flipping row 2 makes it one, and the return value tells
    // the caller.
    if (!right) w.setRow(2, -w.row(2));
    // Row 2 does not depend on the bank, so it yields the heading first. Once that is undone the
    // row is (0, -sin p, cos p), and after the pitch is undone row 0 is (cos b, sin b, 0). With
    // the pitch at a quarter turn the heading is poorly defined, and the bank takes up the
    // remainder.
    out.h = std::atan2(w.m[2][0], w.m[2][2]);
    w.transformColumns(rotY(out.h));
    out.p = std::atan2(-w.m[2][1], w.m[2][2]);
    w.transformColumns(rotX(out.p));
    out.b = std::atan2(w.m[0][1], w.m[0][0]);
    return right;
}

bool Mat3f::scaleOf(Angles3f& out) const
{
    out.scale = rowLengths();
    bool right = toAngles(out);
    // The minus sign on z records the mirroring, matching the row that toAngles flipped.
    if (!right) out.scale.z = -out.scale.z;
    return right;
}

// Makes the rows perpendicular but gives each its old length back at the end. The first pair of
// rows that is not parallel sets the result: row i keeps its direction, row j loses its part along
// row i, and row k becomes their normal.
void Mat3f::orthonormalize()
{
    const Vec3f lengths = rowLengths();
    static const int kPairs[3][3] = {{1, 2, 0}, {2, 0, 1}, {0, 1, 2}};
    bool rebuilt = false;
    for (const auto& pr : kPairs) {
        int i = pr[0], j = pr[1], k = pr[2];
        Vec3f c = cross(row(i), row(j));
        if (c.x == 0.0f && c.y == 0.0f && c.z == 0.0f) continue;
        // The index triples are cyclic, so this sign is the handedness of the matrix, and each
        // branch preserves it. A row k lying in the plane of the other two goes to the left-handed
        // branch.
        if (dot(row(k), c) > 0.0f) {
            setRow(k, c);
            setRow(j, cross(row(k), row(i)));
        } else {
            setRow(k, cross(row(j), row(i)));
            setRow(j, cross(row(i), row(k)));
        }
        rebuilt = true;
        break;
    }
    if (!rebuilt) {
        // All rows parallel or zero: rebuild around the first row that has a length.
        if (lengths.x > 0.0f)
            TangentFrame::fromFirstAxis(*this, row(0));
        else if (lengths.y > 0.0f)
            TangentFrame::fromSecondAxis(*this, row(1));
        else if (lengths.z > 0.0f)
            TangentFrame::fromNormal(*this, row(2));
        else {
            *this = identity();
            // Leaves before the final scaling, whose zero lengths would wipe out the identity.
            return;
        }
    }
    normalizeRows();
    scaleRows(lengths);
}

// ---------------------------------------------------------------- Quat

Quat Quat::fromAxisAngle(const Vec3f& a, float t)
{
    // The result is a unit quaternion only when the axis a has unit length.
    float s = std::sin(t * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(t * 0.5f)};
}

// q goes on the left, so rotateVector applies q's turn first and the former one after it.
void Quat::multiply(const Quat& q) { *this = hamilton(q, *this); }

// Computes conjugate times v times this, so the turn runs opposite to rotZ: a quarter turn about z
// takes (1,0,0) to (0,-1,0). A quaternion that is not of unit length also scales v by its squared
// length.
void Quat::rotateVector(Vec3f& v) const
{
    Quat conj{-x, -y, -z, w};
    Quat r = hamilton(hamilton(conj, Quat{v.x, v.y, v.z, 0.0f}), *this);
    v = {r.x, r.y, r.z};
}

void Quat::rotateRows(Mat3f& mtx) const
{
    for (int i = 0; i < 3; ++i) {
        Vec3f r = mtx.row(i);
        rotateVector(r);
        mtx.setRow(i, r);
    }
}

// ---------------------------------------------------------------- TangentFrame

namespace TangentFrame {

// The helper axis h is the one of x and y along which n is smaller, so the cross product vanishes
// only for a zero n. The frame is right-handed, and n is stored without normalizing: (0,0,1) gives
// the identity.
void fromNormal(Mat3f& f, const Vec3f& n)
{
    Vec3f h = std::fabs(n.x) >= std::fabs(n.y) ? Vec3f{0.0f, 1.0f, 0.0f} : Vec3f{1.0f, 0.0f, 0.0f};
    Vec3f r0 = unitOrZero(cross(h, n));
    Vec3f r1 = unitOrZero(cross(n, r0));
    f.setRow(0, r0);
    f.setRow(1, r1);
    f.setRow(2, n);
}

void fromFirstAxis(Mat3f& f, const Vec3f& u)
{
    Vec3f h = std::fabs(u.y) >= std::fabs(u.z) ? Vec3f{0.0f, 0.0f, 1.0f} : Vec3f{0.0f, 1.0f, 0.0f};
    Vec3f r1 = unitOrZero(cross(h, u));
    Vec3f r2 = unitOrZero(cross(u, r1));
    f.setRow(0, u);
    f.setRow(1, r1);
    f.setRow(2, r2);
}

void fromSecondAxis(Mat3f& f, const Vec3f& v)
{
    Vec3f h = std::fabs(v.x) >= std::fabs(v.z) ? Vec3f{0.0f, 0.0f, 1.0f} : Vec3f{1.0f, 0.0f, 0.0f};
    // The operands are swapped compared with fromNormal, which keeps the frame right-handed with v
    // in the middle row.
    Vec3f r0 = unitOrZero(cross(v, h));
    Vec3f r2 = unitOrZero(cross(r0, v));
    f.setRow(0, r0);
    f.setRow(1, v);
    f.setRow(2, r2);
}

}  // namespace TangentFrame

// ---------------------------------------------------------------- scalar and 2-D helpers

float nudgeFloat(float x, int n, int dir)
{
    const double kMinNormal = 1.1754943508222875e-38;  // 2^-126
    // Near zero the relative step would shrink to nothing, so x is dropped and the result is n
    // times the smallest normal float, signed by dir.
    if (double(n) * kMinNormal > std::fabs(double(x))) return static_cast<float>(double(n) * dir * kMinNormal);
    int e = 0;
    float m = static_cast<float>(std::frexp(double(x), &e));
    // The mantissa lies in [0.5, 1), where floats are 2^-24 apart, so this moves n steps towards
    // dir whatever the sign of x. From 1, one step up adds 2^-23.
    return static_cast<float>(std::ldexp(double(m) + double(n) * dir * 5.9604644775390625e-8, e));
}

bool segmentsCross2D(const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, const Vec2f& p4)
{
    double d = (double(p3.y) - p4.y) * (double(p1.x) - p2.x) - (double(p3.x) - p4.x) * (double(p1.y) - p2.y);
    if (d == 0.0) return false;
    double t = ((double(p3.y) - p1.y) * (double(p3.x) - p4.x) - (double(p3.x) - p1.x) * (double(p3.y) - p4.y)) / d;
    double u = ((double(p3.y) - p1.y) * (double(p1.x) - p2.x) - (double(p3.x) - p1.x) * (double(p1.y) - p2.y)) / d;
    // Strict bounds: segments that merely share an endpoint do not cross, and parallel ones have
    // already answered false.
    return t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0;
}

bool segmentsMeet2D(const Segment2f& a, const Segment2f& b)
{
    // Unlike segmentsCross2D, endpoints count here. Parallel segments answer false even when they
    // overlap.
    float den = b.dy * a.dx - b.dx * a.dy;
    if (den == 0.0f) return false;
    float t = (b.dx * (a.y - b.y) - b.dy * (a.x - b.x)) / den;
    if (!(t >= 0.0f && t <= 1.0f)) return false;
    float px = a.x + t * a.dx, py = a.y + t * a.dy;
    // Projects the meeting point onto b to get its position there, 0 at the start and 1 at the
    // end.
    float s = ((px - b.x) * b.dx + (py - b.y) * b.dy) / (b.dx * b.dx + b.dy * b.dy);
    return s >= 0.0f && s <= 1.0f;
}

float edgeCrossingX(const Vec2f& a, const Vec2f& b, const Vec2f& p, float dflt)
{
    if (a.y == b.y && a.y == p.y) return a.x - p.x;
    // An edge owns its start but not its end, so a corner shared by consecutive edges is counted
    // once. For a (0,0), b (4,2) and p (1,1) the result is 2 - 1 = 1, positive to the right of p.
    if ((a.y <= p.y && p.y < b.y) || (b.y < p.y && p.y <= a.y))
        return (p.y - a.y) / (b.y - a.y) * (b.x - a.x) + a.x - p.x;
    return dflt;
}

// Not divided by the squared length of the direction: direction (2,0) and a point one unit along
// give 2.
float lineParam2D(const Segment2f& s, const Vec2f& p) { return (p.x - s.x) * s.dx + (p.y - s.y) * s.dy; }

float offsetAlongNormal(const PointNormal& pn, const Vec3f& p) { return dot(p - pn.point, pn.normal); }

// The kept axes stay in ascending order, so dropping y gives (x, z). Values other than 0 and 1
// drop z.
Vec2f dropAxis(const Vec3f& v, int axis)
{
    switch (axis) {
    case 0: return {v.y, v.z};
    case 1: return {v.x, v.z};
    default: return {v.x, v.y};
    }
}

float triangleArea(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    float la = length(b - a), lb = length(c - b), lc = length(a - c);
    float s = (la + lb + lc) * 0.5f;
    // Heron's formula; sides 3, 4, 5 give 6·3·2·1 = 36 and area 6. Rounding can push the product
    // of a sliver below zero, which counts as no area.
    float prod = s * (s - la) * (s - lb) * (s - lc);
    return prod > 0.0f ? std::sqrt(prod) : 0.0f;
}

// The first two exchanges bring the smallest value to the end, and the third orders the other two.
void sortDescending3(float v[3])
{
    if (v[0] < v[1]) std::swap(v[0], v[1]);
    if (v[1] < v[2]) std::swap(v[1], v[2]);
    if (v[0] < v[1]) std::swap(v[0], v[1]);
}

// Sorts indices and leaves v alone; equal values keep the lower index first.
void orderDescending3(const float v[3], int order[3])
{
    order[0] = 0;
    order[1] = 1;
    order[2] = 2;
    if (v[order[0]] < v[order[1]]) std::swap(order[0], order[1]);
    if (v[order[1]] < v[order[2]]) std::swap(order[1], order[2]);
    if (v[order[0]] < v[order[1]]) std::swap(order[0], order[1]);
}

// ---------------------------------------------------------------- Box3f

void Box3f::setPoint(const Vec3f& p) { lo = hi = p; }

Box3f Box3f::fromPoint(const Vec3f& p) { return {p, p}; }

void Box3f::copy(const Box3f& o) { *this = o; }

void Box3f::extend(const Vec3f& p)
{
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], p[a]);
        hi[a] = std::max(hi[a], p[a]);
    }
}

void Box3f::extendBox(const Box3f& o)
{
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], o.lo[a]);
        hi[a] = std::max(hi[a], o.hi[a]);
    }
}

// Boxes that are apart leave hi below lo on the separating axis; clip repairs that, this does not.
void Box3f::intersect(const Box3f& o)
{
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::max(lo[a], o.lo[a]);
        hi[a] = std::min(hi[a], o.hi[a]);
    }
}

// Collapses an inverted axis to its midpoint: lo 5 and hi 2 both become 3.5.
void Box3f::fixInverted()
{
    for (int a = 0; a < 3; ++a)
        if (hi[a] < lo[a]) lo[a] = hi[a] = (lo[a] + hi[a]) * 0.5f;
}

void Box3f::clip(const Box3f& o)
{
    intersect(o);
    fixInverted();
}

void Box3f::makeCubic()
{
    Vec3f c;
    center(c);
    float half = maxExtent() * 0.5f;
    Vec3f h{half, half, half};
    // Extending instead of assigning keeps rounding in the centre from cutting into the old box.
    extendBox(Box3f{c - h, c + h});
}

// Each face moves by a step suited to its own magnitude, so the two sides can grow by different
// amounts.
void Box3f::widenUlps(int n)
{
    for (int a = 0; a < 3; ++a) {
        lo[a] = nudgeFloat(lo[a], n, -1);
        hi[a] = nudgeFloat(hi[a], n, +1);
    }
}

// Uses the larger of the two steps on both sides, so the centre stays put apart from rounding.
void Box3f::inflateUlps(int n)
{
    for (int a = 0; a < 3; ++a) {
        float d = std::max(lo[a] - nudgeFloat(lo[a], n, -1), nudgeFloat(hi[a], n, +1) - hi[a]);
        lo[a] -= d;
        hi[a] += d;
    }
}

// Returns the squared half diagonal, the squared radius of the sphere around the box; a cube of
// side 2 gives 3.
float Box3f::center(Vec3f& c) const
{
    c = (lo + hi) * 0.5f;
    Vec3f half = (hi - lo) * 0.5f;
    return dot(half, half);
}

Vec3f Box3f::size() const { return hi - lo; }

float Box3f::maxExtent() const
{
    Vec3f s = size();
    return std::max(s.x, std::max(s.y, s.z));
}

float Box3f::maxAbs() const
{
    float r = 0.0f;
    for (int a = 0; a < 3; ++a) r = std::max(r, std::max(std::fabs(lo[a]), std::fabs(hi[a])));
    return r;
}

float Box3f::volume() const
{
    Vec3f s = size();
    return std::fabs(s.x) * std::fabs(s.y) * std::fabs(s.z);
}

bool Box3f::contains(const Box3f& o) const
{
    for (int a = 0; a < 3; ++a)
        if (!(o.lo[a] >= lo[a] && o.hi[a] <= hi[a])) return false;
    return true;
}

// Touching faces count as overlap, and a NaN bound answers false.
bool Box3f::overlaps(const Box3f& o) const
{
    for (int a = 0; a < 3; ++a)
        if (!(lo[a] <= o.hi[a] && o.lo[a] <= hi[a])) return false;
    return true;
}

// Bit 2 selects x, bit 1 y and bit 0 z, so corner 5 is (hi.x, lo.y, hi.z).
Vec3f Box3f::corner(int i) const
{
    return {(i & 4) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 1) ? hi.z : lo.z};
}

void Box3f::corners(Vec3f out[8]) const
{
    for (int i = 0; i < 8; ++i) out[i] = corner(i);
}

float Box3f::edge(int e, Vec3f& start, Vec3f& dir) const
{
    // Edges 0-3 run along z, 4-7 along y and 8-11 along x. Each start corner has the bit of its
    // axis clear, so going the returned length along dir ends on the hi face.
    static const int kStart[12] = {0, 4, 2, 6, 0, 1, 4, 5, 0, 2, 1, 3};
    int axis = e < 4 ? 2 : (e < 8 ? 1 : 0);
    start = corner(kStart[e]);
    dir = {0.0f, 0.0f, 0.0f};
    dir[axis] = 1.0f;
    return hi[axis] - lo[axis];
}

void Box3f::octants(Box3f out[8]) const
{
    Vec3f c;
    center(c);
    for (int i = 0; i < 8; ++i) {
        for (int a = 0; a < 3; ++a) {
            // Here bit 0 stands for x, the reverse of corner's numbering: octant 1 is the upper x
            // half.
            bool upper = (i >> a) & 1;
            out[i].lo[a] = upper ? c[a] : lo[a];
            out[i].hi[a] = upper ? hi[a] : c[a];
        }
    }
}

Box2f Box3f::projectDropAxis(int axis) const { return {dropAxis(lo, axis), dropAxis(hi, axis)}; }

float Box3f::intersectRay(const Vec3f& origin, const Vec3f& dir, int side, float tmin, float tmax,
                          int& axis) const
{
    for (int a = 0; a < 3; ++a) {
        float d = dir[a];
        // A ray parallel to these faces cannot cross them; the range checks for the other axes
        // still test this coordinate.
        if (d == 0.0f) continue;
        // Moving up an axis, a ray enters through lo and leaves through hi; moving down it is the
        // other way round. For a box from 0 to 1, origin (-1, .5, .5) and direction (1,0,0), entry
        // gives t = 1 and exit t = 2.
        bool minFace = (d > 0.0f) == (side == BoxFaceEntry);
        float t = ((minFace ? lo[a] : hi[a]) - origin[a]) / d;
        if (!(tmin <= t && t <= tmax)) continue;
        int b = (a + 1) % 3, c = (a + 2) % 3;
        float pb = origin[b] + t * dir[b], pc = origin[c] + t * dir[c];
        // The crossing with the plane counts only inside the face, borders included. On a shared
        // edge the lowest axis wins.
        if (pb >= lo[b] && pb <= hi[b] && pc >= lo[c] && pc <= hi[c]) {
            axis = a;
            return t;
        }
    }
    axis = -1;
    return kFloatMax;
}

// ---------------------------------------------------------------- Box4f

bool Box4f::contains(const Box4f& o) const
{
    // Shared bounds count as inside, so a box contains itself.
    for (int a = 0; a < 4; ++a)
        if (!(o.lo[a] >= lo[a] && o.hi[a] <= hi[a])) return false;
    return true;
}

bool Box4f::overlaps(const Box4f& o) const
{
    // One separated axis is enough to answer false.
    for (int a = 0; a < 4; ++a)
        if (!(lo[a] <= o.hi[a] && o.lo[a] <= hi[a])) return false;
    return true;
}
