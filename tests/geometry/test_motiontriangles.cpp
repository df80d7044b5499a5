// Motion-blur triangles: at any time they answer as the static triangle of
// their kind at that time's corners; their bounds and box tests hold the
// whole sweep; the interpolated kinds blend the normals of that time.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/motiontriangles.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/scene/objectholder.h"

namespace {

// Rows moving linearly: p(t) = p0 + t v, as four samples (the outer two only
// shape the tangents).
void setMoving(VmapMbNDim& m, uint64_t i, const Vec3f& p0, const Vec3f& v)
{
    for (int k = 0; k < m.samplesPerRow; ++k) {
        // Sample k stands for time k - 1. A map with one sample per row stores p0 - v, so such a
        // map needs v = 0 to hold p0 itself.
        const Vec3f p = p0 + float(k - 1) * v;
        const double d[3] = {p.x, p.y, p.z};
        m.setValue(i, k, d);
    }
}

// Owns the holder, both maps and the one trace state used by the shapes and rays of a test. The
// corner and normal tables are kept beside the maps so that tests can work out positions without
// asking the code under test.
struct Fixture {
    ObjectHolder group;
    TraceState ts;
    VmapMbNDim points{4}, normals{4};
    std::vector<Vec3f> p0, v, n0, nv;

    Fixture()
    {
        ts.init(0, 0);
        points.resize(3, 3);
        normals.resize(3, 3);
        p0 = {{0, 0, 0}, {1, 0, 0.2f}, {0, 1, 0}};
        v = {{0.5f, 0, 1}, {0.5f, 0.2f, 1}, {0.3f, 0, 1.5f}};
        n0 = {{0, 0, 1}, {0.3f, 0, 1}, {0, 0.4f, 1}};
        nv = {{0.5f, 0, 0}, {0, 0.5f, 0}, {-0.3f, 0, 0}};
        for (uint64_t i = 0; i < 3; ++i) {
            setMoving(points, i, p0[i], v[i]);
            setMoving(normals, i, n0[i], nv[i]);
        }
    }
    // Each call overwrites the time in the shared ts. Trace a context before building one for
    // another time.
    RayContext ray(Vec3f o, Vec3f d, float time)
    {
        ts.time = time;
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = o;
        rc.direction = d;
        return rc;
    }
    // Kinds 0 to 5 run plain, uv and interpolated, each two-sided form followed by its Ss form.
    // staticAt and the types table in the first test use the same numbering and must change with
    // it.
    sh_mbtriangle* make(int kind)
    {
        ShapePool& pool = group.shapePool();
        sh_mbtriangle* s = nullptr;
        switch (kind) {
        case 0: s = newMbTriangle(pool); break;
        case 1: s = newMbTriangleSs(pool); break;
        case 2: s = newUvMbTriangle(pool); break;
        case 3: s = newUvMbTriangleSs(pool); break;
        case 4: s = newIntMbTriangle(pool); break;
        default: s = newIntMbTriangleSs(pool); break;
        }
        EXPECT_NE(s, nullptr);
        s->map = &points;
        for (uint64_t k = 0; k < 3; ++k) s->index[k] = k;
        if (kind >= 2) static_cast<sh_uvmbtriangle*>(s)->shapeId = 77;
        // Normals live in a map of their own with a separate index triple, so they move
        // independently of the corners.
        if (kind >= 4) {
            auto* it = static_cast<sh_intmbtriangle*>(s);
            it->normalMap = &normals;
            for (uint64_t k = 0; k < 3; ++k) it->normalIndex[k] = k;
        }
        EXPECT_NE(group.addObject(s, nullptr, nullptr, 0), nullptr);
        return s;
    }
    // The static triangle of the same kind at the map's corners of time t.
    sh_triangle* staticAt(int kind, float t)
    {
        ShapePool& pool = group.shapePool();
        Vec3f c[3];
        for (uint64_t k = 0; k < 3; ++k) {
            float q[3];
            // Corners are read from the map at time t, not computed as p0 + t v, so rounding in
            // the lookup enters both triangles alike and distances can be compared exactly.
            points.getPoint(t, k, q);
            c[k] = Vec3f{q[0], q[1], q[2]};
        }
        sh_triangle* s;
        switch (kind) {
        case 0: s = newTriangle(false, pool); break;
        case 1: s = newTriangleSs(false, pool); break;
        case 2: s = newUvTriangle(false, pool); break;
        case 3: s = newUvTriangleSs(false, pool); break;
        case 4: s = newIntTriangle(false, pool); break;
        default: s = newIntTriangleSs(false, pool); break;
        }
        if (kind >= 2) static_cast<sh_uvtriangle*>(s)->setup(c[0], c[1], c[2], 77);
        else s->setPoints(c[0], c[1], c[2]);
        if (kind >= 4) {
            auto* it = static_cast<sh_inttriangle*>(s);
            Vec3f* vn[3] = {&it->vn0, &it->vn1, &it->vn2};
            for (uint64_t k = 0; k < 3; ++k) {
                float q[3];
                normals.getPoint(t, k, q);
                *vn[k] = Vec3f{q[0], q[1], q[2]};
            }
            // The tabled normals are not unit length, for example (0.3, 0, 1) has length about
            // 1.04, so they are normalised once all three are in place.
            it->normalizeNormals();
        }
        EXPECT_NE(group.addObject(s, nullptr, nullptr, 0), nullptr);
        return s;
    }
};

struct Answer {
    Shape* shape;
    float t, u, v;
    Vec3f gn, sn;
};

// Takes the context by value, so the intersection leaves the caller's copy untouched. A miss
// reports RAY_FAR and zeros, which makes two misses compare equal; finishHit runs after a hit
// only, before the coordinates and normals are read.
Answer trace(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    Answer a{rc.hitShape, rc.hitShape ? rc.t : RAY_FAR, 0, 0, {}, {}};
    if (rc.hitShape) {
        rc.finishHit();
        a.u = rc.u;
        a.v = rc.v;
        a.gn = rc.geometricNormal;
        a.sn = rc.shadingNormal;
    }
    return a;
}

TEST(MotionTriangles, AtEachTimeTheyAnswerAsTheStaticTriangle)
{
    Fixture f;
    // The corners at times 0 and 1 are the stored keys, exactly.
    Vec3f c[3];
    sh_mbtriangle* probe = f.make(0);
    probe->cornersAt(0.0f, c);
    EXPECT_EQ(c[1].z, 0.2f);
    probe->cornersAt(1.0f, c);
    EXPECT_EQ(c[2].z, 1.5f);
    EXPECT_TRUE(probe->isMoving());

    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1), s(-1, 1);
    const int types[] = {TYPE_MBTRIANGLE,   TYPE_MBTRIANGLE_SS,   TYPE_UVMBTRIANGLE,
                         TYPE_UVMBTRIANGLE_SS, TYPE_INTMBTRIANGLE, TYPE_INTMBTRIANGLE_SS};
    for (int kind = 0; kind < 6; ++kind) {
        sh_mbtriangle* m = f.make(kind);
        EXPECT_EQ(m->typeId(), types[kind]);
        EXPECT_FALSE(m->isStandalone());
        for (float t : {0.0f, 0.5f, 1.0f}) {
            sh_triangle* st = f.staticAt(kind, t);
            int hits = 0;
            for (int i = 0; i < 300; ++i) {
                // Scaling b by 1 - a keeps the three weights non-negative with sum 1: a = 0.6 and
                // a draw of 0.5 give b = 0.2 and leave 0.2 for the last corner.
                const float a = u(rng), b = u(rng) * (1 - a);
                Vec3f target = a * st->c0 + b * st->c1 + (1 - a - b) * st->c2;
                // The shift of up to 0.2 in x and y pushes some targets over the edges, so misses
                // are compared too.
                target = target + 0.2f * Vec3f{s(rng), s(rng), 0};
                // Starts alternate between the two sides in z, so the Ss kinds are tried from
                // front and back. The direction is not normalised, which puts a hit near distance
                // 1.
                const Vec3f o = target + Vec3f{s(rng), s(rng), (i % 2 ? 3.0f : -3.0f)};
                const Answer want = trace(st, f.ray(o, target - o, t));
                const Answer got = trace(m, f.ray(o, target - o, t));
                // Equality also settles whether there was a hit: if the static triangle was
                // missed, both distances have to be RAY_FAR, and the rest of the loop body can be
                // skipped.
                ASSERT_EQ(got.t, want.t) << "kind " << kind << " time " << t << " ray " << i;
                if (!want.shape) continue;
                ++hits;
                EXPECT_EQ(got.shape, m);
                EXPECT_NEAR(got.gn.x, want.gn.x, 1e-6f);
                EXPECT_NEAR(got.gn.z, want.gn.z, 1e-6f);
                EXPECT_NEAR(got.sn.x, want.sn.x, 1e-6f) << "kind " << kind;
                EXPECT_NEAR(got.sn.y, want.sn.y, 1e-6f) << "kind " << kind;
                if (kind >= 2) {
                    EXPECT_NEAR(got.u, want.u, 1e-6f);
                    EXPECT_NEAR(got.v, want.v, 1e-6f);
                }
            }
            EXPECT_GT(hits, 50);
        }
    }
}

