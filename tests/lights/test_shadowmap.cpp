// Shadow maps: the direction-to-pixel lookup, the dilation against a
// brute-force oracle, the rendered map against analytic distances of a plane
// and a sphere (the same on one thread and on eight), and the shadow-map
// light's strict comparison and its zenith row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "raytrace/scene/holderscene.h"
#include "lights/shadowmap.h"
#include "tests/lights/lightscene.h"

namespace {

// The scene a map renders in: only the octree and the workers are asked.
class TreeScene final : public HolderScene {
public:
    TreeScene(Octree* tree, EasyThreadsGroup* group, int32_t n, PGTextStream* log = nullptr)
        : tree_(tree), group_(group), n_(n), log_(log)
    {
    }
    const OctreeSettings* octreeSettings() override { return nullptr; }
    int32_t instanceNestingLimit() override { return 0; }
    float instanceGroupFactor() override { return 1.0f; }
    EasyThreadsGroup* workers() override { return group_; }
    int32_t workerCount() override { return n_; }
    bool boundingBox(Box3f&) override { return false; }
    void boundingSphere(Vec3f& c, float& r) override { c = Vec3f{0, 0, 0}, r = 0.0f; }
    uint32_t debugFlags() override { return 0; }
    PGTextStream* log() override { return log_; }
    Octree* currentOctree() override { return tree_; }
    void dropObjectCaches() override {}
    void lightLeaving(Light*) override {}

private:
    Octree* tree_;
    EasyThreadsGroup* group_;
    int32_t n_;
    PGTextStream* log_;
};

// A log whose user has pressed Ctrl+C once: a one-shot break that the first
// test consumes; a break posted again is counted and pending anew.
class BreakingLog final : public PGTextStream {
public:
    BreakingLog() : PGTextStream(nullptr) {}
    bool testInterrupt() override
    {
        const bool was = pending;
        pending = false;
        return was;
    }
    void setInterrupt(uint8_t value) override
    {
        if (value == 1) pending = true, ++posted;
    }
    bool pending = true;
    int posted = 0;
};

// Hit distance from the origin along unit d to the plane y = -1 and the
// sphere of radius 0.4 at (0.7, -0.3, 0.1); RAY_FAR when both are missed.
double analyticDistance(const Vec3f& d)
{
    double best = RAY_FAR;
    if (d.y < 0.0f) best = -1.0 / double(d.y);
    const double cx = 0.7, cy = -0.3, cz = 0.1, r = 0.4;
    const double b = d.x * cx + d.y * cy + d.z * cz, c = cx * cx + cy * cy + cz * cz - r * r;
    const double disc = b * b - c;
    if (disc >= 0.0) {
        const double t = b - std::sqrt(disc);
        if (t > 0.0) best = std::min(best, t);
    }
    return best;
}

// A map with pixel (column, row) holding column + 100 row.
void numberPixels(ShadowMap& m)
{
    for (int32_t r = 0; r < m.height(); ++r)
        for (int32_t c = 0; c < m.width(); ++c) m.pixelAt(c, r)->v = float(c + 100 * r);
}

TEST(ShadowMap, DirectionsFallInTheirPixels)
{
    ShadowMap m(nullptr, Vec3f{0, 0, 0}, 16, 8);
    ASSERT_TRUE(m.render());  // no geometry: every direction misses
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t c = 0; c < 16; ++c) ASSERT_EQ(m.pixelAt(c, r)->v, RAY_FAR);
    numberPixels(m);
    const struct {
        Vec3f v;
        int32_t column, row;
    } cases[] = {
        {{0, 1, 0}, 8, 7},       // straight up: the last row
        {{0, -1, 0}, 8, 0},      // straight down: row 0
        {{-1, 0, 0}, 0, 4},      // along -x: column 0
        {{-1, 0, -0.0f}, 0, 4},  // -x from the other side of the seam as well
        {{1, 0, 0}, 8, 4},       // along +x: column W / 2
        {{0, 0, 3}, 12, 4},      // +z, any length
        {{0, 0, -1}, 4, 4},
        {{0, 5, 0.001f}, 12, 7},
    };
    for (const auto& c : cases) {
        int32_t column = -1, row = -1;
        EXPECT_TRUE(m.pixelToward(c.v, column, row));
        EXPECT_EQ(column, c.column) << c.v.x << "," << c.v.y << "," << c.v.z;
        EXPECT_EQ(row, c.row) << c.v.x << "," << c.v.y << "," << c.v.z;
        EXPECT_EQ(m.distanceToward(c.v), float(c.column + 100 * c.row));
    }
    // A point at the centre, or a direction that is not a number, is lit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(m.distanceToward(Vec3f{0, 0, 0}), RAY_FAR);
    EXPECT_EQ(m.distanceToward(Vec3f{nan, 1, 0}), RAY_FAR);
    EXPECT_EQ(m.distanceToward(Vec3f{RAY_FAR, RAY_FAR, 0}), RAY_FAR);
}

