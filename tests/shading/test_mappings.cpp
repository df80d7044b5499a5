// Texture-coordinate mappings: values on known points, the seams and face
// choices, and every derivative against a central difference of mapPoint.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "geometry/raycontext.h"
#include "shading/textures/mappings.h"

namespace {

Mat3f rotation(float h, float p, float b) { return Mat3f::fromAngles(h, p, b); }

m_sphere makeSphere(const Vec3f& o, const Mat3f& axes)
{
    m_sphere s;
    s.A0 = axes.row(0);
    s.A1 = axes.row(1);
    s.A2 = axes.row(2);
    s.k = -0.15915494f;
    s.O = o;
    return s;
}

// A hit without a scene. The context is given the address of the trace state beside it, so a Hit
// has to stay where it was constructed.
struct Hit {
    TraceState ts;
    RayContextD r;
    Hit(const Vec3f& p, const Vec3f& d, const Vec3f& n)
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.point = p;
        r.rc.direction = normalize(d);
        r.rc.t = 3.0f;
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = n;
        // The flag tells a mapping that the differentials may be used. They start at zero, and
        // each test fills in the ones its mapping steps along.
        r.rc.flags |= RC_DIFFERENTIALS;
        r.d = RayDifferentials{};
    }
};

// map's derivatives against central differences of mapPoint along dP (point
// mappings) or dD (direction mappings).
void checkDerivatives(const std::string& name, Mapping& m, Hit& h, bool directions)
{
    // Layout: u and v first, then du and dv for the x step, then du and dv for the y step. The
    // loop below reads them as 2 + 2i and 3 + 2i.
    float out[6];
    m.map(out, h.r.rc);
    float at[2];
    m.mapPoint(at, directions ? h.r.rc.direction : h.r.rc.point);
    EXPECT_NEAR(out[0], at[0], 1e-5f) << name;
    EXPECT_NEAR(out[1], at[1], 1e-5f) << name;
    const Vec3f base = directions ? h.r.rc.direction : h.r.rc.point;
    const Vec3f steps[2] = {directions ? h.r.d.dDdx : h.r.d.dPdx, directions ? h.r.d.dDdy : h.r.d.dPdy};
    // The steps are not normalised, so dividing by 2e gives the change per whole differential,
    // which is what map returns. A much smaller e would lose the difference in float rounding.
    const float e = 1e-3f;
    for (int i = 0; i < 2; ++i) {
        float a[2], b[2];
        m.mapPoint(a, base + e * steps[i]);
        m.mapPoint(b, base - e * steps[i]);
        EXPECT_NEAR(out[2 + 2 * i], (a[0] - b[0]) / (2 * e), 1e-3f) << name << " du " << i;
        EXPECT_NEAR(out[3 + 2 * i], (a[1] - b[1]) / (2 * e), 1e-3f) << name << " dv " << i;
    }
    // Without differentials the derivatives are 0.
    h.r.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    m.map(out, h.r.rc);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(out[i], 0.0f) << name;
    // Restored because callers pass the same hit on to the next mapping, whose derivatives would
    // otherwise all come out 0.
    h.r.rc.flags |= RC_DIFFERENTIALS;
}

}  // namespace

TEST(Mappings, RectAndCentred)
{
    m_rect r(0.25f, -0.5f, {1, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 2});
    m_rect_cent c(0.25f, -0.5f, {1, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 2});
    // The plain mapping gives u = 0.5 x 0.5 - 0.25 = 0 and v = 2 x -0.25 + 0.5 = 0. The y of 9 has
    // no part in either, and the centred mapping adds 0.5 to both.
    const Vec3f p{0.5f, 9, -0.25f};
    float a[2], b[2];
    r.mapPoint(a, p);
    c.mapPoint(b, p);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_EQ(a[1], 0.0f);
    EXPECT_EQ(b[0], 0.5f);
    EXPECT_EQ(b[1], 0.5f);
    Vec3f tu, tv;
    r.tangentsAt(p, tu, tv);
    EXPECT_EQ(tu, (Vec3f{1, 0, 0}));
    EXPECT_EQ(r.textureFlags(), 64u);
}

