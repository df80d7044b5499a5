// The wire source of the wireframe debug surface over a real triangle, and
// the emission switches of the luminous surface.
#include <gtest/gtest.h>

#include "geometry/shapes/triangles.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/surfaces_debug.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"

namespace {

// A hit filled in by hand, with no scene traced: the ray runs down -z onto a surface facing +z, so
// the front side is seen unless a test turns the direction.
struct Hit {
    TraceState ts;
    RayContextD r;
    explicit Hit(const Vec3f& p)
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = Vec3f{0, 0, -1};
        r.rc.t = 2.0f;
        r.rc.point = p;
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
    }
};

}  // namespace

TEST(DebugSurfaces, WireSourceCoversTheEdgesOnly)
{
    ObjectHolder group;
    sh_triangle* t = newTriangle(false, group.shapePool());
    ASSERT_NE(t, nullptr);
    t->setPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    TextureWireFunction wires(Rgba{0.2f, 0.4f, 0.6f, 1}, Rgba{0, 0, 0, 0}, 1.0f, 1.0f);
    SurfaceWireFrame frame(&wires);

    // The point lies 0.001 from the edge y = 0 and more than 0.35 from the other two, so just one
    // edge can give a wire here.
    Hit h({0.5f, 0.001f, 0});
    h.r.rc.hitShape = t;
    Vec3f colour{-1, -1, -1};
    float w = -1;
    // Without ray differentials the footprint is unknown: no wire.
    wires.wireAt(h.r.rc, colour, w);
    EXPECT_EQ(w, 0.0f);
    h.r.rc.flags |= RC_DIFFERENTIALS;
    h.r.d = RayDifferentials{};
    // One step covers 0.01 units, which puts the point a tenth of a step from the edge, well
    // within the wire.
    h.r.d.dPdx = Vec3f{0.01f, 0, 0};
    h.r.d.dPdy = Vec3f{0, 0.01f, 0};
    wires.wireAt(h.r.rc, colour, w);
    EXPECT_EQ(w, 1.0f);
    EXPECT_NEAR(colour.y, 0.4f, 1e-6f);
    frame.shadeColor(h.r.rc, colour, nullptr);
    EXPECT_NEAR(colour.x, 0.2f, 1e-6f);
    EXPECT_NEAR(colour.z, 0.6f, 1e-6f);
    // Inside the triangle the normal colour shows through.
    h.r.rc.point = Vec3f{0.3f, 0.3f, 0};
    frame.shadeColor(h.r.rc, colour, nullptr);
    // The normal is mapped from -1..1 to 0..1: (0, 0, 1) * 0.5 + 0.5 gives (0.5, 0.5, 1).
    EXPECT_EQ(colour, (Vec3f{0.5f, 0.5f, 1.0f}));
}

TEST(DebugSurfaces, EmissionSetReplacesTheColourAndBothSwitches)
{
    t_color a(Rgba{1, 0, 0, 1}), b(Rgba{0, 0, 3, 1});
    // Both switches start on, so the first set has to clear bits and not merely add them.
    SurfaceLightEmission s(SF_DEFAULT | SurfaceLightEmission::TwoSided | SurfaceLightEmission::OnCausticPaths, &a);
    s.set(&b, false, false);
    EXPECT_EQ(s.emission, &b);
    EXPECT_EQ(s.flags, SF_DEFAULT);
    s.set(&b, true, true);
    EXPECT_EQ(s.flags, SF_DEFAULT | SurfaceLightEmission::TwoSided | SurfaceLightEmission::OnCausticPaths);
    Hit back({0, 0, 0});
    // The ray now runs along the normal and meets the back, where a one-sided emitter is black;
    // the colour of b shows that the restored switch reaches the shading.
    back.r.rc.direction = Vec3f{0, 0, 1};
    Vec3f c;
    s.shadeColor(back.r.rc, c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 0, 3}));
}
