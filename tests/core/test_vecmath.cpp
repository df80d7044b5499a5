#include "core/vecmath.h"
#include "core/exactsum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <vector>

namespace {

void expectVecNear(const Vec3f& a, const Vec3f& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void expectOrthonormalRightHanded(const Mat3f& f, float tol = 1e-6f)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(length(f.row(i)), 1.0f, tol) << "row " << i;
        EXPECT_NEAR(dot(f.row(i), f.row((i + 1) % 3)), 0.0f, tol) << "rows " << i;
    }
    EXPECT_NEAR(f.determinant(), 1.0f, 4 * tol);
}

const float kPow2m23 = 1.0f / 8388608.0f;  // 2^-23

}  // namespace

TEST(NudgeFloat, StepsInOwnBinade)
{
    struct Case {
        float x;
        int n, dir;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 1, +1, 1.0f + kPow2m23},
        {1.0f, 1, -1, 0.99999988f},  // two floats below 1: the step is the binade of 1
        {1.0f, 1, -1, 1.0f - kPow2m23},
        {-1.0f, 1, +1, -1.0f + kPow2m23},
        {-1.0f, 1, -1, -1.0f - kPow2m23},
        {1.5f, 2, +1, 1.5f + 2 * kPow2m23},
        {4.0f, 1, +1, 4.0f + 4 * kPow2m23},
        {0.0f, 2, -1, -2.0f * FLT_MIN},  // -2^-125
        {0.0f, 1, +1, FLT_MIN},
        {1e-39f, 1, +1, FLT_MIN},  // near zero the value is replaced, not shifted
        {-1e-39f, 3, -1, -3.0f * FLT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nudgeFloat(c.x, c.n, c.dir), c.expected) << c.x << " " << c.n << " " << c.dir;
    EXPECT_EQ(nudgeFloat(0.99999988f, 1, +1), 0.99999994f);
    EXPECT_EQ(nudgeFloat(std::numeric_limits<float>::infinity(), 1, -1), std::numeric_limits<float>::infinity());
}

TEST(Box3f, WidenAndInflateUlps)
{
    Box3f b{{1, 1, 1}, {4, 4, 4}};
    Box3f w = b;
    w.widenUlps(1);
    EXPECT_EQ(w.lo.x, 1.0f - kPow2m23);
    EXPECT_EQ(w.hi.x, 4.0f + 4 * kPow2m23);

    // Symmetric growth: both ends move by the larger step, the one at 4.
    Box3f f = b;
    f.inflateUlps(1);
    EXPECT_EQ(f.lo.y, 1.0f - 4 * kPow2m23);
    EXPECT_EQ(f.hi.y, 4.0f + 4 * kPow2m23);

    Box3f z{{0, -8, 0}, {0, -2, 0}};
    z.inflateUlps(2);
    EXPECT_EQ(z.lo.x, -2.0f * FLT_MIN);
    EXPECT_EQ(z.hi.x, 2.0f * FLT_MIN);
    EXPECT_EQ(z.lo.y, -8.0f - 16 * kPow2m23);
    EXPECT_EQ(z.hi.y, -2.0f + 16 * kPow2m23);
}

TEST(Mat3f, AnglesRoundTrip)
{
    Mat3f id = Mat3f::fromAngles(0, 0, 0);
    EXPECT_TRUE(id.isIdentity());

    const float angles[][3] = {{1.0f, -0.5f, 2.0f}, {0.0f, 0.0f, 0.0f}, {-2.5f, 1.2f, -3.0f},
                               {3.0f, -1.5f, 0.1f}, {0.3f, 0.0f, -1.0f}};
    for (const auto& a : angles) {
        Mat3f m = Mat3f::fromAngles(a[0], a[1], a[2]);
        expectOrthonormalRightHanded(m);
        Angles3f out;
        EXPECT_TRUE(m.toAngles(out));
        EXPECT_NEAR(out.h, a[0], 1e-4f);
        EXPECT_NEAR(out.p, a[1], 1e-4f);
        EXPECT_NEAR(out.b, a[2], 1e-4f);

        // Scaled and mirrored: the scale comes back, mirroring on z.
        Mat3f s = m;
        s.scaleRows({2.0f, 0.5f, -3.0f});
        EXPECT_FALSE(s.isRightHanded());
        Angles3f so;
        EXPECT_FALSE(s.scaleOf(so));
        expectVecNear(so.scale, {2.0f, 0.5f, -3.0f}, 1e-5f);
        EXPECT_NEAR(so.h, a[0], 1e-4f);
        EXPECT_NEAR(so.p, a[1], 1e-4f);
        EXPECT_NEAR(so.b, a[2], 1e-4f);
    }
}

