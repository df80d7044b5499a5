#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "core/vecmath.h"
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

// The size of the pieces OBJ text is read in, and the largest buffer of text
// held since the count was last reset (both for tests).
constexpr size_t kPieceBytes = size_t(4) << 20;
std::atomic<size_t> pieceBytesForTests{0};
std::atomic<size_t> largestPiece{0};

size_t objPieceBytes()
{
    const size_t n = pieceBytesForTests.load(std::memory_order_relaxed);
    return n ? n : kPieceBytes;
}

void notePiece(size_t bytes)
{
    size_t seen = largestPiece.load(std::memory_order_relaxed);
    while (bytes > seen && !largestPiece.compare_exchange_weak(seen, bytes, std::memory_order_relaxed)) {
    }
}

// Lines parsed between two looks at the break (Ctrl+C).
constexpr size_t kLinesPerBreakCheck = 4096;

struct ObjReader {
    MeshExt& mesh;
    const MeshFileSource& source;
    MeshFileData data;
    std::vector<float> uvs, normals;        // as read
    std::vector<float> cornerUv, cornerNormal;  // per corner, filled when any face has them
    bool anyUv = false, anyNormal = false;
    // While every corner of a point names the same normal ("vn" number, 0
    // for none), the normals are kept per point (normalOfPoint, kUnseen for
    // a point no corner uses yet) and cornerNormal stays empty: a smooth
    // model then holds one normal per point instead of one per corner. The
    // first point seen with two normals turns the normals per corner.
    static constexpr uint32_t kUnseen = 0xFFFFFFFFu;
    std::vector<uint32_t> normalOfPoint = {};
    bool normalsPerPoint = true;
    uint64_t corners = 0;
    int32_t currentTag = 0;
    bool hasCurrentTag = false;
    // The tag of each material name (the first made of that name), kept as
    // the tags are made: the tag holder's own lookup sorts all its names
    // again after each new tag, which made a file of n names n^2 log n.
    std::unordered_map<std::string, int32_t> tagOfName = {};
    // Lines parsed since the break was last asked (Ctrl+C), over every file
    // of the read.
    size_t linesSinceBreakCheck = 0;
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
        std::string key(name, n);
        tag->setName(key.c_str());
        tags->dropNameCache();
        tagOfName.emplace(std::move(key), int32_t(index));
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
            // Kd (and map_Kd) is the diffuse reflectance itself: the
            // material's own diffuse weight (0.8 by default) must not
            // scale it again.
            node->param(MStandardSurface::P_DIFFUSE_FRONT) = 1.0;
            // Both sides of a face look alike: diffuse, specular and
            // reflection on both, the back's normals turned to the viewer.
            node->param(MStandardSurface::P_SIDES) = double(0x1 | 0x4 | 0x8 | 0x20);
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
            // A negative index counts back from the last row read so far
            // (-1 is the last).
            if (!absoluteIndex(e.p, data.pointCount()) || !absoluteIndex(e.t, uvs.size() / 2) ||
                !absoluteIndex(e.n, normals.size() / 3)) {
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
        // A face wound against the normals its corners give (a model wound
        // inwards with outward normals) turns to them: the normals say
        // which way it looks, and its smooth shading then agrees with the
        // side it is seen from.
        if (withNormal) {
            Vec3f turn{0, 0, 0}, given{0, 0, 0};
            for (size_t k = 0; k < entries.size(); ++k) {
                const float* a = &data.points[size_t(entries[k].p - 1) * 3];
                const float* b = &data.points[size_t(entries[(k + 1) % entries.size()].p - 1) * 3];
                turn += Vec3f{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                if (entries[k].n > 0) {
                    const float* n = &normals[size_t(entries[k].n - 1) * 3];
                    given += Vec3f{n[0], n[1], n[2]};
                }
            }
            if (dot(turn, given) < 0.0f)
                std::reverse(entries.begin() + 1, entries.end());
        }
        if (withUv && !anyUv) {
            anyUv = true;
            cornerUv.assign(size_t(corners * 2), 0.0f);
        }
        if (withNormal)
            anyNormal = true;
        if (normalsPerPoint && !samePointNormals(entries))
            normalsToCorners();
        for (const Entry& e : entries) {
            data.corners.push_back(uint64_t(e.p - 1));
            if (anyUv) {
                const float* uv = withUv && e.t > 0 ? &uvs[size_t(e.t - 1) * 2] : nullptr;
                cornerUv.push_back(uv ? uv[0] : 0.0f);
                cornerUv.push_back(uv ? uv[1] : 0.0f);
            }
            if (!normalsPerPoint) {
                const float* n = withNormal && e.n > 0 ? &normals[size_t(e.n - 1) * 3] : nullptr;
                for (int k = 0; k < 3; ++k) cornerNormal.push_back(n ? n[k] : 0.0f);
            }
        }
        data.counts.push_back(int32_t(entries.size()));
        data.tags.push_back(currentTag);
        corners += entries.size();
    }

    // A face index made one-based from the rows read so far (0, no index,
    // stays 0); false when it names no row.
    static bool absoluteIndex(long long& index, uint64_t rows)
    {
        if (index < 0) {
            if (uint64_t(-(index + 1)) >= rows)
                return false;
            index = (long long)(rows) + 1 + index;
        }
        return uint64_t(index) <= rows;
    }

    // Whether the face's corners keep every point at one normal; records
    // the normals of points seen for the first time.
    template <class Entries>
    bool samePointNormals(const Entries& entries)
    {
        if (normalOfPoint.size() < data.pointCount())
            normalOfPoint.resize(size_t(data.pointCount()), kUnseen);
        for (const auto& e : entries) {
            const uint64_t n = uint64_t(e.n);
            if (n >= kUnseen)
                return false;
            const uint32_t seen = normalOfPoint[size_t(e.p - 1)];
            if (seen != kUnseen && seen != uint32_t(n))
                return false;
        }
        for (const auto& e : entries) normalOfPoint[size_t(e.p - 1)] = uint32_t(e.n);
        return true;
    }

    // The normal of a "vn" number (0: none, a zero vector).
    void normalOf(uint32_t n, float out[3]) const
    {
        for (int k = 0; k < 3; ++k)
            out[k] = n > 0 && n != kUnseen ? normals[size_t(n - 1) * 3 + size_t(k)] : 0.0f;
    }

    // From here on normals are kept per corner: the corners so far take
    // their point's normal.
    void normalsToCorners()
    {
        normalsPerPoint = false;
        cornerNormal.reserve(std::max(cornerNormal.capacity(), data.corners.capacity() * 3));
        cornerNormal.resize(size_t(corners * 3));
        for (uint64_t c = 0; c < corners; ++c)
            normalOf(normalOfPoint[size_t(data.corners[size_t(c)])], &cornerNormal[size_t(c * 3)]);
        std::vector<uint32_t>().swap(normalOfPoint);
    }

    // Room for what the text holds, counted by its lines' first words, so
    // the arrays do not grow by doubling (and copying) as a model loads.
    struct LineCounts {
        uint64_t points = 0, normals = 0, uvs = 0, faces = 0, faceWords = 0;

        // Whole lines of the text (a piece may end without a line end only at
        // the end of the file).
        void add(const char* at, const char* const end)
        {
            while (at < end) {
                while (at < end && (*at == ' ' || *at == '\t')) ++at;
                const char* stop = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
                if (!stop)
                    stop = end;
                if (stop - at >= 2 && (at[1] == ' ' || at[1] == '\t')) {
                    if (at[0] == 'v')
                        ++points;
                    else if (at[0] == 'f') {
                        ++faces;
                        for (const char* c = at + 1; c + 1 < stop; ++c)
                            faceWords += (*c == ' ' || *c == '\t') && c[1] != ' ' && c[1] != '\t' && c[1] != '\r';
                    }
                }
                else if (stop - at >= 3 && at[0] == 'v' && (at[2] == ' ' || at[2] == '\t')) {
                    normals += at[1] == 'n';
                    uvs += at[1] == 't';
                }
                at = stop + 1;
            }
        }
    };

    void reserveFor(const LineCounts& n)
    {
        data.points.reserve(data.points.size() + size_t(n.points * 3));
        normals.reserve(normals.size() + size_t(n.normals * 3));
        uvs.reserve(uvs.size() + size_t(n.uvs * 2));
        data.counts.reserve(data.counts.size() + size_t(n.faces));
        data.tags.reserve(data.tags.size() + size_t(n.faces));
        data.corners.reserve(data.corners.size() + size_t(n.faceWords));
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
        const bool ok = readText(*stream, fileName);
        cextClose(stream);
        return ok;
    }

    // The text in pieces of whole lines: a first pass counts the lines (to
    // reserve the arrays), a second parses them, so that no more than a
    // piece of a large model's text is held at once. A stream that cannot
    // go back to its start is read whole and parsed in one piece.
    bool readText(cext_stream& stream, const char* fileName)
    {
        auto* object = dynamic_cast<cext_object*>(&stream);
        const uint64_t start = object ? object->tell() : 0;
        if (!object || start > uint64_t(INT64_MAX) || object->seek(int64_t(start), CEXT_SEEK_SET) != 0) {
            std::string text;
            if (!readStreamText(stream, text))
                return false;
            notePiece(text.size());
            LineCounts counts;
            counts.add(text.data(), text.data() + text.size());
            reserveFor(counts);
            size_t line = 1;
            bool started = false;
            MeshText in(text.data(), text.size());
            return parseLines(in, line, started, fileName);
        }
        LineCounts counts;
        if (!forEachPiece(stream, [&](const char* p, size_t n) {
                counts.add(p, p + n);
                return true;
            }))
            return false;
        if (object->seek(int64_t(start), CEXT_SEEK_SET) != 0)
            return false;
        reserveFor(counts);
        size_t line = 1;
        bool started = false;
        return forEachPiece(stream, [&](const char* p, size_t n) {
            MeshText in(p, n);
            return parseLines(in, line, started, fileName);
        });
    }

    // Calls f(text, bytes) on the rest of the stream in pieces that end at a
    // line end (the last one at the end of the stream), each at most about
    // the piece size unless one line is longer; false when f answers false,
    // a read fails or the text passes the mesh file limit.
    template <class F>
    static bool forEachPiece(cext_stream& stream, F&& f)
    {
        // The buffer grows toward the piece size as the text comes, so that a
        // small file does not cost a whole piece's allocation.
        const size_t pieceBytes = objPieceBytes();
        std::string buffer(std::min(pieceBytes, size_t(65536)), '\0');
        notePiece(buffer.size());
        size_t held = 0;
        uint64_t total = 0;
        bool end = false;
        while (!end) {
            // Reads of at most 64 KB, a short one ending the stream (as
            // readStreamText takes them), until the buffer is full.
            while (held < buffer.size()) {
                const size_t want = std::min(buffer.size() - held, size_t(65536));
                const size_t n = stream.read(&buffer[held], want);
                total += n;
                if (total > kMeshFileLimit)
                    return false;
                held += n;
                if (n < want) {
                    end = true;
                    break;
                }
            }
            if (end)
                return held == 0 || f(buffer.data(), held);
            if (buffer.size() < pieceBytes) {
                buffer.resize(std::min(buffer.size() * 2, pieceBytes));
                notePiece(buffer.size());
                continue;
            }
            size_t piece = held;
            while (piece > 0 && buffer[piece - 1] != '\n') --piece;
            if (piece == 0) {
                // One line fills the buffer: room for more of it.
                buffer.resize(buffer.size() * 2);
                notePiece(buffer.size());
                continue;
            }
            if (!f(buffer.data(), piece))
                return false;
            std::memmove(&buffer[0], buffer.data() + piece, held - piece);
            held -= piece;
        }
        return true;
    }

    // The lines of one piece; `line` counts on from piece to piece, and
    // `started` tells whether a line with a word has been seen. False when
    // the file is not OBJ (its first line that is not blank) or a tag cannot
    // be made.
    bool parseLines(MeshText& in, size_t& line, bool& started, const char* fileName)
    {
        for (; !in.atEnd(); ++line, in.skipLine()) {
            if (++linesSinceBreakCheck >= kLinesPerBreakCheck) {
                linesSinceBreakCheck = 0;
                if (source.log && source.log->testInterrupt()) {
                    source.interrupted = true;
                    return false;
                }
            }
            if (in.remaining() >= 3 && std::memcmp(in.text + in.pos, "\xEF\xBB\xBF", 3) == 0)
                in.pos += 3;
            const char* word = nullptr;
            const size_t n = in.lineToken(word);
            if (n == 0)
                continue;
            const Key key = keyOf(word, n);
            const bool first = !started;
            started = true;
            if (key == Key::None) {
                if (first)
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
                const auto found = tagOfName.find(std::string(rest, restLength));
                const int32_t index = found != tagOfName.end() ? found->second : newTag(rest, restLength);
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

    template <class T>
    static void release(std::vector<T>& v)
    {
        std::vector<T>().swap(v);
    }

    bool finish()
    {
        // The tags the libraries made survive the rebuild of the polygons.
        Mesh::TagsHolder* tags = mesh.tagsHolder;
        if (tags)
            tags->retain();
        // Each array goes as soon as the mesh holds what it gave, so that
        // the reader's copy and the mesh's are not both held longer than
        // one step.
        release(uvs);
        release(nonFinite);
        const bool ok = setMeshData(mesh, data);
        // OBJ faces have no side: a face is seen, and lit, from both, as
        // other programs show the file (a face wound away from the viewer
        // is not culled).
        if (ok)
            for (uint64_t i = 0; i < mesh.polygonCount; ++i)
                mesh.polygons[i].flags |= PolygonRecord::DoubleSided;
        const uint64_t points = data.pointCount();
        release(data.points);
        release(data.corners);
        release(data.counts);
        release(data.tags);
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
            release(cornerUv);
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
            if (normalsPerPoint) {
                if (!map->resize(3, points))
                    return false;
                normalOfPoint.resize(size_t(points), kUnseen);
                float* row = static_cast<float*>(map->rowData(0));
                for (uint64_t p = 0; p < points; ++p) normalOf(normalOfPoint[size_t(p)], row + p * 3);
            }
            else {
                if (!map->resize(3, corners))
                    return false;
                std::memcpy(map->rowData(0), cornerNormal.data(), cornerNormal.size() * sizeof(float));
                release(cornerNormal);
            }
            mesh.setNormals(ref, !normalsPerPoint);
            if (normalsPerPoint)
                map->flags |= VertexMap::SharedCorners;
        }
        return true;
    }
};

}  // namespace

void setObjReadPieceBytes(size_t bytes)
{
    pieceBytesForTests.store(bytes, std::memory_order_relaxed);
    largestPiece.store(0, std::memory_order_relaxed);
}

size_t objReadLargestPiece() { return largestPiece.load(std::memory_order_relaxed); }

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
