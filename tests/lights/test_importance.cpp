// The light importance sampler and the background lights: grid counts, the
// bounded resample grid, uniform emitters, the same tree on one and eight
// workers, the triangle domain, the presampled distribution against the
// analytic distribution of a known sky, furnace tests and the variance gain
// on a small bright disc.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/ranmar.h"
#include "core/threads.h"
#include "geometry/raycontext.h"
#include "lights/kdsampler.h"
#include "lights/lights_background.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/sampling.h"
#include "tests/capturestream.h"

namespace {

constexpr double kFourPiD = 4.0 * kPiD;

// An emitter whose value at (u, v) is a given function.
class FunctionLight final : public Light {
public:
    explicit FunctionLight(std::function<float(float, float)> fn) : f(std::move(fn)) {}
    float beginSubpathAlt(p_ver&) override { return 1.0f; }
    void evaluate(p_ver& v) override
    {
        const float x = f(v.ray.u, v.ray.v);
        v.colour = Vec3f{x, x, x};
    }
    void illuminate(RayContext&, WeightSampler&, Vec3f& c) override { c = Vec3f{0, 0, 0}; }
    std::function<float(float, float)> f;
};

struct Sampler {
    LockedBlockList list;
    KdSamplerLight sampler;
    Sampler(Light* l, EasyThreadsGroup* group, int32_t workers, float aspect = 2.0f,
            KdSamplerSettings s = KdSamplerSettings{})
        : sampler((list.init(workers), list), group, workers)
    {
        sampler.setup(l, s, 1256.6371f, aspect, 0);
    }
};

float spot(float u, float v)
{
    const float du = u - 0.3f, dv = v - 0.6f;
    return du * du + dv * dv < 0.01f ? 50.0f : 0.5f;
}

TEST(ImportanceSampler, GridCountsAndUniformEmitters)
{
    FunctionLight constant([](float, float) { return 0.7f; });
    Sampler s(&constant, nullptr, 1);
    int32_t c[2];
    s.sampler.aspectCounts(18.0, c);
    EXPECT_EQ(c[0], 6);
    EXPECT_EQ(c[1], 3);
    KdSamplerLightThread* root = s.sampler.runBuild();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(s.sampler.sampleCell(root, 18.0)) << "a constant varies not at all";
    EXPECT_NEAR(s.sampler.rootMean(), 0.7, 1e-6) << "the power factor's mean is the constant";

    KdSamplerSettings off;
    off.energyPerSample = 0.0f;
    FunctionLight varying(spot);
    Sampler none(&varying, nullptr, 1, 2.0f, off);
    EXPECT_FALSE(none.sampler.sampleCell(none.sampler.runBuild(), 18.0)) << "no energy per sample: nothing";
}

TEST(ImportanceSampler, ResampleGridIsBounded)
{
    // A tiny energy per sample asks for an astronomic grid.
    KdSamplerSettings s;
    s.energyPerSample = 1e-30f;
    FunctionLight bright([](float u, float) { return 1e6f * u; });
    Sampler sm(&bright, nullptr, 1, 1.0f, s);
    sm.sampler.sampleCell(sm.sampler.runBuild(), 18.0);
    const double n = double(sm.sampler.rootCounts[0]) * sm.sampler.rootCounts[1];
    EXPECT_LE(n, KdSamplerLight::kMaxGridPoints);
    EXPECT_GT(n, KdSamplerLight::kMaxGridPoints / 2);
}

std::vector<KdRectangle> buildWith(EasyThreadsGroup* group, int32_t workers, bool triangle)
{
    FunctionLight l(spot);
    Sampler s(&l, group, workers);
    s.sampler.triangle = triangle;
    EXPECT_TRUE(s.sampler.sampleCell(s.sampler.runBuild(), 18.0));
    KdDistribution d;
    EXPECT_TRUE(s.sampler.build(d, true));
    return d.rectangles;
}

TEST(ImportanceSampler, SameTreeOnOneAndEightWorkers)
{
    EasyThreadsGroup* group = newThreadGroup();
    const std::vector<KdRectangle> one = buildWith(nullptr, 1, false);
    const std::vector<KdRectangle> eight = buildWith(group, 8, false);
    delete group;
    ASSERT_GT(one.size(), 10u);
    ASSERT_EQ(one.size(), eight.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].weight, eight[i].weight) << i;
        EXPECT_EQ(one[i].origin[0], eight[i].origin[0]) << i;
        EXPECT_EQ(one[i].origin[1], eight[i].origin[1]) << i;
        EXPECT_EQ(one[i].extent[0], eight[i].extent[0]) << i;
        EXPECT_EQ(one[i].extent[1], eight[i].extent[1]) << i;
    }
    // The cells refine towards the spot: the small ones lie near it.
    double spotProbability = 0.0;
    for (size_t i = 0; i < one.size(); ++i) {
        const float cx = one[i].origin[0] + one[i].extent[0] / 2, cy = one[i].origin[1] + one[i].extent[1] / 2;
        const float p = one[i].weight - (i ? one[i - 1].weight : 0.0f);
        if (std::hypot(cx - 0.3f, cy - 0.6f) < 0.12f) spotProbability += p;
    }
    // The spot holds 50 x 0.0314 of about 0.5 + 1.55 of the integral.
    EXPECT_GT(spotProbability, 0.6);
}

