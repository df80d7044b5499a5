// Layered and switching surfaces: percent ranges and the caustic pass, the
// Fresnel weights, the coat over sided layers, two-sided materials, the
// colour mask and the Metropolis choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"
#include "tests/shading/probesurface.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A constant colour that records what it was asked.
class Probe final : public shadingtest::ProbeSurface {
public:
    Probe(const Vec3f& c, uint32_t caps = 0) : ProbeSurface(c, caps) {}
    void prepareHit(RayContext&, void*, void*) override { ++prepares; }
    int prepares = 0;
    float seenWeight = 0;
    Vec3f seenWorking, seenGeometric, seenDirection;
    uint32_t seenFlags = 0;

private:
    void record(RayContext& rc) override
    {
        seenWeight = rc.weight;
        seenWorking = rc.workingNormal;
        seenGeometric = rc.geometricNormal;
        seenDirection = rc.direction;
        seenFlags = rc.flags;
    }
};

struct Hit {
    TraceState ts;
    RayContextD r;
    // A hit on the plane z = 0 (normal +z) along d.
    explicit Hit(const Vec3f& d, float weight = 1.0f)
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = normalize(d);
        r.rc.point = Vec3f{0, 0, 0};
        r.rc.t = 1.0f;
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
        r.rc.weight = weight;
    }
    RayContext& rc() { return r.rc; }
};

Vec3f atAngle(double a, bool entering)
{
    const float s = float(std::sin(a * kDeg)), c = float(std::cos(a * kDeg));
    return entering ? Vec3f{s, 0, -c} : Vec3f{s, 0, c};
}

