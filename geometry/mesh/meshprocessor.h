// Mesh processing: a short-lived working context bound to one mesh that
// gives the mesh's points at a time, its statistics, polygon adjacency, the
// passes that repair and reorganise it, and the triangulating iterators
// through which every consumer walks the mesh triangle by triangle.
//
// A processor lives on the stack for one job. Its statistics, point count,
// adjacency tables and iterators are computed on first need and kept, so a
// pass that renumbers polygon indices (welding) runs before anything cached
// is used.
//
// Corner numbering: the running corner index counts the corners of polygons
// that have at least three corners and are not removed, polygon by polygon.
#pragma once

#include <string>

#include <cstddef>
#include <cstdint>

#include "core/autoobject.h"
#include "geometry/mesh/mesh.h"

class VertexMap;
class VertexLwSpecialMap;
class VertexVecMap;
class MeshTriteratorBase;
class MeshTriterator;
class MeshCachedTriterator;
class VertexDisplaceMap;
class CornerValueMap;

// Counts the surfaces a ray crosses in a scene made of the mesh being
// aligned (the facing test of alignFacing).
class MeshRayTester {
public:
    virtual ~MeshRayTester() = default;
    virtual int32_t countSurfaces(const Vec3f& origin, const Vec3f& direction, float time) = 0;
};

class MeshProcessor {
public:
    // Per point: polygons using it, their corner sum, their summed normal
    // (normalised; (0, 1, 0) for a zero sum) and the largest of them.
    struct PointInfo {
        uint64_t polygons;
        uint64_t cornerSum;
        Vec3f normal;
        uint64_t largestPolygon;
        int32_t largestGroup;
    };

    // Commits the mesh's pending polygons first.
    explicit MeshProcessor(Mesh& mesh);
    // Binds without committing pending polygons.
    MeshProcessor(Mesh& mesh, bool noFlush);
    ~MeshProcessor();
    MeshProcessor(const MeshProcessor&) = delete;
    MeshProcessor& operator=(const MeshProcessor&) = delete;

    Mesh& mesh() const { return *meshRef; }
    MeshExt* meshExt() const { return ext; }
    VertexMap* pointsMap() const;
    VertexMap* normalsMap() const;
    VertexMap* twoSidedMap() const;

    // Point i at a time (zeros without a points map or beyond it).
    Vec3f getPoint(uint64_t i, float time) const;
    float distanceSquared(uint64_t a, uint64_t b, float time) const;
    int64_t pointCount();
    const MeshStatistics& statistics();
    void refreshStatistics();

    // Ear clipping of polygon index p at t = 0.5 into the scratch triangles
    // (corner positions, count - 2 triples). Answers the triangle count; a
    // polygon whose clipping failed still gets triangles and is flagged.
    int32_t triangulate(uint64_t p);
    const int32_t* triangles() const { return tris; }
    bool lastIrregular() const { return lastWasIrregular; }
    bool irregular() const { return irregularFlag; }

    MeshCachedTriterator* triterator();
    MeshTriteratorBase* plainTriterator();

    // Point-to-polygons table (polygons in index order per point).
    bool buildPointPolygons();
    const uint64_t* polygonsOfPoint(uint64_t point, size_t& n) const;
    void dropPointPolygons();
    // Hands the point-to-polygons table (built by buildPointPolygons) to the
    // caller, who frees both arrays with std::free; the processor forgets it.
    void takePointPolygons(uint64_t*& start, uint64_t*& list, uint64_t& points);
    // Edge table: the polygons having each edge, whatever its direction.
    bool buildEdgeTable();
    const uint64_t* polygonsOfEdge(uint64_t a, uint64_t b, size_t& n) const;
    void dropEdgeTable();

    int32_t* saveGroups() const;
    void restoreGroups(const int32_t* groups);
    bool assignGroups(uint32_t flags, MeshRayTester* tester, float time);
    bool alignFacing(MeshExt& mesh, MeshRayTester* tester, float tolerance, bool doubleSidedOnly);
    bool flipByNormals(VertexMap* polygonNormals);
    bool flipShadingNormals();
    // Rows of the map's corners (as the triangle iterator numbers them) at
    // their points: for values kept per point. False when memory ran out.
    bool indexCornersByPoint(CornerValueMap& map);
    bool mergeFrontBackPairs(MeshExt& mesh, bool ignoreBackSide, bool ignoreBackSideUv, float tolerance);
    // pairs[i] = the partner of polygon i, or -1.
    bool findRectanglePairs(int64_t* pairs, int32_t samples);
    // One record per point and a pointer array in point order (see .cpp);
    // the processor keeps both.
    bool buildPointInfos();
    const PointInfo* pointInfos() const { return infos; }
    PointInfo* const* sortedPointInfos() const { return sortedInfos; }

    // Per-corner normals and displacement directions. Null when memory ran
    // out and the mesh has corners (displacementBytes is about what was
    // asked for).
    VertexDisplaceMap* displacementMap();
    uint64_t displacementBytes();
    std::string displacementWhat();
    // What the edge table takes for each polygon corner.
    static uint64_t edgeTableBytesPerCorner();
    // Null when the mesh has no polygon corners, or when memory ran out (then
    // the mesh has corners; smoothNormalsBytes is about what was asked for).
    CornerValueMap* smoothNormals(int32_t samples);
    uint64_t smoothNormalsBytes(int32_t samples);
    std::string smoothNormalsWhat();
    CornerValueMap* weldCornerValues(int32_t samples, const float* values);

