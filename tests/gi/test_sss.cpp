// Subsurface scattering: the dipole's constants, the sample octree (its
// build, merging, clustering and "SSSR" payload), the cached surface on a
// plate whose answer is the dipole's total diffuse reflectance, and the
// single-scattering march.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/stream.h"
#include "geometry/shapes/planar.h"
#include "gi/sss.h"
#include "gi/surfacesss.h"
#include "tests/capturestream.h"
#include "tests/gi/gibox.h"

namespace {

SssDipole dipoleOf(const float s[3], const float a[3], float eta, float eps = 0.1f)
{
    float sp[3], sa[3];
    for (int c = 0; c < 3; ++c) sp[c] = 1.0f / s[c], sa[c] = 1.0f / a[c];
    SssDipole d;
    d.setup(sp, sa, eta, eps, 1.0f, 1.0f);
    return d;
}

SssSample sampleAt(const Vec3f& p, const Vec3f& n, float area, float spacing, const Vec3f& e = {1, 1, 1})
{
    SssSample s;
    s.position = p;
    s.normal = n;
    s.area = area;
    s.spacing = spacing;
    s.irradiance = e * area;
    return s;
}

// A grid of samples over the square [-h, h]^2 at z = 0, normal +z.
std::vector<SssSample> plate(float h, int n)
{
    std::vector<SssSample> out;
    const float step = 2.0f * h / float(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            out.push_back(sampleAt({-h + (i + 0.5f) * step, -h + (j + 0.5f) * step, 0}, {0, 0, 1}, step * step, step,
                                   {1.0f, 0.5f, 0.25f}));
    return out;
}

Vec3f exhaustive(const std::vector<SssSample>& samples, const Vec3f& x, const SssDipole& d)
{
    Vec3f sum{0, 0, 0};
    for (const SssSample& s : samples) d.addRgb(x, s.position, s.normal, s.irradiance, sum);
    return sum / 12.566371f;
}

Vec3f lookup(const SssCache& c, const Vec3f& x, const SssDipole& d)
{
    float v[3];
    c.lookup(x, d, v);
    return {v[0], v[1], v[2]};
}

void walk(const sss_octel* e, int depth, const std::function<void(const sss_octel*, int)>& f)
{
    f(e, depth);
    if (const auto* n = dynamic_cast<const sss_octnode*>(e))
        for (const auto& c : n->child)
            if (c) walk(c.get(), depth + 1, f);
}

std::vector<uint8_t> written(const SssCache& c, bool save = true)
{
    cext_ram out;
    EXPECT_TRUE(c.writeHunk(out, save));
    return std::vector<uint8_t>(out.data(), out.data() + out.size());
}

}  // namespace

TEST(SssDipole, BoundaryConstants)
{
    EXPECT_NEAR(sssFdr(1.3f), 0.444763f, 1e-5f);
    EXPECT_NEAR(sssBoundaryA(1.3f), 2.602064f, 1e-5f);
}

TEST(SssDipole, SourceAtOrInsideItsCutOffGivesNothing)
{
    const float s[3] = {1, 1, 1}, a[3] = {10, 10, 10};
    SssDipole d = dipoleOf(s, a, 1.3f);
    d.virtualCut = 1e9f;  // only the real source
    Vec3f sum{0, 0, 0};
    // The point right above the real source: dr = zr, at the cut-off.
    d.addRgb(Vec3f{0, 0, 0}, Vec3f{0, 0, -d.zr[0]}, Vec3f{0, 0, 1}, Vec3f{1, 1, 1}, sum);
    EXPECT_EQ(sum, (Vec3f{0, 0, 0}));
    d.addRgb(Vec3f{2.0f, 0, 0}, Vec3f{0, 0, -d.zr[0]}, Vec3f{0, 0, 1}, Vec3f{1, 1, 1}, sum);
    EXPECT_GT(sum.x, 0.0f);
}

TEST(SssOctree, OneSamplePerLeafSplitsToTheLevelLimit)
{
    std::vector<SssSample> s = {sampleAt({0, 0, 0}, {0, 0, 1}, 1, 1), sampleAt({0, 0, 0}, {0, 0, 1}, 1, 1),
                                sampleAt({1, 1, 1}, {0, 0, 1}, 1, 1)};
    SssCache c;
    c.build(s, 1, 3);
    ASSERT_TRUE(c.hasData());
    EXPECT_TRUE(s.empty());
    int leaves = 0;
    size_t held = 0;
    walk(c.root(), 0, [&](const sss_octel* e, int depth) {
        if (auto* l = dynamic_cast<const sss_octleaf*>(e)) {
            ++leaves;
            held += l->samples.size();
            EXPECT_EQ(depth, 4);  // nodes at levels 0..3, the leaves below them
        } else {
            const auto* n = static_cast<const sss_octnode*>(e);
            int children = 0;
            for (const auto& k : n->child) children += k ? 1 : 0;
            EXPECT_GE(children, 1);  // empty octants stay empty
        }
    });
    EXPECT_EQ(leaves, 2);  // the two coincident samples share their leaf
    EXPECT_EQ(held, 3u);
}

TEST(SssOctree, MergesCloseSamplesOfSimilarNormal)
{
    struct Case {
        float degrees;
        size_t kept;
    };
    for (const Case k : {Case{60, 1}, Case{80, 2}}) {
        const float r = k.degrees * 3.14159265f / 180.0f;
        std::vector<SssSample> s = {sampleAt({0, 0, 0}, {0, 0, 1}, 0.5f, 1),
                                    sampleAt({0, 0, 0}, {std::sin(r), 0, std::cos(r)}, 0.25f, 1)};
        SssCache c;
        c.build(s, 8, 20);
        c.reduce();
        const auto* leaf = dynamic_cast<const sss_octleaf*>(c.root());
        ASSERT_NE(leaf, nullptr);
        ASSERT_EQ(leaf->samples.size(), k.kept) << k.degrees;
        if (k.kept == 1) {
            EXPECT_FLOAT_EQ(leaf->samples[0].area, 0.75f);
        }
    }
}

TEST(SssOctree, ClusteredSumFollowsTheExhaustiveSum)
{
    const float s[3] = {1, 1, 1}, a[3] = {10, 2, 0.5f};
    // A solid angle of 0.01 keeps the clusters small against the profile.
    const SssDipole d = dipoleOf(s, a, 1.3f, 0.01f);
    const std::vector<SssSample> samples = plate(4.0f, 120);
    std::vector<SssSample> copy = samples;
    SssCache c;
    c.build(copy, 8, 20);
    c.computeIrradiance(nullptr);
    for (const Vec3f x : {Vec3f{0.1f, 0.2f, 0}, Vec3f{3.5f, -2.0f, 0}, Vec3f{0, 0, 1.5f}}) {
        const Vec3f want = exhaustive(samples, x, d), got = lookup(c, x, d);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 0.02f * want[k]) << k;
    }
}

