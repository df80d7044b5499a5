// An object's placement as its surfaces, mappings and meshes hold it, and
// the two conversions from world space into the object's box space that they
// share.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct BoxPlacement {
    Vec3f origin;
    Vec3f scale;
    Mat3f rotation;  // rows
};
static_assert(sizeof(BoxPlacement) == 15 * sizeof(float), "a box placement is 15 floats");

// (R (p - origin)) / scale, component-wise. A zero scale component gives 0
// in that component (a flat box has no extent to measure in). Every point
// that enters a box's frame goes through here: the shading host's object
// points and the mappings whose frame is a box (scale 1 when the box's size
// is folded into its rows; dividing by 1 changes no bit).
inline Vec3f toBoxLocalPoint(const Vec3f& origin, const Mat3f& rotation, const Vec3f& scale, const Vec3f& p)
{
    Vec3f v = p - origin;
    rotation.mulVector(v);
    for (int i = 0; i < 3; ++i) v[i] = scale[i] != 0.0f ? v[i] / scale[i] : 0.0f;
    return v;
}

inline Vec3f toBoxLocalPoint(const BoxPlacement& b, const Vec3f& p)
{
    return toBoxLocalPoint(b.origin, b.rotation, b.scale, p);
}

// R d, times the scale component-wise, normalised (the zero vector stays zero).
inline Vec3f toBoxLocalDirection(const BoxPlacement& b, const Vec3f& d)
{
    Vec3f v = d;
    b.rotation.mulVector(v);
    for (int i = 0; i < 3; ++i) v[i] *= b.scale[i];
    return normalize(v);
}

// The index of the first largest squared component.
inline int32_t dominantAxis(const Vec3f& v)
{
    const float x = v.x * v.x, y = v.y * v.y, z = v.z * v.z;
    if (x >= y && x >= z) return 0;
    return y >= z ? 1 : 2;
}
