// Names: sh_ shape; node an instance of a node group, and/sub CSG intersection/difference, filter wraps one shape.
//
// Shapes built from other shapes or from whole object groups: instances of
// node groups (sh_node), CSG intersection and difference (sh_and, sh_sub),
// and light-sampling wrappers over a presampled importance table
// (ShpPresampled). The clip map, which needs textures, is in shading/.
//
// All are plain records in a group's shape store, bound to a ShapeObject like
// any other shape. The wrappers derive from sh_filter: every operation a
// class does not define itself goes to the wrapped (first) shape.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/vecmath.h"
#include "geometry/shapes/shape.h"
#include "raytrace/surface.h"

class NodeOctree;
class ObjectHolder;
struct LightInfo;

// Node space to the placing group's space: a point p goes to
// position + sum_i p_i x scale_i x rotation_i. The rotation rows are unit
// and perpendicular for one placement; a composed block (nested instances
// with uneven scales) may hold any invertible rows, which is why the fill
// inverts the whole matrix.
struct Placement {
    Vec3f position;
    Vec3f scale;
    Vec3f rotation[3];

    // Rows scaled: world = p M + position.
    Mat3f matrix() const;
    Vec3f toWorld(const Vec3f& p) const;
    // (R (w - position)) / scale, for a placement with unit perpendicular rows.
    Vec3f toNode(const Vec3f& w) const;
    Vec3f directionToNode(const Vec3f& d) const;
    // This placement applied after `inner` (inner's node space to this one's world).
    Placement composeAfter(const Placement& inner) const;
    // The mean area magnification over the three unit axes.
    float areaMagnification() const;
    // A node-space normal or frame axis into world space: divided by the
    // scale per axis, turned by the rotation, unit length.
    Vec3f transformDirection(const Vec3f& d) const;
    // How much the placement grows a small patch perpendicular to the node
    // direction d: the product of the scaled lengths of its two unit tangents.
    float areaScale(const Vec3f& d) const;
    // A world direction in the placement's box frame: turned by the rows,
    // scaled per axis, unit length. A world surface normal comes back as the
    // node-space normal it was placed from.
    Vec3f toBoxDirection(const Vec3f& d) const;
    // The density factor of a light patch facing the world direction d: 1 /
    // the area scale of its node-space normal (the placed patch is that much
    // larger). 1 when d is zero (a point has no area to grow).
    float lightDirectionAreaFactor(const Vec3f& d) const;
};

// A light's origin and axes (row 0 the axis its patches face).
struct LightFrame {
    Vec3f origin;
    Vec3f axes[3];

    // Moves the frame from node space into world space; answers the density
    // factor of the move, 1 / the area scale of the first axis.
    float transform(const Placement& p);
};
static_assert(sizeof(Placement) == 15 * sizeof(float), "a placement is 15 floats");

// The instance block an instance hit leaves in the context's shapeScratch:
// the composed placement, the product of the pick weights and the product of
// the light-group powers on the way down.
struct InstanceBlock {
    Placement placement;
    float pickWeight;
    float lightPower;
};
static_assert(sizeof(InstanceBlock) == 17 * sizeof(uint32_t), "the block fills the scratch words");

class sh_node;

// One placement of a node group, in the placing group's shape store.
struct ShNodeInstance {
    Placement placement;
    NodeOctree* node;
    sh_node* shape;
    LightInfo* lightSlot;
    uintptr_t callerWords[2];
    // The instance's box in world space as the walks from the scene's top
    // see it (lo then hi, slightly widened), kept by the first bounds request
    // made there: a ray that misses it, or meets it only beyond its nearest
    // hit, passes the instance over without mapping itself into node space.
    // The stores and loads are atomic: bounds may be asked on several threads.
    std::atomic<float> worldBox[6];
    std::atomic<bool> boxKnown;
};

class sh_node : public Shape {
public:
    ShNodeInstance* instance;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    Shape* asInstance() override;
    void instanceRelease() override;
    int32_t typeId() override;
    float area() override;
    float totalArea(int32_t* depth) override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    void boundExtents(float out[3]) override;
    float groupFactor() override;
    void copyHitState(uint32_t* dst, const uint32_t* src) override;
    int64_t byteSize() override;

    // The shadow walk through the node: origin and direction mapped into
    // node space (the direction not normalised, so distances stay as they
    // are), walked through the node octree's shadow test. Like intersect it
    // stops at the node's nesting limit, so a node that places itself
    // cannot recurse without end.
    void traceShadow(RayContext& rc, Vec3f& colour);

    // The node's bounds in node space at the given nesting depth; false
    // when the node is empty. unbounded is set when the node holds shapes
    // without bounds.
    bool nodeBounds(int32_t* depth, Box3f& out, bool& unbounded) const;
};

// The surface every instance object carries. Instance hits never reach it
// for shading: the instance's fill leaves the inner object as the hit object.
class ShNodeSurface final : public Surface {
public:
    static ShNodeSurface* get();
};

// The node's cached OR of the capability flags of its objects.
int32_t nodeCapabilityFlags(NodeOctree* node);

// ---- wrappers ----

