// The irradiance octree: record weights, insertion depth, widening, the
// fallback and update searches, interpolation accuracy and the "IRGR" payload.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/memorylimit.h"
#include "core/stream.h"
#include "gi/finalgather.h"
#include "gi/illumtree.h"
#include "geometry/raycontext.h"
#include "tests/capturestream.h"

namespace {

Box3f cube(float h)
{
    Box3f b;
    b.lo = Vec3f{-h, -h, -h};
    b.hi = Vec3f{h, h, h};
    return b;
}

struct Tree {
    FinalGatherSettings settings;
    IllumTree tree{&settings};
    explicit Tree(float half = 8.0f, int threads = 1) { tree.init(cube(half), threads); }
    illumdata* add(const Vec3f& p, float R, const Vec3f& e = {1, 1, 1}, const Vec3f& n = {0, 0, 1})
    {
        illumdata* r = tree.allocateRecord();
        EXPECT_NE(r, nullptr);
        r->position = p;
        r->normal = n;
        r->R = R;
        r->Rpow = std::pow(R, settings.irradianceBlurGamma);
        r->irradiance = e;
        tree.writeLock();
        tree.insert(r);
        tree.writeUnlock();
        return r;
    }
};

int depthOf(const ioctreenode* n, const illumdata* r, int d = 0)
{
    for (const illumdata* x = n->records; x; x = x->next)
        if (x == r) return d;
    for (const ioctreenode* c : n->child)
        if (c) {
            int k = depthOf(c, r, d + 1);
            if (k >= 0) return k;
        }
    return -1;
}

const ioctreenode* nodeOf(const ioctreenode* n, const illumdata* r)
{
    for (const illumdata* x = n->records; x; x = x->next)
        if (x == r) return n;
    for (const ioctreenode* c : n->child)
        if (c)
            if (const ioctreenode* k = nodeOf(c, r)) return k;
    return nullptr;
}

}  // namespace

TEST(IllumTree, RecordWeightsFollowDistanceNormalAndAngle)
{
    // One record at the origin facing +z with R = 1; the defaults: angle 0.2,
    // normal distance 3, gamma 0 (radius power 1).
    struct Case {
        Vec3f point, normal;
        float tolerance;
        float W, C;
    };
    const float a = std::acos(std::cos(0.1f));  // a tilt of 0.1 rad
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 1, 1.0f, 1.0f},
        {{0.5f, 0, 0}, {0, 0, 1}, 1, 0.5f, 0.5f},
        {{0, 0.25f, 0}, {0, 0, 1}, 1, 0.75f, 0.75f},
        {{1.0f, 0, 0}, {0, 0, 1}, 1, 0.0f, 0.0f},          // at R: rejected
        {{0, 0, 0.1f}, {0, 0, 1}, 1, 0.6f, 0.6f},          // off-plane: 0.1 + 0.1 x 3
        {{0, 0, 0}, {std::sin(0.1f), 0, std::cos(0.1f)}, 1, 1.0f - a / 0.2f, 1.0f - a / 0.2f},
        {{0, 0, 0}, {std::sin(0.3f), 0, std::cos(0.3f)}, 1, 0.0f, 0.0f},  // beyond the angle
        {{1.5f, 0, 0}, {0, 0, 1}, 2, 0.25f, 0.0f},         // within R x tolerance only
    };
    for (const Case& c : cases) {
        Tree t;
        t.add({0, 0, 0}, 1.0f);
        ioctree_search<ioctree_fast> s(&t.tree);
        s.setQuery(c.point, normalize(c.normal), normalize(c.normal));
        s.tolerance = c.tolerance;
        s.search(0);
        EXPECT_NEAR(s.W, c.W, 2e-5f) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_NEAR(s.C, c.C, 2e-5f) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_NEAR(s.sum.x, c.W, 2e-5f);
    }
}

TEST(IllumTree, RadiusPowerWeightsWithBlurGamma)
{
    Tree t;
    t.settings.irradianceBlurGamma = 2.0f;
    t.add({0, 0, 0}, 2.0f);
    ioctree_search<ioctree_fast> s(&t.tree);
    s.setQuery({1, 0, 0}, {0, 0, 1}, {0, 0, 1});
    s.search(0);
    EXPECT_NEAR(s.W, 0.5f * 4.0f, 1e-5f);
    EXPECT_NEAR(s.C, 0.5f, 1e-5f);
}

