/*
 * Reads a 3DS file into meshes, materials and key-frame tracks. open copies the stream into
 * memory, and parse walks its tree of chunks through load, which calls itself for the chunks that
 * hold others. The readers add to the newest mesh or animation, so order in the file matters:
 * faces are checked against vertices read before them, and material groups need the face list and
 * look only among materials already read. Counts claimed by the file are cut to the bytes present,
 * and the differences are kept for damageReport.
 */
#include "animation/tds/tridsloader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/cextfs.h"
#include "core/stream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"

namespace {

// Chunks nest at least six bytes deep each; a real file is a few levels
// deep, so a deeper tree is a damaged one and its deeper levels are skipped.
constexpr int kMaxDepth = 32;
// Group and key-frame node names go through a buffer of this many bytes
// (the terminator included); longer names are cut.
constexpr size_t kShortName = 112;
// Files are read whole; nothing larger than this is taken as a 3DS file.
constexpr size_t kMaxFile = size_t(1) << 30;

}  // namespace

// A bounded little-endian reader over one chunk's data.
struct tridsloader::Cursor {
    // p must not pass end, or left() would wrap round to a huge size. The readers keep to this
    // themselves; code that moves p directly has to ask has() first.
    const uint8_t* p;
    const uint8_t* end;

    size_t left() const { return size_t(end - p); }
    bool has(size_t n) const { return left() >= n; }
    uint16_t u16()
    {
        // A short read uses up the rest, so a single byte left gives 0 and so does each numeric
        // read after it.
        if (!has(2)) return p = end, 0;
        uint16_t v = uint16_t(p[0] | (p[1] << 8));
        p += 2;
        return v;
    }
    uint32_t u32()
    {
        if (!has(4)) return p = end, 0;
        // The bytes are widened before the shift, because a top byte of 0x80 or more would
        // otherwise be shifted into the sign bit of an int.
        uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        p += 4;
        return v;
    }
    float f32()
    {
        uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // A zero-ended string that stops at the data's end; at most `limit`
    // characters are kept (the rest is consumed).
    std::string str(size_t limit = ~size_t(0))
    {
        const uint8_t* s = p;
        while (p < end && *p) ++p;
        // Only the copy is cut. With a limit of 111 and a name of 200 characters, 111 are kept and
        // p still moves 201 bytes, so the next field is read from its right place.
        std::string out(reinterpret_cast<const char*>(s), size_t(p - s) < limit ? size_t(p - s) : limit);
        if (p < end) ++p;
        return out;
    }
};

tridsloader::tridsloader() = default;
tridsloader::~tridsloader() = default;

bool tridsloader::open(cext_stream* stream)
{
    // Cleared before the stream is looked at, so a failed open leaves nothing of an earlier file.
    data.clear();
    if (!stream) return false;
    // A stream that knows its length is read to it; others (a length of 0
    // is unknown) to their end, which the size bound cuts short.
    auto* object = dynamic_cast<cext_object*>(stream);
    const uint64_t known = object ? object->length() : 0;
    // One byte above the bound is asked for, so that a stream of unknown length that is too long
    // shows itself by passing kMaxFile and is refused.
    const uint64_t limit = known > 0 ? known : kMaxFile + 1;
    uint8_t block[65536];
    broken = false;
    while (data.size() < limit) {
        if (cextStepBroken()) return broken = true, data.clear(), false;
        const size_t want = size_t(std::min<uint64_t>(sizeof block, limit - data.size()));
        size_t n = stream->read(block, want);
        // A stream may end before its stated length; what was read is kept and the chunk lengths
        // are judged against that.
        if (n == 0) break;
        if (data.size() + n > kMaxFile) return data.clear(), false;
        data.insert(data.end(), block, block + n);
    }
    if (object) object->setPosition(0);
    return data.size() >= 2 && data[0] == 0x4D && data[1] == 0x4D;
}

bool tridsloader::parse()
{
    meshes.clear();
    materials.clear();
    animations.clear();
    segmentEnd = 0;
    truncated = false;
    truncatedChunk = 0;
    truncatedAt = 0;
    missingMaterials.clear();
    std::memset(camera, 0, sizeof camera);
    // Too short for one chunk header: the result is empty and counts as success.
    if (data.size() < 6) return true;
    Cursor c{data.data(), data.data() + data.size()};
    c.u16();
    uint32_t length = c.u32();
    // The main chunk's children, up to its length or the data's end.
    truncated = length > data.size();
    // A length below 6 does not even cover the header and one above the data cannot be met, so
    // both fall back to the data's end. Bytes behind a shorter main chunk are not read.
    const uint8_t* end = length >= 6 && length <= data.size() ? data.data() + length : data.data() + data.size();
    load(c.p, end, 0);
    // Damage does not make this false; only an interruption does.
    return !broken;
}

// Walks the chunks of one level. Each starts with a 2-byte id and a 4-byte length that includes
// those 6 bytes: a length of 20 means 14 bytes of data, and the next chunk starts 20 bytes on.
// Unknown ids are stepped over by their length.
void tridsloader::load(const uint8_t* begin, const uint8_t* end, int depth)
{
    if (depth > kMaxDepth) return;
    const uint8_t* at = begin;
    // A chunk holds at most 65535 vertices or faces: asked before each one,
    // a break is seen within milliseconds of a file of millions.
    while (end - at >= 6 && !broken) {
        if (cextStepBroken()) {
            broken = true;
            return;
        }
        Cursor head{at, end};
        uint16_t id = head.u16();
        uint32_t length = head.u32();
        // A length of 0 would keep the walk on the same chunk for ever, and 1 to 5 would land
        // inside its header.
        if (length < 6) return;
        // With 40 bytes left and a length of 100, a chunk at the data's end is shortened to 40 and
        // the walk stops after it. In a parent that ends earlier, a child reaching past it ends
        // this level instead.
        if (length > size_t(end - at)) {
            // A chunk cut by the end of the file keeps what it holds: the
            // objects before the cut stay readable.
            if (end != data.data() + data.size()) return;
            // The innermost chunk the end cuts is the last one met.
            truncatedChunk = id;
            truncatedAt = uint64_t(at - data.data());
            truncated = true;
            length = uint32_t(end - at);
        }
        Cursor c{at + 6, at + length};
        // Fetched anew for each chunk, since the nested calls below may have added to the lists.
        stMesh* mesh = meshes.empty() ? nullptr : meshes.back().get();
        stMaterial* material = materials.empty() ? nullptr : materials.back().get();
        stAnimation* animation = animations.empty() ? nullptr : animations.back().get();
        switch (id) {
        case 0x3D3D:
        case 0x4100:
        case 0xA200:
        case 0xB000:
            // A triangle mesh needs an object to fill; the other containers are opened in any
            // case.
            if (id != 0x4100 || mesh) load(c.p, c.end, depth + 1);
            break;
        case 0x4000: {
            auto m = std::make_unique<stMesh>();
            // The name stands in front of the child chunks, so reading it leaves the cursor where
            // they begin.
            m->name = c.str();
            m->mesh = new MeshExt();
            // The counted reference keeps the mesh alive; the plain pointer beside it is for quick
            // access.
            m->meshRef.assignCounted(m->mesh);
            // Added before its children are read, because they find their object as the last in
            // the list.
            meshes.push_back(std::move(m));
            load(c.p, c.end, depth + 1);
            break;
        }
        case 0x4110:
            if (mesh) readVertices(c);
            break;
        case 0x4120:
            if (mesh) readFaces(c, depth);
            break;
        case 0x4130:
            if (mesh) readMaterialGroup(c);
            break;
        case 0x4140:
            if (mesh) readUvs(c);
            break;
        case 0x4700:
            // A chunk with too few bytes leaves zeros in the remaining values, and a later camera
            // chunk replaces an earlier one.
            for (float& v : camera) v = c.f32();
            break;
        case 0xAFFF:
            materials.push_back(std::make_unique<stMaterial>());
            load(c.p, c.end, depth + 1);
            break;
        case 0xA000:
            if (material) material->name = c.str();
            break;
        case 0xA020:
            // The colour sits in a nested chunk: 6 header bytes, which are skipped unread, and 3
            // colour bytes. A byte of 51 gives 0.2.
            if (material && c.has(9)) {
                c.p += 6;
                for (int k = 0; k < 3; ++k) material->diffuse[k] = float(c.p[k]) / 255.0f;
            }
            break;
        case 0xA050:
            // Again a nested chunk, of 6 header bytes and one 16-bit value; 50 gives 0.5.
            if (material && c.has(8)) {
                c.p += 6;
                material->transparency = float(c.u16()) / 100.0f;
            }
            break;
        case 0xA300:
            if (material) material->textureMap = c.str();
            break;
        case 0xB002:
            animations.push_back(std::make_unique<stAnimation>());
            load(c.p, c.end, depth + 1);
            break;
        case 0xB008:
            if (c.has(8)) {
                c.u32();
                segmentEnd = c.u32();
            }
            break;
        case 0xB010:
            if (animation) {
                // At most 111 characters come back, so with the terminator the copy needs no more
                // than kShortName bytes in the node's name.
                std::string name = c.str(kShortName - 1);
                std::memcpy(animation->name, name.c_str(), name.size() + 1);
            }
            break;
        case 0xB020:
        case 0xB021:
        case 0xB022:
            if (animation) readTrack(c, id);
            break;
        default:
            break;
        }
        at += length;
    }
}

void tridsloader::readVertices(Cursor& c)
{
    stMesh& m = *meshes.back();
    uint32_t n = c.u16();
    m.verticesSaid = n;
    // A vertex takes 12 bytes, so a list that claims 100 but has 600 bytes left gives 50. The
    // claimed number stays in verticesSaid for the report.
    if (n > c.left() / 12) n = uint32_t(c.left() / 12);
    auto* points = new VertexMap3Dim();
    // Counted at once, so that the early return below frees the map.
    ObjectRef ref;
    ref.assignCounted(points);
    if (!points->resize(3, n)) return;
    for (uint32_t i = 0; i < n; ++i) {
        float p[3];
        for (float& v : p) v = c.f32();
        points->setPoint(i, 0, p);
    }
    m.mesh->setPoints(ref);
    m.points = points;
    // Set only once the points are in the mesh; readFaces takes it as the bound for its indices.
    m.vertexCount = n;
}

// Goes over the faces twice: the first pass counts the usable ones, because the polygon array is
// sized before it is filled, and the second fills it. Of 10 faces with 2 naming missing vertices,
// 8 polygons are made and badFaces is 2.
void tridsloader::readFaces(Cursor& c, int depth)
{
    stMesh& m = *meshes.back();
    uint32_t n = c.u16();
    m.facesSaid = n;
    if (n > c.left() / 8) n = uint32_t(c.left() / 8);
    m.facesHeld = n;
    const uint8_t* faces = c.p;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < n; ++i) {
        Cursor f{faces + 8 * i, faces + 8 * i + 8};
        uint16_t a = f.u16(), b = f.u16(), d = f.u16();
        if (a < m.vertexCount && b < m.vertexCount && d < m.vertexCount) ++kept;
    }
    m.badFaces = n - kept;
    // Material groups name faces by their number in the file, which shifts once a face is dropped:
    // if face 1 is bad, face 2 becomes polygon 1. Dropped faces stay at -1.
    m.faceToPolygon.assign(n, -1);
    if (m.mesh->resetPolygons(kept) != kept) return;
    uint32_t j = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // Items in braces are evaluated left to right, so the indices come in file order.
        uint64_t v[3] = {c.u16(), c.u16(), c.u16()};
        // The fourth word is not kept, but it must be read before a bad face is skipped, or the
        // next face would start 2 bytes early.
        c.u16();
        // The same test as in the first pass, which keeps j below the number of polygons made.
        if (v[0] >= m.vertexCount || v[1] >= m.vertexCount || v[2] >= m.vertexCount) continue;
        PolygonRecord& poly = m.mesh->polygons[j];
        if (!poly.reserve(3, m.mesh->indexPool)) return;
        poly.count = 3;
        for (int k = 0; k < 3; ++k) poly.indices[k] = v[k];
        m.faceToPolygon[i] = int32_t(j++);
    }
    // The material groups follow a whole face list; after a cut one the
    // rest is the cut face's bytes, not chunks.
    if (m.facesHeld == m.facesSaid) load(c.p, c.end, depth + 1);
}

