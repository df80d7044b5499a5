// Photon lookups and estimates: the density of known fields, scale
// independence beside a wall, the growing search and the small estimators.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>

#include "tests/gi/photonfixture.h"

using namespace phtest;

namespace {


// A plane z = 0 of side L with photons at random positions (density rho)
// facing up, optionally with a wall x = 0 of side-on photons, the floor then
// ending at the wall. Everything is scaled by s, powers by s^2.
struct Field {
    PhotonMaps maps;
    PhotonMapRecord settings;
    Context ctx;

    Field(float L, float rho, float power, float s, bool wall, unsigned seed = 5)
    {
        settings.kdStorageMode = 1;
        maps.settings = &settings;
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(0.0f, L);
        const size_t n = size_t(rho * L * L);
        for (size_t i = 0; i < n; ++i)
            maps.global.acceptPhoton(photon({u(rng) * s, u(rng) * s, 0}, {power * s * s, 0, 0}));
        if (wall)
            for (size_t i = 0; i < n / 4; ++i)
                maps.global.acceptPhoton(
                    photon({0, u(rng) * s, u(rng) * 0.25f * s}, {power * s * s, 0, 0}, {1, 0, 0}));
        maps.global.tree = nullptr;
        maps.global.kdTree(&ctx);
    }
};

RayContext hitAt(const Vec3f& p, const Vec3f& n, float weight, TraceState* state)
{
    RayContext rc{};
    rc.point = p;
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    rc.workingNormal = n;
    rc.weight = weight;
    rc.traceState = state;
    rc.flags = RC_INITIAL_FLAGS;
    return rc;
}

PhotonFilterSettings fixedRadius(float r)
{
    PhotonFilterSettings f;
    f.minFilterSize = r;
    f.maxFilterSize = 0;
    return f;
}

}  // namespace

// A uniform field of density rho and power P per photon: irradiance rho P,
// the cone estimate's standard deviation being P sqrt(3 rho / (2 pi r^2)).
TEST(PhotonEstimate, UniformFieldGivesDensityTimesPower)
{
    const float rho = 1000, P = 0.01f, r = 0.2f;
    Field f(10, rho, P, 1, false);
    const float sigma = P * std::sqrt(3.0f * rho / (2.0f * kPi * r * r));
    double sum = 0;
    int n = 0, within = 0;
    for (float x = 1; x < 9.5f; x += 1)
        for (float y = 1; y < 9.5f; y += 1) {
            const Vec3f e = f.maps.global.coneDensityAt({x, y, 0}, {0, 0, 1}, r);
            // Among 81 points one may stray just past 3 sigma; none goes far.
            EXPECT_NEAR(e.x, rho * P, 4 * sigma) << x << "," << y;
            within += std::fabs(e.x - rho * P) <= 3 * sigma;
            sum += e.x;
            ++n;
        }
    EXPECT_GE(within, n - 2);
    // Points 2r apart or more are independent: their mean is sqrt(n) tighter.
    EXPECT_NEAR(sum / n, rho * P, 3 * sigma / std::sqrt(float(n)));

    // Through the growing search and lookup as shading asks for it.
    PhotonFilterSettings g;
    g.minFilterSize = 0.05f;
    g.maxFilterSize = 1.0f;
    g.setSteps(10);
    g.minPhotons = 100;
    g.giveUpRadius = 1e30f;
    g.jitter = 0;
    TraceState state{};
    RayContext rc = hitAt({5, 5, 0}, {0, 0, 1}, 1, &state);
    Vec3f c;
    f.maps.global.lookup(c, rc, g);
    EXPECT_NEAR(c.x, rho * P, 0.35f * rho * P);
    Vec3f added{1, 0, 0};
    f.maps.global.irradianceAt(added, rc, g);
    EXPECT_FLOAT_EQ(added.x, 1 + c.x);
    // With nothing to hit (no octree) the leak test lets every photon through.
    PhotonFilterSettings traced = g;
    traced.flags = kPhotonFilterRaytraced;
    Vec3f t;
    f.maps.global.lookup(t, rc, traced);
    EXPECT_FLOAT_EQ(t.x, c.x);
}