TEST(IllumTree, InsertionDepthFollowsTheRadius)
{
    // Root half size 8: a record goes down while the next half size g stays above R.
    struct Case {
        float R;
        int depth;
    };
    const Case cases[] = {{9.0f, 0}, {8.0f, 0}, {7.9f, 1}, {4.0f, 1}, {3.9f, 2}, {1.5f, 3}, {0.1f, 7}};
    for (const Case& c : cases) {
        Tree t;
        illumdata* r = t.add({1.0f, 2.0f, 3.0f}, c.R);
        EXPECT_EQ(depthOf(t.tree.root(), r), c.depth) << c.R;
        const ioctreenode* n = nodeOf(t.tree.root(), r);
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(n->side, c.depth == 0 ? 16.0f : 16.0f / float(1 << c.depth));
        // The node's cube holds the record.
        const float h = n->side / 2.0f;
        EXPECT_LE(std::fabs(r->position.x - n->centre.x), h);
        EXPECT_LE(std::fabs(r->position.z - n->centre.z), h);
    }
}

TEST(IllumTree, PointOnACentrePlaneGoesToTheLowerOctant)
{
    Tree t;
    illumdata* r = t.add({0, 0, 0}, 3.0f);
    ASSERT_NE(t.tree.root()->child[0], nullptr);
    for (int k = 1; k < 8; ++k) EXPECT_EQ(t.tree.root()->child[k], nullptr);
    EXPECT_EQ(depthOf(t.tree.root()->child[0], r), 1);
    EXPECT_FLOAT_EQ(t.tree.root()->child[0]->centre.x, -4.0f);
}

TEST(IllumTree, RecordLargerThanTheRootServesEveryLookup)
{
    Tree t;
    t.add({7, 7, 7}, 100.0f, {2, 2, 2});
    EXPECT_EQ(depthOf(t.tree.root(), t.tree.root()->records), 0);
    for (const Vec3f& p : {Vec3f{-8, -8, 7}, Vec3f{8, -8, 7}, Vec3f{0, 0, 7}}) {
        ioctree_search<ioctree_fast> s(&t.tree);
        s.setQuery(p, {0, 0, 1}, {0, 0, 1});
        EXPECT_TRUE(t.tree.lookup(s, 0, 0, nullptr));
        EXPECT_NEAR(s.sum.x / s.W, 2.0f, 1e-6f);
    }
}

TEST(IllumTree, CoverageWithoutWeightStartsTheWidening)
{
    Tree t;
    t.add({0, 0, 0}, 1.0f);
    RayDifferentials d{};
    d.dPdx = Vec3f{1, 0, 0};
    d.dPdy = Vec3f{1, 0, 0};
    auto run = [&](uint32_t flags) {
        ioctree_search<ioctree_fast> s(&t.tree);
        s.setQuery({1.5f, 0, 0}, {0, 0, 1}, {0, 0, 1});
        s.tolerance = 2.0f;
        const bool ok = t.tree.lookup(s, 0, flags, &d);
        return std::make_pair(ok, s.C);
    };
    // First search: W > 0, C = 0; without differentials that is a miss.
    auto none = run(0);
    EXPECT_FALSE(none.first);
    EXPECT_EQ(none.second, 0.0f);
    // The pixel footprint of 1 takes the distance to 0.5: coverage 0.5, not above the minimum.
    EXPECT_FALSE(run(0x8000).first);
    // Further passes double the footprint: coverage 1.
    auto wide = run(0x8020);
    EXPECT_TRUE(wide.first);
    EXPECT_NEAR(wide.second, 1.0f, 1e-6f);
}

TEST(IllumTree, ZeroFootprintDoesNotWiden)
{
    Tree t;
    t.add({0, 0, 0}, 1.0f);
    RayDifferentials d{};
    d.dPdx = Vec3f{1, 0, 0};  // the other extent is 0: no width to widen by
    ioctree_search<ioctree_fast> s(&t.tree);
    s.setQuery({1.5f, 0, 0}, {0, 0, 1}, {0, 0, 1});
    s.tolerance = 2.0f;
    EXPECT_FALSE(t.tree.lookup(s, 0, 0x8020, &d));
    EXPECT_EQ(s.C, 0.0f);
    EXPECT_TRUE(std::isfinite(s.footprint.x));
}

