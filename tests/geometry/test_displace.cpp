// Displacement: the map's pyramid, and displaced quads and triangles whose
// walk over the pyramid finds exactly what a loop over every micro-triangle
// finds (distance, micro-quad, normal), on maps of 2 x 2, 2^k, 2^k + 1 and
// non-square sizes; refusals, caps, sides and smooth normals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "geometry/shapes/displace.h"
#include "raytrace/scene/objectholder.h"

namespace {

std::unique_ptr<DisplaceMap> makeMap(int w, int h, unsigned seed, float constant = -1.0f)
{
    std::unique_ptr<DisplaceMap> m(new DisplaceMap);
    m->setSize(w, h);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m->setPixelGray(x, y, constant >= 0 ? constant : u(rng));
    return m;
}

struct Fixture {
    ObjectHolder group;
    TraceState ts;
    Fixture() { ts.init(0, 0); }
    RayContext ray(Vec3f o, Vec3f d)
    {
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = o;
        rc.direction = d;
        return rc;
    }
    template <class T>
    T* keep(T* s)
    {
        EXPECT_NE(s, nullptr);
        EXPECT_NE(group.addObject(s, nullptr, nullptr, 0), nullptr);
        return s;
    }
};

struct Micro {
    float t = RAY_FAR;
    int32_t col = 0, row = 0;
    Vec3f n{0, 0, 0};
};

// One micro-triangle, written out from its rules: plane of (a - c) x (b - c),
// side, range, near rule, strict inside test.
bool microHit(const RayContext& rc, bool twoSided, const Vec3f& a, const Vec3f& b, const Vec3f& c, float best,
              float& t, Vec3f& n)
{
    const Vec3f cr = cross(a - c, b - c);
    if (!(lengthSquared(cr) > 0)) return false;
    n = normalize(cr);
    const float s = dot(n, rc.direction);
    if (twoSided ? s == 0 : !(s < 0)) return false;
    t = -(dot(n, rc.origin) - dot(n, b)) / s;
    if (!(t > rc.tMin && t < best)) return false;
    const Vec3f q[3] = {a, b, c};
    float ss = s;
    return triangleContainsCrossingTwoSided(q, ss, Ray3{rc.origin, rc.direction});
}

// Every micro-triangle of the micro-quads [c0, c1) x [r0, r1), nearest first.
// The root spans samples 0 .. lastU by 0 .. lastV (0: 2^L, a triangle's
// stretched patch).
Micro bruteForce(const RayContext& rc, const DisplacePatch& root, const DisplaceMap& map, bool twoSided, int c0,
                 int c1, int r0, int r1, float lo = -RAY_FAR, float hi = RAY_FAR, int lastU = 0, int lastV = 0)
{
    const int size = 1 << map.levels;
    const float invU = 1.0f / float(lastU > 0 ? lastU : size), invV = 1.0f / float(lastV > 0 ? lastV : size);
    auto P = [&](int i, int j) { return root.pointAt(float(i) * invU, float(j) * invV, map.sample(i, j)); };
    Micro m;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            float t;
            Vec3f n;
            if (microHit(rc, twoSided, P(c, r), P(c + 1, r + 1), P(c + 1, r), m.t, t, n) && t >= lo && t <= hi)
                m = Micro{t, c, r, n};
            if (microHit(rc, twoSided, P(c, r), P(c, r + 1), P(c + 1, r + 1), m.t, t, n) && t >= lo && t <= hi)
                m = Micro{t, ~c, r, n};
        }
    return m;
}

Micro traced(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    Micro m;
    if (rc.hitShape != s) return m;
    m.t = rc.t;
    displaceHitCell(rc, m.col, m.row);
    m.n = rc.auxVector;
    return m;
}

void expectSame(const Micro& got, const Micro& want, const char* what, int i)
{
    ASSERT_EQ(got.t, want.t) << what << " ray " << i;
    if (want.t == RAY_FAR) return;
    EXPECT_EQ(got.col, want.col) << what << " ray " << i;
    EXPECT_EQ(got.row, want.row) << what << " ray " << i;
    EXPECT_EQ(got.n.x, want.n.x);
    EXPECT_EQ(got.n.z, want.n.z);
}

struct MapSize {
    int w, h;
};
const MapSize kSizes[] = {{2, 2}, {4, 4}, {8, 8}, {5, 5}, {9, 9}, {6, 3}, {3, 7}};

