// The bands of rows that the frame's normalisation hands to the render's
// threads: every row once, for any thread count. (The frame's bytes on one
// thread and on many: HalfPlane.DeterministicModesDoNotDependOnThreadsOrderOrSplit.)
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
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

// A frame cleared in bands on several threads reads black everywhere, in
// every channel (two colours, alpha and depth) and at every size.
TEST(RowBands, ClearedFramesAreBlackInEveryChannel)
{
    uint32_t mask = 0;
    for (int32_t slot : {0, 1}) {
        for (ChannelKind kind : {channelColour, channelScalar}) {
            const int32_t id = bmp_multibuffers::idOfChannel(slot, kind);
            if (id >= 0) mask |= 1u << id;
        }
    }
    const int32_t sizes[][2] = {{1, 1}, {37, 23}, {640, 97}};
    for (const auto& size : sizes)
        for (int32_t threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " on " << threads << " threads");
            bmp_multibuffers frame;
            ASSERT_TRUE(frame.setChannelMask(mask));
            frame.setSize(size[0], size[1]);
            ASSERT_TRUE(frame.hasPixels());
            ASSERT_GE(frame.layout.colourCount, 2);
            ASSERT_GE(frame.layout.scalarCount, 2);
            for (int32_t y = 0; y < size[1]; ++y)
                for (int32_t x = 0; x < size[0]; ++x) {
                    for (int32_t i = 0; i < frame.layout.colourCount; ++i)
                        frame.colourChannels[i]->setPixelRGB(x, y, rgb{0.5f + float(x), 2.0f, float(y) + 1.0f});
                    for (int32_t i = 0; i < frame.layout.scalarCount; ++i)
                        frame.scalarChannels[i]->setPixelGray(x, y, 7.0f);
                }
            clearInBands(frame, threads);
            int32_t lit = 0;
            for (int32_t y = 0; y < size[1]; ++y)
                for (int32_t x = 0; x < size[0]; ++x) {
                    for (int32_t i = 0; i < frame.layout.colourCount; ++i) {
                        const rgb p = frame.colourChannels[i]->getPixelRGB(x, y);
                        lit += p.r != 0.0f || p.g != 0.0f || p.b != 0.0f;
                    }
                    for (int32_t i = 0; i < frame.layout.scalarCount; ++i)
                        lit += frame.scalarChannels[i]->getPixelGray(x, y) != 0.0f;
                }
            EXPECT_EQ(lit, 0);
        }
}
