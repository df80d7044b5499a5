// The counting side of photon-map builds: targets, progress, seeding and scaling.
#include <gtest/gtest.h>

#include <thread>

#include "gi/mapbuilder.h"
#include "tests/gi/photonfixture.h"

using namespace phtest;

// The sign of the count picks the mode: 1000 counts emitted photons, -1000 received ones. The
// refine factor applies only to a refinement that has a ratio, giving 1000 x 0.5 = 500 and 1000 x
// 2 = 2000.
TEST(MapBuilder, CountsPerPass)
{
    struct Case {
        const char* name;
        double count;
        float refine;
        uint32_t mode;
        float ratio;
        uint64_t stored;  // photons already in the targets
        bool received;
        uint64_t target, start;
    } cases[] = {
        {"first pass", 1000, 0.5f, kBuildGlobal, 0, 0, false, 1000, 0},
        {"received first pass", -1000, 0.5f, kBuildGlobal, 0, 0, true, 1000, 0},
        {"refinement", 1000, 0.5f, kBuildGlobal | kBuildRefine, 0.2f, 300, false, 500, 1000},
        {"received refinement", -1000, 2, kBuildCaustics | kBuildRefine, 0.2f, 300, true, 2000, 300},
        {"refinement without a first-pass ratio", 1000, 0.5f, kBuildGlobal | kBuildRefine, 0, 300, false, 1000, 0},
    };
    for (const Case& c : cases) {
        PhotonMapRecord s;
        // Both builds get the same numbers, so a row may name either the global or the caustics
        // mode.
        s.globalBuild.photons = s.causticsBuild.photons = c.count;
        s.globalBuild.extraSamples = s.causticsBuild.extraSamples = c.refine;
        PhotonMaps maps;
        maps.settings = &s;
        MapBuilder b(nullptr, &maps, nullptr, c.mode);
        for (uint64_t i = 0; i < c.stored; ++i) b.targets[0]->acceptPhoton(photon({float(i), 0, 0}, {1, 1, 1}));
        // Set before setupCounts, which reads it: the 0 in the last row makes a refinement count
        // like a first pass, from 0 to the full 1000.
        b.ratio = c.ratio;
        // Cleared so that the 1 expected below can only come from setupCounts.
        b.setRunState(0);
        b.setupCounts();
        EXPECT_EQ(b.receivedMode, c.received) << c.name;
        EXPECT_EQ(b.target, c.target) << c.name;
        EXPECT_EQ(b.start, c.start) << c.name;
        EXPECT_EQ(b.emitted, 0u) << c.name;
        EXPECT_EQ(b.runState(), 1) << c.name;
    }
}

TEST(MapBuilder, ProgressEmittedAndReceived)
{
    PhotonMapRecord s;
    s.globalBuild.photons = 1000;
    PhotonMaps maps;
    maps.settings = &s;
    MapBuilder b(nullptr, &maps, nullptr, kBuildGlobal);
    b.setupCounts();
    uint64_t local = 250;
    // progress moves the local count into the shared total and zeroes it: 250 / 1000 gives 0.25,
    // and the next 750 complete the target.
    EXPECT_FLOAT_EQ(b.progress(local), 0.25f);
    EXPECT_EQ(local, 0u);
    local = 750;
    EXPECT_GE(b.progress(local), 1.0f);

    // Received mode: emitted x the minimal hit ratio plus what the maps hold.
    s.globalBuild.photons = -1000;
    // A second setup also resets the emitted total. Were the earlier 1000 kept, the result below
    // would be 0.31 instead of 0.3.
    b.setupCounts();
    EXPECT_TRUE(b.receivedMode);
    local = 10000;  // at ratio 0.01: 100
    // The second target must count too: 100 estimated plus 200 held make 300 of 1000.
    for (int i = 0; i < 200; ++i) b.targets[1]->acceptPhoton(photon({0, 0, 0}, {1, 1, 1}));
    EXPECT_FLOAT_EQ(b.progress(local), 0.3f);
    // A target already reached answers 1.
    b.start = b.target;
    EXPECT_EQ(b.progress(local), 1.0f);
}

