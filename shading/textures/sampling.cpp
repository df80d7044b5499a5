/*
 * Builds directions from random numbers by choosing a polar cosine and an azimuth and combining
 * them with an orthonormal frame. The samplers draw from the caller's generator, so the order and
 * number of draws decide the sequence. The remaining routines invert the sphere mapping and step a
 * low-discrepancy sequence.
 */
#include "shading/textures/sampling.h"
#include "core/vecmath.h"

#include <cmath>

namespace {
}

void TangentFrame::fromNormalAndVector(Mat3f& f, const Vec3f& n, const Vec3f& r)
{
    Vec3f u = cross(r, n);
    // For unit inputs this is the squared sine of the angle between them, so the fallback covers
    // about 0.18 degrees around parallel, where normalising u would magnify rounding.
    if (lengthSquared(u) < 1e-5f) {
        fromNormal(f, n);
        return;
    }
    u = u / length(u);
    f.setRow(0, u);
    f.setRow(1, cross(n, u));
    f.setRow(2, n);
}

void directionInFrame(const Vec3f& w, const Vec3f& u, const Vec3f& v, float phi, float c, Vec3f& out)
{
    // Rounding may carry c slightly past 1; the sine then becomes 0 instead of NaN.
    float s2 = 1.0f - c * c;
    float s = s2 > 0.0f ? std::sqrt(s2) : 0.0f;
    out = s * (std::cos(phi) * u + std::sin(phi) * v) + c * w;
}

void TangentFrame::direction(const Mat3f& f, float phi, float c, Vec3f& out)
{
    directionInFrame(f.row(2), f.row(0), f.row(1), phi, c, out);
}

void directionAboutAxis(const Vec3f& n, const Vec3f& r, float phi, float c, Vec3f& out)
{
    Mat3f f;
    TangentFrame::fromNormalAndVector(f, n, r);
    TangentFrame::direction(f, phi, c, out);
}

void directionAboutNormal(const Vec3f& n, float phi, float c, Vec3f& out)
{
    Mat3f f;
    TangentFrame::fromNormal(f, n);
    TangentFrame::direction(f, phi, c, out);
}

float cosineSampleAboutAxis(RanmarGenerator& g, const Vec3f& n, const Vec3f& r, Vec3f& out)
{
    // The square root makes the density proportional to the cosine: a draw of 0.25 gives c = 0.5,
    // or 60 degrees.
    float c = std::sqrt(g.next());
    float phi = (g.next() * 2.0f) * kPi;
    directionAboutAxis(n, r, phi, c, out);
    return c;
}

float cosineSample(RanmarGenerator& g, const Vec3f& n, Vec3f& out)
{
    // Never exactly tangent: the smallest cosine is sqrt(1e-5).
    float c = std::sqrt(g.next() * 0.99999f + 1e-5f);
    float phi = (g.next() * 2.0f) * kPi;
    directionAboutNormal(n, phi, c, out);
    return c;
}

void uniformSphereDirection(float a, float b, Vec3f& out)
{
    // Equal steps in z cut equal areas from a sphere, so z can be uniform.
    float z = 2.0f * b - 1.0f;
    float s2 = 1.0f - z * z;
    float s = s2 > 0.0f ? std::sqrt(s2) : 0.0f;
    float phi = (a + a) * kPi;
    out = Vec3f{std::sin(phi) * s, std::cos(phi) * s, z};
}

void sphereDirection(RanmarGenerator& g, Vec3f& out)
{
    float b = g.next();
    float a = g.next();
    uniformSphereDirection(a, b, out);
}

float directionToSphericalUv(float& u, float& v, const Vec3f& d)
{
    // x comes before y because uniformSphereDirection puts the sine in x.
    u = std::atan2(d.x, d.y) / 6.2831855f;
    if (u < 0.0f) u += 1.0f;
    // Rounding can carry a tiny negative angle up to exactly 1.
    if (u >= 1.0f) u = 0.0f;
    v = (d.z + 1.0f) * 0.5f;
    return v;
}

void sampleDirectionAtAngle(RanmarGenerator& g, const Vec3f& axis, float c, Vec3f& out)
{
    const Vec3f n = axis;  // out may be the axis itself
    float s2 = 1.0f - c * c;
    float s = s2 > 0.0f ? std::sqrt(s2) : 0.0f;
    Vec3f p;
    for (;;) {
        float x = g.next() - 0.5f;
        float y = g.next() - 0.5f;
        float z = g.next() - 0.5f;
        Vec3f w{x, y, z};
        // Rejecting the cube's corners leaves a ball, which has no preferred azimuth about n.
        if (lengthSquared(w) > 0.25f) continue;
        p = w - dot(w, n) * n;
        // A trial point on the axis has no direction across it: draw again.
        if (lengthSquared(p) > 0.0f) break;
    }
    out = (s / length(p)) * p + c * n;
}

float vanDerCorputNext(float x, float f)
{
    // The gap left below 1, less a small margin. For x = 0.75 the loop halves h to 0.25, then
    // returns 0.75 + 0.25 + 0.125 - 1 = 0.125.
    float r = 1.0f - x - 1e-5f;
    if (r > 0.5f) return x + 0.5f;
    float h = 0.5f;
    for (int i = 0; i < 100; ++i) {
        float hh = h * 0.5f;
        if (hh >= r) {
            h = hh;
            continue;
        }
        return x + h + hh - 1.0f;
    }
    return f;
}
