/*
 * Solves the exchange of light between the patches of every object whose surface gives a positive
 * radiosity spacing, and stores the result in those objects' energy grids. The single entry point
 * collects the objects, tessellates them twice (to count, then to fill) and hashes what the
 * solution follows from, so that an unchanged scene returns before the costly part. Doublets then
 * shrink the system, one FemMatrix holds coefficients and unknowns together, and the sweeps refine
 * the unknowns in place. The hash has to be taken before merging and area scaling alter the
 * patches, and the map from original to merged patches is needed until the write-back.
 */
#include "gi/femradiosity.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/textstream.h"
#include "core/vecmath.h"
#include "geometry/raycontext.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/shapeiterator.h"
#include "raytrace/surface.h"
#include "shading/surfaces/surfaces_energy.h"

namespace {

// One object that takes part. The count and dims come from the counting pass and stay fixed: the
// generation pass must make the same number of patches, and dims is the width and height the
// energy grid must have.
struct Member {
    ObjectHolder* group;
    ShapeObject* object;
    float spacing;
    int64_t count;
    int32_t dims[2];
};

// The matrix never grows past this (about 26000 patches): a larger one is a
// failure the user can act on (a coarser spacing), not an allocation the
// machine cannot back.
constexpr uint64_t kMaxMatrixBytes = uint64_t(8) << 30;

// N x (N + 1) RGB entries: A row-major, then the solution row.
struct FemMatrix {
    uint64_t n = 0;
    float* cells = nullptr;
    ~FemMatrix() { delete[] cells; }
    bool size(uint64_t count)
    {
        delete[] cells;
        cells = nullptr;
        n = count;
        if (count == 0) return true;
        // The unsigned product wraps without notice, so the next line divides it back and
        // compares. The byte limit is likewise tested by dividing the limit instead of multiplying
        // the count, which could wrap again.
        const uint64_t entries = count * (count + 1);
        if (count > (uint64_t(1) << 32) || entries / (count + 1) != count) return false;
        const uint64_t floats = entries * 3;
        if (floats > kMaxMatrixBytes / sizeof(float) || floats > std::numeric_limits<size_t>::max() / sizeof(float))
            return false;
        // A failed allocation is reported as false, not thrown, and the caller turns it into its
        // own 0.
        cells = new (std::nothrow) float[size_t(floats)];
        if (cells) std::memset(cells, 0, size_t(floats) * sizeof(float));
        return cells != nullptr;
    }
    float* at(uint64_t i, uint64_t j) { return cells + (i * n + j) * 3; }
    // The solution is row n, right behind the coefficients: with n = 2 there are 18 floats and the
    // solution starts at float 12.
    float* x(uint64_t i) { return cells + (n * n + i) * 3; }
};

// The spacing means something only when the result is true. The last comparison also turns down a
// NaN spacing.
bool takesPart(const ShapeObject* o, float& spacing)
{
    if (!o || !o->shape || !o->surface || !o->extras || !o->extras->cache) return false;
    spacing = o->surface->radiositySpacing();
    return spacing > 0.0f;
}

// k is the step being started and done the steps finished: row 5 of 200 prints "5/200 (2%)". A
// total of zero prints 0% instead of dividing by it.
void statusLine(PGTextStream* log, const char* head, uint64_t k, uint64_t total, uint64_t done)
{
    if (!log) return;
    log->print(head).printUInt64(k).print("/").printUInt64(total).print(" (").printUInt64(total ? 100 * done / total : 0)
        .print("%)").endl(0);
}

// FNV-1a over the bytes of everything a solution depends on.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // This hashes the raw bytes of v, so a type with padding must not be passed: padding has no
    // fixed content and could change the key of an unchanged scene.
    template <class T> void add(const T& v) { add(&v, sizeof v); }
};

// Every object that takes part holds a grid of the size its patches fill.
int64_t misfits(const std::vector<Member>& members)
{
    int64_t n = 0;
    for (const Member& m : members) {
        const ShapeObjectCache* c = m.object->extras ? m.object->extras->cache : nullptr;
        if (!energytable::has(m.object) || c->width != m.dims[0] || c->height != m.dims[1]) ++n;
    }
    return n;
}

}  // namespace

