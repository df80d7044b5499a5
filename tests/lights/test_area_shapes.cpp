// The shape group light: members picked by emitted power and the group's
// mean against the analytic sum; an emitting mesh tag becoming a light of
// its group; a shape light asked through an instance's placement.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>
#include <memory>
#include <vector>

#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/objects/objectsource.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/texture.h"
#include "tests/fakeholderscene.h"
#include "tests/lights/lightscene.h"
#include "tests/meshbuild.h"

namespace {


// Compares lights made of spheres and mesh triangles with closed-form values. A Hit supplies the
// shading point and random state, meanOf averages illuminate over many calls, and sphereValue or
// lambertFormFactor gives the expected number. The same group light is filled by hand in the first
// tests and built by attaching an emitting mesh in the later ones. This deleter frees just the
// light, so the tests that fill a group by hand call release on it themselves.
struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};

using lighttest::CosineLobe;

// The context r works on the ts beside it: a light placement set in ts after construction still
// reaches illuminate through r. Keep both together and do not copy a Hit.
struct Hit {
    TraceState ts;
    RayContextD r;
    Hit(const Vec3f& p, const Vec3f& n)
    {
        ts.init(7, 0);
        ts.time = 0.5f;
        lighttest::hitAt(r, ts, p, n);
    }
};

// Each call carries on the random sequence in h, so two means taken from one Hit use different
// samples.
double meanOf(Light& l, Hit& h, int calls)
{
    CosineLobe lobe;
    double sum = 0;
    for (int i = 0; i < calls; ++i) {
        Vec3f c;
        l.illuminate(h.r.rc, lobe, c);
        sum += c.y;
    }
    return sum / calls;
}

// A fully visible sphere of radiance L at distance d, seen at incidence
// cosine c, lights a cosine lobe as a point would: L (r/d)^2 c.
double sphereValue(double L, double r, const Vec3f& centre, const Vec3f& p, const Vec3f& n)
{
    // v is not normalised, so dot(v, n) / d is the cosine. For L = 1, r = 0.4 and v = (-1, 0, 3),
    // d2 is 10 and the result 0.016 x 0.949 = 0.0152. It holds only while the whole sphere is
    // above the surface's horizon.
    const Vec3f v = centre - p;
    const double d2 = dot(v, v);
    return L * r * r / d2 * dot(v, n) / std::sqrt(d2);
}

