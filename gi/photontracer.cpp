// Light tracing of the photon maps: passes, workers, the light-sampled
// emission and the routing of deposits into the maps.
#include "gi/photontracer.h"
#include "core/vecmath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "core/memorylimit.h"
#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "gi/photonmap.h"
#include "lights/lights_base.h"
#include "raytrace/lights.h"
#include "geometry/shapeobject.h"
#include "geometry/shapes/shape.h"
#include "raytrace/octree/octree.h"
#include "raytrace/pathelement.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/shadow.h"
#include "raytrace/surface.h"

namespace {

// Context flags of an emitted photon, and the global pass's deposit flag.
// An emitted photon is marked as coming straight from its light (0x40): the
// diffuse scatter clears the mark, so the "Global indirect" map receives
// only light that has bounced off a diffuse surface at least once. Without
// it that map held the direct light too, and the models that add the
// lights to it (11100, 11110, 11111) counted direct light twice.
constexpr uint32_t kPhotonRayFlags = 0x31801 | 0x40;
constexpr uint32_t kGlobalPassFlag = 0x80;
// Progress is summed, and the user's break polled, only this often.
constexpr uint64_t kSimplifiedBreakEvery = 1000;
// The simplified model's shuffle draws from a fixed stream, so every run
// shares the photons out alike.
constexpr int32_t kShuffleSeed = 180315475;

// Where a photon ray from a light's point starts to take hits: a point on
// an emitting shape lies on that shape only to float precision, half the
// time just inside it, and a ray from there meets its own shape at once,
// its photon lost to the light's own face. Secondary rays start past the
// same distance.
float lightRayStart(const Vec3f& origin) { return rayEpsilon(origin); }

void tracePhotonRay(TraceState& state, const Vec3f& origin, const Vec3f& direction, const Vec3f& power,
                    uint32_t flags)
{
    RayContextD ray;
    ray.rc.initBare(&state);
    ray.rc.origin = origin;
    ray.rc.direction = direction;
    ray.rc.tMin = lightRayStart(origin);
    ray.rc.flags = flags;
    ray.rc.weight = 1.0f;
    ray.rc.tracePhoton(power);
}

}  // namespace

PhotonScene::~PhotonScene() = default;

// ---------------------------------------------------------------- sink

struct LockedPhotonSink::Pending {
    PhotonMap* map;
    PhotonRecord* cell;  // null: a store of the photon
    PhotonRecord photon;
    Vec3f power;
};

struct alignas(64) LockedPhotonSink::Batch {
    Pending items[kBatch];
    std::atomic<uint32_t> count{0};
};

LockedPhotonSink::LockedPhotonSink(int threads)
{
    if (threads < 1) threads = 1;
    // Without room for the batches every record applies at once.
    batches_ = new (std::nothrow) Batch[size_t(threads)];
    threads_ = batches_ ? threads : 0;
}

LockedPhotonSink::~LockedPhotonSink()
{
    flushAll();
    delete[] batches_;
}

LockedPhotonSink::Batch* LockedPhotonSink::batchOf(int thread) const
{
    return thread >= 0 && thread < threads_ ? &batches_[thread] : nullptr;
}

void LockedPhotonSink::applyLocked(Batch& b)
{
    const uint32_t n = b.count.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < n; ++i) {
        Pending& p = b.items[i];
        if (p.cell) p.map->acceptDeposit(p.cell, p.power);
        else p.map->acceptPhoton(p.photon);
    }
    b.count.store(0, std::memory_order_relaxed);
}

void LockedPhotonSink::add(int thread, const Pending& p)
{
    Batch* b = batchOf(thread);
    if (!b) {
        std::lock_guard<std::mutex> lk(lock_);
        if (p.cell) p.map->acceptDeposit(p.cell, p.power);
        else p.map->acceptPhoton(p.photon);
        return;
    }
    // Only the owning worker adds to its batch; the count is atomic because
    // the progress counts read it from other threads.
    const uint32_t n = b->count.load(std::memory_order_relaxed);
    b->items[n] = p;
    if (n + 1 < kBatch) {
        b->count.store(n + 1, std::memory_order_relaxed);
        return;
    }
    std::lock_guard<std::mutex> lk(lock_);
    b->count.store(n + 1, std::memory_order_relaxed);
    applyLocked(*b);
}