TEST(IllumTree, GradientInterpolationReproducesALinearField)
{
    // Irradiance E(x) = 1 + 0.2 x + 0.1 y on the plane z = 0, sampled by
    // records on a grid with their exact translation gradients: the gradient
    // policy reproduces the field, the plain one errs by at most |grad E| x R.
    Tree t(8.0f);
    const float R = 0.6f;
    auto field = [](const Vec3f& p) { return 1.0f + 0.2f * p.x + 0.1f * p.y; };
    for (float x = -3.0f; x <= 3.0f; x += 0.5f)
        for (float y = -3.0f; y <= 3.0f; y += 0.5f) {
            const Vec3f p{x, y, 0};
            illumdata* r = t.add(p, R, Vec3f{field(p), field(p), field(p)});
            for (int c = 0; c < 3; ++c) r->trans[c] = Vec3f{0.2f, 0.1f, 0};
        }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-2.5f, 2.5f);
    const float bound = std::sqrt(0.2f * 0.2f + 0.1f * 0.1f) * R;
    float worstFast = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const Vec3f p{u(rng), u(rng), 0};
        ioctree_search<ioctree_gradint> g(&t.tree);
        g.setQuery(p, {0, 0, 1}, {0, 0, 1});
        ASSERT_TRUE(t.tree.lookup(g, 0, 0, nullptr));
        EXPECT_NEAR(g.sum.y / g.W, field(p), 1e-4f);
        ioctree_search<ioctree_fast> f(&t.tree);
        f.setQuery(p, {0, 0, 1}, {0, 0, 1});
        ASSERT_TRUE(t.tree.lookup(f, 0, 0, nullptr));
        const float err = std::fabs(f.sum.y / f.W - field(p));
        EXPECT_LE(err, bound);
        worstFast = std::max(worstFast, err);
    }
    EXPECT_GT(worstFast, 1e-3f);  // the plain policy really does err
}

TEST(IllumTree, RotationGradientFollowsTheWorkingNormal)
{
    Tree t;
    illumdata* r = t.add({0, 0, 0}, 1.0f, {1, 1, 1});
    r->rot[0] = Vec3f{0, 2, 0};
    const Vec3f nw = normalize(Vec3f{0.1f, 0, 1});
    ioctree_search<ioctree_gradint> s(&t.tree);
    s.setQuery({0, 0, 0}, {0, 0, 1}, nw);
    s.search(0);
    EXPECT_NEAR(s.sum.x / s.W, 1.0f + dot(cross(nw, Vec3f{0, 0, 1}), Vec3f{0, 2, 0}), 1e-6f);
    EXPECT_NEAR(s.sum.y / s.W, 1.0f, 1e-6f);
}

TEST(IllumTree, FallbackSearchGivesTheNearestRecordATenth)
{
    Tree t;
    t.add({0, 0, 0}, 0.5f, {3, 3, 3});
    ioctree_search<ioctree_gradint> s(&t.tree);
    s.setQuery({2, 0, 0}, {0, 0, 1}, {0, 0, 1});
    t.tree.fallbackSearch(s, 0);
    EXPECT_NEAR(s.W, 0.1f, 1e-5f);
    EXPECT_NEAR(s.sum.x / s.W, 3.0f, 1e-5f);
    // An empty tree finds nothing.
    Tree empty;
    ioctree_search<ioctree_gradint> e(&empty.tree);
    e.setQuery({2, 0, 0}, {0, 0, 1}, {0, 0, 1});
    empty.tree.fallbackSearch(e, 0);
    EXPECT_EQ(e.W, 0.0f);
}

TEST(IllumTree, UpdateSearchBlendsNeighboursTowardsTheNewRecord)
{
    Tree t;
    illumdata* old = t.add({0.5f, 0, 0}, 1.0f, {0, 0, 0});
    ioctree_update_search u(&t.tree);
    u.setQuery({0, 0, 0}, {0, 0, 1}, {0, 0, 1});
    u.radius = 1.0f;
    u.radiusPow = 1.0f;
    u.sum = Vec3f{4, 4, 4};
    t.tree.writeLock();
    u.blendFromRoot();
    t.tree.writeUnlock();
    // g = 1 - 0.5 = 0.5; f = 1 / 1.5.
    EXPECT_NEAR(old->irradiance.x, 4.0f * (0.5f / 1.5f), 1e-5f);
    EXPECT_NEAR(old->blendWeight, 1.5f, 1e-6f);
    EXPECT_NEAR(u.W, 0.5f, 1e-6f);
}

TEST(IllumTree, Best2KeepsTheRangeAndTheBestRecord)
{
    Tree t;
    t.add({0.8f, 0, 0}, 1.0f, {1, 2, 3});
    t.add({0.1f, 0, 0}, 1.0f, {2, 1, 5});
    ioctree_search<ioctree_best2> s(&t.tree);
    s.setQuery({0, 0, 0}, {0, 0, 1}, {0, 0, 1});
    s.search(0);
    EXPECT_EQ(s.best, (Vec3f{2, 1, 5}));
    EXPECT_EQ(s.lo, (Vec3f{1, 1, 3}));
    EXPECT_EQ(s.hi, (Vec3f{2, 2, 5}));
}

