#include "raytrace/scene/objectholder.h"

#include <cstring>

void* ObjectHolder::allocFromStore(ShapePool* self, size_t bytes, size_t align)
{
    ObjectHolder* h = static_cast<StorePool*>(self)->holder;
    return h->shapeStore.allocate(bytes, unsigned(align < 8 ? 8 : align));
}

ObjectHolder::ObjectHolder()
    : objects(8192 / sizeof(ShapeObject), 1), shapeStore(65536, 32, 8)
{
    pool.allocate = allocFromStore;
    pool.alignment = 8;
    pool.holder = this;
}

ObjectHolder::~ObjectHolder() = default;

ShapeObject* ObjectHolder::addObject(Shape* shape, Surface* surface, void* data, int32_t flagsIn)
{
    ShapeObject* o = objects.alloc(1);
    if (!o) return nullptr;
    o->shape = shape;
    o->pickWeight = 0.0f;
    o->surface = surface;
    o->data = data;
    o->extras = nullptr;
    if (shape) shape->bind(o, 0, 0);
    // Surfaces answer their capability bits; without one there is nothing to ask.
    uint32_t f = flagsIn == -1 ? 0u : uint32_t(flagsIn);
    f &= ~uint32_t(OBJ_CLEARED_BITS);
    if (!attachExtras(o, f, nullptr)) return nullptr;
    return o;
}

bool ObjectHolder::attachExtras(ShapeObject* o, uint32_t f, void* user)
{
    if (!(f & OBJ_NEEDS_EXTRAS)) return true;
    if (!o->extras) {
        auto* e = static_cast<ShapeObjectExtras*>(shapeStore.allocate(sizeof(ShapeObjectExtras), 8));
        if (!e) return false;
        std::memset(e, 0, sizeof *e);
        o->extras = e;
    }
    if ((f & OBJ_NEEDS_CACHE) && !o->extras->cache) {
        auto* c = static_cast<ShapeObjectCache*>(shapeStore.allocate(sizeof(ShapeObjectCache), 8));
        if (!c) return false;
        std::memset(c, 0, sizeof *c);
        o->extras->cache = c;
        if (f & OBJ_NEEDS_GRID) {
            uint64_t d = o->shape ? o->shape->gridOrder(&shapeStore) : 0;
            if (!d) return false;
            c->descriptor = uintptr_t(d);
        }
    }
    if (user) o->extras->user = user;
    return true;
}