void LockedPhotonSink::addPhoton(int thread, PhotonMap* map, const PhotonRecord& photon)
{
    add(thread, Pending{map, nullptr, photon, Vec3f{0, 0, 0}});
}

void LockedPhotonSink::addDeposit(int thread, PhotonMap* map, PhotonRecord* cell, const Vec3f& power)
{
    Pending p{map, cell, PhotonRecord{}, power};
    add(thread, p);
}

void LockedPhotonSink::flushThread(int thread)
{
    Batch* b = batchOf(thread);
    if (!b || b->count.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> lk(lock_);
    applyLocked(*b);
}

void LockedPhotonSink::flushAll()
{
    for (int t = 0; t < threads_; ++t) flushThread(t);
}

uint64_t LockedPhotonSink::storedAndDeposits(PhotonMap* const* maps, int count) const
{
    std::lock_guard<std::mutex> lk(lock_);
    uint64_t n = 0;
    for (int i = 0; i < count; ++i) n += maps[i]->photonCount + maps[i]->depositCount;
    for (int t = 0; t < threads_; ++t) n += batches_[t].count.load(std::memory_order_relaxed);
    return n;
}

// ---------------------------------------------------------------- routing

// A deposit's direction bytes hold the surface normal it landed on, so the
// lookups' direction test keeps photons of the far side of thin walls out.

void PhotonMaps::depositHit(RayContext& rc, const Vec3f& colour, const Vec3f& normal, uint32_t mask)
{
    const uint32_t f = rc.flags;
    if (f & kGlobalPassFlag) {
        if (mask & 0x15) global.deposit(rc, rc.point, colour, normal, rc.t);
        // Direct photons (0x40) reach the indirect map only on caustic paths
        // of surfaces that ask for them.
        if ((mask & 0x28) && (!(f & 0x40) || ((mask & 0x40) && (f & 0x40000))))
            globalIndirect.deposit(rc, rc.point, colour, normal, rc.t);
    } else if ((mask & 0x2) && (f & 0x40000)) {
        caustics.deposit(rc, rc.point, colour, normal, rc.t);
    }
}

void PhotonMaps::depositInto(bool indirect, RayContext& rc, const Vec3f& colour)
{
    (indirect ? globalIndirect : global).deposit(rc, rc.point, colour, rc.workingNormal, rc.t);
}

// ---------------------------------------------------------------- simplified model

photonmap_cripled_builder::photonmap_cripled_builder(MapBuilder* o, PhotonScene* s, PhotonContext* c, uint32_t f)
    : owner(o), scene(s), context(c), rayFlags(f)
{
    threads = context ? std::max(1, context->threadCount()) : 1;
}

photonmap_cripled_builder::~photonmap_cripled_builder()
{
    std::free(records);
    std::free(order);
}

bool photonmap_cripled_builder::collect(uint64_t count, float simplifiedPower)
{
    const LightList* list = scene->lights();
    if (!list || count == 0 || !(simplifiedPower > 0)) return true;
    if (count > SIZE_MAX / sizeof(LightPhoton)) return false;
    records = static_cast<LightPhoton*>(std::malloc(size_t(count) * sizeof(LightPhoton)));
    order = static_cast<LightPhoton**>(std::malloc(size_t(count) * sizeof(LightPhoton*)));
    if (!records || !order) return false;
    for (int32_t i = 0; i < list->count; ++i) {
        Light* l = list->lights[i];
        if (!l) continue;
        const float share = l->photonShare();
        if (!(share > 0)) continue;
        // Shares that add up past the whole (rounding) never write past the buffer.
        uint64_t n = uint64_t(double(count) * double(share) / double(simplifiedPower));
        n = std::min<uint64_t>({n, count - written, uint64_t(INT32_MAX)});
        if (n == 0) continue;
        const int32_t got = l->emitPhotons(int32_t(n), records + written);
        if (got > 0) written += std::min<uint64_t>(uint64_t(got), n);
    }
    for (uint64_t i = 0; i < written; ++i) order[i] = records + i;
    RanmarGenerator g;
    g.seed(kShuffleSeed);
    for (uint64_t i = 0; i < written; ++i) {
        const uint64_t j = std::min<uint64_t>(written - 1, uint64_t(double(g.next()) * double(written)));
        std::swap(order[i], order[j]);
    }
    return true;
}

void photonmap_cripled_builder::run(int worker)
{
    TraceState state;
    state.init(worker, 0);
    scene->bindState(state, worker);
    state.photonDeposits = owner->holder;
    owner->seedWorker(state, scene->randomSeedBase(), worker, threads);
    const uint64_t first = written * uint64_t(worker) / uint64_t(threads);
    const uint64_t last = worker == threads - 1 ? written : written * uint64_t(worker + 1) / uint64_t(threads);
    for (uint64_t i = first; i < last && running.load(); ++i) {
        if (worker == 0 && (i - first) % kSimplifiedBreakEvery == 0 && context) {
            if (!context->checkBreak()) {
                running.store(false);
                break;
            }
            context->progress(double(i - first) / double(std::max<uint64_t>(1, last - first)));
        }
        const LightPhoton& p = *order[i];
        if ((p.power.x + p.power.y + p.power.z) / 3.0f > 0.0f)
            tracePhotonRay(state, p.position, p.direction, p.power, rayFlags);
    }
    if (PhotonSampleSink* sink = owner->holder->sampleBuffer) sink->flushThread(state.threadIndex);
}

// ---------------------------------------------------------------- builder

SinkedMapBuilder::SinkedMapBuilder(PhotonMaps* h, PhotonContext* c, uint32_t m)
    : MapBuilder(c ? c->threadGroup() : nullptr, h, c, m), ownSink_(c ? std::max(1, c->threadCount()) : 1)
{
    previousSink_ = holder->sampleBuffer;
    if (!previousSink_) holder->sampleBuffer = &ownSink_;
}

SinkedMapBuilder::~SinkedMapBuilder()
{
    if (holder->sampleBuffer == &ownSink_) holder->sampleBuffer = previousSink_;
}

uint64_t SinkedMapBuilder::storedAndDeposits() const
{
    if (holder->sampleBuffer == &ownSink_) return ownSink_.storedAndDeposits(targets, targetCount);
    return MapBuilder::storedAndDeposits();
}

PhotonMapBuilder::PhotonMapBuilder(PhotonMaps* h, PhotonScene* s, PhotonContext* c, uint32_t m)
    : SinkedMapBuilder(h, c, m), scene(s)
{
}

PhotonMapBuilder::~PhotonMapBuilder() = default;

namespace {

float vertexUniform(void* g) { return static_cast<RanmarGenerator*>(g)->next(); }

// A point on the object's shape, sampled with the generator's numbers; the
// density of that point over the shape's area (0: none).
double samplePointOn(ShapeObject* object, RanmarGenerator& g, PathVertex& pv)
{
    pv = PathVertex{};
    pv.object = object;
    pv.shape = object->shape;
    pv.nextUniform = vertexUniform;
    pv.generator = &g;
    return double(object->shape->samplePoint(pv));
}

// Starts a light subpath (lv) aimed at the point of pv (rv): lv's direction
// is the one towards it. The start density: the pick probability times the
// density of the light's point (1 for point lights, one over the area for
// shapes).
double startTowards(const LightInfo& info, TraceState& state, const PathVertex& pv, p_ver& lv, p_ver& rv)
{
    Light* light = info.light;
    lv.ray.initBare(&state);
    rv.ray.initBare(&state);
    const double pick = double(info.power) * double(light->beginSubpath(lv));
    rv.ray.origin = pv.position;
    rv.ray.geometricNormal = pv.geometricNormal;
    lv.next = &rv;
    rv.previous = &lv;
    light->directionToNext(lv);
    return pick;
}

// The mean taken in double precision.
double meanDouble(const Vec3f& c) { return (double(c.x) + c.y + c.z) / 3.0; }

Vec3f scaled(const Vec3f& c, double f) { return Vec3f{float(c.x * f), float(c.y * f), float(c.z * f)}; }

// The cosine between a light's emitting face and a direction; lights with no
// face (their vertex carries no normal) emit alike in every direction.
double lightCosine(const p_ver& light, const Vec3f& direction)
{
    const Vec3f& n = light.ray.geometricNormal;
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) return 1.0;
    return double(dot(n, direction));
}

// The area density of the picker at a hit: the shape's sampling density
// times the object's pick weight.
double pickerDensity(const RayContext& rc)
{
    if (!rc.hitObject || !rc.hitShape) return 0.0;
    PathVertex pv{};
    pv.object = rc.hitObject;
    pv.shape = rc.hitShape;
    pv.position = rc.point;
    return double(rc.hitShape->inverseArea(&pv)) * double(rc.hitObject->pickWeight);
}

// Hands the photon to the surface at the context's hit, as a photon trace would.
void photonAtHit(RayContext& rc, const Vec3f& power)
{
    TraceState* s = rc.traceState;
    Vec3f p = power;
    if (s->volumeShader) s->volumeShader->filterPhoton(rc, p);
    if (Surface* sf = rc.hitObject ? rc.hitObject->surface : nullptr) sf->photonHit(rc, p);
}

// A photon ray from the light's point, walked to its nearest hit; false
// when it meets nothing or the recursion is exhausted.
bool walkFromLight(RayContextD& ray, TraceState& state, const Vec3f& origin, const Vec3f& direction, uint32_t flags,
                   float maxDistance)
{
    ray.rc.initBare(&state);
    ray.rc.origin = origin;
    ray.rc.direction = direction;
    ray.rc.tMin = lightRayStart(origin);
    ray.rc.flags = flags;
    ray.rc.weight = 1.0f;
    ray.rc.hitObject = &state.backgroundObject;
    ray.rc.hitShape = nullptr;
    const float t = ray.rc.traceDistance(maxDistance);
    return t < maxDistance && ray.rc.hitShape;
}

// The shadow walk from a photon's hit back to the light's point: true when
// it comes back with every channel exactly whole.
bool clearBackToLight(const RayContext& hit, const Vec3f& direction, float distance)
{
    Octree* o = hit.traceState->octree;
    if (!o) return true;
    RayContextD shadow;
    startShadowContext(shadow, hit);
    shadow.rc.direction = -direction;
    // The walk leaves on the side the photon came from, also where it met
    // the back of a face (the inside of a tube): started as if from the
    // front, it met that face again and the photon was lost.
    const Vec3f faceNormal = (hit.flags & RC_BACKSIDE) ? -hit.geometricNormal : hit.geometricNormal;
    shadow.rc.startSide = dot(faceNormal, direction) > 0.0f ? -2 : 2;
    shadow.rc.setShadowDistance(distance);
    Vec3f c{1, 1, 1};
    Octree::traceShadow(o, shadow.rc, c);
    return c.x == 1.0f && c.y == 1.0f && c.z == 1.0f;
}

}  // namespace