TEST(MapBuilder, ProgressFromManyWorkersAddsUp)
{
    PhotonMapRecord s;
    // Far above the 2,056,000 photons the workers report, so no call may reach 1 and set the run
    // state to -1.
    s.causticsBuild.photons = 1e9;
    PhotonMaps maps;
    maps.settings = &s;
    MapBuilder b(nullptr, &maps, nullptr, kBuildCaustics);
    b.setupCounts();
    std::vector<std::thread> workers;
    for (int w = 0; w < 8; ++w)
        workers.emplace_back([&b] {
            for (int i = 0; i < 1000; ++i) {
                // Refilled on each turn because progress zeroes it.
                uint64_t local = 257;
                if (b.progress(local) >= 1) b.setRunState(-1);
            }
        });
    for (auto& t : workers) t.join();
    EXPECT_EQ(b.emitted, 8u * 1000u * 257u);
    EXPECT_EQ(b.runState(), 1);
}

TEST(MapBuilder, SeedsFlagsAndScaling)
{
    PhotonMapRecord s;
    s.globalMultiplier = 2;
    PhotonMaps maps;
    maps.settings = &s;
    MapBuilder first(nullptr, &maps, nullptr, kBuildGlobal);
    MapBuilder refine(nullptr, &maps, nullptr, kBuildGlobal | kBuildRefine);
    TraceState a{}, b{}, c{};
    first.seedWorker(a, 100, 3, 8);
    refine.seedWorker(b, 100, 3, 8);
    // Worker 3 of 8 in the refinement shares its seed with first-pass worker 3 + 8 = 11, so the
    // refinement does not repeat the first pass's own eight sequences.
    first.seedWorker(c, 100, 11, 8);  // the refinement pass's worker 3 seed
    RanmarGenerator ga = a.generator, gb = b.generator, gc = c.generator;
    EXPECT_NE(ga.next(), gb.next());
    // Copied afresh, since the comparison above already took a number from gb.
    gb = b.generator;
    EXPECT_EQ(gb.next(), gc.next());

    // An old flag that must vanish: setTargetFlags replaces the flags instead of adding to them.
    maps.global.flags = kPhotonMapPrecomputed;
    refine.setTargetFlags();
    EXPECT_EQ(maps.global.flags, uint32_t(kPhotonMapPreview | kPhotonMapRefine));
    EXPECT_EQ(maps.globalIndirect.flags, uint32_t(kPhotonMapPreview | kPhotonMapRefine));
    s.showPhotonPreview = 0;
    first.setTargetFlags();
    EXPECT_EQ(maps.global.flags, 0u);

    maps.global.acceptPhoton(photon({0, 0, 0}, {4, 4, 4}));
    maps.globalIndirect.acceptPhoton(photon({0, 0, 0}, {8, 8, 8}));
    refine.emitted = 300;
    // The 300 already emitted plus the 100 passed in give 2 / 400 = 0.005, applied to both
    // targets: 4 becomes 0.02 and 8 becomes 0.04.
    EXPECT_FLOAT_EQ(refine.scaleTargets(100), 2.0f / 400);
    EXPECT_FLOAT_EQ(maps.global.firstBlock->records[0].power.x, 4 * 2.0f / 400);
    EXPECT_FLOAT_EQ(maps.globalIndirect.firstBlock->records[0].power.x, 8 * 2.0f / 400);
}

// Before tracing the targets lose their trees, and a copy-mode tree its
// photons with it, so the counts stay true.
TEST(MapBuilder, PrepareTargets)
{
    PhotonMapRecord s;
    s.kdStorageMode = 2;
    PhotonMaps maps;
    maps.settings = &s;
    fill(maps.global, uniformCube(100, 1));
    // This map gets no tree, so its photons stay in their blocks and its 50 survive, while the 100
    // of the other map go with their tree.
    fill(maps.globalIndirect, uniformCube(50, 2));
    maps.global.tree = nullptr;
    Context ctx;
    ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
    MapBuilder b(nullptr, &maps, nullptr, kBuildGlobal);
    b.prepareTargets();
    EXPECT_EQ(maps.global.tree, nullptr);
    EXPECT_EQ(maps.global.photonCount, 0u);
    EXPECT_EQ(maps.globalIndirect.photonCount, 50u);
    // With no photons left, a new request yields the shared sentinel and not null.
    EXPECT_EQ(maps.global.kdTree(&ctx), photonNode(&maps.sentinel));
}