TEST(IllumTree, ThresholdAndLimits)
{
    Tree t;
    t.tree.threshold = 7.0f;
    t.tree.updateThreshold();  // nothing measured: kept
    EXPECT_EQ(t.tree.threshold, 7.0f);
    for (float d : {1.0f, 2.0f, 6.0f}) t.tree.addContrast(d);
    t.settings.gradientsNeighbour = 0.25f;
    t.tree.updateThreshold();
    EXPECT_NEAR(t.tree.threshold, 0.5f * 3.0f, 1e-6f);
    t.settings.gradientsNeighbour = 1.0f;
    t.tree.updateThreshold();
    EXPECT_NEAR(t.tree.threshold, 6.0f, 1e-6f);

    t.settings.gradientMinDistance = 0.5f;
    t.settings.pmCornerDistance = 0.25f;
    t.settings.scaleFactor = 0.0f;
    t.tree.scaleLimits(2.0f, 3.0f);
    EXPECT_EQ(t.tree.limits.minRadius, 0.5f);
    EXPECT_EQ(t.tree.limits.maxRadius, 100.0f);
    t.settings.scaleFactor = 2.0f;
    t.settings.scaleMode = 1;
    t.tree.scaleLimits(3.0f, 5.0f);
    EXPECT_EQ(t.tree.limits.minRadius, 3.0f);
    EXPECT_EQ(t.tree.limits.maxRadius, 600.0f);
    EXPECT_EQ(t.tree.limits.corner, 1.5f);
    EXPECT_EQ(t.tree.limits.backgroundHit, kIllumLargest);
}

TEST(IllumTree, StatisticsOnlyWithRecords)
{
    Tree t;
    testutil::CaptureStream out;
    t.tree.printStatistics(out);
    EXPECT_EQ(out.text(), "");
    t.add({0, 0, 0}, 1.0f);
    t.tree.printStatistics(out);
    EXPECT_NE(out.text().find("     Total samples : 1\n"), std::string::npos);
    EXPECT_NE(out.text().find("     Min/Max       : 0/100\n"), std::string::npos);
}

TEST(IllumTree, InitRebuildsWhenTheCubeMoves)
{
    Tree t;
    illumdata* r = t.add({1, 1, 1}, 0.5f);
    testutil::CaptureStream log;
    t.tree.init(cube(8.0f), 2, &log);
    EXPECT_EQ(log.text().find("DBG illum rebuild"), std::string::npos);
    t.tree.init(cube(32.0f), 2, &log);
    EXPECT_NE(log.text().find("DBG illum rebuild"), std::string::npos);
    EXPECT_EQ(t.tree.recordCount(), 1u);
    EXPECT_EQ(depthOf(t.tree.root(), r), 6);  // half sizes 32 .. 0.5
}

namespace {

std::vector<uint8_t> payload(const IllumTree& t)
{
    cext_ram ram;
    EXPECT_TRUE(t.writeHunk(ram));
    return std::vector<uint8_t>(ram.data(), ram.data() + ram.size());
}

void filled(Tree& t)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-7.0f, 7.0f), r(0.05f, 3.0f);
    for (int i = 0; i < 300; ++i) {
        illumdata* d = t.add({u(rng), u(rng), u(rng)}, r(rng), {u(rng), u(rng), u(rng)}, normalize({u(rng), u(rng), 1}));
        for (int c = 0; c < 3; ++c) d->rot[c] = Vec3f{u(rng), u(rng), u(rng)}, d->trans[c] = Vec3f{u(rng), 0, u(rng)};
        d->blendWeight = r(rng);
    }
    t.tree.ensureSecondTree();
    illumdata* s = t.tree.second()->allocateRecord();
    s->position = Vec3f{1, 2, 3};
    s->R = 0.7f;
    t.tree.second()->insert(s);
}

}  // namespace

TEST(IllumTree, PayloadRoundTripIsByteIdentical)
{
    Tree a;
    filled(a);
    const std::vector<uint8_t> first = payload(a.tree);
    Tree b(1.0f);
    cext_ram in(const_cast<uint8_t*>(first.data()), first.size());
    ASSERT_TRUE(b.tree.readHunk(in, first.size()));
    EXPECT_EQ(b.tree.recordCount(), 300u);
    ASSERT_NE(b.tree.second(), nullptr);
    EXPECT_EQ(payload(b.tree), first);
    // The reader keeps the answers: same lookup, same value.
    for (const Vec3f& p : {Vec3f{0, 0, 0}, Vec3f{3, -2, 1}}) {
        ioctree_search<ioctree_gradint> sa(&a.tree), sb(&b.tree);
        sa.setQuery(p, {0, 0, 1}, {0, 0, 1});
        sb.setQuery(p, {0, 0, 1}, {0, 0, 1});
        sa.search(0);
        sb.search(0);
        EXPECT_EQ(sa.W, sb.W);
        EXPECT_EQ(sa.sum, sb.sum);
    }
}

