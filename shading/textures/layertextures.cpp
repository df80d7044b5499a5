/*
 * Computes colours and bump vectors at a ray hit, through blend layers, an inverting filter and
 * keyed gradients. A stack threads two values through its layers in list order: the accumulator a,
 * and u, the value that the alpha layers fade back to. A layer first has its texture evaluated
 * into a buffer preloaded with the accumulator, then mixes the result in by coverage, so a
 * gradient over the previous layer can read what lies beneath. Gradients reduce the hit to one
 * number and look it up in their envelope; their bump form turns a direction into a vector along
 * the surface. Order matters throughout, because the modes differ in what they leave in u.
 */
#include "shading/textures/layertextures.h"

#include <cmath>

#include "geometry/mesh/vertexmap.h"
#include "geometry/raycontext.h"

namespace {

Vec3f lerp3(const Vec3f& a, const Vec3f& b, float t) { return a * (1.0f - t) + b * t; }

void copy4(float d[4], const float s[4])
{
    for (int i = 0; i < 4; ++i) d[i] = s[i];
}

void blend4(float a[4], const float b[4], float t)
{
    // Works in place, and the fourth component is mixed with the same weight as the vector part.
    for (int i = 0; i < 4; ++i) a[i] = a[i] * (1.0f - t) + b[i] * t;
}

// The divide blend's value of one component. Over an accumulator of -1 (a
// subtractive layer below can leave one) the formula has no value: the
// component keeps the accumulator, as it does wherever the result would not
// be finite.
float divideValue(float a, float L)
{
    // Worked values: a = 0 gives k = 1 and D = (2L + 1) / 3, so L = 1 yields 1; a = 1 gives k = 0
    // and D = L / 3.
    const float d = a + 1.0f;
    if (d == 0.0f) return a;
    const float k = 2.0f * (1.0f / d - 0.5f);
    const float D = ((k + 1.0f) * L + k) * 0.33333334f;
    // An accumulator very close to -1 passes the zero test but can still overflow here.
    return std::isfinite(D) ? D : a;
}


}  // namespace

// ---------------------------------------------------------------- blend layers

float t_hyb_layer::layerColour(const Vec3f& a, Vec3f& L, RayContext& rc)
{
    Rgba c{a.x, a.y, a.z, 1.0f};
    layer->evaluateAtHit(c, rc);
    L = c.rgb();
    // A texture alpha of 0.5 under an opacity of 0.8 gives a coverage of 0.4.
    return c.a * opacity;
}

float t_hyb_layer::layerBump(const float a[4], float L[4], RayContext& rc)
{
    copy4(L, a);
    return layer->evaluateGradient(L, rc) * opacity;
}

void t_hyb_layer::evaluateAtHit(Rgba& out, RayContext& rc)
{
    // With nothing below, the layer blends over opaque black. What the caller left in out is not
    // read.
    Rgba below{0, 0, 0, 1};
    if (next) next->evaluateAtHit(below, rc);
    // u starts at zero, so an alpha layer used alone fades towards black rather than towards the
    // texture below.
    Vec3f a = below.rgb(), u{0, 0, 0};
    blendColour(a, u, rc);
    out = Rgba{a.x, a.y, a.z, below.a};
}

float t_hyb_layer::evaluateGradient(float out[4], RayContext& rc)
{
    float a[4] = {0, 0, 0, 0}, u[4] = {0, 0, 0, 0};
    if (next) next->evaluateGradient(a, rc);
    blendBump(a, u, rc);
    copy4(out, a);
    // The coverage is already blended in, so a caller that multiplies this result by its own
    // opacity gets just that opacity.
    return 1.0f;
}

uint32_t t_hyb_layer::textureFlags()
{
    return (layer ? layer->textureFlags() : 0u) | (next ? next->textureFlags() : 0u);
}

