// The animated scene and its objects.
//
// An animated object (AnimObject) has a name, an optional parent, a motion,
// and puts its geometry into the render scene (an object group named after
// it) and takes it out again. Every frame the scene walks its object tree
// from the roots; each object clears what is stale, builds what is missing
// or refreshes its surfaces. Scripted objects (AnimObjectWithActor) hand
// their geometry to an actor: nothing, a mesh, a mesh instance, or a copy of
// another object or subtree.
//
// Conventions: matrices apply to row vectors (p x M); an object's frame is
// its motion composed with its parent's. Objects are counted: the scene's
// list holds one reference per object, script symbols may hold more.
// Everything runs on the parsing thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/envelope.h"
#include "core/autoobject.h"
#include "core/strings.h"
#include "core/vecmath.h"
#include "engine/rendersettings.h"
#include "engine/sceneinterfaces.h"

class AnimScene;
class AnimObject;
class AnimEnvelopeObject;
class AnimObjectWithActor;
class InstanceTransformerList;
class Light;
class MBackground;
class MShaderNode;
class MeshExt;
class ObjectHolder;
class ObjectHolderPointer;
class OsMeshConfig;
class PGTextStream;
class Scene;

// What travels down the object tree during a walk (copied per child).
struct AnimUpdateContext {
    enum : uint32_t { flagMoved = 1, flagClearOnly = 2 };

    Vec3f position{0, 0, 0};          // origin of the parent frame in world space
    Mat3f frame = Mat3f::identity();  // rows of the parent frame
    uint32_t flags = 0;
    Scene* renderScene = nullptr;
    AnimScene* animScene = nullptr;
    std::vector<MShaderNode*>* environment = nullptr;  // nodes objects add to the environment
    const char* groupPrefix = nullptr;                 // put before group names (copied subtrees)

    // The render scene's change notice (type 17 for geometry).
    void notifyChange(int32_t type) const;
    PGTextStream* log() const;
    uint32_t debugFlags() const;
};

// The scene walk over a list of objects (and their children).
bool walkObjects(const std::vector<AnimObject*>& objects, const AnimUpdateContext& context);

class AnimObject : public autoobject {
public:
    enum : uint32_t { stateEnabled = 1, stateMirrorCheck = 2, stateGeometryDirty = 4, stateSurfaceDirty = 8,
                      stateBuilt = 16 };

    explicit AnimObject(AnimScene* scene);
    ~AnimObject() override;

    // Takes the object out of its scene: geometry cleared, name forgotten.
    virtual void detach(AnimUpdateContext* context);
    virtual void evaluateMotion(float time, Vec3f& position, Mat3f& frame);
    virtual bool isGeometryBuilt() const { return (state & stateBuilt) != 0; }
    // 0: the background slot; 2: none.
    virtual int32_t globalSlot() const { return 2; }
    virtual bool update(AnimUpdateContext& context);
    virtual void clearGeometry(AnimUpdateContext& context);
    virtual bool buildGeometry(AnimUpdateContext& context);
    virtual bool needsClear(AnimUpdateContext& context);
    virtual bool needsBuild(AnimUpdateContext& context);
    virtual bool needsSurfaceUpdate(AnimUpdateContext& context);
    virtual bool rebuild(AnimUpdateContext& context);
    virtual void printTree(PGTextStream& out, int32_t depth);
    virtual void printInfo(PGTextStream& out);
    virtual std::string describeActor() { return std::string(); }
    virtual bool isEnabled() const { return (state & stateEnabled) != 0; }
    virtual void setEnabled(bool on);
    virtual bool isGeometryDirty(const AnimUpdateContext* context) const;
    void setGeometryDirty(bool on) { setState(stateGeometryDirty, on); }
    bool isSurfaceDirty() const { return (state & stateSurfaceDirty) != 0; }
    void setSurfaceDirty(bool on) { setState(stateSurfaceDirty, on); }
    void setState(uint32_t bits, bool on);
    // Render settings that shape geometry changed.
    virtual void checkChanges() {}
    virtual AnimEnvelopeObject* asEnvelopeObject() { return nullptr; }
    virtual AnimObjectWithActor* asObjectWithActor() { return nullptr; }
    virtual InstanceTransformerList* instanceTransformers() { return nullptr; }
    virtual MeshExt* meshSource(uint32_t) { return nullptr; }

