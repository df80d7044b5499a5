// Making a shape record in a group's shape pool: a zeroed record of the class
// with its table and no owner, aligned as the pool asks.
#pragma once

#include <cstring>

#include "core/pool.h"
#include "geometry/shapes/shape.h"

template <class T>
T* newShapeInPool(ShapePool& pool)
{
    void* p = pool.allocate(&pool, sizeof(T), pool.alignment > alignof(T) ? pool.alignment : alignof(T));
    if (!p) return nullptr;
    std::memset(p, 0, sizeof(T));
    return constructIn<T>(p);
}
