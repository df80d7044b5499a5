/*
 * Turns a LightWave object file into one layer's mesh with its vertex maps, plus surfaces, clips
 * and envelopes. loadFile reads the file into memory and parseBuffer picks the LWO2 or the LWOB
 * walk, which hands each chunk's reader a cursor bounded to that chunk. Order counts: point maps
 * are sized by the points read before them, corner maps by the polygons, and surfaces look up
 * their names in the tags. After the walk, polygons with impossible point numbers are emptied and
 * polygon tags become surface positions. Losses are noted in `damage`, which supplies the report
 * texts.
 */
#include "animation/lightwave/lwo2loader.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <new>
#include <set>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "core/cextfs.h"
#include "core/pathlist.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "shading/objects/objectsource.h"

namespace {

// Vertex maps of the types read here have at most four values per point; a
// larger dimension is a damaged header, not worth points x dimension floats.
constexpr int32_t kMaxMapDimension = 4;
// Object files are read whole; nothing larger is taken as one.
constexpr uint64_t kMaxFile = uint64_t(1) << 30;

bool readableMapType(uint32_t type)
{
    return type == lwoId("NORM") || type == lwoId("RGB ") || type == lwoId("RGBA") || type == lwoId("TXUV") ||
           type == lwoId("WGHT");
}

// One polygon of a POLS chunk: its vertex indices and (LWOB) its surface
// number. False when the polygon does not fit in the chunk.
bool nextFace(LwoCursor& c, bool lwob, std::vector<uint32_t>& indices, int32_t& surface)
{
    // Neither count can exceed 65535, so sizing the vector before the indices are checked stays
    // cheap. In a cut polygon the missing indices read as 0, and `ok` at the end tells the caller
    // to discard them.
    uint32_t n = c.u2();
    if (!lwob) n &= 0x3FF;  // the upper six bits are flags
    if (!c.ok) return false;
    indices.resize(n);
    for (uint32_t k = 0; k < n; ++k) indices[k] = lwob ? c.u2() : c.vx();
    surface = 0;
    if (lwob) {
        int32_t s = c.i2();
        if (s < 0) {
            // Detail polygons follow; they are skipped by their count.
            s = -s;
            uint32_t details = c.u2();
            for (uint32_t d = 0; d < details && c.ok; ++d) {
                uint32_t m = c.u2();
                // take() checks the room but does not move the cursor on success, so the step over
                // the indices follows separately.
                c.take(size_t(m) * 2);
                if (c.ok) c.p += size_t(m) * 2;
                // A detail polygon may have details of its own. Adding their number to the loop's
                // bound skips them without recursion: one detail announcing two more makes the
                // bound 3.
                if (c.i2() < 0) details += c.u2();
            }
        }
        surface = s;
    }
    return c.ok;
}

void printTypeName(PGTextStream& s, uint32_t type)
{
    s.printTag(type);
}

}  // namespace

// Null when the record holds no map or one that is not an n-dimensional value map; callers test
// for it.
VmapNDim* lwo2_vmap::values() const
{
    VertexMap* m = vertexMapOf(map);
    return m ? m->asNDim() : nullptr;
}

// meshRef holds the count and meshObject is the plain pointer to the same mesh, so the two have to
// be cleared together, as loadFile does on failure.
lwo2_layer::lwo2_layer(Lwo2Loader* owner) : loader(owner), meshObject(new MeshExt())
{
    meshRef.assignCounted(meshObject);
}

lwo2_layer::~lwo2_layer() = default;

// Runs over the chunk twice: once to count the whole polygons, so that the mesh is sized in one
// go, and once to fill them. The cursor comes by value, so both passes start at the same place.
// Earlier polygons of the mesh are replaced.
void lwo2_layer::readFaces(LwoCursor data, bool lwobForm)
{
    std::vector<uint32_t> indices;
    int32_t surface = 0;
    uint64_t n = 0;
    LwoCursor first = data;
    while (!first.atEnd() && nextFace(first, lwobForm, indices, surface)) ++n;
    if (!first.ok && loader) {
        // The chunk ends inside a polygon: the whole ones before it stay.
        loader->damage.facesCut = true;
        loader->damage.facesBeforeCut = n;
    }
    // The cached corner offsets belong to the old polygons.
    cornersBuilt = false;
    if (meshObject->resetPolygons(n) != n) return;
    LwoCursor c = data;
    for (uint64_t j = 0; j < n && nextFace(c, lwobForm, indices, surface); ++j) {
        PolygonRecord& poly = meshObject->polygons[j];
        int32_t count = int32_t(indices.size());
        // A polygon whose indices find no room is passed over, but `j` still advances: PTAG and
        // VMAD address polygons by their number in the file.
        if (count > 0 && !poly.reserve(count, meshObject->indexPool)) continue;
        poly.count = count;
        for (int32_t k = 0; k < count; ++k) poly.indices[k] = indices[size_t(k)];
        if (lwobForm) poly.tag = surface - 1;  // LWOB numbers surfaces from 1
    }
}

// Reads pairs of polygon number (VX) and tag (U2). SURF sets the tag and PART the group; pairs of
// other types are read without effect.
void lwo2_layer::setPolygonTags(uint32_t type, LwoCursor data)
{
    const bool surf = type == lwoId("SURF"), part = type == lwoId("PART");
    // Polygons that the SURF list does not mention get tag 0, the first name in TAGS.
    if (surf)
        for (uint64_t j = 0; j < meshObject->polygonCount; ++j) meshObject->polygons[j].tag = 0;
    while (!data.atEnd()) {
        uint32_t polygon = data.vx();
        uint16_t tag = data.u2();
        if (!data.ok) break;
        // An unknown polygon number drops that pair alone; both its fields are already read, so
        // the next pair starts at the right byte.
        if (polygon >= meshObject->polygonCount) continue;
        if (surf) meshObject->polygons[polygon].tag = tag;
        if (part) meshObject->polygons[polygon].group = tag;
    }
}

