// Image textures: a mapping turns the hit into image coordinates, the
// bitmap's lookup gives the colour.
//
// The bitmap is the scene's (its holder keeps it alive for the render); the
// texture only refers to it. Lookups wrap at the edges and put pixel centres
// at u = (x + 0.5) / width.
#pragma once

#include <utility>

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
    // The image at mapped coordinates (u, v and their derivatives); the
    // border colour (0, 0, 0, 0) where they are not finite.
    Rgba lookupAt(const float c[6]);
    Mapping* mapping;
    Bitmap* image;
};

// With a filtered lookup sized by the coordinates' derivatives.
class TextureBitmapLod : public TextureBitmap {
public:
    TextureBitmapLod(Mapping* m, Bitmap* b, const MipSampleParams& p) : TextureBitmap(m, b), lod(p) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    // As the plain bitmap's, through the filtered lookup.
    float evaluateGradient(float out[4], RayContext& rc) override;
    // Through the filtered lookup.
    Rgba lookupAt(const float c[6]);
    MipSampleParams lod;
};

// Wrap modes per axis: 0 nothing outside [0, 1] (the border colour), 1
// repeat, 2 mirror, 3 clamp to the edge (the centres of the edge pixels, so
// the repeating lookup never blends in the opposite edge; `size` pixels
// along the axis). False when the coordinate gives the border; otherwise it
// is brought to where the lookup reads.
bool wrapCoordinate(float& c, uint16_t mode, int32_t size);

// An image texture whose coordinates pass the wrap test first: outside it
// the border colour.
template <class Base>
class TextureBitmapWrapped : public Base {
public:
    template <class... A>
    TextureBitmapWrapped(const Rgba& b, uint16_t u, uint16_t v, A&&... args)
        : Base(std::forward<A>(args)...), border(b), wrapU(u), wrapV(v)
    {
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override
    {
        float c[6];
        this->mapping->map(c, rc);
        out = lookupAt(c);
    }
    void evaluate(Rgba& out, const Vec3f& p) override
    {
        float c[6] = {0, 0, 0, 0, 0, 0};
        this->mapping->mapPoint(c, p);
        out = lookupAt(c);
    }
    Rgba lookupAt(const float c[6])
    {
        float w[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
        if (!wrapCoordinate(w[0], wrapU, this->image->width()) || !wrapCoordinate(w[1], wrapV, this->image->height()))
            return border;
        return Base::lookupAt(w);
    }
    Rgba border;
    uint16_t wrapU, wrapV;
};

// The bump of a tangent-space normal map: with the image colour k and
// n = 2 (k - 0.5), U n.x + V n.y + N (n.z - 1) (U, V the mapping's
// tangents, N the shading normal), fourth value 1; returns the image's alpha.
Rgba normalMapBump(Mapping& mapping, const Rgba& k, RayContext& rc, float out[4]);

template <class Base, int Kind>
class TextureBitmapNormalMap final : public Base {
public:
    using Base::Base;
    float evaluateGradient(float out[4], RayContext& rc) override
    {
        float c[6];
        this->mapping->map(c, rc);
        return normalMapBump(*this->mapping, Base::lookupAt(c), rc, out).a;
    }
};
