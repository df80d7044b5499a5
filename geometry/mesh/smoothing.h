// Smooth shading normals and displacement directions of a mesh, as derived
// vertex maps that evaluate at any shutter time, and the per-corner normal
// table the object sources read.
//
// Rows are the mesh's running corners (mode 2): the corners of polygons
// that have at least three corners and are not removed. The maps read the
// mesh's points at evaluation time through stored indices, so the mesh's
// polygons, tags and points must stay unchanged while they are in use.
#pragma once

#include <cstdint>
#include <vector>

#include "core/autoobject.h"
#include "core/pool.h"
#include "geometry/mesh/vertexmap.h"

class Mesh;
class MeshProcessor;

// A corner's normal: its polygon's face normal plus the face normals of the
// neighbours that share the corner's point, lie in the same smoothing group
// and meet the polygon within its tag's smoothing angle. Not normalised.
class VertexSmoothingMap : public VertexVecMap {
public:
    struct PolygonEntry {
        float cosine;       // of the tag's maximum smoothing angle
        int32_t group;      // the tag's smoothing group
        uint64_t tri[3];    // point indices of the normal triangle
    };
    // A corner: its polygon and its point. The neighbours are the polygons
    // around the point (the shared point table) that have a surface, lie in
    // the polygon's smoothing group and are not the polygon itself; none
    // when the polygon's tag does not smooth.
    struct CornerEntry {
        uint64_t polygon;
        uint64_t point;
    };
    static constexpr uint64_t kEnd = ~uint64_t(0);

    explicit VertexSmoothingMap(const ObjectRef& points);
    ~VertexSmoothingMap() override;

    virtual bool build(MeshProcessor& processor);

    bool isElementMoving(uint64_t i) const override;
    VertexMap* newEmpty() const override;
    bool resize(int32_t dimension, uint64_t n) override;
    int32_t samples(uint64_t i) const override;
    void getValue(uint64_t i, int32_t s, double* out) const override;
    void setValue(uint64_t i, int32_t s, const double* in) override;
    void getFloats(float t, uint64_t i, float* out) const override;
    void getPoint(float t, uint64_t i, float out[3]) const override;
    VertexVecMap* as3D() override { return this; }

    // Unit normal of the polygon's normal triangle at t (zero when the
    // triangle has no area).
    Vec3f polygonNormal(float t, uint64_t polygon) const;
    bool isPolygonMoving(uint64_t polygon) const;
    uint64_t corners() const { return cornerCount; }
    // Bytes the map holds (its tables), for memory accounting.
    uint64_t heldBytes() const;

protected:
    bool buildPolygonRecords(MeshProcessor& processor);
    Vec3f pointAt(float t, uint64_t point) const;
    // The polygon's normal plus each listed neighbour within its cosine.
    Vec3f summedNormal(float t, uint64_t polygon, const uint64_t* list) const;
    // The same over the corner's neighbours in the shared point table.
    Vec3f cornerNormal(float t, const CornerEntry& c) const;
    bool listMoving(const uint64_t* list) const;
    // A copy of n values and the end mark in the list pool.
    uint64_t* storeList(const uint64_t* values, size_t n);
    // Whether polygon q counts as a neighbour of polygon p.
    bool smoothsWith(uint64_t p, uint64_t q) const
    {
        return q != p && q < polyCount && hasSurface[q] &&
               polys[q].group == polys[p].group;
    }

    MultiAllocator<uint64_t> listPool{2048, 16};
    uint64_t cornerCount = 0;
    ObjectRef points;
    const VertexMap* pointsMap = nullptr;     // looked up once
    const VertexVecMap* pointsVec = nullptr;  // its point view, when it has one
    PolygonEntry* polys = nullptr;
    uint64_t polyCount = 0;
    uint8_t* hasSurface = nullptr;            // per polygon
    // The polygons' unit normals at mid-shutter (t = 0.5), taken once when
    // the points do not move; null otherwise.
    Vec3f* midNormals = nullptr;
    CornerEntry* cornerRecords = nullptr;
    // Point-to-polygons table: the polygons of point k are
    // pointList[pointStart[k]] up to pointList[pointStart[k + 1]].
    uint64_t* pointStart = nullptr;
    uint64_t* pointList = nullptr;
    uint64_t pointRows = 0;
    // For points of many polygons, while the points do not move: their
    // polygons in classes of one smoothing group and one normal (bit for
    // bit), so that a corner there sums a class at once instead of each of
    // its polygons (a fan of n triangles round a point, or n copies of one
    // face, would cost n^2). classPoints is sorted; the classes of
    // classPoints[k] are classes[classFirst[k]] up to classes[classFirst[k + 1]].
    struct NormalClass {
        Vec3f normal;
        int32_t group;
        uint64_t count;
    };
    std::vector<uint64_t> classPoints, classFirst;
    std::vector<NormalClass> classes;
    bool buildNormalClasses();
    // The classes of one point and one group form a tree over their normals
    // (a point shared by thousands of polygons of different normals, such as
    // a cone's tip, would cost n^2 even in classes): each run of more than
    // kLeafClasses classes is split at its middle along its widest axis, and
    // the node of range [lo, hi) is classNodes[lo + (hi - lo) / 2], with the
    // box of its normals and their sum (each times its count). A box wholly
    // within a corner's smoothing angle adds its sum at once, one wholly
    // outside adds nothing, and the classes of the others are tested one by
    // one: the same neighbours as testing every class.
    static constexpr uint64_t kLeafClasses = 8;
    struct NormalNode {
        float low[3], high[3];
        double sum[3];
        bool finite;   // every normal below is finite (else the box means nothing)
    };
    std::vector<NormalNode> classNodes;
    NormalNode buildClassTree(size_t lo, size_t hi);
    void sumClassTree(size_t lo, size_t hi, const Vec3f& n, float cosine, double sum[3], uint64_t& work) const;
};

// Work of the smoothing steps done so far on the calling thread: counts for
// tests that the work grows with the corners (or n log n), not with the
// square of the polygons at a point.
struct SmoothingWork {
    // Neighbours, normal classes and class tree nodes the corners' smooth
    // normals looked at.
    static uint64_t neighbourLooks();
    // Corner values compared while equal corners are welded.
    static uint64_t weldComparisons();
};

// A corner's offset direction for displacement: the vector X with
// n . X = 1 lying in both side faces through the corner's edges, so that
// moving the corner by h moves the polygon's surface by h along n.
class VertexDisplaceMap : public VertexSmoothingMap {
public:
    struct DisplaceCorner {
        uint64_t* lists;  // next-edge polygons, kEnd, previous-edge polygons, kEnd
        uint64_t polygon;
        int32_t position;
    };

    VertexDisplaceMap(const ObjectRef& points, Mesh* mesh);
    ~VertexDisplaceMap() override;

    bool build(MeshProcessor& processor) override;
    bool isElementMoving(uint64_t i) const override;
    void getPoint(float t, uint64_t i, float out[3]) const override;

    Mesh* mesh;
    DisplaceCorner* displaceCorners = nullptr;
};

// Per-corner values: corner c reads row index[c] of the value map, or row c
// (or its point, per the map's mode) when there is no index array.
class CornerValueMap : public autoobject {
public:
    ~CornerValueMap() override;
    uint64_t rowOf(uint64_t corner) const { return index && corner < length ? index[corner] : corner; }
    VertexMap* valueMap() const { return static_cast<VertexMap*>(values.targetObject()); }

    uint64_t* index = nullptr;
    uint64_t length = 0;
    ObjectRef values;
};
