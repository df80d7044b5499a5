// Exact fixed-point sums of floats, the wide pixel filters' splat sums (see
// render/samplebuffer.h): a float becomes a 128-bit two's complement integer
// in steps of 2^-60, and sums of those do not depend on their order.
//
// Conventions:
// - Only floats below 2^50 in magnitude are converted (the caller checks
//   with exactFits); a value is truncated toward zero to its 2^-60 step.
// - Two 64-bit words, no 128-bit integer type: the 32-bit build has none.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/floatbits.h"

struct Fixed128 {
    uint64_t lo = 0, hi = 0;
    Fixed128& operator+=(const Fixed128& o)
    {
        const uint64_t l = lo + o.lo;
        hi += o.hi + (l < lo ? 1u : 0u);
        lo = l;
        return *this;
    }
    friend Fixed128 operator+(Fixed128 a, const Fixed128& b) { return a += b; }
    friend bool operator==(const Fixed128& a, const Fixed128& b) { return a.lo == b.lo && a.hi == b.hi; }
};

constexpr float kExactLimit = 0x1p50f;
// Finite and below 2^50 in magnitude (false for infinities and not-a-number).
inline bool exactFits(float v) { return std::fabs(v) < kExactLimit; }

// v (|v| < 2^50) in steps of 2^-60, truncated toward zero: below 8 in
// magnitude (most splats) v * 2^60 is exact in a double and its truncation
// fits 64 bits; else the float's significand shifted into place by its
// exponent.
inline Fixed128 toFixed(float v)
{
    if (std::fabs(v) < 8.0f) {
        const int64_t t = static_cast<int64_t>(double(v) * 0x1p60);
        return Fixed128{static_cast<uint64_t>(t), t < 0 ? ~uint64_t(0) : uint64_t(0)};
    }
    const uint32_t bits = floatBits(v);
    const int32_t biased = int32_t((bits >> 23) & 0xffu);
    uint64_t m = bits & 0x7fffffu;
    // |v| = m * 2^e; in 2^-60 steps m * 2^(e + 60) = m << s.
    int32_t s;
    if (biased == 0) {
        s = -149 + 60;   // subnormal
    } else {
        m |= 0x800000u;
        s = biased - 150 + 60;
    }
    Fixed128 r;
    if (s >= 64) {
        r.hi = m << (s - 64);   // s below 87: fits
    } else if (s > 0) {
        r.lo = m << s;
        r.hi = m >> (64 - s);
    } else if (s > -64) {
        r.lo = m >> -s;
    }
    if (bits >> 31) {   // negate: -x = ~x + 1
        r.lo = ~r.lo + 1u;
        r.hi = ~r.hi + (r.lo == 0 ? 1u : 0u);
    }
    return r;
}

inline float fromFixed(const Fixed128& u)
{
    // The sum shifted right by 62 (it fits 64 bits: the top bits of the
    // high word copy the sign) and the 62 bits below.
    const int64_t hi = static_cast<int64_t>((u.hi << 2) | (u.lo >> 62));
    const int64_t lo = static_cast<int64_t>(u.lo & ((uint64_t(1) << 62) - 1u));
    return static_cast<float>((double(hi) * 0x1p62 + double(lo)) * 0x1p-60);
}
