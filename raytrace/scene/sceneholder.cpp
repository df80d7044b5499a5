/*
 * Keeps a scene's object groups and prepares the trees and tables built from them. A group belongs
 * either to the scene's own octree or to a node octree that instances can place, and it is entered
 * in that tree's member list as well as in the holder's list. Group names, light tables, emitter
 * pickers and instance bounds are derived data: they are made on demand or during preparation, and
 * dropped when the groups or lights they came from change. With an output array, collectOctrees
 * updates the groups, measures instance bounds from the deepest level up and then builds the
 * trees. Groups have to be deleted before their trees, because deleting a group also unlinks it
 * from its tree.
 */
#include "raytrace/scene/sceneholder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "core/memorylimit.h"
#include "core/textstream.h"
#include "raytrace/lights.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/surface.h"

// ---- trees ----

std::vector<ObjectHolder*> GroupOctree::memberArray() const
{
    std::vector<ObjectHolder*> v;
    for (ObjectHolder* group : groups) v.push_back(group);
    return v;
}

NodeOctree::NodeOctree(const OctreeSettings* s, int32_t limit, float factor, int32_t threads)
    : GroupOctree(s), groupFactor(factor), nestingLimit(limit), threadCount(threads)
{
}

NodeOctree::~NodeOctree()
{
    dropLightTable();
    dropEmitterPicker();
}

// Sums the members' areas one nesting level further down and keeps the sum; a negative cachedArea
// means it has not been computed. The depth test comes before the cache test, so a call at or
// beyond the nesting limit answers 0 and leaves the cache alone. That cut-off also ends the
// recursion when nodes place each other. A null depth counts as level 0.
float NodeOctree::area(int32_t* depth)
{
    int32_t d = depth ? *depth : 0;
    if (d >= nestingLimit) return 0.0f;
    if (cachedArea >= 0.0f) return cachedArea;
    int32_t inner = d + 1;
    double sum = 0.0;
    for (ObjectHolder* group : groups)
        group->forEachObject([&](ShapeObject* o) {
            if (o->shape) sum += o->shape->totalArea(&inner);
        });
    cachedArea = float(sum);
    return cachedArea;
}

// Merges the boxes of a node's members as seen at the given depth. The result is false when no
// member contributed a finite box; unbounded is reported separately, so a node can have both a box
// and an unbounded member.
static bool measureMembers(const NodeOctree& node, int32_t* depth, Box3f& out, bool& unbounded)
{
    unbounded = false;
    // The box starts inside out, so the first extendBox replaces both corners. If nothing extends
    // it, lo stays above hi, which is what the return value tests.
    out = Box3f{{RAY_FAR, RAY_FAR, RAY_FAR}, {-RAY_FAR, -RAY_FAR, -RAY_FAR}};
    for (ObjectHolder* group : node.groups)
        group->forEachObject([&](ShapeObject* o) {
            if (!o->shape) return;
            Box3f b;
            BoundRequest r{&b, depth, 0.0f, 1.0f};
            int32_t n = o->shape->addBoundPoints(r);
            // An unbounded member only raises the flag and adds nothing to the box. Boxes with an
            // infinite or NaN coordinate are left out, since one of them would spoil the union for
            // all the other members.
            if (n == BOUNDS_UNBOUNDED) unbounded = true;
            else if (n > 0 && n != 2 && std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.lo.z) &&
                     std::isfinite(b.hi.x) && std::isfinite(b.hi.y) && std::isfinite(b.hi.z))
                out.extendBox(b);
        });
    return !(out.lo.x > out.hi.x || out.lo.y > out.hi.y || out.lo.z > out.hi.z);
}