void expectVec(const Vec3f& a, const Vec3f& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(LayeredSurfaces, PercentRangesOverlapAndAddStochastically)
{
    MultiAllocator<char> pool(1 << 16, 0);
    Probe r({1, 0, 0}), g({0, 1, 0}), b({0, 0, 1});
    SurfaceHybridPercentEntry in[3] = {{&r, 0.5f, 0, 0}, {&g, 0.3f, 0, 0}, {&b, 0.4f, 0, 0}};
    SurfaceHybrid* h = SurfaceHybrid::create(pool, in, 3);
    ASSERT_NE(h, nullptr);
    const float ranges[3][2] = {{0.0f, 0.5f}, {0.5f, 0.8f}, {0.6f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(h->entries[i].rangeStart, ranges[i][0]);
        EXPECT_FLOAT_EQ(h->entries[i].rangeEnd, ranges[i][1]);
    }
    EXPECT_EQ(h->lastCaustic, SurfaceHybridPercentBase::kNoCausticEntry);

    // Weighted: every entry with its weight, each shaded with W x min(1, w).
    Hit hit({0, 0, -1}, 0.5f);
    Vec3f c;
    h->shadeColor(hit.rc(), c, nullptr);
    expectVec(c, Vec3f{0.5f, 0.3f, 0.4f}, 1e-6f);
    EXPECT_FLOAT_EQ(b.seenWeight, 0.5f * 0.4f);
    EXPECT_EQ(hit.rc().weight, 0.5f);

    // Stochastic: u picks by range; in (0.6, 0.8] both overlapping entries add.
    hit.rc().weight = 0.0f;
    int red = 0, green = 0, both = 0, blue = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        h->shadeColor(hit.rc(), c, nullptr);
        if (c == Vec3f{1, 0, 0}) ++red;
        else if (c == Vec3f{0, 1, 0}) ++green;
        else if (c == Vec3f{0, 1, 1}) ++both;
        else if (c == Vec3f{0, 0, 1}) ++blue;
        else ADD_FAILURE() << c.x << " " << c.y << " " << c.z;
    }
    EXPECT_NEAR(red / double(n), 0.5, 0.02);
    EXPECT_NEAR(green / double(n), 0.1, 0.02);
    EXPECT_NEAR(both / double(n), 0.2, 0.02);
    EXPECT_NEAR(blue / double(n), 0.2, 0.02);
}

TEST(LayeredSurfaces, PercentCausticPass)
{
    MultiAllocator<char> pool(1 << 16, 0);
    Probe diffuse({1, 1, 1}), mirror({1, 1, 1}, CAP_REFLECTS);
    // Without a specular entry the caustic pass absorbs.
    SurfaceHybridPercentEntry plain[1] = {{&diffuse, 1.0f, 0, 0}};
    SurfaceHybrid* none = SurfaceHybrid::create(pool, plain, 1);
    Hit hit({0, 0, -1});
    for (int i = 0; i < 100; ++i) none->photonScatter(hit.rc(), Vec3f{1, 1, 1});
    EXPECT_EQ(diffuse.scatters, 0);

    // The specular entry moves to the front; with range [0, 0.25] and the
    // trace state's scale 0, s = 0.25: every photon scatters at a quarter power.
    SurfaceHybridPercentEntry in[2] = {{&diffuse, 0.75f, 0, 0}, {&mirror, 0.25f, 0, 0}};
    SurfaceHybrid* h = SurfaceHybrid::create(pool, in, 2);
    EXPECT_EQ(h->entries[0].surface, &mirror);
    EXPECT_EQ(h->lastCaustic, 0);
    EXPECT_EQ(h->capabilityFlags(), uint32_t(CAP_REFLECTS));
    for (int i = 0; i < 1000; ++i) h->photonScatter(hit.rc(), Vec3f{1, 1, 1});
    EXPECT_EQ(mirror.scatters, 1000);
    EXPECT_EQ(diffuse.scatters, 0);
    expectVec(mirror.lastPower, Vec3f{0.25f, 0.25f, 0.25f}, 0.0f);
    // A larger caustic scale thins them out and raises their power.
    hit.ts.causticScale = 1.0f;
    mirror.scatters = 0;
    for (int i = 0; i < 10000; ++i) h->photonScatter(hit.rc(), Vec3f{1, 1, 1});
    EXPECT_NEAR(mirror.scatters / 10000.0, 0.25, 0.02);
    expectVec(mirror.lastPower, Vec3f{1, 1, 1}, 0.0f);
}

TEST(LayeredSurfaces, FresnelHybridWeights)
{
    MultiAllocator<char> pool(1 << 16, 0);
    Probe refl({1, 0, 0}), refr({0, 1, 0});
    s_fresnel_hybrid::Entry in[2] = {{&refl, 1.0f, {0, 0, 0}, 0.0f}, {&refr, -1.0f, {0, 0, 0}, 1.0f}};
    s_fresnel_hybrid* h = s_fresnel_hybrid::create(pool, 1.5f, in, 2);
    ASSERT_NE(h, nullptr);
    struct Row {
        double angle;
        bool entering;
        float F;
    } rows[] = {{0.0, true, 0.04f}, {60.0, true, 0.089187f}, {30.0, false, 0.055190f}, {45.0, false, 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        Hit hit(atAngle(row.angle, row.entering));
        const float F = h->fresnelAt(hit.rc());
        EXPECT_NEAR(F, row.F, 1e-6f);
        Vec3f c;
        h->shadeColor(hit.rc(), c, nullptr);
        expectVec(c, Vec3f{F, 1.0f - F, 0}, 1e-6f);
    }
    // Beyond the critical angle only the offsets weight: the mirror entry is not shaded.
    refl.shades = 0;
    Hit tir(atAngle(45.0, false));
    Vec3f c;
    h->shadeColor(tir.rc(), c, nullptr);
    EXPECT_EQ(refl.shades, 0);
}

TEST(LayeredSurfaces, CoatOverSidedLayers)
{
    MultiAllocator<char> pool(1 << 16, 0);
    Probe frontLayer({1, 0, 0}), backLayer({0, 1, 0}), coat({0, 0, 1});
    t_color amount{Rgba{0.25f, 0, 0, 1}};
    s_red_diff_lumi_lw_hybrid::Entry layers[2] = {{&frontLayer, 1.0f}, {&backLayer, -1.0f}};
    auto* h = s_red_diff_lumi_lw_hybrid::create(pool, layers, 2, {&coat, 1.0f}, &amount, true);
    ASSERT_NE(h, nullptr);
    Hit front({0, 0, -1});
    Vec3f c;
    h->shadeColor(front.rc(), c, nullptr);
    expectVec(c, Vec3f{0.75f, 0, 0.25f}, 1e-6f);
    // From behind, with the coat-on-back switch, the coat alone.
    Hit back({0, 0, 1});
    h->shadeColor(back.rc(), c, nullptr);
    expectVec(c, Vec3f{0, 0, 1}, 0.0f);
}

TEST(LayeredSurfaces, TwoSidedBackHitShadesTheBackEntryFacingTheRay)
{
    Probe front({1, 0, 0}), back({0, 1, 0});
    s_dside two(&front, &back);
    Hit hit({0.3f, 0, 1});  // Ng.D > 0: the back of the geometry
    hit.rc().flags |= 0x100u;
    hit.rc().sideWeight = 0.25f;
    const RayContext before = hit.rc();
    Vec3f c;
    two.shade(hit.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 1, 0}));
    EXPECT_EQ(front.shades, 0);
    EXPECT_EQ(back.prepares, 1);
    EXPECT_LT(dot(back.seenWorking, back.seenDirection), 0.0f);
    EXPECT_LT(dot(back.seenGeometric, back.seenDirection), 0.0f);
    EXPECT_TRUE(back.seenFlags & RC_BACKSIDE);
    // Turned back: normals, direction and side as before; the prologue's flags cleared.
    EXPECT_EQ(hit.rc().geometricNormal, before.geometricNormal);
    EXPECT_EQ(hit.rc().workingNormal, before.shadingNormal);
    EXPECT_EQ(hit.rc().direction, before.direction);
    EXPECT_EQ(hit.rc().flags, before.flags & ~0x104u);
    EXPECT_FLOAT_EQ(hit.rc().sideWeight, 0.0f);

    // From the front the front entry runs with its own prologue.
    Hit fr({0, 0, -1});
    two.shade(fr.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{1, 0, 0}));
    EXPECT_EQ(front.prepares, 1);

    // The plain switch changes nothing, it only picks.
    s_dside_switch sw(&back, &front);
    Hit b2({0, 0, 1});
    sw.shadeColor(b2.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 1, 0}));
    EXPECT_EQ(b2.rc().geometricNormal, (Vec3f{0, 0, 1}));
}

