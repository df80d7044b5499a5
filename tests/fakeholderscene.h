// A render scene as the object and scene holders see it, for the holder tests.
#pragma once

#include <vector>

#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"

namespace testutil {

class FakeHolderScene : public HolderScene {
public:
    FakeHolderScene() { octreeSettingsDefaults(settings); }
    const OctreeSettings* octreeSettings() override { return &settings; }
    int32_t instanceNestingLimit() override { return 8; }
    float instanceGroupFactor() override { return 1.0f; }
    EasyThreadsGroup* workers() override { return group; }
    int32_t workerCount() override { return threads; }
    bool boundingBox(Box3f& out) override
    {
        out = box;
        return hasBox;
    }
    void boundingSphere(Vec3f& c, float& r) override
    {
        c = Vec3f{0, 0, 0};
        r = 1.0f;
    }
    uint32_t debugFlags() override { return debug; }
    PGTextStream* log() override { return out; }
    Octree* currentOctree() override { return current; }
    void dropObjectCaches() override { ++cacheDrops; }
    void lightLeaving(Light* l) override { leaving.push_back(l); }

    OctreeSettings settings;
    EasyThreadsGroup* group = nullptr;
    int32_t threads = 1;
    Box3f box{{0, 0, 0}, {0, 0, 0}};
    bool hasBox = false;
    uint32_t debug = 0;
    PGTextStream* out = nullptr;
    Octree* current = nullptr;
    int cacheDrops = 0;
    std::vector<Light*> leaving;
};

}  // namespace testutil
