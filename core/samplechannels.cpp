/*
 * Fills, combines and resolves per-sample channel records, packs pixels as RGBE, and runs the
 * statistics that decide how many samples a pixel takes. Record operations mostly walk the slots
 * named in the layout, while resolving steps such as sumComponents write fixed slots whether
 * active or not. In adaptive sampling, init sets the counts and clears the sums, drawOffsets
 * places the first sample, and addSample then accumulates a result and places the next one until
 * needsMore answers false. The random generator belongs to the caller, and each draw advances it,
 * so the order of draws is part of the result.
 */
#include "core/samplechannels.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/numtext.h"
#include "core/ranmar.h"

// ---------------------------------------------------------------- layout

ChannelLayout ChannelLayout::empty()
{
    ChannelLayout l;
    std::memset(&l, 0, sizeof l);
    // Zeroing comes first because 0 is a real slot number; the two past-the-end markers written
    // afterwards are what mean none.
    l.colourSlot[0] = sampleColourSlots;
    l.scalarSlot[0] = sampleScalarSlots;
    return l;
}

namespace {

// The active slots of a layout, skipping slot numbers that name nothing so
// that a damaged layout never reaches past the record.
template <class F>
void forActiveColour(const ChannelLayout& l, F f)
{
    // The count is capped before the slot bytes are read, then each byte is checked: count 3 with
    // slots 0, 14, 2 visits 0 and 2. A slot listed twice is visited twice, so scaleActive would
    // scale it twice.
    const int32_t n = l.colourCount < sampleColourSlots ? l.colourCount : sampleColourSlots;
    for (int32_t i = 0; i < n; ++i)
        if (l.colourSlot[i] < sampleColourSlots) f(static_cast<int32_t>(l.colourSlot[i]));
}

template <class F>
void forActiveScalar(const ChannelLayout& l, F f)
{
    const int32_t n = l.scalarCount < sampleScalarSlots ? l.scalarCount : sampleScalarSlots;
    for (int32_t i = 0; i < n; ++i)
        if (l.scalarSlot[i] < sampleScalarSlots) f(static_cast<int32_t>(l.scalarSlot[i]));
}

void setTriple(float* t, float a, float b, float c)
{
    t[0] = a;
    t[1] = b;
    t[2] = c;
}

}  // namespace

// ---------------------------------------------------------------- SampleChannels

void SampleChannels::copyActive(const SampleChannels& other)
{
    // The layout is taken over first because both walks below follow it. Slots outside it keep
    // their old values.
    layout = other.layout;
    forActiveColour(layout, [&](int32_t s) { copyVec3(slot(s), other.slot(s)); });
    forActiveScalar(layout, [&](int32_t s) { scalar[s] = other.scalar[s]; });
}

void SampleChannels::clear() { fill(0.0f); }

void SampleChannels::fill(float v)
{
    forActiveColour(layout, [&](int32_t s) { setTriple(slot(s), v, v, v); });
    forActiveScalar(layout, [&](int32_t s) { scalar[s] = v; });
}

void SampleChannels::reset(float alpha)
{
    clear();
    // Written even when the layout has no active scalar, and after clear, which would otherwise
    // wipe it.
    scalar[0] = alpha;
}

void SampleChannels::resetTexture(int32_t k)
{
    reset(1.0f);
    // White is the neutral factor for the later multiplication by texture. Slot k is cleared after
    // this, so passing slotTexture itself leaves the texture black.
    setTriple(slot(slotTexture), 1.0f, 1.0f, 1.0f);
    if (k >= 0 && k < sampleColourSlots) setTriple(slot(k), 0.0f, 0.0f, 0.0f);
}

void SampleChannels::resetLighting()
{
    reset(1.0f);
    setTriple(slot(slotTexture), 1.0f, 1.0f, 1.0f);
    // clear reaches only active slots, but sumComponents reads the three light slots regardless,
    // so they are zeroed here explicitly.
    setTriple(slot(slotDirect), 0.0f, 0.0f, 0.0f);
    setTriple(slot(slotIndirect), 0.0f, 0.0f, 0.0f);
    setTriple(slot(slotCaustics), 0.0f, 0.0f, 0.0f);
}

void SampleChannels::scaleActive(float s)
{
    forActiveColour(layout, [&](int32_t k) {
        float* t = slot(k);
        t[0] *= s;
        t[1] *= s;
        t[2] *= s;
    });
    forActiveScalar(layout, [&](int32_t k) { scalar[k] *= s; });
}

