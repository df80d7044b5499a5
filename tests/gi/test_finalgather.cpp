// Final gatherers inside closed boxes: exact answers inside an emitter, the
// horizon and prerender rules, the choice of gatherer, and the furnace: a
// box that emits Le and reflects albedo a shows Le / (1 - a) everywhere.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/memorylimit.h"
#include "shading/surfaces/surfaces_basic.h"
#include "tests/gi/gibox.h"

using gitest::GiBox;
using gitest::Hybrid;

namespace {

const Vec3f kLe{0.7f, 0.7f, 0.7f};

struct EmitterBox : GiBox {
    s_black black;
    Hybrid emitter{kLe, &black};
    EmitterBox() { build(&emitter); }
};

}  // namespace

TEST(FinalGather, LevelZeroGridIsOneCellWithoutGradients)
{
    EmitterBox box;
    RayContextD r;
    box.hitFloor(r, {0.3f, -0.2f, 0});
    FgCellGrid grid;
    grid.build(1, 1);
    AdaptiveSampleStats counts;
    counts.minCount = counts.maxCount = 1;
    FgCellResult res = fgSampleCells(r.rc, grid, 16, RAY_FAR, counts, true, 8u, FG_WORKING_NORMAL, nullptr);
    EXPECT_EQ(grid.cells.size(), 1u);
    EXPECT_EQ(grid.cells[0].count, 16);
    EXPECT_NEAR(res.colour.x, kLe.x, 1e-6f);
    Vec3f rot[3], trans[3];
    fgGradients(grid, res.U, res.V, rot, trans);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(rot[c], (Vec3f{0, 0, 0}));
        EXPECT_EQ(trans[c], (Vec3f{0, 0, 0}));
    }
}

TEST(FinalGather, HemisphereGatherersSeeTheEmitterExactly)
{
    EmitterBox box;
    GiModelParts parts = box.parts(96, 192);
    RayContextD r;
    box.hitFloor(r, {0.1f, 0.4f, 0});
    r.rc.weight = 1.0f;
    FgGridSampler grid(parts.gather.block.hemisphere, &box.mesh);
    FgQstat qstat(parts.gather.block.hemisphere);
    FgIrradianceGradients grads(parts.gather.block, &box.tree, &box.mesh);
    for (FinalGatherer* g : {static_cast<FinalGatherer*>(&grid), static_cast<FinalGatherer*>(&qstat),
                             static_cast<FinalGatherer*>(&grads)}) {
        Vec3f out{0, 0, 0};
        g->gather(r.rc, out, FG_WORKING_NORMAL);
        EXPECT_NEAR(out.x, kLe.x, 2e-6f);
        EXPECT_NEAR(out.z, kLe.z, 2e-6f);
    }
    // The gradient gatherer stored a record with flat gradients.
    ASSERT_EQ(box.tree.recordCount(), 1u);
    const illumdata* rec = box.tree.root()->records;
    for (const ioctreenode* n = box.tree.root(); !rec && n;) {
        const ioctreenode* next = nullptr;
        for (const ioctreenode* c : n->child)
            if (c) next = c;
        n = next;
        if (n) rec = n->records;
    }
    ASSERT_NE(rec, nullptr);
    EXPECT_NEAR(rec->irradiance.x, kLe.x, 2e-6f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(length(rec->trans[c]), 1e-4f);
        EXPECT_LT(length(rec->rot[c]), 1e-4f);
    }
    EXPECT_GT(rec->R, 0.0f);
}

TEST(FinalGather, HorizonRaysOfTheStatisticalGathererCountAsBlack)
{
    EmitterBox box;
    RayContextD r;
    box.hitFloor(r);
    // The working normal lies in the floor: half its lobe is below the horizon.
    r.rc.workingNormal = Vec3f{1, 0, 0};
    FgQstat qstat(FgSampling{4096, 4096, 0.0f});
    Vec3f out;
    qstat.gather(r.rc, out, FG_NO_BOOST);
    EXPECT_NEAR(out.x, 0.5f * kLe.x, 0.03f * kLe.x);
}

