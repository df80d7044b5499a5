// The bands of rows that the frame's normalisation hands to the render's
// threads: every row once, for any thread count. (The frame's bytes on one
// thread and on many: HalfPlane.DeterministicModesDoNotDependOnThreadsOrderOrSplit.)
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "render/antialiaser.h"

TEST(RowBands, EveryRowOnceForAnyThreadCount)
{
    const int32_t rows[] = {0, 1, 7, 8, 9, 61, 720};
    const int32_t threads[] = {1, 2, 3, 6, 64};
    for (int32_t r : rows)
        for (int32_t t : threads) {
            SCOPED_TRACE(testing::Message() << r << " rows on " << t << " threads");
            std::vector<std::atomic<int32_t>> seen(size_t(r > 0 ? r : 1));
            for (auto& s : seen) s.store(0);
            std::atomic<int32_t> badBands{0};
            forRowBands(r, t, [&](int32_t y0, int32_t y1) {
                if (!(0 <= y0 && y0 < y1 && y1 <= r)) badBands.fetch_add(1);
                for (int32_t y = y0; y < y1 && y < r; ++y) seen[size_t(y)].fetch_add(1);
            });
            EXPECT_EQ(badBands.load(), 0);
            for (int32_t y = 0; y < r; ++y) EXPECT_EQ(seen[size_t(y)].load(), 1) << "row " << y;
        }
}