void t_hyb_normal::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    const float c = layerColour(a, L, rc);
    // u must be taken before a changes: a following alpha layer uses it to undo this layer where
    // its mask is low.
    u = a;
    a = lerp3(a, L, c);
}

void t_hyb_normal::blendBump(float a[4], float u[4], RayContext& rc)
{
    float L[4];
    const float c = layerBump(a, L, rc);
    copy4(u, a);
    blend4(a, L, c);
}

void t_hyb_additive::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    const float c = layerColour(a, L, rc);
    u = a;
    a = a + L * c;
}

void t_hyb_additive::blendBump(float a[4], float u[4], RayContext& rc)
{
    float L[4];
    const float c = layerBump(a, L, rc);
    copy4(u, a);
    // The fourth component is summed too, and the accumulator is not scaled down first as in the
    // normal mode.
    for (int i = 0; i < 4; ++i) a[i] += L[i] * c;
}

void t_hyb_substractive::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    const float c = layerColour(a, L, rc);
    a = a * (1.0f - c) - L * c;
    // u receives the layer's own colour here, not the earlier accumulator, so a following alpha
    // layer fades towards L.
    u = L;
}

void t_hyb_substractive::blendBump(float a[4], float u[4], RayContext& rc)
{
    float L[4];
    const float c = layerBump(a, L, rc);
    // Unlike the colour form, the vector part is not scaled by 1 - c; only the fourth component
    // is.
    for (int i = 0; i < 3; ++i) a[i] -= L[i] * c;
    a[3] *= 1.0f - c;
    copy4(u, L);
}

void t_hyb_difference::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    const float c = layerColour(a, L, rc);
    u = a;
    const Vec3f d{std::fabs(L.x - a.x), std::fabs(L.y - a.y), std::fabs(L.z - a.z)};
    // With a = 0.2, L = 0.7 and c = 0.5 the difference is 0.5 and the result 0.1 + 0.25 = 0.35.
    a = lerp3(a, d, c);
}

void t_hyb_difference::blendBump(float a[4], float u[4], RayContext& rc)
{
    float L[4];
    const float c = layerBump(a, L, rc);
    copy4(u, a);
    for (int i = 0; i < 3; ++i) a[i] = a[i] * (1.0f - c) + std::fabs(L[i] - a[i]) * c;
    // The fourth component is mixed normally, without the difference.
    a[3] = a[3] * (1.0f - c) + L[3] * c;
}

void t_hyb_multiplicative::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    const float c = layerColour(a, L, rc);
    u = a;
    // A subtractive layer can leave a negative accumulator; the test keeps a negative product out
    // of the square root, where it would become NaN and spread up the stack.
    auto root = [](float x) { return x > 0.0f ? std::sqrt(x) : 0.0f; };
    const Vec3f m{root(L.x * a.x), root(L.y * a.y), root(L.z * a.z)};
    a = lerp3(a, m, c);
}

void t_hyb_multiplicative::blendBump(float a[4], float u[4], RayContext& rc)
{
    float L[4];
    const float c = layerBump(a, L, rc);
    copy4(u, a);
    // Bump components are signed, so the product is used without a root and keeps its sign.
    for (int i = 0; i < 3; ++i) a[i] = a[i] * (1.0f - c) + L[i] * a[i] * c;
    a[3] = a[3] * (1.0f - c) + L[3] * c;
}

void t_hyb_divide::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    const float c = layerColour(a, L, rc);
    u = a;
    const Vec3f D{divideValue(a.x, L.x), divideValue(a.y, L.y), divideValue(a.z, L.z)};
    a = lerp3(a, D, c);
}

void t_hyb_divide::blendBump(float a[4], float u[4], RayContext& rc)
{
    float L[4];
    const float c = layerBump(a, L, rc);
    copy4(u, a);
    for (int i = 0; i < 3; ++i) a[i] = a[i] * (1.0f - c) + divideValue(a[i], L[i]) * c;
    a[3] = a[3] * (1.0f - c) + L[3] * c;
}