// Gives the faces listed in the group the index of the named material as their tag.
void tridsloader::readMaterialGroup(Cursor& c)
{
    stMesh& m = *meshes.back();
    std::string name = c.str(kShortName - 1);
    int32_t number = -1;
    // Searched from the back, so of several materials with the same name the last one read is
    // taken.
    for (size_t i = materials.size(); i-- > 0;)
        if (materials[i]->name == name) {
            number = int32_t(i);
            break;
        }
    uint32_t n = c.u16();
    if (number < 0) {
        // Counted by name; a damaged file's many names stop being listed.
        auto it = std::find_if(missingMaterials.begin(), missingMaterials.end(),
                               [&](const std::pair<std::string, uint64_t>& e) { return e.first == name; });
        // Adds the number of faces the group claims, before it is held against the bytes present.
        if (it != missingMaterials.end()) it->second += n;
        else if (missingMaterials.size() < 64) missingMaterials.emplace_back(name, n);
        number = 0;
    }
    for (uint32_t i = 0; i < n && c.has(2); ++i) {
        uint16_t face = c.u16();
        // Skips face numbers past the list and faces that readFaces dropped.
        if (face < m.faceToPolygon.size() && m.faceToPolygon[face] >= 0)
            m.mesh->polygons[m.faceToPolygon[face]].tag = number;
    }
}