TEST(SssOctree, PointInsideABoxIsNeverServedByItsCluster)
{
    const float s[3] = {1, 1, 1}, a[3] = {10, 10, 10};
    SssDipole d = dipoleOf(s, a, 1.3f);
    std::vector<SssSample> samples = plate(1.0f, 6);
    samples.push_back(sampleAt({0, 0, 0.2f}, {0, 0, 1}, 0.05f, 0.3f));  // gives the box depth
    std::vector<SssSample> copy = samples;
    SssCache c;
    c.build(copy, 1000, 20);  // one leaf holds them all
    c.computeIrradiance(nullptr);
    ASSERT_NE(dynamic_cast<const sss_octleaf*>(c.root()), nullptr);
    d.maxSolidAngle = 1e30f;  // every element would do as a cluster
    const Vec3f inside{0.2f, 0.3f, 0.1f}, outside{0.2f, 0.3f, 0.5f};
    const Vec3f want = exhaustive(samples, inside, d), got = lookup(c, inside, d);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(got[k], want[k]);
    EXPECT_NE(lookup(c, outside, d).x, exhaustive(samples, outside, d).x);
}

TEST(SssOctree, HunkRoundTripsByteForByte)
{
    SssCache empty;
    EXPECT_EQ(written(empty), std::vector<uint8_t>{0});
    {
        uint8_t zero = 0;
        cext_ram in(&zero, 1);
        SssCache c;
        EXPECT_TRUE(c.readHunk(in, 1));
        EXPECT_FALSE(c.hasData());
    }
    std::vector<SssSample> s = plate(1.0f, 10);
    SssCache c;
    c.build(s, 4, 20);
    c.computeIrradiance(nullptr);
    EXPECT_EQ(written(c, false), std::vector<uint8_t>{0});
    const std::vector<uint8_t> first = written(c);
    std::vector<uint8_t> bytes = first;
    cext_ram in(bytes.data(), bytes.size());
    SssCache loaded;
    ASSERT_TRUE(loaded.readHunk(in, bytes.size()));
    EXPECT_EQ(written(loaded), first);
    const float sl[3] = {1, 1, 1}, al[3] = {10, 2, 0.5f};
    const SssDipole d = dipoleOf(sl, al, 1.3f);
    for (const Vec3f x : {Vec3f{0, 0, 0}, Vec3f{0.9f, -0.4f, 0}, Vec3f{3, 3, 1}})
        EXPECT_EQ(lookup(loaded, x, d), lookup(c, x, d));
}