// Answers from the per-depth cache when that level has been filled, and measures the members
// afresh otherwise, so it also works before the cache exists or for a level outside it. The result
// is false when there is no finite box.
bool NodeOctree::boundsAt(int32_t* depth, Box3f& out, bool& unbounded) const
{
    int32_t d = depth ? *depth : 0;
    if (d >= 0 && size_t(d) < boundsByDepth.size() && boundsByDepth[size_t(d)].filled) {
        const DepthBounds& e = boundsByDepth[size_t(d)];
        out = e.box;
        unbounded = e.unbounded;
        return e.any;
    }
    int32_t local = d;
    // Members need a depth counter to pass on, so a caller without one gets a local counter
    // starting at level 0.
    return measureMembers(*this, depth ? depth : &local, out, unbounded);
}

// Sizes the cache with every level marked unfilled, so that boundsAt keeps measuring until
// fillInstanceBounds has run. A limit of 3 gives four entries, levels 0 to 3. A limit of 0 or less
// leaves the cache empty and still counts as success; false means the memory was not granted.
bool NodeOctree::startInstanceBounds()
{
    boundsByDepth.clear();
    if (nestingLimit <= 0) return true;
    // Levels 0 to the limit: an instance walked at depth d asks its node's
    // bounds at d + 1, so a top-level instance asks level 1, and one at the
    // deepest depth the limit allows (limit - 1) asks level limit.
    const uint64_t levels = uint64_t(nestingLimit) + 1;
    // The size is checked against the memory limit before allocating, and the catch below covers
    // an allocation that fails even though the limit would have allowed it. The level count is
    // widened to 64 bits before 1 is added, so the largest int32_t limit does not overflow.
    if (!memlimit::fits(memlimit::bytesOf(levels, sizeof(DepthBounds)),
                        "instance bounds of " + std::to_string(levels) + " nesting levels"))
        return false;
    try {
        boundsByDepth.assign(size_t(levels), DepthBounds{Box3f{}, false, false, false});
    } catch (const std::bad_alloc&) {
        return memlimit::refuse(memlimit::bytesOf(levels, sizeof(DepthBounds)),
                                "instance bounds of " + std::to_string(levels) + " nesting levels");
    }
    return true;
}

// Measures one level and stores it; levels outside the cache are ignored. The entry is put
// together in a local and copied in at the end, so lookups made while measuring never meet a
// half-filled one.
void NodeOctree::fillInstanceBounds(int32_t d)
{
    if (d < 0 || size_t(d) >= boundsByDepth.size()) return;
    DepthBounds e{};
    int32_t depth = d;
    e.any = measureMembers(*this, &depth, e.box, e.unbounded);
    e.filled = true;
    boundsByDepth[size_t(d)] = e;
}

void NodeOctree::cacheInstanceBounds()
{
    if (!startInstanceBounds()) return;
    // Deepest level first: measuring level d asks the placed nodes for level d + 1, which is then
    // already in the cache instead of being measured again down the whole nesting.
    for (int32_t d = nestingLimit; d >= 0; --d) fillInstanceBounds(d);
}

void NodeOctree::dropLightTable()
{
    delete lightTable;
    lightTable = nullptr;
}

// ---- construction ----

SceneHolder::SceneHolder(HolderScene* s) : scene(s)
{
    // The scene's octree must exist before the default group is created, because createGroup
    // enters the group in that tree's member list. The default group has an empty name and is the
    // first cell of the list.
    groupOctree = new GroupOctree(s ? s->octreeSettings() : nullptr);
    createGroup("", nullptr, false);
}

SceneHolder::~SceneHolder()
{
    // Groups go first, while their trees are still alive, because deleteGroup removes each one
    // from its tree's member list. The node trees release their own light tables and pickers when
    // deleted, so the drop calls further down only have the scene's own left to free.
    for (dlistel* c = groups.head; c;) {
        dlistel* nx = c->next;
        deleteGroup(c);
        c = nx;
    }
    for (NodeOctree* tree : nodes) delete tree;
    nodes.freeAll();
    dropLightTables();
    dropEmitterPickers();
    delete groupOctree;
}

