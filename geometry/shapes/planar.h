// Names: sh_ shape; circle a disc, flatsurface the infinite plane, _ss front only.
//
// Planar shapes: the disc, the infinite plane and the rectangle (two-sided,
// and front-only).
//
// Each is a plane (unit normal N, offset d = N . point) and, for the bounded
// ones, the outline in it. A ray crosses the plane at -((N . o - d) / (N . D));
// a ray parallel to the plane never hits. The disc's rim is outside it; the
// rectangle's edges belong to it.
//
// Degenerate set-ups (a radius or an edge length that is not a positive finite
// number, a zero normal, parallel edges) are never hit and have no bounds, so
// that no NaN normal or edge reaches a hit or the octree. set() decides it once
// (the proper flag; a zeroed record is not proper): the fields are not changed
// afterwards, so the ray tests and samplers only read the flag.
#pragma once

#include "geometry/shapes/shape.h"

class sh_circle : public Shape {
public:
    Vec3f N;
    float d;
    Vec3f c;
    float radius;
    // In-plane axes of the disc (row 0 and 1 of the tangent frame of N).
    Vec3f u, v, n;
    uint8_t proper;

    // The normal is given as a direction and normalised here.
    void set(const Vec3f& position, const Vec3f& direction, float r);
    bool isProper() const { return proper != 0; }

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    Vec3f* centre(Vec3f* out) override;
    int64_t tessellate(TessPatch* patches, int32_t dims[2], float size) override;
    void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out) override;
    int32_t addBoundPoints(BoundRequest& req) override;
    int64_t byteSize() override;
};

class sh_flatsurface : public Shape {
public:
    Vec3f N;
    float d;
    uint8_t proper;

    void set(const Vec3f& normal, const Vec3f& point);
    bool isProper() const { return proper != 0; }

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    Vec3f* centre(Vec3f* out) override;
    int32_t addBoundPoints(BoundRequest& req) override;
    int64_t byteSize() override;
};

// Corner O and two edges: the normal is unit(e2 x e1). Points of the plane
// with 0 <= e1 . (P - O) <= l1 and 0 <= e2 . (P - O) <= l2 are inside.
class sh_rectangle : public Shape {
public:
    Vec3f N;
    Vec3f O;
    Vec3f e1, e2;
    float l1, l2;
    float d;
    uint8_t proper;
    uint64_t shapeId;

    void set(const Vec3f& corner, const Vec3f& edge1, const Vec3f& edge2, uint64_t id);
    bool isProper() const { return proper != 0; }

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    void surfaceGradients(RayContext& rc, Vec3f out[2]) override;
    int32_t sampleDimensions() override;
    float samplePointAt(PathVertex& v, float a, float b) override;
    float samplePoint(PathVertex& v) override;
    // The (u, v) of the vertex's position, as a hit there reports them and
    // samplePointAt takes them: a wrapper that samples the rectangle by a
    // table over (u, v) finds the density of a point through them.
    float sampleCoordinates(PathVertex& v, float out[2]) override;
    float inverseArea(PathVertex* v) override;
    int32_t typeId() override;
    Vec3f* centre(Vec3f* out) override;
    int64_t tessellate(TessPatch* patches, int32_t dims[2], float size) override;
    void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out) override;
    float area() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    void* shapeData() override;
    int64_t byteSize() override;

protected:
    // The ray test: near-side rule, range, then the outline.
    void intersectPlane(RayContext& rc, float denom);
};

// Front only: rays that meet its back or graze it never hit.
class sh_rectangle_ss : public sh_rectangle {
public:
    void intersect(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

// Zeroed, unbound records in the pool; null when the pool is full.
sh_circle* newCircle(ShapePool& pool);
sh_flatsurface* newFlatSurface(ShapePool& pool);
sh_rectangle* newRectangle(ShapePool& pool);
sh_rectangle_ss* newRectangleSs(ShapePool& pool);
