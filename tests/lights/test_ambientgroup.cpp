// The scene's ambient light group: one ambient light of the colour, replaced
// on every call, removed with a black colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lights/ambientgroup.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/fakeholderscene.h"

namespace {

std::vector<Light*> lightsOf(ObjectHolder* g)
{
    std::vector<Light*> v;
    g->forEachLight([&](LightInfo* l) { v.push_back(l->light); });
    return v;
}

}  // namespace

TEST(AmbientLightGroup, OneLightReplacedAndRemoved)
{
    testutil::FakeHolderScene scene;
    SceneHolder h(&scene);
    ASSERT_TRUE(setAmbientLightGroup(h, Vec3f{0.1f, 0.2f, 0.3f}, "ambientLightGroup"));
    ObjectHolder* g = h.findGroup("ambientLightGroup");
    ASSERT_NE(g, nullptr);
    std::vector<Light*> ls = lightsOf(g);
    ASSERT_EQ(ls.size(), 1u);
    auto* a = dynamic_cast<LightAmbient*>(ls[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->color, (Vec3f{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(a->flags, 1u);

    // A second call empties the group first: still one light, the new colour.
    ASSERT_TRUE(setAmbientLightGroup(h, Vec3f{1, 1, 1}, "ambientLightGroup"));
    ASSERT_EQ(h.findGroup("ambientLightGroup"), g);
    ls = lightsOf(g);
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0]->color, (Vec3f{1, 1, 1}));

    // Black (and a colour whose mean is not above 0, NaN included) removes it.
    for (Vec3f off : {Vec3f{0, 0, 0}, Vec3f{1, -2, 0}, Vec3f{NAN, 1, 1}}) {
        ASSERT_TRUE(setAmbientLightGroup(h, Vec3f{1, 1, 1}, "ambientLightGroup"));
        ASSERT_NE(h.findGroup("ambientLightGroup"), nullptr);
        EXPECT_TRUE(setAmbientLightGroup(h, off, "ambientLightGroup"));
        EXPECT_EQ(h.findGroup("ambientLightGroup"), nullptr);
    }
}