// ---------------------------------------------------------------- shape picker

const PhotonPickerElement* pickPhotonElement(const PhotonPickerElement* table, size_t count, float u)
{
    if (!table || count == 0) return nullptr;
    const float x = u * table[count - 1].value;
    size_t lo = 0, hi = count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (table[mid].value < x) lo = mid + 1;
        else hi = mid;
    }
    return &table[lo < count ? lo : count - 1];
}

bool PhotonShapePicker::build(ShapeObject* const* objects, size_t count)
{
    elements_.clear();
    double total = 0.0;
    for (size_t i = 0; i < count; ++i) {
        ShapeObject* o = objects[i];
        if (!o || !o->shape) continue;
        o->pickWeight = 0.0f;
        const float a = o->shape->area();
        if (!(a > 0.0f && std::isfinite(a))) continue;
        total += double(a);
        elements_.push_back(PhotonPickerElement{o, float(total)});
    }
    if (!(total > 0.0)) {
        elements_.clear();
        return false;
    }
    for (PhotonPickerElement& e : elements_) e.object->pickWeight = float(double(e.object->shape->area()) / total);
    return true;
}

ShapeObject* PhotonShapePicker::pick(float u) const
{
    const PhotonPickerElement* e = pickPhotonElement(elements_.data(), elements_.size(), u);
    return e ? e->object : nullptr;
}