    // --- names, parents and the object's group
    bool setName(const char* newName);
    bool setParentName(const char* newParent);
    // Resolves the parent chain; false when it ran into a cycle, which is then
    // cut at this object (its parent name and link cleared).
    bool resolveParents();
    // Holds the group (counted); a different group held before is removed
    // from the render scene.
    ObjectHolder* setGroup(ObjectHolder* group);
    ObjectHolder* heldGroup() const;
    // The render scene's group for the name (with the context's prefix unless
    // noPrefix); made when missing. Null without a render scene.
    static ObjectHolder* groupFor(const AnimUpdateContext& context, const char* name, bool ownOctree, bool noPrefix);
    static ObjectHolder* findGroupFor(const AnimUpdateContext& context, const char* name);
    ObjectHolder* ownGroup(const AnimUpdateContext& context) { return groupFor(context, name.c_str(), false, false); }

    AnimScene* scene() const { return owner; }
    const char* objectName() const { return name.c_str(); }
    bool inScene() const { return listed; }

    bool listed = false;  // the scene's list holds it
    OwnedString name;
    AnimObject* parent = nullptr;
    OwnedString parentName;
    Vec3f worldPosition;
    Mat3f worldFrame;
    uint64_t nameDone = 0;
    uint32_t state = stateEnabled | stateMirrorCheck;
    std::vector<AnimObject*> children;  // rebuilt with the scene's tree

    // Exchanges the object's group, world placement and build state with
    // those it has as built again under a copied subtree's group prefix
    // (made on first use); a second call with the same prefix exchanges them
    // back. Each copy so keeps its own, and the object's own stay as they are.
    void swapCopyState(const char* prefix);
    // Clears what the object built under the copy prefixes that the scene's
    // last walk did not reach (every one with `all`) and forgets them: a
    // child that left a copied subtree, or a copy renamed, leaves nothing
    // behind.
    void clearStaleCopies(AnimUpdateContext& context, bool all);

protected:
    AnimScene* owner;
    ObjectHolderPointer* group = nullptr;  // counted

    friend class AnimScene;

private:
    struct CopyState {
        std::string prefix;
        ObjectHolderPointer* group = nullptr;  // counted
        Vec3f worldPosition;
        Mat3f worldFrame;
        uint32_t state = 0;  // the build and dirty bits only
        uint32_t walk = 0;   // the scene walk that last reached it
    };
    std::vector<CopyState> copies;
};

// An object whose motion is a nine-channel envelope set.
class AnimEnvelopeObject : public AnimObject {
public:
    explicit AnimEnvelopeObject(AnimScene* scene);
    ~AnimEnvelopeObject() override;

    void evaluateMotion(float time, Vec3f& position, Mat3f& frame) override;
    bool isGeometryBuilt() const override;
    void clearGeometry(AnimUpdateContext& context) override;
    AnimEnvelopeObject* asEnvelopeObject() override { return this; }
    // The motion keys as a table (time and the nine channels).
    void printKeys(PGTextStream& out) const;

    EnvelopePosHpbScl* motion;  // counted
};

// ---------------------------------------------------------------- actors

// What an actor's operations receive: the walk's context and the owner.
struct AnimActorCall {
    AnimUpdateContext& context;
    AnimObjectWithActor& owner;
};

class AnimActor : public autoobject {
public:
    ~AnimActor() override;
    virtual void release(AnimActorCall&) {}
    virtual void setInstanceSource(AnimObject*) {}
    virtual bool build(AnimActorCall&) { return true; }
    virtual bool hasGeometry() const { return false; }
    virtual bool needsBuild(AnimActorCall& call);
    virtual bool needsClear(AnimActorCall& call);
    virtual bool needsSurfaceUpdate(AnimActorCall& call);
    virtual bool rebuildSurfaces(AnimActorCall& call);
    virtual std::string typeName() const { return std::string(); }
    virtual void printInfo(PGTextStream&, AnimScene&) {}
    virtual MeshExt* source() const { return nullptr; }
};

class AnimActorNull : public AnimActor {};

class AnimActorMesh : public AnimActor {
public:
    AnimActorMesh(MeshExt* mesh, uint32_t flags);
    ~AnimActorMesh() override;
    bool build(AnimActorCall& call) override;
    bool hasGeometry() const override { return true; }
    bool needsClear(AnimActorCall& call) override;
    bool needsSurfaceUpdate(AnimActorCall& call) override;
    bool rebuildSurfaces(AnimActorCall& call) override;
    std::string typeName() const override { return "Mesh"; }
    MeshExt* source() const override { return mesh; }

