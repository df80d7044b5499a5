/* Host records of the engine's operation tables: triangle and polygon
 * records, scene statistics, bitmap description and ray-task layout.
 * Conventions as in zorvvalues.h. */
#ifndef ZORV_ABI_HOSTRECORDS_H
#define ZORV_ABI_HOSTRECORDS_H

#include "abi/zorvvalues.h"

#ifdef __cplusplus
extern "C" {
#endif

/* LibraryOps addTriangle: a triangle shape added to an object group. */
typedef struct TriangleRecord {
    void* group;              /* object group that receives the shape */
    const float* vertices;    /* three vertices, three floats each */
    const float* normals;     /* three vertex normals, or null */
    const float* facing;      /* facing direction (three floats), or null */
    void* surface;            /* handed to the group */
    void* userValue;          /* handed to the group */
    void* clip;               /* clipping object, or null */
    void* builder;            /* handed to the triangle builder */
    uint32_t buildFlags;
} TriangleRecord;

/* LibraryOps addPolygon: a polygon appended to a mesh. */
typedef struct PolygonRecord {
    void* mesh;
    const int64_t* indices;   /* vertex indices, 64 bits each */
    int32_t count;            /* vertex count */
    uint32_t group;           /* group number of the new polygon */
    uint32_t surface;         /* surface index of the new polygon */
} PolygonRecord;

/* LibraryOps getSceneStats. */
typedef struct SceneStats {
    uint64_t threads ZORV_ALIGN8;
    uint64_t objects ZORV_ALIGN8;
    uint64_t lights ZORV_ALIGN8;
    uint64_t selections ZORV_ALIGN8;
    uint64_t links ZORV_ALIGN8;
} SceneStats;

/* BitmapOps describeBitmap. */
typedef struct BitmapDescription {
    void* pixels;
    int32_t width;
    int32_t height;
    int32_t pixelType;
} BitmapDescription;

/* RaytraceTaskOps getTaskLayout: nine 64-bit counts. */
typedef struct TaskLayout {
    uint64_t tileSize[3] ZORV_ALIGN8;
    uint64_t tileCount[3] ZORV_ALIGN8;
    uint64_t requested[3] ZORV_ALIGN8;
} TaskLayout;

#define ZORV_P ((size_t)sizeof(void*))

ZORV_STATIC_ASSERT(offsetof(TriangleRecord, vertices) == 1 * ZORV_P, "triangle vertices");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, normals) == 2 * ZORV_P, "triangle normals");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, facing) == 3 * ZORV_P, "triangle facing");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, surface) == 4 * ZORV_P, "triangle surface");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, userValue) == 5 * ZORV_P, "triangle user value");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, clip) == 6 * ZORV_P, "triangle clip");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, builder) == 7 * ZORV_P, "triangle builder");
ZORV_STATIC_ASSERT(offsetof(TriangleRecord, buildFlags) == 8 * ZORV_P, "triangle flags");
ZORV_STATIC_ASSERT(offsetof(PolygonRecord, indices) == 1 * ZORV_P, "polygon indices");
ZORV_STATIC_ASSERT(offsetof(PolygonRecord, count) == 2 * ZORV_P, "polygon count");
ZORV_STATIC_ASSERT(offsetof(PolygonRecord, group) == 2 * ZORV_P + 4, "polygon group");
ZORV_STATIC_ASSERT(offsetof(PolygonRecord, surface) == 2 * ZORV_P + 8, "polygon surface");
ZORV_STATIC_ASSERT(sizeof(SceneStats) == 40, "scene statistics");
ZORV_STATIC_ASSERT(offsetof(SceneStats, links) == 32, "scene statistics links");
ZORV_STATIC_ASSERT(offsetof(BitmapDescription, width) == 1 * ZORV_P, "bitmap width");
ZORV_STATIC_ASSERT(offsetof(BitmapDescription, pixelType) == 1 * ZORV_P + 8, "bitmap type");
ZORV_STATIC_ASSERT(sizeof(TaskLayout) == 72, "task layout");

#ifdef __cplusplus
}
#endif

#endif
