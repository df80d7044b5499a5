// Light instance groups: the lights of a node group shine from where each
// instance places them, picked by power or by estimate, and the instance's
// power for the scene's light table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/shapes/planar.h"
#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "lights/lights_instances.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/lights/lightscene.h"

namespace {

WeightSamplerNeutral lobe;

// A node group "lamp" holding fading point lights, a world group placing it.
struct LampScene {
    SceneHolder holder{nullptr};
    ObjectHolder* lamp = holder.createGroup("lamp", nullptr, true);
    ObjectHolder* world = holder.firstGroup();
    NodeOctree* node = static_cast<NodeOctree*>(lamp->ownOctree);

    LampScene()
    {
        installLightInstanceGroups();
        node->nestingLimit = 4;
    }
    l_fadepoint* pointLight(ObjectHolder* g, const Vec3f& p, const Vec3f& c)
    {
        l_fadepoint* l = newFadePointLight(&g->shapeStore, nullptr);
        EXPECT_NE(l, nullptr);
        l->initPoint(p, c);
        EXPECT_NE(g->addLight(l), nullptr);
        return l;
    }
    Light* place(const Vec3f& pos, const Mat3f& m, uint32_t flags = 1)
    {
        AdaptiveSampleSettings opts{100, 100, 0.0f};
        sh_node* s = world->addInstance(node, pos, m, nullptr, flags, &opts);
        EXPECT_NE(s, nullptr);
        if (!s || !s->instance->lightSlot) return nullptr;
        return s->instance->lightSlot->light;
    }
    // The lamp group placed a quarter turn about z at (3, 0, 0): rows
    // (0, 1, 0), (-1, 0, 0), (0, 0, 1), so p goes to (3 - y, x, z).
    Light* placeQuarterTurn()
    {
        Mat3f turn = Mat3f::identity();
        turn.setRow(0, Vec3f{0, 1, 0});
        turn.setRow(1, Vec3f{-1, 0, 0});
        turn.setRow(2, Vec3f{0, 0, 1});
        return place(Vec3f{3, 0, 0}, turn);
    }
};

Vec3f lightAt(Light& l, TraceState& ts, const Vec3f& p, const Vec3f& n)
{
    RayContextD r;
    lighttest::hitAt(r, ts, p, n);
    Vec3f c{0, 0, 0};
    l.illuminate(r.rc, lobe, c);
    return c;
}

// The mean red light of n calls at p on a floor facing up.
double meanLightAt(Light& l, TraceState& ts, const Vec3f& p, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += lightAt(l, ts, p, Vec3f{0, 0, 1}).x;
    return sum / n;
}

TraceState stateAt()
{
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    return ts;
}

}  // namespace

// One light in the node: the instance lights a plane exactly as the same
// light placed in world space where the instance puts it, for a plain and
// for a rotated and scaled placement.
TEST(LightInstanceGroup, LightsAPlaneAsTheLightPlacedInWorldSpace)
{
    Mat3f turned = Mat3f::identity();
    turned.setRow(0, Vec3f{0, 2, 0});
    turned.setRow(1, Vec3f{-2, 0, 0});
    turned.setRow(2, Vec3f{0, 0, 2});
    const struct {
        Vec3f position;
        Mat3f matrix;
        Vec3f world;  // where node point (1, 0, 1) lands
    } cases[] = {
        {{0.5f, -1, 2}, Mat3f::identity(), {1.5f, -1, 3}},
        {{0.5f, -1, 2}, turned, {0.5f, 1, 4}},
    };
    for (const auto& c : cases) {
        LampScene s;
        s.pointLight(s.lamp, Vec3f{1, 0, 1}, Vec3f{5, 4, 3});
        Light* inst = s.place(c.position, c.matrix);
        ASSERT_NE(inst, nullptr);
        ASSERT_EQ(s.holder.prepareLightPicking(), 1);
        // Only the instance's group shines in world space.
        ASSERT_EQ(s.holder.allLights.size(), 1u);
        EXPECT_EQ(s.holder.allLights[0]->light, inst);

        std::unique_ptr<l_fadepoint, void (*)(l_fadepoint*)> ref(newFadePointLight(nullptr, nullptr),
                                                                 [](l_fadepoint* l) { freeHeapLight(l); });
        ref->initPoint(c.world, Vec3f{5, 4, 3});
        TraceState ts = stateAt();
        for (const Vec3f& p : {Vec3f{0, 0, 0}, Vec3f{2, -3, 0}, Vec3f{-4, 1, 0}}) {
            const Vec3f want = lightAt(*ref, ts, p, Vec3f{0, 0, 1});
            const Vec3f got = lightAt(*inst, ts, p, Vec3f{0, 0, 1});
            EXPECT_GT(want.x, 0.0f);
            EXPECT_NEAR(got.x, want.x, 1e-5f * want.x) << p.x << "," << p.y;
            EXPECT_NEAR(got.y, want.y, 1e-5f * want.y);
            EXPECT_NEAR(got.z, want.z, 1e-5f * want.z);
        }
        EXPECT_EQ(ts.lightPlacement, nullptr) << "the placement is popped after the call";
    }
}