TEST(MotionTriangles, SmoothKindsBlendTheNormalsOfTheRaysTime)
{
    Fixture f;
    sh_mbtriangle* m = f.make(4);
    const Vec3f o{0.2f, 0.2f, -5}, d{0, 0, 1};
    const Answer early = trace(m, f.ray(o, d, 0.0f));
    // The start moves by 0.5 in x to follow the triangle. The weights are 0.6, 0.2, 0.2 at time 0
    // and about 0.62, 0.23, 0.15 at time 1; the tabled normals then blend to an x of about 0.06
    // and 0.33, far more apart than the 0.05 asked for.
    const Answer late = trace(m, f.ray(o + Vec3f{0.5f, 0, 0}, d, 1.0f));
    ASSERT_TRUE(early.shape && late.shape);
    EXPECT_GT(std::fabs(early.sn.x - late.sn.x), 0.05f);
    // Not faceted: the shading normal differs from the face normal.
    EXPECT_GT(length(early.sn - early.gn), 0.05f);
}

TEST(MotionTriangles, BoundsAndBoxTestsHoldTheSweep)
{
    Fixture f;
    sh_mbtriangle* m = f.make(0);
    Box3f b;
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0.0f, 1.0f};
    ASSERT_EQ(m->addBoundPoints(req), 1);
    for (float t : {0.0f, 0.5f, 1.0f})
        for (int k = 0; k < 3; ++k) {
            // The expected corner comes straight from the tables and is compared without slack, so
            // the bounds may not be even slightly too tight.
            const Vec3f p = f.p0[size_t(k)] + t * f.v[size_t(k)];
            EXPECT_TRUE(p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z &&
                        p.z <= b.hi.z);
        }
    // Boxes around points of the moving triangle, with time intervals that
    // hold the point's time, all overlap.
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 2000; ++i) {
        float t0 = u(rng), t1 = u(rng);
        if (t0 > t1) std::swap(t0, t1);
        if (i % 4 == 0) t0 = 0, t1 = 1;
        // t lies between t0 and t1, so the triangle passes through p within the box's own time
        // interval.
        const float t = t0 + (t1 - t0) * u(rng);
        Vec3f c[3];
        m->cornersAt(t, c);
        const float a = u(rng), bb = u(rng) * (1 - a);
        const Vec3f p = a * c[0] + bb * c[1] + (1 - a - bb) * c[2];
        const float e = 0.05f * u(rng);
        const Vec3f off{e * u(rng), e * u(rng), e * u(rng)};
        // In each axis p lies off from the low side of a box of width e, with off no larger than
        // e. For e = 0.04 and off.x = 0.01 the box runs from p.x - 0.01 to p.x + 0.03.
        Box4f box{{p.x - off.x, p.y - off.y, p.z - off.z, t0}, {p.x - off.x + e, p.y - off.y + e, p.z - off.z + e, t1}};
        ASSERT_TRUE(m->overlapsBox(&depth, box)) << i;
    }
    // A box where the triangle is only late is not met early.
    Box4f lateOnly{{0.7f, 0.35f, 1.2f, 0.0f}, {0.8f, 0.45f, 1.27f, 0.25f}};
    EXPECT_FALSE(m->overlapsBox(&depth, lateOnly));
    lateOnly.lo[3] = 0.75f;
    lateOnly.hi[3] = 1.0f;
    EXPECT_TRUE(m->overlapsBox(&depth, lateOnly));
}

TEST(MotionTriangles, StillCornersAreNotMoving)
{
    Fixture f;
    VmapMbNDim still{1};
    still.resize(3, 3);
    // With one sample per row setMoving stores p0 - v, so the corners of time 1 are passed as p0
    // with zero velocity.
    for (uint64_t i = 0; i < 3; ++i) setMoving(still, i, f.p0[i] + f.v[i], Vec3f{0, 0, 0});
    sh_mbtriangle* m = f.make(1);
    // Swapping the map after make works because the indices 0 to 2 are rows of this map as well.
    m->map = &still;
    EXPECT_FALSE(m->isMoving());
    sh_triangle* st = f.staticAt(1, 1.0f);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        const Answer a = trace(m, f.ray({0.3f, 0.3f, 2}, {0, 0, -1}, t));
        const Answer b = trace(st, f.ray({0.3f, 0.3f, 2}, {0, 0, -1}, t));
        EXPECT_EQ(a.t, b.t);
    }
}

}  // namespace
