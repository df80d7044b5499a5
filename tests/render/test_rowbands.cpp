// The bands of rows that the frame's normalisation hands to the render's
// threads: every row once, for any thread count; frames cleared and
// normalised in bands hold what the per-pixel routes give. (The frame's bytes on one
// thread and on many: HalfPlane.DeterministicModesDoNotDependOnThreadsOrderOrSplit.)
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/samplechannels.h"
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

namespace {
// Bit patterns of float values a render's sums and weights can hold.
const float kValues[] = {0.0f, -0.0f, 1.0f, 0.25f, -3.0f, 7.5e-39f, 3.0e38f, -3.0e38f, 1.0e-30f, 65504.0f,
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(), 0.333333f, 12345.678f, 5.0f, 7.0f, 0.6f};
// (5 / 3 and 5 times the float nearest 1 / 3 differ in the last bit.)
const float kWeights[] = {0.0f, -1.0f, 1.0f, 3.0f, 1.0e-40f, 1.0e-30f, 0.7f, 16.0f, 7.0f, 13.0f,
                          std::numeric_limits<float>::quiet_NaN()};
constexpr size_t kValueCount = sizeof kValues / sizeof kValues[0];
constexpr size_t kWeightCount = sizeof kWeights / sizeof kWeights[0];

uint32_t bitsOf(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

// The frame of one colour channel normalised in place, in bands on several
// threads, holds the bits that the per-pixel route (getPixel, normalizeSample,
// setPixel) gives, for odd sizes, with weights and without, on 1 and many
// threads; a frame with other channels is left to that route.
TEST(RowBands, InPlaceNormalisationMatchesThePerPixelRoute)
{
    const int32_t id = bmp_multibuffers::idOfChannel(0, channelColour);
    ASSERT_GE(id, 0);
    const int32_t sizes[][2] = {{1, 1}, {37, 23}, {641, 97}};
    for (const auto& size : sizes)
        for (bool withWeights : {true, false})
            for (int32_t threads : {1, 3, 8}) {
                SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << (withWeights ? " weighted" : "")
                                                << " on " << threads << " threads");
                const int32_t w = size[0], h = size[1];
                bmp_multibuffers frame, expected;
                ASSERT_TRUE(frame.setChannelMask(1u << id));
                ASSERT_TRUE(expected.setChannelMask(1u << id));
                frame.setSize(w, h);
                expected.setSize(w, h);
                ASSERT_TRUE(frame.hasPixels() && expected.hasPixels());
                BitmapFloatGray weights;
                ASSERT_TRUE(weights.ensureSize(w, h));
                for (int32_t y = 0; y < h; ++y)
                    for (int32_t x = 0; x < w; ++x) {
                        const size_t i = size_t(y) * size_t(w) + size_t(x);
                        const rgb c{kValues[i % kValueCount], kValues[(i / 3 + 1) % kValueCount],
                                    kValues[(i * 7 + 2) % kValueCount]};
                        frame.colourChannels[0]->setPixelRGB(x, y, c);
                        expected.colourChannels[0]->setPixelRGB(x, y, c);
                        // Every value meets every weight (in the larger frames).
                        weights.setPixelGray(x, y, kWeights[(i / kValueCount) % kWeightCount]);
                    }
                SampleChannels v;
                std::memset(static_cast<void*>(&v), 0, sizeof v);
                v.layout = expected.layout;
                for (int32_t y = 0; y < h; ++y)
                    for (int32_t x = 0; x < w; ++x) {
                        expected.getPixel(x, y, v);
                        normalizeSample(v, withWeights ? weights.getPixelGray(x, y) : 0.0f);
                        expected.setPixel(x, y, v);
                    }
                ASSERT_TRUE(normalizeColourInPlace(frame, withWeights ? &weights : nullptr, threads));
                const float* got = static_cast<const float*>(frame.colourChannels[0]->pixelData());
                const float* want = static_cast<const float*>(expected.colourChannels[0]->pixelData());
                int32_t differ = 0;
                for (size_t i = 0; i < size_t(w) * size_t(h) * 3; ++i)
                    if (bitsOf(got[i]) != bitsOf(want[i]) && differ++ < 5)
                        ADD_FAILURE() << "value " << i << ": " << got[i] << " for " << want[i];
                EXPECT_EQ(differ, 0);
            }
    // Two colour channels, or weights of another size: the per-pixel route.
    const int32_t second = bmp_multibuffers::idOfChannel(1, channelColour);
    bmp_multibuffers two;
    ASSERT_TRUE(two.setChannelMask((1u << id) | (1u << second)));
    two.setSize(4, 4);
    EXPECT_FALSE(normalizeColourInPlace(two, nullptr, 2));
    bmp_multibuffers one;
    ASSERT_TRUE(one.setChannelMask(1u << id));
    one.setSize(4, 4);
    BitmapFloatGray small;
    ASSERT_TRUE(small.ensureSize(3, 4));
    EXPECT_FALSE(normalizeColourInPlace(one, &small, 2));
}
