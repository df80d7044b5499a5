/*
 * Brings the geometry of a tree of animated objects up to date in a render scene. walkObjects goes
 * depth first and composes world placements; update then clears, builds or only refreshes an
 * object, depending on its state bits, movement and change dates. Scripted objects pass these
 * decisions to an actor, which fills the object's group with a mesh, an instance or a copy of
 * another object. Objects under a copied subtree are walked again with a group prefix, and
 * swapCopyState puts that copy's group, placement and state in place meanwhile. Parents must be
 * walked before children, since placements and flagMoved pass downwards.
 */
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "animation/animscene.h"
#include "core/dirtmoddate.h"
#include "core/textstream.h"
#include "engine/zinstance.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshshading.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/objectsource.h"

namespace {

void printBlanks(PGTextStream& out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) out.printChar(' ');
}

// Compares without tolerance, so even a tiny change of an element makes updateOne set flagMoved.
bool sameFrame(const Mat3f& a, const Mat3f& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.m[r][c] != b.m[r][c]) return false;  // a NaN counts as different
    return true;
}

// Holds `p` (counted) in `slot`, releasing what the slot held.
void holdPointer(ObjectHolderPointer*& slot, ObjectHolderPointer* p)
{
    if (slot == p) return;
    // The new holder is counted before the old one is let go, so p stays alive even if that
    // release drops other references to it.
    if (p) p->retain();
    if (slot) releaseCounted(slot);
    slot = p;
}

}  // namespace

// ---------------------------------------------------------------- context

void AnimUpdateContext::notifyChange(int32_t type) const
{
    if (renderScene) renderScene->notifyChange(type);
}

// Null without a scene, an instance or a log, so callers test the result before printing.
PGTextStream* AnimUpdateContext::log() const
{
    zinstance* z = animScene ? animScene->instance() : nullptr;
    return z ? z->log() : nullptr;
}

uint32_t AnimUpdateContext::debugFlags() const
{
    zinstance* z = animScene ? animScene->instance() : nullptr;
    return z ? z->debugFlags() : 0;
}

static bool updateOne(AnimObject* object, const AnimUpdateContext& context);

// The first failure ends the walk: later siblings are not visited and false goes up through the
// recursion to the caller.
bool walkObjects(const std::vector<AnimObject*>& objects, const AnimUpdateContext& context)
{
    for (AnimObject* object : objects) {
        // Under a copied subtree the object is built again with the copy's
        // own group and placement, its own set aside meanwhile.
        const char* copy = context.groupPrefix;
        if (context.flags & AnimUpdateContext::flagClearOnly) {
            // Clearing needs no placement, so no motion is evaluated here and the children get the
            // parent's context unchanged.
            AnimUpdateContext clearing = context;
            if (copy) object->swapCopyState(copy);
            object->clearGeometry(clearing);
            if (copy) object->swapCopyState(copy);
            if (!walkObjects(object->children, context)) return false;
            continue;
        }
        // The two swaps must stay paired, also when updateOne fails; otherwise the object would
        // keep the copy's group and state as its own.
        if (copy) object->swapCopyState(copy);
        const bool ok = updateOne(object, context);
        if (copy) object->swapCopyState(copy);
        if (!ok) return false;
    }
    return true;
}

// One object of the walk and its children.
static bool updateOne(AnimObject* object, const AnimUpdateContext& context)
{
    // Zero position and identity frame are what remains when evaluateMotion is not overridden, so
    // such an object sits exactly at its parent's placement.
    Vec3f p{0, 0, 0};
    Mat3f f = Mat3f::identity();
    object->evaluateMotion(context.animScene ? context.animScene->time : 0.0f, p, f);
    AnimUpdateContext child = context;
    Vec3f moved;
    // The local position goes through the parent's frame before the parent's position is added.
    // With an identity frame, a parent at (5,0,0) and a local (1,0,0) give (6,0,0).
    context.frame.rowTimes(p, moved);
    child.position = moved + context.position;
    child.frame.multiplyInto(f, context.frame);
    if (child.position != object->worldPosition || !sameFrame(child.frame, object->worldFrame))
        child.flags |= AnimUpdateContext::flagMoved;
    if (context.renderScene && !context.renderScene->mayContinue()) return false;
    PGTextStream* log = context.log();
    if ((context.debugFlags() & 2) && log) log->print("DBG importing '").print(object->objectName()).print("'").endl(1);
    // On failure the new placement is not recorded. A cleared object still has worldPosition at
    // FLT_MAX, so the next walk counts it as moved, clears what a failed build left and tries
    // again.
    if (!object->update(child)) {
        if (log)
            log->print("!!! Unable to import '").print(object->objectName()).print("' (")
                .print(object->describeActor().c_str()).print(")").endl(1);
        return false;
    }
    // Recorded only after update, because clearGeometry inside it resets worldPosition to FLT_MAX
    // and would wipe an earlier assignment.
    object->worldPosition = child.position;
    object->worldFrame = child.frame;
    // Children are walked whether or not this object is enabled. They inherit flagMoved through
    // the context, so a moved parent dirties its whole subtree even where a child's own motion is
    // unchanged.
    return walkObjects(object->children, child);
}

