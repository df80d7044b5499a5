// The octrees the compute engines trace with, cached per scene holder and
// keyed by their build settings and shape masks. A key whose exclude mask has
// bit 2 names a complement tree ("CMPL octree "): the objects a device leaves
// out; any other key a device tree ("GPGPU octree ").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raytrace/octree/octree.h"

class EasyThreadsGroup;
class PGTextStream;
struct EngineSceneBinary;
struct RebinerSettings;

struct EngineOctreeKey {
    OctreeSettings settings;
    uint32_t include;
    uint32_t exclude;

    bool equals(const EngineOctreeKey& o) const
    {
        return OctreeSettings::equals(settings, o.settings) && include == o.include && exclude == o.exclude;
    }
};

// "CMPL octree 16/40" or "GPGPU octree 16/40": the kind, the integer part of
// min_leaf_weight and recurse_max.
std::string engineOctreeName(const EngineOctreeKey& key);

class EngineTrees {
public:
    EngineTrees();
    ~EngineTrees();
    EngineTrees(const EngineTrees&) = delete;
    EngineTrees& operator=(const EngineTrees&) = delete;

    // The cached octree of the key, else one built over the groups and
    // cached. A tree whose build failed is neither cached nor answered: null
    // (no batch may trace against an empty tree).
    Octree* octreeFor(const EngineOctreeKey& key, const ObjectHolderList& groups, EasyThreadsGroup* workers,
                      int32_t threads, PGTextStream* log);
    // The cached octree of the key; null when none was built.
    Octree* cachedOctree(const EngineOctreeKey& key) const;
    size_t octreeCount() const { return trees.size(); }
    Octree* octree(size_t i) const { return i < trees.size() ? trees[i]->tree.get() : nullptr; }
    // The cached image of the key and image settings, else one made from the
    // octree (the given one, else octreeFor's) and cached; null when the
    // image cannot be made (a shape without a compiled form).
    const EngineSceneBinary* sceneBinaryFor(const EngineOctreeKey& key, const RebinerSettings& settings,
                                            Octree* octree, const ObjectHolderList& groups,
                                            EasyThreadsGroup* workers, int32_t threads, PGTextStream* log);
    size_t imageCount() const { return images.size(); }
    // With an array, the cached octrees into it; their count.
    size_t octrees(Octree** out) const;
    void clear();

private:
    struct Entry {
        EngineOctreeKey key;
        std::unique_ptr<Octree> tree;
    };
    std::vector<std::unique_ptr<Entry>> trees;
    std::vector<std::unique_ptr<EngineSceneBinary>> images;
};