void SampleChannels::addActive(const SampleChannels& other)
{
    // This record's layout decides what is added; the other record's layout is not consulted.
    forActiveColour(layout, [&](int32_t k) {
        float* t = slot(k);
        const float* o = other.slot(k);
        t[0] += o[0];
        t[1] += o[1];
        t[2] += o[2];
    });
    forActiveScalar(layout, [&](int32_t k) { scalar[k] += other.scalar[k]; });
}

void SampleChannels::accumulateLayer(const SampleChannels& other)
{
    // The bound is 27 floats, slots 0 to 8. Ids, normals and positions lie beyond it, where a sum
    // would mean nothing.
    for (int32_t i = 0; i < 3 * (slotOther + 1); ++i) colour[i] += other.colour[i];
    // Coverage multiplies: two layers of 0.5 give 0.25. The depth in scalar 1 stays as it was.
    scalar[0] *= other.scalar[0];
}

void SampleChannels::multiplyColour(const Vec3f& c)
{
    // Direct, indirect and caustics are left out because sumComponents multiplies their sum by the
    // texture slot, which is scaled here; scaling both would apply the colour twice.
    static const int32_t slots[] = {slotRGB, slotTexture, slotReflection, slotRefraction, slotLuminosity, slotOther};
    for (int32_t s : slots) {
        float* t = slot(s);
        t[0] *= c.x;
        t[1] *= c.y;
        t[2] *= c.z;
    }
}

void SampleChannels::clampBelow(float v)
{
    for (float& x : colour)
        if (x < v) x = v;
    for (float& x : scalar)
        if (x < 0.0f) x = 0.0f;
}

void SampleChannels::addDepth(float d)
{
    // A miss must stay recognisable as a miss, so its distance is not extended.
    if (scalar[1] < kSampleMissDistance) scalar[1] += d;
}

void SampleChannels::sumComponents(const SampleHitData& hit)
{
    const float* d = slot(slotDirect);
    const float* i = slot(slotIndirect);
    const float* c = slot(slotCaustics);
    const float* t = slot(slotTexture);
    float* out = slot(slotRGB);
    // Light is summed before texturing: 0.5 + 0.2 + 0.1 with texture 0.5 gives 0.4. Reflection,
    // refraction, luminosity and other are not part of this sum.
    for (int32_t k = 0; k < 3; ++k) out[k] = (d[k] + i[k] + c[k]) * t[k];
    setGeometry(hit);
}

void SampleChannels::fromChannel(const SampleHitData& hit, int32_t k)
{
    if (k >= 0 && k < sampleColourSlots) {
        const float* src = slot(k);
        const float* t = slot(slotTexture);
        float* out = slot(slotRGB);
        // With k = 0 the source and the output are the same triple, which works because each
        // component is read before it is written. An invalid k leaves RGB alone but still sets the
        // geometry.
        for (int32_t c = 0; c < 3; ++c) out[c] = src[c] * t[c];
    }
    setGeometry(hit);
}

void SampleChannels::setSingle(const SampleHitData& hit, const Vec3f& c, int32_t k, float alpha)
{
    // The reset has to precede the writes, since it clears active slots, RGB included.
    reset(alpha);
    setTriple(slot(slotRGB), c.x, c.y, c.z);
    if (k >= 0 && k < sampleColourSlots) setTriple(slot(k), c.x, c.y, c.z);
    setGeometry(hit);
}

void SampleChannels::setGeometry(const SampleHitData& hit)
{
    // Maps components from [-1, 1] to [0, 1], so normal (0, 0, 1) is stored as (0.5, 0.5, 1).
    const Vec3f n = normalToColour(hit.normal);
    setTriple(slot(slotNormal), n.x, n.y, n.z);
    scalar[1] = hit.distance;
    setHitPosition(hit);
}

void SampleChannels::setHitPosition(const SampleHitData& hit)
{
    // A miss has no meaningful point, so the origin is stored; a distance that is not a number
    // takes the same branch.
    if (hit.distance < kSampleMissDistance)
        setTriple(slot(slotHitPosition), hit.point.x, hit.point.y, hit.point.z);
    else
        setTriple(slot(slotHitPosition), 0.0f, 0.0f, 0.0f);
}

