// Names: p_ver path vertex; mlt_el path element (the operations path-based light transport calls).
//
// The path-element protocol: the first fourteen operations that surfaces,
// lights, cameras and backgrounds share, through which path-based light
// transport builds and weighs light paths, and the path vertex they work on.
//
// Conventions:
// - A path runs from its light end (`previous` side) to its camera end
//   (`next` side); a camera vertex's neighbour is its `previous`.
// - A vertex keeps its position, outgoing direction, normals, flag word and
//   trace state in its ray context: origin = position, direction = the
//   sampled outgoing direction (unit), geometric normal = the vertex normal.
//   Random numbers come from the trace state's generator.
// - The defaults answer black, zero or nothing; `kind` answers the element's
//   flags (0x01 continues paths, 0x02 scatters directionally, 0x04 light or
//   camera end, 0x08 connectable, 0x10 ends paths, 0x20 camera).
// - Elements are shared by all threads; every operation only reads the
//   element and writes the vertex handed to it.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "geometry/raycontext.h"

class mlt_el;
struct p_ver;

// A mix whose weight for one of its members depends on the direction the
// vertex is seen from (a Fresnel weight, a side). The member is chosen with
// a probability that does not depend on that direction, so that a vertex
// has one density whichever side of the path it was grown from; its colour
// factor takes the member's weight for the direction towards the camera
// end of the path, which is the direction the ray tracer shades with.
class MltMemberWeight {
public:
    // The weight of the member at the vertex seen along the unit direction
    // `view` (pointing at the vertex, as a ray that meets it).
    virtual float memberWeight(p_ver& v, int32_t member, const Vec3f& view) = 0;

protected:
    ~MltMemberWeight() = default;
};

// One path vertex.
struct p_ver {
    p_ver* next;
    p_ver* previous;
    float geometry;        // |cos1 cos2| / d^2 towards `next`; 0 without one
    float forwardDensity;  // area density of this vertex sampled from `previous`
    float reverseDensity;  // ... and from `next`
    int32_t kindFlags;     // the element's kind, read once
    Vec3f colour;       // colour factor for the directions to the neighbours
    mlt_el* element;    // the object at this vertex
    float density;      // area density this vertex was generated with
    float factors[2];   // scale the sampling density and the colour factor
    Vec3f tint;         // per-channel scale of the colour factor (a colour filter's)
    MltMemberWeight* weigher;  // the mix that weighs the colour factor by direction, or null
    int32_t member;            // ... and the member it chose
    // Position, direction, normals, flags, trace state. No differential
    // block follows it: its flags never carry RC_DIFFERENTIALS.
    RayContext ray;

    const Vec3f& position() const { return ray.origin; }
    const Vec3f& direction() const { return ray.direction; }
    const Vec3f& normal() const { return ray.geometricNormal; }
};

// The scale factors of a fresh vertex: none.
inline void resetFactors(p_ver& v)
{
    v.factors[0] = v.factors[1] = 1.0f;
    v.tint = Vec3f{1, 1, 1};
    v.weigher = nullptr;
    v.member = 0;
}

// Direction-dependent weighting of a chosen member: the vertex keeps one
// mix for later evaluation; a mix nested over another one already kept
// weighs the colour factor once, for the ray that found the vertex.
inline void holdMemberWeight(p_ver& v, MltMemberWeight* w, int32_t member)
{
    if (!v.weigher) {
        v.weigher = w;
        v.member = member;
        return;
    }
    v.factors[1] *= w->memberWeight(v, member, v.ray.direction);
}

// The direction the vertex is seen from: from its successor (the camera
// side), else along the ray from its predecessor.
inline Vec3f viewDirection(const p_ver& v)
{
    Vec3f d{0, 0, 0};
    if (v.next) d = v.position() - v.next->position();
    else if (v.previous) d = v.position() - v.previous->position();
    const float l = length(d);
    return l > 0.0f ? d / l : v.direction();
}

// Carries a traced ray's hit into the context of the vertex it found: the
// hit record, the hit point (the new origin) and the normals, only when the
// ray hit something. Answers the hit distance either way.
inline float advanceContext(const RayContext& from, RayContext& to)
{
    if (from.t < RAY_FAR) {
        static_cast<RaySurfacePart&>(to) = static_cast<const RaySurfacePart&>(from);
        to.geometricNormal = from.geometricNormal;
        to.shadingNormal = from.shadingNormal;
        to.workingNormal = from.workingNormal;
        to.origin = from.point;
    }
    return from.t;
}

// Kind flags (operation 13).
enum : int32_t {
    MLT_CONTINUES = 0x01,
    MLT_DIRECTIONAL = 0x02,
    MLT_END = 0x04,
    MLT_CONNECTABLE = 0x08,
    MLT_ENDS_PATHS = 0x10,
    MLT_CAMERA = 0x20,
};

// The kinds of the surfaces: mirror and glass, and every other surface.
enum : int32_t {
    KIND_SPECULAR = MLT_CONTINUES | MLT_DIRECTIONAL,
    KIND_SURFACE = MLT_CONTINUES | MLT_DIRECTIONAL | MLT_CONNECTABLE,
};

class mlt_el {
public:
    virtual void evaluate(p_ver& v);                        // 0: colour factor (default black)
    virtual float pathElement1(p_ver& v);                   // 1
    virtual float endDensity(p_ver& v);                     // 2
    virtual float beginSubpath(p_ver& v);                   // 3
    virtual float beginSubpathAlt(p_ver& v);                // 4: forwards to 3
    virtual void directionToNext(p_ver& v);                 // 5
    virtual float visibleDistance(p_ver& v, p_ver& other);  // 6
    virtual void pathElement7(p_ver& v);                    // 7
    virtual float directionDensity(p_ver& v);               // 8
    virtual void pathElement9(p_ver& v);                    // 9
    virtual void pathElement10(p_ver& v);                   // 10
    virtual float sampleNextAlt(p_ver& v);                  // 11: forwards to 12
    virtual float sampleNext(p_ver& v);                     // 12
    virtual int32_t kind();                                 // 13

protected:
    ~mlt_el() = default;
};
