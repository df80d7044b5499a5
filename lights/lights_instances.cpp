// Light instance groups: the placement push, the power-picked and importance
// loops over the node's light table, and the instance power.
#include "lights/lights_instances.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <vector>

#include "raytrace/scene/instances.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"

namespace {

// Pushes the instance's placement (composed over the one already there) and
// pops it again, also when the member's call unwinds.
class PlacementPush {
public:
    PlacementPush(TraceState* ts, const Placement& inner) : state(ts), saved(ts ? ts->lightPlacement : nullptr)
    {
        if (!state) return;
        const auto* outer = static_cast<const Placement*>(saved);
        composed = outer ? outer->composeAfter(inner) : inner;
        state->lightPlacement = &composed;
        ++state->lightNesting;
    }
    ~PlacementPush()
    {
        if (!state) return;
        state->lightPlacement = saved;
        --state->lightNesting;
    }
    PlacementPush(const PlacementPush&) = delete;
    PlacementPush& operator=(const PlacementPush&) = delete;

private:
    TraceState* state;
    const void* saved;
    Placement composed;
};

struct WeightRestore {
    RayContext& rc;
    float saved;
    ~WeightRestore() { rc.weight = saved; }
};

}  // namespace

void LightInstanceGroup::initInstance(ShNodeInstance* inst, const AdaptiveSampleSettings& s)
{
    instance = inst;
    sampling = s;
    flags = LF_CAST_SHADOWS;
    color = Vec3f{1, 1, 1};
    position = inst ? inst->placement.position : Vec3f{0, 0, 0};
}

bool LightInstanceGroup::prepared() const { return instance && instance->node && instance->node->lightTable; }

bool LightInstanceGroup::tooDeep(const TraceState* ts) const
{
    // A lamp that places itself (or a cycle of nodes) would ask itself
    // without end; like the instance's geometry it stops at the limit.
    return ts->lightNesting >= instance->node->nestingLimit;
}

const LightPowerTable* LightInstanceGroup::table() const
{
    if (!instance || !instance->node) return nullptr;
    const LightPowerTable* t = instance->node->lightTable;
    return t && t->count() > 0 && t->totalPower() > 0.0f ? t : nullptr;
}

void LightInstanceGroup::sampleMember(RayContext& rc, WeightSampler& lobe, Light* m, float p, float jitterScale,
                                      Vec3f& out)
{
    WeightRestore restore{rc, rc.weight};
    rc.weight = restore.saved * std::min(1.0f, jitterScale / p);
    Vec3f c{0, 0, 0};
    m->illuminate(rc, lobe, c);
    out = c / p;
}

void LightInstanceGroup::addUnpicked(RayContext& rc, WeightSampler& lobe, Vec3f& colour) const
{
    for (dlistel* c = instance->node->groups.head; c; c = c->next)
        static_cast<ObjectHolder*>(c->data)->forEachLight([&](GroupLight* l) {
            if (!l->light || l->power > 0.0f) return;
            Vec3f one{0, 0, 0};
            l->light->illuminate(rc, lobe, one);
            colour += one;
        });
}

void LightInstanceGroup::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    if (!prepared() || !rc.traceState || tooDeep(rc.traceState)) return;
    PlacementPush push(rc.traceState, instance->placement);
    addUnpicked(rc, lobe, colour);
    const LightPowerTable* t = table();
    if (!t) return;
    RanmarGenerator& g = rc.traceState->generator;
    const size_t n = t->count();
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, g.next(), false);
    do {
        const float u = g.next();
        size_t lo = 0, hi = n;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (t->element(int32_t(mid)).key < u) lo = mid + 1;
            else hi = mid;
        }
        // Rounding may leave the last running share just below 1.
        const LightPowerTable::light_bstel& e = t->element(int32_t(std::min(lo, n - 1)));
        Vec3f s{0, 0, 0};
        const float p = e.info ? e.info->power : 0.0f;   // the pick probability
        if (p > 0.0f && e.info && e.info->light) sampleMember(rc, lobe, e.info->light, p, stats.jitterScale, s);
        const float sv[3] = {s.x, s.y, s.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float r[3];
    stats.mean(r);
    colour += Vec3f{r[0], r[1], r[2]};
}

void LightInstanceGroup::power(LightPowerRecord& rec)
{
    rec.power = 0.0f;
    if (!instance || !instance->node) return;
    NodeOctree* node = instance->node;
    int32_t local = 0;
    int32_t* depth = rec.depth ? rec.depth : &local;
    if (*depth >= node->nestingLimit) return;
    ++*depth;
    double sum = 0.0;
    for (dlistel* c = node->groups.head; c; c = c->next)
        static_cast<ObjectHolder*>(c->data)->forEachLight([&](GroupLight* l) {
            if (!l->light) return;
            LightPowerRecord r{rec.sceneBounds, depth, 0.0f};
            l->light->power(r);
            if (r.power > 0.0f) sum += r.power;
        });
    --*depth;
    const float f = instance->placement.areaMagnification();
    rec.power = f > 0.0f ? float(sum / (double(f) * f)) : 0.0f;
}

