// Traced scenes of analytic shapes lit by the lights under test: a matte
// surface of a constant albedo, rays shot from a known eye point.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/shapes/planar.h"
#include "geometry/shapes/quadrics.h"
#include "lights/lights_create.h"
#include "tests/shading/shadingscene.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/textures/texture.h"

namespace lighttest {

using shadingtest::TestScene;

struct Matte {
    t_color texture;
    SurfaceDiffuseShaded surface{&texture};
    explicit Matte(float albedo) : texture(Rgba{albedo, albedo, albedo, 1}) {}
};

inline Shape* addPlane(TestScene& s, const Vec3f& n, const Vec3f& p, Surface* surf)
{
    sh_flatsurface* sh = newFlatSurface(s.group->shapePool());
    sh->set(n, p);
    EXPECT_NE(s.group->addObject(sh, surf, nullptr), nullptr);
    return sh;
}

inline Shape* addSphere(TestScene& s, const Vec3f& c, float r, Surface* surf)
{
    sh_sphere* sh = newSphere(s.group->shapePool());
    sh->set(c, r);
    EXPECT_NE(s.group->addObject(sh, surf, nullptr), nullptr);
    return sh;
}

inline Shape* addDisc(TestScene& s, const Vec3f& c, const Vec3f& n, float r, Surface* surf)
{
    sh_circle* sh = newCircle(s.group->shapePool());
    sh->set(c, n, r);
    EXPECT_NE(s.group->addObject(sh, surf, nullptr), nullptr);
    return sh;
}

// One traced pixel: the colour, the hit point and the hit shape.
struct Pixel {
    Vec3f colour;
    Vec3f point;
    Shape* shape;
};

inline Pixel trace(TraceState& ts, const Vec3f& eye, const Vec3f& target)
{
    RayContextD r;
    shadingtest::primary(r, ts, eye, target - eye);
    Pixel px{{-1, -1, -1}, {0, 0, 0}, nullptr};
    r.rc.traceColor(px.colour);
    px.point = r.rc.point;
    px.shape = r.rc.hitShape;
    return px;
}

// A hit context made by hand: point, working normal, no tree unless bound.
// A matte receiver's weight: the cosine to the light, no albedo.
class CosineLobe final : public WeightSampler {
public:
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override
    {
        const float c = std::fmax(0.0f, dot(rc.workingNormal, L));
        out = Vec3f{c, c, c};
    }
};

inline void hitAt(RayContextD& r, TraceState& ts, const Vec3f& p, const Vec3f& n)
{
    r.rc.initBare(&ts);
    r.rc.point = p;
    r.rc.workingNormal = r.rc.shadingNormal = r.rc.geometricNormal = n;
    r.rc.direction = -n;
    r.rc.origin = p + n;
    r.rc.t = 1.0f;
}

}  // namespace lighttest