// Only the two dirty bits spread to the copies, and only when set. Clearing a bit affects this
// object alone, so a copy stays dirty until its own update has run.
void AnimObject::setState(uint32_t bits, bool on)
{
    state = on ? state | bits : state & ~bits;
    // A change asks every copy to follow, whichever is walked first.
    if (on)
        for (CopyState& c : copies) c.state |= bits & (stateGeometryDirty | stateSurfaceDirty);
}

// Exchanges the object's own group, placement and build state with those kept for the prefix; a
// second call with the same prefix undoes the first. A prefix met for the first time gets a record
// at FLT_MAX, so the first walk of that copy counts as moved.
void AnimObject::swapCopyState(const char* prefix)
{
    auto it = std::find_if(copies.begin(), copies.end(), [&](const CopyState& c) { return c.prefix == prefix; });
    if (it == copies.end()) {
        CopyState fresh;
        fresh.prefix = prefix;
        fresh.worldPosition = Vec3f{FLT_MAX, FLT_MAX, FLT_MAX};
        fresh.worldFrame = Mat3f::identity();
        it = copies.insert(copies.end(), fresh);
    }
    // The stamp tells clearStaleCopies that this copy was reached in the owner's current walk.
    it->walk = owner ? owner->copyWalk : 0;
    std::swap(group, it->group);
    std::swap(worldPosition, it->worldPosition);
    std::swap(worldFrame, it->worldFrame);
    // These three bits belong to one copy; the others, such as stateEnabled, are shared. An
    // enabled, built object swapped with a copy whose state is 0 reads as enabled but not built.
    const uint32_t own = stateBuilt | stateGeometryDirty | stateSurfaceDirty;
    const uint32_t mine = state & own;
    state = (state & ~own) | (it->state & own);
    it->state = mine;
}

// Drops the copies that the current walk did not stamp, or the whole list when all is set, as
// detach does.
void AnimObject::clearStaleCopies(AnimUpdateContext& c, bool all)
{
    const uint32_t walk = owner ? owner->copyWalk : 0;
    // The prefixes are gathered first because the second loop erases from copies, which would
    // invalidate an iterator running over it.
    std::vector<std::string> stale;
    for (const CopyState& copy : copies)
        if (all || copy.walk != walk) stale.push_back(copy.prefix);
    for (const std::string& prefix : stale) {
        AnimUpdateContext clearing = c;
        clearing.groupPrefix = prefix.c_str();
        swapCopyState(prefix.c_str());
        clearGeometry(clearing);
        swapCopyState(prefix.c_str());
        auto it = std::find_if(copies.begin(), copies.end(), [&](const CopyState& s) { return s.prefix == prefix; });
        if (it == copies.end()) continue;
        // The base clearGeometry leaves the group handle alone, so a handle still held is released
        // before its record goes.
        if (it->group) releaseCounted(it->group);
        copies.erase(it);
    }
}

// ---------------------------------------------------------------- AnimObject

AnimObject::AnimObject(AnimScene* scene)
    : worldPosition{FLT_MAX, FLT_MAX, FLT_MAX}, worldFrame(Mat3f::identity()), owner(scene)
{
}

AnimObject::~AnimObject()
{
    // The render scene may be gone already: the group handle is only let go.
    if (group) releaseCounted(group);
    for (CopyState& c : copies)
        if (c.group) releaseCounted(c.group);
}

// Geometry and copies are cleared while the object still belongs to the scene. The last release
// may destroy the object, so nothing may touch it afterwards; a second call on an object no longer
// listed does nothing.
void AnimObject::detach(AnimUpdateContext* context)
{
    if (!listed || !owner) return;
    retain();  // the scene's reference goes below
    AnimUpdateContext local = owner->rootContext();
    clearGeometry(context ? *context : local);
    clearStaleCopies(context ? *context : local, true);
    AnimScene* s = owner;
    s->removeObject(this);
    releaseCounted(this);
}

void AnimObject::evaluateMotion(float, Vec3f&, Mat3f&) {}

