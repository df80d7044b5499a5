// The shape light: one emitting shape sampled by area, the shape group light
// (its member table, the group rule, its path-element answers), and the light
// every emitting mesh tag becomes.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "geometry/shapes/shape.h"
#include "lights/lights_area.h"
#include "lights/lights_area_common.h"
#include "lights/lights_presample.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

using namespace arealights;

namespace {

// The shape's sampling bounds (moving shapes answer several boxes); false
// when it has none.
bool shapeBounds(Shape* s, Box3f& out)
{
    if (!s) return false;
    Box3f boxes[64];
    int32_t depth = 0;
    BoundRequest req{boxes, &depth, 0.0f, 1.0f};
    const int32_t n = s->addBoundPoints(req);
    if (n <= 0) return false;
    out = boxes[0];
    for (int32_t k = 1; k < n && k < 64; ++k) out.extendBox(boxes[k]);
    return true;
}

// The mean emission of a member: its texture at the shape's reference point
// times the shape's area.
float memberEmission(const LightShapeMember& m, const Vec3f& colour)
{
    float mean = mean3(colour);
    if (m.texture) {
        Vec3f c{0, 0, 0};
        m.shape->centre(&c);
        Rgba t;
        m.texture->evaluate(t, c);
        mean = (t.r + t.g + t.b) / 3.0f;
    }
    return mean * m.shape->area();
}

}  // namespace

// ---------------------------------------------------------------- shape light

bool LightShapeBase::bindShape(Shape* s, const Vec3f& colour, const AdaptiveSampleSettings& settings)
{
    if (!s) return false;
    Box3f box{};
    BoundRequest req{&box, nullptr, 0.0f, 1.0f};
    if (s->addBoundPoints(req) <= 0) return false;
    shape = s;
    sampling = settings;
    position = (box.lo + box.hi) * 0.5f;
    const Vec3f h = (box.hi - box.lo) * 0.5f;
    boundRadiusSq = dot(h, h);
    color = colour;
    colorMean = mean3(colour);
    flags = LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF;
    return true;
}

bool LightShapeBase::positionAt(Vec3f& out, float)
{
    out = position;
    return true;
}

bool LightShapeBase::behindSurface(const RayContext& rc) const
{
    // Under an instance's placement the bounds move and grow: no early out.
    if (rc.traceState && rc.traceState->lightPlacement) return false;
    return sphereBehind(rc, position, boundRadiusSq);
}

void LightShapeBase::sampleShape(RayContext& rc, WeightSampler& lobe, Shape* s, Texture* tex, float pdfScale,
                                 float u1, float u2, Vec3f& out)
{
    out = Vec3f{0, 0, 0};
    PathVertex pv{};
    pv.nextUniform = generatorNext;
    pv.generator = &rc.traceState->generator;
    float pdf = s->samplePointAt(pv, u1, u2) * pdfScale;
    if (const auto* pl = static_cast<const Placement*>(rc.traceState->lightPlacement)) {
        // Asked through a light instance group: the shape where the instance
        // puts it, its area grown by the placement's scale.
        pv.position = pl->toWorld(pv.position);
        pv.geometricNormal = placedDirection(rc.traceState, pv.geometricNormal);
        const float grow = pl->areaMagnification();
        if (grow > 0.0f && std::isfinite(grow)) pdf /= grow;
    }
    RayContextD shadow;
    startShadowContext(shadow, rc);
    shadow.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    const Vec3f toP = pv.position - shadow.rc.origin;
    const float e = length(toP);
    if (!(e > 0.0f) || !(pdf > 0.0f)) return;
    const Vec3f L = toP / e;
    const float cosE = (flags & LF_ISOTROPIC) ? 1.0f : -dot(pv.geometricNormal, L);
    const float g = (flags & LF_TWO_SIDED) ? std::fabs(cosE) : std::max(0.0f, cosE);
    Vec3f rgb;
    lobe.weight(rc, L, rgb);
    rgb *= g;
    if (!(mean3(rgb) > 0.0f)) return;
    shadow.rc.direction = L;
    shadow.rc.t = e;
    if (tex) {
        Rgba t;
        if (tex->textureFlags() & TF_EMISSION_DIRECTION) {
            // The emission towards the lit point, in the emitter's own frame
            // when a placement moved it.
            RayContext towards;
            towards.initBare(rc.traceState);
            towards.origin = shadow.rc.origin;
            towards.point = pv.position;
            towards.direction = L;
            if (const auto* pl = static_cast<const Placement*>(rc.traceState->lightPlacement))
                towards.direction = normalize(pl->directionToNode(L));
            tex->evaluateAtHit(t, towards);
        } else {
            tex->evaluate(t, pv.position);
        }
        rgb = Vec3f{rgb.x * t.r, rgb.y * t.g, rgb.z * t.b};
    } else {
        rgb = Vec3f{rgb.x * color.x, rgb.y * color.y, rgb.z * color.z};
    }
    if ((rc.flags & RC_LIGHT_SAMPLED) && (flags & LF_LOBE_WEIGHTED)) pdf += lobe.density(rc, L) * g / (e * e);
    if (!(mean3(rgb) > 0.0f)) return;
    if ((flags & LF_CAST_SHADOWS) && (shadow.rc.flags & RC_INITIAL2) && rc.traceState->octree) {
        shadow.rc.setShadowDistance(e);
        Octree::traceShadow(rc.traceState->octree, shadow.rc, rgb);
    }
    const float fall = (flags & LF_PHYSICAL_FALLOFF) ? kPi * e * e : 1.0f;
    out = rgb / (fall * pdf);
}

