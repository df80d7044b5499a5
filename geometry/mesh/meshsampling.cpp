/*
 * Turns the surface of a mesh into rows of up to eight floats: position, weight, normal and
 * surface tag. One way scatters random candidates over the triangles by area and keeps those that
 * no accepted neighbour excludes; the other cuts each triangle into patches and takes one row per
 * patch. Both walk the mesh through a processor's plain iterator at the given time, gather records
 * in a vector and copy them into a new map that the caller receives. Null means unusable input or
 * lack of memory.
 */
#include "geometry/mesh/meshsampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/ranmar.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/triangles.h"

namespace {

// The field order is also the column order of the finished map, and tessellatePoints fills the
// fields by position, so a reordering has to be carried through there and in toMap.
struct Record {
    Vec3f p;
    float weight;
    Vec3f n;
    float surface;
};

// The running totals never decrease along the list, which the binary search in samplePoints
// depends on.
struct Triangle {
    Vec3f c[3];
    int32_t surface;
    double total;  // running area up to and including this triangle
};

// The dimension must lie in 1 to 8, because that many floats are copied from an array of eight;
// sampleDimension sees to this. A dimension of 4 keeps position and weight only.
VmapNDim* toMap(const std::vector<Record>& records, int32_t dimension)
{
    VmapNDim* map = new (std::nothrow) VmapNDim();
    if (!map)
        return nullptr;
    if (!map->resize(dimension, records.size())) {
        delete map;
        return nullptr;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        const float all[8] = {r.p.x, r.p.y, r.p.z, r.weight, r.n.x, r.n.y, r.n.z, r.surface};
        std::memcpy(map->rowData(i), all, sizeof(float) * size_t(dimension));
    }
    return map;
}

void warn(PGTextStream* log, const char* text)
{
    if (log)
        log->print(text).endl(1);
}

// Accepted samples in cells of the density's size.
class SampleGrid {
public:
    explicit SampleGrid(float cell) : size(cell) {}
    // No accepted sample close enough (and facing its way) to exclude it.
    bool free(const Record& c, const std::vector<Record>& accepted) const
    {
        const float d2max = size * size;
        const int64_t cx = coord(c.p.x), cy = coord(c.p.y), cz = coord(c.p.z);
        // A cell is as wide as the largest exclusion distance, so a sample near enough to matter
        // is at most one cell away on each axis and these 27 cells suffice.
        for (int64_t x = cx - 1; x <= cx + 1; ++x)
            for (int64_t y = cy - 1; y <= cy + 1; ++y)
                for (int64_t z = cz - 1; z <= cz + 1; ++z) {
                    auto it = cells.find(key(x, y, z));
                    if (it == cells.end())
                        continue;
                    for (uint64_t i : it->second) {
                        const Record& s = accepted[size_t(i)];
                        const Vec3f w = s.p - c.p;
                        const float d2 = dot(w, w), k = dot(s.n, c.n);
                        // For unit normals k is the cosine between them, and the exclusion
                        // distance shrinks to size * k. With size 1 and normals 60 degrees apart,
                        // k is 0.5 and only samples nearer than 0.5 exclude. Opposite sides of a
                        // thin wall have negative k and do not thin each other out; a zero normal
                        // excludes nothing.
                        if (d2 <= d2max && k > 0.0f && d2 < d2max * k * k)
                            return false;
                    }
                }
        return true;
    }
    void add(const Record& r, uint64_t index) { cells[key(coord(r.p.x), coord(r.p.y), coord(r.p.z))].push_back(index); }

private:
    int64_t coord(float v) const
    {
        // Floor keeps cells equally wide across zero: with size 1, -0.5 falls in cell -1, not 0.
        // The clamp keeps the conversion to int64_t within range and leaves room for the
        // neighbours at plus and minus 1.
        const double c = std::floor(double(v) / size);
        return int64_t(std::max(-1e15, std::min(1e15, c)));
    }
    static uint64_t key(int64_t x, int64_t y, int64_t z)
    {
        // Two cells may share a key. Their samples then share a list, which costs time but changes
        // no result, since free tests real distances.
        return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ uint64_t(z) * 0x165667B19E3779F9ull;
    }
    float size;
    std::unordered_map<uint64_t, std::vector<uint64_t>> cells;
};

}  // namespace

// With full 8, requests of 0 and 12 both give 8, while 4 stays 4.
int32_t sampleDimension(int32_t requested, int32_t full) { return requested <= 0 || requested > full ? full : requested; }

