// Names: sh_ shape.
//
// Quadric shapes: the sphere.
//
// A sphere is its centre and radius. Rays are solved for both crossings; the
// nearer one that passes the ray's range and near-side rule is taken, so a ray
// that starts on the surface and is turned away from it by the side rule goes
// on to the far side. A tangent ray (one double crossing) hits.
//
// A radius that is not a positive finite number makes a degenerate sphere: it
// is never hit, has no bounds (the octree leaves it out) and no area. set()
// decides it once (the proper flag; a zeroed record is not proper): the fields
// are not changed afterwards, so the ray test and samplers only read the flag.
#pragma once

#include "geometry/shapes/shape.h"

class sh_sphere : public Shape {
public:
    Vec3f c;
    float radius;
    uint8_t proper;

    void set(const Vec3f& centre, float r);
    // Positive and finite radius, finite centre: the sphere can be hit and bounded.
    bool isProper() const { return proper != 0; }

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t sampleDimensions() override;
    float samplePointAt(PathVertex& v, float a, float b) override;
    float samplePoint(PathVertex& v) override;
    float sampleCoordinates(PathVertex& v, float out[2]) override;
    float inverseArea(PathVertex* v) override;
    int32_t typeId() override;
    Vec3f* centre(Vec3f* out) override;
    int64_t tessellate(TessPatch* patches, int32_t dims[2], float size) override;
    void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out) override;
    float area() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;
};

// The plain ray-sphere intersection (centre c, radius r, ray o + t d): the two
// crossing distances in ascending order, or false when the ray misses (a
// tangent ray gives two equal distances). The lights use it as well.
bool sphereRayRoots(const Vec3f& c, float r, const Vec3f& o, const Vec3f& d, float t[2]);

// A zeroed, unbound sphere in the pool; null when the pool is full.
sh_sphere* newSphere(ShapePool& pool);