SampleChannels* SampleChannels::allocArray(size_t n, const SampleChannels& layoutTemplate)
{
    // The division keeps n * sizeof from overflowing size_t.
    if (n == 0 || n > std::numeric_limits<size_t>::max() / sizeof(SampleChannels)) return nullptr;
    SampleChannels* records = static_cast<SampleChannels*>(std::calloc(n, sizeof(SampleChannels)));
    if (records) copyLayoutTo(records, n, layoutTemplate);
    return records;
}

void SampleChannels::copyLayoutTo(SampleChannels* records, size_t n, const SampleChannels& layoutTemplate)
{
    for (size_t i = 0; i < n; ++i) records[i].layout = layoutTemplate.layout;
}

// ---------------------------------------------------------------- vectors

void copyVec3(float* destination, const float* source)
{
    destination[0] = source[0];
    destination[1] = source[1];
    destination[2] = source[2];
}

void copyVec3To(const float* source, float* destination) { copyVec3(destination, source); }

float* assignVec3(float* destination, const float* source)
{
    copyVec3(destination, source);
    return destination;
}

void vec2ToVec4(const float* xy, float* out4)
{
    // Both inputs are read before any output is written, so out4 may overlap xy.
    const float x = xy[0], y = xy[1];
    out4[0] = x;
    out4[1] = y;
    out4[2] = 0.0f;
    out4[3] = 1.0f;
}

char* vec3ToString(const Vec3f& v, char* buffer, size_t size)
{
    if (!buffer || size == 0) return buffer;
    uint64_t counter = size;
    char* p = buffer;
    auto put = [&](char c) {
        // The last byte is reserved for the terminator, which is rewritten after each character so
        // the text is ended at every step.
        if (counter > 1) {
            *p++ = c;
            *p = 0;
            --counter;
        }
    };
    *p = 0;
    put('(');
    p = roundedToText(v.x, p, counter, 5, 0);
    put(',');
    p = roundedToText(v.y, p, counter, 5, 0);
    put(',');
    p = roundedToText(v.z, p, counter, 5, 0);
    put(')');
    return buffer;
}

int32_t addUniqueByte(uint8_t* list, int32_t& count, uint8_t value)
{
    for (int32_t i = 0; i < count; ++i)
        if (list[i] == value) return i;
    list[count] = value;
    // The old count is the new entry's index: adding 9 to {4, 7} returns 2 and leaves count at 3.
    return count++;
}

void initWordPair(uint64_t pair[2], uint64_t value)
{
    pair[0] = value;
    pair[1] = 0;
}

// ---------------------------------------------------------------- random

Vec3f randomVec3(RanmarGenerator& generator)
{
    Vec3f v;
    // Separate statements fix the draw order as x, y, z; reordering them would change every colour
    // derived from a seed.
    v.x = generator.next();
    v.y = generator.next();
    v.z = generator.next();
    return v;
}

Vec3f randomColourFor(uint32_t id)
{
    // A local generator seeded with the id keeps the colour independent of other draws.
    RanmarGenerator g(id);
    return randomVec3(g);
}

Vec3f spectralWeights(float x)
{
    static const float peaks[3] = {0.33333334f, 0.5f, 0.6666667f};
    float w[3];
    for (int32_t k = 0; k < 3; ++k) {
        const float d = (peaks[k] - x) * 5.6f;
        // A Gaussian whose factor equals 5.6 / sqrt(pi), giving unit area over the whole line. At
        // x = 0.5 the weights are about 1.32, 3.16 and 1.32.
        w[k] = 3.1594615f * std::exp(-(d * d));
    }
    return {w[0], w[1], w[2]};
}

// ---------------------------------------------------------------- RGBE

void rgbeEncode(float r, float g, float b, uint8_t rgbe[4])
{
    auto tame = [](float v) {
        // The negated test also catches values that are not numbers, for which every comparison is
        // false.
        if (!(v > 0.0f)) return 0.0f;
        return v > std::numeric_limits<float>::max() ? std::numeric_limits<float>::max() : v;
    };
    r = tame(r);
    g = tame(g);
    b = tame(b);
    float v = r > g ? r : g;
    v = v > b ? v : b;
    if (v < 1e-32f) {
        rgbe[0] = rgbe[1] = rgbe[2] = rgbe[3] = 0;
        return;
    }
    int e = 0;
    // frexp splits v into m * 2^e with m in [0.5, 1), so f is 256 / 2^e. For (1, 0.5, 0.25), e is
    // 1 and f is 128, giving bytes 128, 64, 32 and exponent byte 129.
    const float f = std::frexp(v, &e) * 256.0f / v;
    // The largest component lands just below 256; rounding of f must not
    // carry it over.
    auto mantissa = [f](float c) {
        const float m = c * f;
        return static_cast<uint8_t>(m >= 255.0f ? 255.0f : m);
    };
    rgbe[0] = mantissa(r);
    rgbe[1] = mantissa(g);
    rgbe[2] = mantissa(b);
    // Values from 2^127 up have e = 128, which would wrap the byte to 0 and read as black; they
    // are held at 255.
    rgbe[3] = static_cast<uint8_t>(e >= 128 ? 255 : e + 128);
}