TEST(ImportanceSampler, TriangleDomainStaysInside)
{
    for (const KdRectangle& r : buildWith(nullptr, 1, true)) EXPECT_LT(r.origin[0] + r.origin[1], 1.0f);
}

// ---------------------------------------------------------------- background lights

// A background node emitting a given texture.
class TextureNode final : public MBackground {
public:
    explicit TextureNode(Texture* t) : texture(t) {}
    Texture* emittingTexture(ShaderBuildContext&) override { return texture; }
    Texture* texture;
};

// The value 20 inside a cone of cosine 0.95 about an axis, 0.1 elsewhere.
class DiscTexture final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext& rc) override { evaluate(out, rc.direction); }
    void evaluate(Rgba& out, const Vec3f& d) override
    {
        const float v = dot(d, axis) > 0.95f ? 20.0f : 0.1f;
        out = Rgba{v, v, v, 1};
    }
    Vec3f axis{0.0f, 0.8f, 0.6f};
};

struct LightBuild {
    MultiAllocator<char> pool{65536, 256};
    ShaderBuildSettings settings;
    ShaderBuildContext ctx{0, &pool, settings, nullptr};
    TextureNode* node;
    Light* light = nullptr;
    LightBuild(Texture* t, bool presample, PGTextStream* debug = nullptr, EasyThreadsGroup* group = nullptr,
               int32_t workers = 1)
        : node(new TextureNode(t))
    {
        node->retain();
        light = MBackground::createLight(&pool, node, ctx, presample, group, workers, debug);
    }
    ~LightBuild()
    {
        if (light) light->release(nullptr);
        node->release();
    }
};

// A hit on a plane facing +y at the origin, with its own trace state.
struct Hit {
    TraceState ts{};
    RayContext rc{};
    explicit Hit(int32_t seed)
    {
        ts.init(seed, 0);
        rc.initBare(&ts);
        rc.point = Vec3f{0, 0, 0};
        rc.workingNormal = rc.shadingNormal = rc.geometricNormal = Vec3f{0, 1, 0};
        rc.direction = Vec3f{0, -1, 0};
    }
};

struct Estimate {
    double mean, standardError, rmse;
};

Estimate estimate(Light* l, int calls, double truth)
{
    Hit h(3);
    l_w_diffuse lobe;
    double sum = 0.0, sq = 0.0, err = 0.0;
    for (int i = 0; i < calls; ++i) {
        Vec3f c;
        l->illuminate(h.rc, lobe, c);
        const double v = c.y;  // what a white diffuse surface shows
        sum += v;
        sq += v * v;
        err += (v - truth) * (v - truth);
    }
    const double m = sum / calls;
    return Estimate{m, std::sqrt(std::max(0.0, sq / calls - m * m) / calls), std::sqrt(err / calls)};
}

TEST(BackgroundLight, FurnaceUniformWhite)
{
    t_color white(Rgba{1, 1, 1, 1});
    LightBuild b(&white, true);
    auto* bg = dynamic_cast<LightBackground*>(b.light);
    ASSERT_NE(bg, nullptr) << "a uniform background builds no distribution";
    EXPECT_EQ(dynamic_cast<LightPresampled*>(b.light), nullptr);
    EXPECT_NEAR(bg->colorMean, kFourPiD, 1e-4);
    const float bounds[4] = {0, 0, 0, 2};
    LightPowerRecord rec{bounds, nullptr, 0};
    bg->power(rec);
    EXPECT_NEAR(rec.power, 4 * kFourPiD, 1e-3);
    const Estimate e = estimate(bg, 400, 1.0);
    EXPECT_NEAR(e.mean, 1.0, 3 * e.standardError + 1e-6);
    // Behind the plane nothing.
    Hit h(1);
    h.rc.workingNormal = Vec3f{0, 1, 0};
    l_w_diffuse lobe;
    Vec3f c;
    bg->illuminate(h.rc, lobe, c);
    EXPECT_GE(c.y, 0.0f);
}

