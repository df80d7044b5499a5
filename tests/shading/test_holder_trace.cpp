// A traced scene through the holders: a triangulated sphere in group "s" of
// a scene holder, its octrees collected (eager and lazy), a pinhole grid
// traced on one and two threads and checked against the analytic sphere and
// a brute-force loop over every object.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/fakeholderscene.h"

namespace {

using testutil::FakeHolderScene;

constexpr int kGrid = 64;
const Vec3f kEye{0.0f, 0.0f, 4.0f};

Vec3f rayDirection(int x, int y)
{
    // A pinhole looking down -z; the unit sphere fills about two thirds of the view.
    float sx = (float(x) + 0.5f) / kGrid * 2.0f - 1.0f, sy = (float(y) + 0.5f) / kGrid * 2.0f - 1.0f;
    return normalize(Vec3f{sx * 0.4f, sy * 0.4f, -1.0f});
}

Vec3f spherePoint(int i, int j, int nu, int nv)
{
    float phi = 6.2831853f * float(i % nu) / float(nu), theta = 3.14159265f * float(j) / float(nv);
    return Vec3f{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

struct Pixel {
    Shape* shape;
    float t;
    Vec3f colour;
};

struct SphereScene {
    FakeHolderScene fake;
    std::unique_ptr<SceneHolder> holder;
    SurfaceNormalColored normals;
    t_color backgroundColour{Rgba{0.1f, 0.2f, 0.3f, 1.0f}};
    SurfaceColored background{&backgroundColour};
    ObjectHolder* group = nullptr;
    std::vector<ShapeObject*> objects;

    explicit SphereScene(int octreeFlags)
    {
        fake.settings.flags = octreeFlags;
        fake.threads = 2;
        holder.reset(new SceneHolder(&fake));
        group = holder->createGroup("s", nullptr, false);
        const int nu = 64, nv = 32;
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                Vec3f a = spherePoint(i, j, nu, nv), b = spherePoint(i + 1, j, nu, nv);
                Vec3f c = spherePoint(i, j + 1, nu, nv), d = spherePoint(i + 1, j + 1, nu, nv);
                // Outward faces: corners counter-clockwise seen from outside.
                if (j > 0) add(a, c, b);
                if (j < nv - 1) add(b, c, d);
            }
    }
    void add(const Vec3f& a, const Vec3f& b, const Vec3f& c)
    {
        sh_triangle* t = newTriangle(false, group->shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints(a, b, c);
        ShapeObject* o = group->addObject(t, &normals, nullptr);
        ASSERT_NE(o, nullptr);
        objects.push_back(o);
    }
    void bind(TraceState& ts, int thread)
    {
        ts.init(thread, 0);
        ts.time = 0.5f;
        ts.octree = holder->groupOctree;
        ts.backgroundObject.surface = &background;
    }
    void traceRows(int thread, int y0, int y1, std::vector<Pixel>& out)
    {
        TraceState ts;
        bind(ts, thread);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kGrid; ++x) {
                RayContextD r;
                r.rc.initBare(&ts);
                r.rc.origin = kEye;
                r.rc.direction = rayDirection(x, y);
                Vec3f c{0, 0, 0};
                r.rc.traceColor(c);
                out[size_t(y * kGrid + x)] = Pixel{r.rc.hitShape, r.rc.t, c};
            }
    }
    std::vector<Pixel> trace(int threads)
    {
        std::vector<Pixel> img(kGrid * kGrid);
        if (threads == 1) {
            traceRows(0, 0, kGrid, img);
        } else {
            std::thread other([&] { traceRows(1, kGrid / 2, kGrid, img); });
            traceRows(0, 0, kGrid / 2, img);
            other.join();
        }
        return img;
    }
    // The distance at which one shape alone is hit.
    float distanceTo(Shape* shape, int x, int y)
    {
        TraceState ts;
        bind(ts, 0);
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = kEye;
        rc.direction = rayDirection(x, y);
        rc.t = RAY_FAR;
        rc.hitShape = nullptr;
        shape->intersect(rc);
        return rc.t;
    }
    // The nearest hit over every object, in object order.
    Pixel bruteForce(int x, int y)
    {
        TraceState ts;
        bind(ts, 0);
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = kEye;
        rc.direction = rayDirection(x, y);
        rc.t = RAY_FAR;
        rc.hitShape = nullptr;
        for (ShapeObject* o : objects) o->shape->intersect(rc);
        return Pixel{rc.hitShape, rc.t, Vec3f{0, 0, 0}};
    }
};

class HolderTrace : public testing::TestWithParam<int> {};

TEST_P(HolderTrace, MatchesTheSphereAndABruteForceLoop)
{
    SphereScene s(GetParam());
    ASSERT_EQ(s.objects.size(), size_t(64 * 32 * 2 - 2 * 64));
    ASSERT_EQ(s.holder->collectOctrees(nullptr), 1u);
    Octree* trees[1] = {nullptr};
    ASSERT_EQ(s.holder->collectOctrees(trees), 1u);
    EXPECT_EQ(trees[0], s.holder->groupOctree);

    std::vector<Pixel> one = s.trace(1);
    std::vector<Pixel> two = s.trace(2);
    int hits = 0;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Pixel& p = one[size_t(y * kGrid + x)];
            const Pixel& q = two[size_t(y * kGrid + x)];
            EXPECT_EQ(p.shape, q.shape);
            EXPECT_EQ(p.t, q.t);
            EXPECT_EQ(p.colour, q.colour);

            Pixel b = s.bruteForce(x, y);
            EXPECT_EQ(p.t, b.t);
            if (p.shape != b.shape) {
                // Two faces meeting at the hit: the walk may take the other one, at the same distance.
                ASSERT_NE(p.shape, nullptr);
                ASSERT_NE(b.shape, nullptr);
                EXPECT_EQ(s.distanceTo(p.shape, x, y), b.t);
            }

            // Against the analytic sphere: distance of the ray from its centre.
            Vec3f d = rayDirection(x, y);
            Vec3f toCentre = Vec3f{0, 0, 0} - kEye;
            float along = dot(toCentre, d);
            float miss = length(toCentre - d * along);
            if (miss > 1.0001f) {
                EXPECT_EQ(p.shape, nullptr);
                EXPECT_EQ(p.colour, (Vec3f{0.1f, 0.2f, 0.3f}));
            } else if (miss < 0.98f) {
                ASSERT_NE(p.shape, nullptr);
                ++hits;
                auto* t = static_cast<sh_triangle*>(p.shape);
                Vec3f expect = t->N * 0.5f + Vec3f{0.5f, 0.5f, 0.5f};
                EXPECT_NEAR(p.colour.x, expect.x, 1e-6f);
                EXPECT_NEAR(p.colour.y, expect.y, 1e-6f);
                EXPECT_NEAR(p.colour.z, expect.z, 1e-6f);
                // The facet faces the viewer and lies within a facet's angle of radial.
                Vec3f hit = kEye + d * p.t;
                EXPECT_GT(dot(t->N, normalize(hit)), std::cos(6.0f * 3.14159265f / 180.0f));
                EXPECT_LT(dot(t->N, d), 0.0f);
            }
        }
    EXPECT_GT(hits, kGrid * kGrid / 4);
}

INSTANTIATE_TEST_SUITE_P(OctreeFlags, HolderTrace, testing::Values(0, 7));

}  // namespace