VmapNDim* samplePoints(MeshExt& mesh, float density, int32_t accuracy, int32_t dimension, float time,
                       PGTextStream* log)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(density > 0.0f) || !std::isfinite(density))
        return nullptr;
    MeshProcessor proc(mesh);
    // The polygon count is read after the processor is built, because its constructor commits
    // pending polygons.
    if (!proc.pointsMap() || mesh.polygonCount == 0)
        return nullptr;
    std::vector<Triangle> tris;
    double total = 0.0;
    MeshTriteratorBase* it = proc.plainTriterator();
    if (!it)
        return nullptr;
    for (it->rewind(); !it->atEnd(); it->advance()) {
        Triangle t;
        for (int k = 0; k < 3; ++k) t.c[k] = proc.getPoint(it->cornerPoint(k), time);
        t.surface = it->record().tag;
        total += 0.5 * double(length(cross(t.c[1] - t.c[0], t.c[2] - t.c[0])));
        t.total = total;
        tris.push_back(t);
    }
    if (tris.empty() || !(total > 0.0))
        return nullptr;
    // The density is a distance, so its square is the area per sample. Area 10, density 0.5 and
    // accuracy 4 give 40 * 4 = 160 candidates.
    double wanted = std::floor(total / (double(density) * density)) * double(std::max(accuracy, 1));
    if (wanted > double(kMaxSampleCandidates)) {
        warn(log, "**! Too many sample candidates: limited to 67108864");
        wanted = double(kMaxSampleCandidates);
    }
    const uint64_t candidates = uint64_t(wanted);
    RanmarGenerator random(kMeshSamplerSeed);
    SampleGrid grid(density);
    std::vector<Record> accepted;
    for (uint64_t i = 0; i < candidates; ++i) {
        // Each candidate takes three draws whether or not it is kept, and the fixed seed makes the
        // sequence repeat from run to run.
        const double u = random.next(), v0 = random.next(), w0 = random.next();
        const double target = u * total;
        // Finds the first triangle whose running total reaches the target, so larger triangles are
        // hit in proportion to area. Areas 1 and 3 give totals 1 and 4; u = 0.5 gives target 2 and
        // picks the second.
        auto at = std::lower_bound(tris.begin(), tris.end(), target,
                                   [](const Triangle& t, double value) { return t.total < value; });
        if (at == tris.end())
            at = tris.end() - 1;
        double v = v0, w = w0;
        // Folds the outer half of the unit square back into the triangle: 0.8 and 0.6 become 0.2
        // and 0.4, leaving 0.4 for the third corner. Unfolded, that third share would be negative
        // and the point outside.
        if (v + w > 1.0) {
            v = 1.0 - v;
            w = 1.0 - w;
        }
        const Triangle& t = *at;
        Record r;
        r.p = t.c[0] * float(v) + t.c[1] * float(w) + t.c[2] * float(1.0 - v - w);
        const Vec3f n = cross(t.c[0] - t.c[2], t.c[1] - t.c[2]);
        r.n = lengthSquared(n) > 0.0f ? normalize(n) : Vec3f{0, 0, 0};
        r.surface = float(t.surface);
        r.weight = 0.0f;
        if (!grid.free(r, accepted))
            continue;
        // Must precede the push_back, as the present size is the index the record is about to get.
        grid.add(r, accepted.size());
        accepted.push_back(r);
    }
    // Known only when all candidates are through: each sample stands for an equal share of the
    // area, 0.25 for area 10 and 40 samples.
    const float weight = accepted.empty() ? 0.0f : float(total / double(accepted.size()));
    for (Record& r : accepted) r.weight = weight;
    return toMap(accepted, sampleDimension(dimension, 8));
}

VmapNDim* tessellatePoints(MeshExt& mesh, float spacing, int32_t dimension, float time, PGTextStream* log)
{
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
        return nullptr;
    MeshProcessor proc(mesh);
    if (!proc.pointsMap())
        return nullptr;
    std::vector<Record> records;
    std::vector<TessPatch> patches;
    MeshTriteratorBase* it = proc.plainTriterator();
    if (!it)
        return nullptr;
    bool cut = false;
    for (it->rewind(); !it->atEnd() && !cut; it->advance()) {
        sh_triangle t;
        t.setPoints(proc.getPoint(it->cornerPoint(0), time), proc.getPoint(it->cornerPoint(1), time),
                    proc.getPoint(it->cornerPoint(2), time));
        int32_t dims[2] = {0, 0};
        // The first call, without a buffer, yields the patch count that sizes the buffer for the
        // second.
        const int64_t n = t.tessellate(nullptr, dims, spacing);
        if (n <= 0)
            continue;
        if (uint64_t(n) + records.size() > kMaxSampleCandidates) {
            warn(log, "**! Too many tessellation points: limited to 67108864");
            // Ends the walk at the loop test; the records gathered so far are still returned.
            cut = true;
            continue;
        }
        patches.assign(size_t(n), TessPatch{});
        const int64_t made = t.tessellate(patches.data(), dims, spacing);
        for (int64_t k = 0; k < made && k < n; ++k) {
            const TessPatch& q = patches[size_t(k)];
            records.push_back(Record{q.position, q.area, q.normal, float(it->record().tag)});
        }
    }
    return toMap(records, sampleDimension(dimension, 8));
}
