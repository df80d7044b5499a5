// A render scene with nothing around it, for scenes built and traced on the
// calling thread: default octree settings, no workers, no bounding box, a
// unit bounding sphere, no log.
#pragma once

#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"

class BareHolderScene : public HolderScene {
public:
    BareHolderScene() { octreeSettingsDefaults(settings); }
    const OctreeSettings* octreeSettings() override { return &settings; }
    int32_t instanceNestingLimit() override { return 8; }
    float instanceGroupFactor() override { return 1.0f; }
    EasyThreadsGroup* workers() override { return nullptr; }
    int32_t workerCount() override { return 1; }
    bool boundingBox(Box3f&) override { return false; }
    void boundingSphere(Vec3f& c, float& r) override
    {
        c = Vec3f{0, 0, 0};
        r = 1.0f;
    }
    uint32_t debugFlags() override { return 0; }
    PGTextStream* log() override { return nullptr; }
    Octree* currentOctree() override { return nullptr; }
    void dropObjectCaches() override {}
    void lightLeaving(Light*) override {}

    OctreeSettings settings;
};