// ---------------------------------------------------------------- emission

void PhotonMapBuilder::emitShapeSampled(TraceState& state, const LightInfo& info, uint32_t rayFlags)
{
    const PhotonShapePicker* picker = scene->shapePicker();
    if (!picker) return;
    RanmarGenerator& g = state.generator;
    ShapeObject* object = picker->pick(g.next());
    if (!object || !object->shape) return;
    PathVertex pv;
    const double area = samplePointOn(object, g, pv) * double(object->pickWeight);
    if (!(area > 0)) return;

    Light* light = info.light;
    p_ver lv{}, rv{};
    const double pick = startTowards(info, state, pv, lv, rv);
    if (!(pick > 0)) return;
    const Vec3f dir = lv.ray.direction;
    const double cr = -double(dot(pv.geometricNormal, dir));
    if (!(cr > 0)) return;
    light->evaluate(lv);
    const Vec3f emission = lv.colour;
    if (!(meanDouble(emission) > 0)) return;
    const double cl = lightCosine(lv, dir);
    if (!(cl > 0)) return;
    // The cosines are applied by the acceptance test.
    if (!(double(g.next()) < cl * cr)) return;
    const Vec3f between = pv.position - lv.ray.origin;
    const double d = double(length(between));
    if (!(d > 0)) return;
    const double w = light->directionDensity(lv);
    const double denom = kPiD * pick * (w * cr + area * d * d);
    if (!(denom > 0) || !std::isfinite(denom)) return;

    // The point's full hit, as the walk from the light finds it: nothing
    // nearer may block it, and it must be the sampled object.
    RayContextD ray;
    const float reach = float(d * (1.0 + 1e-4)) + rayEpsilon(pv.position);
    if (state.refusesDeeperTrace()) return;
    ++state.depth;
    if (walkFromLight(ray, state, lv.ray.origin, dir, rayFlags, reach) && ray.rc.hitObject == object &&
        std::fabs(double(ray.rc.t) - d) <= 1e-3 * d + double(rayEpsilon(pv.position)))
        photonAtHit(ray.rc, scaled(emission, 1.0 / denom));
    --state.depth;
}

