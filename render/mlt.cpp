#include "render/mlt.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "cameras/camera.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/surface.h"
#include "render/antialiaser.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"

// ---------------------------------------------------------------- tables

void DiscreteTable::add(int32_t value, float weight)
{
    total += weight;
    entries.push_back(drv_disc_entry{value, weight, total});
}

void DiscreteTable::normalise()
{
    double sum = 0.0;
    for (const drv_disc_entry& e : entries) sum += double(e.weight);
    if (!(sum > 0.0)) return;
    double running = 0.0;
    for (drv_disc_entry& e : entries) {
        e.weight = float(double(e.weight) / sum);
        running += double(e.weight);
        e.cumulative = float(running);
    }
    total = entries.empty() ? 0.0f : entries.back().cumulative;
}

size_t DiscreteTable::lowerBound(float key) const
{
    size_t lo = 0, hi = entries.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (entries[mid].cumulative < key) lo = mid + 1;
        else hi = mid;
    }
    return std::min(lo, entries.empty() ? size_t(0) : entries.size() - 1);
}

void buildDeletionTable(DiscreteTable& t, int32_t maxLength)
{
    t = DiscreteTable{};
    for (int32_t i = 0; i <= maxLength; ++i) t.add(i, i == 0 ? 0.25f : std::ldexp(1.0f, -i));
    t.normalise();
}

void buildLengthChangeTable(DiscreteTable& t, int32_t maxLength)
{
    t = DiscreteTable{};
    if (maxLength < 2) return;
    const int32_t c = maxLength - 2;
    for (int32_t m = -c; m <= c; ++m) {
        const int32_t a = std::abs(m);
        t.add(m, a == 0 ? 0.5f : (a <= 3 ? std::ldexp(1.0f, -(a + 1)) : 0.0625f));
    }
    t.normalise();
}

// ---------------------------------------------------------------- vertex geometry

namespace {

constexpr float kBackgroundDistance = 1e6f;

// Bytes the system can still give without swapping: MemAvailable, else
// half the physical memory.
uint64_t availableMemory()
{
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kb = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
        std::fclose(f);
        if (found) return uint64_t(kb) * 1024u;
    }
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? uint64_t(pages) * uint64_t(size) / 2 : uint64_t(1) << 30;
}

bool hasNormal(const p_ver& v)
{
    const Vec3f& n = v.normal();
    return !(n.x == 0.0f && n.y == 0.0f && n.z == 0.0f);
}

// What rays that leave the scene meet: it ends paths and cannot be connected to.
bool isBackground(const p_ver& v) { return (v.kindFlags & MLT_ENDS_PATHS) && !(v.kindFlags & MLT_CONNECTABLE); }

Vec3f mul(const Vec3f& a, const Vec3f& b) { return Vec3f{a.x * b.x, a.y * b.y, a.z * b.z}; }

bool isCamera(const p_ver& v) { return (v.kindFlags & MLT_CAMERA) != 0; }

// A light a light sub-path may start at.
bool isLightStart(const p_ver& v)
{
    return (v.kindFlags & MLT_END) && !(v.kindFlags & (MLT_CAMERA | MLT_ENDS_PATHS));
}

float cosineAt(const p_ver& v, const Vec3f& d)
{
    if (isCamera(v) || !hasNormal(v)) return 1.0f;
    return std::fabs(dot(v.normal(), d));
}

// Between a vertex and its successor.
float geometryTerm(const p_ver& a, const p_ver& b)
{
    if (isBackground(b)) return cosineAt(a, b.direction());
    if (isBackground(a)) return cosineAt(b, a.direction());
    const Vec3f d = b.position() - a.position();
    const float r2 = dot(d, d);
    if (!(r2 > 0.0f)) return 0.0f;
    const Vec3f u = d / std::sqrt(r2);
    return cosineAt(a, u) * cosineAt(b, u) / r2;
}

void link(p_ver* path, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        path[i].previous = i > 0 ? &path[i - 1] : nullptr;
        path[i].next = i + 1 < n ? &path[i + 1] : nullptr;
    }
}

// The colour factor by the rule of the path ends: a camera with a
// predecessor, a light or path end with a successor, any other vertex with
// both neighbours asks its element; the rest is neutral.
void evaluateVertex(p_ver& v)
{
    const bool ask = isCamera(v) ? v.previous != nullptr
                                 : ((v.kindFlags & (MLT_END | MLT_ENDS_PATHS)) ? v.next != nullptr
                                                                                : (v.previous && v.next));
    if (!ask || !v.element) {
        v.colour = Vec3f{1, 1, 1};
        return;
    }
    v.element->evaluate(v);
    v.colour = mul(v.colour, v.tint) * v.factors[1];
    if (v.weigher) v.colour = v.colour * v.weigher->memberWeight(v, v.member, viewDirection(v));
}

// Whether nothing blocks the segment between two vertices.
bool visible(const p_ver& a, const p_ver& b, TraceState& ts)
{
    if (isBackground(a) || isBackground(b)) return false;
    if (!ts.octree) return true;
    const Vec3f d = b.position() - a.position();
    const float dist = length(d);
    if (!(dist > 0.0f)) return false;
    RayContextD shadow;
    RayContext& s = shadow.rc;
    s.initBare(&ts);
    s.origin = a.position();
    s.direction = d / dist;
    s.tMin = rayEpsilon(s.origin);
    s.t = dist - rayEpsilon(b.position());
    if (!(s.t > s.tMin)) return false;
    Vec3f c{1, 1, 1};
    Octree::traceShadow(ts.octree, s, c);
    return c == Vec3f{1, 1, 1};
}

void copyPath(std::vector<p_ver>& out, p_ver* const* vertices, int32_t n)
{
    out.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) out[size_t(i)] = *vertices[i];
    link(out.data(), n);
}

// Joins the light side's first s vertices and the camera side's last t in
// `path` (cached vertices): the two at the junction meet a new neighbour, so
// they are copied to a and b, evaluated again and put in their place; the
// caches stay as they are.
void join(std::vector<p_ver*>& path, int32_t s, int32_t t, p_ver& a, p_ver& b, TraceState& ts)
{
    a = *path[size_t(s - 1)];
    b = *path[size_t(s)];
    a.ray.traceState = b.ray.traceState = &ts;
    a.previous = s > 1 ? path[size_t(s - 2)] : nullptr;
    a.next = &b;
    b.previous = &a;
    b.next = t > 1 ? path[size_t(s + 1)] : nullptr;
    evaluateVertex(a);
    evaluateVertex(b);
    a.geometry = geometryTerm(a, b);
    path[size_t(s - 1)] = &a;
    path[size_t(s)] = &b;
}

}  // namespace

// ---------------------------------------------------------------- splat buffer

MltSplatBuffer::MltSplatBuffer(MltThreadContext& owner, int32_t capacity, int32_t threshold, int32_t retry)
    : owner_(owner), capacity_(capacity), threshold_(threshold), retry_(retry), countDown_(retry)
{
    records_.reserve(size_t(capacity));
}

void MltSplatBuffer::reset()
{
    records_.clear();
    countDown_ = retry_;
}