void LightShapeBase::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    if (!shape || behindSurface(rc)) return;
    Texture* tex = (flags & LF_COLOR_TEXTURED) ? colorTexture : nullptr;
    colour = meanOfSamples(rc, [&](float u1, float u2) {
        Vec3f s;
        sampleShape(rc, lobe, shape, tex, 1.0f, u1, u2, s);
        return s;
    });
}

Vec3f LightShapeBase::meanOfSamples(RayContext& rc, const std::function<Vec3f(float u1, float u2)>& sample)
{
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.generator = &g;
    stats.stratified = true;
    stats.init(sampling, rc.weight, g.next(), true);
    stats.drawOffsets();
    do {
        const Vec3f s = sample(stats.offset[0], stats.offset[1]);
        const float sv[3] = {s.x, s.y, s.z};
        stats.addSample(sv);
    } while (stats.needsMore());
    float m[3];
    stats.mean(m);
    return Vec3f{m[0], m[1], m[2]};
}

void LightShapeBase::power(LightPowerRecord& rec) { rec.power = meanIntensity(); }
void LightShapeBase::release(void*) {}
void LightShapeBase::evaluate(p_ver& v)
{
    // The emission at the vertex's point of the shape.
    if ((flags & LF_COLOR_TEXTURED) && colorTexture) {
        Rgba c;
        colorTexture->evaluate(c, v.ray.origin);
        v.colour = c.rgb();
        return;
    }
    v.colour = color;
}

float LightShapeBase::beginSubpathAlt(p_ver& v)
{
    // The vertex from the two numbers the context carries.
    if (!shape) return 0.0f;
    PathVertex pv{};
    pv.generator = vertexGenerator(v);
    pv.nextUniform = pv.generator ? generatorNext : nullptr;
    const float pdf = shape->samplePointAt(pv, v.ray.u, v.ray.v);
    v.ray.origin = pv.position;
    v.ray.geometricNormal = pv.geometricNormal;
    v.element = this;
    return pdf;
}

float LightShapeBase::pathElement1(p_ver& v) { return endDensity(v); }

float LightShapeBase::endDensity(p_ver& v)
{
    if (!shape) return 0.0f;
    PathVertex pv{};
    pv.position = v.ray.origin;
    pv.geometricNormal = v.ray.geometricNormal;
    return shape->inverseArea(&pv);
}

float LightShapeBase::beginSubpath(p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    if (!shape || !g) return 0.0f;
    PathVertex pv{};
    pv.nextUniform = generatorNext;
    pv.generator = g;
    const float pdf = shape->samplePoint(pv);
    v.ray.origin = pv.position;
    v.ray.geometricNormal = pv.geometricNormal;
    v.element = this;
    return pdf;
}

float LightShapeBase::directionDensity(p_ver& v) { return emitterDirectionDensity(flags, v); }
float LightShapeBase::sampleNext(p_ver& v) { return emitterSampleNext(flags, v); }

// ---------------------------------------------------------------- shape group light

bool LightShapeGroup::allocMembers(int32_t n, AreaLightPool* pool)
{
    freeMembers();
    if (n <= 0) return true;
    const size_t bytes = size_t(n) * sizeof(LightShapeMember);
    members = static_cast<LightShapeMember*>(pool ? pool->allocate(bytes, 16u) : std::malloc(bytes));
    if (!members) return false;
    membersOnHeap = pool == nullptr;
    for (int32_t i = 0; i < n; ++i) members[i] = LightShapeMember{-1.0f, 0.0f, nullptr, nullptr};
    memberCount = n;
    return true;
}

