/*
 * Walks the shape objects of one group or of a scene's chain of groups, with first() placing the
 * pool iterator that next() then advances and enterGroup passing over groups that hold no object.
 */
#include "raytrace/scene/shapeiterator.h"

#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"

bool SceneShapeIterator::enterGroup(ObjectHolder* g)
{
    group_ = g;
    it_ = MultiAllocatorIterator{};
    object_ = g && g->objects.first(it_) ? static_cast<ShapeObject*>(it_.current()) : nullptr;
    return object_ != nullptr;
}

ObjectHolder* SceneShapeIterator::groupAfter(ObjectHolder* g) const
{
    if (!holder_ || !g) return nullptr;
    const dlistel* node = holder_->nodeOf(g);
    return node ? dlist<ObjectHolder>::dataOf(node->next) : nullptr;
}

bool SceneShapeIterator::first()
{
    if (single_) return enterGroup(single_);
    for (ObjectHolder* g = holder_ ? holder_->firstGroup() : nullptr; g; g = groupAfter(g))
        if (enterGroup(g)) return true;
    group_ = nullptr;
    return false;
}

ShapeObject* SceneShapeIterator::next()
{
    // Once the walk has ended, or before first() has run, further calls keep returning null.
    if (!object_) return nullptr;
    object_ = static_cast<ShapeObject*>(it_.advance());
    if (object_) return object_;
    // A cursor bound to one group keeps group_ at its end, while a scene walk sets it to null.
    if (single_) return nullptr;
    for (ObjectHolder* g = groupAfter(group_); g; g = groupAfter(g))
        if (enterGroup(g)) return object_;
    group_ = nullptr;
    return nullptr;
}
