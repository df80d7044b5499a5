#include <dirent.h>

#include <new>
#include <string>

#include "animation/tds/tridsloader.h"
#include "core/cextfs.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshread.h"
#include "geometry/mesh/vertexmap.h"
#include "meshimport/meshimport.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"

namespace {

void warnLine(const MeshFileSource& source, const std::string& text)
{
    if (!source.log)
        return;
    source.log->print(text.c_str());
    source.log->endl(1);
}

std::string folderOf(const char* fileName)
{
    const std::string s = fileName ? fileName : "";
    const size_t slash = s.find_last_of('/');
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

std::string lowerCase(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// The image a 3DS material names, beside the file: the name as written,
// else the file of the folder whose name differs only in case (the format's
// names are upper-case DOS names, the files often not). Absolute names and
// names with a scheme are not followed.
std::string resolveMap(const char* fileName, const std::string& map, std::string& why)
{
    std::string name = map;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos) {
        why = "refused file name";
        return std::string();
    }
    const std::string folder = folderOf(fileName);
    std::string path = folder + name;
    why = cextLocalFileProblem(path.c_str());
    if (!why.empty() && name.find('/') == std::string::npos) {
        // The one file of the folder whose name differs only in case.
        if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
            const std::string want = lowerCase(name);
            while (const dirent* entry = readdir(dir)) {
                if (lowerCase(entry->d_name) != want)
                    continue;
                const std::string found = folder + entry->d_name;
                if (cextLocalFileProblem(found.c_str()).empty()) {
                    why.clear();
                    path = found;
                    break;
                }
            }
            closedir(dir);
        }
    }
    return why.empty() ? path : std::string();
}

// The objects of a parsed 3DS file (one by name, or all) into one mesh,
// with the materials as tags. False when memory runs out or a step break
// stopped it (cextStepStopped tells).
bool build3ds(MeshExt& mesh, const tridsloader& reader, const MeshFileSource& source, const char* fileName,
              const std::vector<const tridsloader::stMesh*>& objects)
{
    MeshFileData data;
    std::vector<float> uvs;
    bool anyUv = false;
    for (const tridsloader::stMesh* object : objects) {
        // One object at a time (65535 faces at most): a break stops it.
        if (cextStepBroken())
            return false;
        const uint64_t base = data.pointCount();
        const uint32_t n = object->points ? object->vertexCount : 0;
        for (uint32_t i = 0; i < n; ++i) {
            // 3DS is right-handed with z up, the scene left-handed with y
            // up: y and z change places (the key frames' positions do the
            // same), and the faces' corners turn below to keep their fronts.
            float p[3] = {0, 0, 0};
            object->points->getFloats(0.5f, i, p);
            const float turned[3] = {p[0], p[2], p[1]};
            data.points.insert(data.points.end(), turned, turned + 3);
            float uv[2] = {0, 0};
            if (object->uvs && i < object->uvs->elementCount()) {
                object->uvs->getFloats(0.5f, i, uv);
                anyUv = true;
            }
            uvs.insert(uvs.end(), uv, uv + 2);
        }
        const MeshExt& m = *object->mesh;
        for (uint64_t k = 0; k < m.polygonCount; ++k) {
            const PolygonRecord& poly = m.polygons[k];
            if (poly.count < 3)
                continue;
            bool inside = true;
            for (int32_t c = 0; c < poly.count; ++c) inside &= poly.indices[c] < n;
            if (!inside)
                continue;
            data.corners.push_back(base + poly.indices[0]);
            for (int32_t c = poly.count - 1; c > 0; --c) data.corners.push_back(base + poly.indices[c]);
            data.counts.push_back(poly.count);
            data.tags.push_back(poly.tag);
        }
    }
    if (!setMeshData(mesh, data))
        return false;
    if (anyUv && data.pointCount() > 0) {
        VmapNDim* map = new (std::nothrow) VmapNDim();
        if (!map)
            return false;
        ObjectRef ref;
        ref.assignCounted(map);
        if (!map->resize(2, data.pointCount()))
            return false;
        map->setIndexMode(VertexMap::ModePoint);
        for (uint64_t i = 0; i < data.pointCount(); ++i) {
            float* row = map->rowData(i);
            row[0] = uvs[size_t(i) * 2];
            row[1] = uvs[size_t(i) * 2 + 1];
        }
        Mesh::VmapTable* table = mesh.vertexMaps();
        if (!table || !table->set(ref, "textureUv"))
            return false;
    }
    // Material i of the file is tag i, as the faces' material groups number
    // them: its diffuse colour and its texture map.
    Mesh::TagsHolder* tags = reader.materials.empty() ? nullptr : mesh.tags();
    for (size_t i = 0; tags && i < reader.materials.size(); ++i) {
        const tridsloader::stMaterial& material = *reader.materials[i];
        Mesh::TagInfo* tag = tags->at(int64_t(i));
        if (!tag)
            return false;
        tag->setName(material.name.c_str());
        MStandardSurface* node = new (std::nothrow) MStandardSurface();
        if (!node)
            return false;
        tag->setMaterial(node);
        for (int k = 0; k < 3; ++k) node->param(MStandardSurface::P_COLOR + k) = material.diffuse[k];
        node->param(MStandardSurface::P_COLOR + 3) = 1.0;
        if (material.textureMap.empty())
            continue;
        std::string why;
        const std::string path = resolveMap(fileName, material.textureMap, why);
        if (path.empty() || !setColourTexture(*node, source, path, "textureUv", why))
            warnLine(source, "**! 3DS file '" + std::string(fileName) + "' material '" + material.name +
                                 "': cannot read texture map '" + material.textureMap + "' (" + why +
                                 "), the material keeps its colour");
    }
    if (tags)
        tags->dropNameCache();
    return true;
}

}  // namespace

