// Names: sh_ shape; uv with surface coordinates, int interpolated vertex normals, _ss single-sided (front only).
//
// Mesh triangles: six static classes by two choices (surface coordinates or
// not, two-sided or front only) plus interpolated vertex normals, and a
// phong-flag variant of each that clears the flat-normal flag before fillHit.
//
// Corners c0, c1, c2 counter-clockwise seen from the front give the face normal
// N = unit((c0 - c2) x (c1 - c2)) towards the viewer; d = N . c0. The edge test
// is the antisymmetric form (c_i + c_j - 2 o) . ((c_i - c_j) x D), so two
// triangles sharing an edge get exactly opposite values and a ray through the
// edge is never lost between them.
//
// Records are kept small (a large mesh holds millions): the area is worked
// out from the corners when asked (the same arithmetic each time, so the same
// value), and the uv classes' 64-bit shape id is two 4-byte halves that sit
// in the 4 bytes after d and the next 4, so an interpolated triangle takes
// 120 bytes instead of 128.
#pragma once

#include "geometry/shapes/shape.h"

class sh_triangle : public Shape {
public:
    Vec3f c0, c1, c2;
    Vec3f N;
    float d;

    void setPoints(const Vec3f& a, const Vec3f& b, const Vec3f& c);
    void computePlane();

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t hitTriangleCorners(RayContext& rc, float out[9]) override;
    int32_t sampleDimensions() override;
    float samplePointAt(PathVertex& v, float a, float b) override;
    float samplePoint(PathVertex& v) override;
    float sampleCoordinates(PathVertex& v, float out[2]) override;
    float inverseArea(PathVertex* v) override;
    uint32_t hashValue() override;
    ShapeIntersectFn intersectFunction(ShapeObject* o, uintptr_t a, uintptr_t b) override;
    void writeKernelRecord(ShapeRecordWriter& w) override;
    int32_t typeId() override;
    uint32_t kindFlags() override;
    Vec3f* centre(Vec3f* out) override;
    int64_t tessellate(TessPatch* patches, int32_t dims[2], float size) override;
    void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out) override;
    uint64_t gridOrder(void* shapePool) override;
    float area() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    void boundExtents(float out[3]) override;
    bool isStandalone() override;
    int64_t byteSize() override;
    void centroid(Vec3f* out) override;

    // The static ray tests, shared by the class tables and the octree's fast path.
    static void intersectTwoSided(Shape* s, RayContext& rc);
    static void intersectFrontOnly(Shape* s, RayContext& rc);
    // Tests the run of shapes at the start of a null-terminated list whose
    // cached entry is intersectTwoSided (at least the first), four at a time;
    // the result is exactly that of calling the entry on each in list order.
    // Returns how many shapes it tested.
    static int64_t intersectRunTwoSided(Shape* const* list, RayContext& rc);
    // The same run one shape at a time: the form used where the vector path is
    // absent, built everywhere so that the tests hold the two to one answer.
    static int64_t intersectRunTwoSidedScalar(Shape* const* list, RayContext& rc);
    // The same two for runs of intersectFrontOnly.
    static int64_t intersectRunFrontOnly(Shape* const* list, RayContext& rc);
    static int64_t intersectRunFrontOnlyScalar(Shape* const* list, RayContext& rc);

    // Scan conversion of the projected triangle: each covered pixel's cell
    // takes the distance to the plane along the pixel's primary ray.
    void fillFirstHits(FirstHitContext& fc) override;

protected:
    // Front-only classes first drop a triangle that faces away.
    void scanConvert(FirstHitContext& fc, bool frontOnly);
    void fillFlat(RayContext& rc);
    void writeSampleCommon(PathVertex& v, float b0, float b1);
    virtual void writeSample(PathVertex& v, float b0, float b1);
};

class sh_triangle_ss : public sh_triangle {
public:
    void intersect(RayContext& rc) override;
    ShapeIntersectFn intersectFunction(ShapeObject* o, uintptr_t a, uintptr_t b) override;
    int32_t typeId() override;
    void fillFirstHits(FirstHitContext& fc) override;
    int64_t byteSize() override;
};