TEST(LayeredSurfaces, RgbMask)
{
    Probe r({1, 0, 0}), g({0, 1, 0}), b({0, 0, 1});
    t_color black{Rgba{0, 0, 0, 1}};
    s_hybrid_rgb dark(&r, &g, &b, &black);
    Hit hit({0, 0, -1});
    Vec3f c{-1, -1, -1};
    dark.shadeColor(hit.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
    for (int i = 0; i < 100; ++i) dark.photonScatter(hit.rc(), Vec3f{1, 1, 1});
    EXPECT_EQ(r.shades + g.shades + b.shades, 0);
    EXPECT_EQ(r.scatters + g.scatters + b.scatters, 0);

    t_color mix{Rgba{0.5f, 0, 2.0f, 1}};
    s_hybrid_rgb mixed(&r, &g, &b, &mix);
    mixed.shadeColor(hit.rc(), c, nullptr);
    EXPECT_EQ(c, (Vec3f{0.5f, 0, 2.0f}));
    EXPECT_EQ(g.shades, 0);
}

TEST(LayeredSurfaces, MetropolisChoice)
{
    MultiAllocator<char> pool(1 << 16, 0);
    Probe a({1, 0, 0}), b({0, 1, 0});
    TraceState ts;
    ts.init(0, 0);
    p_ver v{};
    v.ray.traceState = &ts;

    // No positive entry: nothing is chosen, the vertex stays as it was.
    MltHybridEntry zero[2] = {{&a, 0.0f, 1.0f}, {&b, -1.0f, 1.0f}};
    for (bool keepAll : {false, true}) {
        s_mlthybrid* none = s_mlthybrid::create(pool, zero, 2, keepAll);
        ASSERT_NE(none, nullptr);
        v.element = nullptr;
        v.factors[0] = v.factors[1] = 2.0f;
        EXPECT_EQ(none->selectComponent(v), 0.0f);
        EXPECT_EQ(v.element, nullptr);
        EXPECT_EQ(v.factors[0], 2.0f);
    }

    MltHybridEntry in[3] = {{&a, 1.0f, 3.0f}, {&b, 0.0f, 5.0f}, {&b, 3.0f, 7.0f}};
    s_mlthybrid* h = s_mlthybrid::create(pool, in, 3, false);
    ASSERT_EQ(h->count, 2);
    EXPECT_FLOAT_EQ(h->entries[0].weight, 0.25f);
    EXPECT_FLOAT_EQ(h->entries[1].weight, 1.0000010f);
    int first = 0;
    for (int i = 0; i < 10000; ++i) {
        v.factors[0] = v.factors[1] = 1.0f;
        h->selectComponent(v);
        // The density factor is the chance the entry was drawn with.
        if (v.element == &a) {
            ++first;
            EXPECT_FLOAT_EQ(v.factors[0], 0.25f);
            EXPECT_FLOAT_EQ(v.factors[1], 3.0f);
        } else {
            EXPECT_EQ(v.element, &b);
            EXPECT_FLOAT_EQ(v.factors[0], 0.75f);
            EXPECT_FLOAT_EQ(v.factors[1], 7.0f);
        }
    }
    EXPECT_NEAR(first / 10000.0, 0.25, 0.02);
}

// As path vertices the Fresnel, coat and mask mixes and the Fresnel and
// one-sided filters choose one member with a chance that does not depend on
// the view (counted here against the density factor the vertex records),
// and the member's weight over that chance adds up, over the members, to
// the colour the ray tracer shades for the same view.
TEST(LayeredSurfaces, PathVertexChoiceMatchesTheShadedMix)
{
    MultiAllocator<char> pool(1 << 16, 0);
    Probe refl({1, 0, 0}), refr({0, 1, 0}), blue({0, 0, 1});
    s_fresnel_hybrid::Entry fin[2] = {{&refl, 1.0f, {0, 0, 0}, 0.0f}, {&refr, -1.0f, {0, 0, 0}, 1.0f}};
    s_fresnel_hybrid* fresnelMix = s_fresnel_hybrid::create(pool, 1.5f, fin, 2);
    t_color amount{Rgba{0.25f, 0, 0, 1}};
    s_red_diff_lumi_lw_hybrid::Entry layers[2] = {{&refl, 1.0f}, {&refr, -1.0f}};
    auto* coatBack = s_red_diff_lumi_lw_hybrid::create(pool, layers, 2, {&blue, 1.0f}, &amount, true);
    auto* coatFront = s_red_diff_lumi_lw_hybrid::create(pool, layers, 2, {&blue, 1.0f}, &amount, false);
    t_color maskColour{Rgba{0.5f, 0, 2.0f, 1}};
    s_hybrid_rgb mask(&refl, &refr, &blue, &maskColour);
    SurfaceFresnel fresnelFilter(&refr, 0.2f, 0.8f, 2.0f);
    s_sside_dark oneSided(&refr);
    ASSERT_TRUE(fresnelMix && coatBack && coatFront);
    const struct {
        const char* name;
        Surface* s;
        Vec3f view;
    } cases[] = {
        {"Fresnel mix, head on", fresnelMix, atAngle(0, true)},
        {"Fresnel mix, grazing", fresnelMix, atAngle(60, true)},
        {"Fresnel mix, leaving", fresnelMix, atAngle(30, false)},
        {"Fresnel mix, beyond the critical angle", fresnelMix, atAngle(45, false)},
        {"coat, front", coatBack, atAngle(20, true)},
        {"coat over the back, back", coatBack, atAngle(20, false)},
        {"coat on the front only, back", coatFront, atAngle(20, false)},
        {"mask", &mask, atAngle(10, true)},
        {"Fresnel filter, head on", &fresnelFilter, atAngle(0, true)},
        {"Fresnel filter, grazing", &fresnelFilter, atAngle(70, true)},
        {"one-sided, front", &oneSided, atAngle(30, true)},
        {"one-sided, back", &oneSided, atAngle(30, false)},
    };
    TraceState ts;
    ts.init(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hit hit(c.view);
        Vec3f shaded;
        c.s->shadeColor(hit.rc(), shaded, nullptr);
        struct Seen {
            int count = 0;
            float density = 0;
            Vec3f value{0, 0, 0};
        };
        std::vector<std::pair<Surface*, Seen>> seen;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            p_ver v{};
            v.ray.initBare(&ts);
            v.ray.direction = normalize(c.view);
            v.ray.geometricNormal = v.ray.shadingNormal = Vec3f{0, 0, 1};
            v.ray.t = 1.0f;
            resetFactors(v);
            ASSERT_GT(c.s->selectComponent(v), 0.0f);
            Surface* m = static_cast<Surface*>(v.element);
            const float w = v.weigher ? v.weigher->memberWeight(v, v.member, normalize(c.view)) : 1.0f;
            const Vec3f value = static_cast<Probe*>(m)->colour * (v.factors[1] * w);
            auto at = std::find_if(seen.begin(), seen.end(), [m](const auto& e) { return e.first == m; });
            if (at == seen.end()) {
                seen.push_back({m, Seen{0, v.factors[0], value}});
                at = seen.end() - 1;
            }
            ++at->second.count;
            // The same member always comes with the same chance and value.
            EXPECT_EQ(at->second.density, v.factors[0]);
            expectVec(at->second.value, value, 1e-6f);
        }
        Vec3f sum{0, 0, 0};
        for (const auto& e : seen) {
            EXPECT_NEAR(double(e.second.count) / n, e.second.density, 0.015) << e.first;
            sum += e.second.value;
        }
        expectVec(sum, shaded, 1e-5f);
    }
}

