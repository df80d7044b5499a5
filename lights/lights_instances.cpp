// Light instance groups: the placement push, the power-picked and importance
// loops over the node's light table, and the instance power.
#include "lights/lights_instances.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <vector>

#include "lights/lights_area_groups.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"

// Lights of a shared node are asked as if they stood where one instance puts them. For direct
// lighting the placement is pushed on the trace state, the lights without positive power are added
// in full, and the rest are estimated by picking from the node's table; the destructor then
// restores the outer placement. For paths, beginSubpath lets a picked member start in node space,
// moves the vertex to world space and leaves member and placement address in it, so the later path
// calls find the member without a new pick. The trace state carries the nesting depth for
// illuminate, while power passes its own counter along in the record.
PlacementPush::PlacementPush(TraceState* ts, const Placement& inner)
    : state(ts), saved(ts ? ts->lightPlacement : nullptr)
{
    if (!state) return;
    const auto* outer = static_cast<const Placement*>(saved);
    // The trace state will point into this object, so it must stay alive and in place until
    // popped, and nested pushes must end in reverse order.
    composed = outer ? outer->composeAfter(inner) : inner;
    state->lightPlacement = &composed;
    ++state->lightNesting;
}

Vec3f placedAxis(const Placement& pl, const Vec3f& n, bool isNormal)
{
    // With no rotation and scale (2, 1, 1), the normal (0.707, 0.707, 0) becomes (0.354, 0.707,
    // 0), then (0.447, 0.894, 0) at unit length; as a direction it would become (0.894, 0.447, 0).
    const Vec3f s = isNormal ? Vec3f{1.0f / pl.scale.x, 1.0f / pl.scale.y, 1.0f / pl.scale.z} : pl.scale;
    const Vec3f w = (n.x * s.x) * pl.rotation[0] + (n.y * s.y) * pl.rotation[1] + (n.z * s.z) * pl.rotation[2];
    const float l = length(w);
    // A zero scale component can make the length infinite or NaN, and the axis then comes back
    // unchanged. A zero axis stays zero, which areaFactor relies on to recognise a vertex without
    // a normal.
    return l > 0.0f && std::isfinite(l) ? w / l : n;
}

void placeVertex(const Placement& pl, p_ver& v)
{
    v.ray.origin = pl.toWorld(v.ray.origin);
    v.ray.geometricNormal = placedAxis(pl, v.ray.geometricNormal, true);
    v.ray.shadingNormal = placedAxis(pl, v.ray.shadingNormal, false);
}

PlacementPush::~PlacementPush()
{
    if (!state) return;
    state->lightPlacement = saved;
    --state->lightNesting;
}

// A null instance is accepted: prepared() then stays false and the group gives no light. The
// position is copied once here, while the other methods read the placement through the instance at
// each call.
void LightInstanceGroup::initInstance(ShNodeInstance* inst, const AdaptiveSampleSettings& s)
{
    instance = inst;
    sampling = s;
    flags = LF_CAST_SHADOWS;
    color = Vec3f{1, 1, 1};
    position = inst ? inst->placement.position : Vec3f{0, 0, 0};
}

// An empty table still counts as prepared, so a node that holds only lights without power can
// shine through addUnpicked.
bool LightInstanceGroup::prepared() const { return instance && instance->node && instance->node->lightTable; }

// Call it only after prepared(), since it follows instance and node unchecked. With a limit of 2,
// groups are asked at nesting 0 and 1 and refused at 2.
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

