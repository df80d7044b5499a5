// Precomputed irradiance maps: thinning a photon map into cells, their
// irradiance computed by all workers, the blur and the level maps.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"
#include "gi/photontracer.h"

namespace {

// A cosine of 0.3 at the direction bytes' scale of 127 (as the lookups).
constexpr float kDirectionLimit = 38.1f;
constexpr float kLargest = 3.4028235e38f;

Vec3f normalOf(const PhotonRecord& p)
{
    const Vec3f d{float(p.direction[0]) / 127.0f, float(p.direction[1]) / 127.0f, float(p.direction[2]) / 127.0f};
    return lengthSquared(d) > 0.0f ? normalize(d) : Vec3f{0, 0, 1};
}

class Collect final : public PhotonProcessor {
public:
    explicit Collect(std::vector<PhotonRecord*>& out) : list(out) {}
    void process(PhotonRecord& p) override { list.push_back(&p); }
    std::vector<PhotonRecord*>& list;
};

// The cells chosen so far, by grid cell of side r: a photon is skipped when
// a cell within r faces its way (the lookups' distance and direction test).
// The grid's side is never below 2^-40 of the largest coordinate `reach`:
// finer cells cannot be told apart by float positions, and their indices
// would pass the clamp and put every photon into one cell (each photon
// then compared with all chosen before it). A larger side keeps the answer:
// the cells around a photon still cover r.
class CellGrid {
public:
    CellGrid(float r, float normalDist, double reach)
        : r_(r), k_(normalDist), side_(std::max(double(r), reach / 1099511627776.0))
    {
    }
    bool anyWithin(const PhotonRecord& p) const
    {
        const Vec3f n = normalOf(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = cells_.find(key(p.position, dx, dy, dz));
                    if (it == cells_.end()) continue;
                    for (const PhotonRecord* c : it->second) {
                        const Vec3f d = p.position - c->position;
                        const float along = k_ * dot(n, d);
                        const float dirDot = float(c->direction[0]) * n.x + float(c->direction[1]) * n.y +
                                             float(c->direction[2]) * n.z;
                        if (dot(d, d) + along * along <= r_ * r_ && dirDot > kDirectionLimit) return true;
                    }
                }
        return false;
    }
    void add(const PhotonRecord* c) { cells_[key(c->position, 0, 0, 0)].push_back(c); }

private:
    uint64_t key(const Vec3f& p, int dx, int dy, int dz) const
    {
        auto q = [&](float v, int d) {
            const double c = std::floor(double(v) / side_);
            const double clamped = std::max(-1.0e15, std::min(1.0e15, c));
            return uint64_t(int64_t(clamped) + d) & 0x1FFFFF;
        };
        return (q(p.x, dx) << 42) | (q(p.y, dy) << 21) | q(p.z, dz);
    }
    float r_, k_;
    double side_;
    std::unordered_map<uint64_t, std::vector<const PhotonRecord*>> cells_;
};

// The map's tree, built when it has photons but none (or only the empty one).
bool ensureTree(PhotonMap& m, PhotonContext* context)
{
    if (m.photonCount == 0) return true;
    if (!m.tree || m.tree == photonNode(&m.holder->sentinel)) {
        m.invalidateTree();
        return m.kdTree(context) != nullptr;
    }
    return true;
}

int workerCount(PhotonContext* context) { return context ? std::max(1, std::min(64, context->threadCount())) : 1; }

// Runs f(i, worker) for i in [0, n) on the context's workers; worker 0 asks
// the context whether to go on every few items. False when stopped.
template <class F>
bool parallel(PhotonContext* context, size_t n, F&& f)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> running{true};
    auto work = [&](int worker) {
        size_t done = 0;
        while (running.load()) {
            const size_t i = next.fetch_add(1);
            if (i >= n) return;
            if (worker == 0 && (++done % 256) == 0 && context && !context->checkBreak()) {
                running = false;
                return;
            }
            f(i, worker);
        }
    };
    const int threads = int(std::min<size_t>(size_t(workerCount(context)), std::max<size_t>(n, 1)));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work, t);
    work(0);
    for (std::thread& t : pool) t.join();
    return running.load();
}

