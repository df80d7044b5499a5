// Sampling and colour helpers: the per-sample channel record `SampleChannels`
// with its layout, RGBE pixel packing, normal/colour conversions, random
// colours, spectral weights, the statistics of adaptive sampling, survival
// tests and the dielectric Fresnel term that the surfaces share.
//
// Conventions:
// - A `SampleChannels` record holds 14 colour triples (slot s is floats 3s to
//   3s + 2) and 2 scalars (slot 0 alpha or coverage, slot 1 depth or hit
//   distance). Its layout tells which slots the frame buffer keeps; the
//   operations act on those active slots unless they say otherwise.
// - Colour slots by number: 0 RGB, 1 texture, 2 direct light, 3 indirect
//   light, 4 caustics, 5 reflection, 6 refraction, 7 luminosity, 8 other,
//   9 surface id, 10 object id, 11 normal, 12 shadow density, 13 hit position.
// - Everything here is plain float arithmetic; nothing allocates except
//   `SampleChannels::allocArray`, nothing locks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/vecmath.h"

struct RanmarGenerator;

// Distance at or beyond which a sample hit nothing.
constexpr float kSampleMissDistance = 3.4028235e38f;

constexpr int32_t sampleColourSlots = 14;
constexpr int32_t sampleScalarSlots = 2;

enum SampleColourSlot : int32_t {
    slotRGB = 0,
    slotTexture = 1,
    slotDirect = 2,
    slotIndirect = 3,
    slotCaustics = 4,
    slotReflection = 5,
    slotRefraction = 6,
    slotLuminosity = 7,
    slotOther = 8,
    slotSurfaceId = 9,
    slotObjectId = 10,
    slotNormal = 11,
    slotShadowDensity = 12,
    slotHitPosition = 13
};

// Which slots a frame buffer keeps, in channel order. Slot numbers past the
// end (14 for colour, 2 for scalars) mean none.
struct ChannelLayout {
    uint8_t colourCount;
    uint8_t scalarCount;
    uint8_t colourSlot[sampleColourSlots];
    uint8_t scalarSlot[sampleScalarSlots];

    // Both counts 0, colourSlot[0] = 14, scalarSlot[0] = 2, the rest 0.
    static ChannelLayout empty();
};
static_assert(sizeof(ChannelLayout) == 18, "channel layout is 18 bytes");

// What a hit tells the sample record: distance (kSampleMissDistance or more
// for a miss), hit point and shading normal.
struct SampleHitData {
    float distance;
    Vec3f point;
    Vec3f normal;
};

struct SampleChannels {
    float colour[3 * sampleColourSlots];
    float scalar[sampleScalarSlots];
    ChannelLayout layout;

    float* slot(int32_t s) { return colour + 3 * s; }
    const float* slot(int32_t s) const { return colour + 3 * s; }

    void copyActive(const SampleChannels& other);
    void clear();
    void fill(float v);
    void reset(float alpha);
    void resetTexture(int32_t slot);
    void resetLighting();
    void scaleActive(float s);
    void addActive(const SampleChannels& other);
    // Colour slots 0 to 8 plus the other's, active or not; scalar 0 times the other's.
    void accumulateLayer(const SampleChannels& other);
    // Colour slots 0, 1, 5, 6, 7, 8 times the colour (lighting slots stay).
    void multiplyColour(const Vec3f& c);
    // Every colour value raised to at least v, both scalars to at least 0.
    void clampBelow(float v);
    void addDepth(float d);
    void sumComponents(const SampleHitData& hit);
    void fromChannel(const SampleHitData& hit, int32_t slot);
    void setSingle(const SampleHitData& hit, const Vec3f& c, int32_t slot, float alpha);
    void setGeometry(const SampleHitData& hit);
    void setHitPosition(const SampleHitData& hit);

    // n records from the C allocator (free with std::free), each with the
    // template's layout and zero values; null when n is 0 or memory runs out.
    static SampleChannels* allocArray(size_t n, const SampleChannels& layoutTemplate);
    static void copyLayoutTo(SampleChannels* records, size_t n, const SampleChannels& layoutTemplate);
};

