// Precomputed irradiance maps: which photons become cells, that a cell
// holds the source's estimate at its place, the blur (a constant field
// stays constant, level 0 zeroes), the level maps' count, and workers that
// agree with one thread; with raytraced filtering, cells and blurred
// photons see no light through a surface.
#include <gtest/gtest.h>

#include <vector>

#include "gi/photonmap.h"
#include "tests/gi/photonfixture.h"
#include "tests/gi/tracingscene.h"

namespace {

struct Maps {
    PhotonMapRecord settings;
    PhotonMaps maps;
    Maps() { maps.settings = &settings; }
};

// A plane of photons on z = 0 facing +z, spacing 0.1.
std::vector<Vec3f> plane(int n)
{
    std::vector<Vec3f> v;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) v.push_back(Vec3f{0.1f * i, 0.1f * j, 0});
    return v;
}

PhotonFilterSettings fixedFilter(float r)
{
    PhotonFilterSettings f;
    f.minFilterSize = r;
    f.maxFilterSize = 0;
    f.growth = 0;
    f.giveUpRadius = 3.4028235e38f;
    f.minPhotons = 0;
    return f;
}

std::vector<PhotonRecord> records(PhotonMap& m)
{
    struct Get : PhotonProcessor {
        std::vector<PhotonRecord> out;
        void process(PhotonRecord& p) override { out.push_back(p); }
    } g;
    m.forEachPhoton(g);
    return g.out;
}

}  // namespace

TEST(PhotonPrecompute, CellsAreEveryStepthPhotonOutsideTheMinimumDistance)
{
    Maps m;
    phtest::fill(m.maps.global, plane(20), {1, 1, 1});
    struct Case {
        int32_t step;
        float distance;
        uint64_t cells;
    };
    // Every photon; every third (while two more follow); a distance beyond
    // the plane, all photons facing one way: a single cell.
    for (const Case c : {Case{1, 0.0f, 400}, Case{3, 0.0f, 133}, Case{1, 100.0f, 1}}) {
        phtest::Context ctx;
        ASSERT_TRUE(m.maps.global.precomputeIrradiance(&ctx, c.step, fixedFilter(0.3f), m.maps.precomputed,
                                                        c.distance, 0.0f, nullptr));
        EXPECT_EQ(m.maps.precomputed.photonCount, c.cells) << c.step << " " << c.distance;
        EXPECT_TRUE(m.maps.precomputed.flags & kPhotonMapPrecomputed);
    }
    // Photons facing other ways keep their own cells however far apart.
    phtest::fill(m.maps.global, {{0.5f, 0.5f, 0}}, {1, 1, 1}, {0, 0, -1});
    phtest::Context ctx;
    ASSERT_TRUE(m.maps.global.precomputeIrradiance(&ctx, 1, fixedFilter(0.3f), m.maps.precomputed, 100.0f, 0.0f,
                                                    "*** "));
    EXPECT_EQ(m.maps.precomputed.photonCount, 2u);
    EXPECT_NE(ctx.out.text().find("*** Precomputing irradiances (s=1 r=100.000).\n*** Precomputing irradiances (s=2).\n"
                                  "*** Building precomputed KD (2 cells)\n"),
              std::string::npos)
        << ctx.out.text();
}

// The selection of cells sees a break: asked for before the precompute
// starts, it ends the selection long before every photon of the map was
// looked at (each against the cells chosen before it), and the precompute
// fails. A radius far below what the positions can tell apart still gives
// every photon a cell of its own.
TEST(PhotonPrecompute, ABreakStopsTheCellSelection)
{
    Maps m;
    phtest::fill(m.maps.global, plane(100), {1, 1, 1});
    phtest::Context stopped;
    stopped.stop = true;
    EXPECT_FALSE(m.maps.global.precomputeIrradiance(&stopped, 1, fixedFilter(0.3f), m.maps.precomputed, 1.1e-41f,
                                                     0.0f, nullptr));
    EXPECT_LT(m.maps.precomputed.photonCount, 2048u);
    phtest::Context ctx;
    ASSERT_TRUE(m.maps.global.precomputeIrradiance(&ctx, 1, fixedFilter(0.3f), m.maps.precomputed, 1.1e-41f, 0.0f,
                                                    nullptr));
    EXPECT_EQ(m.maps.precomputed.photonCount, 10000u);
}

