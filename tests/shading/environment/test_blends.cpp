// Blends: their factors at known hits, the flag gate, and a shadow walk that
// carries a colour through objects whose creator data is a blend.
#include <gtest/gtest.h>

#include <cmath>

#include "shading/environment/blends.h"
#include "shading/surfaces/surfaces_basic.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

struct Hit {
    TraceState ts;
    RayContextD r;
    explicit Hit(const Vec3f& d, const Vec3f& n = {0, 0, 1})
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = normalize(d);
        r.rc.t = 2.0f;
        r.rc.point = Vec3f{0, 0, 0};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = n;
    }
    bool apply(Blend& b, Vec3f& w, float distance = 0.0f)
    {
        BlendQuery q{r.rc, w};
        return b.factor(q, distance);
    }
};

double fresnelClosedForm(double c, double n)
{
    double s = 1 - (1 - c * c) / (n * n);
    if (s <= 0) return 0;
    double t = std::sqrt(s);
    double rp = (t - c * n) / (c * n + t), rs = (c - t * n) / (t * n + c);
    return (rp * rp + rs * rs) / 2;
}

}  // namespace

TEST(Blends, TotalAndBase)
{
    Hit h({0, 0, -1});
    struct Plain final : Blend {} plain;
    b_total total;
    Vec3f w{0.5f, 0.25f, 1};
    EXPECT_TRUE(h.apply(plain, w));
    EXPECT_EQ(w, (Vec3f{0.5f, 0.25f, 1}));
    EXPECT_FALSE(h.apply(total, w));
    EXPECT_EQ(w, (Vec3f{0, 0, 0}));
    // One side only: the ray along +z meets Ng = +z with d > 0.
    b_sstotal front(1), back(-1);
    Hit up({0, 0, 1});
    w = Vec3f{1, 1, 1};
    EXPECT_TRUE(up.apply(front, w));
    EXPECT_EQ(w, (Vec3f{1, 1, 1}));
    EXPECT_FALSE(up.apply(back, w));
    EXPECT_EQ(w, (Vec3f{0, 0, 0}));
}

TEST(Blends, FresnelAgainstTheClosedForm)
{
    // The standard surface's blend: scale -a s, offset a gives a (1 - s F).
    const float a = 0.8f;
    b_fresnel f(0x1000, -a, a, 1.5f);
    Hit normal({0, 0, -1});
    Vec3f w{1, 1, 1};
    EXPECT_TRUE(normal.apply(f, w));
    EXPECT_NEAR(w.x, 0.96f * a, 1e-6f);
    for (int deg = 0; deg <= 89; ++deg) {
        const double th = deg * M_PI / 180.0;
        Hit h({float(std::sin(th)), 0, -float(std::cos(th))});
        Vec3f v{1, 1, 1};
        h.apply(f, v);
        EXPECT_NEAR(v.y, a * (1 - fresnelClosedForm(std::cos(th), 1.5)), 2e-5) << deg;
    }
    // From inside, beyond the critical angle the reflectance answers 0.
    Hit inside({0.9f, 0, std::sqrt(1 - 0.81f)});
    Vec3f v{1, 1, 1};
    inside.apply(f, v);
    EXPECT_NEAR(v.x, a, 1e-6f);
    // Scale 0 and offset 1 leaves the weight as it was.
    b_fresnel neutral(0x1000, 0.0f, 1.0f, 1.5f);
    v = Vec3f{0.3f, 0.6f, 0.9f};
    EXPECT_TRUE(normal.apply(neutral, v));
    EXPECT_EQ(v, (Vec3f{0.3f, 0.6f, 0.9f}));
}

TEST(Blends, PartialAbsorbs)
{
    b_partial p(0x1000, {1, 1, 1});
    Hit h({0, 0, -1});
    h.r.rc.t = 2.0f;
    Vec3f w{1, 0.5f, 2};
    EXPECT_TRUE(h.apply(p, w, 3.0f));
    EXPECT_NEAR(w.x, std::exp(-1.0f), 1e-6f);
    EXPECT_NEAR(w.z, 2 * std::exp(-1.0f), 1e-6f);
    // Measured the other way (a stretch ending at t) it absorbs the same.
    w = Vec3f{1, 1, 1};
    h.r.rc.t = 4.0f;
    EXPECT_TRUE(h.apply(p, w, 3.0f));
    EXPECT_NEAR(w.x, std::exp(-1.0f), 1e-6f);
}