// ---------------------------------------------------------------- vectors
inline Vec3f normalToColour(const Vec3f& v) { return {v.x * 0.5f + 0.5f, v.y * 0.5f + 0.5f, v.z * 0.5f + 0.5f}; }
inline Vec3f colourToNormal(const Vec3f& c)
{
    return {(c.x - 0.5f) * 2.0f, (c.y - 0.5f) * 2.0f, (c.z - 0.5f) * 2.0f};
}
void copyVec3(float* destination, const float* source);
void copyVec3To(const float* source, float* destination);
float* assignVec3(float* destination, const float* source);
void vec2ToVec4(const float* xy, float* out4);
// "(x,y,z)" with each number in the rounded form of 5 fraction digits; the
// buffer needs room for 3 numbers of the caller's range (size counts the NUL).
char* vec3ToString(const Vec3f& v, char* buffer, size_t size);
// Index of value in list[0 .. count-1]; appended (count grows) when absent.
// The caller's list must have room for one more entry.
int32_t addUniqueByte(uint8_t* list, int32_t& count, uint8_t value);
void initWordPair(uint64_t pair[2], uint64_t value);

// ---------------------------------------------------------------- random
Vec3f randomVec3(RanmarGenerator& generator);
// The same id always gives the same colour (components in [0, 1)).
Vec3f randomColourFor(uint32_t id);

// Weights of the three colour components for a spectral position x in
// [0, 1]; component k peaks at 1/3, 1/2 and 2/3 in that order.
Vec3f spectralWeights(float x);

// ---------------------------------------------------------------- RGBE
// Radiance pixel packing: red, green, blue mantissas and a shared exponent.
// Negative and not-a-number components encode as 0, infinite ones as the
// largest float, so every byte stays in range.
void rgbeEncode(float r, float g, float b, uint8_t rgbe[4]);
// Mantissa times 2^(exponent - 136), no half-step offset.
void rgbeDecode(const uint8_t rgbe[4], float& r, float& g, float& b);
// As rgbeDecode, but exponent byte 0 gives black.
void rgbeDecodeChecked(const uint8_t rgbe[4], float& r, float& g, float& b);

// ---------------------------------------------------------------- adaptive sampling
struct AdaptiveSampleSettings {
    int32_t minimum;
    int32_t maximum;
    float threshold;
};

// Variance estimate of n samples from their sums: kSampleMissDistance when
// n < 2, else |mean of squares - squared mean| / (n - 1) over the mean channel.
float sampleVariance(const float sum[3], const float sumSquares[3], int32_t n);
// Next element of the base-2 (base-3) radical-inverse sequence after x; a
// fresh generator value when the incremental update fails.
float haltonNextBase2(RanmarGenerator& generator, float x);
float haltonNextBase3(RanmarGenerator& generator, float x);

struct AdaptiveSampleStats {
    int32_t minCount = 1;
    int32_t maxCount = 1;
    float threshold = 0.0f;
    float sum[3] = {0, 0, 0};
    float sumSquares[3] = {0, 0, 0};
    int32_t count = 0;
    float jitterScale = 0.0f;
    float offset[2] = {0, 0};
    float stratumOffset = 0.0f;     // copy of the second offset as first drawn
    bool stratified = false;
    RanmarGenerator* generator = nullptr;  // source of the offsets, not owned

    // Counts and threshold for quality q (ray weight) and bias b (a uniform
    // number that dithers the integer counts); the boost raises small counts.
    void configure(const AdaptiveSampleSettings& s, float q, float b, bool boost);
    void init(const AdaptiveSampleSettings& s, float q, float b, bool boost);
    void accumulate(const float sample[3]);
    // sum / count (black before the first sample).
    void mean(float out[3]) const;
    bool needsMore() const;
    // Draws the two offsets of the first sample; the second also becomes the
    // stratum offset. Needs the generator.
    void drawOffsets();
    // accumulate, then the offsets of the next sample.
    void addSample(const float sample[3]);
};

// ---------------------------------------------------------------- survival tests
// 1 when x > t; x / t when a generator value falls below x / t; else 0.
float survivalWeight(float x, float t, RanmarGenerator& generator);
// When x > t: result = colour * factor. Else, when x > (generator value) * t:
// result = colour * factor * (t / x). Answers whether the result was written.
bool survivalScaleColour(const Vec3f& colour, float x, float factor, Vec3f& result, float t,
                         RanmarGenerator& generator);

// ---------------------------------------------------------------- Fresnel
// Unpolarised reflectance of a dielectric boundary for the incidence cosine
// c (>= 0) and the relative index n. Beyond the critical angle the answer is
// 0, not 1: the surfaces map it to a weight of their own.
float fresnelDielectric(float c, float n);