TEST(SssOctree, MalformedHunksEmptyTheCache)
{
    std::vector<SssSample> s = plate(1.0f, 4);
    SssCache c;
    c.build(s, 2, 20);
    c.computeIrradiance(nullptr);
    const std::vector<uint8_t> good = written(c);
    // Cut anywhere inside: the reader stays within what it was given.
    for (size_t cut = 2; cut < good.size(); cut += 7) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + cut);
        cext_ram in(bytes.data(), bytes.size());
        SssCache r;
        EXPECT_FALSE(r.readHunk(in, bytes.size())) << cut;
        EXPECT_FALSE(r.hasData());
    }
    // Nodes nested past any real depth.
    std::vector<uint8_t> deep = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    deep.insert(deep.end(), 100, 1);
    cext_ram in(deep.data(), deep.size());
    SssCache r;
    EXPECT_FALSE(r.readHunk(in, deep.size()));
    EXPECT_FALSE(r.hasData());
}

namespace {

// Shades every sample with irradiance 1, as a white diffuse surface under
// an ambient light of 1 does.
class UnitIrradiance final : public Surface {
public:
    void shadeColor(RayContext&, Vec3f& c, void*) override { c = Vec3f{1, 1, 1}; }
};

}  // namespace

TEST(SssSurface, PlateShowsTheDipoleDiffuseReflectance)
{
    UnitIrradiance white;
    t_color tex{Rgba{1, 1, 1, 1}};
    const float sl[3] = {1, 1, 1}, al[3] = {10, 2, 0.5f}, err[3] = {0.1f, 1.0f, 1.0f};
    SssMedium m;
    ASSERT_TRUE(m.set(sl, al, 1.3f));
    SssCache cache;
    SurfaceSubSurfaceScatteringCached sss(&white, m, 1.3f, err, &cache, &tex);
    EXPECT_FLOAT_EQ(sssSampleSpacing(&sss), 1.0f / 3.0f);
    EXPECT_EQ(sssSampleShader(&sss), &white);

    shadingtest::TestScene scene;
    sh_rectangle* r = newRectangle(scene.group->shapePool());
    r->set({-15, -15, 0}, {30, 0, 0}, {0, 30, 0}, 1);
    ASSERT_NE(scene.group->addObject(r, &sss, nullptr, 0), nullptr);
    scene.build();
    TraceState ts;
    scene.bind(ts);

    RayContextD hit;
    hitAtPoint(hit, &ts, nullptr, {0, 0, 0}, {0, 0, 1});
    Vec3f before;
    sss.shadeColor(hit.rc, before, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(before[k], sss.Rd[k]);

    SssPrecomputeEnv env;
    env.group = scene.group.get();
    env.state = &ts;
    // A break (the third time the pass asks) fails the pass and leaves no cache.
    int32_t asked = 0;
    env.mayContinue = [&asked] { return ++asked < 3; };
    EXPECT_EQ(cache.precompute(env), 0);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(cache.hasData());
    env.mayContinue = nullptr;
    ASSERT_EQ(cache.precompute(env), 1);
    ASSERT_TRUE(cache.hasData());
    // Between the sample nodes near the centre (on a node the nearest
    // sample's real source sits at its cut-off and drops out).
    RayContextD mid;
    hitAtPoint(mid, &ts, nullptr, {1.0f / 6.0f, 1.0f / 6.0f, 0}, {0, 0, 1});
    Vec3f c;
    sss.shadeColor(mid.rc, c, nullptr);
    const float want[3] = {0.34505f, 0.18967f, 0.12246f};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], want[k], 0.03f * want[k]) << k;
}