void PhotonMapBuilder::emitThroughPortal(TraceState& state, const LightInfo& info, uint32_t rayFlags)
{
    const auto* portals = static_cast<const SkyportalDistributionArray*>(info.portals);
    RanmarGenerator& g = state.generator;
    const size_t n = portals->count;
    const double total = double(portals->elements[n - 1].cumulative);
    if (!(total > 0)) return;
    // The portal: the first whose running weight is not below v x total.
    const double v = double(g.next()) * total;
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (double(portals->elements[mid].cumulative) < v) lo = mid + 1;
        else hi = mid;
    }
    const SkyportalDistribution& portal = portals->elements[std::min(lo, n - 1)];
    const double portalShare = double(portal.weight) / total;
    const ShapePicker* shapes = portal.selection ? portal.selection->picker : nullptr;
    if (!shapes || shapes->count == 0 || !(portalShare > 0)) return;
    // The portal's shape by area: its share is its step of the running sum
    // (the objects' own pick weights belong to the scene's shape picker).
    const float u = g.next();
    size_t k = 0;
    while (k + 1 < shapes->count && shapes->elements[k].cumulative < u) ++k;
    const double shapeShare =
        double(shapes->elements[k].cumulative) - (k > 0 ? double(shapes->elements[k - 1].cumulative) : 0.0);
    ShapeObject* object = shapes->elements[k].object;
    if (!object || !object->shape || !(shapeShare > 0)) return;
    PathVertex pv;
    const double q = samplePointOn(object, g, pv) * shapeShare * portalShare;

    Light* light = info.light;
    p_ver lv{}, rv{};
    const double pick = startTowards(info, state, pv, lv, rv);
    const Vec3f dir = lv.ray.direction;
    const double dl = double(length(pv.position - lv.ray.origin));
    const double denom = kPiD * q * pick * dl * dl;
    if (!(denom > 0) || !std::isfinite(denom)) return;
    const double c1 = lightCosine(lv, dir);
    // A portal lets light through from either side: its face's orientation
    // is the modeller's accident.
    const double c2 = std::fabs(double(dot(pv.geometricNormal, dir)));
    if (!(c1 > 0) || !(c2 > 0)) return;
    light->evaluate(lv);
    const Vec3f emission = lv.colour;
    if (!(meanDouble(emission) > 0)) return;

    // On from the portal point into the scene, clear of the portal's own face.
    if (state.refusesDeeperTrace()) return;
    ++state.depth;
    RayContextD ray;
    const Vec3f start = pv.position + rayEpsilon(pv.position) * dir;
    if (walkFromLight(ray, state, start, dir, rayFlags, RAY_FAR))
        photonAtHit(ray.rc, scaled(emission, c1 * c2 / denom));
    --state.depth;
}

