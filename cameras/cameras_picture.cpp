#include "cameras/cameras_picture.h"

#include <cmath>
#include <cstdlib>

#include "cameras/lensfilters.h"
#include "geometry/raycontext.h"

namespace {

// Direction changes per pixel of a pinhole ray: the image axes X and Y taken
// perpendicular to the unit direction D, over the distance L to the image
// point; the origin does not move.
void setPinhole(RayDifferentials& d, const Vec3f& X, const Vec3f& Y, const Vec3f& D, float L)
{
    d.dPdx = Vec3f{0, 0, 0};
    d.dPdy = Vec3f{0, 0, 0};
    d.dDdx = (X - dot(X, D) * D) / L;
    d.dDdy = (Y - dot(Y, D) * D) / L;
}

float cube(float v) { return v * v * v; }

}  // namespace

// ---------------------------------------------------------------- c_picture

c_picture::c_picture(const Vec3f& eye_, const Mat3f& axes_, float focal_, int32_t width_, int32_t height_,
                     float aspect_)
    : width(width_), height(height_), eye(eye_), axes(axes_), focal(focal_), aspect(aspect_)
{
    // In 64 bits: two large sizes must not overflow the product.
    pixelCount = static_cast<float>(std::llabs(static_cast<long long>(width) * static_cast<long long>(height)));
    halfWidth = std::abs(width / 2);
    halfHeight = std::abs(height / 2);
    signX = width / 2 < 0 ? -1 : 1;
    signY = height / 2 < 0 ? -1 : 1;
}

Vec3f c_picture::pinholeOffset(float x, float y) const
{
    return Vec3f{(x - static_cast<float>(halfWidth)) * static_cast<float>(signX) * aspect,
                 (y - static_cast<float>(halfHeight)) * static_cast<float>(signY), focal};
}

Vec3f c_picture::toWorld(const Vec3f& c) const
{
    Vec3f w = c;
    axes.transformRow(w);
    return w;
}

float c_picture::generateRay(const CameraSample& sample, RayContext& rc)
{
    const Vec3f d = pinholeOffset(sample.x, sample.y);
    const float L = length(d);
    const Vec3f D = d / L;
    const float q = focal / D.z;
    const float result = q * q / D.z / pixelCount;
    rc.origin = eye;
    rc.direction = toWorld(D);
    if (rc.flags & RC_DIFFERENTIALS) setPinhole(*rc.differentials(), axes.row(0), axes.row(1), rc.direction, L);
    return result;
}

void c_picture::projectPoint(const Vec3f& point, ProjectionResult& out)
{
    Vec3f v = point - eye;
    out.vector = v;
    out.distance = length(v);
    const float a = focal / dot(axes.row(2), v);
    // Behind the eye, or in its plane (no finite image position).
    if (!(a >= 0.0f) || std::isinf(a)) {
        out.weight = 0.0f;
        return;
    }
    v *= a;
    float x = static_cast<float>(halfWidth) + dot(axes.row(0), v) / aspect;
    float y = static_cast<float>(halfHeight) + dot(axes.row(1), v);
    if (width < 0) x = static_cast<float>(-width) - x;
    if (height < 0) y = static_cast<float>(-height) - y;
    out.x = x;
    out.y = y;
    out.weight = cube(length(v)) / dot(axes.row(2), v) / pixelCount;
}

void c_picture::projectPair(const Vec3f& point, const Vec3f& vector, float out[2])
{
    Vec3f p = point - eye;
    Vec3f q = vector;
    axes.mulVector(p);
    axes.mulVector(q);
    const float sx = static_cast<float>(signX) * aspect;
    const float sy = static_cast<float>(signY);
    out[0] = focal * q.x / p.z / sx - q.z * p.x * focal / sx / (p.z * p.z);
    out[1] = focal * q.y / p.z / sy - q.z * p.y * focal / sy / (p.z * p.z);
}

const Vec3f* c_picture::eyePosition() { return &eye; }

// The camera's importance towards the neighbouring vertex, seen through the
// image; a mirrored image is tested against its unsigned size.
void c_picture::evaluate(p_ver& v)
{
    p_ver* n = v.previous ? v.previous : v.next;
    ProjectionResult r;
    r.x = r.y = -1.0f;  // stays outside the image when the projection finds none
    r.weight = 0.0f;
    if (n) projectPoint(n->position(), r);
    const float w = static_cast<float>(std::abs(width));
    const float h = static_cast<float>(std::abs(height));
    const bool inside = n && 0.0f < r.x && r.x < w && 0.0f < r.y && r.y < h;
    const float c = inside ? r.weight : 0.0f;
    v.colour = Vec3f{c, c, c};
    if (TraceState* ts = v.ray.traceState) {
        const float s[4] = {r.x, r.y, 0.0f, 0.0f};
        ts->setImageSample(s);
    }
}

