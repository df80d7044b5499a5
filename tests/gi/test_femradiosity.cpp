// Finite-element radiosity in closed boxes whose walls emit E and reflect
// rho: the solution approaches E / (1 - rho) as the patches get finer, and
// it does not depend on the box's size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/textstream.h"
#include "gi/femradiosity.h"
#include "shading/surfaces/surfaces_energy.h"
#include "tests/capturestream.h"
#include "tests/gi/gibox.h"

namespace {

struct RadiosityBox {
    shadingtest::TestScene scene;
    TraceState ts;
    t_color emit{Rgba{0.5f, 0.5f, 0.5f, 1}};
    t_color refl{Rgba{0.5f, 0.5f, 0.5f, 1}};
    s_energetic_p wall;

    RadiosityBox(float h, float spacing) : wall(spacing, &emit, &refl)
    {
        // The walls keep energy grids: their objects get cache records.
        const Vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int a = 0; a < 3; ++a)
            for (float side : {-1.0f, 1.0f}) {
                const Vec3f n = axes[a] * (-side);
                const Vec3f c = axes[a] * (side * h);
                const Vec3f u = axes[(a + 1) % 3] * h, v = axes[(a + 2) % 3] * h;
                Vec3f p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
                for (int t = 0; t < 2; ++t) {
                    Vec3f A = p[0], B = p[1 + t], C = p[2 + t];
                    if (dot(cross(A - C, B - C), n) < 0.0f) std::swap(B, C);
                    sh_triangle* tri = newTriangle(false, scene.group->shapePool());
                    tri->setPoints(A, B, C);
                    EXPECT_NE(scene.group->addObject(tri, &wall, nullptr, -1), nullptr);
                }
            }
        scene.build();
        scene.bind(ts);
    }
    int32_t solve(int iterations, PGTextStream* log = nullptr, uint32_t debug = 0)
    {
        FemEnvironment env;
        env.group = scene.group.get();
        env.state = &ts;
        env.iterations = iterations;
        env.epsilon = 2.0f * 6.103515625e-05f;
        env.log = log;
        env.debugFlags = debug;
        return computeFemRadiosity(env);
    }
    // What the wall shows where the ray from the centre along d hits it.
    float seen(const Vec3f& d)
    {
        RayContextD r;
        shadingtest::primary(r, ts, {0, 0, 0}, d);
        Vec3f c{0, 0, 0};
        r.rc.traceColor(c);
        return mean3(c);
    }
};

}  // namespace

TEST(FemRadiosity, ClosedCubeDoesNotDependOnSceneUnits)
{
    // Side 2 at spacing 0.25 and side 1 at 0.125 cut the faces alike: the
    // coupling cos cos / (pi d^2) makes the solutions equal.
    RadiosityBox big(1.0f, 0.25f), small(0.5f, 0.125f);
    ASSERT_EQ(big.solve(200), 1);
    ASSERT_EQ(small.solve(200), 1);
    for (const Vec3f d : {Vec3f{0, 0, -1}, Vec3f{1, 0, -1}, Vec3f{1, 1, 1}, Vec3f{0.3f, -0.6f, 1}})
        EXPECT_NEAR(big.seen(d), small.seen(d), 1e-4f);
    // Light falls off towards the edges and corners, where the walls see
    // less of the box.
    const float centre = big.seen({0, 0, -1}), edge = big.seen({1, 0, -1}), corner = big.seen({1, 1, 1});
    EXPECT_GT(centre, edge);
    EXPECT_GT(edge, corner);
    EXPECT_GT(corner, 0.5f);
}

TEST(FemRadiosity, FinerPatchesApproachTheFurnaceValue)
{
    // E / (1 - rho) = 1 at the centre of a face; each halving of the spacing
    // about halves the gap.
    const float spacing[3] = {1.0f, 0.5f, 0.25f};
    float gap[3];
    for (int k = 0; k < 3; ++k) {
        RadiosityBox box(1.0f, spacing[k]);
        ASSERT_EQ(box.solve(200), 1);
        gap[k] = 1.0f - box.seen({0, 0, -1});
        EXPECT_GT(gap[k], 0.0f) << spacing[k];
    }
    EXPECT_LT(gap[2], 0.05f);
    for (int k = 1; k < 3; ++k) {
        EXPECT_LT(gap[k], 0.65f * gap[k - 1]) << spacing[k];
        EXPECT_GT(gap[k], 0.3f * gap[k - 1]) << spacing[k];
    }
}

TEST(FemRadiosity, ZeroIterationsWriteTheEmission)
{
    RadiosityBox box(1.0f, 0.5f);
    ASSERT_EQ(box.solve(0), 1);
    for (const Vec3f d : {Vec3f{0, 0, -1}, Vec3f{1, 1, 1}, Vec3f{0.3f, -0.2f, 1}})
        EXPECT_NEAR(box.seen(d), 0.5f, 1e-5f);
}

TEST(FemRadiosity, MessagesNameTheDoublets)
{
    RadiosityBox box(1.0f, 1.0f);
    testutil::CaptureStream log;
    ASSERT_EQ(box.solve(2, &log, 0x20000), 1);
    const std::string text = log.text();
    EXPECT_NE(text.find("*** Decompozing scene\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DBG Searching for doublets\n"), std::string::npos);
    // Twelve triangles of 3 x 4 nodes; the nodes a triangle's apex and the
    // two triangles of a face share become one patch each.
    EXPECT_NE(text.find("*** Computing energetic coefficients M=12 N=(144-48)=96\n"), std::string::npos) << text;
    EXPECT_NE(text.find("*** Computing iterations\n"), std::string::npos);
    EXPECT_NE(text.find("DBG i=1 "), std::string::npos);
}
