// The light importance sampler: workers, shared grids and the tree build.
#include "lights/kdsampler.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "geometry/raycontext.h"
#include "raytrace/lights.h"

// ---------------------------------------------------------------- trace-state list

LockedBlockList::~LockedBlockList() { destroy(); }

// Deletes every existing state first, so pointers handed out by block() earlier are dead
// afterwards. The slots themselves are made by the next block() call.
bool LockedBlockList::init(int32_t n)
{
    destroy();
    count = std::max<int32_t>(1, n);
    return true;
}

// Creation happens under the lock, so two callers asking for one slot get the same state. A failed
// allocation leaves the slot null and the next call tries again.
TraceState* LockedBlockList::block(int32_t index)
{
    std::lock_guard<std::mutex> lk(lock);
    if (index < 0 || index >= count) return nullptr;
    if (blocks.size() < size_t(count)) blocks.resize(size_t(count), nullptr);
    TraceState*& s = blocks[size_t(index)];
    if (!s) {
        s = new (std::nothrow) TraceState();
        if (s) s->init(index, 0);
    }
    return s;
}

void LockedBlockList::destroy()
{
    std::lock_guard<std::mutex> lk(lock);
    for (TraceState* s : blocks) delete s;
    blocks.clear();
}

// ---------------------------------------------------------------- grids

void KdGrid::retain()
{
    std::lock_guard<std::mutex> lk(*lock);
    ++refCount;
}

// A new grid starts at count 0, so its creator must retain it before anyone releases it. The
// verdict is taken under the lock and acted on after it, so only the caller that dropped the last
// reference deletes.
void KdGrid::release()
{
    bool last;
    {
        std::lock_guard<std::mutex> lk(*lock);
        last = --refCount <= 0;
    }
    if (last) delete this;
}

// ---------------------------------------------------------------- workers

KdSamplerLightThread::KdSamplerLightThread(KdSamplerLight* r, int32_t budget, bool tri, KdGrid* g)
    : root(r), grid(g), depthBudget(budget), triangle(tri)
{
    // The worker's own reference keeps the grid alive after the parent cell that made it has
    // released it in buildNode().
    if (grid) grid->retain();
    cell.max[0] = cell.max[1] = 1.0f;
}

KdSamplerLightThread::~KdSamplerLightThread()
{
    if (grid) grid->release();
}

namespace {

// A path vertex with room for the differential block its context's flags
// (0x38001: RC_DIFFERENTIALS among them) announce behind it.
struct FootprintVertex {
    p_ver vertex;
    RayDifferentials differentials;
};

}  // namespace

float KdSamplerLightThread::evaluate(float u, float v, const float* footprint)
{
    if (!traceState) traceState = root->traceStates.block(slot < 0 ? 0 : slot);
    Light* l = root->samplee;
    if (!l || !traceState) return 0.0f;
    FootprintVertex f{};
    p_ver& vert = f.vertex;
    vert.ray.initBare(traceState);
    vert.ray.flags = 0x38001;
    // The block must be where the context looks for it; a layout that put
    // it elsewhere leaves the vertex without differentials.
    if (reinterpret_cast<char*>(vert.ray.differentials()) != reinterpret_cast<char*>(&f.differentials))
        vert.ray.flags &= ~uint32_t(RC_DIFFERENTIALS);
    vert.ray.weight = 1.0f;
    vert.ray.u = u;
    vert.ray.v = v;
    resetFactors(vert);
    vert.element = l;
    l->beginSubpathAlt(vert);
    if (footprint && (vert.ray.flags & RC_DIFFERENTIALS)) {
        // Each axis: the vertex again half the footprint below and above the
        // point (held to [0, 1]); half the difference is its differential.
        // Then the vertex at the point comes back whole.
        const p_ver atPoint = vert;
        Vec3f* dP[2] = {&f.differentials.dPdx, &f.differentials.dPdy};
        Vec3f* dD[2] = {&f.differentials.dDdx, &f.differentials.dDdy};
        for (int axis = 0; axis < 2; ++axis) {
            const float at = axis == 0 ? u : v, half = footprint[axis] * 0.5f;
            float& coordinate = axis == 0 ? vert.ray.u : vert.ray.v;
            coordinate = std::max(at - half, 0.0f);
            l->beginSubpathAlt(vert);
            const Vec3f lowP = vert.ray.origin, lowD = vert.ray.direction;
            coordinate = std::min(at + half, 1.0f);
            l->beginSubpathAlt(vert);
            *dP[axis] = (lowP - vert.ray.origin) * 0.5f;
            *dD[axis] = (lowD - vert.ray.direction) * 0.5f;
            coordinate = at;
        }
        // The measured differentials lie beside the vertex in f, not inside it, so this assignment
        // undoes the probes without losing them.
        vert = atPoint;
    }
    vert.colour = Vec3f{0, 0, 0};
    l->evaluate(vert);
    const float m = (vert.colour.x + vert.colour.y + vert.colour.z) / 3.0f;
    // A single NaN or infinity would spoil the sums of a whole grid and with them the split test
    // and leaf weights, so it counts as 0.
    return std::isfinite(m) ? m : 0.0f;
}