// Scaled by 10 (powers by 100) the estimate stays, beside a wall too: the
// edge term is a share of the disc, not an area.
TEST(PhotonEstimate, ScaleIndependentAlsoBesideAWall)
{
    for (bool wall : {false, true}) {
        Field a(4, 800, 0.02f, 1, wall, 9), b(4, 800, 0.02f, 10, wall, 9);
        for (const Vec3f& q : {Vec3f{0.1f, 2, 0}, Vec3f{0.2f, 1, 0}, Vec3f{2, 2, 0}}) {
            const Vec3f ea = a.maps.global.coneDensityAt(q, {0, 0, 1}, 0.3f);
            const Vec3f eb = b.maps.global.coneDensityAt(q * 10, {0, 0, 1}, 3.0f);
            EXPECT_NEAR(eb.x, ea.x, 1e-4f * ea.x) << "wall " << wall << " x " << q.x;
            EXPECT_GT(ea.x, 0);
        }
    }
    // Beside the wall the correction lifts the estimate towards the open field's.
    Field open(4, 800, 0.02f, 1, false, 9), walled(4, 800, 0.02f, 1, true, 9);
    const Vec3f q{0.1f, 2, 0};
    const float plain = open.maps.global.coneDensityAt(q, {0, 0, 1}, 0.3f).x;
    const float near = walled.maps.global.coneDensityAt(q, {0, 0, 1}, 0.3f).x;
    EXPECT_GT(near, plain);
}

// The growing search: how each filter ends on a grid of spacing 1.
TEST(PhotonSearch, CasesEndAsStated)
{
    PhotonMaps maps;
    std::vector<Vec3f> grid;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) grid.push_back({float(x), float(y), 0});
    fill(maps.global, grid);
    maps.global.tree = nullptr;
    Context ctx;
    ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
    const Vec3f n{0, 0, 1};
    struct Case {
        const char* name;
        float min, max, growth, giveUp;
        int32_t minPhotons;
        Vec3f q;
        bool found;
        float radius;
    } cases[] = {
        {"fixed radius (max 0)", 0.5f, 0, 2, 1e30f, 5, {100, 100, 0}, true, 0.5f},
        {"growth 1 is a fixed radius", 0.5f, 4, 1, 1e30f, 5, {10, 10, 0}, true, 0.5f},
        {"growth below 1 is a fixed radius", 0.5f, 4, 0.5f, 1e30f, 5, {10, 10, 0}, true, 0.5f},
        {"start radius 0 is a fixed radius", 0, 4, 2, 1e30f, 5, {10, 10, 0}, true, 0},
        {"stops at the first radius holding enough", 0.5f, 10, 2, 1e30f, 5, {10, 10, 0}, true, 1},
        {"grows to the maximum", 0.5f, 3, 2, 1e30f, 1000, {10, 10, 0}, true, 3},
        {"start at the maximum counts once: found", 2, 2, 2, 1e30f, 5, {10, 10, 0}, true, 2},
        {"start at the maximum counts once: nothing", 2, 2, 2, 1e30f, 5, {100, 100, 0}, false, 0},
        {"nothing within the give-up radius", 0.25f, 64, 2, 0.5f, 5, {30, 30, 0}, false, 0},
        {"never give up: fails at the maximum", 0.25f, 4, 2, 1e30f, 5, {100, 100, 0}, false, 0},
        {"never give up: found far away", 0.25f, 64, 2, 1e30f, 1, {30, 30, 0}, true, 16},
    };
    for (const Case& c : cases) {
        PhotonFilterSettings f;
        f.minFilterSize = c.min;
        f.maxFilterSize = c.max;
        f.growth = c.growth;
        f.giveUpRadius = c.giveUp;
        f.minPhotons = c.minPhotons;
        f.jitter = 0;
        float r = -1;
        EXPECT_EQ(maps.global.search(f, c.q, n, nullptr, r), c.found) << c.name;
        if (c.found) {
            EXPECT_FLOAT_EQ(r, c.radius) << c.name;
        }
    }
    // Steps of 1 or less, or a maximum below the minimum: fixed radius.
    for (float steps : {1.0f, 0.5f}) {
        PhotonFilterSettings f;
        f.minFilterSize = 1;
        f.maxFilterSize = 8;
        f.setSteps(steps);
        EXPECT_EQ(f.maxFilterSize, 0);
        EXPECT_EQ(f.growth, 0);
        EXPECT_FLOAT_EQ(f.jitter, -0.75f);
    }
    PhotonFilterSettings f;
    f.minFilterSize = 4;
    f.maxFilterSize = 2;
    f.setSteps(4);
    EXPECT_EQ(f.maxFilterSize, 0);
    f.minFilterSize = 1;
    f.maxFilterSize = 16;
    f.setSteps(4);
    EXPECT_FLOAT_EQ(f.growth, 2);
    EXPECT_FLOAT_EQ(f.jitter, 0.75f);
    PhotonFilterSettings half;
    EXPECT_FLOAT_EQ(f.scaled(0.25f, half), 0.5f);
    EXPECT_FLOAT_EQ(half.maxFilterSize, 8);
    EXPECT_EQ(half.minPhotons, 25);
}

