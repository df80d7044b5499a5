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

// What operation 22 fills in.
struct LightPowerRecord {
    const float* sceneBounds;  // centre x, y, z and radius, or null
    int32_t* depth;            // recursion guard of instanced groups, or null
    float power;               // result; 0 or below: not physically based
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
    // Prepares the light for a render; the group hands its init record
    // (LightInitRecord). False on failure.
    virtual bool prepare(void* initContext);
    // The light's power into the record; positive when it emits.
    virtual void power(LightPowerRecord& rec);
    // The group the light was added to lets go of it.
    virtual void release(void* group);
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
