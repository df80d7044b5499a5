// Lights at work in traced scenes: values against their analytic forms,
// exact shadows, linearity of the sum, the context left as it was.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "shading/surfaces/surfaces_emit.h"
#include "tests/lights/lightscene.h"

using namespace lighttest;

namespace {


struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};
template <class T>
using Owned = std::unique_ptr<T, HeapFree>;

Owned<l_fadepoint> fadePoint(const Vec3f& p, float c)
{
    Owned<l_fadepoint> l(newFadePointLight(nullptr, nullptr));
    l->initPoint(p, Vec3f{c, c, c});
    return l;
}

const Vec3f kEye{0, 0, 0};

// Plane points seen from the eye: a grid on z = -10 around the light's foot.
std::vector<Vec3f> planeGrid(float cx)
{
    std::vector<Vec3f> pts;
    for (int i = -6; i <= 6; ++i)
        for (int j = -6; j <= 6; ++j) pts.push_back(Vec3f{cx + 0.5f * float(i), 0.5f * float(j), -10.0f});
    return pts;
}

}  // namespace

// An inverse-square point light one unit in front of a plane facing the eye:
// albedo x cos / d^2 = albedo / d^3 for every pixel, white and grey.
TEST(FadePointLight, PlaneIsAlbedoOverDistanceCubed)
{
    for (float albedo : {1.0f, 0.5f}) {
        Matte m(albedo);
        TestScene s;
        addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
        s.build();
        auto light = fadePoint(Vec3f{0, 0, -9}, kFourPi);
        s.addLight(light.get());
        TraceState ts;
        s.bind(ts);
        for (const Vec3f& target : planeGrid(0.0f)) {
            const Pixel px = trace(ts, kEye, target);
            const double dx = px.point.x, dy = px.point.y, dz = double(px.point.z) + 9.0;
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double want = albedo / (d * d * d);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(px.colour[k], want, 1e-5 * want) << target.x << "," << target.y;
        }
    }
}

// A sphere gives albedo x max(0, n.l) / d^2, with itself shadowing nothing it
// should not.
TEST(FadePointLight, SphereIsLambertian)
{
    Matte m(0.5f);
    TestScene s;
    const Vec3f c{0, 0, -6};
    addSphere(s, c, 1.0f, &m.surface);
    s.build();
    const Vec3f lp{2, 1, -4};
    auto light = fadePoint(lp, kFourPi);
    s.addLight(light.get());
    TraceState ts;
    s.bind(ts);
    int lit = 0;
    for (int i = -8; i <= 8; ++i)
        for (int j = -8; j <= 8; ++j) {
            const Pixel px = trace(ts, kEye, Vec3f{0.11f * float(i), 0.11f * float(j), -5.0f});
            if (!px.shape) continue;
            const Vec3f n = normalize(px.point - c);
            const Vec3f v = lp - px.point;
            const double d2 = dot(v, v);
            const double cosl = dot(n, normalize(v));
            const double want = 0.5 * std::max(0.0, cosl) / d2;
            if (want > 0) ++lit;
            EXPECT_NEAR(px.colour.x, want, 1e-5 * want + 1e-7) << i << "," << j;
        }
    EXPECT_GT(lit, 20);
}

// A disc between light and plane: exactly 0 in its umbra, and every other
// plane pixel bit for bit what it was without the disc.
TEST(FadePointLight, DiscUmbraIsExactAndLeavesTheRestAlone)
{
    Matte m(1.0f);
    const Vec3f lp{3, 0, -9};
    std::vector<Pixel> without, with;
    Shape* plane[2] = {nullptr, nullptr};
    for (int pass = 0; pass < 2; ++pass) {
        TestScene s;
        plane[pass] = addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
        if (pass == 1) addDisc(s, Vec3f{3, 0, -9.5f}, Vec3f{0, 0, 1}, 0.1f, &m.surface);
        s.build();
        auto light = fadePoint(lp, kFourPi);
        s.addLight(light.get());
        TraceState ts;
        s.bind(ts);
        auto& out = pass == 0 ? without : with;
        for (int i = -20; i <= 20; ++i)
            for (int j = -20; j <= 20; ++j) out.push_back(trace(ts, kEye, Vec3f{3.0f + 0.025f * float(i), 0.025f * float(j), -10}));
    }
    int umbra = 0, same = 0;
    for (size_t k = 0; k < with.size(); ++k) {
        if (with[k].shape != plane[1]) continue;  // the disc itself is seen
        ASSERT_EQ(without[k].shape, plane[0]);
        const Vec3f p = with[k].point;
        // Where the line to the light crosses the disc's plane.
        const float f = (-9.5f - p.z) / (lp.z - p.z);
        const Vec3f q = p + f * (lp - p);
        const float rq = std::hypot(q.x - 3.0f, q.y);
        if (rq < 0.099f) {
            ++umbra;
            EXPECT_EQ(with[k].colour, (Vec3f{0, 0, 0}));
        } else if (rq > 0.101f) {
            ++same;
            EXPECT_EQ(std::memcmp(&with[k].colour, &without[k].colour, sizeof(Vec3f)), 0);
        }
    }
    EXPECT_GT(umbra, 50);
    EXPECT_GT(same, 1000);
}