// Two lights of powers 1 and 3: both kinds of group average to the sum of
// the two lights, and the instance's power is the node's power.
TEST(LightInstanceGroup, MeanOfPickedMembersIsTheSumOfTheLights)
{
    for (uint32_t flags : {1u, 3u}) {
        LampScene s;
        l_fadepoint* a = s.pointLight(s.lamp, Vec3f{-1, 0, 1}, Vec3f{1, 1, 1});
        l_fadepoint* b = s.pointLight(s.lamp, Vec3f{1, 0, 1}, Vec3f{3, 3, 3});
        Light* inst = s.place(Vec3f{0, 0, 0}, Mat3f::identity(), flags);
        ASSERT_NE(inst, nullptr);
        EXPECT_EQ(dynamic_cast<LightInstanceGroupImportance*>(inst) != nullptr, flags == 3u);
        ASSERT_EQ(s.holder.prepareLightPicking(), 1);
        ASSERT_NE(s.node->lightTable, nullptr);
        ASSERT_EQ(s.node->lightTable->count(), 2);
        EXPECT_FLOAT_EQ(s.node->lightTable->element(0).info->power, 0.25f);   // the pick probability
        LightPowerRecord rec{nullptr, nullptr, 0.0f};
        inst->power(rec);
        EXPECT_FLOAT_EQ(rec.power, 4.0f);

        TraceState ts = stateAt();
        const Vec3f p{0.3f, 0.2f, 0};
        const float want = lightAt(*a, ts, p, Vec3f{0, 0, 1}).x + lightAt(*b, ts, p, Vec3f{0, 0, 1}).x;
        EXPECT_NEAR(meanLightAt(*inst, ts, p, 200), want, 0.02 * want) << "flags " << flags;
    }
}

// Scaling the instance divides its power by the square of the mean area
// magnification; a node that places itself stops at its nesting limit.
TEST(LightInstanceGroup, PowerScalesAndStopsAtTheNestingLimit)
{
    LampScene s;
    s.pointLight(s.lamp, Vec3f{0, 0, 1}, Vec3f{2, 2, 2});
    Mat3f twice = Mat3f::identity();
    for (int i = 0; i < 3; ++i) twice.setRow(i, Vec3f{i == 0 ? 2.0f : 0, i == 1 ? 2.0f : 0, i == 2 ? 2.0f : 0});
    Light* inst = s.place(Vec3f{0, 0, 0}, twice);
    ASSERT_NE(inst, nullptr);
    LightPowerRecord rec{nullptr, nullptr, 0.0f};
    inst->power(rec);
    EXPECT_FLOAT_EQ(rec.power, 2.0f / 16.0f);

    // The lamp places itself with its light: the power sums a finite chain.
    AdaptiveSampleSettings opts{100, 100, 0.0f};
    sh_node* self = s.lamp->addInstance(s.node, Vec3f{0, 0, 5}, Mat3f::identity(), nullptr, 1, &opts);
    ASSERT_NE(self, nullptr);
    ASSERT_NE(self->instance->lightSlot, nullptr);
    LightPowerRecord r2{nullptr, nullptr, 0.0f};
    self->instance->lightSlot->light->power(r2);
    EXPECT_TRUE(std::isfinite(r2.power));
    EXPECT_FLOAT_EQ(r2.power, 2.0f * 4.0f) << "the light once per level below the limit of 4";
}