void LightShapeGroup::initMemberWeights(int32_t n)
{
    for (int32_t i = 0; i < std::min(n, memberCount); ++i) members[i].probability = -1.0f;
}

void LightShapeGroup::freeMembers()
{
    if (membersOnHeap) std::free(members);
    membersOnHeap = false;
    members = nullptr;
    memberCount = 0;
}

bool LightShapeGroup::finish(int32_t n, const AdaptiveSampleSettings& s, bool twoSided, bool lobeWeighted)
{
    n = std::max(0, std::min(n, memberCount));
    const Vec3f white{1, 1, 1};
    Box3f box{};
    bool bounded = false;
    numbersNeeded = 2;
    double sum = 0.0;
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        LightShapeMember& m = members[i];
        Box3f b;
        if (!m.shape || !shapeBounds(m.shape, b)) {
            m.probability = 0.0f;
            continue;
        }
        if (bounded) box.extendBox(b);
        else box = b;
        bounded = true;
        numbersNeeded = std::max(numbersNeeded, m.shape->sampleDimensions());
        if (m.probability == -1.0f) m.probability = memberEmission(m, white);
        if (!(m.probability > 0.0f) || !std::isfinite(m.probability)) continue;
        sum += m.probability;
        members[kept++] = m;
    }
    // Members that emit nothing are dropped; the rest are normalised.
    memberCount = kept;
    double running = 0.0;
    for (int32_t i = 0; i < kept; ++i) {
        members[i].probability = float(members[i].probability / sum);
        running += members[i].probability;
        members[i].cumulative = float(running);
    }
    if (kept > 0) members[kept - 1].cumulative = 1.000001f;
    sampling = s;
    if (bounded) {
        position = (box.lo + box.hi) * 0.5f;
        const Vec3f h = (box.hi - box.lo) * 0.5f;
        boundRadiusSq = dot(h, h);
    }
    shape = kept > 0 ? members[0].shape : nullptr;
    color = white;
    colorMean = 1.0f;
    flags = LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF | (twoSided ? LF_TWO_SIDED : 0u) |
            (lobeWeighted ? LF_LOBE_WEIGHTED : 0u);
    return bounded;
}

int32_t LightShapeGroup::pick(float u) const
{
    if (memberCount <= 0) return -1;
    int32_t lo = 0, hi = memberCount - 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (members[mid].cumulative < u) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

float LightShapeGroup::memberDensity(int32_t i, Shape* s, const Vec3f& p, const Vec3f& n) const
{
    if (i < 0 || i >= memberCount || !s || members[i].shape != s) return 0.0f;
    PathVertex pv{};
    pv.position = p;
    pv.geometricNormal = n;
    pv.shape = s;
    return s->inverseArea(&pv) * members[i].probability;
}

void LightShapeGroup::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    if (memberCount <= 0 || behindSurface(rc)) return;
    colour = meanOfSamples(rc, [&](float u1, float u2) {
        const LightShapeMember& m = members[pick(u2)];
        Vec3f s;
        sampleShape(rc, lobe, m.shape, m.texture, m.probability, withinMember(m, u2), u1, s);
        return s;
    });
}

float LightShapeGroup::withinMember(const LightShapeMember& m, float u)
{
    const float lo = m.cumulative - m.probability;
    return std::min(std::max((u - lo) / m.probability, 0.0f), 0.99999994f);
}

void LightShapeGroup::release(void*) { freeMembers(); }

int32_t LightShapeGroup::memberOf(const p_ver& v) const
{
    const uint64_t i = v.ray.hitAttribute;
    if (i >= 1 && i <= uint64_t(memberCount) && members[i - 1].shape == v.ray.hitShape) return int32_t(i - 1);
    return -1;
}

void LightShapeGroup::evaluate(p_ver& v)
{
    const int32_t i = memberOf(v);
    if (i < 0) {
        v.colour = Vec3f{0, 0, 0};
        return;
    }
    Texture* t = members[i].texture;
    if (!t) {
        v.colour = color;
        return;
    }
    Rgba c;
    t->evaluate(c, v.ray.origin);
    v.colour = c.rgb();
}

float LightShapeGroup::pathElement1(p_ver& v) { return endDensity(v); }

float LightShapeGroup::endDensity(p_ver& v)
{
    const int32_t i = memberOf(v);
    if (i < 0) return 0.0f;
    PathVertex pv{};
    pv.position = v.ray.origin;
    pv.geometricNormal = v.ray.geometricNormal;
    return members[i].shape->inverseArea(&pv) * members[i].probability;
}

