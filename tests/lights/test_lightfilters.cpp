// Light filters around a recording inner light: the fades, the range limit,
// the visibility flags, the photon multiplier and the shadow cache.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "shading/surfaces/surface.h"
#include "tests/lights/lightscene.h"

namespace {

// Answers a fixed colour and records the weight and how often it was asked.
class Recorder : public LightPos {
public:
    void illuminate(RayContext& rc, WeightSampler&, Vec3f& colour) override
    {
        ++calls;
        seenWeight = rc.weight;
        if (fail) throw std::runtime_error("inner");
        colour = value;
    }
    Vec3f value{0.5f, 0.5f, 0.5f};
    float seenWeight = -1.0f;
    int calls = 0;
    bool fail = false;
};

struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};
template <class T>
using Owned = std::unique_ptr<T, HeapFree>;

WeightSamplerNeutral lobe;

struct Hit {
    TraceState ts;
    RayContextD r;
    explicit Hit(const Vec3f& p, uint32_t flags = 0, float weight = 1.0f)
    {
        ts.init(0, 0);
        ts.time = 0.5f;
        lighttest::hitAt(r, ts, p, Vec3f{0, 0, 1});
        r.rc.flags = flags;
        r.rc.weight = weight;
    }
};

Vec3f run(Light& f, Hit& h)
{
    Vec3f c{-1, -1, -1};
    f.illuminate(h.r.rc, lobe, c);
    return c;
}

}  // namespace

TEST(LightFilters, FadesScaleWeightAndResult)
{
    Recorder inner;
    Owned<l_fadedist> fade(newFadeDistFilter(nullptr, &inner, 1.0f));
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->color.x, 1.0f);
    struct Case {
        float d, weight, factor;
    } cases[] = {{2.0f, 0.25f, 0.25f}, {0.5f, 1.0f, 4.0f}};
    for (const Case& c : cases) {
        Hit h(Vec3f{c.d, 0, 0}, 0, 1.0f);
        const Vec3f col = run(*fade, h);
        EXPECT_FLOAT_EQ(inner.seenWeight, c.weight) << c.d;
        EXPECT_FLOAT_EQ(col.x, 0.5f * c.factor) << c.d;
        EXPECT_FLOAT_EQ(h.r.rc.weight, 1.0f) << "weight restored";
    }
    // The weight comes back also when the inner light unwinds.
    inner.fail = true;
    Hit h(Vec3f{2, 0, 0}, 0, 0.75f);
    EXPECT_THROW(run(*fade, h), std::runtime_error);
    EXPECT_FLOAT_EQ(h.r.rc.weight, 0.75f);
    inner.fail = false;

    Owned<l_fadelinear> lin(newFadeLinearFilter(nullptr, &inner, 1.0f, 4.0f));
    Hit h1(Vec3f{1, 0, 0});
    EXPECT_FLOAT_EQ(run(*lin, h1).y, 0.5f * 0.75f);
    EXPECT_FLOAT_EQ(inner.seenWeight, 0.75f);
    const int before = inner.calls;
    Hit h2(Vec3f{4, 0, 0});
    EXPECT_EQ(run(*lin, h2).y, 0.0f);
    EXPECT_EQ(inner.calls, before) << "beyond the range the inner light is not asked";

    Owned<l_fadereverse> rev(newFadeReverseFilter(nullptr, &inner, 1.0f, 2.0f));
    Hit h3(Vec3f{4, 0, 0});
    EXPECT_FLOAT_EQ(run(*rev, h3).z, 0.25f);
    EXPECT_FLOAT_EQ(inner.seenWeight, 0.5f);
}

// A hit on the light itself gets no light from a fade, never inf or NaN.
TEST(LightFilters, FadesAtDistanceZeroGiveZero)
{
    Recorder inner;
    Owned<l_fadedist> fade(newFadeDistFilter(nullptr, &inner, 1.0f));
    Owned<l_fadereverse> rev(newFadeReverseFilter(nullptr, &inner, 1.0f, 2.0f));
    for (Light* f : {static_cast<Light*>(fade.get()), static_cast<Light*>(rev.get())}) {
        Hit h(Vec3f{0, 0, 0});
        const Vec3f c = run(*f, h);
        EXPECT_EQ(c.x, 0.0f);
        EXPECT_EQ(c.z, 0.0f);
    }
}