TEST(Mappings, TubeSeams)
{
    m_tube2 t;
    t.setFrame({1, 2, 3}, Mat3f::identity(), 4.0f);
    t.s = 2.0f;
    EXPECT_EQ(t.c, 3.0f);  // from the undivided axis
    EXPECT_EQ(t.W, (Vec3f{0, 0, 0.25f}));
    float o[2];
    t.mapPoint(o, {2, 2, 7});  // along +A0
    EXPECT_FLOAT_EQ(o[0], 2 * 0.5f);
    // The offset comes off after the division and is itself undivided: 7 / 4 - 3 = -1.25, not (7 -
    // 3) / 4 = 1.
    EXPECT_FLOAT_EQ(o[1], 7 * 0.25f - 3);
    t.mapPoint(o, {2, 2.001f, 3});  // just to the +A1 side: across the seam
    // A step of 0.001 across the seam takes u from 1 to just above -1, so u jumps by 2 here. The
    // opposite side of the tube, checked next, is the middle of the range, 0.
    EXPECT_NEAR(o[0], 2 * -0.5f, 1e-3f);
    EXPECT_GT(o[0], -1.0f);
    t.mapPoint(o, {0, 2, 3});  // along -A0
    EXPECT_NEAR(o[0], 0.0f, 1e-6f);
    m_tube plain;
    plain.setFrame({0, 0, 0}, Mat3f::identity(), 1.0f);
    plain.mapPoint(o, {0, 1, 0});
    EXPECT_NEAR(o[0], 0.25f, 1e-6f);
}

TEST(Mappings, CubicFaceChoice)
{
    // Faces are chosen by absolute value, so -0.6 ties with 0.6. A tie goes to the lower face, for
    // normals and points alike, which keeps the choice on an edge definite.
    EXPECT_EQ(m_cubic::faceOfNormal({0.6f, -0.6f, 0.5f}), 0);
    EXPECT_EQ(m_cubic::faceOfNormal({0.6f, 0.5f, 0.6f}), 0);  // |z| equal to the larger: not face 2
    EXPECT_EQ(m_cubic::faceOfNormal({0.5f, 0.6f, 0.6f}), 1);
    EXPECT_EQ(m_cubic::faceOfNormal({0.1f, 0.2f, 0.9f}), 2);
    EXPECT_EQ(m_cubic::faceOfPoint({1, 1, 0.5f}), 0);
    EXPECT_EQ(m_cubic::faceOfPoint({0.5f, 1, 1}), 1);
    EXPECT_EQ(m_cubic::faceOfPoint({0.5f, 0.5f, 1}), 2);
}

