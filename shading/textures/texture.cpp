#include "shading/textures/texture.h"

#include "raytrace/raycontext.h"

void Texture::evaluateAtHit(Rgba& out, RayContext& rc) { evaluate(out, rc.point); }
void Texture::evaluate(Rgba& out, const Vec3f&) { out = Rgba{0, 0, 0, 1}; }

float Texture::evaluateGradient(float out[4], RayContext&)
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    return 1.0f;
}

uint32_t Texture::textureFlags() { return 0; }
bool Texture::visitConstant(ToneMapper&) { return false; }
Texture* Texture::scaledCopy(ShaderBuildContext&, const Vec3f&) { return nullptr; }
bool Texture::constantColor(Vec3f&) { return false; }

float Texture::meanValue()
{
    Vec3f c;
    if (constantColor(c)) return (c.x + c.y + c.z) / 3.0f;
    return 1.0f;
}

void TextureFilterColor::evaluateAtHit(Rgba& out, RayContext& rc)
{
    A->evaluateAtHit(out, rc);
    out.r *= colour.x;
    out.g *= colour.y;
    out.b *= colour.z;
}

void TextureFilterColor::evaluate(Rgba& out, const Vec3f& point)
{
    A->evaluate(out, point);
    out.r *= colour.x;
    out.g *= colour.y;
    out.b *= colour.z;
}

float TextureFilterColor::meanValue() { return A->meanValue() * (colour.x + colour.y + colour.z) / 3.0f; }

Vec3f textureColourAt(Texture* t, RayContext& rc)
{
    Rgba c;
    t->evaluateAtHit(c, rc);
    return c.rgb();
}
