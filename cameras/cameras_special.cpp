/*
 * Turns image positions into rays, and world points back into image positions, for three
 * projections, and wraps a camera so that a texture tints its samples. In each projection
 * generateRay and projectPoint are a matched pair: a change to the scaling, an axis sign or the
 * mirroring in one has to be made in the other. The parallel camera puts the mirror signs into its
 * scales once, while the two sphere cameras keep signed sizes and deal with mirroring on every
 * call. The texture wrapper adds work of its own only in filterSample.
 */
#include "cameras/cameras_special.h"

#include <cmath>
#include <cstdlib>

#include "core/samplechannels.h"
#include "geometry/raycontext.h"
#include "shading/textures/texture.h"

namespace {

// Converting to float before taking the absolute value keeps INT32_MIN usable, whose negation does
// not fit in int32_t.
float magnitude(int32_t v) { return std::fabs(static_cast<float>(v)); }

// Camera space to world space: c0 row 0 + c1 row 1 + c2 row 2.
Vec3f toWorld(const Mat3f& axes, Vec3f c)
{
    axes.transformRow(c);
    return c;
}

// An image position of a mirrored axis counted from the other side.
float mirrored(float position, int32_t size)
{
    // With size -640, position 100 becomes 640 - 100 = 540. Applying this twice gives the position
    // back, so one function serves both reading and writing.
    return size < 0 ? magnitude(size) - position : position;
}

}  // namespace

// ---------------------------------------------------------------- c_parallel

c_parallel::c_parallel(const Vec3f& eye_, const Mat3f& axes_, int32_t width_, int32_t height_, float size_,
                       float aspect_)
    : width(width_ == INT32_MIN ? INT32_MAX : std::abs(width_)),
      height(height_ == INT32_MIN ? INT32_MAX : std::abs(height_)),
      axes(axes_),
      eye(eye_),
      size(size_),
      aspect(aspect_)
{
    // The rows must have unit length before the inverse is taken, because generateRay steps along
    // these rows and projectPoint undoes that with inverseAxes.
    axes.normalizeRows();
    axes.inverse(inverseAxes);
    // A size of 2 at 640 x 400 and aspect 1 gives 2 * 640 / 400 = 3.2 world units across. The
    // mirror sign lives in the scales alone, as width and height are stored without theirs.
    scaleX = size * aspect * static_cast<float>(width) / static_cast<float>(height);
    if (width_ < 0) scaleX = -scaleX;
    scaleY = height_ < 0 ? -size : size;
    area = size * size * aspect;
}

float c_parallel::generateRay(const CameraSample& sample, RayContext& rc)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Integer halves: a width of 641 gives 320, not 320.5. projectPoint adds the same halves, so
    // the two have to change together.
    const float hw = static_cast<float>(width / 2), hh = static_cast<float>(height / 2);
    const Vec3f X = axes.row(0), Y = axes.row(1);
    rc.origin = eye + X * ((sample.x - hw) / w * scaleX) + Y * ((sample.y - hh) / h * scaleY);
    rc.direction = axes.row(2);
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials& d = *rc.differentials();
        // Parallel rays differ only in their origin, which moves by 3.2 / 640 = 0.005 units per
        // pixel for the sizes in the constructor's example.
        d.dDdx = d.dDdy = Vec3f{0, 0, 0};
        d.dPdx = X * (scaleX / w);
        d.dPdy = Y * (scaleY / h);
    }
    return 1.0f / area;
}

void c_parallel::projectPoint(const Vec3f& point, ProjectionResult& out)
{
    const Vec3f v = point - eye;
    out.vector = -axes.row(2);
    out.distance = dot(axes.row(2), v);
    Vec3f c;
    // Splits v into amounts of each row. Using the inverse keeps this right even when the rows are
    // not perpendicular, where plain dot products would fail.
    inverseAxes.rowTimes(v, c);
    out.x = static_cast<float>(width) / scaleX * c.x + static_cast<float>(width / 2);
    out.y = static_cast<float>(height) / scaleY * c.y + static_cast<float>(height / 2);
    out.weight = 1.0f / area;
}

