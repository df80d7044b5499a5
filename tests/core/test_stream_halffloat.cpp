// Half-float conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/halffloat.h"

namespace {
float bitsFloat(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
}  // namespace

TEST(HalfFloat, FloatToHalfTable)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        uint16_t half;
    };
    const Case cases[] = {
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},
        {65505.0f, 0x7C00},        // above the largest half before rounding: infinity
        {65519.0f, 0x7C00},
        {-65505.0f, 0xFC00},
        {1e10f, 0x7C00},
        {inf, 0x7C00},
        {-inf, 0xFC00},
        {std::ldexp(1.0f, -14), 0x0400},   // smallest normal
        {std::ldexp(1.0f, -24), 0x0001},   // smallest subnormal
        {std::ldexp(3.0f, -25), 0x0002},   // 1.5 ulp of the subnormals: tie to even (2)
        {std::ldexp(1.0f, -25), 0x0000},   // exactly half the smallest subnormal: tie to even (0)
        {std::ldexp(1.5f, -25), 0x0001},   // above the tie
        {-std::ldexp(1.0f, -26), 0x8000},  // below 2^-25: signed zero
        {std::ldexp(1023.0f, -24), 0x03FF},  // largest subnormal
        {1.0f + std::ldexp(1.0f, -11), 0x3C00},  // tie between 1 and the next half: even
        {1.0f + std::ldexp(3.0f, -11), 0x3C02},  // tie: up to even
        {2047.0f / 1024.0f * 32768.0f, 0x7BFF},
        {0.1f, 0x2E66},
    };
    for (const Case& c : cases)
        EXPECT_EQ(floatToHalf(c.in), c.half) << c.in;
}

TEST(HalfFloat, NaNsStayNaNs)
{
    EXPECT_EQ(floatToHalf(bitsFloat(0x7FC00000u)), 0x7E00);
    EXPECT_EQ(floatToHalf(bitsFloat(0xFF800001u)), 0xFC01);  // payload only in the low bits
    EXPECT_TRUE(std::isnan(halfToFloat(0x7E00)));
    EXPECT_TRUE(std::isnan(halfToFloat(0xFC01)));
}

TEST(HalfFloat, HalfToFloatIsExactAndRoundTrips)
{
    EXPECT_EQ(halfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(halfToFloat(0x03FF), std::ldexp(1023.0f, -24));
    EXPECT_EQ(halfToFloat(0x7BFF), 65504.0f);
    EXPECT_EQ(halfToFloat(0x7C00), std::numeric_limits<float>::infinity());
    EXPECT_EQ(halfToFloat(0xFC00), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::signbit(halfToFloat(0x8000)));
    // Every non-NaN half survives the trip through float.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        if ((h & 0x7C00) == 0x7C00 && (h & 0x3FF))
            continue;
        ASSERT_EQ(floatToHalf(halfToFloat(uint16_t(h))), h) << h;
    }
}

TEST(HalfFloat, ExponentTable)
{
    uint16_t table[512];
    std::memset(table, 0xAB, sizeof table);
    buildHalfTable(table);
    EXPECT_EQ(table[112], 0);
    EXPECT_EQ(table[113], 0x0400);
    EXPECT_EQ(table[127], 15 << 10);
    EXPECT_EQ(table[141], 29 << 10);
    EXPECT_EQ(table[142], 0);
    EXPECT_EQ(table[256 + 127], 0x8000 | (15 << 10));
    EXPECT_EQ(table[256 + 112], 0);
    EXPECT_EQ(table[511], 0);
    // The table agrees with the converter's exponent bits for normal values.
    for (int e = 113; e <= 141; ++e) {
        const float f = std::ldexp(1.0f, e - 127);
        EXPECT_EQ(table[e], floatToHalf(f)) << e;
        EXPECT_EQ(table[256 + e], floatToHalf(-f)) << e;
    }
}