TEST(ShapeGroupLight, PicksMembersByEmittedPowerAndSumsThem)
{
    shadingtest::TestScene s;
    const float r = 0.4f;
    const Vec3f c0{-1, 0, 3}, c1{1, 0, 3};
    sh_sphere* a = newSphere(s.group->shapePool());
    sh_sphere* b = newSphere(s.group->shapePool());
    a->set(c0, r);
    b->set(c1, r);
    t_color one{Rgba{1, 1, 1, 1}}, three{Rgba{3, 3, 3, 1}};
    std::unique_ptr<LightShapeGroup, HeapFree> g(newShapeGroupLight(nullptr));
    ASSERT_TRUE(g->allocMembers(2));
    g->members[0] = LightShapeMember{0.0f, 0.0f, a, &one};
    g->members[1] = LightShapeMember{0.0f, 0.0f, b, &three};
    // Here the first field starts at 0 and initMemberWeights runs before finish. The next test
    // writes -1 there and goes straight to finish.
    g->initMemberWeights(2);
    ASSERT_TRUE(g->finish(2, AdaptiveSampleSettings{100, 100, 0.0f}, false, false));
    // Equal areas: the emitted powers 1 and 3 pick 0.25 and 0.75.
    ASSERT_EQ(g->memberCount, 2);
    EXPECT_NEAR(g->members[0].probability, 0.25f, 1e-6f);
    EXPECT_NEAR(g->members[1].probability, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(g->members[0].cumulative, 0.25f);
    EXPECT_EQ(g->members[1].cumulative, 1.000001f);
    // The upper bound belongs to the member: exactly 0.25 still picks the first, the next larger
    // numbers the second.
    EXPECT_EQ(g->pick(0.25f), 0);
    EXPECT_EQ(g->pick(0.2500001f), 1);
    EXPECT_EQ(g->pick(0.9999999f), 1);
    EXPECT_EQ(g->flags, uint32_t(LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF));
    // Picking the member adds no random dimension beyond those the sphere itself needs.
    EXPECT_EQ(g->numbersNeeded, a->sampleDimensions());

    const Vec3f p{0, 0, 0}, n{0, 0, 1};
    Hit h(p, n);
    const double want = sphereValue(1, r, c0, p, n) + sphereValue(3, r, c1, p, n);
    EXPECT_NEAR(meanOf(*g, h, 600), want, 0.01 * want);

    // Wholly behind the surface: nothing.
    Hit back(p, Vec3f{0, 0, -1});
    EXPECT_EQ(meanOf(*g, back, 3), 0.0);

    // Path vertices: from given numbers (the second picks the member) and
    // from the generator; value and density come from the vertex's member.
    for (float pickNumber : {0.1f, 0.6f}) {
        p_ver v{};
        v.ray.initBare(&h.ts);
        v.ray.u = 0.3f;
        v.ray.v = pickNumber;
        const float d = g->beginSubpathAlt(v);
        const int m = pickNumber < 0.25f ? 0 : 1;
        const Vec3f c = m ? c1 : c0;
        EXPECT_NEAR(length(v.ray.origin - c), r, 1e-5f);
        // The density is the pick probability over the sphere's area. With r = 0.4 the area is
        // 2.011, which gives 0.124 for the first member and 0.373 for the second. endDensity must
        // find the same value again from the vertex alone.
        const float want = g->members[m].probability / float(4 * kPiD * r * r);
        EXPECT_NEAR(d, want, 1e-4f * want);
        EXPECT_NEAR(g->endDensity(v), want, 1e-4f * want);
        g->evaluate(v);
        // evaluate returns the member's plain emission; the pick probability belongs to the
        // density and must not be divided in here as well.
        EXPECT_EQ(v.colour.x, m ? 3.0f : 1.0f);
    }
    int firsts = 0;
    for (int i = 0; i < 400; ++i) {
        p_ver v{};
        v.ray.initBare(&h.ts);
        const float d = g->beginSubpath(v);
        EXPECT_GT(d, 0.0f);
        EXPECT_EQ(v.element, g.get());
        // The centres are 2 apart and the radii 0.4, so a start point this close to c0 can only
        // lie on the first sphere.
        if (length(v.ray.origin - c0) < r * 1.001f) ++firsts;
    }
    // A quarter of 400 is 100, with a standard deviation of about 8.7, so the margin of 30 is some
    // 3.5 deviations.
    EXPECT_NEAR(firsts, 100, 30);

    // A released group stays callable: it has no members and gives black.
    g->release(nullptr);
    EXPECT_EQ(g->members, nullptr);
    EXPECT_EQ(g->memberCount, 0);
    EXPECT_EQ(meanOf(*g, h, 3), 0.0);
}

TEST(ShapeGroupLight, MembersThatEmitNothingAreDropped)
{
    shadingtest::TestScene s;
    sh_sphere* a = newSphere(s.group->shapePool());
    sh_sphere* b = newSphere(s.group->shapePool());
    a->set(Vec3f{0, 0, 3}, 0.5f);
    b->set(Vec3f{0, 0, 5}, 0.5f);
    t_color black{Rgba{0, 0, 0, 1}}, two{Rgba{2, 2, 2, 1}};
    std::unique_ptr<LightShapeGroup, HeapFree> g(newShapeGroupLight(nullptr));
    ASSERT_TRUE(g->allocMembers(2));
    g->members[0] = LightShapeMember{-1.0f, 0.0f, a, &black};
    g->members[1] = LightShapeMember{-1.0f, 0.0f, b, &two};
    ASSERT_TRUE(g->finish(2, AdaptiveSampleSettings{50, 50, 0.0f}, true, true));
    ASSERT_EQ(g->memberCount, 1);
    // The survivor moves down to slot 0 and takes the closing bound.
    EXPECT_EQ(g->members[0].shape, b);
    EXPECT_EQ(g->members[0].cumulative, 1.000001f);
    EXPECT_EQ(g->flags & (LF_TWO_SIDED | LF_LOBE_WEIGHTED), uint32_t(LF_TWO_SIDED | LF_LOBE_WEIGHTED));
    // The bounds of both members place the light.
    EXPECT_FLOAT_EQ(g->position.z, 4.0f);
    g->release(nullptr);
}

// A one-sided emitting square 1 x 1 at height 1 over the origin, built by
// a mesh source whose tag emits with strength 2.
struct EmittingMesh {
    testutil::FakeHolderScene fake;
    std::unique_ptr<SceneHolder> holder;
    ObjectHolder* group = nullptr;
    testutil::TestMesh m;
    ObjectRef src;
    OsMesh* mesh = new OsMesh();

    explicit EmittingMesh(bool facingDown)
    {
        fake.threads = 1;
        holder.reset(new SceneHolder(&fake));
        group = holder->createGroup("lamp", nullptr, false);
        src.assignCounted(mesh);
        std::vector<Vec3f> pts{{-0.5f, -0.5f, 1}, {0.5f, -0.5f, 1}, {0.5f, 0.5f, 1}, {-0.5f, 0.5f, 1}};
        testutil::setPoints(*m, pts);
        if (facingDown) testutil::addPolygon(*m, {0, 1, 2, 3});
        else testutil::addPolygon(*m, {3, 2, 1, 0});
        m->flushDynamicPolygons();
        m->tags()->at(0)->ownEmitter.strength = 2.0f;
    }
    // Returns the last light listed, or null when the group has none, so callers check that
    // lightCount is 1 where it matters.
    Light* light()
    {
        Light* out = nullptr;
        group->forEachLight([&](LightInfo* li) { out = li->light; });
        return out;
    }
};

// Form factor of a polygon seen from a point with normal n (Lambert).
double lambertFormFactor(const std::vector<Vec3f>& poly, const Vec3f& p, const Vec3f& n)
{
    // Sums, for each edge, the angle it spans times the cosine between n and the normal of the
    // plane through p and that edge. For the 1 x 1 square seen from the origin, each edge gives
    // 0.841 x 0.447, and four of them over 2 pi make 0.239. The clamp keeps rounding from pushing
    // acos out of its domain, and fabs makes the winding irrelevant.
    double sum = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec3f a = normalize(poly[i] - p), b = normalize(poly[(i + 1) % poly.size()] - p);
        const double ang = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dot(a, b))));
        sum += ang * dot(normalize(cross(a, b)), n);
    }
    return std::fabs(sum) / (2 * kPiD);
}