void MltSplatBuffer::add(float x, float y, const Vec3f& colour)
{
    if (int32_t(records_.size()) >= capacity_) {
        flush(true);
    } else if (countDown_ < 1) {
        flush(false);
        countDown_ = retry_;
    }
    records_.push_back(Record{x, y, colour});
    if (int32_t(records_.size()) > threshold_) --countDown_;
}

bool MltSplatBuffer::flush(bool blocking)
{
    mlt_engine& e = owner_.engine;
    std::unique_lock<std::mutex> hold(e.lock_, std::defer_lock);
    if (blocking) hold.lock();
    else if (!hold.try_lock()) return false;
    for (const Record& r : records_)
        if (r.x > 0.0f && r.y > 0.0f) e.splat(r.x, r.y, r.colour);
    e.accepted_ += accepted;
    e.all_ += proposed;
    records_.clear();
    accepted = proposed = 0;
    if (blocking) countDown_ = retry_;
    return true;
}

MltThreadContext::MltThreadContext(mlt_engine& e, int32_t index)
    : engine(e), splats(*this, 1000, 500, 100)
{
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    initTraceStateForScene(state, *e.scene_, index);
    const size_t room = size_t(e.maxLength_) + 2;
    lightSide.reserve(room);
    cameraSide.reserve(room);
    joined.reserve(room);
}

// ---------------------------------------------------------------- engine

mlt_engine::mlt_engine(RenderView& view, int32_t maxLength, int32_t threads)
    : view_(view), scene_(view.scene()), maxLength_(maxLength), threads_(std::max(1, threads))
{
}

mlt_engine::~mlt_engine() = default;

bool mlt_engine::init()
{
    log_ = view_.log();
    if (log_) log_->print("*** MLT initializing").endl(1);
    if (maxLength_ < minLength_) {
        if (log_)
            log_->print("**! Metropolis light transport needs a maximum path length of at least 2 (sett recurse)")
                .endl(1);
        return false;
    }
    RenderSettings* s = scene_ ? scene_->settings() : nullptr;
    camera_ = view_.cameraObject();
    image_ = view_.displayBuffer();
    if (!s || !camera_ || !image_) {
        if (log_) log_->print("**! Metropolis light transport has no camera or image to render").endl(1);
        return false;
    }
    image_->getSize(width_, height_);
    target_ = s->renderModeValue;
    const PixelFilterDescriptor descriptor{s->pixelFilter, s->pixelFilterParameter};
    filters_.reset(FilterSplatter::create(descriptor));
    if (!filters_) {
        if (log_) log_->print("!!! Cannot build the pixel filter").endl(1);
        return false;
    }
    buildDeletionTable(deletion_, maxLength_);
    buildLengthChangeTable(lengthChange_, maxLength_);
    clearImage();
    if (BitmapFloatGray* alpha = view_.alphaBuffer()) {
        int32_t w = 0, h = 0;
        alpha->getSize(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) *alpha->pixelAt(x, y) = FloatGray{1.0f};
    }
    if (SceneHolder* h = scene_->holder()) {
        h->prepareLightPicking();
        if (const LightPowerTable* t = h->lightTable) {
            float previous = 0.0f;
            for (int32_t i = 0; i < t->count(); ++i) {
                const LightPowerTable::light_bstel& e = t->element(i);
                const float key = std::min(e.key, 1.0f);
                if (e.info && e.info->light) lightPick_[e.info->light] += key - previous;
                previous = key;
            }
        }
    }
    if (!scene_->instance() || !scene_->instance()->threadGroup()) threads_ = 1;
    for (int32_t i = 0; i < threads_; ++i) contexts_.emplace_back(new MltThreadContext(*this, i));
    return true;
}

bool mlt_engine::project(const Vec3f& p, float& x, float& y, float& weight) const
{
    ProjectionResult r;
    r.x = r.y = -1.0f;
    r.weight = 0.0f;
    camera_->projectPoint(p, r);
    x = r.x;
    y = r.y;
    weight = r.weight;
    return r.weight > 0.0f && x > 0.0f && y > 0.0f && x < float(width_) && y < float(height_);
}

void mlt_engine::clearImage()
{
    if (rgb* p = image_->typedPixels()) std::fill(p, p + size_t(width_) * size_t(height_), rgb{0, 0, 0});
}

void mlt_engine::splat(float x, float y, const Vec3f& c)
{
    filters_->rgbFilterer->splat(*image_, *filters_->footprint, Vec2f{x, y}, rgb{c.x, c.y, c.z});
}

p_ver* mlt_engine::newVertex(MultiAllocator<p_ver>& pool, TraceState& ts)
{
    p_ver* v = pool.alloc();
    if (!v) return nullptr;
    std::memset(static_cast<void*>(v), 0, sizeof *v);
    v->ray.initBare(&ts);
    resetFactors(*v);
    return v;
}

bool mlt_engine::startCamera(p_ver& v, TraceState& ts)
{
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.ray.initBare(&ts);
    resetFactors(v);
    v.density = camera_->beginSubpath(v);
    v.element = camera_;
    v.kindFlags = camera_->kind();
    return v.density > 0.0f;
}

bool mlt_engine::startLight(p_ver& v, TraceState& ts)
{
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    v.ray.initBare(&ts);
    resetFactors(v);
    SceneHolder* h = scene_->holder();
    const LightPowerTable* t = h ? h->lightTable : nullptr;
    if (!t || t->count() == 0) return false;
    LightInfo* info = t->pick(ts.generator.next());
    if (!info || !info->light) return false;
    v.density = pickProbability(info->light) * info->light->beginSubpath(v);
    v.element = info->light;
    v.kindFlags = info->light->kind();
    return v.density > 0.0f;
}

float mlt_engine::pickProbability(const mlt_el* light) const
{
    auto it = lightPick_.find(light);
    return it == lightPick_.end() ? 0.0f : it->second;
}

// Samples a direction at the end vertex and traces it; out becomes the
// vertex found, with the density it was generated with.
bool mlt_engine::extend(p_ver& end, p_ver& out, TraceState& ts)
{
    if (!end.element) return false;
    const float x = end.element->sampleNext(end);
    if (!(x > 0.0f)) return false;
    RayContextD ray;
    RayContext& rc = ray.rc;
    rc.initBare(&ts);
    rc.origin = end.position();
    rc.direction = end.direction();
    if (end.ray.flags & RC_BACKSIDE) rc.flags |= RC_BACKSIDE;
    rc.hitObject = &ts.backgroundObject;
    rc.hitShape = nullptr;
    rc.setEpsilon(0, RC_START_OFFSET);
    rc.traceDistance(RAY_FAR);
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    resetFactors(out);
    if (!rc.hitShape) {
        Surface* bg = ts.backgroundObject.surface;
        if (!bg || isCamera(end)) return false;
        out.ray = rc;
        out.ray.origin = end.position() + kBackgroundDistance * rc.direction;
        out.element = bg;
        out.kindFlags = bg->kind();
        out.density = x;
        return true;
    }
    Surface* sf = rc.hitObject ? rc.hitObject->surface : nullptr;
    if (!sf) return false;
    out.ray = rc;
    out.ray.origin = rc.point;
    out.ray.traceState = &ts;
    sf->selectComponent(out);
    if (!out.element) return false;
    out.kindFlags = out.element->kind();
    const Vec3f v = end.position() - out.position();
    const float len = length(v);
    if (!(len > 0.0f)) return false;
    out.density = cosineAt(out, v / len) * x / (len * len) * out.factors[0];
    return out.density > 0.0f;
}

