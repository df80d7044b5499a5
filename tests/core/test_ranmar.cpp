#include "core/ranmar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool sameState(const RanmarGenerator& a, const RanmarGenerator& b)
{
    return a.i == b.i && a.j == b.j && a.c == b.c && a.cd == b.cd && a.cm == b.cm &&
           std::memcmp(a.u, b.u, sizeof a.u) == 0;
}

}  // namespace

// The published self-test of the generator: seeds ij = 1802, kl = 9373, 20000 values
// discarded, then six values times 4096 * 4096.
TEST(Ranmar, PublishedSequence)
{
    RanmarGenerator g(1802u * 30082u + 9373u);
    for (int n = 0; n < 20000; ++n) g.next();
    const double expected[6] = {6533892.0, 14220222.0, 7275067.0, 6172232.0, 8354498.0, 10633180.0};
    for (double e : expected) EXPECT_EQ(double(g.next()) * 4096.0 * 4096.0, e);
}

TEST(Ranmar, SeedMapping)
{
    RanmarGenerator a(0u), b;
    b.init(2, 2, 1, 0);
    EXPECT_TRUE(sameState(a, b));

    // The default seed is the classic 12, 34, 56, 78.
    RanmarGenerator d, e;
    e.init(12, 34, 56, 78);
    EXPECT_TRUE(sameState(d, e));

    // Seeds one period of the mapping apart, including the top of the 32-bit range.
    const uint32_t seeds[] = {0u, 1u, 12345u, 953118087u, 4294967295u - 953118088u};
    for (uint32_t v : seeds) {
        RanmarGenerator x(v), y(v + 953118088u);
        for (int n = 0; n < 200; ++n) ASSERT_EQ(x.next(), y.next()) << v;
    }
    // Different seeds give different sequences.
    RanmarGenerator p(1u), q(2u);
    bool differ = false;
    for (int n = 0; n < 10; ++n) differ |= p.next() != q.next();
    EXPECT_TRUE(differ);
}

TEST(Ranmar, RangeAndResolution)
{
    RanmarGenerator g(7u);
    double sum = 0.0;
    const int count = 200000;
    for (int n = 0; n < count; ++n) {
        float v = g.random();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // Every value is a whole multiple of 2^-24.
        float scaled = v * 16777216.0f;
        ASSERT_EQ(scaled, float(int32_t(scaled)));
        sum += v;
    }
    EXPECT_NEAR(sum / count, 0.5, 0.005);
}

// Large values passed straight to init must not overflow the seed arithmetic.
TEST(Ranmar, InitWithLargeSeeds)
{
    RanmarGenerator g;
    g.init(2147483647, 2147483647, 2147483647, 2147483647);
    for (int n = 0; n < 100; ++n) {
        float v = g.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}