void t_hyb_alpha1::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Vec3f L;
    // Called only to fill L; the returned coverage is dropped, so the texture's alpha has no
    // influence on this mask.
    layerColour(a, L, rc);
    // A white mask gives weight 0 and keeps a; a black one at opacity 1 restores u completely. u
    // itself is left alone, so several alpha layers in a row fade towards the same value.
    a = lerp3(a, u, (1.0f - mean3(L)) * opacity);
}

void t_hyb_alpha1::blendBump(float a[4], float u[4], RayContext& rc)
{
    // The mask comes from the texture's colour even for bumps. Its buffer starts as opaque black
    // because the accumulator holds a vector here, not a colour.
    Rgba L{0, 0, 0, 1};
    layer->evaluateAtHit(L, rc);
    blend4(a, u, (1.0f - mean3(L.rgb())) * opacity);
}

void t_hyb_alpha2::blendColour(Vec3f& a, Vec3f& u, RayContext& rc)
{
    Rgba L{a.x, a.y, a.z, 1.0f};
    layer->evaluateAtHit(L, rc);
    // Only the alpha acts as the mask: alpha 0.25 at opacity 1 moves a three quarters of the way
    // back to u.
    a = lerp3(a, u, (1.0f - L.a) * opacity);
}

void t_hyb_alpha2::blendBump(float a[4], float u[4], RayContext& rc)
{
    Rgba L{0, 0, 0, 1};
    layer->evaluateAtHit(L, rc);
    blend4(a, u, (1.0f - L.a) * opacity);
}

void t_hyb_black::blendColour(Vec3f& a, Vec3f& u, RayContext&)
{
    // Saving a first lets a later alpha layer bring back what was there before the black start.
    // The layer's texture is never touched, which is why it may be null.
    u = a;
    a = Vec3f{0, 0, 0};
}

void t_hyb_black::blendBump(float a[4], float u[4], RayContext&) { copy4(u, a); }

HybMode hybModeOf(uint16_t opacityType, bool procedural)
{
    switch (opacityType) {
    case 1: return HybMode::substractive;
    case 2: return HybMode::difference;
    case 3: return HybMode::multiplicative;
    case 4: return HybMode::divide;
    // Only this type depends on the kind of texture: a procedural one masks by its alpha, another
    // by its mean colour.
    case 5: return procedural ? HybMode::alpha2 : HybMode::alpha1;
    case 7: return HybMode::additive;
    // Types 0, 6 and unlisted ones land here. No type yields black, so a caller wanting that layer
    // has to create it itself.
    default: return HybMode::normal;
    }
}

void t_hybrid::append(t_hyb_layer* l)
{
    // Walks to the last link on each call. The next pointer of l is not cleared, so anything
    // already chained to it joins the stack and must consist of blend layers too, since the
    // evaluation loops cast each link.
    t_hyb_layer** at = &first;
    while (*at) at = reinterpret_cast<t_hyb_layer**>(&(*at)->next);
    *at = l;
}

void t_hybrid::evaluateAtHit(Rgba& out, RayContext& rc)
{
    // The loop calls blendColour directly. A layer's own evaluateAtHit would treat next as the
    // texture below and recurse through the list in the opposite order.
    Vec3f a = base.rgb(), u{0, 0, 0};
    for (Texture* t = first; t; t = static_cast<t_hyb_layer*>(t)->next)
        static_cast<t_hyb_layer*>(t)->blendColour(a, u, rc);
    out = Rgba{a.x, a.y, a.z, base.a};
}

float t_hybrid::evaluateGradient(float out[4], RayContext& rc)
{
    float a[4] = {0, 0, 0, 0}, u[4] = {0, 0, 0, 0};
    for (Texture* t = first; t; t = static_cast<t_hyb_layer*>(t)->next)
        static_cast<t_hyb_layer*>(t)->blendBump(a, u, rc);
    copy4(out, a);
    return 1.0f;
}

