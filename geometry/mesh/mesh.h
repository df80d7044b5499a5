// The editable polygon mesh.
//
// A Mesh owns an array of polygon records, a pool of 64-bit vertex indices,
// an optional second array for the back sides of polygons, and a table of
// surface tags. MeshExt adds the vertex maps that give the mesh geometry and
// attributes (points, normals, per-polygon tags, named maps) and a two-phase
// way of adding polygons: dynamic polygons are added by index into a pool and
// become polygon records only when the pool is flushed.
//
// Conventions:
// - A polygon with fewer than three corners stays in the arrays but is
//   degenerate; a Removed polygon keeps its slot and index. Both are skipped
//   by every pass that needs a surface.
// - A tag index outside the tag array, or an empty slot, reads the shared
//   default tag.
// - Nothing here locks; a mesh is edited by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/autoobject.h"
#include "core/dirtmoddate.h"
#include "core/pool.h"
#include "core/ptrarray.h"
#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"

class MeshProcessor;
class MeshCachedTriterator;
class PGTextStream;
class VertexMap;
class VertexIdMap;
class MeshExt;
class MeshDynamicPool;
class Bitmap;
struct DisplacePatch;

typedef MultiAllocator<uint64_t> MeshGonAllocator;

// The normal of a polygon with the corners it was taken from and the axes
// onto which the polygon projects best.
struct PolygonFrame {
    Vec3f normal;
    int32_t triangle[3];  // corner positions of the normal triangle
    int32_t mainAxis;     // the axis of the normal's largest component
    int32_t u, v;         // (main + 1) mod 3, (main + 2) mod 3
};

struct PolygonRecord {
    enum : uint32_t {
        GeometricFlip = 0x1,
        ShadingFlip = 0x2,
        DoubleSided = 0x4,
        Removed = 0x8,
        BackLayer = 0x10,
        KeepRegular = 0x20,  // a failed ear clip does not mark the mesh irregular
        Invisible = 0x40,
        SingleSided = 0x80,
    };

    uint64_t* indices;
    int32_t count;
    int32_t group;
    int32_t tag;
    uint32_t flags;

    // At least three corners and not removed.
    bool hasSurface() const { return count >= 3 && !(flags & Removed); }
    // A fresh block of n indices when count < n (count stays when none is
    // obtained); false only then.
    bool reserve(int32_t n, MeshGonAllocator& pool);
    int32_t indexOf(uint64_t v) const;
    Vec3f point(const MeshProcessor& points, int32_t corner, float time) const;
    Vec3f triangleNormal(const MeshProcessor& points, float time) const;
    void normalFrame(const MeshProcessor& points, float time, PolygonFrame& frame) const;
    Vec3f normal(const MeshProcessor& points, float time) const;
    float perimeter(const MeshProcessor& points, float time) const;
    // The average of the first triangle of the polygon's triangulation.
    Vec3f centroid(MeshProcessor& points, float time) const;
    // The corner opposite the longest edge of a triangle.
    int32_t longestEdge(const MeshProcessor& points, float time) const;
};
static_assert(sizeof(PolygonRecord) == 24 || sizeof(void*) == 4, "polygon record layout");

struct MeshStatistics {
    uint64_t triangles;
    uint64_t degenerate;
    uint64_t polygonCorners;
    uint64_t allCorners;
    int32_t largestCount;
    int32_t largestTag;
};

class Mesh : public autoobject {
public:
    class TagInfo;
    class TagsHolder;
    class VmapTable;
    class SurfaceSkyportals;

    explicit Mesh(uint64_t n = 0);
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    virtual void statistics(MeshStatistics& out) const;

    // Clears the mesh and makes n zeroed records; the new count (0 when the
    // array could not be allocated).
    uint64_t resetPolygons(uint64_t n);
    void clear();
    void freePolygonArrays();
    // The tags holder, created on first use; null only when out of memory.
    TagsHolder* tags();
    // The tag of a polygon's tag index (the default tag when missing).
    const TagInfo& tagAt(int32_t index) const;
    uint32_t tagFlags() const;
    // Per polygon the corner count of the earlier polygons with more than
    // two corners (malloc'ed; null for no polygons or out of memory).
    uint64_t* cornerOffsets() const;
    uint64_t pointCountNeeded() const;
    void flipAllPolygons();
    // Pairs of triangles forming a rectangle become one quad.
    bool trianglesToQuads();
    // This mesh is cleared, shares other's tags and takes its indices and
    // arrays; other is left without polygons.
    void takeOver(Mesh& other);
    // The processor's cached triangulating iterator, rewound.
    MeshCachedTriterator* triterator(MeshProcessor& processor);
    // This mesh becomes a triangle-only copy of source.
    bool triangulatedCopy(MeshExt& source);
    // The back record of polygon i when there is one, else the front record.
    const PolygonRecord& layerRecord(uint64_t i, int layer) const;