// A side flip shades its surface on the context turned over: a matte
// surface under it passes light from behind to the viewer. As a path
// vertex (light neighbour, the vertex on z = 0 with normal +z, camera
// neighbour) the colour factor follows the same sides, also under a
// one-sided filter and a two-sided material seen from behind; the
// directions it samples leave on the side their sub-path grows to.
TEST(LayeredSurfaces, SideFlipTurnsAPathVertexAsItShades)
{
    MultiAllocator<char> pool(1 << 16, 0);
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfaceDiffuseShaded matte(&grey);
    SurfaceSideFlip flipped(&matte);
    s_sside_dark oneSidedFlipped(&flipped);
    s_sside_dark oneSided(&matte);
    s_dside twoSidedFlipped(&oneSidedFlipped, &oneSidedFlipped);
    s_dside twoSided(&oneSided, &oneSided);
    const Vec3f front{0, 0, 5}, behind{0, 0, -5};
    const float lit = 0.5f / kPi;
    const struct {
        const char* name;
        Surface* s;
        Vec3f camera, light;
        float colour;
    } cases[] = {
        {"matte, light in front", &matte, front, Vec3f{1, 0, 4}, lit},
        {"matte, light behind", &matte, front, Vec3f{1, 0, -4}, 0},
        {"flipped, light behind", &flipped, front, Vec3f{1, 0, -4}, lit},
        {"flipped, light in front", &flipped, front, Vec3f{1, 0, 4}, 0},
        {"one-sided over flipped, from the front, light behind", &oneSidedFlipped, front, Vec3f{1, 0, -4}, lit},
        {"one-sided over flipped, from behind", &oneSidedFlipped, behind, Vec3f{1, 0, 4}, 0},
        {"two-sided over one-sided over flipped, from behind, light in front", &twoSidedFlipped, behind,
         Vec3f{1, 0, 4}, lit},
        {"two-sided over one-sided over flipped, from behind, light behind", &twoSidedFlipped, behind,
         Vec3f{1, 0, -4}, 0},
        {"two-sided over one-sided, from behind, light behind", &twoSided, behind, Vec3f{1, 0, -4}, lit},
        {"two-sided over one-sided, from behind, light in front", &twoSided, behind, Vec3f{1, 0, 4}, 0},
    };
    TraceState ts;
    ts.init(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p_ver light{}, camera{}, v{};
        for (p_ver* p : {&light, &camera, &v}) {
            p->ray.initBare(&ts);
            resetFactors(*p);
        }
        light.ray.origin = c.light;
        camera.ray.origin = c.camera;
        v.ray.origin = Vec3f{0, 0, 0};
        v.ray.direction = normalize(v.position() - c.camera);  // found from the camera side
        v.ray.geometricNormal = v.ray.shadingNormal = v.ray.workingNormal = Vec3f{0, 0, 1};
        v.ray.t = 1.0f;
        ASSERT_GT(c.s->selectComponent(v), 0.0f);
        v.previous = &light;
        v.next = &camera;
        v.element->evaluate(v);
        const float w = v.weigher ? v.weigher->memberWeight(v, v.member, viewDirection(v)) : 1.0f;
        EXPECT_NEAR(v.colour.x * v.factors[1] * w, c.colour, 1e-6f);
        if (!(c.colour > 0.0f)) continue;
        // Grown from the light, the next direction heads for the camera's
        // side; grown from the camera, for the light's. Densities are the
        // cosine's over pi.
        const float cameraSide = dot(v.normal(), c.camera) > 0 ? 1.0f : -1.0f;
        const float lightSide = dot(v.normal(), c.light) > 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 200; ++i) {
            v.next = nullptr;
            const float towardsCamera = v.element->sampleNext(v);
            EXPECT_GT(dot(v.normal(), v.direction()) * cameraSide, 0.0f);
            EXPECT_NEAR(towardsCamera, std::fabs(dot(v.normal(), v.direction())) / kPi, 1e-5f);
            v.next = &camera;
            v.previous = nullptr;
            v.element->sampleNext(v);
            EXPECT_GT(dot(v.normal(), v.direction()) * lightSide, 0.0f);
            v.previous = &light;
        }
    }
}