float KdSamplerLightThread::value(const float p[2], const float footprint[2])
{
    const float w[2] = {footprint[0] * 1.1f, footprint[1] * 1.1f};
    if (root->singleEvaluation) return evaluate(p[0], p[1], w);
    // Six points of a 2 x 3 pattern over the widened footprint: the cell's
    // mean rather than one point's value.
    double sum = 0.0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // With p = 0.5 and a footprint of 0.2, w is 0.22: u becomes 0.445 or 0.555, and v
            // about 0.427, 0.5 or 0.573.
            float u = p[0] + (float(i) + 0.5f - 1.0f) / 2.0f * w[0];
            float v = p[1] + (float(j) + 0.5f - 1.5f) / 3.0f * w[1];
            u = std::min(std::max(u, 0.0f), std::nextafter(1.0f, 0.0f));
            v = std::min(std::max(v, 0.0f), std::nextafter(1.0f, 0.0f));
            // A point past the diagonal falls back to p, so the divisor stays 6.
            if (triangle && u + v > 1.0f) {
                u = p[0];
                v = p[1];
            }
            sum += evaluate(u, v);
        }
    return float(sum / 6.0);
}

bool KdSamplerLightThread::copyFromGrid(const KdCell& c, int32_t counts[2])
{
    if (!grid) return false;
    const int32_t n[2] = {grid->columns, grid->rows};
    int32_t lo[2], hi[2];
    for (int a = 0; a < 2; ++a) {
        const float ext = grid->box.max[a] - grid->box.min[a];
        if (!(ext > 0.0f)) return false;
        // The cell's bounds in grid units. Rounding them below selects the columns whose centres
        // lie in the cell, so neighbours share none: with 7 columns over [0, 1], [0, 0.5] takes 0
        // to 3 and [0.5, 1] takes 4 to 6.
        const float l = (c.min[a] - grid->box.min[a]) / ext * float(n[a]);
        const float h = (c.max[a] - grid->box.min[a]) / ext * float(n[a]);
        if (!(h - l > 1.5f)) return false;
        lo[a] = std::max(0, int32_t(l + 0.5f));
        hi[a] = std::min(n[a], int32_t(h + 0.5f));
        if (hi[a] <= lo[a]) return false;
    }
    const float step[2] = {(grid->box.max[0] - grid->box.min[0]) / float(n[0]),
                           (grid->box.max[1] - grid->box.min[1]) / float(n[1])};
    // Reached only when both axes passed, so a false answer has added no records. Coordinates are
    // rebuilt from the grid's own box, giving the points where the values were taken.
    for (int32_t j = lo[1]; j < hi[1]; ++j)
        for (int32_t i = lo[0]; i < hi[0]; ++i)
            store.addRecord(grid->values[size_t(j) * size_t(n[0]) + size_t(i)],
                            (float(i) + 0.5f) * step[0] + grid->box.min[0], (float(j) + 0.5f) * step[1] + grid->box.min[1]);
    counts[0] = hi[0] - lo[0];
    counts[1] = hi[1] - lo[1];
    return true;
}