TEST(Mat3f, RotationOrders)
{
    // fromAngles = Rz(b) Rx(p) Ry(h); single-angle matrices give the factors.
    const float h = 0.7f, p = -0.4f, b = 1.9f;
    Mat3f ry = Mat3f::fromAngles(h, 0, 0), rx = Mat3f::fromAngles(0, p, 0), rz = Mat3f::fromAngles(0, 0, b);
    EXPECT_NEAR(ry.m[0][2], -std::sin(h), 1e-7f);
    EXPECT_NEAR(rx.m[1][2], std::sin(p), 1e-7f);
    EXPECT_NEAR(rz.m[0][1], std::sin(b), 1e-7f);

    Mat3f full = rz;
    full.multiply(rx);
    full.multiply(ry);
    Mat3f direct = Mat3f::fromAngles(h, p, b);
    for (int i = 0; i < 3; ++i) expectVecNear(direct.row(i), full.row(i), 1e-6f);

    // fromAnglesXYZ = Rx(p) Ry(-h) Rz(b).
    Mat3f xyz;
    xyz.multiplyInto(rx, Mat3f::fromAngles(-h, 0, 0));
    xyz.multiply(rz);
    Mat3f dxyz = Mat3f::fromAnglesXYZ(h, p, b);
    for (int i = 0; i < 3; ++i) expectVecNear(dxyz.row(i), xyz.row(i), 1e-6f);

    // Row vector times matrix versus matrix times column vector.
    Vec3f v{1, 2, 3}, r1 = v, r2 = v;
    direct.transformRow(r1);
    Mat3f t = direct;
    t.transpose();
    t.mulVector(r2);
    expectVecNear(r1, r2, 1e-6f);

    // transformColumns is this * other^T.
    Mat3f a = rz, at = rz;
    a.transformColumns(direct);
    Mat3f dt = direct;
    dt.transpose();
    at.multiply(dt);
    for (int i = 0; i < 3; ++i) expectVecNear(a.row(i), at.row(i), 1e-6f);
}

TEST(Mat3f, FromDirection)
{
    const Vec3f dirs[] = {{0, 0, 1}, {1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.1f}};
    for (const Vec3f& d : dirs) {
        Mat3f m = Mat3f::fromDirection(d, 0.3f);
        expectVecNear(m.row(2), d / length(d), 1e-5f);
        expectOrthonormalRightHanded(m, 1e-5f);
    }
}

TEST(Mat3f, InverseAndDeterminant)
{
    Mat3f m{{{2, 0, 1}, {1, 3, 0}, {0, 1, 4}}};
    EXPECT_EQ(m.determinant(), 25.0f);
    Mat3f inv;
    EXPECT_EQ(m.inverse(inv), 25.0f);
    Mat3f prod;
    prod.multiplyInto(m, inv);
    for (int i = 0; i < 3; ++i) expectVecNear(prod.row(i), Mat3f::identity().row(i), 1e-6f);

    // In place.
    Mat3f self = m;
    self.inverse(self);
    for (int i = 0; i < 3; ++i) expectVecNear(self.row(i), inv.row(i), 0.0f);

    Mat3f singular{{{1, 2, 3}, {2, 4, 6}, {0, 1, 0}}};
    Mat3f sinv;
    EXPECT_EQ(singular.inverse(sinv), 0.0f);
}

TEST(Mat3f, PreciseProductKeepsSmallTerms)
{
    Mat3f m{{{1e8f, 1.0f, -1e8f}, {0, 1, 0}, {0, 0, 1}}};
    Vec3f a{1, 1, 1}, b{1, 1, 1};
    m.mulVector(a);
    m.mulVectorPrecise(b);
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(b.x, 1.0f);
}

