// A render scene as the object and scene holders see it, for the holder tests:
// the bare scene with workers, a bounding box, a log and an octree the test
// sets, and counts of what the holders told it.
#pragma once

#include <vector>

#include "raytrace/scene/bareholderscene.h"

namespace testutil {

class FakeHolderScene : public BareHolderScene {
public:
    EasyThreadsGroup* workers() override { return group; }
    int32_t workerCount() override { return threads; }
    bool boundingBox(Box3f& out) override
    {
        out = box;
        return hasBox;
    }
    uint32_t debugFlags() override { return debug; }
    PGTextStream* log() override { return out; }
    Octree* currentOctree() override { return current; }
    void dropObjectCaches() override { ++cacheDrops; }
    void lightLeaving(Light* l) override { leaving.push_back(l); }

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