// The clear comes first because it resets stateBuilt, which then makes needsBuild ask for a new
// build. A full build covers the surfaces too, so at most one of the two later branches runs.
bool AnimObject::update(AnimUpdateContext& c)
{
    if (needsClear(c)) clearGeometry(c);
    const bool debug = (c.debugFlags() & 0x2000) != 0;
    if (needsBuild(c)) {
        if (debug && c.log())
            c.log()->print("DBG AnimOb '").print(objectName()).print("' needs ").print("geometry").print(" update").endl(1);
        const bool ok = buildGeometry(c);
        // Both dirty bits go down even if the build failed; the false result is what stops the
        // walk.
        state &= ~uint32_t(stateGeometryDirty | stateSurfaceDirty);
        return ok;
    }
    if (needsSurfaceUpdate(c)) {
        if (debug && c.log())
            c.log()->print("DBG AnimOb '").print(objectName()).print("' needs ").print("surface").print(" update").endl(1);
        const bool ok = rebuild(c);
        state &= ~uint32_t(stateSurfaceDirty);
        return ok;
    }
    return true;
}

// The FLT_MAX position matches no normal placement, so the next walk sets flagMoved for this
// object.
void AnimObject::clearGeometry(AnimUpdateContext&)
{
    worldPosition = Vec3f{FLT_MAX, FLT_MAX, FLT_MAX};
    state &= ~uint32_t(stateBuilt);
}

bool AnimObject::buildGeometry(AnimUpdateContext&)
{
    state |= stateBuilt;
    return true;
}

// A disabled object is cleared on every update and then not built, which is how switching it off
// removes its geometry.
bool AnimObject::needsClear(AnimUpdateContext& c) { return !isEnabled() || isGeometryDirty(&c); }
bool AnimObject::needsBuild(AnimUpdateContext&) { return isEnabled() && !isGeometryBuilt(); }
// Changed scene settings refresh enabled objects even when their own surface bit is not set.
bool AnimObject::needsSurfaceUpdate(AnimUpdateContext&)
{
    return isEnabled() && (isSurfaceDirty() || (owner && owner->settingsChanged()));
}

// The base class has no surface-only path, so a surface change costs a full clear and build.
bool AnimObject::rebuild(AnimUpdateContext& c)
{
    clearGeometry(c);
    return buildGeometry(c);
}

void AnimObject::printTree(PGTextStream& out, int32_t depth)
{
    // A parent name that did not resolve is shown in parentheses on a line above the object.
    if (!parentName.isEmpty() && !parent) {
        out.print("    ");
        printBlanks(out, depth);
        out.print(". (").print(parentName.c_str()).print(")").endl(1);
    }
    out.print(" ");
    printBlanks(out, depth);
    printInfo(out);
    for (AnimObject* child : children) child->printTree(out, depth + 1);
}

void AnimObject::printInfo(PGTextStream& out)
{
    out.print("    ").print(isEnabled() ? "+" : "-").print(" '").print(objectName()).print("'");
    const std::string d = describeActor();
    if (!d.empty()) out.print(" ").print(d.c_str());
    out.endl(1);
}

void AnimObject::setEnabled(bool on) { setState(stateEnabled, on); }

bool AnimObject::isGeometryDirty(const AnimUpdateContext* c) const
{
    // A group whose objects used another group's store, freed since, holds
    // nothing that may be traced.
    const ObjectHolder* held = heldGroup();
    // Besides its own dirty bit, an object is dirty when it or an ancestor moved or when the scene
    // asks for a full rebuild. A null context skips the movement test.
    return (state & stateGeometryDirty) || (c && (c->flags & AnimUpdateContext::flagMoved)) ||
           (owner && owner->needsFullRebuild()) || (held && held->borrowedStoreGone());
}

// The owner hears of the new name before resolveParents looks names up again. False means that a
// parent cycle was found and cut.
bool AnimObject::setName(const char* newName)
{
    name.assign(newName ? newName : "");
    if (owner && listed) {
        owner->namesChanged();
        owner->invalidateTree();
    }
    return resolveParents();
}

// Null and the empty string both mean no parent.
bool AnimObject::setParentName(const char* newParent)
{
    parentName.assign(newParent && *newParent ? newParent : nullptr);
    if (parentName.isEmpty()) parent = nullptr;
    if (owner && listed) owner->invalidateTree();
    return resolveParents();
}

