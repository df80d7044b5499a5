// Photon-guided sampling of lit surfaces: two equal patches lit 1 : 3 get
// pick weights 1 : 3 and shapes sampled by their light; a second run over
// presampled groups and the drop touch only what they should; the photon
// light the level maps answer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "geometry/shapeobject.h"
#include "geometry/shapes/triangles.h"
#include "gi/emittertable.h"
#include "gi/photonmap.h"
#include "lights/kdsampler.h"
#include "raytrace/scene/instances.h"
#include "tests/gi/photonfixture.h"
#include "tests/gi/tracingscene.h"

namespace {

// Photons on a 1 x 1 patch at z = 0 from (x0, 0), spacing 0.05, facing +z
// (on its first `columns` columns of 21: a patch lit on one side).
std::vector<Vec3f> patch(float x0, int columns = 21)
{
    std::vector<Vec3f> v;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j <= 20; ++j) v.push_back(Vec3f{x0 + 0.05f * i, 0.05f * j, 0});
    return v;
}

struct LitPatches {
    PhotonMapRecord settings;
    PhotonMaps maps;
    t_color texture{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfacePmDirect surface{&maps, &texture};
    ObjectHolder group;
    ShapeObject* objects[2] = {nullptr, nullptr};
    phtest::Context context;
    KdSamplerSettings sampling;

    // The second patch lit on its first `columns` columns only.
    explicit LitPatches(int columns = 21)
    {
        maps.settings = &settings;
        for (int k = 0; k < 2; ++k) {
            sh_rectangle* r = newRectangle(group.shapePool());
            EXPECT_NE(r, nullptr);
            // Facing +z, as the photons.
            r->set(Vec3f{3.0f * k, 0, 0}, Vec3f{0, 1, 0}, Vec3f{1, 0, 0}, uint64_t(k + 1));
            objects[k] = group.addObject(r, &surface, nullptr, 0);
            EXPECT_NE(objects[k], nullptr);
        }
        phtest::fill(maps.precomputed, patch(0.0f), {1, 1, 1});
        phtest::fill(maps.precomputed, patch(3.0f, columns), {3, 3, 3});
        maps.precomputed.flags |= kPhotonMapPrecomputed;
        EXPECT_NE(maps.precomputed.kdTree(&context), nullptr);
        maps.analysis.precachedSmooth.radius = 0.1f;
    }
    bool presample()
    {
        ObjectHolder* groups[1] = {&group};
        return maps.presampleLights(&context, 0.1f, groups, 1, &sampling);
    }
};

}  // namespace

