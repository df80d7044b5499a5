// The wire source of the wireframe debug surface: the triangle edges of the
// hit drawn by a UV-wire texture it carries, so that one pool record holds
// both and the surface needs nothing else.
#pragma once

#include "shading/surfaces/surfaces_basic.h"
#include "shading/textures/texture.h"

// The texture's colour as the wire colour and its alpha as the coverage.
class TextureWireFunction final : public WireFunction {
public:
    TextureWireFunction(const Rgba& line, const Rgba& fill, float width, float fade) : texture(line, fill, width, fade)
    {
    }
    void wireAt(RayContext& rc, Vec3f& colour, float& w) override;
    t_uv_wire texture;
};