TEST(FinalGather, PrerenderContextsGiveBlackExceptTheCacheGatherer)
{
    EmitterBox box;
    GiModelParts parts = box.parts(32, 32);
    RayContextD r;
    box.hitFloor(r);
    r.rc.flags |= RC_INDIRECT_ONLY;
    FgGridSampler grid(parts.gather.block.hemisphere, &box.mesh);
    FgQstat qstat(parts.gather.block.hemisphere);
    FgForward forward(FgSampling{8, 8, 0}, nullptr);
    for (FinalGatherer* g : {static_cast<FinalGatherer*>(&grid), static_cast<FinalGatherer*>(&qstat),
                             static_cast<FinalGatherer*>(&forward)}) {
        Vec3f out{1, 1, 1};
        g->gather(r.rc, out, 0);
        EXPECT_EQ(out, (Vec3f{0, 0, 0}));
    }
    // The cache gatherer refines: a new record, its value the emitter's.
    FgIrradianceGradients grads(parts.gather.block, &box.tree, &box.mesh);
    Vec3f out;
    grads.gather(r.rc, out, FG_WORKING_NORMAL);
    EXPECT_NEAR(out.x, kLe.x, 2e-6f);
    EXPECT_EQ(box.tree.recordCount(), 1u);
    // A second refinement at the same point measures no contrast (one record): no new one.
    box.tree.threshold = 0.0f;
    grads.gather(r.rc, out, FG_WORKING_NORMAL);
    EXPECT_EQ(box.tree.contrastCount, 1);
    EXPECT_EQ(box.tree.recordCount(), 1u);
}

TEST(FinalGather, ChoiceByTheTwoMaxima)
{
    MultiAllocator<char> pool(1 << 14, 1 << 10);
    FgBuildContext ctx;
    ctx.pool = &pool;
    ctx.block.hemisphere = FgSampling{16, 16, 0};
    ctx.block.forward = FgSampling{0, 0, 0};
    EXPECT_NE(dynamic_cast<FgQstat*>(makeFinalGatherer(ctx, FgFamily::statistical)), nullptr);
    EXPECT_NE(dynamic_cast<FgGridSampler*>(makeFinalGatherer(ctx, FgFamily::grid)), nullptr);
    FinalGatherer* g = makeFinalGatherer(ctx, FgFamily::gradients);
    ASSERT_NE(dynamic_cast<FgIrradianceGradients*>(g), nullptr);
    EXPECT_EQ(g->capabilityFlags(), 0x100u);
    ctx.block.forward = FgSampling{4, 8, 0};
    FinalGatherer* mix = makeFinalGatherer(ctx, FgFamily::gradients);
    ASSERT_NE(dynamic_cast<FgForwardMix*>(mix), nullptr);
    EXPECT_EQ(mix->capabilityFlags(), 0x400100u);
    ctx.block.hemisphere = FgSampling{16, 0, 0};
    FinalGatherer* fwd = makeFinalGatherer(ctx, FgFamily::grid);
    EXPECT_NE(dynamic_cast<FgForward*>(fwd), nullptr);
    EXPECT_EQ(dynamic_cast<FgForwardMix*>(fwd), nullptr);
    EXPECT_EQ(fwd->capabilityFlags(), 0x400000u);
}

namespace {

// A box whose walls emit Le and reflect a through the diffuse model.
double furnace(int model, int samples, int maxSamples, int rays)
{
    GiBox box;
    t_color albedo{Rgba{0.5f, 0.5f, 0.5f, 1}};
    GiModelParts parts = box.parts(samples, maxSamples, 2);
    DiffuseSettings ds;
    ds.model = model;
    std::string error;
    Surface* diffuse = createGiDiffuse(box.pool, &albedo, ds, SF_DEFAULT, parts, &error);
    EXPECT_NE(diffuse, nullptr) << error;
    Hybrid wall{Vec3f{1, 1, 1}, diffuse};
    box.build(&wall);
    double sum = 0.0;
    RanmarGenerator g(7);
    for (int i = 0; i < rays; ++i) {
        const float z = 2.0f * g.next() - 1.0f, phi = 6.2831853f * g.next();
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3f c = box.trace({s * std::cos(phi), s * std::sin(phi), z}, {0.1f, -0.2f, 0.05f});
        sum += (c.x + c.y + c.z) / 3.0;
    }
    return sum / rays;
}

}  // namespace