// The sum over two lights is the sum of the single-light images, bit for bit.
TEST(LightSum, IsLinear)
{
    Matte m(1.0f);
    std::vector<Vec3f> img[3];
    for (int which = 0; which < 3; ++which) {
        TestScene s;
        addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
        s.build();
        Owned<l_point> a(newPointLight(nullptr, nullptr)), b(newPointLight(nullptr, nullptr));
        a->initPoint(Vec3f{1, 0, -8}, Vec3f{0.3f, 0.7f, 1.1f});
        b->initPoint(Vec3f{-2, 1, -7}, Vec3f{0.9f, 0.2f, 0.4f});
        if (which != 1) s.addLight(a.get());
        if (which != 0) s.addLight(b.get());
        TraceState ts;
        s.bind(ts);
        for (const Vec3f& t : planeGrid(0.0f)) img[which].push_back(trace(ts, kEye, t).colour);
    }
    for (size_t k = 0; k < img[2].size(); ++k) {
        const Vec3f sum = img[0][k] + img[1][k];
        EXPECT_EQ(std::memcmp(&sum, &img[2][k], sizeof(Vec3f)), 0) << k;
    }
}

namespace {

class ThrowingLight final : public Light {
public:
    void illuminate(RayContext& rc, WeightSampler&, Vec3f&) override
    {
        rc.flags ^= 0xffff;
        rc.weight = 42.0f;
        throw std::runtime_error("light failed");
    }
};

}  // namespace

// directLight and estimateIllumination give the context back as it was;
// the estimate is the unshadowed mean.
TEST(LightSum, ContextComesBackUnchanged)
{
    Matte m(1.0f);
    TestScene s;
    addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    addDisc(s, Vec3f{0, 0, -9.5f}, Vec3f{0, 0, 1}, 0.3f, &m.surface);
    s.build();
    auto light = fadePoint(Vec3f{0, 0, -9}, kFourPi);
    s.addLight(light.get());
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    hitAt(r, ts, Vec3f{0, 0, -10}, Vec3f{0, 0, 1});
    r.rc.weight = 0.75f;
    const uint32_t flags = r.rc.flags | 0x4000u;
    r.rc.flags = flags;

    Vec3f lights{5, 5, 5}, caustics{0, 0, 0};
    r.rc.directLight(lights, caustics, SF_DIRECT_LIGHTS | SF_DIRECT_LIGHT_CONTEXT);
    EXPECT_EQ(lights, (Vec3f{0, 0, 0}));  // in the umbra, written not added
    EXPECT_EQ(r.rc.flags, flags);
    EXPECT_EQ(r.rc.weight, 0.75f);

    l_w_diffuse lobe;
    EXPECT_FLOAT_EQ(light->estimateIllumination(r.rc, lobe), 1.0f);  // no shadow ray
    EXPECT_EQ(r.rc.flags, flags);
    EXPECT_EQ(r.rc.weight, 0.75f);

    // Flags 0 leave both colours alone.
    Vec3f l2{1, 2, 3}, c2{4, 5, 6};
    r.rc.directLight(l2, c2, 0);
    EXPECT_EQ(l2, (Vec3f{1, 2, 3}));
    EXPECT_EQ(c2, (Vec3f{4, 5, 6}));

    // A surface that receives caustics (0x200000) adds the caustics map's
    // estimate to the caustics colour; addDirectLight sums both into one.
    causticsPhotons.irradiance = [](RayContext&, Vec3f& out) { out += Vec3f{2, 4, 8}; };
    Vec3f l3{5, 5, 5}, c3{1, 1, 1};
    r.rc.directLight(l3, c3, SF_DIRECT_LIGHTS | SF_CAUSTICS);
    EXPECT_EQ(l3, (Vec3f{0, 0, 0}));
    EXPECT_EQ(c3, (Vec3f{3, 5, 9}));
    Vec3f all{1, 1, 1};
    r.rc.addDirectLight(all, SF_DIRECT_LIGHTS | SF_CAUSTICS);
    EXPECT_EQ(all, (Vec3f{3, 5, 9}));
    Vec3f none{1, 1, 1};
    r.rc.addDirectLight(none, SF_DIRECT_LIGHTS);
    EXPECT_EQ(none, (Vec3f{1, 1, 1}));
    causticsPhotons.irradiance = nullptr;
    EXPECT_EQ(r.rc.flags, flags);

    ThrowingLight bad;
    EXPECT_THROW(bad.estimateIllumination(r.rc, lobe), std::runtime_error);
    EXPECT_EQ(r.rc.flags, flags);
    EXPECT_EQ(r.rc.weight, 0.75f);
    s.addLight(&bad);
    s.bind(ts);
    EXPECT_THROW(r.rc.directLight(lights, caustics, SF_DIRECT_LIGHTS), std::runtime_error);
    EXPECT_EQ(r.rc.flags, flags);
}

