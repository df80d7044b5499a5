// What the object and scene holders read of the render scene that owns them.
//
// The render scene implements this view; the holders never see more of it.
// Every answer is read on the parsing thread or in the single-threaded
// preparation of a render.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

struct OctreeSettings;
class Octree;
class EasyThreadsGroup;
class PGTextStream;
class Light;

// Debug-flag bits the holders act on.
enum : uint32_t {
    HOLDER_DEBUG_GEOMETRY = 0x2,
    HOLDER_DEBUG_HOUSEKEEPING = 0x4,
    HOLDER_DEBUG_OCTREE = 0x10,
};

class HolderScene {
public:
    // The octree settings of the render settings; every octree of the scene uses them.
    virtual const OctreeSettings* octreeSettings() = 0;
    // The deepest instance nesting traced into a node, and the per-instance group factor.
    virtual int32_t instanceNestingLimit() = 0;
    virtual float instanceGroupFactor() = 0;
    // The instance's worker threads (null: build on the calling thread) and their count.
    virtual EasyThreadsGroup* workers() = 0;
    virtual int32_t workerCount() = 0;
    // The scene's bounding box; false when the scene has none yet.
    virtual bool boundingBox(Box3f& out) = 0;
    virtual void boundingSphere(Vec3f& centre, float& radius) = 0;
    // The instance's debug flag word.
    virtual uint32_t debugFlags() = 0;
    // Where listings, reports and "DBG " lines go; null: nowhere.
    virtual PGTextStream* log() = 0;
    // The octree rays are traced in now (the group octree or one being traced).
    virtual Octree* currentOctree() = 0;
    // Drops the scene-wide state that per-object caches feed.
    virtual void dropObjectCaches() = 0;
    // Told before a light that is the scene's current special light leaves its group.
    virtual void lightLeaving(Light* light) = 0;
    // False once the user broke the work off (long preparations ask it).
    virtual bool mayContinue() { return true; }

protected:
    ~HolderScene() = default;
};