TEST(BackgroundLight, PresampledAgainstTheAnalyticSky)
{
    // Radiance 1 + x, x the cosine to the zenith: zenith 2, horizons 1, nadir 0.
    BackgroundSky sky(Rgba{2, 2, 2, 1}, Rgba{1, 1, 1, 1}, Rgba{0, 0, 0, 1}, Rgba{1, 1, 1, 1}, Vec3f{0, 1, 0});
    testutil::CaptureStream debug;
    LightBuild b(&sky, true, &debug);
    auto* ps = dynamic_cast<LightPresampled*>(b.light);
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(debug.lines.size(), 1u);
    EXPECT_EQ(debug.lines[0].rfind("DBG LPC=" + std::to_string(ps->cellCount) + " BX=", 0), 0u) << debug.lines[0];
    auto* bg = static_cast<LightBackground*>(ps->inner);
    EXPECT_NEAR(bg->colorMean, kFourPiD, 0.05 * kFourPiD) << "4 pi x the mean radiance 1";

    // Directions drawn through the light's own vertex operation.
    p_ver v{};
    TraceState ts{};
    ts.init(0, 0);
    v.ray.initBare(&ts);
    RanmarGenerator& g = ts.generator;
    const int n = 40000;
    double sumRatio = 0.0, sumRatio2 = 0.0;
    std::vector<int> bins(10, 0);
    for (int i = 0; i < n; ++i) {
        v.ray.u = g.next();
        v.ray.v = g.next();
        const float a = ps->beginSubpathAlt(v);
        const Vec3f d = -v.ray.direction;
        const double x = d.y;
        const double r = (1.0 + x) / a;
        sumRatio += r;
        sumRatio2 += r * r;
        bins[std::min(9, int((x + 1.0) * 5.0))]++;
    }
    // Unbiased: the mean of f / density is the integral of f, 4 pi.
    const double m = sumRatio / n, se = std::sqrt((sumRatio2 / n - m * m) / n);
    EXPECT_NEAR(m, kFourPiD, 3 * se + 1e-3);
    // Chi-square of the zenith cosine's histogram against the density
    // (1 + x) / 2 over x in [-1, 1] (nine degrees of freedom; 21.67 is the
    // 99 % point).
    double chi2 = 0.0;
    for (int k = 0; k < 10; ++k) {
        const double lo = -1.0 + 0.2 * k, hi = lo + 0.2;
        const double p = ((1 + hi) * (1 + hi) - (1 + lo) * (1 + lo)) / 4.0;
        const double e = p * n;
        chi2 += (bins[size_t(k)] - e) * (bins[size_t(k)] - e) / e;
    }
    EXPECT_LT(chi2, 21.67);

    // Without a node tree the density operations answer the inner light's.
    EXPECT_EQ(ps->tree, nullptr);
    EXPECT_FLOAT_EQ(ps->endDensity(v), kInverseFourPi);

    // The same irradiance presampled and not: 1 + 2/3 on a plane facing the zenith.
    LightBuild uniform(&sky, false);
    ASSERT_NE(dynamic_cast<LightBackground*>(uniform.light), nullptr);
    const Estimate eu = estimate(uniform.light, 300, 5.0 / 3.0);
    const Estimate ep = estimate(ps, 300, 5.0 / 3.0);
    EXPECT_NEAR(eu.mean, 5.0 / 3.0, 3 * eu.standardError + 1e-6);
    EXPECT_NEAR(ep.mean, 5.0 / 3.0, 3 * ep.standardError + 1e-6);
}