// Walks up from this object, looking up each parent name and storing the pointer. With A under B
// and B under A, a start at A finds A again from B and cuts A's link. With A under B, B under C
// and C under B, the cycle does not include A, so C's link is cut. Returns false only after such a
// cut.
bool AnimObject::resolveParents()
{
    // Every object passed is remembered, so a chain that runs into a cycle
    // (even one this object is not part of) ends.
    std::vector<AnimObject*> passed;
    AnimObject* o = this;
    while (o) {
        passed.push_back(o);
        if (o->parentName.isEmpty()) {
            o->parent = nullptr;
            return true;
        }
        AnimObject* p = owner ? owner->findObject(o->parentName.c_str()) : nullptr;
        o->parent = p;
        // An unknown name is no error: it is kept with a null parent, so a later call can still
        // resolve it.
        if (!p) return true;
        bool seen = false;
        for (AnimObject* q : passed) seen = seen || q == p;
        if (seen) {
            // The link that closes the cycle goes: this object's when the
            // cycle comes back to it, else the one that points back.
            AnimObject* cut = p == this ? this : o;
            cut->parentName.assign(nullptr);
            cut->parent = nullptr;
            if (owner && listed) owner->invalidateTree();
            return false;
        }
        o = p;
    }
    return true;
}

// Null without a handle and also when the handle no longer has a group, so a held handle alone
// does not prove that there is geometry.
ObjectHolder* AnimObject::heldGroup() const { return group ? group->group : nullptr; }

// A different old group is cleared through its handle and not merely released. Passing the group
// already held changes nothing, which lets callers set it again on a refresh; null only lets go.
ObjectHolder* AnimObject::setGroup(ObjectHolder* g)
{
    ObjectHolderPointer* p = g ? g->pointer : nullptr;
    if (group && group != p) {
        ObjectHolderPointer* held = group;
        group = nullptr;
        held->clearGroup();
        releaseCounted(held);
    }
    holdPointer(group, p);
    return g;
}

// The copy's prefix goes in front of the name, so prefix "Car2/" and name "Wheel" give
// "Car2/Wheel" and copies do not share a group. noPrefix is for groups that copies do share, such
// as instance sources. Null without a render scene or holder.
ObjectHolder* AnimObject::groupFor(const AnimUpdateContext& c, const char* n, bool ownOctree, bool noPrefix)
{
    SceneHolder* h = c.renderScene ? c.renderScene->holder() : nullptr;
    if (!h) return nullptr;
    std::string full = (noPrefix || !c.groupPrefix) ? std::string() : std::string(c.groupPrefix);
    full += n ? n : "";
    return h->getOrCreateGroup(full.c_str(), nullptr, ownOctree);
}

// Only looks the name up, with the copy's prefix, and creates no group.
ObjectHolder* AnimObject::findGroupFor(const AnimUpdateContext& c, const char* n)
{
    SceneHolder* h = c.renderScene ? c.renderScene->holder() : nullptr;
    if (!h) return nullptr;
    std::string full = c.groupPrefix ? std::string(c.groupPrefix) : std::string();
    full += n ? n : "";
    return h->findGroup(full.c_str());
}

// ---------------------------------------------------------------- envelope objects

AnimEnvelopeObject::AnimEnvelopeObject(AnimScene* scene) : AnimObject(scene), motion(new EnvelopePosHpbScl())
{
    motion->retain();
}

AnimEnvelopeObject::~AnimEnvelopeObject() { releaseCounted(motion); }

void AnimEnvelopeObject::evaluateMotion(float time, Vec3f& position, Mat3f& frame)
{
    float p[3];
    motion->evaluateVector(time, p);
    position = Vec3f{p[0], p[1], p[2]};
    motion->evaluateRotationScale(time, frame);
}

// A held group counts as built because the mesh actors fill a group without setting stateBuilt.
// Without this, needsBuild would ask for a new build on every walk.
bool AnimEnvelopeObject::isGeometryBuilt() const { return heldGroup() ? true : AnimObject::isGeometryBuilt(); }

void AnimEnvelopeObject::clearGeometry(AnimUpdateContext& c)
{
    // Tests the handle and not heldGroup, so a handle whose group is already gone is released too.
    if (group) {
        c.notifyChange(17);
        setGroup(nullptr);
    }
    AnimObject::clearGeometry(c);
}

void AnimEnvelopeObject::printKeys(PGTextStream& out) const
{
    static const char* const names[9] = {"X", "Y", "Z", "H", "P", "B", "scaleX", "scaleY", "scaleZ"};
    // The three rotation channels are printed in degrees: a stored 1.0 radian shows as 57.2958.
    static const float scales[9] = {1, 1, 1, 57.29578f, 57.29578f, 57.29578f, 1, 1, 1};
    char cell[64];
    out.print("     ").print("   ").print("time");
    for (const char* n : names) {
        std::snprintf(cell, sizeof cell, "|%6s", n);
        out.print(cell);
    }
    out.endl(1);
    out.print("    ").print("   ").print("-----");
    for (int i = 0; i < 9; ++i) out.print("+------");
    out.endl(1);
    int32_t rows = 0;
    // Steps through the key times of the nine channels together until FLT_MAX reports that none is
    // left. A channel without a key at that time gets a blank cell.
    for (float t = nextKeyTime(motion->channels, 9, -FLT_MAX); t < FLT_MAX; t = nextKeyTime(motion->channels, 9, t)) {
        std::snprintf(cell, sizeof cell, "%8.4f", double(t));
        out.print("    ").print(cell);
        for (int i = 0; i < 9; ++i) {
            const EnvelopeKey* k = motion->channels[i].keyAt(t);
            if (k) std::snprintf(cell, sizeof cell, "|%6.4f", double(k->value * scales[i]));
            else std::snprintf(cell, sizeof cell, "|      ");
            out.print(cell);
        }
        out.endl(1);
        ++rows;
    }
    out.print("     Total key steps:").printInt32(rows).endl(1);
}