// A staged pass whose entries cannot all be kept (here: more than a 1 MiB
// limit allows) fails with the size asked for and the limit, and stores
// none of them, instead of ending as if the pass had added nothing.
TEST(IllumTree, StagedPassBeyondTheLimitFailsWithItsSize)
{
    auto t = std::make_unique<Tree>(8.0f, 1);
    t->tree.beginStaging(1);
    const int n = 20000;
    for (int k = 0; k < n; ++k) {
        t->tree.stageKey(0, uint64_t(k));
        illumdata r{};
        r.position = Vec3f{float(k % 100) * 0.05f - 2.5f, float(k / 100) * 0.02f - 2.0f, 0.0f};
        r.normal = Vec3f{0, 0, 1};
        r.irradiance = Vec3f{1.0f, 1.0f, 1.0f};
        r.R = 0.1f;
        r.Rpow = 1.0f;
        r.blendWeight = 1.0f;
        ASSERT_TRUE(t->tree.stageRecord(0, r, r.position, r.normal, r.normal));
    }
    (void)memlimit::takeRefusal();
    ASSERT_EQ(setenv("ZORV_MEMORY_LIMIT_MB", "1", 1), 0);
    bool ok = true;
    const size_t stored = fgCommitStaged(t->tree, &ok);
    unsetenv("ZORV_MEMORY_LIMIT_MB");
    EXPECT_FALSE(ok);
    EXPECT_EQ(stored, 0u);
    EXPECT_FALSE(t->tree.staging());
    const std::string refusal = memlimit::takeRefusal();
    EXPECT_EQ(refusal.rfind("Not enough memory: the irradiance cache's 20000 new entries of a pass needs ", 0), 0u)
        << refusal;
    EXPECT_NE(refusal.find(", the limit is 1.00 MiB"), std::string::npos) << refusal;
    // Within the limit the same pass keeps its records.
    t->tree.beginStaging(1);
    illumdata r{};
    r.normal = Vec3f{0, 0, 1};
    r.R = 0.1f;
    r.Rpow = 1.0f;
    r.blendWeight = 1.0f;
    t->tree.stageKey(0, 0);
    ASSERT_TRUE(t->tree.stageRecord(0, r, r.position, r.normal, r.normal));
    EXPECT_EQ(fgCommitStaged(t->tree, &ok), 1u);
    EXPECT_TRUE(ok);
}

// A staged pass: workers stage records and contrasts under the keys of
// their samples; the tree stays unchanged until the end, which applies
// everything in key order. Spread over 8 threads in any order, the pass
// builds the tree that one thread builds, to the byte.
TEST(IllumTree, StagedPassBuildsTheSameTreeOnAnyThreadCount)
{
    auto stagedPass = [](int threads) {
        auto t = std::make_unique<Tree>(8.0f, threads);
        t->settings.irradianceBlurOffline = 2.0f;  // new records blend into their neighbours: order matters
        t->tree.beginStaging(threads);
        std::vector<std::thread> workers;
        for (int w = 0; w < threads; ++w)
            workers.emplace_back([&t, w, threads] {
                // Each worker takes every threads-th sample, last first.
                for (int k = 199 - w; k >= 0; k -= threads) {
                    t->tree.stageKey(w, uint64_t(k));
                    illumdata r{};
                    r.position = Vec3f{float(k % 20) * 0.3f - 3.0f, float(k / 20) * 0.5f - 2.5f, 0.0f};
                    r.normal = Vec3f{0, 0, 1};
                    r.irradiance = Vec3f{float(k), 1.0f, 0.5f};
                    r.R = 0.4f + 0.01f * float(k % 7);
                    r.Rpow = 1.0f;
                    r.blendWeight = 1.0f;
                    t->tree.addContrast(0.1f * float(k % 5), w);
                    EXPECT_TRUE(t->tree.stageRecord(w, r, r.position, r.normal, r.normal));
                }
            });
        for (std::thread& x : workers) x.join();
        // Nothing reached the tree or its statistics during the pass.
        EXPECT_EQ(t->tree.recordCount(), 0u);
        EXPECT_EQ(t->tree.contrastCount, 0);
        EXPECT_EQ(fgCommitStaged(t->tree), 200u);
        EXPECT_FALSE(t->tree.staging());
        EXPECT_EQ(t->tree.contrastCount, 200);
        return std::make_pair(payload(t->tree), t->tree.contrastSum);
    };
    const auto one = stagedPass(1);
    const auto eight = stagedPass(8);
    EXPECT_EQ(one.first, eight.first);
    EXPECT_EQ(one.second, eight.second);
}

