// Implicit shapes over fields written in C++ (the expression contexts the
// script makes are tested with the commands): distances against the
// analytic sphere, inside starts, fractal bounds and fields.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>

#include "geometry/shapes/implicit.h"
#include "geometry/shapes/shapepool.h"
#include "tests/geometry/shapefixture.h"

namespace {

using testutil::ShapeFixture;
using Field = std::function<double(double, double, double, double)>;

// A factory of contexts over a C++ field, counting its evaluations.
class FieldFactory final : public ExpressionFactory {
public:
    explicit FieldFactory(Field f) : field(std::move(f)) {}
    class Context final : public ExpressionContext {
    public:
        explicit Context(const FieldFactory& f) : owner(f) {}
        bool evaluate(double, double, double&) override { return false; }
        bool evaluate(double x, double y, double z, double t, double& out) override
        {
            ++owner.calls;
            out = owner.field(x, y, z, t);
            return std::isfinite(out);
        }
        const FieldFactory& owner;
    };
    ExpressionContext* newContext() const override { return new Context(*this); }
    Field field;
    mutable std::atomic<long> calls{0};
};

double unitSphere(double x, double y, double z, double) { return x * x + y * y + z * z - 1.0; }
double unitDistance(double x, double y, double z, double) { return std::sqrt(x * x + y * y + z * z) - 1.0; }

struct Hit {
    float t;
    Vec3f normal;
};

Hit trace(Shape* s, RayContext rc)
{
    s->intersectFn(s, rc);
    if (rc.hitShape != s) return Hit{RAY_FAR, {0, 0, 0}};
    rc.finishHit();
    return Hit{rc.t, rc.geometricNormal};
}

TEST(ExpressionShapes, UnitSphereFromOutsideAndInside)
{
    ShapeFixture f;
    FieldFactory iso(unitSphere), dist(unitDistance);
    Shape* shapes[2] = {f.keep(newIsoSurface(f.group.shapePool(), &iso)),
                        f.keep(newDistanceField(f.group.shapePool(), &dist))};
    const struct {
        Vec3f o, d;
    } rays[] = {{{0, 0, -6}, {0, 0, 1}}, {{3, 4, 0}, {-0.6f, -0.8f, 0}}, {{0.3f, -0.2f, -4}, {0, 0, 1}}};
    for (Shape* s : shapes)
        for (const auto& r : rays) {
            const Hit h = trace(s, f.ray(r.o, r.d));
            // The analytic entry and its outward normal.
            const float b = dot(r.o, r.d), c = dot(r.o, r.o) - 1.0f;
            const float want = -b - std::sqrt(b * b - c);
            EXPECT_NEAR(h.t, want, 0.001f) << s->typeId();
            const Vec3f p = r.o + r.d * want;
            EXPECT_GT(dot(h.normal, p), 0.999f) << s->typeId();
        }
    // The iso-surface from inside finds the exit, its normal still outward.
    const Hit exit = trace(shapes[0], f.ray({0.2f, 0, 0}, {1, 0, 0}));
    EXPECT_NEAR(exit.t, 0.8f, 1e-4f);
    EXPECT_GT(exit.normal.x, 0.999f);
    // Misses.
    EXPECT_EQ(trace(shapes[0], f.ray({0, 2, -6}, {0, 0, 1})).t, RAY_FAR);
    EXPECT_EQ(trace(shapes[1], f.ray({0, 2, -6}, {0, 0, 1})).t, RAY_FAR);
    // A ray that ends before the surface.
    RayContext shortRay = f.ray({0, 0, -6}, {0, 0, 1});
    shortRay.t = 4.0f;
    EXPECT_EQ(trace(shapes[0], shortRay).t, RAY_FAR);
    EXPECT_EQ(trace(shapes[1], shortRay).t, RAY_FAR);
}

TEST(ExpressionShapes, FailingExpressionNeverHits)
{
    ShapeFixture f;
    FieldFactory broken([](double, double, double, double) { return NAN; });
    EXPECT_EQ(trace(f.keep(newIsoSurface(f.group.shapePool(), &broken)), f.ray({0, 0, -6}, {0, 0, 1})).t, RAY_FAR);
    EXPECT_EQ(trace(f.keep(newDistanceField(f.group.shapePool(), &broken)), f.ray({0, 0, -6}, {0, 0, 1})).t, RAY_FAR);
}

// The expression sees the time of the ray's thread.
TEST(ExpressionShapes, FieldReadsTheThreadTime)
{
    ShapeFixture f;
    FieldFactory moving([](double x, double y, double z, double t) { return std::sqrt((x - t) * (x - t) + y * y + z * z) - 1.0; });
    Shape* s = f.keep(newDistanceField(f.group.shapePool(), &moving));
    f.ts.time = 2.0f;
    EXPECT_NEAR(trace(s, f.ray({-3, 0, 0}, {1, 0, 0})).t, 4.0f, 0.001f);
}

// Julia: a counting field proves the sphere test comes first.
class CountingJulia : public sh_qjulia {
public:
    float fieldValue(const Vec3f& p, float t) override
    {
        ++calls;
        return sh_qjulia::fieldValue(p, t);
    }
    int calls = 0;
};

TEST(Fractals, JuliaBoundsAndMisses)
{
    ShapeFixture f;
    CountingJulia* j = f.keep(newShapeInPool<CountingJulia>(f.group.shapePool()));
    const float c[4] = {-1.0f, 0.2f, 0.0f, 0.0f};
    Mat3f identity{};
    for (int i = 0; i < 3; ++i) identity.m[i][i] = 1.0f;
    j->setup(Vec3f{5, 0, 0}, identity, Vec3f{0, 0, 0}, 32, 100.0f, c);
    EXPECT_EQ(j->typeId(), 25);
    EXPECT_EQ(trace(j, f.ray({5, 3, -10}, {0, 0, 1})).t, RAY_FAR);
    EXPECT_EQ(j->calls, 0);
    const Hit h = trace(j, f.ray({5, 0, -10}, {0, 0, 1}));
    EXPECT_GT(j->calls, 0);
    ASSERT_LT(h.t, RAY_FAR);
    EXPECT_GE(h.t, 8.0f);  // inside the bounding sphere of radius 2
    // The hit lies on the set's boundary: the field there is within the
    // march tolerance, and the normal faces the ray.
    EXPECT_LT(std::fabs(j->sh_qjulia::fieldValue(Vec3f{0, 0, -10 + h.t}, 0.5f)), 0.01f);
    EXPECT_LT(h.normal.z, 0.0f);
    Box3f box{};
    BoundRequest req{};
    req.box = &box;
    ASSERT_EQ(j->addBoundPoints(req), 1);
    EXPECT_EQ(box.lo, (Vec3f{3, -2, -2}));
    EXPECT_EQ(box.hi, (Vec3f{7, 2, 2}));
}

TEST(Fractals, MandelbulbRadiusFieldAndHits)
{
    ShapeFixture f;
    Mat3f identity{};
    for (int i = 0; i < 3; ++i) identity.m[i][i] = 1.0f;
    sh_mandelbrot* two = f.keep(newMandelbrot(f.group.shapePool()));
    two->setup(Vec3f{0, 0, 0}, identity, 32, 100.0f, 2.0f, 1000, 1e-5f, 1.0f, 0.001f, 1.4f);
    sh_mandelbrot* eight = f.keep(newMandelbrot(f.group.shapePool()));
    eight->setup(Vec3f{0, 0, 0}, identity, 32, 100.0f, 8.0f, 1000, 1e-5f, 1.0f, 0.001f, 1.4f);
    sh_mandelbrot* three = f.keep(newMandelbrot(f.group.shapePool()));
    three->setup(Vec3f{0, 0, 0}, identity, 32, 100.0f, 3.0f, 1000, 1e-5f, 1.0f, 0.001f, 1.4f);
    EXPECT_EQ(two->sphereRadius, 2.0f);
    EXPECT_EQ(three->sphereRadius, 1.0f);
    EXPECT_EQ(eight->sphereRadius, 1.0f);
    // The origin never escapes: a value in [-1, 0]; far outside answers the count.
    for (sh_mandelbrot* m : {two, three, eight}) {
        const float inside = m->fieldValue(Vec3f{0, 0, 0}, 0.5f);
        EXPECT_LE(inside, 0.0f);
        EXPECT_GE(inside, -1.0f);
        EXPECT_EQ(m->fieldValue(Vec3f{200, 0, 0}, 0.5f), 32.0f);
    }
    EXPECT_EQ(two->typeId(), 26);
    const Hit h = trace(eight, f.ray({0, 0, -3}, {0, 0, 1}));
    ASSERT_LT(h.t, RAY_FAR);
    EXPECT_GT(h.t, 2.0f);
    EXPECT_LT(h.t, 3.0f);
    // The normal points out of the set, back towards the ray's origin.
    EXPECT_LT(h.normal.z, -0.5f);
    EXPECT_EQ(trace(eight, f.ray({0, 1.5f, -3}, {0, 0, 1})).t, RAY_FAR);
}

}  // namespace
