#include "core/ranmar.h"
#include "core/ranmarfirst.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

namespace {

// The published initialisation as written: three remainders a bit.
void referenceInit(RanmarGenerator& g, int64_t a, int64_t b, int64_t k, int64_t l)
{
    for (float& entry : g.u) {
        double s = 0.0, t = 0.5;
        for (int n = 0; n < 24; ++n) {
            const int64_t m = (((a * b) % 179) * k) % 179;
            a = b, b = k, k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32) s += t;
            t *= 0.5;
        }
        entry = float(s);
    }
    g.i = 97, g.j = 33;
    g.c = 362436.0f / 16777216.0f;
    g.cd = 7654321.0f / 16777216.0f;
    g.cm = 16777213.0f / 16777216.0f;
}

}  // namespace

// init gives the published table for every kind of seed: the edges of the
// seeds seed() makes, multiples of 179, negative and large values.
TEST(Ranmar, InitMatchesThePublishedSteps)
{
    const int32_t values[] = {-1, 0, 1, 2, 34, 177, 178, 179, 358, 100000};
    for (int32_t a : values)
        for (int32_t b : values)
            for (int32_t k : values)
                for (int32_t l : {-1, 0, 78, 168, 169, 100000}) {
                    RanmarGenerator fast, reference;
                    fast.init(a, b, k, l);
                    referenceInit(reference, a, b, k, l);
                    ASSERT_TRUE(sameState(fast, reference)) << a << " " << b << " " << k << " " << l;
                }
}

// The first value of a stream without its table is the value the table gives.
TEST(Ranmar, FirstValueAfterSeed)
{
    std::vector<uint32_t> seeds = {0u, 1u, 30081u, 30082u, 953118087u, 953118088u, 4294967295u};
    for (uint32_t v = 7u; v < 4000000000u; v += 2654435u) seeds.push_back(v);
    for (uint32_t v : seeds) {
        RanmarGenerator g(v);
        ASSERT_EQ(ranmarFirstValue(v), g.next()) << v;
    }
}
