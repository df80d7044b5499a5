#include "core/ranmar.h"
#include "core/ranmarfirst.h"

#include <cstring>

// The table of the published initialisation is 97 entries of 24 bits, each bit
// taken from two sequences: m(n) = m(n-3) m(n-2) m(n-1) mod 179 and
// l(n) = (53 l(n-1) + 1) mod 169, the bit being bit 5 of l m. With every m
// between 1 and 178, m is a power of 2 (a primitive root of 179), and its
// exponent follows e(n) = e(n-3) + e(n-2) + e(n-1) mod 178: additions and a
// table look-up instead of three remainders per bit. l runs through all 169
// values in a fixed cycle, so it is a position in that cycle. Both are linear,
// so any step further on is a fixed matrix (or offset) away.
namespace {

constexpr int kModulus = 179;
constexpr int kOrder = 178;    // of 2 modulo 179
constexpr int kLPeriod = 169;
constexpr int kBits = 24;

struct Triple {
    int32_t e[3];
};

struct Jump {
    int32_t a[3][3];
    int32_t lSteps;
    Triple apply(const Triple& t) const
    {
        Triple r;
        for (int i = 0; i < 3; ++i)
            r.e[i] = int32_t((int64_t(a[i][0]) * t.e[0] + int64_t(a[i][1]) * t.e[1] + int64_t(a[i][2]) * t.e[2]) %
                             kOrder);
        return r;
    }
};

struct Tables {
    uint8_t powerOf2[kOrder];
    uint8_t logOf[kModulus];
    uint8_t lAt[kLPeriod];
    uint8_t lPosition[kLPeriod];
    Jump toEntry32, entry33To96;

    static Jump steps(int32_t n)
    {
        // The exponent step as a matrix: (e0, e1, e2) -> (e1, e2, e0 + e1 + e2).
        Jump j{};
        for (int i = 0; i < 3; ++i) j.a[i][i] = 1;
        for (int32_t s = 0; s < n; ++s) {
            int32_t next[3][3];
            for (int c = 0; c < 3; ++c) {
                next[0][c] = j.a[1][c];
                next[1][c] = j.a[2][c];
                next[2][c] = (j.a[0][c] + j.a[1][c] + j.a[2][c]) % kOrder;
            }
            std::memcpy(j.a, next, sizeof next);
        }
        j.lSteps = n % kLPeriod;
        return j;
    }

