// A cursor over the shape objects of a scene: the chain of object groups in
// order and, within a group, its objects in storage order. A cursor made on
// one group stays in that group.
#pragma once

#include "core/pool.h"

class ObjectHolder;
class SceneHolder;
struct ShapeObject;
struct dlistel;

class SceneShapeIterator {
public:
    explicit SceneShapeIterator(const SceneHolder* holder) : holder_(holder) {}
    explicit SceneShapeIterator(ObjectHolder* group) : single_(group) {}

    // Positions on the first shape object; false when there is none.
    bool first();
    // The shape object the cursor is on (null at the end).
    ShapeObject* current() const { return object_; }
    // The group of the current object.
    ObjectHolder* group() const { return group_; }
    // Moves on by one object, into the next group at the end of one; null at the end.
    ShapeObject* next();

private:
    bool enterGroup(ObjectHolder* g);
    ObjectHolder* groupAfter(ObjectHolder* g) const;

    const SceneHolder* holder_ = nullptr;
    ObjectHolder* single_ = nullptr;
    ObjectHolder* group_ = nullptr;
    MultiAllocatorIterator it_;
    ShapeObject* object_ = nullptr;
};
