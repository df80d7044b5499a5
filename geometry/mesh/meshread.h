// Mesh readers' common ground and the 3DG1 text reader.
//
// Readers take the whole file as text first (bounded by kMeshFileLimit),
// collect points and polygons in plain arrays and hand them to the mesh in
// one step, so a file that fails half way leaves the mesh cleared rather
// than half built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MeshExt;
class cext_stream;

// Mesh files above this size are refused.
constexpr size_t kMeshFileLimit = size_t(1) << 30;

// The rest of the stream as text; false when a read fails or it holds more
// than `limit` bytes.
bool readStreamText(cext_stream& stream, std::string& out, size_t limit = kMeshFileLimit);

// Points and polygons as a reader collects them: polygon i has counts[i]
// corners, taken in order from `corners`, and the tag tags[i].
struct MeshFileData {
    std::vector<float> points;  // x, y, z per point
    std::vector<uint64_t> corners;
    std::vector<int32_t> counts;
    std::vector<int32_t> tags;

    uint64_t pointCount() const { return points.size() / 3; }
};

// Drops polygons, pending polygons, tags, points, normals, the tags map and
// the named maps.
void clearMesh(MeshExt& mesh);
// Replaces the mesh's polygons and points by the data (every corner must
// index a point); false, mesh cleared, when memory runs out.
bool setMeshData(MeshExt& mesh, const MeshFileData& data);

// The 3DG1 text format: "3DG1", the point count, one "x y z" per point, then
// polygons "n i0 .. in-1 surface" (lines whose count is not positive are
// skipped). False, mesh cleared, for a bad header, a count beyond what the
// text can hold, fewer points than announced, an index at or past the point
// count or an index list or surface index that cannot be read; `why` then
// says which, with its line.
bool read3dg1Mesh(MeshExt& mesh, cext_stream& stream, std::string* why = nullptr);
// The same over text already read.
bool read3dg1Text(MeshExt& mesh, const char* text, size_t size, std::string* why = nullptr);