// The vertex starts on member i at the point its shape sampled (density
// pdf over the shape's area); the member is recorded for the later steps.
float LightShapeGroup::startOnMember(p_ver& v, int32_t i, const PathVertex& pv, float pdf)
{
    v.ray.origin = pv.position;
    v.ray.geometricNormal = pv.geometricNormal;
    v.ray.hitShape = members[i].shape;
    v.ray.hitAttribute = uint64_t(i) + 1;
    v.element = this;
    return pdf * members[i].probability;
}

float LightShapeGroup::beginSubpath(p_ver& v)
{
    RanmarGenerator* g = v.ray.traceState ? &v.ray.traceState->generator : nullptr;
    if (memberCount <= 0 || !g) return 0.0f;
    const int32_t i = pick(g->next());
    const LightShapeMember& m = members[i];
    PathVertex pv{};
    pv.nextUniform = generatorNext;
    pv.generator = g;
    return startOnMember(v, i, pv, m.shape->samplePoint(pv));
}

float LightShapeGroup::beginSubpathAlt(p_ver& v)
{
    if (memberCount <= 0) return 0.0f;
    const float u1 = v.ray.u, u2 = v.ray.v;
    const int32_t i = pick(u2);
    const LightShapeMember& m = members[i];
    const float a = withinMember(m, u2);
    RanmarGenerator* g = v.ray.traceState ? &v.ray.traceState->generator : nullptr;
    PathVertex pv{};
    pv.generator = g;
    pv.nextUniform = g ? generatorNext : nullptr;
    return startOnMember(v, i, pv, m.shape->samplePointAt(pv, a, u1));
}

LightShapeBase* newShapeLight(AreaLightPool* pool) { return createArea<LightShapeBase>(pool); }
LightShapeGroup* newShapeGroupLight(AreaLightPool* pool) { return createArea<LightShapeGroup>(pool); }

// ---------------------------------------------------------------- emitting meshes

float LightShapeEmitter::densityAt(const RayContext& rc)
{
    if (!light || !(light->flags & LF_LOBE_WEIGHTED)) return 0.0f;
    // A hit through an instance: the copy is lit, if at all, by the
    // instance's own light group, not by this light.
    if (rc.hitShape && rc.hitShape->asInstance()) return 0.0f;
    return light->memberDensity(member, shape, rc.point, rc.geometricNormal);
}

float SingleShapeEmitter::densityAt(const RayContext& rc)
{
    if (!light || !light->shape || !(light->flags & LF_LOBE_WEIGHTED)) return 0.0f;
    if (rc.hitShape && rc.hitShape->asInstance()) return 0.0f;
    PathVertex pv{};
    pv.position = rc.point;
    pv.geometricNormal = rc.geometricNormal;
    pv.shape = light->shape;
    return light->shape->inverseArea(&pv);
}

bool attachSurfacedRecords(ObjectHolder& group, Light* light, const std::vector<Shape*>& shapes)
{
    auto* grouped = dynamic_cast<LightShapeGroup*>(light);
    auto* single = grouped ? nullptr : dynamic_cast<LightShapeBase*>(light);
    if (!grouped && !single) return false;
    for (Shape* s : shapes) {
        ShapeObject* o = s ? s->owner : nullptr;
        if (!o || o->shape != s) continue;
        if (!group.attachExtras(o, OBJ_EMITTER, nullptr) || !o->extras) return false;
        EmitterRecord* r = nullptr;
        if (grouped) {
            int32_t member = -1;
            for (int32_t i = 0; i < grouped->memberCount; ++i)
                if (grouped->members[i].shape == s) member = i;
            void* mem = group.shapeStore.allocate(sizeof(LightShapeEmitter), alignof(LightShapeEmitter));
            if (mem) r = new (mem) LightShapeEmitter(grouped, s, member);
        } else {
            void* mem = group.shapeStore.allocate(sizeof(SingleShapeEmitter), alignof(SingleShapeEmitter));
            if (mem) r = new (mem) SingleShapeEmitter(single);
        }
        if (!r) return false;
        o->extras->emitter = static_cast<void*>(r);
    }
    return true;
}

