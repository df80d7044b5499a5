// Shape: the base of every render primitive.
//
// A shape is a plain record in its group's shape pool: the table pointer, the
// owner (the ShapeObject it is bound to) and the cached intersect function,
// then the class's geometry. It holds no pointer into itself, so a byte copy of
// byteSize() bytes is a complete, working shape (relocation relies on it).
//
// Intersection contract (every intersect): a candidate at distance d is taken
// only when tMin < d < t; when d < nearDistance and startSide != 0 it is
// rejected when startSide x dot(N, direction) > 0. A taken hit writes t and
// hitShape (and the shape's scratch) and nothing else; fillHit completes the
// final hit once, after the context has set its point.
//
// The virtual operations are declared in their table order (slots 0 to 40).
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "geometry/raycontext.h"
#include "geometry/shapes/shapetypes.h"

class Shape;
class ObjectHolder;
struct PathVertex;
struct FirstHitContext;
struct PreviewLineDrawer;
struct ShapeRecordWriter;
struct ShapeCollector;
struct GridPosition;

using ShapeIntersectFn = void (*)(Shape*, RayContext&);

// Bounds request: the box receives the bounds; the depth counts instance nesting.
struct BoundRequest {
    Box3f* box;
    int32_t* instanceDepth;
    float timeStart, timeEnd;
};

// Answers of addBoundPoints.
enum : int32_t { BOUNDS_UNBOUNDED = -1, BOUNDS_EMPTY = 0 };

// One tessellation patch: position, unit normal, area.
struct TessPatch {
    Vec3f position;
    Vec3f normal;
    float area;
};

// The grid an object keeps values on: size and the descriptor gridOrder answered.
struct ShapeGrid {
    int32_t columns, rows;
    uint64_t descriptor;
};

struct GridPosition {
    float u, v;
    int32_t x1, y1, x0, y0;
    uint8_t wrapU, wrapV;
};

// What a shape needs of the view to cast the primary rays of the pixels it
// covers (the first-hit pass of the rasterising preview).
class FirstHitCamera {
public:
    // The image position of a world point in pixel units and its depth;
    // false when the point is not in front of the camera.
    virtual bool project(const Vec3f& p, float& x, float& y, float& depth) const = 0;
    // The primary ray through an image position (origin, direction and the
    // per-ray set-up of the context); false when there is none.
    virtual bool primaryRay(float x, float y, RayContext& rc) const = 0;

protected:
    ~FirstHitCamera() = default;
};

// One worker's first-hit pass: its window of pixels, its buffer of hit cells
// (one per pixel, row after row; a cell nothing covered has distance
// RAY_FAR and no shape) and its primary-ray context. A shape writes only the
// cells of the pixels it covers, and only with a nearer hit.
struct FirstHitContext {
    RayContext* rc;
    const FirstHitCamera* camera;
    int32_t x0, x1, y0, y1;   // the window, ends exclusive
    float offset[2];          // where in its pixel a pixel's ray passes
    RayHitPart* cells;
    RayHitPart& cell(int32_t x, int32_t y) const
    {
        return cells[size_t(y - y0) * size_t(x1 - x0) + size_t(x - x0)];
    }
};

// Kind flag values (kindFlags).
enum : uint32_t {
    SHAPE_KIND_ANY = 1,
    SHAPE_KIND_KERNEL = 2,
    SHAPE_KIND_MESH = 4,
    SHAPE_KIND_BOUND = 8,
};

// The fields of a path vertex that shape sampling writes and reads.
struct PathVertex {
    ShapeObject* object;
    Shape* shape;
    float u, v;
    uint64_t data;
    Vec3f geometricNormal;
    Vec3f shadingNormal;
    Vec3f normal3;
    float normalPad;
    Vec3f position;
    // Draws the next uniform number in [0, 1) from the vertex's generator.
    float (*nextUniform)(void* generator);
    void* generator;
};

