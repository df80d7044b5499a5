// Displacement: a triangle or a quad given as two shells (lower and upper,
// with the same parametrisation) and a map of samples over the unit
// parameter square. The surface point at (u, v) with sample d is the blend of
// the two shell points by d (0 the lower shell, 1 the upper).
//
// Rays walk a quadtree over a min/max pyramid of the map: a cell's hull (the
// shells narrowed to the cell's sample range) that the ray misses is skipped,
// children are visited near to far, and level-0 cells test their eight
// micro-triangles through the displaced sample grid.
//
// Maps with fewer than two samples along an axis have no pyramid level or an
// infinite stretch: shapes refuse them at setup and are then never hit.
#pragma once

#include "geometry/shapes/shape.h"
#include "geometry/shapes/shells.h"
#include "image/bitmap_templates.h"

// The raytrace-init request that builds a displacement map's pyramid.
enum : int32_t { DISPLACE_INIT_PYRAMID = 0x800 };

struct DisplacePyramidLevel {
    int32_t width, height;
    float (*cells)[2];  // (min, max), row-major
};

class DisplaceMap : public BitmapFloatGray {
public:
    DisplaceMap() = default;
    ~DisplaceMap() override;

    // With DISPLACE_INIT_PYRAMID builds the pyramid when absent (0 when it
    // still is), then the bitmap's own preparation.
    int32_t raytraceInit(int32_t flags) override;
    // Any change of samples discards the pyramid.
    void invalidate() override;
    Bitmap* asDisplaceMap() override;

    // Builds the pyramid when absent; answers whether it is present.
    bool buildPyramid();
    void releasePyramid();
    bool hasPyramid() const { return pyramid != nullptr; }
    // At least two samples along each axis: a map shapes can use.
    bool usable() const { return bmWidth >= 2 && bmHeight >= 2; }

    // Sample (i, j): the stored value inside the map, 0 beyond it.
    float sample(int32_t i, int32_t j) const
    {
        const FloatGray* p = pixelAt(i, j);
        return p ? p->v : 0.0f;
    }
    // Cell (x, y) of a level; (0, 0) outside it.
    void cell(int32_t level, int32_t x, int32_t y, float& mn, float& mx) const;
    // 2^L / (w - 1) and 2^L / (h - 1): the stretch that puts the last sample
    // column and row on parameter 1.
    void patchScale(float out[2]) const;

    int32_t levels = 0;
    DisplacePyramidLevel* pyramid = nullptr;
};

// A patch of both shells: cell column and row, lower and upper corner quads
// (corner k at parameter (0, 0), (1, 0), (1, 1), (0, 1)), and a sort key.
struct DisplacePatch {
    int32_t x, y;
    Vec3f lower[4];
    Vec3f upper[4];
    float key;

    Vec3f pointAt(float u, float v, float d) const;
    void restrictToRange(float mn, float mx);
    bool rayEntersHull(const RayContext& rc) const;
    // The root patch's points over the parameter rectangle, as four children.
    void splitChildren(const float rect[4], DisplacePatch out[4]) const;
    void scaleToMap(const float scale[2]);
};

class ShpDisplace : public Shape {
public:
    DisplaceMap* map;
    uint8_t smoothing;
    uint8_t doubleSided;
    uint8_t proper;
    // 1: the root patch spans the map's samples 0 .. w - 1 by 0 .. h - 1 (a
    // quad); 0: it spans 0 .. 2^L, stretched beforehand to put the last
    // sample on its edge (a triangle's patch).
    uint8_t fitsMap = 0;

    // The map this shape reads, for its group's raytrace-init set (with
    // DISPLACE_INIT_PYRAMID).
    DisplaceMap* initMap() const { return map; }

    void copyHitState(uint32_t* dst, const uint32_t* src) override;

protected:
    // The last sample index and the parameter step per sample along u and v.
    void sampleGrid(int32_t last[2], float inv[2]) const;
    void fillDisplaced(RayContext& rc, const DisplacePatch& root);
    // The walk from a start cell at a level over a root patch.
    void traverse(RayContext& rc, const DisplacePatch& root, int32_t level, int32_t x, int32_t y);
    // The same, taking only hits at distances within [lo, hi].
    void traverseWindow(RayContext& rc, const DisplacePatch& root, int32_t level, int32_t x, int32_t y, float lo,
                        float hi);
};

class ShpDisplaceQuad : public ShpDisplace {
public:
    DisplacePatch root;

    // Points 0 to 3 the lower quad, 4 to 7 the upper one. False (and the
    // shape is never hit) when the map is missing or has fewer than two
    // samples along an axis, or its pyramid cannot be built.
    bool setup(DisplaceMap* m, const Vec3f points[8], bool smooth, bool twoSided);

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;
};

class ShpDisplaceTriangle : public ShpDisplace {
public:
    PrismFace faces[8];
    DisplacePatch root;
    int32_t startLevel;
    int32_t startX, startY;

    // Points 0 to 2 the lower triangle, 3 to 5 the upper one; uv[k] of
    // vertex k in the map's unit square. False as for the quad, and also
    // when the uvs meet no part of the unit square.
    bool setup(DisplaceMap* m, const Vec3f points[6], const float uv[3][2], bool smooth, bool twoSided);

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;
};

// The micro-quad of a hit: column (its complement for the second triangle)
// and row, as the shape stored them.
void displaceHitCell(const RayContext& rc, int32_t& column, int32_t& row);

// Zeroed, unbound records in the pool; null when the pool is full.
ShpDisplaceQuad* newDisplaceQuad(ShapePool& pool);
ShpDisplaceTriangle* newDisplaceTriangle(ShapePool& pool);