namespace {

// A surface that fills its sample with a colour and a coverage of its own:
// a world of alpha 0 seen through a clear coat, or an opaque layer.
class Covering final : public shadingtest::ProbeSurface {
public:
    Covering(const Vec3f& c, float cover) : ProbeSurface(c), coverage(cover) {}
    void fillSample(RayContext&, SampleChannels& out, void*) override
    {
        out.reset(coverage);
        float* rgb = out.slot(slotRGB);
        rgb[0] = colour.x, rgb[1] = colour.y, rgb[2] = colour.z;
        // The hit's geometry: depth 2, a normal along +z.
        out.scalar[1] = 2.0f;
        float* n = out.slot(slotNormal);
        n[0] = 0.5f, n[1] = 0.5f, n[2] = 1.0f;
    }
    float coverage;

private:
    void record(RayContext&) override {}
};

}  // namespace

TEST(LayeredSurfaces, HalfClearCoatCoversAsMuchAsItsLayersAndWhatShowsThrough)
{
    // A layer under a coat of amount b (what lets through): the sample's
    // coverage is (1 - b) for the layer plus b times what lies behind, and
    // its colour the covering part's (the frame multiplies by the
    // coverage), so a world of alpha 0 behind adds to neither.
    MultiAllocator<char> pool(1 << 16, 0);
    const struct {
        float amount, behind;
        Vec3f expected;
        float coverage;
    } rows[] = {
        {0.5f, 0.0f, Vec3f{0.1f, 0.8f, 0.1f}, 0.5f},                  // the world of alpha 0 left out
        {0.5f, 1.0f, Vec3f{0.3f, 0.65f, 0.3f}, 1.0f},                 // an opaque world mixes in
        {0.75f, 0.5f, Vec3f{0.34f, 0.62f, 0.34f}, 0.625f},            // (0.25 layer + 0.75 x 0.5 world) / 0.625
        {0.0f, 0.0f, Vec3f{0.1f, 0.8f, 0.1f}, 1.0f},                  // no coat: the layer alone
    };
    for (const auto& r : rows) {
        Covering layer({0.1f, 0.8f, 0.1f}, 1.0f), world({0.5f, 0.5f, 0.5f}, r.behind);
        t_color amount{Rgba{r.amount, 0, 0, 1}};
        s_red_diff_lumi_lw_hybrid::Entry layers[1] = {{&layer, 1.0f}};
        auto* h = s_red_diff_lumi_lw_hybrid::create(pool, layers, 1, {&world, 1.0f}, &amount, false);
        ASSERT_NE(h, nullptr);
        Hit hit({0, 0, -1});
        SampleChannels out;
        out.layout = ChannelLayout::empty();
        out.layout.colourCount = 1;
        out.layout.colourSlot[0] = slotRGB;
        out.layout.scalarCount = 1;
        out.layout.scalarSlot[0] = 0;
        out.clear();
        h->fillSample(hit.rc(), out, nullptr);
        EXPECT_NEAR(out.scalar[0], r.coverage, 1e-5f) << "amount " << r.amount << " behind " << r.behind;
        const float* rgb = out.slot(slotRGB);
        expectVec(Vec3f{rgb[0], rgb[1], rgb[2]}, r.expected, 1e-5f);
    }
}