// A plain point light has no physical power, so no table picks it: the
// group adds it whole, beside the picked fading light.
TEST(LightInstanceGroup, LightsWithoutPowerAreAddedWhole)
{
    LampScene s;
    l_point* plain = newPointLight(&s.lamp->shapeStore, nullptr);
    ASSERT_NE(plain, nullptr);
    plain->initPoint(Vec3f{0, 0, 1}, Vec3f{0.5f, 0.5f, 0.5f});
    ASSERT_NE(s.lamp->addLight(plain), nullptr);
    l_fadepoint* fading = s.pointLight(s.lamp, Vec3f{1, 0, 1}, Vec3f{2, 2, 2});
    Light* inst = s.place(Vec3f{0, 0, 0}, Mat3f::identity());
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    ASSERT_EQ(s.node->lightTable->count(), 1u);
    TraceState ts = stateAt();
    const Vec3f p{0.2f, 0.1f, 0};
    const float want = lightAt(*plain, ts, p, Vec3f{0, 0, 1}).x + lightAt(*fading, ts, p, Vec3f{0, 0, 1}).x;
    EXPECT_NEAR(lightAt(*inst, ts, p, Vec3f{0, 0, 1}).x, want, 1e-5f * want);
}

// A parallel light turns with the instance: tilted towards +x in the node,
// towards +y once the instance turns a quarter about z.
TEST(LightInstanceGroup, AParallelLightTurnsWithTheInstance)
{
    LampScene s;
    l_parallel* sun = newParallelLight(&s.lamp->shapeStore, nullptr);
    ASSERT_NE(sun, nullptr);
    sun->initParallel(normalize(Vec3f{1, 0, 1}), Vec3f{1, 1, 1});
    ASSERT_NE(s.lamp->addLight(sun), nullptr);
    Mat3f turn = Mat3f::identity();
    turn.setRow(0, Vec3f{0, 1, 0});
    turn.setRow(1, Vec3f{-1, 0, 0});
    Light* inst = s.place(Vec3f{5, 5, 5}, turn);
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    std::unique_ptr<l_parallel, void (*)(l_parallel*)> ref(newParallelLight(nullptr, nullptr),
                                                           [](l_parallel* l) { freeHeapLight(l); });
    ref->initParallel(normalize(Vec3f{0, 1, 1}), Vec3f{1, 1, 1});
    TraceState ts = stateAt();
    for (const Vec3f& n : {Vec3f{0, 1, 0}, Vec3f{1, 0, 0}, normalize(Vec3f{0, 1, 1})}) {
        const float want = lightAt(*ref, ts, Vec3f{0, 0, 0}, n).x;
        EXPECT_NEAR(lightAt(*inst, ts, Vec3f{0, 0, 0}, n).x, want, 1e-5f) << n.x << "," << n.y;
    }
}