    // Blocks grow to a megabyte: a large mesh's indices then sit in few
    // blocks of the pools' huge-page chunks, not thousands of small ones.
    MeshGonAllocator indexPool{size_t(1) << 17, 4};
    PolygonRecord* polygons = nullptr;
    PolygonRecord* backPolygons = nullptr;
    uint64_t polygonCount = 0;
    TagsHolder* tagsHolder = nullptr;
};

// One surface tag.
class Mesh::TagInfo {
public:
    TagInfo();
    ~TagInfo();
    TagInfo(const TagInfo&) = delete;
    TagInfo& operator=(const TagInfo&) = delete;

    // Clears the shading pointers and references and restores the defaults;
    // the name, the clip node and the own emitter stay.
    void reset();
    // Field by field; counted fields gain a reference, the name is duplicated.
    void copyFrom(const TagInfo& other);
    // cos(angle) for angle > 0 (radians), else 1 (smoothing off).
    void setSmoothing(int32_t group, float angle);
    bool hasDisplacement() const;
    void emitter(EmitterInfo& out) const;
    bool isEmitter() const;
    void print(PGTextStream& stream) const;
    void setName(const char* text);
    void setMaterial(MShaderNode* node);
    void setClipNode(MShaderNode* node);
    void setSkyPortals(SurfaceSkyportals* portals);

    static const TagInfo& defaultTag();

    Surface* surface = nullptr;
    Blend* blend = nullptr;
    Texture* clipTexture = nullptr;
    EmitterInfo ownEmitter;
    char* name = nullptr;
    MShaderNode* material = nullptr;
    ObjectRef displacementMap;
    MShaderNode* clipNode = nullptr;
    SurfaceSkyportals* skyPortals = nullptr;
    ObjectRef tagNormals;
    ObjectRef displacementWeights;
    ObjectRef displacementCoords;
    float smoothingCos = 0.01f;
    float displacementAmount = 1.0f;
    int32_t smoothingGroup = 0;
    uint32_t tagFlags = 0;
};

// Build flags of a tag: its own flags, 0x4 smoothing on, 0x8 displaced,
// 0x20 double-sided (a two-sided material).
uint32_t tagBuildFlags(const Mesh::TagInfo& tag);

class Mesh::TagsHolder : public autoobject {
public:
    // Tag indices at or above this are refused: a script cannot make the
    // array grow without bound.
    static constexpr int64_t kMaxTags = 1 << 20;

    TagsHolder() = default;
    ~TagsHolder() override;

    // The tag in slot i, created (reset) when empty; the array grows as
    // needed. Null for a negative index, one at or above kMaxTags, or when
    // out of memory.
    TagInfo* at(int64_t i);
    // The tag in slot i, or null.
    TagInfo* get(int64_t i) const;
    // The index of a tag of that name (found in a name cache sorted once
    // after the last change of the tags), or notFound.
    int64_t indexOf(const char* name, int64_t notFound) const;
    void dropNameCache();
    // Names the name caches built so far on the calling thread held: a
    // count for tests that lookups between insertions do not sort every
    // name again each time.
    static uint64_t namesCached();
    bool copyFrom(const TagsHolder& other);
    void clear();
    bool anyEmitter() const;
    size_t size() const { return length; }

    TagInfo** slots = nullptr;
    size_t length = 0;
    size_t capacity = 0;

private:
    struct NameEntry {
        const char* name;
        int64_t index;
    };
    bool buildNameCache() const;

    mutable NameEntry* nameEntries = nullptr;
    mutable NameEntry** nameSorted = nullptr;
    mutable size_t nameCount = 0;
    mutable bool nameCacheBuilt = false;
};

// Portal entries of a surface tag, turned into sky-portal selections by the
// mesh shape builder.
class Mesh::SurfaceSkyportals : public autoobject {
public:
    struct Entry {
        char* name;
        int32_t which;  // 0 or 1
        float weight;
    };
    ~SurfaceSkyportals() override;
    bool add(const char* name, int32_t which, float weight);

