// Physical-sky textures and backgrounds against the sky model evaluated
// directly: the sky texture, the sun texture of a textured square sun light,
// the sun disc in backgrounds, the sky's environment and the node's builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/rsrcarchive.h"
#include "geometry/raycontext.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_preetham.h"
#include "shading/colour/spectral.h"
#include "shading/nodes/shaderbuild.h"
#include "tests/lights/skyarchive_suite.h"

namespace {

// Checks skies, the textures and backgrounds made from them and the node that builds these, by
// comparing their output with values read straight from the sky object or with fixed haze factors.
// Rays come from rayAlong, which binds no scene, and sunOf gives the sun's direction. The first
// cases put a sky on the stack and call a texture or background on it directly. The later ones use
// FogSky, which records when haze is applied and how often the sky is prepared, and they also
// compare use counts, since nodes share the sky they are given.
class SkyBackgrounds : public testutil::SkyArchiveSuite {
protected:
    static constexpr float kSun[3] = {0.8660254f, -0.5f, 0.0f};  // sunlight's travel direction
};

// The direction is stored as given, so callers pass unit vectors. Weight and t stay as initBare
// leaves them unless the test overwrites them.
RayContext rayAlong(const Vec3f& d)
{
    RayContext rc{};
    rc.initBare(nullptr);
    rc.direction = d;
    return rc;
}

Vec3f sunOf(const PhySky& s) { return Vec3f{s.sunDirection[0], s.sunDirection[1], s.sunDirection[2]}; }

TEST_F(SkyBackgrounds, SkyTextureIsTheModelsRadiance)
{
    PhySkyPreetham sky(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    TexturePhySky tex(&sky, 0.75f);
    EXPECT_EQ(tex.textureFlags(), 256u);
    const Vec3f dirs[] = {{0, -1, 0}, {0.3f, -0.8f, 0.52f}, {-0.9f, -0.1f, 0.42f}, {0, 1, 0}};
    for (const Vec3f& d0 : dirs) {
        // The listed directions are only roughly unit length: {-0.9, -0.1, 0.42} is about 0.998
        // long. The same normalised d goes to the model and to the texture, so the colours can be
        // compared to within float rounding.
        const Vec3f d = d0 / length(d0);
        float want[3];
        const float v[3] = {d.x, d.y, d.z};
        sky.skyRadiance(v, want);
        RayContext rc = rayAlong(d);
        Rgba got;
        tex.evaluateAtHit(got, rc);
        EXPECT_FLOAT_EQ(got.r, want[0]);
        EXPECT_FLOAT_EQ(got.g, want[1]);
        EXPECT_FLOAT_EQ(got.b, want[2]);
        // Alpha is the value given to the texture's constructor and does not depend on the
        // direction.
        EXPECT_EQ(got.a, 0.75f);
    }
}

TEST_F(SkyBackgrounds, SunTextureDeliversTheSunsIrradiance)
{
    const float colour[3] = {1, 1, 1};
    // This vector has length 1.41, so the zero sky also covers a sun direction given without
    // normalising.
    const float down[3] = {0, 1, -1};
    PhySkyZero zero(down, colour, 1.0f, kSunSolidAngle);
    PhySkyPreetham preetham(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    MultiAllocator<char> pool(4096, 64);
    for (PhySky* sky : {static_cast<PhySky*>(&zero), static_cast<PhySky*>(&preetham)}) {
        const float distance = 1.496e11f, exposure = 0.5f;
        // The texture is built in the pool, which is declared outside the loop and outlives it, so
        // the test deletes nothing.
        TexturePhySun* t = sky->makeSunTexture(distance, exposure, &pool);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->textureFlags(), 2u);
        Rgba in, out;
        t->evaluate(in, sunOf(*sky) * 3.0f);  // any length: normalised
        // The offset turns the lookup by about 0.011 to 0.012 radians for these two suns, well
        // past the disc's radius of 0.0046, so the result must be exactly black.
        const Vec3f off = normalize(sunOf(*sky) + Vec3f{0.01f, 0.0f, 0.01f});
        t->evaluate(out, off);
        EXPECT_EQ(out.r + out.g + out.b, 0.0f);
        EXPECT_EQ(in.a, 1.0f);
        // A square of side 2 s at the distance, of the texture's radiance,
        // gives what the sun disc gives: radiance x solid angle x exposure.
        const double s = sky->sunSize(distance, false);
        const double squareSolidAngle = 4.0 * s * s / (double(distance) * distance);
        // The tolerance is scaled by the irradiance before exposure, so at exposure 0.5 it allows
        // a relative error of 2e-4.
        EXPECT_NEAR(in.r * squareSolidAngle, sky->sunRadiance[0] * sky->sunSolidAngle * exposure,
                    1e-4 * sky->sunRadiance[0] * sky->sunSolidAngle);
        EXPECT_NEAR(in.b * squareSolidAngle, sky->sunRadiance[2] * sky->sunSolidAngle * exposure,
                    1e-4 * sky->sunRadiance[2] * sky->sunSolidAngle);
    }
    EXPECT_NEAR(zero.sunRadiance[0], 46581.5f, 1.0f);
}

TEST_F(SkyBackgrounds, SunSolidAngleMultiplierMustBePositive)
{
    float a = -1.0f;
    EXPECT_FALSE(sunSolidAngleFor(0.0f, a));
    EXPECT_FALSE(sunSolidAngleFor(-2.0f, a));
    // NaN needs its own case because it compares false with everything: a test written as "x <= 0"
    // would let it through.
    EXPECT_FALSE(sunSolidAngleFor(std::nanf(""), a));
    EXPECT_FALSE(sunSolidAngleFor(INFINITY, a));
    ASSERT_TRUE(sunSolidAngleFor(2.0f, a));
    EXPECT_FLOAT_EQ(a, 2.0f * kSunSolidAngle);
}

TEST_F(SkyBackgrounds, SunDiscInBackgrounds)
{
    PhySkyPreetham sky(kSun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    BackgroundPhysky bg(&sky, 0.25f);
    const Vec3f s = sunOf(sky);
    float skyAtSun[3];
    const float sv[3] = {s.x, s.y, s.z};
    sky.skyRadiance(sv, skyAtSun);

    RayContext rc = rayAlong(s);
    Vec3f c;
    bg.shade(rc, c, nullptr);
    EXPECT_FLOAT_EQ(c.x, skyAtSun[0]) << "flag bit 0 clear: no sun disc";

    // Bit 0 is set on the sky after the background was made, and the next shade call must already
    // show the sun, so the background has to read the flag at shading time.
    sky.setFlags(1);
    bg.shade(rc, c, nullptr);
    EXPECT_NEAR(c.x, skyAtSun[0] + sky.sunRadiance[0], 1e-3f * sky.sunRadiance[0]) << "full sun, weight 1";
    SampleChannels smp{};
    smp.layout = ChannelLayout::empty();
    bg.shadeSample(rc, smp, nullptr);
    EXPECT_EQ(smp.scalar[0], 0.25f);
    // The luminosity slot holds the sun's radiance alone, while the RGB slot below holds sky and
    // sun together.
    EXPECT_FLOAT_EQ(smp.slot(slotLuminosity)[1], sky.sunRadiance[1]);
    EXPECT_NEAR(smp.slot(slotRGB)[1], skyAtSun[1] + sky.sunRadiance[1], 1e-3f * sky.sunRadiance[1]);

    rc.flags |= 0x400000;
    bg.shade(rc, c, nullptr);
    EXPECT_FLOAT_EQ(c.x, skyAtSun[0]) << "rays that must not see the sun";

    // A wide pixel footprint: the lookup moves towards the centre and the
    // sun is weighted down.
    RayContextD wide{};
    wide.rc = rayAlong(s);
    // sunDiscAntialias is handed wide.rc alone, so this flag is what announces that the direction
    // derivatives in the enclosing RayContextD are filled in.
    wide.rc.flags |= RC_DIFFERENTIALS;
    // The sun direction has no z component, so this cross product cannot vanish. With b it gives
    // two unit axes across the sun's direction, and the footprint below is 0.01 by 0.005 radians
    // along them.
    Vec3f a = cross(s, Vec3f{0, 0, 1});
    a = a / length(a);
    const Vec3f b = cross(s, a);
    wide.d.dDdx = a * 0.01f;
    wide.d.dDdy = b * 0.005f;
    wide.rc.direction = normalize(s + a * 0.006f);  // outside the disc (radius 0.0046)
    Vec3f D;
    float w;
    sunDiscAntialias(sky, wide.rc, D, w);
    EXPECT_GT(w, 0.0f);
    EXPECT_LT(w, 0.25f);
    // A larger cosine means a smaller angle, so this says that D lies within the disc although the
    // ray's own direction, 0.006 radians off, does not.
    EXPECT_GT(dot(D, s), sky.sunCosine) << "pulled into the disc";
    sky.setFlags(0);
}

// A sky whose aerial perspective is known, counting its preparations.
class FogSky final : public PhySkyZero {
public:
    // The base constructor runs before any member of FogSky exists; kDown and kWhite can be passed
    // to it because they are static.
    FogSky() : PhySkyZero(kDown, kWhite, 1.0f, kSunSolidAngle) {}
    // Fixed factors make the haze easy to predict: a colour becomes colour x 0.5 + 0.1, so 2 turns
    // into 1.1. The method is const, which is why lastDistance is mutable.
    void aerialPerspective(const float*, float distance, float e[3], float i[3]) const override
    {
        lastDistance = distance;
        for (int k = 0; k < 3; ++k) {
            e[k] = 0.5f;
            i[k] = 0.1f;
        }
    }
    // Replaces the base's preparation with a count, so a test can tell which builds prepare the
    // sky.
    void initialise(EasyThreadsGroup*) override { ++initialised; }
    mutable float lastDistance = -1.0f;
    int initialised = 0;
    static constexpr float kDown[3] = {0, 1, 0};
    static constexpr float kWhite[3] = {1, 1, 1};
};

TEST_F(SkyBackgrounds, SkyEnvironmentGating)
{
    FogSky sky;
    // Counts the test itself as an owner of this stack object, so the count checked after the loop
    // is 1 and not 0.
    sky.retain();
    struct Case {
        int32_t flags;
        // A t of RAY_FAR stands for a ray that left the scene. A ray that hit something at 5 is
        // hazed if its weight is above zero or ENV_EVERY_RAY is set.
        float weight, t;
        bool acts;
    } cases[] = {
        {0, 0.0f, 5.0f, false},
        {0, 0.0f, RAY_FAR, false},
        {ENV_ESCAPING_RAYS, 0.0f, RAY_FAR, true},
        {ENV_ESCAPING_RAYS, 0.0f, 5.0f, false},
        {0, 0.5f, 5.0f, true},
        {ENV_EVERY_RAY, 0.0f, 5.0f, true},
        // A ray that left the scene sees the sky, which holds the air
        // already: only flag 8 hazes it, whatever the ray's weight.
        {0, 1.0f, RAY_FAR, false},
        {ENV_EVERY_RAY, 1.0f, RAY_FAR, false},
        {ENV_ESCAPING_RAYS, 1.0f, RAY_FAR, true},
        {ENV_EVERY_RAY | ENV_ESCAPING_RAYS, 0.0f, RAY_FAR, true},
    };
    for (const Case& c : cases) {
        ev_physky env(nullptr, &sky, c.flags);
        RayContext rc = rayAlong(Vec3f{1, 0, 0});
        rc.weight = c.weight;
        rc.t = c.t;
        // Cleared for each case, so a distance left by an earlier one cannot satisfy the check
        // below.
        sky.lastDistance = -1.0f;
        Vec3f col{1, 2, 3};
        env.apply(col, rc);
        if (c.acts) {
            EXPECT_FLOAT_EQ(col.y, 1.1f) << c.flags << " " << c.weight;
            EXPECT_EQ(sky.lastDistance, c.t);
        } else {
            EXPECT_FLOAT_EQ(col.y, 2.0f) << c.flags << " " << c.weight;
        }
    }
    EXPECT_EQ(sky.useCount(), 1);
    // One preparation for each of the ten cases, including those where the haze does not act.
    EXPECT_EQ(sky.initialised, 10);
}

TEST_F(SkyBackgrounds, PhysicalSkyNodeBuilds)
{
    MultiAllocator<char> pool(65536, 256);
    ShaderBuildSettings settings;
    auto* sky = new FogSky;
    // The test's own reference keeps the sky alive after both nodes are released, so its count can
    // still be read at the end.
    sky->retain();
    {
        // A context of its own for the node without a sky: the fallback flag it raises must not
        // reach the second context, which is checked to be free of it.
        ShaderBuildContext ctx(0, &pool, settings, nullptr);
        auto* none = new MBackgroundPhySky(nullptr, nullptr, true, 1.0f, 0);
        none->retain();
        Surface* s = none->buildBackground(ctx);
        EXPECT_NE(dynamic_cast<Background*>(s), nullptr);
        EXPECT_EQ(dynamic_cast<BackgroundTexture*>(s), nullptr);
        EXPECT_TRUE(ctx.flags & SBC_FALLBACK);
        EXPECT_NE(dynamic_cast<EnvironmentEmpty*>(none->buildEnvironment(ctx)), nullptr);
        none->release();
    }
    ShaderBuildContext ctx(0, &pool, settings, nullptr);
    auto* plain = new MBackgroundPhySky(nullptr, sky, false, 0.5f, 0);
    auto* withEnv = new MBackgroundPhySky(nullptr, sky, true, 0.5f, ENV_ESCAPING_RAYS);
    plain->retain();
    withEnv->retain();
    // One reference from the test and one from each of the two nodes.
    EXPECT_EQ(sky->useCount(), 3);
    Surface* p = plain->buildBackground(ctx);
    EXPECT_NE(dynamic_cast<BackgroundPhysky*>(p), nullptr);
    EXPECT_EQ(dynamic_cast<BackgroundPhyskyWithEnvironment*>(p), nullptr);
    // Building a background without an environment leaves the sky unprepared; the build with one,
    // next, prepares it once.
    EXPECT_EQ(sky->initialised, 0);
    auto* w = dynamic_cast<BackgroundPhyskyWithEnvironment*>(withEnv->buildBackground(ctx));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sky->initialised, 1);
    RayContext rc = rayAlong(Vec3f{0, 0, 1});
    Vec3f c;
    w->shade(rc, c, nullptr);
    EXPECT_FLOAT_EQ(c.x, 0.1f) << "black sky x 0.5 + 0.1";
    EXPECT_EQ(sky->lastDistance, RAY_FAR);
    auto* env = dynamic_cast<ev_physky*>(withEnv->buildEnvironment(ctx));
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->flags, ENV_ESCAPING_RAYS);
    EXPECT_FALSE(ctx.flags & SBC_FALLBACK);
    EXPECT_NE(dynamic_cast<TexturePhySky*>(plain->emittingTexture(ctx)), nullptr);
    // The pool's environment holds no reference of its own.
    EXPECT_EQ(sky->useCount(), 3);
    plain->release();
    withEnv->release();
    EXPECT_EQ(sky->useCount(), 1);
    sky->release();
}

}  // namespace