// Trace states of the workers, bound to the scene on first use, for the
// leak test of raytraced filtering; each worker touches only its own.
class LeakStates {
public:
    LeakStates(PhotonContext* context, PhotonScene* scene, uint32_t filterFlags)
        : scene_(filterFlags & kPhotonFilterRaytraced ? scene : nullptr), states_(size_t(workerCount(context)))
    {
    }
    bool active() const { return scene_ != nullptr; }
    // A query at p with normal n whose lookups trace from p (the worker's state).
    RayContext query(int worker, const Vec3f& p, const Vec3f& n)
    {
        std::unique_ptr<TraceState>& s = states_[size_t(worker)];
        if (!s) {
            s.reset(new TraceState());
            s->init(worker, 0);
            scene_->bindState(*s, worker);
        }
        RayContext rc;
        rc.initBare(s.get());
        rc.point = p;
        rc.geometricNormal = n;
        rc.weight = 1.0f;
        return rc;
    }

private:
    PhotonScene* scene_;
    std::vector<std::unique_ptr<TraceState>> states_;
};

}  // namespace

bool PhotonMap::precomputeIrradiance(PhotonContext* context, int32_t step, const PhotonFilterSettings& filter,
                                     PhotonMap& dest, float r, float limit, const char* prefix, PhotonScene* scene,
                                     float cornerAvoidance)
{
    (void)cornerAvoidance;  // the cells are chosen by distance alone
    if (step <= 0) return true;
    PGTextStream* log = context ? context->log() : nullptr;
    if (prefix && log) log->print(prefix).print("Precomputing irradiances (s=1 r=").printFloat(r).print(").").endl(1);
    const bool sourcePrecomputed = (flags & kPhotonMapPrecomputed) != 0;
    dest.clear();
    std::vector<PhotonRecord*> source;
    Collect collect(source);
    forEachPhoton(collect);
    double reach = 0;
    for (const PhotonRecord* p : source)
        for (int k = 0; k < 3; ++k) reach = std::max(reach, std::fabs(double(p->position[k])));
    // Selection: photons 0, step, 2 step, ... while step - 1 more follow.
    std::unique_ptr<CellGrid> grid(r > 0.0f ? new CellGrid(r, normalDist(), reach) : nullptr);
    size_t visited = 0;
    for (size_t i = 0; i + size_t(step) <= source.size(); i += size_t(step)) {
        // A break ends the selection too (its cost grows with the photons).
        if ((++visited & 1023) == 0 && context && !context->checkBreak()) return false;
        const PhotonRecord& p = *source[i];
        if (grid && grid->anyWithin(p)) continue;
        PhotonRecord* c = dest.allocatePhoton();
        if (!c) return false;
        *c = p;
        c->kind = kPhotonLeaf;
        c->power = Vec3f{0, 0, 0};
        c->link = 0;
        if (grid) grid->add(c);
    }
    grid.reset();
    if (prefix && log) log->print(prefix).print("Precomputing irradiances (s=2).").endl(1);
    // Irradiance of every cell from this map (read only).
    if (!ensureTree(*this, context)) return false;
    std::vector<PhotonRecord*> cells;
    Collect cellsOf(cells);
    dest.forEachPhoton(cellsOf);
    LeakStates leak(context, scene, filter.flags);
    const bool going = parallel(context, cells.size(), [&](size_t i, int worker) {
        PhotonRecord& c = *cells[i];
        const Vec3f n = normalOf(c);
        if (leak.active()) {
            // The search, and an estimate of the photons the cell sees.
            RayContext rc = leak.query(worker, c.position, n);
            Vec3f e{0, 0, 0};
            if (photonCount > 0) lookup(e, rc, filter);
            c.power = e;
            return;
        }
        float radius = 0.0f;
        if (photonCount > 0 && search(filter, c.position, n, nullptr, radius)) {
            if (sourcePrecomputed) {
                Vec3f mean{0, 0, 0};
                weightedMean(mean, c.position, n, radius);
                c.power = mean;
            } else {
                c.power = coneDensityAt(c.position, n, radius);
            }
        } else {
            c.power = Vec3f{0, 0, 0};
        }
    });
    if (!going) return false;
    if (dest.photonCount > 0) {
        if (prefix && log) log->print(prefix).print("Building precomputed KD (").printUInt64(dest.photonCount).print(" cells)").endl(1);
        if (limit > 0.0f) {
            PhotonProcessLimitDr clamp(limit);
            dest.forEachPhoton(clamp);
        }
    }
    dest.flags |= kPhotonMapPrecomputed;
    dest.invalidateTree();
    return dest.kdTree(context) != nullptr;
}

