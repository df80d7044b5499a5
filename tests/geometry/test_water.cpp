// The water simulation: step counts of fractional steps, the blend of the
// output, damping, and the ripple of one impulse against the wave stencil
// worked by hand (with the wrap-around at the edges).
#include <gtest/gtest.h>

#include "geometry/mesh/water.h"

namespace {

double sum(Bitmap& b)
{
    double s = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) s += b.getPixelGray(x, y);
    return s;
}

struct Water {
    SimpleWaterHeightMapSimulation sim;
    BitmapFloatGray impulse, out;
    explicit Water(int n = 8)
    {
        sim.retain();
        EXPECT_TRUE(sim.resize(n, n));
        impulse.ensureSize(n, n);
        impulse.setPixelGray(0, 0, 1.0f);
    }
};

TEST(Water, StepCountsCarryTheFraction)
{
    SimpleWaterHeightMapSimulation w;
    w.retain();
    EXPECT_EQ(w.stepsFor(0.5f), 0);
    EXPECT_EQ(w.stepsFor(0.5f), 1);
    EXPECT_EQ(w.carried, 0.0f);
    int64_t steps = 0;
    for (int i = 0; i < 4; ++i) steps += w.stepsFor(2.25f);
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(w.stepsFor(0.0f), 0);
    EXPECT_EQ(w.stepsFor(-3.0f), 0);
}

TEST(Water, ImpulseRipplesWithTheStencil)
{
    Water w;
    w.sim.addImpulse(w.impulse, 1.0f);
    ASSERT_TRUE(w.sim.iterate(w.out, 1.0f, 0.0f, nullptr));
    // The output trails one step: the impulse itself.
    EXPECT_FLOAT_EQ(w.out.getPixelGray(0, 0), 1.0f);
    ASSERT_TRUE(w.sim.iterate(w.out, 1.0f, 0.0f, nullptr));
    EXPECT_FLOAT_EQ(w.out.getPixelGray(1, 0), 0.4f);
    EXPECT_FLOAT_EQ(w.out.getPixelGray(0, 1), 0.4f);
    EXPECT_FLOAT_EQ(w.out.getPixelGray(1, 1), 0.1f);
    EXPECT_FLOAT_EQ(w.out.getPixelGray(7, 7), 0.1f);
    EXPECT_FLOAT_EQ(w.out.getPixelGray(7, 0), 0.4f);
    EXPECT_FLOAT_EQ(w.out.getPixelGray(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(float(sum(w.out)), 2.0f);
    // Without damping the sum grows by one per step (2 S - S_older).
    for (int k = 3; k < 8; ++k) {
        ASSERT_TRUE(w.sim.iterate(w.out, 1.0f, 0.0f, nullptr));
        EXPECT_NEAR(sum(w.out), double(k), 1e-4) << k;
    }
}

TEST(Water, HalfStepsBlendAndFullDampingClears)
{
    Water w;
    w.sim.addImpulse(w.impulse, 2.0f);
    ASSERT_TRUE(w.sim.iterate(w.out, 0.5f, 0.0f, nullptr));
    // No step yet: half-way between the older (zero) and the newest field.
    EXPECT_FLOAT_EQ(w.out.getPixelGray(0, 0), 1.0f);
    ASSERT_TRUE(w.sim.iterate(w.out, 0.5f, 0.0f, nullptr));
    EXPECT_FLOAT_EQ(w.out.getPixelGray(0, 0), 2.0f);
    EXPECT_EQ(w.sim.carried, 0.0f);
    // Attenuation 1: every step gives zero.
    Water d;
    d.sim.addImpulse(d.impulse, 1.0f);
    ASSERT_TRUE(d.sim.iterate(d.out, 2.0f, 1.0f, nullptr));
    EXPECT_EQ(sum(d.sim.newest()), 0.0);
    // A step fraction of 0 resets the carried part and shows the older field.
    Water z;
    z.sim.carried = 0.75f;
    ASSERT_TRUE(z.sim.iterate(z.out, 0.0f, 0.0f, nullptr));
    EXPECT_EQ(z.sim.carried, 0.0f);
}

TEST(Water, AttenuationMapAndInterrupt)
{
    Water w;
    w.sim.addImpulse(w.impulse, 1.0f);
    BitmapFloatGray* half = new BitmapFloatGray();
    half->ensureSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) half->setPixelGray(x, y, 0.5f);
    ObjectRef map;
    map.assignCounted(half);
    w.sim.setAttenuation(map);
    ASSERT_TRUE(w.sim.iterate(w.out, 1.0f, 0.0f, nullptr));
    // The impulse was halved before the step.
    EXPECT_FLOAT_EQ(w.out.getPixelGray(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(w.sim.newest().getPixelGray(1, 0), 0.2f);
    int asked = 0;
    EXPECT_FALSE(w.sim.iterate(w.out, 5.0f, 0.0f, [&] { return ++asked == 2; }));
    EXPECT_EQ(asked, 2);
}

}  // namespace
