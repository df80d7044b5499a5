// Object sources: the producers of the shapes of one object group. A mesh
// source turns a polygon mesh with its surface tags into triangle shapes,
// surface records and emitting shape groups in the group's pools; a function
// plot tessellates a height field z = f(x, y).
#pragma once

#include <cstdint>
#include <vector>

#include "core/autoobject.h"
#include "core/expressioncontext.h"
#include "core/samplechannels.h"
#include "core/vecmath.h"
#include "geometry/mesh/mesh.h"
#include "raytrace/scene/objectholder.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/texture.h"

class ObjectHolder;
class MeshProcessor;
class CornerValueMap;
class VertexMap;
class Texture;
class Shape;
class EmitterShapeList;
class ShaderBuildContext;
class PGTextStream;
class MShaderCompileCache;

// Mesh attach flags.
enum : uint32_t {
    MESH_FLIP_NORMALSIDE = 0x80000,
    MESH_NO_MB = 0x40000,
    MESH_COMPRESS_NORMALS = 0x20000,
    MESH_EXPAND_MB_STATIC = 0x10000,
    MESH_INSTANCE = 0x8000,
    MESH_USE_SURFACE_MAP = 0x2000,
    MESH_RECTANGLE_LEMS = 0x1000,
};

// Per-triangle build flags.
enum : uint32_t {
    BUILD_UV_DATA = 0x2,
    BUILD_VERTEX_NORMALS = 0x4,
    BUILD_DISPLACED = 0x8,
    BUILD_DOUBLE_SIDED = 0x20,
    TAG_NO_SHAPES = 0x10,
    TAG_RECTANGLES = 0x1000,
};

// One surface tag compiled for the build: what its shapes carry.
struct OsMeshSurfaceRecord {
    Surface* surface;
    Blend* blend;
    Texture* clipMap;
    int32_t capabilities;  // -1: asked of the surface
    uint32_t nodeFlags;
    uint32_t sideFlags;
    bool emits;
    float emission;            // the tag's emitter intensity
    Texture* emissionTexture;  // null: the intensity stands for its mean
    int32_t emitterId;
};

// Where an attached mesh goes: points map to position + x row0 + y row1 + z row2.
struct MeshPlacement {
    Vec3f position{0, 0, 0};
    Vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    uint32_t flags = 0;

    Vec3f apply(const Vec3f& p) const;
    Vec3f applyDirection(const Vec3f& d) const;
};

// The group that adopted the source (`group`) is never counted.
class OsBase : public ObjectHolderSource {
public:
    void update(uint32_t flags) override;
    virtual bool isReady();
    virtual ObjectRef findVertexMap(const char* name);
    // The values of the named map in three rows per triangle (the rows of
    // findVertexMap name the source rows); empty when none.
    virtual ObjectRef findCornerValues(const char* name);
    // The tone-mapper node through which the textures of this source's
    // materials pass, or null (no tone mapping).
    virtual MShaderNode* textureToneMapper();
};

// The mesh options of the render settings.
class OsMeshConfig : public autoobject {
public:
    // Options word of the render settings: bits 0..1 LightWave blend mode,
    // 0x20 weld points at the same place before front/back pairs are matched.
    // The shading part is what the materials of the mesh compile with.
    static OsMeshConfig* fromRenderSettings(uint32_t meshOptions, float facingTolerance = -1.0f,
                                            const ShaderBuildSettings& shading = ShaderBuildSettings{});
    // Negative: no welding.
    float weldTolerance() const { return (options & 0x20) ? 0.0f : -1.0f; }

    uint32_t options = 0;
    float tolerance = -1.0f;  // the facing pass's weld tolerance (used with bit 0x8)
    ShaderBuildSettings shading;

    // The render settings a build was made with, copied bit for bit: the 19
    // words of the mesh-to-object-set block, the nine final-gather sampling
    // values, the three photon values, the mip-map shift and samples, the
    // lem quality (3) and the light presample record (4).
    enum : int32_t { kSettingsWords = 40, kDiffuseModelWord = 11, kSurfaceFlagsWord = 15, kBitFlagsWord = 16,
                     kToleranceWord = 18 };
    uint32_t settingsWords[kSettingsWords] = {};
    // Positive: a static background that asks for it also lights the scene
    // (no setting turns this off, so it is on).
    float backgroundLight = 1.0f;
    // The light samples an emitting mesh's light takes at a hit (the render
    // settings' light-emitting mesh quality), divided like every area
    // light's by the pixel's samples.
    AdaptiveSampleSettings lemQuality{100, 100, 0.0f};