TEST(FinalGather, FurnaceGivesLeOverOneMinusAlbedo)
{
    // Le = 1, a = 0.5: every wall shows 2.
    struct Case {
        int model, samples, maxSamples, rays;
    };
    const Case cases[] = {
        {30000, 256, 256, 150}, {40000, 256, 256, 150}, {40100, 256, 256, 150}, {41100, 256, 256, 200}};
    for (const Case& c : cases) EXPECT_NEAR(furnace(c.model, c.samples, c.maxSamples, c.rays), 2.0, 0.02) << c.model;
}

TEST(FinalGather, FurnaceThroughTheAdaptiveGrid)
{
    // Fewer samples than the maximum pick the cell grid, whose refinement
    // follows the bright cells; its estimate stays within a few percent.
    EXPECT_NEAR(furnace(40000, 128, 256, 150), 2.0, 0.06);
}

TEST(FinalGather, OfflineBlurBlendsNewRecordsWithTheSecondTree)
{
    EmitterBox box;
    GiModelParts parts = box.parts(32, 32);
    box.irr.irradianceBlurOffline = 2.0f;
    box.tree.ensureSecondTree();
    FgIrradianceGradients grads(parts.gather.block, &box.tree, &box.mesh);
    RayContextD r;
    box.hitFloor(r, {0.1f, 0.1f, 0});
    r.rc.flags |= RC_INDIRECT_ONLY;  // refinement: always a new record here
    Vec3f out;
    grads.gather(r.rc, out, FG_WORKING_NORMAL);
    box.hitFloor(r, {0.11f, 0.1f, 0});
    r.rc.flags |= RC_INDIRECT_ONLY;
    box.tree.threshold = -1.0f;  // any contrast asks for another record
    grads.gather(r.rc, out, FG_WORKING_NORMAL);
    EXPECT_NEAR(out.x, kLe.x, 2e-6f);
    EXPECT_EQ(box.tree.recordCount(), 2u);
    EXPECT_EQ(box.tree.second()->recordCount(), 2u);
    // The second record saw the first in the second tree, and the update
    // search blended it into the first: both weigh more than a fresh record.
    int heavy = 0;
    std::vector<const ioctreenode*> stack{box.tree.root()};
    while (!stack.empty()) {
        const ioctreenode* n = stack.back();
        stack.pop_back();
        for (const illumdata* d = n->records; d; d = d->next) {
            EXPECT_NEAR(d->irradiance.x, kLe.x, 2e-6f);
            if (d->blendWeight > 1.0f) ++heavy;
        }
        for (const ioctreenode* c : n->child)
            if (c) stack.push_back(c);
    }
    EXPECT_EQ(heavy, 2);
}

