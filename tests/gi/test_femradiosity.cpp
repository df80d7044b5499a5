// Finite-element radiosity in closed boxes whose walls emit E and reflect
// rho: the solution approaches E / (1 - rho) as the patches get finer, and
// it does not depend on the box's size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/textstream.h"
#include "geometry/shapes/planar.h"
#include "gi/femradiosity.h"
#include "shading/surfaces/surfaces_basic.h"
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

    // Without walls (h = 0) the caller adds its objects with rectangle().
    RadiosityBox(float h, float spacing, bool rectangles = false) : wall(spacing, &emit, &refl)
    {
        if (h == 0.0f) return;
        if (rectangles) {
            buildRectangles(h);
            return;
        }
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
    // Six rectangles: grids of nodes, those on the edges and corners shared
    // by two or three faces.
    void buildRectangles(float h)
    {
        const Vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int a = 0; a < 3; ++a)
            for (float side : {-1.0f, 1.0f}) {
                const Vec3f n = axes[a] * (-side);
                Vec3f e1 = axes[(a + 1) % 3] * (2 * h), e2 = axes[(a + 2) % 3] * (2 * h);
                // A rectangle faces along e2 x e1.
                if (dot(cross(e2, e1), n) < 0.0f) std::swap(e1, e2);
                const Vec3f corner = axes[a] * (side * h) - e1 * 0.5f - e2 * 0.5f;
                sh_rectangle* r = newRectangle(scene.group->shapePool());
                r->set(corner, e1, e2, 0);
                EXPECT_NE(scene.group->addObject(r, &wall, nullptr, -1), nullptr);
            }
        scene.build();
        scene.bind(ts);
    }
    void rectangle(const Vec3f& corner, const Vec3f& e1, const Vec3f& e2)
    {
        sh_rectangle* r = newRectangle(scene.group->shapePool());
        r->set(corner, e1, e2, 0);
        EXPECT_NE(scene.group->addObject(r, &wall, nullptr, -1), nullptr);
    }
    void finish()
    {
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

TEST(FemRadiosity, ClosedCubeMatchesTheReferenceSolve)
{
    // A reference solve of the same node patches: face centre, edge middle
    // and corner. Side 2 at spacing 0.25 and side 1 at 0.125 cut the faces
    // alike, and the coupling cos cos / (pi d^2) does not see the units.
    struct Case {
        float h, spacing;
    };
    for (const Case c : {Case{1.0f, 0.25f}, Case{0.5f, 0.125f}}) {
        RadiosityBox box(c.h, c.spacing, true);
        ASSERT_EQ(box.solve(200), 1);
        EXPECT_NEAR(box.seen({0, 0, -1}), 0.94956f, 1e-3f) << c.h;
        EXPECT_NEAR(box.seen({1, 0, -1}), 0.72187f, 1e-3f) << c.h;
        EXPECT_NEAR(box.seen({1, 1, 1}), 0.61074f, 1e-3f) << c.h;
    }
}

TEST(FemRadiosity, FinerPatchesApproachTheFurnaceValue)
{
    // E / (1 - rho) = 1 at the centre of a face.
    struct Case {
        float spacing, centre;
    };
    for (const Case c : {Case{0.5f, 0.892f}, Case{0.25f, 0.950f}, Case{0.125f, 0.976f}}) {
        RadiosityBox box(1.0f, c.spacing, true);
        ASSERT_EQ(box.solve(200), 1);
        EXPECT_NEAR(box.seen({0, 0, -1}), c.centre, 1e-3f) << c.spacing;
    }
}

TEST(FemRadiosity, TriangleBoxConvergesToo)
{
    // Triangles cut into fans of signed patches, with shared apex and
    // diagonal nodes merged: the gap to the furnace value about halves with
    // each halving of the spacing.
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

TEST(FemRadiosity, CoincidentPatchesMergeOnlyWhenTheyFaceAlike)
{
    // Two squares hinged on a shared edge, nearly closed like a book: its
    // three nodes are doublets when the normals are 20 degrees apart, not
    // at 30.
    struct Case {
        float degrees;
        const char* line;
    };
    for (const Case c : {Case{20, "M=2 N=(18-3)=15\n"}, Case{30, "M=2 N=18\n"}}) {
        RadiosityBox box(0.0f, 0.5f);
        const float r = c.degrees * 3.14159265f / 180.0f;
        box.rectangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        box.rectangle({0, 0, 0}, {1, 0, 0}, {0, std::cos(r), std::sin(r)});
        box.finish();
        testutil::CaptureStream log;
        ASSERT_EQ(box.solve(3, &log), 1);
        EXPECT_NE(log.text().find(c.line), std::string::npos) << log.text();
    }
}

TEST(FemRadiosity, TooManyPatchesFailWithoutTheMatrix)
{
    RadiosityBox box(0.0f, 2.0f / 175.0f);
    box.rectangle({-1, -1, 0}, {2, 0, 0}, {0, 2, 0});
    box.finish();
    testutil::CaptureStream log;
    EXPECT_EQ(box.solve(3, &log), 0);
    EXPECT_NE(log.text().find("M=1 N=30976\n"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("*** Computing iterations"), std::string::npos);
}

TEST(FemRadiosity, NothingToSolveSucceedsSilently)
{
    RadiosityBox box(0.0f, 0.5f);
    s_black black;
    sh_rectangle* r = newRectangle(box.scene.group->shapePool());
    r->set({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0);
    ASSERT_NE(box.scene.group->addObject(r, &black, nullptr, -1), nullptr);
    box.finish();
    testutil::CaptureStream log;
    EXPECT_EQ(box.solve(3, &log), 1);
    EXPECT_EQ(log.text(), "");
}