// A break asked for while the octree's top levels split (130 K samples of a
// plate, a few thousand to a leaf: a handful of nodes, each placing tens of
// thousands of samples) stops the build there: the pass fails, nothing after
// the build runs and no cache is left. A second pass without the break makes
// the whole cache.
TEST(SssSurface, ABreakStopsTheOctreeWhileItSplitsItsTopLevels)
{
    UnitIrradiance white;
    t_color tex{Rgba{1, 1, 1, 1}};
    const float sl[3] = {1, 1, 1}, al[3] = {10, 2, 0.5f}, err[3] = {0.1f, 1.0f, 1.0f};
    SssMedium m;
    ASSERT_TRUE(m.set(sl, al, 1.3f));
    SssCache cache;
    SurfaceSubSurfaceScatteringCached sss(&white, m, 1.3f, err, &cache, &tex);
    shadingtest::TestScene scene;
    sh_rectangle* r = newRectangle(scene.group->shapePool());
    r->set({-15, -15, 0}, {30, 0, 0}, {0, 30, 0}, 1);
    ASSERT_NE(scene.group->addObject(r, &sss, nullptr, 0), nullptr);
    scene.build();
    TraceState ts;
    scene.bind(ts);

    testutil::CaptureStream log;
    SssPrecomputeEnv env;
    env.group = scene.group.get();
    env.state = &ts;
    env.log = &log;
    env.spacingMultiplier = 0.25f;   // 361 x 361 samples
    env.samplesPerLeaf = 4096;
    // The user breaks off once the build has begun.
    int32_t askedInBuild = 0;
    env.mayContinue = [&] {
        if (log.text().find("*** Building SSS octree") == std::string::npos) return true;
        ++askedInBuild;
        return false;
    };
    EXPECT_EQ(cache.precompute(env), 0);
    EXPECT_NE(log.text().find("*** Initializing subsurface scattering (130321 samples)"), std::string::npos)
        << log.text();
    EXPECT_GE(askedInBuild, 1);
    EXPECT_EQ(log.text().find("*** Reducing samples"), std::string::npos) << log.text();
    EXPECT_FALSE(cache.hasData());

    env.mayContinue = nullptr;
    ASSERT_EQ(cache.precompute(env), 1);
    EXPECT_TRUE(cache.hasData());
    EXPECT_EQ(cache.sampleCount(), 130321u);
}