// ---------------------------------------------------------------- sub-paths

// An initial path by its making: the first s vertices of light sub-path
// `light` and the last t of camera sub-path `camera`.
struct mlt_engine::StartPick {
    size_t light = 0, camera = 0;
    int32_t s = 0, t = 0;
};

// One worker's part of the initial paths: its sums, stored counts and
// start slots, merged when every share is done.
struct mlt_engine::InitialShare {
    // The chains' starts this share drew from its own paths, and the
    // luminance of every path it offered. A slot names its path by the
    // cached sub-paths and the split that made it: every share holds a slot
    // for every chain, and copies of the paths would take threads squared
    // times the chains' memory. The chosen paths are made once, at the end.
    struct Starts {
        std::vector<StartPick> slots;
        double total = 0.0;
        RanmarGenerator draws;
        // Each slot takes the path with probability weight / total.
        void offer(const StartPick& path, float weight);
    };

    TraceState* state = nullptr;
    MltSplatBuffer* splats = nullptr;
    double sum[3] = {0, 0, 0};
    uint64_t stored = 0;
    Starts starts;
    std::vector<p_ver*> scratch;
    std::vector<p_ver> joined;
};

namespace {

class MltPhase : public ez_runable {
public:
    explicit MltPhase(const std::function<void(int32_t)>& f) : work_(f) {}
    void run(int workerIndex) override { work_(workerIndex); }
    void work() override {}

private:
    const std::function<void(int32_t)>& work_;
};

}  // namespace

void mlt_engine::runShares(const std::function<void(int32_t)>& work)
{
    EasyThreadsGroup* group = scene_->instance() ? scene_->instance()->threadGroup() : nullptr;
    MltPhase phase(work);
    if (threads_ > 1 && group && group->run(&phase, threads_)) return;
    for (int32_t i = 0; i < threads_; ++i) work(i);
}

namespace {

// Blocks the initial samples are cut into (more than any thread count).
constexpr uint64_t kInitialBlocks = 256;

}  // namespace

void mlt_engine::forShareSamples(uint64_t count, int32_t share, uint32_t phase,
                                 const std::function<bool(uint64_t, uint64_t, uint64_t)>& each)
{
    const uint64_t blocks = std::min<uint64_t>(kInitialBlocks, std::max<uint64_t>(count, 1));
    uint64_t total = 0;
    for (uint64_t b = uint64_t(share); b < blocks; b += uint64_t(threads_))
        total += count * (b + 1) / blocks - count * b / blocks;
    uint64_t done = 0;
    for (uint64_t b = uint64_t(share); b < blocks; b += uint64_t(threads_)) {
        if (phase != 0) {
            uint32_t h = uint32_t(b) * 2654435761u ^ phase * 0x85EBCA6Bu;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            seedGenerator(contexts_[size_t(share)]->state.generator, int32_t(h & 0x7fffffffu));
        }
        for (uint64_t i = count * b / blocks, end = count * (b + 1) / blocks; i < end; ++i, ++done)
            if (!each(i, done, total)) return;
    }
}

void mlt_engine::traceSubpaths(uint64_t count, bool cameraSide)
{
    std::vector<MltSubpath>& cache = cameraSide ? cameraCache_ : lightCache_;
    cache.clear();
    if (!cameraSide && lightPick_.empty()) return;
    cache.resize(size_t(count));
    runShares([&](int32_t share) {
        TraceState& ts = contexts_[size_t(share)]->state;
        MultiAllocator<p_ver>& pool = *cachePools_[size_t(share)];
        int64_t shown = -1;
        std::vector<p_ver*> grown;
        forShareSamples(count, share, cameraSide ? 2u : 1u, [&](uint64_t i, uint64_t done, uint64_t total) {
            if (!startGoesOn(share, done)) return false;
            // The first share reports for all: the shares move alike.
            const int64_t pct = int64_t(done * 100 / total);
            if (share == 0 && pct != shown && log_) {
                shown = pct;
                log_->print(cameraSide ? "*** Camera tracing. Done " : "*** Light tracing. Done ")
                    .printInt32(int32_t(pct)).print("%").endl(0);
            }
            grown.clear();
            p_ver* start = newVertex(pool, ts);
            if (start && (cameraSide ? startCamera(*start, ts) : startLight(*start, ts))) {
                grown.push_back(start);
                while (int32_t(grown.size()) < maxLength_) {
                    p_ver& last = *grown.back();
                    p_ver* next = newVertex(pool, ts);
                    if (!next || !extend(last, *next, ts)) break;
                    p_ver& nv = *next;
                    if (cameraSide) {
                        if (isCamera(nv)) break;
                        nv.next = &last;
                        last.previous = &nv;
                    } else {
                        if (nv.kindFlags & MLT_ENDS_PATHS) break;
                        nv.previous = &last;
                        last.next = &nv;
                    }
                    grown.push_back(&nv);
                    if (cameraSide ? (nv.kindFlags & MLT_ENDS_PATHS) != 0 : isCamera(nv)) break;
                }
            }
            MltSubpath& sp = cache[size_t(i)];
            sp.vertices = grown;
            if (cameraSide) std::reverse(sp.vertices.begin(), sp.vertices.end());
            return true;
        });
    });
}

// Each share finishes the sub-paths it traced, with the trace state its
// vertices carry.
void mlt_engine::finishCache(std::vector<MltSubpath>& cache, uint64_t count)
{
    if (cache.size() != size_t(count)) return;
    runShares([&](int32_t share) {
        forShareSamples(count, share, 0, [&](uint64_t k, uint64_t, uint64_t) {
            MltSubpath& sp = cache[size_t(k)];
            const int32_t n = int32_t(sp.vertices.size());
            sp.closed = n > 0 && (sp.vertices.front()->kindFlags & MLT_ENDS_PATHS) && isCamera(*sp.vertices.back());
            sp.usable = sp.closed ? n - 1 : n;
            for (int32_t i = 0; i < n; ++i) {
                p_ver& v = *sp.vertices[size_t(i)];
                v.previous = i > 0 ? sp.vertices[size_t(i - 1)] : nullptr;
                v.next = i + 1 < n ? sp.vertices[size_t(i + 1)] : nullptr;
            }
            for (p_ver* v : sp.vertices) {
                evaluateVertex(*v);
                v->geometry = v->next ? geometryTerm(*v, *v->next) : 0.0f;
            }
            return true;
        });
    });
}

void mlt_engine::printStatistics(const std::vector<MltSubpath>& cache, const char* name)
{
    if (!log_) return;
    if (cache.empty()) {
        log_->print("*** ").print(name).print(" No paths").endl(1);
        return;
    }
    uint64_t vertices = 0, closed = 0;
    for (const MltSubpath& sp : cache) {
        vertices += sp.vertices.size();
        closed += sp.closed ? 1 : 0;
    }
    log_->print("*** ").print(name).print(" Paths:").printUInt64(cache.size()).print(" AvgLen:")
        .printDouble(double(vertices) / double(cache.size())).print(" Closed:")
        .printUInt64(closed * 100 / cache.size()).print("% ").endl(1);
}

// ---------------------------------------------------------------- path values