PGTextStream* SceneHolder::debugOut(uint32_t bit) const
{
    return scene && (scene->debugFlags() & bit) ? scene->log() : nullptr;
}

// Drops what was derived from the groups but keeps the groups and node trees themselves. Portal
// distributions are reached through the groups' lights, so they are released before the groups are
// flushed. The name table and the list of all lights are marked unbuilt and come back on demand.
void SceneHolder::flush()
{
    names.clear();
    nameTableBuilt = false;
    allLights.clear();
    allLightsBuilt = false;
    groupOctree->exit(debugOut(HOLDER_DEBUG_OCTREE));
    dropLightTables();
    dropEmitterPickers();
    dropPortalDistributions();
    PGTextStream* dbg = debugOut(HOLDER_DEBUG_HOUSEKEEPING);
    if (dbg) dbg->print("DBG Flush holder list").endl(1);
    for (ObjectHolder* group : groups) group->flush();
    if (dbg) dbg->print("DBG Flush node list").endl(1);
    for (NodeOctree* tree : nodes) tree->exit(nullptr);
    if (dbg) dbg->print("DBG Clear engTrees").endl(1);
    engineTrees.clear();
}

// Returns the holder to its state after construction: one empty default group, no node trees, and
// generated names counting from 0 again. Everything derived is flushed first, then the groups are
// deleted, and the node trees last because the groups still refer to them.
void SceneHolder::reset()
{
    allLights.clear();
    allLightsBuilt = false;
    dropLightTables();
    flush();
    PGTextStream* dbg = debugOut(HOLDER_DEBUG_HOUSEKEEPING);
    if (dbg) dbg->print("DBG ObjHolderList delete").endl(1);
    for (dlistel* c = groups.head; c;) {
        dlistel* nx = c->next;
        auto* g = static_cast<ObjectHolder*>(c->data);
        if (g->octree) {
            g->octree->exit(nullptr);
            if (scene && scene->currentOctree() == g->octree) engineTrees.clear();
        }
        deleteGroup(c);
        c = nx;
    }
    if (dbg) dbg->print("DBG ShpNodesList delete").endl(1);
    for (NodeOctree* tree : nodes) delete tree;
    nodes.freeAll();
    nameCounter = 0;
    createGroup("", nullptr, false);
}

// Deletes a group and its list cell; its tree forgets it first.
void SceneHolder::deleteGroup(dlistel* node)
{
    auto* g = static_cast<ObjectHolder*>(node->data);
    // The name table stores pointers to list cells, so the entry has to go before the cell does.
    eraseName(node);
    groups.remove(node);
    if (g->groupTree) {
        if (dlistel* m = g->groupTree->groups.find(g)) g->groupTree->groups.remove(m);
    }
    delete g;
}

// ---- groups ----

ObjectHolder* SceneHolder::createGroup(const char* name, NodeOctree* own, bool withOwn)
{
    const char* n = name ? name : "";
    // A node tree is created, named after the group and added to the holder's list only when one
    // is wanted and none was passed in. Passing an existing tree makes the new group join it,
    // which is how several groups come to share one node.
    if (withOwn && !own) {
        own = new NodeOctree(scene ? scene->octreeSettings() : nullptr, scene ? scene->instanceNestingLimit() : 0,
                             scene ? scene->instanceGroupFactor() : 1.0f, scene ? scene->workerCount() : 1);
        own->setName(n);
        nodes.append(own);
    }
    auto* p = new ObjectHolderPointer(n, this);
    auto* g = new ObjectHolder(p);
    GroupOctree* tree = own ? static_cast<GroupOctree*>(own) : groupOctree;
    tree->groups.append(g);
    g->octree = tree;
    g->groupTree = tree;
    g->ownOctree = own;
    dlistel* cell = groups.append(g);
    // A table that is already built has to be kept in step here. One that is not built yet will
    // pick up the group from the list when it is first needed.
    if (nameTableBuilt) insertName(n, cell);
    return g;
}

