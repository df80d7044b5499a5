#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshread.h"
#include "geometry/mesh/meshtext.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmap.h"
#include "image/bitmapholder.h"
#include "meshimport/meshimport.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"

bool setColourTexture(MStandardSurface& material, const MeshFileSource& source, const std::string& path,
                      const char* uvMap, std::string& why)
{
    // An image that cannot be read leaves the material its colour.
    ObjectRef image;
    if (source.bitmaps) {
        image = getSharedBitmap(*source.bitmaps, path.c_str(), nullptr, 0.0f);
        if (!dynamic_cast<Bitmap*>(image.targetObject()) ||
            image.targetObject() == source.bitmaps->failBitmap.targetObject()) {
            why = lastImageLoadFailure();
            return false;
        }
    }
    MStandardTexture* texture = new (std::nothrow) MStandardTexture();
    if (!texture) {
        why = "out of memory";
        return false;
    }
    texture->retain();
    if (!image.empty()) {
        texture->image = image;
        texture->hasImage = true;
    }
    if (!texture->hasImage)
        texture->imageFile = path;
    texture->mapping.vertexMap = uvMap;
    texture->mapping.kind = 2;
    material.setChild(MStandardSurface::C_COLOR, texture);
    releaseCounted(texture);
    return true;
}

namespace {

enum class Key { Mtllib, Usemtl, V, Vt, F, O, G, Vn, Comment, Newmtl, Kd, MapKd, None };

Key keyOf(const char* s, size_t n)
{
    static const struct {
        const char* name;
        Key key;
    } table[] = {{"mtllib", Key::Mtllib}, {"usemtl", Key::Usemtl}, {"v", Key::V},   {"vt", Key::Vt},
                 {"f", Key::F},           {"o", Key::O},           {"g", Key::G},   {"vn", Key::Vn},
                 {"newmtl", Key::Newmtl}, {"Kd", Key::Kd},         {"map_Kd", Key::MapKd}};
    if (n > 0 && s[0] == '#')
        return Key::Comment;
    for (const auto& e : table)
        if (std::strlen(e.name) == n && std::memcmp(e.name, s, n) == 0)
            return e.key;
    return Key::None;
}

std::string lowerCase(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The folder part of a file name, with its final slash; empty for none.
std::string folderOf(const char* fileName)
{
    std::string s = fileName ? fileName : "";
    const size_t slash = s.find_last_of('/');
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

struct ObjReader {
    MeshExt& mesh;
    const MeshFileSource& source;
    MeshFileData data;
    std::vector<float> uvs, normals;        // as read
    std::vector<float> cornerUv, cornerNormal;  // per corner, filled when any face has them
    bool anyUv = false, anyNormal = false;
    uint64_t corners = 0;
    int32_t currentTag = 0;
    bool hasCurrentTag = false;
    int depth = 0;
    // Points with a coordinate that is NaN or infinite (filled from the
    // first such point on) and the faces left out for using them.
    std::vector<bool> nonFinite = {};
    uint64_t nonFiniteCount = 0, nonFiniteFaces = 0;

    void warn(const char* file, size_t line, const char* what)
    {
        if (!source.log)
            return;
        std::string m = "**! OBJ file '";
        m += file;
        m += "' line ";
        m += std::to_string(line);
        m += ": ";
        m += what;
        source.log->print(m.c_str());
        source.log->endl(1);
    }

    // The name as it is found beside `from`, or empty (with a warning) when
    // it may not be followed: a name with a scheme or an absolute one, or
    // one that names something other than a regular file (a FIFO would
    // block its open for ever, a device never ends).
    std::string resolve(const char* from, size_t line, std::string name)
    {
        for (char& c : name)
            if (c == '\\')
                c = '/';
        while (name.compare(0, 2, "./") == 0) name.erase(0, 2);
        if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos) {
            std::string m = "refused file name '" + name + "'";
            warn(from, line, m.c_str());
            return std::string();
        }
        const std::string path = folderOf(from) + name;
        const std::string problem = cextLocalFileProblem(path.c_str());
        if (problem == "it is not a regular file") {
            std::string m = "refused file '" + path + "': " + problem;
            warn(from, line, m.c_str());
            return std::string();
        }
        return path;
    }

    int32_t newTag(const char* name, size_t n)
    {
        Mesh::TagsHolder* tags = mesh.tags();
        if (!tags)
            return -1;
        const int64_t index = int64_t(tags->size());
        Mesh::TagInfo* tag = tags->at(index);
        if (!tag)
            return -1;
        tag->setName(std::string(name, n).c_str());
        tags->dropNameCache();
        return int32_t(index);
    }

    MStandardSurface* currentMaterial()
    {
        if (!hasCurrentTag || !mesh.tagsHolder)
            return nullptr;
        Mesh::TagInfo* tag = mesh.tagsHolder->get(currentTag);
        if (!tag)
            return nullptr;
        if (!tag->material) {
            MStandardSurface* node = new (std::nothrow) MStandardSurface();
            if (!node)
                return nullptr;
            tag->setMaterial(node);
        }
        MShaderNode* surface = tag->material->asSurfaceNode();
        return surface ? dynamic_cast<MStandardSurface*>(surface) : nullptr;
    }

    void colourTexture(MStandardSurface& material, const char* file, size_t line, const char* name, size_t n)
    {
        // Options ("-s 1 1 1 name") lead the name; it is the last word then.
        std::string text(name, n);
        if (!text.empty() && text[0] == '-') {
            const size_t blank = text.find_last_of(" \t");
            text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
        }
        const std::string path = resolve(file, line, text);
        if (path.empty())
            return;
        std::string why;
        if (!setColourTexture(material, source, path, "0", why)) {
            const std::string m = "cannot read image '" + path + "'" + (why.empty() ? "" : " (" + why + ")") +
                                  ", the material keeps its colour";
            warn(file, line, m.c_str());
        }
    }

    // One face line; false only for a refused face (warned).
    void face(MeshText& in, const char* file, size_t line)
    {
        struct Entry {
            long long p, t, n;
        };
        std::vector<Entry> entries;
        bool withUv = false, withNormal = false;
        const char* tok = nullptr;
        size_t len;
        while ((len = in.lineToken(tok)) > 0) {
            Entry e{0, 0, 0};
            long long* fields[3] = {&e.p, &e.t, &e.n};
            size_t at = 0;
            for (int f = 0; at <= len; ++f) {
                size_t end = at;
                while (end < len && tok[end] != '/') ++end;
                if (f < 3 && end > at) {
                    char buffer[32];
                    if (end - at >= sizeof buffer) {
                        warn(file, line, "face index out of range, face skipped");
                        return;
                    }
                    std::memcpy(buffer, tok + at, end - at);
                    buffer[end - at] = 0;
                    char* stop = nullptr;
                    *fields[f] = std::strtoll(buffer, &stop, 10);
                    if (stop != buffer + (end - at) || *fields[f] == 0) {
                        warn(file, line, "bad face index, face skipped");
                        return;
                    }
                }
                else if (f == 0) {
                    warn(file, line, "face entry without point index, face skipped");
                    return;
                }
                at = end + 1;
            }
            if (e.p < 0 || uint64_t(e.p) > data.pointCount() || e.t < 0 || uint64_t(e.t) > uvs.size() / 2 ||
                e.n < 0 || uint64_t(e.n) > normals.size() / 3) {
                warn(file, line, "face index out of range, face skipped");
                return;
            }
            withUv |= e.t > 0;
            withNormal |= e.n > 0;
            entries.push_back(e);
        }
        if (entries.size() < 3)
            return;
        if (entries.size() > 0x7FFFFFFF)
            return;
        if (!nonFinite.empty())
            for (const Entry& e : entries)
                if (nonFinite[size_t(e.p - 1)]) {
                    ++nonFiniteFaces;
                    return;
                }
        // The corners' order turns with the z axis (the first stays first),
        // so the face keeps its front side.
        std::reverse(entries.begin() + 1, entries.end());
        if (withUv && !anyUv) {
            anyUv = true;
            cornerUv.assign(size_t(corners * 2), 0.0f);
        }
        if (withNormal && !anyNormal) {
            anyNormal = true;
            cornerNormal.assign(size_t(corners * 3), 0.0f);
        }
        for (const Entry& e : entries) {
            data.corners.push_back(uint64_t(e.p - 1));
            if (anyUv) {
                const float* uv = withUv && e.t > 0 ? &uvs[size_t(e.t - 1) * 2] : nullptr;
                cornerUv.push_back(uv ? uv[0] : 0.0f);
                cornerUv.push_back(uv ? uv[1] : 0.0f);
            }
            if (anyNormal) {
                const float* n = withNormal && e.n > 0 ? &normals[size_t(e.n - 1) * 3] : nullptr;
                for (int k = 0; k < 3; ++k) cornerNormal.push_back(n ? n[k] : 0.0f);
            }
        }
        data.counts.push_back(int32_t(entries.size()));
        data.tags.push_back(currentTag);
        corners += entries.size();
    }

    void numbers(MeshText& in, std::vector<float>& out, int n, const char* file, size_t line)
    {
        bool ok = true;
        for (int k = 0; k < n; ++k) {
            float v = 0.0f;
            if (ok && !in.lineFloat(v))
                ok = false;
            out.push_back(ok ? v : 0.0f);
        }
        if (!ok)
            warn(file, line, "missing number read as 0");
    }

    bool read(const char* fileName, int32_t mode)
    {
        const std::string lower = lowerCase(fileName);
        const bool obj = endsWith(lower, ".obj"), mtl = endsWith(lower, ".mtl");
        if (obj ? mode > 1 : mtl ? (mode != 0 && mode != 2) : mode == 0)
            return false;
        if (!source.open)
            return false;
        cext_stream* stream = source.open(fileName);
        if (!stream)
            return false;
        std::string text;
        const bool got = readStreamText(*stream, text);
        cextClose(stream);
        if (!got)
            return false;
        MeshText in(text.data(), text.size());
        for (size_t line = 1; !in.atEnd(); ++line, in.skipLine()) {
            if (in.remaining() >= 3 && std::memcmp(in.text + in.pos, "\xEF\xBB\xBF", 3) == 0)
                in.pos += 3;
            const char* word = nullptr;
            const size_t n = in.lineToken(word);
            const Key key = keyOf(word, n);
            if (key == Key::None) {
                if (line == 1)
                    return false;
                continue;
            }
            const char* rest = nullptr;
            size_t restLength = 0;
            switch (key) {
            case Key::Mtllib: {
                restLength = in.restOfLine(rest);
                if (depth > 1)
                    break;
                const std::string path = resolve(fileName, line, std::string(rest, restLength));
                if (path.empty())
                    break;
                // A library that cannot be read leaves its materials out: the
                // faces keep the default material and the model still loads.
                std::string why = cextLocalFileProblem(path.c_str());
                if (why.empty()) {
                    ++depth;
                    const bool ok = read(path.c_str(), 2);
                    --depth;
                    if (!ok)
                        why = "it is not a material library this reader takes";
                }
                if (!why.empty()) {
                    std::string m = "material library '" + path + "' not read (" + why +
                                    "): its materials keep the default";
                    warn(fileName, line, m.c_str());
                }
                break;
            }
            case Key::Usemtl: {
                restLength = in.restOfLine(rest);
                const std::string name(rest, restLength);
                const int64_t found = mesh.tagsHolder ? mesh.tagsHolder->indexOf(name.c_str(), -1) : -1;
                const int32_t index = found >= 0 ? int32_t(found) : newTag(rest, restLength);
                if (index < 0)
                    return false;
                currentTag = index;
                hasCurrentTag = true;
                break;
            }
            case Key::Newmtl: {
                restLength = in.restOfLine(rest);
                const int32_t index = newTag(rest, restLength);
                if (index < 0)
                    return false;
                currentTag = index;
                hasCurrentTag = true;
                break;
            }
            // OBJ is right-handed (x right, y up, z towards the viewer); the
            // scene is left-handed with z away from the viewer: z turns over,
            // and so does the order of every face's corners below.
            case Key::V: {
                numbers(in, data.points, 3, fileName, line);
                float* p = &data.points[data.points.size() - 3];
                p[2] = -p[2];
                const bool finite = std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
                if (!finite) {
                    if (nonFinite.empty())
                        nonFinite.assign(data.points.size() / 3 - 1, false);
                    ++nonFiniteCount;
                }
                if (!nonFinite.empty())
                    nonFinite.push_back(!finite);
                break;
            }
            case Key::Vn: {
                numbers(in, normals, 3, fileName, line);
                normals.back() = -normals.back();
                break;
            }
            case Key::Vt: {
                std::vector<float> uv;
                numbers(in, uv, 2, fileName, line);
                uvs.push_back(uv[0]);
                uvs.push_back(1.0f - uv[1]);
                break;
            }
            case Key::F: face(in, fileName, line); break;
            case Key::Kd: {
                std::vector<float> rgb;
                numbers(in, rgb, 3, fileName, line);
                if (MStandardSurface* material = currentMaterial()) {
                    for (int k = 0; k < 3; ++k) material->param(MStandardSurface::P_COLOR + k) = rgb[size_t(k)];
                    material->param(MStandardSurface::P_COLOR + 3) = 1.0;
                }
                break;
            }
            case Key::MapKd: {
                restLength = in.restOfLine(rest);
                if (MStandardSurface* material = currentMaterial())
                    colourTexture(*material, fileName, line, rest, restLength);
                break;
            }
            default: break;
            }
        }
        return true;
    }

    bool finish()
    {
        // The tags the libraries made survive the rebuild of the polygons.
        Mesh::TagsHolder* tags = mesh.tagsHolder;
        if (tags)
            tags->retain();
        const bool ok = setMeshData(mesh, data);
        if (tags) {
            if (ok)
                mesh.tagsHolder = tags;
            else
                releaseAutoObject(tags);
        }
        if (!ok)
            return false;
        if (anyUv && corners > 0) {
            VmapNDim* map = new (std::nothrow) VmapNDim();
            ObjectRef ref;
            if (!map)
                return false;
            ref.assignCounted(map);
            if (!map->resize(2, corners))
                return false;
            std::memcpy(map->rowData(0), cornerUv.data(), cornerUv.size() * sizeof(float));
            map->setIndexMode(VertexMap::ModeCorner);
            Mesh::VmapTable* table = mesh.vertexMaps();
            if (!table || !table->set(ref, "0"))
                return false;
        }
        if (anyNormal && corners > 0) {
            VertexMap3Dim* map = new (std::nothrow) VertexMap3Dim();
            ObjectRef ref;
            if (!map)
                return false;
            ref.assignCounted(map);
            if (!map->resize(3, corners))
                return false;
            std::memcpy(map->rowData(0), cornerNormal.data(), cornerNormal.size() * sizeof(float));
            mesh.setNormals(ref, true);
        }
        return true;
    }
};

}  // namespace

bool readObjMesh(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t mode)
{
    clearMesh(mesh);
    // A file too large for memory fails the load like a bad one.
    try {
        ObjReader reader{mesh, source, {}, {}, {}, {}, {}};
        if (reader.read(fileName, mode) && reader.finish()) {
            if (reader.nonFiniteCount > 0 && source.log) {
                const bool one = reader.nonFiniteCount == 1;
                std::string m = "**! OBJ file '" + std::string(fileName) + "': " +
                                std::to_string(reader.nonFiniteCount) +
                                (one ? " vertex is not a finite number" : " vertices are not finite numbers") +
                                " (NaN or infinite); the " + std::to_string(reader.nonFiniteFaces) +
                                (reader.nonFiniteFaces == 1 ? " face that uses " : " faces that use ") +
                                (one ? "it" : "them") + (reader.nonFiniteFaces == 1 ? " is" : " are") + " left out";
                source.log->print(m.c_str());
                source.log->endl(1);
            }
            return true;
        }
    }
    catch (const std::bad_alloc&) {
    }
    clearMesh(mesh);
    return false;
}