namespace {

// A path is either its vertices in a row or pointers to them (an initial
// path made of cached sub-paths and its two junction vertices).
const p_ver& at(const p_ver* path, int32_t i) { return path[i]; }
const p_ver& at(const p_ver* const* path, int32_t i) { return *path[i]; }

template <class Path>
Vec3f contributionOf(const Path& path, int32_t n)
{
    Vec3f c{1, 1, 1};
    for (int32_t i = 0; i < n; ++i) {
        c = mul(c, at(path, i).colour);
        if (i + 1 < n) c = c * at(path, i).geometry;
    }
    return c;
}

// Whether a path can be joined after its first lightCount vertices.
template <class Path>
bool junctionValidIn(const Path& path, int32_t n, int32_t lightCount)
{
    if (lightCount <= 0) return n > 0 && (at(path, 0).kindFlags & MLT_ENDS_PATHS) != 0;
    if (lightCount >= n) return false;  // a light path never reaches a pinhole
    const p_ver& a = at(path, lightCount - 1);
    const p_ver& b = at(path, lightCount);
    if (!(a.kindFlags & MLT_CONNECTABLE) || isCamera(a)) return false;
    if (!(b.kindFlags & MLT_CONNECTABLE) || (b.kindFlags & MLT_ENDS_PATHS)) return false;
    if (lightCount > 1 && (a.kindFlags & MLT_ENDS_PATHS)) return false;
    // Lights are not seen by the camera, as no camera ray meets them.
    if (n == 2 && isCamera(b)) return false;
    return isLightStart(at(path, 0));
}

template <class Path>
int32_t techniqueCountOf(const Path& path, int32_t n)
{
    int32_t k = 0;
    for (int32_t s = 0; s < n; ++s) k += junctionValidIn(path, n, s) ? 1 : 0;
    return k;
}

}  // namespace

Vec3f mlt_engine::contribution(const p_ver* path, int32_t n) { return contributionOf(path, n); }

void mlt_engine::evaluatePath(p_ver* path, int32_t n)
{
    link(path, n);
    for (int32_t i = 0; i < n; ++i) {
        evaluateVertex(path[i]);
        path[i].geometry = i + 1 < n ? geometryTerm(path[i], path[i + 1]) : 0.0f;
    }
}

// The area density of `to` sampled from `from`.
float mlt_engine::areaDensity(p_ver& from, const p_ver& to) const
{
    if (!from.element) return 0.0f;
    // A camera samples only directions through its image.
    float px, py, w;
    if (isCamera(from) && !project(to.position(), px, py, w)) return 0.0f;
    const Vec3f saved = from.ray.direction;
    const Vec3f d = isBackground(to) ? to.direction() : to.position() - from.position();
    const float len = length(d);
    if (!(len > 0.0f)) return 0.0f;
    from.ray.direction = d / len;
    const float x = from.element->directionDensity(from);
    from.ray.direction = saved;
    // The component chosen at the vertex reached (a mix's entry) counts with
    // the probability of that choice, as when the vertex was traced.
    if (isBackground(to)) return x * to.factors[0];
    const Vec3f v = from.position() - to.position();
    const float r = length(v);
    if (!(r > 0.0f)) return 0.0f;
    return x * cosineAt(to, v / r) / (r * r) * to.factors[0];
}

float mlt_engine::forwardDensity(p_ver* path, int32_t n, int32_t i)
{
    p_ver& v = path[i];
    if (i == 0) {
        if (!isLightStart(v) || !v.element) return 0.0f;
        return pickProbability(v.element) * v.element->endDensity(v);
    }
    p_ver& from = path[i - 1];
    if (!(from.kindFlags & MLT_CONTINUES) || (from.kindFlags & MLT_ENDS_PATHS) || isCamera(from)) return 0.0f;
    if (isCamera(v)) return 0.0f;  // rays never hit the camera
    (void)n;
    return areaDensity(from, v);
}

float mlt_engine::reverseDensity(p_ver* path, int32_t n, int32_t i)
{
    p_ver& v = path[i];
    if (i == n - 1) return isCamera(v) && v.element ? v.element->endDensity(v) : 0.0f;
    p_ver& from = path[i + 1];
    if (!(from.kindFlags & MLT_CONTINUES) || (from.kindFlags & MLT_ENDS_PATHS)) return 0.0f;
    return areaDensity(from, v);
}

bool mlt_engine::junctionValid(const p_ver* path, int32_t n, int32_t lightCount) const
{
    return junctionValidIn(path, n, lightCount);
}

int32_t mlt_engine::techniqueCount(const p_ver* path, int32_t n) const { return techniqueCountOf(path, n); }

// The mean over the splits of a run of k vertices from `first` of the
// product of the densities the two sides generate it with.
float mlt_engine::runProbability(p_ver* path, int32_t n, int32_t first, int32_t k)
{
    if (k <= 0) return junctionValid(path, n, first) ? 1.0f : 0.0f;
    std::vector<float> fwd(static_cast<size_t>(k)), rev(static_cast<size_t>(k));
    for (int32_t j = 0; j < k; ++j) {
        fwd[size_t(j)] = forwardDensity(path, n, first + j);
        rev[size_t(j)] = reverseDensity(path, n, first + j);
    }
    double sum = 0.0;
    for (int32_t split = 0; split <= k; ++split) {
        if (!junctionValid(path, n, first + split)) continue;
        double p = 1.0;
        for (int32_t j = 0; j < split; ++j) p *= double(fwd[size_t(j)]);
        for (int32_t j = split; j < k; ++j) p *= double(rev[size_t(j)]);
        sum += p;
    }
    return float(sum / double(k + 1));
}

void mlt_engine::fillDeletionPositions(DiscreteTable& t, const p_ver* path, int32_t n, int32_t kd)
{
    t = DiscreteTable{};
    const int32_t entries = kd > 0 ? n - kd + 1 : n - 1;
    const int32_t run = std::max(kd, 1);
    for (int32_t p = 0; p < entries; ++p) {
        double w = 1.0;
        for (int32_t i = p; i <= p + run && i < n; ++i) {
            const Vec3f& c = path[i].colour;
            const float s = (std::max(c.x, std::max(c.y, c.z)) + luminance(c)) / 2.0f;
            const float capped = std::min(1.0f, s);
            w /= capped > 0.0f ? double(capped) : 1e-6;
            if (i + 1 < n && i < p + run) w /= path[i].geometry > 0.0f ? double(path[i].geometry) : 1e-6;
        }
        if (!std::isfinite(w)) w = 3e38;
        t.add(p, float(std::min(w, 3e38)));
    }
}