TEST(ShapeGroupLight, AnEmittingMeshTagLightsItsGroup)
{
    installEmitterLights();
    const std::vector<Vec3f> square{{-0.5f, -0.5f, 1}, {0.5f, -0.5f, 1}, {0.5f, 0.5f, 1}, {-0.5f, 0.5f, 1}};
    double lit[2] = {0, 0};
    for (int facingDown = 0; facingDown < 2; ++facingDown) {
        EmittingMesh e(facingDown != 0);
        ASSERT_TRUE(e.mesh->attach(*e.group, *e.m, MeshPlacement()));
        ASSERT_EQ(e.group->lightCount(), 1u);
        auto* l = dynamic_cast<LightShapeGroup*>(e.light());
        ASSERT_NE(l, nullptr);
        // Two triangles of half the area each.
        ASSERT_EQ(l->memberCount, 2);
        EXPECT_NEAR(l->members[0].probability, 0.5f, 1e-6f);
        Hit h(Vec3f{0.2f, 0.1f, 0}, Vec3f{0, 0, 1});
        lit[facingDown] = meanOf(*l, h, 600);
    }
    // One winding faces the point, the other turns its back on it.
    const double want = 2.0 * lambertFormFactor(square, Vec3f{0.2f, 0.1f, 0}, Vec3f{0, 0, 1});
    // Taking the larger and the smaller value avoids assuming which winding faces the point; the
    // other side must be exactly 0.
    const double seen = std::max(lit[0], lit[1]);
    EXPECT_EQ(std::min(lit[0], lit[1]), 0.0);
    EXPECT_NEAR(seen, want, 0.01 * want);
}

