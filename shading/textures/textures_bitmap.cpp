#include "shading/textures/textures_bitmap.h"

#include <cmath>

#include "geometry/raycontext.h"
#include "shading/textures/mappings.h"

namespace {
Rgba fromImage(const rgba& c) { return Rgba{c.r, c.g, c.b, c.a}; }
}  // namespace

namespace {

// Coordinates that are not finite (a mapping of size or scale 0) never reach
// the image's index arithmetic: they read the border colour, clear black.
bool finite2(const float* c) { return std::isfinite(c[0]) && std::isfinite(c[1]); }
constexpr rgba kBorder{0.0f, 0.0f, 0.0f, 0.0f};

rgba sampleAt(Bitmap& image, const float* c) { return finite2(c) ? image.sampleRGBA(c[0], c[1]) : kBorder; }

}  // namespace

void TextureBitmap::evaluateAtHit(Rgba& out, RayContext& rc)
{
    float c[6];
    mapping->map(c, rc);
    out = fromImage(sampleAt(*image, c));
}

void TextureBitmap::evaluate(Rgba& out, const Vec3f& p)
{
    float c[2];
    mapping->mapPoint(c, p);
    out = fromImage(sampleAt(*image, c));
}

namespace {

float tangentGradient(Mapping& mapping, const rgba& v, RayContext& rc, float out[4])
{
    Vec3f tu{0, 0, 0}, tv{0, 0, 0};
    mapping.tangents(rc, tu, tv);
    const Vec3f g = v.r * tu + v.g * tv;
    out[0] = g.x;
    out[1] = g.y;
    out[2] = g.z;
    out[3] = v.b;
    return v.a;
}

}  // namespace

float TextureBitmap::evaluateGradient(float out[4], RayContext& rc)
{
    float c[6];
    mapping->map(c, rc);
    return tangentGradient(*mapping, sampleAt(*image, c), rc, out);
}

float TextureBitmapLod::evaluateGradient(float out[4], RayContext& rc)
{
    float c[6];
    mapping->map(c, rc);
    const TexCoordDeriv d{c[0], c[1], c[2], c[3], c[4], c[5]};
    return tangentGradient(*mapping, finite2(c) ? image->sampleRGBAFiltered(d, lod) : kBorder, rc, out);
}

uint32_t TextureBitmap::textureFlags()
{
    return mapping->textureFlags() | TF_NODE_SPACE | (image->hasAlphaCached() ? uint32_t(TF_ALPHA) : 0u);
}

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
    out = fromImage(finite2(c) ? image->sampleRGBAFiltered(d, lod) : kBorder);
}

Rgba TextureBitmap::lookupAt(const float c[6]) { return fromImage(sampleAt(*image, c)); }

Rgba TextureBitmapLod::lookupAt(const float c[6])
{
    const TexCoordDeriv d{c[0], c[1], c[2], c[3], c[4], c[5]};
    return fromImage(finite2(c) ? image->sampleRGBAFiltered(d, lod) : kBorder);
}

bool wrapCoordinate(float& c, uint16_t mode, int32_t size)
{
    if (!std::isfinite(c)) return false;
    switch (mode) {
    case 0: return c >= 0.0f && c <= 1.0f;
    case 2: {
        // Mirrored repeat: every odd tile reads backwards. Across a mirror
        // line the neighbour of an edge pixel is that same pixel, so the
        // filtered lookup stops at the edge pixels' centres (the lookup
        // itself repeats and would blend in the opposite edge).
        const float a = std::fabs(c);
        const float whole = std::floor(a);
        const float f = a - whole;
        c = std::fmod(whole, 2.0f) != 0.0f ? 1.0f - f : f;
        return wrapCoordinate(c, 3, size);
    }
    case 3: {
        const float edge = size > 0 ? 0.5f / float(size) : 0.0f;
        c = c < edge ? edge : (c > 1.0f - edge ? 1.0f - edge : c);
        return true;
    }
    default: return true;
    }
}

Rgba normalMapBump(Mapping& mapping, const Rgba& k, RayContext& rc, float out[4])
{
    Vec3f U{0, 0, 0}, V{0, 0, 0};
    mapping.tangents(rc, U, V);
    const Vec3f n{2.0f * (k.r - 0.5f), 2.0f * (k.g - 0.5f), 2.0f * (k.b - 0.5f)};
    const Vec3f g = U * n.x + V * n.y + rc.shadingNormal * (n.z - 1.0f);
    out[0] = g.x;
    out[1] = g.y;
    out[2] = g.z;
    out[3] = 1.0f;
    return k;
}