// ---------------------------------------------------------------- actors

AnimActor::~AnimActor() = default;
// These defaults combine the owner's own tests with hasGeometry: an actor without geometry is
// always cleared and never built. The base calls must not go through the owner's virtual tests,
// which would lead straight back here.
bool AnimActor::needsBuild(AnimActorCall& call) { return call.owner.baseNeedsBuild(call.context) && hasGeometry(); }
bool AnimActor::needsClear(AnimActorCall& call) { return call.owner.baseNeedsClear(call.context) || !hasGeometry(); }
bool AnimActor::needsSurfaceUpdate(AnimActorCall& call) { return call.owner.baseNeedsSurfaceUpdate(call.context); }
bool AnimActor::rebuildSurfaces(AnimActorCall& call) { return call.owner.baseRebuild(call.context); }

AnimActorMesh::AnimActorMesh(MeshExt* m, uint32_t flags) : mesh(m), meshFlags(flags)
{
    if (mesh) mesh->retain();
}

AnimActorMesh::~AnimActorMesh()
{
    if (mesh) releaseCounted(mesh);
}

// Asks the mesh for changes against the date of the last build. A null mesh never counts as
// changed.
bool AnimActorMesh::meshChanged() const
{
    if (!mesh) return false;
    ChangeQuery q;
    q.date = meshDate;
    mesh->checkChanged(q);
    return q.verdict() == ChangeQuery::Changed;
}

bool AnimActorMesh::surfacesChanged() const
{
    if (!mesh) return false;
    ChangeQuery q;
    q.date = surfaceDate;
    q.state |= 0x10;
    mesh->checkTagsChanged(q);
    return q.verdict() == ChangeQuery::Changed;
}

// A surface change found by date on an enabled object clears it, so update goes on to a full
// build. For such an object the surface-only path is left to the dirty bit and changed scene
// settings.
bool AnimActorMesh::needsClear(AnimActorCall& call)
{
    return call.owner.baseNeedsClear(call.context) || (call.owner.isEnabled() && surfacesChanged()) || meshChanged();
}

bool AnimActorMesh::needsSurfaceUpdate(AnimActorCall& call)
{
    return call.owner.baseNeedsSurfaceUpdate(call.context) || surfacesChanged();
}

// Places the mesh by the context's position and frame; who supplies only the mirror check. The
// flip is an exclusive or, so a mesh already flagged as flipped loses the flag under a mirrored
// frame. No mesh is a success that adds nothing.
bool AnimActorMesh::buildInto(ObjectHolder& g, const AnimUpdateContext& c, const AnimObject& who)
{
    if (!mesh) return true;
    auto* source = new (std::nothrow) OsMesh();
    if (!source) return false;
    // The settings must be in the source before attach, because attach already builds.
    if (c.animScene && c.animScene->meshConfig()) source->config.assignCounted(c.animScene->meshConfig());
    MeshPlacement placement;
    placement.position = c.position;
    for (int i = 0; i < 3; ++i) placement.axes[i] = c.frame.row(i);
    placement.flags = meshFlags;
    // A mirrored frame turns the faces inside out; the flag turns them back.
    if ((who.state & AnimObject::stateMirrorCheck) && !c.frame.isRightHanded()) placement.flags ^= MESH_FLIP_NORMALSIDE;
    // The group holds the source from here on; one that cannot build (memory
    // ran out: the refusal says how much was asked for) leaves the group
    // without a source and fails the build, never a mesh dropped in silence.
    if (!source->attach(g, *mesh, placement)) {
        g.setObjectSource(nullptr);
        return false;
    }
    return true;
}

bool AnimActorMesh::build(AnimActorCall& call)
{
    call.context.notifyChange(17);
    ObjectHolder* g = call.owner.ownGroup(call.context);
    if (!g) return false;
    call.owner.setGroup(g);
    const bool ok = buildInto(*g, call.context, call.owner);
    // Taken after the build, so that only later changes of the mesh or its surfaces count as new.
    meshDate = surfaceDate = DirtModDate::nextDate();
    return ok;
}