    // Every field equal (floats by value: a NaN differs).
    bool sameAs(const OsMeshConfig& other) const;
    // A difference that changes built geometry: the diffuse model, surface
    // flag bits 0x2, 0x8, 0x20 and 0x400, the bit and preprocess flags or
    // the duplicate-point tolerance.
    bool geometryDiffers(const OsMeshConfig& other) const;
};

// The surface switch: a surface and a blend in one object that answers a
// hit on the shape with id i through the record of the tag in entry
// i x sides + side of its table (side 1 on the back, two-sided switch only).
// It reads the source's current records, so a material update needs no
// change of the objects that carry it.
class OsSurfaceSwitch : public Surface, public Blend, public Texture {
public:
    explicit OsSurfaceSwitch(const std::vector<OsMeshSurfaceRecord>* records, int32_t sides = 1);
    virtual ~OsSurfaceSwitch();
    bool setSides(uint64_t shapeId, int32_t front, int32_t back);
    // The tag of a side (0 front, 1 back) of a shape id; -1 unknown.
    int32_t entry(uint64_t shapeId, int side) const;
    bool twoSided() const { return sides == 2; }
    // The record that answers the hit (record 0 for unknown ids).
    const OsMeshSurfaceRecord* recordAt(const RayContext& rc) const;

    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonHit(RayContext& rc, const Vec3f& power) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void prepareHit(RayContext& rc, void* out, void* extra) override;
    void emissionAt(RayContext& rc, void** record, Vec3f& colour) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    void photonDeposit(RayContext& rc, const Vec3f& power) override;
    uint32_t capabilityFlags() override;
    bool factor(BlendQuery& q, float distance) override;
    // As a texture: the texture of the front record (clip map), (0, 0, 0, 1)
    // and zeros without one.
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    float evaluateGradient(float out[4], RayContext& rc) override;

    const std::vector<OsMeshSurfaceRecord>* records;
    int32_t sides;
    std::vector<int32_t> table;  // sides entries per shape id
    uint64_t backOffset = 0;     // added to the hit's shape id on a back-side hit

private:
    // The record of the hit for shading; on the back of a two-sided switch
    // the hit is turned to face the ray (normals negated, the back-side
    // flag toggled, the shape id raised by backOffset) and stays so.
    const OsMeshSurfaceRecord* turnedRecord(RayContext& rc) const;
    const OsMeshSurfaceRecord* frontRecord(const RayContext& rc) const;
};

class OsMesh : public OsBase {
public:
    using SurfaceRecord = OsMeshSurfaceRecord;

    OsMesh();
    ~OsMesh() override;

    // Per-tag light-group entries looked at so far by all meshes (building,
    // installing materials, freeing): a count for tests that these steps take
    // work linear in the number of tags.
    static uint64_t lightGroupLooks();

    void update(uint32_t flags) override;
    bool isReady() override { return true; }
    ObjectRef findVertexMap(const char* name) override;
    ObjectRef findCornerValues(const char* name) override;
    // The map of a type (four characters, e.g. "TXUV") and a name, entered
    // as type ":" name; empty when none.
    ObjectRef findVertexMapByType(const char* name, const char* type);
    // Colours: "RGBA", else "RGB ".
    ObjectRef findColorMap(const char* name);
    ObjectRef findUvMap(const char* name) { return findVertexMapByType(name, "TXUV"); }
    ObjectRef findWeightMap(const char* name) { return findVertexMapByType(name, "WGHT"); }
    // A normal map of the type, only when it has three components.
    ObjectRef findNormalMap(const char* name, const char* type);

    // Builds the group's shapes from the mesh; false on a failure.
    bool attach(ObjectHolder& group, MeshExt& mesh, const MeshPlacement& placement);

    // The surface updater. Fills records to one per tag (one default record
    // without tags): a record whose surface is already set stays, every
    // other one is compiled from its tag; all share one compile cache and
    // one build context with the configuration's shading settings. False
    // when memory ran out.
    bool updateSurfaces(std::vector<SurfaceRecord>& records, const Mesh::TagsHolder* tags,
                        const MeshPlacement& placement);
    // A plain surface (direct light only) with a total blend.
    static bool defaultSurfaceRecord(SurfaceRecord& record, ShaderBuildContext& ctx);
    // The tag's record: its prebuilt surface, else its material compiled,
    // else a plain surface; its blend, else the material's, else a total
    // blend; its clip texture, else its clip node compiled. A record whose
    // surface is set is left alone.
    static bool buildSurfaceRecord(SurfaceRecord& record, const Mesh::TagInfo& tag, ShaderBuildContext& ctx);
    // The records become the source's. Unless keepOld, every object of the
    // group moves from the old record it carries to the new record of the
    // same tag (objects carrying the switch keep it: it reads the new
    // records), and the emitters' lights take what the new records emit.
    void installSurfaceRecords(std::vector<SurfaceRecord>& records, const MeshPlacement& placement, bool keepOld);
    bool buildShapes(MeshProcessor& processor, uint32_t flags);
    // The mesh options of the configuration: front/back merging and facing.
    bool applyMeshOptions(MeshExt& mesh);