// A 64-bit value stored as two 32-bit halves: 4-byte aligned, so that it can
// take the bytes a base record leaves after its last float.
struct SplitId64 {
    uint32_t lo, hi;

    operator uint64_t() const { return uint64_t(lo) | uint64_t(hi) << 32; }
    SplitId64& operator=(uint64_t v)
    {
        lo = uint32_t(v);
        hi = uint32_t(v >> 32);
        return *this;
    }
};

class sh_uvtriangle : public sh_triangle {
public:
    // The barycentric gradients are not stored: they are worked out from the
    // corners and N when a hit or a sample needs them (the same arithmetic
    // as at set-up, so the same values), which keeps the record small.
    SplitId64 shapeId;

    void setup(const Vec3f& a, const Vec3f& b, const Vec3f& c, uint64_t id);
    // The barycentric gradients g0 and g1 of the corners and N.
    void gradients(Vec3f& g0, Vec3f& g1) const;

    void fillHit(RayContext& rc) override;
    void surfaceGradients(RayContext& rc, Vec3f out[2]) override;
    float sampleCoordinates(PathVertex& v, float out[2]) override;
    int32_t typeId() override;
    void* shapeData() override;
    int64_t byteSize() override;

protected:
    // Writes u, v and the attribute of the hit from the gradients g0 and g1.
    void fillUv(RayContext& rc, const Vec3f& g0, const Vec3f& g1);
    void writeSample(PathVertex& v, float b0, float b1) override;
};

class sh_uvtriangle_ss : public sh_uvtriangle {
public:
    void intersect(RayContext& rc) override;
    ShapeIntersectFn intersectFunction(ShapeObject* o, uintptr_t a, uintptr_t b) override;
    int32_t typeId() override;
    void fillFirstHits(FirstHitContext& fc) override;
    int64_t byteSize() override;
};

class sh_inttriangle : public sh_uvtriangle {
public:
    Vec3f vn0, vn1, vn2;

    void setup(const Vec3f& a, const Vec3f& b, const Vec3f& c, uint64_t id);
    void normalizeNormals();

    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;

protected:
    void writeSample(PathVertex& v, float b0, float b1) override;
};

class sh_inttriangle_ss : public sh_inttriangle {
public:
    void intersect(RayContext& rc) override;
    ShapeIntersectFn intersectFunction(ShapeObject* o, uintptr_t a, uintptr_t b) override;
    int32_t typeId() override;
    void fillFirstHits(FirstHitContext& fc) override;
    int64_t byteSize() override;
};

// The phong-flag variant of a triangle class: clears the flat-normal flag, then
// completes the hit as its class does. Same type id and record layout.
template <class T>
class ShpTrianglePhongFlag : public T {
public:
    void fillHit(RayContext& rc) override
    {
        rc.flags &= ~uint32_t(RC_FLAT_NORMAL);
        T::fillHit(rc);
    }
    int64_t byteSize() override { return int64_t(sizeof(ShpTrianglePhongFlag<T>)); }
};

// Pool factories: a zeroed record of the class (the phong-flag variant when
// asked), unbound, copied into a pool allocation; null when the pool is full.
sh_triangle* newTriangle(bool phong, ShapePool& pool);
sh_triangle_ss* newTriangleSs(bool phong, ShapePool& pool);
sh_uvtriangle* newUvTriangle(bool phong, ShapePool& pool);
sh_uvtriangle_ss* newUvTriangleSs(bool phong, ShapePool& pool);
sh_inttriangle* newIntTriangle(bool phong, ShapePool& pool);
sh_inttriangle_ss* newIntTriangleSs(bool phong, ShapePool& pool);

// Corner order of the smallest angle first, as the low three bytes of a word.
uint32_t triangleCornerOrder(const Vec3f& c0, const Vec3f& c1, const Vec3f& c2);
