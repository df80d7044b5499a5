// The shape tests' common set-up: a group that owns the shapes, a trace state
// at time 0.5 and bare rays on it.
#pragma once

#include <gtest/gtest.h>

#include "raytrace/scene/objectholder.h"

namespace testutil {

struct ShapeFixture {
    ObjectHolder group;
    TraceState ts;
    ShapeFixture()
    {
        ts.init(0, 0);
        ts.time = 0.5f;
    }
    RayContext ray(Vec3f o, Vec3f d)
    {
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = o;
        rc.direction = d;
        return rc;
    }
    // Hands a made shape to the group; both steps must succeed.
    template <class T>
    T* keep(T* s)
    {
        EXPECT_NE(s, nullptr);
        EXPECT_NE(group.addObject(s, nullptr, nullptr, 0), nullptr);
        return s;
    }
};

}  // namespace testutil