KdNode* KdSamplerLightThread::buildNode(KdCell c)
{
    // After an abort the remaining cells become leaves of weight 0, so the recursion unwinds
    // quickly and still returns a tree.
    if (root->aborted()) return root->newLeaf(c, 0.0f);
    store.reset();
    int32_t counts[2] = {1, 1};
    if (!copyFromGrid(c, counts)) {
        store.reset();
        const float centre[2] = {(c.min[0] + c.max[0]) / 2.0f, (c.min[1] + c.max[1]) / 2.0f};
        const float ext[2] = {c.max[0] - c.min[0], c.max[1] - c.min[1]};
        store.addRecord(value(centre, ext), centre[0], centre[1]);
        counts[0] = counts[1] = 1;
    }
    KdSampleStats st = store.stats();
    KdGrid* saved = grid;
    KdGrid* own = nullptr;
    int32_t nc[2];
    // With the estimate at 0 the minimum grid alone decides. For a minimum of 7 and aspect 1, 2k <
    // 49 must hold: a half that inherits 4 x 7 = 28 samples keeps them, one with 3 x 7 = 21 is
    // sampled afresh.
    if (root->needResample(store.count(), 0.0, nc)) {
        store.reset();
        store.sampleGrid(*this, c, nc[0], nc[1]);
        st = store.stats();
        counts[0] = nc[0];
        counts[1] = nc[1];
        own = new (std::nothrow) KdGrid(&root->gridLock, c, nc[0], nc[1]);
        if (own) {
            // The values must be copied, because the recursion below resets and refills this
            // worker's store.
            own->values.resize(store.count());
            for (size_t i = 0; i < store.count(); ++i) own->values[i] = store.value(i);
            own->retain();
            // Children built here, and workers spawned under this one, read the finer grid while
            // it is set. If the allocation failed they keep using the inherited one.
            grid = own;
        }
    }
    KdNode* node;
    if (root->splitTest(st, c) && int64_t(counts[0]) * counts[1] > 1 && depthBudget > 0) {
        // The budget limits the depth, not the number of splits: it is restored after the subtree,
        // and a spawned worker copies the lowered value.
        --depthBudget;
        node = split(c);
        ++depthBudget;
    } else {
        // The weight is the cell's measure times the mean sample: 0.5 x 0.25 with a mean of 2
        // weighs 0.25.
        const double m = triangle ? KdTriangle::cellMeasure(c) : c.area();
        const double mean = st.count ? st.sum / double(st.count) : 0.0;
        node = root->newLeaf(c, float(m * mean));
    }
    if (own) {
        grid = saved;
        own->release();
    }
    return node;
}

KdNode* KdSamplerLightThread::split(const KdCell& c)
{
    // The longer side is halved, with the first axis scaled by the aspect. For a square cell,
    // aspect 2 picks axis 0, while aspect 1 is a tie and picks axis 1.
    const int32_t axis = (c.max[0] - c.min[0]) * root->aspect > (c.max[1] - c.min[1]) ? 0 : 1;
    const float d = (c.min[axis] + c.max[axis]) / 2.0f;
    KdCell lower = c, upper = c;
    lower.max[axis] = d;
    upper.min[axis] = d;
    if (triangle) {
        // The upper half's nearest corner is already on or past the diagonal, so only the lower
        // half is built and no split node is made. Halving [0.5, 1] x [0.25, 0.5] at 0.75 gives
        // 0.75 + 0.25 = 1, for example.
        if (upper.min[0] + upper.min[1] >= 1.0f) {
            KdTriangle::clamp(lower);
            return buildNode(lower);
        }
        KdTriangle::clamp(lower);
        KdTriangle::clamp(upper);
    }
    KdNode* node = root->newSplit(axis, d);
    if (!node) return nullptr;
    // createWorker() casts this integer back to KdSamplerLightThread, so exactly that pointer type
    // must go in; a base pointer could have another address.
    auto* spawned = static_cast<KdSamplerLightThread*>(root->spawn(reinterpret_cast<intptr_t>(this)));
    if (spawned) {
        spawned->cell = lower;
        spawned->result = &node->lower;
        // Without a thread the worker runs here; it reports itself done either way.
        if (!root->group || !root->group->startDetached(spawned, nullptr, spawned->slot, 1)) spawned->work();
    } else {
        node->lower = buildNode(lower);
    }
    // The upper half is built here while a worker may still be filling node->lower, so the
    // returned node can be incomplete until build() has waited.
    node->upper = buildNode(upper);
    return node;
}