void rgbeDecode(const uint8_t rgbe[4], float& r, float& g, float& b)
{
    // 136 is the exponent bias of 128 plus 8 for the mantissa scale of 256. Exponent byte 129
    // gives 2^-7, turning 128 back into 1.
    const float f = std::ldexp(1.0f, static_cast<int>(rgbe[3]) - 136);
    r = static_cast<float>(rgbe[0]) * f;
    g = static_cast<float>(rgbe[1]) * f;
    b = static_cast<float>(rgbe[2]) * f;
}

void rgbeDecodeChecked(const uint8_t rgbe[4], float& r, float& g, float& b)
{
    // Without this test, nonzero mantissas would decode to tiny values instead of black.
    if (rgbe[3] == 0) {
        r = g = b = 0.0f;
        return;
    }
    rgbeDecode(rgbe, r, g, b);
}

// ---------------------------------------------------------------- adaptive sampling

float sampleVariance(const float sum[3], const float sumSquares[3], int32_t n)
{
    if (n < 2) return kSampleMissDistance;
    const float fn = static_cast<float>(n);
    const float m = (sum[0] + sum[1] + sum[2]) / 3.0f / fn;
    // Dividing by n - 1 estimates the variance of the mean, so it shrinks as samples arrive. Grey
    // samples 1 and 3 have mean 2 and mean square 5, giving (5 - 4) / 1 = 1. fabs absorbs a
    // slightly negative difference from rounding.
    return std::fabs((sumSquares[0] + sumSquares[1] + sumSquares[2]) / 3.0f / fn - m * m) / (fn - 1.0f);
}

namespace {

// One step of the incremental radical inverse in the base whose reciprocal
// is inv.
float haltonNext(RanmarGenerator& generator, float x, float inv)
{
    // The small margin keeps rounding from treating an x right at the last digit step as having
    // room for another.
    const float r = 1.0f - x - 1e-5f;
    float result;
    if (r > inv) {
        result = x + inv;
    } else {
        float h = inv;
        int32_t halvings = 0;
        while (!(r > h * inv)) {
            // When x is about 1 or more, or not a number, no digit step can fit; the limit ends
            // the search with a random value.
            if (++halvings > 100) return generator.next();
            h *= inv;
        }
        // Carries into the next digit: in base 2, x = 0.75 stops at h = 0.25 and gives 0.75 + 0.25
        // + 0.125 - 1 = 0.125.
        result = x + h + h * inv - 1.0f;
    }
    if (!(result >= 0.0f)) return generator.next();
    return result;
}

// Integer part of a sample count, at least 1; values past the 32-bit range
// (or not a number) are held at its ends rather than converted blindly.
int32_t countFrom(float v)
{
    if (!(v >= 1.0f)) return 1;
    // This is the largest float below 2^31, so the cast that follows stays in range.
    if (v >= 2147483520.0f) return 2147483520;
    return static_cast<int32_t>(v);
}

}  // namespace

float haltonNextBase2(RanmarGenerator& generator, float x) { return haltonNext(generator, x, 0.5f); }
float haltonNextBase3(RanmarGenerator& generator, float x) { return haltonNext(generator, x, 0.33333334f); }

void AdaptiveSampleStats::configure(const AdaptiveSampleSettings& s, float q, float b, bool boost)
{
    const float d = q < 1.0f ? q : 1.0f;
    // Lower quality tolerates more variance: q = 0.5 quadruples the threshold. Quality above 1
    // counts as 1.
    threshold = s.threshold / (d * d);
    float e = static_cast<float>(s.minimum) * d;
    if (boost && e < 64.0f) {
        float g = 1.0f;
        if (e > 1.0f) {
            // The boost fades out towards 64: e = 16 gives l = 2 and g = 1.17, raising e to about
            // 18.7.
            const float l = 6.0f - std::log2(e);
            g = 1.0f + 0.5f * (l > 0.0f ? l : 0.0f) / 6.0f;
        } else if (e > 0.25f) {
            g = 1.0f + (e - 0.25f) / 0.75f * 1.5f;
        }
        e *= g;
    }
    minCount = countFrom(e + b);
    maxCount = minCount;
    if (s.minimum < s.maximum) maxCount = countFrom(static_cast<float>(s.maximum) * d + b);
}