float c_picture::endDensity(p_ver&) { return 1.0f; }

float c_picture::beginSubpath(p_ver& v)
{
    const Vec3f z = axes.row(2);
    v.ray.origin = eye;
    v.element = this;
    v.ray.geometricNormal = z;
    v.ray.shadingNormal = z;
    v.ray.workingNormal = z;
    v.ray.flags = 0;
    return 1.0f;
}

float c_picture::directionDensity(p_ver& v)
{
    const float c = dot(axes.row(2), v.ray.direction);
    // Sideways and backwards directions never pass through the image.
    if (!(c > 0.0f)) return 0.0f;
    // Uniform pixels over solid angle: the image point lies focal / c away
    // and its patch is seen tilted by c, so L^3 / (focal N) with L = focal / c,
    // the weight projectPoint gives the same direction.
    return focal * focal / cube(c) / pixelCount;
}

float c_picture::sampleNext(p_ver& v)
{
    TraceState* ts = v.ray.traceState;
    if (!ts) return 0.0f;
    const float u1 = ts->generator.next();
    const float u2 = ts->generator.next();
    const float x = static_cast<float>(std::abs(width)) * u2;
    const float y = static_cast<float>(std::abs(height)) * u1;
    const Vec3f d = pinholeOffset(x, y);
    const float L = length(d);
    v.ray.direction = toWorld(d / L);
    return cube(L) / focal / pixelCount;
}

int32_t c_picture::kind() { return MLT_CAMERA | MLT_CONNECTABLE | MLT_END | MLT_CONTINUES; }

// ---------------------------------------------------------------- c_picture_dof

c_picture_dof::c_picture_dof(const Vec3f& eye_, const Mat3f& axes_, float focal_, int32_t width_,
                             int32_t height_, float aspect_, float aperture_, float focus_,
                             const lens_filter* lens_)
    : c_picture(eye_, axes_, focal_, width_, height_, aspect_),
      aperture(aperture_),
      focus(focus_),
      planeScale(focus_ / focal_),
      lensFilter(lens_)
{
}

float c_picture_dof::generateRay(const CameraSample& sample, RayContext& rc)
{
    const float lx = aperture * sample.lensX;
    const float ly = aperture * sample.lensY;
    // From the lens point to the image point's place in the plane in focus.
    const Vec3f d{(sample.x - static_cast<float>(halfWidth)) * static_cast<float>(signX) * planeScale * aspect - lx,
                  (sample.y - static_cast<float>(halfHeight)) * static_cast<float>(signY) * planeScale - ly, focus};
    const float L = length(d);
    const Vec3f D = d / L;
    const float q = focal / D.z;
    const float result = q * q / D.z / pixelCount;
    rc.direction = toWorld(D);
    rc.origin = eye + toWorld(Vec3f{lx, ly, 0.0f});
    if (rc.flags & RC_DIFFERENTIALS)
        setPinhole(*rc.differentials(), axes.row(0), axes.row(1), rc.direction, L * focal / focus);
    return result;
}

const lens_filter* c_picture_dof::lens() { return lensFilter ? lensFilter : pinholeLens(); }

// ---------------------------------------------------------------- c_stereo

c_stereo::c_stereo(const Vec3f& eye_, const Mat3f& axes_, float focal_, int32_t width_, int32_t height_,
                   float aspect_, float focus_, float aperture_, const lens_filter* lens_, float separation_,
                   int32_t count_, float baseOffset)
    : c_picture_dof(eye_, axes_, focal_, width_, height_, aspect_, aperture_, focus_, lens_),
      separation(separation_),
      count(count_ > 1 ? count_ : 1)
{
    firstOffset = baseOffset - static_cast<float>(count - 1) * separation * 0.5f;
}

float c_stereo::generateRay(const CameraSample& sample, RayContext& rc)
{
    // The views split the unsigned width: a mirrored image keeps its eyes in
    // order instead of counting them backwards from a negative view width.
    const float viewWidth = static_cast<float>(std::abs(width)) / static_cast<float>(count);
    int32_t index = static_cast<int32_t>(sample.x / viewWidth);
    if (index < 0) index = 0;
    if (index > count - 1) index = count - 1;  // the sub-pixel offset past the last column
    c_picture_dof view(*this);
    view.halfWidth = halfWidth / count;
    view.eye = eye + axes.row(0) * (static_cast<float>(index) * separation + firstOffset);
    CameraSample local = sample;
    local.x = sample.x - static_cast<float>(index) * viewWidth;
    return view.c_picture_dof::generateRay(local, rc);
}