    int32_t shapeIdBase = 0;
    bool flip = false;

private:
    void bind(Mesh& mesh);
    bool ensureScratch(int32_t n);
    void markGroup(uint64_t start, int32_t number, uint32_t flags);

    Mesh* meshRef;
    MeshExt* ext;
    ObjectRef points;
    VertexMap* pointsRaw = nullptr;           // the points map (bound once)
    const VertexVecMap* pointsVec = nullptr;  // the points map's point view
    ObjectRef normals;
    ObjectRef twoSided;
    MeshStatistics stats{};
    bool statsValid = false;
    int64_t nPoints = -1;

    // Point-to-polygons table (compressed rows).
    uint64_t* ppStart = nullptr;
    uint64_t* ppList = nullptr;
    uint64_t ppPoints = 0;
    // Edge table: sorted edge keys with their polygon runs.
    struct EdgeEntry {
        uint64_t a, b;
        uint64_t start, count;
    };
    EdgeEntry* edges = nullptr;
    uint64_t edgeCount = 0;
    uint64_t* edgePolys = nullptr;
    uint8_t* edgeOrdered = nullptr;

    MeshCachedTriterator* cached = nullptr;
    MeshTriterator* plain = nullptr;

    Vec2f* proj = nullptr;
    int32_t* ring = nullptr;
    int32_t* tris = nullptr;
    int32_t scratchSize = 0;
    bool irregularFlag = false;
    bool lastWasIrregular = false;

    PointInfo* infos = nullptr;
    PointInfo** sortedInfos = nullptr;
};

// Unsigned key of an edge between two points: the same for both directions.
// ordered tells whether (from, to) kept its order in the key.
void meshEdgeKey(uint64_t from, uint64_t to, uint64_t& k0, uint64_t& k1, bool& ordered);

// Walks the mesh triangle by triangle. rewind, then while !atEnd(): corners,
// cornerPoint / cornerIndex, advance.
class MeshTriteratorBase {
public:
    explicit MeshTriteratorBase(MeshProcessor& processor);
    virtual ~MeshTriteratorBase();

    // Sets up the current polygon.
    virtual void prepare();
    // The three corner positions of the current triangle in its polygon.
    virtual void corners(int32_t out[3]) = 0;
    virtual void rewind();

    bool atEnd() const { return polygon >= proc.mesh().polygonCount; }
    void advance();
    void skipPolygon();
    // Point index of corner d (0..2) of the current triangle; layer 1 reads
    // the back record when there is one.
    uint64_t cornerPoint(int32_t d, int layer = 0);
    // Running corner index of corner d.
    uint64_t cornerIndex(int32_t d, int layer = 0);
    const PolygonRecord& record() const { return proc.mesh().polygons[polygon]; }

    // A new map of three rows per triangle whose row k holds the index of
    // the corner's value in the source map (for per-corner sources the
    // running corner index, else the point index), starting at base.
    VertexIdMap* fillCornerIndices(const VertexMap& source, uint64_t base);
    // A copy of a host-filled special map laid out the same way: entry
    // 3t + i is the source entry of corner i of triangle t.
    VertexLwSpecialMap* fillCornerIndices(const VertexLwSpecialMap& source, uint64_t base);
    // Every named map of `from` re-indexed per triangle corner into `to`
    // (into a table of its own: an object source's).
    bool bindVertexMaps(MeshExt& from, MeshExt& to);
    bool bindVertexMaps(MeshExt& from, Mesh::VmapTable& to);

    MeshProcessor& proc;
    uint64_t allCorners = 0;
    uint64_t cornerBase = 0;
    uint64_t polygon = 0;
    uint64_t trianglesBefore = 0;
    int32_t triangle = 0;
    int32_t polyCorners = 0;
    bool polyFlip = false;
    bool procFlip = false;

private:
    // Calls put(row, source index) for every corner of every triangle.
    template <class Put>
    bool forEachCorner(const VertexMap& source, uint64_t base, uint64_t rowsPerLayer, Put put);
};

class MeshTriterator : public MeshTriteratorBase {
public:
    using MeshTriteratorBase::MeshTriteratorBase;
    void prepare() override;
    void corners(int32_t out[3]) override;
};

class MeshCachedTriterator : public MeshTriteratorBase {
public:
    explicit MeshCachedTriterator(MeshProcessor& processor);
    ~MeshCachedTriterator() override;
    void corners(int32_t out[3]) override;
    bool fill();

    // 3 per triangle; null when every polygon is a triangle (identity).
    int32_t* table = nullptr;
    uint64_t tableTriangles = 0;
};

// samples < 1: the source's own copy; 1: one value per row at t = 0.5;
// more: samples values per row at t = (j - 1) / (samples - 3).
VertexMap* bakeVertexMap(int32_t samples, const VertexMap& source);

// Four corners forming a rectangle within the tolerance at the time.
bool isRectangle(const PolygonRecord& polygon, const MeshProcessor& processor, float time, float tolerance);