bool AnimActorMesh::rebuildSurfaces(AnimActorCall& call)
{
    ObjectHolder* g = call.owner.ownGroup(call.context);
    if (!g) return false;
    call.owner.setGroup(g);
    g->updateSource(0);
    // meshDate is left alone, so a geometry change made since the last build still shows in
    // meshChanged.
    surfaceDate = DirtModDate::nextDate();
    return true;
}

AnimActorMeshInstance::AnimActorMeshInstance(MeshExt* m, uint32_t flags, bool inst, const char* name)
    : AnimActorMesh(m, flags), instanceName(name), instanced(inst)
{
}

AnimActorMeshInstance::~AnimActorMeshInstance()
{
    if (instanceGroup) releaseCounted(instanceGroup);
}

// For a source object named "Wheel" the shared group is "Wheel (instance)".
std::string AnimActorMeshInstance::sourceGroupName() const
{
    return instanceSource ? std::string(instanceSource->objectName()) + " (instance)" : std::string("0");
}

std::string AnimActorMeshInstance::typeName() const
{
    return std::string(mesh ? "MeshInstance" : "Instance") + " (" + (copiedMode() ? "copied" : "instanced") + ")";
}

// Outside copied mode the source group stays held, so an instance that moves can be placed again
// without building the mesh anew.
void AnimActorMeshInstance::release(AnimActorCall& call)
{
    if (!instanceGroup || !copiedMode()) return;
    call.context.notifyChange(17);
    ObjectHolderPointer* p = instanceGroup;
    instanceGroup = nullptr;
    p->clearGroup();
    releaseCounted(p);
}

// The second condition does not ask whether the owner is enabled, so build can prepare the shared
// mesh group even for a disabled object.
bool AnimActorMeshInstance::needsBuild(AnimActorCall& call)
{
    return AnimActor::needsBuild(call) || ((!mesh || instanced) && !instanceGroup);
}

bool AnimActorMeshInstance::needsClear(AnimActorCall& call)
{
    return AnimActorMesh::needsClear(call) || (instanceGroup && copiedMode());
}

bool AnimActorMeshInstance::build(AnimActorCall& call)
{
    AnimUpdateContext& c = call.context;
    c.notifyChange(17);
    const std::string groupName = sourceGroupName();
    if (mesh && instanced && !instanceGroup) {
        if (!instanceSource) return false;
        // Under a copy prefix the mesh is not built again; the copy uses the shared group, whose
        // name carries no prefix.
        if (!c.groupPrefix) {
            ObjectHolder* g = AnimObject::groupFor(c, groupName.c_str(), true, true);
            if (!g) return false;
            // The shared mesh is built at the origin because addInstance applies the placement
            // below. Building it in place would apply the placement twice.
            AnimUpdateContext atOrigin = c;
            atOrigin.position = Vec3f{0, 0, 0};
            atOrigin.frame = Mat3f::identity();
            if (!buildInto(*g, atOrigin, *instanceSource)) return false;
            meshDate = surfaceDate = DirtModDate::nextDate();
        }
    }
    // A disabled owner stops here, after the shared group was built, and adds nothing of its own.
    if (!call.owner.baseNeedsBuild(c)) return true;
    if (copiedMode()) return AnimActorMesh::build(call);
    ObjectHolder* src = nullptr;
    if (mesh) {
        src = AnimObject::groupFor(c, groupName.c_str(), true, true);
    } else {
        if (instanceName.isEmpty()) return false;
        // The named group is not created here, so its object must have been built earlier in the
        // walk. Inside a copied subtree the prefix makes this find the copy's group.
        src = AnimObject::findGroupFor(c, instanceName.c_str());
    }
    // Only a group with its own octree can be instanced; otherwise the build fails and ends the
    // walk.
    if (!src || !src->ownOctree) return false;
    holdPointer(instanceGroup, src->pointer);
    ObjectHolder* g = call.owner.ownGroup(c);
    if (!g) return false;
    call.owner.setGroup(g);
    return g->addInstance(static_cast<NodeOctree*>(src->ownOctree), c.position, c.frame, nullptr, 0, nullptr) != nullptr;
}

// The name is looked up again on each call, so the copy follows a replaced object and turns null
// when the name is gone. Without a name the stored pointer is used as it is.
AnimObject* AnimActorCopy::resolve(AnimScene& scene)
{
    if (!sourceName.isEmpty()) source = scene.findObject(sourceName.c_str());
    return source;
}