TEST(LightFilters, RangeLimiterClipsAndCuts)
{
    Recorder inner;
    Owned<LightRangeLimiter> lim(newRangeLimiter(nullptr, &inner, 10.0f, 0.1f));
    inner.value = Vec3f{0.5f, 0.05f, 0.1f};
    Hit h(Vec3f{9.99f, 0, 0});
    const Vec3f c = run(*lim, h);
    EXPECT_FLOAT_EQ(c.x, 0.4f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 0.0f);
    const int before = inner.calls;
    Hit far(Vec3f{10.0f, 0, 0});
    EXPECT_EQ(run(*lim, far).x, 0.0f);
    EXPECT_EQ(inner.calls, before);
}

TEST(LightFilters, UnseenByRaysFlagMatrix)
{
    Recorder inner;
    Owned<LightUnseenByRays> f(newUnseenByRays(nullptr, &inner));
    struct Case {
        uint32_t flags;
        bool lit;
    } cases[] = {{0x400200u, true}, {0u, true}, {0x200u, false}, {0x400000u, true}};
    for (const Case& c : cases) {
        Hit h(Vec3f{1, 0, 0}, c.flags);
        EXPECT_EQ(run(*f, h).x > 0.0f, c.lit) << std::hex << c.flags;
    }
}

TEST(LightFilters, PhotonMultiplierOnlyInGlobalPass)
{
    Recorder inner;
    Owned<LightPhotonMultiplier> f(newPhotonMultiplier(nullptr, &inner, 3.0f, 2.0f));
    Hit plain(Vec3f{1, 0, 0}, 0, 0.5f);
    EXPECT_FLOAT_EQ(run(*f, plain).x, 0.5f);
    EXPECT_FLOAT_EQ(inner.seenWeight, 0.5f);
    Hit global(Vec3f{1, 0, 0}, RC_GLOBAL_PASS, 0.5f);
    EXPECT_FLOAT_EQ(run(*f, global).x, 1.0f);
    EXPECT_FLOAT_EQ(inner.seenWeight, 1.0f);
}

TEST(LightFilters, ForwardingAndHiddenPrepare)
{
    Recorder inner;
    inner.position = Vec3f{1, 2, 3};
    inner.flags = LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF;
    Owned<l_fadedist> f(newFadeDistFilter(nullptr, &inner, 2.0f));
    EXPECT_EQ(f->flags, inner.flags);
    Vec3f p;
    EXPECT_TRUE(f->positionAt(p, 0.5f));
    EXPECT_EQ(p.y, 2.0f);
    p_ver v{};
    EXPECT_EQ(f->pathElement1(v), 0.0f);
    f->setShadows(false);
    EXPECT_FALSE(f->flags & LF_CAST_SHADOWS);
    EXPECT_FALSE(inner.flags & LF_CAST_SHADOWS);
    EXPECT_EQ(newFadeDistFilter(nullptr, nullptr, 1.0f), nullptr);
}

// The cache learns a dark direction and then skips points beyond it; an
// empty neighbour always asks the inner light.
TEST(LightFilters, ShadowCacheSkipsKnownDarkDirections)
{
    Recorder inner;
    inner.value = Vec3f{0, 0, 0};
    Owned<LightShadowCache> f(newShadowCache(nullptr, &inner, 0, 0.0f));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cacheSize, 1) << "a size below 1 counts as 1";
    EXPECT_TRUE(f->prepare(nullptr));
    Hit h(Vec3f{0, 0, -2});
    run(*f, h);
    // With n = 1 there are three cells; the other two are still empty.
    EXPECT_EQ(inner.calls, 1);
    run(*f, h);
    EXPECT_EQ(inner.calls, 2);

    Owned<LightShadowCache> g(newShadowCache(nullptr, &inner, 4, 0.0f));
    g->prepare(nullptr);
    inner.calls = 0;
    // Darken every cell from far away, then a nearer point is asked and a
    // farther one is not.
    for (int i = 0; i < 2000; ++i) {
        const float a = float(i) * 0.0911f, e = std::sin(float(i) * 0.37f);
        const float c = std::sqrt(1.0f - e * e);
        Hit far(Vec3f{5 * c * std::cos(a), 5 * e, 5 * c * std::sin(a)});
        run(*g, far);
    }
    inner.calls = 0;
    Hit nearer(Vec3f{0, 0, 3});
    run(*g, nearer);
    EXPECT_EQ(inner.calls, 1);
    Hit beyond(Vec3f{0, 0, 6});
    run(*g, beyond);
    EXPECT_EQ(inner.calls, 1);
    // At the light's own position the inner light answers.
    inner.value = Vec3f{1, 1, 1};
    Hit at(Vec3f{0, 0, 0});
    EXPECT_EQ(run(*g, at).x, 1.0f);
    // prepare clears the cache.
    g->prepare(nullptr);
    inner.value = Vec3f{0, 0, 0};
    inner.calls = 0;
    run(*g, beyond);
    EXPECT_EQ(inner.calls, 1);
}
