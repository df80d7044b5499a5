// Photon-guided sampling of lit surfaces: the surfaces that use photon maps
// become weighted secondary emitters, sampled by the light the precomputed
// maps say arrives on them, so that final gathering aims at what is lit.
#include <algorithm>
#include <cmath>

#include "core/textstream.h"
#include "geometry/shapeobject.h"
#include "geometry/shapes/shape.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"
#include "lights/lights_area.h"
#include "lights/lights_presample.h"
#include "raytrace/pathelement.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/surface.h"

namespace {

// The group mark of a presampled group, and the marks a drop clears.
constexpr uint32_t kGroupPresampled = 4;
constexpr uint32_t kGroupPresampleBits = 6;
// Surfaces whose capabilities ask for any of these use the photon maps.
constexpr uint32_t kUsesPhotonMaps = 0x40004f;
// The holder's clean state: bits 0 and 1.
constexpr uint32_t kClean = 3;
// Gather points along the longer edge of a footprint, at most.
constexpr int kMaxPoints = 10;

// A shape light over one scene shape whose value at a point is the photon
// light there (times the light's colour), not an emission colour.
class LightPhotonView final : public LightShapeBase {
public:
    const PhotonMaps* maps = nullptr;

    void evaluate(p_ver& v) override
    {
        LightShapeBase::evaluate(v);
        // The patch the value stands for: the vertex's position
        // differentials, which the importance sampler measures over its
        // cell's footprint (none: a point).
        Vec3f edges[2] = {Vec3f{0, 0, 0}, Vec3f{0, 0, 0}};
        if (v.ray.flags & RC_DIFFERENTIALS) {
            edges[0] = v.ray.differentials()->dPdx;
            edges[1] = v.ray.differentials()->dPdy;
        }
        const Vec3f zero{0, 0, 0};
        const Vec3f e = maps ? maps->photonLightAt(v.ray.origin, v.ray.geometricNormal, edges[0], edges[1]) : zero;
        v.colour = Vec3f{v.colour.x * e.x, v.colour.y * e.y, v.colour.z * e.z};
    }
};

void say(PhotonContext* c, const char* line)
{
    if (c && c->log()) c->log()->print(line).endl(1);
}

bool usesPhotonMaps(const ShapeObject* o)
{
    return o && o->shape && o->surface && (o->surface->capabilityFlags() & kUsesPhotonMaps) != 0;
}

}  // namespace

Vec3f PhotonMaps::photonLightAt(const Vec3f& p, const Vec3f& n, const Vec3f& e1, const Vec3f& e2) const
{
    if (levelCount <= 0 || !levelMaps) return Vec3f{0, 0, 0};
    const float a = length(e1), b = length(e2);
    const float e = std::min(a, b), f = std::max(a, b);
    const Vec3f L = a >= b ? e1 : e2;
    float g = analysis.precachedSmooth.radius;
    if (!(g > 0.0f)) g = analysis.precached.radius;
    if (!(g > 0.0f)) g = 1e-3f;
    // The coarser the footprint, the coarser the level.
    const float lg = e > 0.0f ? std::log2(e / g) : 0.0f;
    int32_t level = lg > 0.0f ? int32_t(std::min(lg, 64.0f)) : 0;
    level = std::min(level, levelCount - 1);
    const PhotonMap* map = levelMaps[level];
    if (!map) return Vec3f{0, 0, 0};
    float cosine = 0.0f;
    if (a > 0.0f && b > 0.0f) cosine = dot(e1, e2) / (a * b);
    const float s = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float t = std::max(g, std::min(s * e, 20.0f * g));
    const float u = std::max(g, std::min(f, 20.0f * g));
    int points = int(u / t + 0.1f);
    points = std::min(points, kMaxPoints);
    if (points < 2) points = 1;
    const float lenL = length(L);
    Vec3f sum{0, 0, 0};
    float W = 0.0f;
    for (int i = 0; i < points; ++i) {
        Vec3f q = p;
        if (points > 1 && lenL > 0.0f) q += L * ((float(i) / float(points - 1) - 0.5f) * 2.0f * u / lenL);
        Vec3f mean{0, 0, 0};
        const float w = map->weightedMean(mean, q, n, t);
        sum += mean * w;
        W += w;
    }
    return sum / (W > 0.0f ? W : 1.0f);
}

bool PhotonMaps::presampleLights(PhotonContext* context, float r, ObjectHolder* const* groups, size_t count,
                                 const KdSamplerSettings* sampling)
{
    if (!sampling) return true;
    // Without photons there is no light to sample the surfaces by (a scene
    // whose surfaces read no photon map, with guided rays asked for): the
    // table stays empty, the forward rays find nothing and the hemisphere
    // rays keep all the light. The render goes on.
    if (levelCount <= 0 && precomputed.photonCount == 0) return true;
    bool all = true;
    for (size_t i = 0; i < count; ++i)
        if (groups[i] && !(groups[i]->flags & kGroupPresampled)) all = false;
    if (!all) {
        if (context && context->log()) {
            context->log()->print("*** Optimizing photon map sampling (r=").printFloat(r).print(").").endl(1);
            context->log()->print("     Initializing...").endl(1);
        }
        if (levelCount <= 0 && !buildLevelMaps(context, precomputed, r)) return false;
        say(context, "     Optimizing...");
        for (size_t i = 0; i < count; ++i) {
            ObjectHolder* group = groups[i];
            if (!group || (group->flags & kGroupPresampled)) continue;
            group->forEachObject([&](ShapeObject* o) {
                if (!usesPhotonMaps(o)) return;
                if (!group->attachExtras(o, 0x400000u, nullptr) || !o->extras) return;
                LightPhotonView view{};
                view.maps = this;
                if (!view.bindShape(o->shape, Vec3f{1, 1, 1}, AdaptiveSampleSettings{1, 1, 0.0f})) return;
                // The light leaving the surface is what arrives times the
                // surface's colour: the view takes the surface's colour
                // source, as a shape light takes its emission texture.
                if (Texture* colour = o->surface->diffuseTexture()) view.setColorTextureWithMean(colour, 1.0f);
                EmitterPresampling presampling(o->shape, &view);
                presampling.settings = *sampling;
                // Triangles keep the k-d tree (its lookups know their
                // triangular domain); other shapes get the grid table.
                presampling.cellTableForComplexShapes = true;
                Shape* sampled = presampling.sampleShape(group->presamplePool());
                const float area = o->shape->area();
                const float weight = float(double(area > 0.0f ? area : 0.0f) * presampling.meanEmission());
                o->extras->sampleShape = sampled ? sampled : o->shape;
                o->extras->emitterWeight = std::isfinite(weight) && weight > 0.0f ? weight : 0.0f;
            });
            group->flags |= kGroupPresampled;
        }
    }
    presampleState &= ~2u;
    return true;
}

void PhotonMaps::dropPresampling(ObjectHolder* const* groups, size_t count)
{
    if ((presampleState & kClean) == kClean) return;
    for (size_t i = 0; i < count; ++i) {
        ObjectHolder* group = groups[i];
        if (!group) continue;
        group->flags &= ~kGroupPresampleBits;
        group->forEachObject([](ShapeObject* o) {
            if (!o->extras) return;
            o->extras->sampleShape = nullptr;
            o->extras->emitterWeight = 0.0f;
        });
        // Nothing points at the wrappers and their tables any more.
        group->presampleStore.clear();
    }
    emitterTable.clear();
    presampleState |= kClean;
}