const Vec3f* c_parallel::eyePosition() { return &eye; }

// ---------------------------------------------------------------- c_envmap

c_envmap::c_envmap(int32_t width_, int32_t height_, const Vec3f& eye_, const Mat3f& axes_)
    : width(width_), height(height_), eye(eye_), axes(axes_)
{
}

float c_envmap::generateRay(const CameraSample& sample, RayContext& rc)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float phi = 2.0f * kPi * sample.x / w;
    float theta = kPi * sample.y / h;
    // The polar angle has to stay within 0 to pi, so a negative height is shifted: at h = -400, y
    // = 100 gives -pi/4 + pi = 3 pi/4, the angle of y = 300 in the unmirrored image.
    if (height < 0) theta += kPi;
    const float sp = std::sin(phi), cp = std::cos(phi), st = std::sin(theta), ct = std::cos(theta);
    rc.origin = eye;
    rc.direction = toWorld(axes, Vec3f{-cp * st, -ct, sp * st});
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials& d = *rc.differentials();
        d.dPdx = d.dPdy = Vec3f{0, 0, 0};
        d.dDdx = toWorld(axes, Vec3f{sp * st, 0.0f, cp * st} * (2.0f * kPi / w));
        d.dDdy = toWorld(axes, Vec3f{-cp * ct, st, sp * ct} * (kPi / h));
    }
    return st;
}

void c_envmap::projectPoint(const Vec3f& point, ProjectionResult& out)
{
    const Vec3f v = point - eye;
    out.vector = v;
    out.distance = length(v);
    Vec3f c = v / out.distance;
    // Undoes toWorld only while the rows are orthonormal, since no inverse matrix is kept here.
    axes.mulVector(c);
    // generateRay has phi = 0 at c.x = -1, c.z = 0, where atan2 gives -pi/2; the added quarter
    // turn makes that x = 0. Results below 0 wrap round by one full turn.
    float x = std::atan2(c.x, c.z) / (2.0f * kPi) + 0.25f;
    if (x < 0.0f) x += 1.0f;
    // Rounding can push c.y just past 1 or -1, where asin gives NaN, so the poles are set
    // directly.
    const float polar = c.y >= 1.0f ? kPi / 2 : c.y <= -1.0f ? -kPi / 2 : std::asin(c.y);
    const float y = polar / kPi + 0.5f;
    out.x = mirrored(x * magnitude(width), width);
    out.y = mirrored(y * magnitude(height), height);
    out.weight = std::fabs(c.y);
}

const Vec3f* c_envmap::eyePosition() { return &eye; }

// ---------------------------------------------------------------- c_lightmap

c_lightmap::c_lightmap(int32_t width_, int32_t height_, const Vec3f& eye_, const Mat3f& axes_)
    : c_envmap(width_, height_, eye_, axes_)
{
}

float c_lightmap::generateRay(const CameraSample& sample, RayContext& rc)
{
    const float w = magnitude(width), h = magnitude(height);
    // A mirrored image is read from the other side, as projectPoint writes it.
    const float u = mirrored(sample.x, width) / w - 0.5f, v = mirrored(sample.y, height) / h - 0.5f;
    const float a = std::sqrt(u * u + v * v);
    // r is 1 on the rim, where the ray looks straight back along row 0. Positions up to 1.05 are
    // pulled just inside it, so pixels that straddle the rim still get a ray; beyond that the
    // method returns 0 before it has written anything to rc.
    float r = 2.0f * a;
    if (r > 1.05f) return 0.0f;
    if (r > 0.999999f) r = 0.999999f;
    const float theta = kPi * r;
    const float st = std::sin(theta), ct = std::cos(theta);
    const Vec3f A = axes.row(0), B = axes.row(1), C = axes.row(2);
    // t: the image direction (u, v) in world space; at the centre there is
    // none and the ray looks along row 0.
    const Vec3f s = B * v - C * u;
    const float n = length(s);
    const Vec3f t = n > 0.0f ? s / n : Vec3f{0, 0, 0};
    rc.origin = eye;
    rc.direction = A * ct + t * st;
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials& d = *rc.differentials();
        d.dPdx = d.dPdy = Vec3f{0, 0, 0};
        Vec3f du, dv;  // derivatives of the direction by u and by v
        if (n > 0.0f && a > 0.0f && r < 0.999999f) {
            // theta = 2 pi |(u, v)|; t = s / |s| with s linear in (u, v).
            const float tu = 2.0f * kPi * u / a, tv = 2.0f * kPi * v / a;
            const Vec3f su = -C, sv = B;
            // Derivative of s / |s|: the part of su or sv along t changes only the length of s, so
            // it is taken out and the turning part remains.
            const Vec3f dtu = (su - t * dot(t, su)) / n, dtv = (sv - t * dot(t, sv)) / n;
            du = A * (-st * tu) + dtu * st + t * (ct * tu);
            dv = A * (-st * tv) + dtv * st + t * (ct * tv);
        } else {
            // The centre's limit (and the rim's clamped ring, which no longer moves
            // outwards): the direction turns by 2 pi per unit of (u, v).
            du = C * (-2.0f * kPi);
            dv = B * (2.0f * kPi);
        }
        d.dDdx = du * ((width < 0 ? -1.0f : 1.0f) / w);
        d.dDdy = dv * ((height < 0 ? -1.0f : 1.0f) / h);
    }
    return 1.0f;
}

