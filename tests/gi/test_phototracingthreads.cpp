// Photon tracing on eight workers: the same energy as one, and refinement
// deposits into a shared tree while workers store.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "core/threads.h"
#include "tests/gi/tracingscene.h"

using namespace tracetest;

namespace {

struct GroupDel {
    void operator()(EasyThreadsGroup* g) const { delete g; }
};

// The sink holds each worker's records in a batch of its own: a batch is
// applied when full or flushed, the counts include what the workers hold,
// and a thread index outside the workers' range applies at once.
TEST(PhotonTracingThreads, SinkBatchesPerWorker)
{
    PhotonMaps maps;
    PhotonMap* m = &maps.global;
    LockedPhotonSink sink(8);
    const PhotonRecord r = phtest::photon({0, 0, 0}, {1, 1, 1});
    sink.addPhoton(8, m, r);
    EXPECT_EQ(m->photonCount, 1u);
    for (uint32_t i = 0; i + 1 < LockedPhotonSink::kBatch; ++i) sink.addPhoton(0, m, r);
    EXPECT_EQ(m->photonCount, 1u);
    EXPECT_EQ(sink.storedAndDeposits(&m, 1), uint64_t(LockedPhotonSink::kBatch));
    sink.addPhoton(0, m, r);
    EXPECT_EQ(m->photonCount, uint64_t(LockedPhotonSink::kBatch) + 1);

    const uint64_t before = m->photonCount;
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 10000; ++i) sink.addPhoton(t, m, r);
            sink.flushThread(t);
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(m->photonCount, before + 80000);
    EXPECT_EQ(sink.storedAndDeposits(&m, 1), before + 80000);
}

TEST(PhotonTracingThreads, EightWorkersCarryTheSameEnergy)
{
    std::unique_ptr<EasyThreadsGroup, GroupDel> group(newThreadGroup());
    ASSERT_NE(group, nullptr);
    // 2 x 10^5 photons and half as many again refining: the square's share
    // has 0.3 % noise.
    Traced t(2e5, 1.5f, 8, group.get());
    SquareScene s(&t.surface, kPower, 8);
    ASSERT_EQ(t.trace(s), 1);
    EXPECT_GT(t.maps.global.photonCount, 50000u);
    EXPECT_NEAR(t.totalPower() / kExpected, 1.0, 0.015);
}

// Through a sky portal on eight workers: the power that crosses the portal.
TEST(PhotonTracingThreads, EightWorkersThroughAPortal)
{
    std::unique_ptr<EasyThreadsGroup, GroupDel> group(newThreadGroup());
    Traced t(1e5, 0.0f, 8, group.get());
    SquareScene s(&t.surface, kPower, 8);
    Portal portal(s, true);
    ASSERT_EQ(t.trace(s), 1);
    EXPECT_NEAR(t.totalPower() / (kPower / 24.0), 1.0, 0.03);
}

TEST(PhotonTracingThreads, BreakOnEightWorkersClearsTheMaps)
{
    std::unique_ptr<EasyThreadsGroup, GroupDel> group(newThreadGroup());
    Traced t(1e7, 0.0f, 8, group.get());
    SquareScene s(&t.surface, kPower, 8);
    t.context.stop = true;
    EXPECT_EQ(t.trace(s), 0);
    EXPECT_EQ(t.maps.global.photonCount, 0u);
}

}  // namespace