TEST(Blends, FlagGate)
{
    struct Case {
        uint32_t contextFlags, blendFlags;
        bool passes;
    } cases[] = {
        {0, 0, true},
        {0x800, 0, false},           // reflection-side query needs a plainly transparent layer
        {0x800, 0x1000, true},
        {0x200000, 0x400, false},    // caustics receivers see no refracting layer
        {0x200000, 0x1400, false},
        {0x200000, 0x1000, true},
    };
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(blendGate(c.blendFlags, Hit({0, 0, -1}).r.rc), true);
        b_superficial s(c.blendFlags, &grey, 1);
        b_fresnel f(c.blendFlags, 0.0f, 1.0f, 1.5f);
        b_partial p(c.blendFlags, {1, 1, 1});
        Blend* all[3] = {&s, &f, &p};
        for (Blend* b : all) {
            Hit h({0, 0, -1});
            h.r.rc.flags |= c.contextFlags;
            Vec3f w{1, 1, 1};
            const bool r = h.apply(*b, w, 2.0f);
            EXPECT_EQ(r, c.passes) << std::hex << c.contextFlags << " " << c.blendFlags;
            if (!c.passes) {
                EXPECT_EQ(w, (Vec3f{0, 0, 0}));
            }
        }
    }
}

TEST(Blends, SidesAndCombinations)
{
    t_color half{Rgba{0.5f, 0.5f, 0.5f, 1}};
    t_color black{Rgba{0, 0, 0, 1}};
    b_superficial halfB(0x1000, &half, 1), blackB(0x1000, &black, 1);
    // Front blend for Ng . D > 0; the back blend sees the turned frame and
    // the normals come back as they were.
    struct Recorder final : Blend {
        Vec3f seen{0, 0, 0};
        bool factor(BlendQuery& q, float) override
        {
            seen = q.context.geometricNormal;
            return true;
        }
    } front, back;
    b_dside ds(&front, &back);
    Hit h({0, 0, -1}, {0, 0, 1});
    h.r.rc.shadingNormal = normalize(Vec3f{0.1f, 0, 1});
    const Vec3f sn = h.r.rc.shadingNormal;
    Vec3f w{1, 1, 1};
    EXPECT_TRUE(h.apply(ds, w));
    EXPECT_EQ(back.seen, (Vec3f{0, 0, -1}));
    EXPECT_EQ(h.r.rc.geometricNormal, (Vec3f{0, 0, 1}));
    EXPECT_EQ(h.r.rc.shadingNormal, sn);
    Hit other({0, 0, 1}, {0, 0, 1});
    other.apply(ds, w);
    EXPECT_EQ(front.seen, (Vec3f{0, 0, 1}));

    b_hybrid both(&halfB, &halfB);
    w = Vec3f{1, 1, 1};
    EXPECT_TRUE(h.apply(both, w));
    EXPECT_FLOAT_EQ(w.x, 0.25f);
    b_hybrid stops(&blackB, &halfB);
    w = Vec3f{1, 1, 1};
    EXPECT_FALSE(h.apply(stops, w));
    // Seen from the passing side, the one-sided superficial leaves the weight.
    b_sssuperficial ss(0x1000, &black, 1, 1);
    Hit up({0, 0, 1});
    w = Vec3f{1, 1, 1};
    EXPECT_TRUE(up.apply(ss, w));
    EXPECT_EQ(w, (Vec3f{1, 1, 1}));
    w = Vec3f{1, 1, 1};
    EXPECT_FALSE(h.apply(ss, w));
    b_dissolve dis(&halfB, 0x1000, 0.3f);
    w = Vec3f{1, 1, 1};
    EXPECT_TRUE(h.apply(dis, w));
    EXPECT_FLOAT_EQ(w.y, 0.5f);
}

TEST(Blends, ShadowWalkThroughBlends)
{
    // Two planes across the z axis, each with a blend as creator data.
    t_color tint{Rgba{0.5f, 1.0f, 0.25f, 1}};
    b_superficial filter(0x1000, &tint, 1);
    b_partial absorb(0x1000, {2, 2, 2});
    ObjectHolder group;
    auto add = [&](float z, ShadowTransmitter* data) {
        sh_triangle* t = newTriangle(false, group.shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints({-5, -5, z}, {5, -5, z}, {0, 5, z});
        ASSERT_NE(group.addObject(t, nullptr, static_cast<void*>(data), 0), nullptr);
    };
    add(1.0f, &filter);
    add(3.0f, &absorb);
    OctreeSettings st;
    octreeSettingsDefaults(st);
    Octree o(&st);
    ObjectHolder* g[1] = {&group};
    ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    TraceState ts;
    ts.init(0, 0);
    ts.octree = &o;
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = Vec3f{0, 0, 0};
    rc.direction = Vec3f{0, 0, 1};
    rc.t = 10.0f;
    Vec3f colour{1, 1, 1};
    Octree::traceShadow(&o, rc, colour);
    // The filter tints; the absorbing layer takes exp(-(3 - 1) / 2).
    const float T = std::exp(-1.0f);
    EXPECT_NEAR(colour.x, 0.5f * T, 1e-6f);
    EXPECT_NEAR(colour.y, 1.0f * T, 1e-6f);
    EXPECT_NEAR(colour.z, 0.25f * T, 1e-6f);
    EXPECT_EQ(rc.t, 10.0f);
}