    // Builds the mesh into the group at the context's frame.
    bool buildInto(ObjectHolder& group, const AnimUpdateContext& context, const AnimObject& owner);
    bool meshChanged() const;
    bool surfacesChanged() const;

    MeshExt* mesh;  // counted
    int64_t surfaceDate = 0;
    int64_t meshDate = 0;
    uint32_t meshFlags;
};

class AnimActorMeshInstance : public AnimActorMesh {
public:
    // With a mesh: instanced (its own octree, placed as instances) or copied;
    // without one: instances the group named `instanceName`.
    AnimActorMeshInstance(MeshExt* mesh, uint32_t flags, bool instanced, const char* instanceName);
    ~AnimActorMeshInstance() override;
    void release(AnimActorCall& call) override;
    void setInstanceSource(AnimObject* object) override { instanceSource = object; }
    bool build(AnimActorCall& call) override;
    bool needsBuild(AnimActorCall& call) override;
    bool needsClear(AnimActorCall& call) override;
    std::string typeName() const override;

    bool copiedMode() const { return mesh && !instanced; }
    std::string sourceGroupName() const;

    AnimObject* instanceSource = nullptr;  // the object it is attached to (not counted)
    OwnedString instanceName;
    ObjectHolderPointer* instanceGroup = nullptr;  // counted
    bool instanced;
};

class AnimActorCopy : public AnimActor {
public:
    explicit AnimActorCopy(const char* sourceName) : sourceName(sourceName) {}
    bool build(AnimActorCall& call) override;
    bool hasGeometry() const override { return true; }
    bool needsClear(AnimActorCall& call) override;
    bool needsSurfaceUpdate(AnimActorCall& call) override;
    bool rebuildSurfaces(AnimActorCall& call) override;
    std::string typeName() const override;
    void printInfo(PGTextStream& out, AnimScene& scene) override;

    virtual const char* label() const { return "Copy of "; }

    AnimObject* source = nullptr;  // not owned
    OwnedString sourceName;

protected:
    AnimObject* resolve(AnimScene& scene);
    // Set while this actor builds: a copy that comes back to it (itself, or
    // copies of each other) builds nothing the second time.
    bool building = false;
};

class AnimActorCopyTree : public AnimActorCopy {
public:
    using AnimActorCopy::AnimActorCopy;
    bool build(AnimActorCall& call) override;
    // Clears what the copy built of the subtree (the originals stay).
    void release(AnimActorCall& call) override;
    const char* label() const override { return "Subtree of "; }

private:
    // Walks the source's children under the owner's prefix with the extra
    // context flags; true when there is nothing to walk.
    bool walkSubtree(AnimActorCall& call, uint32_t flags);
};

// A scripted object: an envelope object whose geometry comes from its actor.
class AnimObjectWithActor : public AnimEnvelopeObject {
public:
    explicit AnimObjectWithActor(AnimScene* scene);
    ~AnimObjectWithActor() override;

    void clearGeometry(AnimUpdateContext& context) override;
    bool buildGeometry(AnimUpdateContext& context) override;
    bool needsClear(AnimUpdateContext& context) override;
    bool needsBuild(AnimUpdateContext& context) override;
    bool needsSurfaceUpdate(AnimUpdateContext& context) override;
    bool rebuild(AnimUpdateContext& context) override;
    void printInfo(PGTextStream& out) override;
    std::string describeActor() override { return actor ? actor->typeName() : std::string(); }
    AnimObjectWithActor* asObjectWithActor() override { return this; }
    MeshExt* meshSource(uint32_t) override { return actor ? actor->source() : nullptr; }

    // Clears the geometry and takes the actor (counted).
    void setActor(AnimActor* newActor);

    // The base tests, for actors that add to them.
    bool baseNeedsClear(AnimUpdateContext& c) { return AnimEnvelopeObject::needsClear(c); }
    bool baseNeedsBuild(AnimUpdateContext& c) { return AnimEnvelopeObject::needsBuild(c); }
    bool baseNeedsSurfaceUpdate(AnimUpdateContext& c) { return AnimEnvelopeObject::needsSurfaceUpdate(c); }
    bool baseRebuild(AnimUpdateContext& c) { return AnimEnvelopeObject::rebuild(c); }