// Forwards every operation it does not define to `first`.
class sh_filter : public Shape {
public:
    Shape* first;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t hitTriangleCorners(RayContext& rc, float out[9]) override;
    void surfaceGradients(RayContext& rc, Vec3f out[2]) override;
    int32_t sampleDimensions() override;
    float unitFactor() override;
    float samplePointAt(PathVertex& v, float a, float b) override;
    float samplePoint(PathVertex& v) override;
    float sampleCoordinates(PathVertex& v, float out[2]) override;
    float inverseArea(PathVertex* v) override;
    Shape* asInstance() override;
    ObjectHolder* instancedGroup() override;
    uint32_t hashValue() override;
    void instanceRelease() override;
    uint32_t kindFlags() override;
    ShapeIntersectFn bind(ShapeObject* o, uintptr_t a, uintptr_t b) override;
    Vec3f* centre(Vec3f* out) override;
    int64_t tessellate(TessPatch* patches, int32_t dims[2], float size) override;
    void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out) override;
    uint64_t gridOrder(void* shapePool) override;
    float area() override;
    float totalArea(int32_t* depth) override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    void boundExtents(float out[3]) override;
    float groupFactor() override;
    bool isMoving() override;
    void* shapeData() override;
    void copyHitState(uint32_t* dst, const uint32_t* src) override;
    void centroid(Vec3f* out) override;
};

// CSG of two operand shapes; the operand that produced the hit is the low
// bit of the context's hitByte (nested CSG shapes stack their bits).
class ShCsgOr : public sh_filter {
public:
    Shape* second;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    ShapeIntersectFn bind(ShapeObject* o, uintptr_t a, uintptr_t b) override;
    void copyHitState(uint32_t* dst, const uint32_t* src) override;
    int64_t byteSize() override;

protected:
    // Whether the nearer operand's hit is a surface of the result, given the
    // cosines of both operands' next hits (direction . normal).
    virtual bool accepts(int nearer, const float cosine[2]) const = 0;
    virtual bool isSub() const = 0;
};

class sh_and final : public ShCsgOr {
public:
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;

protected:
    bool accepts(int nearer, const float cosine[2]) const override;
    bool isSub() const override { return false; }
};

class sh_sub final : public ShCsgOr {
public:
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;

protected:
    bool accepts(int nearer, const float cosine[2]) const override;
    bool isSub() const override { return true; }
};

// ---- presampled light-sampling wrappers ----

// One cell of an importance table over the inner shape's two sampling
// coordinates: cumulative probability, offset and size in u and v.
struct PresampledCell {
    float cumulative;
    float offsetU, offsetV;
    float sizeU, sizeV;
};

// A k-d tree node over the cells: an inner node (axis 0 or 1) splits at
// value; a leaf (negative axis) holds the cell's probability as its value and
// the cell index in `right`. Children are node indices, -1 for none.
struct PresampledTreeNode {
    float value;
    int32_t axis;
    int32_t left, right;
};

// The table class of the photon presampling pass that answers cell lookups
// for ShpPresampled<1>.
class PresampledCellTable {
public:
    virtual int32_t cellAt(float u, float v) const = 0;
    virtual float cellArea(int32_t cell) const = 0;

protected:
    ~PresampledCellTable() = default;
};

class ShpPresampledBase : public sh_filter {
public:
    const PresampledCell* cells;
    int32_t cellCount;

    void intersect(RayContext& rc) override;
    float samplePointAt(PathVertex& v, float a, float b) override;
    float samplePoint(PathVertex& v) override;
    float sampleCoordinates(PathVertex& v, float out[2]) override;
    float inverseArea(PathVertex* v) override;

protected:
    // The cell holding the coordinates, its probability and its area; false
    // when none does.
    virtual bool cellOf(float u, float v, float& probability, float& area) const = 0;
};

template <int Kind>
class ShpPresampled;

template <>
class ShpPresampled<0> final : public ShpPresampledBase {
public:
    const PresampledTreeNode* tree;
    int32_t treeCount;

    // The sampling density at (u, v) of a triangle's parameter square: the
    // leaf's probability over its cell's share of the triangle (u + v <= 1);
    // 0 outside the tree.
    float densityAt(float u, float v) const;

    int32_t typeId() override;
    int64_t byteSize() override;

protected:
    bool cellOf(float u, float v, float& probability, float& area) const override;
};

template <>
class ShpPresampled<1> final : public ShpPresampledBase {
public:
    const PresampledCellTable* table;

    int32_t typeId() override;
    int64_t byteSize() override;

protected:
    bool cellOf(float u, float v, float& probability, float& area) const override;
};

// ---- factories: zeroed records in the pool, operands set; null when the pool is full ----

sh_and* newAnd(ShapePool& pool, Shape* a, Shape* b);
sh_sub* newSub(ShapePool& pool, Shape* a, Shape* b);
// The tables stay owned by the caller (the presampling pass) and must
// outlive the shape.
ShpPresampled<0>* newPresampledTree(ShapePool& pool, Shape* inner, const PresampledCell* cells, int32_t cellCount,
                                    const PresampledTreeNode* tree, int32_t treeCount);
ShpPresampled<1>* newPresampledCells(ShapePool& pool, Shape* inner, const PresampledCell* cells, int32_t cellCount,
                                     const PresampledCellTable* table);
