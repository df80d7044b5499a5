// Shape type ids: what `Shape::typeId` answers for each concrete class, so
// that code can tell classes apart without a table lookup (compute-engine
// conversion, statistics). Every id is listed once here; the check below
// fails the build when two classes would share one. Ids no class uses stay
// free.
#pragma once

#include <cstddef>
#include <cstdint>

#define ZORV_SHAPE_TYPES(X) \
    X(TYPE_SHAPE, 0) /* the base default */ \
    X(TYPE_TRIANGLE, 4) \
    X(TYPE_TRIANGLE_SS, 5) \
    X(TYPE_UVTRIANGLE, 6) \
    X(TYPE_UVTRIANGLE_SS, 7) \
    X(TYPE_INTTRIANGLE, 8) \
    X(TYPE_INTTRIANGLE_SS, 9) \
    X(TYPE_CONE, 11) \
    X(TYPE_PARABOLOID, 12) \
    X(TYPE_CIRCLE, 13) \
    X(TYPE_RECTANGLE, 14) \
    X(TYPE_RECTANGLE_SS, 15) \
    X(TYPE_ELLIPSOID, 16) \
    X(TYPE_AND, 17) \
    X(TYPE_SUB, 18) \
    X(TYPE_CLIPMAP, 20) \
    X(TYPE_USEREXP, 24) /* both expression shapes */ \
    X(TYPE_QJULIA, 25) \
    X(TYPE_MANDELBROT, 26) \
    X(TYPE_FIBERS, 27) \
    X(TYPE_DISPLACE_QUAD, 28) \
    X(TYPE_DISPLACE_TRIANGLE, 29) \
    X(TYPE_NODE, 31) \
    X(TYPE_MBTRIANGLE, 32) \
    X(TYPE_MBTRIANGLE_SS, 33) \
    X(TYPE_UVMBTRIANGLE, 34) \
    X(TYPE_UVMBTRIANGLE_SS, 35) \
    X(TYPE_INTMBTRIANGLE, 36) \
    X(TYPE_INTMBTRIANGLE_SS, 37) \
    X(TYPE_OCTREE_LIST, 38) /* the octree's unbuilt-leaf list */ \
    X(TYPE_PRESAMPLED, 40) \
    X(TYPE_PRESAMPLED_CELLS, 41) \
    X(TYPE_POLYGON, 42) \
    X(TYPE_SPHERE, 43) \
    X(TYPE_FLATSURFACE, 44) \
    X(TYPE_TESTSHAPE, 46)

enum : int32_t {
#define ZORV_SHAPE_TYPE_ENUM(name, id) name = id,
    ZORV_SHAPE_TYPES(ZORV_SHAPE_TYPE_ENUM)
#undef ZORV_SHAPE_TYPE_ENUM
};

namespace shapetypes {

constexpr int32_t kAll[] = {
#define ZORV_SHAPE_TYPE_ID(name, id) id,
    ZORV_SHAPE_TYPES(ZORV_SHAPE_TYPE_ID)
#undef ZORV_SHAPE_TYPE_ID
};

constexpr bool allDistinct()
{
    for (size_t i = 0; i < sizeof(kAll) / sizeof(kAll[0]); ++i)
        for (size_t j = i + 1; j < sizeof(kAll) / sizeof(kAll[0]); ++j)
            if (kAll[i] == kAll[j]) return false;
    return true;
}
static_assert(allDistinct(), "two shape classes share a type id");

}  // namespace shapetypes
