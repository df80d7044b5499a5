// Light groups: power-proportional picks and the importance loop's mean.
#include <gtest/gtest.h>

#include <memory>

#include "lights/lights_area_groups.h"
#include "lights/lights_create.h"
#include "shading/surfaces/surface.h"
#include "tests/lights/lightscene.h"

namespace {

// Checks light groups over stub lights whose power and colour are plain fields, so the expected
// results are simple arithmetic. setMembers turns the stubs' power into pick probabilities, and
// illuminate then asks the members and weights what they return. The stubs ignore the ray and the
// lobe, which leaves the group's own weighting as the thing measured.
class Fixed : public LightPos {
public:
    void illuminate(RayContext&, WeightSampler&, Vec3f& colour) override
    {
        ++calls;
        colour = value;
    }
    void power(LightPowerRecord& rec) override { rec.power = watts; }
    Vec3f value{0, 0, 0};
    float watts = 0.0f;
    int calls = 0;
};

struct HeapFree {
    void operator()(LightGroup* l) const
    {
        l->release(nullptr);
        freeHeapLight(l);
    }
};

WeightSamplerNeutral lobe;

}  // namespace

TEST(LightGroup, PicksInProportionToPower)
{
    Fixed a, b, dark;
    a.watts = 1;
    a.value = Vec3f{0.2f, 0.2f, 0.2f};
    b.watts = 3;
    b.value = Vec3f{0.6f, 0.6f, 0.6f};
    dark.watts = 0;
    // The dark light sits in the middle, so dropping it must also close the gap: b has to end up
    // as members[1].
    Light* list[3] = {&a, &dark, &b};
    std::unique_ptr<LightGroup, HeapFree> g(newLightGroup(nullptr));
    ASSERT_TRUE(g->setMembers(list, 3, AdaptiveSampleSettings{100, 100, 0}));
    ASSERT_EQ(g->memberCount, 2) << "members of no power are dropped";
    EXPECT_FLOAT_EQ(g->members[0].probability, 0.25f);
    EXPECT_FLOAT_EQ(g->members[1].probability, 0.75f);
    // The last bound lies just above 1, so a random number close to 1 still finds a member.
    EXPECT_FLOAT_EQ(g->members[1].cumulative, 1.000001f);
    EXPECT_FLOAT_EQ(g->color.x, 4.0f);

    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    RayContextD r;
    lighttest::hitAt(r, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    double sum = 0;
    const int calls = 400;
    for (int i = 0; i < calls; ++i) {
        Vec3f c;
        g->illuminate(r.rc, lobe, c);
        sum += c.x;
    }
    // Every sample is the picked member / its probability: 0.8 exactly.
    EXPECT_NEAR(sum / calls, 0.8, 1e-5);
    const double share = double(a.calls) / (a.calls + b.calls);
    EXPECT_NEAR(share, 0.25, 0.01);
    EXPECT_FLOAT_EQ(r.rc.weight, 1.0f);

    std::unique_ptr<LightGroup, HeapFree> empty(newLightGroup(nullptr));
    // A list holding only the dark light is accepted, and illuminate must then overwrite the
    // colour of 1 with 0.
    ASSERT_TRUE(empty->setMembers(list + 1, 1, AdaptiveSampleSettings{100, 100, 0}));
    Vec3f c{1, 1, 1};
    empty->illuminate(r.rc, lobe, c);
    EXPECT_EQ(c.x, 0.0f);
}

TEST(LightGroup, ImportanceMeanIsTheSum)
{
    Fixed a, b, off;
    // Equal power keeps the unlit member in the group, yet the result must still be 0.1 + 0 + 0.5
    // = 0.6.
    a.watts = b.watts = off.watts = 1;
    a.value = Vec3f{0.1f, 0.1f, 0.1f};
    b.value = Vec3f{0.5f, 0.5f, 0.5f};
    Light* list[3] = {&a, &off, &b};
    std::unique_ptr<LightGroup, HeapFree> g(newLightGroupImportance(nullptr));
    ASSERT_TRUE(g->setMembers(list, 3, AdaptiveSampleSettings{50, 50, 0}));
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    RayContextD r;
    lighttest::hitAt(r, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    Vec3f c;
    g->illuminate(r.rc, lobe, c);
    EXPECT_NEAR(c.y, 0.6f, 1e-5);
    // With no estimate above 0 the result must be exactly 0; a NaN from dividing by a zero total
    // would fail the comparison.
    a.value = b.value = Vec3f{0, 0, 0};
    g->illuminate(r.rc, lobe, c);
    EXPECT_EQ(c.y, 0.0f) << "all members estimate 0";
}
