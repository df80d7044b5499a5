// The storage classes of bitmaps, stacked on `Bitmap` in three layers:
//   BitmapCoreTemplate<P>                 owns a width x height array of P
//   BitmapInterpolatedTemplate<P,G,C,A>   typed access, conversions, bilinear
//                                         sampling that tiles the image; G, C
//                                         and A are the types in which gray,
//                                         RGB and RGBA lookups interpolate
//   BitmapWithMipMapAndBumpTemplateExt<B> mip levels with anisotropic
//                                         filtered sampling, bump companion
//
// Only declarations live here; the member definitions are in
// image/bitmap_templates_impl.h and are instantiated once, for the pixel
// types below, in image/bitmap_templates.cpp. Code that needs another
// instantiation includes the impl header in its own .cpp.
//
// Pixel accessors check their coordinates (reads outside answer black with
// alpha 1, writes outside are ignored). Sampling reads only, so render
// threads may sample concurrently once levels and companion are built.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "image/bitmap.h"

class EasyThreadsGroup;

struct FloatGray {
    float v;
};

struct CharGray {
    uint8_t v;
};

struct CharRGBA {
    uint8_t r, g, b, a;
};

struct Vec2RG {
    float x, y;
};

template <class P>
class BitmapCoreTemplate : public Bitmap {
public:
    BitmapCoreTemplate() = default;
    ~BitmapCoreTemplate() override;

    void setSize(int32_t width, int32_t height) override;
    bool attachExternal(void* pixels, int32_t width, int32_t height) override;
    void clear() override;
    void getSize(int32_t& width, int32_t& height) override;
    void* pixelData() override;
    bool hasPixels() override;

    P* typedPixels() const { return static_cast<P*>(pixels); }
    // The pixel at (x, y), or null outside the bitmap.
    P* pixelAt(int32_t x, int32_t y) const
    {
        if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(bmWidth) ||
            static_cast<uint32_t>(y) >= static_cast<uint32_t>(bmHeight) || !pixels)
            return nullptr;
        return typedPixels() + static_cast<size_t>(y) * static_cast<size_t>(bmWidth) + static_cast<size_t>(x);
    }

protected:
    // Frees an owned array, forgets an external one; size 0 x 0.
    void releaseArray();
};

// Pixel arrays of bitmaps: large ones are asked to sit on huge pages (one
// page fault per 2 MB instead of one per 4 kB when they are first written).
// Freed with std::free; null when there is no memory. The contents are not
// set.
void* allocatePixelArray(size_t bytes);
// The same, every byte zero.
void* allocateZeroedPixelArray(size_t bytes);

template <class P, class G, class C, class A>
class BitmapInterpolatedTemplate : public BitmapCoreTemplate<P> {
public:
    BitmapInterpolatedTemplate() = default;

    int32_t pixelType() override;
    rgba sampleRGBA(float u, float v) override;
    rgb sampleRGB(float u, float v) override;
    float sampleGray(float u, float v) override;
    rgba getPixelRGBA(int32_t x, int32_t y) override;
    rgb getPixelRGB(int32_t x, int32_t y) override;
    float getPixelGray(int32_t x, int32_t y) override;
    // Final: the bulk fills below store exactly what these store.
    void setPixelRGBA(int32_t x, int32_t y, const rgba& c) final;
    void setPixelRGB(int32_t x, int32_t y, const rgb& c) final;
    void setPixelGray(int32_t x, int32_t y, float v) final;

    // Every pixel set as `setPixelRGBA` (`setPixelGray`) would set it, in
    // one pass over the array (no invalidate).
    void fillStoredRGBA(const rgba& c);
    void fillStoredGray(float v);

    // Bilinear lookups in the interpolation types, for the filtered sampler.
    G bilinearGray(float u, float v) const;
    C bilinearRGB(float u, float v) const;
    A bilinearRGBA(float u, float v) const;
};

class BitmapVec2d;

template <class Base>
class BitmapWithMipMapAndBumpTemplateExt : public Base {
public:
    BitmapWithMipMapAndBumpTemplateExt() = default;
    ~BitmapWithMipMapAndBumpTemplateExt() override;

    void clear() override;
    // Sets the changed flag, drops the levels and empties the bump companion.
    void invalidate() override;
    rgba sampleRGBAFiltered(const TexCoordDeriv& c, const MipSampleParams& m) override;
    rgb sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams& m) override;
    float sampleGrayFiltered(const TexCoordDeriv& c, const MipSampleParams& m) override;
    BitmapVec2d* bumpCompanion() override;
    int32_t buildMipLevels() override;
    int32_t buildBump() override;

    Bitmap** levels = nullptr;  // entry 0 is this bitmap; the others are owned
    ObjectRef bump;             // the companion, a BitmapVec2d
    int32_t levelCount = 0;

private:
    void dropLevels();
};

