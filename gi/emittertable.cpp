// The emitter table: building it from the light attachments, picking,
// placing points and the density of a hit.
#include "gi/emittertable.h"

#include <cmath>

#include "geometry/raycontext.h"
#include "geometry/shapeobject.h"
#include "geometry/shapes/shape.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"

namespace {

// The attachment's weight when the object belongs in the table, else 0.
float tableWeight(const ShapeObject* o)
{
    // The comparison is false for NaN and isfinite drops infinity, so a non-zero result also
    // proves that the object, its extras and its sample shape are present.
    if (!o || !o->shape || !o->extras || !o->extras->sampleShape) return 0.0f;
    const float w = o->extras->emitterWeight;
    return w > 0.0f && std::isfinite(w) ? w : 0.0f;
}

// The given numbers first, then the generator's.
struct GivenNumbers {
    float value[2];
    int used;
    RanmarGenerator* generator;
};

// Callback behind PathVertex::nextUniform. The first two calls return the caller's numbers in
// order; later ones draw from the generator, so a shape may ask for more than two.
float nextOf(void* p)
{
    GivenNumbers* n = static_cast<GivenNumbers*>(p);
    return n->used < 2 ? n->value[n->used++] : n->generator->next();
}

}  // namespace

size_t PhotonEmitterTable::build(ObjectHolder* const* groups, size_t groupCount)
{
    elements_.clear();
    double total = 0.0;
    for (size_t i = 0; i < groupCount; ++i) {
        if (!groups[i]) continue;
        groups[i]->forEachObject([&](ShapeObject* o) {
            const float w = tableWeight(o);
            if (!(w > 0.0f)) return;
            // Each element stores the running sum, not its own weight: weights 1, 3, 4 are kept as
            // 1, 4, 8, and the last is the total. Summing in double limits the rounding over many
            // objects.
            total += double(w);
            elements_.push_back(PhotonPickerElement{o, float(total)});
        });
    }
    return elements_.size();
}

size_t PhotonEmitterTable::buildFrom(SceneHolder& holder)
{
    std::vector<ObjectHolder*> groups;
    // Without an octree the list stays empty, and build then leaves an empty table and returns 0.
    if (holder.groupOctree) groups = holder.groupOctree->memberArray();
    return build(groups.data(), groups.size());
}

void PhotonEmitterTable::clear() { elements_.clear(); }

float PhotonEmitterTable::weight(uint32_t i) const
{
    // Read from the object's attachment at each call, whereas pick and totalWeight use the sums
    // fixed by build; after a weight changes they agree again only once the table is rebuilt.
    return i < elements_.size() ? tableWeight(elements_[i].object) : 0.0f;
}

const PhotonPickerElement* PhotonEmitterTable::pick(float u) const
{
    return pickPhotonElement(elements_.data(), elements_.size(), u);
}

float PhotonEmitterTable::place(uint32_t i, const float numbers[2], RanmarGenerator& g, Vec3f& point,
                                Vec3f& normal) const
{
    if (i >= elements_.size()) return 0.0f;
    ShapeObject* o = elements_[i].object;
    // Relies on build having admitted only objects with extras and a sample shape; both must still
    // be there.
    Shape* s = o->extras->sampleShape;
    GivenNumbers given{{numbers[0], numbers[1]}, 0, &g};
    PathVertex v{};
    v.object = o;
    v.shape = s;
    v.nextUniform = &nextOf;
    v.generator = &given;
    const float density = s->samplePoint(v);
    // On failure point and normal are left untouched. The density returned is the shape's own,
    // without the object's share of the total weight, which densityOf does include.
    if (!(density > 0.0f) || !std::isfinite(density)) return 0.0f;
    point = v.position;
    normal = v.geometricNormal;
    return density;
}

float PhotonEmitterTable::densityOf(const RayContext& rc) const
{
    const float total = totalWeight();
    const float w = tableWeight(rc.hitObject);
    if (!(total > 0.0f) || !(w > 0.0f)) return 0.0f;
    PathVertex v{};
    v.object = rc.hitObject;
    v.shape = rc.hitObject->extras->sampleShape;
    v.u = rc.u;
    v.v = rc.v;
    v.position = rc.point;
    v.geometricNormal = rc.geometricNormal;
    v.shadingNormal = rc.shadingNormal;
    const float a = v.shape->inverseArea(&v);
    // An inverse area of 0.5 on an object of weight 3 in a total of 8 gives 0.5 * 3/8 = 0.1875.
    return a > 0.0f && std::isfinite(a) ? a * (w / total) : 0.0f;
}