namespace {

EmitterRecord* findShapeEmitter(const ShapeObject* o)
{
    if (!o || !o->extras || !o->extras->emitter) return nullptr;
    // Every record is stored as its EmitterRecord (a mesh emitter's or a
    // surfaced shape light's).
    return static_cast<EmitterRecord*>(o->extras->emitter);
}

// Points the extras of every member's object at its record: members the
// table dropped (they emit nothing) keep a record that answers no density.
bool attachEmitterRecords(ObjectHolder& group, EmitterShapeList& list, LightShapeGroup& l,
                          const std::vector<std::pair<Shape*, Shape*>>& presampled)
{
    // A presampled member samples through its wrapper; its record is the
    // wrapped shape's.
    auto objectShape = [&](Shape* s) {
        for (const auto& p : presampled)
            if (p.second == s) return p.first;
        return s;
    };
    auto recordOf = [&](Shape* s) -> LightShapeEmitter* {
        ShapeObject* o = s ? s->owner : nullptr;
        if (!o || o->shape != s) return nullptr;  // an invisible polygon has no object
        if (!group.attachExtras(o, OBJ_EMITTER, nullptr) || !o->extras) return nullptr;
        // A mesh's object holds a mesh emitter's record, if any.
        auto* r = static_cast<LightShapeEmitter*>(static_cast<EmitterRecord*>(o->extras->emitter));
        if (!r) {
            void* mem = group.shapeStore.allocate(sizeof(LightShapeEmitter), alignof(LightShapeEmitter));
            if (!mem) return nullptr;
            r = new (mem) LightShapeEmitter(&l, s, -1);
            o->extras->emitter = static_cast<void*>(static_cast<EmitterRecord*>(r));
        }
        return r;
    };
    bool ok = true;
    for (size_t i = 0; i < list.memberCount(); ++i) {
        Shape* s = list.member(i).shape;
        LightShapeEmitter* r = recordOf(s);
        if (r) {
            r->light = &l;
            r->shape = s;
            r->member = -1;
        } else if (s && s->owner && s->owner->shape == s) {
            ok = false;
        }
    }
    for (int32_t i = 0; i < l.memberCount; ++i) {
        LightShapeEmitter* r = recordOf(objectShape(l.members[i].shape));
        if (r) r->member = i;
    }
    return ok;
}

// Texture flags of an emission that varies over the points of a shape.
constexpr uint32_t kPresampledTextureFlags = 0x20 | TF_POINT_MAPPING;

bool makeEmitterLight(ObjectHolder& group, EmitterShapeList& list)
{
    // A refresh rebuilds the member table of the same light (members that
    // emitted nothing before may emit now); the old table stays in the pool.
    auto* l = static_cast<LightShapeGroup*>(list.light);
    if (!l) l = newShapeGroupLight(&group.shapeStore);
    if (!l) return false;
    list.light = l;
    const int32_t n = int32_t(list.memberCount());
    if (!l->allocMembers(n, &group.shapeStore)) return false;
    std::vector<std::pair<Shape*, Shape*>> presampled;
    for (int32_t i = 0; i < n; ++i) {
        const EmitterShapeList::Member& m = list.member(size_t(i));
        Shape* shape = m.shape;
        float weight = list.member(size_t(i)).weight;
        if (shape && m.texture && weight < 0.0f) {
            // A member weighs its area times its mean emission. An emission
            // that varies over the shape's points is presampled: its mean
            // comes from the samples, and points are then drawn where it is
            // bright.
            weight = shape->area();
            if (m.texture->textureFlags() & kPresampledTextureFlags) {
                EmitterPresampling sampling(shape, m.texture, Vec3f{1, 1, 1});
                Shape* wrapped = sampling.sampleShape(group.shapePool());
                if (wrapped && sampling.presampled()) {
                    presampled.emplace_back(shape, wrapped);
                    shape = wrapped;
                }
                weight *= float(sampling.meanEmission());
            } else {
                weight *= m.texture->meanValue();
            }
            if (!std::isfinite(weight) || weight < 0.0f) weight = 0.0f;
        }
        l->members[i] = LightShapeMember{weight, 0.0f, shape, m.texture};
    }
    // The emitting surfaces weigh the rays that also sampled the lights
    // against this light, so the light weighs its samples against the lobes
    // too: each path to the emitter then counts once.
    l->finish(n, list.sampling, (list.flags() & 1u) != 0, true);
    if (!attachEmitterRecords(group, list, *l, presampled)) return false;
    // A light that emits nothing stays out of the list until it does.
    if (l->memberCount <= 0 || list.listed) return true;
    if (!group.addLight(l)) return false;
    list.listed = true;
    return true;
}

}  // namespace

void installEmitterLights()
{
    // Once, before any mesh is built: the emitting surfaces find their
    // records through the same library that makes the lights.
    EmitterLightMaker none = nullptr;
    if (emitterLightMaker.compare_exchange_strong(none, &makeEmitterLight, std::memory_order_acq_rel))
        emitterRecordLookup.store(&findShapeEmitter, std::memory_order_release);
}