uint32_t t_hybrid::textureFlags()
{
    for (Texture* t = first; t; t = static_cast<t_hyb_layer*>(t)->next) t->textureFlags();
    return 0;
}

// ---------------------------------------------------------------- negative

void t_negative::evaluateAtHit(Rgba& out, RayContext& rc)
{
    // out goes to the inner texture as received, so a gradient of the previous layer still works
    // under the inversion.
    A->evaluateAtHit(out, rc);
    out = Rgba{1.0f - out.r, 1.0f - out.g, 1.0f - out.b, out.a};
}

void t_negative::evaluate(Rgba& out, const Vec3f& p)
{
    A->evaluate(out, p);
    out = Rgba{1.0f - out.r, 1.0f - out.g, 1.0f - out.b, out.a};
}

float t_negative::evaluateGradient(float out[4], RayContext& rc)
{
    const float r = A->evaluateGradient(out, rc);
    for (int i = 0; i < 3; ++i) out[i] = -out[i];
    out[3] = 1.0f - out[3];
    return r;
}

// ---------------------------------------------------------------- gradients

float t_incidence_gradient::hitValue(RayContext& rc)
{
    // For unit vectors this is 90 face on and 0 at grazing. It is linear in the cosine, not an
    // angle: 60 degrees off the normal gives 45.
    return std::fabs(dot(rc.workingNormal, rc.direction)) * 90.0f;
}

float t_incidence_gradient::bumpGradient(float out[4], RayContext& rc, const Vec3f& dir, float v) const
{
    const Rgba g = envelope->at(v);
    const Vec3f n = rc.workingNormal;
    // Removing the normal part needs a unit normal. With n = (0, 0, 1), dir = (0.6, 0, -0.8) and a
    // key value of 2 the result is (1.2, 0, 0).
    const Vec3f t = (dir - n * dot(dir, n)) * g.r;
    out[0] = t.x;
    out[1] = t.y;
    out[2] = t.z;
    out[3] = 0.0f;
    return g.a;
}

float t_incidence_gradient::evaluateGradient(float out[4], RayContext& rc)
{
    // Signed, unlike hitValue: a ray against the normal gives a positive value, one along it a
    // negative value.
    return bumpGradient(out, rc, rc.direction, dot(rc.workingNormal, rc.direction) * -90.0f);
}

// out is input as well as result, so the caller must have put the colour below into it.
void t_prevlayer_gradient::evaluateAtHit(Rgba& out, RayContext&) { out = envelope->at(mean3(out.rgb())); }

void t_prevlayer_gradient::evaluate(Rgba& out, const Vec3f&) { out = envelope->at(mean3(out.rgb())); }

float t_prevlayer_gradient::evaluateGradient(float out[4], RayContext&)
{
    const float a = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    const Rgba g = envelope->at(a);
    // A zero vector has no direction to scale and stays as it is. Otherwise (3, 4, 0) with a key
    // value of 2 becomes (1.2, 1.6, 0).
    if (a > 0.0f)
        for (int i = 0; i < 4; ++i) out[i] *= g.r / a;
    return g.a;
}

float t_bump_gradient::hitValue(RayContext& rc) { return rc.sideWeight; }

// With unit vectors the range is 0 when the normal follows the axis, 1 when perpendicular and 2
// when opposite.
float t_slope_gradient::hitValue(RayContext& rc) { return 1.0f - dot(axis, rc.workingNormal); }

float t_slope_gradient::evaluateGradient(float out[4], RayContext& rc)
{
    return bumpGradient(out, rc, axis, hitValue(rc));
}

float t_dir_incidence_gradient::hitValue(RayContext& rc) { return dot(direction, rc.workingNormal) * -90.0f; }

float t_dir_incidence_gradient::evaluateGradient(float out[4], RayContext& rc)
{
    return bumpGradient(out, rc, direction, hitValue(rc));
}