void SceneHolder::buildNameTable()
{
    names.clear();
    nameTableBuilt = true;
    // With at most one group the table stays empty but counts as built, so groups created later
    // are inserted one by one. The default group needs no entry, because findGroup answers an
    // empty name without the table.
    if (groups.count() <= 1) return;
    for (dlistel* c = groups.head; c; c = c->next) insertName(static_cast<ObjectHolder*>(c->data)->name(), c);
}

void SceneHolder::insertName(const char* name, dlistel* node)
{
    // Byte-wise order, as strcmp on unsigned bytes.
    std::string key(name ? name : "");
    // The insertion point is the first entry not below the key, so a repeated name lands in front
    // of its earlier entries. As findGroup takes the first match, the group inserted last under a
    // name is the one found.
    auto it = std::lower_bound(names.begin(), names.end(), key,
                               [](const NameEntry& e, const std::string& k) { return e.name < k; });
    names.insert(it, NameEntry{key, node});
}

// Matches on the list cell, not on the name, so that removing one of several groups with the same
// name leaves the entries of the others in place.
void SceneHolder::eraseName(dlistel* node)
{
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it->node == node) {
            names.erase(it);
            return;
        }
}

// A null or empty name means the first group. The binary search yields the first entry not below
// the name, which may be a different, larger name, hence the equality test before it is used.
ObjectHolder* SceneHolder::findGroup(const char* name)
{
    if (!name || !*name) return firstGroup();
    if (!nameTableBuilt) buildNameTable();
    std::string key(name);
    auto it = std::lower_bound(names.begin(), names.end(), key,
                               [](const NameEntry& e, const std::string& k) { return e.name < k; });
    if (it == names.end() || it->name != key) return nullptr;
    return static_cast<ObjectHolder*>(it->node->data);
}

ObjectHolder* SceneHolder::getOrCreateGroup(const char* name, NodeOctree* own, bool withOwn)
{
    // The tree arguments matter only when the group has to be created; a group that already exists
    // is returned with the tree it has.
    ObjectHolder* g = findGroup(name);
    return g ? g : createGroup(name, own, withOwn);
}

// Appends a running number to the base until no group has that name. The counter is shared by all
// bases and moves on with each try: from 0, asking for \"a\" and then \"b\" gives \"a0\" and
// \"b1\" if both are free. The name is not reserved until a group is created with it.
std::string SceneHolder::uniqueGroupName(const char* base)
{
    std::string b(base ? base : "");
    for (;;) {
        std::string n = b + std::to_string(nameCounter++);
        if (!findGroup(n.c_str())) return n;
    }
}

// Deletes a group, and its node tree too when that was the tree's last group. The removal is
// refused, with false, when it would empty a node that instances still place. The tree pointer is
// read beforehand because the group is gone by the time the tree is checked.
bool SceneHolder::removeGroup(dlistel* node)
{
    if (!node) return false;
    auto* g = static_cast<ObjectHolder*>(node->data);
    auto* own = static_cast<NodeOctree*>(g->ownOctree);
    if (own && own->groups.count() == 1 && own->instanceCount != 0) return false;
    if (g->lightCount()) lightsChanged();
    deleteGroup(node);
    if (own && own->groups.count() == 0) {
        if (dlistel* c = nodes.find(own)) nodes.remove(c);
        delete own;
    }
    return true;
}

// True means that a named group was removed. An empty name empties the first group instead and
// answers false, since the group itself stays.
bool SceneHolder::clearGroup(const char* name)
{
    if (name && *name) {
        ObjectHolder* g = findGroup(name);
        return g ? removeGroup(groups.find(g)) : false;
    }
    if (ObjectHolder* g = firstGroup()) g->clear();
    return false;
}

