// The planar polygon shape: a plane and the outline projected onto the two
// coordinates that remain after dropping the normal's dominant axis.
//
// The plane comes from the first three vertices that are not collinear (P0
// with the earliest later pair), so a vertex list that starts along one edge
// still gets its plane. Inside is decided by crossing parity in the projected
// plane; a polygon without area (fewer than three vertices, all collinear,
// no enclosed area) is never hit and has no bounds.
//
// The record is variable-sized: the 2-D vertices follow it in the same pool
// block, and byteSize covers them, so a byte copy remains a whole shape.
#pragma once

#include "geometry/shapes/shape.h"

struct Ray3;

class ShPolygon : public Shape {
public:
    Vec3f N;
    float offset;
    uint8_t keptA, keptB, dropped;
    uint8_t proper;
    int32_t count;

    float (*vertices())[2] { return reinterpret_cast<float (*)[2]>(this + 1); }
    const float (*vertices() const)[2] { return reinterpret_cast<const float (*)[2]>(this + 1); }

    // The 3-D vertex k (the dropped coordinate solved from the plane).
    Vec3f polygonVertex(int k) const;
    // Crossing parity of the kept coordinates of p.
    bool polygonContainsPoint(const Vec3f& p) const;
    // The plane crossing when beyond tStart and inside, else RAY_FAR.
    float polygonRayCrossing(const Ray3& r, float tStart) const;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;
};

// A polygon over count points, set up, in the pool; null when the pool is
// full or count is negative.
ShPolygon* newPolygon(ShapePool& pool, const Vec3f* points, int32_t count);