TEST(PhotonPrecompute, CellHoldsTheSourceEstimateThere)
{
    Maps m;
    std::vector<Vec3f> pts = phtest::uniformCube(3000, 4);
    for (Vec3f& p : pts) p.z = 0;
    phtest::fill(m.maps.global, pts, {0.5f, 1, 2});
    for (int threads : {1, 4, 8}) {
        phtest::Context ctx(threads);
        const PhotonFilterSettings f = fixedFilter(1.5f);
        ASSERT_TRUE(m.maps.global.precomputeIrradiance(&ctx, 7, f, m.maps.precomputed, 0.0f, 0.0f, nullptr));
        for (const PhotonRecord& c : records(m.maps.precomputed)) {
            float r = 0;
            ASSERT_TRUE(m.maps.global.search(f, c.position, Vec3f{0, 0, 1}, nullptr, r));
            const Vec3f want = m.maps.global.coneDensityAt(c.position, Vec3f{0, 0, 1}, r);
            EXPECT_EQ(c.power, want) << threads;
        }
    }
    // A dynamic range limit clamps the cells.
    phtest::Context ctx;
    ASSERT_TRUE(m.maps.global.precomputeIrradiance(&ctx, 7, fixedFilter(1.5f), m.maps.precomputed, 0.0f, 1e-4f,
                                                    nullptr));
    for (const PhotonRecord& c : records(m.maps.precomputed)) EXPECT_LE(c.power.z, 1e-4f);
}

TEST(PhotonPrecompute, BlurKeepsAConstantFieldAndLevelZeroZeroes)
{
    Maps m;
    phtest::Context ctx(3);
    // Blurred records shared by three and by eight workers.
    for (int threads : {3, 8}) {
        Maps blurred;
        phtest::fill(blurred.maps.precomputed, plane(12), {0.25f, 0.5f, 1});
        phtest::Context many(threads);
        ASSERT_TRUE(blurred.maps.precomputed.blur(&many, 2, 0.15f));
        for (const PhotonRecord& p : records(blurred.maps.precomputed)) {
            EXPECT_FLOAT_EQ(p.power.x, 0.25f) << threads;
            EXPECT_FLOAT_EQ(p.power.z, 1.0f) << threads;
        }
    }
    phtest::fill(m.maps.precomputed, plane(12), {0.25f, 0.5f, 1});
    ASSERT_TRUE(m.maps.precomputed.blur(&ctx, 0, 0.15f));
    for (const PhotonRecord& p : records(m.maps.precomputed)) EXPECT_EQ(p.power, (Vec3f{0, 0, 0}));
    // A stopped blur leaves the powers as they were.
    phtest::fill(m.maps.global, plane(40), {1, 1, 1});
    phtest::Context stopped;
    stopped.stop = true;
    EXPECT_FALSE(m.maps.global.blur(&stopped, 1, 0.2f));
    for (const PhotonRecord& p : records(m.maps.global)) EXPECT_EQ(p.power, (Vec3f{1, 1, 1}));
    // A blur that finds no memory for its output fails and leaves the map
    // alone (a count no allocation can hold stands in for a full memory).
    const uint64_t count = m.maps.global.photonCount;
    m.maps.global.photonCount = uint64_t(1) << 62;
    EXPECT_FALSE(m.maps.global.blur(&ctx, 1, 0.2f));
    m.maps.global.photonCount = count;
    for (const PhotonRecord& p : records(m.maps.global)) EXPECT_EQ(p.power, (Vec3f{1, 1, 1}));
}