void LightInstanceGroupImportance::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    if (!prepared() || !rc.traceState || tooDeep(rc.traceState)) return;
    PlacementPush push(rc.traceState, instance->placement);
    addUnpicked(rc, lobe, colour);
    const LightPowerTable* t = table();
    if (!t) return;
    // The weights live for this call only.
    const size_t n = t->count();
    std::vector<float> weight(n), running(n);
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        Light* l = t->element(int32_t(i)).info ? t->element(int32_t(i)).info->light : nullptr;
        weight[i] = l ? std::max(0.0f, l->estimateIllumination(rc, lobe)) : 0.0f;
        total += weight[i];
        running[i] = float(total);
    }
    if (!(total > 0.0)) return;
    running.back() = 3.4028235e38f;
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, g.next(), false);
    do {
        const float target = float(double(g.next()) * total);
        size_t i = size_t(std::lower_bound(running.begin(), running.end(), target) - running.begin());
        // A member of estimate 0 is never picked: its interval is empty.
        while (i + 1 < n && !(weight[i] > 0.0f)) ++i;
        const float p = float(double(weight[i]) / total);
        Vec3f s{0, 0, 0};
        if (p > 0.0f) sampleMember(rc, lobe, t->element(int32_t(i)).info->light, p, stats.jitterScale, s);
        const float sv[3] = {s.x, s.y, s.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float r[3];
    stats.mean(r);
    colour += Vec3f{r[0], r[1], r[2]};
}

// ---------------------------------------------------------------- path operations

float LightInstanceGroup::areaFactor() const
{
    const float f = instance ? instance->placement.areaMagnification() : 0.0f;
    return f > 0.0f && std::isfinite(f) ? 1.0f / f : 0.0f;
}

Light* LightInstanceGroup::vertexMember(const p_ver& v) const
{
    if (!v.element || v.element == this || !(v.ray.flags & RC_PLACEMENT)) return nullptr;
    return v.ray.attachedPlacement == &instance->placement ? static_cast<Light*>(v.element) : nullptr;
}

float LightInstanceGroup::beginSubpath(p_ver& v)
{
    v.element = this;
    const LightPowerTable* t = table();
    RanmarGenerator* g = v.ray.traceState ? &v.ray.traceState->generator : nullptr;
    if (!prepared() || !t || !g) return 0.0f;
    const LightInfo* info = t->pick(g->next());
    if (!info || !info->light || !(info->power > 0.0f)) return 0.0f;
    const float d = info->light->beginSubpath(v);
    // From node space to world space: points by the placement, normals (and
    // the axis a line light keeps in the shading normal) turned and scaled.
    const Placement& pl = instance->placement;
    auto turn = [&pl](const Vec3f& n) {
        const Vec3f w = (n.x * pl.scale.x) * pl.rotation[0] + (n.y * pl.scale.y) * pl.rotation[1] +
                        (n.z * pl.scale.z) * pl.rotation[2];
        const float l = length(w);
        return l > 0.0f && std::isfinite(l) ? w / l : n;
    };
    v.ray.origin = pl.toWorld(v.ray.origin);
    v.ray.geometricNormal = turn(v.ray.geometricNormal);
    v.ray.shadingNormal = turn(v.ray.shadingNormal);
    v.ray.flags |= RC_PLACEMENT;
    v.ray.attachedPlacement = &instance->placement;
    if (!v.element || v.element == this) v.element = info->light;
    return d * areaFactor() * info->power;
}

float LightInstanceGroup::endDensity(p_ver& v)
{
    Light* m = vertexMember(v);
    const LightPowerTable* t = table();
    if (!m || !t) return 0.0f;
    for (int32_t i = 0; i < t->count(); ++i) {
        const LightInfo* info = t->element(i).info;
        if (info && info->light == m) return m->endDensity(v) * areaFactor() * info->power;
    }
    return 0.0f;
}

void LightInstanceGroup::evaluate(p_ver& v)
{
    Light* m = vertexMember(v);
    if (!m) {
        v.colour = Vec3f{0, 0, 0};
        return;
    }
    // The member reads its own placement (a line's axis) where the instance puts it.
    PlacementPush push(v.ray.traceState, instance->placement);
    m->evaluate(v);
}

float LightInstanceGroup::directionDensity(p_ver& v)
{
    Light* m = vertexMember(v);
    return m ? m->directionDensity(v) : 0.0f;
}

float LightInstanceGroup::sampleNext(p_ver& v)
{
    Light* m = vertexMember(v);
    return m ? m->sampleNext(v) : 0.0f;
}

namespace {

template <class T>
T* makeIn(ShapePool& pool)
{
    void* mem = pool.allocate(&pool, sizeof(T), 16u);
    if (!mem) return nullptr;
    static const T prototype{};
    return new (mem) T(prototype);
}

}  // namespace

Light* newLightInstanceGroup(ShapePool& pool, ShNodeInstance* instance, uint32_t flagsIn, const void* lightOptions)
{
    AdaptiveSampleSettings s{100, 100, 0.0f};
    if (lightOptions) s = *static_cast<const AdaptiveSampleSettings*>(lightOptions);
    LightInstanceGroup* g = (flagsIn & 0x2) ? makeIn<LightInstanceGroupImportance>(pool) : makeIn<LightInstanceGroup>(pool);
    if (g) g->initInstance(instance, s);
    return g;
}

void installLightInstanceGroups()
{
    ObjectHolder::LightInstanceMaker none = nullptr;
    ObjectHolder::lightInstanceMaker.compare_exchange_strong(none, &newLightInstanceGroup, std::memory_order_acq_rel);
}