// Gives each polygon the row of its first corner in a corner map. Polygons with fewer than 3
// points have no rows: counts of 4, 2 and 3 give offsets 0, 4, 4 and a cornerTotal of 7. The table
// is cached, so code that changes polygon counts must clear cornersBuilt. cornerTotal is valid
// only after this call.
const std::vector<uint64_t>& lwo2_layer::corners()
{
    if (!cornersBuilt) {
        cornerOffsets.assign(meshObject->polygonCount, 0);
        cornerTotal = 0;
        for (uint64_t j = 0; j < meshObject->polygonCount; ++j) {
            cornerOffsets[j] = cornerTotal;
            if (meshObject->polygons[j].count >= 3) cornerTotal += uint64_t(meshObject->polygons[j].count);
        }
        cornersBuilt = true;
    }
    return cornerOffsets;
}

// Writes VMAD entries (point, polygon, values) into the corner rows. The map must have one row per
// corner by the numbering of corners(), and its dimension must fit `values`; readPolygonVertexMap
// checks the dimension before calling.
void lwo2_layer::readPolygonVertexMapEntries(lwo2_vmap* record, LwoCursor& data)
{
    const std::vector<uint64_t>& offsets = corners();
    VmapNDim* map = record->values();
    if (!map) return;
    const int32_t dim = map->dimension();
    const bool uv = record->type == lwoId("TXUV");
    float values[kMaxMapDimension];
    while (!data.atEnd()) {
        uint32_t point = data.vx();
        uint32_t polygon = data.vx();
        for (int32_t d = 0; d < dim; ++d) values[d] = data.f4();
        if (!data.ok) break;
        // The vertical texture coordinate is turned over, as readVertexMap does for point values,
        // so that both kinds of map agree: 0.25 is stored as 0.75.
        if (uv && dim > 1) values[1] = 1.0f - values[1];
        if (polygon >= meshObject->polygonCount) continue;
        const PolygonRecord& poly = meshObject->polygons[polygon];
        if (poly.count < 3) continue;
        for (int32_t k = 0; k < poly.count; ++k) {
            // No break after a match: a polygon that names the same point twice gets the value at
            // both corners.
            if (poly.indices[k] != point) continue;
            // With the offsets 0, 4, 4 the second corner of polygon 2 is row 5.
            uint64_t corner = offsets[polygon] + uint64_t(k);
            if (corner < map->elementCount()) std::memcpy(map->rowData(corner), values, sizeof(float) * size_t(dim));
        }
    }
}

// Empties the polygons that name a point the layer lacks and returns how many. They stay in the
// list with a count of 0, so the polygons after them keep their numbers. Corner maps lose the rows
// of those polygons. Without any points, every polygon that has indices is emptied.
uint64_t lwo2_layer::dropUnresolvablePolygons()
{
    VertexMap* points = meshObject->pointsMap();
    const uint64_t pointCount = points ? points->elementCount() : 0;
    std::vector<uint8_t> drop(meshObject->polygonCount, 0);
    bool any = false;
    for (uint64_t j = 0; j < meshObject->polygonCount; ++j) {
        const PolygonRecord& poly = meshObject->polygons[j];
        for (int32_t k = 0; k < poly.count; ++k)
            if (poly.indices[k] >= pointCount) {
                drop[j] = 1;
                any = true;
                break;
            }
    }
    if (!any) return 0;
    cornersBuilt = false;
    // Offsets by the counts before the drop; they locate the rows in the old maps.
    const std::vector<uint64_t> offsets = corners();
    const uint64_t total = cornerTotal;
    uint64_t dropped = 0;
    for (uint64_t j = 0; j < meshObject->polygonCount; ++j)
        if (drop[j] && meshObject->polygons[j].count >= 3) dropped += uint64_t(meshObject->polygons[j].count);
    for (auto& record : vertexMaps) {
        VmapNDim* old = record->values();
        if (!record->perPolygon || !old) continue;
        // Polygons of 4, 3 and 4 points with the middle one dropped: 11 rows become 8, and the
        // last polygon's rows 7 to 10 move to 4 to 7.
        VmapNDim* fresh = loader->newVertexMap(old->dimension(), total - dropped);
        if (!fresh) continue;
        ObjectRef ref;
        ref.assignCounted(fresh);
        uint64_t row = 0;
        for (uint64_t j = 0; j < meshObject->polygonCount; ++j) {
            const PolygonRecord& poly = meshObject->polygons[j];
            if (poly.count < 3) continue;
            for (int32_t k = 0; k < poly.count; ++k) {
                uint64_t from = offsets[j] + uint64_t(k);
                if (drop[j]) continue;
                if (from < old->elementCount())
                    std::memcpy(fresh->rowData(row), old->rowData(from), sizeof(float) * size_t(old->dimension()));
                // Advances also when the old map has no such row. The new row then keeps the "no
                // value" fill, and later corners stay in line.
                ++row;
            }
        }
        record->map = ref;
    }
    // The counts are cleared only after all maps are rebuilt, because the loops above still need
    // them to walk the old rows.
    uint64_t emptied = 0;
    for (uint64_t j = 0; j < meshObject->polygonCount; ++j)
        if (drop[j]) {
            meshObject->polygons[j].count = 0;
            ++emptied;
        }
    cornersBuilt = false;
    return emptied;
}