// Each pixel becomes the largest of itself, its right neighbour (the row
// wraps) and the two above them; above the last row, past the pole, lies the
// same row half a turn round.
TEST(ShadowMap, DilationTakesTheLargestOfFourNeighbours)
{
    const struct {
        int32_t w, h;
    } sizes[] = {{1, 1}, {5, 1}, {1, 4}, {7, 5}, {16, 8}};
    RanmarGenerator g;
    g.seed(7);
    for (const auto& s : sizes) {
        std::vector<float> px(size_t(s.w) * size_t(s.h));
        for (float& v : px) v = g.next() * 10.0f;
        const std::vector<float> before = px;
        ShadowMap::dilate(px.data(), s.w, s.h);
        for (int32_t i = 0; i < s.h; ++i)
            for (int32_t j = 0; j < s.w; ++j) {
                const int32_t k = (j + 1) % s.w;
                auto at = [&](int32_t r, int32_t c) { return before[size_t(r) * size_t(s.w) + size_t(c)]; };
                // The directions above: the next row, or across the pole.
                const bool last = i + 1 == s.h;
                const int32_t n = last ? i : i + 1, shift = last ? s.w / 2 : 0;
                const float want =
                    std::max({at(i, j), at(i, k), at(n, (j + shift) % s.w), at(n, (k + shift) % s.w)});
                EXPECT_EQ(px[size_t(i) * size_t(s.w) + size_t(j)], want) << s.w << "x" << s.h << " " << i << "," << j;
            }
    }
    // Straight down stays out of the top row: a miss below is not seen above.
    std::vector<float> px = {RAY_FAR, RAY_FAR, RAY_FAR, 1.0f, 1.0f, 1.0f};
    ShadowMap::dilate(px.data(), 3, 2);
    EXPECT_EQ(px[3], 1.0f);
    EXPECT_EQ(px[5], 1.0f);
    // A blocker over one side of the pole: every cell that touches the pole
    // errs towards lit, as cells along any other depth edge do.
    std::vector<float> pole = {1, 1, 1, 1, 2, 2, 5, 5};
    ShadowMap::dilate(pole.data(), 4, 2);
    EXPECT_EQ(std::vector<float>(pole.begin() + 4, pole.end()), (std::vector<float>{5, 5, 5, 5}));
}

struct PlaneAndSphere {
    lighttest::Matte matte{0.5f};
    shadingtest::TestScene scene;
    PlaneAndSphere()
    {
        lighttest::addPlane(scene, Vec3f{0, 1, 0}, Vec3f{0, -1, 0}, &matte.surface);
        lighttest::addSphere(scene, Vec3f{0.7f, -0.3f, 0.1f}, 0.4f, &matte.surface);
        scene.build(8);  // the tree keeps a ray cache per worker
    }
};

std::vector<float> renderMap(Octree* tree, EasyThreadsGroup* group, int32_t threads, int32_t w, int32_t h)
{
    TreeScene holder(tree, group, threads);
    ShadowMap m(&holder, Vec3f{0, 0, 0}, w, h);
    EXPECT_EQ(m.raytraceInit(SHADOWMAP_INIT_RENDER), 1);
    EXPECT_TRUE(m.rendered());
    std::vector<float> out;
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) out.push_back(m.pixelAt(c, r)->v);
    return out;
}

// The rendered map holds the dilated analytic distances; eight workers
// write the same pixels as one.
TEST(ShadowMap, RenderedDistancesMatchTheGeometry)
{
    PlaneAndSphere s;
    const int32_t w = 64, h = 32;
    const std::vector<float> one = renderMap(s.scene.octree.get(), nullptr, 1, w, h);
    ShadowMap dirs(nullptr, Vec3f{0, 0, 0}, w, h);
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            const int32_t n = std::min(i + 1, h - 1), k = (j + 1) % w;
            double want = 0.0;
            for (const auto& p : {std::make_pair(j, i), std::make_pair(k, i), std::make_pair(j, n), std::make_pair(k, n)})
                want = std::max(want, analyticDistance(dirs.pixelDirection(p.first, p.second)));
            const float got = one[size_t(i) * size_t(w) + size_t(j)];
            if (want >= RAY_FAR) EXPECT_EQ(got, RAY_FAR) << i << "," << j;
            else EXPECT_NEAR(got, want, 1e-4 * want) << i << "," << j;
        }

    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    ASSERT_NE(group, nullptr);
    const std::vector<float> eight = renderMap(s.scene.octree.get(), group.get(), 8, w, h);
    EXPECT_EQ(one, eight);
}

TEST(ShadowMap, RefusesSizesItCannotHold)
{
    const struct {
        int32_t w, h;
    } cases[] = {{0, 4}, {4, 0}, {-1, 2}, {ShadowMap::kMaxSide + 1, 1}, {ShadowMap::kMaxSide, ShadowMap::kMaxSide}};
    for (const auto& c : cases) {
        ShadowMap m(nullptr, Vec3f{0, 0, 0}, c.w, c.h);
        EXPECT_FALSE(m.allocate()) << c.w << "x" << c.h;
        EXPECT_EQ(m.raytraceInit(SHADOWMAP_INIT_RENDER), 0) << c.w << "x" << c.h;
        EXPECT_FALSE(m.rendered());
    }
}