void c_lightmap::projectPoint(const Vec3f& point, ProjectionResult& out)
{
    const Vec3f v = point - eye;
    out.vector = v;
    out.distance = length(v);
    // The negated test also stops a NaN distance. x and y are not written on this path, so a
    // caller has to check the weight before using them.
    if (!(out.distance > 0.0f)) {
        out.weight = 0.0f;
        return;
    }
    const Vec3f dir = v / out.distance;
    const Vec3f A = axes.row(0);
    const float c = dot(A, dir);
    const float theta = c >= 1.0f ? 0.0f : c <= -1.0f ? kPi : std::acos(c);
    // p is dir without its part along row 0. It supplies only the direction in the image; its
    // length is replaced below by theta / (2 pi), so a point straight to the side (theta = pi/2)
    // lands 0.25 from the centre, halfway to the rim.
    const Vec3f p = dir - A * c;
    float a = -dot(axes.row(2), p), b = dot(axes.row(1), p);
    const float len = std::sqrt(a * a + b * b);
    if (len > 0.0f) {
        const float k = theta / (2.0f * kPi) / len;
        a *= k;
        b *= k;
    } else {
        a = b = 0.0f;
    }
    out.x = mirrored(magnitude(width) * (a + 0.5f), width);
    out.y = mirrored(magnitude(height) * (b + 0.5f), height);
    out.weight = 1.0f;
}

// ---------------------------------------------------------------- CamTextureFilter

CamTextureFilter::CamTextureFilter(camera* inner_, Texture* texture_) : inner(inner_), texture(texture_) {}

void CamTextureFilter::release() { inner->release(); }
bool CamTextureFilter::prepare() { return inner->prepare(); }
float CamTextureFilter::generateRay(const CameraSample& sample, RayContext& rc)
{
    return inner->generateRay(sample, rc);
}
void CamTextureFilter::projectPoint(const Vec3f& point, ProjectionResult& out) { inner->projectPoint(point, out); }
void CamTextureFilter::projectPair(const Vec3f& point, const Vec3f& vector, float out[2])
{
    inner->projectPair(point, vector, out);
}
const lens_filter* CamTextureFilter::lens() { return inner->lens(); }
const Vec3f* CamTextureFilter::eyePosition() { return inner->eyePosition(); }
float CamTextureFilter::surfaceSample(const float position[2], float out[6])
{
    return inner->surfaceSample(position, out);
}

void CamTextureFilter::filterSample(SampleChannels& sample, RayContext& rc)
{
    // The inner filtering runs first so that the texture scales its result. Only the three colour
    // channels are multiplied; c.a is not used.
    inner->filterSample(sample, rc);
    Rgba c{1, 1, 1, 1};
    texture->evaluateAtHit(c, rc);
    sample.colour[0] *= c.r;
    sample.colour[1] *= c.g;
    sample.colour[2] *= c.b;
}
