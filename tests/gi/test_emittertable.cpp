// The emitter table: which objects it takes, picks in proportion to the
// weights photon-guided sampling gives (the objects' emitted power), the
// density of a hit, and the forward gatherer aiming at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/samplechannels.h"
#include "gi/emittertable.h"
#include "gi/gisurfaces.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"
#include "tests/gi/gibox.h"
#include "tests/gi/photonfixture.h"

using gitest::GiBox;
using gitest::Hybrid;

namespace {

const Vec3f kLe{0.7f, 0.7f, 0.7f};

std::vector<ShapeObject*> objectsOf(ObjectHolder& g)
{
    std::vector<ShapeObject*> v;
    g.forEachObject([&](ShapeObject* o) { v.push_back(o); });
    return v;
}

// Gives the object the attachment that photon-guided sampling would.
void attach(ObjectHolder& g, ShapeObject* o, float weight, bool withShape = true)
{
    ASSERT_TRUE(g.attachExtras(o, OBJ_NEEDS_EXTRAS & ~OBJ_NEEDS_CACHE, nullptr));
    ASSERT_NE(o->extras, nullptr);
    o->extras->emitterWeight = weight;
    o->extras->sampleShape = withShape ? o->shape : nullptr;
}

struct EmitterBox : GiBox {
    s_black black;
    Hybrid emitter{kLe, &black};
    EmitterBox() { build(&emitter); }
};

}  // namespace

// Weights in proportion to emitted power (area x radiance): picks follow them;
// objects without a shape to sample or without a positive weight stay out.
TEST(EmitterTable, PicksInProportionToEmittedPower)
{
    EmitterBox box;
    ObjectHolder& g = *box.scene.group;
    std::vector<ShapeObject*> os = objectsOf(g);
    ASSERT_EQ(os.size(), 12u);
    const float radiance[4] = {1.0f, 3.0f, 6.0f, 0.0f};
    for (int i = 0; i < 4; ++i) attach(g, os[size_t(i)], os[size_t(i)]->shape->area() * radiance[i]);
    attach(g, os[4], 5.0f, false);
    attach(g, os[5], std::nanf(""));
    PhotonEmitterTable table;
    ObjectHolder* groups[1] = {&g};
    ASSERT_EQ(table.build(groups, 1), 3u);
    EXPECT_FLOAT_EQ(table.totalWeight(), os[0]->shape->area() * 10.0f);

    RanmarGenerator r(11);
    int hits[3] = {0, 0, 0};
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const PhotonPickerElement* e = table.pick(r.next());
        ASSERT_NE(e, nullptr);
        for (int k = 0; k < 3; ++k) hits[k] += e->object == os[size_t(k)];
    }
    for (int k = 0; k < 3; ++k) {
        const double p = radiance[k] / 10.0;
        EXPECT_NEAR(hits[k] / double(n), p, 4.0 * std::sqrt(p * (1 - p) / n)) << k;
    }

    // A hit on an entry: its area density times its share; others 0.
    RayContextD hit;
    box.hitFloor(hit, {0.2f, 0.3f, 0});
    const auto it = std::find(os.begin(), os.end(), hit.rc.hitObject);
    ASSERT_NE(it, os.end());
    const size_t k = size_t(it - os.begin());
    const float want = k < 3 ? (radiance[k] / 10.0f) / hit.rc.hitObject->shape->area() : 0.0f;
    EXPECT_NEAR(table.densityOf(hit.rc), want, 1e-6f) << "floor triangle " << k;
    table.clear();
    EXPECT_EQ(table.densityOf(hit.rc), 0.0f);
}

// Inside a box whose walls all emit Le, the forward gatherer aiming at the
// walls through the table sees Le; without entries it gives black.
TEST(EmitterTable, ForwardGatheringThroughTheTableSeesTheEmitters)
{
    EmitterBox box;
    ObjectHolder& g = *box.scene.group;
    for (ShapeObject* o : objectsOf(g)) attach(g, o, o->shape->area() * kLe.x);
    PhotonEmitterTable table;
    ObjectHolder* groups[1] = {&g};
    ASSERT_EQ(table.build(groups, 1), 12u);
    RayContextD r;
    box.hitFloor(r, {0.1f, -0.3f, 0});
    r.rc.weight = 1.0f;
    FgForward forward(FgSampling{20000, 20000, 0}, &table);
    Vec3f out{0, 0, 0};
    forward.gather(r.rc, out, FG_NO_BOOST);
    EXPECT_NEAR(out.x, kLe.x, 0.03f * kLe.x);

    PhotonEmitterTable empty;
    FgForward none(FgSampling{64, 64, 0}, &empty);
    none.gather(r.rc, out, FG_NO_BOOST);
    EXPECT_EQ(out, (Vec3f{0, 0, 0}));
}

