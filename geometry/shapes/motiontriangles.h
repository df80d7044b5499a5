// Names: sh_ shape; mb moving (motion blur), uv surface coordinates, int interpolated normals, _ss front only.
//
// Motion-blur triangles: mesh triangles whose corners move during the
// shutter. They keep the mesh's point map and three vertex indices and, for
// every query, build the static triangle of their kind at the querying
// thread's time on the stack and reuse its ray test and hit completion.
//
// The interpolated kinds also read a normal map at the ray's time, so smooth
// moving meshes keep their smooth shading. The maps belong to the mesh and
// must outlive the octree that holds these shapes.
#pragma once

#include "geometry/shapes/shape.h"

class VertexVecMap;

class sh_mbtriangle : public Shape {
public:
    const VertexVecMap* map;
    uint64_t index[3];

    // The three corners at time t.
    void cornersAt(float t, Vec3f out[3]) const;
    // The time of the querying thread (the middle of the frame without one).
    static float timeOf(const RayContext& rc);

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t hitTriangleCorners(RayContext& rc, float out[9]) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    bool isMoving() override;
    bool isStandalone() override;
    // The hit's face normal waits in auxVector for the fill.
    void copyHitState(uint32_t* dst, const uint32_t* src) override;
    int64_t byteSize() override;
};

class sh_mbtriangle_ss : public sh_mbtriangle {
public:
    void intersect(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

class sh_uvmbtriangle : public sh_mbtriangle {
public:
    uint64_t shapeId;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

class sh_uvmbtriangle_ss : public sh_uvmbtriangle {
public:
    void intersect(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

class sh_intmbtriangle : public sh_uvmbtriangle {
public:
    const VertexVecMap* normalMap;
    uint64_t normalIndex[3];

    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

class sh_intmbtriangle_ss : public sh_intmbtriangle {
public:
    void intersect(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

// Zeroed, unbound records in the pool; null when the pool is full.
sh_mbtriangle* newMbTriangle(ShapePool& pool);
sh_mbtriangle_ss* newMbTriangleSs(ShapePool& pool);
sh_uvmbtriangle* newUvMbTriangle(ShapePool& pool);
sh_uvmbtriangle_ss* newUvMbTriangleSs(ShapePool& pool);
sh_intmbtriangle* newIntMbTriangle(ShapePool& pool);
sh_intmbtriangle_ss* newIntMbTriangleSs(ShapePool& pool);
