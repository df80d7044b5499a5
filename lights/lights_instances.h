// The lights of an instanced object group, repeated for one instance: the
// instance's light group picks one of its node's lights per sample, in
// proportion to power (`LightInstanceGroup`) or to the lights' estimated
// contribution at the hit (`LightInstanceGroupImportance`), and asks it with
// the instance's placement pushed on the trace state, so that the member
// shines from where the instance puts it. Lights without a physical power
// are not picked: each of them is added whole.
#pragma once

#include <cstdint>

#include "core/samplechannels.h"
#include "lights/lights_base.h"
#include "raytrace/scene/instances.h"

struct ShNodeInstance;
struct ShapePool;
class LightPowerTable;

// Pushes a placement on the trace state (composed over the one already
// there) while lights are asked under it, and pops it again, also when the
// call unwinds. Without a trace state it does nothing.
class PlacementPush {
public:
    PlacementPush(TraceState* ts, const Placement& inner);
    ~PlacementPush();
    PlacementPush(const PlacementPush&) = delete;
    PlacementPush& operator=(const PlacementPush&) = delete;

private:
    TraceState* state;
    const void* saved;
    Placement composed;
};

// A node-space axis into world space, unit length: a surface normal
// (isNormal) by the inverse scale, so that it stays perpendicular to the
// placed surface under an uneven scale; a direction along the light (the
// axis a line light keeps in the shading normal) by the scale.
Vec3f placedAxis(const Placement& pl, const Vec3f& n, bool isNormal);
// A light vertex started in node space moved into world space: its point
// by the placement, its normals by placedAxis.
void placeVertex(const Placement& pl, p_ver& v);

class LightInstanceGroup : public LightPos {
public:
    // Binds the group to its instance with the sampling settings.
    void initInstance(ShNodeInstance* instance, const AdaptiveSampleSettings& s);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    // The node's light powers summed, over the square of the placement's
    // mean area magnification; 0 at the node's nesting limit.
    void power(LightPowerRecord& rec) override;

    // Path operations. A subpath starts on a light of the node's power
    // table, picked by power, and is carried into world space by the
    // instance's placement (the vertex records it: flag RC_PLACEMENT and its
    // attached placement); the vertex's element is then the picked member,
    // to which the value, direction density and direction sampling go.
    float beginSubpath(p_ver& v) override;
    float endDensity(p_ver& v) override;
    void evaluate(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;

    ShNodeInstance* instance = nullptr;
    AdaptiveSampleSettings sampling{100, 100, 0.0f};

protected:
    // Whether the node's light table was built (before rendering).
    bool prepared() const;
    // Whether the thread already asks groups as deep as the node's nesting limit.
    bool tooDeep(const TraceState* ts) const;
    // The node's table of lights with positive power; null when it has none.
    const LightPowerTable* table() const;
    // Lights without a physical power (plain point lights and the like)
    // cannot be picked by power: each is asked and added, as direct lighting
    // does with the scene's own lights.
    void addUnpicked(RayContext& rc, WeightSampler& lobe, Vec3f& colour) const;
    // The member light a vertex of this group started on, or null.
    Light* vertexMember(const p_ver& v) const;
    // The density factor of the placement at a started vertex (its normal in
    // world space): the light-direction area factor of the placement.
    float areaFactor(const p_ver& v) const;
};

class LightInstanceGroupImportance : public LightInstanceGroup {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
};

// Makes the group of an instance in the pool: the importance kind with
// flag 0x2; lightOptions is an AdaptiveSampleSettings record (null: 100,
// 100, 0). Null when memory ran out.
Light* newLightInstanceGroup(ShapePool& pool, ShNodeInstance* instance, uint32_t flags, const void* lightOptions);

// Lets ObjectHolder::addInstance make light groups of instances.
void installLightInstanceGroups();