// The photon light surface inside the emitting box: any ray but a cut-off
// one gets the forward answer plus the gradient gather (no irradiance cache
// here: nothing), not tinted; its sample carries that answer in channels 3
// and 0. A cut-off ray (a gather's) reads the light the photon maps left at
// the hit, times the texture: gathering forward again would only find more
// such surfaces, never a lamp, and a box of them would stay black.
TEST(EmitterTable, PmLightSurfaceShadesWithTheForwardGatherer)
{
    EmitterBox box;
    ObjectHolder& g = *box.scene.group;
    for (ShapeObject* o : objectsOf(g)) attach(g, o, o->shape->area() * kLe.x);
    PhotonEmitterTable table;
    ObjectHolder* groups[1] = {&g};
    ASSERT_EQ(table.build(groups, 1), 12u);
    t_color tint{Rgba{0.5f, 0.25f, 2.0f, 1}};
    FgBuildContext scene;
    scene.emitters = &table;
    RayContextD r;
    box.hitFloor(r, {0.1f, -0.3f, 0});
    r.rc.weight = 1.0f;
    PhotonMaps maps;
    PhotonMapRecord settings;
    maps.settings = &settings;
    phtest::fill(maps.precomputed, {r.rc.point}, {0.6f, 0.6f, 0.6f});
    maps.precomputed.invalidateTree();
    ASSERT_NE(maps.precomputed.kdTree(nullptr), nullptr);
    maps.analysis.precached.radius = 0.5f;
    SurfacePmLight s(&maps, &tint, FgSampling{20000, 20000, 0}, scene);
    EXPECT_EQ(s.flags, 0x40C014u);
    EXPECT_EQ(s.capabilityFlags(), 0x40C014u);

    Vec3f out{-1, -1, -1};
    s.shadeColor(r.rc, out, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], kLe.x, 0.03f * kLe.x) << k;

    r.rc.flags |= RC_CUTOFF;
    s.shadeColor(r.rc, out, nullptr);
    EXPECT_FLOAT_EQ(out.x, 0.6f * 0.5f);
    EXPECT_FLOAT_EQ(out.y, 0.6f * 0.25f);
    EXPECT_FLOAT_EQ(out.z, 0.6f * 2.0f);

    r.rc.flags &= ~uint32_t(RC_CUTOFF);
    SampleChannels c;
    s.fillSample(r.rc, c, nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.slot(slotTexture)[k], 1.0f);
        EXPECT_NEAR(c.slot(slotIndirect)[k], kLe.x, 0.03f * kLe.x);
        EXPECT_EQ(c.slot(slotRGB)[k], c.slot(slotIndirect)[k]);
    }

    // Without emitters there is nothing to gather.
    PhotonEmitterTable empty;
    scene.emitters = &empty;
    SurfacePmLight dark(nullptr, &tint, FgSampling{64, 64, 0}, scene);
    dark.shadeColor(r.rc, out, nullptr);
    EXPECT_EQ(out, (Vec3f{0, 0, 0}));
}

namespace {

// A dark box with a small bright square (0.4 x 0.4, radiance Le) under its
// ceiling, facing the floor: the table holds the square's two triangles.
struct PatchBox : GiBox {
    s_black black;
    Hybrid lamp{Vec3f{20, 20, 20}, &black};
    Vec3f corners[4] = {{-0.2f, -0.2f, 0.9f}, {0.2f, -0.2f, 0.9f}, {0.2f, 0.2f, 0.9f}, {-0.2f, 0.2f, 0.9f}};
    PhotonEmitterTable table;
    PatchBox()
    {
        for (int t = 0; t < 2; ++t) {
            Vec3f A = corners[0], B = corners[1 + t], C = corners[2 + t];
            if (cross(A - C, B - C).z > 0.0f) std::swap(B, C);  // facing down
            scene.triangle(A, B, C, &lamp);
        }
        build(&black);
        ObjectHolder& g = *scene.group;
        std::vector<ShapeObject*> os = objectsOf(g);
        for (size_t i = 0; i < 2; ++i) attach(g, os[i], os[i]->shape->area() * lamp.Le.x);
        ObjectHolder* groups[1] = {&g};
        EXPECT_EQ(table.build(groups, 1), 2u);
    }
    // What a gatherer must answer at x (normal +z): Le times the square's
    // form factor, by the contour integral over its edges.
    float exact(const Vec3f& x) const
    {
        double f = 0.0;
        for (int i = 0; i < 4; ++i) {
            const Vec3f a = normalize(corners[i] - x), b = normalize(corners[(i + 1) % 4] - x);
            const Vec3f c = cross(a, b);
            f += std::acos(std::max(-1.0f, std::min(1.0f, dot(a, b)))) * c.z / length(c);
        }
        return float(std::fabs(f) / (2.0 * kPiD)) * lamp.Le.x;
    }
};

struct Spread {
    double mean = 0, variance = 0;
};

// Mean and variance of `runs` gathers of g at the hit, each from its own seed.
Spread spreadOf(FinalGatherer& g, RayContextD& hit, int runs)
{
    double s = 0, s2 = 0;
    for (int i = 0; i < runs; ++i) {
        hit.rc.traceState->generator.seed(1000 + i);
        Vec3f out{0, 0, 0};
        g.gather(hit.rc, out, FG_NO_BOOST);
        s += out.x;
        s2 += double(out.x) * out.x;
    }
    Spread r;
    r.mean = s / runs;
    r.variance = std::max(0.0, s2 / runs - r.mean * r.mean);
    return r;
}

}  // namespace