void LightInstanceGroup::addUnpicked(RayContext& rc, WeightSampler& lobe, Vec3f& colour) const
{
    for (ObjectHolder* group : instance->node->groups)
        group->forEachLight([&](GroupLight* l) {
            // This test must stay the complement of the table's positive-power rule; otherwise a
            // light would be counted twice or lost.
            if (!l->light || l->power > 0.0f) return;
            // Each light gets its own variable because illuminate starts by clearing its output,
            // which would wipe the sum so far.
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
    // Done before the table is looked at, because table() is null for a node whose lights all lack
    // power.
    addUnpicked(rc, lobe, colour);
    const LightPowerTable* t = table();
    if (!t) return;
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, g.next(), false);
    do {
        const LightInfo* info = t->pick(g.next());
        Vec3f s{0, 0, 0};
        const float p = info ? info->power : 0.0f;   // the pick probability
        if (p > 0.0f && info->light) sampleGroupMember(rc, lobe, info->light, p, stats.jitterScale, s);
        const float sv[3] = {s.x, s.y, s.z};
        // A failed pick counts as a black sample. Leaving it out would raise the mean: samples 2,
        // 0, 2, 0 average to 1, not 2.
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
    // Nested groups receive this same counter through the record, so a cycle of nodes ends at the
    // limit. A caller that passes none starts at 0.
    int32_t* depth = rec.depth ? rec.depth : &local;
    if (*depth >= node->nestingLimit) return;
    ++*depth;
    double sum = 0.0;
    for (ObjectHolder* group : node->groups)
        group->forEachLight([&](GroupLight* l) {
            if (!l->light) return;
            LightPowerRecord r{rec.sceneBounds, depth, 0.0f};
            l->light->power(r);
            if (r.power > 0.0f) sum += r.power;
        });
    // Taken back before returning, so that sibling groups start from the same depth.
    --*depth;
    const float f = instance->placement.areaMagnification();
    // A sum of 8 with magnification 2 gives 8 / 4 = 2. A zero or NaN magnification gives 0 instead
    // of a division by zero.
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
    // The table serves here as a plain list of candidates; its pick probabilities are not read. An
    // element without info is passed on as a null light.
    colour += importanceGroupLight(rc, lobe, sampling, size_t(t->count()), [t](size_t i) {
        const LightInfo* info = t->element(int32_t(i)).info;
        return info ? info->light : nullptr;
    });
}

// ---------------------------------------------------------------- path operations

float LightInstanceGroup::areaFactor(const p_ver& v) const
{
    if (!instance) return 0.0f;
    // A patch grows by the scale across its own normal; a vertex without a
    // normal keeps the placement's mean magnification.
    const Vec3f& n = v.ray.geometricNormal;
    if (!(n == Vec3f{0, 0, 0})) return instance->placement.lightDirectionAreaFactor(n);
    const float f = instance->placement.areaMagnification();
    return f > 0.0f && std::isfinite(f) ? 1.0f / f : 0.0f;
}

// The placement is compared by address, so two instances of one node stay distinct even when their
// placements are equal. All tests come before the cast, as the element may be the group itself.
Light* LightInstanceGroup::vertexMember(const p_ver& v) const
{
    if (!v.element || v.element == this || !(v.ray.flags & RC_PLACEMENT)) return nullptr;
    return v.ray.attachedPlacement == &instance->placement ? static_cast<Light*>(v.element) : nullptr;
}

float LightInstanceGroup::beginSubpath(p_ver& v)
{
    // Set before the early returns: after a failed start the element is the group, vertexMember
    // answers null, and the later path calls yield 0 or black.
    v.element = this;
    const LightPowerTable* t = table();
    RanmarGenerator* g = v.ray.traceState ? &v.ray.traceState->generator : nullptr;
    if (!prepared() || !t || !g) return 0.0f;
    const LightInfo* info = t->pick(g->next());
    if (!info || !info->light || !(info->power > 0.0f)) return 0.0f;
    // No placement is pushed here, so the member starts in node space and the vertex is moved only
    // once, below.
    const float d = info->light->beginSubpath(v);
    // From node space to world space: points by the placement; a surface
    // normal by the inverse scale (so it stays perpendicular to the placed
    // surface under an uneven scale), while the axis a line light keeps in
    // the shading normal is a direction along the light and takes the scale.
    const Placement& pl = instance->placement;
    placeVertex(pl, v);
    v.ray.flags |= RC_PLACEMENT;
    v.ray.attachedPlacement = &instance->placement;
    if (!v.element || v.element == this) v.element = info->light;
    // areaFactor needs the world-space normal, so this follows placeVertex. A member density of
    // 0.5, a factor of 0.25 and a pick probability of 0.2 give 0.025.
    return d * areaFactor(v) * info->power;
}

// Forms the same product as beginSubpath, so a change to one must be made in both. The member's
// pick probability is found by a linear search of the table.
float LightInstanceGroup::endDensity(p_ver& v)
{
    Light* m = vertexMember(v);
    const LightPowerTable* t = table();
    if (!m || !t) return 0.0f;
    for (int32_t i = 0; i < t->count(); ++i) {
        const LightInfo* info = t->element(i).info;
        if (info && info->light == m) return m->endDensity(v) * areaFactor(v) * info->power;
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
    // The maker is stored only while the slot is empty, so repeated calls change nothing and a
    // maker already installed stays.
    ObjectHolder::lightInstanceMaker.compare_exchange_strong(none, &newLightInstanceGroup, std::memory_order_acq_rel);
}