    Entry* entries = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};

// The named vertex maps of a mesh, in insertion order, looked up by
// bisection over a name-sorted index.
class Mesh::VmapTable {
public:
    struct Entry {
        char* name;
        ObjectRef map;
    };
    struct NameOrder {
        int operator()(const Entry* a, const Entry* b) const;
    };

    VmapTable() = default;
    ~VmapTable();
    VmapTable(const VmapTable&) = delete;
    VmapTable& operator=(const VmapTable&) = delete;

    // An empty reference removes the name; a present name gets the new
    // reference in its place; otherwise a new entry is appended. False when
    // out of memory.
    bool set(const ObjectRef& map, const char* name);
    Entry* find(const char* name) const;
    void get(ObjectRef& out, const char* name) const;
    // Removes every entry whose map nobody else references.
    void dropUnshared();
    size_t size() const { return order.count; }
    Entry* at(size_t i) const { return i < order.count ? order.items[i] : nullptr; }

private:
    void remove(Entry* e);

    PtrArray<Entry> order;
    SortedPtrArray<Entry, NameOrder> sorted;
};

struct MeshDynamicPolygon {
    PolygonRecord poly;
    uint64_t target;
};

struct MeshDynamicPolygonExtras {
    uint64_t target;
    uint64_t row[4];
};

// Polygons waiting to be written into a mesh.
class MeshDynamicPool {
public:
    MeshDynamicPool(Mesh* mesh, MeshExt* ext);

    // The record for an index and layer (0 front, 1 back); null when its
    // vertex block cannot be allocated (the record then flushes as a
    // degenerate polygon).
    MeshDynamicPolygon* add(uint64_t index, int32_t n, int layer);
    MeshDynamicPolygonExtras* addExtras(uint64_t index);
    // Writes every pending record into the mesh; false (mesh unchanged) when
    // the arrays cannot be allocated.
    bool flush(int32_t columns);

    MultiAllocator<MeshDynamicPolygon> polygonPool{size_t(1) << 15, 1};
    MultiAllocator<MeshDynamicPolygonExtras> extrasPool{256, 1};
    uint64_t highest[2] = {0, 0};
    uint64_t nextIndex = 0;
    Mesh* mesh;
    MeshExt* meshExt;
};

class MeshExt : public Mesh {
public:
    MeshExt();
    ~MeshExt() override;

    virtual void setPointsObject(VertexMap* map);
    virtual void setPoints(const ObjectRef& map);
    virtual void setNormals(const ObjectRef& map, bool perCorner);
    // Normals that a reader gave per corner but keeps per point (the map's
    // SharedCorners flag: every corner at a point has the same normal) made
    // per corner, numbered over the polygons of three or more corners that
    // are not removed: done before anything edits the polygons or reads the
    // normals corner by corner. False when memory ran out (nothing changed).
    bool unshareCornerNormals();
    virtual void setTagsMap(const ObjectRef& map);
    virtual MeshDynamicPolygon* addDynamicPolygon(int32_t n);
    virtual void flushDynamicPolygons();

    MeshDynamicPool* dynamicPool();
    VmapTable* vertexMaps();
    VertexMap* vertexMapByName(const char* name) const;
    // A new tags map of `columns` per polygon (counted by nobody yet).
    VertexIdMap* rebuildTagsMap(int32_t columns, const VertexMap* old);
    bool expandVertexMap(const char* name);
    // A grid of quads over a height field: point (j, i) is the mapping of
    // (j / w, i / h, the bitmap's grey sample (j, i)); quad (j, i) has the
    // corners f + w, f + w + 1, f + 1, f for f = j + i w, tag 0, group 0 and
    // KeepRegular. Replaces the polygons and points; false for an empty
    // bitmap or when memory runs out.
    bool fromHeightField(Bitmap& bitmap, const DisplacePatch& mapping);
    void checkChanged(ChangeQuery& query) const;
    void checkTagsChanged(ChangeQuery& query) const;
    void takeOver(MeshExt& other);

    VertexMap* pointsMap() const;
    VertexMap* normalsMap() const;
    VertexMap* tagsMapObject() const;

    ObjectRef points;
    ObjectRef normals;
    ObjectRef tagsMap;
    DirtModDate modDate;
    MeshDynamicPool* pending = nullptr;
    VmapTable* vmaps = nullptr;
    uint64_t cornerRowOffset = 0;
};