// A parallel light through empty space gives colour x cos; an opaque object
// anywhere along its direction gives 0.
TEST(ParallelLight, CosineAndBlockedAnywhere)
{
    const Vec3f towards = normalize(Vec3f{0.6f, 0, 0.8f});
    for (float blockerDistance : {0.0f, 3.0f, 5000.0f}) {
        Matte m(1.0f);
        TestScene s;
        addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
        if (blockerDistance > 0) addSphere(s, Vec3f{0, 0, -10} + blockerDistance * towards, 0.5f, &m.surface);
        s.build();
        Owned<l_parallel> l(newParallelLight(nullptr, nullptr));
        l->initParallel(towards, Vec3f{2, 3, 4});
        s.addLight(l.get());
        TraceState ts;
        s.bind(ts);
        const Pixel px = trace(ts, kEye, Vec3f{0, 0, -10});
        if (blockerDistance > 0) {
            EXPECT_EQ(px.colour, (Vec3f{0, 0, 0})) << blockerDistance;
        } else {
            EXPECT_NEAR(px.colour.x, 2 * 0.8, 1e-6);
            EXPECT_NEAR(px.colour.y, 3 * 0.8, 1e-6);
            EXPECT_NEAR(px.colour.z, 4 * 0.8, 1e-6);
        }
        Vec3f d;
        EXPECT_TRUE(l->directionFrom(Vec3f{1, 2, 3}, d, 0.5f));
        EXPECT_EQ(d, towards);
        EXPECT_NEAR(infiniteLightCosine(*l, Vec3f{0, 0, 1}, Vec3f{0, 0, 0}, 0.5f), 0.8f, 1e-6);
    }
}

