// The LightWave object file reader (LWO2 and LWOB): the geometry of one
// layer as a mesh with its named vertex maps, the surfaces with their
// texture layers, the clips and the envelopes.
//
// Conventions:
// - The whole file is parsed in place; every read stays inside its chunk
//   (and a sub-chunk inside its parent), so a cut or damaged file ends a
//   walk early instead of reading past the data.
// - Only the requested layer's geometry chunks are read; surfaces, clips and
//   envelopes are read whatever layer they follow. Chunks before the first
//   LAYR belong to layer 0.
// - Once the layer is read, a polygon naming a point the layer does not
//   have is emptied (count 0): polygon numbers stay, and its corners leave
//   the per-corner maps, so every map row still matches its corner.
// - With a debug stream set, every chunk and sub-chunk writes one dump line.
// - What a parse leaves out of a damaged file (a chunk past the end, a face
//   or point list cut short, polygons naming points the layer does not have,
//   polygons whose surface has no SURF chunk, polygon lists of a type other
//   than FACE) is counted in `damage`, and
//   `damageReport` words it, one line per kind, for the caller to print.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/lightwave/lwo2format.h"
#include "animation/lightwave/lwo2records.h"
#include "core/autoobject.h"
#include "core/strings.h"

class AnimSceneLW;
class MeshExt;
class OsBase;
class PathList;
class PGTextStream;
class VertexLwSpecialMap;
class LwHostObject;
class VertexMap;
class VmapNDim;

class lwo2_vmap {
public:
    ObjectRef map;  // VmapNDim; empty after hand-over
    OwnedString name;
    uint32_t type = 0;
    bool perPolygon = false;

    VmapNDim* values() const;
};

class lwo2_layer {
public:
    explicit lwo2_layer(Lwo2Loader* loader);
    virtual ~lwo2_layer();
    virtual MeshExt* mesh() const { return meshObject; }

    // Reads the polygons of a FACE (or LWOB) POLS chunk into the mesh.
    void readFaces(LwoCursor data, bool lwobForm);
    void setPolygonTags(uint32_t type, LwoCursor data);
    void readPolygonVertexMapEntries(lwo2_vmap* record, LwoCursor& data);
    // Empties the polygons with a vertex past the points, dropping their
    // corners from the per-corner maps; answers how many it emptied.
    uint64_t dropUnresolvablePolygons();
    // Every map into the mesh's named maps (a NORM map into the object
    // source's maps when one is given), named TYPE:name; the list empties.
    void handOverVertexMaps(OsBase* objectSource);
    // The corner of every polygon's first vertex (polygons of fewer than
    // three vertices have none); built on first need.
    const std::vector<uint64_t>& corners();

    Vec3f pivot{0, 0, 0};
    std::vector<std::unique_ptr<lwo2_vmap>> vertexMaps;
    Lwo2Loader* loader;
    ObjectRef meshRef;
    MeshExt* meshObject;
    std::vector<uint64_t> cornerOffsets;
    uint64_t cornerTotal = 0;
    bool cornersBuilt = false;
    uint16_t layerFlags = 0;
};

// What a parse left out of the file, counted by kind.
struct Lwo2Damage {
    // A chunk whose size runs past the end of the file (id 0 when the file
    // ends inside a chunk header): the parse stops there and fails.
    bool chunkPastEnd = false;
    uint32_t cutChunk = 0;
    uint64_t cutOffset = 0, cutSize = 0, cutLeft = 0;
    // Polygons emptied because a vertex names a point past the layer's
    // points, and the layer's point count then.
    uint64_t badIndexPolygons = 0, pointCount = 0, polygonCount = 0;
    // A face list that ends inside a polygon: the polygons read before it.
    bool facesCut = false;
    uint64_t facesBeforeCut = 0;
    // POLS chunks of a polygon type the reader does not read (curves,
    // patches, subdivision surfaces...): how many, and the first type.
    uint64_t otherPolygonChunks = 0;
    uint32_t otherPolygonType = 0;
    // A point list whose size is not a whole number of points.
    bool pointsCut = false;
    uint64_t pointsRead = 0;
    // Polygons whose surface tag has no SURF chunk: how many, how many tags,
    // the first three names, and the surface they take instead.
    uint64_t missingSurfacePolygons = 0, missingSurfaceKinds = 0;
    std::vector<std::string> missingSurfaceNames;
    std::string fallbackSurface;

    bool droppedGeometry() const { return badIndexPolygons > 0 || facesCut || pointsCut; }
};

class Lwo2Loader {
public:
    enum : uint32_t { flagSkipVertexMaps = 1, flagNameOnly = 2 };
    enum : int32_t {
        resultParsed = 1,
        resultNoLayer = 2,
        resultNotOpened = 0,
        resultNoMemory = -1,
        resultChunkPastEnd = -10,
        resultNotForm = -11,
        resultUnknownType = -12,
    };