TEST(Mat3f, Orthonormalize)
{
    // Skewed frame: row 1 keeps its direction (pair (1, 2) is used first), lengths stay.
    Mat3f m{{{2, 0.3f, 0}, {0.1f, 3, 0.2f}, {0, 0.4f, 0.5f}}};
    Vec3f lengths = m.rowLengths();
    Vec3f row1 = m.row(1);
    m.orthonormalize();
    expectVecNear(m.rowLengths(), lengths, 1e-5f);
    expectVecNear(normalize(m.row(1)), normalize(row1), 1e-6f);
    Mat3f unit = m;
    unit.normalizeRows();
    expectOrthonormalRightHanded(unit, 1e-5f);

    // A mirrored frame stays mirrored.
    Mat3f mir{{{1, 0.1f, 0}, {0, 1, 0.1f}, {0.1f, 0, -1}}};
    mir.orthonormalize();
    EXPECT_FALSE(mir.isRightHanded());
    Mat3f mu = mir;
    mu.normalizeRows();
    EXPECT_NEAR(mu.determinant(), -1.0f, 1e-5f);
    EXPECT_NEAR(dot(mu.row(0), mu.row(1)), 0.0f, 1e-6f);

    // All rows parallel: rebuilt around row 0.
    Mat3f par{{{0, 2, 0}, {0, 1, 0}, {0, 3, 0}}};
    par.orthonormalize();
    expectVecNear(par.rowLengths(), {2, 1, 3}, 1e-6f);
    expectVecNear(par.row(0), {0, 2, 0}, 0.0f);
    Mat3f pu = par;
    pu.normalizeRows();
    expectOrthonormalRightHanded(pu);

    Mat3f zero{};
    zero.orthonormalize();
    EXPECT_TRUE(zero.isIdentity());

    // A zero row keeps its zero length instead of becoming NaN.
    Mat3f flat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}};
    flat.orthonormalize();
    expectVecNear(flat.row(0), {1, 0, 0}, 0.0f);
    expectVecNear(flat.row(1), {0, 1, 0}, 0.0f);
    expectVecNear(flat.row(2), {0, 0, 0}, 0.0f);
}

TEST(Quat, AxisAngleRotation)
{
    const float halfPi = 1.5707964f;
    Quat q = Quat::fromAxisAngle({0, 0, 1}, halfPi);
    Vec3f v{1, 0, 0};
    q.rotateVector(v);  // conj(q) v q turns the other way from q v conj(q)
    expectVecNear(v, {0, -1, 0}, 1e-6f);

    // multiply: this = q (x) this, so rotating by the product applies q first.
    Quat a = Quat::fromAxisAngle({1, 0, 0}, 0.8f), b = Quat::fromAxisAngle(normalize({1, 1, 0}), -1.3f);
    Vec3f p{0.3f, -2, 5}, seq = p;
    b.rotateVector(seq);
    a.rotateVector(seq);
    Quat ab = a;
    ab.multiply(b);
    Vec3f once = p;
    ab.rotateVector(once);
    expectVecNear(once, seq, 1e-5f);

    Mat3f rows = Mat3f::identity();
    q.rotateRows(rows);
    expectVecNear(rows.row(0), {0, -1, 0}, 1e-6f);
    expectVecNear(rows.row(1), {1, 0, 0}, 1e-6f);
    expectOrthonormalRightHanded(rows);
}

TEST(TangentFrame, FromOneAxis)
{
    Mat3f f;
    TangentFrame::fromNormal(f, {0, 0, 1});
    expectVecNear(f.row(0), {1, 0, 0}, 0.0f);
    expectVecNear(f.row(1), {0, 1, 0}, 0.0f);

    const Vec3f axes[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0},
                          normalize({1, 2, 3}), normalize({-3, 0.2f, 1}), normalize({0.5f, -0.5f, -0.7f})};
    for (const Vec3f& a : axes) {
        Mat3f n, u, v;
        TangentFrame::fromNormal(n, a);
        TangentFrame::fromFirstAxis(u, a);
        TangentFrame::fromSecondAxis(v, a);
        expectVecNear(n.row(2), a, 0.0f);
        expectVecNear(u.row(0), a, 0.0f);
        expectVecNear(v.row(1), a, 0.0f);
        expectOrthonormalRightHanded(n);
        expectOrthonormalRightHanded(u);
        expectOrthonormalRightHanded(v);
    }
    // Auxiliary axis choice: x dominant normal uses y, so row 0 = y x n.
    TangentFrame::fromNormal(f, {1, 0, 0});
    expectVecNear(f.row(0), {0, 0, -1}, 0.0f);
}