TEST(IllumTree, EmptyTreePayload)
{
    Tree a;
    a.tree.exit();
    const std::vector<uint8_t> bytes = payload(a.tree);
    EXPECT_EQ(bytes.size(), 17u);
    Tree b;
    b.add({0, 0, 0}, 1.0f);
    cext_ram in(const_cast<uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(b.tree.readHunk(in, bytes.size()));
    EXPECT_EQ(b.tree.recordCount(), 0u);
}

TEST(IllumTree, TruncatedAndCorruptPayloadsFailCleanly)
{
    Tree a;
    filled(a);
    const std::vector<uint8_t> full = payload(a.tree);
    // Every truncation, stepping through the payload: fails, leaves an empty tree.
    for (size_t n = 0; n < full.size(); n += (n < 200 ? 1 : 97)) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + long(n));
        Tree b;
        b.add({0, 0, 0}, 1.0f);
        cext_ram in(cut.data(), cut.size());
        EXPECT_FALSE(b.tree.readHunk(in, cut.size())) << n;
        EXPECT_EQ(b.tree.recordCount(), 0u) << n;
        EXPECT_EQ(b.tree.second(), nullptr);
    }
    // A record count far past the payload.
    {
        std::vector<uint8_t> bad = full;
        // The root's count follows its 16 bytes and 8 flags when the root has
        // no children: build such a tree to know the offset.
        Tree c;
        c.add({0, 0, 0}, 100.0f);
        bad = payload(c.tree);
        const size_t at = 16 + 1 + 24 + 16 + 8;
        bad[at] = 0x7f;
        Tree b;
        cext_ram in(bad.data(), bad.size());
        EXPECT_FALSE(b.tree.readHunk(in, bad.size()));
        EXPECT_EQ(b.tree.recordCount(), 0u);
    }
    // Children nested without end.
    {
        cext_ram deep;
        IllumLimits l;
        l.write(deep);
        deep.writeU8(1);
        for (int i = 0; i < 6; ++i) deep.writeFloat(i % 2 ? 1.0f : -1.0f);
        for (int level = 0; level < 100; ++level) {
            for (int k = 0; k < 4; ++k) deep.writeFloat(0.5f);
            deep.writeU8(1);
        }
        Tree b;
        cext_ram in(const_cast<uint8_t*>(deep.data()), deep.size());
        EXPECT_FALSE(b.tree.readHunk(in, deep.size()));
        EXPECT_EQ(b.tree.recordCount(), 0u);
    }
    // Random byte damage never crashes.
    std::mt19937 rng(11);
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bad = full;
        for (int k = 0; k < 4; ++k) bad[rng() % bad.size()] = uint8_t(rng());
        Tree b;
        cext_ram in(bad.data(), bad.size());
        b.tree.readHunk(in, bad.size());
        ioctree_search<ioctree_gradint> s(&b.tree);
        s.setQuery({0, 0, 0}, {0, 0, 1}, {0, 0, 1});
        s.search(0);
    }
}

TEST(IllumTree, ReadersAndAWriterTogether)
{
    Tree t(8.0f, 8);
    t.add({0, 0, 0}, 100.0f, {1, 1, 1});
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    std::atomic<int> bad{0};
    for (int i = 0; i < 8; ++i)
        readers.emplace_back([&, i] {
            std::mt19937 rng{unsigned(i)};
            std::uniform_real_distribution<float> u(-7.0f, 7.0f);
            while (!done.load()) {
                ioctree_search<ioctree_gradint> s(&t.tree);
                s.setQuery({u(rng), u(rng), u(rng)}, {0, 0, 1}, {0, 0, 1});
                s.search(i);
                if (!(s.W > 0.0f) || std::fabs(s.sum.x / s.W - 1.0f) > 1e-4f) ++bad;
            }
        });
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-7.0f, 7.0f);
    for (int i = 0; i < 2000; ++i) t.add({u(rng), u(rng), u(rng)}, 0.3f, {1, 1, 1});
    done = true;
    for (auto& r : readers) r.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(t.tree.recordCount(), 2001u);
}

TEST(IllumTree, MoreThreadsThanSlotsGetANewLock)
{
    Tree t(8.0f, 2);
    t.add({0, 0, 0}, 100.0f);
    t.tree.init(cube(8.0f), 6);
    std::vector<std::thread> th;
    std::atomic<int> seen{0};
    for (int i = 0; i < 6; ++i)
        th.emplace_back([&, i] {
            ioctree_search<ioctree_fast> s(&t.tree);
            s.setQuery({0, 0, 0}, {0, 0, 1}, {0, 0, 1});
            s.search(i);
            if (s.W > 0.0f) ++seen;
        });
    for (auto& x : th) x.join();
    EXPECT_EQ(seen.load(), 6);
}

// ---------------------------------------------------------------- the blur