// A break stops the rendering: the map stays unrendered, the preparation
// fails, and the break is handed on to the render that asked for the map.
TEST(ShadowMap, ABreakStopsTheRendering)
{
    PlaneAndSphere s;
    BreakingLog log;
    TreeScene holder(s.scene.octree.get(), nullptr, 1, &log);
    ShadowMap m(&holder, Vec3f{0, 0, 0}, 64, 32);
    EXPECT_EQ(m.raytraceInit(SHADOWMAP_INIT_RENDER), 0);
    EXPECT_FALSE(m.rendered());
    EXPECT_EQ(log.posted, 1);
    EXPECT_TRUE(log.pending);
    EXPECT_EQ(m.distanceToward(Vec3f{0, -1, 0}), RAY_FAR);
    // Without a break the next preparation renders it.
    log.pending = false;
    EXPECT_EQ(m.raytraceInit(SHADOWMAP_INIT_RENDER), 1);
    EXPECT_NEAR(m.distanceToward(Vec3f{0, -1, 0}), 1.0f, 0.05f);
}

// The light compares strictly: a point at the stored distance is dark, one
// just nearer is lit with the lobe weight times the colour, without falloff.
TEST(ShadowMap, LightIsDarkAtTheStoredDistance)
{
    PlaneAndSphere s;
    TreeScene holder(s.scene.octree.get(), nullptr, 1);
    ShadowMap m(&holder, Vec3f{0, 0, 0}, 32, 16);
    ASSERT_EQ(m.raytraceInit(SHADOWMAP_INIT_RENDER), 1);
    l_shadowmap* l = newShadowMapLight(nullptr);
    ASSERT_NE(l, nullptr);
    l->initShadowMap(&m, Vec3f{2, 1, 0.5f});
    EXPECT_EQ(l->flags, uint32_t(LF_CAST_SHADOWS));
    TraceState ts;
    s.scene.bind(ts);
    // Straight down: the hit's distance is exactly the scaled coordinate.
    const Vec3f dir{0, -1, 0};
    const float stored = m.distanceToward(dir);
    ASSERT_LT(stored, 3.0f);
    l_w_diffuse lobe;
    for (const float d : {stored, stored * 1.01f, stored * 0.99f, 0.5f * stored}) {
        RayContextD hit;
        lighttest::hitAt(hit, ts, dir * d, Vec3f{0, 1, 0});
        Vec3f c{-1, -1, -1};
        l->illuminate(hit.rc, lobe, c);
        Vec3f w;
        lobe.weight(hit.rc, -dir, w);
        ASSERT_GT(w.x, 0.0f);
        if (d < stored) {
            EXPECT_FLOAT_EQ(c.x, 2.0f * w.x) << d;
            EXPECT_FLOAT_EQ(c.z, 0.5f * w.z) << d;
        } else {
            EXPECT_EQ(c.x, 0.0f) << d;
            EXPECT_EQ(c.y, 0.0f) << d;
        }
    }
    freeHeapLight(l);
}

// Under a ceiling with nothing below, points above the ceiling straight up
// are dark: the top row is not widened by the misses of the bottom row.
TEST(ShadowMap, NoLightLeaksThroughTheZenith)
{
    lighttest::Matte matte(0.5f);
    shadingtest::TestScene scene;
    lighttest::addPlane(scene, Vec3f{0, -1, 0}, Vec3f{0, 1, 0}, &matte.surface);
    scene.build();
    TreeScene holder(scene.octree.get(), nullptr, 1);
    ShadowMap m(&holder, Vec3f{0, 0, 0}, 64, 32);
    ASSERT_EQ(m.raytraceInit(SHADOWMAP_INIT_RENDER), 1);
    l_shadowmap* l = newShadowMapLight(nullptr);
    ASSERT_NE(l, nullptr);
    l->initShadowMap(&m, Vec3f{1, 1, 1});
    TraceState ts;
    scene.bind(ts);
    l_w_diffuse lobe;
    for (const Vec3f& p : {Vec3f{0, 2, 0}, Vec3f{0.01f, 3, 0.02f}, Vec3f{-0.05f, 2.5f, 0}}) {
        RayContextD hit;
        lighttest::hitAt(hit, ts, p, Vec3f{0, -1, 0});
        Vec3f c{-1, -1, -1};
        l->illuminate(hit.rc, lobe, c);
        EXPECT_EQ(c.x + c.y + c.z, 0.0f) << p.x << "," << p.y << "," << p.z;
    }
    // Below, where every ray missed, the light reaches.
    RayContextD below;
    lighttest::hitAt(below, ts, Vec3f{0, -2, 0}, Vec3f{0, 1, 0});
    Vec3f c{0, 0, 0};
    l->illuminate(below.rc, lobe, c);
    EXPECT_GT(c.x, 0.0f);
    freeHeapLight(l);
}

}  // namespace
