// The diffuse surfaces the creator makes by model number.
#include <gtest/gtest.h>

#include <string>

#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"

// Drives one creator through its model numbers and modes and checks by dynamic_cast which surface
// class comes back, then its flags, texture and blackness. A single settings object and error
// string are reused throughout, so each block depends on the model number set just before it.
// Numbers fall into three groups: those that give a shaded surface, those that give black, and
// those that give null with an error text.
TEST(DiffuseCreator, ModelsByNumber)
{
    // Locals are destroyed in reverse order, so the pool outlives the creator built on it.
    MultiAllocator<char> pool(1 << 16, 0);
    DiffuseCreator dc(pool, SF_DEFAULT | SF_CAUSTICS);
    t_color grey(Rgba{0.5f, 0.5f, 0.5f, 1});
    std::string error;

    DiffuseSettings settings;
    Surface* s = dc.createDiffuse(&grey, settings, &error);
    auto* d = dynamic_cast<SurfaceDiffuseShaded*>(s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->diffuseTexture(), &grey);
    EXPECT_EQ(d->flags, uint32_t(SF_DEFAULT | SF_CAUSTICS));
    EXPECT_FALSE(d->isBlack());
    EXPECT_TRUE(error.empty());

    // Without a colour source: white.
    d = dynamic_cast<SurfaceDiffuseShaded*>(dc.createDiffuse(nullptr, settings, &error));
    ASSERT_NE(d, nullptr);
    Vec3f c;
    ASSERT_TRUE(d->diffuseTexture()->constantColor(c));
    EXPECT_EQ(c, (Vec3f{1, 1, 1}));

    // These numbers still give a usable surface, a black one, so callers get no null here.
    for (int32_t outside : {2, 999, 50000, -1}) {
        settings.model = outside;
        s = dc.createDiffuse(&grey, settings, &error);
        ASSERT_NE(dynamic_cast<s_black*>(s), nullptr) << outside;
        EXPECT_TRUE(s->isBlack());
    }
    for (int32_t later : {1000, 20001, 41101}) {
        settings.model = later;
        // Emptied each round so that the previous number's message cannot satisfy the checks
        // below.
        error.clear();
        EXPECT_EQ(dc.createDiffuse(&grey, settings, &error), nullptr);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("!!! ", 0), 0u);
        EXPECT_NE(error.find(std::to_string(later)), std::string::npos) << error;
    }
    // Model 1 receives caustics; its flags keep the caustic bits.
    settings.model = 1;
    auto* caustics = dynamic_cast<SurfaceDiffuseShadedCaustics*>(dc.createDiffuse(&grey, settings, &error));
    ASSERT_NE(caustics, nullptr);
    // Comparing with the whole mask demands both bits; a non-zero test would pass with one.
    EXPECT_EQ(caustics->flags & 0x200002u, 0x200002u);
    EXPECT_EQ(caustics->capabilityFlags(), caustics->flags);
    // Mode 1 emits: one-sided, or two-sided for a double-sided material.
    auto* one = dynamic_cast<SurfaceLightEmission*>(dc.createColored(&grey, 1, 0, &error));
    auto* two = dynamic_cast<SurfaceLightEmission*>(dc.createColored(&grey, 1, 0x20, &error));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->flags & SurfaceLightEmission::TwoSided, 0u);
    EXPECT_EQ(two->flags & SurfaceLightEmission::TwoSided, SurfaceLightEmission::TwoSided);
    EXPECT_EQ(one->emission, &grey);
    EXPECT_NE(dynamic_cast<SurfaceColored*>(dc.createColored(&grey, 0, 0, &error)), nullptr);

    t_color black(Rgba{0, 0, 0, 1});
    // Back from model 1, so that blackness is checked on model 0.
    settings.model = 0;
    EXPECT_TRUE(dc.createDiffuse(&black, settings, &error)->isBlack());
    // c still holds white from the earlier check, so a stale value cannot pass as black.
    ASSERT_TRUE(dc.createConstant(1)->constantColor(c));
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
}