// A break (the pass's stop flag, set on Ctrl+C or a request to end) during
// one cache record's gather: the rays stop at the next one (each gathered
// point may shade thousands of lights, so a sample's rays outlast a look
// between samples by seconds) and the cut gather makes no record. The
// emitter counts its shadings and sets the flag at the tenth.
TEST(FinalGather, ABreakStopsTheGatherOfARecord)
{
    struct CountingEmitter final : Surface {
        std::atomic<bool>* stop = nullptr;
        int shaded = 0, stopAt = 0;
        void shadeColor(RayContext&, Vec3f& c, void*) override
        {
            if (++shaded == stopAt && stop) stop->store(true);
            c = kLe;
        }
    };
    const struct {
        const char* name;
        int stopAt;  // 0: never
    } cases[] = {{"no break", 0}, {"break at the 10th ray", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingEmitter emitter;
        GiBox box;
        box.build(&emitter);
        GiModelParts parts = box.parts(256, 256);
        FgIrradianceGradients grads(parts.gather.block, &box.tree, &box.mesh);
        std::atomic<bool> stop{false};
        box.ts.stop = &stop;
        emitter.stop = &stop;
        emitter.stopAt = c.stopAt;
        RayContextD r;
        box.hitFloor(r, {0.1f, 0.1f, 0});
        r.rc.flags |= RC_INDIRECT_ONLY;  // refinement: always a new record here
        Vec3f out;
        grads.gather(r.rc, out, FG_WORKING_NORMAL);
        if (c.stopAt) {
            EXPECT_EQ(emitter.shaded, c.stopAt);
            EXPECT_EQ(box.tree.recordCount(), 0u);
        } else {
            EXPECT_GE(emitter.shaded, 256);
            EXPECT_EQ(box.tree.recordCount(), 1u);
            EXPECT_NEAR(out.x, kLe.x, 2e-6f);
        }
    }
}

// The cell grids of every level for every thread: a ray count whose grids
// the machine cannot hold is refused before any grid is made, and a break
// stops the build between grids.
TEST(FinalGather, CellGridsAreBoundedAndStopOnABreak)
{
    setenv("ZORV_MEMORY_LIMIT_MB", "64", 1);
    memlimit::takeRefusal();
    IllumGMesh refused;
    EXPECT_FALSE(refused.build(2000000000, 1, 2));
    EXPECT_FALSE(refused.built());
    const std::string why = memlimit::takeRefusal();
    EXPECT_EQ(why.rfind("Not enough memory: final gathering with 2000000000 rays (2 threads) needs ", 0), 0u) << why;
    EXPECT_NE(why.find(", the limit is 64.00 MiB"), std::string::npos) << why;

    // 3000 rays at one per cell: 32 levels of j x 3j cells, 33 grids per thread.
    int32_t asked = 0;
    IllumGMesh stopped;
    EXPECT_FALSE(stopped.build(3000, 1, 2, [&asked] { return ++asked < 5; }));
    EXPECT_EQ(asked, 5);
    EXPECT_FALSE(stopped.built());
    unsetenv("ZORV_MEMORY_LIMIT_MB");

    IllumGMesh made;
    asked = 0;
    EXPECT_TRUE(made.build(3000, 1, 2, [&asked] { return ++asked > 0; }));
    EXPECT_EQ(made.topLevel(), 32);
    EXPECT_EQ(asked, 2 * 33);
    ASSERT_NE(made.grid(1, 32), nullptr);
    EXPECT_EQ(made.grid(1, 32)->cells.size(), 32u * 96u);
}

// The translation gradient of a hemisphere grid against the analytic one: a
// point under a ceiling at height h that is bright (L = 1) on one side of a
// straight line and black on the other. On the plane, the cosine-weighted
// directions spread as h^2 / (pi (x^2 + y^2 + h^2)^2), so moving the point
// towards the bright side changes the mean radiance by h^2 / (2 (s^2 + h^2)^1.5),
// s the line's distance from the point; along the line nothing changes.
// The cells hold their exact mean radiance and the distance at their centre.
TEST(FinalGather, TranslationGradientUnderAHalfBrightCeiling)
{
    const int32_t M = 8, N = 24;
    const float h = 1.0f;
    const struct {
        float s, alpha;  // the line's distance and its normal's azimuth
    } cases[] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.0f}, {0.5f, 1.1f}, {-0.8f, 2.0f}};
    for (const auto& c : cases) {
        FgCellGrid grid;
        grid.build(M, N);
        ASSERT_EQ(grid.cells.size(), size_t(M * N));
        const float nx = std::cos(c.alpha), ny = std::sin(c.alpha);
        for (int32_t a = 0; a < N; ++a)
            for (int32_t b = 0; b < M; ++b) {
                const int32_t K = 16;
                double bright = 0;
                for (int32_t i = 0; i < K; ++i)
                    for (int32_t j = 0; j < K; ++j) {
                        const double phi = (a + (i + 0.5) / K) * 2.0 * M_PI / N;
                        const double cosT = std::sqrt((b + (j + 0.5) / K) / M);
                        const double tanT = std::sqrt(1.0 - cosT * cosT) / cosT;
                        const double x = h * tanT * std::cos(phi), y = h * tanT * std::sin(phi);
                        if (x * nx + y * ny > c.s) bright += 1.0;
                    }
                FgCellLeaf& cell = grid.cells[size_t(a * M + b)];
                cell.colour = Vec3f{1, 1, 1} * float(bright / (K * K));
                cell.distance = h / float(std::sqrt((b + 0.5) / M));
            }
        Vec3f rot[3], trans[3];
        fgGradients(grid, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, rot, trans);
        const float expected = h * h / (2.0f * std::pow(c.s * c.s + h * h, 1.5f));
        const float along = trans[0].x * nx + trans[0].y * ny, across = -trans[0].x * ny + trans[0].y * nx;
        EXPECT_NEAR(along, expected, 0.06f * expected) << "s " << c.s << " alpha " << c.alpha;
        EXPECT_NEAR(across, 0.0f, 0.03f * expected) << "s " << c.s << " alpha " << c.alpha;
        EXPECT_EQ(trans[0].z, 0.0f);
    }
}
