// Names: tm_ tone mapper; v_ applied to the colour's mean (hue kept), limitdr limits the dynamic range, z depth.
//
// Tone mappers: linear radiance to display values and back.
//
// A tone mapper is a small immutable object in the build pool. Each class
// implements either the RGB or the RGBA pair of operations; the other pair
// goes through it (RGB through RGBA extends with alpha 1 and keeps the colour;
// RGBA through RGB leaves alpha alone). Every colour operation works in place.
#pragma once

#include <cstdint>

#include "core/pool.h"

class Bitmap;

class ToneMapper {
public:
    // mapRgba on every pixel, row by row.
    void mapBitmap(Bitmap& bitmap);
    // mapRgba on a copy of c, packed as one word: alpha in bits 24..31, red
    // 16..23, green 8..15, blue 0..7 (each clamped to 0..1, times 255, truncated).
    uint32_t mapToPixel(const float c[4]);

    virtual ~ToneMapper() = default;                       // 0
    virtual void mapRgb(float c[3]);                       // 1
    virtual void mapRgba(float c[4]);                      // 2
    virtual void inverseRgb(float c[3]);                   // 3
    virtual void inverseRgba(float c[4]);                  // 4
    virtual bool isLinear() const { return false; }        // 5

protected:
    // The adaptors, for classes that implement only one pair.
    void rgbThroughRgba(float c[3], bool inverse);
    void rgbaThroughRgb(float c[4], bool inverse);
};

class tm_linear final : public ToneMapper {
public:
    void mapRgb(float c[3]) override { rgbThroughRgba(c, false); }
    void mapRgba(float[4]) override {}
    void inverseRgb(float c[3]) override { rgbThroughRgba(c, true); }
    void inverseRgba(float[4]) override {}
    bool isLinear() const override { return true; }
};

// Classes that implement RGB and take RGBA through it.
class ToneMapperRgb : public ToneMapper {
public:
    void mapRgba(float c[4]) override { rgbaThroughRgb(c, false); }
    void inverseRgba(float c[4]) override { rgbaThroughRgb(c, true); }
};

// Classes that implement RGBA and take RGB through it.
class ToneMapperRgba : public ToneMapper {
public:
    void mapRgb(float c[3]) override { rgbThroughRgba(c, false); }
    void inverseRgb(float c[3]) override { rgbThroughRgba(c, true); }
};

class tm_gamma_exposure : public ToneMapperRgb {
public:
    tm_gamma_exposure(float power, float multiplier) : p(power), m(multiplier) {}
    void mapRgb(float c[3]) override;
    void inverseRgb(float c[3]) override;
    float p, m;
};

class tm_v_gamma_exposure final : public tm_gamma_exposure {
public:
    using tm_gamma_exposure::tm_gamma_exposure;
    void mapRgb(float c[3]) override;
    void inverseRgb(float c[3]) override;
};

class tm_exp_exposure : public ToneMapperRgb {
public:
    tm_exp_exposure(float multiplier, float exponent) : m(multiplier), k(exponent) {}
    void mapRgb(float c[3]) override;
    void inverseRgb(float c[3]) override;
    float m, k;
};

class tm_v_exp_exposure final : public tm_exp_exposure {
public:
    using tm_exp_exposure::tm_exp_exposure;
    void mapRgb(float c[3]) override;
    void inverseRgb(float c[3]) override;
};

class tm_limitdr : public ToneMapperRgb {
public:
    explicit tm_limitdr(float limit) : L(limit) {}
    void mapRgb(float c[3]) override;
    void inverseRgb(float[3]) override {}
    float L;
};

class tm_v_limitdr final : public tm_limitdr {
public:
    using tm_limitdr::tm_limitdr;
    void mapRgb(float c[3]) override;
};

class tm_desaturate final : public ToneMapperRgb {
public:
    explicit tm_desaturate(float amount) : x(amount) {}
    void mapRgb(float c[3]) override;
    // Full desaturation cannot be undone: the colour is left as it is.
    void inverseRgb(float c[3]) override;
    float x;
};

class tm_gamma_alpha : public ToneMapperRgba {
public:
    tm_gamma_alpha(float colourExponent, float alphaExponent) : g(colourExponent), h(alphaExponent) {}
    void mapRgba(float c[4]) override;
    void inverseRgba(float c[4]) override;
    float g, h;
};

class tm_v_gamma_alpha final : public tm_gamma_alpha {
public:
    using tm_gamma_alpha::tm_gamma_alpha;
    void mapRgba(float c[4]) override;
    void inverseRgba(float c[4]) override;
};

class tm_reverse final : public ToneMapper {
public:
    explicit tm_reverse(ToneMapper* i) : inner(i) {}
    void mapRgb(float c[3]) override { inner->inverseRgb(c); }
    void mapRgba(float c[4]) override { inner->inverseRgba(c); }
    void inverseRgb(float c[3]) override { inner->mapRgb(c); }
    void inverseRgba(float c[4]) override { inner->mapRgba(c); }
    ToneMapper* inner;
};

// Applies its tone mappers in order (the inverse in reverse order).
class tm_table final : public ToneMapper {
public:
    tm_table(int32_t n, ToneMapper* const* list) : count(n), mappers(list) {}
    void mapRgb(float c[3]) override;
    void mapRgba(float c[4]) override;
    void inverseRgb(float c[3]) override;
    void inverseRgba(float c[4]) override;
    int32_t count;
    ToneMapper* const* mappers;
};

struct tone_mapper_ptr_weight {
    float weight[3] = {1, 1, 1};
    ToneMapper* mapper = nullptr;
};

// The weighted sum of the entries' mappings of the same colour.
class tm_mix final : public ToneMapper {
public:
    tm_mix(int32_t n, const tone_mapper_ptr_weight* list) : count(n), entries(list) {}
    void mapRgb(float c[3]) override;
    void mapRgba(float c[4]) override;
    void inverseRgb(float c[3]) override;
    void inverseRgba(float c[4]) override;
    int32_t count;
    const tone_mapper_ptr_weight* entries;

private:
    void mix(float* c, int n, bool inverse);
};

// Depth to a value: linear (0), inverse (1) or logarithmic (2) depth between
// near and far mapped onto start .. end.
class tm_z final : public ToneMapperRgb {
public:
    tm_z() { setRange(0, 0.0f, 1.0f, 0.0f, 1.0f); }
    void setRange(int32_t mode, float near, float far, float startValue, float endValue);
    float mapDepth(float x) const;
    // Every channel is a depth.
    void mapRgb(float c[3]) override;
    void inverseRgb(float[3]) override {}
    int32_t mode;
    float near, far, start, end;

private:
    float transform(float x) const;
};

// The record a tone-mapper node holds: two parameters and the kind keyword's number.
struct ToneMapperSettings {
    float a = 1.0f;
    float b = 1.0f;
    int32_t kind = 1;
};

bool isNeutralToneMapper(const ToneMapperSettings& s);
// The tone mapper of a settings record, built in the pool; settings that
// would divide by zero give tm_linear. Null only when the pool is exhausted.
ToneMapper* buildToneMapper(const ToneMapperSettings& s, MultiAllocator<char>& pool);