TEST(DisplaceMap, PyramidLevelsAndCells)
{
    auto m = makeMap(5, 3, 1);
    ASSERT_TRUE(m->buildPyramid());
    EXPECT_EQ(m->levels, 3);
    // Every cell holds the range of the samples it covers, at every level.
    for (int l = 0; l < m->levels; ++l) {
        const int span = 2 << l;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                float mn, mx;
                m->cell(l, x, y, mn, mx);
                for (int j = y * span; j <= (y + 1) * span; ++j)
                    for (int i = x * span; i <= (x + 1) * span; ++i) {
                        EXPECT_LE(mn, m->sample(i, j)) << l;
                        EXPECT_GE(mx, m->sample(i, j)) << l;
                    }
            }
    }
    // Init with the pyramid bit builds it; invalidate drops it.
    m->invalidate();
    EXPECT_FALSE(m->hasPyramid());
    EXPECT_EQ(m->raytraceInit(DISPLACE_INIT_PYRAMID), 1);
    EXPECT_TRUE(m->hasPyramid());
    float s[2];
    m->patchScale(s);
    EXPECT_FLOAT_EQ(s[0], 2.0f);
    EXPECT_FLOAT_EQ(s[1], 4.0f);
    // A single sample has no level.
    auto one = makeMap(1, 1, 2);
    EXPECT_EQ(one->raytraceInit(DISPLACE_INIT_PYRAMID), 0);
    EXPECT_EQ(one->asDisplaceMap(), one.get());
}

void quadPoints(Vec3f p[8], const Vec3f& offset)
{
    const Vec3f lower[4] = {{0, 0, 0}, {1, 0, 0.1f}, {1.2f, 1, 0.3f}, {0, 1.1f, 0.2f}};
    for (int k = 0; k < 4; ++k) {
        p[k] = lower[k];
        p[4 + k] = lower[k] + offset;
    }
}

std::vector<std::pair<Vec3f, Vec3f>> rays(int n, unsigned seed, float spread)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-0.2f, 1.2f), s(-1, 1);
    std::vector<std::pair<Vec3f, Vec3f>> out;
    for (int i = 0; i < n; ++i) {
        const Vec3f target{u(rng), u(rng), 0.3f * u(rng)};
        Vec3f o = target + Vec3f{spread * s(rng), spread * s(rng), i % 3 == 0 ? -2.0f : 2.0f};
        if (i % 5 == 0) o = target + 2.0f * Vec3f{s(rng), s(rng), s(rng)};
        out.push_back({o, target - o});
    }
    return out;
}

TEST(DisplaceQuad, WalkEqualsEveryMicroTriangle)
{
    Fixture f;
    int hits = 0;
    for (const MapSize& ms : kSizes) {
        auto map = makeMap(ms.w, ms.h, unsigned(ms.w * 31 + ms.h));
        for (int sided = 0; sided < 2; ++sided) {
            Vec3f p[8];
            quadPoints(p, Vec3f{0.05f, -0.02f, 0.4f});
            ShpDisplaceQuad* q = f.keep(newDisplaceQuad(f.group.shapePool()));
            ASSERT_TRUE(q->setup(map.get(), p, false, sided == 1));
            // The quad spans the map's samples 0 .. w - 1 by 0 .. h - 1.
            int i = 0;
            for (const auto& r : rays(300, 7, 0.5f)) {
                RayContext rc = f.ray(r.first, r.second);
                const Micro want = bruteForce(rc, q->root, *map, sided == 1, 0, ms.w - 1, 0, ms.h - 1, -RAY_FAR,
                                              RAY_FAR, ms.w - 1, ms.h - 1);
                expectSame(traced(q, rc), want, "quad", i++);
                hits += want.t != RAY_FAR;
            }
        }
    }
    EXPECT_GT(hits, 1000);
}

