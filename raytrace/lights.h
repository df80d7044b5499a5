// The scene's light list as the shading code sees it.
//
// Lights are owned by the scene; a trace state points at the list of the
// scene it traces (TraceState::lights, null or empty when the scene has no
// lights). Every loop over all lights walks the list in order.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct RayContext;
class WeightSampler;
struct MltVertex;
struct LightInfo;
class ObjectHolder;

// What a light is given when a group prepares it for a render.
struct LightInitRecord {
    LightInfo* info;
    ObjectHolder* group;
    uint32_t flags;
};

class Light {
public:
    // Adds the light's contribution at the hit into colour, weighted by the
    // lobe, with shadows as the context's flags allow.
    virtual void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) = 0;
    // The cosine between the working normal and the direction to the light,
    // the cosine between the reflected view direction and that direction, and
    // the light's plain colour; false when the light gives no direction.
    virtual bool cosines(const RayContext& rc, float& normalCosine, float& reflectedCosine, Vec3f& colour) = 0;
    // Prepares the light for a render in its group; 0 on failure.
    virtual int32_t initForRender(LightInitRecord& record);
    // The light's power; positive when it emits.
    virtual float power();
    // The group the light was added to lets go of it.
    virtual void detachFromGroup(ObjectHolder* group);
    // Starts a light subpath at the light for the vertex and answers its
    // starting weight; lights that start none answer 0.
    virtual float beginSubpath(MltVertex& vertex);

protected:
    ~Light() = default;
};

struct LightList {
    int32_t count;
    Light* const* lights;
};