// Photon-guided gathering: at equal samples the forward gatherer mixed with
// a hemisphere gatherer (half the rays each) finds the small bright square
// with far less spread over seeds than hemisphere rays alone, and both agree
// with the square's form factor. The mix must leave the hemisphere rays only
// their share of what the table could have chosen, the cell grid's rays as
// much as the statistical ones'.
TEST(EmitterTable, GuidedGatheringLowersTheSpreadAtEqualSamples)
{
    PatchBox box;
    const int n = 32, runs = 400;
    RayContextD hit;
    box.hitFloor(hit, {0.1f, -0.3f, 0});
    hit.rc.weight = 1.0f;
    const float want = box.exact(hit.rc.point);
    ASSERT_GT(want, 0.1f);

    FgQstat plain(FgSampling{n, n, 0});
    const Spread p = spreadOf(plain, hit, runs);
    EXPECT_NEAR(p.mean, want, 4.0 * std::sqrt(p.variance / runs));

    GiModelParts parts = box.parts(n / 2, n / 2);
    FgBuildContext ctx = parts.gather;
    ctx.pool = &box.pool;
    ctx.block.forward = FgSampling{n / 2, n / 2, 0};
    ctx.emitters = &box.table;
    for (FgFamily family : {FgFamily::statistical, FgFamily::grid}) {
        FinalGatherer* mixed = makeFinalGatherer(ctx, family);
        ASSERT_NE(dynamic_cast<FgForwardMix*>(mixed), nullptr);
        const Spread g = spreadOf(*mixed, hit, runs);
        const char* name = family == FgFamily::grid ? "grid" : "statistical";
        EXPECT_NEAR(g.mean, want, 0.02 * want) << name;
        EXPECT_LT(g.variance, 0.01 * p.variance) << name << ": " << g.variance << " against " << p.variance;
    }
}

namespace {

// Two entries weighing 1 and 3 that note what the gatherer asks of them;
// their points face away, so no ray is traced.
class NotingTable final : public FgEmitterTable {
public:
    uint32_t count() const override { return 2; }
    float weight(uint32_t i) const override { return i == 0 ? 1.0f : 3.0f; }
    float place(uint32_t i, const float numbers[2], RanmarGenerator&, Vec3f& point, Vec3f& normal) const override
    {
        firsts[i].push_back(numbers[0]);
        point = Vec3f{0, 0, 0};
        normal = Vec3f{0, 0, 1};
        return 1.0f;
    }
    float densityOf(const RayContext&) const override { return 0.0f; }
    mutable std::vector<float> firsts[2];
};

}  // namespace

// The forward gatherer's numbers are stratified like the hemisphere rays'
// it is mixed with: 64 rays pick the entries exactly 16 : 48 (1 : 3), and
// the numbers an entry places its points with cover its range evenly, one
// in each of its 16 or 48 equal parts, whatever the seed.
TEST(EmitterTable, ForwardPicksAndPointsAreStratified)
{
    EmitterBox box;
    RayContextD hit;
    box.hitFloor(hit, {0.1f, -0.3f, 0});
    hit.rc.weight = 1.0f;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        NotingTable table;
        FgForward forward(FgSampling{64, 64, 0}, &table);
        hit.rc.traceState->generator.seed(seed);
        Vec3f out;
        forward.gather(hit.rc, out, FG_NO_BOOST);
        ASSERT_EQ(table.firsts[0].size(), 16u) << seed;
        ASSERT_EQ(table.firsts[1].size(), 48u) << seed;
        for (std::vector<float>& f : table.firsts) {
            std::sort(f.begin(), f.end());
            const float n = float(f.size());
            for (size_t k = 0; k < f.size(); ++k) {
                EXPECT_GE(f[k], float(k) / n - 1e-5f) << seed;
                EXPECT_LT(f[k], float(k + 1) / n + 1e-5f) << seed;
            }
        }
    }
}