// The density of proposing `to` from `from` by deleting kdel vertices at
// lk and growing kadd in their place.
double mlt_engine::transitionOnce(p_ver* from, int32_t nf, p_ver* to, int32_t nt, int32_t lk, int32_t kdel,
                                  int32_t kadd)
{
    const int32_t m = nt - nf;
    if (kdel < 0 || kadd < 0 || kdel > nf || (kadd == 0 && m == 0) || lk < 0) return 0.0;
    const int32_t centre = maxLength_ - 2;
    if (std::abs(m) > centre) return 0.0;
    const int32_t lo = centre + std::max(-centre, minLength_ - nf), hi = centre + std::min(centre, maxLength_ - nf);
    const int32_t mi = centre + m;
    if (mi < lo || mi > hi) return 0.0;
    const double pkd = double(deletion_.entries[size_t(kdel)].weight) /
                       double(deletion_.entries[size_t(std::min(nf, maxLength_))].cumulative);
    const double pm = double(lengthChange_.entries[size_t(mi)].weight) /
                      double(lengthChange_.entries[size_t(hi)].cumulative - lengthChange_.before(size_t(lo)));
    link(from, nf);
    DiscreteTable positions;
    fillDeletionPositions(positions, from, nf, kdel);
    const int32_t index = kdel > 0 ? lk : lk - 1;
    if (index < 0 || size_t(index) >= positions.entries.size() || !(positions.total > 0.0f)) return 0.0;
    const double pp = double(positions.entries[size_t(index)].weight) / double(positions.total);
    link(to, nt);
    return pkd * pm * pp * double(runProbability(to, nt, lk, kadd));
}

double mlt_engine::transition(p_ver* from, int32_t nf, p_ver* to, int32_t nt, int32_t lk, int32_t kdel,
                              int32_t kadd)
{
    // The camera end: kept on both sides, or made again on both.
    int32_t cameraVariant = 0;
    if (lk + kdel == nf - 1 && lk + kadd == nt - 1) cameraVariant = 1;
    else if (lk + kdel == nf && lk + kadd == nt && kdel > 0 && kadd > 0) cameraVariant = -1;
    // The light end, when it is the same point both times.
    int32_t lightVariant = 0;
    const bool sameLight = isLightStart(from[0]) && from[0].element == to[0].element &&
                           from[0].position() == to[0].position();
    if (sameLight && lk == 1) lightVariant = 1;
    else if (sameLight && lk == 0 && kdel > 0 && kadd > 0) lightVariant = -1;
    double sum = 0.0;
    for (int32_t c = 0; c <= (cameraVariant != 0 ? 1 : 0); ++c)
        for (int32_t l = 0; l <= (lightVariant != 0 ? 1 : 0); ++l) {
            const int32_t dc = c ? cameraVariant : 0, dl = l ? lightVariant : 0;
            sum += transitionOnce(from, nf, to, nt, lk - dl, kdel + dc + dl, kadd + dc + dl);
        }
    return sum;
}

// ---------------------------------------------------------------- initial paths

void mlt_engine::trySplit(InitialShare& share, int32_t s, int32_t t, int32_t length)
{
    TraceState& ts = *share.state;
    std::vector<p_ver*>& scratch = share.scratch;
    scratch.clear();
    StartPick pick;
    pick.s = s;
    pick.t = t;
    if (s > 0) {
        if (lightCache_.empty()) return;
        pick.light = std::min(size_t(double(lightCache_.size()) * ts.generator.next()), lightCache_.size() - 1);
        const MltSubpath& l = lightCache_[pick.light];
        if (t > 0 ? l.usable < s : !(l.closed && int32_t(l.vertices.size()) == s)) return;
        scratch.insert(scratch.end(), l.vertices.begin(), l.vertices.begin() + s);
    }
    if (t > 0) {
        if (cameraCache_.empty()) return;
        pick.camera = std::min(size_t(double(cameraCache_.size()) * ts.generator.next()), cameraCache_.size() - 1);
        const MltSubpath& c = cameraCache_[pick.camera];
        if (s > 0 ? c.usable < t : !(c.closed && int32_t(c.vertices.size()) == t)) return;
        scratch.insert(scratch.end(), c.vertices.end() - t, c.vertices.end());
    }
    if (int32_t(scratch.size()) != length || length < 2 || !isCamera(*scratch.back())) return;
    // The joined path is the cached vertices but for the two at the junction,
    // which meet a new neighbour: only they are copied and evaluated again,
    // and the path is copied whole only when a chain's start keeps it (most
    // splits are refused, and a copy of every try cost more than its rays).
    p_ver a, b;
    if (s > 0 && t > 0) {
        if (!(scratch[size_t(s - 1)]->kindFlags & MLT_CONNECTABLE) || !(scratch[size_t(s)]->kindFlags & MLT_CONNECTABLE))
            return;
        join(scratch, s, t, a, b, ts);
        if (!(luminance(mul(a.colour, b.colour)) > 0.0f) || !visible(a, b, ts)) return;
    }
    const p_ver* const* path = scratch.data();
    const Vec3f f = contributionOf(path, length);
    if (!(luminance(f) > 0.0f) || techniqueCountOf(path, length) <= 0) return;
    // Every split that could have made the path is weighed by its density
    // (the balance heuristic): the path counts f / (sum of the densities of
    // its splits). An even share of 1 / splits lets a split that makes the
    // path rarely (a camera path through a slit meeting the light) count it
    // at f over its own tiny density, and the brightness estimate, which
    // scales the whole image, scattered by several per cent.
    std::vector<p_ver>& joined = share.joined;
    copyPath(joined, scratch.data(), length);
    for (p_ver& v : joined) v.ray.traceState = &ts;
    const double densities = splitDensitySum(joined.data(), length);
    if (!(densities > 0.0)) return;
    const double w = 1.0 / densities;
    const Vec3f c{float(f.x * w), float(f.y * w), float(f.z * w)};
    if (!(luminance(c) > 0.0f) || !std::isfinite(luminance(c))) return;
    share.sum[0] += double(c.x);
    share.sum[1] += double(c.y);
    share.sum[2] += double(c.z);
    float x, y, weight;
    // Through the worker's own buffer: the image is shared.
    if (project(path[length - 2]->position(), x, y, weight)) share.splats->add(x, y, c);
    ++share.stored;
    share.starts.offer(pick, luminance(c));
}

bool mlt_engine::startGoesOn(int32_t share, uint64_t done)
{
    if (share == 0 && done % 4096 == 0 && !scene_->mayContinue()) startBroken_.store(true);
    return !startBroken_.load(std::memory_order_relaxed);
}

void mlt_engine::makeStart(const StartPick& pick, std::vector<p_ver>& out)
{
    std::vector<p_ver*> path;
    if (pick.s > 0) {
        const MltSubpath& l = lightCache_[pick.light];
        path.insert(path.end(), l.vertices.begin(), l.vertices.begin() + pick.s);
    }
    if (pick.t > 0) {
        const MltSubpath& c = cameraCache_[pick.camera];
        path.insert(path.end(), c.vertices.end() - pick.t, c.vertices.end());
    }
    p_ver a, b;
    if (pick.s > 0 && pick.t > 0) join(path, pick.s, pick.t, a, b, contexts_[0]->state);
    copyPath(out, path.data(), int32_t(path.size()));
}

double mlt_engine::splitDensitySum(p_ver* path, int32_t n)
{
    double sum = 0.0;
    for (int32_t s = 0; s <= n; ++s) {
        if (!junctionValid(path, n, s)) continue;
        double p = 1.0;
        for (int32_t i = 0; i < n && p > 0.0; ++i)
            p *= double(i < s ? forwardDensity(path, n, i) : reverseDensity(path, n, i));
        if (std::isfinite(p)) sum += p;
    }
    return sum;
}

