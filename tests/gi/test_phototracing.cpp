// Light tracing into the photon maps: a square lit by a fading point light
// receives the power its solid angle holds, estimates follow the inverse
// square law, and passes stop by their counts or the user's break.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/samplechannels.h"
#include "core/threads.h"
#include "geometry/shapes/quadrics.h"
#include "lights/lights_area.h"

#include "shading/surfaces/surfaces_basic.h"
#include "tests/gi/tracingscene.h"

using namespace tracetest;

namespace {


// Both ways of emitting: light-sampled alone, and balanced with the
// shape-sampled points of the square.
class SquareShare : public ::testing::TestWithParam<bool> {};

TEST_P(SquareShare, ReceivesItsSolidAngleShare)
{
    Traced big(1e6);
    SquareScene s(&big.surface, kPower);
    if (GetParam()) s.usePicker();
    ASSERT_EQ(big.trace(s), 1);
    EXPECT_GT(big.maps.global.photonCount, 250000u);
    EXPECT_EQ(big.maps.globalIndirect.photonCount, 0u);
    const double large = big.totalPower();
    EXPECT_NEAR(large / kExpected, 1.0, 0.01);

    Traced small(1e5);
    SquareScene s2(&small.surface, kPower);
    if (GetParam()) s2.usePicker();
    ASSERT_EQ(small.trace(s2), 1);
    EXPECT_NEAR(small.totalPower() / large, 1.0, 0.01);

    // Irradiance on the square half a unit inside its edges, and at its
    // centre: phi cos(theta) / (4 pi d^2). The filter radius grows where the
    // light is weaker, so every estimate gathers some 3,600 photons (2 %
    // noise each); each ring of points at one distance must hold within 5 %
    // on average, every point within 8 % (4 sigma).
    const Vec3f up{0, 0, 1};
    const std::vector<std::vector<Vec3f>> rings = {
        {{0, 0, 0}},
        {{1.5f, 0.5f, 0}, {0.5f, 1.5f, 0}, {-0.5f, 1.5f, 0}, {-1.5f, 0.5f, 0},
         {-1.5f, -0.5f, 0}, {-0.5f, -1.5f, 0}, {0.5f, -1.5f, 0}, {1.5f, -0.5f, 0}},
        {{1.5f, 1.5f, 0}, {-1.5f, 1.5f, 0}, {-1.5f, -1.5f, 0}, {1.5f, -1.5f, 0}},
        {{1.5f, 0, 0}, {0, 1.5f, 0}, {-1.5f, 0, 0}, {0, -1.5f, 0}},
    };
    for (const auto& ring : rings) {
        double sum = 0;
        for (const Vec3f& p : ring) {
            const double d2 = 1.0 + double(p.x) * p.x + double(p.y) * p.y;
            const double fall = 1.0 / (d2 * std::sqrt(d2));
            const double want = kPower * fall / (4.0 * kPi);
            const Vec3f got = big.maps.global.coneDensityAt(p, up, float(0.12 / std::sqrt(fall)));
            const double ratio = (got.x + got.y + got.z) / 3.0 / want;
            EXPECT_NEAR(ratio, 1.0, 0.08) << p.x << ", " << p.y;
            sum += ratio;
        }
        EXPECT_NEAR(sum / double(ring.size()), 1.0, 0.05) << ring[0].x << ", " << ring[0].y;
    }
}

INSTANTIATE_TEST_SUITE_P(PhotonTracing, SquareShare, ::testing::Values(false, true));

// A square 2h wide at z = 0 under an emitting sphere of radius r at
// (0, 0, d), whose own object is in the traced scene (it stores no photons),
// as a shape light's sphere is; optionally the shape-sampled emission aimed
// at the square.
class SphereLampScene : public OneLightScene<LightShapeBase> {
public:
    SphereLampScene(Surface* floor, float colour, float r, float d, float h, bool aimed)
        : OneLightScene<LightShapeBase>(newShapeLight(nullptr))
    {
        scene.squareZ(0.0f, h, floor, true);
        std::vector<ShapeObject*> floorObjects;
        scene.group->forEachObject([&](ShapeObject* o) { floorObjects.push_back(o); });
        sh_sphere* sphere = newSphere(scene.group->shapePool());
        sphere->set(Vec3f{0, 0, d}, r);
        EXPECT_NE(scene.group->addObject(sphere, nullptr, nullptr, 0), nullptr);
        scene.build();
        EXPECT_TRUE(light->bindShape(sphere, Vec3f{colour, colour, colour}, AdaptiveSampleSettings{1, 1, 0.0f}));
        addLight();
        if (aimed) aimAt(floorObjects);
    }
};

// A sphere of radiance c / pi wholly above a surface lights it as a point of
// intensity c r^2 at its centre: the square takes c r^2 times the solid
// angle it fills seen from the centre. Photons leave from points of the
// sphere itself; a point that rounds to just inside it must not meet its
// own sphere first (half the photons did, near or far).
TEST(PhotonTracing, SphereLampSendsItsSolidAngleShare)
{
    struct Case {
        float r, d, h;
        bool aimed;
    } cases[] = {
        {0.25f, 1.0f, 2.0f, false},
        {0.25f, 1.0f, 2.0f, true},
        {45.0f, 10000.0f, 1.0f, true},  // a far sun: only photons aimed at the square reach it
    };
    const float colour = 3.0f;
    for (const Case& c : cases) {
        Traced t(1e5);
        SphereLampScene s(&t.surface, colour, c.r, c.d, c.h, c.aimed);
        ASSERT_EQ(t.maps.tracePhotons(s, &t.context, kBuildGlobal, "global"), 1);
        const double a = double(c.h), d = double(c.d);
        const double solid = 4.0 * std::asin(a * a / (a * a + d * d));
        const double want = double(colour) * double(c.r) * double(c.r) * solid;
        EXPECT_GT(t.maps.global.photonCount, 10000u) << c.d << (c.aimed ? " aimed" : "");
        EXPECT_NEAR(t.totalPower() / want, 1.0, 0.03) << c.d << (c.aimed ? " aimed" : "");
    }
}

// A square hidden below the lit one: neither way of emitting reaches it.
TEST(PhotonTracing, HiddenSquareReceivesNothing)
{
    Traced t(1e5);
    SquareScene s(&t.surface, kPower);
    s.scene.squareZ(-0.5f, 1.0f, &t.surface, true);
    s.scene.build();
    s.usePicker();
    ASSERT_EQ(t.trace(s), 1);
    struct Below : PhotonProcessor {
        uint64_t n = 0;
        void process(PhotonRecord& p) override { n += p.position.z < -0.25f; }
    } below;
    t.maps.global.forEachPhoton(below);
    EXPECT_GT(t.maps.global.photonCount, 0u);
    EXPECT_EQ(below.n, 0u);
    EXPECT_NEAR(t.totalPower() / kExpected, 1.0, 0.03);
}

// The photon shadow test keeps every photon whose way back to the light is
// clear, so the square's share stays.
TEST(PhotonTracing, ShadowTestKeepsClearPhotons)
{
    Traced t(1e5);
    SquareScene s(&t.surface, kPower);
    s.shadowTest = true;
    ASSERT_EQ(t.trace(s), 1);
    EXPECT_NEAR(t.totalPower() / kExpected, 1.0, 0.02);
}

TEST(PhotonTracing, BlackWallsStoreNothing)
{
    s_black black;
    Traced t(20000);
    SquareScene s(&black, kPower);
    ASSERT_EQ(t.trace(s), 1);
    EXPECT_EQ(t.maps.global.photonCount, 0u);
    EXPECT_EQ(t.maps.globalIndirect.photonCount, 0u);
}

TEST(PhotonTracing, NoPoweredLightLeavesTheMapsEmpty)
{
    Traced t(20000);
    SquareScene s(&t.surface, 0.0f);
    ASSERT_EQ(t.trace(s), 1);
    EXPECT_EQ(t.maps.global.photonCount, 0u);
    EXPECT_NE(t.context.out.text().find("**! No global traceable lights"), std::string::npos);
}

TEST(PhotonTracing, ReceivedModeStopsByTheRule)
{
    Traced t(-1000);
    SquareScene s(&t.surface, kPower);
    PhotonMapBuilder b(&t.maps, &s, &t.context, kBuildGlobal);
    b.traceablePower = 1;
    b.prepareTargets();
    ASSERT_EQ(b.tracePass("global"), -1);
    const double stored = double(b.storedAndDeposits());
    const double rule = 0.01 * double(b.emitted) + stored;
    EXPECT_GE(rule, 1000.0);
    // One progress step earlier (257 photons) the rule had not been met.
    EXPECT_LT(rule - 257 * 1.01, 1000.0);
}

TEST(PhotonTracing, RefinementWithoutMultiplierScalesByTheFirstPass)
{
    Traced t(20000, 0.0f);
    t.context.debug = kPhotonDebugLines;
    SquareScene s(&t.surface, kPower);
    ASSERT_EQ(t.trace(s), 1);
    const std::string log = t.context.out.text();
    for (const char* line : {"DBG global picker done", "*** Tracing global photons", "DBG Scaling photonmap s=",
                             "DBG Photon cleanup\n", "DBG Photon cleanup done"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Refining"), std::string::npos);
    // Each photon carries the light's power before scaling; the scale is
    // one over the photons emitted in the first pass (at least the count).
    PhotonProcessorStats st;
    t.maps.global.forEachPhoton(st);
    ASSERT_GT(t.maps.global.photonCount, 0u);
    const double each = st.maximum[0];
    EXPECT_LE(each, kPower / 20000.0 * 1.0001);
    EXPECT_GE(each, kPower / (20000.0 + 257.0) * 0.9999);
}

// A refinement pass (multiplier 2: as many photons again) adds its light to
// the photons already stored; the maps
// are then scaled by the photons of both passes, so the energy stays.
TEST(PhotonTracing, RefinementDepositsIntoStoredPhotons)
{
    Traced plain(1e5, 0.0f), refined(1e5, 2.0f);
    SquareScene a(&plain.surface, kPower), b(&refined.surface, kPower);
    ASSERT_EQ(plain.trace(a), 1);
    ASSERT_EQ(refined.trace(b), 1);
    EXPECT_EQ(refined.maps.global.photonCount, plain.maps.global.photonCount);
    EXPECT_EQ(plain.maps.global.depositCount, 0u);
    EXPECT_GT(double(refined.maps.global.depositCount), 0.9 * double(refined.maps.global.photonCount));
    EXPECT_NEAR(refined.totalPower() / kExpected, 1.0, 0.015);
    EXPECT_NE(refined.context.out.text().find("*** Refining global photons (m="), std::string::npos);
}

TEST(PhotonTracing, BreakReturnsZeroWithMapsCleared)
{
    Traced t(1e5);
    SquareScene s(&t.surface, kPower);
    t.context.stop = true;
    EXPECT_EQ(t.trace(s), 0);
    EXPECT_EQ(t.maps.global.photonCount, 0u);
    EXPECT_EQ(t.maps.globalIndirect.photonCount, 0u);
}

TEST(PhotonTracing, OneThreadIsRepeatable)
{
    std::vector<std::vector<float>> runs;
    for (int i = 0; i < 2; ++i) {
        Traced t(20000);
        SquareScene s(&t.surface, kPower);
        ASSERT_EQ(t.trace(s), 1);
        struct Collect : PhotonProcessor {
            std::vector<float> v;
            void process(PhotonRecord& p) override
            {
                v.insert(v.end(), {p.position.x, p.position.y, p.position.z, p.power.x});
            }
        } c;
        t.maps.global.forEachPhoton(c);
        runs.push_back(std::move(c.v));
    }
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// A light that cannot be traced: it hands out photons straight down onto the
// square from a small grid, each of the given power.
class ListLight final : public Light {
public:
    void illuminate(RayContext&, WeightSampler&, Vec3f& colour) override { colour = Vec3f{0, 0, 0}; }
    void power(LightPowerRecord& rec) override { rec.power = 0; }
    float photonShare() override { return 1.0f; }
    int32_t emitPhotons(int32_t count, LightPhoton* out) override
    {
        asked += count;
        for (int32_t i = 0; i < count; ++i)
            out[i] = LightPhoton{{-1.5f + float(i % 7) * 0.5f, -1.5f + float((i / 7) % 7) * 0.5f, 1.0f},
                                 {0, 0, -1},
                                 {each, each, each}};
        return count;
    }
    float each = 3.0f;
    int64_t asked = 0;
};

TEST(PhotonTracing, SimplifiedLightsHandOutTheirOwnPhotons)
{
    for (int threads : {1, 3}) {
        std::unique_ptr<EasyThreadsGroup, void (*)(EasyThreadsGroup*)> group(
            threads > 1 ? newThreadGroup() : nullptr, [](EasyThreadsGroup* g) { delete g; });
        Traced t(5000, 0.0f, threads, group.get());
        SquareScene s(&t.surface, kPower, threads);
        ListLight list;
        Light* ptrs[1] = {&list};
        s.list = LightList{1, ptrs};  // the fading light leaves the power sums
        ASSERT_EQ(t.trace(s), 1);
        EXPECT_EQ(list.asked, 5000);
        // Every photon lands, and the map is scaled by the photons handed out.
        EXPECT_EQ(t.maps.global.photonCount, 5000u);
        EXPECT_NEAR(t.totalPower(), 3.0, 1e-3);
        EXPECT_NE(t.context.out.text().find("(simplified light model)"), std::string::npos);
    }
}

// A photon of the global pass at the front of a photon-map surface lands in
// "Global"; at its back, or outside a build, nowhere.
TEST(PhotonTracing, FrontSideDepositRouting)
{
    Traced t(1);
    SquareScene s(&t.surface, kPower);
    LockedPhotonSink sink;
    t.maps.sampleBuffer = &sink;
    TraceState ts;
    s.bindState(ts, 0);
    struct Case {
        Vec3f direction;
        bool bound;
        uint32_t flags;
        uint64_t stored;
    } cases[] = {
        {{0, 0, -1}, true, 0x31881, 1},   // front, global pass
        {{0, 0, 1}, true, 0x31881, 0},    // back
        {{0, 0, -1}, false, 0x31881, 0},  // no build bound
        {{0, 0, -1}, true, 0x31801, 0},   // not the global pass, not caustic
    };
    for (const Case& c : cases) {
        t.maps.global.clear();
        ts.photonDeposits = c.bound ? &t.maps : nullptr;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.point = {0, 0, 0};
        r.rc.geometricNormal = r.rc.workingNormal = r.rc.shadingNormal = {0, 0, 1};
        r.rc.direction = c.direction;
        r.rc.flags = c.flags;
        t.surface.photonDeposit(r.rc, Vec3f{1, 1, 1});
        EXPECT_EQ(sink.storedAndDeposits(nullptr, 0), c.stored) << "held by the worker until its batch is applied";
        sink.flushThread(0);
        EXPECT_EQ(t.maps.global.photonCount, c.stored) << c.direction.z << " " << c.bound << " " << c.flags;
    }
    t.maps.sampleBuffer = nullptr;
}

}  // namespace

namespace {

// The cumulative pick: u times the last sum, searched by lower bound.
TEST(PhotonPickerElement, PicksByTheRunningSum)
{
    ShapeObject a{}, b{}, c{};
    const PhotonPickerElement table[] = {{&a, 1.0f}, {&b, 1.0f}, {&c, 4.0f}};
    struct Case {
        float u;
        ShapeObject* want;
    } cases[] = {{0.0f, &a}, {0.2f, &a}, {0.25f, &a}, {0.2500001f, &c}, {0.9999999f, &c}};
    for (const Case& k : cases) EXPECT_EQ(pickPhotonElement(table, 3, k.u)->object, k.want) << k.u;
    EXPECT_EQ(pickPhotonElement(table, 0, 0.5f), nullptr);
}

}  // namespace

namespace {

// The footprint of a pixel on the square gathers the photons under it: a
// uniform field of density rho gives rho x colour; without differentials black.
TEST(SurfacePmDirectUnfiltered, GathersOverTheFootprint)
{
    PhotonMaps maps;
    LockedPhotonSink sink;
    maps.sampleBuffer = &sink;
    // 10,000 photons per unit area, power 0.5 each: density 5,000.
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j)
            maps.global.acceptPhoton(
                phtest::photon(Vec3f{-1.0f + 0.01f * (float(i) + 0.5f), -1.0f + 0.01f * (float(j) + 0.5f), 0},
                               Vec3f{0.5f, 0.5f, 0.5f}));
    phtest::Context ctx;
    maps.global.invalidateTree();
    ASSERT_TRUE(maps.buildTree(maps.global, 0, "global", &ctx));
    t_color tex{Rgba{0.5f, 0.25f, 1.0f, 1}};
    SurfacePmDirectUnfiltered s(&maps, &tex);
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.point = {0.003f, -0.002f, 0};
    r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = {0, 0, 1};
    r.rc.direction = {0, 0, -1};
    Vec3f out{-1, -1, -1};
    s.shadeColor(r.rc, out, nullptr);
    EXPECT_EQ(out.x, 0.0f);
    r.rc.flags |= RC_DIFFERENTIALS;
    r.d.dPdx = {0.05f, 0, 0};
    r.d.dPdy = {0, 0.05f, 0};
    // The axes across the ray are y and the ray itself: the footprint radius
    // is 2 x 0.05 / 4, and some 20 photons fall inside it.
    s.shadeColor(r.rc, out, nullptr);
    EXPECT_NEAR(out.x, 5000.0f * 0.5f, 5000.0f * 0.5f * 0.15f);
    EXPECT_NEAR(out.y / out.x, 0.5f, 1e-5f);
    EXPECT_NEAR(out.z / out.x, 2.0f, 1e-5f);
    // The sample channels: texture, estimate and their product.
    SampleChannels sc;
    s.fillSample(r.rc, sc, nullptr);
    EXPECT_FLOAT_EQ(sc.slot(slotTexture)[1], 0.25f);
    EXPECT_FLOAT_EQ(sc.slot(slotIndirect)[1], out.y / 0.25f);
    EXPECT_FLOAT_EQ(sc.slot(slotRGB)[2], out.z);
    maps.sampleBuffer = nullptr;
}

}  // namespace