TEST(PhotonPresample, PatchesLitOneToThreeArePickedOneToThree)
{
    LitPatches s;
    ASSERT_TRUE(s.presample());
    const std::string out = s.context.out.text();
    EXPECT_NE(out.find("*** Optimizing photon map sampling (r=0.100).\n     Initializing...\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("     Optimizing...\n"), std::string::npos) << out;
    EXPECT_EQ(s.maps.presampleState, 1u);
    EXPECT_TRUE(s.group.flags & 4u);
    ASSERT_GE(s.maps.levelCount, 1);
    for (ShapeObject* o : s.objects) {
        ASSERT_NE(o->extras, nullptr);
        EXPECT_NE(o->extras->sampleShape, nullptr);
        EXPECT_GT(o->extras->emitterWeight, 0.0f);
    }
    const float a = s.objects[0]->extras->emitterWeight, b = s.objects[1]->extras->emitterWeight;
    EXPECT_NEAR(b / a, 3.0f, 0.15f) << a << " " << b;
    // The emitter table picks them in that proportion.
    PhotonEmitterTable table;
    ObjectHolder* groups[1] = {&s.group};
    ASSERT_EQ(table.build(groups, 1), 2u);
    EXPECT_NEAR(table.weight(1) / table.weight(0), b / a, 1e-5f);

    // A second run over the presampled group only changes the state.
    s.maps.presampleState = 3;
    const size_t lines = s.context.out.lines.size();
    ASSERT_TRUE(s.presample());
    EXPECT_EQ(s.context.out.lines.size(), lines);
    EXPECT_EQ(s.maps.presampleState, 1u);
    EXPECT_EQ(s.objects[0]->extras->emitterWeight, a);

    // The drop restores the clean state.
    s.maps.dropPresampling(groups, 1);
    EXPECT_EQ(s.maps.presampleState, 3u);
    EXPECT_FALSE(s.group.flags & 6u);
    for (ShapeObject* o : s.objects) {
        EXPECT_EQ(o->extras->sampleShape, nullptr);
        EXPECT_EQ(o->extras->emitterWeight, 0.0f);
    }
    EXPECT_EQ(table.build(groups, 1), 0u);
}

TEST(PhotonPresample, WithoutPhotonMapSurfacesOnlyTheStateChanges)
{
    LitPatches s;
    for (ShapeObject* o : s.objects) o->surface = nullptr;
    ASSERT_TRUE(s.presample());
    EXPECT_EQ(s.maps.presampleState, 1u);
    for (ShapeObject* o : s.objects) EXPECT_TRUE(o->extras == nullptr || o->extras->sampleShape == nullptr);
    // Without sampler settings nothing happens at all.
    LitPatches off;
    ObjectHolder* groups[1] = {&off.group};
    ASSERT_TRUE(off.maps.presampleLights(&off.context, 0.1f, groups, 1, nullptr));
    EXPECT_EQ(off.maps.presampleState, 3u);
    EXPECT_EQ(off.context.out.text(), "");
}

// A scene whose surfaces read no photon map has none to sample by: guided
// rays asked for leave it as it is (nothing attached, nothing printed) and
// its render goes on instead of failing.
TEST(PhotonPresample, WithoutPhotonsNothingIsSampledAndTheRenderGoesOn)
{
    LitPatches s;
    s.maps.precomputed.clear();
    ASSERT_EQ(s.maps.precomputed.photonCount, 0u);
    EXPECT_TRUE(s.presample());
    EXPECT_EQ(s.maps.presampleState, 3u);
    EXPECT_EQ(s.maps.levelCount, 0);
    for (ShapeObject* o : s.objects) EXPECT_TRUE(o->extras == nullptr || o->extras->sampleShape == nullptr);
    EXPECT_EQ(s.context.out.text(), "");
}

// The light at a point is the (r^2 - d^2)-weighted mean of the level map
// around it: a patch of constant power answers that power inside, nothing
// far away or facing away.
TEST(PhotonPresample, PhotonLightAtReadsTheLevelMap)
{
    LitPatches s;
    ASSERT_TRUE(s.maps.buildLevelMaps(&s.context, s.maps.precomputed, 0.1f));
    const Vec3f up{0, 0, 1}, zero{0, 0, 0};
    EXPECT_FLOAT_EQ(s.maps.photonLightAt(Vec3f{0.5f, 0.5f, 0}, up, zero, zero).x, 1.0f);
    EXPECT_FLOAT_EQ(s.maps.photonLightAt(Vec3f{3.5f, 0.5f, 0}, up, zero, zero).x, 3.0f);
    // A footprint along x spanning both patches' sides stays on the first.
    EXPECT_FLOAT_EQ(s.maps.photonLightAt(Vec3f{0.5f, 0.5f, 0}, up, Vec3f{0.4f, 0, 0}, Vec3f{0, 0.05f, 0}).x, 1.0f);
    EXPECT_EQ(s.maps.photonLightAt(Vec3f{10, 10, 0}, up, zero, zero).x, 0.0f);
    EXPECT_EQ(s.maps.photonLightAt(Vec3f{0.5f, 0.5f, 0}, Vec3f{0, 0, -1}, zero, zero).x, 0.0f);
}

// Every retrace of the photon maps drops the presampling and builds it
// again: the wrappers and their tables go with each drop, so neither the
// group's shape pool nor the presampling's own grows over the retraces, and
// each build samples its patches again (the second, lit on one side, gets a
// wrapper that samples it by that light).
TEST(PhotonPresample, RetracesDoNotGrowTheGroupsPools)
{
    LitPatches s(6);
    ObjectHolder* groups[1] = {&s.group};
    uint64_t shapes = 0, wrappers = 0;
    for (int retrace = 0; retrace < 4; ++retrace) {
        ASSERT_TRUE(s.presample()) << retrace;
        EXPECT_NE(s.objects[1]->extras->sampleShape, s.objects[1]->shape) << retrace;
        EXPECT_GT(s.objects[1]->extras->emitterWeight, 0.0f) << retrace;
        if (retrace == 0) {
            shapes = s.group.shapeStore.usedBytes();
            wrappers = s.group.presampleStore.usedBytes();
            EXPECT_GT(wrappers, 0u);
        }
        EXPECT_EQ(s.group.shapeStore.usedBytes(), shapes) << retrace;
        EXPECT_EQ(s.group.presampleStore.usedBytes(), wrappers) << retrace;
        s.maps.dropPresampling(groups, 1);
        EXPECT_EQ(s.group.presampleStore.usedBytes(), 0u) << retrace;
        EXPECT_EQ(s.objects[1]->extras->sampleShape, nullptr);
    }
}

// A patch lit on one side: its wrapper (a rectangle is no triangle, so the
// grid-indexed cell table) puts most points where the light is. (Its cell
// lookups are checked against its picks on a sphere with the emitters'.)
TEST(PhotonPresample, ALitSideGetsMostPointsThroughTheCellTable)
{
    LitPatches s(6);  // photons on x from 3 to 3.25 of the patch from 3 to 4
    ASSERT_TRUE(s.presample());
    Shape* w = s.objects[1]->extras->sampleShape;
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w, s.objects[1]->shape);
    EXPECT_EQ(w->typeId(), int32_t(TYPE_PRESAMPLED_CELLS));
    std::mt19937 generator(7);
    auto next = [](void* g) {
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(*static_cast<std::mt19937*>(g));
    };
    const int n = 20000;
    int lit = 0;
    for (int i = 0; i < n; ++i) {
        PathVertex v{};
        v.nextUniform = next;
        v.generator = &generator;
        const float pdf = w->samplePoint(v);
        ASSERT_GT(pdf, 0.0f);
        ASSERT_GE(v.position.x, 3.0f - 1e-4f);
        ASSERT_LE(v.position.x, 4.0f + 1e-4f);
        if (v.position.x < 3.5f) ++lit;
    }
    EXPECT_GT(lit, int(0.8 * n));
}

// The light that leaves a lit surface is what arrives times its colour: a
// white patch lit three times as brightly as a grey (0.5) one weighs six
// times as much.
TEST(PhotonPresample, PickWeightsFollowTheSurfaceColour)
{
    LitPatches s;
    t_color white{Rgba{1, 1, 1, 1}};
    SurfacePmDirect whiteSurface{&s.maps, &white};
    s.objects[1]->surface = &whiteSurface;
    ASSERT_TRUE(s.presample());
    const float a = s.objects[0]->extras->emitterWeight, b = s.objects[1]->extras->emitterWeight;
    ASSERT_GT(a, 0.0f);
    EXPECT_NEAR(b / a, 6.0f, 0.3f) << a << " " << b;
}

// The pass builds the wrappers once; final gathering then samples them and
// looks their densities up from every worker at once. Eight workers drawing
// from both patches (the cell table and, through a triangle, the k-d tree)
// get exactly what one thread gets with the same numbers.
TEST(PhotonPresample, WrappersAnswerEightWorkersLikeOne)
{
    LitPatches s(6);
    // A triangle over the half-lit patch: the k-d tree wrapper.
    sh_triangle* tri = newTriangle(false, s.group.shapePool());
    ASSERT_NE(tri, nullptr);
    tri->setPoints(Vec3f{3, 0, 0}, Vec3f{4, 0, 0}, Vec3f{3, 1, 0});
    ShapeObject* third = s.group.addObject(tri, &s.surface, nullptr, 0);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(s.presample());
    std::vector<Shape*> wrappers;
    for (ShapeObject* o : {s.objects[1], third}) {
        ASSERT_NE(o->extras, nullptr);
        ASSERT_NE(o->extras->sampleShape, o->shape);
        wrappers.push_back(o->extras->sampleShape);
    }
    EXPECT_EQ(wrappers[0]->typeId(), int32_t(TYPE_PRESAMPLED_CELLS));
    EXPECT_EQ(wrappers[1]->typeId(), int32_t(TYPE_PRESAMPLED));

    // Per draw: the picked density, the point's x and the looked-up density.
    auto draws = [&wrappers](unsigned seed) {
        std::mt19937 generator(seed);
        auto next = [](void* g) {
            return std::uniform_real_distribution<float>(0.0f, 1.0f)(*static_cast<std::mt19937*>(g));
        };
        std::vector<float> out;
        for (int i = 0; i < 400; ++i) {
            Shape* w = wrappers[size_t(i & 1)];
            PathVertex v{};
            v.nextUniform = next;
            v.generator = &generator;
            out.push_back(w->samplePoint(v));
            out.push_back(v.position.x);
            PathVertex back{};
            back.position = v.position;
            back.geometricNormal = v.geometricNormal;
            out.push_back(w->inverseArea(&back));
        }
        return out;
    };
    std::vector<std::vector<float>> serial, parallel(8);
    for (unsigned t = 0; t < 8; ++t) serial.push_back(draws(t + 1));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 8; ++t) threads.emplace_back([&, t] { parallel[t] = draws(t + 1); });
    for (std::thread& th : threads) th.join();
    for (unsigned t = 0; t < 8; ++t) EXPECT_EQ(parallel[t], serial[t]) << "worker " << t;
}
