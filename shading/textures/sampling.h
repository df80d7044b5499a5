// Turning uniform random numbers into directions.
//
// A frame is a Mat3f with rows U, V, W: W the axis, U and V spanning the plane
// at right angles to it. Angles are radians; random numbers come from the
// caller's generator, one draw per number in the order each routine states.
#pragma once

#include "core/ranmar.h"
#include "core/vecmath.h"

namespace TangentFrame {
// W = n; U = normalised r x n, V = n x U; falls back to fromNormal(n) when
// r is parallel to n or zero.
void fromNormalAndVector(Mat3f& frame, const Vec3f& n, const Vec3f& r);
// sqrt(1 - c^2) (cos phi U + sin phi V) + c W.
void direction(const Mat3f& frame, float phi, float c, Vec3f& out);
}  // namespace TangentFrame

void directionInFrame(const Vec3f& w, const Vec3f& u, const Vec3f& v, float phi, float c, Vec3f& out);
void directionAboutAxis(const Vec3f& n, const Vec3f& r, float phi, float c, Vec3f& out);
void directionAboutNormal(const Vec3f& n, float phi, float c, Vec3f& out);

// Cosine-weighted hemisphere about n, azimuth measured from r; answers cos theta.
float cosineSampleAboutAxis(RanmarGenerator& g, const Vec3f& n, const Vec3f& r, Vec3f& out);
// Cosine-weighted hemisphere about n; cos theta lies in [sqrt(1e-5), 1].
float cosineSample(RanmarGenerator& g, const Vec3f& n, Vec3f& out);
// Uniform on the sphere: b fixes z = 2b - 1, a the azimuth.
void uniformSphereDirection(float a, float b, Vec3f& out);
void sphereDirection(RanmarGenerator& g, Vec3f& out);
// The inverse of uniformSphereDirection for unit d: u in [0, 1); answers v.
float directionToSphericalUv(float& u, float& v, const Vec3f& d);
// A direction at polar cosine c about the unit axis n, random azimuth; out may
// alias n.
void sampleDirectionAtAngle(RanmarGenerator& g, const Vec3f& n, float c, Vec3f& out);
// Next value of the base-2 radical-inverse sequence after x; f when it fails.
float vanDerCorputNext(float x, float f);