    Lwo2Loader(PGTextStream* debugStream, AnimSceneLW* scene);
    virtual ~Lwo2Loader();
    Lwo2Loader(const Lwo2Loader&) = delete;
    Lwo2Loader& operator=(const Lwo2Loader&) = delete;

    virtual void reset();
    virtual MeshExt* mesh();
    virtual void ensureSurfaceInfo();
    virtual lwo2_vmap* addVertexMap(const char* name, uint32_t type, uint64_t count, int32_t dimension,
                                    bool perPolygon);
    virtual bool reserveSurfaces(size_t n);
    virtual lwo2_surface* newSurface();
    virtual lwo2_surface* newSurfaceAt(size_t index);
    virtual VmapNDim* newVertexMap(int32_t dimension, uint64_t count);
    // A map of n host-filled corner entries over `wrapped` (counted), for a
    // running host: its value names the object, its object gives placement
    // and record access. Null without memory.
    virtual VertexLwSpecialMap* newSpecialMap(uint64_t hostValue, LwHostObject* hostObject, VertexMap* wrapped,
                                              uint64_t n);

    // The file through the search paths when given, else by name: 0 when it
    // cannot be opened, -1 when it cannot be held, else parseBuffer's
    // result; a negative result leaves no mesh.
    int32_t loadFile(const char* fileName, int32_t layer, const PathList* searchPaths = nullptr);
    int32_t parseBuffer(const uint8_t* buffer, size_t length, int32_t layer);
    int64_t findTag(const char* name) const;
    // The name of TAGS entry `index`, "" when there is none.
    std::string tagName(int64_t index) const;
    // One line per kind of damage counted in `damage` (none for a sound
    // file), without a prefix: what was left out and why.
    std::vector<std::string> damageReport() const;
    // Why a load that returned `result` (not above 0) failed, without a
    // prefix; "" for a result that is no failure.
    std::string failureReason(int32_t result) const;
    // A new STIL clip for an LWOB texture image; its number.
    int32_t nextLwobImage(const char* name);

    // The dump: a new line for a chunk (sub: a sub-chunk) with its header,
    // or an indented line for a handler's own line; text goes on it.
    void dumpChunk(uint32_t id, uint32_t size, bool sub);
    void dumpLine();
    PGTextStream* dump() const { return debugStream; }
    void endDump();

    SurfaceExtHolder* pluginData = nullptr;
    ObjectRef surfaceInfoRef;
    Lwo2SurfaceInfo* surfaceInfo = nullptr;
    std::vector<std::unique_ptr<lwo2_clip>> clips;
    int32_t lwobImageBase = 0, lwobImageCount = 0;
    PGTextStream* debugStream;
    void* hostLink = nullptr;
    OwnedString layerName;
    int32_t layerNumber = 0;
    uint32_t polygonType = 0;
    int32_t requestedLayer = -1;
    uint32_t loaderFlags = 0;
    const char* tagsText = nullptr;
    uint64_t tagsSize = 0, tagCount = 0;
    std::unique_ptr<lwo2_layer> layer;
    int32_t depth = 0;
    Lwo2Damage damage;
    uint32_t formType = 0;

    // Sub-chunk walk of SURF, BLOK, CLIP and ENVL: calls `handle` with the
    // id and the sub-chunk's data; stops at a sub-chunk longer than its
    // parent.
    template <class F>
    void forEachSubChunk(LwoCursor& data, F handle);

private:
    bool parseChunks(LwoCursor data);
    bool parseLwobChunks(LwoCursor data);
    void readLayer(LwoCursor& data);
    void readPoints(LwoCursor& data);
    void readPolygons(LwoCursor& data);
    void readPolygonTags(LwoCursor& data);
    void readTags(LwoCursor& data);
    void readVertexMap(LwoCursor& data);
    void readPolygonVertexMap(LwoCursor& data);
    void readSurface(LwoCursor& data, bool lwob);
    void readClip(LwoCursor& data);
    void readEnvelope(LwoCursor& data);
    void finishSurfaces();
    // Records a chunk at `at` whose size runs past the file (id 0: its
    // header is cut).
    void noteChunkPastEnd(const uint8_t* at, uint32_t id, uint64_t size, uint64_t left);
    bool geometry() const { return !(loaderFlags & flagNameOnly) && layerNumber == requestedLayer; }
    void indentDebug();

    bool lineOpen = false;
    const uint8_t* fileStart = nullptr;
};

template <class F>
void Lwo2Loader::forEachSubChunk(LwoCursor& data, F handle)
{
    ++depth;
    while (data.left() >= 6) {
        uint32_t id = data.u4();
        uint16_t size = data.u2();
        if (size > data.left()) {
            data.p = data.end;
            break;
        }
        dumpChunk(id, size, true);
        LwoCursor sub(data.p, data.p + size);
        handle(id, sub);
        data.p += size;
    }
    --depth;
}
