// A float RGBA bitmap over the sphere of directions, filled from a texture
// known only as a function of direction (a backdrop), with a mip chain whose
// first reduced level is sampled from the texture over each pixel's area
// rather than averaged from the level above. A TextureBitmapLod over it then
// stands in for the texture, with filtered lookups.
#pragma once

#include <cstdint>

#include "image/bitmap_templates.h"

class EasyThreadsGroup;
class Mapping;
class Texture;

class BitmapPresampledTexture : public BitmapWithMipMapAndBumpTemplate<rgba, FloatGray, rgb, rgba> {
public:
    Texture* sourceTexture = nullptr;  // not owned
    Mapping* sourceMapping = nullptr;  // not owned: bitmap coordinates to directions

    // RGBA at the pixel centre through the plain interpolation.
    rgba getPixelRGBA(int32_t x, int32_t y) override;
    rgb getPixelRGB(int32_t x, int32_t y) override;
    // Mean of the three colour components.
    float sampleGray(float u, float v) override;
    float getPixelGray(int32_t x, int32_t y) override;
    // Valid: a source and its mapping are set and the bitmap has a size.
    bool hasPixels() override;
    // The presampled chain, on one thread.
    int32_t buildMipLevels() override;

    // Fills the bitmap from the source, then builds the chain with level 1
    // sampled from the source over each of its pixels; `threads` ways on
    // the group (on the calling thread without one). 1 when built (or
    // already there), 0 when the bitmap is not valid or memory fails.
    int32_t buildPresampled(EasyThreadsGroup* group, int32_t threads);

    // Samples per pixel side when a pixel is filled over its area.
    static constexpr int32_t kAreaSamples = 2;
};
