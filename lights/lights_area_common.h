// Helpers private to the files of the lights with an extent
// (lights_area.cpp, lights_area_shapes.cpp).
#pragma once

#include <cstdlib>
#include <new>

#include "lights/lights_area.h"

namespace arealights {

inline RanmarGenerator* vertexGenerator(p_ver& v) { return v.ray.traceState ? &v.ray.traceState->generator : nullptr; }

inline float generatorNext(void* g) { return static_cast<RanmarGenerator*>(g)->next(); }

// The whole bounding sphere (radius^2 r2 about c) lies behind the hit.
inline bool sphereBehind(const RayContext& rc, const Vec3f& c, float r2)
{
    const Vec3f v = rc.point - c;
    const float d2 = dot(v, v);
    const float t = dot(v, rc.workingNormal);
    return t > 0.0f && r2 < d2 && t * t / d2 > r2 / d2;
}

template <class T>
T* createArea(AreaLightPool* pool)
{
    void* mem = pool ? pool->allocate(sizeof(T), 16u) : std::malloc(sizeof(T));
    if (!mem) return nullptr;
    static const T prototype{};
    return new (mem) T(prototype);
}

}  // namespace arealights