void KdSamplerLightThread::work()
{
    KdNode* n = buildNode(cell);
    // Stored before the worker reports done, since members are gone after that call.
    if (result) *result = n;
    KdSamplerLight* r = root;
    r->workerDone(slot);  // deletes this worker
}

// ---------------------------------------------------------------- sampler

KdSamplerLight::KdSamplerLight(LockedBlockList& list, EasyThreadsGroup* g, int32_t workers)
    : EzTreeBuilderRoot(std::max<int32_t>(1, workers)), traceStates(list), group(g)
{
}

KdSamplerLight::~KdSamplerLight()
{
    // Workers go first: their destructors release grids through gridLock, which must still exist,
    // and their result slots point into the pool's nodes.
    clearWorkers();
    pools.clear();
}

EzTreeBuilder* KdSamplerLight::createWorker(int, intptr_t parent)
{
    auto* p = reinterpret_cast<KdSamplerLightThread*>(parent);
    if (!p) return new (std::nothrow) KdSamplerLightThread(this, 30, triangle, nullptr);
    return new (std::nothrow) KdSamplerLightThread(this, p->depthBudget, p->triangle, p->grid);
}

// Resets the domain to the square and to single evaluation, so a caller wanting otherwise must set
// those members after this call. The aspect is forced positive because aspectCounts() divides by
// it.
void KdSamplerLight::setup(Light* s, const KdSamplerSettings& set, float m, float a, int32_t rootIndex)
{
    samplee = s;
    settings = set;
    measure = m;
    aspect = a > 0.0f ? a : 1.0f;
    rootWorkerIndex = rootIndex;
    triangle = false;
    singleEvaluation = true;
}

KdSamplerLightThread* KdSamplerLight::runBuild()
{
    if (traceStates.count < 1) traceStates.init(workerLimit());
    return static_cast<KdSamplerLightThread*>(startRoot());
}

void KdSamplerLight::aspectCounts(double n, int32_t counts[2]) const
{
    // For n = 50 and aspect 2, m is 10 and y is 5, a 10 x 5 grid. The 1e9 limit keeps the
    // conversion within int32_t.
    const double m = std::sqrt(std::max(0.0, n) * double(aspect));
    const double y = m / double(aspect);
    counts[0] = m >= 1.0 ? int32_t(std::min(m, 1e9)) : 1;
    counts[1] = y >= 1.0 ? int32_t(std::min(y, 1e9)) : 1;
}

bool KdSamplerLight::needResample(uint64_t k, double estimate, int32_t counts[2]) const
{
    double e = std::max(estimate, double(settings.minimumGrid) * double(settings.minimumGrid));
    // A tiny energy per sample or a very bright emitter must not ask for a
    // grid that exhausts memory.
    if (!(e <= kMaxGridPoints)) e = kMaxGridPoints;
    int32_t c[2];
    aspectCounts(e, c);
    // Resamples only when fewer than half the wanted points are at hand; otherwise counts is left
    // untouched.
    if (2.0 * double(k) < double(c[0]) * double(c[1])) {
        counts[0] = c[0];
        counts[1] = c[1];
        return true;
    }
    return false;
}

