// Lens filters: where on the lens a depth-of-field camera sends its ray, with
// a colour weight for that position.
//
// Conventions:
// - Positions lie in [-1, 1] x [-1, 1]; the camera multiplies them by its
//   aperture radius. Weights multiply the traced sample.
// - `sampleLens` draws from the caller's generator; `sampleLensSequence`
//   walks the caller's low-discrepancy state instead, so that one sampling
//   stream gets the same lens positions on every run.
// - Filters are plain values, immutable after construction and shared by all
//   render threads; only the caller's generator and state change. They live in
//   pool memory and no destructor runs for them.
#pragma once

#include <cstdint>

#include "core/ranmar.h"

class Bitmap;

// One sampling stream's position in the lens sequence (owned by the caller).
struct LensSequenceState {
    float first;     // last base-2 value
    float second;    // last base-3 value
    uint16_t index;  // next acceptance-table entry (bitmap lens)
};

// The pinhole: every sample is the lens centre with unit weight.
class lens_filter {
public:
    virtual void sampleLens(RanmarGenerator& generator, float position[2], float weight[3]) const;
    virtual void sampleLensSequence(RanmarGenerator& generator, LensSequenceState& state, float position[2],
                                    float weight[3]) const;
};

// The one shared pinhole lens of every camera without an aperture.
const lens_filter* pinholeLens();

// Uniform over the unit disc, unit weight.
class lens_circle : public lens_filter {
public:
    void sampleLens(RanmarGenerator& generator, float position[2], float weight[3]) const override;
    void sampleLensSequence(RanmarGenerator& generator, LensSequenceState& state, float position[2],
                            float weight[3]) const override;
};

// Aperture shape and tint from a bitmap, drawn by rejection: positions come
// with a density proportional to the bitmap's mean brightness there, and the
// weight is the colour divided by the acceptance, so the expected weight over
// the lens is the bitmap's colour normalised to its brightest channel.
class lens_bitmap : public lens_filter {
public:
    static constexpr int32_t kTableSize = 32768;
    // A draw that finds no accepted position within this many tries lets no
    // light through (weight 0).
    static constexpr int32_t kMaxTries = 10000;

    // The bitmap is not counted; it must outlive the lens.
    explicit lens_bitmap(Bitmap* aperture);

    void sampleLens(RanmarGenerator& generator, float position[2], float weight[3]) const override;
    void sampleLensSequence(RanmarGenerator& generator, LensSequenceState& state, float position[2],
                            float weight[3]) const override;

    float acceptance[kTableSize];  // uniform numbers of a fixed private stream
    float brightest;               // largest channel maximum, at most 1
    Bitmap* bitmap;

private:
    // Acceptance b at (u, v) and the colour there; false when nothing can be
    // accepted there (b not positive).
    bool acceptanceAt(float u, float v, float colour[3], float& b) const;
    void finish(float u, float v, const float colour[3], float b, float position[2], float weight[3]) const;
};