// Moves the layer's maps to their users under names such as "TXUV:name". NORM maps go to the
// object source when it is an OsMesh, everything else to the mesh's table. The layer's list is
// empty afterwards, so this comes after the last chunk that adds to a map.
void lwo2_layer::handOverVertexMaps(OsBase* objectSource)
{
    Mesh::VmapTable* table = meshObject->vertexMaps();
    for (auto& record : vertexMaps) {
        VertexMap* map = vertexMapOf(record->map);
        if (!map) continue;
        char type[5];
        // The tag's characters from the highest byte down, with shifts of 24, 16, 8 and 0.
        for (int k = 0; k < 4; ++k) type[k] = char(record->type >> (24 - 8 * k));
        type[4] = 0;
        std::string entry = std::string(type) + ":" + record->name.c_str();
        // Tells the map's users whether a row belongs to a point or to a polygon corner; the row
        // count alone would not show it.
        map->setIndexMode(record->perPolygon ? VertexMap::ModeCorner : VertexMap::ModePoint);
        auto* osMesh = dynamic_cast<OsMesh*>(objectSource);
        if (record->type == lwoId("NORM") && osMesh)
            osMesh->vertexMaps.set(record->map, entry.c_str());
        else if (table)
            table->set(record->map, entry.c_str());
        record->map.release();
    }
    vertexMaps.clear();
}

// The scene may be null; the loader then has neither a plug-in store nor a host. The layer exists
// from the start, so a file without LAYR still has a mesh to fill.
Lwo2Loader::Lwo2Loader(PGTextStream* debug, AnimSceneLW* scene) : debugStream(debug)
{
    if (scene) {
        pluginData = scene->pluginData;
        hostLink = scene->hostModule;
    }
    layer.reset(new lwo2_layer(this));
}

// Ends an open dump line, so the debug stream has to outlive the loader.
Lwo2Loader::~Lwo2Loader()
{
    endDump();
    Lwo2Loader::reset();
}

// Gives up everything read, the layer included. No new layer is made: afterwards mesh() is null
// and an LWO2 parse ends in resultNoLayer.
void Lwo2Loader::reset()
{
    clips.clear();
    surfaceInfoRef.release();
    surfaceInfo = nullptr;
    layer.reset();
}

MeshExt* Lwo2Loader::mesh() { return layer ? layer->mesh() : nullptr; }

// Creates the surface info on first need. surfaceInfoRef keeps it alive and surfaceInfo is the
// plain pointer beside it, so reset() clears both.
void Lwo2Loader::ensureSurfaceInfo()
{
    if (surfaceInfo) return;
    surfaceInfo = new Lwo2SurfaceInfo();
    surfaceInfoRef.assignCounted(surfaceInfo);
}

// The layer owns the record. It is held through a unique_ptr, so the returned pointer survives
// growth of the list, until handOverVertexMaps clears it. Null without a layer or when the map
// cannot be allocated.
lwo2_vmap* Lwo2Loader::addVertexMap(const char* name, uint32_t type, uint64_t count, int32_t dimension,
                                    bool perPolygon)
{
    if (!layer) return nullptr;
    VmapNDim* map = newVertexMap(dimension, count);
    if (!map) return nullptr;
    auto record = std::make_unique<lwo2_vmap>();
    record->map.assignCounted(map);
    record->name.assign(name);
    record->type = type;
    record->perPolygon = perPolygon;
    layer->vertexMaps.push_back(std::move(record));
    return layer->vertexMaps.back().get();
}

// Returns a map that no reference holds yet; the caller has to put it into an ObjectRef. Its rows
// are filled with FLT_MAX, so rows that no entry writes can be told from real values.
VmapNDim* Lwo2Loader::newVertexMap(int32_t dimension, uint64_t count)
{
    VmapNDim* map = new (std::nothrow) VmapNDim();
    if (!map) return nullptr;
    if (!map->resize(dimension, count)) {
        delete map;
        return nullptr;
    }
    map->fill(FLT_MAX);  // no value yet
    return map;
}

// Builds a map of n rows of three values around `wrapped`, which may be null. As with
// newVertexMap, the caller has to take the first reference to the result.
VertexLwSpecialMap* Lwo2Loader::newSpecialMap(uint64_t hostValue, LwHostObject* hostObject, VertexMap* wrapped,
                                              uint64_t n)
{
    ObjectRef ref;
    if (wrapped) ref.assignCounted(wrapped);
    VertexLwSpecialMap* map = new (std::nothrow) VertexLwSpecialMap(ref);
    if (!map) return nullptr;
    map->hostValue = hostValue;
    map->hostObject = hostObject;
    if (!map->resize(3, n)) {
        delete map;
        return nullptr;
    }
    return map;
}

// Sets the list to n empty slots, or with n of 0 to one for each surface there is. Earlier entries
// of the list are overwritten with null; the pool is not touched.
bool Lwo2Loader::reserveSurfaces(size_t n)
{
    ensureSurfaceInfo();
    surfaceInfo->surfaces.assign(n ? n : surfaceInfo->surfaceCount(), nullptr);
    return true;
}

// The pool owns the surface; callers get a plain pointer and must not delete it.
lwo2_surface* Lwo2Loader::newSurface()
{
    ensureSurfaceInfo();
    surfaceInfo->surfacePool.emplace_back();
    return &surfaceInfo->surfacePool.back();
}