TEST(LayeredSurfaces, SummedPartsCoverOnceAndKeepTheirWeightedColour)
{
    // Parts whose weights sum past 1 (a diffuse part of 1 under a
    // reflection of 0.04, as a material's translation makes them): the
    // colour is the weighted sum, but the pixel is covered once (alpha 1,
    // which the frame multiplies the colour by under a transparent film),
    // and the hit's depth and normal are the hit's, not 1.04 times them.
    // Below a sum of 1 the parts leave the rest of the pixel uncovered.
    MultiAllocator<char> pool(1 << 16, 0);
    const struct {
        bool fresnel;
        float w0, w1;
        float coverage;
    } rows[] = {
        {false, 1.0f, 0.04f, 1.0f},  // percent hybrid, sum 1.04
        {false, 1.0f, 0.5f, 1.0f},   // sum 1.5
        {false, 0.5f, 0.3f, 0.8f},   // sum 0.8: partly uncovered
        {true, 1.0f, 0.5f, 1.0f},    // Fresnel hybrid, offsets 1 and 0.5
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.fresnel ? "fresnel " : "percent ") << r.w0 << " + " << r.w1);
        Covering a({0.2f, 0.4f, 0.6f}, 1.0f), b({1.0f, 1.0f, 1.0f}, 1.0f);
        Surface* h = nullptr;
        if (r.fresnel) {
            s_fresnel_hybrid::Entry in[2] = {{&a, 0.0f, {0, 0, 0}, r.w0}, {&b, 0.0f, {0, 0, 0}, r.w1}};
            h = s_fresnel_hybrid::create(pool, 1.5f, in, 2);
        } else {
            SurfaceHybridPercentEntry in[2] = {{&a, r.w0, 0, 0}, {&b, r.w1, 0, 0}};
            h = SurfaceHybrid::create(pool, in, 2);
        }
        ASSERT_NE(h, nullptr);
        Hit hit({0, 0, -1});
        SampleChannels out;
        out.layout = ChannelLayout::empty();
        out.layout.colourCount = 2;
        out.layout.colourSlot[0] = slotRGB;
        out.layout.colourSlot[1] = slotNormal;
        out.layout.scalarCount = 2;
        out.layout.scalarSlot[0] = 0;
        out.layout.scalarSlot[1] = 1;
        out.clear();
        h->fillSample(hit.rc(), out, nullptr);
        EXPECT_NEAR(out.scalar[0], r.coverage, 1e-6f);
        const float* rgb = out.slot(slotRGB);
        expectVec(Vec3f{rgb[0], rgb[1], rgb[2]},
                  Vec3f{0.2f * r.w0 + r.w1, 0.4f * r.w0 + r.w1, 0.6f * r.w0 + r.w1}, 1e-6f);
        EXPECT_NEAR(out.scalar[1], 2.0f, 1e-6f);
        const float* n = out.slot(slotNormal);
        expectVec(Vec3f{n[0], n[1], n[2]}, Vec3f{0.5f, 0.5f, 1.0f}, 1e-6f);
    }
}
