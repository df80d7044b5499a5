// Image textures: a mapping turns the hit into image coordinates, the
// bitmap's lookup gives the colour.
//
// The bitmap is the scene's (its holder keeps it alive for the render); the
// texture only refers to it. Lookups wrap at the edges and put pixel centres
// at u = (x + 0.5) / width.
#pragma once

#include "image/bitmap.h"
#include "shading/textures/texture.h"

class Mapping;

// The base of the image textures.
class TextureToneMapped : public Texture {};

class TextureBitmap : public TextureToneMapped {
public:
    TextureBitmap(Mapping* m, Bitmap* b) : mapping(m), image(b) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& p) override;
    // The image's red and green as a vector in the mapping's tangent frame
    // (r tangentU + g tangentV), blue as the fourth value; returns alpha.
    float evaluateGradient(float out[4], RayContext& rc) override;
    // The mapping's flags, in node space, with alpha when the image has one.
    uint32_t textureFlags() override;
    float meanValue() override;
    Mapping* mapping;
    Bitmap* image;
};

// With a filtered lookup sized by the coordinates' derivatives.
class TextureBitmapLod final : public TextureBitmap {
public:
    TextureBitmapLod(Mapping* m, Bitmap* b, const MipSampleParams& p) : TextureBitmap(m, b), lod(p) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    // As the plain bitmap's, through the filtered lookup.
    float evaluateGradient(float out[4], RayContext& rc) override;
    MipSampleParams lod;
};