TEST(Segments2D, CrossAndMeet)
{
    struct Case {
        Vec2f p1, p2, p3, p4;
        bool cross;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},    // X shape
        {{0, 0}, {1, 1}, {1, 1}, {2, 0}, false},   // shared end point
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false},   // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false},   // collinear overlap
        {{0, 0}, {2, 0}, {1, 0}, {1, 2}, false},   // end touching the inside
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false},  // would cross beyond the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentsCross2D(c.p1, c.p2, c.p3, c.p4), c.cross) << c.p3.x << "," << c.p3.y;
        EXPECT_EQ(segmentsCross2D(c.p3, c.p4, c.p1, c.p2), c.cross);
    }

    struct MeetCase {
        Segment2f a, b;
        bool meet;
    };
    const MeetCase meets[] = {
        {{0, 0, 2, 2}, {0, 2, 2, -2}, true},
        {{0, 0, 1, 0}, {1, -1, 0, 2}, true},   // end of a on b
        {{0, 0, 1, 0}, {0.5f, 0, 0, 1}, true}, // start of b on a
        {{0, 0, 1, 0}, {2, -1, 0, 2}, false},  // beyond a's end
        {{0, 0, 1, 0}, {0.5f, 1, 0, 2}, false},// before b's start
        {{0, 0, 1, 0}, {0, 1, 1, 0}, false},   // parallel
    };
    for (const MeetCase& m : meets) EXPECT_EQ(segmentsMeet2D(m.a, m.b), m.meet) << m.b.x << "," << m.b.y;

    EXPECT_EQ(lineParam2D({1, 1, 2, 0}, {3, 5}), 4.0f);
    EXPECT_EQ(offsetAlongNormal({{0, 0, 1}, {0, 0, 1}}, {5, 5, 3}), 2.0f);
}

TEST(Segments2D, EdgeCrossingX)
{
    const float dflt = -99.0f;
    // Upward edge spanning P's height.
    EXPECT_EQ(edgeCrossingX({2, 0}, {4, 2}, {0, 1}, dflt), 3.0f);
    // Downward edge.
    EXPECT_EQ(edgeCrossingX({4, 2}, {2, 0}, {0, 1}, dflt), 3.0f);
    // Horizontal edge at P's height.
    EXPECT_EQ(edgeCrossingX({5, 1}, {9, 1}, {1, 1}, dflt), 4.0f);
    // Half-open spans: a vertex at P's height belongs to exactly one of its two edges.
    Vec2f a{0, 0}, v{1, 1}, c{0, 2}, p{-5, 1};
    int hits = (edgeCrossingX(a, v, p, dflt) != dflt) + (edgeCrossingX(v, c, p, dflt) != dflt);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(edgeCrossingX({0, 0}, {1, 0.5f}, {0, 1}, dflt), dflt);
}