TEST(ShapeGroupLight, ATagThatEmitsNothingMakesNoLight)
{
    installEmitterLights();
    EmittingMesh e(true);
    e.m->tags()->at(0)->ownEmitter.strength = 0.0f;
    ASSERT_TRUE(e.mesh->attach(*e.group, *e.m, MeshPlacement()));
    EXPECT_EQ(e.group->lightCount(), 0u);
}

TEST(ShapeGroupLight, AMaterialUpdateGivesTheLightTheNewEmission)
{
    installEmitterLights();
    for (int facingDown = 0; facingDown < 2; ++facingDown) {
        EmittingMesh e(facingDown != 0);
        ASSERT_TRUE(e.mesh->attach(*e.group, *e.m, MeshPlacement()));
        Light* before = e.light();
        ASSERT_NE(before, nullptr);
        Hit h(Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
        const double was = meanOf(*before, h, 200);
        e.m->tags()->at(0)->ownEmitter.strength = 6.0f;
        // The strength goes from 2 to 6 after the light exists, and update has to carry it over
        // without adding a second light.
        e.mesh->update(0);
        // The same light, three times as bright; still listed once.
        ASSERT_EQ(e.group->lightCount(), 1u);
        EXPECT_EQ(e.light(), before);
        const double now = meanOf(*before, h, 200);
        if (was > 0.0) {
            // The allowed error of 0.03 x was is 1% of the expected 3 x was.
            EXPECT_NEAR(now, 3.0 * was, 0.03 * was);
        } else {
            EXPECT_EQ(now, 0.0);
        }
    }
}

TEST(ShapeLight, FollowsALightInstancePlacement)
{
    shadingtest::TestScene s;
    const float r = 0.25f;
    sh_sphere* sphere = newSphere(s.group->shapePool());
    sphere->set(Vec3f{0, 0, 0}, r);
    std::unique_ptr<LightShapeBase, HeapFree> l(newShapeLight(nullptr));
    ASSERT_TRUE(l->bindShape(sphere, Vec3f{1, 1, 1}, AdaptiveSampleSettings{200, 200, 0.0f}));
    // The instance puts the node's sphere at (0, 0, 3), twice as large.
    Placement pl{};
    pl.position = Vec3f{0, 0, 3};
    pl.scale = Vec3f{2, 2, 2};
    pl.rotation[0] = Vec3f{1, 0, 0};
    pl.rotation[1] = Vec3f{0, 1, 0};
    pl.rotation[2] = Vec3f{0, 0, 1};
    Hit h(Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    h.ts.lightPlacement = &pl;
    // The placed radius is 0.5 at distance 3, so the value is (0.5 / 3)^2 = 0.0278. Scaling
    // enlarges the sphere but leaves its radiance at 1; an ignored scale would give a quarter of
    // this.
    const double want = sphereValue(1, 2 * r, Vec3f{0, 0, 3}, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    EXPECT_NEAR(meanOf(*l, h, 300), want, 0.01 * want);
    h.ts.lightPlacement = nullptr;
}

}  // namespace