void PhotonMapBuilder::emitLightSampled(TraceState& state, const LightInfo& info, uint32_t rayFlags)
{
    Light* light = info.light;
    p_ver v{};
    v.ray.initBare(&state);
    const double pick = double(info.power) * double(light->beginSubpath(v));
    const double density = light->sampleNext(v);
    if (!(density > 0)) return;
    light->evaluate(v);
    const Vec3f emission = v.colour;
    if (meanDouble(emission) == 0.0) return;
    if (!(pick > 0)) return;
    const Vec3f dir = v.ray.direction;
    const double cl = lightCosine(v, dir);

    if (state.refusesDeeperTrace()) return;
    ++state.depth;
    RayContextD ray;
    if (walkFromLight(ray, state, v.ray.origin, dir, rayFlags, RAY_FAR)) {
        const RayContext& hit = ray.rc;
        const double d = double(hit.t);
        if (scene->photonShadowTest() && !clearBackToLight(hit, dir, hit.t)) {
            --state.depth;
            return;
        }
        const double cr = -double(dot(hit.geometricNormal, dir));
        // E c_l c_r / (pi P d^2 (A + D c_r / d^2)). Points the shape-sampled
        // way cannot reach (no picker, or the back of a shape) take the whole
        // weight, and then the hit's cosine and distance cancel.
        const double area = (cr > 0 && scene->shapePicker()) ? pickerDensity(hit) : 0.0;
        double f;
        if (area > 0) f = cl * cr / (kPiD * pick * (area * d * d + density * cr));
        else f = cl / (kPiD * pick * density);
        if (f > 0 && std::isfinite(f)) photonAtHit(ray.rc, scaled(emission, f));
    }
    --state.depth;
}

void PhotonMapBuilder::run(int worker)
{
    const int threads = context ? std::max(1, context->threadCount()) : 1;
    TraceState state;
    state.init(worker, 0);
    scene->bindState(state, worker);
    state.photonDeposits = holder;
    seedWorker(state, scene->randomSeedBase(), worker, threads);
    const uint32_t flags = rayFlags();

    uint64_t local = 0;
    float done = 0;
    for (uint64_t n = 0; runState() > 0; ++n) {
        if (!beginPhoton(worker, n, local, done)) break;
        const LightInfo* info = scene->lightTable().pick(state.generator.next());
        if (info && info->light) {
            const auto* portals = static_cast<const SkyportalDistributionArray*>(info->portals);
            if (portals && portals->count > 0 && portals->elements) {
                const float total = portals->elements[portals->count - 1].cumulative;
                if (state.generator.next() < total) {
                    emitThroughPortal(state, *info, flags);
                    continue;
                }
            }
            emitShapeSampled(state, *info, flags);
            emitLightSampled(state, *info, flags);
        }
    }
    if (holder->sampleBuffer) holder->sampleBuffer->flushThread(state.threadIndex);
    progress(local);
}

uint32_t PhotonMapBuilder::rayFlags() const
{
    return kPhotonRayFlags | ((mode & kBuildGlobal) ? kGlobalPassFlag : 0);
}