TEST(GeometryHelpers, SmallFunctions)
{
    EXPECT_EQ(triangleArea({0, 0, 0}, {3, 0, 0}, {0, 4, 0}), 6.0f);
    EXPECT_EQ(triangleArea({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0.0f);
    EXPECT_EQ(triangleArea({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), 0.0f);

    Vec2f d = dropAxis({1, 2, 3}, 1);
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(d.y, 3.0f);

    const float sets[][3] = {{1, 2, 3}, {3, 2, 1}, {2, 3, 1}, {1, 3, 2}, {2, 2, 1}, {5, 5, 5}};
    for (const auto& s : sets) {
        float v[3] = {s[0], s[1], s[2]};
        int order[3];
        orderDescending3(s, order);
        sortDescending3(v);
        EXPECT_GE(v[0], v[1]);
        EXPECT_GE(v[1], v[2]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s[order[i]], v[i]);
        EXPECT_EQ(order[0] + order[1] + order[2], 3);
    }
}

TEST(Box3f, IntersectRay)
{
    const Box3f box{{0, 0, 0}, {1, 1, 1}};
    int axis = 7;
    // A zero y component: that axis is skipped, the x face is found.
    EXPECT_EQ(box.intersectRay({-1, 0.5f, 0.5f}, {1, 0, 0}, BoxFaceEntry, 0, 10, axis), 1.0f);
    EXPECT_EQ(axis, 0);
    EXPECT_EQ(box.intersectRay({-1, 0.5f, 0.5f}, {1, 0, 0}, BoxFaceExit, 0, 10, axis), 2.0f);
    EXPECT_EQ(axis, 0);
    // Outside the y slab with y direction 0: a miss, not a division by zero.
    EXPECT_EQ(box.intersectRay({-1, 2, 0.5f}, {1, 0, 0}, BoxFaceEntry, 0, 10, axis), 3.4028235e38f);
    EXPECT_EQ(axis, -1);
    // Negative direction along z enters through the maximum face.
    EXPECT_EQ(box.intersectRay({0.5f, 0.5f, 3}, {0, 0, -1}, BoxFaceEntry, 0, 10, axis), 2.0f);
    EXPECT_EQ(axis, 2);
    // The hit must lie within [tmin, tmax].
    EXPECT_EQ(box.intersectRay({-1, 0.5f, 0.5f}, {1, 0, 0}, BoxFaceEntry, 1.5f, 10, axis), 3.4028235e38f);
    EXPECT_EQ(axis, -1);
    // Bounds included: a ray through an edge of the face.
    EXPECT_EQ(box.intersectRay({-1, 1, 0}, {1, 0, 0}, BoxFaceEntry, 0, 10, axis), 1.0f);
    // Diagonal ray: the y face is entered (at t = 1), the x crossing at t = 0.5 misses.
    EXPECT_EQ(box.intersectRay({-0.5f, -1, 0.5f}, {1, 1, 0}, BoxFaceEntry, 0, 10, axis), 1.0f);
    EXPECT_EQ(axis, 1);
}

TEST(Box3f, CornersEdgesOctants)
{
    const Box3f box{{0, 0, 0}, {2, 4, 8}};
    Vec3f cs[8];
    box.corners(cs);
    expectVecNear(cs[4], {2, 0, 0}, 0.0f);
    expectVecNear(cs[2], {0, 4, 0}, 0.0f);
    expectVecNear(cs[1], {0, 0, 8}, 0.0f);

    // Every edge ends on a corner one axis away from its start; all 12 are distinct.
    int seen[8][8] = {};
    for (int e = 0; e < 12; ++e) {
        Vec3f start, dir;
        float len = box.edge(e, start, dir);
        EXPECT_EQ(length(dir), 1.0f);
        Vec3f end = start + dir * len;
        int si = -1, ei = -1;
        for (int i = 0; i < 8; ++i) {
            if (cs[i] == start) si = i;
            if (cs[i] == end) ei = i;
        }
        ASSERT_GE(si, 0);
        ASSERT_GE(ei, 0);
        EXPECT_EQ(++seen[si][ei], 1);
        int axis = e < 4 ? 2 : (e < 8 ? 1 : 0);
        EXPECT_EQ(dir[axis], 1.0f);
    }

    Box3f oct[8];
    box.octants(oct);
    EXPECT_EQ(oct[1].lo.x, 1.0f);  // bit 0: upper x half
    EXPECT_EQ(oct[1].lo.y, 0.0f);
    EXPECT_EQ(oct[4].lo.z, 4.0f);  // bit 2: upper z half
    Box3f all = oct[0];
    for (const Box3f& o : oct) {
        EXPECT_EQ(o.volume(), box.volume() / 8);
        all.extendBox(o);
    }
    EXPECT_TRUE(all.contains(box) && box.contains(all));

    Box2f r = box.projectDropAxis(0);
    EXPECT_EQ(r.hi.x, 4.0f);
    EXPECT_EQ(r.hi.y, 8.0f);
}

TEST(Box3f, BuildAndQuery)
{
    Box3f b = Box3f::fromPoint({1, 2, 3});
    b.extend({-1, 5, 3});
    expectVecNear(b.lo, {-1, 2, 3}, 0.0f);
    expectVecNear(b.hi, {1, 5, 3}, 0.0f);
    Vec3f c;
    EXPECT_EQ(b.center(c), 1.0f + 2.25f);
    expectVecNear(c, {0, 3.5f, 3}, 0.0f);
    EXPECT_EQ(b.maxExtent(), 3.0f);
    EXPECT_EQ(b.maxAbs(), 5.0f);

    // Disjoint clip collapses each inverted axis to its mean.
    Box3f a{{0, 0, 0}, {1, 1, 1}};
    a.clip({{3, 0.5f, 0}, {4, 2, 1}});
    expectVecNear(a.lo, {2, 0.5f, 0}, 0.0f);
    expectVecNear(a.hi, {2, 1, 1}, 0.0f);

    Box3f cube{{0, 0, 0}, {4, 1, 2}};
    cube.makeCubic();
    expectVecNear(cube.lo, {0, -1.5f, -1}, 0.0f);
    expectVecNear(cube.hi, {4, 2.5f, 3}, 0.0f);

    const Box3f unit{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(unit.overlaps({{1, 1, 1}, {2, 2, 2}}));  // touching
    EXPECT_FALSE(unit.overlaps({{1.5f, 0, 0}, {2, 1, 1}}));
    EXPECT_TRUE(unit.contains(unit));
    EXPECT_FALSE(unit.contains({{0, 0, 0}, {1, 1, 1.5f}}));
    EXPECT_EQ(Box3f({{2, 0, 0}, {0, 1, 3}}).volume(), 6.0f);

    Box4f t1{{0, 0, 0, 0}, {1, 1, 1, 1}}, t2{{0, 0, 0, 2}, {1, 1, 1, 3}}, t3{{0, 0, 0, 0.5f}, {1, 1, 1, 1}};
    EXPECT_FALSE(t1.overlaps(t2));  // apart in time only
    EXPECT_TRUE(t1.overlaps(t3));
    EXPECT_TRUE(t1.contains(t3));
    EXPECT_FALSE(t3.contains(t1));
}

// Exact splat sums: a float's fixed-point form (2^-52 steps, truncated toward
// zero) against the same value worked out in doubles, over every exponent the
// sums take and random significands; negation, and the float read back.
TEST(ExactSum, FixedPointFormOfFloats)
{
    // The reference: d = v * 2^52 is exact in a double; its high part by a
    // truncated division, the rest below 2^62 with its sign carried.
    auto reference = [](float v) {
        const double d = std::trunc(double(v) * 0x1p52);
        const double hi = std::trunc(d * 0x1p-62);
        const double lo = d - hi * 0x1p62;
        const int64_t h = static_cast<int64_t>(hi), l = static_cast<int64_t>(lo);
        const Fixed128 a{static_cast<uint64_t>(h) << 62, static_cast<uint64_t>(h >> 2)};
        const Fixed128 b{static_cast<uint64_t>(l), l < 0 ? ~uint64_t(0) : uint64_t(0)};
        return a + b;
    };
    std::vector<float> values{0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.0f, 0x1p-52f, 0x1.8p-52f, 0x1p-53f, 0x1p-29f,
                              0x1.fffffep-30f, 0x1p-28f, 0x1p9f, 0x1.fffffep9f, 0x1p10f, -0x1p10f, 0x1p11f,
                              0x1.fffffep49f, -0x1.fffffep49f, FLT_MIN, -FLT_MIN, 0x1p-149f, 0.1f, -0.1f, 1e-12f,
                              -3.7e9f};
    uint32_t seed = 12345u;
    for (int32_t e = 1; e < 127 + 50; ++e)
        for (int32_t k = 0; k < 8; ++k) {
            seed = seed * 1664525u + 1013904223u;
            values.push_back(bitsFloat((seed & 0x807fffffu) | (uint32_t(e) << 23)));
        }
    for (float v : values) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(exactFits(v));
        const Fixed128 f = toFixed(v), r = reference(v);
        EXPECT_EQ(f.lo, r.lo);
        EXPECT_EQ(f.hi, r.hi);
        // As a sum of its own: back to the float exactly from 2^-29 up
        // (every bit of the significand within the steps), either sign.
        int64_t high = 0, low = 0;
        addWide(high, low, f);
        if (std::fabs(v) >= 0x1p-29f) {
            EXPECT_EQ(floatBits(sumValue(high, low)), floatBits(v));
        }
        EXPECT_NEAR(sumValue(high, low), v, 0x1p-52);
        // v + (-v) is zero in both words.
        const Fixed128 zero = f + toFixed(-v);
        EXPECT_EQ(zero.lo, 0u);
        EXPECT_EQ(zero.hi, 0u);
    }
    EXPECT_FALSE(exactFits(0x1p50f));
    EXPECT_FALSE(exactFits(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(exactFits(std::numeric_limits<float>::quiet_NaN()));
}

// A sum kept in a low word with a high word beside it, as the splats add to
// it: the low word alone while it can, both words otherwise. Against plain
// 128-bit sums of the same values: every order gives the same value and the
// same float, across the low word's limits and with values that need the
// high word; the mark of a sum given up is never taken by a low-word add.
TEST(ExactSum, SplitSumsAgreeWithWholeSumsInAnyOrder)
{
    auto add = [](int64_t& high, int64_t& low, float c) {
        if (!addLow(low, c)) addWide(high, low, toFixed(c));
    };
    auto whole = [](int64_t high, int64_t low) {
        const Fixed128 a{static_cast<uint64_t>(high) << 62, static_cast<uint64_t>(high >> 2)};
        return a + Fixed128{static_cast<uint64_t>(low), low < 0 ? ~uint64_t(0) : uint64_t(0)};
    };
    const struct {
        const char* what;
        float scale;    // magnitude of the values
        float offset;   // added to each (a bias toward one sign)
    } cases[] = {
        {"small, both signs", 1.0f, 0.0f},
        {"a sum past the low word's limit", 300.0f, 200.0f},
        {"a sum falling below its negative limit", 300.0f, -250.0f},
        {"values that need the high word", 1.0e7f, 0.0f},
        {"tiny values under large ones", 1.0e-9f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> values;
        uint32_t seed = 777u;
        for (int32_t i = 0; i < 4000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float u = float(seed >> 8) * 0x1p-24f * 2.0f - 1.0f;   // [-1, 1)
            values.push_back(u * c.scale + c.offset);
        }
        values[17] = 0x1p40f, values[18] = 0.1f, values[3000] = -0x1p40f;   // cancel, keeping the 0.1
        Fixed128 reference;
        for (float v : values) reference += toFixed(v);
        float first = 0.0f;
        for (int32_t order = 0; order < 3; ++order) {
            std::vector<float> shuffled = values;
            if (order == 1) std::reverse(shuffled.begin(), shuffled.end());
            if (order == 2)
                for (size_t i = shuffled.size() - 1; i > 0; --i) {
                    seed = seed * 1664525u + 1013904223u;
                    std::swap(shuffled[i], shuffled[(seed >> 8) % (i + 1)]);
                }
            int64_t high = 0, low = 0;
            for (float v : shuffled) add(high, low, v);
            EXPECT_TRUE(whole(high, low) == reference) << "order " << order;
            ASSERT_GE(low, -kLowLimit);
            ASSERT_LT(low, kLowLimit);
            const float f = sumValue(high, low);
            if (order == 0) first = f;
            EXPECT_EQ(floatBits(f), floatBits(first)) << "order " << order;
        }
        double d = 0.0;   // without the pair that cancels (doubles would lose the small values beside it)
        for (size_t i = 0; i < values.size(); ++i)
            if (i != 17 && i != 3000) d += double(values[i]);
        EXPECT_NEAR(first, d, std::fabs(d) * 1e-6 + 1e-9);
    }
    for (float c : {0.0f, 1e-20f, 1.0f, -1.0f, 1000.0f, -1000.0f}) {
        int64_t low = kNotFiniteLow;
        EXPECT_FALSE(addLow(low, c)) << c;
        EXPECT_EQ(low, kNotFiniteLow);
    }
}
