// Presampled emitting shapes: a sphere bright on its upper half gets a
// distribution that puts most points there, whose densities agree between
// picking and lookup and whose estimate of the emitted total is unbiased; a
// uniform emitter keeps the plain shape.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/shapes/quadrics.h"
#include "lights/lights_presample.h"
#include "raytrace/scene/instances.h"
#include "shading/textures/texture.h"
#include "tests/shading/shadingscene.h"

namespace {

// Emits 10 above the plane z = 0, 0.1 below it.
class UpperHalf final : public Texture {
public:
    void evaluate(Rgba& out, const Vec3f& p) override
    {
        const float v = p.z > 0.0f ? 10.0f : 0.1f;
        out = Rgba{v, v, v, 1};
    }
};

float nextOf(void* g) { return static_cast<RanmarGenerator*>(g)->next(); }

// Both wrappers: the k-d tree, and (asked for, and a sphere being no
// triangle) the grid-indexed cell table.
TEST(EmitterPresampling, ABrightHalfGetsMostPointsWithoutBias)
{
    for (const bool cellTable : {false, true}) {
        SCOPED_TRACE(cellTable ? "cell table" : "k-d tree");
        shadingtest::TestScene s;
        const float r = 0.5f;
        sh_sphere* sphere = newSphere(s.group->shapePool());
        sphere->set(Vec3f{0, 0, 0}, r);
        UpperHalf tex;
        EmitterPresampling ep(sphere, &tex, Vec3f{1, 1, 1});
        ep.cellTableForComplexShapes = cellTable;
        Shape* w = ep.sampleShape(s.group->shapePool());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(ep.presampled());
        EXPECT_EQ(w->typeId(), int32_t(cellTable ? TYPE_PRESAMPLED_CELLS : TYPE_PRESAMPLED));
        // The same answer on the next use: built once.
        EXPECT_EQ(ep.sampleShape(s.group->shapePool()), w);
        EXPECT_GT(ep.meanEmission(), 1.0);

        RanmarGenerator g(12345u);
        const int n = 20000;
        int upper = 0;
        double estimate = 0;
        for (int i = 0; i < n; ++i) {
            PathVertex v{};
            v.nextUniform = nextOf;
            v.generator = &g;
            const float pdf = w->samplePoint(v);
            ASSERT_GT(pdf, 0.0f);
            if (v.position.z > 0.0f) ++upper;
            Rgba e;
            tex.evaluate(e, v.position);
            estimate += e.r / pdf;
            // Looking the point up gives the density it was picked with.
            PathVertex back{};
            back.position = v.position;
            back.geometricNormal = v.geometricNormal;
            if (i % 97 == 0) {
                EXPECT_NEAR(w->inverseArea(&back), pdf, 2e-3f * pdf);
            }
        }
        EXPECT_GT(upper, int(0.9 * n));
        const double total = (10.0 + 0.1) * 0.5 * 4 * M_PI * r * r;
        EXPECT_NEAR(estimate / n, total, 0.01 * total);
    }
}

TEST(EmitterPresampling, AUniformEmitterKeepsTheShape)
{
    shadingtest::TestScene s;
    sh_sphere* sphere = newSphere(s.group->shapePool());
    sphere->set(Vec3f{0, 0, 1}, 1.0f);
    EmitterPresampling ep(sphere, nullptr, Vec3f{2, 2, 2});
    EXPECT_EQ(ep.sampleShape(s.group->shapePool()), sphere);
    EXPECT_FALSE(ep.presampled());
    EXPECT_NEAR(ep.meanEmission(), 2.0, 1e-5);
}

}  // namespace
