// Backgrounds and environments: the gradient skies against their formulas,
// the direction map, the texture background's sample, the sky node's build
// choices, and the environment tables, chains and imported fog.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/raycontext.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/environments.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"

namespace {

// Checks backgrounds and environments at two levels: runtime objects evaluated against hand-worked
// values, and scene nodes whose build methods must pick the right runtime class. Build supplies
// the pool, settings and context that a node builds into, and Held keeps a node in use while its
// products are examined. Background tests set a ray direction and read a colour, whereas
// environment tests start from a colour and see it changed in place. Build flags accumulate in the
// context, so a test that expects a flag to be clear needs a fresh Build.
struct Build {
    MultiAllocator<char> pool{65536, 256};
    ShaderBuildSettings settings;
    ShaderBuildContext ctx{0, &pool, settings, nullptr};
};

// Takes one use of a newly created node and gives it back at scope end, so the node's lifetime
// follows the block even when an ASSERT returns early.
template <class T>
struct Held {
    template <class... A>
    explicit Held(A&&... a) : node(new T(std::forward<A>(a)...))
    {
        node->retain();
    }
    ~Held() { node->release(); }
    T* operator->() const { return node; }
    T* node;
};

// Distinct primary mixes make a wrong pairing visible: a blend of the wrong two ends, or with
// swapped weights, changes at least one channel.
const Rgba kZenith{1, 0, 0, 1}, kUpper{0, 1, 0, 1}, kNadir{0, 0, 1, 1}, kLower{1, 1, 0, 1};

void expectRgba(const Rgba& got, const Rgba& want, const char* what)
{
    EXPECT_NEAR(got.r, want.r, 1e-6) << what;
    EXPECT_NEAR(got.g, want.g, 1e-6) << what;
    EXPECT_NEAR(got.b, want.b, 1e-6) << what;
    EXPECT_NEAR(got.a, want.a, 1e-6) << what;
}

// The two weights are independent and are not normalised here; the cases below pass pairs that add
// up to 1.
Rgba lerp(const Rgba& a, float fa, const Rgba& b, float fb)
{
    return Rgba{a.r * fa + b.r * fb, a.g * fa + b.g * fb, a.b * fa + b.b * fb, a.a * fa + b.a * fb};
}

TEST(BackgroundSkies, GradientsFollowTheUpCosine)
{
    BackgroundSky sky(kZenith, kUpper, kNadir, kLower, Vec3f{0, 2, 0});  // normalised
    BackgroundSkyExt ext(kZenith, kUpper, kNadir, kLower, Vec3f{0, 1, 0}, 2.0f, 3.0f);
    BackgroundSkyExt ones(kZenith, kUpper, kNadir, kLower, Vec3f{0, 1, 0}, 1.0f, 1.0f);
    // Makes {s, 0.5, 0} a unit vector, since 0.75 + 0.25 = 1, so its up cosine is exactly 0.5.
    const float s = std::sqrt(0.75f);
    // With x the cosine to the up vector, the horizon colour's weight is a = (1 - |x|)^exponent
    // and the vertical end gets 1 - a. At x = 0.5 an exponent of 1 gives an even mix, while 2
    // gives 0.25 horizon and 0.75 zenith.
    const struct {
        Vec3f d;
        Rgba plain, withExponents;
    } cases[] = {
        {{0, 1, 0}, kZenith, kZenith},
        // x exactly 0 takes the lower formula: the lower horizon.
        {{1, 0, 0}, kLower, kLower},
        {{0, -1, 0}, kNadir, kNadir},
        // x = 0.5: a = 0.25 with sky exponent 2.
        {{s, 0.5f, 0}, lerp(kZenith, 0.5f, kUpper, 0.5f), lerp(kZenith, 0.75f, kUpper, 0.25f)},
        // x = -0.5: a = 0.125 with ground exponent 3.
        {{0, -0.5f, s}, lerp(kNadir, 0.5f, kLower, 0.5f), lerp(kNadir, 0.875f, kLower, 0.125f)},
    };
    for (const auto& c : cases) {
        Rgba a, b, o;
        sky.evaluate(a, c.d);
        ext.evaluate(b, c.d);
        ones.evaluate(o, c.d);
        expectRgba(a, c.plain, "gradient");
        expectRgba(b, c.withExponents, "exponents");
        // Exponents of 1 must reproduce the plain gradient, because the sky node substitutes the
        // plain class in that case.
        expectRgba(o, a, "exponents 1");
    }
    EXPECT_EQ(sky.textureFlags(), 256u);
    EXPECT_EQ(ext.textureFlags(), 256u);
}

TEST(BackgroundSkies, DirectionMapShowsTheRayDirection)
{
    BackgroundDirectionsMap map;
    RayContext rc{};
    rc.initBare(nullptr);
    rc.direction = Vec3f{0.6f, -0.8f, 0.0f};
    Rgba c;
    map.evaluateAtHit(c, rc);
    // Each component maps from -1..1 to 0..1 as (d + 1) / 2: 0.6 gives 0.8, -0.8 gives 0.1 and 0
    // gives 0.5. Alpha is 1.
    expectRgba(c, Rgba{0.8f, 0.1f, 0.5f, 1.0f}, "direction");
}

TEST(BackgroundSkies, TextureBackgroundSample)
{
    t_color tex(Rgba{0.2f, 0.3f, 0.4f, 0.5f});
    // The two numbers are a scale and an offset for the texture's alpha only: 0.5 x 0.5 + 0.25 =
    // 0.5. The colour reaches both the RGB and the other slot unscaled.
    BackgroundTexture bg(&tex, 0.5f, 0.25f);
    RayContext rc{};
    rc.initBare(nullptr);
    rc.direction = Vec3f{0, 0, 1};
    SampleChannels s{};
    s.layout = ChannelLayout::empty();
    bg.shadeSample(rc, s, nullptr);
    EXPECT_FLOAT_EQ(s.slot(slotRGB)[1], 0.3f);
    EXPECT_FLOAT_EQ(s.slot(slotOther)[2], 0.4f);
    EXPECT_FLOAT_EQ(s.scalar[0], 0.5f * 0.5f + 0.25f);
    Vec3f c;
    bg.shade(rc, c, nullptr);
    EXPECT_FLOAT_EQ(c.x, 0.2f);
    EXPECT_EQ(bg.kind(), 18);
    // The background serves as its own emission info. The cast selects that base, whose address
    // within the object may differ from the object's own.
    EXPECT_EQ(bg.emissionInfo(), static_cast<LemSurfaceInfo*>(&bg));
    Background black;
    black.shade(rc, c, nullptr);
    EXPECT_EQ(c.x + c.y + c.z, 0.0f);
    // A plain black background emits nothing and therefore offers no emission info.
    EXPECT_EQ(black.emissionInfo(), nullptr);
}

TEST(BackgroundNodes, SkyNodeBuildsWhatItsColoursNeed)
{
    Build b;
    {
        // A single colour needs no gradient, so the texture collapses to a constant, though the
        // background still wraps a texture.
        Held<MBackgroundSky> uniform(Rgba{0.2f, 0.3f, 0.4f, 1});
        Texture* t = uniform->buildTexture(b.ctx);
        ASSERT_NE(dynamic_cast<t_color*>(t), nullptr);
        EXPECT_NE(dynamic_cast<BackgroundTexture*>(uniform->buildBackground(b.ctx)), nullptr);
    }
    {
        Held<MBackgroundSky> black(Rgba{0, 0, 0, 0});
        Surface* s = black->buildBackground(b.ctx);
        ASSERT_NE(dynamic_cast<Background*>(s), nullptr);
        // The first cast alone would also accept a class derived from Background, so this one
        // rules out the textured kind.
        EXPECT_EQ(dynamic_cast<BackgroundTexture*>(s), nullptr);
        EXPECT_NE(dynamic_cast<TextureBlack*>(black->buildTexture(b.ctx)), nullptr);
        EXPECT_EQ(black->emittingTexture(b.ctx), nullptr);
    }
    {
        // The node takes its horizon colours first and the vertical ends after them, unlike the
        // runtime sky, which pairs each end with its horizon. The build has to reorder them;
        // evaluating along the up vector would otherwise not return the zenith colour.
        Held<MBackgroundSky> grad(kUpper, kLower, kZenith, kNadir, Vec3f{0, -1, 0});
        auto* t = dynamic_cast<BackgroundSky*>(grad->buildTexture(b.ctx));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(dynamic_cast<BackgroundSkyExt*>(t), nullptr);
        Rgba c;
        t->evaluate(c, Vec3f{0, -1, 0});
        expectRgba(c, kZenith, "up is the given direction");
        // One exponent other than 1 is enough to require the extended class.
        Held<MBackgroundSky> gamma(kUpper, kLower, kZenith, kNadir, Vec3f{0, 1, 0}, 2.0f, 1.0f);
        EXPECT_NE(dynamic_cast<BackgroundSkyExt*>(gamma->buildTexture(b.ctx)), nullptr);
    }
    Held<MBackgroundDirections> dirs;
    EXPECT_NE(dynamic_cast<BackgroundDirectionsMap*>(dirs->buildTexture(b.ctx)), nullptr);
    auto* bt = dynamic_cast<BackgroundTexture*>(dirs->buildBackground(b.ctx));
    ASSERT_NE(bt, nullptr);
    EXPECT_NE(dynamic_cast<BackgroundDirectionsMap*>(bt->texture), nullptr);
}

// An environment that adds or multiplies, to see the order.
class AddEnv final : public Environment {
public:
    explicit AddEnv(float v) : v(v) {}
    void apply(Vec3f& c, RayContext&) override { c = c + Vec3f{v, v, v}; }
    float v;
};
class MulEnv final : public Environment {
public:
    explicit MulEnv(float v) : v(v) {}
    void apply(Vec3f& c, RayContext&) override { c = c * v; }
    float v;
};

TEST(Environments, TableAppliesInOrder)
{
    Build b;
    // The table is made with two slots, which the caller fills before applying it.
    ev_table* t = ev_table::make(b.ctx, 2);
    ASSERT_NE(t, nullptr);
    AddEnv add(1.0f);
    MulEnv mul(3.0f);
    t->entries[0] = &add;
    t->entries[1] = &mul;
    RayContext rc{};
    rc.initBare(nullptr);
    Vec3f c{1, 2, 3};
    t->apply(c, rc);
    // Adding first gives (1 + 1) x 3 = 6; the opposite order would give 1 x 3 + 1 = 4.
    EXPECT_FLOAT_EQ(c.x, 6.0f);
    EXPECT_FLOAT_EQ(c.z, 12.0f);
    SampleChannels s{};
    s.layout = ChannelLayout::empty();
    s.slot(slotRGB)[0] = 1.0f;
    t->applySample(s, rc);
    // The sample path must keep the same order as the plain colour path.
    EXPECT_FLOAT_EQ(s.slot(slotRGB)[0], 6.0f);
}

// A background node whose environment is a known one.
class EnvNode final : public MBackground {
public:
    explicit EnvNode(Environment* e) : env(e) {}
    Environment* buildEnvironment(ShaderBuildContext&) override { return env; }
    Environment* env;
};

TEST(Environments, ChainsCombineTheirChildren)
{
    Build b;
    AddEnv a(1.0f);
    MulEnv m(2.0f);
    // With both slots empty, the chain still returns a usable environment that does nothing, and
    // it marks the context as having fallen back.
    Held<MChain> none(2);
    Environment* e = none->buildEnvironment(b.ctx);
    EXPECT_NE(dynamic_cast<EnvironmentEmpty*>(e), nullptr);
    EXPECT_TRUE(b.ctx.flags & SBC_FALLBACK);

    // The fallback flag is still set in the first context, so the next checks need a new one.
    Build b1;
    Held<MChain> one(2);
    // Slot 0 stays empty, so the chain has to skip it. A lone child is returned directly, with no
    // table around it.
    one->setChild(1, new EnvNode(&a));
    EXPECT_EQ(one->buildEnvironment(b1.ctx), &a);
    EXPECT_FALSE(b1.ctx.flags & SBC_FALLBACK);

    Held<MChain> two(2);
    two->setChild(0, new EnvNode(&m));
    two->setChild(1, new EnvNode(&a));
    auto* t = dynamic_cast<ev_table*>(two->buildEnvironment(b1.ctx));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->count, 2);
    // Table entries follow the slot order, which matters because multiplying and adding do not
    // commute.
    EXPECT_EQ(t->entries[0], &m);
    EXPECT_EQ(t->entries[1], &a);
}