// A spot of 30 degrees with soft end 40: 1 inside, 1 - (1 - s)^2 at 35, 0
// from 40 on; seen on a plane facing it the value is that times cos.
TEST(SpotLight, SoftEdge)
{
    const double r30 = 30 * kPiD / 180, r35 = 35 * kPiD / 180, r40 = 40 * kPiD / 180;
    const double s = (std::cos(r35) - std::cos(r40)) / (std::cos(r30) - std::cos(r40));
    const double soft = 1 - (1 - s) * (1 - s);
    EXPECT_EQ(spotConeFactor(std::cos(float(r30 - 0.01)), std::cos(float(r30)), std::cos(float(r40))), 1.0f);
    EXPECT_NEAR(spotConeFactor(std::cos(float(r35)), std::cos(float(r30)), std::cos(float(r40))), soft, 1e-5);
    EXPECT_EQ(spotConeFactor(std::cos(float(r40 + 0.01)), std::cos(float(r30)), std::cos(float(r40))), 0.0f);
    // No soft end: only the inner cone.
    EXPECT_EQ(spotConeFactor(std::cos(float(r35)), std::cos(float(r30)), std::cos(float(r30))), 0.0f);
    EXPECT_EQ(spotConeFactor(std::cos(float(r35)), std::cos(float(r30)), std::cos(float(r35 - 0.2))), 0.0f);

    Matte m(1.0f);
    TestScene sc;
    addPlane(sc, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    sc.build();
    Owned<l_spotf> l(newSpotLight(nullptr, nullptr));
    l->initSpot(Vec3f{0, 0, -9}, Vec3f{0, 0, -2}, Vec3f{1, 1, 1}, float(r30), float(r40));
    sc.addLight(l.get());
    TraceState ts;
    sc.bind(ts);
    struct Case {
        double angle, factor;
    } cases[] = {{0, 1}, {20, 1}, {35, soft}, {40.5, 0}, {60, 0}};
    for (const Case& c : cases) {
        const double a = c.angle * kPiD / 180;
        const Pixel px = trace(ts, kEye, Vec3f{float(std::tan(a)), 0, -10});
        const double want = c.factor * std::cos(a);
        EXPECT_NEAR(px.colour.x, want, 2e-5) << c.angle;
    }
    LightPowerRecord rec{nullptr, nullptr, 0};
    l->power(rec);
    EXPECT_LT(rec.power, 0.0f);
}

// A sphere light of radius 1 and colour 1: a facing point at D = 2 gets 0.25,
// a point at D = 3 tilted to cos 0.6 gets 0.6 / 9, both within 0.5 % over
// 10^4 calls; inside or wholly behind: 0 and no sample drawn.
TEST(SphereLight, AnalyticValuesAndNoRayWhenUnreachable)
{
    Owned<l_sphere> l(newSphereLight(nullptr, nullptr));
    l->initSphere(Vec3f{0, 0, 0}, 1.0f, Vec3f{1, 1, 1}, defaultLightSampling());
    EXPECT_EQ(l->flags, uint32_t(LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF));
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    l_w_diffuse lobe;
    const float s6 = 0.6f, s8 = 0.8f;
    struct Case {
        Vec3f p, n;
        double want;
    } cases[] = {
        {{0, 0, 2}, {0, 0, -1}, 0.25},
        {{0, 0, 3}, {s8, 0, -s6}, 0.6 / 9},
    };
    for (const Case& c : cases) {
        double sum = 0;
        const int calls = 10000;
        for (int i = 0; i < calls; ++i) {
            RayContextD r;
            hitAt(r, ts, c.p, c.n);
            Vec3f out;
            l->illuminate(r.rc, lobe, out);
            sum += out.x;
        }
        EXPECT_NEAR(sum / calls, c.want, 0.005 * c.want);
    }
    const Case none[] = {
        {{0, 0, 0.5f}, {0, 0, 1}, 0},   // inside
        {{0, 0, 3}, {0, 0, 1}, 0},      // facing away, sphere wholly behind
    };
    for (const Case& c : none) {
        RanmarGenerator before = ts.generator;
        RayContextD r;
        hitAt(r, ts, c.p, c.n);
        Vec3f out{9, 9, 9};
        l->illuminate(r.rc, lobe, out);
        EXPECT_EQ(out, (Vec3f{0, 0, 0}));
        EXPECT_EQ(before.next(), ts.generator.next());
    }
    LightPowerRecord rec{nullptr, nullptr, 0};
    l->power(rec);
    EXPECT_NEAR(rec.power, 12.566371f, 1e-5);
}

// The ambient light answers only lobes that take ambient light and has no
// direction.
TEST(AmbientLight, DiffuseLobeOnly)
{
    LightAmbient* a = newAmbientLight(nullptr);
    a->color = Vec3f{0.1f, 0.2f, 0.3f};
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    hitAt(r, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    l_w_diffuse diffuse;
    WeightSamplerNeutral neutral;
    Vec3f out;
    a->illuminate(r.rc, diffuse, out);
    EXPECT_EQ(out, (Vec3f{0.1f, 0.2f, 0.3f}));
    a->illuminate(r.rc, neutral, out);
    EXPECT_EQ(out, (Vec3f{0, 0, 0}));
    Vec3f d{7, 7, 7};
    EXPECT_FALSE(a->directionFrom(Vec3f{1, 1, 1}, d, 0.5f));
    EXPECT_EQ(d, (Vec3f{7, 7, 7}));
    EXPECT_FALSE(a->hasPower());
    freeHeapLight(a);
}

// Directional point lights weight by the emission cosine; the fading form
// also by 1 / (4 pi d^2).
TEST(DirPointLight, EmissionCosine)
{
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    Owned<l_dpoint> dp(newDirPointLight(nullptr, nullptr));
    dp->initDirPoint(Vec3f{0, 0, 2}, Vec3f{0, 0.6f, -0.8f}, Vec3f{1, 1, 1});
    Owned<l_fadedpoint> fd(newFadeDirPointLight(nullptr, nullptr));
    fd->initDirPoint(Vec3f{0, 0, 2}, Vec3f{0, 0.6f, -0.8f}, Vec3f{kFourPi, kFourPi, kFourPi});
    RayContextD r;
    hitAt(r, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    l_w_diffuse lobe;
    Vec3f out;
    dp->illuminate(r.rc, lobe, out);
    EXPECT_NEAR(out.x, 0.8f, 1e-6);
    fd->illuminate(r.rc, lobe, out);
    EXPECT_NEAR(out.x, 0.8f / 4.0f, 1e-6);
    dp->initDirPoint(Vec3f{0, 0, 2}, Vec3f{0, 0, 1}, Vec3f{1, 1, 1});
    dp->illuminate(r.rc, lobe, out);
    EXPECT_EQ(out.x, 0.0f);
    dp->flags |= LF_TWO_SIDED;
    dp->illuminate(r.rc, lobe, out);
    EXPECT_NEAR(out.x, 1.0f, 1e-6);
}

// A colour texture replaces the colour; a second texture or a null one is
// ignored; the mean is the texture's.
TEST(LightTexture, ReplacesColourOnce)
{
    t_color red(Rgba{2, 0, 0, 1}), blue(Rgba{0, 0, 3, 1});
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    Owned<l_fadepoint> l = fadePoint(Vec3f{0, 0, 1}, kFourPi);
    l->setColorTexture(nullptr);
    EXPECT_FALSE(l->flags & LF_COLOR_TEXTURED);
    l->setColorTexture(&red);
    l->setColorTexture(&blue);
    EXPECT_EQ(l->colorTexture, &red);
    EXPECT_FLOAT_EQ(l->meanIntensity(), red.meanValue());
    RayContextD r;
    hitAt(r, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    l_w_diffuse lobe;
    Vec3f out;
    l->illuminate(r.rc, lobe, out);
    EXPECT_NEAR(out.x, 2.0f / kFourPi, 1e-6);
    EXPECT_EQ(out.z, 0.0f);

    // Per-sample callback: the colour and the direction from the light.
    struct Collect final : LightSampleCallback {
        Vec3f c{0, 0, 0}, d{0, 0, 0};
        int n = 0;
        void sample(const Vec3f& colour, const Vec3f& direction) override
        {
            c = colour;
            d = direction;
            ++n;
        }
    } cb;
    l->illuminateEach(r.rc, lobe, cb);
    EXPECT_EQ(cb.n, 1);
    EXPECT_EQ(cb.c, out);
    EXPECT_EQ(cb.d, (Vec3f{0, 0, -1}));

    // Shading ramps ask the light's cosines through the base.
    float dn = 0, dr = 0;
    Vec3f plain;
    ASSERT_TRUE(l->cosines(r.rc, dn, dr, plain));
    EXPECT_FLOAT_EQ(dn, 1.0f);
    EXPECT_FLOAT_EQ(dr, 1.0f);
}

// The path-element visibility between a light vertex and a surface vertex:
// the distance when nothing is in between, 0 behind an opaque disc.
TEST(LightPathElements, VisibleDistance)
{
    Matte m(1.0f);
    TestScene s;
    addDisc(s, Vec3f{0, 0, 5}, Vec3f{0, 0, 1}, 1.0f, &m.surface);
    s.build();
    TraceState ts;
    s.bind(ts);
    Owned<l_fadepoint> l = fadePoint(Vec3f{0, 0, 10}, 1.0f);
    p_ver lightV{}, surfV{};
    lightV.ray.traceState = surfV.ray.traceState = &ts;
    l->beginSubpath(lightV);
    EXPECT_EQ(lightV.ray.origin, (Vec3f{0, 0, 10}));
    surfV.ray.origin = Vec3f{0, 0, 0};
    EXPECT_EQ(l->visibleDistance(lightV, surfV), 0.0f);
    surfV.ray.origin = Vec3f{3, 0, 6};
    EXPECT_NEAR(l->visibleDistance(lightV, surfV), 5.0f, 1e-6);
    lightV.next = &surfV;
    l->directionToNext(lightV);
    EXPECT_NEAR(lightV.ray.direction.x, 0.6f, 1e-6);
    EXPECT_NEAR(lightV.ray.direction.z, -0.8f, 1e-6);
}
