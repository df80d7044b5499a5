// Background lights and backgrounds in traced scenes: a white floor under a
// uniform white sky (the furnace) with and without a sphere that hides part
// of the sky, and escaping rays that see the background texture.
#include <gtest/gtest.h>

#include <cmath>

#include "lights/lights_background.h"
#include "shading/environment/backgrounds.h"
#include "shading/surfaces/surfaces_basic.h"
#include "tests/lights/lightscene.h"

namespace {

using lighttest::Matte;
using lighttest::TestScene;

// The mean and standard error of a floor point's colour over n traces.
void floorMean(TestScene& s, int n, double& mean, double& se)
{
    TraceState ts;
    s.bind(ts);
    double sum = 0, sq = 0;
    for (int i = 0; i < n; ++i) {
        const lighttest::Pixel px = lighttest::trace(ts, Vec3f{3, 0.5f, 0}, Vec3f{0, 0, 0});
        sum += px.colour.y;
        sq += double(px.colour.y) * px.colour.y;
    }
    mean = sum / n;
    se = std::sqrt(std::max(0.0, sq / n - mean * mean) / n);
}

struct Furnace {
    TestScene scene;
    Matte white{1.0f};
    t_color sky{Rgba{1, 1, 1, 1}};
    BackgroundTexture background{&sky};
    LightBackground* light = newLightBackground(nullptr);

    explicit Furnace(float occluderRadius)
    {
        lighttest::addPlane(scene, Vec3f{0, 1, 0}, Vec3f{0, 0, 0}, &white.surface);
        if (occluderRadius > 0) lighttest::addSphere(scene, Vec3f{0, 2, 0}, occluderRadius, &white.surface);
        scene.build();
        scene.background = &background;
        light->flags = LF_CAST_SHADOWS | LF_COLOR_TEXTURED;
        light->colorTexture = &sky;
        scene.addLight(light);
    }
    ~Furnace() { std::free(light); }
};

TEST(BackgroundScene, FurnaceAndAnOccluder)
{
    double m, se;
    {
        Furnace open(0.0f);
        floorMean(open.scene, 300, m, se);
        EXPECT_NEAR(m, 1.0, 3 * se + 1e-6);
    }
    {
        // A sphere of radius 1 two units above hides the cosine-weighted
        // share (1/2)^2 of the sky; its white lower half is not lit itself,
        // so it is dark to direct light.
        Furnace covered(1.0f);
        floorMean(covered.scene, 300, m, se);
        EXPECT_NEAR(m, 0.75, 3 * se + 1e-6);
    }
}

TEST(BackgroundScene, EscapingRaysSeeTheBackground)
{
    TestScene scene;
    BackgroundSky sky(Rgba{1, 0, 0, 1}, Rgba{0, 1, 0, 1}, Rgba{0, 0, 1, 1}, Rgba{1, 1, 0, 1}, Vec3f{0, 1, 0});
    BackgroundTexture bg(&sky);
    Matte grey(0.5f);
    lighttest::addPlane(scene, Vec3f{0, 1, 0}, Vec3f{0, -10, 0}, &grey.surface);
    scene.build();
    scene.background = &bg;
    TraceState ts;
    scene.bind(ts);
    const Vec3f dirs[] = {{0, 1, 0}, {0.6f, 0.8f, 0}, {0.8f, 0.1f, -0.59f}, {1, 0, 0}};
    for (const Vec3f& d0 : dirs) {
        const Vec3f d = normalize(d0);
        Rgba want;
        sky.evaluate(want, d);
        const lighttest::Pixel px = lighttest::trace(ts, Vec3f{0, 0, 0}, d);
        EXPECT_NEAR(px.colour.x, want.r, 1e-6);
        EXPECT_NEAR(px.colour.y, want.g, 1e-6);
        EXPECT_NEAR(px.colour.z, want.b, 1e-6);
        EXPECT_EQ(px.shape, nullptr);
    }
}

}  // namespace

// A glossy reflection that also sums a lobe-weighted background light under
// the uniform sky that light samples: a cut-off ray (weight 0, one
// reflection ray) weighs that ray against the light's samples as the
// weighted rays are, so its mean is the weighted one: the sky neither
// counted twice nor its share through the light lost.
TEST(BackgroundScene, GlossyReflectionOfTheLitSkyIsUnbiasedForCutOffRays)
{
    TestScene scene;
    t_color white{Rgba{1, 1, 1, 1}};
    BackgroundTexture background{&white};
    s_astatreflect glossy(0xc000, nullptr, 0.6f, AdaptiveSampleSettings{4, 16, 0.0001f});
    glossy.setFlags(SF_DIRECT_LIGHTS, 1);
    lighttest::addPlane(scene, Vec3f{0, 1, 0}, Vec3f{0, 0, 0}, &glossy);
    scene.build();
    scene.background = &background;
    LightBackground* light = newLightBackground(nullptr);
    light->flags = LF_CAST_SHADOWS | LF_COLOR_TEXTURED;
    light->colorTexture = &white;
    light->setLobeWeighting(true);
    scene.addLight(light);
    TraceState ts;
    scene.bind(ts);
    ts.generator.seed(31);
    auto estimate = [&](float weight, int n, double& mean, double& se) {
        double sum = 0, sq = 0;
        for (int i = 0; i < n; ++i) {
            RayContextD r;
            shadingtest::primary(r, ts, Vec3f{3, 0.5f, 0}, Vec3f{-3, -0.5f, 0.2f});
            r.rc.weight = weight;
            Vec3f c{-1, -1, -1};
            r.rc.traceColor(c);
            sum += c.y;
            sq += double(c.y) * c.y;
        }
        mean = sum / n;
        se = std::sqrt(std::max(0.0, sq / n - mean * mean) / n);
    };
    double mw, sw, ms, ss;
    estimate(1.0f, 2000, mw, sw);
    estimate(0.0f, 20000, ms, ss);
    const double sigma = std::sqrt(sw * sw + ss * ss);
    EXPECT_GT(mw, 0.1);
    EXPECT_LT(sigma, 0.01 * mw);
    EXPECT_NEAR(ms, mw, 3 * sigma + 1e-6);
    std::free(light);
}