TEST(PhotonEstimate, DistanceAndDirectionTests)
{
    PhotonMaps maps;
    PhotonMap& m = maps.global;
    m.acceptPhoton(photon({1, 0, 0}, {1, 0, 0}));                 // exactly at r = 1
    m.acceptPhoton(photon({0, 0.5f, 0}, {1, 0, 0}, {1, 0, 0}));   // side-on
    m.acceptPhoton(photon({0, -0.5f, 0}, {1, 0, 0}, {0, 0, -1})); // facing away
    m.acceptPhoton(photon({0, 0, 0.2f}, {1, 0, 0}));              // above: 0.04 + (3 x 0.2)^2
    m.tree = nullptr;
    Context ctx;
    ASSERT_NE(m.kdTree(&ctx), nullptr);
    const Vec3f q{0, 0, 0}, n{0, 0, 1};
    EXPECT_EQ(m.countWithin(q, n, 1), 2);      // at r, and the one above (d^2 = 0.4)
    EXPECT_EQ(m.countWithin(q, n, 0.6f), 0);   // the one above is stretched to sqrt(0.4)
    EXPECT_EQ(m.countWithin(q, n, 0.64f), 1);
    EXPECT_FALSE(m.anyPhotonWithin({0, 0.5f, 0}, n, 0.1f));  // side-on only
    EXPECT_TRUE(m.anyPhotonWithin({1, 0, 0}, n, 0.1f));
    // The photon at r weighs nothing; the side-on one shrinks the disc.
    const float r = 1;
    const Vec3f e = m.coneDensityAt(q, n, r);
    const float a = 0.5f, x = a / r;
    float share = (std::acos(x) - x * std::sqrt(1 - x * x)) / kPi;
    const float k = 3, side = 1 * k;
    if (share > 3 * side / (2 + side)) share = 0;
    const float sum = 1 - std::sqrt(0.4f);
    EXPECT_NEAR(e.x, sum * 3 / (kPi * (1 - (1 - x) * share)), 1e-5f);
    // The nearest photon within the radius, and the weighted mean.
    TraceState state{};
    RayContext rc = hitAt(q, n, 1, &state);
    Vec3f c;
    m.nearestPhoton(c, rc, fixedRadius(2));
    EXPECT_EQ(c.x, 1);
    m.nearestPhoton(c, rc, fixedRadius(0.1f));
    EXPECT_EQ(c.x, 0);
    const float W = m.weightedMean(c, q, n, 1);
    EXPECT_NEAR(W, 1 - 0.4f, 1e-6f);  // the photon at r has weight 0 and is left out
    EXPECT_NEAR(c.x, 1, 1e-6f);
    EXPECT_EQ(m.weightedMean(c, {50, 50, 50}, n, 1), 0);
    EXPECT_EQ(c.x, 0);
}