// Runs the source's actor with this object's call, so the geometry lands in this object's group
// and placement. A missing source gives an empty copy and no failure. If two copies name each
// other, the building flag makes the inner call return at once.
bool AnimActorCopy::build(AnimActorCall& call)
{
    if (building || !call.owner.scene()) return true;
    AnimObject* src = resolve(*call.owner.scene());
    AnimObjectWithActor* s = src ? src->asObjectWithActor() : nullptr;
    if (!s || !s->actor) return true;
    building = true;
    AnimActor* a = s->actor;
    // The extra reference keeps the actor alive should its object let go of it during the build.
    a->retain();
    const bool ok = a->build(call);
    releaseCounted(a);
    building = false;
    return ok;
}

bool AnimActorCopy::needsClear(AnimActorCall& call) { return call.owner.baseNeedsClear(call.context); }
bool AnimActorCopy::needsSurfaceUpdate(AnimActorCall& call) { return call.owner.baseNeedsSurfaceUpdate(call.context); }
bool AnimActorCopy::rebuildSurfaces(AnimActorCall& call) { return call.owner.baseRebuild(call.context); }

std::string AnimActorCopy::typeName() const { return std::string(label()) + "'" + sourceName.c_str() + "'"; }

void AnimActorCopy::printInfo(PGTextStream& out, AnimScene& scene)
{
    out.print(label());
    if (resolve(scene)) out.print("'").print(sourceName.c_str()).print("'");
    else out.print("(").print(sourceName.c_str()).print(")");
    out.endl(1);
}

bool AnimActorCopyTree::build(AnimActorCall& call) { return walkSubtree(call, 0); }

void AnimActorCopyTree::release(AnimActorCall& call) { walkSubtree(call, AnimUpdateContext::flagClearOnly); }

// Walks the source's children, not the source itself, as if they hung below the copying object,
// whose world placement is in the context. The same path serves building and, with flagClearOnly,
// clearing.
bool AnimActorCopyTree::walkSubtree(AnimActorCall& call, uint32_t flags)
{
    if (building || !call.owner.scene()) return true;
    AnimObject* src = resolve(*call.owner.scene());
    if (!src) return true;
    // Copying itself or an ancestor would copy the copy again, without end.
    for (AnimObject* a = &call.owner; a; a = a->parent)
        if (a == src) return true;
    building = true;
    AnimUpdateContext sub = call.context;
    // Nested copies put the inner name first: owner "Car2" under prefix "Fleet/" gives
    // "Car2/Fleet/". The string must outlive the walk, since the context holds only a pointer to
    // it.
    const std::string prefix =
        std::string(call.owner.objectName()) + "/" + (call.context.groupPrefix ? call.context.groupPrefix : "");
    sub.groupPrefix = prefix.c_str();
    sub.flags |= flags;
    const bool ok = walkObjects(src->children, sub);
    building = false;
    return ok;
}

// ---------------------------------------------------------------- scripted objects

AnimObjectWithActor::AnimObjectWithActor(AnimScene* scene) : AnimEnvelopeObject(scene), actor(new AnimActorNull())
{
    actor->retain();
}

AnimObjectWithActor::~AnimObjectWithActor()
{
    if (actor) releaseCounted(actor);
}

// The group goes first, then the actor drops what it holds elsewhere, such as the geometry of a
// copied subtree.
void AnimObjectWithActor::clearGeometry(AnimUpdateContext& c)
{
    AnimEnvelopeObject::clearGeometry(c);
    AnimActorCall call{c, *this};
    if (actor) actor->release(call);
}

bool AnimObjectWithActor::buildGeometry(AnimUpdateContext& c)
{
    AnimActorCall call{c, *this};
    return actor ? actor->build(call) : true;
}

bool AnimObjectWithActor::needsClear(AnimUpdateContext& c)
{
    AnimActorCall call{c, *this};
    return actor ? actor->needsClear(call) : baseNeedsClear(c);
}

// Without an actor there is nothing to build, whatever the state bits say.
bool AnimObjectWithActor::needsBuild(AnimUpdateContext& c)
{
    AnimActorCall call{c, *this};
    return actor ? actor->needsBuild(call) : false;
}

bool AnimObjectWithActor::needsSurfaceUpdate(AnimUpdateContext& c)
{
    AnimActorCall call{c, *this};
    return actor ? actor->needsSurfaceUpdate(call) : baseNeedsSurfaceUpdate(c);
}

bool AnimObjectWithActor::rebuild(AnimUpdateContext& c)
{
    AnimActorCall call{c, *this};
    return actor ? actor->rebuildSurfaces(call) : baseRebuild(c);
}

void AnimObjectWithActor::printInfo(PGTextStream& out)
{
    AnimEnvelopeObject::printInfo(out);
    if (actor && owner) actor->printInfo(out, *owner);
}