void mlt_engine::InitialShare::Starts::offer(const StartPick& path, float weight)
{
    if (!(weight > 0.0f) || slots.empty()) return;
    total += double(weight);
    const double p = double(weight) / total;
    if (p > 0.5) {
        for (StartPick& slot : slots)
            if (p >= 1.0 || double(draws.next()) < p) slot = path;
        return;
    }
    // Each slot takes the path with probability p: the slots that do are
    // found by geometric skips, so a path costs about p x slots draws.
    const double logMiss = std::log1p(-p);
    for (size_t at = 0;;) {
        const double u = double(draws.next());
        if (!(u > 0.0)) return;
        const double misses = std::floor(std::log(u) / logMiss);
        if (!(misses < double(slots.size() - at))) return;
        at += size_t(misses);
        slots[at] = path;
        ++at;
    }
}

uint64_t mlt_engine::boundSampleCount(uint64_t count)
{
    // Per sample, at most: a light and a camera sub-path of the maximum
    // length, their vertex lists and records.
    const uint64_t perSample = 2 * (uint64_t(maxLength_) * (sizeof(p_ver) + sizeof(p_ver*)) + sizeof(MltSubpath) + 64);
    uint64_t budget = availableMemory() / 2;
    // What one process can address.
    budget = std::min<uint64_t>(budget, uint64_t(SIZE_MAX) / 4);
    const uint64_t fits = std::max<uint64_t>(1, budget / perSample);
    if (count <= fits) return count;
    if (log_)
        log_->print("**! Not enough memory for ").printUInt64(count).print(" initial samples: using ")
            .printUInt64(fits).endl(1);
    return fits;
}

void mlt_engine::generateInitialPaths(uint64_t count, int32_t)
{
    if (count == 0 || contexts_.empty()) return;
    count = boundSampleCount(count);
    initialCount_ = count;
    cachePools_.clear();
    for (int32_t i = 0; i < threads_; ++i)
        cachePools_.emplace_back(new MultiAllocator<p_ver>(8192, 8192, unsigned(alignof(p_ver))));
    traceSubpaths(count, false);
    if (startBroken_.load()) return;
    if (log_) log_->print("*** Light tracing. Caching.  ").endl(0);
    if (log_) log_->print("*** Light tracing. Finishing.").endl(0);
    finishCache(lightCache_, count);
    printStatistics(lightCache_, "Light ");
    traceSubpaths(count, true);
    if (startBroken_.load()) return;
    if (log_) log_->print("*** Camera tracing. Caching.").endl(0);
    if (log_) log_->print("*** Camera tracing. Finishing.").endl(0);
    finishCache(cameraCache_, count);
    printStatistics(cameraCache_, "Camera");

    stored_.assign(size_t(maxLength_ - 1), 0);
    attempts_.assign(size_t(maxLength_ - 1), 0);
    std::vector<InitialShare> shares(static_cast<size_t>(threads_));
    for (int32_t i = 0; i < threads_; ++i) {
        InitialShare& sh = shares[size_t(i)];
        sh.state = &contexts_[size_t(i)]->state;
        sh.splats = &contexts_[size_t(i)]->splats;
        sh.splats->reset();
        sh.starts.slots.assign(size_t(threads_) * kMutatedChains, {});
        sh.starts.draws = RanmarGenerator(0x5eed1u + uint32_t(i));
    }
    if (log_) {
        log_->print("    len | Generating initial paths").endl(1);
        log_->print("    ----+-------------------------------").endl(1);
    }
    for (int32_t L = minLength_; L <= maxLength_; ++L) {
        for (InitialShare& sh : shares) sh.stored = 0;
        runShares([&](int32_t share) {
            InitialShare& sh = shares[size_t(share)];
            int64_t shown = -1;
            forShareSamples(count, share, 16u + uint32_t(L), [&](uint64_t i, uint64_t done, uint64_t total) {
                if (!startGoesOn(share, done)) return false;
                const int64_t pct = int64_t(done * 100 / total);
                if (share == 0 && pct != shown && log_) {
                    shown = pct;
                    log_->print("     ").printInt32(L).print(" | Done ").printInt32(int32_t(pct)).print("%").endl(0);
                }
                const int32_t b = int32_t(i % uint64_t(L + 1));
                trySplit(sh, b, L - b, L);
                for (int32_t s = 0; s <= L; ++s)
                    if (s != b) trySplit(sh, s, L - s, L);
                return true;
            });
            sh.splats->flush(true);
        });
        if (startBroken_.load()) return;
        attempts_[size_t(L - 2)] += uint32_t(count);
        uint64_t stored = 0;
        for (const InitialShare& sh : shares) stored += sh.stored;
        stored_[size_t(L - 2)] = stored;
        if (log_)
            log_->print("     ").printInt32(L).print(" | ").printUInt64(stored).print("/").printUInt64(count)
                .print(" (").printUInt64(stored * 100 / count).print("%)").endl(1);
    }
    double sum[3] = {0, 0, 0};
    for (const InitialShare& sh : shares)
        for (int k = 0; k < 3; ++k) sum[k] += sh.sum[k];
    sum_[0] = sum[0], sum_[1] = sum[1], sum_[2] = sum[2];
    brightness_ = float(((sum[0] + sum[1] + sum[2]) / 3.0) / double(count));
    // Each chain's start: a share drawn by the luminance it offered, then
    // that share's draw for the slot (every slot on its own).
    double total = 0.0;
    for (const InitialShare& sh : shares) total += sh.starts.total;
    starts_.assign(size_t(threads_) * kMutatedChains, {});
    if (total > 0.0)
        for (size_t j = 0; j < starts_.size(); ++j) {
            double pick = double(startDraws_.next()) * total;
            size_t from = 0;
            while (from + 1 < shares.size() && (!(shares[from].starts.total > 0.0) || pick >= shares[from].starts.total)) {
                pick -= shares[from].starts.total;
                ++from;
            }
            if (!(shares[from].starts.total > 0.0)) continue;
            makeStart(shares[from].starts.slots[j], starts_[j]);
        }
    if (log_) log_->print("    ----+-------------------------------").endl(1);
    cachePools_.clear();
    lightCache_.clear();
    cameraCache_.clear();
    if (log_) log_->print("*** Average brightness = ").printDouble(double(brightness_)).endl(1);
}

// ---------------------------------------------------------------- mutations

