/*
 * Draws a lens position and a colour weight for it, for a pinhole, a round aperture and one shaped
 * by a bitmap. The round and bitmap lenses work by rejection, trying points of the square until
 * one passes. Their plain and sequence forms differ in where the numbers come from and must keep
 * the same acceptance rule. Sampling changes only the caller's generator and state, and that state
 * has to be set up before the first sequence call.
 */
#include "cameras/lensfilters.h"

#include "core/samplechannels.h"
#include "image/bitmap.h"

namespace {

void unitWeight(float weight[3]) { weight[0] = weight[1] = weight[2] = 1.0f; }

// Both values step together, because base 2 and base 3 values cover the square evenly only as
// pairs from the same step.
void advanceHalton(RanmarGenerator& generator, LensSequenceState& state)
{
    state.first = haltonNextBase2(generator, state.first);
    state.second = haltonNextBase3(generator, state.second);
}

const lens_filter kPinhole{};

}  // namespace

const lens_filter* pinholeLens() { return &kPinhole; }

void lens_filter::sampleLens(RanmarGenerator&, float position[2], float weight[3]) const
{
    position[0] = position[1] = 0.0f;
    unitWeight(weight);
}

void lens_filter::sampleLensSequence(RanmarGenerator&, LensSequenceState&, float position[2],
                                     float weight[3]) const
{
    position[0] = position[1] = 0.0f;
    unitWeight(weight);
}

// ---------------------------------------------------------------- lens_circle

void lens_circle::sampleLens(RanmarGenerator& generator, float position[2], float weight[3]) const
{
    float x, y;
    // About pi/4 of the tries, or 79 %, land in the disc. A corner point such as (0.9, 0.9) has
    // squared length 1.62 and is drawn again.
    do {
        x = 2.0f * generator.next() - 1.0f;
        y = 2.0f * generator.next() - 1.0f;
    } while (x * x + y * y > 1.0f);
    position[0] = x;
    position[1] = y;
    unitWeight(weight);
}

void lens_circle::sampleLensSequence(RanmarGenerator& generator, LensSequenceState& state, float position[2],
                                     float weight[3]) const
{
    float x, y;
    do {
        // Rejected points use up sequence steps too, so the next call carries on after the
        // accepted point.
        advanceHalton(generator, state);
        x = 2.0f * state.first - 1.0f;
        y = 2.0f * state.second - 1.0f;
    } while (x * x + y * y > 1.0f);
    position[0] = x;
    position[1] = y;
    unitWeight(weight);
}

// ---------------------------------------------------------------- lens_bitmap

lens_bitmap::lens_bitmap(Bitmap* aperture) : brightest(0.0f), bitmap(aperture)
{
    // A local generator with a fixed seed gives every bitmap lens the same table and takes no
    // numbers from the caller's streams.
    RanmarGenerator table(180315475u);
    for (float& a : acceptance) a = table.next();
    if (bitmap && bitmap->hasPixels()) {
        const rgb m = bitmap->channelMax(false);
        float b = m.r;
        if (m.g > b) b = m.g;
        if (m.b > b) b = m.b;
        brightest = b < 1.0f ? b : 1.0f;
    }
}

bool lens_bitmap::acceptanceAt(float u, float v, float colour[3], float& b) const
{
    // Without pixels, or with no channel above 0, every position of the square passes. colour is
    // left unset here; finish makes the same test and then does not read it.
    if (!(brightest > 0.0f)) {
        b = 1.0f;
        return true;
    }
    const rgb c = bitmap->sampleRGB(u, v);
    colour[0] = c.r;
    colour[1] = c.g;
    colour[2] = c.b;
    // With brightest 0.8, a colour of (0.8, 0.4, 0) has mean 0.4 and b = 0.5, so about half the
    // draws there are kept.
    b = ((c.r + c.g + c.b) / 3.0f) / brightest;
    // A dark or negative spot can never be accepted; dividing by its
    // acceptance would blow the weight up.
    return b > 0.0f;
}

void lens_bitmap::finish(float u, float v, const float colour[3], float b, float position[2],
                         float weight[3]) const
{
    position[0] = 2.0f * u - 1.0f;
    position[1] = 2.0f * v - 1.0f;
    if (!(brightest > 0.0f)) {
        unitWeight(weight);
        return;
    }
    // For that colour the weight is (1.6, 0.8, 0). Its channels average to brightest, 0.8,
    // whatever the position.
    for (int k = 0; k < 3; ++k) weight[k] = colour[k] / b;
}

void lens_bitmap::sampleLens(RanmarGenerator& generator, float position[2], float weight[3]) const
{
    float colour[3] = {0, 0, 0};
    for (int32_t tries = 0; tries < kMaxTries; ++tries) {
        const float u = generator.next();
        const float v = generator.next();
        float b;
        const bool possible = acceptanceAt(u, v, colour, b);
        // Drawn even for an impossible spot, so each try takes three numbers. Testing possible is
        // still needed: a = 0 would pass a <= b at b = 0.
        const float a = generator.next();
        if (possible && a <= b) {
            finish(u, v, colour, b, position, weight);
            return;
        }
    }
    position[0] = position[1] = 0.0f;
    weight[0] = weight[1] = weight[2] = 0.0f;
}

void lens_bitmap::sampleLensSequence(RanmarGenerator& generator, LensSequenceState& state, float position[2],
                                     float weight[3]) const
{
    float colour[3] = {0, 0, 0};
    for (int32_t tries = 0; tries < kMaxTries; ++tries) {
        advanceHalton(generator, state);
        const float u = state.first;
        const float v = state.second;
        float b;
        const bool possible = acceptanceAt(u, v, colour, b);
        // The mask is kTableSize - 1: the index wraps from 32767 to 0, and any uint16_t value in
        // the state stays inside the table. It works only while the size is a power of two.
        const float a = acceptance[state.index & 0x7fff];
        state.index = static_cast<uint16_t>((state.index + 1) & 0x7fff);
        if (possible && a <= b) {
            finish(u, v, colour, b, position, weight);
            return;
        }
    }
    position[0] = position[1] = 0.0f;
    weight[0] = weight[1] = weight[2] = 0.0f;
}
