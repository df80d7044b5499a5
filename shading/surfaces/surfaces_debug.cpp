/*
 * Wire colour and coverage both come from one texture read.
 */
#include "shading/surfaces/surfaces_debug.h"

// Alpha goes out unscaled.
void TextureWireFunction::wireAt(RayContext& rc, Vec3f& colour, float& w)
{
    Rgba c;
    texture.evaluateAtHit(c, rc);
    colour = c.rgb();
    w = c.a;
}