bool mlt_engine::mutationStep(MltThreadContext& c, MltChain& chain)
{
    RanmarGenerator& g = c.state.generator;
    const int32_t n = int32_t(chain.vertices.size());
    auto reject = [&chain]() {
        chain.weight += 1.0f;
        return false;
    };
    if (n < 2) return reject();
    // Deleted length and length change.
    const size_t nIndex = size_t(std::min(n, maxLength_));
    const int32_t kd = deletion_.entries[deletion_.lowerBound(g.next() * deletion_.entries[nIndex].cumulative)].value;
    if (lengthChange_.entries.empty()) return reject();
    const int32_t centre = maxLength_ - 2;
    auto range = [&](int32_t len, size_t& lo, size_t& hi) {
        lo = size_t(centre + std::max(-centre, minLength_ - len));
        hi = size_t(centre + std::min(centre, maxLength_ - len));
    };
    size_t lo, hi;
    range(n, lo, hi);
    if (lo > hi) return reject();
    const float cLo = lengthChange_.before(lo), cHi = lengthChange_.entries[hi].cumulative;
    const size_t mi = std::min(std::max(lengthChange_.lowerBound(cLo + g.next() * (cHi - cLo)), lo), hi);
    const int32_t m = lengthChange_.entries[mi].value;
    const int32_t ka = kd + m;
    if (ka < 0 || (ka == 0 && m == 0) || kd > n) return reject();
    const int32_t v = std::min(int32_t(float(ka + 1) * g.next()), ka);

    // Deleted run position.
    fillDeletionPositions(c.positions, chain.vertices.data(), n, kd);
    if (c.positions.entries.empty() || !(c.positions.total > 0.0f)) return reject();
    const float pick = g.next() * c.positions.total;
    size_t pos = 0;
    for (float run = 0.0f; pos + 1 < c.positions.entries.size(); ++pos) {
        run += c.positions.entries[pos].weight;
        if (run >= pick) break;
    }
    const int32_t lightKeep = kd > 0 ? int32_t(pos) : int32_t(pos) + 1;
    const int32_t cameraFrom = lightKeep + kd;

    // The light side, grown towards the camera.
    TraceState& ts = c.state;
    std::vector<p_ver>& ls = c.lightSide;
    ls.clear();
    for (int32_t i = 0; i < lightKeep; ++i) ls.push_back(chain.vertices[size_t(i)]);
    link(ls.data(), int32_t(ls.size()));
    for (int32_t added = 0; added < v; ++added) {
        if (ls.empty()) {
            ls.emplace_back();
            if (!startLight(ls.back(), ts)) return reject();
            continue;
        }
        p_ver& end = ls.back();
        if (isCamera(end) || !(end.kindFlags & MLT_CONTINUES) || ((end.kindFlags & MLT_ENDS_PATHS) && ls.size() > 1))
            return reject();
        end.next = nullptr;
        p_ver nv;
        if (!extend(end, nv, ts) || (nv.kindFlags & MLT_ENDS_PATHS)) return reject();
        ls.push_back(nv);
        link(ls.data(), int32_t(ls.size()));
    }
    // The camera side, grown towards the lights (kept camera end first).
    std::vector<p_ver>& cs = c.cameraSide;
    cs.clear();
    for (int32_t i = n - 1; i >= cameraFrom; --i) cs.push_back(chain.vertices[size_t(i)]);
    auto relinkCamera = [&cs]() {
        for (size_t i = 0; i < cs.size(); ++i) {
            cs[i].next = i > 0 ? &cs[i - 1] : nullptr;
            cs[i].previous = i + 1 < cs.size() ? &cs[i + 1] : nullptr;
        }
    };
    relinkCamera();
    for (int32_t added = 0; added < ka - v; ++added) {
        if (cs.empty()) {
            cs.emplace_back();
            if (!startCamera(cs.back(), ts)) return reject();
            continue;
        }
        p_ver& end = cs.back();
        if ((end.kindFlags & MLT_ENDS_PATHS) || !(end.kindFlags & MLT_CONTINUES)) return reject();
        end.previous = nullptr;
        p_ver nv;
        if (!extend(end, nv, ts) || isCamera(nv)) return reject();
        cs.push_back(nv);
        relinkCamera();
    }
    // Join.
    const int32_t newLength = int32_t(ls.size() + cs.size());
    if (newLength != n + m || newLength < 2) return reject();
    std::vector<p_ver>& y = c.joined;
    y.clear();
    y.insert(y.end(), ls.begin(), ls.end());
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) y.push_back(*it);
    for (p_ver& pv : y) pv.ray.traceState = &ts;
    link(y.data(), newLength);
    const int32_t nl = int32_t(ls.size());
    if (!junctionValid(y.data(), newLength, nl) && !(nl == 0 && (y[0].kindFlags & MLT_ENDS_PATHS))) return reject();
    if (!isCamera(y.back())) return reject();

    // Evaluate; the junction's shadow ray only for a path that carries light
    // (the two ends often face away from each other).
    evaluatePath(y.data(), newLength);
    const Vec3f fn = contribution(y.data(), newLength);
    const float Fn = luminance(fn);
    if (!(Fn > 0.0f) || !std::isfinite(Fn)) return reject();
    if (nl > 0 && !cs.empty() && !visible(y[size_t(nl - 1)], y[size_t(nl)], ts)) return reject();
    float px, py, pw;
    if (!project(y[size_t(newLength - 2)].position(), px, py, pw)) return reject();

    // Transition probabilities, summed over every way the move could have
    // made the new path (a pinhole camera or a point light that is deleted
    // and made again is the same vertex).
    const double pf = transition(chain.vertices.data(), n, y.data(), newLength, lightKeep, kd, ka);
    const double pr = transition(y.data(), newLength, chain.vertices.data(), n, lightKeep, ka, kd);
    link(chain.vertices.data(), n);
    link(y.data(), newLength);
    double a = 0.0;
    if (pf > 0.0 && chain.luminance > 0.0f) a = std::min(1.0, double(Fn) * pr / (double(chain.luminance) * pf));
    else if (!(chain.luminance > 0.0f)) a = 1.0;
    if (!std::isfinite(a)) a = 0.0;

    const Vec3f unit = fn * (1.0f / Fn);
    if (a > 0.0) c.splats.add(px, py, unit * float(a));
    chain.weight += float(1.0 - a);
    if (!(a > double(g.next()))) return false;
    if (chain.weight > 0.0f) c.splats.add(chain.x, chain.y, chain.colour * chain.weight);
    chain.vertices.assign(y.begin(), y.end());
    link(chain.vertices.data(), newLength);
    chain.colour = unit;
    chain.luminance = Fn;
    chain.x = px;
    chain.y = py;
    chain.weight = 0.0f;
    return true;
}

double mlt_engine::progress() const
{
    const double pixels = double(width_) * double(height_);
    if (target_ == 0 || !(pixels > 0.0)) return 0.0;
    if (target_ < 0) return double(accepted_) / pixels / double(-target_);
    return double(all_) / pixels / double(target_);
}

float mlt_engine::scale() const
{
    return all_ > 0 ? float(double(brightness_) * double(width_) * double(height_) / double(all_)) : 0.0f;
}

uint64_t mlt_engine::targetCount() const
{
    const double n = std::ceil(double(std::abs(int64_t(target_))) * double(width_) * double(height_));
    return n < 1.8e19 ? uint64_t(n) : ~uint64_t(0);
}

void mlt_engine::progressDisplay()
{
    std::lock_guard<std::mutex> hold(lock_);
    displayInterval_ = std::min(10000000, displayInterval_ + int32_t(float(displayInterval_) * 0.2f));
    // The window shows the image at the scale the mutations so far give it.
    Preview* preview = view_.preview();
    if (image_ && preview->isOpen() && all_ > 0) preview->drawBitmap(*image_, scale());
    if (all_ == 0 || !log_) return;
    const double pixels = double(width_) * double(height_);
    log_->print("*** Mut stats: ").printUInt64(uint64_t(double(accepted_) / pixels)).print("/")
        .printUInt64(uint64_t(double(all_) / pixels)).print(" (eff=")
        .printDouble(double(accepted_) / (double(all_) / 100.0)).print("%)");
    if (target_ != 0) log_->print(" Done ").printInt32(int32_t(std::min(progress(), 1.0) * 100.0)).print("%");
    log_->endl(0);
}