    // The decision table: the triangle class from the face normal, the
    // vertex normals and the flags; null for a degenerate triangle.
    static Shape* makeTriangle(ObjectHolder& group, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2,
                               const Vec3f* normals, uint64_t shapeId, uint32_t flags);

    // A moving triangle: the points map (and the smoothed normals) read per ray.
    static Shape* makeMotionTriangle(ObjectHolder& group, const VertexMap* points, const CornerValueMap* smooth,
                                     const uint64_t pointIndices[3], const uint64_t cornerIndices[3],
                                     uint64_t shapeId, uint32_t flags);

    // A displaced triangle: each corner moved along the mesh's displacement
    // direction (directions, read at the corner's row) by the tag's amount,
    // times its weight map there. When a corner moved, a ShpDisplaceTriangle
    // over the tag's map with the uvs of its coordinate map, the map joining
    // the group's shape init set with the pyramid request; otherwise, or
    // when the map cannot carry a shape (not a displacement map, fewer than
    // two samples along an axis), the plain triangle of the undisplaced
    // corners. The displaced triangle is double-sided when the polygon is
    // (build flag 0x20); a single-sided one faces by its uvs (the micro-
    // triangles' normals are d/dv x d/du). Null for a degenerate triangle or
    // a full pool.
    Shape* makeDisplacedTriangle(ObjectHolder& group, const Mesh::TagInfo& tag, const VertexMap* points,
                                 const VertexMap* directions, const uint64_t pointIndices[3],
                                 const uint64_t cornerIndices[3], uint64_t shapeId, uint32_t flags) const;

    // What an update recompiles the materials from without the mesh: the
    // placement and the mesh's tags (counted).
    class MaterialUpdateData : public autoobject {
    public:
        MeshPlacement placement;
        ObjectRef tags;
    };

    ObjectRef config;
    ObjectRef materialUpdate;  // a MaterialUpdateData once a mesh with tags is attached
    MeshPlacement placement;
    Mesh::VmapTable vertexMaps;
    Mesh::VmapTable cornerValues;  // the two-component maps' values per triangle corner
    std::vector<SurfaceRecord> surfaceRecords;
    OsSurfaceSwitch* surfaceSwitch = nullptr;
    // Polygons the last build left out because a corner point has an
    // infinite or NaN coordinate (after the placement).
    uint64_t nonFinitePolygons = 0;
    std::vector<EmitterShapeList*> lightGroups;  // one per tag, shared by emitter id
    int32_t normalSamples = 0;
    int32_t bakeSamples = 0;

private:
    bool isMovingTriangle(const VertexMap* points, const CornerValueMap* smooth, const uint64_t pi[3],
                          const uint64_t ci[3], uint32_t flags) const;
    bool placementIsIdentity() const;
    // Where the surface updater's "DBG" lines go (geometry debugging), or null.
    PGTextStream* debugLog() const;
    // Every built triangle logged ("DBG tri p="): geometry debugging on,
    // debug bit 0x4000 off.
    bool triangleTraceOn() const;
    // The processor's per-polygon side tags (front, back), or null.
    static const VertexMap* sideTagsMap(MeshProcessor& proc);
    static bool buildsRectangle(const MeshProcessor& proc, const PolygonRecord& p, const Mesh::TagInfo& tag);
};

// The mesh-source base of a LightWave object; the importer's source fills
// and updates it.
class OsLwob : public OsMesh {
public:
    OsLwob();
    bool isReady() override { return loaded; }

    Vec3f scale{1, 1, 1};
    Vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3f position{0, 0, 0};
    bool loaded = false;
};

// A height field z = f(u, v) over u, v in [-1, 1]: u and v are the
// expression's inputs x and y.
class OsFunctionPloter : public OsBase {
public:
    OsFunctionPloter(ExpressionContext* expression, int32_t dx, int32_t dy, float sx, float sy);
    bool isReady() override { return true; }
    // The shapes of the plot (and with a surface its closing walls) in the group.
    bool build(ObjectHolder& group, Surface* surface, Blend* blend, const MeshPlacement& placement);

    ExpressionContext* expression;
    int32_t dx, dy;
    float sx, sy;
};