TEST(BackgroundLight, PresamplingFindsASmallBrightDisc)
{
    DiscTexture disc;
    LightBuild presampled(&disc, true);
    LightBuild uniform(&disc, false);
    ASSERT_NE(dynamic_cast<LightPresampled*>(presampled.light), nullptr);
    ASSERT_EQ(dynamic_cast<LightPresampled*>(uniform.light), nullptr);
    // The cap of cosine 0.95 about a direction of cosine 0.8 to the normal:
    // 0.1 + 19.9 x 0.8 x (1 - 0.95^2).
    const double truth = 0.1 + 19.9 * 0.8 * (1.0 - 0.95 * 0.95);
    const Estimate ep = estimate(presampled.light, 200, truth);
    const Estimate eu = estimate(uniform.light, 200, truth);
    EXPECT_NEAR(ep.mean, truth, 3 * ep.standardError + 0.02 * truth);
    EXPECT_LT(ep.rmse, eu.rmse / 2) << "presampled " << ep.rmse << " uniform " << eu.rmse;
}

// A presampled light whose count of samples a call is fixed (minimum =
// maximum) draws them as one evenly spread set, no longer one by one: the
// analytic sky's light on a plane facing the zenith keeps its mean and
// comes with a fraction of the error of the same samples drawn
// independently (an adaptive range that stops at its minimum).
TEST(BackgroundLight, AFixedCountOfSamplesIsSpreadEvenly)
{
    BackgroundSky sky(Rgba{2, 2, 2, 1}, Rgba{1, 1, 1, 1}, Rgba{0, 0, 0, 1}, Rgba{1, 1, 1, 1}, Vec3f{0, 1, 0});
    LightBuild b(&sky, true);
    auto* ps = dynamic_cast<LightPresampled*>(b.light);
    ASSERT_NE(ps, nullptr);
    auto* bg = static_cast<LightBackground*>(ps->inner);
    const double truth = 5.0 / 3.0;
    for (int32_t n : {16, 64}) {
        SCOPED_TRACE(n);
        bg->sampling = AdaptiveSampleSettings{n, n, 0.0f};
        const Estimate fixed = estimate(ps, 400, truth);
        bg->sampling = AdaptiveSampleSettings{n, 100000, 1e30f};
        const Estimate oneByOne = estimate(ps, 400, truth);
        EXPECT_NEAR(fixed.mean, truth, 3 * fixed.standardError + 1e-4 * truth);
        EXPECT_NEAR(oneByOne.mean, truth, 3 * oneByOne.standardError + 1e-4 * truth);
        EXPECT_LT(fixed.rmse, oneByOne.rmse / 3) << "fixed " << fixed.rmse << " one by one " << oneByOne.rmse;
    }
}

// Lobe-weighted, the presampled light answers for a direction the density
// with which it picks that direction (the weight a reflected ray that meets
// the background takes against the light's samples): exactly what its own
// vertex operation gives for the directions it draws, integrating to 1 over
// the sphere; without lobe weighting, 0.
TEST(BackgroundLight, LobeWeightedDensityIsThePickingDensity)
{
    DiscTexture disc;
    LightBuild b(&disc, true);
    auto* ps = dynamic_cast<LightPresampled*>(b.light);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->backgroundDensity(disc.axis), 0.0f);
    ps->setLobeWeighting(true);
    p_ver v{};
    TraceState ts{};
    ts.init(0, 0);
    v.ray.initBare(&ts);
    RanmarGenerator& g = ts.generator;
    int matched = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        v.ray.u = g.next();
        v.ray.v = g.next();
        const float a = ps->beginSubpathAlt(v);
        const float q = ps->backgroundDensity(-v.ray.direction);
        matched += std::fabs(q - a) <= 1e-3f * a;
    }
    // A direction on a cell's edge may fall into its neighbour.
    EXPECT_GE(matched, n - 2);
    double sum = 0.0;
    const int m = 40000;
    for (int i = 0; i < m; ++i) {
        Vec3f d;
        uniformSphereDirection(g.next(), g.next(), d);
        sum += ps->backgroundDensity(d);
    }
    EXPECT_NEAR(sum / m * kFourPiD, 1.0, 0.05);
    // The bright disc is picked far more often than the rest.
    EXPECT_GT(ps->backgroundDensity(disc.axis), 20.0f * ps->backgroundDensity(-disc.axis));
}