TEST(PhotonEstimate, EmptyMapAndSentinelGiveNothing)
{
    PhotonMaps maps;
    TraceState state{};
    RayContext rc = hitAt({0, 0, 0}, {0, 0, 1}, 1, &state);
    Vec3f c{7, 7, 7};
    maps.global.irradianceAt(c, rc, fixedRadius(1e30f));
    EXPECT_EQ(c.x, 7);
    maps.global.lookup(c, rc, fixedRadius(1e30f));
    EXPECT_EQ(c.x, 0);
    EXPECT_FALSE(maps.global.anyPhotonWithin({0, 0, 0}, {0, 0, 1}, 1e30f));
    Context ctx;
    EXPECT_EQ(maps.global.kdTree(&ctx), photonNode(&maps.sentinel));
    EXPECT_EQ(maps.global.countWithin({0, 0, 0}, {0, 0, 1}, 1e30f), 0);
}

// A ray of weight 0.5 takes the reduced path with c = 1: the same answer.
TEST(PhotonEstimate, HalfWeightRayMatchesFullWeight)
{
    Field f(4, 500, 0.1f, 1, false);
    PhotonFilterSettings g;
    g.minFilterSize = 0.1f;
    g.maxFilterSize = 1;
    g.setSteps(8);
    g.minPhotons = 50;
    g.giveUpRadius = 1e30f;
    g.jitter = 0;
    TraceState state{};
    Vec3f full{0, 0, 0}, half{0, 0, 0}, low{0, 0, 0};
    RayContext a = hitAt({2, 2, 0}, {0, 0, 1}, 1, &state);
    RayContext b = hitAt({2, 2, 0}, {0, 0, 1}, 0.5f, &state);
    RayContext c = hitAt({2, 2, 0}, {0, 0, 1}, 0.05f, &state);
    f.maps.global.irradianceAt(full, a, g);
    f.maps.global.irradianceAt(half, b, g);
    f.maps.global.irradianceAt(low, c, g);
    EXPECT_FLOAT_EQ(half.x, full.x);
    EXPECT_NEAR(low.x, full.x, 0.6f * full.x);
    RayContext z = hitAt({2, 2, 0}, {0, 0, 1}, 0, &state);
    Vec3f none{0, 0, 0};
    f.maps.global.irradianceAt(none, z, g);
    EXPECT_TRUE(std::isfinite(none.x));
}

TEST(PhotonEstimate, PrecomputedMapAnswersWithTheConeMean)
{
    PhotonMaps maps;
    PhotonMap& m = maps.precomputed;
    m.flags |= kPhotonMapPrecomputed;
    m.acceptPhoton(photon({0.5f, 0, 0}, {2, 0, 0}));
    m.acceptPhoton(photon({-0.25f, 0, 0}, {5, 0, 0}));
    m.tree = nullptr;
    Context ctx;
    m.kdTree(&ctx);
    TraceState state{};
    RayContext rc = hitAt({0, 0, 0}, {0, 0, 1}, 1, &state);
    Vec3f c;
    m.lookup(c, rc, fixedRadius(1));
    EXPECT_NEAR(c.x, (2 * 0.5f + 5 * 0.75f) / (0.5f + 0.75f), 1e-5f);
}

TEST(PhotonEstimate, BeamEstimate)
{
    PhotonMaps maps;
    PhotonMap& m = maps.volume;
    m.acceptPhoton(photon({2, 0.5f, 0}, {1, 2, 3}));
    m.acceptPhoton(photon({-1, 0, 0}, {9, 9, 9}));  // behind the origin
    m.acceptPhoton(photon({5, 0, 0}, {9, 9, 9}));   // past the end
    m.acceptPhoton(photon({2, 0, 3}, {9, 9, 9}));   // outside the radius
    for (int i = 0; i < 2000; ++i) m.acceptPhoton(photon({50.0f + i, 50, 50}, {9, 9, 9}));
    m.tree = nullptr;
    Context ctx;
    m.kdTree(&ctx);
    Vec3f c;
    const Vec3f sigma{0, 0.1f, 1};
    m.beamEstimate({0, 0, 0}, {1, 0, 0}, 4, 1, c, sigma);
    const float d = std::sqrt(4.25f), norm = kPi / 3;
    EXPECT_NEAR(c.x, 1 * 0.5f / norm, 1e-5f);
    EXPECT_NEAR(c.y, 2 * std::exp(-0.1f * d) * 0.5f / norm, 1e-5f);
    EXPECT_NEAR(c.z, 3 * std::exp(-1.0f * d) * 0.5f / norm, 1e-5f);
}