void SceneHolder::removeGroups(uint32_t mode)
{
    if (!groups.head) return;
    // The walk starts at the second cell, so the default group is never dropped. Mode bit 1
    // selects groups without lights and objects, bit 2 those whose node has no instances. The next
    // cell is read first because removeGroup deletes the current one.
    for (dlistel* c = groups.head->next; c;) {
        dlistel* nx = c->next;
        auto* g = static_cast<ObjectHolder*>(c->data);
        auto* own = static_cast<NodeOctree*>(g->ownOctree);
        bool drop = ((mode & 1) && g->lightCount() == 0 && g->objectCount() == 0) ||
                    ((mode & 2) && own && own->instanceCount == 0);
        if (drop) removeGroup(c);
        c = nx;
    }
}

bool SceneHolder::allGroupsMatch(uint32_t mask, bool expected)
{
    for (ObjectHolder* group : groups)
        if (((group->flags & mask) != 0) != expected) return false;
    return true;
}

void SceneHolder::setGroupFlags(uint32_t mask, bool set)
{
    for (ObjectHolder* g : groups) {
        g->flags = set ? (g->flags | mask) : (g->flags & ~mask);
    }
}

SceneTotals SceneHolder::countTotals() const
{
    SceneTotals t{0, 0, 0, 0};
    for (ObjectHolder* g : groups) {
        t.objects += g->objectCount();
        t.lights += g->lightCount();
        t.selections += g->selectionCount();
        t.links += g->linkCount();
    }
    return t;
}

// ---- preparation ----

size_t SceneHolder::collectOctrees(Octree** out)
{
    // Without an output array the answer is the number of slots a full run needs: two node trees
    // and one engine tree make 4. With an array, the scene's octree comes first, then the node
    // trees in list order, then the engine trees; 0 means a refused allocation, a break or a
    // failed build.
    if (!out) return 1 + nodes.count() + engineTrees.octreeCount();
    for (ObjectHolder* group : groups) group->update(false);
    EasyThreadsGroup* workers = scene ? scene->workers() : nullptr;
    int32_t threads = scene ? scene->workerCount() : 1;
    PGTextStream* log = debugOut(HOLDER_DEBUG_OCTREE);
    // Instances ask their nodes' bounds many times during the builds below.
    for (NodeOctree* tree : nodes) tree->boundsByDepth.clear();
    int32_t deepest = 0;
    for (NodeOctree* tree : nodes) {
        if (!tree->startInstanceBounds()) return 0;
        deepest = std::max(deepest, tree->nestingLimit);
    }
    // Every node's level d before any node's level d - 1: nodes that place
    // each other read the level below from the cache. The break is seen
    // once a level. Without a node that places instances there is nothing to
    // measure and no break to ask.
    for (int32_t d = deepest; deepest > 0 && d >= 0; --d) {
        if (scene && !scene->mayContinue()) return 0;
        // Nodes may have different limits, so each one joins at its own deepest level: with limits
        // 2 and 4, levels 4 and 3 are filled for the second node only, and both take part from
        // level 2 down.
        for (NodeOctree* tree : nodes)
            if (d <= tree->nestingLimit) tree->fillInstanceBounds(d);
    }
    size_t n = 0;
    std::vector<ObjectHolder*> members = groupOctree->memberArray();
    // The bounds caches are complete at this point, so instances in the scene's octree can be
    // placed before the node trees they refer to are built. The member list passes a bare pointer
    // into the local vector, which therefore has to outlive the call.
    if (!groupOctree->init(workers, threads, ObjectHolderList{members.data(), int32_t(members.size())}, 0xFFFFFFFFu, 0,
                           nullptr, log))
        return 0;
    out[n++] = groupOctree;
    for (NodeOctree* node : nodes) {
        std::vector<ObjectHolder*> m = node->memberArray();
        if (!node->init(workers, threads, ObjectHolderList{m.data(), int32_t(m.size())}, 0xFFFFFFFFu, 0, nullptr, log))
            return 0;
        out[n++] = node;
    }
    for (size_t i = 0; i < engineTrees.octreeCount(); ++i) out[n++] = engineTrees.octree(i);
    return n;
}

