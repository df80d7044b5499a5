/*
 * Evaluates a tree of textures: leaves give a colour, and filters evaluate their inputs A and B
 * and then combine, scale or replace the result. There are two routes, one with the full hit
 * context and one with a bare point, and a filter passes the call down the route it came by. Some
 * nodes depend on the ray's direction, normals or differentials, and so do their full work only on
 * the hit route. The direction rotator alters the shared context for the length of one call and
 * puts it back; the node-space filter works on a copy.
 */
#include "shading/textures/texture.h"

#include <cmath>
#include <cstring>

#include "core/samplechannels.h"
#include "geometry/boxlocal.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/shape.h"
#include "raytrace/scene/instances.h"
#include "shading/colour/tonemappers.h"
#include "shading/nodes/shaderbuild.h"

// A texture that depends on position alone need override only evaluate; one that overrides neither
// is opaque black.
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
    // Only a constant texture has a known mean here. Any other answers 1, so a subclass that can
    // estimate better has to override this.
    if (constantColor(c)) return (c.x + c.y + c.z) / 3.0f;
    return 1.0f;
}

void TextureFilterColor::evaluateAtHit(Rgba& out, RayContext& rc)
{
    A->evaluateAtHit(out, rc);
    // Only the colour is filtered; alpha passes through as A gave it.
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

bool t_color::visitConstant(ToneMapper& tm)
{
    // Rewrites the stored colour in place, so a second visit would apply the inverse curve again.
    tm.inverseRgba(&colour.r);
    return true;
}

// Always a new texture: the original may be shared by other materials
// through the compile cache, so it is never changed in place.
Texture* t_color::scaledCopy(ShaderBuildContext& bc, const Vec3f& c)
{
    return bc.make<t_color>(Rgba{colour.r * c.x, colour.g * c.y, colour.b * c.z, colour.a});
}

Texture* TextureFilterTexture::scaledCopy(ShaderBuildContext& bc, const Vec3f& c)
{
    // Just one input of a product may take the factor: scaling both by 0.5 would darken the result
    // to 0.25. A is tried first, the other input is shared unchanged, and null means neither could
    // be scaled.
    if (Texture* a = A->scaledCopy(bc, c))
        return bc.make<TextureFilterTexture>(a, B);
    if (Texture* b = B->scaledCopy(bc, c))
        return bc.make<TextureFilterTexture>(A, b);
    return nullptr;
}

Texture* TextureFilterColor::scaledCopy(ShaderBuildContext& bc, const Vec3f& c)
{
    // The factor goes into the filter colour, so A need not support scaling and is shared with the
    // copy.
    return bc.make<TextureFilterColor>(A, Vec3f{colour.x * c.x, colour.y * c.y, colour.z * c.z});
}

namespace {

// Restores the direction and the leaf behind it however the evaluation ends.
struct SavedDirection {
    RayContext& rc;
    Vec3f direction;
    OctreeNode* leaf;
    explicit SavedDirection(RayContext& r) : rc(r), direction(r.direction), leaf(r.leaf) {}
    ~SavedDirection()
    {
        rc.direction = direction;
        rc.leaf = leaf;
    }
    SavedDirection(const SavedDirection&) = delete;
    SavedDirection& operator=(const SavedDirection&) = delete;
};

}  // namespace

void TextureRevDirRotatorWithFilter::evaluateAtHit(Rgba& out, RayContext& rc)
{
    // The context belongs to the caller, who goes on using it after this lookup, so the turned
    // direction must not outlast the call.
    SavedDirection saved(rc);
    // Without an envelope the stored rotation is used as it is; with one, this copy is
    // overwritten, so the shared texture is not modified.
    Mat3f r = rotation;
    if (envelope) {
        // The envelope's angles turn the frame's axes (rows) at the ray's
        // time: a direction enters that frame through their transpose, then
        // goes through the stored rotation.
        const Vec3f a = envelope->anglesAt(rc.traceState ? rc.traceState->time : 0.5f);
        Mat3f keyed = Mat3f::fromAngles(a.x, a.y, a.z);
        keyed.transpose();
        r.multiplyInto(keyed, rotation);
    }
    Vec3f d;
    r.rowTimes(saved.direction, d);
    rc.direction = d;
    A->evaluateAtHit(out, rc);
    out.r *= colour.x;
    out.g *= colour.y;
    out.b *= colour.z;
}

void TextureRevDirRotatorWithFilter::evaluate(Rgba& out, const Vec3f& p)
{
    // There is no ray direction to turn on this route, so only the colour filter applies.
    A->evaluate(out, p);
    out.r *= colour.x;
    out.g *= colour.y;
    out.b *= colour.z;
}

float TextureRevDirRotatorWithFilter::meanValue() { return A->meanValue() * (colour.x + colour.y + colour.z) / 3.0f; }

float TextureFilterColor::meanValue() { return A->meanValue() * (colour.x + colour.y + colour.z) / 3.0f; }

namespace {

// Alpha is multiplied too, unlike in the colour filter.
void multiply(Rgba& a, const Rgba& b)
{
    a.r *= b.r;
    a.g *= b.g;
    a.b *= b.b;
    a.a *= b.a;
}

void multiplyAddNegative(Rgba& a, const Rgba& b)
{
    // The same as 1 - b (1 - a): b fades a towards white. With a = 0.2 and b = 0.5 the result is
    // 0.1 + 0.5 = 0.6, and b = 0 gives white. Alpha stays that of a.
    a.r = a.r * b.r + (1.0f - b.r);
    a.g = a.g * b.g + (1.0f - b.g);
    a.b = a.b * b.b + (1.0f - b.b);
}

// The direction runs towards the surface, so a negative cosine means the side the normal points
// to; exactly edge-on counts as the back.
bool frontSide(const RayContext& rc) { return dot(rc.geometricNormal, rc.direction) < 0.0f; }

}  // namespace

float TextureMix2::evaluateGradient(float out[4], RayContext& rc)
{
    float b[4];
    const float r = A->evaluateGradient(out, rc);
    // B writes to its own buffer so that its gradient can be added to A's instead of replacing it.
    B->evaluateGradient(b, rc);
    for (int i = 0; i < 4; ++i) out[i] += b[i];
    return r;
}

namespace {

void addWeighted(Rgba& out, const Rgba& c, const Rgba& w)
{
    out.r += c.r * w.r;
    out.g += c.g * w.g;
    out.b += c.b * w.b;
    out.a += c.a * w.a;
}

}  // namespace

// The callable picks the hit or the point route, so both share one summation. A is required and B
// may be null.
template <class Evaluate>
void TextureWeightedSum::sum(Rgba& out, Evaluate evaluate)
{
    Rgba c;
    // Alpha starts at 0 as well, because it is summed with its own weight like the colour
    // channels.
    out = Rgba{0, 0, 0, 0};
    evaluate(A, c);
    addWeighted(out, c, weightA);
    if (!B) return;
    evaluate(B, c);
    addWeighted(out, c, weightB);
}

void TextureWeightedSum::evaluateAtHit(Rgba& out, RayContext& rc)
{
    sum(out, [&rc](Texture* t, Rgba& c) { t->evaluateAtHit(c, rc); });
}

void TextureWeightedSum::evaluate(Rgba& out, const Vec3f& p)
{
    sum(out, [&p](Texture* t, Rgba& c) { t->evaluate(c, p); });
}

float TextureWeightedSum::meanValue()
{
    // A weight counts by the mean of its three colour channels; its alpha has no part in the mean
    // brightness.
    const auto grey = [](const Rgba& w) { return (w.r + w.g + w.b) / 3.0f; };
    return A->meanValue() * grey(weightA) + (B ? B->meanValue() * grey(weightB) : 0.0f);
}

void TextureFilterTexture::evaluateAtHit(Rgba& out, RayContext& rc)
{
    Rgba b;
    A->evaluateAtHit(out, rc);
    B->evaluateAtHit(b, rc);
    multiply(out, b);
}

void TextureFilterTexture::evaluate(Rgba& out, const Vec3f& p)
{
    Rgba b;
    A->evaluate(out, p);
    B->evaluate(b, p);
    multiply(out, b);
}

void TextureFilterTextureMultiplyAndAddNegative::evaluateAtHit(Rgba& out, RayContext& rc)
{
    Rgba b;
    A->evaluateAtHit(out, rc);
    B->evaluateAtHit(b, rc);
    multiplyAddNegative(out, b);
}

void TextureFilterTextureMultiplyAndAddNegative::evaluate(Rgba& out, const Vec3f& p)
{
    Rgba b;
    A->evaluate(out, p);
    B->evaluate(b, p);
    multiplyAddNegative(out, b);
}

void TextureDoubleSided::evaluateAtHit(Rgba& out, RayContext& rc)
{
    (frontSide(rc) ? A : B)->evaluateAtHit(out, rc);
}

float TextureDoubleSided::evaluateGradient(float out[4], RayContext& rc)
{
    // Uses the same side test as the colour, so the gradient belongs to the texture that is seen.
    return (frontSide(rc) ? A : B)->evaluateGradient(out, rc);
}

// On entry out holds B's colour and a is A's result, of which only the alpha is read. As k falls
// to 0 the colour goes to white and alpha to 0; at k = 1 the colour is B times amount. For out.r =
// 0.4, amount = 0.5 and k = 0.5, red becomes 1 - 0.8 * 0.5 = 0.6.
void TextureFilterAlphaWithTransparency::combine(const Rgba& a, Rgba& out) const
{
    const float k = apply(a.a);
    out.r = 1.0f - (1.0f - out.r * amount) * k;
    out.g = 1.0f - (1.0f - out.g * amount) * k;
    out.b = 1.0f - (1.0f - out.b * amount) * k;
    out.a = out.a * amount * k;
}

void TextureFilterAlphaWithTransparency::evaluateAtHit(Rgba& out, RayContext& rc)
{
    Rgba a;
    A->evaluateAtHit(a, rc);
    B->evaluateAtHit(out, rc);
    combine(a, out);
}

void TextureFilterAlphaWithTransparency::evaluate(Rgba& out, const Vec3f& p)
{
    Rgba a;
    A->evaluate(a, p);
    B->evaluate(out, p);
    combine(a, out);
}

namespace {

// Stops at the first input whose mean colour is strictly above the threshold, so later inputs are
// not evaluated and cheap ones pay off in front. An empty list gives opaque black; out doubles as
// scratch space.
template <class Eval>
void logicOr(Rgba& out, Texture* const* inputs, int32_t count, float threshold, Eval eval)
{
    for (int32_t i = 0; i < count; ++i) {
        eval(inputs[i], out);
        if ((out.r + out.g + out.b) / 3.0f > threshold) {
            out = Rgba{1, 1, 1, 1};
            return;
        }
    }
    out = Rgba{0, 0, 0, 1};
}

}  // namespace

void TextureLogicOr::evaluateAtHit(Rgba& out, RayContext& rc)
{
    logicOr(out, inputs, count, threshold, [&](Texture* t, Rgba& o) { t->evaluateAtHit(o, rc); });
}

void TextureLogicOr::evaluate(Rgba& out, const Vec3f& p)
{
    logicOr(out, inputs, count, threshold, [&](Texture* t, Rgba& o) { t->evaluate(o, p); });
}

void TextureFilterAlpha::evaluateAtHit(Rgba& out, RayContext& rc)
{
    A->evaluateAtHit(out, rc);
    // Only the alpha of A matters from here on: it is remapped and returned as an opaque grey, and
    // the colour is dropped.
    const float v = apply(out.a);
    out = Rgba{v, v, v, 1.0f};
}

void TextureFilterAlpha::evaluate(Rgba& out, const Vec3f& p)
{
    A->evaluate(out, p);
    const float v = apply(out.a);
    out = Rgba{v, v, v, 1.0f};
}

void TextureInputToneMapper::evaluateAtHit(Rgba& out, RayContext& rc)
{
    A->evaluateAtHit(out, rc);
    // The curve is inverted in place after A has written its result, so the order of these two
    // calls matters.
    toneMapper->inverseRgba(&out.r);
}

void TextureInputToneMapper::evaluate(Rgba& out, const Vec3f& p)
{
    A->evaluate(out, p);
    toneMapper->inverseRgba(&out.r);
}

// The angles are kept as cosines so that a lookup can compare them with a dot product and needs no
// trigonometry.
TextureNormalSpotCone::TextureNormalSpotCone(Texture* a, float firstAngle, float secondAngle)
    : TextureFilter(a), cos1(std::cos(firstAngle)), cos2(std::cos(secondAngle))
{
}

void TextureNormalSpotCone::evaluateAtHit(Rgba& out, RayContext& rc)
{
    A->evaluateAtHit(out, rc);
    // A larger cosine means a smaller angle, so this keeps A's colour within the second angle of
    // the normal, on either side of the surface. Outside it the colour goes black but alpha stays.
    if (std::fabs(dot(rc.geometricNormal, rc.direction)) > cos2) return;
    out.r = out.g = out.b = 0.0f;
}

// (1 - cos) / 2 is the share of the whole sphere that one cone of this half-angle covers: 60
// degrees gives 0.25.
float TextureNormalSpotCone::meanValue() { return A->meanValue() * (1.0f - cos2) / 2.0f; }

void t_fresnel::evaluateAtHit(Rgba& out, RayContext& rc)
{
    A->evaluateAtHit(out, rc);
    const float c = dot(rc.workingNormal, rc.direction);
    // A negative cosine means the ray arrives against the normal and takes ior; otherwise it is
    // leaving, and the ratio is inverted.
    const float F = fresnelDielectric(std::fabs(c), c < 0.0f ? ior : 1.0f / ior);
    // With F = 0.04, scale = 2 and offset = 0.1 the colour is multiplied by 0.18.
    const float w = F * scale + offset;
    out.r *= w;
    out.g *= w;
    out.b *= w;
}

// A bare point has no viewing angle, so the reflectance term is left out and A is not evaluated.
void t_fresnel::evaluate(Rgba& out, const Vec3f&) { out = Rgba{offset, offset, offset, 1.0f}; }

// One colour that is not fully opaque is enough to need alpha handling.
uint32_t t_uv_wire::textureFlags() { return (line.a != 1.0f || fill.a != 1.0f) ? uint32_t(TF_ALPHA) : 0u; }

void t_uv_wire::evaluateAtHit(Rgba& out, RayContext& rc)
{
    // Set first because each early return below answers with the fill colour: no differentials, no
    // shape, no usable footprint or no triangle.
    out = fill;
    if (!(rc.flags & RC_DIFFERENTIALS) || !rc.hitShape) return;
    const RayDifferentials* d = rc.differentials();
    const Vec3f& n = rc.geometricNormal;
    // e1 lies in the surface across the view, and e2, built from it, lies in the surface along the
    // view, where a slanted footprint stretches.
    Vec3f e1 = cross(n, rc.direction);
    if (lengthSquared(e1) == 0.0f) {
        // Along the normal: any direction across the surface measures the
        // footprint; one from the axis the normal leans least towards.
        const float x2 = n.x * n.x, y2 = n.y * n.y, z2 = n.z * n.z;
        const Vec3f axis = x2 <= y2 && x2 <= z2 ? Vec3f{1, 0, 0} : y2 <= z2 ? Vec3f{0, 1, 0} : Vec3f{0, 0, 1};
        e1 = normalize(cross(n, axis));
    } else {
        e1 = normalize(e1);
    }
    const Vec3f e2 = normalize(cross(n, e1));
    // Half the narrower extent of the pixel footprint, so a grazing view does not thicken the
    // lines. Extents of 0.02 and 0.06 give s = 0.01.
    const float s = std::fmin(std::fabs(dot(d->dPdx, e1)) + std::fabs(dot(d->dPdy, e1)),
                              std::fabs(dot(d->dPdx, e2)) + std::fabs(dot(d->dPdy, e2))) /
                    2.0f;
    // Catches NaN as well as 0, either of which would spoil the division by s below.
    if (!(s > 0.0f)) return;
    float c[9];
    if (rc.hitShape->hitTriangleCorners(rc, c) <= 0) return;
    const Vec3f corner[3] = {{c[0], c[1], c[2]}, {c[3], c[4], c[5]}, {c[6], c[7], c[8]}};
    // Squared distance to the nearest edge, starting from the largest float so that the first
    // usable edge replaces it; the root is taken once, after the loop.
    float D = 3.4028235e38f;
    for (int i = 0; i < 3; ++i) {
        const Vec3f e = corner[(i + 1) % 3] - corner[i];
        const float ee = dot(e, e);
        // Two corners that coincide form no line, and ee would be a zero divisor.
        if (ee == 0.0f) continue;
        const Vec3f q = rc.point - corner[i];
        const Vec3f perp = q - (dot(q, e) / ee) * e;
        D = std::fmin(D, dot(perp, perp));
    }
    // Distance beyond the line's edge, in units of s, which keeps the width steady on screen. A
    // point 0.05 from an edge with s = 0.01 and width = 3 gives g = 2; with fade = 4 that is an
    // even blend.
    const float g = std::sqrt(D) / s - width;
    if (g < 0.0f) {
        out = line;
    } else if (g <= fade) {
        // When fade is 0 this branch is reached only with g = 0, and the test avoids 0 / 0.
        const float u = fade > 0.0f ? g / fade : 1.0f;
        out = Rgba{(1 - u) * line.r + u * fill.r, (1 - u) * line.g + u * fill.g, (1 - u) * line.b + u * fill.b,
                   (1 - u) * line.a + u * fill.a};
    }
}

Vec3f textureColourAt(Texture* t, RayContext& rc)
{
    Rgba c;
    t->evaluateAtHit(c, rc);
    return c.rgb();
}

// ---- node space ----

namespace {

// The context flags a texture read in node space does without.
constexpr uint32_t kNodeSpaceClearedFlags = 0x40u | 0x200u | 0x800u | 0x2000u | 0x200000u;

// The instance block of the hit, when the hit shape is an instance.
bool hitInstanceBlock(const RayContext& rc, InstanceBlock& block)
{
    // The scratch bytes hold an instance block only if an instance was hit, so this test has to
    // come before the copy; on false, block is left unset.
    if (!rc.hitShape || !rc.hitShape->asInstance()) return false;
    std::memcpy(&block, rc.shapeScratch, sizeof block);
    return true;
}

Vec3f rowTimesOf(const Mat3f& m, const Vec3f& v)
{
    Vec3f out;
    m.rowTimes(v, out);
    return out;
}

// Keeps the fallback for a vector of zero length, which has no direction to normalise.
Vec3f unitOr(const Vec3f& v, const Vec3f& fallback)
{
    const float l = length(v);
    return l > 0.0f ? v / l : fallback;
}

// rc brought into the node space of the block: points and directions
// through the inverse placement, normals through the placement's matrix.
bool toNodeSpace(const RayContext& rc, const InstanceBlock& block, RayContextD& out, Mat3f& m)
{
    m = block.placement.matrix();
    Mat3f inv;
    const float det = m.inverse(inv);
    // Rejects a flattened placement as well as an infinite or NaN determinant, before out is
    // touched; the caller then falls back to the original context.
    if (!(det != 0.0f) || !std::isfinite(det)) return false;
    // Starts from a full copy so that fields not converted below carry over, and the caller's
    // context stays as it was.
    out.rc = rc;
    RayContext& c = out.rc;
    // The node's frame as a box: its rows the columns of the inverse, the
    // size already in them.
    Mat3f box = inv;
    box.transpose();
    const Vec3f& p = block.placement.position;
    const Vec3f unit{1.0f, 1.0f, 1.0f};
    c.point = toBoxLocalPoint(p, box, unit, rc.point);
    c.origin = toBoxLocalPoint(p, box, unit, rc.origin);
    // Not normalised on purpose: origin, direction and point go through one linear map, so origin
    // + t * direction reaches the point at the same t as before.
    c.direction = rowTimesOf(inv, rc.direction);
    Vec3f n[3] = {rc.geometricNormal, rc.shadingNormal, rc.workingNormal};
    for (Vec3f& v : n) {
        Vec3f w = v;
        // Going through the inverse like the points would tilt normals off the surface under
        // uneven scaling. The length changes here, so unitOr restores it and keeps the old normal
        // if the result vanishes.
        m.mulVector(w);
        v = unitOr(w, v);
    }
    c.geometricNormal = n[0];
    c.shadingNormal = n[1];
    c.workingNormal = n[2];
    c.flags &= ~kNodeSpaceClearedFlags;
    if ((rc.flags & RC_DIFFERENTIALS) != 0) {
        // The cast is needed only to call differentials() on a const context; the values are read
        // and copied, not changed.
        const RayDifferentials* d = const_cast<RayContext&>(rc).differentials();
        out.d = *d;
        out.d.dPdx = rowTimesOf(inv, d->dPdx);
        out.d.dPdy = rowTimesOf(inv, d->dPdy);
        out.d.dDdx = rowTimesOf(inv, d->dDdx);
        out.d.dDdy = rowTimesOf(inv, d->dDdy);
    } else {
        c.flags &= ~uint32_t(RC_DIFFERENTIALS);
    }
    return true;
}

}  // namespace

void t_node_filter::evaluateAtHit(Rgba& out, RayContext& rc)
{
    InstanceBlock block;
    RayContextD node;
    Mat3f m;
    // The order matters: block is filled by the first call and read by the second. If either
    // fails, A is evaluated in the unconverted context.
    if (!hitInstanceBlock(rc, block) || !toNodeSpace(rc, block, node, m)) {
        A->evaluateAtHit(out, rc);
        return;
    }
    // A works on the converted copy, so changes it makes to that context's own fields do not reach
    // the caller.
    A->evaluateAtHit(out, node.rc);
}

float t_node_filter::evaluateGradient(float out[4], RayContext& rc)
{
    InstanceBlock block;
    RayContextD node;
    Mat3f m;
    if (!hitInstanceBlock(rc, block) || !toNodeSpace(rc, block, node, m)) return A->evaluateGradient(out, rc);
    const float r = A->evaluateGradient(out, node.rc);
    // The gradient vector back to the placing space: scaled, then rotated.
    const Vec3f g = rowTimesOf(m, Vec3f{out[0], out[1], out[2]});
    // Only the three vector components are turned back; out[3] and the returned value pass through
    // as A gave them.
    out[0] = g.x;
    out[1] = g.y;
    out[2] = g.z;
    return r;
}