void tridsloader::readUvs(Cursor& c)
{
    stMesh& m = *meshes.back();
    uint32_t n = c.u16();
    auto* uvs = new VmapNDim();
    ObjectRef ref;
    ref.assignCounted(uvs);
    // One row for each vertex, whatever number of pairs the chunk claims, so the rows match the
    // points they are looked up by.
    if (!uvs->resize(2, m.vertexCount)) return;
    uvs->setIndexMode(VertexMap::ModePoint);
    for (uint32_t i = 0; i < n && c.has(8); ++i) {
        float u = c.f32(), v = c.f32();
        // A pair too many is still read, but has no row to go to.
        if (i >= m.vertexCount) continue;
        float* row = uvs->rowData(i);
        row[0] = u;
        // The vertical coordinate is turned over: 0.25 in the file becomes 0.75.
        row[1] = 1.0f - v;
    }
    Mesh::VmapTable* table = m.mesh->vertexMaps();
    // Remembered only when the mesh has taken the map, since the local reference ends with this
    // call.
    if (table && table->set(ref, "textureUv")) m.uvs = uvs;
}

// Reads the keys of one track into the newest animation. The header is seven 16-bit words, of
// which only the sixth, the number of keys, is used.
void tridsloader::readTrack(Cursor& c, uint16_t id)
{
    stAnimation& a = *animations.back();
    for (int k = 0; k < 5; ++k) c.u16();
    uint32_t n = c.u16();
    c.u16();
    // Each key starts with 6 bytes, the frame and two words that are read past. Four floats follow
    // for a rotation and three otherwise, so 100 bytes left hold at most 4 rotation keys of 22
    // bytes.
    const size_t keySize = id == 0xB021 ? 6 + 16 : 6 + 12;
    if (n > c.left() / keySize) n = uint32_t(c.left() / keySize);
    for (uint32_t i = 0; i < n; ++i) {
        int32_t frame = c.u16();
        c.u16();
        c.u16();
        if (id == 0xB021) {
            float angle = c.f32(), x = c.f32(), y = c.f32(), z = c.f32();
            stAnimation::RotationKey key{frame, 0, {x * x, z * z, y * y}};
            // The first key sets the starting angle and later ones add to the key before. With the
            // axis (0, 0, 1), a first angle of 1.57 gives 0 and a following 0.5 gives 0.5; with
            // (0, 0, -1) that step gives -0.5. The key stores squared axis parts, which have lost
            // their sign, so the sum x + y + z carries it into the angle.
            key.angle = a.rotations.empty() ? angle - 1.57f : (x + y + z) * angle + a.rotations.back().angle;
            a.rotations.push_back(key);
        } else {
            float x = c.f32(), y = c.f32(), z = c.f32();
            // Positions swap their last two coordinates: (1, 2, 3) in the file is stored as (1, 3,
            // 2).
            if (id == 0xB020)
                a.positions.push_back({{x, z, y}, frame});
            else
                a.scales.push_back({{x, y, z}, frame});
        }
    }
}