namespace {

std::vector<LightInfo*> lightsOf(const GroupOctree* tree)
{
    std::vector<LightInfo*> v;
    for (ObjectHolder* group : tree->groups)
        group->forEachLight([&](LightInfo* l) { v.push_back(l); });
    return v;
}

}  // namespace

// Builds only the tables that are missing, so repeated calls are cheap until lightsChanged or a
// flush drops them. The scene's bounding sphere goes to every table as centre and radius, all zero
// without a scene. The answer is 1 when each build made in this call succeeded.
int SceneHolder::prepareLightPicking()
{
    Vec3f centre{0, 0, 0};
    float radius = 0.0f;
    if (scene) scene->boundingSphere(centre, radius);
    const float bounds[4] = {centre.x, centre.y, centre.z, radius};
    bool ok = true;
    if (!lightTable) {
        std::vector<LightInfo*> ls = lightsOf(groupOctree);
        lightTable = new LightPowerTable;
        ok = lightTable->build(bounds, ls.data(), ls.size());
    }
    // Light instance groups pick among their node's lights through the
    // node's table, so every node has one while rendering.
    for (NodeOctree* node : nodes) {
        if (node->lightTable) continue;
        std::vector<LightInfo*> ls = lightsOf(node);
        node->lightTable = new LightPowerTable;
        // The build stands on the left of the && so that it runs even after an earlier one has
        // failed; every node gets its table.
        ok = node->lightTable->build(bounds, ls.data(), ls.size()) && ok;
    }
    if (!allLightsBuilt) {
        // The lights that shine in world space: those of the groups traced
        // in the scene's own octree. A node group's lights live in node
        // space and shine only through the light groups of its instances.
        allLights = lightsOf(groupOctree);
        allLightsBuilt = true;
    }
    return ok ? 1 : 0;
}

namespace {

ShapePicker* emitterPickerOf(const GroupOctree* tree, uint32_t mask)
{
    std::vector<ShapeObject*> objs;
    for (ObjectHolder* group : tree->groups)
        group->forEachObject([&](ShapeObject* o) {
            // An object qualifies when its surface has at least one of the mask's bits; those
            // without a shape or surface are passed over.
            if (o->shape && o->surface && (o->surface->capabilityFlags() & mask)) objs.push_back(o);
        });
    return buildShapePicker(objs.data(), objs.size());
}

}  // namespace

// Rebuilds the pickers of the scene and of every node on each call, because the mask depends on
// the mode, and then relinks the portals for the same mode. The result speaks only for the scene's
// own picker, not for those of the nodes.
bool SceneHolder::prepareEmitters(int mode)
{
    uint32_t mask = mode == 0 ? 0xC3Du : 0xC00u;
    freeShapePicker(emitterPicker);
    emitterPicker = emitterPickerOf(groupOctree, mask);
    for (NodeOctree* node : nodes) {
        node->dropEmitterPicker();
        node->emitterPicker = emitterPickerOf(node, mask);
    }
    runCrossLinker(mode);
    return emitterPicker != nullptr;
}

void SceneHolder::dropLightTables()
{
    // prepareLightPicking makes the scene's table before any node's, so when it is absent there is
    // nothing to drop.
    if (!lightTable) return;
    for (NodeOctree* tree : nodes) tree->dropLightTable();
    delete lightTable;
    lightTable = nullptr;
}

void SceneHolder::dropEmitterPickers()
{
    if (!emitterPicker) return;
    for (NodeOctree* tree : nodes) tree->dropEmitterPicker();
    freeShapePicker(emitterPicker);
}

void SceneHolder::dropPortalDistributions()
{
    for (LightInfo* l : lightsOf(groupOctree)) l->freePortals();
}

void SceneHolder::lightsChanged()
{
    dropLightTables();
    allLights.clear();
    allLightsBuilt = false;
}