// A scene's backdrop presamples its sky over the render's threads, and the
// render's threads then light their points through the one presampled light.
// Four workers build the cells one builds, and four threads lighting at once,
// each with its own trace state, get what one thread gets with the same seeds.
TEST(BackgroundLight, PresampledOnFourWorkersAndLitFromFourThreads)
{
    DiscTexture disc;
    LightBuild one(&disc, true);
    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    ASSERT_NE(group, nullptr);
    LightBuild four(&disc, true, nullptr, group.get(), 4);
    auto* a = dynamic_cast<LightPresampled*>(one.light);
    auto* b = dynamic_cast<LightPresampled*>(four.light);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_GT(a->cellCount, 10);
    ASSERT_EQ(a->cellCount, b->cellCount);
    for (int32_t i = 0; i < a->cellCount; ++i) {
        const KdRectangle &x = a->cells[i], &y = b->cells[i];
        EXPECT_EQ(x.weight, y.weight) << i;
        EXPECT_EQ(x.origin[0], y.origin[0]) << i;
        EXPECT_EQ(x.origin[1], y.origin[1]) << i;
        EXPECT_EQ(x.extent[0], y.extent[0]) << i;
        EXPECT_EQ(x.extent[1], y.extent[1]) << i;
    }
    EXPECT_EQ(static_cast<LightBackground*>(a->inner)->colorMean, static_cast<LightBackground*>(b->inner)->colorMean);

    constexpr int kThreads = 4, kCalls = 60;
    auto light = [](Light* l, int seed) {
        Hit h(seed);
        l_w_diffuse lobe;
        std::vector<Vec3f> out;
        for (int i = 0; i < kCalls; ++i) {
            Vec3f c;
            l->illuminate(h.rc, lobe, c);
            out.push_back(c);
        }
        return out;
    };
    std::vector<std::vector<Vec3f>> expected, got(kThreads);
    for (int t = 0; t < kThreads; ++t) expected.push_back(light(a, t + 1));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { got[size_t(t)] = light(b, t + 1); });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kCalls; ++i) EXPECT_EQ(got[size_t(t)][size_t(i)], expected[size_t(t)][size_t(i)]) << t << ", " << i;
}

TEST(BackgroundLight, NoEmissionNoLight)
{
    LightBuild none(nullptr, true);
    EXPECT_EQ(none.light, nullptr);
}

}  // namespace

namespace {

// An emitter over the 2 x 3 rectangle (2u, 3v, 0) that keeps the point and
// the position differentials the vertex it evaluates carries.
class Recorder final : public Light {
public:
    float beginSubpathAlt(p_ver& v) override
    {
        v.ray.origin = Vec3f{2 * v.ray.u, 3 * v.ray.v, 0};
        return 1.0f;
    }
    void evaluate(p_ver& v) override
    {
        at = v.ray.origin;
        carries = (v.ray.flags & RC_DIFFERENTIALS) != 0;
        if (carries) dPdx = v.ray.differentials()->dPdx, dPdy = v.ray.differentials()->dPdy;
        v.colour = Vec3f{1, 1, 1};
    }
    void illuminate(RayContext&, WeightSampler&, Vec3f& c) override { c = Vec3f{0, 0, 0}; }
    Vec3f at, dPdx, dPdy;
    bool carries = false;
};

}  // namespace

// A single evaluation stands for its cell: the vertex carries the patch's
// edges, half the widened footprint along each axis (held to the square at
// its border), and the value is taken at the point itself.
TEST(ImportanceSampler, AnEvaluationCarriesItsFootprintsEdges)
{
    Recorder r;
    Sampler s(&r, nullptr, 1);
    KdSamplerLightThread* root = s.sampler.runBuild();
    ASSERT_NE(root, nullptr);
    const struct {
        float p[2], footprint[2];
        Vec3f at, dPdx, dPdy;
    } cases[] = {
        {{0.5f, 0.5f}, {0.1f, 0.2f}, {1, 1.5f, 0}, {-0.11f, 0, 0}, {0, -0.33f, 0}},
        // At the border the lower half is cut off: a quarter-footprint edge.
        {{0.0f, 1.0f}, {0.1f, 0.2f}, {0, 3, 0}, {-0.055f, 0, 0}, {0, -0.165f, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(root->value(c.p, c.footprint), 1.0f);
        ASSERT_TRUE(r.carries);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.at[k], c.at[k], 1e-5f) << c.p[0] << "," << c.p[1];
            EXPECT_NEAR(r.dPdx[k], c.dPdx[k], 1e-5f) << c.p[0] << "," << c.p[1];
            EXPECT_NEAR(r.dPdy[k], c.dPdy[k], 1e-5f) << c.p[0] << "," << c.p[1];
        }
    }
}