namespace {

illumdata recordAt(const Vec3f& p, float R, const Vec3f& e, const Vec3f& n = {0, 0, 1})
{
    illumdata r{};
    r.position = p;
    r.normal = n;
    r.irradiance = e;
    r.R = R;
    r.Rpow = 1.0f;
    r.blendWeight = 1.0f;
    return r;
}

// A tree with the offline blur on, as a render sets it up.
struct BlurTree : Tree {
    explicit BlurTree(float online = 2.0f, float offline = 3.0f, int threads = 1) : Tree(8.0f, threads)
    {
        settings.irradianceBlurOnline = online;
        settings.irradianceBlurOffline = offline;
        tree.ensureSecondTree();
    }
    void store(const illumdata& r, int thread = 0)
    {
        ioctree_search<ioctree_fast> q(&tree);
        q.setQuery(r.position, r.normal, r.normal);
        Vec3f out;
        ASSERT_TRUE(fgStoreRecord(tree, r, q, thread, out));
    }
    std::vector<const illumdata*> records() const
    {
        std::vector<const illumdata*> all;
        std::vector<const ioctreenode*> stack{tree.root()};
        while (!stack.empty()) {
            const ioctreenode* n = stack.back();
            stack.pop_back();
            for (const illumdata* d = n->records; d; d = d->next) all.push_back(d);
            for (const ioctreenode* c : n->child)
                if (c) stack.push_back(c);
        }
        return all;
    }
    // The stored record nearest p with a normal like n.
    const illumdata* at(const Vec3f& p, const Vec3f& n = {0, 0, 1}) const
    {
        const illumdata* best = nullptr;
        for (const illumdata* d : records())
            if (dot(d->normal, n) > 0.0f && (!best || length(d->position - p) < length(best->position - p))) best = d;
        return best;
    }
};

}  // namespace

// Blurring averages: records that all hold the same irradiance keep it, and
// so does every widened lookup among them, whatever their radii and order.
TEST(IllumTreeBlur, ConstantFieldStaysConstant)
{
    BlurTree t;
    const Vec3f E{0.7f, 0.3f, 0.1f};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<Vec3f> points;
    for (int i = 0; i < 400; ++i) {
        const Vec3f p{4.0f * u(rng) - 2.0f, 4.0f * u(rng) - 2.0f, 0.0f};
        const Vec3f n = normalize(Vec3f{0.1f * (u(rng) - 0.5f), 0.1f * (u(rng) - 0.5f), 1.0f});
        t.store(recordAt(p, 0.02f + 0.6f * u(rng) * u(rng), E, n));
        points.push_back(p);
    }
    int blended = 0;
    for (const Vec3f& p : points) {
        const illumdata* r = t.at(p);
        ASSERT_NE(r, nullptr);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(r->irradiance[c], E[c], 1e-5f * E[c]);
        if (r->blendWeight > 1.0f) ++blended;
    }
    EXPECT_GT(blended, 300);  // the blur did run
    for (int i = 0; i < 200; ++i) {
        ioctree_search<ioctree_gradint> s(&t.tree);
        s.setQuery({3.0f * u(rng) - 1.5f, 3.0f * u(rng) - 1.5f, 0.0f}, {0, 0, 1}, {0, 0, 1});
        s.tolerance = t.settings.irradianceBlurOnline;
        s.search(0);
        ASSERT_GT(s.W, 0.0f);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(s.sum[c] / s.W, E[c], 1e-5f * E[c]);
    }
}