// The cross linker: lights announcing an id get the selections offered as
// portals of that id (of the wanted kind), and links carrying both a light
// and a selection serve as their own pair.
void SceneHolder::runCrossLinker(int mode)
{
    int32_t wanted = mode == 0 ? LINK_GLOBAL_PORTAL : LINK_CAUSTICS_PORTAL;
    // A light that matches nothing in this pass must not keep the portals of
    // an earlier pass of the other kind.
    dropPortalDistributions();
    std::vector<CrossLink*> direct, byId;
    for (ObjectHolder* group : groupOctree->groups)
        group->forEachLink([&](CrossLink* l) {
            if (l->kind != wanted && l->kind != LINK_LIGHT) return;
            // A link with both a light and a selection is a finished pair and takes no part in the
            // matching by id. The rest carry at most one of the two and have to find partners.
            if (l->item && l->selection) direct.push_back(l);
            else byId.push_back(l);
        });
    // Sorting by id brings the links that belong together next to each other, which the grouping
    // loop below relies on.
    std::stable_sort(byId.begin(), byId.end(), [](const CrossLink* a, const CrossLink* b) {
        int c = a->id.compare(b->id);
        return c != 0 ? c < 0 : a->kind < b->kind;
    });
    struct Record {
        LightInfo* light;
        SkyportalGeometry* selection;
        float weight;
        size_t order;
    };
    std::vector<Record> records;
    for (CrossLink* l : direct) records.push_back(Record{l->item, l->selection, l->weight, records.size()});
    // Every light announcing the id gets the id's portals, not only the last
    // of them: the lights of one id are gathered until the id changes.
    size_t i = 0;
    while (i < byId.size()) {
        size_t j = i;
        while (j < byId.size() && byId[j]->id.compare(byId[i]->id) == 0) ++j;
        // Pairs each light of the id with each selection of the id, so two lights and three
        // selections give six records. The weight comes from the link that offers the selection,
        // not from the light's link.
        for (size_t a = i; a < j; ++a) {
            if (!byId[a]->item) continue;
            for (size_t b = i; b < j; ++b)
                if (!byId[b]->item && byId[b]->selection)
                    records.push_back(Record{byId[a]->item, byId[b]->selection, byId[b]->weight, records.size()});
        }
        i = j;
    }
    // Brings each light's records together so that its distribution can be built in one call with
    // all its portals. The sort is stable, so direct pairs stay ahead of those matched by id.
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::less<LightInfo*>()(a.light, b.light);
    });
    size_t k = 0;
    while (k < records.size()) {
        size_t e = k;
        std::vector<PortalPair> pairs;
        while (e < records.size() && records[e].light == records[k].light) {
            pairs.push_back(PortalPair{records[e].selection, records[e].weight});
            ++e;
        }
        buildPortalDistribution(*records[k].light, pairs.data(), pairs.size());
        k = e;
    }
}

// ---- listings ----