bool PhotonMap::blur(PhotonContext* context, int32_t level, float radius, uint32_t filterFlags, PhotonScene* scene)
{
    if (photonCount == 0) return true;
    std::vector<PhotonRecord*> photons;
    std::vector<Vec3f> out;
    try {
        photons.reserve(size_t(photonCount));
        out.resize(size_t(photonCount));
    } catch (const std::exception&) {
        return false;  // no output array: the map stays as it was
    }
    Collect collect(photons);
    forEachPhoton(collect);
    if (!ensureTree(*this, context)) return false;
    const float R = radius * float(level);
    LeakStates leak(context, scene, filterFlags);
    const bool going = parallel(context, photons.size(), [&](size_t i, int worker) {
        const PhotonRecord& p = *photons[i];
        Vec3f mean{0, 0, 0};
        if (leak.active()) {
            RayContext rc = leak.query(worker, p.position, normalOf(p));
            weightedMean(mean, rc, R, kPhotonFilterRaytraced);
        } else {
            weightedMean(mean, p.position, normalOf(p), R);
        }
        out[i] = mean;
    });
    if (!going) return false;
    for (size_t i = 0; i < photons.size(); ++i) photons[i]->power = out[i];
    return true;
}

bool PhotonMaps::buildLevelMaps(PhotonContext* context, PhotonMap& m, float x)
{
    PhotonProcessBoundingBox box;
    m.forEachPhoton(box);
    const Vec3f side = box.box.hi - box.box.lo;
    const float e = m.photonCount > 0 ? std::max(side.x, std::max(side.y, side.z)) : 0.0f;
    if (!(e > 0.0f)) return false;
    // At least the map itself, and never more levels than halvings of the
    // largest extent a float holds.
    uint64_t n = 1;
    if (x > 0.0f && e / x >= 2.0f) n = uint64_t(std::log2(double(e) / double(x)));
    n = std::max<uint64_t>(1, std::min<uint64_t>(n, 64));
    levelStore.clear();
    levelStore.resize(size_t(n));
    delete[] levelMaps;
    levelMaps = new PhotonMap*[n];
    levelCount = int32_t(n);
    levelMaps[0] = &m;
    const PhotonMapRecord& s = photonSettings();
    const bool debug = context && (context->debugFlags() & 0x20000);
    for (uint64_t i = 1; i < n; ++i) {
        levelStore[size_t(i)].reset(new PhotonMap(this));
        levelMaps[i] = levelStore[size_t(i)].get();
        const float g = x * float(uint64_t(1) << i);
        PhotonFilterSettings f;
        f.minFilterSize = s.precacheMinDistToFilterSizeRatio > 0.0f ? g / s.precacheMinDistToFilterSizeRatio : g;
        f.maxFilterSize = 0.0f;
        f.growth = 0.0f;
        f.giveUpRadius = kLargest;
        f.jitter = -0.75f;
        f.minPhotons = 0;
        f.flags = 0;
        if (!levelMaps[i - 1]->precomputeIrradiance(context, 1, f, *levelMaps[i], g, 0.0f, debug ? "DBG " : nullptr,
                                                    nullptr, s.precachedCorner))
            return false;
    }
    return true;
}
