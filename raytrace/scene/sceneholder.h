// The scene holder: the render scene's object groups in creation order (the
// unnamed default group first), found by name, the octrees they are traced
// in, the scene-wide light and emitter tables, the links of lights to portal
// selections across groups, the group listing and the per-object energy data
// of the GI cache file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/containers.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/enginetrees.h"
#include "raytrace/scene/objectholder.h"

class HolderScene;
class PGTextStream;
class cext_stream;

// The octree of a set of groups, with what it caches about them.
class GroupOctree : public Octree {
public:
    explicit GroupOctree(const OctreeSettings* settings) : Octree(settings) {}
    // The member groups as the octree's build takes them.
    std::vector<ObjectHolder*> memberArray() const;

    dlister<ObjectHolder> groups;
    float cachedArea = -1.0f;
    int32_t cachedFlags = -1;
    // Node trees: the bounds of the members' shapes as instances at each
    // nesting depth ask for them (entry d: shapes asked at depth d); empty
    // until cacheInstanceBounds, dropped whenever a member group updates.
    struct DepthBounds {
        Box3f box;
        bool any;
        bool unbounded;
        bool filled;   // measured: the entries are filled from the deepest up
    };
    std::vector<DepthBounds> boundsByDepth;
};

// The own octree of a group that can be instanced.
class NodeOctree : public GroupOctree {
public:
    NodeOctree(const OctreeSettings* settings, int32_t nestingLimit, float groupFactor, int32_t threads);
    ~NodeOctree();
    void dropLightTable();
    void dropEmitterPicker() { freeShapePicker(emitterPicker); }
    // The summed area of the node's objects, cached until a member group
    // updates; 0 once the nesting depth has reached the node's limit.
    float area(int32_t* depth);
    // The members' bounds with the shapes asked at the given nesting depth
    // (nested instances count it on); false when there is nothing bounded.
    // Cached values answer when cacheInstanceBounds ran since the last change.
    bool boundsAt(int32_t* depth, Box3f& out, bool& unbounded) const;
    // Fills boundsByDepth, so that octree builds (on many threads) read the
    // bounds of instances without walking the node's shapes each time.
    // The entries are filled from the deepest level up, every node's level
    // d before any node's level d - 1 (SceneHolder::collectOctrees): a
    // level's instances then read the level below from the cache, and the
    // whole costs levels x members. Measured top down, a group that places
    // two copies of itself cost 2^levels. False when the levels' entries do
    // not fit the memory limit (the refusal says so).
    bool startInstanceBounds();
    void fillInstanceBounds(int32_t depth);
    void cacheInstanceBounds();

    ShapePicker* emitterPicker = nullptr;
    LightPowerTable* lightTable = nullptr;
    uint64_t instanceCount = 0;
    float groupFactor;
    int32_t nestingLimit;
    int32_t threadCount;
};


struct SceneTotals {
    uint64_t objects, lights, selections, links;
};

class SceneHolder : public ObjectHolderBase {
public:
    explicit SceneHolder(HolderScene* scene);
    ~SceneHolder() override;
    SceneHolder(const SceneHolder&) = delete;
    SceneHolder& operator=(const SceneHolder&) = delete;

    int32_t kind() override { return 2; }
    void flush() override;
    void reset();

    // Groups.
    ObjectHolder* createGroup(const char* name, NodeOctree* ownOctree, bool withOwnOctree);
    ObjectHolder* findGroup(const char* name);
    ObjectHolder* getOrCreateGroup(const char* name, NodeOctree* ownOctree, bool withOwnOctree);
    std::string uniqueGroupName(const char* base);
    bool removeGroup(dlistel* node);
    bool clearGroup(const char* name);
    void removeGroups(uint32_t mode);
    bool allGroupsMatch(uint32_t mask, bool expected);
    void setGroupFlags(uint32_t mask, bool set);
    ObjectHolder* firstGroup() const { return groups.head ? dlist<ObjectHolder>::dataOf(groups.head) : nullptr; }
    dlistel* nodeOf(ObjectHolder* g) const { return groups.find(g); }
    SceneTotals countTotals() const;
    size_t groupCount() const { return groups.count(); }
    size_t nodeCount() const { return nodes.count(); }
    bool hasNameTable() const { return nameTableBuilt; }

    // Ray-tracing preparation. With a null array the number of trees;
    // otherwise the trees in order (group octree, node octrees, engine
    // octrees), 0 when one could not be built.
    size_t collectOctrees(Octree** out);
    int prepareLightPicking();
    bool prepareEmitters(int mode);
    void dropLightTables();
    void dropEmitterPickers();
    void dropPortalDistributions();
    // Deletes every group's symbol table (after the script's own symbols are gone).
    void dropSymbolTables();
    // A group's lights changed: the light tables and the list of all lights go.
    void lightsChanged();
    void emptyEngineTrees() { engineTrees.clear(); }
    // The compute engines' octree of a key over every group (EngineTrees::octreeFor).
    Octree* engineOctree(const EngineOctreeKey& key, EasyThreadsGroup* workers, int32_t threads);
    // The compute engines' octree of a key if one was built; null otherwise.
    Octree* cachedEngineOctree(const EngineOctreeKey& key) const { return engineTrees.cachedOctree(key); }
    // The compiled image of a key (EngineTrees::sceneBinaryFor) over every group.
    const EngineSceneBinary* engineImage(const EngineOctreeKey& key, const RebinerSettings& settings, Octree* octree,
                                         EasyThreadsGroup* workers, int32_t threads, PGTextStream* log);

    // Listings.
    void dump(uint32_t flags, PGTextStream& out);
    void dumpGroup(ObjectHolder* g, uint32_t flags, PGTextStream& out);

    // The energy hunk of the GI cache file.
    bool saveEnergy(cext_stream& out);
    bool loadEnergy(cext_stream& in);

    GroupOctree* groupOctree = nullptr;
    ShapePicker* emitterPicker = nullptr;
    LightPowerTable* lightTable = nullptr;
    std::vector<LightInfo*> allLights;
    bool allLightsBuilt = false;
    EngineTrees engineTrees;
    HolderScene* scene;
    uint64_t nameCounter = 0;
    dlister<ObjectHolder> groups;
    dlister<NodeOctree> nodes;

private:
    struct NameEntry {
        std::string name;
        dlistel* node;
    };
    void buildNameTable();
    void insertName(const char* name, dlistel* node);
    void eraseName(dlistel* node);
    void deleteGroup(dlistel* node);
    void runCrossLinker(int mode);
    PGTextStream* debugOut(uint32_t bit) const;
    bool loadGroupRecord(ObjectHolder* g, cext_stream& rec);

    std::vector<NameEntry> names;
    bool nameTableBuilt = false;
};