void SceneHolder::dumpGroup(ObjectHolder* g, uint32_t f, PGTextStream& out)
{
    // The bits of f choose the sections: 0x1 objects, 0x2 lights, 0x4 selections, 0x8 symbols,
    // 0x10 links. A section with nothing in it is left out even when asked for.
    out.print("      ");
    if (*g->name()) out.print("Group '").print(g->name()).print("'");
    else out.print("Default group ''");
    if (g->ownOctree) out.print(" instanced=").printUInt64(static_cast<NodeOctree*>(g->ownOctree)->instanceCount);
    out.endl(1);
    if ((f & 0x1) && g->objectCount()) out.print("       Objects (").printUInt64(g->objectCount()).print(")").endl(1);
    if ((f & 0x2) && g->lightCount()) {
        out.print("       Lights (").printUInt64(g->lightCount()).print(")").endl(1);
        g->forEachLight([&](LightInfo* l) {
            // The record starts at zero power, so a light entry without a light object is still
            // listed, with power 0.
            LightPowerRecord rec{nullptr, nullptr, 0.0f};
            if (l->light) l->light->power(rec);
            out.print("        Light mpower=").printDouble(rec.power).endl(1);
        });
    }
    if ((f & 0x4) && g->selectionCount()) {
        out.print("       Selections (").printUInt64(g->selectionCount()).print(")").endl(1);
        g->forEachSelection([&](SkyportalGeometry* s) {
            out.print("        Selection (").printUInt64(s->entryCount()).print(") ");
            if (s->picker) out.print("+");
            out.endl(1);
        });
    }
    if ((f & 0x10) && g->linkCount()) {
        out.print("       Links (").printUInt64(g->linkCount()).print(")").endl(1);
        std::vector<CrossLink*> ls;
        g->forEachLink([&](CrossLink* l) { ls.push_back(l); });
        std::stable_sort(ls.begin(), ls.end(), [](const CrossLink* a, const CrossLink* b) {
            int c = a->id.compare(b->id);
            return c != 0 ? c < 0 : a->kind < b->kind;
        });
        size_t i = 0;
        while (i < ls.size()) {
            // The line break comes before each id except the first, and the one after the loop
            // closes the last line.
            if (i > 0) out.endl(1);
            out.print("         id=").print(ls[i]->id.isEmpty() ? "<no id>" : ls[i]->id.c_str());
            size_t j = i;
            while (j < ls.size() && ls[j]->id.compare(ls[i]->id) == 0) {
                // Links of one id and kind are adjacent after the sort, so each run prints as the
                // kind's name once, followed by its length when that is above 1: three links of a
                // kind give the name and \"(3)\".
                size_t r = j;
                while (r < ls.size() && ls[r]->id.compare(ls[j]->id) == 0 && ls[r]->kind == ls[j]->kind) ++r;
                out.print(" ").print(crossLinkKindName(ls[j]->kind));
                if (r - j > 1) out.print("(").printUInt64(r - j).print(")");
                j = r;
            }
            i = j;
        }
        out.endl(1);
    }
    if ((f & 0x8) && g->symbolTable()) {
        out.print("       Symbols").endl(1);
        g->symbolTable()->list(out, 8);
    }
}

void SceneHolder::dropSymbolTables()
{
    for (ObjectHolder* group : groups) group->dropSymbolTable();
}

void SceneHolder::dump(uint32_t f, PGTextStream& out)
{
    SceneTotals t = countTotals();
    size_t ng = groups.count();
    // A holder with nothing but an empty default group prints no group section at all.
    if (ng > 1 || nodes.count() || t.objects || t.lights || t.selections || t.links) {
        out.print("     Object groups (").printUInt64(ng).print(")").endl(1);
        for (ObjectHolder* group : groups) dumpGroup(group, f, out);
        out.print("     Statistics").endl(1);
        if (ng > 1) out.print("      Groups     : ").printUInt64(ng).endl(1);
        if (nodes.count()) out.print("      Nodes      : ").printUInt64(nodes.count()).endl(1);
        if (t.objects) out.print("      Objects    : ").printUInt64(t.objects).endl(1);
        if (t.lights) out.print("      Lights     : ").printUInt64(t.lights).endl(1);
        if (t.selections) out.print("      Selections : ").printUInt64(t.selections).endl(1);
        if (t.links) out.print("      Links      : ").printUInt64(t.links).endl(1);
    }
    Box3f b;
    // The box is printed only when it has a positive extent on all three axes, so an empty,
    // inverted or completely flat box is left out.
    if (scene && scene->boundingBox(b) && b.lo.x < b.hi.x && b.lo.y < b.hi.y && b.lo.z < b.hi.z) {
        out.print("     BoundBox : ").endl(1);
        out.print("      ((").printDouble(b.lo.x).print(",").printDouble(b.lo.y).print(",").printDouble(b.lo.z);
        out.print("),(").printDouble(b.hi.x).print(",").printDouble(b.hi.y).print(",").printDouble(b.hi.z).print("))");
        out.endl(1);
    }
}