TEST(DisplaceTriangle, WalkEqualsEveryMicroTriangleInThePrism)
{
    Fixture f;
    int hits = 0;
    const float uvSets[][3][2] = {
        {{0, 0}, {1, 0}, {0, 1}},
        {{0.1f, 0.2f}, {0.9f, 0.1f}, {0.5f, 0.95f}},
        {{0.6f, 0.6f}, {0.95f, 0.6f}, {0.6f, 0.9f}},  // one corner of the square
        {{0.1f, 0.1f}, {0.3f, 0.1f}, {0.1f, 0.4f}},
    };
    const Vec3f lower[3] = {{0, 0, 0}, {1, 0, 0.1f}, {0.2f, 1, 0.2f}};
    const Vec3f offset{0.02f, 0.05f, 0.3f};
    for (const MapSize& ms : kSizes) {
        auto map = makeMap(ms.w, ms.h, unsigned(ms.w * 7 + ms.h));
        for (const auto& uv : uvSets)
            for (int sided = 0; sided < 2; ++sided) {
                Vec3f p[6];
                for (int k = 0; k < 3; ++k) {
                    p[k] = lower[k];
                    p[3 + k] = lower[k] + offset;
                }
                ShpDisplaceTriangle* t = f.keep(newDisplaceTriangle(f.group.shapePool()));
                ASSERT_TRUE(t->setup(map.get(), p, uv, false, sided == 1));
                // Over the whole grid: the start cell must hold every
                // micro-quad that reaches into the prism.
                const int size = 1 << map->levels;
                int i = 0;
                for (const auto& r : rays(200, 9, 0.5f)) {
                    RayContext rc = f.ray(r.first, r.second);
                    // The shape's gate: the ray crosses a cap, and hits lie in the prism.
                    float caps[2] = {RAY_FAR, -RAY_FAR};
                    const Ray3 ray{rc.origin, rc.direction};
                    capCrossingRange(t->faces, rc.tMin, ray, caps);
                    Micro want;
                    if (caps[0] != RAY_FAR) {
                        float lo = RAY_FAR, hi = -RAY_FAR;
                        for (const PrismFace& fc : t->faces) {
                            if (fc.offset == RAY_FAR || dot(fc.n, ray.d) == 0) continue;
                            const float x = prismFaceCrossing(fc, ray, -RAY_FAR);
                            if (x == RAY_FAR) continue;
                            lo = std::fmin(lo, x);
                            hi = std::fmax(hi, x);
                        }
                        want = bruteForce(rc, t->root, *map, sided == 1, 0, size, 0, size, lo, hi);
                    }
                    expectSame(traced(t, rc), want, "triangle", i++);
                    hits += want.t != RAY_FAR;
                }
            }
    }
    EXPECT_GT(hits, 1000);
}