// Grows the list as needed and leaves gaps null: index 5 in a list of 2 gives 6 slots, with 2 to 4
// empty. An entry already at the index is replaced in the list.
lwo2_surface* Lwo2Loader::newSurfaceAt(size_t index)
{
    lwo2_surface* s = newSurface();
    if (index >= surfaceInfo->surfaces.size()) surfaceInfo->surfaces.resize(index + 1, nullptr);
    surfaceInfo->surfaces[index] = s;
    return s;
}

// Reads the whole file, closes it and parses the buffer. An empty name or a file that cannot be
// opened returns before anything of the loader changes.
int32_t Lwo2Loader::loadFile(const char* fileName, int32_t layerIndex, const PathList* searchPaths)
{
    if (!fileName || !*fileName) return resultNotOpened;
    cext_stream* stream = openWithPathList(fileName, searchPaths);
    if (!stream) return resultNotOpened;
    std::vector<uint8_t> buffer;
    bool tooLarge = false;
    // A stream that knows its length is read to it; others (a length of 0
    // is unknown) to their end, which the size bound cuts short.
    auto* object = dynamic_cast<cext_object*>(stream);
    const uint64_t known = object ? object->length() : 0;
    // One byte above the bound, so that a stream of unknown length with exactly 1 GiB passes while
    // a longer one is noticed.
    const uint64_t limit = known > 0 ? known : kMaxFile + 1;
    try {
        uint8_t block[65536];
        while (buffer.size() < limit) {
            const size_t want = size_t(std::min<uint64_t>(sizeof block, limit - buffer.size()));
            size_t n = stream->read(block, want);
            if (n == 0) break;
            // Tested before the insert, so the buffer never grows past the bound, even when the
            // stream's stated length is larger.
            if (buffer.size() + n > kMaxFile) {
                tooLarge = true;
                break;
            }
            buffer.insert(buffer.end(), block, block + n);
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory and passing the bound end in the same result, and failureReason
        // words it for both.
        tooLarge = true;
    }
    cextClose(stream);
    int32_t result = tooLarge ? int32_t(resultNoMemory) : parseBuffer(buffer.data(), buffer.size(), layerIndex);
    tagsText = nullptr;  // pointed into the buffer
    tagsSize = 0;
    // After a failure the mesh is let go, so that half-read geometry cannot be taken for a loaded
    // object.
    if (result < 0 && layer) {
        layer->meshRef.release();
        layer->meshObject = nullptr;
    }
    return result;
}

// Checks the 12-byte header (FORM, a size, the type), walks the chunks, then cleans up the mesh
// and resolves the surfaces. The size in the header is not used: the chunks run to the end of the
// buffer. `damage` starts afresh on each call, so a report has to be fetched before the next
// parse.
int32_t Lwo2Loader::parseBuffer(const uint8_t* buffer, size_t length, int32_t layerIndex)
{
    requestedLayer = layerIndex;
    damage = Lwo2Damage();
    formType = 0;
    if (!buffer || length < 12 || std::memcmp(buffer, "FORM", 4) != 0) return resultNotForm;
    depth = 0;
    LwoCursor head(buffer + 8, buffer + 12);
    const uint32_t type = head.u4();
    formType = type;
    const bool lwob = type == lwoId("LWOB");
    if (type != lwoId("LWO2") && !lwob) return resultUnknownType;
    // Lets noteChunkPastEnd turn a pointer into a file offset; it is set only while the chunks are
    // walked.
    fileStart = buffer;
    LwoCursor chunks(buffer + 12, buffer + length);
    bool parsed = lwob ? parseLwobChunks(chunks) : parseChunks(chunks);
    if (layer && layer->mesh()) {
        MeshExt& m = *layer->mesh();
        const VertexMap* points = m.pointsMap();
        // The totals are taken before the drop, as the report sets the bad polygons against them.
        damage.pointCount = points ? points->elementCount() : 0;
        damage.polygonCount = m.polygonCount;
        // Waits for the end of the walk, when the final points are known, and comes before
        // finishSurfaces, which then does not count the emptied polygons as lacking a surface.
        damage.badIndexPolygons = layer->dropUnresolvablePolygons();
    }
    fileStart = nullptr;
    if (!parsed) {
        endDump();
        return resultChunkPastEnd;
    }
    if (debugStream) {
        endDump();
        debugStream->print(lwob ? "DBG lwob loader hunk parsed" : "DBG loader hunk parsed").endl(1);
    }
    // Only LWO2 insists on a layer; an LWOB file without one still has its surfaces finished.
    if (!lwob && !layer) return resultNoLayer;
    finishSurfaces();
    // The clips are resolved into images by the object loading.
    if (debugStream) {
        endDump();
        debugStream->print("DBG loader clips & sfcs processed").endl(1);
    }
    return resultParsed;
}

// Walks the LWO2 chunks and returns false at the first one that claims more bytes than are left.
// Geometry is read for the wanted layer; tags are always read; surfaces, clips and envelopes are
// left out under flagNameOnly.
bool Lwo2Loader::parseChunks(LwoCursor data)
{
    ++depth;
    while (!data.atEnd()) {
        const uint8_t* at = data.p;
        uint32_t id = data.u4();
        uint32_t size = data.u4();
        if (!data.ok || size > data.left()) {
            // An id of 0 records that the chunk header itself was cut, which failureReason words
            // differently.
            noteChunkPastEnd(at, data.ok ? id : 0, size, data.ok ? data.left() : 0);
            --depth;
            return false;
        }
        dumpChunk(id, size, false);
        // The reader gets its own cursor, so it cannot run into the next chunk.
        LwoCursor c(data.p, data.p + size);
        // Asked anew for every chunk, since a chunk read earlier in the walk may have changed the
        // loader's state.
        const bool geo = geometry() && layer && layer->mesh();
        if (id == lwoId("LAYR")) readLayer(c);
        else if (id == lwoId("PNTS")) { if (geo) readPoints(c); }
        else if (id == lwoId("POLS")) { if (geo) readPolygons(c); }
        else if (id == lwoId("PTAG")) { if (geo) readPolygonTags(c); }
        else if (id == lwoId("VMAP")) { if (geo) readVertexMap(c); }
        else if (id == lwoId("VMAD")) { if (geo) readPolygonVertexMap(c); }
        else if (id == lwoId("TAGS")) readTags(c);
        else if (id == lwoId("SURF")) { if (!(loaderFlags & flagNameOnly)) readSurface(c, false); }
        else if (id == lwoId("CLIP")) { if (!(loaderFlags & flagNameOnly)) readClip(c); }
        else if (id == lwoId("ENVL")) { if (!(loaderFlags & flagNameOnly)) readEnvelope(c); }
        else if (debugStream) debugStream->print("Unrecognized hunk");
        // Advances by the stated size, however much the reader used; an unknown or half-read chunk
        // does not disturb the ones after it.
        data.p += size;
    }
    --depth;
    return true;
}

// The LWOB walk: no layers and no vertex maps, and SRFS in the place of TAGS. Under flagNameOnly
// it reports success without reading anything.
bool Lwo2Loader::parseLwobChunks(LwoCursor data)
{
    if (loaderFlags & flagNameOnly) return true;
    ++depth;
    while (!data.atEnd()) {
        const uint8_t* at = data.p;
        uint32_t id = data.u4();
        uint32_t size = data.u4();
        if (!data.ok || size > data.left()) {
            noteChunkPastEnd(at, data.ok ? id : 0, size, data.ok ? data.left() : 0);
            --depth;
            return false;
        }
        dumpChunk(id, size, false);
        LwoCursor c(data.p, data.p + size);
        if (id == lwoId("PNTS")) { if (layer) readPoints(c); }
        else if (id == lwoId("POLS")) {
            if (layer) {
                // POLS in this form has no type field, so the type is set here by hand.
                polygonType = lwoId("FACE");
                layer->readFaces(c, true);
            }
        } else if (id == lwoId("SRFS")) readTags(c);
        else if (id == lwoId("SURF")) readSurface(c, true);
        else if (debugStream) debugStream->print("Unrecognized hunk");
        data.p += size;
    }
    --depth;
    return true;
}

void Lwo2Loader::readLayer(LwoCursor& data)
{
    int32_t number = data.u2();
    uint16_t flags = data.u2();
    Vec3f pivot = data.vec12();
    OwnedString name;
    data.s0(name);
    // Set for every LAYR, also those not wanted: it records which layer the chunks that follow
    // belong to. Name, flags and pivot are taken from the requested layer alone.
    layerNumber = number;
    if (number != requestedLayer) return;
    layerName = name;
    if (debugStream) {
        debugStream->print("Layer ").printInt32(number).print(" ").printUInt32(flags).print(" ").print(name.c_str());
    }
    if (layer) {
        layer->layerFlags = flags;
        layer->pivot = pivot;
    }
}

// A point is three floats, 12 bytes. A chunk of 30 bytes gives 2 points and is noted as cut. The
// new map replaces the mesh's points only once it is filled; if memory runs out the mesh keeps
// what it had.
void Lwo2Loader::readPoints(LwoCursor& data)
{
    const uint64_t n = data.left() / 12;
    if (data.left() % 12) {
        damage.pointsCut = true;
        damage.pointsRead = n;
    }
    VertexMap3Dim* points = new (std::nothrow) VertexMap3Dim();
    if (!points) return;
    ObjectRef ref;
    ref.assignCounted(points);
    if (!points->resize(3, n)) return;
    if (debugStream) debugStream->print("Points :").printUInt64(n);
    for (uint64_t i = 0; i < n; ++i) {
        Vec3f p = data.vec12();
        float* row = points->rowData(i);
        row[0] = p.x, row[1] = p.y, row[2] = p.z;
    }
    layer->mesh()->setPoints(ref);
}

void Lwo2Loader::readPolygons(LwoCursor& data)
{
    ++depth;
    // Remembered beyond this chunk, because a later PTAG refers to the polygon list before it.
    polygonType = data.u4();
    if (debugStream) {
        dumpLine();
        debugStream->print("Pols type:");
        printTypeName(*debugStream, polygonType);
    }
    if (polygonType == lwoId("FACE")) {
        layer->readFaces(data, false);
    } else {
        // The old count is tested, so the first unsupported type is the one kept, while the
        // counter goes on for the report.
        if (!damage.otherPolygonChunks++) damage.otherPolygonType = polygonType;
        if (debugStream) debugStream->print(" unsupported");
    }
    --depth;
}

void Lwo2Loader::readPolygonTags(LwoCursor& data)
{
    ++depth;
    uint32_t type = data.u4();
    if (debugStream) {
        dumpLine();
        debugStream->print("Polygon tags type:");
        printTypeName(*debugStream, type);
    }
    // The polygon numbers count within the preceding list. If that was not a FACE list, they would
    // hit the wrong polygons of the mesh.
    if (polygonType != lwoId("FACE")) {
        if (debugStream) debugStream->print(" unsupported pols before ptag");
    } else {
        layer->setPolygonTags(type, data);
    }
    --depth;
}

// Keeps a pointer into the file buffer rather than a copy, so the tags can be used only until
// loadFile clears tagsText.
void Lwo2Loader::readTags(LwoCursor& data)
{
    tagsText = reinterpret_cast<const char*>(data.p);
    tagsSize = data.left();
    tagCount = 0;
    // Names are padded to an even length, so each ends with a zero at an odd offset, and looking
    // at odd offsets counts a name once. "ab" with two zeros, then "abc" with one, has zeros at 2,
    // 3 and 7: 3 and 7 count, which makes 2.
    for (uint64_t k = 1; k < tagsSize; k += 2)
        if (tagsText[k] == 0) ++tagCount;
    if (debugStream) debugStream->print("Tags ").printUInt64(tagCount);
}

// Walks the packed names and returns the position of the first exact match, or -1. Without a TAGS
// chunk read before, the answer is -1 as well.
int64_t Lwo2Loader::findTag(const char* name) const
{
    if (!tagsText || !name) return -1;
    uint64_t at = 0;
    for (int64_t index = 0; at < tagsSize; ++index) {
        const char* s = tagsText + at;
        const void* nul = std::memchr(s, 0, size_t(tagsSize - at));
        size_t len = nul ? size_t(static_cast<const char*>(nul) - s) : size_t(tagsSize - at);
        if (std::strlen(name) == len && std::memcmp(s, name, len) == 0) return index;
        // Past the terminator, then past the pad byte if there is one: "ab" takes 4 bytes, "abc"
        // also 4.
        at += len + 1;
        if (at < tagsSize && tagsText[at] == 0) ++at;
    }
    return -1;
}

// The reverse of findTag. It has to step over names and padding in the same way, or numbers and
// names would no longer match. Empty for an index outside the list.
std::string Lwo2Loader::tagName(int64_t index) const
{
    if (!tagsText || index < 0) return std::string();
    uint64_t at = 0;
    for (int64_t k = 0; at < tagsSize; ++k) {
        const char* s = tagsText + at;
        const void* nul = std::memchr(s, 0, size_t(tagsSize - at));
        const size_t len = nul ? size_t(static_cast<const char*>(nul) - s) : size_t(tagsSize - at);
        if (k == index) return std::string(s, len);
        at += len + 1;
        if (at < tagsSize && tagsText[at] == 0) ++at;
    }
    return std::string();
}

// Records where the file broke off; failureReason builds its text from this. The offset is that of
// the chunk's header, counted from the start of the file.
void Lwo2Loader::noteChunkPastEnd(const uint8_t* at, uint32_t id, uint64_t size, uint64_t left)
{
    damage.chunkPastEnd = true;
    damage.cutChunk = id;
    damage.cutOffset = fileStart && at >= fileStart ? uint64_t(at - fileStart) : 0;
    damage.cutSize = size;
    damage.cutLeft = left;
}

namespace {

// Damaged files can hold any bytes as an id, so those outside printable ASCII are shown as '?'.
std::string idText(uint32_t id)
{
    std::string s;
    for (int k = 0; k < 4; ++k) {
        const char c = char(id >> (24 - 8 * k));
        s += c >= ' ' && c <= '~' ? c : '?';
    }
    return s;
}

}  // namespace

// Makes one sentence part for each kind of loss, worded to follow the file's name. An empty list
// means that nothing was noted. The part on missing surfaces is filled in by finishSurfaces, so
// call this after the parse.
std::vector<std::string> Lwo2Loader::damageReport() const
{
    const auto count = [](uint64_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::vector<std::string> lines;
    const Lwo2Damage& d = damage;
    if (d.pointsCut)
        lines.push_back("its point list ends inside a point: " +
                        (d.pointsRead == 1 ? std::string("the point before the cut is")
                                           : "the " + std::to_string(d.pointsRead) + " points before the cut are") +
                        " read, the rest is left out");
    if (d.facesCut)
        lines.push_back("its polygon list ends inside a polygon: " +
                        (d.facesBeforeCut == 1 ? std::string("the polygon before the cut is")
                                               : "the " + std::to_string(d.facesBeforeCut) + " polygons before the cut are") +
                        " read, the rest is left out");
    // The first unsupported type is named and the rest are counted: three such lists read as the
    // type "(and 2 more lists)".
    if (d.otherPolygonChunks > 0)
        lines.push_back("its polygons of type " + idText(d.otherPolygonType) +
                        (d.otherPolygonChunks > 1 ? " (and " + count(d.otherPolygonChunks - 1, "more list", "more lists") + ")"
                                                  : std::string()) +
                        " are not read: only FACE polygons are");
    if (d.badIndexPolygons > 0)
        lines.push_back(std::to_string(d.badIndexPolygons) + " of its " + count(d.polygonCount, "polygon", "polygons") +
                        (d.badIndexPolygons == 1 ? " names" : " name") + " points the layer does not have (it has " +
                        std::to_string(d.pointCount) + "): " + (d.badIndexPolygons == 1 ? "it is" : "they are") +
                        " left out");
    if (d.missingSurfacePolygons > 0) {
        std::string names;
        for (const std::string& n : d.missingSurfaceNames)
            names += (names.empty() ? "'" : ", '") + (n.size() <= 100 ? n : n.substr(0, 100) + "...") + "'";
        // finishSurfaces stores at most 3 names but counts all the kinds, so 5 kinds end in "and 2
        // more".
        if (d.missingSurfaceKinds > d.missingSurfaceNames.size())
            names += " and " + std::to_string(d.missingSurfaceKinds - d.missingSurfaceNames.size()) + " more";
        const bool one = d.missingSurfacePolygons == 1;
        lines.push_back(count(d.missingSurfacePolygons, "polygon", "polygons") + (one ? " names " : " name ") +
                        (d.missingSurfaceKinds == 1 ? "a surface" : "surfaces") + " the file does not define (" +
                        names + "): " + (one ? "it takes" : "they take") + " the surface '" +
                        d.fallbackSurface.substr(0, 100) + "'");
    }
    return lines;
}

// Words a failed result to follow the file's name. Results without a case here, success among
// them, give an empty string.
std::string Lwo2Loader::failureReason(int32_t result) const
{
    switch (result) {
    case resultNotOpened: return "it cannot be opened";
    case resultNoMemory: return "it is larger than 1 GiB or cannot be held in memory";
    case resultNotForm: return "it is not a LightWave object: it does not start with a FORM header";
    case resultUnknownType:
        return "its FORM type is '" + idText(formType) + "', not LWO2 or LWOB: nothing is read";
    case resultChunkPastEnd: {
        const Lwo2Damage& d = damage;
        if (!d.chunkPastEnd) return "it is damaged: nothing is read";
        // parseChunks and parseLwobChunks pass 0 when the 8 bytes of id and size did not fit.
        if (d.cutChunk == 0)
            return "it is cut short: the file ends inside the chunk header at byte " + std::to_string(d.cutOffset) +
                   ", so nothing of it is read";
        return "it is cut short: chunk " + idText(d.cutChunk) + " at byte " + std::to_string(d.cutOffset) + " says " +
               std::to_string(d.cutSize) + " bytes, the file has " + std::to_string(d.cutLeft) +
               " left, so nothing of it is read";
    }
    default: return std::string();
    }
}

// Reads a map with one row per point. The map is sized by the points present now, so PNTS has to
// come first; without points it has no rows and its entries are skipped.
void Lwo2Loader::readVertexMap(LwoCursor& data)
{
    ++depth;
    uint32_t type = data.u4();
    int32_t dim = data.u2();
    OwnedString name;
    data.s0(name);
    if (debugStream) {
        dumpLine();
        debugStream->print("Vertex ");
        printTypeName(*debugStream, type);
        debugStream->print(" dimension ").printInt32(dim).print(" name ").print(name.c_str());
    }
    // The dimension bound also protects `values` below, which has room for kMaxMapDimension
    // floats.
    if (!readableMapType(type) || dim < 1 || dim > kMaxMapDimension) {
        if (debugStream) debugStream->print(" unsupported");
    } else if (!(loaderFlags & flagSkipVertexMaps)) {
        VertexMap* points = layer->mesh()->pointsMap();
        lwo2_vmap* record = addVertexMap(name.c_str(), type, points ? points->elementCount() : 0, dim, false);
        VmapNDim* map = record ? record->values() : nullptr;
        float values[kMaxMapDimension];
        while (map && !data.atEnd()) {
            uint32_t point = data.vx();
            for (int32_t d = 0; d < dim; ++d) values[d] = data.f4();
            if (!data.ok) break;
            // Tested after the values are read, so that an entry with an unknown point does not
            // throw the following ones out of step.
            if (point >= map->elementCount()) continue;
            if (type == lwoId("TXUV") && dim > 1) values[1] = 1.0f - values[1];
            std::memcpy(map->rowData(point), values, sizeof(float) * size_t(dim));
        }
    }
    --depth;
}

// Reads values that hold for a point within one polygon. They go to the map of the same type and
// name if there is one, so that VMAD refines the VMAP before it; otherwise a new corner map is
// made. A map that is still per point is widened to corners first.
void Lwo2Loader::readPolygonVertexMap(LwoCursor& data)
{
    ++depth;
    uint32_t type = data.u4();
    int32_t dim = data.u2();
    OwnedString name;
    data.s0(name);
    if (debugStream) {
        dumpLine();
        debugStream->print("Polygon ");
        printTypeName(*debugStream, type);
        debugStream->print(" dimension ").printInt32(dim).print(" name ").print(name.c_str());
    }
    if (!readableMapType(type) || dim < 1 || dim > kMaxMapDimension) {
        if (debugStream) debugStream->print(" unsupported");
    } else if (!(loaderFlags & flagSkipVertexMaps)) {
        lwo2_vmap* record = nullptr;
        for (auto& r : layer->vertexMaps)
            if (r->type == type && std::strcmp(r->name.c_str(), name.c_str()) == 0) record = r.get();
        // Called before cornerTotal is used below, since this call brings it up to date.
        const std::vector<uint64_t>& offsets = layer->corners();
        MeshExt& mesh = *layer->mesh();
        if (record && !record->perPolygon) {
            // The per-point values become every corner's starting value.
            VmapNDim* old = record->values();
            VmapNDim* fresh = newVertexMap(dim, layer->cornerTotal);
            // Values are carried over only between equal dimensions; otherwise the corners start
            // out without values.
            if (old && fresh && old->dimension() == dim) {
                for (uint64_t j = 0; j < mesh.polygonCount; ++j) {
                    const PolygonRecord& poly = mesh.polygons[j];
                    if (poly.count < 3) continue;
                    for (int32_t k = 0; k < poly.count; ++k)
                        if (poly.indices[k] < old->elementCount())
                            std::memcpy(fresh->rowData(offsets[j] + uint64_t(k)), old->rowData(poly.indices[k]),
                                        sizeof(float) * size_t(dim));
                }
            }
            if (fresh) {
                // `old` belongs to the map let go here and must not be used from this point on.
                record->map.release();
                record->map.assignCounted(fresh);
                record->perPolygon = true;
            }
        } else if (!record) {
            record = addVertexMap(name.c_str(), type, layer->cornerTotal, dim, true);
        }
        VmapNDim* values = record ? record->values() : nullptr;
        // Also filters out a record whose widening failed for lack of memory, which is still per
        // point, and one whose dimension differs from this chunk's.
        if (record && record->perPolygon && values && values->dimension() == dim)
            layer->readPolygonVertexMapEntries(record, data);
    }
    --depth;
}

void Lwo2Loader::readSurface(LwoCursor& data, bool lwob)
{
    OwnedString name, source;
    data.s0(name);
    // LWO2 has a second name, the parent surface, before the sub-chunks. It must be read to reach
    // them, though only the dump uses it.
    if (!lwob) data.s0(source);
    if (debugStream) {
        debugStream->print("Surface '").print(name.c_str());
        if (!lwob) debugStream->print("' has parent '").print(source.c_str());
        debugStream->print("'");
    }
    lwo2_surface* surface = newSurface();
    surface->reset();
    surface->name = name;
    // Looked up now, while the tags text is in memory. TAGS or SRFS must therefore come before the
    // surface, or the index is -1 and no polygon finds it.
    surface->tagIndex = findTag(name.c_str());
    if (lwob) surface->readLwobChunks(*this, data);
    else surface->readLwo2Chunks(*this, data);
}

// Replaces each polygon's tag number by the position of its surface in the pool. With tags A, B, C
// and surfaces stored as C, A, tag 2 becomes 0 and tag 0 becomes 1; tag 1 has no surface and falls
// back to 0. Run it once per parse: a second run would take positions for tag numbers. Without
// surfaces the tags stay as they are.
void Lwo2Loader::finishSurfaces()
{
    if (!surfaceInfo || surfaceInfo->surfaceCount() == 0) return;
    // -1: no SURF chunk of that tag's name.
    std::vector<int32_t> tagToSurface(size_t(tagCount), -1);
    surfaceInfo->surfaces.clear();
    int32_t i = 0;
    for (lwo2_surface& s : surfaceInfo->surfacePool) {
        surfaceInfo->surfaces.push_back(&s);
        // When two surfaces have the same name, the later one wins.
        if (s.tagIndex >= 0 && uint64_t(s.tagIndex) < tagCount) tagToSurface[size_t(s.tagIndex)] = i;
        ++i;
    }
    std::set<int32_t> missing;  // at most 65536 tags (U2) and the TAGS names
    if (MeshExt* m = mesh()) {
        for (uint64_t j = 0; j < m->polygonCount; ++j) {
            int32_t& tag = m->polygons[j].tag;
            const int32_t surface = tag >= 0 && uint64_t(tag) < tagCount ? tagToSurface[size_t(tag)] : -1;
            // Polygons with fewer than 3 points are not reported, which includes those emptied as
            // bad, but their tag is still replaced below.
            if (surface < 0 && m->polygons[j].count >= 3) {
                ++damage.missingSurfacePolygons;
                missing.insert(tag);
            }
            tag = surface < 0 ? 0 : surface;
        }
    }
    // The first few missing names (a tag index past TAGS by its number).
    damage.missingSurfaceKinds = missing.size();
    // The set runs in ascending order, so the names reported are those of the lowest tag numbers.
    for (int32_t tag : missing) {
        if (damage.missingSurfaceNames.size() == 3) break;
        damage.missingSurfaceNames.push_back(tag >= 0 && uint64_t(tag) < tagCount ? tagName(tag)
                                                                                : "#" + std::to_string(tag));
    }
    if (!missing.empty()) damage.fallbackSurface = surfaceInfo->surfacePool.front().name.c_str();
    for (lwo2_surface& s : surfaceInfo->surfacePool) {
        // The layers are sorted here because all the sub-chunks of a surface have been read by
        // now.
        s.sortBlocks();
        if (pluginData) s.attachPluginData(pluginData, 0);
    }
    if (debugStream) {
        endDump();
        debugStream->print("DBG loader blocks sorted").endl(1);
    }
}

// LWOB surfaces name their images directly, so a still clip is made for the name and given the
// next number from lwobImageBase up. The same name asked for twice gives two clips.
int32_t Lwo2Loader::nextLwobImage(const char* name)
{
    auto clip = std::make_unique<lwo2_clip>();
    clip->clipKind = lwoId("STIL");
    clip->name.assign(name);
    clip->clipNumber = lwobImageBase + lwobImageCount++;
    // Kept aside, as `clip` is empty after the move.
    int32_t number = clip->clipNumber;
    clips.push_back(std::move(clip));
    return number;
}

// Chunks at depth 1 are not indented; depth 3 gives two steps, four blanks. The caller has to make
// sure there is a debug stream.
void Lwo2Loader::indentDebug()
{
    for (int32_t k = 1; k < depth; ++k) debugStream->print("  ");
}

// Starts a dump line and ends the one before it. Lines are closed late so that the readers can
// still append their values to the chunk's line.
void Lwo2Loader::dumpLine()
{
    if (!debugStream) return;
    if (lineOpen) debugStream->endl(1);
    lineOpen = true;
    indentDebug();
}

void Lwo2Loader::dumpChunk(uint32_t id, uint32_t size, bool sub)
{
    if (!debugStream) return;
    dumpLine();
    debugStream->printTag(id).print(" ").printUInt32(size).print(sub ? "   " : " ");
}

// May be called repeatedly: lineOpen keeps it from writing an empty line when nothing is open.
void Lwo2Loader::endDump()
{
    if (debugStream && lineOpen) debugStream->endl(1);
    lineOpen = false;
}