// The mix-in name that the concrete classes carry with their four parameters.
template <class P, class G, class C, class A>
class BitmapWithMipMapAndBumpTemplate
    : public BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<P, G, C, A>> {
};

class BitmapFloatGray : public BitmapWithMipMapAndBumpTemplate<FloatGray, FloatGray, FloatGray, FloatGray> {
public:
    BitmapFloatGray* asFloatGray() override;

    // Image filters (image/bitmap_filters.h).
    void filter5x5(const float kernel[25]);
    void erode(int32_t iterations);
    void waveStep(BitmapFloatGray& current, BitmapFloatGray& previous, float damping);
    void maskPair(BitmapFloatGray& second, Bitmap& mask);
    void addScaled(Bitmap& a, float c);
    void lerpFrom(Bitmap& a, Bitmap& b, float t);
};

class BitmapCharGray : public BitmapWithMipMapAndBumpTemplate<CharGray, FloatGray, FloatGray, FloatGray> {
};

class BitmapFloatRGB : public BitmapWithMipMapAndBumpTemplate<rgb, FloatGray, rgb, rgb> {
public:
    BitmapFloatRGB* asFloatRGB() override;

    // Image filters (image/bitmap_filters.h).
    void filter5x5(const float kernel[25], int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void filterRows(const float* kernel, int32_t n);
    void filterColumns(const float* kernel, int32_t n);
    void dither(int32_t mode, float step);
    void splatPattern(Bitmap& pattern, const MipSampleParams& m, int32_t cx, int32_t cy, float dx, float dy,
                      const rgb& total, rgb* scratch, size_t scratchCount, float offset, float scale);
};

class BitmapFloatRGBA : public BitmapWithMipMapAndBumpTemplate<rgba, FloatGray, rgb, rgba> {
public:
    BitmapFloatRGBA* asFloatRGBA() override;

    // Threaded bilinear resampling of `source` into this bitmap's size
    // (image/bitmap_draw.h).
    void resampleFrom(Bitmap& source, EasyThreadsGroup* group, int32_t threads);
};

class BitmapCharRGBA : public BitmapWithMipMapAndBumpTemplate<CharRGBA, FloatGray, rgb, rgba> {
public:
    BitmapCharRGBA* asCharRGBA() override;
};

// Two components x, y; gray is the vector's length, RGB is (x, y, 0).
class BitmapVec2dCore : public BitmapInterpolatedTemplate<Vec2RG, Vec2RG, Vec2RG, Vec2RG> {
};

class BitmapVec2d : public BitmapWithMipMapAndBumpTemplateExt<BitmapVec2dCore> {
public:
    // A new empty companion (flags 1, no pixels, no levels); null without memory.
    static BitmapVec2d* create();
};

extern template class BitmapCoreTemplate<FloatGray>;
extern template class BitmapCoreTemplate<CharGray>;
extern template class BitmapCoreTemplate<rgb>;
extern template class BitmapCoreTemplate<rgba>;
extern template class BitmapCoreTemplate<CharRGBA>;
extern template class BitmapCoreTemplate<Vec2RG>;
extern template class BitmapInterpolatedTemplate<FloatGray, FloatGray, FloatGray, FloatGray>;
extern template class BitmapInterpolatedTemplate<CharGray, FloatGray, FloatGray, FloatGray>;
extern template class BitmapInterpolatedTemplate<rgb, FloatGray, rgb, rgb>;
extern template class BitmapInterpolatedTemplate<rgba, FloatGray, rgb, rgba>;
extern template class BitmapInterpolatedTemplate<CharRGBA, FloatGray, rgb, rgba>;
extern template class BitmapInterpolatedTemplate<Vec2RG, Vec2RG, Vec2RG, Vec2RG>;
extern template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<FloatGray, FloatGray, FloatGray, FloatGray>>;
extern template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<CharGray, FloatGray, FloatGray, FloatGray>>;
extern template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<rgb, FloatGray, rgb, rgb>>;
extern template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<rgba, FloatGray, rgb, rgba>>;
extern template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<CharRGBA, FloatGray, rgb, rgba>>;
extern template class BitmapWithMipMapAndBumpTemplateExt<BitmapVec2dCore>;

// Mip-level choice of a filtered lookup (exposed for tests and for the
// frame buffers that sample through the same rule).
struct MipLevelChoice {
    int32_t level;     // may lie beyond the last level
    float fraction;    // weight of level + 1
    float major;       // footprint length along the axis, in pixels
    float minor;       // footprint width across it, in pixels
    float axisU, axisV;  // the major axis in texture units
};
MipLevelChoice chooseMipLevel(const TexCoordDeriv& c, const MipSampleParams& m, int32_t width,
                              int32_t height);
// Taps along the major axis: floor(major / minor + 0.8), 1 to maxAniso; a
// footprint without a defined ratio (0 / 0 after a parallel pair of
// derivatives, not-a-number input) takes one tap.
int32_t anisoTapCount(const MipLevelChoice& choice, const MipSampleParams& m);