// Chains each context mutates (kMutatedChains). Their starts are drawn by
// contribution, so any number is unbiased; fewer chains run longer and
// forget their start. In a room lit through a slit, 1 to 256 chains a
// context reach the same error with a quarter of the mutations all ~12,000
// chains a context need.

void mlt_engine::workerLoop(MltThreadContext& c, mlt_mutation_starter& starter)
{
    c.splats.reset();
    // The first worker widens the interval under the lock as it reports.
    int32_t displayCountDown;
    {
        std::lock_guard<std::mutex> hold(lock_);
        displayCountDown = displayInterval_;
    }
    int32_t breakCountDown = 0;
    // A context mutates its first few chains in turn, not all of them: with
    // every stored path a chain, each would take only a handful of steps and
    // the image would stay the initial paths drawn again by contribution.
    const size_t mutated = std::min(c.chains.size(), kMutatedChains);
    const uint64_t limit = targetCount();
    const bool first = c.state.threadIndex == 0;
    // Proposals this worker has claimed and not yet made (T > 0).
    uint64_t budget = 0;
    while (starter.running.load(std::memory_order_acquire) && mutated > 0) {
        if (target_ > 0 && budget == 0) {
            // Small claims keep the workers' shares even; the total never
            // passes the target.
            constexpr uint64_t kClaim = 64;
            uint64_t taken = claimed_.load(std::memory_order_relaxed);
            do {
                budget = taken < limit ? std::min(kClaim, limit - taken) : 0;
            } while (budget > 0 && !claimed_.compare_exchange_weak(taken, taken + budget, std::memory_order_relaxed));
            if (budget == 0) break;  // the others finish what they claimed
        }
        MltChain& chain = c.chains[c.nextChain];
        c.nextChain = (c.nextChain + 1) % mutated;
        const bool accepted = mutationStep(c, chain);
        ++c.splats.proposed;
        if (budget > 0) --budget;
        if (accepted) {
            ++c.splats.accepted;
            if (target_ < 0 && acceptedSoFar_.fetch_add(1, std::memory_order_relaxed) + 1 >= limit)
                starter.running.store(false, std::memory_order_release);
        }
        if (!first) continue;
        if (breakCountDown == 0) {
            if (!scene_->mayContinue()) starter.running.store(false, std::memory_order_release);
            breakCountDown = 1000;
        } else {
            --breakCountDown;
        }
        if (displayCountDown == 0) {
            progressDisplay();
            displayCountDown = displayInterval_;
        } else {
            --displayCountDown;
        }
    }
    // What the chains still hold belongs to the image as much as what they
    // gave up: the final scale counts every mutation.
    for (MltChain& chain : c.chains)
        if (chain.weight > 0.0f) {
            c.splats.add(chain.x, chain.y, chain.colour * chain.weight);
            chain.weight = 0.0f;
        }
    c.splats.flush(true);
}

void mlt_engine::mlt_mutation_starter::run(int workerIndex)
{
    if (workerIndex >= 0 && size_t(workerIndex) < engine.contexts_.size())
        engine.workerLoop(*engine.contexts_[size_t(workerIndex)], *this);
}

int32_t mlt_engine::mutate()
{
    uint64_t sum = 0;
    for (uint64_t n : stored_) sum += n;
    if (maxLength_ < 1 || sum == 0 || starts_.empty()) {
        if (log_) {
            log_->print("**! Image is completely black or").endl(1);
            log_->print("    there is not enough initial samples").endl(1);
        }
        return 0;
    }
    // Every context would hold ceil(sum / threads) chains, but it mutates
    // only its first kMutatedChains: the others would never change, so only
    // those are made. They start from the paths drawn by contribution, so
    // that they begin in the distribution they sample and short runs are not
    // biased towards the paths easiest to generate.
    const uint64_t perContext = (sum + uint64_t(threads_) - 1) / uint64_t(threads_);
    const size_t made = size_t(std::min<uint64_t>(perContext, kMutatedChains));
    for (size_t ci = 0; ci < contexts_.size(); ++ci) {
        MltThreadContext& ctx = *contexts_[ci];
        ctx.chains.resize(made);
        for (size_t j = 0; j < made; ++j) {
            MltChain& chain = ctx.chains[j];
            chain.vertices.swap(starts_[ci * kMutatedChains + j]);
            const int32_t n = int32_t(chain.vertices.size());
            if (n < 2) {  // a slot no path reached (cannot happen once one is offered)
                chain.vertices.clear();
                chain.luminance = 0.0f;
                continue;
            }
            for (p_ver& pv : chain.vertices) pv.ray.traceState = &ctx.state;
            evaluatePath(chain.vertices.data(), n);
            const Vec3f f = contribution(chain.vertices.data(), n);
            chain.luminance = luminance(f);
            chain.colour = chain.luminance > 0.0f ? f * (1.0f / chain.luminance) : Vec3f{0, 0, 0};
            float w;
            project(chain.vertices[size_t(n - 2)].position(), chain.x, chain.y, w);
            chain.weight = 0.0f;
        }
    }
    starts_.clear();
    stored_.clear();
    if (log_) log_->print("*** Mutating ").printUInt64(sum).print(" paths.").endl(1);
    clearImage();
    accepted_ = all_ = 0;
    claimed_.store(0);
    acceptedSoFar_.store(0);

    mlt_mutation_starter starter(*this);
    EasyThreadsGroup* group = scene_->instance() ? scene_->instance()->threadGroup() : nullptr;
    // Without workers the calling thread runs the first context alone.
    if (!group || threads_ == 1 || !group->run(&starter, threads_)) starter.run(0);
    if (scene_->userBreak() && log_) log_->print("**! Rendering interrupted.").endl(1);

    normaliseBorder(*image_, *filters_->footprint);
    // Scaled to the estimate's brightness, then through the scene's ray tone
    // mapper as the sampled render maps every sample it traces: the picture
    // looks as the same scene ray traced would.
    const float s = scale();
    for (int32_t yy = 0; yy < height_; ++yy)
        for (int32_t xx = 0; xx < width_; ++xx) {
            rgb* p = image_->pixelAt(xx, yy);
            float c[3] = {p->r * s, p->g * s, p->b * s};
            scene_->toneMapSample(c, 0.0f);
            p->r = c[0];
            p->g = c[1];
            p->b = c[2];
        }
    view_.showResult();
    if (log_) {
        const double pixels = double(width_) * double(height_);
        const double eff = all_ > 0 ? double(accepted_) / (double(all_) / 100.0) : 0.0;
        log_->print("*** Final stats: ").printDouble(double(accepted_) / pixels).print("/")
            .printDouble(double(all_) / pixels).print(" (efficiency = ").printUInt64(uint64_t(eff))
            .print("%)").endl(1);
    }
    return 1;
}

// ---------------------------------------------------------------- the view's entry

int32_t RenderView::renderMlt()
{
    Scene* s = scene();
    RenderSettings* r = s ? s->settings() : nullptr;
    if (!r) return 0;
    mlt_engine engine(*this, r->recurse, s->threadCount());
    if (!engine.init()) return 0;
    const uint64_t count = r->renderModeCount > 0 ? uint64_t(r->renderModeCount) : 0;
    engine.generateInitialPaths(count, 0);
    if (engine.initialPhaseBroken()) return -1;
    engine.mutate();
    return 1;
}