// Fog of a fixed transmittance and colour that records its sample counts.
class FakeFog final : public LwFogEnvironment {
public:
    void integrate(const RayContext&, const Segment& s, Vec3f& fog, Vec3f& t) override
    {
        counts.push_back(s.samples);
        start = s.start;
        fog = Vec3f{0.1f, 0.2f, 0.3f};
        t = Vec3f{0.5f, 0.5f, 0.5f};
    }
    std::vector<int32_t> counts;
    float start = -1.0f;
};

TEST(Environments, ImportedFog)
{
    FakeFog fog;
    TraceState ts{};
    ts.init(0, 0);
    ts.sceneEpsilon = 0.01f;
    RayContext rc{};
    rc.initBare(&ts);
    rc.t = 10.0f;

    ev_lightwave off(&fog, 0, 4);
    rc.weight = 0.0f;
    Vec3f c{1, 1, 1};
    off.apply(c, rc);
    EXPECT_FLOAT_EQ(c.x, 1.0f) << "weight 0 without flag bit 1: untouched";
    EXPECT_TRUE(fog.counts.empty());

    // 4 x 0.6 + u truncates to 2 or 3; the uniform number decides.
    ev_lightwave on(&fog, 0, 4);
    rc.weight = 0.6f;
    // The count is 3 when u is at least 0.6, so 200 rays make it practically certain that both
    // counts occur.
    for (int i = 0; i < 200; ++i) on.apply(c, rc);
    bool two = false, three = false;
    for (int32_t n : fog.counts) {
        EXPECT_TRUE(n == 2 || n == 3) << n;
        two |= n == 2;
        three |= n == 3;
    }
    EXPECT_TRUE(two && three);
    EXPECT_FLOAT_EQ(fog.start, 0.2f);
    // 4 x 0 + 0 truncates to 0, and the count is raised to at least one sample.
    EXPECT_EQ(on.sampleCount(0.0f, 0.0f), 1);

    // This flag makes even a ray of weight 0 integrate the fog, which the first case skipped.
    ev_lightwave every(&fog, ENV_EVERY_RAY, 4);
    rc.weight = 0.0f;
    c = Vec3f{1, 1, 1};
    every.apply(c, rc);
    // The colour is dimmed by the transmittance and then the fog is added: 1 x 0.5 + 0.1 = 0.6,
    // and 0.5 + 0.3 = 0.8 in z.
    EXPECT_FLOAT_EQ(c.x, 0.6f);
    EXPECT_FLOAT_EQ(c.z, 0.8f);
    SampleChannels s{};
    s.layout = ChannelLayout::empty();
    s.slot(slotRGB)[0] = 1.0f;
    s.slot(slotOther)[1] = 1.0f;
    s.scalar[0] = 0.0f;
    every.applySample(s, rc);
    EXPECT_FLOAT_EQ(s.slot(slotRGB)[0], 0.6f);
    EXPECT_FLOAT_EQ(s.slot(slotOther)[1], 0.7f);
    // The scalar gains the fog's opacity: starting from 0 it becomes 1 - 0.5 x (1 - 0) = 0.5. Both
    // colour slots receive the same fog as the plain colour.
    EXPECT_FLOAT_EQ(s.scalar[0], 0.5f);
}

}  // namespace
