// Object group: the renderable objects (shape + surface) of one named group of
// the render scene and the byte pool their shapes live in.
//
// Objects and shapes live in the group's pools and are released only with the
// whole pool; they refer to one another without counting.
#pragma once

#include <cstdint>

#include "core/pool.h"
#include "geometry/shapes/shape.h"
#include "geometry/shapeobject.h"

class Octree;

// Per-object extras: a cache record for surfaces and a caller's pointer.
struct ShapeObjectCache {
    int32_t width, height;
    uintptr_t descriptor;
    void* cells;
    void* surfaceData;
    float value;
};

struct ShapeObjectExtras {
    ShapeObjectCache* cache;
    void* user;
};

// Surface capability bits that ask for per-object extras.
enum : uint32_t {
    OBJ_NEEDS_EXTRAS = 0x4020b0,
    OBJ_NEEDS_CACHE = 0x4000b0,
    OBJ_NEEDS_GRID = 0xb0,
    OBJ_CLEARED_BITS = 0x400030,
};

class ObjectHolder {
public:
    ObjectHolder();
    ~ObjectHolder();
    ObjectHolder(const ObjectHolder&) = delete;
    ObjectHolder& operator=(const ObjectHolder&) = delete;

    // Adds one object and binds its shape to it. flags -1 asks the surface for
    // its capability bits (a group without surfaces answers 0). Null on failure.
    ShapeObject* addObject(Shape* shape, Surface* surface, void* data, int32_t flags = -1);
    bool attachExtras(ShapeObject* object, uint32_t flags, void* user);

    size_t objectCount() const { return objects.count(); }
    // Visits the objects in creation order.
    template <class F>
    void forEachObject(F&& f) const
    {
        MultiAllocatorIterator it;
        if (!objects.first(it)) return;
        for (void* p = it.current(); p; p = it.advance()) f(static_cast<ShapeObject*>(p));
    }

    // The pool the shape factories allocate from.
    ShapePool& shapePool() { return pool; }

    Octree* octree = nullptr;
    uint32_t flags = 1;
    MultiAllocator<ShapeObject> objects;
    MultiAllocator<char> shapeStore;

private:
    static void* allocFromStore(ShapePool* self, size_t bytes, size_t align);
    struct StorePool : ShapePool {
        ObjectHolder* holder;
    } pool;
};