namespace {

// A name from the file as a message shows it: at most 100 bytes.
std::string shown(const std::string& name) { return name.size() <= 100 ? name : name.substr(0, 100) + "..."; }

// Null for an id without a name here; the report then shows the number alone.
const char* chunkName(uint16_t id)
{
    switch (id) {
    case 0x4D4D: return "main";
    case 0x3D3D: return "editor";
    case 0x4000: return "object";
    case 0x4100: return "triangle mesh";
    case 0x4110: return "vertex list";
    case 0x4120: return "face list";
    case 0x4130: return "face material group";
    case 0x4140: return "texture coordinates";
    case 0xAFFF: return "material";
    case 0xB000: return "key-frame";
    default: return nullptr;
    }
}

}  // namespace

// Turns what the last parse recorded into readable lines, one for each kind of loss in an object
// joined by semicolons. An undamaged file gives an empty list.
std::vector<std::string> tridsloader::damageReport() const
{
    std::vector<std::string> lines;
    if (truncated) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%04X", unsigned(truncatedChunk));
        const char* name = chunkName(truncatedChunk);
        lines.push_back(std::string("it is cut short inside chunk ") + id +
                        (name ? std::string(" (") + name + ")" : "") + ", which starts at byte " +
                        std::to_string(truncatedAt) + ": only what it holds is read");
    }
    // One line per object, for at most eight objects; the rest summed.
    size_t told = 0;
    uint64_t moreObjects = 0;
    for (const auto& m : meshes) {
        std::string what;
        // Vertices are reported only when a point map was made, so an object without a vertex list
        // is not named here.
        if (m->points && m->vertexCount < m->verticesSaid)
            what += "its vertex list says " + std::to_string(m->verticesSaid) + " vertices but holds " +
                    std::to_string(m->vertexCount) + ", the rest is left out";
        if (m->facesHeld < m->facesSaid)
            what += std::string(what.empty() ? "" : "; ") + "its face list says " + std::to_string(m->facesSaid) +
                    " faces but holds " + std::to_string(m->facesHeld) + ", the rest is left out";
        if (m->badFaces > 0)
            what += std::string(what.empty() ? "" : "; ") + std::to_string(m->badFaces) + " of its " +
                    std::to_string(m->facesHeld) + (m->badFaces == 1 ? " faces names" : " faces name") +
                    " vertices it does not have (it has " + std::to_string(m->vertexCount) + "), " +
                    (m->badFaces == 1 ? "it is" : "they are") + " left out";
        if (what.empty()) continue;
        // With ten damaged objects the first eight get a line each and the closing line speaks of
        // 2 more.
        if (told++ < 8) lines.push_back("object '" + shown(m->name) + "': " + what);
        else ++moreObjects;
    }
    if (moreObjects > 0)
        lines.push_back(std::to_string(moreObjects) + " more objects lose vertices or faces the same way");
    if (!missingMaterials.empty()) {
        uint64_t faces = 0;
        std::string names;
        for (size_t i = 0; i < missingMaterials.size(); ++i) {
            faces += missingMaterials[i].second;
            // Only the first three names are written out; with five missing materials the text
            // ends in "and 2 more".
            if (i < 3) names += (i ? ", '" : "'") + missingMaterials[i].first + "'";
        }
        if (missingMaterials.size() > 3) names += " and " + std::to_string(missingMaterials.size() - 3) + " more";
        lines.push_back(std::to_string(faces) + " faces name materials the file does not define (" + names +
                        "): they take the first material");
    }
    return lines;
}

// A given name decides alone: the first mesh with it is returned, and if there is none the index
// is not tried. The loader holds the mesh, and the next parse lets go of it, so a caller that
// keeps it longer needs its own counted reference.
MeshExt* tridsloader::findMesh(const char* name, int32_t index)
{
    if (name && *name) {
        for (auto& m : meshes)
            if (m->name == name) return m->mesh;
        return nullptr;
    }
    if (index < 0 || size_t(index) >= meshes.size()) return nullptr;
    return meshes[size_t(index)]->mesh;
}

// Null when the stream does not start as a 3DS file or has no such mesh. A damaged file still
// gives the mesh as far as it could be read.
MeshExt* tridsloader::loadMesh(cext_stream* stream, const char* name, int32_t index)
{
    if (!open(stream)) return nullptr;
    parse();
    return findMesh(name, index);
}