bool loadMeshFile(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t layer,
                  const char* objectName, std::string* why)
{
    (void)layer;
    std::string scratch;
    std::string& reason = why ? *why : scratch;
    reason.clear();
    if (!fileName || !source.open) {
        reason = "no file name";
        return false;
    }
    // A FIFO, socket or device is never opened: a FIFO blocks its open.
    const std::string problem = cextLocalFileProblem(fileName);
    if (problem == "it is not a regular file" || problem == "it is a folder") {
        clearMesh(mesh);
        reason = problem;
        return false;
    }
    const std::string lower = lowerCase(fileName);
    const auto endsWith = [&](const char* tail) {
        const size_t n = std::char_traits<char>::length(tail);
        return lower.size() >= n && lower.compare(lower.size() - n, n, tail) == 0;
    };
    source.interrupted = false;
    if ((endsWith(".obj") || endsWith(".mtl")) && readObjMesh(mesh, source, fileName, 0))
        return true;
    if (source.interrupted) {
        clearMesh(mesh);
        reason = "interrupted";
        return false;
    }

    // 3DS: the object of that name, or every object.
    clearMesh(mesh);
    cext_stream* stream = source.open(fileName);
    if (!stream) {
        reason = problem.empty() ? "it cannot be opened" : problem;
        return false;
    }
    {
        tridsloader reader;
        const bool is3ds = reader.open(stream);
        cextClose(stream);
        // Ctrl+C (or a request to end) while the file is read or parsed.
        const auto broken = [&] {
            source.interrupted = true;
            reason = "interrupted";
            return false;
        };
        if (reader.broken) return broken();
        if (is3ds) {
            if (!reader.parse()) return broken();
            // What a damaged file loses, one line a kind.
            for (const std::string& line : reader.damageReport())
                warnLine(source, std::string("**! 3DS file '") + fileName + "': " + line);
            std::vector<const tridsloader::stMesh*> objects;
            for (const auto& m : reader.meshes)
                if (!objectName || !*objectName || m->name == objectName)
                    objects.push_back(m.get());
            if (objectName && *objectName && objects.size() > 1)
                objects.resize(1);
            if (objects.empty()) {
                std::string names;
                for (const auto& m : reader.meshes) names += (names.empty() ? "" : ", ") + ("'" + m->name + "'");
                if (objectName && *objectName)
                    reason = "the 3DS file has no object named '" + std::string(objectName) + "' (it has " +
                             (names.empty() ? std::string("none") : names) + ")";
                else
                    reason = "the 3DS file holds no object";
                return false;
            }
            // Objects without a face are nothing to render: a file (or the
            // object asked for) that yields none fails the import.
            uint64_t faces = 0, dropped = 0;
            for (const tridsloader::stMesh* object : objects) {
                faces += object->mesh ? object->mesh->polygonCount : 0;
                dropped += object->badFaces + (object->facesSaid - object->facesHeld);
            }
            if (faces == 0) {
                reason = objectName && *objectName ? "the 3DS object '" + std::string(objectName) + "' holds no faces"
                                                   : std::string("the 3DS file holds no faces");
                if (dropped > 0) reason += ": all " + std::to_string(dropped) + " of its faces were left out";
                return false;
            }
            if (!build3ds(mesh, reader, source, fileName, objects)) {
                clearMesh(mesh);
                if (cextStepStopped()) return broken();
                reason = "out of memory";
                return false;
            }
            return true;
        }
    }

    stream = source.open(fileName);
    if (!stream) {
        clearMesh(mesh);
        reason = "it cannot be opened";
        return false;
    }
    std::string damage;
    const bool ok = read3dg1Mesh(mesh, *stream, &damage);
    cextClose(stream);
    if (!ok) {
        if (damage == "it does not start with 3DG1")
            reason = endsWith(".obj") || endsWith(".mtl") ? "it is not an OBJ, 3DS or 3DG1 file, or a damaged one"
                                                          : "it is not a 3DS or 3DG1 file, or a damaged one";
        else
            reason = "the 3DG1 file is damaged: " + damage;
        return false;
    }
    // A file without a face of three corners or more is nothing to render.
    uint64_t faces = 0;
    for (uint64_t i = 0; i < mesh.polygonCount; ++i) faces += mesh.polygons[i].count >= 3;
    if (faces == 0) {
        const VertexMap* points = mesh.pointsMap();
        reason = "the 3DG1 file holds no faces: " + std::to_string(points ? points->elementCount() : 0) +
                 " points and no polygon of three corners or more";
        clearMesh(mesh);
        return false;
    }
    return true;
}
