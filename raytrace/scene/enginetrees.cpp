/*
 * Builds octrees and the scene images serialised from them on demand, and keeps both in lists
 * searched by key. A SceneHolder request first updates its groups, then looks in the cache and
 * builds on a miss; an image request without a caller's octree goes through octreeFor, so one call
 * can fill both lists. An entry joins its list only once complete, and the list owns it: pointers
 * handed out hold until clear or destruction.
 */
#include "raytrace/scene/enginetrees.h"

#include <cmath>
#include <new>
#include <string>

#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/rebiner.h"
#include "raytrace/scene/sceneholder.h"

bool OctreeSettings::equals(const OctreeSettings& a, const OctreeSettings& b)
{
    if (a.flags != b.flags || a.recurse_max != b.recurse_max) return false;
    // Written as !(a == b) so that a NaN counts as a difference: settings holding one match
    // nothing, not even themselves.
    if (!(a.min_leaf_weight == b.min_leaf_weight) || !(a.separation_threshold == b.separation_threshold)) return false;
    for (int i = 0; i < 3; ++i)
        if (!(a.dontSplitRatios[i] == b.dontSplitRatios[i]) || !(a.forceSplitRatios[i] == b.forceSplitRatios[i]))
            return false;
    return true;
}

std::string engineOctreeName(const EngineOctreeKey& key)
{
    std::string n = (key.exclude & 2) ? "CMPL octree " : "GPGPU octree ";
    // Only the whole part is shown: 16.9 with recurse_max 40 ends in "16/40". NaN and infinity
    // print as 0, since converting them to an integer is undefined. Different keys can share a
    // name, so lookups compare keys.
    const double w = std::trunc(double(key.settings.min_leaf_weight));
    n += std::to_string(std::isfinite(w) ? int64_t(w) : int64_t(0));
    n += '/';
    n += std::to_string(key.settings.recurse_max);
    return n;
}

Octree* EngineTrees::cachedOctree(const EngineOctreeKey& key) const
{
    for (const auto& e : trees)
        if (e->key.equals(key)) return e->tree.get();
    return nullptr;
}

Octree* EngineTrees::octreeFor(const EngineOctreeKey& key, const ObjectHolderList& groups, EasyThreadsGroup* workers,
                               int32_t threads, PGTextStream* log)
{
    if (Octree* cached = cachedOctree(key)) return cached;
    std::unique_ptr<Entry> e(new (std::nothrow) Entry{key, nullptr});
    if (!e) return nullptr;
    // The tree is given the entry's own copy of the settings, whose heap address stays put when
    // the vector grows.
    e->tree.reset(new (std::nothrow) Octree(&e->key.settings));
    if (!e->tree) return nullptr;
    e->tree->setName(engineOctreeName(key).c_str());
    if (!e->tree->init(workers, threads, groups, key.include, key.exclude, nullptr, log)) return nullptr;
    try {
        trees.push_back(std::move(e));
    } catch (...) {
        return nullptr;
    }
    return trees.back()->tree.get();
}

size_t EngineTrees::octrees(Octree** out) const
{
    // The array needs room for octreeCount() pointers; null just asks for the count.
    if (out)
        for (size_t i = 0; i < trees.size(); ++i) out[i] = trees[i]->tree.get();
    return trees.size();
}

// Defined here because destroying the image list needs the complete EngineSceneBinary, which the
// header only declares.
EngineTrees::EngineTrees() = default;
EngineTrees::~EngineTrees() { clear(); }

const EngineSceneBinary* EngineTrees::sceneBinaryFor(const EngineOctreeKey& key, const RebinerSettings& settings,
                                                     Octree* octree, const ObjectHolderList& groups,
                                                     EasyThreadsGroup* workers, int32_t threads, PGTextStream* log)
{
    // The caller's octree is not compared: it matters only on a miss, as the source of the new
    // image.
    for (const auto& b : images)
        if (b->settings.equals(settings) && b->key.equals(key)) return b.get();
    std::unique_ptr<EngineSceneBinary> b(new (std::nothrow) EngineSceneBinary());
    if (!b) return nullptr;
    b->settings = settings;
    b->key = key;
    Octree* tree = octree ? octree : octreeFor(key, groups, workers, threads, log);
    if (!tree) return nullptr;
    RebinerGpu writer(settings);
    if (!writer.serialize(*tree, *b, log)) return nullptr;
    try {
        images.push_back(std::move(b));
    } catch (...) {
        return nullptr;
    }
    return images.back().get();
}

void EngineTrees::clear()
{
    images.clear();
    trees.clear();
}

const EngineSceneBinary* SceneHolder::engineImage(const EngineOctreeKey& key, const RebinerSettings& settings,
                                                 Octree* octree, EasyThreadsGroup* workers, int32_t threads,
                                                 PGTextStream* log)
{
    std::vector<ObjectHolder*> all;
    for (ObjectHolder* g : groups) all.push_back(g);
    // Runs on every request, cache hits included, and before any tree is built over the groups.
    for (ObjectHolder* group : groups) group->update(false);
    return engineTrees.sceneBinaryFor(key, settings, octree, ObjectHolderList{all.data(), int32_t(all.size())},
                                      workers, threads, log);
}

Octree* SceneHolder::engineOctree(const EngineOctreeKey& key, EasyThreadsGroup* workers, int32_t threads)
{
    std::vector<ObjectHolder*> all;
    for (ObjectHolder* g : groups) all.push_back(g);
    for (ObjectHolder* group : groups) group->update(false);
    return engineTrees.octreeFor(key, ObjectHolderList{all.data(), int32_t(all.size())}, workers, threads,
                                 debugOut(HOLDER_DEBUG_OCTREE));
}