// The old geometry is cleared while the old actor is still there to release its share. The new
// actor is counted before the old one is let go, and the instance source is reset before it is
// set, so passing the current actor again works. Null is allowed.
void AnimObjectWithActor::setActor(AnimActor* newActor)
{
    if (owner) {
        AnimUpdateContext c = owner->rootContext();
        clearGeometry(c);
    }
    if (actor) actor->setInstanceSource(nullptr);
    if (newActor) newActor->retain();
    if (actor) releaseCounted(actor);
    actor = newActor;
    if (actor) actor->setInstanceSource(this);
}

// ---------------------------------------------------------------- global slots and the background

bool AnimGlobalHandler::isEnabled() const
{
    // The handler must also own its slot, and slot 0 is the only one. When another handler takes
    // it, this one reads as disabled and the next walk clears it.
    const int32_t slot = globalSlot();
    return AnimObject::isEnabled() && owner && slot >= 0 && slot < 1 && owner->globalSlots[slot] == this;
}

// Switching on takes the slot from whoever had it. Switching off leaves the slot entry, and the
// state bit alone then makes isEnabled false.
void AnimGlobalHandler::setEnabled(bool on)
{
    AnimObject::setEnabled(on);
    const int32_t slot = globalSlot();
    if (on && owner && slot >= 0 && slot < 1) owner->globalSlots[slot] = this;
}

AnimStaticBackgroundObject::AnimStaticBackgroundObject(AnimScene* scene, MShaderNode* n, uint8_t flags)
    : AnimGlobalHandler(scene), node(n), backgroundFlags(flags)
{
    if (node) node->retain();
}

AnimStaticBackgroundObject::~AnimStaticBackgroundObject()
{
    if (node) releaseCounted(node);
}

void AnimGlobalHandler::clearGeometry(AnimUpdateContext& c)
{
    if (heldGroup()) {
        c.notifyChange(17);
        // Another handler may have taken the slot and set its own background
        // since: only this one's goes (its light dies with the group).
        Scene* r = c.renderScene;
        // Two null lights compare equal without proving ownership, so in that case the node has to
        // match as well.
        if (r && r->backgroundLight() == shownLight &&
            (shownLight || r->background() == shownNode.targetObject()))
            r->setBackground(nullptr, nullptr);
        shownNode.release();
        shownLight = nullptr;
        setGroup(nullptr);
    }
    AnimObject::clearGeometry(c);
}

void AnimGlobalHandler::installBackground(AnimUpdateContext& c, ObjectHolder* group, MShaderNode* node,
                                          MBackground* emitter)
{
    if (!c.renderScene) return;
    Light* light = nullptr;
    // The old background is taken out before the group is cleared, because its light may live in
    // that group's shape store and the scene would keep a dangling pointer.
    c.renderScene->setBackground(nullptr, nullptr);
    if (group && emitter) {
        setGroup(group);
        group->clear();
        ShaderBuildContext ctx(0, &group->shapeStore, ShaderBuildSettings{});
        // The sky's importance sampling splits over the render's threads.
        zinstance* z = scene() ? scene()->instance() : nullptr;
        EasyThreadsGroup* workers = z ? z->threadGroup() : nullptr;
        light = MBackground::createLight(&group->shapeStore, emitter, ctx, true, workers,
                                         workers ? std::max(1, z->threadCount()) : 1, nullptr);
    }
    c.renderScene->setBackground(node, light);
    if (light && group) group->addLight(light);
    // Remembered so that clearGeometry can tell this background from one set later by another
    // handler.
    shownNode.assignCounted(node);
    shownLight = light;
}

bool AnimStaticBackgroundObject::buildGeometry(AnimUpdateContext& c)
{
    c.notifyChange(17);
    const OsMeshConfig* config = owner ? owner->meshConfig() : nullptr;
    // A light is made only if the flag is set and the configured strength is above zero. A node
    // that is not an MBackground casts to null, and installBackground then shows it without a
    // light.
    if ((backgroundFlags & flagLight) && config && config->backgroundLight > 0.0f) {
        const std::string groupName = std::string("backgroundLight:") + name.c_str();
        installBackground(c, groupFor(c, groupName.c_str(), false, false), node, dynamic_cast<MBackground*>(node));
    } else if (c.renderScene) {
        c.renderScene->setBackground(node, nullptr);
    }
    if ((backgroundFlags & flagEnvironment) && c.environment && node) c.environment->push_back(node);
    // Without a light no group is held, so this bit is what marks the background as built.
    state |= stateBuilt;
    return true;
}

// Nothing is compared: a lit background is marked dirty on each call and so is rebuilt by the next
// walk.
void AnimStaticBackgroundObject::checkChanges()
{
    if (backgroundFlags & flagLight) setGeometryDirty(true);
}