TEST(DisplaceTriangle, ConstantMapsLieOnTheShells)
{
    Fixture f;
    const Vec3f p[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    const float uv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    auto ones = makeMap(2, 2, 0, 1.0f);
    auto zeros = makeMap(4, 4, 0, 0.0f);
    ShpDisplaceTriangle* top = f.keep(newDisplaceTriangle(f.group.shapePool()));
    ASSERT_TRUE(top->setup(ones.get(), p, uv, false, true));
    ShpDisplaceTriangle* bottom = f.keep(newDisplaceTriangle(f.group.shapePool()));
    ASSERT_TRUE(bottom->setup(zeros.get(), p, uv, false, true));
    EXPECT_FLOAT_EQ(traced(top, f.ray({0.2f, 0.3f, 3}, {0, 0, -1})).t, 2.0f);
    EXPECT_FLOAT_EQ(traced(bottom, f.ray({0.2f, 0.3f, 3}, {0, 0, -1})).t, 3.0f);
    // Beyond the triangle, where the patch goes on over the uv square: no hit.
    EXPECT_EQ(traced(top, f.ray({0.7f, 0.7f, 3}, {0, 0, -1})).t, RAY_FAR);
    // Through the sides only, crossing neither cap, even through the surface.
    auto half = makeMap(3, 3, 0, 0.5f);
    ShpDisplaceTriangle* mid = f.keep(newDisplaceTriangle(f.group.shapePool()));
    ASSERT_TRUE(mid->setup(half.get(), p, uv, false, true));
    EXPECT_EQ(traced(mid, f.ray({-1, 0.2f, 0.3f}, {3, 0, 0.4f})).t, RAY_FAR);
    EXPECT_FLOAT_EQ(traced(mid, f.ray({0.2f, 0.3f, 2}, {0, 0, -1})).t, 1.5f);
    // Front only: the front is (derivative along v) x (derivative along u),
    // here -z; never hit from behind.
    ShpDisplaceTriangle* front = f.keep(newDisplaceTriangle(f.group.shapePool()));
    ASSERT_TRUE(front->setup(half.get(), p, uv, false, false));
    EXPECT_FLOAT_EQ(traced(front, f.ray({0.2f, 0.3f, -2}, {0, 0, 1})).t, 2.5f);
    EXPECT_EQ(traced(front, f.ray({0.2f, 0.3f, 2}, {0, 0, -1})).t, RAY_FAR);
}

TEST(Displace, RefusedMapsAndUvsAreNeverHit)
{
    Fixture f;
    const Vec3f p6[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    const float uv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    Vec3f p8[8];
    quadPoints(p8, {0, 0, 1});
    for (MapSize ms : {MapSize{1, 1}, MapSize{1, 4}, MapSize{4, 1}}) {
        auto m = makeMap(ms.w, ms.h, 3, 1.0f);
        ShpDisplaceQuad* q = f.keep(newDisplaceQuad(f.group.shapePool()));
        EXPECT_FALSE(q->setup(m.get(), p8, false, true));
        ShpDisplaceTriangle* t = f.keep(newDisplaceTriangle(f.group.shapePool()));
        EXPECT_FALSE(t->setup(m.get(), p6, uv, false, true));
        EXPECT_EQ(traced(q, f.ray({0.2f, 0.2f, 3}, {0, 0, -1})).t, RAY_FAR);
        EXPECT_EQ(traced(t, f.ray({0.2f, 0.2f, 3}, {0, 0, -1})).t, RAY_FAR);
        Box3f b;
        int32_t depth = 0;
        BoundRequest req{&b, &depth, 0, 1};
        EXPECT_EQ(q->addBoundPoints(req), BOUNDS_EMPTY);
        EXPECT_EQ(t->addBoundPoints(req), BOUNDS_EMPTY);
    }
    auto m = makeMap(4, 4, 3, 1.0f);
    const float outside[3][2] = {{1.5f, 1.5f}, {2.5f, 1.5f}, {1.5f, 2.5f}};
    ShpDisplaceTriangle* t = f.keep(newDisplaceTriangle(f.group.shapePool()));
    EXPECT_FALSE(t->setup(m.get(), p6, outside, false, true));
    EXPECT_EQ(traced(t, f.ray({0.2f, 0.2f, 3}, {0, 0, -1})).t, RAY_FAR);
    // A map whose pyramid was dropped is not walked until it is rebuilt.
    ShpDisplaceQuad* q = f.keep(newDisplaceQuad(f.group.shapePool()));
    ASSERT_TRUE(q->setup(m.get(), p8, false, true));
    m->invalidate();
    EXPECT_EQ(traced(q, f.ray({0.2f, 0.2f, 3}, {0, 0, -1})).t, RAY_FAR);
    ASSERT_EQ(m->raytraceInit(DISPLACE_INIT_PYRAMID), 1);
    EXPECT_NE(traced(q, f.ray({0.2f, 0.2f, 3}, {0, 0, -1})).t, RAY_FAR);
}

TEST(Displace, SmoothNormals)
{
    Fixture f;
    const Vec3f flat[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // A ramp of samples over a square is a plane: the smooth normal is the
    // face normal.
    auto ramp = makeMap(9, 9, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) ramp->setPixelGray(x, y, 0.05f * float(x));
    ShpDisplaceQuad* q = f.keep(newDisplaceQuad(f.group.shapePool()));
    ASSERT_TRUE(q->setup(ramp.get(), flat, true, true));
    RayContext rc = f.ray({0.3f, 0.2f, 3}, {0, 0, -1});
    q->intersectFn(q, rc);
    ASSERT_EQ(rc.hitShape, q);
    rc.finishHit();
    EXPECT_NEAR(dot(rc.shadingNormal, rc.geometricNormal), 1.0f, 1e-5f);
    // A bump: neighbouring micro-triangles meet with one normal at their
    // shared vertex, while their face normals differ.
    auto bump = makeMap(9, 9, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) bump->setPixelGray(x, y, 0.02f * float((x - 4) * (x - 4) + (y - 4) * (y - 4)));
    ShpDisplaceQuad* b = f.keep(newDisplaceQuad(f.group.shapePool()));
    ASSERT_TRUE(b->setup(bump.get(), flat, true, true));
    // Sample (2, 2) of 0 .. 8 sits at (0.25, 0.25); hit just either side of it.
    Vec3f sn[2], gn[2];
    const float e = 1e-4f;
    const Vec3f at[2] = {{0.25f + e, 0.25f + 0.5f * e, 5}, {0.25f - e, 0.25f - 0.5f * e, 5}};
    for (int k = 0; k < 2; ++k) {
        RayContext r = f.ray(at[k], {0, 0, -1});
        b->intersectFn(b, r);
        ASSERT_EQ(r.hitShape, b);
        r.finishHit();
        sn[k] = r.shadingNormal;
        gn[k] = r.geometricNormal;
    }
    EXPECT_LT(dot(gn[0], gn[1]), 0.999f) << dot(gn[0], gn[1]);
    EXPECT_GT(dot(sn[0], sn[1]), 0.99999f) << dot(sn[0], sn[1]);
}

}  // namespace

namespace {

// A box inside the shell touching no face overlaps the shape; one outside
// does not. The shell here is axis-aligned, so most of its faces lie
// parallel to the probe ray from the box centre.
TEST(DisplaceQuad, BoxesInsideAndOutsideTheShell)
{
    Fixture f;
    auto map = makeMap(4, 4, 5);
    const Vec3f p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    ShpDisplaceQuad* q = f.keep(newDisplaceQuad(f.group.shapePool()));
    ASSERT_TRUE(q->setup(map.get(), p, false, true));
    int32_t depth = 0;
    EXPECT_TRUE(q->overlapsBox(&depth, Box4f{{0.4f, 0.4f, 0.4f, 0}, {0.6f, 0.6f, 0.6f, 1}}));
    EXPECT_TRUE(q->overlapsBox(&depth, Box4f{{0.9f, 0.9f, 0.9f, 0}, {1.5f, 1.5f, 1.5f, 1}}));
    EXPECT_FALSE(q->overlapsBox(&depth, Box4f{{1.1f, 0.4f, 0.4f, 0}, {1.3f, 0.6f, 0.6f, 1}}));
    // A constant-0 map is the lower shell.
    auto zeros = makeMap(5, 3, 0, 0.0f);
    ShpDisplaceQuad* low = f.keep(newDisplaceQuad(f.group.shapePool()));
    ASSERT_TRUE(low->setup(zeros.get(), p, false, true));
    EXPECT_FLOAT_EQ(traced(low, f.ray({0.3f, 0.7f, 2}, {0, 0, -1})).t, 2.0f);
}

}  // namespace

namespace {

TEST(UvBarycentric, KindsAndWeights)
{
    const float regular[3][2] = {{0.1f, 0.2f}, {0.9f, 0.1f}, {0.4f, 0.8f}};
    UvBarycentric r;
    uvBarycentricSetup(regular, r);
    EXPECT_EQ(r.kind, 2);
    for (int k = 0; k < 3; ++k) {
        float s[2];
        uvBarycentricCoordinates(r, regular[k], s);
        EXPECT_NEAR(s[0], k == 0 ? 1.0f : 0.0f, 1e-5f);
        EXPECT_NEAR(s[1], k == 1 ? 1.0f : 0.0f, 1e-5f);
    }
    const float collinear[3][2] = {{0, 0}, {0.2f, 0.2f}, {1, 1}};
    uvBarycentricSetup(collinear, r);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.edge, 2);  // uv0 - uv2 is the longest
    const float same[3][2] = {{0.3f, 0.3f}, {0.3f, 0.3f}, {0.3f, 0.3f}};
    uvBarycentricSetup(same, r);
    EXPECT_EQ(r.kind, 0);

    // Displaced triangles over such uvs are set up and traced without harm.
    Fixture f;
    auto map = makeMap(4, 4, 2);
    const Vec3f p[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    for (const auto* uv : {collinear, same}) {
        ShpDisplaceTriangle* t = f.keep(newDisplaceTriangle(f.group.shapePool()));
        if (!t->setup(map.get(), p, uv, true, true)) continue;
        RayContext rc = f.ray({0.2f, 0.3f, 3}, {0, 0, -1});
        t->intersectFn(t, rc);
        if (rc.hitShape == t) {
            rc.finishHit();
            EXPECT_TRUE(std::isfinite(rc.shadingNormal.x));
        }
    }
}

}  // namespace
