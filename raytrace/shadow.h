// What a shadow walk hands to the objects and the volume it passes through.
//
// A shadow walk (Octree::traceShadow) carries a colour from a ray's start to
// its maximum distance. Every hit along the way asks the hit object whether and
// how much light passes; the scene's volume shader attenuates the colour over
// each stretch between two hits.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct RayContext;
struct SampleChannels;

// One shadow walk: the ray, the colour being attenuated in place, and the
// walking thread's walk count in the octree, fixed for the whole walk, so that
// transmitters can tell one walk from the next.
struct ShadowRecord {
    RayContext* context;
    Vec3f* colour;
    int32_t walkCount;
};

// The scene's volume shader (TraceState::volumeShader). Only the shadow
// segment operation has no default; the others leave their record alone.
class VolumeShader {
public:
    // Filters a traced colour over the ray's last stretch (0).
    virtual void filterColor(RayContext& rc, Vec3f& colour);
    // Filters a traced shading sample (1).
    virtual void filterSample(RayContext& rc, SampleChannels& sample);
    // Acts on a photon's power over its last stretch (2).
    virtual void filterPhoton(RayContext& rc, Vec3f& power);
    // Attenuates *rec.colour over the segment from segmentStart to
    // rec.context->t (the hit that ends it, or the walk's maximum distance).
    virtual void attenuateShadow(ShadowRecord& rec, float segmentStart) = 0;

protected:
    ~VolumeShader() = default;
};

// What a shadow walk asks of a hit object.
//
// For shadow walks the creator data of a ShapeObject (ShapeObject::data), when
// not null, points at an object implementing this interface: a creator stores
// the ShadowTransmitter pointer itself (converted to void*), not a pointer to a
// class derived from it. An object without creator data blocks the light.
class ShadowTransmitter {
public:
    // Called at a hit with the context's tMin at the hit distance, its point
    // filled, and t back at the walk's maximum; segmentStart is where the ray
    // entered the stretch that ends at this hit (the previous hit, or the
    // walk's start). Attenuates *rec.colour in place; false when nothing passes
    // (the walk then ends).
    virtual bool transmit(ShadowRecord& rec, float segmentStart) = 0;

protected:
    ~ShadowTransmitter() = default;
};