// Collects shapes once for relocation and region rebuilds.
struct ShapeCollector {
    // Appends one shape; answers false when out of memory.
    bool (*append)(ShapeCollector* self, Shape* shape);
};

class Shape {
public:
    ShapeObject* owner = nullptr;
    ShapeIntersectFn intersectFn = nullptr;

    Shape() = default;
    virtual ~Shape() = default;

    virtual void intersect(RayContext& rc) = 0;                              // 0
    virtual void fillHit(RayContext& rc);                                    // 1
    virtual int32_t hitTriangleCorners(RayContext& rc, float out[9]);        // 2
    virtual void surfaceGradients(RayContext& rc, Vec3f out[2]);             // 3
    virtual int32_t sampleDimensions();                                      // 4
    virtual float unitFactor();                                              // 5
    virtual float samplePointAt(PathVertex& v, float a, float b);            // 6
    virtual float samplePoint(PathVertex& v);                                // 7
    virtual float sampleCoordinates(PathVertex& v, float out[2]);            // 8
    virtual float inverseArea(PathVertex* v);                                // 9
    virtual Shape* asInstance();                                             // 10
    virtual ObjectHolder* instancedGroup();                                  // 11
    virtual uint32_t hashValue();                                            // 12
    virtual ShapeIntersectFn intersectFunction(ShapeObject* o, uintptr_t a, uintptr_t b);  // 13
    virtual void writeKernelRecord(ShapeRecordWriter& w);                    // 14
    virtual void instanceRelease();                                          // 15
    virtual int32_t typeId();                                                // 16
    virtual uint32_t kindFlags();                                            // 17
    virtual ShapeIntersectFn bind(ShapeObject* o, uintptr_t a, uintptr_t b); // 18
    virtual void reservedHook(int32_t threadIndex);                          // 19
    virtual Vec3f* centre(Vec3f* out);                                       // 20
    virtual int64_t tessellate(TessPatch* patches, int32_t dims[2], float size);  // 21
    virtual void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out);  // 22
    virtual uint64_t gridOrder(void* shapePool);                             // 23
    virtual void fillFirstHits(FirstHitContext& fc);                         // 24
    virtual float area();                                                    // 25
    virtual float totalArea(int32_t* depth);                                 // 26
    virtual int32_t addBoundPoints(BoundRequest& req);                       // 27
    virtual bool overlapsBox(int32_t* depth, const Box4f& box);              // 28
    virtual void boundExtents(float out[3]);                                 // 29
    virtual float groupFactor();                                             // 30
    virtual bool isMoving();                                                 // 31
    virtual void drawWireframe(PreviewLineDrawer& d);                        // 32
    virtual void* shapeData();                                               // 33
    virtual bool isStandalone();                                             // 34
    virtual void copyHitState(uint32_t* dst, const uint32_t* src);           // 35
    virtual int64_t byteSize();                                              // 36
    virtual int64_t copyTo(void* dst);                                       // 37
    virtual void collect(ShapeCollector& c);                                 // 38
    virtual void centroid(Vec3f* out);                                       // 39
    // The scalar field whose zero set an implicit shape is: negative inside,
    // positive outside. Shapes without one answer 0.
    virtual float fieldValue(const Vec3f& p, float time);                    // 40

protected:
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;

    // The closed-interval box test the default overlapsBox runs (and finer tests run first).
    bool boundsOverlap(int32_t* depth, const Box4f& box);
};

// The trampoline every class answers from intersectFunction.
void shapeIntersectTrampoline(Shape* s, RayContext& rc);

// The common last step of every fillHit: moves ray differentials to the hit.
void finishHitDifferentials(Shape* s, RayContext& rc);

// Largest extents of a box, largest first (the octree build's shape size vector).
void sortExtentsDescending(float e[3]);

// Shape pools: allocation of a record of the given size and alignment; null when exhausted.
struct ShapePool {
    void* (*allocate)(ShapePool* self, size_t bytes, size_t align);
    size_t alignment;
};