int PhotonMapBuilder::tracePass(const char* name)
{
    setupCounts();
    const bool refine = (mode & kBuildRefine) != 0;
    const double all = double(traceablePower) + double(simplifiedPower);
    const uint64_t traceable = all > 0 ? uint64_t(double(target) * double(traceablePower) / all) : 0;
    setTargetFlags();
    PGTextStream* log = context ? context->log() : nullptr;
    if (traceable > 0 && traceablePower > 0) {
        if (log) {
            log->print("*** ").print(refine ? "Refining" : "Tracing").print(" ").print(name).print(" photons");
            if (refine) log->print(" (m=").printFloat(countRecord().extraSamples).print(")");
            log->endl(1);
        }
        const int threads = context ? std::max(1, context->threadCount()) : 1;
        if (!group || threads <= 1 || !group->run(this, threads)) run(0);
    }
    if (simplifiedPower > 0 && runState() != 0 && target > traceable) {
        if (log) {
            log->print("*** ").print(refine ? "Refining" : "Tracing").print(" ").print(name)
                .print(" photons (simplified light model)").endl(1);
        }
        photonmap_cripled_builder simple(this, scene, context, rayFlags());
        // Without memory for the ready-made photons the model emits nothing.
        if (simple.collect(target - traceable, simplifiedPower) && simple.written > 0) {
            if (!group || simple.threads <= 1 || !group->run(&simple, simple.threads)) {
                simple.threads = 1;
                simple.run(0);
            }
            {
                std::lock_guard<std::mutex> lk(lock);
                emitted += simple.written;
            }
            if (!simple.running.load()) setRunState(0);
        }
    }
    // A pass that was not broken off ends its progress line at 100 %.
    if (context && runState() != 0) context->progress(1.0);
    return runState();
}

int PhotonMapBuilder::tracePasses(const char* name)
{
    if (const LightList* list = scene->lights()) {
        for (int32_t i = 0; i < list->count; ++i) {
            Light* l = list->lights[i];
            if (!l) continue;
            LightPowerRecord rec{nullptr, nullptr, 0.0f};
            l->power(rec);
            traceablePower += std::max(0.0f, rec.power);
            simplifiedPower += l->photonShare();
        }
    }
    PGTextStream* log = context ? context->log() : nullptr;
    if (!(traceablePower > 0) && !(simplifiedPower > 0)) {
        if (log) log->print("**! No ").print(name).print(" traceable lights").endl(1);
        return 1;
    }
    // A count of photons received is the count of records the maps will
    // hold: more than the machine has is refused before tracing.
    const double asked = countRecord().photons;
    if (asked < 0 &&
        !memlimit::fits(memlimit::bytesOf(uint64_t(std::min(-asked, 1.8e19)), sizeof(PhotonRecord)),
                        std::string(name) + " photon map of " + std::to_string(uint64_t(std::min(-asked, 1.8e19))) +
                            " photons"))
        return 0;
    prepareTargets();
    if (tracePass(name) == 0) return 0;

    const bool global = (mode & kBuildGlobal) != 0;
    if (global) {
        if (!holder->buildTree(holder->global, requestedStored(), "global", context)) return 0;
        if (!holder->buildTree(holder->globalIndirect, requestedStored(), "indirect global", context)) return 0;
        if (!holder->analyseGlobal(context)) return 0;
    } else {
        if (!holder->buildTree(holder->caustics, requestedStored(), "caustics", context)) return 0;
        if (!holder->analyseCaustics(context)) return 0;
    }
    const uint64_t stored = storedAndDeposits();
    const uint64_t firstEmitted = emitted;
    if (stored == 0) return 1;
    if (firstEmitted == 0) return 0;
    ratio = float(double(stored) / double(firstEmitted));

    mode |= kBuildRefine;
    if (tracePass(name) == 0) return 0;
    const float s = scaleTargets(firstEmitted);
    if (log && context && (context->debugFlags() & kPhotonDebugLines))
        log->print("DBG Scaling photonmap s=").printFloat(s).endl(1);
    return 1;
}

int PhotonMaps::tracePhotons(PhotonScene& scene, PhotonContext* context, uint32_t mode, const char* name)
{
    PGTextStream* log = context ? context->log() : nullptr;
    const bool debug = log && (context->debugFlags() & kPhotonDebugLines);
    if (!scene.prepare(mode)) {
        scene.release();
        return 0;
    }
    if (debug) log->print("DBG ").print(name).print(" picker done").endl(1);
    int result;
    {
        PhotonMapBuilder builder(this, &scene, context, mode);
        result = builder.tracePasses(name);
        if (debug) log->print("DBG Photon cleanup").endl(1);
        scene.release();
    }
    if (debug) log->print("DBG Photon cleanup done").endl(1);
    // A stopped or failed build leaves no half-traced maps behind.
    if (result == 0) {
        if (mode & kBuildGlobal) {
            global.clear();
            globalIndirect.clear();
        } else {
            caustics.clear();
        }
    }
    return result;
}