    AnimActor* actor;  // counted
};

// An object that occupies one of the scene's global slots.
class AnimGlobalHandler : public AnimObject {
public:
    using AnimObject::AnimObject;
    bool isEnabled() const override;
    void setEnabled(bool on) override;
    // The scene's background goes before the group that holds its light.
    void clearGeometry(AnimUpdateContext& context) override;

protected:
    // Makes `node` the render scene's background. With a group and an
    // emitting background, the group is emptied, held by this object and
    // given the light that `emitter` casts, which the scene's background
    // refers to; otherwise the background casts no light.
    void installBackground(AnimUpdateContext& context, ObjectHolder* group, MShaderNode* node,
                           MBackground* emitter);

private:
    // The background and light this handler last set (the node counted).
    ObjectRef shownNode;
    Light* shownLight = nullptr;
};

// A constant background (and optionally environment) node.
class AnimStaticBackgroundObject : public AnimGlobalHandler {
public:
    enum : uint8_t { flagLight = 1, flagEnvironment = 2 };
    AnimStaticBackgroundObject(AnimScene* scene, MShaderNode* node, uint8_t flags);
    ~AnimStaticBackgroundObject() override;
    int32_t globalSlot() const override { return 0; }
    bool buildGeometry(AnimUpdateContext& context) override;
    void checkChanges() override;

    MShaderNode* node;  // counted
    uint8_t backgroundFlags;
};

// ---------------------------------------------------------------- the scene

class AnimScene : public AnimSceneSeam {
public:
    enum : uint32_t { changeRebuildAll = 2, changeGeometrySettings = 4, changeLightSettings = 8 };

    explicit AnimScene(zinstance* owner);
    ~AnimScene() override;

    // --- the engine's seam
    void setSubframeOffset(float offset) override { setFrame(frame, offset); }
    // Updates every object for the render scene (a render Scene), then
    // installs the environment the objects collected; non-zero on success.
    int32_t updateFrame(SceneSeam* renderScene, int32_t quiet) override;
    uint64_t flushMemory() override;

    virtual void clearChangeFlags() { changeFlags = 0; }
    virtual void printTree(PGTextStream& out);
    virtual void setFrame(int32_t number, float offset);
    virtual void clearAllGeometry();
    virtual bool needsFullRebuild() const { return (changeFlags & changeRebuildAll) || stamp == 0; }
    virtual bool settingsChanged() const { return (changeFlags & changeGeometrySettings) != 0; }
    virtual bool lightsSettingsChanged() const { return (changeFlags & changeLightSettings) != 0; }
    virtual void applySettings(const RenderSettings& settings);
    virtual void setLightsSettings(const LightsSettings& settings);
    virtual void setRenderSettings(OsMeshConfig* config);
    virtual void invalidateTree();
    virtual bool addObject(AnimObject* object);
    virtual void removeObject(AnimObject* object);
    virtual void clearObjects();
    virtual AnimObject* findObject(const char* name);
    virtual bool updateScene(AnimUpdateContext& context, bool quiet);
    virtual void reset();

    AnimObjectWithActor* createObject(const char* name);
    // The scene's mesh configuration (never null once constructed).
    OsMeshConfig* meshConfig() const { return meshConfiguration; }
    const std::vector<AnimObject*>& objects() const { return list; }
    size_t objectCount() const { return list.size(); }
    void buildTree();
    // Names changed or objects left: the name cache is built again on the
    // next lookup.
    void namesChanged() { namesBuilt = false; }
    // A context at the origin with the identity frame for the instance's
    // render scene (null when it has none).
    AnimUpdateContext rootContext();

    float framesPerSecond = 0.0f;
    float time = 0.0f;
    int32_t frame = 0;
    uint32_t changeFlags = 0;
    int64_t stamp = 1;
    // Counts the scene's walks (the copies they reach are marked with it).
    uint32_t copyWalk = 0;
    LightsSettings lightsSettings;
    AnimObject* globalSlots[1] = {nullptr};

protected:
    std::vector<AnimObject*> list;    // one reference each, insertion order
    std::vector<AnimObject*> roots;   // objects without parent, when the tree is built
    bool treeBuilt = false;
    OsMeshConfig* meshConfiguration = nullptr;  // counted
    std::unordered_map<std::string, AnimObject*> names;
    bool namesBuilt = false;
};
