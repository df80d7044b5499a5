/*
 * Turns 3DG1 text into the points and polygons of a mesh. A stream is first read whole into a
 * string, the parser then collects points, corners, counts and tags in plain arrays, and
 * setMeshData copies them into the mesh once the whole text has been accepted. The parser empties
 * the mesh before it looks at the text, so a refused text leaves no earlier geometry behind.
 * Refusals travel back as false, with the reason in the caller's string if it gave one.
 */
#include "geometry/mesh/meshread.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/stream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/mesh/meshtext.h"

bool readStreamText(cext_stream& stream, std::string& out, size_t limit)
{
    out.clear();
    // A stream that knows its length gets room for all of it at once: the
    // text of a large model is not copied again at every doubling.
    if (auto* object = dynamic_cast<cext_object*>(&stream)) {
        const uint64_t length = object->length(), at = object->tell();
        // The length must exceed the position before the two unsigned values are subtracted, or
        // the difference would wrap to a huge number.
        if (length > at && length - at <= limit)
            out.reserve(size_t(length - at));
    }
    char buffer[65536];
    for (;;) {
        const size_t n = stream.read(buffer, sizeof buffer);
        if (n == 0)
            break;
        // Tested before the append, so the text never grows past the limit; exactly limit bytes
        // still pass.
        if (out.size() + n > limit)
            return false;
        out.append(buffer, n);
        // A short read counts as the end of the stream. A text of exactly 65536 bytes fills the
        // buffer once and ends at the next read, which gives 0.
        if (n < sizeof buffer)
            break;
    }
    return true;
}

void clearMesh(MeshExt& mesh)
{
    // The mesh object lives on after this call, so both deleted pointers are set to null; a second
    // call then has nothing to free twice.
    if (mesh.pending) {
        delete mesh.pending;
        mesh.pending = nullptr;
    }
    mesh.clear();
    mesh.points.release();
    mesh.normals.release();
    mesh.tagsMap.release();
    delete mesh.vmaps;
    mesh.vmaps = nullptr;
    mesh.modDate.touch();
}

bool setMeshData(MeshExt& mesh, const MeshFileData& data)
{
    clearMesh(mesh);
    const uint64_t n = data.pointCount();
    ObjectRef ref;
    if (n > 0) {
        VertexMap3Dim* map = new (std::nothrow) VertexMap3Dim();
        if (!map)
            return false;
        ref.assignCounted(map);
        if (!map->resize(3, n))
            return false;
        for (uint64_t i = 0; i < n; ++i)
            map->setPoint(i, 0, &data.points[size_t(i * 3)]);
    }
    const uint64_t polygons = data.counts.size();
    if (polygons > 0 && mesh.resetPolygons(polygons) != polygons) {
        clearMesh(mesh);
        return false;
    }
    // Runs on through all polygons, so corners are used up in file order: counts 3 and 4 take
    // corners 0 to 2 and 3 to 6.
    size_t c = 0;
    for (uint64_t i = 0; i < polygons; ++i) {
        PolygonRecord& r = mesh.polygons[i];
        const int32_t count = data.counts[size_t(i)];
        if (!r.reserve(count, mesh.indexPool)) {
            clearMesh(mesh);
            return false;
        }
        for (int32_t k = 0; k < count; ++k)
            r.indices[k] = data.corners[c++];
        r.count = count;
        r.tag = data.tags[size_t(i)];
        r.group = 0;
        r.flags = 0;
    }
    mesh.setPoints(ref);
    return true;
}

bool read3dg1Mesh(MeshExt& mesh, cext_stream& stream, std::string* why)
{
    // A file too large for memory fails the load like a bad one.
    try {
        std::string text;
        if (readStreamText(stream, text))
            return read3dg1Text(mesh, text.data(), text.size(), why);
        if (why)
            *why = "it is larger than 1 GiB";
    }
    catch (const std::bad_alloc&) {
        if (why)
            *why = "it cannot be held in memory";
    }
    // Reached after an oversized text or a failed allocation, which may strike at any stage of the
    // parse. A parse failure has already returned above with its own reason.
    clearMesh(mesh);
    return false;
}

namespace {

// The line (from 1) that holds byte `pos` of the text.
uint64_t lineAt(const char* text, size_t size, size_t pos)
{
    uint64_t line = 1;
    for (size_t i = 0; i < pos && i < size; ++i)
        line += text[i] == '\n';
    return line;
}

}  // namespace

bool read3dg1Text(MeshExt& mesh, const char* text, size_t size, std::string* why)
{
    clearMesh(mesh);
    std::string scratch;
    std::string& reason = why ? *why : scratch;
    reason.clear();
    MeshText in(text, size);
    if (size < 4 || std::memcmp(text, "3DG1", 4) != 0) {
        reason = "it does not start with 3DG1";
        return false;
    }
    in.pos = 4;
    // Gives false so that a caller can report and leave in one statement. The line comes from the
    // read position at the moment of the call.
    const auto at = [&](const std::string& what) {
        reason = "line " + std::to_string(lineAt(text, size, in.pos)) + ": " + what;
        return false;
    };
    uint64_t count = 0;
    if (!in.readCount(count))
        return at("the point count is not a whole number");
    // A point takes at least "0 0 0" and a line end.
    if (count > (in.remaining() + 1) / 6)
        return at("the point count " + std::to_string(count) + " is more than the file can hold");
    // The bound above is checked first so that a false count cannot size this array. Its + 1
    // allows for a last line without a line end: 11 bytes can hold 2 points, as (11 + 1) / 6 is 2.
    MeshFileData data;
    data.points.resize(size_t(count * 3));
    for (size_t i = 0; i < data.points.size(); ++i)
        if (!in.readFloat(data.points[i])) {
            if (in.atEnd())
                reason = "the file ends after " + std::to_string(i / 3) + " of its " + std::to_string(count) + " points";
            else
                at("point " + std::to_string(i / 3) + " is not three numbers");
            return false;
        }
    in.skipLine();
    while (!in.atEnd()) {
        long long n = 0;
        if (!in.lineHasToken()) {
            in.skipLine();
            continue;
        }
        if (!in.readInteger(n))
            return at("the polygon's corner count is not a whole number");
        if (n <= 0) {
            in.skipLine();
            continue;
        }
        // Each index takes at least one digit and a blank.
        if (uint64_t(n) > in.remaining() / 2 || n > INT32_MAX)
            return at("a polygon of " + std::to_string(n) + " corners is more than the file can hold");
        for (long long k = 0; k < n; ++k) {
            uint64_t index = 0;
            if (!in.readCount(index))
                return at("polygon " + std::to_string(data.counts.size()) + " is cut short: it has " +
                          std::to_string(k) + " of its " + std::to_string(n) + " corners");
            // setMeshData copies indices unchecked and relies on this test.
            if (index >= count)
                return at("polygon " + std::to_string(data.counts.size()) + " names point " + std::to_string(index) +
                          ", the file has " + std::to_string(count));
            data.corners.push_back(index);
        }
        long long surface = 0;
        if (!in.readInteger(surface) || surface < INT32_MIN || surface > INT32_MAX)
            return at("polygon " + std::to_string(data.counts.size()) + " has no surface number");
        // Stored only once corners and surface are read, so counts.size() is the number, from 0,
        // of the polygon being read in the messages above.
        data.counts.push_back(int32_t(n));
        data.tags.push_back(int32_t(surface));
        in.skipLine();
    }
    if (!setMeshData(mesh, data)) {
        reason = "it cannot be held in memory";
        return false;
    }
    return true;
}