float t_pos_incidence_gradient::hitValue(RayContext& rc)
{
    const Vec3f w = point - rc.point;
    const float l = length(w);
    // At the point itself there is no direction, and the test avoids dividing by zero.
    return l > 0.0f ? dot(rc.workingNormal, w) / l * 90.0f : 0.0f;
}

float t_pos_incidence_gradient::evaluateGradient(float out[4], RayContext& rc)
{
    return bumpGradient(out, rc, normalize(point - rc.point), hitValue(rc));
}

float t_distance_gradient::hitValue(RayContext& rc) { return length(point - rc.point); }

void t_distance_gradient::evaluate(Rgba& out, const Vec3f& p) { out = envelope->at(length(point - p)); }

float t_distance_gradient::evaluateGradient(float out[4], RayContext& rc)
{
    return bumpGradient(out, rc, normalize(point - rc.point), hitValue(rc));
}

t_axis_distance_gradient::t_axis_distance_gradient(const GradientEnvelope* e, const Vec3f& a, const Vec3f& origin)
    : t_incidence_gradient(e)
{
    const float aa = dot(a, a);
    // For a = (0, 0, 2) and origin (0, 0, 1) this gives axis (0, 0, 0.5) and offset -0.5, so a
    // point at z = 3 reads 1, one axis length away. A zero axis makes the value 0 everywhere.
    axis = aa > 0.0f ? a / aa : Vec3f{0, 0, 0};
    offset = -dot(axis, origin);
}

float t_axis_distance_gradient::hitValue(RayContext& rc) { return std::fabs(dot(axis, rc.point) + offset); }

void t_axis_distance_gradient::evaluate(Rgba& out, const Vec3f& p)
{
    out = envelope->at(std::fabs(dot(axis, p) + offset));
}

float t_axis_distance_gradient::evaluateGradient(float out[4], RayContext& rc)
{
    return bumpGradient(out, rc, axis, hitValue(rc));
}

t_weight_gradient::t_weight_gradient(const GradientEnvelope* e, VertexMap* map) : t_incidence_gradient(e)
{
    vmap.assignCounted(map);
}

t_weight_gradient::~t_weight_gradient() = default;

float t_weight_gradient::hitValue(RayContext& rc)
{
    const auto* m = static_cast<const VertexMap*>(vmap.targetObject());
    // The count test also protects the modulo below from a zero divisor.
    if (!m || m->count == 0 || m->dimension() < 1) return 0.0f;
    const float w[3] = {rc.u, rc.v, 1.0f - rc.u - rc.v};
    float sum = 0.0f;
    float row[16];
    const int32_t dim = m->dimension();
    for (uint64_t k = 0; k < 3; ++k) {
        row[0] = 0.0f;
        // The buffer holds 16 floats, so a wider map is not read and its weight counts as 0. The
        // modulo wraps corner indices beyond the map's end.
        if (dim <= 16) m->getFloats(0.5f, (3 * rc.hitAttribute + k) % m->count, row);
        sum += w[k] * row[0];
    }
    return sum;
}

float t_surface_thickness_gradient::hitValue(RayContext& rc)
{
    if (!rc.traceState) return 0.0f;
    RayContextD probe{};
    // A separate context is traced, so the hit being shaded is left unchanged.
    RayContext& p = probe.rc;
    p.initBare(rc.traceState);
    p.origin = rc.point;
    p.direction = rc.direction;
    p.setEpsilon((rc.flags & RC_BACKSIDE) ? 2 : -2, surfaceFlags);
    const float t = p.traceDistance(RAY_FAR);
    // The traced value is in units of the direction's length: 2 along a direction of length 3 is a
    // distance of 6. A ray that meets nothing gives 0, not a large thickness.
    return t < RAY_FAR ? t * length(rc.direction) : 0.0f;
}