// Nested lamps compose their placements; a lamp that places itself with
// its light stops at the nesting limit instead of asking itself without end.
TEST(LightInstanceGroup, NestedLampsComposeAndSelfPlacementStops)
{
    LampScene s;
    ObjectHolder* room = s.holder.createGroup("room", nullptr, true);
    auto* roomNode = static_cast<NodeOctree*>(room->ownOctree);
    roomNode->nestingLimit = 4;
    s.pointLight(s.lamp, Vec3f{0, 0, 1}, Vec3f{3, 3, 3});
    AdaptiveSampleSettings opts{100, 100, 0.0f};
    ASSERT_NE(room->addInstance(s.node, Vec3f{1, 0, 0}, Mat3f::identity(), nullptr, 1, &opts), nullptr);
    sh_node* placed = s.world->addInstance(roomNode, Vec3f{0, 2, 0}, Mat3f::identity(), nullptr, 1, &opts);
    ASSERT_TRUE(placed && placed->instance->lightSlot);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    std::unique_ptr<l_fadepoint, void (*)(l_fadepoint*)> ref(newFadePointLight(nullptr, nullptr),
                                                             [](l_fadepoint* l) { freeHeapLight(l); });
    ref->initPoint(Vec3f{1, 2, 1}, Vec3f{3, 3, 3});
    TraceState ts = stateAt();
    const Vec3f p{0.5f, 1.5f, 0};
    const float want = lightAt(*ref, ts, p, Vec3f{0, 0, 1}).x;
    EXPECT_NEAR(lightAt(*placed->instance->lightSlot->light, ts, p, Vec3f{0, 0, 1}).x, want, 1e-5f * want);
    EXPECT_EQ(ts.lightNesting, 0);

    sh_node* self = s.lamp->addInstance(s.node, Vec3f{0, 0, 5}, Mat3f::identity(), nullptr, 1, &opts);
    ASSERT_NE(self, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    const Vec3f c = lightAt(*self->instance->lightSlot->light, ts, p, Vec3f{0, 0, 1});
    EXPECT_TRUE(std::isfinite(c.x) && c.x > 0.0f);
    EXPECT_EQ(ts.lightNesting, 0);
}

// A node without lights makes a group that gives black.
TEST(LightInstanceGroup, ANodeWithoutLightsGivesBlack)
{
    LampScene s;
    Light* inst = s.place(Vec3f{0, 0, 0}, Mat3f::identity());
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    TraceState ts = stateAt();
    const Vec3f c = lightAt(*inst, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    EXPECT_EQ(c.x + c.y + c.z, 0.0f);
}

// A rectangle light in the node: the instance's turn and shift move its
// frame as they move the world-placed rectangle with the same corners.
TEST(LightInstanceGroup, ARectangleLightTurnsWithTheInstance)
{
    struct Free {
        void operator()(Light* l) const { freeHeapLight(l); }
    };
    std::vector<uint8_t> blockA, blockB;
    auto rect = [](const Vec3f c[4], std::vector<uint8_t>& block) {
        l_adaptive* l = newRectangleLight(nullptr);
        l->initQuad(nullptr, c[0], c[1], c[2], c[3], Vec3f{1, 1, 1}, AdaptiveRectSampling{0, 4, 0.01f, 16}, false);
        block.assign(l->cache.bytesPerThread(), 0);
        l->cache.bind(block.data(), block.size(), 1);
        return l;
    };
    const Vec3f inNode[4] = {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
    // Rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) at (3, 0, 0): p goes to (3 - y, x, z).
    const Vec3f inWorld[4] = {{4, -1, 1}, {4, 1, 1}, {2, -1, 1}, {2, 1, 1}};
    std::unique_ptr<l_adaptive, Free> member(rect(inNode, blockA)), ref(rect(inWorld, blockB));

    LampScene s;
    ASSERT_NE(s.lamp->addLight(member.get()), nullptr);
    Light* inst = s.placeQuarterTurn();
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    TraceState ts = stateAt();
    auto mean = [&](Light& l, const Vec3f& p) { return meanLightAt(l, ts, p, 400); };
    for (const Vec3f& p : {Vec3f{3, 0, 0}, Vec3f{3.3f, 0.4f, 0}, Vec3f{5, -2, 0}, Vec3f{1, 2.5f, 0}}) {
        const double want = mean(*ref, p);
        EXPECT_GT(want, 0.0);
        EXPECT_NEAR(mean(*inst, p), want, 0.01 * want) << p.x << "," << p.y;
    }
    // Above the rectangle (its back) neither shines.
    EXPECT_EQ(lightAt(*inst, ts, Vec3f{3, 0, 2}, Vec3f{0, 0, -1}).x, 0.0f);
}

// A subpath starts on the node's sphere light where the instance puts it:
// the point lies on the placed sphere, the density is per world area, and
// the value, density and direction sampling come from the member.
TEST(LightInstanceGroup, SubpathsStartOnThePlacedMember)
{
    const float r = 0.5f;
    for (float scale : {1.0f, 2.0f}) {
        LampScene s;
        sh_sphere* sphere = newSphere(s.lamp->shapePool());
        sphere->set(Vec3f{0, 0, 0}, r);
        LightShapeBase* member = newShapeLight(&s.lamp->shapeStore);
        ASSERT_NE(member, nullptr);
        ASSERT_TRUE(member->bindShape(sphere, Vec3f{2, 2, 2}, AdaptiveSampleSettings{100, 100, 0.0f}));
        ASSERT_NE(s.lamp->addLight(member), nullptr);
        Mat3f m = Mat3f::identity();
        m.scaleRows(Vec3f{scale, scale, scale});
        Light* inst = s.place(Vec3f{0, 0, 3}, m);
        ASSERT_NE(inst, nullptr);
        ASSERT_EQ(s.holder.prepareLightPicking(), 1);
        TraceState ts = stateAt();
        for (int i = 0; i < 20; ++i) {
            p_ver v{};
            v.ray.initBare(&ts);
            const float d = inst->beginSubpath(v);
            const float want = 1.0f / float(4 * M_PI * r * r * scale * scale);
            EXPECT_NEAR(d, want, 1e-4f * want);
            EXPECT_EQ(v.element, member);
            EXPECT_NE(v.ray.flags & RC_PLACEMENT, 0u);
            EXPECT_NEAR(length(v.ray.origin - Vec3f{0, 0, 3}), r * scale, 1e-4f);
            // The normal points out of the placed sphere.
            EXPECT_GT(dot(v.ray.geometricNormal, v.ray.origin - Vec3f{0, 0, 3}), 0.0f);
            EXPECT_NEAR(inst->endDensity(v), d, 1e-4f * d);
            inst->evaluate(v);
            EXPECT_EQ(v.colour.x, 2.0f);
            const float dd = inst->sampleNext(v);
            EXPECT_GT(dd, 0.0f);
            EXPECT_NEAR(inst->directionDensity(v), dd, 1e-5f);
            EXPECT_EQ(ts.lightPlacement, nullptr);
        }
        // A vertex this group did not start has no member.
        p_ver other{};
        other.ray.initBare(&ts);
        EXPECT_EQ(inst->endDensity(other), 0.0f);
    }
}

// Under an uneven scale the node's sphere becomes an ellipsoid: a subpath's
// normal is the ellipsoid's, (x/sx^2, y/sy^2, z/sz^2) at offset (x, y, z)
// from the centre, not the offset stretched once more by the scale.
TEST(LightInstanceGroup, SubpathNormalsFollowAnUnevenScale)
{
    LampScene s;
    sh_sphere* sphere = newSphere(s.lamp->shapePool());
    sphere->set(Vec3f{0, 0, 0}, 0.5f);
    LightShapeBase* member = newShapeLight(&s.lamp->shapeStore);
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(member->bindShape(sphere, Vec3f{2, 2, 2}, AdaptiveSampleSettings{100, 100, 0.0f}));
    ASSERT_NE(s.lamp->addLight(member), nullptr);
    const Vec3f scale{1.0f, 1.0f, 4.0f};
    Mat3f m = Mat3f::identity();
    m.scaleRows(scale);
    Light* inst = s.place(Vec3f{0, 0, 3}, m);
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    TraceState ts = stateAt();
    int tilted = 0;
    for (int i = 0; i < 40; ++i) {
        p_ver v{};
        v.ray.initBare(&ts);
        ASSERT_GT(inst->beginSubpath(v), 0.0f);
        const Vec3f o = v.ray.origin - Vec3f{0, 0, 3};
        const Vec3f want = normalize(Vec3f{o.x / (scale.x * scale.x), o.y / (scale.y * scale.y),
                                           o.z / (scale.z * scale.z)});
        const Vec3f& n = v.ray.geometricNormal;
        EXPECT_NEAR(length(n), 1.0f, 1e-4f);
        EXPECT_NEAR(dot(n, want), 1.0f, 1e-4f) << o.x << "," << o.y << "," << o.z;
        // Points away from the poles and the equator tell the two apart.
        if (std::fabs(dot(normalize(o), want)) < 0.99f) ++tilted;
    }
    EXPECT_GT(tilted, 0);
}

// A flat light under an uneven scale grows by the scale across its own
// normal, not by the mean over the three axes: a unit square in the node's
// xy plane scaled by (2, 3, 5) covers 6 world units, whichever way up.
TEST(LightInstanceGroup, AFlatLightsDensityFollowsTheScaleAcrossItsNormal)
{
    for (float up : {1.0f, -1.0f}) {
        LampScene s;
        sh_rectangle* square = newRectangle(s.lamp->shapePool());
        ASSERT_NE(square, nullptr);
        square->set(Vec3f{-0.5f, -0.5f * up, 0}, Vec3f{1, 0, 0}, Vec3f{0, up, 0}, 0);
        LightShapeBase* member = newShapeLight(&s.lamp->shapeStore);
        ASSERT_NE(member, nullptr);
        ASSERT_TRUE(member->bindShape(square, Vec3f{2, 2, 2}, AdaptiveSampleSettings{100, 100, 0.0f}));
        ASSERT_NE(s.lamp->addLight(member), nullptr);
        Mat3f m = Mat3f::identity();
        m.scaleRows(Vec3f{2, 3, 5});
        Light* inst = s.place(Vec3f{0, 0, 3}, m);
        ASSERT_NE(inst, nullptr);
        ASSERT_EQ(s.holder.prepareLightPicking(), 1);
        TraceState ts = stateAt();
        for (int i = 0; i < 10; ++i) {
            p_ver v{};
            v.ray.initBare(&ts);
            const float d = inst->beginSubpath(v);
            EXPECT_NEAR(d, 1.0f / 6.0f, 1e-4f) << up;
            EXPECT_NEAR(std::fabs(v.ray.geometricNormal.z), 1.0f, 1e-5f);
            EXPECT_NEAR(v.ray.origin.z, 3.0f, 1e-5f);
            EXPECT_LE(std::fabs(v.ray.origin.x), 1.0f + 1e-5f);
            EXPECT_LE(std::fabs(v.ray.origin.y), 1.5f + 1e-5f);
            EXPECT_NEAR(inst->endDensity(v), d, 1e-4f * d);
        }
    }
}

// The box frame of a placement takes a placed normal back to the node
// normal; a zero direction (a point light) has no area to grow.
TEST(Placement, LightDirectionAreaFactor)
{
    Placement p{};
    p.position = Vec3f{1, 2, 3};
    p.scale = Vec3f{2, 3, 5};
    p.rotation[0] = Vec3f{0, 1, 0};
    p.rotation[1] = Vec3f{-1, 0, 0};
    p.rotation[2] = Vec3f{0, 0, 1};
    const struct {
        Vec3f node;
        float area;  // of a unit patch across it, once placed
    } cases[] = {{{0, 0, 1}, 6}, {{1, 0, 0}, 15}, {{0, 1, 0}, 10}};
    for (const auto& c : cases) {
        const Vec3f world = p.transformDirection(c.node);
        const Vec3f back = p.toBoxDirection(world);
        EXPECT_NEAR(dot(back, c.node), 1.0f, 1e-5f);
        EXPECT_NEAR(p.lightDirectionAreaFactor(world), 1.0f / c.area, 1e-5f);
        EXPECT_NEAR(p.lightDirectionAreaFactor(-world), 1.0f / c.area, 1e-5f);
    }
    EXPECT_EQ(p.lightDirectionAreaFactor(Vec3f{0, 0, 0}), 1.0f);
}

// A line light in the node shines along the axis the instance turns it to.
TEST(LightInstanceGroup, ALineLightTurnsWithTheInstance)
{
    struct Free {
        void operator()(Light* l) const { freeHeapLight(l); }
    };
    auto line = [](const Vec3f& c, const Vec3f& half) {
        l_linadaptive* l = newLineLight(nullptr);
        l->initLine(c, half, Vec3f{1, 1, 1}, AdaptiveRectSampling{2, 5, 0.001f, 16});
        return l;
    };
    // Rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) at (3, 0, 0): p goes to (3 - y, x, z).
    std::unique_ptr<l_linadaptive, Free> member(line(Vec3f{0, 0, 1}, Vec3f{1, 0, 0}));
    std::unique_ptr<l_linadaptive, Free> ref(line(Vec3f{3, 0, 1}, Vec3f{0, 1, 0}));
    LampScene s;
    ASSERT_NE(s.lamp->addLight(member.get()), nullptr);
    Light* inst = s.placeQuarterTurn();
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(s.holder.prepareLightPicking(), 1);
    TraceState ts = stateAt();
    auto mean = [&](Light& l, const Vec3f& p) { return meanLightAt(l, ts, p, 200); };
    // Points along and across the placed axis tell a turned line from an unturned one.
    for (const Vec3f& p : {Vec3f{3, 0.9f, 0}, Vec3f{3.5f, -0.6f, 0}, Vec3f{4.2f, 0, 0}}) {
        const double want = mean(*ref, p);
        EXPECT_GT(want, 0.0);
        EXPECT_NEAR(mean(*inst, p), want, 0.01 * want) << p.x << "," << p.y;
    }
    EXPECT_EQ(ts.lightPlacement, nullptr);
}
