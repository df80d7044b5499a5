// The RANMAR uniform generator (lagged Fibonacci, lags 97 and 33, combined with an
// arithmetic sequence), kept in single precision. Every value is a multiple of 2^-24,
// so the float arithmetic is exact and a seed gives the same sequence everywhere.
// A generator is plain state: each thread or object owns its own.
#pragma once

#include <cstdint>

// The seed of every generator made without one (and of the stream scrambler's
// keystream). It maps onto the four classic seeds 12, 34, 56, 78.
constexpr uint32_t kRanmarDefaultSeed = 54217137u;  // 1802 * 30082 + 9373

struct RanmarGenerator {
    int32_t i, j;  // 1-based indexes into u
    float c, cd, cm;
    float u[97];

    RanmarGenerator() { seed(kRanmarDefaultSeed); }
    explicit RanmarGenerator(uint32_t v) { seed(v); }

    // The published initialisation from four small seeds.
    void init(int32_t i0, int32_t j0, int32_t k0, int32_t l0);
    // Maps one value onto the four seeds; v and v + 953118088 give the same sequence.
    void seed(uint32_t v);
    // A stream of its own for a 64-bit key (a pixel and a pass, say), made
    // in a few hundred nanoseconds: the table is filled with 24-bit values
    // of a mixing hash of the key instead of the published initialisation.
    // Distinct keys give unrelated streams; the values stay multiples of 2^-24.
    void seedKey(uint64_t key);
    // Next value in [0, 1).
    float next();
    float random() { return next(); }
};