// Two records, a bright wide one A at the origin and a dark small one B: the
// pair blends with one weight both ways, over three times the smaller radius
// (tolerance 3), so a wide record does not pour its value into the small
// records of a shadow or a corner, and the result does not depend on which
// came first. Records facing apart never blend.
TEST(IllumTreeBlur, PairsBlendSymmetricallyWithinTheSmallerRadius)
{
    struct Case {
        const char* what;
        float distance, smallR;
        Vec3f normalB;
        float a, b;  // A's and B's irradiance after both are stored
    };
    const float w = 1.0f - 0.25f / 0.3f;  // the pair's weight at 0.25 apart
    const Case cases[] = {
        {"within 3 x the smaller radius", 0.25f, 0.1f, {0, 0, 1}, 1.0f / (1.0f + w), w / (1.0f + w)},
        {"within A's reach only", 0.5f, 0.1f, {0, 0, 1}, 1.0f, 0.0f},
        {"facing apart", 0.0f, 0.1f, {0, 0, -1}, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        for (bool aFirst : {true, false}) {
            BlurTree t;
            const illumdata A = recordAt({0, 0, 0}, 1.0f, {1, 1, 1});
            const illumdata B = recordAt({c.distance, 0, 0}, c.smallR, {0, 0, 0}, c.normalB);
            t.store(aFirst ? A : B);
            t.store(aFirst ? B : A);
            const illumdata* a = t.at(A.position, A.normal);
            const illumdata* b = t.at(B.position, B.normal);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            EXPECT_NEAR(a->irradiance.x, c.a, 1e-5f) << c.what << (aFirst ? ", A first" : ", B first");
            EXPECT_NEAR(b->irradiance.x, c.b, 1e-5f) << c.what << (aFirst ? ", A first" : ", B first");
        }
}

// A widened lookup (tolerance 2) next to a small record: a wide record whose
// own radius does not reach the point stays out, as without the blur; in an
// even region the widening does reach further.
TEST(IllumTreeBlur, WidenedLookupStopsAtTheDetailAroundThePoint)
{
    Tree t;
    t.add({0, 0, 0}, 1.0f, {1, 1, 1});
    t.add({1.45f, 0, 0}, 0.1f, {0, 0, 0});
    ioctree_search<ioctree_fast> s(&t.tree);
    s.setQuery({1.5f, 0, 0}, {0, 0, 1}, {0, 0, 1});
    s.tolerance = 2.0f;
    s.search(0);
    ASSERT_GT(s.W, 0.0f);
    EXPECT_EQ(s.sum.x, 0.0f);  // only the small dark record

    Tree even;
    even.add({0, 0, 0}, 1.0f, {1, 1, 1});
    even.add({2.0f, 0, 0}, 1.0f, {0, 0, 0});
    ioctree_search<ioctree_fast> e(&even.tree);
    e.setQuery({1.5f, 0, 0}, {0, 0, 1}, {0, 0, 1});
    e.tolerance = 2.0f;
    e.search(0);
    // Both reach: 1 - 1.5 / 2 and 1 - 0.5 / 2.
    EXPECT_NEAR(e.W, 0.25f + 0.75f, 1e-6f);
    EXPECT_NEAR(e.sum.x, 0.25f, 1e-6f);
}

// Final gathering stores and blends records from every worker while the
// others look the tree up. Each pair of records blends with one weight both
// ways, so a record's final blend weight is its own plus the weights of all
// its neighbours, whichever came first: eight workers storing the records in
// any interleaving end with the weights one thread gives, and a constant
// field stays constant in every record and every lookup made meanwhile.
TEST(IllumTreeBlur, EightWorkersBlendAsOneDoes)
{
    const Vec3f E{0.7f, 0.3f, 0.1f};
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<illumdata> made;
    for (int i = 0; i < 480; ++i) {
        // One plane, one normal: the pair weights are then the same both ways.
        const Vec3f p{4.0f * u(rng) - 2.0f, 4.0f * u(rng) - 2.0f, 0.0f};
        made.push_back(recordAt(p, 0.02f + 0.6f * u(rng) * u(rng), E));
    }
    auto weights = [&made](const BlurTree& t) {
        std::vector<float> w;
        for (const illumdata& m : made) {
            const illumdata* r = t.at(m.position, m.normal);
            EXPECT_NE(r, nullptr);
            w.push_back(r ? r->blendWeight : -1.0f);
        }
        return w;
    };

    BlurTree one;
    for (const illumdata& m : made) one.store(m);
    const std::vector<float> expected = weights(one);

    constexpr int kThreads = 8;
    BlurTree eight(2.0f, 3.0f, kThreads);
    std::atomic<int> wrong{0}, looked{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kThreads; ++w)
        workers.emplace_back([&, w] {
            // Each worker takes every eighth record, the later workers last first.
            for (int k = 0; k < int(made.size()) / kThreads; ++k) {
                const int i = (w % 2 ? int(made.size()) / kThreads - 1 - k : k) * kThreads + w;
                eight.store(made[size_t(i)], w);
                ioctree_search<ioctree_gradint> s(&eight.tree);
                s.setQuery(made[size_t(i)].position, {0, 0, 1}, {0, 0, 1});
                s.tolerance = eight.settings.irradianceBlurOnline;
                s.search(w);
                ++looked;
                if (!(s.W > 0.0f) || std::fabs(s.sum.x / s.W - E.x) > 1e-4f) ++wrong;
            }
        });
    for (std::thread& x : workers) x.join();

    EXPECT_EQ(looked.load(), int(made.size()));
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(eight.tree.recordCount(), made.size());
    ASSERT_NE(eight.tree.second(), nullptr);
    EXPECT_EQ(eight.tree.second()->recordCount(), made.size());
    const std::vector<float> got = weights(eight);
    int blended = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_NEAR(got[i], expected[i], 1e-4f * expected[i]) << "record " << i;
        const illumdata* r = eight.at(made[i].position, made[i].normal);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(r->irradiance[c], E[c], 1e-5f * E[c]);
        if (got[i] > 1.0f) ++blended;
    }
    EXPECT_GT(blended, 300);  // the blur did run
}