TEST(SssSurface, BadMediaAreRefused)
{
    const float good[3] = {1, 1, 1}, zero[3] = {1, 0, 1}, neg[3] = {1, 1, -2}, inf[3] = {1, INFINITY, 1};
    SssMedium m;
    EXPECT_TRUE(m.set(good, good, 1.3f));
    EXPECT_FALSE(m.set(zero, good, 1.3f));
    EXPECT_FALSE(m.set(good, neg, 1.3f));
    EXPECT_FALSE(m.set(inf, good, 1.3f));
    EXPECT_FALSE(m.set(good, good, 0.0f));
    EXPECT_FALSE(m.set(good, good, NAN));
}

TEST(SssSingleTerm, SegmentMarchEqualsItsIntegral)
{
    // Constant in-scattered light: the march's expectation is
    // σs/l e^(-a/l) ∫0^(b-a) e^(-σt s) ds.
    const float st[3] = {1.5f, 0.8f, 3.0f}, ss[3] = {1.0f, 0.5f, 2.0f};
    const float l = 0.7f, a = 0.4f, b = 2.1f;
    const int m = 64, runs = 400;
    RanmarGenerator g(11);
    Vec3f sum{0, 0, 0};
    for (int i = 0; i < runs; ++i)
        sum += SurfaceScatteringSingleTerm::segment(a, b, l, m, st, ss, g, Vec3f{0, 0, 0}, Vec3f{1, 0, 0},
                                                    [](const Vec3f&) { return Vec3f{1, 1, 1}; });
    sum = sum / float(runs);
    for (int c = 0; c < 3; ++c) {
        const double want = ss[c] / l * std::exp(-a / l) * (1.0 - std::exp(-st[c] * (b - a))) / st[c];
        EXPECT_NEAR(sum[c], want, 0.01 * want) << c;
    }
    // A stretch shorter than any free flight sampled adds nothing.
    Vec3f none = SurfaceScatteringSingleTerm::segment(1.0f, 1.0f, l, m, st, ss, g, Vec3f{0, 0, 0},
                                                      Vec3f{1, 0, 0}, [](const Vec3f&) { return Vec3f{1, 1, 1}; });
    EXPECT_EQ(none, (Vec3f{0, 0, 0}));
}

TEST(SssSingleTerm, OpenSlabIsBlackAndGrazingEntryReflects)
{
    const float sl[3] = {1, 1, 1}, al[3] = {4, 4, 4};
    SssMedium m;
    ASSERT_TRUE(m.set(sl, al, 1.3f));
    // A single sheet: the refracted ray never meets a boundary again.
    SurfaceScatteringSingleTerm sheet(nullptr, m, 1.3f, 8, 0, 0.0f, 10, nullptr);
    shadingtest::TestScene scene;
    scene.squareZ(0.0f, 5.0f, &sheet, true);
    scene.build();
    TraceState ts;
    scene.bind(ts);
    ts.maxDepth = 10;
    RayContextD r;
    shadingtest::primary(r, ts, {0, 0, 2}, {0.2f, 0, -1});
    Vec3f c{1, 1, 1};
    r.rc.traceColor(c);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));

    // Index 0.5: from outside, beyond 30 degrees of grazing, the ray
    // reflects and sees the emitter above.
    SurfaceScatteringSingleTerm thin(nullptr, m, 0.5f, 8, 0, 0.0f, 10, nullptr);
    t_color sky{Rgba{0.25f, 0.5f, 1, 1}};
    gitest::Hybrid glow{Vec3f{0.25f, 0.5f, 1}, nullptr};
    shadingtest::TestScene two;
    two.squareZ(0.0f, 50.0f, &thin, true);
    two.squareZ(3.0f, 50.0f, &glow, false);
    two.build();
    TraceState t2;
    two.bind(t2);
    t2.maxDepth = 10;
    RayContextD g;
    shadingtest::primary(g, t2, {0, 0, 1}, {1, 0, -0.2f});
    Vec3f seen{0, 0, 0};
    g.rc.traceColor(seen);
    EXPECT_NEAR(seen.z, 1.0f, 1e-5f);
    EXPECT_NEAR(seen.x, 0.25f, 1e-5f);
}