    Tables()
    {
        int32_t p = 1;
        for (int32_t e = 0; e < kOrder; ++e) {
            powerOf2[e] = uint8_t(p);
            logOf[p] = uint8_t(e);
            p = p * 2 % kModulus;
        }
        logOf[0] = 0;
        int32_t l = 0;
        for (int32_t i = 0; i < kLPeriod; ++i) {
            lAt[i] = uint8_t(l);
            lPosition[l] = uint8_t(i);
            l = (53 * l + 1) % kLPeriod;
        }
        toEntry32 = steps(32 * kBits);
        entry33To96 = steps((96 - 33) * kBits);
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// One table entry from the exponent triple and the position of l, both moved
// on by its 24 steps.
inline float entryAt(const Tables& t, Triple& s, int32_t& pos)
{
    int32_t e0 = s.e[0], e1 = s.e[1], e2 = s.e[2];
    uint32_t bits = 0;
    for (int n = 0; n < kBits; ++n) {
        int32_t e = e0 + e1;
        if (e >= kOrder) e -= kOrder;
        e += e2;
        if (e >= kOrder) e -= kOrder;
        e0 = e1, e1 = e2, e2 = e;
        if (++pos == kLPeriod) pos = 0;
        const uint32_t m = t.powerOf2[e], l = t.lAt[pos];
        bits = (bits << 1) | (((l * m) >> 5) & 1u);
    }
    s.e[0] = e0, s.e[1] = e1, s.e[2] = e2;
    // The bits in order of halving weights: exact in a float (24 bits).
    return float(bits) * (1.0f / 16777216.0f);
}

// The seeds seed() makes from a value: i, j in [2, 178], k in [1, 178], l in [0, 168].
struct FourSeeds {
    int32_t i, j, k, l;
};

inline FourSeeds seedsOf(uint32_t v)
{
    v %= 953118088u;  // 31684 * 30082
    const int32_t ij = static_cast<int32_t>(v / 30082u);
    const int32_t kl = static_cast<int32_t>(v % 30082u);
    return FourSeeds{(ij / 177) % 177 + 2, ij % 177 + 2, kl / 169 + 1, kl % 169};
}

constexpr float kC0 = 362436.0f / 16777216.0f;
constexpr float kCd = 7654321.0f / 16777216.0f;
constexpr float kCm = 16777213.0f / 16777216.0f;

}  // namespace

void RanmarGenerator::init(int32_t i0, int32_t j0, int32_t k0, int32_t l0)
{
    i = 97;
    j = 33;
    c = kC0;
    cd = kCd;
    cm = kCm;
    if (i0 >= 1 && i0 < kModulus && j0 >= 1 && j0 < kModulus && k0 >= 1 && k0 < kModulus && l0 >= 0 &&
        l0 < kLPeriod) {
        const Tables& t = tables();
        Triple s{{t.logOf[i0], t.logOf[j0], t.logOf[k0]}};
        int32_t pos = t.lPosition[l0];
        for (float& entry : u) entry = entryAt(t, s, pos);
        return;
    }
    // Any other seeds (a multiple of 179 among the first three, negative or
    // large values) the published way, with 64-bit intermediates: no overflow
    // when a caller passes larger values.
    int64_t a = i0, b = j0, k = k0, l = l0;
    for (float& entry : u) {
        float s = 0.0f, h = 0.5f;
        for (int n = 0; n < kBits; ++n) {
            int64_t m = (((a * b) % 179) * k) % 179;
            a = b;
            b = k;
            k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32) s += h;
            h *= 0.5f;
        }
        entry = s;
    }
}

void RanmarGenerator::seed(uint32_t v)
{
    const FourSeeds s = seedsOf(v);
    init(s.i, s.j, s.k, s.l);
}

void RanmarGenerator::seedKey(uint64_t key)
{
    i = 97;
    j = 33;
    c = kC0;
    cd = kCd;
    cm = kCm;
    // SplitMix64 over the key: every entry takes the top 24 bits of one step.
    uint64_t z = key;
    bool odd = false;
    for (float& entry : u) {
        z += 0x9E3779B97F4A7C15ull;
        uint64_t m = z;
        m = (m ^ (m >> 30)) * 0xBF58476D1CE4E5B9ull;
        m = (m ^ (m >> 27)) * 0x94D049BB133111EBull;
        m ^= m >> 31;
        const uint32_t bits = uint32_t(m >> 40);
        odd = odd || (bits & 1u);
        entry = float(bits) * (1.0f / 16777216.0f);
    }
    // The lagged sequence needs one odd entry not to collapse to coarser values.
    if (!odd) u[0] = 1.0f / 16777216.0f;
}

float ranmarFirstValue(uint32_t v)
{
    // The first value reads entries 97 and 33 (1-based) of the fresh table.
    const FourSeeds f = seedsOf(v);
    const Tables& t = tables();
    Triple s{{t.logOf[f.i], t.logOf[f.j], t.logOf[f.k]}};
    s = t.toEntry32.apply(s);
    int32_t pos = (t.lPosition[f.l] + t.toEntry32.lSteps) % kLPeriod;
    const float u33 = entryAt(t, s, pos);
    s = t.entry33To96.apply(s);
    pos = (pos + t.entry33To96.lSteps) % kLPeriod;
    const float u97 = entryAt(t, s, pos);
    // next() on that table.
    float uni = u97 - u33;
    if (uni < 0.0f) uni += 1.0f;
    float cc = kC0;
    cc -= kCd;
    if (cc < 0.0f) cc += kCm;
    uni -= cc;
    if (uni < 0.0f) uni += 1.0f;
    return uni;
}

float RanmarGenerator::next()
{
    float uni = u[i - 1] - u[j - 1];
    if (uni < 0.0f) uni += 1.0f;
    u[i - 1] = uni;
    if (--i == 0) i = 97;
    if (--j == 0) j = 97;
    c -= cd;
    if (c < 0.0f) c += cm;
    uni -= c;
    if (uni < 0.0f) uni += 1.0f;
    return uni;
}
