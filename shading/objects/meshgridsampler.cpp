/*
 * Samples a mesh by sending one parallel ray through the centre of each cell of a regular grid and
 * storing the hits as rows of a point map. The grid is sized from the mesh's bounds projected on
 * the given axes, the third being the ray direction. Workers gather hits in separate lists, which
 * are joined and sorted by cell, so the row order does not depend on thread scheduling.
 */
#include "shading/objects/meshgridsampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/meshsampling.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/raycontext.h"
#include "shading/objects/meshraytester.h"

namespace {

// The seven floats are position, area weight and normal, in that order; a row of the result is a
// leading part of them.
struct CellRecord {
    uint64_t cell;
    float v[7];
};

class GridJob final : public ez_jobsplitbuckets {
public:
    GridJob(EasyThreadsGroup* group, const OsMeshRayTester& tester, int32_t threads) : ez_jobsplitbuckets(group), scene(tester)
    {
        // The extra slot is the shared overflow list: 4 threads give 5 lists, with 0 to 3 for
        // workers and 4 for the rest.
        perThread.resize(size_t(std::max(threads, 1)) + 1);
        states.resize(perThread.size());
        for (size_t i = 0; i < states.size(); ++i) scene.bindState(states[i], int32_t(i));
    }

    void processCell(const JobCell& cell, JobThreadArg* arg) override
    {
        // Workers beyond the thread count (none are expected) share the last
        // list under the lock, each with a tracing state of its own.
        const size_t last = perThread.size() - 1;
        const size_t w = std::min(size_t(arg ? std::max(arg->workerIndex, 0) : 0), last);
        // Cell centres are used: with 4 columns over 0 to 8, column 1 gives 1.5 / 4 * 8 = 3.
        const double s = (double(cell.cur.x) + 0.5) / double(cols) * (max[0] - min[0]) + min[0];
        const double t = (double(cell.cur.y) + 0.5) / double(rows) * (max[1] - min[1]) + min[1];
        // Rebuilding a point from its projections holds only when the three axes are orthonormal.
        const Vec3f o = axis[0] * float(s) + axis[1] * float(t) + axis[2] * min[2];
        Vec3f p, n;
        TraceState own;
        if (w == last) scene.bindState(own, int32_t(last));
        if (!scene.nearestHit(w == last ? own : states[w], o, axis[2], p, n))
            return;
        const float c = dot(n, axis[2]);
        // Keeps only faces turned against the ray; the negated test also drops NaN and keeps the
        // division below away from zero.
        if (!(c < 0.0f))
            return;
        // The weight is the surface area per unit of cell area: a face tilted 60 degrees has c =
        // -0.5 and counts 2.
        CellRecord r{cell.cur.y * cols + cell.cur.x, {p.x, p.y, p.z, -1.0f / c, n.x, n.y, n.z}};
        if (w == last) {
            std::lock_guard<std::mutex> hold(overflow);
            perThread[w].push_back(r);
        }
        else {
            perThread[w].push_back(r);
        }
    }

    const OsMeshRayTester& scene;
    Vec3f axis[3];
    float min[3], max[3];
    uint64_t cols = 0, rows = 0;
    std::vector<std::vector<CellRecord>> perThread;
    std::vector<TraceState> states;
    std::mutex overflow;
};

}  // namespace

// Returns a new map that the caller owns, or null when the input, the grid size, the job or an
// allocation fails.
VmapNDim* gridSamplePoints(MeshExt& mesh, EasyThreadsGroup* group, int32_t threads, const Mat3f& axes, float spacing,
                           int32_t dimension, PGTextStream* log)
{
    // Written as a negation so that a NaN spacing is refused along with zero and negative ones.
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
        return nullptr;
    // One tracing state per worker and one for the overflow path.
    const int32_t workers = group ? std::max(threads, 1) : 1;
    OsMeshRayTester tester;
    if (!tester.build(mesh, workers + 1))
        return nullptr;
    MeshProcessor proc(mesh);
    VertexMap* points = proc.pointsMap();
    if (!points || points->elementCount() == 0)
        return nullptr;
    GridJob job(group, tester, workers);
    for (int k = 0; k < 3; ++k) {
        job.axis[k] = axes.row(k);
        job.min[k] = 3.4028235e38f;
        job.max[k] = -3.4028235e38f;
    }
    // The mesh's bounds projected on the three axes.
    for (uint64_t i = 0; i < points->elementCount(); ++i) {
        const Vec3f p = proc.getPoint(i, 0.5f);
        for (int k = 0; k < 3; ++k) {
            const float v = dot(p, job.axis[k]);
            job.min[k] = std::min(job.min[k], v);
            job.max[k] = std::max(job.max[k], v);
        }
    }
    // The count is rounded to the nearest whole cell and the cells then stretch to fit: an extent
    // of 10 at spacing 4 gives 3 cells of about 3.33.
    const double c = std::floor((double(job.max[0]) - job.min[0]) / spacing + 0.5);
    const double r = std::floor((double(job.max[1]) - job.min[1]) / spacing + 0.5);
    // An extent under half the spacing rounds to zero cells and yields no map.
    if (!(c >= 1.0) || !(r >= 1.0))
        return nullptr;
    // The product is tested as a double, before the conversion to integers, so a huge grid cannot
    // wrap round to a small count.
    if (c * r > double(kMaxSampleCandidates)) {
        if (log) log->print("**! Sampling grid too large: more than 67108864 cells").endl(1);
        return nullptr;
    }
    job.cols = uint64_t(c);
    job.rows = uint64_t(r);
    // Slightly before the nearest projection, so faces there are met.
    job.min[2] -= 1e-3f * std::max(1.0f, std::fabs(job.max[2] - job.min[2]));
    if (!ez_jobsplit::split(job, workers, makeJobExtent(job.cols, job.rows, 1), 0, 0))
        return nullptr;
    std::vector<CellRecord> all;
    for (const auto& part : job.perThread) all.insert(all.end(), part.begin(), part.end());
    // A cell adds at most one record, so the keys are unique and the order is fully determined.
    std::sort(all.begin(), all.end(), [](const CellRecord& a, const CellRecord& b) { return a.cell < b.cell; });
    const int32_t dim = sampleDimension(dimension, 7);
    VmapNDim* map = new (std::nothrow) VmapNDim();
    if (!map || !map->resize(dim, all.size())) {
        delete map;
        return nullptr;
    }
    // Copies the first dim floats, so dim must not exceed 7; a dim of 3 keeps just the position.
    for (size_t i = 0; i < all.size(); ++i) std::memcpy(map->rowData(i), all[i].v, sizeof(float) * size_t(dim));
    return map;
}