TEST(PhotonPrecompute, LevelCountFollowsTheExtent)
{
    struct Case {
        float x;
        int32_t levels;
    };
    // The plane's extent is 1.9: log2(1.9 / x) levels, at least one.
    for (const Case c : {Case{0.2f, 3}, Case{0.5f, 1}, Case{4.0f, 1}, Case{0.0f, 1}}) {
        Maps m;
        phtest::fill(m.maps.precomputed, plane(20), {1, 1, 1});
        phtest::Context ctx;
        ASSERT_TRUE(m.maps.buildLevelMaps(&ctx, m.maps.precomputed, c.x)) << c.x;
        ASSERT_EQ(m.maps.levelCount, c.levels) << c.x;
        EXPECT_EQ(m.maps.levelMaps[0], &m.maps.precomputed);
        for (int32_t i = 1; i < m.maps.levelCount; ++i)
            EXPECT_LT(m.maps.levelMaps[i]->photonCount, m.maps.levelMaps[i - 1]->photonCount) << i;
    }
    Maps empty;
    phtest::Context ctx;
    EXPECT_FALSE(empty.maps.buildLevelMaps(&ctx, empty.maps.precomputed, 1.0f));
}

// Two layers of photons 0.02 above and below the traced 4 x 4 square at
// z = 0, both facing +z. With raytraced filtering and the scene, every cell
// and every blurred photon sees only its own layer: each layer comes out as
// it does alone; without the scene the layers mix.
TEST(PhotonPrecompute, RaytracedFilteringSeesNoPhotonsThroughASurface)
{
    tracetest::Traced t(1000);
    tracetest::SquareScene scene(&t.surface, tracetest::kPower, 2);
    std::vector<Vec3f> above, below;
    for (const Vec3f& p : plane(6)) {
        above.push_back(p + Vec3f{0, 0, 0.02f});
        below.push_back(p - Vec3f{0, 0, 0.02f});
    }
    // The estimates of each layer alone, by height of the cell.
    auto alone = [](const std::vector<Vec3f>& layer, const Vec3f& power) {
        Maps m;
        phtest::fill(m.maps.global, layer, power);
        phtest::Context ctx;
        EXPECT_TRUE(m.maps.global.precomputeIrradiance(&ctx, 1, fixedFilter(0.3f), m.maps.precomputed, 0.0f, 0.0f,
                                                        nullptr));
        return records(m.maps.precomputed);
    };
    const std::vector<PhotonRecord> up = alone(above, {1, 1, 1}), down = alone(below, {9, 9, 9});
    auto expectLayers = [&](const std::vector<PhotonRecord>& cells, bool separate) {
        ASSERT_EQ(cells.size(), up.size() + down.size());
        for (const PhotonRecord& c : cells) {
            const std::vector<PhotonRecord>& own = c.position.z > 0 ? up : down;
            const PhotonRecord* same = nullptr;
            for (const PhotonRecord& o : own)
                if (o.position.x == c.position.x && o.position.y == c.position.y) same = &o;
            ASSERT_NE(same, nullptr);
            if (separate)
                EXPECT_FLOAT_EQ(c.power.x, same->power.x) << c.position.x << " " << c.position.y << " " << c.position.z;
            else
                EXPECT_NE(c.power.x, same->power.x);
        }
    };
    for (const bool traced : {true, false}) {
        Maps m;
        phtest::fill(m.maps.global, above, {1, 1, 1});
        phtest::fill(m.maps.global, below, {9, 9, 9});
        PhotonFilterSettings f = fixedFilter(0.3f);
        f.flags = kPhotonFilterRaytraced;
        phtest::Context ctx(2);
        ASSERT_TRUE(m.maps.global.precomputeIrradiance(&ctx, 1, f, m.maps.precomputed, 0.0f, 0.0f, nullptr,
                                                        traced ? &scene : nullptr, 0.25f));
        SCOPED_TRACE(traced ? "traced" : "untraced");
        expectLayers(records(m.maps.precomputed), traced);
    }
    // The blur of the two layers: each keeps its own constant power.
    Maps m;
    phtest::fill(m.maps.global, above, {1, 1, 1});
    phtest::fill(m.maps.global, below, {9, 9, 9});
    phtest::Context ctx(2);
    ASSERT_TRUE(m.maps.global.blur(&ctx, 2, 0.15f, kPhotonFilterRaytraced, &scene));
    for (const PhotonRecord& p : records(m.maps.global)) EXPECT_FLOAT_EQ(p.power.x, p.position.z > 0 ? 1.0f : 9.0f);
}
