#include "shading/textures/textures_bitmap.h"

#include "shading/textures/mappings.h"

namespace {
Rgba fromImage(const rgba& c) { return Rgba{c.r, c.g, c.b, c.a}; }
}  // namespace

void TextureBitmap::evaluateAtHit(Rgba& out, RayContext& rc)
{
    float c[6];
    mapping->map(c, rc);
    out = fromImage(image->sampleRGBA(c[0], c[1]));
}

void TextureBitmap::evaluate(Rgba& out, const Vec3f& p)
{
    float c[2];
    mapping->mapPoint(c, p);
    out = fromImage(image->sampleRGBA(c[0], c[1]));
}

uint32_t TextureBitmap::textureFlags() { return mapping->textureFlags(); }

float TextureBitmap::meanValue()
{
    const rgb m = image->averageRGB();
    return (m.r + m.g + m.b) / 3.0f;
}

void TextureBitmapLod::evaluateAtHit(Rgba& out, RayContext& rc)
{
    float c[6];
    mapping->map(c, rc);
    const TexCoordDeriv d{c[0], c[1], c[2], c[3], c[4], c[5]};
    out = fromImage(image->sampleRGBAFiltered(d, lod));
}