void AdaptiveSampleStats::init(const AdaptiveSampleSettings& s, float q, float b, bool boost)
{
    configure(s, q, b, boost);
    count = 0;
    const float inv = 1.0f / static_cast<float>(minCount);
    // Needs minCount from configure. With minCount 4 and q = 1 the scale is 0.125.
    jitterScale = (inv < 1.0f ? inv : 1.0f) * q * 0.5f;
    for (int32_t k = 0; k < 3; ++k) sum[k] = sumSquares[k] = 0.0f;
}

void AdaptiveSampleStats::accumulate(const float sample[3])
{
    for (int32_t k = 0; k < 3; ++k) {
        sum[k] += sample[k];
        sumSquares[k] += sample[k] * sample[k];
    }
    ++count;
}

void AdaptiveSampleStats::mean(float out[3]) const
{
    const float inv = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    for (int32_t k = 0; k < 3; ++k) out[k] = sum[k] * inv;
}

bool AdaptiveSampleStats::needsMore() const
{
    // The minimum is tested first, so it wins even if the boost has lifted minCount above
    // maxCount.
    if (count < minCount) return true;
    if (count >= maxCount) return false;
    return sampleVariance(sum, sumSquares, count) > threshold;
}

void AdaptiveSampleStats::drawOffsets()
{
    if (!generator) return;
    offset[0] = generator->next();
    offset[1] = generator->next();
    stratumOffset = offset[1];
    // With a fixed sample count, the first sample is squeezed into the first of equal strata;
    // stratumOffset keeps the unscaled draw for the later ones.
    if (stratified && minCount >= maxCount) offset[1] /= static_cast<float>(minCount);
}

void AdaptiveSampleStats::addSample(const float sample[3])
{
    accumulate(sample);
    if (!generator) return;
    if (stratified) {
        offset[0] = haltonNextBase2(*generator, offset[0]);
        // accumulate has already raised count, so it names the next stratum. For 4 samples and
        // stratum offset 0.5 the positions run 0.125, 0.375, 0.625, 0.875.
        if (minCount >= maxCount)
            offset[1] = (static_cast<float>(count) + stratumOffset) / static_cast<float>(maxCount);
        else
            offset[1] = haltonNextBase3(*generator, offset[1]);
    } else {
        offset[0] = generator->next();
        offset[1] = generator->next();
    }
}

// ---------------------------------------------------------------- survival tests

float survivalWeight(float x, float t, RanmarGenerator& generator)
{
    if (x > t) return 1.0f;
    const float p = x / t;
    // The survivor gets the probability itself, not its reciprocal: x = 0.1 and t = 0.4 return
    // 0.25 in a quarter of the draws.
    return generator.next() < p ? p : 0.0f;
}

bool survivalScaleColour(const Vec3f& colour, float x, float factor, Vec3f& result, float t,
                         RanmarGenerator& generator)
{
    if (x > t) {
        result = colour * factor;
        return true;
    }
    // Multiplying by t avoids a division when t is 0, and with t >= 0 an x of 0 fails the test, so
    // t / x never divides by zero.
    if (x > generator.next() * t) {
        // The gain offsets the losses on average: x = 0.1 and t = 0.4 survive one time in four,
        // scaled by 4.
        result = colour * factor * (t / x);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- Fresnel

float fresnelDielectric(float c, float n)
{
    // Snell's law gives the squared cosine on the far side, with n as the far index over the near
    // one.
    const float g2 = 1.0f - (1.0f - c * c) / (n * n);
    if (!(g2 > 0.0f)) return 0.0f;  // total internal reflection (or no defined index)
    const float g = std::sqrt(g2);
    const float rs = (g - c * n) / (c * n + g);
    const float rp = (c - g * n) / (g * n + c);
    // The mean of both polarisations; at c = 1 and n = 1.5 each term is 0.04.
    return (rs * rs + rp * rp) / 2.0f;
}
