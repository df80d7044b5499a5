// Single-precision geometry kernel: 3-vectors, the 3x3 matrix Mat3f, quaternions,
// orthonormal frames, 2-D segment tests and the axis-aligned box Box3f.
//
// Conventions: matrices are row-major and a frame stores its axes as rows;
// points and directions are row vectors (v' = v M). Nothing here allocates.
#pragma once

#include <cmath>

struct Vec3f {
    float x, y, z;

    float operator[](int i) const { return (&x)[i]; }
    float& operator[](int i) { return (&x)[i]; }
};

inline Vec3f operator+(const Vec3f& a, const Vec3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3f operator-(const Vec3f& a, const Vec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3f operator-(const Vec3f& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3f operator*(const Vec3f& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3f operator*(float s, const Vec3f& a) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3f cross(const Vec3f& a, const Vec3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3f& a) { return std::sqrt(dot(a, a)); }

struct Mat3f {
    float m[3][3];  // m[row][column]
};

struct Box3f {
    Vec3f lo, hi;  // minimum and maximum corner
};

// Space and time: x, y, z and t per corner.
struct Box4f {
    float lo[4], hi[4];
};