int32_t computeFemRadiosity(const FemEnvironment& env)
{
    if (!env.state) return 0;
    TraceState& ts = *env.state;
    PGTextStream* log = env.log;
    const bool debug = (env.debugFlags & 0x20000) != 0;

    // Counting pass.
    std::vector<Member> members;
    uint64_t total = 0;
    SceneShapeIterator it = env.group ? SceneShapeIterator(env.group) : SceneShapeIterator(env.holder);
    for (bool more = it.first(); more; more = it.next() != nullptr) {
        float s = 0.0f;
        if (!takesPart(it.current(), s)) continue;
        Member m{it.group(), it.current(), s, 0, {0, 0}};
        // Without an output array the call yields only the count and the grid dimensions, which
        // lets the patch arrays be sized once for all objects.
        m.count = it.current()->shape->tessellate(nullptr, m.dims, s);
        if (m.count <= 0) return 0;
        members.push_back(m);
        total += uint64_t(m.count);
    }
    if (total == 0) return 1;

    std::vector<TessPatch> patches;
    std::vector<FemPatchEnergy> energy;
    try {
        patches.resize(size_t(total));
        energy.assign(size_t(total), FemPatchEnergy{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    } catch (const std::exception&) {
        return 0;
    }
    // Generation pass.
    size_t next = 0;
    for (Member& m : members) {
        int32_t dims[2] = {0, 0};
        const int64_t made = m.object->shape->tessellate(&patches[next], dims, m.spacing);
        // The next object's patches start right behind this one's, so a count that differs from
        // the first pass would shift every later index.
        if (made != m.count) return 0;
        for (int64_t k = 0; k < made; ++k) {
            TessPatch& p = patches[next + size_t(k)];
            // Triangle patches carry the sign of their corner order.
            p.area = std::fabs(p.area);
            m.object->surface->radiosityPatch(ts, m.object, p, energy[next + size_t(k)]);
        }
        next += size_t(made);
    }

    // What the solution follows from: the patches and their light, the
    // solver's settings, and every shape object (an occluder that is added,
    // dropped or moved changes the exchange between patches).
    Fingerprint key;
    key.add(env.iterations);
    key.add(env.epsilon);
    for (const Member& m : members) {
        key.add(m.object);
        key.add(m.spacing);
        key.add(m.dims);
    }
    for (size_t k = 0; k < total; ++k) {
        key.add(patches[k].position);
        key.add(patches[k].normal);
        key.add(patches[k].area);
        key.add(energy[k]);
    }
    SceneShapeIterator all = env.group ? SceneShapeIterator(env.group) : SceneShapeIterator(env.holder);
    for (bool more = all.first(); more; more = all.next() != nullptr) {
        const ShapeObject* o = all.current();
        key.add(o);
        key.add(o->shape);
        key.add(o->surface);
        if (o->shape) {
            // Moving shapes answer several boxes.
            Box3f boxes[64];
            int32_t depth = 0;
            BoundRequest req{boxes, &depth, 0.0f, 1.0f};
            const int32_t n = o->shape->addBoundPoints(req);
            key.add(n);
            // n may exceed the 64 boxes there is room for, so the loop is bounded by both.
            for (int32_t b = 0; b < n && b < 64; ++b) {
                key.add(boxes[b].lo);
                key.add(boxes[b].hi);
            }
        }
    }
    // Zero in *env.solved stands for "no solution", so a hash that happens to be zero is replaced
    // by 1.
    const uint64_t fingerprint = key.h ? key.h : 1;
    const int64_t wrong = misfits(members);
    // Loaded grids are judged by their size alone. Recording the fingerprint here lets a later
    // call without gridsLoaded recognise the unchanged scene and return early.
    if (env.gridsLoaded) {
        if (wrong == 0) {
            if (env.solved) *env.solved = fingerprint;
            return 1;
        }
        if (log)
            log->print("**! The GI file's energy grids do not fit the scene's objects (").printUInt64(uint64_t(wrong))
                .print(" of ").printUInt64(members.size()).print("): computing radiosity").endl(1);
    } else if (env.solved && *env.solved == fingerprint && wrong == 0) {
        return 1;
    }
    // The old fingerprint is dropped before work begins. Every failure or break below returns with
    // zero left here, so an unfinished run is not taken for a solution next time.
    if (env.solved) *env.solved = 0;
    if (log) log->print("*** Decompozing scene").endl(1);

    // Doublets: coincident patches facing the same way become one.
    if (debug && log) log->print("DBG Searching for doublets").endl(1);
    const float e2 = env.epsilon * env.epsilon;
    // rep is -1 for a patch that stands for itself, otherwise the index of its representative;
    // compact is the patch's row in the reduced system. If patch 2 of four is a doublet of patch
    // 0, rep is {-1, -1, 0, -1}, reps is {0, 1, 3} and compact ends as {0, 1, 0, 2}.
    std::vector<int64_t> rep(size_t(total), -1);
    std::vector<uint64_t> compact(size_t(total), 0);
    std::vector<size_t> reps;
    uint64_t doublets = 0;
    // Representatives by cell of side e: a doublet's partner lies in one of
    // the 27 cells around it; of the candidates the earliest wins.
    std::unordered_map<uint64_t, std::vector<size_t>> cells;
    const float cellSize = env.epsilon > 0.0f ? env.epsilon : 0.0f;
    auto cellOf = [&](const Vec3f& p, int dx, int dy, int dz) {
        // Each coordinate gets 21 bits of the key. Negative cells wrap into the upper half, -1
        // becoming 0x1FFFFF.
        auto q = [&](float v, int d) { return uint64_t(int64_t(std::floor(v / cellSize)) + d) & 0x1FFFFF; };
        return (q(p.x, dx) << 42) | (q(p.y, dy) << 21) | q(p.z, dz);
    };
    for (size_t k = 0; k < total; ++k) {
        const TessPatch& pk = patches[k];
        size_t best = SIZE_MAX;
        // The bound of 1e6 cells stays below 2^20 = 1048576, so within it no two cells share a
        // key, neighbours included.
        if (cellSize > 0.0f && std::isfinite(pk.position.x / cellSize) && std::isfinite(pk.position.y / cellSize) &&
            std::isfinite(pk.position.z / cellSize) && std::fabs(pk.position.x / cellSize) < 1.0e6f &&
            std::fabs(pk.position.y / cellSize) < 1.0e6f && std::fabs(pk.position.z / cellSize) < 1.0e6f) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto found = cells.find(cellOf(pk.position, dx, dy, dz));
                        if (found == cells.end()) continue;
                        for (size_t j : found->second)
                            if (j < best && lengthSquared(pk.position - patches[j].position) < e2 &&
                                dot(pk.normal, patches[j].normal) > 0.9f)
                                best = j;
                    }
        } else if (cellSize > 0.0f) {
            // Far outside any grid: the plain search.
            for (size_t j : reps)
                if (lengthSquared(pk.position - patches[j].position) < e2 && dot(pk.normal, patches[j].normal) > 0.9f) {
                    // reps is in ascending order, so the first match is also the earliest, the
                    // same choice the cell search makes.
                    best = j;
                    break;
                }
        }
        if (best != SIZE_MAX) {
            rep[k] = int64_t(best);
            ++doublets;
            continue;
        }
        compact[k] = reps.size();
        reps.push_back(k);
        if (cellSize > 0.0f) cells[cellOf(pk.position, 0, 0, 0)].push_back(k);
    }
    if (doublets) {
        // The areas are added while the patches still sit at their original indices; the
        // compaction below overwrites them. Only representatives are ever matched against, so rep
        // never leads to another doublet and one pass is enough.
        for (size_t k = 0; k < total; ++k)
            if (rep[k] >= 0) patches[size_t(rep[k])].area += patches[k].area;
        // This can run in place because reps ascends and reps[k] is never less than k: no source
        // is overwritten before it is read.
        for (size_t k = 0; k < reps.size(); ++k) {
            patches[k] = patches[reps[k]];
            energy[k] = energy[reps[k]];
        }
        for (size_t k = 0; k < total; ++k)
            if (rep[k] >= 0) compact[k] = compact[size_t(rep[k])];
    }
    const uint64_t N = reps.size();
    if (log) {
        log->print("*** Computing energetic coefficients M=").printUInt64(members.size()).print(" N=");
        if (doublets) log->print("(").printUInt64(total).print("-").printUInt64(doublets).print(")=");
        log->printUInt64(N).endl(1);
    }

    FemMatrix A;
    if (!A.size(N)) return 0;
    for (uint64_t i = 0; i < N; ++i) {
        // The unknown of a row is radiosity times area. Scaling emission and reflectance by the
        // patch's own area puts both sides of its equation in that unit, so the coefficients need
        // no factor for the other patch's area.
        energy[i].emission *= patches[i].area;
        energy[i].reflectance *= patches[i].area;
    }

    for (uint64_t i = 0; i < N; ++i) {
        if (env.mayContinue && !env.mayContinue()) return 0;
        statusLine(log, "*** Coef.:", i + 1, N, i);
        float* d = A.at(i, i);
        d[0] = d[1] = d[2] = 1.0f;
        const TessPatch& pi = patches[i];
        for (uint64_t j = i + 1; j < N; ++j) {
            const TessPatch& pj = patches[j];
            const Vec3f v = pj.position - pi.position;
            const float dd = lengthSquared(v);
            float* aij = A.at(i, j);
            float* aji = A.at(j, i);
            aij[0] = aij[1] = aij[2] = aji[0] = aji[1] = aji[2] = 0.0f;
            // Coincident patches (shared nodes of two faces) exchange nothing.
            if (!(dd > 0.0f)) continue;
            const float dist = std::sqrt(dd);
            const Vec3f u = v / dist;
            const float ci = dot(u, pi.normal), cj = -dot(u, pj.normal);
            // Both patches must face each other. The negated tests also drop a NaN cosine, and the
            // pair's coefficients stay at zero.
            if (!(ci > 0.0f) || !(cj > 0.0f)) continue;
            const float K = ci * cj / (kPi * dd);
            // T goes in as the unshadowed exchange factor for each channel and comes back dimmed
            // by what lies between. The factor is the same both ways, so one shadow ray fills both
            // coefficients, which differ only in the receiver's reflectance.
            Vec3f T{K, K, K};
            if (ts.octree) {
                RayContext rc;
                rc.initBare(&ts);
                rc.origin = pj.position;
                rc.direction = -u;
                rc.setEpsilon(0, RC_START_OFFSET);
                rc.setShadowDistance(dist);
                Octree::traceShadow(ts.octree, rc, T);
            }
            const Vec3f& ri = energy[i].reflectance;
            const Vec3f& rj = energy[j].reflectance;
            for (int c = 0; c < 3; ++c) {
                aij[c] = -T[c] * ri[c];
                aji[c] = -T[c] * rj[c];
            }
        }
    }

    for (uint64_t i = 0; i < N; ++i) {
        // The sweeps start from the patches' own emission, the solution of a scene without any
        // exchange.
        float* x = A.x(i);
        for (int c = 0; c < 3; ++c) x[c] = energy[i].emission[c];
    }
    if (log) log->print("*** Computing iterations").endl(1);
    for (int32_t iter = 0; iter < env.iterations; ++iter) {
        if (env.mayContinue && !env.mayContinue()) return 0;
        statusLine(log, "*** Iteration:", uint64_t(iter) + 1, uint64_t(env.iterations), uint64_t(iter));
        // Each row uses the values already updated in this sweep. With two patches, emissions 1
        // and 0 and both coefficients -0.5, the first sweep gives 1 and 0.5, the second 1.25 and
        // 0.625, on the way to 4/3 and 2/3.
        for (uint64_t i = 0; i < N; ++i) {
            float r[3] = {energy[i].emission.x, energy[i].emission.y, energy[i].emission.z};
            const float* row = A.at(i, 0);
            for (uint64_t j = 0; j < N; ++j) {
                const float* x = A.x(j);
                for (int c = 0; c < 3; ++c) r[c] -= row[j * 3 + c] * x[c];
            }
            float* x = A.x(i);
            const float* aii = A.at(i, i);
            for (int c = 0; c < 3; ++c) x[c] += r[c] / aii[c];
        }
        if (debug && log) {
            log->print("DBG i=").printInt32(iter);
            for (uint64_t i = 0; i < N && i < 10; ++i) {
                const float* x = A.x(i);
                log->print(" ").printFloat((x[0] + x[1] + x[2]) / 3.0f);
            }
            log->endl(1);
        }
    }

    // Write back, cell l of an object being its l-th patch.
    uint64_t l = 0;
    for (Member& m : members) {
        SurfaceStreamRecord rec{0, m.group, nullptr, m.object};
        float* cells = energytable::allocate(rec, m.dims[0], m.dims[1]);
        if (!cells) return 0;
        const int64_t cellCount = int64_t(m.dims[0]) * m.dims[1];
        for (int64_t k = 0; k < m.count; ++k, ++l) {
            // Doublets share a row, so every original patch of a merged group receives the same
            // radiosity.
            const uint64_t a = compact[size_t(l)];
            const float* x = A.x(a);
            const float area = patches[size_t(a)].area;
            if (k >= cellCount) continue;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the merged area undoes the scaling of the unknown. The subtracted
                // part was never scaled, so it comes off after the division, and a negative
                // remainder is stored as zero.
                const float v = area > 0.0f ? x[c] / area - energy[size_t(a)].subtracted[c] : 0.0f;
                cells[k * 3 + c] = v > 0.0f ? v : 0.0f;
            }
        }
    }
    if (env.solved) *env.solved = fingerprint;
    return 1;
}