TEST(Mappings, SphereDirectionsAndProjections)
{
    m_sphereDirections s;
    s.A0 = {1, 0, 0};
    s.A1 = {0, 0, 1};
    s.A2 = {0, 1, 0};
    s.k = -0.15915494f;
    float o[2];
    s.mapPoint(o, s.A1);
    EXPECT_EQ(o[1], 1.0f);
    s.mapPoint(o, -s.A1);
    EXPECT_EQ(o[1], 0.0f);
    s.mapPoint(o, {1, 0, 0});
    EXPECT_EQ(o[0], 0.5f);
    EXPECT_EQ(o[1], 0.5f);
    // directionFromUv gives back the direction of (u, v).
    Hit h({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    // The samples keep clear of the poles at v = 0 and 1, where u has no definite value, and of
    // the ends of the u range, so the round trip can be compared directly.
    for (float u : {0.1f, 0.4f, 0.8f})
        for (float v : {0.2f, 0.5f, 0.9f}) {
            const float uv[2] = {u, v};
            s.directionFromUv(uv, h.r.rc);
            EXPECT_NEAR(length(h.r.rc.direction), 1.0f, 1e-6f);
            s.mapPoint(o, h.r.rc.direction);
            EXPECT_NEAR(o[0], u, 1e-5f);
            EXPECT_NEAR(o[1], v, 1e-5f);
        }
    m_projectionDirections pd;
    pd.M = Mat3f::identity();
    pd.su = pd.sv = 1;
    for (Vec3f d : {Vec3f{1, 0, 0}, Vec3f{0, 0.3f, -1}}) {
        pd.mapPoint(o, d);
        EXPECT_EQ(o[0], 0.5f);
        EXPECT_EQ(o[1], 0.5f);
    }
    m_fishEyeDirections f;
    f.R = Mat3f::identity();
    f.mapPoint(o, {1, 0, 0});
    EXPECT_EQ(o[0], 0.5f);
    EXPECT_EQ(o[1], 0.5f);
    // Straight backwards, the direction around the axis is undefined. The mapping answers 0 for
    // the coordinates and the derivatives instead of a NaN.
    Hit axis({0, 0, 0}, {-1, 0, 0}, {0, 0, 1});
    float all[6];
    f.map(all, axis.r.rc);
    for (float x : all) EXPECT_EQ(x, 0.0f);
    // A quarter turn off the axis reaches a quarter of the image from the centre.
    f.mapPoint(o, {0, 1, 0});
    EXPECT_NEAR(o[1], 0.75f, 1e-6f);
}

TEST(Mappings, CircleAndAngleAboutAPoint)
{
    m_circle c;
    c.r = 2;
    c.s = 1;
    c.A0 = {1, 0, 0};
    c.A1 = {0, 1, 0};
    c.O = {0, 0, 0};
    float o[2];
    c.mapPoint(o, {0, 1, 5});
    // (0, 1) is a quarter turn, hence 0.25. The z of 5 has no effect on either coordinate.
    EXPECT_FLOAT_EQ(o[0], 0.25f);
    EXPECT_FLOAT_EQ(o[1], 0.5f);
    m_inttri t;
    t.O = {1, 1, 0};
    t.A = {1, 0, 0};
    t.B = {0, 0.5f, 0};
    t.angleRange = 3.1415927f / 2;
    t.n = 5;
    // The point lies at the very end of the angle range, which would start a sixth column. The
    // index stays at 4, the last of the five, and 4.5 is its centre; the apex below gets the
    // centre of column 0.
    t.mapPoint(o, {1, 2, 0});  // a quarter turn from A: the last column
    EXPECT_NEAR(o[0], 4.5f, 1e-5f);
    EXPECT_FLOAT_EQ(o[1], 1.0f);
    t.mapPoint(o, {1, 1, 0});  // the apex itself
    EXPECT_EQ(o[0], 0.5f);
}

TEST(Mappings, DerivativesMatchCentralDifferences)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const Mat3f rot = rotation(0.3f, -0.4f, 0.2f);
    for (int trial = 0; trial < 20; ++trial) {
        // x stays between 1 and 2 while y and z stay below 1 in size, so the point keeps at least
        // 0.8 away from the sphere's centre, where its angles would be undefined.
        Vec3f p{1.5f + 0.5f * u(rng), 0.8f * u(rng), 0.9f * u(rng)};
        Hit h(p, {u(rng), u(rng), -2}, {0, 0, 1});
        h.r.d.dPdx = Vec3f{u(rng), u(rng), u(rng)};
        h.r.d.dPdy = Vec3f{u(rng), u(rng), u(rng)};

        m_rect rect(0.1f, 0.2f, {1, 0, 0}, {0, 1, 0}, {0.3f, 0.4f, -0.2f}, {0.1f, -0.7f, 0.5f});
        checkDerivatives("rect", rect, h, false);
        m_front front;
        front.M = rot;
        front.O = {0, 0, -6};
        front.su = 1.2f;
        front.sv = 0.9f;
        front.f = 2.0f;
        checkDerivatives("front", front, h, false);
        m_projection proj;
        proj.M = rot;
        proj.O = {-5, 0.5f, -4};
        proj.su = 0.7f;
        proj.sv = 1.3f;
        checkDerivatives("projection", proj, h, false);
        m_sphere sphere = makeSphere({0.2f, -0.1f, 0.3f}, rot);
        checkDerivatives("sphere", sphere, h, false);
        m_sphere3 s3;
        // Assigns the sphere part alone, so both mappings share one frame and differ in the two
        // members set next.
        static_cast<m_sphere&>(s3) = sphere;
        s3.su = 2.0f;
        s3.sv = 3.0f;
        checkDerivatives("sphere3", s3, h, false);
        m_tube tube;
        tube.setFrame({0.1f, 0.2f, 0.0f}, rot, 2.0f);
        checkDerivatives("tube", tube, h, false);
        m_tube2 tube2;
        tube2.setFrame({0.1f, 0.2f, 0.0f}, rot, 2.0f);
        tube2.s = 3.0f;
        checkDerivatives("tube2", tube2, h, false);
        // The box: a point on the +x face with a normal along x picks face 0 both ways.
        m_cubic cubic;
        cubic.R = cubic.Rn = Mat3f::identity();
        cubic.O = {0, 0, 0};
        Hit side({2.0f, 0.3f * u(rng), 0.3f * u(rng)}, {-1, 0, 0}, {1, 0, 0});
        // The steps have no x part and so stay in the face's plane: x remains 2 against at most
        // about 0.3 in y and z, and both sides of the difference use the same face.
        side.r.d.dPdx = Vec3f{0, u(rng), u(rng)};
        side.r.d.dPdy = Vec3f{0, u(rng), u(rng)};
        checkDerivatives("cubic", cubic, side, false);

        // Direction mappings along the direction differentials.
        Hit dir({0, 0, 0}, {u(rng), u(rng), 0.5f + 0.4f * u(rng)}, {0, 0, 1});
        dir.r.d.dDdx = Vec3f{u(rng), u(rng), u(rng)} * 0.5f;
        dir.r.d.dDdy = Vec3f{u(rng), u(rng), u(rng)} * 0.5f;
        m_fishEyeDirections fish;
        fish.R = rot;
        checkDerivatives("fisheye", fish, dir, true);
        // The sphere directions project their step onto the working normal's
        // plane; a normal across the step leaves it as it is.
        m_sphereDirections sd;
        static_cast<m_sphereDirections&>(sd) = sphere;
        Hit sdh({0, 0, 0}, dir.r.rc.direction, {0, 0, 1});
        sdh.r.d.dDdx = dir.r.d.dDdx;
        sdh.r.d.dDdy = Vec3f{0, 0, 0};
        // This is the direction with its part along the step removed, so it stands at right angles
        // to dDdx and the projection takes nothing away. The y step is zero and projects to zero
        // in any case.
        Vec3f across = normalize(cross(sdh.r.d.dDdx, cross(sdh.r.rc.direction, sdh.r.d.dDdx)));
        sdh.r.rc.workingNormal = across;
        checkDerivatives("sphereDirections", sd, sdh, true);
        // A ray that met no surface (a background lookup: no normal) steps
        // along its direction differentials alone, with finite derivatives.
        Hit sky({0, 0, 0}, dir.r.rc.direction, {0, 0, 0});
        sky.r.d.dDdx = dir.r.d.dDdx;
        sky.r.d.dDdy = dir.r.d.dDdy;
        // A large position step that the expected values leave out: they come from the direction
        // steps alone, so a mapping that used this one would miss them.
        sky.r.d.dPdx = Vec3f{5, 0, 0};
        checkDerivatives("sphereDirections without a surface", sd, sky, true);
    }
}
