// The animated-placement filter: a light built in its own local frame (at
// the origin, unturned) and placed in the scene by motion keys of its own,
// as the photometric lights on moving luminaires are.
//
// The placement at a time is the position from channel 0 (or the static
// position), the rotation from channel 1 (or the static orientation's unit
// rows) and the scale from channel 2 ((1, 1, 1) without keys). The inner
// light is asked with that placement pushed on the trace state, so its
// samples and shadow rays start where the placement puts them.
#pragma once

#include "lights/lights_create.h"
#include "lights/lights_filters.h"

struct Placement;

class LightAnimFilter : public LightFilterTemplate<LightPosOri> {
public:
    // Wraps the inner light with the base colour and the static placement
    // (position, rotation rows). Keeps the animated flag and motion keys of
    // the creation.
    void attach(Light* light, const Vec3f& colour, const Vec3f& position, const Mat3f& rotation);

    // The placement at a time (0..1 over the shutter).
    Placement placementAt(float time);

    // The inner light under the placement at the ray's time.
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    // The inner light's vertex moved by the placement; densities times the
    // placement's area factor (1 / its area magnification).
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    // Its own orientation keys (rows scaled by the scale keys).
    bool orientationAt(Mat3f& out, float time) override;
    // Where the placement puts the inner light's position.
    bool positionAt(Vec3f& out, float time) override;
    // Forwarded: the inner light is prepared as if it stood alone.
    bool prepare(void* initContext) override;
};

// An animated-placement filter from its prototype, with the motion keys of
// the source appended when they move (pool or C heap as the other creation
// functions).
LightAnimFilter* newLightAnimFilter(LightPool* pool, const LightMotionSource* motion);
