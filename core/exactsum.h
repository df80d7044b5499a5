// Exact fixed-point sums of floats, the wide pixel filters' splat sums (see
// render/samplebuffer.h): a float becomes an integer in steps of 2^-52, and
// sums of those do not depend on their order.
//
// A sum lives in two 64-bit words kept apart: a low word, read and written
// at every splat, and a high word in units of 2^62 steps, touched only when
// the low word would leave [-2^62, 2^62) (a sum of 1024 or more in
// magnitude) or a contribution is 1024 or more. The sum is
// high * 2^62 + low; how it is split between the words depends on the order
// of its additions, its value and the float read from it do not.
//
// Conventions:
// - Only floats below 2^50 in magnitude are converted (the caller checks
//   with exactFits); a value is truncated toward zero to its 2^-52 step.
// - No 128-bit integer type: the 32-bit build has none (Fixed128 is two
//   words).
// - kNotFiniteLow in a low word marks a sum given up for an infinity or
//   not-a-number; it lies outside the low word's range, so addLow never
//   takes it.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/floatbits.h"

// A whole fixed-point value, 128-bit two's complement.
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

constexpr int32_t kSumShift = 52;              // steps of 2^-52
constexpr int64_t kLowLimit = int64_t(1) << 62;  // the low word's range: [-2^62, 2^62)
constexpr int64_t kNotFiniteLow = INT64_MIN;

constexpr float kExactLimit = 0x1p50f;
// Finite and below 2^50 in magnitude (false for infinities and not-a-number).
inline bool exactFits(float v) { return std::fabs(v) < kExactLimit; }

// v (|v| < 2^50) in steps of 2^-52, truncated toward zero: below 2^10 in
// magnitude (most splats) v * 2^52 is exact in a double and its truncation
// fits 63 bits; else the float's significand shifted into place by its
// exponent.
inline Fixed128 toFixed(float v)
{
    if (std::fabs(v) < 0x1p10f) {
        const int64_t t = static_cast<int64_t>(double(v) * 0x1p52);
        return Fixed128{static_cast<uint64_t>(t), t < 0 ? ~uint64_t(0) : uint64_t(0)};
    }
    const uint32_t bits = floatBits(v);
    const int32_t biased = int32_t((bits >> 23) & 0xffu);
    // |v| = m * 2^(biased - 150) with the implicit bit (never subnormal
    // here); in 2^-52 steps m << s, s between 39 and 78.
    const uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int32_t s = biased - 150 + kSumShift;
    Fixed128 r;
    if (s >= 64) {
        r.hi = m << (s - 64);
    } else {
        r.lo = m << s;
        r.hi = m >> (64 - s);
    }
    if (bits >> 31) {   // negate: -x = ~x + 1
        r.lo = ~r.lo + 1u;
        r.hi = ~r.hi + (r.lo == 0 ? 1u : 0u);
    }
    return r;
}

// Adds c to a sum in its low word alone when that is all it takes: c below
// 2^10 in magnitude and the low word staying in its range. False changes
// nothing (the caller then uses addWide, or gives the sum up).
inline bool addLow(int64_t& low, float c)
{
    const float s = c * 0x1p52f;   // exact: a power of two
    if (!(std::fabs(s) < 0x1p62f)) return false;
    // |t| < 2^62 and low in range (or kNotFiniteLow): the wrapped sum is in
    // range only when the true one is.
    const uint64_t r = static_cast<uint64_t>(low) + static_cast<uint64_t>(static_cast<int64_t>(s));
    if (r + static_cast<uint64_t>(kLowLimit) >= (uint64_t(1) << 63)) return false;
    low = static_cast<int64_t>(r);
    return true;
}

// Adds f to the sum (high, low), low in its range; the low word ends in
// [0, 2^62).
inline void addWide(int64_t& high, int64_t& low, const Fixed128& f)
{
    // f = fh * 2^62 + fl, fl in [0, 2^62): the 128 bits shifted right by 62.
    const int64_t fh = static_cast<int64_t>((f.hi << 2) | (f.lo >> 62));
    const int64_t fl = static_cast<int64_t>(f.lo & uint64_t(kLowLimit - 1));
    const int64_t l = low + fl;   // in [-2^62, 2^63)
    const int64_t q = l >> 62;    // -1, 0 or 1
    low = static_cast<int64_t>(static_cast<uint64_t>(l) & uint64_t(kLowLimit - 1));
    high += fh + q;
}

// The float of a sum whose high word is zero.
inline float lowValue(int64_t low) { return static_cast<float>(double(low) * 0x1p-52); }

// The float of the sum (high, low), low in its range: read from the sum's one
// split with the low word in [0, 2^62), so every split of a value gives the
// same float (and lowValue's when high is zero).
inline float sumValue(int64_t high, int64_t low)
{
    const int64_t q = low >> 62;   // -1 or 0
    high += q;
    low = static_cast<int64_t>(static_cast<uint64_t>(low) & uint64_t(kLowLimit - 1));
    if (high == 0 || high == -1) return lowValue(high * kLowLimit + low);
    return static_cast<float>((double(high) * 0x1p62 + double(low)) * 0x1p-52);
}