bool KdSamplerLight::splitTest(const KdSampleStats& s, const KdCell& c) const
{
    if (!s.count) return false;
    const double mean = s.sum / double(s.count);
    if (!(mean > 0.0)) return false;
    const double dev = std::sqrt(std::max(0.0, s.sumSquares / double(s.count) - mean * mean));
    // Relative deviation weighted by area, so small cells may vary more. Samples 1 and 3 give mean
    // 2, deviation 1 and ratio 0.5: with measure 1 and threshold 0.03, an area of 0.25 splits
    // (0.125) and 1/32 does not (0.016).
    return c.area() * double(measure) * (dev / mean) > double(settings.splitThreshold);
}

double KdSamplerLight::rootMean() const
{
    const double n = double(rootCounts[0]) * double(rootCounts[1]);
    return n > 0.0 ? rootStats.sum / n : 0.0;
}

KdNode* KdSamplerLight::newSplit(int32_t axis, float at)
{
    // The same non-recursive mutex that block() takes, so a caller must not already hold it.
    std::lock_guard<std::mutex> lk(traceStates.lock);
    return pools.newSplit(axis, at);
}

KdNode* KdSamplerLight::newLeaf(const KdCell& c, float weight)
{
    std::lock_guard<std::mutex> lk(traceStates.lock);
    return pools.newLeaf(c, weight);
}

bool KdSamplerLight::sampleCell(KdSamplerLightThread* w, double n)
{
    if (!w || !(settings.energyPerSample > 0.0f) || !(settings.splitThreshold > 0.0f)) return false;
    KdCell unit;
    unit.max[0] = unit.max[1] = 1.0f;
    w->store.reset();
    aspectCounts(n, rootCounts);
    w->store.sampleGrid(*w, unit, rootCounts[0], rootCounts[1]);
    rootStats = w->store.stats();
    const double mean = rootStats.count ? rootStats.sum / double(rootStats.count) : 0.0;
    // Wanted points: measure 1, mean 60 and 0.3 energy per sample ask for 200. The check at the
    // top keeps the divisor positive.
    const double estimate = unit.area() * double(measure) * mean / double(settings.energyPerSample);
    int32_t nc[2];
    if (needResample(uint64_t(n), estimate, nc)) {
        w->store.reset();
        rootCounts[0] = nc[0];
        rootCounts[1] = nc[1];
        w->store.sampleGrid(*w, unit, nc[0], nc[1]);
        rootStats = w->store.stats();
    }
    return splitTest(rootStats, unit);
}

bool KdSamplerLight::build(KdDistribution& out, bool immediate)
{
    if (traceStates.count < 1) traceStates.init(workerLimit());
    pools.clear();
    auto* w0 = static_cast<KdSamplerLightThread*>(startRoot());
    if (!w0) return false;
    KdCell unit;
    unit.max[0] = unit.max[1] = 1.0f;
    KdNode* tree = nullptr;
    if (immediate) {
        // Splits the root without sampling or testing it, so rootStats and rootCounts keep their
        // earlier values.
        tree = w0->split(unit);
    } else {
        // Called for the root statistics only; its verdict is ignored, and buildNode() samples the
        // domain again.
        sampleCell(w0, 1.0);
        tree = w0->buildNode(unit);
    }
    // The root worker must not be used after this. The tree is read only once the other workers
    // have finished, as they write into its nodes.
    workerDone(w0->slot);
    if (workerLimit() > 1) waitAll(nullptr);
    clearWorkers();
    return out.finish(tree, pools, triangle) > 0.0;
}

// The list's base class precedes the sampler's, so the list exists before the sampler binds its
// reference and outlives it.
KdSamplerLightWithRoot::KdSamplerLightWithRoot() : KdSamplerLight(ownList, nullptr, 1) { ownList.init(1); }
